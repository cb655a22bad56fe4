/*
 * Turns a message into a Qt message box and its result back into a msg::Answer. presentBox() holds
 * its caller until the box is answered, modeless or not; installBoxPresenter() registers it with
 * the message module, which then calls it for its messages.
 */
#include "platform/ui/BoxPresenter.h"

#include "platform/messages/Messages.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>

#include <cstdio>

namespace ui {
namespace {
QMessageBox::Icon iconOf(msg::Kind kind) {
    switch (kind) {
    case msg::Kind::Information: return QMessageBox::Information;
    case msg::Kind::Warning: return QMessageBox::Warning;
    case msg::Kind::Error: return QMessageBox::Critical;
    case msg::Kind::Question: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

}  // namespace

msg::Answer presentBox(const msg::Message& m) {
    // The cast also fails for a plain QCoreApplication, which cannot show widgets. A message that
    // is no question is answered Ok.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || qEnvironmentVariableIsSet("WIRU_NO_BOXES")) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(m.caption), qPrintable(m.text));
        return m.question ? msg::Answer::No : msg::Answer::Ok;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton def = QMessageBox::Ok;
    if (m.buttons == msg::Buttons::YesNo) buttons = QMessageBox::Yes | QMessageBox::No, def = QMessageBox::Yes;
    if (m.buttons == msg::Buttons::YesNoCancel) {
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        def = m.defaultAnswer == msg::Answer::No       ? QMessageBox::No
              : m.defaultAnswer == msg::Answer::Cancel ? QMessageBox::Cancel
                                                       : QMessageBox::Yes;
    }
    // A modeless box gets no parent, so it is not tied to the window active at the moment.
    QMessageBox box(iconOf(m.kind), m.caption, m.text, buttons, m.modeless ? nullptr : QApplication::activeWindow());
    box.setDefaultButton(def);
    int wynik = QMessageBox::NoButton;
    if (m.modeless) {
        box.setWindowModality(Qt::NonModal);
        // The other windows stay usable while this local loop waits for the answer. The connection
        // is made before show(), so the end of the box cannot be missed.
        QEventLoop petla;
        QObject::connect(&box, &QMessageBox::finished, &petla, [&](int r) {
            wynik = r;
            petla.quit();
        });
        box.show();
        petla.exec();
    } else {
        wynik = box.exec();
    }
    switch (wynik) {
    case QMessageBox::Yes: return msg::Answer::Yes;
    case QMessageBox::No: return msg::Answer::No;
    case QMessageBox::Cancel: return msg::Answer::Cancel;
    // Covers the Ok button and a result that matches none of the buttons above.
    default: return msg::Answer::Ok;
    }
}

void installBoxPresenter() { msg::setPresenter(presentBox); }

}  // namespace ui
