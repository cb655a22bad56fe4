#pragma once
// User rights: 90 flags in BLOKADA_A (A1-A28), BLOKADA_B (B1-B35) and BLOKADA_C (C1-C27), one
// row per user. A right enables or disables the menu items and buttons bound to it.
//
// The bindings are one table (Prawa()): right -> (window class, control name). A window
// registers itself once it exists (Zarejestruj_okno_uprawnien(this) with its objectName set to
// its class name, e.g. "TFirmy"); its bound controls are found by objectName among its
// children (QAction, QWidget, QMenu) when the rights are applied.
#include "core/Stanowisko.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

class QObject;

// The built-in administrator: known by its fixed code, shown by its name. Its rights are never
// edited, it is neither deleted nor archived, and no other user may take its name.
inline const QString Kod_administratora = QStringLiteral("ADM");
inline const QString Nazwa_administratora = QStringLiteral("Admin");

struct Kontrolka_prawa {
    const char* okno;       // window class, e.g. "TFirmy"
    const char* kontrolka;  // objectName of the menu item or button, e.g. "Nowygo1"
};

struct Prawo {
    const char* kolumna;  // "A1" ... "C27"
    int pole_edytora;     // n of the rights editor's box CBn
    std::vector<Kontrolka_prawa> kontrolki;
};

// The 90 rights in the order the login applies them (A1-A28, B1-B35, C1-C27).
const std::vector<Prawo>& Prawa();

// The rights a user holds: the columns ("A1" ... "C27") that read "1" in the user's rows of
// BLOKADA_A, BLOKADA_B and BLOKADA_C. A user without a row holds none of that table's rights.
QSet<QString> Prawa_uzytkownika(Stanowisko& st, const QString& kod_uzytkownika);
