/*
 * Each box and question passes through present(), which hands it to the active MessageRecorder if
 * there is one, else prints it when no box can be drawn, else runs a modal QMessageBox. The public
 * functions only fill in a Message and pick the buttons. guarded() reports a handler's exceptions
 * by the same path, so a recorder captures failures too. The caption and the recorder pointer are
 * globals without a lock.
 */
#include "platform/ui/Messages.h"

#include "platform/db/Database.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>

#include <cstdio>

namespace ui {
namespace {
QString g_caption = QStringLiteral("Wiru");
MessageRecorder* g_recorder = nullptr;

QMessageBox::Icon iconOf(Kind kind) {
    switch (kind) {
    case Kind::Information: return QMessageBox::Information;
    case Kind::Warning: return QMessageBox::Warning;
    case Kind::Error: return QMessageBox::Critical;
    case Kind::Question: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

Answer present(const Message& m, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton def) {
    // Asked before the test for a GUI, so a recorder also answers in a process that has no
    // QApplication.
    if (g_recorder) return g_recorder->answer(m);
    // Without a GUI application, or with WIRU_NO_BOXES set (runs without a desktop), boxes go
    // to stderr and questions are answered No.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || qEnvironmentVariableIsSet("WIRU_NO_BOXES")) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(m.caption), qPrintable(m.text));
        return m.question ? Answer::No : Answer::Ok;
    }
    QMessageBox box(iconOf(m.kind), m.caption, m.text, buttons, QApplication::activeWindow());
    box.setDefaultButton(def);
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return Answer::Ok;
    }
}
}  // namespace

void setApplicationCaption(const QString& caption) { g_caption = caption; }
QString applicationCaption() { return g_caption; }

void showMessage(const QString& text, Kind kind) { showMessage(g_caption, text, kind); }

void showMessage(const QString& caption, const QString& text, Kind kind) {
    present({caption, text, kind, false}, QMessageBox::Ok, QMessageBox::Ok);
}

bool askYesNo(const QString& caption, const QString& text) {
    return present({caption, text, Kind::Question, true}, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           Answer::Yes;
}

// A run without boxes gets No here, not Cancel.
Answer askYesNoCancel(const QString& caption, const QString& text) {
    return present({caption, text, Kind::Question, true},
                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
}

void abortSilently() { throw SilentAbort{}; }

// Recorders nest: the new one takes over and keeps the one before for its destructor to put back.
// Destroy them in reverse order, or g_recorder is left pointing at a dead one.
MessageRecorder::MessageRecorder(Answer defaultAnswer) : default_(defaultAnswer), previous_(g_recorder) {
    g_recorder = this;
}

MessageRecorder::~MessageRecorder() { g_recorder = previous_; }

QStringList MessageRecorder::texts() const {
    QStringList out;
    for (const auto& m : messages_) out << m.text;
    return out;
}

// A plain box uses up a queued answer as well. With No queued and Yes as default, a showMessage()
// followed by askYesNo() gives the No to the box and true to the question.
Answer MessageRecorder::answer(const Message& message) {
    messages_.push_back(message);
    if (!answers_.empty()) {
        const Answer a = answers_.front();
        answers_.erase(answers_.begin());
        return a;
    }
    if (!message.question) return Answer::Ok;
    return default_;
}

// SilentAbort has no base class, so without its own empty handler it would fall to the last one
// and show a box.
void guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const SilentAbort&) {
    } catch (const db::Error& e) {
        showMessage(e.message(), Kind::Error);
    } catch (const std::exception& e) {
        showMessage(QString::fromUtf8(e.what()), Kind::Error);
    } catch (...) {
        showMessage(QStringLiteral("Nieoczekiwany błąd programu."), Kind::Error);
    }
}

}  // namespace ui
