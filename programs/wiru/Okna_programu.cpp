/*
 * Builds the start-up list of the program: each entry pairs a text key with a lambda that creates
 * one window and stores it in its global pointer. Registering creates nothing. In main,
 * Rejestruj_okna_programu fills the list first, and Utworz_okna then creates the windows under the
 * title screen, inside the block that catches Przerwanie_startu. The lambdas capture nothing and
 * work only through globals, so they can run after this function has returned. Order is what
 * matters here: a constructor can count only on globals set by earlier entries, and the last
 * entry, which connects the windows, needs them all.
 */
#include "programs/wiru/Okna_programu.h"

#include "admin/ui/Poczta.h"
#include "admin/ui/Polaczenia.h"
#include "admin/ui/Uprawnienia_uz.h"
#include "admin/ui/Ustawienia.h"
#include "admin/ui/Uzytkownicy.h"
#include "admin/ui/Wlasciciel.h"
#include "cash/ui/Druk_kasy.h"
#include "cash/ui/Kasa.h"
#include "cash/ui/Nalez_kart.h"
#include "cash/ui/Naleznosci.h"
#include "cash/ui/Polaczenia.h"
#include "cash/ui/Stan_kasy.h"
#include "core/Filtr_listy.h"
#include "core/Procedury.h"
#include "core/ui/Obrazki.h"
#include "core/ui/Odswiezanie.h"
#include "core/ui/Usuwanie.h"
#include "corrections/ui/Korekty.h"
#include "documents/ui/Druk_faktura.h"
#include "documents/ui/Druk_paragon.h"
#include "documents/ui/Druk_paragon_n.h"
#include "documents/ui/Faktury.h"
#include "documents/ui/Faktury_zakupu.h"
#include "documents/ui/Okno_zawartosc.h"
#include "documents/ui/Paragony.h"
#include "documents/ui/Polaczenia.h"
#include "guests_rooms/ui/Bezczynnosc.h"
#include "guests_rooms/ui/Firmy.h"
#include "guests_rooms/ui/Firmy_dialogi.h"
#include "guests_rooms/ui/Goscie.h"
#include "guests_rooms/ui/Goscie_dialogi.h"
#include "guests_rooms/ui/Kraje.h"
#include "guests_rooms/ui/Pokoje.h"
#include "guests_rooms/ui/Polaczenia.h"
#include "guests_rooms/ui/Standardy.h"
#include "guests_rooms/ui/Wolne_pokoje.h"
#include "main/Okna.h"
#include "main/ui/Filtrowanie.h"
#include "main/ui/O_programie.h"
#include "main/ui/Okno_glowne.h"
#include "main/ui/Okno_glowne_plan.h"
#include "main/ui/Polaczenia.h"
#include "main/ui/Wyszukiwanie.h"
#include "reports/ui/Ksiazka_mel.h"
#include "reports/ui/Polaczenia.h"
#include "reports/ui/Raport_asortymentu.h"
#include "reports/ui/Raport_klimat.h"
#include "reports/ui/Raport_kt1.h"
#include "reports/ui/Raport_prac.h"
#include "reports/ui/Rejestr_vat.h"
#include "reports/ui/Statystyka.h"
#include "reports/ui/Ustawienia_gus.h"
#include "reservations/ui/Druk_rezerwacji.h"
#include "reservations/ui/Formularz_rezerwacji.h"
#include "reservations/ui/Informacja_wyzywienie.h"
#include "reservations/ui/Laczenie_rezerwacji.h"
#include "reservations/ui/Podzial_rezerwacji.h"
#include "reservations/ui/Polaczenia.h"
#include "reservations/ui/Rezerwa_ar.h"
#include "reservations/ui/Rezerwacje.h"
#include "reservations/ui/Usuwanie_rezerwacji.h"
#include "reservations/ui/Wyzywienie.h"
#include "services/ui/Bar_tel.h"
#include "services/ui/Budzenia.h"
#include "services/ui/Depozyt.h"
#include "services/ui/Parking.h"
#include "services/ui/Polaczenia.h"
#include "services/ui/Zawartosc_pobytu.h"
#include "settlement/ui/Polaczenia.h"
#include "settlement/ui/Rozliczenie.h"
#include "settlement/ui/Wybor_dokumentu.h"
#include "settlement/ui/Zaplata.h"
#include "stays/ui/Archiwum_pobytow.h"
#include "stays/ui/Formularz_pobytu.h"
#include "stays/ui/Informacja_pobyt.h"
#include "stays/ui/Laczenie_pobytow.h"
#include "stays/ui/Pobyty.h"
#include "stays/ui/Podzial_pobytu.h"
#include "stays/ui/Polaczenia.h"
#include "stays/ui/Usuwanie_pobytu.h"
#include "stays/ui/Wyjazd.h"
#include "stock/ui/Dokumenty_magazynowe.h"
#include "stock/ui/Grupy.h"
#include "stock/ui/Inwentaryzacja.h"
#include "stock/ui/Kalkulacja_cen.h"
#include "stock/ui/Okno_ceny.h"
#include "stock/ui/Okno_towary.h"
#include "stock/ui/Okno_vat.h"
#include "stock/ui/Polaczenia.h"
#include "stock/ui/Ruch.h"
#include "stock/ui/Towary_dialogi.h"

