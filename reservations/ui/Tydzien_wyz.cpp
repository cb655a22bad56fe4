/*
 * Builds the fixed part of a week grid and recolours one day's pair of headings. The labels and
 * boxes created here are handed back through the caller's arrays, which the caller needs later to
 * set the dates and to pass a day's labels to Koloruj_dzien.
 */
#include "reservations/ui/Tydzien_wyz.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace wyzywienie_ui {

using namespace wyzywienie;

void Zbuduj_siatke(QGridLayout* siatka, std::array<QLabel*, kDni>& daty, std::array<QLabel*, kDni>& nazwy,
                   std::array<QCheckBox*, kPosilkow>& cb) {
    siatka->addWidget(new QLabel(QStringLiteral("Data")), 0, 0);
    for (int d = 0; d < kDni; ++d) {
        daty[size_t(d)] = new QLabel;
        nazwy[size_t(d)] = new QLabel(Dni_tygodnia()[d]);
        for (QLabel* l : {daty[size_t(d)], nazwy[size_t(d)]}) {
            l->setAlignment(Qt::AlignCenter);
            l->setAutoFillBackground(true);
        }
        // Each heading spans the two columns of its day: d = 5 starts at column 11 and covers 11
        // and 12.
        siatka->addWidget(daty[size_t(d)], 0, 1 + 2 * d, 1, 2);
        siatka->addWidget(nazwy[size_t(d)], 1, 1 + 2 * d, 1, 2);
    }
    siatka->addWidget(new QLabel(QStringLiteral("Plat.")), 1, 1 + 2 * kDni);
    for (int n = 0; n < kPosilkow; ++n) {
        siatka->addWidget(new QLabel(Posilki()[n]), 2 + n, 0);
        cb[size_t(n)] = new QCheckBox;
        cb[size_t(n)]->setObjectName(QStringLiteral("CB%1").arg(n + 1));
        siatka->addWidget(cb[size_t(n)], 2 + n, 1 + 2 * kDni);
    }
}

void Koloruj_dzien(int d, bool wlaczony, QLabel* data, QLabel* nazwa) {
    // The off state is tested first, so a switched-off Saturday is silver, not blue.
    const QColor kolor = !wlaczony ? QColor(192, 192, 192)
                         : d == 5  ? QColor(64, 174, 255)
                         : d == 6  ? QColor(255, 132, 132)
                                   : QColor(211, 211, 211);
    for (QLabel* l : {data, nazwa}) {
        QPalette p = l->palette();
        p.setColor(QPalette::Window, kolor);
        l->setPalette(p);
        l->setEnabled(wlaczony);
    }
}

}  // namespace wyzywienie_ui
