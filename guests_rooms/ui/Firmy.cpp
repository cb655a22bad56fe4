/*
 * Shows the companies in a list that also serves other forms as a picker, and one company's
 * documents in a second window. opis_firm hands columns, buttons, menu and queries to the TLista
 * base, and the handlers work on the current row of Query1. Tag decides what a pick does: 0 opens
 * the information window, another value passes the row on with the receiver registered in Odbiorcy
 * for that mode. The other windows are reached through global pointers that start null, so the
 * handlers test them before opening one.
 */
#include "guests_rooms/ui/Firmy.h"

#include "core/Akcja.h"
#include "core/Procedury.h"
#include "core/ui/Uprawnienia.h"
#include "core/ui/Usuwanie.h"
#include "guests_rooms/ui/Firmy_dialogi.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFirmy* Firmy = nullptr;
TLista_dok* Lista_dok = nullptr;

// Firmy must already exist here. The company dialogs call this after a save and after setting a
// new filter.
void Odswiez_firmy() { Firmy->Odswiez(); }

namespace {
Opis_listy opis_firm() {
    using F = TFirmy;
    Opis_listy o;
    o.tytul = QStringLiteral("Firmy");
    o.klasa = "TFirmy";
    o.klucz = "ID_FI";
    // Sorting and filter are given by address, so a filter later written into Filtr_firmy by the
    // filter dialog reaches the list without rebuilding this description.
    o.sortowanie = &Sortowanie_firmy;
    o.filtr = &Filtr_firmy;
    o.rozmiar = {600, 325};
    o.szerokosc_statusu = 300;
    o.select_z = Lista_firm_z;
    o.warunek = Lista_firm_warunek;
    // Counted without reading every company: a find or a title click that ends near the end.
    o.lekki_z = Lista_firm_z;
    o.licznik = Licznik_firm;
    o.kolumny_szukania = Kolumny_szukania_firm;
    o.kolumna_szukania = "S_SZUKAJ";
    o.kolumna_szukania_pelna = true;
    o.kolumny = {
        {"NIP_FI", QStringLiteral("NIP"), 82},
        {"KOD_FI", QStringLiteral("Kod firmy"), 124},
        {"NAZWA_FI_1", QStringLiteral("Nazwa firmy"), 345},
        {"K_P_FI", QStringLiteral("Kod poczt."), 65},
        {"MIASTO_FI", QStringLiteral("Miasto"), 184},
        {"ULICA_FI", QStringLiteral("Ulica"), 184},
        {"NR_FI", QStringLiteral("Nr"), 64},
        {"TEL_FI", QStringLiteral("Telefon"), 124},
        {"FAX_FI", QStringLiteral("Fax"), 124},
    };
    // The first text of each entry is the name by which the class's member initialisers fetch the
    // button through Przycisk, so both places must change together. The same holds for the menu
    // names Nowygo1, Popraw1 and Usu1.
    o.przyciski = {
        {"Dodawaj", QStringLiteral("Nowa firma"), &F::DodawajClick},
        {"Edytuj", QStringLiteral("Edytuj"), &F::EdytujClick},
        {"Usuwaj", QStringLiteral("Usuń"), &F::UsuwajClick},
        {"Informuj", QStringLiteral("Pokaż"), &F::InformujClick},
        {"Historia", QStringLiteral("Lista dokumentów"), &F::HistoriaClick},
        {"Szukaj", QStringLiteral("Znajdź"), &F::SzukajClick},
        {"Szukaj2", QStringLiteral("Znajdź następną"), &F::Szukaj2Click},
        {"Filtruj", QStringLiteral("Filtruj"), &F::FiltrujClick},
    };
    o.menu = {
        {QStringLiteral("&Menu"), {Pozycja_menu::Separator(), {QStringLiteral("&Zamknij"), &F::Zamknij}}},
        {QStringLiteral("&Edycja"),
         {
             {QStringLiteral("&Informacja"), &F::InformujClick},
             {QStringLiteral("&Lista dokumentów"), &F::HistoriaClick},
             {QStringLiteral("&Nowa firma"), &F::DodawajClick, "Nowygo1", Qt::Key_Insert},
             {QStringLiteral("&Edytuj"), &F::EdytujClick, "Popraw1"},
             {QStringLiteral("&Usuń"), &F::UsuwajClick, "Usu1", Qt::Key_Delete},
             Pozycja_menu::Znajdz(),
             Pozycja_menu::Znajdz_nastepna(),
             Pozycja_menu::Separator(),
             Pozycja_menu::Nawigacja(),
         }},
        {QStringLiteral("&Filtrowanie"), {}, &F::FiltrujClick},
    };
    o.wybor = &F::DblZamknij;
    o.przycisk_wyboru = true;
    o.prawa = true;
    o.kod_usuwania = "FI";
    o.kod_szukania = "FI";
    o.usun = Usun_firme;  // "Tak" checks the company's records again
    return o;
}
}  // namespace

