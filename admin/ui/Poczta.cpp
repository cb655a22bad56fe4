/*
 * Sends messages and shows the user's received and sent mail in one tabbed window, with a second
 * window for the text of a message. Both grids sit on the single Query1, so it holds either the
 * inbox or the sent box, and each change of tab must read its own box before a row is shown or
 * deleted. Toolbar buttons are found by name in Przyciski, where the suffix "_odb" or "_wys" tells
 * the box. Sending and deleting run through Wykonaj_akcje, and the window is updated only when
 * that reports success.
 */
#include "admin/ui/Poczta.h"

#include "admin/Poczta.h"
#include "core/Akcja.h"
#include "core/Procedury.h"
#include "core/Sesja.h"
#include "core/Teksty.h"
#include "core/ui/Obrazki.h"
#include "platform/ui/Guarded.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Both pointers start null; the refresh functions and Informuj test them before use.
TPocz* Pocz = nullptr;
TInfo_poczta* Info_poczta = nullptr;

namespace {
// The editor takes at most this many characters.
void ogranicz(QPlainTextEdit* e) {
    // setPlainText emits textChanged again from inside this handler. The nested call finds the
    // text exactly at the limit and returns, so the recursion ends after one level. The cut is
    // made at the end of the whole text: pasting into the middle of a full message drops its tail,
    // not the pasted part. The cursor is moved to the end because setPlainText puts it back at the
    // start.
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [e] {
        const QString t = e->toPlainText();
        if (t.size() <= Dlugosc_wiadomosci) return;
        e->setPlainText(t.left(Dlugosc_wiadomosci));
        e->moveCursor(QTextCursor::End);
    });
}

// Start of the button name, then the picture name; the two differ for "Informuj" and "Usuwanie".
// No prefix begins another, so a button matches one pair whichever box it belongs to.
const char* const Obrazki_paska[][2] = {{"Informuj", "Poczta"}, {"Usuwanie", "Usuwaj"}, {"Poczatek", "Poczatek"},
                                        {"Wstecz", "Wstecz"},   {"Naprzod", "Naprzod"}, {"Koniec", "Koniec"}};

// Loads a box for the logged-in user and goes to its last row. Pocz is used unchecked here, so
// callers test it first.
void otworz(const QString& sql, ui::DataGrid* grid) {
    Pocz->Query1.setSql(sql);
    Pocz->Query1.bind({{"KOD", Kod_uzytkownika}});
    Otworz_zbior(Pocz->Query1);
    Pocz->Query1.last();
    Q_UNUSED(grid);
}
}  // namespace

