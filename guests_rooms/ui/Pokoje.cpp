/*
 * Runs the room list and its dialogs for adding, editing, filtering, room information and faults.
 * The list is built from a description that names its query, columns, buttons and menus. Changes
 * go to the database inside actions, and after a successful save the dialogs for adding, editing
 * and faults call Odswiez_na so that the list shows the room concerned. The dialogs are single
 * shared objects that the list fills before showing, so they must exist before its commands run.
 * Editing also relies on the price calculation window Kalk_cen, which holds the prices and the VAT
 * code until the room is saved.
 */
#include "guests_rooms/ui/Pokoje.h"

#include "core/Akcja.h"
#include "core/Procedury.h"
#include "core/Ustawienia.h"
#include "core/ui/Odswiezanie.h"
#include "core/ui/Pole_tekstu.h"
#include "core/ui/Uprawnienia.h"
#include "guests_rooms/Pokoje.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "platform/ui/Guarded.h"
#include "stock/ui/Kalkulacja_cen.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

TPokoje* Pokoje = nullptr;
TAwaria* Awaria = nullptr;
TInformowanie_po* Informowanie_po = nullptr;
TFiltrowanie_po* Filtrowanie_po = nullptr;
TDodawanie_pok* Dodawanie_pok = nullptr;
TEdytowanie_po* Edytowanie_po = nullptr;

void Odswiez_pokoje() { Pokoje->Odswiez(); }

namespace {
// Hands both buttons back through the reference parameters; connecting them is left to the caller.
// The returned layout has no parent yet and must be added to the form's layout, which then owns
// it. The first button is the default and so answers Enter.
QHBoxLayout* przyciski(QWidget* w, QPushButton*& b1, const QString& t1, QPushButton*& b2, const QString& t2) {
    auto* h = new QHBoxLayout;
    b1 = new QPushButton(t1, w);
    b1->setDefault(true);
    b2 = new QPushButton(t2, w);
    h->addWidget(b1);
    h->addWidget(b2);
    return h;
}
}  // namespace

// ---------------------------------------------------------------- list

