/*
 * Ties menu entries, found by their text names, to the Pokaz method of the matching report window.
 * The lambdas capture nothing and read the global window pointer when they run, so a window may be
 * created after this call but must exist before its entry is chosen. Okno_gl must exist already. A
 * misspelt entry name is not caught by the compiler.
 */
#include "reports/ui/Polaczenia.h"

#include "main/ui/Okno_glowne.h"
#include "reports/ui/Ksiazka_mel.h"
#include "reports/ui/Raport_asortymentu.h"
#include "reports/ui/Raport_klimat.h"
#include "reports/ui/Raport_kt1.h"
#include "reports/ui/Raport_prac.h"
#include "reports/ui/Rejestr_vat.h"
#include "reports/ui/Statystyka.h"
#include "reports/ui/Ustawienia_gus.h"

void Polacz_okna_raportow() {
    Okno_gl->Podlacz(QStringLiteral("Wydrukksikimeldunkowej1"), [] { Ksm->Pokaz(); });
    Okno_gl->Podlacz(QStringLiteral("SprawozdanieKT1dlaGUS1"), [] { Kt1->Pokaz(); });
    Okno_gl->Podlacz(QStringLiteral("DanedlaGUSu1"), [] { Ust_gus->Pokaz(); });
    Okno_gl->Podlacz(QStringLiteral("Raportopatyklimatycznej1"), [] { Rap_klimat->Pokaz(); });
    Okno_gl->Podlacz(QStringLiteral("Raportwgpracownikw1"), [] { Rap_prac->Pokaz(); });
    Okno_gl->Podlacz(QStringLiteral("RejestrVAT1"), [] { Rejestr->Pokaz(); });
    Okno_gl->Podlacz(QStringLiteral("Sprzedazakupwgasortymentu1"), [] { Asortyment->Pokaz(); });
    Okno_gl->Podlacz(QStringLiteral("Statystykaoboeniaobiektu1"), [] { Wykres_stat_1->Pokaz(); });
    Okno_gl->Podlacz(QStringLiteral("Wykresobrotwobiektu1"), [] { Wykres_stat_2->Pokaz(); });
}
