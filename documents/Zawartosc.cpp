/*
 * Keeps the work lines of one area in TEMP_01, found by st.komp and NR_POZ, and tells for each Tag
 * how those lines are priced, captioned and handed back. The mode table is built once and the
 * lookup functions read it, each with its own fallback for an unknown Tag. A change of quantity,
 * discount or price takes one path: czytaj_linie reads the row, the new input replaces the old,
 * licz recounts, and a single update stores input and values together. Basis 1 counts from the net
 * price and other values from the gross, except that purchase prices entered in the price dialog
 * count from net.
 */
#include "documents/Zawartosc.h"

#include "core/Klasy.h"
#include "core/Liczba_wpisana.h"
#include "platform/messages/Odmowa.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

using Z = Zwrot_zawartosci;
constexpr Strona_ceny kSp = Strona_ceny::Sprzedaz;
constexpr Strona_ceny kZak = Strona_ceny::Zakup;
constexpr Strona_ceny kBrak = Strona_ceny::Brak;

// The captions that take a number end in a space, because Podpis_zawartosci appends the number
// directly.
const QString Fa = QStringLiteral("Zawartość faktury VAT sprzedaży nr ");
const QString Pa = QStringLiteral("Zawartość paragonu nr ");
const QString Fz = QStringLiteral("Zawartość faktury VAT zakupu nr ");
const QString Pb = QStringLiteral("Zawartość dla pobytu nr ");
QString mag(const char* rodzaj) { return QStringLiteral("Zawartość dokumentu %1 nr ").arg(QLatin1String(rodzaj)); }

// One row: tag, caption, basis, goods prices, price side, read-only, hand-back.
Tryb_zawartosci wiersz(int tag, const QString& podpis, int sposob, int ceny, Strona_ceny strona, bool ro, Z zwrot) {
    Tryb_zawartosci t;
    t.tag = tag;
    t.podpis = podpis;
    t.sposob = sposob;
    t.ceny_towarow = ceny;
    t.strona_ceny = strona;
    t.tylko_odczyt = ro;
    t.zwrot = zwrot;
    // Read-only rows unlock the buttons on closing, and Tag 30 is the one editable row that does
    // so too. The flag is kept apart from zwrot: Tags 31 and 32 hand back Podzial and still
    // unlock.
    t.odblokuj = ro || tag == 30;
    return t;
}

// Rows stand in Tag order. A read-only row has goods prices 0 and side kBrak; the lookups do not
// pass these on but turn them into 2 and Zakup. Basis 0 appears only in Tags 1 to 3, where the
// document decides.
std::vector<Tryb_zawartosci> tabela() {
    std::vector<Tryb_zawartosci> t = {
        wiersz(1, Fa, 0, 2, kSp, false, Z::Faktura),
        wiersz(2, Fa, 0, 2, kSp, false, Z::Faktura_edycja),
        wiersz(3, Fa, 0, 0, kBrak, true, Z::Odblokuj),
        wiersz(11, Pa, 2, 2, kSp, false, Z::Paragon),
        wiersz(12, Pa, 2, 2, kSp, false, Z::Paragon),
        wiersz(13, Pa, 2, 0, kBrak, true, Z::Odblokuj),
        wiersz(14, Fz, 1, 1, kZak, false, Z::Faktura_zakupu),
        wiersz(15, Fz, 1, 1, kZak, false, Z::Faktura_zakupu_edycja),
        wiersz(16, Fz, 1, 0, kBrak, true, Z::Odblokuj),
        wiersz(17, mag("PZ"), 1, 1, kZak, false, Z::Magazyn),
        wiersz(18, mag("PZ"), 1, 1, kZak, false, Z::Magazyn),
        wiersz(19, mag("PZ"), 1, 0, kBrak, true, Z::Odblokuj),
        wiersz(20, mag("WZ"), 1, 2, kSp, false, Z::Magazyn),
        wiersz(21, mag("WZ"), 1, 2, kSp, false, Z::Magazyn),
        wiersz(22, mag("WZ"), 1, 0, kBrak, true, Z::Odblokuj),
        wiersz(23, mag("PW"), 1, 1, kZak, false, Z::Magazyn),
        wiersz(24, mag("PW"), 1, 1, kZak, false, Z::Magazyn),
        wiersz(25, mag("PW"), 1, 0, kBrak, true, Z::Odblokuj),
        wiersz(26, mag("RW"), 1, 1, kZak, false, Z::Magazyn),
        wiersz(27, mag("RW"), 1, 1, kZak, false, Z::Magazyn),
        wiersz(28, mag("RW"), 1, 0, kBrak, true, Z::Odblokuj),
        wiersz(29, Pb, 2, 2, kSp, false, Z::Koszt_pobytu),
        // The one editable mode whose goods come at sale prices and whose prices are purchase ones.
        wiersz(30, Pb, 2, 2, kZak, false, Z::Koszt_pobytu),
        wiersz(31, QStringLiteral("Zawartość obecnego pobytu"), 2, 0, kBrak, true, Z::Podzial),
        wiersz(32, QStringLiteral("Zawartość nowego pobytu"), 2, 0, kBrak, true, Z::Podzial),
        wiersz(33, Pb, 2, 0, kBrak, true, Z::Odblokuj),
    };
    for (auto& w : t) {
        // The two halves of a split: view 31 lists side L and view 32 side P. Their captions stand
        // alone, so the caller's number must not be added.
        if (w.tag == 31 || w.tag == 32) {
            w.z_numerem = false;
            w.strona = w.tag == 31 ? "L" : "P";
        }
    }
    return t;
}

