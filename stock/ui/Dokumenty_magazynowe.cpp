/*
 * Builds the windows of the four kinds of warehouse document: list, add and edit dialogs,
 * information window and copies dialog, with one class for each role and the kind passed in as a
 * number. The windows reach each other through global pointers looked up by kind, and a null
 * pointer makes the action do nothing. A save runs as one unit of work, then stores the id in
 * Dokument_mag, closes the dialog and offers the print. The copies dialog has no document of its
 * own, so Dokument_mag and Rodzaj_dok_mag have to be set before it is used.
 */
#include "stock/ui/Dokumenty_magazynowe.h"

#include "core/Akcja.h"
#include "core/Dokumenty.h"
#include "core/Numeracja.h"
#include "core/Sesja.h"
#include "core/Sortowanie.h"
#include "core/Sortowanie_list.h"
#include "core/Teksty.h"
#include "core/Ustawienia_dokumentow.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Drukowanie.h"
#include "core/ui/Pola_dokumentu.h"
#include "core/ui/Pole_kwoty.h"
#include "core/ui/Pole_tekstu.h"
#include "core/ui/Usuwanie.h"
#include "main/ui/Filtrowanie.h"
#include "platform/messages/Messages.h"
#include "platform/report/ui/Preview.h"
#include "platform/report/ui/Print.h"
#include "platform/ui/Guarded.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

// For each kind, the document last opened for editing, saved, printed or previewed. wydruk takes
// its id from here.
int Dokument_pz = 0, Dokument_wz = 0, Dokument_pw = 0, Dokument_rw = 0;
// The kind to be printed. One copies dialog serves two kinds, so it cannot tell from itself which
// of them is meant.
int Rodzaj_dok_mag = 0;
// Any of these window pointers may be null; the lookups below hand the null on, and their callers
// test for it.
TPZ* PZ = nullptr;
TWZ* WZ = nullptr;
TPW* PW = nullptr;
TRW* RW = nullptr;
TFormularz_mag *Dodawanie_PZ = nullptr, *Edytowanie_PZ = nullptr, *Dodawanie_WZ = nullptr, *Edytowanie_WZ = nullptr,
               *Dodawanie_PW = nullptr, *Edytowanie_PW = nullptr, *Dodawanie_RW = nullptr, *Edytowanie_RW = nullptr;
TInformowanie_mag *Informowanie_PZ = nullptr, *Informowanie_WZ = nullptr, *Informowanie_PW = nullptr,
                  *Informowanie_RW = nullptr;
TDruk_mag *Druk_PZWZ = nullptr, *Druk_PWRW = nullptr;

// Returns a reference so that callers can assign through it. A reference cannot be null, so an
// unknown kind falls to the PZ variable, unlike in the window lookups.
int& Dokument_mag(int rodzaj) {
    switch (rodzaj) {
    case Druk_wz: return Dokument_wz;
    case Druk_pw: return Dokument_pw;
    case Druk_rw: return Dokument_rw;
    default: return Dokument_pz;
    }
}

// An unknown kind and a window that does not exist both give nullptr, so one test at the caller
// covers both.
TLista_mag* Lista_mag(int rodzaj) {
    switch (rodzaj) {
    case Druk_pz: return PZ;
    case Druk_wz: return WZ;
    case Druk_pw: return PW;
    case Druk_rw: return RW;
    }
    return nullptr;
}

TFormularz_mag* Formularz_mag(int rodzaj, bool edycja) {
    switch (rodzaj) {
    case Druk_pz: return edycja ? Edytowanie_PZ : Dodawanie_PZ;
    case Druk_wz: return edycja ? Edytowanie_WZ : Dodawanie_WZ;
    case Druk_pw: return edycja ? Edytowanie_PW : Dodawanie_PW;
    case Druk_rw: return edycja ? Edytowanie_RW : Dodawanie_RW;
    }
    return nullptr;
}

TInformowanie_mag* Informowanie_mag(int rodzaj) {
    switch (rodzaj) {
    case Druk_pz: return Informowanie_PZ;
    case Druk_wz: return Informowanie_WZ;
    case Druk_pw: return Informowanie_PW;
    case Druk_rw: return Informowanie_RW;
    }
    return nullptr;
}

// Any number other than Druk_pw and Druk_rw leads to Druk_PZWZ, so a null here means only that the
// window does not exist.
TDruk_mag* Druk_mag(int rodzaj) { return rodzaj == Druk_pw || rodzaj == Druk_rw ? Druk_PWRW : Druk_PZWZ; }

namespace {
void odswiez(int rodzaj) {
    if (TLista_mag* l = Lista_mag(rodzaj)) l->Odswiez();
}
void info(int rodzaj, int id_dok) {
    if (TInformowanie_mag* i = Informowanie_mag(rodzaj)) i->Pokaz(id_dok);
}
}  // namespace

