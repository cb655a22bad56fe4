/*
 * Draws the occupancy and turnover bar charts and runs the two dialogs that choose their period. A
 * dialog's Button1Click reads its controls, fetches the series through Wynik_akcji, fills a Wykres
 * and hands it to the shared window Stat, which must exist by then. TStat keeps that one series
 * and works out scale, bar heights and hints from it on demand, relative to its largest value.
 * napisy lists the texts in drawing order and Rysuj splits that list by position, so the two must
 * change together. Slupek repeats the bar geometry of Rysuj to find the bar under the mouse.
 */
#include "reports/ui/Statystyka.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "platform/ui/Guarded.h"
#include "reports/Statystyka.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

TStat* Stat = nullptr;
TWykres_stat_1* Wykres_stat_1 = nullptr;
TWykres_stat_2* Wykres_stat_2 = nullptr;

namespace {

// The value axis: 0 at y = 515, the largest value at y = 115.
constexpr int kPodstawa = 515;
// Several places hold numbers that follow from these two constants: the 40 pixel step in
// Skala_obrotow, the 507 of the tick labels, the 493 of the bar sides and the corners in
// rysuj_osie. Change them together.
constexpr int kWysokosc = 400;

const QColor Tlo(163, 163, 163);
const QColor Przod(34, 145, 255), Gora(0, 121, 242), Bok(0, 98, 196);
const QColor Jasny3d(227, 227, 227), Szary(128, 128, 128);

const QString Kroj_tytulu = QStringLiteral("Times New Roman");

// One text of the picture: x and y are its top left corner, rozmiar is in points, and szeryfowy
// picks the title typeface over the window's own.
struct Napis {
    int x, y, rozmiar;
    bool szeryfowy;
    QString tekst;
};

// Starts from the window's font, so plain texts keep its family. The style hint lets Qt fall back
// to another serif face where the named one is not installed.
QFont czcionka(const QFont& baza, int rozmiar, bool szeryfowy) {
    QFont f = baza;
    if (szeryfowy) {
        f.setFamily(Kroj_tytulu);
        f.setStyleHint(QFont::Serif);
    }
    f.setPointSize(rozmiar);
    return f;
}

// Fills the shape and outlines it with whatever pen the painter has, so the caller sets the pen
// first. The brush stays changed afterwards.
void wielokat(QPainter& p, const QColor& wypelnienie, std::initializer_list<QPoint> rogi) {
    p.setBrush(wypelnienie);
    p.drawPolygon(QPolygon(QList<QPoint>(rogi)));
}

// Left edge of a tick label: further left the more digits it has.
int x_etykiety_oblozenia(qint64 w) { return w < 10 ? 53 : w < 100 ? 48 : w < 1000 ? 43 : 38; }
// Works in grosze: below 1000 the label starts at x = 35, and each further digit moves it 5 pixels
// left. 123456 grosze gives 20; from 100000000 on it stays at 5.
int x_etykiety_obrotow(Kwota k) {
    const qint64 g = k.grosze();
    return g < 1000        ? 35
           : g < 10000     ? 30
           : g < 100000    ? 25
           : g < 1000000   ? 20
           : g < 10000000  ? 15
           : g < 100000000 ? 10
                           : 5;
}

}  // namespace

// Takes the largest divisor of maks from 10 downwards as the number of ticks; 1 divides
// everything, so the search ends. For 28 it stops at 7: ticks every 400 / 7 = 57 pixels, at 57,
// 114 and so on to 399, labelled 4, 8 up to 28. The next position, 456, is past the axis, so
// rounding the step down adds no extra tick.
std::vector<Podzialka> Skala_oblozenia(qint64 maks) {
    std::vector<Podzialka> s;
    if (maks <= 0) return s;
    int d = 10;
    while (maks % d != 0) --d;
    const int krok = kWysokosc / d;
    const qint64 w = maks / d;
    qint64 etykieta = 0;
    for (int p = krok; p <= kWysokosc; p += krok) s.push_back({p, QString::number(etykieta += w)});
    return s;
}

// Rounds in whole numbers, without floating point: for 1235 grosze the first tick is (2470 + 10) /
// 20 = 124, that is 123.5 rounded up. The tenth tick gives the largest value exactly.
std::vector<Podzialka> Skala_obrotow(Kwota maks) {
    std::vector<Podzialka> s;
    for (int k = 1; k <= 10; ++k) {
        // k tenths of the largest value, half up to the grosz.
        const qint64 g = (2 * maks.grosze() * k + 10) / 20;
        s.push_back({40 * k, Kwota::z_groszy(g).tekst()});
    }
    return s;
}

