#include "core/ui/Usuwanie.h"
#include "tests/core/UsuwanieFixture.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The form: "Nie" deletes nothing; "Tak" deletes, resets Tag and closes; a failure half-way
// leaves stock and rows as they were, shows the failed statement and keeps the form open.
TEST_F(Usuwanie, ConfirmationFormAndFailureHalfWay) {
    TUsuw okno;
    dokument(100, "FS");
    dokument(101, "FS");

    okno.Pokaz("FS", 100);
    EXPECT_EQ(okno.windowTitle(), "Usuwanie faktury VAT sprzedaży");
    EXPECT_EQ(okno.Label1->text(), "Czy na pewno usunąć fakturę ?!");
    EXPECT_TRUE(okno.Button2->isDefault());
    okno.Button2->click();
    EXPECT_FALSE(okno.isVisible());
    EXPECT_EQ(wiersze(100), (std::vector<int>{1, 3, 1, 1, 1, 1}));

    okno.Pokaz("FS", 100);
    okno.Button1->click();
    EXPECT_EQ(okno.Tag, 0);
    EXPECT_FALSE(okno.isVisible());
    EXPECT_EQ(wiersze(100), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(stan(1001), 12.0);

    // A step of document 101 (its own card row) fails.
    Proc->IBTransaction1.ensureStarted();
    db::Query ddl(Proc->IBDatabase1, Proc->IBTransaction1);
    ddl.setSql("create exception E_TEST 'blokada'");
    ddl.execute();
    ddl.setSql(
        "create trigger L_KART_TEST for L_KART before delete as begin "
        "if (old.ID_DOK = 101) then exception E_TEST; end");
    ddl.execute();
    Proc->IBTransaction1.commitRetaining();

    okno.Pokaz("FS", 101);
    okno.Button1->click();
    EXPECT_EQ(boxes.lastText(), "delete from L_KART where ID_DOK = :ID_DOK and Z_DOK = 'T'");
    EXPECT_EQ(okno.Tag, 101);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(wiersze(101), (std::vector<int>{1, 3, 1, 1, 1, 1}));
    EXPECT_DOUBLE_EQ(stan(1001), 12.0);
    EXPECT_DOUBLE_EQ(stan(1002), 5.5);

    // The stays' charge kinds carry the stay key; others do not.
    okno.Pokaz("ZAW_BA", 5, 7);
    EXPECT_EQ(okno.Label3->text(), "7");
    okno.Pokaz("BA", 5, 7);
    EXPECT_EQ(okno.Label3->text(), "");
}

}  // namespace
