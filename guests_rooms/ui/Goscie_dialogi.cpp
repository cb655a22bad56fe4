/*
 * Runs the guest dialogs: a Pokaz method fills the fields and shows the window, and the save
 * handler gathers them with Dane() into a Dane_goscia that is written inside Wynik_akcji. After a
 * write the guest list is reloaded. The company and country are held as keys in firma_ and kraj_,
 * beside read-only fields that show just their names. They change when a dialog opens or when a
 * picker calls back through Wpisz_nazwe_firmy or Wpisz_kraj, which read the key from the
 * program-wide Wybrana_firma or Wybrany_kraj.
 */
#include "guests_rooms/ui/Goscie_dialogi.h"

#include "core/Akcja.h"
#include "core/Procedury.h"
#include "core/Ustawienia.h"
#include "core/ui/Pole_tekstu.h"
#include "core/ui/Przyciski.h"
#include "guests_rooms/ui/Firmy.h"
#include "guests_rooms/ui/Goscie.h"
#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/TextFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TDodawanie_go* Dodawanie_go = nullptr;
TEdytowanie_go* Edytowanie_go = nullptr;
TUsuwanie_go* Usuwanie_go = nullptr;
TInformowanie_go* Informowanie_go = nullptr;
TFiltrowanie_go* Filtrowanie_go = nullptr;

namespace {
// The date field's value that stands for "no birth date".
const QDate kBez_daty_urodzenia(1800, 1, 1);

// textEdited fires for the user's edits and not for setText, so the setText below does not call
// this handler again, and text loaded by a Pokaz keeps its case until someone types.
void wielkie_litery(QLineEdit* e) {
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString duze = t.toUpper();
        if (duze == t) return;
        // setText moves the cursor to the end, so its place is put back: typing x between A and B
        // gives AxB with the cursor at 2, and after the change to AXB it is at 2 again, not 3.
        const int kursor = e->cursorPosition();
        e->setText(duze);
        e->setCursorPosition(kursor);
    });
}

// The PESEL field keeps eleven places; blank places are stored as spaces.
QString pesel_z_pola(const QLineEdit* e) { return e->displayText().replace('_', ' '); }

}  // namespace

// ---------------------------------------------------------------- add and edit fields

