#pragma once
// The state of the till (KP - KW) and of the bank account (BP - BW) over a period: before it, its
// balance and at its end, summed exactly along the kind and date indexes of L_KASA. Every year and every user
// counts; a commission BW counts like any other. And the cash report of the period: the till's
// documents written to the work area's TEMP_08, its header row to TEMP_07, laid out.
#include "core/Kwota.h"
#include "core/Stanowisko.h"
#include "platform/report/Report.h"

#include <QString>

struct Stan_rachunku {
    Kwota poprzedni, bilans;
    Kwota koncowy() const { return poprzedni + bilans; }
};
struct Stan_kasy_konta {
    Stan_rachunku kasa, bank;
    Kwota przychod, rozchod;  // KP and KW of the period
};

// od and do_ as "yyyy-MM-dd"; before: DATA < od; in the period: od <= DATA <= do_ (none when od
// is after do_).
Stan_kasy_konta Oblicz_stan_kasy(Stanowisko& st, const QString& od, const QString& do_);
// "Raport z kasy i konta bankowego za okres od ... do ...".
QString Tytul_stanu_kasy(const QString& od, const QString& do_);

// The cash report's layout: firma LINIA_1 to LINIA_3, b the city and day, c the title, i the
// period, d and e the takings and payments, f the state before, g the state after; the lines are
// TEMP_08's columns AA to II.
report::Report Uklad_raportu_kasowego(const QStringList& firma, const QString& b, const QString& c, const QString& i,
                                      const QString& d, const QString& e, const QString& f, const QString& g);

// The cash report of the period with the states the state window shows: lines ordered by date,
// kind and number; the counterparty the company when ID_FI is not 0, else the guest, cut to 38.
report::Document Raport_kasowy(Stanowisko& st, const QString& od, const QString& do_, const Stan_kasy_konta& stan,
                               const QString& dzis);
