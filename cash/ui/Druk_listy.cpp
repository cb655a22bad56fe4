/*
 * Gives the print dialogs of the cash lists their common frame: two choices, room for a subclass's
 * own fields, and buttons to print, preview and close. A subclass supplies Wydruk, the rule that
 * makes the document; both buttons go through przygotuj and differ only in whether Drukuj or
 * Podglad receives the result.
 */
#include "cash/ui/Druk_listy.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/ui/Drukowanie.h"
#include "guests_rooms/ui/Filtr_miasta.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "platform/report/ui/Preview.h"
#include "platform/report/ui/Print.h"
#include "platform/ui/Guarded.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

void Drukuj_liste(const report::Document& d, const QString& plik, QWidget* okno) {
    (void)okno;
    Drukuj_dokument(d, plik);
}

TDruk_listy::TDruk_listy(const QString& nazwa, const QString& tytul, const QString& wybor1, const QString& wybor2,
                         const QString& plik, QWidget* parent)
    : QDialog(parent) {
    setObjectName(nazwa);
    Ustaw_okno_dialogu(this, tytul);
    RB1 = new QRadioButton(wybor1, this);
    RB2 = new QRadioButton(wybor2, this);
    RB1->setChecked(true);
    Button1 = new QPushButton(QStringLiteral("&Drukuj"), this);
    Button1->setDefault(true);
    Button3 = new QPushButton(QStringLiteral("&Podgląd"), this);
    // Without this a focused button would become the default one; Enter is to stay with "&Drukuj".
    Button3->setAutoDefault(false);
    Button2 = new QPushButton(QStringLiteral("&Zamknij"), this);
    Button2->setAutoDefault(false);
    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button3);
    przyciski->addWidget(Button2);
    Uklad = new QVBoxLayout;
    auto* l = new QVBoxLayout(this);
    l->addWidget(RB1);
    l->addWidget(RB2);
    l->addLayout(Uklad);
    l->addLayout(przyciski);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this](bool) { Button3Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
    // plik is captured by copy, because the parameter does not outlive the constructor.
    Drukuj = [this, plik](const report::Document& d) { Drukuj_liste(d, plik, this); };
    Podglad = [this](const report::Document& d) { report::preview(d, this); };
}

void TDruk_listy::Pokaz_okno() {
    show();
    raise();
    activateWindow();
    Button1->setFocus();
}

// Wydruk is called at every click, before the action starts, so the rule is chosen from the
// present state of the dialog. The action then runs that rule in obszar_, which is taken first.
report::Document TDruk_listy::przygotuj() {
    obszar_.Wez();
    const std::function<report::Document(Stanowisko&)> regula = Wydruk();
    return Uloz_wydruk([&] { return Wynik_akcji(obszar_, regula); });
}

void TDruk_listy::Button1Click() { Drukuj(przygotuj()); }
void TDruk_listy::Button3Click() { Podglad(przygotuj()); }
