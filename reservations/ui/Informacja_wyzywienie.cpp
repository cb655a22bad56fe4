/*
 * Shows one week of meal counts without letting them be edited, and prints the meal report of a
 * chosen day. The model info_ does the reading and knows which weeks can be reached; the window
 * loads or moves it inside a unit of work and then copies it to the widgets in pokaz. Tag and
 * obszar_ record whether a booking or the kitchen report is shown, and the week buttons work for
 * both. The print dialog is separate and reads its own document for the day picked.
 */
#include "reservations/ui/Informacja_wyzywienie.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/ui/Drukowanie.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "platform/report/ui/Print.h"
#include "platform/ui/Guarded.h"
#include "reservations/ui/Tydzien_wyz.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace wyzywienie;

TInfo_wyz* Info_wyz = nullptr;
TDruk_wyz* Druk_wyz = nullptr;

// Prints within the caller's unit of work, unlike the dialog's button, which finishes reading
// before the printer starts.
QString Drukuj_raport_wyzywienia(Stanowisko& st, const QString& data, const QString& katalog_pdf) {
    const report::Document d = Raport_wyzywienia_do_druku(st, data);
    return Drukuj_lub_pdf(d, QStringLiteral("Raport_wyzywienia_%1.pdf").arg(data), katalog_pdf);
}