// The line's row of the area; false when it is not there.
struct Linia {
    Kwota jn, jb;
    double vat_p = 0, ilosc = 0, upust_p = 0;
};
// On false l is left as it was, and the callers return without writing. On true it holds all five
// inputs of the count, so a caller replaces just the one that changes.
bool czytaj_linie(Stanowisko& st, int nr_poz, Linia& l) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        QStringLiteral("select WART_JN, WART_JB, VAT_P, ILOSC, UPUST_P from TEMP_01 where KOMP = :KOMP and "
                       "NR_POZ = :NR"));
    q.bind({{"KOMP", st.komp}, {"NR", nr_poz}});
    q.open();
    if (q.isEmpty()) return false;
    l.jn = Kwota::z_pola(q, "WART_JN");
    l.jb = Kwota::z_pola(q, "WART_JB");
    l.vat_p = q.asDouble("VAT_P");
    l.ilosc = q.asDouble("ILOSC");
    l.upust_p = q.asDouble("UPUST_P");
    return true;
}

// Sets all five inputs first and counts once at the end; od_netto decides which of the two unit
// prices the values come from.
Pozycja licz(const Linia& l, bool od_netto) {
    Pozycja p;
    p.Ustaw_vat_p(l.vat_p);
    p.Ustaw_upust_p(l.upust_p);
    p.Ustaw_ilosc(l.ilosc);
    p.Ustaw_cene_netto(l.jn);
    p.Ustaw_cene_brutto(l.jb);
    if (od_netto)
        p.Licz_od_netto();
    else
        p.Licz_od_brutto();
    return p;
}

// A typed number as its column keeps it, so the values follow what is stored.
double zapisana(double v, int skala) { return db::Decimal::fromDouble(v).rescaled(skala).toDouble(); }

// Rounds the same way as zapisana but binds a decimal instead of a double, so the number stored is
// the one the values were counted with.
QVariant liczba(double v, int skala) { return QVariant::fromValue(db::Decimal::fromDouble(v).rescaled(skala)); }

// Parameters shared by the updates that store recounted values. The names must match the SQL: KOMP
// and NR serve Gdzie_linia, NU, BU and VU the three value columns. Callers append their own inputs
// to the returned list.
db::Params wartosci(Stanowisko& st, int nr_poz, const Pozycja& p) {
    return {{"KOMP", st.komp},
            {"NR", nr_poz},
            {"NU", p.Wart_netto().parametr()},
            {"BU", p.Wart_brutto().parametr()},
            {"VU", p.Wart_vat().parametr()}};
}

