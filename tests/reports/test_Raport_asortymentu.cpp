// Sales and purchases by assortment: lines summed per name, unit and group within a period of
// days and hours, the kinds and group chosen, the refusals, and the printout read back.
#include "core/Procedury.h"
#include "platform/messages/Odmowa.h"
#include "reports/Raport_asortymentu.h"
#include "tests/platform/report/PdfText.h"
#include "tests/support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Runs Przygotuj_raport_asort on a small set of stored documents and checks the rows, totals,
// refusals and printed pages it yields. SetUp writes six documents around 1 and 2 May 2004 through
// the insert helpers, and each test hands the report a Stanowisko on the same connection and
// transaction, so the rows are visible without sql committing them. The tests share these figures,
// so changing one amount or hour moves expected values in several of them. The station name in
// st() and the one counted in wiersze_temp must stay the same.
class Asortyment : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        sql("update FIRMA set LINIA_1 = 'Hotel Pod Giewontem'");
        sql("insert into GRUPY (ID_GR, NAZWA_GR) values (1, 'Napoje')");
        sql("insert into GRUPY (ID_GR, NAZWA_GR) values (2, :N)", {{"N", QStringLiteral("Usługi hotelowe")}});
        towar(1, "T", "Woda", "szt", 1);
        towar(2, "U", "Nocleg", "doba", 2);
        // Group 0 matches no row of GRUPY: the article is still reported, with an empty group
        // name, but drops out once a group is chosen.
        towar(3, "T", "Cola", "but", 0);
        towar(4, "Y", "Kaucja", "szt", 1);
        towar(5, "T", "Woda", "szt", 1);  // another article of the same name, unit and group
        towar(6, "T", "Woda", "l", 1);
        dok(1, "PA", "2004-05-01", "10:00");
        poz(1, 1, "1.000", "2.00", "0.44", "2.44");
        poz(1, 3, "2", "4.00", "0.88", "4.88");
        // Type Y counts neither as goods nor as services. If this line were reported, the net
        // total of the two days would be 112,99 instead of 107,99.
        poz(1, 4, "1", "5.00", "0", "5.00");
        dok(2, "FS", "2004-05-01", "11:00");
        poz(2, 5, "0.500", "1.00", "0.22", "1.22");
        poz(2, 2, "1", "100.00", "8.00", "108.00");
        dok(3, "FS", "2004-05-01", "12:00", "P");  // made from a receipt
        poz(3, 5, "5", "10.00", "2.20", "12.20");
        dok(4, "FZ", "2004-05-01", "10:00");
        poz(4, 1, "10", "15.00", "3.30", "18.30");
        dok(5, "PA", "2004-05-02", "08:00");
        poz(5, 6, "0.330", "0.99", "0.21", "1.20");
        // One hour before the period opens at 00:00 on 1 May; its 7 pieces would turn the 1,5 of
        // Woda into 8,5.
        dok(6, "PA", "2004-04-30", "23:00");
        poz(6, 1, "7", "14.00", "3.08", "17.08");
    }
    // Starts the transaction if none is running and leaves it open. Texts with Polish letters go
    // in as bound parameters, not as part of the statement.
    static void sql(const QString& text, const db::Params& p = {}) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(text);
        q.bind(p);
        q.execute();
    }
    // The key is 100 + id, and poz adds the same 100, so callers use the short numbers throughout.
    // The marker %1 stands twice in the statement and one arg call fills both.
    static void towar(int id, const char* typ, const char* nazwa, const char* jed, int gr) {
        sql(QStringLiteral("insert into L_TOWARY (ID_TW, KOD_TW, TYP_TW, NAZWA_TW, JED_TW, ID_GR) values (%1, 'K' || "
                           "%1, :T, :N, :J, %2)")
                .arg(100 + id)
                .arg(gr),
            {{"T", typ}, {"N", nazwa}, {"J", jed}});
    }
    // One value fills both DATA_SPR and DATA_WST, so these tests do not show which of the two
    // dates the report goes by. Status N is the ordinary case; a document with P is left out of
    // the sales.
    static void dok(int id, const char* typ, const char* data, const char* godz, const char* status = "N") {
        sql(QStringLiteral("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, DATA_SPR, DATA_WST, GODZ_WST, STATUS) values"
                           " (%1, :T, :D, :D, :G, :S)")
                .arg(id),
            {{"T", typ}, {"D", data}, {"G", godz}, {"S", status}});
    }
    // Amounts are passed as text and land in the statement digit for digit, with no rounding
    // through a double. Net, VAT and gross are stored as given; nothing checks that they agree
    // with each other.
    static void poz(int dok, int tw, const char* ilosc, const char* n, const char* v, const char* b) {
        sql(QStringLiteral("insert into L_POZDOK (ID_DOK, ID_TW, ILOSC, WART_NU, WART_VU, WART_BU) values"
                           " (%1, %2, %3, %4, %5, %6)")
                .arg(dok)
                .arg(100 + tw)
                .arg(QString::fromLatin1(ilosc))
                .arg(QString::fromLatin1(n))
                .arg(QString::fromLatin1(v))
                .arg(QString::fromLatin1(b)));
    }
    static Stanowisko st() { return {Proc->IBDatabase1, Proc->IBTransaction1, "", "TESTKOMP.1", "N"}; }
    // Names only the period; the remaining options keep their defaults, which select sales of both
    // goods and services in every group.
    static Opcje_asortymentu maj() { return {"2004-05-01", "00:00", "2004-05-02", "23:59"}; }
    static QStringList kolumna(const Raport_asortymentu& r, int k) {
        QStringList l;
        for (const QStringList& w : r.wiersze) l << w.at(k);
        return l;
    }
    static int wiersze_temp() {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql("select count(*) from TEMP_07 where KOMP = 'TESTKOMP.1'");
        q.open();
        return int(q.value(0).toLongLong());
    }
};