namespace {
// The description is complete before the TLista part of the window is constructed, so it can hold
// only member pointers and plain data, nothing taken from a finished TPokoje.
Opis_listy opis_pokoi() {
    using P = TPokoje;
    Opis_listy o;
    o.tytul = QStringLiteral("Pokoje");
    o.klasa = "TPokoje";
    o.klucz = "NR_POK";
    o.sortowanie = &Sortowanie_pokoje;
    o.filtr = &Filtr_pokoje;
    o.rozmiar = {760, 380};
    o.wysrodkuj = false;
    o.select_z = Zapytanie_pokoi();
    o.warunek = Warunek_pokoi();
    o.kolumny = {
        {"STATUS",
         QStringLiteral("St."),
         30,
         Qt::AlignCenter,
         {{"W", QStringLiteral("wolny")}, {"Z", QStringLiteral("zajęty")}}},
        {"STAN_POK", QStringLiteral("Stan pokoju"), 80, Qt::AlignCenter},
        {"NR_POK", QStringLiteral("Nr"), 40},
        {"MIEJSCA", QStringLiteral("Miejsc"), 45},
        {"STAND", QStringLiteral("Standard"), 110},
        {"PIETRO", QStringLiteral("P"), 25, Qt::AlignCenter},
        {"NR_TEL", QStringLiteral("Telefon"), 55},
        {"OPIS", QStringLiteral("Opis"), 160},
    };
    // Each of the nine price groups gets two neighbouring columns: group 3 gives CENA_N_3 under
    // "Cena n.3" and CENA_B_3 under "Cena b.3". The query has to supply all eighteen fields under
    // these names.
    for (int g = 1; g <= 9; ++g) {
        o.kolumny.push_back(
            {QString("CENA_N_%1").arg(g), QString("Cena n.%1").arg(g), 70, Qt::AlignRight | Qt::AlignVCenter});
        o.kolumny.push_back(
            {QString("CENA_B_%1").arg(g), QString("Cena b.%1").arg(g), 70, Qt::AlignRight | Qt::AlignVCenter});
    }
    o.przyciski = {
        {"Dodawaj", QStringLiteral("Nowy pokój"), &P::DodawajClick},
        {"Edytuj", QStringLiteral("Popraw"), &P::EdytujClick},
        {"Usuwaj", QStringLiteral("Usuń pokój"), &P::UsuwajClick},
        {"Informuj", QStringLiteral("Informacja o pokoju"), &P::InformacjaClick},
        {"Filtruj", QStringLiteral("Filtrowanie pokoi"), &P::FiltrujClick},
        {"Sprzatanie", QStringLiteral("Sprzątanie"), &P::SprzatanieClick},
        {"Awaria", QStringLiteral("Awaria"), &P::Awaria_pokojuClick},
    };
    // Takes a pointer to a std::function member and looks at it only when the menu entry is
    // clicked. A print function assigned after the window was built is therefore still found, and
    // an empty one does nothing. The cast holds because this description is used only by the
    // TPokoje constructor.
    auto druk = [](std::function<void()> P::*wydruk) {
        return [wydruk](TLista& l) {
            if (auto& f = static_cast<P&>(l).*wydruk) f();
        };
    };
    o.menu = {
        {QStringLiteral("&Menu"),
         {
             {QStringLiteral("&Drukuj do sprzątania"), druk(&P::Druk_sprzClick)},
             {QStringLiteral("Dr&ukuj awarie"), druk(&P::Druk_naprClick)},
             {QStringLiteral("&Zamknij"), &P::Zamknij},
         }},
        {QStringLiteral("&Edycja"),
         {
             {QStringLiteral("&Dodaj nowy pokój"), &P::DodawajClick, "Dodajnowypokj1", Qt::Key_Insert},
             {QStringLiteral("&Edytuj"), &P::EdytujClick, "Popraw1"},
             {QStringLiteral("&Usuń"), &P::UsuwajClick, "Usu1", Qt::Key_Delete},
             {QStringLiteral("&Informacja o pokoju"), &P::InformacjaClick, "Informacjaopokoju1"},
             Pozycja_menu::Separator(),
             Pozycja_menu::Nawigacja(),
         }},
        {QStringLiteral("&Filtrowanie"), {{QStringLiteral("&Filtrowanie"), &P::FiltrujClick, "Filtrowanie1"}}},
        {QStringLiteral("Sprząta&nie"), {}, &P::SprzatanieClick},
        {QStringLiteral("&Awaria"), {}, &P::Awaria_pokojuClick},
    };
    o.wybor = &P::InformacjaClick;
    o.prawa = true;
    o.zdarzenie = "POBYT";
    return o;
}
}  // namespace

// Inserting at position i puts the four panels at the front of the bar in the order of the fields
// that Pokaz_wyposazenie reads; the two orders must stay the same.
TPokoje::TPokoje(QWidget* parent) : TLista(opis_pokoi(), parent) {
    // Amenity panels before the filter panel.
    const int szer[4] = {50, 100, 50, 100};
    for (int i = 0; i < 4; ++i) {
        Panele[i] = new QLabel(Pasek);
        Panele[i]->setFixedWidth(szer[i]);
        Panele[i]->setAlignment(Qt::AlignCenter);
        Pasek->insertWidget(i, Panele[i]);
    }
    connect(&Query1, &data::DataSet::currentChanged, this, [this](int) { Pokaz_wyposazenie(); });
}

// The panels are filled again explicitly, so they match the reloaded row without relying on the
// row change signal.
void TPokoje::Odswiez() {
    TLista::Odswiez();
    Pokaz_wyposazenie();
}

