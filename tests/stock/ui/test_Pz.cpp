// The external receipt printout and windows.
#include "core/Sesja.h"
#include "core/Sortowanie_list.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Odswiezanie.h"
#include "core/ui/Usuwanie.h"
#include "platform/messages/Messages.h"
#include "stock/ui/Pz.h"
#include "tests/stock/PzFixture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// The firm, the article's SWW mark and its remark are written before the document is built,
// because the printout is checked to pick up all three.
TEST_F(Pz, PrintoutShowsTheSupplierTheLinesAndTheTotal) {
    auto st = StockTest::st();
    st.sposob_numeracji = "N";
    sql("delete from FIRMA");
    sql("insert into FIRMA (NAZWA_1, MIASTO, K_P, ULICA, NR, NIP, LINIA_1, MIEJSCE) values ('Hotel Pod Lipą',"
        " 'Sopot', '81-700', 'Morska', '5', '555', 'Hotel Pod Lipą', 'Sopot')");
    sql("update L_TOWARY set SWW_TW = 'SWW-A', UWAGI = 'uwaga A' where ID_TW = :A", {{"A", a}});
    // 2.125 is exact in binary and lies halfway between 2.12 and 2.13, so the expected "2,12" pins
    // how the printout shortens a quantity to two places.
    linie({{a, 2.125}});
    const Zapisany_pz z = Zapisz_nowy_pz(st, dane(1), "2026-03-11", "09:15");
    // Collects the text items of all the pages into one list, so the checks hold wherever on the
    // pages a text lands. Each call builds the document again from the saved receipt.
    auto teksty = [&](bool kopia, bool uwagi) {
        QStringList t;
        for (const auto& strona : Przygotuj_wydruk_pz(st, z.id_dok, kopia, uwagi).pages)
            for (const report::Item& i : strona)
                if (i.kind == report::Item::Kind::Text) t << i.text;
        return t;
    };
    // With an empty number the title searched for below would also match a printout that had lost
    // its number, so the test stops here.
    ASSERT_FALSE(z.caly_nr.isEmpty());
    const QStringList t = teksty(false, false);
    for (const QString& s : {QString("Przyjęcie zewnętrzne nr %1  oryginał").arg(z.caly_nr),
                             QString("Nr dokumentu dostawcy: WZ 17/2026"), QString("Sprzedawca:"),
                             QString("Hurtownia"), QString("Nabywca:"), QString("Hotel Pod Lipą"), QString("2,12"),
                             QString("SWW-A"), QString("123,00"), QString("Wart. brutto"), QString("Kowalski Jan")})
        EXPECT_TRUE(t.contains(s)) << s.toStdString();
    // The article has a remark in both printouts; it may appear only when the last argument asks
    // for it.
    EXPECT_FALSE(t.contains("uwaga A"));
    const QStringList k = teksty(true, true);
    EXPECT_TRUE(k.contains(QString("Przyjęcie zewnętrzne nr %1  kopia").arg(z.caly_nr)));
    EXPECT_TRUE(k.contains("uwaga A"));
}

