/*
 * Sums the till and bank documents of L_KASA into opening balances and period movements, and turns
 * the till's documents of a period into a printable cash report. Oblicz_stan_kasy only makes the
 * sums; the caller hands its result to Raport_kasowy, which prints those figures and does not add
 * up the lines it lists. Both therefore need the same od and do_, or the summary will not agree
 * with the rows above it. Raport_kasowy reads the rows, stores them and the header texts in the
 * work tables under st.komp, and lays out the document from the same values in memory.
 */
#include "cash/Stan_kasy.h"

#include "core/Teksty.h"

#include <vector>

Stan_kasy_konta Oblicz_stan_kasy(Stanowisko& st, const QString& od, const QString& do_) {
    st.transakcja.ensureStarted();
    // Eight sums, each along the indexes of kind and date: faster than one pass over every row.
    // The kind is a constant of the statement (its index is then chosen), the dates are bound.
    auto przed = [&](const char* typ) {
        // Strictly before od: a document dated od itself belongs to w_okresie, so no row is
        // counted by both. With od 2024-03-01 a document of 2024-02-29 counts here and one of
        // 2024-03-01 does not.
        return Suma_kwot(st, QStringLiteral("select sum(WART) from L_KASA where TYP_DK = '%1' and DATA < :OD").arg(typ),
                         {{QStringLiteral("OD"), od}});
    };
    auto w_okresie = [&](const char* typ) {
        // Both ends count, so od equal to do_ sums a single day. typ becomes part of the
        // statement's text, not a parameter, so pass only fixed codes like the four used below.
        return Suma_kwot(
            st,
            QStringLiteral("select sum(WART) from L_KASA where TYP_DK = '%1' and DATA >= :OD and DATA <= :DO").arg(typ),
            {{QStringLiteral("OD"), od}, {QStringLiteral("DO"), do_}});
    };
    Stan_kasy_konta s;
    s.przychod = w_okresie("KP");
    s.rozchod = w_okresie("KW");
    // The movement reuses the two sums already fetched. With 500 and 200 before the period and 150
    // and 50 in it, poprzedni is 300 and bilans 100, so koncowy() gives 400.
    s.kasa = {przed("KP") - przed("KW"), s.przychod - s.rozchod};
    // przychod and rozchod belong to the till alone, so the bank's movement is summed here and
    // only its difference is kept.
    s.bank = {przed("BP") - przed("BW"), w_okresie("BP") - w_okresie("BW")};
    return s;
}

QString Tytul_stanu_kasy(const QString& od, const QString& do_) {
    return QStringLiteral("Raport z kasy i konta bankowego za okres od ") + od + " do " + do_;
}