TInfo_poczta::TInfo_poczta(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("TInfo_poczta"));
    setWindowTitle(QStringLiteral("Treść wiadomości"));
    resize(420, 300);
    auto* v = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Button1 = new QPushButton(QStringLiteral("&Zamknij"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    v->addWidget(Label1);
    v->addWidget(Label2);
    v->addWidget(Memo1, 1);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(Button1);
    v->addLayout(h);
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
}

// Query1 is built on the connection and transaction of Proc, which must therefore exist before
// this window.
TPocz::TPocz(QWidget* parent) : ui::Form(parent), Query1(Proc->IBDatabase1, Proc->IBTransaction1, this) {
    setObjectName(QStringLiteral("TPocz"));
    setWindowTitle(QStringLiteral("Poczta"));
    resize(520, 380);
    auto* v = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    v->addWidget(PageControl1);

    Nowa = new QWidget;
    Nowa->setObjectName(QStringLiteral("Nowa"));
    auto* n = new QVBoxLayout(Nowa);
    auto* do_ = new QHBoxLayout;
    do_->addWidget(new QLabel(QStringLiteral("Do:"), Nowa));
    Wybor1 = new QComboBox(Nowa);
    Wybor1->setObjectName(QStringLiteral("Wybor1"));
    Wybor1->setEditable(false);
    do_->addWidget(Wybor1, 1);
    n->addLayout(do_);
    Memo1 = new QPlainTextEdit(Nowa);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setTabChangesFocus(true);
    ogranicz(Memo1);
    n->addWidget(Memo1, 1);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    Button1 = new QPushButton(QStringLiteral("&Wyślij"), Nowa);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Czyść"), Nowa);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("&Zamknij"), Nowa);
    Button3->setObjectName(QStringLiteral("Button3"));
    for (QPushButton* b : {Button1, Button2, Button3}) przyciski->addWidget(b);
    n->addLayout(przyciski);
    PageControl1->addTab(Nowa, QStringLiteral("Wyślij wiadomość"));

    // Builds one mailbox tab. The grid is returned through the reference, so DBGrid1 or DBGrid2 is
    // set by the call itself. Buttons are entered under prefix plus suffix: "Usuwanie" and "_wys"
    // give "Usuwanie_wys", the key that the connections below and nawigacja look up.
    auto skrzynka = [this](const char* nazwa, const QString& tytul, const char* przyrostek, const QString& kto,
                           ui::DataGrid*& grid) {
        auto* w = new QWidget;
        w->setObjectName(QLatin1String(nazwa));
        auto* l = new QVBoxLayout(w);
        auto* pasek = new QHBoxLayout;
        const std::pair<const char*, QString> przyciski[] = {
            {"Informuj", QStringLiteral("Pokaż")},       {"Usuwanie", QStringLiteral("Usuń")},
            {"Poczatek", QStringLiteral("Na początek")}, {"Wstecz", QStringLiteral("Do tyłu")},
            {"Naprzod", QStringLiteral("Do przodu")},    {"Koniec", QStringLiteral("Na koniec")}};
        for (const auto& [p, podpowiedz] : przyciski) {
            auto* b = new QToolButton(w);
            const QString nazwa_b = QLatin1String(p) + QLatin1String(przyrostek);
            b->setObjectName(nazwa_b);
            b->setToolTip(podpowiedz);
            b->setText(podpowiedz);
            b->setAutoRaise(true);
            pasek->addWidget(b);
            Przyciski[nazwa_b] = b;
        }
        pasek->addStretch();
        l->addLayout(pasek);
        grid = new ui::DataGrid(Query1, w);
        grid->setObjectName(QLatin1String(przyrostek) == QLatin1String("_odb") ? QStringLiteral("DBGrid1")
                                                                               : QStringLiteral("DBGrid2"));
        grid->setColumns({{"NAME", kto, 120},
                          {"DATA_NAD", QStringLiteral("Data nad."), 62},
                          {"GODZ_NAD", QStringLiteral("Godz.n."), 47},
                          {"DATA_ODB", QStringLiteral("Data odb."), 63},
                          {"GODZ_ODB", QStringLiteral("Godz.o."), 47}});
        l->addWidget(grid, 1);
        PageControl1->addTab(w, tytul);
        return w;
    };
    Odebrane = skrzynka("Odebrane", QStringLiteral("Odebrane"), "_odb", QStringLiteral("Nadawca"), DBGrid1);
    Wyslane = skrzynka("Wyslane", QStringLiteral("Wysłane"), "_wys", QStringLiteral("Odbiorca"), DBGrid2);

    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, &QWidget::close);
    // Connected only after all three tabs are in place, because adding the first tab to an empty
    // QTabWidget already emits currentChanged.
    ui::connectGuarded(PageControl1, &QTabWidget::currentChanged, this, [this](int) { Zmiana_zakladki(); });
    // `odb` is captured by value, so each button remembers its box. The four moving buttons need
    // no such flag: both bars move the same Query1, and the "_odb" handlers serve them both.
    for (const bool odb : {true, false}) {
        const QString p = odb ? QStringLiteral("_odb") : QStringLiteral("_wys");
        ui::connectGuarded(Przyciski["Informuj" + p], &QToolButton::clicked, this,
                           [this, odb](bool) { Informuj(odb); });
        ui::connectGuarded(Przyciski["Usuwanie" + p], &QToolButton::clicked, this,
                           [this, odb](bool) { Usuwanie(odb); });
        ui::connectGuarded(Przyciski["Poczatek" + p], &QToolButton::clicked, this,
                           [this](bool) { Poczatek_odbClick(); });
        ui::connectGuarded(Przyciski["Wstecz" + p], &QToolButton::clicked, this, [this](bool) { Wstecz_odbClick(); });
        ui::connectGuarded(Przyciski["Naprzod" + p], &QToolButton::clicked, this, [this](bool) { Naprzod_odbClick(); });
        ui::connectGuarded(Przyciski["Koniec" + p], &QToolButton::clicked, this, [this](bool) { Koniec_odbClick(); });
        ui::connectGuarded(odb ? DBGrid1 : DBGrid2, &ui::DataGrid::activated, this, [this, odb] { Informuj(odb); });
    }
}

