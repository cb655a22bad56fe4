#pragma once
// "Wybór pokoi": the rooms of a reservation or stay being entered, chosen from the free rooms of
// its period. The window's Tag carries the mode (1-4) or, for one run, a silent code (5-8).
#include "core/Kwota.h"
#include "core/Obszar_pracy.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "guests_rooms/Wolne_pokoje.h"
#include "platform/ui/Form.h"

#include <QStringList>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

// The caller's form as the window reads and writes it: the form's model. Each of the four forms
// (new and edited reservation, new and edited stay) keeps one and registers it under its mode.
struct Formularz_wyboru {
    // The form's values; `czytaj` brings them up to date with what the form shows, so OK reads
    // the form as it stands, not as it was when the window opened.
    QString przyjazd, wyjazd;     // "yyyy-MM-dd"
    int grupa = 1;                // price group 1-9
    int dorosli = 0, dzieci = 0;  // lowered to the beds by OK
    QString metoda;               // "wg osobonoclegów", "wg cen pokoi", "cena ustalona", ...
    Kwota cena;                   // price per person-night or fixed price
    // The work list the form's rooms are kept in, in the form's work area.
    Wybor_pokoi pokoje = Wybor_pokoi::Rezerwacja;
    const Obszar_okna* obszar = nullptr;
    // What the cost adds to the accommodation: board (an edited stay: bar, telephone, contents).
    std::function<Kwota(Stanowisko&)> koszt_dodatkowy;
    std::function<void()> czytaj;
    // Written by OK.
    QStringList lista_pokoi;  // Lista1
    Kwota koszt;              // Edit1 / Edit10
    int limit_osob = 0;       // upper limit of both person counts
    // Hooks of the form.
    std::function<void()> przywroc_daty;  // a silent run found no room: dates as entered
    std::function<void()> ukryj_panel;    // the busy panel "Sprawdzanie rezerwacji"
    std::function<void()> po_zapisie;     // OK done: the form shows its values (stays: occupants)
};

// The expected cost of the form's model: accommodation by its method plus what the form adds.
Kwota Koszt_wyboru(Stanowisko& st, const Formularz_wyboru& f);

class TWyb_pok : public ui::Form {
    Q_OBJECT
public:
    explicit TWyb_pok(QWidget* parent = nullptr);

    // The form of each mode 1-4 (index 0 unused).
    Formularz_wyboru* Formularz[5] = {};

    // Silent code of a mode and back.
    static int Kod_cichy(int tryb);
    static int Tryb_z_tagu(int tag);

    void Kolumny_grupy_cen(int grupa);
    // The computation for the caller of `tryb`; with a silent code in Tag the window stays hidden.
    // No free room: the message, the dates back in a silent run, and the handler ends silently.
    void Wyznacz(const QString& przyjazd, const QString& wyjazd, int tryb);

    void Pokaz_pokoje_wybrane();
    void Pokaz_pokoje_wolne();

    void DodajClick();
    void UsunClick();
    void Button1Click();  // OK
    void Button2Click();  // Anuluj
    void Button3Click();  // Zmiana ceny: the price dialog on the current chosen room's prices of group 9

    // The model the grids show.
    const std::vector<wolne_pokoje::Pokoj_wyboru>& Wybrane() const { return wybrane_; }
    const std::vector<wolne_pokoje::Pokoj_wyboru>& Wolne() const { return wolne_; }
    int Biezacy_wybrany() const;
    int Biezacy_wolny() const;
    void Ustaw_wybrany(int wiersz);
    void Ustaw_wolny(int wiersz);

    QTableWidget* DBGrid1;  // chosen
    QTableWidget* DBGrid2;  // free
    QLabel *Panel1, *Panel2, *Panel3, *Panel11, *Panel9, *Panel4;
    QLabel *Panel5, *Panel6, *Panel7, *Panel12, *Panel10, *Panel8;
    QPushButton *Dodaj, *Usun, *Button1, *Button2, *Button3;

private:
    void wypelnij(QTableWidget* grid, const std::vector<wolne_pokoje::Pokoj_wyboru>& pokoje);
    void Pokaz_wyposazenie_1();
    void Pokaz_wyposazenie_2();

    std::vector<wolne_pokoje::Pokoj_wyboru> wybrane_, wolne_;
    QString obszar_;  // the work area of the form served, handed over by Wyznacz
    int grupa_ = 1;
};

extern TWyb_pok* Wyb_pok;

// A silent code in Wyb_pok's Tag for the calls of one scope. A date refused before the
// computation ran would otherwise leave it there, and the next click on the rooms button would
// compute silently and show nothing.
class Cichy_wybor {
public:
    explicit Cichy_wybor(int tryb);
    ~Cichy_wybor();
    Cichy_wybor(const Cichy_wybor&) = delete;
    Cichy_wybor& operator=(const Cichy_wybor&) = delete;

private:
    int tryb_;
};

// The free-room computation as the forms call it (the window's Tag holds a silent code or not).
void Wyznacz_wolne_pokoje(const QString& przyjazd, const QString& wyjazd, int tryb);
