/*
 * Rebuilds the lines of a corrected invoice in three states, before, change and after, lets them
 * be edited, works out the payment and saves the correction. Linie_korekty makes the states from
 * stored rows, Wczytaj_korekte puts them in TEMP_02 under the workstation's number, and the line
 * dialog's results go back there. Both saves take their lines from those work rows, so the area
 * must be filled first. Saving checks everything in przygotuj, then confirms the number, writes
 * the header and ends in zapisz_reszte, which settles payment, stock, lines and VAT rows in that
 * order. A broken rule is thrown as msg::Odmowa.
 */
#include "corrections/Korekty.h"

#include "core/Dokumenty.h"
#include "core/Klasy.h"
#include "core/Liczba_wpisana.h"
#include "core/Numeracja.h"
#include "core/Teksty.h"
#include "core/Zapytania.h"
#include "documents/Faktury.h"
#include "documents/Wartosci_dokumentu.h"
#include "platform/db/Decimal.h"
#include "platform/messages/Odmowa.h"
#include "stock/Stany.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace {

// Null reads as an empty text, and the trim lets a value padded with blanks compare equal to the
// bare one, which the tests on CENA_WST and on the VAT codes need.
QString tekst(const db::Query& q, const QString& pole) {
    return q.isNull(pole) ? QString() : q.asString(pole).trimmed();
}

double liczba(const db::Query& q, const QString& pole) { return q.isNull(pole) ? 0.0 : q.asDouble(pole); }

// A line's own fields, as the stored lines and the work rows both hold them: key, number, the
// article with its name, unit and SWW, remarks and F.
Linia_korekty linia_z_opisem(const db::Query& q) {
    Linia_korekty l;
    l.id_pozdok = int(q.asInt("ID_POZDOK"));
    l.nr_poz = int(q.asInt("NR_POZ"));
    l.id_tw = q.isNull("ID_TW") ? 0 : int(q.asInt("ID_TW"));
    l.nazwa = tekst(q, "NAZWA_TW");
    l.jednostka = tekst(q, "JED_TW");
    l.sww = tekst(q, "SWW_TW");
    l.uwagi = tekst(q, "UWAGI_POZ");
    l.f = tekst(q, "F");
    return l;
}

// Quantities are kept to the thousandth, as the columns hold them.
double ilosc(double x) { return std::round(x * 1000.0) / 1000.0; }
// Three decimals, the same precision ilosc() rounds to, so a quantity written to the work rows and
// read back still matches in ten_sam_stan.
QVariant ilosc_param(double x) { return QVariant::fromValue(db::Decimal::fromDouble(x).rescaled(3)); }
QVariant procent_param(double x) { return QVariant::fromValue(db::Decimal::fromDouble(x).rescaled(2)); }

// The switch for everything that runs the other way in a purchase: the sign of stock moves, who
// owes whom, the net basis and the payment forms. Any type other than KFZ counts as a sale here;
// przygotuj refuses unknown types.
bool zakup(const QString& typ) { return typ == Typ_kfz; }

void sprawdz_wartosci(Stanowisko& st, const Korekta_do_zapisu& k) {
    Sprawdz_wartosci_dokumentu(st,
                               {k.typ, k.nr_dok, k.data, k.termin, 0, {}, {}, k.odb, k.uwagi, k.nr_orygin, k.nr_karty});
}

}  // namespace

// The card is offered for sales corrections only. przygotuj checks the chosen form against this
// same list, so a form added here is accepted by the save as well.
QStringList Formy_platnosci_korekty(const QString& typ) {
    QStringList f{Forma_gotowka_dok, Forma_przelew_dok};
    if (!zakup(typ)) f << Forma_karta_dok;
    return f;
}

// ------------------------------------------------------------------ lines

namespace {

// What a stored correction line says of its invoice line: the quantity and value changes, the
// unit prices, code, rate and discount after.
struct Zmiana_linii {
    double ilosc = 0;
    Kwota cena_netto, cena_brutto;
    QString kod_vat;
    double vat_p = 0, upust_p = 0;
    Kwota upust_kw, netto, brutto, vat;
};

// The initialiser is positional and must follow the field order of Zmiana_linii. Several
// neighbours share the type Kwota, so two swapped columns would still compile and quietly
// exchange, say, net and gross.
Zmiana_linii zmiana_linii(const db::Query& q) {
    return {liczba(q, "ILOSC"),           Kwota::z_pola(q, "WART_JN"), Kwota::z_pola(q, "WART_JB"),
            tekst(q, "KOD_VAT"),          liczba(q, "VAT_P"),          liczba(q, "UPUST_P"),
            Kwota::z_pola(q, "UPUST_KW"), Kwota::z_pola(q, "WART_NU"), Kwota::z_pola(q, "WART_BU"),
            Kwota::z_pola(q, "WART_VU")};
}

// State i (0 before, 2 after) of the line: `z` applied on state `od`.
void zastosuj(Linia_korekty& l, int od, int i, const Zmiana_linii& z) {
    // Quantities and values add up, while prices, code, rate and discount are replaced, because a
    // correction row stores the former as changes and the latter as they are afterwards. Ten
    // pieces worth 50,00 net with a row of -3 and -15,00 become 7 and 35,00. With od equal to i
    // the row is folded into the state in place.
    l.ilosc[i] = ilosc(l.ilosc[od] + z.ilosc);
    l.cena_netto[i] = z.cena_netto;
    l.cena_brutto[i] = z.cena_brutto;
    l.kod_vat[i] = z.kod_vat;
    l.vat_p[i] = z.vat_p;
    l.upust_p[i] = z.upust_p;
    l.upust_kw[i] = z.upust_kw;
    l.netto[i] = l.netto[od] + z.netto;
    l.brutto[i] = l.brutto[od] + z.brutto;
    l.vat[i] = l.vat[od] + z.vat;
}

// NR_POZ_KOR of a stored correction row holds the ID_POZDOK of the invoice line it corrects, as
// zapisz_linie writes it. The text ends inside the where clause with a blank, so the caller can
// append further conditions and the order.
const QString Linie_korekt_faktury = QStringLiteral(
    "select K.ID_DOK, K.NR_POZ_KOR, K.ILOSC, K.WART_JN, K.WART_JB, K.KOD_VAT, K.VAT_P, K.UPUST_P, K.UPUST_KW, "
    "K.WART_NU, K.WART_BU, K.WART_VU from L_POZDOK K join L_DOKUMENTY D on D.ID_DOK = K.ID_DOK "
    "where D.ID_KOR = :FA and D.TYP_DOK in ('KFS', 'KFZ') ");

}  // namespace

