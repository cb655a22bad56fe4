#include "core/Procedury.h"
#include "platform/data/DataSet.h"
#include "tests/support/db/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// A list read in pages agrees with the plain statement row for row, wherever it is entered.
class PagedList : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // 4,000 guests; every seventh has no city, cities repeat (ties broken by the key).
        Wykonaj_sql(
            "execute block as declare i integer = 0; begin while (i < 4000) do begin"
            " insert into L_GOSCIE (ID_GO, NAZWA_GO, MIASTO_GO) values (:i + 1, 'G' || :i,"
            " iif(mod(:i, 7) = 0, null, 'M' || mod(:i * 13, 50))); i = i + 1; end end");
    }
    std::vector<qint64> plain(const QString& order) {
        std::vector<qint64> keys;
        const int n = Otworz_Query7("select ID_GO from L_GOSCIE where ID_GO > 0 order by " + order);
        for (int i = 0; i < n; ++i, Proc->Query7.next()) keys.push_back(Proc->Query7.asInt("ID_GO"));
        return keys;
    }
    // The records the attachment has read through an index so far (a transaction of its own: the
    // monitoring tables keep one picture per transaction).
    static qint64 odczyty() {
        db::Transaction t(Proc->IBDatabase1);
        t.start();
        db::Query q(Proc->IBDatabase1, t);
        q.setSql(
            "select R.MON$RECORD_IDX_READS as N from MON$ATTACHMENTS A join MON$RECORD_STATS R"
            " on R.MON$STAT_ID = A.MON$STAT_ID where A.MON$ATTACHMENT_ID = current_connection");
        q.open();
        const qint64 n = q.asInt("N");
        q.close();
        t.commit();
        return n;
    }
};

TEST_F(PagedList, WalksLocatesAndEndsLikeThePlainStatement) {
    // Many rows without a city (more than a count from either end reads), then only five (fewer),
    // then one row with a city and then none: the rows on either side of a row without one are
    // counted without the other kind.
    const std::pair<const char*, const char*> zmiany[] = {
        {nullptr, ""},
        {"update L_GOSCIE set MIASTO_GO = 'M7' where MIASTO_GO is null and ID_GO > 30", ", five without a city"},
        {"update L_GOSCIE set MIASTO_GO = null where ID_GO <> 1777", ", one with a city"},
        {"update L_GOSCIE set MIASTO_GO = null", ", none with a city"},
    };
    for (const auto& [zmiana, opis] : zmiany) {
        if (zmiana) Wykonaj_sql(zmiana);
        for (const QString sort : {"MIASTO_GO", "MIASTO_GO DESC"}) {
            SCOPED_TRACE((sort + opis).toStdString());
            const auto keys = plain(sort + ", ID_GO" + (sort.endsWith("DESC") ? " DESC" : ""));
            data::DataSet list(Proc->IBDatabase1, Proc->IBTransaction1);
            list.setList("select * from L_GOSCIE where ID_GO > 0", sort, "ID_GO");
            list.open();
            EXPECT_FALSE(list.allFetched());
            for (size_t i = 0; i < keys.size(); ++i) {
                ASSERT_EQ(list.asInt("ID_GO"), keys[i]) << sort.toStdString() << " row " << i;
                list.next();
            }
            EXPECT_TRUE(list.eof());
            EXPECT_LE(list.pagesHeld(), data::DataSet::kMaxPages);

            // Entered by key anywhere: the same position, and the rows around it.
            // Near the start, in the middle and near the end: each way of counting the position.
            // With five rows without a city, 2 is among them (first when ascending) and size - 3 too
            // (last when descending).
            for (size_t at :
                 {size_t(0), size_t(2), size_t(63), size_t(64), size_t(700), size_t(2500), keys.size() - 700,
                  keys.size() - 65, keys.size() - 64, keys.size() - 3, keys.size() - 1}) {
                list.open();
                ASSERT_TRUE(list.locate("ID_GO", keys[at])) << at;
                EXPECT_EQ(list.currentRow(), int(at));
                EXPECT_EQ(list.bof(), at == 0);
                EXPECT_EQ(list.fetchAll(), int(keys.size())) << at;
                // The rows before it, read backwards page by page: across rows of its own value,
                // other values and those without a city.
                for (size_t r = at; r + 130 > at && r-- > 0;)
                    ASSERT_EQ(list.value(int(r), list.fieldIndex("ID_GO")).toLongLong(), keys[r])
                        << sort.toStdString() << " at " << at << " row " << r;
            }
            list.open();
            list.last();
            EXPECT_EQ(list.currentRow(), int(keys.size()) - 1);
            EXPECT_EQ(list.asInt("ID_GO"), keys.back());
            list.prior();
            EXPECT_EQ(list.asInt("ID_GO"), keys[keys.size() - 2]);
            EXPECT_FALSE(list.locate("ID_GO", 999999));
        }
    }
}

