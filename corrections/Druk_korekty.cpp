/*
 * Prints a correction of an invoice: reads it from the database, lays it out and joins its copies
 * into one document. Czytaj_korekte_do_druku gathers the header, the changed lines and the VAT
 * table into a Korekta_do_druku; Korekta_do_wydruku then turns that into pages through
 * Uklad_korekty, without touching the database. Lines carry three states, indexed 0 before, 1 the
 * change and 2 after, which become the field suffixes _1, _2 and _3. Amounts are already text when
 * they reach the layout of the lines.
 */
#include "corrections/Druk_korekty.h"

#include "core/Dokumenty.h"
#include "core/Teksty.h"
#include "platform/messages/Odmowa.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace report;

namespace {

QString kwota(Kwota k) { return k.tekst(); }

// Two decimals, a third one cut (1,125 prints 1,12).
QString ilosc(double x) {
    // Rounding to whole thousandths first keeps binary noise out of the cut: 0.29 times 100 falls
    // just below 29 as a double, but 0.29 gives 290 thousandths here and prints 0,29. The integer
    // division cuts towards zero, so -1.125 prints -1,12.
    const qint64 tysieczne = std::llround(x * 1000.0);
    return Kwota::z_groszy(tysieczne / 10).tekst();
}

// A rate's code, trimmed so that it can be compared, and the label printed for it.
struct Stawka_vat {
    QString kod, opis;
};

// The rates in the order L_VAT gives them, each with its printed label.
std::vector<Stawka_vat> stawki(Stanowisko& st) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select KOD_VAT, VAT_P, TYP from L_VAT"));
    q.open();
    std::vector<Stawka_vat> w;
    for (bool jest = !q.isEmpty(); jest; jest = q.next()) {
        const QString typ = q.asString(QStringLiteral("TYP")).trimmed();
        QString opis = Kwota::z_pola(q, QStringLiteral("VAT_P")).tekst();
        // The types Z and X print a word in place of the percentage.
        if (typ == QLatin1String("Z")) opis = QStringLiteral("zw.");
        if (typ == QLatin1String("X")) opis = QStringLiteral("ex");
        w.push_back({q.asString(QStringLiteral("KOD_VAT")).trimmed(), opis});
    }
    return w;
}

QString opis_stawki(const std::vector<Stawka_vat>& s, const QString& kod, double vat_p) {
    for (const Stawka_vat& v : s)
        if (v.kod == kod) return v.opis;
    return Kwota::z_liczby(vat_p).tekst();  // an unknown code prints as an ordinary rate
}

const QString kArial = QStringLiteral("Arial CE");
const Font k8{kArial, 8};
const Font k10{kArial, 10};
const Font kPodpis{kArial, 10, false, true, true};
constexpr double kSzerokosc = 190;
// Ten edges for nine columns, the last equal to kSzerokosc. kolumna takes 0 to 9 but szer only 0
// to 8, as it also reads the next edge: szer(1) is 64 - 10 = 54.
constexpr double kKolumny[] = {0, 10, 64, 73, 94, 109, 130, 143, 160, 190};
double kolumna(int i) { return kKolumny[i]; }
double szer(int i) { return kKolumny[i + 1] - kKolumny[i]; }

// Fields of a detail row: the line number, then name, unit, code and the three states.
QStringList pola() {
    // Nineteen names: four for the line and five for each of three states. Values are matched to
    // them by position, so the order must stay that of the rows built in Korekta_do_wydruku.
    QStringList p{QStringLiteral("NAZWA_TW"), QStringLiteral("JED_TW"), QStringLiteral("SWW_TW"),
                  QStringLiteral("TABELA")};
    for (int i = 1; i <= 3; ++i)
        for (const char* n : {"ILOSC_", "CENA_", "VAT_P_", "WART_VU_", "WARTOSC_"})
            p << QString(n) + QString::number(i);
    return p;
}

}  // namespace

