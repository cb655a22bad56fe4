#pragma once
// Board information: one booking's plan shown read-only a week at a time (this workstation's
// TEMP_09 rows, loaded by the window that opens it), and the kitchen report: per day the meals
// planned for stays and for reservations that are not archived, with its one-day printout.
#include "platform/report/Report.h"
#include "reservations/Wyzywienie.h"

namespace wyzywienie {

// Kitchen totals of one day in the order MENU_1, MENU_1B ... MENU_5B; zeros for a day without rows.
Ilosci Sumy_dnia(Stanowisko& st, const QString& data);

// The information window's week. Tag 1 one booking (only its days, moves within it); any other
// Tag the kitchen report (every day, any week).
class Informacja {
public:
    int Tag() const { return tag_; }
    bool Kuchnia() const { return tag_ != 1; }
    const QString& Pierwszy() const { return pierwszy_; }
    const QString& Ostatni() const { return ostatni_; }
    const std::array<Dzien, kDni>& Tydzien() const { return dni_; }
    // Flags of the last day of the week that has a row; booking mode only.
    const std::array<bool, kPosilkow>& Platne() const { return platne_; }
    bool Poprzedni_wlaczony() const { return poprzedni_; }
    bool Nastepny_wlaczony() const { return nastepny_; }

    // Booking mode: the week of the first day, from the rows as they stand now.
    void Otworz_rezerwacje(Stanowisko& st, const QString& pierwszy, const QString& ostatni);
    // Kitchen mode on the week of `dzis`.
    void Otworz_kuchnie(Stanowisko& st, const QString& dzis);
    void Nastepny_tydzien(Stanowisko& st);
    void Poprzedni_tydzien(Stanowisko& st);

private:
    void przejdz(Stanowisko& st, const QString& poniedzialek);

    int tag_ = 0;
    QString pierwszy_, ostatni_;
    std::array<Dzien, kDni> dni_{};
    std::array<bool, kPosilkow> platne_{};
    bool poprzedni_ = false;
    bool nastepny_ = false;
};

// Printout captions of the ten totals: "Śniadanie", "Śniadanie - połówka" ... "Prowiant - połówka".
const QStringList& Podpisy_raportu();
// "Raport ilościowy wyżywienia" for one day, its ten totals on one page.
report::Report Uklad_raportu_wyzywienia(const QString& data, const Ilosci& sumy);
report::Document Raport_wyzywienia_do_druku(Stanowisko& st, const QString& data);

}  // namespace wyzywienie
