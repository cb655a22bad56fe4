#pragma once
// The two A4 pages of the KT-1 form: page 1 with the object's data and its answer circles,
// page 2 with the month's figures; filled, or blank for filling in by hand.
#include "platform/report/Report.h"
#include "reports/Dane_gus.h"
#include "reports/Kt1.h"

#include <vector>

inline const QString Podpis_pusty_kt1 = QStringLiteral("za miesiąc ....  200....r.");

// "za miesiąc 02. 2004r."
QString Podpis_miesiaca_kt1(int rok, int miesiac);

// The answer circles of page 1 by the numbers of the form's shapes: 27-40 the kinds 1-14, 42 and
// 43 the kinds 16 and 17, 44-52 the categories 1-9, 53 and 54 the seasonality, 55-66 the months
// of a seasonal object. Codes without a printed answer mark nothing.
std::vector<int> Kolka_strony_1(const Dane_gus& d);

struct Strona_1_kt1 {
    QString podpis = Podpis_pusty_kt1;
    Dane_gus dane;           // texts printed as they are; a blank form has them empty
    std::vector<int> kolka;  // shapes drawn
};

// Page 1 of the month from the GUS row.
Strona_1_kt1 Wypelnij_strone_1(Stanowisko& st, int rok, int miesiac);

report::Report Uklad_kt1_strona_1(const Strona_1_kt1& s);
report::Report Uklad_kt1_strona_2(const Strona_2_kt1& s);
// One page laid out. Throws report::Error.
report::Document Kt1_strona_1(const Strona_1_kt1& s);
report::Document Kt1_strona_2(const Strona_2_kt1& s);
