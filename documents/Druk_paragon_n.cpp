/*
 * Turns a document stored in the database into a laid-out receipt page. Czytaj_paragon_do_druku
 * gathers the head, the letterhead and the lines into one Paragon_do_druku, with the print
 * settings already decided in it. After that no step touches the database: Uklad_paragonu builds
 * the bands from this structure, Wiersze_paragonu builds the rows, and Paragon_do_wydruku joins
 * the two. The layout and the rows meet through the field names in kPola and share the column
 * edges in kKolumny, so a column is changed in both places.
 */
#include "documents/Druk_paragon_n.h"

#include "core/Teksty.h"
#include "core/Ustawienia_dokumentow.h"
#include "core/Ustawienia_pobytow.h"
#include "platform/messages/Odmowa.h"

namespace {

using namespace report;

// Must stay above the fonts: they are built from it during static initialization, which runs in
// order of definition within this file.
const QString kArial = QStringLiteral("Arial CE");
const Font k8{kArial, 8};
const Font k10{kArial, 10};
constexpr double kSzerokosc = 190;
// The left edges of eight columns plus the closing right edge, so column c runs from entry c to
// entry c + 1. The last entry must equal kSzerokosc, or the grid and the frame of the header part
// ways.
constexpr double kKolumny[] = {0, 10, 90, 101, 114, 135, 150, 166, 190};

// Nine names for eight columns: UWAGI, at index 3, is printed under the name and has no column of
// its own. From column 3 on, the field of column c is therefore kPola[c + 1].
const QString kPola[] = {QStringLiteral("NR_POZ"), QStringLiteral("NAZWA_TW"), QStringLiteral("JED_TW"),
                         QStringLiteral("UWAGI"),  QStringLiteral("ILOSC"),    QStringLiteral("WART_JB"),
                         QStringLiteral("VAT_P"),  QStringLiteral("WART_VU"),  QStringLiteral("WART_BU")};

}  // namespace

