#pragma once
// "Archiwum pobytów": checked-out and archived stays, their information and sales document,
// restore, find, filter and printout.
#include "core/ui/Lista.h"

#include <functional>

class QMenuBar;
class TOdswiezanie;

class TPobyt_ar : public TLista {
    Q_OBJECT
public:
    explicit TPobyt_ar(QWidget* parent = nullptr);

    void Odswiez() override;  // Odswiez_pobyty_ar

    QToolButton* Informuj = nullptr;
    QToolButton* Info_dok = nullptr;
    QToolButton* Cofaj = nullptr;
    QToolButton* Szukaj = nullptr;
    QToolButton* Szukaj2 = nullptr;
    QToolButton* Filtruj = nullptr;
    QToolButton* Drukowanie = nullptr;
    QMenuBar* MainMenu1 = nullptr;

    void InformujClick();
    void Info_dokClick();
    // Restore: refused while the stay's rooms are taken; asks first.
    void CofajClick();
    void Szukaj2Click();
    void FiltrujClick();
    void DrukowanieClick();
    void DblZamknij();

    std::function<void()> Szukaj_dalej, Pokaz_filtr;
    // The documents' information windows and the binding of a document to the stay (modal).
    std::function<void(int id_dok)> Info_faktura, Info_paragon;
    std::function<void(int id_pb)> Wiazanie;
    // The user's right to bind (the stay list's "Rozlicz" enabled).
    std::function<bool()> Prawo_wiazania;
};

extern TPobyt_ar* Pobyt_ar;

void Odswiez_pobyty_ar();
// Binds the archive to the "POBYT" event.
void Powiaz_pobyty_ar(TOdswiezanie* odswiezanie);
