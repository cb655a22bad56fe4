#pragma once
// "Archiwum rezerwacji": archived reservations, their information, restore, filter and printout.
#include "core/ui/Lista.h"

#include <functional>

class TFiltrowanie_re;

class TRezerwa_ar : public TLista {
    Q_OBJECT
public:
    explicit TRezerwa_ar(QWidget* parent = nullptr);

    QToolButton* Informuj = Przycisk("Informuj");
    QToolButton* Cofaj = Przycisk("Cofaj");
    QToolButton* Szukaj = Przycisk("Szukaj");
    QToolButton* Szukaj2 = Przycisk("Szukaj2");
    QToolButton* Filtruj = Przycisk("Filtruj");
    QToolButton* Drukowanie = Przycisk("Drukowanie");

    void InformujClick();
    // Restore: refused while a stay made from it exists or its rooms are taken; asks first.
    void CofajClick();
    void FiltrujClick();
    void DrukowanieClick();
    void DblZamknij();
};

extern TRezerwa_ar* Rezerwa_ar;
extern TFiltrowanie_re* Filtrowanie_re_ar;

void Odswiez_rezerwacje_ar();
