/*
 * Shows purchase invoices (documents of type FZ) in a list, a form that serves both new and edited
 * invoices, and an information window. The form and the information window each load an invoice
 * into a work area of their own and hand that area's key to the contents editor. In the form,
 * Model holds the company id and the amounts while the widgets hold the texts; Dane() joins the
 * two for the save. Totals changed in the contents editor come back through Zamknieta_zawartosc.
 * Work areas are taken on opening and released in closeEvent, so a window must be closed, not just
 * hidden.
 */
#include "documents/ui/Faktury_zakupu.h"

#include "core/Akcja.h"
#include "core/Dokumenty.h"
#include "core/Numeracja.h"
#include "core/Sesja.h"
#include "core/Sortowanie.h"
#include "core/Sortowanie_list.h"
#include "core/Teksty.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Kalkulator.h"
#include "core/ui/Pola_dokumentu.h"
#include "core/ui/Pole_kwoty.h"

#include <algorithm>
#include "core/ui/Pole_tekstu.h"
#include "core/ui/Usuwanie.h"
#include "documents/Zawartosc.h"
#include "documents/ui/Druk_faktura.h"
#include "documents/ui/Faktury.h"
#include "guests_rooms/ui/Firmy.h"
#include "main/ui/Filtrowanie.h"
#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"
#include "stock/Dokumenty_magazynowe.h"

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
#include <QVBoxLayout>

// These pointers start as null, so code here tests them before use; a command whose window has not
// been created does nothing.
TFaktury_za* Faktury_za = nullptr;
TFormularz_fz* Dodawanie_fz = nullptr;
TFormularz_fz* Edytowanie_fz = nullptr;
TInformowanie_fz* Informowanie_fz = nullptr;

void Odswiez_faktury_zakupu() {
    if (Faktury_za) Faktury_za->Odswiez();
}

void Info_faktura_zakupu(int id_dok) {
    if (Informowanie_fz) Informowanie_fz->Pokaz(id_dok);
}

