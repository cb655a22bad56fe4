#pragma once
// A stay loaded into the work rows of the caller's work area for the windows that edit, split or
// merge it: its beds (L_POZOB), lines (TEMP_01), board plan (TEMP_09) and, with the features on,
// bar and telephone charges (TEMP_11, TEMP_12). Also the cost of a part of the work rows by a
// settlement method, which the three windows compute alike.
//
// The tables it owns:
// - TEMP_01 (a stay's lines): written by Dodaj_pobyt_do_pracy, the stay information's load and
//   the contents editor (documents/Zawartosc); read back by Przelicz_czesc, the stay saves and
//   the split's moves (stays/Podzial_pobytu).
// - TEMP_11, TEMP_12 (bar charges, calls): written by Dodaj_pobyt_do_pracy, the stay information
//   and the charges windows (services/Zawartosc_pobytu, the charge deletion of core/Usuwanie);
//   read back by Przelicz_czesc and the charges windows' totals.
//
// Every routine runs in the workstation's transaction and never commits.
#include "core/Kwota.h"
#include "core/Stanowisko.h"
#include "stays/Pobyty.h"

#include <QList>
#include <QString>

// What the loads and costs read of the settings.
struct Funkcje_pobytu {
    bool gastronomia = false;     // SYSTEM_2.PR_GASTRO "T": bar charges gathered
    bool centrala = false;        // SYSTEM_2.CENTRALA "T": telephone calls gathered
    bool kalkulacja_wyz = false;  // SYSTEM_2.KALK_WYZ "T": board is charged
    QString zwloka;               // SYSTEM_2.ZWLOKA_TK
    // From the program's settings copies.
    static Funkcje_pobytu Z_ustawien();
};

inline const QString Edycja_rozliczonego =
    QStringLiteral("Pobytu nie można już edytować, ponieważ został rozliczony !");
inline const QString Podzial_rozliczonego = QStringLiteral("Pobytu nie można podzielić, ponieważ został rozliczony !");
inline const QString Laczenie_rozliczonego = QStringLiteral("Pobytu nie można połączyć, ponieważ został rozliczony !");
inline const QString Cena_ujemna = QStringLiteral("Cena nie może być ujemna !");
// A stay that another workstation changed while a window worked on it.
inline const QString Pobyt_zmieniony =
    QStringLiteral("Pobyt został w międzyczasie zmieniony na innym stanowisku. Otwórz okno ponownie !");

// Empties this workstation's L_POZOB, TEMP_01, TEMP_09, TEMP_11 and TEMP_12.
void Czysc_prace_pobytu(Stanowisko& st);
// Appends the stay's rows to this workstation's work rows: every bed, its lines and board days
// marked with side `strona`, and the bar and telephone charges when the features are on.
void Dodaj_pobyt_do_pracy(Stanowisko& st, int id_pb, const Funkcje_pobytu& f, const QString& strona);

// The settlement of one part of the work rows ("L", "P", or "C" for all of them) and its cost.
struct Czesc_pobytu {
    QString metoda = QStringLiteral("brak");  // combo text
    Kwota cena;                               // per person-night, or the fixed price
    int gr_cen = 1;
    int ilosc = 0, ilosc_d = 0;
    // As last computed.
    Kwota nocleg, bar, telefon, zawartosc, wyzywienie;
    Kwota koszt() const { return zawartosc + nocleg + bar + telefon + wyzywienie; }
};
// The contents' cost of a part's lines ("L", "P", or "C" all): the gross total per VAT rate, the
// "Brutto:" of the contents editor in the stays' gross basis; the forms show it and the saves
// store it.
Kwota Koszt_zawartosci(Stanowisko& st, const QString& strona);
// The part's method and price from a stored stay.
Czesc_pobytu Czesc_z_pobytu(const Dane_pobytu& p);
// Recomputes the part's costs from the work rows of this workstation: `strona` "L" prices the
// rooms of L_POZOB, "P" those of L_POZREZ; "C" all lines, board days and charges with the rooms
// of L_POZOB. Bar and telephone charges count on the part that holds their room.
void Przelicz_czesc(Stanowisko& st, Czesc_pobytu& c, const QString& strona, const QString& od, const QString& do_,
                    const Funkcje_pobytu& f);
// L_POBYT's ROZL_OSNOC, CENA_OSNOC, CENA, GR_CEN, ILOSC, ILOSC_D, PRZEWID, KOSZT_* of a part as
// bound values (named like the columns).
db::Params Kolumny_czesci(const Czesc_pobytu& c);

// The stay for the edit form, loaded into the work rows; refuses a settled stay.
struct Edycja_pobytu {
    Dane_pobytu p;
    int id_fi = 0;      // the renter's company
    QList<int> pokoje;  // by number
    int miejsca = 0;    // beds of its rooms
    Kwota oplata;       // climate fee of the stay
    Czesc_pobytu czesc;
    Odczyt_formularza odczyt;  // the stay as the form read it (Czytaj_pobyt_okna)
};
// Every guest is marked free, then the stay's ordinary occupants ('' or 'T' in CZ_LIST) taken.
Edycja_pobytu Wczytaj_pobyt_do_edycji(Stanowisko& st, int id_pb, const Funkcje_pobytu& f);

// Sets NR_POZ of the stay's lines to 1, 2, 3 ... in their present order.
void Numeruj_pozycje_pobytu(Stanowisko& st, int id_pb);
