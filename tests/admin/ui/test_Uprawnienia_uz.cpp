// The rights editor: the chooser, the boxes and their save.
#include "core/Uprawnienia.h"
#include "tests/admin/ui/OknaFixture.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The tests open the rights editor from its menu item, choose a user, tick boxes and compare the
// three BLOKADA tables. wybierz() makes the choice and runs the window's handler, which loads that
// user's rights into the boxes; zaznaczone() then lists the ticked ones. The apply button is
// enabled only while there is a change to save.
class Okno_uprawnien : public OknaTest {
protected:
    void SetUp() override {
        OknaTest::SetUp();
        uzytkownik("ADM", "Admin", "SZEF");
        uzytkownik("JAN", "Jan", "KIEROWNIK");
        uzytkownik("EW", "Ewa", "RECEPCJONISTA");
        klik([] { Okno_gl->Element_menu("Uprawnienia1")->trigger(); });
    }
    static void wybierz(const QString& nazwa) {
        const int i = Upr_uz->Wybor1->findText(nazwa);
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
        // former choice.
        ASSERT_GE(i, 0);
        Upr_uz->Wybor1->setCurrentIndex(i);
        // Called directly, because setting the index from code is not a pick made by the user.
        msg::guarded([] { Upr_uz->Zmiana_uzyt(); });
    }
    static QStringList zaznaczone() {
        QStringList z;
        for (const auto& [nr, cb] : Upr_uz->CB)
            if (cb->isChecked()) z << QString::number(nr);
        return z;
    }
};

TEST_F(Okno_uprawnien, OpensWithoutTheAdministratorNoneChosenAllUnticked) {
    ASSERT_TRUE(Upr_uz->isVisible());
    QStringList nazwy;
    for (int i = 0; i < Upr_uz->Wybor1->count(); ++i) nazwy << Upr_uz->Wybor1->itemText(i);
    // Sorted here, so the test does not depend on the order in the chooser.
    nazwy.sort();
    EXPECT_EQ(nazwy, QStringList({"Ewa", "Jan"}));
    EXPECT_EQ(Upr_uz->Wybor1->currentText(), "");
    EXPECT_TRUE(zaznaczone().isEmpty());
    EXPECT_FALSE(Upr_uz->Button1->isEnabled());
    EXPECT_EQ(Upr_uz->CB.size(), 102u);
}

// The twelve warehouse boxes have no column: shown, disabled, never ticked.
TEST_F(Okno_uprawnien, BoxesWithoutAColumnAreDisabled) {
    wybierz("Jan");
    int bez_kolumny = 0;
    for (const Pole_uprawnien& p : Pola_uprawnien()) {
        // A box without a column has nowhere to store its tick, so it must stay disabled.
        EXPECT_EQ(Upr_uz->CB[p.nr]->isEnabled(), p.kolumna != nullptr) << p.nr;
        if (!p.kolumna) {
            ++bez_kolumny;
            EXPECT_FALSE(Upr_uz->CB[p.nr]->isChecked()) << p.nr;
        }
    }
    EXPECT_EQ(bez_kolumny, 12);
    // Every column box is the one core binds to that right.
    for (const Prawo& p : Prawa()) {
        const auto it = std::find_if(Pola_uprawnien().begin(), Pola_uprawnien().end(),
                                     [&](const Pole_uprawnien& x) { return x.nr == p.pole_edytora; });
        // Has to stop the test, since the iterator is dereferenced on the next line.
        ASSERT_NE(it, Pola_uprawnien().end()) << p.kolumna;
        // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
        EXPECT_STREQ(it->kolumna, p.kolumna);
    }
}

TEST_F(Okno_uprawnien, OneTickedBoxAppliedChangesExactlyItsColumnAndSwitchingBackShowsTheSame) {
    wybierz("Ewa");
    EXPECT_EQ(Upr_uz->Edit1->text(), "RECEPCJONISTA");
    EXPECT_FALSE(Upr_uz->Button1->isEnabled());
    const QStringList przed = wiersze("BLOKADA_A") + wiersze("BLOKADA_B") + wiersze("BLOKADA_C");
    // The click below toggles, so it ticks the box only if the box starts unticked.
    ASSERT_FALSE(Upr_uz->CB[48]->isChecked());
    Upr_uz->CB[48]->click();  // "Użytkownicy", C12
    EXPECT_TRUE(Upr_uz->Button1->isEnabled());
    klik([] { Upr_uz->Button1->click(); });
    EXPECT_FALSE(Upr_uz->Button1->isEnabled());
    const QStringList po = wiersze("BLOKADA_A") + wiersze("BLOKADA_B") + wiersze("BLOKADA_C");
    QStringList rozne;
    // The dumps are compared row by row, which works because saving neither adds nor removes rows.
    // Of a differing row the part before the first '|' is kept, here KOD_UZYT=EW; a single entry
    // means that one row in one table changed.
    for (int i = 0; i < przed.size(); ++i)
        if (przed[i] != po[i]) rozne << po[i].section('|', 0, 0);
    EXPECT_EQ(rozne, QStringList{"KOD_UZYT=EW"});
    EXPECT_EQ(tekst("select C12 from BLOKADA_C where KOD_UZYT = 'EW'"), "1");

    const QStringList ewa = zaznaczone();
    wybierz("Jan");
    // Without this difference the return to Ewa would prove nothing, as the boxes might simply
    // never change.
    EXPECT_NE(zaznaczone(), ewa);
    wybierz("Ewa");
    EXPECT_EQ(zaznaczone(), ewa);
    EXPECT_FALSE(Upr_uz->Button1->isEnabled());
}

}  // namespace
