/*
 * Draws the month plan of rooms and days, finds the booking under the mouse, and provides the
 * legend with month navigation and the hint panel. Zmiana_daty reads the model, Uloz_siatke fits
 * the scroll bars to it, and painting then works from the loaded model without reading again. A
 * mouse move runs Zm_pol_myszy, which turns pixels into a room and date, stores them in the shared
 * variables below, and emits signals for the popup items and the hint. Polacz_plan connects those
 * signals to the panel, while the legend listens for month changes. Drawing and hit testing rely
 * on the same pixel geometry, so the constants and the literal offsets must change together.
 */
#include "main/ui/Plan_widok.h"

#include "core/Procedury.h"
#include "core/Ustawienia.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStaticText>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <QtMath>

#include "core/Teksty.h"

#include <algorithm>
#include <deque>
#include <vector>

// The date and room of the last cell hit; they keep their values when the mouse moves off the
// cells, so a popup command can still use them.
QString Data_na_planie;
int Pokoj_na_planie = 0;
// This and Pobyt_na_planie change only when a booking is found, so they hold the last one met;
// Rezerwacja_pod_mysza is cleared at the start of each evaluation.
int Rezerwacja_na_planie = 0;
int Pobyt_na_planie = 0;
int Rezerwacja_pod_mysza = 0;

