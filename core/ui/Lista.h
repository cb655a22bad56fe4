#pragma once
// The list window of the suite, built from a description (Opis_listy): its statement rebuilt
// from a sort text and a filter, its columns, buttons and menus, title-click sorting, the filter
// status, the four navigation buttons and their updater; registered for rights, delete refresh,
// find and its database event by the same description.
#include "core/Filtr_listy.h"
#include "core/ui/Przyciski.h"
#include "platform/data/DataSet.h"
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

#include <QKeySequence>
#include <QSize>
#include <QString>

#include <concepts>
#include <functional>
#include <type_traits>
#include <vector>

struct Stanowisko;

class QAction;
class QLabel;
class QMenuBar;
class QHBoxLayout;
class QPushButton;
class QStatusBar;
class QToolButton;
class TLista;
class TOdswiezanie;

// The status text of a list with a filter (16 spaces first).
inline const QString Filtr_aktywny = QStringLiteral("                Filtr aktywny");

// The fiscal mark of a sales document as a list shows it: 'F' registered on the fiscal printer,
// 'D' on its way there.
inline const ui::GridWords Slowa_znaku_fiskalnego{{QStringLiteral("F"), QStringLiteral("Tak")},
                                                  {QStringLiteral("D"), QStringLiteral("w druku")}};

// A command of a list window: a handler of the window (&TGoscie::DodawajClick) or a function of it.
class Polecenie_listy {
public:
    Polecenie_listy() = default;
    template <class Okno>
    requires std::derived_from<Okno, TLista> Polecenie_listy(void (Okno::*h)())
        : f_([h](TLista& l) { (static_cast<Okno&>(l).*h)(); }) {}
    template <class F>
    requires(std::invocable<F, TLista&> && !std::is_member_function_pointer_v<F>) Polecenie_listy(F f)
        : f_(std::move(f)) {}
    explicit operator bool() const { return bool(f_); }
    void operator()(TLista& l) const { f_(l); }

private:
    std::function<void(TLista&)> f_;
};

// A toolbar button: its name (also its picture), its hint and its command. A window that
// publishes the button finds it by the name (TLista::Przycisk).
struct Przycisk_listy {
    const char* nazwa;
    QString podpowiedz;
    Polecenie_listy polecenie;
};

// A menu item: its text, command, name (rights act on it; TLista::Element_menu finds it) and key. Two
// marks stand for more: Separator() and Nawigacja() (the four moves "Na początek" ... "Na koniec").
struct Pozycja_menu {
    QString tekst;
    Polecenie_listy polecenie;
    const char* nazwa = nullptr;
    QKeySequence klawisz = {};
    enum class Rodzaj { Polecenie, Separator, Nawigacja } rodzaj = Rodzaj::Polecenie;

    static Pozycja_menu Separator() { return {{}, {}, nullptr, {}, Rodzaj::Separator}; }
    static Pozycja_menu Nawigacja() { return {{}, {}, nullptr, {}, Rodzaj::Nawigacja}; }
    // "&Znajdź" (F7) and "Znaj&dź następną" (F8) of a list with a find code.
    static Pozycja_menu Znajdz();
    static Pozycja_menu Znajdz_nastepna();
};

// A menu of the menu bar; one without items and with a command is an item of the bar itself.
struct Menu_listy {
    QString tytul;
    std::vector<Pozycja_menu> pozycje;
    Polecenie_listy polecenie = {};
};