// ------------------------------------------------------------------ the chart window

TStat::TStat(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("TStat"));
    setWindowTitle(QStringLiteral("Statystyka obłożenia w osobonoclegach"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The picture is drawn at fixed pixels: the client area of an 800 x 600 window.
    setFixedSize(792, 573);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Tlo);
    setPalette(pal);
    setAutoFillBackground(true);
    // Without tracking, Qt sends move events only while a button is held, and the hint would not
    // follow the pointer.
    setMouseTracking(true);

    Podpowiedz = new QLabel(this, Qt::ToolTip);
    Podpowiedz->setObjectName(QStringLiteral("Podpowiedz"));
    Podpowiedz->setStyleSheet(
        QStringLiteral("QLabel { background: #ffffe1; color: black; border: 1px solid black; padding: 1px 3px; }"));
    Podpowiedz->setMaximumWidth(200);
    Podpowiedz->setWordWrap(true);
    Podpowiedz->hide();
}

// Hides the hint first, as it may show a value of the previous series. The closing update()
// matters when the window is already visible: show() alone would not repaint it with the new data.
void TStat::Pokaz(Wykres w) {
    wykres_ = std::move(w);
    Podpowiedz->hide();
    setWindowTitle(wykres_.tytul_okna);
    show();
    raise();
    activateWindow();
    update();
}

// Starting from 0 makes an empty series, or one with no positive value, return 0. The callers test
// for that before dividing by the result.
qint64 TStat::Maks_wartosc() const {
    qint64 m = 0;
    for (qint64 v : wykres_.wartosci) m = std::max(m, v);
    return m;
}

// Scales value i so that the largest one is 400 pixels high: 18 out of 36 gives 515 - 200 = 315. A
// bar number out of range or a series without a positive value gives the base line. A negative
// value ends below the base line, which is why Slupek cannot hit it.
int TStat::Gora_slupka(int i) const {
    const qint64 maks = Maks_wartosc();
    if (maks <= 0 || i < 1 || i > slupki()) return kPodstawa;
    return int(kPodstawa - double(wykres_.wartosci[i - 1]) * kWysokosc / double(maks));
}

int TStat::Slupek(int x, int y) const {
    if (!(x > 72 && x < 690 && y > 95 && y < kPodstawa) || Maks_wartosc() <= 0) return 0;
    // Per day the slots touch (a bar's right edge lies on the next one's left): the first wins.
    int slupek = 0;
    // Both edges are exclusive and must match those in Rysuj. Per month, bar 1 answers to x from
    // 86 to 129 and bar 2 from 136 to 179; x = 132 falls in the gap and finds nothing.
    for (int i = 1; i <= (Dzienny() ? 31 : 12) && !slupek; ++i) {
        const int x1 = Dzienny() ? 19 * i + 65 : 50 * i + 35, x2 = Dzienny() ? 19 * i + 85 : 50 * i + 80;
        if (x > x1 && x < x2) slupek = i;
    }
    // The loop tries 31 or 12 slots whatever the length of the series, so in a shorter month the
    // slots past the last day are dropped here.
    if (!slupek || slupek > slupki()) return 0;
    return y > Gora_slupka(slupek) ? slupek : 0;
}

QString TStat::Wartosc_slupka(int i) const {
    if (i < 1 || i > slupki()) return {};
    const qint64 v = wykres_.wartosci[i - 1];
    if (!Jest_oblozenie()) return Kwota::z_groszy(v).tekst();
    // If the offered bed-nights are fewer than the bars, the bars without a figure are passed 0
    // instead of reading past the end.
    return Tekst_oblozenia(v, i <= int(wykres_.udostepnione.size()) ? wykres_.udostepnione[i - 1] : 0);
}

