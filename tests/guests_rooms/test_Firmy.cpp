/*
 * Checks the company card index against a real database: validation, adding, editing, removal or
 * archiving, the kept count, the filter, the pick that fills a form, and a company's document
 * list. Tests start from a valid record made by complete(), store it with add() and compare what
 * the functions return with rows read by plain SQL. They share the data module's transaction,
 * which the fixture starts, so a test that ends it has to start it again before the next
 * statement. Refusals arrive as exceptions and are compared as text. The count test also runs two
 * threads, each on its own connection.
 */
#include "core/Procedury.h"
#include "core/Ustawienia.h"
#include "guests_rooms/Firmy.h"
#include "platform/messages/Odmowa.h"
#include "tests/guests_rooms/StanowiskoFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace {

// Helpers for the company tests. None of them commits, so what a test adds stays in the open
// transaction, visible to its own later reads, unless the test ends that transaction itself.
class Companies : public StanowiskoTest {
protected:
    // Fills just the fields the checks demand, so a case that clears one field gets that field's
    // message and no other. The second name, number and telephone stay empty, which the checks
    // accept.
    static Dane_firmy complete(const QString& kod = "ABC") {
        Dane_firmy f;
        f.kod = kod;
        f.nip = "123-456-78-90";
        f.nazwa_1 = "Firma " + kod;
        f.kod_pocztowy = "00-001";
        f.miasto = "Warszawa";
        f.ulica = "Prosta";
        return f;
    }

    // Remarks go in by a direct update after the add, so the tests that need them do not depend on
    // Dodaj_firme storing them.
    int add(const QString& kod, const QString& miasto = "Warszawa", const QString& uwagi = {}, bool detal = false) {
        Dane_firmy f = complete(kod);
        f.miasto = miasto;
        f.detal = detal;
        const int id = Dodaj_firme(S(), f);
        if (!uwagi.isEmpty()) exec("update L_FIRMY set UWAGI_FI = :U where ID_FI = :ID", {{"U", uwagi}, {"ID", id}});
        return id;
    }

    // Unlike RoomTest::sql this neither starts nor commits the transaction: SetUp has started it,
    // and a test that commits or rolls back must call ensureStarted before coming here.
    void exec(const QString& sql, const db::Params& p = {}) {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(sql);
        q.bind(p);
        q.execute();
    }

    // Returns the first column of every row as text. A count query yields one row, which is why
    // callers may take first() of it.
    QStringList column(const QString& sql, const db::Params& p = {}) {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(sql);
        q.bind(p);
        q.open();
        QStringList out;
        for (int n = q.fetchAll(), i = 0; i < n; ++i) out << q.value(i, 0).toString();
        return out;
    }

    // Runs f and returns the text of its refusal, or an empty string when it goes through.
    // Exceptions of other types pass on and fail the test.
    QString refusal(const std::function<void()>& f) {
        try {
            f();
        } catch (const msg::Odmowa& o) {
            return o.tekst();
        }
        return {};
    }

    // Codes the list shows under a filter, by code.
    QStringList listed(const Warunek_listy& w) {
        // Only the selected columns are swapped, so the test still runs the list's own conditions
        // and order. It relies on the query text containing exactly "select *"; otherwise column()
        // would return whatever column comes first.
        return column(Zapytanie_firm(w.sql, "KOD_FI").replace("select *", "select KOD_FI"), w.wartosci);
    }
};

// One change to a complete company and the message it has to cause.
struct CheckCase {
    const char* name;
    std::function<void(Dane_firmy&)> change;
    const char* message;  // empty: accepted
};

