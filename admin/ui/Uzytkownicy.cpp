/*
 * Runs the list of program users and the dialogs that add, edit, delete or archive one. The list
 * window holds the query; its commands take the code from the current row and open a dialog
 * through a global pointer. Each dialog makes its change in one action and stays open if that
 * fails, except that a refused deletion may hand over to the archive dialog. After an add, an edit
 * or a new sort order the list is read again and placed on the user's code. The step buttons
 * follow the position of the query.
 */
#include "admin/ui/Uzytkownicy.h"

#include "admin/Uzytkownicy.h"
#include "core/Akcja.h"
#include "core/Procedury.h"
#include "core/Sesja.h"
#include "core/Sortowanie_list.h"
#include "core/Uprawnienia.h"
#include "core/ui/Obrazki.h"
#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

TUzytkownicy* Uzytkownicy = nullptr;
TDodawanie_uz* Dodawanie_uz = nullptr;
TEdytowanie_uz* Edytowanie_uz = nullptr;
TUsuwanie_uz* Usuwanie_uz = nullptr;
// The same class as Usuwanie_uz. The archiwum flag given to the constructor decides which of the
// two jobs an instance does.
TUsuwanie_uz* Arch_uz = nullptr;

namespace {
// Gives the two buttons back through the references so that the dialog can keep them as members.
// The second button is already connected to close the window; the first is left for the caller to
// connect. The row has no parent until the caller adds it to a layout.
QHBoxLayout* zapisz_anuluj(QWidget* okno, QPushButton*& ok, QPushButton*& anuluj, const QString& tak = "&Zapisz",
                           const QString& nie = "&Anuluj") {
    ok = new QPushButton(tak, okno);
    ok->setObjectName(QStringLiteral("Button1"));
    anuluj = new QPushButton(nie, okno);
    anuluj->setObjectName(QStringLiteral("Button2"));
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(ok);
    h->addWidget(anuluj);
    QObject::connect(anuluj, &QPushButton::clicked, okno, &QWidget::close);
    return h;
}

// Editable, so a function outside the list can be shown and typed. The entries come from funkcje()
// each time a dialog is shown.
QComboBox* funkcja(QWidget* okno) {
    auto* w = new QComboBox(okno);
    w->setObjectName(QStringLiteral("Wybor1"));
    w->setEditable(true);
    w->setInsertPolicy(QComboBox::NoInsert);
    return w;
}

// The text has to be set last, because adding entries to an emptied box selects the first of them
// and would replace it.
void funkcje(QComboBox* w, const QString& tekst) {
    w->clear();
    w->addItems(Funkcje_uzytkownikow());
    w->setEditText(tekst);
}

QLineEdit* pole(QWidget* okno, const char* nazwa, int dlugosc, bool haslo = false) {
    auto* e = new QLineEdit(okno);
    e->setObjectName(QLatin1String(nazwa));
    e->setMaxLength(dlugosc);
    if (haslo) e->setEchoMode(QLineEdit::Password);
    return e;
}

// After a change: the list again, on the user's code.
void odswiez_na(const QString& kod) {
    // Reading the list again puts it on its first row, so the move to the code must follow, and
    // the buttons come last because they depend on the final row. The caller must check that
    // Uzytkownicy exists: the two free functions check it themselves, but the call between them
    // does not.
    Odswiez_uzytkownicy();
    Uzytkownicy->Idz_do(kod);
    Przyciski_uzytkownicy();
}
}  // namespace

TDodawanie_uz::TDodawanie_uz(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("TDodawanie_uz"));
    setWindowTitle(QStringLiteral("Dodanie nowego użytkownika"));
    auto* f = new QFormLayout(this);
    Edit3 = pole(this, "Edit3", Dlugosc_kodu_uz);
    // Codes are turned to capitals while typed. The cursor position is saved because setText would
    // move it to the end.
    connect(Edit3, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int p = Edit3->cursorPosition();
        Edit3->setText(t.toUpper());
        Edit3->setCursorPosition(p);
    });
    Edit1 = pole(this, "Edit1", Dlugosc_nazwy_uz);
    Wybor1 = funkcja(this);
    Edit2 = pole(this, "Edit2", Dlugosc_hasla_uz, true);
    f->addRow(QStringLiteral("Kod użyt.:"), Edit3);
    f->addRow(QStringLiteral("Nazwisko i imię:"), Edit1);
    f->addRow(QStringLiteral("Funkcja:"), Wybor1);
    f->addRow(QStringLiteral("Hasło:"), Edit2);
    f->addRow(zapisz_anuluj(this, Button1, Button2));
    Button1->setDefault(true);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
}

