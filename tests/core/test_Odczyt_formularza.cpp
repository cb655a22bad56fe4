#include "core/Odczyt_formularza.h"

#include "core/Bledy_bazy.h"
#include "core/Procedury.h"
#include "platform/messages/Odmowa.h"
#include "tests/support/db/TestDatabase.h"

namespace {

class OdczytFormularza : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Wykonaj_sql("insert into TEST_T (ID, NAZWA, KWOTA) values (1, 'a', 10)");
        Wykonaj_sql("insert into TEST_T (ID, NAZWA, KWOTA) values (2, 'b', 20)");
        Wykonaj_sql("insert into TEST_T (ID, NAZWA, KWOTA) values (3, 'c', 30)");
        Wykonaj_sql("insert into TEST_T (ID, NAZWA, KWOTA) values (50, 'poza', 1)");
        inny.attach(testdb::localParams(path));
    }
    // A statement of another workstation, committed.
    void inne(const QString& sql) {
        db::Transaction t(inny);
        db::Query q(inny, t);
        q.setSql(sql);
        q.execute();
        t.commit();
    }
    Odczyt_formularza czytaj(Stanowisko& st) {
        Odczyt_formularza o;
        o.Czytaj(st, "T", "TEST_T T", "T.ID", "T.ID < :G", {{"G", 10}}, "T.NAZWA");
        return o;
    }
    db::Connection inny;
};

// Each change another workstation makes between the read and the save, in scope and beside it.
TEST_F(OdczytFormularza, TheSaveSeesWhatChangedSinceTheFormRead) {
    struct Przypadek {
        const char* co;
        QString sql;
        QStringList nowe, zmienione, zniknione;
    };
    const Przypadek przypadki[] = {
        {"nic", {}, {}, {}, {}},
        {"wiersz dodany", "insert into TEST_T (ID, NAZWA) values (4, 'd')", {"d"}, {}, {}},
        {"pierwszy zmieniony", "update TEST_T set KWOTA = 11 where ID = 1", {}, {"a"}, {}},
        {"ostatni zmieniony na to samo", "update TEST_T set KWOTA = 30 where ID = 3", {}, {"c"}, {}},
        {"usunięty", "delete from TEST_T where ID = 2", {}, {}, {"b"}},
        {"wyszedł z zakresu", "update TEST_T set ID = 12 where ID = 3", {}, {}, {"c"}},
        {"wszedł do zakresu", "update TEST_T set ID = 5, NAZWA = 'e' where ID = 50", {"e"}, {}, {}},
        {"zmiana poza zakresem", "update TEST_T set KWOTA = 2 where ID = 50", {}, {}, {}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.co);
        db::Transaction tr(Proc->IBDatabase1);
        tr.start();
        Stanowisko st{Proc->IBDatabase1, tr, "ABC", "TESTKOMP", "N"};
        const Odczyt_formularza o = czytaj(st);
        EXPECT_EQ(o.Klucze("T"), (std::vector<qint64>{1, 2, 3}));
        tr.commit();
        if (!p.sql.isEmpty()) inne(p.sql);
        tr.start();
        const auto r = o.Porownaj(st);
        tr.rollback();
        if (p.nowe.isEmpty() && p.zmienione.isEmpty() && p.zniknione.isEmpty()) {
            EXPECT_TRUE(r.empty());
        } else {
            ASSERT_EQ(r.size(), 1u);
            EXPECT_EQ(r[0].nazwa, "T");
            QStringList n, z, u;
            for (const auto& w : r[0].nowe) n << w.opis;
            for (const auto& w : r[0].zmienione) z << w.opis;
            for (const auto& w : r[0].zniknione) u << w.opis;
            EXPECT_EQ(n, p.nowe);
            EXPECT_EQ(z, p.zmienione);
            EXPECT_EQ(u, p.zniknione);
        }
        // Back to the fixture's rows for the next case.
        inne("delete from TEST_T");
        for (const char* w : {"1, 'a', 10", "2, 'b', 20", "3, 'c', 30", "50, 'poza', 1"})
            inne(QStringLiteral("insert into TEST_T (ID, NAZWA, KWOTA) values (%1)").arg(w));
    }
}

// The save's read holds the rows to its end, and a row another workstation holds refuses the save.
TEST_F(OdczytFormularza, TheSaveHoldsWhatItReadAndRefusesWhatIsHeld) {
    db::Transaction tr(Proc->IBDatabase1);
    tr.start();
    Stanowisko st{Proc->IBDatabase1, tr, "ABC", "TESTKOMP", "N"};
    const Odczyt_formularza o = czytaj(st);
    db::Params p;
    EXPECT_EQ(o.Parametry_kluczy("T", p), ":K0,:K1,:K2");
    EXPECT_EQ(p.size(), 3u);
    db::Params brak;
    EXPECT_EQ(o.Parametry_kluczy("X", brak), "null");
    EXPECT_TRUE(o.Porownaj(st).empty());
    EXPECT_THROW(inne("update TEST_T set KWOTA = 1 where ID = 2"), db::Error);
    EXPECT_NO_THROW(inne("update TEST_T set KWOTA = 1 where ID = 50"));
    tr.commit();
    EXPECT_NO_THROW(inne("update TEST_T set KWOTA = 1 where ID = 2"));

    // Held uncommitted by another workstation: the save is told in Polish.
    const Odczyt_formularza o2 = [&] {
        tr.start();
        auto w = czytaj(st);
        tr.commit();
        return w;
    }();
    db::Transaction t2(inny);
    db::Query q(inny, t2);
    q.setSql("update TEST_T set NAZWA = 'x' where ID = 3");
    q.execute();
    tr.start();
    try {
        o2.Porownaj(st, "Wiersz zajęty");
        ADD_FAILURE() << "no refusal";
    } catch (const msg::Odmowa& e) {
        EXPECT_EQ(e.tekst(), "Wiersz zajęty");
    }
    tr.rollback();
    t2.rollback();
}

}  // namespace

namespace {
// The save locks its rows in pieces: the first and last row of each piece are held.
TEST_F(OdczytFormularza, ManyRowsAreAllHeld) {
    for (int id = 100; id < 301; ++id) Wykonaj_sql(QStringLiteral("insert into TEST_T (ID) values (%1)").arg(id));
    db::Transaction tr(Proc->IBDatabase1);
    tr.start();
    Stanowisko st{Proc->IBDatabase1, tr, "ABC", "TESTKOMP", "N"};
    Odczyt_formularza o;
    EXPECT_EQ(o.Czytaj(st, "T", "TEST_T", "ID", "ID >= 100").size(), 201u);
    EXPECT_TRUE(o.Porownaj(st).empty());
    for (int id : {100, 199, 200, 299, 300})
        EXPECT_THROW(inne(QStringLiteral("update TEST_T set KWOTA = 1 where ID = %1").arg(id)), db::Error) << id;
    tr.rollback();
}
}  // namespace
