#pragma once
// The reservation printouts: the list of reservations (the list form it shares with the stay
// list) and the confirmation letter of one confirmed reservation. Laid out for the report layer;
// the windows print, preview or write them. TEMP_07 holds the list's header row, written by
// Lista_do_druku in the print dialog's work area.
#include "core/Stanowisko.h"
#include "platform/report/Report.h"

#include <QString>

// ---- The list ----

// The switchable parts of the shared list form; every filler sets all of them.
struct Czesci_listy {
    QString tytul_numeru;         // "Nr rezerw." / "Nr pobytu"
    QString tytul_okresu;         // "Rezerwacja" / "Pobyt"
    QString pole_numeru;          // CALY_NR_REZ / CALY_NR_PB
    QString tytul_potwierdzenia;  // "Potwierdzona" / empty
    bool potwierdzenie_widoczne = true;
    QString tytul_kosztu;  // "Koszt pobytu" / empty
    bool koszt_widoczny = true;
};
Czesci_listy Czesci_listy_rezerwacji();
Czesci_listy Czesci_listy_pobytow();

// The header the title band prints (this workstation's TEMP_07 row) and the owner's lines.
struct Naglowek_listy {
    QString a;  // period line
    QString b;  // place and date
    QString c;  // title
    QString linia_1, linia_2, linia_3;
};

// The list form: A4 landscape, title on the first page, column header on every page, two-line
// detail, a closing rule. Fields of the rows: the number field, NAZWA_GO, DATA_ROZ, DATA_ZAK,
// PRZEWID, ZAL, POTWIERDZ, ILOSC, ILOSC_D, LISTA_POK.
report::Report Uklad_listy_pobytow_rezerwacji(const Naglowek_listy& n, const Czesci_listy& c);

struct Wybor_listy_rezerwacji {
    bool za_okres = false;  // "Drukuj za okres"; else "Drukuj wszystkie aktualne"
    QString od, do_;        // "yyyy-MM-dd"
    QString dzis;
};
// What tells the reservation list and the stay list apart on the shared form.
struct Rodzaj_listy {
    QString tabela;            // L_REZERWA / L_POBYT
    QString tytul_okresu;      // title of a period's list
    QString tytul_aktualnych;  // title of the current list
    Czesci_listy czesci;
};
// The common part of both printouts: writes this workstation's TEMP_07 row and lays the list out
// (the current rows, or every row arriving in the period, archived ones included), by arrival
// and the guest's name.
report::Document Lista_do_druku(Stanowisko& st, const Wybor_listy_rezerwacji& w, const Rodzaj_listy& r);
// Przygotuj_liste_rezerwacji.
report::Document Lista_rezerwacji_do_druku(Stanowisko& st, const Wybor_listy_rezerwacji& w);

// ---- The confirmation ----

inline const QString Rezerwacja_niepotwierdzona =
    QStringLiteral("Rezerwacja nie jest potwierdzona !  Nie można wydrukować potwierdzenia !");

// Refuses with the message above unless the reservation is confirmed.
void Sprawdz_potwierdzenie(Stanowisko& st, int id_rez);
// Stores the remarks of the letter (UWAGI_P).
void Zapisz_uwagi_potwierdzenia(Stanowisko& st, int id_rez, const QString& uwagi);

struct Dane_potwierdzenia {
    QString dzis;
    QString logo;  // picture file; empty: the letter without the logo
    QString poczatek_doby, koniec_doby;
};
// The letter of the reservation by its key, with the remarks as stored. Throws report::Error
// when the logo cannot be read.
report::Document Potwierdzenie_do_druku(Stanowisko& st, int id_rez, const Dane_potwierdzenia& d);
