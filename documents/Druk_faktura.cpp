/*
 * Reads one invoice from the database into a Faktura_do_druku and turns that into a printable
 * document, in złoty or in euro. The reading functions fill the texts, lines and rate table; the
 * layout functions work only from the filled structure and the global settings, never from the
 * database. Złoty amounts are printed as stored, while the euro variant prices the lines again
 * from converted unit prices. The header must be read first, since it starts the transaction that
 * the queries for lines, rates and the footer rely on. Faktura_do_wydruku then joins the original
 * and its copies into one document.
 */
#include "documents/Druk_faktura.h"

#include "core/Dokumenty.h"
#include "core/Klasy.h"
#include "core/Liczba_wpisana.h"
#include "core/Slownie.h"
#include "core/Teksty.h"
#include "core/Ustawienia_dokumentow.h"
#include "core/Ustawienia_pobytow.h"
#include "platform/messages/Odmowa.h"

#include <algorithm>
#include <map>

namespace {

using namespace report;

QString kwota(Kwota k) { return k.tekst(); }

struct Firma_wlasciciela {
    std::array<QString, 7> linie;
    QString miejsce;
    std::array<QString, 5> dane;  // as a party of the invoice
};

// Starts the transaction if need be. With no row in FIRMA it returns empty strings, so the invoice
// still prints, only without the owner's details.
Firma_wlasciciela czytaj_firme(Stanowisko& st) {
    Firma_wlasciciela f;
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select first 1 * from FIRMA"));
    q.open();
    if (q.isEmpty()) return f;
    for (int i = 0; i < 7; ++i) f.linie[size_t(i)] = q.asString(QStringLiteral("LINIA_%1").arg(i + 1));
    f.miejsce = q.asString(QStringLiteral("MIEJSCE"));
    const QString nip = q.asString(QStringLiteral("NIP"));
    // The country prefix depends on the setting and goes only to the owner's number; the
    // customer's NIP is put together in czytaj_naglowek and does not get it.
    f.dane = {q.asString(QStringLiteral("NAZWA_1")), q.asString(QStringLiteral("NAZWA_2")),
              q.asString(QStringLiteral("K_P")) + u' ' + q.asString(QStringLiteral("MIASTO")),
              QStringLiteral("ul.") + q.asString(QStringLiteral("ULICA")) + u' ' + q.asString(QStringLiteral("NR")),
              (Drukuj_kod_kraju == QLatin1String("T") ? QStringLiteral("NIP: PL ") : QStringLiteral("NIP: ")) + nip};
    return f;
}

// The footer memo of sales documents, line by line.
QStringList czytaj_stopke(Stanowisko& st) {
    // Does not start the transaction itself: both callers run it after czytaj_naglowek, which
    // does.
    db::Query m(st.polaczenie, st.transakcja);
    m.setSql(QStringLiteral("select first 1 UWAGI_DOK from SYSTEM_2"));
    m.open();
    QString t = m.isEmpty() ? QString() : m.asString(QStringLiteral("UWAGI_DOK"));
    // Carriage returns go first, so that splitting on the line feed leaves none at the line ends.
    // The empty memo is handled apart because split would return one empty line, and
    // Podsumowanie_faktury tests the list for being empty.
    t.remove(u'\r');
    return t.isEmpty() ? QStringList() : t.split(u'\n');
}

// Types Z and X print as words instead of a percentage; any other type prints the rate as a
// number.
QString stawka_tekst(const QString& typ, Kwota vat_p) {
    if (typ == QLatin1String("Z")) return QStringLiteral("zw.");
    if (typ == QLatin1String("X")) return QStringLiteral("ex");
    return vat_p.tekst();
}

// The invoice's header and parties as printed; amounts in złoty.
struct Naglowek {
    QString typ, cena_wst;
    Kwota zap, dozap, netto, vat, brutto, taksa;
};

// Fills the texts and flags of f and returns the amounts apart, so each caller decides what to do
// with them: print them as stored, convert them to euro or drop them. The left joins keep the
// invoice readable when its customer, user, payment form or due date is not found; only a missing
// document is refused.
Naglowek czytaj_naglowek(Stanowisko& st, int id_dok, Faktura_do_druku& f) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral(
        "select D.TYP_DOK, D.DATA_SPR, D.DATA_WST, D.CALY_NR, D.CENA_WST, D.ZAP, D.DOZAP, D.WART_NU, D.WART_VU, "
        "D.WART_BU, D.TAKSA_KL, D.ODB, D.UWAGI, D.NR_ORYGIN, F.NAZWA_FI_1, F.NAZWA_FI_2, F.K_P_FI, F.MIASTO_FI, "
        "F.ULICA_FI, F.NR_FI, F.NIP_FI, U.NAME, Z.DATA_ZAP, FO.NAZWA_FO "
        "from L_DOKUMENTY D left join L_FIRMY F on F.ID_FI = D.ID_FI "
        "left join UZYTKOWNICY U on U.KOD_UZYT = D.KOD_UZYT left join L_ZALEG Z on Z.ID_DOK = D.ID_DOK "
        "left join FORMY FO on FO.NR_FO = D.NR_FO where D.ID_DOK = :ID"));
    q.bind(QStringLiteral("ID"), id_dok);
    q.open();
    if (q.isEmpty()) msg::odmow(QStringLiteral("Nie ma takiej faktury."));
    auto s = [&](const char* pole) { return q.asString(QLatin1String(pole)).trimmed(); };
    auto k = [&](const char* pole) { return Kwota::z_pola(q, QLatin1String(pole)); };
    // Filled by position: the order here must follow the order of the fields in Naglowek, or
    // amounts change places without any compile error.
    Naglowek n{s("TYP_DOK"), s("CENA_WST"), k("ZAP"),     k("DOZAP"),
               k("WART_NU"), k("WART_VU"),  k("WART_BU"), k("TAKSA_KL")};
    // Any type other than these two is printed as a sale.
    f.zakup = n.typ == QLatin1String("FZ") || n.typ == QLatin1String("KFZ");
    f.ceny_netto = n.cena_wst == QLatin1String("N");
    f.caly_nr = s("CALY_NR");
    f.tytul =
        (f.zakup ? QStringLiteral("Faktura VAT zakupu nr ") : QStringLiteral("Faktura VAT sprzedaży nr ")) + f.caly_nr;
    f.data_sprzedazy = QStringLiteral("Data sprzedaży: ") + s("DATA_SPR");
    f.data_wystawienia = QStringLiteral("Data wystawienia: ") + s("DATA_WST");
    if (f.zakup) f.nr_dostawcy = QStringLiteral("Nr dokumentu dostawcy: ") + s("NR_ORYGIN");
    const std::array<QString, 5> klient = {s("NAZWA_FI_1"), s("NAZWA_FI_2"), s("K_P_FI") + u' ' + s("MIASTO_FI"),
                                           QStringLiteral("ul.") + s("ULICA_FI") + u' ' + s("NR_FI"),
                                           QStringLiteral("NIP: ") + s("NIP_FI")};
    const Firma_wlasciciela wl = czytaj_firme(st);
    // On a purchase the firm from L_FIRMY is the seller and the owner the buyer; on a sale it is
    // the other way round.
    f.sprzedawca = f.zakup ? klient : wl.dane;
    f.nabywca = f.zakup ? wl.dane : klient;
    // A purchase leaves the letterhead, place, extra text and footer memo empty; the layout keeps
    // their room, so the rest of the page does not move.
    if (!f.zakup) {
        f.naglowek = wl.linie;
        f.miejsce = wl.miejsce;
        f.tekst_dodatkowy = Tekst_dodatkowy_fa;
    }
    f.forma_platnosci = s("NAZWA_FO");
    f.termin_platnosci = s("DATA_ZAP");
    // The user of the program issues a sale but receives a purchase, so the two names change
    // places with the kind.
    f.wystawil = f.zakup ? s("ODB") : s("NAME");
    f.odebral = f.zakup ? s("NAME") : s("ODB");
    const QString uwagi = s("UWAGI");
    if (Drukuj_uwagi_fa == QLatin1String("T") && !uwagi.isEmpty()) f.uwagi = QStringLiteral("Uwagi: ") + uwagi;
    f.uwagi_pozycji = Drukuj_uwagi_pozycji == QLatin1String("T");
    if (!f.zakup) f.stopka = czytaj_stopke(st);
    return n;
}

