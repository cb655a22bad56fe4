#pragma once
// The settings tables SYSTEM, SYSTEM_2 and TEMP as the settings window edits them: one row each,
// every column by name. The running program's copies of them are in core/Ustawienia*.h; a save
// writes the tables only, and the caller sets the copies again (Wczytaj_ustawienia) once the save
// has committed.
#include "core/Kwota.h"
#include "core/Odczyt_formularza.h"
#include "core/Stanowisko.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <vector>

enum class Rodzaj_ustawienia { Tekst, Liczba, Kwota };

struct Kolumna_ustawien {
    const char* tabela;
    const char* kolumna;
    Rodzaj_ustawienia rodzaj;
};

// Every column the window edits, table by table in the order the save writes them.
const std::vector<Kolumna_ustawien>& Kolumny_ustawien();

// The stored values of the three rows. A null column stays null through a save unless its control
// was given a value (an empty text on a null column keeps it null).
class Ustawienia_tabel {
public:
    QString tekst(const QString& kolumna) const;
    int liczba(const QString& kolumna, int domyslna = 0) const;
    Kwota kwota(const QString& kolumna) const;
    void ustaw_tekst(const QString& kolumna, const QString& wartosc);
    void ustaw_liczbe(const QString& kolumna, int wartosc);
    void ustaw_kwote(const QString& kolumna, Kwota wartosc);
    const QVariant& wartosc(const QString& kolumna) const;

    // The three rows as the window read them, columns it edits; a save refuses when another
    // workstation saved the settings meanwhile ("Ustawienia programu zostały w międzyczasie
    // zmienione na innym stanowisku. Otwórz okno ponownie !"). Empty: not checked.
    Odczyt_formularza odczyt;

private:
    friend Ustawienia_tabel Wczytaj_tabele_ustawien(Stanowisko& st);
    std::map<QString, QVariant> wartosci_;
};

Ustawienia_tabel Wczytaj_tabele_ustawien(Stanowisko& st);

// The lists the settings window offers: every VAT code and the users' names.
struct Wybory_ustawien {
    QStringList vat, uzytkownicy;
};
Wybory_ustawien Wczytaj_wybory_ustawien(Stanowisko& st);

// The service-code check of a save: the first of the codes KOD_PB, KOD_TEL, KOD_PARK, KOD_DEP,
// USLUGA_L1, KOD_WZ that names a service marked "Połącz" (L_TOWARY.L 'T') is refused with its
// message ("Musisz wybrać inny kod usługi łączonej !" ...). Empty and unknown codes pass.
void Sprawdz_kody_uslug(Stanowisko& st, const Ustawienia_tabel& u);

// The hotel day's hours ROZ_D and ZAK_D as "HH:MM" (an hour typed as "9:00" would sort after
// "12:00"), blank ones as empty. A day that begins before the previous one ends is refused: a bar
// charge or call of the hours between would lie in the periods of both stays of a changeover day.
// Empty counts as midnight.
inline const QString Zla_godzina_doby = QStringLiteral("Nieprawidłowa godzina %1 doby hotelowej !");
inline const QString Doba_przed_koncem_poprzedniej = QStringLiteral(
    "Początek doby hotelowej nie może być wcześniejszy niż jej koniec: opłaty baru i rozmowy z godzin między nimi "
    "należałyby do dwóch pobytów !");
void Sprawdz_dobe_hotelowa(Ustawienia_tabel& u);

// Checks the service codes and the hotel day, then writes SYSTEM, SYSTEM_2 and TEMP (one update each, no row
// condition). When OVERBOOK becomes "T" while the workstation's copy Overbooking was not "T",
// OVERBOOKING runs in the same unit. Returns whether it ran.
bool Zapisz_tabele_ustawien(Stanowisko& st, Ustawienia_tabel u);

// Yes/no boxes: "Tak" for "T", else "Nie"; only the exact text "Tak" stores "T".
QString Tak_nie(const QString& wartosc);
QString Z_tak_nie(const QString& tekst);

// The numbering pattern NR_MIES: the radio button (1-6 for "xxxx / rrrr" ... "xxxx / mm / rrrr /")
// and the monthly choice, and back. A letter outside the nine gives pattern 0.
struct Wzor_numeracji {
    int wzor = 0;
    bool miesieczna = false;
};
Wzor_numeracji Wzor_z_litery(const QString& litera);
// Monthly counting exists for the patterns 4-6 only; the others give their yearly letter.
QString Litera_wzoru(int wzor, bool miesieczna);
// The text box of DODATKI_2 a pattern holds (1-4 for Edit27-Edit30), 0 for none.
int Pole_dodatku(int wzor);

// The charging choice ROZL_OSNOC and its texts: "brak", "wg osobonoclegów", "wg cen pokoi",
// "cena ustalona"; any other text stores B.
const QStringList& Sposoby_rozliczania();
QString Tekst_sposobu_rozliczania(const QString& litera);  // empty for an unknown letter
QString Litera_sposobu_rozliczania(const QString& tekst);
