/*
 * Works out the bank's commission on a card payment, settles the payment, and prints the list of
 * those still open. The two Prowizja_z_... functions are pure arithmetic and keep commission plus
 * remainder equal to the amount; their result is handed to Rozlicz_platnosc_karta. Settlement runs
 * in the transaction held by `st`: it locks the L_KART row, tests ARCH, reads the payment, and
 * only then books the BP, archives the row, books the BW and recomputes the open item. The tests
 * hold only while the row is locked, so that order must stay. The print reads its rows, adds up
 * the total and passes both to a fixed page layout.
 */
#include "cash/Nalez_kart.h"

#include "cash/Kasa.h"
#include "core/Platnosci_dokumentu.h"
#include "platform/messages/Odmowa.h"

#include <algorithm>

// Has no where clause, so a reader appends its own condition. The left joins keep a payment whose
// user or document is missing; such a row reads ID_FI as 0.
const QString Lista_nalez_kart_z = QStringLiteral(
    "select L_KART.ID_PL, L_KART.ID_DOK, L_KART.WART, L_KART.NR_KARTY, L_KART.DATA, L_KART.KOD_UZYT, L_KART.ODB_K,"
    " L_KART.ARCH, L_KART.PROW_P, L_KART.PROW_KW, L_KART.ID_REZ, L_KART.ID_PB, UZYTKOWNICY.NAME,"
    " L_DOKUMENTY.TYP_DOK, L_DOKUMENTY.CALY_NR, coalesce(L_DOKUMENTY.ID_FI, 0) as ID_FI from L_KART"
    " left join UZYTKOWNICY on UZYTKOWNICY.KOD_UZYT = L_KART.KOD_UZYT"
    " left join L_DOKUMENTY on L_KART.ID_DOK <> 0 and L_DOKUMENTY.ID_DOK = L_KART.ID_DOK");

namespace {

// n / d rounded half up (ties towards plus infinity).
qint64 podziel(__int128 n, __int128 d) {
    // The sign is moved to the numerator so that the correction below has to look at only one
    // sign. `d` must not be 0.
    if (d < 0) n = -n, d = -d;
    // Rounding half up is floor(n/d + 1/2), written as (2n + d) / 2d to stay in whole numbers: 5/2
    // gives 12/4 = 3, and -5/2 gives -8/4 = -2.
    const __int128 licznik = 2 * n + d, mianownik = 2 * d;
    __int128 q = licznik / mianownik;
    // C++ division cuts towards zero, which for a negative fraction is one above the floor. For
    // -7/4 the quotient -10/8 is cut to -1 and corrected to -2.
    if (licznik % mianownik != 0 && licznik < 0) --q;
    return qint64(q);
}

// The ends may come in either order. With a negative amount the range 0 ... amount is reversed,
// and std::clamp requires its low end not to exceed the high one.
Kwota w_granicach(Kwota k, Kwota a, Kwota b) { return std::clamp(k, std::min(a, b), std::max(a, b)); }

}  // namespace

// Takes no lock. A caller that acts on the values must lock the row first, as
// Rozlicz_platnosc_karta does.
Platnosc_karta Czytaj_platnosc_karta(Stanowisko& st, int id_pl) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(Lista_nalez_kart_z + QStringLiteral(" where L_KART.ID_PL = :ID"));
    q.bind(QStringLiteral("ID"), id_pl);
    q.open();
    if (q.isEmpty()) throw msg::Odmowa(Komunikat_brak_platnosci_karta);
    Platnosc_karta p;
    p.id_pl = int(q.asInt(QStringLiteral("ID_PL")));
    p.id_dok = int(q.asInt(QStringLiteral("ID_DOK")));
    p.id_fi = int(q.asInt(QStringLiteral("ID_FI")));
    p.typ_dok = q.asString(QStringLiteral("TYP_DOK")).trimmed();
    p.caly_nr = q.asString(QStringLiteral("CALY_NR"));
    p.nr_karty = q.asString(QStringLiteral("NR_KARTY"));
    p.odb_k = q.asString(QStringLiteral("ODB_K"));
    p.data = q.asString(QStringLiteral("DATA"));
    p.wart = Kwota::z_pola(q, QStringLiteral("WART"));
    return p;
}

Kwota Prowizja_banku(Stanowisko& st) { return Suma_kwot(st, QStringLiteral("select first 1 PROWIZJA from SYSTEM")); }

