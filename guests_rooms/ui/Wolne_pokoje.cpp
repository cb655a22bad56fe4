/*
 * Lets the user move rooms between a free list and a chosen list for one period, then gives the
 * result to the form that asked. Wyznacz computes the rooms for a mode, keeps that form's work
 * area in obszar_ and fills both grids. The arrow buttons change the work list through the engine
 * and read both lists again, so the vectors and grids mirror what the engine holds. OK saves the
 * choice and writes rooms, bed limit and cost into the form's model. The click handlers depend on
 * the work area and the mode in Tag that Wyznacz leaves behind.
 */
#include "guests_rooms/ui/Wolne_pokoje.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "platform/messages/SilentAbort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guarded.h"
#include "stock/ui/Okno_ceny.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TWyb_pok* Wyb_pok = nullptr;

namespace {

// Builds an empty grid whose eight columns match, in order, the texts that wypelnij writes. Column
// 0 is blank and hidden, so the room number sits in column 1. Change the headers and wypelnij
// together.
QTableWidget* siatka(QWidget* parent) {
    auto* g = new QTableWidget(0, 8, parent);
    g->setHorizontalHeaderLabels({QString(), QStringLiteral("Nr"), QStringLiteral("Stan pok."),
                                  QStringLiteral("Miejsc"), QStringLiteral("Standard"), QStringLiteral("P"),
                                  QStringLiteral("Cena n."), QStringLiteral("Cena b.")});
    g->setColumnHidden(0, true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    QFont f = g->horizontalHeader()->font();
    f.setBold(true);
    g->horizontalHeader()->setFont(f);
    g->setStyleSheet(
        QStringLiteral("QTableWidget { background: #F1F1F1; } QHeaderView::section { background: #A3A3A3; }"));
    return g;
}

QLabel* panel(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

TWyb_pok::TWyb_pok(QWidget* parent) : ui::Form(parent) {
    setWindowTitle(QStringLiteral("Wybór pokoi"));
    DBGrid1 = siatka(this);
    DBGrid2 = siatka(this);
    Panel1 = panel(this), Panel2 = panel(this), Panel3 = panel(this), Panel11 = panel(this), Panel9 = panel(this);
    Panel4 = panel(this);
    Panel5 = panel(this), Panel6 = panel(this), Panel7 = panel(this), Panel12 = panel(this), Panel10 = panel(this);
    Panel8 = panel(this);
    // A room's description has a line of its own, read from the left; a long one never widens the window.
    for (QLabel* opis : {Panel9, Panel10}) {
        // With the horizontal policy Ignored the text's width does not count in the layout, so a
        // long description is cut off; its full text goes into the tooltip.
        opis->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        opis->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    Dodaj = new QPushButton(QStringLiteral("<"), this);
    Usun = new QPushButton(QStringLiteral(">"), this);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    Button3 = new QPushButton(QStringLiteral("&Zmiana ceny"), this);
    Button1->setDefault(true);
    Button3->setVisible(false);

    // Lays out one side of the window: title, grid, a strip with the amenities on the left and the
    // bed total on the right, and the description underneath.
    auto strona = [this](const QString& tytul, QTableWidget* g, std::initializer_list<QLabel*> wyp, QLabel* opis,
                         QLabel* suma) {
        auto* v = new QVBoxLayout;
        v->addWidget(new QLabel(tytul, this));
        v->addWidget(g);
        auto* h = new QHBoxLayout;
        for (QLabel* l : wyp) h->addWidget(l);
        h->addStretch();
        h->addWidget(suma);
        v->addLayout(h);
        v->addWidget(opis);
        return v;
    };
    auto* srodek = new QVBoxLayout;
    srodek->addStretch();
    srodek->addWidget(Dodaj);
    srodek->addWidget(Usun);
    srodek->addStretch();
    auto* gora = new QHBoxLayout;
    gora->addLayout(
        strona(QStringLiteral("Pokoje wybrane"), DBGrid1, {Panel1, Panel2, Panel3, Panel11}, Panel9, Panel4));
    gora->addLayout(srodek);
    gora->addLayout(
        strona(QStringLiteral("Lista pokoi do wyboru"), DBGrid2, {Panel5, Panel6, Panel7, Panel12}, Panel10, Panel8));
    auto* dol = new QHBoxLayout;
    dol->addWidget(Button3);
    dol->addStretch();
    dol->addWidget(Button1);
    dol->addWidget(Button2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(gora);
    v->addLayout(dol);
    resize(900, 480);

    ui::connectGuarded(Dodaj, &QPushButton::clicked, this, [this] { DodajClick(); });
    ui::connectGuarded(Usun, &QPushButton::clicked, this, [this] { UsunClick(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // A double click moves the room to the other side, just as the arrow buttons do.
    ui::connectGuarded(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this] { DodajClick(); });
    ui::connectGuarded(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { UsunClick(); });
    // The strips follow the current row, however it moves.
    ui::connectGuarded(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { Pokaz_wyposazenie_1(); });
    ui::connectGuarded(DBGrid2, &QTableWidget::currentCellChanged, this, [this] { Pokaz_wyposazenie_2(); });
}

// Maps modes 1, 2, 3 and 4 to the silent codes 7, 6, 8 and 5, and anything else to 0. Tryb_z_tagu
// holds the reverse table, so the two must change together.
int TWyb_pok::Kod_cichy(int tryb) {
    static const int kody[] = {0, 7, 6, 8, 5};
    return tryb >= 1 && tryb <= 4 ? kody[tryb] : 0;
}

Cichy_wybor::Cichy_wybor(int tryb) : tryb_(tryb) { Wyb_pok->Tag = TWyb_pok::Kod_cichy(tryb); }

Cichy_wybor::~Cichy_wybor() {
    // Tag goes back to the plain mode only if it still holds this scope's silent code. For mode 1
    // the constructor sets 7; if Wyznacz has already put 1 back, or another mode has been set
    // since, nothing is touched.
    if (Wyb_pok->Tag == TWyb_pok::Kod_cichy(tryb_)) Wyb_pok->Tag = tryb_;
}

// Turns a Tag of either kind into its mode: 1 to 4 stand for themselves, while 5, 6, 7 and 8 give
// 4, 2, 1 and 3. Any other value gives 0, which callers treat as no form.
int TWyb_pok::Tryb_z_tagu(int tag) {
    static const int tryby[] = {0, 1, 2, 3, 4, 4, 2, 1, 3};
    return tag >= 0 && tag <= 8 ? tryby[tag] : 0;
}

// A group outside 1 to 9 falls back to 1. The grids are not redrawn here; the new group takes
// effect the next time the lists are read.
void TWyb_pok::Kolumny_grupy_cen(int grupa) { grupa_ = grupa >= 1 && grupa <= 9 ? grupa : 1; }

void TWyb_pok::Wyznacz(const QString& przyjazd, const QString& wyjazd, int tryb) {
    const bool cichy = Tag == Kod_cichy(tryb);
    // f stays null for a mode out of range or one with no form registered, which is why each hook
    // below is tested together with f.
    Formularz_wyboru* f = tryb >= 1 && tryb <= 4 ? Formularz[tryb] : nullptr;
    // A silent code belongs to this run only, however it ends.
    struct Koniec {
        TWyb_pok* w;
        int tryb;
        // A run that was not silent stores its mode here too, and Button1Click later finds the
        // form through it.
        ~Koniec() { w->Tag = tryb; }
    } koniec{this, tryb};

    wolne_pokoje::Okres_wyboru o{przyjazd, wyjazd, tryb, Wybrana_rezerwacja, Wybrany_pobyt, Overbooking, Data_dzis()};
    // Kept in a member because the later clicks must work in the same area as this computation.
    obszar_ = f && f->obszar ? f->obszar->Klucz() : QString();
    Wynik_akcji(
        obszar_,
        [&](Stanowisko& st) {
            try {
                wolne_pokoje::Wyznacz_wolne_pokoje(st, o);
            } catch (...) {
                // The busy panel is taken down before the exception travels on, so it is already
                // gone when the refusal is dealt with.
                if (f && f->ukryj_panel) f->ukryj_panel();
                throw;
            }
        },
        [&](const msg::Odmowa&) {
            if (cichy && f && f->przywroc_daty) f->przywroc_daty();
        });
    if (f && f->ukryj_panel) f->ukryj_panel();
    Pokaz_pokoje_wybrane();
    Pokaz_pokoje_wolne();
    // A silent run has filled the vectors and grids all the same, so the rooms can be read from
    // Wybrane() and Wolne() while the window stays hidden.
    if (!cichy) {
        show();
        raise();
    }
}

// Fills a grid so that its row r shows element r of the vector. The click handlers use the current
// row as an index into that vector, so sorting or filtering the grid alone would make them act on
// the wrong room.
void TWyb_pok::wypelnij(QTableWidget* g, const std::vector<wolne_pokoje::Pokoj_wyboru>& pokoje) {
    g->setRowCount(int(pokoje.size()));
    for (int r = 0; r < int(pokoje.size()); ++r) {
        const auto& p = pokoje[r];
        const QString t[] = {QString(), QString::number(p.nr_pok), p.stan_pok,       QString::number(p.miejsca),
                             p.stand,   QString::number(p.pietro), p.cena_n.tekst(), p.cena_b.tekst()};
        for (int c = 0; c < 8; ++c) {
            auto* it = new QTableWidgetItem(t[c]);
            // Rows are counted from one for the colours: r = 0 is the first row and gets the odd
            // colour, r = 1 the even one.
            it->setBackground((r + 1) % 2 ? ui::kOddRowColour : ui::kEvenRowColour);
            if (c == 1) {
                QFont f = it->font();
                f.setBold(true);
                it->setFont(f);
            }
            if (c == 2 || c == 5) it->setTextAlignment(Qt::AlignCenter);
            // The table takes ownership of the item and deletes the one it replaces, so refilling
            // needs no clean-up.
            g->setItem(r, c, it);
        }
    }
    if (!pokoje.empty()) g->selectRow(0);
}

void TWyb_pok::Pokaz_pokoje_wybrane() {
    // The vector is replaced before the grid is filled, because filling can move the current cell,
    // and that signal reads the vector to update the strip.
    wybrane_ = Wynik_akcji(obszar_, [&](Stanowisko& st) { return wolne_pokoje::Pokoje(st, true, grupa_); });
    wypelnij(DBGrid1, wybrane_);
    Panel4->setText(wolne_pokoje::Suma_miejsc(wybrane_));
    // Called directly as well, since the current row may keep its position while the room in it
    // changes, and then no signal comes.
    Pokaz_wyposazenie_1();
}

void TWyb_pok::Pokaz_pokoje_wolne() {
    wolne_ = Wynik_akcji(obszar_, [&](Stanowisko& st) { return wolne_pokoje::Pokoje(st, false, grupa_); });
    wypelnij(DBGrid2, wolne_);
    Panel8->setText(wolne_pokoje::Suma_miejsc(wolne_));
    Pokaz_wyposazenie_2();
}

namespace {
void wyposazenie(const std::vector<wolne_pokoje::Pokoj_wyboru>& v, int r, QLabel* tel, QLabel* laz, QLabel* tv,
                 QLabel* net, QLabel* opis) {
    // A row outside the list, such as -1 for an empty one, blanks the whole strip. The test also
    // guards each v[r] below through the short-circuit.
    const bool jest = r >= 0 && r < int(v.size());
    tel->setText(jest && v[r].tel == 1 ? QStringLiteral("TEL") : QString());
    laz->setText(jest && v[r].laz == 1 ? QStringLiteral("ŁAZIENKA") : QString());
    tv->setText(jest && v[r].tv == 1 ? QStringLiteral("TV") : QString());
    net->setText(jest && v[r].internet == 1 ? QStringLiteral("INTERNET") : QString());
    opis->setText(jest ? v[r].opis : QString());
    opis->setToolTip(opis->text());
}
}  // namespace

void TWyb_pok::Pokaz_wyposazenie_1() {
    wyposazenie(wybrane_, Biezacy_wybrany(), Panel1, Panel2, Panel3, Panel11, Panel9);
}
void TWyb_pok::Pokaz_wyposazenie_2() { wyposazenie(wolne_, Biezacy_wolny(), Panel5, Panel6, Panel7, Panel12, Panel10); }

// Gives -1 only for an empty list. With rooms present but no current cell, where Qt reports -1,
// the first row counts as current.
int TWyb_pok::Biezacy_wybrany() const { return wybrane_.empty() ? -1 : std::max(0, DBGrid1->currentRow()); }
int TWyb_pok::Biezacy_wolny() const { return wolne_.empty() ? -1 : std::max(0, DBGrid2->currentRow()); }
void TWyb_pok::Ustaw_wybrany(int r) {
    DBGrid1->selectRow(r);
    // The handlers read the current cell, not the selection, so it has to be set as well. Column 1
    // is the first visible one.
    DBGrid1->setCurrentCell(r, 1);
}
void TWyb_pok::Ustaw_wolny(int r) {
    DBGrid2->selectRow(r);
    DBGrid2->setCurrentCell(r, 1);
}

namespace {
int wiersz_pokoju(const std::vector<wolne_pokoje::Pokoj_wyboru>& v, int nr) {
    for (int i = 0; i < int(v.size()); ++i)
        if (v[i].nr_pok == nr) return i;
    // A room that is not in the list gives row 0, so callers check that the list is not empty
    // before using the result.
    return 0;
}
}  // namespace

void TWyb_pok::DodajClick() {
    const int r = Biezacy_wolny();
    if (r < 0) return;
    const int nr = wolne_[r].nr_pok;
    const QString uwaga = Wynik_akcji(obszar_, [&](Stanowisko& st) { return wolne_pokoje::Ostrzezenie_stanu(st, nr); });
    // The warning about the room's state only informs; the room is still chosen afterwards.
    if (!uwaga.isEmpty()) msg::showMessage(uwaga, msg::Kind::Warning);
    // The neighbour is noted by number before the lists are read again, as row positions shift
    // when a room leaves. With 101, 102 and 103 free, choosing 101 puts the cursor on 102.
    // Choosing the last one, 103, notes 103 itself, which is then no longer found, so the cursor
    // goes to the first row.
    const int nastepny = wolne_[std::min(r + 1, int(wolne_.size()) - 1)].nr_pok;
    Wynik_akcji(obszar_, [&](Stanowisko& st) { wolne_pokoje::Wybierz_pokoj(st, nr); });
    Pokaz_pokoje_wybrane();
    Pokaz_pokoje_wolne();
    if (!wolne_.empty()) Ustaw_wolny(wiersz_pokoju(wolne_, nastepny));
}

void TWyb_pok::UsunClick() {
    const int r = Biezacy_wybrany();
    if (r < 0) return;
    const int nr = wybrane_[r].nr_pok;
    // The same rule as in DodajClick, applied to the chosen list: the next room's number is
    // remembered, and the last room falls back to the first row.
    const int nastepny = wybrane_[std::min(r + 1, int(wybrane_.size()) - 1)].nr_pok;
    Wynik_akcji(obszar_, [&](Stanowisko& st) { wolne_pokoje::Odrzuc_pokoj(st, nr); });
    Pokaz_pokoje_wybrane();
    if (!wybrane_.empty()) Ustaw_wybrany(wiersz_pokoju(wybrane_, nastepny));
    Pokaz_pokoje_wolne();
}

void TWyb_pok::Button3Click() {
    const int r = Biezacy_wybrany();
    if (r < 0 || !Ceny) return;
    const int nr = wybrane_[r].nr_pok;
    const auto c = Wynik_akcji(obszar_, [&](Stanowisko& st) { return wolne_pokoje::Ceny_grupy_9(st, nr); });
    // The callback captures the room number, so the prices are saved to the room the dialog was
    // opened for even if the current row has moved since. Reading the list again then shows the
    // new prices.
    Ceny->Otworz_pokoj(nr, c.kod_vat, c.vat_p, c.cena_n_9, c.cena_b_9, [this, nr](Kwota netto, Kwota brutto) {
        Wynik_akcji(obszar_, [&](Stanowisko& st) { wolne_pokoje::Zapisz_ceny_grupy_9(st, nr, netto, brutto); });
        Pokaz_pokoje_wybrane();
    });
}

void TWyb_pok::Button2Click() { hide(); }

// The accommodation is settled for adults and children together, so 2 and 1 count as 3 persons. A
// form without koszt_dodatkowy adds nothing. f.pokoje must already name the right work list.
Kwota Koszt_wyboru(Stanowisko& st, const Formularz_wyboru& f) {
    const Rozliczenie r =
        Rozliczenie_wyboru(st, f.pokoje, f.metoda, f.przyjazd, f.wyjazd, f.grupa, f.dorosli + f.dzieci, f.cena);
    return Koszt_zakwaterowania(st, r) + (f.koszt_dodatkowy ? f.koszt_dodatkowy(st) : Kwota());
}

void TWyb_pok::Button1Click() {
    const int tryb = Tryb_z_tagu(Tag);
    Formularz_wyboru* f = tryb ? Formularz[tryb] : nullptr;
    // With no form to write to, OK only hides the window and saves nothing.
    if (!f) {
        hide();
        return;
    }
    // The form is read before anything else because the dates, price group, method and person
    // counts it supplies go into the cost below.
    if (f->czytaj) f->czytaj();
    // Modes 1 and 2 are reservations, 3 and 4 stays. Koszt_wyboru passes this on to pick the
    // rooms, so it has to be set before the action.
    f->pokoje = tryb <= 2 ? Wybor_pokoi::Rezerwacja : Wybor_pokoi::Pobyt;
    wolne_pokoje::Wybor w;
    // Saving the choice and working out its cost share one action, so the cost is computed from
    // the rooms just saved.
    Wynik_akcji(obszar_, [&](Stanowisko& st) {
        w = tryb <= 2 ? wolne_pokoje::Zapisz_wybor_rezerwacji(st) : wolne_pokoje::Zapisz_wybor_pobytu(st);
        // Persons come down to the beds first; the cost is of the persons that stay.
        f->dorosli = wolne_pokoje::Ogranicz_osoby(f->dorosli, w.miejsca);
        f->dzieci = wolne_pokoje::Ogranicz_osoby(f->dzieci, w.miejsca);
        f->koszt = Koszt_wyboru(st, *f);
    });
    f->lista_pokoi = w.pokoje;
    f->limit_osob = w.miejsca;
    hide();
    // The hook comes last, when the window is hidden and the room list, bed limit, person counts
    // and cost are all in the model for the form to show.
    if (f->po_zapisie) f->po_zapisie();
}

void Wyznacz_wolne_pokoje(const QString& przyjazd, const QString& wyjazd, int tryb) {
    Wyb_pok->Wyznacz(przyjazd, wyjazd, tryb);
}