TEST_F(Asortyment, SalesOfTwoDaysByArticle) {
    Stanowisko s = st();
    const Raport_asortymentu r = Przygotuj_raport_asort(s, maj(), "2004-05-10");
    EXPECT_EQ(r.tytul, "Sprzedaż wg asortymentu");
    EXPECT_EQ(r.okres, "w okresie od 2004-05-01 do 2004-05-02");
    // Stops the test here on a wrong count, because the lines below index the rows directly.
    ASSERT_EQ(r.wiersze.size(), 4u);
    EXPECT_EQ(r.wiersze[0], QStringList({"Cola", "", "but", "2", "4,00", "0,88", "4,88"}));
    EXPECT_EQ(r.wiersze[1], QStringList({"Nocleg", "Usługi hotelowe", "doba", "1", "100,00", "8,00", "108,00"}));
    // Rows are ordered by name and then by unit, so Woda in l comes before Woda in szt. The
    // quantity 0.330 loses its trailing zero, while amounts keep two decimals.
    EXPECT_EQ(r.wiersze[2], QStringList({"Woda", "Napoje", "l", "0,33", "0,99", "0,21", "1,20"}));
    // Two articles of one name, unit and group make one row; the invoice made from a receipt is out.
    EXPECT_EQ(r.wiersze[3], QStringList({"Woda", "Napoje", "szt", "1,5", "3,00", "0,66", "3,66"}));
    // Net is 4,00 + 100,00 + 0,99 + 3,00 = 107,99, the sum of the four rows above; VAT and gross
    // add up the same way.
    EXPECT_EQ(QStringList({r.netto.tekst(), r.vat.tekst(), r.brutto.tekst()}),
              QStringList({"107,99", "9,75", "117,74"}));
    EXPECT_EQ(wiersze_temp(), 4);
}

// The from hour bounds only the first day and the to hour only the last, both inclusive. With
// 10:30 to 11:00 on one day, the invoice of 11:00 counts. From 10:01 on the 1st to 07:59 on the
// 2nd, the receipts of 10:00 and 08:00 both fall out and the same invoice remains. An empty to
// hour shuts out the 08:00 receipt of the last day, so Woda in l is missing there.
TEST_F(Asortyment, KindsGroupsHoursAndPurchases) {
    struct Przypadek {
        const char* opis;
        Opcje_asortymentu o;
        QStringList nazwy;
    } przypadki[] = {
        {"goods", {"2004-05-01", "00:00", "2004-05-02", "23:59", true, true, false}, {"Cola", "Woda", "Woda"}},
        {"services", {"2004-05-01", "00:00", "2004-05-02", "23:59", true, false, true}, {"Nocleg"}},
        {"group", {"2004-05-01", "00:00", "2004-05-02", "23:59", true, true, true, "Napoje"}, {"Woda", "Woda"}},
        {"no such group", {"2004-05-01", "00:00", "2004-05-02", "23:59", true, true, true, "Brak"}, {}},
        {"one day's hours", {"2004-05-01", "10:30", "2004-05-01", "11:00"}, {"Nocleg", "Woda"}},
        {"first day from 10:01", {"2004-05-01", "10:01", "2004-05-02", "07:59"}, {"Nocleg", "Woda"}},
        {"empty to hour", {"2004-05-01", "00:00", "2004-05-02", "  :  "}, {"Cola", "Nocleg", "Woda"}},
        {"purchases", {"2004-05-01", "00:00", "2004-05-02", "23:59", false}, {"Woda"}},
    };
    Stanowisko s = st();
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.opis);
        // Only names are compared, so Woda listed twice means its two units, l and szt, each with
        // a row.
        EXPECT_EQ(kolumna(Przygotuj_raport_asort(s, c.o, ""), 0), c.nazwy);
    }
}

