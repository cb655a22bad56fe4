/*
 * Keeps PZ documents: the list, the add and edit form, the read-only view and the copies dialog.
 * The list passes an ID_DOK to a form, which opens its own work area, loads the document and lends
 * the area's key to the contents window. Totals come back through Zamknieta_zawartosc and wait in
 * Model until the save writes everything in one action. Closing a form frees its area. Printing is
 * steered by the globals Dokument_pz, Rodzaj_dok_mag and Tryb_wydruku, which have to be set before
 * TDruk_PZWZ acts on them.
 */
#include "stock/ui/Pz.h"

#include "core/Akcja.h"
#include "core/Numeracja.h"
#include "core/Sesja.h"
#include "core/Sortowanie.h"
#include "core/Sortowanie_list.h"
#include "core/Teksty.h"
#include "core/Ustawienia_dokumentow.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Pole_kwoty.h"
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

// The document to print. The list sets it before printing, the form after a save and when an edit
// opens; wydruk_pz and the PDF file name read it.
int Dokument_pz = 0;
int Rodzaj_dok_mag = 0;
TPZ* PZ = nullptr;
TFormularz_pz* Dodawanie_PZ = nullptr;
TFormularz_pz* Edytowanie_PZ = nullptr;
TInformowanie_PZ* Informowanie_PZ = nullptr;
TDruk_PZWZ* Druk_PZWZ = nullptr;

// Unlike a direct call on the window, this does nothing while the list does not exist.
void Odswiez_pz() {
    if (PZ) PZ->Odswiez();
}

void Info_pz(int id_dok) {
    if (Informowanie_PZ) Informowanie_PZ->Pokaz(id_dok);
}

namespace {

// The list's statement: the document with its supplier and its user, documents without either
// listed too.
const QString Lista_pz_z = QStringLiteral(
    "select L_DOKUMENTY.*, L_FIRMY.NAZWA_FI_1, L_FIRMY.NAZWA_FI_2, L_FIRMY.K_P_FI, L_FIRMY.MIASTO_FI,"
    " L_FIRMY.ULICA_FI, L_FIRMY.NR_FI, L_FIRMY.NIP_FI, L_FIRMY.TEL_FI, L_FIRMY.FAX_FI, UZYTKOWNICY.NAME"
    " from L_DOKUMENTY left join L_FIRMY on L_FIRMY.ID_FI = L_DOKUMENTY.ID_FI"
    " left join UZYTKOWNICY on UZYTKOWNICY.KOD_UZYT = L_DOKUMENTY.KOD_UZYT");
// The :ROK parameter gets its value in TPZ::Odswiez from Rok_dokumentow, so the list covers one
// document year at a time.
const QString Warunek_pz = QStringLiteral("L_DOKUMENTY.TYP_DOK = 'PZ' and L_DOKUMENTY.ROK = :ROK");

// The statement and condition given here are the same constants that Odswiez passes to Otworz; a
// change of columns has to fit that select.
Opis_listy opis_pz() {
    using L = TPZ;
    Opis_listy o;
    o.tytul = QStringLiteral("Dokumenty PZ");
    o.klasa = "TPZ";
    o.nazwa = "PZ";
    o.klucz = "ID_DOK";
    o.sortowanie = &Sortowanie_pz;
    o.filtr = &Filtr_pz;
    o.rozmiar = {780, 400};
    o.tlumacz_sortowanie = [](const QString& s) { return Kolumna_sortowania(s); };
    o.select_z = Lista_pz_z;
    o.warunek = Warunek_pz;
    // Amounts are right-aligned so that their decimal places line up.
    const auto kwota = Qt::AlignRight | Qt::AlignVCenter;
    o.kolumny = {
        {"CALY_NR", QStringLiteral("Nr PZ"), 90},
        {"DATA_WST", QStringLiteral("Data wystaw."), 75},
        {"NAZWA_FI_1", QStringLiteral("Nazwa firmy"), 200},
        {"WART_NU", QStringLiteral("Wart.netto"), 75, kwota},
        {"WART_BU", QStringLiteral("Wart.brutto"), 75, kwota},
        {"NR_ORYGIN", QStringLiteral("Nr dok. dostawcy"), 100},
        {"UWAGI", QStringLiteral("Uwagi"), 200},
        {"ODB", QStringLiteral("Wystawił"), 120},
    };
    o.przyciski = {
        {"Dodawaj", QStringLiteral("Nowy dokument PZ"), &L::DodawajClick},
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
             {QStringLiteral("&Nowy dokument PZ"), &L::DodawajClick, "Nowygo1", Qt::Key_Insert},
             {QStringLiteral("&Edytuj"), &L::EdytujClick, "Popraw1"},
             {QStringLiteral("&Usuń"), &L::UsuwajClick, "Usu1", Qt::Key_Delete},
             {QStringLiteral("&Pokaż dokument"), &L::InformujClick},
             Pozycja_menu::Znajdz(),
             {QStringLiteral("Znaj&dź następny"), &L::Szukaj2Click, nullptr, Qt::Key_F8},
             Pozycja_menu::Nawigacja(),
         }},
        {QStringLiteral("&Filtrowanie"), {}, &L::FiltrujClick},
    };
    // Choosing a row opens the read-only view, not the edit form.
    o.wybor = &L::InformujClick;
    o.kod_usuwania = "PZ";
    o.kod_szukania = "PZ";
    o.zdarzenie = "DOKUMENTY";
    return o;
}