namespace {

// Fixed geometry of the grid, in pixels of its client area.
constexpr int kLewyDni = 45;    // left edge of the day area
constexpr int kKolumna = 23;    // day column with its line
// The sum of the heading: a 20 px band, its line at y 20, a 35 px row from 21 to 55 and its line
// at 56, so rooms start at 57.
constexpr int kGoraPokoi = 57;  // top of the first visible room row
constexpr int kWiersz = 17;     // room row with its line
constexpr int kPasek = 14;      // bar height

const QColor kLinieStale(128, 128, 128);

QFont czcionka_planu(bool pogrubiona = false) {
    // 8 points of a narrow sans serif: names must fit the bars' width in characters.
    QFont f(QStringLiteral("DejaVu Sans Condensed"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    f.setBold(pogrubiona);
    return f;
}

QFont czcionka_miesiaca() {
    QFont f(QStringLiteral("Liberation Serif"));
    f.setStyleHint(QFont::Serif);
    f.setPixelSize(16);
    f.setBold(true);
    f.setItalic(true);
    return f;
}

// Each font has its own text cache; the last enumerator is the number of caches, so a new font
// goes before it.
enum Czcionka { Zwykla, Gruba, Miesiaca, Liczba_czcionek };

// Laid-out texts, kept between paints: the plan repeats the same names, numbers and labels, and
// shaping them anew on every paint costs more than all the rest of the drawing.
const QStaticText& statyczny(int czcionka, const QString& s, const QFont& f) {
    // The key is the text alone, so a caller must pass the font that belongs to `czcionka`;
    // another font would get a layout made for the first one. The returned reference should be
    // used before the next call, which may insert into or clear the same map.
    static QHash<QString, QStaticText> mapy[Liczba_czcionek];
    QHash<QString, QStaticText>& m = mapy[czcionka];
    auto it = m.constFind(s);
    if (it == m.constEnd()) {
        if (m.size() > 50000) m.clear();
        QStaticText t(s);
        t.setTextFormat(Qt::PlainText);
        t.setPerformanceHint(QStaticText::AggressiveCaching);
        t.prepare(QTransform(), f);
        it = m.insert(s, t);
    }
    return *it;
}

// Text with its top-left corner at (x, y) on an opaque background, in the painter's font.
void tekst(QPainter& p, int czcionka, int x, int y, const QString& s, const QColor& kolor, const QColor& tlo) {
    const QStaticText& t = statyczny(czcionka, s, p.font());
    // The width is rounded up so that the last fraction of a pixel is covered too; the fill must
    // come before the text.
    p.fillRect(QRect(x, y, qCeil(t.size().width()), p.fontMetrics().height()), tlo);
    p.setPen(kolor);
    p.drawStaticText(x, y, t);
}

// Indexed by weekday from 1 for Monday to 7 for Sunday; the empty entry 0 only shifts the
// numbering.
const char* const kDniTygodnia[] = {"", "Pn", "Wt", "Śr", "Cz", "Pt", "So", "Nd"};

// The rounded end of a bar: a rounded rectangle 10 x 14 with a 5 x 15 corner ellipse, drawn
// once per colour and then copied, which is far cheaper than a path per bar.
const QImage& Koncowka_paska(const QColor& kolor) {
    // Rysuj_paski holds a returned reference while it draws a whole kind of bar. A deque does not
    // move its elements when one is appended, as a vector would.
    static std::deque<std::pair<QRgb, QImage>> gotowe;  // references stay valid
    for (const auto& [rgb, img] : gotowe)
        if (rgb == kolor.rgb()) return img;
    QImage img(10, kPasek, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is copied into the store.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(kolor);
        p.setBrush(kolor);
        // The 1 px outline adds one pixel to each dimension: a rectangle of 9 by 13 covers the
        // full 10 by 14 image.
        p.drawRoundedRect(QRect(0, 0, 9, kPasek - 1), 2.5, 7.5);
    }
    gotowe.emplace_back(kolor.rgb(), img);
    return gotowe.back().second;
}

}  // namespace

QColor plan_kolory::Rodzaju(int rodzaj) {
    switch (rodzaj) {
    case Rez_niepotwierdzona: return QColor(255, 255, 0);
    case Rez_potwierdzona: return QColor(0, 255, 0);
    case Pobyt_aktualny: return QColor(255, 0, 0);
    case Pobyt_zakonczony: return Jasny_3d;
    case Pokoj_nieczynny:
    case Obiekt_nieczynny: return QColor(0, 0, 0);
    case Overbooking_plan: return QColor(0, 0, 255);
    }
    // A kind outside the list gives an invalid colour.
    return QColor();
}

// ---------------------------------------------------------------------------------------- grid

TPlan_widok::TPlan_widok(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(true);
    // Qt then does not erase the viewport before painting, so Rysuj has to cover every pixel;
    // Rysuj_komorki does so with its first white fill.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    // A replaceable function, called for each mouse move or right click that hits a cell; this
    // default reads the hint through the database connection.
    Zrodlo_podpowiedzi = [](int nr_pok, const QString& data, bool overbooking) {
        Dane_podpowiedzi dane;
        Przez_polaczenie(QStringLiteral("podpowiedź planu"),
                         [&] { dane = Czytaj_podpowiedz(nr_pok, data, overbooking); });
        return dane;
    };
    Uloz_siatke();
}

void TPlan_widok::Zmiana_daty() {
    // Before login (and after a change of user) the grid is hidden: nothing to read.
    if (!isVisibleTo(window())) return;
    msg::guarded([this] {
        // The setting is taken over at each reload, and the bars and the hint both use this copy,
        // so they agree until the next reload.
        model_.overbooking = Overbooking == QLatin1String("T");
        Przez_polaczenie(QStringLiteral("plan pokoi"), [this] { model_.Wczytaj(); });
        if (model_.Pokoje().empty()) {
            // Shown once until rooms appear: a box over the window must not ask again on repaint.
            if (!brak_pokoi_zgloszony_) {
                // Set before the box opens, because the box runs its own event loop, in which
                // another Zmiana_daty may arrive.
                brak_pokoi_zgloszony_ = true;
                msg::showMessage(QStringLiteral("Najpierw należy stworzyć listę pokoi !"));
            }
        } else {
            brak_pokoi_zgloszony_ = false;
        }
    });
    // The hint told of the bookings as they were: it comes back with the next move of the mouse.
    emit Ukryj_podpowiedz();
    Uloz_siatke();
    viewport()->update();
}

void TPlan_widok::Zmiana_wsp() {
    if (!isVisibleTo(window())) return;
    // Lays out and repaints from the loaded model, without reading the bookings again.
    Uloz_siatke();
    viewport()->update();
}

void TPlan_widok::Nawigacja(bool zmiana) {
    // By now the model has already stepped, as the argument was evaluated first. The signal goes
    // out even when nothing changed, so the legend refreshes its arrows; the bookings are reread
    // only after a real change.
    emit Miesiac_zmieniony();
    if (zmiana) Zmiana_daty();
}

void TPlan_widok::Wstecz_rok() { Nawigacja(model_.Wstecz_rok()); }
void TPlan_widok::Naprzod_rok() { Nawigacja(model_.Naprzod_rok()); }
void TPlan_widok::Wstecz() { Nawigacja(model_.Wstecz()); }
void TPlan_widok::Naprzod() { Nawigacja(model_.Naprzod()); }

void TPlan_widok::Ustaw_lewa_kolumna(int kolumna) {
    lewa_ = std::max(1, kolumna);
    // Drops a pending request to scroll to the month's first day, which Uloz_siatke would
    // otherwise let override this column.
    model_.Przewin_plan = false;
    Uloz_siatke();
    viewport()->update();
}

void TPlan_widok::Ustaw_gorny_wiersz(int wiersz) {
    // Rows count from the headings, 0 and 1, so the first room is row 2 and row r shows room index
    // r - 2. Uloz_siatke applies the upper limit.
    gorny_ = std::max(2, wiersz);
    Uloz_siatke();
    viewport()->update();
}

// Scroll ranges follow the period and the rooms; a pending scroll request moves to day 1 of
// the shown month.
void TPlan_widok::Uloz_siatke() {
    const Okres_planu& o = model_.Okres();
    if (model_.Przewin_plan) {
        // Columns count from 1 and d1 of them come before the shown month: with d1 = 31 the left
        // column becomes 32.
        lewa_ = o.d1 + 1;
        model_.Przewin_plan = false;
    }
    const int n = int(model_.Pokoje().size());
    const int N = o.Kolumny();
    const QSize r = viewport()->size();
    // Counts whole columns; the added 1 lets the last column go without its closing line. A width
    // of 504 gives (504 - 45 + 1) / 23 = 20. At least 1 keeps the page step usable in a tiny
    // window.
    const int widoczne_kol = std::max(1, (r.width() - kLewyDni + 1) / kKolumna);
    const int widoczne_wier = std::max(1, (r.height() - kGoraPokoi + 1) / kWiersz);
    // The inner max keeps the upper bound from falling below the lower one when there are no days
    // or rooms, a case in which std::clamp is undefined.
    lewa_ = std::clamp(lewa_, 1, std::max(1, N));
    gorny_ = std::clamp(gorny_, 2, std::max(2, n + 1));
    // Changing a bar calls scrollContentsBy at once. Without this flag, moving the horizontal bar
    // would overwrite gorny_ with the vertical bar's old value.
    ukladanie_ = true;
    // The range is stretched when the left column lies beyond the usual last position. With 92
    // days, 70 of them visible and lewa_ = 32, the usual maximum is 22, but 31 is needed to keep
    // day 1 at the left edge.
    horizontalScrollBar()->setRange(0, std::max(std::max(0, N - widoczne_kol), lewa_ - 1));
    horizontalScrollBar()->setPageStep(widoczne_kol);
    horizontalScrollBar()->setValue(lewa_ - 1);
    verticalScrollBar()->setRange(0, std::max(std::max(0, n - widoczne_wier), gorny_ - 2));
    verticalScrollBar()->setPageStep(widoczne_wier);
    verticalScrollBar()->setValue(gorny_ - 2);
    ukladanie_ = false;
}

void TPlan_widok::scrollContentsBy(int, int) {
    if (ukladanie_) return;
    // The hint told of the day under the mouse before the months moved.
    emit Ukryj_podpowiedz();
    // The bars are the source here, not the offsets passed in: value 0 is column 1 across and row
    // 2 down.
    lewa_ = horizontalScrollBar()->value() + 1;
    gorny_ = verticalScrollBar()->value() + 2;
    viewport()->update();
}

bool TPlan_widok::viewportEvent(QEvent* event) {
    // Leave is caught here because the viewport, not the scroll area itself, receives it. The base
    // call must follow, since it passes the paint and mouse events on.
    if (event->type() == QEvent::Leave) emit Ukryj_podpowiedz();
    return QAbstractScrollArea::viewportEvent(event);
}

void TPlan_widok::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) emit Ukryj_podpowiedz();
    QAbstractScrollArea::changeEvent(event);
}

