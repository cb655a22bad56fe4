#pragma once
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>
#include "core/Uprawnienia.h"

class QObject;

// The hint of a command whose window is not part of the program yet.
inline const QString Tekst_niedostepne = QStringLiteral("Dostępne w kolejnej wersji programu");
// The hint of a command the logged-in user has no right to.
inline const QString Tekst_bez_uprawnien =
    QStringLiteral("Brak uprawnień do tej operacji. Uprawnienia nadaje administrator programu.");
// The hint of a command of a part of the program the settings switch off.
inline const QString Tekst_wylaczone_w_ustawieniach =
    QStringLiteral("Wyłączone w ustawieniach programu (Administrator, Ustawienia).");

// The window class whose controls a registered window carries is its objectName.
void Zarejestruj_okno_uprawnien(QObject* okno);
// The same for a window whose objectName is not its class (the list windows).
void Zarejestruj_okno_uprawnien(QObject* okno, const QString& klasa);
void Wyrejestruj_okno_uprawnien(QObject* okno);
// The registered window of a class (null when none).
QObject* Okno_uprawnien(const QString& klasa);

// Sets one control of a registered window (every child of that name) enabled or disabled, a
// disabled one hinted with the reason; false when the window or control is missing.
bool Ustaw_kontrolke(const QString& okno, const QString& kontrolka, bool wlaczona,
                     const QString& powod = Tekst_bez_uprawnien);

// Reads the user's three rows. A column grants when it holds 1; a missing row grants none of its
// rights. A failed read shows a Polish message, disables every bound control and gives nothing.
std::optional<QSet<QString>> Czytaj_uprawnienia(const QString& kod_uzytkownika);
// Sets every bound control of the registered windows by the rights read.
void Zastosuj_uprawnienia(const QSet<QString>& prawa);
// Both at once; false after a failed read (everything bound then disabled).
bool Zastosuj_uprawnienia(const QString& kod_uzytkownika);
// Every bound control of the registered windows disabled: the state before any rights are read.
void Wylacz_uprawnienia();
// Runs after every application of the rights while `okno` lives: a window takes back what the
// rights enabled but it cannot do yet.
void Po_uprawnieniach(QObject* okno, std::function<void()> f);

// Switches of the optional modules by the settings copies, each "T" enables: the fiscal
// printer menu (Drukarka_fiskalna), telephone charges (Centrala_telefoniczna) and bar charges
// (Program_gastronomiczny), on the main window and the stay windows.
void Zastosuj_przelaczniki_modulow();

// Bound controls of a registered window's class that it does not carry (for its own tests).
QStringList Brakujace_kontrolki(const QString& okno);
