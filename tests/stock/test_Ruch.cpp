/*
 * Tests the movement history of one article. Each test stores documents or stays through the
 * fixture, has Zbuduj_ruch fill the RUCH rows of one work area, and compares them as text. Rows
 * are told apart by KOMP, so a test must read the area it built. Where order matters the rows are
 * read through Zapytanie_ruchu, so its sorting is tested together with the running quantities.
 */
#include "StockFixture.h"
#include "stock/Ruch.h"

namespace {

class History : public StockTest {
protected:
    // "TYP_DOK ILOSC ILOSC_NAR" of the area's rows in the window's order.
    static QStringList rows(const QString& komp = "TESTKOMP") {
        // In SQL, joining text with a null gives null, so without coalesce a row lacking ILOSC_NAR
        // would lose its whole text.
        return column(
            "select TYP_DOK || ' ' || ILOSC || ' ' || coalesce(ILOSC_NAR, '-') from (" + Zapytanie_ruchu + ")",
            {{"KOMP", komp}});
    }
};

TEST_F(History, RunningQuantityInDateAndKindOrder) {
    const int woda = article("T", "WODA");
    // Bought 10, sold 3 a day later; the same day a sale numbered before a purchase comes after it.
    line(document("FZ", 5, "2026-03-01"), woda, 10);
    line(document("PA", 1, "2026-03-02"), woda, 3);
    line(document("FS", 1, "2026-03-03"), woda, 2);
    line(document("PZ", 9, "2026-03-03"), woda, 4);
    // A receipt turned into an invoice: the invoice (STATUS 'P') is left out.
    const int paragon = document("PA", 2, "2026-03-04");
    line(paragon, woda, 1);
    line(document("FS", 2, "2026-03-04", "P"), woda, 1);
    // A stay not yet settled subtracts; a settled one is left out.
    stayLine(stay("2026-03-05"), woda, 1);
    stayLine(stay("2026-03-05", "T"), woda, 50);
    auto s = st();
    // Eight lines are stored above; the invoice with STATUS 'P' and the settled stay drop out,
    // which leaves the 6 rows that the call returns.
    EXPECT_EQ(Zbuduj_ruch(s, woda), 6);
    // The running quantity goes 10, 10-3=7, 7+4=11, 11-2=9, 9-1=8, 8-1=7. On 03-03 PZ precedes FS
    // although its number is 9 against 1: kind decides before number.
    EXPECT_EQ(rows(), (QStringList{"FZ 10.000 10.000", "PA 3.000 7.000", "PZ 4.000 11.000", "FS 2.000 9.000",
                                   "PA 1.000 8.000", "Pobyt 1.000 7.000"}));
}

TEST_F(History, TwoLinesOfOneDocumentEachKeepTheirOwnRunningQuantity) {
    const int woda = article("T", "WODA");
    line(document("PZ", 1, "2026-03-01"), woda, 10);
    const int wz = document("WZ", 1, "2026-03-02");
    line(wz, woda, 2);
    line(wz, woda, 3);
    auto s = st();
    Zbuduj_ruch(s, woda);
    // Both WZ lines share date, kind and number, so a sum taken per document would show 5.000
    // twice. Counted line by line it is 10-2=8, then 8-3=5.
    EXPECT_EQ(rows(), (QStringList{"PZ 10.000 10.000", "WZ 2.000 8.000", "WZ 3.000 5.000"}));
}

TEST_F(History, ServiceRowsWithoutRunningQuantityAndTheirColumns) {
    const int sauna = article("U", "SAUNA");
    const int fi = insert("insert into L_FIRMY (NAZWA_FI_1) values ('Hotel Sp. z o.o.')", {}, "ID_FI");
    const int fs = document("FS", 3, "2026-04-01", "N", fi);
    line(fs, sauna, 2, 20, 24.60);
    const int pb = stay("2026-04-02", "N", "Kowalska Anna");
    stayLine(pb, sauna, 1, 20, 24.60);
    auto s = st();
    Zbuduj_ruch(s, sauna);
    // KOL below 10 picks the document's row and KOL = 10 the stay's, as their NR differs: the
    // invoice shows its number 3, the stay its own ID.
    EXPECT_EQ(
        column(
            "select TYP_DOK || '|' || CALY_NR || '|' || DATA_SPR || '|' || NAZWA || '|' || WART_JN || '|' ||"
            " WART_JB || '|' || coalesce(ILOSC_NAR, '-') || '|' || iif(ID = :FS, 'ID', '?') || '|' || NR || '|' || KOL"
            " from RUCH where KOMP = 'TESTKOMP' and KOL < 10",
            {{"FS", fs}}),
        QStringList{"FS|FS/3/2026|2026-04-01|Hotel Sp. z o.o.|20.00|24.60|-|ID|3|5"});
    EXPECT_EQ(column("select TYP_DOK || '|' || CALY_NR || '|' || DATA_SPR || '|' || NAZWA || '|' ||"
                     " coalesce(ILOSC_NAR, '-') || '|' || iif(ID = :PB and NR = ID, 'ID', '?') || '|' || KOL"
                     " from RUCH where KOMP = 'TESTKOMP' and KOL = 10",
                     {{"PB", pb}}),
              QStringList{"Pobyt|7/2026|2026-04-02|Kowalska Anna|-|ID|10"});
}

TEST_F(History, CorrectionLinesOfAGoodShowTheCorrectedLinesPrices) {
    const int woda = article("T", "WODA");
    const int fs = document("FS", 1, "2026-05-01");
    const int poz = line(fs, woda, 5, 4.07, 5.00);
    const int kfs = document("KFS", 1, "2026-05-02");
    // The 9.99 prices must not show up: this line takes 4.07 and 5.00 from the line poz it
    // corrects. The next one names a line that does not exist and gets 0.00.
    line(kfs, woda, 1, 9.99, 9.99, poz);
    line(kfs, woda, 1, 9.99, 9.99, 999999);
    auto s = st();
    Zbuduj_ruch(s, woda);
    EXPECT_EQ(column("select WART_JN || ' ' || WART_JB from (" + Zapytanie_ruchu + ") where TYP_DOK = 'KFS'",
                     {{"KOMP", "TESTKOMP"}}),
              (QStringList{"4.07 5.00", "0.00 0.00"}));
}

TEST_F(History, EachWorkAreaKeepsItsOwnRows) {
    const int woda = article("T", "WODA");
    const int sok = article("T", "SOK");
    line(document("PZ", 1, "2026-03-01"), woda, 10);
    line(document("PZ", 2, "2026-03-01"), sok, 4);
    auto a = st("KOMP_A"), b = st("KOMP_B");
    Zbuduj_ruch(a, woda);
    Zbuduj_ruch(b, sok);
    // Building again replaces only the area's own rows.
    Zbuduj_ruch(a, woda);
    EXPECT_EQ(rows("KOMP_A"), QStringList{"PZ 10.000 10.000"});
    EXPECT_EQ(rows("KOMP_B"), QStringList{"PZ 4.000 4.000"});
    // Freeing one area empties it and leaves the other area's row in place.
    Zwolnij_ruch(a);
    EXPECT_TRUE(rows("KOMP_A").isEmpty());
    EXPECT_EQ(rows("KOMP_B").size(), 1);
}

TEST(HistoryKinds, KindOrder) {
    // These numbers are the KOL values that sort rows of one day; KP, a kind outside the order,
    // gives 0.
    const std::pair<const char*, int> cases[] = {{"FZ", 1}, {"PZ", 2}, {"PW", 3},  {"KFZ", 4},    {"FS", 5}, {"PA", 6},
                                                 {"WZ", 7}, {"RW", 8}, {"KFS", 9}, {"Pobyt", 10}, {"KP", 0}};
    for (const auto& [typ, kol] : cases) EXPECT_EQ(Kolejnosc_ruchu(typ), kol) << typ;
}

}  // namespace