QLabel* etykieta(const QString& tekst, QWidget* rodzic) { return new QLabel(tekst, rodzic); }

// Without focus the field is also skipped by Tab.
QLineEdit* pole_tylko_do_odczytu(QWidget* rodzic) {
    auto* e = new QLineEdit(rodzic);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QLabel* suma(QWidget* rodzic) {
    auto* l = new QLabel(QStringLiteral("0,00"), rodzic);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    return l;
}

// The supplier frame: name and the four boxes under it, read-only.
QGroupBox* ramka_dostawcy(QWidget* rodzic, QLineEdit* pola[5], QPushButton* wybierz) {
    // pola is filled for the caller in a fixed order: 0 name, 1 NIP, 2 town, 3 street, 4 house
    // number. Both windows copy it to Edit2 to Edit6 in that order, so a change here shifts their
    // fields.
    auto* g = new QGroupBox(QStringLiteral(" Dostawca "), rodzic);
    auto* s = new QGridLayout(g);
    for (int i = 0; i < 5; ++i) pola[i] = pole_tylko_do_odczytu(g);
    s->addWidget(pola[0], 0, 0, 1, 4);
    s->addWidget(etykieta(QStringLiteral("NIP:"), g), 1, 0);
    s->addWidget(pola[1], 1, 1);
    s->addWidget(etykieta(QStringLiteral("Miasto:"), g), 1, 2);
    s->addWidget(pola[2], 1, 3);
    s->addWidget(etykieta(QStringLiteral("Ulica:"), g), 2, 0);
    s->addWidget(pola[3], 2, 1);
    s->addWidget(etykieta(QStringLiteral("Nr:"), g), 2, 2);
    s->addWidget(pola[4], 2, 3);
    // The read-only view passes no button, because its supplier cannot be changed.
    if (wybierz) s->addWidget(wybierz, 3, 3, Qt::AlignRight);
    return g;
}

// The two labels are created here and handed back through the reference parameters, so that the
// caller can update them later.
QGroupBox* ramka_wartosci(QWidget* rodzic, QLabel*& netto, QLabel*& brutto) {
    auto* g = new QGroupBox(QStringLiteral(" Wartość dokumentu "), rodzic);
    auto* s = new QGridLayout(g);
    netto = suma(g);
    brutto = suma(g);
    s->addWidget(etykieta(QStringLiteral("Netto:"), g), 0, 0);
    s->addWidget(netto, 0, 1);
    s->addWidget(etykieta(QStringLiteral("zł"), g), 0, 2);
    s->addWidget(etykieta(QStringLiteral("Brutto:"), g), 1, 0);
    s->addWidget(brutto, 1, 1);
    s->addWidget(etykieta(QStringLiteral("zł"), g), 1, 2);
    return g;
}

// The printout of Dokument_pz, the first piece ("oryginał") or a copy.
report::Document wydruk_pz(bool kopia) {
    // Copied before the action starts, so the printout keeps to one document even if the global
    // changes.
    const int id = Dokument_pz;
    const bool uwagi = Drukuj_uwagi_pozycji == QLatin1String("T");
    return Wynik_akcji([&](Stanowisko& st) { return Przygotuj_wydruk_pz(st, id, kopia, uwagi); });
}

}  // namespace

