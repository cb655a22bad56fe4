// The chart window and its two dialogs driven as a manager does: the scales, the texts of the
// picture, the bars as painted and the hint of the bar under the mouse.
#include "reports/ui/Statystyka.h"
#include "tests/reports/Hotel_luty_2004.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Turns ticks into plain pairs of pixel height above the base line and label, which compare by
// value with the lists built by rowne().
std::vector<std::pair<int, QString>> podzialki(const std::vector<Podzialka>& s) {
    std::vector<std::pair<int, QString>> v;
    for (const Podzialka& p : s) v.emplace_back(p.p, p.etykieta);
    return v;
}

// Builds the expected scale: tick k stands k * krok pixels high and reads k * w. For example
// rowne(2, 200, 1) is 200 "1" and 400 "2".
std::vector<std::pair<int, QString>> rowne(int n, int krok, qint64 w) {
    std::vector<std::pair<int, QString>> v;
    for (int k = 1; k <= n; ++k) v.emplace_back(k * krok, QString::number(k * w));
    return v;
}

// The expected scales fit the largest number of ticks up to ten that divides the maximum evenly:
// 36 gives nine steps of 4, while 37 leaves a single tick. The pixel step is 400 divided by that
// number and cut down, so nine ticks are 44 apart and the top one stands at 396, not 400.
TEST(Skala_wykresu, OccupancyTicksAreWholeNumbers) {
    EXPECT_EQ(podzialki(Skala_oblozenia(36)), rowne(9, 44, 4));
    EXPECT_EQ(podzialki(Skala_oblozenia(37)), rowne(1, 400, 37));
    EXPECT_EQ(podzialki(Skala_oblozenia(40)), rowne(10, 40, 4));
    EXPECT_EQ(podzialki(Skala_oblozenia(2)), rowne(2, 200, 1));
    EXPECT_EQ(podzialki(Skala_oblozenia(7)), rowne(7, 57, 1));
    EXPECT_EQ(podzialki(Skala_oblozenia(1000)), rowne(10, 40, 100));
}

// Always ten ticks here, 40 pixels apart, each worth a tenth of the maximum: for 122,00 the third
// is 36,60 at 120.
TEST(Skala_wykresu, TurnoverTicksAreTenthsOfTheLargestAmount) {
    const auto s = podzialki(Skala_obrotow(Kwota::z_tekstu("122,00")));
    ASSERT_EQ(s.size(), 10u);
    EXPECT_EQ(s[0], std::make_pair(40, QString("12,20")));
    EXPECT_EQ(s[2], std::make_pair(120, QString("36,60")));
    EXPECT_EQ(s[9], std::make_pair(400, QString("122,00")));
    // Tenths of an odd grosz round half up.
    EXPECT_EQ(podzialki(Skala_obrotow(Kwota::z_tekstu("0,15")))[0].second, "0,02");
    // Each label has to come from the maximum itself. A tenth rounded first would be 10000,00, and
    // ten of those would read 100000,00 at the top.
    EXPECT_EQ(podzialki(Skala_obrotow(Kwota::z_tekstu("99999,99")))[9].second, "99999,99");
}

// Gives the dialogs a chart window by pointing the global Stat at the member stat, which the tests
// then inspect. TearDown clears the pointer before the member is destroyed, so it never outlives
// its window.
class Wykresy : public Hotel_luty_2004 {
protected:
    void SetUp() override {
        // The base comes first, as the inserts below need its database; TearDown runs the other
        // way round.
        Hotel_luty_2004::SetUp();
        // May holds a receipt and an invoice of the same day and amount, a correction of -22,00
        // and a purchase. June holds just a correction and a purchase, so it has no positive
        // turnover.
        dok(1, "PA", "2004-05-03", "100.00", "122.00");
        dok(2, "FS", "2004-05-03", "100.00", "122.00", "P");
        dok(3, "KFS", "2004-05-10", "-18.03", "-22.00");
        dok(4, "FZ", "2004-05-12", "500.00", "615.00");
        dok(5, "KFS", "2004-06-10", "-18.03", "-22.00");
        dok(6, "FZ", "2004-06-12", "500.00", "615.00");
        Proc->IBTransaction1.commitRetaining();
        Stat = &stat;
        // Lets the widget count as visible for isVisible() without a window appearing on the
        // screen.
        stat.setAttribute(Qt::WA_DontShowOnScreen);
    }
    void TearDown() override {
        Stat = nullptr;
        Hotel_luty_2004::TearDown();
    }
    static void dok(int id, const char* typ, const char* data, const char* netto, const char* brutto,
                    const char* status = "N") {
        // The id fills the lowest marker, and the five texts then replace the others in a single
        // pass. Amounts go into the statement as they are, so they need a decimal point.
        sql(QStringLiteral("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, DATA_SPR, WART_NU, WART_BU, STATUS)"
                           " values (%1, '%2', '%3', %4, %5, '%6')")
                .arg(id)
                .arg(typ, data, netto, brutto, status));
    }
    // Paints through Rysuj into an image of the window's size, so pixels can be checked without a
    // screen.
    QImage obraz() const {
        QImage i(stat.size(), QImage::Format_RGB32);
        QPainter p(&i);
        stat.Rysuj(p);
        return i;
    }
    // Per-day bar i's front face and the hint slot centre.
    static int x_dnia(int i) { return 19 * i + 75; }
    // The same for the year's twelve bars, whose slots are 50 pixels apart: February is at 50 * 2
    // + 57 = 157.
    static int x_miesiaca(int i) { return 50 * i + 57; }

