#include "programs/wiru/Okna_programu.h"

#include "core/ui/Odswiezanie.h"
#include "core/Procedury.h"
#include "main/Okna.h"
#include "main/ui/Okno_glowne.h"
#include "main/ui/Okno_glowne_plan.h"
#include "core/ui/Usuwanie.h"
#include "guests_rooms/ui/Okno_goscie.h"
#include "main/ui/Filtrowanie.h"
#include "main/ui/Wyszukiwanie.h"
#include "platform/ui/Guarded.h"

#include <QAction>

// The creation order of the program's windows. A window joins the list at its place in this
// order once its class exists: include its header and add one Dodaj_okno line.
//
// TProc, TOkno_gl, TO_progr, TGoscie, TDodawanie_go, TEdytowanie_go, TUsuwanie_go,
// TInformowanie_go, TFiltrowanie_go, TFirmy, TDodawanie_fi, TEdytowanie_fi, TInformowanie_fi,
// TFiltrowanie_fi, TPokoje, TEdytowanie_po, TKalk_cen, TRezerwa, TDodawanie_re, TEdytowanie_re,
// TUsuwanie_re, TInformowanie_re, TFiltrowanie_re, TDodawanie_pb, TPobyt, TRozliczanie,
// TEdytowanie_pb, TUsuwanie_pb, TInformowanie_pb, TVat, TDodawanie_v, TEdytowanie_v, TUsuwanie_v,
// TTowary, TUslugi, TDodawanie_tw, TGrupy, TDodawanie_gr, TEdytowanie_gr, TEdytowanie_tw,
// TUsuwanie_tw, TDodawanie_us, TEdytowanie_us, TUsuwanie_us, TInformowanie_tw, TInformowanie_us,
// TFiltrowanie_tw, TFiltrowanie_us, TFaktury, TDodawanie_fa, TZawart, TIlosciownik, TUpust,
// TEdytowanie_fa, TDrukowanie_fa, TDruk_fa, TInformowanie_fa, TRap_okr, TParagony, TDodawanie_pa,
// TEdytowanie_pa, TInformowanie_pa, TNalez, TZobow, TKp, TDodawanie_kp, TEdytowanie_kp, TDruk_kp,
// TDrukowanie_kp, TUsuwanie_kp, TInformowanie_kp, TKw, TDodawanie_kw, TEdytowanie_kw, TDruk_kw,
// TDrukowanie_kw, TUsuwanie_kw, TInformowanie_kw, TBp, TDodawanie_bp, TEdytowanie_bp, TDruk_bp,
// TUsuwanie_bp, TInformowanie_bp, TWyszuk, TDrukowanie_bp, TBw, TDodawanie_bw, TEdytowanie_bw,
// TDruk_bw, TUsuwanie_bw, TInformowanie_bw, TRozlicz_n, TArch_re, TArch_pb, TUst, TKsm,
// TNalez_kart, TRozlicz_nk, TDrukowanie_ksm, TUzytkownicy, TDodawanie_uz, TUsuwanie_uz,
// TEdytowanie_uz, TUpr_uz, TSt_k_b, TSt, TKraje, TDodawanie_kr, TEdytowanie_kr, TZaplata,
// TRezerwa_ar, TFiltrowanie_re_ar, TPobyt_ar, TFaktury_za, TDodawanie_fz, TEdytowanie_fz,
// TInformowanie_fz, TRozlicz_z, TArch_fi, TWyb_pok, TPZ, TDodawanie_PZ, TEdytowanie_PZ,
// TInformowanie_PZ, TWZ, TDodawanie_WZ, TEdytowanie_WZ, TInformowanie_WZ, TPW, TDodawanie_PW,
// TEdytowanie_PW, TInformowanie_PW, TRW, TDodawanie_RW, TEdytowanie_RW, TInformowanie_RW,
// TDrukowanie_PZWZ, TDruk_PZWZ, TDrukowanie_PWRW, TDruk_PWRW, TDodawanie_park, TDodawanie_dep,
// TDruk_dep, TDrukowanie_dep, TInfo_dep, TInfo_park, TDepozyt, TZwrot_dep, TParking,
// TKoniec_park, TDruk_pb, TDruk_re, TDrukowanie_p_r, TInformacja_p_r, TRuch, TDruk_nk,
// TDrukowanie_nk, TDruk_zb, TDrukowanie_z_n, TDruk_na, TDrukowanie_rk, TLista_dok, TWyjazd,
// TFiltrowanie_pb, TUwagi, TAwaria, TInformowanie_po, TFiltrowanie_po, TBezczyn, TUst_gus, TKt1,
// TDr_kt1_1, TDr_kt1_2, TCeny, TDrukowanie_rtu, TDrukowanie_ps, TDrukowanie_pn, TWlasciciel,
// TDodawanie_pok, TStandardy, TDodawanie_st, TEdytowanie_st, TWykres_stat_1, TStat,
// TAktual_ilosc, TDrukowanie_inwent, TInwent, TWykres_stat_2, TKor_fs, TDodawanie_kfs,
// TZawart_kor, TKorekta, TEdytowanie_kfs, TUsuw, TInformowanie_kfs, TKor_fz, TDodawanie_kfz,
// TEdytowanie_kfz, TInformowanie_kfz, TDruk_fa_kor, TDrukowanie_fa_kor, THist_pl, TBudz,
// TDodawanie_budz, TPocz, TInfo_poczta, TZawart_wyz, TInfo_wyz, TDruk_wyz, TDrukowanie_wyz,
// TDrukowanie_p_rez, TDruk_p_rez, TRap_klimat, TEuro, TFiltr, TFiltrowanie_pb_ar, TParking_ar,
// TDepozyt_ar, TBar, TTel, TZawart_bar, TZawart_tel, TDodawanie_ba, TEdytowanie_ba,
// TDodawanie_te, TEdytowanie_te, TDrukowanie_parag, TDruk_pa_n, TObrazki, TRejestr,
// TDrukowanie_rejestr, TAsortyment, TDrukowanie_asort, TDruk_pa, TWiazanie, TPodz, TPol,
// TRap_prac, TRozliczanie_wiele, TPyt_wiele, TArch_uz, TPodz_rez, TPol_rez.
void Rejestruj_okna_programu() {
    Dodaj_okno(QStringLiteral("TProc"), [] {
        Proc = new TProc;
        Odswiezanie = new TOdswiezanie(Proc);
    });
    Dodaj_okno(QStringLiteral("TOkno_gl"), [] {
        Okno_gl = new TOkno_gl;
        Wstaw_plan(Okno_gl);
        if (!Okno_gl->Start()) throw Przerwanie_startu{1};
    });
    Dodaj_okno(QStringLiteral("TGoscie"), [] {
        Goscie = new TGoscie;
        if (QAction* pozycja = Okno_gl->Pozycja(QStringLiteral("Gocie1"))) {
            ui::connectGuarded(pozycja, &QAction::triggered, Goscie, [] {
                Odswiez_goscie();
                Goscie->show();
                Goscie->raise();
            });
        }
    });
    Dodaj_okno(QStringLiteral("TWyszuk"), [] {
        Wyszuk = new TWyszuk;
        Wyszuk->Zarejestruj(QStringLiteral("GO"), {&Goscie->Query1, [] { Goscie->Przyciski(); }});
        Goscie->Pokaz_szukanie = [] { Wyszuk->SzukajClick(QStringLiteral("GO")); };
        Goscie->Szukaj_dalej = [] { Wyszuk->Szukaj2Click(QStringLiteral("GO")); };
    });
    Dodaj_okno(QStringLiteral("TUsuw"), [] { Usuw = new TUsuw; });
    Dodaj_okno(QStringLiteral("TFiltr"), [] { Filtr = new TFiltr; });
    Dodaj_okno(QStringLiteral("TFiltrowanie_pb_ar"), [] { Filtrowanie_pb_ar = new TFiltrowanie_pb_ar; });
}
