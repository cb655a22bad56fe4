/*
 * Previews the cash report of one employee, or of all of them, for a period given in days and
 * hours. Pokaz takes the work area, resets the period and reloads the employees; Button1Click
 * insists on a choice, then reads the data, lays it out and hands it to the preview. The
 * employee's code travels as the combo box item's data, separate from the name on display.
 */
#include "reports/ui/Raport_prac.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/ui/Drukowanie.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "platform/report/ui/Preview.h"
#include "platform/ui/Guarded.h"
#include "reports/Raport_pracownika.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Starts null and must be set before the menu entry that opens the window is used.
TRap_prac* Rap_prac = nullptr;

TRap_prac::TRap_prac(QWidget* parent) : TOkno_raportu(parent) {
    setObjectName(QStringLiteral("TRap_prac"));
    setWindowTitle(QStringLiteral("Raport według pracowników"));
    Wybor1 = new QComboBox(this);
    Wybor1->setObjectName(QStringLiteral("Wybor1"));
    Datownik1 = new QDateEdit(this);
    Datownik2 = new QDateEdit(this);
    for (QDateEdit* d : {Datownik1, Datownik2}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    Godzinownik1 = new QLineEdit(this);
    Godzinownik2 = new QLineEdit(this);
    for (QLineEdit* g : {Godzinownik1, Godzinownik2}) {
        g->setInputMask(QStringLiteral("90:00;_"));
        g->setMaximumWidth(60);
    }
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    Button2->setAutoDefault(false);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Dla:"), this), 0, 0);
    g->addWidget(Wybor1, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("od:"), this), 1, 0);
    g->addWidget(Datownik1, 1, 1);
    g->addWidget(Godzinownik1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("do:"), this), 2, 0);
    g->addWidget(Datownik2, 2, 1);
    g->addWidget(Godzinownik2, 2, 2);
    auto* p = new QHBoxLayout;
    p->addWidget(Button1);
    p->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(p);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TRap_prac::Pokaz(const QDate& dzis) {
    obszar_.Wez();
    Datownik1->setDate(dzis);
    Datownik2->setDate(dzis);
    Godzinownik1->setText(QStringLiteral("00:00"));
    Godzinownik2->setText(QStringLiteral("23:59"));
    // Read before the list is cleared, so an exception here leaves the previous list in place and
    // the window is not brought up.
    const std::vector<Pracownik> p = Wynik_akcji([](Stanowisko& st) { return Pracownicy(st); });
    Wybor1->clear();
    Wybor1->addItem(Wszyscy_pracownicy, QString());
    for (const Pracownik& x : p) Wybor1->addItem(x.nazwa, x.kod);
    // A combo box selects the first item added to an empty list by itself. Resetting to -1 undoes
    // that, so a report on everyone has to be chosen deliberately.
    Wybor1->setCurrentIndex(-1);
    show();
    raise();
    Button1->setFocus();
}

void TRap_prac::Button1Click() {
    // Index -1 means nothing is chosen. It has to be caught here, because currentData() would then
    // give an invalid value whose text is empty, the same as for the entry for everyone.
    if (Wybor1->currentIndex() < 0) {
        msg::showMessage(QStringLiteral("Musisz wybrać pracownika !"));
        return;
    }
    const QString kod = Wybor1->currentData().toString();
    // The values fill the structure by position: first day, first hour, last day, last hour.
    // text() leaves out the mask's blanks but keeps the colon, so an untouched empty hour arrives
    // as ":".
    const Okres_godzinowy o{Data_z_pola(Datownik1->date()), Godzinownik1->text(), Data_z_pola(Datownik2->date()),
                            Godzinownik2->text()};
    const Raport_pracownika r =
        Wynik_akcji(obszar_, [&](Stanowisko& st) { return Przygotuj_raport_prac(st, kod, o, Data_dzis()); });
    report::Document d = Uloz_wydruk([&] { return Raport_prac_do_wydruku(r); });
    if (Podglad) Podglad(d);
}
