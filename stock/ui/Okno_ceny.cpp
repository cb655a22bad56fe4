/*
 * Edits one net and gross price pair, together with markup and margin, for a room or for a
 * document line. The two Otworz methods load Kalk, note the mode in Tag (2 for a room, 1 for a
 * line), keep the opener's callback in zapis_ and show the window. Leaving a field sends the typed
 * texts through one step of Kalk and back to the fields. Confirming passes the edited pair to
 * zapis_, and closing undoes the greying and drops the callback, which makes the window ready for
 * the next opener.
 */
#include "stock/ui/Okno_ceny.h"

#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "platform/ui/Guarded.h"
#include "stock/ui/Pola_cen.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

TCeny* Ceny = nullptr;

namespace {
const QString Kolor_menu = QStringLiteral("background: #d4d0c8");
}

TCeny::TCeny(QWidget* parent) : ui::Form(parent) {
    setObjectName("TCeny");
    setWindowTitle(QStringLiteral("Cena sprzedaży / zakupu"));
    resize(506, 260);
    auto* g = new QGridLayout(this);

    auto* panel = new QHBoxLayout;
    panel->addWidget(new QLabel(QStringLiteral("Stawka VAT:         "), this));
    Label7 = new QLabel(this);
    Label8 = new QLabel(QStringLiteral("%"), this);
    panel->addWidget(Label7);
    panel->addWidget(Label8);
    panel->addStretch();
    g->addLayout(panel, 0, 0, 1, 3);
    Label9 = new QLabel(this);
    g->addWidget(Label9, 0, 3);

    g->addWidget(new QLabel(QStringLiteral("Netto"), this), 1, 1, Qt::AlignCenter);
    g->addWidget(new QLabel(QStringLiteral("Brutto"), this), 1, 2, Qt::AlignCenter);
    // The references let one call fill three members; the caption goes in column 0, net in 1 and
    // gross in 2, under the headings of row 1.
    auto wiersz = [&](int w, const QString& opis, QLabel*& etykieta, QLineEdit*& netto, QLineEdit*& brutto) {
        etykieta = new QLabel(opis, this);
        netto = new QLineEdit(this);
        brutto = new QLineEdit(this);
        g->addWidget(etykieta, w, 0);
        g->addWidget(netto, w, 1);
        g->addWidget(brutto, w, 2);
    };
    wiersz(2, QStringLiteral("Ostatnia cena zakupu:"), Label1, Edit1, Edit2);
    wiersz(3, QStringLiteral("Ostatnia cena sprzedaży:"), Label2, Edit3, Edit4);
    wiersz(4, QStringLiteral("Cena zakupu:"), Label3, Edit5, Edit6);
    wiersz(5, QStringLiteral("Cena sprzedaży:"), Label4, Edit7, Edit8);
    // The last prices are for reference: z_pol skips these four fields, so they do not enter the
    // calculation.
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4}) {
        e->setReadOnly(true);
        e->setStyleSheet(Kolor_menu);
    }

    auto ramka = [&](const QString& tytul, QLineEdit*& pole) {
        auto* r = new QGroupBox(tytul, this);
        auto* h = new QHBoxLayout(r);
        pole = new QLineEdit(r);
        h->addWidget(pole);
        h->addWidget(new QLabel(QStringLiteral("%"), r));
        return r;
    };
    auto* procenty = new QHBoxLayout;
    procenty->addWidget(ramka(QStringLiteral(" Narzut "), Edit9));
    procenty->addWidget(ramka(QStringLiteral(" Marża "), Edit10));
    g->addLayout(procenty, 6, 0, 1, 3);

    Button1 = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    Kalkulator = new QToolButton(this);
    Kalkulator->setToolTip(QStringLiteral("Kalkulator"));
    Kalkulator->setText(QStringLiteral("Kalkulator"));
    auto* dol = new QHBoxLayout;
    dol->addWidget(Kalkulator);
    dol->addStretch();
    dol->addWidget(Button1);
    dol->addWidget(Button2);
    g->addLayout(dol, 7, 0, 1, 4);

    // Builds the confirming callback of a price field: recalculate first, then save, so the pair
    // passed on matches the last typed value. wyjscie is captured by value because the returned
    // lambda outlives this call.
    const auto z_zatwierdzeniem = [this](void (TCeny::*wyjscie)()) {
        return [this, wyjscie] {
            (this->*wyjscie)();
            Button1Click();
        };
    };
    new Pole_ceny(
        Edit5, [this] { Zak_n_exit(); }, z_zatwierdzeniem(&TCeny::Zak_n_exit));
    new Pole_ceny(
        Edit6, [this] { Zak_b_exit(); }, z_zatwierdzeniem(&TCeny::Zak_b_exit));
    new Pole_ceny(
        Edit7, [this] { Sp_n_exit(); }, z_zatwierdzeniem(&TCeny::Sp_n_exit));
    new Pole_ceny(
        Edit8, [this] { Sp_b_exit(); }, z_zatwierdzeniem(&TCeny::Sp_b_exit));
    new Pole_ceny(Edit9, [this] { Narzut_exit(); });
    // Only the margin field has the last callback, which stores the current fields through
    // Pamietaj.
    new Pole_ceny(
        Edit10, [this] { Marza_exit(); }, {}, [this] { Pamietaj(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
    ui::connectGuarded(Kalkulator, &QToolButton::clicked, this, [this](bool) { KalkulatorClick(); });
}

// Opens the window for a room, which has sale prices only: the last prices are emptied and the
// purchase row is disabled, so the focus goes to the net sale price. The callback later receives
// net and gross in that order.
void TCeny::Otworz_pokoj(int nr_pok, const QString& kod_vat, double vat_p, Kwota netto, Kwota brutto,
                         std::function<void(Kwota, Kwota)> zapis) {
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4}) e->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit2, Edit3, Edit4, Label1, Label2, Edit5, Edit6, Label3})
        w->setEnabled(false);
    for (QLineEdit* e : {Edit5, Edit6}) e->setStyleSheet(Kolor_menu);
    // Trimmed here because the comparison with ZW below needs the bare code.
    Kalk.Ustaw_pokoj(netto, brutto, kod_vat.trimmed(), vat_p);
    // Copied at each opening, so a changed setting takes effect the next time the window is
    // opened.
    Kalk.sposob_liczenia_zaw = Sposob_liczenia_zaw;
    Label9->setText(Kalk.kod_vat);
    // For ZW the code stands in place of the rate and the percent sign is dropped; other codes
    // show their rate with the sign.
    const bool zwolniona = Kalk.kod_vat == QStringLiteral("ZW");
    Label7->setText(zwolniona ? QStringLiteral("ZW") : Kalk.stawka);
    Label8->setText(zwolniona ? QString() : QStringLiteral("%"));
    Nr_pokoju = nr_pok;
    zapis_ = std::move(zapis);
    Tag = 2;
    // Not the same as show() below: this one fills the fields from Kalk, the other makes the
    // window visible.
    pokaz();
    show();
    raise();
    Edit7->setFocus();
}