Prowizja_karty Prowizja_z_procentu(Kwota wart, Kwota procent) {
    Prowizja_karty p;
    // 10000 hundredths are 100,00, the upper end for a percent held as an amount.
    p.procent = w_granicach(procent, Kwota(), Kwota::z_groszy(10000));
    // The percent's hundredths become a decimal with two places: 2,10 is 210 with scale 2. On
    // 250,00 that gives a commission of 5,25.
    p.prowizja = Kwota::procent(wart, db::Decimal{p.procent.grosze(), 2});
    // Taken by subtraction and not from the complementary percent, so rounding cannot make the two
    // parts miss the amount: 250,00 - 5,25 = 244,75.
    p.pozostalo = wart - p.prowizja;
    return p;
}

Prowizja_karty Prowizja_z_pozostalego(Kwota wart, Kwota pozostalo, Kwota procent) {
    // Without this exit the percent below would divide by zero. The percent is returned as passed
    // in, without clamping.
    if (wart == Kwota()) return {procent, Kwota(), Kwota()};
    Prowizja_karty p;
    p.pozostalo = w_granicach(pozostalo, Kwota(), wart);
    // The percent is derived from this commission, after clamping. With 244,75 left of 250,00 the
    // commission is 525 grosze, and 10000 x 525 / 25000 = 210, that is 2,10 %. The 128-bit product
    // cannot overflow for 64-bit amounts.
    p.prowizja = wart - p.pozostalo;
    // The percent in hundredths: 10000 x commission / amount.
    p.procent = Kwota::z_groszy(podziel(__int128(10000) * p.prowizja.grosze(), wart.grosze()));
    return p;
}

// The refusals thrown directly in this body come before the first booking. The writes share one
// transaction, so the caller must commit or roll back them together.
Wynik_karty Rozlicz_platnosc_karta(Stanowisko& st, int id_pl, const Prowizja_karty& prow, const QString& dzis,
                                   const QString& czas) {
    st.transakcja.ensureStarted();
    // The payment first: a second settlement of it waits here, then finds it archived.
    Ponawiaj_przy_konflikcie(
        [&] {
            // The query is created inside the lambda, so each run of it starts with a new one.
            db::Query q(st.polaczenie, st.transakcja);
            // In Firebird "with lock" locks the row when it is fetched and holds it until the
            // transaction ends, so the checks below stay true up to the last write.
            q.setSql(QStringLiteral("select ID_PL from L_KART where ID_PL = :ID with lock"));
            q.bind(QStringLiteral("ID"), id_pl);
            q.open();
            if (q.isEmpty()) throw msg::Odmowa(Komunikat_brak_platnosci_karta);
        },
        QStringLiteral(
            "Ta należność z karty jest właśnie rozliczana na innym stanowisku. Spróbuj ponownie za chwilę."));
    // Must follow the lock: counted earlier, the payment could be archived by another transaction
    // between this test and the booking.
    if (Liczba(st, QStringLiteral("select count(*) from L_KART where ID_PL = :ID and ARCH = 'T'"),
               {{QStringLiteral("ID"), id_pl}}) > 0)
        throw msg::Odmowa(Komunikat_karta_rozliczona);
    // Read under the lock, so what is booked is the stored amount and not a figure the caller
    // remembers.
    const Platnosc_karta k = Czytaj_platnosc_karta(st, id_pl);
    // The document's payments are settled through their owner: its open item is held meanwhile.
    if (k.id_dok > 0) Zajmij_zaleglosc(st, k.id_dok);
    // Clamping leaves a value unchanged exactly when it lies in the range. Both ends pass: 0,00
    // and the whole amount.
    if (w_granicach(prow.prowizja, Kwota(), k.wart) != prow.prowizja) throw msg::Odmowa(Komunikat_prowizja);

    Wynik_karty w;
    Zapis_kasy bp;
    bp.typ = QStringLiteral("BP");
    bp.data = dzis;
    bp.czas = czas;
    bp.id_dok = k.id_dok;
    bp.id_fi = k.id_fi;
    // The BP carries the gross amount and the BW below takes the commission off again: 250,00 in
    // and 5,25 out leave 244,75.
    bp.wart = k.wart;
    bp.tytul = QStringLiteral("Zapłata do dokumentu ") + k.typ_dok + " nr " + k.caly_nr;
    bp.p = Znak_karty;
    w.id_bp = Ksieguj_dokument_kasowy(st, bp);

    // Setting ARCH to 'T' is what the count above finds on a second attempt. KOD_UZYT is
    // overwritten: from here on it names the user who settled, not the one who took the card.
    Wykonaj(
        st,
        QStringLiteral("update L_KART set PROW_P = :PROC, PROW_KW = :PROW, ARCH = 'T', KOD_UZYT = :KOD where ID_PL = "
                       ":ID"),
        {{QStringLiteral("PROC"), prow.procent.parametr()},
         {QStringLiteral("PROW"), prow.prowizja.parametr()},
         {QStringLiteral("KOD"), st.kod_uzytkownika},
         {QStringLiteral("ID"), id_pl}});

    Zapis_kasy bw;
    bw.typ = QStringLiteral("BW");
    bw.data = dzis;
    bw.czas = czas;
    bw.id_dok = k.id_dok;
    bw.wart = prow.prowizja;
    // The number quoted is ID_PL, the key of the payment row, not the card's number.
    bw.tytul = QStringLiteral("Prowizja banku od transakcji kartą pł. nr ") + QString::number(id_pl);
    bw.p = Znak_prowizji;
    w.id_bw = Ksieguj_dokument_kasowy(st, bw);
    // Comes after both bookings so that the recomputation runs with them in place.
    if (k.id_dok > 0) Przelicz_zaleglosc(st, k.id_dok);
    return w;
}

