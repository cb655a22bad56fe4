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

void Odswiez_firmy() { Firmy->Odswiez(); }

TFirmy::TFirmy(QWidget* parent) : TLista(QStringLiteral("Firmy"), "ID_FI", &Sortowanie_firmy, &Filtr_firmy, parent) {
    setObjectName("TFirmy");
    resize(600, 325);
    centre();

    Dodawaj = Dodaj_przycisk("Dodawaj", QStringLiteral("Nowa firma"));
    Edytuj = Dodaj_przycisk("Edytuj", QStringLiteral("Edytuj"));
    Usuwaj = Dodaj_przycisk("Usuwaj", QStringLiteral("Usuń"));
    Informuj = Dodaj_przycisk("Informuj", QStringLiteral("Pokaż"));
    Historia = Dodaj_przycisk("Historia", QStringLiteral("Lista dokumentów"));
    Szukaj = Dodaj_przycisk("Szukaj", QStringLiteral("Znajdź"));
    Szukaj2 = Dodaj_przycisk("Szukaj2", QStringLiteral("Znajdź następną"));
    Filtruj = Dodaj_przycisk("Filtruj", QStringLiteral("Filtruj"));
    Pasek_panel0->setMinimumWidth(300);

    RxDBGrid1->setColumns({
        {"NIP_FI", QStringLiteral("NIP"), 82},
        {"KOD_FI", QStringLiteral("Kod firmy"), 124},
        {"NAZWA_FI_1", QStringLiteral("Nazwa firmy"), 345},
        {"K_P_FI", QStringLiteral("Kod poczt."), 65},
        {"MIASTO_FI", QStringLiteral("Miasto"), 184},
        {"ULICA_FI", QStringLiteral("Ulica"), 184},
        {"NR_FI", QStringLiteral("Nr"), 64},
        {"TEL_FI", QStringLiteral("Telefon"), 124},
        {"FAX_FI", QStringLiteral("Fax"), 124},
    });

    MainMenu1 = new QMenuBar(this);
    layout()->setMenuBar(MainMenu1);
    auto item = [this](QMenu* menu, const QString& text, void (TFirmy::*handler)(), QKeySequence key = {}) {
        QAction* a = menu->addAction(text);
        if (!key.isEmpty()) a->setShortcut(key);
        ui::connectGuarded(a, &QAction::triggered, this, [this, handler](bool) { (this->*handler)(); });
        return a;
    };
    QMenu* menu = MainMenu1->addMenu(QStringLiteral("&Menu"));
    menu->addSeparator();
    ui::connectGuarded(menu->addAction(QStringLiteral("&Zamknij")), &QAction::triggered, this,
                       [this](bool) { close(); });
    QMenu* edycja = MainMenu1->addMenu(QStringLiteral("&Edycja"));
    item(edycja, QStringLiteral("&Informacja"), &TFirmy::InformujClick);
    item(edycja, QStringLiteral("&Lista dokumentów"), &TFirmy::HistoriaClick);
    Nowygo1 = item(edycja, QStringLiteral("&Nowa firma"), &TFirmy::DodawajClick, Qt::Key_Insert);
    Nowygo1->setObjectName("Nowygo1");
    Popraw1 = item(edycja, QStringLiteral("&Edytuj"), &TFirmy::EdytujClick);
    Popraw1->setObjectName("Popraw1");
    Usu1 = item(edycja, QStringLiteral("&Usuń"), &TFirmy::UsuwajClick, Qt::Key_Delete);
    Usu1->setObjectName("Usu1");
    item(edycja, QStringLiteral("&Znajdź"), &TFirmy::SzukajClick, Qt::Key_F7);
    item(edycja, QStringLiteral("Znaj&dź następną"), &TFirmy::Szukaj2Click, Qt::Key_F8);
    edycja->addSeparator();
    item(edycja, QStringLiteral("Na początek"), &TLista::PoczatekClick, Qt::Key_Home);
    item(edycja, QStringLiteral("Do tyłu"), &TLista::WsteczClick);
    item(edycja, QStringLiteral("Do przodu"), &TLista::NaprzodClick);
    item(edycja, QStringLiteral("Na koniec"), &TLista::KoniecClick, Qt::Key_End);
    ui::connectGuarded(MainMenu1->addAction(QStringLiteral("&Filtrowanie")), &QAction::triggered, this,
                       [this](bool) { FiltrujClick(); });

    auto button = [this](QToolButton* b, void (TFirmy::*handler)()) {
        ui::connectGuarded(b, &QToolButton::clicked, this, [this, handler](bool) { (this->*handler)(); });
    };
    button(Dodawaj, &TFirmy::DodawajClick);
    button(Edytuj, &TFirmy::EdytujClick);
    button(Usuwaj, &TFirmy::UsuwajClick);
    button(Informuj, &TFirmy::InformujClick);
    button(Historia, &TFirmy::HistoriaClick);
    button(Szukaj, &TFirmy::SzukajClick);
    button(Szukaj2, &TFirmy::Szukaj2Click);
    button(Filtruj, &TFirmy::FiltrujClick);
    ui::connectGuarded(RxDBGrid1, &ui::DataGrid::activated, this, [this] { DblZamknij(); });

    Zarejestruj_okno_uprawnien(this);
    Zarejestruj_odswiezanie_po_usunieciu(QStringLiteral("FI"), [] { Odswiez_firmy(); });
}