namespace {

using namespace report;

// The header and summary texts are fixed into the layout as labels; only the fields of the detail
// band take their values by column name from the rows. A width of szer minus the element's x makes
// it end at the right edge of the page body.
Report uklad_raportu(const QStringList& firma, const QString& b, const QString& c, const QString& i, const QString& d,
                     const QString& e, const QString& f, const QString& g) {
    const Font arial10{QStringLiteral("Arial CE"), 10};
    const Font tytul{QStringLiteral("Times New Roman CE"), 14, true};
    const Font okres{QStringLiteral("Times New Roman CE"), 12};
    const Font kolumna{QStringLiteral("Times New Roman CE"), 8, true};
    const Font lp{QStringLiteral("Arial CE"), 10, true};
    const Font suma{QStringLiteral("Arial CE"), 12, true};
    Report r;
    r.name = QStringLiteral("Raport kasowy");
    const double szer = r.page.bodyWidth();

    // Every text has its column: a long value shrinks inside it instead of running into the next.
    r.title.height = 30;
    // value(n) gives an empty string when firma is too short, so without a company row these lines
    // stay blank. The left block ends at 130 and b begins at 132, so the two cannot overlap.
    r.title.elements = {label(0, 0, firma.value(0), arial10, Align::Left, 130),
                        label(0, 4.2, firma.value(1), arial10, Align::Left, 130),
                        label(0, 8.5, firma.value(2), arial10, Align::Left, 130),
                        label(132, 0, b, arial10, Align::Right, szer - 132),
                        label(0, 14.8, c, tytul, Align::Center, szer),
                        label(0, 22.5, i, okres, Align::Center, szer)};

    // Columns: L.p. 0-9, date 10-31, kind 32-44, number 45-74, name and title 75-149 (the name on
    // to 159), issuer 150-190, amount 160-190.
    r.columnHeader.height = 10;
    // The upper labels stand over the first text line of a document, the lower ones over its
    // second. "Dok. spr./zak." is 42 wide from 32, so it heads both FF (32-44) and GG (45-74).
    r.columnHeader.elements = {line(0, 0, szer, 0, 0.5),
                               label(0, 1, QStringLiteral("L.p."), kolumna, Align::Left, 9),
                               label(10, 1, QStringLiteral("Data"), kolumna, Align::Left, 21),
                               label(32, 1, QStringLiteral("Rodz. dok."), kolumna, Align::Left, 12),
                               label(45, 1, QStringLiteral("Nr dok."), kolumna, Align::Left, 29),
                               label(75, 1, QStringLiteral("Od kogo / Dla kogo"), kolumna, Align::Left, 84),
                               label(160, 1, QStringLiteral("Kwota"), kolumna, Align::Right, szer - 160),
                               label(32, 5.5, QStringLiteral("Dok. spr./zak."), kolumna, Align::Left, 42),
                               label(75, 5.5, QStringLiteral("Tytułem"), kolumna, Align::Left, 74),
                               label(150, 5.5, QStringLiteral("Wystawił"), kolumna, Align::Left, szer - 150),
                               line(0, 10, szer, 10, 0.5)};

    r.detail.height = 10.5;
    // Each document takes two text lines, at 0.8 and 5.3, closed by a rule at the band's full
    // height of 10.5. The names must be those of pola in Raport_kasowy. A column moved here has to
    // be moved in the header above as well.
    r.detail.elements = {rowNumber(0, 0.8, lp, Align::Right, 9),
                         field(10, 0.8, QStringLiteral("AA"), arial10, Align::Left, 21),
                         field(32, 0.8, QStringLiteral("BB"), arial10, Align::Left, 12),
                         field(45, 0.8, QStringLiteral("CC"), arial10, Align::Left, 29),
                         field(75, 0.8, QStringLiteral("DD"), arial10, Align::Left, 84),
                         field(160, 0.8, QStringLiteral("EE"), arial10, Align::Right, szer - 160),
                         field(32, 5.3, QStringLiteral("FF"), arial10, Align::Left, 12),
                         field(45, 5.3, QStringLiteral("GG"), arial10, Align::Left, 29),
                         field(75, 5.3, QStringLiteral("HH"), arial10, Align::Left, 74),
                         field(150, 5.3, QStringLiteral("II"), arial10, Align::Left, szer - 150),
                         line(0, 10.5, szer, 10.5)};

    r.summary.height = 13;
    // Takings and payments on the left, the states on the right. When all four come from one
    // Stan_kasy_konta, f plus d minus e is g: 300, 150 and 50 give 400.
    r.summary.elements = {line(0, 0, szer, 0, 0.5),
                          label(2, 1.5, QStringLiteral("Przychód:"), suma, Align::Left, 30),
                          label(33, 1.5, d, suma, Align::Right, 55),
                          label(100, 1.5, QStringLiteral("Stan poprzedni:"), suma, Align::Left, 40),
                          label(141, 1.5, f, suma, Align::Right, szer - 141),
                          label(2, 7, QStringLiteral("Rozchod:"), suma, Align::Left, 30),
                          label(33, 7, e, suma, Align::Right, 55),
                          label(100, 7, QStringLiteral("Stan obecny:"), suma, Align::Left, 40),
                          label(141, 7, g, suma, Align::Right, szer - 141),
                          line(0, 13, szer, 13, 0.5)};
    return r;
}

}  // namespace

// Gives other files the layout alone, with no database or rows needed.
report::Report Uklad_raportu_kasowego(const QStringList& firma, const QString& b, const QString& c, const QString& i,
                                      const QString& d, const QString& e, const QString& f, const QString& g) {
    return uklad_raportu(firma, b, c, i, d, e, f, g);
}

