/*
 * Takes a period, computes the till and bank states for it and shows them, with a cash report on
 * request. TSt_k_b reads the two dates, runs the calculation as one action and hands dates and
 * result to TSt. TSt keeps that triple, so its labels and the printed report rest on the same
 * figures even if the period dialog is changed later. The two windows know each other only through
 * the Stan and Okres pointers, which are set from outside.
 */
#include "cash/ui/Stan_kasy.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/ui/Drukowanie.h"
#include "core/ui/Pole_kwoty.h"
#include "guests_rooms/ui/Filtr_miasta.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "platform/report/ui/Preview.h"
#include "platform/ui/Guarded.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TSt_k_b* St_k_b = nullptr;
TSt* St = nullptr;

TSt_k_b::TSt_k_b(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TSt_k_b"));
    Ustaw_okno_dialogu(this, QStringLiteral("Raport z kasy i konta bankowego"));
    Datownik1 = new QDateEdit(this);
    Datownik2 = new QDateEdit(this);
    for (QDateEdit* d : {Datownik1, Datownik2}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    // Enter confirms the period. Qt makes dialog buttons auto-default, so Anuluj has to give that
    // up or it would take Enter over when focused.
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    Button2->setAutoDefault(false);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Data początkowa:"), this), 0, 0);
    g->addWidget(Datownik1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Data końcowa:"), this), 1, 0);
    g->addWidget(Datownik2, 1, 1);
    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(przyciski);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TSt_k_b::Pokaz() {
    // Both dates go back to today at each opening; the range used last time is not kept.
    const QDate dzis = Data_z_tekstu(Data_dzis());
    Datownik1->setDate(dzis);
    Datownik2->setDate(dzis);
    show();
    raise();
    activateWindow();
}

void TSt_k_b::Button1Click() {
    const QString od = Data_z_pola(Datownik1->date()), do_ = Data_z_pola(Datownik2->date());
    // The calculation comes before close(): when it fails, Wynik_akcji shows the message and ends
    // the handler here, so the dialog stays open with its dates and TSt is not touched.
    const Stan_kasy_konta s = Wynik_akcji([&](Stanowisko& st) { return Oblicz_stan_kasy(st, od, do_); });
    close();
    if (Stan) Stan->Pokaz(od, do_, s);
}

TSt::TSt(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TSt"));
    Ustaw_okno_dialogu(this, QStringLiteral("Raport z kasy i konta bankowego"));
    auto etykieta = [this] {
        auto* l = new QLabel(this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        return l;
    };
    // Odd numbers belong to the KASA column and even ones to BANK; Pokaz fills them by the same
    // pairing.
    Label5 = etykieta();
    Label6 = etykieta();
    Label7 = etykieta();
    Label8 = etykieta();
    Label9 = etykieta();
    Label10 = etykieta();
    Button1 = new QPushButton(QStringLiteral("&Zamknij"), this);
    Button2 = new QPushButton(QStringLiteral("&Raport kasowy"), this);
    // Zamknij keeps Qt's auto-default, so Enter closes the window instead of starting a report.
    Button2->setAutoDefault(false);
    auto* g = new QGridLayout;
    auto* kasa = new QLabel(QStringLiteral("KASA"), this);
    auto* bank = new QLabel(QStringLiteral("BANK"), this);
    QFont f = kasa->font();
    f.setBold(true);
    for (QLabel* l : {kasa, bank}) {
        l->setFont(f);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    g->addWidget(kasa, 0, 1);
    g->addWidget(bank, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Stan poprzedni:"), this), 1, 0);
    g->addWidget(Label5, 1, 1);
    g->addWidget(Label6, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Bilans w wybranym okresie:"), this), 2, 0);
    g->addWidget(Label7, 2, 1);
    g->addWidget(Label8, 2, 2);
    auto* kreska = new QFrame(this);
    kreska->setFrameShape(QFrame::HLine);
    g->addWidget(kreska, 3, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Stan końcowy:"), this), 4, 0);
    g->addWidget(Label9, 4, 1);
    g->addWidget(Label10, 4, 2);
    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(przyciski);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { close(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
    // The preview is a replaceable function; this default opens it with the window as parent.
    Podglad = [this](const report::Document& d) { report::preview(d, this); };
}

void TSt::Pokaz(const QString& od, const QString& do_, const Stan_kasy_konta& s) {
    // State and period are stored together, since Button2Click prints from these copies and not
    // from the labels. A second call replaces all three, so an open window simply moves to the new
    // period.
    stan_ = s;
    okres_od_ = od;
    okres_do_ = do_;
    setWindowTitle(Tytul_stanu_kasy(od, do_));
    Label5->setText(Tekst_kwoty(s.kasa.poprzedni));
    Label7->setText(Tekst_kwoty(s.kasa.bilans));
    Label9->setText(Tekst_kwoty(s.kasa.koncowy()));
    Label6->setText(Tekst_kwoty(s.bank.poprzedni));
    Label8->setText(Tekst_kwoty(s.bank.bilans));
    Label10->setText(Tekst_kwoty(s.bank.koncowy()));
    show();
    raise();
    activateWindow();
}

void TSt::Button2Click() {
    // The period is empty until Pokaz has run, and without it there is nothing to report on.
    if (okres_od_.isEmpty()) return;
    const QString od = okres_od_, do_ = okres_do_;
    const QString dzis = Data_dzis();
    // The work area is taken before the rule runs, because the rule works under it. The stored
    // stan_ is passed in rather than computed again, so the totals handed to the report are the
    // ones on screen.
    obszar_.Wez();
    report::Document d = Uloz_wydruk(
        [&] { return Wynik_akcji(obszar_, [&](Stanowisko& st) { return Raport_kasowy(st, od, do_, stan_, dzis); }); });
    Podglad(d);
}
