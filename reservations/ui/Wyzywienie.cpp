/*
 * Shows and edits the meal counts of a booking one week at a time; the Planer holds the data and
 * the widgets mirror it. Otworz ties the window to an opener and its work area, edits go straight
 * to the planner, and the fill, clear and week buttons run a planner action and then redraw with
 * pokaz(). The pokazuje_ flag separates that redraw from the user's own edits. The window is left
 * through closeEvent, which stores the plan, or through Porzuc, which drops it.
 */
#include "reservations/ui/Wyzywienie.h"

#include "core/Akcja.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "platform/messages/SilentAbort.h"
#include "platform/ui/Guarded.h"
#include "reservations/ui/Tydzien_wyz.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace wyzywienie;

TZawart_wyz* Zawart_wyz = nullptr;

TZawart_wyz::TZawart_wyz(QWidget* parent) : ui::Form(parent) {
    setWindowTitle(QStringLiteral("Wyżywienie"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    auto* uklad = new QVBoxLayout(this);
    auto* siatka = new QGridLayout;
    wyzywienie_ui::Zbuduj_siatke(siatka, Daty, Nazwy_dni, CB);
    for (int d = 0; d < kDni; ++d)
        for (int k = 0; k < kIlosci; ++k) {
            auto* s = new QSpinBox;
            s->setRange(0, kMaks);
            // valueChanged then comes when typing is finished, not after each digit: typing 12
            // does not first send 1 to the planner.
            s->setKeyboardTracking(false);
            s->setObjectName(QStringLiteral("CSpinEdit%1").arg(10 * (d + 1) + k + 1));
            s->setToolTip(k % 2 ? QStringLiteral("połówki") : QStringLiteral("całe porcje"));
            const int i = d * kIlosci + k;
            spiny_[size_t(i)] = s;
            // k alternates whole and half portions, two per meal. For d = 2 and k = 3 the field is
            // the half portion of the second meal, in row 3 and column 6.
            siatka->addWidget(s, 2 + k / 2, 1 + 2 * d + k % 2);
            ui::connectGuarded(s, &QSpinBox::valueChanged, this, [this, i](int v) { zmiana_spinu(i, v); });
        }
    for (int n = 0; n < kPosilkow; ++n)
        ui::connectGuarded(CB[size_t(n)], &QCheckBox::toggled, this, [this, n](bool v) {
            if (!pokazuje_) planer_.Ustaw_platne(n, v);
        });
    uklad->addLayout(siatka);

    // First and last day of the booking, kept out of sight.
    Label7 = new QLabel(this);
    Label8 = new QLabel(this);
    Label7->hide();
    Label8->hide();

    auto* przyciski = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("&Wylicz z rezerwacji"));
    Button2 = new QPushButton(QStringLiteral("&Czyść"));
    Button3 = new QPushButton(QStringLiteral("&Poprzedni tydzień"));
    Button4 = new QPushButton(QStringLiteral("&Następny tydzień"));
    Button5 = new QPushButton(QStringLiteral("&OK"));
    Button5->setDefault(true);
    for (QPushButton* b : {Button1, Button2, Button3, Button4, Button5}) przyciski->addWidget(b);
    uklad->addLayout(przyciski);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    ui::connectGuarded(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    ui::connectGuarded(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
}

QSpinBox* TZawart_wyz::CSpinEdit(int numer) const {
    // Reverses the numbering of the object names. For 37, dzien = 36 / 10 - 1 = 2 and k = 6: third
    // day, fourth meal, whole portion. Numbers outside the grid give null.
    const int dzien = (numer - 1) / 10 - 1, k = (numer - 1) % 10;
    if (numer < 11 || dzien >= kDni) return nullptr;
    return spiny_[size_t(dzien * kIlosci + k)];
}

void TZawart_wyz::Otworz(Odbiorca_wyzywienia* odbiorca, int tag, const QString& pierwszy, const QString& ostatni,
                         const QString& tytul, const QString& tytul_wylicz, int tag_ok) {
    // The week shown for another opener goes into that opener's plan.
    if (planer_.Otwarty() && !Wykonaj_akcje(obszar_, [&](Stanowisko& st) { planer_.Zamknij(st); })) return;
    const QString obszar = odbiorca ? odbiorca->Obszar() : QString();
    if (!Wykonaj_akcje(obszar, [&](Stanowisko& st) { planer_.Otworz(st, tag, pierwszy, ostatni); })) {
        // The members still describe the previous opener here. If its plan is no longer open, the
        // window is detached from it and hidden; otherwise the earlier plan stays on screen
        // unchanged.
        if (!planer_.Otwarty()) Porzuc(odbiorca_);
        return;
    }
    odbiorca_ = odbiorca;
    obszar_ = obszar;
    Tag = tag;
    Tag_button5 = tag_ok;
    setWindowTitle(tytul);
    Button1->setText(tytul_wylicz);
    Button1->setEnabled(tag <= 4);
    Button2->setEnabled(tag <= 4);
    pokaz();
    centre();
    show();
    raise();
    Button5->setFocus();
}

void TZawart_wyz::pokaz() {
    // setValue and setChecked emit the same signals as a user's edit. Without the flag, filling
    // the widgets would write back into the planner halfway through the redraw.
    pokazuje_ = true;
    Label7->setText(planer_.Pierwszy());
    Label8->setText(planer_.Ostatni());
    for (int d = 0; d < kDni; ++d) {
        const Dzien& dzien = planer_.Tydzien()[size_t(d)];
        Daty[size_t(d)]->setText(dzien.data);
        wyzywienie_ui::Koloruj_dzien(d, dzien.wlaczony, Daty[size_t(d)], Nazwy_dni[size_t(d)]);
        for (int k = 0; k < kIlosci; ++k) {
            QSpinBox* s = spiny_[size_t(d * kIlosci + k)];
            s->setValue(dzien.ilosc[size_t(k)]);
            s->setEnabled(dzien.wlaczony);
        }
    }
    for (int n = 0; n < kPosilkow; ++n) CB[size_t(n)]->setChecked(planer_.Platne()[size_t(n)]);
    Button3->setEnabled(planer_.Poprzedni_wlaczony());
    Button4->setEnabled(planer_.Nastepny_wlaczony());
    pokazuje_ = false;
}

void TZawart_wyz::zmiana_spinu(int indeks, int wartosc) {
    if (pokazuje_) return;
    const int d = indeks / kIlosci, k = indeks % kIlosci;
    // Refused: the count stays as it was.
    Wykonaj_akcje(
        obszar_, [&](Stanowisko&) { planer_.Ustaw_ilosc(d, k, wartosc); },
        [&](const msg::Odmowa&) {
            pokazuje_ = true;
            // The field already shows the refused number, so it is set back from the planner,
            // under the flag to keep this setValue from counting as another edit.
            spiny_[size_t(indeks)]->setValue(planer_.Tydzien()[size_t(d)].ilosc[size_t(k)]);
            pokazuje_ = false;
        });
}

void TZawart_wyz::Button1Click() {
    // The persons are asked for at the click, so changes made in the opener since the window was
    // opened count. Without an opener both are 0.
    const int dorosli = odbiorca_ && Tag <= 4 ? odbiorca_->Dorosli() : 0;
    const int dzieci = odbiorca_ && Tag <= 4 ? odbiorca_->Dzieci() : 0;
    const Ustawienia_wyz u = Ustawienia_z_kopii();
    if (Wykonaj_akcje(obszar_, [&](Stanowisko& st) { planer_.Wylicz(st, dorosli, dzieci, u); })) pokaz();
}

void TZawart_wyz::Button2Click() {
    if (Wykonaj_akcje(obszar_, [&](Stanowisko& st) { planer_.Czysc(st); })) pokaz();
}

void TZawart_wyz::Button3Click() {
    if (Wykonaj_akcje(obszar_, [&](Stanowisko& st) { planer_.Poprzedni_tydzien(st); })) pokaz();
}

void TZawart_wyz::Button4Click() {
    if (Wykonaj_akcje(obszar_, [&](Stanowisko& st) { planer_.Nastepny_tydzien(st); })) pokaz();
}

void TZawart_wyz::Button5Click() { close(); }

void TZawart_wyz::Porzuc(const Odbiorca_wyzywienia* odbiorca) {
    // Only the current opener can drop the plan. One that closes after the window has passed to
    // another opener must not discard that other plan.
    if (odbiorca_ != odbiorca) return;
    planer_.Porzuc();
    odbiorca_ = nullptr;
    obszar_.clear();
    Tag = 0;
    hide();
}

void TZawart_wyz::closeEvent(QCloseEvent* event) {
    // Qt's own closing is refused in every case; the window only disappears through the hide()
    // calls below, so a failed store can keep it on screen.
    event->ignore();
    if (!planer_.Otwarty()) {
        hide();
        return;
    }
    // No way out without storing; when storing fails the window stays.
    if (!Wykonaj_akcje(obszar_, [&](Stanowisko& st) { planer_.Zamknij(st); })) return;
    Tag = 0;
    hide();
    // Runs after the plan is stored, so the costs can be worked out from the new counts. odbiorca_
    // stays set after closing, which lets a later Porzuc from the same opener still match.
    if (odbiorca_) msg::guarded([&] { odbiorca_->Zmiana_kosztow(); });
}
