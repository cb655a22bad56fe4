/*
 * Builds the add, edit, delete, information and filter windows for goods and services, with one
 * class per window and Rodzaj_artykulu choosing captions, target list and extra controls. The add
 * and edit windows show prices and a group but do not let the user type them: prices are held in
 * the shared calculator Kalk_cen, and the group comes from the picker Grupy. Both answer through
 * callbacks keyed by a mode number from 1 to 6, which Polacz_okna_towarow registers. Saving and
 * deleting run inside Wykonaj_akcje, and the list is refreshed only after that reports success.
 */
#include "stock/ui/Towary_dialogi.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/Ustawienia_dokumentow.h"
#include "core/ui/Lista.h"
#include "core/ui/Pole_kwoty.h"
#include "core/ui/Pole_tekstu.h"
#include "core/ui/Przyciski.h"
#include "platform/messages/Odmowa.h"
#include "platform/ui/Guarded.h"
#include "stock/Kalkulacja_cen.h"
#include "stock/Stawki_vat.h"
#include "stock/ui/Grupy.h"
#include "stock/ui/Kalkulacja_cen.h"
#include "stock/ui/Okno_towary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

// These start as null. Polacz_okna_towarow skips an add, edit or filter window that is null when
// it runs, so a window created later gets no callbacks until it is run again.
TDialog_artykulu *Dodawanie_tw = nullptr, *Edytowanie_tw = nullptr, *Dodawanie_us = nullptr, *Edytowanie_us = nullptr;
TUsuwanie_artykulu *Usuwanie_tw = nullptr, *Usuwanie_us = nullptr;
TInformowanie_artykulu *Informowanie_tw = nullptr, *Informowanie_us = nullptr;
TFiltrowanie_artykulow *Filtrowanie_tw = nullptr, *Filtrowanie_us = nullptr;

namespace {
bool towar(Rodzaj_artykulu r) { return r == Rodzaj_artykulu::Towar; }

// The casts give both arms of the conditional one common pointer type. The result can be null, so
// callers test it before use.
TLista_artykulow* lista(Rodzaj_artykulu r) {
    return towar(r) ? static_cast<TLista_artykulow*>(Towary) : static_cast<TLista_artykulow*>(Uslugi);
}

void refresh(Rodzaj_artykulu r) {
    if (TLista_artykulow* l = lista(r)) l->Odswiez();
}

// A field of the article's column (none: a field that only shows).
QLineEdit* pole(QWidget* rodzic, const char* kolumna, bool tylko_odczyt = false) {
    auto* e = new QLineEdit(rodzic);
    // An empty column name leaves a plain field with no column bound to it. The test reads the
    // first character, so the argument must be a string and not a null pointer.
    if (*kolumna) Pole_kolumny(e, QStringLiteral("L_TOWARY"), QLatin1String(kolumna));
    if (tylko_odczyt) {
        e->setReadOnly(true);
        // Without a focus policy the field is skipped by Tab and by clicks; it changes only
        // through setText.
        e->setFocusPolicy(Qt::NoFocus);
        e->setStyleSheet("background: #d4d0c8");
    }
    return e;
}

// Turns the text of a VAT rate into a number. The parser's own refusal is caught and replaced by
// one that names the VAT rate and quotes the text, so the user can tell which value was rejected.
double liczba_pola(const QString& tekst) {
    try {
        return Liczba_z_pola(tekst.trimmed());
    } catch (const msg::Odmowa&) {
        msg::odmow(QStringLiteral("Nieprawidłowa stawka VAT: ") + tekst);
    }
    return 0;
}

// A row's amount as the dialogs show it ("1,20").
QString kwota_wiersza(const TLista_artykulow& l, const char* pole) {
    // An empty text is replaced by "0" before parsing, so a row without an amount is shown as zero
    // instead of being handed to the parser as an empty string.
    return Kwota::z_tekstu(l.Query1.asString(pole).isEmpty() ? QStringLiteral("0") : l.Query1.asString(pole)).tekst();
}
}  // namespace

