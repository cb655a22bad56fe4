// The invoice and receipt printouts laid out, written to PDF and read back, and their dialogs.
#include "core/Sesja.h"
#include "core/Teksty.h"
#include "core/Wartosci_okien.h"
#include "documents/Druk_faktura.h"
#include "documents/Druk_paragon_n.h"
#include "documents/Faktury.h"
#include "documents/ui/Druk_faktura.h"
#include "documents/ui/Druk_paragon_n.h"
#include "platform/messages/Messages.h"
#include "platform/report/ui/Pdf_name.h"
#include "tests/documents/Faktura_testowa.h"
#include "tests/platform/report/PdfText.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// An unset variable reads as empty text, which leaves a path from the root of the disk; the test
// that counts the logo would then fail.
QString logo_demo() { return qEnvironmentVariable("WIRU_SOURCE_DIR") + "/sql/demo/logo.bmp"; }

// Gives the text of each page, in order. The file lives in a temporary folder that is removed on
// return, so it is read back before the function ends.
QStringList pdf(const report::Document& d) {
    QTemporaryDir dir;
    const QString plik = dir.filePath("f.pdf");
    report::writePdf(d, plik);
    return pdfPages(plik);
}

// The text item's box on a laid-out page; an empty box when it is not there.
QRectF gdzie(const report::Document& d, int strona, const QString& tekst) {
    // Pages count from 0 here, and the item's whole text has to match; the first match wins.
    for (const report::Item& it : d.pages[size_t(strona)])
        if (it.kind == report::Item::Kind::Text && it.text == tekst) return it.rect;
    // An empty box has its top at 0, so a missing text fails the position checks made on it and
    // does not pass unseen.
    return {};
}

// The pattern is searched for anywhere on the page, so points and plus signs in it need escaping.
// Without the multiline option ^ means the start of the page, which is why patterns for the start
// of a row begin with \n.
bool zawiera(const QString& strona, const QString& wzor) { return strona.contains(QRegularExpression(wzor)); }

// Adds to the invoice fixture an invoice of any length, and a reader that goes through the same
// query the printout uses.
class Wydruk_faktury : public Faktura_testowa {
protected:
    // Invoice 5: n lines at 23 %, 10,00 net each.
    void dluga_faktura(int n) {
        const Kwota netto = Kwota::z_tekstu("10,00");
        // Totals are multiplied in whole groszy, so they are exact for any n: 90 lines give 900,00
        // net, 207,00 VAT and 1107,00 gross.
        const Kwota suma = Kwota::z_groszy(netto.grosze() * n);
        const Kwota vat = Kwota::z_groszy(230 * n);
        // The pointers from qPrintable live until the end of the statement, so they must be used
        // within this one call and not kept in variables.
        dokument(5, "FS", "N", qPrintable(suma.decimal().toString()), qPrintable(vat.decimal().toString()),
                 qPrintable((suma + vat).decimal().toString()));
        // The name repeats the line's number, which lets the page test compare the two and notice
        // a lost or swapped row.
        for (int i = 1; i <= n; ++i)
            linia(5, i, qPrintable(QStringLiteral("Usługa %1").arg(i)), "1", "10.00", "12.30", "A", "23", "10.00",
                  "2.30", "12.30");
        ptu(5, "A", "23", qPrintable(suma.decimal().toString()), qPrintable(vat.decimal().toString()),
            qPrintable((suma + vat).decimal().toString()));
    }
    Faktura_do_druku czytaj(int id) {
        Stanowisko s = st();
        return Czytaj_fakture_do_druku(s, id);
    }
};

