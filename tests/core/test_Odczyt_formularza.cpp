#include "core/Odczyt_formularza.h"

#include "core/Bledy_bazy.h"
#include "core/Procedury.h"
#include "platform/db/Trace.h"
#include "platform/messages/Odmowa.h"
#include "tests/support/db/TestDatabase.h"

#include <QThread>

#include <atomic>
#include <thread>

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
    // Back to the fixture's rows.
    void odtworz() {
        inne(
            "execute block as begin delete from TEST_T;"
            " insert into TEST_T (ID, NAZWA, KWOTA) values (1, 'a', 10);"
            " insert into TEST_T (ID, NAZWA, KWOTA) values (2, 'b', 20);"
            " insert into TEST_T (ID, NAZWA, KWOTA) values (3, 'c', 30);"
            " insert into TEST_T (ID, NAZWA, KWOTA) values (50, 'poza', 1); end");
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
        {"ostatni zapisany bez zmiany", "update TEST_T set KWOTA = 30 where ID = 3", {}, {}, {}},
        {"trzymany przez zapis, który się udał", "select ID from TEST_T where ID < 10 with lock", {}, {}, {}},
        {"notka zmieniona", "update TEST_T set NOTKA = 'x' where ID = 2", {}, {"b"}, {}},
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
        odtworz();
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

    // Held uncommitted by another workstation past the wait: the save is told in Polish.
    Odczyt_formularza o2 = [&] {
        tr.start();
        auto w = czytaj(st);
        tr.commit();
        return w;
    }();
    o2.Ustaw_czekanie(std::chrono::milliseconds(200));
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
    inne(
        "execute block as declare i integer = 100; begin while (i < 301) do begin"
        " insert into TEST_T (ID) values (:i); i = i + 1; end end");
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

namespace {

// A statement of another workstation that holds its rows uncommitted for `ms`, then commits it
// (or rolls it back), on a connection and thread of its own.
class Trzymajacy {
public:
    Trzymajacy(const QString& path, const QString& sql, int ms, bool zatwierdz) {
        watek_ = std::thread([=, this] {
            db::Connection c;
            c.attach(testdb::localParams(path));
            db::Transaction t(c);
            db::Query q(c, t);
            q.setSql(sql);
            q.execute();
            trzyma_ = true;
            QThread::msleep(unsigned(ms));
            if (zatwierdz)
                t.commit();
            else
                t.rollback();
        });
        while (!trzyma_) QThread::msleep(1);
    }
    ~Trzymajacy() { watek_.join(); }

private:
    std::atomic<bool> trzyma_{false};
    std::thread watek_;
};

// Rows held by another workstation's save: the check waits for that save and counts what it
// left. The held row is the set's last, so the rows before it are held by the first try already.
TEST_F(OdczytFormularza, HeldRowsAreWaitedForAndCountedAsTheirSaveLeftThem) {
    struct Przypadek {
        const char* co;
        QString sql;
        bool zatwierdz;
        int trzyma_ms;
        QStringList zmienione, zniknione;
        bool odmowa = false;
    };
    const Przypadek przypadki[] = {
        {"trzymany i puszczony", "update TEST_T set KWOTA = 99 where ID = 3", false, 300, {}, {}},
        {"zmieniony", "update TEST_T set KWOTA = 99 where ID = 3", true, 300, {"c"}, {}},
        {"zapisany bez zmiany", "update TEST_T set KWOTA = 30 where ID = 3", true, 300, {}, {}},
        {"trzymany i zatwierdzony", "select ID from TEST_T where ID = 3 with lock", true, 300, {}, {}},
        {"usunięty", "delete from TEST_T where ID = 3", true, 300, {}, {"c"}},
        {"trzymany dłużej niż czekanie", "update TEST_T set KWOTA = 99 where ID = 3", false, 1500, {}, {}, true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.co);
        db::Transaction tr(Proc->IBDatabase1);
        tr.start();
        Stanowisko st{Proc->IBDatabase1, tr, "ABC", "TESTKOMP", "N"};
        Odczyt_formularza o = czytaj(st);
        o.Ustaw_czekanie(std::chrono::milliseconds(p.odmowa ? 400 : 5000));
        tr.commit();
        {
            Trzymajacy t(path, p.sql, p.trzyma_ms, p.zatwierdz);
            tr.start();
            try {
                const auto r = o.Porownaj(st, "Wiersz zajęty");
                EXPECT_FALSE(p.odmowa);
                QStringList z, u;
                for (const auto& x : r)
                    for (const auto& w : x.zmienione) z << w.opis;
                for (const auto& x : r)
                    for (const auto& w : x.zniknione) u << w.opis;
                EXPECT_EQ(z, p.zmienione);
                EXPECT_EQ(u, p.zniknione);
                // Everything that stands as read is held now.
                for (int id : {1, 2, 3})
                    if (id != 3 || (p.zmienione.isEmpty() && p.zniknione.isEmpty()))
                        EXPECT_THROW(inne(QStringLiteral("update TEST_T set NAZWA = 'y' where ID = %1").arg(id)),
                                     db::Error)
                            << id;
            } catch (const msg::Odmowa& e) {
                EXPECT_TRUE(p.odmowa) << e.tekst().toStdString();
                EXPECT_EQ(e.tekst(), "Wiersz zajęty");
            }
            tr.rollback();
        }
        odtworz();
    }
}

// A form compares the columns it writes back: another column changed (a mark, a kept copy) leaves
// the row as read.
TEST_F(OdczytFormularza, OnlyTheNamedColumnsCount) {
    for (const auto& [sql, zmieniony] : {std::pair{"update TEST_T set KWOTA = 99 where ID = 2", false},
                                         std::pair{"update TEST_T set NOTKA = 'x' where ID = 2", false},
                                         std::pair{"update TEST_T set NAZWA = 'x' where ID = 2", true}}) {
        SCOPED_TRACE(sql);
        db::Transaction tr(Proc->IBDatabase1);
        tr.start();
        Stanowisko st{Proc->IBDatabase1, tr, "ABC", "TESTKOMP", "N"};
        Odczyt_formularza o;
        o.Czytaj_rekord(st, "R", "TEST_T", "ID", 2, {}, {"NAZWA", "ID"});
        tr.commit();
        inne(sql);
        tr.start();
        EXPECT_EQ(o.Porownaj(st).size(), zmieniony ? 1u : 0u);
        tr.rollback();
        odtworz();
    }
    db::Transaction tr(Proc->IBDatabase1);
    tr.start();
    Stanowisko st{Proc->IBDatabase1, tr, "ABC", "TESTKOMP", "N"};
    Odczyt_formularza o;
    EXPECT_THROW(o.Czytaj_rekord(st, "R", "TEST_T", "ID", 2, {}, {"NAZWA", "BRAK"}), db::Error);
    tr.rollback();
}

// The print of a row can be taken of every table of the schema, whatever its columns.
TEST_F(OdczytFormularza, EveryTableOfTheSchemaCanBeRead) {
    db::Transaction tr(Proc->IBDatabase1);
    tr.start();
    Stanowisko st{Proc->IBDatabase1, tr, "ABC", "TESTKOMP", "N"};
    QStringList tabele;
    {
        db::Query q(Proc->IBDatabase1, tr);
        q.setSql(
            "select trim(RDB$RELATION_NAME) N from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"
            " and RDB$VIEW_BLR is null and RDB$RELATION_TYPE = 0");
        q.open();
        for (; !q.eof(); q.next()) tabele << q.asString("N");
    }
    EXPECT_GT(tabele.size(), 50);
    for (const QString& t : tabele) {
        SCOPED_TRACE(t.toStdString());
        Odczyt_formularza o;
        EXPECT_NO_THROW(o.Czytaj(st, t, t + " X", "0", "1 = 1"));
    }
    tr.rollback();
}

// A set read in pieces: a change at either edge of every piece, and a row appearing before, between
// and after them, is seen; the check costs one statement per piece.
TEST_F(OdczytFormularza, ChangesAtEveryEdgeOfThePiecesAreSeen) {
    const QString wiersze =
        "execute block as declare i integer = 1000; begin while (i < 1500) do begin"
        " insert into TEST_T (ID, NAZWA) values (:i, :i); i = i + 2; end end";
    inne(wiersze);
    struct Przypadek {
        QString sql;
        QStringList nowe, zmienione, zniknione;
    };
    std::vector<Przypadek> przypadki;
    for (int id : {1000, 1198, 1200, 1398, 1400, 1498}) {
        const QString n = QString::number(id);
        przypadki.push_back({"update TEST_T set KWOTA = 1 where ID = " + n, {}, {n}, {}});
        przypadki.push_back({"delete from TEST_T where ID = " + n, {}, {}, {n}});
    }
    for (int id : {991, 1199, 1201, 1399, 1499})
        przypadki.push_back({QStringLiteral("insert into TEST_T (ID, NAZWA) values (%1, '%1')").arg(id),
                             {QString::number(id)},
                             {},
                             {}});
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.sql.toStdString());
        db::Transaction tr(Proc->IBDatabase1);
        tr.start();
        Stanowisko st{Proc->IBDatabase1, tr, "ABC", "TESTKOMP", "N"};
        Odczyt_formularza o;
        ASSERT_EQ(o.Czytaj(st, "T", "TEST_T", "ID", "ID > 990", {}, "NAZWA").size(), 250u);
        tr.commit();
        inne(p.sql);
        tr.start();
        std::vector<Roznica_odczytu> r;
        {
            db::Trace trace;
            r = o.Porownaj(st);
            // Three pieces, and one read of what changed or went.
            EXPECT_EQ(trace.statements().size(), p.nowe.isEmpty() ? 4u : 3u);
        }
        for (int id : {1000, 1002, 1196, 1198, 1200, 1202, 1396, 1398, 1400, 1402, 1496, 1498})
            if (!p.sql.endsWith(QStringLiteral("ID = %1").arg(id)))
                EXPECT_THROW(inne(QStringLiteral("update TEST_T set KWOTA = 2 where ID = %1").arg(id)), db::Error)
                    << id;
        tr.rollback();
        ASSERT_EQ(r.size(), 1u);
        QStringList n, z, u;
        for (const auto& w : r[0].nowe) n << w.opis;
        for (const auto& w : r[0].zmienione) z << w.opis;
        for (const auto& w : r[0].zniknione) u << w.opis;
        EXPECT_EQ(n, p.nowe);
        EXPECT_EQ(z, p.zmienione);
        EXPECT_EQ(u, p.zniknione);
        inne("delete from TEST_T where ID >= 990 and ID < 1500");
        inne(wiersze);
    }
}