// ---------------------------------------------------------------- add and edit

TDialog_artykulu::TDialog_artykulu(Rodzaj_artykulu rodzaj, bool edycja, QWidget* parent)
    : ui::Form(parent), rodzaj_(rodzaj), edycja_(edycja) {
    const bool t = towar(rodzaj);
    setObjectName(t ? (edycja ? "TEdytowanie_tw" : "TDodawanie_tw") : (edycja ? "TEdytowanie_us" : "TDodawanie_us"));
    setWindowTitle(
        t ? (edycja ? QStringLiteral("Poprawianie danych o towarze") : QStringLiteral("Dodawanie nowego towaru"))
          : (edycja ? QStringLiteral("Poprawianie danych o usłudze") : QStringLiteral("Dodawanie nowej usługi")));
    auto* f = new QFormLayout(this);
    Edit1 = pole(this, "KOD_TW");
    // The code is typed in upper case.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& s) {
        // setText moves the cursor to the end, so the position is kept and put back; otherwise
        // typing in the middle of a code would jump. The signal is textEdited, which setText does
        // not emit, so the handler does not call itself.
        const int at = Edit1->cursorPosition();
        Edit1->setText(s.toUpper());
        Edit1->setCursorPosition(at);
    });
    Edit2 = pole(this, "NAZWA_TW");
    Edit3 = pole(this, "SWW_TW");
    Edit4 = pole(this, "JED_TW");
    Edit5 = pole(this, "", true);
    Button4 = new QPushButton(QStringLiteral("..."), this);
    Button4->setFixedWidth(30);
    Button3 = new QPushButton(QStringLiteral("Kalkulacja cen"), this);
    Edit6 = pole(this, "", true);
    Edit7 = pole(this, "", true);
    Edit8 = pole(this, "", true);
    Edit9 = pole(this, "UWAGI");
    f->addRow(t ? QStringLiteral("Kod towaru:") : QStringLiteral("Kod usługi:"), Edit1);
    f->addRow(t ? QStringLiteral("Nazwa towaru:") : QStringLiteral("Nazwa usługi:"), Edit2);
    f->addRow(QStringLiteral("PKWiU / SWW:"), Edit3);
    f->addRow(QStringLiteral("Jednostka miary:"), Edit4);
    auto* grupa = new QHBoxLayout;
    grupa->addWidget(Edit5);
    grupa->addWidget(Button4);
    f->addRow(QStringLiteral("Grupa:"), grupa);
    auto* ceny = new QHBoxLayout;
    ceny->addWidget(Button3);
    ceny->addWidget(new QLabel(QStringLiteral("Netto:"), this));
    ceny->addWidget(Edit6);
    ceny->addWidget(new QLabel(QStringLiteral("zł"), this));
    ceny->addWidget(new QLabel(QStringLiteral("Brutto:"), this));
    ceny->addWidget(Edit7);
    ceny->addWidget(new QLabel(QStringLiteral("zł"), this));
    ceny->addWidget(new QLabel(QStringLiteral("VAT:"), this));
    ceny->addWidget(Edit8);
    ceny->addWidget(new QLabel(QStringLiteral("%"), this));
    f->addRow(ceny);
    f->addRow(QStringLiteral("Uwagi:"), Edit9);
    // For goods CheckBox1 stays null, which is why the code that reads or sets it tests the
    // pointer first.
    if (!t) {
        CheckBox1 = new QCheckBox(QStringLiteral("Połącz"), this);
        f->addRow(CheckBox1);
    }
    auto* przyciski = Przyciski_ok_anuluj(this, Button1, Button2, QStringLiteral("&Zapisz"));
    f->addRow(przyciski);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    // Cancelling only closes. The article, group and calculator values stay as they were until the
    // next Pokaz_nowy or Pokaz_wiersz overwrites them.
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this](bool) { Button3Click(); });
    ui::connectGuarded(Button4, &QPushButton::clicked, this, [this](bool) { Button4Click(); });
}

