/*
 * Runs the registers of the four document kinds KP, KW, BP and BW and the dialogs that add, edit,
 * delete and show one document. One set of classes serves all kinds: the code typ picks the
 * globals, texts and mode numbers through small lookups such as Wybrany_kasy and Rodzina. A
 * register passes its current row, or stores the row's ID_KASA in the kind's Wybrany value, and
 * opens the dialog. Saving writes through Wynik_akcji and then opens the print dialog, which reads
 * the same Wybrany value.
 */
#include "cash/ui/Kasa.h"

#include "cash/ui/Druk_kasy.h"
#include "core/Akcja.h"
#include "core/Numeracja.h"
#include "core/Osoby_firmy.h"
#include "core/Sesja.h"
#include "core/Sortowanie_list.h"
#include "core/Teksty.h"
#include "core/Trojki.h"
#include "core/Ustawienia.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Pole_kwoty.h"
#include "core/ui/Pole_tekstu.h"
#include "core/ui/Przyciski.h"
#include "guests_rooms/ui/Filtr_miasta.h"
#include "guests_rooms/ui/Firmy.h"
#include "main/ui/Filtrowanie.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// The chosen document of each kind, as its ID_KASA; 0 after a deletion.
int Wybrany_kp = 0, Wybrany_kw = 0, Wybrany_bp = 0, Wybrany_bw = 0;
TKp* Kp = nullptr;
TKw* Kw = nullptr;
TBp* Bp = nullptr;
TBw* Bw = nullptr;
TDokument_kasy *Dodawanie_kp = nullptr, *Dodawanie_kw = nullptr, *Dodawanie_bp = nullptr, *Dodawanie_bw = nullptr;
TDokument_kasy *Edytowanie_kp = nullptr, *Edytowanie_kw = nullptr, *Edytowanie_bp = nullptr, *Edytowanie_bw = nullptr;
TUsuwanie_kasy *Usuwanie_kp = nullptr, *Usuwanie_kw = nullptr, *Usuwanie_bp = nullptr, *Usuwanie_bw = nullptr;
TInformowanie_kasy *Informowanie_kp = nullptr, *Informowanie_kw = nullptr, *Informowanie_bp = nullptr,
                   *Informowanie_bw = nullptr;

// Returns a reference, so callers also assign through it: Wybrany_kasy("BW") = 17 sets Wybrany_bw.
// Any code other than KW, BP and BW means KP, unlike Rejestr_kasy, which gives null for an unknown
// one.
int& Wybrany_kasy(const QString& typ) {
    if (typ == QLatin1String("KW")) return Wybrany_kw;
    if (typ == QLatin1String("BP")) return Wybrany_bp;
    if (typ == QLatin1String("BW")) return Wybrany_bw;
    return Wybrany_kp;
}

// The table is built once and lives as long as the program, so callers may keep the reference. Its
// last number is the kind's mode for choosing a company when adding, and the next number is the
// one for editing; that is why the kinds stand two apart.
const Rodzina_kasy& Rodzina(const QString& typ) {
    static const Rodzina_kasy r[] = {
        {"KP", QStringLiteral(" Od "), QStringLiteral("Wpłacił:"), QStringLiteral("Poprawianie dokumentu KP"), 5},
        {"KW", QStringLiteral(" Dla "), QStringLiteral("Przyjął:"), QStringLiteral("Poprawianie dokumentu KW"), 7},
        {"BP", QStringLiteral(" Od "), QStringLiteral("Wpłacił:"), QStringLiteral("Poprawianie dokumentu BP"), 9},
        {"BW", QStringLiteral(" Dla "), QStringLiteral("Przyjął:"), QStringLiteral("Edytowanie dokumentu BW"), 11},
    };
    for (const Rodzina_kasy& x : r)
        if (x.typ == typ) return x;
    // An unknown kind gets the KP entry, the same fallback as in Wybrany_kasy.
    return r[0];
}

TRejestr_kasy* Rejestr_kasy(const QString& typ) {
    if (typ == QLatin1String("KP")) return Kp;
    if (typ == QLatin1String("KW")) return Kw;
    if (typ == QLatin1String("BP")) return Bp;
    if (typ == QLatin1String("BW")) return Bw;
    return nullptr;
}

