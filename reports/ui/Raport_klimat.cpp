/*
 * Shows on screen the climate fee for the stays that arrived in a chosen period. Pokaz resets the
 * dates and clears the amounts, and Button1Click gathers the dates and rates, has Oblicz_taksy
 * compute the amounts and writes them into the four labels. Nothing is kept between clicks except
 * the label texts.
 */
#include "reports/ui/Raport_klimat.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/Ustawienia_pobytow.h"
#include "guests_rooms/ui/Filtr_miasta.h"
#include "platform/ui/Guarded.h"
#include "reports/Taksa_klimatyczna.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Starts null and must be set before the menu entry that opens the window is used.
TRap_klimat* Rap_klimat = nullptr;

TRap_klimat::TRap_klimat(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TRap_klimat"));
    Ustaw_okno_dialogu(this, QStringLiteral("Raport opłaty klimatycznej"));
    Datownik1 = new QDateEdit(this);
    Datownik2 = new QDateEdit(this);
    for (QDateEdit* d : {Datownik1, Datownik2}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    Button1 = new QPushButton(QStringLiteral("&Oblicz"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Zamknij"), this);
    // Without this, Enter pressed while this button has the focus would close the window; now it
    // goes to the default button and calculates.
    Button2->setAutoDefault(false);

    auto* okres = new QHBoxLayout;
    okres->addWidget(new QLabel(QStringLiteral("Okres od"), this));
    okres->addWidget(Datownik1);
    okres->addWidget(new QLabel(QStringLiteral("do"), this));
    okres->addWidget(Datownik2);

    auto* wyniki = new QFrame(this);
    wyniki->setStyleSheet(QStringLiteral("QFrame { background: white; }"));
    wyniki->setFrameShape(QFrame::Box);
    auto* g = new QGridLayout(wyniki);
    // Makes the four amount labels alike; right alignment and a common minimum width keep the
    // figures in one column and the frame steady as amounts grow.
    auto kwota = [wyniki] {
        auto* l = new QLabel(QStringLiteral("0,00"), wyniki);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        return l;
    };
    Label7 = kwota();
    Label8 = kwota();
    Label9 = kwota();
    Label10 = kwota();
    g->addWidget(new QLabel(QStringLiteral("Taryfa 1:"), wyniki), 0, 0);
    g->addWidget(Label7, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Taryfa 2:"), wyniki), 1, 0);
    g->addWidget(Label8, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Taryfa 3:"), wyniki), 2, 0);
    g->addWidget(Label9, 2, 1);
    auto* linia = new QFrame(wyniki);
    linia->setFrameShape(QFrame::HLine);
    // Spans both columns, so the rule separates the tariffs from the total beneath them.
    g->addWidget(linia, 3, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Razem:"), wyniki), 4, 0);
    g->addWidget(Label10, 4, 1);

    auto* l = new QVBoxLayout(this);
    l->addLayout(okres);
    l->addWidget(Button1, 0, Qt::AlignHCenter);
    l->addWidget(wyniki);
    l->addWidget(Button2, 0, Qt::AlignHCenter);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TRap_klimat::Pokaz() {
    const QDate dzis = Data_z_tekstu(Data_dzis());
    Datownik1->setDate(dzis);
    Datownik2->setDate(dzis);
    // Clears the amounts of the previous use, which would otherwise stand next to today's dates as
    // if they belonged to them.
    for (QLabel* l : {Label7, Label8, Label9, Label10}) l->setText(QStringLiteral("0,00"));
    show();
    raise();
    activateWindow();
    Button1->setFocus();
}

void TRap_klimat::Button1Click() {
    const QString od = Data_z_pola(Datownik1->date()), do_ = Data_z_pola(Datownik2->date());
    // The rates are converted anew at each click, so a changed setting applies from the next
    // calculation. Their order matters: index 0 is tariff 1, and the same index comes back in
    // taryfy.
    const std::array<Kwota, 3> stawki{Kwota::z_liczby(Taksa_1), Kwota::z_liczby(Taksa_2), Kwota::z_liczby(Taksa_3)};
    const Taksa_okresu t = Wynik_akcji([&](Stanowisko& st) { return Oblicz_taksy(st, od, do_, stawki, Zwloka_taksy); });
    // The labels are written only after the whole calculation has returned, so an exception leaves
    // the earlier four amounts together rather than a mixture of old and new.
    Label7->setText(t.taryfy[0].tekst());
    Label8->setText(t.taryfy[1].tekst());
    Label9->setText(t.taryfy[2].tekst());
    Label10->setText(t.razem.tekst());
}
