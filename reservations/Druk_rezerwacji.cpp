/*
 * Turns database rows and reservation records into laid-out documents for printing. For a list,
 * the caller's choice of period or current rows decides the header text and the SQL condition; the
 * rows then pass through a form whose columns are switched by Czesci_listy, so reservations and
 * stays share one layout. The confirmation letter takes no row source: its texts are placed one by
 * one at fixed positions on a portrait page. Both kinds read the owner's lines from FIRMA in the
 * workstation's transaction. The letter's remarks come from the database, so they have to be
 * stored before it is built.
 */
#include "reservations/Druk_rezerwacji.h"

#include "core/Teksty.h"
#include "platform/messages/Odmowa.h"
#include "reservations/Rezerwacje.h"

namespace {

using namespace report;

const Font kArialCe{QStringLiteral("Arial CE"), 10};
const Font kNaglowek{QStringLiteral("Times New Roman CE"), 8, true};

struct Firma {
    QString linie[7];
    QString miasto;
};

// Makes sure a transaction is running first, because a printout may be the first thing to touch
// the database. When FIRMA has no row, the empty structure comes back and the printouts go on with
// blank owner's lines instead of failing.
Firma czytaj_firme(Stanowisko& st) {
    Firma f;
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select first 1 * from FIRMA"));
    q.open();
    if (q.isEmpty()) return f;
    // Columns are numbered from 1 and the array from 0: i = 0 reads LINIA_1 and i = 6 reads
    // LINIA_7.
    for (int i = 0; i < 7; ++i) f.linie[i] = q.asString(QStringLiteral("LINIA_%1").arg(i + 1));
    f.miasto = q.asString(QStringLiteral("MIASTO"));
    return f;
}

// Formatter handed to the amount fields of the list. Empty text is returned untouched, so a row
// without an amount keeps an empty cell and the parser is not asked to read nothing.
QString kwota(const QString& v) { return v.isEmpty() ? v : Kwota::z_tekstu(v).tekst(); }

}  // namespace

// The values follow the declaration order of Czesci_listy. The first flag belongs to the
// confirmation column and the last to the cost column, so a member inserted in the middle of the
// structure shifts the meaning of both initialisers.
Czesci_listy Czesci_listy_rezerwacji() {
    return {QStringLiteral("Nr rezerw."),
            QStringLiteral("Rezerwacja"),
            QStringLiteral("CALY_NR_REZ"),
            QStringLiteral("Potwierdzona"),
            true,
            QStringLiteral("Koszt pobytu"),
            true};
}

// The stay variant switches off confirmation and cost and leaves their titles empty as well. Both
// are needed: the column header prints its titles without looking at the flags.
Czesci_listy Czesci_listy_pobytow() {
    return {QStringLiteral("Nr pobytu"), QStringLiteral("Pobyt"), QStringLiteral("CALY_NR_PB"), {}, false, {}, false};
}

