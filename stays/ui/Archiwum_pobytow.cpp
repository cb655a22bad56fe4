/*
 * Runs the window of archived stays: each command takes the key from the current row of Query1 and
 * does nothing on an empty list where it needs one. Database work goes through Wynik_akcji, while
 * other windows are reached through function members that are set from outside.
 */
#include "stays/ui/Archiwum_pobytow.h"

#include "core/Akcja.h"
#include "core/Sortowanie.h"
#include "core/Ustawienia.h"
#include "core/ui/Odswiezanie.h"
#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"
#include "reservations/ui/Druk_rezerwacji.h"
#include "stays/Archiwum_pobytow.h"
#include "stays/Pobyty.h"
#include "stays/ui/Informacja_pobyt.h"
#include "stays/ui/Pobyty.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QToolButton>

TPobyt_ar* Pobyt_ar = nullptr;

// Does nothing while the window has not been created.
void Odswiez_pobyty_ar() {
    if (Pobyt_ar) Pobyt_ar->Odswiez();
}

TPobyt_ar::TPobyt_ar(QWidget* parent) : TLista(Opis_listy_pobytow(true), parent) {}

void TPobyt_ar::InformujClick() {
    if (!Query1.isEmpty()) Info_pobyt(int(Query1.asInt("ID_PB")));
}

void TPobyt_ar::DblZamknij() { InformujClick(); }

void TPobyt_ar::Info_dokClick() {
    if (Query1.isEmpty()) return;
    const int id_pb = int(Query1.asInt("ID_PB"));
    const int id_dok = int(Query1.asInt("ID_DOK"));
    // The kind is read in an action of its own, finished before a message or another window opens.
    const Dokument_pobytu d = Wynik_akcji([&](Stanowisko& st) { return Rodzaj_dokumentu_pobytu(st, id_dok); });
    switch (d) {
    case Dokument_pobytu::Brak:
        // With no document the user may bind one, but an unset Prawo_wiazania counts as having no
        // right and ends in the plain message.
        if (!Prawo_wiazania || !Prawo_wiazania()) {
            msg::showMessage(Brak_dokumentu_pobytu);
            return;
        }
        if (!msg::askYesNo(msg::applicationCaption(), Pytanie_wiazania)) return;
        if (Wiazanie) Wiazanie(id_pb);
        return;
    case Dokument_pobytu::Bez_dokumentu: msg::showMessage(Pobyt_bez_dokumentu); return;
    case Dokument_pobytu::Koszt_firmy: msg::showMessage(Pobyt_koszt_firmy); return;
    case Dokument_pobytu::Faktura:
        if (Info_faktura) Info_faktura(id_dok);
        return;
    case Dokument_pobytu::Paragon:
        if (Info_paragon) Info_paragon(id_dok);
        return;
    case Dokument_pobytu::Inny: return;
    }
}

void TPobyt_ar::CofajClick() {
    if (Query1.isEmpty()) return;
    const int id = int(Query1.asInt("ID_PB"));
    // The first check spares the user a question about a stay that cannot be restored.
    Wynik_akcji([&](Stanowisko& st) { Sprawdz_wycofanie_pobytu(st, id); });
    if (!msg::askYesNo(msg::applicationCaption(), Pytanie_wycofania_pobytu)) return;
    // Checked again under the rooms' locks: the question may have waited a while.
    Wynik_akcji([&](Stanowisko& st) { Wycofaj_pobyt_z_archiwum(st, id); });
    // The restored stay should leave this list, so the rows are read again before the buttons are
    // set to match them.
    Odswiez();
    Przyciski();
}

void TPobyt_ar::FiltrujClick() {
    if (Pokaz_filtr) Pokaz_filtr();
}

void TPobyt_ar::DrukowanieClick() {
    if (Druk_pb) Druk_pb->Pokaz();
}