// Rows sharing the highest or lowest value, up to all of them: a row at either end of the order is
// placed without the server walking every row of its value (an index bound beyond a value is not
// kept exact), and lands where the plain statement has it.
TEST_F(PagedList, PlacesARowAtAnEndOfTiedValuesWithoutWalkingThem) {
    const std::pair<const char*, const char*> zmiany[] = {
        {"update L_GOSCIE set MIASTO_GO = 'M5'", "every row in one city"},
        {"update L_GOSCIE set MIASTO_GO = iif(mod(ID_GO, 10) = 0, 'M1', 'M9')", "most in the highest city"},
        {"update L_GOSCIE set MIASTO_GO = iif(mod(ID_GO, 10) = 0, 'M9', 'M1')", "most in the lowest city"},
        {"update L_GOSCIE set MIASTO_GO = iif(mod(ID_GO, 9) = 0, null, 'M1')", "the rest without a city"},
    };
    for (const auto& [zmiana, opis] : zmiany) {
        Wykonaj_sql(zmiana);
        // The old cities' index entries go with the old rows, as they do between a hotel's edits:
        // committed, then read once by a new transaction.
        Proc->IBTransaction1.commit();
        Otworz_Query7("select count(*) from L_GOSCIE where MIASTO_GO || '' <> ''");
        for (const QString sort : {"MIASTO_GO", "MIASTO_GO DESC"}) {
            SCOPED_TRACE((sort + ", " + opis).toStdString());
            const auto keys = plain(sort + ", ID_GO" + (sort.endsWith("DESC") ? " DESC" : ""));
            data::DataSet list(Proc->IBDatabase1, Proc->IBTransaction1);
            // The key's test kept off its index: its bitmap would read every row of each statement.
            list.setList("select * from L_GOSCIE where ID_GO + 0 > 0", sort, "ID_GO");
            for (const size_t at : {keys.size() - 1, size_t(0), keys.size() - 2}) {
                list.open();
                const qint64 przed = odczyty();
                ASSERT_TRUE(list.locate("ID_GO", keys[at])) << at;
                EXPECT_LT(odczyty() - przed, 1000) << at;
                EXPECT_EQ(list.currentRow(), int(at));
                EXPECT_EQ(list.fetchAll(), int(keys.size())) << at;
                for (size_t r = at; r + 70 > at && r-- > 0;)
                    ASSERT_EQ(list.value(int(r), list.fieldIndex("ID_GO")).toLongLong(), keys[r]) << at << " row " << r;
            }
            list.open();
            list.last();
            EXPECT_EQ(list.asInt("ID_GO"), keys.back());
        }
    }
}

