/*
 * Sets up and produces the VAT register: a period, sales or purchase, the kinds of documents and
 * the extra print options. The boxes watch each other through their toggled signals, so
 * combinations that do not go together are cleared as soon as they arise, whether by a click or
 * from code. Opcje therefore only copies the states, and Przygotuj_rejestr_vat reads the data for
 * them and lays it out. Both the print and the preview button start from that method.
 */
#include "reports/ui/Rejestr_vat.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/ui/Drukowanie.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "platform/report/ui/Preview.h"
#include "platform/report/ui/Print.h"
#include "platform/ui/Guarded.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <vector>

// Starts null and must be set before the menu entry that opens the window is used.
TRejestr* Rejestr = nullptr;

TRejestr::TRejestr(QWidget* parent) : TOkno_raportu(parent) {
    setObjectName(QStringLiteral("TRejestr"));
    setWindowTitle(QStringLiteral("Rejestr VAT"));
    auto* okres = new QGroupBox(QStringLiteral(" Okres "), this);
    Datownik1 = new QDateEdit(okres);
    Datownik2 = new QDateEdit(okres);
    for (QDateEdit* d : {Datownik1, Datownik2}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    auto* go = new QHBoxLayout(okres);
    go->addWidget(new QLabel(QStringLiteral("Od"), okres));
    go->addWidget(Datownik1);
    go->addWidget(new QLabel(QStringLiteral("do"), okres));
    go->addWidget(Datownik2);

    RB1 = new QRadioButton(QStringLiteral("Sprzedaż"), this);
    RB2 = new QRadioButton(QStringLiteral("Zakup"), this);
    RB1->setChecked(true);
    auto* rodzaj = new QHBoxLayout;
    rodzaj->addWidget(RB1);
    rodzaj->addWidget(RB2);

    auto* dokumenty = new QGroupBox(this);
    CB1 = new QCheckBox(QStringLiteral("Faktury VAT"), dokumenty);
    CB1->setChecked(true);
    CB2 = new QCheckBox(QStringLiteral("Paragony"), dokumenty);
    CB4 = new QCheckBox(QStringLiteral("Zwroty z paragonów"), dokumenty);
    Label3 = new QLabel(QStringLiteral("Po wystawieniu faktury z paragonu"), dokumenty);
    Label3->setIndent(20);
    CB3 = new QCheckBox(QStringLiteral("Korekty faktur"), dokumenty);
    auto* gd = new QVBoxLayout(dokumenty);
    gd->addWidget(CB1);
    gd->addWidget(CB2);
    gd->addWidget(CB4);
    gd->addWidget(Label3);
    gd->addWidget(CB3);

    auto* druk = new QGroupBox(this);
    CB5 = new QCheckBox(QStringLiteral("Drukuj uwagi do dokumentów"), druk);
    CB6 = new QCheckBox(QStringLiteral("Drukuj osobę wystawiającą"), druk);
    auto* gu = new QVBoxLayout(druk);
    gu->addWidget(CB5);
    gu->addWidget(CB6);

    Button1 = new QPushButton(QStringLiteral("&Drukuj"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Podgląd"), this);
    Button3 = new QPushButton(QStringLiteral("&Zamknij"), this);
    auto* p = new QHBoxLayout;
    p->addWidget(Button1);
    p->addWidget(Button2);
    p->addWidget(Button3);
    auto* l = new QVBoxLayout(this);
    l->addWidget(okres);
    l->addLayout(rodzaj);
    l->addWidget(dokumenty);
    l->addWidget(druk);
    l->addLayout(p);

    // Ticking one kind of box unticks the boxes that do not go with it.
    const auto gdy_zaznaczone = [this](QCheckBox* cb, std::vector<QCheckBox*> odznacz) {
        // The list is moved into the lambda because it must outlive this call. toggled is used
        // rather than clicked, so the rule also holds when Pokaz sets a box from code.
        connect(cb, &QCheckBox::toggled, this, [odznacz = std::move(odznacz)](bool on) {
            // Only ticking acts. Ticking CB3 unticks CB1, whose own signal then arrives with false
            // and does nothing, so the pairs cannot chase each other in a loop.
            if (on)
                for (QCheckBox* x : odznacz) x->setChecked(false);
        });
    };
    gdy_zaznaczone(CB1, {CB3});
    gdy_zaznaczone(CB2, {CB3});
    gdy_zaznaczone(CB4, {CB3});
    // Corrections stand alone: they clear the invoices, receipts and returns, and any of those
    // three clears them. The three can be combined freely among themselves.
    gdy_zaznaczone(CB3, {CB1, CB2, CB4});
    // Remarks and issuer exclude each other, but both may be off.
    gdy_zaznaczone(CB5, {CB6});
    gdy_zaznaczone(CB6, {CB5});
    // One connection serves both radio buttons: they are exclusive, so RB1 changes state whenever
    // the choice between them does. The method thus runs in both directions, despite its name.
    connect(RB1, &QRadioButton::toggled, this, [this](bool) { RB2Click(); });

    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this](bool) { close(); });
}

// Receipts belong to sales only.
void TRejestr::RB2Click() {
    const bool sprzedaz = RB1->isChecked();
    if (!sprzedaz) {
        // Disabling a box does not untick it, and Opcje reads isChecked() without looking at
        // whether the box is enabled. A receipt box left ticked would still reach the purchase
        // register.
        CB2->setChecked(false);
        CB4->setChecked(false);
    }
    // Going back to sales makes the boxes usable again but does not restore their ticks.
    CB2->setEnabled(sprzedaz);
    CB4->setEnabled(sprzedaz);
    Label3->setEnabled(sprzedaz);
}

void TRejestr::Pokaz(const QDate& dzis) {
    obszar_.Wez();
    Datownik1->setDate(dzis);
    Datownik2->setDate(dzis);
    // If purchases were chosen last time, this fires RB2Click, which enables the receipt boxes
    // again.
    RB1->setChecked(true);
    // Ticking this box when it was off also clears CB3 through the toggled rule. The print options
    // CB5 and CB6 are left as the user last set them.
    CB1->setChecked(true);
    CB2->setChecked(false);
    CB3->setChecked(false);
    show();
    raise();
    Button1->setFocus();
}

Opcje_rejestru_vat TRejestr::Opcje() const {
    Opcje_rejestru_vat o;
    o.od = Data_z_pola(Datownik1->date());
    o.do_ = Data_z_pola(Datownik2->date());
    o.sprzedaz = RB1->isChecked();
    o.faktury = CB1->isChecked();
    o.paragony = CB2->isChecked();
    // The box numbers do not follow the order on screen: CB4 is returns and CB3 is corrections, so
    // these two lines are easily swapped by mistake.
    o.zwroty = CB4->isChecked();
    o.korekty = CB3->isChecked();
    o.uwagi = CB5->isChecked();
    o.wystawil = CB6->isChecked();
    return o;
}

report::Document TRejestr::Przygotuj_rejestr_vat() {
    // The choices are copied once before the work begins. The :: in the call below is needed to
    // reach the free function, which this method of the same name hides.
    const Opcje_rejestru_vat o = Opcje();
    const Rejestr_vat r =
        Wynik_akcji(obszar_, [&](Stanowisko& st) { return ::Przygotuj_rejestr_vat(st, o, Data_dzis()); });
    return Uloz_wydruk([&] { return Rejestr_vat_do_wydruku(r); });
}

void TRejestr::Button1Click() {
    const report::Document d = Przygotuj_rejestr_vat();
    if (Drukuj) Drukuj(d, QStringLiteral("Rejestr_VAT_%1.pdf").arg(Data_dzis()));
}

void TRejestr::Button2Click() {
    const report::Document d = Przygotuj_rejestr_vat();
    if (Podglad) Podglad(d);
}
