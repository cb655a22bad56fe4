/*
 * Checks deletion at two levels: Usun called directly with a kind code and key, and the TUsuw
 * form, whose Pokaz loads a kind and key and whose buttons confirm or cancel. The fixture seeds
 * three items, builds documents with dependent rows and counts those rows again afterwards. Its
 * helpers read through the shared Proc->Query2, so a result has to be taken out before the next
 * helper call opens another. A failed deletion through the form is judged by the recorded message,
 * the key the form still holds, and unchanged rows and stock.
 */
#include "core/Procedury.h"
#include "core/Usuwanie.h"
#include "platform/ui/Messages.h"
#include "tests/support/db/TestDatabase.h"

#include <QLabel>
#include <QPushButton>

namespace {

class Usuwanie : public testdb::DbTest {
protected:
    ui::MessageRecorder boxes;
    // sql is the text after "from": a bare table name counts the whole table, or it may carry its
    // own where clause with parameters from p.
    int ile(const QString& sql, const db::Params& p = {}) {
        Otworz_Query2("select count(*) as N from " + sql, p);
        return int(Proc->Query2.asInt("N"));
    }
    double stan(int tw) {
        Otworz_Query2("select STAN_TW from L_TOWARY where ID_TW = :ID", {{"ID", tw}});
        return Proc->Query2.asDouble("STAN_TW");
    }
    // Document `id` of the type with two goods lines, a service line and every dependent row.
    void dokument(int id, const QString& typ) {
        Wykonaj_sql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, CALY_NR) values (:ID, :T, 'x')", {{"ID", id}, {"T", typ}});
        // Line keys are ten apart per document: 100 gets 1000 to 1002, 101 gets 1010 to 1012, so
        // up to ten lines would fit without a clash.
        int poz = id * 10;
        for (auto [tw, il] : {std::pair{1001, 2.0}, std::pair{1002, 0.5}, std::pair{1003, 1.0}})
            Wykonaj_sql("insert into L_POZDOK (ID_POZDOK, ID_DOK, ID_TW, ILOSC) values (:P, :ID, :TW, :IL)",
                        {{"P", poz++}, {"ID", id}, {"TW", tw}, {"IL", il}});
        Wykonaj_sql("insert into L_PTU (ID_DOK, KOD_VAT) values (:ID, 'A')", {{"ID", id}});
        // The document key doubles as the key of its L_ZALEG, L_KASA and L_KART rows, which keeps
        // them distinct between documents.
        Wykonaj_sql("insert into L_ZALEG (ID_NZ, ID_DOK) values (:ID, :ID)", {{"ID", id}});
        Wykonaj_sql("insert into L_KASA (ID_KASA, ID_DOK, TYP_DK) values (:ID, :ID, 'KP')", {{"ID", id}});
        Wykonaj_sql("insert into L_KART (ID_PL, ID_DOK) values (:ID, :ID)", {{"ID", id}});
    }
    // Rows of document `id` in L_DOKUMENTY, L_POZDOK, L_PTU, L_ZALEG, L_KASA, L_KART.
    std::vector<int> wiersze(int id) {
        // A complete document gives 1, 3, 1, 1, 1, 1, the 3 being its goods and service lines;
        // expected lists must keep this table order.
        std::vector<int> out;
        for (const char* t : {"L_DOKUMENTY", "L_POZDOK", "L_PTU", "L_ZALEG", "L_KASA", "L_KART"})
            out.push_back(ile(QString(t) + " where ID_DOK = :ID", {{"ID", id}}));
        return out;
    }
    // The base set-up comes first because the inserts need its database. Starting stocks are 10
    // and 5; the 'U' item starts at 0 and is the one whose stock must not move.
    void SetUp() override {
        testdb::DbTest::SetUp();
        Wykonaj_sql("insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, STAN_TW) values (1001, 'T', 'T_TEST_1', 10)");
        Wykonaj_sql("insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, STAN_TW) values (1002, 'T', 'T_TEST_2', 5)");
        Wykonaj_sql("insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, STAN_TW) values (1003, 'U', 'U_TEST_1', 0)");
    }
};