// Runs its three queries in the transaction of st, starting it if needed and leaving its end to
// the caller.
Paragon_do_druku Czytaj_paragon_do_druku(Stanowisko& st, int id_dok) {
    Paragon_do_druku p;
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    // The left join keeps a receipt whose payment form has no row in FORMY.
    q.setSql(
        QStringLiteral("select D.DATA_SPR, D.CALY_NR, D.WART_BU, D.TAKSA_KL, D.UWAGI, FO.NAZWA_FO from L_DOKUMENTY D "
                       "left join FORMY FO on FO.NR_FO = D.NR_FO where D.ID_DOK = :ID"));
    q.bind(QStringLiteral("ID"), id_dok);
    q.open();
    if (q.isEmpty()) msg::odmow(QStringLiteral("Nie ma takiego paragonu."));
    p.caly_nr = q.asString(QStringLiteral("CALY_NR")).trimmed();
    p.tytul = QStringLiteral("Paragon nr ") + p.caly_nr;
    p.data = QStringLiteral("Data wystawienia: ") + q.asString(QStringLiteral("DATA_SPR"));
    p.brutto = Kwota::z_pola(q, QStringLiteral("WART_BU"));
    p.taksa = Kwota::z_pola(q, QStringLiteral("TAKSA_KL"));
    // Needs both the setting and an amount above zero; it decides in Uklad_paragonu whether the
    // summary ends at the receipt's total or adds the charge and the sum to pay.
    p.pokaz_taksy = Taksa_na_dokumentach == QLatin1String("T") && p.taksa > Kwota();
    p.forma_platnosci = QStringLiteral("Forma płatności: ") + q.asString(QStringLiteral("NAZWA_FO"));
    const QString uwagi = q.asString(QStringLiteral("UWAGI")).trimmed();
    if (Drukuj_uwagi_pa == QLatin1String("T") && !uwagi.isEmpty()) p.uwagi = QStringLiteral("Uwagi: ") + uwagi;
    p.uwagi_pozycji = Drukuj_uwagi_pozycji == QLatin1String("T");

    db::Query f(st.polaczenie, st.transakcja);
    f.setSql(QStringLiteral("select first 1 * from FIRMA"));
    f.open();
    if (!f.isEmpty()) {
        // Columns LINIA_1 to LINIA_7 go to indexes 0 to 6. With no row in FIRMA the letterhead and
        // the place keep their initial values and the receipt is still built.
        for (int i = 0; i < 7; ++i) p.naglowek[size_t(i)] = f.asString(QStringLiteral("LINIA_%1").arg(i + 1));
        p.miejsce = f.asString(QStringLiteral("MIEJSCE"));
    }

    db::Query l(st.polaczenie, st.transakcja);
    // A line whose article is gone from L_TOWARY still prints, thanks to the left join. ID_POZDOK
    // settles the order of lines sharing the same NR_POZ.
    l.setSql(QStringLiteral(
        "select P.NR_POZ, P.ILOSC, P.WART_JB, P.UPUST_KW, P.KOD_VAT, P.VAT_P, P.WART_BU, P.WART_VU, T.NAZWA_TW, "
        "T.JED_TW, T.UWAGI from L_POZDOK P left join L_TOWARY T on T.ID_TW = P.ID_TW "
        "where P.ID_DOK = :ID order by P.NR_POZ, P.ID_POZDOK"));
    l.bind(QStringLiteral("ID"), id_dok);
    l.open();
    for (bool jest = !l.isEmpty(); jest; jest = l.next()) {
        Pozycja_paragonu_druk r;
        r.nr = int(l.asInt(QStringLiteral("NR_POZ")));
        r.nazwa = l.asString(QStringLiteral("NAZWA_TW"));
        r.jednostka = l.asString(QStringLiteral("JED_TW"));
        r.uwagi = l.asString(QStringLiteral("UWAGI"));
        r.ilosc = l.asDecimal(QStringLiteral("ILOSC"));
        // The receipt goes by the line's own code, not by the code's type.
        const QString kod = l.asString(QStringLiteral("KOD_VAT")).trimmed();
        r.stawka = kod == QLatin1String("Z")   ? QStringLiteral("zw.")
                   : kod == QLatin1String("X") ? QStringLiteral("ex")
                                               : Kwota::z_pola(l, QStringLiteral("VAT_P")).tekst();
        // The unit price after the discount: 10,00 with a discount of 1,50 prints as 8,50. The
        // line's value below is taken as stored, not multiplied out from this price.
        r.cena_brutto = Kwota::z_pola(l, QStringLiteral("WART_JB")) - Kwota::z_pola(l, QStringLiteral("UPUST_KW"));
        r.brutto = Kwota::z_pola(l, QStringLiteral("WART_BU"));
        r.vat = Kwota::z_pola(l, QStringLiteral("WART_VU"));
        p.pozycje.push_back(std::move(r));
    }
    return p;
}

