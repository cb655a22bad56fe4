/*
 * Drives the goods list and the services list with one class, where the article kind picks the
 * columns, the dialogs and the global holding the current ID. Odswiez runs the query; button and
 * menu handlers then pass the current row of Query1 or its ID_TW to a dialog. A pick goes through
 * DblZamknij, where Tag, set from outside, decides whether the row is shown, inserted as a
 * document line or inserted as a correction line. The inserts run as actions on the work area lent
 * by the editor, whose callback follows. Tag falls back to 0 on close, so the next opening
 * browses.
 */
#include "stock/ui/Okno_towary.h"

#include "core/Akcja.h"
#include "core/ui/Obrazki.h"
#include "platform/messages/Messages.h"
#include "platform/ui/DataGrid.h"
#include "stock/ui/Ruch.h"
#include "stock/ui/Towary_dialogi.h"

#include <QAction>
#include <QCloseEvent>
#include <QToolButton>

int Wybrany_towar = 0;
int Wybrana_usluga = 0;
int Ceny_zakupu = 2;
int Nr_pozycji = 0;
TTowary* Towary = nullptr;
TUslugi* Uslugi = nullptr;

// The pointer starts as nullptr and is used directly, so the window has to exist before the first
// call.
void Odswiez_towary() { Towary->Odswiez(); }
void Odswiez_uslugi() { Uslugi->Odswiez(); }

namespace {
// The button names and the menu names given here are looked up again by Przycisk and Element_menu
// in the class's field initialisers; rename them in both places.
Opis_listy opis_artykulow(Rodzaj_artykulu r) {
    using L = TLista_artykulow;
    const bool towar = r == Rodzaj_artykulu::Towar;
    Opis_listy o;
    o.tytul = towar ? QStringLiteral("Towary") : QStringLiteral("Usługi");
    o.klasa = towar ? "TTowary" : "TUslugi";
    o.nazwa = towar ? "Towary" : "Uslugi";
    o.klucz = "ID_TW";
    o.sortowanie = towar ? &Sortowanie_towary : &Sortowanie_uslugi;
    o.tlumacz_sortowanie = [](const QString& w) { return Kolumna_sortowania_towarow(w); };
    o.filtr = towar ? &Filtr_towary : &Filtr_uslugi;
    o.rozmiar = {760, 400};
    o.kolumny = {{"KOD_TW", QStringLiteral("Kod"), 90}};
    if (towar) {
        o.kolumny.push_back({"NAZWA_TW", QStringLiteral("Nazwa"), 220});
        o.kolumny.push_back({"STAN_TW", QStringLiteral("Stan"), 60, Qt::AlignRight | Qt::AlignVCenter});
    } else {
        o.kolumny.push_back({"NAZWA_TW", QStringLiteral("Nazwa usługi"), 220});
    }
    // The shared columns are appended after the differing ones: goods get 3 + 6 = 9 columns,
    // services 2 + 6 = 8.
    o.kolumny.insert(o.kolumny.end(),
                     {{"CENA_SP_N", QStringLiteral("Cena sp.netto"), 85, Qt::AlignRight | Qt::AlignVCenter},
                      {"VAT_P", QStringLiteral("VAT"), 50, Qt::AlignCenter},
                      {"CENA_SP_B", QStringLiteral("Cena sp.brutto"), 85, Qt::AlignRight | Qt::AlignVCenter},
                      {"SWW_TW", QStringLiteral("PKWiU / SWW"), 90},
                      {"NAZWA_GR", QStringLiteral("Grupa"), 110},
                      {"UWAGI", QStringLiteral("Uwagi"), 200}});
    o.przyciski = {
        {"Dodawaj", towar ? QStringLiteral("Nowy towar") : QStringLiteral("Nowa usługa"), &L::DodawajClick},
        {"Edytuj", QStringLiteral("Edytuj"), &L::EdytujClick},
        {"Usuwaj", QStringLiteral("Usuń"), &L::UsuwajClick},
        {"Informuj", towar ? QStringLiteral("Informacje o towarze") : QStringLiteral("Informacje o usłudze"),
         &L::InformujClick},
        {"Historia", towar ? QStringLiteral("Ruch towaru") : QStringLiteral("Ruch usługi"), &L::HistoriaClick},
        {"Szukaj", QStringLiteral("Znajdź"), &L::SzukajClick},
        {"Szukaj2", QStringLiteral("Znajdź następny"), &L::Szukaj2Click},
        {"Filtruj", QStringLiteral("Filtruj"), &L::FiltrujClick},
    };
    std::vector<Pozycja_menu> edycja = {{QStringLiteral("&Informacja"), &L::InformujClick}};
    // The services list has no menu item for its movement.
    if (towar) edycja.push_back({QStringLiteral("&Ruch towaru"), &L::HistoriaClick});
    edycja.insert(edycja.end(), {
                                    {towar ? QStringLiteral("&Nowy towar") : QStringLiteral("&Nowa usługa"),
                                     &L::DodawajClick, "Nowygo1", Qt::Key_Insert},
                                    {QStringLiteral("&Edytuj"), &L::EdytujClick, "Popraw1"},
                                    {QStringLiteral("&Usuń"), &L::UsuwajClick, "Usu1", Qt::Key_Delete},
                                    Pozycja_menu::Znajdz(),
                                    Pozycja_menu::Znajdz_nastepna(),
                                    Pozycja_menu::Nawigacja(),
                                });
    o.menu = {
        {QStringLiteral("&Menu"), {{QStringLiteral("&Zamknij"), &L::Zamknij}}},
        {QStringLiteral("&Edycja"), edycja},
        {QStringLiteral("&Filtrowanie"), {}, &L::FiltrujClick},
    };
    o.wybor = &L::DblZamknij;
    o.prawa = true;
    o.kod_szukania = towar ? "TW" : "US";
    return o;
}
}  // namespace

