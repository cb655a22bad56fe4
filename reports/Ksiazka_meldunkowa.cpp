/*
 * Prepares and lays out the printout of the registration book for a period.
 * Przygotuj_ksiazke_meldunkowa gathers the company lines, the captions and the stays into a
 * Ksiazka_meldunkowa; the other functions work from that object and need no database.
 * Ksiazka_do_wydruku joins the layout with the table rows. The two meet through the column list in
 * kolumny(), whose field names are used both for the detail line and for the rows.
 */
#include "reports/Ksiazka_meldunkowa.h"

namespace {

report::Font czcionka(double size, bool bold = false) {
    report::Font f;
    f.size = size;
    f.bold = bold;
    return f;
}

// Columns of the detail line: field, left edge, width, alignment (mm on 277 mm).
struct Kolumna {
    // The name that ties a field of the detail line to its column in the TableRows.
    const char* pole;
    double x, w;
    report::Align a;
};
// The order matters: Wiersze_ksiazki_meldunkowej lists its cells in this same sequence. The
// headings repeat the left edges as plain numbers, so moving a column means changing them as well.
const std::vector<Kolumna>& kolumny() {
    using report::Align;
    static const std::vector<Kolumna> k = {
        {"NAZWA_GO", 10, 48, Align::Left},  {"PESEL", 59, 22, Align::Left},    {"NR_DOK", 82, 24, Align::Left},
        {"NAZWA_KR", 107, 24, Align::Left}, {"K_P_GO", 132, 14, Align::Left},  {"MIASTO_GO", 149, 28, Align::Left},
        {"ULICA_GO", 178, 30, Align::Left}, {"NR_GO", 209, 12, Align::Center}, {"DATA_ROZ", 223, 19, Align::Left},
        {"DATA_ZAK", 243, 19, Align::Left}, {"NR_POK", 263, 14, Align::Center}};
    return k;
}

}  // namespace

// Both ends of the period are inclusive and are compared with the arrival date. dzis goes only
// into the caption with the place.
Ksiazka_meldunkowa Przygotuj_ksiazke_meldunkowa(Stanowisko& st, const QString& od, const QString& do_,
                                                const QString& dzis) {
    Ksiazka_meldunkowa k;
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select MIASTO, LINIA_1, LINIA_2, LINIA_3 from FIRMA"));
    q.open();
    // The FIRMA values are copied out now because q is reused for the later queries. Without a
    // company row the city is empty and the address lines keep their defaults.
    const QString miasto = q.eof() ? QString() : q.asString(QStringLiteral("MIASTO"));
    if (!q.eof())
        k.linie = {q.asString(QStringLiteral("LINIA_1")), q.asString(QStringLiteral("LINIA_2")),
                   q.asString(QStringLiteral("LINIA_3"))};

    // Clears what an earlier printout left under this KOMP, so the select below finds just the row
    // inserted next; rows of other KOMP values are untouched.
    Wykonaj(st, QStringLiteral("delete from TEMP_07 where KOMP = :KOMP"), {{"KOMP", st.komp}});
    Wykonaj(st, QStringLiteral("insert into TEMP_07 (A, B, KOMP) values (:A, :B, :KOMP)"),
            {{"A", "za okres od " + od + " do " + do_}, {"B", miasto + " " + dzis}, {"KOMP", st.komp}});
    q.setSql(QStringLiteral("select A, B from TEMP_07 where KOMP = :KOMP"));
    q.bind({{"KOMP", st.komp}});
    q.open();
    // Read without an eof check, since the insert above has just supplied the row.
    k.a = q.asString(QStringLiteral("A"));
    k.b = q.asString(QStringLiteral("B"));

    // Selects by arrival, so a stay that began before the period is left out even if it lasted
    // into it. Stays starting and ending on the same date are dropped, and so are those with a
    // null end date, because the comparison is then not true. The conditions on P also discard
    // occupancy rows without a stay, despite the left join; a missing country only leaves its
    // column empty.
    q.setSql(QStringLiteral(
        "select G.NAZWA_GO, G.K_P_GO, G.MIASTO_GO, G.ULICA_GO, G.NR_GO, G.NR_DOK, G.PESEL, P.DATA_ROZ, P.DATA_ZAK,"
        " K.NAZWA_KR, O.NR_POK from L_OBSADA O"
        " left join L_GOSCIE G on G.ID_GO = O.ID_GO"
        " left join L_POBYT P on P.ID_PB = O.ID_PB"
        " left join L_KRAJE K on K.ID_KR = G.ID_KR"
        " where O.ID_GO <> 0 and P.DATA_ROZ >= :OD and P.DATA_ROZ <= :DO and P.DATA_ROZ <> P.DATA_ZAK"
        " order by P.DATA_ROZ, O.NR_POK, G.NAZWA_GO"));
    q.bind({{"OD", od}, {"DO", do_}});
    for (q.open(); !q.eof(); q.next()) {
        const auto t = [&](const char* pole) { return q.asString(QString::fromLatin1(pole)); };
        // The values are placed by position, so their order must follow the members of
        // Wiersz_ksiazki.
        k.wiersze.push_back({t("NAZWA_GO"), t("PESEL"), t("NR_DOK"), t("NAZWA_KR"), t("K_P_GO"), t("MIASTO_GO"),
                             t("ULICA_GO"), t("NR_GO"), t("DATA_ROZ"), t("DATA_ZAK"), t("NR_POK")});
    }
    return k;
}

