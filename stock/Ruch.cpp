/*
 * Shows one article's movements as a single SQL statement that joins its lines in documents with
 * its lines in unsettled stays. The history window runs that statement directly with an order by,
 * while Zbuduj_ruch copies its rows into RUCH under the area's KOMP for printing. The printout
 * does not compute the history again: it reads RUCH as the last Zbuduj_ruch of the area left it,
 * so that call has to come first. The kind number KOL ties the parts together, because it both
 * orders the rows of one day and decides whether a quantity is added or subtracted.
 */
#include "stock/Ruch.h"

#include "platform/messages/Odmowa.h"

// The number is the position in the list plus one, so "FZ" gives 1 and "KFS" 9; an unknown kind is
// not found (-1) and gives 0. The decode in Zapytanie_historii numbers the same kinds on its own,
// so both lists must change together. "Pobyt" is answered first because it is not in the list.
int Kolejnosc_ruchu(const QString& typ_dok) {
    static const QStringList kolejnosc = {"FZ", "PZ", "PW", "KFZ", "FS", "PA", "WZ", "RW", "KFS"};
    if (typ_dok == QLatin1String("Pobyt")) return Kol_pobytu;
    return int(kolejnosc.indexOf(typ_dok)) + 1;
}

// Fills three slots of one statement: %1 the price columns, %2 the join to the corrected line, %3
// the running quantity. For a service the join is left out and the running quantity is a typed
// null, so the columns stay the same for both.
QString Zapytanie_historii(bool towar) {
    // A correction line of a good shows the prices of the line it corrects (0 when that is gone).
    const QString ceny = towar ? QStringLiteral(
                                     "iif(D.TYP_DOK in ('KFS', 'KFZ'), coalesce(K.WART_JN, 0), P.WART_JN),"
                                     " iif(D.TYP_DOK in ('KFS', 'KFZ'), coalesce(K.WART_JB, 0), P.WART_JB)")
                               : QStringLiteral("P.WART_JN, P.WART_JB");
    // A left join, so a correction whose corrected line is gone still gives a row. The condition
    // on TYP_DOK keeps K empty for other kinds of document.
    const QString korekta =
        towar ? QStringLiteral(" left join L_POZDOK K on K.ID_POZDOK = P.NR_POZ_KOR and D.TYP_DOK in ('KFS', 'KFZ')")
              : QString();
    // Each line its own running quantity: the line's key orders the lines of one document or stay.
    const QString narastajaco =
        towar ? QStringLiteral(
                    "sum(iif(R.KOL <= 4, R.ILOSC, -R.ILOSC)) over (order by R.DATA_SPR, R.KOL, R.NR, R.ID_POZ)")
              : QStringLiteral("cast(null as numeric(18, 3))");
    // Both halves of the union must give their columns in the order of the list after R, and the
    // outer select in the order of the insert in Zbuduj_ruch. Stay lines get KOL 10 and so
    // subtract: a PZ of 10, then an FS of 3 and a stay line of 2 give running quantities 10, 7 and
    // 5. On one date receipts come before issues, whatever order they were entered in.
    return QStringLiteral(
               "select R.TYP_DOK, R.CALY_NR, R.DATA_SPR, R.NAZWA, R.ILOSC, R.WART_JN, R.WART_JB, %3 as ILOSC_NAR,"
               " R.ID, R.NR, R.KOL, R.ID_POZ from ("
               "select D.TYP_DOK, D.CALY_NR, D.DATA_SPR, coalesce(F.NAZWA_FI_1, ''), P.ILOSC,"
               " %1, D.ID_DOK, D.NR_DOK,"
               " decode(D.TYP_DOK, 'FZ', 1, 'PZ', 2, 'PW', 3, 'KFZ', 4, 'FS', 5, 'PA', 6, 'WZ', 7, 'RW', 8, 'KFS', 9)"
               ", P.ID_POZDOK"
               " from L_POZDOK P join L_DOKUMENTY D on D.ID_DOK = P.ID_DOK"
               " left join L_FIRMY F on F.ID_FI = D.ID_FI%2"
               " where P.ID_TW = :ID_TW and D.STATUS = 'N'"
               " and D.TYP_DOK in ('FZ', 'PZ', 'PW', 'KFZ', 'FS', 'PA', 'WZ', 'RW', 'KFS')"
               " union all "
               "select cast('Pobyt' as varchar(5)), B.CALY_NR_PB, B.DATA_ROZ, coalesce(G.NAZWA_GO, ''), P.ILOSC,"
               " P.WART_JN, P.WART_JB, B.ID_PB, B.ID_PB, 10, P.ID_POZPB"
               " from L_POZPB P join L_POBYT B on B.ID_PB = P.ID_PB left join L_GOSCIE G on G.ID_GO = B.ID_GO"
               " where P.ID_TW = :ID_TW and B.ROZLICZ = 'N'"
               ") R (TYP_DOK, CALY_NR, DATA_SPR, NAZWA, ILOSC, WART_JN, WART_JB, ID, NR, KOL, ID_POZ)")
        .arg(ceny, korekta, narastajaco);
}