// Works in passes: the invoice's lines fill "before", earlier corrections are folded into it,
// "after" starts as its copy, this correction's rows are applied, and the change is the
// difference. If the invoice has 10, an earlier correction -2 and this one +1, the result is 8, 1
// and 9. With id_korekty 0 every stored correction belongs to "before", and "after" equals it.
std::vector<Linia_korekty> Linie_korekty(Stanowisko& st, int id_faktury, int id_korekty) {
    db::Query q(st.polaczenie, st.transakcja);
    const int n = Otworz(q,
                         "select P.ID_POZDOK, P.NR_POZ, P.ID_TW, P.ILOSC, P.WART_JN, P.WART_JB, P.KOD_VAT, P.VAT_P, "
                         "P.UPUST_P, P.UPUST_KW, P.WART_NU, P.WART_BU, P.WART_VU, P.UWAGI_POZ, P.F, T.NAZWA_TW, "
                         "T.JED_TW, T.SWW_TW from L_POZDOK P left join L_TOWARY T on T.ID_TW = P.ID_TW "
                         "where P.ID_DOK = :FA order by P.NR_POZ, P.ID_POZDOK",
                         {{"FA", id_faktury}});
    std::vector<Linia_korekty> linie;
    // Maps ID_POZDOK to a position in linie. Positions stay valid while the vector grows, where
    // pointers or references would not.
    std::map<int, size_t> wg_klucza;
    for (int i = 0; i < n; ++i) {
        q.seek(i);
        Linia_korekty l = linia_z_opisem(q);
        l.ilosc[0] = liczba(q, "ILOSC");
        l.cena_netto[0] = Kwota::z_pola(q, "WART_JN");
        l.cena_brutto[0] = Kwota::z_pola(q, "WART_JB");
        l.kod_vat[0] = tekst(q, "KOD_VAT");
        l.vat_p[0] = liczba(q, "VAT_P");
        l.upust_p[0] = liczba(q, "UPUST_P");
        l.upust_kw[0] = Kwota::z_pola(q, "UPUST_KW");
        l.netto[0] = Kwota::z_pola(q, "WART_NU");
        l.brutto[0] = Kwota::z_pola(q, "WART_BU");
        l.vat[0] = Kwota::z_pola(q, "WART_VU");
        wg_klucza[l.id_pozdok] = linie.size();
        linie.push_back(l);
    }
    q.close();

    // "Before" is the invoice as the corrections entered before this one left it, in the order
    // they were entered; this correction's own lines make "after".
    const int k = Otworz(
        q,
        Linie_korekt_faktury + "and (D.ID_DOK < :KOR or :KOR2 = 0 or D.ID_DOK = :KOR3) order by D.ID_DOK, K.ID_POZDOK",
        {{"FA", id_faktury}, {"KOR", id_korekty}, {"KOR2", id_korekty}, {"KOR3", id_korekty}});
    // The correction's own rows wait here, since "after" can be started only once "before" holds
    // all the earlier corrections.
    std::vector<std::pair<size_t, Zmiana_linii>> wlasne;
    for (int i = 0; i < k; ++i) {
        q.seek(i);
        // A null reference becomes 0, and a row whose line is not found on the invoice is left out
        // instead of adding a line.
        const auto it = wg_klucza.find(q.isNull("NR_POZ_KOR") ? 0 : int(q.asInt("NR_POZ_KOR")));
        if (it == wg_klucza.end()) continue;
        if (id_korekty != 0 && q.asInt("ID_DOK") == id_korekty)
            wlasne.emplace_back(it->second, zmiana_linii(q));
        else
            zastosuj(linie[it->second], 0, 0, zmiana_linii(q));
    }
    // Gives every line an "after", so one this correction does not touch ends with zero changes.
    for (Linia_korekty& l : linie) {
        l.ilosc[2] = l.ilosc[0];
        l.cena_netto[2] = l.cena_netto[0];
        l.cena_brutto[2] = l.cena_brutto[0];
        l.kod_vat[2] = l.kod_vat[0];
        l.vat_p[2] = l.vat_p[0];
        l.upust_p[2] = l.upust_p[0];
        l.upust_kw[2] = l.upust_kw[0];
        l.netto[2] = l.netto[0];
        l.brutto[2] = l.brutto[0];
        l.vat[2] = l.vat[0];
    }
    for (const auto& [i, z] : wlasne) {
        // The mark comes from the existence of a stored row, not from a difference in its values,
        // so a stored row with zero changes still counts as a changed line.
        linie[i].zmieniona = 1;
        zastosuj(linie[i], 0, 2, z);
    }
    for (Linia_korekty& l : linie) {
        // The change is derived for all the amounts alike, because the stored row gives prices
        // only as they are afterwards. A price going from 5,00 to 4,50 yields -0,50. Code, rate
        // and discount percentage get no change state.
        l.ilosc[1] = ilosc(l.ilosc[2] - l.ilosc[0]);
        l.cena_netto[1] = l.cena_netto[2] - l.cena_netto[0];
        l.cena_brutto[1] = l.cena_brutto[2] - l.cena_brutto[0];
        l.upust_kw[1] = l.upust_kw[2] - l.upust_kw[0];
        l.netto[1] = l.netto[2] - l.netto[0];
        l.brutto[1] = l.brutto[2] - l.brutto[0];
        l.vat[1] = l.vat[2] - l.vat[0];
    }
    return linie;
}

// Replaces the workstation's work rows completely, so unsaved edits in them are lost. All invoice
// lines are loaded, not just the corrected ones. In TEMP_02 the column NR_POZ_KOR carries the
// changed mark, unlike in L_POZDOK, where it is a line key.
void Wczytaj_korekte(Stanowisko& st, int id_faktury, int id_korekty) {
    const auto linie = Linie_korekty(st, id_faktury, id_korekty);
    Wykonaj(st, "delete from TEMP_02 where KOMP = :KOMP", {{"KOMP", st.komp}});
    for (const Linia_korekty& l : linie) {
        db::Params p{{"KOMP", st.komp},   {"ID_POZDOK", l.id_pozdok}, {"NR_POZ", l.nr_poz},
                     {"ZM", l.zmieniona}, {"ID_TW", l.id_tw},         {"UWAGI", l.uwagi},
                     {"F", l.f}};
        QStringList kolumny, wartosci;
        for (int i : {0, 1, 2}) {
            const QString s = QString::number(i + 1);
            // Keeps the column, its placeholder and its parameter in step. Array state i goes to
            // the suffix i + 1, so the quantity before is ILOSC_1, the change ILOSC_2 and the
            // quantity after ILOSC_3.
            const auto dodaj = [&](const QString& kol, const QVariant& v) {
                kolumny << kol + "_" + s;
                wartosci << ":" + kol + "_" + s;
                p.push_back({kol + "_" + s, v});
            };
            dodaj("ILOSC", ilosc_param(l.ilosc[i]));
            dodaj("WART_JN", l.cena_netto[i].parametr());
            dodaj("WART_JB", l.cena_brutto[i].parametr());
            dodaj("UPUST_KW", l.upust_kw[i].parametr());
            dodaj("WART_NU", l.netto[i].parametr());
            dodaj("WART_BU", l.brutto[i].parametr());
            dodaj("WART_VU", l.vat[i].parametr());
            // No code, rate or discount percentage is written for the change; Linie_obszaru skips
            // the same three when reading.
            if (i != 1) {
                dodaj("KOD_VAT", l.kod_vat[i]);
                dodaj("VAT_P", procent_param(l.vat_p[i]));
                dodaj("UPUST_P", procent_param(l.upust_p[i]));
            }
        }
        Wykonaj(st,
                "insert into TEMP_02 (KOMP, ID_POZDOK, NR_POZ, NR_POZ_KOR, ID_TW, UWAGI_POZ, F, " + kolumny.join(", ") +
                    ") values (:KOMP, :ID_POZDOK, :NR_POZ, :ZM, :ID_TW, :UWAGI, :F, " + wartosci.join(", ") + ")",
                p);
    }
}