TEST_F(Wydruk_faktury, TotalFeeAndWordsOnTheSinglePage) {
    faktura_ze_stawkami();
    for (const bool taksa : {true, false}) {
        SCOPED_TRACE(taksa);
        // The switch is global and decides how the total is laid out: with T the sheet shows
        // 100,00, the fee of 5,00 and 105,00 to pay, with N a single total of 100,00.
        Taksa_na_dokumentach = taksa ? "T" : "N";
        const report::Document d = Faktura_do_wydruku(czytaj(1), 1, logo_demo());
        // Stops the test if the layout breaks the page, since just the first page's text is
        // checked below.
        ASSERT_EQ(d.pageCount(), 1);
        const QString t = pdf(d).value(0);
        // (pdftotext gives the title's two blanks as one)
        EXPECT_TRUE(zawiera(t, "Faktura VAT sprzedaży nr 1/2026 +oryginał")) << t.toStdString();
        EXPECT_FALSE(t.contains(Dalsza_na_nastepnej));
        EXPECT_FALSE(t.contains(Dalsza_z_poprzedniej));
        EXPECT_FALSE(t.contains("Strona"));
        EXPECT_EQ(zawiera(t, "Kwota faktury:\\s+100,00"), taksa);
        EXPECT_EQ(zawiera(t, "\\+ opłata miejscowa:\\s+5,00"), taksa);
        EXPECT_EQ(zawiera(t, "Do zapłaty:\\s+105,00"), taksa);
        // The pattern wants "Razem:" at the start of a row and 100,00 right after it. The VAT
        // table's total does not match, as 83,17 follows its label.
        EXPECT_EQ(zawiera(t, "\\n\\s*Razem:\\s+100,00"), !taksa) << t.toStdString();
        // Checked in both passes: the amount in words is 105,00, fee included, whether or not the
        // fee has its own row.
        EXPECT_TRUE(t.contains("sto pięć zł"));
        EXPECT_TRUE(t.contains("zero gr"));
        // The lines: the exempt one with its three-decimal quantity and discounted price.
        EXPECT_TRUE(
            zawiera(t, "1\\s+Nocleg O'Hara\\s+szt\\.\\s+55\\.10\\.10\\s+1,00\\s+73,17\\s+23,00\\s+16,83\\s+73,17"));
        // The figures of the row agree after rounding: 1,125 x 8,89 is 10,00125, shown as 10,00.
        EXPECT_TRUE(
            zawiera(t, "2\\s+Bilet do muzeum\\s+szt\\.\\s+55\\.10\\.10\\s+1,125\\s+8,89\\s+zw\\.\\s+0,00\\s+10,00"));
        // The VAT table and its total row.
        EXPECT_TRUE(zawiera(t, "23%\\s+73,17\\s+16,83\\s+90,00"));
        EXPECT_TRUE(zawiera(t, "zw\\.\\s+10,00\\s+0,00\\s+10,00"));
        // The sum of the two rates above: 73,17 + 10,00 net, 16,83 + 0,00 VAT and 90,00 + 10,00
        // gross.
        EXPECT_TRUE(zawiera(t, "Razem:\\s+83,17\\s+16,83\\s+100,00"));
        EXPECT_TRUE(zawiera(t, "Sprzedawca:"));
        EXPECT_TRUE(zawiera(t, "Biuro O'Connor"));
    }
    // The logo is on the sheet where the form puts it.
    const report::Document d = Faktura_do_wydruku(czytaj(1), 1, logo_demo());
    int obrazy = 0;
    for (const report::Item& it : d.pages[0])
        if (it.kind == report::Item::Kind::Image) {
            ++obrazy;
            // Both edges must fall inside the band from 143 to 196, with a small allowance for
            // rounding; the exact width is left open.
            EXPECT_GE(it.rect.left(), 143 - 0.01);
            EXPECT_LE(it.rect.right(), 196 + 0.01);
        }
    EXPECT_EQ(obrazy, 1);
    // Without a logo file: the same invoice, without the picture.
    const report::Document bez = Faktura_do_wydruku(czytaj(1), 1, {});
    for (const report::Item& it : bez.pages[0]) EXPECT_NE(it.kind, report::Item::Kind::Image);
}

