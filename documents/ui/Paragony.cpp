/*
 * Drives the receipt windows: a list, one form class serving both the new and the corrected
 * receipt, and a read-only view. The list turns its current row into an ID_DOK and passes that id
 * to the other windows, to the print functions or, when a receipt is being picked, to the waiting
 * caller. The form and the view each keep a work area, obszar_, from opening to closing; the lines
 * live there and the contents editor reaches them through it. In the form the editor hands totals
 * back through sumy(), Naglowek() gathers the fields, and the save runs on the same area. A form's
 * close also does the clean-up, so what must survive it, such as a saved settlement, is settled
 * before close() is called.
 */
#include "documents/ui/Paragony.h"

#include "core/Akcja.h"
#include "core/Dokumenty.h"
#include "core/Numeracja.h"
#include "core/Sesja.h"
#include "core/Sortowanie.h"
#include "core/Sortowanie_list.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Pole_kwoty.h"
#include "core/ui/Pole_tekstu.h"
#include "core/ui/Uprawnienia.h"
#include "core/ui/Usuwanie.h"
#include "documents/Druk_paragon.h"
#include "documents/ui/Druk_paragon.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "platform/ui/Guarded.h"
#include "stays/ui/Informacja_pobyt.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TParagony* Paragony = nullptr;
// The same class twice: the constructor's poprawianie flag tells the corrected-receipt form from
// the new one. The pointers may still be null, so the callers test them first.
TDodawanie_pa* Dodawanie_pa = nullptr;
TDodawanie_pa* Edytowanie_pa = nullptr;
TInformowanie_pa* Informowanie_pa = nullptr;

// Does nothing while the list window has not been created.
void Odswiez_paragony() {
    if (Paragony) Paragony->Odswiez();
}

namespace {

// Builds the table that the TLista base class works from: queries, columns, buttons, menus and the
// rules for choosing and deleting a row.
Opis_listy Opis_listy_paragonow() {
    using P = TParagony;
    Opis_listy o;
    o.tytul = QStringLiteral("Paragony");
    o.klasa = "TParagony";
    o.klucz = "ID_DOK";
    o.sortowanie = &Sortowanie_paragony;
    o.filtr = &Filtr_paragony;
    o.rozmiar = QSize(640, 380);
    o.tlumacz_sortowanie = [](const QString& s) { return Kolumna_sortowania(s); };
    // These three are also passed to Otworz() in TParagony::Odswiez; a change here has to be made
    // there too.
    o.select_z = Lista_paragonow_z;
    o.lekki_z = Lista_paragonow_lekka_z;
    o.warunek = Warunek_paragonow;
    const auto prawo = Qt::AlignRight | Qt::AlignVCenter;
    // The handlers read ID_DOK and DF by these field names. The DF column shows words made by
    // Slowa_znaku_fiskalnego, while the handlers compare the field's raw value with "F".
    o.kolumny = {
        {"CALY_NR", QStringLiteral("Nr parag."), 90},
        {"DATA_WST", QStringLiteral("Data wystaw."), 80},
        {"DF", QStringLiteral("DF"), 30, Qt::AlignCenter, Slowa_znaku_fiskalnego},
        {"WART_NU", QStringLiteral("Wart.netto"), 80, prawo},
        {"WART_BU", QStringLiteral("Wart.brutto"), 80, prawo},
        {"UWAGI", QStringLiteral("Uwagi"), 250},
    };
    o.przyciski = {
        {"Dodawaj", QStringLiteral("Nowy paragon"), &P::DodawajClick},
        {"Edytuj", QStringLiteral("Edytuj"), &P::EdytujClick},
        {"Usuwaj", QStringLiteral("Usuń"), &P::UsuwajClick},
        {"Informuj", QStringLiteral("Pokaż dokument"), &P::InformujClick},
        {"Informuj_pobyt", QStringLiteral("Informacja o pobycie"), &P::Informuj_pobytClick},
        {"Platnosci", QStringLiteral("Historia płatności dokumentu"), &P::PlatnosciClick},
        {"Szukaj", QStringLiteral("Znajdź"), &TLista::SzukajClick},
        {"Drukuj", QStringLiteral("Drukuj"), &P::DrukujClick},
    };
    o.menu = {
        {QStringLiteral("&Menu"),
         {{QStringLiteral("&Drukuj"), &P::DrukujClick},
          Pozycja_menu::Separator(),
          {QStringLiteral("&Zamknij"), &TLista::Zamknij}}},
        {QStringLiteral("&Edycja"),
         {
             {QStringLiteral("&Nowy paragon"), &P::DodawajClick, "Nowygo1", Qt::Key_Insert},
             {QStringLiteral("&Edytuj"), &P::EdytujClick, "Popraw1"},
             {QStringLiteral("&Usuń"), &P::UsuwajClick, "Usu1", Qt::Key_Delete},
             {QStringLiteral("&Pokaż dokument"), &P::InformujClick},
             {QStringLiteral("&Historia płatności dok."), &P::PlatnosciClick, "Historia1"},
             Pozycja_menu::Znajdz(),
             Pozycja_menu::Separator(),
             Pozycja_menu::Nawigacja(),
         }},
    };
    // Choosing a row has two outcomes, decided by the list's Tag in DblZamknij.
    o.wybor = &P::DblZamknij;
    o.prawa = true;
    // The same code that UsuwajClick passes to Usuw, so the two have to stay equal.
    o.kod_usuwania = "PA";
    o.usun = [](Stanowisko& st, int id) { Usun_paragon(st, id); };
    o.kod_szukania = "PA";
    o.zdarzenie = "DOKUMENTY";
    return o;
}

// lighter(200) doubles the brightness and caps it: a window colour of F0F0F0 gives white as the
// field's background, while a disabled field gets F0F0F0 itself.
void Szary(QWidget* w, bool wlaczony) {
    w->setEnabled(wlaczony);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, wlaczony ? w->palette().color(QPalette::Window).lighter(200) : QColor(0xF0, 0xF0, 0xF0));
    w->setPalette(p);
}

