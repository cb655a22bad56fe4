/*
 * Runs the contents editor for a document's lines together with its small quantity, discount and
 * note dialogs. The editor loads the lines and totals of a work area into its model and fills the
 * grid from there; each edit is written to the area first and then read back by a reload. A dialog
 * keeps a Linia_dialogu describing the line it was opened for, so its result goes to that line
 * even if the editor has moved on, and the editor is reloaded only while it still shows the same
 * Tag and area. Closing the editor hands the last loaded totals to the receiver registered for its
 * Tag, then sets the Tag to 0.
 */
#include "documents/ui/Okno_zawartosc.h"

#include "core/Wartosci_okien.h"
#include "core/ui/Pole_kwoty.h"
#include "core/ui/Uprawnienia.h"
#include "platform/messages/Odmowa.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Owners.h"
#include "stock/ui/Okno_ceny.h"

#include <QAction>
#include <QCloseEvent>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// The click handlers test the three dialog pointers for null and do nothing without a dialog;
// odswiez_edytor and Linia_dialogu::Edytora test Zawart the same way.
TZawart* Zawart = nullptr;
TIlosciownik* Ilosciownik = nullptr;
TUpust* Upust = nullptr;
TUwagi* Uwagi = nullptr;

namespace {

// Column order of the grid. The header labels in the constructor and the teksty array in wypelnij
// are listed in this same order, so a new column has to be added in all three places. kKolumn
// stays last because it serves as the column count.
enum Kolumna { kUkryta, kLp, kNazwa, kIlosc, kJm, kCena, kVat, kUpust, kWartosc, kF, kUwagi, kKolumn };

QString liczba(double v) { return Tekst_ilosci(v); }

// Declared here because CenaClick calls it, while its body stands further down beside the dialogs
// that also use it.
void sprawdz_wolny(const ui::Form* okno, int tag, const Linia_dialogu& biezaca, const Linia_dialogu& nowa);

// The line the price dialog was last opened for from the editor.
Linia_dialogu Linia_ceny;

}  // namespace