void TPlan_widok::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Uloz_siatke();
}

void TPlan_widok::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    Rysuj(p, viewport()->size());
}

void TPlan_widok::Rysuj(QPainter& p, const QSize& rozmiar) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // The last column and row may be cut by the edge, so drawing is limited to the given size.
    p.setClipRect(QRect(QPoint(0, 0), rozmiar));
    // The order matters: the cells fill the whole area and would erase anything drawn earlier, and
    // the bars lie over the cell frames.
    Rysuj_komorki(p, rozmiar);
    Rysuj_naglowki(p, rozmiar);
    Rysuj_paski(p, rozmiar);
    p.restore();
}

void TPlan_widok::Rysuj_komorki(QPainter& p, const QSize& rozmiar) const {
    const int W = rozmiar.width();
    const int H = rozmiar.height();
    const int N = model_.Okres().Kolumny();
    const auto& pokoje = model_.Pokoje();
    const int n = int(pokoje.size());
    // One column beyond the whole ones is included so that a partly visible day is drawn too, but
    // never past the last day N.
    const int ostatnia_kol = std::min(N, lewa_ + (W - kLewyDni) / kKolumna + 1);
    // Without days ostatnia_kol is 0 and lewa_ is 1, which gives 44; the max with kLewyDni below
    // then still draws the heading of the room column, and the loops do not run.
    const int prawa = kLewyDni + kKolumna * (ostatnia_kol - lewa_ + 1) - 1;  // past the last gap
    const int ostatni_wiersz = std::min(n + 1, gorny_ + (H - kGoraPokoi) / kWiersz + 1);
    const int dol = kGoraPokoi + kWiersz * (ostatni_wiersz - gorny_ + 1) - 1;

    // The grid's own colour beyond its cells.
    p.fillRect(QRect(0, 0, W, H), Qt::white);

    // Row 0: one band; row 1 and column 0: fixed cells.
    p.fillRect(QRect(0, 0, std::max(prawa, kLewyDni), 20), plan_kolory::Komorki_stale);
    p.fillRect(QRect(0, 21, std::max(prawa, kLewyDni), 35), plan_kolory::Komorki_stale);
    p.setPen(kLinieStale);
    p.drawLine(0, 20, std::max(prawa, kLewyDni) - 1, 20);
    p.drawLine(0, 56, std::max(prawa, kLewyDni) - 1, 56);
    p.drawLine(44, 21, 44, std::max(dol, 56));

    // Room rows: alternate light grey (even rows) and white, framed cells and day lines.
    std::vector<QLine> linie;
    // Three lines for each day and two for each room are collected and sent to the painter in a
    // single call.
    linie.reserve(size_t(3 * (ostatnia_kol - lewa_ + 1) + 2 * (ostatni_wiersz - gorny_ + 1)));
    p.setFont(czcionka_planu());
    for (int r = gorny_; r <= ostatni_wiersz; ++r) {
        const int y = kGoraPokoi + kWiersz * (r - gorny_);
        p.fillRect(QRect(0, y, 44, 16), plan_kolory::Komorki_stale);
        // Shading goes by the row's own number, not its place on screen, so a room keeps its shade
        // while scrolling. The fill is 16 px high; the 17th pixel stays white as the gap between
        // rows.
        if (prawa > kLewyDni)
            p.fillRect(QRect(kLewyDni, y, prawa - kLewyDni, 16),
                       r % 2 == 0 ? plan_kolory::Wiersz_parzysty : QColor(Qt::white));
        linie.emplace_back(kLewyDni, y, prawa - 1, y);
        linie.emplace_back(kLewyDni, y + 15, prawa - 1, y + 15);
    }
    for (int c = lewa_; c <= ostatnia_kol; ++c) {
        const int x = kLewyDni + kKolumna * (c - lewa_);
        linie.emplace_back(x, 21, x, std::max(dol, 56) - 1);
        linie.emplace_back(x + 21, 21, x + 21, std::max(dol, 56) - 1);
        linie.emplace_back(x + 22, 21, x + 22, std::max(dol, 56) - 1);
    }
    p.setPen(plan_kolory::Linie);
    p.drawLines(linie.data(), int(linie.size()));

    // Room labels in column 0.
    p.setPen(Qt::black);
    for (int r = gorny_; r <= ostatni_wiersz; ++r) {
        const int y = kGoraPokoi + kWiersz * (r - gorny_);
        // ostatni_wiersz is at most n + 1, so the index r - 2 stays inside the room list. The
        // painter must still have the plain font set above, as the cache is chosen by Zwykla.
        const QStaticText& t = statyczny(Zwykla, pokoje[size_t(r - 2)].Etykieta(), p.font());
        // A label that fits is drawn directly; clipping, with its save and restore, is kept for
        // those wider than the 42 px left in the column.
        if (t.size().width() <= 42) {
            p.drawStaticText(2, y + 2, t);
        } else {
            p.save();
            p.setClipRect(QRect(2, y + 2, 42, 14), Qt::IntersectClip);
            p.drawStaticText(2, y + 2, t);
            p.restore();
        }
    }
}