// The numbers are positions in the outer select list, so a column added or moved there shifts
// them. The order matches the one inside the running sum; with another order the running column
// would not follow from row to row.
QString Zapytanie_historii_w_kolejnosci(bool towar) {
    // DATA_SPR, KOL, NR, ID_POZ
    return Zapytanie_historii(towar) + QStringLiteral(" order by 3, 11, 10, 12");
}

// The article is looked up before the old rows are deleted, so a refusal leaves the area's
// previous history in place.
int Zbuduj_ruch(Stanowisko& st, int id_tw) {
    const QString typ = [&] {
        st.transakcja.ensureStarted();
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral("select TYP_TW from L_TOWARY where ID_TW = :ID_TW"));
        q.bind("ID_TW", id_tw);
        q.open();
        return q.isEmpty() ? QString() : q.asString("TYP_TW");
    }();
    if (typ.isEmpty()) msg::odmow(QStringLiteral("Tego towaru lub usługi nie ma już na liście !"));
    // Types T and X are both goods, the same pair whose stock stock/Stany.cpp moves; other types
    // are treated as services.
    const bool towar = typ == QLatin1String("T") || typ == QLatin1String("X");
    Zwolnij_ruch(st);
    // H.* is matched to the column list by position only, with KOMP added last.
    return Wykonaj(st,
                   QStringLiteral("insert into RUCH (TYP_DOK, CALY_NR, DATA_SPR, NAZWA, ILOSC, WART_JN, WART_JB,"
                                  " ILOSC_NAR, ID, NR, KOL, ID_POZ, KOMP) select H.*, :KOMP from (%1) H")
                       .arg(Zapytanie_historii(towar)),
                   {{"ID_TW", id_tw}, {"KOMP", st.komp}});
}

void Zwolnij_ruch(Stanowisko& st) {
    Wykonaj(st, QStringLiteral("delete from RUCH where KOMP = :KOMP"), {{"KOMP", st.komp}});
}

// ---- Printout ----

