#pragma once
// The split of a reservation into two of the same guest and dates: the rooms, persons, settlement
// and board plan divide between the reservation that stays (side 1) and a new one (side 2).
//
// The model keeps the reservation it was opened for and both sides' rooms; the board halves live
// in this workstation's TEMP_09 (STR 'L' side 1, 'P' side 2), where the planner's split modes edit
// them. Every routine runs in the workstation's transaction and never commits; a refusal carries
// the message to show.
#include "core/Kwota.h"
#include "core/Stanowisko.h"
#include "reservations/Rezerwacje.h"

#include <QList>
#include <QString>

struct Strona_podzialu {
    QString metoda;  // the combo's text
    Kwota cena;      // per person and night, or the fixed price
    int grupa = 1;
    int dorosli = 0, dzieci = 0;
    QList<int> pokoje;  // by number
};

struct Wynik_podzialu {
    int id_rez = 0;  // the new reservation
    int nr_rez = 0;
    QString caly_nr;
};

class Podzial_rezerwacji {
public:
    // Opens the split of an active reservation: refuses one with fewer than two rooms; holds the
    // next reservation number of the year of `dzis`; all rooms and persons on side 1; the stored
    // plan becomes side 1's half and a copy with zero counts (same charged flags) side 2's.
    void Otworz(Stanowisko& st, int id_rez, const QString& dzis);
    bool Otwarty() const { return rez_.id_rez != 0; }

    const Rezerwacja& Rez() const { return rez_; }
    int Numer() const { return numer_; }
    const Strona_podzialu& Strona(int strona) const;
    Strona_podzialu& Strona(int strona);
    int Dorosli_razem() const { return rez_.ilosc; }
    int Dzieci_razem() const { return rez_.ilosc_d; }

    // The side's persons, cut to 0..total; the other side gets the rest of the total.
    void Ustaw_doroslych(int strona, int wartosc);
    void Ustaw_dzieci(int strona, int wartosc);
    // Moves a room to the other side.
    void Przenies(int nr_pok);

    // Accommodation by the side's method plus the charge of its board half; 0 for a side without
    // rooms.
    Kwota Koszt(Stanowisko& st, int strona, bool kalkulacja_wyzywienia) const;

    // The split: refuses an empty side; books against the reservation as the window read it
    // (its row, rooms and board plan changed or gone meanwhile refuse naming it); inserts the new
    // reservation (advance 0, the held number or the next free one of the year), moves side 2's
    // rooms to it, writes both board halves and updates the reservation that stays.
    Wynik_podzialu Podziel(Stanowisko& st, bool przepisz_uwagi, bool kalkulacja_wyzywienia, const QString& dzis);

    // Releases the held number; the model is closed.
    void Zamknij(Stanowisko& st);

private:
    Wynik_podzialu podziel(Stanowisko& st, bool przepisz_uwagi, bool kalkulacja_wyzywienia, const QString& dzis);

    Rezerwacja rez_;
    Odczyt_formularza odczyt_;  // the reservation as the window read it
    QList<int> pokoje_;         // as opened
    int numer_ = 0, rok_ = 0;
    int dni_planu_ = 0;
    Strona_podzialu strony_[2];
};