// Starts with a space so it can be joined straight onto a statement; whoever uses it must bind
// both KOMP and NR.
const QString Gdzie_linia = QStringLiteral(" where KOMP = :KOMP and NR_POZ = :NR");

// The table names the copying procedures accept.
void sprawdz_tabele(const QString& tabela) {
    // The comparison is exact, so a name in lower case is refused as well.
    if (tabela != QLatin1String("L_POZDOK") && tabela != QLatin1String("L_POZPB"))
        msg::odmow(QStringLiteral("Nieznana tabela pozycji: %1").arg(tabela));
}

}  // namespace

// ------------------------------------------------------------------ modes

const std::vector<Tryb_zawartosci>& Tryby_zawartosci() {
    // Built on the first call and kept until the program ends, which is why pointers to its rows
    // stay valid.
    static const std::vector<Tryb_zawartosci> t = tabela();
    return t;
}

// The pointer leads into the static table, so callers must not delete it, and they have to test it
// because an unknown Tag gives nullptr.
const Tryb_zawartosci* Tryb_zawartosci_dla(int tag) {
    for (const auto& t : Tryby_zawartosci())
        if (t.tag == tag) return &t;
    return nullptr;
}

// The table wins over the document: Tag 14 gives 1 whatever is passed. Tag 2 with document basis 1
// gives 1. With document basis 0, Tag 1 gives 1 and Tag 3 gives 2. A Tag outside the table follows
// the document too, so Tag 40 with 0 gives 2.
int Sposob_liczenia_dla(int tag, int sposob_dokumentu) {
    const Tryb_zawartosci* t = Tryb_zawartosci_dla(tag);
    if (t && t->sposob) return t->sposob;
    if (sposob_dokumentu == 1 || sposob_dokumentu == 2) return sposob_dokumentu;
    return tag == 1 ? 1 : 2;
}

// The result is a choice of price list, not a yes or no. The 0 of read-only rows becomes 2: Tag 14
// gives 1, while its read-only view 16 gives 2.
int Ceny_zakupu_dla(int tag) {
    const Tryb_zawartosci* t = Tryb_zawartosci_dla(tag);
    return t && t->ceny_towarow == 1 ? 1 : 2;
}

// Brak is never returned; read-only and unknown Tags come out as Zakup. Tag 30 also gives Zakup,
// although its goods are picked at sale prices.
Strona_ceny Strona_ceny_dla(int tag) {
    const Tryb_zawartosci* t = Tryb_zawartosci_dla(tag);
    return t && t->strona_ceny == Strona_ceny::Sprzedaz ? Strona_ceny::Sprzedaz : Strona_ceny::Zakup;
}

// An unknown Tag gets the bare word and its number is dropped. Tag 17 with "5" gives "Zawartość
// dokumentu PZ nr 5"; Tag 31 ignores the number.
QString Podpis_zawartosci(int tag, const QString& nr) {
    const Tryb_zawartosci* t = Tryb_zawartosci_dla(tag);
    if (!t) return QStringLiteral("Zawartość");
    return t->z_numerem ? t->podpis + nr : t->podpis;
}

// ------------------------------------------------------------------ hand-back