TEST_F(Wydruk_faktury, LongInvoiceCarriesOnWithHeaderAndFooter) {
    dluga_faktura(90);
    const Faktura_do_druku f = czytaj(5);
    const report::Document d = Faktura_do_wydruku(f, 1, {});
    // Three pages are the least that give a middle page, one that needs both the opening note and
    // the footer.
    ASSERT_GE(d.pageCount(), 3);
    const QStringList strony = pdf(d);
    // The pages read back must equal the pages laid out, or indexing the texts by page below would
    // go wrong.
    ASSERT_EQ(strony.size(), d.pageCount());
    const int ostatnia = d.pageCount() - 1;
    QList<int> numery;
    // Captures the printed number and the number inside the name; the multiline option lets ^
    // match at each row.
    static const QRegularExpression wiersz("^\\s*(\\d+)\\s+Usługa (\\d+)\\s+szt\\.",
                                           QRegularExpression::MultilineOption);
    for (int s = 0; s <= ostatnia; ++s) {
        SCOPED_TRACE(s);
        const QString& t = strony[s];
        const QStringList linie = t.trimmed().split('\n');
        // Every page but the last ends with the footer; every page but the first opens with the
        // page number, the "continued" note, the title and the buyer.
        EXPECT_EQ(linie.last().trimmed() == Dalsza_na_nastepnej, s < ostatnia) << linie.last().toStdString();
        // The check above looks at the last row alone; counting also catches a footer printed
        // twice or in the middle of the page.
        EXPECT_EQ(t.count(Dalsza_na_nastepnej), s < ostatnia ? 1 : 0);
        EXPECT_EQ(t.count(Dalsza_z_poprzedniej), s > 0 ? 1 : 0);
        if (s > 0) {
            // The loop counts pages from 0 and the sheet from 1, so the second page reads "Strona
            // 2".
            EXPECT_TRUE(zawiera(linie[0], QStringLiteral("^\\s*Strona %1\\s+%2").arg(s + 1).arg(Dalsza_z_poprzedniej)))
                << linie[0].toStdString();
            EXPECT_TRUE(zawiera(t, "Faktura VAT sprzedaży nr 5/2026 +oryginał\\s*\\n\\s*Dla:\\s+Biuro O'Connor"));
            const QRectF z = gdzie(d, s, Dalsza_z_poprzedniej);
            EXPECT_NEAR(z.top(), 10.5, 0.01);
        } else {
            const QRectF n = gdzie(d, s, Dalsza_na_nastepnej);
            // The footer belongs in the bottom strip between 280 and 287. A missing footer gives
            // an empty box with its top at 0 and fails here.
            EXPECT_GT(n.top(), 280);
            EXPECT_LT(n.bottom(), 287 + 0.01);
        }
        // The column header on every page; the title band and the summary once.
        EXPECT_TRUE(zawiera(t, "L\\.p\\.\\s+Nazwa\\s+J\\.m\\.\\s+PKWiU/SWW\\s+Ilość\\s+Cena netto"));
        // The seller's block opens the invoice and is not repeated, and the VAT summary closes it;
        // a page break must not bring either back.
        EXPECT_EQ(t.count("Sprzedawca:"), s == 0 ? 1 : 0);
        EXPECT_EQ(t.count("Obrót netto"), s == ostatnia ? 1 : 0);
        for (auto m = wiersz.globalMatch(t); m.hasNext();) {
            const auto w = m.next();
            EXPECT_EQ(w.captured(1), w.captured(2));
            numery << w.captured(1).toInt();
        }
    }
    QList<int> wszystkie;
    for (int i = 1; i <= 90; ++i) wszystkie << i;
    // Comparing the whole list in order shows at once that no line is lost, repeated or moved at a
    // page break.
    EXPECT_EQ(numery, wszystkie);
    // The VAT table on the last page adds up to the invoice's totals.
    EXPECT_TRUE(zawiera(strony[ostatnia], "23%\\s+900,00\\s+207,00\\s+1107,00"));
    EXPECT_TRUE(zawiera(strony[ostatnia], "Razem:\\s+900,00\\s+207,00\\s+1107,00"));
}