void Odswiez_pz() { odswiez(Druk_pz); }
void Odswiez_wz() { odswiez(Druk_wz); }
void Odswiez_pw() { odswiez(Druk_pw); }
void Odswiez_rw() { odswiez(Druk_rw); }
void Info_pz(int id_dok) { info(Druk_pz, id_dok); }
void Info_wz(int id_dok) { info(Druk_wz, id_dok); }
void Info_pw(int id_dok) { info(Druk_pw, id_dok); }
void Info_rw(int id_dok) { info(Druk_rw, id_dok); }

namespace {

// The list's statement: the document with its company and its user, documents without either
// listed too.
const QString Lista_mag_z = QStringLiteral(
    "select L_DOKUMENTY.*, L_FIRMY.NAZWA_FI_1, L_FIRMY.NAZWA_FI_2, L_FIRMY.K_P_FI, L_FIRMY.MIASTO_FI,"
    " L_FIRMY.ULICA_FI, L_FIRMY.NR_FI, L_FIRMY.NIP_FI, L_FIRMY.TEL_FI, L_FIRMY.FAX_FI, UZYTKOWNICY.NAME"
    " from L_DOKUMENTY left join L_FIRMY on L_FIRMY.ID_FI = L_DOKUMENTY.ID_FI"
    " left join UZYTKOWNICY on UZYTKOWNICY.KOD_UZYT = L_DOKUMENTY.KOD_UZYT");
// Limits a list to one type and one year; TLista_mag::Odswiez binds both under these names.
const QString Warunek_mag = QStringLiteral("L_DOKUMENTY.TYP_DOK = :TYP and L_DOKUMENTY.ROK = :ROK");

// Describes a list window as data for the TLista base. The kinds differ only where Opis_dok_mag or
// the kind number says so, so a column, button or menu item added without a condition appears in
// all four lists.
Opis_listy opis_listy(int rodzaj) {
    using L = TLista_mag;
    const Opis_dok_mag& r = Rodzaj_mag(rodzaj);
    const QString& typ = r.typ;
    Opis_listy o;
    o.tytul = "Dokumenty " + typ;
    o.klasa = "T" + typ;
    o.nazwa = typ;
    o.klucz = "ID_DOK";
    // Each kind has its own sorting and filter, given by address, so a change made in one list
    // does not touch the order or filter of another.
    switch (rodzaj) {
    case Druk_wz: o.sortowanie = &Sortowanie_wz, o.filtr = &Filtr_wz; break;
    case Druk_pw: o.sortowanie = &Sortowanie_pw, o.filtr = &Filtr_pw; break;
    case Druk_rw: o.sortowanie = &Sortowanie_rw, o.filtr = &Filtr_rw; break;
    default: o.sortowanie = &Sortowanie_pz, o.filtr = &Filtr_pz;
    }
    o.rozmiar = {r.z_firma ? 780 : 620, 400};
    o.tlumacz_sortowanie = [](const QString& s) { return Kolumna_sortowania(s); };
    o.select_z = Lista_mag_z;
    o.warunek = Warunek_mag;
    const auto kwota = Qt::AlignRight | Qt::AlignVCenter;
    o.kolumny = {{"CALY_NR", "Nr " + typ, 90}, {"DATA_WST", QStringLiteral("Data wystaw."), 75}};
    if (r.z_firma) o.kolumny.push_back({"NAZWA_FI_1", QStringLiteral("Nazwa firmy"), 200});
    o.kolumny.push_back({"WART_NU", QStringLiteral("Wart.netto"), 75, kwota});
    o.kolumny.push_back({"WART_BU", QStringLiteral("Wart.brutto"), 75, kwota});
    if (r.z_nr_dostawcy()) o.kolumny.push_back({"NR_ORYGIN", QStringLiteral("Nr dok. dostawcy"), 100});
    o.kolumny.push_back({"UWAGI", QStringLiteral("Uwagi"), 200});
    // The person shown depends on the kind: an external document keeps a typed name in ODB, the
    // issuer for PZ and the receiver for WZ, while an internal one shows the program user, NAME
    // from the join with UZYTKOWNICY.
    if (rodzaj == Druk_pz)
        o.kolumny.push_back({"ODB", QStringLiteral("Wystawił"), 120});
    else if (rodzaj == Druk_wz)
        o.kolumny.push_back({"ODB", QStringLiteral("Odebrał"), 120});
    else
        o.kolumny.push_back({"NAME", QStringLiteral("Wystawił"), 120});
    o.przyciski = {
        {"Dodawaj", "Nowy dokument " + typ, &L::DodawajClick},
        {"Edytuj", QStringLiteral("Edytuj"), &L::EdytujClick},
        {"Usuwaj", QStringLiteral("Usuń"), &L::UsuwajClick},
        {"Informuj", QStringLiteral("Pokaż dokument"), &L::InformujClick},
        {"Szukaj", QStringLiteral("Znajdź"), &L::SzukajClick},
        {"Szukaj2", QStringLiteral("Znajdź następny"), &L::Szukaj2Click},
        {"Filtruj", QStringLiteral("Filtruj"), &L::FiltrujClick},
        {"Drukuj", QStringLiteral("Drukuj"), &L::DrukujClick},
        {"Podgladaj", QStringLiteral("Podgląd wydruku"), &L::PodgladajClick},
    };
    o.menu = {
        {QStringLiteral("&Menu"),
         {{QStringLiteral("&Drukuj"), &L::DrukujClick},
          {QStringLiteral("&Podgląd wydruku"), &L::PodgladajClick},
          Pozycja_menu::Separator(),
          {QStringLiteral("&Zamknij"), &L::Zamknij}}},
        {QStringLiteral("&Edycja"),
         {
             {"&Nowy dokument " + typ, &L::DodawajClick, "Nowygo1", Qt::Key_Insert},
             {QStringLiteral("&Edytuj"), &L::EdytujClick, "Popraw1"},
             {QStringLiteral("&Usuń"), &L::UsuwajClick, "Usu1", Qt::Key_Delete},
             {QStringLiteral("&Pokaż dokument"), &L::InformujClick},
             Pozycja_menu::Znajdz(),
             {QStringLiteral("Znaj&dź następny"), &L::Szukaj2Click, nullptr, Qt::Key_F8},
             Pozycja_menu::Nawigacja(),
         }},
        {QStringLiteral("&Filtrowanie"), {}, &L::FiltrujClick},
    };
    // Choosing a row opens the read-only information window, not the edit dialog.
    o.wybor = &L::InformujClick;
    o.kod_usuwania = typ;
    o.kod_szukania = typ;
    // The same name for all four kinds, whose documents share the table L_DOKUMENTY.
    o.zdarzenie = "DOKUMENTY";
    return o;
}

QString tytul_firmy(const Opis_dok_mag& r) {
    return r.wydanie() ? QStringLiteral(" Odbiorca ") : QStringLiteral(" Dostawca ");
}
// The person box's caption: who signed the supplier's delivery, who took the issued goods.
QString tytul_osoby(const Opis_dok_mag& r) {
    return r.wydanie() ? QStringLiteral("Odebrał:") : QStringLiteral("Wystawił:");
}

// The printout of the kind's document, the first piece ("oryginał") or a copy.
report::Document wydruk(int rodzaj, bool kopia) {
    // The id, the notes setting and the date are read before the action starts. The action only
    // prepares the document and returns it, so the printing or preview that follows runs outside
    // the unit of work.
    const int id = Dokument_mag(rodzaj);
    const bool uwagi = Drukuj_uwagi_pozycji == QLatin1String("T");
    const QString dzis = Data_dzis();
    return Wynik_akcji([&](Stanowisko& st) { return Przygotuj_wydruk_dok_mag(st, rodzaj, id, kopia, uwagi, dzis); });
}

// The copies dialog after a save: one piece offered.
void pokaz_druk_po_zapisie(int rodzaj) {
    // Button1Click reads the kind when OK is pressed, so it has to be set before the dialog is
    // shown. Dokument_mag has to hold the saved id by then; the form sets it just before.
    Rodzaj_dok_mag = rodzaj;
    if (TDruk_mag* d = Druk_mag(rodzaj)) {
        // The box keeps the number from its last use, so it is set again after each save.
        d->CSpinEdit1->setValue(1);
        d->show();
        d->raise();
    }
}

}  // namespace

