/*
 * Fills two kinds of list, bar charges and telephone calls, from one description function and one
 * list class that branches on a flag. A list button reads the room numbers and opens an add or
 * edit dialog. An edit also puts the row's key in Wybrany_bar or Wybrana_rozmowa, and the dialog's
 * save takes the key from there. Both saves pass through zapisz_oplate, which chooses by Tag
 * between the stay's charges window and the list, refreshes the one it chose and returns the saved
 * key. That key stays in the global while the dialog closes, then goes back to 0.
 */
#include "services/ui/Bar_tel.h"

#include "core/Akcja.h"
#include "core/Procedury.h"
#include "core/Sortowanie.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/Zaokraglanie.h"
#include "core/ui/Pole_kwoty.h"
#include "core/ui/Pole_tekstu.h"
#include "core/ui/Uprawnienia.h"
#include "core/ui/Usuwanie.h"
#include "guests_rooms/Pokoje.h"
#include "platform/ui/Guarded.h"
#include "services/Bar_tel.h"
#include "services/Zawartosc_pobytu.h"
#include "services/ui/Zawartosc_pobytu.h"
#include "stock/Stawki_vat.h"
#include "stock/ui/Okno_vat.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <map>
#include <stdexcept>

int Wybrany_bar = 0;
int Wybrana_rozmowa = 0;
// The windows start as null pointers, and the code here tests them before use, so a button or
// refresh whose window does not exist does nothing.
TBar* Bar = nullptr;
TBar* Tel = nullptr;
TDialog_bar* Dodawanie_ba = nullptr;
TDialog_bar* Edytowanie_ba = nullptr;
TDialog_tel* Dodawanie_te = nullptr;
TDialog_tel* Edytowanie_te = nullptr;

void Odswiez_bar() {
    if (Bar) Bar->Odswiez();
}

void Odswiez_tel() {
    if (Tel) Tel->Odswiez();
}

// Read anew at each call, so a dialog opened after a change of rooms offers the current numbers.
QStringList Wszystkie_pokoje() {
    return Wynik_akcji([](Stanowisko& st) { return Numery_pokoi(st); });
}

namespace {

// The codes and the texts to show for them travel together, because Wynik_akcji hands back one
// value.
struct Kody_vat {
    QStringList kody;
    std::map<QString, QString> teksty;
};

// Both reads run inside one action, and TDialog_bar::Pokaz calls this at each showing instead of
// keeping an older copy.
Kody_vat kody_vat() {
    return Wynik_akcji([](Stanowisko& st) { return Kody_vat{Kody_stawek_vat(st), Teksty_stawek_vat(st)}; });
}

// Refills a box and sets its text even when the list lacks it. With rooms 1 and 2 and the text
// "7", findText gives -1, so no item is selected, and an editable box then still shows "7". The
// edit text has to be set last, since changing the index overwrites it. A box that is not editable
// stays without a selection in that case.
void wypelnij(QComboBox* c, const QStringList& pozycje, const QString& tekst) {
    c->clear();
    c->addItems(pozycje);
    c->setCurrentIndex(c->findText(tekst));
    if (c->isEditable()) c->setEditText(tekst);
}

QDateEdit* datownik(QWidget* w) {
    auto* d = new QDateEdit(w);
    d->setCalendarPopup(true);
    d->setDisplayFormat("yyyy-MM-dd");
    return d;
}

QLineEdit* maska(QWidget* w, const QString& m) {
    auto* e = new QLineEdit(w);
    e->setInputMask(m);
    return e;
}

// Saves a charge and returns its key. For the stay's charges window (Tag 2) in the window's area:
// the stay's charges gathered again and the window on the saved row; else the list on it.
int zapisz_oplate(int tag, TZawart_oplat* okno, TBar* lista, const char* klucz,
                  const std::function<int(Stanowisko&, const uslugi::Pobyt_oplat*)>& zapisz,
                  const std::function<void(Stanowisko&, int id_pb)>& zbierz) {
    // Without a charges window, Tag 2 falls through to the list's way of saving, and the charge is
    // then saved with no stay given.
    if (tag == 2 && okno) {
        // A copy of the window's stay, so the save and the gathering work on the same stay
        // whatever happens to the window's model meanwhile.
        const uslugi::Pobyt_oplat pobyt = okno->Model.pobyt;
        // Saving and gathering share one action in the window's own work area. The window shows
        // the gathered work rows and not the charges themselves, so without zbierz a refresh would
        // still show the rows from before the save.
        const int id = Wynik_akcji(okno->Obszar(), [&](Stanowisko& st) {
            const int k = zapisz(st, &pobyt);
            zbierz(st, pobyt.id_pb);
            return k;
        });
        // The refresh comes first, as the saved row can be found only among the reread rows. If
        // the saved charge is not among them, the window goes to its first row.
        okno->Odswiez();
        if (!okno->Query1.locate(klucz, id)) okno->Query1.first();
        return id;
    }
    // The null stay tells the save that it was started from the list, and no work rows are
    // gathered.
    const int id = Wynik_akcji([&](Stanowisko& st) { return zapisz(st, nullptr); });
    // The list may be missing, and the charge is saved all the same. Otherwise the rows are reread
    // before Idz_do looks for the key, and Przyciski runs last, with the row already placed.
    if (lista) {
        lista->Odswiez();
        lista->Idz_do(id);
        lista->Przyciski();
    }
    return id;
}

}  // namespace