// Several cases clear two fields at once, and the message shows which check comes first. With
// postal code and tax number both blank, for example, the postal code must be the one reported.
TEST_F(Companies, ChecksRunInOrderAndStopAtTheFirst) {
    const std::vector<CheckCase> cases = {
        {"code and name empty",
         [](Dane_firmy& f) {
             f.kod.clear();
             f.nazwa_1.clear();
         },
         "Musisz podać kod firmy !"},
        {"name empty",
         [](Dane_firmy& f) {
             f.nazwa_1.clear();
             f.miasto.clear();
         },
         "Musisz podać nazwę firmy !"},
        {"postal code blank",
         [](Dane_firmy& f) {
             // Blanks and the dash alone are an input mask nobody filled in, so they count as
             // empty. A single digit, as in "0 -   " below, is enough to be accepted.
             f.kod_pocztowy = "  -   ";
             f.nip.clear();
         },
         "Musisz podać kod pocztowy !"},
        {"postal code empty text", [](Dane_firmy& f) { f.kod_pocztowy.clear(); }, "Musisz podać kod pocztowy !"},
        {"city empty",
         [](Dane_firmy& f) {
             f.miasto.clear();
             f.ulica.clear();
         },
         "Musisz podać nazwę miasta !"},
        {"street empty",
         [](Dane_firmy& f) {
             f.ulica.clear();
             f.nip.clear();
         },
         "Musisz podać nazwę ulicy !"},
        {"tax number empty", [](Dane_firmy& f) { f.nip.clear(); }, "Musisz podać NIP !"},
        {"spaces are content",
         [](Dane_firmy& f) {
             // These five fields are not trimmed before the check, so one space passes; the postal
             // code is the exception.
             f.kod = " ";
             f.nazwa_1 = " ";
             f.miasto = " ";
             f.ulica = " ";
             f.nip = " ";
         },
         ""},
        {"one digit makes a postal code", [](Dane_firmy& f) { f.kod_pocztowy = "0 -   "; }, ""},
        {"optional fields empty",
         [](Dane_firmy& f) {
             f.nazwa_2.clear();
             f.nr.clear();
             f.tel.clear();
         },
         ""},
    };
    for (const CheckCase& c : cases) {
        Dane_firmy f = complete();
        c.change(f);
        // An accepted case gives a null string, which QString treats as equal to the empty
        // expected text.
        EXPECT_EQ(refusal([&] { Sprawdz_firme(f); }), QString::fromUtf8(c.message)) << c.name;
    }
}

// The one valid add in between accounts for the "before + 1": neither the refused add nor the
// refused edit may change the number of rows, and the refused edit must leave the code "X" in
// place.
TEST_F(Companies, RefusedSaveWritesNothing) {
    Dane_firmy f = complete();
    f.kod.clear();
    f.nazwa_1.clear();
    const int before = column("select count(*) from L_FIRMY").first().toInt();
    EXPECT_EQ(refusal([&] { Dodaj_firme(S(), f); }), "Musisz podać kod firmy !");
    const int id = add("X");
    EXPECT_EQ(refusal([&] { Popraw_firme(S(), id, f); }), "Musisz podać kod firmy !");
    EXPECT_EQ(column("select count(*) from L_FIRMY").first().toInt(), before + 1);
    EXPECT_EQ(Czytaj_firme(S(), id).kod, "X");
}

// The code is stored in upper case, Polish letters included: "kłos" comes back as "KŁOS". The
// apostrophe in the second name shows that the text reaches the database unharmed.
TEST_F(Companies, AddStoresTheRowAndReturnsItsOwnKey) {
    Dane_firmy f = complete("kłos");
    f.nazwa_2 = "O'Brien i S-ka";
    f.detal = true;
    f.fax = "22 1";
    f.mail = "a@b.pl";
    f.www = "www.b.pl";
    f.konto = "12 3456";
    f.bank = "Bank";
    f.nr = "1/2";
    f.tel = "22 2";
    const int id = Dodaj_firme(S(), f);
    const int twin = Dodaj_firme(S(), f);  // the same code and tax number are allowed
    EXPECT_NE(id, twin);
    const Dane_firmy r = Czytaj_firme(S(), id);
    EXPECT_EQ(r.kod, "KŁOS");
    EXPECT_EQ(r.nazwa_2, "O'Brien i S-ka");
    EXPECT_TRUE(r.detal);
    EXPECT_EQ(r.arch, "N");
    // The code is left out of this comparison because its case changes on the way in.
    EXPECT_EQ(
        QStringList({r.nip, r.kod_pocztowy, r.miasto, r.ulica, r.nr, r.tel, r.fax, r.mail, r.www, r.konto, r.bank}),
        QStringList({f.nip, f.kod_pocztowy, f.miasto, f.ulica, f.nr, f.tel, f.fax, f.mail, f.www, f.konto, f.bank}));
    // The flag is checked in both states, since an add that set it every time would pass the check
    // above.
    f.detal = false;
    EXPECT_FALSE(Czytaj_firme(S(), Dodaj_firme(S(), f)).detal);
}