void TPocz::showEvent(QShowEvent* event) {
    // Pictures are fetched at every show rather than in the constructor. A button whose picture
    // comes back null shows its text instead, so it never appears blank.
    for (const auto& [nazwa, b] : Przyciski)
        for (const auto& o : Obrazki_paska)
            if (nazwa.startsWith(QLatin1String(o[0]))) {
                b->setIcon(TObrazki::Obrazek(QLatin1String(o[1])));
                b->setToolButtonStyle(b->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
            }
    ui::Form::showEvent(event);
}

void TPocz::Otworz(bool nowa) {
    // The recipients are read anew at each opening, and none is left chosen: addItem on an empty
    // list selects the first entry, which setCurrentIndex(-1) undoes.
    const auto adresaci = Wynik_akcji([](Stanowisko& st) { return Adresaci(st); });
    Wybor1->clear();
    for (const Adresat& a : adresaci) Wybor1->addItem(a.nazwa, a.kod);
    Wybor1->setCurrentIndex(-1);
    {
        // Without the blocker a real change of tab would run Zmiana_zakladki, and the inbox would
        // be read twice, there and by the explicit refresh below. That refresh is needed in any
        // case, since no signal comes when the tab is already the current one.
        const QSignalBlocker blokada(PageControl1);
        PageControl1->setCurrentWidget(nowa ? Odebrane : Nowa);
    }
    if (nowa) {
        Odswiez_odebrane();
        DBGrid1->setFocus();
    } else {
        Wybor1->setFocus();
    }
    show();
    raise();
}

void TPocz::Button1Click() {
    // With nobody chosen both the name and the code are empty, and the sending function receives
    // them so.
    const Adresat a{Wybor1->currentIndex() < 0 ? QString() : Wybor1->currentText(), Wybor1->currentData().toString()};
    const QString tekst = Memo1->toPlainText();
    const QString data = Data_dzis(), godzina = Czas_teraz();
    // After a failure the typed text stays for another try. After success only the text is
    // cleared; the recipient remains chosen.
    if (!Wykonaj_akcje([&](Stanowisko& st) { Wyslij_wiadomosc(st, a, tekst, data, godzina); })) return;
    Memo1->clear();
    Wybor1->setFocus();
}

void TPocz::Button2Click() { Memo1->clear(); }

// Rereading is not just for fresh data: until it happens Query1 still holds the rows of the box
// read last, and the buttons of the new tab would act on those.
void TPocz::Zmiana_zakladki() {
    QWidget* w = PageControl1->currentWidget();
    if (w == Nowa) {
        Wybor1->setFocus();
    } else if (w == Odebrane) {
        Odswiez_odebrane();
        DBGrid1->setFocus();
    } else {
        Odswiez_wyslane();
        DBGrid2->setFocus();
    }
}

void TPocz::Informuj(bool odebrane) {
    // An empty box has no current row to read. The texts are copied into the one shared window, so
    // moving in the grid later does not change what it shows, and showing another message replaces
    // them.
    if (Query1.isEmpty() || !Info_poczta) return;
    Info_poczta->Label1->setText((odebrane ? QStringLiteral("Od:  ") : QStringLiteral("Do:  ")) +
                                 Query1.asString("NAME"));
    Info_poczta->Label2->setText(QStringLiteral("Wysłano dnia ") + Query1.asString("DATA_NAD") +
                                 QStringLiteral(" o godz. ") + Query1.asString("GODZ_NAD"));
    Info_poczta->Memo1->setPlainText(Query1.asString("MES"));
    Info_poczta->show();
    Info_poczta->raise();
    Info_poczta->Button1->setFocus();
}

void TPocz::Usuwanie(bool odebrane) {
    if (Query1.isEmpty()) return;
    // The key is taken from the current row before the action starts. `odebrane` must match the
    // box loaded in Query1, since it picks both the kind of deletion and the box to reread; the
    // reread then leaves the cursor on the last row.
    const qint64 id = Query1.asInt("ID_MES");
    if (!Wykonaj_akcje([&](Stanowisko& st) {
            if (odebrane)
                Usun_odebrana(st, id);
            else
                Usun_wyslana(st, id);
        }))
        return;
    odebrane ? Odswiez_odebrane() : Odswiez_wyslane();
}

void TPocz::nawigacja(bool poczatek, bool koniec) {
    // Both bars are set together because they share one cursor. The names must match those made in
    // the constructor: operator[] on an unknown name would insert a null pointer, and setEnabled
    // would be called on it.
    for (const char* p : {"_odb", "_wys"}) {
        Przyciski[QStringLiteral("Poczatek") + p]->setEnabled(!poczatek);
        Przyciski[QStringLiteral("Wstecz") + p]->setEnabled(!poczatek);
        Przyciski[QStringLiteral("Naprzod") + p]->setEnabled(!koniec);
        Przyciski[QStringLiteral("Koniec") + p]->setEnabled(!koniec);
    }
}

void TPocz::Poczatek_odbClick() {
    Query1.first();
    nawigacja(true, false);
}

void TPocz::Wstecz_odbClick() {
    Query1.prior();
    // A step back turns the forward pair on again and turns the backward pair off once bof()
    // reports the start; Naprzod_odbClick mirrors this with eof().
    nawigacja(Query1.bof(), false);
}

void TPocz::Naprzod_odbClick() {
    Query1.next();
    nawigacja(false, Query1.eof());
}

void TPocz::Koniec_odbClick() {
    Query1.last();
    nawigacja(false, true);
}

void Odswiez_odebrane() {
    // Does nothing while the mail window does not exist, so it may be called at any time.
    if (Pocz) otworz(Zapytanie_odebranych(), Pocz->DBGrid1);
}

void Odswiez_wyslane() {
    if (Pocz) otworz(Zapytanie_wyslanych(), Pocz->DBGrid2);
}
