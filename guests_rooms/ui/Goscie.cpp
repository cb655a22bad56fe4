/*
 * Lists the register of persons and, when Tag holds a picking mode, hands the chosen guest to the
 * form that opened the list. opis_gosci describes the columns, buttons and menu to TLista, Odswiez
 * runs the query, and the row handlers work on the current row of Query1. An opener has to set Tag
 * and its entry in Odbiorcy before Odswiez, because the occupant modes take their work area from
 * that entry. DblZamknij finds the receiver by the same mode, fills it and returns Tag to 0. Keys
 * for the dialogs and forms travel in program-wide variables that are set before the call that
 * uses them.
 */
#include "guests_rooms/ui/Goscie.h"

#include "core/Akcja.h"
#include "core/Procedury.h"
#include "core/Teksty.h"
#include "core/Zaokraglanie.h"
#include "core/ui/Uprawnienia.h"
#include "guests_rooms/ui/Goscie_dialogi.h"
#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QToolButton>

int Edytowany_gosc = 0;
int Wybrany_kraj = 1;
int Gosc_rezerwacji = 0;
int Gosc_pobytu = 0;
TGoscie* Goscie = nullptr;

// Needs an existing list window: Goscie starts as null and is not checked here.
void Odswiez_goscie() { Goscie->Odswiez(); }

int Obsadz_miejsce(const QString& obszar, int pokoj, int slot, const Wybrany_gosc& gosc) {
    return Wynik_akcji(obszar, [&](Stanowisko& st) { return Obsadz_lokatora(st, pokoj, slot, gosc); });
}

namespace {
Opis_listy opis_gosci() {
    using G = TGoscie;
    Opis_listy o;
    o.tytul = QStringLiteral("Dane personalne");
    o.klasa = "TGoscie";
    o.nazwa = "Goscie";
    o.klucz = "ID_GO";
    // Addresses, not copies, so TLista reaches the program-wide sorting and filter values
    // themselves.
    o.sortowanie = &Sortowanie_goscie;
    o.filtr = &Filtr_goscie;
    o.rozmiar = {600, 325};
    o.kolumny = {
        {"NAZWA_GO", QStringLiteral("Nazwisko i imię"), 181},
        {"K_P_GO", QStringLiteral("Kod poczt."), 68},
        {"MIASTO_GO", QStringLiteral("Miasto"), 167},
        {"ULICA_GO", QStringLiteral("Ulica"), 166},
        {"NR_GO", QStringLiteral("Nr"), 48},
        {"TEL_GO", QStringLiteral("Telefon"), 110},
        {"NAZWA_FI_1", QStringLiteral("Nazwa firmy"), 349},
        {"UWAGI", QStringLiteral("Uwagi"), 390},
    };
    // The first text is the name by which TGoscie's members find the button through Przycisk; the
    // menu names below serve Element_menu in the same way. A name changed here must change in the
    // class too.
    o.przyciski = {
        {"Dodawaj", QStringLiteral("Nowa osoba"), &G::DodawajClick},
        {"Edytuj", QStringLiteral("Edytuj"), &G::EdytujClick},
        {"Usuwaj", QStringLiteral("Usuń"), &G::UsuwajClick},
        {"Informuj", QStringLiteral("Pokaż"), &G::InformujClick},
        {"Info_pb_re", QStringLiteral("Informacja o pobytach"), &G::Info_pb_reClick},
        {"Szukaj", QStringLiteral("Znajdź"), &G::SzukajClick},
        {"Szukaj2", QStringLiteral("Znajdź następnego"), &G::Szukaj2Click},
        {"Filtruj", QStringLiteral("Filtruj"), &G::FiltrujClick},
    };
    // Rights A3, A4 and B2 act on the named items.
    o.menu = {
        {QStringLiteral("&Menu"), {{QStringLiteral("&Zamknij"), &G::Zamknij}}},
        {QStringLiteral("&Edycja"),
         {
             {QStringLiteral("&Informacja"), &G::InformujClick},
             {QStringLiteral("Inf&ormacja o pobytach"), &G::Info_pb_reClick},
             {QStringLiteral("&Nowa osoba"), &G::DodawajClick, "Nowygo1", Qt::Key_Insert},
             {QStringLiteral("&Edytuj"), &G::EdytujClick, "Popraw1"},
             {QStringLiteral("&Usuń"), &G::UsuwajClick, "Usu1", Qt::Key_Delete},
             Pozycja_menu::Znajdz(),
             Pozycja_menu::Znajdz_nastepna(),
             Pozycja_menu::Separator(),
             Pozycja_menu::Nawigacja(),
         }},
        {QStringLiteral("&Filtrowanie"), {}, &G::FiltrujClick},
    };
    o.wybor = &G::DblZamknij;
    o.przycisk_wyboru = true;
    o.prawa = true;
    o.kod_szukania = "GO";
    return o;
}
}  // namespace

// The base has to receive the description first, because the initialisers of TGoscie's own members
// look up buttons and menu items by name.
TGoscie::TGoscie(QWidget* parent) : TLista(opis_gosci(), parent) {}

