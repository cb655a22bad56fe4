#pragma once
// The movement history of one article: its lines in documents with STATUS 'N' and in stays not
// yet settled, in date order, with the running quantity for goods.
//
// Work table RUCH (a session's own rows), per work area (KOMP): Zbuduj_ruch writes the area's
// rows (the history window, before it prints); the printout reads them back (Zapytanie_ruchu);
// Zwolnij_ruch empties the area when the window closes. The window itself shows the history's
// statement. TEMP_07: the printout writes its one header row of the area and the layout reads it.
#include "core/Stanowisko.h"
#include "platform/report/Report.h"

#include <QString>

// Kind order of a row (KOL): 1-4 receipts (FZ, PZ, PW, KFZ) add to the running quantity, 5-9
// issues (FS, PA, WZ, RW, KFS) and 10 a stay line subtract; 0 for another kind.
int Kolejnosc_ruchu(const QString& typ_dok);
inline constexpr int Kol_pobytu = 10;

// Replaces the rows of the area st.komp with the history of article id_tw; the number of rows.
// Each line is a row of its own with its own running quantity (goods; empty for services).
int Zbuduj_ruch(Stanowisko& st, int id_tw);
// The area's rows in the window's order (binds :KOMP).
inline const QString Zapytanie_ruchu =
    QStringLiteral("select * from RUCH where KOMP = :KOMP order by DATA_SPR, KOL, NR, ID_POZ");
// Empties the area's rows.
void Zwolnij_ruch(Stanowisko& st);

// The history's own statement (binds :ID_TW): what the work area is filled from; in the
// window's order the history window shows it as it is.
QString Zapytanie_historii(bool towar);
QString Zapytanie_historii_w_kolejnosci(bool towar);

// ---- Printout ----

// The header shown above the rows: "Towar:" or "Usługa:", the name, and for goods
// "Stan aktualny:" and the stock as shown.
struct Naglowek_ruchu {
    QString rodzaj;
    QString nazwa;
    QString etykieta_stanu;
    QString stan;
};
// Writes the area's TEMP_07 header row (A the stock line, C the kind and name) and lays the
// printout out over the area's RUCH rows.
report::Document Przygotuj_wydruk_ruchu(Stanowisko& st, const Naglowek_ruchu& n);
