/*
 * Runs Usun against a test database: each test inserts rows, deletes by kind code and key, then
 * counts what is left and reads the stock back. Usun answers in three ways here: true when the
 * deletion went through, false for an unknown code, and a thrown msg::Odmowa when the stock rule
 * or a failing statement stops it. After a refusal the tests expect rows, stock and the stay's
 * binding as they were. Documents share the items 1001 to 1003, so within a test the stock carries
 * over from case to case.
 */
#include "core/Procedury.h"
#include "core/Ustawienia_dokumentow.h"
#include "core/Usuwanie.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "tests/core/UsuwanieFixture.h"
#include "tests/support/db/TestDatabase.h"

namespace {

// Every document kind: its stock sign and which dependent rows go; another document stays whole.
TEST_F(Usuwanie, DocumentKindsReverseStockAndRemoveTheirRows) {
    // znak is the direction the stock moves on deletion: with +1 a deleted FS returns 2.0 of item
    // 1001, with -1 a deleted PZ takes 2.0 away.
    struct Przypadek {
        QString kod;
        int znak;
        std::vector<int> zostaje;  // rows left per table, in the order of wiersze()
    };
    // FZ leaves one row, in the last table; PW, RW, PZ and WZ lose only the rows of the first two
    // tables and keep one in each of the other four.
    const std::vector<Przypadek> przypadki = {
        {"KFS", +1, {0, 0, 0, 0, 0, 0}}, {"KFZ", -1, {0, 0, 0, 0, 0, 0}}, {"FS", +1, {0, 0, 0, 0, 0, 0}},
        {"FZ", -1, {0, 0, 0, 0, 0, 1}},  {"PA", +1, {0, 0, 0, 0, 0, 0}},  {"PW", -1, {0, 0, 1, 1, 1, 1}},
        {"RW", +1, {0, 0, 1, 1, 1, 1}},  {"PZ", -1, {0, 0, 1, 1, 1, 1}},  {"WZ", +1, {0, 0, 1, 1, 1, 1}},
    };
    // Document 999 is the bystander: it has the same items and a stay of its own, and its counts
    // are compared after all nine deletions.
    dokument(999, "FS");
    Wykonaj_sql("insert into L_POBYT (ID_PB, ROZLICZ, ID_DOK) values (9, 'T', 999)");
    int id = 100;
    for (const auto& p : przypadki) {
        dokument(id, p.kod);
        // A stay billed with it and its advance bound to it: the stay keeps its settlement and
        // its advance, without the document.
        Wykonaj_sql("insert into L_POBYT (ID_PB, ROZLICZ, ID_DOK) values (:ID, 'T', :ID)", {{"ID", id}});
        Wykonaj_sql("insert into L_KASA (ID_KASA, ID_DOK, ID_PB, TYP_DK) values (:K, :ID, :ID, 'KP')",
                    {{"K", id + 1000}, {"ID", id}});
        // Stock is read afresh per case because earlier deletions have already moved it; only the
        // difference counts.
        const double s1 = stan(1001), s2 = stan(1002);
        ASSERT_TRUE(Usun(p.kod, id));
        EXPECT_EQ(ile("L_POBYT where ID_PB = :ID and ID_DOK = 0 and ROZLICZ = 'T'", {{"ID", id}}), 1)
            << p.kod.toStdString();
        EXPECT_EQ(ile("L_KASA where ID_PB = :ID and ID_DOK = 0", {{"ID", id}}), 1) << p.kod.toStdString();
        Wykonaj_sql("delete from L_KASA where ID_PB = :ID", {{"ID", id}});
        EXPECT_EQ(wiersze(id), p.zostaje) << p.kod.toStdString();
        EXPECT_DOUBLE_EQ(stan(1001), s1 + p.znak * 2.0) << p.kod.toStdString();
        EXPECT_DOUBLE_EQ(stan(1002), s2 + p.znak * 0.5) << p.kod.toStdString();
        EXPECT_DOUBLE_EQ(stan(1003), 0.0);
        ++id;
    }
    EXPECT_EQ(wiersze(999), (std::vector<int>{1, 3, 1, 1, 1, 1}));
    EXPECT_EQ(ile("L_POBYT where ID_DOK = 999"), 1);
    // An unknown code gives false, not an exception, and the document with the given key loses
    // nothing.
    EXPECT_FALSE(Usun("XX", 999));
    EXPECT_EQ(wiersze(999), (std::vector<int>{1, 3, 1, 1, 1, 1}));
}

// A receipt whose goods were issued since: with negative stock switched off the deletion is
// refused and nothing moves; switched on, it goes through and the stock falls below zero.
TEST_F(Usuwanie, ReceiptWhoseGoodsWereIssuedIsKeptWhileStockMayNotGoNegative) {
    struct Przypadek {
        QString kod, ujemne;
        bool usuniety;
    };
    const std::vector<Przypadek> przypadki = {
        {"PW", "N", false}, {"PZ", "N", false}, {"FZ", "N", false}, {"PW", "T", true}, {"PZ", "", true}};
    int id = 100;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE((p.kod + " " + p.ujemne).toStdString());
        Ujemne_stany = p.ujemne;
        dokument(id, p.kod);
        // Item 1001 has 1 and the document brought 2.0, so deleting would leave -1; item 1002 has
        // 3 and could spare its 0.5. Setting the stock anew keeps each case independent of the one
        // before.
        Wykonaj_sql("update L_TOWARY set STAN_TW = case ID_TW when 1001 then 1 when 1002 then 3 else 0 end");
        if (p.usuniety) {
            ASSERT_TRUE(Usun(p.kod, id));
            EXPECT_DOUBLE_EQ(stan(1001), -1.0);
            EXPECT_EQ(wiersze(id)[0], 0);
        } else {
            // The refusal comes as an exception, so reaching the line after the call is itself the
            // failure.
            try {
                Usun(p.kod, id);
                ADD_FAILURE() << "deleted";
            } catch (const msg::Odmowa& o) {
                EXPECT_EQ(o.tekst(), Komunikat_usuniecie_ponizej_zera);
            }
            EXPECT_DOUBLE_EQ(stan(1001), 1.0);
            // A half-done deletion would show here as 2.5.
            EXPECT_DOUBLE_EQ(stan(1002), 3.0);
            EXPECT_EQ(wiersze(id)[0], 1);
            EXPECT_EQ(wiersze(id)[1], 3);
        }
        ++id;
    }
    // Enough stock left: deleted with the setting off.
    Ujemne_stany = "N";
    dokument(id, "PW");
    // The limit is zero itself: 2 less 2.0 leaves exactly 0 and is accepted, while item 1002 keeps
    // 1.5.
    Wykonaj_sql("update L_TOWARY set STAN_TW = 2 where ID_TW in (1001, 1002)");
    ASSERT_TRUE(Usun("PW", id));
    EXPECT_DOUBLE_EQ(stan(1001), 0.0);
    // The setting is not local to the test, so the "N" is not left behind.
    Ujemne_stany = "";
}