// A row in the later half of a long order (its sort value tells), with the row count at hand (kept
// by the database or known), is counted from the end: the count reads the rows after it, not the
// many before; also in the descending order. A row in the first half, and rows whose values
// mislead (a tenth of them far below the rest), still land where the plain statement has them.
TEST_F(PagedList, CountsARowOfTheLaterHalfFromTheEnd) {
    // Names evenly spread (G00001...); every tenth guest's city far below the others'.
    Wykonaj_sql(
        "update L_GOSCIE set NAZWA_GO = 'G' || lpad(ID_GO, 5, '0'),"
        " MIASTO_GO = iif(mod(ID_GO, 10) = 0, 'A', 'Z' || lpad(ID_GO, 5, '0'))");
    Proc->IBTransaction1.commit();
    const QString select = "select * from L_GOSCIE where ID_GO > 0";
    const int n = 4000;
    // The short counts from both ends: twice 64 and 1,024 rows.
    const int krotkie = 2 * (64 + 1024);
    struct Case {
        const char* sort;
        bool kept;  // the count kept (else known from an earlier fetchAll)
    };
    for (const Case c :
         {Case{"NAZWA_GO", true}, Case{"NAZWA_GO DESC", true}, Case{"NAZWA_GO", false}, Case{"MIASTO_GO", true}}) {
        SCOPED_TRACE(c.sort);
        const QString sort = c.sort;
        const auto keys = plain(sort + ", ID_GO" + (sort.endsWith("DESC") ? " DESC" : ""));
        ASSERT_EQ(int(keys.size()), n);
        data::DataSet list(Proc->IBDatabase1, Proc->IBTransaction1);
        list.setList(select, sort, "ID_GO");
        list.setLean(select);
        // The database's kept count stands for a constant here.
        if (c.kept) list.setCount(QString("select %1 from RDB$DATABASE").arg(n));
        for (const int at : {2900, 2100, 1900, 1100}) {
            list.open();
            if (!c.kept) list.fetchAll();
            const qint64 przed = odczyty();
            ASSERT_TRUE(list.locate("ID_GO", keys[size_t(at)])) << at;
            const qint64 czytane = odczyty() - przed;
            EXPECT_EQ(list.currentRow(), at);
            EXPECT_EQ(list.fetchAll(), n);
            for (int r = at - 70; r < at + 70; ++r)
                ASSERT_EQ(list.value(r, list.fieldIndex("ID_GO")).toLongLong(), keys[size_t(r)]) << at << " row " << r;
            // Fewer reads than a count of the rows before it (with the short counts) takes.
            if (at == 2900) EXPECT_LT(czytane, krotkie + at) << at;
        }
    }
}

