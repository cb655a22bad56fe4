/*
 * Keeps the list of room standards and the dialog that adds or changes one. Two objects of the
 * same dialog class serve both tasks, and the save tells them apart by comparing itself with
 * Edytowanie_st. For an edit the list first reads the record afresh into the dialog and notes its
 * code in Edytowany_standard; the save passes both on, so the engine gets the old code, the new
 * values and the read they started from. A successful save refreshes the list and closes the
 * dialog.
 */
#include "guests_rooms/ui/Standardy.h"

#include "core/Akcja.h"
#include "core/Procedury.h"
#include "core/ui/Pole_tekstu.h"
#include "guests_rooms/Standardy.h"
#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

QString Edytowany_standard;
TStandardy* Standardy = nullptr;
TStandard_dialog* Dodawanie_st = nullptr;
TStandard_dialog* Edytowanie_st = nullptr;

void Odswiez_standardy() { Standardy->Odswiez(); }

TStandard_dialog::TStandard_dialog(const QString& caption, QWidget* parent) : ui::Form(parent) {
    setWindowTitle(caption);
    auto* f = new QFormLayout(this);
    Edit1 = new QLineEdit(this);
    Pole_kolumny(Edit1, QStringLiteral("L_STANDARD"), QStringLiteral("KOD_S"));
    // textEdited comes only from the user's typing, not from setText, so rewriting the text here
    // does not call the handler again. Typing "ab1" leaves "AB1" in the field.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& t) { Edit1->setText(t.toUpper()); });
    Edit2 = new QLineEdit(this);
    Pole_kolumny(Edit2, QStringLiteral("L_STANDARD"), QStringLiteral("STAND"));
    f->addRow(QStringLiteral("Kod standardu:"), Edit1);
    f->addRow(QStringLiteral("Nazwa standardu:"), Edit2);
    auto* h = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("&Zapisz"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    h->addWidget(Button1);
    h->addWidget(Button2);
    f->addRow(h);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
}

void TStandard_dialog::Button1Click() {
    // The old code travels beside the new one because the code itself can be edited: changing "A"
    // to "B" passes edytowany "A" and kod "B".
    const QString kod = Edit1->text(), nazwa = Edit2->text(), edytowany = Edytowany_standard;
    const bool edycja = this == Edytowanie_st;
    // When the action reports failure the dialog stays open with the entry untouched, and neither
    // the noted code nor the list changes.
    if (!Wykonaj_akcje([&](Stanowisko& st) {
            if (edycja)
                Popraw_standard(st, edytowany, kod, nazwa, odczyt);
            else
                Dodaj_standard(st, kod, nazwa);
        }))
        return;
    if (edycja) Edytowany_standard.clear();
    Odswiez_standardy();
    close();
}

namespace {
// Describes the window as data for TLista: query, key column, columns, buttons and menu, with
// handlers given as member pointers. The button names repeat those the class passes to Przycisk(),
// so change both together.
Opis_listy opis_standardow() {
    using S = TStandardy;
    Opis_listy o;
    o.tytul = QStringLiteral("Standardy pokoi");
    o.klasa = "TStandardy";
    o.klucz = "KOD_S";
    o.rozmiar = {360, 280};
    o.wysrodkuj = false;
    o.zapytanie = Zapytanie_standardow();
    o.kolumny = {{"KOD_S", QStringLiteral("Kod"), 40, Qt::AlignCenter}, {"STAND", QStringLiteral("Standard"), 200}};
    o.przyciski = {
        {"Dodawaj", QStringLiteral("Nowy standard"), &S::DodawajClick},
        {"Edytuj", QStringLiteral("Popraw"), &S::EdytujClick},
        {"Usuwaj", QStringLiteral("Usuń"), &S::UsuwajClick},
    };
    o.menu = {
        {QStringLiteral("&Menu"), {{QStringLiteral("&Zamknij"), &S::Zamknij}}},
        {QStringLiteral("&Edycja"),
         {
             {QStringLiteral("&Nowy standard"), &S::DodawajClick, nullptr, Qt::Key_Insert},
             {QStringLiteral("&Edytuj"), &S::EdytujClick},
             {QStringLiteral("&Usuń"), &S::UsuwajClick, nullptr, Qt::Key_Delete},
         }},
    };
    return o;
}
}  // namespace

// The base class is built from the description before the button members are initialised, so their
// Przycisk() calls run on a list that already has its description.
TStandardy::TStandardy(QWidget* parent) : TLista(opis_standardow(), parent) {}

void TStandardy::DodawajClick() {
    // The dialog object is reused for each new standard, so the previous entry has to be cleared
    // before it is shown.
    Dodawanie_st->Edit1->clear();
    Dodawanie_st->Edit2->clear();
    Dodawanie_st->show();
    Dodawanie_st->Edit1->setFocus();
}

void TStandardy::EdytujClick() {
    if (Query1.isEmpty()) return;
    const QString kod = Query1.asString("KOD_S");
    // The standard as it stands now, not as the list showed it: the save books against this read.
    Edytowanie_st->odczyt = Wynik_akcji([&](Stanowisko& st) { return Odczyt_standardu(st, kod); });
    Edytowany_standard = kod;
    Edytowanie_st->Edit1->setText(Edytowany_standard);
    // front() needs at least one row under "rekord". The name comes from the same read that the
    // save is booked against, not from the list's row, which may be older.
    Edytowanie_st->Edit2->setText(Edytowanie_st->odczyt.Wiersze(QStringLiteral("rekord")).front().opis);
    Edytowanie_st->show();
    Edytowanie_st->Button1->setFocus();
}

void TStandardy::UsuwajClick() {
    if (Query1.isEmpty()) return;
    // The code is copied before the question and the deletion, because the refresh below replaces
    // the rows it came from. The refresh and the return to the first row also happen when the user
    // answers no.
    const QString kod = Query1.asString("KOD_S");
    if (msg::askYesNo(msg::applicationCaption(), QStringLiteral("Czy na pewno usunąć standard ?")))
        Wykonaj_akcje([&](Stanowisko& st) { Usun_standard(st, kod); });
    Odswiez();
    Query1.first();
}
