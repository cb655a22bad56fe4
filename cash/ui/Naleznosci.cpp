/*
 * Shows the open receivables or payables, settles one entry in full or in part, and prints either
 * list. One set of classes serves both sides: typ_nz picks the side and with it the captions, the
 * sorting, the forms of payment and whether there is a card number field. The list reads the
 * chosen entry and the people of its company and hands them to the settlement dialog, which saves
 * and then passes the result on through callbacks. The flag przeterminowane_ ties together the
 * list's condition, its status text and the choice preset in the print dialog.
 */
#include "cash/ui/Naleznosci.h"

#include "core/Akcja.h"
#include "core/Dokumenty.h"
#include "core/Osoby_firmy.h"
#include "core/Sesja.h"
#include "core/Sortowanie_list.h"
#include "core/Teksty.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Drukowanie.h"
#include "core/ui/Obrazki.h"
#include "core/ui/Pole_kwoty.h"
#include "core/ui/Pole_tekstu.h"
#include "guests_rooms/Firmy.h"
#include "guests_rooms/ui/Filtr_miasta.h"
#include "main/ui/Polaczenia.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "platform/report/ui/Preview.h"
#include "platform/report/ui/Print.h"
#include "platform/ui/Guarded.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

TNalez* Nalez = nullptr;
TZobow* Zobow = nullptr;
TRozlicz_zaleglosc *Rozlicz_n = nullptr, *Rozlicz_z = nullptr;
TDruk_zaleglosci *Druk_na = nullptr, *Druk_zb = nullptr;
// Shared by both settlement dialogs; it gets the type and ID returned by the settlement. Left
// empty, no print dialog follows a save.
std::function<void(const QString&, int)> Pokaz_druk_rozliczenia;

void Odswiez_naleznosci() {
    if (Nalez) Nalez->Odswiez();
}
void Odswiez_zobowiazania() {
    if (Zobow) Zobow->Odswiez();
}

namespace {

// Only the exact text "N" means receivables; any other value, an empty one included, takes the
// payables side of the choices below.
bool naleznosci(const QString& typ_nz) { return typ_nz == QLatin1String("N"); }

// With "N" and true the text is "Należności przeterminowane" after the leading spaces; with
// another type and false it is "Zobowiązania wszystkie".
QString status(const QString& typ_nz, bool przeterminowane) {
    return QStringLiteral("          ") +
           (naleznosci(typ_nz) ? QStringLiteral("Należności ") : QStringLiteral("Zobowiązania ")) +
           (przeterminowane ? QStringLiteral("przeterminowane") : QStringLiteral("wszystkie"));
}

Opis_listy opis_listy(const QString& typ_nz) {
    using L = TLista_zaleglosci;
    const bool n = naleznosci(typ_nz);
    Opis_listy o;
    o.tytul = n ? QStringLiteral("Należności") : QStringLiteral("Zobowiązania");
    o.klasa = n ? QStringLiteral("TNalez") : QStringLiteral("TZobow");
    o.nazwa = n ? QStringLiteral("Nalez") : QStringLiteral("Zobow");
    o.klucz = QStringLiteral("ID_NZ");
    o.sortowanie = n ? &Sortowanie_naleznosci : &Sortowanie_zobowiazania;
    o.rozmiar = {600, 420};
    o.kolumny = {{"TYP_DOK", QStringLiteral("Dok."), 40},
                 {"CALY_NR", QStringLiteral("Nr dok."), 62},
                 {"NAZWA_FI_1", QStringLiteral("Nazwa firmy"), 262},
                 {"DATA_ZAP", QStringLiteral("Data zapł."), 63},
                 {"WART_ZAL", n ? QStringLiteral("Wart. należ.") : QStringLiteral("Wart. zobow."), n ? 73 : 79,
                  Qt::AlignRight | Qt::AlignVCenter},
                 {"PRZETER", QStringLiteral("Sp."), 32, Qt::AlignRight | Qt::AlignVCenter}};
    o.przyciski = {{"Rozliczenie", QStringLiteral("Rozlicz należność"), &L::RozliczenieClick},
                   {"Drukowanie", QStringLiteral("Drukuj"), &L::DrukowanieClick},
                   {"Wszystkie", QStringLiteral("Pokaż wszystkie"), &L::WszystkieClick},
                   {"Po_terminie", QStringLiteral("Pokaż przeterminowane"), &L::Po_terminieClick}};
    o.menu = {{QStringLiteral("&Menu"),
               {{QStringLiteral("&Drukuj"), &L::DrukowanieClick}, {QStringLiteral("&Zamknij"), &L::Zamknij}}},
              {QStringLiteral("&Rozlicz"), {}, &L::RozliczenieClick}};
    o.wybor = &L::RozliczenieClick;
    o.wybor_dwuklikiem = true;
    o.prawa = true;
    return o;
}

}  // namespace