// The dialog object is used again for each new user, so the fields, the password among them, are
// emptied before it is shown. The first function is offered as the default, which requires the
// list of functions not to be empty.
void TDodawanie_uz::Pokaz() {
    Edit3->clear();
    Edit1->clear();
    Edit2->clear();
    funkcje(Wybor1, Funkcje_uzytkownikow().front());
    centre();
    show();
    raise();
    Edit3->setFocus();
}

void TDodawanie_uz::Button1Click() {
    // The values are given by position: code, name, function, password. The edit dialog adds a
    // fifth, the state read when it was opened.
    const Dane_uzytkownika d{Edit3->text(), Edit1->text(), Wybor1->currentText(), Edit2->text()};
    QString kod;
    // The list is later placed on the code that Dodaj_uzytkownika returns, not on the text in the
    // box. A failed action leaves the dialog open with what was typed.
    if (!Wykonaj_akcje([&](Stanowisko& st) { kod = Dodaj_uzytkownika(st, d); })) return;
    close();
    if (Uzytkownicy) odswiez_na(kod);
}

TEdytowanie_uz::TEdytowanie_uz(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("TEdytowanie_uz"));
    setWindowTitle(QStringLiteral("Poprawa danych o użytkowniku"));
    auto* f = new QFormLayout(this);
    Edit1 = pole(this, "Edit1", Dlugosc_nazwy_uz);
    Wybor1 = funkcja(this);
    Edit2 = pole(this, "Edit2", Dlugosc_hasla_uz, true);
    Edit3 = pole(this, "Edit3", Dlugosc_kodu_uz);
    // The code tells which user is being changed, so it is shown but cannot be edited, and it is
    // left out of the tab order.
    Edit3->setReadOnly(true);
    Edit3->setStyleSheet(QStringLiteral("background: #d4d0c8;"));
    Edit3->setFocusPolicy(Qt::NoFocus);
    f->addRow(QStringLiteral("Imię i nazwisko:"), Edit1);
    f->addRow(QStringLiteral("Funkcja:"), Wybor1);
    f->addRow(QStringLiteral("Hasło:"), Edit2);
    f->addRow(QStringLiteral("Kod uzyt.:"), Edit3);
    f->addRow(zapisz_anuluj(this, Button1, Button2));
    Button1->setDefault(true);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
}

// Reads the user in an action of its own and shows him, together with the state that the save will
// hand back in odczyt_.
void TEdytowanie_uz::Pokaz_edycje(const QString& kod, bool tylko_haslo) {
    Dane_uzytkownika d = Wynik_akcji([&](Stanowisko& st) { return Przygotuj_edycje_uzytkownika(st, kod); });
    Pokaz(d.kod, d.nazwa, d.funkcja, tylko_haslo);
    // Must come after Pokaz, which clears odczyt_; set earlier, the state just read would be lost
    // before the save.
    odczyt_ = std::move(d.odczyt);
}

// Called on its own, this shows the given values with an empty odczyt_. The password box starts
// empty, so the present password is not displayed.
void TEdytowanie_uz::Pokaz(const QString& kod, const QString& nazwa, const QString& funkcja, bool tylko_haslo) {
    odczyt_.Wyczysc();
    Edit3->setText(kod);
    Edit1->setText(nazwa);
    funkcje(Wybor1, funkcja);
    Edit2->clear();
    // Set in both directions because the dialog is reused: after an opening for the password only,
    // the next one must enable the fields again.
    Edit1->setEnabled(!tylko_haslo);
    Wybor1->setEnabled(!tylko_haslo);
    centre();
    show();
    raise();
    if (tylko_haslo)
        Edit2->setFocus();
    else
        Edit1->setFocus();
}

void TEdytowanie_uz::Button1Click() {
    // The name and function are sent even when their boxes are disabled, with the texts that Pokaz
    // put there. odczyt_ goes along so that Popraw_uzytkownika has the state the dialog was opened
    // with.
    const Dane_uzytkownika d{Edit3->text(), Edit1->text(), Wybor1->currentText(), Edit2->text(), odczyt_};
    if (!Wykonaj_akcje([&](Stanowisko& st) { Popraw_uzytkownika(st, d, Kod_uzytkownika); })) return;
    close();
    if (Uzytkownicy) odswiez_na(d.kod);
}