void TPlan_widok::Rysuj_naglowki(QPainter& p, const QSize& rozmiar) const {
    const Okres_planu& o = model_.Okres();
    const int N = o.Kolumny();
    const int ostatnia_kol = std::min(N, lewa_ + (rozmiar.width() - kLewyDni) / kKolumna + 1);
    const int dzis = model_.Kolumna_dzis();
    // Entry 0 is a filler, so the month number of a column, 1 to 3, can index the table directly.
    const int miesiace[] = {0, o.m1, o.m2, o.m3};

    const QFont miesiac = czcionka_miesiaca();
    const QFont gruba = czcionka_planu(true);
    const QFont zwykla = czcionka_planu(false);
    for (int c = lewa_; c <= ostatnia_kol; ++c) {
        const int x = kLewyDni + kKolumna * (c - lewa_);
        const int d = o.Dzien_kolumny(c);
        const int w = o.Dzien_tyg_kolumny(c);
        const bool dzisiaj = c == dzis;
        // The month's name is written once, from the column of the 13th, about the middle of the
        // month, and runs on over the columns to its right. It shows only while that column is
        // drawn.
        if (d == 13) {
            p.setFont(miesiac);
            tekst(p, Miesiaca, x + 3, 1, Nazwy_miesiecy.at(miesiace[o.Miesiac_kolumny(c)]), Qt::white,
                  plan_kolory::Komorki_stale);
        }
        p.setFont(gruba);
        tekst(p, Gruba, x + 3, 25, d < 10 ? QStringLiteral(" %1").arg(d) : QString::number(d),
              dzisiaj ? QColor(Qt::white) : QColor(Qt::black), plan_kolory::Komorki_stale);
        p.setFont(zwykla);
        // Today comes first, so a Sunday that is today is white and not red.
        const QColor kolor = dzisiaj  ? QColor(Qt::white)
                             : w == 7 ? QColor(255, 0, 0)
                             : w == 6 ? QColor(0, 0, 255)
                                      : QColor(Qt::black);
        tekst(p, Zwykla, x + 4, 39, QString::fromUtf8(kDniTygodnia[w]), kolor, plan_kolory::Komorki_stale);
    }
}

