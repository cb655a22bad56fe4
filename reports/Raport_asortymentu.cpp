/*
 * Sums the document lines of a period per article, puts the result into a struct and into the
 * area's TEMP_07 rows, and turns the struct into a one-table printout. Przygotuj_raport_asort
 * checks the options, builds one SQL condition from them, and fills the rows and the totals in the
 * same pass over the query. Raport_asort_do_wydruku needs just that struct and no database. The
 * seven texts of a row are matched to the names A to F and L by position, so their order must
 * agree in the query loop, the insert and the printout.
 */
#include "reports/Raport_asortymentu.h"

#include "core/Teksty.h"
#include "platform/messages/Odmowa.h"

QStringList Grupy_asortymentu(Stanowisko& st) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    // The row with key 0 is left out of the list. The Polish collation is the one the report uses
    // to sort article names.
    q.setSql(QStringLiteral("select NAZWA_GR from GRUPY where ID_GR <> 0 order by NAZWA_GR collate PXW_PLK"));
    QStringList g;
    for (q.open(); !q.eof(); q.next()) g << q.asString(QStringLiteral("NAZWA_GR"));
    return g;
}

Raport_asortymentu Przygotuj_raport_asort(Stanowisko& st, const Opcje_asortymentu& o, const QString& dzis) {
    // Days and hours compare as texts, as typed.
    if (o.od_dnia + o.od_godz > o.do_dnia + o.do_godz) throw msg::Odmowa(QStringLiteral("Nieprawidłowy okres !"));
    // Each entry carries its own SQL quotes because the list is joined straight into the
    // condition; with both options set it reads 'T', 'U'.
    QStringList rodzaje;
    if (o.towary) rodzaje << QStringLiteral("'T'");
    if (o.uslugi) rodzaje << QStringLiteral("'U'");
    if (rodzaje.isEmpty()) throw msg::Odmowa(QStringLiteral("Musisz wybrać rodzaj asortymentu !"));

    Raport_asortymentu r;
    r.data = dzis;
    r.tytul = o.sprzedaz ? QStringLiteral("Sprzedaż wg asortymentu") : QStringLiteral("Zakup wg asortymentu");
    r.okres = QStringLiteral("w okresie od ") + o.od_dnia + QStringLiteral(" do ") + o.do_dnia;

    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select first 1 LINIA_1, LINIA_2, LINIA_3 from FIRMA"));
    q.open();
    // Without a FIRMA row the list stays empty, and the layout's value(i) then gives empty texts.
    if (!q.eof())
        r.firma = {q.asString(QStringLiteral("LINIA_1")), q.asString(QStringLiteral("LINIA_2")),
                   q.asString(QStringLiteral("LINIA_3"))};
    q.close();

    // DO is added below in the branch whose text names it; the condition for a single day has no
    // :DO.
    db::Params p{
        {QStringLiteral("OD"), o.od_dnia}, {QStringLiteral("OG"), o.od_godz}, {QStringLiteral("DG"), o.do_godz}};
    // The text ends with "and", so one of the two period conditions below must follow it.
    QString warunek = QStringLiteral(" where T.TYP_TW in (") + rodzaje.join(QStringLiteral(", ")) +
                      QStringLiteral(") and D.TYP_DOK in (") +
                      (o.sprzedaz ? QStringLiteral("'FS', 'PA', 'KFS'") : QStringLiteral("'FZ', 'KFZ'")) +
                      QStringLiteral(") and D.STATUS = 'N' and ");
    // From day 1 at 14:00 to day 3 at 10:00 this takes day 1 from 14:00, the whole of day 2 and
    // day 3 up to 10:00. Testing the hours on every day would lose the morning and evening of day
    // 2.
    if (o.od_dnia < o.do_dnia) {
        warunek += QStringLiteral(
            "((D.DATA_SPR = :OD and D.GODZ_WST >= :OG) or (D.DATA_SPR > :OD and D.DATA_SPR < :DO)"
            " or (D.DATA_SPR = :DO and D.GODZ_WST <= :DG))");
        p.push_back({QStringLiteral("DO"), o.do_dnia});
    } else {
        // The days are equal here, as a later start day was refused above, so both hour limits
        // apply to the same day.
        warunek += QStringLiteral("(D.DATA_SPR = :OD and D.GODZ_WST >= :OG and D.GODZ_WST <= :DG)");
    }
    if (o.grupa != Wszystkie_grupy) {
        // The left join gives a null group name to an article without a group, so this condition
        // drops such articles; without it they stay, with an empty group.
        warunek += QStringLiteral(" and G.NAZWA_GR = ") + Parametr_tekstu(QStringLiteral(":GR"), o.grupa);
        p.push_back({QStringLiteral("GR"), o.grupa});
    }
    // Articles that share name, unit and group fall into one row even when their keys differ. The
    // 3 in the order is the third selected column, the group name with nulls already made empty.
    q.setSql(QStringLiteral("select T.NAZWA_TW, T.JED_TW, coalesce(G.NAZWA_GR, '') as NAZWA_GR, sum(P.ILOSC) as ILOSC,"
                            " sum(P.WART_NU) as WART_NU, sum(P.WART_VU) as WART_VU, sum(P.WART_BU) as WART_BU"
                            " from L_TOWARY T left join GRUPY G on G.ID_GR = T.ID_GR"
                            " join L_POZDOK P on P.ID_TW = T.ID_TW join L_DOKUMENTY D on D.ID_DOK = P.ID_DOK") +
             warunek +
             QStringLiteral(" group by T.NAZWA_TW, T.JED_TW, G.NAZWA_GR"
                            " order by T.NAZWA_TW collate PXW_PLK, T.JED_TW, 3"));
    q.bind(p);
    for (q.open(); !q.eof(); q.next()) {
        const Kwota n = Kwota::z_pola(q, QStringLiteral("WART_NU")), v = Kwota::z_pola(q, QStringLiteral("WART_VU")),
                    b = Kwota::z_pola(q, QStringLiteral("WART_BU"));
        // The totals are added up from the grouped rows, so they agree with the printed lines.
        r.netto += n;
        r.vat += v;
        r.brutto += b;
        // The group goes before the unit here, unlike in the query, because field B is the group
        // and C the unit.
        r.wiersze.push_back({q.asString(QStringLiteral("NAZWA_TW")), q.asString(QStringLiteral("NAZWA_GR")),
                             q.asString(QStringLiteral("JED_TW")), Liczba_z_bazy(q.asString(QStringLiteral("ILOSC"))),
                             n.tekst(), v.tekst(), b.tekst()});
    }
    q.close();

    const db::Params komp{{QStringLiteral("KOMP"), st.komp}};
    // The old rows go first, also when the new report is empty; otherwise a second preparation
    // would add to the first.
    Wykonaj(st, QStringLiteral("delete from TEMP_07 where KOMP = :KOMP"), komp);
    q.setSql(
        QStringLiteral("insert into TEMP_07 (A, B, C, D, E, F, L, KOMP) values (:A, :B, :C, :D, :E, :F, :L, :KOMP)"));
    const QStringList pola{"A", "B", "C", "D", "E", "F", "L"};
    for (const QStringList& w : r.wiersze) {
        // Each row starts from a fresh copy of the KOMP parameter and adds its seven texts by
        // index, so a row must hold at least as many texts as pola.
        db::Params pw = komp;
        for (int i = 0; i < pola.size(); ++i) pw.push_back({pola[i], w[i]});
        q.bind(pw);
        q.execute();
    }
    return r;
}

