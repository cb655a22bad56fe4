/*
 * Checks how planned meals are added up per day, shown week by week and printed to PDF. The
 * kitchen view reads L_WYZYW, shared by stays and reservations, while the view of a single booking
 * reads one workstation's rows in TEMP_09. Both fill the same week, with Monday at index 0 and
 * Sunday at index 6, and one of them has to be opened before Nastepny_tydzien can move on.
 */
#include "reservations/Informacja_wyzywienie.h"
#include "reservations/ui/Informacja_wyzywienie.h"
#include "tests/platform/report/PdfText.h"
#include "tests/reservations/BoardFixture.h"

#include <QDir>
#include <QTemporaryDir>

using namespace wyzywienie;

namespace {

class KitchenTest : public BoardTest {
protected:
    // The reservations made here differ only in ARCH, so a difference in the totals can come only
    // from that flag. Returns the key the database assigned, for use in board.
    int reservation(const QString& arch) {
        // The query below is built directly on the transaction, which therefore has to be running
        // already.
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(
            "insert into L_REZERWA (DATA_ROZ, DATA_ZAK, ARCH) values ('2024-03-10', '2024-03-20', :A)"
            " returning ID_REZ");
        q.bind("A", arch);
        q.execute();
        return int(q.asInt("ID_REZ"));
    }
    // One L_WYZYW day with breakfast whole/half and provisions half.
    void board(int id_pb, int id_rez, const QString& data, int sn, int sn_b, int pr_b) {
        // id_rez decides whose meals these are: 0 writes MENU 'P' for a stay, any other value 'R'
        // for a reservation.
        sql("insert into L_WYZYW (ID_PB, MENU, ID_REZ, DATA, MENU_1, MENU_1B, MENU_5B, PL_1)"
            " values (:PB, :M, :R, :D, :S, :SB, :PB5, 0)",
            {{"PB", id_pb},
             {"M", id_rez ? "R" : "P"},
             {"R", id_rez},
             {"D", data},
             {"S", sn},
             {"SB", sn_b},
             {"PB5", pr_b}});
    }
};

}  // namespace

TEST_F(KitchenTest, DayTotalsCountStaysAndReservationsNotArchived) {
    const int current = reservation("N");
    const int archived = reservation("T");
    board(11, 0, "2024-03-14", 2, 1, 0);       // a stay
    board(12, 0, "2024-03-14", 3, 0, 4);       // an archived stay counts too
    board(0, current, "2024-03-14", 1, 2, 1);  // a current reservation
    board(0, archived, "2024-03-14", 50, 50, 50);
    board(11, 0, "2024-03-15", 7, 0, 0);  // another day
    // Whole breakfasts 2 + 3 + 1 = 6, halves 1 + 0 + 2 = 3, half provisions 0 + 4 + 1 = 5. The 50s
    // of the archived reservation would stand out at once.
    EXPECT_EQ(Sumy_dnia(st(), "2024-03-14"), counts({{"MENU_1", 6}, {"MENU_1B", 3}, {"MENU_5B", 5}}));
    EXPECT_EQ(Sumy_dnia(st(), "2024-03-16"), counts({}));

    Informacja info;
    // 13 March is a Wednesday, so the week starts on Monday the 11th and index 3 is the 14th.
    info.Otworz_kuchnie(st(), "2024-03-13");
    EXPECT_EQ(info.Tydzien()[0].data, "2024-03-11");
    EXPECT_EQ(info.Tydzien()[3].ilosc, counts({{"MENU_1", 6}, {"MENU_1B", 3}, {"MENU_5B", 5}}));
    EXPECT_EQ(info.Tydzien()[4].ilosc, counts({{"MENU_1", 7}}));
    EXPECT_TRUE(info.Poprzedni_wlaczony() && info.Nastepny_wlaczony());
    for (const Dzien& d : info.Tydzien()) EXPECT_TRUE(d.wlaczony);
    info.Nastepny_tydzien(st());
    EXPECT_EQ(info.Tydzien()[0].data, "2024-03-18");
    EXPECT_EQ(info.Tydzien()[3].ilosc, counts({}));

    // The printout of that day: the title, the day and the ten totals read back from the PDF.
    QTemporaryDir dir;
    const QString msg = Drukuj_raport_wyzywienia(st(), "2024-03-14", dir.path());
    const QString file = QDir(dir.path()).filePath("Raport_wyzywienia_2024-03-14.pdf");
    EXPECT_TRUE(msg.endsWith(file)) << msg.toStdString();
    const QStringList pages = pdfPages(file);
    // pages[0] is read below, so a missing page has to stop the test here.
    ASSERT_EQ(pages.size(), 1);
    QStringList lines;
    // Blank lines are dropped and runs of spaces collapsed, so the comparison does not depend on
    // the page layout.
    for (const QString& s : pages[0].split(u'\n'))
        if (!s.trimmed().isEmpty()) lines << s.simplified();
    const QStringList expected = {"Raport ilościowy wyżywienia",
                                  "na dzień 2024-03-14",
                                  "Śniadanie 6",
                                  "Śniadanie - połówka 3",
                                  "Obiad 0",
                                  "Obiad - połówka 0",
                                  "Kolacja 0",
                                  "Kolacja - połówka 0",
                                  "Obiadokolacja 0",
                                  "Obiadokolacja - połówka 0",
                                  "Prowiant 0",
                                  "Prowiant - połówka 5"};
    EXPECT_EQ(lines, expected);
}

TEST_F(KitchenTest, BookingWeekShowsTheWorkRowsWithinTheBooking) {
    // Sunday to Tuesday; Monday has no row and shows zeros.
    sql("insert into TEMP_09 (DATA, KOMP, MENU_2, PL_2) values ('2024-03-17', 'TESTKOMP', 4, 0)");
    sql("insert into TEMP_09 (DATA, KOMP, MENU_4B, PL_2) values ('2024-03-19', 'TESTKOMP', 2, 1)");
    // Must not be counted: it belongs to another workstation and lies a day before the booking.
    sql("insert into TEMP_09 (DATA, KOMP, MENU_1) values ('2024-03-16', 'INNY', 9)");
    Informacja info;
    info.Otworz_rezerwacje(st(), "2024-03-17", "2024-03-19");
    EXPECT_FALSE(info.Kuchnia());
    // The booking starts on Sunday, the last day of its first week; Saturday before it is
    // disabled.
    EXPECT_EQ(info.Tydzien()[6].ilosc, counts({{"MENU_2", 4}}));
    EXPECT_EQ(info.Tydzien()[5].ilosc, counts({}));
    EXPECT_FALSE(info.Tydzien()[5].wlaczony);
    // Index 1 goes with PL_2, which is 0 in this week's only row and 1 in the next week's.
    EXPECT_FALSE(info.Platne()[1]);
    EXPECT_FALSE(info.Poprzedni_wlaczony());
    EXPECT_TRUE(info.Nastepny_wlaczony());
    info.Nastepny_tydzien(st());
    EXPECT_TRUE(info.Tydzien()[0].wlaczony && info.Tydzien()[1].wlaczony && !info.Tydzien()[2].wlaczony);
    EXPECT_EQ(info.Tydzien()[0].ilosc, counts({}));
    EXPECT_EQ(info.Tydzien()[1].ilosc, counts({{"MENU_4B", 2}}));
    EXPECT_TRUE(info.Platne()[1]);  // the last day with a row
    EXPECT_TRUE(info.Poprzedni_wlaczony());
    // This week already holds the booking's last day, so there is nothing further to move to.
    EXPECT_FALSE(info.Nastepny_wlaczony());
}