namespace {
// Builds the description that turns the common list class into one of the two lists; telefon picks
// the key, query, columns and codes together. These have to agree: ID_TELE or ID_BAR is also what
// the click handlers and zapisz_oplate look rows up by.
Opis_listy opis_bar_tel(bool telefon) {
    Opis_listy o;
    o.tytul = telefon ? QStringLiteral("Rozmowy telefoniczne") : QStringLiteral("Bar / Restauracja");
    o.klasa = telefon ? "TTel" : "TBar";
    o.klucz = telefon ? "ID_TELE" : "ID_BAR";
    o.sortowanie = telefon ? &Sortowanie_tel : &Sortowanie_bar;
    o.rozmiar = {telefon ? 620 : 720, 340};  // every bar column in sight
    o.tlumacz_sortowanie = [](const QString& s) { return Kolumna_sortowania(s); };
    o.select_z = telefon ? "select * from (" + uslugi::Sql_tel() + ") X" : QStringLiteral("select * from BAR");
    // The bar list leaves out the row with key 0, the value that stands for "no charge" in
    // Wybrany_bar. The calls need no filter, so their condition is one that holds for every row.
    o.warunek = telefon ? QStringLiteral("1 = 1") : QStringLiteral("ID_BAR <> 0");
    o.klucz_konczy_kolejnosc = true;
    // Counted without reading every row: a row placed near the end of a long list.
    o.lekki_z = telefon ? "select * from (" + uslugi::Sql_tel_lekki() + ") X" : QStringLiteral("select * from BAR");
    o.licznik = telefon ? uslugi::Licznik_rozmow : uslugi::Licznik_baru;
    if (telefon)
        o.kolumny = {{"DATA_TEL", QStringLiteral("Data"), 70},
                     {"GODZ_TEL", QStringLiteral("Godz."), 45},
                     {"NR_TEL", QStringLiteral("Nr tel."), 50},
                     {"CZAS", QStringLiteral("Czas"), 60},
                     {"NR_WYB", QStringLiteral("Nr wybierany"), 150},
                     {"KOSZT", QStringLiteral("Koszt"), 70, Qt::AlignRight | Qt::AlignVCenter}};
    else
        o.kolumny = {{"NR_PARAG", QStringLiteral("Nr parag."), 60},
                     {"DATA_BAR", QStringLiteral("Data"), 70},
                     {"GODZ_BAR", QStringLiteral("Godz."), 45},
                     {"NR_POK", QStringLiteral("Nr pok."), 50},
                     {"TOWAR", QStringLiteral("Grupa"), 160},
                     {"VAT_P", QStringLiteral("VAT"), 45},
                     {"WART_B", QStringLiteral("Wart.brutto"), 80, Qt::AlignRight | Qt::AlignVCenter}};
    // The first text of an entry is the name by which TBar's fields fetch their button through
    // Przycisk, and the menu entries below are fetched in the same way through Element_menu. A
    // name changed here must be changed in the class too.
    o.przyciski = {
        {"Dodawaj", QStringLiteral("Nowy towar"), &TBar::DodawajClick},
        {"Edytuj", QStringLiteral("Edytuj"), &TBar::EdytujClick},
        {"Usuwaj", QStringLiteral("Usuń"), &TBar::UsuwajClick},
    };
    o.menu = {
        {QStringLiteral("&Zamknij"), {}, &TBar::Zamknij},
        {QStringLiteral("&Edycja"),
         {
             {QStringLiteral("&Nowa pozycja"), &TBar::DodawajClick, "Nowapozycja1", Qt::Key_Insert},
             {QStringLiteral("&Popraw"), &TBar::EdytujClick, "Popraw1", Qt::Key_F4},
             {QStringLiteral("&Usuń"), &TBar::UsuwajClick, "Usu1", Qt::Key_Delete},
             Pozycja_menu::Separator(),
             Pozycja_menu::Nawigacja(),
         }},
    };
    o.prawa = true;
    o.kod_usuwania = telefon ? "TE" : "BA";
    o.zdarzenie = telefon ? "TELE" : "BAR";
    return o;
}
}  // namespace

