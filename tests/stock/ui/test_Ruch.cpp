/*
 * Builds an article's movements with Zbuduj_ruch, makes the printout from them with
 * Przygotuj_wydruk_ruchu and looks for the expected texts, first with no movements and then after
 * one PZ line. The printout also leaves its joined header texts in TEMP_07 under the workstation's
 * name, where the test reads them back.
 */
#include "stock/Ruch.h"
#include "tests/stock/StockFixture.h"

namespace {

using History = StockTest;

TEST_F(History, PrintoutHeaderAndRows) {
    const int woda = article("T", "WODA");
    auto s = st();
    Zbuduj_ruch(s, woda);
    // No rows: title and column header only.
    report::Document d = Przygotuj_wydruk_ruchu(s, {"Towar:", "WODA", "Stan aktualny:", "12,00"});
    // Holds d by reference, so it reads the second document once d is assigned again.
    auto texts = [&] {
        QStringList t;
        for (const auto& page : d.pages)
            for (const auto& item : page)
                if (item.kind == report::Item::Kind::Text) t << item.text;
        return t;
    };
    EXPECT_EQ(d.pageCount(), 1);
    EXPECT_TRUE(texts().contains("Stan aktualny: 12,00"));
    EXPECT_TRUE(texts().contains("Towar: WODA"));
    EXPECT_TRUE(texts().contains("narastająco"));
    EXPECT_EQ(column("select A || '|' || C from TEMP_07 where KOMP = 'TESTKOMP'"),
              QStringList{"Stan aktualny: 12,00|Towar: WODA"});
    line(document("PZ", 1, "2026-03-01"), woda, 2.5, 1.2, 1.48);
    Zbuduj_ruch(s, woda);
    d = Przygotuj_wydruk_ruchu(s, {"Usługa:", "SAUNA", "", ""});
    EXPECT_TRUE(texts().contains("2,500"));
    EXPECT_TRUE(texts().contains("1,48"));
    EXPECT_TRUE(texts().contains("Usługa: SAUNA"));
    // A single row is expected, so the second printout must replace the first one's header and not
    // add to it.
    EXPECT_EQ(column("select coalesce(A, '') || '|' || C from TEMP_07 where KOMP = 'TESTKOMP'"),
              QStringList{"|Usługa: SAUNA"});
}

}  // namespace
