/*
 * Draws toolbar pictures in code, with no image files, and hands them out as icons by name. A
 * lookup goes first to a cache shared by the whole process; on a miss it paints one of two
 * envelopes or builds a glyph from a table that pairs a name with a sign and a tile colour. The
 * glyph painter lays down the tile, then puts a magnifier, a printer or the sign's text on it. The
 * icons are QPixmaps, so lookups belong on the GUI thread. The animated clock is separate: a small
 * widget that repaints itself from its own timer.
 */
#include "core/ui/Obrazki.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QtMath>

TObrazki* Obrazki = nullptr;

namespace {

// The name is the lookup key, compared exactly, case included.
struct Glif {
    const char* nazwa;
    const char* znak;  // drawn in white on the tile; empty for a drawn figure
    QRgb kolor;
};

constexpr QRgb kNawigacja = 0xff3c6e9c, kDokument = 0xff2e8b57, kUsun = 0xffb03a2e, kInfo = 0xff2f74c0,
               kDruk = 0xff5a5a5a, kPobyt = 0xffa0522d, kMagazyn = 0xff7b5ea7, kInne = 0xffc08a1e;

// The order here is the order Nazwy_przyciskow returns. An empty sign gives the printer, except
// for the two names glif tests first.
const Glif kGlify[] = {
    {"Drukuj", "", kDruk},
    {"Podgladaj", "", kDruk},
    {"Usuwaj", "\u2715", kUsun},
    {"Informuj_pobyt", "i", kPobyt},
    {"Filtruj", "\u25bd", kInne},
    {"Koniec", "\u25b6|", kNawigacja},
    {"DrukujEuro", "\u20ac", kDruk},
    {"Dodawaj", "+", kDokument},
    {"Edytuj", "\u270e", kDokument},
    {"Informuj", "i", kInfo},
    {"Platnosci", "z\u0142", kInne},
    {"Poczatek", "|\u25c0", kNawigacja},
    {"Wstecz", "\u25c0", kNawigacja},
    {"Naprzod", "\u25b6", kNawigacja},
    {"Szukaj", "", kInfo},
    {"Szukaj2", "", kInfo},
    {"Wyjezdzaj", "\u21b5", kPobyt},
    {"Rozliczaj", "=", kPobyt},
    {"Potwierdzaj", "\u2713", kDokument},
    {"Cofaj", "\u21b6", kInne},
    {"Sprzatanie", "S", kInne},
    {"Awaria_pokoju", "!", kUsun},
    {"Druk_sprz", "S", kDruk},
    {"Druk_napr", "!", kDruk},
    {"Wszystkie", "*", kInne},
    {"Po_terminie", "\u231b", kUsun},
    {"Budzik", "\u23f0", kInne},
    {"Wykonaj", "\u2713", kInne},
    {"Inwent", "I", kMagazyn},
    {"Inwent_usun", "\u2715", kMagazyn},
    {"Inwent_wykonaj", "\u2713", kMagazyn},
    {"Inwent_drukuj", "", kMagazyn},
    {"Depozyt", "D", kInne},
    {"Auto", "P", kInne},
    {"Poczta", "@", kInfo},
    {"Polacz", "\u2194", kPobyt},
    {"Podziel", "\u2195", kPobyt},
    {"Rozliczaj2", "==", kPobyt},
};

void kafelek(QPainter& p, const QRectF& r, const QColor& kolor) {
    p.setPen(Qt::NoPen);
    p.setBrush(kolor);
    p.drawRoundedRect(r, r.width() / 6, r.width() / 6);
}

// All measures are tenths of the tile's width, so the figure scales with the icon: paper above, a
// filled body, the printed sheet below.
void drukarka(QPainter& p, const QRectF& r) {
    const qreal u = r.width() / 10;
    p.setPen(QPen(Qt::white, u * 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(r.left() + 3 * u, r.top() + 2 * u, 4 * u, 2.5 * u));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(r.left() + 2 * u, r.top() + 4.5 * u, 6 * u, 2.5 * u));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(r.left() + 3 * u, r.top() + 7 * u, 4 * u, 1.5 * u));
}

void lupa(QPainter& p, const QRectF& r, bool dalej) {
    const qreal u = r.width() / 10;
    p.setPen(QPen(Qt::white, u));
    p.setBrush(Qt::NoBrush);
    // The ring's edge on the diagonal lies at 4.2 + 2.3 * 0.707, about 5.8 units, so the handle
    // starting at 5.9 meets it.
    p.drawEllipse(QPointF(r.left() + 4.2 * u, r.top() + 4.2 * u), 2.3 * u, 2.3 * u);
    p.drawLine(QPointF(r.left() + 5.9 * u, r.top() + 5.9 * u), QPointF(r.left() + 8.2 * u, r.top() + 8.2 * u));
    if (dalej) p.drawLine(QPointF(r.left() + 7 * u, r.top() + 2 * u), QPointF(r.left() + 9 * u, r.top() + 2 * u));
}

