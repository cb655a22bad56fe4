/*
 * Builds the list of current stays with its toolbar and menu, and the window that filters it.
 * Toolbar and menu commands share the same handlers, which act on the current row of Query1 and do
 * nothing when the list is empty, apart from those that need no row. Work of other windows is
 * reached through callable members or global window pointers, each tested before use, so a part
 * that is not connected simply does not respond. The filter window writes Filtr_pobyt, whose
 * address the list was given, and then has the list read again. Settlement commands also depend on
 * user rights, which are applied before their availability is marked.
 */
#include "stays/ui/Pobyt.h"

#include "core/Akcja.h"
#include "core/Sortowanie.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/ui/Odswiezanie.h"
#include "core/ui/Uprawnienia.h"
#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"
#include "reservations/ui/Druk_rezerwacji.h"
#include "stays/Druk_pobytow.h"
#include "stays/Usuwanie_pobytu.h"
#include "stays/Wyjazd.h"
#include "stays/ui/Informacja_pobyt.h"
#include "stays/ui/Usuwanie_pobytu.h"
#include "stays/ui/Wyjazd.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TPobyt* Pobyt = nullptr;
TFiltrowanie_pb* Filtrowanie_pb = nullptr;
TDruk_re* Druk_pb = nullptr;

// The reservations' print window serves here too, given another name, title, row source and PDF
// file name. It is created without a parent, so the caller has to take care of its lifetime.
TDruk_re* Utworz_druk_pb() {
    return new TDruk_re(QStringLiteral("TDruk_pb"), QStringLiteral("Drukowanie listy pobytów"), Lista_pobytow_do_druku,
                        QStringLiteral("Lista_pobytow.pdf"));
}

// Can be called before the list window exists; it then does nothing.
void Odswiez_pobyty() {
    if (Pobyt) Pobyt->Odswiez();
}

// The window is looked up through a lambda at the time of use, so this link may be made before
// Pobyt is set. Until then the lambda yields null.
void Powiaz_pobyty(TOdswiezanie* odswiezanie) {
    odswiezanie->Dodaj({QStringLiteral("POBYT"),
                        QStringLiteral("TPobyt"),
                        [] { return static_cast<TLista*>(Pobyt); },
                        QStringLiteral("ID_PB"),
                        {}});
}