// One dialog serves both deletion and archiving. The flag selects the object name, the title and
// the question here, and the action in Button1Click.
TUsuwanie_uz::TUsuwanie_uz(bool archiwum, QWidget* parent) : ui::Form(parent), archiwum_(archiwum) {
    setObjectName(archiwum ? QStringLiteral("TArch_uz") : QStringLiteral("TUsuwanie_uz"));
    setWindowTitle(archiwum ? QStringLiteral("Użytkownicy") : QStringLiteral("Usuwanie użytkownika"));
    auto* v = new QVBoxLayout(this);
    Label1 = new QLabel(archiwum ? QStringLiteral("Czy na pewno przenieść użytkownika do archiwum ?!")
                                 : QStringLiteral("Czy na pewno usunąć użytkownika ?"),
                        this);
    Label1->setAlignment(Qt::AlignCenter);
    // Never seen by the user: it carries the code from Pokaz to Button1Click.
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->hide();
    v->addWidget(Label1);
    v->addWidget(Label2);
    v->addLayout(zapisz_anuluj(this, Button1, Button2, QStringLiteral("&Tak"), QStringLiteral("&Nie")));
    // "Nie" is the default button and also gets the focus in Pokaz, so pressing Enter at once
    // declines.
    Button2->setDefault(true);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
}

void TUsuwanie_uz::Pokaz(const QString& kod) {
    Label2->setText(kod);
    centre();
    show();
    raise();
    Button2->setFocus();
}

// Archiving ends with its own action. A deletion that fails asks once more whether the user has
// documents: if so, and the archive dialog exists, this dialog closes and that one opens for the
// same code; otherwise this one stays open.
void TUsuwanie_uz::Button1Click() {
    const QString kod = Label2->text();
    if (archiwum_) {
        // The list is not read again: the user keeps his place in it.
        if (!Wykonaj_akcje([&](Stanowisko& st) { Archiwizuj_uzytkownika(st, kod); })) return;
        close();
        return;
    }
    if (!Wykonaj_akcje([&](Stanowisko& st) { Usun_uzytkownika(st, kod); })) {
        // He recorded a document meanwhile: the refusal said so, the archive confirmation follows.
        if (Arch_uz && Wynik_akcji([&](Stanowisko& st) { return Ma_dokumenty(st, kod); })) {
            close();
            Arch_uz->Pokaz(kod);
        }
        return;
    }
    close();
    if (Uzytkownicy) {
        // The deleted code can no longer be found, so the list stays on the first row, where
        // reading it again leaves it, instead of going through odswiez_na.
        Odswiez_uzytkownicy();
        Przyciski_uzytkownicy();
    }
}

