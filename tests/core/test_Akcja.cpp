#include "core/Akcja.h"
#include "core/Bledy_bazy.h"
#include "core/Procedury.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "tests/support/db/TestDatabase.h"

#include <chrono>
#include <functional>
#include <thread>

namespace {

class Akcja : public testdb::DbTest {
protected:
    // Rows of TEST_T as the action's own transaction sees them: its uncommitted rows included.
    static int wiersze_w_transakcji() {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql("select count(*) as N from TEST_T");
        q.open();
        return int(q.asInt("N"));
    }
    // Rows another workstation sees: committed ones only.
    int wiersze_zapisane() {
        db::Connection druga;
        druga.attach(testdb::localParams(path));
        db::Transaction t(druga);
        db::Query q(druga, t);
        q.setSql("select count(*) as N from TEST_T");
        q.open();
        const int n = int(q.asInt("N"));
        t.commit();
        return n;
    }
    static void wstaw(Stanowisko& st, int id) {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql("insert into TEST_T (ID, NAZWA) values (:ID, 'akcja')");
        q.bind("ID", id);
        q.execute();
    }
};

// A failure is shown only once the unit has rolled back: while its box is open the transaction
// no longer holds the row written before the failure.
TEST_F(Akcja, FailureIsShownAfterRollbackSuccessCommits) {
    struct Przypadek {
        const char* nazwa;
        std::function<void(Stanowisko&)> reszta;  // after a row was written
        bool wynik;
        QString komunikat;  // how the message begins; empty: no box
        QString powod;      // a piece of what follows
        msg::Kind rodzaj;
        int zapisane;
    };
    const Przypadek przypadki[] = {
        {"odmowa", [](Stanowisko&) { msg::odmow("Nie można zapisać !", msg::Kind::Warning); }, false,
         "Nie można zapisać !", "", msg::Kind::Warning, 0},
        {"zajęty klucz", [](Stanowisko& st) { wstaw(st, 1); }, false, Komunikat_zajetego_klucza, "", msg::Kind::Error,
         0},
        {"powodzenie", [](Stanowisko& st) { wstaw(st, 2); }, true, {}, {}, msg::Kind::Plain, 2},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Wykonaj_sql("delete from TEST_T");
        msg::MessageRecorder boxes;
        int przy_komunikacie = -1;
        boxes.onMessage = [&](const msg::Message&) { przy_komunikacie = wiersze_w_transakcji(); };
        const bool wynik = Wykonaj_akcje([&](Stanowisko& st) {
            wstaw(st, 1);
            p.reszta(st);
        });
        EXPECT_EQ(wynik, p.wynik);
        if (p.komunikat.isEmpty()) {
            EXPECT_TRUE(boxes.messages().empty());
        } else {
            ASSERT_EQ(boxes.messages().size(), 1u);
            EXPECT_TRUE(boxes.lastText().startsWith(p.komunikat)) << boxes.lastText().toStdString();
            EXPECT_TRUE(boxes.lastText().mid(p.komunikat.size()).contains(p.powod)) << boxes.lastText().toStdString();
            EXPECT_EQ(boxes.messages()[0].kind, p.rodzaj);
            EXPECT_EQ(przy_komunikacie, 0);
        }
        EXPECT_FALSE(W_jednostce_pracy());
        EXPECT_EQ(wiersze_zapisane(), p.zapisane);
    }
}

// No database text reaches a box: another workstation's lock, a taken key and a text beyond its
// column read in Polish, through a unit of work and through a bare guarded handler alike.
TEST_F(Akcja, DatabaseFailuresReadInPolish) {
    Wykonaj_sql("insert into TEST_T (ID, NAZWA) values (7, 'x')");
    db::Connection druga;
    druga.attach(testdb::localParams(path));
    db::Transaction t(druga);
    db::Query blokada(druga, t);
    blokada.setSql("update TEST_T set NAZWA = 'inne' where ID = 7");
    blokada.execute();
    const std::pair<std::function<void(Stanowisko&)>, QString> przypadki[] = {
        {[](Stanowisko& st) {
             db::Query q(st.polaczenie, st.transakcja);
             q.setSql("update TEST_T set NAZWA = 'moje' where ID = 7");
             q.execute();
         },
         Komunikat_konfliktu},
        {[](Stanowisko& st) { wstaw(st, 7); }, Komunikat_zajetego_klucza},
        {[](Stanowisko& st) {
             db::Query q(st.polaczenie, st.transakcja);
             q.setSql("insert into TEST_T (ID, NAZWA) values (8, :N)");
             q.bind("N", QString(61, u'ż'));
             q.execute();
         },
         Komunikat_za_dlugiego_tekstu},
        // The suite's own procedures' exceptions read as their text, without their number, name or
        // where they were raised; a text given where it is raised, with Polish letters, alike.
        {[](Stanowisko& st) { Procedura(st, "KOP_ZAWART_BAZA", 1, 0, 0, "L_INNA", st.komp); },
         "Błąd bazy danych: Procedura nie kopiuje wierszy tej tabeli"},
        {[](Stanowisko& st) { Procedura(st, "DODAWANIE_UZYT", 0, 0, 0, "SZEF", ""); }, "Błąd bazy danych: Brak kodu"},
        {[](Stanowisko& st) {
             Wykonaj(st, "execute block as begin exception E_BRAK_KODU 'Brak kodu pokoju – źle wpisany'; end");
         },
         "Błąd bazy danych: Brak kodu pokoju – źle wpisany"},
    };
    for (const auto& [praca, komunikat] : przypadki) {
        msg::MessageRecorder w_akcji;
        EXPECT_FALSE(Wykonaj_akcje(praca));
        EXPECT_EQ(w_akcji.texts(), QStringList{komunikat});
    }
    msg::MessageRecorder wprost;
    msg::guarded([] { Wykonaj_sql("update TEST_T set NAZWA = 'moje' where ID = 7"); });
    msg::guarded([] { throw db::Error("violation of PRIMARY or UNIQUE KEY constraint", -803, 335544665); });
    EXPECT_EQ(wprost.texts(), (QStringList{Komunikat_konfliktu, Komunikat_zajetego_klucza}));
    t.rollback();
    EXPECT_EQ(wiersze_zapisane(), 1);
}

// A row another workstation holds is tried again until the window ends: let go inside the window,
// the work is done; let go one step after it, the retry gives up once the window is over; a
// failure that is no lock is not tried again.
TEST_F(Akcja, RetryOfAHeldRowEndsWithItsWindow) {
    Wykonaj_sql("insert into TEST_T (ID, NAZWA) values (7, 'x')");
    using namespace std::chrono;
    const milliseconds okno(400);
    struct Przypadek {
        const char* opis;
        milliseconds puszcza;
        bool zrobione;
    };
    const Przypadek przypadki[] = {
        {"let go inside the window", milliseconds(100), true},
        {"let go one step after it", okno + milliseconds(300), false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        db::Connection druga;
        druga.attach(testdb::localParams(path));
        db::Transaction t(druga);
        db::Query blokada(druga, t);
        blokada.setSql("update TEST_T set NAZWA = 'inne' where ID = 7");
        blokada.execute();
        std::thread puszczajacy([&] {
            std::this_thread::sleep_for(p.puszcza);
            t.rollback();
        });
        int proby = 0;
        const auto start = steady_clock::now();
        const bool zrobione = Ponawiaj_do(
            [&] {
                ++proby;
                db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
                q.setSql("update TEST_T set NAZWA = 'moje' where ID = 7");
                q.execute();
            },
            start + okno);
        const auto czas = steady_clock::now() - start;
        puszczajacy.join();
        EXPECT_EQ(zrobione, p.zrobione);
        EXPECT_GT(proby, 1);
        if (!p.zrobione) EXPECT_GE(czas, okno);
        EXPECT_LT(czas, p.zrobione ? okno : p.puszcza);
        Proc->IBTransaction1.rollback();
        druga.detach();
    }
    int proby = 0;
    EXPECT_THROW(Ponawiaj_do(
                     [&] {
                         ++proby;
                         throw db::Error("string right truncation", -303, 335544914);
                     },
                     steady_clock::now() + okno),
                 db::Error);
    EXPECT_EQ(proby, 1);
}

// The value form hands back the rule's result, or ends the handler silently after the message.
TEST_F(Akcja, ResultOrSilentEndOfTheHandler) {
    msg::MessageRecorder boxes;
    int wynik = 0;
    msg::guarded([&] { wynik = Wynik_akcji([](Stanowisko& st) { return int(st.komp.size()); }); });
    EXPECT_EQ(wynik, QString("TESTKOMP").size());
    bool koniec = false;
    msg::guarded([&] {
        Wynik_akcji([](Stanowisko&) -> int { msg::odmow("Nie ma takiego pokoju !"); });
        koniec = true;
    });
    EXPECT_FALSE(koniec);
    EXPECT_EQ(boxes.texts(), QStringList{"Nie ma takiego pokoju !"});
}

// The window's own step after a refusal runs once the message is shown and the unit has rolled
// back; neither success nor a database failure runs it.
TEST_F(Akcja, StepAfterARefusal) {
    msg::MessageRecorder boxes;
    QStringList kroki;
    boxes.onMessage = [&](const msg::Message& m) { kroki << "komunikat: " + m.text.left(9); };
    const auto po_odmowie = [&](const msg::Odmowa& o) {
        kroki << "po odmowie: " + o.tekst() + " " + QString::number(wiersze_w_transakcji());
    };
    Wykonaj_akcje(
        [](Stanowisko& st) {
            wstaw(st, 1);
            msg::odmow("Zajęte !");
        },
        po_odmowie);
    Wykonaj_akcje([](Stanowisko& st) { wstaw(st, 2); }, po_odmowie);
    Wykonaj_akcje([](Stanowisko& st) { wstaw(st, 2); }, po_odmowie);  // the key again: a database error
    bool koniec = false;
    msg::guarded([&] {
        Wynik_akcji([](Stanowisko&) -> int { msg::odmow("Brak !"); }, po_odmowie);
        koniec = true;
    });
    EXPECT_FALSE(koniec);
    EXPECT_EQ(kroki, (QStringList{"komunikat: Zajęte !", "po odmowie: Zajęte ! 0", "komunikat: Błąd bazy",
                                  "komunikat: Brak !", "po odmowie: Brak ! 1"}));
}

// Inside a unit of work already open the action joins it: its failure rolls back the whole unit
// and is shown once, after that rollback.
TEST_F(Akcja, JoinsAnOpenUnitOfWork) {
    msg::MessageRecorder boxes;
    int przy_komunikacie = -1;
    boxes.onMessage = [&](const msg::Message&) { przy_komunikacie = wiersze_w_transakcji(); };
    msg::guarded([&] {
        Jednostka_pracy([&] {
            Wykonaj_sql("insert into TEST_T (ID) values (5)");
            Wykonaj_akcje([](Stanowisko&) { msg::odmow("Odmowa w środku."); });
        });
    });
    EXPECT_EQ(boxes.texts(), QStringList{"Odmowa w środku."});
    EXPECT_EQ(przy_komunikacie, 0);
    EXPECT_EQ(wiersze_zapisane(), 0);
}

}  // namespace