// Goods start at 1 and services at 3, and editing adds 1: a new service gives 3 + 0 = 3, an edited
// good 1 + 1 = 2. The numbers must match the keys used in Polacz_okna_towarow, or a chosen price
// or group would land in another dialog.
int TDialog_artykulu::tryb() const { return (towar(rodzaj_) ? 1 : 3) + (edycja_ ? 1 : 0); }

// Changes the display only. Button1Click takes the prices and the rate from Kalk_cen->Kalk, so
// setting these fields alone does not change what is saved.
void TDialog_artykulu::Wpisz_ceny(const QString& netto, const QString& brutto, const QString& vat) {
    Edit6->setText(netto);
    Edit7->setText(brutto);
    Edit8->setText(vat);
}

// The id is what gets saved and the name is only shown, so the two are set together.
void TDialog_artykulu::Wpisz_grupe(int id_gr, const QString& nazwa) {
    grupa_ = id_gr;
    Edit5->setText(nazwa);
}

void TDialog_artykulu::Pokaz_nowy() {
    // The unit, prices and rate are missing from this loop because they get starting values below.
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit5, Edit9}) e->clear();
    Edit4->setText(QStringLiteral("szt."));
    // The rate comes from the VAT table, as the calculator would offer it.
    Domyslna_stawka_vat vat{QStringLiteral("A"), 0};
    // The result is not tested: if the action ends before the assignment, code "A" with rate 0
    // remains and the dialog still opens.
    Wykonaj_akcje([&](Stanowisko& st) { vat = Stawka_nowego_artykulu(st); });
    const QString stawka = Kwota_z_liczby(vat.procent);
    Wpisz_ceny(QStringLiteral("0,00"), QStringLiteral("0,00"), stawka);
    if (CheckBox1) CheckBox1->setChecked(false);
    // Zero stands for no group and no article, in step with the group field cleared above.
    grupa_ = 0;
    artykul_ = 0;
    // The calculator is shared by the add and edit dialogs, and saving reads from it. Without this
    // reset a new article would be saved with the prices of the one handled before.
    if (Kalk_cen) {
        Kalkulacja_cen& k = Kalk_cen->Kalk;
        k.zak_n = k.sp_n = k.zak_b = k.sp_b = k.narzut = k.marza = QStringLiteral("0,00");
        k.kod_vat = vat.kod;
        k.stawka = stawka;
        Kalk_cen->Pokaz();
    }
    centre();
    show();
    raise();
    Edit1->setFocus();
}