// ---------------------------------------------------------------- the printed list

namespace {

using namespace report;

// The texts come ready-made: `a` the period, `b` town and date, `c` the title, `d` the total.
// `firma` may be empty, since value() gives an empty string for an absent index.
Report uklad_kart(const QStringList& firma, const QString& a, const QString& b, const QString& c, const QString& d) {
    const Font arial10{QStringLiteral("Arial CE"), 10};
    const Font tytul{QStringLiteral("Times New Roman CE"), 14, true};
    const Font okres{QStringLiteral("Arial CE"), 12};
    const Font razem{QStringLiteral("Arial CE"), 12, true};
    const Font kolumna{QStringLiteral("Times New Roman CE"), 10, true};
    const Font lp{QStringLiteral("Arial CE"), 10, true};
    Report r;
    r.name = QStringLiteral("Należności z kart");
    const double szer = r.page.bodyWidth();

    // Every text has its column: a long value shrinks inside it instead of running into the next.
    r.title.height = 32;
    r.title.elements = {label(0, 0, firma.value(0), arial10, Align::Left, 130),
                        label(0, 4.2, firma.value(1), arial10, Align::Left, 130),
                        label(0, 8.5, firma.value(2), arial10, Align::Left, 130),
                        label(132, 0, b, arial10, Align::Right, szer - 132),
                        label(0, 14.8, c, tytul, Align::Center, szer),
                        label(0, 23.3, a, okres, Align::Center, 136),
                        label(138, 23.3, QStringLiteral("Razem:"), razem, Align::Left, 15),
                        label(154, 23.3, d, razem, Align::Right, szer - 154)};

    // Columns: L.p. 0-12, date 14-35, name 36-89, amount 90-119, card 122-156, kind 158-172,
    // number 174-190.
    r.columnHeader.height = 10.6;
    // These headings share their x positions and widths with the detail fields below; move a
    // column in both places.
    r.columnHeader.elements = {line(0, 0, szer, 0, 0.5),
                               label(0, 3.2, QStringLiteral("L.p."), kolumna, Align::Right, 9.8),
                               label(14, 3.2, QStringLiteral("Data"), kolumna, Align::Left, 21),
                               label(36, 3.2, QStringLiteral("Nazwisko i imię"), kolumna, Align::Left, 53),
                               label(90, 3.2, QStringLiteral("Kwota"), kolumna, Align::Right, 28),
                               label(122, 3.2, QStringLiteral("Nr karty"), kolumna, Align::Left, 35),
                               label(158, 3.2, QStringLiteral("Rodz.dok."), kolumna, Align::Left, 12),
                               label(171, 3.2, QStringLiteral("Nr dok."), kolumna, Align::Left, szer - 171),
                               line(0, 10.6, szer, 10.6, 0.5)};

    r.detail.height = 6.35;
    // Field names must match the column names given to TableRows in Wydruk_nalez_kart.
    r.detail.elements = {rowNumber(0, 1.1, lp, Align::Right, 9.8),
                         field(14, 1.1, QStringLiteral("DATA"), arial10, Align::Left, 21),
                         field(36, 1.1, QStringLiteral("ODB_K"), arial10, Align::Left, 53),
                         field(90, 1.1, QStringLiteral("WART"), arial10, Align::Right, 28),
                         field(122, 1.1, QStringLiteral("NR_KARTY"), arial10, Align::Left, 35),
                         field(158, 1.1, QStringLiteral("TYP_DOK"), arial10, Align::Left, 12),
                         field(171, 1.1, QStringLiteral("CALY_NR"), arial10, Align::Left, szer - 171),
                         line(0, 6.35, szer, 6.35)};

    // Only a closing rule; the total stands in the title block.
    r.summary.height = 0.26;
    r.summary.elements = {line(0, 0, szer, 0)};
    return r;
}

}  // namespace