// The second company guards the condition of the update: an edit that touched more than its own
// row would change code "B" as well.
TEST_F(Companies, EditKeepsArchiveMarkAndRemarks) {
    const int id = add("A", "Kraków", "stały klient");
    const int other = add("B");
    Dane_firmy f = Czytaj_firme(S(), id);
    f.nazwa_1 = "Nowa nazwa";
    f.kod = "zmiana";
    f.detal = true;
    Popraw_firme(S(), id, f);
    const Dane_firmy r = Czytaj_firme(S(), id);
    EXPECT_EQ(r.nazwa_1, "Nowa nazwa");
    EXPECT_EQ(r.kod, "ZMIANA");
    EXPECT_TRUE(r.detal);
    EXPECT_EQ(r.uwagi, "stały klient");
    EXPECT_EQ(r.arch, "N");
    EXPECT_EQ(Czytaj_firme(S(), other).kod, "B");
}

TEST_F(Companies, DialogWidthsAreTheColumnWidths) {
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    // In Firebird's system tables a column's length sits in RDB$FIELDS, reached through the
    // column's field source. The names are padded with blanks, hence the trim, and columns that
    // are not text have no character length and drop out.
    q.setSql(
        "select trim(RF.RDB$FIELD_NAME), F.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS RF"
        " join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
        " where RF.RDB$RELATION_NAME = 'L_FIRMY' and F.RDB$CHARACTER_LENGTH is not null");
    q.open();
    const int n = q.fetchAll();
    // Without this an empty result, say from a misspelt table name, would skip the loop and pass.
    ASSERT_GT(n, 10);
    for (int i = 0; i < n; ++i) {
        const QString kolumna = q.value(i, 0).toString();
        // DETAL and ARCH are flags and S_SZUKAJ the database's joined texts, none of them typed.
        if (kolumna == "DETAL" || kolumna == "ARCH" || kolumna == "S_SZUKAJ") continue;
        EXPECT_EQ(Szerokosc_kolumny_firmy(kolumna), q.value(i, 1).toInt()) << kolumna.toStdString();
    }
}

// A company that a document or cash entry refers to may only be archived, while one that only
// guests refer to can still be deleted.
TEST_F(Companies, RemovalArchivesWhatDocumentsOrCashReferTo) {
    const int plain = add("P");
    const int invoice = add("FZ");
    const int cash = add("KP");
    const int persons = add("GO");
    exec("insert into L_DOKUMENTY (TYP_DOK, ID_FI) values ('FZ', :ID)", {{"ID", invoice}});
    exec("insert into L_KASA (TYP_DK, ID_FI) values ('BW', :ID)", {{"ID", cash}});
    exec("insert into L_GOSCIE (NAZWA_GO, ID_FI) values ('Kowalski', :ID)", {{"ID", persons}});

    EXPECT_EQ(Sposob_usuwania_firmy(S(), plain), Usuwanie_firmy::Usun);
    EXPECT_EQ(Sposob_usuwania_firmy(S(), persons), Usuwanie_firmy::Usun);
    EXPECT_EQ(Sposob_usuwania_firmy(S(), invoice), Usuwanie_firmy::Archiwizuj);
    EXPECT_EQ(Sposob_usuwania_firmy(S(), cash), Usuwanie_firmy::Archiwizuj);

    // A deletion asked for anyway refuses with the archive message and keeps the row.
    EXPECT_EQ(refusal([&] { Usun_firme(S(), cash); }), Komunikat_archiwum_firmy);
    EXPECT_EQ(
        Komunikat_archiwum_firmy,
        QString::fromUtf8("Dla tej firmy były wystawiane już dokumenty. Zostanie ona przeniesiona do archiwum !"));
    Usun_firme(S(), plain);

    Archiwizuj_firme(S(), invoice);
    EXPECT_EQ(Czytaj_firme(S(), invoice).arch, "T");
    // P is deleted and FZ archived, so both leave the list. KP is still there because its deletion
    // was refused, and GO was never touched.
    EXPECT_EQ(listed({}), QStringList({"GO", "KP"}));
}