// A row far from both ends of a long list is shown at once at a guessed number, with the list's own
// rows around it; its number becomes exact once the count has run between events, and walking to an
// end before then, or jumping to one, lands on the exact numbers too.
TEST_F(PagedList, ShowsAFarRowAtOnceAndNumbersItWhenCounted) {
    const int n = 4000;
    struct Case {
        const char* sort;
        const char* zmiana;  // nullptr: every seventh guest without a city
        int at;
    };
    const Case cases[] = {
        {"NAZWA_GO", nullptr, 1100},      {"NAZWA_GO DESC", nullptr, 2900}, {"NAZWA_GO", nullptr, 200},
        {"NAZWA_GO DESC", nullptr, 3800}, {"MIASTO_GO", nullptr, 2000},     {"MIASTO_GO DESC", nullptr, 1500},
        {"MIASTO_GO", "half", 1500},      {"MIASTO_GO DESC", "half", 2400}, {"MIASTO_GO", "one city", 2000},
    };
    const QString select = "select * from L_GOSCIE where ID_GO > 0";
    QString stan;
    for (const Case& c : cases) {
        const QString zmiana = c.zmiana ? c.zmiana : "";
        if (zmiana != stan) {
            // Half of the guests without a city (a row among them far from both ends), or all in one.
            Wykonaj_sql(zmiana == "half"
                            ? "update L_GOSCIE set MIASTO_GO = iif(mod(ID_GO, 2) = 0, null, 'M' || mod(ID_GO, 30))"
                            : "update L_GOSCIE set MIASTO_GO = 'M5'");
            Proc->IBTransaction1.commit();
            stan = zmiana;
        }
        const QString sort = c.sort;
        SCOPED_TRACE((sort + " " + zmiana + " at " + QString::number(c.at)).toStdString());
        const auto keys = plain(sort + ", ID_GO" + (sort.endsWith("DESC") ? " DESC" : ""));
        ASSERT_EQ(int(keys.size()), n);
        data::DataSet list(Proc->IBDatabase1, Proc->IBTransaction1);
        list.setList(select, sort, "ID_GO");
        list.setLean(select);
        list.setCount(QString("select %1 from RDB$DATABASE").arg(n));
        list.setGuessedPlaces(true);
        int reopened = 0, current = -2;
        QObject::connect(&list, &data::DataSet::reopened, [&] { ++reopened; });
        QObject::connect(&list, &data::DataSet::currentChanged, [&](int row) { current = row; });
        auto around = [&](int shift) {
            const int cur = list.currentRow();
            for (int d = -70; d < 70; ++d)
                ASSERT_EQ(list.value(cur + d, list.fieldIndex("ID_GO")).toLongLong(), keys[size_t(c.at + d + shift)])
                    << "row " << d;
        };
        auto counted = [&] {
            QElapsedTimer czas;
            czas.start();
            while (list.guessed() && czas.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QCoreApplication::processEvents();  // the renumbering's signals
        };

        // Shown at once: the row and its neighbours, without the count of the thousand rows or more
        // on one side that an exact number takes.
        auto czytane = [&] {
            list.open();
            const qint64 przed = odczyty();
            EXPECT_TRUE(list.locate("ID_GO", keys[size_t(c.at)]));
            return odczyty() - przed;
        };
        list.setGuessedPlaces(false);
        const qint64 dokladnie = czytane();
        EXPECT_FALSE(list.guessed());
        list.setGuessedPlaces(true);
        EXPECT_LT(czytane() + std::min(c.at, n - 1 - c.at) / 2, dokladnie);
        EXPECT_TRUE(list.guessed());
        EXPECT_EQ(list.asInt("ID_GO"), keys[size_t(c.at)]);
        around(0);
        reopened = 0;
        counted();
        EXPECT_FALSE(list.guessed());
        EXPECT_EQ(list.currentRow(), c.at);
        EXPECT_EQ(list.asInt("ID_GO"), keys[size_t(c.at)]);
        EXPECT_EQ(current, c.at);
        if (list.currentRow() != c.at) continue;
        EXPECT_LE(reopened, 1);  // none when the guess was right
        around(0);
        EXPECT_EQ(list.fetchAll(), n);

        // Moves before the count ends: a few rows on, then the rest counted at once.
        list.open();
        ASSERT_TRUE(list.locate("ID_GO", keys[size_t(c.at)]));
        for (int i = 0; i < 100; ++i) list.next();
        EXPECT_EQ(list.asInt("ID_GO"), keys[size_t(c.at + 100)]);
        list.settle();
        EXPECT_EQ(list.currentRow(), c.at + 100);
        around(100);

        // Walked to either end before the count ends: the end's rows number the rest.
        for (const bool naprzod : {true, false}) {
            list.open();
            ASSERT_TRUE(list.locate("ID_GO", keys[size_t(c.at)]));
            ASSERT_TRUE(list.guessed());
            int krok = 0;
            while (naprzod ? !list.eof() : !list.bof()) {
                naprzod ? list.next() : list.prior();
                ASSERT_LT(++krok, n);
            }
            EXPECT_FALSE(list.guessed());
            EXPECT_EQ(list.currentRow(), naprzod ? n - 1 : 0);
            EXPECT_EQ(list.asInt("ID_GO"), naprzod ? keys.back() : keys.front());
            EXPECT_EQ(krok, (naprzod ? n - 1 - c.at : c.at) + 1);  // the last move finds no row
        }

        // Jumped to an end, or placed anew at a near row, before the count ends.
        list.open();
        ASSERT_TRUE(list.locate("ID_GO", keys[size_t(c.at)]));
        list.last();
        EXPECT_FALSE(list.guessed());
        EXPECT_EQ(list.currentRow(), n - 1);
        EXPECT_EQ(list.asInt("ID_GO"), keys.back());
        ASSERT_TRUE(list.locate("ID_GO", keys[size_t(c.at)]));
        ASSERT_TRUE(list.locate("ID_GO", keys[10]));
        EXPECT_FALSE(list.guessed());
        EXPECT_EQ(list.currentRow(), 10);
        list.prior();
        EXPECT_EQ(list.asInt("ID_GO"), keys[9]);
        counted();
        EXPECT_EQ(list.currentRow(), 9);
        EXPECT_EQ(current, 9);

        // A kept count one row ahead of the rows (a row whose count is not yet in): the count goes
        // on to the ends of the keys and still numbers the row right.
        list.setCount(QString("select %1 from RDB$DATABASE").arg(n + 1));
        list.open();
        ASSERT_TRUE(list.locate("ID_GO", keys[size_t(c.at)]));
        counted();
        EXPECT_FALSE(list.guessed());
        EXPECT_FALSE(list.cursorLost());
        EXPECT_EQ(list.currentRow(), c.at);
    }
}

// Find-next from a hit in the middle of a long list to one a few rows further: the new hit's row
// number comes from the rows between them, not from a count of the thousands before it; in both
// directions, from the start, and with a hit farther than those rows (counted, as before).
TEST_F(PagedList, PlacesANearNextHitByTheRowsBetween) {
    auto matches = [](const std::vector<QVariant>& v) { return v[1].toString() == "Kot"; };
    for (const QString sort : {"NAZWA_GO", "NAZWA_GO DESC"}) {
        SCOPED_TRACE(sort.toStdString());
        const auto keys = plain(sort + ", ID_GO" + (sort.endsWith("DESC") ? " DESC" : ""));
        // Hits: the first row, two near each other in the middle, one past the rows read between.
        const std::vector<size_t> hits = {0, 1990, 2000, 3600};
        Wykonaj_sql("update L_GOSCIE set UWAGI = null");
        for (size_t at : hits) Wykonaj_sql("update L_GOSCIE set UWAGI = 'Kot' where ID_GO = :K", {{"K", keys[at]}});
        Proc->IBTransaction1.commit();
        data::DataSet list(Proc->IBDatabase1, Proc->IBTransaction1);
        list.setList("select * from L_GOSCIE where ID_GO > 0", sort, "ID_GO");
        list.open();
        int at = -1;
        for (size_t hit : hits) {
            const qint64 przed = odczyty();
            at = list.find({"NAZWA_GO", "UWAGI"}, "Kot", matches, at + 1);
            const qint64 czytane = odczyty() - przed;
            ASSERT_EQ(at, int(hit));
            EXPECT_EQ(list.value(at, list.fieldIndex("ID_GO")).toLongLong(), keys[hit]);
            // The second of the near hits: its place from the 9 rows between.
            if (hit == 2000) EXPECT_LT(czytane, 1000) << czytane;
        }
        EXPECT_EQ(list.find({"NAZWA_GO", "UWAGI"}, "Kot", matches, at + 1), -1);
        EXPECT_EQ(list.fetchAll(), int(keys.size()));
    }
}

// A find lands where the plain order has its hits, near or beyond the rows a search first looks
// at, in either direction and with rows without a sort value, whether it reads the list's own
// statement or a lean one; a row the server offers and the comparison refuses is passed over.
TEST_F(PagedList, FindsEveryHitInOrderThroughEitherStatement) {
    struct Case {
        QString sort;
        bool lean;
        bool indexed;  // through the joined column's three-letter pieces
    };
    for (const Case& c : {Case{"NAZWA_GO", false, false}, Case{"NAZWA_GO", true, false}, Case{"MIASTO_GO", true, false},
                          Case{"MIASTO_GO DESC", false, false}, Case{"NAZWA_GO", true, true},
                          Case{"MIASTO_GO", false, true}, Case{"MIASTO_GO DESC", false, true}}) {
        SCOPED_TRACE(c.sort.toStdString() + (c.lean ? " lean" : "") + (c.indexed ? " indexed" : ""));
        const auto keys = plain(c.sort + ", ID_GO" + (c.sort.endsWith("DESC") ? " DESC" : ""));
        // Hits near each other and far apart (past the first rows a search looks at), the last
        // row; by city, 3 and 560 lie among the rows without one (first when ascending, last when
        // descending, as the last row then does). One more row that the comparison refuses.
        const std::vector<size_t> hits = {3, 560, 700, 701, 2900, keys.size() - 1};
        const size_t refused = 1500;
        Wykonaj_sql("update L_GOSCIE set UWAGI = null");
        for (size_t at : hits) Wykonaj_sql("update L_GOSCIE set UWAGI = 'Kot' where ID_GO = :K", {{"K", keys[at]}});
        Wykonaj_sql("update L_GOSCIE set UWAGI = 'KOT!' where ID_GO = :K", {{"K", keys[refused]}});
        auto matches = [](const std::vector<QVariant>& v) {
            QString t;
            for (const QVariant& x : v) t += x.toString();
            return t.toUpper().contains("KOT") && !t.contains("!");
        };
        const QStringList columns = c.indexed ? QStringList{"NAZWA_GO", "MIASTO_GO", "ULICA_GO", "TEL_GO", "UWAGI"}
                                              : QStringList{"NAZWA_GO", "UWAGI"};
        data::DataSet list(Proc->IBDatabase1, Proc->IBTransaction1);
        list.setList("select * from L_GOSCIE where ID_GO > 0", c.sort, "ID_GO");
        if (c.lean)
            list.setLean(
                "select ID_GO, NAZWA_GO, MIASTO_GO, ULICA_GO, TEL_GO, UWAGI, SZUKAJ_GO from L_GOSCIE"
                " where ID_GO > 0");
        if (c.indexed) {
            list.setSearchColumn(columns, "SZUKAJ_GO");
            list.setSearchIndex("L_GOSCIE_TRI", "upper(cast(:WIRU_TXT as type of column L_GOSCIE.SZUKAJ_GO))");
        }
        list.open();
        int at = -1;
        for (size_t hit : hits) {
            at = list.find(columns, "kot", matches, at + 1);
            ASSERT_EQ(at, int(hit));
            EXPECT_EQ(list.value(at, list.fieldIndex("ID_GO")).toLongLong(), keys[hit]);
        }
        EXPECT_EQ(list.find(columns, "kot", matches, at + 1), -1);
        EXPECT_EQ(list.fetchAll(), int(keys.size()));
    }
}

// A lean statement without a joined column: a sort by that column and a find through it read
// the list's own statement, and agree with the plain order.
TEST_F(PagedList, ASortOrFindOnAColumnTheLeanStatementLacksReadsTheList) {
    // 40 companies for all but every 41st guest, names repeating; company 13 is the one sought.
    Wykonaj_sql(
        "execute block as declare i integer = 1; begin while (i <= 40) do begin"
        " insert into L_FIRMY (ID_FI, NAZWA_FI_1) values (:i, iif(:i = 13, 'Kot', 'F' || mod(:i * 7, 20)));"
        " i = i + 1; end end");
    Wykonaj_sql("update L_GOSCIE set ID_FI = mod(ID_GO, 41)");
    const QString from = " from L_GOSCIE G left join L_FIRMY F on F.ID_FI = G.ID_FI where G.ID_GO > 0";
    for (const QString sort : {"NAZWA_FI_1", "NAZWA_FI_1 DESC", "NAZWA_GO"}) {
        SCOPED_TRACE(sort.toStdString());
        const bool desc = sort.endsWith("DESC");
        std::vector<qint64> keys;
        std::vector<size_t> hits;  // the guests of company 13, in the list's order
        const int n =
            Otworz_Query7("select G.ID_GO, G.ID_FI" + from + " order by " + sort + ", G.ID_GO" + (desc ? " DESC" : ""));
        for (int i = 0; i < n; ++i, Proc->Query7.next()) {
            keys.push_back(Proc->Query7.asInt("ID_GO"));
            if (Proc->Query7.asInt("ID_FI") == 13) hits.push_back(size_t(i));
        }
        ASSERT_GT(hits.size(), 2u);
        data::DataSet list(Proc->IBDatabase1, Proc->IBTransaction1);
        list.setList("select G.*, F.NAZWA_FI_1" + from, sort, "ID_GO");
        list.setLean("select G.* from L_GOSCIE G where G.ID_GO > 0");
        list.open();
        for (size_t at : {size_t(0), size_t(700), keys.size() - 1}) {
            list.open();
            ASSERT_TRUE(list.locate("ID_GO", keys[at])) << at;
            EXPECT_EQ(list.currentRow(), int(at));
        }
        list.open();
        const auto kot = [](const std::vector<QVariant>& v) { return v[0].toString() == "Kot"; };
        int at = -1;
        for (size_t hit : {hits[0], hits[1], hits.back()}) {
            at = list.find({"NAZWA_FI_1", "UWAGI"}, "kot", kot,
                           hit == hits.back() ? int(hits[hits.size() - 2]) + 1 : at + 1);
            ASSERT_EQ(at, int(hit));
            EXPECT_EQ(list.value(at, list.fieldIndex("ID_GO")).toLongLong(), keys[hit]);
        }
        EXPECT_EQ(list.find({"NAZWA_FI_1", "UWAGI"}, "kot", kot, at + 1), -1);
        EXPECT_EQ(list.fetchAll(), int(keys.size()));
    }
}

}  // namespace
