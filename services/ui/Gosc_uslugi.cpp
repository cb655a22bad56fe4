/*
 * Builds the parts that the service lists and their dialogs share: the menus, a yes/no question,
 * and the room, guest and period block of a booking dialog. A choice in Wybor1 drives that block:
 * Zmiana_pok refills Wybor2 and sets the dates, and Pokoj and Obsada turn the choices back into
 * numbers for saving. A derived dialog lays out Wiersze_goscia, then its own rows, then
 * Wiersz_przyciskow, which also creates Button1 and Button2, so neither button may be used before
 * that call.
 */
#include "services/ui/Gosc_uslugi.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "platform/ui/Guarded.h"
#include "services/Gosc_uslugi.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

std::vector<Menu_listy> Menu_uslug(const QString& tekst_szukaj, std::vector<Pozycja_menu> pozycje) {
    pozycje.push_back({tekst_szukaj, &TLista::SzukajClick, nullptr, Qt::Key_F7});
    pozycje.push_back(Pozycja_menu::Separator());
    pozycje.push_back(Pozycja_menu::Nawigacja());
    return {
        {QStringLiteral("&Menu"), {{QStringLiteral("&Zamknij"), &TLista::Zamknij}}},
        {QStringLiteral("&Edycja"), std::move(pozycje)},
    };
}

TPytanie_uslugi::TPytanie_uslugi(const char* nazwa, const QString& tytul, const QString& pytanie, QWidget* parent)
    : QDialog(parent) {
    setObjectName(nazwa);
    setWindowTitle(tytul);
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(pytanie), 0, 0, 1, 2);
    Button1 = new QPushButton(QStringLiteral("&Tak"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Nie"), this);
    g->addWidget(Button1, 1, 0);
    g->addWidget(Button2, 1, 1);
    // Button1Click is looked up when the button is clicked, by which time the derived object is
    // complete, so its override runs.
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

TDialog_goscia::TDialog_goscia(const char* nazwa, const QString& tytul, QWidget* parent) : QDialog(parent) {
    setObjectName(nazwa);
    setWindowTitle(tytul);
    setModal(false);
    Wybor1 = new QComboBox(this);
    Wybor2 = new QComboBox(this);
    Datownik1 = new QDateEdit(this);
    Datownik2 = new QDateEdit(this);
    for (QDateEdit* d : {Datownik1, Datownik2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat("yyyy-MM-dd");
    }
    ui::connectGuarded(Wybor1, &QComboBox::currentIndexChanged, this, [this](int) { Zmiana_pok(); });
}

// r moves on only with the last widget of a row: called with r = 0, the rows are 0, 1 and 2, and r
// comes back as 3.
void TDialog_goscia::Wiersze_goscia(QGridLayout* g, int& r) {
    g->addWidget(new QLabel(QStringLiteral("Nr pok.:")), r, 0);
    g->addWidget(Wybor1, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Gość:")), r, 0);
    g->addWidget(Wybor2, r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Od:")), r, 0);
    g->addWidget(Datownik1, r, 1);
    g->addWidget(new QLabel(QStringLiteral("do")), r, 2);
    g->addWidget(Datownik2, r++, 3);
}

void TDialog_goscia::Wiersz_przyciskow(QGridLayout* g, int r, int kolumna_anuluj) {
    // Made last, so Tab reaches them after the dialog's own fields.
    Button1 = new QPushButton(QStringLiteral("&Zapisz"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
    g->addWidget(Button1, r, 1);
    g->addWidget(Button2, r, kolumna_anuluj);
}

void TDialog_goscia::Wypelnij_pokoje() {
    const QString dzis = Data_dzis();
    const auto pokoje = Wynik_akcji([&](Stanowisko& st) { return uslugi::Pokoje_biezacych_pobytow(st, dzis); });
    {
        // The first item added to an empty combo box becomes current and signals it. Without the
        // blocker that would run Zmiana_pok and a query for a room nobody chose.
        const QSignalBlocker b(Wybor1);
        Wybor1->clear();
        for (int p : pokoje) Wybor1->addItem(QString::number(p), p);
        Wybor1->setCurrentIndex(-1);
    }
    // The blocked signal did not run Zmiana_pok, so the guests of the earlier room are removed
    // here.
    Wybor2->clear();
}

void TDialog_goscia::Zmiana_pok() {
    Wybor2->clear();
    const int pok = Pokoj();
    const QString dzis = Data_dzis();
    const auto goscie = Wynik_akcji([&](Stanowisko& st) { return uslugi::Goscie_pokoju(st, pok, dzis); });
    // The first guest's stay sets the period for the whole room; with no guests the dates stay as
    // they were.
    if (!goscie.isEmpty()) Okres_pobytu(goscie[0].data_roz, goscie[0].data_zak);
    for (const auto& g : goscie) Wybor2->addItem(g.nazwa, g.id_ob);
    // Adding items made the first guest current. Undoing that keeps Obsada at 0 until the user
    // picks someone.
    Wybor2->setCurrentIndex(-1);
}

int TDialog_goscia::Pokoj() const { return Wybor1->currentIndex() < 0 ? 0 : Wybor1->currentData().toInt(); }

int TDialog_goscia::Obsada() const { return Wybor2->currentIndex() < 0 ? 0 : Wybor2->currentData().toInt(); }

// Virtual, so a dialog can derive another period from the stay without repeating Zmiana_pok.
void TDialog_goscia::Okres_pobytu(const QString& data_roz, const QString& data_zak) {
    Datownik1->setDate(Data_z_tekstu(data_roz));
    Datownik2->setDate(Data_z_tekstu(data_zak));
}