// The stay loses its document in the delete's unit of work: a delete that fails keeps it bound.
TEST_F(Usuwanie, FailedDeleteKeepsTheStayBound) {
    dokument(100, "FS");
    Wykonaj_sql("insert into L_POBYT (ID_PB, ROZLICZ, ID_DOK) values (1, 'T', 100)");
    Wykonaj_sql("create exception TEST_AWARIA 'awaria'");
    // The trigger needs the exception to exist first. It stops the delete of the L_DOKUMENTY row,
    // so whatever the deletion did before that step has to be undone too.
    Wykonaj_sql("create trigger TEST_AWARIA_DOK for L_DOKUMENTY before delete as begin exception TEST_AWARIA; end");
    EXPECT_THROW(Usun("FS", 100), msg::Odmowa);
    EXPECT_EQ(ile("L_POBYT where ID_DOK = 100"), 1);
    EXPECT_EQ(wiersze(100), (std::vector<int>{1, 3, 1, 1, 1, 1}));
}

// The one-row kinds remove exactly their row; a deposit only changes its status.
TEST_F(Usuwanie, SingleRowKinds) {
    struct Przypadek {
        QString kod, tabela, klucz, wstaw;
    };
    const std::vector<Przypadek> przypadki = {
        {"BA", "BAR", "ID_BAR", "insert into BAR (ID_BAR, TOWAR) values (:ID, 'kawa')"},
        {"TE", "TELE", "ID_TELE", "insert into TELE (ID_TELE, NR_TEL) values (:ID, '21')"},
        {"BUDZ", "L_BUDZENIA", "ID_BU", "insert into L_BUDZENIA (ID_BU, DATA_BU) values (:ID, '2024-03-01')"},
        {"PARK", "L_PARKING", "ID_PARK", "insert into L_PARKING (ID_PARK, PARKING) values (:ID, 'KR 12345')"},
        {"FI", "L_FIRMY", "ID_FI", "insert into L_FIRMY (ID_FI, NAZWA_FI_1) values (:ID, 'Firma')"},
        {"GR", "GRUPY", "ID_GR", "insert into GRUPY (ID_GR, NAZWA_GR) values (:ID, 'Napoje')"},
        {"KR", "L_KRAJE", "ID_KR", "insert into L_KRAJE (ID_KR, NAZWA_KR) values (:ID, 'Polska')"},
    };
    for (const auto& p : przypadki) {
        const int przed = ile(p.tabela);
        Wykonaj_sql(p.wstaw, {{"ID", 9100}});
        Wykonaj_sql(p.wstaw, {{"ID", 9101}});
        int odswiezone = 0;
        Zarejestruj_odswiezanie_po_usunieciu(p.kod, [&] { ++odswiezone; });
        ASSERT_TRUE(Usun(p.kod, 9100));
        // The callback holds a reference to a local of this pass, so it is replaced by an empty
        // one before that local is gone.
        Zarejestruj_odswiezanie_po_usunieciu(p.kod, {});
        EXPECT_EQ(ile(p.tabela + " where " + p.klucz + " = 9100"), 0) << p.kod.toStdString();
        EXPECT_EQ(ile(p.tabela), przed + 1) << p.kod.toStdString();
        EXPECT_EQ(odswiezone, 1);
    }

    Wykonaj_sql("insert into L_DEPOZYT (ID_DEP, DEPOZYT, STATUS) values (100, 'zegarek', 'D')");
    Wykonaj_sql("insert into L_DEPOZYT (ID_DEP, DEPOZYT, STATUS) values (101, 'laptop', 'D')");
    ASSERT_TRUE(Usun("DEP", 100));
    EXPECT_EQ(ile("L_DEPOZYT where ID_DEP = 100 and STATUS = 'U'"), 1);
    EXPECT_EQ(ile("L_DEPOZYT where ID_DEP = 101 and STATUS = 'D'"), 1);
}

