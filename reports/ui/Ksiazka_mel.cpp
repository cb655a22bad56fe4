/*
 * Asks for two dates and turns them into the register book, as a printout or a preview. Both
 * buttons go through Przygotuj_ksiazke_meldunkowa, which reads the data in the work area obszar_
 * and then lays it out, so paper and screen are built the same way. Pokaz has to come first,
 * because it takes that work area and sets the dates.
 */
#include "reports/ui/Ksiazka_mel.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/ui/Drukowanie.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "platform/report/ui/Preview.h"
#include "platform/report/ui/Print.h"
#include "platform/ui/Guarded.h"
#include "reports/Ksiazka_meldunkowa.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Starts null; it has to point to a window before the menu entry that calls Pokaz is used.
TKsm* Ksm = nullptr;

TKsm::TKsm(QWidget* parent) : TOkno_raportu(parent) {
    setObjectName(QStringLiteral("TKsm"));
    setWindowTitle(QStringLiteral("Wydruk książki meldunkowej"));
    Label1 = new QLabel(QStringLiteral("Od dnia:"), this);
    Label2 = new QLabel(QStringLiteral("do dnia:"), this);
    Datownik1 = new QDateEdit(this);
    Datownik2 = new QDateEdit(this);
    for (QDateEdit* d : {Datownik1, Datownik2}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    Button1 = new QPushButton(QStringLiteral("&Drukuj"), this);
    Button1->setDefault(true);
    Button3 = new QPushButton(QStringLiteral("&Podgląd"), this);
    Button2 = new QPushButton(QStringLiteral("&Zamknij"), this);
    auto* g = new QGridLayout;
    g->addWidget(Label1, 0, 0);
    g->addWidget(Datownik1, 0, 1);
    g->addWidget(Label2, 0, 2);
    g->addWidget(Datownik2, 0, 3);
    auto* p = new QHBoxLayout;
    p->addWidget(Button1);
    p->addWidget(Button3);
    p->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(p);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this](bool) { Button3Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TKsm::Pokaz(const QDate& dzis) {
    obszar_.Wez();
    Datownik1->setDate(dzis);
    Datownik2->setDate(dzis);
    show();
    raise();
    Button1->setFocus();
}

report::Document TKsm::Przygotuj_ksiazke_meldunkowa() {
    const QString od = Data_z_pola(Datownik1->date()), do_ = Data_z_pola(Datownik2->date());
    // The leading :: is needed: inside the class the plain name finds this method, which hides the
    // free function of the same name. The lambda may capture by reference because its result is
    // already back when the statement ends.
    const Ksiazka_meldunkowa k =
        Wynik_akcji(obszar_, [&](Stanowisko& st) { return ::Przygotuj_ksiazke_meldunkowa(st, od, do_, Data_dzis()); });
    return Uloz_wydruk([&] { return Ksiazka_do_wydruku(k); });
}

void TKsm::Button1Click() {
    const report::Document d = Przygotuj_ksiazke_meldunkowa();
    // The document is prepared before Drukuj is tested, so with no print handler set the data is
    // still read but nothing is printed.
    if (Drukuj) Drukuj(d, QStringLiteral("Ksiazka_meldunkowa_%1.pdf").arg(Data_dzis()));
}

void TKsm::Button3Click() {
    const report::Document d = Przygotuj_ksiazke_meldunkowa();
    if (Podglad) Podglad(d);
}
