#include "platform/report/Report.h"
#include "services/Depozyt.h"
#include "tests/platform/report/PdfText.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace uslugi;

// The confirmation as printed: the owner's header once, then two copies of the number with the
// two signature lines each.
TEST(DepositConfirmation, TwoCopiesWithTheNumberReadBackFromPdf) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("depozyt.pdf");
    const Potwierdzenie_depozytu p{{"Hotel Pod Lipami", "ul. Długa 5", "00-950 Warszawa"},
                                   47,
                                   "Laptop w torbie",
                                   "Kowalski Jan",
                                   101,
                                   "2026-12-15",
                                   "2026-12-18"};
    const report::Document d = Potwierdzenie_depozytu_do_druku(p);
    ASSERT_EQ(d.pageCount(), 1);
    report::writePdf(d, pdf);

    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QString& t = pages[0];
    EXPECT_EQ(t.count("DEPOZYT nr 47"), 2) << t.toStdString();
    EXPECT_EQ(t.count("Podpis składającego depozyt"), 2);
    EXPECT_EQ(t.count("Podpis przyjmującego depozyt"), 2);
    EXPECT_EQ(t.count(QString(53, u'.')), 4);
    for (const QString& l : p.naglowek) EXPECT_EQ(t.count(l), 1) << l.toStdString();
    // Each copy names the item, its owner with the room and the day.
    EXPECT_EQ(t.count("Przedmiot: Laptop w torbie"), 2);
    EXPECT_EQ(t.count("Gość: Kowalski Jan, pokój 101"), 2);
    EXPECT_EQ(t.count("Okres: od 2026-12-15 do 2026-12-18"), 2);
    // The header comes first, the second copy has none.
    EXPECT_LT(t.indexOf("00-950 Warszawa"), t.indexOf("DEPOZYT nr 47"));
}
