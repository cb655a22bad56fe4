/*
 * Lets the user add, edit, view, filter and archive companies. The add, edit and information
 * windows share the fields of TPola_fi, which Wypelnij fills from a Dane_firmy and Dane reads
 * back. A save checks the texts, writes through Wynik_akcji, refreshes the list and moves it to
 * the saved company. The windows stay alive between uses, so the Pokaz of the add, edit and
 * archive windows replaces what the last use left behind.
 */
#include "guests_rooms/ui/Firmy_dialogi.h"

#include "core/Akcja.h"
#include "core/Ustawienia.h"
#include "core/ui/Pole_tekstu.h"
#include "core/ui/Przyciski.h"
#include "guests_rooms/ui/Firmy.h"
#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/TextFields.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDodawanie_fi* Dodawanie_fi = nullptr;
TEdytowanie_fi* Edytowanie_fi = nullptr;
TInformowanie_fi* Informowanie_fi = nullptr;
TFiltrowanie_fi* Filtrowanie_fi = nullptr;
TArch_fi* Arch_fi = nullptr;

// ---------------------------------------------------------------- fields

TPola_fi::TPola_fi(Rodzaj rodzaj, const QString& tytul, QWidget* parent) : QDialog(parent) {
    Ustaw_okno_dialogu(this, tytul);
    const bool tylko_odczyt = rodzaj == Rodzaj::Informowanie;
    auto* siatka = new QGridLayout;
    int wiersz = 0;
    // Adds one field in the next grid row and moves wiersz on, so the order of the calls is the
    // order on screen. An empty caption adds no label, as for the second line of the name.
    auto pole = [&](const QString& etykieta, const char* kolumna) {
        auto* e = new QLineEdit(this);
        Pole_kolumny(e, QStringLiteral("L_FIRMY"), QLatin1String(kolumna));
        const int szerokosc = Szerokosc_kolumny_firmy(kolumna);
        // The column width may only tighten the limit already set. If that is 60, a width of 40
        // gives 40, while 80 or 0 leaves 60.
        if (szerokosc > 0 && szerokosc < e->maxLength()) e->setMaxLength(szerokosc);
        e->setReadOnly(tylko_odczyt);
        if (!etykieta.isEmpty()) siatka->addWidget(new QLabel(etykieta, this), wiersz, 0);
        siatka->addWidget(e, wiersz++, 1);
        return e;
    };
    Edit13 = pole(QStringLiteral("Kod firmy:"), "KOD_FI");
    Edit6 = pole(QStringLiteral("NIP:"), "NIP_FI");
    // A window gets either the label or the tick box, which is why Dane and Wypelnij test the
    // pointers before using them.
    if (tylko_odczyt) {
        Label9 = new QLabel(QStringLiteral("Klient detaliczny"), this);
        siatka->addWidget(Label9, wiersz++, 1);
    } else {
        CB1 = new QCheckBox(QStringLiteral("Klient detaliczny"), this);
        siatka->addWidget(CB1, wiersz++, 1);
    }
    Edit1 = pole(QStringLiteral("Nazwa firmy:"), "NAZWA_FI_1");
    Edit8 = pole(rodzaj == Rodzaj::Dodawanie ? QStringLiteral("Nazwa c.d.:") : QString(), "NAZWA_FI_2");
    MaskEdit1 = pole(QStringLiteral("Kod pocztowy:"), "K_P_FI");
    // Two digits, a fixed hyphen and three digits; the character after the semicolon makes
    // unfilled places show as spaces.
    MaskEdit1->setInputMask(QStringLiteral("99-999; "));
    Edit2 = pole(QStringLiteral("Miasto:"), "MIASTO_FI");
    Edit3 = pole(QStringLiteral("Ulica:"), "ULICA_FI");
    Edit4 = pole(QStringLiteral("Nr:"), "NR_FI");
    Edit5 = pole(QStringLiteral("Tel.:"), "TEL_FI");
    Edit7 = pole(QStringLiteral("Fax:"), "FAX_FI");
    Edit10 = pole(QStringLiteral("E-mail:"), "MAIL");
    Edit11 = pole(QStringLiteral("WWW:"), "WWW");
    Edit9 = pole(QStringLiteral("Konto:"), "KONTO");
    Edit12 = pole(QStringLiteral("Bank:"), "BANK");

    // The code is typed in upper case.
    connect(Edit13, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText moves the cursor to the end, so its position is put back to let the user type in
        // the middle of the code. It emits no textEdited, so this handler does not call itself.
        const QString duze = t.toUpper();
        if (duze == t) return;
        const int kursor = Edit13->cursorPosition();
        Edit13->setText(duze);
        Edit13->setCursorPosition(kursor);
    });

    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    if (tylko_odczyt) {
        Button1 = new QPushButton(QStringLiteral("&OK"), this);
        Button1->setDefault(true);
        przyciski->addWidget(Button1);
    } else {
        Button1 = new QPushButton(QStringLiteral("&Zapisz"), this);
        Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
        // Push buttons in a QDialog are auto-default, which would let Enter press one of them in
        // the add window too.
        Button1->setAutoDefault(false);
        Button2->setAutoDefault(false);
        // Enter saves in the edit dialog only.
        Button1->setDefault(rodzaj == Rodzaj::Edytowanie);
        przyciski->addWidget(Button1);
        przyciski->addWidget(Button2);
    }
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(siatka);
    uklad->addLayout(przyciski);
}

