/*
 * Lists the sales invoices of the chosen year and holds the windows that add, edit and show one,
 * with the payment history of a document. TFormularz_fa keeps the amounts in netto_ and platnosc_
 * and redraws them with pokaz_platnosc; its two derived forms fill it in Przygotuj and save it in
 * Button1Click. Lines are edited in the shared Zawart window within the form's own work area, and
 * the totals return through Zamknieta_zawartosc. Windows reach each other through global pointers
 * and hooks that may be unset, so these are tested before use. Wybrana_faktura, Wybrana_firma and
 * Sposob_liczenia are globals shared between the windows.
 */
#include "documents/ui/Faktury.h"

#include "core/Akcja.h"
#include "core/Dokumenty.h"
#include "core/Numeracja.h"
#include "core/Osoby_firmy.h"
#include "core/Procedury.h"
#include "core/Sesja.h"
#include "core/Sortowanie.h"
#include "core/Sortowanie_list.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/Ustawienia_dokumentow.h"
#include "core/Ustawienia_fiskalne.h"
#include "core/Ustawienia_pobytow.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Pole_kwoty.h"
#include "core/ui/Pole_tekstu.h"
#include "core/ui/Uprawnienia.h"
#include "core/ui/Usuwanie.h"
#include "documents/Paragony.h"
#include "documents/Zawartosc.h"
#include "documents/ui/Druk_faktura.h"
#include "documents/ui/Druk_paragon.h"
#include "main/ui/Filtrowanie.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

int Wybrana_faktura = 0;

TFaktury* Faktury = nullptr;
TDodawanie_fa* Dodawanie_fa = nullptr;
TEdytowanie_fa* Edytowanie_fa = nullptr;
TInformowanie_fa* Informowanie_fa = nullptr;
THist_pl* Hist_pl = nullptr;

// Called after an invoice is saved; when the list window does not exist there is nothing to
// redraw.
void Odswiez_faktury() {
    if (Faktury) Faktury->Odswiez();
}

void Info_faktura(int id_dok) {
    if (Informowanie_fa) Informowanie_fa->Pokaz(id_dok);
}