void TCeny::Otworz_pozycje(const Ceny_linii& c, std::function<void(Kwota, Kwota)> zapis) {
    // Opening for a room disables these six, and zamkniecie restores just the two labels among
    // them, so the fields have to be switched on here.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit2, Edit3, Edit4, Label1, Label2}) w->setEnabled(true);
    Edit1->setText(c.ost_zak_n.tekst());
    Edit2->setText(c.ost_zak_b.tekst());
    Edit3->setText(c.ost_sp_n.tekst());
    Edit4->setText(c.ost_sp_b.tekst());
    Kalk.Ustaw_pozycje(c.zak_n, c.zak_b, c.sp_n, c.sp_b, c.kod_vat.trimmed(), c.vat_p, c.cena_jn, c.strona);
    Kalk.sposob_liczenia_zaw = Sposob_liczenia_zaw;
    Label9->setText(Kalk.kod_vat);
    Label7->setText(Kalk.stawka);
    // Set again because a room with the code ZW leaves this label empty.
    Label8->setText(QStringLiteral("%"));
    // The row not edited is shown greyed.
    const bool sprzedaz = c.strona == 1;
    // With strona 1 the sale row is edited, so Label3, Edit5 and Edit6 go grey; with another value
    // it is Label4, Edit7 and Edit8.
    for (QWidget* w : std::initializer_list<QWidget*>{sprzedaz ? Label3 : Label4, sprzedaz ? Edit5 : Edit7,
                                                      sprzedaz ? Edit6 : Edit8})
        w->setEnabled(false);
    for (QLineEdit* e : {sprzedaz ? Edit5 : Edit7, sprzedaz ? Edit6 : Edit8}) e->setStyleSheet(Kolor_menu);
    zapis_ = std::move(zapis);
    Tag = 1;
    pokaz();
    show();
    raise();
    (sprzedaz ? Edit7 : Edit5)->setFocus();
}