void TGoscie::Odswiez() {
    // Occupant modes: the guests already placed in the opening form's work area are left out.
    db::Params wartosci;
    if (Tag > 100) {
        // The occupant modes share one receiver per hundred: 103 looks under 100, 205 under 200.
        const auto it = Odbiorcy.find(Tag > 200 ? 200 : 100);
        const QString obszar = it != Odbiorcy.end() && it->second ? it->second->Obszar() : QString();
        // With no receiver, or one that names no work area, the computer's name stands in for it.
        wartosci = Parametry_listy_lokatorow(obszar.isEmpty() ? Nazwa_komputera : obszar);
    }
    // The conditions depend on the same test as wartosci above, so the query and its parameters
    // have to change together.
    Otworz(Lista_gosci_z, Warunki_listy_gosci(Tag > 100), wartosci, Lista_gosci_lekka_z);
    Query1.setSearchColumn(Kolumny_szukania_gosci, Kolumna_szukania_gosci);
    Query1.setSearchIndex(Trojki_szukania_gosci, Duze_litery_szukania_gosci);
    // The count query is given no work area, so it is set only for the modes that don't leave out
    // placed guests.
    if (Tag <= 100) Query1.setCount(Licznik_listy_gosci);
}

void TGoscie::closeEvent(QCloseEvent* event) {
    Tag = 0;
    TLista::closeEvent(event);
}

// Reads the current row, so callers check first that the list is not empty.
Dane_goscia TGoscie::Wiersz() const { return Dane_goscia_z(Query1); }

void TGoscie::DodawajClick() {
    if (Dodawanie_go) Dodawanie_go->Pokaz();
}

void TGoscie::EdytujClick() {
    if (Query1.isEmpty()) return;
    // Refused before the hand-over values below are touched, so they keep what they held.
    if (Query1.asString("CZ_LIST") == "G") {
        msg::showMessage(QStringLiteral("Nie można edytować danych o gościu z grupy !"));
        return;
    }
    Edytowany_gosc = int(Query1.asInt("ID_GO"));
    Wybrany_kraj = int(Query1.asInt("ID_KR"));
    Wybrana_firma = int(Query1.asInt("ID_FI"));
    if (Edytowanie_go) Edytowanie_go->Pokaz(Wiersz());
}

void TGoscie::UsuwajClick() {
    if (Query1.isEmpty()) return;
    Edytowany_gosc = int(Query1.asInt("ID_GO"));
    if (Usuwanie_go) Usuwanie_go->Pokaz(Edytowany_gosc);
}

void TGoscie::InformujClick() {
    if (Query1.isEmpty()) return;
    if (Informowanie_go) Informowanie_go->Pokaz(Wiersz());
}

void TGoscie::Info_pb_reClick() {
    if (Query1.isEmpty()) return;
    if (Pobyty) Pobyty->Pokaz_pobyty_goscia(int(Query1.asInt("ID_GO")), Query1.asString("NAZWA_GO"));
}

void TGoscie::FiltrujClick() {
    if (Filtrowanie_go) Filtrowanie_go->Pokaz();
}

void TGoscie::DblZamknij() {
    if (Query1.isEmpty()) return;
    if (Tag == 0) {
        InformujClick();
        return;
    }
    // The pick is copied out of the row, so nothing after this point depends on Query1, not even
    // the message shown once the list has closed.
    Wybrany_gosc gosc;
    gosc.id_go = int(Query1.asInt("ID_GO"));
    gosc.id_fi = int(Query1.asInt("ID_FI"));
    gosc.nr_tk = int(Query1.asInt("NR_TK"));
    gosc.nazwa = Query1.asString("NAZWA_GO");
    gosc.uwagi = Query1.asString("UWAGI");
    // The branches below test this copy, so a change of Tag during a receiver's call can't switch
    // them midway.
    const int tryb = Tag;
    if (tryb == 3 || tryb == 5) {
        Gosc_rezerwacji = gosc.id_go;
        // The guest's company becomes the chosen one before Wpisz_goscia runs, so the receiver can
        // already rely on it.
        Wybrana_firma = gosc.id_fi;
    } else if (tryb == 6 || tryb == 7) {
        Gosc_pobytu = gosc.id_go;
        Wybrana_firma = gosc.id_fi;
    }
    if (tryb == 3 || tryb == 5 || tryb == 6 || tryb == 7) {
        if (auto it = Odbiorcy.find(tryb); it != Odbiorcy.end() && it->second) it->second->Wpisz_goscia(gosc);
    } else if ((tryb > 100 && tryb <= 108) || (tryb > 200 && tryb <= 208)) {
        // The slot is what remains above the hundred: 203 gives 200 and slot 3, 108 gives 100 and
        // slot 8. A mode outside both ranges, such as 150, fills nothing and the list just closes.
        const int rodzina = tryb > 200 ? 200 : 100;
        // Without the stay form that opened the picker there is no room to fill.
        if (auto it = Odbiorcy.find(rodzina); it != Odbiorcy.end() && it->second) {
            Odbiorca_goscia* forma = it->second;
            const int slot = tryb - rodzina;
            const std::optional<Kwota> oplata = Oplata_taryfy(gosc.nr_tk);
            // A tariff without a fee is passed as null. The pointer leads to a local value, so the
            // receiver may use it only during the call.
            forma->Wpisz_lokatora(slot, gosc, oplata ? &*oplata : nullptr);
            const int zajete = Obsadz_miejsce(forma->Obszar(), forma->Pokoj(), slot, gosc);
            forma->Po_obsadzie(zajete);
            const int dorosli = Liczba_doroslych(forma->Liczba_doroslych(), zajete);
            // Written only when it differs, so a count that already fits is not set again.
            if (dorosli != forma->Liczba_doroslych()) forma->Ustaw_liczbe_doroslych(dorosli);
        }
    }
    // Reset before the message below, so the picking mode is over while that is on screen.
    Tag = 0;
    close();
    if (!gosc.uwagi.isEmpty()) msg::showMessage(QStringLiteral("Dla wybranej osoby istnieje zapis w uwagach !"));
}
