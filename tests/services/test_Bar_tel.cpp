/*
 * Checks bar charges and telephone calls from entry through gathering for a stay's bill to
 * archiving. Pure calculations are tested without a database; saving and gathering run on the
 * fixture's open transaction and are checked by counting rows with the expected values. Later
 * tests compare list queries with kept counters and set two workstations against each other, where
 * the order of commits decides what each one sees.
 */
#include "core/Teksty.h"
#include "core/Usuwanie.h"
#include "services/Bar_tel.h"
#include "services/Budzenia.h"
#include "services/Depozyt.h"
#include "services/Gosc_uslugi.h"
#include "services/Parking.h"
#include "services/Zawartosc_pobytu.h"
#include "tests/services/UslugiFixture.h"
#include "tests/support/db/Edycja_rownolegla.h"

using namespace uslugi;

// Net is gross / (1 + rate / 100), rounded to a whole grosz: 1230 at 22 % gives 1008.2, so 1008,
// and 1000 at 7 % gives 934.6, so 935. A negative gross mirrors the positive one, and a single
// grosz at 23 % stays 1.
TEST(Bar, NetFromGrossByTheLineCalculator) {
    struct Case {
        qint64 brutto;
        double stawka;
        qint64 netto;
    } const cases[] = {
        {1230, 23, 1000}, {1230, 22, 1008}, {1000, 7, 935}, {1000, 0, 1000}, {-1230, 23, -1000}, {1, 23, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Netto_z_brutto(Kwota::z_groszy(c.brutto), c.stawka), Kwota::z_groszy(c.netto))
            << c.brutto << " " << c.stawka;
}

// The arrival hour is included and the departure hour excluded: 14:00 on the 10th counts and 12:00
// on the 12th does not. On the day between, the hour does not matter, so 00:00 on the 11th counts.
TEST(Bar, PeriodRuleAtTheEdgesOfTheStay) {
    struct Case {
        QString d, h;
        bool w;
    } const cases[] = {
        {"2024-03-10", "14:00", true},  {"2024-03-10", "13:59", false}, {"2024-03-11", "00:00", true},
        {"2024-03-12", "11:59", true},  {"2024-03-12", "12:00", false}, {"2024-03-12", "23:59", false},
        {"2024-03-09", "20:00", false}, {"2024-03-13", "08:00", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(W_okresie_pobytu("2024-03-10", "2024-03-12", c.d, c.h, "14:00", "12:00"), c.w)
            << c.d.toStdString() << " " << c.h.toStdString();
    // A one-day stay: from the start of the hotel day on, or before its end.
    EXPECT_TRUE(W_okresie_pobytu("2024-03-10", "2024-03-10", "2024-03-10", "20:00", "14:00", "12:00"));
    EXPECT_TRUE(W_okresie_pobytu("2024-03-10", "2024-03-10", "2024-03-10", "11:00", "14:00", "12:00"));
    // 13:00 is neither from 14:00 on nor before 12:00, so it falls in the gap of a one-day stay.
    EXPECT_FALSE(W_okresie_pobytu("2024-03-10", "2024-03-10", "2024-03-10", "13:00", "14:00", "12:00"));
}

TEST_F(UslugiTest, BarChargeIsCheckedAndStoredWithItsNetValue) {
    // The hour starts as an empty input mask, which must be refused as not given. With it filled
    // in, the charge is valid and serves as the base for the cases below.
    Oplata_bar o{"2024-03-11", "  :  ", "17", "101", "napoje", Kwota::z_tekstu("12,30"), "A"};
    EXPECT_EQ(refusal([&] { Zapisz_bar(st(), o, 0, nullptr); }), "Musisz podać godzinę !");
    o.godz = " 9:05";
    // Each case spoils one field of a fresh copy of the valid charge, so the message can come only
    // from that field.
    const struct {
        std::function<void(Oplata_bar&)> zmien;
        QString komunikat;
    } braki[] = {
        {[](Oplata_bar& x) { x.nr_parag = ""; }, "Musisz podać nr paragonu !"},
        {[](Oplata_bar& x) { x.nr_pok = ""; }, "Musisz wybrać pokój !"},
        {[](Oplata_bar& x) { x.grupa = ""; }, "Musisz podać grupę !"},
        {[](Oplata_bar& x) { x.brutto = Kwota(); }, "Musisz podać cenę !"},
        {[](Oplata_bar& x) { x.kod_vat = ""; }, "Musisz wybrać stawkę VAT !"},
        {[](Oplata_bar& x) { x.nr_parag = "1a"; }, "Nr paragonu musi być liczbą całkowitą !"},
        {[](Oplata_bar& x) { x.kod_vat = "Q"; }, "Nie ma stawki VAT o kodzie Q !"},
    };
    for (const auto& b : braki) {
        Oplata_bar x = o;
        b.zmien(x);
        EXPECT_EQ(refusal([&] { Zapisz_bar(st(), x, 0, nullptr); }), b.komunikat);
    }
    // None of the refused saves may have left a row. Key 0 is excluded here as in the other counts
    // of charges.
    EXPECT_EQ(number("select count(*) from BAR where ID_BAR <> 0"), 0);

    // Key 0 asks for a new charge and the new key comes back. Net is 12.30 / 1.23 = 10.00, the
    // hour " 9:05" is stored as 09:05 and the group in capitals.
    const int id = Zapisz_bar(st(), o, 0, nullptr);
    EXPECT_EQ(number("select count(*) from BAR where ID_BAR = :I and WART_N = 10.00 and WART_B = 12.30 and"
                     " VAT_P = 23 and GODZ_BAR = '09:05' and TOWAR = 'NAPOJE' and ILOSC = 1 and ROZLICZ = 'N'",
                     {{"I", id}}),
              1);
    // An edit keeps the quantity and the settled mark.
    sql("update BAR set ROZLICZ = 'T' where ID_BAR = :I", {{"I", id}});
    // The lower-case VAT code is accepted. The expected net of 9.26 corresponds to a rate of 8 %:
    // 10.00 / 1.08 = 9.259.
    o.brutto = Kwota::z_tekstu("10,00");
    o.kod_vat = "b";
    // With an existing key the row is updated in place and the same key is returned.
    EXPECT_EQ(Zapisz_bar(st(), o, id, nullptr), id);
    EXPECT_EQ(number("select count(*) from BAR where ID_BAR = :I and WART_N = 9.26 and ROZLICZ = 'T' and ILOSC = 1",
                     {{"I", id}}),
              1);
}

TEST_F(UslugiTest, StayModeRefusesAChargeOutsideTheStay) {
    const int pb = pobyt("2024-03-10", "2024-03-12");
    obsada(pb, 101, 1, gosc("Anna Nowak"));
    // Passing the stay to a save turns on the checks of period and room; saves given nullptr skip
    // them.
    const Pobyt_oplat p{pb, "2024-03-10", "2024-03-12"};
    Oplata_bar o{"2024-03-10", "13:59", "1", "101", "BAR", Kwota::z_tekstu("5,00"), "A"};
    EXPECT_EQ(refusal([&] { Zapisz_bar(st(), o, 0, &p); }),
              "Data i godzina wystawienia paragonu musi zawierać się w okresie pobytu !");
    o.godz = "14:00";
    // The hour is now valid, so the refusal comes from the room: 102 exists but has no occupant in
    // this stay.
    o.nr_pok = "102";
    EXPECT_EQ(refusal([&] { Zapisz_bar(st(), o, 0, &p); }), "Pokój nr 102 nie należy do pobytu !");
    o.nr_pok = "101";
    EXPECT_GT(Zapisz_bar(st(), o, 0, &p), 0);

    // Noon on the departure day is already outside the stay, while 11:59 below is the last minute
    // inside it.
    Rozmowa r{"2024-03-12", "12:00", " 0:03:10", "101", Kwota::z_tekstu("1,20"), "0221234567"};
    EXPECT_EQ(refusal([&] { Zapisz_rozmowe(st(), r, 0, &p); }),
              "Data i godzina rozpoczęcia połączenia musi zawierać się w okresie pobytu !");
    r.godz = "11:59";
    // The extension is not part of the entry: the save takes it from room 101, giving 201. The
    // duration " 0:03:10" is stored with two digits for the hour.
    const int id = Zapisz_rozmowe(st(), r, 0, &p);
    EXPECT_EQ(
        number("select count(*) from TELE where ID_TELE = :I and NR_TEL = '201' and CZAS = '00:03:10'", {{"I", id}}),
        1);
    // An edit moves the call to the new room's extension and zeroes the pulses.
    sql("update TELE set IMPULSY = 7 where ID_TELE = :I", {{"I", id}});
    r.nr_pok = "103";
    // No stay is passed, so room 103 is accepted although the stay does not occupy it.
    Zapisz_rozmowe(st(), r, id, nullptr);
    EXPECT_EQ(number("select count(*) from TELE where ID_TELE = :I and NR_TEL = '203' and IMPULSY = 0", {{"I", id}}),
              1);
}

// The costs are powers of two, so the total alone shows which calls were gathered: 13.00 can only
// be 1 + 4 + 8. A wrongly included or dropped call would change the sum.
TEST_F(UslugiTest, TelephoneCallsAreGatheredByThePeriodRule) {
    const int pb = pobyt("2024-03-10", "2024-03-12");
    obsada(pb, 101, 1, gosc("Anna Nowak"));
    struct Call {
        QString nr_tel, data, godz, koszt;
        bool zebrana;
    } const calls[] = {
        {"201", "2024-03-10", "14:00", "1.00", true},   // at the arrival hour
        {"201", "2024-03-10", "13:59", "2.00", false},  // before it
        {"201", "2024-03-11", "03:00", "4.00", true},   {"201", "2024-03-12", "11:59", "8.00", true},
        {"201", "2024-03-12", "23:59", "16.00", false},  // departure day, after the departure hour
        {"203", "2024-03-11", "10:00", "32.00", false},  // another room
    };
    for (const Call& c : calls)
        sql("insert into TELE (DATA_TEL, GODZ_TEL, CZAS, NR_TEL, NR_WYB, KOSZT, ROZLICZ)"
            " values (:D, :H, '00:01:00', :T, '123', :K, 'N')",
            {{"D", c.data}, {"H", c.godz}, {"T", c.nr_tel}, {"K", c.koszt}});
    // Rows of another workstation are left alone.
    sql("insert into TEMP_12 (KOMP, ID_TELE, KOSZT) values ('INNY', 1, 99)");
    // A leftover row of this workstation, which gathering must clear first; otherwise the count
    // below would be 4 and the total higher by 99.00.
    sql("insert into TEMP_12 (KOMP, ID_TELE, KOSZT) values (:K, 1, 99)", {{"K", st().komp}});

    // Fills TEMP_12 for this workstation's name only. The stay is linked to the calls through its
    // occupied room 101, whose extension is 201.
    Zbierz_tel(st(), pb);
    EXPECT_EQ(number("select count(*) from TEMP_12 where KOMP = :K", {{"K", st().komp}}), 3);
    EXPECT_EQ(number("select count(*) from TEMP_12 where KOMP = :K and NR_POK = 101", {{"K", st().komp}}), 3);
    EXPECT_EQ(number("select count(*) from TEMP_12 where KOMP = :K and DATA_TEL = '2024-03-12' and GODZ_TEL = '23:59'",
                     {{"K", st().komp}}),
              0);
    EXPECT_EQ(Suma_telefonow(st()), Kwota::z_groszy(1300));
    EXPECT_EQ(Suma_telefonow(st()).tekst(), "13,00");
    EXPECT_EQ(number("select count(*) from TEMP_12 where KOMP = 'INNY'"), 1);

    // A checked-out stay reads its archived charges.
    sql("insert into BAR_ARCH (ID_BAR, ID_PB, DATA_BAR, GODZ_BAR, NR_POK, WART_B) values (900, :P, '2024-03-11', "
        "'10:00', 101, 12.30)",
        {{"P", pb}});
    // The last argument selects the archive, where the charge is found by the stay's key. BAR
    // itself has no charge in this test, so the 12.30 can come only from BAR_ARCH.
    Zbierz_bar(st(), pb, true);
    EXPECT_EQ(Suma_baru(st()), Kwota::z_groszy(1230));
    // The bill is the plain sum of its parts in grosze: 10000 + 25000 + 1230 + 345 + 0 = 36575.
    EXPECT_EQ(Koszt_pobytu({Kwota::z_groszy(10000), Kwota::z_groszy(25000), Kwota::z_groszy(1230), Kwota::z_groszy(345),
                            Kwota()}),
              Kwota::z_groszy(36575));
}

// The calls list's room of each call: the lowest room number of its line, none for a line no room
// has, whatever order the rooms were written in and whether a line is shared (the read through
// the line's index gives the same room as any other read).
TEST_F(UslugiTest, TheCallsListShowsTheLowestRoomOfEachLine) {
    sql("insert into L_POKOJE (NR_POK, KOD_S, NR_TEL) values (110, 'A', '999')");
    sql("insert into L_POKOJE (NR_POK, KOD_S, NR_TEL) values (105, 'A', '999')");
    sql("insert into L_POKOJE (NR_POK, KOD_S, NR_TEL) values (108, 'A', '999')");
    sql("update L_POKOJE set NR_TEL = '777' where NR_POK = 0");
    // A room with a null line must not be given to any call, so 120 does not occur among the
    // expected rooms.
    sql("insert into L_POKOJE (NR_POK, KOD_S, NR_TEL) values (120, 'A', null)");
    const std::pair<const char*, int> przypadki[] = {
        {"201", 101}, {"203", 103}, {"999", 105}, {"777", 0}, {"555", 0}, {"", 0},
    };
    for (const auto& [linia, pokoj] : przypadki)
        sql("insert into TELE (DATA_TEL, GODZ_TEL, NR_TEL, KOSZT) values ('2024-03-10', '10:00', :T, 1)",
            {{"T", QString::fromLatin1(linia)}});
    for (const auto& [linia, pokoj] : przypadki)
        EXPECT_EQ(number("select coalesce(max(NR_POK), 0) from (" + Sql_tel() + ") X where X.NR_TEL = :T",
                         {{"T", QString::fromLatin1(linia)}}),
                  pokoj)
            << linia;
    // Every call once: the room read adds no rows.
    EXPECT_EQ(number("select count(*) from (" + Sql_tel() + ") X"),
              number("select count(*) from TELE where ID_TELE <> 0"));
}

// The bar's and the calls' counts kept by the database equal counts of the lists' rows through
// saves and edits, deletes, a departure moving a stay's charges to the archive, and two
// workstations writing at once, before and after the change rows are summed up.
TEST_F(UslugiTest, KeptCountsOfBarAndCallsFollowEveryChangeOnTwoWorkstations) {
    // Reads the count through the database's own counter query, in whichever connection and
    // transaction is passed.
    auto kept = [](db::Connection& c, db::Transaction& t, const QString& licznik) {
        t.ensureStarted();
        db::Query q(c, t);
        q.setSql(licznik);
        q.open();
        return q.value(0).toLongLong();
    };
    // Counts the rows the list query really returns in the same transaction; this is the measure
    // for the kept count.
    auto counted = [](db::Connection& c, db::Transaction& t, const QString& sql) {
        t.ensureStarted();
        db::Query q(c, t);
        q.setSql("select count(*) from (" + sql + ") X");
        q.open();
        return q.value(0).toLongLong();
    };
    Workstation b(path, "ADM", "STAN2");
    // Compares kept and counted values on both workstations, each in its own transaction. The two
    // may rightly see different totals while changes are open, but within one transaction both
    // ways of counting must agree.
    auto zgodne = [&](const char* kiedy) {
        SCOPED_TRACE(kiedy);
        for (auto [c, t] : {std::pair<db::Connection*, db::Transaction*>{&Proc->IBDatabase1, &Proc->IBTransaction1},
                            {&b.c, b.tr.get()}}) {
            EXPECT_EQ(kept(*c, *t, Licznik_baru), counted(*c, *t, Sql_bar()));
            EXPECT_EQ(kept(*c, *t, Licznik_rozmow), counted(*c, *t, Sql_tel()));
        }
    };
    zgodne("empty");
    // Rows that B deletes, committed before either begins.
    sql("insert into BAR (DATA_BAR, GODZ_BAR, NR_POK, WART_B) values ('2024-01-02', '10:00', 109, 1)");
    sql("insert into TELE (DATA_TEL, GODZ_TEL, NR_TEL, KOSZT) values ('2024-01-02', '10:00', '909', 1)");
    commit();
    const int pb = pobyt("2024-03-10", "2024-03-12");
    obsada(pb, 101, 1, gosc("Jan"));
    Oplata_bar o{"2024-03-11", "09:05", "17", "101", "napoje", Kwota::z_tekstu("12,30"), "A"};
    // The new charge and its edit stay uncommitted, so the counter has to follow both an insert
    // and an update inside an open transaction.
    const int id = Zapisz_bar(st(), o, 0, nullptr);
    o.brutto = Kwota::z_tekstu("10,00");
    Zapisz_bar(st(), o, id, nullptr);
    // Many rows, edited and deleted, on A; B's own rows open at the same time.
    sql("execute block as declare i integer = 0; begin while (i < 80) do begin"
        " insert into BAR (DATA_BAR, GODZ_BAR, NR_POK, WART_B) values ('2024-03-11', '10:00', 101 + mod(:i, 3), 1);"
        " insert into TELE (DATA_TEL, GODZ_TEL, NR_TEL, KOSZT) values ('2024-03-11', '10:00', 201 + mod(:i, 3), 1);"
        " i = i + 1; end end");
    sql("update BAR set NR_POK = 102, NR_PARAG = 5 where NR_POK = 103");
    sql("update TELE set NR_TEL = '555' where NR_TEL = '203'");
    sql("delete from BAR where NR_POK = 102");
    sql("delete from TELE where NR_TEL = '202'");
    // B deletes only rows committed before A began its changes, so the two workstations never
    // write the same charge or call.
    const QStringList zmiany_b = {
        "insert into BAR (DATA_BAR, GODZ_BAR, NR_POK, WART_B) values ('2024-03-11', '11:00', 103, 2)",
        "insert into TELE (DATA_TEL, GODZ_TEL, NR_TEL, KOSZT) values ('2024-03-11', '11:00', '203', 2)",
        "delete from BAR where NR_POK = 109", "delete from TELE where NR_TEL = '909'"};
    // Each change runs in a transaction of its own and is checked before its commit. The empty
    // result proves that keeping the counts did not make B collide with A's open changes.
    for (const QString& zmiana : zmiany_b)
        EXPECT_EQ(b.run([&](Stanowisko& w) {
            w.transakcja.ensureStarted();
            db::Query q(w.polaczenie, w.transakcja);
            q.setSql(zmiana);
            q.execute();
            EXPECT_EQ(kept(w.polaczenie, w.transakcja, Licznik_baru), counted(w.polaczenie, w.transakcja, Sql_bar()));
            EXPECT_EQ(kept(w.polaczenie, w.transakcja, Licznik_rozmow), counted(w.polaczenie, w.transakcja, Sql_tel()));
        }),
                  "");
    // A counts its own uncommitted rows here while B must not, which a counter shared without
    // regard to transactions would get wrong.
    zgodne("A's changes open, B's committed");
    commit();
    zgodne("committed");
    // The departure moves the stay's charges to the archive.
    Procedura(st(), "BAR_BAZA_ARCH", pb);
    Procedura(st(), "TEL_BAZA_ARCH", pb);
    // Makes sure that something was really moved; with empty archives the comparison after the
    // commit would prove nothing about archiving.
    EXPECT_GT(number("select count(*) from BAR_ARCH"), 0);
    EXPECT_GT(number("select count(*) from TELE_ARCH"), 0);
    commit();
    zgodne("archived");
    // Bounds the counter rows of both tables together at 2 * 64 = 128, although the loop alone
    // inserted 160 charges and calls. The counter table must not grow with each change.
    EXPECT_LE(number("select count(*) from LISTY_ILE where TABELA in ('BAR', 'TELE')"), 2 * 64);
}

// A bar charge's and a call's edit against another workstation: edits and saves first, deletes it,
// settles it into a stay's bill, holds it, nothing; refused naming the charge, or stored: the bar
// charge at 30,00 gross (24,39 net at 23 %), the call at 5,00.
TEST(Oplata_rownolegla, AnEditBooksAgainstTheChargeItsDialogRead) {
    using rownolegle::Inne;
    // The same scenario runs once for a bar charge and once for a call; telefon picks the
    // functions, table and expected texts.
    for (const bool telefon : {false, true}) {
        // The key and the two records are shared by the callbacks through references: preparing
        // sets the key, opening fills one record, and saving writes that record. The steps
        // therefore depend on this order.
        int id = 0;
        uslugi::Oplata_bar b;
        uslugi::Rozmowa r;
        // Reads the charge the way the edit dialog does, then changes only the amount. The save
        // later gets this same record, with the other fields as they were when read.
        auto otworz = [&](Stanowisko& s, uslugi::Oplata_bar& x, uslugi::Rozmowa& y, const char* kwota) {
            if (telefon) {
                y = uslugi::Czytaj_rozmowe_do_edycji(s, id);
                y.koszt = Kwota::z_tekstu(kwota);
            } else {
                x = uslugi::Czytaj_bar_do_edycji(s, id);
                x.brutto = Kwota::z_tekstu(kwota);
            }
        };
        // nullptr leaves out the stay checks, so a refusal here cannot come from the period or
        // room rule.
        auto zapisz = [&](Stanowisko& s, const uslugi::Oplata_bar& x, const uslugi::Rozmowa& y) {
            if (telefon)
                uslugi::Zapisz_rozmowe(s, y, id, nullptr);
            else
                uslugi::Zapisz_bar(s, x, id, nullptr);
        };
        rownolegle::Forma f;
        f.nazwa = telefon ? "call" : "bar charge";
        f.przygotuj = [&](Stanowisko& s) {
            Wykonaj(s, "insert into L_POKOJE (NR_POK, KOD_S, NR_TEL) values (101, 'A', '201')");
            id = int(telefon ? rownolegle::Wstaw(s,
                                                 "insert into TELE (DATA_TEL, GODZ_TEL, CZAS, NR_TEL, NR_WYB, KOSZT,"
                                                 " IMPULSY, ROZLICZ) values ('2026-03-11', '09:00', '00:02:00', '201',"
                                                 " '601234567', 3, 4, 'N') returning ID_TELE")
                             : rownolegle::Wstaw(s,
                                                 "insert into BAR (DATA_BAR, GODZ_BAR, TOWAR, NR_POK, WART_N, WART_B,"
                                                 " ILOSC, VAT_P, KOD_VAT, NR_PARAG, ROZLICZ) values ('2026-03-11',"
                                                 " '20:00', 'KAWA', 101, 20, 24.6, 1, 23, 'A', 12, 'N') returning"
                                                 " ID_BAR"));
        };
        f.otworz = [&](Stanowisko& s) { otworz(s, b, r, telefon ? "5" : "30"); };
        f.zapisz = [&](Stanowisko& s) { zapisz(s, b, r); };
        // The other workstation uses records of its own, so b and r keep what the first one read
        // before this edit.
        f.inne[Inne::Edytuje] = [&](Stanowisko& o) {
            uslugi::Oplata_bar x;
            uslugi::Rozmowa y;
            otworz(o, x, y, "40");
            zapisz(o, x, y);
        };
        f.inne[Inne::Usuwa] = [&](Stanowisko& o) { ASSERT_TRUE(Usun_wiersze(o, telefon ? "TE" : "BA", id)); };
        // Taken by a settlement into a bill.
        f.inne[Inne::Archiwizuje] = [&](Stanowisko& o) {
            Wykonaj(o,
                    telefon ? "update TELE set ROZLICZ = 'T' where ID_TELE = :I"
                            : "update BAR set ROZLICZ = 'T' where ID_BAR = :I",
                    {{"I", id}});
        };
        // Locks the row without changing it; the lock lasts until that transaction ends. The empty
        // function returned means there is no further step to run.
        f.trzymaj = [&](Stanowisko& o) -> std::function<void()> {
            rownolegle::Zablokuj(o,
                                 telefon ? "select * from TELE where ID_TELE = :I with lock"
                                         : "select * from BAR where ID_BAR = :I with lock",
                                 {{"I", id}});
            return {};
        };
        // Joins the columns of a row into one text, so a single comparison shows a change in any
        // of them.
        f.zrzut = [&](Stanowisko& s) {
            return telefon ? rownolegle::Wiersze(s,
                                                 "select 'T ' || DATA_TEL || ' ' || GODZ_TEL || ' ' || CZAS || ' ' ||"
                                                 " NR_TEL || ' ' || NR_WYB || ' ' || KOSZT || ' ' || IMPULSY || ' ' ||"
                                                 " ROZLICZ from TELE where ID_TELE <> 0")
                           : rownolegle::Wiersze(
                                 s,
                                 "select 'B ' || DATA_BAR || ' ' || GODZ_BAR || ' ' || TOWAR || ' ' ||"
                                 " NR_POK || ' ' || WART_N || ' ' || WART_B || ' ' || ILOSC || ' ' ||"
                                 " KOD_VAT || ' ' || NR_PARAG || ' ' || ROZLICZ from BAR where ID_BAR <> 0");
        };
        // The call was prepared with 4 pulses and is expected with 0, because an edit zeroes them.
        // The other columns besides the amounts must come through unchanged.
        f.zapisane = [&] {
            return QStringList{telefon ? "T 2026-03-11 09:00 00:02:00 201 601234567 5.00 0 N"
                                       : "B 2026-03-11 20:00 KAWA 101 24.39 30.00 1.000 A 12 N"};
        };
        // The refusal names the charge by its date, hour and number, so the expected text has to
        // match the prepared row.
        const QString nazwa = telefon ? "Rozmowa z dnia 2026-03-11 09:00 (nr 601234567)"
                                      : "Pozycja baru z dnia 2026-03-11 20:00 (paragon nr 12)";
        f.odmowa[Inne::Edytuje] =
            nazwa + " została w międzyczasie zmieniona na innym stanowisku. Otwórz okno ponownie !";
        // A settlement is reported like an edit by another workstation; only a deletion has its
        // own wording.
        f.odmowa[Inne::Archiwizuje] = f.odmowa[Inne::Edytuje];
        f.odmowa[Inne::Usuwa] = nazwa + " została w międzyczasie usunięta na innym stanowisku. Otwórz okno ponownie !";
        // Must run inside the loop body, since the callbacks refer to variables that end with each
        // pass.
        rownolegle::Sprawdz_forme(f);
    }
}
