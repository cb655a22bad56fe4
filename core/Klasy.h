#pragma once

// Money values of one document line. Every step is rounded to 0.01, and the third value
// is the sum or difference of the two rounded ones, so net + VAT = gross to the grosz.
class Pozycja {
public:
    void Ustaw_cene_netto(double v) { cena_netto = v; }
    void Ustaw_cene_brutto(double v) { cena_brutto = v; }
    void Ustaw_upust_p(double v) { upust_p = v; }  // 10 means 10 %
    void Ustaw_ilosc(double v) { ilosc = v; }
    void Ustaw_vat_p(double v) { vat_p = v; }  // 22 means 22 %

    double Upust_kw() const { return upust_kw; }  // discount per unit
    double Wart_netto() const { return wart_netto; }
    double Wart_vat() const { return wart_vat; }
    double Wart_brutto() const { return wart_brutto; }

    // From the unit net price: discount, net, VAT from the net value, gross = net + VAT.
    void Licz_od_netto();
    // From the unit gross price: discount, gross, VAT from the gross value, net = gross - VAT.
    void Licz_od_brutto();

private:
    double cena_netto = 0;
    double cena_brutto = 0;
    double upust_p = 0;
    double upust_kw = 0;
    double ilosc = 0;
    double vat_p = 0;
    double wart_netto = 0;
    double wart_vat = 0;
    double wart_brutto = 0;
    double cena_netto_po_upuscie = 0;
    double cena_brutto_po_upuscie = 0;
};
