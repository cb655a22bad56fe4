/*
 * Shows the price calculator, whose fields mirror the model Kalk. Leaving a price, markup or
 * margin field copies the fields into the model, runs the matching calculation step with a freshly
 * read VAT rate, and writes the model back to the fields. A changed VAT code takes a similar path
 * through RB1Click. OK passes the result to the receiver registered for the mode in Tag, so an
 * opener has to set both the model and Tag beforehand.
 */
#include "stock/ui/Kalkulacja_cen.h"

#include "core/Akcja.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "platform/ui/Guarded.h"
#include "stock/Stawki_vat.h"
#include "stock/ui/Pola_cen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

TKalk_cen* Kalk_cen = nullptr;

TKalk_cen::TKalk_cen(QWidget* parent) : ui::Form(parent) {
    setObjectName("TKalk_cen");
    setWindowTitle(QStringLiteral("Kalkulacja cen"));
    auto* g = new QGridLayout(this);
    auto* ramka_vat = new QGroupBox(QStringLiteral(" VAT "), this);
    auto* v = new QHBoxLayout(ramka_vat);
    Wybor1 = new QComboBox(ramka_vat);
    Wybor1->setEditable(true);
    Edit5 = new QLineEdit(ramka_vat);
    // The rate follows from the code, so it cannot be typed, and z_pol does not read it back.
    Edit5->setReadOnly(true);
    Edit5->setStyleSheet("background: #d4d0c8");
    v->addWidget(Wybor1);
    v->addWidget(Edit5);
    v->addWidget(new QLabel("%", ramka_vat));
    g->addWidget(ramka_vat, 0, 0, 1, 4);
    // A caption and its field take two neighbouring columns: kolumna 0 fills 0 and 1, kolumna 2
    // fills 2 and 3. The label is handed out where Ceny_zakupu later has to grey it.
    auto pole = [&](const QString& opis, int wiersz, int kolumna, QLabel** etykieta = nullptr) {
        auto* l = new QLabel(opis, this);
        auto* e = new QLineEdit(this);
        g->addWidget(l, wiersz, kolumna);
        g->addWidget(e, wiersz, kolumna + 1);
        if (etykieta) *etykieta = l;
        return e;
    };
    Edit1 = pole(QStringLiteral("Cena zakupu netto:"), 1, 0, &Label1);
    Edit2 = pole(QStringLiteral("Cena sprzedaży netto:"), 1, 2);
    Edit3 = pole(QStringLiteral("Cena zakupu brutto:"), 2, 0, &Label3);
    Edit4 = pole(QStringLiteral("Cena sprzedaży brutto:"), 2, 2);
    Edit6 = pole(QStringLiteral(" Narzut "), 3, 0);
    Edit7 = pole(QStringLiteral(" Marża "), 3, 2);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    Kalkulator = new QToolButton(this);
    Kalkulator->setToolTip(QStringLiteral("Kalkulator"));
    Kalkulator->setText(QStringLiteral("Kalkulator"));
    g->addWidget(Kalkulator, 4, 0);
    g->addWidget(Button1, 4, 3);
    setTabOrder(Wybor1, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit6);
    setTabOrder(Edit6, Edit7);
    setTabOrder(Edit7, Button1);

    // The confirming callback recalculates before Button1Click; otherwise the prices handed over
    // would not yet follow from the value just typed.
    new Pole_ceny(
        Edit1, [this] { Zak_n_exit(); },
        [this] {
            Zak_n_exit();
            Button1Click();
        },
        {});
    new Pole_ceny(
        Edit2, [this] { Sp_n_exit(); },
        [this] {
            Sp_n_exit();
            Button1Click();
        },
        {});
    new Pole_ceny(
        Edit3, [this] { Zak_b_exit(); },
        [this] {
            Zak_b_exit();
            Button1Click();
        },
        {});
    new Pole_ceny(
        Edit4, [this] { Sp_b_exit(); },
        [this] {
            Sp_b_exit();
            Button1Click();
        },
        {});
    new Pole_ceny(Edit6, [this] { Narzut_exit(); }, {}, {});
    new Pole_ceny(
        Edit7, [this] { Marza_exit(); }, {},
        [this] {
            // The model has to take over the typed values first, or Pamietaj would work on older
            // ones.
            z_pol();
            Kalk.Pamietaj();
        });
    // This signal also comes when code changes the text, which is why Pokaz and Wczytaj_stawki_vat
    // block it.
    ui::connectGuarded(Wybor1, &QComboBox::currentTextChanged, this, [this](const QString&) { RB1Click(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Kalkulator, &QToolButton::clicked, this, [this](bool) { KalkulatorClick(); });
}

void TKalk_cen::Pokaz() {
    // The code is set before the prices. Unblocked, its change would run RB1Click, and z_pol would
    // copy the old fields over the new model: with 10,00 in Kalk.sp_n and 8,00 still in Edit2, the
    // 10,00 would be lost.
    const QSignalBlocker blokada(Wybor1);
    Wybor1->setCurrentText(Kalk.kod_vat);
    Edit5->setText(Kalk.stawka);
    Edit1->setText(Kalk.zak_n);
    Edit2->setText(Kalk.sp_n);
    Edit3->setText(Kalk.zak_b);
    Edit4->setText(Kalk.sp_b);
    Edit6->setText(Kalk.narzut);
    Edit7->setText(Kalk.marza);
}

void TKalk_cen::z_pol() {
    Kalk.kod_vat = Wybor1->currentText();
    Kalk.zak_n = Edit1->text();
    Kalk.sp_n = Edit2->text();
    Kalk.zak_b = Edit3->text();
    Kalk.sp_b = Edit4->text();
    Kalk.narzut = Edit6->text();
    Kalk.marza = Edit7->text();
}

void TKalk_cen::Wczytaj_stawki_vat() {
    // Saved because clear() also empties the shown text. If the reading fails, the list ends up
    // empty but the code is still put back.
    const QString kod = Wybor1->currentText();
    QStringList kody;
    Wykonaj_akcje([&](Stanowisko& st) { kody = ::Wczytaj_stawki_vat(st); });
    // Clearing and filling change the current text on the way, and neither change should start a
    // recalculation.
    const QSignalBlocker blokada(Wybor1);
    Wybor1->clear();
    Wybor1->addItems(kody);
    Wybor1->setCurrentText(kod);
}

// Disabled fields still take part in z_pol, so the purchase prices held in the model survive the
// round trip. An empty style sheet brings back the normal look.
void TKalk_cen::Ceny_zakupu(bool wlaczone) {
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit3, Label1, Label3}) w->setEnabled(wlaczone);
    for (QLineEdit* e : {Edit1, Edit3}) e->setStyleSheet(wlaczone ? QString() : QStringLiteral("background: #d4d0c8"));
}

