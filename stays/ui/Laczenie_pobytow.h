#pragma once
// "Łączenie pobytów": stays of the base stay's period chosen and merged into it, over the model
// stays/Laczenie_pobytow (the chosen stays are this window's own).
#include "core/ui/Okno_laczenia.h"
#include "stays/Laczenie_pobytow.h"

class TLaczenie_pb : public TOkno_laczenia {
    Q_OBJECT
public:
    explicit TLaczenie_pb(QWidget* parent = nullptr);

    // The stay list's "Połącz": refuses a settled stay; else fills and shows.
    void Pokaz(int id_pb);

    void DodajClick() override;
    void UsunClick() override;
    void Zmiana_spos() override;
    void Zmiana_osnoc() override;
    void Zmiana_ilosci() override;
    void Zmiana_gr_cen() override;
    void Button1Click() override;

    Laczenie_pobytow Model;
    int Pobyt_okna() const { return Model.Podstawowy().id_pb; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void pokaz_listy();
    void pokaz_koszt();
};

extern TLaczenie_pb* Laczenie_pb;
