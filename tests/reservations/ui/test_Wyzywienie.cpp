/*
 * Drives the meal planner and the meal information window against a test database and checks what
 * their widgets show and what reaches the table. A test opens a window for a period, changes
 * fields or presses buttons, then reads widget states and stored rows back. In the planner tests
 * an Opener receives the recompute call once the window is done, so its counter shows when that
 * happens.
 */
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "reservations/ui/Informacja_wyzywienie.h"
#include "reservations/ui/Wyzywienie.h"
#include "tests/reservations/BoardFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Plays the window that opens the planner: it supplies the numbers of persons, zero unless a test
// sets them, and counts the recompute calls.
struct Opener : Odbiorca_wyzywienia {
    int dorosli = 0, dzieci = 0, przeliczenia = 0;
    int Dorosli() const override { return dorosli; }
    int Dzieci() const override { return dzieci; }
    void Zmiana_kosztow() override { ++przeliczenia; }
};

const QString kTytul = QStringLiteral("Wyżywienie dla rezerwacji nr 5/2024 od 2024-03-13 do 2024-03-16");

}  // namespace

TEST_F(BoardTest, PlannerWeekButtonsFollowTheBooking) {
    TZawart_wyz w;
    Opener o;
    // Wednesday to Saturday: the week of its Monday, both week buttons off.
    w.Otworz(&o, 1, "2024-03-13", "2024-03-16", kTytul, "&Wylicz z rezerwacji");
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), kTytul);
    EXPECT_EQ(w.Daty[0]->text(), "2024-03-11");
    EXPECT_FALSE(w.Button3->isEnabled());
    EXPECT_FALSE(w.Button4->isEnabled());
    // Fields run ten to a day from 11, so the day is (number - 11) / 10 counted from Monday: 11
    // gives 0, 40 gives 2 (Wednesday), 80 gives 6 (Sunday).
    EXPECT_FALSE(w.CSpinEdit(11)->isEnabled());  // Monday
    EXPECT_TRUE(w.CSpinEdit(40)->isEnabled());   // Wednesday provisions half
    EXPECT_FALSE(w.CSpinEdit(80)->isEnabled());  // Sunday
    EXPECT_TRUE(w.Button1->isEnabled() && w.Button2->isEnabled());

    // A two-week period: "&Następny tydzień" on; the next week turns "&Poprzedni tydzień" on.
    w.CSpinEdit(33)->setValue(2);  // Wednesday lunch
    // Opened again without closing first, so the lunch count entered above exists only through
    // what the window itself kept.
    w.Otworz(&o, 1, "2024-03-13", "2024-03-20", kTytul, "&Wylicz z rezerwacji");
    EXPECT_EQ(w.CSpinEdit(33)->value(), 2);  // kept, not discarded
    EXPECT_FALSE(w.Button3->isEnabled());
    EXPECT_TRUE(w.Button4->isEnabled());
    w.Button4->click();
    EXPECT_EQ(w.Daty[0]->text(), "2024-03-18");
    EXPECT_TRUE(w.Button3->isEnabled());
    EXPECT_FALSE(w.Button4->isEnabled());
    EXPECT_FALSE(w.CSpinEdit(41)->isEnabled());  // Thursday 21st, past the booking
    w.CSpinEdit(21)->setValue(3);                // Tuesday breakfast
    // Neither entering counts nor changing the week calls the opener; only the close below does.
    EXPECT_EQ(o.przeliczenia, 0);

    // Closing stores the week and has the opener recompute; the fill reads the opener's persons.
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.Tag, 0);
    EXPECT_EQ(o.przeliczenia, 1);
    // Field 21 in the week of Monday the 18th is Tuesday the 19th. The count for the 13th must
    // survive too, although its week was left before the close.
    EXPECT_EQ(row("2024-03-19"), counts({{"MENU_1", 3}}));
    EXPECT_EQ(row("2024-03-13"), counts({{"MENU_2", 2}}));
}

// The L row holds 5 and the P row nothing. Entering 7 for P exceeds 5, so one message appears and
// the field returns to 0. Entering 2 is accepted and leaves 5 - 2 = 3 on L.
TEST_F(BoardTest, PlannerRefusesASplitCountAboveTheDaysTotal) {
    sql("insert into TEMP_09 (DATA, KOMP, STR, MENU_1) values ('2024-03-11', 'TESTKOMP', 'L', 5)");
    sql("insert into TEMP_09 (DATA, KOMP, STR) values ('2024-03-11', 'TESTKOMP', 'P')");
    TZawart_wyz w;
    Opener o;
    w.Otworz(&o, 6, "2024-03-11", "2024-03-11", "Wyżywienie dla nowej rezerwacji", "&Wylicz z rezerwacji", 1);
    EXPECT_FALSE(w.Button1->isEnabled() || w.Button2->isEnabled());
    msg::MessageRecorder rec;
    w.CSpinEdit(11)->setValue(7);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(w.CSpinEdit(11)->value(), 0);
    w.CSpinEdit(11)->setValue(2);
    w.Button5->click();
    // Still the single message from the refused 7, so the 2 went through silently.
    EXPECT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(row("2024-03-11", "P"), counts({{"MENU_1", 2}}));
    EXPECT_EQ(row("2024-03-11", "L"), counts({{"MENU_1", 3}}));
    EXPECT_EQ(o.przeliczenia, 1);
}

TEST_F(BoardTest, InformationWindowShowsTheBookingOrTheKitchen) {
    // The opener's area is read, not the workstation's rows.
    sql("insert into TEMP_09 (DATA, KOMP, MENU_1B, PL_1) values ('2024-03-12', 'TESTKOMP.7', 6, 1)");
    sql("insert into TEMP_09 (DATA, KOMP, MENU_1B, PL_1) values ('2024-03-12', 'TESTKOMP', 9, 1)");
    TInfo_wyz w;
    w.Otworz_rezerwacje("TESTKOMP.7", "2024-03-12", "2024-03-12",
                        "Wyżywienie dla pobytu nr 1/2024 od 2024-03-12 do 2024-03-12");
    // The 12th is a Tuesday, so its second field is 22; field 12 belongs to Monday, outside the
    // period, and shows 0.
    EXPECT_EQ(w.Edit(22)->text(), "6");
    EXPECT_EQ(w.Edit(12)->text(), "0");
    EXPECT_FALSE(w.Edit(12)->isEnabled());
    EXPECT_TRUE(w.CB[0]->isChecked());
    EXPECT_FALSE(w.CB[0]->isEnabled());
    EXPECT_FALSE(w.Button1->isVisible());
    EXPECT_FALSE(w.Button3->isEnabled() || w.Button4->isEnabled());

    // The same window is reused, so the hidden button and disabled fields of the booking view must
    // be switched back.
    w.Otworz_kuchnie();
    EXPECT_EQ(w.windowTitle(), "Raport wyżywienia dla kuchni");
    EXPECT_TRUE(w.Button1->isVisible());
    EXPECT_TRUE(w.Button3->isEnabled() && w.Button4->isEnabled());
    EXPECT_TRUE(w.Edit(80)->isEnabled());
}
