/*
 * Shows the archived reservations and lets the user view, restore, filter or print them. The
 * columns, buttons and menu come from Opis_listy_rezerwacji(true), and the handlers here act on
 * the current row of Query1 or open a shared window.
 */
#include "reservations/ui/Rezerwa_ar.h"

#include "core/Akcja.h"
#include "core/Sortowanie.h"
#include "core/Ustawienia.h"
#include "core/ui/Odswiezanie.h"
#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"
#include "reservations/Rezerwacje.h"
#include "reservations/ui/Druk_rezerwacji.h"
#include "reservations/ui/Rezerwacje.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QToolButton>

TRezerwa_ar* Rezerwa_ar = nullptr;
TFiltrowanie_re* Filtrowanie_re_ar = nullptr;

void Odswiez_rezerwacje_ar() {
    if (Rezerwa_ar) Rezerwa_ar->Odswiez();
}

TRezerwa_ar::TRezerwa_ar(QWidget* parent) : TLista(Opis_listy_rezerwacji(true), parent) {}

void TRezerwa_ar::InformujClick() {
    // The same information as the list's: cost and plan worked out for this reservation.
    if (!Query1.isEmpty() && Informowanie_re) Informowanie_re->Pokaz(int(Query1.asInt("ID_REZ")));
}

void TRezerwa_ar::CofajClick() {
    if (Query1.isEmpty()) return;
    // Kept from before the question, so the check, the question and the restore all concern the
    // same reservation even if the current row moves meanwhile.
    const int id = int(Query1.asInt("ID_REZ"));
    // Checked first so that the user is not asked about a restore that would be refused anyway.
    Wynik_akcji([&](Stanowisko& st) { Sprawdz_wycofanie(st, id); });
    if (!msg::askYesNo(msg::applicationCaption(), Pytanie_wycofania)) return;
    // Checked again under the rooms' locks: the question may have waited a while.
    Wynik_akcji([&](Stanowisko& st) { Wycofaj_z_archiwum(st, id); });
    Odswiez();
    Przyciski();
}

void TRezerwa_ar::FiltrujClick() {
    if (Filtrowanie_re_ar) Filtrowanie_re_ar->Pokaz();
}

void TRezerwa_ar::DrukowanieClick() {
    if (Druk_re) Druk_re->Pokaz();
}

void TRezerwa_ar::DblZamknij() { InformujClick(); }
