/*
 * Keeps the list of room standards together with the small dialog that adds or changes one. The
 * same dialog class serves both tasks through two instances, Dodawanie_st and Edytowanie_st, which
 * must exist before the list's commands are used. The list fills the dialog and stores the old
 * code in Edytowany_standard; the dialog saves in an action, refreshes the list and closes itself.
 */
#include "guests_rooms/ui/Okno_standardy.h"

#include "core/Akcja.h"
#include "core/Procedury.h"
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
    Edit1->setMaxLength(1);
    // textEdited reports only what the user types, so the setText in here does not call the
    // handler again. Texts set by the program, as in EdytujClick, are not changed to capitals.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& t) { Edit1->setText(t.toUpper()); });
    Edit2 = new QLineEdit(this);
    Edit2->setMaxLength(20);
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

// The instance decides between adding and changing: only the object stored in Edytowanie_st
// updates. If the action fails, the dialog stays open with the entered texts.
void TStandard_dialog::Button1Click() {
    // The old code is kept apart from the typed one, so the code itself can be changed: with A
    // stored and B typed, Popraw_standard receives A as the row to find and B as its new code.
    const QString kod = Edit1->text(), nazwa = Edit2->text(), edytowany = Edytowany_standard;
    const bool edycja = this == Edytowanie_st;
    if (!Wykonaj_akcje([&](Stanowisko& st) {
            if (edycja)
                Popraw_standard(st, edytowany, kod, nazwa);
            else
                Dodaj_standard(st, kod, nazwa);
        }))
        return;
    if (edycja) Edytowany_standard.clear();
    Odswiez_standardy();
    close();
}

TStandardy::TStandardy(QWidget* parent) : TLista(QStringLiteral("Standardy pokoi"), "KOD_S", nullptr, nullptr, parent) {
    setObjectName("TStandardy");
    resize(360, 280);
    Dodawaj = Dodaj_przycisk("Dodawaj", QStringLiteral("Nowy standard"));
    Edytuj = Dodaj_przycisk("Edytuj", QStringLiteral("Popraw"));
    Usuwaj = Dodaj_przycisk("Usuwaj", QStringLiteral("Usuń"));
    RxDBGrid1->setColumns(
        {{"KOD_S", QStringLiteral("Kod"), 40, Qt::AlignCenter}, {"STAND", QStringLiteral("Standard"), 200}});
    auto* menu = new QMenuBar(this);
    layout()->setMenuBar(menu);
    ui::connectGuarded(menu->addMenu(QStringLiteral("&Menu"))->addAction(QStringLiteral("&Zamknij")),
                       &QAction::triggered, this, [this](bool) { close(); });
    QMenu* e = menu->addMenu(QStringLiteral("&Edycja"));
    // Ties one handler to both the menu entry and the button, so the two cannot drift apart. The
    // outer lambda captures by reference and must not outlive the constructor; the inner ones copy
    // the handler.
    auto item = [&](const QString& text, QToolButton* b, void (TStandardy::*h)(), QKeySequence key = {}) {
        QAction* a = e->addAction(text);
        if (!key.isEmpty()) a->setShortcut(key);
        ui::connectGuarded(a, &QAction::triggered, this, [this, h](bool) { (this->*h)(); });
        ui::connectGuarded(b, &QToolButton::clicked, this, [this, h](bool) { (this->*h)(); });
    };
    item(QStringLiteral("&Nowy standard"), Dodawaj, &TStandardy::DodawajClick, Qt::Key_Insert);
    item(QStringLiteral("&Edytuj"), Edytuj, &TStandardy::EdytujClick);
    item(QStringLiteral("&Usuń"), Usuwaj, &TStandardy::UsuwajClick, Qt::Key_Delete);
}

void TStandardy::Odswiez() {
    // The query reads within this transaction, so it has to be running before the opening.
    Proc->IBTransaction1.ensureStarted();
    Query1.setSql(Zapytanie_standardow());
    Query1.open();
    Przyciski();
}

// The dialog object is reused, so the texts of the previous entry are removed before it is shown.
void TStandardy::DodawajClick() {
    Dodawanie_st->Edit1->clear();
    Dodawanie_st->Edit2->clear();
    Dodawanie_st->show();
    Dodawanie_st->Edit1->setFocus();
}

void TStandardy::EdytujClick() {
    if (Query1.isEmpty()) return;
    Edytowany_standard = Query1.asString("KOD_S");
    Edytowanie_st->Edit1->setText(Edytowany_standard);
    Edytowanie_st->Edit2->setText(Query1.asString("STAND"));
    Edytowanie_st->show();
    Edytowanie_st->Button1->setFocus();
}

// The code is read before the question is asked. The list is reloaded and set to its first row
// even after a No or a failed removal.
void TStandardy::UsuwajClick() {
    if (Query1.isEmpty()) return;
    const QString kod = Query1.asString("KOD_S");
    if (msg::askYesNo(msg::applicationCaption(), QStringLiteral("Czy na pewno usunąć standard ?")))
        Wykonaj_akcje([&](Stanowisko& st) { Usun_standard(st, kod); });
    Odswiez();
    Query1.first();
}