// Builds the receipt windows around the program's global pointers and replaces the print dialog's
// printer and preview with functions that note the document's title. A test drives the windows by
// their click handlers, then reads the database and the two lists of titles.
class Okna_pz : public Pz {
protected:
    void SetUp() override {
        Pz::SetUp();
        // From here a test calls ensureStarted before its own statements and commits its own
        // writes before a window acts on them.
        Proc->IBTransaction1.commit();
        // The tests' receipts and the row inserted by the other process are of this year; with
        // another year here the list could leave them out.
        Rok_dokumentow = 2026;
        Sortowanie_pz = "CALY_NR";
        Filtr_pz.czysc();
        PZ = new TPZ;
        Dodawanie_PZ = new TFormularz_pz(false);
        Edytowanie_PZ = new TFormularz_pz(true);
        Informowanie_PZ = new TInformowanie_PZ;
        Druk_PZWZ = new TDruk_PZWZ;
        // The functions write to members of the fixture, which outlive the dialog because TearDown
        // deletes it first.
        Druk_PZWZ->Drukarka = [this](const report::Document& d) { wydruki << tytul(d); };
        Druk_PZWZ->Podglad = [this](const report::Document& d) { podglady << tytul(d); };
        Usuw = new TUsuw;
    }
    void TearDown() override {
        for (QWidget* w : std::initializer_list<QWidget*>{Dodawanie_PZ, Edytowanie_PZ, Informowanie_PZ, Druk_PZWZ, Usuw, PZ})
            delete w;
        // The globals outlive the test, so they are cleared before the base TearDown runs;
        // otherwise they would still point at deleted windows.
        Dodawanie_PZ = Edytowanie_PZ = nullptr;
        Informowanie_PZ = nullptr;
        Druk_PZWZ = nullptr;
        Usuw = nullptr;
        PZ = nullptr;
        Pz::TearDown();
    }
    // Looks at the first page only, which must exist. A document without the title gives an empty
    // text, so it still counts as one printed document but fails the checks of its ending.
    static QString tytul(const report::Document& d) {
        for (const report::Item& i : d.pages.at(0))
            if (i.text.startsWith("Przyjęcie zewnętrzne nr ")) return i.text;
        return {};
    }
    // The lines as the contents editor leaves them in the dialog's area, and its totals.
    static void zawartosc(TFormularz_pz* f, const std::vector<std::pair<int, double>>& l) {
        // The lines must be committed under the dialog's own key before the dialog is told that
        // the editor closed. The totals are 100 and 123 whatever the lines are, so a test that
        // expects 123,00 checks that they are passed on, not that they are computed.
        Proc->IBTransaction1.ensureStarted();
        linie(l, f->Obszar.Klucz());
        Proc->IBTransaction1.commit();
        f->Zamknieta_zawartosc(Kwota::z_tekstu("100"), Kwota::z_tekstu("123"));
    }
    std::map<QString, QString> stany_teraz() {
        Proc->IBTransaction1.ensureStarted();
        return stany();
    }
    QStringList wydruki, podglady;
};

TEST_F(Okna_pz, NewReceiptSavedFromTheDialogThenPrintedWithOneCopy) {
    // Catches the box about the missing supplier, which the first save attempt below raises.
    msg::MessageRecorder boxes;
    PZ->Odswiez();
    ASSERT_TRUE(Dodawanie_PZ->Pokaz_nowy());
    EXPECT_EQ(Dodawanie_PZ->Edit1->text(), "1");
    EXPECT_EQ(Dodawanie_PZ->Label_netto->text(), "0,00");
    // Without a supplier nothing is written.
    Dodawanie_PZ->Button1Click();
    EXPECT_EQ(boxes.lastText(), "Musisz wybrać firmę !");
    EXPECT_TRUE(Dodawanie_PZ->isVisible());
    Proc->IBTransaction1.ensureStarted();
    EXPECT_EQ(column("select count(*) from L_DOKUMENTY"), QStringList{"0"});

    Dodawanie_PZ->Wpisz_firme(dostawca, "Hurtownia", "123", "Gdańsk", "Długa", "5");
    Dodawanie_PZ->Wpisz_osoby({"Kowalski Jan"});
    // This name is not among the persons just offered; the stored ODB below shows that the typed
    // text is what gets saved.
    Dodawanie_PZ->ComboBox1->setEditText("Nowak Anna");
    Dodawanie_PZ->Edit7->setText("WZ 9");
    zawartosc(Dodawanie_PZ, {{a, 3}, {b, 5}});
    EXPECT_EQ(Dodawanie_PZ->Label_brutto->text(), "123,00");
    // Read before the save, because the save empties the key and the check of TEMP_01 below would
    // then look for the wrong rows.
    const QString obszar = Dodawanie_PZ->Obszar.Klucz();
    Dodawanie_PZ->Button1Click();

    EXPECT_FALSE(Dodawanie_PZ->isVisible());
    EXPECT_TRUE(Dodawanie_PZ->Obszar.Klucz().isEmpty());
    const auto st = stany_teraz();
    // The receipt adds its lines to a starting stock of 10: 10 + 3 = 13 for A and 10 + 5 = 15 for
    // B.
    EXPECT_EQ(st.at("A"), "13.000");
    EXPECT_EQ(st.at("B"), "15.000");
    EXPECT_EQ(column("select ODB || '|' || NR_ORYGIN || '|' || WART_BU from L_DOKUMENTY"),
              QStringList{"Nowak Anna|WZ 9|123.00"});
    EXPECT_EQ(column("select count(*) from TEMP_01 where KOMP = :K", {{"K", obszar}}), QStringList{"0"});
    // Saving must also give up the number that the dialog reserved in LOCK when it opened.
    EXPECT_EQ(column("select count(*) from LOCK where PZ <> 0"), QStringList{"0"});
    // The list is on the new receipt; the print dialog offers one copy.
    EXPECT_EQ(PZ->Query1.asInt("ID_DOK"), Dokument_pz);
    EXPECT_TRUE(Druk_PZWZ->isVisible());
    EXPECT_EQ(Druk_PZWZ->CSpinEdit1->value(), 1);
    Druk_PZWZ->Button1Click();
    EXPECT_EQ(wydruki.size(), 1);
    EXPECT_TRUE(wydruki.value(0).endsWith("  oryginał"));
    EXPECT_FALSE(Druk_PZWZ->isVisible());
}

