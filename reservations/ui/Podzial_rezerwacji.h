#pragma once
// "Podział rezerwacji": the reservation that stays (side 1, left) and the new one (side 2, right).
// The window keeps the reservation it was opened for in its model, so other reservation windows
// changing the shared selection meanwhile cannot change what it splits.
#include "core/ui/Okno_podzialu.h"
#include "reservations/Podzial_rezerwacji.h"
#include "reservations/ui/Wyzywienie.h"

#include <functional>

class TPodzial_re : public TOkno_podzialu, public Odbiorca_wyzywienia {
    Q_OBJECT
public:
    explicit TPodzial_re(QWidget* parent = nullptr);

    // TRezerwa::PodzielClick: the number held, the sides filled and the window shown; a refusal
    // (one room) is shown and the window stays closed.
    void Otworz(int id_rez);
    const Podzial_rezerwacji& Model() const { return model_; }

    void UsunClick() override;
    void DodajClick() override;
    void Zmiana_spos(int strona) override;
    void Zmiana_osnoc(int strona) override;
    void Zmiana_ilosci(int strona) override;
    void Zmiana_ilosci_d(int strona) override;
    void Zmiana_gr_cen(int strona) override;
    void Pokaz_wyzywienie(int strona) override;
    void Button1Click() override;

    void Zmiana_kosztow() override;
    QString Obszar() const override { return obszar_.Klucz(); }

    // After the split: the list refreshed.
    std::function<void(int id_rez)> Po_podziale;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void pokaz();
    void przenies(QListWidget* zrodlo);
    void zamknij_planer();

    Podzial_rezerwacji model_;
};

extern TPodzial_re* Podzial_re;
