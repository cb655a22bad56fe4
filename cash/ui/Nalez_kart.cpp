/*
 * Lists the card payments still to be settled, settles one of them after the bank's commission,
 * and prints the list. Settling starts from the current row: its ID_PL is used to read the payment
 * again, the default percent is read next, and both go to the dialog. The dialog keeps the payment
 * in p_ and the figures in prow_, recomputes the figures when either editable field is left, and
 * saves what prow_ holds. After a save it reports through two optional callbacks, one for the
 * print dialog and one for whoever has to refresh.
 */
#include "cash/ui/Nalez_kart.h"

#include "cash/ui/Naleznosci.h"
#include "core/Akcja.h"
#include "core/Sortowanie_list.h"
#include "core/Teksty.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Obrazki.h"
#include "core/ui/Pola_dokumentu.h"
#include "core/ui/Pole_kwoty.h"
#include "guests_rooms/ui/Filtr_miasta.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "platform/report/ui/Preview.h"
#include "platform/ui/Guarded.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TNalez_kart* Nalez_kart = nullptr;
TRozlicz_nk* Rozlicz_nk = nullptr;
TDruk_nk* Druk_nk = nullptr;

void Odswiez_naleznosci_kart() {
    if (Nalez_kart) Nalez_kart->Odswiez();
}

namespace {

// The handlers are member pointers of TNalez_kart, and the button names are the same strings that
// the class passes to Przycisk, so a rename has to be made in both places.
Opis_listy opis_kart() {
    using L = TNalez_kart;
    Opis_listy o;
    o.tytul = QStringLiteral("Należności z kart płatniczych");
    o.klasa = QStringLiteral("TNalez_kart");
    o.nazwa = QStringLiteral("Nalez_kart");
    o.klucz = QStringLiteral("ID_PL");
    o.sortowanie = &Sortowanie_nalez_kart;
    o.rozmiar = {640, 420};
    o.kolumny = {{"ID_PL", QStringLiteral("Nr trans."), 60, Qt::AlignRight | Qt::AlignVCenter},
                 {"DATA", QStringLiteral("Data"), 72},
                 {"ODB_K", QStringLiteral("Nazwisko posiadacza karty"), 220},
                 {"NR_KARTY", QStringLiteral("Nr karty"), 140},
                 {"WART", QStringLiteral("Wart. należ."), 80, Qt::AlignRight | Qt::AlignVCenter}};
    o.przyciski = {{"Rozliczenie", QStringLiteral("Rozlicz należność"), &L::RozliczenieClick},
                   {"Drukowanie", QStringLiteral("Drukuj"), &L::DrukowanieClick}};
    o.menu = {{QStringLiteral("&Menu"),
               {{QStringLiteral("&Drukuj"), &L::DrukowanieClick},
                Pozycja_menu::Separator(),
                {QStringLiteral("&Zamknij"), &L::Zamknij}}},
              {QStringLiteral("&Rozlicz"), {}, &L::RozliczenieClick}};
    o.prawa = true;
    return o;
}

}  // namespace

TNalez_kart::TNalez_kart(QWidget* parent) : TLista(opis_kart(), parent) {
    Rozliczenie->setIcon(TObrazki::Obrazek(QStringLiteral("Rozliczaj")));
    Drukowanie->setIcon(TObrazki::Obrazek(QStringLiteral("Drukuj")));
    // The action is found by its caption, ampersand included. If the caption in opis_kart()
    // changes and this one does not, no action matches and the name Rozlicz1 is not set, without
    // an error.
    if (MainMenu1)
        for (QAction* a : MainMenu1->actions())
            if (a->text() == QLatin1String("&Rozlicz")) a->setObjectName(QStringLiteral("Rozlicz1"));
}

void TNalez_kart::Odswiez() { Otworz(Lista_nalez_kart_z, Warunek_nalez_kart); }

// Both the button and the bar's "&Rozlicz" end up here, so the button's enabled state is tested
// for the menu's sake as well. An empty list or a missing dialog makes the click do nothing.
void TNalez_kart::RozliczenieClick() {
    if (Query1.isEmpty() || !Rozliczanie || !Rozliczenie->isEnabled()) return;
    const int id = int(Query1.asInt("ID_PL"));
    // The row supplies the ID alone. The payment and the percent are read before the shared
    // Wybrana_firma or the dialog is touched, so an exception from either read leaves both as they
    // were.
    const Platnosc_karta p = Wynik_akcji([&](Stanowisko& st) { return Czytaj_platnosc_karta(st, id); });
    const Kwota procent = Wynik_akcji([](Stanowisko& st) { return Prowizja_banku(st); });
    Wybrana_firma = p.id_fi;
    Rozliczanie->Pokaz(p, procent);
}

void TNalez_kart::DrukowanieClick() {
    if (Druk) Druk->Pokaz();
}

// ---------------------------------------------------------------- settlement dialog