namespace {
// Replaces each dot, so it is meant for number columns only.
QString z_przecinkiem(const QString& liczba) { return QString(liczba).replace('.', ','); }

// Builds the layout from one table of columns, so the heading and the row of a column share their
// x and width. In the title, a is the upper line and c the lower, larger one.
report::Report uklad_ruchu(const QString& a, const QString& c) {
    using namespace report;
    Report r;
    r.name = QStringLiteral("Ruch towaru / usługi");
    const Font maly{QStringLiteral("Arial"), 8};
    const Font tytul_a{QStringLiteral("Arial"), 12, true};
    const Font tytul_c{QStringLiteral("Arial"), 14, true};
    const Font naglowek{QStringLiteral("Arial"), 8, true};
    r.title.height = 22;
    r.title.elements = {label(0, 2, a, tytul_a, Align::Center, 190), label(0, 10, c, tytul_c, Align::Center, 190),
                        date(150, 18, maly, Align::Right, 40)};
    // Columns: x and width in millimetres.
    struct Kolumna {
        double x, w;
        QString gora, dol, pole;
        Align align;
    };
    // Each x is the previous x plus its width (8 + 12 = 20, 20 + 30 = 50), and the last column
    // ends at 172 + 18 = 190, the width of the title and of the row line. A changed width means
    // moving the columns after it.
    const Kolumna k[] = {
        {0, 8, "L.p.", "", "", Align::Right},
        {8, 12, "Rodzaj", "dok.", "TYP_DOK", Align::Center},
        {20, 30, "Nr dok.", "", "CALY_NR", Align::Left},
        {50, 20, "Data", "", "DATA_SPR", Align::Left},
        {70, 50, "Nazwa firmy / Wynajmujący", "", "NAZWA", Align::Left},
        {120, 16, "Ilość", "", "ILOSC", Align::Right},
        {136, 18, "Wartość", "netto", "WART_JN", Align::Right},
        {154, 18, "Wartość", "brutto", "WART_JB", Align::Right},
        {172, 18, "Ilość", "narastająco", "ILOSC_NAR", Align::Right},
    };
    r.columnHeader.height = 10;
    r.detail.height = 5;
    for (const Kolumna& c : k) {
        r.columnHeader.elements.push_back(frame(c.x, 0, c.w, 10));
        r.columnHeader.elements.push_back(label(c.x + 0.5, 1, c.gora, naglowek, Align::Center, c.w - 1));
        if (!c.dol.isEmpty())
            r.columnHeader.elements.push_back(label(c.x + 0.5, 5, c.dol, naglowek, Align::Center, c.w - 1));
        // An empty field name marks the "L.p." column, which prints the row's number instead of a
        // query column.
        if (c.pole.isEmpty()) {
            r.detail.elements.push_back(rowNumber(c.x, 0.5, maly, Align::Right, c.w - 1));
            continue;
        }
        // A company's name may run to 80 letters: two lines of smaller print within the row.
        if (c.pole == QLatin1String("NAZWA")) {
            r.detail.elements.push_back(memoField(c.x + 0.5, 0.3, c.w - 1, 4.5, c.pole, maly, false));
            continue;
        }
        // Right alignment also serves as the mark of a number: those columns get the decimal
        // comma, the others print as read.
        const bool liczba = c.align == Align::Right;
        r.detail.elements.push_back(field(c.x + 0.5, 0.5, c.pole, maly, c.align, c.w - 1,
                                          liczba ? std::function<QString(const QString&)>(z_przecinkiem) : nullptr));
    }
    r.detail.elements.push_back(line(0, 5, 190, 5, 0.1));
    return r;
}

}  // namespace

report::Document Przygotuj_wydruk_ruchu(Stanowisko& st, const Naglowek_ruchu& n) {
    const QString a = n.rodzaj == QStringLiteral("Usługa:") ? QString() : QStringLiteral("Stan aktualny: ") + n.stan;
    const QString c = n.rodzaj + " " + n.nazwa;
    // The old header row goes first, so the select below finds exactly one row for the area.
    Wykonaj(st, QStringLiteral("delete from TEMP_07 where KOMP = :KOMP"), {{"KOMP", st.komp}});
    Wykonaj(st, QStringLiteral("insert into TEMP_07 (A, C, KOMP) values (:A, :C, :KOMP)"),
            {{"A", a}, {"C", c}, {"KOMP", st.komp}});
    db::Query naglowek(st.polaczenie, st.transakcja);
    naglowek.setSql(QStringLiteral("select A, C from TEMP_07 where KOMP = :KOMP"));
    naglowek.bind("KOMP", st.komp);
    naglowek.open();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(Zapytanie_ruchu);
    q.bind("KOMP", st.komp);
    q.open();
    report::Report r = uklad_ruchu(naglowek.asString("A"), naglowek.asString("C"));
    // Printed also when there are no rows.
    report::QueryRows wiersze(q);
    // The rows are read through q during the layout, so q has to stay open until it returns.
    return report::layout(r, &wiersze);
}
