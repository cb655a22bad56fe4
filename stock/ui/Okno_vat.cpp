/*
 * Shows the VAT rates and changes them through three separate dialogs. The TVat handlers fill a
 * dialog and, for edit and delete, leave the rate's code in Wybrana_stawka_vat; the dialog's
 * Button1Click then runs the database action. When the action succeeds the dialog refreshes the
 * list and closes, and when it fails the dialog stays open with what was typed. The functions at
 * the end are for combo boxes of VAT codes in other windows: they turn a code into its display
 * text and read the code back.
 */
#include "stock/ui/Okno_vat.h"

#include "core/Akcja.h"
#include "core/Procedury.h"
#include "core/ui/Pole_tekstu.h"
#include "core/ui/Przyciski.h"
#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"
#include "stock/Stawki_vat.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

QString Wybrana_stawka_vat;
TVat* Vat = nullptr;
TDodawanie_v* Dodawanie_v = nullptr;
TEdytowanie_v* Edytowanie_v = nullptr;
TUsuwanie_v* Usuwanie_v = nullptr;

void Odswiez_stawki_vat() { Vat->Odswiez(); }

TStawka_v::TStawka_v(const QString& caption, bool edycja, QWidget* parent) : ui::Form(parent) {
    setWindowTitle(caption);
    auto* f = new QFormLayout(this);
    Edit1 = new QLineEdit(this);
    Pole_kolumny(Edit1, QStringLiteral("L_VAT"), QStringLiteral("KOD_VAT"));
    // Typed letters become upper case.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& t) { Edit1->setText(t.toUpper()); });
    // The code identifies the rate being saved, so in the edit dialog it can be neither typed over
    // nor reached by Tab.
    if (edycja) {
        Edit1->setReadOnly(true);
        Edit1->setFocusPolicy(Qt::NoFocus);
        Edit1->setStyleSheet("background: #d4d0c8");
    }
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    Pole_kolumny(Edit3, QStringLiteral("L_VAT"), QStringLiteral("OPIS"));
    Wybor1 = new QComboBox(this);
    Wybor1->setEditable(true);
    f->addRow(QStringLiteral("Kod:"), Edit1);
    auto* procent = new QHBoxLayout;
    procent->addWidget(Edit2);
    procent->addWidget(new QLabel("%", this));
    f->addRow(QStringLiteral("Wartość:"), procent);
    f->addRow(QStringLiteral("Opis:"), Edit3);
    f->addRow(QStringLiteral("Typ:"), Wybor1);
    Button1 = new QPushButton(QStringLiteral("&Zapisz"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    f->addRow(przyciski);
    // The lambda calls the virtual method, so this one connection runs the save of whichever
    // dialog was built.
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
}

void TStawka_v::Wypelnij_typy() {
    Wybor1->clear();
    Wybor1->addItems(Typy_stawek_vat());
    // Filling an empty combo box selects its first item; without these two lines a new rate would
    // start with a type nobody chose.
    Wybor1->setCurrentIndex(-1);
    Wybor1->setEditText(QString());
}

TDodawanie_v::TDodawanie_v(QWidget* parent) : TStawka_v(QStringLiteral("Dodawanie nowej stawki VAT"), false, parent) {
    setObjectName("TDodawanie_v");
}

// The four fields go to the action as typed text; nothing is parsed or checked here.
void TDodawanie_v::Button1Click() {
    const Dane_stawki_vat d{Edit1->text(), Edit2->text(), Edit3->text(), Wybor1->currentText()};
    if (!Wykonaj_akcje([&](Stanowisko& st) { Dodaj_stawke_vat(st, d); })) return;
    Odswiez_stawki_vat();
    close();
}

TEdytowanie_v::TEdytowanie_v(QWidget* parent) : TStawka_v(QStringLiteral("Poprawianie stawki VAT"), true, parent) {
    setObjectName("TEdytowanie_v");
}

void TEdytowanie_v::Button1Click() {
    const Dane_stawki_vat d{Edit1->text(), Edit2->text(), Edit3->text(), Wybor1->currentText()};
    // A local copy, because the global is cleared after the save while the code is still needed to
    // find the row.
    const QString kod = Wybrana_stawka_vat;
    if (!Wykonaj_akcje([&](Stanowisko& st) { Popraw_stawke_vat(st, kod, d, odczyt); })) return;
    // Cleared only after success, so that a second try after a failed save still refers to the
    // same rate.
    Wybrana_stawka_vat.clear();
    Odswiez_stawki_vat();
    // The refresh reloads the list, so the edited rate has to be made current again.
    Vat->Query1.locate("KOD_VAT", kod);
    close();
}

TUsuwanie_v::TUsuwanie_v(QWidget* parent) : ui::Form(parent) {
    setObjectName("TUsuwanie_v");
    setWindowTitle(QStringLiteral("Usuwanie stawki VAT"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Czy na pewno usunąć stawkę VAT ?!"), this));
    v->addLayout(Przyciski_tak_nie(this, Button1, Button2));
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
}

// Follows the same order as the edit save, but there is no row left to return to.
void TUsuwanie_v::Button1Click() {
    const QString kod = Wybrana_stawka_vat;
    if (!Wykonaj_akcje([&](Stanowisko& st) { Usun_stawke_vat(st, kod); })) return;
    Wybrana_stawka_vat.clear();
    Odswiez_stawki_vat();
    close();
}

namespace {
Opis_listy opis_stawek_vat() {
    Opis_listy o;
    o.tytul = QStringLiteral("Stawki VAT");
    o.klasa = "TVat";
    o.klucz = "KOD_VAT";
    o.rozmiar = {420, 300};
    o.wysrodkuj = false;
    o.zapytanie = Zapytanie_stawek_vat();
    o.kolumny = {{"KOD_VAT", QStringLiteral("Kod"), 40, Qt::AlignCenter},
                 {"VAT_P", QStringLiteral("%"), 60, Qt::AlignCenter},
                 {"OPIS", QStringLiteral("Opis"), 200}};
    o.przyciski = {
        {"Dodawaj", QStringLiteral("Nowa stawka VAT"), &TVat::DodawajClick},
        {"Edytuj", QStringLiteral("Popraw"), &TVat::EdytujClick},
        {"Usuwaj", QStringLiteral("Usuń"), &TVat::UsuwajClick},
    };
    o.menu = {
        {QStringLiteral("&Menu"), {{QStringLiteral("&Zamknij"), &TVat::Zamknij}}},
        {QStringLiteral("&Edycja"),
         {
             {QStringLiteral("&Nowa stawka VAT"), &TVat::DodawajClick, nullptr, Qt::Key_Insert},
             {QStringLiteral("&Popraw"), &TVat::EdytujClick},
             {QStringLiteral("&Usuń"), &TVat::UsuwajClick, nullptr, Qt::Key_Delete},
         }},
    };
    return o;
}
}  // namespace

TVat::TVat(QWidget* parent) : TLista(opis_stawek_vat(), parent) {}

void TVat::DodawajClick() {
    // The same dialog object is reused for each new rate, so the previous entries have to be
    // emptied before it is shown.
    for (QLineEdit* e : {Dodawanie_v->Edit1, Dodawanie_v->Edit2, Dodawanie_v->Edit3}) e->clear();
    Dodawanie_v->Wypelnij_typy();
    Dodawanie_v->centre();
    Dodawanie_v->show();
    Dodawanie_v->Edit1->setFocus();
}

void TVat::EdytujClick() {
    if (Query1.isEmpty()) return;
    const QString kod = Query1.asString("KOD_VAT");
    // The rate as it stands now, not as the list showed it: the save books against this read.
    Dane_stawki_vat d;
    // The record for the later save and the values for the fields are read in one action. d is
    // filled by reference, since the action's result is already the record.
    Edytowanie_v->odczyt = Wynik_akcji([&](Stanowisko& st) {
        Odczyt_formularza o = Odczyt_stawki_vat(st, kod);
        d = Czytaj_stawke_vat(st, kod);
        return o;
    });
    Wybrana_stawka_vat = kod;
    Edytowanie_v->Edit1->setText(Wybrana_stawka_vat);
    Edytowanie_v->Edit2->setText(d.procent);
    Edytowanie_v->Edit3->setText(d.opis);
    Edytowanie_v->Wypelnij_typy();
    // Has to follow Wypelnij_typy, which empties the text of the box.
    Edytowanie_v->Wybor1->setEditText(d.typ);
    Edytowanie_v->centre();
    Edytowanie_v->show();
    Edytowanie_v->Button1->setFocus();
}

void TVat::UsuwajClick() {
    if (Query1.isEmpty()) return;
    Wybrana_stawka_vat = Query1.asString("KOD_VAT");
    Usuwanie_v->centre();
    Usuwanie_v->show();
    // The focus starts on the refusing button, so deleting takes a deliberate move to the other
    // one.
    Usuwanie_v->Button2->setFocus();
}

// The lookup ignores surrounding spaces, but an unknown code comes back exactly as given. With A
// mapped to "23,00 (A)", the code "A " gives "23,00 (A)" and "X " stays "X ".
QString Tekst_kodu_vat(const std::map<QString, QString>& teksty, const QString& kod) {
    const auto it = teksty.find(kod.trimmed());
    return it == teksty.end() ? kod : it->second;
}

void Wypelnij_kody_vat(QComboBox* c, const QStringList& kody, const std::map<QString, QString>& teksty,
                       const QString& kod) {
    // Holds the box's signals until the function returns, so handlers connected to it do not run
    // on half-filled contents.
    const QSignalBlocker cisza(c);
    c->clear();
    for (const QString& k : kody) c->addItem(Tekst_kodu_vat(teksty, k), k.trimmed());
    // An empty code selects nothing. A code not among the items also gives index -1, and then an
    // editable box still shows it through the next line.
    c->setCurrentIndex(kod.trimmed().isEmpty() ? -1 : c->findData(kod.trimmed()));
    if (c->isEditable()) c->setEditText(kod.trimmed().isEmpty() ? QString() : Tekst_kodu_vat(teksty, kod));
}

// An item's exact text wins and yields the code stored with it. Otherwise the last brackets at the
// end of the text count: "8,00 (b)" gives "B", while plain "zw" has none and gives "ZW".
QString Kod_vat_pola(const QComboBox* c) {
    const QString tekst = c->currentText().trimmed();
    const int i = c->findText(tekst);
    if (i >= 0) return c->itemData(i).toString();
    static const QRegularExpression z_kodem(QStringLiteral("\\(([^()]*)\\)$"));
    const QRegularExpressionMatch m = z_kodem.match(tekst);
    return (m.hasMatch() ? m.captured(1) : tekst).trimmed().toUpper();
}