// Two sets of one form that share a row (the bills of two stays settled together): the first holds
// it, the second still counts it as read, however often the save checks, in its unit or the next.
// Only a set that read the row before it changed sees the change, in whichever order the sets are
// checked.
TEST_F(OdczytFormularza, SetsSharingARowSeeOnlyWhatReallyChanged) {
    const QString a = "T.ID <= 2", b = "T.ID >= 2 and T.ID < 10";
    {
        db::Transaction tr(Proc->IBDatabase1);
        tr.start();
        Stanowisko st{Proc->IBDatabase1, tr, "ABC", "TESTKOMP", "N"};
        Odczyt_formularza o;
        o.Czytaj(st, "A", "TEST_T T", "T.ID", a, {}, "T.NAZWA");
        o.Czytaj(st, "B", "TEST_T T", "T.ID", b, {}, "T.NAZWA");
        tr.commit();
        tr.start();
        EXPECT_TRUE(o.Porownaj(st).empty());
        EXPECT_TRUE(o.Porownaj(st).empty());
        tr.commit();
        tr.start();  // a new unit: the rows held before are let go with the last one
        EXPECT_TRUE(o.Porownaj(st).empty());
        tr.rollback();
    }
    // The set checked first, or second, read row 2 before another workstation changed it.
    for (const bool nieaktualny_pierwszy : {true, false}) {
        SCOPED_TRACE(nieaktualny_pierwszy ? "nieaktualny pierwszy" : "nieaktualny drugi");
        db::Transaction tr(Proc->IBDatabase1);
        tr.start();
        Stanowisko st{Proc->IBDatabase1, tr, "ABC", "TESTKOMP", "N"};
        Odczyt_formularza o;
        o.Czytaj(st, "A", "TEST_T T", "T.ID", a, {}, "T.NAZWA");
        o.Czytaj(st, "B", "TEST_T T", "T.ID", b, {}, "T.NAZWA");
        tr.commit();
        inne("update TEST_T set KWOTA = KWOTA + 1 where ID = 2");
        tr.start();
        o.Czytaj(st, nieaktualny_pierwszy ? "B" : "A", "TEST_T T", "T.ID", nieaktualny_pierwszy ? b : a, {}, "T.NAZWA");
        tr.commit();
        tr.start();
        const auto r = o.Porownaj(st);
        tr.rollback();
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].nazwa, nieaktualny_pierwszy ? "A" : "B");
        ASSERT_EQ(r[0].zmienione.size(), 1u);
        EXPECT_EQ(r[0].zmienione[0].klucz, 2);
        EXPECT_TRUE(r[0].nowe.empty() && r[0].zniknione.empty());
    }
}

