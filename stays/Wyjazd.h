#pragma once
// Check-out of a settled stay: the departure day and hour, the archive mark, the deposits and
// parking ended when the settings say so, the bar and telephone charges moved to their archives
// and, on request, the stay's rooms marked for cleaning. One unit of work.
#include "core/Stanowisko.h"

#include <QString>

inline const QString Pobyt_nierozliczony =
    QStringLiteral("Pobytu nie można zakończyć, ponieważ nie został rozliczony !");
inline const QString Wyjazd_przed_terminem =
    QStringLiteral("Uwaga !!! Zakończenie pobytu przed zadeklarowaną datą automatycznie zwolni pokój !!!");
inline const QString Zla_data_wyjazdu = QStringLiteral("Złe ustawienie daty !!!");
inline const QString Pytanie_sprzatania = QStringLiteral("Czy zwalniane pokoje będą sprzątane ?");

struct Dane_wyjazdu {
    QString data;                  // the chosen departure, "yyyy-MM-dd"
    QString dzis;                  // today
    QString teraz;                 // now, "HH:MM"
    QString koniec_doby;           // SYSTEM.ZAK_D
    bool zwrot_depozytow = false;  // SYSTEM_2.KON_DEP "T"
    bool koniec_parkingu = false;  // SYSTEM_2.KON_PARK "T"
    bool sprzatanie = false;       // the answer to the cleaning question
};

// The departure the window proposes: the declared one, or today for a guest leaving before it
// (the warning says the room is freed, and the room plan ends the stay there).
QString Proponowana_data_wyjazdu(const QString& data_zak, const QString& dzis);

// The hour written: now when leaving today, else the end of the hotel day.
QString Godzina_wyjazdu(const Dane_wyjazdu& d);

// Refuses an unsettled stay, a stay gone meanwhile and a departure before the arrival.
void Sprawdz_wyjazd(Stanowisko& st, int id_pb, const QString& data);
// Checks again and checks the stay out.
void Zakoncz_pobyt(Stanowisko& st, int id_pb, const Dane_wyjazdu& d);