void TCeny::pokaz() {
    Edit5->setText(Kalk.zak_n);
    Edit6->setText(Kalk.zak_b);
    Edit7->setText(Kalk.sp_n);
    Edit8->setText(Kalk.sp_b);
    Edit9->setText(Kalk.narzut);
    Edit10->setText(Kalk.marza);
}

// Takes the greyed fields as well; they hold what pokaz wrote, so the row not edited goes back
// into the model as shown.
void TCeny::z_pol() {
    Kalk.zak_n = Edit5->text();
    Kalk.zak_b = Edit6->text();
    Kalk.sp_n = Edit7->text();
    Kalk.sp_b = Edit8->text();
    Kalk.narzut = Edit9->text();
    Kalk.marza = Edit10->text();
}

// Each handler works on the fields as typed.
void TCeny::obsluz(void (Kalkulacja_cen::*krok)()) {
    // No action is needed here, unlike in TKalk_cen: the rate was given at opening and stays in
    // Kalk.
    z_pol();
    (Kalk.*krok)();
    pokaz();
}

void TCeny::Zak_n_exit() { obsluz(&Kalkulacja_cen::Zak_n_exit); }
void TCeny::Zak_b_exit() { obsluz(&Kalkulacja_cen::Zak_b_exit); }
void TCeny::Sp_n_exit() { obsluz(&Kalkulacja_cen::Sp_n_exit); }
void TCeny::Sp_b_exit() { obsluz(&Kalkulacja_cen::Sp_b_exit); }
void TCeny::Narzut_exit() { obsluz(&Kalkulacja_cen::Narzut_exit); }
void TCeny::Marza_exit() { obsluz(&Kalkulacja_cen::Marza_exit); }

void TCeny::Pamietaj() {
    z_pol();
    Kalk.Pamietaj();
}

// Turns the texts into amounts and hands them to the opener. A room gives back the sale pair; a
// line gives the sale pair when strona is 1 and the purchase pair otherwise. The call has to come
// before close(), which empties zapis_. If the callback throws, close() is not reached and the
// window stays open with its values.
void TCeny::Button1Click() {
    z_pol();
    if (Tag == 2 && zapis_) zapis_(Kalkulacja_cen::Cena(Kalk.sp_n), Kalkulacja_cen::Cena(Kalk.sp_b));
    if (Tag == 1 && zapis_) {
        const bool sprzedaz = Kalk.strona == 1;
        zapis_(Kalkulacja_cen::Cena(sprzedaz ? Kalk.sp_n : Kalk.zak_n),
               Kalkulacja_cen::Cena(sprzedaz ? Kalk.sp_b : Kalk.zak_b));
    }
    close();
}

void TCeny::Button2Click() { close(); }

void TCeny::KalkulatorClick() { Uruchom_kalkulator(Kalkulatory); }

// The openers switch off the row they do not edit and count on finding the other one enabled.
// Without this reset, a purchase line opened after a sale line would find its own Edit5 and Edit6
// still disabled. Emptying zapis_ also frees whatever the callback had captured.
void TCeny::zamkniecie() {
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, Label3, Label4, Edit5, Edit6, Edit7, Edit8})
        w->setEnabled(true);
    for (QLineEdit* e : {Edit5, Edit6, Edit7, Edit8}) e->setStyleSheet(QString());
    zapis_ = {};
}

void TCeny::closeEvent(QCloseEvent* e) {
    // Done here so that confirming, cancelling and the window's own close button share the same
    // reset.
    zamkniecie();
    ui::Form::closeEvent(e);
}
