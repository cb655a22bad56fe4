/*
 * Shows the register of persons and doubles as the picker from which reservation and stay forms
 * take a guest. Tag decides the role: at 0 a double click opens the information window, while
 * another value names the form field or room slot that waits for a person. The opener therefore
 * has to set Tag and enter itself in Odbiorcy before the list is refreshed and shown. The edit and
 * removal commands leave the chosen IDs in program-wide variables and then open their dialog. A
 * pick goes through DblZamknij, which informs the waiting form, sets Tag back to 0 and closes the
 * list.
 */
#include "guests_rooms/ui/Okno_goscie.h"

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

// A plain function without arguments; Goscie must already point to the window when it is called.
void Odswiez_goscie() { Goscie->Odswiez(); }

// Runs Obsadz_lokatora inside an action and hands its result back; DblZamknij passes that number
// to the form as the count of places taken.
int Obsadz_miejsce(int pokoj, int slot, const Wybrany_gosc& gosc) {
    return Wynik_akcji([&](auto& st) { return Obsadz_lokatora(st, pokoj, slot, gosc); });
}

TGoscie::TGoscie(QWidget* parent)
    : TLista(QStringLiteral("Dane personalne"), "ID_GO", &Sortowanie_goscie, &Filtr_goscie, parent) {
    setObjectName("Goscie");
    resize(600, 325);
    centre();

    Dodawaj = Dodaj_przycisk("Dodawaj", QStringLiteral("Nowa osoba"));
    Edytuj = Dodaj_przycisk("Edytuj", QStringLiteral("Edytuj"));
    Usuwaj = Dodaj_przycisk("Usuwaj", QStringLiteral("Usuń"));
    Informuj = Dodaj_przycisk("Informuj", QStringLiteral("Pokaż"));
    Info_pb_re = Dodaj_przycisk("Info_pb_re", QStringLiteral("Informacja o pobytach"));
    Szukaj = Dodaj_przycisk("Szukaj", QStringLiteral("Znajdź"));
    Szukaj2 = Dodaj_przycisk("Szukaj2", QStringLiteral("Znajdź następnego"));
    Filtruj = Dodaj_przycisk("Filtruj", QStringLiteral("Filtruj"));

    RxDBGrid1->setColumns({
        {"NAZWA_GO", QStringLiteral("Nazwisko i imię"), 181},
        {"K_P_GO", QStringLiteral("Kod poczt."), 68},
        {"MIASTO_GO", QStringLiteral("Miasto"), 167},
        {"ULICA_GO", QStringLiteral("Ulica"), 166},
        {"NR_GO", QStringLiteral("Nr"), 48},
        {"TEL_GO", QStringLiteral("Telefon"), 110},
        {"NAZWA_FI_1", QStringLiteral("Nazwa firmy"), 349},
        {"UWAGI", QStringLiteral("Uwagi"), 390},
    });

    MainMenu1 = new QMenuBar(this);
    layout()->setMenuBar(MainMenu1);
    // The handler type is a member of TGoscie, yet PoczatekClick and the other TLista methods fit
    // too, because a pointer to a base class member converts to one of the derived class. Without
    // a key the sequence is empty and no shortcut is set.
    auto item = [this](QMenu* menu, const QString& text, void (TGoscie::*handler)(), QKeySequence key = {}) {
        QAction* a = menu->addAction(text);
        if (!key.isEmpty()) a->setShortcut(key);
        ui::connectGuarded(a, &QAction::triggered, this, [this, handler](bool) { (this->*handler)(); });
        return a;
    };
    QMenu* menu = MainMenu1->addMenu(QStringLiteral("&Menu"));
    ui::connectGuarded(menu->addAction(QStringLiteral("&Zamknij")), &QAction::triggered, this,
                       [this](bool) { close(); });
    QMenu* edycja = MainMenu1->addMenu(QStringLiteral("&Edycja"));
    item(edycja, QStringLiteral("&Informacja"), &TGoscie::InformujClick);
    item(edycja, QStringLiteral("Inf&ormacja o pobytach"), &TGoscie::Info_pb_reClick);
    Nowaosoba1 = item(edycja, QStringLiteral("&Nowa osoba"), &TGoscie::DodawajClick, Qt::Key_Insert);
    Edytuj1 = item(edycja, QStringLiteral("&Edytuj"), &TGoscie::EdytujClick);
    Usun1 = item(edycja, QStringLiteral("&Usuń"), &TGoscie::UsuwajClick, Qt::Key_Delete);
    item(edycja, QStringLiteral("&Znajdź"), &TGoscie::SzukajClick, Qt::Key_F7);
    item(edycja, QStringLiteral("Znaj&dź następną"), &TGoscie::Szukaj2Click, Qt::Key_F8);
    edycja->addSeparator();
    item(edycja, QStringLiteral("Na początek"), &TLista::PoczatekClick, Qt::Key_Home);
    item(edycja, QStringLiteral("Do tyłu"), &TLista::WsteczClick);
    item(edycja, QStringLiteral("Do przodu"), &TLista::NaprzodClick);
    item(edycja, QStringLiteral("Na koniec"), &TLista::KoniecClick, Qt::Key_End);
    ui::connectGuarded(MainMenu1->addAction(QStringLiteral("&Filtrowanie")), &QAction::triggered, this,
                       [this](bool) { FiltrujClick(); });

    auto button = [this](QToolButton* b, void (TGoscie::*handler)()) {
        ui::connectGuarded(b, &QToolButton::clicked, this, [this, handler](bool) { (this->*handler)(); });
    };
    button(Dodawaj, &TGoscie::DodawajClick);
    button(Edytuj, &TGoscie::EdytujClick);
    button(Usuwaj, &TGoscie::UsuwajClick);
    button(Informuj, &TGoscie::InformujClick);
    button(Info_pb_re, &TGoscie::Info_pb_reClick);
    button(Szukaj, &TGoscie::SzukajClick);
    button(Szukaj2, &TGoscie::Szukaj2Click);
    button(Filtruj, &TGoscie::FiltrujClick);
    // The grid's activation ends in the same method whether the window is a register or a picker;
    // DblZamknij tells the two apart by Tag.
    ui::connectGuarded(RxDBGrid1, &ui::DataGrid::activated, this, [this] { DblZamknij(); });

    // Rights A3, A4 and B2 act on these.
    Nowaosoba1->setObjectName("Nowygo1");
    Edytuj1->setObjectName("Popraw1");
    Usun1->setObjectName("Usu1");
    // Comes after the object names are set, so that the actions can already be found by name when
    // the window is registered.
    Zarejestruj_okno_uprawnien(this, "TGoscie");
}

