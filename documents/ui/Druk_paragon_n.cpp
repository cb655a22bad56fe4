/*
 * Asks whether to print a receipt on the ordinary printer and, on OK, reads it from the database
 * and prints it or writes a PDF. Pokaz notes the document in Tag and collects follow-up actions in
 * potem_, which wait until the dialog is hidden, by whichever button.
 */
#include "documents/ui/Druk_paragon_n.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/ui/Drukowanie.h"
#include "core/ui/Lista.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "platform/report/ui/Print.h"
#include "platform/ui/Guarded.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TDruk_pa_n* Druk_pa_n = nullptr;

TDruk_pa_n::TDruk_pa_n(QWidget* parent) : ui::Form(parent) {
    setObjectName("TDruk_pa_n");
    setWindowTitle(QStringLiteral("Drukowanie paragonu"));
    Label1 = new QLabel(QStringLiteral("Czy wydrukować paragon"), this);
    Label2 = new QLabel(QStringLiteral("na zwykłej drukarce ?"), this);
    for (QLabel* l : {Label1, Label2}) l->setAlignment(Qt::AlignCenter);
    auto* p = Przyciski_ok_anuluj(this, Button1, Button2);
    p->addStretch();
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1);
    l->addWidget(Label2);
    l->addLayout(p);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TDruk_pa_n::Pokaz(int id_dok, std::function<void()> potem) {
    Tag = id_dok;
    // Actions add up over repeated calls and keep their order. An empty one is left out, since
    // calling it later would throw.
    if (potem) potem_.push_back(std::move(potem));
    show();
    raise();
    Button1->setFocus();
}

void TDruk_pa_n::Button1Click() {
    const int id = Tag;
    const Paragon_do_druku p = Wynik_akcji([&](Stanowisko& st) { return Czytaj_paragon_do_druku(st, id); });
    QString komunikat;
    try {
        komunikat = Drukuj_lub_pdf(Paragon_do_wydruku(p), Plik_paragonu(p, Data_dzis()), Katalog_pdf);
    } catch (const report::Error& e) {
        // Nothing printed: the dialog stays open.
        msg::showMessage(e.message());
        msg::abortSilently();
    }
    close();
    if (!komunikat.isEmpty()) msg::showMessage(komunikat);
}

// Closed (hidden) by any way: what follows the dialog comes now; minimising is no close.
void TDruk_pa_n::hideEvent(QHideEvent* e) {
    ui::Form::hideEvent(e);
    if (e->spontaneous()) return;
    std::vector<std::function<void()>> potem;
    // The list is emptied before anything runs, so no action runs twice and a new Pokaz starts a
    // fresh list.
    potem.swap(potem_);
    // The zero timer lets this hide event finish first.
    for (auto& p : potem) QTimer::singleShot(0, this, std::move(p));
}