namespace {

// Converts pixels of 96 to the inch into millimetres: the table's 718 px become about 190 mm of
// the 210 mm width of the page.
constexpr double px(double v) { return v * 25.4 / 96.0; }

report::Font czcionka(double size, bool bold = false, const QString& family = {}) {
    report::Font f;
    // An empty family keeps the default of report::Font.
    if (!family.isEmpty()) f.family = family;
    f.size = size;
    f.bold = bold;
    return f;
}

// Left edges of the columns and the right edge of the last: number, name, group, unit,
// quantity, net, VAT, gross.
constexpr double Krawedzie[] = {0, 32, 300, 410, 450, 500, 580, 640, 718};

// Replaces the element's place with column k, inset by 2 px on each side, so callers pass 0, 0 as
// its position. Column 1 runs from 32 to 300 and gives a left edge of 34 and a width of 264. The
// right edge is read at k + 1, so k may be 0 to 7.
report::Element w_kolumnie(report::Element e, int k, double y, report::Align a) {
    e.rect = QRectF(px(Krawedzie[k] + 2), px(y), px(Krawedzie[k + 1] - Krawedzie[k] - 4), 0);
    e.align = a;
    return e;
}

report::Report uklad(const Raport_asortymentu& r) {
    using report::Align;
    report::Report rep;
    rep.name = QStringLiteral("Raport wg asortymentu");
    rep.date = r.data;
    const double szer = Krawedzie[8];

    rep.title.height = px(100);
    auto& t = rep.title.elements;
    for (int i = 0; i < 3; ++i)
        t.push_back(report::label(0, px(4 + 17 * i), r.firma.value(i), czcionka(10, false, QStringLiteral("Arial CE")),
                                  Align::Left, px(szer - 155)));
    t.push_back(report::date(px(szer - 150), px(4), czcionka(10), Align::Right, px(150)));
    t.push_back(report::label(0, px(56), r.tytul, czcionka(14, true), Align::Center, px(szer)));
    t.push_back(report::label(0, px(80), r.okres, czcionka(10), Align::Center, px(szer)));

    rep.columnHeader.height = px(24);
    auto& h = rep.columnHeader.elements;
    h.push_back(report::frame(0, 0, px(szer), px(24)));
    // The outer edges belong to the frame, so the dividers start at column 1.
    for (int k = 1; k < 8; ++k) h.push_back(report::line(px(Krawedzie[k]), 0, px(Krawedzie[k]), px(24)));
    const char* glowki[] = {"L.p.",  "Nazwa towaru / usługi", "Grupa", "J.m.",
                            "Ilość", "Wart. netto",           "Vat",   "Wart. brutto"};
    for (int k = 0; k < 8; ++k)
        h.push_back(w_kolumnie(report::label(0, 0, QString::fromUtf8(glowki[k]), czcionka(8, true)), k, 5,
                               k >= 4 ? Align::Right : Align::Left));

    rep.detail.height = px(15);
    auto& d = rep.detail.elements;
    // A row draws its sides and bottom but no top: the line above it is the header's frame or the
    // bottom of the previous row.
    d.push_back(report::line(0, 0, 0, px(15)));
    d.push_back(report::line(px(szer), 0, px(szer), px(15)));
    d.push_back(report::line(0, px(15), px(szer), px(15)));
    for (int k = 1; k < 8; ++k) d.push_back(report::line(px(Krawedzie[k]), 0, px(Krawedzie[k]), px(15)));
    const report::Font f = czcionka(8);
    d.push_back(w_kolumnie(report::rowNumber(0, 0, f), 0, 1, Align::Left));
    const char* pola[] = {"A", "B", "C", "D", "E", "F", "L"};
    // Column 0 holds the row number and has no field, hence k - 1: column 1 prints A, the name,
    // and column 7 prints L, the gross value.
    for (int k = 1; k < 8; ++k)
        d.push_back(w_kolumnie(report::field(0, 0, QString::fromLatin1(pola[k - 1]), f), k, 1,
                               k >= 4 ? Align::Right : Align::Left));

    rep.summary.height = px(40);
    auto& s = rep.summary.elements;
    s.push_back(report::label(0, px(8), QStringLiteral("Razem:"), czcionka(16), Align::Right, px(Krawedzie[5] - 10)));
    // The frame begins at 500, the left edge of the net column, so the totals stand under their
    // own columns 5 to 7.
    s.push_back(report::frame(px(Krawedzie[5]), px(8), px(szer - Krawedzie[5]), px(18)));
    for (int k = 6; k < 8; ++k) s.push_back(report::line(px(Krawedzie[k]), px(8), px(Krawedzie[k]), px(26)));
    s.push_back(w_kolumnie(report::label(0, 0, r.netto.tekst(), f), 5, 11, Align::Right));
    s.push_back(w_kolumnie(report::label(0, 0, r.vat.tekst(), f), 6, 11, Align::Right));
    s.push_back(w_kolumnie(report::label(0, 0, r.brutto.tekst(), f), 7, 11, Align::Right));

    rep.pageFooter.height = px(20);
    rep.pageFooter.elements.push_back(report::pageNumber(0, px(3), QStringLiteral("Str. %1"), czcionka(8)));
    return rep;
}

}  // namespace

report::Document Raport_asort_do_wydruku(const Raport_asortymentu& r) {
    report::TableRows rows({"A", "B", "C", "D", "E", "F", "L"}, r.wiersze);
    return report::layout(uklad(r), &rows);
}
