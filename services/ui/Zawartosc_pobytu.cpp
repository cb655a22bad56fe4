/*
 * Shows the bar or telephone charges of one stay with their sum; one class serves both, and
 * telefon_ picks the SQL, columns, texts and dialogs. An opener calls Pokaz with a tag, the stay
 * and a work area, Odswiez loads rows and sum, and the buttons pass adding, editing and deleting
 * to other dialogs. Closing runs Zamknij, which gives the stay's cost to the receiver registered
 * in Odbiorcy under that tag, counting the sums of both global windows. Tag 3 is a read-only view
 * that reports nothing, and Porzuc closes the window without a report when its work area is
 * released.
 */
#include "services/ui/Zawartosc_pobytu.h"

#include "core/Akcja.h"
#include "core/Obszar_pracy.h"
#include "core/Procedury.h"
#include "core/Zaokraglanie.h"
#include "core/ui/Pole_kwoty.h"
#include "core/ui/Usuwanie.h"
#include "platform/ui/Guarded.h"
#include "services/Zawartosc_pobytu.h"
#include "services/ui/Bar_tel.h"

#include <QAction>
#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TZawart_oplat* Zawart_bar = nullptr;
TZawart_oplat* Zawart_tel = nullptr;

void Odswiez_zawartosc_bar() {
    if (Zawart_bar) Zawart_bar->Odswiez();
}

void Odswiez_zawartosc_tel() {
    if (Zawart_tel) Zawart_tel->Odswiez();
}

// Collects the stay's charges in the work area the window is using, then refreshes the window so
// that its grid and sum match the new rows. Without a window the area name is empty and the
// refresh does nothing.
void Zbierz_zawartosc_bar(int id_pb, bool archiwum) {
    Wynik_akcji(Zawart_bar ? Zawart_bar->Obszar() : QString(),
                [&](Stanowisko& st) { uslugi::Zbierz_bar(st, id_pb, archiwum); });
    Odswiez_zawartosc_bar();
}

void Zbierz_zawartosc_tel(int id_pb, bool archiwum) {
    Wynik_akcji(Zawart_tel ? Zawart_tel->Obszar() : QString(),
                [&](Stanowisko& st) { uslugi::Zbierz_tel(st, id_pb, archiwum); });
    Odswiez_zawartosc_tel();
}