namespace {

// The invoice with its supplier, its user, its payable, its payment form and a card row; every
// invoice listed even without any of them.
const QString Lista_fz_z = QStringLiteral(
    "select L_DOKUMENTY.*, L_FIRMY.NAZWA_FI_1, L_FIRMY.NAZWA_FI_2, L_FIRMY.K_P_FI, L_FIRMY.MIASTO_FI,"
    " L_FIRMY.ULICA_FI, L_FIRMY.NR_FI, L_FIRMY.NIP_FI, L_FIRMY.TEL_FI, L_FIRMY.FAX_FI, UZYTKOWNICY.NAME,"
    " L_ZALEG.WART_ZAL, L_ZALEG.DATA_ZAP, FORMY.NAZWA_FO, L_KART.NR_KARTY, L_KART.ODB_K"
    " from L_DOKUMENTY left join L_FIRMY on L_FIRMY.ID_FI = L_DOKUMENTY.ID_FI"
    " left join UZYTKOWNICY on UZYTKOWNICY.KOD_UZYT = L_DOKUMENTY.KOD_UZYT"
    " left join L_ZALEG on L_ZALEG.ID_DOK = L_DOKUMENTY.ID_DOK"
    " left join FORMY on FORMY.NR_FO = L_DOKUMENTY.NR_FO"
    " left join L_KART on L_KART.ID_DOK = L_DOKUMENTY.ID_DOK");
// Restricts the list to purchase invoices of one year. :ROK has to be bound at each opening, which
// Odswiez does from Rok_dokumentow.
const QString Warunek_fz = QStringLiteral("L_DOKUMENTY.TYP_DOK = 'FZ' and L_DOKUMENTY.ROK = :ROK");

// Describes the whole list window as data for TLista: its query, columns, buttons, menu and
// callbacks. The column names must occur in the result of Lista_fz_z, and ID_DOK is both the
// list's key and the value the click handlers read from the current row.
Opis_listy opis_fz() {
    using L = TFaktury_za;
    Opis_listy o;
    o.tytul = QStringLiteral("Faktury VAT - zakup");
    o.klasa = "TFaktury_za";
    o.nazwa = "Faktury_za";
    o.klucz = "ID_DOK";
    o.sortowanie = &Sortowanie_faktury_za;
    o.filtr = &Filtr_faktury_za;
    o.rozmiar = {800, 400};
    o.tlumacz_sortowanie = [](const QString& s) { return Kolumna_sortowania(s); };
    o.select_z = Lista_fz_z;
    o.warunek = Warunek_fz;
    // Amounts are aligned right so that the net and gross columns can be compared digit by digit.
    const auto kwota = Qt::AlignRight | Qt::AlignVCenter;
    o.kolumny = {
        {"CALY_NR", QStringLiteral("Nr f-ry"), 90},
        {"DATA_WST", QStringLiteral("Data wystaw."), 75},
        {"NAZWA_FI_1", QStringLiteral("Nazwa firmy"), 200},
        {"WART_NU", QStringLiteral("Wart.netto"), 75, kwota},
        {"WART_BU", QStringLiteral("Wart.brutto"), 75, kwota},
        {"NR_ORYGIN", QStringLiteral("Nr f-ry dostawcy"), 100},
        {"UWAGI", QStringLiteral("Uwagi"), 200},
        {"ODB", QStringLiteral("Odebrał"), 120},
    };
    o.przyciski = {
        {"Dodawaj", QStringLiteral("Nowa faktura zakupu"), &L::DodawajClick},
        {"Edytuj", QStringLiteral("Edytuj"), &L::EdytujClick},
        {"Usuwaj", QStringLiteral("Usuń"), &L::UsuwajClick},
        {"Informuj", QStringLiteral("Pokaż dokument"), &L::InformujClick},
        {"Platnosci", QStringLiteral("Historia płatności dokumentu"), &L::PlatnosciClick},
        {"Szukaj", QStringLiteral("Znajdź"), &L::SzukajClick},
        {"Szukaj2", QStringLiteral("Znajdź następny"), &L::Szukaj2Click},
        {"Filtruj", QStringLiteral("Filtruj"), &L::FiltrujClick},
        {"Drukuj", QStringLiteral("Drukuj"), &L::DrukujClick},
        {"Podgladaj", QStringLiteral("Podgląd wydruku"), &L::PodgladajClick},
    };
    // Menu entries point to the same methods as the buttons, so a guard placed in a handler covers
    // both ways of calling it.
    o.menu = {
        {QStringLiteral("&Menu"),
         {{QStringLiteral("&Drukuj"), &L::DrukujClick},
          {QStringLiteral("&Podgląd wydruku"), &L::PodgladajClick},
          Pozycja_menu::Separator(),
          {QStringLiteral("&Zamknij"), &L::Zamknij}}},
        {QStringLiteral("&Edycja"),
         {
             {QStringLiteral("&Nowa faktura"), &L::DodawajClick, "Nowygo1", Qt::Key_Insert},
             {QStringLiteral("&Edytuj"), &L::EdytujClick, "Popraw1"},
             {QStringLiteral("&Usuń"), &L::UsuwajClick, "Usu1", Qt::Key_Delete},
             {QStringLiteral("&Pokaż dokument"), &L::InformujClick},
             {QStringLiteral("&Historia płatności dok."), &L::PlatnosciClick},
             Pozycja_menu::Znajdz(),
             Pozycja_menu::Znajdz_nastepna(),
             Pozycja_menu::Nawigacja(),
         }},
        {QStringLiteral("&Filtrowanie"), {}, &L::FiltrujClick},
    };
    // Choosing a row goes through DblZamknij, which decides by Tag between showing the invoice and
    // returning it as a pick.
    o.wybor = &L::DblZamknij;
    o.prawa = true;
    o.kod_usuwania = Typ_fz;
    // The deletion works in the Stanowisko it is given, so it belongs to the caller's action and
    // opens none of its own.
    o.usun = [](Stanowisko& st, int id) { Usun_fakture_zakupu(st, id); };
    o.kod_szukania = Typ_fz;
    o.zdarzenie = "DOKUMENTY";
    return o;
}

}  // namespace

// ---------------------------------------------------------------- list

TFaktury_za::TFaktury_za(QWidget* parent) : TLista(opis_fz(), parent) {}

// Uses the same query and condition constants as opis_fz, so a change to either one reaches the
// description and the refresh together.
void TFaktury_za::Odswiez() { Otworz(Lista_fz_z, Warunek_fz, {{"ROK", Rok_dokumentow}}); }

void TFaktury_za::DodawajClick() {
    if (Dodawanie_fz) Dodawanie_fz->Pokaz_nowa();
}

void TFaktury_za::EdytujClick() {
    if (Query1.isEmpty() || !Edytowanie_fz) return;
    Edytowanie_fz->Pokaz_edycje(int(Query1.asInt("ID_DOK")));
}

