#pragma once
// The bill of settled stays: its charges, the contents line each becomes on the invoice or receipt,
// the climate fee, and the same charges summed without lines for a settlement without a sales
// document.
//
// The bill is read from the stays the settlement passes, never from marks. Bill lines are written
// into the work lines (TEMP_01) of the document window's area (st.komp) and priced there by the
// quantity rule of documents/Zawartosc.h, as a pick in the contents editor would be.
//
// Every routine runs in the caller's transaction and never commits.
#include "core/Dokumenty.h"
#include "core/Kwota.h"
#include "core/Stanowisko.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

inline const QString Zla_konfiguracja = QStringLiteral("Zła konfiguracja programu ! Zmień ustawienia.");

// The settings the bill reads; the bar and telephone periods take the hotel day of SYSTEM as the
// charges' own settle procedures do.
struct Ustawienia_rachunku {
    QString kod_pb, kod_dep, kod_park, kod_laczonej, kod_tel, kod_wz;
    bool gastronomia = false;  // SYSTEM_2.PR_GASTRO "T"
    std::array<QString, 3> vat_gastro, kod_gastro;
    bool centrala = false;          // SYSTEM_2.CENTRALA "T"
    bool kalkulacja_wyz = false;    // SYSTEM_2.KALK_WYZ "T"
    bool wyzywienie_razem = false;  // SYSTEM_2.PREC_WYZ "N": board as one line
    bool taksa_dok = false;         // SYSTEM_2.TAKSA_DOK "T"
    QString zwloka;                 // SYSTEM_2.ZWLOKA_TK
    // From the program's settings copies.
    static Ustawienia_rachunku Z_ustawien();
};

// One contents line of the bill, before pricing.
struct Linia_rachunku {
    int id_tw = 0;
    QString kod_vat;
    double vat_p = 0;
    double ilosc = 0;
    Kwota cena_jn, cena_jb;  // unit prices
    int nr_poz_kor = 0;
    double upust_p = 0;
    Kwota upust_kw;
    QString uwagi, f;
    // The charges the line carries: "bar:" and its group's VAT code, "tel" the calls; else empty.
    QString oplaty;
};

struct Rachunek {
    std::vector<Linia_rachunku> linie;  // in the order they are added
    Kwota taksa;                        // the document's climate fee field; 0 when not on documents
    QStringList komunikaty;             // a missing service of accommodation, deposits, parking, combined
};

// The bar charges and calls a settlement carries, read before its trial writes marked them settled.
// A bill takes the open charges of its stays' periods and these, never a charge settled before (by
// an earlier settlement whose period shares the hour, or one moved to another room since), and a
// charge in the periods of two of its stays once.
struct Oplaty_niesione {
    QSet<qint64> bar, tel;
    // Those of earlier settled stays the settlement takes on (booked after their settlement), read
    // by their keys whatever their date.
    QSet<qint64> bar_innych, tel_innych;
};

// The charges of the settled stays as bill lines: accommodation, deposits, parking, the combined
// service, the stays' own lines, bar groups, telephone, board (one line or per meal and portion).
Rachunek Zbuduj_rachunek(Stanowisko& st, const std::vector<int>& pobyty, int dni_depozytow, int dni_parkingu,
                         const Ustawienia_rachunku& u, const Oplaty_niesione* niesione = nullptr);

// The WHERE conditions of a stay's bar charges (BAR B) and calls (TELE T) within its period :F to
// :L: the rooms of its first beds (and their lines) are read first and given as values, so the
// charges are read along BAR (NR_POK, DATA_BAR) and TELE (NR_TEL, DATA_TEL) for the period only,
// however long the history kept; on the first and last day the hotel's check-in and check-out
// times count as before. Their values are added to p (with :F and :L left to the caller).
QString Zakres_baru(Stanowisko& st, int id_pb, db::Params& p);
QString Zakres_telefonu(Stanowisko& st, int id_pb, db::Params& p);

// The bill's lines appended to the area's work lines, numbered on from the last, each priced from
// its unit net (sposob 1) or gross (2) price; the totals of all the area's lines in that basis.
Sumy_zawartosci Wpisz_rachunek(Stanowisko& st, const Rachunek& r, int sposob);

// The bill without a sales document: one gross total with the climate fee, and the fee alone.
struct Suma_rachunku {
    Kwota brutto;  // with the climate fee
    Kwota taksa;
    QStringList komunikaty;  // a missing deposit or parking service
};
Suma_rachunku Suma_bez_dokumentu(Stanowisko& st, const std::vector<int>& pobyty, int dni_depozytow, int dni_parkingu,
                                 const Ustawienia_rachunku& u, const Oplaty_niesione* niesione = nullptr);

// The accommodation charge of the stays by their stored method.
Kwota Nocleg_pobytow(Stanowisko& st, const std::vector<int>& pobyty);
// The climate fee of the stays: their beds' fees times the nights, for more than one night or for
// one under ZWLOKA_TK "N".
Kwota Taksa_pobytow(Stanowisko& st, const std::vector<int>& pobyty, const QString& zwloka);