// The counterpart of Wczytaj_korekte: suffixes 1 to 3 go back to states 0 to 2. Rows numbered 0
// are left out, as they are in zapisz_linie, so what is checked here and what is saved come from
// the same rows.
std::vector<Linia_korekty> Linie_obszaru(Stanowisko& st) {
    db::Query q(st.polaczenie, st.transakcja);
    const int n = Otworz(q,
                         "select T.*, W.NAZWA_TW, W.JED_TW, W.SWW_TW from TEMP_02 T "
                         "left join L_TOWARY W on W.ID_TW = T.ID_TW where T.KOMP = :KOMP and T.NR_POZ <> 0 "
                         "order by T.NR_POZ, T.ID_POZDOK",
                         {{"KOMP", st.komp}});
    std::vector<Linia_korekty> linie;
    for (int i = 0; i < n; ++i) {
        q.seek(i);
        Linia_korekty l = linia_z_opisem(q);
        l.zmieniona = q.isNull("NR_POZ_KOR") ? 0 : int(q.asInt("NR_POZ_KOR"));
        for (int k : {0, 1, 2}) {
            const QString s = "_" + QString::number(k + 1);
            l.ilosc[k] = liczba(q, "ILOSC" + s);
            l.cena_netto[k] = Kwota::z_pola(q, "WART_JN" + s);
            l.cena_brutto[k] = Kwota::z_pola(q, "WART_JB" + s);
            l.upust_kw[k] = Kwota::z_pola(q, "UPUST_KW" + s);
            l.netto[k] = Kwota::z_pola(q, "WART_NU" + s);
            l.brutto[k] = Kwota::z_pola(q, "WART_BU" + s);
            l.vat[k] = Kwota::z_pola(q, "WART_VU" + s);
            if (k != 1) {
                l.kod_vat[k] = tekst(q, "KOD_VAT" + s);
                l.vat_p[k] = liczba(q, "VAT_P" + s);
                l.upust_p[k] = liczba(q, "UPUST_P" + s);
            }
        }
        linie.push_back(l);
    }
    return linie;
}

// ------------------------------------------------------------------ the line dialog

void Pozycja_korekty::Zmiana_ilosci_2(double zmiana) {
    // The user gave the change, so "after" follows: 10 before and -3 give 7. Both quantities must
    // be set before Przelicz, which reads the one after and adjusts neither.
    l.ilosc[1] = ilosc(zmiana);
    l.ilosc[2] = ilosc(l.ilosc[0] + l.ilosc[1]);
    Przelicz();
}

void Pozycja_korekty::Zmiana_ilosci_3(double po) {
    // The reverse of Zmiana_ilosci_2: 10 before and 7 typed as the new quantity give a change of
    // -3.
    l.ilosc[2] = ilosc(po);
    l.ilosc[1] = ilosc(l.ilosc[2] - l.ilosc[0]);
    Przelicz();
}

// The typed price goes into the net or the gross field according to sposob, the same choice
// Przelicz makes when it picks the price to calculate from.
void Pozycja_korekty::Zmiana_ceny_3(const QString& tekst) {
    const Kwota c = Kwota_wpisana(tekst);
    (sposob == 1 ? l.cena_netto : l.cena_brutto)[2] = c;
    Przelicz();
}

void Pozycja_korekty::Zmiana_upustu_3(double upust_p) {
    l.upust_p[2] = upust_p;
    Przelicz();
}

// The code is looked up before the line is touched, so an unknown one is refused with the line
// unchanged. Code and rate are set together, as the calculation uses the rate and the saved row
// carries both.
void Pozycja_korekty::Zmiana_kodu_vat_3(Stanowisko& st, const QString& kod) {
    db::Query q(st.polaczenie, st.transakcja);
    if (Otworz(q, "select VAT_P from L_VAT where KOD_VAT = " + Parametr_tekstu(":KOD", kod.trimmed().toUpper()),
               {{"KOD", kod.trimmed().toUpper()}}) == 0)
        throw msg::Odmowa(Zla_stawka_vat);
    l.kod_vat[2] = kod.trimmed().toUpper();
    l.vat_p[2] = liczba(q, "VAT_P");
    Przelicz();
}

// The values after are calculated anew from quantity, price, discount and rate, and only then is
// the change taken as a difference. Without a discount, 10 at 5,00 net lowered to 8 gives 40,00
// after and -10,00 as the change. Every setter of the dialog ends here, so the three states agree
// after each edit.
void Pozycja_korekty::Przelicz() {
    if (l.ilosc[2] != 0) {
        Pozycja p;
        p.Ustaw_ilosc(l.ilosc[2]);
        p.Ustaw_upust_p(l.upust_p[2]);
        p.Ustaw_vat_p(l.vat_p[2]);
        if (sposob == 1) {
            p.Ustaw_cene_netto(l.cena_netto[2]);
            p.Licz_od_netto();
        } else {
            p.Ustaw_cene_brutto(l.cena_brutto[2]);
            p.Licz_od_brutto();
        }
        l.netto[2] = p.Wart_netto();
        l.brutto[2] = p.Wart_brutto();
        l.vat[2] = p.Wart_vat();
        l.upust_kw[2] = p.Upust_kw();
    } else {
        // With nothing left of the line its values are zero without a calculation, and the change
        // below becomes the whole earlier value with its sign turned.
        l.netto[2] = l.brutto[2] = l.vat[2] = Kwota();
    }
    l.cena_netto[1] = l.cena_netto[2] - l.cena_netto[0];
    l.cena_brutto[1] = l.cena_brutto[2] - l.cena_brutto[0];
    l.upust_kw[1] = l.upust_kw[2] - l.upust_kw[0];
    l.netto[1] = l.netto[2] - l.netto[0];
    l.brutto[1] = l.brutto[2] - l.brutto[0];
    l.vat[1] = l.vat[2] - l.vat[0];
}