void TPlan_widok::Rysuj_paski(QPainter& p, const QSize& rozmiar) const {
    const int N = model_.Okres().Kolumny();
    const int H = rozmiar.height();
    const int W = rozmiar.width();
    // The right edge of the last day, where a bar is cut square if its booking lasts beyond the
    // loaded period.
    const int prawy_koniec = kLewyDni + kKolumna * (N - lewa_) + 22;
    p.setFont(czcionka_planu());
    const QFontMetrics fm = p.fontMetrics();
    const int wys_tekstu = std::min(fm.height(), kPasek);

    // Kinds are painted in their numeric order, so where bars overlap the higher kind covers the
    // lower one.
    for (int rodzaj = 0; rodzaj < Liczba_rodzajow; ++rodzaj) {
        if (rodzaj == Overbooking_plan && !model_.overbooking) continue;
        const QColor kolor = plan_kolory::Rodzaju(rodzaj);
        // Relies on the order of the kinds: those up to Pobyt_zakonczony carry a guest's name, the
        // later ones have none.
        const bool z_nazwa = rodzaj <= Pobyt_zakonczony;
        const QColor kolor_tekstu = rodzaj == Pobyt_aktualny ? QColor(Qt::white) : QColor(Qt::black);
        const QImage& koncowka = Koncowka_paska(kolor);
        for (const Pasek_planu& s : model_.Paski(rodzaj)) {
            if (s.wiersz < gorny_) continue;  // above the visible rows
            const int y = kGoraPokoi + kWiersz * (s.wiersz - gorny_);
            if (y >= H) break;  // records come by room, so the rest lie below
            const bool poczatek = s.kol_roz >= lewa_;
            const bool koniec = s.kol_zak <= N;
            // A bar runs from late in its first day to early in its last. With lewa_ = 32 and
            // columns 34 to 36, x1 is 109 and x2 is 142; the rounded ends reach from 104 to 146. A
            // booking that starts in column 36 has its end at 150, so both fit in one day cell.
            const int x1 = poczatek ? kLewyDni + kKolumna * (s.kol_roz - lewa_) + 18 : kLewyDni;
            const int x2 = koniec ? kLewyDni + kKolumna * (s.kol_zak - lewa_) + 5 : prawy_koniec;
            // A booking that ended before the left column gets x2 below x1, and one that starts
            // past the right edge fails the second test. The loop goes on, as the rows are ordered
            // but the columns need not be.
            if (x2 <= x1 || x1 - 5 >= W) continue;
            p.fillRect(QRect(x1, y, x2 - x1, kPasek), kolor);
            if (poczatek) p.drawImage(x1 - 5, y, koncowka);
            if (koniec) p.drawImage(x2 - 5, y, koncowka);
            if (z_nazwa) {
                const QString t = Napis_paska(s.nazwa, x2 - x1);
                if (!t.isEmpty()) {
                    const QStaticText& st = statyczny(Zwykla, t, p.font());
                    p.fillRect(QRect(x1, y, qCeil(st.size().width()), wys_tekstu), kolor);
                    p.setPen(kolor_tekstu);
                    p.drawStaticText(x1, y, st);
                }
            }
        }
    }
}

QString TPlan_widok::Napis_paska(const QString& nazwa, int szerokosc) {
    // Bars of a plan come in few lengths and the names repeat: each pair is measured once.
    static QHash<std::pair<QString, int>, QString> napisy;
    const std::pair<QString, int> klucz(nazwa, szerokosc);
    if (const auto it = napisy.constFind(klucz); it != napisy.constEnd()) return *it;
    if (napisy.size() > 50000) napisy.clear();
    // Must be the font Rysuj_paski draws with, or the measured text would not fit its bar.
    const QFontMetrics fm(czcionka_planu());
    QString t = fm.elidedText(nazwa, Qt::ElideRight, szerokosc);
    // The first test leaves alone a name that itself ends with an ellipsis and was not cut. Spaces
    // before the added ellipsis are dropped, so "Jan …" becomes "Jan…".
    if (t != nazwa && t.endsWith(QChar(0x2026))) {
        t.chop(1);
        while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
        t += QChar(0x2026);
    }
    // In a bar too narrow even for the ellipsis the caption is empty, and the caller draws none;
    // the empty result is remembered too.
    if (fm.horizontalAdvance(t) > szerokosc) t.clear();
    napisy.insert(klucz, t);
    return t;
}