// ---------------------------------------------------------------- list

TLista_mag::TLista_mag(int rodzaj, QWidget* parent) : TLista(opis_listy(rodzaj), parent), rodzaj_(rodzaj) {}

void TLista_mag::Odswiez() {
    // Rok_dokumentow is read at each call, so a change of the working year shows in the list at
    // its next refresh.
    Otworz(Lista_mag_z, Warunek_mag, {{"TYP", Rodzaj_mag(rodzaj_).typ}, {"ROK", Rok_dokumentow}});
}

void TLista_mag::DodawajClick() {
    if (TFormularz_mag* f = Formularz_mag(rodzaj_, false)) f->Pokaz_nowy();
}

void TLista_mag::EdytujClick() {
    TFormularz_mag* f = Formularz_mag(rodzaj_, true);
    // An empty list has no current row to take ID_DOK from.
    if (Query1.isEmpty() || !f) return;
    f->Pokaz_edycje(int(Query1.asInt("ID_DOK")));
}

void TLista_mag::UsuwajClick() {
    if (Query1.isEmpty() || !Usuw) return;
    // The list deletes nothing itself: the Usuw window gets the document's type and id and takes
    // over.
    Usuw->Pokaz(Rodzaj_mag(rodzaj_).typ, int(Query1.asInt("ID_DOK")));
}

void TLista_mag::InformujClick() {
    if (Query1.isEmpty()) return;
    info(rodzaj_, int(Query1.asInt("ID_DOK")));
}