// Tag has to be final before this runs, because it selects the conditions of the query. With Tag
// 103 the list is opened with the occupant conditions, with Tag 0 or 3 with the ordinary ones. The
// search column and index are set again after each opening.
void TGoscie::Odswiez() {
    Otworz(Lista_gosci_z, Warunki_listy_gosci(Tag > 100), {}, Lista_gosci_lekka_z);
    Query1.setSearchColumn(Kolumny_szukania_gosci, Kolumna_szukania_gosci);
    Query1.setSearchIndex(Trojki_szukania_gosci, Duze_litery_szukania_gosci);
    // The counting query is given only for the ordinary conditions; for occupant modes such as 103
    // or 205 it is left out, since those rows were chosen by other conditions.
    if (Tag <= 100) Query1.setCount(Licznik_listy_gosci);
}

// Closing without a pick must also end the picker mode. Otherwise the next double click in the
// plain register would still deliver a guest to the earlier form.
void TGoscie::closeEvent(QCloseEvent* event) {
    Tag = 0;
    TLista::closeEvent(event);
}

// Reads the current row, so callers check first that the query is not empty.
Dane_goscia TGoscie::Wiersz() const { return Dane_goscia_z(Query1); }

void TGoscie::DodawajClick() {
    if (Dodawanie_go) Dodawanie_go->Pokaz();
}

