#pragma once
// The merge of active reservations of the same arrival and departure into the one it starts from
// (the base): the base takes the rooms (each once), the persons, the board plans summed per day
// and the advances of the others, which are deleted.
//
// The chosen set belongs to this model alone, so two workstations merging at once never act on
// each other's choice. Every routine runs in the workstation's transaction and never commits; a
// refusal carries the message to show.
#include "core/Kwota.h"
#include "core/Stanowisko.h"
#include "reservations/Rezerwacje.h"

#include <QList>
#include <QString>

#include <map>
#include <set>

// One row of the "Rezerwacje wybrane" and "Rezerwacje do wyboru" grids.
struct Pozycja_laczenia {
    int id_rez = 0;
    QString caly_nr;
    QString nazwa_go;
    Kwota zal;
    QString lista_pok;
    QString uwagi;
    int ilosc = 0, ilosc_d = 0;
};

class Laczenie_rezerwacji {
public:
    // Opens the merge for an active reservation: it alone is chosen; the form takes its method,
    // price, price group, persons and remarks.
    void Otworz(Stanowisko& st, int id_bazy);
    bool Otwarty() const { return baza_.id_rez != 0; }
    const Rezerwacja& Baza() const { return baza_; }
    const std::set<int>& Wybrane() const { return wybrane_; }

    // The chosen reservations, and the active ones of the base's dates not chosen; by year and
    // number. A chosen one that no longer exists is not listed.
    QList<Pozycja_laczenia> Lista_wybranych(Stanowisko& st) const;
    QList<Pozycja_laczenia> Lista_do_wyboru(Stanowisko& st) const;

    // Adds an offered reservation: the persons grow by its own.
    void Dodaj(Stanowisko& st, int id_rez);
    // Takes a chosen one out again: the persons shrink by what it brought. The base is refused.
    void Usun(int id_rez);

    // The form's values, as the window edits them.
    QString metoda;
    Kwota cena;
    int grupa = 1;
    int dorosli = 0, dzieci = 0;
    QString uwagi;

    // Drops the chosen reservations that are no longer active on the base's dates (deleted,
    // archived or moved by another workstation), with the persons they brought.
    void Uzgodnij(Stanowisko& st);

    // Accommodation by the method over the rooms of the chosen reservations (each room once),
    // plus the charge of their board plans joined into one.
    Kwota Koszt(Stanowisko& st, bool kalkulacja_wyzywienia) const;

    // The merge. Refuses a base alone, and a chosen reservation that was deleted, archived, moved
    // to other dates or otherwise changed since the window read it (its row, rooms or board plan),
    // naming it. The base gets the form's values, the rooms, the joined board plan and the
    // others' advances with their cash rows; the others are deleted. The
    // "REZERWA" event of the rows is held back for this unit of work, which posts one at its end.
    // With overbooking allowed ("T") its periods are rebuilt, as a room held twice is now held once.
    void Polacz(Stanowisko& st, bool kalkulacja_wyzywienia, const QString& overbooking = QStringLiteral("N"));

    // Forgets the base and the chosen set.
    void Zamknij();

private:
    QList<Pozycja_laczenia> pozycje(Stanowisko& st, bool wybrane) const;
    QList<int> pokoje(Stanowisko& st) const;
    std::set<int> zablokuj(Stanowisko& st) const;
    void zapisz(Stanowisko& st, const std::set<int>& inne, bool kalkulacja_wyzywienia, const QString& overbooking);

    Rezerwacja baza_;
    std::set<int> wybrane_;
    std::map<int, Odczyt_formularza> odczyty_;  // each chosen reservation as the window read it
    std::map<int, std::pair<int, int>> osoby_;  // what each added reservation brought
};