void TPlan_widok::mouseMoveEvent(QMouseEvent* event) {
    Zm_pol_myszy(event->position().toPoint());
    QAbstractScrollArea::mouseMoveEvent(event);
}

void TPlan_widok::Zm_pol_myszy(const QPoint& pozycja) {
    const Okres_planu& o = model_.Okres();
    const int N = o.Kolumny();
    const int n = int(model_.Pokoje().size());
    const int x = pozycja.x();
    const int y = pozycja.y();

    // Starting from a fresh hint means that each early exit sends its menu list, not the one of
    // the previous cell.
    podpowiedz_ = Podpowiedz_planu();
    mysz_ = pozycja;
    Rezerwacja_pod_mysza = 0;
    auto ukryj = [this] {
        emit Pozycje_menu(podpowiedz_.pozycje_menu);
        emit Ukryj_podpowiedz();
    };
    if (x < kLewyDni || x >= kKolumna * (N + 1) + 22 || y < 59 || y >= kWiersz * (n + 2) + 38) return ukryj();
    // Visible row i: the band of a bar; visible column j: the day cell.
    const int i = (y - 41) / kWiersz;
    const int j = (x - 22) / kKolumna;
    // Rejects the gaps between bars. The first visible row accepts y from 59 to 70 and the second
    // from 75 to 87; y = 89 gives i = 2 but lies below 87, so nothing is under the mouse.
    if (i < 1 || i > n || y > kWiersz * i + 53 || j < 1 || j > N || x > kKolumna * j + 44) return ukryj();
    // From the place on screen to the grid's own numbering: the first visible row with gorny_ = 5
    // is row 5, which is room index 3.
    const int r = i + gorny_ - 1;
    const int c = j + lewa_ - 1;
    if (r > n + 1 || c > N) return ukryj();
    const int nr_pok = model_.Pokoje()[size_t(r - 2)].nr_pok;
    const int K = kLewyDni + kKolumna * (c - lewa_);
    // Splits the day cell as the bars do: up to K + 9 the end of a departing booking, K + 13 to K
    // + 22 the start of an arriving one, and the 3 px between them zone 2. For K = 137 these are
    // up to 146, 150 to 159, and 147 to 149.
    const int strefa = x <= K + 9 ? 1 : x < K + 13 ? 2 : x <= K + 22 ? 3 : 0;
    const QString d = o.Data_kolumny(c);
    // Stored before the hint is read, so the date and room are those of this cell whatever the
    // reading brings.
    Data_na_planie = d;
    Pokoj_na_planie = nr_pok;

    msg::guarded([&] {
        const Dane_podpowiedzi dane = Zrodlo_podpowiedzi(nr_pok, d, model_.overbooking);
        podpowiedz_ = Oblicz_podpowiedz(dane, nr_pok, d, strefa, model_.overbooking);
    });
    if (podpowiedz_.rezerwacja != 0) Rezerwacja_na_planie = podpowiedz_.rezerwacja;
    Rezerwacja_pod_mysza = podpowiedz_.rezerwacja;
    if (podpowiedz_.pobyt != 0) Pobyt_na_planie = podpowiedz_.pobyt;
    // Sent before the hint and regardless of whether it shows, because the popup relies on this
    // list when it opens.
    emit Pozycje_menu(podpowiedz_.pozycje_menu);
    // Under a popup or a box the plan is not what the mouse is on: nothing to tell there.
    if (podpowiedz_.widoczna && !QApplication::activePopupWidget() && !QApplication::activeModalWidget())
        emit Pokaz_podpowiedz(podpowiedz_);
    else
        emit Ukryj_podpowiedz();
}

// Equals 59, the first y that Zm_pol_myszy accepts as a room.
int TPlan_widok::Dol_naglowkow() { return kGoraPokoi + 2; }

void TPlan_widok::Ustaw_pozycje_menu(QMenu* menu, const QStringList& widoczne) {
    const QStringList& wszystkie = Pozycje_menu_planu();
    for (QAction* a : menu->actions()) {
        const QString tekst_poz = QString(a->text()).remove(u'&');
        // Items are matched by caption, without the shortcut mark, so a caption changed in the
        // popup alone would stop following the mouse. Actions not in the plan's list keep their
        // visibility.
        if (wszystkie.contains(tekst_poz)) a->setVisible(widoczne.contains(tekst_poz));
    }
}

// ---------------------------------------------------------------------------------- legend