TEST_F(Okna_pz, EditFromTheListMovesStockByTheChangedLines) {
    auto s = st();
    Proc->IBTransaction1.ensureStarted();
    linie({{a, 3}, {b, 5}});
    // This save has already raised A to 13 and B to 15; the edit below starts from those stocks.
    const Zapisany_pz z = Zapisz_nowy_pz(s, dane(1), "2026-03-11", "09:15");
    Proc->IBTransaction1.commit();
    PZ->Odswiez();
    ASSERT_FALSE(PZ->Query1.isEmpty());
    PZ->EdytujClick();
    ASSERT_TRUE(Edytowanie_PZ->isVisible());
    EXPECT_EQ(Edytowanie_PZ->Edit1->text(), "1");
    EXPECT_EQ(Edytowanie_PZ->Edit2->text(), "Hurtownia");
    EXPECT_EQ(Edytowanie_PZ->ComboBox1->currentText(), "Kowalski Jan");
    // The date shown differs from the 2026-03-11 handed to the save, so the check would notice if
    // the dialog took the wrong one.
    EXPECT_EQ(Edytowanie_PZ->DateTimePicker1->date(), QDate(2026, 3, 10));
    // Opening the edit copies both saved lines into the work table under the dialog's key, and the
    // save later reads them from there.
    EXPECT_EQ(column("select count(*) from TEMP_01 where KOMP = :K", {{"K", Edytowanie_PZ->Obszar.Klucz()}}),
              QStringList{"2"});

    zawartosc(Edytowanie_PZ, {{a, 2}, {c, 1}});
    Edytowanie_PZ->Button1Click();
    EXPECT_FALSE(Edytowanie_PZ->isVisible());
    const auto po = stany_teraz();
    // The save takes back the old lines and adds the new ones: A is 13 - 3 + 2 = 12, B loses its
    // line and is 15 - 5 = 10, and C gains one and is 10 + 1 = 11.
    EXPECT_EQ(po.at("A"), "12.000");
    EXPECT_EQ(po.at("B"), "10.000");
    EXPECT_EQ(po.at("C"), "11.000");
    // An edit keeps the document's id; a new id would mean that a second receipt was written.
    EXPECT_EQ(Dokument_pz, z.id_dok);
    EXPECT_EQ(Druk_PZWZ->CSpinEdit1->value(), 1);
    EXPECT_TRUE(Druk_PZWZ->isVisible());
}