TPola_go::TPola_go(bool dodawanie, const QString& tytul, QWidget* parent) : QDialog(parent), tryb_(dodawanie ? 1 : 2) {
    Ustaw_okno_dialogu(this, tytul);
    auto* siatka = new QGridLayout;
    // The lambdas below share this row counter by reference. etykieta puts a label in the current
    // row without advancing; whoever adds the last widget of the row increments it.
    int wiersz = 0;
    auto etykieta = [&](const QString& tekst) {
        auto* l = new QLabel(tekst, this);
        siatka->addWidget(l, wiersz, 0);
        return l;
    };
    auto pole = [&](const QString& tekst, const char* kolumna) {
        auto* e = new QLineEdit(this);
        if (*kolumna) Pole_kolumny(e, QStringLiteral("L_GOSCIE"), QLatin1String(kolumna));
        // The column width can only tighten the limit: a width of 40 lowers a limit of 32767 to 40
        // but leaves a limit of 30, and a width of zero or less changes nothing.
        if (const int n = Szerokosc_kolumny_goscia(kolumna); n > 0 && n < e->maxLength()) e->setMaxLength(n);
        etykieta(tekst)->setBuddy(e);
        siatka->addWidget(e, wiersz++, 1, 1, 2);
        return e;
    };
    // Fills the members passed as e and b. The field is read-only because its text is only the
    // name belonging to a key in firma_ or kraj_; typed text would part from that key.
    auto z_przyciskiem = [&](const QString& tekst, QLineEdit*& e, QPushButton*& b) {
        e = new QLineEdit(this);
        e->setReadOnly(true);
        b = new QPushButton(QStringLiteral("..."), this);
        // Push buttons in a dialog are autoDefault unless told otherwise, and could then take
        // Enter away from "&Zapisz".
        b->setAutoDefault(false);
        etykieta(tekst);
        siatka->addWidget(e, wiersz, 1);
        siatka->addWidget(b, wiersz++, 2);
    };
    Edit1 = pole(QStringLiteral("Nazwisko i imię:"), "NAZWA_GO");
    MaskEdit1 = pole(QStringLiteral("Kod pocztowy:"), "");
    // The blank character is a space, and Dane() reads displayText, so an untouched field gives
    // two spaces, a hyphen and three spaces, not an empty text.
    MaskEdit1->setInputMask(QStringLiteral("99-999; "));
    Edit2 = pole(QStringLiteral("Miasto:"), "MIASTO_GO");
    Edit3 = pole(QStringLiteral("Ulica:"), "ULICA_GO");
    Edit4 = pole(QStringLiteral("Nr:"), "NR_GO");
    Edit5 = pole(QStringLiteral("Tel.:"), "TEL_GO");
    z_przyciskiem(QStringLiteral("Firma:"), Edit6, Button3);
    Wybor1 = new QComboBox(this);
    // Only the edit dialog has an editable box: it must be able to show a stored document kind
    // that the list no longer holds, and setEditText has no effect on a box that is not editable.
    Wybor1->setEditable(!dodawanie);
    etykieta(QStringLiteral("Rodz.dok.:"));
    siatka->addWidget(Wybor1, wiersz++, 1, 1, 2);
    Edit7 = pole(QStringLiteral("Nr dok.:"), "NR_DOK");
    wielkie_litery(Edit7);
    z_przyciskiem(QStringLiteral("Kraj:"), Edit9, Button4);
    Datownik1 = new QDateEdit(this);
    Datownik1->setCalendarPopup(true);
    Datownik1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // No birth date until one is typed or read: the least date shows as an empty field.
    Datownik1->setMinimumDate(kBez_daty_urodzenia);
    // One space rather than an empty text, because an empty special value text switches the
    // feature off and the field would then display 1800-01-01.
    Datownik1->setSpecialValueText(QStringLiteral(" "));
    etykieta(QStringLiteral("Data urodz.:"));
    siatka->addWidget(Datownik1, wiersz++, 1, 1, 2);
    MaskEdit2 = pole(QStringLiteral("PESEL:"), "");
    // With 12345 typed, displayText gives 12345 and six underscores, which pesel_z_pola turns into
    // 12345 and six spaces. text() would drop the blanks and lose the fixed eleven places.
    MaskEdit2->setInputMask(QStringLiteral("99999999999;_"));
    // The focus event also comes for a half-filled field, while editingFinished is held back as
    // long as the mask is not satisfied.
    MaskEdit2->installEventFilter(this);
    Edit10 = pole(QStringLiteral("Miejsce urodz.:"), "MIEJSCE_UR");
    Edit11 = pole(QStringLiteral("Imię ojca:"), "IMIE_OJCA");
    Edit12 = pole(QStringLiteral("Imię matki:"), "IMIE_MATKI");
    CSpinEdit1 = new QSpinBox(this);
    CSpinEdit1->setRange(1, 3);
    etykieta(QStringLiteral("Opł.kl.:"));
    siatka->addWidget(CSpinEdit1, wiersz++, 1);
    Edit13 = pole(QStringLiteral("Uwagi:"), "UWAGI");
    Edit14 = pole(QStringLiteral("E-mail:"), "MAIL");

    Button1 = new QPushButton(QStringLiteral("&Zapisz"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    Button2->setAutoDefault(false);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(siatka);
    auto* przyciski = new QHBoxLayout;
    // TDodawanie_go finds this row by its object name to insert its own button, so the name must
    // stay the same in both places.
    przyciski->setObjectName("przyciski");
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    uklad->addLayout(przyciski);

    // Button1 is left unconnected here: the add and edit dialogs each connect it to their own
    // save.
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this](bool) { Button3Click(); });
    ui::connectGuarded(Button4, &QPushButton::clicked, this, [this](bool) { Button4Click(); });
}

bool TPola_go::eventFilter(QObject* obj, QEvent* event) {
    if (obj == MaskEdit2 && event->type() == QEvent::FocusOut) {
        // Leaving the field, not the window.
        const auto powod = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup, such as the field's context menu, also
        // sends FocusOut; checking then would interrupt a person halfway through typing the
        // number.
        if (powod != Qt::ActiveWindowFocusReason && powod != Qt::PopupFocusReason)
            msg::guarded([this] { Generuj_date(); });
    }
    // The event is passed on in either case, so the line edit still does its own focus handling.
    return QDialog::eventFilter(obj, event);
}

