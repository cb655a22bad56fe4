#pragma once
// Message boxes and questions of the suite, with a hook through which tests answer them.
#include <QObject>
#include <QString>

#include <functional>
#include <type_traits>
#include <vector>

class QWidget;

namespace ui {

enum class Answer { Ok, Yes, No, Cancel };
enum class Kind { Plain, Information, Warning, Error, Question };

struct Message {
    QString caption;
    QString text;
    Kind kind = Kind::Plain;
    bool question = false;
};

// Caption of the program's plain boxes ("Wiru" in the main program).
void setApplicationCaption(const QString& caption);
QString applicationCaption();

void showMessage(const QString& text, Kind kind = Kind::Plain);
void showMessage(const QString& caption, const QString& text, Kind kind);
// Yes/No question; true for Yes.
bool askYesNo(const QString& caption, const QString& text);
Answer askYesNoCancel(const QString& caption, const QString& text);

// Ends the running handler without a further message; the guarded handler swallows it.
struct SilentAbort {};
[[noreturn]] void abortSilently();

// While alive, boxes are not shown but recorded and answered: from the queue, then the default.
class MessageRecorder {
public:
    explicit MessageRecorder(Answer defaultAnswer = Answer::Yes);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void queue(Answer answer) { answers_.push_back(answer); }
    const std::vector<Message>& messages() const { return messages_; }
    QString lastText() const { return messages_.empty() ? QString() : messages_.back().text; }
    QStringList texts() const;
    void clear() { messages_.clear(); }
    Answer answer(const Message& message);

private:
    Answer default_;
    std::vector<Answer> answers_;
    std::vector<Message> messages_;
    MessageRecorder* previous_;
};

// Runs a handler inside the one try/catch of the suite: a silent abort ends it quietly, any
// other failure is shown in a box. Qt never sees an exception.
void guarded(const std::function<void()>& handler);

// Connects a signal to a handler that runs inside guarded().
template <class Sender, class Signal, class Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, QObject* context, Handler handler) {
    return QObject::connect(sender, signal, context, [handler](auto&&... args) {
        guarded([&] {
            if constexpr (std::is_invocable_v<Handler, decltype(args)...>)
                handler(args...);
            else
                handler();
        });
    });
}

}  // namespace ui
