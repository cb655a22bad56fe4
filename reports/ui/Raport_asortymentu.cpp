/*
 * Collects a period with hours, sales or purchase, the kinds of goods and a group, and produces
 * the assortment report from them. Pokaz resets the fields and reloads the groups; Opcje then
 * copies the fields into one plain structure, and Przygotuj_raport_asort passes that to the query
 * and lays out the result. The print and preview buttons differ only in where the finished
 * document goes.
 */
#include "reports/ui/Raport_asortymentu.h"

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
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Starts null and must be set before the menu entry that opens the window is used.
TAsortyment* Asortyment = nullptr;

TAsortyment::TAsortyment(QWidget* parent) : TOkno_raportu(parent) {
    setObjectName(QStringLiteral("TAsortyment"));
    setWindowTitle(QStringLiteral("Sprzedaż / zakup wg asortymentu"));
    auto* okres = new QGroupBox(QStringLiteral(" Okres "), this);
    Datownik1 = new QDateEdit(okres);
    Datownik2 = new QDateEdit(okres);
    for (QDateEdit* d : {Datownik1, Datownik2}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    // An hour not typed keeps a blank for each digit, as the report compares it.
    Godzinownik1 = new QLineEdit(okres);
    Godzinownik2 = new QLineEdit(okres);
    for (QLineEdit* g : {Godzinownik1, Godzinownik2}) {
        // The character after the semicolon is the mask's blank, here a space, and the colon stays
        // in place whatever is typed.
        g->setInputMask(QStringLiteral("90:00; "));
        g->setMaximumWidth(60);
    }
    auto* go = new QGridLayout(okres);
    go->addWidget(new QLabel(QStringLiteral("Od"), okres), 0, 0);
    go->addWidget(Datownik1, 0, 1);
    go->addWidget(Godzinownik1, 0, 2);
    go->addWidget(new QLabel(QStringLiteral("do"), okres), 1, 0);
    go->addWidget(Datownik2, 1, 1);
    go->addWidget(Godzinownik2, 1, 2);

    RB1 = new QRadioButton(QStringLiteral("Sprzedaż"), this);
    RB2 = new QRadioButton(QStringLiteral("Zakup"), this);
    // Both radio buttons have the same parent, so Qt keeps them exclusive: checking one clears the
    // other, and reading RB1 alone is enough to tell sales from purchases.
    RB1->setChecked(true);
    auto* rodzaj = new QHBoxLayout;
    rodzaj->addWidget(RB1);
    rodzaj->addWidget(RB2);

    auto* asort = new QGroupBox(QStringLiteral(" Rodzaj asortymentu "), this);
    CB1 = new QCheckBox(QStringLiteral("Towary"), asort);
    CB2 = new QCheckBox(QStringLiteral("Usługi"), asort);
    auto* ga = new QHBoxLayout(asort);
    ga->addWidget(CB1);
    ga->addWidget(CB2);

    auto* grupa = new QGroupBox(QStringLiteral(" Grupa  "), this);
    Wybor1 = new QComboBox(grupa);
    Wybor1->setObjectName(QStringLiteral("Wybor1"));
    Wybor1->setEditable(true);
    // Text typed by the user stays in the edit field and is not added to the list on Enter, so the
    // list holds only what Pokaz put there.
    Wybor1->setInsertPolicy(QComboBox::NoInsert);
    auto* gg = new QHBoxLayout(grupa);
    gg->addWidget(Wybor1);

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
    l->addWidget(asort);
    l->addWidget(grupa);
    l->addLayout(p);

    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TAsortyment::Pokaz(const QDate& dzis) {
    obszar_.Wez();
    Datownik1->setDate(dzis);
    Datownik2->setDate(dzis);
    Godzinownik1->setText(QStringLiteral("00:00"));
    Godzinownik2->setText(QStringLiteral("23:59"));
    RB1->setChecked(true);
    CB1->setChecked(true);
    CB2->setChecked(true);
    // The groups are read before the list is cleared, so an exception here leaves the old list
    // whole and the window is not brought up.
    const QStringList grupy = Wynik_akcji([](Stanowisko& st) { return Grupy_asortymentu(st); });
    Wybor1->clear();
    Wybor1->addItem(Wszystkie_grupy);
    Wybor1->addItems(grupy);
    // Sets the edit text explicitly, since the box is editable and may still hold something typed
    // during the last use.
    Wybor1->setCurrentText(Wszystkie_grupy);
    show();
    raise();
    Button1->setFocus();
}

Opcje_asortymentu TAsortyment::Opcje() const {
    Opcje_asortymentu o;
    o.od_dnia = Data_z_pola(Datownik1->date());
    // displayText() keeps the mask's blanks, whereas text() would drop them. With only a 7 typed
    // in the first place this gives "7 :  ", still five characters with the colon in its position;
    // text() would give "7:".
    o.od_godz = Godzinownik1->displayText();
    o.do_dnia = Data_z_pola(Datownik2->date());
    o.do_godz = Godzinownik2->displayText();
    o.sprzedaz = RB1->isChecked();
    o.towary = CB1->isChecked();
    o.uslugi = CB2->isChecked();
    // Taken from the edit field, so it can be a name that is not in the list; the entry for all
    // groups is passed on as its own text.
    o.grupa = Wybor1->currentText();
    return o;
}

report::Document TAsortyment::Przygotuj_raport_asort() {
    // The fields are copied once, before the work starts, so the query sees one consistent set of
    // choices. The :: below picks the free function over this method of the same name.
    const Opcje_asortymentu o = Opcje();
    const Raport_asortymentu r =
        Wynik_akcji(obszar_, [&](Stanowisko& st) { return ::Przygotuj_raport_asort(st, o, Data_dzis()); });
    return Uloz_wydruk([&] { return Raport_asort_do_wydruku(r); });
}

void TAsortyment::Button1Click() {
    const report::Document d = Przygotuj_raport_asort();
    if (Drukuj) Drukuj(d, QStringLiteral("Asortyment_%1.pdf").arg(Data_dzis()));
}

void TAsortyment::Button2Click() {
    const report::Document d = Przygotuj_raport_asort();
    if (Podglad) Podglad(d);
}
