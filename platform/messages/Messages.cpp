/*
 * Sends each box and question through present, which picks who answers: the recorder in force,
 * else the presenter, else stderr. These are plain globals without a lock, so a recorder catches
 * the boxes raised by the code called during its life. The show and ask functions differ only in
 * the Message they build.
 */
#include "platform/messages/Messages.h"

#include <cstdio>

namespace msg {
namespace {
QString g_caption = QStringLiteral("Wiru");
MessageRecorder* g_recorder = nullptr;
Presenter g_presenter;

Answer present(const Message& m) {
    if (g_recorder) return g_recorder->answer(m);
    if (g_presenter) return g_presenter(m);
    std::fprintf(stderr, "%s: %s\n", qPrintable(m.caption), qPrintable(m.text));
    return m.question ? Answer::No : Answer::Ok;
}
}  // namespace

void setApplicationCaption(const QString& caption) { g_caption = caption; }
QString applicationCaption() { return g_caption; }

void setPresenter(Presenter presenter) { g_presenter = std::move(presenter); }

void showMessage(const QString& text, Kind kind) { showMessage(g_caption, text, kind); }

void showMessage(const QString& caption, const QString& text, Kind kind) {
    present({caption, text, kind, false, Buttons::Ok});
}

bool askYesNo(const QString& caption, const QString& text) {
    // Only Yes gives true; No, Cancel and Ok all count as a refusal.
    return present({caption, text, Kind::Question, true, Buttons::YesNo}) == Answer::Yes;
}

bool askYesNo(const QString& caption, const QString& text, Kind kind) {
    return present({caption, text, kind, true, Buttons::YesNo}) == Answer::Yes;
}

bool askYesNoModeless(const QString& caption, const QString& text) {
    return present({caption, text, Kind::Plain, true, Buttons::YesNo, true}) == Answer::Yes;
}

Answer askYesNoCancel(const QString& caption, const QString& text) {
    return present({caption, text, Kind::Question, true, Buttons::YesNoCancel});
}

Answer askYesNoCancel(const QString& caption, const QString& text, Answer defaultAnswer) {
    return present({caption, text, Kind::Question, true, Buttons::YesNoCancel, false, defaultAnswer});
}

// Recorders nest: each keeps the one it replaces and puts it back at its end, so they must be
// destroyed in reverse order of creation.
MessageRecorder::MessageRecorder(Answer defaultAnswer) : default_(defaultAnswer), previous_(g_recorder) {
    g_recorder = this;
}

MessageRecorder::~MessageRecorder() { g_recorder = previous_; }

QStringList MessageRecorder::texts() const {
    QStringList out;
    for (const auto& m : messages_) out << m.text;
    return out;
}

Answer MessageRecorder::answer(const Message& message) {
    messages_.push_back(message);
    // The message is already recorded, so the callback finds it in lastText() and can still queue
    // the answer to this very box.
    if (onMessage) onMessage(message);
    // Plain boxes use up queued answers too: with Yes and No queued, a showMessage takes the Yes
    // and the next question gets No.
    if (!answers_.empty()) {
        const Answer a = answers_.front();
        answers_.erase(answers_.begin());
        return a;
    }
    if (!message.question) return Answer::Ok;
    return default_;
}

}  // namespace msg
