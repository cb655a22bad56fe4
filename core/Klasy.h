#pragma once
#include "core/Kwota.h"

// Money values of one document line. Every step is rounded to the grosz, and the third value
// is the sum or difference of the two rounded ones, so net + VAT = gross to the grosz.
class Pozycja {
public:
    void Ustaw_cene_netto(Kwota v) { cena_netto = v; }
    void Ustaw_cene_brutto(Kwota v) { cena_brutto = v; }
    void Ustaw_upust_p(double v) { upust_p = v; }  // 10 means 10 %
    void Ustaw_ilosc(double v) { ilosc = v; }
    void Ustaw_vat_p(double v) { vat_p = v; }  // 22 means 22 %

    Kwota Upust_kw() const { return upust_kw; }  // discount per unit
    Kwota Wart_netto() const { return wart_netto; }
    Kwota Wart_vat() const { return wart_vat; }
    Kwota Wart_brutto() const { return wart_brutto; }

    // From the unit net price: discount, net, VAT from the net value, gross = net + VAT.
    void Licz_od_netto();
    // From the unit gross price: discount, gross, VAT from the gross value, net = gross - VAT.
    void Licz_od_brutto();

private:
    Kwota cena_netto;
    Kwota cena_brutto;
    double upust_p = 0;
    Kwota upust_kw;
    double ilosc = 0;
    double vat_p = 0;
    Kwota wart_netto;
    Kwota wart_vat;
    Kwota wart_brutto;
};

// The net value of a gross amount at a VAT rate, rounded as a line computed from its gross price.
Kwota Netto_z_brutto(Kwota brutto, double stawka);