// Gives only the lines marked as changed, with their numbers turned into text. netto chooses
// whether prices and values are net or gross; the VAT amount is printed either way.
std::vector<Linia_korekty_druk> Linie_do_druku(Stanowisko& st, const std::vector<Linia_korekty>& linie, bool netto) {
    const auto s = stawki(st);
    std::vector<Linia_korekty_druk> w;
    for (const Linia_korekty& l : linie) {
        if (l.zmieniona <= 0) continue;
        Linia_korekty_druk d;
        d.nazwa = l.nazwa;
        d.jednostka = l.jednostka;
        d.sww = l.sww;
        // Unit prices after the per-unit discount; their change is the difference of those.
        const Kwota przed = (netto ? l.cena_netto[0] : l.cena_brutto[0]) - l.upust_kw[0];
        const Kwota po = (netto ? l.cena_netto[2] : l.cena_brutto[2]) - l.upust_kw[2];
        // With a price of 10,00 and a discount of 1,00 before and 3,00 after, the three prices are
        // 9,00, -2,00 and 7,00. A change in the discount alone thus shows as a change of price.
        const Kwota cena[3] = {przed, po - przed, po};
        for (int i : {0, 1, 2}) {
            d.ilosc[size_t(i)] = ilosc(l.ilosc[i]);
            d.cena[size_t(i)] = kwota(cena[i]);
            d.vat[size_t(i)] = kwota(l.vat[i]);
            d.wartosc[size_t(i)] = kwota(netto ? l.netto[i] : l.brutto[i]);
        }
        // The label of the middle state stays empty, and the layout has no rate field in that row.
        d.stawka[0] = opis_stawki(s, l.kod_vat[0], l.vat_p[0]);
        d.stawka[2] = opis_stawki(s, l.kod_vat[2], l.vat_p[2]);
        w.push_back(std::move(d));
    }
    return w;
}

// Fills k.stawki and k.sumy with nine amounts per rate: net, VAT and gross before at 0 to 2, of
// this correction at 3 to 5, and after at 6 to 8. The state before includes earlier corrections of
// the same invoice. With net 100 on the invoice, -20 on an earlier correction and -10 on this one,
// the table shows 80, -10 and 70.
void Licz_tabele_vat(Stanowisko& st, int id_faktury, int id_korekty, Korekta_do_druku& k) {
    k.stawki.clear();
    k.sumy = {};
    db::Query q(st.polaczenie, st.transakcja);
    // Takes the VAT rows of the invoice, of this correction and of the invoice's other corrections
    // with a lower ID_DOK. Later corrections stay out, so reprinting an old one still shows the
    // state it started from.
    q.setSql(QStringLiteral(
        "select P.ID_DOK, P.KOD_VAT, P.VAT_P, P.WART_N, P.WART_V, P.WART_B from L_PTU P where P.ID_DOK = :FA or "
        "P.ID_DOK = :KOR or P.ID_DOK in (select D.ID_DOK from L_DOKUMENTY D where D.ID_KOR = :FA2 and "
        "D.TYP_DOK in ('KFS', 'KFZ') and D.ID_DOK < :KOR2)"));
    q.bind({{QStringLiteral("FA"), id_faktury},
            {QStringLiteral("KOR"), id_korekty},
            {QStringLiteral("FA2"), id_faktury},
            {QStringLiteral("KOR2"), id_korekty}});
    q.open();
    std::map<QString, std::array<Kwota, 9>> wg_kodu;
    std::map<QString, Kwota> stawka_wiersza;  // the rate a code not in L_VAT prints with
    for (bool jest = !q.isEmpty(); jest; jest = q.next()) {
        const QString kod = q.asString(QStringLiteral("KOD_VAT")).trimmed();
        std::array<Kwota, 9>& a = wg_kodu[kod];
        // Rows of this correction go to the second group of three; the invoice and the earlier
        // corrections add up in the first.
        const size_t i = q.asInt(QStringLiteral("ID_DOK")) == id_korekty ? 3 : 0;
        a[i] += Kwota::z_pola(q, QStringLiteral("WART_N"));
        a[i + 1] += Kwota::z_pola(q, QStringLiteral("WART_V"));
        a[i + 2] += Kwota::z_pola(q, QStringLiteral("WART_B"));
        stawka_wiersza[kod] = Kwota::z_pola(q, QStringLiteral("VAT_P"));
    }
    q.close();
    // The table follows the order of L_VAT. Codes found only in the documents come after it,
    // sorted by code and labelled with the percentage from their own rows, so their amounts are
    // not lost.
    std::vector<Stawka_vat> kolejnosc = stawki(st);
    for (const auto& [kod, stawka] : stawka_wiersza)
        if (std::none_of(kolejnosc.begin(), kolejnosc.end(), [&](const Stawka_vat& v) { return v.kod == kod; }))
            kolejnosc.push_back({kod, stawka.tekst()});
    for (const Stawka_vat& v : kolejnosc) {
        const auto it = wg_kodu.find(v.kod);
        // A rate of L_VAT that none of these documents uses gets no row.
        if (it == wg_kodu.end()) continue;
        std::array<Kwota, 9> a = it->second;
        for (size_t i = 0; i < 3; ++i) a[6 + i] = a[i] + a[3 + i];
        // Net zero both before and after means the correction's net is zero as well, so the rate
        // is left out of the rows and of the totals.
        if (a[0] == Kwota() && a[6] == Kwota()) continue;
        // The totals are added before the limit of five rows is applied, so they include a sixth
        // rate that gets no row. Five is the number podsumowanie leaves room for above its total
        // line.
        for (size_t i = 0; i < 9; ++i) k.sumy[i] += a[i];
        if (k.stawki.size() < 5) k.stawki.push_back({v.opis, a});
    }
}