// The menus of a booking list (reservations, stays) and of its archive: "&Menu" with "&Drukuj",
// a separator where `oddziel_menu`, and "&Zamknij"; "&Edycja" with the list's items, "&Znajdź",
// "Znaj&dź następną", a separator where `oddziel_edycje`, and the navigation; the "&Filtrowanie"
// item of the bar.
template <class Okno>
std::vector<Menu_listy> Menu_listy_z_filtrem(std::vector<Pozycja_menu> edycja, bool oddziel_menu, bool oddziel_edycje) {
    std::vector<Pozycja_menu> menu{{QStringLiteral("&Drukuj"), &Okno::DrukowanieClick}};
    if (oddziel_menu) menu.push_back(Pozycja_menu::Separator());
    menu.push_back({QStringLiteral("&Zamknij"), &Okno::Zamknij});
    edycja.push_back(Pozycja_menu::Znajdz());
    edycja.push_back(Pozycja_menu::Znajdz_nastepna());
    if (oddziel_edycje) edycja.push_back(Pozycja_menu::Separator());
    edycja.push_back(Pozycja_menu::Nawigacja());
    return {
        {QStringLiteral("&Menu"), std::move(menu)},
        {QStringLiteral("&Edycja"), std::move(edycja)},
        {QStringLiteral("&Filtrowanie"), {}, &Okno::FiltrujClick},
    };
}

// What a list window is: the base builds the window from it and registers it.
struct Opis_listy {
    QString tytul;                  // caption
    QString klasa;                  // the window's class ("TRezerwa"): its rights and its place in the event table
    QString nazwa;                  // its object name when that is not the class
    QString klucz;                  // integer key column of the list statement
    QString* sortowanie = nullptr;  // program-wide sort text and filter (core/Sortowanie_list.h)
    Filtr_listy* filtr = nullptr;
    bool archiwum = false;  // the archive twin of a list (both share one description)
    QSize rozmiar;
    bool wysrodkuj = true;
    int szerokosc_statusu = 0;  // the filter panel's least width when wider than usual
    // Translation of the sort text around the refresh (document lists set one); none by default.
    std::function<QString(const QString&)> tlumacz_sortowanie;

    // The statement: select_z + " where (" + warunek + ") and (filter conditions)", with the values
    // of warunek's placeholders; lekki_z: the same rows without joins that only add shown columns
    // (a list with no filter set counts and finds through it). zapytanie: a whole statement read
    // plainly instead (short lists in a fixed order).
    QString select_z, warunek, lekki_z;
    // The row count of lekki_z with warunek, kept by the database (DataSet::setCount); optional.
    QString licznik;
    // The columns a find searches and the column of the rows that holds them joined, null where
    // they did not fit (DataSet::setSearchColumn); optional.
    QStringList kolumny_szukania;
    QString kolumna_szukania;
    // The column always holds every one of those texts (never null): a find reads it alone
    // (DataSet::setKeptSearchColumn).
    bool kolumna_szukania_pelna = false;
    // The table of that column's three-letter pieces and the upper-casing of a find's text as the
    // database does it (DataSet::setSearchIndex); optional.
    QString trojki_szukania, duze_litery_szukania;
    // The rows whose pieces in that table leave part of the column out, for a find's text; optional.
    std::function<data::DataSet::SearchOwners(const QString&)> wlasciciele_szukania;
    // The date column whose pieces that table leaves out, and a statement of its earliest date
    // (DataSet::setSearchDate); optional.
    QString data_szukania, najwczesniejsza_data;
    db::Params wartosci;
    QString zapytanie;
    // A list read plainly in an order of several columns ends it with the key, in the direction of
    // its last column: rows equal in every column come in one order, along the order's index.
    bool klucz_konczy_kolejnosc = false;

    std::vector<ui::GridColumn> kolumny;
    std::vector<Przycisk_listy> przyciski;
    std::vector<Menu_listy> menu;
    Polecenie_listy wybor;          // Enter or double click
    bool wybor_dwuklikiem = false;  // double click only
    // A picker (its Tag not 0) shows "&Wybierz" beside Enter and the double click.
    bool przycisk_wyboru = false;

    // Registration: the rights of the class, the refresh after a delete of this kind (TUsuw's
    // code), the find dialog's code and the database event the shown list follows.
    bool prawa = false;
    QString kod_usuwania;
    std::function<void(Stanowisko&, int)> usun;  // the rule TUsuw's "Tak" runs for this kind, checking again
    QString kod_szukania;
    QString zdarzenie;
};

// The program's find dialog serves the lists by their codes; it sets this when created.
class Okno_szukania {
public:
    virtual ~Okno_szukania() = default;
    virtual void SzukajClick(const QString& kod) = 0;
    virtual void Szukaj2Click(const QString& kod) = 0;
};
extern Okno_szukania* Szukanie_list;
// The list window of a find code; null when none exists.
TLista* Lista_z_kodem(const QString& kod);