// Query1 is tied to the database and transaction of Proc before the body runs, so Proc must exist
// before this window is created.
TUzytkownicy::TUzytkownicy(QWidget* parent) : ui::Form(parent), Query1(Proc->IBDatabase1, Proc->IBTransaction1, this) {
    setObjectName(QStringLiteral("TUzytkownicy"));
    setWindowTitle(QStringLiteral("Użytkownicy"));
    resize(460, 380);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu1"));
    v->setMenuBar(menu);
    auto* pasek = new QWidget(this);
    pasek->setObjectName(QStringLiteral("Panel1"));
    auto* h = new QHBoxLayout(pasek);
    h->setContentsMargins(2, 2, 2, 2);
    // Each button gets a text as well as a tooltip, because showEvent falls back to the text when
    // there is no picture.
    auto przycisk = [&](const char* nazwa, const QString& podpowiedz) {
        auto* b = new QToolButton(pasek);
        b->setObjectName(QLatin1String(nazwa));
        b->setToolTip(podpowiedz);
        b->setText(podpowiedz);
        b->setAutoRaise(true);
        b->setIconSize(QSize(22, 22));
        h->addWidget(b);
        return b;
    };
    Nowy = przycisk("Nowy", QStringLiteral("Dodaj użytkownika"));
    Usuwanie = przycisk("Usuwanie", QStringLiteral("Usuń użytkownika"));
    Edycja = przycisk("Edycja", QStringLiteral("Popraw"));
    h->addSpacing(12);
    Poczatek = przycisk("Poczatek", QStringLiteral("Na początek"));
    Wstecz = przycisk("Wstecz", QStringLiteral("Do tyłu"));
    Naprzod = przycisk("Naprzod", QStringLiteral("Do przodu"));
    Koniec = przycisk("Koniec", QStringLiteral("Na koniec"));
    h->addStretch();
    v->addWidget(pasek);
    RxDBGrid1 = new ui::DataGrid(Query1, this);
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    RxDBGrid1->setColumns({{"KOD_UZYT", QStringLiteral("Kod użyt."), 70},
                           {"NAME", QStringLiteral("Użytkownik"), 200, Qt::AlignLeft | Qt::AlignVCenter},
                           {"STATUS", QStringLiteral("Funkcja"), 140, Qt::AlignLeft | Qt::AlignVCenter}});
    v->addWidget(RxDBGrid1, 1);
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    v->addWidget(status);

    auto* zamknij = menu->addAction(QStringLiteral("&Zamknij"));
    zamknij->setObjectName(QStringLiteral("Zamknij1"));
    connect(zamknij, &QAction::triggered, this, &QWidget::close);
    QMenu* edycja = menu->addMenu(QStringLiteral("&Edycja"));
    edycja->setObjectName(QStringLiteral("Edycja1"));
    // triggered passes a bool that the handlers do not take; the lambda drops it and calls the
    // member function. klik does the same for the tool buttons, so a menu entry and its button
    // share one handler.
    auto polacz = [this](QAction* a, void (TUzytkownicy::*h)()) {
        ui::connectGuarded(a, &QAction::triggered, this, [this, h](bool) { (this->*h)(); });
    };
    // Insert and Delete, as in every other list.
    QAction* nowy = edycja->addAction(QStringLiteral("&Nowy użytkownik"));
    nowy->setShortcut(Qt::Key_Insert);
    polacz(nowy, &TUzytkownicy::NowyClick);
    QAction* usun = edycja->addAction(QStringLiteral("&Usuń użytkownika"));
    usun->setShortcut(Qt::Key_Delete);
    polacz(usun, &TUzytkownicy::UsuwanieClick);
    polacz(edycja->addAction(QStringLiteral("&Popraw")), &TUzytkownicy::EdycjaClick);
    auto klik = [this](QToolButton* b, void (TUzytkownicy::*h)()) {
        ui::connectGuarded(b, &QToolButton::clicked, this, [this, h](bool) { (this->*h)(); });
    };
    klik(Nowy, &TUzytkownicy::NowyClick);
    klik(Usuwanie, &TUzytkownicy::UsuwanieClick);
    klik(Edycja, &TUzytkownicy::EdycjaClick);
    klik(Poczatek, &TUzytkownicy::PoczatekClick);
    klik(Wstecz, &TUzytkownicy::WsteczClick);
    klik(Naprzod, &TUzytkownicy::NaprzodClick);
    klik(Koniec, &TUzytkownicy::KoniecClick);
    // The name of the clicked column's field arrives as pole and becomes the sort order.
    ui::connectGuarded(RxDBGrid1, &ui::DataGrid::titleClicked, this,
                       [this](const QString& pole) { RxDBGrid1TitleBtnClick(pole); });
    // Keeps the step buttons right when the row changes in the grid itself. The function works
    // through the global Uzytkownicy, so it does nothing until that pointer is set.
    connect(&Query1, &data::DataSet::currentChanged, this, [] { Przyciski_uzytkownicy(); });
}