TInfo_wyz::TInfo_wyz(QWidget* parent) : ui::Form(parent) {
    setWindowTitle(QStringLiteral("Informacja o wyżywieniu"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    auto* uklad = new QVBoxLayout(this);
    auto* siatka = new QGridLayout;
    wyzywienie_ui::Zbuduj_siatke(siatka, Daty, Nazwy_dni, CB);
    for (QCheckBox* c : CB) c->setEnabled(false);
    for (int d = 0; d < kDni; ++d)
        for (int k = 0; k < kIlosci; ++k) {
            auto* e = new QLineEdit(QStringLiteral("0"));
            e->setReadOnly(true);
            e->setMaximumWidth(40);
            // Names and places follow one numbering, with two grid columns for each day. For d = 1
            // and k = 3 the name is Edit24 (10 * 2 + 3 + 1), the row 3 and the column 4.
            e->setObjectName(QStringLiteral("Edit%1").arg(10 * (d + 1) + k + 1));
            pola_[size_t(d * kIlosci + k)] = e;
            siatka->addWidget(e, 2 + k / 2, 1 + 2 * d + k % 2);
        }
    uklad->addLayout(siatka);
    // These two stay hidden; pokaz still writes the first and last day into them.
    Label7 = new QLabel(this);
    Label8 = new QLabel(this);
    Label7->hide();
    Label8->hide();
    auto* przyciski = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("&Drukuj"));
    Button3 = new QPushButton(QStringLiteral("&Poprzedni tydzień"));
    Button4 = new QPushButton(QStringLiteral("&Następny tydzień"));
    Button5 = new QPushButton(QStringLiteral("&OK"));
    Button5->setDefault(true);
    for (QPushButton* b : {Button1, Button3, Button4, Button5}) przyciski->addWidget(b);
    uklad->addLayout(przyciski);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    ui::connectGuarded(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    ui::connectGuarded(Button5, &QPushButton::clicked, this, [this] { close(); });
}

// Reverses the numbering of the constructor: 24 gives day 1 and position 3, while 20 still belongs
// to day 0, at position 9. Numbers below 11 or past the last day give null, so the caller has to
// check.
QLineEdit* TInfo_wyz::Edit(int numer) const {
    const int dzien = (numer - 1) / 10 - 1, k = (numer - 1) % 10;
    if (numer < 11 || dzien >= kDni) return nullptr;
    return pola_[size_t(dzien * kIlosci + k)];
}

// Area, Tag and title change only once the plan has been loaded, so a failed reading does not
// switch the window to the new booking. Printing is hidden in this mode.
void TInfo_wyz::Otworz_rezerwacje(const QString& obszar, const QString& pierwszy, const QString& ostatni,
                                  const QString& tytul) {
    if (!Wykonaj_akcje(obszar, [&](Stanowisko& st) { info_.Otworz_rezerwacje(st, pierwszy, ostatni); })) return;
    obszar_ = obszar;
    Tag = 1;
    setWindowTitle(tytul);
    Button1->setVisible(false);
    pokaz();
    centre();
    show();
    raise();
    Button5->setFocus();
}

// The kitchen report belongs to no opener, so the area is cleared; the week buttons then pass an
// empty one, and Porzuc leaves the window alone.
void TInfo_wyz::Otworz_kuchnie() {
    if (!Wykonaj_akcje([&](Stanowisko& st) { info_.Otworz_kuchnie(st, Data_dzis()); })) return;
    obszar_.clear();
    Tag = 2;
    setWindowTitle(QStringLiteral("Raport wyżywienia dla kuchni"));
    Button1->setVisible(true);
    pokaz();
    centre();
    show();
    raise();
    Button5->setFocus();
}

void TInfo_wyz::pokaz() {
    Label7->setText(info_.Pierwszy());
    Label8->setText(info_.Ostatni());
    for (int d = 0; d < kDni; ++d) {
        const Dzien& dzien = info_.Tydzien()[size_t(d)];
        Daty[size_t(d)]->setText(dzien.data);
        wyzywienie_ui::Koloruj_dzien(d, dzien.wlaczony, Daty[size_t(d)], Nazwy_dni[size_t(d)]);
        for (int k = 0; k < kIlosci; ++k) {
            QLineEdit* e = pola_[size_t(d * kIlosci + k)];
            e->setText(QString::number(dzien.ilosc[size_t(k)]));
            // A day that is switched off keeps its numbers on view, but greyed.
            e->setEnabled(dzien.wlaczony);
        }
    }
    for (int n = 0; n < kPosilkow; ++n) CB[size_t(n)]->setChecked(info_.Platne()[size_t(n)]);
    // The model decides here whether a further week exists, which is why the two button handlers
    // do no range check of their own.
    Button3->setEnabled(info_.Poprzedni_wlaczony());
    Button4->setEnabled(info_.Nastepny_wlaczony());
}

// The widgets are redrawn only if the move succeeded; otherwise the week on screen stays.
void TInfo_wyz::Button3Click() {
    if (Wykonaj_akcje(obszar_, [&](Stanowisko& st) { info_.Poprzedni_tydzien(st); })) pokaz();
}

void TInfo_wyz::Button4Click() {
    if (Wykonaj_akcje(obszar_, [&](Stanowisko& st) { info_.Nastepny_tydzien(st); })) pokaz();
}

// Acts only when the window shows a booking from this very area, so a closing form cannot hide the
// kitchen report or another booking's plan. Resetting Tag makes a second call harmless.
void TInfo_wyz::Porzuc(const QString& obszar) {
    if (Tag != 1 || obszar_ != obszar) return;
    obszar_.clear();
    Tag = 0;
    hide();
}

void TInfo_wyz::Button1Click() {
    // Created at first use without a parent and then reused; the date goes back to today at each
    // opening.
    if (!Druk_wyz) Druk_wyz = new TDruk_wyz;
    Druk_wyz->Datownik1->setDate(Data_z_tekstu(Data_dzis()));
    Druk_wyz->centre();
    Druk_wyz->show();
    Druk_wyz->raise();
    Druk_wyz->Button1->setFocus();
}

TDruk_wyz::TDruk_wyz(QWidget* parent) : ui::Form(parent) {
    setWindowTitle(QStringLiteral("Drukowanie raportu wyżywienia"));
    auto* uklad = new QHBoxLayout(this);
    uklad->addWidget(new QLabel(QStringLiteral("Drukuj na dzień:")));
    Datownik1 = new QDateEdit;
    Datownik1->setCalendarPopup(true);
    Datownik1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    uklad->addWidget(Datownik1);
    Button1 = new QPushButton(QStringLiteral("&Wykonaj"));
    uklad->addWidget(Button1);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TDruk_wyz::Button1Click() {
    const QString data = Data_z_pola(Datownik1->date());
    // The totals are read first; the printer starts after the reading unit is over.
    report::Document d;
    // On failure the dialog stays open with its date, ready for another try.
    if (!Wykonaj_akcje([&](Stanowisko& st) { d = Raport_wyzywienia_do_druku(st, data); })) return;
    const QString komunikat = Drukuj_lub_pdf(d, QStringLiteral("Raport_wyzywienia_%1.pdf").arg(data), Katalog_pdf);
    hide();
    if (!komunikat.isEmpty()) msg::showMessage(komunikat);
}