// Gives the number of the current row; most callers leave beforehand if the list is empty.
int TPokoje::Nr() const { return int(Query1.asInt("NR_POK")); }

// Reloading comes first, because only then can a room that was just added be found; the panels
// follow once the position is final.
void TPokoje::Odswiez_na(int nr) {
    Odswiez();
    Idz_do(nr);
    Pokaz_wyposazenie();
}

// Without a current row all four panels become empty, so nothing remains of the room shown before.
// The buttons are brought up to date here as well, which makes it the last step after each change
// of position.
void TPokoje::Pokaz_wyposazenie() {
    const bool jest = !Query1.isEmpty() && Query1.currentRow() >= 0;
    const char* pola[4] = {"TEL", "LAZ", "TV", "INTERNET"};
    const QString napisy[4] = {"TEL", QStringLiteral("ŁAZIENKA"), "TV", "INTERNET"};
    for (int i = 0; i < 4; ++i) Panele[i]->setText(jest && Query1.asInt(pola[i]) == 1 ? napisy[i] : QString());
    Przyciski();
}

void TPokoje::DodawajClick() {
    Dodawanie_pok->Edit1->clear();
    Dodawanie_pok->show();
    Dodawanie_pok->Edit1->setFocus();
}

// The room is read anew from the database, not from the list row, and in the same action as the
// names of the standards. If that fails, the dialog is neither filled nor opened.
void TPokoje::EdytujClick() {
    if (Query1.isEmpty()) return;
    const int nr = Nr();
    QStringList standardy;
    Dane_pokoju d;
    if (!Wykonaj_akcje([&](Stanowisko& st) {
            standardy = Nazwy_standardow(st);
            d = Wczytaj_pokoj(st, nr, Grupa_cen);
        }))
        return;
    TEdytowanie_po* e = Edytowanie_po;
    // Kept in the dialog and returned unchanged in d.odczyt on saving, so Zapisz_pokoj gets the
    // value that came with this reading.
    e->Odczyt = d.odczyt;
    e->Wybor1->clear();
    e->Wybor1->addItems(standardy);
    e->Edit1->setText(QString::number(nr));
    // Must follow addItems: filling an empty combo box selects its first entry, which would
    // replace the room's own standard.
    e->Wybor1->setEditText(d.standard);
    e->CSEdit1->setValue(d.miejsca);
    e->CSEdit2->setValue(d.pietro);
    e->Edit3->setText(d.opis);
    e->CB1->setChecked(d.tel);
    e->Edit2->setText(d.nr_tel);
    // Called by hand because setChecked does not emit clicked. It has to come after the number is
    // set, since for a room without a telephone it also clears the number field.
    e->CB1Click();
    e->CB2->setChecked(d.laz);
    e->CB3->setChecked(d.tv);
    e->CB4->setChecked(d.internet);
    // The calculation window is filled even if the user never opens it, because saving reads the
    // prices and the VAT code from its fields. Without this step the values of another room could
    // be stored.
    Kalk_cen->Kalk.Ustaw_pokoj(d.cena_n, d.cena_b, d.kod_vat, d.vat_p);
    Kalk_cen->Pokaz();
    Kalk_cen->Ceny_zakupu(false);
    e->show();
    e->Button1->setFocus();
}

void TPokoje::UsuwajClick() {
    // fetchAll loads the remaining rows to get the full number; an empty list gives 0. The check
    // runs inside an action, and if it refuses, the method ends before the question is asked.
    int wierszy = Query1.isEmpty() ? 0 : Query1.fetchAll();
    if (!Wykonaj_akcje([&](Stanowisko&) { Sprawdz_usuwanie_pokoju(wierszy); })) return;
    // Read before the question and the reload, so the removal applies to the room that was current
    // when the command was given.
    const int nr = Nr();
    if (msg::askYesNo(msg::applicationCaption(), QStringLiteral("Czy na pewno usunąć pokój ?")))
        Wykonaj_akcje([&](Stanowisko& st) { Usun_pokoj(st, nr); });
    Odswiez();
    Query1.first();
    Pokaz_wyposazenie();
}