namespace {

const QString kListaFaktur = QStringLiteral(
    "select L_DOKUMENTY.*, L_FIRMY.NAZWA_FI_1, L_FIRMY.NAZWA_FI_2, L_FIRMY.K_P_FI, L_FIRMY.MIASTO_FI, "
    "L_FIRMY.ULICA_FI, L_FIRMY.NR_FI, L_FIRMY.NIP_FI, L_FIRMY.DETAL, L_FIRMY.TEL_FI, L_FIRMY.FAX_FI, "
    "UZYTKOWNICY.NAME, L_ZALEG.WART_ZAL, L_ZALEG.DATA_ZAP, FORMY.NAZWA_FO, L_KART.NR_KARTY, L_KART.ODB_K"
    " from ((((L_DOKUMENTY left join L_FIRMY on L_DOKUMENTY.ID_FI = L_FIRMY.ID_FI)"
    " left join UZYTKOWNICY on L_DOKUMENTY.KOD_UZYT = UZYTKOWNICY.KOD_UZYT)"
    " left join FORMY on L_DOKUMENTY.NR_FO = FORMY.NR_FO)"
    " left join L_ZALEG on L_DOKUMENTY.ID_DOK = L_ZALEG.ID_DOK)"
    " left join L_KART on L_DOKUMENTY.ID_DOK = L_KART.ID_DOK and L_KART.Z_DOK = 'T'");
const QString kListaFakturLekka = QStringLiteral("select L_DOKUMENTY.* from L_DOKUMENTY");
// Names only columns of L_DOKUMENTY, so it fits both the full query and the one without joins. ROK
// is bound in Odswiez.
const QString kWarunekFaktur = QStringLiteral("L_DOKUMENTY.TYP_DOK = 'FS' and L_DOKUMENTY.ROK = :ROK");

// Collects what TLista needs to build the window. Buttons and menu entries hold pointers to the
// same member functions, so a change in one handler reaches both.
Opis_listy opis_faktur() {
    using F = TFaktury;
    Opis_listy o;
    o.tytul = QStringLiteral("Faktury VAT - sprzedaż");
    o.klasa = "TFaktury";
    o.nazwa = "Faktury";
    o.klucz = "ID_DOK";
    o.sortowanie = &Sortowanie_faktury;
    o.filtr = &Filtr_faktury;
    o.rozmiar = {800, 420};
    o.tlumacz_sortowanie = [](const QString& s) { return Kolumna_sortowania_dokumentow(s); };
    o.kolumny_szukania = Kolumny_szukania_dokumentow;
    o.kolumna_szukania = "S_SZUKAJ";
    o.kolumna_szukania_pelna = true;
    o.trojki_szukania = Trojki_szukania_dokumentow;
    o.data_szukania = Data_szukania_dokumentow;
    o.najwczesniejsza_data = Najwczesniejsza_data_dokumentow;
    o.duze_litery_szukania = Duze_litery_szukania_dokumentow;
    o.wlasciciele_szukania = [](const QString& tekst) {
        auto [sql, wartosci] = Dokumenty_firm_z_tekstem(tekst);
        return data::DataSet::SearchOwners{sql, wartosci};
    };
    const auto prawo = Qt::AlignRight | Qt::AlignVCenter;
    o.kolumny = {
        {"CALY_NR", QStringLiteral("Nr f-ry"), 80},
        {"DATA_WST", QStringLiteral("Data wystaw."), 75},
        {"DF", QStringLiteral("Df"), 25, Qt::AlignCenter, Slowa_znaku_fiskalnego},
        {"NAZWA_FI_1", QStringLiteral("Nazwa firmy"), 220},
        {"WART_NU", QStringLiteral("Wart.netto"), 75, prawo},
        {"WART_BU", QStringLiteral("Wart.brutto"), 75, prawo},
        {"UWAGI", QStringLiteral("Uwagi"), 180},
        {"ODB", QStringLiteral("Odebrał"), 120},
    };
    o.przyciski = {
        {"Dodawaj", QStringLiteral("Nowa faktura sprzedaży"), &F::DodawajClick},
        {"Edytuj", QStringLiteral("Edytuj"), &F::EdytujClick},
        {"Usuwaj", QStringLiteral("Usuń"), &F::UsuwajClick},
        {"Informuj", QStringLiteral("Pokaż dokument"), &F::InformujClick},
        {"Informuj_pobyt", QStringLiteral("Informacja o pobycie"), &F::Informuj_pobytClick},
        {"Platnosci", QStringLiteral("Historia płatności dokumentu"), &F::PlatnosciClick},
        {"Szukaj", QStringLiteral("Znajdź"), &F::SzukajClick},
        {"Szukaj2", QStringLiteral("Znajdź następny"), &F::Szukaj2Click},
        {"Filtruj", QStringLiteral("Filtruj"), &F::FiltrujClick},
        {"Drukuj", QStringLiteral("Drukuj"), &F::DrukujClick},
        {"Podgladaj", QStringLiteral("Podgląd wydruku"), &F::PodgladajClick},
        {"DrukujEuro", QStringLiteral("Drukuj w Euro"), &F::DrukujEuroClick},
    };
    o.menu = {
        {QStringLiteral("&Menu"),
         {{QStringLiteral("&Drukuj"), &F::DrukujClick},
          {QStringLiteral("&Podgląd wydruku"), &F::PodgladajClick},
          {QStringLiteral("Drukuj w &EURO"), &F::DrukujEuroClick},
          Pozycja_menu::Separator(),
          {QStringLiteral("&Zamknij"), &F::Zamknij}}},
        {QStringLiteral("&Edycja"),
         {
             {QStringLiteral("&Pokaż dokument"), &F::InformujClick},
             {QStringLiteral("&Nowa faktura"), &F::DodawajClick, "Nowygo1", Qt::Key_Insert},
             {QStringLiteral("&Edytuj"), &F::EdytujClick, "Popraw1"},
             {QStringLiteral("&Usuń"), &F::UsuwajClick, "Usu1", Qt::Key_Delete},
             {QStringLiteral("&Historia płatności dok."), &F::PlatnosciClick},
             Pozycja_menu::Znajdz(),
             Pozycja_menu::Znajdz_nastepna(),
             Pozycja_menu::Separator(),
             Pozycja_menu::Nawigacja(),
         }},
        {QStringLiteral("&Filtrowanie"), {}, &F::FiltrujClick},
    };
    o.wybor = &F::DblZamknij;
    o.prawa = true;
    // The same code that UsuwajClick passes to Usuw->Pokaz and that kWarunekFaktur tests as
    // TYP_DOK; these have to stay equal.
    o.kod_usuwania = "FS";
    o.usun = [](Stanowisko& st, int id) { Usun_fakture(st, id); };
    o.kod_szukania = "FS";
    o.zdarzenie = "DOKUMENTY";
    return o;
}

QString kwota(Kwota k) { return Tekst_kwoty(k); }

// Only the first ten characters are read, so a text with a time after the date still gives its
// date. An empty or unreadable text gives today.
QDate data_pola(const QString& tekst) {
    const QDate d = QDate::fromString(tekst.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d : QDate::currentDate();
}

QDateEdit* datownik(QWidget* rodzic) {
    auto* d = new QDateEdit(QDate::currentDate(), rodzic);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

QLineEdit* tylko_odczyt(QWidget* rodzic) {
    auto* e = new QLineEdit(rodzic);
    e->setReadOnly(true);
    return e;
}

// The fiscal print question for an invoice.
void pytanie_fiskalne(int id_dok) { Zapytaj_o_druk_fisk(2, id_dok); }

// The invoice print dialog after a save: two copies of a sales invoice.
void druk_po_zapisie(int id_dok) {
    if (Druk_fa) Druk_fa->Pokaz(id_dok, 2);
}

// Both settings have to be exactly "T"; an empty one counts as no.
bool fiskalna_faktur() { return Drukarka_fiskalna == "T" && Faktury_na_drukarce_fisk == "T"; }

}  // namespace

// ================================================================== the list

TFaktury::TFaktury(QWidget* parent) : TLista(opis_faktur(), parent) {}

void TFaktury::Odswiez() {
    Otworz(kListaFaktur, kWarunekFaktur, {{"ROK", Rok_dokumentow}}, kListaFakturLekka);
    // The counter covers all sales invoices of the year, so it is used only without a filter. With
    // 500 invoices and a filter that leaves 12, it would report 500.
    if (!Filtr() || Filtr()->pusty()) Query1.setCount(Licznik_listy_dokumentow("FS", Rok_dokumentow));
}

void TFaktury::closeEvent(QCloseEvent* event) {
    // Tag 1 makes a double click pick an invoice for a correction. Closing ends that mode, so the
    // next opening of the list is an ordinary one.
    Tag = 0;
    TLista::closeEvent(event);
}

void TFaktury::DodawajClick() {
    if (Dodawanie_fa) Dodawanie_fa->Przygotuj();
}

void TFaktury::EdytujClick() {
    if (Query1.isEmpty() || !Edytowanie_fa) return;
    // Asked before Wybrana_faktura changes and before any question is put to the operator.
    Edytowanie_fa->Sprawdz_wolny();
    Wybrana_faktura = int(Query1.asInt("ID_DOK"));
    const int id = Wybrana_faktura;
    // Asked of the database and not of the list row, which may have been read before a correction
    // was issued.
    if (Wynik_akcji([&](Stanowisko& st) { return Jest_korekta(st, id); })) {
        msg::showMessage(Korekta_nie_modyfikowac);
        return;
    }
    // A fiscal mark "F" allows editing only after a yes to the warning; other marks go straight to
    // the form.
    if (Query1.asString("DF").trimmed() == "F" &&
        !msg::askYesNo(QStringLiteral("Ostrzeżenie"), Pytanie_fiskalna, msg::Kind::Warning))
        return;
    Edytowanie_fa->Przygotuj(id);
}

// Deletes nothing itself: after the check for a correction it hands the code and the key to the
// Usuw window. The deletion is the usun function given in opis_faktur.
void TFaktury::UsuwajClick() {
    if (Query1.isEmpty() || !Usuw) return;
    const int id = int(Query1.asInt("ID_DOK"));
    if (Wynik_akcji([&](Stanowisko& st) { return Jest_korekta(st, id); })) {
        msg::showMessage(Korekta_nie_usunac);
        return;
    }
    Usuw->Pokaz(QStringLiteral("FS"), id);
}

void TFaktury::InformujClick() {
    if (Query1.isEmpty()) return;
    Info_faktura(int(Query1.asInt("ID_DOK")));
}

// The number of stays decides the result: none gives a message, one opens that stay through
// Info_pobyt, and three give a message made from their numbers.
void TFaktury::Informuj_pobytClick() {
    if (Query1.isEmpty()) return;
    const int id = int(Query1.asInt("ID_DOK"));
    const Lista_pobytow_faktury p = Wynik_akcji([&](Stanowisko& st) { return Pobyty_faktury(st, id); });
    if (p.id_pb.empty())
        msg::showMessage(Brak_pobytu_faktury);
    else if (p.id_pb.size() == 1) {
        if (Info_pobyt) Info_pobyt(p.id_pb.front());
    } else
        msg::showMessage(Komunikat_pobytow(p.numery));
}

void TFaktury::PlatnosciClick() {
    if (Query1.isEmpty() || !Hist_pl) return;
    const int id = int(Query1.asInt("ID_DOK"));
    Hist_pl->Pokaz(Wynik_akcji([&](Stanowisko& st) { return Platnosci_faktury(st, id); }));
}

void TFaktury::FiltrujClick() {
    // The leading :: means the global filter window; plain Filtr would be the list's own method,
    // used in Odswiez.
    if (::Filtr) ::Filtr->FiltrujClick(QStringLiteral("FS"));
}

void TFaktury::DrukujClick() {
    if (Query1.isEmpty()) return;
    Wybrana_faktura = int(Query1.asInt("ID_DOK"));
    // Set before the dialog opens, because its OK reads this value: 0 prints, 1 previews.
    Tryb_wydruku = 0;
    if (Druk_fa) Druk_fa->Pokaz(Wybrana_faktura);
}

void TFaktury::PodgladajClick() {
    if (Query1.isEmpty()) return;
    Wybrana_faktura = int(Query1.asInt("ID_DOK"));
    Tryb_wydruku = 1;
    if (Druk_fa) Druk_fa->Podglad_faktury(Wybrana_faktura);
}

void TFaktury::DrukujEuroClick() {
    if (Query1.isEmpty()) return;
    Wybrana_faktura = int(Query1.asInt("ID_DOK"));
    if (Euro) Euro->Pokaz(Wybrana_faktura);
}

// Serves two modes. Normally it shows the invoice; with Tag 1 it returns the invoice and its buyer
// as the choice.
void TFaktury::DblZamknij() {
    if (Query1.isEmpty()) return;
    if (Tag != 1) {
        InformujClick();
        return;
    }
    Wybrana_faktura = int(Query1.asInt("ID_DOK"));
    Wybrana_firma = int(Query1.asInt("ID_FI"));
    Tag = 0;
    // The choice is stored before closing and the hook is called after it, so whatever the hook
    // opens does not stand beside the list.
    close();
    if (Wybrana_do_korekty) Wybrana_do_korekty(Wybrana_faktura);
}

// ================================================================== the form

TFormularz_fa::TFormularz_fa(bool edycja, QWidget* parent) : TFormularz_dokumentu(parent), edycja_(edycja) {
    setWindowTitle(edycja ? QStringLiteral("Poprawianie faktury VAT sprzedaży")
                          : QStringLiteral("Dodawanie nowej faktury VAT sprzedaży"));
    Edit8 = new QLineEdit(this);
    QFont gruba = Edit8->font();
    gruba.setBold(true);
    Edit8->setFont(gruba);
    Edit8->setMaximumWidth(90);
    Datownik1 = datownik(this);
    Edit1 = tylko_odczyt(this), Edit2 = tylko_odczyt(this), Edit3 = tylko_odczyt(this);
    Edit4 = tylko_odczyt(this), Edit5 = tylko_odczyt(this);
    Button3 = new QPushButton(QStringLiteral("Wybierz"), this);
    Button4 = new QPushButton(QStringLiteral("Zawartość"), this);
    Label18 = new QLabel(QStringLiteral("0,00"), this);
    Label19 = new QLabel(QStringLiteral("0,00"), this);
    // Creates the payment widgets in platnosc_bl_. It has to come before the assignments below,
    // which only give those widgets this form's names and would otherwise copy unset pointers.
    Zbuduj_platnosc({.formy = {Forma_gotowka_dok, Forma_przelew_dok, Forma_karta_dok}, .karta = "Nr karty:"});
    Label20 = platnosc_bl_.do_zaplaty;
    Edit6 = platnosc_bl_.zaplacono;
    Label21 = platnosc_bl_.pozostaje;
    Datownik2 = platnosc_bl_.termin;
    Wybor1 = platnosc_bl_.forma;
    Label3 = platnosc_bl_.karta_podpis;
    Edit9 = platnosc_bl_.karta;
    Wybor2 = new QComboBox(this);
    Wybor2->setEditable(true);
    Pole_kolumny(Wybor2, QStringLiteral("L_DOKUMENTY"), QStringLiteral("ODB"));
    Edit7 = new QLineEdit(this);
    Pole_kolumny(Edit7, QStringLiteral("L_DOKUMENTY"), QStringLiteral("UWAGI"));
    Edit10 = new QLineEdit(QStringLiteral("0,00"), this);
    Button5 = new QPushButton(QStringLiteral("Z paragonu"), this);
    // Taking lines from a receipt is offered for a new invoice only; TDodawanie_fa connects the
    // button.
    Button5->setVisible(!edycja);
    auto* kalkulator = new QToolButton(this);
    kalkulator->setText(QStringLiteral("Kalkulator"));
    kalkulator->setToolTip(QStringLiteral("Kalkulator"));
    Button1 = new QPushButton(QStringLiteral("&Zapisz"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);

    auto* naglowek = new QHBoxLayout;
    naglowek->addWidget(new QLabel(QStringLiteral("Faktura VAT nr "), this));
    naglowek->addWidget(Edit8);
    naglowek->addWidget(new QLabel(QStringLiteral("z dnia"), this));
    naglowek->addWidget(Datownik1);
    naglowek->addStretch();

    auto* odbiorca = new QGroupBox(QStringLiteral(" Odbiorca "), this);
    auto* fo = new QFormLayout(odbiorca);
    auto* nazwa = new QHBoxLayout;
    nazwa->addWidget(Edit1);
    nazwa->addWidget(Button3);
    fo->addRow(nazwa);
    fo->addRow(QStringLiteral("NIP:"), Edit2);
    fo->addRow(QStringLiteral("Miasto:"), Edit3);
    fo->addRow(QStringLiteral("Ulica:"), Edit4);
    fo->addRow(QStringLiteral("Nr:"), Edit5);

    auto* wartosc = new QGroupBox(QStringLiteral(" Wartość faktury "), this);
    auto* fw = new QFormLayout(wartosc);
    fw->addRow(QStringLiteral("Netto:"), Label18);
    fw->addRow(QStringLiteral("Brutto:"), Label19);
    fw->addRow(Button4);

    QGroupBox* platnosc = Ramka_platnosci();
    QGroupBox* termin = Ramka_terminu();

    auto* klimat = new QGroupBox(QStringLiteral(" Opłata klimatyczna "), this);
    (new QVBoxLayout(klimat))->addWidget(Edit10);

    auto* dol = new QFormLayout;
    dol->addRow(QStringLiteral("Odbiera:"), Wybor2);
    dol->addRow(QStringLiteral("Uwagi:"), Edit7);

    auto* siatka = new QGridLayout;
    siatka->addWidget(odbiorca, 0, 0, 1, 2);
    siatka->addWidget(wartosc, 1, 0);
    siatka->addWidget(platnosc, 1, 1);
    siatka->addWidget(termin, 2, 0);
    siatka->addWidget(klimat, 2, 1);

    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(Button5);
    przyciski->addWidget(kalkulator);
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);

    auto* l = new QVBoxLayout(this);
    l->addLayout(naglowek);
    l->addLayout(siatka);
    l->addLayout(dol);
    l->addLayout(przyciski);

    ui::connectGuarded(Edit6, &QLineEdit::editingFinished, this, [this] { Zmiana(); });
    ui::connectGuarded(Edit10, &QLineEdit::editingFinished, this, [this] { Edit10Exit(); });
    ui::connectGuarded(Edit8, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when the box is left unchanged. isModified() is set by typing
        // and cleared by setText(), so the number is checked only after the operator edited it,
        // and the reset below keeps the next leaving of the box from checking again.
        if (Edit8->isModified()) Zmiana_nr();
        Edit8->setModified(false);
    });
    // activated comes only from a choice made by the operator. Code that sets the form of payment
    // with setCurrentText() therefore does not run Zmana_ft, which would clear the card number.
    ui::connectGuarded(Wybor1, &QComboBox::activated, this, [this](int) { Zmana_ft(); });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this](bool) { Button3Click(); });
    ui::connectGuarded(Button4, &QPushButton::clicked, this, [this](bool) { Button4Click(); });
    // Button1 is left unconnected here, since adding and editing save differently; each derived
    // constructor connects its own handler.
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
    ui::connectGuarded(kalkulator, &QToolButton::clicked, this, [](bool) {
        // The first program that starts ends the search; if none is installed, the click does
        // nothing.
        for (const char* p : {"gnome-calculator", "kcalc", "galculator", "xcalc"})
            if (QProcess::startDetached(QString::fromLatin1(p), {})) return;
    });
}