// A charge deleted from a stay's charges window: that workstation's work rows are gathered
// again for the stay; other workstations' rows stay.
TEST_F(Usuwanie, ChargeOfAStayRebuildsThisWorkstationsRows) {
    Wykonaj_sql("insert into L_POKOJE (NR_POK, NR_TEL) values (101, '21')");
    Wykonaj_sql("insert into L_POBYT (ID_PB, DATA_ROZ, DATA_ZAK) values (7, '2024-03-01', '2024-03-03')");
    Wykonaj_sql("insert into L_OBSADA (ID_OB, ID_PB, NR_POK, POZ) values (70, 7, 101, 1)");
    // The charges carry no stay key: room 101, its phone 21 and a date between 1 and 3 March tie
    // them to stay 7.
    for (int id : {100, 101}) {
        Wykonaj_sql("insert into BAR (ID_BAR, DATA_BAR, GODZ_BAR, NR_POK) values (:ID, '2024-03-02', '10:00', 101)",
                    {{"ID", id}});
        Wykonaj_sql("insert into TELE (ID_TELE, DATA_TEL, GODZ_TEL, NR_TEL) values (:ID, '2024-03-02', '10:00', '21')",
                    {{"ID", id}});
    }
    for (const char* komp : {"TESTKOMP", "INNY"}) {
        Wykonaj_sql("insert into TEMP_11 (KOMP, ID_BAR) values (:K, 555)", {{"K", komp}});
        Wykonaj_sql("insert into TEMP_12 (KOMP, ID_TELE) values (:K, 555)", {{"K", komp}});
    }
    // Different keys are deleted from the two tables, so bar charge 101 and phone charge 100
    // remain and a mix-up would show.
    ASSERT_TRUE(Usun("ZAW_BA", 100, 7));
    ASSERT_TRUE(Usun("ZAW_TE", 101, 7));
    EXPECT_EQ(ile("BAR where ID_BAR in (100, 101)"), 1);
    EXPECT_EQ(ile("TELE where ID_TELE in (100, 101)"), 1);
    // list() joins the keys with commas, so a bare "101" proves that the stale 555 is gone too.
    Otworz_Query2("select list(ID_BAR) as L from TEMP_11 where KOMP = 'TESTKOMP'");
    EXPECT_EQ(Proc->Query2.asString("L"), "101");
    Otworz_Query2("select list(ID_TELE) as L from TEMP_12 where KOMP = 'TESTKOMP'");
    EXPECT_EQ(Proc->Query2.asString("L"), "100");
    EXPECT_EQ(ile("TEMP_11 where KOMP = 'INNY' and ID_BAR = 555"), 1);
    EXPECT_EQ(ile("TEMP_12 where KOMP = 'INNY' and ID_TELE = 555"), 1);
}

// A plain TEST under its own suite name, since googletest does not allow TEST and TEST_F in one
// suite.
TEST(Rodzaje_usuwania, NineteenKinds) {
    EXPECT_EQ(Rodzaje_usuwania().size(), 19u);
    EXPECT_EQ(Znajdz_rodzaj_usuwania("PARK")->pytanie, "Czy na pewno usunąć z parkingu ?!");
    EXPECT_EQ(Znajdz_rodzaj_usuwania("Label2"), nullptr);
}

}  // namespace
