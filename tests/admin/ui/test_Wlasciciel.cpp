// The owner window: the stored row shown, saved as typed, and nothing saved on "&Anuluj".
#include "tests/admin/ui/OknaFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Okno_wlasciciela = OknaTest;

// Opens the owner window twice from its menu: the first time the typed text is cancelled, the
// second time it is saved. Each opening must show the stored FIRMA row, not what was typed before.
TEST_F(Okno_wlasciciela, MenuItemShowsTheStoredRowAndSaveWritesTheFields) {
    Wykonaj_sql("update FIRMA set NAZWA_1 = 'Hotel Pod Lipą', MIEJSCE = 'Gdańsk', NIP = '5260001122'");
    klik([] { Okno_gl->Element_menu("Waciciel1")->trigger(); });
    ASSERT_TRUE(Wlasciciel->isVisible());
    EXPECT_EQ(Wlasciciel->Pola[1]->text(), "Hotel Pod Lipą");
    EXPECT_EQ(Wlasciciel->Pola[22]->text(), "Gdańsk");
    EXPECT_EQ(Wlasciciel->Pola[7]->maxLength(), 13);

    Wlasciciel->Pola[15]->setText("Linia nagłówka");
    // Cancels, so the header line must not reach the table.
    Wlasciciel->Button2->click();
    EXPECT_EQ(tekst("select LINIA_1 from FIRMA"), "");

    klik([] { Okno_gl->Element_menu("Waciciel1")->trigger(); });
    EXPECT_EQ(Wlasciciel->Pola[15]->text(), "");
    Wlasciciel->Pola[15]->setText("Linia nagłówka");
    Wlasciciel->Pola[1]->clear();
    klik([] { Wlasciciel->Button1Click(); });
    EXPECT_FALSE(Wlasciciel->isVisible());
    // The cleared name leaves nothing between the slashes; a null there would make the whole
    // joined text null.
    EXPECT_EQ(tekst("select LINIA_1 || '/' || NAZWA_1 || '/' || NIP from FIRMA"), "Linia nagłówka//5260001122");
}

}  // namespace
