/*
 * Builds a list window from an Opis_listy description and runs it: a toolbar, a grid over Query1,
 * a status line, menus and an optional pick button. Odswiez is the common way to load rows; it
 * opens a fixed query or lets Otworz compose one from condition, filter and sort order. Moves and
 * sorting go through Query1, after which Przyciski brings the navigation buttons in line with the
 * cursor. The constructor registers the window for searching, deletion, permissions and
 * refreshing, and the destructor must undo this, because some registered callbacks hold a plain
 * pointer to the list.
 */
#include "core/ui/Lista.h"

#include "platform/ui/Owners.h"

#include "core/ui/Obrazki.h"
#include "core/ui/Odswiezanie.h"
#include "core/ui/Uprawnienia.h"

#include "core/Procedury.h"
#include "core/Trojki.h"
#include "core/Usuwanie.h"
#include "platform/messages/Guarded.h"
#include "platform/ui/Guarded.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <utility>

// ---------------------------------------------------------------- list window

Okno_szukania* Szukanie_list = nullptr;

namespace {
// The pointers are not owned: a list enters itself in its constructor and leaves in its
// destructor. As a local static, the map exists from its first use.
std::map<QString, TLista*>& listy_szukania() {
    static std::map<QString, TLista*> m;
    return m;
}
}  // namespace

// Gives null for an unknown code, and for an empty one, since lists without a code are not
// entered.
TLista* Lista_z_kodem(const QString& kod) {
    const auto it = listy_szukania().find(kod);
    return it == listy_szukania().end() ? nullptr : it->second;
}