// Empty or malformed text gives an invalid QDate, so a caller that may have no date tests for that
// first.
QDate Data(const QString& tekst) { return QDate::fromString(tekst, Qt::ISODate); }

}  // namespace

// ---------------------------------------------------------------- the list

TParagony::TParagony(QWidget* parent) : TLista(Opis_listy_paragonow(), parent) {}

void TParagony::Odswiez() {
    Otworz(Lista_paragonow_z, Warunek_paragonow, {{"ROK", Rok_dokumentow}}, Lista_paragonow_lekka_z);
    // This count is asked for by kind and year only and knows nothing of the filter, so it
    // replaces the query's own count only when no filter narrows the list.
    if (!Filtr() || Filtr()->pusty()) Query1.setCount(Licznik_listy_dokumentow("PA", Rok_dokumentow));
}

void TParagony::DodawajClick() {
    if (Dodawanie_pa) Dodawanie_pa->Przygotuj();
}

void TParagony::EdytujClick() {
    if (Query1.isEmpty() || !Edytowanie_pa) return;
    // Checked before the question, so the user is not asked to confirm an edit the form cannot
    // take now; Przygotuj checks again before it loads anything.
    Edytowanie_pa->Sprawdz_wolny();
    // Read before the question is shown, so the receipt opened is the one the user was asked
    // about, even if the list's current row changes meanwhile.
    const int id = int(Query1.asInt("ID_DOK"));
    if (Query1.asString("DF").trimmed() == QLatin1String("F") &&
        !msg::askYesNo(QStringLiteral("Ostrzeżenie"),
                       QStringLiteral("Uwaga ! Dokument był już rejestrowany na drukarce fiskalnej !!! Czy na pewno "
                                      "chcesz poprawiać ten dokument ?"),
                       msg::Kind::Warning))
        return;
    Edytowanie_pa->Przygotuj(id);
}

void TParagony::UsuwajClick() {
    if (Query1.isEmpty() || !Usuw) return;
    Usuw->Pokaz(QStringLiteral("PA"), int(Query1.asInt("ID_DOK")));
}

void TParagony::InformujClick() {
    if (!Query1.isEmpty()) Info_paragon(int(Query1.asInt("ID_DOK")));
}