// A line as printed, together with what the euro calculation still needs: the unit prices before
// discount, and the rate as a number, since the printed rate may be a word such as "zw.".
struct Linia {
    Pozycja_faktury_druk p;
    Kwota jn, jb, upust_kw;  // stored unit prices and discount
    double vat_p = 0;
};

// Needs a started transaction. Lines with the same number are ordered by their key, so the
// printing order stays the same from one printout to the next.
std::vector<Linia> czytaj_linie(Stanowisko& st, int id_dok) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral(
        "select P.NR_POZ, P.ILOSC, P.WART_JN, P.WART_JB, P.UPUST_KW, P.KOD_VAT, P.VAT_P, P.WART_NU, P.WART_BU, "
        "P.WART_VU, P.UWAGI_POZ, T.NAZWA_TW, T.JED_TW, T.SWW_TW, V.TYP "
        "from L_POZDOK P left join L_TOWARY T on T.ID_TW = P.ID_TW left join L_VAT V on V.KOD_VAT = P.KOD_VAT "
        "where P.ID_DOK = :ID order by P.NR_POZ, P.ID_POZDOK"));
    q.bind(QStringLiteral("ID"), id_dok);
    q.open();
    std::vector<Linia> w;
    for (bool jest = !q.isEmpty(); jest; jest = q.next()) {
        Linia l;
        auto k = [&](const char* pole) { return Kwota::z_pola(q, QLatin1String(pole)); };
        Pozycja_faktury_druk& p = l.p;
        p.nr = int(q.asInt(QStringLiteral("NR_POZ")));
        p.nazwa = q.asString(QStringLiteral("NAZWA_TW"));
        p.jednostka = q.asString(QStringLiteral("JED_TW"));
        p.sww = q.asString(QStringLiteral("SWW_TW"));
        p.uwagi = q.asString(QStringLiteral("UWAGI_POZ"));
        p.ilosc = q.asDecimal(QStringLiteral("ILOSC"));
        p.kod_vat = q.asString(QStringLiteral("KOD_VAT")).trimmed();
        // A line whose VAT code is not in L_VAT counts as type N and so prints its stored
        // percentage.
        const QString typ = q.isNull(QStringLiteral("TYP")) ? QStringLiteral("N") : q.asString(QStringLiteral("TYP"));
        const Kwota vat_p = k("VAT_P");
        p.stawka = stawka_tekst(typ.trimmed(), vat_p);
        l.vat_p = vat_p.liczba();
        l.jn = k("WART_JN");
        l.jb = k("WART_JB");
        l.upust_kw = k("UPUST_KW");
        // The same discount amount comes off both unit prices, and Wiersze_faktury prints the one
        // that matches the invoice's kind of prices. A price of 10.00 with a discount of 1.50
        // prints as 8.50.
        p.cena_netto = l.jn - l.upust_kw;
        p.cena_brutto = l.jb - l.upust_kw;
        p.netto = k("WART_NU");
        p.brutto = k("WART_BU");
        p.vat = k("WART_VU");
        w.push_back(std::move(l));
    }
    return w;
}