// The base is constructed from the description before the member initialisers run, which is what
// lets them look up buttons and menu items by name.
TFirmy::TFirmy(QWidget* parent) : TLista(opis_firm(), parent) {}

// Needs a current row, so callers check isEmpty first. DETAL counts as true only for exactly "T".
Firma_wybrana TFirmy::Wiersz() const {
    Firma_wybrana f;
    f.id_fi = int(Query1.asInt("ID_FI"));
    f.detal = Query1.asString("DETAL") == "T";
    f.nazwa = Query1.asString("NAZWA_FI_1");
    f.nip = Query1.asString("NIP_FI");
    f.miasto = Query1.asString("MIASTO_FI");
    f.ulica = Query1.asString("ULICA_FI");
    f.nr = Query1.asString("NR_FI");
    return f;
}

void TFirmy::DodawajClick() {
    if (Dodawanie_fi) Dodawanie_fi->Pokaz();
}

void TFirmy::EdytujClick() {
    if (Query1.isEmpty() || !Edytowanie_fi) return;
    const int id = int(Query1.asInt("ID_FI"));
    // The edit window uses only the id of the record passed here and reads the company again
    // itself.
    Edytowanie_fi->Pokaz(Wynik_akcji([&](auto& st) { return Czytaj_firme(st, id); }));
}

void TFirmy::UsuwajClick() {
    if (Query1.isEmpty()) return;
    const int id = int(Query1.asInt("ID_FI"));
    // Nothing is deleted here: the database is asked which way applies. Usun leads to the delete
    // confirmation, any other answer to a message and then the question about archiving.
    const Usuwanie_firmy sposob = Wynik_akcji([&](auto& st) { return Sposob_usuwania_firmy(st, id); });
    if (sposob == Usuwanie_firmy::Usun) {
        if (Usuw) Usuw->Pokaz(QStringLiteral("FI"), id);
        return;
    }
    msg::showMessage(Komunikat_archiwum_firmy);
    if (Arch_fi) Arch_fi->Pokaz(id);
}

void TFirmy::InformujClick() {
    if (Query1.isEmpty() || !Informowanie_fi) return;
    const int id = int(Query1.asInt("ID_FI"));
    // The information window does no reading of its own, so the full record is fetched here by id;
    // the list shows only part of the columns.
    Informowanie_fi->Pokaz(Wynik_akcji([&](auto& st) { return Czytaj_firme(st, id); }));
}

void TFirmy::HistoriaClick() {
    if (Query1.isEmpty() || !Lista_dok) return;
    Lista_dok->Pokaz(int(Query1.asInt("ID_FI")), Query1.asString("NAZWA_FI_1"));
}

void TFirmy::FiltrujClick() {
    if (Filtrowanie_fi) Filtrowanie_fi->Pokaz();
}

