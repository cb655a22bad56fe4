/*
 * Asks for confirmation before a stay is deleted or archived, in two windows built alike. Pokaz
 * stores the key of the stay and shows the window, and Button1Click hands that key to Usun_pobyt
 * or Archiwizuj_pobyt through Wynik_akcji and then closes. Both windows clear the shared
 * Wybrany_pobyt when they close.
 */
#include "stays/ui/Usuwanie_pobytu.h"

#include "core/Akcja.h"
#include "core/Ustawienia.h"
#include "core/ui/Przyciski.h"
#include "platform/ui/Guarded.h"
#include "stays/Usuwanie_pobytu.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TUsuwanie_pb* Usuwanie_pb = nullptr;
TArch_pb* Arch_pb = nullptr;

namespace {

// The question over "&Tak" and "&Nie" (the default).
void uloz(QWidget* okno, const QList<QLabel*>& etykiety, QPushButton*& tak, QPushButton*& nie) {
    // The layout is set on okno itself, so the labels stack in list order above the button row.
    // tak and nie are references: Przyciski_tak_nie fills the window's own Button1 and Button2,
    // which must happen before the constructors connect them.
    auto* l = new QVBoxLayout(okno);
    for (QLabel* e : etykiety) {
        e->setAlignment(Qt::AlignCenter);
        l->addWidget(e);
    }
    l->addLayout(Przyciski_tak_nie(okno, tak, nie));
}

}  // namespace

TUsuwanie_pb::TUsuwanie_pb(QWidget* parent) : ui::Form(parent) {
    setObjectName("TUsuwanie_pb");
    setWindowTitle(QStringLiteral("Usuwanie zadeklarowanego pobytu"));
    Label1 = new QLabel(QStringLiteral("Czy na pewno usunąć ... ?!"), this);
    uloz(this, {Label1}, Button1, Button2);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TUsuwanie_pb::Pokaz(int id_pb) {
    id_pb_ = id_pb;
    show();
    raise();
    Button2->setFocus();
}

void TUsuwanie_pb::Button1Click() {
    const int id = id_pb_;
    // An exception that leaves this call skips close(), so the question stays open with its key
    // kept.
    Wynik_akcji([&](Stanowisko& st) { Usun_pobyt(st, id); });
    close();
}

void TUsuwanie_pb::closeEvent(QCloseEvent* event) {
    // Done here and not in the buttons, so that "&Nie" and the window frame clear the selection
    // too.
    Wybrany_pobyt = 0;
    ui::Form::closeEvent(event);
}

TArch_pb::TArch_pb(QWidget* parent) : ui::Form(parent) {
    setObjectName("TArch_pb");
    setWindowTitle(QStringLiteral("Pobyt"));
    Label1 = new QLabel(Pytanie_archiwum_pb_1, this);
    Label2 = new QLabel(Pytanie_archiwum_pb_2, this);
    uloz(this, {Label1, Label2}, Button1, Button2);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TArch_pb::Pokaz(int id_pb) {
    id_pb_ = id_pb;
    show();
    raise();
    Button2->setFocus();
}

void TArch_pb::Button1Click() {
    const int id = id_pb_;
    Wynik_akcji([&](Stanowisko& st) { Archiwizuj_pobyt(st, id); });
    close();
}

void TArch_pb::closeEvent(QCloseEvent* event) {
    Wybrany_pobyt = 0;
    ui::Form::closeEvent(event);
}