TLista_artykulow::TLista_artykulow(Rodzaj_artykulu rodzaj, QWidget* parent)
    : TLista(opis_artykulow(rodzaj), parent), rodzaj_(rodzaj) {
    // The movement button wears the stay-information glyph.
    const QIcon ikona = TObrazki::Obrazek(QStringLiteral("Informuj_pobyt"));
    // Without the glyph the button keeps the look the base list gave it.
    if (Historia && !ikona.isNull()) {
        Historia->setIcon(ikona);
        Historia->setToolButtonStyle(Qt::ToolButtonIconOnly);
        Historia->setFixedSize(35, 35);
    }
}

void TLista_artykulow::Odswiez() {
    // Both lists use the same statement and condition; only the TYP_TW parameter and the row
    // counter below depend on the kind.
    Otworz(Lista_towarow_z, Warunek_listy_towarow, {{"TYP_TW", Typ_artykulu(rodzaj_)}}, Lista_towarow_lekka_z);
    Query1.setSearchColumn(Kolumny_szukania_towarow, Kolumna_szukania_towarow);
    Query1.setSearchIndex(Trojki_szukania_towarow, Duze_litery_szukania_towarow);
    // Placing a row near the end of the list takes the row count from the database.
    Query1.setCount(Licznik_listy_towarow(rodzaj_));
}

// Returns a reference to a global, not to a member, so callers can assign through it although the
// method is const.
int& TLista_artykulow::wybrany() const { return rodzaj_ == Rodzaj_artykulu::Towar ? Wybrany_towar : Wybrana_usluga; }

void TLista_artykulow::closeEvent(QCloseEvent* event) {
    // Reset before the base class handles the event, and also reached through the close() that
    // ends a pick.
    Tag = 0;
    TLista::closeEvent(event);
}

void TLista_artykulow::DodawajClick() {
    TDialog_artykulu* d = rodzaj_ == Rodzaj_artykulu::Towar ? Dodawanie_tw : Dodawanie_us;
    if (d) d->Pokaz_nowy();
}

// Takes the ID first, because Odswiez reopens the query and the current row is then no longer
// certain to be the chosen one. The dialog is filled from the refreshed row that Idz_do finds
// again.
void TLista_artykulow::EdytujClick() {
    if (Query1.isEmpty()) return;
    const int id = int(Query1.asInt("ID_TW"));
    wybrany() = id;
    TDialog_artykulu* d = rodzaj_ == Rodzaj_artykulu::Towar ? Edytowanie_tw : Edytowanie_us;
    if (!d) return;
    // What the save is booked against first, then the row as it is now.
    Odczyt_formularza odczyt;
    Wynik_akcji([&](Stanowisko& st) { Czytaj_artykul_do_edycji(st, id, odczyt); });
    Odswiez();
    // The row can have vanished between the old display and the refresh; then the message appears
    // and the dialog stays closed.
    if (!Idz_do(id)) {
        msg::showMessage(rodzaj_ == Rodzaj_artykulu::Towar ? QStringLiteral("Tego towaru już nie ma !")
                                                           : QStringLiteral("Tej usługi już nie ma !"));
        return;
    }
    d->Pokaz_wiersz(*this, std::move(odczyt));
}