// The company list's count kept by the database equals a count of its rows after every edit of
// one workstation, open or rolled back, and while two workstations add and archive companies at
// once, their change rows summed up in between.
TEST_F(Companies, KeptCountFollowsEveryEditAndTwoWorkstationsAtOnce) {
    // Compares the kept count with a real count over the list's own source and condition; the
    // trace names the step in a failure message.
    auto zgodne = [&](const char* kiedy) {
        SCOPED_TRACE(kiedy);
        EXPECT_EQ(column(Licznik_firm),
                  column("select count(*) from (" + Lista_firm_z + " where " + Lista_firm_warunek + ")"));
    };
    zgodne("empty");
    const int a = add("A");
    const int b = add("B");
    const int c = add("C");
    struct Krok {
        const char* kiedy;
        std::function<void()> zmiana;
    };
    // The steps build on each other and must stay in this order: "removed" deletes key 9000, which
    // "re-keyed" gave to company A, and "archived removed" deletes the row that "archived added"
    // put in. Archiving twice checks that a company already gone from the list is not subtracted
    // again.
    const Krok kroki[] = {
        {"added", [] {}},
        {"edited",
         [&] {
             Dane_firmy f = Czytaj_firme(S(), a);
             f.nazwa_1 = "Inna";
             Popraw_firme(S(), a, f);
         }},
        {"archived", [&] { Archiwizuj_firme(S(), b); }},
        {"archived again", [&] { Archiwizuj_firme(S(), b); }},
        {"back from the archive",
         [&] {
             exec("update L_FIRMY set ARCH = 'N' where ID_FI = :ID", {{"ID", b}});
         }},
        {"no archive mark",
         [&] {
             exec("update L_FIRMY set ARCH = null where ID_FI = :ID", {{"ID", c}});
         }},
        {"null to archived",
         [&] {
             exec("update L_FIRMY set ARCH = 'T' where ID_FI = :ID", {{"ID", c}});
         }},
        {"archived added", [&] { exec("insert into L_FIRMY (KOD_FI, ARCH) values ('Z', 'T')"); }},
        {"null added", [&] { exec("insert into L_FIRMY (KOD_FI, ARCH) values ('N', null)"); }},
        {"re-keyed",
         [&] {
             exec("update L_FIRMY set ID_FI = 9000 where ID_FI = :ID", {{"ID", a}});
         }},
        {"removed", [&] { Usun_firme(S(), 9000); }},
        {"archived removed", [&] { exec("delete from L_FIRMY where KOD_FI = 'Z'"); }},
    };
    for (const Krok& k : kroki) {
        k.zmiana();
        zgodne(k.kiedy);
    }
    // Committing here limits the rollback below to the added R and the archiving of B; without it
    // the rollback would undo all the steps above as well.
    Proc->IBTransaction1.commit();
    Proc->IBTransaction1.ensureStarted();
    zgodne("committed");
    add("R");
    Archiwizuj_firme(S(), b);
    Proc->IBTransaction1.rollback();
    // The rollback ended the transaction, and the helpers do not start one themselves.
    Proc->IBTransaction1.ensureStarted();
    zgodne("rolled back");

    // Two workstations at once, each unit of work committed or rolled back, each reading the count
    // (which sums the change rows up now and then) inside its own.
    std::atomic<int> bledy{0};
    auto praca = [&](const QString& komp) {
        // An exception leaving a thread's function would end the whole program, so database errors
        // are turned into test failures inside the thread.
        try {
            // Each thread has its own connection and transaction, so the two work on the database
            // as separate workstations and share only the path and the error counter.
            db::Connection con;
            con.attach(testdb::localParams(path));
            db::Transaction tr(con);
            Stanowisko w{con, tr, "ADM", komp, "N"};
            for (int i = 0; i < 60; ++i) {
                Dane_firmy f = complete(QString("%1%2").arg(komp).arg(i));
                const int id = Dodaj_firme(w, f);
                // The remainders mix the outcomes: 3 is archived and committed, 4 is added and
                // rolled back, 5 is removed and committed, and 9 is archived, removed and then
                // rolled back.
                if (i % 3 == 0) Archiwizuj_firme(w, id);
                if (i % 4 == 1) Usun_firme(w, id);
                tr.ensureStarted();
                db::Query q(con, tr);
                // Read before the unit of work ends, so that any summing up of change rows takes
                // part in its commit or rollback.
                q.setSql(Licznik_firm);
                q.open();
                if (i % 5 == 4)
                    tr.rollback();
                else
                    tr.commit();
            }
            con.detach();
        } catch (const db::Error& e) {
            ADD_FAILURE() << e.message().toStdString();
            ++bledy;
        }
    };
    std::thread t1(praca, "S1"), t2(praca, "S2");
    t1.join();
    t2.join();
    EXPECT_EQ(bledy.load(), 0);
    // A new transaction, so that the counts below take in what both threads committed.
    Proc->IBTransaction1.commit();
    Proc->IBTransaction1.ensureStarted();
    zgodne("two workstations");
    int zostaly = 0;  // committed and not removed, of each workstation
    // Of 60 rounds 12 are rolled back and 15 remove their company, 3 of them doing both, which
    // leaves 60 - 24 = 36 for each workstation and 72 in all. Archived companies are included,
    // because the query below counts rows whatever their archive mark.
    for (int i = 0; i < 60; ++i) zostaly += i % 5 != 4 && i % 4 != 1;
    EXPECT_EQ(column("select count(*) from L_FIRMY where KOD_FI starting with 'S'"),
              QStringList{QString::number(2 * zostaly)});
    // The 96 adds committed by the threads would alone exceed this bound if each left a row
    // behind, so it holds only when change rows are really summed up.
    EXPECT_LE(column("select count(*) from LISTY_ILE where TABELA = 'L_FIRMY'").value(0).toInt(), 64);
}