Platnosc_formularza Zwrot_platnosci(Zwrot_zawartosci zwrot, Kwota n, Kwota g, Kwota taksa, bool dzis,
                                    Platnosc_formularza p) {
    // p is the caller's form passed by value, so the caller has to take the result. The totals are
    // set before the switch and therefore change under every rule.
    p.netto = n;
    p.brutto = g;
    const Kwota zero;
    switch (zwrot) {
    case Z::Faktura:
    case Z::Faktura_zakupu: {
        // The fee is added for sales only. With gross 100 and fee 5 the amount due is 105: cash
        // dated today pays 105 and leaves 0, while a transfer, or any form on another date, pays 0
        // and leaves 105. Another form dated today, such as a card, keeps the amount already paid,
        // and only the remainder is recounted.
        p.do_zaplaty = zwrot == Z::Faktura ? g + taksa : g;
        if (p.forma == QStringLiteral("gotówka") && dzis)
            p.zaplacono = p.do_zaplaty;
        else if (p.forma == QLatin1String("przelew") || !dzis)
            p.zaplacono = zero;
        p.pozostaje = p.do_zaplaty - p.zaplacono;
        break;
    }
    case Z::Faktura_edycja:
    case Z::Faktura_zakupu_edycja: {
        p.do_zaplaty = zwrot == Z::Faktura_edycja ? g + taksa : g;
        // This test reads the remainder from before the change, so it must come ahead of the new
        // pozostaje. A document that was fully paid stays fully paid: its paid amount follows the
        // new total.
        if (p.pozostaje == zero) {
            p.zaplacono = p.do_zaplaty;
        } else {
            // A partly paid document keeps its payment: 40 paid against a new total of 100 without
            // a fee leaves 60. If 120 was paid, the paid amount drops to 100, nothing remains, and
            // the form turns to cash with the due date on the document's date.
            if (p.zaplacono > g) {
                p.zaplacono = p.do_zaplaty;
                p.forma = QStringLiteral("gotówka");
                p.termin_na_date = true;
            }
            p.pozostaje = p.do_zaplaty - p.zaplacono;
        }
        break;
    }
    // Paid and remaining amounts are not touched for a receipt.
    case Z::Paragon: p.do_zaplaty = g + taksa; break;
    default: break;
    }
    return p;
}

// ------------------------------------------------------------------ lines

std::vector<Pozycja_zawartosci> Pozycje_zawartosci(Stanowisko& st, const QString& strona) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    // The left joins keep a line whose article or group is not found. NR_POZ 0 is left out here,
    // though Przelicz_zawartosc does recount such rows.
    QString sql = QStringLiteral(
        "select T.NR_POZ, T.ID_TW, T.ILOSC, T.WART_JN, T.WART_JB, T.KOD_VAT, T.VAT_P, T.UPUST_P, T.UPUST_KW, "
        "T.WART_NU, T.WART_BU, T.WART_VU, T.UWAGI_POZ, T.F, T.STR, W.NAZWA_TW, W.TYP_TW, W.JED_TW, W.CENA_ZAK_N, "
        "W.CENA_ZAK_B, W.CENA_SP_N, W.CENA_SP_B, G.NAZWA_GR from TEMP_01 T left join L_TOWARY W on W.ID_TW = T.ID_TW "
        "left join GRUPY G on G.ID_GR = W.ID_GR where T.KOMP = :KOMP and T.NR_POZ <> 0");
    db::Params p{{"KOMP", st.komp}};
    // Any side other than L or P, "C" included, adds no condition and so lists both halves.
    if (strona == QLatin1String("L") || strona == QLatin1String("P")) {
        sql += QStringLiteral(" and T.STR = :STR");
        p.push_back({"STR", strona});
    }
    q.setSql(sql + QStringLiteral(" order by T.NR_POZ"));
    q.bind(p);
    q.open();
    const int n = q.fetchAll();
    std::vector<Pozycja_zawartosci> w;
    w.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        q.seek(i);
        Pozycja_zawartosci z;
        z.nr_poz = int(q.asInt("NR_POZ"));
        z.id_tw = int(q.asInt("ID_TW"));
        z.nazwa = q.asString("NAZWA_TW");
        // Codes and flags are trimmed so that padding from the column does not disturb
        // comparisons; names, units and notes are passed on as read.
        z.typ = q.asString("TYP_TW").trimmed();
        z.jm = q.asString("JED_TW");
        z.grupa = q.asString("NAZWA_GR");
        z.ilosc = q.asDouble("ILOSC");
        z.cena_jn = Kwota::z_pola(q, "WART_JN");
        z.cena_jb = Kwota::z_pola(q, "WART_JB");
        z.kod_vat = q.asString("KOD_VAT").trimmed();
        z.vat_p = q.asDouble("VAT_P");
        z.upust_p = q.asDouble("UPUST_P");
        z.upust_kw = Kwota::z_pola(q, "UPUST_KW");
        z.wart_nu = Kwota::z_pola(q, "WART_NU");
        z.wart_bu = Kwota::z_pola(q, "WART_BU");
        z.wart_vu = Kwota::z_pola(q, "WART_VU");
        z.uwagi = q.asString("UWAGI_POZ");
        z.f = q.asString("F").trimmed();
        z.str = q.asString("STR").trimmed();
        z.cena_zak_n = Kwota::z_pola(q, "CENA_ZAK_N");
        z.cena_zak_b = Kwota::z_pola(q, "CENA_ZAK_B");
        z.cena_sp_n = Kwota::z_pola(q, "CENA_SP_N");
        z.cena_sp_b = Kwota::z_pola(q, "CENA_SP_B");
        w.push_back(std::move(z));
    }
    return w;
}