// The base is built first, from the whole description, and the fields that fetch buttons and menu
// entries by name are initialised after it. The flag is kept because the handlers serve both
// lists.
TBar::TBar(bool telefon, QWidget* parent) : TLista(opis_bar_tel(telefon), parent), telefon_(telefon) {}

// Opens the add dialog with Tag 1, today's date, a zero amount and the other fields empty. The
// rooms are read first, before the dialog is touched.
void TBar::DodawajClick() {
    const QStringList pokoje = Wszystkie_pokoje();
    if (telefon_) {
        if (Dodawanie_te) Dodawanie_te->Pokaz(1, Data_dzis(), {}, {}, {}, Kwota(), {}, pokoje);
    } else if (Dodawanie_ba) {
        Dodawanie_ba->Pokaz(1, Data_dzis(), {}, {}, {}, {}, Kwota(), {}, pokoje);
    }
}

void TBar::EdytujClick() {
    if (Query1.isEmpty()) return;
    const QStringList pokoje = Wszystkie_pokoje();
    if (telefon_) {
        // The key has to be in the global as well as in the argument: Pokaz_edycje uses its
        // argument just to read the call, while the save takes the key from Wybrana_rozmowa.
        Wybrana_rozmowa = int(Query1.asInt("ID_TELE"));
        if (Edytowanie_te) Edytowanie_te->Pokaz_edycje(1, Wybrana_rozmowa, pokoje);
    } else {
        Wybrany_bar = int(Query1.asInt("ID_BAR"));
        if (Edytowanie_ba) Edytowanie_ba->Pokaz_edycje(1, Wybrany_bar, pokoje);
    }
}

void TBar::UsuwajClick() {
    // An empty list has no key to pass on. The codes below are the same "TE" and "BA" that the
    // description gives as kod_usuwania.
    if (Query1.isEmpty() || !Usuw) return;
    if (telefon_)
        Usuw->Pokaz(QStringLiteral("TE"), int(Query1.asInt("ID_TELE")));
    else
        Usuw->Pokaz(QStringLiteral("BA"), int(Query1.asInt("ID_BAR")));
}

// ------------------------------------------------------------------ charge dialogs

TDialog_oplaty::TDialog_oplaty(bool edycja, const char* nazwa, const QString& tytul, QWidget* parent)
    : QDialog(parent), edycja_(edycja) {
    setObjectName(nazwa);
    setWindowTitle(tytul);
    g_ = new QGridLayout(this);
    // The date, hour and room controls are created here, but the room gets its row from the
    // derived constructors, because the receipt number or the duration comes before it.
    Datownik1 = datownik(this);
    // In a Qt mask 0 is an optional digit and 9 a required one, so the hour may be entered as
    // "7:00".
    MaskEdit1 = maska(this, "09:99");
    Wybor1 = new QComboBox(this);
    Wybor1->setEditable(true);
    Wiersz(QStringLiteral("Data:"), Datownik1);
    Wiersz(QStringLiteral("Godz.:"), MaskEdit1);
}

// Leaves r_ on the next free row, so a derived constructor that wants to add something to the row
// just made uses r_ - 1.
void TDialog_oplaty::Wiersz(const QString& etykieta, QWidget* pole) {
    g_->addWidget(new QLabel(etykieta), r_, 0);
    g_->addWidget(pole, r_++, 1);
}

