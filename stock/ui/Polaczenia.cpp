#include "stock/ui/Polaczenia.h"

#include "main/ui/Okno_glowne.h"
#include "main/ui/Polaczenia.h"
#include "stock/ui/Okno_vat.h"

void Polacz_okna_magazynu() {
    Okno_gl->Podlacz(QStringLiteral("StawkiVAT1"), [] {
        Odswiez_stawki_vat();
        Pokaz_okno(Vat);
    });
}