// Builds the form only, without touching the database. Each band counts its vertical positions
// from its own top, while horizontal positions are shared: a column moved in the header must be
// moved in the detail too.
Report Uklad_listy_pobytow_rezerwacji(const Naglowek_listy& n, const Czesci_listy& c) {
    Report r;
    r.name = QStringLiteral("Lista pobytów / rezerwacji");
    r.page.orientation = Orientation::Landscape;
    const double w = r.page.bodyWidth();  // 277

    r.title.height = 32.5;
    // The widths keep the three blocks of the top rows apart. With w = 277 the owner's lines end
    // at 100, the title runs from 102 for 277 - 204 = 73 and so ends at 175, and the place and
    // date start at 177. A longer width for one of them would run into its neighbour.
    r.title.elements = {
        // The owner's lines keep left of the title and of the place and date.
        label(0, 0, n.linia_1, kArialCe, Align::Left, 100),
        label(0, 4.2, n.linia_2, kArialCe, Align::Left, 100),
        label(0, 8.5, n.linia_3, kArialCe, Align::Left, 100),
        label(177, 0, n.b, {}, Align::Right, w - 177),
        label(102, 8.5, n.c, {QStringLiteral("Times New Roman CE"), 14, true}, Align::Center, w - 204),
        label(0, 16.9, n.a, {QStringLiteral("Times New Roman CE"), 12}, Align::Center, w),
    };

    // The short rule from 119.1 to 157.7 groups the two date columns under the shared period
    // title; "od" and "do" are one label, spaced apart by 23 blanks to stand over both dates.
    r.columnHeader.height = 10.6;
    r.columnHeader.elements = {
        line(0, 0, w, 0, 0.5),
        label(4.2, 1.0, QStringLiteral("L.p."), kNaglowek),
        label(12.7, 1.0, c.tytul_numeru, kNaglowek),
        label(31.8, 1.0, QStringLiteral("Nazwisko i imię"), kNaglowek),
        label(130.2, 0.8, c.tytul_okresu, kNaglowek),
        line(119.1, 5.0, 157.7, 5.0),
        label(124.9, 5.6, QStringLiteral("od") + QString(23, u' ') + QStringLiteral("do"), kNaglowek),
        label(160.1, 1.0, c.tytul_kosztu, kNaglowek),
        label(183.4, 1.0, QStringLiteral("Wpłacona zaliczka"), kNaglowek),
        label(219.3, 1.0, c.tytul_potwierdzenia, kNaglowek),
        label(244.7, 1.0, QStringLiteral("Dorosłych"), kNaglowek),
        label(263.8, 1.0, QStringLiteral("Dzieci"), kNaglowek),
        line(0, 10.6, w, 10.6, 0.5),
    };

    const Font pogrubiony{QStringLiteral("Arial"), 10, true};
    r.detail.height = 12.7;
    // Several widths are the distance to the next column less a gap of 1: the guest's name gets
    // 119.1 - 31.8 - 1 = 86.3. The advance is placed from its right edge instead, starting at
    // 206.1 - 26 = 180.1, so amounts of different length line up at 206.1. The room list has the
    // second line to itself and takes the rest of the width.
    r.detail.elements = {
        rowNumber(0, 1.1, pogrubiony, Align::Right, 9.8),
        field(12.7, 1.1, c.pole_numeru, {}, Align::Right, 15.1),
        field(31.8, 1.1, QStringLiteral("NAZWA_GO"), {}, Align::Left, 119.1 - 31.8 - 1),
        field(119.1, 1.1, QStringLiteral("DATA_ROZ"), {}, Align::Left, 140.5 - 119.1 - 1),
        field(140.5, 1.1, QStringLiteral("DATA_ZAK"), {}, Align::Left, 18),
        field(206.1 - 26, 1.1, QStringLiteral("ZAL"), {}, Align::Right, 26, kwota),
        field(246.6, 1.1, QStringLiteral("ILOSC"), {}, Align::Center, 10.3),
        field(261.4, 1.1, QStringLiteral("ILOSC_D"), {}, Align::Center, 14.6),
        label(2.1, 6.35, QStringLiteral("Pokoje:"), {QStringLiteral("Times New Roman"), 10}, Align::Left, 12.3),
        field(14.8, 6.35, QStringLiteral("LISTA_POK"), {}, Align::Left, w - 14.8),
        line(0, 12.7, w, 12.7),
    };
    // The stay list prints these in white: nothing visible, so nothing at all here.
    if (c.koszt_widoczny)
        r.detail.elements.push_back(field(159, 1.1, QStringLiteral("PRZEWID"), {}, Align::Right, 177.3 - 159, kwota));
    // The row source must deliver POTWIERDZ only when this flag is set, since otherwise no element
    // refers to it.
    if (c.potwierdzenie_widoczne)
        r.detail.elements.push_back(field(219.3, 1.1, QStringLiteral("POTWIERDZ"), {}, Align::Center, 20.4));

    r.summary.height = 2;
    r.summary.elements = {line(0, 1, w, 1)};
    return r;
}

