#pragma once
// "Łączenie rezerwacji": the base reservation, the chosen ones and those that may be chosen. The
// chosen set and the base live in the window's model, never in shared marks.
#include "core/ui/Okno_laczenia.h"
#include "reservations/Laczenie_rezerwacji.h"

#include <functional>

class TLaczenie_re : public TOkno_laczenia {
    Q_OBJECT
public:
    explicit TLaczenie_re(QWidget* parent = nullptr);

    // TRezerwa::PolaczClick: opened (or opened anew) for the reservation and shown.
    void Otworz(int id_rez);
    const Laczenie_rezerwacji& Model() const { return model_; }

    void DodajClick() override;
    void UsunClick() override;
    void Button1Click() override;
    void Zmiana_spos() override;
    void Zmiana_osnoc() override;
    void Zmiana_ilosci() override;
    void Zmiana_gr_cen() override;
    void Odswiez_rezerwacje_wybrane();
    void Odswiez_rezerwacje_do_wyboru();

    // After the merge: the list refreshed.
    std::function<void(int id_rez)> Po_polaczeniu;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void pokaz_osoby();
    void wypelnij(QTableWidget* siatka, const QList<Pozycja_laczenia>& pozycje);

    Laczenie_rezerwacji model_;
};

extern TLaczenie_re* Laczenie_re;
