/*
 * Makes the two button rows and hands the buttons back through the reference parameters, for the
 * caller to connect. The returned layout still has to be placed in the window.
 */
#include "core/ui/Przyciski.h"

#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout* Przyciski_ok_anuluj(QWidget* okno, QPushButton*& ok, QPushButton*& anuluj, const QString& tekst_ok) {
    ok = new QPushButton(tekst_ok, okno);
    ok->setDefault(true);
    anuluj = new QPushButton(QStringLiteral("&Anuluj"), okno);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(ok);
    przyciski->addWidget(anuluj);
    return przyciski;
}

QHBoxLayout* Przyciski_tak_nie(QWidget* okno, QPushButton*& tak, QPushButton*& nie) {
    tak = new QPushButton(QStringLiteral("&Tak"), okno);
    // Without auto-default, Enter still presses \"&Nie\" when the focus is on this button.
    tak->setAutoDefault(false);
    nie = new QPushButton(QStringLiteral("&Nie"), okno);
    nie->setDefault(true);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(tak);
    przyciski->addWidget(nie);
    przyciski->addStretch();
    return przyciski;
}