TLista::TLista(Opis_listy opis, QWidget* parent)
    : ui::Form(parent), Query1(Proc->IBDatabase1, Proc->IBTransaction1), opis_(std::move(opis)) {
    setObjectName(opis_.nazwa.isEmpty() ? opis_.klasa : opis_.nazwa);
    setWindowTitle(opis_.tytul);
    ui::setHoldsNoWork(this);  // what is typed into a list finds rows, it is no work to save
    Tlumacz_sortowanie = opis_.tlumacz_sortowanie;
    // A row far into a long list is shown at once; its number follows when counted.
    Query1.setGuessedPlaces(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel1 = new QWidget(this);
    toolbar_ = new QHBoxLayout(Panel1);
    toolbar_->setContentsMargins(2, 2, 2, 2);
    toolbar_->setSpacing(1);
    toolbar_->addStretch();
    layout->addWidget(Panel1);

    RxDBGrid1 = new ui::DataGrid(Query1, this);
    layout->addWidget(RxDBGrid1, 1);

    // The button starts hidden; Pokaz_wybor shows it when Tag is not 0.
    if (opis_.wybor && opis_.przycisk_wyboru) {
        auto* dol = new QHBoxLayout;
        dol->setContentsMargins(4, 4, 4, 4);
        dol->addStretch();
        Wybierz = new QPushButton(QStringLiteral("&Wybierz"), this);
        Wybierz->setObjectName(QStringLiteral("Wybierz"));
        Wybierz->setAutoDefault(false);
        Wybierz->hide();
        dol->addWidget(Wybierz);
        layout->addLayout(dol);
        ui::connectGuarded(Wybierz, &QPushButton::clicked, this, [this](bool) { opis_.wybor(*this); });
    }

    Pasek = new QStatusBar(this);
    Pasek->setSizeGripEnabled(false);
    Pasek_panel0 = new QLabel(Pasek);
    Pasek_panel0->setMinimumWidth(opis_.szerokosc_statusu > 0 ? opis_.szerokosc_statusu : 50);
    Pasek->addWidget(Pasek_panel0);
    layout->addWidget(Pasek);

    // The navigation buttons have to be made first, while Koniec is still null: Dodaj_przycisk
    // then puts each one just before the stretch, and own buttons added later go in front of them.
    Poczatek = Dodaj_przycisk("Poczatek", QStringLiteral("Na początek"));
    Wstecz = Dodaj_przycisk("Wstecz", QStringLiteral("Do tyłu"));
    Naprzod = Dodaj_przycisk("Naprzod", QStringLiteral("Do przodu"));
    Koniec = Dodaj_przycisk("Koniec", QStringLiteral("Na koniec"));
    navigationAt_ = toolbar_->indexOf(Poczatek);

    ui::connectGuarded(Poczatek, &QToolButton::clicked, this, [this](bool) { PoczatekClick(); });
    ui::connectGuarded(Wstecz, &QToolButton::clicked, this, [this](bool) { WsteczClick(); });
    ui::connectGuarded(Naprzod, &QToolButton::clicked, this, [this](bool) { NaprzodClick(); });
    ui::connectGuarded(Koniec, &QToolButton::clicked, this, [this](bool) { KoniecClick(); });
    ui::connectGuarded(RxDBGrid1, &ui::DataGrid::titleClicked, this,
                       [this](const QString& pole) { RxDBGrid1TitleBtnClick(pole); });
    // The sort text lives outside the window, so the title can show an order chosen earlier before
    // any row is read.
    if (opis_.sortowanie) RxDBGrid1->showSortText(*opis_.sortowanie);
    // Rows are read while scrolling, where nothing may throw: the data set reports a failed read
    // and the list reopens after the scroll has returned.
    connect(
        &Query1, &data::DataSet::fetchFailed, this, [this] { msg::guarded([this] { Odnow_liste(); }); },
        Qt::QueuedConnection);

    // The description's window: size, own buttons, columns, menus, the pick.
    if (!opis_.rozmiar.isEmpty()) resize(opis_.rozmiar);
    if (opis_.wysrodkuj) centre();
    // A button without a command is still created, and Przycisk can find it by name.
    for (const Przycisk_listy& p : opis_.przyciski) {
        QToolButton* b = Dodaj_przycisk(QString::fromLatin1(p.nazwa), p.podpowiedz);
        if (p.polecenie)
            ui::connectGuarded(b, &QToolButton::clicked, this, [this, c = p.polecenie](bool) { c(*this); });
    }
    RxDBGrid1->setColumns(opis_.kolumny);
    zbuduj_menu();
    // The pick hangs on one gesture, either the double click or the grid's own activation, so that
    // one action does not run it twice.
    if (opis_.wybor) {
        if (opis_.wybor_dwuklikiem)
            ui::connectGuarded(RxDBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
                if (i.isValid()) opis_.wybor(*this);
            });
        else
            ui::connectGuarded(RxDBGrid1, &ui::DataGrid::activated, this, [this] { opis_.wybor(*this); });
    }

    // Registration.
    if (opis_.prawa) Zarejestruj_okno_uprawnien(this, opis_.klasa);
    // This callback holds a plain pointer to the list; the destructor replaces it with an empty
    // one.
    if (!opis_.kod_usuwania.isEmpty()) Zarejestruj_odswiezanie_po_usunieciu(opis_.kod_usuwania, [this] { Odswiez(); });
    if (opis_.usun) Zarejestruj_usuwanie(opis_.kod_usuwania, opis_.usun);
    if (!opis_.kod_szukania.isEmpty()) {
        const QString kod = opis_.kod_szukania;
        // A newer list with the same code takes the place of the older one.
        listy_szukania()[kod] = this;
        // The code is captured instead of the list, and Szukanie_list is read at the time of the
        // call, so the search window may be created after this list.
        Pokaz_szukanie = [kod] {
            if (Szukanie_list) Szukanie_list->SzukajClick(kod);
        };
        Szukaj_dalej = [kod] {
            if (Szukanie_list) Szukanie_list->Szukaj2Click(kod);
        };
    }
    // Without a refresher at this point the list stays unlinked until Powiaz is called with one.
    if (Odswiezanie) Powiaz(Odswiezanie);
}

