// The room plan: period, navigation, drawing to the pixel, hints.
#include "main/Plan_model.h"
#include "main/Plan_podpowiedz.h"
#include "main/ui/Plan_widok.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>

namespace {

using Rekordy = std::array<std::vector<Rekord_planu>, Liczba_rodzajow>;

// Builds the room list in the order given; this order decides the rows of the plan.
std::vector<Pokoj_planu> pokoje(std::initializer_list<int> numery) {
    std::vector<Pokoj_planu> p;
    for (int n : numery) p.push_back({n, 2});
    return p;
}

QColor piksel(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

// Draws through Rysuj straight into an image, so no window has to be shown. The magenta ground is
// none of the plan's colours and makes any part left undrawn stand out.
QImage narysuj(const TPlan_widok& w, QSize rozmiar = {800, 300}) {
    QImage img(rozmiar, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    QPainter p(&img);
    w.Rysuj(p, rozmiar);
    return img;
}

// Any pixel of the colour in the rectangle.
bool jest_kolor(const QImage& img, const QRect& r, const std::function<bool(QColor)>& warunek) {
    // QRect counts its last row and column as inside, so bottom() is top + height - 1 and the
    // loops need <=.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (warunek(img.pixelColor(x, y))) return true;
    return false;
}

// Red stands for stays, lime for confirmed and yellow for unconfirmed reservations, black for
// closures, blue for overbooking. The last two are the empty cells of even and odd rows; room rows
// begin at 2, so the first room is on the grey.
const QColor kCzerwony(255, 0, 0), kLimonka(0, 255, 0), kZolty(255, 255, 0), kCzarny(0, 0, 0), kNiebieski(0, 0, 255),
    kParzysty(245, 245, 245), kBialy(255, 255, 255);

}  // namespace

TEST(PlanOkres, ThreeMonthsAroundTheShownMonthAcrossYearEnds) {
    struct Przypadek {
        // The shown year and month, then the period expected around it: the month before, the
        // shown month and the month after, with their lengths in d1, d2 and d3.
        int rok, miesiac;
        const char *poczatek, *koniec, *pierwszy;
        int d1, d2, d3;
    } przypadki[] = {
        {2005, 1, "2004-12-01", "2005-02-31", "2005-01-01", 31, 31, 28},
        {2005, 12, "2005-11-01", "2006-01-31", "2005-12-01", 30, 31, 31},
        {2004, 3, "2004-02-01", "2004-04-31", "2004-03-01", 29, 31, 30},
        {2100, 1, "2099-12-01", "2100-02-31", "2100-01-01", 31, 31, 28},
    };
    for (const auto& c : przypadki) {
        const Okres_planu o = Okres_planu::Dla(c.rok, c.miesiac);
        EXPECT_EQ(o.poczatek, c.poczatek) << c.rok << "-" << c.miesiac;
        EXPECT_EQ(o.koniec, c.koniec);
        EXPECT_EQ(o.pierwszy_dzien, c.pierwszy);
        EXPECT_EQ(o.d1, c.d1);
        EXPECT_EQ(o.d2, c.d2);
        EXPECT_EQ(o.d3, c.d3);
        // Columns are counted from 1, so the shown month begins right after the d1 days of the
        // month before: with December in front, 31 + 1 = column 32. Kolumna must turn the date
        // back into the same number.
        EXPECT_EQ(o.Data_kolumny(o.d1 + 1), c.pierwszy);
        EXPECT_EQ(o.Kolumna(c.pierwszy), o.d1 + 1);
    }
    // 2004-12-01 was a Wednesday, 2005-01-01 a Saturday.
    const Okres_planu o = Okres_planu::Dla(2005, 1);
    // Weekdays run from 1 for Monday to 7 for Sunday. Column d1 + 2 is 2 January, the day after
    // the Saturday, hence 7.
    EXPECT_EQ(o.Dzien_tyg_okresu, 3);
    EXPECT_EQ(o.Dzien_tyg_miesiaca, 6);
    EXPECT_EQ(o.Dzien_tyg_kolumny(o.d1 + 2), 7);
    // 31 + 31 + 28 = 90 columns. The last one gives the real last day, 28 February, although the
    // end of the period is written with day 31.
    EXPECT_EQ(o.Data_kolumny(o.Kolumny()), "2005-02-28");
    // A name that is no month gives 0, which no real month has.
    EXPECT_EQ(Numer_miesiaca("Październik"), 10);
    EXPECT_EQ(Numer_miesiaca("Foo"), 0);
}

TEST(PlanNawigacja, StepsAndLimits) {
    enum Krok { RokWstecz, RokNaprzod, MiesWstecz, MiesNaprzod };
    struct Przypadek {
        int rok, miesiac;
        Krok krok;
        int nowy_rok, nowy_miesiac;
        // Whether the step reports a change. At a limit it returns false and the month stays as it
        // was.
        bool zmiana;
        bool wstecz_rok, naprzod_rok, wstecz, naprzod;  // buttons enabled afterwards
    } przypadki[] = {
        {2004, 3, RokWstecz, 2003, 3, true, false, true, true, true},
        {2004, 1, RokWstecz, 2003, 1, true, false, true, false, true},
        {2003, 5, RokWstecz, 2003, 5, false, false, true, true, true},
        {2003, 1, MiesWstecz, 2003, 1, false, false, true, false, true},
        {2014, 12, MiesNaprzod, 2015, 1, true, true, true, true, true},
        {2015, 12, MiesNaprzod, 2016, 1, true, true, true, true, true},
        {2015, 6, RokNaprzod, 2016, 6, true, true, true, true, true},
        {2026, 1, MiesWstecz, 2025, 12, true, true, true, true, true},
        {2099, 11, MiesNaprzod, 2099, 12, true, true, false, true, false},
        {2099, 12, MiesNaprzod, 2099, 12, false, true, false, true, false},
        {2098, 4, RokNaprzod, 2099, 4, true, true, false, true, true},
        {2099, 4, RokNaprzod, 2099, 4, false, true, false, true, true},
    };
    for (const auto& c : przypadki) {
        TPlan_model m;
        m.Ustaw_miesiac(c.rok, c.miesiac);
        // Cleared after the month is set, so a true value at the end can come only from the step
        // itself.
        m.Przewin_plan = false;
        bool zmiana = false;
        switch (c.krok) {
        case RokWstecz: zmiana = m.Wstecz_rok(); break;
        case RokNaprzod: zmiana = m.Naprzod_rok(); break;
        case MiesWstecz: zmiana = m.Wstecz(); break;
        case MiesNaprzod: zmiana = m.Naprzod(); break;
        }
        // Names the case in the report of any failure below, as the loop's checks all share the
        // same lines.
        SCOPED_TRACE(testing::Message() << c.rok << "-" << c.miesiac << " step " << c.krok);
        EXPECT_EQ(zmiana, c.zmiana);
        EXPECT_EQ(m.Rok(), c.nowy_rok);
        EXPECT_EQ(m.Miesiac(), c.nowy_miesiac);
        EXPECT_TRUE(m.Przewin_plan);  // even a refused step scrolls at the next drawing
        EXPECT_EQ(m.Wstecz_rok_aktywny(), c.wstecz_rok);
        EXPECT_EQ(m.Naprzod_rok_aktywny(), c.naprzod_rok);
        EXPECT_EQ(m.Wstecz_aktywny(), c.wstecz);
        EXPECT_EQ(m.Naprzod_aktywny(), c.naprzod);
        EXPECT_EQ(m.Okres().y2, c.nowy_rok);
    }
}

TEST(PlanNawigacja, LegendShowsMonthAndButtonsFollow) {
    TPlan_widok plan;
    TPlan_legenda legenda(&plan);
    // The month is set on the model directly, past the legend, so the legend has to be refreshed
    // by hand. The clicks below need no such call.
    plan.Model().Ustaw_miesiac(2003, 2);
    legenda.Odswiez();
    EXPECT_EQ(legenda.Edit1->text(), "Luty");
    EXPECT_EQ(legenda.Edit2->text(), "2003");
    EXPECT_FALSE(legenda.Wstecz_rok->isEnabled());
    EXPECT_TRUE(legenda.Wstecz->isEnabled());
    // From February to January 2003, the lowest month there is, so the button turns itself off.
    legenda.Wstecz->click();
    EXPECT_EQ(legenda.Edit1->text(), "Styczeń");
    EXPECT_FALSE(legenda.Wstecz->isEnabled());
    legenda.Wstecz->click();  // disabled: nothing happens
    EXPECT_EQ(plan.Model().Miesiac(), 1);
    // Leaving 2003 by the year button turns the year back on again.
    legenda.Naprzod_rok->click();
    EXPECT_EQ(legenda.Edit2->text(), "2004");
    EXPECT_TRUE(legenda.Wstecz_rok->isEnabled());
}

class PlanRysowanie : public ::testing::Test {
protected:
    // January 2005 shown: the grid starts at 1 January (column 32), room 101 in the top row.
    void SetUp() override {
        // A fixed size, since the pixel positions in the tests and the number of visible columns
        // depend on it.
        plan.resize(800, 300);
        plan.Model().Ustaw_miesiac(2005, 1);
    }
    // Fills the model and lays out the grid, in this order, as the layout needs the rooms and the
    // period. The default for today lies outside December 2004 to February 2005, so no column is
    // marked as today unless a test asks for it.
    void wypelnij(const Rekordy& r, const QString& dzis = "2004-06-01") {
        plan.Model().Wypelnij(pokoje({0, 101, 102, 103, 104, 105, 106}), r, dzis);
        plan.Uloz_siatke();
        // The coordinates in the tests count from here: column 32 is 1 January and rows 0 and 1
        // are headings. A failure here ends only this helper, not the test that called it.
        ASSERT_EQ(plan.Lewa_kolumna(), 32);
        ASSERT_EQ(plan.Gorny_wiersz(), 2);
    }
    // Top of a row on the image: the first room row starts at 57 and each row takes 17 pixels, so
    // row 5 gives 57 + 51 = 108. True only while row 2 is at the top.
    static int y_wiersza(int wiersz) { return 57 + 17 * (wiersz - 2); }
    TPlan_widok plan;
};

TEST_F(PlanRysowanie, BarsOfEveryKindSitWhereTheDaysAre) {
    Rekordy r;
    // The two stays in room 105 meet on 27 January: one guest leaves on the day the next one
    // arrives.
    r[Pobyt_aktualny] = {{101, "2005-01-05", "2005-01-06", "Kowalski"},
                         {105, "2005-01-25", "2005-01-27", "Nowak"},
                         {105, "2005-01-27", "2005-01-29", "Wiśniewski"}};
    r[Rez_potwierdzona] = {{102, "2005-01-10", "2005-01-12", "Zieliński Jan"}};
    r[Rez_niepotwierdzona] = {{103, "2004-12-20", "2005-01-03", "Lewandowski"}};
    r[Pokoj_nieczynny] = {{104, "2005-01-15", "2005-01-16", ""}};
    // Room number 0 stands for the whole property. The list of rooms has a 0 as well, but it must
    // not become a row.
    r[Obiekt_nieczynny] = {{0, "2005-01-20", "2005-01-22", ""}};
    wypelnij(r);
    EXPECT_EQ(plan.Model().Pokoje().size(), 6u);  // room 0 is no row
    const QImage img = narysuj(plan);

    // One-night stay, room 101 (row 2): body from x1 = 45 + 23*4 + 18 = 155 to x2 = 165,
    // rounded ends 5 pixels either side, top 14 of the row's 16 pixels.
    const int y1 = y_wiersza(2);
    EXPECT_EQ(piksel(img, 157, y1), kCzerwony);
    EXPECT_EQ(piksel(img, 164, y1 + 13), kCzerwony);
    // The ends are checked at half height, where a rounded end reaches farthest out; at the top
    // and bottom edges the same columns could already lie outside the curve.
    EXPECT_EQ(piksel(img, 151, y1 + 7), kCzerwony);  // rounded start
    EXPECT_EQ(piksel(img, 168, y1 + 7), kCzerwony);  // rounded end
    EXPECT_EQ(piksel(img, 148, y1 + 7), kParzysty);
    EXPECT_EQ(piksel(img, 171, y1 + 7), kParzysty);
    EXPECT_EQ(piksel(img, 163, y1 + 14), kParzysty);  // below the bar
    // One character of the name, white on red.
    EXPECT_TRUE(jest_kolor(img, QRect(155, y1, 8, 14), [](QColor c) { return c.green() > 180 && c.blue() > 180; }));

    // Confirmed reservation, room 102 (odd row: white cells), 10-12 January, name in black.
    const int y2 = y_wiersza(3);
    // Day d begins at x = 45 + 23 * (d - 1). The 10th starts at 252 and the bar 18 pixels later,
    // at 270; the 12th starts at 298, where 302 still belongs to the bar and 309 is free.
    EXPECT_EQ(piksel(img, 45 + 23 * 9 + 18, y2 + 1), kLimonka);
    EXPECT_EQ(piksel(img, 45 + 23 * 11 + 4, y2 + 13), kLimonka);
    EXPECT_EQ(piksel(img, 45 + 23 * 11 + 11, y2 + 7), kBialy);
    EXPECT_TRUE(jest_kolor(img, QRect(270, y2, 33, 14), [](QColor c) { return c.red() < 80 && c.green() < 80; }));

    // Unconfirmed reservation from before the first visible day: square start at x = 45.
    const int y3 = y_wiersza(4);
    // Taken on the lowest line of the bar, below the letters, so that the name cannot hide the
    // colour. A square start fills this corner, where a rounded one would leave it open.
    EXPECT_EQ(piksel(img, 45, y3 + 13), kZolty);  // under the name
    EXPECT_NE(piksel(img, 44, y3 + 13), kZolty);
    EXPECT_EQ(piksel(img, 45 + 23 * 2 + 4, y3 + 7), kZolty);  // ends 5 pixels into 3 January
    EXPECT_EQ(piksel(img, 45 + 23 * 2 + 12, y3 + 7), kParzysty);

    // Closure of room 104 only, 15-16 January.
    const int y4 = y_wiersza(5);
    // 15 January begins at 45 + 322 = 367, so 386 lies in the right part of the day, where the
    // closure has begun. The other rows are checked at the same x to show that only room 104 is
    // closed.
    EXPECT_EQ(piksel(img, 45 + 23 * 14 + 19, y4 + 7), kCzarny);
    for (int w : {2, 3, 4, 6, 7}) EXPECT_NE(piksel(img, 45 + 23 * 14 + 19, y_wiersza(w) + 7), kCzarny) << w;

    // Closure of the whole property, 20-22 January: black on every room row, over the stays.
    for (int w = 2; w <= 7; ++w) EXPECT_EQ(piksel(img, 45 + 23 * 20 + 10, y_wiersza(w) + 7), kCzarny) << w;

    // Departure and arrival on 27 January in room 105: the two ends do not touch.
    const int K = 45 + 23 * 26;
    const int y5 = y_wiersza(6);
    // K is 45 + 598 = 643. The departing guest's bar fills the left of the day, at 647 and 651,
    // and the arriving guest's begins again by 657. The three pixels 653 to 655 between them must
    // show the empty cell.
    EXPECT_EQ(piksel(img, K + 4, y5 + 7), kCzerwony);
    EXPECT_EQ(piksel(img, K + 8, y5 + 7), kCzerwony);
    for (int x = K + 10; x <= K + 12; ++x) EXPECT_EQ(piksel(img, x, y5 + 7), kParzysty) << x;
    EXPECT_EQ(piksel(img, K + 14, y5 + 7), kCzerwony);
    EXPECT_EQ(piksel(img, K + 19, y5 + 13), kCzerwony);
}

// A name longer than its bar is cut after a whole letter and ended with "…" inside the bar; the
// hint holds it whole.
TEST_F(PlanRysowanie, NameLongerThanItsBarEndsWithAnEllipsisInsideTheBar) {
    // Wide letters, so that the name is longer than the bars of 56 and 33 pixels in any usual
    // font.
    const QString dluga = QStringLiteral("WWWWWWWWWW Mmmmmmmmmmm");
    struct Przypadek {
        QString nazwa;
        int szerokosc;
        // True where the name must come back unchanged.
        bool cala;
    };
    for (const Przypadek& c : std::vector<Przypadek>{{"Nowak", 56, true},
                                                     {dluga, 56, false},
                                                     {dluga, 33, false},
                                                     {"Wiśniewski Józef", 10, false},
                                                     {"Kowalski Jan", 600, true},
                                                     {"Kowalski Jan", 3, false}}) {
        SCOPED_TRACE(c.nazwa.toStdString() + " " + std::to_string(c.szerokosc));
        // The width is in pixels and the result depends on the font, so shortened names are
        // checked by their form and not by an exact text.
        const QString t = TPlan_widok::Napis_paska(c.nazwa, c.szerokosc);
        if (c.cala) {
            EXPECT_EQ(t, c.nazwa);
            continue;
        }
        // An empty text is a valid result for a very narrow bar, such as the one of 3 pixels.
        if (t.isEmpty()) continue;  // not even the ellipsis fits
        ASSERT_TRUE(t.endsWith(QChar(0x2026))) << t.toStdString();
        // What stands before the ellipsis must be an unchanged beginning of the name, without a
        // space left hanging at the cut.
        const QString poczatek = t.chopped(1);
        EXPECT_TRUE(c.nazwa.startsWith(poczatek)) << t.toStdString();
        EXPECT_FALSE(poczatek.endsWith(' '));
    }
    EXPECT_EQ(TPlan_widok::Napis_paska(QString(), 56), QString());

    // Drawn: nothing of the name passes the bar's end (three nights, 10-13 January, room 102).
    Rekordy r;
    r[Rez_potwierdzona] = {{102, "2005-01-10", "2005-01-13", dluga}};
    wypelnij(r);
    const QImage img = narysuj(plan);
    const int y = y_wiersza(3);
    // The bar runs from 45 + 207 + 18 = 270 to 45 + 276 + 5 = 326. Letters are looked for in its
    // first 20 pixels and must be absent from the 40 pixels after its end.
    const int x1 = 45 + 23 * 9 + 18, x2 = 45 + 23 * 12 + 5;
    // Finds the black letters alone: lime and white both have full green and so do not pass.
    auto ciemny = [](QColor c) { return c.red() < 100 && c.green() < 100; };
    EXPECT_TRUE(jest_kolor(img, QRect(x1, y, 20, 14), ciemny));
    EXPECT_FALSE(jest_kolor(img, QRect(x2, y, 40, 14), ciemny));
    EXPECT_EQ(piksel(img, x2 + 12, y + 7), kBialy);
    // The hint over the bar names the guest whole.
    plan.Zrodlo_podpowiedzi = [&](int, const QString&, bool) {
        // The source answers with the same reservation whatever room and day it is asked for; the
        // name is given whole, as the shortening belongs to the drawing only.
        Dane_podpowiedzi dane;
        dane.rezerwacje = {{12, "Tak", "12/2005", Kwota(), "2005-01-10", "2005-01-13", dluga, ""}};
        return dane;
    };
    // 11 January, a day that lies wholly within the reservation.
    plan.Zm_pol_myszy({45 + 23 * 10 + 10, y + 5});
    EXPECT_EQ(plan.Podpowiedz().nazwa, dluga);
}

TEST_F(PlanRysowanie, HeadersLabelsAndOverbooking) {
    Rekordy r;
    // The overbooking lies inside the reservation in the same room, so the colour at one point, 4
    // January, tells which of the two was drawn on top.
    r[Rez_potwierdzona] = {{106, "2005-01-02", "2005-01-09", "Gość"}};
    r[Overbooking_plan] = {{106, "2005-01-03", "2005-01-05", ""}};
    wypelnij(r, "2005-01-04");
    QImage img = narysuj(plan);
    const int y = y_wiersza(7);
    // Overbooking off: the overbooking table is not drawn.
    EXPECT_EQ(piksel(img, 45 + 23 * 3 + 10, y + 7), kLimonka);
    // The records were loaded all along. The switch alone decides about drawing them, so the plan
    // is not filled again.
    plan.Model().overbooking = true;
    img = narysuj(plan);
    EXPECT_EQ(piksel(img, 45 + 23 * 3 + 10, y + 7), kNiebieski);

    // Fixed cells and alternating rows.
    EXPECT_EQ(piksel(img, 30, 10), QColor(163, 163, 163));
    EXPECT_EQ(piksel(img, 60, y_wiersza(2) + 15 - 1), kParzysty);
    EXPECT_EQ(piksel(img, 60, y_wiersza(3) + 15 - 1), kBialy);
    // Saturday 1 January: weekday in blue; Sunday 2 January in red; today (4 January) in white.
    auto niebieski = [](QColor c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; };
    auto czerwony = [](QColor c) { return c.red() > 200 && c.blue() < 80 && c.green() < 80; };
    auto bialy = [](QColor c) { return c.red() > 235 && c.green() > 235 && c.blue() > 235; };
    EXPECT_TRUE(jest_kolor(img, QRect(45 + 4, 39, 18, 13), niebieski));
    EXPECT_FALSE(jest_kolor(img, QRect(45 + 4, 39, 18, 13), czerwony));
    EXPECT_TRUE(jest_kolor(img, QRect(45 + 23 + 4, 39, 18, 13), czerwony));
    EXPECT_TRUE(jest_kolor(img, QRect(45 + 23 * 3 + 3, 25, 18, 13), bialy));
    EXPECT_TRUE(jest_kolor(img, QRect(45 + 23 * 3 + 4, 39, 18, 13), bialy));
    // 3 January is an ordinary Monday. It shows that white marks today alone, in the line of day
    // numbers as well as in that of weekdays.
    EXPECT_FALSE(jest_kolor(img, QRect(45 + 23 * 2 + 3, 25, 18, 27), bialy));
    // The month's name over day 13 in white, row 0.
    EXPECT_TRUE(jest_kolor(img, QRect(45 + 23 * 12 + 3, 1, 40, 18), bialy));
    // Covers x from 91 to 290, that is from the 3rd to the 11th; the month's name starts only over
    // the 13th, at 321.
    EXPECT_FALSE(jest_kolor(img, QRect(45 + 23 * 2, 1, 200, 18), bialy));
    // Room label in column 0.
    EXPECT_TRUE(jest_kolor(img, QRect(2, y_wiersza(2) + 2, 40, 12), [](QColor c) { return c.red() < 60; }));
}

TEST_F(PlanRysowanie, ScrolledPlanClipsAndSkipsRowsAbove) {
    Rekordy r;
    // The second stay ends on 10 March, past the last column of the period, which is 28 February.
    r[Pobyt_aktualny] = {{101, "2005-01-02", "2005-01-20", "A"}, {103, "2005-01-02", "2005-03-10", "B"}};
    wypelnij(r);
    // Column 32 is 1 January, so column 40 is the 9th. Both stays began before it and are cut at
    // the left edge of the grid.
    plan.Ustaw_lewa_kolumna(40);  // 9 January first
    plan.Ustaw_gorny_wiersz(3);   // room 102 on top
    const QImage img = narysuj(plan, {800, 200});
    // Room 101 lies above: nothing on row 102's place. Room 103 now in the second visible row.
    EXPECT_EQ(piksel(img, 60, 57 + 7), kBialy);
    // Room 103 is the second visible row, at 57 + 17 = 74. The bar has a square corner at 45 and
    // must not run into the room labels to the left of it.
    EXPECT_EQ(piksel(img, 45, 57 + 17 + 13), kCzerwony);  // started before 9 January: square at 45
    EXPECT_NE(piksel(img, 44, 57 + 17 + 13), kCzerwony);
    // Ends after the period: runs to the right edge of the last column, beyond the view here.
    EXPECT_EQ(piksel(img, 799, 57 + 17 + 7), kCzerwony);
}

TEST_F(PlanRysowanie, PaintEventDrawsTheSamePlan) {
    Rekordy r;
    r[Pobyt_aktualny] = {{101, "2005-01-05", "2005-01-06", "K"}};
    wypelnij(r);
    // Scroll bars would take space from the viewport and could shift what is seen, so they are off
    // while the picture is compared.
    plan.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plan.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plan.show();
    // Laid out again after the window is shown, since showing it can change the size of the
    // viewport.
    plan.Uloz_siatke();
    // Grabbing the viewport goes through the widget's paint event, while the other tests call
    // Rysuj themselves. The pixel checked is the one at the start of the same one-night stay as
    // there.
    const QImage img = plan.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(piksel(img, 157, 57), kCzerwony);
}

TEST_F(PlanRysowanie, MouseMapsRoomDayAndZone) {
    Rekordy r;
    wypelnij(r);
    int nr = 0;
    QString data;
    // Notes what the plan asked for and returns both stays whatever the question. Which of them is
    // meant must therefore be decided from the position of the mouse.
    plan.Zrodlo_podpowiedzi = [&](int n, const QString& d, bool) {
        nr = n;
        data = d;
        Dane_podpowiedzi dane;
        dane.pobyty = {{7, "N", "N", "3/2005", "2005-01-25", "2005-01-27", "Nowak", ""},
                       {8, "N", "T", "4/2005", "2005-01-27", "2005-01-29", "Wiśniewski", ""}};
        return dane;
    };
    int pokazane = 0, ukryte = 0;
    QObject::connect(&plan, &TPlan_widok::Pokaz_podpowiedz, [&](const Podpowiedz_planu&) { ++pokazane; });
    QObject::connect(&plan, &TPlan_widok::Ukryj_podpowiedz, [&] { ++ukryte; });
    const int K = 45 + 23 * 26;     // 27 January
    const int y = 57 + 17 * 4 + 5;  // room 105
    // The left part of 27 January belongs to the guest who leaves, stay 7.
    plan.Zm_pol_myszy({K + 3, y});
    EXPECT_EQ(nr, 105);
    EXPECT_EQ(data, "2005-01-27");
    EXPECT_EQ(Data_na_planie, "2005-01-27");
    EXPECT_EQ(Pobyt_na_planie, 7);
    EXPECT_EQ(plan.Podpowiedz().linia1, "Pobyt aktualny nr 3/2005 na pokój 105 (nierozliczony)");
    // Twelve pixels further, in the right part of the same day, the arriving guest's stay 8 is
    // found. It is settled, so the popup offers to end it but no longer to settle it.
    plan.Zm_pol_myszy({K + 15, y});
    EXPECT_EQ(Pobyt_na_planie, 8);
    EXPECT_EQ(plan.Podpowiedz().linia1, "Pobyt aktualny nr 4/2005 na pokój 105 (rozliczony)");
    EXPECT_EQ(plan.Widoczne_pozycje(), QStringList({"Informacja o pobycie", "Zakończenie pobytu", "Usunięcie pobytu"}));
    EXPECT_EQ(pokazane, 2);
    plan.Zm_pol_myszy({K + 11, y});  // middle of the day: neither
    EXPECT_EQ(ukryte, 1);
    EXPECT_EQ(Pobyt_na_planie, 8);  // keeps its last value
    // The three positions below lie outside any band of a room and day. The 0 must survive them,
    // which shows that the source is not even asked there.
    nr = 0;
    plan.Zm_pol_myszy({K + 3, 57 + 17 * 4 + 15});  // between two bands
    plan.Zm_pol_myszy({20, y});                    // over the room labels
    plan.Zm_pol_myszy({K + 3, 57 + 17 * 6 + 5});   // below the last room
    EXPECT_EQ(nr, 0);
    // The miss in the middle of the day and these three each send the signal to hide, also when no
    // hint is shown any more: 1 + 3 = 4.
    EXPECT_EQ(ukryte, 4);
    EXPECT_TRUE(plan.Widoczne_pozycje().isEmpty());
}

// The hint over a bar goes when the mouse leaves the plan, the months scroll under it or the
// window stops being the active one (a menu or dialog over it).
TEST_F(PlanRysowanie, HintGoesWhenTheMouseLeavesTheMonthsScrollOrTheWindowIsLeft) {
    Rekordy r;
    wypelnij(r);
    plan.Zrodlo_podpowiedzi = [](int, const QString&, bool) {
        Dane_podpowiedzi dane;
        dane.pobyty = {{7, "N", "N", "3/2005", "2005-01-25", "2005-01-27", "Nowak", ""}};
        return dane;
    };
    int ukryte = 0;
    QObject::connect(&plan, &TPlan_widok::Ukryj_podpowiedz, [&] { ++ukryte; });
    // 27 January in room 105, in the left part of the day, where the stay returned above is found
    // on its last day.
    const QPoint nad_paskiem(45 + 23 * 26 + 3, 57 + 17 * 4 + 5);
    // Each entry is one way for the hint to lose its ground. The events are sent directly, so
    // their handlers have run when the call returns.
    const std::vector<std::pair<const char*, std::function<void()>>> odejscia = {
        {"leave",
         [&] {
             QEvent e(QEvent::Leave);
             QApplication::sendEvent(plan.viewport(), &e);
         }},
        {"deactivation",
         [&] {
             QEvent e(QEvent::ActivationChange);
             QApplication::sendEvent(&plan, &e);
         }},
        // Last: the bar is no longer under the mouse then.
        {"scroll", [&] { plan.horizontalScrollBar()->setValue(plan.horizontalScrollBar()->value() + 1); }}};
    for (const auto& [nazwa, odejdz] : odejscia) {
        SCOPED_TRACE(nazwa);
        // The hint is brought up anew for each way, because the one before has just hidden it.
        plan.Zm_pol_myszy(nad_paskiem);
        ASSERT_TRUE(plan.Podpowiedz().widoczna);
        // Set to zero only now, so a signal sent while the hint was being brought up does not
        // count.
        ukryte = 0;
        odejdz();
        // At least one signal: the test does not fix how many times a single departure may
        // announce it.
        EXPECT_GE(ukryte, 1);
    }
}

TEST(PlanPodpowiedz, TextsOfEachKind) {
    Dane_podpowiedzi dane;
    dane.rezerwacje = {
        {12, "Tak", "12/2005", Kwota::z_tekstu("150,5"), "2005-01-05", "2005-01-08", "Kowalski Jan", "Późny przyjazd"}};
    // The fourth argument is the part of the day under the mouse: 1 left, 2 middle, 3 right. The
    // last one tells whether overbooking is to be looked at.
    Podpowiedz_planu p = Oblicz_podpowiedz(dane, 101, "2005-01-06", 1, false);
    EXPECT_TRUE(p.widoczna);
    // The deposit read as 150,5 is shown with two decimals.
    EXPECT_EQ(p.linia1, "Rezerwacja potwierdzona nr 12/2005 na pokój 101       Zaliczka: 150,50 zł");
    EXPECT_EQ(p.linia2, "Od dnia 2005-01-05 do dnia 2005-01-08  dla: ");
    EXPECT_EQ(p.nazwa, "Kowalski Jan");
    EXPECT_EQ(p.uwagi, "Uwagi: Późny przyjazd");
    EXPECT_EQ(p.rezerwacja, 12);
    EXPECT_TRUE(p.pozycje_menu.contains("Drukuj potwierdzenie rezerwacji"));

    dane.rezerwacje[0].potwierdz = "Nie";
    dane.rezerwacje[0].uwagi.clear();
    p = Oblicz_podpowiedz(dane, 101, "2005-01-05", 3, false);
    // Only the first 36 characters are compared, which ends inside the number 12/2005, so the
    // deposit after it does not matter here.
    EXPECT_EQ(p.linia1.left(36), "Rezerwacja niepotwierdzona nr 12/200");
    EXPECT_EQ(p.uwagi, "");
    EXPECT_FALSE(p.pozycje_menu.contains("Drukuj potwierdzenie rezerwacji"));
    // On the day of arrival only the right part belongs to the guest, on the day of departure only
    // the left. The 5th in part 1 and the 8th in part 3 therefore show nothing.
    EXPECT_FALSE(Oblicz_podpowiedz(dane, 101, "2005-01-05", 1, false).widoczna);  // before arrival
    EXPECT_FALSE(Oblicz_podpowiedz(dane, 101, "2005-01-08", 3, false).widoczna);  // after departure

    // A stay over the reservation wins the text; the popup offers both.
    dane.pobyty = {{40, "N", "N", "7/2005", "2005-01-06", "2005-01-07", "Nowak", "VIP"}};
    p = Oblicz_podpowiedz(dane, 101, "2005-01-06", 3, false);
    EXPECT_EQ(p.linia1, "Pobyt aktualny nr 7/2005 na pokój 101 (nierozliczony)");
    EXPECT_EQ(p.uwagi, "Uwagi: VIP");
    // Both numbers are kept although the text names only the stay, since the popup needs each of
    // them for its own items.
    EXPECT_EQ(p.rezerwacja, 12);
    EXPECT_EQ(p.pobyt, 40);
    EXPECT_TRUE(p.pozycje_menu.contains("Edycja rezerwacji"));
    EXPECT_TRUE(p.pozycje_menu.contains("Rozliczenie pobytu"));
    // An unsettled stay is offered for settling, not for ending.
    EXPECT_FALSE(p.pozycje_menu.contains("Zakończenie pobytu"));

    // A finished stay names itself and offers nothing.
    dane.rezerwacje.clear();
    // This field alone turns the stay from current into finished; the next one only changes the
    // word in brackets.
    dane.pobyty[0].arch = "T";
    dane.pobyty[0].rozlicz = "T";
    p = Oblicz_podpowiedz(dane, 101, "2005-01-06", 3, false);
    EXPECT_EQ(p.linia1, "Pobyt zakończony nr 7/2005 na pokój 101 (rozliczony)");
    EXPECT_TRUE(p.pozycje_menu.isEmpty());

    // Closures: the whole property, a single room; they win over the stay.
    dane.bezczynnosc = {{0, "2005-01-01", "2005-01-31"}};
    // Room 0 closes the whole property, so the hint for room 101 says so without a room number.
    // The second line and the name are empty, as no guest is meant.
    p = Oblicz_podpowiedz(dane, 101, "2005-01-06", 3, false);
    EXPECT_EQ(p.linia1, "Obiekt nieczynny od dnia 2005-01-01 do dnia 2005-01-31");
    EXPECT_EQ(p.linia2, "");
    EXPECT_EQ(p.nazwa, "");
    // Now the record carries the number of the room asked for, and the text names that room.
    dane.bezczynnosc = {{104, "2005-01-01", "2005-01-31"}};
    p = Oblicz_podpowiedz(dane, 104, "2005-01-06", 3, false);
    EXPECT_EQ(p.linia1, "Pokój nr 104 nieczynny od dnia 2005-01-01 do dnia 2005-01-31");
}

TEST(PlanPodpowiedz, OverbookingHidesItemsButConfirmationPrint) {
    Dane_podpowiedzi dane;
    dane.rezerwacje = {{12, "Tak", "12/2005", Kwota(), "2005-01-05", "2005-01-08", "K", ""}};
    dane.overbooking = {{"2005-01-05", "2005-01-07", "12/2005, 13/2005"}};
    // The reservation under the overbooking is still found: its number is set and its confirmation
    // can be printed, but the other items are left out.
    Podpowiedz_planu p = Oblicz_podpowiedz(dane, 101, "2005-01-06", 2, true);
    EXPECT_EQ(p.linia1, "OVERBOOKING od dnia 2005-01-05 do dnia 2005-01-07");
    EXPECT_EQ(p.linia2, "Rezerwacje nr: 12/2005, 13/2005");
    EXPECT_EQ(p.pozycje_menu, QStringList{"Drukuj potwierdzenie rezerwacji"});
    EXPECT_EQ(p.rezerwacja, 12);
    // Overbooking off: not looked at.
    p = Oblicz_podpowiedz(dane, 101, "2005-01-06", 2, false);
    // Same data with the switch off: the reservation gets its own text back and all six of its
    // items.
    EXPECT_EQ(p.linia1.left(10), "Rezerwacja");
    EXPECT_EQ(p.pozycje_menu.size(), 6);
}

TEST(PlanPodpowiedz, SameDayStayFoundInTheMiddleOnlyAsFirstRecord) {
    Dane_podpowiedzi dane;
    // Arrival and departure on one day. The left part counts as before the arrival and the right
    // part as after the departure, so with this stay as the first record only the middle finds it.
    dane.pobyty = {{1, "N", "N", "1/2005", "2005-01-10", "2005-01-10", "Jednodniowy", ""}};
    EXPECT_TRUE(Oblicz_podpowiedz(dane, 101, "2005-01-10", 2, false).widoczna);
    EXPECT_FALSE(Oblicz_podpowiedz(dane, 101, "2005-01-10", 1, false).widoczna);
    EXPECT_FALSE(Oblicz_podpowiedz(dane, 101, "2005-01-10", 3, false).widoczna);
    // An earlier stay, over since the 9th, now stands in front. It does not reach the 10th itself,
    // yet it turns the result round: the middle finds nothing, while the left and right parts both
    // find stay 1. The order of the records thus matters and must be kept.
    dane.pobyty.insert(dane.pobyty.begin(), {2, "N", "N", "2/2005", "2005-01-08", "2005-01-09", "Inny", ""});
    EXPECT_FALSE(Oblicz_podpowiedz(dane, 101, "2005-01-10", 2, false).widoczna);
    EXPECT_EQ(Oblicz_podpowiedz(dane, 101, "2005-01-10", 1, false).pobyt, 1);
    EXPECT_EQ(Oblicz_podpowiedz(dane, 101, "2005-01-10", 3, false).pobyt, 1);
}