// Starts from the header an ordinary invoice prints with and then overwrites what differs for a
// correction. f refers to k.f, so the changes land in the result.
Korekta_do_druku Czytaj_korekte_do_druku(Stanowisko& st, int id_dok) {
    st.transakcja.ensureStarted();
    const Dane_korekty d = Czytaj_korekte(st, id_dok);
    Korekta_do_druku k;
    k.f = Czytaj_naglowek_do_druku(st, id_dok);
    Faktura_do_druku& f = k.f;
    // Must be set before the lines are read below, as it decides between net and gross values
    // there.
    f.ceny_netto = d.sposob == 1;
    f.tytul = QStringLiteral("Korekta faktury VAT nr ") + d.caly_nr;
    // Emptied because the sale date is printed in the reference line instead, taken from the
    // corrected invoice.
    f.data_sprzedazy.clear();
    f.uwagi.clear();
    f.stopka.clear();
    f.zaplacono = d.zaplacono_zapisane;
    f.pozostaje = d.pozostaje_zapisane;
    const Faktura_korygowana& fa = d.faktura;
    // A purchase correction (Typ_kfz) names the invoice by nr_orygin, the others by caly_nr.
    k.odniesienie = QStringLiteral("Korekta dotyczy faktury VAT nr ") + (d.typ == Typ_kfz ? fa.nr_orygin : fa.caly_nr) +
                    QStringLiteral(" wystawionej w dniu ") + fa.data_wst + QStringLiteral(", data sprzedaży ") +
                    fa.data_spr;
    k.wartosc = d.brutto;
    // The caption carries the sign, so the amount is printed without it: -50,00 becomes \"Do
    // zwrotu:\" with 50,00. Zero counts as an amount to pay. k.wartosc above keeps the sign.
    k.razem = (d.brutto < Kwota() ? QStringLiteral("Do zwrotu:  ") : QStringLiteral("Do zapłaty:  ")) +
              kwota(d.brutto.modul());
    f.brutto = d.brutto.modul();
    f.slownie_zl = Slownie_zl(d.brutto.modul());
    f.slownie_gr = Slownie_gr(d.brutto.modul());

    // A value other than zero adds a row to the summary and makes its band higher.
    k.kompensata = Suma_kwot(st, QStringLiteral("select WART_KOMP from L_ZALEG where ID_DOK = :ID"),
                             {{QStringLiteral("ID"), id_dok}});
    k.linie = Linie_do_druku(st, Linie_korekty(st, fa.id_dok, id_dok), f.ceny_netto);
    Licz_tabele_vat(st, fa.id_dok, id_dok, k);
    return k;
}

// ------------------------------------------------------------------ layout