// The question whether a correction exists is asked before the deletion window opens: an invoice
// that has one ends with a message and Usuw is not shown.
void TFaktury_za::UsuwajClick() {
    if (Query1.isEmpty() || !Usuw) return;
    const int id = int(Query1.asInt("ID_DOK"));
    if (Wynik_akcji([&](Stanowisko& st) { return Jest_korekta(st, id); })) {
        msg::showMessage(Komunikat_korekta_usuwania);
        return;
    }
    Usuw->Pokaz(Typ_fz, id);
}

// The payments are read in a finished action first and then handed over as a value, so the history
// window needs no access to the list's query.
void TFaktury_za::PlatnosciClick() {
    if (Query1.isEmpty() || !Hist_pl) return;
    const int id = int(Query1.asInt("ID_DOK"));
    Hist_pl->Pokaz(Wynik_akcji([&](Stanowisko& st) { return Platnosci_dokumentu(st, id); }));
}

// With Tag 1 the list acts as a picker for a correction; with another Tag the row just opens in
// the information window. The id is read before close(), and the receiver is called last, when the
// list is already closed and its Tag is back to 0.
void TFaktury_za::DblZamknij() {
    if (Query1.isEmpty()) return;
    if (Tag != 1) {
        InformujClick();
        return;
    }
    const int id = int(Query1.asInt("ID_DOK"));
    Tag = 0;
    close();
    if (Wybrana_do_korekty) Wybrana_do_korekty(id);
}

// Leaving the list without a pick must end the picker mode too. Otherwise the next double click
// would return an invoice to a correction instead of showing it.
void TFaktury_za::closeEvent(QCloseEvent* event) {
    Tag = 0;
    TLista::closeEvent(event);
}

void TFaktury_za::InformujClick() {
    if (Query1.isEmpty()) return;
    Info_faktura_zakupu(int(Query1.asInt("ID_DOK")));
}

void TFaktury_za::FiltrujClick() {
    if (::Filtr) ::Filtr->FiltrujClick(Typ_fz);
}

void TFaktury_za::DrukujClick() {
    if (Query1.isEmpty() || !Druk_fa) return;
    Druk_fa->Pokaz(int(Query1.asInt("ID_DOK")));
}

void TFaktury_za::PodgladajClick() {
    if (Query1.isEmpty() || !Druk_fa) return;
    Druk_fa->Podglad_faktury(int(Query1.asInt("ID_DOK")));
}

// ---------------------------------------------------------------- new and edit forms

