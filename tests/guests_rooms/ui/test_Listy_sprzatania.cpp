/*
 * Checks the cleaning and repair lists from stored rooms to the printed PDF. Two plain tests hand
 * number lists straight to the line breaker and the page layout. The fixture tests write rooms and
 * stays to a test database, have the list functions read them for one fixed day, and print into a
 * temporary directory. The PDF is then read back as text and compared, so reading, layout and the
 * written file are covered one after another.
 */
#include "core/Procedury.h"
#include "core/ui/Drukowanie.h"
#include "guests_rooms/Listy_sprzatania.h"
#include "guests_rooms/ui/Listy_sprzatania.h"
#include "tests/platform/report/PdfText.h"
#include "tests/support/db/TestDatabase.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The day is fixed so that results do not depend on the clock. The expected file names and one
// expected heading repeat it as literal text, so they have to change with it.
const QString kDzis = QStringLiteral("2024-03-15");

// Counts upwards from the first number: range(101, 3) gives 101, 102, 103, and a count of 0 gives
// an empty list.
QList<int> range(int from, int count) {
    QList<int> n;
    for (int i = 0; i < count; ++i) n.append(from + i);
    return n;
}

// Builds the exact text expected of one printed line. The separator stands only between numbers,
// and an empty list gives an empty string.
QString numbers(const QList<int>& rooms) {
    QStringList s;
    for (int r : rooms) s << QString::number(r);
    return s.join(QStringLiteral(", "));
}

// The helpers all write through the one shared Proc->Query4, so a result must be taken out before
// the next helper call replaces it.
class RoomLists : public testdb::DbTest {
protected:
    static void room(int nr, const QString& stan, const QString& co = {}) {
        sql("insert into L_POKOJE (NR_POK, KOD_S, STAN_POK, CO_NAPRAWIC) values (:N, '1', :S, :C)",
            {{"N", nr}, {"S", stan}, {"C", co}});
    }
    // Stores one stay ending on the given day and one occupancy row per room. The stay itself is
    // committed only by the sql() call for its first room, so the room list must not be empty.
    static void stay(const QString& zak, const QList<int>& rooms) {
        db::Query& q = Proc->Query4;
        Proc->IBTransaction1.ensureStarted();
        q.setSql("insert into L_POBYT (DATA_ROZ, DATA_ZAK) values ('2024-03-10', :Z) returning ID_PB");
        q.bind({{"Z", zak}});
        q.execute();
        // The new key is copied out before the loop, because sql() runs its inserts on this same
        // query object.
        const int id = int(q.asInt("ID_PB"));
        for (int r : rooms) sql("insert into L_OBSADA (ID_PB, NR_POK, POZ) values (:P, :N, 1)", {{"P", id}, {"N", r}});
    }
    static void sql(const QString& s, const db::Params& p) {
        db::Query& q = Proc->Query4;
        Proc->IBTransaction1.ensureStarted();
        q.setSql(s);
        q.bind(p);
        q.execute();
        Proc->IBTransaction1.commitRetaining();
    }
    QTemporaryDir dir;
};

}  // namespace

// A line takes ten numbers, and the result is padded with empty lines up to five. Twelve rooms
// give 101 to 110, then 111 and 112, then three empty lines; sixty rooms give six full lines, so
// five is a minimum and not a limit.
TEST(CleaningList, TenRoomsToALineAndNoneDropped) {
    struct Case {
        int rooms;
        QStringList lines;
    } cases[] = {
        {0, {"", "", "", "", ""}},
        {3, {numbers(range(101, 3)), "", "", "", ""}},
        {12, {numbers(range(101, 10)), numbers(range(111, 2)), "", "", ""}},
        {60,
         {numbers(range(101, 10)), numbers(range(111, 10)), numbers(range(121, 10)), numbers(range(131, 10)),
          numbers(range(141, 10)), numbers(range(151, 10))}},
    };
    for (const Case& c : cases) EXPECT_EQ(Linie_pokoi(range(101, c.rooms)), c.lines) << c.rooms;
    EXPECT_EQ(Linie_pokoi({101, 102, 205}).first(), QStringLiteral("101, 102, 205"));  // no trailing comma
}

// 400 rooms make 40 lines of ten, which is more than one page takes.
TEST(CleaningList, LongListsGoOnToFurtherPages) {
    Lista_sprzatania l{kDzis, range(1, 400), range(1001, 3)};
    const report::Document d = Lista_sprzatania_do_druku(l);
    ASSERT_GE(d.pageCount(), 2);
    QStringList all;
    for (const auto& page : d.pages)
        for (const auto& it : page) all.append(it.text);
    EXPECT_TRUE(all.contains(QStringLiteral("Lista pokoi do posprzątania (ciąg dalszy)")));
    // 391 to 400 is the fortieth and last line of the first part. Finding it, and the second part
    // after it, shows that nothing is lost at a page break.
    EXPECT_TRUE(all.contains(numbers(range(391, 10))));
    EXPECT_TRUE(all.contains(numbers(range(1001, 3))));
    // With both parts empty the document has no page at all, rather than a sheet with bare
    // headings.
    EXPECT_EQ(Lista_sprzatania_do_druku(Lista_sprzatania{kDzis, {}, {}}).pageCount(), 0);
}