// Leaves id_go and z_grupy at the record's defaults: the edit dialog passes its key separately,
// and the add dialog sets z_grupy after this call.
Dane_goscia TPola_go::Dane() const {
    Dane_goscia g;
    g.nazwa = Edit1->text();
    g.kod_pocztowy = MaskEdit1->displayText();
    g.miasto = Edit2->text();
    g.ulica = Edit3->text();
    g.nr = Edit4->text();
    g.tel = Edit5->text();
    g.pesel = pesel_z_pola(MaskEdit2);
    // The visible name decides: with firma_ at 7 and an empty field the record gets 0, so a key
    // that nobody sees is not saved.
    g.id_fi = Edit6->text().isEmpty() ? 0 : firma_;
    g.rodzaj_dok = Wybor1->currentText();
    g.nr_dok = Edit7->text();
    g.id_kr = kraj_;
    g.data_ur =
        Datownik1->date() == kBez_daty_urodzenia ? QString() : Datownik1->date().toString(QStringLiteral("yyyy-MM-dd"));
    g.miejsce_ur = Edit10->text();
    g.imie_ojca = Edit11->text();
    g.imie_matki = Edit12->text();
    g.nr_tk = CSpinEdit1->value();
    g.uwagi = Edit13->text();
    g.mail = Edit14->text();
    return g;
}

void TPola_go::Wypelnij_rodzaje() {
    const QStringList nazwy = Wynik_akcji([](Stanowisko& st) { return Nazwy_rodzajow_dokumentu(st); });
    Wybor1->clear();
    Wybor1->addItems(nazwy);
    // Adding items to an empty box selects the first one, so the selection has to be taken off
    // afterwards. In the editable box this also clears the text, which is why the edit dialog sets
    // its text after this call.
    Wybor1->setCurrentIndex(-1);
}

void TPola_go::Generuj_date() {
    const QString pesel = pesel_z_pola(MaskEdit2);
    const int wlasny = Wlasny_gosc();
    // The key from Wlasny_gosc() goes along so that the check can tell the edited person from
    // others; in the add dialog it is 0.
    const Sprawdzenie_pesel s = Wynik_akcji([&](auto& st) { return Sprawdz_pesel_goscia(st, pesel, wlasny); });
    switch (s.wynik) {
    case Wynik_pesel::Pusty: return;
    case Wynik_pesel::Nieprawidlowy:
        msg::showMessage(Komunikat_zly_pesel);
        // A wrong number stays in the field to be corrected, whereas a repeated one is cleared
        // below. Both bring the focus back, and neither touches the birth date.
        MaskEdit2->setFocus();
        return;
    case Wynik_pesel::Powtorzony:
        msg::showMessage(Komunikat_powtorzony_pesel);
        MaskEdit2->clear();
        MaskEdit2->setFocus();
        return;
    case Wynik_pesel::Prawidlowy:
        // A valid number may come without a date; the date field then keeps what it had.
        if (s.data_ur) Datownik1->setDate(*s.data_ur);
        return;
    }
}

void TPola_go::Button3Click() {
    if (!Firmy) return;
    // Tag and the Odbiorcy entry carry the same mode, 1 for add and 2 for edit, and are set before
    // the picker is shown so that a pick can find its way back to this dialog.
    Firmy->Tag = tryb_;
    Firmy->Odbiorcy[tryb_] = this;
    Odswiez_firmy();
    Firmy->show();
    Firmy->raise();
    Firmy->Idz_do(Wybrana_firma);
}

void TPola_go::Button4Click() {
    if (!Kraje) return;
    // Both guest dialogs share one country picker. TKraje::DblZamknij looks up Odbiorcy by Tag, so
    // the dialog that set Tag last receives the pick.
    Kraje->Tag = tryb_;
    Kraje->Odbiorcy[tryb_] = this;
    Odswiez_kraje({}, {});
    Kraje->show();
    Kraje->raise();
    Kraje->Idz_do(Wybrany_kraj);
}

void TPola_go::Button2Click() { close(); }

// Key and name must change together, since Dane() uses firma_ whenever Edit6 shows a text.
void TPola_go::Wpisz_nazwe_firmy(const QString& nazwa) {
    firma_ = Wybrana_firma;
    Edit6->setText(nazwa);
}

void TPola_go::Wpisz_kraj(const QString& nazwa) {
    // TKraje::DblZamknij sets Wybrany_kraj before it calls this, so the key read here belongs to
    // the name passed in.
    kraj_ = Wybrany_kraj;
    Edit9->setText(nazwa);
}