// Returns an empty text when the line is acceptable. Only a fall from zero or more to below zero
// is refused; a line already negative before the correction passes.
QString Linia_ponizej_zera(const Linia_korekty& l) {
    const QString pozycja = QStringLiteral("Pozycja %1 (%2): ").arg(l.nr_poz).arg(l.nazwa);
    // Rounding first keeps binary remainders from counting as negative: 0.3 - 0.1 - 0.2 is
    // slightly below zero as a double but rounds to zero.
    if (ilosc(l.ilosc[2]) < 0 && ilosc(l.ilosc[0]) >= 0) return pozycja + Ilosc_ponizej_zera;
    // Each array is taken as a pointer to its first state, so k[0] is before and k[2] after.
    for (const Kwota* k : {l.netto, l.brutto})
        if (k[2] < Kwota() && k[0] >= Kwota()) return pozycja + Wartosc_ponizej_zera;
    return {};
}

void Zapisz_pozycje_korekty(Stanowisko& st, const Linia_korekty& l) {
    if (const QString t = Linia_ponizej_zera(l); !t.isEmpty()) throw msg::Odmowa(t);
    // Decides whether the line becomes part of the correction. Quantities are compared to the
    // thousandth, so a remainder from the arithmetic does not mark a line nobody changed.
    const bool zmiana = ilosc(l.ilosc[2]) != ilosc(l.ilosc[0]) || l.cena_netto[2] != l.cena_netto[0] ||
                        l.cena_brutto[2] != l.cena_brutto[0] || l.netto[2] != l.netto[0] ||
                        l.brutto[2] != l.brutto[0] || l.vat[2] != l.vat[0];
    // The columns ending in _1 are left alone, because sprawdz_linie later compares them with the
    // invoice's current state. The mark is only ever raised: a line put back to its earlier values
    // stays in the correction and is saved with zero changes.
    Wykonaj(st,
            "update TEMP_02 set ILOSC_2 = :IL2, WART_JN_2 = :JN2, WART_JB_2 = :JB2, WART_NU_2 = :NU2, "
            "WART_BU_2 = :BU2, WART_VU_2 = :VU2, UPUST_KW_2 = :KW2, ILOSC_3 = :IL3, WART_JN_3 = :JN3, "
            "KOD_VAT_3 = :KOD3, WART_JB_3 = :JB3, VAT_P_3 = :VP3, UPUST_P_3 = :UP3, UPUST_KW_3 = :KW3, "
            "WART_NU_3 = :NU3, WART_BU_3 = :BU3, WART_VU_3 = :VU3, "
            "NR_POZ_KOR = case when :ZM = 1 then 1 else NR_POZ_KOR end "
            "where KOMP = :KOMP and ID_POZDOK = :ID",
            {{"IL2", ilosc_param(l.ilosc[1])},
             {"JN2", l.cena_netto[1].parametr()},
             {"JB2", l.cena_brutto[1].parametr()},
             {"NU2", l.netto[1].parametr()},
             {"BU2", l.brutto[1].parametr()},
             {"VU2", l.vat[1].parametr()},
             {"KW2", l.upust_kw[1].parametr()},
             {"IL3", ilosc_param(l.ilosc[2])},
             {"JN3", l.cena_netto[2].parametr()},
             {"KOD3", l.kod_vat[2]},
             {"JB3", l.cena_brutto[2].parametr()},
             {"VP3", procent_param(l.vat_p[2])},
             {"UP3", procent_param(l.upust_p[2])},
             {"KW3", l.upust_kw[2].parametr()},
             {"NU3", l.netto[2].parametr()},
             {"BU3", l.brutto[2].parametr()},
             {"VU3", l.vat[2].parametr()},
             {"ZM", zmiana ? 1 : 0},
             {"KOMP", st.komp},
             {"ID", l.id_pozdok}});
}

// ------------------------------------------------------------------ the payment block

Platnosc_korekty Po_zawartosci_nowej(Platnosc_korekty p, Kwota g, const QString& data_korekty, const QString& dzis) {
    // The new amount goes in before do_zaplaty() is asked, so that the sum paid below fits the new
    // contents.
    p.zmiana = g;
    const bool dzisiaj = data_korekty == dzis;
    // Cash on the day itself is paid in full; a transfer, or a correction dated another day,
    // starts with nothing paid. The case left over, another form such as a card today, keeps the
    // amount p came with.
    if (p.forma == Forma_gotowka_dok && dzisiaj)
        p.zaplacono = p.do_zaplaty();
    else if (p.forma == Forma_przelew_dok || !dzisiaj)
        p.zaplacono = Kwota();
    return p;
}

// What was paid is worked out from the open item, not taken from the stored ZAP: with 100,00 due
// and 30,00 still open, 70,00 was paid. The change and the invoice's open amount are filled in
// first, as do_zaplaty() is asked on the same object.
Platnosc_korekty Platnosc_edycji(const Dane_korekty& d) {
    Platnosc_korekty p;
    p.zmiana = d.brutto;
    p.forma = d.forma;
    p.termin = d.termin;
    p.otwarte_faktury = d.faktura.otwarte;
    p.zaplacono = p.do_zaplaty() - d.zaleglosc;
    return p;
}

Platnosc_korekty Po_zawartosci_edycji(Platnosc_korekty p, Kwota g, const QString& data_korekty) {
    // Both answers describe the old amount, so they are taken before p.zmiana is overwritten.
    const bool zaplacona = p.zaplacono > Kwota();
    const bool rozliczona = zaplacona && p.pozostaje() == Kwota();
    // The money now goes the other way, or nothing was asked before: what was paid says nothing of
    // the new amount, which is paid as the form says (a transfer that paid nothing still owes it).
    const bool od_nowa = (g < Kwota()) != p.zwrot() || p.do_zaplaty() == Kwota();
    p.zmiana = g;
    if (od_nowa) {
        // A transfer with nothing paid remains unpaid; every other case counts the new amount as
        // paid in full.
        p.zaplacono = p.forma == Forma_przelew_dok && !zaplacona ? Kwota() : p.do_zaplaty();
    } else if (rozliczona) {
        // A correction that was fully settled stays so: 100,00 paid of 100,00 becomes 120,00 paid
        // when the amount due grows to 120,00. A partly paid one is not raised, so 40,00 of 100,00
        // stays 40,00.
        p.zaplacono = p.do_zaplaty();
    } else if (p.zaplacono > p.do_zaplaty()) {
        // More was paid than is now due: 40,00 paid against a new 30,00 is cut to 30,00. Nothing
        // is left to wait for, so the form turns to cash and the term to the correction's date.
        p.zaplacono = p.do_zaplaty();
        p.forma = Forma_gotowka_dok;
        p.termin = data_korekty;
    }
    return p;
}

// Keeps the amount between zero and what is due: an empty field means zero, a negative entry
// becomes zero, and 80,00 typed against 50,00 due becomes 50,00.
Platnosc_korekty Zmiana_zaplaty_korekty(Platnosc_korekty p, const QString& tekst) {
    const QString t = tekst.trimmed();
    p.zaplacono = t.isEmpty() ? Kwota() : Kwota_wpisana(t);
    if (p.zaplacono < Kwota()) p.zaplacono = Kwota();
    if (p.zaplacono > p.do_zaplaty()) p.zaplacono = p.do_zaplaty();
    return p;
}