Sumy_zawartosci Sumy_zawartosci_obszaru(Stanowisko& st, int sposob, const QString& strona) {
    return Pokaz_sumy_zawartosci(st, sposob == 1 ? 1 : 2, strona);
}

double Liczba_z_tekstu(const QString& tekst, int miejsca) {
    // A text made only of blanks counts as empty; the message quotes it as typed.
    if (tekst.trimmed().isEmpty())
        msg::odmow(QStringLiteral("'%1' nie jest poprawną wartością liczbową.").arg(tekst), msg::Kind::Error);
    return Liczba_wpisana(tekst, miejsca).toDouble();
}

// Fifteen significant digits drop trailing zeros and hide binary noise, so 0.1 + 0.2 shows as
// "0,3". QString::number writes a point whatever the locale, hence the replacement.
QString Tekst_ilosci(double ilosc) { return QString::number(ilosc, 'g', 15).replace(u'.', u','); }

void Ustaw_ilosc(Stanowisko& st, int nr_poz, double ilosc, int sposob) {
    Linia l;
    if (!czytaj_linie(st, nr_poz, l)) return;
    // Rounding comes before the count, otherwise the values would belong to a quantity that is not
    // stored: 2.3456 is both counted and saved as 2.346.
    ilosc = zapisana(ilosc, 3);
    l.ilosc = ilosc;
    const Pozycja p = licz(l, sposob == 1);
    db::Params par = wartosci(st, nr_poz, p);
    par.push_back({"IL", liczba(ilosc, 3)});
    Wykonaj_z_odmowa(
        st, QStringLiteral("update TEMP_01 set ILOSC = :IL, WART_NU = :NU, WART_BU = :BU, WART_VU = :VU") + Gdzie_linia,
        par);
}

void Ustaw_upust(Stanowisko& st, int nr_poz, double upust_p, int sposob) {
    Linia l;
    if (!czytaj_linie(st, nr_poz, l)) return;
    // Rounded before the count like the quantity, but to two places: 7.128 becomes 7.13. UPUST_KW
    // depends on this percentage, so the same update writes it.
    upust_p = zapisana(upust_p, 2);
    l.upust_p = upust_p;
    const Pozycja p = licz(l, sposob == 1);
    db::Params par = wartosci(st, nr_poz, p);
    par.push_back({"UP", liczba(upust_p, 2)});
    par.push_back({"UKW", p.Upust_kw().parametr()});
    Wykonaj_z_odmowa(st,
                     QStringLiteral("update TEMP_01 set UPUST_P = :UP, UPUST_KW = :UKW, WART_NU = :NU, WART_BU = :BU, "
                                    "WART_VU = :VU") +
                         Gdzie_linia,
                     par);
}