TEST_F(Companies, FilterBindsTypedTextAsTyped) {
    add("OBRIEN", "Gdańsk", "O'Brien & Co");
    add("RABAT", "Gdańsk", "rabat 50%");
    add("R500", "Kraków", "kod 500");
    add("AUB", "Kraków", "a_b");
    add("AXB", "Gdańsk", "axb");
    add("UPPER", "Gdańsk", "AXB");

    struct Case {
        Ustawienia_filtru_firm u;
        QStringList codes;
    };
    // Each case gives the city switch and text, then the free-text switch and text. A text whose
    // switch is off is ignored, as the last case shows by listing every company.
    const std::vector<Case> cases = {
        {{false, {}, true, "O'Brien"}, {"OBRIEN"}},
        // "%" and "_" stay LIKE's wildcards, as in every filter of the program; case counts.
        {{false, {}, true, "50%"}, {"R500", "RABAT"}},
        {{false, {}, true, "a_b"}, {"AUB", "AXB"}},
        {{true, "Gdańsk", false, {}}, {"AXB", "OBRIEN", "RABAT", "UPPER"}},
        {{true, "Gdańsk", true, "a_b"}, {"AXB"}},
        {{true, "Gdań", false, {}}, {}},            // equal, not a prefix
        {{true, QString(40, 'x'), false, {}}, {}},  // longer than the column: no row, no failure
        {{false, "Gdańsk", false, "a_b"}, {"AUB", "AXB", "OBRIEN", "R500", "RABAT", "UPPER"}},
    };
    for (const Case& c : cases) {
        const Warunek_listy w = Zbuduj_filtr_firm(c.u);
        // The expected codes are in code order, so R500 stands before RABAT: digits sort before
        // letters.
        EXPECT_EQ(listed(w), c.codes) << c.u.tekst_miasta.toStdString() << " / " << c.u.tekst_dowolny.toStdString();
        // Typed text has to travel as a bound value and not inside the SQL. The second half is
        // needed because every string contains the empty one.
        EXPECT_FALSE(w.sql.contains(c.u.tekst_dowolny) && !c.u.tekst_dowolny.isEmpty()) << w.sql.toStdString();
        EXPECT_FALSE(w.sql.contains("Gdańsk"));
        if (!w.pusty()) {
            // The filter is a fragment to be added behind a condition that is already there, and
            // its bracket keeps it one unit.
            EXPECT_TRUE(w.sql.startsWith(" and (")) << w.sql.toStdString();
        }
    }
    EXPECT_TRUE(Zbuduj_filtr_firm({}).pusty());
}