TEST_F(Wydruk_faktury, CopiesAreWholePageSetsTitledCopy) {
    dluga_faktura(60);
    const Faktura_do_druku f = czytaj(5);
    const int zestaw = Faktura_do_wydruku(f, 1, {}).pageCount();
    // The page-number check below takes the second page of a set to be the one with remainder 1,
    // and sixty lines are there to give exactly two pages.
    ASSERT_EQ(zestaw, 2);
    const report::Document d = Faktura_do_wydruku(f, 3, {});
    ASSERT_EQ(d.pageCount(), 3 * zestaw);
    const QStringList strony = pdf(d);
    for (int s = 0; s < d.pageCount(); ++s) {
        SCOPED_TRACE(s);
        // Pages 0 and 1 form the original; the four after them are two copies of two pages each.
        const QRegularExpression tytul(QStringLiteral("Faktura VAT sprzedaży nr 5/2026 +") +
                                       (s < zestaw ? "oryginał" : "kopia"));
        EXPECT_EQ(strony[s].count(tytul), 1);
        EXPECT_EQ(strony[s].count(s < zestaw ? "kopia" : "oryginał"), 0);
        // Each set numbers its own pages.
        EXPECT_EQ(zawiera(strony[s], "Strona 2"), s % zestaw == 1);
    }
    // The document's name carries neither "oryginał" nor "kopia", although its pages do.
    EXPECT_EQ(d.name, "Faktura VAT sprzedaży nr 5/2026");
}

TEST_F(Wydruk_faktury, InvoiceWithoutLinesPrintsItsHeaderAndSummary) {
    dokument(6, "FS", "N", "0", "0", "0");
    const report::Document d = Faktura_do_wydruku(czytaj(6), 2, {});
    // Two copies of one page each: an invoice with no lines still takes a full sheet, with the
    // column header and a total of 0,00.
    ASSERT_EQ(d.pageCount(), 2);
    const QStringList strony = pdf(d);
    EXPECT_TRUE(zawiera(strony[0], "L\\.p\\.\\s+Nazwa"));
    EXPECT_TRUE(zawiera(strony[0], "\\n\\s*Razem:\\s+0,00"));
    EXPECT_TRUE(zawiera(strony[1], "nr 6/2026 +kopia"));
}

TEST_F(Wydruk_faktury, EuroInvoiceOnPaper) {
    dokument(3, "FS", "N", "20.00", "4.60", "24.60", "5", "0", "24.60");
    linia(3, 1, "Kolacja", "2", "10.00", "12.30", "A", "23", "20.00", "4.60", "24.60");
    ptu(3, "A", "23", "20.00", "4.60", "24.60");
    // The fee is switched on and the invoice has one of 5, so its absence from the euro sheet is
    // due to the euro printout and not to the switch.
    Taksa_na_dokumentach = "T";
    Stanowisko s = st();
    // The rate is given in ten-thousandths, so 40000 is 4,0000. The price of 10,00 becomes 2,50,
    // the VAT of 4,60 becomes 1,15 and the gross of 24,60 becomes 6,15; the fee is left out of
    // that total.
    const QString t = pdf(Faktura_do_wydruku(Czytaj_fakture_w_euro(s, 3, 40000), 1, {})).value(0);
    EXPECT_TRUE(zawiera(t, "1\\s+Kolacja\\s+szt\\.\\s+55\\.10\\.10\\s+2,00\\s+2,50\\s+23,00\\s+1,15\\s+5,00"));
    EXPECT_TRUE(zawiera(t, "\\n\\s*Razem:\\s+6,15")) << t.toStdString();
    EXPECT_FALSE(t.contains("opłata miejscowa"));
    EXPECT_TRUE(t.contains("sześć Euro"));
    EXPECT_TRUE(t.contains("piętnaście Cent"));
}