void TGoscie::EdytujClick() {
    if (Query1.isEmpty()) return;
    // Rows marked G belong to a guest from a group and are refused here, before the shared IDs are
    // touched.
    if (Query1.asString("CZ_LIST") == "G") {
        msg::showMessage(QStringLiteral("Nie można edytować danych o gościu z grupy !"));
        return;
    }
    // Person, country and company are all taken from the same row before the dialog opens, so no
    // choice left over from an earlier edit gets mixed in.
    Edytowany_gosc = int(Query1.asInt("ID_GO"));
    Wybrany_kraj = int(Query1.asInt("ID_KR"));
    Wybrana_firma = int(Query1.asInt("ID_FI"));
    if (Edytowanie_go) Edytowanie_go->Pokaz(Wiersz());
}

// Nothing is deleted here: the ID is stored and passed to the removal dialog, which takes over
// from there.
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

// Szukaj_dalej is a replaceable function; as long as it is empty the command has no effect.
void TGoscie::Szukaj2Click() {
    if (Query1.isEmpty()) return;
    if (Szukaj_dalej) Szukaj_dalej();
}

void TGoscie::DblZamknij() {
    if (Query1.isEmpty()) return;
    if (Tag == 0) {
        InformujClick();
        return;
    }
    // The row is copied into a local value first. The later steps, including the message after
    // closing, then do not depend on the query's position.
    Wybrany_gosc gosc;
    gosc.id_go = int(Query1.asInt("ID_GO"));
    gosc.id_fi = int(Query1.asInt("ID_FI"));
    gosc.nr_tk = int(Query1.asInt("NR_TK"));
    gosc.nazwa = Query1.asString("NAZWA_GO");
    gosc.uwagi = Query1.asString("UWAGI");
    const int tryb = Tag;
    // Modes 3 and 5 set the booker, 6 and 7 the renter. Both pairs also take over the guest's
    // company, and they do so even if no form is registered for the mode.
    if (tryb == 3 || tryb == 5) {
        Gosc_rezerwacji = gosc.id_go;
        Wybrana_firma = gosc.id_fi;
    } else if (tryb == 6 || tryb == 7) {
        Gosc_pobytu = gosc.id_go;
        Wybrana_firma = gosc.id_fi;
    }
    if (tryb == 3 || tryb == 5 || tryb == 6 || tryb == 7) {
        if (auto it = Odbiorcy.find(tryb); it != Odbiorcy.end() && it->second) it->second->Wpisz_goscia(gosc);
    } else if ((tryb > 100 && tryb <= 108) || (tryb > 200 && tryb <= 208)) {
        // The mode splits into a family and a slot: 103 gives family 100 and slot 3, 208 gives
        // family 200 and slot 8. The bounds above leave out 100 and 200 themselves, so the slot is
        // between 1 and 8. Odbiorcy holds one entry per family, not one per slot.
        const int rodzina = tryb > 200 ? 200 : 100;
        // Without the stay form that opened the picker there is no room to fill.
        if (auto it = Odbiorcy.find(rodzina); it != Odbiorcy.end() && it->second) {
            Odbiorca_goscia* forma = it->second;
            const int slot = tryb - rodzina;
            double oplata = 0;
            QString tekst;
            // Without a fee for the tariff the form receives nullptr instead of a text, which
            // tells it apart from a tariff whose fee is zero.
            const bool jest = Oplata_taryfy(gosc.nr_tk, oplata);
            if (jest) tekst = Kwota_z_liczby(oplata);
            forma->Wpisz_lokatora(slot, gosc, jest ? &tekst : nullptr);
            // The form gets the name before the place is filled, and Po_obsadzie follows only
            // afterwards because it needs the resulting number of places.
            const int zajete = Obsadz_miejsce(forma->Pokoj(), slot, gosc);
            forma->Po_obsadzie(zajete);
            // The number of adults is worked out from the form's present value and the places
            // taken, and written back only if it differs.
            const int dorosli = Liczba_doroslych(forma->Liczba_doroslych(), zajete);
            if (dorosli != forma->Liczba_doroslych()) forma->Ustaw_liczbe_doroslych(dorosli);
        }
    }
    // The mode ends before the window closes, and the note about remarks comes last, when the form
    // already has its guest.
    Tag = 0;
    close();
    if (!gosc.uwagi.isEmpty()) msg::showMessage(QStringLiteral("Dla wybranej osoby istnieje zapis w uwagach !"));
}