TLista::~TLista() {
    // Hidden while Query1 still lives: hiding the grid asks its model for the header.
    hide();
    Wyrejestruj_okno_uprawnien(this);
    if (!opis_.kod_usuwania.isEmpty()) Zarejestruj_odswiezanie_po_usunieciu(opis_.kod_usuwania, {});
    if (opis_.usun) Zarejestruj_usuwanie(opis_.kod_usuwania, {});
    // The entry is removed only if it still points here; otherwise it belongs to a newer list with
    // the same code.
    if (Lista_z_kodem(opis_.kod_szukania) == this) listy_szukania().erase(opis_.kod_szukania);
    if (Odswiezanie) Odswiezanie->Usun(this);
}

// Does nothing for a list whose description names no event. The QPointer turns null when the
// window is destroyed, so the callback then gives null and not a dangling pointer.
void TLista::Powiaz(TOdswiezanie* odswiezanie) {
    if (!odswiezanie || opis_.zdarzenie.isEmpty()) return;
    odswiezanie->Dodaj(
        {opis_.zdarzenie, opis_.klasa, [okno = QPointer<TLista>(this)] { return okno.data(); }, opis_.klucz, {}});
}

Pozycja_menu Pozycja_menu::Znajdz() { return {QStringLiteral("&Znajdź"), &TLista::SzukajClick, nullptr, Qt::Key_F7}; }

Pozycja_menu Pozycja_menu::Znajdz_nastepna() {
    return {QStringLiteral("Znaj&dź następną"), &TLista::Szukaj2Click, nullptr, Qt::Key_F8};
}

// Dodaj_przycisk makes each button a direct child of Panel1, so the search need go no deeper.
QToolButton* TLista::Przycisk(const char* nazwa) const {
    return Panel1->findChild<QToolButton*>(QLatin1String(nazwa), Qt::FindDirectChildrenOnly);
}

// Searches at all depths, because the actions belong to the menus and not to the bar. Entries made
// without a name cannot be found this way.
QAction* TLista::Element_menu(const char* nazwa) const {
    return MainMenu1 ? MainMenu1->findChild<QAction*>(QLatin1String(nazwa)) : nullptr;
}

// A description without a menu leaves MainMenu1 unset and the window without a bar.
void TLista::zbuduj_menu() {
    if (opis_.menu.empty()) return;
    MainMenu1 = new QMenuBar(this);
    layout()->setMenuBar(MainMenu1);
    // The command is copied into the connection, so it does not depend on the loop variable or the
    // temporary it came from.
    auto polacz = [this](QAction* a, const Polecenie_listy& c) {
        ui::connectGuarded(a, &QAction::triggered, this, [this, c](bool) { c(*this); });
    };
    auto pozycja = [&](QMenu* m, const QString& tekst, const Polecenie_listy& c, const char* nazwa,
                       const QKeySequence& klawisz) {
        QAction* a = m->addAction(tekst);
        if (nazwa) a->setObjectName(QLatin1String(nazwa));
        if (!klawisz.isEmpty()) a->setShortcut(klawisz);
        polacz(a, c);
        return a;
    };
    for (const Menu_listy& m : opis_.menu) {
        // A heading without entries becomes a command directly on the bar.
        if (m.pozycje.empty()) {
            polacz(MainMenu1->addAction(m.tytul), m.polecenie);
            continue;
        }
        QMenu* menu = MainMenu1->addMenu(m.tytul);
        for (const Pozycja_menu& p : m.pozycje) {
            switch (p.rodzaj) {
            case Pozycja_menu::Rodzaj::Separator: menu->addSeparator(); break;
            // One entry of this kind expands into the four moves, with fixed object names and with
            // Home and End as shortcuts.
            case Pozycja_menu::Rodzaj::Nawigacja:
                pozycja(menu, QStringLiteral("Na początek"), &TLista::PoczatekClick, "Napocztek1", Qt::Key_Home);
                pozycja(menu, QStringLiteral("Do tyłu"), &TLista::WsteczClick, "Dotyu1", {});
                pozycja(menu, QStringLiteral("Do przodu"), &TLista::NaprzodClick, "Doprzodu1", {});
                pozycja(menu, QStringLiteral("Na koniec"), &TLista::KoniecClick, "Nakoniec1", Qt::Key_End);
                break;
            case Pozycja_menu::Rodzaj::Polecenie: pozycja(menu, p.tekst, p.polecenie, p.nazwa, p.klawisz); break;
            }
        }
    }
}

