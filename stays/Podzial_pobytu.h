#pragma once
// The split of a stay by rooms into the stay that stays (side "L") and a new one (side "P"), as
// the split window's model: the rooms, lines and board days of each side live in this
// workstation's work rows (L_POZOB and L_POZREZ for the rooms, STR of TEMP_01 and TEMP_09), the
// settlement and persons of each side here.
//
// Every routine runs in the workstation's transaction and never commits.
#include "core/Kwota.h"
#include "core/Stanowisko.h"
#include "stays/Edycja_pobytu.h"
#include "stays/Pobyty.h"

#include <QList>
#include <QString>

inline const QString Podzial_jednego_pokoju =
    QStringLiteral("Pobytu nie można podzielić, ponieważ obejmuje tylko jeden pokój !");
inline const QString Podzial_bez_pozostalych = QStringLiteral("Musisz pozostawić przynajmniej jeden pokój !");
inline const QString Podzial_bez_nowych = QStringLiteral("Musisz wybrać przynajmniej jeden pokój !");

class Podzial_pobytu {
public:
    enum Strona { Obecny = 0, Nowy = 1 };

    // Refuses a settled stay and a stay of one room (the unit rolls back, so no number stays
    // held); holds the new stay's number of the year of `dzis`, loads the stay's rooms (one row
    // per room) into L_POZOB, empties L_POZREZ, loads the lines and board days on the current
    // side with a meal-less new-side day for each, and the charges when the features are on.
    void Otworz(Stanowisko& st, int id_pb, const QString& dzis, const Funkcje_pobytu& f);

    const Dane_pobytu& Pobyt() const { return p_; }
    int Nr() const { return nr_; }
    int Rok() const { return rok_; }
    Czesc_pobytu& Czesc(Strona s) { return czesci_[s]; }
    const Czesc_pobytu& Czesc(Strona s) const { return czesci_[s]; }
    static QString Kod_strony(Strona s) { return s == Nowy ? QStringLiteral("P") : QStringLiteral("L"); }

    // The side's rooms by number.
    QList<int> Pokoje(Stanowisko& st, Strona s) const;
    // Moves a room, or a line, to the other side; both sides are recomputed. The side that gave a
    // room keeps no more adults, nor children, than its rooms have beds; the other takes the rest.
    void Przenies_pokoj(Stanowisko& st, int nr_pok, Strona z);
    // The beds of the side's rooms.
    int Miejsca(Stanowisko& st, Strona s) const;
    void Przenies_pozycje(Stanowisko& st, int nr_poz, Strona z);
    // A side's adults or children: a value above the stay's count is set back to it, and the
    // other side gets the rest; both sides are recomputed.
    void Ustaw_doroslych(Stanowisko& st, Strona s, int n);
    void Ustaw_dzieci(Stanowisko& st, Strona s, int n);
    int Dorosli_pobytu() const { return p_.rozliczenie.ilosc; }
    int Dzieci_pobytu() const { return p_.rozliczenie.ilosc_d; }

    void Przelicz(Stanowisko& st);

    // Writes the new stay and the stay that stays in the caller's unit of work; returns the new
    // stay's key. Books against the stay as the window read it: its row, beds, lines or board
    // changed or gone meanwhile refuse naming it. The moved rooms' occupancy rows keep their keys (and so their
    // deposits, parking places and wake-up calls); the deposits and parking of those beds follow to the new stay. The
    // new stay is numbered in the year of `dzis` (the day of the split, not of the opening).
    int Podziel(Stanowisko& st, bool przepisz_uwagi, const QString& dzis);
    // Releases the held number.
    void Zamknij(Stanowisko& st);

private:
    int podziel(Stanowisko& st, bool przepisz_uwagi, const QString& dzis);

    Dane_pobytu p_;
    Odczyt_formularza odczyt_;  // the stay as the window read it
    Funkcje_pobytu f_;
    int nr_ = 0;
    int rok_ = 0;
    Czesc_pobytu czesci_[2];
};