// Each handler works on the fields as typed; the rate is that of the shown code.
void TKalk_cen::obsluz(void (Kalkulacja_cen::*krok)()) {
    // The whole set of fields goes into the model first, so if the rate cannot be read and the
    // step is skipped, Pokaz puts back what was typed.
    z_pol();
    Wykonaj_akcje([&](Stanowisko& st) {
        Kalk.stawka_vat = Stawka_vat(st, Kalk.kod_vat);
        (Kalk.*krok)();
    });
    Pokaz();
}

void TKalk_cen::RB1Click() {
    z_pol();
    // The new rate goes in as an argument and Kalk.stawka_vat is left alone here, so Zmiana_vat
    // starts with the previous rate still in the model.
    Wykonaj_akcje([&](Stanowisko& st) { Kalk.Zmiana_vat(Stawka_vat(st, Kalk.kod_vat)); });
    Pokaz();
}

void TKalk_cen::Zak_n_exit() { obsluz(&Kalkulacja_cen::Zak_n_exit); }
void TKalk_cen::Sp_n_exit() { obsluz(&Kalkulacja_cen::Sp_n_exit); }
void TKalk_cen::Zak_b_exit() { obsluz(&Kalkulacja_cen::Zak_b_exit); }
void TKalk_cen::Sp_b_exit() { obsluz(&Kalkulacja_cen::Sp_b_exit); }
void TKalk_cen::Narzut_exit() { obsluz(&Kalkulacja_cen::Narzut_exit); }
void TKalk_cen::Marza_exit() { obsluz(&Kalkulacja_cen::Marza_exit); }

void TKalk_cen::Button1Click() {
    z_pol();
    // With Tag 3 the prices go to Odbiorcy[3]; with 0 or 5, or with no receiver for the mode, the
    // window just closes.
    if (Tag >= 1 && Tag <= 4) {
        if (auto it = Odbiorcy.find(Tag); it != Odbiorcy.end() && it->second) it->second(Kalk.Zwrot());
    }
    // Cleared so that the next opening without a mode does not write to this opener.
    Tag = 0;
    close();
}

void TKalk_cen::KalkulatorClick() { Uruchom_kalkulator(Kalkulatory); }
