/*
 * Drives the window that splits one reservation in two and the window that merges several into
 * one, both opened from the reservation list through its click handlers. A test stores
 * reservations, commits, puts the list on one of them and then compares widget contents and
 * database rows with what the operation should leave. Both windows report a finished save through
 * the same callback, after which the list has to stand on the reservation it started from. The
 * split also holds a number for the new reservation in table LOCK from opening until save or
 * cancel.
 */
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "reservations/ui/Laczenie_rezerwacji.h"
#include "reservations/ui/Podzial_rezerwacji.h"
#include "reservations/ui/Rezerwacje.h"
#include "reservations/ui/Wyzywienie.h"
#include "tests/reservations/RezerwacjeFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>

namespace {

// The windows are program-wide pointers rather than members, which is why the lambdas below can
// use them without capturing anything.
class Okna_podzialu : public RezerwacjeTest {
protected:
    void SetUp() override {
        RezerwacjeTest::SetUp();
        // Sort order and filter are globals that outlive a test, so they are set before the list
        // is created.
        Sortowanie_rezerwa = "DATA_ROZ";
        Filtr_rezerwa.czysc();
        Kalkulacja_wyzywienia = "N";
        Rezerwa = new TRezerwa;
        Podzial_re = new TPodzial_re;
        Podzial_re->Po_podziale = Pokaz_zapisana_rezerwacje;
        Laczenie_re = new TLaczenie_re;
        Laczenie_re->Po_polaczeniu = Pokaz_zapisana_rezerwacje;
        Zawart_wyz = new TZawart_wyz;
        for (int nr : {101, 102, 103}) room(nr, 2, "100");
    }
    void TearDown() override {
        // Deletes in reverse order of creation; the pointers are then nulled so that nothing later
        // reaches a deleted window.
        for (QWidget* w : std::initializer_list<QWidget*>{Zawart_wyz, Laczenie_re, Podzial_re, Rezerwa}) delete w;
        Zawart_wyz = nullptr, Laczenie_re = nullptr, Podzial_re = nullptr, Rezerwa = nullptr;
        RezerwacjeTest::TearDown();
    }
    void commit() { Proc->IBTransaction1.commitRetaining(); }
    // The list on that reservation.
    void on(int id) {
        // Rereads the list first, so that rows the test has just inserted can be found. A failed
        // ASSERT leaves just this helper, and the calling test goes on.
        Rezerwa->Odswiez();
        ASSERT_TRUE(Rezerwa->Idz_do(id));
    }
    static QStringList items(QListWidget* l) {
        QStringList out;
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }
    static QStringList rows(QTableWidget* t) {
        QStringList out;
        for (int i = 0; i < t->rowCount(); ++i) out << t->item(i, 1)->text();
        return out;
    }
    // The number held for a reservation not yet saved. On an empty table max gives null, which
    // coalesce turns into 0, so 0 means nothing is held.
    qint64 held() { return number("select coalesce(max(REZ), 0) from LOCK"); }
};

TEST_F(Okna_podzialu, SplitFromTheList) {
    Rez jeden;
    jeden.pokoje = {101};
    const int jednopokojowa = reservation(jeden);
    Rez r;
    r.nr = 2, r.od = "2004-06-01", r.do_ = "2004-06-03", r.pokoje = {102, 103}, r.ilosc = 3, r.zal = "20";
    r.rozl = "T", r.cena_osnoc = "10";
    const int id = reservation(r);
    commit();

    on(jednopokojowa);
    {
        msg::MessageRecorder rec;
        msg::guarded([] { Rezerwa->PodzielClick(); });
        EXPECT_EQ(rec.texts(), QStringList{"Rezerwacji nie można podzielić, ponieważ obejmuje tylko jeden pokój !"});
    }
    EXPECT_FALSE(Podzial_re->isVisible());

    on(id);
    Rezerwa->PodzielClick();
    ASSERT_TRUE(Podzial_re->isVisible());
    EXPECT_EQ(Podzial_re->Label4->text(), "2/2004");
    EXPECT_EQ(items(Podzial_re->DBGrid1), (QStringList{"102", "103"}));
    EXPECT_EQ(Podzial_re->Wybor2->currentText(), "wg osobonoclegów");
    EXPECT_EQ(Podzial_re->Edit10->text(), "60,00");  // 2 nights × 3 × 10
    EXPECT_EQ(Podzial_re->Edit20->text(), "0,00");
    const qint64 numer = held();
    EXPECT_GT(numer, 0);

    // The two counts share the reservation's 3 guests: asking for 5 is cut to 3 and leaves 0 for
    // the new half, and giving the new half 1 lowers the first to 2.
    Podzial_re->CSpinEdit2->setValue(5);
    EXPECT_EQ(Podzial_re->CSpinEdit2->value(), 3);
    EXPECT_EQ(Podzial_re->CSpinEdit5->value(), 0);
    Podzial_re->CSpinEdit5->setValue(1);
    EXPECT_EQ(Podzial_re->CSpinEdit2->value(), 2);
    EXPECT_EQ(Podzial_re->CSpinEdit5->value(), 1);

    // Every room moved: refused, the window stays.
    Podzial_re->DBGrid1->setCurrentRow(0);
    // No row is selected again before the second click; the list has to keep a current row after a
    // removal for 103 to move as well.
    Podzial_re->UsunClick();
    Podzial_re->UsunClick();
    EXPECT_TRUE(items(Podzial_re->DBGrid1).isEmpty());
    {
        msg::MessageRecorder rec;
        msg::guarded([] { Podzial_re->Button1Click(); });
        EXPECT_EQ(rec.texts(), QStringList{"Musisz pozostawić przynajmniej jeden pokój !"});
    }
    EXPECT_TRUE(Podzial_re->isVisible());
    Podzial_re->DBGrid2->setCurrentRow(0);
    Podzial_re->DodajClick();
    EXPECT_EQ(items(Podzial_re->DBGrid1), QStringList{"102"});
    EXPECT_EQ(items(Podzial_re->DBGrid2), QStringList{"103"});
    // The cost follows the guests: 2 nights × 2 × 10 stay with the original and 2 × 1 × 10 go to
    // the new half.
    EXPECT_EQ(Podzial_re->Edit10->text(), "40,00");
    EXPECT_EQ(Podzial_re->Edit20->text(), "20,00");

    Podzial_re->Button1Click();
    EXPECT_FALSE(Podzial_re->isVisible());
    EXPECT_EQ(held(), 0);
    // The new reservation takes the number held since the window opened, with today's year and not
    // the 2004 of the stay.
    const QString nowa = QString("%1/%2").arg(numer).arg(Data_dzis().left(4));
    EXPECT_EQ(Rezerwa->Query1.asInt("ID_REZ"), id);
    // Multiplying by 100 and casting makes the deposit of 20 read 2000 whatever its scale. It
    // stays whole with the original, the new half gets 0, and the one-room reservation is
    // untouched.
    EXPECT_EQ(column("select LISTA_POK || ' ' || cast(ZAL * 100 as bigint) || ' ' || ILOSC as R from L_REZERWA"
                     " order by ID_REZ",
                     "R"),
              (QStringList{"101 0 2", "102 2000 2", "103 0 1"}));
    EXPECT_EQ(number("select count(*) from L_REZERWA where CALY_NR_REZ = :N and LISTA_POK = '103'", {{"N", nowa}}), 1);
}

TEST_F(Okna_podzialu, CancelledSplitChangesNothingAndFreesTheNumber) {
    Rez r;
    r.pokoje = {101, 102};
    const int id = reservation(r);
    commit();
    on(id);
    Rezerwa->PodzielClick();
    EXPECT_GT(held(), 0);
    Podzial_re->DBGrid1->setCurrentRow(0);
    // Moves a room before cancelling, so the checks below show that a move stays in the window
    // until the split is saved.
    Podzial_re->UsunClick();
    Podzial_re->Button2Click();
    EXPECT_FALSE(Podzial_re->isVisible());
    EXPECT_EQ(held(), 0);
    EXPECT_EQ(number("select count(*) from L_REZERWA"), 1);
    EXPECT_EQ(column("select NR_POK from L_POKREZ where ID_REZ = :R order by NR_POK", "NR_POK", {{"R", id}}),
              (QStringList{"101", "102"}));
}

// "&Podziel" with the planner still open on a half keeps the week shown there.
TEST_F(Okna_podzialu, SplitStoresTheWeekOfAnOpenPlanner) {
    Rez r;
    r.pokoje = {101, 102};
    const int id = reservation(r);
    for (const char* d : {"2004-05-10", "2004-05-11", "2004-05-12"})
        sql("insert into L_WYZYW (ID_PB, MENU, ID_REZ, DATA, MENU_2) values (0, 'R', :R, :D, 2)",
            {{"R", id}, {"D", QString(d)}});
    commit();
    on(id);
    Rezerwa->PodzielClick();
    Podzial_re->DBGrid1->setCurrentRow(1);
    Podzial_re->UsunClick();
    Podzial_re->Button6Click();
    ASSERT_TRUE(Zawart_wyz->isVisible());
    EXPECT_EQ(Zawart_wyz->windowTitle(), "Wyżywienie dla nowej rezerwacji");
    Zawart_wyz->CSpinEdit(13)->setValue(1);  // Monday 2004-05-10, whole dinners
    // Pressed with the planner still open, when the 1 typed above has not been confirmed by
    // closing it.
    Podzial_re->Button1Click();
    EXPECT_FALSE(Zawart_wyz->isVisible());
    // The 2 dinners of that day are shared: 1 for the new half leaves 1 with the original. The new
    // reservation is expected under the next identifier, id + 1.
    EXPECT_EQ(column("select ID_REZ || ' ' || MENU_2 as R from L_WYZYW where DATA = '2004-05-10' order by ID_REZ", "R"),
              (QStringList{QString("%1 1").arg(id), QString("%1 1").arg(id + 1)}));
}

TEST_F(Okna_podzialu, MergeFromTheList) {
    Rez r;
    r.pokoje = {101}, r.ilosc = 2;
    const int baza = reservation(r);
    r.nr = 2, r.pokoje = {102}, r.ilosc = 3;
    reservation(r);
    // Differs in its arrival day, which keeps it out of the candidates offered for merging below.
    r.nr = 3, r.pokoje = {103}, r.od = "2004-05-11";
    reservation(r);
    commit();

    on(baza);
    Rezerwa->PolaczClick();
    ASSERT_TRUE(Laczenie_re->isVisible());
    EXPECT_EQ(Laczenie_re->Label4->text(), "1/2004");
    EXPECT_EQ(rows(Laczenie_re->DBGrid1), QStringList{"1/2004"});
    EXPECT_EQ(rows(Laczenie_re->DBGrid2), QStringList{"2/2004"});
    {
        msg::MessageRecorder rec;
        msg::guarded([] { Laczenie_re->Button1Click(); });
        EXPECT_EQ(rec.texts(), QStringList{"Musisz wybrać jeszcze jedną rezerwację !"});
    }
    Laczenie_re->DBGrid2->selectRow(0);
    Laczenie_re->DodajClick();
    EXPECT_EQ(rows(Laczenie_re->DBGrid1), (QStringList{"1/2004", "2/2004"}));
    // Guests are added up, 2 + 3 = 5.
    EXPECT_EQ(Laczenie_re->CSpinEdit2->value(), 5);
    Laczenie_re->DBGrid1->selectRow(0);
    {
        msg::MessageRecorder rec;
        msg::guarded([] { Laczenie_re->UsunClick(); });
        EXPECT_EQ(rec.texts(), QStringList{"Nie można usunąć rezerwacji podstawowej !"});
    }
    Laczenie_re->Memo1->setPlainText("Razem");
    Laczenie_re->Button1Click();
    EXPECT_FALSE(Laczenie_re->isVisible());
    // 2/2004 is gone and its room belongs to the base. The coalesce is needed because joining a
    // null note would make the whole text null.
    EXPECT_EQ(column("select CALY_NR_REZ || ' ' || LISTA_POK || ' ' || ILOSC || ' ' || coalesce(UWAGI_REZ, '') as R "
                     "from L_REZERWA"
                     " order by ID_REZ",
                     "R"),
              (QStringList{"1/2004 101,102 5 Razem", "3/2004 103 3 "}));
    EXPECT_EQ(Rezerwa->Query1.asInt("ID_REZ"), baza);
}

}  // namespace