// Branches on the number of stays tied to the receipt: none gives a message, exactly one opens its
// window, and several are only listed in a message, with no window opened.
void TParagony::Informuj_pobytClick() {
    if (Query1.isEmpty()) return;
    const int id = int(Query1.asInt("ID_DOK"));
    const auto pobyty = Wynik_akcji([&](Stanowisko& st) { return Pobyty_dokumentu(st, id); });
    if (pobyty.empty())
        msg::showMessage(Brak_pobytu_dokumentu);
    else if (pobyty.size() == 1)
        Info_pobyt(pobyty[0].id_pb);
    else
        msg::showMessage(Tekst_pobytow_dokumentu(pobyty));
}

void TParagony::PlatnosciClick() {
    if (!Query1.isEmpty() && Historia_platnosci) Historia_platnosci(int(Query1.asInt("ID_DOK")));
}

void TParagony::DrukujClick() {
    if (Query1.isEmpty()) return;
    const int id = int(Query1.asInt("ID_DOK"));
    const bool fiskalna = Drukarka_fiskalna == QLatin1String("T");
    // Only a notice: printing goes on after it.
    if (fiskalna && Query1.asString("DF").trimmed() == QLatin1String("F"))
        msg::showMessage(QStringLiteral("Uwaga ! Ten paragon był już drukowany na drukarce fiskalnej !!!"));
    // One print window at a time: the fiscal question follows the ordinary printout's. A receipt
    // the fiscal printer has taken whole, with no print of it pending, is not asked about again.
    const auto fiskalne = [id] {
        // This may run later, as the callback of the ordinary printout and outside the button's
        // guarded handler, so it has its own guard; for the same reason id is captured by value.
        msg::guarded([id] {
            const Stan_druku_fisk s = Wynik_akcji([&](Stanowisko& st) { return Stan_druku(st, id); });
            // A receipt that is gone or has no lines to print ends here silently; the other states
            // lead to the question.
            if (s.stan != Stan_druku_fisk::Bez_pozycji && s.stan != Stan_druku_fisk::Brak_dokumentu)
                Zapytaj_o_druk_fisk(1, id);
        });
    };
    // With both printouts available the fiscal step travels along as the callback. Without an
    // ordinary printout it is run directly, and without a fiscal printer an empty function is
    // passed.
    if (Druk_zwykly)
        Druk_zwykly(id, fiskalna ? std::function<void()>(fiskalne) : std::function<void()>());
    else if (fiskalna)
        fiskalne();
}

void TParagony::DblZamknij() {
    if (Query1.isEmpty()) return;
    // Tag 1 means the list was opened to pick a receipt; with any other value choosing a row just
    // shows the document.
    if (Tag != 1) {
        InformujClick();
        return;
    }
    const int id = int(Query1.asInt("ID_DOK"));
    // With no provider set the area is empty, which stands for the bare workstation name.
    const QString obszar = Obszar_wyboru ? Obszar_wyboru() : QString();
    // Read while the list is still open: if this throws, the list stays as it was, still in
    // picking mode, and the caller gets nothing.
    const Dane_paragonu d = Wynik_akcji(obszar, [&](Stanowisko& st) { return Paragon_do_faktury(st, id); });
    // Tag and filter are reset before closing, so the next opening is an ordinary, unfiltered
    // list; the caller is told last, when the list is already closed.
    Tag = 0;
    Filtr_paragony.czysc();
    close();
    if (Wybrany_do_faktury) Wybrany_do_faktury(d);
}

// ---------------------------------------------------------------- new and corrected receipt

