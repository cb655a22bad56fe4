#pragma once
// The new stay, declared directly or checked in from a reservation: the form's work rows (the
// beds of the chosen rooms and their guests), its cost, and the save.
//
// The save is one unit of work: it locks the stay's rooms, checks the period against other
// stays and reservations, and only then writes the stay, its occupancy, its board plan, moves the
// reservation's cash rows to the stay and books the change of the advance, so a check cannot go
// stale before the write and a failure leaves nothing behind.
//
// Every routine runs in the workstation's transaction and never commits; the window's unit of
// work does. A refusal carries the message to show.
#include "core/Kwota.h"
#include "core/Odczyt_formularza.h"
#include "core/Stanowisko.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "reservations/Wyzywienie.h"

#include <QList>
#include <QString>

// What the form holds when "&Zapisz" is pressed.
struct Dane_nowego_pobytu {
    int nr_pb = 0;   // the number held since the form opened
    int rok = 0;     // its year
    int id_rez = 0;  // the reservation checked in; 0 for a stay declared directly
    QString przyjazd, wyjazd;
    int id_go = 0;  // the renter
    QString nazwa_go;
    Kwota zaliczka;
    QString forma;  // "gotówka" or "przelew"
    Kwota koszt;    // PRZEWID as the form shows it
    QString uwagi;
    int grupa = 1;
    int dorosli = 0, dzieci = 0;
    QString metoda;
    Kwota cena;
    // What the save books against, as the form read it: the stay it edits (Czytaj_pobyt_okna), or
    // the reservation it checks in (Czytaj_rezerwacje_okna).
    Odczyt_formularza odczyt;
};

// What the save reads besides the form.
struct Warunki_pobytu {
    QString overbooking = QStringLiteral("N");  // SYSTEM_2.OVERBOOK
    wyzywienie::Ustawienia_wyz wyz;             // the default board plan of a direct stay
    QString dzis, czas;                         // "yyyy-MM-dd", "HH:MM"
};

struct Wynik_pobytu {
    // Non-empty: nothing was written; the question to ask before saving again with consent.
    QString pytanie;
    int id_pb = 0;
    int nr_pb = 0;
    QString caly_nr;
    // The cash row that booked the change of the advance (0 when none) and its kind.
    int id_kasy = 0;
    QString typ_kasy;
};

inline const QString Pytanie_archiwum_pobytu = QStringLiteral(
    "Wybrany okres pokrywa się z terminami niepotwierdzonych rezerwacji ! \nCzy przenieść do archiwum aktualne "
    "niepotwierdzone rezerwacje na ten termin ?");

// The save. With overbooking allowed and unconfirmed reservations overlapping, a save without
// `zgoda` writes nothing and returns the question; saved again with `zgoda` it archives them in
// the same unit of work, after every other check has passed. The advance's change is booked
// against what the reservation's cash rows hold (nothing for a direct stay). A check-in books
// against the reservation as the form picked it (d.odczyt): changed or gone meanwhile (its
// rooms, dates, board plan), it refuses naming it.
Wynik_pobytu Zapisz_nowy_pobyt(Stanowisko& st, const Dane_nowego_pobytu& d, bool zgoda, const Warunki_pobytu& w);

// ---- Shared by the new and the edited stay's save ----

// The checks before anything is locked or written: rooms, renter, amounts, payment form, dates.
// Returns the rooms of this workstation's beds.
QList<int> Sprawdz_formularz_pobytu(Stanowisko& st, const Dane_nowego_pobytu& d);
// Reservations holding the beds' rooms for a night of the period refuse, or (overbooking, only
// unconfirmed ones) return the question without `zgoda`; with it they are archived. Returns
// whether it archived any (the overbooking table to rebuild), or the question in `pytanie`.
bool Sprawdz_rezerwacje_pobytu(Stanowisko& st, const Dane_nowego_pobytu& d, bool zgoda, const QString& overbooking,
                               QString& pytanie);
// The one rule behind it, for every change of a stay's period (the settlement's end date as well):
// the answer to the reservations `n` the period meets, the same way.
bool Odpowiedz_na_rezerwacje(const Nakladajace_rezerwacje& n, bool zgoda, const QString& overbooking, QString& pytanie);
// Archives the unconfirmed reservations the question was about.
void Archiwizuj_niepotwierdzone(Stanowisko& st, const Dane_nowego_pobytu& d);
// The states of rooms (rows the caller holds locked): taken while a current stay has begun.
void Aktualizuj_stan_pokoi(Stanowisko& st, const QList<int>& pokoje, const QString& dzis, const QString& czas);
// The same at this minute of the local clock, for the rooms a check-out, removal, archiving or
// restore frees or takes.
void Aktualizuj_stan_pokoi(Stanowisko& st, const QList<int>& pokoje);
// Books the change of a stay's advance against `wplacono`; returns the row's key (0: none).
int Ksieguj_zmiane_zaliczki(Stanowisko& st, const Dane_nowego_pobytu& d, int id_pb, const QString& caly_nr,
                            Kwota wplacono, const Warunki_pobytu& w, QString& typ);

// Releases the stay number the form held.
void Zwolnij_numer_pobytu(Stanowisko& st);

// ---- The work rows ----

// The beds of one room: Obsada_pokoju of stays/Informacja_pobyt.h.

// Empties one bed: no guest and no fee; the guest is offered by the picker again (a guest counts
// as placed while a work row holds him).
void Zwolnij_miejsce(Stanowisko& st, int nr_pok, int poz);