namespace {
// Buttons that show a glyph of the picture store under another name.
constexpr std::pair<const char*, const char*> kInne_obrazki[] = {
    {"Info_pb_re", "Informuj_pobyt"},
    {"Info_dok", "Informuj"},
    {"Historia", "Informuj"},
    {"Drukowanie", "Drukuj"},
    {"Rozliczenie", "Rozliczaj"},
    {"Nowy", "Dodawaj"},
    {"Usuwanie", "Usuwaj"},
    {"Zakoncz", "Wyjezdzaj"},
    {"Awaria", "Awaria_pokoju"},
    {"Tworz_liste", "Inwent"},
    {"Usun_liste", "Inwent_usun"},
    {"Wykonanie", "Inwent_wykonaj"},
    {"Wydruk_pusty", "Inwent_drukuj"},
    {"Wydruk_pelny", "Inwent_drukuj"},
};

// The picture store's glyph for a button; the hint text alone for buttons it has none for.
QIcon Ikona_przycisku(const QString& nazwa) {
    // Several buttons may share one picture: "Historia" and "Info_dok" both show "Informuj". A
    // name not in the table is looked up as it stands.
    for (const auto& [przycisk, obrazek] : kInne_obrazki)
        if (nazwa == QLatin1String(przycisk)) return TObrazki::Obrazek(QLatin1String(obrazek));
    return TObrazki::Obrazek(nazwa);
}
}  // namespace