// ---------------------------------------------------------------- add

TDodawanie_go::TDodawanie_go(QWidget* parent) : TPola_go(true, QStringLiteral("Dodawanie nowej osoby"), parent) {
    setObjectName("TDodawanie_go");
    CB1 = new QCheckBox(QStringLiteral("Gość z grupy"), this);
    Button5 = new QPushButton(QStringLiteral("Zapisz i &dodaj jako firmę"), this);
    Button5->setAutoDefault(false);
    auto* uklad = static_cast<QVBoxLayout*>(layout());
    // The base constructor has left two items in the layout, the grid and the button row; count()
    // - 1 is 1, which puts the box between them.
    uklad->insertWidget(uklad->count() - 1, CB1);
    // Index 0 is the stretch, so index 1 places the button to the left of "&Zapisz".
    if (auto* przyciski = findChild<QHBoxLayout*>("przyciski")) przyciski->insertWidget(1, Button5);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button5, &QPushButton::clicked, this, [this](bool) { Button5Click(); });
    ui::connectGuarded(CB1, &QCheckBox::clicked, this, [this](bool) { CB1Click(); });
}

void TDodawanie_go::Pokaz() {
    CB1->setChecked(false);
    // setChecked does not emit clicked, so the handler is called by hand to enable the fields
    // again.
    CB1Click();
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit10, Edit11, Edit12, Edit13, Edit14})
        e->clear();
    MaskEdit1->clear();
    MaskEdit2->clear();
    Edit9->setText(QStringLiteral("Polska"));
    // Goes with the name set above: the code relies on ID_KR 1 being Polska. The program-wide
    // value is set too because Button4Click opens the picker on it.
    Wybrany_kraj = 1;
    kraj_ = 1;
    firma_ = 0;
    Datownik1->setDate(kBez_daty_urodzenia);
    CSpinEdit1->setValue(Nr_taksy);  // the spin field brings it into 1-3
    Wypelnij_rodzaje();
    show();
    raise();
    Edit1->setFocus();
}

// Common end of both saves. The list is reloaded before Idz_do, because the new person's row is
// not in it until then.
void TDodawanie_go::zapisany(int id_go) {
    Edytowany_gosc = id_go;
    Wybrana_firma = 0;
    Odswiez_goscie();
    close();
    Goscie->Idz_do(id_go);
}

void TDodawanie_go::Button1Click() {
    ui::requireStorable(this);
    Dane_goscia g = Dane();
    g.z_grupy = CB1->isChecked();
    // The write runs first, as the argument of zapisany, so if it throws the dialog stays open
    // with everything typed.
    zapisany(Wynik_akcji([&](auto& st) { return Dodaj_goscia(st, g); }));
}

void TDodawanie_go::Button5Click() {
    ui::requireStorable(this);
    // z_grupy is not set here: CB1Click disables this button while "Gość z grupy" is ticked.
    const Dane_goscia g = Dane();
    const Gosc_z_firma w = Wynik_akcji([&](auto& st) { return Dodaj_goscia_z_firma(st, g); });
    Wybrana_firma = w.id_fi;
    zapisany(w.id_go);
}

// For a guest from a group the name, country, tariff and remarks stay open. Disabling a field does
// not empty it, so Dane() still reads what was typed before the box was ticked.
void TDodawanie_go::CB1Click() {
    const bool wolne = !CB1->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{MaskEdit1, Edit2, Edit3, Edit4, Edit5, MaskEdit2, Edit6, Edit7, Edit10, Edit11,
                                         Edit12, Edit14, Datownik1, Wybor1, Button3, Button5})
        w->setEnabled(wolne);
}

// Enables the fields whatever the box says. A field added to the list in CB1Click belongs in this
// one as well.
void TDodawanie_go::Zamkniecie() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{MaskEdit1, Edit2, Edit3, Edit4, Edit5, MaskEdit2, Edit6, Edit7, Edit10, Edit11,
                                         Edit12, Edit14, Datownik1, Wybor1, Button3, Button5, CSpinEdit1})
        w->setEnabled(true);
}

void TDodawanie_go::closeEvent(QCloseEvent* event) {
    Zamkniecie();
    QDialog::closeEvent(event);
}

// ---------------------------------------------------------------- edit