namespace {

// Builds the texts in a fixed order: four captions, one number per bar, the scale labels, the
// total. Without a positive value the list is the empty message alone, and for a kind outside 1 to
// 4 it is empty. Rysuj tells these cases apart by the list's size.
std::vector<Napis> napisy(const TStat& s) {
    const Wykres& w = s.Dane();
    const bool oblozenie = s.Jest_oblozenie(), dzienny = s.Dzienny();
    const qint64 maks = s.Maks_wartosc();
    std::vector<Napis> n;
    if (w.rodzaj < 1 || w.rodzaj > 4) return n;
    if (maks <= 0) {
        n.push_back({190, 225, 18, true,
                     oblozenie ? QStringLiteral("Brak noclegów w wybranym okresie !")
                               : QStringLiteral("Brak obrotów w wybranym okresie !")});
        return n;
    }
    n.push_back({350, 540, 16, false, dzienny ? QStringLiteral("dni miesiąca") : QStringLiteral("miesiące")});
    n.push_back({5, 0, 16, false, oblozenie ? QStringLiteral("ilość") : QStringLiteral("obrót")});
    n.push_back({5, 20, 16, false, oblozenie ? QStringLiteral("osobonoclegów") : w.rodzaj_wartosci});
    n.push_back({400, 5, 24, true, w.tytul});
    for (int i = 1; i <= int(w.wartosci.size()); ++i) {
        // Two-digit numbers start 3 pixels further left to stay centred under their bar: day 9 is
        // at 236, day 10 at 252 rather than 255.
        const int x = dzienny ? (i <= 9 ? 19 * i + 65 : 19 * i + 62) : (i <= 9 ? 50 * i + 55 : 50 * i + 52);
        n.push_back({x, 525, 8, false, QString::number(i)});
    }
    if (oblozenie) {
        for (const Podzialka& p : Skala_oblozenia(maks))
            n.push_back({x_etykiety_oblozenia(p.etykieta.toLongLong()), 507 - p.p, 8, false, p.etykieta});
        Oblozenie o{w.wartosci, w.udostepnione};
        n.push_back({550, 550, 14, true, Razem_oblozenia(o)});
    } else {
        for (const Podzialka& p : Skala_obrotow(Kwota::z_groszy(maks)))
            n.push_back({x_etykiety_obrotow(Kwota::z_tekstu(p.etykieta)), 507 - p.p, 8, false, p.etykieta});
        std::vector<Kwota> k;
        for (qint64 v : w.wartosci) k.push_back(Kwota::z_groszy(v));
        n.push_back({590, 550, 14, true, Razem_obrotow(k)});
    }
    return n;
}

}  // namespace

// Uses the same list as Rysuj, so the result cannot drift from what is painted.
QStringList TStat::Teksty() const {
    QStringList t;
    for (const Napis& n : napisy(*this)) t << n.tekst;
    return t;
}

// Paints the axis boards, the back wall and the floor as fixed polygons. The depth runs 47 pixels
// right and 47 up, from (72, 515) to (119, 468). It has to come before the bars, which stand in
// front of it.
void TStat::rysuj_osie(QPainter& p) const {
    p.setPen(Qt::black);
    wielokat(p, Qt::white, {{67, 515}, {67, 95}, {72, 95}, {72, 515}});
    wielokat(p, Qt::white, {{67, 520}, {67, 515}, {690, 515}, {690, 520}});
    wielokat(p, Qt::white, {{119, 468}, {119, 48}, {737, 48}, {737, 468}});
    wielokat(p, Jasny3d, {{67, 95}, {117, 45}, {122, 45}, {72, 95}});
    wielokat(p, Jasny3d, {{119, 48}, {122, 45}, {740, 45}, {737, 48}});
    wielokat(p, Jasny3d, {{72, 515}, {119, 468}, {737, 468}, {690, 515}});
    wielokat(p, Szary, {{72, 515}, {72, 95}, {119, 48}, {119, 468}});
    wielokat(p, Szary, {{737, 468}, {737, 48}, {740, 45}, {740, 465}});
    wielokat(p, Szary, {{690, 515}, {740, 465}, {740, 470}, {690, 520}});
}

