#include "cash/ui/Polaczenia.h"

#include "cash/ui/Druk_kasy.h"
#include "cash/ui/Kasa.h"
#include "main/Filtrowanie.h"
#include "main/ui/Okno_glowne.h"
#include "main/ui/Polaczenia.h"

void Polacz_okna_kasy() {
    static Druk_kasy_okien druk;
    Ustaw_druk_kasy(&druk);
    const std::pair<const char*, QString> menu[] = {
        {"Kasaprzyjmie1", "KP"}, {"Kasawyda1", "KW"}, {"Bankprzyjmie1", "BP"}, {"Bankwyda1", "BW"}};
    for (const auto& [pozycja, typ] : menu) {
        TRejestr_kasy* r = Rejestr_kasy(typ);
        if (!r) continue;
        const bool kp = typ == "KP", kw = typ == "KW", bp = typ == "BP";
        r->Dodawanie = kp ? Dodawanie_kp : kw ? Dodawanie_kw : bp ? Dodawanie_bp : Dodawanie_bw;
        r->Edytowanie = kp ? Edytowanie_kp : kw ? Edytowanie_kw : bp ? Edytowanie_bp : Edytowanie_bw;
        r->Usuwanie = kp ? Usuwanie_kp : kw ? Usuwanie_kw : bp ? Usuwanie_bp : Usuwanie_bw;
        r->Informowanie = kp ? Informowanie_kp : kw ? Informowanie_kw : bp ? Informowanie_bp : Informowanie_bw;
        Zarejestruj_odswiezanie_filtru(typ, [r] { r->Odswiez(); });
        if (Okno_gl)
            Okno_gl->Podlacz(QString::fromLatin1(pozycja), [r] {
                r->Odswiez();
                Pokaz_okno(r);
                r->KoniecClick();
            });
    }
}