QString TFormularz_fa::Numer_dokumentu() const { return Edit8->text(); }

// Adds up the lines in the form's work area. An empty result means that there are no line totals
// to use in place of those on the form.
std::optional<Sumy_linii> TFormularz_fa::Sumy_z_linii() {
    // The edit of an invoice made from a receipt keeps the receipt's totals; the save prices the
    // lines as below.
    if (edycja_ && z_paragonu_linie_) return std::nullopt;
    // 2 is the retail basis and 1 the other one, as the edit form sets them from detal. Lines from
    // a receipt count as 2 whatever sposob_ says, and so does any sposob_ other than 1: 0 gives 2.
    const int sposob = z_paragonu_linie_ || sposob_ != 1 ? 2 : 1;
    const Sumy_zawartosci s =
        Wynik_akcji(Obszar(), [&](Stanowisko& st) { return Sumy_zawartosci_obszaru(st, sposob); });
    return Sumy_linii{s.netto, s.brutto};
}

// Redraws the amounts from platnosc_ and netto_, so callers change those first. setText() does not
// emit editingFinished, so the redraw does not start Zmiana or Edit10Exit again.
void TFormularz_fa::pokaz_platnosc() {
    Label19->setText(kwota(platnosc_.brutto));
    Pokaz_platnosc(platnosc_.do_zaplaty(), platnosc_.zaplacono, platnosc_.pozostaje());
    Edit10->setText(kwota(platnosc_.taksa));
    Label18->setText(kwota(netto_));
}