// Does not move r_ on, so a row added afterwards would land on top of the buttons; call it last.
void TDialog_oplaty::Wiersz_przyciskow() {
    Button1 = new QPushButton(QStringLiteral("&Zapisz"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    g_->addWidget(Button1, r_, 0);
    g_->addWidget(Button2, r_, 1);
    // Button1Click is virtual and is looked up at the click, so the save of the derived dialog
    // runs although the connection is made in the base. The other button closes without saving.
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

TDialog_bar::TDialog_bar(bool edycja, QWidget* parent)
    : TDialog_oplaty(edycja, edycja ? "TEdytowanie_ba" : "TDodawanie_ba",
                     edycja ? QStringLiteral("Edycja pozycji") : QStringLiteral("Dodawanie nowej pozycji "), parent) {
    Edit3 = new QLineEdit(this);
    Edit1 = new QLineEdit(this);
    Pole_kolumny(Edit1, QStringLiteral("BAR"), QStringLiteral("TOWAR"));
    Edit2 = new QLineEdit(this);
    Wybor2 = new QComboBox(this);
    // A new charge takes its VAT code from the list, while an edit also accepts a typed one, such
    // as a code the list no longer holds.
    Wybor2->setEditable(edycja);
    Wiersz(QStringLiteral("Nr paragonu:"), Edit3);
    Wiersz(QStringLiteral("Nr pok.:"), Wybor1);
    Wiersz(QStringLiteral("Grupa:"), Edit1);
    Wiersz(QStringLiteral("Wartość brutto:"), Edit2);
    // Puts the currency beside the value: the date, hour, receipt, room, group and value fill rows
    // 0 to 5, r_ is then 6, and the label goes to row 5.
    g_->addWidget(new QLabel(QStringLiteral("zł")), r_ - 1, 2);
    Wiersz(QStringLiteral("VAT:"), Wybor2);
    Wiersz_przyciskow();
    // The group and a typed VAT code are upper case as typed.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText moves the cursor to the end, so the position is saved and put back; otherwise a
        // letter typed in the middle of the group would throw the cursor out of place. setText
        // does not emit textEdited, so the handler does not call itself.
        const int k = Edit1->cursorPosition();
        Edit1->setText(t.toUpper());
        Edit1->setCursorPosition(k);
    });
    // A code typed into the edit dialog's box is upper case; a rate chosen from the list stays as shown.
    if (edycja)
        connect(Wybor2, &QComboBox::editTextChanged, this, [this](const QString& t) {
            // setEditText emits the same signal again, but the text is then equal to its upper
            // case form and the second call stops here.
            if (t != t.toUpper() && Wybor2->findText(t) < 0) Wybor2->setEditText(t.toUpper());
        });
    ui::connectGuarded(Edit2, &QLineEdit::editingFinished, this, [this] { Zmiana_ceny(); });
}

void TDialog_bar::Pokaz(int tag, const QString& data, const QString& godz, const QString& nr_parag,
                        const QString& nr_pok, const QString& grupa, Kwota brutto, const QString& kod_vat,
                        const QStringList& pokoje) {
    // The Tag given at this showing decides where the save goes, so a dialog object can serve the
    // list and the charges window in turn.
    Tag = tag;
    // Drops what an earlier edit had read, so it cannot go along with a different charge.
    odczyt_.Wyczysc();
    Datownik1->setDate(Data_z_tekstu(data));
    MaskEdit1->setText(godz);
    Edit3->setText(nr_parag);
    wypelnij(Wybor1, pokoje, nr_pok);
    Edit1->setText(grupa);
    Edit2->setText(Tekst_kwoty(brutto));
    const Kody_vat k = kody_vat();
    Wypelnij_kody_vat(Wybor2, k.kody, k.teksty, kod_vat);
    show();
    raise();
}

// Pokaz clears odczyt_, so the data just read is moved in after it; the other way round the save
// would get an empty one. The caller must also have set Wybrany_bar to this id, as the save uses
// the global.
void TDialog_bar::Pokaz_edycje(int tag, int id, const QStringList& pokoje) {
    uslugi::Oplata_bar o = Wynik_akcji([&](Stanowisko& st) { return uslugi::Czytaj_bar_do_edycji(st, id); });
    Pokaz(tag, o.data, o.godz, o.nr_parag, o.nr_pok, o.grupa, o.brutto, o.kod_vat, pokoje);
    odczyt_ = std::move(o.odczyt);
}

void TDialog_bar::Zmiana_ceny() { Popraw_pole_kwoty(Edit2); }

void TDialog_bar::Button1Click() {
    // Repeated here so that the amount is put in order even if the field has not yet reported the
    // end of editing.
    Zmiana_ceny();
    // The values go in by position, so their order must follow the fields of Oplata_bar.
    uslugi::Oplata_bar o{Data_z_pola(Datownik1->date()),
                         MaskEdit1->text(),
                         Edit3->text(),
                         Wybor1->currentText(),
                         Edit1->text(),
                         Kwota_pola(Edit2),
                         Kod_vat_pola(Wybor2)};
    if (edycja_) o.odczyt = odczyt_;
    // Key 0 asks for a new charge, whatever the global holds at that moment.
    const int id = edycja_ ? Wybrany_bar : 0;
    // If the save throws, the assignment, the closing and the reset are all skipped: the dialog
    // stays open with its entries, and Wybrany_bar still names the edited charge for another try.
    Wybrany_bar = zapisz_oplate(
        Tag, Zawart_bar, Bar, "ID_BAR",
        [&](Stanowisko& st, const uslugi::Pobyt_oplat* p) { return uslugi::Zapisz_bar(st, o, id, p); },
        [](Stanowisko& st, int id_pb) { uslugi::Zbierz_bar(st, id_pb); });
    close();
    Wybrany_bar = 0;
}

// ------------------------------------------------------------------ telephone dialogs

TDialog_tel::TDialog_tel(bool edycja, QWidget* parent)
    : TDialog_oplaty(edycja, edycja ? "TEdytowanie_te" : "TDodawanie_te",
                     edycja ? QStringLiteral("Edycja pozycji") : QStringLiteral("Dodawanie nowej pozycji"), parent) {
    MaskEdit2 = maska(this, "09:99:99");
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Pole_kolumny(Edit2, QStringLiteral("TELE"), QStringLiteral("NR_WYB"));
    Wiersz(QStringLiteral("Czas:"), MaskEdit2);
    Wiersz(QStringLiteral("Nr pok.:"), Wybor1);
    Wiersz(QStringLiteral("Koszt brutto:"), Edit1);
    // The cost is the fifth row, number 4, and r_ is already 5 at this point, hence r_ - 1.
    g_->addWidget(new QLabel(QStringLiteral("zł")), r_ - 1, 2);
    Wiersz(QStringLiteral("Nr wybierany:"), Edit2);
    Wiersz_przyciskow();
    ui::connectGuarded(Edit1, &QLineEdit::editingFinished, this, [this] { Zmiana_ceny(); });
}

void TDialog_tel::Pokaz(int tag, const QString& data, const QString& godz, const QString& czas, const QString& nr_pok,
                        Kwota koszt, const QString& nr_wyb, const QStringList& pokoje) {
    Tag = tag;
    odczyt_.Wyczysc();
    Datownik1->setDate(Data_z_tekstu(data));
    MaskEdit1->setText(godz);
    MaskEdit2->setText(czas);
    wypelnij(Wybor1, pokoje, nr_pok);
    Edit1->setText(Tekst_kwoty(koszt));
    Edit2->setText(nr_wyb);
    show();
    raise();
}

// The same order as for a bar charge: the fields are shown first, then the read data is moved in,
// because Pokaz clears it. Wybrana_rozmowa must already hold this id when the user saves.
void TDialog_tel::Pokaz_edycje(int tag, int id, const QStringList& pokoje) {
    uslugi::Rozmowa r = Wynik_akcji([&](Stanowisko& st) { return uslugi::Czytaj_rozmowe_do_edycji(st, id); });
    Pokaz(tag, r.data, r.godz, r.czas, r.nr_pok, r.koszt, r.nr_wyb, pokoje);
    odczyt_ = std::move(r.odczyt);
}

void TDialog_tel::Zmiana_ceny() { Popraw_pole_kwoty(Edit1); }

// Works as the bar dialog's save does, with key 0 for a new call and the calls gathered again when
// the charges window opened the dialog. Wybrana_rozmowa is cleared after a save that went through;
// an exception leaves it and the dialog as they were.
void TDialog_tel::Button1Click() {
    Zmiana_ceny();
    uslugi::Rozmowa r{Data_z_pola(Datownik1->date()), MaskEdit1->text(), MaskEdit2->text(),
                      Wybor1->currentText(),          Kwota_pola(Edit1), Edit2->text()};
    if (edycja_) r.odczyt = odczyt_;
    const int id = edycja_ ? Wybrana_rozmowa : 0;
    Wybrana_rozmowa = zapisz_oplate(
        Tag, Zawart_tel, Tel, "ID_TELE",
        [&](Stanowisko& st, const uslugi::Pobyt_oplat* p) { return uslugi::Zapisz_rozmowe(st, r, id, p); },
        [](Stanowisko& st, int id_pb) { uslugi::Zbierz_tel(st, id_pb); });
    close();
    Wybrana_rozmowa = 0;
}