QToolButton* TLista::Dodaj_przycisk(const QString& nazwa, const QString& podpowiedz) {
    auto* b = new QToolButton(Panel1);
    b->setObjectName(nazwa);
    b->setToolTip(podpowiedz);
    b->setAutoRaise(true);
    b->setText(podpowiedz);
    b->setIcon(Ikona_przycisku(nazwa));
    b->setIconSize(QSize(22, 22));
    if (b->icon().isNull()) {
        // No glyph: the hint as the button's text, the button as wide as the text.
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFixedHeight(35);
        b->setMinimumWidth(35);
    } else {
        b->setFixedSize(35, 35);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    // Own buttons go before the navigation buttons; those before the stretch.
    const int at = Koniec ? navigationAt_++ : toolbar_->count() - 1;
    // With navigation at places 0 to 3, navigationAt_ is 0. The first own button goes to 0 and the
    // second to 1, and navigation moves right each time, so own buttons keep the order of the
    // description.
    toolbar_->insertWidget(at, b);
    return b;
}

// A fixed query in the description takes precedence and is opened without filter, condition or
// sort order; otherwise the parts go to Otworz. Both paths share the handling of a lost
// connection, while other database errors pass on to the caller.
void TLista::Odswiez() {
    try {
        if (!opis_.zapytanie.isEmpty()) {
            Proc->IBTransaction1.ensureStarted();
            Query1.setSql(opis_.zapytanie);
            Query1.open();
            Przyciski();
            return;
        }
        Otworz(opis_.select_z, opis_.warunek, opis_.wartosci, opis_.lekki_z);
    } catch (const db::Error& e) {
        if (!e.connectionLost()) throw;
        // An empty list rather than a dead cursor; attached again, the next refresh fills it.
        Query1.close();
        Przyciski();
        // Comes last, when the list is already closed and its buttons are set, so the window is
        // consistent whatever the check does.
        Sprawdz_polaczenie(e, opis_.select_z);
    }
}

// Composes the statement, chooses between paged and plain reading, then binds and opens. The
// parameters allow a select other than the description's own, while filter, sort order and key
// still come from the description.
void TLista::Otworz(const QString& select_z, const QString& warunek, const db::Params& wartosci,
                    const QString& lekki_z) {
    Filtr_listy* filtr = opis_.filtr;
    QString* sortowanie = opis_.sortowanie;
    const QString sql = select_z + Gdzie_listy(warunek, filtr ? filtr->tekst() : QString());
    // The lean select is given the fixed condition but not the filter's, so with an active filter
    // it would describe different rows; it is used only while the filter is empty.
    const bool lekki = !lekki_z.isEmpty() && (!filtr || filtr->pusty());
    QString kolejnosc = opis_.klucz;
    if (sortowanie) {
        // The translation there and back leaves a field name in the sort text (document lists).
        if (Tlumacz_sortowanie) *sortowanie = Tlumacz_sortowanie(*sortowanie);
        kolejnosc = *sortowanie;
        if (Tlumacz_sortowanie) *sortowanie = Tlumacz_sortowanie(*sortowanie);
    }
    Proc->IBTransaction1.ensureStarted();
    // One result column, either way: the list is read in pages. Other orders read plainly.
    static const QRegularExpression jedna_kolumna(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*( DESC)?$"));
    // "NAZWA" and "NAZWA DESC" match and are read in pages. "NAZWA, IMIE", "upper(NAZWA)" and
    // "T.NAZWA" do not, and take the plain branch.
    if (jedna_kolumna.match(kolejnosc).hasMatch()) {
        Query1.setList(sql, kolejnosc, opis_.klucz);
        if (lekki) Query1.setLean(lekki_z + Gdzie_listy(warunek));
        // The count in the description belongs to the description's own lean select, so it is not
        // used when the caller passed another.
        if (lekki && lekki_z == opis_.lekki_z && !opis_.licznik.isEmpty()) Query1.setCount(opis_.licznik);
        if (opis_.kolumna_szukania_pelna)
            Query1.setKeptSearchColumn(opis_.kolumny_szukania, opis_.kolumna_szukania);
        else if (!opis_.kolumna_szukania.isEmpty())
            Query1.setSearchColumn(opis_.kolumny_szukania, opis_.kolumna_szukania, true);
        if (!opis_.trojki_szukania.isEmpty())
            Query1.setSearchIndex(opis_.trojki_szukania, opis_.duze_litery_szukania, opis_.wlasciciele_szukania,
                                  Zalegle_trojki(opis_.trojki_szukania));
        if (!opis_.data_szukania.isEmpty()) Query1.setSearchDate(opis_.data_szukania, opis_.najwczesniejsza_data);
    } else {
        QString po = kolejnosc;
        // The key as last term gives rows with equal values a fixed order, in the direction of the
        // final term: with key ID, "A, B" becomes "A, B, ID" and "A, B DESC" becomes "A, B DESC,
        // ID DESC".
        if (opis_.klucz_konczy_kolejnosc)
            po += ", " + opis_.klucz + (kolejnosc.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive) ? " DESC" : "");
        Query1.setSql(sql + " order by " + po);
    }
    // Binding follows the choice of statement, and the filter's values are added to those of the
    // fixed condition, since both conditions stand in the same text.
    Query1.bind(wartosci);
    if (filtr) Query1.bind(filtr->wartosci());
    Query1.open();
    if (sortowanie) RxDBGrid1->showSortText(*sortowanie);
    Pasek_panel0->setText(filtr && !filtr->pusty() ? Filtr_aktywny : QString());
    Pokaz_wybor();
}

bool TLista::event(QEvent* event) {
    const QEvent::Type t = event->type();
    // Tag is read again whenever the window is shown, restacked or activated, so a list reused for
    // another purpose shows or hides its pick button. The event still goes on to the base class.
    if (t == QEvent::Show || t == QEvent::ZOrderChange || t == QEvent::WindowActivate) Pokaz_wybor();
    return ui::Form::event(event);
}

void TLista::Pokaz_wybor() {
    if (Wybierz) Wybierz->setVisible(Tag != 0);
}

// Needs rows and a search code: without a code in the description Pokaz_szukanie is not set here,
// and the call does nothing.
void TLista::SzukajClick() {
    if (!Query1.isEmpty() && Pokaz_szukanie) Pokaz_szukanie();
}

void TLista::Szukaj2Click() {
    if (!Query1.isEmpty() && Szukaj_dalej) Szukaj_dalej();
}

void TLista::Zamknij() { close(); }

// On an empty list or without a current row it returns false and leaves klucz as it was, so
// callers test the result before using the key.
bool TLista::Klucz(qint64& klucz) const {
    if (Query1.isEmpty() || Query1.currentRow() < 0) return false;
    klucz = Query1.asInt(opis_.klucz);
    return true;
}

// When the row is gone, for example deleted meanwhile, the list stands on its first row and the
// result is false.
bool TLista::Idz_do(qint64 klucz) {
    if (Query1.locate(opis_.klucz, klucz)) return true;
    Query1.first();
    return false;
}

// Reads the cursor as it is at the time of the call, so it has to run after a move or a reopening,
// not before.
void TLista::Przyciski() {
    const bool bof = Query1.bof();
    Poczatek->setEnabled(!bof);
    Wstecz->setEnabled(!bof);
    const bool eof = Query1.eof();
    Koniec->setEnabled(!eof);
    Naprzod->setEnabled(!eof);
}

// The four moves keep the same order: the cursor first, then the buttons, and Po_ruchu last, when
// both are settled.
void TLista::PoczatekClick() {
    Query1.first();
    Przyciski();
    Po_ruchu();
}

void TLista::WsteczClick() {
    Query1.prior();
    Przyciski();
    Po_ruchu();
}

void TLista::NaprzodClick() {
    Query1.next();
    Przyciski();
    Po_ruchu();
}

void TLista::KoniecClick() {
    Query1.last();
    Przyciski();
    Po_ruchu();
}

// Reopens the list after a failed read, keeping its place. Several failures may be queued; once
// the first call has reopened the cursor, the later ones find it no longer lost and return.
void TLista::Odnow_liste() {
    if (odnawianie_ || !Query1.cursorLost()) return;
    odnawianie_ = true;
    // Clears the flag on every way out, including the rethrow below; a flag left set would block
    // all later reopenings.
    struct Koniec_odnawiania {
        bool& flaga;
        ~Koniec_odnawiania() { flaga = false; }
    } koniec{odnawianie_};
    // Key and row count are taken before Odswiez, which replaces the cursor they are read from.
    qint64 klucz = 0;
    const bool mamy = Klucz(klucz);
    const int wiersze = Query1.fetchedRows();
    try {
        Odswiez();
    } catch (...) {
        // The connection is gone: an empty list rather than a stale cursor; the message follows.
        Query1.close();
        Przyciski();
        throw;
    }
    // If 300 rows had been read and the reopened list holds 100, another 200 are requested, so the
    // list is about as long as before when the old row is looked up.
    Query1.fetchMore(wiersze - Query1.fetchedRows());
    if (mamy)
        Idz_do(klucz);
    else
        Query1.first();
    Przyciski();
    Po_ruchu();
}

// Sorts by the clicked column and stays on the same row. Ignored for an empty list or one without
// a sort text.
void TLista::RxDBGrid1TitleBtnClick(const QString& pole) {
    QString* sortowanie = opis_.sortowanie;
    if (Query1.isEmpty() || !sortowanie) return;
    qint64 klucz = 0;
    const bool mamy = Klucz(klucz);
    // Clicks on NAZWA give "NAZWA", then "NAZWA DESC", then "NAZWA" again, because the text with
    // DESC no longer equals the column name.
    if (*sortowanie == pole)
        *sortowanie += " DESC";
    else
        *sortowanie = pole;
    Odswiez();
    if (mamy)
        Idz_do(klucz);
    else
        Query1.first();
    Przyciski();
}