void TDialog_artykulu::Pokaz_wiersz(const TLista_artykulow& l, Odczyt_formularza odczyt) {
    // Kept until the save, where an editing dialog passes it to Popraw_artykul along with the new
    // values.
    odczyt_ = std::move(odczyt);
    const auto& q = l.Query1;
    // The ids are copied when the dialog opens, so moving to another row of the list afterwards
    // does not change which article is saved.
    artykul_ = int(q.asInt("ID_TW"));
    grupa_ = int(q.asInt("ID_GR"));
    Edit1->setText(q.asString("KOD_TW"));
    Edit2->setText(q.asString("NAZWA_TW"));
    Edit3->setText(q.asString("SWW_TW"));
    Edit4->setText(q.asString("JED_TW"));
    Edit5->setText(q.asString("NAZWA_GR"));
    Edit9->setText(q.asString("UWAGI"));
    Wpisz_ceny(kwota_wiersza(l, "CENA_SP_N"), kwota_wiersza(l, "CENA_SP_B"), kwota_wiersza(l, "VAT_P"));
    if (CheckBox1) CheckBox1->setChecked(q.asString("L") == QLatin1String("T"));
    // The calculator must hold the same row as the fields, since Button1Click saves its prices
    // even when the user never opens it.
    if (Kalk_cen) {
        Kalkulacja_cen& k = Kalk_cen->Kalk;
        k.zak_n = kwota_wiersza(l, "CENA_ZAK_N");
        k.sp_n = kwota_wiersza(l, "CENA_SP_N");
        k.zak_b = kwota_wiersza(l, "CENA_ZAK_B");
        k.sp_b = kwota_wiersza(l, "CENA_SP_B");
        k.stawka = kwota_wiersza(l, "VAT_P");
        k.kod_vat = q.asString("KOD_VAT");
        // The percentages are worked out from the numeric columns, not from the formatted texts.
        // For a service zak keeps the column's value even though the calculator is given "0,00" as
        // purchase price.
        const double zak = q.asDouble("CENA_ZAK_N"), sp = q.asDouble("CENA_SP_N");
        if (towar(rodzaj_)) {
            k.narzut = Kwota_z_liczby(Narzut_proc(zak, sp));
            k.marza = Kwota_z_liczby(Marza_proc(zak, sp));
        } else {
            // A service's purchase price is 0; the percentages are cut, not rounded.
            k.zak_n = k.zak_b = QStringLiteral("0,00");
            // The number is written out with six decimals and a decimal comma before formatting,
            // so 12.5 is passed on as "12,500000". This avoids Kwota_z_liczby, which the goods
            // branch uses.
            k.narzut = Formatuj_kwote(QString::number(Narzut_proc(zak, sp), 'f', 6).replace('.', ','));
            k.marza = Formatuj_kwote(QString::number(Marza_proc(zak, sp), 'f', 6).replace('.', ','));
        }
        Kalk_cen->Pokaz();
    }
    centre();
    show();
    raise();
    Button1->setFocus();
}

void TDialog_artykulu::Button3Click() {
    if (!Kalk_cen) return;
    Kalk_cen->Wczytaj_stawki_vat();
    // Purchase prices are switched on for goods and off for services, matching the field that gets
    // the focus at the end.
    Kalk_cen->Ceny_zakupu(towar(rodzaj_));
    // Marks which dialog the calculator is working for; it is the same number under which
    // Polacz_okna_towarow stored that dialog's callback.
    Kalk_cen->Tag = tryb();
    Kalk_cen->Pokaz();
    Kalk_cen->centre();
    Kalk_cen->show();
    Kalk_cen->raise();
    (towar(rodzaj_) ? Kalk_cen->Edit1 : Kalk_cen->Edit2)->setFocus();
}

// Opens the picker with this dialog's mode and its present group, 0 if it has none. The choice
// comes back later through Wpisz_grupe, not as a result of this call.
void TDialog_artykulu::Button4Click() {
    if (Grupy) Grupy->Pokaz_wybor(tryb(), grupa_);
}