// Every document kind: its stock sign and which dependent rows go; another document stays whole.
TEST_F(Usuwanie, DocumentKindsReverseStockAndRemoveTheirRows) {
    struct Przypadek {
        QString kod;
        int znak;
        std::vector<int> zostaje;  // rows left per table, in the order of wiersze()
    };
    const std::vector<Przypadek> przypadki = {
        {"KFS", +1, {0, 0, 0, 0, 0, 0}}, {"KFZ", -1, {0, 0, 0, 0, 0, 0}}, {"FS", +1, {0, 0, 0, 0, 0, 0}},
        {"FZ", -1, {0, 0, 0, 0, 0, 1}},  {"PA", +1, {0, 0, 0, 0, 0, 0}},  {"PW", -1, {0, 0, 1, 1, 1, 1}},
        {"RW", +1, {0, 0, 1, 1, 1, 1}},  {"PZ", -1, {0, 0, 1, 1, 1, 1}},  {"WZ", +1, {0, 0, 1, 1, 1, 1}},
    };
    dokument(999, "FS");
    int id = 100;
    for (const auto& p : przypadki) {
        dokument(id, p.kod);
        // Measured after the document exists and before it is deleted, because the nine cases
        // share the two items.
        const double s1 = stan(1001), s2 = stan(1002);
        ASSERT_TRUE(Usun(p.kod, id));
        EXPECT_EQ(wiersze(id), p.zostaje) << p.kod.toStdString();
        EXPECT_DOUBLE_EQ(stan(1001), s1 + p.znak * 2.0) << p.kod.toStdString();
        EXPECT_DOUBLE_EQ(stan(1002), s2 + p.znak * 0.5) << p.kod.toStdString();
        // The service line has quantity 1.0, so a deletion that ignored the item's type would show
        // 1.0 or -1.0 here.
        EXPECT_DOUBLE_EQ(stan(1003), 0.0);
        ++id;
    }
    EXPECT_EQ(wiersze(999), (std::vector<int>{1, 3, 1, 1, 1, 1}));
    EXPECT_FALSE(Usun("XX", 999));
    EXPECT_EQ(wiersze(999), (std::vector<int>{1, 3, 1, 1, 1, 1}));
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
        // The table may already hold rows, so the count is relative: two in, one out, leaves przed
        // + 1.
        const int przed = ile(p.tabela);
        Wykonaj_sql(p.wstaw, {{"ID", 9100}});
        Wykonaj_sql(p.wstaw, {{"ID", 9101}});
        int odswiezone = 0;
        Zarejestruj_odswiezanie_po_usunieciu(p.kod, [&] { ++odswiezone; });
        ASSERT_TRUE(Usun(p.kod, 9100));
        // An empty function takes the callback's place while odswiezone still exists; the lambda
        // refers to that local.
        Zarejestruj_odswiezanie_po_usunieciu(p.kod, {});
        EXPECT_EQ(ile(p.tabela + " where " + p.klucz + " = 9100"), 0) << p.kod.toStdString();
        EXPECT_EQ(ile(p.tabela), przed + 1) << p.kod.toStdString();
        EXPECT_EQ(odswiezone, 1);
    }

    // Both start as 'D'; the row of 100 stays in the table with 'U', and 101 proves the update is
    // limited to one key.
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
    for (int id : {100, 101}) {
        Wykonaj_sql("insert into BAR (ID_BAR, DATA_BAR, GODZ_BAR, NR_POK) values (:ID, '2024-03-02', '10:00', 101)",
                    {{"ID", id}});
        Wykonaj_sql("insert into TELE (ID_TELE, DATA_TEL, GODZ_TEL, NR_TEL) values (:ID, '2024-03-02', '10:00', '21')",
                    {{"ID", id}});
    }
    // Key 555 matches no charge inserted here, so it can vanish only through the rebuild, and only
    // for TESTKOMP.
    for (const char* komp : {"TESTKOMP", "INNY"}) {
        Wykonaj_sql("insert into TEMP_11 (KOMP, ID_BAR) values (:K, 555)", {{"K", komp}});
        Wykonaj_sql("insert into TEMP_12 (KOMP, ID_TELE) values (:K, 555)", {{"K", komp}});
    }
    ASSERT_TRUE(Usun("ZAW_BA", 100, 7));
    ASSERT_TRUE(Usun("ZAW_TE", 101, 7));
    EXPECT_EQ(ile("BAR where ID_BAR in (100, 101)"), 1);
    EXPECT_EQ(ile("TELE where ID_TELE in (100, 101)"), 1);
    Otworz_Query2("select list(ID_BAR) as L from TEMP_11 where KOMP = 'TESTKOMP'");
    EXPECT_EQ(Proc->Query2.asString("L"), "101");
    Otworz_Query2("select list(ID_TELE) as L from TEMP_12 where KOMP = 'TESTKOMP'");
    EXPECT_EQ(Proc->Query2.asString("L"), "100");
    EXPECT_EQ(ile("TEMP_11 where KOMP = 'INNY' and ID_BAR = 555"), 1);
    EXPECT_EQ(ile("TEMP_12 where KOMP = 'INNY' and ID_TELE = 555"), 1);
}