// The same form object serves one invoice after another, so everything left by the last one is
// reset, including boxes disabled for an invoice made from a receipt. The number in Edit8 is not
// touched; both Przygotuj methods set it.
void TFormularz_fa::wyczysc() {
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit7, Edit9}) e->clear();
    id_fi_ = 0;
    z_paragonu_linie_ = false;
    netto_ = {};
    platnosc_ = {};
    platnosc_.forma = Forma_gotowka_dok;
    // Cash is the first form in the list given to Zbuduj_platnosc, so index 0 has to stay in step
    // with the line above.
    Wybor1->setCurrentIndex(0);
    Wybor2->clear();
    Wybor2->setEditText({});
    Pola_karty(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Button4, Wybor1, Datownik2, Edit6, Edit10}) w->setEnabled(true);
    Datownik1->setDate(QDate::currentDate());
    Datownik2->setDate(QDate::currentDate());
    pokaz_platnosc();
}

// The box is corrected and read first, then Zmiana_zaplaty works out the payment anew from the
// stored amounts.
void TFormularz_fa::Zmiana() {
    platnosc_.zaplacono = Popraw_pole_kwoty(Edit6);
    platnosc_ = Zmiana_zaplaty(platnosc_);
    pokaz_platnosc();
}

void TFormularz_fa::Zmana_ft() {
    platnosc_ = Zmiana_formy(platnosc_, Wybor1->currentText());
    Pola_karty(platnosc_.forma == Forma_karta_dok);
    // Cleared on each choice, so a number typed for a card does not stay behind when another form
    // of payment is picked.
    Edit9->clear();
    pokaz_platnosc();
}

void TFormularz_fa::Edit10Exit() {
    platnosc_ = Zmiana_taksy(platnosc_, Popraw_pole_kwoty(Edit10));
    pokaz_platnosc();
}

void TFormularz_fa::Zmiana_nr() {
    // An edited invoice passes its own key, so that its present number can be told from one used
    // by another document; a new invoice passes 0. The cast holds because only TEdytowanie_fa
    // constructs this base with edycja set to true.
    Sprawdz_numer(QStringLiteral("FS"), Data_tekst(Datownik1->date()), Edit8,
                  edycja_ ? static_cast<TEdytowanie_fa*>(this)->Klucz() : 0);
}

void TFormularz_fa::Button3Click() {
    // The number tells the buyer window which form asks: 3 for a new invoice, 4 for an edited one.
    if (Pokaz_firmy) Pokaz_firmy(edycja_ ? 4 : 3);
}

void TFormularz_fa::Button4Click() {
    if (!Zawart) return;
    // 1 and 2 are used as they are. Another value, such as 0, becomes 1 for a new invoice but
    // stays 0 for an edited one; sposob_ itself does not change.
    Sposob_liczenia_zaw = sposob_ == 1 || sposob_ == 2 ? sposob_ : (edycja_ ? sposob_ : 1);
    Zawart->Otworz(Tag_zawartosci(), Numer_dokumentu(), Sposob_liczenia_zaw, Obszar());
}

