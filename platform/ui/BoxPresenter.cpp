#include "platform/ui/BoxPresenter.h"

#include "platform/messages/Messages.h"

#include <QApplication>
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

msg::Answer present(const msg::Message& m) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || qEnvironmentVariableIsSet("WIRU_NO_BOXES")) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(m.caption), qPrintable(m.text));
        return m.question ? msg::Answer::No : msg::Answer::Ok;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton def = QMessageBox::Ok;
    if (m.buttons == msg::Buttons::YesNo) buttons = QMessageBox::Yes | QMessageBox::No, def = QMessageBox::Yes;
    if (m.buttons == msg::Buttons::YesNoCancel)
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, def = QMessageBox::Yes;
    QMessageBox box(iconOf(m.kind), m.caption, m.text, buttons, QApplication::activeWindow());
    box.setDefaultButton(def);
    switch (box.exec()) {
    case QMessageBox::Yes: return msg::Answer::Yes;
    case QMessageBox::No: return msg::Answer::No;
    case QMessageBox::Cancel: return msg::Answer::Cancel;
    default: return msg::Answer::Ok;
    }
}
}  // namespace

void installBoxPresenter() { msg::setPresenter(present); }

}  // namespace ui