// Gathers the fields, the kept group and the calculator's values into one record, then adds or
// corrects the article in a single action. If the action fails, the dialog stays open with its
// contents, so the user can correct them and save again.
void TDialog_artykulu::Button1Click() {
    const int id = artykul_;
    const Rodzaj_artykulu r = rodzaj_;
    Dane_artykulu d;
    d.kod = Edit1->text();
    d.nazwa = Edit2->text();
    d.sww = Edit3->text();
    d.jednostka = Edit4->text();
    d.uwagi = Edit9->text();
    d.id_gr = grupa_;
    d.polacz = CheckBox1 && CheckBox1->isChecked();
    // Only an edit has an earlier reading to be compared with; a new article leaves this member at
    // its default.
    if (edycja_) d.odczyt = odczyt_;
    // A copy, so the action works on values fixed at the click. Without a calculator the defaults
    // of Kalkulacja_cen are used.
    const Kalkulacja_cen k = Kalk_cen ? Kalk_cen->Kalk : Kalkulacja_cen{};
    // An edit goes back to the same id; when adding, this is replaced by the id that Dodaj_artykul
    // returns.
    int zapisany = id;
    // Prices and rate are converted inside the action and ahead of the write, so a refused rate
    // ends it before anything is added or corrected.
    if (!Wykonaj_akcje([&](Stanowisko& st) {
            d.zak_n = Kalkulacja_cen::Cena(k.zak_n);
            d.zak_b = Kalkulacja_cen::Cena(k.zak_b);
            d.sp_n = Kalkulacja_cen::Cena(k.sp_n);
            d.sp_b = Kalkulacja_cen::Cena(k.sp_b);
            d.kod_vat = k.kod_vat;
            d.vat_p = liczba_pola(k.stawka);
            if (edycja_)
                Popraw_artykul(st, r, id, d);
            else
                zapisany = Dodaj_artykul(st, r, d);
        }))
        return;
    grupa_ = 0;
    artykul_ = 0;
    close();
    if (TLista_artykulow* l = lista(r)) {
        // The list must be read again first, because a newly added row is not in it until then and
        // Idz_do could not find it.
        l->Odswiez();
        l->Idz_do(zapisany);
        l->Przyciski();
    }
    (towar(r) ? Wybrany_towar : Wybrana_usluga) = 0;
}

// ---------------------------------------------------------------- delete