// An edit form's record: its refusal names the record, gone or changed, and a record held on.
TEST_F(OdczytFormularza, TheRecordIsNamedInTheRefusal) {
    EXPECT_EQ((Nazwa_rekordu{"Rezerwacja nr 12/2004", Nazwa_rekordu::Zenski}.Zmieniony()),
              "Rezerwacja nr 12/2004 została w międzyczasie zmieniona na innym stanowisku. Otwórz okno ponownie !");
    EXPECT_EQ((Nazwa_rekordu{"Pobyt nr 3/2004", Nazwa_rekordu::Meski}.Usuniety()),
              "Pobyt nr 3/2004 został w międzyczasie usunięty na innym stanowisku. Otwórz okno ponownie !");
    EXPECT_EQ((Nazwa_rekordu{"Ustawienie", Nazwa_rekordu::Nijaki}.Zmieniony()),
              "Ustawienie zostało w międzyczasie zmienione na innym stanowisku. Otwórz okno ponownie !");
    EXPECT_EQ((Nazwa_rekordu{"Firma ABC", Nazwa_rekordu::Zenski}.Zajety()),
              "Firma ABC jest właśnie zapisywana na innym stanowisku. Spróbuj ponownie za chwilę.");

    const Nazwa_rekordu n{"Wiersz nr 2", Nazwa_rekordu::Meski};
    struct Przypadek {
        const char* co;
        QString sql;
        QString tekst;  // empty: the save goes on
        bool trzymaj = false;
        bool kod = false;  // changes the text code
    };
    const Przypadek przypadki[] = {
        {"nic", {}, {}},
        {"rekord zmieniony", "update TEST_T set KWOTA = 21 where ID = 2", n.Zmieniony()},
        {"rekord usunięty", "delete from TEST_T where ID = 2", n.Usuniety()},
        {"wiersz rekordu zmieniony", "update TEST_T set KWOTA = 0 where ID = 3", n.Zmieniony()},
        {"wiersz rekordu dodany", "insert into TEST_T (ID, NAZWA) values (4, 'd')", n.Zmieniony()},
        {"rekord trzymany", "update TEST_T set KWOTA = 21 where ID = 2", n.Zajety(), true},
        {"kod rekordu zmieniony", "update TEST_T set NAZWA = 'x' where ID = 2", n.Zmieniony(), false, true},
    };
    // The record by its numeric key and by a text code (NAZWA 'b'): one row, the same refusals; a
    // record whose code changed is gone for a form keyed by the code.
    for (const bool kodem : {false, true})
        for (const Przypadek& p : przypadki) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(kodem ? "kodem" : "kluczem", p.co).toStdString());
            const QString tekst = kodem && p.kod ? n.Usuniety() : p.tekst;
            db::Transaction tr(Proc->IBDatabase1);
            tr.start();
            Stanowisko st{Proc->IBDatabase1, tr, "ABC", "TESTKOMP", "N"};
            Odczyt_formularza o;
            const auto& r = kodem ? o.Czytaj_rekord(st, "R", "TEST_T", "NAZWA", QStringLiteral("b"))
                                  : o.Czytaj_rekord(st, "R", "TEST_T", "ID", 2);
            ASSERT_EQ(r.size(), 1u);
            o.Czytaj(st, "W", "TEST_T", "ID", "ID > 2 and ID < 10");
            o.Ustaw_czekanie(std::chrono::milliseconds(200));
            tr.commit();
            db::Transaction t2(inny);
            if (!p.sql.isEmpty()) {
                db::Query q(inny, t2);
                q.setSql(p.sql);
                q.execute();
                if (!p.trzymaj) t2.commit();
            }
            tr.start();
            try {
                o.Sprawdz_rekord(st, n, "R");
                EXPECT_TRUE(tekst.isEmpty());
            } catch (const msg::Odmowa& e) {
                EXPECT_EQ(e.tekst(), tekst);
            }
            tr.rollback();
            if (t2.isActive()) t2.rollback();
            odtworz();
        }
}

