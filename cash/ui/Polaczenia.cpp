/*
 * Ties the existing cash and bank windows together through their global pointers: registers get
 * their dialogs, open-item lists their settle and print dialogs, and saved settlements a refresh
 * of the list behind them. The pointers are copied as they stand at the call, so the windows have
 * to be created first; a register or list that is null is passed over. Menu entries come on top
 * and need the main window.
 */
#include "cash/ui/Polaczenia.h"

#include "cash/ui/Druk_kasy.h"
#include "cash/ui/Kasa.h"
#include "cash/ui/Nalez_kart.h"
#include "cash/ui/Naleznosci.h"
#include "cash/ui/Stan_kasy.h"
#include "main/Filtrowanie.h"
#include "main/ui/Okno_glowne.h"
#include "main/ui/Polaczenia.h"

void Polacz_okna_kasy() {
    // Static because the print interface keeps its address and the lambdas below use it without a
    // capture, long after this function has returned.
    static Druk_kasy_okien druk;
    Ustaw_druk_kasy(&druk);
    const std::pair<const char*, QString> menu[] = {
        {"Kasaprzyjmie1", "KP"}, {"Kasawyda1", "KW"}, {"Bankprzyjmie1", "BP"}, {"Bankwyda1", "BW"}};
    for (const auto& [pozycja, typ] : menu) {
        TRejestr_kasy* r = Rejestr_kasy(typ);
        if (!r) continue;
        const bool kp = typ == "KP", kw = typ == "KW", bp = typ == "BP";
        // BW is the last branch of each chain, so a fifth type added to the table would silently
        // get the BW dialogs.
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
    // Open items, card receivables and the state report.
    Pokaz_druk_rozliczenia = [](const QString& typ, int id) { druk.Pokaz_druk(typ, id); };
    const std::pair<TLista_zaleglosci*, std::pair<TRozlicz_zaleglosc*, TDruk_zaleglosci*>> listy[] = {
        {Nalez, {Rozlicz_n, Druk_na}}, {Zobow, {Rozlicz_z, Druk_zb}}};
    for (const auto& [lista, okna] : listy) {
        if (!lista) continue;
        lista->Rozliczanie = okna.first;
        lista->Druk = okna.second;
        // Odswiez is virtual, so the base pointer captured by value refreshes the right twin.
        if (okna.first) okna.first->Po_zapisie = [lista] { lista->Odswiez(); };
    }
    if (Nalez_kart) {
        Nalez_kart->Rozliczanie = Rozlicz_nk;
        Nalez_kart->Druk = Druk_nk;
    }
    if (Rozlicz_nk) {
        Rozlicz_nk->Po_zapisie = Odswiez_naleznosci_kart;
        Rozlicz_nk->Pokaz_druk_bp = [](int id) { druk.Pokaz_druk(QStringLiteral("BP"), id); };
    }
    if (St_k_b) St_k_b->Stan = St;
    if (St) St->Okres = St_k_b;
    // The links made above stand even without a main window; only the menu entries are left out.
    if (!Okno_gl) return;
    if (Nalez) Okno_gl->Podlacz(QStringLiteral("Nalenoci1"), [] { Nalez->Otworz_z_menu(); });
    if (Zobow) Okno_gl->Podlacz(QStringLiteral("Zobowizania1"), [] { Zobow->Otworz_z_menu(); });
    if (Nalez_kart)
        Okno_gl->Podlacz(QStringLiteral("Nalenocizkartpat1"), [] {
            Odswiez_naleznosci_kart();
            Pokaz_okno(Nalez_kart);
        });
    if (St_k_b) Okno_gl->Podlacz(QStringLiteral("Stankasyikonta1"), [] { St_k_b->Pokaz(); });
}