TEST_F(RoomLists, CleaningListOfTwelveRoomsAndTodaysDepartures) {
    for (int nr : range(101, 12)) room(nr, "Sprzątanie");
    room(201, "OK");
    room(202, "Awaria", "okno");
    room(203, "OK");
    // Room 101 is also waiting to be cleaned, so it must appear in both parts: departures are
    // picked by the end date of the stay, not by the room's state.
    stay(kDzis, {201, 101});
    stay(kDzis, {201});              // two stays of one room: listed once
    stay("2024-03-16", {202, 203});  // leaves tomorrow
    const Lista_sprzatania l = Czytaj_liste_sprzatania(Proc->IBDatabase1, Proc->IBTransaction1, kDzis);
    EXPECT_EQ(l.do_sprzatania, range(101, 12));
    EXPECT_EQ(l.konczace_pobyt, QList<int>({101, 201}));

    // The printed sheet, as the original places it: first line 40.2 mm, second part's heading
    // at 110.1 mm, its first line at 127.0 mm under the 10 mm margin.
    const report::Document d = Lista_sprzatania_do_druku(l);
    ASSERT_EQ(d.pageCount(), 1);
    // Finds the first item on the page whose text matches exactly. A missing text gives -1, which
    // is far from each expected position and so fails the comparison.
    auto top = [&](const QString& text) {
        for (const auto& it : d.pages[0])
            if (it.text == text) return it.rect.top();
        return -1.0;
    };
    // Positions are in millimetres, each written as the margin of 10 plus the place within the
    // sheet. The number lines are 8.5 apart (48.7 - 40.2).
    EXPECT_NEAR(top(QStringLiteral("Lista pokoi do posprzątania")), 10 + 23.3, 0.05);
    EXPECT_NEAR(top(numbers(range(101, 10))), 10 + 40.2, 0.05);
    EXPECT_NEAR(top(numbers(range(111, 2))), 10 + 48.7, 0.05);
    EXPECT_NEAR(top(QStringLiteral("Lista pokoi, w których pobyt kończy się w dniu ") + kDzis), 10 + 110.1, 0.05);
    EXPECT_NEAR(top(QStringLiteral("101, 201")), 10 + 127.0, 0.05);

    const QString msg = Drukuj_do_sprzatania(Proc->IBDatabase1, Proc->IBTransaction1, kDzis, dir.path());
    const QString file = QDir(dir.path()).filePath("Lista_sprzatania_2024-03-15.pdf");
    EXPECT_EQ(msg, Komunikat_wydruku_pdf(file));
    const QStringList pages = pdfPages(file);
    ASSERT_EQ(pages.size(), 1);
    QStringList lines;
    // Blank lines are dropped, so the padding lines of the first part need no entry in the
    // expected text.
    for (const QString& s : pages[0].split(u'\n'))
        if (!s.trimmed().isEmpty()) lines.append(s.trimmed());
    const QStringList expected = {"Lista pokoi do posprzątania", numbers(range(101, 10)).trimmed(),
                                  numbers(range(111, 2)).trimmed(),
                                  "Lista pokoi, w których pobyt kończy się w dniu 2024-03-15", "101, 201"};
    EXPECT_EQ(lines, expected);
}

// Takes more than five lines of rooms through the database and the PDF. The loop looks for the
// groups starting at 101, 111 and so on up to 151, the last of which is the sixth line.
TEST_F(RoomLists, SixtyRoomsContinuePastTheFiftieth) {
    for (int nr : range(101, 60)) room(nr, "Sprzątanie");
    Drukuj_do_sprzatania(Proc->IBDatabase1, Proc->IBTransaction1, kDzis, dir.path());
    const QString t = pdfPages(QDir(dir.path()).filePath("Lista_sprzatania_2024-03-15.pdf")).join(u'\n');
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(t.contains(numbers(range(101 + 10 * i, 10)).trimmed())) << i;
}

// The only room is in order and its guest leaves a day after the printed date, so both lists are
// empty. Each function must answer with its own message and leave no file behind.
TEST_F(RoomLists, NothingToCleanOrRepairPrintsNothing) {
    room(101, "OK");
    stay("2024-03-16", {101});
    EXPECT_EQ(Drukuj_do_sprzatania(Proc->IBDatabase1, Proc->IBTransaction1, kDzis, dir.path()), Brak_do_sprzatania);
    EXPECT_EQ(Drukuj_awarie(Proc->IBDatabase1, Proc->IBTransaction1, kDzis, dir.path()), Brak_do_naprawy);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Rooms go in out of order and must come out sorted by number. The state alone decides: 102 is
// listed although its description is empty, while 105 is left out although it still carries an old
// description.
TEST_F(RoomLists, RepairListOneBandPerFaultyRoom) {
    room(103, "Awaria", "Zepsuty zamek w drzwiach łazienki");
    room(101, "Awaria", "cieknie kran");
    room(102, "Awaria", "");
    room(104, "Sprzątanie");
    room(105, "OK", "stara usterka");
    const QString msg = Drukuj_awarie(Proc->IBDatabase1, Proc->IBTransaction1, kDzis, dir.path());
    const QString file = QDir(dir.path()).filePath("Lista_awarii_2024-03-15.pdf");
    EXPECT_EQ(msg, Komunikat_wydruku_pdf(file));
    const QStringList pages = pdfPages(file);
    ASSERT_EQ(pages.size(), 1);
    QStringList lines;
    // simplified() shrinks the gap between the two columns to one space, so the comparison does
    // not depend on the column spacing.
    for (const QString& s : pages[0].split(u'\n'))
        if (!s.trimmed().isEmpty()) lines.append(s.simplified());
    EXPECT_EQ(lines, QStringList({"Lista pokoi z awariami", "Nr pok. Co naprawić", "101 cieknie kran", "102",
                                  "103 Zepsuty zamek w drzwiach łazienki"}));
}