// A new form discards the amount typed before: a transfer starts unpaid, any other form is paid in
// full.
Platnosc_korekty Zmiana_formy_korekty(Platnosc_korekty p, const QString& forma) {
    p.forma = forma;
    p.zaplacono = forma == Forma_przelew_dok ? Kwota() : p.do_zaplaty();
    return p;
}

// ------------------------------------------------------------------ the invoice and the correction

Faktura_korygowana Czytaj_fakture_korygowana(Stanowisko& st, int id_faktury, const QString& typ, int id_korekty) {
    db::Query q(st.polaczenie, st.transakcja);
    // The invoice's type must match the correction's, FZ for a purchase and FS for a sale, so a
    // number pointing at any other kind of document is refused here as not found.
    if (Otworz(q,
               "select D.*, F.NAZWA_FI_1 from L_DOKUMENTY D left join L_FIRMY F on F.ID_FI = D.ID_FI "
               "where D.ID_DOK = :ID and D.TYP_DOK = :TYP",
               {{"ID", id_faktury}, {"TYP", zakup(typ) ? "FZ" : "FS"}}) == 0)
        throw msg::Odmowa(QStringLiteral("Brak wybranej faktury !"));
    Faktura_korygowana f;
    f.id_dok = id_faktury;
    f.typ = tekst(q, "TYP_DOK");
    f.caly_nr = tekst(q, "CALY_NR");
    f.nr_orygin = tekst(q, "NR_ORYGIN");
    f.data_wst = Data_z_pola(tekst(q, "DATA_WST"));
    f.data_spr = Data_z_pola(tekst(q, "DATA_SPR"));
    f.id_fi = q.isNull("ID_FI") ? 0 : int(q.asInt("ID_FI"));
    f.nazwa_fi = tekst(q, "NAZWA_FI_1");
    // Purchase corrections are computed in net basis whatever the invoice.
    f.sposob = (zakup(typ) || tekst(q, "CENA_WST") == "N") ? 1 : 2;
    // These start as the invoice's own stored totals; the sums of the earlier corrections are
    // added further down. A gross of 500,00 with an earlier correction of -100,00 gives 400,00.
    f.netto = Kwota::z_pola(q, "WART_NU");
    f.vat = Kwota::z_pola(q, "WART_VU");
    f.brutto = Kwota::z_pola(q, "WART_BU");
    f.forma = Nazwa_formy_platnosci(int(q.asInt("NR_FO")));
    q.close();
    // The totals as the corrections entered before this one (every one, for a new correction) left them.
    const int n = Otworz(q,
                         "select coalesce(sum(WART_NU), 0) as N, coalesce(sum(WART_VU), 0) as V, "
                         "coalesce(sum(WART_BU), 0) as B from L_DOKUMENTY where ID_KOR = :FA and TYP_DOK in "
                         "('KFS', 'KFZ') and (ID_DOK < :KOR or :KOR2 = 0)",
                         {{"FA", id_faktury}, {"KOR", id_korekty}, {"KOR2", id_korekty}});
    if (n > 0) {
        f.netto += Kwota::z_pola(q, "N");
        f.vat += Kwota::z_pola(q, "V");
        f.brutto += Kwota::z_pola(q, "B");
    }
    // An invoice made from a receipt is paid on the receipt's item: the correction sets off against it.
    f.id_zaleglosci = Dokument_zaleglosci(st, id_faktury);
    // A stored correction has already taken its set-off from the invoice's open item, so that part
    // is added back. If 70,00 is open and this correction set off 30,00, it has 100,00 to set off
    // against. Without this an edit would count its own set-off against itself.
    f.otwarte = Suma_kwot(st, "select WART_ZAL from L_ZALEG where ID_DOK = :ID", {{"ID", f.id_zaleglosci}}) +
                Suma_kwot(st, "select WART_KOMP from L_ZALEG where ID_DOK = :ID", {{"ID", id_korekty}});
    return f;
}

Dane_korekty Czytaj_korekte(Stanowisko& st, int id_dok) {
    db::Query q(st.polaczenie, st.transakcja);
    // The payment form, open item and card row are joined from the left, so a correction lacking
    // any of them is still found; the refusal means that the correction itself is missing.
    if (Otworz(q,
               "select D.*, O.NAZWA_FO, Z.WART_ZAL, Z.DATA_ZAP, K.NR_KARTY from L_DOKUMENTY D "
               "left join FORMY O on O.NR_FO = D.NR_FO left join L_ZALEG Z on Z.ID_DOK = D.ID_DOK "
               "left join L_KART K on K.ID_DOK = D.ID_DOK and K.Z_DOK = 'T' "
               "where D.ID_DOK = :ID and D.TYP_DOK in ('KFS', 'KFZ')",
               {{"ID", id_dok}}) == 0)
        throw msg::Odmowa(QStringLiteral("Brak wybranej korekty !"));
    Dane_korekty d;
    d.id_dok = id_dok;
    d.typ = tekst(q, "TYP_DOK");
    d.nr_dok = int(q.asInt("NR_DOK"));
    d.caly_nr = tekst(q, "CALY_NR");
    d.data_spr = Data_z_pola(tekst(q, "DATA_SPR"));
    d.data_wst = Data_z_pola(tekst(q, "DATA_WST"));
    d.rok = int(q.asInt("ROK"));
    d.miesiac = int(q.asInt("MIESIAC"));
    // The basis is the one stored with the correction, and popraw_korekte hands it on, so an edit
    // is calculated the same way as the first save. Purchases are net whatever the column says.
    d.sposob = (d.typ == Typ_kfz || tekst(q, "CENA_WST") == "N") ? 1 : 2;
    d.netto = Kwota::z_pola(q, "WART_NU");
    d.vat = Kwota::z_pola(q, "WART_VU");
    d.brutto = Kwota::z_pola(q, "WART_BU");
    d.zaplacono_zapisane = Kwota::z_pola(q, "ZAP");
    d.pozostaje_zapisane = Kwota::z_pola(q, "DOZAP");
    d.zaleglosc = Kwota::z_pola(q, "WART_ZAL");
    d.forma = tekst(q, "NAZWA_FO");
    d.termin = Data_z_pola(tekst(q, "DATA_ZAP"));
    d.nr_karty = tekst(q, "NR_KARTY");
    d.odb = tekst(q, "ODB");
    d.uwagi = tekst(q, "UWAGI");
    d.nr_orygin = tekst(q, "NR_ORYGIN");
    const int id_faktury = int(q.asInt("ID_KOR"));
    // Passing id_dok limits the invoice's totals to the corrections entered before this one,
    // leaving out this one and later ones, in step with "before" in Linie_korekty.
    d.faktura = Czytaj_fakture_korygowana(st, id_faktury, d.typ, id_dok);
    return d;
}

// ------------------------------------------------------------------ saving

int Przygotuj_nowa_korekte(Stanowisko& st, const QString& typ, const QString& dzis) {
    // The number given here is not final: it comes back in k.nr_dok, and the save goes on only if
    // Potwierdz_nr_dokumentu answers GOOD for it.
    return numeracja::Przydziel_nr_dokumentu(st, typ, dzis);
}

