/*
 * These tests run the goods-group functions and the VAT rate edit against a real database and
 * compare what they return with what the tables hold. The single-station tests work in the
 * fixture's transaction, so each step sees the uncommitted result of the one before. Each article
 * row carries a copy of its group's name in S_NAZWA_GR, and one query comparing that copy with a
 * join serves both the step-by-step test and the threaded one. The tests with several workstations
 * give each its own connection and transaction, because only separate transactions can conflict
 * over a row.
 */
#include "StockFixture.h"
#include "core/Bledy_bazy.h"
#include "core/Usuwanie.h"
#include "stock/Grupy.h"
#include "stock/Stawki_vat.h"
#include "stock/Towary.h"
#include "tests/support/db/Edycja_rownolegla.h"

#include <atomic>
#include <barrier>
#include <functional>
#include <mutex>
#include <thread>

namespace {

using Groups = StockTest;

TEST_F(Groups, NamesAreCheckedAndThePlaceholderIsNeitherListedNorRenamed) {
    auto s = st();
    // A null string and one of spaces only are both refused, so the name is judged after trimming.
    for (const QString& pusta : {QString(), QString("   ")}) {
        EXPECT_EQ(refusal([&] { Dodaj_grupe(s, pusta); }), "Musisz podać nazwę grupy !");
        // Id 0 with a blank name gets the message about the name, while id 0 with a proper name
        // further down gets the one about a missing group: the name is checked before the row is
        // looked for.
        EXPECT_EQ(refusal([&] { Popraw_grupe(s, 0, pusta); }), "Musisz podać nazwę grupy !");
    }
    // Created before "Alkohole" but expected after it, which shows that the list is ordered by
    // name and not by key.
    const int b = Dodaj_grupe(s, "Napoje");
    const int a = Dodaj_grupe(s, "Alkohole");
    Dodaj_grupe(s, "Napoje");  // names need not be unique
    EXPECT_EQ(column("select NAZWA_GR from (" + Zapytanie_grup + ")"), (QStringList{"Alkohole", "Napoje", "Napoje"}));
    Popraw_grupe(s, a, "Wina");
    EXPECT_EQ(Nazwa_grupy(s, a), "Wina");
    // Row 0 is the placeholder for articles without a group. A rename aimed at it is answered as
    // if the group did not exist, and its name stays empty.
    EXPECT_EQ(refusal([&] { Popraw_grupe(s, 0, "Zero"); }), "Tej grupy już nie ma !");
    EXPECT_EQ(Nazwa_grupy(s, 0), "");
    // A new group's key must not fall on the placeholder's 0.
    EXPECT_GT(b, 0);
}

TEST_F(Groups, DeletingAUsedGroupLeavesItsArticlesListedWithoutAGroupName) {
    auto s = st();
    const int g = Dodaj_grupe(s, "Napoje");
    article("T", "WODA", 0, 0, 0, 0, "", g);
    ASSERT_TRUE(Usun_wiersze(s, "GR", g));
    // The list is put together from the program's own query parts, so the test fails if the real
    // list starts dropping articles whose group is gone.
    const QString lista = Lista_towarow_z + Gdzie_listy(Warunek_listy_towarow);
    // Joining text with a null gives null in SQL, so coalesce is needed to get "WODA|" for an
    // article whose group is missing.
    EXPECT_EQ(column("select KOD_TW || '|' || coalesce(NAZWA_GR, '') from (" + lista + ")", {{"TYP_TW", "T"}}),
              QStringList{"WODA|"});
    // Deleting the group does not touch the article: it still holds the key of the deleted row.
    EXPECT_EQ(column("select ID_GR from L_TOWARY where KOD_TW = 'WODA'"), QStringList{QString::number(g)});
}

// Rows whose kept group name is not the name the join reads.
int stale(Stanowisko& s) {
    // "is distinct from" treats two nulls as equal and a null and a text as different. With "<>" a
    // comparison with null is neither true nor false, so a name left behind after its group was
    // deleted would not be counted.
    return Liczba(s,
                  "select count(*) from L_TOWARY T left join GRUPY G on G.ID_GR = T.ID_GR"
                  " where T.S_NAZWA_GR is distinct from G.NAZWA_GR");
}

// The group name each article keeps for the lists' order follows every edit of the article and of
// the groups: after each step the kept name of every row is the name the join reads.
TEST_F(Groups, KeptGroupNameFollowsEveryEdit) {
    auto s = st();
    const int napoje = Dodaj_grupe(s, "Napoje");
    const int wina = Dodaj_grupe(s, "Wina");
    Dane_artykulu d;
    d.kod = "WODA";
    d.nazwa = "Woda";
    d.kod_vat = "A";
    d.vat_p = 23;
    d.id_gr = napoje;
    const int woda = Dodaj_artykul(s, Rodzaj_artykulu::Towar, d);
    const int sok = article("T", "SOK", 0, 0, 0, 0, "", napoje);
    const int bez = article("U", "SAUNA");  // the placeholder group
    // The marker keeps null (no such group, or a group without a name) apart from the empty name
    // of the placeholder group.
    auto kept = [&](int id) {
        return column("select coalesce(S_NAZWA_GR, '<null>') from L_TOWARY where ID_TW = :ID", {{"ID", id}}).value(0);
    };
    struct Krok {
        const char* co;
        std::function<void()> zmiana;
        int artykul;
        QString nazwa;
    };
    // The steps build on one another and must stay in this order: group 999, for example, is
    // referred to before it exists, then added, then re-keyed to 998. The lambdas capture by
    // reference and run only in the loop below.
    const Krok kroki[] = {
        {"inserted", [] {}, woda, "Napoje"},
        {"placeholder", [] {}, bez, ""},
        {"moved by the dialog",
         [&] {
             // This runs after the insert above has used the same record with the first group, so
             // only the group differs in the save.
             d.id_gr = wina;
             Popraw_artykul(s, Rodzaj_artykulu::Towar, woda, d);
         },
         woda, "Wina"},
        {"another column",
         [&] {
             sql("update L_TOWARY set CENA_SP_B = 3, STAN_TW = 5 where ID_TW = :ID", {{"ID", sok}});
         },
         sok, "Napoje"},
        {"kept name overwritten",
         [&] {
             // Even a direct write to the kept name must not last: the row has to read "Napoje"
             // again, straight from the database.
             sql("update L_TOWARY set S_NAZWA_GR = 'X' where ID_TW = :ID", {{"ID", sok}});
         },
         sok, "Napoje"},
        {"group renamed", [&] { Popraw_grupe(s, napoje, "Soki"); }, sok, "Soki"},
        {"other group kept", [] {}, woda, "Wina"},
        {"group of no row",
         [&] {
             // No group has key 999 yet, so the join finds nothing and the kept name must become
             // null, not stay "Napoje".
             sql("update L_TOWARY set ID_GR = 999 where ID_TW = :ID", {{"ID", sok}});
         },
         sok, "<null>"},
        {"group of its key added", [&] { sql("insert into GRUPY (ID_GR, NAZWA_GR) values (999, 'Nowa')"); }, sok,
         "Nowa"},
        {"group's key changed", [&] { sql("update GRUPY set ID_GR = 998 where ID_GR = 999"); }, sok, "<null>"},
        {"moved to it",
         [&] {
             // The re-keying left this article pointing at 999; it gets the name "Nowa" back only
             // by being moved to 998.
             sql("update L_TOWARY set ID_GR = 998 where ID_TW = :ID", {{"ID", sok}});
         },
         sok, "Nowa"},
        {"name taken away", [&] { sql("update GRUPY set NAZWA_GR = null where ID_GR = 998"); }, sok, "<null>"},
        {"no group",
         [&] {
             sql("update L_TOWARY set ID_GR = null where ID_TW = :ID", {{"ID", woda}});
         },
         woda, "<null>"},
        {"back in a group",
         [&] {
             sql("update L_TOWARY set ID_GR = :G where ID_TW = :ID", {{"G", wina}, {"ID", woda}});
         },
         woda, "Wina"},
        {"group deleted", [&] { ASSERT_TRUE(Usun_wiersze(s, "GR", wina)); }, woda, "<null>"},
    };
    for (const Krok& k : kroki) {
        SCOPED_TRACE(k.co);
        k.zmiana();
        EXPECT_EQ(kept(k.artykul), k.nazwa);
        // The line above looks at one article; this one checks the whole table, so a step that
        // spoils another article's name is caught too.
        EXPECT_EQ(stale(s), 0);
    }
    // A rollback takes the kept names back with the rename.
    Proc->IBTransaction1.commit();
    // The steps were committed first so that the rollback below undoes only the rename. Otherwise
    // it would take the articles and groups of the whole test with it.
    Proc->IBTransaction1.start();
    sql("update GRUPY set NAZWA_GR = 'Inna' where ID_GR = 998");
    Proc->IBTransaction1.rollback();
    Proc->IBTransaction1.start();
    // The committed state had group 998 without a name, so null is the value to return to, not
    // "Inna".
    EXPECT_EQ(kept(sok), "<null>");
    EXPECT_EQ(stale(s), 0);
}

// Two workstations at once on the test server: one renames a group again and again while the
// other adds articles to other groups, moves them between those, and edits an article of the
// renamed group. Each commit or refusal leaves every kept name right; nothing is lost or doubled.
TEST(GroupsAtOnce, RenamesAndArticleEditsKeepTheNames) {
    if (!testdb::server().available) GTEST_SKIP() << "needs the test server";
    const QString baza = testdb::freshServerCopy();
    constexpr int kRundy = 40;
    int g[3] = {};
    int w_grupie = 0;
    {
        // The starting rows are committed and this connection is closed before the threads start,
        // so that both of them see the rows and nothing here holds a lock.
        db::Connection c;
        c.attach(testdb::serverParams(baza));
        db::Transaction tr(c);
        Stanowisko s{c, tr, "ADM", "TESTKOMP", ""};
        tr.start();
        for (int i = 0; i < 3; ++i) g[i] = Dodaj_grupe(s, QString("Grupa %1").arg(i));
        Dane_artykulu d;
        d.kod = "W1";
        d.nazwa = "Woda";
        d.kod_vat = "A";
        d.id_gr = g[0];
        w_grupie = Dodaj_artykul(s, Rodzaj_artykulu::Towar, d);
        tr.commit();
        c.detach();
    }
    // Both threads wait here at the start of each round, which makes their transactions overlap.
    // Each must arrive exactly kRundy times, or the other would wait for ever; that is why errors
    // are caught inside the loop.
    std::barrier razem(2);
    std::atomic<int> nazwy{0}, dodane{0};
    std::mutex m;
    QStringList inne;
    QString ostatnia = "Grupa 0";
    // Both threads may report an error, so the list is written under the mutex; it is read only
    // after both have been joined.
    const auto blad = [&](const QString& t) {
        std::lock_guard<std::mutex> l(m);
        inne << t;
    };
    const auto stanowisko = [&](int k) {
        db::Connection c;
        c.attach(testdb::serverParams(baza));
        db::Transaction tr(c);
        Stanowisko s{c, tr, "ADM", QString("KOMP%1").arg(k), ""};
        int moje = 0;
        for (int i = 0; i < kRundy; ++i) {
            razem.arrive_and_wait();
            try {
                // A commit or rollback ended the previous round's transaction, so each round works
                // in a new one.
                tr.ensureStarted();
                if (k == 1) {
                    Popraw_grupe(s, g[0], QString("Nazwa %1").arg(i));
                } else if (i % 3 == 0) {
                    Dane_artykulu d;
                    d.kod = QString("A%1").arg(i);
                    d.nazwa = "Sok";
                    d.kod_vat = "A";
                    // Group 0 is left to the renaming thread. The added articles alternate between
                    // the other two: round 0 uses g[1], round 3 uses g[2].
                    d.id_gr = g[1 + i % 2];
                    moje = Dodaj_artykul(s, Rodzaj_artykulu::Towar, d);
                } else if (i % 3 == 1) {
                    Wykonaj(s, "update L_TOWARY set ID_GR = :G where ID_TW = :ID",
                            {{"G", g[1 + (i / 3) % 2]}, {"ID", moje}});
                } else {
                    // This touches only the stock, yet it can collide with the rename, which has
                    // to write the kept name into the same article row.
                    Wykonaj(s, "update L_TOWARY set STAN_TW = STAN_TW + 1 where ID_TW = :ID", {{"ID", w_grupie}});
                }
                tr.commit();
                if (k == 1) {
                    // Counted only after the commit, so a rename refused by a lock changes neither
                    // the counter nor the last name expected at the end.
                    ++nazwy;
                    std::lock_guard<std::mutex> l(m);
                    ostatnia = QString("Nazwa %1").arg(i);
                } else if (i % 3 == 0) {
                    ++dodane;
                }
            } catch (const db::Error& e) {
                if (tr.isActive()) tr.rollback();
                // The edit of the renamed group's article and the rename may meet: another
                // workstation's change, nothing else.
                if (!Konflikt_blokady(e)) blad(QString::fromUtf8(e.what()));
            } catch (const std::exception& e) {
                // Anything else is recorded as a failure. An exception leaving a thread function
                // would end the whole test program.
                if (tr.isActive()) tr.rollback();
                blad(QString::fromUtf8(e.what()));
            }
        }
        c.detach();
    };
    std::thread a(stanowisko, 1), b(stanowisko, 2);
    a.join();
    b.join();
    EXPECT_EQ(inne.join("\n").toStdString(), "");
    EXPECT_GT(nazwy.load(), 0);
    // Additions happen in rounds 0, 3, ..., 39, which is (40 + 2) / 3 = 14. All of them must
    // succeed, since adding to another group has no reason to meet the rename.
    EXPECT_EQ(dodane.load(), (kRundy + 2) / 3);

    db::Connection c;
    c.attach(testdb::serverParams(baza));
    db::Transaction tr(c);
    Stanowisko s{c, tr, "ADM", "TESTKOMP", ""};
    tr.start();
    EXPECT_EQ(stale(s), 0);
    // The starting article is "W1", so only the added ones match. A higher count would mean a
    // doubled insert, a lower one a lost one.
    EXPECT_EQ(Liczba(s, "select count(*) from L_TOWARY where KOD_TW starting with 'A'"), (kRundy + 2) / 3);
    EXPECT_EQ(Nazwa_grupy(s, g[0]), ostatnia);
    tr.commit();
    c.detach();
}

// The group rename and VAT rate edit dialogs against another workstation: it edits the record and
// saves first, deletes it, holds it in a save of its own, or does nothing. Refused naming the
// record with nothing written, or stored; the other rows of the list stay as they were.
TEST(Slownik_rownolegly, AnEditBooksAgainstTheGroupOrRateItsDialogRead) {
    using rownolegle::Inne;
    {
        // Napoje renamed "Napoje zimne", beside Słodycze.
        int id = 0;
        Odczyt_formularza odczyt;
        rownolegle::Forma f;
        f.nazwa = "group";
        f.przygotuj = [&](Stanowisko& s) {
            id = Dodaj_grupe(s, "Napoje");
            Dodaj_grupe(s, "Słodycze");
        };
        // The reading taken on opening is handed to the save, which compares the row with it. The
        // variables are captured by reference, so the check has to run inside this block.
        f.otworz = [&](Stanowisko& s) { odczyt = Odczyt_grupy(s, id); };
        f.zapisz = [&](Stanowisko& s) { Popraw_grupe(s, id, "Napoje zimne", odczyt); };
        // The other workstation saves with a reading of its own, taken just before, so its edit is
        // accepted and ours becomes the outdated one.
        f.inne[Inne::Edytuje] = [&](Stanowisko& o) { Popraw_grupe(o, id, "Soki", Odczyt_grupy(o, id)); };
        f.inne[Inne::Usuwa] = [&](Stanowisko& o) { ASSERT_TRUE(Usun_wiersze(o, "GR", id)); };
        f.trzymaj = [&](Stanowisko& o) -> std::function<void()> {
            // The row lock lasts as long as the other workstation's transaction; there is nothing
            // further to do on release, hence the empty function.
            rownolegle::Zablokuj(o, "select * from GRUPY where ID_GR = :I with lock", {{"I", id}});
            return {};
        };
        f.zrzut = [](Stanowisko& s) { return rownolegle::Wiersze(s, "select NAZWA_GR from GRUPY order by ID_GR"); };
        // The first, empty name is the placeholder row, which has the lowest key.
        f.zapisane = [] { return QStringList{"", "Napoje zimne", "Słodycze"}; };
        // The refusal names the group as the dialog read it, "Napoje", although the row is called
        // "Soki" by then.
        f.odmowa[Inne::Edytuje] =
            "Grupa Napoje została w międzyczasie zmieniona na innym stanowisku. Otwórz okno ponownie !";
        f.odmowa[Inne::Usuwa] =
            "Grupa Napoje została w międzyczasie usunięta na innym stanowisku. Otwórz okno ponownie !";
        rownolegle::Sprawdz_forme(f);
    }
    {
        // Rate E (7%) changed to 9%, beside the rates the database starts with.
        Odczyt_formularza odczyt;
        rownolegle::Forma f;
        f.nazwa = "VAT rate";
        f.przygotuj = [](Stanowisko& s) { Dodaj_stawke_vat(s, {"E", "7", "7%", "normalna"}); };
        f.otworz = [&](Stanowisko& s) { odczyt = Odczyt_stawki_vat(s, "E"); };
        // The code E stays the key and only the rate and its description change, so the row keeps
        // its place between D and X in the snapshot.
        f.zapisz = [&](Stanowisko& s) { Popraw_stawke_vat(s, "E", {"E", "9", "9%", "normalna"}, odczyt); };
        f.inne[Inne::Edytuje] = [](Stanowisko& o) {
            Popraw_stawke_vat(o, "E", {"E", "6", "6%", "normalna"}, Odczyt_stawki_vat(o, "E"));
        };
        f.inne[Inne::Usuwa] = [](Stanowisko& o) { Usun_stawke_vat(o, "E"); };
        f.trzymaj = [](Stanowisko& o) -> std::function<void()> {
            rownolegle::Zablokuj(o, "select * from L_VAT where KOD_VAT = 'E' with lock");
            return {};
        };
        f.zrzut = [](Stanowisko& s) {
            return rownolegle::Wiersze(
                s, "select KOD_VAT || ' ' || VAT_P || ' ' || OPIS || ' ' || TYP from L_VAT order by KOD_VAT");
        };
        f.zapisane = [] {
            // The rate typed as "9" comes back as 9.00, and "normalna" is stored as N. The double
            // space in the first row is an empty description.
            return QStringList{"0 0.00  N",   "A 23.00 23% N", "B 8.00 8% N", "C 5.00 5% N",
                               "D 0.00 0% N", "E 9.00 9% N",   "X 0.00 ex X", "Z 0.00 zw. Z"};
        };
        f.odmowa[Inne::Edytuje] =
            "Stawka VAT E została w międzyczasie zmieniona na innym stanowisku. Otwórz okno ponownie !";
        f.odmowa[Inne::Usuwa] =
            "Stawka VAT E została w międzyczasie usunięta na innym stanowisku. Otwórz okno ponownie !";
        rownolegle::Sprawdz_forme(f);
    }
}

}  // namespace