// The list receives the addresses of the sort and filter settings, not their values, so a filter
// written later by TFiltrowanie_pb reaches it without a further call to this object.
TPobyt::TPobyt(QWidget* parent)
    : TLista(QStringLiteral("Lista pobytów"), "ID_PB", &Sortowanie_pobyt, &Filtr_pobyt, parent) {
    setObjectName("TPobyt");
    resize(717, 393);
    centre();
    Tlumacz_sortowanie = [](const QString& s) { return Kolumna_sortowania(s, QString()); };

    Dodawaj = Dodaj_przycisk("Dodawaj", QStringLiteral("Nowy pobyt"));
    Edytuj = Dodaj_przycisk("Edytuj", QStringLiteral("Edytuj"));
    Rozliczaj = Dodaj_przycisk("Rozliczaj", QStringLiteral("Rozlicz"));
    Rozliczaj2 = Dodaj_przycisk("Rozliczaj2", QStringLiteral("Rozlicz wiele"));
    Wyjezdzaj = Dodaj_przycisk("Wyjezdzaj", QStringLiteral("Zakończ pobyt"));
    Podziel = Dodaj_przycisk("Podziel", QStringLiteral("Podziel"));
    Polacz = Dodaj_przycisk("Polacz", QStringLiteral("Połącz"));
    Usuwaj = Dodaj_przycisk("Usuwaj", QStringLiteral("Usuń"));
    Informuj = Dodaj_przycisk("Informuj", QStringLiteral("Informacja o pobycie"));
    Szukaj = Dodaj_przycisk("Szukaj", QStringLiteral("Znajdź"));
    Szukaj2 = Dodaj_przycisk("Szukaj2", QStringLiteral("Znajdź następny"));
    Filtruj = Dodaj_przycisk("Filtruj", QStringLiteral("Filtruj"));
    Drukowanie = Dodaj_przycisk("Drukowanie", QStringLiteral("Drukuj"));
    Pasek_panel0->setMinimumWidth(300);

    // The first entry of each column is a field name of the query. WyjezdzajClick reads
    // CALY_NR_PB, DATA_ROZ, DATA_ZAK and ROZLICZ from the same rows, so these fields have to stay
    // in the query even if a column is dropped.
    RxDBGrid1->setColumns({
        {"CALY_NR_PB", QStringLiteral("Nr pobytu"), 66},
        {"DATA_ROZ", QStringLiteral("Data roz."), 67},
        {"DATA_ZAK", QStringLiteral("Data zak."), 69},
        {"LISTA_POK", QStringLiteral("Pokoje"), 119},
        {"NAZWA_GO", QStringLiteral("Wynajął"), 143},
        {"ROZLICZ", QStringLiteral("Rozl."), 32, Qt::AlignCenter},
        {"PRZEWID", QStringLiteral("Koszt"), 60, Qt::AlignRight | Qt::AlignVCenter},
        {"ZAL", QStringLiteral("Zaliczka"), 57, Qt::AlignRight | Qt::AlignVCenter},
        {"UWAGI_PB", QStringLiteral("Uwagi"), 326},
        {"NAME", QStringLiteral("Deklarował"), 177},
    });

    MainMenu1 = new QMenuBar(this);
    layout()->setMenuBar(MainMenu1);
    // The optional object name is how a menu entry is found later: Oznacz_rozliczanie looks up
    // "Rozliczpobyt1" and "Rozliczwiele1" with findChild. Changing one of these names here without
    // changing it there would leave the entry enabled while its button is disabled.
    auto item = [this](QMenu* menu, const QString& text, void (TPobyt::*handler)(), const char* nazwa = nullptr,
                       QKeySequence key = {}) {
        QAction* a = menu->addAction(text);
        if (nazwa) a->setObjectName(QLatin1String(nazwa));
        if (!key.isEmpty()) a->setShortcut(key);
        ui::connectGuarded(a, &QAction::triggered, this, [this, handler](bool) { (this->*handler)(); });
        return a;
    };
    QMenu* menu = MainMenu1->addMenu(QStringLiteral("&Menu"));
    item(menu, QStringLiteral("&Drukuj"), &TPobyt::DrukowanieClick);
    menu->addSeparator();
    ui::connectGuarded(menu->addAction(QStringLiteral("&Zamknij")), &QAction::triggered, this,
                       [this](bool) { close(); });
    QMenu* edycja = MainMenu1->addMenu(QStringLiteral("&Edycja"));
    item(edycja, QStringLiteral("&Informacja"), &TPobyt::InformujClick);
    item(edycja, QStringLiteral("&Nowy pobyt"), &TPobyt::DodawajClick, "Nowygo1", Qt::Key_Insert);
    item(edycja, QStringLiteral("&Edytuj"), &TPobyt::EdytujClick, "Popraw1");
    item(edycja, QStringLiteral("&Usuń"), &TPobyt::UsuwajClick, "Usu1", Qt::Key_Delete);
    item(edycja, QStringLiteral("&Rozlicz"), &TPobyt::RozliczajClick, "Rozliczpobyt1");
    item(edycja, QStringLiteral("Rozlicz &wiele"), &TPobyt::Rozliczaj2Click, "Rozliczwiele1");
    item(edycja, QStringLiteral("Za&kończ"), &TPobyt::WyjezdzajClick, "Zakocz1");
    item(edycja, QStringLiteral("&Podziel"), &TPobyt::PodzielClick, "Podziel1");
    item(edycja, QStringLiteral("P&ołącz"), &TPobyt::PolaczClick, "Pocz1");
    item(edycja, QStringLiteral("&Znajdź"), &TPobyt::SzukajClick, nullptr, Qt::Key_F7);
    item(edycja, QStringLiteral("Znaj&dź następną"), &TPobyt::Szukaj2Click, nullptr, Qt::Key_F8);
    edycja->addSeparator();
    // Same as item, but for the row movement handlers declared in TLista, which need neither a
    // name nor the action returned.
    auto nav = [this, edycja](const QString& text, void (TLista::*handler)(), QKeySequence key = {}) {
        QAction* a = edycja->addAction(text);
        if (!key.isEmpty()) a->setShortcut(key);
        ui::connectGuarded(a, &QAction::triggered, this, [this, handler](bool) { (this->*handler)(); });
    };
    nav(QStringLiteral("Na początek"), &TLista::PoczatekClick, Qt::Key_Home);
    nav(QStringLiteral("Do tyłu"), &TLista::WsteczClick);
    nav(QStringLiteral("Do przodu"), &TLista::NaprzodClick);
    nav(QStringLiteral("Na koniec"), &TLista::KoniecClick, Qt::Key_End);
    ui::connectGuarded(MainMenu1->addAction(QStringLiteral("&Filtrowanie")), &QAction::triggered, this,
                       [this](bool) { FiltrujClick(); });

    auto button = [this](QToolButton* b, void (TPobyt::*handler)()) {
        ui::connectGuarded(b, &QToolButton::clicked, this, [this, handler](bool) { (this->*handler)(); });
    };
    button(Dodawaj, &TPobyt::DodawajClick);
    button(Edytuj, &TPobyt::EdytujClick);
    button(Rozliczaj, &TPobyt::RozliczajClick);
    button(Rozliczaj2, &TPobyt::Rozliczaj2Click);
    button(Wyjezdzaj, &TPobyt::WyjezdzajClick);
    button(Podziel, &TPobyt::PodzielClick);
    button(Polacz, &TPobyt::PolaczClick);
    button(Usuwaj, &TPobyt::UsuwajClick);
    button(Informuj, &TPobyt::InformujClick);
    button(Szukaj, &TPobyt::SzukajClick);
    button(Szukaj2, &TPobyt::Szukaj2Click);
    button(Filtruj, &TPobyt::FiltrujClick);
    button(Drukowanie, &TPobyt::DrukowanieClick);
    // Activating a row leads to the same information window as the Informuj button.
    ui::connectGuarded(RxDBGrid1, &ui::DataGrid::activated, this, [this] { DblZamknij(); });

    Zarejestruj_okno_uprawnien(this);
    // The marking has to follow the rights, because it takes the enabled state of Rozliczaj as the
    // user's right to settle.
    Po_uprawnieniach(this, [this] { Oznacz_rozliczanie(); });
}