// The first two cases show that hours are compared within one day, and that reversed days are
// refused even when the hours alone run forward.
TEST_F(Asortyment, RefusalsWriteNothing) {
    Stanowisko s = st();
    // Leaves four temporary rows behind, against which each refusal is measured.
    Przygotuj_raport_asort(s, maj(), "");
    Opcje_asortymentu nic = maj();
    nic.towary = nic.uslugi = false;
    const std::pair<Opcje_asortymentu, QString> przypadki[] = {
        {{"2004-05-01", "10:00", "2004-05-01", "09:00"}, "Nieprawidłowy okres !"},
        {{"2004-05-02", "00:00", "2004-05-01", "23:59"}, "Nieprawidłowy okres !"},
        {nic, "Musisz wybrać rodzaj asortymentu !"},
    };
    for (const auto& [o, komunikat] : przypadki) {
        SCOPED_TRACE(komunikat.toStdString());
        try {
            Przygotuj_raport_asort(s, o, "");
            // Without this a report that went through would pass unnoticed. It records the failure
            // and lets the remaining cases run.
            ADD_FAILURE() << "no refusal";
        } catch (const msg::Odmowa& e) {
            EXPECT_EQ(e.tekst(), komunikat);
        }
        // Still the four rows of the accepted report: the refusal has to come before the old rows
        // are deleted, or the count would be 0.
        EXPECT_EQ(wiersze_temp(), 4);
    }
}

TEST_F(Asortyment, Printed) {
    Stanowisko s = st();
    QTemporaryDir dir;
    const QString plik = dir.filePath("asort.pdf");
    report::writePdf(Raport_asort_do_wydruku(Przygotuj_raport_asort(s, maj(), "2004-05-10")), plik);
    QStringList strony = pdfPages(plik);
    ASSERT_EQ(strony.size(), 1);
    for (const char* t : {"Hotel Pod Giewontem", "Sprzedaż wg asortymentu", "w okresie od 2004-05-01 do 2004-05-02",
                          "Nazwa towaru / usługi", "Wart. brutto", "Usługi hotelowe", "Razem:", "117,74", "Str. 1"})
        EXPECT_TRUE(strony[0].contains(QString::fromUtf8(t))) << t;
    // The leading 4 is the line number added in print; the prepared row itself starts with the
    // name. Any run of white space is accepted between columns, since the text is read back from
    // the PDF.
    EXPECT_TRUE(strony[0].contains(QRegularExpression(R"(4\s+Woda\s+Napoje\s+szt\s+1,5\s+3,00\s+0,66\s+3,66)")))
        << strony[0].toStdString();

    // Nothing matching: heads and zero totals.
    Opcje_asortymentu o = maj();
    // Purchases of a group that does not exist: the one purchase is of Napoje, so no row is left.
    o.sprzedaz = false;
    o.grupa = "Brak";
    report::writePdf(Raport_asort_do_wydruku(Przygotuj_raport_asort(s, o, "")), plik);
    strony = pdfPages(plik);
    ASSERT_EQ(strony.size(), 1);
    EXPECT_TRUE(strony[0].contains("Zakup wg asortymentu") && strony[0].contains("Nazwa towaru / usługi"));
    // Exactly the three totals: net, VAT and gross. A row with an amount such as 100,00 would
    // raise the count, as it also contains 0,00.
    EXPECT_EQ(strony[0].count("0,00"), 3);
}

}  // namespace