TDodawanie_pa::TDodawanie_pa(bool poprawianie, QWidget* parent)
    : TFormularz_dokumentu(parent), poprawianie_(poprawianie) {
    // Two object names for one class, so the two windows can be told apart by name.
    setObjectName(poprawianie ? "TEdytowanie_pa" : "TDodawanie_pa");
    setWindowTitle(poprawianie ? QStringLiteral("Poprawianie paragonu") : QStringLiteral("Dodawanie nowego paragonu"));
    auto* v = new QVBoxLayout(this);

    auto* gora = new QGridLayout;
    Edit8 = new QLineEdit(this);
    QFont f = Edit8->font();
    f.setBold(true);
    Edit8->setFont(f);
    // At nine characters the largest number that can be typed, 999999999, still fits a 32-bit int.
    Edit8->setMaxLength(9);
    Datownik1 = new QDateEdit(this);
    Datownik1->setCalendarPopup(true);
    Datownik1->setDisplayFormat("yyyy-MM-dd");
    // Has to come before the assignments below, which copy the pointers of the controls it creates
    // in platnosc_bl_.
    Zbuduj_platnosc({.formy = Formy_platnosci, .zaplacono = false, .karta = "Karta nr:", .wlasciciel = true});
    Label20 = platnosc_bl_.do_zaplaty;
    Wybor2 = platnosc_bl_.forma;
    Datownik2 = platnosc_bl_.termin;
    Label4 = platnosc_bl_.karta_podpis;
    Edit1 = platnosc_bl_.karta;
    Label3 = platnosc_bl_.wlasciciel_podpis;
    Wybor1 = platnosc_bl_.wlasciciel;
    Pole_kolumny(Wybor1, QStringLiteral("L_DOKUMENTY"), QStringLiteral("ODB"));  // saved there too
    Button4 = new QPushButton(QStringLiteral("Zawartość"), this);
    gora->addWidget(new QLabel(QStringLiteral("Paragon nr"), this), 0, 0);
    gora->addWidget(Edit8, 0, 1);
    gora->addWidget(new QLabel(QStringLiteral("z dnia"), this), 0, 2);
    gora->addWidget(Datownik1, 0, 3);
    gora->addWidget(Button4, 0, 4);
    v->addLayout(gora);

    auto* srodek = new QHBoxLayout;
    auto* wartosc = new QGroupBox(QStringLiteral(" Wartość paragonu "), this);
    auto* gw = new QGridLayout(wartosc);
    Label18 = new QLabel(QStringLiteral("0,00"), wartosc);
    Label19 = new QLabel(QStringLiteral("0,00"), wartosc);
    gw->addWidget(new QLabel(QStringLiteral("Netto:"), wartosc), 0, 0);
    gw->addWidget(Label18, 0, 1, Qt::AlignRight);
    gw->addWidget(new QLabel(QStringLiteral("Brutto:"), wartosc), 1, 0);
    gw->addWidget(Label19, 1, 1, Qt::AlignRight);
    srodek->addWidget(wartosc);
    auto* taksa = new QGroupBox(QStringLiteral(" Opłata klimatyczna "), this);
    auto* gt = new QHBoxLayout(taksa);
    Edit10 = new QLineEdit(QStringLiteral("0,00"), taksa);
    gt->addWidget(Edit10);
    srodek->addWidget(taksa);
    srodek->addWidget(Ramka_platnosci(QStringLiteral(" Do zapłaty: ")));
    v->addLayout(srodek);
    v->addWidget(Ramka_terminu(QStringLiteral(" Forma i termin płatności ")));

    auto* uwagi = new QHBoxLayout;
    Edit7 = new QLineEdit(this);
    Pole_kolumny(Edit7, QStringLiteral("L_DOKUMENTY"), QStringLiteral("UWAGI"));
    uwagi->addWidget(new QLabel(QStringLiteral("Uwagi:"), this));
    uwagi->addWidget(Edit7);
    v->addLayout(uwagi);

    auto* dol = new QHBoxLayout;
    Kalkulator = new QToolButton(this);
    Kalkulator->setText(QStringLiteral("Kalk."));
    Kalkulator->setToolTip(QStringLiteral("Kalkulator"));
    Button1 = new QPushButton(QStringLiteral("&Zapisz"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    dol->addWidget(Kalkulator);
    dol->addStretch(1);
    dol->addWidget(Button1);
    dol->addWidget(Button2);
    v->addLayout(dol);

    ui::connectGuarded(Button4, &QPushButton::clicked, this, [this](bool) { Button4Click(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
    ui::connectGuarded(Kalkulator, &QToolButton::clicked, this, [this](bool) { KalkulatorClick(); });
    // activated comes only from the user's choice, not from setCurrentIndex. With a signal sent
    // for both, loading a receipt in Przygotuj would run Zmiana_ft and replace the payment date
    // just loaded with today's.
    ui::connectGuarded(Wybor2, &QComboBox::activated, this, [this](int) { Zmiana_ft(); });
    ui::connectGuarded(Edit10, &QLineEdit::editingFinished, this, [this] { Edit10Exit(); });
    // editingFinished also comes when the field merely loses focus, so the number is checked only
    // after it has been typed in.
    ui::connectGuarded(Edit8, &QLineEdit::editingFinished, this, [this] {
        if (Edit8->isModified()) Zmiana_nr();
    });
}

// Takes over new line totals. The amount due adds the tax read from Edit10, so that field must be
// filled before this is called: gross 100,00 with tax 5,00 shows 105,00, while brutto_ stays
// 100,00.
void TDodawanie_pa::sumy(Kwota netto, Kwota brutto) {
    netto_ = netto;
    brutto_ = brutto;
    Label18->setText(Tekst_kwoty(netto));
    Label19->setText(Tekst_kwoty(brutto));
    const Kwota do_zaplaty = brutto + Kwota_pola(Edit10->text());
    Pokaz_platnosc(do_zaplaty, do_zaplaty, {});
}

QString TDodawanie_pa::Numer_dokumentu() const { return Edit8->text(); }

QString TDodawanie_pa::Opis_pracy() const {
    QString t = TFormularz_dokumentu::Opis_pracy();
    if (Rozliczenie.jest()) t += QStringLiteral(" (z rozliczenia pobytu)");
    return t;
}

// Totals taken afresh from the lines in the form's work area, independent of the netto_ and
// brutto_ it shows.
std::optional<Sumy_linii> TDodawanie_pa::Sumy_z_linii() {
    const Sumy_zawartosci s = Wynik_akcji(Obszar(), [](Stanowisko& st) { return Sumy_zawartosci_obszaru(st, 2); });
    return Sumy_linii{s.netto, s.brutto};
}

// Opens the form for a new receipt, resetting each field because the same window object is used
// again and still holds the previous receipt's values.
void TDodawanie_pa::Przygotuj() {
    Sprawdz_wolny();
    Otwieranie_okna otwarcie(obszar_);
    // Zero stands for a receipt not yet stored; Zmiana_nr passes it to the number check.
    id_dok_ = 0;
    const int nr = Przydziel_nr_dokumentu(QStringLiteral("PA"));
    Edit8->setText(QString::number(nr));
    Edit8->setModified(false);
    Datownik1->setDate(QDate::currentDate());
    Datownik2->setDate(QDate::currentDate());
    // Set before sumy(), which reads this field; otherwise the previous receipt's tax would enter
    // the amount due.
    Edit10->setText(QStringLiteral("0,00"));
    sumy({}, {});
    Edit7->clear();
    Pola_karty(false);
    Edit1->clear();
    Wybor1->setEditText({});
    Wybor2->setCurrentIndex(0);
    Pole_terminu(false);
    Wykonaj_akcje(obszar_, [](Stanowisko& st) { Wyczysc_pozycje_obszaru(st); });
    // Any settlement set earlier is dropped here, so a caller that hands one over has to do it
    // after this call.
    Rozliczenie = {};
    // Declared open only now, after the number has been assigned and the area cleared, the steps
    // that can fail.
    otwarcie.Otwarte();
    show();
    raise();
    Edit8->setFocus();
}

// Opens the form for a stored receipt: one action on the work area prepares the edit and returns
// the header that fills the fields.
void TDodawanie_pa::Przygotuj(int id_dok) {
    Sprawdz_wolny();
    Otwieranie_okna otwarcie(obszar_);
    Dane_paragonu d = Wynik_akcji(obszar_, [&](Stanowisko& st) { return Przygotuj_edycje_paragonu(st, id_dok); });
    // Kept until the save, when Naglowek() sends it back along with the corrected header. It is
    // moved out of d, so d.odczyt must not be used below.
    odczyt_ = std::move(d.odczyt);
    id_dok_ = d.id_dok;
    Wybrany_paragon = d.id_dok;
    Edit8->setText(QString::number(d.nr_dok));
    Edit8->setModified(false);
    Datownik1->setDate(Data(d.data_spr));
    Edit7->setText(d.uwagi);
    // Filled before sumy() for the same reason as in a new receipt: the amount due includes it.
    Edit10->setText(Tekst_kwoty(d.taksa));
    sumy(d.netto, d.brutto);
    // QDateEdit ignores an invalid date, so without this test an empty payment date would leave
    // the previous receipt's date in the field.
    Datownik2->setDate(d.termin.isEmpty() ? QDate::currentDate() : Data(d.termin));
    // indexOf gives -1 for a form of payment not on the list, and the first entry is then
    // selected.
    const int i = int(Formy_platnosci.indexOf(d.forma));
    Wybor2->setCurrentIndex(i < 0 ? 0 : i);
    Pola_karty(d.karta());
    Edit1->setText(d.karta() ? d.nr_karty : QString());
    Wybor1->setEditText(d.karta() ? d.wlasciciel : QString());
    Pole_terminu(d.forma == QLatin1String("przelew"));
    Rozliczenie = {};
    otwarcie.Otwarte();
    show();
    raise();
}

// Collects the form's state for the save. The totals come from netto_ and brutto_, not from the
// label texts, so they are those of the last sumy() call.
Naglowek_paragonu TDodawanie_pa::Naglowek() const {
    Naglowek_paragonu n;
    n.nr = Edit8->text().trimmed();
    n.data_spr = Data_z_pola(Datownik1->date());
    n.netto = netto_;
    n.brutto = brutto_;
    n.taksa = Kwota_pola(Edit10->text());
    n.forma = Wybor2->currentText();
    n.termin = Data_z_pola(Datownik2->date());
    n.nr_karty = Edit1->text().trimmed();
    n.wlasciciel = Wybor1->currentText().trimmed();
    n.uwagi = Edit7->text();
    // Only a correction has an earlier reading to send along.
    if (poprawianie_) n.odczyt = odczyt_;
    return n;
}

void TDodawanie_pa::Button4Click() { Otworz_zawartosc(); }

// Receives the totals when the contents editor closes; the mode is not needed, since both kinds of
// receipt treat them alike.
void TDodawanie_pa::Zamknieta_zawartosc(int, Kwota netto, Kwota brutto) { sumy(netto, brutto); }

// Recomputes the amount due from the corrected tax and the stored gross total: brutto_ 200,00 with
// tax 6,50 gives 206,50. The line totals stay untouched.
void TDodawanie_pa::Edit10Exit() {
    const Kwota taksa = Popraw_pole_kwoty(Edit10);
    Pokaz_platnosc(brutto_ + taksa, brutto_ + taksa, {});
}

// The date and card details belong to the previous choice, so they are cleared. activated is also
// sent when the same entry is picked again, and that clears them too.
void TDodawanie_pa::Zmiana_ft() {
    const QString forma = Wybor2->currentText();
    Pola_karty(forma == QLatin1String("karta"));
    Pole_terminu(forma == QLatin1String("przelew"));
    Datownik2->setDate(QDate::currentDate());
    Edit1->clear();
    Wybor1->setEditText({});
}

void TDodawanie_pa::Zmiana_nr() {
    // Cleared before the check, so that if a message takes the focus away and editingFinished
    // comes again, the check is not started a second time.
    Edit8->setModified(false);
    Sprawdz_numer(QStringLiteral("PA"), Data_z_pola(Datownik1->date()), Edit8, id_dok_);
}

void TDodawanie_pa::KalkulatorClick() {
    // Tried in this order until one starts; if none can be started, nothing happens and no message
    // is shown.
    for (const char* program : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"})
        if (QProcess::startDetached(QString::fromLatin1(program), {})) return;
}

// The settlement's hand-over: the new receipt's own; a corrected receipt has none.
Rozliczenie_paragonu TDodawanie_pa::Rozliczenie_formularza() const {
    return poprawianie_ ? Rozliczenie_paragonu{} : Rozliczenie;
}

void TDodawanie_pa::Button1Click() {
    // The tax field may still have the focus, for instance when saving with the Enter key, so its
    // exit step is run here to bring the amount up to date before the header is read.
    Edit10Exit();
    Sprawdz_sumy_przed_zapisem();
    const Naglowek_paragonu n = Naglowek();
    const Rozliczenie_paragonu r = Rozliczenie_formularza();
    const int id = id_dok_;
    const QString dzis = Data_dzis();
    // Both kinds of save run on the form's work area. Only the new receipt takes the settlement
    // and today's date; the correction takes the id of the receipt it replaces.
    const Zapisany_paragon z = Wynik_akcji(obszar_, [&](Stanowisko& st) {
        return poprawianie_ ? Zapisz_poprawiony_paragon(st, id, n) : Zapisz_nowy_paragon(st, n, r, dzis);
    });
    Wybrany_paragon = z.id_dok;
    // Must precede close(): closing runs Zamkniecie, which treats a settlement still present as
    // abandoned, undoes it and reports it cancelled, though the receipt has just been saved.
    if (!poprawianie_) Rozliczenie = {};
    close();
    // From here on the form is closed and its area given up, so the remaining steps use only z,
    // the result of the save.
    if (Po_zapisie) Po_zapisie(z.id_dok);
    for (const QString& k : z.komunikaty) msg::showMessage(k);
    if (!poprawianie_) {
        const QString reszta = Komunikat_reszty(z.reszta);
        if (!reszta.isEmpty()) msg::showMessage(reszta);
    }
    Rodzaj_zadania_fisk = 1;
    if (Drukarka_fiskalna == QLatin1String("T")) {
        // A new receipt always leads to the fiscal question; a corrected one only if its fiscal
        // mark and the setting for repeated printing call for it. The ordinary printout is started
        // here only when there is no fiscal printer.
        if (!poprawianie_ || Pytanie_fisk_po_poprawie(z.df, Powtorny_wydruk_fisk)) Zapytaj_o_druk_fisk(1, z.id_dok);
    } else if (Druk_zwykly) {
        Druk_zwykly(z.id_dok);
    }
}

// Runs on each close of the visible form, after a save as well as after a cancel. What tells them
// apart is the settlement: a save has already emptied it.
void TDodawanie_pa::Zamkniecie() {
    const Rozliczenie_paragonu r = Rozliczenie_formularza();
    // Emptied before the undo, while r keeps the copy, so a further close cannot undo the same
    // settlement twice.
    Rozliczenie = {};
    if (!poprawianie_ && r.jest()) {
        Wykonaj_akcje([&](Stanowisko& st) { Cofnij_rozliczenie_paragonu(st, r); });
        if (Paragony) Paragony->close();
        msg::showMessage(Tekst_anulowanego_rozliczenia(r.opis));
    }
    // Zero gives up the number held for this kind of document, whether or not it was used.
    Wykonaj_akcje([](Stanowisko& st) { numeracja::Zablokuj_numer(st, QStringLiteral("PA"), 0); });
    // The editor shows the lines of this area, so it is closed before the area is released.
    Zamknij_zawartosc_formularza();
    obszar_.Zwolnij();
}

void TDodawanie_pa::closeEvent(QCloseEvent* e) {
    // close() sends this event to a hidden window too, and a hidden form has nothing to clean up.
    // The guard keeps an error in the clean-up from escaping into Qt, so the window still closes.
    if (isVisible()) msg::guarded([this] { Zamkniecie(); });
    ui::Form::closeEvent(e);
}

// ---------------------------------------------------------------- information

TInformowanie_pa::TInformowanie_pa(QWidget* parent) : ui::Form(parent) {
    setObjectName("TInformowanie_pa");
    setWindowTitle(QStringLiteral("Informacja o paragonie"));
    auto* v = new QVBoxLayout(this);
    auto* gora = new QHBoxLayout;
    Label3 = new QLabel(this);
    Label24 = new QLabel(this);
    QFont f = Label3->font();
    f.setBold(true);
    Label3->setFont(f);
    Label24->setFont(f);
    Button4 = new QPushButton(QStringLiteral("Zawartość"), this);
    gora->addWidget(new QLabel(QStringLiteral("Paragon nr"), this));
    gora->addWidget(Label3);
    gora->addWidget(new QLabel(QStringLiteral("z dnia"), this));
    gora->addWidget(Label24);
    gora->addStretch(1);
    gora->addWidget(Button4);
    v->addLayout(gora);

    auto* srodek = new QHBoxLayout;
    auto* wartosc = new QGroupBox(QStringLiteral(" Wartość paragonu "), this);
    auto* gw = new QGridLayout(wartosc);
    Label18 = new QLabel(wartosc);
    Label19 = new QLabel(wartosc);
    gw->addWidget(new QLabel(QStringLiteral("Netto:"), wartosc), 0, 0);
    gw->addWidget(Label18, 0, 1, Qt::AlignRight);
    gw->addWidget(new QLabel(QStringLiteral("Brutto:"), wartosc), 1, 0);
    gw->addWidget(Label19, 1, 1, Qt::AlignRight);
    srodek->addWidget(wartosc);
    auto* taksa = new QGroupBox(QStringLiteral(" Opłata klimatyczna "), this);
    Label29 = new QLabel(taksa);
    (new QHBoxLayout(taksa))->addWidget(Label29, 0, Qt::AlignRight);
    srodek->addWidget(taksa);
    auto* zaplata = new QGroupBox(QStringLiteral(" Do zapłaty: "), this);
    Label20 = new QLabel(zaplata);
    (new QHBoxLayout(zaplata))->addWidget(Label20, 0, Qt::AlignRight);
    srodek->addWidget(zaplata);
    v->addLayout(srodek);

    auto* forma = new QGroupBox(QStringLiteral(" Forma i termin płatności "), this);
    auto* gf = new QGridLayout(forma);
    Edit3 = new QLineEdit(forma);
    Edit4 = new QLineEdit(forma);
    Label5 = new QLabel(QStringLiteral("Karta nr:"), forma);
    Edit1 = new QLineEdit(forma);
    Label4 = new QLabel(QStringLiteral("Właściciel karty:"), forma);
    Edit2 = new QLineEdit(forma);
    gf->addWidget(Edit3, 0, 0);
    gf->addWidget(Edit4, 0, 1);
    gf->addWidget(Label5, 1, 0);
    gf->addWidget(Edit1, 1, 1);
    gf->addWidget(Label4, 2, 0);
    gf->addWidget(Edit2, 2, 1);
    v->addWidget(forma);
    auto* uwagi = new QHBoxLayout;
    Edit7 = new QLineEdit(this);
    uwagi->addWidget(new QLabel(QStringLiteral("Uwagi:"), this));
    uwagi->addWidget(Edit7);
    v->addLayout(uwagi);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    v->addWidget(Button1, 0, Qt::AlignHCenter);
    // Read-only rather than disabled, so the text can still be selected and copied; the light
    // background keeps the fields legible.
    for (QLineEdit* e : {Edit3, Edit4, Edit1, Edit2, Edit7}) {
        e->setReadOnly(true);
        Szary(e, true);
    }
    ui::connectGuarded(Button4, &QPushButton::clicked, this, [this](bool) { Button4Click(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TInformowanie_pa::Pokaz(int id_dok) {
    Otwieranie_okna otwarcie(obszar_);
    // Header and lines are read in one action. The lines go into the view's own work area, apart
    // from those of a receipt being edited, and Button4Click opens them from there.
    const Dane_paragonu d = Wynik_akcji(obszar_, [&](Stanowisko& st) {
        Dane_paragonu w = Czytaj_paragon(st, id_dok);
        Wczytaj_pozycje_paragonu(st, id_dok);
        return w;
    });
    Label3->setText(d.caly_nr);
    Label24->setText(d.data_spr);
    Edit7->setText(d.uwagi);
    Label18->setText(Tekst_kwoty(d.netto));
    Label19->setText(Tekst_kwoty(d.brutto));
    Label20->setText(Tekst_kwoty(d.do_zaplaty()));
    Label29->setText(Tekst_kwoty(d.taksa));
    Edit3->setText(d.forma);
    Edit4->setText(d.termin);
    // The list type is spelled out because labels and edit fields have different pointer types,
    // from which a plain braced list cannot deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{Label5, Edit1, Label4, Edit2}) w->setEnabled(d.karta());
    Edit1->setText(d.karta() ? d.nr_karty : QString());
    Edit2->setText(d.karta() ? d.wlasciciel : QString());
    otwarcie.Otwarte();
    show();
    raise();
    Button1->setFocus();
}

void TInformowanie_pa::Button4Click() {
    // 13 is the editor's mode for this view; closeEvent closes the editor by the same number, so
    // the two must match. The area's key tells the editor whose lines to show.
    if (Pokaz_zawartosc) Pokaz_zawartosc(13, Label3->text(), obszar_.Klucz());
}

void TInformowanie_pa::closeEvent(QCloseEvent* e) {
    // A hidden view holds no area. For a visible one the editor goes first, since it still shows
    // lines of the area released next.
    if (isVisible()) {
        if (Zamknij_zawartosc) Zamknij_zawartosc(13);
        obszar_.Zwolnij();
    }
    ui::Form::closeEvent(e);
}

// Entry point for showing a receipt by id from elsewhere; it does nothing until the window has
// been created.
void Info_paragon(int id_dok) {
    if (Informowanie_pa) Informowanie_pa->Pokaz(id_dok);
}
