#pragma once
// Message boxes and questions as calls without widgets. A presenter registered by the windows
// shows them; tests answer and record them with a MessageRecorder.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace msg {

enum class Answer { Ok, Yes, No, Cancel };
enum class Kind { Plain, Information, Warning, Error, Question };
enum class Buttons { Ok, YesNo, YesNoCancel };

struct Message {
    QString caption;
    QString text;
    Kind kind = Kind::Plain;
    bool question = false;
    Buttons buttons = Buttons::Ok;
    bool modeless = false;               // the program's other windows stay usable while it waits
    Answer defaultAnswer = Answer::Yes;  // the button Enter presses in a question
};

// Caption of the program's plain boxes ("Wiru" in the main program).
void setApplicationCaption(const QString& caption);
QString applicationCaption();

void showMessage(const QString& text, Kind kind = Kind::Plain);
void showMessage(const QString& caption, const QString& text, Kind kind);
// Yes/No question; true for Yes.
bool askYesNo(const QString& caption, const QString& text);
// The same with the icon of another kind (a warning before something that cannot be undone).
bool askYesNo(const QString& caption, const QString& text, Kind kind);
Answer askYesNoCancel(const QString& caption, const QString& text);
// The same with another default button (Enter), for a question whose safe answer is not Yes.
Answer askYesNoCancel(const QString& caption, const QString& text, Answer defaultAnswer);
// Yes/No question without an icon and without an owner: the other windows stay usable while it
// waits for the answer.
bool askYesNoModeless(const QString& caption, const QString& text);

// Shows a message and returns the answer. Without a presenter (programs without windows) the
// message goes to stderr and questions are answered No.
using Presenter = std::function<Answer(const Message&)>;
void setPresenter(Presenter presenter);

// While alive, boxes are not shown but recorded and answered: from the queue, then the default.
// onMessage runs while the box is "open", before it is answered.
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

    std::function<void(const Message&)> onMessage;

private:
    Answer default_;
    std::vector<Answer> answers_;
    std::vector<Message> messages_;
    MessageRecorder* previous_;
};

}  // namespace msg