TEST_F(Okna_pz, CancelReleasesTheNumberAndTheNextAddProposesItAgain) {
    ASSERT_TRUE(Dodawanie_PZ->Pokaz_nowy());
    EXPECT_EQ(Dodawanie_PZ->Edit1->text(), "1");
    Proc->IBTransaction1.ensureStarted();
    // The number is reserved as soon as the dialog opens, before anything is saved, so that two
    // open dialogs do not propose the same one.
    EXPECT_EQ(column("select PZ from LOCK where PZ <> 0"), QStringList{"1"});
    Dodawanie_PZ->Button2Click();
    EXPECT_EQ(column("select count(*) from LOCK where PZ <> 0"), QStringList{"0"});
    ASSERT_TRUE(Dodawanie_PZ->Pokaz_nowy());
    // If the reservation had survived the cancel, the proposal here would move on from 1.
    EXPECT_EQ(Dodawanie_PZ->Edit1->text(), "1");
    Dodawanie_PZ->close();
}

TEST_F(Okna_pz, PrintOriginalAndCopiesPreviewOpensNoDialog) {
    auto s = st();
    Proc->IBTransaction1.ensureStarted();
    linie({{a, 1}});
    Zapisz_nowy_pz(s, dane(1), "2026-03-11", "09:15");
    Proc->IBTransaction1.commit();
    PZ->Odswiez();
    PZ->DrukujClick();
    EXPECT_TRUE(Druk_PZWZ->isVisible());
    Druk_PZWZ->CSpinEdit1->setValue(3);
    Druk_PZWZ->Button1Click();
    // The three titles are read by index next, so a wrong count has to stop the test. Of the
    // copies asked for, the first is the original and the others are marked as copies.
    ASSERT_EQ(wydruki.size(), 3);
    EXPECT_TRUE(wydruki[0].endsWith("  oryginał"));
    EXPECT_TRUE(wydruki[1].endsWith("  kopia"));
    EXPECT_TRUE(wydruki[2].endsWith("  kopia"));

    PZ->PodgladajClick();
    EXPECT_FALSE(Druk_PZWZ->isVisible());
    ASSERT_EQ(podglady.size(), 1);
    EXPECT_TRUE(podglady[0].endsWith("  oryginał"));
    // The preview must leave the print mode at 0 and send nothing to the printer, so the count of
    // printed documents stays at 3.
    EXPECT_EQ(Tryb_wydruku, 0);
    EXPECT_EQ(wydruki.size(), 3);
}

TEST_F(Okna_pz, InsertFromAnotherWorkstationRefreshesTheListOnItsRow) {
    auto s = st();
    Proc->IBTransaction1.ensureStarted();
    linie({{a, 1}});
    Zapisz_nowy_pz(s, dane(1), "2026-03-11", "09:15");
    const int drugi = Zapisz_nowy_pz(s, dane(2), "2026-03-11", "09:16").id_dok;
    Proc->IBTransaction1.commit();
    TOdswiezanie odswiezanie(Proc);
    PZ->Powiaz(&odswiezanie);
    PZ->Odswiez();
    PZ->show();
    // Moves to the last row, which is the second receipt under the CALY_NR order set in SetUp.
    PZ->KoniecClick();
    ASSERT_EQ(PZ->Query1.asInt("ID_DOK"), drugi);
    // The row comes from a separate process, so the list can learn of it only through the
    // database. A number starting with 0 sorts ahead of those starting with 1 or 2, which shifts
    // the current row down; the id checked at the end shows that the list follows the record and
    // not the position.
    ASSERT_TRUE(testdb::runInOtherProcess(
        path, "insert into L_DOKUMENTY (TYP_DOK, ROK, NR_DOK, CALY_NR) values ('PZ', 2026, 0, '0/2026')"));
    QElapsedTimer t;
    t.start();
    while (PZ->Query1.fetchAll() < 3 && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(PZ->Query1.fetchAll(), 3) << "no refresh";
    EXPECT_EQ(PZ->Query1.asInt("ID_DOK"), drugi);
    PZ->hide();
}

}  // namespace