namespace {

// Takes the invoice's title band, adds the two lines a correction needs and sets the height so
// that the second, at 94.5, still fits.
Band pasmo_tytulowe(const Korekta_do_druku& k, const QString& tytul, const QString& logo) {
    Band b = Pasmo_tytulowe_faktury(k.f, tytul, logo);
    // The reference line under the title (under the supplier's number of a purchase correction).
    b.elements.push_back(label(23, k.f.nr_dostawcy.isEmpty() ? 50 : 53.5, k.odniesienie, k8, Align::Left, 167));
    b.elements.push_back(label(4, 94.5, QStringLiteral("Towary i usługi objęte korektą:"), {kArial, 10, false, true}));
    b.height = 100;
    return b;
}

Band podsumowanie(const Korekta_do_druku& k) {
    Band b;
    // The 4 extra make room for the set-off row and match the shift in y_podpisow below; change
    // them together.
    b.height = k.kompensata != Kwota() ? 116 : 112;
    auto& e = b.elements;
    const Font gruby8{kArial, 8, true};
    // The VAT table: the rate and three groups of net, VAT and gross.
    const double x0 = 0, wr = 19, w = (kSzerokosc - wr) / 9;
    auto x = [&](int c) { return x0 + wr + w * c; };
    e.push_back(frame(x0, 2, kSzerokosc, 10, 0.4));
    const QString grupy[] = {QStringLiteral("Przed korektą"), QStringLiteral("Korekta"), QStringLiteral("Po korekcie")};
    for (int g = 0; g < 3; ++g) {
        e.push_back(line(x(3 * g), 2, x(3 * g), 12 + 6 * 3.8 + 5));
        e.push_back(label(x(3 * g), 2.6, grupy[g], {kArial, 8, true}, Align::Center, 3 * w));
    }
    e.push_back(line(x(0), 7, kSzerokosc, 7));
    e.push_back(label(x0 + 0.5, 8, QStringLiteral("Stawka VAT"), gruby8, Align::Left, wr - 1));
    const QString kolumny[] = {QStringLiteral("Obrót netto"), QStringLiteral("Kwota VAT"),
                               QStringLiteral("Obrót brutto")};
    // The three captions repeat in each group, as c % 3 runs 0, 1, 2 three times.
    for (int c = 0; c < 9; ++c) e.push_back(label(x(c), 8, kolumny[c % 3], {kArial, 7, true}, Align::Center, w));
    // Rows start at 12.8 and lie 3.8 apart, so the fifth is at 28, above the total line at 32. A
    // sixth would run into it.
    for (size_t r = 0; r < k.stawki.size(); ++r) {
        const double y = 12.8 + 3.8 * double(r);
        e.push_back(label(x0, y, k.stawki[r].opis, k8, Align::Right, wr - 1));
        for (int c = 0; c < 9; ++c)
            e.push_back(label(x(c), y, kwota(k.stawki[r].kwoty[size_t(c)]), k8, Align::Right, w - 1));
    }
    // The place of the total line is fixed for five rows, so what follows does not move when fewer
    // rates are printed.
    const double yr = 12 + 5 * 3.8 + 1;
    e.push_back(frame(x0, 2, kSzerokosc, yr + 5 - 2, 0.4));
    e.push_back(line(x0, yr, kSzerokosc, yr));
    e.push_back(label(x0 + 0.5, yr + 0.6, QStringLiteral("Razem:"), {kArial, 10, true}, Align::Left, wr - 1));
    // With no rates the total row keeps its caption but shows no amounts.
    if (!k.stawki.empty())
        for (int c = 0; c < 9; ++c)
            e.push_back(label(x(c), yr + 0.8, kwota(k.sumy[size_t(c)]), k8, Align::Right, w - 1));

    const double y = yr + 9;
    e.push_back(label(0, y, k.razem, {kArial, 12, true}, Align::Right, kSzerokosc));
    e.push_back(label(2, y + 7, QStringLiteral("Słownie:"), k10));
    e.push_back(label(18.5, y + 7.5, k.f.slownie_zl, k8, Align::Left, kSzerokosc - 18.5));
    e.push_back(label(18.5, y + 11, k.f.slownie_gr, k8, Align::Left, kSzerokosc - 18.5));
    // Each value in its own box after its caption, a space apart.
    e.push_back(label(2, y + 17, QStringLiteral("Forma płatności:"), k10, Align::Left, 31.5));
    e.push_back(label(35, y + 17, k.f.forma_platnosci, k10, Align::Left, 33));
    e.push_back(label(70, y + 17, QStringLiteral("Zapłacono:"), k10, Align::Left, 21));
    e.push_back(label(93, y + 17, kwota(k.f.zaplacono), k10, Align::Left, 40));
    e.push_back(label(2, y + 21, QStringLiteral("Termin płatności:"), k10, Align::Left, 31.5));
    e.push_back(label(35, y + 21, k.f.termin_platnosci, k10, Align::Left, 33));
    e.push_back(label(70, y + 21, QStringLiteral("Pozostaje:"), k10, Align::Left, 21));
    e.push_back(label(93, y + 21, kwota(k.f.pozostaje), k10, Align::Left, 40));
    // What the refund set off against the invoice's open item: with it the three add up to the total.
    if (k.kompensata != Kwota()) {
        e.push_back(label(70, y + 25, Rozliczono_z_faktura, k10, Align::Left, 38));
        e.push_back(label(110, y + 25, kwota(k.kompensata), k10, Align::Left, 40));
    }
    // Moves the signatures and the additional text down by the height of the set-off row when that
    // is printed.
    const double y_podpisow = k.kompensata != Kwota() ? y + 4 : y;
    e.push_back(label(2, y_podpisow + 28, QStringLiteral("Wystawił(a):"), kPodpis, Align::Left, 22));
    e.push_back(label(25, y_podpisow + 28, k.f.wystawil, k10, Align::Left, 72));
    e.push_back(label(99, y_podpisow + 28, QStringLiteral("Odebrał(a):"), kPodpis, Align::Left, 21));
    e.push_back(label(121, y_podpisow + 28, k.f.odebral, k10, Align::Left, kSzerokosc - 121));
    e.push_back(line(2, y_podpisow + 36, 82, y_podpisow + 36, 0.1));
    e.push_back(line(99, y_podpisow + 36, 179, y_podpisow + 36, 0.1));
    e.push_back(label(8, y_podpisow + 36.5, QStringLiteral("Podpis osoby upoważnionej"), k8));
    e.push_back(label(8, y_podpisow + 40, QStringLiteral("do wystawienia korekty faktury"), k8));
    e.push_back(label(106, y_podpisow + 36.5, QStringLiteral("Podpis osoby upoważnionej"), k8));
    e.push_back(label(106, y_podpisow + 40, QStringLiteral("do otrzymania korekty faktury"), k8));
    if (!k.f.tekst_dodatkowy.isEmpty())
        e.push_back(
            label(0, y_podpisow + 46, k.f.tekst_dodatkowy, {kArial, 16, false, true}, Align::Center, kSzerokosc));
    return b;
}

}  // namespace

