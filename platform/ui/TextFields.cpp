/*
 * Checks line edits before a save: the first one with unstorable characters takes the focus and
 * ends the check by an exception. Call requireStorable() before anything is written.
 */
#include "platform/ui/TextFields.h"

#include "platform/messages/Odmowa.h"
#include "platform/text/Cp1250.h"

#include <QLabel>
#include <QLineEdit>

namespace ui {
namespace {

// A buddy label "&Nazwa:" gives "Nazwa": the mnemonic mark goes, then outer spaces, then one
// colon. Without such a label the result is empty and the message speaks of the typed text
// instead.
QString caption(const QLineEdit* field) {
    const QWidget* window = field->window();
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() != field) continue;
        QString text = label->text().remove('&').trimmed();
        if (text.endsWith(':')) text.chop(1);
        return text;
    }
    return {};
}

void check(QLineEdit* field) {
    const QStringList characters = text::unstorableInCp1250(field->text());
    if (characters.isEmpty()) return;
    field->setFocus();
    throw msg::Odmowa(unstorableMessage(caption(field), characters));
}

}  // namespace

QString unstorableMessage(const QString& caption, const QStringList& characters) {
    const QString where = caption.isEmpty() ? QStringLiteral("Wpisany tekst zawiera")
                                            : QStringLiteral("Pole „") + caption + QStringLiteral("” zawiera");
    return where + QStringLiteral(" znaki, których nie można zapisać w bazie danych: ") + characters.join(", ") +
           QStringLiteral(". Popraw je przed zapisem.");
}

// Fields are checked in the order given, which decides the one reported.
void requireStorable(std::initializer_list<QLineEdit*> fields) {
    for (QLineEdit* field : fields) check(field);
}

void requireStorable(QWidget* window) {
    // Disabled and read-only fields are passed over, since the user could not correct them.
    for (QLineEdit* field : window->findChildren<QLineEdit*>())
        if (field->isEnabled() && !field->isReadOnly()) check(field);
}

}  // namespace ui