// The result is empty when no money changes hands. For a sale the sign carries the direction, so a
// refund of 30,00 is passed on as -30,00; for a purchase a refund is collected from the supplier,
// and a rise is paid to him.
QString Komunikat_korekty(const QString& typ, bool zwrot, Kwota zaplacono) {
    if (zaplacono <= Kwota()) return {};
    if (!zakup(typ)) return Komunikat_do_pobrania(zwrot ? -zaplacono : zaplacono);
    return (zwrot ? "Należy pobrać od dostawcy " : "Należy dopłacić dostawcy ") + zaplacono.tekst() + " zł !";
}

namespace {

// A good whose stock the correction's change (against what it stored, nothing for a new one) took
// down and left below zero: a sales correction selling more, a purchase correction taking back.
// Run after the stock has been moved, before the stored lines are replaced.
void sprawdz_stany(Stanowisko& st, const QString& typ, int id_dok) {
    if (Zmiana_korekty_ponizej_zera(st, id_dok, zakup(typ) ? 1 : -1)) throw msg::Odmowa(Komunikat_brak_towaru);
}

// Writes changes from the _2 columns but prices, code, rate and discount from the _3 columns, the
// form zastosuj expects when reading. Going from 10 to 7 at 5,00 net stores -3, 5,00 and -15,00.
// The work row's ID_POZDOK becomes NR_POZ_KOR, the link to the invoice line. Lines without the
// mark are not stored.
void zapisz_linie(Stanowisko& st, int id_dok) {
    Wykonaj_z_odmowa(st,
                     "insert into L_POZDOK (ID_DOK, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, "
                     "VAT_P, UPUST_P, UPUST_KW, WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT) "
                     "select :ID_DOK, NR_POZ, ID_POZDOK, ID_TW, ILOSC_2, WART_JN_3, KOD_VAT_3, WART_JB_3, VAT_P_3, "
                     "UPUST_P_3, UPUST_KW_3, WART_NU_2, WART_BU_2, WART_VU_2, UWAGI_POZ, F, KOSZT_2 from TEMP_02 "
                     "where KOMP = :KOMP and NR_POZ <> 0 and NR_POZ_KOR > 0 order by NR_POZ",
                     {{"ID_DOK", id_dok}, {"KOMP", st.komp}});
}

// Compares one state of two versions of a line: state 0 to see whether the invoice has moved,
// state 2 to see whether an edit alters what a later correction builds on.
bool ten_sam_stan(const Linia_korekty& a, const Linia_korekty& b, int i) {
    return ilosc(a.ilosc[i]) == ilosc(b.ilosc[i]) && a.cena_netto[i] == b.cena_netto[i] &&
           a.cena_brutto[i] == b.cena_brutto[i] && a.upust_kw[i] == b.upust_kw[i] && a.netto[i] == b.netto[i] &&
           a.brutto[i] == b.brutto[i] && a.vat[i] == b.vat[i] && a.kod_vat[i] == b.kod_vat[i];
}

// The area's work rows against the invoice as the corrections before this one left it: the
// form read its "before" when it opened, and a correction saved since on another workstation
// moved it. A line taken below zero is refused too.
void sprawdz_linie(Stanowisko& st, int id_faktury, int id_korekty) {
    // Lines numbered 0 are dropped because Linie_obszaru leaves them out too; otherwise the counts
    // compared below would differ with nothing changed.
    std::map<int, Linia_korekty> teraz;
    for (Linia_korekty& l : Linie_korekty(st, id_faktury, id_korekty))
        if (l.nr_poz != 0) teraz.emplace(l.id_pozdok, std::move(l));
    const std::vector<Linia_korekty> obszar = Linie_obszaru(st);
    // Equal counts together with every work row found by its key mean the same set of lines, so an
    // added line and a removed one are both noticed.
    bool zgodne = obszar.size() == teraz.size();
    for (const Linia_korekty& l : obszar) {
        const auto it = teraz.find(l.id_pozdok);
        zgodne = zgodne && it != teraz.end() && ten_sam_stan(l, it->second, 0);
        if (const QString t = Linia_ponizej_zera(l); !t.isEmpty()) throw msg::Odmowa(t);
    }
    if (!zgodne) throw msg::Odmowa(Stan_faktury_zmieniony);
}

// The first correction of the invoice entered after correction id_dok: its full number, or empty.
QString pozniejsza_korekta(Stanowisko& st, int id_faktury, int id_dok) {
    db::Query q(st.polaczenie, st.transakcja);
    if (Otworz(q,
               "select first 1 CALY_NR from L_DOKUMENTY where ID_KOR = :FA and TYP_DOK in ('KFS', 'KFZ') and "
               "ID_DOK > :ID order by ID_DOK",
               {{"FA", id_faktury}, {"ID", id_dok}}) == 0)
        return {};
    return tekst(q, "CALY_NR");
}

// What the checks worked out and the writes then use, so that the header, the open item and the
// returned result show the same amounts. The edit may still raise the amount paid before it
// writes.
struct Przygotowanie {
    Faktura_korygowana faktura;
    Sumy_korekty sumy;
    Platnosc_korekty platnosc;
    QString caly_nr;
};

// Runs every check the new save and the edit share and takes the locks, before the correction's
// own rows are written. The order matters: the open item is held first, then the invoice, lines
// and sums are read under it, and the goods are locked last. A sposob of 0 means the invoice's
// basis, and id_korekty 0 a new correction.
Przygotowanie przygotuj(Stanowisko& st, const Korekta_do_zapisu& k, const Warunki_korekty& w, int sposob,
                        int id_korekty) {
    if (k.typ != Typ_kfs && k.typ != Typ_kfz) throw msg::Odmowa(QStringLiteral("Nieznany rodzaj korekty !"));
    if (!Formy_platnosci_korekty(k.typ).contains(k.forma)) throw msg::Odmowa(Forma_spoza_listy);
    if (k.nr_dok <= 0) throw msg::Odmowa(QStringLiteral("Błędny numer korekty !"));
    if (k.zaplacono < Kwota()) throw msg::Odmowa(QStringLiteral("Kwota zapłaty nie może być ujemna !"));
    Przygotowanie p;
    // The invoice's open item held first: the set-off is computed from what it has open now.
    Zajmij_zaleglosc(st, Dokument_zaleglosci(st, k.id_faktury));
    p.faktura = Czytaj_fakture_korygowana(st, k.id_faktury, k.typ, id_korekty);
    // After the item is held: a correction of the invoice saved meanwhile has committed by now.
    sprawdz_linie(st, k.id_faktury, id_korekty);
    if (sposob == 0) sposob = p.faktura.sposob;
    // The totals of the lines as they are now, never those the contents window last handed back.
    p.sumy = Pokaz_sumy_korekty(st, sposob);
    p.platnosc.zmiana = p.sumy.brutto[Sumy_korekty::Korekta];
    p.platnosc.forma = k.forma;
    p.platnosc.termin = k.termin;
    p.platnosc.otwarte_faktury = p.faktura.otwarte;
    // The set-off is booked as the form showed it, or not at all: a payment of the invoice booked
    // meanwhile is never set off anew without a word.
    if (k.otwarte_faktury) {
        // A copy with the open amount the form knew shows which set-off the user saw. The two
        // set-offs are compared, not the open amounts, so a payment that leaves the set-off the
        // same does not stop the save.
        Platnosc_korekty pokazana = p.platnosc;
        pokazana.otwarte_faktury = *k.otwarte_faktury;
        if (pokazana.kompensata() != p.platnosc.kompensata())
            throw msg::Odmowa(Komunikat_kompensaty(p.faktura.caly_nr, p.platnosc.kompensata(), pokazana.kompensata()),
                              msg::Kind::Warning);
    }
    // The amount due may have shrunk since the form was filled in: 30,00 entered against 24,40 is
    // booked as 24,40. Negative amounts were refused above.
    p.platnosc.zaplacono = std::min(k.zaplacono, p.platnosc.do_zaplaty());
    // A refund to a card is refused in any case; the card number and the person collecting are
    // demanded only when the settings require card data.
    if (k.forma == Forma_karta_dok) {
        if (p.platnosc.zwrot()) throw msg::Odmowa(Zwrot_na_karte);
        if (w.dane_karty_wymagane && k.nr_karty.trimmed().isEmpty()) throw msg::Odmowa(Brak_nr_karty);
        if (w.dane_karty_wymagane && k.odb.trimmed().isEmpty()) throw msg::Odmowa(Brak_odbierajacego);
    }
    p.caly_nr = numeracja::Pelny_numer(st, QString::number(k.nr_dok), k.data);
    // The goods of its lines held (waited for a moment) before the numbering is taken.
    Zablokuj_towary_dokumentu(st, id_korekty, true);
    return p;
}

// The open item, card row, payment rows, lines, VAT rows and stock of a correction whose stored
// lines (none for a new one) are about to be replaced by the area's work rows.
void zapisz_reszte(Stanowisko& st, int id_dok, const Korekta_do_zapisu& k, const Warunki_korekty& w,
                   const Przygotowanie& p, int sposob, const QString& data_karty) {
    const bool kfz = zakup(k.typ);
    const Platnosc_korekty& pl = p.platnosc;
    // A sales refund is a payable, a purchase refund a receivable.
    Platnosc_dokumentu z;
    z.id_dok = id_dok;
    z.rodzaj = k.typ;
    // A purchase is booked under the number in nr_orygin, a sale under the full number made in
    // przygotuj.
    z.pelny_nr = kfz ? k.nr_orygin : p.caly_nr;
    z.data = k.data;
    // The two flags differ for a sales refund and for a purchase that costs more, and both give
    // "Z". They agree for a sales rise and a purchase refund, and both give "N".
    z.typ_nz = (pl.zwrot() != kfz) ? "Z" : "N";
    // The amount goes in without its sign, as typ_nz already tells the direction. Set-off and
    // payment are passed separately: a refund of 100,00 with 30,00 set off and 50,00 paid leaves
    // 20,00.
    z.do_zaplaty = pl.zmiana.modul();
    z.kompensata = pl.kompensata();
    z.id_korygowanego = p.faktura.id_zaleglosci;
    z.zaplacono = pl.zaplacono;
    z.forma = k.forma;
    z.termin = k.termin;
    z.id_fi = p.faktura.id_fi;
    z.nr_karty = k.nr_karty;
    z.odb_karty = k.odb;
    z.data_karty = data_karty;
    Zaplata_dokumentu(st, z);

    // Must run while the correction's old lines are still stored, because only the difference from
    // them moves the stock: a change of -2 edited to -3 moves one piece more. After
    // Usun_pozycje_dokumentu the whole change would be booked again. The VAT rows follow the new
    // lines.
    Przesun_stany_korekty(st, id_dok, kfz ? 1 : -1);
    if (!w.ujemne_stany) sprawdz_stany(st, k.typ, id_dok);
    Usun_pozycje_dokumentu(st, id_dok);
    zapisz_linie(st, id_dok);
    Usun_ptu(st, id_dok);
    Zapisz_ptu_korekty(st, id_dok, sposob);
}

Wynik_korekty wynik(int id_dok, const Przygotowanie& p) {
    Wynik_korekty w;
    w.id_dok = id_dok;
    w.caly_nr = p.caly_nr;
    w.netto = p.sumy.netto[Sumy_korekty::Korekta];
    w.vat = p.sumy.vat[Sumy_korekty::Korekta];
    w.brutto = p.sumy.brutto[Sumy_korekty::Korekta];
    w.zaplacono = p.platnosc.zaplacono;
    return w;
}

}  // namespace

