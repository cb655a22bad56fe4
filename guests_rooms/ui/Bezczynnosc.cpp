/*
 * Lets the user list, add and delete out-of-service periods for one room or the whole property.
 * Database work goes through Wynik_akcji, and after an add or a delete the whole list is read
 * again. The grid rows are built from lista_ in the same order, so one row index serves both.
 * Otworz resets the controls before the window appears, and closing only hides it, then calls
 * Rysuj_plan when one is set.
 */
#include "guests_rooms/ui/Bezczynnosc.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "guests_rooms/Pokoje.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "platform/messages/SilentAbort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guarded.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

TBezczyn* Bezczyn = nullptr;

TBezczyn::TBezczyn(QWidget* parent) : ui::Form(parent) {
    setWindowTitle(QStringLiteral("Bezczynność obiektu"));
    RB1 = new QRadioButton(QStringLiteral("Wyłączenie całego obiektu"), this);
    RB2 = new QRadioButton(QStringLiteral("Wyłączenie pokoju nr"), this);
    // Both radio buttons have the same parent, so Qt keeps them exclusive: ticking one unticks the
    // other, and DodajClick needs to read only RB1.
    RB2->setChecked(true);
    Wybor1 = new QComboBox(this);
    Wybor1->setEditable(true);
    Datownik1 = new QDateEdit(this);
    Datownik2 = new QDateEdit(this);
    for (QDateEdit* d : {Datownik1, Datownik2}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    Dodaj = new QPushButton(QStringLiteral("Dodaj"), this);
    Usun = new QPushButton(QStringLiteral("Usuń"), this);
    Button2 = new QPushButton(QStringLiteral("&Zamknij"), this);
    Button2->setDefault(true);
    DBGrid1 = new QTableWidget(0, 4, this);
    DBGrid1->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Nr pok."), QStringLiteral("Data roz."), QStringLiteral("Data zak.")});
    // The hidden column 0 carries id_bez. UsunClick takes the id from lista_ instead of the cell,
    // so sorting the grid alone would break the match between rows and entries.
    DBGrid1->setColumnHidden(0, true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    QFont f = DBGrid1->horizontalHeader()->font();
    f.setBold(true);
    DBGrid1->horizontalHeader()->setFont(f);
    DBGrid1->setStyleSheet(
        QStringLiteral("QTableWidget { background: #F1F1F1; } QHeaderView::section { background: #A3A3A3; }"));

    auto* g = new QGridLayout(this);
    g->addWidget(RB1, 0, 0, 1, 2);
    g->addWidget(RB2, 1, 0);
    g->addWidget(Wybor1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("od"), this), 2, 0);
    g->addWidget(Datownik1, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("do"), this), 3, 0);
    g->addWidget(Datownik2, 3, 1);
    g->addWidget(Dodaj, 4, 0);
    g->addWidget(Usun, 4, 1);
    g->addWidget(DBGrid1, 5, 0, 1, 2);
    g->addWidget(Button2, 6, 1);
    resize(360, 460);

    ui::connectGuarded(RB1, &QRadioButton::clicked, this, [this] { RB1Click(); });
    ui::connectGuarded(RB2, &QRadioButton::clicked, this, [this] { RB2Click(); });
    ui::connectGuarded(Dodaj, &QPushButton::clicked, this, [this] { DodajClick(); });
    ui::connectGuarded(Usun, &QPushButton::clicked, this, [this] { UsunClick(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TBezczyn::Otworz() {
    RB2->setChecked(true);
    // Called by hand because setChecked emits no clicked signal. Without it the room field would
    // stay disabled after an earlier choice of the whole property.
    RB2Click();
    const QString dzis = Data_dzis();
    Datownik1->setDate(Data_z_tekstu(dzis));
    Datownik2->setDate(Data_z_tekstu(Nastepny_dzien(dzis)));
    Wybor1->clear();
    Wybor1->addItems(Wynik_akcji([](Stanowisko& st) { return Numery_pokoi(st); }));
    // Filling an empty combo box makes its first item current. Clearing the text keeps that room
    // from being taken as the user's choice.
    Wybor1->setEditText(QString());
    Odswiez_bezczynnosc();
    centre();
    show();
    raise();
}

void TBezczyn::Odswiez_bezczynnosc() {
    lista_ = Wynik_akcji([](Stanowisko& st) { return bezczynnosc::Lista(st); });
    // The row count has to be set before the cells, since setItem needs an existing row. The table
    // owns the items and deletes those it replaces or drops.
    DBGrid1->setRowCount(int(lista_.size()));
    for (int r = 0; r < int(lista_.size()); ++r) {
        const auto& z = lista_[r];
        const QString t[] = {QString::number(z.id_bez), QString::number(z.nr_pok), z.data_roz, z.data_zak};
        for (int c = 0; c < 4; ++c) {
            auto* it = new QTableWidgetItem(t[c]);
            // Colours count rows from 1: r = 0 gives 1 % 2 = 1, the odd colour, and r = 1 the even
            // one.
            it->setBackground((r + 1) % 2 ? ui::kOddRowColour : ui::kEvenRowColour);
            DBGrid1->setItem(r, c, it);
        }
    }
    if (!lista_.empty()) {
        DBGrid1->selectRow(0);
        DBGrid1->setCurrentCell(0, 1);
    }
}

// Qt reports -1 when no cell is current; that is raised to 0, so a filled list always yields a
// usable index and -1 means only an empty list.
int TBezczyn::Biezacy() const { return lista_.empty() ? -1 : std::max(0, DBGrid1->currentRow()); }

void TBezczyn::RB1Click() {
    Wybor1->setEnabled(false);
    Wybor1->setStyleSheet(QStringLiteral("background: palette(button);"));
}

void TBezczyn::RB2Click() {
    Wybor1->setEnabled(true);
    Wybor1->setStyleSheet(QString());
}

void TBezczyn::DodajClick() {
    const QString od = Data_z_pola(Datownik1->date());
    const QString do_dnia = Data_z_pola(Datownik2->date());
    const bool caly = RB1->isChecked();
    const QString pokoj = Wybor1->currentText();
    Wynik_akcji([&](Stanowisko& st) { bezczynnosc::Dodaj(st, caly, pokoj, od, do_dnia); });
    Odswiez_bezczynnosc();
    // Replaces the first-row selection just made by the refresh with the last row, for example row
    // 4 of five entries.
    if (!lista_.empty()) {
        const int r = int(lista_.size()) - 1;
        DBGrid1->selectRow(r);
        DBGrid1->setCurrentCell(r, 1);
    }
}

void TBezczyn::UsunClick() {
    const int r = Biezacy();
    if (r >= 0) {
        const int id = lista_[r].id_bez;
        Wynik_akcji([&](Stanowisko& st) { bezczynnosc::Usun(st, id); });
    }
    // Runs even when there was nothing to delete, so the grid also picks up closures stored since
    // the last read.
    Odswiez_bezczynnosc();
}

void TBezczyn::Button2Click() {
    hide();
    // Calling an empty std::function throws, hence the test; the window is already hidden by then.
    if (Rysuj_plan) Rysuj_plan();
}