report::Document Raport_kasowy(Stanowisko& st, const QString& od, const QString& do_, const Stan_kasy_konta& stan,
                               const QString& dzis) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select first 1 LINIA_1, LINIA_2, LINIA_3, MIASTO from FIRMA"));
    q.open();
    // Without a row in FIRMA the list stays empty, and its readers use value(), which returns an
    // empty text for a missing index.
    const QStringList firma = q.isEmpty() ? QStringList{}
                                          : QStringList{q.asString("LINIA_1"), q.asString("LINIA_2"),
                                                        q.asString("LINIA_3"), q.asString("MIASTO")};
    // The same query object runs the next select, so the first result is closed before the new
    // text is set.
    q.close();

    // Counts only what the period's sums count: od <= DATA <= do_.
    q.setSql(QStringLiteral(
        "select K.DATA, K.TYP_DK, K.CALY_NR_DK, K.WART, K.TYTUL,"
        " coalesce(case when K.ID_FI <> 0 then F.NAZWA_FI_1 else G.NAZWA_GO end, '') as NAZWA,"
        " coalesce(D.TYP_DOK, '') as TYP_DOK, coalesce(D.CALY_NR, '') as CALY_NR, coalesce(U.NAME, '') as NAME"
        " from L_KASA K"
        " left join L_FIRMY F on K.ID_FI <> 0 and F.ID_FI = K.ID_FI"
        " left join L_GOSCIE G on K.ID_FI = 0 and G.ID_GO = K.ID_GO"
        " left join L_DOKUMENTY D on K.ID_DOK <> 0 and D.ID_DOK = K.ID_DOK"
        " left join UZYTKOWNICY U on U.KOD_UZYT = K.KOD_UZYT"
        " where K.TYP_DK in ('KP', 'KW') and K.DATA >= :OD and K.DATA <= :DO"
        " order by K.DATA, K.TYP_DK, K.NR_DK, K.ID_KASA"));
    // The left joins keep a document whose counterparty, linked document or user is not found,
    // with an empty text in its place. On one day KP comes before KW, and ID_KASA settles the
    // order of equal numbers.
    q.bind({{QStringLiteral("OD"), od}, {QStringLiteral("DO"), do_}});
    q.open();
    // This order is shared by the rows filled below and the parameters of the insert: AA is the
    // date, EE the amount, II the issuer. A column moved in one must be moved in the other.
    const QStringList pola{"AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II"};
    std::vector<QStringList> wiersze;
    for (int i = 0, n = q.fetchAll(); i < n; ++i) {
        q.seek(i);
        wiersze.push_back({q.asString("DATA"), q.asString("TYP_DK").trimmed(), q.asString("CALY_NR_DK"),
                           q.asString("NAZWA").left(38), Kwota::z_pola(q, QStringLiteral("WART")).tekst(),
                           q.asString("TYP_DOK").trimmed(), q.asString("CALY_NR"), q.asString("TYTUL"),
                           q.asString("NAME")});
    }
    q.close();

    const db::Params komp{{QStringLiteral("KOMP"), st.komp}};
    // Only the rows of this KOMP go: a repeated report replaces its own lines and leaves those of
    // other KOMP values alone.
    Wykonaj(st, QStringLiteral("delete from TEMP_08 where KOMP = :KOMP"), komp);
    for (const QStringList& w : wiersze) {
        db::Params p = komp;
        // One index reads both lists, so each row must have as many entries as pola.
        for (int i = 0; i < pola.size(); ++i) p.push_back({pola[i], w[i]});
        Wykonaj(st,
                QStringLiteral("insert into TEMP_08 (KOMP, AA, BB, CC, DD, EE, FF, GG, HH, II) values (:KOMP, :AA, :BB,"
                               " :CC, :DD, :EE, :FF, :GG, :HH, :II)"),
                p);
    }
    const QString b = firma.value(3) + " " + dzis;
    const QString c = QStringLiteral("Raport kasowy");
    const QString i = "za okres od " + od + " do " + do_;
    const QString d = stan.przychod.tekst(), e = stan.rozchod.tekst();
    const QString f = stan.kasa.poprzedni.tekst(), g = stan.kasa.koncowy().tekst();
    Wykonaj(st, QStringLiteral("delete from TEMP_07 where KOMP = :KOMP"), komp);
    Wykonaj(
        st,
        QStringLiteral("insert into TEMP_07 (I, B, C, D, E, F, G, KOMP) values (:I, :B, :C, :D, :E, :F, :G, :KOMP)"),
        {{QStringLiteral("I"), i},
         {QStringLiteral("B"), b},
         {QStringLiteral("C"), c},
         {QStringLiteral("D"), d},
         {QStringLiteral("E"), e},
         {QStringLiteral("F"), f},
         {QStringLiteral("G"), g},
         {QStringLiteral("KOMP"), st.komp}});
    // wiersze is given away only now, after the inserts have read it. rows is a named local
    // because layout takes a pointer to it.
    report::TableRows rows(pola, std::move(wiersze));
    return report::layout(uklad_raportu(firma, b, c, i, d, e, f, g), &rows);
}
