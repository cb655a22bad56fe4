/*
 * Asks for a yes or no before a reservation is deleted or archived, and chooses which of the two
 * questions to ask. Usun_rezerwacje_z_listy settles the case and opens a window with Pokaz, which
 * does not wait for the answer; the work is done later in Button1Click, on the id stored at
 * opening. Both buttons end in close(), and closeEvent then has Zamkniecie clear that id and
 * Wybrana_rezerwacja.
 */
#include "reservations/ui/Usuwanie_rezerwacji.h"

#include "core/Akcja.h"
#include "core/Ustawienia.h"
#include "core/ui/Przyciski.h"
#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"
#include "reservations/Usuwanie_rezerwacji.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TUsuwanie_re* Usuwanie_re = nullptr;
TArch_re* Arch_re = nullptr;

TPotwierdzenie_re::TPotwierdzenie_re(const QString& tytul, const QString& pytanie, QWidget* parent) : ui::Form(parent) {
    setWindowTitle(tytul);
    Label1 = new QLabel(pytanie, this);
    Label1->setAlignment(Qt::AlignCenter);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1);
    l->addLayout(Przyciski_tak_nie(this, Button1, Button2));
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
}

void TPotwierdzenie_re::Pokaz(int id) {
    id_ = id;
    show();
    raise();
    Button2->setFocus();
}

void TPotwierdzenie_re::closeEvent(QCloseEvent* event) {
    Zamkniecie();
    ui::Form::closeEvent(event);
}

TUsuwanie_re::TUsuwanie_re(QWidget* parent)
    : TPotwierdzenie_re(QStringLiteral("Usuwanie rezerwacji"), Pytanie_usuniecia, parent) {
    setObjectName("TUsuwanie_re");
    Panel4 = new QLabel(QStringLiteral("Trwa ustalanie overbookingu..."), this);
    Panel4->hide();
    layout()->addWidget(Panel4);
}

void TUsuwanie_re::Button1Click() {
    const int id = id_;
    if (Overbooking == "T") {
        Panel4->show();
        // repaint() asks for drawing at once instead of on the return to the event loop, so the
        // text can be seen while the action runs.
        repaint();
    }
    // Hides the panel on leaving the function by any path. If the action throws, close() is not
    // reached and the window stays open with its id.
    struct Ukryj {
        QLabel* p;
        ~Ukryj() { p->hide(); }
    } ukryj{Panel4};
    Wynik_akcji([&](Stanowisko& st) { Usun_rezerwacje(st, id, Overbooking); });
    close();
}

void TUsuwanie_re::Zamkniecie() {
    id_ = 0;
    Wybrana_rezerwacja = 0;
}

TArch_re::TArch_re(QWidget* parent)
    : TPotwierdzenie_re(QStringLiteral("Rezerwacje"), Pytanie_archiwum_rezerwacji, parent) {
    setObjectName("TArch_re");
}

void TArch_re::Button1Click() {
    const int id = id_;
    Wynik_akcji([&](Stanowisko& st) { Archiwizuj_rezerwacje(st, id); });
    close();
}

void TArch_re::Zamkniecie() {
    id_ = 0;
    Wybrana_rezerwacja = 0;
}

void Usun_rezerwacje_z_listy(int id_rez) {
    Wybrana_rezerwacja = id_rez;
    const Rozstrzygniecie_usuniecia r = Wynik_akcji([&](Stanowisko& st) { return Rozstrzygnij_usuniecie(st, id_rez); });
    if (!r.komunikat.isEmpty()) msg::showMessage(r.komunikat);
    // The two windows do not stand in for each other: when the one needed has not been created, no
    // question is asked.
    if (r.archiwum) {
        if (Arch_re) Arch_re->Pokaz(id_rez);
    } else if (Usuwanie_re) {
        Usuwanie_re->Pokaz(id_rez);
    }
}