struct Wiersz_ptu {
    QString kod, opis;
    double vat_p = 0;
    Kwota netto, vat, brutto;
};

// Needs a started transaction. The code is trimmed here just as in czytaj_linie, because the euro
// calculation matches lines to rates by comparing the two.
std::vector<Wiersz_ptu> czytaj_ptu(Stanowisko& st, int id_dok) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        QStringLiteral("select P.KOD_VAT, P.VAT_P, P.WART_N, P.WART_V, P.WART_B, V.OPIS from L_PTU P "
                       "left join L_VAT V on V.KOD_VAT = P.KOD_VAT where P.ID_DOK = :ID order by P.KOD_VAT"));
    q.bind(QStringLiteral("ID"), id_dok);
    q.open();
    std::vector<Wiersz_ptu> w;
    // The table has room for five rates.
    for (bool jest = !q.isEmpty(); jest && w.size() < 5; jest = q.next())
        w.push_back({q.asString(QStringLiteral("KOD_VAT")).trimmed(), q.asString(QStringLiteral("OPIS")),
                     Kwota::z_pola(q, QStringLiteral("VAT_P")).liczba(), Kwota::z_pola(q, QStringLiteral("WART_N")),
                     Kwota::z_pola(q, QStringLiteral("WART_V")), Kwota::z_pola(q, QStringLiteral("WART_B"))});
    return w;
}

}  // namespace

// ------------------------------------------------------------------ texts

QString Ilosc_druk(const db::Decimal& ilosc) {
    // Three decimals, less one closing zero, so two or three remain: 2 prints as "2,00", 1.5 as
    // "1,50" and 1.234 as "1,234".
    const db::Decimal d = ilosc.rescaled(3);
    QString t = d.toString();
    if (t.endsWith(u'0')) t.chop(1);
    return t.replace(u'.', u',');
}

// The words are made from the absolute amount and the sign is put in front as a word. Slownie_gr
// leaves the sign out, so a negative amount says minus once, in the złoty part.
QString Slownie_zl(Kwota k) {
    const QString t = k.modul().tekst();
    return (k < Kwota() ? QStringLiteral(" minus") : QString()) + Kwota_slownie(t);
}

QString Slownie_gr(Kwota k) { return Grosze_slownie(k.modul().tekst()); }

// ------------------------------------------------------------------ reading

Faktura_do_druku Czytaj_naglowek_do_druku(Stanowisko& st, int id_dok) {
    // Drops the amounts that czytaj_naglowek returns and reads neither lines nor rates, so the
    // result serves for texts and flags only.
    Faktura_do_druku f;
    czytaj_naglowek(st, id_dok, f);
    return f;
}

// Nothing is calculated again here: totals, lines and the rate table come as stored with the
// document. Only the words are made from a sum.
Faktura_do_druku Czytaj_fakture_do_druku(Stanowisko& st, int id_dok) {
    Faktura_do_druku f;
    const Naglowek n = czytaj_naglowek(st, id_dok, f);
    f.zaplacono = n.zap;
    f.pozostaje = n.dozap;
    f.netto = n.netto;
    f.vat = n.vat;
    f.brutto = n.brutto;
    f.taksa = n.taksa;
    // The fee lines need all three: a sale, the setting switched on and a fee above zero.
    f.pokaz_taksy = !f.zakup && Taksa_na_dokumentach == QLatin1String("T") && n.taksa > Kwota();
    // The words spell the whole due amount, fee included, whether the fee lines show or not.
    f.slownie_zl = Slownie_zl(n.brutto + n.taksa);
    f.slownie_gr = Slownie_gr(n.brutto + n.taksa);
    for (Linia& l : czytaj_linie(st, id_dok)) f.pozycje.push_back(std::move(l.p));
    for (const Wiersz_ptu& w : czytaj_ptu(st, id_dok)) f.stawki.push_back({w.opis, w.netto, w.vat, w.brutto});
    return f;
}