// Removes the pointer registered in the constructor, which would otherwise outlive the window.
TPobyt::~TPobyt() { Wyrejestruj_okno_uprawnien(this); }

// The archive list opens the same source, Lista_pobytow_z; only the condition tells the two lists
// apart.
void TPobyt::Odswiez() { Otworz(Lista_pobytow_z, Warunek_aktualnych_pobytow); }

// Without a connected form nothing is prepared. Otherwise the new stay is prepared in an action
// that ends before the form opens, so the action does not last while the user types.
void TPobyt::DodawajClick() {
    if (!Nowy_pobyt_formularz) return;
    const QString dzis = Data_dzis();
    const Nowy_pobyt n =
        Wynik_akcji([&](Stanowisko& st) { return Przygotuj_nowy_pobyt(st, dzis, Pobyt_ze_starej_rez == "T"); });
    Nowy_pobyt_formularz(n);
}

void TPobyt::EdytujClick() {
    if (!Query1.isEmpty() && Edytowanie) Edytowanie();
}
void TPobyt::Oznacz_rozliczanie() {
    // Read before the marking below, which may disable this very button and so hide what the
    // rights had given.
    Prawo_rozliczania = Rozliczaj->isEnabled();
    const auto oznacz = [this](QToolButton* przycisk, const char* pozycja, bool jest) {
        QAction* a = findChild<QAction*>(QLatin1String(pozycja));
        // When the function is connected, only an earlier "unavailable" hint is taken back. The
        // button is not enabled here, since that would override a user who lacks the right.
        if (jest) {
            if (przycisk->toolTip() == Tekst_niedostepne) przycisk->setToolTip(przycisk->text());
            if (a && a->toolTip() == Tekst_niedostepne) a->setToolTip({});
            return;
        }
        // The button and the menu entry are disabled together; otherwise the command would still
        // look available in the menu.
        przycisk->setEnabled(false);
        przycisk->setToolTip(Tekst_niedostepne);
        if (a) {
            a->setEnabled(false);
            a->setToolTip(Tekst_niedostepne);
            a->setStatusTip(Tekst_niedostepne);
        }
    };
    oznacz(Rozliczaj, "Rozliczpobyt1", bool(Rozliczanie));
    oznacz(Rozliczaj2, "Rozliczwiele1", bool(Rozliczanie_wiele));
}

// This handler and the next three need both a row and a connected function. They pass no id, so
// the connected function has to find the stay itself.
void TPobyt::RozliczajClick() {
    if (!Query1.isEmpty() && Rozliczanie) Rozliczanie();
}
void TPobyt::Rozliczaj2Click() {
    if (!Query1.isEmpty() && Rozliczanie_wiele) Rozliczanie_wiele();
}
void TPobyt::PodzielClick() {
    if (!Query1.isEmpty() && Podzial) Podzial();
}
void TPobyt::PolaczClick() {
    if (!Query1.isEmpty() && Polaczenie) Polaczenie();
}

// Chooses between archiving and deleting by the stay's deposits. They are read first, and a
// message about them, if there is one, is shown without stopping the operation. do_archiwum() then
// sends the stay to Arch_pb, and otherwise it goes to Usuwanie_pb. The id is copied from the row
// at the start, so later steps do not depend on the current row.
void TPobyt::UsuwajClick() {
    if (Query1.isEmpty()) return;
    const int id = int(Query1.asInt("ID_PB"));
    Wybrany_pobyt = id;
    const Zaliczki_pobytu z = Wynik_akcji([&](Stanowisko& st) { return Czytaj_zaliczki_pobytu(st, id); });
    const QString komunikat = Komunikat_zaliczek(id, z);
    if (!komunikat.isEmpty()) msg::showMessage(komunikat);
    if (z.do_archiwum()) {
        if (Arch_pb) Arch_pb->Pokaz(id);
    } else if (Usuwanie_pb) {
        Usuwanie_pb->Pokaz(id);
    }
}