TRozlicz_nk::TRozlicz_nk(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TRozlicz_nk"));
    Ustaw_okno_dialogu(this, QStringLiteral("Rozliczenie należności z karty płatniczej"));
    auto* n1 = new QLabel(QStringLiteral("Potwierdzenie rozliczenia należności"), this);
    auto* n2 = new QLabel(QStringLiteral("z karty płatniczej nr"), this);
    QFont f = n1->font();
    f.setBold(true);
    for (QLabel* l : {n1, n2}) {
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
    }
    Label3 = new QLabel(this);
    Label3->setFont(f);
    Label3->setAlignment(Qt::AlignCenter);
    Label10 = new QLabel(this);
    Label4 = new QLabel(this);
    Label11 = new QLabel(this);
    Edit1 = new QLineEdit(this);
    Edit1->setAlignment(Qt::AlignRight);
    Label12 = new QLabel(this);
    Edit2 = new QLineEdit(this);
    Edit2->setAlignment(Qt::AlignRight);
    Button1 = new QPushButton(QStringLiteral("&Zapisz"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    // Enter presses the save button, and with auto-default off this one does not take over that
    // role when it gets the focus.
    Button2->setAutoDefault(false);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Kwota należności:"), this), 0, 0);
    g->addWidget(Label11, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Prowizja"), this), 1, 0);
    auto* proc = new QHBoxLayout;
    proc->addWidget(Edit1);
    proc->addWidget(new QLabel(QStringLiteral("%"), this));
    proc->addWidget(Label12);
    g->addLayout(proc, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Pozostało:"), this), 2, 0);
    g->addWidget(Edit2, 2, 1);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{n1, n2, Label3, Label10, Label4}) l->addWidget(w);
    l->addLayout(g);
    l->addLayout(przyciski);

    // editingFinished comes when a field is left or Enter is pressed, not on setText(), so pokaz()
    // can rewrite both fields without starting another recalculation.
    ui::connectGuarded(Edit1, &QLineEdit::editingFinished, this, [this] { Zmiana_proc(); });
    ui::connectGuarded(Edit2, &QLineEdit::editingFinished, this, [this] { Zmiana_pozost(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

// The one place that changes prow_: the fields and the figures to be saved are replaced together,
// and the text just typed gives way to the computed value.
void TRozlicz_nk::pokaz(const Prowizja_karty& p) {
    prow_ = p;
    Edit1->setText(Tekst_kwoty(p.procent));
    Label12->setText(Tekst_kwoty(p.prowizja));
    Edit2->setText(Tekst_kwoty(p.pozostalo));
}

void TRozlicz_nk::Pokaz(const Platnosc_karta& p, Kwota procent) {
    p_ = p;
    Label3->setText(p.nr_karty);
    Label10->setText(QStringLiteral("Właściciel: ") + p.odb_k);
    Label4->setText(QStringLiteral("w dniu:  ") + p.data);
    Label11->setText(Tekst_kwoty(p.wart));
    pokaz(Prowizja_z_procentu(p.wart, procent));
    show();
    raise();
    activateWindow();
}

void TRozlicz_nk::Zmiana_proc() { pokaz(Prowizja_z_procentu(p_.wart, Kwota_pola(Edit1))); }

// Starts again from the full amount of the payment, as Zmiana_proc() does, so repeated corrections
// do not add up.
void TRozlicz_nk::Zmiana_pozost() { pokaz(Prowizja_z_pozostalego(p_.wart, Kwota_pola(Edit2), prow_.procent)); }

void TRozlicz_nk::Button1Click() {
    const QString dzis = Data_dzis(), czas = Czas_teraz();
    const int id = p_.id_pl;
    const Prowizja_karty p = prow_;
    // An exception here skips everything below: no print dialog is offered, nothing is refreshed
    // and the window stays open with its figures.
    const Wynik_karty w = Wynik_akcji([&](Stanowisko& st) { return Rozlicz_platnosc_karta(st, id, p, dzis, czas); });
    // The BP's print dialog after the commit; the commission's BW is not offered.
    if (Pokaz_druk_bp) Pokaz_druk_bp(w.id_bp);
    if (Po_zapisie) Po_zapisie();
    close();
}

// ---------------------------------------------------------------- print dialog

TDruk_nk::TDruk_nk(QWidget* parent)
    : TDruk_listy(QStringLiteral("TDruk_nk"), QStringLiteral("Drukowanie należności z kart"),
                  QStringLiteral("Drukuj wszystkie aktualne"), QStringLiteral("Drukuj za okres"),
                  QStringLiteral("Naleznosci_z_kart.pdf"), parent) {
    Label_od = new QLabel(QStringLiteral("od"), this);
    Label_do = new QLabel(QStringLiteral("do"), this);
    Datownik1 = Pole_daty(this);
    Datownik2 = Pole_daty(this);
    // The period between the choices and the buttons, for the tab key too.
    setTabOrder(RB2, Datownik1);
    setTabOrder(Datownik1, Datownik2);
    auto* okres = new QHBoxLayout;
    okres->addWidget(Label_od);
    okres->addWidget(Datownik1);
    okres->addWidget(Label_do);
    okres->addWidget(Datownik2);
    Uklad->addLayout(okres);
    for (QRadioButton* r : {RB1, RB2}) ui::connectGuarded(r, &QRadioButton::clicked, this, [this](bool) { Zmiana(); });
}

void TDruk_nk::Zmiana() {
    const bool okres = RB2->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Label_od, Label_do, Datownik1, Datownik2}) w->setEnabled(okres);
}

void TDruk_nk::Pokaz() {
    RB1->setChecked(true);
    const QString dzis = Data_dzis();
    Datownik1->setDate(Data_z_tekstu(dzis));
    Datownik2->setDate(Data_z_tekstu(Nastepny_dzien(dzis)));
    // setChecked() does not emit clicked, so the date fields have to be switched off by hand;
    // otherwise they would stay enabled after an earlier choice of a period.
    Zmiana();
    Pokaz_okno();
}

// The choices are read now and captured by value, because the returned function does its work
// later, when it is given a Stanowisko. The dates go along even when za_okres is false.
std::function<report::Document(Stanowisko&)> TDruk_nk::Wydruk() {
    const bool za_okres = RB2->isChecked();
    const QString od = Data_z_pola(Datownik1->date()), do_ = Data_z_pola(Datownik2->date()), dzis = Data_dzis();
    return [=](Stanowisko& st) { return Wydruk_nalez_kart(st, za_okres, od, do_, dzis); };
}
