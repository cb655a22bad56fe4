#pragma once
// The room plan's data: the three-month period, the room rows and the bars of the seven kinds.
// The queries run only when the plan changes; painting and hints work from this copy.
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// Nazwy_miesiecy and Numer_miesiaca are declared with the settings and defined here.

// Days since 0001-01-01 of a "yyyy-MM-dd" text (Gregorian), or INT_MIN for a malformed text.
int Dzien_z_daty(const QString& data);
// Weekday 1 (Monday) ... 7 (Sunday) of a date text.
int Dzien_tygodnia(const QString& data);

struct Okres_planu {
    int y1 = 0, m1 = 0, y2 = 0, m2 = 0, y3 = 0, m3 = 0;
    int d1 = 0, d2 = 0, d3 = 0;
    QString poczatek;        // day 1 of month 1
    QString koniec;          // day 31 of month 3, whatever its length
    QString pierwszy_dzien;  // day 1 of the shown month
    int Dzien_tyg_okresu = 1;
    int Dzien_tyg_miesiaca = 1;

    static Okres_planu Dla(int rok, int miesiac);
    int Kolumny() const { return d1 + d2 + d3; }  // last day column
    int Kolumna(const QString& data) const;       // column of a date (1 = period start)
    QString Data_kolumny(int kolumna) const;
    int Dzien_kolumny(int kolumna) const;    // day of the month
    int Miesiac_kolumny(int kolumna) const;  // 1, 2 or 3 (which of the three months)
    int Dzien_tyg_kolumny(int kolumna) const;
};

enum Rodzaj_paska {
    Rez_niepotwierdzona,
    Rez_potwierdzona,
    Pobyt_aktualny,
    Pobyt_zakonczony,
    Pokoj_nieczynny,
    Obiekt_nieczynny,
    Overbooking_plan,
    Liczba_rodzajow
};

struct Pokoj_planu {
    int nr_pok = 0;
    int miejsca = 0;
    QString Etykieta() const;  // "101 (2)"
};

// One record of a plan query: room, first and last day, guest's name.
struct Rekord_planu {
    int nr_pok = 0;
    QString data_roz, data_zak, nazwa;
};

// A record laid on the plan: its row and its first and last columns (which may lie outside
// the period: below 1 or beyond the last column).
struct Pasek_planu {
    int wiersz = 0;  // room row (2 = first room)
    int nr_pok = 0;
    int kol_roz = 0, kol_zak = 0;
    QString nazwa;
};

class TPlan_model {
public:
    TPlan_model();

    // Shown month.
    int Rok() const { return rok_; }
    int Miesiac() const { return miesiac_; }
    QString Nazwa_miesiaca() const { return Nazwy_miesiecy.value(miesiac_); }
    void Ustaw_miesiac(int rok, int miesiac);  // the login's current month
    const Okres_planu& Okres() const { return okres_; }

    // Navigation: each returns true when the month or the year changed (then the plan must be
    // read again); every press sets the scroll request.
    bool Wstecz_rok();
    bool Naprzod_rok();
    bool Wstecz();
    bool Naprzod();
    bool Wstecz_rok_aktywny() const;
    bool Naprzod_rok_aktywny() const;
    bool Wstecz_aktywny() const;
    bool Naprzod_aktywny() const;
    static constexpr int Rok_min = 2003;
    static constexpr int Rok_max = Rok_graniczny;

    bool Przewin_plan = true;

    // Overbooking on ("T"): the seventh kind is read and drawn.
    bool overbooking = false;

    // Reads the rooms and the seven kinds for the shown month from the database (shared
    // connection of the data module). today/now default to the clock.
    void Wczytaj(const QString& dzis = {}, const QString& teraz = {});
    // Fills the plan from rows read elsewhere (tests, benchmarks): rooms in any order, records of
    // each kind in the queries' order (room, then first day).
    void Wypelnij(std::vector<Pokoj_planu> pokoje,
                  const std::array<std::vector<Rekord_planu>, Liczba_rodzajow>& rekordy, const QString& dzis = {});

    const std::vector<Pokoj_planu>& Pokoje() const { return pokoje_; }
    const std::vector<Pasek_planu>& Paski(int rodzaj) const { return paski_[rodzaj]; }
    int Wiersz_pokoju(int nr_pok) const;  // -1 when the room has no row
    QString Dzis() const { return dzis_; }
    int Kolumna_dzis() const { return kol_dzis_; }  // 0 when today is outside the period

    // The SQL of the seven plan queries (kind order) and of the room list, with their bound
    // values for the period; used by the load and by the benchmark's bare fetch.
    static QString Sql_pokoi();
    static QString Sql_rodzaju(int rodzaj);
    static db::Params Parametry(int rodzaj, const Okres_planu& okres, const QString& dzis, const QString& teraz);

private:
    void Ustaw_okres();
    void Uloz(const std::array<std::vector<Rekord_planu>, Liczba_rodzajow>& rekordy);

    int rok_ = 2001, miesiac_ = 1;
    Okres_planu okres_;
    std::vector<Pokoj_planu> pokoje_;
    std::array<std::vector<Pasek_planu>, Liczba_rodzajow> paski_;
    QString dzis_;
    int kol_dzis_ = 0;
};
