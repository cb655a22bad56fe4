#include "core/Klasy.h"

#include "core/Zaokraglanie.h"

// Amounts are carried in whole grosze between the steps, so sums and differences are exact.

void Pozycja::Licz_od_netto() {
    const long long upust = Zaokraglij_do_calkowitej(cena_netto * upust_p);
    upust_kw = upust / 100.0;
    const long long cena = Zaokraglij_do_calkowitej(cena_netto - upust_kw, 2);
    cena_netto_po_upuscie = cena / 100.0;
    const long long netto = Zaokraglij_do_calkowitej(static_cast<double>(cena) * ilosc);
    const long long vat = Zaokraglij_do_calkowitej(static_cast<double>(netto) * vat_p / 100.0);
    wart_netto = netto / 100.0;
    wart_vat = vat / 100.0;
    wart_brutto = (netto + vat) / 100.0;
}

void Pozycja::Licz_od_brutto() {
    const long long upust = Zaokraglij_do_calkowitej(cena_brutto * upust_p);
    upust_kw = upust / 100.0;
    const long long cena = Zaokraglij_do_calkowitej(cena_brutto - upust_kw, 2);
    cena_brutto_po_upuscie = cena / 100.0;
    const long long brutto = Zaokraglij_do_calkowitej(static_cast<double>(cena) * ilosc);
    // A rate of -100 would divide by zero; rates are never negative, so such a line has no VAT.
    const double dzielnik = 100.0 + vat_p;
    const long long vat =
        dzielnik == 0.0 ? 0 : Zaokraglij_do_calkowitej(static_cast<double>(brutto) * vat_p / dzielnik);
    wart_brutto = brutto / 100.0;
    wart_vat = vat / 100.0;
    wart_netto = (brutto - vat) / 100.0;
}