namespace {

struct Pole_legendy {
    int x, y;
    QColor kolor;
    const char* opis;
};

const Pole_legendy kLegenda[] = {
    {8, 7, QColor(255, 255, 0), "Rezerwacja niepotwierdzona"},
    {8, 31, QColor(0, 255, 0), "Rezerwacja potwierdzona"},
    {184, 7, QColor(255, 0, 0), "Pobyt aktualny"},
    {184, 31, QColor(128, 128, 128), "Pobyt zakończony"},
    {312, 7, QColor(0, 0, 255), "Overbooking"},
    {312, 31, QColor(0, 0, 0), "Pokój nieczynny"},
};

QToolButton* strzalka(QWidget* rodzic, Qt::ArrowType kierunek, int x, int y) {
    auto* b = new QToolButton(rodzic);
    b->setArrowType(kierunek);
    b->setAutoRaise(true);
    b->setGeometry(x, y, 15, 19);
    return b;
}

}  // namespace

TPlan_legenda::TPlan_legenda(TPlan_widok* plan, QWidget* parent) : QWidget(parent), plan_(plan) {
    setFixedHeight(51);
    // 470 px for the colour key and 196 for the navigation frame, so that the frame at the right
    // edge does not cover the key.
    setMinimumWidth(470 + 196);
    ramka_ = new QWidget(this);
    ramka_->setFixedSize(196, 51);
    Wstecz_rok = strzalka(ramka_, Qt::LeftArrow, 12, 5);
    Edit2 = new QLineEdit(ramka_);
    Edit2->setReadOnly(true);
    Edit2->setGeometry(28, 4, 32, 21);
    Naprzod_rok = strzalka(ramka_, Qt::RightArrow, 61, 5);
    Wstecz = strzalka(ramka_, Qt::LeftArrow, 88, 5);
    Edit1 = new QLineEdit(ramka_);
    Edit1->setReadOnly(true);
    Edit1->setGeometry(104, 4, 60, 21);
    Naprzod = strzalka(ramka_, Qt::RightArrow, 165, 5);
    for (QLineEdit* e : {Edit1, Edit2}) {
        e->setFont(czcionka_planu());
        e->setFocusPolicy(Qt::NoFocus);
        e->setTextMargins(0, 0, 0, 0);
    }

    ui::connectGuarded(Wstecz_rok, &QToolButton::clicked, this, [this](bool) { plan_->Wstecz_rok(); });
    ui::connectGuarded(Naprzod_rok, &QToolButton::clicked, this, [this](bool) { plan_->Naprzod_rok(); });
    ui::connectGuarded(Wstecz, &QToolButton::clicked, this, [this](bool) { plan_->Wstecz(); });
    ui::connectGuarded(Naprzod, &QToolButton::clicked, this, [this](bool) { plan_->Naprzod(); });
    // The texts and arrows follow the grid's signal rather than the clicks, so a month changed by
    // other callers of the grid's navigation shows here as well.
    connect(plan_, &TPlan_widok::Miesiac_zmieniony, this, &TPlan_legenda::Odswiez);
    Odswiez();
}

void TPlan_legenda::Odswiez() {
    const TPlan_model& m = plan_->Model();
    Edit1->setText(m.Nazwa_miesiaca());
    Edit2->setText(QString::number(m.Rok()));
    Wstecz_rok->setEnabled(m.Wstecz_rok_aktywny());
    Naprzod_rok->setEnabled(m.Naprzod_rok_aktywny());
    Wstecz->setEnabled(m.Wstecz_aktywny());
    Naprzod->setEnabled(m.Naprzod_aktywny());
}

void TPlan_legenda::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps the navigation at the right edge at any width.
    ramka_->move(width() - ramka_->width(), 0);
}

void TPlan_legenda::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(225, 225, 225));
    QFont f = czcionka_planu();
    f.setUnderline(true);
    p.setFont(f);
    // drawText places the baseline, not the top, so the ascent is added to start each caption 1 px
    // below the top of its square.
    const int ascent = p.fontMetrics().ascent();
    for (const Pole_legendy& l : kLegenda) {
        p.fillRect(QRect(l.x, l.y, 15, 15), l.kolor);
        p.setPen(Qt::black);
        p.drawText(l.x + 16, l.y + 1 + ascent, QString::fromUtf8(l.opis));
    }
}

// ------------------------------------------------------------------------------- hint panel

TPanel_podpowiedzi::TPanel_podpowiedzi(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setFixedSize(385, 49);
    // The mouse passing over the hint still moves over the plan below it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto etykieta = [this](int x, int y, int w) {
        auto* l = new QLabel(this);
        l->setGeometry(x, y, w, 14);
        l->setFont(czcionka_planu());
        l->setAttribute(Qt::WA_TranslucentBackground);
        return l;
    };
    Label9 = etykieta(8, 3, 372);
    Label10 = etykieta(8, 19, 214);
    Label12 = etykieta(224, 19, 156);
    Label11 = etykieta(8, 35, 372);
    Label12->setFont(czcionka_planu(true));
    QPalette czerwona = Label11->palette();
    czerwona.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Label11->setPalette(czerwona);
    hide();
}