// The form: "Nie" deletes nothing; "Tak" deletes, resets Tag and closes; a failure half-way
// leaves stock and rows as they were, shows the failed statement and keeps the form open.
TEST_F(Usuwanie, ConfirmationFormAndFailureHalfWay) {
    TUsuw okno;
    dokument(100, "FS");
    dokument(101, "FS");

    okno.Pokaz("FS", 100);
    EXPECT_EQ(okno.windowTitle(), "Usuwanie faktury VAT sprzedaży");
    EXPECT_EQ(okno.Label1->text(), "Czy na pewno usunąć fakturę ?!");
    // Enter lands on "Nie", so a careless key press deletes nothing.
    EXPECT_TRUE(okno.Button2->isDefault());
    okno.Button2->click();
    EXPECT_FALSE(okno.isVisible());
    EXPECT_EQ(wiersze(100), (std::vector<int>{1, 3, 1, 1, 1, 1}));

    okno.Pokaz("FS", 100);
    okno.Button1->click();
    EXPECT_EQ(okno.Tag, 0);
    EXPECT_FALSE(okno.isVisible());
    EXPECT_EQ(wiersze(100), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    // 10 at the start plus the 2.0 of document 100.
    EXPECT_DOUBLE_EQ(stan(1001), 12.0);

    // The last step of document 101 fails.
    Proc->IBTransaction1.ensureStarted();
    db::Query ddl(Proc->IBDatabase1, Proc->IBTransaction1);
    ddl.setSql("create exception E_TEST 'blokada'");
    ddl.execute();
    // The trigger fails for document 101 only, and only once its L_KART row is reached; the commit
    // below puts it in force before the form runs.
    ddl.setSql("create trigger L_KART_TEST for L_KART before delete as begin "
               "if (old.ID_DOK = 101) then exception E_TEST; end");
    ddl.execute();
    Proc->IBTransaction1.commitRetaining();

    okno.Pokaz("FS", 101);
    okno.Button1->click();
    // The statement is shown with its :ID placeholder, not the key.
    EXPECT_EQ(boxes.lastText(), "delete from L_KART where ID_DOK = :ID");
    EXPECT_EQ(okno.Tag, 101);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(wiersze(101), (std::vector<int>{1, 3, 1, 1, 1, 1}));
    // Still the values left by document 100; had the stock step of 101 survived, they would be
    // 14.0 and 6.0.
    EXPECT_DOUBLE_EQ(stan(1001), 12.0);
    EXPECT_DOUBLE_EQ(stan(1002), 5.5);

    // The stays' charge kinds carry the stay key; others do not.
    okno.Pokaz("ZAW_BA", 5, 7);
    EXPECT_EQ(okno.Label3->text(), "7");
    // The same form showed 7 a moment ago, so this also proves the old stay key is cleared.
    okno.Pokaz("BA", 5, 7);
    EXPECT_EQ(okno.Label3->text(), "");
}

// The lookup returns a null pointer for an unknown code, so callers have to test it before reading
// a field.
TEST(Rodzaje_usuwania, NineteenKinds) {
    EXPECT_EQ(Rodzaje_usuwania().size(), 19u);
    EXPECT_EQ(Znajdz_rodzaj_usuwania("PARK")->pytanie, "Czy na pewno usunąć z parkingu ?!");
    EXPECT_EQ(Znajdz_rodzaj_usuwania("Label2"), nullptr);
}

}  // namespace