// The base class is built before typ_nz_, so opis_listy() must get the parameter; the member does
// not hold a value yet.
TLista_zaleglosci::TLista_zaleglosci(const QString& typ_nz, QWidget* parent)
    : TLista(opis_listy(typ_nz), parent), typ_nz_(typ_nz) {
    Rozliczenie->setIcon(TObrazki::Obrazek(QStringLiteral("Rozliczaj")));
    Drukowanie->setIcon(TObrazki::Obrazek(QStringLiteral("Drukuj")));
    // The two views: one of them stays down.
    auto* grupa = new QButtonGroup(this);
    grupa->setExclusive(true);
    for (QToolButton* b : {Wszystkie, Po_terminie}) {
        b->setCheckable(true);
        grupa->addButton(b);
    }
    Wszystkie->setChecked(true);
    // The bar's "&Rozlicz" is what the rights enable (with the button).
    if (MainMenu1)
        for (QAction* a : MainMenu1->actions())
            if (a->text() == QLatin1String("&Rozlicz")) a->setObjectName(QStringLiteral("Rozlicz1"));
}

// The overdue view only narrows the full one, by a second condition joined with "and". The side is
// passed as the TYP_NZ parameter, so both windows share one query text.
void TLista_zaleglosci::Odswiez() {
    QString warunek = Warunek_zaleglosci;
    if (przeterminowane_) warunek += " and " + Warunek_przeterminowanych;
    Otworz(Lista_zaleglosci_z, warunek, {{QStringLiteral("TYP_NZ"), typ_nz_}});
    Pasek_panel0->setText(status(typ_nz_, przeterminowane_));
}

// The flag has to change before Odswiez(), which builds its condition from it. Setting the button
// matters when the view is changed from code rather than by a click; the group then releases the
// other button.
void TLista_zaleglosci::ustaw_widok(bool przeterminowane) {
    przeterminowane_ = przeterminowane;
    (przeterminowane ? Po_terminie : Wszystkie)->setChecked(true);
    Odswiez();
}

// The overdue state is computed before the rows are loaded, so that they are read after it. The
// view buttons reload without this step, and the window opens on all entries whatever view was
// left.
void TLista_zaleglosci::Otworz_z_menu() {
    Oblicz_przeterminowanie();
    ustaw_widok(false);
    Pokaz_okno(this);
}

void TLista_zaleglosci::WszystkieClick() { ustaw_widok(false); }
void TLista_zaleglosci::Po_terminieClick() { ustaw_widok(true); }

// Reached from the button, the menu and a chosen row, so the button's enabled state is tested here
// for all three ways in.
void TLista_zaleglosci::RozliczenieClick() {
    if (Query1.isEmpty() || !Rozliczanie || !Rozliczenie->isEnabled()) return;
    const int id = int(Query1.asInt("ID_NZ"));
    // Read again by ID rather than taken from the row: its wart_zal becomes both the proposed
    // payment and the open amount sent with the save. The people come second because they need its
    // id_fi.
    const Pozycja_zaleglosci p = Wynik_akcji([&](Stanowisko& st) { return Czytaj_zaleglosc(st, id); });
    const QStringList osoby = Wynik_akcji([&](Stanowisko& st) { return Osoby_firmy(st, p.id_fi); });
    Wybrana_firma = p.id_fi;
    Rozliczanie->Pokaz(p, osoby);
}

void TLista_zaleglosci::DrukowanieClick() {
    if (Druk) Druk->Pokaz(przeterminowane_);
}

// ---------------------------------------------------------------- settle dialog