report::Document Wydruk_nalez_kart(Stanowisko& st, bool za_okres, const QString& od, const QString& do_,
                                   const QString& dzis) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select first 1 LINIA_1, LINIA_2, LINIA_3, MIASTO from FIRMA"));
    q.open();
    const QStringList firma = q.isEmpty() ? QStringList{}
                                          : QStringList{q.asString("LINIA_1"), q.asString("LINIA_2"),
                                                        q.asString("LINIA_3"), q.asString("MIASTO")};
    q.close();

    QString sql = QStringLiteral(
        "select L_KART.DATA, L_KART.ODB_K, L_KART.WART, L_KART.NR_KARTY, L_DOKUMENTY.TYP_DOK, L_DOKUMENTY.CALY_NR"
        " from L_KART left join L_DOKUMENTY on L_KART.ID_DOK <> 0 and L_DOKUMENTY.ID_DOK = L_KART.ID_DOK"
        " where L_KART.ARCH = 'N'");
    db::Params p;
    // The placeholders and their values are added together, so the statement never holds a
    // parameter that is not bound.
    if (za_okres) {
        sql += QStringLiteral(" and L_KART.DATA >= :OD and L_KART.DATA <= :DO");
        p = {{QStringLiteral("OD"), od}, {QStringLiteral("DO"), do_}};
    }
    // ID_PL comes last to fix the order of payments that agree in date, type and number.
    sql += QStringLiteral(" order by L_KART.DATA, L_DOKUMENTY.TYP_DOK, L_DOKUMENTY.CALY_NR, L_KART.ID_PL");
    q.setSql(sql);
    q.bind(p);
    q.open();
    std::vector<QStringList> wiersze;
    Kwota razem;
    for (int i = 0, ile = q.fetchAll(); i < ile; ++i) {
        q.seek(i);
        // The same value is added up and printed, so the total matches the rows shown.
        const Kwota k = Kwota::z_pola(q, QStringLiteral("WART"));
        razem += k;
        // The values must stay in the order of the column names given to TableRows below.
        wiersze.push_back({q.asString("DATA"), q.asString("ODB_K"), k.tekst(), q.asString("NR_KARTY"),
                           q.asString("TYP_DOK"), q.asString("CALY_NR")});
    }
    q.close();

    const QString a = za_okres ? "w okresie od " + od + " do " + do_ : QString();
    const QString b = firma.value(3) + " " + dzis;
    const QString c =
        za_okres ? QStringLiteral("Lista należności z kart") : QStringLiteral("Lista wszystkich należności z kart");
    const QString d = razem.tekst();
    // Deleting first leaves one header row for this KOMP however often the list is printed.
    Wykonaj(st, QStringLiteral("delete from TEMP_07 where KOMP = :KOMP"), {{QStringLiteral("KOMP"), st.komp}});
    Wykonaj(st, QStringLiteral("insert into TEMP_07 (A, B, C, D, KOMP) values (:A, :B, :C, :D, :KOMP)"),
            {{QStringLiteral("A"), a},
             {QStringLiteral("B"), b},
             {QStringLiteral("C"), c},
             {QStringLiteral("D"), d},
             {QStringLiteral("KOMP"), st.komp}});
    TableRows rows({QStringLiteral("DATA"), QStringLiteral("ODB_K"), QStringLiteral("WART"), QStringLiteral("NR_KARTY"),
                    QStringLiteral("TYP_DOK"), QStringLiteral("CALY_NR")},
                   std::move(wiersze));
    return layout(uklad_kart(firma, a, b, c, d), &rows);
}