// Puts the marker QQ into one searched column at a time, so a company found proves that this very
// column is searched.
TEST_F(Companies, FilterSearchesEveryListedColumn) {
    const int id = add("K");
    const std::vector<std::pair<QString, QString>> columns = {
        {"KOD_FI", "K"},    {"NAZWA_FI_1", "n1"}, {"NAZWA_FI_2", "n2"}, {"K_P_FI", "1"},
        {"MIASTO_FI", "m"}, {"ULICA_FI", "u"},    {"NR_FI", "nr"},      {"NIP_FI", "nip"},
        {"TEL_FI", "tel"},  {"FAX_FI", "fax"},    {"UWAGI_FI", "uw"}};
    for (const auto& [kolumna, wartosc] : columns) {
        // Clears the marker left by the previous pass, while the four columns that are not
        // searched hold it throughout. If one of those were searched, the last check of the test
        // would find the company.
        exec(
            "update L_FIRMY set NAZWA_FI_1 = 'n', NAZWA_FI_2 = '', K_P_FI = '', MIASTO_FI = '', ULICA_FI = '',"
            " NR_FI = '', NIP_FI = '', TEL_FI = '', FAX_FI = '', UWAGI_FI = '', KONTO = 'QQ', BANK = 'QQ',"
            " MAIL = 'QQ', WWW = 'QQ' where ID_FI = :ID",
            {{"ID", id}});
        // The code is reset apart from the rest, since in its own pass the update below overwrites
        // it anyway.
        if (kolumna != "KOD_FI") exec("update L_FIRMY set KOD_FI = 'x' where ID_FI = :ID", {{"ID", id}});
        // A column name cannot be a bound parameter, so it is joined into the text; it comes from
        // the fixed table above.
        exec("update L_FIRMY set " + kolumna + " = :V || 'QQ' where ID_FI = :ID", {{"V", wartosc}, {"ID", id}});
        EXPECT_EQ(listed(Zbuduj_filtr_firm({false, {}, true, "QQ"})).size(), 1) << kolumna.toStdString();
    }
    // Account, bank, e-mail and web address are not searched.
    exec("update L_FIRMY set KOD_FI = 'x', UWAGI_FI = '' where ID_FI = :ID", {{"ID", id}});
    EXPECT_TRUE(listed(Zbuduj_filtr_firm({false, {}, true, "QQ"})).isEmpty());
}

// A form that records what the pick wrote, in order.
struct FakeForm : Odbiorca_firmy {
    // One text for each call with its arguments, so comparing two lists checks order and content
    // together.
    QStringList calls;
    void Wpisz_nazwe_firmy(const QString& nazwa) override { calls << "nazwa " + nazwa; }
    void Przelicz_zawartosc(int sposob) override { calls << QString("przelicz %1").arg(sposob); }
    void Wpisz_firme(const Firma_wybrana& f) override {
        calls << QStringList({"firma", f.nazwa, f.nip, f.miasto, f.ulica, f.nr}).join("|");
    }
    void Wpisz_osoby(const QStringList& osoby) override { calls << "osoby " + osoby.join(","); }
};