    TStat stat;
};

// The colour of a bar's front face, used to tell a painted bar from the background at one pixel.
const QColor Przod(34, 145, 255);

TEST_F(Wykresy, OccupancyPerDayAndPerMonth) {
    TWykres_stat_1 d;
    d.Pokaz(QDate(2004, 2, 20));
    EXPECT_EQ(d.CSpinEdit1->value(), 2004);
    EXPECT_EQ(d.Wybor1->currentText(), "Luty");
    EXPECT_TRUE(d.RB1->isChecked());
    d.Button1->click();
    EXPECT_TRUE(stat.isVisible());
    EXPECT_EQ(stat.Tag, 1);
    EXPECT_EQ(stat.windowTitle(), "Statystyka obłożenia w osobonoclegach za miesiąc luty 2004r.");
    QStringList t = stat.Teksty();
    // Four heading texts, 29 days of a leap February, two scale labels and the total. The indexes
    // below rely on this order: day 29 is at 4 + 28 = 32.
    ASSERT_EQ(t.size(), 4 + 29 + 2 + 1);
    EXPECT_EQ(t.mid(0, 4), QStringList({"dni miesiąca", "ilość", "osobonoclegów", "Luty 2004 r."}));
    EXPECT_EQ(t[4], "1");
    EXPECT_EQ(t[32], "29");
    EXPECT_EQ(t.mid(33, 2), QStringList({"1", "2"}));  // the scale of a largest value of 2
    // 9 person-nights out of 145 offered beds make 6,21%.
    EXPECT_EQ(t.last(), "Razem:  9 ~ 6,21%");
    // Bars stand on the line y = 515 and the largest is 400 pixels high. With a maximum of 2, a
    // value of 2 reaches 115, a value of 1 reaches 315 and 0 stays at 515.
    EXPECT_EQ(stat.Gora_slupka(15), 115);
    EXPECT_EQ(stat.Gora_slupka(1), 315);
    EXPECT_EQ(stat.Gora_slupka(2), 515);
    // Hints: a bar's person-nights and its own share of the beds offered that day.
    EXPECT_EQ(stat.Wartosc_slupka(stat.Slupek(x_dnia(15), 300)), "2 ~ 33,33%");
    EXPECT_EQ(stat.Wartosc_slupka(stat.Slupek(x_dnia(1), 400)), "1 ~ 20,00%");
    EXPECT_EQ(stat.Slupek(x_dnia(1), 300), 0);  // above the bar
    EXPECT_EQ(stat.Slupek(x_dnia(2), 514), 0);  // a bar of 0
    // The base line itself no longer belongs to the bar.
    EXPECT_EQ(stat.Slupek(x_dnia(15), 515), 0);
    // The slots touch: the pixel where bar 16 covers bar 15 still belongs to 15.
    EXPECT_EQ(stat.Slupek(19 * 15 + 84, 300), 15);
    // Pixel 19 * 15 + 84 = 369 is the last of slot 15 and 19 * 16 + 66 = 370 the first of slot 16,
    // so no pixel is left between them.
    EXPECT_EQ(stat.Slupek(19 * 16 + 66, 300), 16);
    const QImage i = obraz();
    EXPECT_EQ(i.pixelColor(x_dnia(15), 300), Przod);
    EXPECT_NE(i.pixelColor(x_dnia(2), 300), Przod);

    d.RB2->click();
    EXPECT_FALSE(d.Wybor1->isEnabled());
    d.Button1->click();
    EXPECT_EQ(stat.windowTitle(), "Statystyka obłożenia w osobonoclegach za rok 2004");
    t = stat.Teksty();
    EXPECT_EQ(t[3], "2004 r.");
    EXPECT_EQ(t[4 + 11], "12");
    EXPECT_EQ(t.last(), "Razem:  13 ~ 0,60%");
    EXPECT_EQ(stat.Wartosc_slupka(stat.Slupek(x_miesiaca(2), 300)), "9 ~ 6,21%");
    // Per month the six pixels between two bars show nothing.
    EXPECT_EQ(stat.Slupek(50 * 2 + 79, 300), 2);
    // Bar 2 ends at 179 and bar 3 starts at 186, so 182 lies in the gap.
    EXPECT_EQ(stat.Slupek(50 * 2 + 82, 300), 0);
    EXPECT_EQ(stat.Slupek(50 * 3 + 36, 500), 3);

    // A year without nights: the picture shrinks to one message, and the bars of the previous
    // chart must not answer to the mouse any more.
    d.CSpinEdit1->setValue(2003);
    d.Button1->click();
    EXPECT_EQ(stat.Teksty(), QStringList{"Brak noclegów w wybranym okresie !"});
    EXPECT_EQ(stat.Slupek(x_miesiaca(2), 514), 0);
}