// An invoice saved with a fee prints what was paid and what is left of the amount to pay, the fee in
// it; the euro printout, which has no fee, splits its own total.
TEST_F(Wydruk_faktury, PaidAndRemainingOfAnInvoiceWithAFee) {
    sql("insert into LOCK (KOD_UZYT, KOMP) values ('ABC', 'TESTKOMP')");
    sql("insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, JED_TW, KOD_VAT, VAT_P) "
        "values (9900, 'U', 'T_POBYT', 'Pobyt', 'szt.', 'A', 23)");
    Taksa_na_dokumentach = "T";
    struct Przypadek {
        QString forma;
        // Chooses between two routes below: empty text takes what a change of payment form
        // proposes, other text is handled as an amount entered by hand.
        const char* zaplacono;  // typed; empty: as the payment form proposes
        QString zap, dozap, zap_euro, dozap_euro;
    };
    // At a rate of 4 the euro total is 100 / 4 = 25,00, without the fee. With 50 paid the sheet
    // shows 55,00 left in zloty, but in euro 12,50 paid and 12,50 left, since the rest is taken
    // from the euro total and not from 55 / 4. A full payment of 105 would convert to 26,25 and is
    // held at 25,00. The typed 200 is cut to the 105 due.
    const Przypadek przypadki[] = {
        {"gotówka", "", "105,00", "0,00", "25,00", "0,00"},
        {"przelew", "", "0,00", "105,00", "0,00", "25,00"},
        {"przelew", "50", "50,00", "55,00", "12,50", "12,50"},
        {"gotówka", "200", "105,00", "0,00", "25,00", "0,00"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE((p.forma + " " + p.zaplacono).toStdString());
        Stanowisko s = st();
        Nowa_faktura f;
        // Each pass takes a new number and saves its own invoice; the printouts are then read by
        // the id that saving returns, so they show what was stored and not what was passed in.
        f.nr_dok = Przygotuj_nowa_fakture(s, Data_dzis());
        sql("insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB, KOD_VAT, VAT_P, WART_NU, WART_BU, "
            "WART_VU, F) values ('TESTKOMP', 1, 9900, 1, 81.30, 100, 'A', 23, 81.30, 100, 18.70, '')");
        f.data = f.dzis = f.termin = Data_dzis();
        f.godz = "10:00";
        f.id_fi = 7;
        f.sposob = 2;
        f.forma = p.forma;
        f.taksa = Kwota::z_tekstu("5,00");
        const Platnosc_faktury pl{Kwota::z_tekstu("100,00"), f.taksa, {}, {}, {}};
        f.zaplacono = *p.zaplacono
                          ? Zmiana_zaplaty({pl.brutto, pl.taksa, Kwota::z_tekstu(p.zaplacono), {}, p.forma}).zaplacono
                          : Zmiana_formy(pl, p.forma).zaplacono;
        const int id = Zapisz_fakture(s, f, {}).id_dok;
        const QString t = pdf(Faktura_do_wydruku(Czytaj_fakture_do_druku(s, id), 1, {})).value(0);
        EXPECT_TRUE(zawiera(t, "Kwota faktury:\\s+100,00")) << t.toStdString();
        EXPECT_TRUE(zawiera(t, "Do zapłaty:\\s+105,00"));
        // The blank required after the amount keeps the match from stopping inside a longer
        // figure.
        EXPECT_TRUE(zawiera(t, "Zapłacono:\\s+" + p.zap + "\\s")) << t.toStdString();
        EXPECT_TRUE(zawiera(t, "Pozostaje:\\s+" + p.dozap + "\\s"));
        const QString e = pdf(Faktura_do_wydruku(Czytaj_fakture_w_euro(s, id, 40000), 1, {})).value(0);
        EXPECT_TRUE(zawiera(e, "Zapłacono:\\s+" + p.zap_euro + "\\s")) << e.toStdString();
        EXPECT_TRUE(zawiera(e, "Pozostaje:\\s+" + p.dozap_euro + "\\s"));
    }
}

TEST_F(Wydruk_faktury, ReceiptOnePageSetWithTheFee) {
    dokument(4, "PA", "B", "40.65", "9.35", "50.00", "4");
    // The printed price is the gross unit price less the discount, 12,30 - 0,30 = 12,00. The value
    // of 36,90 is printed as stored and is not worked out again from that price.
    linia(4, 1, "Obiad", "3", "10.00", "12.30", "A", "23", "29.27", "6.73", "36.90", "0.30");
    linia(4, 2, "Bilet", "1", "13.10", "13.10", "Z", "0", "13.10", "0", "13.10");
    Taksa_na_dokumentach = Drukuj_uwagi_pozycji = "T";
    Stanowisko s = st();
    // A receipt takes no number of copies: it is one set of pages, with no original or copy in its
    // title.
    const report::Document d = Paragon_do_wydruku(Czytaj_paragon_do_druku(s, 4));
    ASSERT_EQ(d.pageCount(), 1);
    const QString t = pdf(d).value(0);
    EXPECT_TRUE(t.contains("Paragon nr 4/2026")) << t.toStdString();
    EXPECT_TRUE(zawiera(t, "Kwota paragonu:\\s+50,00"));
    EXPECT_TRUE(zawiera(t, "\\+ opłata miejscowa:\\s+4,00"));
    // The gross of 50,00 and the fee of 4,00 together make the amount to pay.
    EXPECT_TRUE(zawiera(t, "Do zapłaty:\\s+54,00"));
    EXPECT_TRUE(zawiera(t, "1\\s+Obiad\\s+szt\\.\\s+3,00\\s+12,00\\s+23,00\\s+6,73\\s+36,90"));
    EXPECT_TRUE(zawiera(t, "z katalogu 1"));
    EXPECT_TRUE(zawiera(t, "2\\s+Bilet\\s+szt\\.\\s+1,00\\s+13,10\\s+zw\\.\\s+0,00\\s+13,10"));
    EXPECT_TRUE(t.contains("Forma płatności: przelew"));
}

// ---------------------------------------------------------------- the dialogs

class Okna_druku : public Wydruk_faktury {
protected:
    void SetUp() override {
        Wydruk_faktury::SetUp();
        Kod_uzytkownika = "ABC";
        // The dialogs are held in global pointers, so each test builds new ones and clears the
        // pointers in TearDown.
        Druk_fa = new TDruk_fa;
        Euro = new TEuro;
        Druk_pa_n = new TDruk_pa_n;
        // Points the output of all three dialogs at this test's own folder, so the list of files
        // there shows exactly what a test printed.
        Druk_fa->Katalog_pdf = Euro->Katalog_pdf = Druk_pa_n->Katalog_pdf = katalog.path();
        // Previews are collected here in place of being shown. The handler holds this fixture's
        // pointer, so the dialogs must not outlive the fixture.
        Druk_fa->Podglad = Euro->Podglad = [this](const report::Document& d) { podglady.push_back(d); };
        Druk_fa->Logo = Euro->Logo = logo_demo();
    }
    void TearDown() override {
        delete Druk_fa;
        delete Euro;
        delete Druk_pa_n;
        // Cleared after the delete, so no global pointer is left to a dialog that no longer
        // exists.
        Druk_fa = nullptr;
        Euro = nullptr;
        Druk_pa_n = nullptr;
        Wydruk_faktury::TearDown();
    }
    // Sorted by name, so a comparison with a list of names does not depend on the order in which
    // the files were written.
    QStringList pliki() const { return QDir(katalog.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir katalog;
    std::vector<report::Document> podglady;
};

TEST_F(Okna_druku, InvoiceDialogPrintsCopiesIntoItsOwnFilesAndPreviewsTheOriginal) {
    faktura_ze_stawkami();
    // Collects the messages of the dialogs, so their text can be checked below.
    msg::MessageRecorder rec;
    Druk_fa->Pokaz(1, 3);
    EXPECT_EQ(Druk_fa->CSpinEdit1->value(), 3);
    Druk_fa->Button1->click();
    EXPECT_FALSE(Druk_fa->isVisible());
    // The slash of 1/2026 cannot stand in a file name and becomes a dash; the Polish letters of
    // the kind are written without their marks.
    const QString nazwa = QStringLiteral("Faktura_sprzedazy_1-2026_%1.pdf").arg(Data_dzis());
    ASSERT_EQ(pliki(), QStringList{nazwa});
    // With no printer set the print goes to a file, and the message has to say where that file is.
    EXPECT_EQ(rec.lastText(), "Nie ustawiono drukarki. Wydruk zapisano w pliku:\n" + katalog.filePath(nazwa));
    const QStringList strony = pdfPages(katalog.filePath(nazwa));
    ASSERT_EQ(strony.size(), 3);
    EXPECT_TRUE(zawiera(strony[0], "nr 1/2026 +oryginał"));
    EXPECT_TRUE(zawiera(strony[1], "nr 1/2026 +kopia"));
    EXPECT_TRUE(zawiera(strony[2], "nr 1/2026 +kopia"));

    // Printed again: a new file beside the first, never over it; the number of copies stays.
    Druk_fa->Pokaz(1);
    // Pokaz was called without a number, so the 3 from the first print is still there.
    EXPECT_EQ(Druk_fa->CSpinEdit1->value(), 3);
    Druk_fa->Button1->click();
    EXPECT_EQ(pliki().size(), 2);

    // A preview shows the original only, whatever the number, and puts the mode back.
    Druk_fa->Podglad_faktury(1);
    ASSERT_EQ(podglady.size(), 1u);
    // The number of copies still stands at 3, so a single page shows that the preview does not use
    // it.
    EXPECT_EQ(podglady[0].pageCount(), 1);
    EXPECT_EQ(Tryb_wydruku, 0);
    // A preview leaves no file in the folder; the two there are from the prints.
    EXPECT_EQ(pliki().size(), 2);
}

// A sales and a purchase invoice of one number, printed into one folder, each get a file named by
// its kind and number, neither a "_2" of the other; the preview's "Zapisz PDF" proposes the same
// name in the documents folder, never in the program's.
TEST_F(Okna_druku, SalesAndPurchaseInvoicesOfOneNumberEachGetAFileOfTheirKind) {
    faktura_ze_stawkami();
    dokument(2, "FZ", "N", "83.17", "16.83", "100.00");
    // Gives the purchase invoice the sales invoice's full number, so that the kind alone can keep
    // the two file names apart.
    sql("update L_DOKUMENTY set NR_DOK = 1, CALY_NR = '1/2026' where ID_DOK = 2");
    msg::MessageRecorder rec;
    const QString dzis = Data_dzis();
    // The order serves twice: it is the sorted order of the folder's list, and its positions match
    // the ids 1 and 2 used as an index below.
    const QStringList nazwy{"Faktura_sprzedazy_1-2026_" + dzis + ".pdf", "Faktura_zakupu_1-2026_" + dzis + ".pdf"};
    for (const int id : {1, 2}) {
        Druk_fa->Pokaz(id, 1);
        Druk_fa->Button1->click();
    }
    EXPECT_EQ(pliki(), nazwy);
    const QString dokumenty = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    for (const int id : {1, 2}) {
        Druk_fa->Podglad_faktury(id);
        // Stops the test before back(), which must not be called on an empty vector.
        ASSERT_FALSE(podglady.empty());
        EXPECT_EQ(podglady.back().fileName, nazwy[id - 1]);
        EXPECT_EQ(report::proposedPdfPath(podglady.back()), QDir(dokumenty).filePath(nazwy[id - 1]));
    }
}

TEST_F(Okna_druku, MissingLogoIsSaidOnceAndTheInvoicePrintsWithout) {
    faktura_ze_stawkami();
    // Both dialogs get a path to a file that does not exist in the test's new folder.
    Druk_fa->Logo = Euro->Logo = katalog.filePath("brak.bmp");
    msg::MessageRecorder rec;
    Druk_fa->Podglad_faktury(1);
    Euro->Pokaz(1);
    Euro->Edit1->setText("4,0000");
    Euro->Button3->click();
    Druk_fa->Podglad_faktury(1);
    ASSERT_EQ(podglady.size(), 3u);
    for (const report::Document& d : podglady)
        for (const report::Item& it : d.pages[0]) EXPECT_NE(it.kind, report::Item::Kind::Image);
    // Three previews through two dialogs give a single message, so the notice is remembered across
    // the dialogs and not by each one alone.
    EXPECT_EQ(rec.texts().filter("Nie ma pliku z logo").size(), 1);
}

TEST_F(Okna_druku, EuroDialogStoresTheRateAndRefusesNonsense) {
    faktura_ze_stawkami();
    msg::MessageRecorder rec;
    Euro->Pokaz(1);
    EXPECT_EQ(Euro->Edit1->text(), "1,0000");
    Euro->Edit1->setText("4,5");
    // Called directly after the text is set; it rewrites 4,5 with the four decimals of a rate.
    Euro->Zmiana_kursu();
    EXPECT_EQ(Euro->Edit1->text(), "4,5000");
    // The preview stores the rate as a print does; the dialog stays open.
    Euro->Edit1->setText("4,0000");
    Euro->Button3->click();
    EXPECT_EQ(tekst("select EURO from L_DOKUMENTY where ID_DOK = 1"), "4");
    // The dialog keeps the rate as a whole number of ten-thousandths, while the document's column
    // holds plain 4.
    EXPECT_EQ(Euro->Kurs_euro, 40000);
    ASSERT_EQ(podglady.size(), 1u);
    EXPECT_TRUE(Euro->isVisible());
    for (const char* zly : {"0", "-2,5", "abc"}) {
        // Emptied for each case, so the text checked below comes from this refusal and not from
        // the one before.
        rec.clear();
        Euro->Edit1->setText(zly);
        Euro->Button1->click();
        EXPECT_TRUE(rec.lastText().contains("Kurs Euro") || rec.lastText().contains("kursem Euro")) << zly;
        // A refused rate must leave the stored one alone, so the 4 written by the preview is still
        // there.
        EXPECT_EQ(tekst("select EURO from L_DOKUMENTY where ID_DOK = 1"), "4") << zly;
    }
    // None of the refused prints may leave a file, and the preview writes none either; the count
    // of 1 below relies on this.
    EXPECT_TRUE(pliki().isEmpty());
    // Printing: the original and a copy into one file, the dialog closed.
    Euro->Edit1->setText("4,0000");
    Euro->CSpinEdit1->setValue(2);
    Euro->Button1->click();
    EXPECT_FALSE(Euro->isVisible());
    ASSERT_EQ(pliki().size(), 1);
    // The name carries "euro", which keeps this file apart from the zloty printout of the same
    // invoice on the same day.
    EXPECT_TRUE(pliki()[0].startsWith("Faktura_sprzedazy_euro_1-2026_"));
    EXPECT_EQ(pdfPages(katalog.filePath(pliki()[0])).size(), 2);
}

TEST_F(Okna_druku, ReceiptDialogPrintsOnePageSetAndLeavesTheFiscalMarks) {
    dokument(4, "PA", "B", "40.65", "9.35", "50.00", "4");
    linia(4, 1, "Obiad", "3", "10.00", "12.30", "A", "23", "29.27", "6.73", "36.90", "0.30");
    // Sets the fiscal mark on the document, and the next statement sets one on its line, so that
    // printing has something it could wrongly clear.
    sql("update L_DOKUMENTY set DF = 'F' where ID_DOK = 4");
    sql("update L_POZDOK set F = '*' where ID_DOK = 4");
    msg::MessageRecorder rec;
    Druk_pa_n->Pokaz(4);
    Druk_pa_n->Button1->click();
    EXPECT_FALSE(Druk_pa_n->isVisible());
    ASSERT_EQ(pliki(), QStringList{QStringLiteral("Paragon_4-2026_%1.pdf").arg(Data_dzis())});
    EXPECT_EQ(pdfPages(katalog.filePath(pliki()[0])).size(), 1);
    // Reads both marks as one text: F from the document, then the star from its single line. The
    // inner select must give one row, so the receipt has just one line.
    EXPECT_EQ(tekst("select DF || (select F from L_POZDOK where ID_DOK = 4) from L_DOKUMENTY where ID_DOK = 4"), "F*");
}

}  // namespace