void TStat::Rysuj(QPainter& p) const {
    p.fillRect(rect(), Tlo);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1));
    const std::vector<Napis> teksty = napisy(*this);
    auto pisz = [&](const Napis& n) {
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(czcionka(font(), n.rozmiar, n.szeryfowy));
        // The point is the text's top left corner.
        p.drawText(QPoint(n.x, n.y + p.fontMetrics().ascent()), n.tekst);
    };
    if (teksty.size() <= 1) {
        for (const Napis& n : teksty) pisz(n);
        return;
    }
    // Captions, title and bar numbers; then the axes, the scale, the bars and the total last.
    const int slupki_n = slupki();
    // Index of the first scale label in the list from napisy: four captions plus one number per
    // bar. With 12 months the labels start at index 16.
    const size_t przed_osiami = 4 + size_t(slupki_n);
    for (size_t i = 0; i < przed_osiami; ++i) pisz(teksty[i]);
    rysuj_osie(p);
    const auto skala =
        Jest_oblozenie() ? Skala_oblozenia(Maks_wartosc()) : Skala_obrotow(Kwota::z_groszy(Maks_wartosc()));
    p.setPen(Qt::black);
    for (const Podzialka& s : skala) p.drawLine(67, kPodstawa - s.p, 72, kPodstawa - s.p);
    // Stops one short of the end, because the last entry is the total, which is written after the
    // bars.
    for (size_t i = przed_osiami; i + 1 < teksty.size(); ++i) pisz(teksty[i]);
    p.setPen(Qt::black);
    // Goes from left to right because the shapes overlap: a day bar's side reaches 22 pixels past
    // its front, while the next front begins only 19 pixels on and must cover it.
    for (int i = 1; i <= slupki_n; ++i) {
        const int top = Gora_slupka(i);
        const int x1 = Dzienny() ? 19 * i + 65 : 50 * i + 35, x2 = Dzienny() ? 19 * i + 85 : 50 * i + 80;
        wielokat(p, Przod, {{x1, top}, {x2, top}, {x2, kPodstawa}, {x1, kPodstawa}});
        wielokat(p, Gora, {{x1, top}, {x1 + 22, top - 22}, {x2 + 22, top - 22}, {x2, top}});
        wielokat(p, Bok, {{x2, kPodstawa}, {x2, top}, {x2 + 22, top - 22}, {x2 + 22, 493}});
    }
    pisz(teksty.back());
}

void TStat::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Rysuj(p);
}

// Called on each mouse move. The label is resized after its text is set, since the values differ
// in length.
void TStat::podpowiedz(int x, int y) {
    const int i = Slupek(x, y);
    if (!i) {
        Podpowiedz->hide();
        return;
    }
    Podpowiedz->setText(Wartosc_slupka(i));
    Podpowiedz->adjustSize();
    // Below and right of the pointer, as the window's frame puts it.
    Podpowiedz->move(mapToGlobal(QPoint(x + 12, y + 22)));
    Podpowiedz->show();
}

void TStat::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    podpowiedz(p.x(), p.y());
}

void TStat::leaveEvent(QEvent* event) {
    Podpowiedz->hide();
    ui::Form::leaveEvent(event);
}

// The hint is a top-level window of its own, not drawn inside this one, so it has to be hidden
// explicitly when the chart goes away.
void TStat::hideEvent(QHideEvent* event) {
    Podpowiedz->hide();
    ui::Form::hideEvent(event);
}

// ------------------------------------------------------------------ the dialogs

