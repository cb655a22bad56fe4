#pragma once
// The new and the edited reservation: opening the form (the held number, the work rows), and the
// save. A save is one unit of work: it locks the chosen rooms, checks the period against other
// reservations and stays, and only then writes the reservation, its rooms, its board plan and the
// cash row of its advance, so a check cannot go stale before the write.
//
// Every routine runs in the workstation's transaction and never commits; the window's unit of
// work does. A refusal carries the message to show.
#include "core/Kasa_zaliczek.h"
#include "core/Kwota.h"
#include "core/Stanowisko.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "reservations/Rezerwacje.h"
#include "reservations/Wyzywienie.h"

#include <QString>
#include <QStringList>

#include <vector>

// What the form holds when "&Zapisz" is pressed.
struct Dane_rezerwacji {
    int id_rez = 0;  // 0 for a new reservation
    int nr_rez = 0;  // the number held (new) or the reservation's own
    int rok = 0;     // the year of that number
    QString przyjazd, wyjazd;
    int id_go = 0;
    QString nazwa_go;
    int id_fi = 0;
    Kwota zaliczka;
    QString forma;  // "gotówka", "przelew", or (edit) the stored form's name, kept as it is
    int nr_fo = 0;  // edit: the stored form, kept for a name other than the two
    Kwota koszt;    // PRZEWID as shown
    QString uwagi;
    bool potwierdzona = false;
    int grupa = 1;
    int dorosli = 0, dzieci = 0;
    QString metoda;
    Kwota cena;
    // Edit: the reservation as the form read it (Czytaj_rezerwacje_okna); the save books against it.
    Odczyt_formularza odczyt;
};

// What the save reads besides the form.
struct Warunki_zapisu {
    QString overbooking = QStringLiteral("N");  // SYSTEM_2.OVERBOOK
    wyzywienie::Ustawienia_wyz wyz;             // the default board plan of a new reservation
    QString dzis, czas;                         // "yyyy-MM-dd", "HH:MM"
};

struct Wynik_zapisu {
    // Non-empty: nothing was written; the question to ask before saving again with consent.
    QString pytanie;
    int id_rez = 0;
    int nr_rez = 0;
    QString caly_nr;
    // The cash row booked for the advance (0 when none) and its kind.
    int id_kasy = 0;
    QString typ_kasy;
};

inline const QString Pytanie_nalozenia = QStringLiteral(
    "Wybrany okres pokrywa się z terminami innych niepotwierdzonych rezerwacji ! \nCzy chcesz nałożyć rezerwacje ? ");
inline const QString Pytanie_archiwum = QStringLiteral(
    "Wybrany okres pokrywa się z terminami innych niepotwierdzonych rezerwacji ! \nCzy przenieść do archiwum aktualne "
    "niepotwierdzone rezerwacje na ten termin ?");

// The save of the new (id_rez 0) or edited reservation. With overbooking allowed and unconfirmed
// reservations overlapping, a save without `zgoda` writes nothing and returns the question;
// saved again with `zgoda` it overlays them (unconfirmed) or archives them (confirmed), after
// every other check has passed. Refusals: the form's messages for guest, rooms, overlaps, a
// negative advance or price, a payment form outside the list, a closure of a room. An edit books
// against the reservation as its form read it (d.odczyt): its row, rooms or board plan changed or
// gone meanwhile refuses naming it, and so does a conflict the database reports on the way.
Wynik_zapisu Zapisz_rezerwacje(Stanowisko& st, const Dane_rezerwacji& d, bool zgoda, const Warunki_zapisu& w);

// ---- The new reservation ----

struct Nowa_rezerwacja {
    int nr_rez = 0;
    int rok = 0;
    QString tytul;  // "Nowa rezerwacja nr " n "/" year
};
// Holds the next number of the year for this login and workstation (releasing its earlier hold
// first), empties this workstation's chosen rooms, their marks and its board plan.
Nowa_rezerwacja Otworz_nowa_rezerwacje(Stanowisko& st, const QString& dzis);
// Releases the held number.
void Zwolnij_numer_rezerwacji(Stanowisko& st);

// ---- The edited reservation ----

struct Edycja_rezerwacji {
    Rezerwacja r;
    Dane_rezerwacji d;
    QStringList pokoje;  // as L_POKREZ gives them
    int miejsca = 0;     // beds of those rooms
    QString tytul;       // "Edycja danych o rezerwacji nr " + CALY_NR_REZ
};
// Reads the reservation for the save to book against (d.odczyt) before anything else of it, copies
// its rooms into this workstation's L_POZREZ, recomputes the free rooms for its period silently
// (the edited reservation left out; refuses when none is free), replaces this workstation's TEMP_09
// by its stored plan and works out the cost.
Edycja_rezerwacji Otworz_edycje_rezerwacji(Stanowisko& st, int id_rez, const QString& overbooking, const QString& dzis,
                                           bool kalkulacja_wyzywienia);

// ---- Advances ----

// Sums of WART of the reservation's cash rows: KP + BP and KW + BW.
struct Zaliczki_rezerwacji {
    Kwota wplaty, zwroty;
    Kwota netto() const { return wplaty - zwroty; }
};
Zaliczki_rezerwacji Zaliczki(Stanowisko& st, int id_rez);