TFormularz_fz::TFormularz_fz(bool edycja, QWidget* parent) : TFormularz_dokumentu(parent), edycja_(edycja) {
    // The one constructor builds both windows. The edit differs in its object name, its title, the
    // label \"Odbiera:\" in place of \"Wystawił:\", and the calculator button.
    setObjectName(edycja ? QStringLiteral("Edytowanie_fz") : QStringLiteral("Dodawanie_fz"));
    setWindowTitle(edycja ? QStringLiteral("Poprawianie faktury VAT zakupu")
                          : QStringLiteral("Dodawanie nowej faktury VAT zakupu"));
    setWindowFlags(Qt::Dialog);
    auto* uklad = new QVBoxLayout(this);

    Edit1 = new QLineEdit(this);
    Edit1->setMaximumWidth(110);
    DateTimePicker1 = Pole_daty(this);
    uklad->addLayout(Wiersz_numeru(this, QStringLiteral("Faktura VAT nr "), Edit1, DateTimePicker1));

    auto* opis = new QGridLayout;
    ComboBox2 = new QComboBox(this);
    // The person may be typed freely as well as chosen; NoInsert keeps typed names from being
    // added to the drop-down list.
    ComboBox2->setEditable(true);
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    Pole_kolumny(ComboBox2, QStringLiteral("L_DOKUMENTY"), QStringLiteral("ODB"));
    Edit7 = new QLineEdit(this);
    Pole_kolumny(Edit7, QStringLiteral("L_DOKUMENTY"), QStringLiteral("UWAGI"));
    Edit8 = new QLineEdit(this);
    Pole_kolumny(Edit8, QStringLiteral("L_DOKUMENTY"), QStringLiteral("NR_ORYGIN"));
    opis->addWidget(Etykieta(edycja ? QStringLiteral("Odbiera:") : QStringLiteral("Wystawił:"), this), 0, 0);
    opis->addWidget(ComboBox2, 0, 1);
    opis->addWidget(Etykieta(QStringLiteral("Uwagi:"), this), 1, 0);
    opis->addWidget(Edit7, 1, 1);
    opis->addWidget(Etykieta(QStringLiteral("Nr f-ry dost.:"), this), 2, 0);
    opis->addWidget(Edit8, 2, 1);
    uklad->addLayout(opis);

    Button3 = new QPushButton(QStringLiteral("Wybierz"), this);
    QLineEdit* pola[5];
    auto* srodek = new QHBoxLayout;
    srodek->addWidget(Ramka_firmy(QStringLiteral(" Dostawca "), this, pola, Button3), 1);
    // The frame fills the array in the order name, NIP, city, street, number. Pokaz_edycje and
    // Wpisz_firme write the fields in this order, so the mapping must stay in step with them.
    Edit2 = pola[0], Edit3 = pola[1], Edit4 = pola[2], Edit5 = pola[3], Edit6 = pola[4];

    auto* prawa = new QVBoxLayout;
    auto* wartosc = Ramka_wartosci(QStringLiteral(" Wartość faktury "), this, Label_netto, Label_brutto);
    Button4 = new QPushButton(QStringLiteral("Zawartość"), this);
    prawa->addWidget(wartosc);
    prawa->addWidget(Button4);
    srodek->addLayout(prawa);
    uklad->addLayout(srodek);

    // Two payment forms are offered, but the box also takes other text, because Pokaz_edycje puts
    // the stored form in with setEditText whatever it is.
    Zbuduj_platnosc({.formy = {Forma_gotowka_fz, Forma_przelew_fz}, .wpisywana_forma = true});
    // The next five pointers are only further names for widgets of the shared payment block;
    // Zbuduj_platnosc has to run before they are taken.
    Label_do_zaplaty = platnosc_bl_.do_zaplaty;
    Edit9 = platnosc_bl_.zaplacono;
    Label_pozostaje = platnosc_bl_.pozostaje;
    DateTimePicker2 = platnosc_bl_.termin;
    ComboBox1 = platnosc_bl_.forma;
    auto* dol = new QHBoxLayout;
    dol->addWidget(Ramka_platnosci());
    dol->addWidget(Ramka_terminu());
    uklad->addLayout(dol);

    auto* przyciski = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("&Zapisz"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    if (edycja) {
        Kalkulator = Przycisk_kalkulatora(this);
        przyciski->addWidget(Kalkulator);
    }
    przyciski->addStretch(1);
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    uklad->addLayout(przyciski);

    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    ui::connectGuarded(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    // The amount is handled when the field is left, not at each key, since Zmiana rewrites the
    // text and would disturb typing.
    ui::connectGuarded(Edit9, &QLineEdit::editingFinished, this, [this] { Zmiana(); });
    // This signal also fires when code changes the text, not only the user. Places that load or
    // replace the payment form therefore block it, or Zmiana_ft would recalculate the paid amount.
    ui::connectGuarded(ComboBox1, &QComboBox::currentTextChanged, this, [this](const QString&) { Zmiana_ft(); });
    ui::connectGuarded(Edit1, &QLineEdit::editingFinished, this, [this] { Zmiana_nr(); });
    resize(640, 440);
}

QString TFormularz_fz::Numer_dokumentu() const { return Edit1->text(); }

// Opens the form empty. The work area is cleared and a number assigned in one action, then Model
// and the fields are reset, and the opening is confirmed by Otwarte() only when all this has
// succeeded. An exception on the way leaves before the window is shown.
bool TFormularz_fz::Pokaz_nowa() {
    Sprawdz_wolny();
    Otwieranie_okna otwarcie(obszar_);
    const int nr = Wynik_akcji(Obszar(), [&](Stanowisko& st) {
        Wyczysc_pozycje_obszaru(st);
        return numeracja::Przydziel_nr_dokumentu(st, Typ_fz, Data_dzis());
    });
    // Resetting Model drops the id, company, amounts and read state of the previous invoice;
    // pokaz_kwoty further down then shows the amounts of the empty model.
    Model = {};
    Edit1->setText(QString::number(nr));
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    for (QLineEdit* e : {Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8}) e->clear();
    ComboBox2->clear();
    ComboBox2->setEditText(QString());
    {
        // Clearing the box and adding items to it both change the current text. Without the
        // blocker each change would run Zmiana_ft while the form is still being filled.
        const QSignalBlocker cisza(ComboBox1);
        ComboBox1->clear();
        ComboBox1->addItems({Forma_gotowka_fz, Forma_przelew_fz});
        ComboBox1->setCurrentIndex(0);
    }
    pokaz_kwoty();
    otwarcie.Otwarte();
    show();
    raise();
    Button4->setFocus();
    return true;
}

// Opens the form on a stored invoice. The reading comes before any field is touched, so a failure
// there leaves Model and the widgets as they were.
bool TFormularz_fz::Pokaz_edycje(int id_dok) {
    Sprawdz_wolny();
    Otwieranie_okna otwarcie(obszar_);
    const Faktura_zakupu_do_okna f =
        Wynik_akcji(Obszar(), [&](Stanowisko& st) { return Wczytaj_fakture_zakupu(st, id_dok, true); });
    Model = {};
    Model.id_dok = id_dok;
    Model.id_fi = f.id_fi;
    Model.netto = f.netto;
    Model.brutto = f.brutto;
    // The paid amount is derived, not read: a gross of 500.00 with 120.00 remaining gives 380.00
    // paid. pokaz_kwoty subtracts it again and so shows the same 120.00.
    Model.zaplacono = f.brutto - f.pozostaje;
    Model.zaliczka = f.zaliczka;
    Model.zaplacono_obce = f.zaplacono_obce;
    // What was read is kept untouched and returned to the save by Dane().
    Model.odczyt = f.odczyt;
    Edit1->setText(QString::number(f.nr_dok));
    DateTimePicker1->setDate(QDate::fromString(f.data_spr, QStringLiteral("yyyy-MM-dd")));
    const QDate termin = QDate::fromString(f.termin, QStringLiteral("yyyy-MM-dd"));
    // An empty or unreadable due date falls back to the invoice date. QDateEdit ignores an invalid
    // date, so without this the due date of the previously opened invoice would stay in the field.
    DateTimePicker2->setDate(termin.isValid() ? termin : DateTimePicker1->date());
    Edit2->setText(f.nazwa_fi);
    Edit3->setText(f.nip_fi);
    Edit4->setText(f.miasto_fi);
    Edit5->setText(f.ulica_fi);
    Edit6->setText(f.nr_fi);
    Edit7->setText(f.uwagi);
    Edit8->setText(f.nr_orygin);
    // Wpisz_osoby keeps whatever text the box held, here possibly from an earlier opening, so the
    // stored person is written over it next.
    Wpisz_osoby(f.osoby);
    ComboBox2->setEditText(f.odb);
    {
        // Blocked because setEditText would otherwise run Zmiana_ft and replace the paid amount
        // just loaded into Model.
        const QSignalBlocker cisza(ComboBox1);
        ComboBox1->clear();
        ComboBox1->addItems({Forma_gotowka_fz, Forma_przelew_fz});
        ComboBox1->setEditText(f.forma);
    }
    pokaz_kwoty();
    otwarcie.Otwarte();
    show();
    raise();
    Button4->setFocus();
    return true;
}

// Collects the form for saving: texts and dates come from the widgets, the company id and totals
// from Model. Nothing is checked here; Button1Click does that with the result.
Dane_faktury_zakupu TFormularz_fz::Dane() const {
    Dane_faktury_zakupu d;
    // toInt gives 0 for text that is not a number or does not fit an int, and Button1Click refuses
    // any number below 1.
    d.nr_dok = Edit1->text().trimmed().toInt();
    d.data = Tekst_daty(DateTimePicker1);
    d.termin = Tekst_daty(DateTimePicker2);
    d.id_fi = Model.id_fi;
    d.nazwa_firmy = Edit2->text();
    d.odb = ComboBox2->currentText();
    d.uwagi = Edit7->text();
    d.nr_orygin = Edit8->text();
    d.forma = ComboBox1->currentText();
    d.netto = Model.netto;
    d.do_zaplaty = Model.brutto;
    // The box as it stands: a text refused on leaving it refuses the save too.
    d.zaplacono = Kwota_pola(Edit9);
    d.odczyt = Model.odczyt;
    return d;
}

// The single place that puts Model's amounts on screen. The remaining amount is worked out here
// and not stored, so callers change Model first and then call this.
void TFormularz_fz::pokaz_kwoty() {
    Label_netto->setText(Tekst_kwoty(Model.netto));
    Label_brutto->setText(Tekst_kwoty(Model.brutto));
    Pokaz_platnosc(Model.brutto, Model.zaplacono, Model.brutto - Model.zaplacono);
}

void TFormularz_fz::Zmiana() {
    // The new form raises an amount below what was already paid (nothing, for a new invoice).
    Model.zaplacono = Zaplacono_po_zmianie(Edit9->text(), Model.brutto, Model.zaplacono_obce, true);
    pokaz_kwoty();
}

// A new payment form sets a new paid amount. The order matters: pokaz_kwoty writes the amount into
// Edit9 and Zmiana then reads it back from there, so with the calls swapped Zmiana would restore
// the old text's amount.
void TFormularz_fz::Zmiana_ft() {
    Model.zaplacono = Zaplacono_dla_formy(ComboBox1->currentText(), Model.brutto, Model.zaplacono);
    // Keeps the paid amount from falling below zaplacono_obce, but this step does not lift it
    // above the gross. With zaplacono_obce 300 and a paid amount of 0, a gross of 500 gives 300
    // and a gross of 200 gives 200.
    if (Model.zaplacono < Model.zaplacono_obce) Model.zaplacono = std::min(Model.zaplacono_obce, Model.brutto);
    pokaz_kwoty();
    Zmiana();
}

void TFormularz_fz::Zmiana_nr() {
    // The check can itself move the focus, which would fire editingFinished again; the flag makes
    // such a nested call return. A hidden form is not checked either.
    if (sprawdzanie_ || !isVisible()) return;
    sprawdzanie_ = true;
    // An edit passes its own document id along with the number, a new invoice passes 0.
    Sprawdz_numer(Typ_fz, Tekst_daty(DateTimePicker1), Edit1, edycja_ ? Model.id_dok : 0);
    sprawdzanie_ = false;
}

// Saves and closes. The field checks come first, while the form can still be corrected; an
// exception from the totals check or the save leaves before close(), so the form stays open with
// its data.
void TFormularz_fz::Button1Click() {
    const Dane_faktury_zakupu d = Dane();
    if (d.nazwa_firmy.trimmed().isEmpty()) {
        msg::showMessage(Komunikat_brak_firmy);
        return;
    }
    if (d.nr_dok < 1) {
        msg::showMessage(QStringLiteral("Numer dokumentu musi być dodatnią liczbą całkowitą !"));
        Edit1->setFocus();
        return;
    }
    // No result is tested here, so this check can stop the save only by throwing.
    Sprawdz_sumy_przed_zapisem();
    const QString dzis = Data_dzis(), czas = Czas_teraz();
    const int id_edycji = Model.id_dok;
    // The whole save is one unit of work; the messages and the print dialog come after its commit.
    const Zapisana_faktura_zakupu z = Wynik_akcji(Obszar(), [&](Stanowisko& st) {
        return edycja_ ? Zapisz_edycje_faktury_zakupu(st, id_edycji, d) : Zapisz_nowa_fakture_zakupu(st, d, dzis, czas);
    });
    // The list is reloaded before the search, since it does not hold the new invoice yet. The
    // search can still fail, for example when the invoice belongs to a year other than
    // Rok_dokumentow; the list then goes to PoczatekClick.
    if (!edycja_ && Faktury_za) {
        Faktury_za->Odswiez();
        if (!Faktury_za->Idz_do(z.id_dok)) Faktury_za->PoczatekClick();
    }
    // Closing gives up the work area, so what follows uses only z, a local value.
    close();
    if (z.do_zaplacenia != Kwota()) msg::showMessage(Komunikat_zaplaty_dostawcy(z.do_zaplacenia));
    if (Druk_fa) Druk_fa->Pokaz(z.id_dok, 1);
}

void TFormularz_fz::Button2Click() { close(); }

// Tag tells the shared company list which form it is working for, so it is set before the list is
// refreshed and shown. The chosen company arrives later through Wpisz_firme.
void TFormularz_fz::Button3Click() {
    if (!Firmy) return;
    Firmy->Tag = Tryb_firmy();
    Odswiez_firmy();
    Firmy->show();
    Firmy->raise();
}

// The editor works directly on this form's work area. The Tag passed here is also what closeEvent
// compares to recognise an editor opened for this form.
void TFormularz_fz::Button4Click() {
    if (Zawart) Zawart->Otworz(Tag_zawartosci(), Edit1->text(), 0, Obszar());
}

// The id goes to Model and the five texts to the fields, because Dane() takes the id from the one
// and the name from the other. Amounts and payment are left alone.
void TFormularz_fz::Wpisz_firme(const Firma_wybrana& firma) {
    Model.id_fi = firma.id_fi;
    Edit2->setText(firma.nazwa);
    Edit3->setText(firma.nip);
    Edit4->setText(firma.miasto);
    Edit5->setText(firma.ulica);
    Edit6->setText(firma.nr);
}

void TFormularz_fz::Wpisz_osoby(const QStringList& osoby) {
    // clear() empties the text and adding items to an empty box selects the first one, so the text
    // is saved here and put back at the end.
    const QString tekst = ComboBox2->currentText();
    ComboBox2->clear();
    ComboBox2->addItems(osoby);
    ComboBox2->setEditText(tekst);
}

// Takes over new totals from the contents editor. The current payment group is packed into p,
// Zwrot_platnosci works out the new one for a new or an edited invoice, and the result is written
// back to Model before anything is displayed.
void TFormularz_fz::Zamknieta_zawartosc(int, Kwota netto, Kwota brutto) {
    Platnosc_formularza p;
    p.do_zaplaty = Model.brutto;
    p.zaplacono = Model.zaplacono;
    p.pozostaje = Model.brutto - Model.zaplacono;
    p.forma = ComboBox1->currentText();
    p = Zwrot_platnosci(edycja_ ? Zwrot_zawartosci::Faktura_zakupu_edycja : Zwrot_zawartosci::Faktura_zakupu, netto,
                        brutto, Kwota(), DateTimePicker1->date() == QDate::currentDate(), p);
    Model.netto = p.netto;
    Model.brutto = p.do_zaplaty;
    Model.zaplacono = p.zaplacono;
    if (p.forma != ComboBox1->currentText()) {
        // p already carries the paid amount that goes with this payment form; letting Zmiana_ft
        // run would work it out a second time.
        const QSignalBlocker cisza(ComboBox1);
        ComboBox1->setEditText(p.forma);
    }
    if (p.termin_na_date) DateTimePicker2->setDate(DateTimePicker1->date());
    pokaz_kwoty();
}

// Cleans up after the form. The condition skips a close() on a form that is hidden or has no work
// area. The contents editor goes first because it uses the area, and the area is released last
// because the number action still runs in it.
void TFormularz_fz::closeEvent(QCloseEvent* event) {
    if (isVisible() && !Obszar().isEmpty()) {
        // The editor is shared, so it is closed only when its Tag shows that it serves this form.
        if (Zawart && Zawart->Tag == Tag_zawartosci()) Zawart->close();
        // Passing 0 as the number leaves this window holding none, whether it closes after a save
        // or a cancel.
        Wykonaj_akcje(Obszar(), [](Stanowisko& st) { numeracja::Zablokuj_numer(st, Typ_fz, 0); });
        obszar_.Zwolnij();
    }
    // Stands outside the condition, so the picked company is forgotten on every close.
    Wybrana_firma = 0;
    ui::Form::closeEvent(event);
}

// ---------------------------------------------------------------- information

TInformowanie_fz::TInformowanie_fz(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("Informowanie_fz"));
    setWindowTitle(QStringLiteral("Informacja o fakturze VAT zakupu"));
    setWindowFlags(Qt::Dialog);
    auto* uklad = new QVBoxLayout(this);
    Label_nr = Etykieta(QString(), this);
    Label_data = Etykieta(QString(), this);
    uklad->addLayout(Wiersz_numeru(this, QStringLiteral("Faktura VAT nr "), Label_nr, Label_data));

    auto* opis = new QGridLayout;
    Edit7 = Pole_tylko_do_odczytu(this);
    Edit8 = Pole_tylko_do_odczytu(this);
    Edit9 = Pole_tylko_do_odczytu(this);
    opis->addWidget(Etykieta(QStringLiteral("Odebrał:"), this), 0, 0);
    opis->addWidget(Edit8, 0, 1);
    opis->addWidget(Etykieta(QStringLiteral("Uwagi:"), this), 1, 0);
    opis->addWidget(Edit7, 1, 1);
    opis->addWidget(Etykieta(QStringLiteral("Nr f-ry dost.:"), this), 2, 0);
    opis->addWidget(Edit9, 2, 1);
    uklad->addLayout(opis);

    QLineEdit* pola[5];
    auto* srodek = new QHBoxLayout;
    // No button is passed for the frame, as the company cannot be changed here; the fields come
    // back in the same order as in the form.
    srodek->addWidget(Ramka_firmy(QStringLiteral(" Odbiorca "), this, pola, nullptr), 1);
    Edit2 = pola[0], Edit3 = pola[1], Edit4 = pola[2], Edit5 = pola[3], Edit6 = pola[4];
    auto* prawa = new QVBoxLayout;
    auto* wartosc = Ramka_wartosci(QStringLiteral(" Wartość faktury "), this, Label_netto, Label_brutto);
    Button4 = new QPushButton(QStringLiteral("Zawartość"), this);
    prawa->addWidget(wartosc);
    prawa->addWidget(Button4);
    srodek->addLayout(prawa);
    uklad->addLayout(srodek);

    auto* dol = new QHBoxLayout;
    auto* platnosc = new QGroupBox(QStringLiteral(" Płatność "), this);
    auto* sp = new QGridLayout(platnosc);
    Label_do_zaplaty = Etykieta_kwoty(platnosc);
    Label_zaplacono = Etykieta_kwoty(platnosc);
    Label_pozostaje = Etykieta_kwoty(platnosc);
    Wiersz_kwoty(sp, 0, QStringLiteral("Do zapłaty:"), Label_do_zaplaty, platnosc);
    Wiersz_kwoty(sp, 1, QStringLiteral("Zapłacono:"), Label_zaplacono, platnosc);
    Wiersz_kwoty(sp, 2, QStringLiteral("Pozostaje:"), Label_pozostaje, platnosc);
    dol->addWidget(platnosc);
    auto* termin = new QGroupBox(QStringLiteral("Termin i forma płatności "), this);
    auto* st = new QVBoxLayout(termin);
    Label_termin = Etykieta(QString(), termin);
    Label_forma = Etykieta(QString(), termin);
    st->addWidget(Label_termin);
    st->addWidget(Label_forma);
    dol->addWidget(termin);
    uklad->addLayout(dol);

    auto* przyciski = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    przyciski->addStretch(1);
    przyciski->addWidget(Button1);
    uklad->addLayout(przyciski);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { close(); });
    ui::connectGuarded(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    resize(640, 420);
}

// Shows one invoice for reading. A window that is already open is closed first, so that closeEvent
// releases the old work area before a new one is taken.
bool TInformowanie_fz::Pokaz(int id_dok) {
    if (isVisible()) close();
    Otwieranie_okna otwarcie(Obszar);
    const Faktura_zakupu_do_okna f =
        Wynik_akcji(Obszar.Klucz(), [&](Stanowisko& st) { return Wczytaj_fakture_zakupu(st, id_dok, false); });
    Label_nr->setText(f.caly_nr);
    Label_data->setText(f.data_spr);
    Edit2->setText(f.nazwa_fi);
    Edit3->setText(f.nip_fi);
    Edit4->setText(f.miasto_fi);
    Edit5->setText(f.ulica_fi);
    Edit6->setText(f.nr_fi);
    Edit7->setText(f.uwagi);
    Edit8->setText(f.odb);
    Edit9->setText(f.nr_orygin);
    Label_netto->setText(Tekst_kwoty(f.netto));
    Label_brutto->setText(Tekst_kwoty(f.brutto));
    Label_do_zaplaty->setText(Tekst_kwoty(f.brutto));
    // Paid and remaining as stored with the invoice, not from its payable.
    Label_zaplacono->setText(Tekst_kwoty(f.zaplacono_zapisane));
    Label_pozostaje->setText(Tekst_kwoty(f.pozostaje_zapisane));
    Label_forma->setText(f.forma);
    Label_termin->setText(f.termin);
    otwarcie.Otwarte();
    show();
    raise();
    return true;
}

// The Tag 16 must equal the one tested in closeEvent; if only one of them changed, the editor
// would stay open over a released area.
void TInformowanie_fz::Button4Click() {
    if (Zawart) Zawart->Otworz(16, Label_nr->text(), 0, Obszar.Klucz());
}

// Closes the contents window before releasing the area it reads from. Unlike the form there is no
// number to give up, since none is assigned for viewing.
void TInformowanie_fz::closeEvent(QCloseEvent* event) {
    if (isVisible() && !Obszar.Klucz().isEmpty()) {
        if (Zawart && Zawart->Tag == 16) Zawart->close();
        Obszar.Zwolnij();
    }
    ui::Form::closeEvent(event);
}
