#pragma once
// User rights: 90 flags in BLOKADA_A (A1-A28), BLOKADA_B (B1-B35) and BLOKADA_C (C1-C27), one
// row per user. A right enables or disables the menu items and buttons bound to it.
//
// The bindings are one table (Prawa()): right -> (window class, control name). A window
// registers itself once it exists (Zarejestruj_okno_uprawnien(this) with its objectName set to
// its class name, e.g. "TFirmy"); its bound controls are found by objectName among its
// children (QAction, QWidget, QMenu) when the rights are applied.
#include <QString>
#include <QStringList>

#include <vector>

class QObject;

struct Kontrolka_prawa {
    const char* okno;       // window class, e.g. "TFirmy"
    const char* kontrolka;  // objectName of the menu item or button, e.g. "Nowygo1"
};

struct Prawo {
    const char* kolumna;    // "A1" ... "C27"
    int pole_edytora;       // n of the rights editor's box CBn
    std::vector<Kontrolka_prawa> kontrolki;
};

// The 90 rights in the order the login applies them (A1-A28, B1-B35, C1-C27).
const std::vector<Prawo>& Prawa();

// The window class whose controls a registered window carries is its objectName.
void Zarejestruj_okno_uprawnien(QObject* okno);
void Wyrejestruj_okno_uprawnien(QObject* okno);
// The registered window of a class (null when none).
QObject* Okno_uprawnien(const QString& klasa);

// Sets one control of a registered window (every child of that name) enabled or disabled;
// false when the window or control is missing.
bool Ustaw_kontrolke(const QString& okno, const QString& kontrolka, bool wlaczona);

// Reads the user's three rows (shared query 2) and sets every bound control of the registered
// windows. A column grants when it holds 1; a missing row grants none of its rights.
void Zastosuj_uprawnienia(const QString& kod_uzytkownika);

// Switches of the optional modules by the settings copies, each "T" enables: the fiscal
// printer menu (Drukarka_fiskalna), telephone charges (Centrala_telefoniczna) and bar charges
// (Program_gastronomiczny), on the main window and the stay windows.
void Zastosuj_przelaczniki_modulow();

// Bound controls of a registered window's class that it does not carry (for its own tests).
QStringList Brakujace_kontrolki(const QString& okno);