// ---------------------------------------------------------------- list

TPZ::TPZ(QWidget* parent) : TLista(opis_pz(), parent) {}

// Rok_dokumentow is read at each refresh, so a changed year takes effect with the next one.
void TPZ::Odswiez() { Otworz(Lista_pz_z, Warunek_pz, {{"ROK", Rok_dokumentow}}); }

// Needs no current row, so unlike its neighbours it also works on an empty list.
void TPZ::DodawajClick() {
    if (Dodawanie_PZ) Dodawanie_PZ->Pokaz_nowy();
}

void TPZ::EdytujClick() {
    if (Query1.isEmpty() || !Edytowanie_PZ) return;
    Edytowanie_PZ->Pokaz_edycje(int(Query1.asInt("ID_DOK")));
}

// The shared delete window gets the document kind with the ID, since an ID alone does not tell it
// what to delete.
void TPZ::UsuwajClick() {
    if (Query1.isEmpty() || !Usuw) return;
    Usuw->Pokaz(QStringLiteral("PZ"), int(Query1.asInt("ID_DOK")));
}

void TPZ::InformujClick() {
    if (Query1.isEmpty()) return;
    Info_pz(int(Query1.asInt("ID_DOK")));
}

void TPZ::FiltrujClick() {
    if (::Filtr) ::Filtr->FiltrujClick(QStringLiteral("PZ"));
}

// The globals are set before the dialog opens because its OK button reads them. Tryb_wydruku 0
// means print, 1 means preview.
void TPZ::DrukujClick() {
    if (Query1.isEmpty() || !Druk_PZWZ) return;
    Dokument_pz = int(Query1.asInt("ID_DOK"));
    Tryb_wydruku = 0;
    Rodzaj_dok_mag = Druk_pz;
    Druk_PZWZ->show();
    Druk_PZWZ->raise();
}

void TPZ::PodgladajClick() {
    if (Query1.isEmpty() || !Druk_PZWZ) return;
    Dokument_pz = int(Query1.asInt("ID_DOK"));
    Tryb_wydruku = 1;
    Rodzaj_dok_mag = Druk_pz;
    // A preview needs no number of copies, so the dialog is not shown and its confirmation is
    // called directly.
    Druk_PZWZ->Button1Click();
}

// ---------------------------------------------------------------- add and edit dialogs

