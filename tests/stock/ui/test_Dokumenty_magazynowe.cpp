// The external receipt printout and windows.
#include "core/Sesja.h"
#include "core/Sortowanie_list.h"
#include "core/Ustawienia_dokumentow.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Odswiezanie.h"
#include "core/ui/Usuwanie.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "stock/ui/Dokumenty_magazynowe.h"
#include "tests/stock/MagazynFixture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

namespace {

TEST_F(Magazyn, PzPrintoutShowsTheSupplierTheLinesAndTheTotal) {
    auto st = StockTest::st();
    st.sposob_numeracji = "N";
    // The table is emptied first, so the row inserted next is the only company the printout can
    // take the hotel's details from.
    sql("delete from FIRMA");
    sql("insert into FIRMA (NAZWA_1, MIASTO, K_P, ULICA, NR, NIP, LINIA_1, MIEJSCE) values ('Hotel Pod Lipą',"
        " 'Sopot', '81-700', 'Morska', '5', '555', 'Hotel Pod Lipą', 'Sopot')");
    sql("update L_TOWARY set SWW_TW = 'SWW-A', UWAGI = 'uwaga A' where ID_TW = :A", {{"A", a}});
    // A fractional quantity is used because the printout has to keep its third decimal and print
    // it with a comma, as "2,125".
    linie({{a, 2.125}});
    const Zapisany_dok_mag z = Zapisz_nowy_dok_mag(st, Druk_pz, dane(1), "2026-03-11", "09:15");
    // Gathers every text item of all the pages, so the checks below don't depend on where a text
    // is placed. Membership in the list means equality with a whole item, not a part of one:
    // "uwaga A" is found only if it is printed as an item of its own.
    auto teksty = [&](bool kopia, bool uwagi) {
        QStringList t;
        for (const auto& strona : Przygotuj_wydruk_dok_mag(st, Druk_pz, z.id_dok, kopia, uwagi).pages)
            for (const report::Item& i : strona)
                if (i.kind == report::Item::Kind::Text) t << i.text;
        return t;
    };
    // Stops the test here when no number was given, since the expected titles below are built from
    // it.
    ASSERT_FALSE(z.caly_nr.isEmpty());
    // The total stored, which is its lines'.
    const QString brutto =
        Kwota::z_tekstu(column("select WART_BU from L_DOKUMENTY where ID_DOK = :D", {{"D", z.id_dok}}).value(0))
            .tekst();
    const QStringList t = teksty(false, false);
    for (const QString& s :
         {QString("Przyjęcie zewnętrzne nr %1  oryginał").arg(z.caly_nr), QString("Nr dokumentu dostawcy: WZ 17/2026"),
          QString("Sprzedawca:"), QString("Hurtownia"), QString("Nabywca:"), QString("Hotel Pod Lipą"),
          QString("2,125"), QString("SWW-A"), brutto, QString("Wart. brutto"), QString("Kowalski Jan")})
        EXPECT_TRUE(t.contains(s)) << s.toStdString() << " in " << t.join("/").toStdString();
    EXPECT_FALSE(t.contains("uwaga A"));
    // The same stored document is built again with both flags turned. The title changes from
    // "oryginał" to "kopia", and the item's remark, missing above, now has to appear.
    const QStringList k = teksty(true, true);
    EXPECT_TRUE(k.contains(QString("Przyjęcie zewnętrzne nr %1  kopia").arg(z.caly_nr)));
    EXPECT_TRUE(k.contains("uwaga A"));
}

// ---- the printout

std::vector<report::Item> teksty_strony(const report::Document& d) {
    // Takes the first page only and drops blank texts, which would otherwise show up as empty
    // columns in wiersz_z. The items are copied, so the result stays usable after the document
    // passed in, often a temporary, is gone.
    std::vector<report::Item> t;
    for (const report::Item& i : d.pages.at(0))
        if (i.kind == report::Item::Kind::Text && !i.text.trimmed().isEmpty()) t.push_back(i);
    return t;
}
// Finds the first item whose whole text equals `tekst`, or gives nullptr. The pointer leads into
// `t`, so it holds only while that vector lives and is not changed.
const report::Item* element(const std::vector<report::Item>& t, const QString& tekst) {
    for (const report::Item& i : t)
        if (i.text == tekst) return &i;
    return nullptr;
}
// The texts on the line of `tekst`, left to right, joined by "|".
QString wiersz_z(const std::vector<report::Item>& t, const QString& tekst) {
    const report::Item* e = element(t, tekst);
    // An absent text gives an empty line, so a comparison with the expected row fails with a
    // readable difference and nothing is dereferenced.
    if (!e) return {};
    std::vector<const report::Item*> w;
    // Items count as being on one line when their top edges differ by less than 0.5, which absorbs
    // small rounding differences in the layout. The item searched for matches itself, so the
    // result has at least one column.
    for (const report::Item& i : t)
        if (std::abs(i.rect.top() - e->rect.top()) < 0.5) w.push_back(&i);
    // The order of items in the document need not be the order in which they are read, so the left
    // edge decides. Without this the joined text would depend on the drawing order.
    std::sort(w.begin(), w.end(), [](auto* x, auto* y) { return x->rect.left() < y->rect.left(); });
    QStringList out;
    for (auto* i : w) out << i->text;
    return out.join('|');
}

// One PZ, WZ, PW and RW of the same three lines: A 3 at 23 %, B 2,125 exempt, C 1 export.
TEST_F(Magazyn, PrintoutOfEachKindNamesItsSidesAndFormatsTheLines) {
    auto st = StockTest::st();
    sql("delete from FIRMA");
    // LINIA_1 differs from NAZWA_1 here, so a search for the hotel's name can't stop at a text
    // taken from LINIA_1. The position checks below need the name in the company block.
    sql("insert into FIRMA (NAZWA_1, MIASTO, K_P, ULICA, NR, NIP, LINIA_1, MIEJSCE) values ('Hotel Pod Lipą',"
        " 'Sopot', '81-700', 'Morska', '5', '555', 'Nagłówek', 'Sopot')");
    sql("update or insert into UZYTKOWNICY (KOD_UZYT, NAME) values ('ADM', 'Anna Admin') matching (KOD_UZYT)");
    struct Rodzaj {
        int rodzaj;
        QString tytul;
        QString sprzedawca, nabywca;  // empty: no company blocks
        QString podpisy;              // the signature line
    };
    // The sides swap with the direction of the goods: on a PZ the supplier sells and its person
    // issues, on a WZ the hotel does both. The internal kinds have no companies and one signing
    // name, the receiver's on a PW and the issuer's on an RW, so the other label stands without a
    // name after it.
    const std::vector<Rodzaj> rodzaje = {
        {Druk_pz, "Przyjęcie zewnętrzne nr ", "Hurtownia", "Hotel Pod Lipą",
         "Wystawił(a):|Kowalski Jan|Odebrał(a):|Anna Admin"},
        {Druk_wz, "Wydanie zewnętrzne nr ", "Hotel Pod Lipą", "Hurtownia",
         "Wystawił(a):|Anna Admin|Odebrał(a):|Kowalski Jan"},
        {Druk_pw, "Przychód wewnętrzny nr ", "", "", "Wystawił(a):|Odebrał(a):|Anna Admin"},
        {Druk_rw, "Rozchód wewnętrzny nr ", "", "", "Wystawił(a):|Anna Admin|Odebrał(a):"},
    };
    for (const Rodzaj& r : rodzaje) {
        SCOPED_TRACE(r.tytul.toStdString());
        // The work lines are written anew for each kind, because saving a document uses them up.
        linie({{a, 3}, {b, 2.125}, {c, 1}});
        // The codes are changed in the work lines before the save, so that they go into the
        // document. The amounts stay as they were written: C prints "ex" as its rate and still
        // shows 2,30 of tax.
        sql("update TEMP_01 set KOD_VAT = 'Z' where NR_POZ = 2");
        sql("update TEMP_01 set KOD_VAT = 'X' where NR_POZ = 3");
        Dane_dok_mag d = dane(1);
        d.ujemne_stany = true;
        const Zapisany_dok_mag z = Zapisz_nowy_dok_mag(st, r.rodzaj, d, "2026-03-11", "09:15");
        // The document is printed by its key, and the items are kept in a local variable because
        // the pointers given by element lead into it.
        const auto t = teksty_strony(Przygotuj_wydruk_dok_mag(st, r.rodzaj, z.id_dok, false, false));
        EXPECT_TRUE(element(t, r.tytul + z.caly_nr + "  oryginał"));
        // The columns are position, item, unit, quantity, net price, rate, tax and gross. For A, 3
        // x 10,00 is 30,00, 23 % of it is 6,90, and together they make 36,90. A whole quantity
        // prints with two decimals, a fractional one with three.
        EXPECT_EQ(wiersz_z(t, "3,00").toStdString(), "1|A|szt.|3,00|10,00|23,00|6,90|36,90");
        EXPECT_EQ(wiersz_z(t, "2,125").toStdString(), "2|B|szt.|2,125|10,00|zw.|4,90|26,20");
        // This row is looked up by its rate, a text that stands in no other line of the document.
        EXPECT_EQ(wiersz_z(t, "ex").toStdString(), "3|C|szt.|1,00|10,00|ex|2,30|12,30");
        EXPECT_EQ(wiersz_z(t, "Wystawił(a):").toStdString(), r.podpisy.toStdString());
        // The seller's label has to be there exactly when the table names a seller, so both its
        // absence on a PZ or WZ and its presence on a PW or RW fail.
        EXPECT_EQ(bool(element(t, "Sprzedawca:")), !r.sprzedawca.isEmpty());
        if (!r.sprzedawca.isEmpty()) {
            // The left edge of the buyer's label parts the two blocks: the seller's name must
            // begin before it and the buyer's at it or further right. This catches swapped
            // companies, which a search for the names alone would miss.
            const double nabywca = element(t, "Nabywca:")->rect.left();
            EXPECT_LT(element(t, r.sprzedawca)->rect.left(), nabywca);
            EXPECT_GE(element(t, r.nabywca)->rect.left(), nabywca);
        } else {
            // The save was given the same data that puts this supplier on a PZ and a WZ, so here
            // the kind of document has to keep it off the page.
            EXPECT_FALSE(element(t, "Hurtownia"));
        }
        const auto k = teksty_strony(Przygotuj_wydruk_dok_mag(st, r.rodzaj, z.id_dok, true, false));
        EXPECT_TRUE(element(k, r.tytul + z.caly_nr + "  kopia"));
        // Its PDF file: the kind, the number (not the key) and the day of printing.
        sql("update L_DOKUMENTY set CALY_NR = '2/2026' where ID_DOK = :ID", {{"ID", z.id_dok}});
        // The slash of "2/2026" becomes a hyphen, as a slash would split the name into
        // directories. The day is passed in, so the result doesn't depend on when the test runs.
        EXPECT_EQ(Przygotuj_wydruk_dok_mag(st, r.rodzaj, z.id_dok, false, false, "2026-07-01").fileName,
                  Rodzaj_mag(r.rodzaj).typ + "_2-2026_2026-07-01.pdf");
    }
}

// Builds the real windows of the external receipts on the fixture's database and puts recorders in
// place of the printer and the preview. The windows reach each other through global pointers, so a
// test can click in one and check what happens in another.
class Okna_pz : public Magazyn {
protected:
    void SetUp() override {
        Magazyn::SetUp();
        // Ends the transaction of the base setup, so its rows are stored before the windows begin
        // to read. The tests then call ensureStarted before their own SQL.
        Proc->IBTransaction1.commit();
        Rok_dokumentow = 2026;
        // The order and the filter are globals that outlive a test, so both are set here;
        // otherwise a list could start with what an earlier test left.
        Sortowanie_pz = "CALY_NR";
        Filtr_pz.czysc();
        PZ = new TPZ;
        // The second argument tells the two dialogs of the same class apart: false adds a new
        // document, true edits a stored one.
        Dodawanie_PZ = new TFormularz_mag(Druk_pz, false);
        Edytowanie_PZ = new TFormularz_mag(Druk_pz, true);
        Informowanie_PZ = new TInformowanie_mag(Druk_pz);
        Druk_PZWZ = new TDruk_mag(Druk_pz, Druk_wz);
        // Only the title is recorded, which is enough to tell an original from a copy and to count
        // them. The hooks hold `this`, so the dialog must be deleted before the fixture goes, as
        // TearDown does.
        Druk_PZWZ->Drukarka = [this](const report::Document& d) { wydruki << tytul(d); };
        Druk_PZWZ->Podglad = [this](const report::Document& d) { podglady << tytul(d); };
        Usuw = new TUsuw;
    }
    void TearDown() override {
        // The braces copy the pointers, so deleting through `w` leaves the globals dangling until
        // they are cleared below. The list window goes last, after the dialogs that work with it,
        // and all of them go before the base fixture is torn down.
        for (QWidget* w :
             std::initializer_list<QWidget*>{Dodawanie_PZ, Edytowanie_PZ, Informowanie_PZ, Druk_PZWZ, Usuw, PZ})
            delete w;
        Dodawanie_PZ = Edytowanie_PZ = nullptr;
        Informowanie_PZ = nullptr;
        Druk_PZWZ = nullptr;
        Usuw = nullptr;
        PZ = nullptr;
        Magazyn::TearDown();
    }
    // Without a matching title it gives an empty text, which is still recorded, so the number of
    // printouts stays right and only the check of the title fails.
    static QString tytul(const report::Document& d) {
        for (const report::Item& i : d.pages.at(0))
            if (i.text.startsWith("Przyjęcie zewnętrzne nr ")) return i.text;
        return {};
    }
    // The lines as the contents editor leaves them in the dialog's area, and its totals.
    static void zawartosc(TFormularz_mag* f, const std::vector<std::pair<int, double>>& l) {
        Proc->IBTransaction1.ensureStarted();
        linie(l, f->Obszar());
        Proc->IBTransaction1.commit();
        // The editor hands back what the lines make: 10,00 net and 12,30 gross a piece.
        double il = 0;
        for (const auto& [tw, q] : l) il += q;
        // For {a, 3} and {b, 5} the pieces add up to 8, giving "80.00" net and "98.40" gross,
        // which the dialog then shows as 98,40.
        f->Zamknieta_zawartosc(Kwota::z_tekstu(QString::number(10 * il, 'f', 2)),
                               Kwota::z_tekstu(QString::number(12.3 * il, 'f', 2)));
    }
    // A save in a window can leave no transaction open, so one is started before the stock is
    // read. It stays open afterwards.
    std::map<QString, QString> stany_teraz() {
        Proc->IBTransaction1.ensureStarted();
        return stany();
    }
    QStringList wydruki, podglady;
};

TEST_F(Okna_pz, NewReceiptSavedFromTheDialogThenPrintedWithOneCopy) {
    msg::MessageRecorder boxes;
    PZ->Odswiez();
    ASSERT_TRUE(Dodawanie_PZ->Pokaz_nowy());
    EXPECT_EQ(Dodawanie_PZ->Edit1->text(), "1");
    EXPECT_EQ(Dodawanie_PZ->Label_netto->text(), "0,00");
    // Without a supplier nothing is written.
    Dodawanie_PZ->Button1Click();
    // A refused save has to leave the dialog open, so the user can go on, and no document in the
    // table.
    EXPECT_EQ(boxes.lastText(), "Musisz wybrać firmę !");
    EXPECT_TRUE(Dodawanie_PZ->isVisible());
    Proc->IBTransaction1.ensureStarted();
    EXPECT_EQ(column("select count(*) from L_DOKUMENTY"), QStringList{"0"});

    Dodawanie_PZ->Wpisz_firme(dostawca, "Hurtownia", "123", "Gdańsk", "Długa", "5");
    Dodawanie_PZ->Wpisz_osoby({"Kowalski Jan"});
    // This name is not among the persons loaded into the box, so the saved receiver has to come
    // from the typed text and not from a chosen entry.
    Dodawanie_PZ->ComboBox1->setEditText("Nowak Anna");
    Dodawanie_PZ->Edit7->setText("WZ 9");
    zawartosc(Dodawanie_PZ, {{a, 3}, {b, 5}});
    EXPECT_EQ(Dodawanie_PZ->Label_brutto->text(), "98,40");
    // The area key is kept before the save, because the dialog clears it on closing. It is needed
    // below to check that the work lines were removed.
    const QString obszar = Dodawanie_PZ->Obszar();
    Dodawanie_PZ->Button1Click();

    EXPECT_FALSE(Dodawanie_PZ->isVisible());
    EXPECT_TRUE(Dodawanie_PZ->Obszar().isEmpty());
    const auto st = stany_teraz();
    // The stock starts at 10 of each item, so receiving 3 and 5 gives 13 and 15.
    EXPECT_EQ(st.at("A"), "13.000");
    EXPECT_EQ(st.at("B"), "15.000");
    EXPECT_EQ(column("select ODB || '|' || NR_ORYGIN || '|' || WART_BU from L_DOKUMENTY"),
              QStringList{"Nowak Anna|WZ 9|98.40"});
    EXPECT_EQ(column("select count(*) from TEMP_01 where KOMP = :K", {{"K", obszar}}), QStringList{"0"});
    // The number held while the dialog was open must be given back after a save too, not only on
    // cancel.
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
    // The receipt first raises A to 13 and B to 15, which is where the edit below starts.
    linie({{a, 3}, {b, 5}});
    const Zapisany_dok_mag z = Zapisz_nowy_dok_mag(s, Druk_pz, dane(1), "2026-03-11", "09:15");
    Proc->IBTransaction1.commit();
    PZ->Odswiez();
    ASSERT_FALSE(PZ->Query1.isEmpty());
    PZ->EdytujClick();
    ASSERT_TRUE(Edytowanie_PZ->isVisible());
    EXPECT_EQ(Edytowanie_PZ->Edit1->text(), "1");
    EXPECT_EQ(Edytowanie_PZ->Edit2->text(), "Hurtownia");
    EXPECT_EQ(Edytowanie_PZ->ComboBox1->currentText(), "Kowalski Jan");
    // The dialog shows the date from the document's data, 10 March, not the day of saving, 11
    // March.
    EXPECT_EQ(Edytowanie_PZ->DateTimePicker1->date(), QDate(2026, 3, 10));
    EXPECT_EQ(column("select count(*) from TEMP_01 where KOMP = :K", {{"K", Edytowanie_PZ->Obszar()}}),
              QStringList{"2"});

    // The new set replaces the two lines that opening the dialog copied into its area. B is left
    // out on purpose, to test a removed line, and C is added.
    zawartosc(Edytowanie_PZ, {{a, 2}, {c, 1}});
    Edytowanie_PZ->Button1Click();
    EXPECT_FALSE(Edytowanie_PZ->isVisible());
    const auto po = stany_teraz();
    // Only the differences move stock: A goes from 13 to 12 as 3 becomes 2, B from 15 back to 10
    // as its 5 are withdrawn, and C from 10 to 11.
    EXPECT_EQ(po.at("A"), "12.000");
    EXPECT_EQ(po.at("B"), "10.000");
    EXPECT_EQ(po.at("C"), "11.000");
    // Editing keeps the document's key, so the current receipt is still the one saved at the
    // start.
    EXPECT_EQ(Dokument_pz, z.id_dok);
    EXPECT_EQ(Druk_PZWZ->CSpinEdit1->value(), 1);
    EXPECT_TRUE(Druk_PZWZ->isVisible());
}

TEST_F(Okna_pz, CancelReleasesTheNumberAndTheNextAddProposesItAgain) {
    ASSERT_TRUE(Dodawanie_PZ->Pokaz_nowy());
    EXPECT_EQ(Dodawanie_PZ->Edit1->text(), "1");
    Proc->IBTransaction1.ensureStarted();
    // The proposed number is entered in LOCK as soon as the dialog opens, before anything is
    // saved.
    EXPECT_EQ(column("select PZ from LOCK where PZ <> 0"), QStringList{"1"});
    Dodawanie_PZ->Button2Click();
    EXPECT_EQ(column("select count(*) from LOCK where PZ <> 0"), QStringList{"0"});
    // A number still held after the cancel would make this second opening propose another one.
    ASSERT_TRUE(Dodawanie_PZ->Pokaz_nowy());
    EXPECT_EQ(Dodawanie_PZ->Edit1->text(), "1");
    Dodawanie_PZ->close();
}

TEST_F(Okna_pz, PrintOriginalAndCopiesPreviewOpensNoDialog) {
    auto s = st();
    Proc->IBTransaction1.ensureStarted();
    linie({{a, 1}});
    Zapisz_nowy_dok_mag(s, Druk_pz, dane(1), "2026-03-11", "09:15");
    Proc->IBTransaction1.commit();
    PZ->Odswiez();
    PZ->DrukujClick();
    EXPECT_TRUE(Druk_PZWZ->isVisible());
    Druk_PZWZ->CSpinEdit1->setValue(3);
    Druk_PZWZ->Button1Click();
    // Three printouts mean one original followed by two copies, not an original and three copies.
    // The test stops on another count, since the entries are indexed next.
    ASSERT_EQ(wydruki.size(), 3);
    EXPECT_TRUE(wydruki[0].endsWith("  oryginał"));
    EXPECT_TRUE(wydruki[1].endsWith("  kopia"));
    EXPECT_TRUE(wydruki[2].endsWith("  kopia"));

    PZ->PodgladajClick();
    // The preview goes through the same dialog object without showing it, gives the original alone
    // and sets the mode back to 0. The three earlier printouts must stay the only ones.
    EXPECT_FALSE(Druk_PZWZ->isVisible());
    ASSERT_EQ(podglady.size(), 1);
    EXPECT_TRUE(podglady[0].endsWith("  oryginał"));
    EXPECT_EQ(Tryb_wydruku, 0);
    EXPECT_EQ(wydruki.size(), 3);
}

TEST_F(Okna_pz, InsertFromAnotherWorkstationRefreshesTheListOnItsRow) {
    auto s = st();
    Proc->IBTransaction1.ensureStarted();
    linie({{a, 1}});
    Zapisz_nowy_dok_mag(s, Druk_pz, dane(1), "2026-03-11", "09:15");
    const int drugi = Zapisz_nowy_dok_mag(s, Druk_pz, dane(2), "2026-03-11", "09:16").id_dok;
    Proc->IBTransaction1.commit();
    TOdswiezanie odswiezanie(Proc);
    PZ->Powiaz(&odswiezanie);
    PZ->Odswiez();
    PZ->show();
    // Moves to the last row, the second receipt, so that a row inserted ahead of it changes its
    // position.
    PZ->KoniecClick();
    ASSERT_EQ(PZ->Query1.asInt("ID_DOK"), drugi);
    // The insert comes from another process with its own connection, so the list can learn of it
    // only by being refreshed. "0/2026" sorts ahead of numbers counted from 1: returning to the
    // old position would land on the wrong receipt, while returning by key finds the right one.
    ASSERT_TRUE(testdb::runInOtherProcess(
        path, "insert into L_DOKUMENTY (TYP_DOK, ROK, NR_DOK, CALY_NR) values ('PZ', 2026, 0, '0/2026')"));
    // The refresh arrives through the event loop, so events must be processed while waiting. The
    // loop ends once three rows are there, or after ten seconds, and then the check below reports
    // the failure.
    QElapsedTimer t;
    t.start();
    while (PZ->Query1.fetchAll() < 3 && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(PZ->Query1.fetchAll(), 3) << "no refresh";
    EXPECT_EQ(PZ->Query1.asInt("ID_DOK"), drugi);
    PZ->hide();
}

// The windows of the issues and the internal receipts, with both copies dialogs.
class Okna_mag : public Magazyn {
protected:
    void SetUp() override {
        Magazyn::SetUp();
        sql("update or insert into UZYTKOWNICY (KOD_UZYT, NAME) values ('ADM', 'Anna Admin') matching (KOD_UZYT)");
        Proc->IBTransaction1.commit();
        Rok_dokumentow = 2026;
        // With this setting an issue larger than the stock is refused, which the WZ test relies
        // on. It is a global, so TearDown clears it.
        Ujemne_stany = "N";
        for (QString* s : {&Sortowanie_wz, &Sortowanie_pw, &Sortowanie_rw}) *s = "CALY_NR";
        for (Filtr_listy* f : {&Filtr_wz, &Filtr_pw, &Filtr_rw}) f->czysc();
        WZ = new TWZ;
        PW = new TPW;
        RW = new TRW;
        Dodawanie_WZ = new TFormularz_mag(Druk_wz, false);
        Edytowanie_WZ = new TFormularz_mag(Druk_wz, true);
        Dodawanie_RW = new TFormularz_mag(Druk_rw, false);
        Dodawanie_PW = new TFormularz_mag(Druk_pw, false);
        Druk_PZWZ = new TDruk_mag(Druk_pz, Druk_wz);
        Druk_PWRW = new TDruk_mag(Druk_pw, Druk_rw);
        // Both dialogs record into the same lists, so the tests tell which one worked by the title
        // and by which dialog is visible.
        for (TDruk_mag* d : {Druk_PZWZ, Druk_PWRW}) {
            d->Drukarka = [this](const report::Document& x) { wydruki << tytul(x); };
            d->Podglad = [this](const report::Document& x) { podglady << tytul(x); };
        }
    }
    void TearDown() override {
        for (QWidget* w : std::initializer_list<QWidget*>{Dodawanie_WZ, Edytowanie_WZ, Dodawanie_RW, Dodawanie_PW,
                                                          Druk_PZWZ, Druk_PWRW, WZ, PW, RW})
            delete w;
        Dodawanie_WZ = Edytowanie_WZ = Dodawanie_RW = Dodawanie_PW = nullptr;
        Druk_PZWZ = Druk_PWRW = nullptr;
        WZ = nullptr;
        PW = nullptr;
        RW = nullptr;
        Ujemne_stany = "";
        Magazyn::TearDown();
    }
    // Has to serve every kind of document, so it looks for " nr " together with the ending. The
    // ending keeps out other texts that mention a number.
    static QString tytul(const report::Document& d) {
        for (const report::Item& i : d.pages.at(0))
            if (i.text.contains(" nr ") && (i.text.endsWith("oryginał") || i.text.endsWith("kopia"))) return i.text;
        return {};
    }
    static void zawartosc(TFormularz_mag* f, const std::vector<std::pair<int, double>>& l) {
        Proc->IBTransaction1.ensureStarted();
        linie(l, f->Obszar());
        Proc->IBTransaction1.commit();
        // The editor hands back what the lines make: 10,00 net and 12,30 gross a piece.
        double il = 0;
        for (const auto& [tw, q] : l) il += q;
        f->Zamknieta_zawartosc(Kwota::z_tekstu(QString::number(10 * il, 'f', 2)),
                               Kwota::z_tekstu(QString::number(12.3 * il, 'f', 2)));
    }
    std::map<QString, QString> stany_teraz() {
        Proc->IBTransaction1.ensureStarted();
        return stany();
    }
    QStringList wydruki, podglady;
};

TEST_F(Okna_mag, ExternalIssueFromTheDialogNeedsACompanyAndTheStock) {
    msg::MessageRecorder boxes;
    ASSERT_TRUE(Dodawanie_WZ->Pokaz_nowy());
    EXPECT_EQ(Dodawanie_WZ->windowTitle(), "Dodawanie dokumentu WZ");
    EXPECT_EQ(Dodawanie_WZ->Tag_zawartosci(), 20);  // the editor's mode of sale prices
    EXPECT_EQ(Dodawanie_WZ->Tryb_firmy(), 17);
    // The field for the supplier's own document number exists only where it applies, so the
    // pointer is null on an issue.
    EXPECT_FALSE(Dodawanie_WZ->Edit7);
    Dodawanie_WZ->Button1Click();
    EXPECT_EQ(boxes.lastText(), "Musisz wybrać firmę !");

    Dodawanie_WZ->Wpisz_firme(dostawca, "Hurtownia", "123", "Gdańsk", "Długa", "5");
    Dodawanie_WZ->Wpisz_osoby({"Kowalski Jan"});
    Dodawanie_WZ->ComboBox1->setEditText("Kowalski Jan");
    // Each line alone fits the stock of 10, but 6 and 5 make 11. The save must therefore add up
    // the lines of the same item before comparing.
    zawartosc(Dodawanie_WZ, {{a, 6}, {a, 5}});
    msg::guarded([] { Dodawanie_WZ->Button1Click(); });
    EXPECT_EQ(boxes.lastText(), "Brak wymaganej ilości towaru !");
    EXPECT_TRUE(Dodawanie_WZ->isVisible());
    Proc->IBTransaction1.ensureStarted();
    EXPECT_EQ(column("select count(*) from L_DOKUMENTY"), QStringList{"0"});
    // Closes the transaction opened for the check before the dialog is used again.
    Proc->IBTransaction1.commit();

    // 6 and 4 take exactly the 10 in stock, the largest issue allowed, and leave 0. The gross of
    // 10 pieces at 12,30 is the 123.00 checked below.
    zawartosc(Dodawanie_WZ, {{a, 6}, {a, 4}});
    Dodawanie_WZ->Button1Click();
    EXPECT_FALSE(Dodawanie_WZ->isVisible());
    EXPECT_EQ(stany_teraz().at("A"), "0.000");
    EXPECT_EQ(column("select ODB || '|' || WART_BU from L_DOKUMENTY where TYP_DOK = 'WZ'"),
              QStringList{"Kowalski Jan|123.00"});
    EXPECT_EQ(column("select count(*) from LOCK where WZ <> 0"), QStringList{"0"});
    Proc->IBTransaction1.commit();
    EXPECT_EQ(WZ->Query1.asInt("ID_DOK"), Dokument_wz);
    EXPECT_EQ(Rodzaj_dok_mag, Druk_wz);
    EXPECT_TRUE(Druk_PZWZ->isVisible());
    EXPECT_FALSE(Druk_PWRW->isVisible());
    EXPECT_EQ(Druk_PZWZ->CSpinEdit1->value(), 1);
    Druk_PZWZ->Button1Click();
    ASSERT_EQ(wydruki.size(), 1);
    EXPECT_TRUE(wydruki[0].startsWith("Wydanie zewnętrzne nr ")) << wydruki[0].toStdString();

    // The edit dialog of the list's row, with its receiver; unchanged lines keep the stock.
    WZ->EdytujClick();
    ASSERT_TRUE(Edytowanie_WZ->isVisible());
    EXPECT_EQ(Edytowanie_WZ->windowTitle(), "Edytowanie dokumentu WZ");
    EXPECT_EQ(Edytowanie_WZ->Edit2->text(), "Hurtownia");
    EXPECT_EQ(Edytowanie_WZ->ComboBox1->currentText(), "Kowalski Jan");
    // The stock is 0 now, so the 10 pieces this document already took must count as available to
    // it; otherwise saving it unchanged would be refused.
    Edytowanie_WZ->Button1Click();
    EXPECT_FALSE(Edytowanie_WZ->isVisible());
    EXPECT_EQ(stany_teraz().at("A"), "0.000");
    Proc->IBTransaction1.commit();
}

TEST_F(Okna_mag, InternalDocumentsAskForNoCompanyAndTheListShowsOnlyTheirYear) {
    msg::MessageRecorder boxes;
    ASSERT_TRUE(Dodawanie_RW->Pokaz_nowy());
    EXPECT_EQ(Dodawanie_RW->Tag_zawartosci(), 26);  // the editor's mode of purchase prices
    // The internal forms are built without the company and person fields, so their pointers are
    // null and no message may ask for them.
    EXPECT_FALSE(Dodawanie_RW->Edit2);
    EXPECT_FALSE(Dodawanie_RW->ComboBox1);
    EXPECT_EQ(Dodawanie_RW->Label_netto->text(), "0,00");
    Dodawanie_RW->Edit8->setText("kuchnia");
    Dodawanie_RW->Button1Click();  // no lines
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_FALSE(Dodawanie_RW->isVisible());
    EXPECT_TRUE(Druk_PWRW->isVisible());
    EXPECT_EQ(Rodzaj_dok_mag, Druk_rw);
    Druk_PWRW->close();

    ASSERT_TRUE(Dodawanie_PW->Pokaz_nowy());
    EXPECT_EQ(Dodawanie_PW->Tag_zawartosci(), 23);
    zawartosc(Dodawanie_PW, {{a, 3}});
    Dodawanie_PW->Button1Click();
    // The RW saved above had no lines and moved nothing, so the 3 received here raise A from 10 to
    // 13.
    EXPECT_EQ(stany_teraz().at("A"), "13.000");
    // An RW of another year is not listed.
    sql("insert into L_DOKUMENTY (TYP_DOK, ROK, NR_DOK, CALY_NR) values ('RW', 2025, 1, '1/2025')");
    Proc->IBTransaction1.commit();
    RW->Odswiez();
    // Two RW documents are stored by now, one of 2026 and one of 2025, and only the first belongs
    // to the year set in SetUp.
    EXPECT_EQ(RW->Query1.fetchAll(), 1);
    EXPECT_EQ(RW->Query1.asString("UWAGI"), "kuchnia");
    PW->Odswiez();
    EXPECT_EQ(PW->Query1.fetchAll(), 1);
}

TEST_F(Okna_mag, ListPrintsTheOriginalAndCopiesAndPreviewsTheOriginal) {
    auto s = st();
    Proc->IBTransaction1.ensureStarted();
    linie({{a, 1}});
    Dane_dok_mag d = dane(1);
    Zapisz_nowy_dok_mag(s, Druk_rw, d, "2026-03-11", "09:15");
    Proc->IBTransaction1.commit();
    RW->Odswiez();
    RW->DrukujClick();
    EXPECT_TRUE(Druk_PWRW->isVisible());
    Druk_PWRW->CSpinEdit1->setValue(3);
    Druk_PWRW->Button1Click();
    ASSERT_EQ(wydruki.size(), 3);
    EXPECT_TRUE(wydruki[0].startsWith("Rozchód wewnętrzny nr ") && wydruki[0].endsWith("  oryginał"));
    EXPECT_TRUE(wydruki[1].endsWith("  kopia"));
    EXPECT_TRUE(wydruki[2].endsWith("  kopia"));
    // The other dialog does not print this kind.
    Druk_PZWZ->Button1Click();
    EXPECT_EQ(wydruki.size(), 3);

    RW->PodgladajClick();
    EXPECT_FALSE(Druk_PWRW->isVisible());
    ASSERT_EQ(podglady.size(), 1);
    EXPECT_TRUE(podglady[0].endsWith("  oryginał"));
    EXPECT_EQ(Tryb_wydruku, 0);

    // A preview whose printout cannot be built leaves the next print to the printer.
    msg::MessageRecorder boxes;
    // Points the current RW at a key no document has, so building the printout fails while the
    // mode is set to preview.
    Dokument_mag(Druk_rw) = -1;
    Tryb_wydruku = 1;
    msg::guarded([] { Druk_PWRW->Button1Click(); });
    EXPECT_FALSE(boxes.texts().isEmpty());
    EXPECT_EQ(podglady.size(), 1);
    // The mode has to be reset on the failing path as well; left at 1, it would send the next
    // ordinary print to the preview.
    EXPECT_EQ(Tryb_wydruku, 0);
}

}  // namespace