// Only the captions and company lines are taken from k; the stays arrive separately as table rows.
report::Report Uklad_ksiazki_meldunkowej(const Ksiazka_meldunkowa& k) {
    using report::Align;
    report::Report r;
    r.name = QStringLiteral("Książka meldunkowa");
    r.page.orientation = report::Orientation::Landscape;
    // The columns end at 263 + 14 = 277, which is why the page is landscape.
    const double szer = r.page.bodyWidth();

    // The header is the same for every line: labels, so an empty book prints it too.
    r.title.height = 28;
    auto& t = r.title.elements;
    // The width of szer - 92 leaves the right 90 for the place and date, with a gap of 2.
    for (int i = 0; i < 3; ++i)
        t.push_back(report::label(0, i * 4.5, k.linie[size_t(i)], czcionka(9), Align::Left, szer - 92));
    t.push_back(report::label(szer - 90, 0, k.b, czcionka(9), Align::Right, 90));
    t.push_back(
        report::label(0, 14, QStringLiteral("Wydruk z książki meldunkowej"), czcionka(14, true), Align::Center, szer));
    t.push_back(report::label(0, 21, k.a, czcionka(10), Align::Center, szer));

    // Two heading levels; the address and stay groups over a line.
    r.columnHeader.height = 10;
    auto& h = r.columnHeader.elements;
    const report::Font f = czcionka(7, true);
    h.push_back(report::line(0, 0, szer, 0));
    h.push_back(report::label(0, 3, QStringLiteral("L.p."), f));
    h.push_back(report::label(10, 3, QStringLiteral("Nazwisko i imię"), f));
    h.push_back(report::label(59, 3, QStringLiteral("PESEL"), f));
    h.push_back(report::label(82, 1, QStringLiteral("Ser. i nr"), f));
    h.push_back(report::label(82, 5, QStringLiteral("dok.toż."), f));
    // Spans the country to the house number: 107 + 114 = 221, the end of the last address column
    // and of the line below.
    h.push_back(report::label(107, 0.8, QStringLiteral("Miejsce stałego zameldowania"), f, Align::Center, 114));
    h.push_back(report::line(107, 4.4, 221, 4.4));
    h.push_back(report::label(107, 5.2, QStringLiteral("Kraj"), f));
    h.push_back(report::label(132, 5.2, QStringLiteral("Kod poczt."), f));
    h.push_back(report::label(149, 5.2, QStringLiteral("Miasto"), f));
    h.push_back(report::label(178, 5.2, QStringLiteral("Ulica"), f));
    h.push_back(report::label(209, 5.2, QStringLiteral("Numer"), f, Align::Center, 12));
    // Covers both dates: 223 + 39 = 262, where DATA_ZAK ends. The spaces inside the next label
    // push "do" towards that second column.
    h.push_back(report::label(223, 0.8, QStringLiteral("Pobyt"), f, Align::Center, 39));
    h.push_back(report::line(223, 4.4, 262, 4.4));
    h.push_back(report::label(223, 5.2, QStringLiteral("od                       do"), f));
    h.push_back(report::label(263, 3, QStringLiteral("Nr pok."), f, Align::Center, 14));
    h.push_back(report::line(0, 9.5, szer, 9.5));

    r.detail.height = 4.5;
    const report::Font d = czcionka(7.5);
    r.detail.elements.push_back(report::rowNumber(0, 0.5, d, Align::Right, 8));
    // Inside this loop k is a column and hides the book passed as the parameter.
    for (const Kolumna& k : kolumny())
        r.detail.elements.push_back(report::field(k.x, 0.5, QString::fromLatin1(k.pole), d, k.a, k.w));
    return r;
}

// Each row must have its eleven cells in the order of kolumny(), since names and values are
// matched by position here.
report::TableRows Wiersze_ksiazki_meldunkowej(const Ksiazka_meldunkowa& k) {
    QStringList pola;
    for (const Kolumna& c : kolumny()) pola << QString::fromLatin1(c.pole);
    std::vector<QStringList> wiersze;
    for (const Wiersz_ksiazki& w : k.wiersze)
        wiersze.push_back(
            {w.nazwa_go, w.pesel, w.nr_dok, w.kraj, w.k_p, w.miasto, w.ulica, w.nr, w.data_roz, w.data_zak, w.nr_pok});
    return report::TableRows(pola, std::move(wiersze));
}

// rows is a named local because the layout takes it by address; it stays alive until the call
// returns.
report::Document Ksiazka_do_wydruku(const Ksiazka_meldunkowa& k) {
    report::TableRows rows = Wiersze_ksiazki_meldunkowej(k);
    return report::layout(Uklad_ksiazki_meldunkowej(k), &rows);
}