// These four use the register without testing it, so call them only once the window exists.
void Odswiez_kp() { Kp->Odswiez(); }
void Odswiez_kw() { Kw->Odswiez(); }
void Odswiez_bp() { Bp->Odswiez(); }
void Odswiez_bw() { Bw->Odswiez(); }

// Turns the list's current row into a Wiersz_kasy. The list must not be empty; InformujClick
// checks that first.
Wiersz_kasy Wiersz_listy_kasy(const TLista& lista) {
    const data::DataSet& q = lista.Query1;
    // A null amount is read as "0", so the conversion always gets a number to read.
    const Kwota wart =
        Kwota::z_tekstu(q.isNull(QStringLiteral("WART")) ? QStringLiteral("0") : q.asString(QStringLiteral("WART")));
    return Wiersz_kasy_z(q, wart);
}

// ---------------------------------------------------------------- register

namespace {

// A pointer to the kind's global, not a copy of its value: the list description keeps it, so the
// list and the global stay one setting. Any other code means KP.
QString* sortowanie(const QString& typ) {
    if (typ == QLatin1String("KW")) return &Sortowanie_kw;
    if (typ == QLatin1String("BP")) return &Sortowanie_bp;
    if (typ == QLatin1String("BW")) return &Sortowanie_bw;
    return &Sortowanie_kp;
}

Filtr_listy* filtr(const QString& typ) {
    if (typ == QLatin1String("KW")) return &Filtr_kw;
    if (typ == QLatin1String("BP")) return &Filtr_bp;
    if (typ == QLatin1String("BW")) return &Filtr_bw;
    return &Filtr_kp;
}

// Describes a register to TLista: names, columns, buttons and menu, all derived from the kind. It
// is a free function because the base class needs the description before typ_ exists.
Opis_listy opis_rejestru(const QString& typ) {
    using R = TRejestr_kasy;
    // Only the first letter stays large: "KP" becomes "Kp", which gives the class name "TKp".
    const QString rodzaj = typ.left(1) + typ.mid(1).toLower();  // "Kp"
    Opis_listy o;
    o.tytul = "Dokumenty " + typ;
    o.klasa = "T" + rodzaj;
    o.nazwa = rodzaj;
    o.klucz = "ID_KASA";
    o.sortowanie = sortowanie(typ);
    o.filtr = filtr(typ);
    o.rozmiar = {1060, 480};
    // Captures nothing and reads Sposob_numeracji at each call, so a changed numbering mode counts
    // without a new description.
    o.tlumacz_sortowanie = [](const QString& w) { return Sortowanie_kasy(w, Sposob_numeracji); };
    o.kolumny = {{"CALY_NR_DK", "Nr " + typ, 72},
                 {"DATA", QStringLiteral("Data"), 71},
                 {"NAZWA", QStringLiteral("Nazwa firmy"), 232},
                 {"WART", QStringLiteral("Kwota"), 78, Qt::AlignRight | Qt::AlignVCenter},
                 {"TYTUL", QStringLiteral("Tytułem"), 290},
                 {"UWAGI", QStringLiteral("Uwagi"), 272}};
    // Buttons and menu entries lead to the same handlers, so the tests for an empty list or a
    // missing dialog sit in the handlers and hold for both.
    o.przyciski = {
        {"Dodawaj", "Nowy dokument " + typ, &R::DodawajClick},
        {"Edytuj", QStringLiteral("Edytuj"), &R::EdytujClick},
        {"Usuwaj", QStringLiteral("Usuń"), &R::UsuwajClick},
        {"Informuj", QStringLiteral("Pokaż dokument"), &R::InformujClick},
        {"Szukaj", QStringLiteral("Znajdź"), &R::SzukajClick},
        {"Szukaj2", QStringLiteral("Znajdź następny"), &R::Szukaj2Click},
        {"Filtruj", QStringLiteral("Filtruj"), &R::FiltrujClick},
        {"Drukuj", QStringLiteral("Drukuj"), &R::DrukujClick},
        {"Podgladaj", QStringLiteral("Podgląd wydruku"), &R::PodgladajClick},
    };
    o.menu = {
        {QStringLiteral("&Menu"),
         {{QStringLiteral("&Drukuj"), &R::DrukujClick},
          {QStringLiteral("&Podgląd wydruku"), &R::PodgladajClick},
          Pozycja_menu::Separator(),
          {QStringLiteral("&Zamknij"), &R::Zamknij}}},
        {QStringLiteral("&Edycja"),
         {{QStringLiteral("&Pokaż dokument"), &R::InformujClick},
          {"&Nowy dokument " + typ, &R::DodawajClick, "Nowygo1", Qt::Key_Insert},
          {QStringLiteral("&Edytuj"), &R::EdytujClick, "Popraw1"},
          {QStringLiteral("&Usuń"), &R::UsuwajClick, "Usu1", Qt::Key_Delete},
          {QStringLiteral("&Znajdź"), &R::SzukajClick, nullptr, Qt::Key_F7},
          {QStringLiteral("Znaj&dź następny"), &R::Szukaj2Click, nullptr, Qt::Key_F8},
          Pozycja_menu::Separator(),
          Pozycja_menu::Nawigacja()}},
        {QStringLiteral("&Filtrowanie"), {}, &R::FiltrujClick},
    };
    // Choosing a row goes to DblZamknij, which shows the document and changes nothing.
    o.wybor = &R::DblZamknij;
    o.prawa = true;
    o.kod_szukania = typ;
    o.zdarzenie = "KASA";
    return o;
}

}  // namespace