// ------------------------------------------------------------------ euro

Kurs_euro_4 Kurs_z_tekstu(const QString& tekst) {
    // Read as every typed number is; more than four decimals are refused, never cut.
    qint64 kurs = 0;
    try {
        // The rate is kept as a whole number of ten-thousandths: "4,2567" becomes 42567.
        kurs = Liczba_wpisana(tekst, 4).units;
    } catch (const msg::Odmowa& o) {
        // Raised again with the typed text in front, keeping the reason given by the number reader
        // at the end.
        msg::odmow(QStringLiteral("'%1' nie jest poprawnym kursem Euro. ").arg(tekst.trimmed()) + o.tekst());
    }
    // Na_euro divides by the rate, so zero must not get through.
    if (kurs <= 0) msg::odmow(QStringLiteral("Kurs Euro musi być większy od zera."));
    return kurs;
}

QString Tekst_kursu(Kurs_euro_4 kurs) { return db::Decimal{kurs, 4}.toString().replace(u'.', u','); }

Kwota Na_euro(Kwota zlote, Kurs_euro_4 kurs) {
    // cents = grosze * 10000 / kurs, half up: floor((2 * grosze * 10000 + kurs) / (2 * kurs)).
    const __int128 licznik = __int128(zlote.grosze()) * 20000 + kurs;
    const __int128 mianownik = __int128(kurs) * 2;
    __int128 q = licznik / mianownik;
    // Division in C++ cuts towards zero, which is not the floor for a negative result, hence the
    // step down. For -100.00 zł at 4.2567 the quotient is -2348.7, cut to -2348 and corrected to
    // -2349. An exact half goes up for either sign: 2.5 cents become 3, and -2.5 become -2.
    if (licznik % mianownik != 0 && (licznik < 0) != (mianownik < 0)) --q;
    return Kwota::z_groszy(qint64(q));
}

// Returns 0 when there is no such document. Czytaj_fakture_w_euro refuses 0, so a caller needs a
// positive rate before going on to print.
Kurs_euro_4 Kurs_faktury(Stanowisko& st, int id_dok) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select EURO from L_DOKUMENTY where ID_DOK = :ID"));
    q.bind(QStringLiteral("ID"), id_dok);
    q.open();
    return q.isEmpty() ? 0 : q.asScaled(QStringLiteral("EURO"), 4);
}

// The scale of 4 turns the whole number back into the rate, 42567 into 4.2567, matching the scale
// Kurs_faktury reads with.
void Zapisz_kurs_faktury(Stanowisko& st, int id_dok, Kurs_euro_4 kurs) {
    Wykonaj(st, QStringLiteral("update L_DOKUMENTY set EURO = :EURO where ID_DOK = :ID"),
            {{QStringLiteral("EURO"), QVariant::fromValue(db::Decimal{kurs, 4})}, {QStringLiteral("ID"), id_dok}});
}

