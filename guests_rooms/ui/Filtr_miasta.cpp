/*
 * Builds a modeless filter dialog with two pairs of tick box and text field. The dialog installs
 * itself as event filter on both fields, so a mouse press in one also ticks its box. OK goes to
 * Button1Click, which the derived class supplies, and cancel just closes.
 */
#include "guests_rooms/ui/Filtr_miasta.h"

#include "platform/ui/Guarded.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void Ustaw_okno_dialogu(QDialog* d, const QString& tytul) {
    d->setWindowTitle(tytul);
    // Replaces the whole set of flags, so only the listed title bar parts remain. Qt hides a
    // visible window when its flags change, so this belongs in construction, before show.
    d->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    d->setModal(false);
}

TFiltr_miasta::TFiltr_miasta(const QString& tytul, QWidget* parent) : QDialog(parent) {
    Ustaw_okno_dialogu(this, tytul);
    CB1 = new QCheckBox(QStringLiteral("Miasto:"), this);
    Edit1 = new QLineEdit(this);
    CB2 = new QCheckBox(QStringLiteral("Dowolnie:"), this);
    Edit2 = new QLineEdit(this);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    Button2->setAutoDefault(false);

    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(new QLabel(QStringLiteral("Filtruj wg:"), this));
    auto* siatka = new QGridLayout;
    siatka->addWidget(CB1, 0, 0);
    siatka->addWidget(Edit1, 0, 1);
    siatka->addWidget(CB2, 1, 0);
    siatka->addWidget(Edit2, 1, 1);
    uklad->addLayout(siatka);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    uklad->addLayout(przyciski);

    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
}

bool TFiltr_miasta::eventFilter(QObject* obj, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (obj == Edit1) Zmiana1();
        if (obj == Edit2) Zmiana2();
    }
    // The press is not swallowed, so the field still gets it and places its cursor. Entering a
    // field with Tab ticks nothing.
    return QDialog::eventFilter(obj, event);
}

void TFiltr_miasta::Zmiana1() { CB1->setChecked(true); }
void TFiltr_miasta::Zmiana2() { CB2->setChecked(true); }

void TFiltr_miasta::Pokaz() {
    show();
    raise();
    Button1->setFocus();
}

void TFiltr_miasta::Button2Click() { close(); }