// Builds the toolbar, the context menu, the grid and the totals box. The header items must exist
// before Ustaw_kolumny_cen runs, since that method rewrites their text without checking for null.
TZawart::TZawart(QWidget* parent) : ui::Form(parent) {
    setObjectName("TZawart");
    setWindowTitle(QStringLiteral("Zawartość"));
    resize(760, 380);
    auto* v = new QVBoxLayout(this);
    auto* pasek = new QHBoxLayout;
    QFont gruby = font();
    gruby.setBold(true);
    // One row per command: button text, tooltip, menu text. The row index ties together
    // SpeedButton, Pozycja_menu and the handler table obsluga below; odblokuj also relies on rows
    // 0 and 1 being the goods and service pickers. Reordering the rows means changing all of
    // these.
    const struct {
        const char* tekst;
        const char* podpowiedz;
        const char* menu;
    } przyciski[8] = {
        {"&Towar", "Wybierz towar", "Dodaj &towar"},
        {"&Usługa", "Wybierz usługę", "Dodaj &usługę"},
        {"&Ilość", "Zmień ilość", "Zmień &ilość"},
        {"Zmiana &ceny", "Zmień cenę", "Zmiana &ceny"},
        {"U&pust", "Upust dla pozycji", "U&pust do pozycji"},
        {"U&suń", "Usuń pozycję", "U&suń pozycję"},
        {"U&wagi", "", "U&wagi"},
        {"&F", "Zaznacz pozycje już wydrukowane na urządzeniu fiskalnym", "&Fiskalizacja pozycji"},
    };
    PopupMenu1 = new QMenu(this);
    for (int i = 0; i < 8; ++i) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf8(przyciski[i].tekst));
        b->setToolTip(QString::fromUtf8(przyciski[i].podpowiedz));
        b->setAutoRaise(true);
        b->setFont(gruby);
        pasek->addWidget(b);
        SpeedButton[i] = b;
        Pozycja_menu[i] = PopupMenu1->addAction(QString::fromUtf8(przyciski[i].menu));
    }
    SpeedButton[7]->setStyleSheet(QStringLiteral("color: red"));
    pasek->addStretch();
    v->addLayout(pasek);

    Siatka = new QTableWidget(0, kKolumn, this);
    Siatka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Siatka->setSelectionBehavior(QAbstractItemView::SelectRows);
    Siatka->setSelectionMode(QAbstractItemView::SingleSelection);
    Siatka->setAlternatingRowColors(true);
    Siatka->setStyleSheet(
        QStringLiteral("QTableWidget { alternate-background-color: #f1f1f1; background: white; "
                       "selection-background-color: #000080; selection-color: white; }"));
    Siatka->verticalHeader()->hide();
    Siatka->setHorizontalHeaderLabels({QString(), QStringLiteral("Lp."), QStringLiteral("Nazwa tow./usł."),
                                       QStringLiteral("Ilość"), QStringLiteral("J.m."), QStringLiteral("Cena b."),
                                       QStringLiteral("Vat"), QStringLiteral("Up.[%]"), QStringLiteral("Wart.brutto"),
                                       QString(), QStringLiteral("Uwagi do pozycji")});
    // This item replaces the empty label given for the column above, because a plain label list
    // cannot carry the red colour and bold font.
    auto* f = new QTableWidgetItem(QStringLiteral("F"));
    f->setForeground(Qt::red);
    f->setFont(gruby);
    Siatka->setHorizontalHeaderItem(kF, f);
    Siatka->setColumnHidden(kUkryta, true);
    Siatka->horizontalHeader()->setMinimumSectionSize(24);
    Siatka->setContextMenuPolicy(Qt::CustomContextMenu);
    // The grid reports the position in viewport coordinates, so the viewport does the mapping.
    // Mapping through the grid itself would shift the menu by the height of the header.
    connect(Siatka, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Siatka->viewport()->mapToGlobal(p)); });
    v->addWidget(Siatka, 1);

    auto* dol = new QHBoxLayout;
    auto* wartosc = new QGroupBox(QStringLiteral(" Wartość "), this);
    auto* w = new QHBoxLayout(wartosc);
    Label2 = new QLabel(QStringLiteral("0,00"), wartosc);
    Label5 = new QLabel(QStringLiteral("0,00"), wartosc);
    w->addWidget(new QLabel(QStringLiteral("Netto:"), wartosc));
    w->addWidget(Label2);
    w->addWidget(new QLabel(QStringLiteral("zł"), wartosc));
    w->addSpacing(20);
    w->addWidget(new QLabel(QStringLiteral("Brutto:"), wartosc));
    w->addWidget(Label5);
    w->addWidget(new QLabel(QStringLiteral("zł"), wartosc));
    dol->addWidget(wartosc);
    dol->addStretch();
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    dol->addWidget(Button1);
    v->addLayout(dol);

    // Handlers in the order of the przyciski rows; the button and the menu entry with the same
    // index call the same method.
    void (TZawart::*obsluga[8])() = {&TZawart::TowarClick, &TZawart::UslugaClick, &TZawart::IloscClick,
                                     &TZawart::CenaClick,  &TZawart::UpustClick,  &TZawart::UsunClick,
                                     &TZawart::UwagiClick, &TZawart::FClick};
    for (int i = 0; i < 8; ++i) {
        // Copied by value into both lambdas, because the local table is gone once the constructor
        // returns.
        const auto h = obsluga[i];
        ui::connectGuarded(SpeedButton[i], &QToolButton::clicked, this, [this, h](bool) { (this->*h)(); });
        ui::connectGuarded(Pozycja_menu[i], &QAction::triggered, this, [this, h](bool) { (this->*h)(); });
    }
    ui::connectGuarded(Siatka, &QTableWidget::cellDoubleClicked, this, [this](int, int) { Dwuklik(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    wypelnij(0);
}

// Points the editor at one use (tag) and one work area. With pokaz false the lines and totals are
// loaded but no window comes up, and Button1Click can then still finish the session through
// Zamknij.
void TZawart::Otworz(int tag, const QString& nr, int sposob_dokumentu, const QString& obszar, bool pokaz) {
    // A visible editor busy with another tag or area refuses. The test stands before the title,
    // Tag and model are overwritten, as it compares with the old values and names the old title.
    // Asking again for the same tag and area passes and simply reloads.
    if (isVisible() && Tag != 0 && (Tag != tag || Model.obszar != obszar))
        ui::refuseNaming(this, msg::Odmowa(Tekst_zawartosci_zajetej(windowTitle()), msg::Kind::Warning));
    setWindowTitle(Podpis_zawartosci(tag, nr));
    Tag = tag;
    Model.Tag = tag;
    Model.obszar = obszar;
    // The counting mode has to be set before the next steps: the column titles and the totals both
    // depend on it.
    Sposob_liczenia_zaw = Sposob_liczenia_dla(tag, sposob_dokumentu);
    Ustaw_kolumny_cen(Sposob_liczenia_zaw);
    // The same window serves many openings, so buttons disabled by an earlier read-only use are
    // enabled first, and disabled again below if this tag is read-only too.
    odblokuj();
    Odswiez_zawartosc();
    const Tryb_zawartosci* t = Tryb_zawartosci_dla(tag);
    if (t && t->tylko_odczyt) Blokuj_zawartosc();
    if (!pokaz) return;
    centre();
    show();
    raise();
}

// Switches the price and value columns between net (1) and gross (any other value, so 0 gives
// gross). The grid is refilled from the lines already in the model; nothing is read from the work
// area here.
void TZawart::Ustaw_kolumny_cen(int tryb) {
    tryb_cen_ = tryb == 1 ? 1 : 2;
    Siatka->horizontalHeaderItem(kCena)->setText(tryb_cen_ == 1 ? QStringLiteral("Cena n.")
                                                                : QStringLiteral("Cena b."));
    Siatka->horizontalHeaderItem(kWartosc)->setText(tryb_cen_ == 1 ? QStringLiteral("Wart.netto")
                                                                   : QStringLiteral("Wart.brutto"));
    wypelnij(Biezaca_pozycja());
}

// Reads the lines and totals of the current area again and redraws. Every edit must end here,
// because Zamknij passes on Model.sumy as it was last loaded and does not count it anew.
void TZawart::Odswiez_zawartosc() {
    // A mode other than 1 or 2 falls back to 2, gross, in agreement with Ustaw_kolumny_cen and
    // Linia_dialogu::Edytora.
    if (Sposob_liczenia_zaw != 1 && Sposob_liczenia_zaw != 2) Sposob_liczenia_zaw = 2;
    const Tryb_zawartosci* t = Tryb_zawartosci_dla(Model.Tag);
    const QString strona = t ? t->strona : QStringLiteral("C");
    const int sposob = Sposob_liczenia_zaw;
    // Taken before the model is replaced: the selected row is turned into a line number through
    // Model.pozycje, and the new list may hold a different line in that row.
    const int biezaca = Biezaca_pozycja();
    Akcja([&](Stanowisko& st) {
        Model.pozycje = Pozycje_zawartosci(st, strona);
        Model.sumy = Sumy_zawartosci_obszaru(st, sposob, strona);
    });
    Label2->setText(Tekst_kwoty(Model.sumy.netto));
    Label5->setText(Tekst_kwoty(Model.sumy.brutto));
    wypelnij(biezaca);
}

void TZawart::wypelnij(int nr_poz) {
    Siatka->setRowCount(int(Model.pozycje.size()));
    const auto prawo = Qt::AlignRight | Qt::AlignVCenter;
    int wiersz = -1;
    for (int r = 0; r < int(Model.pozycje.size()); ++r) {
        const Pozycja_zawartosci& p = Model.pozycje[size_t(r)];
        const bool netto = tryb_cen_ == 1;
        const QString teksty[kKolumn] = {QString::number(p.nr_poz),
                                         QString::number(p.nr_poz),
                                         p.nazwa,
                                         liczba(p.ilosc),
                                         p.jm,
                                         Tekst_kwoty(netto ? p.cena_jn : p.cena_jb),
                                         liczba(p.vat_p),
                                         liczba(p.upust_p),
                                         Tekst_kwoty(netto ? p.wart_nu : p.wart_bu),
                                         p.f,
                                         p.uwagi};
        for (int c = 0; c < kKolumn; ++c) {
            auto* it = new QTableWidgetItem(teksty[c]);
            if (c == kIlosc || c == kCena || c == kVat || c == kUpust || c == kWartosc) it->setTextAlignment(prawo);
            if (c == kF) it->setTextAlignment(Qt::AlignCenter);
            // The grid takes ownership of the item and deletes the one it replaces, so refilling
            // does not pile up items.
            Siatka->setItem(r, c, it);
        }
        if (p.nr_poz == nr_poz) wiersz = r;
    }
    // Titles and texts whole; the name gets room for a long one.
    Siatka->resizeColumnsToContents();
    Siatka->setColumnWidth(kNazwa, std::max(Siatka->columnWidth(kNazwa), 200));
    if (wiersz < 0 && Siatka->rowCount() > 0) wiersz = 0;
    if (wiersz >= 0) Siatka->selectRow(wiersz);
}

// Returns the number of the selected line, or 0 when there is none. Callers treat 0 as "nothing to
// do"; a nonzero result also proves that the current row is a valid index into Model.pozycje,
// which they rely on when they read the line directly.
int TZawart::Biezaca_pozycja() const {
    const int r = Siatka->currentRow();
    if (r < 0 || r >= int(Model.pozycje.size())) return 0;
    return Model.pozycje[size_t(r)].nr_poz;
}

void TZawart::Na_ostatnia() {
    if (Siatka->rowCount() > 0) Siatka->selectRow(Siatka->rowCount() - 1);
}

// Disables the toolbar and the menu entries only. OK stays enabled, so a read-only editor can
// still be closed with it.
void TZawart::Blokuj_zawartosc() {
    for (int i = 0; i < 8; ++i) {
        SpeedButton[i]->setEnabled(false);
        Pozycja_menu[i]->setEnabled(false);
    }
}

void TZawart::odblokuj() {
    for (int i = 0; i < 8; ++i) {
        SpeedButton[i]->setEnabled(true);
        Pozycja_menu[i]->setEnabled(true);
    }
    // The pickers come from the goods windows; until they are joined their buttons wait.
    const bool towary = bool(Pokaz_towary), uslugi = bool(Pokaz_uslugi);
    SpeedButton[0]->setEnabled(towary);
    Pozycja_menu[0]->setEnabled(towary);
    SpeedButton[1]->setEnabled(uslugi);
    Pozycja_menu[1]->setEnabled(uslugi);
    SpeedButton[0]->setToolTip(towary ? QStringLiteral("Wybierz towar") : Tekst_niedostepne);
    SpeedButton[1]->setToolTip(uslugi ? QStringLiteral("Wybierz usługę") : Tekst_niedostepne);
}

// Recounts the lines in the work area from net prices. The grid and Model.sumy keep their old
// values until Odswiez_zawartosc is called; the gross variant below behaves the same.
void TZawart::Przelicz_zawartosc_od_netto() {
    Akcja([](Stanowisko& st) { Przelicz_zawartosc(st, 1); });
}

void TZawart::Przelicz_zawartosc_od_brutto() {
    Akcja([](Stanowisko& st) { Przelicz_zawartosc(st, 2); });
}

void TZawart::TowarClick() {
    if (Pokaz_towary) Pokaz_towary(Ceny_zakupu_dla(Tag));
}

void TZawart::UslugaClick() {
    if (Pokaz_uslugi) Pokaz_uslugi();
}

// Opens the quantity dialog with the current quantity filled in. Nothing is written here; the
// dialog's OK does that and its closing reloads the editor.
void TZawart::IloscClick() {
    const int nr = Biezaca_pozycja();
    if (!nr || !Ilosciownik) return;
    Ilosciownik->Otworz(2, Linia_dialogu::Edytora(nr), liczba(Model.pozycje[size_t(Siatka->currentRow())].ilosc));
}

void TZawart::UpustClick() {
    const int nr = Biezaca_pozycja();
    if (!nr || !Upust) return;
    Upust->Otworz(Linia_dialogu::Edytora(nr), liczba(Model.pozycje[size_t(Siatka->currentRow())].upust_p));
}

// Collects the prices of the selected line and opens the price dialog. The writing happens later
// in the callback, which therefore holds its own copies of the line and the price side.
void TZawart::CenaClick() {
    const int nr = Biezaca_pozycja();
    if (!nr || !Ceny) return;
    const Linia_dialogu l = Linia_dialogu::Edytora(nr);
    // The price dialog still asked for another line keeps that question.
    sprawdz_wolny(Ceny, Ceny->Tag, Linia_ceny, l);
    const Dane_ceny d = Akcja([nr](Stanowisko& st) { return Dane_do_zmiany_ceny(st, nr); });
    Ceny_linii c;
    c.ost_zak_n = d.ost_zak_n;
    c.ost_zak_b = d.ost_zak_b;
    c.ost_sp_n = d.ost_sp_n;
    c.ost_sp_b = d.ost_sp_b;
    c.zak_n = d.zak_n;
    c.zak_b = d.zak_b;
    c.sp_n = d.sp_n;
    c.sp_b = d.sp_b;
    c.kod_vat = d.kod_vat;
    c.vat_p = d.vat_p;
    c.cena_jn = d.cena_jn;
    const Strona_ceny strona = Strona_ceny_dla(Tag);
    c.strona = int(strona);
    // The price lands on the line it was asked for, whatever the editor shows at OK time.
    Linia_ceny = l;
    Ceny->Otworz_pozycje(c, [l, strona](Kwota n, Kwota b) {
        // The write goes to the area stored in the line, not to the editor's present one. The
        // reload after it is skipped if the editor was closed meanwhile (its Tag is then 0) or now
        // shows another use.
        Wynik_akcji(l.obszar, [&](Stanowisko& st) { Ustaw_cene(st, l.nr_poz, n, b, strona, l.sposob); });
        if (Zawart && Zawart->Tag == l.tag_edytora && Zawart->Model.obszar == l.obszar) Zawart->Odswiez_zawartosc();
    });
}

void TZawart::UsunClick() {
    const int nr = Biezaca_pozycja();
    if (!nr) return;
    Akcja([nr](Stanowisko& st) { Usun_pozycje_zawartosci(st, nr); });
    Odswiez_zawartosc();
}

void TZawart::UwagiClick() {
    const int nr = Biezaca_pozycja();
    if (!nr || !Uwagi) return;
    Uwagi->Otworz(Linia_dialogu::Edytora(nr), Model.pozycje[size_t(Siatka->currentRow())].uwagi);
}

// Toggles the fiscal mark of the selected line and reloads. The selection then moves to the last
// line rather than staying on the toggled one.
void TZawart::FClick() {
    const int nr = Biezaca_pozycja();
    if (!nr) return;
    Akcja([nr](Stanowisko& st) { Przelacz_znak_fiskalny(st, nr); });
    Odswiez_zawartosc();
    Na_ostatnia();
}

// A double click moves the line only under Tags 31 and 32; under other tags it has no effect. The
// tag is copied to a local so that the action can capture it by value.
void TZawart::Dwuklik() {
    const int nr = Biezaca_pozycja();
    if (!nr || (Tag != 31 && Tag != 32)) return;
    const int tag = Tag;
    Akcja([nr, tag](Stanowisko& st) { Przenies_pozycje_podzialu(st, nr, tag); });
    Odswiez_zawartosc();
}

// A visible window finishes through closeEvent, which calls Zamknij; a hidden one, opened with
// pokaz false, calls it directly. Either way the receiver gets its totals.
void TZawart::Button1Click() {
    if (isVisible())
        close();
    else
        Zamknij();
}

// Ends the session. The receiver is called while Tag still names the use, and only then is Tag set
// to 0, which marks the editor as free and stops late dialog results from reloading it.
// Model.obszar keeps its last value.
void TZawart::Zamknij() {
    const Tryb_zawartosci* t = Tryb_zawartosci_dla(Tag);
    if (t) {
        auto it = Odbiorcy.find(Tag);
        if (it != Odbiorcy.end() && it->second)
            it->second->Zamknieta_zawartosc(Tag, Model.sumy.netto, Model.sumy.brutto);
        if (t->odblokuj) odblokuj();
    }
    Tag = 0;
    Model.Tag = 0;
}

void TZawart::closeEvent(QCloseEvent* e) {
    Zamknij();
    ui::Form::closeEvent(e);
}

// ------------------------------------------------------------------ quantity, discount, note

namespace {
// Builds the layout shared by the three dialogs: a described edit box with OK beneath it. The
// button and the row's layout come back through the reference parameters, so a caller can add to
// the row, as TUpust does with its percent sign.
QLineEdit* pole(QWidget* okno, const QString& opis, int szerokosc, QPushButton*& ok, QLayout*& uklad) {
    auto* v = new QVBoxLayout(okno);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(opis, okno));
    auto* e = new QLineEdit(okno);
    e->setFixedWidth(szerokosc);
    h->addWidget(e);
    v->addLayout(h);
    ok = new QPushButton(QStringLiteral("&OK"), okno);
    ok->setDefault(true);
    v->addWidget(ok, 0, Qt::AlignHCenter);
    uklad = h;
    return e;
}

// The line changed: the editor shows it and its new totals, if it still shows that use.
void odswiez_edytor(const Linia_dialogu& l, bool na_ostatnia = false) {
    if (!Zawart || Zawart->Tag != l.tag_edytora || Zawart->Model.obszar != l.obszar) return;
    Zawart->Odswiez_zawartosc();
    if (na_ostatnia) Zawart->Na_ostatnia();
}

// A dialog still waiting for another line refuses; the same line just comes up again.
void sprawdz_wolny(const ui::Form* okno, int tag, const Linia_dialogu& biezaca, const Linia_dialogu& nowa) {
    // A hidden window counts as free even if its Tag was left nonzero, which happens when it is
    // closed without OK. A Tag of 0 means its question has been answered.
    if (!okno->isVisible() || tag == 0) return;
    // Lines are the same when area and number agree; the editor tag and the counting mode are not
    // compared.
    if (biezaca.obszar == nowa.obszar && biezaca.nr_poz == nowa.nr_poz) return;
    ui::refuseNaming(okno,
                     msg::Odmowa(Tekst_dialogu_zajetego(okno->windowTitle(), biezaca.nr_poz), msg::Kind::Warning));
}

void pokaz(ui::Form* okno, QLineEdit* pole) {
    okno->show();
    okno->raise();
    pole->setFocus();
}
}  // namespace

// Captures everything a dialog needs to write its result later: line number, area, editor tag and
// counting mode as they are now. Later changes in the editor do not alter this copy.
Linia_dialogu Linia_dialogu::Edytora(int nr_poz) {
    Linia_dialogu l;
    l.nr_poz = nr_poz;
    l.sposob = Sposob_liczenia_zaw == 1 ? 1 : 2;
    if (Zawart) {
        l.obszar = Zawart->Model.obszar;
        l.tag_edytora = Zawart->Tag;
    }
    return l;
}

QString Tekst_dialogu_zajetego(const QString& tytul, int nr_poz) {
    return QStringLiteral(
               "Okno „%1” czeka jeszcze na pozycję nr %2.\nZatwierdź je albo zamknij, zanim zmienisz inną "
               "pozycję.")
        .arg(tytul)
        .arg(nr_poz);
}

TIlosciownik::TIlosciownik(QWidget* parent) : ui::Form(parent) {
    setObjectName("TIlosciownik");
    setWindowTitle(QStringLiteral("Ilość"));
    resize(234, 140);
    QLayout* h = nullptr;
    Edit1 = pole(this, QStringLiteral("Podaj ilość:"), 97, Button1, h);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
}

void TIlosciownik::Otworz(int tag, const Linia_dialogu& linia, const QString& ilosc, bool pokaz_okno) {
    // Must precede the assignments below, since it compares the new line with the one still held
    // in Linia.
    sprawdz_wolny(this, Tag, Linia, linia);
    Tag = tag;
    Linia = linia;
    Edit1->setText(ilosc);
    Edit1->selectAll();
    if (pokaz_okno) pokaz(this, Edit1);
}

void TIlosciownik::Button1Click() {
    // The number first, whatever the mode: a text that is none stops here and writes nothing.
    const double ilosc = Liczba_z_tekstu(Edit1->text());
    if (Tag == 1 || Tag == 2) {
        const Linia_dialogu l = Linia;
        Wynik_akcji(l.obszar, [&](Stanowisko& st) { Ustaw_ilosc(st, l.nr_poz, ilosc, l.sposob); });
    }
    // Cleared before closing, so the dialog is free for another line. Linia is left alone because
    // Zamknij still needs it to find the editor's use.
    Tag = 0;
    if (isVisible())
        close();
    else
        Zamknij();
}

// Runs on every closing, with or without OK, so closing the dialog without confirming also reloads
// the editor and selects its last line.
void TIlosciownik::Zamknij() { odswiez_edytor(Linia, true); }

void TIlosciownik::closeEvent(QCloseEvent* e) {
    Zamknij();
    ui::Form::closeEvent(e);
}

TUpust::TUpust(QWidget* parent) : ui::Form(parent) {
    setObjectName("TUpust");
    setWindowTitle(QStringLiteral("Upust procentowy do pozycji"));
    resize(282, 141);
    QLayout* h = nullptr;
    Edit1 = pole(this, QStringLiteral("Podaj wielkość upustu:"), 49, Button1, h);
    // The cast is valid because pole returns its horizontal row layout here; if pole changes the
    // layout type, this line must follow.
    static_cast<QHBoxLayout*>(h)->addWidget(new QLabel(QStringLiteral("%"), this));
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
}

void TUpust::Otworz(const Linia_dialogu& linia, const QString& upust, bool pokaz_okno) {
    sprawdz_wolny(this, Tag, Linia, linia);
    Tag = 1;
    Linia = linia;
    Edit1->setText(upust);
    if (pokaz_okno) pokaz(this, Edit1);
}

// The text is turned into a number before anything else, then written to the remembered line and
// area using the counting mode captured at opening.
void TUpust::Button1Click() {
    const double upust = Liczba_z_tekstu(Edit1->text(), 2);
    if (Tag == 1) {
        const Linia_dialogu l = Linia;
        Wynik_akcji(l.obszar, [&](Stanowisko& st) { Ustaw_upust(st, l.nr_poz, upust, l.sposob); });
    }
    Tag = 0;
    if (isVisible())
        close();
    else
        Zamknij();
}

void TUpust::Zamknij() { odswiez_edytor(Linia); }

void TUpust::closeEvent(QCloseEvent* e) {
    Zamknij();
    ui::Form::closeEvent(e);
}

TUwagi::TUwagi(QWidget* parent) : ui::Form(parent) {
    setObjectName("TUwagi");
    setWindowTitle(QStringLiteral("Uwagi"));
    resize(403, 124);
    QLayout* h = nullptr;
    Edit1 = pole(this, QStringLiteral("Uwagi:"), 300, Button1, h);
    // The limit applies to typed text and also to text put in by Otworz, which the edit box cuts
    // to 40 characters.
    Edit1->setMaxLength(40);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
}

void TUwagi::Otworz(const Linia_dialogu& linia, const QString& uwagi, bool pokaz_okno) {
    // This dialog has no Tag of its own to clear, so a constant 1 is passed and visibility alone
    // decides whether it is busy.
    sprawdz_wolny(this, 1, Linia, linia);
    Linia = linia;
    Edit1->setText(uwagi);
    if (pokaz_okno) pokaz(this, Edit1);
}

// Writes the note, reloads the editor and closes. The reload stands here and not in a closing
// handler, so closing the window without OK leaves the editor as it was.
void TUwagi::Button1Click() {
    const Linia_dialogu l = Linia;
    const QString tekst = Edit1->text();
    Wynik_akcji(l.obszar, [&](Stanowisko& st) { Ustaw_uwagi(st, l.nr_poz, tekst); });
    odswiez_edytor(l, true);
    close();
}
