#pragma once
// Input fields keep to what the database can store: its texts are Windows-1250.
#include <QString>
#include <QStringList>

#include <initializer_list>

class QLineEdit;
class QWidget;

namespace ui {

// The refusal's text for a field (its caption, may be empty) holding characters the database
// cannot store.
QString unstorableMessage(const QString& caption, const QStringList& characters);
// Throws a refusal (msg::Odmowa) naming the characters of the first field whose text the database
// cannot store, and gives that field the focus. A field's caption is the label it is the buddy of.
void requireStorable(std::initializer_list<QLineEdit*> fields);
// The same for every enabled, editable line edit of a window.
void requireStorable(QWidget* window);

}  // namespace ui