Report Uklad_paragonu(const Paragon_do_druku& p) {
    Report r;
    r.name = p.tytul;
    Band& t = r.title;
    t.height = 60;
    // Every text has its width: the letterhead left of the place and date, the title to the edge.
    for (int i = 0; i < 7; ++i)
        t.elements.push_back(label(2, 2 + 4.0 * i, p.naglowek[size_t(i)], k10, Align::Left, 119));
    t.elements.push_back(label(123, 36, p.miejsce, k8, Align::Left, kSzerokosc - 123));
    t.elements.push_back(label(123, 40, p.data, k8, Align::Left, kSzerokosc - 123));
    t.elements.push_back(
        label(23, 46, p.tytul, {QStringLiteral("Times New Roman CE"), 14, true}, Align::Left, kSzerokosc - 23));
    t.elements.push_back(line(0, 60, kSzerokosc, 60));

    const Font naglowek{kArial, 8, true};
    const QString tytuly[] = {QStringLiteral("L.p."),  QStringLiteral("Nazwa"),       QStringLiteral("J.m."),
                              QStringLiteral("Ilość"), QStringLiteral("Cena brutto"), QStringLiteral("Vat [%]"),
                              QStringLiteral("Vat"),   QStringLiteral("Wart.brutto")};
    r.columnHeader.height = 8;
    r.columnHeader.elements.push_back(frame(0, 0, kSzerokosc, 8, 0.5));
    for (int c = 0; c < 8; ++c) {
        // Column 0 gets no line, as the frame already draws the left edge.
        if (c) r.columnHeader.elements.push_back(line(kKolumny[c], 0, kKolumny[c], 8, 0.3));
        r.columnHeader.elements.push_back(
            label(kKolumny[c], 2.2, tytuly[c], naglowek, Align::Center, kKolumny[c + 1] - kKolumny[c]));
    }

    Band& d = r.detail;
    // The taller row makes room for the remark placed at 4 under the name. The setting is per
    // receipt, so lines without a remark are as tall as the others.
    d.height = p.uwagi_pozycji ? 7.9 : 5.0;
    // The verticals span the whole row height, so those of successive rows join into one grid.
    for (double x : kKolumny) d.elements.push_back(line(x, 0, x, d.height));
    auto szer = [](int c) { return kKolumny[c + 1] - kKolumny[c]; };
    d.elements.push_back(field(0, 0.8, kPola[0], k8, Align::Right, szer(0) - 1));
    d.elements.push_back(field(kKolumny[1] + 1, 0.8, kPola[1], k8, Align::Left, szer(1) - 2));
    d.elements.push_back(field(kKolumny[2], 0.8, kPola[2], k8, Align::Center, szer(2)));
    // Column 3 takes kPola[4], the quantity, and column 7 takes kPola[8], the gross value. The
    // width is cut by 1 to keep right-aligned figures off the grid line.
    for (int c = 3; c < 8; ++c)
        d.elements.push_back(field(kKolumny[c], 0.8, kPola[c + 1], k8, Align::Right, szer(c) - 1));
    if (p.uwagi_pozycji)
        d.elements.push_back(field(kKolumny[1] + 3, 4, kPola[3], {kArial, 7, false, true}, Align::Left, szer(1) - 4));

    Band& s = r.summary;
    s.height = 29;
    const Font suma{kArial, 12, true};
    // This assignment replaces the band's whole list, so the charge lines have to be added after
    // it. The payment form is narrowed to 80 when the charge is shown, because "Do zapłaty:" then
    // stands to its right at nearly the same height.
    s.elements = {
        line(0, 0, kSzerokosc, 0, 0.3),
        label(0, 5, p.pokaz_taksy ? QStringLiteral("Kwota paragonu:") : QStringLiteral("Razem:"), suma, Align::Right,
              138),
        label(140, 5, p.brutto.tekst(), suma, Align::Right, 50),
        label(6, 15, p.forma_platnosci, k10, Align::Left, p.pokaz_taksy ? 80 : kSzerokosc - 6),
        label(6, 23, p.uwagi, k10, Align::Left, kSzerokosc - 6),
    };
    if (p.pokaz_taksy) {
        s.elements.push_back(label(0, 11, QStringLiteral("+ opłata miejscowa:"), k10, Align::Right, 138));
        s.elements.push_back(label(140, 11, p.taksa.tekst(), k10, Align::Right, 50));
        s.elements.push_back(label(0, 17, QStringLiteral("Do zapłaty:"), suma, Align::Right, 138));
        // The charge is not part of brutto and is added only here: 120,00 and a charge of 4,60
        // give 124,60 to pay.
        s.elements.push_back(label(140, 17, (p.brutto + p.taksa).tekst(), suma, Align::Right, 50));
    }
    return r;
}

TableRows Wiersze_paragonu(const Paragon_do_druku& p) {
    std::vector<QStringList> w;
    w.reserve(p.pozycje.size());
    // The values must follow the order of kPola exactly, since the table pairs them with the names
    // by position. The remark is supplied even when the layout has no field for it.
    for (const Pozycja_paragonu_druk& l : p.pozycje)
        w.push_back({QString::number(l.nr), l.nazwa, l.jednostka, l.uwagi, Ilosc_druk(l.ilosc), l.cena_brutto.tekst(),
                     l.stawka, l.vat.tekst(), l.brutto.tekst()});
    return TableRows(QStringList(std::begin(kPola), std::end(kPola)), std::move(w));
}

Document Paragon_do_wydruku(const Paragon_do_druku& p) {
    // Kept in a named variable because layout takes the rows by address.
    TableRows w = Wiersze_paragonu(p);
    return layout(Uklad_paragonu(p), &w);
}

QString Plik_paragonu(const Paragon_do_druku& p, const QString& dzis) {
    return Plik_wydruku(QStringLiteral("Paragon"), p.caly_nr, dzis);
}