TRejestr_kasy::TRejestr_kasy(const QString& typ, QWidget* parent) : TLista(opis_rejestru(typ), parent), typ_(typ) {}

// Reads the list again for this kind and the year in Rok_dokumentow. Otworz comes first, since the
// search settings and the row count are put on the query it has opened.
void TRejestr_kasy::Odswiez() {
    // Without a filter the list takes its row count as the database keeps it.
    Otworz(Lista_kasy_z, Warunek_listy_kasy, {{"TYP_DK", typ_}, {"ROK", Rok_dokumentow}}, Lista_kasy_lekka_z);
    Query1.setSearchColumn(Kolumny_szukania_kasy, Kolumna_szukania_kasy);
    Query1.setSearchIndex(Trojki_szukania_kasy, Duze_litery_szukania_kasy, {}, Zalegle_trojki(Trojki_szukania_kasy));
    // The kept count covers the whole kind and year. With 1200 documents and a filter that matches
    // 30 it would be wrong, so a filter in use leaves the counting to the query.
    if (!Filtr() || Filtr()->pusty()) Query1.setCount(Licznik_listy_kasy(typ_, Rok_dokumentow));
}

void TRejestr_kasy::DodawajClick() {
    if (Dodawanie) Dodawanie->Pokaz_nowy();
}

// Needs a current row and an edit dialog, otherwise the click does nothing. The dialog gets only
// the id and reads the document from the database again, so it does not depend on how old the list
// is.
void TRejestr_kasy::EdytujClick() {
    if (Query1.isEmpty() || !Edytowanie) return;
    Wybrany_kasy(typ_) = int(Query1.asInt("ID_KASA"));
    Edytowanie->Pokaz_edycje(Wybrany_kasy(typ_));
}

void TRejestr_kasy::UsuwajClick() {
    if (Query1.isEmpty() || !Usuwanie) return;
    Wybrany_kasy(typ_) = int(Query1.asInt("ID_KASA"));
    Usuwanie->Pokaz(Wybrany_kasy(typ_));
}

// Shows the row as the list holds it, without reading the database again, and leaves the Wybrany
// value alone.
void TRejestr_kasy::InformujClick() {
    if (Query1.isEmpty() || !Informowanie) return;
    Informowanie->Pokaz(Wiersz_listy_kasy(*this));
}

// Both values must be set before the dialog appears, because it reads them only when "&OK" is
// clicked. Mode 0 prints.
void TRejestr_kasy::DrukujClick() {
    TDruk_kasy* d = Druk_kasy_typu(typ_);
    if (Query1.isEmpty() || !d) return;
    Wybrany_kasy(typ_) = int(Query1.asInt("ID_KASA"));
    Tryb_wydruku = 0;
    d->Pokaz();
}

