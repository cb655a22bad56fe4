#pragma once
// What the two price windows (the price calculator and the price dialog) share: a price field
// that runs its handler when left and, on Enter, the handler and then the confirmation; and the
// desktop calculator (core/ui/Kalkulator.h).
#include "core/ui/Kalkulator.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QLineEdit;

class Pole_ceny : public QObject {
public:
    // wejscie runs when the field gains focus; enter, when given, replaces Enter's default.
    Pole_ceny(QLineEdit* pole, std::function<void()> wyjscie, std::function<void()> enter = {},
              std::function<void()> wejscie = {});
    bool eventFilter(QObject*, QEvent* e) override;

private:
    std::function<void()> wyjscie_, enter_, wejscie_;
};