// The creation order of the program's windows. A window joins the list at its place in this
// order once its class exists: include its header and add one Dodaj_okno line. Once all exist,
// each subsystem joins its own windows, in the subsystems' dependency order.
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
    // Proc comes first, so that the constructors of all later entries find it set. The program
    // ends in the reverse order: main deletes Okno_gl and only then Proc, so the main window never
    // outlives it.
    Dodaj_okno(QStringLiteral("TProc"), [] {
        Proc = new TProc;
        // Takes the Proc made one line above, so these two lines cannot change places: the other
        // way round, the constructor would receive the pointer before it was set.
        Odswiezanie = new TOdswiezanie(Proc);
    });
    // The one window entry that can stop the start on purpose. It stands second, so a refused
    // start ends before any of the later windows is built.
    Dodaj_okno(QStringLiteral("TOkno_gl"), [] {
        // The global is set before Start runs. If Start refuses, main still reaches this object
        // through Okno_gl and deletes it in its closing routine.
        Okno_gl = new TOkno_gl;
        // The plan goes into the main window before Start, so Start already works on a window that
        // has its plan.
        Wstaw_plan(Okno_gl);
        // A false result leaves the whole creation loop by exception, because a lambda here has no
        // other way to tell the caller to stop. main catches Przerwanie_startu, takes its kod,
        // here 1, removes the title screen and ends the process with that code without showing a
        // main window. As it is caught inside the guarded block, no message box follows; whatever
        // the user has to be told must be shown before this point.
        if (!Okno_gl->Start()) throw Przerwanie_startu{1};
    });
    Dodaj_okno(QStringLiteral("TO_progr"), [] { O_progr = new TO_progr; });
    Dodaj_okno(QStringLiteral("TGoscie"), [] { Goscie = new TGoscie; });
    // The key is plain text that the compiler does not compare with the class or the variable, so
    // a misspelt key still builds. When adding an entry, check all three: the key, the global
    // pointer and the class after new.
    Dodaj_okno(QStringLiteral("TDodawanie_go"), [] { Dodawanie_go = new TDodawanie_go; });
    Dodaj_okno(QStringLiteral("TEdytowanie_go"), [] { Edytowanie_go = new TEdytowanie_go; });
    Dodaj_okno(QStringLiteral("TUsuwanie_go"), [] { Usuwanie_go = new TUsuwanie_go; });
    Dodaj_okno(QStringLiteral("TInformowanie_go"), [] { Informowanie_go = new TInformowanie_go; });
    Dodaj_okno(QStringLiteral("TFiltrowanie_go"), [] { Filtrowanie_go = new TFiltrowanie_go; });
    Dodaj_okno(QStringLiteral("TFirmy"), [] { Firmy = new TFirmy; });
    Dodaj_okno(QStringLiteral("TDodawanie_fi"), [] { Dodawanie_fi = new TDodawanie_fi; });
    Dodaj_okno(QStringLiteral("TEdytowanie_fi"), [] { Edytowanie_fi = new TEdytowanie_fi; });
    Dodaj_okno(QStringLiteral("TInformowanie_fi"), [] { Informowanie_fi = new TInformowanie_fi; });
    Dodaj_okno(QStringLiteral("TFiltrowanie_fi"), [] { Filtrowanie_fi = new TFiltrowanie_fi; });
    Dodaj_okno(QStringLiteral("TPokoje"), [] { Pokoje = new TPokoje; });
    Dodaj_okno(QStringLiteral("TEdytowanie_po"), [] { Edytowanie_po = new TEdytowanie_po; });
    Dodaj_okno(QStringLiteral("TKalk_cen"), [] { Kalk_cen = new TKalk_cen; });
    Dodaj_okno(QStringLiteral("TRezerwa"), [] { Rezerwa = new TRezerwa; });
    Dodaj_okno(QStringLiteral("TDodawanie_re"), [] { Dodawanie_re = new TDodawanie_re; });
    Dodaj_okno(QStringLiteral("TEdytowanie_re"), [] { Edytowanie_re = new TEdytowanie_re; });
    Dodaj_okno(QStringLiteral("TUsuwanie_re"), [] { Usuwanie_re = new TUsuwanie_re; });
    Dodaj_okno(QStringLiteral("TInformowanie_re"), [] { Informowanie_re = new TInformowanie_re; });
    // The filter dialog does not know which list it serves: it is given the address of the filter
    // to fill and the function that refreshes the list. The entry TFiltrowanie_re_ar below reuses
    // the class with Filtr_rezerwa_ar and Odswiez_rezerwacje_ar. The two arguments must stay a
    // matching pair; a mix of the two sets would change one filter and refresh the other list. The
    // filter is passed by address, so it has to live as long as the dialog.
    Dodaj_okno(QStringLiteral("TFiltrowanie_re"),
               [] { Filtrowanie_re = new TFiltrowanie_re(&Filtr_rezerwa, Odswiez_rezerwacje); });
    // Created before Pobyt, which is the next entry, so the constructor of TDodawanie_pb cannot
    // use Pobyt. Anything that needs both belongs in the connecting entry at the end.
    Dodaj_okno(QStringLiteral("TDodawanie_pb"), [] { Dodawanie_pb = new TDodawanie_pb; });
    Dodaj_okno(QStringLiteral("TPobyt"), [] { Pobyt = new TPobyt; });
    Dodaj_okno(QStringLiteral("TRozliczanie"), [] { Rozliczanie = new TRozliczanie; });
    Dodaj_okno(QStringLiteral("TEdytowanie_pb"), [] { Edytowanie_pb = new TEdytowanie_pb; });
    Dodaj_okno(QStringLiteral("TUsuwanie_pb"), [] { Usuwanie_pb = new TUsuwanie_pb; });
    Dodaj_okno(QStringLiteral("TInformowanie_pb"), [] { Informowanie_pb = new TInformowanie_pb; });
    Dodaj_okno(QStringLiteral("TVat"), [] { Vat = new TVat; });
    Dodaj_okno(QStringLiteral("TDodawanie_v"), [] { Dodawanie_v = new TDodawanie_v; });
    Dodaj_okno(QStringLiteral("TEdytowanie_v"), [] { Edytowanie_v = new TEdytowanie_v; });
    Dodaj_okno(QStringLiteral("TUsuwanie_v"), [] { Usuwanie_v = new TUsuwanie_v; });
    Dodaj_okno(QStringLiteral("TTowary"), [] { Towary = new TTowary; });
    Dodaj_okno(QStringLiteral("TUslugi"), [] { Uslugi = new TUslugi; });
    // One class, TDialog_artykulu, stands behind four entries: Towar or Usluga, each with false
    // for the Dodawanie object and true for the Edytowanie object. For example, Towar with true is
    // Edytowanie_tw, and Usluga with false is Dodawanie_us. A change in the class reaches all four
    // dialogs, and a swapped flag or kind still compiles, so check the arguments against the
    // variable name.
    Dodaj_okno(QStringLiteral("TDodawanie_tw"),
               [] { Dodawanie_tw = new TDialog_artykulu(Rodzaj_artykulu::Towar, false); });
    Dodaj_okno(QStringLiteral("TGrupy"), [] { Grupy = new TGrupy; });
    // The flag has the same sense as in TDialog_artykulu: false for the Dodawanie object, true for
    // the Edytowanie object. Both are separate objects, so what one dialog keeps in its fields
    // does not show up in the other.
    Dodaj_okno(QStringLiteral("TDodawanie_gr"), [] { Dodawanie_gr = new TDialog_grupy(false); });
    Dodaj_okno(QStringLiteral("TEdytowanie_gr"), [] { Edytowanie_gr = new TDialog_grupy(true); });
    Dodaj_okno(QStringLiteral("TEdytowanie_tw"),
               [] { Edytowanie_tw = new TDialog_artykulu(Rodzaj_artykulu::Towar, true); });
    // Usuwanie_tw and Usuwanie_us share this class and differ only in the kind given here. The
    // kind is fixed at creation, so the caller picks the right behaviour by picking the right
    // global.
    Dodaj_okno(QStringLiteral("TUsuwanie_tw"), [] { Usuwanie_tw = new TUsuwanie_artykulu(Rodzaj_artykulu::Towar); });
    Dodaj_okno(QStringLiteral("TDodawanie_us"),
               [] { Dodawanie_us = new TDialog_artykulu(Rodzaj_artykulu::Usluga, false); });
    Dodaj_okno(QStringLiteral("TEdytowanie_us"),
               [] { Edytowanie_us = new TDialog_artykulu(Rodzaj_artykulu::Usluga, true); });
    Dodaj_okno(QStringLiteral("TUsuwanie_us"), [] { Usuwanie_us = new TUsuwanie_artykulu(Rodzaj_artykulu::Usluga); });
    // The same split by kind as for deleting: one class, one object for Towar and one for Usluga.
    // The filter windows in the two entries after these follow the pattern too.
    Dodaj_okno(QStringLiteral("TInformowanie_tw"),
               [] { Informowanie_tw = new TInformowanie_artykulu(Rodzaj_artykulu::Towar); });
    Dodaj_okno(QStringLiteral("TInformowanie_us"),
               [] { Informowanie_us = new TInformowanie_artykulu(Rodzaj_artykulu::Usluga); });
    Dodaj_okno(QStringLiteral("TFiltrowanie_tw"),
               [] { Filtrowanie_tw = new TFiltrowanie_artykulow(Rodzaj_artykulu::Towar); });
    Dodaj_okno(QStringLiteral("TFiltrowanie_us"),
               [] { Filtrowanie_us = new TFiltrowanie_artykulow(Rodzaj_artykulu::Usluga); });
    Dodaj_okno(QStringLiteral("TFaktury"), [] { Faktury = new TFaktury; });
    Dodaj_okno(QStringLiteral("TDodawanie_fa"), [] { Dodawanie_fa = new TDodawanie_fa; });
    Dodaj_okno(QStringLiteral("TZawart"), [] { Zawart = new TZawart; });
    Dodaj_okno(QStringLiteral("TIlosciownik"), [] { Ilosciownik = new TIlosciownik; });
    Dodaj_okno(QStringLiteral("TUpust"), [] { Upust = new TUpust; });
    Dodaj_okno(QStringLiteral("TEdytowanie_fa"), [] { Edytowanie_fa = new TEdytowanie_fa; });
    Dodaj_okno(QStringLiteral("TDruk_fa"), [] { Druk_fa = new TDruk_fa; });
    Dodaj_okno(QStringLiteral("TInformowanie_fa"), [] { Informowanie_fa = new TInformowanie_fa; });
    Dodaj_okno(QStringLiteral("TEuro"), [] { Euro = new TEuro; });
    // Druk_pa_n and Druk_pa, which is registered much further down, are two globals of two
    // different classes. Their names differ by one suffix, so take care which one a caller means.
    Dodaj_okno(QStringLiteral("TDruk_pa_n"), [] { Druk_pa_n = new TDruk_pa_n; });
    Dodaj_okno(QStringLiteral("TRap_okr"), [] { Rap_okr = new TRap_okr; });
    Dodaj_okno(QStringLiteral("TParagony"), [] { Paragony = new TParagony; });
    // Both the Dodawanie and the Edytowanie entry create a TDodawanie_pa, with false and true. The
    // key TEdytowanie_pa therefore names an entry and not a class made here; look in TDodawanie_pa
    // for the editing code.
    Dodaj_okno(QStringLiteral("TDodawanie_pa"), [] { Dodawanie_pa = new TDodawanie_pa(false); });
    Dodaj_okno(QStringLiteral("TEdytowanie_pa"), [] { Edytowanie_pa = new TDodawanie_pa(true); });
    Dodaj_okno(QStringLiteral("TInformowanie_pa"), [] { Informowanie_pa = new TInformowanie_pa; });
    Dodaj_okno(QStringLiteral("TNalez"), [] { Nalez = new TNalez; });
    Dodaj_okno(QStringLiteral("TZobow"), [] { Zobow = new TZobow; });
    Dodaj_okno(QStringLiteral("TKp"), [] { Kp = new TKp; });
    // The cash windows repeat one block for the codes KP, KW, BP and BW. In each block
    // TDokument_kasy is created twice, with false for Dodawanie and true for Edytowanie, and
    // TDruk_kasy, TUsuwanie_kasy and TInformowanie_kasy once each. That gives five objects a code,
    // twenty in all, from four classes. The list windows that open the blocks have classes of
    // their own.
    Dodaj_okno(QStringLiteral("TDodawanie_kp"), [] { Dodawanie_kp = new TDokument_kasy("KP", false); });
    Dodaj_okno(QStringLiteral("TEdytowanie_kp"), [] { Edytowanie_kp = new TDokument_kasy("KP", true); });
    Dodaj_okno(QStringLiteral("TDruk_kp"), [] { Druk_kp = new TDruk_kasy("KP"); });
    Dodaj_okno(QStringLiteral("TUsuwanie_kp"), [] { Usuwanie_kp = new TUsuwanie_kasy("KP"); });
    Dodaj_okno(QStringLiteral("TInformowanie_kp"), [] { Informowanie_kp = new TInformowanie_kasy("KP"); });
    Dodaj_okno(QStringLiteral("TKw"), [] { Kw = new TKw; });
    // The code is a bare string, so the compiler cannot tell KW from KP. When a block is copied
    // for a further kind, the string has to be changed in all five lines, or a window would
    // quietly work with the documents of another kind.
    Dodaj_okno(QStringLiteral("TDodawanie_kw"), [] { Dodawanie_kw = new TDokument_kasy("KW", false); });
    Dodaj_okno(QStringLiteral("TEdytowanie_kw"), [] { Edytowanie_kw = new TDokument_kasy("KW", true); });
    Dodaj_okno(QStringLiteral("TDruk_kw"), [] { Druk_kw = new TDruk_kasy("KW"); });
    Dodaj_okno(QStringLiteral("TUsuwanie_kw"), [] { Usuwanie_kw = new TUsuwanie_kasy("KW"); });
    Dodaj_okno(QStringLiteral("TInformowanie_kw"), [] { Informowanie_kw = new TInformowanie_kasy("KW"); });
    Dodaj_okno(QStringLiteral("TBp"), [] { Bp = new TBp; });
    Dodaj_okno(QStringLiteral("TDodawanie_bp"), [] { Dodawanie_bp = new TDokument_kasy("BP", false); });
    Dodaj_okno(QStringLiteral("TEdytowanie_bp"), [] { Edytowanie_bp = new TDokument_kasy("BP", true); });
    Dodaj_okno(QStringLiteral("TDruk_bp"), [] { Druk_bp = new TDruk_kasy("BP"); });
    Dodaj_okno(QStringLiteral("TUsuwanie_bp"), [] { Usuwanie_bp = new TUsuwanie_kasy("BP"); });
    Dodaj_okno(QStringLiteral("TInformowanie_bp"), [] { Informowanie_bp = new TInformowanie_kasy("BP"); });
    Dodaj_okno(QStringLiteral("TWyszuk"), [] { Wyszuk = new TWyszuk; });
    Dodaj_okno(QStringLiteral("TBw"), [] { Bw = new TBw; });
    Dodaj_okno(QStringLiteral("TDodawanie_bw"), [] { Dodawanie_bw = new TDokument_kasy("BW", false); });
    Dodaj_okno(QStringLiteral("TEdytowanie_bw"), [] { Edytowanie_bw = new TDokument_kasy("BW", true); });
    Dodaj_okno(QStringLiteral("TDruk_bw"), [] { Druk_bw = new TDruk_kasy("BW"); });
    Dodaj_okno(QStringLiteral("TUsuwanie_bw"), [] { Usuwanie_bw = new TUsuwanie_kasy("BW"); });
    Dodaj_okno(QStringLiteral("TInformowanie_bw"), [] { Informowanie_bw = new TInformowanie_kasy("BW"); });
    // The letter selects which arrears the window settles: N here, Z for Rozlicz_z further down.
    // The print windows Druk_na and Druk_zb take the same two letters, so the N pair and the Z
    // pair have to be kept in step.
    Dodaj_okno(QStringLiteral("TRozlicz_n"), [] { Rozlicz_n = new TRozlicz_zaleglosc("N"); });
    Dodaj_okno(QStringLiteral("TSt_k_b"), [] { St_k_b = new TSt_k_b; });
    Dodaj_okno(QStringLiteral("TSt"), [] { St = new TSt; });
    Dodaj_okno(QStringLiteral("TKraje"), [] { Kraje = new TKraje; });
    Dodaj_okno(QStringLiteral("TDodawanie_kr"), [] { Dodawanie_kr = new TDodawanie_kr; });
    Dodaj_okno(QStringLiteral("TEdytowanie_kr"), [] { Edytowanie_kr = new TEdytowanie_kr; });
    Dodaj_okno(QStringLiteral("TZaplata"), [] { Zaplata = new TZaplata; });
    Dodaj_okno(QStringLiteral("TRezerwa_ar"), [] { Rezerwa_ar = new TRezerwa_ar; });
    // The second use of TFiltrowanie_re, with its own filter and its own refresh function, so a
    // condition set here leaves Filtr_rezerwa of the first dialog untouched.
    Dodaj_okno(QStringLiteral("TFiltrowanie_re_ar"),
               [] { Filtrowanie_re_ar = new TFiltrowanie_re(&Filtr_rezerwa_ar, Odswiez_rezerwacje_ar); });
    Dodaj_okno(QStringLiteral("TArch_re"), [] { Arch_re = new TArch_re; });
    Dodaj_okno(QStringLiteral("TArch_pb"), [] { Arch_pb = new TArch_pb; });
    Dodaj_okno(QStringLiteral("TUst"), [] { Ust = new TUst; });
    Dodaj_okno(QStringLiteral("TUzytkownicy"), [] { Uzytkownicy = new TUzytkownicy; });
    Dodaj_okno(QStringLiteral("TDodawanie_uz"), [] { Dodawanie_uz = new TDodawanie_uz; });
    // The flag does not mean editing here. Usuwanie_uz gets false, and the entry TArch_uz near the
    // end creates the same class with true, so a change in TUsuwanie_uz affects both windows.
    Dodaj_okno(QStringLiteral("TUsuwanie_uz"), [] { Usuwanie_uz = new TUsuwanie_uz(false); });
    Dodaj_okno(QStringLiteral("TEdytowanie_uz"), [] { Edytowanie_uz = new TEdytowanie_uz; });
    Dodaj_okno(QStringLiteral("TUpr_uz"), [] { Upr_uz = new TUpr_uz; });
    Dodaj_okno(QStringLiteral("TKsm"), [] { Ksm = new TKsm; });
    Dodaj_okno(QStringLiteral("TNalez_kart"), [] { Nalez_kart = new TNalez_kart; });
    Dodaj_okno(QStringLiteral("TRozlicz_nk"), [] { Rozlicz_nk = new TRozlicz_nk; });
    Dodaj_okno(QStringLiteral("TPobyt_ar"), [] { Pobyt_ar = new TPobyt_ar; });
    Dodaj_okno(QStringLiteral("TFaktury_za"), [] { Faktury_za = new TFaktury_za; });
    // Adding and editing share TFormularz_fz, with false for Dodawanie_fz and true for
    // Edytowanie_fz. Informowanie_fz has a class of its own, so a field added to the form does not
    // appear there by itself.
    Dodaj_okno(QStringLiteral("TDodawanie_fz"), [] { Dodawanie_fz = new TFormularz_fz(false); });
    Dodaj_okno(QStringLiteral("TEdytowanie_fz"), [] { Edytowanie_fz = new TFormularz_fz(true); });
    Dodaj_okno(QStringLiteral("TInformowanie_fz"), [] { Informowanie_fz = new TInformowanie_fz; });
    Dodaj_okno(QStringLiteral("TRozlicz_z"), [] { Rozlicz_z = new TRozlicz_zaleglosc("Z"); });
    Dodaj_okno(QStringLiteral("TArch_fi"), [] { Arch_fi = new TArch_fi; });
    Dodaj_okno(QStringLiteral("TWyb_pok"), [] { Wyb_pok = new TWyb_pok; });
    Dodaj_okno(QStringLiteral("TPZ"), [] { PZ = new TPZ; });
    // The stock forms follow one pattern for Druk_pz, Druk_wz, Druk_pw and Druk_rw: TFormularz_mag
    // with false for Dodawanie and true for Edytowanie, then TInformowanie_mag without a flag. The
    // first argument alone tells the four kinds apart, so it must agree with the suffix of the
    // variable: Druk_pz goes with Dodawanie_PZ, Edytowanie_PZ and Informowanie_PZ.
    Dodaj_okno(QStringLiteral("TDodawanie_PZ"), [] { Dodawanie_PZ = new TFormularz_mag(Druk_pz, false); });
    Dodaj_okno(QStringLiteral("TEdytowanie_PZ"), [] { Edytowanie_PZ = new TFormularz_mag(Druk_pz, true); });
    Dodaj_okno(QStringLiteral("TInformowanie_PZ"), [] { Informowanie_PZ = new TInformowanie_mag(Druk_pz); });
    Dodaj_okno(QStringLiteral("TWZ"), [] { WZ = new TWZ; });
    Dodaj_okno(QStringLiteral("TDodawanie_WZ"), [] { Dodawanie_WZ = new TFormularz_mag(Druk_wz, false); });
    Dodaj_okno(QStringLiteral("TEdytowanie_WZ"), [] { Edytowanie_WZ = new TFormularz_mag(Druk_wz, true); });
    Dodaj_okno(QStringLiteral("TInformowanie_WZ"), [] { Informowanie_WZ = new TInformowanie_mag(Druk_wz); });
    Dodaj_okno(QStringLiteral("TPW"), [] { PW = new TPW; });
    Dodaj_okno(QStringLiteral("TDodawanie_PW"), [] { Dodawanie_PW = new TFormularz_mag(Druk_pw, false); });
    Dodaj_okno(QStringLiteral("TEdytowanie_PW"), [] { Edytowanie_PW = new TFormularz_mag(Druk_pw, true); });
    Dodaj_okno(QStringLiteral("TInformowanie_PW"), [] { Informowanie_PW = new TInformowanie_mag(Druk_pw); });
    Dodaj_okno(QStringLiteral("TRW"), [] { RW = new TRW; });
    Dodaj_okno(QStringLiteral("TDodawanie_RW"), [] { Dodawanie_RW = new TFormularz_mag(Druk_rw, false); });
    Dodaj_okno(QStringLiteral("TEdytowanie_RW"), [] { Edytowanie_RW = new TFormularz_mag(Druk_rw, true); });
    Dodaj_okno(QStringLiteral("TInformowanie_RW"), [] { Informowanie_RW = new TInformowanie_mag(Druk_rw); });
    // Printing is shared by pairs, unlike the forms above: one TDruk_mag serves Druk_pz and
    // Druk_wz, the next serves Druk_pw and Druk_rw. Two objects thus cover four kinds. Mind the
    // names: Druk_pz is an argument that describes a kind, Druk_PZWZ is the window.
    Dodaj_okno(QStringLiteral("TDruk_PZWZ"), [] { Druk_PZWZ = new TDruk_mag(Druk_pz, Druk_wz); });
    Dodaj_okno(QStringLiteral("TDruk_PWRW"), [] { Druk_PWRW = new TDruk_mag(Druk_pw, Druk_rw); });
    Dodaj_okno(QStringLiteral("TInwent"), [] { Inwent = new TInwent; });
    Dodaj_okno(QStringLiteral("TAktual_ilosc"), [] { Aktual_ilosc = new TAktual_ilosc; });
    // Dodawanie_park and Dodawanie_dep are created before Parking and Depozyt, so their
    // constructors cannot use those two windows.
    Dodaj_okno(QStringLiteral("TDodawanie_park"), [] { Dodawanie_park = new TDodawanie_park; });
    Dodaj_okno(QStringLiteral("TDodawanie_dep"), [] { Dodawanie_dep = new TDodawanie_dep; });
    Dodaj_okno(QStringLiteral("TDruk_dep"), [] { Druk_dep = new TDruk_dep; });
    Dodaj_okno(QStringLiteral("TDepozyt"), [] { Depozyt = new TDepozyt; });
    Dodaj_okno(QStringLiteral("TZwrot_dep"), [] { Zwrot_dep = new TZwrot_dep; });
    Dodaj_okno(QStringLiteral("TParking"), [] { Parking = new TParking; });
    Dodaj_okno(QStringLiteral("TKoniec_park"), [] { Koniec_park = new TKoniec_park; });
    // The only window that comes from a function and not from new in this list. Its concrete class
    // stays hidden behind Utworz_druk_pb, so a change of that class is made there and this line
    // stays as it is.
    Dodaj_okno(QStringLiteral("TDruk_pb"), [] { Druk_pb = Utworz_druk_pb(); });
    Dodaj_okno(QStringLiteral("TDruk_re"), [] { Druk_re = new TDruk_re; });
    Dodaj_okno(QStringLiteral("TInformacja_p_r"), [] { Informacja_p_r = new TInformacja_p_r; });
    Dodaj_okno(QStringLiteral("TRuch"), [] { Ruch = new TRuch; });
    Dodaj_okno(QStringLiteral("TDruk_nk"), [] { Druk_nk = new TDruk_nk; });
    // Z and N carry the same meaning as for TRozlicz_zaleglosc: Druk_zb belongs with Rozlicz_z,
    // and Druk_na with Rozlicz_n.
    Dodaj_okno(QStringLiteral("TDruk_zb"), [] { Druk_zb = new TDruk_zaleglosci("Z"); });
    Dodaj_okno(QStringLiteral("TDruk_na"), [] { Druk_na = new TDruk_zaleglosci("N"); });
    Dodaj_okno(QStringLiteral("TLista_dok"), [] { Lista_dok = new TLista_dok; });
    Dodaj_okno(QStringLiteral("TWyjazd"), [] { Wyjazd = new TWyjazd; });
    Dodaj_okno(QStringLiteral("TFiltrowanie_pb"), [] { Filtrowanie_pb = new TFiltrowanie_pb; });
    Dodaj_okno(QStringLiteral("TUwagi"), [] { Uwagi = new TUwagi; });
    Dodaj_okno(QStringLiteral("TAwaria"), [] { Awaria = new TAwaria; });
    Dodaj_okno(QStringLiteral("TInformowanie_po"), [] { Informowanie_po = new TInformowanie_po; });
    Dodaj_okno(QStringLiteral("TFiltrowanie_po"), [] { Filtrowanie_po = new TFiltrowanie_po; });
    Dodaj_okno(QStringLiteral("TBezczyn"), [] { Bezczyn = new TBezczyn; });
    Dodaj_okno(QStringLiteral("TUst_gus"), [] { Ust_gus = new TUst_gus; });
    Dodaj_okno(QStringLiteral("TKt1"), [] { Kt1 = new TKt1; });
    Dodaj_okno(QStringLiteral("TRap_klimat"), [] { Rap_klimat = new TRap_klimat; });
    Dodaj_okno(QStringLiteral("TRap_prac"), [] { Rap_prac = new TRap_prac; });
    Dodaj_okno(QStringLiteral("TRejestr"), [] { Rejestr = new TRejestr; });
    Dodaj_okno(QStringLiteral("TAsortyment"), [] { Asortyment = new TAsortyment; });
    Dodaj_okno(QStringLiteral("TCeny"), [] { Ceny = new TCeny; });
    Dodaj_okno(QStringLiteral("TWlasciciel"), [] { Wlasciciel = new TWlasciciel; });
    Dodaj_okno(QStringLiteral("TDodawanie_pok"), [] { Dodawanie_pok = new TDodawanie_pok; });
    Dodaj_okno(QStringLiteral("TStandardy"), [] { Standardy = new TStandardy; });
    // The adding and the editing dialog get no flag. The text passed here is the only thing that
    // differs between the two objects when they are created, so any other difference in behaviour
    // has to be set up after that.
    Dodaj_okno(QStringLiteral("TDodawanie_st"),
               [] { Dodawanie_st = new TStandard_dialog(QStringLiteral("Dodawanie nowego standardu pokoju")); });
    Dodaj_okno(QStringLiteral("TEdytowanie_st"),
               [] { Edytowanie_st = new TStandard_dialog(QStringLiteral("Edytowanie nazwy standardu pokoju")); });
    Dodaj_okno(QStringLiteral("TUsuw"), [] { Usuw = new TUsuw; });
    Dodaj_okno(QStringLiteral("THist_pl"), [] { Hist_pl = new THist_pl; });
    // Wykres_stat_1 exists before Stat and Wykres_stat_2 after it. The constructor of TStat can
    // therefore reach the first chart window but not the second.
    Dodaj_okno(QStringLiteral("TWykres_stat_1"), [] { Wykres_stat_1 = new TWykres_stat_1; });
    Dodaj_okno(QStringLiteral("TStat"), [] { Stat = new TStat; });
    Dodaj_okno(QStringLiteral("TWykres_stat_2"), [] { Wykres_stat_2 = new TWykres_stat_2; });
    Dodaj_okno(QStringLiteral("TKor_fs"), [] { Kor_fs = new TKor_fs; });
    Dodaj_okno(QStringLiteral("TKor_fz"), [] { Kor_fz = new TKor_fz; });
    Dodaj_okno(QStringLiteral("TZawart_kor"), [] { Zawart_kor = new TZawart_kor; });
    Dodaj_okno(QStringLiteral("TKorekta"), [] { Korekta = new TKorekta; });
    // The correction form takes a type and a mode, and the six entries from here cover every pair
    // of Typ_kfs and Typ_kfz with Nowa, Edycja and Informacja. The information view is the same
    // class as the forms, unlike for the stock documents, so a control added to TFormularz_kor has
    // to behave in all three modes.
    Dodaj_okno(QStringLiteral("TDodawanie_kfs"),
               [] { Dodawanie_kfs = new TFormularz_kor(Typ_kfs, TFormularz_kor::Nowa); });
    Dodaj_okno(QStringLiteral("TEdytowanie_kfs"),
               [] { Edytowanie_kfs = new TFormularz_kor(Typ_kfs, TFormularz_kor::Edycja); });
    Dodaj_okno(QStringLiteral("TInformowanie_kfs"),
               [] { Informowanie_kfs = new TFormularz_kor(Typ_kfs, TFormularz_kor::Informacja); });
    Dodaj_okno(QStringLiteral("TDodawanie_kfz"),
               [] { Dodawanie_kfz = new TFormularz_kor(Typ_kfz, TFormularz_kor::Nowa); });
    Dodaj_okno(QStringLiteral("TEdytowanie_kfz"),
               [] { Edytowanie_kfz = new TFormularz_kor(Typ_kfz, TFormularz_kor::Edycja); });
    Dodaj_okno(QStringLiteral("TInformowanie_kfz"),
               [] { Informowanie_kfz = new TFormularz_kor(Typ_kfz, TFormularz_kor::Informacja); });
    Dodaj_okno(QStringLiteral("TDruk_fa_kor"), [] { Druk_fa_kor = new TDruk_fa_kor; });
    Dodaj_okno(QStringLiteral("TBudz"), [] { Budz = new TBudz; });
    Dodaj_okno(QStringLiteral("TDodawanie_budz"), [] { Dodawanie_budz = new TDodawanie_budz; });
    Dodaj_okno(QStringLiteral("TPocz"), [] { Pocz = new TPocz; });
    Dodaj_okno(QStringLiteral("TInfo_poczta"), [] { Info_poczta = new TInfo_poczta; });
    Dodaj_okno(QStringLiteral("TZawart_wyz"), [] { Zawart_wyz = new TZawart_wyz; });
    Dodaj_okno(QStringLiteral("TInfo_wyz"), [] { Info_wyz = new TInfo_wyz; });
    Dodaj_okno(QStringLiteral("TDruk_wyz"), [] { Druk_wyz = new TDruk_wyz; });
    Dodaj_okno(QStringLiteral("TDruk_p_rez"), [] { Druk_p_rez = new TDruk_p_rez; });
    Dodaj_okno(QStringLiteral("TFiltr"), [] { Filtr = new TFiltr; });
    Dodaj_okno(QStringLiteral("TFiltrowanie_pb_ar"), [] { Filtrowanie_pb_ar = new TFiltrowanie_pb_ar; });
    Dodaj_okno(QStringLiteral("TParking_ar"), [] { Parking_ar = new TParking_ar; });
    Dodaj_okno(QStringLiteral("TDepozyt_ar"), [] { Depozyt_ar = new TDepozyt_ar; });
    // The flag chooses between the two kinds of charges: Bar is a TBar with false, Tel is a TBar
    // with true. TZawart_oplat below uses it in the same sense.
    Dodaj_okno(QStringLiteral("TBar"), [] { Bar = new TBar(false); });
    Dodaj_okno(QStringLiteral("TTel"), [] { Tel = new TBar(true); });
    Dodaj_okno(QStringLiteral("TZawart_bar"), [] { Zawart_bar = new TZawart_oplat(false); });
    Dodaj_okno(QStringLiteral("TZawart_tel"), [] { Zawart_tel = new TZawart_oplat(true); });
    // From here the flag changes its meaning: false is adding and true is editing. The kind of
    // charge is now given by the class, TDialog_bar or TDialog_tel, and not by the flag as in TBar
    // and TZawart_oplat.
    Dodaj_okno(QStringLiteral("TDodawanie_ba"), [] { Dodawanie_ba = new TDialog_bar(false); });
    Dodaj_okno(QStringLiteral("TEdytowanie_ba"), [] { Edytowanie_ba = new TDialog_bar(true); });
    Dodaj_okno(QStringLiteral("TDodawanie_te"), [] { Dodawanie_te = new TDialog_tel(false); });
    Dodaj_okno(QStringLiteral("TEdytowanie_te"), [] { Edytowanie_te = new TDialog_tel(true); });
    Dodaj_okno(QStringLiteral("TDruk_pa"), [] { Druk_pa = new TDruk_pa; });
    Dodaj_okno(QStringLiteral("TWiazanie"), [] { Wiazanie = new TWiazanie; });
    // In this entry and the next the key differs from the names in the code: TPodz creates
    // Podzial_pb and TPol creates Laczenie_pb. TPodz_rez and TPol_rez at the end of the windows do
    // the same with Podzial_re and Laczenie_re. Search for both names when tracing one of these
    // windows.
    Dodaj_okno(QStringLiteral("TPodz"), [] { Podzial_pb = new TPodzial_pb; });
    Dodaj_okno(QStringLiteral("TPol"), [] { Laczenie_pb = new TLaczenie_pb; });
    Dodaj_okno(QStringLiteral("TRozliczanie_wiele"), [] { Rozliczanie_wiele = new TRozliczanie_wiele; });
    Dodaj_okno(QStringLiteral("TPyt_wiele"), [] { Pyt_wiele = new TPyt_wiele; });
    // Set late in the list, so the constructors of the windows above cannot count on Obrazki. They
    // may use it only once creation is over.
    Dodaj_okno(QStringLiteral("TObrazki"), [] { Obrazki = new TObrazki; });
    // The same class as Usuwanie_uz, created with true where that one has false; the two objects
    // share code but no fields.
    Dodaj_okno(QStringLiteral("TArch_uz"), [] { Arch_uz = new TUsuwanie_uz(true); });
    Dodaj_okno(QStringLiteral("TPodz_rez"), [] { Podzial_re = new TPodzial_re; });
    Dodaj_okno(QStringLiteral("TPol_rez"), [] { Laczenie_re = new TLaczenie_re; });

    // Not a window: each subsystem joins its windows, lower subsystems first.
    Dodaj_okno(QStringLiteral("Polaczenia"), [] {
        // This entry has to stay last: the connecting functions work with the global pointers, and
        // a window registered after it would not exist yet when its subsystem is connected. It
        // runs as part of the list, so a failure here stops the start just as a failing window
        // does, and main does not reach Wylacz_uprawnienia.
        Polacz_okna_glownego();
        Polacz_okna_magazynu();
        Polacz_okna_gosci_i_pokoi();
        Polacz_okna_rezerwacji();
        Polacz_okna_pobytow();
        // Documents are connected before corrections, cash, services and settlement. A new
        // subsystem goes after those it depends on and before those that depend on it.
        Polacz_okna_dokumentow();
        Polacz_okna_korekt();
        Polacz_okna_kasy();
        Polacz_okna_uslug();
        Polacz_okna_rozliczen();
        Polacz_okna_raportow();
        // Administration closes the sequence. Once it returns, all windows are created and
        // connected, and main goes on to switch the bound controls off until a login gives them
        // rights.
        Polacz_okna_administracji();
    });
}