// A conflict the engine reports under a save, whatever its kind, reads as the form's refusal; and
// as the conflict text wherever no form names it, never as a code.
TEST_F(OdczytFormularza, EngineConflictsReadAsTheFormsRefusal) {
    // A row erased under the statement that changes it: "no current record for fetch operation".
    Wykonaj_sql("create trigger TEST_T_BU for TEST_T before update as begin delete from TEST_T where ID = new.ID; end");
    db::Error prawdziwy("");
    try {
        inne("update TEST_T set NAZWA = 'x' where ID = 1");
        ADD_FAILURE() << "no error";
    } catch (const db::Error& e) {
        prawdziwy = e;
    }
    const db::Error bledy[] = {
        prawdziwy,
        db::Error("cannot update erased record", -901, 335544382),
        db::Error("no current record for fetch operation", -508, 335544348),
        db::Error("lock conflict on no wait transaction", -913, 335544345),
        db::Error("deadlock\nupdate conflicts with concurrent update", -913, 335544336),
    };
    for (const db::Error& e : bledy) {
        SCOPED_TRACE(e.message().toStdString());
        EXPECT_TRUE(Konflikt_zapisu(e));
        EXPECT_EQ(Komunikat_bledu_bazy(e), Komunikat_konfliktu);
        try {
            Chroniony_zapis("Rekord zmieniony", [&] { throw e; });
            ADD_FAILURE() << "no refusal";
        } catch (const msg::Odmowa& o) {
            EXPECT_EQ(o.tekst(), "Rekord zmieniony");
        }
    }
    // Anything else goes on as it was.
    const db::Error inny_blad("arithmetic exception", -802, 335544321);
    EXPECT_FALSE(Konflikt_zapisu(inny_blad));
    EXPECT_THROW(Chroniony_zapis("Rekord zmieniony", [&] { throw inny_blad; }), db::Error);
    EXPECT_EQ(Chroniony_zapis("Rekord zmieniony", [] { return 7; }), 7);
}

}  // namespace