QPixmap glif(const Glif& g, int bok) {
    QPixmap obraz(bok, bok);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel is left free on each side, so the smoothed edge is not cut off: a 35 pixel picture
    // gets a 33 pixel tile.
    const QRectF r(1, 1, bok - 2, bok - 2);
    kafelek(p, r, QColor::fromRgb(g.kolor));
    const QString nazwa = QString::fromLatin1(g.nazwa);
    // Must come before the empty-sign test: both names have an empty sign and would otherwise get
    // the printer.
    if (nazwa == QLatin1String("Szukaj") || nazwa == QLatin1String("Szukaj2")) {
        lupa(p, r, nazwa.endsWith(u'2'));
    } else if (*g.znak == 0) {
        drukarka(p, r);
    } else {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        const QString znak = QString::fromUtf8(g.znak);
        // Longer signs get a smaller font to fit the tile: at 35 pixels one character is 19 high,
        // two are 13.
        f.setPixelSize(int(bok * (znak.size() > 1 ? 0.38 : 0.55)));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, znak);
    }
    return obraz;
}

QPixmap koperta(const QColor& kolor) {
    QPixmap obraz(50, 50);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(kolor);
    p.drawRect(6, 13, 38, 24);
    p.drawLine(6, 13, 25, 28);
    p.drawLine(44, 13, 25, 28);
    return obraz;
}

// A clock face whose hand turns once in two seconds while it is shown.
class Zegar_animowany : public QWidget {
public:
    explicit Zegar_animowany(QWidget* parent) : QWidget(parent) {
        setFixedSize(47, 47);
        timer_.setInterval(80);
        connect(&timer_, &QTimer::timeout, this, [this] {
            // 25 steps of 80 ms make the two-second turn; the remainder keeps the step in 0..24.
            krok_ = (krok_ + 1) % 25;
            update();
        });
    }

protected:
    // The timer runs only between show and hide, so a hidden clock causes no repaints.
    void showEvent(QShowEvent*) override { timer_.start(); }
    void hideEvent(QHideEvent*) override { timer_.stop(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF s(23.5, 23.5);
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.setBrush(QColor(255, 255, 240));
        p.drawEllipse(s, 21, 21);
        for (int i = 0; i < 12; ++i) {
            const qreal k = i * M_PI / 6;
            // Sine for x and minus cosine for y put angle 0 at the top and run clockwise, since y
            // grows downwards: i = 3 gives the mark from (17, 0) to (20, 0), at three o'clock.
            p.drawLine(s + QPointF(17 * qSin(k), -17 * qCos(k)), s + QPointF(20 * qSin(k), -20 * qCos(k)));
        }
        const qreal k = krok_ * 2 * M_PI / 25;
        p.setPen(QPen(QColor(200, 30, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(s, s + QPointF(15 * qSin(k), -15 * qCos(k)));
        p.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(s, s + QPointF(0, -10));
    }

private:
    QTimer timer_;
    int krok_ = 0;
};

}  // namespace

TObrazki::TObrazki(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TObrazki"));
    setWindowTitle(QStringLiteral("Obrazki"));
}

TObrazki::~TObrazki() {
    // Another instance may hold the global by now; only its own pointer is cleared.
    if (Obrazki == this) Obrazki = nullptr;
}

const QStringList& TObrazki::Nazwy_przyciskow() {
    static const QStringList nazwy = [] {
        QStringList n;
        for (const Glif& g : kGlify) n << QString::fromLatin1(g.nazwa);
        return n;
    }();
    return nazwy;
}

QIcon TObrazki::Obrazek(const QString& nazwa) {
    static QHash<QString, QIcon> pamiec;
    const auto it = pamiec.constFind(nazwa);
    if (it != pamiec.constEnd()) return *it;
    QIcon ikona;
    if (nazwa == QLatin1String("Poczta_zielona")) {
        ikona = QIcon(koperta(QColor(90, 190, 90)));
    } else if (nazwa == QLatin1String("Poczta_czerwona")) {
        ikona = QIcon(koperta(QColor(215, 50, 40)));
    } else {
        for (const Glif& g : kGlify)
            if (nazwa == QLatin1String(g.nazwa)) {
                // Two drawn sizes let QIcon pick the nearer one instead of scaling a single
                // picture.
                ikona.addPixmap(glif(g, 35));
                ikona.addPixmap(glif(g, 24));
            }
    }
    // An unknown name is stored too, as a null icon, so asking again skips the table.
    pamiec.insert(nazwa, ikona);
    return ikona;
}

QWidget* TObrazki::Zegar(QWidget* parent) { return new Zegar_animowany(parent); }