// Calls the dialog's "&OK" handler without showing the dialog. Mode 1 makes it preview the
// document, and the handler itself puts the mode back to 0.
void TRejestr_kasy::PodgladajClick() {
    TDruk_kasy* d = Druk_kasy_typu(typ_);
    if (Query1.isEmpty() || !d) return;
    Wybrany_kasy(typ_) = int(Query1.asInt("ID_KASA"));
    Tryb_wydruku = 1;
    d->Button1Click();
}

void TRejestr_kasy::FiltrujClick() {
    // The leading :: is needed: inside this class plain Filtr is the list's own method, not the
    // global window.
    if (::Filtr) ::Filtr->FiltrujClick(typ_);
}

void TRejestr_kasy::DblZamknij() {
    if (!Query1.isEmpty()) InformujClick();
}

// ---------------------------------------------------------------- add and edit dialogs

namespace {
QLineEdit* pole_tylko_do_odczytu(QWidget* rodzic) {
    auto* e = new QLineEdit(rodzic);
    e->setReadOnly(true);
    return e;
}
}  // namespace

// Builds the dialog for adding or for editing, as edycja says; the choice is fixed for the
// object's life. The company fields are read-only and are filled through Wpisz_firme or from a
// stored row, so that the texts shown and the id in firma_ belong together.
TDokument_kasy::TDokument_kasy(const QString& typ, bool edycja, QWidget* parent)
    : QDialog(parent), typ_(typ), edycja_(edycja) {
    const Rodzina_kasy& r = Rodzina(typ);
    setObjectName((edycja ? "TEdytowanie_" : "TDodawanie_") + typ.toLower());
    Ustaw_okno_dialogu(this, edycja ? r.tytul_edycji : "Dodawanie dokumentu " + typ);
    Edit8 = new QLineEdit(this);
    Datownik1 = new QDateEdit(this);
    Datownik1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    Datownik1->setCalendarPopup(true);
    GroupBox1 = new QGroupBox(r.od_dla, this);
    Edit1 = pole_tylko_do_odczytu(GroupBox1);
    Edit2 = pole_tylko_do_odczytu(GroupBox1);
    Edit3 = pole_tylko_do_odczytu(GroupBox1);
    Edit4 = pole_tylko_do_odczytu(GroupBox1);
    Edit5 = pole_tylko_do_odczytu(GroupBox1);
    Button3 = new QPushButton(QStringLiteral("Wybierz"), GroupBox1);
    Button3->setAutoDefault(false);
    Edit6 = new QLineEdit(this);
    Edit6->setAlignment(Qt::AlignRight);
    Wybor1 = new QComboBox(this);
    Wybor1->setEditable(true);
    // A name typed by hand is used for this document but not added to the list of persons.
    Wybor1->setInsertPolicy(QComboBox::NoInsert);
    Pole_kolumny(Wybor1, QStringLiteral("L_KASA"), QStringLiteral("ODB"));
    Edit7 = new QLineEdit(this);
    Pole_kolumny(Edit7, QStringLiteral("L_KASA"), QStringLiteral("TYTUL"));
    Edit9 = new QLineEdit(this);
    Pole_kolumny(Edit9, QStringLiteral("L_KASA"), QStringLiteral("UWAGI"));
    Button1 = new QPushButton(QStringLiteral("&Zapisz"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    Button2->setAutoDefault(false);

    auto* naglowek = new QHBoxLayout;
    naglowek->addWidget(new QLabel(typ + " nr", this));
    naglowek->addWidget(Edit8);
    naglowek->addWidget(new QLabel(QStringLiteral("z dnia"), this));
    naglowek->addWidget(Datownik1);
    naglowek->addStretch();
    auto* g = new QGridLayout(GroupBox1);
    g->addWidget(Edit1, 0, 0, 1, 4);
    g->addWidget(Button3, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("NIP:"), GroupBox1), 1, 0);
    g->addWidget(Edit2, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Miasto:"), GroupBox1), 1, 2);
    g->addWidget(Edit3, 1, 3, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Ulica:"), GroupBox1), 2, 0);
    g->addWidget(Edit4, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Nr:"), GroupBox1), 2, 2);
    g->addWidget(Edit5, 2, 3, 1, 2);
    auto* f = new QGridLayout;
    f->addWidget(new QLabel(QStringLiteral("Kwota: "), this), 0, 0);
    auto* kwota = new QHBoxLayout;
    kwota->addWidget(Edit6);
    kwota->addWidget(new QLabel(QStringLiteral("zł"), this));
    kwota->addStretch();
    f->addLayout(kwota, 0, 1);
    f->addWidget(new QLabel(r.wplacil, this), 1, 0);
    f->addWidget(Wybor1, 1, 1);
    f->addWidget(new QLabel(QStringLiteral("Tytułem:"), this), 2, 0);
    f->addWidget(Edit7, 2, 1);
    f->addWidget(new QLabel(QStringLiteral("Uwagi:"), this), 3, 0);
    f->addWidget(Edit9, 3, 1);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(naglowek);
    l->addWidget(GroupBox1);
    l->addLayout(f);
    l->addLayout(przyciski);
    resize(560, sizeHint().height());

    // Tab order follows the work. Editing starts at the date, then the company, the number and the
    // amount. Adding starts at the company and goes straight to the amount, as number and date are
    // already proposed.
    if (edycja) {
        setTabOrder(Datownik1, Button3);
        setTabOrder(Button3, Edit8);
        setTabOrder(Edit8, Edit6);
    } else {
        setTabOrder(Button3, Edit6);
    }
    setTabOrder(Edit6, Wybor1);
    setTabOrder(Wybor1, Edit7);
    setTabOrder(Edit7, Edit9);
    setTabOrder(Edit9, Button1);
    setTabOrder(Button1, Button2);
    // When adding, the number and date come last, after the buttons, and can still be reached for
    // a correction.
    if (!edycja) {
        setTabOrder(Button2, Edit8);
        setTabOrder(Edit8, Datownik1);
    }

    // editingFinished comes on Enter or when the field loses focus, not on each key and not after
    // setText, so filling the form does not start these checks.
    ui::connectGuarded(Edit8, &QLineEdit::editingFinished, this, [this] { Zmiana_nr(); });
    ui::connectGuarded(Edit6, &QLineEdit::editingFinished, this, [this] { Zmiana(); });
    // Only a new document gets another number when its date moves; an edited one keeps the number
    // it has.
    if (!edycja) ui::connectGuarded(Datownik1, &QDateEdit::dateChanged, this, [this](const QDate&) { Zmiana_daty(); });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this](bool) { Button3Click(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
}

// Empties what belongs to the last document. The number and date are not touched, as Pokaz_nowy
// sets them itself, and the persons listed in Wybor1 stay; only its text goes.
void TDokument_kasy::czysc() {
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit7, Edit9}) e->clear();
    Wybor1->setEditText({});
    Edit6->setText(QStringLiteral("0,00"));
}

// Locks the counterparty, the amount and the person of a document for which powiazany() is true.
// Number, date, title and notes stay open for editing.
void TDokument_kasy::zablokuj_pola(bool zablokowane) {
    // The element type is written out because the pointers are of different classes, and a bare
    // braced list could not settle on one.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Wybor1, Button3})
        w->setEnabled(!zablokowane);
}

namespace {
// The period a proposal was made for: the year, or the year and month in the monthly modes.
QString okres(const QString& data) { return numeracja::Miesieczna(Sposob_numeracji) ? data.left(7) : data.left(4); }
}  // namespace

// Opens the dialog for a new document dated today. proponowany_ and okres_ remember the proposal
// and its period, which Zmiana_daty needs later to tell an untouched number from a typed one.
void TDokument_kasy::Pokaz_nowy() {
    const QString dzis = Data_dzis();
    const int n = Przydziel_nr_kasy(typ_);
    proponowany_ = n;
    okres_ = okres(dzis);
    id_kasa_ = 0;
    powiazany_ = false;
    firma_ = 0;
    zablokuj_pola(false);
    czysc();
    {
        // Setting today's date must not run Zmiana_daty while Edit8 still holds the text from the
        // last use. The inner block ends the silence, so the user's own changes are heard.
        const QSignalBlocker cisza(Datownik1);
        Datownik1->setDate(Data_z_tekstu(dzis));
    }
    Edit8->setText(QString::number(n));
    show();
    raise();
    activateWindow();
}

// Reads the document and its form reading in one action, then shows it.
void TDokument_kasy::Pokaz_edycje(int id_kasa) {
    Odczyt_formularza odczyt;
    const Wiersz_kasy w = Wynik_akcji([&](Stanowisko& st) { return Przygotuj_edycje_kasy(st, id_kasa, odczyt); });
    Pokaz_wiersz(w);
    // Only after Pokaz_wiersz, which clears odczyt_; the other way round the reading would be lost
    // before the save.
    odczyt_ = std::move(odczyt);
}

// Fills the dialog from a given row and shows it. Called on its own it leaves odczyt_ cleared;
// Pokaz_edycje adds the reading afterwards.
void TDokument_kasy::Pokaz_wiersz(const Wiersz_kasy& w) {
    odczyt_.Wyczysc();
    id_kasa_ = w.id_kasa;
    powiazany_ = w.powiazany();
    firma_ = w.id_fi;
    zablokuj_pola(powiazany_);
    Edit8->setText(QString::number(w.nr));
    Datownik1->setDate(Data_z_tekstu(w.data));
    Edit1->setText(w.nazwa);
    Edit2->setText(w.nip);
    Edit3->setText(w.miasto);
    Edit4->setText(w.ulica);
    Edit5->setText(w.nr_domu);
    Edit7->setText(w.tytul);
    Edit9->setText(w.uwagi);
    Edit6->setText(Tekst_kwoty(w.wart));
    const int id_fi = w.id_fi;
    // Before the person's own text is set: Wpisz_osoby keeps whatever Wybor1 shows, which here may
    // still be the last document's person.
    Wpisz_osoby(Wynik_akcji([&](Stanowisko& st) { return Osoby_firmy(st, id_fi); }));
    Wybor1->setEditText(w.odb);
    show();
    raise();
    activateWindow();
}

// Runs when the number field is left. The id lets the check know which document is being edited;
// for a new one it is 0.
void TDokument_kasy::Zmiana_nr() {
    const QString wynik = Sprawdz_nr_kasy(typ_, Data_z_pola(Datownik1->date()), Edit8->text(),
                                          edycja_ ? QStringLiteral("ED") : QStringLiteral("AD"), id_kasa_);
    // Any other answer is itself the message to show, and the focus goes back to the number.
    if (wynik == QLatin1String("GOOD")) return;
    msg::showMessage(wynik);
    Edit8->setFocus();
}

void TDokument_kasy::Zmiana() { Popraw_pole_kwoty(Edit6); }

void TDokument_kasy::Zmiana_daty() {
    // A proposal still untouched follows the date into its period.
    const QString data = Data_z_pola(Datownik1->date());
    // Leaves when the period is the same or the user has typed another number. From 2024-05-31 to
    // 2024-06-01 the period changes from "2024-05" to "2024-06" in a monthly mode, so a new number
    // is fetched; in a yearly mode both are "2024" and the number stays.
    if (okres(data) == okres_ || Edit8->text().trimmed() != QString::number(proponowany_)) return;
    const int n = Wynik_akcji([&](Stanowisko& st) { return numeracja::Przydziel_nr_kasy(st, typ_, data); });
    // Number and period change together, so a later move to yet another period is compared with
    // the latest proposal.
    proponowany_ = n;
    okres_ = okres(data);
    Edit8->setText(QString::number(n));
}

void TDokument_kasy::Button3Click() {
    if (!Firmy) return;
    // KP gives 5 when adding and 6 when editing, BW 11 and 12, so each of the eight dialogs has
    // its own number.
    const int tryb = Rodzina(typ_).tryb_dodawania + (edycja_ ? 1 : 0);
    Firmy->Tag = tryb;
    // The dialog enters itself under the number just put in Tag. Both are set before the window
    // appears.
    Firmy->Odbiorcy[tryb] = this;
    Odswiez_firmy();
    Firmy->show();
    Firmy->raise();
    // Last, when the list has been read again: goes to the company the document has now, or is
    // called with 0 when none is chosen.
    Firmy->Idz_do(firma_);
}

// Takes over the chosen company. The id and the texts must change together: dane() saves the id,
// while Button1Click tests the name.
void TDokument_kasy::Wpisz_firme(const Firma_wybrana& firma) {
    firma_ = firma.id_fi;
    Edit1->setText(firma.nazwa);
    Edit2->setText(firma.nip);
    Edit3->setText(firma.miasto);
    Edit4->setText(firma.ulica);
    Edit5->setText(firma.nr);
}

void TDokument_kasy::Wpisz_osoby(const QStringList& osoby) {
    // clear() also empties the edit field, and adding items would put the first one there, so the
    // text is kept aside and written back.
    const QString tekst = Wybor1->currentText();
    Wybor1->clear();
    Wybor1->addItems(osoby);
    Wybor1->setEditText(tekst);
}

// Collects the form as it stands; nothing is checked here. The number goes on as text, the amount
// through Kwota_pola, and the form reading is added only for an edited document.
Dokument_kasowy TDokument_kasy::dane() const {
    Dokument_kasowy d;
    d.numer = Edit8->text();
    d.data = Data_z_pola(Datownik1->date());
    d.id_fi = firma_;
    d.wart = Kwota_pola(Edit6);
    d.odb = Wybor1->currentText();
    d.tytul = Edit7->text();
    d.uwagi = Edit9->text();
    if (edycja_) d.odczyt = odczyt_;
    return d;
}

// Saves the document, closes the dialog and opens the print dialog for what was saved. The form is
// read before the action, because closing runs closeEvent, which sets firma_ to 0.
void TDokument_kasy::Button1Click() {
    // The name is tested, not firma_: an edited document may carry a counterparty while its
    // company id is 0.
    if (Edit1->text().isEmpty()) {
        msg::showMessage(Komunikat_brak_kontrahenta);
        return;
    }
    const Dokument_kasowy d = dane();
    TRejestr_kasy* rejestr = Rejestr_kasy(typ_);
    if (!edycja_) {
        const QString czas = Czas_teraz();
        // The id of the new document becomes the chosen one, so the print dialog opened below
        // prints exactly it.
        Wybrany_kasy(typ_) = Wynik_akcji([&](Stanowisko& st) { return Dodaj_dokument_kasowy(st, typ_, d, czas); });
        // The list is read again before it is moved, so that the new document is already in it.
        if (rejestr) rejestr->Odswiez();
        close();
        if (rejestr) rejestr->KoniecClick();
    } else {
        const int id = id_kasa_;
        Wynik_akcji([&](Stanowisko& st) { Popraw_dokument_kasowy(st, id, d); });
        // Set only after the action has returned; the print dialog takes its document from here.
        Wybrany_kasy(typ_) = id;
        close();
    }
    // The print dialog only after the save has committed.
    if (TDruk_kasy* druk = Druk_kasy_typu(typ_)) {
        Tryb_wydruku = 0;
        druk->Pokaz();
    }
}

void TDokument_kasy::Button2Click() { close(); }

// Runs for the save as well as for the cancel button, since both call close(). The number is
// released here by passing 0, in a guarded call apart from the closing itself, and firma_ is
// cleared for the next use.
void TDokument_kasy::closeEvent(QCloseEvent* event) {
    msg::guarded([this] { Zablokuj_numer(typ_, 0); });
    firma_ = 0;
    QDialog::closeEvent(event);
}

// ---------------------------------------------------------------- delete

TUsuwanie_kasy::TUsuwanie_kasy(const QString& typ, QWidget* parent) : QDialog(parent), typ_(typ) {
    setObjectName("TUsuwanie_" + typ.toLower());
    Ustaw_okno_dialogu(this, "Usuwanie dokumentu " + typ);
    Label1 = new QLabel(QStringLiteral("Czy na pewno usunąć dokument ?!"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1, 0, Qt::AlignCenter);
    // Supplies Button1 and Button2, so the connections and everything else that uses them must
    // come after it.
    l->addLayout(Przyciski_tak_nie(this, Button1, Button2));
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
}

void TUsuwanie_kasy::Pokaz(int id_kasa) {
    id_kasa_ = id_kasa;
    show();
    raise();
    activateWindow();
    // The focus starts on the button that only closes, so a hasty key press does not delete.
    Button2->setFocus();
}

// Deletes the document given to Pokaz and closes. If the action leaves by an exception, the lines
// after it do not run and the dialog stays open.
void TUsuwanie_kasy::Button1Click() {
    const int id = id_kasa_;
    Wynik_akcji([&](Stanowisko& st) { Usun_dokument_kasowy(st, id); });
    // The deleted document must not remain the chosen one for a later print or edit.
    Wybrany_kasy(typ_) = 0;
    close();
}

void TUsuwanie_kasy::Button2Click() { close(); }

// ---------------------------------------------------------------- information

TInformowanie_kasy::TInformowanie_kasy(const QString& typ, QWidget* parent) : QDialog(parent) {
    const Rodzina_kasy& r = Rodzina(typ);
    setObjectName("TInformowanie_" + typ.toLower());
    Ustaw_okno_dialogu(this, "Informacja o dokumencie " + typ);
    Label12 = new QLabel(this);
    Label13 = new QLabel(this);
    auto* box = new QGroupBox(r.od_dla, this);
    Edit1 = pole_tylko_do_odczytu(box);
    Edit2 = pole_tylko_do_odczytu(box);
    Edit3 = pole_tylko_do_odczytu(box);
    Edit4 = pole_tylko_do_odczytu(box);
    Edit5 = pole_tylko_do_odczytu(box);
    Edit6 = pole_tylko_do_odczytu(this);
    Edit6->setAlignment(Qt::AlignRight);
    Edit7 = pole_tylko_do_odczytu(this);
    Edit8 = pole_tylko_do_odczytu(this);
    Edit9 = pole_tylko_do_odczytu(this);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);

    auto* naglowek = new QHBoxLayout;
    naglowek->addWidget(new QLabel(typ + " nr", this));
    naglowek->addWidget(Label12);
    naglowek->addWidget(new QLabel(QStringLiteral("z dnia"), this));
    naglowek->addWidget(Label13);
    naglowek->addStretch();
    auto* g = new QGridLayout(box);
    g->addWidget(Edit1, 0, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("NIP:"), box), 1, 0);
    g->addWidget(Edit2, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Miasto:"), box), 1, 2);
    g->addWidget(Edit3, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Ulica:"), box), 2, 0);
    g->addWidget(Edit4, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Nr:"), box), 2, 2);
    g->addWidget(Edit5, 2, 3);
    auto* f = new QGridLayout;
    f->addWidget(new QLabel(QStringLiteral("Kwota: "), this), 0, 0);
    auto* kwota = new QHBoxLayout;
    kwota->addWidget(Edit6);
    kwota->addWidget(new QLabel(QStringLiteral("zł"), this));
    kwota->addStretch();
    f->addLayout(kwota, 0, 1);
    f->addWidget(new QLabel(r.wplacil, this), 1, 0);
    f->addWidget(Edit8, 1, 1);
    f->addWidget(new QLabel(QStringLiteral("Tytułem:"), this), 2, 0);
    f->addWidget(Edit7, 2, 1);
    f->addWidget(new QLabel(QStringLiteral("Uwagi:"), this), 3, 0);
    f->addWidget(Edit9, 3, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(naglowek);
    l->addWidget(box);
    l->addLayout(f);
    l->addWidget(Button1, 0, Qt::AlignCenter);
    resize(520, sizeHint().height());
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { close(); });
}

// Shows the row it is given and keeps no reference to it. Each field is written every time, so
// nothing of the document shown before remains.
void TInformowanie_kasy::Pokaz(const Wiersz_kasy& w) {
    Label12->setText(QString::number(w.nr));
    Label13->setText(w.data);
    Edit1->setText(w.nazwa);
    Edit2->setText(w.nip);
    Edit3->setText(w.miasto);
    Edit4->setText(w.ulica);
    Edit5->setText(w.nr_domu);
    Edit6->setText(Tekst_kwoty(w.wart));
    Edit8->setText(w.odb);
    Edit7->setText(w.tytul);
    Edit9->setText(w.uwagi);
    show();
    raise();
    activateWindow();
    Button1->setFocus();
}