class TLista : public ui::Form {
    Q_OBJECT
public:
    // Builds the window from its description and registers it (rights, delete refresh, find code,
    // and its event in the program's refresh table when that exists).
    explicit TLista(Opis_listy opis, QWidget* parent = nullptr);
    ~TLista() override;

    // The list query (on Proc's connection and statement transaction) and its grid.
    data::DataSet Query1;
    ui::DataGrid* RxDBGrid1 = nullptr;

    QWidget* Panel1 = nullptr;  // toolbar
    QToolButton* Poczatek = nullptr;
    QToolButton* Wstecz = nullptr;
    QToolButton* Naprzod = nullptr;
    QToolButton* Koniec = nullptr;
    QStatusBar* Pasek = nullptr;
    QLabel* Pasek_panel0 = nullptr;  // the filter status panel
    QPushButton* Wybierz = nullptr;  // "&Wybierz" of a picker, shown while its Tag is not 0
    QMenuBar* MainMenu1 = nullptr;   // null for a description without menus

    const Opis_listy& Opis() const { return opis_; }
    const QString& Klucz_pola() const { return opis_.klucz; }
    QString* Sortowanie() const { return opis_.sortowanie; }
    Filtr_listy* Filtr() const { return opis_.filtr; }

    // The list's refresh function: rebuilds its statement from the description and opens it.
    virtual void Odswiez();
    // Adds the list's row to a refresh table (the program's is bound when the window is made).
    void Powiaz(TOdswiezanie* odswiezanie);

    // Key of the current row; false when the list has no rows.
    bool Klucz(qint64& klucz) const;
    // Makes the row with this key current, else the first row; true when found.
    bool Idz_do(qint64 klucz);

    // Navigation updater: BOF disables Poczatek and Wstecz, EOF Koniec and Naprzod.
    void Przyciski();
    void PoczatekClick();
    void WsteczClick();
    void NaprzodClick();
    void KoniecClick();
    void Zamknij();
    // Title click: re-sorts by the field (a second click descending) and stays on the row.
    void RxDBGrid1TitleBtnClick(const QString& pole);

    // "Znajdź" and "Znajdź następną": the find dialog under the list's code (set from the
    // description; a test may set its own); they do nothing on an empty list.
    std::function<void()> Pokaz_szukanie, Szukaj_dalej;
    void SzukajClick();
    void Szukaj2Click();

    // Translation of the sort text around the refresh (from the description).
    std::function<QString(const QString&)> Tlumacz_sortowanie;

    // Adds a speed button to the toolbar, before the navigation buttons.
    QToolButton* Dodaj_przycisk(const QString& nazwa, const QString& podpowiedz);

protected:
    // The pick button follows the mode whenever the list is refreshed, shown, raised or activated:
    // callers set the mode first.
    bool event(QEvent* event) override;
    void Pokaz_wybor();

    // A button and a menu item the description made, by name: a window's published members
    // take them in their initializers (QToolButton* Dodawaj = Przycisk("Dodawaj");).
    QToolButton* Przycisk(const char* nazwa) const;
    QAction* Element_menu(const char* nazwa) const;

protected:
    // The common refresh: select_z + " where (" + warunek + ")" and the filter's conditions;
    // binds the given values and the filter's, opens, sets the filter status panel.
    void Otworz(const QString& select_z, const QString& warunek, const db::Params& wartosci = {},
                const QString& lekki_z = {});
    // Called after each navigation move, after the updater (the room list refreshes its panels).
    virtual void Po_ruchu() {}
    // Reopens the list whose cursor was lost while reading rows (a change of user commits the
    // transaction; a server connection may drop): the same rows read, on the same row.
    void Odnow_liste();

private:
    void zbuduj_menu();

    Opis_listy opis_;
    QHBoxLayout* toolbar_ = nullptr;
    int navigationAt_ = 0;
    bool odnawianie_ = false;
};
