/*
 * Checks the lists of receivables and payables: their printed form, the views and settlement of
 * the receivables window, and the right that enables settling. Print tests pass the reference day
 * explicitly, while the window test builds its due dates around the current day. The window
 * fixture links the list to its settlement dialog, refreshes the list after a save and records
 * which cash document would be printed. The rights test changes BLOKADA_B, applies it for the user
 * and inspects the controls of three list windows.
 */
#include "tests/cash/KasaFixture.h"

#include "cash/ui/Nalez_kart.h"
#include "cash/ui/Naleznosci.h"
#include "core/Sortowanie_list.h"
#include "core/Teksty.h"
#include "core/ui/Uprawnienia.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolButton>

namespace {

class Wydruk_Naleznosci : public KasaTest {};

TEST_F(Wydruk_Naleznosci, PrintedListIsOrderedByDueDateWithItsExactTotal) {
    // The full total is 150.50 + 100000.01 + 50000.02 = 150150.53. With overdue items only, the
    // one due on 2024-03-11 drops out and 50150.52 remains. The FZ item belongs to the "Z" list
    // and counts in neither.
    item("FS", "1/2024", "150.5", "2024-03-10");
    item("FS", "2/2024", "100000.01", "2024-03-11");  // due today: not overdue
    item("FS", "3/2024", "50000.02", "2024-02-01");
    item("FS", "4/2024", "0", "2024-01-01");
    item("FZ", "5/2024", "9", "2024-01-01", "Z");
    Proc->IBTransaction1.commit();
    Stanowisko s = st();
    QStringList t = texts(Wydruk_zaleglosci(s, "N", false, "2024-03-11"));
    EXPECT_EQ(rows("select A, B, C, D from TEMP_07 where KOMP = 'TESTKOMP'"),
              QStringList{"wszystkich|2024-03-11|Lista należności|150150,53"});
    // Presence is checked first because indexOf gives -1 for a missing text, which would satisfy
    // the order comparisons below. The due dates order the items 3, 1, 2, unlike their insertion.
    for (const char* nr : {"3/2024", "1/2024", "2/2024"}) EXPECT_TRUE(t.contains(nr)) << nr;
    EXPECT_LT(t.indexOf("3/2024"), t.indexOf("1/2024"));
    EXPECT_LT(t.indexOf("1/2024"), t.indexOf("2/2024"));
    EXPECT_TRUE(t.contains("150,5"));
    EXPECT_TRUE(t.contains("100000,01"));

    t = texts(Wydruk_zaleglosci(s, "N", true, "2024-03-11"));
    EXPECT_EQ(rows("select A, D from TEMP_07 where KOMP = 'TESTKOMP'"), QStringList{"przeterminowanych|50150,52"});
    EXPECT_FALSE(t.contains("2/2024"));
    // The only payable is due in 2024, so nothing is overdue on this day; an empty list must still
    // print its heading and a zero total.
    t = texts(Wydruk_zaleglosci(s, "Z", true, "2000-01-01"));
    EXPECT_EQ(rows("select C, D from TEMP_07 where KOMP = 'TESTKOMP'"), QStringList{"Lista zobowiązań|0,00"});
    EXPECT_TRUE(t.contains("Razem:"));
}

class Okna_naleznosci : public KasaTest {
protected:
    msg::MessageRecorder boxes;
    // Type and ID_KASA of each cash document handed over for printing.
    std::vector<std::pair<QString, int>> druki;
    void SetUp() override {
        KasaTest::SetUp();
        Sortowanie_naleznosci = "DATA_ZAP";
        Nalez = new TNalez;
        Nalez->Rozliczanie = Rozlicz_n = new TRozlicz_zaleglosc("N");
        Rozlicz_n->Po_zapisie = Odswiez_naleznosci;
        // This global callback captures the fixture, so TearDown has to reset it before the
        // fixture is gone.
        Pokaz_druk_rozliczenia = [this](const QString& typ, int id) { druki.push_back({typ, id}); };
    }
    void TearDown() override {
        delete Rozlicz_n;
        delete Nalez;
        Rozlicz_n = nullptr;
        Nalez = nullptr;
        Pokaz_druk_rozliczenia = nullptr;
        KasaTest::TearDown();
    }
    QStringList shown() {
        QStringList out;
        // fetchedRows counts just the rows read so far, so the whole result is fetched before the
        // loop.
        Nalez->Query1.fetchAll();
        for (int i = 0; i < Nalez->Query1.fetchedRows(); ++i)
            out << Nalez->Query1.value(i, Nalez->Query1.fieldIndex("CALY_NR")).toString();
        return out;
    }
};

TEST_F(Okna_naleznosci, ViewsAndAPartialPaymentFromTheList) {
    // The window takes no reference day from the test, so fixed dates would not keep one item
    // overdue and the other not yet due.
    const QString dzis = Data_dzis();
    item("FS", "1/2024", "100", Poprzedni_dzien(dzis));
    item("FS", "2/2024", "50", Nastepny_dzien(dzis));
    Proc->IBTransaction1.commit();
    Nalez->Otworz_z_menu();
    EXPECT_EQ(shown(), (QStringList{"1/2024", "2/2024"}));
    EXPECT_EQ(Nalez->Pasek_panel0->text(), "          Należności wszystkie");
    Nalez->Po_terminieClick();
    EXPECT_EQ(shown(), QStringList{"1/2024"});
    EXPECT_TRUE(Nalez->Po_terminie->isChecked());
    EXPECT_FALSE(Nalez->Wszystkie->isChecked());
    EXPECT_EQ(Nalez->Pasek_panel0->text(), "          Należności przeterminowane");
    // Opened again from the menu: all items.
    Nalez->Otworz_z_menu();
    EXPECT_TRUE(Nalez->Wszystkie->isChecked());

    Nalez->RozliczenieClick();
    ASSERT_TRUE(Rozlicz_n->isVisible());
    EXPECT_EQ(Rozlicz_n->Naglowek->text(), "Należność do FS 1/2024");
    EXPECT_EQ(Rozlicz_n->Edit1->text(), "100,00");
    EXPECT_EQ(Rozlicz_n->Wybor1->currentText(), "gotówka");
    EXPECT_FALSE(Rozlicz_n->Edit2->isEnabled());
    // An amount above the debt is cut down to it: 150 against 100 becomes 100.00 with 0.00
    // remaining.
    Rozlicz_n->Edit1->setText("150");
    msg::guarded([] { Rozlicz_n->Zmiana(); });
    EXPECT_EQ(Rozlicz_n->Edit1->text(), "100,00");
    EXPECT_EQ(Rozlicz_n->Label_pozostaje->text(), "0,00");
    // Zero is refused only on saving, and the dialog stays open so that the amount can be
    // corrected.
    Rozlicz_n->Edit1->setText("0");
    msg::guarded([] { Rozlicz_n->Button1Click(); });
    EXPECT_EQ(boxes.texts(), QStringList{"Kwota zapłaty musi być większa od zera !!!"});
    EXPECT_TRUE(Rozlicz_n->isVisible());
    Rozlicz_n->Wybor1->setCurrentText("karta");
    EXPECT_TRUE(Rozlicz_n->Edit2->isEnabled());
    // Back to cash, so that the save below produces a KP document.
    Rozlicz_n->Wybor1->setCurrentText("gotówka");
    // A part payment: 40 goes to L_KASA and 100 - 40 = 60 stays in L_ZALEG.
    Rozlicz_n->Edit1->setText("40");
    msg::guarded([] { Rozlicz_n->Button1Click(); });
    EXPECT_FALSE(Rozlicz_n->isVisible());
    ASSERT_EQ(druki.size(), 1u);
    EXPECT_EQ(druki[0].first, "KP");
    EXPECT_EQ(value("select WART from L_KASA where ID_KASA = :I", {{"I", druki[0].second}}), "40.00");
    EXPECT_EQ(
        value("select WART_ZAL from L_ZALEG where ID_DOK = (select ID_DOK from L_DOKUMENTY where CALY_NR = '1/2024')"),
        "60.00");
    // Read from the list's own query, which shows that the save refreshed the window as well as
    // the table.
    EXPECT_EQ(Kwota::z_tekstu(Nalez->Query1.asString("WART_ZAL")).tekst(), "60,00");
}

// Settling is the one right of each list: B16 receivables, B24 payables, B17 card receivables.
TEST_F(Okna_naleznosci, SettlingFollowsItsRight) {
    item("FS", "1/2024", "100", "2024-03-01");
    Proc->IBTransaction1.commit();
    auto* zobow = new TZobow;
    auto* karty = new TNalez_kart;
    // Pairs a window with the class name used to look up its controls and the BLOKADA_B column
    // holding its right.
    struct Okno {
        TLista* lista;
        QString klasa;
        const char* kolumna;
    };
    const Okno okna[] = {{Nalez, "TNalez", "B16"}, {zobow, "TZobow", "B24"}, {karty, "TNalez_kart", "B17"}};
    for (const char* prawo : {"0", "1"}) {
        // The user's row is rebuilt on each pass, so no value from the previous pass carries over.
        Wykonaj_sql("delete from BLOKADA_B where KOD_UZYT = 'ABC'");
        Wykonaj_sql("insert into BLOKADA_B (KOD_UZYT) values ('ABC')");
        // A column name cannot be a bound parameter, so it is put into the text, while the value
        // is bound.
        for (const Okno& o : okna)
            Wykonaj_sql(QString("update BLOKADA_B set %1 = :P where KOD_UZYT = 'ABC'").arg(o.kolumna), {{"P", prawo}});
        Zastosuj_uprawnienia("ABC");
        for (const Okno& o : okna) {
            SCOPED_TRACE(o.klasa.toStdString() + " " + prawo);
            EXPECT_TRUE(Brakujace_kontrolki(o.klasa).isEmpty());
            // The controls are found by object name, so these names must match those set in the
            // windows.
            EXPECT_EQ(o.lista->findChild<QToolButton*>("Rozliczenie")->isEnabled(), *prawo == '1');
            EXPECT_EQ(o.lista->findChild<QAction*>("Rozlicz1")->isEnabled(), *prawo == '1');
            // Printing does not depend on the settling right and stays enabled for both values.
            EXPECT_TRUE(o.lista->findChild<QToolButton*>("Drukowanie")->isEnabled());
        }
    }
    delete karty;
    delete zobow;
    // The globals are cleared with the windows, so that nothing later reaches a deleted one
    // through them.
    Zobow = nullptr;
    Nalez_kart = nullptr;
    Wykonaj_sql("update BLOKADA_B set B16 = '0' where KOD_UZYT = 'ABC'");
    Zastosuj_uprawnienia("ABC");
    // Loads the open item, so the dialog stays closed because of the missing right and not because
    // the list is empty.
    Nalez->Odswiez();
    Nalez->RozliczenieClick();  // a double click on the row, too
    EXPECT_FALSE(Rozlicz_n->isVisible());
}

}  // namespace