// Builds the layout of one copy. The detail band takes its fields by the names in pola(), while
// the title and the summary are filled straight from k, so a layout serves only the correction it
// was built for.
Report Uklad_korekty(const Korekta_do_druku& k, const QString& tytul, const QString& logo) {
    Report r;
    r.name = tytul.trimmed();
    r.pageHeader = Naglowek_strony_faktury(tytul, k.f.nabywca[0]);
    // The first page has the title band in place of the page header.
    r.pageHeaderOnFirst = false;
    r.title = pasmo_tytulowe(k, tytul, logo);
    r.pageFooter = Stopka_strony_faktury();
    r.pageFooterOnLast = false;

    const Font naglowek{kArial, 8, true};
    const QString cena = k.f.ceny_netto ? QStringLiteral("Cena netto") : QStringLiteral("Cena brutto");
    const QString wartosc = k.f.ceny_netto ? QStringLiteral("Wart. netto") : QStringLiteral("Wart.brutto");
    const QString tytuly[] = {QStringLiteral("L.p."),      QStringLiteral("Nazwa"), QStringLiteral("J.m."),
                              QStringLiteral("PKWiU/SWW"), QStringLiteral("Ilość"), cena,
                              QStringLiteral("Vat [%]"),   QStringLiteral("Vat"),   wartosc};
    r.columnHeader.height = 8;
    r.columnHeader.elements.push_back(frame(0, 0, kSzerokosc, 8, 0.5));
    for (int c = 0; c < 9; ++c) {
        // Column 0 needs no line of its own, as the frame already draws the left edge.
        if (c) r.columnHeader.elements.push_back(line(kolumna(c), 0, kolumna(c), 8, 0.3));
        // The fourth caption is set in a smaller type and slightly lower than the others.
        r.columnHeader.elements.push_back(label(kolumna(c), c == 3 ? 2.6 : 2.2, tytuly[c],
                                                c == 3 ? Font{kArial, 7, true} : naglowek, Align::Center, szer(c)));
    }

    // Three text rows per line: before, the change, after.
    Band& d = r.detail;
    d.height = 12.5;
    // Runs to 9 inclusive: ten edges close nine columns. The lines span the full height of the
    // band, so they join up from one row to the next.
    for (int c = 0; c <= 9; ++c) d.elements.push_back(line(kolumna(c), 0, kolumna(c), d.height));
    d.elements.push_back(rowNumber(0, 0.6, k8, Align::Right, szer(0) - 1));
    d.elements.push_back(field(kolumna(1) + 1, 0.6, QStringLiteral("NAZWA_TW"), k8, Align::Left, szer(1) - 2));
    d.elements.push_back(label(kolumna(1) + 1, 4.6, QStringLiteral("Korekta:"), k8));
    d.elements.push_back(label(kolumna(1) + 1, 8.6, QStringLiteral("Po korekcie:"), k8));
    // The rows lie at 0.6, 4.6 and 8.6; the last two are the heights of the \"Korekta:\" and \"Po
    // korekcie:\" labels above.
    for (int i = 1; i <= 3; ++i) {
        const double y = 0.6 + 4.0 * (i - 1);
        const QString s = QString::number(i);
        // Unit, code and rate describe a state, so the row of the change leaves them out.
        if (i != 2) {
            d.elements.push_back(field(kolumna(2), y, QStringLiteral("JED_TW"), k8, Align::Center, szer(2)));
            d.elements.push_back(field(kolumna(3) + 1, y, QStringLiteral("SWW_TW"), k8, Align::Left, szer(3) - 2));
            d.elements.push_back(field(kolumna(6), y, "VAT_P_" + s, k8, Align::Right, szer(6) - 1));
        }
        d.elements.push_back(field(kolumna(4), y, "ILOSC_" + s, k8, Align::Right, szer(4) - 1));
        d.elements.push_back(field(kolumna(5), y, "CENA_" + s, k8, Align::Right, szer(5) - 1));
        d.elements.push_back(field(kolumna(7), y, "WART_VU_" + s, k8, Align::Right, szer(7) - 1));
        d.elements.push_back(field(kolumna(8), y, "WARTOSC_" + s, k8, Align::Right, szer(8) - 1));
    }
    d.elements.push_back(line(kolumna(1), d.height, kSzerokosc, d.height, 0.1));

    // TABELA is empty in all rows, so they form a single group, whose footer draws the line that
    // closes the table.
    Group tabela;
    tabela.field = QStringLiteral("TABELA");
    tabela.footer.height = 1;
    tabela.footer.elements = {line(0, 0, kSzerokosc, 0, 0.3)};
    r.groups.push_back(std::move(tabela));
    // Almost no height, so the line takes up practically no room.
    r.continuedFooter.height = 0.01;
    r.continuedFooter.elements = {line(0, 0, kSzerokosc, 0, 0.3)};

    r.summary = podsumowanie(k);
    return r;
}