void TPanel_podpowiedzi::Pokaz(const Podpowiedz_planu& podpowiedz, QPoint mysz, int gora) {
    Label9->setText(podpowiedz.linia1);
    Label10->setText(podpowiedz.linia2);
    Label12->setText(podpowiedz.nazwa);
    Label11->setText(podpowiedz.uwagi);
    // Every text whole: the name follows the period, the panel as wide as its longest line.
    const auto szerokosc = [](QLabel* l) { return l->fontMetrics().horizontalAdvance(l->text()) + 4; };
    // The widths here are minimums, so short texts keep the usual layout. A period 300 px wide
    // ends at x 307 and moves the name to 309.
    Label10->resize(std::max(214, szerokosc(Label10)), Label10->height());
    Label12->setGeometry(Label10->geometry().right() + 2, Label12->y(), std::max(156, szerokosc(Label12)),
                         Label12->height());
    Label9->resize(std::max(372, szerokosc(Label9)), Label9->height());
    Label11->resize(std::max(372, szerokosc(Label11)), Label11->height());
    const int w =
        std::max({385, Label9->geometry().right(), Label12->geometry().right(), Label11->geometry().right()}) + 6;
    setFixedWidth(w);
    // `mysz` is in the parent's coordinates. A negative x means no position is known, and the
    // panel stays where it was last placed.
    if (mysz.x() >= 0 && parentWidget()) {
        const QSize obszar = parentWidget()->size();
        // Keeps the right edge inside the parent; a panel wider than the parent starts at 0.
        int x = std::clamp(mysz.x() + 12, 0, std::max(0, obszar.width() - w));
        int y = mysz.y() + 18;
        // Without room below, the panel goes above the mouse. In an area 650 high with the mouse
        // at 600, 618 + 49 passes the edge, so the top becomes 600 - 49 - 6 = 545.
        if (y + height() > obszar.height()) y = mysz.y() - height() - 6;
        // The panel is never placed above `gora`, so it leaves the day headings readable even if
        // it then comes close to the mouse.
        move(x, std::max(y, gora));
    }
    show();
    raise();
}

void TPanel_podpowiedzi::paintEvent(QPaintEvent* event) {
    {
        // This painter must end before QFrame::paintEvent opens its own on the same widget to draw
        // the frame over the gradient.
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(255, 255, 240));
        g.setColorAt(1, QColor(236, 233, 216));
        p.fillRect(rect(), g);
    }
    QFrame::paintEvent(event);
}

void Polacz_plan(TPlan_widok* plan, TPanel_podpowiedzi* panel, TPlan_legenda* legenda) {
    if (panel) {
        QObject::connect(plan, &TPlan_widok::Pokaz_podpowiedz, panel, [plan, panel](const Podpowiedz_planu& p) {
            QWidget* okno = panel->parentWidget();
            // mapTo needs an ancestor of the plan. If the panel lives elsewhere, it is shown
            // without a position and does not move.
            if (!okno || !okno->isAncestorOf(plan)) return panel->Pokaz(p);
            panel->Pokaz(p, plan->viewport()->mapTo(okno, plan->Mysz()),
                         plan->viewport()->mapTo(okno, QPoint(0, TPlan_widok::Dol_naglowkow())).y());
        });
        QObject::connect(plan, &TPlan_widok::Ukryj_podpowiedz, panel, &QWidget::hide);
        // Another window taking the keys (a box, a form, a popup) leaves the plan: the hint goes,
        // and comes back with the next move of the mouse over the plan.
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, panel, [panel](QWindow* okno) {
            const QWidget* plan_okna = panel->window();
            // `okno` is null when no window of the program has the focus; that differs from the
            // plan's window as well, so the hint goes then too.
            if (!plan_okna || okno != plan_okna->windowHandle()) panel->hide();
        });
    }
    if (legenda) legenda->Odswiez();
}

TPlan::TPlan(QWidget* parent) : QWidget(parent) {
    // The grid must exist before the legend, whose constructor already reads the month from the
    // grid's model.
    SG1 = new TPlan_widok(this);
    Legenda = new TPlan_legenda(SG1, this);
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    // The stretch of 1 gives the grid all spare height, while the legend keeps its fixed 51 px.
    uklad->addWidget(SG1, 1);
    uklad->addWidget(Legenda);
}

void TPlan::Przygotuj() {
    const QString dzis = Data_dzis();
    // Takes the year from the first four characters and the month from the sixth and seventh of a
    // yyyy-MM-dd text. No bookings are read here; they come with the next Zmiana_daty.
    SG1->Model().Ustaw_miesiac(dzis.left(4).toInt(), dzis.mid(5, 2).toInt());
    Legenda->Odswiez();
}
