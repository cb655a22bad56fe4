#include "core/Klasy.h"

void Pozycja::Licz_od_netto() {
    upust_kw = Kwota::procent(cena_netto, upust_p);
    wart_netto = Kwota::iloczyn(ilosc, cena_netto - upust_kw);
    wart_vat = Kwota::vat_od_netto(wart_netto, vat_p);
    wart_brutto = wart_netto + wart_vat;
}

void Pozycja::Licz_od_brutto() {
    upust_kw = Kwota::procent(cena_brutto, upust_p);
    wart_brutto = Kwota::iloczyn(ilosc, cena_brutto - upust_kw);
    // A rate of -100 would divide by zero; rates are never negative, so such a line has no VAT.
    wart_vat = vat_p == -100 ? Kwota() : Kwota::vat_od_brutto(wart_brutto, vat_p);
    wart_netto = wart_brutto - wart_vat;
}

Kwota Netto_z_brutto(Kwota brutto, double stawka) {
    Pozycja p;
    p.Ustaw_cene_brutto(brutto);
    p.Ustaw_vat_p(stawka);
    p.Ustaw_ilosc(1);
    p.Ustaw_upust_p(0);
    p.Licz_od_brutto();
    return p.Wart_netto();
}