// Converts the unit prices and prices every line again, instead of converting the stored line
// values, so that quantity times price holds in euro on the printout. The totals are then built up
// from those lines rate by rate, and may differ by cents from the złoty total divided by the rate.
Faktura_do_druku Czytaj_fakture_w_euro(Stanowisko& st, int id_dok, Kurs_euro_4 kurs) {
    if (kurs <= 0) msg::odmow(QStringLiteral("Kurs Euro musi być większy od zera."));
    Faktura_do_druku f;
    const Naglowek n = czytaj_naglowek(st, id_dok, f);
    // The owner's letterhead and memo on every euro printout; never the fee.
    const Firma_wlasciciela wl = czytaj_firme(st);
    f.naglowek = wl.linie;
    f.miejsce = wl.miejsce;
    f.stopka = czytaj_stopke(st);
    f.pokaz_taksy = false;
    f.taksa = {};
    // 1 calculates from net prices, 2 from gross ones. Lines and rates must use the same mode, or
    // the table would not follow from the lines.
    const int tryb = f.ceny_netto ? 1 : 2;

    std::map<QString, std::pair<Kwota, Kwota>> sumy;  // rate code -> net, gross in euro
    for (Linia& l : czytaj_linie(st, id_dok)) {
        // Only the printed part is moved out of l; its prices, discount and rate are separate
        // members and are still read below.
        Pozycja_faktury_druk p = std::move(l.p);
        // The discount comes off in złoty, before the conversion, so the price is rounded once. At
        // a rate of 4.0000, 10.00 less 0.02 gives 9.98 and so 2.50 euro; converting both apart
        // would give 2.50 - 0.01 = 2.49.
        p.cena_netto = Na_euro(l.jn - l.upust_kw, kurs);
        p.cena_brutto = Na_euro(l.jb - l.upust_kw, kurs);
        Pozycja c;
        c.Ustaw_cene_netto(p.cena_netto);
        c.Ustaw_cene_brutto(p.cena_brutto);
        c.Ustaw_ilosc(p.ilosc.toDouble());
        // The price set above already has the discount taken off; any percentage here would take
        // it off twice.
        c.Ustaw_upust_p(0);
        c.Ustaw_vat_p(l.vat_p);
        if (tryb == 1)
            c.Licz_od_netto();
        else
            c.Licz_od_brutto();
        p.netto = c.Wart_netto();
        p.vat = c.Wart_vat();
        p.brutto = c.Wart_brutto();
        // The first line of a rate creates its pair of zero sums. Only net and gross are added up;
        // the VAT of the lines is not used for the table.
        auto& s = sumy[p.kod_vat];
        s.first += p.netto;
        s.second += p.brutto;
        f.pozycje.push_back(std::move(p));
    }
    f.netto = f.vat = f.brutto = {};
    for (const Wiersz_ptu& w : czytaj_ptu(st, id_dok)) {
        // A rate listed in the table but used by no line gets zero sums here.
        const auto s = sumy[w.kod];
        // VAT is worked out from the sums of the rate, so it can differ by a cent or so from the
        // VAT column of the lines added together.
        const Suma_stawki_vat v = Licz_stawke(w.kod, w.vat_p, s.first, s.second, tryb);
        f.stawki.push_back({w.opis, v.netto, v.vat, v.brutto});
        f.netto += v.netto;
        f.vat += v.vat;
        f.brutto += v.brutto;
    }
    // Paid and remaining add up to the euro total.
    if (n.dozap < n.zap) {
        // The smaller of the two amounts is converted and the other found by subtraction, since
        // rounding both could miss the total by a cent. With 70.00 zł paid and 30.00 due at 4.2567
        // on a total of 23.49 euro, 7.05 remains and 16.44 is paid.
        f.pozostaje = Na_euro(n.dozap, kurs);
        f.zaplacono = f.brutto - f.pozostaje;
    } else {
        // Equal amounts come here too. The cap at the euro total keeps the remaining amount from
        // going below zero.
        f.zaplacono = std::min(Na_euro(n.zap, kurs), f.brutto);
        f.pozostaje = f.brutto - f.zaplacono;
    }
    QString zl = Slownie_zl(f.brutto), gr = Slownie_gr(f.brutto);
    // Cuts the unit off the end of each phrase to make way for the euro one. This counts on both
    // units taking three characters, space included, so a change of wording in the number-to-words
    // functions must be followed here.
    zl.chop(3);
    gr.chop(3);
    f.slownie_zl = zl + QStringLiteral(" Euro");
    f.slownie_gr = gr + QStringLiteral(" Cent");
    return f;
}

// ------------------------------------------------------------------ layout

namespace {

const QString kArial = QStringLiteral("Arial CE");
const Font k8{kArial, 8};
const Font k10{kArial, 10};
const Font kPodpis{kArial, 10, false, true, true};  // italic, underlined
constexpr double kSzerokosc = 190;
// Column separators of the line table and the columns between them.
constexpr double kKolumny[] = {0, 10, 79, 88, 109, 122, 143, 156, 169, 190};

double kolumna(int i) { return kKolumny[i]; }
// Takes columns 0 to 8, as it also reads the next separator: column 1 is 79 - 10 = 69 wide.
double szer(int i) { return kKolumny[i + 1] - kKolumny[i]; }

// The field names of the line table. Wiersze_faktury gives its values in this same order and
// Uklad_faktury picks fields by index, so a new field means changing all three.
const QString kPola[] = {QStringLiteral("NR_POZ"),  QStringLiteral("NAZWA_TW"), QStringLiteral("JED_TW"),
                         QStringLiteral("SWW_TW"),  QStringLiteral("UWAGI"),    QStringLiteral("ILOSC"),
                         QStringLiteral("CENA"),    QStringLiteral("VAT_P"),    QStringLiteral("WART_VU"),
                         QStringLiteral("WARTOSC"), QStringLiteral("TABELA")};

}  // namespace

// Uklad_faktury switches this band off for the first page, where the title band already names the
// invoice and the buyer.
Band Naglowek_strony_faktury(const QString& tytul, const QString& nabywca) {
    Band b;
    b.height = 18;
    b.elements = {
        pageNumber(2, 0.5, QStringLiteral("Strona %1"), k10),
        label(28, 0.5, Dalsza_z_poprzedniej, {kArial, 8, false, false, true}),
        label(28, 5, tytul, k8, Align::Left, kSzerokosc - 28),
        label(28, 9.5, QStringLiteral("Dla:"), k8),
        label(36, 9.5, nabywca, k8, Align::Left, kSzerokosc - 36),
    };
    return b;
}

// Says that the invoice goes on, and is therefore switched off for the last page.
Band Stopka_strony_faktury() {
    Band b;
    b.height = 5;
    b.elements = {label(0, 1, Dalsza_na_nastepnej, {kArial, 8, false, false, true}, Align::Right, kSzerokosc)};
    return b;
}