// Any side but Sprzedaz, Brak included, counts from net. In basis 2 a sale price therefore counts
// from gross and a purchase price from net; in basis 1 both count from net.
void Ustaw_cene(Stanowisko& st, int nr_poz, Kwota netto, Kwota brutto, Strona_ceny strona, int sposob) {
    Linia l;
    if (!czytaj_linie(st, nr_poz, l)) return;
    // Both prices replace the stored ones before the count; rate, quantity and discount remain
    // those read from the line.
    l.jn = netto;
    l.jb = brutto;
    // The purchase side always from the net price.
    const Pozycja p = licz(l, strona != Strona_ceny::Sprzedaz || sposob == 1);
    db::Params par = wartosci(st, nr_poz, p);
    par.push_back({"JN", netto.parametr()});
    par.push_back({"JB", brutto.parametr()});
    par.push_back({"UKW", p.Upust_kw().parametr()});
    Wykonaj_z_odmowa(st,
                     QStringLiteral("update TEMP_01 set WART_JN = :JN, WART_JB = :JB, UPUST_KW = :UKW, WART_NU = :NU, "
                                    "WART_BU = :BU, WART_VU = :VU") +
                         Gdzie_linia,
                     par);
}

void Ustaw_uwagi(Stanowisko& st, int nr_poz, const QString& uwagi) {
    Wykonaj_z_odmowa(st, QStringLiteral("update TEMP_01 set UWAGI_POZ = :U") + Gdzie_linia,
                     {{"KOMP", st.komp}, {"NR", nr_poz}, {"U", uwagi.left(40)}});
}

void Usun_pozycje_zawartosci(Stanowisko& st, int nr_poz) {
    // Number 0 may be shared by several rows, so a delete by that number could take more than one
    // line.
    if (nr_poz <= 0) return;
    const db::Params p{{"KOMP", st.komp}, {"NR", nr_poz}};
    Wykonaj_z_odmowa(st, QStringLiteral("delete from TEMP_01") + Gdzie_linia, p);
    Wykonaj_z_odmowa(st, QStringLiteral("update TEMP_01 set NR_POZ = NR_POZ - 1 where KOMP = :KOMP and NR_POZ > :NR"),
                     p);
}

void Przelacz_znak_fiskalny(Stanowisko& st, int nr_poz) {
    // The switch is made inside the statement, so no earlier read is needed. Anything other than
    // '*', null included, becomes '*'.
    Wykonaj_z_odmowa(st, QStringLiteral("update TEMP_01 set F = case when F = '*' then '' else '*' end") + Gdzie_linia,
                     {{"KOMP", st.komp}, {"NR", nr_poz}});
}

void Przenies_pozycje_podzialu(Stanowisko& st, int nr_poz, int tag) {
    if (tag != 31 && tag != 32) return;
    // Only the side changes and NR_POZ stays, so the numbers seen within one half may have gaps.
    Wykonaj_z_odmowa(st, QStringLiteral("update TEMP_01 set STR = :STR") + Gdzie_linia,
                     {{"KOMP", st.komp}, {"NR", nr_poz}, {"STR", tag == 31 ? "P" : "L"}});
}

void Przelicz_zawartosc(Stanowisko& st, int sposob) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    const QString wejscie = QStringLiteral("NR_POZ, WART_JN, WART_JB, VAT_P, ILOSC, UPUST_P");
    // Distinct folds rows with equal number and inputs into one, since a single update reaches all
    // of them.
    q.setSql(QStringLiteral("select distinct %1 from TEMP_01 where KOMP = :KOMP").arg(wejscie));
    q.bind({{"KOMP", st.komp}});
    q.open();
    // The whole result is fetched and turned into parameter lists before the first update, so no
    // row is changed while the result is still being walked.
    const int n = q.fetchAll();
    std::vector<db::Params> zmiany;
    for (int i = 0; i < n; ++i) {
        q.seek(i);
        Linia l;
        l.jn = Kwota::z_pola(q, "WART_JN");
        l.jb = Kwota::z_pola(q, "WART_JB");
        l.vat_p = q.asDouble("VAT_P");
        l.ilosc = q.asDouble("ILOSC");
        l.upust_p = q.asDouble("UPUST_P");
        db::Params par = wartosci(st, int(q.asInt("NR_POZ")), licz(l, sposob == 1));
        // The inputs go back as the decimals that were read, not as the doubles used for counting,
        // because the update finds its rows by equality. Each parameter bears its column's name.
        for (const char* pole : {"WART_JN", "WART_JB", "VAT_P", "ILOSC", "UPUST_P"})
            par.push_back({pole, QVariant::fromValue(q.asDecimal(pole))});
        zmiany.push_back(std::move(par));
    }
    // The rows have no key of their own (lines of number 0 may repeat): a row is found by its
    // number and everything its values come from, so rows alike get the same values.
    for (const db::Params& par : zmiany)
        Wykonaj_z_odmowa(st,
                         QStringLiteral("update TEMP_01 set WART_NU = :NU, WART_BU = :BU, WART_VU = :VU") +
                             Gdzie_linia +
                             QStringLiteral(" and WART_JN = :WART_JN and WART_JB = :WART_JB and VAT_P = :VAT_P "
                                            "and ILOSC = :ILOSC and UPUST_P = :UPUST_P"),
                         par);
}