TFirmy::~TFirmy() {
    Wyrejestruj_okno_uprawnien(this);
    Zarejestruj_odswiezanie_po_usunieciu(QStringLiteral("FI"), {});
}

void TFirmy::Odswiez() { Otworz(Lista_firm_z, Lista_firm_warunek); }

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
    Edytowanie_fi->Pokaz(Wynik_akcji([&](auto& st) { return Czytaj_firme(st, id); }));
}

void TFirmy::UsuwajClick() {
    if (Query1.isEmpty()) return;
    const int id = int(Query1.asInt("ID_FI"));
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
    Informowanie_fi->Pokaz(Wynik_akcji([&](auto& st) { return Czytaj_firme(st, id); }));
}

void TFirmy::HistoriaClick() {
    if (Query1.isEmpty() || !Lista_dok) return;
    Lista_dok->Pokaz(int(Query1.asInt("ID_FI")), Query1.asString("NAZWA_FI_1"));
}

void TFirmy::FiltrujClick() {
    if (Filtrowanie_fi) Filtrowanie_fi->Pokaz();
}

void TFirmy::Szukaj2Click() {
    if (Query1.isEmpty()) return;
    if (Szukaj_dalej) Szukaj_dalej();
}

void TFirmy::DblZamknij() {
    if (Query1.isEmpty()) return;
    if (Tag == 0) {
        InformujClick();
        return;
    }
    const Firma_wybrana firma = Wiersz();
    const int tryb = Tag;
    auto it = Odbiorcy.find(tryb);
    Odbiorca_firmy* odbiorca = it == Odbiorcy.end() ? nullptr : it->second;
    // A failure ends the pick here: the mode stays and the list stays open.
    Wynik_akcji([&](auto& st) { Wybierz_firme(st, tryb, firma, odbiorca); });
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
            msg::guarded([this] {
                if (!Query1.cursorLost()) return;
                const int wiersze = Query1.fetchedRows();
                const int biezacy = Query1.currentRow();
                try {
                    Query1.open();
                } catch (...) {
                    Query1.close();
                    throw;
                }
                Query1.fetchMore(wiersze - Query1.fetchedRows());
                if (biezacy > 0) Query1.moveTo(biezacy);
            });
        },
        Qt::QueuedConnection);
}

void TLista_dok::Pokaz(int id_fi, const QString& nazwa) {
    Label2->setText(nazwa);
    Proc->IBTransaction1.ensureStarted();
    Query1.setSql(Zapytanie_dokumentow_firmy());
    Query1.bind({{"ID_FI", id_fi}});
    Query1.open();
    Button1->setFocus();
    show();
    raise();
}

void TLista_dok::Button1Click() { close(); }