void TLista_mag::FiltrujClick() {
    // The leading :: names the global filter window even if the class has a member of the same
    // name.
    if (::Filtr) ::Filtr->FiltrujClick(Rodzaj_mag(rodzaj_).typ);
}

void TLista_mag::DrukujClick() {
    TDruk_mag* d = Druk_mag(rodzaj_);
    if (Query1.isEmpty() || !d) return;
    // Fixes the document now. The copies dialog is not modal, so the user may move to another row
    // before pressing OK, and this document is still the one printed.
    Dokument_mag(rodzaj_) = int(Query1.asInt("ID_DOK"));
    // 0 sends the pages to the printer, 1 to the preview.
    Tryb_wydruku = 0;
    Rodzaj_dok_mag = rodzaj_;
    d->show();
    d->raise();
}

void TLista_mag::PodgladajClick() {
    TDruk_mag* d = Druk_mag(rodzaj_);
    if (Query1.isEmpty() || !d) return;
    Dokument_mag(rodzaj_) = int(Query1.asInt("ID_DOK"));
    Tryb_wydruku = 1;
    Rodzaj_dok_mag = rodzaj_;
    // Runs the OK handler without showing the dialog. In mode 1 it previews the original and
    // returns before the part that closes the dialog and prints the copies.
    d->Button1Click();
}

// ---------------------------------------------------------------- add and edit dialogs