// Leaves id_fi unset, since no field shows it; the edit window keeps the id itself. Without a tick
// box detal is false.
Dane_firmy TPola_fi::Dane() const {
    Dane_firmy f;
    f.kod = Edit13->text();
    f.nip = Edit6->text();
    f.detal = CB1 && CB1->isChecked();
    f.nazwa_1 = Edit1->text();
    f.nazwa_2 = Edit8->text();
    // displayText keeps the mask's spaces, so the result has six characters even when unfilled:
    // "12-3" comes out as "12-3" and two spaces. text() would drop the spaces and turn an empty
    // field into "-".
    f.kod_pocztowy = MaskEdit1->displayText();
    f.miasto = Edit2->text();
    f.ulica = Edit3->text();
    f.nr = Edit4->text();
    f.tel = Edit5->text();
    f.fax = Edit7->text();
    f.mail = Edit10->text();
    f.www = Edit11->text();
    f.konto = Edit9->text();
    f.bank = Edit12->text();
    return f;
}

void TPola_fi::Wypelnij(const Dane_firmy& f) {
    Edit13->setText(f.kod);
    Edit6->setText(f.nip);
    if (CB1) CB1->setChecked(f.detal);
    // The label's text never changes; it is greyed out when the company is not a retail customer.
    if (Label9) Label9->setEnabled(f.detal);
    Edit1->setText(f.nazwa_1);
    Edit8->setText(f.nazwa_2);
    MaskEdit1->setText(f.kod_pocztowy);
    Edit2->setText(f.miasto);
    Edit3->setText(f.ulica);
    Edit4->setText(f.nr);
    Edit5->setText(f.tel);
    Edit7->setText(f.fax);
    Edit10->setText(f.mail);
    Edit11->setText(f.www);
    Edit9->setText(f.konto);
    Edit12->setText(f.bank);
}

// ---------------------------------------------------------------- add

TDodawanie_fi::TDodawanie_fi(QWidget* parent)
    : TPola_fi(Rodzaj::Dodawanie, QStringLiteral("Dodawanie nowej firmy"), parent) {
    setObjectName("TDodawanie_fi");
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
}

void TDodawanie_fi::Pokaz() {
    Dane_firmy pusta;
    // A new company starts with the retail mark given by the Klient_detaliczny setting; the other
    // fields start from an empty record.
    pusta.detal = Klient_detaliczny == "T";
    Wypelnij(pusta);
    MaskEdit1->clear();
    show();
    raise();
    Edit13->setFocus();
}

void TDodawanie_fi::Button1Click() {
    ui::requireStorable(this);
    const Dane_firmy f = Dane();
    const int id = Wynik_akcji([&](auto& st) { return Dodaj_firme(st, f); });
    // The refresh comes before Idz_do because the new company is not among the rows read earlier.
    // An exception from the check or the write skips all of this and leaves the window open with
    // the typed data.
    Odswiez_firmy();
    close();
    Firmy->Idz_do(id);
}

