#pragma once
// The desktop calculator that the forms' calculator buttons start.
#include <QStringList>

class QPushButton;
class QWidget;

// The desktop calculators tried in turn; tests put their own program first.
extern QStringList Kalkulatory;

// Starts the first of `programy` found; says so when there is none.
void Uruchom_kalkulator(const QStringList& programy = Kalkulatory);

// A form's calculator button (hint "Kalkulator", named "Kalkulator") that starts Kalkulatory.
QPushButton* Przycisk_kalkulatora(QWidget* rodzic);