void TFormularz_fa::Button2Click() { close(); }

// Takes over new line totals and adjusts the payment to them. It is called when the line editor
// closes, and also directly by Z_paragonu and Przelicz_zawartosc.
void TFormularz_fa::Zamknieta_zawartosc(int tag, Kwota netto, Kwota brutto) {
    // The line editor is shared by several windows, for example TInformowanie_fa with tag 3, so
    // totals meant for another one are ignored.
    if (tag != Tag_zawartosci()) return;
    // The payment as it stood before the new totals; Zwrot_platnosci derives the new one from it,
    // so it is copied before platnosc_ changes.
    Platnosc_formularza przed;
    przed.zaplacono = platnosc_.zaplacono;
    przed.pozostaje = platnosc_.pozostaje();
    przed.forma = platnosc_.forma;
    const Platnosc_formularza p =
        Zwrot_platnosci(edycja_ ? Zwrot_zawartosci::Faktura_edycja : Zwrot_zawartosci::Faktura, netto, brutto,
                        platnosc_.taksa, Datownik1->date() == QDate::currentDate(), przed);
    netto_ = netto;
    platnosc_.brutto = brutto;
    platnosc_.zaplacono = p.zaplacono;
    // setCurrentText() does not run Zmana_ft, so the card boxes are switched here. An unchanged
    // form of payment leaves them as they are.
    if (p.forma != platnosc_.forma) {
        platnosc_.forma = p.forma;
        Wybor1->setCurrentText(p.forma);
        Pola_karty(p.forma == Forma_karta_dok);
    }
    if (p.termin_na_date) Datownik2->setDate(Datownik1->date());
    // Runs last, once the gross amount, the paid amount and the form of payment are all in place.
    platnosc_ = Zmiana_zaplaty(platnosc_);
    pokaz_platnosc();
}

void TFormularz_fa::Przelicz_zawartosc(int sposob_liczenia) {
    // An invoice made from a receipt keeps the receipt's lines and amounts whichever buyer is picked.
    if (z_paragonu_linie_) return;
    sposob_ = sposob_liczenia;
    // Repricing and adding up are one action, so the totals belong to the repriced lines. The call
    // with :: is the function that works on the database, not this method.
    const Sumy_zawartosci s = Wynik_akcji(Obszar(), [&](Stanowisko& st) {
        ::Przelicz_zawartosc(st, sposob_liczenia);
        return Sumy_zawartosci_obszaru(st, sposob_liczenia);
    });
    // An open editor of these lines shows them again in the new basis and hands the totals back
    // as it closes.
    if (Zawart && Zawart->Tag == Tag_zawartosci() && Zawart->Model.obszar == Obszar()) {
        Sposob_liczenia_zaw = sposob_liczenia;
        Zawart->Ustaw_kolumny_cen(sposob_liczenia);
        Zawart->Odswiez_zawartosc();
        Zawart->close();
        // The totals have already come back through the closing editor; going on would apply them
        // a second time.
        return;
    }
    Zamknieta_zawartosc(Tag_zawartosci(), s.netto, s.brutto);
}

void TFormularz_fa::Wpisz_firme(const Firma_wybrana& firma) {
    id_fi_ = firma.id_fi;
    Edit1->setText(firma.nazwa);
    Edit2->setText(firma.nip);
    Edit3->setText(firma.miasto);
    Edit4->setText(firma.ulica);
    Edit5->setText(firma.nr);
}

void TFormularz_fa::Wpisz_osoby(const QStringList& osoby) {
    // Kept and put back at the end: clear() empties the editable box, and adding items to an empty
    // one selects the first, which would replace a name the operator had typed.
    const QString tekst = Wybor2->currentText();
    Wybor2->clear();
    Wybor2->addItems(osoby);
    Wybor2->setEditText(tekst);
}

// Releases what the open form held: the number, the chosen buyer and the work area.
void TFormularz_fa::Zamkniecie() {
    Zablokuj_numer(QStringLiteral("FS"), 0);
    Wybrana_firma = 0;
    // The line editor works in this form's area, so it is closed before the area is given up. Both
    // the tag and the area are compared, so an editor opened by another window stays open.
    if (Zawart && Zawart->Tag == Tag_zawartosci() && Zawart->Model.obszar == Obszar()) Zawart->close();
    obszar_.Zwolnij();
}

void TFormularz_fa::closeEvent(QCloseEvent* e) {
    // Only a visible form has something to release. Closing one that is already hidden must not
    // repeat the release or, for a new invoice, the undoing of a settlement.
    if (isVisible()) msg::guarded([this] { Zamkniecie(); });
    ui::Form::closeEvent(e);
}

// ------------------------------------------------------------------ new invoice