TEST_F(Wykresy, TurnoverPerDayPerMonthAndNothingPositive) {
    TWykres_stat_2 d;
    d.Pokaz(QDate(2004, 5, 1));
    EXPECT_EQ(d.Wybor2->currentText(), "netto");
    d.Wybor2->setCurrentText("brutto");
    d.Button1->click();
    EXPECT_EQ(stat.Tag, 2);
    EXPECT_EQ(stat.windowTitle(), "Statystyka obrotów brutto za miesiąc maj 2004r.");
    QStringList t = stat.Teksty();
    EXPECT_EQ(t.mid(0, 4), QStringList({"dni miesiąca", "obrót", "brutto", "Maj 2004 r."}));
    // After the headings and the 31 day labels come ten scale labels, and the last is the maximum.
    EXPECT_EQ(t.mid(4 + 31, 10).last(), "122,00");
    // 122,00 counted once for the receipt and its invoice, less the correction of 22,00.
    EXPECT_EQ(t.last(), "Razem:  100,00");
    // The receipt and its invoice: one bar of 122,00 at the top; the correction below the base.
    EXPECT_EQ(stat.Dane().wartosci[2], 12200);
    EXPECT_EQ(stat.Gora_slupka(3), 115);
    // A negative bar hangs below the line: 22 / 122 * 400 is about 72 pixels, and 515 + 72 = 587.
    EXPECT_EQ(stat.Gora_slupka(10), 587);
    EXPECT_EQ(stat.Gora_slupka(12), 515);  // the purchase invoice counts nothing
    EXPECT_EQ(stat.Wartosc_slupka(stat.Slupek(x_dnia(3), 300)), "122,00");
    EXPECT_EQ(stat.Slupek(x_dnia(10), 514), 0);
    const QImage i = obraz();
    EXPECT_EQ(i.pixelColor(x_dnia(10), 560), Przod);
    EXPECT_EQ(i.pixelColor(x_dnia(3), 200), Przod);

    d.Wybor2->setCurrentText("netto");
    d.RB2->click();
    d.Button1->click();
    EXPECT_EQ(stat.windowTitle(), "Statystyka obrotów netto za rok 2004");
    t = stat.Teksty();
    EXPECT_EQ(t[2], "netto");
    // May is 100,00 - 18,03 = 81,97 net and June is -18,03, which leaves 63,94 for the year.
    EXPECT_EQ(t.last(), "Razem:  63,94");
    EXPECT_EQ(stat.Wartosc_slupka(5), "81,97");
    EXPECT_EQ(stat.Wartosc_slupka(6), "-18,03");

    // A typed kind other than "netto" is gross under its own name.
    d.Wybor2->setCurrentText("Brutto");
    d.Button1->click();
    EXPECT_EQ(stat.windowTitle(), "Statystyka obrotów brutto za rok 2004");
    EXPECT_EQ(stat.Teksty()[2], "Brutto");

    // June holds only a correction and a purchase.
    d.RB1->click();
    d.Wybor1->setCurrentText("Czerwiec");
    d.Button1->click();
    EXPECT_EQ(stat.Teksty(), QStringList{"Brak obrotów w wybranym okresie !"});
    EXPECT_EQ(stat.Slupek(x_dnia(10), 514), 0);
}

TEST_F(Wykresy, HintFollowsTheMouseAndGoesWithIt) {
    TWykres_stat_1 d;
    d.Pokaz(QDate(2004, 2, 1));
    d.Button1->click();
    // Sends a move straight to the window, so the real pointer does not matter. Global coordinates
    // are passed as well, worked out from the window's own position.
    auto ruch = [&](int x, int y) {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, y), stat.mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&stat, &e);
    };
    ruch(x_dnia(16), 400);
    EXPECT_TRUE(stat.Podpowiedz->isVisible());
    EXPECT_EQ(stat.Podpowiedz->text(), "2 ~ 33,33%");
    // Above the bar's top at 115, so the hint has to go although the mouse is still in the same
    // column.
    ruch(x_dnia(16), 100);
    EXPECT_FALSE(stat.Podpowiedz->isVisible());
    ruch(x_dnia(28), 400);
    EXPECT_EQ(stat.Podpowiedz->text(), "2 ~ 33,33%");
    EXPECT_TRUE(stat.Podpowiedz->isVisible());
    QEvent wyjscie(QEvent::Leave);
    QApplication::sendEvent(&stat, &wyjscie);
    EXPECT_FALSE(stat.Podpowiedz->isVisible());
    // The hint is brought back first, so that the close has one to hide. The dialog that opened
    // the chart stays open.
    ruch(x_dnia(28), 400);
    stat.close();
    EXPECT_FALSE(stat.Podpowiedz->isVisible());
    EXPECT_TRUE(d.isVisible());
}

}  // namespace