// Everything stands at fixed places within the 93 mm, so empty texts leave gaps and move nothing.
// An empty logo name leaves the picture out.
Band Pasmo_tytulowe_faktury(const Faktura_do_druku& f, const QString& tytul, const QString& logo) {
    Band b;
    b.height = 93;
    // Every text has its box: a long value shrinks inside it.
    for (int i = 0; i < 7; ++i) b.elements.push_back(label(2, 4.0 * i, f.naglowek[size_t(i)], k10, Align::Left, 120));
    if (!logo.isEmpty()) b.elements.push_back(image(133, 1, 53, 26, logo));
    b.elements.push_back(label(123, 30, f.miejsce, k8, Align::Left, kSzerokosc - 123));
    b.elements.push_back(label(123, 34, f.data_wystawienia, k8, Align::Left, kSzerokosc - 123));
    b.elements.push_back(label(123, 38, f.data_sprzedazy, k8, Align::Left, kSzerokosc - 123));
    b.elements.push_back(label(23, 44, tytul, {kArial, 14, true}, Align::Left, kSzerokosc - 23));
    b.elements.push_back(label(23, 50, f.nr_dostawcy, k10, Align::Left, kSzerokosc - 23));
    b.elements.push_back(label(4, 56, QStringLiteral("Sprzedawca:"), kPodpis));
    b.elements.push_back(label(85, 68, QStringLiteral("Nabywca:"), kPodpis));
    for (int i = 0; i < 5; ++i) {
        b.elements.push_back(label(8, 60 + 4.0 * i, f.sprzedawca[size_t(i)], k8, Align::Left, 76));
        b.elements.push_back(label(89, 73 + 4.0 * i, f.nabywca[size_t(i)], k8, Align::Left, kSzerokosc - 89));
    }
    b.elements.push_back(line(0, 93, kSzerokosc, 93));
    return b;
}