void TDodawanie_fi::Button2Click() { close(); }

// ---------------------------------------------------------------- edit

TEdytowanie_fi::TEdytowanie_fi(QWidget* parent)
    : TPola_fi(Rodzaj::Edytowanie, QStringLiteral("Edytowanie danych firmy"), parent) {
    setObjectName("TEdytowanie_fi");
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
}

void TEdytowanie_fi::Pokaz(const Dane_firmy& wiersz) {
    Dane_firmy f;
    Wynik_akcji([&](Stanowisko& st) {
        // odczyt_ is taken in the same action as the values shown and goes to Popraw_firme on
        // saving, so the two must stay together. Of the row passed in, only the id is used.
        odczyt_ = Odczyt_firmy(st, wiersz.id_fi);
        f = Czytaj_firme(st, wiersz.id_fi);
    });
    id_fi_ = f.id_fi;
    Wypelnij(f);
    show();
    raise();
    Button1->setFocus();
}

void TEdytowanie_fi::Button1Click() {
    ui::requireStorable(this);
    const Dane_firmy f = Dane();
    const int id = id_fi_;
    // The id comes from the last Pokaz, not from the fields, so changing the company code still
    // updates the same company.
    Wynik_akcji([&](auto& st) { Popraw_firme(st, id, f, odczyt_); });
    Odswiez_firmy();
    Firmy->Idz_do(id);
    close();
}

void TEdytowanie_fi::Button2Click() { close(); }

// ---------------------------------------------------------------- information

TInformowanie_fi::TInformowanie_fi(QWidget* parent)
    : TPola_fi(Rodzaj::Informowanie, QStringLiteral("Informacja o firmie"), parent) {
    setObjectName("TInformowanie_fi");
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
}

void TInformowanie_fi::Pokaz(const Dane_firmy& f) {
    Wypelnij(f);
    show();
    raise();
    Button1->setFocus();
}

void TInformowanie_fi::Button1Click() { close(); }

// ---------------------------------------------------------------- filter

TFiltrowanie_fi::TFiltrowanie_fi(QWidget* parent) : TFiltr_miasta(QStringLiteral("Filtrowanie bazy firm"), parent) {
    setObjectName("TFiltrowanie_fi");
}

Ustawienia_filtru_firm TFiltrowanie_fi::Ustawienia() const {
    // The texts are passed even when their boxes are unticked; the order is box and text for the
    // town, then box and text for the free filter.
    return {CB1->isChecked(), Edit1->text(), CB2->isChecked(), Edit2->text()};
}

void TFiltrowanie_fi::Button1Click() {
    const Warunek_listy w = Zbuduj_filtr_firm(Ustawienia());
    // The filter must be stored before the refresh, because the list reads it through the address
    // it was given.
    Filtr_firmy.ustaw(w);
    close();
    Odswiez_firmy();
}

// ---------------------------------------------------------------- archive

TArch_fi::TArch_fi(QWidget* parent) : QDialog(parent) {
    setObjectName("TArch_fi");
    Ustaw_okno_dialogu(this, QStringLiteral("Firmy"));
    Label1 = new QLabel(QStringLiteral("Czy na pewno przenieść firmę do archiwum ?!"), this);
    Label1->setAlignment(Qt::AlignCenter);
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(Label1);
    // Creates both buttons and sets Button1 and Button2, so it has to come before the connections
    // below.
    uklad->addLayout(Przyciski_tak_nie(this, Button1, Button2));
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
}

void TArch_fi::Pokaz(int id_fi) {
    id_fi_ = id_fi;
    show();
    raise();
    // Focus starts on the refusing button, so a hasty Enter or space does not archive the company.
    Button2->setFocus();
}

void TArch_fi::Button1Click() {
    const int id = id_fi_;
    Wynik_akcji([&](auto& st) { Archiwizuj_firme(st, id); });
    // Reached only when archiving did not throw; otherwise the id stays and the user can try again
    // from the open window.
    id_fi_ = 0;
    close();
}

void TArch_fi::Button2Click() { close(); }