// Modes 1 and 2 write only the name. Modes 3 to 18 write the company and then its persons, and 3
// and 4 recalculate before that. In each of them the chosen company and the way of counting are
// set too: 2 for a company with the retail flag, otherwise 1.
TEST_F(Companies, PickFillsTheFormOfEveryMode) {
    const int detal = add("D", "Kraków", {}, true);
    const int hurt = add("H");
    // The third person carries an X in CZ_LIST and is still expected among the persons. The one
    // added below with company 0 belongs to neither company and must not turn up.
    for (const char* osoba : {"Nowak Jan", "Zięba Ewa", "Usunięty Adam"})
        exec("insert into L_GOSCIE (NAZWA_GO, ID_FI, CZ_LIST) values (:N, :F, :C)",
             {{"N", QString::fromUtf8(osoba)}, {"F", detal}, {"C", QString(osoba).startsWith("Usu") ? "X" : ""}});
    exec("insert into L_GOSCIE (NAZWA_GO, ID_FI) values ('Obcy Piotr', 0)");

    auto row = [&](int id) {
        const Dane_firmy d = Czytaj_firme(S(), id);
        return Firma_wybrana{d.id_fi, d.detal, d.nazwa_1, d.nip, d.miasto, d.ulica, d.nr};
    };
    const QString fields_d = "firma|Firma D|123-456-78-90|Kraków|Prosta|";
    const QString persons_d = QString::fromUtf8("osoby Nowak Jan,Zięba Ewa,Usunięty Adam");
    for (int tryb = 1; tryb <= 18; ++tryb) {
        for (const int id : {detal, hurt}) {
            FakeForm form;
            // Reset before each pick, so that values left by the previous pass cannot satisfy the
            // checks.
            Wybrana_firma = -1;
            Sposob_liczenia = 0;
            Wybierz_firme(S(), tryb, row(id), &form);
            EXPECT_EQ(Wybrana_firma, id);
            EXPECT_EQ(Sposob_liczenia, id == detal ? 2 : 1);
            QStringList expected;
            if (tryb <= 2) {
                expected << (id == detal ? "nazwa Firma D" : "nazwa Firma H");
            } else {
                if (tryb <= 4) expected << QString("przelicz %1").arg(id == detal ? 2 : 1);
                expected << (id == detal ? fields_d : QString("firma|Firma H|123-456-78-90|Warszawa|Prosta|"));
                // A company without persons still gets the call, with an empty list, so that names
                // from an earlier pick would be replaced.
                expected << (id == detal ? persons_d : QString("osoby "));
            }
            QStringList calls = form.calls;
            // The order of the persons is the database's; compare them as a set.
            if (!calls.isEmpty() && calls.last().startsWith("osoby ")) {
                // Skipping empty parts turns "osoby " into no names rather than one empty name.
                QStringList names = calls.last().mid(6).split(',', Qt::SkipEmptyParts);
                QStringList want = expected.last().mid(6).split(',', Qt::SkipEmptyParts);
                names.sort();
                want.sort();
                EXPECT_EQ(names, want) << tryb;
                calls.removeLast();
                expected.removeLast();
            }
            // If the persons call never came, its entry is still in the expected list and the
            // difference shows here.
            EXPECT_EQ(calls, expected) << "mode " << tryb;
        }
    }
    // No form behind the mode: the program-wide values still follow the pick.
    Wybierz_firme(S(), 13, row(detal), nullptr);
    EXPECT_EQ(Wybrana_firma, detal);
    EXPECT_EQ(Sposob_liczenia, 2);
    // Mode 0 and modes nobody sets pick nothing.
    for (int tryb : {0, 19, -1}) {
        FakeForm form;
        // Offers the other company, so a pick that wrongly went through would show in
        // Wybrana_firma, which must still hold the one chosen above.
        Wybierz_firme(S(), tryb, row(hurt), &form);
        EXPECT_TRUE(form.calls.isEmpty());
        EXPECT_EQ(Wybrana_firma, detal);
    }
}

// Rows go in out of order. FZ9 comes first for its earlier date despite the highest number; on the
// shared date the kind decides, FS before PZ, and then the number, 3 before 7. The other company's
// document must not appear.
TEST_F(Companies, DocumentListOfACompanyIsOrderedByDateKindNumber) {
    const int id = add("DOK");
    const int other = add("INNA");
    exec("insert into L_DOKUMENTY (TYP_DOK, ID_FI, DATA_SPR, NR_DOK) values ('PZ', :ID, '2004-05-01', 1)",
         {{"ID", id}});
    exec("insert into L_DOKUMENTY (TYP_DOK, ID_FI, DATA_SPR, NR_DOK) values ('FS', :ID, '2004-05-01', 7)",
         {{"ID", id}});
    exec("insert into L_DOKUMENTY (TYP_DOK, ID_FI, DATA_SPR, NR_DOK) values ('FS', :ID, '2004-05-01', 3)",
         {{"ID", id}});
    exec("insert into L_DOKUMENTY (TYP_DOK, ID_FI, DATA_SPR, NR_DOK) values ('FZ', :ID, '2003-12-31', 9)",
         {{"ID", id}});
    exec("insert into L_DOKUMENTY (TYP_DOK, ID_FI, DATA_SPR, NR_DOK) values ('FS', :ID, '2004-01-01', 1)",
         {{"ID", other}});
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(Zapytanie_dokumentow_firmy());
    q.bind({{"ID_FI", id}});
    q.open();
    QStringList shown;
    for (int n = q.fetchAll(), i = 0; i < n; ++i) {
        // Reading by column name works on the current row, so the query is moved to row i first.
        q.seek(i);
        shown << q.asString("TYP_DOK") + q.asString("NR_DOK");
    }
    EXPECT_EQ(shown, QStringList({"FZ9", "FS3", "FS7", "PZ1"}));
}

}  // namespace