// Lays out all that follows the line table, from the VAT summary to the signatures. Heights are
// fixed; only the payment block moves its texts sideways to suit their widths.
Band Podsumowanie_faktury(const Faktura_do_druku& f) {
    Band b;
    b.height = 108;
    auto& e = b.elements;
    // The VAT table: four columns of 27.5 mm from x 80.
    const double x0 = 80, w = 27.5;
    const Font pogrubiony{kArial, 8, true};
    e.push_back(frame(x0, 2, 4 * w, 5, 0.4));
    const QString tytuly[] = {QStringLiteral("Stawka VAT"), QStringLiteral("Obrót netto"), QStringLiteral("Kwota VAT"),
                              QStringLiteral("Obrót brutto")};
    for (int c = 0; c < 4; ++c) {
        if (c) e.push_back(line(x0 + w * c, 2, x0 + w * c, 7));
        e.push_back(label(x0 + w * c, 2.8, tytuly[c], pogrubiony, Align::Center, w));
    }
    // The fifth row stands at 7.8 + 4 * 3.8 = 23.0, clear of the totals frame at 27; a sixth would
    // come at 26.8 and run into it.
    for (size_t r = 0; r < f.stawki.size() && r < 5; ++r) {
        const Stawka_faktury_druk& s = f.stawki[r];
        const double y = 7.8 + 3.8 * double(r);
        e.push_back(label(x0 + 1, y, s.opis, k8, Align::Left, w - 2));
        e.push_back(label(x0 + w, y, kwota(s.netto), k8, Align::Right, w - 1));
        e.push_back(label(x0 + 2 * w, y, kwota(s.vat), k8, Align::Right, w - 1));
        e.push_back(label(x0 + 3 * w, y, kwota(s.brutto), k8, Align::Right, w - 1));
    }
    e.push_back(frame(x0, 27, 4 * w, 5, 0.4));
    for (int c = 1; c < 4; ++c) e.push_back(line(x0 + w * c, 27, x0 + w * c, 32));
    e.push_back(label(x0 + 1, 27.8, QStringLiteral("Razem:"), pogrubiony));
    e.push_back(label(x0 + w, 27.8, kwota(f.netto), pogrubiony, Align::Right, w - 1));
    e.push_back(label(x0 + 2 * w, 27.8, kwota(f.vat), pogrubiony, Align::Right, w - 1));
    e.push_back(label(x0 + 3 * w, 27.8, kwota(f.brutto), pogrubiony, Align::Right, w - 1));

    // The total, and the fee lines under the setting.
    const Font suma{kArial, 12, true};
    e.push_back(label(0, 39, f.pokaz_taksy ? QStringLiteral("Kwota faktury:") : QStringLiteral("Razem:"), suma,
                      Align::Right, 153));
    e.push_back(label(155, 39, kwota(f.brutto), suma, Align::Right, 35));
    if (f.pokaz_taksy) {
        e.push_back(label(0, 45, QStringLiteral("+ opłata miejscowa:"), k10, Align::Right, 153));
        e.push_back(label(155, 45, kwota(f.taksa), k10, Align::Right, 35));
        e.push_back(label(0, 51, QStringLiteral("Do zapłaty:"), suma, Align::Right, 153));
        e.push_back(label(155, 51, kwota(f.brutto + f.taksa), suma, Align::Right, 35));
    }
    e.push_back(label(2, 51, QStringLiteral("Słownie:"), k10));
    // With the fee shown, the amount to pay stands at the same height on the right, so the words
    // are kept to 100 mm and end at 118.5.
    e.push_back(label(18.5, 51.5, f.slownie_zl, k8, Align::Left, f.pokaz_taksy ? 100 : kSzerokosc - 18.5));
    e.push_back(label(18.5, 55, f.slownie_gr, k8, Align::Left, f.pokaz_taksy ? 100 : kSzerokosc - 18.5));
    // Values follow their captions, at least where the form puts them.
    const QString forma = QStringLiteral("Forma płatności:"), termin = QStringLiteral("Termin płatności:");
    // Each position in this block follows from the one before: the values start after the wider
    // caption, the paid and remaining captions after the wider value, and the amounts after those.
    // The fixed minimums keep the usual columns when the texts are short.
    const double x_wartosci = std::max(30.0, 2 + std::max(textWidth(forma, k10), textWidth(termin, k10)) + 1.5);
    e.push_back(label(2, 61, forma, k10));
    e.push_back(label(x_wartosci, 61, f.forma_platnosci, k10));
    e.push_back(label(2, 65, termin, k10));
    e.push_back(label(x_wartosci, 65, f.termin_platnosci, k10));
    const double x_zaplaty = std::max(
        51.0, x_wartosci + std::max(textWidth(f.forma_platnosci, k10), textWidth(f.termin_platnosci, k10)) + 4);
    const QString zaplacono = QStringLiteral("Zapłacono:"), pozostaje = QStringLiteral("Pozostaje:");
    const double x_kwot =
        std::max(70.0, x_zaplaty + std::max(textWidth(zaplacono, k10), textWidth(pozostaje, k10)) + 1.5);
    e.push_back(label(x_zaplaty, 61, zaplacono, k10));
    e.push_back(label(x_kwot, 61, kwota(f.zaplacono), k10));
    e.push_back(label(x_zaplaty, 65, pozostaje, k10));
    e.push_back(label(x_kwot, 65, kwota(f.pozostaje), k10));
    e.push_back(label(2, 70, f.uwagi, k10, Align::Left, kSzerokosc - 2));
    e.push_back(label(2, 77, QStringLiteral("Wystawił(a):"), kPodpis, Align::Left, 22));
    e.push_back(label(25, 77, f.wystawil, k10, Align::Left, 72));
    e.push_back(label(99, 77, QStringLiteral("Odebrał(a):"), kPodpis, Align::Left, 21));
    e.push_back(label(121, 77, f.odebral, k10, Align::Left, kSzerokosc - 121));
    const Font maly{kArial, 6};
    e.push_back(line(2, 85, 82, 85, 0.1));
    e.push_back(line(99, 85, 179, 85, 0.1));
    e.push_back(label(8, 85.5, QStringLiteral("Podpis osoby upoważnionej do wystawienia faktury VAT"), maly));
    e.push_back(label(106, 85.5, QStringLiteral("Podpis osoby upoważnionej do otrzymania faktury VAT"), maly));
    // The note keeps to its three lines' room above the extra text: a longer one takes a smaller font.
    if (!f.stopka.isEmpty()) e.push_back(memo(4, 89, 186, 12.5, f.stopka.join(u'\n'), k8, false));
    if (!f.tekst_dodatkowy.isEmpty())
        e.push_back(label(0, 102, f.tekst_dodatkowy, {kArial, 16, false, true}, Align::Center, kSzerokosc));
    return b;
}