TFormularz_pz::TFormularz_pz(bool edycja, QWidget* parent) : ui::Form(parent), edycja_(edycja) {
    // One class builds both dialogs. edycja_ later selects the way the document is saved and the
    // mode in which its number is checked.
    setObjectName(edycja ? QStringLiteral("Edytowanie_PZ") : QStringLiteral("Dodawanie_PZ"));
    setWindowTitle(edycja ? QStringLiteral("Poprawianie dokumentu PZ") : QStringLiteral("Dodawanie dokumentu PZ"));
    setWindowFlags(Qt::Dialog);
    auto* uklad = new QVBoxLayout(this);

    auto* gora = new QHBoxLayout;
    auto* nr = etykieta(QStringLiteral("PZ nr "), this);
    QFont gruby = nr->font();
    gruby.setBold(true);
    gruby.setPointSize(gruby.pointSize() + 4);
    nr->setFont(gruby);
    Edit1 = new QLineEdit(this);
    Edit1->setFont(gruby);
    Edit1->setMaximumWidth(110);
    DateTimePicker1 = new QDateEdit(this);
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    gora->addWidget(nr);
    gora->addWidget(Edit1);
    gora->addWidget(etykieta(QStringLiteral("z dnia"), this));
    gora->addWidget(DateTimePicker1);
    gora->addStretch(1);
    uklad->addLayout(gora);

    Button3 = new QPushButton(QStringLiteral("Wybierz"), this);
    QLineEdit* pola[5];
    auto* srodek = new QHBoxLayout;
    srodek->addWidget(ramka_dostawcy(this, pola, Button3), 1);
    Edit2 = pola[0], Edit3 = pola[1], Edit4 = pola[2], Edit5 = pola[3], Edit6 = pola[4];
    auto* prawa = new QVBoxLayout;
    Button4 = new QPushButton(QStringLiteral("Zawartość"), this);
    prawa->addWidget(Button4);
    prawa->addWidget(ramka_wartosci(this, Label_netto, Label_brutto));
    prawa->addStretch(1);
    srodek->addLayout(prawa);
    uklad->addLayout(srodek);

    auto* dol = new QGridLayout;
    Edit7 = new QLineEdit(this);
    Edit7->setMaxLength(14);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(true);
    ComboBox1->lineEdit()->setMaxLength(40);
    // A typed name is used for this document but is not added to the drop-down list.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    Edit8 = new QLineEdit(this);
    Edit8->setMaxLength(50);
    dol->addWidget(etykieta(QStringLiteral("Nr dok dost.:"), this), 0, 0);
    dol->addWidget(Edit7, 0, 1);
    dol->addWidget(etykieta(QStringLiteral("Wystawił:"), this), 1, 0);
    dol->addWidget(ComboBox1, 1, 1);
    dol->addWidget(etykieta(QStringLiteral("Uwagi:"), this), 2, 0);
    dol->addWidget(Edit8, 2, 1);
    uklad->addLayout(dol);

    auto* przyciski = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("&Zapisz"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    przyciski->addStretch(1);
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    uklad->addLayout(przyciski);

    // The chain begins at the contents button, where both opening methods also put the focus, and
    // runs down to the closing buttons.
    setTabOrder(Button4, Edit7);
    setTabOrder(Edit7, ComboBox1);
    setTabOrder(ComboBox1, Edit8);
    setTabOrder(Edit8, Button1);
    setTabOrder(Button1, Button2);

    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    ui::connectGuarded(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    // The signal comes both on Enter and when the field loses focus, which is why Zmiana_nr guards
    // against running twice.
    ui::connectGuarded(Edit1, &QLineEdit::editingFinished, this, [this] { Zmiana_nr(); });
    resize(620, 330);
}

// Opens the form for a new document. Clearing the temporary lines and assigning the number are one
// action, run before any field is touched.
bool TFormularz_pz::Pokaz_nowy() {
    Otwieranie_okna otwarcie(Obszar);
    const QString obszar = Obszar.Klucz();
    const int nr = Wynik_akcji(obszar, [&](Stanowisko& st) {
        // Lines left under this key by earlier work would otherwise turn up in the new document.
        Wykonaj(st, QStringLiteral("delete from TEMP_01 where KOMP = :KOMP"), {{"KOMP", st.komp}});
        return numeracja::Przydziel_nr_dokumentu(st, Typ_pz, Data_dzis());
    });
    // Drops the supplier, the totals and the document ID of the previous use; the form object is
    // reused.
    Model = {};
    Edit1->setText(QString::number(nr));
    DateTimePicker1->setDate(QDate::currentDate());
    for (QLineEdit* e : {Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8}) e->clear();
    // The issuer's list empties; the text typed for the previous PZ stays.
    const QString wystawil = ComboBox1->currentText();
    ComboBox1->clear();
    ComboBox1->setEditText(wystawil);
    Zaliczka_rozliczenia = 0;
    pokaz_sumy();
    // Reached only when everything above has run. An exception on the way leaves the method
    // without this call and without showing the form.
    otwarcie.Otwarte();
    show();
    raise();
    Button4->setFocus();
    return true;
}

// Loads the stored document into the work area's form. Only the ID, the supplier's ID and the
// totals go to Model; the rest lives in the fields until Dane collects it.
bool TFormularz_pz::Pokaz_edycje(int id_dok) {
    Otwieranie_okna otwarcie(Obszar);
    const Pz_do_okna p = Wynik_akcji(Obszar.Klucz(), [&](Stanowisko& st) { return Wczytaj_pz(st, id_dok); });
    Model = {};
    Model.id_dok = id_dok;
    Model.id_fi = p.id_fi;
    Model.netto = p.netto;
    Model.brutto = p.brutto;
    Dokument_pz = id_dok;
    Edit1->setText(QString::number(p.nr_dok));
    // Uses the same text format in which Dane writes the date back.
    DateTimePicker1->setDate(QDate::fromString(p.data_spr, QStringLiteral("yyyy-MM-dd")));
    Edit2->setText(p.nazwa_fi);
    Edit3->setText(p.nip_fi);
    Edit4->setText(p.miasto_fi);
    Edit5->setText(p.ulica_fi);
    Edit6->setText(p.nr_fi);
    Edit7->setText(p.nr_orygin);
    Edit8->setText(p.uwagi);
    Wpisz_osoby(p.osoby);
    // Has to come after Wpisz_osoby, which puts back the text of the previously shown document.
    ComboBox1->setEditText(p.odb);
    pokaz_sumy();
    otwarcie.Otwarte();
    show();
    raise();
    Button4->setFocus();
    return true;
}

// Joins the two sources of the form: the visible fields, and Model for the supplier's ID and the
// totals, which the user cannot type.
Dane_pz TFormularz_pz::Dane() const {
    Dane_pz d;
    // toInt gives 0 for text that is not a whole number, and the save refuses that: " 12 " becomes
    // 12, while "12a" and an empty field become 0.
    d.nr_dok = Edit1->text().trimmed().toInt();
    d.data = DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd"));
    d.id_fi = Model.id_fi;
    d.nazwa_firmy = Edit2->text();
    d.nr_orygin = Edit7->text();
    d.odb = ComboBox1->currentText();
    d.uwagi = Edit8->text();
    d.netto = Model.netto;
    d.brutto = Model.brutto;
    return d;
}

// Checks the input, saves, makes a new document current in the list, closes the form and then
// offers the printout. A refused check returns before anything is written.
void TFormularz_pz::Button1Click() {
    const Dane_pz d = Dane();
    if (d.nazwa_firmy.trimmed().isEmpty()) {
        msg::showMessage(Komunikat_brak_firmy);
        return;
    }
    if (d.nr_dok < 1) {
        msg::showMessage(QStringLiteral("Numer dokumentu musi być dodatnią liczbą całkowitą !"));
        Edit1->setFocus();
        return;
    }
    // Taken once before the action, so the whole save works with a single date and time.
    const QString dzis = Data_dzis(), czas = Czas_teraz();
    // An edited document keeps this ID; for a new one the action below replaces it with the ID
    // that the save returns.
    int id = Model.id_dok;
    // The whole save is one unit of work; the print dialog comes after its commit.
    Wynik_akcji(Obszar.Klucz(), [&](Stanowisko& st) {
        if (edycja_)
            Zapisz_edycje_pz(st, id, d);
        else
            id = Zapisz_nowy_pz(st, d, dzis, czas).id_dok;
    });
    // From here on the printout refers to the saved document, which for a new one had no ID
    // before.
    Dokument_pz = id;
    if (!edycja_ && PZ) {
        PZ->Odswiez();
        // If the new document is not in the refreshed list, the last row becomes current instead.
        if (!PZ->Idz_do(id)) PZ->KoniecClick();
    }
    // Closing first runs closeEvent, so the contents window is shut and the work area freed before
    // the print dialog appears.
    close();
    Rodzaj_dok_mag = Druk_pz;
    if (Druk_PZWZ) {
        // After a save one piece is proposed. Opened from the list, the dialog keeps whatever
        // number it last had.
        Druk_PZWZ->CSpinEdit1->setValue(1);
        Druk_PZWZ->show();
        Druk_PZWZ->raise();
    }
}

void TFormularz_pz::Button2Click() { close(); }

void TFormularz_pz::Button3Click() {
    if (Pokaz_firmy) Pokaz_firmy(Tryb_firmy());
}

void TFormularz_pz::Button4Click() {
    Sposob_liczenia_zaw = 1;
    // The contents window receives the key of this form's area and so works on the same temporary
    // lines as the save.
    if (Pokaz_zawartosc) Pokaz_zawartosc(Tag_zawartosci(), Edit1->text(), Obszar.Klucz());
}

// Checks the number as soon as the user leaves the field. It does nothing while the form is hidden
// or while a check is already running.
void TFormularz_pz::Zmiana_nr() {
    if (sprawdzanie_ || !isVisible()) return;
    // Showing the message takes the focus from the field, which can raise the same signal again;
    // the flag stops a second check inside the first.
    sprawdzanie_ = true;
    const QString data = DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString nr = Edit1->text();
    const int id = Model.id_dok;
    const QString tryb = edycja_ ? QStringLiteral("ED") : QStringLiteral("AD");
    QString wynik;
    const bool ok = Wykonaj_akcje(Obszar.Klucz(), [&](Stanowisko& st) {
        wynik = numeracja::Sprawdz_nr_dokumentu(st, Typ_pz, data, nr, tryb, id);
    });
    // "GOOD" is the one accepted answer, and any other text is itself the message to show. ok is
    // tested first because a failed action leaves wynik empty, which would look like a refusal.
    if (ok && wynik != QLatin1String("GOOD")) {
        msg::showMessage(wynik);
        Edit1->setFocus();
    }
    // Cleared only after the message and the focus change, so the events they cause are still
    // ignored.
    sprawdzanie_ = false;
}

// Sets the ID and the visible data together. The save takes the ID from Model and the name from
// the field, so the two must describe one firm.
void TFormularz_pz::Wpisz_firme(int id_fi, const QString& nazwa, const QString& nip, const QString& miasto,
                                const QString& ulica, const QString& nr) {
    Model.id_fi = id_fi;
    Edit2->setText(nazwa);
    Edit3->setText(nip);
    Edit4->setText(miasto);
    Edit5->setText(ulica);
    Edit6->setText(nr);
}

void TFormularz_pz::Wpisz_osoby(const QStringList& osoby) {
    // clear() also wipes the edit line of an editable box, so the typed name is kept aside and put
    // back after the list is replaced.
    const QString tekst = ComboBox1->currentText();
    ComboBox1->clear();
    ComboBox1->addItems(osoby);
    ComboBox1->setEditText(tekst);
}

// Takes over the totals when the contents window closes. They are only held and displayed here;
// the document row changes with the save.
void TFormularz_pz::Zamknieta_zawartosc(Kwota netto, Kwota brutto) {
    Model.netto = netto;
    Model.brutto = brutto;
    pokaz_sumy();
}

void TFormularz_pz::pokaz_sumy() {
    Label_netto->setText(Tekst_kwoty(Model.netto));
    Label_brutto->setText(Tekst_kwoty(Model.brutto));
}

// Runs for a save as well as for a cancel. The test for a visible form with an area key keeps the
// clean-up from running a second time on a form already closed.
void TFormularz_pz::closeEvent(QCloseEvent* event) {
    if (isVisible() && !Obszar.Klucz().isEmpty()) {
        // The order matters: the contents window uses the area, and the action below still needs
        // its key, so the area is released last.
        if (Zamknij_zawartosc) Zamknij_zawartosc();
        Wykonaj_akcje(Obszar.Klucz(), [](Stanowisko& st) { numeracja::Zablokuj_numer(st, Typ_pz, 0); });
        Obszar.Zwolnij();
    }
    ui::Form::closeEvent(event);
}

// ---------------------------------------------------------------- information

TInformowanie_PZ::TInformowanie_PZ(QWidget* parent) : ui::Form(parent) {
    // Lays out the same frames as the form, but with fields that cannot be edited or focused, and
    // an OK button that only closes.
    setObjectName(QStringLiteral("Informowanie_PZ"));
    setWindowTitle(QStringLiteral("Informacja o dokumencie PZ"));
    setWindowFlags(Qt::Dialog);
    auto* uklad = new QVBoxLayout(this);
    auto* gora = new QHBoxLayout;
    auto* nr = etykieta(QStringLiteral("PZ nr "), this);
    QFont gruby = nr->font();
    gruby.setBold(true);
    gruby.setPointSize(gruby.pointSize() + 4);
    nr->setFont(gruby);
    Label_nr = etykieta(QString(), this);
    Label_nr->setFont(gruby);
    Label_data = etykieta(QString(), this);
    gora->addWidget(nr);
    gora->addWidget(Label_nr);
    gora->addWidget(etykieta(QStringLiteral("z dnia"), this));
    gora->addWidget(Label_data);
    gora->addStretch(1);
    uklad->addLayout(gora);

    QLineEdit* pola[5];
    auto* srodek = new QHBoxLayout;
    srodek->addWidget(ramka_dostawcy(this, pola, nullptr), 1);
    Edit2 = pola[0], Edit3 = pola[1], Edit4 = pola[2], Edit5 = pola[3], Edit6 = pola[4];
    auto* prawa = new QVBoxLayout;
    Button4 = new QPushButton(QStringLiteral("Zawartość"), this);
    prawa->addWidget(Button4);
    prawa->addWidget(ramka_wartosci(this, Label_netto, Label_brutto));
    prawa->addStretch(1);
    srodek->addLayout(prawa);
    uklad->addLayout(srodek);

    auto* dol = new QGridLayout;
    Edit7 = pole_tylko_do_odczytu(this);
    Edit8 = pole_tylko_do_odczytu(this);
    Edit9 = pole_tylko_do_odczytu(this);
    dol->addWidget(etykieta(QStringLiteral("Nr dok dost.:"), this), 0, 0);
    dol->addWidget(Edit7, 0, 1);
    dol->addWidget(etykieta(QStringLiteral("Wystawił:"), this), 1, 0);
    dol->addWidget(Edit8, 1, 1);
    dol->addWidget(etykieta(QStringLiteral("Uwagi:"), this), 2, 0);
    dol->addWidget(Edit9, 2, 1);
    uklad->addLayout(dol);
    auto* przyciski = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    przyciski->addStretch(1);
    przyciski->addWidget(Button1);
    uklad->addLayout(przyciski);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { close(); });
    ui::connectGuarded(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    resize(620, 300);
}

bool TInformowanie_PZ::Pokaz(int id_dok) {
    // Goes through closeEvent, so the area and contents window of the document shown before are
    // given up before a new area is opened.
    if (isVisible()) close();
    Otwieranie_okna otwarcie(Obszar);
    const Pz_do_okna p = Wynik_akcji(Obszar.Klucz(), [&](Stanowisko& st) { return Wczytaj_pz(st, id_dok); });
    Label_nr->setText(p.caly_nr);
    Label_data->setText(p.data_spr);
    Edit2->setText(p.nazwa_fi);
    Edit3->setText(p.nip_fi);
    Edit4->setText(p.miasto_fi);
    Edit5->setText(p.ulica_fi);
    Edit6->setText(p.nr_fi);
    Edit7->setText(p.nr_orygin);
    // The field numbers differ from the add and edit form: here Edit8 is the issuer and Edit9 the
    // remarks, there Edit8 is the remarks.
    Edit8->setText(p.odb);
    Edit9->setText(p.uwagi);
    Label_netto->setText(Tekst_kwoty(p.netto));
    Label_brutto->setText(Tekst_kwoty(p.brutto));
    otwarcie.Otwarte();
    show();
    raise();
    return true;
}

void TInformowanie_PZ::Button4Click() {
    // Passes the full document number as displayed, where the form passes the bare number from its
    // edit field.
    if (Pokaz_zawartosc) Pokaz_zawartosc(19, Label_nr->text(), Obszar.Klucz());
}

void TInformowanie_PZ::closeEvent(QCloseEvent* event) {
    // This window takes no document number, so on closing there is no number lock to reset, only
    // the contents window and the area.
    if (isVisible() && !Obszar.Klucz().isEmpty()) {
        if (Zamknij_zawartosc) Zamknij_zawartosc();
        Obszar.Zwolnij();
    }
    ui::Form::closeEvent(event);
}

// ---------------------------------------------------------------- copies dialog

TDruk_PZWZ::TDruk_PZWZ(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Druk_PZWZ"));
    setWindowTitle(QStringLiteral("Drukowanie dokumentu"));
    setModal(false);
    auto* uklad = new QVBoxLayout(this);
    auto* wiersz = new QHBoxLayout;
    CSpinEdit1 = new QSpinBox(this);
    // Between one and six pieces, so Button1Click can count on at least the original being
    // printed.
    CSpinEdit1->setRange(1, 6);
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
    // Held in a function member, so another output can be put in its place. For Dokument_pz 57 the
    // file name starts with PZ_57_ and ends with the current date; a non-empty result is the path
    // of a PDF written because no printer is set.
    Drukarka = [](const report::Document& d) {
        const QString pdf = report::printOnDefault(
            d, QStringLiteral("PZ_%1_%2.pdf").arg(Dokument_pz).arg(QDate::currentDate().toString("yyyy-MM-dd")));
        if (!pdf.isEmpty()) msg::showMessage(QStringLiteral("Nie ustawiono drukarki. Wydruk zapisano w pliku:\n") + pdf);
    };
    Podglad = [this](const report::Document& d) { report::preview(d, this); };
}

// Serves both the OK button and the direct call from the list's preview. Kinds other than PZ are
// left alone, with the dialog still open.
void TDruk_PZWZ::Button1Click() {
    if (Rodzaj_dok_mag != Druk_pz) return;  // the issue printout comes with its own window
    const int n = CSpinEdit1->value();
    if (Tryb_wydruku == 1) {
        const report::Document d = wydruk_pz(false);
        // The preview mode lasts for one call; the next confirmation prints again unless the list
        // asks for another preview.
        Tryb_wydruku = 0;
        if (Podglad) Podglad(d);
        return;
    }
    close();
    // The original is prepared and printed before the copy is prepared, so a failure with the copy
    // still leaves the original printed.
    const report::Document oryginal = wydruk_pz(false);
    if (Drukarka) Drukarka(oryginal);
    // A single piece needs no copy, so the second document is not prepared at all.
    if (n < 2) return;
    const report::Document kopia = wydruk_pz(true);
    // Starts at 1 because the original counts as the first piece: with n = 3 the loop runs for 1
    // and 2, giving one original and two copies of the same prepared document.
    for (int i = 1; i < n; ++i)
        if (Drukarka) Drukarka(kopia);
}

void TDruk_PZWZ::Button2Click() { close(); }