// The prefix tells purchase from sale corrections; the number and dzis are passed on to
// Plik_wydruku.
QString Plik_korekty(const Korekta_do_druku& k, const QString& dzis) {
    return Plik_wydruku(k.f.zakup ? QStringLiteral("Korekta_zakupu") : QStringLiteral("Korekta_sprzedazy"), k.f.caly_nr,
                        dzis);
}

// Lays out each copy separately, because the title differs, and joins the pages. A count below one
// still gives the original; a count of 3 gives the original and two copies.
Document Korekta_do_wydruku(const Korekta_do_druku& k, int egzemplarze, const QString& logo) {
    Document wynik;
    for (int i = 0; i < std::max(1, egzemplarze); ++i) {
        const QString tytul = k.f.tytul + (i == 0 ? Tytul_oryginalu : Tytul_kopii);
        std::vector<QStringList> w;
        for (const Linia_korekty_druk& l : k.linie) {
            // The order of the values is that of pola(); the empty fourth one is TABELA, on which
            // the layout groups.
            QStringList r{l.nazwa, l.jednostka, l.sww, QString()};
            for (size_t s = 0; s < 3; ++s) r << l.ilosc[s] << l.cena[s] << l.stawka[s] << l.vat[s] << l.wartosc[s];
            w.push_back(r);
        }
        TableRows wiersze(pola(), std::move(w));
        Document d = layout(Uklad_korekty(k, tytul, logo), &wiersze);
        // The first copy becomes the result and is named without the original or copy suffix; from
        // the later ones only the pages are taken.
        if (i == 0) {
            wynik = std::move(d);
            wynik.name = k.f.tytul;
        } else {
            for (auto& strona : d.pages) wynik.pages.push_back(std::move(strona));
        }
    }
    return wynik;
}