void TPobyt::WyjezdzajClick() {
    if (Query1.isEmpty()) return;
    // An unsettled stay, marked "N", cannot be ended, so the method stops before Wybrany_pobyt is
    // changed.
    if (Query1.asString("ROZLICZ") == "N") {
        msg::showMessage(Pobyt_nierozliczony);
        return;
    }
    // Only a notice: the departure window still opens. The dates are compared as text, which gives
    // date order only for year-first forms, such as "2024-05-10" after "2024-05-09". A stay ending
    // today gives no notice.
    if (Query1.asString("DATA_ZAK") > Data_dzis()) msg::showMessage(Wyjazd_przed_terminem);
    const int id = int(Query1.asInt("ID_PB"));
    Wybrany_pobyt = id;
    if (Wyjazd)
        Wyjazd->Pokaz(id, Query1.asString("DATA_ROZ"), Query1.asString("DATA_ZAK"), Query1.asString("CALY_NR_PB"));
}

void TPobyt::InformujClick() {
    if (!Query1.isEmpty()) Info_pobyt(int(Query1.asInt("ID_PB")));
}

void TPobyt::DblZamknij() { InformujClick(); }

void TPobyt::Szukaj2Click() {
    if (!Query1.isEmpty() && Szukaj_dalej) Szukaj_dalej();
}

void TPobyt::FiltrujClick() {
    if (Filtrowanie_pb) Filtrowanie_pb->Pokaz();
}

void TPobyt::DrukowanieClick() {
    if (Druk_pb) Druk_pb->Pokaz();
}

// ---------------------------------------------------------------- filter

TFiltrowanie_pb::TFiltrowanie_pb(QWidget* parent) : ui::Form(parent) {
    setObjectName("TFiltrowanie_pb");
    setWindowTitle(QStringLiteral("Filtrowanie pobytów"));
    auto* grupa = new QGroupBox(QStringLiteral("Filtruj wg:"), this);
    auto* g = new QGridLayout(grupa);
    CB1 = new QCheckBox(QStringLiteral("Pobyty"), grupa);
    Wybor1 = new QComboBox(grupa);
    // activated is sent only for a choice made by the user, so the setCurrentIndex in Pokaz does
    // not tick the box.
    connect(Wybor1, &QComboBox::activated, this, [this] { CB1->setChecked(true); });
    CB2 = new QCheckBox(QStringLiteral("Kończące się dzisiaj"), grupa);
    CB3 = new QCheckBox(QStringLiteral("Dowolnie:"), grupa);
    Edit2 = new QLineEdit(grupa);
    // textEdited, unlike textChanged, ignores text set by code, so only typing ticks the box.
    connect(Edit2, &QLineEdit::textEdited, this, [this] { CB3->setChecked(true); });
    g->addWidget(CB1, 0, 0);
    g->addWidget(Wybor1, 0, 1);
    g->addWidget(CB2, 1, 0, 1, 2);
    g->addWidget(CB3, 2, 0);
    g->addWidget(Edit2, 2, 1);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grupa);
    l->addLayout(przyciski);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    // Cancelling leaves Filtr_pobyt as it was, but the ticks and the text stay in the window for
    // its next opening.
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

// The combo is emptied before filling, or its entries would double with each opening. It returns
// to "Rozliczone" every time, while the check boxes and the free text keep their last state.
void TFiltrowanie_pb::Pokaz() {
    Wybor1->clear();
    Wybor1->addItems({QStringLiteral("Rozliczone"), QStringLiteral("Nierozliczone")});
    Wybor1->setCurrentIndex(0);
    show();
    raise();
    Button1->setFocus();
}

void TFiltrowanie_pb::Button1Click() {
    Ustawienia_filtru_pobytow u;
    u.stan = CB1->isChecked();
    // The state is handed over as the visible label, so the two texts set in Pokaz are also input
    // to Zbuduj_filtr_pobytow and cannot be reworded on their own.
    u.stan_tekst = Wybor1->currentText();
    u.dzisiaj = CB2->isChecked();
    u.dzis = Data_dzis();
    u.dowolnie = CB3->isChecked();
    u.tekst = Edit2->text();
    // The filter must be written before Odswiez_pobyty, which reads the list with it. If building
    // it throws, the window stays open and the list is not reread.
    Zbuduj_filtr_pobytow(u, Filtr_pobyt);
    close();
    Odswiez_pobyty();
}