TEdytowanie_go::TEdytowanie_go(QWidget* parent)
    : TPola_go(false, QStringLiteral("Edycja danych personalnych"), parent) {
    setObjectName("TEdytowanie_go");
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
}

void TEdytowanie_go::Pokaz(const Dane_goscia& wiersz) {
    Dane_goscia g;
    // The shown data and odczyt_ are read in one action, so the fields match the state that the
    // save later hands to Popraw_goscia. Only the key is used from the list's row.
    Wynik_akcji([&](Stanowisko& st) {
        odczyt_ = Odczyt_goscia(st, wiersz.id_go);
        g = Czytaj_goscia(st, wiersz.id_go);
    });
    id_go_ = g.id_go;
    firma_ = g.id_fi;
    kraj_ = g.id_kr;
    Edit1->setText(g.nazwa);
    MaskEdit1->setText(g.kod_pocztowy);
    Edit2->setText(g.miasto);
    Edit3->setText(g.ulica);
    Edit4->setText(g.nr);
    Edit5->setText(g.tel);
    Edit6->setText(g.nazwa_firmy);
    Edit13->setText(g.uwagi);
    Edit7->setText(g.nr_dok);
    // Blank places are stored as spaces, so 12345 with six spaces after it goes into the digit
    // mask as plain 12345.
    MaskEdit2->setText(g.pesel.trimmed());
    Edit9->setText(g.nazwa_kraju);
    Edit10->setText(g.miejsce_ur);
    Edit11->setText(g.imie_ojca);
    Edit12->setText(g.imie_matki);
    Edit14->setText(g.mail);
    CSpinEdit1->setValue(g.nr_tk);
    // Must come before setEditText, because the refill ends by clearing the box's text.
    Wypelnij_rodzaje();
    Wybor1->setEditText(g.rodzaj_dok);
    // A person without a birth date shows none: the date shown before belongs to someone else.
    const QDate d = QDate::fromString(g.data_ur, QStringLiteral("yyyy-MM-dd"));
    // An empty or unreadable text gives an invalid QDate, which setDate would ignore, leaving the
    // old date in place.
    Datownik1->setDate(d.isValid() ? d : kBez_daty_urodzenia);
    show();
    raise();
    Button1->setFocus();
}

void TEdytowanie_go::Button1Click() {
    ui::requireStorable(this);
    const Dane_goscia g = Dane();
    const int id = id_go_;
    // odczyt_ is the one taken by Pokaz and is not renewed here, since a fresh read would hide a
    // change made while the dialog was open.
    Wynik_akcji([&](auto& st) { Popraw_goscia(st, id, g, odczyt_); });
    Odswiez_goscie();
    Goscie->Idz_do(id);
    close();
    Edytowany_gosc = 0;
}

// ---------------------------------------------------------------- removal

TUsuwanie_go::TUsuwanie_go(QWidget* parent) : QDialog(parent) {
    setObjectName("TUsuwanie_go");
    Ustaw_okno_dialogu(this, QStringLiteral("Usuwanie danych personalnych"));
    Label1 = new QLabel(QStringLiteral("Czy na pewno usunąć ?!"), this);
    QFont duza = Label1->font();
    duza.setPointSize(12);
    Label1->setFont(duza);
    Label1->setAlignment(Qt::AlignCenter);
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(Label1);
    // Button1 and Button2 have no value before this call, so the connections have to follow it.
    uklad->addLayout(Przyciski_tak_nie(this, Button1, Button2));
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
}

void TUsuwanie_go::Pokaz(int id_go) {
    id_go_ = id_go;
    show();
    raise();
    Button2->setFocus();
}

void TUsuwanie_go::Button1Click() {
    const int id = id_go_;
    Wynik_akcji([&](auto& st) { Usun_goscia(st, id); });
    // The key is dropped only once Usun_goscia has returned; if it throws, the question still
    // refers to the same person.
    id_go_ = 0;
    Edytowany_gosc = 0;
    Odswiez_goscie();
    close();
}

void TUsuwanie_go::Button2Click() { close(); }

// ---------------------------------------------------------------- information

