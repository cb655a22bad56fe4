/*
 * Tests how an edited stay is saved, against the fixture's database. SetUp stores stay 5/2024,
 * loaded() reads it into form data and also fills this workstation's working rows: beds in L_POZOB
 * and lines in TEMP_01. A test then changes the form, the working rows or both, saves through
 * Zapisz_edycje_pobytu and queries the tables. The load has to come before any change to the
 * working rows, because the save takes the beds and lines from them.
 */
#include "stays/Formularz_pobytu.h"

#include "core/Ustawienia.h"
#include "platform/messages/Odmowa.h"
#include "reservations/Formularz_rezerwacji.h"
#include "tests/stays/PobytyFixture.h"

namespace {

class Zapis_edycji : public PobytyTest {
protected:
    // The stay covers room 101 only, with both of its beds. Room 102 stays free, so a test can add
    // it to the edit or give it to a rival stay.
    void SetUp() override {
        PobytyTest::SetUp();
        for (int nr : {101, 102}) room(nr, 2, "100");
        gosc_ = guest("Kowalski Jan");
        Pb p;
        p.nr = 5, p.rok = 2024, p.od = "2024-03-10", p.do_ = "2024-03-12", p.pokoje = {101}, p.id_go = gosc_;
        id_ = stay(p);
    }
    // Day and time are fixed so that no result depends on the clock; the default day falls inside
    // the stay of 10 to 12 March.
    static Warunki_pobytu conditions(const QString& dzis = "2024-03-11") {
        Warunki_pobytu w;
        w.dzis = dzis;
        w.czas = "10:00";
        return w;
    }
    // Returns the text of a refusal, or an empty string when f went through. Only msg::Odmowa is
    // caught, so a database error still fails the test.
    QString refusal(const std::function<void()>& f) {
        try {
            f();
        } catch (const msg::Odmowa& o) {
            return o.tekst();
        }
        return {};
    }
    Dane_nowego_pobytu loaded() { return Dane_edycji(Wczytaj_pobyt_do_edycji(st(), id_, Funkcje_pobytu())); }
    int gosc_ = 0, id_ = 0;
};

TEST_F(Zapis_edycji, AdvanceChangeIsBookedAgainstTheStaysCashRows) {
    struct Case {
        QStringList before;  // TYP_DK WART of the stay's rows
        QString zal, forma;
        QString booked;  // the new row, or "" for none
        QString dzis = "2024-03-11";
    };
    // The booked row is the new advance minus the net of the stay's cash rows, in grosze. 150
    // against KP 100 gives KP 5000, and 30 against BP 100 gives BW 7000. KP 100 with KW 100 nets
    // to 0, so an advance of 0 books nothing.
    const Case cases[] = {
        {{"KP 100"}, "150,00", Forma_gotowka, "KP 5000 Zaliczka na pobyt nr 5/2024"},
        {{"BP 100"}, "30,00", Forma_przelew, "BW 7000 Zwrot zaliczki na pobyt nr 5/2024"},
        {{"KP 100", "KW 100"}, "0,00", Forma_gotowka, ""},
        // Booked in a later year: the title keeps the stay's own number and year.
        {{"KP 100"}, "120,00", Forma_gotowka, "KP 2000 Zaliczka na pobyt nr 5/2024", "2025-01-02"},
    };
    for (const Case& c : cases) {
        // The cases share one stay, so rows booked by the previous case must go before the next
        // difference is worked out.
        sql("delete from L_KASA");
        for (const QString& r : c.before) cash(id_, r.section(' ', 0, 0), r.section(' ', 1));
        Dane_nowego_pobytu d = loaded();
        d.zaliczka = Kwota::z_tekstu(c.zal), d.forma = c.forma;
        const Wynik_pobytu w = Zapisz_edycje_pobytu(st(), id_, d, false, conditions(c.dzis), "N");
        // Looks up just the row whose key the save returned. With nothing booked no row matches,
        // and the list is empty.
        const QStringList nowe = column(
            "select TYP_DK || ' ' || cast(WART * 100 as bigint) || ' ' || TYTUL as R from L_KASA"
            " where ID_PB = :P and ID_KASA = :K",
            "R", {{"P", id_}, {"K", w.id_kasy}});
        EXPECT_EQ(nowe, c.booked.isEmpty() ? QStringList{} : QStringList{c.booked}) << c.zal.toStdString();
        EXPECT_EQ(number("select count(*) from L_KASA"), c.before.size() + (c.booked.isEmpty() ? 0 : 1));
    }
}

// The stay's own period never blocks it; another stay's does. A bed that stays keeps its
// occupancy row, so a deposit taken on it still points at an existing row.
TEST_F(Zapis_edycji, OwnPeriodNeverBlocksAndKeptBedsKeepTheirRows) {
    // The key of bed 101/1 is remembered here and used by the deposit. The join on ID_OB below
    // finds one row only if the save kept that key.
    const qint64 ob = number("select ID_OB from L_OBSADA where ID_PB = :P and NR_POK = 101 and POZ = 1", {{"P", id_}});
    sql("insert into L_DEPOZYT (ID_PB, ID_OB, DEPOZYT) values (:P, :O, 'Aparat')", {{"P", id_}, {"O", ob}});
    Dane_nowego_pobytu d = loaded();
    EXPECT_EQ(d.przyjazd, "2024-03-10");
    d.wyjazd = "2024-03-13";
    // Adds a single bed of room 102 after the load, which is why 102/1 is expected later without
    // 102/2.
    sql("insert into L_POZOB (NR_POK, POZ, KOMP, ID_GO, KWOTA_TK) values (102, 1, :K, 0, 0)", {{"K", Nazwa_komputera}});
    Zapisz_edycje_pobytu(st(), id_, d, false, conditions(), "N");
    EXPECT_EQ(number("select count(*) from L_OBSADA O join L_DEPOZYT D on D.ID_OB = O.ID_OB where O.ID_PB = :P"
                     " and O.NR_POK = 101 and O.POZ = 1",
                     {{"P", id_}}),
              1);
    EXPECT_EQ(column("select NR_POK || '/' || POZ as R from L_OBSADA where ID_PB = :P order by NR_POK, POZ", "R",
                     {{"P", id_}}),
              QStringList({"101/1", "101/2", "102/1"}));
    EXPECT_EQ(column("select DATA_ZAK || ' ' || LISTA_POK || ' ' || CALY_NR_PB as R from L_POBYT where ID_PB = :P", "R",
                     {{"P", id_}}),
              QStringList{"2024-03-13 101,102 5/2024"});

    // The edited stay now ends on 13 March and holds room 102, so a stay there from 12 March
    // shares the night of 12 to 13 with it.
    Pb inny;
    inny.nr = 6, inny.rok = 2024, inny.od = "2024-03-12", inny.do_ = "2024-03-15", inny.pokoje = {102};
    stay(inny);
    d = loaded();
    EXPECT_EQ(refusal([&] { Zapisz_edycje_pobytu(st(), id_, d, false, conditions(), "N"); }),
              "Wybrany okres pokrywa się z terminem innego pobytu !");
}

TEST_F(Zapis_edycji, StockShortageRefusesAndLeavesTheStock) {
    sql("insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, STAN_TW) values (9001, 'T', 'WODA_TEST', 'Woda', 1)");
    // The stay already holds 2 and the stock has 1. Asking for 5 needs 3 more and is refused;
    // asking for 3 needs 1 more and brings the stock to 0.
    sql("insert into L_POZPB (ID_PB, NR_POZ, ID_TW, ILOSC) values (:P, 1, 9001, 2)", {{"P", id_}});
    // Committed so that the rollback after the refusal does not remove the goods and the line as
    // well.
    commit();
    const Dane_nowego_pobytu d = loaded();
    sql("update TEMP_01 set ILOSC = 5 where KOMP = :K", {{"K", Nazwa_komputera}});
    EXPECT_EQ(refusal([&] { Zapisz_edycje_pobytu(st(), id_, d, false, conditions(), "N"); }),
              "Brak wymaganej ilości towaru !");
    Proc->IBTransaction1.rollback();
    EXPECT_EQ(number("select cast(STAN_TW as integer) from L_TOWARY where ID_TW = 9001"), 1);
    // Enough stock: the difference moves (2 back, 3 taken).
    loaded();
    sql("update TEMP_01 set ILOSC = 3 where KOMP = :K", {{"K", Nazwa_komputera}});
    Zapisz_edycje_pobytu(st(), id_, d, false, conditions(), "N");
    EXPECT_EQ(number("select cast(STAN_TW as integer) from L_TOWARY where ID_TW = 9001"), 0);
    EXPECT_EQ(number("select cast(ILOSC as integer) from L_POZPB where ID_PB = :P", {{"P", id_}}), 3);
}

// Refused before anything is written: the stay row stays as it was.
TEST_F(Zapis_edycji, FormRefusalsLeaveTheStay) {
    struct Case {
        QString wyjazd;
        bool bez_pokoi;
        QString refusal;
    };
    const Case cases[] = {
        {"2024-03-10", false, "Złe ustawienie daty !!!"},  // departure on the arrival day
        {"2024-03-09", false, "Złe ustawienie daty !!!"},
        {"2024-03-13", true, "Musisz wybrać przynajmniej jeden pokój !"},
    };
    for (const Case& c : cases) {
        Dane_nowego_pobytu d = loaded();
        d.wyjazd = c.wyjazd;
        // Runs after loaded(), which would otherwise put the beds back.
        if (c.bez_pokoi) sql("delete from L_POZOB where KOMP = :K", {{"K", Nazwa_komputera}});
        EXPECT_EQ(refusal([&] { Zapisz_edycje_pobytu(st(), id_, d, false, conditions(), "N"); }), c.refusal)
            << c.wyjazd.toStdString();
        EXPECT_EQ(column("select DATA_ZAK from L_POBYT where ID_PB = :P", "DATA_ZAK", {{"P", id_}}),
                  QStringList{"2024-03-12"});
    }
}

// The refusal comes from the load itself, so a settled stay never gets as far as a save.
TEST_F(Zapis_edycji, SettledStayIsNotLoaded) {
    sql("update L_POBYT set ROZLICZ = 'T' where ID_PB = :P", {{"P", id_}});
    EXPECT_EQ(refusal([&] { loaded(); }), "Pobytu nie można już edytować, ponieważ został rozliczony !");
}

}  // namespace