TUsuwanie_artykulu::TUsuwanie_artykulu(Rodzaj_artykulu rodzaj, QWidget* parent) : ui::Form(parent), rodzaj_(rodzaj) {
    const bool t = towar(rodzaj);
    setObjectName(t ? "TUsuwanie_tw" : "TUsuwanie_us");
    setWindowTitle(t ? QStringLiteral("Usuwanie towaru") : QStringLiteral("Usuwanie usługi"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(
        t ? QStringLiteral("Czy na pewno usunąć towar ?!") : QStringLiteral("Czy na pewno usunąć usługę ?!"), this));
    v->addLayout(Przyciski_tak_nie(this, Button1, Button2));
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
}

void TUsuwanie_artykulu::Pokaz(int id_tw) {
    artykul_ = id_tw;
    centre();
    show();
    raise();
    // Focus starts on the refusing button, so pressing Space right after opening closes the window
    // and deletes nothing.
    Button2->setFocus();
}

void TUsuwanie_artykulu::Button1Click() {
    const int id = artykul_;
    const Rodzaj_artykulu r = rodzaj_;
    // On failure the window stays open and keeps its article, so the deletion can be tried again.
    if (!Wykonaj_akcje([&](Stanowisko& st) { Usun_artykul(st, r, id); })) return;
    // The deleted article must not remain the chosen one, so this id and the selection of its kind
    // are both set to 0 before the list is read again.
    artykul_ = 0;
    (towar(r) ? Wybrany_towar : Wybrana_usluga) = 0;
    refresh(r);
    close();
}

// ---------------------------------------------------------------- information

TInformowanie_artykulu::TInformowanie_artykulu(Rodzaj_artykulu rodzaj, QWidget* parent) : ui::Form(parent) {
    const bool t = towar(rodzaj);
    setObjectName(t ? "TInformowanie_tw" : "TInformowanie_us");
    setWindowTitle(t ? QStringLiteral("Informacja o towarze") : QStringLiteral("Informacja o usłudze"));
    auto* f = new QFormLayout(this);
    // The loop goes over the addresses of the pointers because it creates the fields as well as
    // setting them up. None is bound to a column, as nothing here is saved.
    for (QLineEdit** e : {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8, &Edit9})
        *e = pole(this, "", true);
    f->addRow(t ? QStringLiteral("Kod towaru:") : QStringLiteral("Kod usługi:"), Edit1);
    f->addRow(t ? QStringLiteral("Nazwa towaru:") : QStringLiteral("Nazwa usługi:"), Edit2);
    f->addRow(QStringLiteral("PKWiU / SWW:"), Edit3);
    f->addRow(QStringLiteral("Jednostka miary:"), Edit4);
    f->addRow(QStringLiteral("Grupa:"), Edit5);
    f->addRow(QStringLiteral("Netto:"), Edit6);
    f->addRow(QStringLiteral("Brutto:"), Edit7);
    f->addRow(QStringLiteral("VAT:"), Edit8);
    f->addRow(QStringLiteral("Uwagi:"), Edit9);
    if (!t) {
        CheckBox1 = new QCheckBox(QStringLiteral("Połącz"), this);
        CheckBox1->setEnabled(false);
        f->addRow(CheckBox1);
    }
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    f->addRow(Button1);
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
}

// Copies the list's current row into the fields without an action of its own. Later changes in the
// list appear only when the window is opened again.
void TInformowanie_artykulu::Pokaz_wiersz(const TLista_artykulow& l) {
    const auto& q = l.Query1;
    Edit1->setText(q.asString("KOD_TW"));
    Edit2->setText(q.asString("NAZWA_TW"));
    Edit3->setText(q.asString("SWW_TW"));
    Edit4->setText(q.asString("JED_TW"));
    Edit5->setText(q.asString("NAZWA_GR"));
    Edit6->setText(kwota_wiersza(l, "CENA_SP_N"));
    Edit7->setText(kwota_wiersza(l, "CENA_SP_B"));
    Edit8->setText(kwota_wiersza(l, "VAT_P"));
    Edit9->setText(q.asString("UWAGI"));
    if (CheckBox1) CheckBox1->setChecked(q.asString("L") == QLatin1String("T"));
    centre();
    show();
    raise();
    Button1->setFocus();
}

// ---------------------------------------------------------------- filter

TFiltrowanie_artykulow::TFiltrowanie_artykulow(Rodzaj_artykulu rodzaj, QWidget* parent)
    : ui::Form(parent), rodzaj_(rodzaj) {
    const bool t = towar(rodzaj);
    setObjectName(t ? "TFiltrowanie_tw" : "TFiltrowanie_us");
    setWindowTitle(t ? QStringLiteral("Filtrowanie towarów") : QStringLiteral("Filtrowanie usług"));
    auto* v = new QVBoxLayout(this);
    auto* ramka = new QGroupBox(QStringLiteral("Filtruj wg:"), this);
    auto* g = new QGridLayout(ramka);
    CheckBox1 = new QCheckBox(QStringLiteral("Grupa:"), ramka);
    Edit1 = pole(ramka, "", true);
    Button3 = new QPushButton(QStringLiteral("..."), ramka);
    Button3->setFixedWidth(30);
    g->addWidget(CheckBox1, 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(Button3, 0, 2);
    // Services have no stock condition, so CheckBox2 and Wybor1 stay null for them and row 1 of
    // the grid stays empty.
    if (t) {
        CheckBox2 = new QCheckBox(QStringLiteral("Stanów magaz.:"), ramka);
        Wybor1 = new QComboBox(ramka);
        g->addWidget(CheckBox2, 1, 0);
        g->addWidget(Wybor1, 1, 1);
        // Choosing ticks the box.
        connect(Wybor1, &QComboBox::activated, this, [this](int) { CheckBox2->setChecked(true); });
    }
    CheckBox3 = new QCheckBox(QStringLiteral("Dowolnie:"), ramka);
    Edit2 = pole(ramka, "");  // a search text, not stored
    Edit2->setMaxLength(40);
    g->addWidget(CheckBox3, 2, 0);
    g->addWidget(Edit2, 2, 1, 1, 2);
    // Needed for eventFilter below to see the mouse and focus events of this field.
    Edit2->installEventFilter(this);
    v->addWidget(ramka);
    auto* h = Przyciski_ok_anuluj(this, Button1, Button2);
    v->addLayout(h);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this](bool) { Button3Click(); });
}