// Pictures are fetched at each showing and not in the constructor. A button whose picture is
// missing shows its text instead of an empty face.
void TUzytkownicy::showEvent(QShowEvent* event) {
    const std::pair<QToolButton*, const char*> obrazki[] = {
        {Nowy, "Dodawaj"},  {Usuwanie, "Usuwaj"}, {Edycja, "Edytuj"}, {Poczatek, "Poczatek"},
        {Wstecz, "Wstecz"}, {Naprzod, "Naprzod"}, {Koniec, "Koniec"}};
    for (const auto& [b, nazwa] : obrazki) {
        b->setIcon(TObrazki::Obrazek(QLatin1String(nazwa)));
        b->setToolButtonStyle(b->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    }
    ui::Form::showEvent(event);
}

// The add, delete and edit dialogs close with the list, since they would otherwise stay open over
// a query that is already closed.
void TUzytkownicy::closeEvent(QCloseEvent* event) {
    Query1.close();
    for (QWidget* d : {static_cast<QWidget*>(Dodawanie_uz), static_cast<QWidget*>(Usuwanie_uz),
                       static_cast<QWidget*>(Edytowanie_uz)})
        if (d) d->close();
    ui::Form::closeEvent(event);
}

// An empty list gives an empty code, so callers that need a user check isEmpty first.
QString TUzytkownicy::Kod() const { return Query1.isEmpty() ? QString() : Query1.asString("KOD_UZYT"); }

// Fetches the remaining rows first, because a user further down would not be found among those
// read so far. A row matches when its code begins with kod, so a value followed by spaces still
// matches, and the first match in the present order wins. Without a match the list goes to its
// first row.
void TUzytkownicy::Idz_do(const QString& kod) {
    if (Query1.isEmpty()) return;
    Query1.fetchAll();
    for (int i = 0; i < Query1.fetchedRows(); ++i)
        if (Query1.value(i, Query1.fieldIndex("KOD_UZYT")).toString().startsWith(kod)) {
            Query1.moveTo(i);
            return;
        }
    Query1.first();
}

void TUzytkownicy::NowyClick() {
    if (Dodawanie_uz) Dodawanie_uz->Pokaz();
}

// Does nothing on an empty list or on the administrator. A user with documents is sent to the
// archive dialog after a message, any other to the deletion dialog.
void TUzytkownicy::UsuwanieClick() {
    if (Query1.isEmpty()) return;
    const QString kod = Kod();
    if (kod == Kod_administratora) return;
    // This answer can be out of date by the time the user confirms, so TUsuwanie_uz asks again
    // when the deletion fails.
    const bool dokumenty = Wynik_akcji([&](Stanowisko& st) { return Ma_dokumenty(st, kod); });
    if (!dokumenty) {
        if (Usuwanie_uz) Usuwanie_uz->Pokaz(kod);
        return;
    }
    msg::showMessage(QStringLiteral("Ten użytkownik wystawiał już dokumenty. Zostanie on przeniesiony do archiwum !"));
    if (Arch_uz) Arch_uz->Pokaz(kod);
}

void TUzytkownicy::EdycjaClick() {
    if (Query1.isEmpty()) return;
    const QString kod = Kod();
    // Without permission the command ends with no message. The signed-in user's code is passed
    // along because the answer may depend on who is editing whom.
    if (!Moze_edytowac(kod, Kod_uzytkownika)) return;
    // For the administrator only the password can be changed; the name and function are disabled.
    if (Edytowanie_uz) Edytowanie_uz->Pokaz_edycje(kod, kod == Kod_administratora);
}

// This and the three methods below move the query and then set the buttons themselves, so the
// buttons do not depend on currentChanged being sent for the move.
void TUzytkownicy::PoczatekClick() {
    Query1.first();
    Przyciski_uzytkownicy();
}
void TUzytkownicy::WsteczClick() {
    Query1.prior();
    Przyciski_uzytkownicy();
}
void TUzytkownicy::NaprzodClick() {
    Query1.next();
    Przyciski_uzytkownicy();
}
void TUzytkownicy::KoniecClick() {
    Query1.last();
    Przyciski_uzytkownicy();
}

// A click sorts by the column, and a second click on it reverses the order: "NAME" becomes "NAME
// DESC". A third click compares "NAME DESC" with "NAME", finds them different and returns to
// "NAME". The code is taken first because reading the list again loses the current row.
void TUzytkownicy::RxDBGrid1TitleBtnClick(const QString& pole) {
    if (Query1.isEmpty()) return;
    const QString kod = Kod();
    Sortowanie_uzytkownicy = Sortowanie_uzytkownicy == pole ? pole + QStringLiteral(" DESC") : pole;
    odswiez_na(kod);
}

// Builds the query from the current sort order, with NAME when none has been chosen yet, and opens
// it on the first row. Callers that want to keep their place must move back themselves, as
// odswiez_na does.
void Odswiez_uzytkownicy() {
    if (!Uzytkownicy) return;
    if (Sortowanie_uzytkownicy.isEmpty()) Sortowanie_uzytkownicy = QStringLiteral("NAME");
    Uzytkownicy->Query1.setSql(Zapytanie_uzytkownikow(Sortowanie_uzytkownicy));
    Otworz_zbior(Uzytkownicy->Query1);
    Uzytkownicy->Query1.first();
    Uzytkownicy->RxDBGrid1->showSortText(Sortowanie_uzytkownicy);
}

// At the first row the two backward buttons are off, at the end the two forward ones, and on an
// empty list all four. It may be called before the list window exists, and then does nothing.
void Przyciski_uzytkownicy() {
    if (!Uzytkownicy) return;
    const data::DataSet& q = Uzytkownicy->Query1;
    const bool pusta = q.isEmpty();
    Uzytkownicy->Poczatek->setEnabled(!pusta && !q.bof());
    Uzytkownicy->Wstecz->setEnabled(!pusta && !q.bof());
    Uzytkownicy->Naprzod->setEnabled(!pusta && !q.eof());
    Uzytkownicy->Koniec->setEnabled(!pusta && !q.eof());
}