TInformowanie_go::TInformowanie_go(QWidget* parent) : QDialog(parent) {
    setObjectName("TInformowanie_go");
    Ustaw_okno_dialogu(this, QStringLiteral("Infomacje personalne"));
    auto* siatka = new QGridLayout;
    int wiersz = 0;
    const QColor menu = palette().color(QPalette::Button);
    auto pole = [&](const QString& tekst) {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        QPalette p = e->palette();
        // Only the background role changes, to the button colour, so that these read-only fields
        // do not look like ones that can be typed in.
        p.setColor(QPalette::Base, menu);
        e->setPalette(p);
        siatka->addWidget(new QLabel(tekst, this), wiersz, 0);
        siatka->addWidget(e, wiersz++, 1);
        return e;
    };
    // From Edit8 on the numbers do not match those of TPola_go: here Edit10 is the birth date and
    // Edit11 the PESEL, while there they are the birthplace and the father's name.
    Edit1 = pole(QStringLiteral("Nazwisko i imię:"));
    MaskEdit1 = pole(QStringLiteral("Kod pocztowy:"));
    Edit2 = pole(QStringLiteral("Miasto:"));
    Edit3 = pole(QStringLiteral("Ulica:"));
    Edit4 = pole(QStringLiteral("Nr:"));
    Edit5 = pole(QStringLiteral("Tel.:"));
    Edit6 = pole(QStringLiteral("Firma:"));
    Edit7 = pole(QStringLiteral("Nr dok.:"));
    Edit8 = pole(QStringLiteral("Rodz.dok.:"));
    Edit9 = pole(QStringLiteral("Kraj:"));
    Edit10 = pole(QStringLiteral("Data urodz.:"));
    Edit11 = pole(QStringLiteral("PESEL:"));
    Edit12 = pole(QStringLiteral("Miejsce urodz.:"));
    Edit13 = pole(QStringLiteral("Imię ojca:"));
    Edit14 = pole(QStringLiteral("Imię matki:"));
    Edit15 = pole(QStringLiteral("Opł.kl.:"));
    Edit16 = pole(QStringLiteral("Uwagi:"));
    Edit17 = pole(QStringLiteral("E-mail:"));
    Label19 = new QLabel(QStringLiteral("GOŚĆ Z GRUPY"), this);
    siatka->addWidget(Label19, wiersz++, 1);
    Button1 = new QPushButton(QStringLiteral("&Zamknij"), this);
    Button1->setDefault(true);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(siatka);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    uklad->addLayout(przyciski);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
}

// Shows the record as passed, without a new read from the database, and the date and PESEL go in
// as plain text with no mask or parsing.
void TInformowanie_go::Pokaz(const Dane_goscia& g) {
    Edit1->setText(g.nazwa);
    MaskEdit1->setText(g.kod_pocztowy);
    Edit2->setText(g.miasto);
    Edit3->setText(g.ulica);
    Edit4->setText(g.nr);
    Edit5->setText(g.tel);
    Edit6->setText(g.nazwa_firmy);
    Edit7->setText(g.nr_dok);
    Edit8->setText(g.rodzaj_dok);
    Edit9->setText(g.nazwa_kraju);
    Edit10->setText(g.data_ur);
    Edit11->setText(g.pesel);
    Edit12->setText(g.miejsce_ur);
    Edit13->setText(g.imie_ojca);
    Edit14->setText(g.imie_matki);
    Edit15->setText(QString::number(g.nr_tk));
    Edit16->setText(g.uwagi);
    Edit17->setText(g.mail);
    // The label is always visible; for a person who is not from a group it is only greyed out.
    Label19->setEnabled(g.z_grupy);
    show();
    raise();
    Button1->setFocus();
}

void TInformowanie_go::Button1Click() { close(); }

// ---------------------------------------------------------------- filter

TFiltrowanie_go::TFiltrowanie_go(QWidget* parent)
    : TFiltr_miasta(QStringLiteral("Filtrowanie danych personalnych"), parent) {
    setObjectName("TFiltrowanie_go");
}

Ustawienia_filtru_gosci TFiltrowanie_go::Ustawienia() const {
    // The values are matched by position, each box followed by its text, so this order must follow
    // the fields of Ustawienia_filtru_gosci.
    return {CB1->isChecked(), Edit1->text(), CB2->isChecked(), Edit2->text()};
}

void TFiltrowanie_go::Button1Click() {
    // The condition is built before anything changes, so if that throws, the filter in force stays
    // and the dialog remains open. It has to be stored before the list is reloaded.
    const Warunek_listy w = Zbuduj_filtr_gosci(Ustawienia());
    Filtr_goscie.ustaw(w);
    close();
    Odswiez_goscie();
}
