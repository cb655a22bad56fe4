#pragma once
// "Dzielenie pobytu": the split of the stay it was opened for into the stay that stays and a new
// one, over the model stays/Podzial_pobytu.
#include "core/ui/Okno_podzialu.h"
#include "reservations/ui/Wyzywienie.h"
#include "stays/Podzial_pobytu.h"

#include <functional>

class QListWidget;

// Side 0 of the window is the current stay (Podzial_pobytu::Obecny), side 1 the new one.
class TPodzial_pb : public TOkno_podzialu, public Odbiorca_wyzywienia {
    Q_OBJECT
public:
    explicit TPodzial_pb(QWidget* parent = nullptr);

    // The contents editor over one side's lines (31 current, 32 new), in this window's area; set
    // by the program. Closing it recomputes both sides (Zmiana_kosztow); closing this window
    // closes it.
    std::function<void(int tag)> Pokaz_zawartosc_strony;
    std::function<void()> Zamknij_zawartosc;

    // The stay list's "Podziel": refuses a settled or one-room stay; else fills and shows.
    void Pokaz(int id_pb);

    void UsunClick() override;
    void DodajClick() override;
    void Zmiana_spos(int strona) override;
    void Zmiana_osnoc(int strona) override;
    void Zmiana_ilosci(int strona) override;
    void Zmiana_ilosci_d(int strona) override;
    void Zmiana_gr_cen(int strona) override;
    void Pokaz_zawartosc(int strona) override;   // Button3 / Button5: Tag 31 / 32
    void Pokaz_wyzywienie(int strona) override;  // Button4 / Button6
    void Button1Click() override;

    void Zmiana_kosztow() override;
    QString Obszar() const override { return obszar_.Klucz(); }

    Podzial_pobytu Model;
    int Pobyt_okna() const { return Model.Pobyt().id_pb; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void przenies(QListWidget* z, Podzial_pobytu::Strona strona);
    void pokaz_pokoje();
    void pokaz_strony();

    bool otwarty_ = false;
};

extern TPodzial_pb* Podzial_pb;