// Everything comes from the current list row, without a new read. The telephone number is filled
// in only if the room has a telephone, and the fault text only in the fault state, so old contents
// of these fields are not shown.
void TPokoje::InformacjaClick() {
    if (Query1.isEmpty()) return;
    const bool awaria = Query1.asString("STAN_POK") == Stan_awaria;
    const bool tel = Query1.asInt("TEL") == 1;
    auto tak = [&](const char* pole) {
        return Query1.asInt(pole) == 1 ? QStringLiteral("tak") : QStringLiteral("nie");
    };
    // The arguments are split because one arg call with several strings takes at most nine; the
    // second call fills %10 to %12.
    Informowanie_po->Tekst->setText(
        QStringLiteral(
            "Pokój nr %1    Standard: %2\nIlość miejsc: %3    Telefon: %4, Łazienka: %5, TV: %6, Internet: %7\n"
            "Nr tel.: %8    Piętro: %9\nStan pokoju: %10\nAwarie: %11\n Opis \n%12")
            .arg(Query1.asString("NR_POK"), Query1.asString("STAND"), Query1.asString("MIEJSCA"), tak("TEL"),
                 tak("LAZ"), tak("TV"), tak("INTERNET"), tel ? Query1.asString("NR_TEL") : QString(),
                 Query1.asString("PIETRO"))
            .arg(Query1.asString("STAN_POK"), awaria ? Query1.asString("CO_NAPRAWIC") : QString(),
                 Query1.asString("OPIS")));
    // Only W counts as free; any other status is shown as occupied.
    const bool wolny = Query1.asString("STATUS") == "W";
    Informowanie_po->Wolny->setText(QStringLiteral("Pokój ") +
                                    (wolny ? QStringLiteral("wolny") : QStringLiteral("zajęty")));
    Informowanie_po->Wolny->setStyleSheet(wolny ? "color: green" : "color: red");
    Informowanie_po->show();
    Informowanie_po->Button1->setFocus();
}

// The choices are rebuilt at each opening, but the check boxes keep their state from the last
// time. The texts offered here are what Button1Click later hands to Filtr_pokoi, so changing a
// label also changes the input of the filter.
void TPokoje::FiltrujClick() {
    TFiltrowanie_po* f = Filtrowanie_po;
    f->Wybor1->clear();
    f->Wybor1->addItems({QStringLiteral("Wolne"), QStringLiteral("Zajęte")});
    f->Wybor2->clear();
    f->Wybor2->addItems({Stan_ok, Stan_awaria, Stan_sprzatanie});
    f->show();
    f->Button1->setFocus();
}

// Switches the cleaning state and then moves one row down, so repeated clicks work through the
// list room by room. With the third row current, a click handles that room and leaves the fourth
// one current.
void TPokoje::SprzatanieClick() {
    if (Query1.isEmpty()) return;
    const int nr = Nr();
    const int wiersz = Query1.currentRow();
    // Stays false if the action fails or nothing was written; then the list is not reloaded and
    // only the old row is restored before moving on.
    bool zapisano = false;
    Wykonaj_akcje([&](Stanowisko& st) { zapisano = Przelacz_sprzatanie(st, nr); });
    if (zapisano) {
        Odswiez_na(nr);
    } else {
        Query1.moveTo(wiersz);
    }
    Query1.next();
    Pokaz_wyposazenie();
}