// The zeros given to przygotuj stand for the invoice's own basis and for a correction not yet
// stored. The number is confirmed only after all checks and locks, and the header is inserted
// before the rest, since its key ties the lines, VAT rows and open item to it.
Wynik_korekty Zapisz_korekte(Stanowisko& st, const Korekta_do_zapisu& k, const Warunki_korekty& w) {
    sprawdz_wartosci(st, k);
    const Przygotowanie p = przygotuj(st, k, w, 0, 0);
    const int sposob = p.faktura.sposob;
    const QString wynik_nr = numeracja::Potwierdz_nr_dokumentu(st, k.typ, k.dzis, k.nr_dok, 0);
    if (wynik_nr != "GOOD") throw msg::Odmowa(wynik_nr);

    int id_dok = 0;
    {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(
            "insert into L_DOKUMENTY (ROK, MIESIAC, TYP_DOK, ID_KOR, ID_FI, DATA_WST, GODZ_WST, DATA_SPR, NR_DOK, "
            "CALY_NR, CENA_WST, WART_NU, WART_BU, WART_VU, KOD_UZYT, ODB, UWAGI, NR_FO, NR_ORYGIN, STATUS, EURO, "
            "ZAP, DOZAP, DF, ZN) values (:ROK, :MIESIAC, :TYP, :ID_KOR, :ID_FI, :DATA, :GODZ, :DATA, :NR, :CALY, "
            ":CENA, :NU, :BU, :VU, :KOD, :ODB, :UWAGI, :NR_FO, :NR_ORYGIN, 'N', 1, :ZAP, :DOZAP, '', '') "
            "returning ID_DOK");
        // Year and month come from the day of entry, k.dzis, cut out by position, while DATA_WST
        // and DATA_SPR both take the correction's own date. The edit later confirms the number
        // within this stored period.
        q.bind({{"ROK", k.dzis.left(4).toInt()},
                {"MIESIAC", k.dzis.mid(5, 2).toInt()},
                {"TYP", k.typ},
                {"ID_KOR", k.id_faktury},
                {"ID_FI", p.faktura.id_fi},
                {"DATA", k.data},
                {"GODZ", k.godz},
                {"NR", k.nr_dok},
                {"CALY", p.caly_nr},
                {"CENA", sposob == 1 ? "N" : "B"},
                {"NU", p.sumy.netto[Sumy_korekty::Korekta].parametr()},
                {"BU", p.sumy.brutto[Sumy_korekty::Korekta].parametr()},
                {"VU", p.sumy.vat[Sumy_korekty::Korekta].parametr()},
                {"KOD", st.kod_uzytkownika},
                {"ODB", k.odb.left(40)},
                {"UWAGI", k.uwagi.left(50)},
                {"NR_FO", Numer_formy_platnosci(k.forma)},
                {"NR_ORYGIN", zakup(k.typ) ? k.nr_orygin.left(14) : QString()},
                {"ZAP", p.platnosc.zaplacono.parametr()},
                {"DOZAP", p.platnosc.pozostaje().parametr()}});
        q.execute();
        id_dok = int(q.asInt("ID_DOK"));
    }
    zapisz_reszte(st, id_dok, k, w, p, sposob, k.dzis);
    numeracja::Zablokuj_numer(st, k.typ, 0);
    Wynik_korekty r = wynik(id_dok, p);
    // Only a new correction fills in the message about money to hand over; an edit returns its
    // result without one.
    r.komunikat = Komunikat_korekty(k.typ, p.platnosc.zwrot(), p.platnosc.zaplacono);
    return r;
}

