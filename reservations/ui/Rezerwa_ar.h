#pragma once
// "Archiwum rezerwacji": archived reservations, their information, restore, filter and printout.
#include "core/ui/Lista.h"

#include <functional>

class QAction;
class QMenuBar;
class TFiltrowanie_re;
class TOdswiezanie;

class TRezerwa_ar : public TLista {
    Q_OBJECT
public:
    explicit TRezerwa_ar(QWidget* parent = nullptr);

    void Odswiez() override;  // Odswiez_rezerwacje_ar

    QToolButton* Informuj = nullptr;
    QToolButton* Cofaj = nullptr;
    QToolButton* Szukaj = nullptr;
    QToolButton* Szukaj2 = nullptr;
    QToolButton* Filtruj = nullptr;
    QToolButton* Drukowanie = nullptr;
    QMenuBar* MainMenu1 = nullptr;

    void InformujClick();
    // Restore: refused while a stay made from it exists or its rooms are taken; asks first.
    void CofajClick();
    void Szukaj2Click();
    void FiltrujClick();
    void DrukowanieClick();
    void DblZamknij();

    std::function<void()> Szukaj_dalej;
};

extern TRezerwa_ar* Rezerwa_ar;
extern TFiltrowanie_re* Filtrowanie_re_ar;

void Odswiez_rezerwacje_ar();
// Binds the archive to the "REZERWA" event.
void Powiaz_rezerwacje_ar(TOdswiezanie* odswiezanie);