void TPokoje::Awaria_pokojuClick() {
    if (Query1.isEmpty()) return;
    const int nr = Nr();
    QString stan;
    // The state is read from the database, because another workstation may have changed it since
    // the list was loaded.
    Wykonaj_akcje([&](Stanowisko& st) { stan = Stan_pokoju(st, nr); });
    // A room in order gets the fault dialog, with its number carried in Tag; a room with a fault
    // gets the question whether it was repaired. In any other state, such as cleaning, only the
    // list is refreshed. The leading :: selects the global dialog and not a member of the same
    // name.
    if (stan == Stan_ok) {
        ::Awaria->Label1->setText(Naglowek_awarii(nr));
        ::Awaria->Edit1->clear();
        ::Awaria->Tag = nr;
        ::Awaria->show();
        ::Awaria->Edit1->setFocus();
    } else if (stan == Stan_awaria) {
        if (msg::askYesNo(msg::applicationCaption(), QStringLiteral("Czy awaria została usunięta ?")))
            Wykonaj_akcje([&](Stanowisko& st) { Usun_awarie(st, nr); });
    }
    // Also runs right after the fault dialog is shown, as show does not wait for it; the dialog
    // refreshes the list once more after saving.
    Odswiez_na(nr);
}

// ---------------------------------------------------------------- fault, information, filter

TAwaria::TAwaria(QWidget* parent) : ui::Form(parent) {
    setObjectName("TAwaria");
    setWindowTitle(QStringLiteral("Awaria"));
    auto* v = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Edit1 = new QLineEdit(this);
    Pole_kolumny(Edit1, QStringLiteral("L_POKOJE"), QStringLiteral("CO_NAPRAWIC"));
    v->addWidget(Label1);
    v->addWidget(Edit1);
    v->addLayout(przyciski(this, Button1, QStringLiteral("&Zapisz"), Button2, QStringLiteral("&Anuluj")));
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
}

// The room number comes from Tag, not from the list, whose current row may have changed while the
// dialog was open. If saving fails, the dialog stays open with the description.
void TAwaria::Button1Click() {
    const int nr = Tag;
    const QString opis = Edit1->text();
    if (!Wykonaj_akcje([&](Stanowisko& st) { Zapisz_awarie(st, nr, opis); })) return;
    close();
    Pokoje->Odswiez_na(nr);
}

TInformowanie_po::TInformowanie_po(QWidget* parent) : ui::Form(parent) {
    setObjectName("TInformowanie_po");
    setWindowTitle(QStringLiteral("Informacja o pokoju"));
    auto* v = new QVBoxLayout(this);
    Tekst = new QLabel(this);
    Tekst->setStyleSheet("color: navy");
    Wolny = new QLabel(this);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    v->addWidget(Tekst);
    v->addWidget(Wolny);
    v->addWidget(Button1);
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
}