namespace {
// The edit's save; a conflict the engine reports on the way is refused below in the form's words.
Wynik_korekty popraw_korekte(Stanowisko& st, int id_dok, const Korekta_do_zapisu& k, const Warunki_korekty& w) {
    sprawdz_wartosci(st, k);
    Sprawdz_zmiane_dokumentu(st, id_dok);  // holds the row to the end of the unit
    // Read after the row is held, so what is compared and reused below cannot change before the
    // update.
    const Dane_korekty d = Czytaj_korekte(st, id_dok);
    // An edit may not turn a sales correction into a purchase one or move it to another invoice;
    // the stored rows and stock moves belong to the pair it was saved with.
    if (d.typ != k.typ || d.faktura.id_dok != k.id_faktury)
        throw msg::Odmowa(QStringLiteral("Brak wybranej korekty !"));
    // Before any row of the correction is written: what the form read is what is booked against.
    Sprawdz_dokument_formularza(st, k.odczyt);
    Przygotowanie p = przygotuj(st, k, w, d.sposob, id_dok);
    // Later payments went the way the stored correction's money went: it cannot turn under them.
    if (const bool zwrot = d.brutto < Kwota(); p.platnosc.zwrot() != zwrot)
        if (const QStringList z = Zaplaty_pozniejsze(st, id_dok); !z.isEmpty())
            throw msg::Odmowa(Komunikat_odwrocenia_korekty(zwrot, z));
    {
        // Paid never below what other rows than the correction's own pay.
        const QString typ_nz = (p.platnosc.zwrot() != zakup(k.typ)) ? "Z" : "N";
        // With 40,00 paid by other rows and 10,00 in the form, 40,00 is booked. If only 25,00 is
        // now due, the floor is 25,00, so the amount paid never exceeds what is due.
        const Kwota obce = std::min(Zaplacono_poza_wlasnymi(st, id_dok, typ_nz), p.platnosc.do_zaplaty());
        if (p.platnosc.zaplacono < obce) p.platnosc.zaplacono = obce;
    }
    // A later correction's "before" is what this one left: its lines stay as they are.
    if (const QString pozniejsza = pozniejsza_korekta(st, k.id_faktury, id_dok); !pozniejsza.isEmpty()) {
        // Holds the lines as stored, read before zapisz_reszte replaces them. Only the state after
        // is compared, so payment, remarks and number can still be changed when a later correction
        // exists.
        std::map<int, Linia_korekty> zapisane;
        for (Linia_korekty& l : Linie_korekty(st, k.id_faktury, id_dok)) zapisane.emplace(l.id_pozdok, std::move(l));
        for (const Linia_korekty& l : Linie_obszaru(st)) {
            const auto it = zapisane.find(l.id_pozdok);
            if (it == zapisane.end() || !ten_sam_stan(l, it->second, 2))
                throw msg::Odmowa(Komunikat_pozniejsza_korekta(pozniejsza));
        }
    }
    // The number belongs to the period the correction was entered in.
    const QString okres = QStringLiteral("%1-%2-01").arg(d.rok, 4, 10, QChar('0')).arg(d.miesiac, 2, 10, QChar('0'));
    const QString wynik_nr = numeracja::Potwierdz_nr_dokumentu(st, k.typ, okres, k.nr_dok, id_dok);
    if (wynik_nr != "GOOD") throw msg::Odmowa(wynik_nr);

    // Year, month, type, invoice, firm and price basis are not among the updated columns: they
    // stay as they were on entry, and the checks above rely on them.
    Wykonaj(st,
            "update L_DOKUMENTY set DATA_WST = :DATA, DATA_SPR = :DATA, GODZ_WST = :GODZ, NR_DOK = :NR, "
            "CALY_NR = :CALY, UPUST_P = 0, WART_NU = :NU, WART_BU = :BU, WART_VU = :VU, KOD_UZYT = :KOD, "
            "ODB = :ODB, UWAGI = :UWAGI, NR_FO = :NR_FO, NR_ORYGIN = :NR_ORYGIN, ZAP = :ZAP, DOZAP = :DOZAP "
            "where ID_DOK = :ID_DOK",
            {{"DATA", k.data},
             {"GODZ", k.godz},
             {"NR", k.nr_dok},
             {"CALY", p.caly_nr},
             {"NU", p.sumy.netto[Sumy_korekty::Korekta].parametr()},
             {"BU", p.sumy.brutto[Sumy_korekty::Korekta].parametr()},
             {"VU", p.sumy.vat[Sumy_korekty::Korekta].parametr()},
             {"KOD", st.kod_uzytkownika},
             {"ODB", k.odb.left(40)},
             {"UWAGI", k.uwagi.left(50)},
             {"NR_FO", Numer_formy_platnosci(k.forma)},
             {"NR_ORYGIN", zakup(k.typ) ? k.nr_orygin.left(14) : QString()},
             {"ZAP", p.platnosc.zaplacono.parametr()},
             {"DOZAP", p.platnosc.pozostaje().parametr()},
             {"ID_DOK", id_dok}});
    // The card row gets the correction's date here, whereas a new correction passes the day of
    // entry.
    zapisz_reszte(st, id_dok, k, w, p, d.sposob, k.data);
    numeracja::Zablokuj_numer(st, k.typ, 0);
    return wynik(id_dok, p);
}
}  // namespace

Wynik_korekty Popraw_korekte(Stanowisko& st, int id_dok, const Korekta_do_zapisu& k, const Warunki_korekty& w) {
    return Chroniony_zapis(Komunikat_zmiany_dokumentu(k.odczyt), [&] { return popraw_korekte(st, id_dok, k, w); });
}
