#include "stock/ui/Polaczenia.h"

#include "main/ui/Okno_glowne.h"
#include "main/ui/Polaczenia.h"
#include "stock/ui/Grupy.h"
#include "stock/ui/Okno_towary.h"
#include "stock/ui/Okno_vat.h"
#include "stock/ui/Pz.h"
#include "stock/ui/Ruch.h"
#include "stock/ui/Towary_dialogi.h"

void Polacz_okna_magazynu() {
    Okno_gl->Podlacz(QStringLiteral("StawkiVAT1"), [] {
        Odswiez_stawki_vat();
        Pokaz_okno(Vat);
    });
    Okno_gl->Podlacz(
        QStringLiteral("Towary1"),
        [] {
            Odswiez_towary();
            Pokaz_okno(Towary);
        },
        [] { return Towary != nullptr; });
    Okno_gl->Podlacz(
        QStringLiteral("Usugi1"),
        [] {
            Odswiez_uslugi();
            Pokaz_okno(Uslugi);
        },
        [] { return Uslugi != nullptr; });
    Okno_gl->Podlacz(
        QStringLiteral("Grupy1"),
        [] {
            Grupy->Tag = 0;
            Odswiez_grupy();
            Pokaz_okno(Grupy);
        },
        [] { return Grupy != nullptr; });
    Okno_gl->Podlacz(
        QStringLiteral("Przyjciezewntrzne1"),
        [] {
            Odswiez_pz();
            Pokaz_okno(PZ);
            PZ->KoniecClick();
        },
        [] { return PZ != nullptr; });
    if (Ruch && Informowanie_PZ) Ruch->Otwieracze[QStringLiteral("PZ")] = [](int id) { Info_pz(id); };
    Polacz_okna_towarow();
}
