/*
 * Paints a frameless 500 by 300 title screen that stays on top of other windows. The constructor
 * fixes the size and position, and paintEvent draws the whole picture from code, with the version
 * text taken from Wersja_programu.
 */
#include "main/ui/Ekran_tytul.h"

#include "core/Update.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

TEkran_tyt::TEkran_tyt(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TEkran_tyt"));
    setFixedSize(500, 300);
    // Without a primary screen the position is left to the window system. With a free area of 1920
    // by 1040 at the origin the centres are (959, 519) and (249, 149), so the window goes to (710,
    // 370).
    if (const QScreen* ekran = QGuiApplication::primaryScreen())
        move(ekran->availableGeometry().center() - rect().center());
}

void TEkran_tyt::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient tlo(0, 0, 0, height());
    tlo.setColorAt(0, QColor(18, 52, 110));
    tlo.setColorAt(1, QColor(60, 120, 190));
    p.fillRect(rect(), tlo);
    p.setPen(QColor(255, 255, 255, 90));
    // An outline is drawn one pixel past the rectangle's width and height, hence 7 on the right
    // and bottom against 6 on the left and top.
    p.drawRect(rect().adjusted(6, 6, -7, -7));

    QFont tytul(QStringLiteral("Sans Serif"), 64, QFont::Bold);
    p.setFont(tytul);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 50, width(), 120), Qt::AlignCenter, QStringLiteral("Wiru"));

    QFont podtytul(QStringLiteral("Sans Serif"), 14);
    p.setFont(podtytul);
    p.drawText(QRect(0, 170, width(), 30), Qt::AlignCenter, QStringLiteral("System obsługi hotelu"));
    QFont maly(QStringLiteral("Sans Serif"), 10);
    p.setFont(maly);
    p.setPen(QColor(220, 230, 245));
    p.drawText(QRect(0, 240, width(), 30), Qt::AlignCenter,
               QStringLiteral("Wersja %1  -  uruchamianie...").arg(QLatin1String(Wersja_programu)));
}
