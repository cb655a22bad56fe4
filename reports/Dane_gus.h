#pragma once
// The object's data for the statistics office: the one GUS row, its dictionaries of kinds and
// categories, and the save of the "Dane dla GUS-u" window.
#include "core/Stanowisko.h"

#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

inline const QString Caloroczny_tekst = QStringLiteral("całoroczny");
inline const QString Sezonowy_tekst = QStringLiteral("sezonowy");

// The sixteen voivodeships in the order the window offers them.
const QStringList& Wojewodztwa();

struct Dane_gus {
    QString nazwa_obiektu, nazwa_w, powiat, miasto_gmina, miejscowosc, ulica_nr, k_p, poczta, regon;
    int rodzaj_obiektu = 0;           // KOD_RODZ of OBIEKTY; below 4 a hotel-type object
    int kategoria = 0;                // KOD_KAT of KATEGORIE
    int sezonowosc = 1;               // 1 all year, 2 seasonal
    std::array<bool, 12> miesiace{};  // M1 ... M12 = 'T'
};

// The GUS row; refuses when the table has none.
Dane_gus Czytaj_dane_gus(Stanowisko& st);

// A dictionary's rows (code, name) in the order the database returns them.
using Slownik_gus = std::vector<std::pair<int, QString>>;
Slownik_gus Rodzaje_obiektow(Stanowisko& st);
Slownik_gus Kategorie_obiektow(Stanowisko& st);
// The name of a code; empty when none matches.
QString Nazwa_kodu(const Slownik_gus& slownik, int kod);
// The code of a name (exact, case and accents included; the last match wins); 0 when none.
int Kod_nazwy(const Slownik_gus& slownik, const QString& nazwa);

// What the window holds when it saves: the texts of its choices as typed or picked.
struct Formularz_gus {
    Dane_gus dane;  // the typed fields and the month ticks; codes are taken from the texts below
    QString rodzaj, kategoria, sezonowosc;
};
// Updates the one row (every typed value a bound parameter): kind and category codes by their
// names, seasonality 2 only for the exact text "sezonowy".
void Zapisz_dane_gus(Stanowisko& st, const Formularz_gus& f);
