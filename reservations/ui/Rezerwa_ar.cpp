#include "reservations/ui/Rezerwa_ar.h"

#include "core/Akcja.h"
#include "core/Sortowanie.h"
#include "core/Ustawienia.h"
#include "core/ui/Odswiezanie.h"
#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"
#include "reservations/Rezerwacje.h"
#include "reservations/ui/Druk_rezerwacji.h"
#include "reservations/ui/Rezerwa.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QToolButton>

TRezerwa_ar* Rezerwa_ar = nullptr;
TFiltrowanie_re* Filtrowanie_re_ar = nullptr;

void Odswiez_rezerwacje_ar() {
    if (Rezerwa_ar) Rezerwa_ar->Odswiez();
}

void Powiaz_rezerwacje_ar(TOdswiezanie* odswiezanie) {
    odswiezanie->Dodaj({QStringLiteral("REZERWA"),
                        QStringLiteral("TRezerwa_ar"),
                        [] { return static_cast<TLista*>(Rezerwa_ar); },
                        QStringLiteral("ID_REZ"),
                        {}});
}

TRezerwa_ar::TRezerwa_ar(QWidget* parent)
    : TLista(QStringLiteral("Archiwum rezerwacji"), "ID_REZ", &Sortowanie_rezerwa_ar, &Filtr_rezerwa_ar, parent) {
    setObjectName("TRezerwa_ar");
    resize(780, 400);
    centre();
    Tlumacz_sortowanie = [](const QString& s) { return Kolumna_sortowania(s, QString()); };

    Informuj = Dodaj_przycisk("Informuj", QStringLiteral("Pokaż"));
    Cofaj = Dodaj_przycisk("Cofaj", QStringLiteral("Cofnij z archiwum"));
    Szukaj = Dodaj_przycisk("Szukaj", QStringLiteral("Znajdź"));
    Szukaj2 = Dodaj_przycisk("Szukaj2", QStringLiteral("Znajdź następną"));
    Filtruj = Dodaj_przycisk("Filtruj", QStringLiteral("Filtruj"));
    Drukowanie = Dodaj_przycisk("Drukowanie", QStringLiteral("Drukuj"));
    Pasek_panel0->setMinimumWidth(300);

    RxDBGrid1->setColumns({
        {"CALY_NR_REZ", QStringLiteral("Nr rez."), 61},
        {"DATA_ROZ", QStringLiteral("Data pocz."), 72},
        {"DATA_ZAK", QStringLiteral("Data zak."), 69},
        {"NAZWA_GO", QStringLiteral("Nazwisko i imię gościa"), 148},
        {"LISTA_POK", QStringLiteral("Pokoje"), 108},
        {"ZAL", QStringLiteral("Zaliczka"), 55},
        {"TEL_GO", QStringLiteral("Tel. gościa"), 74},
        {"DATA_REZ", QStringLiteral("Data rez."), 59},
        {"UWAGI_REZ", QStringLiteral("Uwagi"), 394},
        {"NAME", QStringLiteral("Deklarował"), 166},
    });

    MainMenu1 = new QMenuBar(this);
    layout()->setMenuBar(MainMenu1);
    auto item = [this](QMenu* menu, const QString& text, void (TRezerwa_ar::*handler)(), QKeySequence key = {}) {
        QAction* a = menu->addAction(text);
        if (!key.isEmpty()) a->setShortcut(key);
        ui::connectGuarded(a, &QAction::triggered, this, [this, handler](bool) { (this->*handler)(); });
        return a;
    };
    QMenu* menu = MainMenu1->addMenu(QStringLiteral("&Menu"));
    item(menu, QStringLiteral("&Drukuj"), &TRezerwa_ar::DrukowanieClick);
    ui::connectGuarded(menu->addAction(QStringLiteral("&Zamknij")), &QAction::triggered, this,
                       [this](bool) { close(); });
    QMenu* edycja = MainMenu1->addMenu(QStringLiteral("&Edycja"));
    item(edycja, QStringLiteral("&Informacja"), &TRezerwa_ar::InformujClick);
    item(edycja, QStringLiteral("&Cofnij z archiwum"), &TRezerwa_ar::CofajClick);
    item(edycja, QStringLiteral("&Znajdź"), &TRezerwa_ar::SzukajClick, Qt::Key_F7);
    item(edycja, QStringLiteral("Znaj&dź następną"), &TRezerwa_ar::Szukaj2Click, Qt::Key_F8);
    item(edycja, QStringLiteral("Na początek"), &TLista::PoczatekClick, Qt::Key_Home);
    item(edycja, QStringLiteral("Do tyłu"), &TLista::WsteczClick);
    item(edycja, QStringLiteral("Do przodu"), &TLista::NaprzodClick);
    item(edycja, QStringLiteral("Na koniec"), &TLista::KoniecClick, Qt::Key_End);
    ui::connectGuarded(MainMenu1->addAction(QStringLiteral("&Filtrowanie")), &QAction::triggered, this,
                       [this](bool) { FiltrujClick(); });

    auto button = [this](QToolButton* b, void (TRezerwa_ar::*handler)()) {
        ui::connectGuarded(b, &QToolButton::clicked, this, [this, handler](bool) { (this->*handler)(); });
    };
    button(Informuj, &TRezerwa_ar::InformujClick);
    button(Cofaj, &TRezerwa_ar::CofajClick);
    button(Szukaj, &TRezerwa_ar::SzukajClick);
    button(Szukaj2, &TRezerwa_ar::Szukaj2Click);
    button(Filtruj, &TRezerwa_ar::FiltrujClick);
    button(Drukowanie, &TRezerwa_ar::DrukowanieClick);
    ui::connectGuarded(RxDBGrid1, &ui::DataGrid::activated, this, [this] { DblZamknij(); });
}

void TRezerwa_ar::Odswiez() { Otworz(Lista_rezerwacji_z, Warunek_archiwum_rezerwacji); }

void TRezerwa_ar::InformujClick() {
    // The same information as the list's: cost and plan worked out for this reservation.
    if (!Query1.isEmpty() && Informowanie_re) Informowanie_re->Pokaz(int(Query1.asInt("ID_REZ")));
}

void TRezerwa_ar::CofajClick() {
    if (Query1.isEmpty()) return;
    const int id = int(Query1.asInt("ID_REZ"));
    Wynik_akcji([&](Stanowisko& st) { Sprawdz_wycofanie(st, id); });
    if (!msg::askYesNo(msg::applicationCaption(), Pytanie_wycofania)) return;
    // Checked again under the rooms' locks: the question may have waited a while.
    Wynik_akcji([&](Stanowisko& st) { Wycofaj_z_archiwum(st, id); });
    Odswiez();
    Przyciski();
}

void TRezerwa_ar::Szukaj2Click() {
    if (!Query1.isEmpty() && Szukaj_dalej) Szukaj_dalej();
}

void TRezerwa_ar::FiltrujClick() {
    if (Filtrowanie_re_ar) Filtrowanie_re_ar->Pokaz();
}

void TRezerwa_ar::DrukowanieClick() {
    if (Druk_re) Druk_re->Pokaz();
}

void TRezerwa_ar::DblZamknij() { InformujClick(); }