TRozlicz_zaleglosc::TRozlicz_zaleglosc(const QString& typ_nz, QWidget* parent) : QDialog(parent), typ_nz_(typ_nz) {
    const bool n = naleznosci(typ_nz);
    setObjectName(n ? QStringLiteral("TRozlicz_n") : QStringLiteral("TRozlicz_z"));
    Ustaw_okno_dialogu(this, n ? QStringLiteral("Rozliczenie należności") : QStringLiteral("Rozliczenie zobowiązania"));
    Naglowek = new QLabel(this);
    QFont f = Naglowek->font();
    f.setBold(true);
    Naglowek->setFont(f);
    Naglowek->setAlignment(Qt::AlignCenter);
    Linia2 = new QLabel(this);
    Linia2->setAlignment(Qt::AlignCenter);
    Datownik1 = new QDateEdit(this);
    Datownik1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    Datownik1->setCalendarPopup(true);
    Label_do_zaplaty = new QLabel(this);
    Edit1 = new QLineEdit(this);
    Edit1->setAlignment(Qt::AlignRight);
    Label_pozostaje = new QLabel(this);
    Wybor1 = new QComboBox(this);
    Wybor1->setEditable(true);
    Wybor1->setInsertPolicy(QComboBox::NoInsert);
    Wybor2 = new QComboBox(this);
    Wybor2->setEditable(true);
    Wybor2->setInsertPolicy(QComboBox::NoInsert);
    Pole_kolumny(Wybor2, QStringLiteral("L_KASA"), QStringLiteral("ODB"));
    Button1 = new QPushButton(QStringLiteral("&Zapisz"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    Button2->setAutoDefault(false);

    auto* g = new QGridLayout;
    int w = 0;
    // Adds one captioned row; w grows only after both cells are placed, so they share a row. The
    // caption is returned for the card number, whose label is enabled and disabled with its field.
    auto wiersz = [&](const QString& podpis, QWidget* pole) {
        auto* l = new QLabel(podpis, this);
        g->addWidget(l, w, 0);
        g->addWidget(pole, w++, 1);
        return l;
    };
    wiersz(QStringLiteral("Data rozliczenia:"), Datownik1);
    wiersz(QStringLiteral("Do zapłaty:"), Label_do_zaplaty);
    wiersz(QStringLiteral("Zapłacono:"), Edit1);
    wiersz(QStringLiteral("Pozostaje:"), Label_pozostaje);
    wiersz(QStringLiteral("Forma rozliczenia:"), Wybor1);
    // Edit2 and Label_karta are created for receivables only, so the other methods test Edit2
    // before they touch either.
    if (n) {
        Edit2 = new QLineEdit(this);
        Pole_kolumny(Edit2, QStringLiteral("L_KART"), QStringLiteral("NR_KARTY"));
        Label_karta = wiersz(QStringLiteral("Nr karty:"), Edit2);
    }
    wiersz(n ? QStringLiteral("Wpłacił:") : QStringLiteral("Pobrał:"), Wybor2);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Naglowek);
    l->addWidget(Linia2);
    l->addLayout(g);
    l->addLayout(przyciski);

    ui::connectGuarded(Edit1, &QLineEdit::editingFinished, this, [this] { Zmiana(); });
    if (n) ui::connectGuarded(Wybor1, &QComboBox::currentTextChanged, this, [this](const QString&) { Zmiana_ft(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TRozlicz_zaleglosc::Pokaz(const Pozycja_zaleglosci& p, const QStringList& osoby) {
    p_ = p;
    Naglowek->setText(Naglowek_zaleglosci(p));
    const Linia_dostawcy d = Druga_linia_zaleglosci(p);
    Linia2->setText(d.tekst);
    Linia2->setStyleSheet(d.czerwona ? QStringLiteral("color: red") : QStringLiteral("color: black"));
    Datownik1->setDate(Data_z_tekstu(Data_dzis()));
    Label_do_zaplaty->setText(Tekst_kwoty(p.wart_zal));
    Edit1->setText(Tekst_kwoty(p.wart_zal));
    Label_pozostaje->setText(QStringLiteral("0,00"));
    {
        // Clearing, filling and setting the box would emit currentTextChanged and run Zmiana_ft()
        // along the way; the card field is set once below instead.
        const QSignalBlocker b(Wybor1);
        Wybor1->clear();
        Wybor1->addItems(Formy_rozliczenia(typ_nz_));
        Wybor1->setCurrentText(p.nazwa_fo);
    }
    if (Edit2) {
        Edit2->clear();
        const bool karta = Wybor1->currentText() == Forma_karta;
        Edit2->setEnabled(karta);
        Label_karta->setEnabled(karta);
    }
    Wybor2->clear();
    Wybor2->addItems(osoby);
    // Filling an empty box selects its first entry; clearing the text keeps that person from being
    // saved without a choice.
    Wybor2->setCurrentText(QString());
    show();
    raise();
    activateWindow();
}

// The typed amount goes through Kwota_zaplaty() together with the open amount, and the result
// replaces the text. With 100,00 open and a result of 30,00 the label shows 70,00.
void TRozlicz_zaleglosc::Zmiana() {
    const Kwota k = Kwota_zaplaty(Kwota_pola(Edit1), p_.wart_zal);
    Edit1->setText(Tekst_kwoty(k));
    Label_pozostaje->setText(Tekst_kwoty(p_.wart_zal - k));
}

// Runs on each change of the text, typed letters included. The number is emptied even when the
// card form has just been chosen, so it does not carry over from one form to another.
void TRozlicz_zaleglosc::Zmiana_ft() {
    if (!Edit2) return;
    const bool karta = Wybor1->currentText() == Forma_karta;
    Edit2->setEnabled(karta);
    Label_karta->setEnabled(karta);
    Edit2->clear();
}

void TRozlicz_zaleglosc::Button1Click() {
    // The click can arrive while the amount field still has the focus, for example through Alt+Z,
    // so the typed amount is processed first.
    Zmiana();
    Rozliczenie_zaleglosci r;
    r.id_nz = p_.id_nz;
    r.kwota = Kwota_pola(Edit1);
    r.data = Data_z_pola(Datownik1->date());
    r.forma = Wybor1->currentText();
    r.nr_karty = Edit2 ? Edit2->text() : QString();
    r.osoba = Wybor2->currentText();
    r.otwarte_w_oknie = p_.wart_zal;
    const QString czas = Czas_teraz();
    // An exception leaves the dialog open with its entries and skips the print dialog and the
    // refresh. A result of type Forma_karta offers no printout.
    const Wynik_rozliczenia w = Wynik_akcji([&](Stanowisko& st) { return Rozlicz_zaleglosc(st, r, czas); });
    // The print dialog after the commit.
    if (w.typ != Forma_karta && Pokaz_druk_rozliczenia) Pokaz_druk_rozliczenia(w.typ, w.id);
    if (Po_zapisie) Po_zapisie();
    close();
}

// ---------------------------------------------------------------- print dialog

TDruk_zaleglosci::TDruk_zaleglosci(const QString& typ_nz, QWidget* parent)
    : TDruk_listy(naleznosci(typ_nz) ? QStringLiteral("TDruk_na") : QStringLiteral("TDruk_zb"),
                  naleznosci(typ_nz) ? QStringLiteral("Drukowanie listy należności")
                                     : QStringLiteral("Drukowanie listy zobowiązań"),
                  QStringLiteral("Drukuj wszystkie"), QStringLiteral("Drukuj przeterminowane"),
                  QStringLiteral("Lista_%1.pdf").arg(typ_nz), parent),
      typ_nz_(typ_nz) {}

void TDruk_zaleglosci::Pokaz(bool przeterminowane) {
    (przeterminowane ? RB2 : RB1)->setChecked(true);
    Pokaz_okno();
}

std::function<report::Document(Stanowisko&)> TDruk_zaleglosci::Wydruk() {
    const bool przeterminowane = RB2->isChecked();
    // typ_nz_ is copied to a local because [=] would capture this instead of the member, and the
    // returned function would then depend on the dialog's lifetime.
    const QString dzis = Data_dzis(), typ_nz = typ_nz_;
    return [=](Stanowisko& st) { return Wydruk_zaleglosci(st, typ_nz, przeterminowane, dzis); };
}
