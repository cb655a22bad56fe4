#pragma once
// "Archiwum pobytów": checked-out and archived stays, their information and sales document,
// restore, find, filter and printout.
#include "core/ui/Lista.h"

#include <functional>

class TPobyt_ar : public TLista {
    Q_OBJECT
public:
    explicit TPobyt_ar(QWidget* parent = nullptr);

    QToolButton* Informuj = Przycisk("Informuj");
    QToolButton* Info_dok = Przycisk("Info_dok");
    QToolButton* Cofaj = Przycisk("Cofaj");
    QToolButton* Szukaj = Przycisk("Szukaj");
    QToolButton* Szukaj2 = Przycisk("Szukaj2");
    QToolButton* Filtruj = Przycisk("Filtruj");
    QToolButton* Drukowanie = Przycisk("Drukowanie");

    void InformujClick();
    void Info_dokClick();
    // Restore: refused while the stay's rooms are taken; asks first.
    void CofajClick();
    void FiltrujClick();
    void DrukowanieClick();
    void DblZamknij();

    std::function<void()> Pokaz_filtr;
    // The documents' information windows and the binding of a document to the stay (modal).
    std::function<void(int id_dok)> Info_faktura, Info_paragon;
    std::function<void(int id_pb)> Wiazanie;
    // The user's right to bind (the stay list's "Rozlicz" enabled).
    std::function<bool()> Prawo_wiazania;
};

extern TPobyt_ar* Pobyt_ar;

void Odswiez_pobyty_ar();