report::Document Lista_do_druku(Stanowisko& st, const Wybor_listy_rezerwacji& w, const Rodzaj_listy& r) {
    const Firma f = czytaj_firme(st);
    Naglowek_listy n;
    // The period line stays empty for the current list, where od and do_ have no meaning. The
    // dates are printed in the same text form in which they are bound to the query.
    n.a = w.za_okres ? QStringLiteral("w okresie od ") + w.od + QStringLiteral(" do ") + w.do_ : QString();
    n.b = f.miasto + QStringLiteral(" ") + w.dzis;
    n.c = w.za_okres ? r.tytul_okresu : r.tytul_aktualnych;
    n.linia_1 = f.linie[0];
    n.linia_2 = f.linie[1];
    n.linia_3 = f.linie[2];

    // Deleting first leaves one header row for this KOMP however often the list is printed, and
    // rows of other workstations stay untouched. The layout below takes its texts from n directly
    // and does not read the row back.
    Wykonaj(st, QStringLiteral("delete from TEMP_07 where KOMP = :KOMP"), {{QStringLiteral("KOMP"), st.komp}});
    Wykonaj(st, QStringLiteral("insert into TEMP_07 (A, B, C, KOMP) values (:A, :B, :C, :KOMP)"),
            {{QStringLiteral("A"), n.a},
             {QStringLiteral("B"), n.b},
             {QStringLiteral("C"), n.c},
             {QStringLiteral("KOMP"), st.komp}});

    db::Query q(st.polaczenie, st.transakcja);
    // A table name cannot be an SQL parameter, so it is put into the text; arg replaces each %1 in
    // the string. The left join keeps rows whose guest is not found, with an empty name.
    QString sql = QStringLiteral(
                      "select %1.*, L_GOSCIE.NAZWA_GO from %1 left join L_GOSCIE on %1.ID_GO = "
                      "L_GOSCIE.ID_GO where ")
                      .arg(r.tabela);
    // The period tests the arrival date alone, both ends included. For 2024-05-01 to 2024-05-31,
    // an arrival on 31 May is listed, while one on 30 April is left out even if the guest stays
    // into May.
    sql += w.za_okres ? QStringLiteral("%1.DATA_ROZ >= :OD and %1.DATA_ROZ <= :DO").arg(r.tabela)
                      : QStringLiteral("%1.ARCH = 'N'").arg(r.tabela);
    sql += QStringLiteral(" order by %1.DATA_ROZ, L_GOSCIE.NAZWA_GO").arg(r.tabela);
    q.setSql(sql);
    // OD and DO occur in the SQL of the period variant only, so the list of current rows has
    // nothing to bind.
    if (w.za_okres) q.bind({{QStringLiteral("OD"), w.od}, {QStringLiteral("DO"), w.do_}});
    q.open();
    // The rows are read through q while the form is laid out, so both objects have to live until
    // layout returns.
    QueryRows wiersze(q);
    return layout(Uklad_listy_pobytow_rezerwacji(n, r.czesci), &wiersze);
}

report::Document Lista_rezerwacji_do_druku(Stanowisko& st, const Wybor_listy_rezerwacji& w) {
    return Lista_do_druku(st, w,
                          {QStringLiteral("L_REZERWA"), QStringLiteral("Lista rezerwacji"),
                           QStringLiteral("Lista aktualnych rezerwacji"), Czesci_listy_rezerwacji()});
}

// ---------------------------------------------------------------- confirmation

void Sprawdz_potwierdzenie(Stanowisko& st, int id_rez) {
    // The exact text "Tak" counts as confirmed; "Nie", an empty value or another spelling is
    // refused.
    if (Czytaj_rezerwacje(st, id_rez).potwierdz != "Tak") msg::odmow(Rezerwacja_niepotwierdzona);
}

// Runs in the current transaction without committing. The remarks are bound as a blob, apart from
// the key.
void Zapisz_uwagi_potwierdzenia(Stanowisko& st, int id_rez, const QString& uwagi) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("update L_REZERWA set UWAGI_P = :U where ID_REZ = :ID"));
    q.bindBlob(QStringLiteral("U"), uwagi);
    q.bind(QStringLiteral("ID"), id_rez);
    q.execute();
}