// Deletes nothing itself: it records the ID in the global and hands the same ID to the dialog.
void TLista_artykulow::UsuwajClick() {
    if (Query1.isEmpty()) return;
    wybrany() = int(Query1.asInt("ID_TW"));
    TUsuwanie_artykulu* d = rodzaj_ == Rodzaj_artykulu::Towar ? Usuwanie_tw : Usuwanie_us;
    if (d) d->Pokaz(wybrany());
}

void TLista_artykulow::InformujClick() {
    if (Query1.isEmpty()) return;
    TInformowanie_artykulu* d = rodzaj_ == Rodzaj_artykulu::Towar ? Informowanie_tw : Informowanie_us;
    if (d) d->Pokaz_wiersz(*this);
}

// For a service only the name and the kind label are filled in; the stock label and value keep
// their defaults.
void TLista_artykulow::HistoriaClick() {
    if (Query1.isEmpty() || !Ruch) return;
    Naglowek_ruchu n;
    n.nazwa = Query1.asString("NAZWA_TW");
    if (rodzaj_ == Rodzaj_artykulu::Towar) {
        n.rodzaj = QStringLiteral("Towar:");
        n.etykieta_stanu = QStringLiteral("Stan aktualny:");
        n.stan = ui::DataSetModel::displayText(Query1.value("STAN_TW"));
    } else {
        n.rodzaj = QStringLiteral("Usługa:");
    }
    Ruch->Pokaz(int(Query1.asInt("ID_TW")), rodzaj_ == Rodzaj_artykulu::Towar, n);
}

void TLista_artykulow::FiltrujClick() {
    TFiltrowanie_artykulow* d = rodzaj_ == Rodzaj_artykulu::Towar ? Filtrowanie_tw : Filtrowanie_us;
    if (d) d->Pokaz();
}

// Mode 0 leaves early and keeps the list open. The other modes record the article, insert it if
// the mode applies to this list, then reset Tag and close.
void TLista_artykulow::DblZamknij() {
    if (Query1.isEmpty()) return;
    if (Tag == 0) {
        InformujClick();
        return;
    }
    const int id_tw = int(Query1.asInt("ID_TW"));
    wybrany() = id_tw;
    if (Tag == 1) {
        // Only the value 1 selects purchase prices; any other value, such as the initial 2,
        // selects sale prices.
        const Ceny_pozycji ceny = Ceny_zakupu == 1 ? Ceny_pozycji::Zakupu : Ceny_pozycji::Sprzedazy;
        // With no callback set, -1 stands for an unknown number of shown lines, which a real count
        // cannot be.
        const int pokazane = Edytor.pokazane ? Edytor.pokazane() : -1;
        const QString obszar = Edytor.obszar ? Edytor.obszar() : QString();
        const Wstawiona_pozycja w = Wynik_akcji([&](Stanowisko& st) {
            // An empty area name leaves the action's own st.komp in place.
            if (!obszar.isEmpty()) st.komp = obszar;
            return Wstaw_pozycje_dokumentu(st, id_tw, ceny, pokazane);
        });
        // Set before the callback runs, because the quantity dialog that may open there reads it.
        Nr_pozycji = w.nr_poz;
        // The message reports a repeated article but does not stop the flow: the callback and the
        // closing still follow.
        if (w.powtorzona) msg::showMessage(w.usluga ? Komunikat_powtorzona_usluga : Komunikat_powtorzony_towar);
        if (Edytor.po_wstawieniu) Edytor.po_wstawieniu(w);
    } else if (Tag == 2 && rodzaj_ == Rodzaj_artykulu::Towar) {
        const QString obszar = Korekta.obszar ? Korekta.obszar() : QString();
        const int nr_poz = Wynik_akcji([&](Stanowisko& st) {
            if (!obszar.isEmpty()) st.komp = obszar;
            return Wstaw_pozycje_korekty(st, id_tw);
        });
        if (Korekta.po_wstawieniu) Korekta.po_wstawieniu(nr_poz);
    }
    Tag = 0;
    close();
}
