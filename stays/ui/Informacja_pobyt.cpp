/*
 * Shows stays for reading only, through two windows: one presents a single stay room by room, the
 * other lists the stays of one guest. Activating a row of the list passes its ID_PB to Info_pobyt,
 * which loads that stay into the first window. The stay window fills a work area on opening, keeps
 * the loaded summary in info_ and reads the beds of one room at a time from that area as the
 * arrows move. The subordinate windows are keyed by the stay's number or by the work area, so they
 * have to be dismissed while both still belong to the stay being left.
 */
#include "stays/ui/Informacja_pobyt.h"

#include "core/Akcja.h"
#include "core/Procedury.h"
#include "core/Ustawienia.h"
#include "core/ui/Pole_kwoty.h"
#include "platform/ui/Guarded.h"
#include "reservations/ui/Informacja_wyzywienie.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TInformowanie_pb* Informowanie_pb = nullptr;
TInformacja_p_r* Informacja_p_r = nullptr;

// Does nothing until the stay window has been created and assigned to Informowanie_pb.
void Info_pobyt(int id_pb) {
    if (Informowanie_pb) Informowanie_pb->Pokaz(id_pb);
}

TInformowanie_pb::TInformowanie_pb(QWidget* parent) : ui::Form(parent) {
    setObjectName("TInformowanie_pb");
    setWindowTitle(QStringLiteral("Informacja o zadeklarowanym pobycie"));
    // Makes the read-only fields; the button background role tells them apart from fields that can
    // be typed in.
    auto ro = [this](QWidget* rodzic) {
        auto* e = new QLineEdit(rodzic);
        e->setReadOnly(true);
        e->setBackgroundRole(QPalette::Button);
        return e;
    };
    auto* okres = new QGroupBox(QStringLiteral(" Okres pobytu "), this);
    auto* ol = new QHBoxLayout(okres);
    Datownik1 = ro(okres), Datownik2 = ro(okres);
    ol->addWidget(new QLabel(QStringLiteral("Od"), okres));
    ol->addWidget(Datownik1);
    ol->addWidget(new QLabel(QStringLiteral("do"), okres));
    ol->addWidget(Datownik2);

    auto* ramka = new QGroupBox(QStringLiteral(" Goście "), this);
    ramka->setObjectName("Ramka");
    auto* rl = new QGridLayout(ramka);
    Edit12 = ro(ramka);
    Poprzedni = new QPushButton(QStringLiteral("<"), ramka);
    Nastepny = new QPushButton(QStringLiteral(">"), ramka);
    rl->addWidget(Poprzedni, 0, 0);
    rl->addWidget(Edit12, 0, 1);
    rl->addWidget(Nastepny, 0, 2);
    rl->addWidget(new QLabel(QStringLiteral(" Opł.kl. "), ramka), 0, 3);
    // Grid row 0 holds the arrows and the room number, so bed i sits in row i + 1 with the label i
    // + 1. The guest's name spans columns 1 and 2, which leaves column 3 for the fee under its
    // heading.
    for (int i = 0; i < 8; ++i) {
        Miejsca[i] = new QLabel(QString::number(i + 1), ramka);
        Osoby[i] = ro(ramka);
        Oplaty[i] = ro(ramka);
        rl->addWidget(Miejsca[i], i + 1, 0);
        rl->addWidget(Osoby[i], i + 1, 1, 1, 2);
        rl->addWidget(Oplaty[i], i + 1, 3);
    }

    Edit11 = ro(this), Edit9 = ro(this), Edit10 = ro(this), Edit14 = ro(this), Edit23 = ro(this);
    Lista1 = new QListWidget(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Label13 = new QLabel(this), Label17 = new QLabel(this), Label18 = new QLabel(this), Label19 = new QLabel(this);
    Label10 = new QLabel(QStringLiteral("zł  brutto"), this);
    Button10 = new QPushButton(QStringLiteral("Zawartość"), this);
    Button1 = new QPushButton(QStringLiteral("&Wyżywienie"), this);
    Button16 = new QPushButton(QStringLiteral("Bar/Rest."), this);
    Button15 = new QPushButton(QStringLiteral("Rozmowy tel."), this);
    Button13 = new QPushButton(QStringLiteral("&OK"), this);
    Button13->setDefault(true);

    auto* f = new QFormLayout;
    f->addRow(QStringLiteral(" Wynajmował "), Edit11);
    auto* zal = new QHBoxLayout;
    zal->addWidget(new QLabel(QStringLiteral("Kwota:"), this));
    zal->addWidget(Edit9);
    zal->addWidget(new QLabel(QStringLiteral("zł"), this));
    f->addRow(QStringLiteral(" Zaliczki łącznie "), zal);
    f->addRow(QStringLiteral(" Koszt pobytu "), Edit10);
    f->addRow(QStringLiteral(" Pokoje "), Lista1);
    f->addRow(QStringLiteral(" Gr. cen "), Label13);
    f->addRow(QStringLiteral(" Opł.kl. "), Edit14);
    f->addRow(QStringLiteral(" Il.doros. "), Label18);
    f->addRow(QStringLiteral(" Il.dzieci "), Label19);
    auto* metoda = new QHBoxLayout;
    metoda->addWidget(Label17);
    metoda->addWidget(Edit23);
    metoda->addWidget(Label10);
    f->addRow(QStringLiteral(" Sposób rozliczenia pobytu "), metoda);
    f->addRow(QStringLiteral(" Uwagi "), Memo1);
    auto* przyciski = new QHBoxLayout;
    for (QPushButton* b : {Button10, Button1, Button16, Button15}) przyciski->addWidget(b);
    przyciski->addStretch();
    przyciski->addWidget(Button13);
    auto* gora = new QHBoxLayout;
    auto* lewa = new QVBoxLayout;
    lewa->addWidget(okres);
    lewa->addWidget(ramka);
    gora->addLayout(lewa);
    gora->addLayout(f);
    auto* l = new QVBoxLayout(this);
    l->addLayout(gora);
    l->addLayout(przyciski);

    ui::connectGuarded(Poprzedni, &QPushButton::clicked, this, [this](bool) { PoprzedniClick(); });
    ui::connectGuarded(Nastepny, &QPushButton::clicked, this, [this](bool) { NastepnyClick(); });
    ui::connectGuarded(Button10, &QPushButton::clicked, this, [this](bool) { Button10Click(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button16, &QPushButton::clicked, this, [this](bool) { Button16Click(); });
    ui::connectGuarded(Button15, &QPushButton::clicked, this, [this](bool) { Button15Click(); });
    // There is nothing to save, so OK only closes; the cleanup runs in closeEvent, the same as
    // when the window is closed from its frame.
    ui::connectGuarded(Button13, &QPushButton::clicked, this, [this](bool) { close(); });
}

// Number and year joined by a slash: nr_pb 12 and rok 2020 give "12/2020". The text comes from
// info_, so it names the stay loaded last and changes as soon as info_ is replaced.
QString TInformowanie_pb::numer() const { return QStringLiteral("%1/%2").arg(info_.p.nr_pb).arg(info_.p.rok); }

void TInformowanie_pb::Pokaz(int id_pb) {
    // The loader gets the same "T" settings that later enable the bar and telephone buttons, so
    // the figures and the buttons follow one configuration.
    Funkcje_informacji f;
    f.gastronomia = Program_gastronomiczny == "T";
    f.centrala = Centrala_telefoniczna == "T";
    f.zwloka = Zwloka_taksy;
    // A visible window may be showing another stay. Its subordinate windows are closed here
    // because numer() still gives the old number; after info_ is assigned below, the wrong number
    // would be passed.
    if (isVisible()) zamknij_podrzedne();
    // Tied to the work area before anything is loaded and told of success by Otwarte() as the very
    // last step, so an exception on the way leaves without that call.
    Otwieranie_okna otwieranie(obszar_);
    info_ = Wynik_akcji(obszar_, [&](Stanowisko& st) { return Informacja_o_pobycie(st, id_pb, f); });
    const Dane_pobytu& p = info_.p;
    // Set only after the load has returned, so a load that throws does not mark the requested stay
    // as the chosen one.
    Wybrany_pobyt = id_pb;
    Edit14->setText(Tekst_kwoty(info_.oplata));
    Edit12->setEnabled(false);
    Edit12->clear();
    Lista1->clear();
    for (int nr : info_.pokoje) Lista1->addItem(QString::number(nr));
    // pokoj_ is an index into info_.pokoje, not a room number. It must be reset before the beds
    // are shown, or the index left from the previous stay would pick the room.
    pokoj_ = 0;
    Poprzedni->setEnabled(false);
    // With a single room, or none, both arrows stay off.
    Nastepny->setEnabled(info_.pokoje.size() > 1);
    Pokaz_obsade_informacji();
    Edit11->setText(p.nazwa_go);
    Edit9->setText(p.zal.tekst());
    Label13->setText(QString::number(p.rozliczenie.gr_cen));
    Memo1->setPlainText(p.uwagi);
    setWindowTitle(info_.tytul);
    Tag = p.nr_pb;
    Datownik1->setText(p.data_roz);
    Datownik2->setText(p.data_zak);
    Label18->setText(QString::number(p.rozliczenie.ilosc));
    Label19->setText(QString::number(p.rozliczenie.ilosc_d));
    Label17->setText(info_.metoda);
    Edit23->setText(Tekst_kwoty(info_.cena));
    Edit23->setEnabled(info_.cena_wlaczona);
    Label10->setEnabled(info_.cena_wlaczona);
    Edit10->setText(p.przewid.tekst());
    Button16->setEnabled(Program_gastronomiczny == "T");
    Button15->setEnabled(Centrala_telefoniczna == "T");
    show();
    raise();
    Button13->setFocus();
    otwieranie.Otwarte();
}

// Reads the beds of the current room from the work area on each call, so nothing is cached between
// arrow clicks. When the stay has no rooms the list stays empty, and the loop below blanks and
// disables all eight rows.
void TInformowanie_pb::Pokaz_obsade_informacji() {
    QList<Miejsce_pobytu> obsada;
    if (pokoj_ >= 0 && pokoj_ < info_.pokoje.size()) {
        const int nr = info_.pokoje.at(pokoj_);
        Edit12->setText(QString::number(nr));
        obsada = Wynik_akcji(obszar_, [&](Stanowisko& st) { return Obsada_pokoju(st, nr); });
    }
    // Beds are matched by poz, which counts from 1, not by their order in the list: a bed with poz
    // 3 fills index 2. A position without a bed is cleared, which also removes the previous room's
    // text. Should a poz occur twice, the later entry is shown.
    for (int i = 0; i < 8; ++i) {
        const Miejsce_pobytu* m = nullptr;
        for (const Miejsce_pobytu& x : obsada)
            if (x.poz == i + 1) m = &x;
        Miejsca[i]->setEnabled(m);
        Osoby[i]->setEnabled(m);
        Oplaty[i]->setEnabled(m);
        Osoby[i]->setText(m ? m->nazwa_go : QString());
        // A bed with no guest id keeps its row enabled but shows a blank fee instead of an amount.
        Oplaty[i]->setText(m && m->id_go ? Tekst_kwoty(m->oplata) : QString());
    }
}

// With three rooms, a click at index 1 moves to 2 and turns this arrow off, since 2 + 1 is not
// below 3. The other arrow can be enabled without a test, because the index is now at least 1.
void TInformowanie_pb::NastepnyClick() {
    if (pokoj_ + 1 >= info_.pokoje.size()) return;
    ++pokoj_;
    Poprzedni->setEnabled(true);
    Nastepny->setEnabled(pokoj_ + 1 < info_.pokoje.size());
    Pokaz_obsade_informacji();
}

// The mirror of NastepnyClick: stepping from index 1 to 0 disables this arrow, and a room to the
// right is then certain to exist.
void TInformowanie_pb::PoprzedniClick() {
    if (pokoj_ <= 0) return;
    --pokoj_;
    Nastepny->setEnabled(true);
    Poprzedni->setEnabled(pokoj_ > 0);
    Pokaz_obsade_informacji();
}

void TInformowanie_pb::Button10Click() {
    if (Pokaz_zawartosc) Pokaz_zawartosc(numer());
}

// The board window works on this window's own work area, so zamknij_podrzedne makes it let go
// before that area is reloaded or released.
void TInformowanie_pb::Button1Click() {
    if (!Info_wyz) return;
    const Dane_pobytu& p = info_.p;
    Info_wyz->Otworz_rezerwacje(obszar_, p.data_roz, p.data_zak,
                                QStringLiteral("Wyżywienie dla pobytu nr ") + numer() + QStringLiteral(" od ") +
                                    p.data_roz + QStringLiteral(" do ") + p.data_zak);
}

void TInformowanie_pb::Button16Click() {
    if (Pokaz_bar) Pokaz_bar(numer(), info_.p);
}

void TInformowanie_pb::Button15Click() {
    if (Pokaz_tel) Pokaz_tel(numer(), info_.p);
}

// Needs both the number in info_ and the work area of the stay being left, so call it before
// either one changes.
void TInformowanie_pb::zamknij_podrzedne() {
    if (Zamknij_zawartosc) Zamknij_zawartosc(numer());
    if (Info_wyz) Info_wyz->Porzuc(obszar_);
}

void TInformowanie_pb::closeEvent(QCloseEvent* event) {
    Wybrany_pobyt = 0;
    zamknij_podrzedne();
    // Released only after the subordinate windows have been dismissed, since the board window was
    // opened on this area.
    obszar_.Zwolnij();
    ui::Form::closeEvent(event);
}

// ---------------------------------------------------------------- guest's stays

TInformacja_p_r::TInformacja_p_r(QWidget* parent) : ui::Form(parent), Query1(Proc->IBDatabase1, Proc->IBTransaction1) {
    setObjectName("TInformacja_p_r");
    setWindowTitle(QStringLiteral("Informacja o pobytach"));
    resize(322, 348);
    centre();
    Label2 = new QLabel(this);
    DBGrid1 = new ui::DataGrid(Query1, this);
    // The field names must match columns returned by Zapytanie_pobytow_goscia. That query must
    // also supply ID_PB, which is not displayed but is read by Informuj.
    DBGrid1->setColumns({
        {"CALY_NR_PB", QStringLiteral("Nr pobytu"), 63},
        {"DATA_ROZ", QStringLiteral("Data roz."), 67},
        {"DATA_ZAK", QStringLiteral("Data zak."), 67},
        {"NR_POK", QStringLiteral("Nr pok."), 46},
    });
    Button1 = new QPushButton(QStringLiteral("&Zamknij"), this);
    Button1->setDefault(true);
    auto* gosc = new QHBoxLayout;
    gosc->addWidget(new QLabel(QStringLiteral("Gość:"), this));
    gosc->addWidget(Label2, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(gosc);
    l->addWidget(DBGrid1);
    l->addWidget(Button1, 0, Qt::AlignRight);
    ui::connectGuarded(DBGrid1, &ui::DataGrid::activated, this, [this] { Informuj(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { close(); });
}

// Can be called again while the window is open: the query is set, bound to the new guest and
// reopened, in that order, and the same grid shows the result.
void TInformacja_p_r::Pokaz_pobyty_goscia(int id_go, const QString& nazwa) {
    Label2->setText(nazwa);
    Query1.setSql(Zapytanie_pobytow_goscia());
    Query1.bind({{QStringLiteral("ID_GO"), id_go}});
    Otworz_zbior(Query1);
    show();
    raise();
    Button1->setFocus();
}

void TInformacja_p_r::Informuj() {
    // A guest without stays leaves no current row to read an id from, so activating the empty grid
    // is ignored.
    if (!Query1.isEmpty()) Info_pobyt(int(Query1.asInt("ID_PB")));
}