TFormularz_mag::TFormularz_mag(int rodzaj, bool edycja, QWidget* parent)
    : TFormularz_dokumentu(parent), rodzaj_(Rodzaj_mag(rodzaj)), edycja_(edycja) {
    const QString& typ = rodzaj_.typ;
    setObjectName((edycja ? "Edytowanie_" : "Dodawanie_") + typ);
    // The external issue's edit dialog alone says "Edytowanie".
    setWindowTitle(!edycja             ? "Dodawanie dokumentu " + typ
                   : rodzaj == Druk_wz ? QStringLiteral("Edytowanie dokumentu WZ")
                                       : "Poprawianie dokumentu " + typ);
    setWindowFlags(Qt::Dialog);
    auto* uklad = new QVBoxLayout(this);

    Edit1 = new QLineEdit(this);
    Edit1->setMaximumWidth(110);
    DateTimePicker1 = Pole_daty(this);
    uklad->addLayout(Wiersz_numeru(this, typ + " nr ", Edit1, DateTimePicker1));

    auto* srodek = new QHBoxLayout;
    // Button3 and Edit2 to Edit6 are created only for kinds with a company, as ComboBox1 is
    // further down. Code that touches them has to test rodzaj_.z_firma or the pointer first.
    if (rodzaj_.z_firma) {
        Button3 = new QPushButton(QStringLiteral("Wybierz"), this);
        QLineEdit* pola[5];
        srodek->addWidget(Ramka_firmy(tytul_firmy(rodzaj_), this, pola, Button3), 1);
        // The order of pola is that of the company box: name, tax number, town, street, house
        // number. Pokaz_edycje and Wpisz_firme fill the fields in the same order.
        Edit2 = pola[0], Edit3 = pola[1], Edit4 = pola[2], Edit5 = pola[3], Edit6 = pola[4];
    }
    auto* prawa = new QVBoxLayout;
    Button4 = new QPushButton(QStringLiteral("Zawartość"), this);
    prawa->addWidget(Button4);
    prawa->addWidget(Ramka_wartosci(QStringLiteral(" Wartość dokumentu "), this, Label_netto, Label_brutto));
    prawa->addStretch(1);
    srodek->addLayout(prawa);
    if (!rodzaj_.z_firma) srodek->addStretch(1);
    uklad->addLayout(srodek);

    auto* dol = new QGridLayout;
    int wiersz = 0;
    QWidget* poprzedni = Button4;
    // Adds a captioned row and links it into the Tab order after the previous field, so the order
    // of the calls sets both. The chain starts at Button4, and Button1 is joined on after the last
    // field, whichever that is for the kind.
    auto dodaj = [&](const QString& podpis, QWidget* pole) {
        dol->addWidget(Etykieta(podpis, this), wiersz, 0);
        dol->addWidget(pole, wiersz++, 1);
        setTabOrder(poprzedni, pole);
        poprzedni = pole;
    };
    if (rodzaj_.z_nr_dostawcy()) {
        Edit7 = new QLineEdit(this);
        Pole_kolumny(Edit7, QStringLiteral("L_DOKUMENTY"), QStringLiteral("NR_ORYGIN"));
        dodaj(QStringLiteral("Nr dok dost.:"), Edit7);
    }
    if (rodzaj_.z_firma) {
        ComboBox1 = new QComboBox(this);
        ComboBox1->setEditable(true);
        Pole_kolumny(ComboBox1, QStringLiteral("L_DOKUMENTY"), QStringLiteral("ODB"));
        // A name outside the list may be typed, but pressing Enter does not add it to the choices.
        ComboBox1->setInsertPolicy(QComboBox::NoInsert);
        dodaj(tytul_osoby(rodzaj_), ComboBox1);
    }
    Edit8 = new QLineEdit(this);
    Pole_kolumny(Edit8, QStringLiteral("L_DOKUMENTY"), QStringLiteral("UWAGI"));
    dodaj(QStringLiteral("Uwagi:"), Edit8);
    uklad->addLayout(dol);

    auto* przyciski = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("&Zapisz"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    przyciski->addStretch(1);
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    uklad->addLayout(przyciski);
    setTabOrder(poprzedni, Button1);
    setTabOrder(Button1, Button2);

    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    if (Button3) ui::connectGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    ui::connectGuarded(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    ui::connectGuarded(Edit1, &QLineEdit::editingFinished, this, [this] { Zmiana_nr(); });
    resize(rodzaj_.z_firma ? 620 : 430, rodzaj_.z_firma ? 330 : 200);
}

// Tells the company picker which dialog is asking: 15 and 16 for adding and editing PZ, 17 and 18
// for WZ. 0 marks a kind without a company, for which Button3Click does nothing.
int TFormularz_mag::Tryb_firmy() const {
    switch (rodzaj_.rodzaj) {
    case Druk_pz: return edycja_ ? 16 : 15;
    case Druk_wz: return edycja_ ? 18 : 17;
    }
    return 0;
}

int TFormularz_mag::Tag_zawartosci() const {
    // Each kind has three neighbouring tags, for adding, editing and information. For WZ the
    // information tag is 22, so editing gets 21 and adding 20.
    return TInformowanie_mag::Tag_zawartosci_info(rodzaj_.rodzaj) - (edycja_ ? 1 : 2);
}

QString TFormularz_mag::Numer_dokumentu() const { return Edit1->text(); }

bool TFormularz_mag::Pokaz_nowy() {
    Sprawdz_wolny();
    // otwarcie is marked as Otwarte only after the data is loaded and the fields are filled, so an
    // exception on the way leaves without that mark and without showing the dialog.
    Otwieranie_okna otwarcie(obszar_);
    const QString obszar = Obszar();
    const QString typ = rodzaj_.typ;
    // One action clears the work area and draws the number, so lines left from an earlier document
    // cannot turn up in the new one.
    const int nr = Wynik_akcji(obszar, [&](Stanowisko& st) {
        Wyczysc_pozycje_obszaru(st);
        return numeracja::Przydziel_nr_dokumentu(st, typ, Data_dzis());
    });
    // Drops the id, company key, totals and read of the previous document; the save takes them
    // from Model, not from the fields.
    Model = {};
    Edit1->setText(QString::number(nr));
    DateTimePicker1->setDate(QDate::currentDate());
    // The list holds the fields of all kinds, and those this kind lacks are null and skipped.
    for (QLineEdit* e : {Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8})
        if (e) e->clear();
    // The person's list empties; the text typed for the previous document stays.
    if (ComboBox1) {
        // clear() also empties the text of an editable box, so the text is put aside first and
        // restored after it.
        const QString osoba = ComboBox1->currentText();
        ComboBox1->clear();
        ComboBox1->setEditText(osoba);
    }
    pokaz_sumy();
    otwarcie.Otwarte();
    show();
    raise();
    Button4->setFocus();
    return true;
}

bool TFormularz_mag::Pokaz_edycje(int id_dok) {
    Sprawdz_wolny();
    Otwieranie_okna otwarcie(obszar_);
    const int rodzaj = rodzaj_.rodzaj;
    // The last argument marks a load for editing; the information window leaves it out. The fields
    // are filled only after the action has ended.
    const Dok_mag_do_okna p =
        Wynik_akcji(Obszar(), [&](Stanowisko& st) { return Wczytaj_dok_mag(st, rodzaj, id_dok, true); });
    Model = {};
    Model.id_dok = id_dok;
    // The state of the document at opening goes through Model and Dane into Zapisz_edycje_dok_mag.
    Model.odczyt = p.odczyt;
    Model.id_fi = p.id_fi;
    Model.netto = p.netto;
    Model.brutto = p.brutto;
    Dokument_mag(rodzaj) = id_dok;
    Edit1->setText(QString::number(p.nr_dok));
    // data_spr is text in a fixed year-month-day form, so reading it does not depend on the
    // regional settings.
    DateTimePicker1->setDate(QDate::fromString(p.data_spr, QStringLiteral("yyyy-MM-dd")));
    if (rodzaj_.z_firma) {
        Edit2->setText(p.nazwa_fi);
        Edit3->setText(p.nip_fi);
        Edit4->setText(p.miasto_fi);
        Edit5->setText(p.ulica_fi);
        Edit6->setText(p.nr_fi);
        // Wpisz_osoby keeps the text already in the box, so the document's own person has to be
        // set after it; in the reverse order clear() would not matter but the text set first would
        // have to survive the refill.
        Wpisz_osoby(p.osoby);
        ComboBox1->setEditText(p.odb);
    }
    if (Edit7) Edit7->setText(p.nr_orygin);
    Edit8->setText(p.uwagi);
    pokaz_sumy();
    otwarcie.Otwarte();
    show();
    raise();
    Button4->setFocus();
    return true;
}

// Gathers the input of any kind; a field the kind lacks leaves the default value in d.
Dane_dok_mag TFormularz_mag::Dane() const {
    Dane_dok_mag d;
    // Text that is not a whole number, such as "12a", gives 0, which Button1Click refuses together
    // with other numbers below 1.
    d.nr_dok = Edit1->text().trimmed().toInt();
    d.data = Tekst_daty(DateTimePicker1);
    d.id_fi = Model.id_fi;
    if (Edit2) d.nazwa_firmy = Edit2->text();
    if (Edit7) d.nr_orygin = Edit7->text();
    if (ComboBox1) d.odb = ComboBox1->currentText();
    d.uwagi = Edit8->text();
    // The totals come from Model, because the labels hold only text formatted for display.
    d.netto = Model.netto;
    d.brutto = Model.brutto;
    // Only "N" forbids negative stock; any other value of the setting allows it.
    d.ujemne_stany = Ujemne_stany != QLatin1String("N");
    d.odczyt = Model.odczyt;
    return d;
}

void TFormularz_mag::Button1Click() {
    // Read once, so that the checks and the save work on the same values.
    const Dane_dok_mag d = Dane();
    if (rodzaj_.z_firma && d.nazwa_firmy.trimmed().isEmpty()) {
        msg::showMessage(Komunikat_brak_firmy);
        return;
    }
    if (d.nr_dok < 1) {
        msg::showMessage(QStringLiteral("Numer dokumentu musi być dodatnią liczbą całkowitą !"));
        Edit1->setFocus();
        return;
    }
    Sprawdz_sumy_przed_zapisem();
    const QString dzis = Data_dzis(), czas = Czas_teraz();
    const int rodzaj = rodzaj_.rodzaj;
    // An edit already knows its id. For a new document the action fills it in through the
    // reference, so it is valid only after Wynik_akcji has returned.
    int id = Model.id_dok;
    // The whole save is one unit of work; the print dialog comes after its commit.
    Wynik_akcji(Obszar(), [&](Stanowisko& st) {
        if (edycja_)
            Zapisz_edycje_dok_mag(st, rodzaj, id, d);
        else
            id = Zapisz_nowy_dok_mag(st, rodzaj, d, dzis, czas).id_dok;
    });
    // Reached only when the action did not throw; after a failure the dialog stays open with the
    // typed data and no print is offered.
    Dokument_mag(rodzaj) = id;
    TLista_mag* lista = Lista_mag(rodzaj);
    // A new document needs the list to be read again before the row can be looked for. If Idz_do
    // does not find it, for example because its year is not the one listed, the list goes to its
    // end instead. An edit does not refresh the list here.
    if (!edycja_ && lista) {
        lista->Odswiez();
        if (!lista->Idz_do(id)) lista->KoniecClick();
    }
    // closeEvent gives back the work area, so the dialog is finished with before the copies dialog
    // appears.
    close();
    pokaz_druk_po_zapisie(rodzaj);
}

void TFormularz_mag::Button2Click() { close(); }

void TFormularz_mag::Button3Click() {
    // Pokaz_firmy may be unset, and then the button does nothing, as it does for a kind whose mode
    // is 0.
    if (Pokaz_firmy && Tryb_firmy()) Pokaz_firmy(Tryb_firmy());
}

void TFormularz_mag::Button4Click() {
    Sposob_liczenia_zaw = 1;
    Otworz_zawartosc();
}

void TFormularz_mag::Zmiana_nr() {
    // editingFinished comes on Enter and again on loss of focus, which a message box shown during
    // the check can cause. The flag stops such a nested call, and a dialog that is not visible is
    // not checked at all.
    if (sprawdzanie_ || !isVisible()) return;
    sprawdzanie_ = true;
    // The id tells an edited document, which already holds a number, from a new one, which passes
    // 0.
    Sprawdz_numer(rodzaj_.typ, Tekst_daty(DateTimePicker1), Edit1, edycja_ ? Model.id_dok : 0);
    sprawdzanie_ = false;
}

void TFormularz_mag::Wpisz_firme(int id_fi, const QString& nazwa, const QString& nip, const QString& miasto,
                                 const QString& ulica, const QString& nr) {
    if (!rodzaj_.z_firma) return;
    // The key and the shown fields are set together: the user sees the fields, while the save
    // takes the key from Model.
    Model.id_fi = id_fi;
    Edit2->setText(nazwa);
    Edit3->setText(nip);
    Edit4->setText(miasto);
    Edit5->setText(ulica);
    Edit6->setText(nr);
}

void TFormularz_mag::Wpisz_osoby(const QStringList& osoby) {
    if (!ComboBox1) return;
    // Only the choices are replaced; the typed name is kept over clear(), which would drop it.
    const QString tekst = ComboBox1->currentText();
    ComboBox1->clear();
    ComboBox1->addItems(osoby);
    ComboBox1->setEditText(tekst);
}

void TFormularz_mag::Zamknieta_zawartosc(Kwota netto, Kwota brutto) {
    // Model is what Dane reads, so totals written only to the labels would never reach the save.
    Model.netto = netto;
    Model.brutto = brutto;
    pokaz_sumy();
}

void TFormularz_mag::pokaz_sumy() {
    Label_netto->setText(Tekst_kwoty(Model.netto));
    Label_brutto->setText(Tekst_kwoty(Model.brutto));
}

void TFormularz_mag::closeEvent(QCloseEvent* event) {
    // Saving and cancelling both end here. A dialog that is not visible or has no work area has
    // nothing to release.
    if (isVisible() && !Obszar().isEmpty()) {
        // The order matters: the contents window goes first, as it works in this area, then
        // Zablokuj_numer runs under the area's key, and the area is released last. Released
        // earlier, it would leave Wykonaj_akcje without its key.
        Zamknij_zawartosc_formularza();
        const QString typ = rodzaj_.typ;
        Wykonaj_akcje(Obszar(), [&](Stanowisko& st) { numeracja::Zablokuj_numer(st, typ, 0); });
        obszar_.Zwolnij();
    }
    ui::Form::closeEvent(event);
}

// ---------------------------------------------------------------- information

TInformowanie_mag::TInformowanie_mag(int rodzaj, QWidget* parent) : ui::Form(parent), rodzaj_(Rodzaj_mag(rodzaj)) {
    const QString& typ = rodzaj_.typ;
    setObjectName("Informowanie_" + typ);
    setWindowTitle("Informacja o dokumencie " + typ);
    setWindowFlags(Qt::Dialog);
    auto* uklad = new QVBoxLayout(this);
    Label_nr = Etykieta(QString(), this);
    Label_data = Etykieta(QString(), this);
    uklad->addLayout(Wiersz_numeru(this, typ + " nr ", Label_nr, Label_data));
    // Comes after Wiersz_numeru, so that the window's own font has the last word on the date.
    Label_data->setFont(font());

    auto* srodek = new QHBoxLayout;
    if (rodzaj_.z_firma) {
        QLineEdit* pola[5];
        // Without a button, as the company can only be viewed here.
        srodek->addWidget(Ramka_firmy(tytul_firmy(rodzaj_), this, pola, nullptr), 1);
        Edit2 = pola[0], Edit3 = pola[1], Edit4 = pola[2], Edit5 = pola[3], Edit6 = pola[4];
    }
    auto* prawa = new QVBoxLayout;
    Button4 = new QPushButton(QStringLiteral("Zawartość"), this);
    prawa->addWidget(Button4);
    prawa->addWidget(Ramka_wartosci(QStringLiteral(" Wartość dokumentu "), this, Label_netto, Label_brutto));
    prawa->addStretch(1);
    srodek->addLayout(prawa);
    if (!rodzaj_.z_firma) srodek->addStretch(1);
    uklad->addLayout(srodek);

    auto* dol = new QGridLayout;
    int wiersz = 0;
    // Returns the new read-only field, because each kind stores a different set of them and the
    // others stay unset.
    auto dodaj = [&](const QString& podpis) {
        QLineEdit* e = Pole_tylko_do_odczytu(this);
        dol->addWidget(Etykieta(podpis, this), wiersz, 0);
        dol->addWidget(e, wiersz++, 1);
        return e;
    };
    if (rodzaj_.z_nr_dostawcy()) Edit7 = dodaj(QStringLiteral("Nr dok dost.:"));
    // The numbering differs from the add and edit dialogs: here Edit8 is the person and Edit9 the
    // notes, there Edit8 is the notes.
    if (rodzaj_.z_firma) Edit8 = dodaj(tytul_osoby(rodzaj_));
    Edit9 = dodaj(QStringLiteral("Uwagi:"));
    uklad->addLayout(dol);
    auto* przyciski = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    przyciski->addStretch(1);
    przyciski->addWidget(Button1);
    uklad->addLayout(przyciski);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { close(); });
    ui::connectGuarded(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    resize(rodzaj_.z_firma ? 620 : 430, rodzaj_.z_firma ? 300 : 180);
}

// The values are three apart because TFormularz_mag::Tag_zawartosci takes the two below each: 19
// for PZ leaves 18 for editing and 17 for adding. A new kind needs three free numbers.
int TInformowanie_mag::Tag_zawartosci_info(int rodzaj) {
    switch (rodzaj) {
    case Druk_wz: return 22;
    case Druk_pw: return 25;
    case Druk_rw: return 28;
    }
    return 19;
}

bool TInformowanie_mag::Pokaz(int id_dok) {
    // Closing first lets closeEvent release the previous document's work area before another one
    // is opened.
    if (isVisible()) close();
    Otwieranie_okna otwarcie(Obszar);
    const int rodzaj = rodzaj_.rodzaj;
    const Dok_mag_do_okna p =
        Wynik_akcji(Obszar.Klucz(), [&](Stanowisko& st) { return Wczytaj_dok_mag(st, rodzaj, id_dok); });
    Label_nr->setText(p.caly_nr);
    Label_data->setText(p.data_spr);
    if (rodzaj_.z_firma) {
        Edit2->setText(p.nazwa_fi);
        Edit3->setText(p.nip_fi);
        Edit4->setText(p.miasto_fi);
        Edit5->setText(p.ulica_fi);
        Edit6->setText(p.nr_fi);
        // Created under the same z_firma condition in the constructor, so it needs no test of its
        // own.
        Edit8->setText(p.odb);
    }
    if (Edit7) Edit7->setText(p.nr_orygin);
    Edit9->setText(p.uwagi);
    Label_netto->setText(Tekst_kwoty(p.netto));
    Label_brutto->setText(Tekst_kwoty(p.brutto));
    otwarcie.Otwarte();
    show();
    raise();
    return true;
}

void TInformowanie_mag::Button4Click() {
    // The key goes along so that the contents window works in the area this window opened.
    if (Pokaz_zawartosc) Pokaz_zawartosc(Tag_zawartosci(), Label_nr->text(), Obszar.Klucz());
}

void TInformowanie_mag::closeEvent(QCloseEvent* event) {
    // The same order as in the add and edit dialogs, contents first and area last. No number is
    // given back, since this window draws none.
    if (isVisible() && !Obszar.Klucz().isEmpty()) {
        if (Zamknij_zawartosc) Zamknij_zawartosc();
        Obszar.Zwolnij();
    }
    ui::Form::closeEvent(event);
}

// ---------------------------------------------------------------- copies dialog

TDruk_mag::TDruk_mag(int rodzaj1, int rodzaj2, QWidget* parent)
    : QDialog(parent), rodzaj1_(rodzaj1), rodzaj2_(rodzaj2) {
    setObjectName("Druk_" + Rodzaj_mag(rodzaj1).typ + Rodzaj_mag(rodzaj2).typ);
    setWindowTitle(QStringLiteral("Drukowanie dokumentu"));
    // The lists stay usable while the dialog waits for OK; what it prints is decided by the
    // globals, not by the current row.
    setModal(false);
    auto* uklad = new QVBoxLayout(this);
    auto* wiersz = new QHBoxLayout;
    CSpinEdit1 = new QSpinBox(this);
    CSpinEdit1->setRange(1, 6);
    // The number offered until someone changes it; a save sets it to 1 through
    // pokaz_druk_po_zapisie.
    CSpinEdit1->setValue(2);
    // Changed by its arrows only.
    if (auto* e = CSpinEdit1->findChild<QLineEdit*>()) e->setReadOnly(true);
    wiersz->addWidget(new QLabel(QStringLiteral("Liczba egzemplarzy:"), this));
    wiersz->addWidget(CSpinEdit1);
    uklad->addLayout(wiersz);
    auto* przyciski = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    uklad->addLayout(przyciski);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // Button1Click sends its output only through these two functions, so another target can be set
    // from outside, and an empty one is skipped.
    Drukarka = [](const report::Document& d) { Drukuj_dokument(d, d.fileName); };
    Podglad = [this](const report::Document& d) { report::preview(d, this); };
}

void TDruk_mag::Button1Click() {
    // Whatever happens below, the next print starts from the printer.
    const int tryb = Tryb_wydruku;
    Tryb_wydruku = 0;
    const int rodzaj = Rodzaj_dok_mag;
    if (rodzaj != rodzaj1_ && rodzaj != rodzaj2_) return;  // the other dialog's kind
    const int n = CSpinEdit1->value();
    if (tryb == 1) {
        // The preview shows the original alone; the number of pieces plays no part.
        const report::Document d = wydruk(rodzaj, false);
        if (Podglad) Podglad(d);
        return;
    }
    // The number of pieces is already in n, so the dialog can go before the slower work of
    // preparing and printing.
    close();
    const report::Document oryginal = wydruk(rodzaj, false);
    if (Drukarka) Drukarka(oryginal);
    if (n < 2) return;
    // The copy is a document of its own, prepared once and printed n - 1 times. With n = 3 the
    // original goes out once and the copy twice; with n = 1 this point is not reached.
    const report::Document kopia = wydruk(rodzaj, true);
    for (int i = 1; i < n; ++i)
        if (Drukarka) Drukarka(kopia);
}

void TDruk_mag::Button2Click() { close(); }
