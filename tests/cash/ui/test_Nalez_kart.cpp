/*
 * Checks the list of open card payments twice, once as a printed report and once through the
 * windows that show and settle it. The print test commits its rows, then compares the totals left
 * in TEMP_07 with the amounts in the returned document. The window test works through the globals
 * Nalez_kart and Rozlicz_nk, which its fixture creates, links by callbacks and clears again.
 */
#include "tests/cash/KasaFixture.h"

#include "cash/ui/Nalez_kart.h"
#include "core/Sortowanie_list.h"
#include "core/Teksty.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

class Wydruk_Nalez_kart : public KasaTest {};

TEST_F(Wydruk_Nalez_kart, PrintedListOfOpenPaymentsOfAPeriodBothEndsIncluded) {
    card("10", "2024-03-01", 0);
    card("20.5", "2024-03-05", 0);
    card("30", "2024-03-10", 0);
    card("40", "2024-03-11", 0);
    // Lies inside the period, yet its "T" keeps it out of both totals: 20.5 + 30 = 50.50 for the
    // period and 10 + 20.5 + 30 + 40 = 100.50 for the whole list.
    card("99", "2024-03-05", 0, "T");
    Proc->IBTransaction1.commit();
    // The amounts: the total first, then the lines.
    auto detail = [](const report::Document& d) {
        // Six characters is just enough for "100,50"; a total of 1000,00 or more would be filtered
        // out, so the test amounts must stay small.
        QStringList t;
        for (const QString& s : texts(d))
            if (s.contains(u',') && s.size() <= 6) t << s;
        return t;
    };
    Stanowisko s = st();
    QStringList t = detail(Wydruk_nalez_kart(s, true, "2024-03-05", "2024-03-10", "2024-03-20"));
    EXPECT_EQ(rows("select A, C, D from TEMP_07 where KOMP = 'TESTKOMP'"),
              QStringList{"w okresie od 2024-03-05 do 2024-03-10|Lista należności z kart|50,50"});
    EXPECT_EQ(t, (QStringList{"50,50", "20,50", "30,00"}));
    t = detail(Wydruk_nalez_kart(s, false, "2024-03-05", "2024-03-10", "2024-03-20"));
    // Without the period the dates passed have no effect, and the second print leaves a single row
    // for the workstation instead of adding to the first.
    EXPECT_EQ(rows("select A, C, D from TEMP_07 where KOMP = 'TESTKOMP'"),
              QStringList{"|Lista wszystkich należności z kart|100,50"});
    EXPECT_EQ(t.size(), 5);
}

class Okna_kart : public KasaTest {
protected:
    msg::MessageRecorder boxes;
    std::vector<int> druki;
    void SetUp() override {
        KasaTest::SetUp();
        Sortowanie_nalez_kart = "ID_PL";
        Nalez_kart = new TNalez_kart;
        Nalez_kart->Rozliczanie = Rozlicz_nk = new TRozlicz_nk;
        // Saving refreshes the list through this callback, which the final check of an empty
        // Query1 relies on.
        Rozlicz_nk->Po_zapisie = Odswiez_naleznosci_kart;
        Rozlicz_nk->Pokaz_druk_bp = [this](int id) { druki.push_back(id); };
    }
    void TearDown() override {
        delete Rozlicz_nk;
        delete Nalez_kart;
        Rozlicz_nk = nullptr;
        Nalez_kart = nullptr;
        KasaTest::TearDown();
    }
};

TEST_F(Okna_kart, CommissionShownAndTheSettlementSaved) {
    card("100", "2024-03-10", 0);
    sql("update SYSTEM set PROWIZJA = 2.1");
    Proc->IBTransaction1.commit();
    Odswiez_naleznosci_kart();
    Nalez_kart->RozliczenieClick();
    ASSERT_TRUE(Rozlicz_nk->isVisible());
    EXPECT_EQ(Rozlicz_nk->Label11->text(), "100,00");
    EXPECT_EQ(Rozlicz_nk->Edit1->text() + " " + Rozlicz_nk->Label12->text() + " " + Rozlicz_nk->Edit2->text(),
              "2,10 2,10 97,90");
    // The calculation also runs backwards: 97.00 left of 100.00 makes the commission 3.00,
    // replacing the 2.10 that came from the 2.1 percent rate.
    Rozlicz_nk->Edit2->setText("97,00");
    msg::guarded([] { Rozlicz_nk->Zmiana_pozost(); });
    EXPECT_EQ(Rozlicz_nk->Edit1->text() + " " + Rozlicz_nk->Label12->text(), "3,00 3,00");
    msg::guarded([] { Rozlicz_nk->Button1Click(); });
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join("|").toStdString();
    ASSERT_EQ(druki.size(), 1u);
    // The receipt carries the full 100.00; the commission is a BW document of its own.
    EXPECT_EQ(value("select TYP_DK || ' ' || WART from L_KASA where ID_KASA = :I", {{"I", druki[0]}}), "BP 100.00");
    EXPECT_EQ(value("select WART || ' ' || P from L_KASA where TYP_DK = 'BW'"), "3.00 P");
    EXPECT_TRUE(Nalez_kart->Query1.isEmpty());
}

}  // namespace