TDodawanie_fa::TDodawanie_fa(QWidget* parent) : TFormularz_fa(false, parent) {
    setObjectName("TDodawanie_fa");
    ui::connectGuarded(Button5, &QPushButton::clicked, this, [this](bool) { Button5Click(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
}

QString TDodawanie_fa::Opis_pracy() const {
    QString t = TFormularz_fa::Opis_pracy();
    if (!Rozliczenie.pusty()) t += QStringLiteral(" (z rozliczenia pobytu)");
    return t;
}

// The basis used last, held in Sposob_liczenia, applies when the caller names none.
void TDodawanie_fa::Przygotuj() { Przygotuj(Sposob_liczenia); }

void TDodawanie_fa::Przygotuj(int sposob) {
    Sprawdz_wolny();
    Otwieranie_okna otwieranie(obszar_);
    // Read before the form is cleared, so a failure here leaves the boxes as they were.
    const int nr = Wynik_akcji(Obszar(), [](Stanowisko& st) { return Przygotuj_nowa_fakture(st, Data_dzis()); });
    z_paragonu_ = {};
    Rozliczenie = {};
    wyczysc();
    sposob_ = sposob;
    Edit8->setText(QString::number(nr));
    Edit8->setModified(false);
    Button5->setEnabled(bool(Pokaz_paragony));
    centre();
    show();
    raise();
    // Reported only when the form is filled and shown; an exception before this point leaves the
    // opening unconfirmed.
    otwieranie.Otwarte();
}

// Has to follow Przygotuj, which empties both Rozliczenie and the payment. The advance is put in
// before Zmiana_zaplaty so that it counts in the new amounts.
void TDodawanie_fa::Ustaw_rozliczenie(const Rozliczenie_dokumentu& r, Kwota zaliczka) {
    Rozliczenie = r;
    platnosc_.zaliczka = zaliczka;
    // An invoice that settles a stay cannot also take its lines from a receipt.
    Button5->setEnabled(r.pusty() && bool(Pokaz_paragony));
    platnosc_ = Zmiana_zaplaty(platnosc_);
    pokaz_platnosc();
}

void TDodawanie_fa::Button5Click() {
    if (Pokaz_paragony) Pokaz_paragony();
}

// Turns the new invoice into one for an existing receipt: the lines, amounts and payment are the
// receipt's, and the boxes that could change them are disabled until wyczysc enables them again.
void TDodawanie_fa::Z_paragonu(int id_paragonu) {
    const Paragon_faktury p =
        Wynik_akcji(Obszar(), [&](Stanowisko& st) { return Wczytaj_paragon_do_faktury(st, id_paragonu); });
    // The receipt's key, sale date and odcisk go with the invoice into Zapisz_fakture; a key other
    // than 0 also tells Button1Click that a receipt was used.
    z_paragonu_ = {p.id_dok, p.data_sprzedazy, p.odcisk};
    z_paragonu_linie_ = true;
    // Takes the same way as totals from the line editor. That may adjust the payment, so the
    // receipt's own form and paid amount are set afterwards.
    Zamknieta_zawartosc(Tag_zawartosci(), p.netto, p.brutto);
    Button4->setEnabled(false);
    Wybor1->setCurrentText(p.forma);
    platnosc_ = Zmiana_formy(platnosc_, p.forma);
    // Set after Zmiana_formy, so that the amount paid on the receipt is the one that stays.
    platnosc_.zaplacono = p.zaplacono;
    Wybor1->setEnabled(false);
    // The receipt's fee is inside its amount already.
    Edit10->setEnabled(false);
    Edit6->setEnabled(false);
    Datownik2->setDate(data_pola(p.termin));
    Datownik2->setEnabled(false);
    Pola_karty(p.forma == Forma_karta_dok);
    Edit9->setText(p.nr_karty);
    Wybor2->setEditText(p.odb_karty);
    pokaz_platnosc();
}

void TDodawanie_fa::Button1Click() {
    bool ok = false;
    Nowa_faktura f;
    f.nr_dok = Edit8->text().trimmed().toInt(&ok);
    // " 12 " is taken as 12; an empty box, "12a" and "0" are refused.
    if (!ok || f.nr_dok < 1) msg::odmow(QStringLiteral("Numer dokumentu musi być dodatnią liczbą całkowitą !"));
    Sprawdz_sumy_przed_zapisem();
    f.data = Data_tekst(Datownik1->date());
    f.dzis = Data_dzis();
    f.godz = Czas_teraz();
    f.id_fi = id_fi_;
    f.sposob = sposob_;
    // The boxes as they stand, not their last accepted values.
    f.taksa = Kwota_pola(Edit10);
    f.zaplacono = Kwota_pola(Edit6);
    f.termin = Data_tekst(Datownik2->date());
    f.forma = Wybor1->currentText();
    // Edit9 is enabled only for card payment, so text left in a disabled box is not saved.
    f.nr_karty = Edit9->isEnabled() ? Edit9->text() : QString();
    f.odb = Wybor2->currentText();
    f.uwagi = Edit7->text();
    f.rozliczenie = Rozliczenie;
    f.z_paragonu = z_paragonu_;
    // The two settings treat an empty value in opposite ways: Dane_karty_wymagane then gives
    // false, Ujemne_stany gives true.
    const Warunki_faktury w{Dane_karty_wymagane == "T", Ujemne_stany != "N"};
    const Wynik_faktury wynik = Wynik_akcji(Obszar(), [&](Stanowisko& st) { return Zapisz_fakture(st, f, w); });

    Wybrana_faktura = wynik.id_dok;
    // Emptied after the save and before close(): Zamkniecie takes a settlement still present for
    // an unsaved invoice and would undo it.
    Rozliczenie = {};
    // Copied before close(), since Zamkniecie clears z_paragonu_ and the decisions below still
    // need it.
    const bool z_paragonu = z_paragonu_.id_paragonu != 0;
    const int sposob = sposob_;
    Odswiez_faktury();
    close();
    if (Po_zapisie) Po_zapisie(wynik.id_dok);
    for (const QString& k : wynik.komunikaty) msg::showMessage(k);
    if (!z_paragonu) {
        const QString t = Komunikat_do_pobrania(wynik.do_pobrania);
        if (!t.isEmpty()) msg::showMessage(t);
    }
    druk_po_zapisie(wynik.id_dok);
    Rodzaj_zadania_fisk = 2;
    // The fiscal question comes only for the retail basis 2 with both fiscal settings on, and not
    // for an invoice made from a receipt.
    if (fiskalna_faktur() && sposob == 2 && !z_paragonu) pytanie_fiskalne(wynik.id_dok);
}

// Runs when the form closes, after a save as well as after a cancel; a settlement still held tells
// the two apart.
void TDodawanie_fa::Zamkniecie() {
    if (!Rozliczenie.pusty()) {
        // Closed unsaved: the settlement that began this invoice is undone.
        const Rozliczenie_dokumentu r = Rozliczenie;
        // Emptied before the undo starts, so that a second closing cannot undo the same settlement
        // again.
        Rozliczenie = {};
        if (Cofnij_rozliczenie_dokumentu)
            Wykonaj_akcje(Obszar(), [&](Stanowisko& st) { Cofnij_rozliczenie_dokumentu(st, r); });
        if (Faktury) Faktury->close();
        msg::showMessage(Tekst_anulowanego_rozliczenia(r.opis));
    }
    z_paragonu_ = {};
    // Comes last because it gives up the work area in which the undo above runs.
    TFormularz_fa::Zamkniecie();
}

// ------------------------------------------------------------------ edit

TEdytowanie_fa::TEdytowanie_fa(QWidget* parent) : TFormularz_fa(true, parent) {
    setObjectName("TEdytowanie_fa");
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
}

void TEdytowanie_fa::Przygotuj(int id_dok) {
    Sprawdz_wolny();
    Otwieranie_okna otwieranie(obszar_);
    QStringList osoby;
    const Dane_faktury d = Wynik_akcji(Obszar(), [&](Stanowisko& st) {
        Dane_faktury w = Przygotuj_edycje_faktury(st, id_dok);
        // The buyer is known only from the invoice just read, so both readings share one action.
        osoby = Osoby_firmy(st, w.id_fi);
        return w;
    });
    // Clears the last invoice after the reading has succeeded and before any box is filled; it
    // also resets sums and enabled states.
    wyczysc();
    id_dok_ = id_dok;
    status_ = d.status;
    // Status "P" marks an invoice made from a receipt. It locks the same boxes that Z_paragonu
    // locks, and Sumy_z_linii then returns no line totals.
    const bool z_paragonu = d.status == "P";
    z_paragonu_linie_ = z_paragonu;
    for (QWidget* w : std::initializer_list<QWidget*>{Button4, Wybor1, Datownik2, Edit6, Edit10})
        w->setEnabled(!z_paragonu);
    Edit8->setText(QString::number(d.nr_dok));
    Edit8->setModified(false);
    Datownik1->setDate(data_pola(d.data_spr));
    id_fi_ = d.id_fi;
    Wybrana_firma = d.id_fi;
    Edit1->setText(d.nazwa_fi);
    Edit2->setText(d.nip);
    Edit3->setText(d.miasto);
    Edit4->setText(d.ulica);
    Edit5->setText(d.nr);
    // Retail buyers give 2, others 1. The global gets the same value, so it also becomes the basis
    // of the next new invoice opened without one.
    sposob_ = d.detal ? 2 : 1;
    Sposob_liczenia = sposob_;
    Edit7->setText(d.uwagi);
    Wybor2->addItems(osoby);
    Wybor2->setEditText(d.odb);
    netto_ = d.netto;
    platnosc_.brutto = d.brutto;
    platnosc_.taksa = d.taksa;
    platnosc_.forma = d.forma;
    platnosc_.zaliczka = d.zaplacono_obce;
    // The paid amount is derived from the arrears: gross 1000,00 plus fee 20,00 less arrears
    // 300,00 gives 720,00.
    platnosc_.zaplacono = d.brutto + d.taksa - d.zaleglosc;
    // Kept from the reading and sent back with the changes as f.odczyt when the invoice is saved.
    odczyt_ = d.odczyt;
    Wybor1->setCurrentText(d.forma);
    Pola_karty(d.forma == Forma_karta_dok);
    if (d.forma == Forma_karta_dok) Edit9->setText(d.nr_karty);
    Datownik2->setDate(data_pola(d.termin));
    pokaz_platnosc();
    centre();
    show();
    raise();
    otwieranie.Otwarte();
}

void TEdytowanie_fa::Button1Click() {
    bool ok = false;
    Poprawiona_faktura f;
    f.id_dok = id_dok_;
    f.nr_dok = Edit8->text().trimmed().toInt(&ok);
    if (!ok || f.nr_dok < 1) msg::odmow(QStringLiteral("Numer dokumentu musi być dodatnią liczbą całkowitą !"));
    Sprawdz_sumy_przed_zapisem();
    f.data = Data_tekst(Datownik1->date());
    f.godz = Czas_teraz();
    f.id_fi = id_fi_;
    f.sposob = sposob_;
    // The boxes as they stand, not their last accepted values.
    f.taksa = Kwota_pola(Edit10);
    f.zaplacono = Kwota_pola(Edit6);
    f.termin = Data_tekst(Datownik2->date());
    f.forma = Wybor1->currentText();
    f.nr_karty = Edit9->isEnabled() ? Edit9->text() : QString();
    f.odb = Wybor2->currentText();
    f.uwagi = Edit7->text();
    f.odczyt = odczyt_;
    const Warunki_faktury w{Dane_karty_wymagane == "T", Ujemne_stany != "N"};
    const int id = id_dok_;
    QString df;
    // The fiscal mark is read after the change and in the same action, so it is the one the saved
    // invoice has.
    Wynik_akcji(Obszar(), [&](Stanowisko& st) {
        Popraw_fakture(st, f, w);
        df = Czytaj_fakture(st, id).df;
    });
    const int sposob = sposob_;
    Wybrana_faktura = id;
    close();
    Odswiez_faktury();
    // Comes after the refresh, which opens the list query again; the list then stands on the
    // edited invoice.
    if (Faktury) Faktury->Idz_do(id);
    druk_po_zapisie(id);
    Rodzaj_zadania_fisk = 2;
    // With basis 2 and both fiscal settings on, an empty mark leads to the question, "F" does so
    // only when Powtorny_wydruk_fisk is "T", and another mark does not.
    if (fiskalna_faktur() && sposob == 2 && (df.isEmpty() || (df == "F" && Powtorny_wydruk_fisk == "T")))
        pytanie_fiskalne(id);
}

// ================================================================== information

TInformowanie_fa::TInformowanie_fa(QWidget* parent) : ui::Form(parent) {
    setObjectName("TInformowanie_fa");
    setWindowTitle(QStringLiteral("Informacja o fakturze VAT sprzedaży"));
    Label3 = new QLabel(this), Label24 = new QLabel(this);
    QFont gruba = Label3->font();
    gruba.setBold(true);
    Label3->setFont(gruba);
    Edit1 = tylko_odczyt(this), Edit2 = tylko_odczyt(this), Edit3 = tylko_odczyt(this);
    Edit4 = tylko_odczyt(this), Edit5 = tylko_odczyt(this);
    Label18 = new QLabel(this), Label19 = new QLabel(this), Label20 = new QLabel(this);
    Label26 = new QLabel(this), Label21 = new QLabel(this), Label29 = new QLabel(this), Label25 = new QLabel(this);
    Edit9 = tylko_odczyt(this);
    Label27 = new QLabel(QStringLiteral("Nr karty:"), this);
    Edit6 = tylko_odczyt(this), Edit8 = tylko_odczyt(this), Edit7 = tylko_odczyt(this);
    Button4 = new QPushButton(QStringLiteral("Zawartość"), this);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);

    auto* naglowek = new QHBoxLayout;
    naglowek->addWidget(new QLabel(QStringLiteral("Faktura VAT nr "), this));
    naglowek->addWidget(Label3);
    naglowek->addWidget(new QLabel(QStringLiteral("z dnia"), this));
    naglowek->addWidget(Label24);
    naglowek->addStretch();
    auto* odbiorca = new QGroupBox(QStringLiteral(" Odbiorca "), this);
    auto* fo = new QFormLayout(odbiorca);
    fo->addRow(Edit1);
    fo->addRow(QStringLiteral("NIP:"), Edit2);
    fo->addRow(QStringLiteral("Miasto:"), Edit3);
    fo->addRow(QStringLiteral("Ulica:"), Edit4);
    fo->addRow(QStringLiteral("Nr:"), Edit5);
    auto* wartosc = new QGroupBox(QStringLiteral(" Wartość faktury "), this);
    auto* fw = new QFormLayout(wartosc);
    fw->addRow(QStringLiteral("Netto:"), Label18);
    fw->addRow(QStringLiteral("Brutto:"), Label19);
    fw->addRow(Button4);
    auto* platnosc = new QGroupBox(QStringLiteral(" Płatność "), this);
    auto* fp = new QFormLayout(platnosc);
    fp->addRow(QStringLiteral("Do zapłaty:"), Label20);
    fp->addRow(QStringLiteral("Zapłacono:"), Label26);
    fp->addRow(QStringLiteral("Pozostaje:"), Label21);
    auto* termin = new QGroupBox(QStringLiteral("Termin i forma płatności "), this);
    auto* ft = new QFormLayout(termin);
    ft->addRow(Label25);
    ft->addRow(Edit9);
    ft->addRow(Label27, Edit6);
    auto* klimat = new QGroupBox(QStringLiteral(" Opłata klimatyczna "), this);
    (new QVBoxLayout(klimat))->addWidget(Label29);
    auto* siatka = new QGridLayout;
    siatka->addWidget(odbiorca, 0, 0, 1, 2);
    siatka->addWidget(wartosc, 1, 0);
    siatka->addWidget(platnosc, 1, 1);
    siatka->addWidget(termin, 2, 0);
    siatka->addWidget(klimat, 2, 1);
    auto* dol = new QFormLayout;
    dol->addRow(QStringLiteral("Odebrał:"), Edit8);
    dol->addRow(QStringLiteral("Uwagi:"), Edit7);
    auto* l = new QVBoxLayout(this);
    l->addLayout(naglowek);
    l->addLayout(siatka);
    l->addLayout(dol);
    l->addWidget(Button1, 0, Qt::AlignRight);

    ui::connectGuarded(Button4, &QPushButton::clicked, this, [this](bool) { Button4Click(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TInformowanie_fa::Pokaz(int id_dok) {
    // Closing first runs closeEvent, which gives up the work area of the invoice shown before a
    // new one is opened.
    if (isVisible()) close();
    Otwieranie_okna otwieranie(obszar_);
    // The leading :: reaches the reading function with two arguments, not the one above that opens
    // this window.
    info_ = Wynik_akcji(Obszar(), [&](Stanowisko& st) { return ::Info_faktura(st, id_dok); });
    const Dane_faktury& d = info_.d;
    Label3->setText(d.caly_nr);
    Label24->setText(d.data_spr);
    Edit1->setText(d.nazwa_fi);
    Edit2->setText(d.nip);
    Edit3->setText(d.miasto);
    Edit4->setText(d.ulica);
    Edit5->setText(d.nr);
    Label18->setText(kwota(d.netto));
    Label19->setText(kwota(d.brutto));
    Label20->setText(kwota(info_.do_zaplaty));
    Label26->setText(kwota(d.zaplacono));
    Label21->setText(kwota(d.pozostaje));
    Label29->setText(kwota(d.taksa));
    Label25->setText(d.termin);
    Edit9->setText(d.forma);
    const bool karta = d.forma == Forma_karta_dok;
    // Only a card payment shows a number; for other forms the box is empty and greyed with its
    // label.
    Edit6->setText(karta ? d.nr_karty : QString());
    Edit6->setEnabled(karta);
    Label27->setEnabled(karta);
    Edit8->setText(d.odb);
    Edit7->setText(d.uwagi);
    Sposob_liczenia = d.detal ? 2 : 1;
    centre();
    show();
    raise();
    Button1->setFocus();
    otwieranie.Otwarte();
}

void TInformowanie_fa::Button4Click() {
    if (!Zawart) return;
    Sposob_liczenia_zaw = info_.d.detal ? 2 : 1;
    // Tag 3 marks the line editor as opened from this window; closeEvent looks for the same
    // number.
    Zawart->Otworz(3, Label3->text(), Sposob_liczenia_zaw, Obszar());
}

void TInformowanie_fa::closeEvent(QCloseEvent* e) {
    // Closed before the area is released, since it shows lines from that area; an editor belonging
    // to another form is left alone.
    if (Zawart && Zawart->Tag == 3 && Zawart->Model.obszar == Obszar()) Zawart->close();
    obszar_.Zwolnij();
    ui::Form::closeEvent(e);
}

// ================================================================== payment history

THist_pl::THist_pl(QWidget* parent) : ui::Form(parent) {
    setObjectName("THist_pl");
    setWindowTitle(QStringLiteral("Historia płatności dokumentu"));
    Label1 = new QLabel(this);
    QFont gruba = Label1->font();
    gruba.setBold(true);
    Label1->setFont(gruba);
    Siatka = new QTableWidget(0, 6, this);
    Siatka->setHorizontalHeaderLabels({QStringLiteral("Rodz."), QStringLiteral("Nr dok."), QStringLiteral("Data"),
                                       QStringLiteral("Kwota"), QStringLiteral("Tytuł"),
                                       QStringLiteral("Wystawił / Odebrał")});
    Siatka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Siatka->setSelectionBehavior(QAbstractItemView::SelectRows);
    Siatka->verticalHeader()->hide();
    Siatka->horizontalHeader()->setStretchLastSection(true);
    // Every column at least as wide as its title; the window wide enough for all of them.
    const int szerokosci[] = {50, 100, 80, 80, 180, 140};
    int razem = 0;
    for (int k = 0; k < Siatka->columnCount(); ++k) {
        // With a listed width of 50 and a title that needs 60, the column gets 60.
        const int w = std::max(szerokosci[k], Siatka->horizontalHeader()->sectionSizeHint(k));
        Siatka->setColumnWidth(k, w);
        razem += w;
    }
    // The listed widths add up to 630, so the window is at least 670 wide; wider titles make it
    // grow.
    resize(std::max(620, razem + 40), 300);
    Button1 = new QPushButton(QStringLiteral("&Zamknij"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1);
    l->addWidget(Siatka);
    l->addWidget(Button1, 0, Qt::AlignRight);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { close(); });
}

void THist_pl::Pokaz(const Historia_platnosci& h) {
    Label1->setText(h.naglowek);
    // An empty history leaves the heading and no rows. Rows kept from the last document are
    // overwritten below, as the table owns its items and deletes those it replaces.
    Siatka->setRowCount(int(h.wiersze.size()));
    for (int i = 0; i < int(h.wiersze.size()); ++i) {
        const Wiersz_platnosci& w = h.wiersze[size_t(i)];
        // The order has to match the column titles set in the constructor; the amount is at index
        // 3, which is aligned to the right below.
        const QStringList pola = {w.typ, w.caly_nr, w.data, kwota(w.wart), w.tytul, w.uzytkownik};
        for (int k = 0; k < pola.size(); ++k) {
            auto* it = new QTableWidgetItem(pola[k]);
            if (k == 3) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Siatka->setItem(i, k, it);
        }
    }
    centre();
    show();
    raise();
    Button1->setFocus();
}