TFiltrowanie_po::TFiltrowanie_po(QWidget* parent) : ui::Form(parent) {
    setObjectName("TFiltrowanie_po");
    setWindowTitle(QStringLiteral("Filtrowanie pokoi"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Filtruj wg:"), this), 0, 0);
    CB1 = new QCheckBox(QStringLiteral("Status pokoi:"), this);
    CB2 = new QCheckBox(QStringLiteral("Stan pokoi:"), this);
    Wybor1 = new QComboBox(this);
    Wybor2 = new QComboBox(this);
    g->addWidget(CB1, 1, 0);
    g->addWidget(Wybor1, 1, 1);
    g->addWidget(CB2, 2, 0);
    g->addWidget(Wybor2, 2, 1);
    g->addLayout(przyciski(this, Button1, QStringLiteral("&OK"), Button2, QStringLiteral("&Anuluj")), 3, 0, 1, 2);
    // activated is emitted only when the user chooses an entry. Filling the lists in FiltrujClick
    // therefore does not tick the boxes, while choosing a value switches its condition on.
    connect(Wybor1, &QComboBox::activated, CB1, [this](int) { CB1->setChecked(true); });
    connect(Wybor2, &QComboBox::activated, CB2, [this](int) { CB2->setChecked(true); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
}

// The list holds a pointer to Filtr_pokoje from its description, so the new condition has to be
// stored before the refresh. An unticked box is passed on together with its text, and Filtr_pokoi
// receives both.
void TFiltrowanie_po::Button1Click() {
    Filtr_pokoje.ustaw(
        {Filtr_pokoi(CB1->isChecked(), Wybor1->currentText(), CB2->isChecked(), Wybor2->currentText()), {}});
    close();
    Odswiez_pokoje();
}

// ---------------------------------------------------------------- add and edit

TDodawanie_pok::TDodawanie_pok(QWidget* parent) : ui::Form(parent) {
    setObjectName("TDodawanie_pok");
    setWindowTitle(QStringLiteral("Dodawanie pokoju"));
    auto* f = new QFormLayout(this);
    Edit1 = new QLineEdit(this);
    f->addRow(QStringLiteral("Podaj numer pokoju:"), Edit1);
    f->addRow(przyciski(this, Button1, QStringLiteral("&Zapisz"), Button2, QStringLiteral("&Anuluj")));
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
}

void TDodawanie_pok::Button1Click() {
    const QString tekst = Edit1->text();
    int nr = 0;
    // Recognises the refusal by its exact wording. If the message of Dodaj_pokoj is changed, this
    // text has to follow, or the number field is no longer cleared for a new entry. After other
    // refusals the typed number stays for correction.
    const auto po_odmowie = [this](const msg::Odmowa& o) {
        if (o.tekst() == QStringLiteral("Jest już pokój o tym numerze !")) {
            Edit1->clear();
            Edit1->setFocus();
        }
    };
    // The number is known only from the result of Dodaj_pokoj, which receives the raw text; the
    // list then moves to that room.
    if (!Wykonaj_akcje([&](Stanowisko& st) { nr = Dodaj_pokoj(st, tekst); }, po_odmowie)) return;
    Pokoje->Odswiez_na(nr);
    close();
}

TEdytowanie_po::TEdytowanie_po(QWidget* parent) : ui::Form(parent) {
    setObjectName("TEdytowanie_po");
    setWindowTitle(QStringLiteral("Zmiana danych o pokoju"));
    auto* g = new QGridLayout(this);
    Edit1 = new QLineEdit(this);
    // The number identifies the room to be saved and is read back from this field, so it must not
    // be editable.
    Edit1->setReadOnly(true);
    Edit1->setFrame(false);
    Edit1->setStyleSheet("background: #d4d0c8");
    Wybor1 = new QComboBox(this);
    Wybor1->setEditable(true);
    CSEdit1 = new QSpinBox(this);
    // A spin box forces values into its range: setValue(0) would show 1. The upper limit equals
    // the eight occupant slots of the guest picker.
    CSEdit1->setRange(1, 8);
    CSEdit2 = new QSpinBox(this);
    CSEdit2->setRange(0, 15);
    // While a number is being typed no intermediate value is reported: entering 12 gives one
    // valueChanged with 12, not one with 1 before it.
    for (QSpinBox* s : {CSEdit1, CSEdit2}) s->setKeyboardTracking(false);
    CB1 = new QCheckBox(QStringLiteral("Telefon"), this);
    CB2 = new QCheckBox(QStringLiteral("Łazienka"), this);
    CB3 = new QCheckBox(QStringLiteral("TV"), this);
    CB4 = new QCheckBox(QStringLiteral("Internet"), this);
    Label4 = new QLabel(QStringLiteral("Nr tel.:"), this);
    Edit2 = new QLineEdit(this);
    Pole_kolumny(Edit2, QStringLiteral("L_POKOJE"), QStringLiteral("NR_TEL"));
    Edit3 = new QLineEdit(this);
    Pole_kolumny(Edit3, QStringLiteral("L_POKOJE"), QStringLiteral("OPIS"));
    Button1 = new QPushButton(QStringLiteral("&Zapisz"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Kalkulacja cen"), this);
    Button3 = new QPushButton(QStringLiteral("&Anuluj"), this);
    g->addWidget(new QLabel(QStringLiteral("Pokój nr "), this), 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Standard:"), this), 1, 0);
    g->addWidget(Wybor1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Ilość miejsc:"), this), 2, 0);
    g->addWidget(CSEdit1, 2, 1);
    g->addWidget(CB1, 3, 0);
    g->addWidget(CB2, 3, 1);
    g->addWidget(CB3, 3, 2);
    g->addWidget(Label4, 4, 0);
    g->addWidget(Edit2, 4, 1);
    g->addWidget(CB4, 4, 2);
    g->addWidget(new QLabel(QStringLiteral("Piętro:"), this), 5, 0);
    g->addWidget(CSEdit2, 5, 1);
    g->addWidget(Button2, 5, 2);
    g->addWidget(new QLabel(QStringLiteral(" Opis "), this), 6, 0);
    g->addWidget(Edit3, 6, 1, 1, 2);
    g->addWidget(Button1, 7, 1);
    g->addWidget(Button3, 7, 2);
    // Uses clicked, not toggled, so loading a room does not run the handler between two fields.
    ui::connectGuarded(CB1, &QCheckBox::clicked, this, [this](bool) { CB1Click(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, &QWidget::close);
}

// Runs after a click and once while a room is being loaded. Switching the telephone off clears the
// number at once, so an old number cannot be saved with it; ticking the box again does not bring
// it back.
void TEdytowanie_po::CB1Click() {
    const bool tel = CB1->isChecked();
    Label4->setEnabled(tel);
    Edit2->setEnabled(tel);
    Edit2->setStyleSheet(tel ? QString() : QStringLiteral("background: #d4d0c8"));
    if (tel)
        Edit2->setFocus();
    else
        Edit2->clear();
}

// Prepares the calculation window before showing it: the VAT rates are loaded, the purchase prices
// switched off and Tag set to 0. The prices entered there reach the room only when this dialog is
// saved.
void TEdytowanie_po::Button2Click() {
    Kalk_cen->Wczytaj_stawki_vat();
    Kalk_cen->Ceny_zakupu(false);
    Kalk_cen->Tag = 0;
    Kalk_cen->show();
    Kalk_cen->Edit2->setFocus();
}

void TEdytowanie_po::Button1Click() {
    Dane_pokoju d;
    d.nr = Edit1->text().toInt();
    d.standard = Wybor1->currentText();
    d.miejsca = CSEdit1->value();
    d.pietro = CSEdit2->value();
    d.tel = CB1->isChecked();
    d.nr_tel = Edit2->text();
    d.laz = CB2->isChecked();
    d.tv = CB3->isChecked();
    d.internet = CB4->isChecked();
    d.opis = Edit3->text();
    d.kod_vat = Kalk_cen->Wybor1->currentText();
    d.odczyt = Odczyt;
    // The price texts are converted inside the action, so a refusal raised by the conversion is
    // handled like one raised by saving: the dialog stays open and nothing is reloaded. Grupa_cen
    // should be the same as at loading, since it selects which group's prices are read and
    // written.
    if (!Wykonaj_akcje([&](Stanowisko& st) {
            d.cena_n = Kalkulacja_cen::Cena(Kalk_cen->Edit2->text());
            d.cena_b = Kalkulacja_cen::Cena(Kalk_cen->Edit4->text());
            Zapisz_pokoj(st, d, Grupa_cen);
        }))
        return;
    Pokoje->Odswiez_na(d.nr);
    close();
}

// Sets Ceny_zakupu back to true for the other users of the calculation window. Being tied to
// hiding, it covers saving, cancelling and closing the window alike. The check for null allows
// hiding while no calculation window exists.
void TEdytowanie_po::hideEvent(QHideEvent* e) {
    if (Kalk_cen) Kalk_cen->Ceny_zakupu(true);
    ui::Form::hideEvent(e);
}