Dane_ceny Dane_do_zmiany_ceny(Stanowisko& st, int nr_poz) {
    st.transakcja.ensureStarted();
    Dane_ceny d;
    d.nr_poz = nr_poz;
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select T.ID_TW, T.KOD_VAT, T.VAT_P, T.WART_JN, W.CENA_ZAK_N, W.CENA_ZAK_B, W.CENA_SP_N, "
                            "W.CENA_SP_B from TEMP_01 T left join L_TOWARY W on W.ID_TW = T.ID_TW") +
             QStringLiteral(" where T.KOMP = :KOMP and T.NR_POZ = :NR"));
    q.bind({{"KOMP", st.komp}, {"NR", nr_poz}});
    q.open();
    // For a line that is not there only nr_poz is filled and the other fields keep their defaults.
    if (q.isEmpty()) return d;
    const int id_tw = int(q.asInt("ID_TW"));
    d.kod_vat = q.asString("KOD_VAT").trimmed();
    d.vat_p = q.asDouble("VAT_P");
    d.cena_jn = Kwota::z_pola(q, "WART_JN");
    d.zak_n = Kwota::z_pola(q, "CENA_ZAK_N");
    d.zak_b = Kwota::z_pola(q, "CENA_ZAK_B");
    d.sp_n = Kwota::z_pola(q, "CENA_SP_N");
    d.sp_b = Kwota::z_pola(q, "CENA_SP_B");
    // The last price is that of the highest ID_POZDOK, not of the latest document date. When the
    // article has no such line, n and b stay as they were. typy goes into the SQL text as a quoted
    // list and is not bound, so pass fixed text only.
    const auto ostatnia = [&](const QString& typy, Kwota& n, Kwota& b) {
        db::Query o(st.polaczenie, st.transakcja);
        o.setSql(QStringLiteral("select first 1 P.WART_JN, P.WART_JB from L_POZDOK P join L_DOKUMENTY D on "
                                "D.ID_DOK = P.ID_DOK where P.ID_TW = :TW and D.TYP_DOK in (%1) "
                                "order by P.ID_POZDOK desc")
                     .arg(typy));
        o.bind({{"TW", id_tw}});
        o.open();
        if (o.isEmpty()) return;
        n = Kwota::z_pola(o, "WART_JN");
        b = Kwota::z_pola(o, "WART_JB");
    };
    ostatnia(QStringLiteral("'FZ'"), d.ost_zak_n, d.ost_zak_b);
    ostatnia(QStringLiteral("'FS', 'PA'"), d.ost_sp_n, d.ost_sp_b);
    return d;
}

// The table name reaches the procedure as an argument, so the check has to come before the call.
void Wczytaj_pozycje(Stanowisko& st, int id, const QString& tabela) {
    sprawdz_tabele(tabela);
    Procedura(st, QStringLiteral("KOP_BAZA_ZAWART"), id, 0, 0, tabela, st.komp);
}

// Takes the same arguments as Wczytaj_pozycje; the procedure alone sets the direction of the copy.
void Zapisz_pozycje(Stanowisko& st, int id, const QString& tabela) {
    sprawdz_tabele(tabela);
    Procedura(st, QStringLiteral("KOP_ZAWART_BAZA"), id, 0, 0, tabela, st.komp);
}