TZawart_oplat::TZawart_oplat(bool telefon, QWidget* parent)
    : ui::Form(parent), Query1(Proc->IBDatabase1, Proc->IBTransaction1), telefon_(telefon) {
    setObjectName(telefon ? "TZawart_tel" : "TZawart_bar");
    resize(600, 320);
    auto* v = new QVBoxLayout(this);
    auto* panel = new QHBoxLayout;
    QFont gruby = font();
    gruby.setBold(true);
    auto speed = [&](const QString& tekst) {
        auto* b = new QToolButton(this);
        b->setText(tekst);
        b->setAutoRaise(true);
        b->setFont(gruby);
        panel->addWidget(b);
        return b;
    };
    SpeedButton1 = speed(QStringLiteral("&Dodaj"));
    SpeedButton2 = speed(QStringLiteral("&Zmiana"));
    SpeedButton3 = speed(QStringLiteral("&Usuń"));
    panel->addStretch();
    v->addLayout(panel);

    RxDBGrid1 = new ui::DataGrid(Query1, this);
    const auto prawo = Qt::AlignRight | Qt::AlignVCenter;
    // The column names must exist in the query that Odswiez picks by the same flag, so a change to
    // either SQL has to be matched here.
    if (telefon)
        RxDBGrid1->setColumns({{"DATA_TEL", QStringLiteral("Data"), 70},
                               {"GODZ_TEL", QStringLiteral("Godz."), 45},
                               {"NR_POK", QStringLiteral("Nr pok."), 50},
                               {"NR_WYB", QStringLiteral("Nr wybierany"), 150},
                               {"CZAS", QStringLiteral("Czas"), 60},
                               {"KOSZT", QStringLiteral("Koszt"), 70, prawo},
                               {"ROZLICZ", QStringLiteral("Rozl."), 40, Qt::AlignCenter, ui::kYesNo}});
    else
        RxDBGrid1->setColumns({{"NR_PARAG", QStringLiteral("Nr parag."), 60},
                               {"DATA_BAR", QStringLiteral("Data"), 70},
                               {"GODZ_BAR", QStringLiteral("Godz."), 45},
                               {"NR_POK", QStringLiteral("Nr pok."), 50},
                               {"TOWAR", QStringLiteral("Grupa"), 140},
                               {"VAT_P", QStringLiteral("VAT"), 45},
                               {"WART_B", QStringLiteral("Wart.br."), 70, prawo},
                               {"ROZLICZ", QStringLiteral("Rozl."), 40, Qt::AlignCenter, ui::kYesNo}});
    v->addWidget(RxDBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    Dodaj1 = PopupMenu1->addAction(QStringLiteral("&Dodaj"));
    Zmiana1 = PopupMenu1->addAction(QStringLiteral("&Zmiana"));
    Usu1 = PopupMenu1->addAction(QStringLiteral("&Usuń"));
    RxDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area gives the requested point relative to its viewport, so it is mapped from
    // there; mapping from the grid itself would shift the menu by the header.
    connect(RxDBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(RxDBGrid1->viewport()->mapToGlobal(p)); });

    auto* dol = new QHBoxLayout;
    dol->addWidget(new QLabel(QStringLiteral("Suma:")));
    Label2 = new QLabel(QStringLiteral("0,00"), this);
    Label2->setAlignment(prawo);
    dol->addWidget(Label2);
    dol->addWidget(new QLabel(QStringLiteral("zł")));
    dol->addStretch();
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    dol->addWidget(Button1);
    v->addLayout(dol);

    // Ties a button and its menu item to one handler. The member pointer h is captured by value
    // because the lambdas outlive this call.
    auto wiaz = [this](QToolButton* b, QAction* a, void (TZawart_oplat::*h)()) {
        ui::connectGuarded(b, &QToolButton::clicked, this, [this, h](bool) { (this->*h)(); });
        ui::connectGuarded(a, &QAction::triggered, this, [this, h](bool) { (this->*h)(); });
    };
    wiaz(SpeedButton1, Dodaj1, &TZawart_oplat::SpeedButton1Click);
    wiaz(SpeedButton2, Zmiana1, &TZawart_oplat::SpeedButton2Click);
    wiaz(SpeedButton3, Usu1, &TZawart_oplat::SpeedButton3Click);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { close(); });

    // These are the codes SpeedButton3Click passes to the delete dialog, so a deletion made there
    // refreshes the matching window. The refresh functions go through the global pointers, not
    // through this object.
    Zarejestruj_odswiezanie_po_usunieciu(telefon ? "ZAW_TE" : "ZAW_BA",
                                         telefon ? Odswiez_zawartosc_tel : Odswiez_zawartosc_bar);
    Przy_zwalnianiu_obszaru(this, [this](const QString& obszar) { Porzuc(obszar); });
}

void TZawart_oplat::Porzuc(const QString& obszar) {
    // Ignores the release of an area other than the one shown. An empty obszar_ means that no area
    // is held.
    if (obszar_.isEmpty() || obszar_ != obszar) return;
    // Its add and edit dialogs save into this area too.
    if (telefon_) {
        // Tag 2 is what SpeedButton1Click and SpeedButton2Click open these dialogs with; one
        // opened under another tag belongs elsewhere and stays open.
        for (TDialog_tel* d : {Dodawanie_te, Edytowanie_te})
            if (d && d->Tag == 2) d->close();
    } else {
        for (TDialog_bar* d : {Dodawanie_ba, Edytowanie_ba})
            if (d && d->Tag == 2) d->close();
    }
    // closeEvent runs inside close(), so the flag has to be up for exactly that call. It keeps
    // Zamknij from reporting a cost to an opener that is giving up the area.
    porzucony_ = true;
    close();
    porzucony_ = false;
    // Forgotten last, so a second release of the same area finds nothing to do, and a later
    // Odswiez falls back to the computer's name.
    obszar_.clear();
}

void TZawart_oplat::Pokaz(int tag, const QString& nr_pobytu, const uslugi::Pobyt_oplat& pobyt, const QString& obszar) {
    // The state is set before Odswiez, which needs obszar_ to find the rows. Model.Tag is the copy
    // Zamknij reads when the window closes.
    Tag = tag;
    obszar_ = obszar;
    Model.Tag = tag;
    Model.pobyt = pobyt;
    setWindowTitle((telefon_ ? QStringLiteral("Rozmowy telefoniczne dla pobytu nr ")
                             : QStringLiteral("Korzystanie z baru/restauracji dla pobytu nr ")) +
                   nr_pobytu);
    // Read-only for the stay information; an editing opener makes it editable again.
    tylko_odczyt(tag == 3);
    Odswiez();
    show();
    raise();
}

