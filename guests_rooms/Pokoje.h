#pragma once
// Rooms of the property (L_POKOJE): the list's statement and filter, adding, editing and
// removing a room, and its housekeeping state. The routines run in the caller's transaction
// and never commit.
#include "core/Filtr_listy.h"
#include "core/Kwota.h"
#include "core/Numeracja.h"
#include "core/Odczyt_formularza.h"

#include <QString>

// Housekeeping states (STAN_POK).
inline const QString Stan_ok = QStringLiteral("OK");
inline const QString Stan_sprzatanie = QStringLiteral("Sprzątanie");
inline const QString Stan_awaria = QStringLiteral("Awaria");

// The room list's statement for TLista::Otworz: every room with its standard's name; room 0
// (the whole property in the closures) is never listed.
QString Zapytanie_pokoi();
QString Warunek_pokoi();

// The filter's fixed condition text from the two boxes and their combos ("Wolne"/"Zajęte";
// "OK"/"Awaria"/"Sprzątanie"); empty with neither box ticked.
QString Filtr_pokoi(bool status, const QString& wybor_statusu, bool stan, const QString& wybor_stanu);

// The numbers of the rooms, ascending; room 0 (the whole property) left out.
QStringList Numery_pokoi(Stanowisko& st);

// The number typed in the add dialog, checked; refuses an empty, non-integer, non-positive or
// too large number.
int Numer_nowego_pokoju(const QString& tekst);
// Adds a room with the defaults of a new room; refuses a number that exists. Returns the number.
int Dodaj_pokoj(Stanowisko& st, const QString& tekst);

// The edit dialog's values of one room; prices of one price group.
struct Dane_pokoju {
    int nr = 0;
    QString standard;  // name of the standard
    int miejsca = 1;   // 1-8
    int pietro = 0;    // 0-15
    bool tel = false;
    QString nr_tel;
    bool laz = false, tv = false, internet = false;
    QString opis;
    Kwota cena_n, cena_b;  // net and gross of the price group
    QString kod_vat;
    double vat_p = 0;
    // The room as the dialog read it (the columns its save writes back, every price group's
    // prices; not its state or cleaning): the save books against it.
    Odczyt_formularza odczyt;
};

// The room as the edit dialog shows it, beds and floor clamped to the dialog's ranges, and what the
// save books against.
Dane_pokoju Wczytaj_pokoj(Stanowisko& st, int nr, int grupa_cen);
// The names of the standards for the dialog's combo, placeholder excluded, in the database's order.
QStringList Nazwy_standardow(Stanowisko& st);
// The code of the first standard with this name; empty when none has it.
QString Kod_standardu(Stanowisko& st, const QString& nazwa);
// Saves the edit dialog: standard by name, beds, floor, amenities, the prices of the one price
// group, the VAT code with its percent read again from L_VAT, the description. Nothing else. A
// room changed or removed since d.odczyt read it, or a conflict the database reports, refuses
// naming it.
void Zapisz_pokoj(Stanowisko& st, const Dane_pokoju& d, int grupa_cen);

// Removal: the list must keep a room, and nothing may refer to the room.
void Sprawdz_usuwanie_pokoju(int wierszy_listy);
void Usun_pokoj(Stanowisko& st, int nr);

// Housekeeping state. The state is read afresh, so a mark another workstation set meanwhile
// is not overwritten by a stale decision.
QString Stan_pokoju(Stanowisko& st, int nr);
// "OK" <-> "Sprzątanie"; a faulty room stays. True when a state was written.
bool Przelacz_sprzatanie(Stanowisko& st, int nr);
// The fault dialog's heading for a room.
QString Naglowek_awarii(int nr);
// Records a fault of a room in order (an empty description is accepted).
void Zapisz_awarie(Stanowisko& st, int nr, const QString& opis);
// Clears a fault: "OK" and no description.
void Usun_awarie(Stanowisko& st, int nr);
