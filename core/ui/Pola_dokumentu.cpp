/*
 * Builds the small widgets and rows from which document dialogs are put together. The group makers
 * reuse the single-field makers: Ramka_firmy fills its boxes through Pole_tylko_do_odczytu, and
 * Ramka_wartosci passes two Etykieta_kwoty labels through Wiersz_kwoty. Widgets made here belong
 * to the parent passed in, which deletes them.
 */
#include "core/ui/Pola_dokumentu.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLabel* Etykieta(const QString& tekst, QWidget* rodzic) { return new QLabel(tekst, rodzic); }

QLineEdit* Pole_tylko_do_odczytu(QWidget* rodzic) {
    auto* e = new QLineEdit(rodzic);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QLabel* Etykieta_kwoty(QWidget* rodzic) {
    auto* l = new QLabel(QStringLiteral("0,00"), rodzic);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    return l;
}

QDateEdit* Pole_daty(QWidget* rodzic) {
    auto* d = new QDateEdit(rodzic);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

// The pattern is the one Pole_daty displays; change the two together.
QString Tekst_daty(const QDateEdit* pole) { return pole->date().toString(QStringLiteral("yyyy-MM-dd")); }

// The returned layout has no parent yet, so the caller must place it in a window or another
// layout, which then owns it. The font of numer is replaced by the caption's, made bold and four
// points larger.
QHBoxLayout* Wiersz_numeru(QWidget* okno, const QString& napis, QWidget* numer, QWidget* data) {
    auto* gora = new QHBoxLayout;
    auto* nr = Etykieta(napis, okno);
    QFont gruby = nr->font();
    gruby.setBold(true);
    gruby.setPointSize(gruby.pointSize() + 4);
    nr->setFont(gruby);
    numer->setFont(gruby);
    gora->addWidget(nr);
    gora->addWidget(numer);
    gora->addWidget(Etykieta(QStringLiteral("z dnia"), okno));
    gora->addWidget(data);
    gora->addStretch(1);
    return gora;
}

// Writes five new boxes to pola in the order name, NIP, town, street, number, so the array must
// have room for five and its old contents are lost.
QGroupBox* Ramka_firmy(const QString& tytul, QWidget* rodzic, QLineEdit* pola[5], QPushButton* wybierz) {
    auto* g = new QGroupBox(tytul, rodzic);
    auto* s = new QGridLayout(g);
    for (int i = 0; i < 5; ++i) pola[i] = Pole_tylko_do_odczytu(g);
    // The name spans all four columns; the rows below use them as caption, box, caption, box.
    s->addWidget(pola[0], 0, 0, 1, 4);
    s->addWidget(Etykieta(QStringLiteral("NIP:"), g), 1, 0);
    s->addWidget(pola[1], 1, 1);
    s->addWidget(Etykieta(QStringLiteral("Miasto:"), g), 1, 2);
    s->addWidget(pola[2], 1, 3);
    s->addWidget(Etykieta(QStringLiteral("Ulica:"), g), 2, 0);
    s->addWidget(pola[3], 2, 1);
    s->addWidget(Etykieta(QStringLiteral("Nr:"), g), 2, 2);
    s->addWidget(pola[4], 2, 3);
    if (wybierz) s->addWidget(wybierz, 3, 3, Qt::AlignRight);
    return g;
}

void Wiersz_kwoty(QGridLayout* siatka, int wiersz, const QString& podpis, QWidget* pole, QWidget* rodzic) {
    siatka->addWidget(Etykieta(podpis, rodzic), wiersz, 0);
    siatka->addWidget(pole, wiersz, 1);
    siatka->addWidget(Etykieta(QStringLiteral("zł"), rodzic), wiersz, 2);
}

QGroupBox* Ramka_wartosci(const QString& tytul, QWidget* rodzic, QLabel*& netto, QLabel*& brutto) {
    auto* g = new QGroupBox(tytul, rodzic);
    auto* s = new QGridLayout(g);
    netto = Etykieta_kwoty(g);
    brutto = Etykieta_kwoty(g);
    Wiersz_kwoty(s, 0, QStringLiteral("Netto:"), netto, g);
    Wiersz_kwoty(s, 1, QStringLiteral("Brutto:"), brutto, g);
    return g;
}