// Focus is watched as well as the mouse, so entering the field with Tab also counts. The event is
// then passed to the base class and not swallowed, so the field still reacts to it.
bool TFiltrowanie_artykulow::eventFilter(QObject* obj, QEvent* event) {
    // Clicking into the free text ticks its box.
    if (obj == Edit2 && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn))
        CheckBox3->setChecked(true);
    return ui::Form::eventFilter(obj, event);
}

// Only the stock choice is set anew; the ticks, the group name and the free text keep what the
// user left there last time.
void TFiltrowanie_artykulow::Pokaz() {
    if (Wybor1) {
        Wybor1->clear();
        // The offered states depend on whether negative stock is allowed, so the choice is
        // refilled at each opening.
        Wybor1->addItems(Stany_filtru_towarow(Ujemne_stany == QLatin1String("T")));
        // Setting the text from code does not emit activated, so this does not tick CheckBox2.
        Wybor1->setCurrentText(QStringLiteral("Dodatnie"));
    }
    centre();
    show();
    raise();
    Button1->setFocus();
}

void TFiltrowanie_artykulow::Button3Click() {
    // The box is ticked before the picker opens and stays ticked even if no group is then chosen.
    CheckBox1->setChecked(true);
    // Modes 5 and 6 follow the four of the add and edit dialogs and match the keys in
    // Polacz_okna_towarow. The 0 means that no group is passed as the present one.
    if (Grupy) Grupy->Pokaz_wybor(towar(rodzaj_) ? 5 : 6, 0);
}

Ustawienia_filtru_towarow TFiltrowanie_artykulow::Ustawienia() const {
    Ustawienia_filtru_towarow u;
    u.grupa = CheckBox1->isChecked();
    u.nazwa_grupy = Edit1->text();
    // For services the controls are null, which gives false here and an empty state text below.
    u.stan = CheckBox2 && CheckBox2->isChecked();
    u.tekst_stanu = Wybor1 ? Wybor1->currentText() : QString();
    u.dowolnie = CheckBox3->isChecked();
    u.tekst_dowolny = Edit2->text();
    return u;
}

void TFiltrowanie_artykulow::Button1Click() {
    (towar(rodzaj_) ? Filtr_towary : Filtr_uslugi).ustaw(Zbuduj_filtr_towarow(Ustawienia()));
    // The filter is already set at this point, so the refresh that follows reads the list with the
    // new conditions.
    close();
    refresh(rodzaj_);
}

void Polacz_okna_towarow() {
    // The calculator's "&OK" and the group picker write into the dialog of their mode.
    const std::pair<int, TDialog_artykulu*> dialogi[] = {
        {1, Dodawanie_tw}, {2, Edytowanie_tw}, {3, Dodawanie_us}, {4, Edytowanie_us}};
    for (const auto& [tryb, d] : dialogi) {
        // The callbacks below hold the plain pointer, so a dialog must live as long as they can be
        // called.
        if (!d) continue;
        if (Kalk_cen)
            Kalk_cen->Odbiorcy[tryb] = [d](const Ceny_z_kalkulacji& c) {
                d->Wpisz_ceny(c.netto.tekst(), c.brutto.tekst(), c.vat);
            };
        if (Grupy) Grupy->Odbiorcy[tryb] = [d](int id, const QString& nazwa) { d->Wpisz_grupe(id, nazwa); };
    }
    const std::pair<int, TFiltrowanie_artykulow*> filtry[] = {{5, Filtrowanie_tw}, {6, Filtrowanie_us}};
    // The id is ignored because the filter works with the group's name, which Ustawienia reads
    // back from this field.
    for (const auto& [tryb, f] : filtry)
        if (f && Grupy) Grupy->Odbiorcy[tryb] = [f](int, const QString& nazwa) { f->Edit1->setText(nazwa); };
}
