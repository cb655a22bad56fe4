#pragma once
// The board plan of one booking (a reservation or a stay) in the TEMP_09 rows of the caller's
// work area: one row per day with whole and half portions of five meals and their charged flags.
// The planner edits it a week at a time; in split mode the rows of the part that stays ('L') and
// of the new part ('P') share each day's total.
//
// TEMP_09, the engine's work table:
// - written by the loads of the forms and windows that show a plan (Wczytaj_plan_rezerwacji for
//   the reservation edit, information and check-in; the stay loads of stays/Edycja_pobytu and
//   stays/Informacja_pobyt; the splits), by Przygotuj_plan, Wyzywienie_domyslne and the planner;
// - read back by the saves (KOP_ZAWART_BAZA_WYZ in the reservation and stay saves and splits),
//   the costs (Koszt_wyzywienia) and the information window (Informacja_wyzywienie).
//
// Every routine runs in the workstation's transaction and never commits; the window's unit of
// work does.
#include "core/Kwota.h"
#include "core/Stanowisko.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace wyzywienie {

inline constexpr int kPosilkow = 5;
inline constexpr int kIlosci = 2 * kPosilkow;  // whole and half portions of each meal
inline constexpr int kDni = 7;
inline constexpr int kMaks = 200;  // the most a count shows and stores

// Count k (0..9) of a day: MENU_1, MENU_1B, MENU_2, MENU_2B ... MENU_5B.
QString Kolumna(int k);
// Row captions of the week windows: "Śniadanie", "Obiad", "Kolacja", "Obiadokol.", "Prowiant".
const QStringList& Posilki();
// "Poniedziałek" ... "Niedziela".
const QStringList& Dni_tygodnia();

// The Monday on or before a day; days as "yyyy-MM-dd".
QString Poniedzialek(const QString& data);
QString Dzien_po(const QString& data, int dni);

using Ilosci = std::array<int, kIlosci>;

struct Dzien {
    QString data;
    bool wlaczony = false;  // within the booking
    Ilosci ilosc{};
    Ilosci limit{};  // split mode: the day's total of both parts as loaded
};

// Board settings the fill and the default plan read (settings copies of SYSTEM_2).
struct Ustawienia_wyz {
    std::array<bool, kPosilkow> dzien_1{};      // WYZ_1A..5A: served on the first day of a night
    std::array<bool, kPosilkow> dzien_2{};      // WYZ_1B..5B: served on the day after
    std::array<bool, kPosilkow> obowiazkowy{};  // OB_SN..OB_PR: part of every booking's board
    bool kalkulacja = false;                    // KALK_WYZ: board is charged
};
// From the program's settings copies.
Ustawienia_wyz Ustawienia_z_kopii();

// Board charge of this workstation's plan, summed in grosze by the database: part 'L' or 'P'
// only those rows, any other letter every row. 0 when board is not charged or there are no rows.
Kwota Koszt_wyzywienia(Stanowisko& st, const QString& czesc, bool kalkulacja);
// Board charge of the stored plans of several reservations joined into one: each day's counts
// summed, a meal charged that day when any of the plans charged it.
Kwota Koszt_planow_rezerwacji(Stanowisko& st, const QList<int>& rezerwacje, bool kalkulacja);

// Makes this workstation's plan hold one row per day from the arrival to the departure: drops the
// rows outside, adds zero rows (ZEROWANIE_WYZ) for the missing days before and after. Refuses a
// departure before the arrival. Returns the days it added.
QStringList Przygotuj_plan(Stanowisko& st, const QString& przyjazd, const QString& wyjazd);

// The default plan a new booking saves: every compulsory meal served that day (first-day setting
// on the arrival, last-day setting on the departure, either between) gets the adults in whole and
// the children in half portions; breakfast not served that day is 0; other meals keep their counts.
// With `tylko_dni` given, only those days of the period are set.
void Wyzywienie_domyslne(Stanowisko& st, const QString& przyjazd, const QString& wyjazd, int dorosli, int dzieci,
                         const Ustawienia_wyz& u, const QStringList* tylko_dni = nullptr);

// The planner: the shown week over this workstation's plan. Tag 1-4 one booking (part "C"),
// 5 the part that stays ("L"), 6 the new part ("P") of a split; 0 while closed.
class Planer {
public:
    int Tag() const { return tag_; }
    bool Otwarty() const { return tag_ != 0; }
    bool Podzial() const { return tag_ >= 5; }
    QString Czesc() const;
    const QString& Pierwszy() const { return pierwszy_; }
    const QString& Ostatni() const { return ostatni_; }
    const std::array<Dzien, kDni>& Tydzien() const { return dni_; }
    const std::array<bool, kPosilkow>& Platne() const { return platne_; }
    bool Poprzedni_wlaczony() const { return poprzedni_; }
    bool Nastepny_wlaczony() const { return nastepny_; }

    // Opens the plan of a booking from `pierwszy` to `ostatni` on the week of the first day.
    // Normal mode first makes the rows cover the period. Opened again while open, it stores the
    // shown week before anything else, so no edit is lost.
    void Otworz(Stanowisko& st, int tag, const QString& pierwszy, const QString& ostatni);

    // Edits of the shown week; they reach the rows when the week is stored.
    // A count outside 0-200, or in split mode above the day's total, is refused.
    void Ustaw_ilosc(int dzien, int k, int wartosc);
    void Ustaw_platne(int posilek, bool platny);

    void Zapisz_tydzien(Stanowisko& st);
    // Store the shown week, then show the next or the previous one.
    void Nastepny_tydzien(Stanowisko& st);
    void Poprzedni_tydzien(Stanowisko& st);
    // Zero counts of every day of the plan (charged flags stay).
    void Czysc(Stanowisko& st);
    // Clear, then serve each meal by the first-day and last-day settings: adults in whole,
    // children in half portions.
    void Wylicz(Stanowisko& st, int dorosli, int dzieci, const Ustawienia_wyz& u);
    // Stores the shown week and closes (Tag 0). When storing fails the planner stays open.
    void Zamknij(Stanowisko& st);
    // Closes without storing: the plan's work rows are being dropped with their area.
    void Porzuc() { tag_ = 0; }

    // The week's steps, for the windows that drive them one by one.
    void Zeruj_tydzien();
    void Ustaw_tydzien(const QString& poniedzialek);
    void Wczytaj_tydzien(Stanowisko& st, const QString& poniedzialek);

private:
    void przejdz(Stanowisko& st, const QString& poniedzialek);

    int tag_ = 0;
    QString pierwszy_, ostatni_;
    std::array<Dzien, kDni> dni_{};
    std::array<bool, kPosilkow> platne_{true, true, true, true, true};
    bool poprzedni_ = false;
    bool nastepny_ = false;
};

}  // namespace wyzywienie
