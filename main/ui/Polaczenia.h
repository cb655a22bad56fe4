#pragma once
// What the subsystems' windows use to join the main window: a list shown from the main menu, the
// find dialog's commands on a list, and the plan popup's commands on a list's row.
#include "main/ui/Wyszukiwanie.h"
#include "platform/messages/Odmowa.h"

#include <QWidget>

// A list window brought up from the main menu.
inline void Pokaz_okno(QWidget* okno) {
    okno->show();
    okno->raise();
}

// The list's find commands through the find dialog under the list's code.
template <class Okno>
void Szukanie(Okno* okno, const QString& kod) {
    Wyszuk->Zarejestruj(kod, {&okno->Query1, [okno] { okno->Przyciski(); }});
    okno->Pokaz_szukanie = [kod] { Wyszuk->SzukajClick(kod); };
    if constexpr (requires(Okno * o) { o->Szukaj_dalej; }) okno->Szukaj_dalej = [kod] { Wyszuk->Szukaj2Click(kod); };
}

// The plan's popup on the booking under the mouse: the list refreshed, on that booking's row, the
// list's handler run. A booking the list's filter hides is refused: no other row is acted on.
template <class Lista>
void Na_wierszu(Lista* lista, void (*odswiez)(), int& wybrany, int id, void (Lista::*polecenie)(),
                const QString& ukryty) {
    odswiez();
    wybrany = id;
    if (id == 0 || !lista->Query1.locate(lista->Klucz_pola(), id)) msg::odmow(ukryty);
    lista->Przyciski();
    (lista->*polecenie)();
}

// The main window's own joins; the subsystems join theirs after it, in their dependency order.
void Polacz_okna_glownego();