void TZawart_oplat::Odswiez() {
    Query1.setSql(telefon_ ? uslugi::Sql_zawartosc_tel() : uslugi::Sql_zawartosc_bar());
    // KOMP selects the work rows by the name of their area; with no area set, the computer's name
    // takes its place.
    Query1.bind({{"KOMP", obszar_.isEmpty() ? Nazwa_komputera : obszar_}});
    Otworz_zbior(Query1);
    // The sum is asked for separately, in the same area as the rows, and kept in Model because the
    // other window's Zamknij reads it from there too.
    Model.suma = Wynik_akcji(
        obszar_, [this](Stanowisko& st) { return telefon_ ? uslugi::Suma_telefonow(st) : uslugi::Suma_baru(st); });
    Label2->setText(Tekst_kwoty(Model.suma));
}

// Asked for on each click rather than kept from Pokaz, so the add and edit dialogs get the stay's
// rooms as they are at that moment.
QStringList TZawart_oplat::pokoje_pobytu() const {
    const int id_pb = Model.pobyt.id_pb;
    return Wynik_akcji([id_pb](Stanowisko& st) { return uslugi::Numery_pokoi_pobytu(st, id_pb); });
}

void TZawart_oplat::SpeedButton1Click() {
    const QStringList pokoje = pokoje_pobytu();
    if (telefon_) {
        // The 2 marks the dialog as opened from here, and Porzuc depends on it. A new charge
        // starts from the first day of the stay, with the amount at its default.
        if (Dodawanie_te) Dodawanie_te->Pokaz(2, Model.pobyt.data_roz, {}, {}, {}, Kwota(), {}, pokoje);
    } else if (Dodawanie_ba) {
        Dodawanie_ba->Pokaz(2, Model.pobyt.data_roz, {}, {}, {}, {}, Kwota(), {}, pokoje);
    }
}

void TZawart_oplat::SpeedButton2Click() {
    if (Query1.isEmpty()) return;
    const QStringList pokoje = pokoje_pobytu();
    // The charge as it is now, not as the stay's work rows copied it.
    if (telefon_) {
        // Only the key is taken from the grid row; Pokaz_edycje gets that key and none of the
        // row's other values.
        Wybrana_rozmowa = int(Query1.asInt("ID_TELE"));
        if (Edytowanie_te) Edytowanie_te->Pokaz_edycje(2, Wybrana_rozmowa, pokoje);
    } else {
        Wybrany_bar = int(Query1.asInt("ID_BAR"));
        if (Edytowanie_ba) Edytowanie_ba->Pokaz_edycje(2, Wybrany_bar, pokoje);
    }
}

void TZawart_oplat::SpeedButton3Click() {
    if (Query1.isEmpty() || !Usuw) return;
    if (telefon_) {
        Wybrana_rozmowa = int(Query1.asInt("ID_TELE"));
        // The stay and the work area go along with the key, so the deletion knows which stay and
        // which set of work rows it concerns.
        Usuw->Pokaz(QStringLiteral("ZAW_TE"), Wybrana_rozmowa, Model.pobyt.id_pb, obszar_);
    } else {
        Wybrany_bar = int(Query1.asInt("ID_BAR"));
        Usuw->Pokaz(QStringLiteral("ZAW_BA"), Wybrany_bar, Model.pobyt.id_pb, obszar_);
    }
}

void TZawart_oplat::Zamknij() {
    // Charges cannot be altered from the read-only view, so there is no cost to report. The
    // buttons are only switched back on, which undoes what Pokaz did for tag 3.
    if (Model.Tag == 3) {
        tylko_odczyt(false);
        return;
    }
    auto it = Odbiorcy.find(Model.Tag);
    // A tag without a receiver closes quietly, with no cost worked out.
    if (it == Odbiorcy.end() || !it->second) return;
    uslugi::Skladniki_kosztu s;
    s.zawartosc = it->second->Pozostale_skladniki();
    // Both sums count, whichever window is closing: with 30 in the bar window and 5 in the
    // telephone window, either one passes on 30 and 5. Each figure dates from that window's last
    // Odswiez, and a window that does not exist adds a default Kwota.
    s.bar = Zawart_bar ? Zawart_bar->Model.suma : Kwota();
    s.telefon = Zawart_tel ? Zawart_tel->Model.suma : Kwota();
    it->second->Ustaw_koszt_pobytu(uslugi::Koszt_pobytu(s));
}

void TZawart_oplat::closeEvent(QCloseEvent* e) {
    // Left by its opener: nothing to tell it, only the read-only view undone.
    if (porzucony_)
        tylko_odczyt(false);
    else
        msg::guarded([this] { Zamknij(); });
    ui::Form::closeEvent(e);
}

// Buttons and menu items are switched together because each pair runs the same handler. The
// context menu still opens in the read-only view, with its items disabled.
void TZawart_oplat::tylko_odczyt(bool tak) {
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3}) b->setEnabled(!tak);
    for (QAction* a : {Dodaj1, Zmiana1, Usu1}) a->setEnabled(!tak);
}
