/*
 * Ties the main window's menu items to the stock windows: each handler refreshes its list before
 * showing it, and most items also carry a test that their window exists. It also gives the
 * movement window its openers for warehouse documents.
 */
#include "stock/ui/Polaczenia.h"

#include "main/ui/Okno_glowne.h"
#include "main/ui/Polaczenia.h"
#include "stock/ui/Dokumenty_magazynowe.h"
#include "stock/ui/Grupy.h"
#include "stock/ui/Inwentaryzacja.h"
#include "stock/ui/Okno_towary.h"
#include "stock/ui/Okno_vat.h"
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
            // Puts the list into mode 0 before it is shown, whatever mode an earlier opening left.
            Grupy->Tag = 0;
            Odswiez_grupy();
            Pokaz_okno(Grupy);
        },
        [] { return Grupy != nullptr; });
    // The warehouse documents: each list refreshed, shown and on its last row.
    static const std::pair<const char*, int> listy[] = {{"Przyjciezewntrzne1", Druk_pz},
                                                        {"Wydaniezewntrzne1", Druk_wz},
                                                        {"Przychdwewntrzny1", Druk_pw},
                                                        {"Rozchdwewntrzny1", Druk_rw}};
    for (const auto& [pozycja, rodzaj] : listy) {
        // A plain copy, because a lambda cannot capture a structured binding before C++20;
        // captured by value, it outlives the loop.
        const int r = rodzaj;
        Okno_gl->Podlacz(
            QString::fromLatin1(pozycja),
            [r] {
                TLista_mag* l = Lista_mag(r);
                l->Odswiez();
                Pokaz_okno(l);
                l->KoniecClick();
            },
            [r] { return Lista_mag(r) != nullptr; });
        // The test is made once, at this moment, so both windows must exist before this function
        // runs for the opener to be registered.
        if (Ruch && Informowanie_mag(r))
            Ruch->Otwieracze[Rodzaj_mag(r).typ] = [r](int id) { Informowanie_mag(r)->Pokaz(id); };
    }
    Okno_gl->Podlacz(
        QStringLiteral("Inwentaryzacja1"),
        [] {
            Odswiez_inwentaryzacje();
            Pokaz_okno(Inwent);
        },
        [] { return Inwent != nullptr; });
    Polacz_okna_towarow();
}
