#pragma once
// Text fields bound to a column: each holds no more characters than its column, the length read
// from the database's own schema (core/Sprawdzanie), the one place lengths live. The binding
// stays on the field as the property "kolumna" ("TABELA.KOLUMNA") for the checks that walk the
// windows.
#include <QString>

class QComboBox;
class QLineEdit;

inline constexpr const char* Wlasciwosc_kolumny = "kolumna";

void Pole_kolumny(QLineEdit* pole, const QString& tabela, const QString& kolumna);
// An editable choice: its line edit.
void Pole_kolumny(QComboBox* pole, const QString& tabela, const QString& kolumna);