// Puts the bands together for one copy. The title is passed in separately because it carries the
// original or copy mark, which f.tytul does not have.
Report Uklad_faktury(const Faktura_do_druku& f, const QString& tytul, const QString& logo) {
    Report r;
    r.name = tytul.trimmed();
    r.pageHeader = Naglowek_strony_faktury(tytul, f.nabywca[0]);
    r.pageHeaderOnFirst = false;
    r.title = Pasmo_tytulowe_faktury(f, tytul, logo);
    r.pageFooter = Stopka_strony_faktury();
    r.pageFooterOnLast = false;

    const Font naglowek{kArial, 8, true};
    const QString cena = f.ceny_netto ? QStringLiteral("Cena netto") : QStringLiteral("Cena brutto");
    const QString wartosc = f.ceny_netto ? QStringLiteral("Wart. netto") : QStringLiteral("Wart.brutto");
    const QString tytuly[] = {QStringLiteral("L.p."),      QStringLiteral("Nazwa"), QStringLiteral("J.m."),
                              QStringLiteral("PKWiU/SWW"), QStringLiteral("Ilość"), cena,
                              QStringLiteral("Vat [%]"),   QStringLiteral("Vat"),   wartosc};
    r.columnHeader.height = 8;
    r.columnHeader.elements.push_back(frame(0, 0, kSzerokosc, 8, 0.5));
    for (int c = 0; c < 9; ++c) {
        if (c) r.columnHeader.elements.push_back(line(kolumna(c), 0, kolumna(c), 8, 0.3));
        r.columnHeader.elements.push_back(label(kolumna(c), c == 3 ? 2.6 : 2.2, tytuly[c],
                                                c == 3 ? Font{kArial, 7, true} : naglowek, Align::Center, szer(c)));
    }

    // One band per line: the border, the separators, the fields; the note under the name.
    Band& d = r.detail;
    // One height serves the whole table, so with notes switched on a line without a note takes 7.9
    // mm as well.
    d.height = f.uwagi_pozycji ? 7.9 : 5.0;
    for (int c = 0; c <= 9; ++c) d.elements.push_back(line(kolumna(c), 0, kolumna(c), d.height));
    const double y = 0.8;
    d.elements.push_back(field(0, y, kPola[0], k8, Align::Right, szer(0) - 1));
    d.elements.push_back(field(kolumna(1) + 1, y, kPola[1], k8, Align::Left, szer(1) - 2));
    d.elements.push_back(field(kolumna(2), y, kPola[2], k8, Align::Center, szer(2)));
    d.elements.push_back(field(kolumna(3) + 1, y, kPola[3], k8, Align::Left, szer(3) - 2));
    // The field index runs one ahead of the column from here on, because the note at index 4 has
    // no column of its own: column 4 shows ILOSC at index 5 and column 8 shows WARTOSC at index 9.
    for (int c = 4; c < 9; ++c) d.elements.push_back(field(kolumna(c), y, kPola[c + 1], k8, Align::Right, szer(c) - 1));
    if (f.uwagi_pozycji)
        d.elements.push_back(field(kolumna(1) + 3, 4, kPola[4], {kArial, 7, false, true}, Align::Left, szer(1) - 4));

    // The table closes after its last line, and at the foot of a page it breaks on.
    Group tabela;
    // This field is blank in every row, so its value never changes and the whole table forms a
    // single group, whose footer draws the closing line once.
    tabela.field = kPola[10];
    tabela.footer.height = 1;
    tabela.footer.elements = {line(0, 0, kSzerokosc, 0, 0.3)};
    r.groups.push_back(std::move(tabela));
    // Just enough height for the band to exist and draw its line, taking next to no room from the
    // lines.
    r.continuedFooter.height = 0.01;
    r.continuedFooter.elements = {line(0, 0, kSzerokosc, 0, 0.3)};

    r.summary = Podsumowanie_faktury(f);
    return r;
}

// The values must stand in the order of kPola. Price and value are both net or both gross, as the
// column titles in Uklad_faktury say; the last, blank value belongs to the group field.
TableRows Wiersze_faktury(const Faktura_do_druku& f) {
    std::vector<QStringList> w;
    w.reserve(f.pozycje.size());
    for (const Pozycja_faktury_druk& p : f.pozycje)
        w.push_back({QString::number(p.nr), p.nazwa, p.jednostka, p.sww, p.uwagi, Ilosc_druk(p.ilosc),
                     kwota(f.ceny_netto ? p.cena_netto : p.cena_brutto), p.stawka, kwota(p.vat),
                     kwota(f.ceny_netto ? p.netto : p.brutto), QString()});
    return TableRows(QStringList(std::begin(kPola), std::end(kPola)), std::move(w));
}

// Zero or fewer copies still give the original. Each copy is laid out on its own, as its title
// appears in the page headers and has to carry the right mark.
Document Faktura_do_wydruku(const Faktura_do_druku& f, int egzemplarze, const QString& logo) {
    Document wynik;
    for (int i = 0; i < std::max(1, egzemplarze); ++i) {
        const QString tytul = f.tytul + (i == 0 ? Tytul_oryginalu : Tytul_kopii);
        // Built afresh for each copy, so every layout starts from its own full set of rows.
        TableRows wiersze = Wiersze_faktury(f);
        Document d = layout(Uklad_faktury(f, tytul, logo), &wiersze);
        if (i == 0) {
            // The first layout becomes the result and later ones only add their pages to it. The
            // document is named without the original mark, since it holds the copies too.
            wynik = std::move(d);
            wynik.name = f.tytul;
        } else {
            for (auto& strona : d.pages) wynik.pages.push_back(std::move(strona));
        }
    }
    return wynik;
}

QString Plik_faktury(const Faktura_do_druku& f, const QString& dzis) {
    return Plik_wydruku(f.zakup ? QStringLiteral("Faktura_zakupu") : QStringLiteral("Faktura_sprzedazy"), f.caly_nr,
                        dzis);
}

// A prefix of its own keeps the euro file from taking the name of the złoty one for the same
// invoice and day.
QString Plik_faktury_w_euro(const Faktura_do_druku& f, const QString& dzis) {
    return Plik_wydruku(QStringLiteral("Faktura_sprzedazy_euro"), f.caly_nr, dzis);
}