// Does not test the confirmation itself, so callers run Sprawdz_potwierdzenie first.
report::Document Potwierdzenie_do_druku(Stanowisko& st, int id_rez, const Dane_potwierdzenia& d) {
    const Rezerwacja r = Czytaj_rezerwacje(st, id_rez);
    const Firma f = czytaj_firme(st);
    const Font tytul{QStringLiteral("Times New Roman CE"), 16, true};

    Report rep;
    rep.name = QStringLiteral("Potwierdzenie rezerwacji");
    rep.page.orientation = Orientation::Portrait;
    const double w = 190;
    Band& b = rep.title;
    // One title band carries the whole letter, hence a height close to the full page.
    b.height = 276;
    // The letterhead keeps left of the place and date and of the logo.
    for (int i = 0; i < 7; ++i) b.elements.push_back(label(8.5, 4.2 * i, f.linie[i], kArialCe, Align::Left, 120));
    b.elements.push_back(label(130, 0, f.miasto + QStringLiteral(", ") + d.dzis, kArialCe, Align::Right, 188.9 - 130));
    // An empty path adds no image element at all, so layout has no file to open.
    if (!d.logo.isEmpty()) b.elements.push_back(image(133.4, 16.9, 52.9, 26.5, d.logo));
    b.elements.push_back(label(0, 46.6, QStringLiteral("Potwierdzenie rezerwacji"), tytul, Align::Center, w));
    b.elements.push_back(label(0, 55.0, QStringLiteral("nr ") + r.caly_nr, tytul, Align::Center, w));
    b.elements.push_back(label(19.1, 67.7, QStringLiteral("Dla:"), {QStringLiteral("Arial CE"), 10, true}));
    b.elements.push_back(label(19.1, 74.1, r.nazwa_go, kArialCe, Align::Left, w - 19.1));
    b.elements.push_back(
        label(19.1, 78.3, r.ulica_go + QStringLiteral(" ") + r.nr_go, kArialCe, Align::Left, w - 19.1));
    b.elements.push_back(
        label(19.1, 82.6, r.k_p_go + QStringLiteral(" ") + r.miasto_go, kArialCe, Align::Left, w - 19.1));
    b.elements.push_back(label(19.1, 86.8, r.tel_go, kArialCe, Align::Left, w - 19.1));
    b.elements.push_back(
        label(12.7, 95.3, QStringLiteral("Mamy przyjemność potwierdzić Państwa rezerwację wg następujących danych:"),
              {QStringLiteral("Arial CE"), 12}));
    // Captions end at 55.3 and values begin at 61.4, which leaves a gutter of 6.1 between them.
    // The number of guests is the sum of both counts: 2 adults and 1 child print as 3.
    const struct {
        double y;
        QString podpis, wartosc;
    } pary[] = {
        {105.8, QStringLiteral("Przyjazd w dniu:"), r.data_roz},
        {112.2, QStringLiteral("Wyjazd w dniu:"), r.data_zak},
        {118.5, QStringLiteral("Nr pokoi:"), r.lista_pok},
        {124.9, QStringLiteral("Liczba gości:"), QString::number(r.ilosc + r.ilosc_d)},
        {131.2, QStringLiteral("Koszt pobytu:"), r.przewid.tekst()},
        {137.6, QStringLiteral("Zaliczka:"), r.zal.tekst()},
    };
    for (const auto& p : pary) {
        b.elements.push_back(label(0, p.y, p.podpis, kArialCe, Align::Right, 55.3));
        b.elements.push_back(label(61.4, p.y, p.wartosc, kArialCe, Align::Left, w - 61.4));
    }
    b.elements.push_back(label(14.8, 148.2, QStringLiteral("Podane kwoty zawierają podatek VAT"), kArialCe));
    b.elements.push_back(label(
        14.8, 152.4,
        QStringLiteral("Doba hotelowa trwa od godz. ") + d.poczatek_doby + QStringLiteral(" do godz. ") + d.koniec_doby,
        kArialCe));
    // The box for the remarks is fixed: 160.9 + 44 = 204.9, just above the closing wish at 207.4.
    // Enlarging it means moving the wish down.
    b.elements.push_back(memo(14.8, 160.9, 170, 44, r.uwagi_p, kArialCe, false));
    b.elements.push_back(label(0, 207.4, QStringLiteral("Zapraszamy i życzymy miłego pobytu !"),
                               {QStringLiteral("Times New Roman CE"), 16, false, true}, Align::Center, w));
    return layout(rep);
}