Wykres_okres::Wykres_okres(const QString& tytul, QWidget* parent) : ui::Form(parent) {
    setWindowTitle(tytul);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Label1 = new QLabel(QStringLiteral("Rok:"), this);
    CSpinEdit1 = new QSpinBox(this);
    CSpinEdit1->setRange(2001, std::max(2001, QDate::currentDate().year()));
    Label2 = new QLabel(QStringLiteral("Miesiąc:"), this);
    Wybor1 = new QComboBox(this);
    Wybor1->addItems(Nazwy_miesiecy.mid(1));
    RB1 = new QRadioButton(QStringLiteral("dla każdego dnia w miesiącu"), this);
    RB2 = new QRadioButton(QStringLiteral("dla każdego miesiąca w roku"), this);
    RB1->setChecked(true);
    Button1 = new QPushButton(QStringLiteral("&Pokaż"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Zamknij"), this);

    auto* g = new QGridLayout;
    // The name lets TWykres_stat_2 find this grid and add its own row below the month.
    g->setObjectName(QStringLiteral("siatka"));
    g->addWidget(Label1, 0, 0);
    g->addWidget(CSpinEdit1, 0, 1);
    g->addWidget(Label2, 1, 0);
    g->addWidget(Wybor1, 1, 1);
    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(RB1);
    l->addWidget(RB2);
    l->addLayout(przyciski);

    // The month plays no part per month.
    connect(RB1, &QRadioButton::toggled, Wybor1, &QWidget::setEnabled);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

// The maximum is renewed before the year is set, because a spin box clamps its value: a dialog
// built in December and opened in January would otherwise stay on the old year. Ustaw_poczatek
// lets a derived dialog reset its own controls before the window appears.
void Wykres_okres::Pokaz(const QDate& dzis) {
    CSpinEdit1->setMaximum(std::max(2001, dzis.year()));
    CSpinEdit1->setValue(dzis.year());
    Wybor1->setCurrentIndex(dzis.month() - 1);
    RB1->setChecked(true);
    Ustaw_poczatek();
    show();
    raise();
    activateWindow();
    Button1->setFocus();
}

int Wykres_okres::rok() const { return CSpinEdit1->value(); }

int Wykres_okres::miesiac() const { return Numer_miesiaca(Wybor1->currentText()); }

QString Wykres_okres::miesiac_roku() const {
    return Wybor1->currentText().toLower() + QLatin1Char(' ') + QString::number(rok()) + QStringLiteral("r.");
}

QString Wykres_okres::tytul_wykresu() const {
    return RB1->isChecked() ? Wybor1->currentText() + QLatin1Char(' ') + QString::number(rok()) + QStringLiteral(" r.")
                            : QString::number(rok()) + QStringLiteral(" r.");
}

TWykres_stat_1::TWykres_stat_1(QWidget* parent)
    : Wykres_okres(QStringLiteral("Statystyka obłożenia w osobonoclegach"), parent) {
    setObjectName(QStringLiteral("TWykres_stat_1"));
}

// The controls are read into locals before the action starts, and Stat is touched only once the
// data is there. The dialog stays open, so another period can be chosen.
void TWykres_stat_1::Button1Click() {
    const int r = rok(), m = miesiac();
    const bool dni = RB1->isChecked();
    const Oblozenie o =
        Wynik_akcji([&](Stanowisko& st) { return dni ? Oblozenie_dni(st, r, m) : Oblozenie_miesiecy(st, r); });
    Wykres w;
    w.rodzaj = dni ? 1 : 2;
    w.tytul_okna = dni ? QStringLiteral("Statystyka obłożenia w osobonoclegach za miesiąc ") + miesiac_roku()
                       : QStringLiteral("Statystyka obłożenia w osobonoclegach za rok ") + QString::number(r);
    w.tytul = tytul_wykresu();
    w.wartosci = o.osobonoclegi;
    w.udostepnione = o.udostepnione;
    Stat->Tag = 1;
    Stat->Pokaz(std::move(w));
}

TWykres_stat_2::TWykres_stat_2(QWidget* parent) : Wykres_okres(QStringLiteral("Zestawienie obrotów"), parent) {
    setObjectName(QStringLiteral("TWykres_stat_2"));
    Label3 = new QLabel(QStringLiteral("Wartość:"), this);
    Wybor2 = new QComboBox(this);
    Wybor2->setEditable(true);
    Wybor2->addItems({QStringLiteral("netto"), QStringLiteral("brutto")});
    if (auto* g = findChild<QGridLayout*>(QStringLiteral("siatka"))) {
        g->addWidget(Label3, 2, 0);
        g->addWidget(Wybor2, 2, 1);
    }
    // Wybor2 is created after the base class's buttons, so by default Tab would reach it last;
    // this puts it right after the month.
    setTabOrder(Wybor1, Wybor2);
}

void TWykres_stat_2::Ustaw_poczatek() { Wybor2->setCurrentIndex(0); }

// Only the exact text "netto" selects net amounts. The text itself still goes into
// rodzaj_wartosci, where napisy uses it as a caption. Amounts are stored as grosze, the unit in
// which TStat reads a turnover series.
void TWykres_stat_2::Button1Click() {
    const int r = rok(), m = miesiac();
    const bool dni = RB1->isChecked();
    const QString rodzaj = Wybor2->currentText();
    const bool netto = rodzaj == QLatin1String("netto");
    const std::vector<Kwota> o =
        Wynik_akcji([&](Stanowisko& st) { return dni ? Obroty_dni(st, r, m, netto) : Obroty_miesiecy(st, r, netto); });
    Wykres w;
    w.rodzaj = dni ? 3 : 4;
    const QString obroty =
        netto ? QStringLiteral("Statystyka obrotów netto za ") : QStringLiteral("Statystyka obrotów brutto za ");
    w.tytul_okna = dni ? obroty + QStringLiteral("miesiąc ") + miesiac_roku()
                       : obroty + QStringLiteral("rok ") + QString::number(r);
    w.tytul = tytul_wykresu();
    w.rodzaj_wartosci = rodzaj;
    for (Kwota k : o) w.wartosci.push_back(k.grosze());
    Stat->Tag = 2;
    Stat->Pokaz(std::move(w));
}