void TFirmy::DblZamknij() {
    if (Query1.isEmpty()) return;
    if (Tag == 0) {
        InformujClick();
        return;
    }
    // Row and mode are copied before the action, so what is handed on is what was current at the
    // moment of the pick.
    const Firma_wybrana firma = Wiersz();
    const int tryb = Tag;
    // find is used because operator[] would add an empty entry for an unknown mode. A mode without
    // a registered form passes a null receiver.
    auto it = Odbiorcy.find(tryb);
    Odbiorca_firmy* odbiorca = it == Odbiorcy.end() ? nullptr : it->second;
    // A failure ends the pick here: the mode stays and the list stays open.
    Wynik_akcji([&](auto& st) { Wybierz_firme(st, tryb, firma, odbiorca); });
    // Back to 0 only after a successful pick, so the next double click on the list shows
    // information again.
    Tag = 0;
    close();
}

// ---------------------------------------------------------------- document list

TLista_dok::TLista_dok(QWidget* parent) : QDialog(parent), Query1(Proc->IBDatabase1, Proc->IBTransaction1) {
    setObjectName("TLista_dok");
    setWindowTitle(QStringLiteral("Lista dokumentów"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(false);
    resize(513, 332);

    auto* layout = new QVBoxLayout(this);
    auto* naglowek = new QHBoxLayout;
    naglowek->addWidget(new QLabel(QStringLiteral("Firma:"), this));
    Label2 = new QLabel(this);
    naglowek->addWidget(Label2, 1);
    layout->addLayout(naglowek);

    RxDBGrid1 = new ui::DataGrid(Query1, this);
    RxDBGrid1->setColumns({
        {"TYP_DOK", QStringLiteral("Dok."), 64},
        {"CALY_NR", QStringLiteral("Nr dok."), 67},
        {"NR_ORYGIN", QStringLiteral("Nr orygin."), 98},
        {"DATA_SPR", QStringLiteral("Data spr."), 66},
        {"WART_NU", QStringLiteral("Wartość netto"), 84, Qt::AlignRight | Qt::AlignVCenter},
        {"WART_BU", QStringLiteral("Wartość brutto"), 90, Qt::AlignRight | Qt::AlignVCenter},
    });
    layout->addWidget(RxDBGrid1, 1);

    Button1 = new QPushButton(QStringLiteral("&Zamknij"), this);
    Button1->setDefault(true);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    layout->addLayout(przyciski);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    // A cursor closed under the list (change of user, lost connection): the same rows read again.
    connect(
        &Query1, &data::DataSet::fetchFailed, this,
        [this] {
            // The connection is queued, so this runs from the event loop after the failed fetch
            // has returned, and the set can be reopened without disturbing it. The guard is there
            // because exceptions must not escape into Qt's event loop.
            msg::guarded([this] {
                if (!Query1.cursorLost()) return;
                // Both positions are noted before reopening, which starts the fetched rows afresh.
                const int wiersze = Query1.fetchedRows();
                const int biezacy = Query1.currentRow();
                try {
                    Otworz_zbior(Query1);
                } catch (...) {
                    // A failed reopening leaves the set closed before the error goes on to the
                    // guard.
                    Query1.close();
                    throw;
                }
                // Reads on to the former extent before moving, so the old row is there to move to.
                // With 120 rows fetched before and 50 after reopening, 70 more are requested.
                Query1.fetchMore(wiersze - Query1.fetchedRows());
                if (biezacy > 0) Query1.moveTo(biezacy);
            });
        },
        Qt::QueuedConnection);
}

void TLista_dok::Pokaz(int id_fi, const QString& nazwa) {
    Label2->setText(nazwa);
    Query1.setSql(Zapytanie_dokumentow_firmy());
    Query1.bind({{"ID_FI", id_fi}});
    // Opened before show, so an exception while reading leaves a hidden window hidden. The one
    // window serves every company, with name and parameter set anew each time.
    Otworz_zbior(Query1);
    Button1->setFocus();
    show();
    raise();
}

void TLista_dok::Button1Click() { close(); }
