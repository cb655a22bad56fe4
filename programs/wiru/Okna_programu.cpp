#include "programs/wiru/Okna_programu.h"

#include "core/Akcja.h"
#include "core/Filtr_listy.h"
#include "core/Procedury.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/ui/Obrazki.h"
#include "core/ui/Odswiezanie.h"
#include "core/ui/Usuwanie.h"
#include "guests_rooms/Wolne_pokoje.h"
#include "guests_rooms/ui/Bezczynnosc.h"
#include "guests_rooms/ui/Druk_list_pokoi.h"
#include "guests_rooms/ui/Firmy.h"
#include "guests_rooms/ui/Firmy_dialogi.h"
#include "guests_rooms/ui/Goscie_dialogi.h"
#include "guests_rooms/ui/Kraje.h"
#include "guests_rooms/ui/Okno_goscie.h"
#include "guests_rooms/ui/Okno_pokoje.h"
#include "guests_rooms/ui/Okno_standardy.h"
#include "guests_rooms/ui/Wybor_pokoi.h"
#include "main/Filtrowanie.h"
#include "main/Okna.h"
#include "main/ui/Filtrowanie.h"
#include "main/ui/O_programie.h"
#include "main/ui/Okno_glowne.h"
#include "main/ui/Okno_glowne_plan.h"
#include "main/ui/Wyszukiwanie.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "reservations/ui/Druk_rezerwacji.h"
#include "reservations/ui/Formularz_rezerwacji.h"
#include "reservations/ui/Informacja_wyzywienie.h"
#include "reservations/ui/Laczenie_rezerwacji.h"
#include "reservations/ui/Podzial_rezerwacji.h"
#include "reservations/ui/Rezerwa.h"
#include "reservations/ui/Rezerwa_ar.h"
#include "reservations/ui/Usuwanie_rezerwacji.h"
#include "reservations/ui/Zawartosc_wyzywienia.h"
#include "services/Budzenia.h"
#include "services/ui/Okno_bar_tel.h"
#include "services/ui/Okno_budzenia.h"
#include "services/ui/Okno_depozyt.h"
#include "services/ui/Okno_parking.h"
#include "services/ui/Okno_zawartosc.h"
#include "stays/ui/Formularz_pobytu.h"
#include "stays/ui/Informacja_pobyt.h"
#include "stays/ui/Laczenie_pobytow.h"
#include "stays/ui/Pobyt.h"
#include "stays/ui/Pobyt_ar.h"
#include "stays/ui/Podzial_pobytu.h"
#include "stays/ui/Usuwanie_pobytu.h"
#include "stays/ui/Wyjazd.h"
#include "stock/ui/Kalkulacja_cen.h"
#include "stock/ui/Okno_vat.h"

#include <QDateEdit>
#include <QToolButton>

#include <map>

namespace {
// A list window brought up from the main menu.
void Pokaz(QWidget* okno) {
    okno->show();
    okno->raise();
}

// The list's find commands through the find dialog under the list's code.
template <class Okno>
void Szukanie(Okno* okno, const QString& kod) {
    Wyszuk->Zarejestruj(kod, {&okno->Query1, [okno] { okno->Przyciski(); }});
    okno->Pokaz_szukanie = [kod] { Wyszuk->SzukajClick(kod); };
    if constexpr (requires(Okno * o) { o->Szukaj_dalej; }) okno->Szukaj_dalej = [kod] { Wyszuk->Szukaj2Click(kod); };
}

// A list refreshed on a database event, back on the row of the key it stood on.
template <class Okno>
void Powiaz(const QString& zdarzenie, const QString& klasa, Okno** okno, const QString& klucz) {
    Odswiezanie->Dodaj({zdarzenie, klasa, [okno] { return static_cast<TLista*>(*okno); }, klucz, {}});
}

// The plan's popup on the booking under the mouse: the list refreshed, on that booking's row, the
// list's handler run. A booking the list's filter hides is refused: no other row is acted on.
template <class Lista>
void Na_wierszu(Lista* lista, void (*odswiez)(), int& wybrany, int id, void (Lista::*polecenie)(),
                const QString& ukryty) {
    odswiez();
    wybrany = id;
    if (id == 0 || !lista->Query1.locate(lista->Klucz_pola(), id)) msg::odmow(ukryty);
    lista->Przyciski();
    (lista->*polecenie)();
}

// The popup's items on a reservation and on a stay, with the list handler each runs.
const std::map<QString, void (TRezerwa::*)()>& Polecenia_rezerwacji() {
    static const std::map<QString, void (TRezerwa::*)()> p = {{"Edycjarezerwacji1", &TRezerwa::EdytujClick},
                                                              {"Informacjaorezerwacji1", &TRezerwa::InformujClick},
                                                              {"Podzielrezerwacj1", &TRezerwa::PodzielClick},
                                                              {"Poczrezerwacj1", &TRezerwa::PolaczClick},
                                                              {"Potwierdzenierezerwacji1", &TRezerwa::PotwierdzajClick},
                                                              {"Usuniecierezerwcji1", &TRezerwa::UsuwajClick}};
    return p;
}
const std::map<QString, void (TPobyt::*)()>& Polecenia_pobytu() {
    static const std::map<QString, void (TPobyt::*)()> p = {{"Edycjapobytu1", &TPobyt::EdytujClick},
                                                            {"Informacjaopobycie1", &TPobyt::InformujClick},
                                                            {"Rozliczeniepobytu1", &TPobyt::RozliczajClick},
                                                            {"Rozliczwiele1", &TPobyt::Rozliczaj2Click},
                                                            {"Zakoczeniepobytu1", &TPobyt::WyjezdzajClick},
                                                            {"Podzielpobyt1", &TPobyt::PodzielClick},
                                                            {"Poczpobyt1", &TPobyt::PolaczClick},
                                                            {"Usuniciepobytu1", &TPobyt::UsuwajClick}};
    return p;
}

// The popup's items whose window is plugged in by later work; the others' windows exist.
bool Pozycja_planu_dostepna(const QString& pozycja) {
    static const std::map<QString, std::function<bool()>> warunki = {
        {"Nowypobyt1", [] { return bool(Pobyt->Nowy_pobyt_formularz); }},
        {"Edycjapobytu1", [] { return bool(Pobyt->Edytowanie); }},
        {"Rozliczeniepobytu1", [] { return bool(Pobyt->Rozliczanie); }},
        {"Rozliczwiele1", [] { return bool(Pobyt->Rozliczanie_wiele); }},
        {"Podzielpobyt1", [] { return bool(Pobyt->Podzial); }},
        {"Poczpobyt1", [] { return bool(Pobyt->Polaczenie); }},
    };
    const auto it = warunki.find(pozycja);
    return it == warunki.end() || it->second();
}

// A new reservation from the plan: the list's own "Nowa rezerwacja", then the plan's dates and,
// when it is free for them, the room under the mouse chosen as the room selection's OK does.
void Nowa_rezerwacja_z_planu(const Nowe_z_planu& z) {
    Odswiez_rezerwacje();
    Rezerwa->DodawajClick();
    if (!Dodawanie_re->isVisible()) return;
    Dodawanie_re->Datownik1->setDate(Data_z_tekstu(z.od));
    Dodawanie_re->Datownik2->setDate(Data_z_tekstu(z.do_));
    Dodawanie_re->Zapamietaj_date();
    if (z.nr_pok == 0) return;
    const Cichy_wybor cicho(1);
    Dodawanie_re->Button1Click();  // the free rooms of those dates, the selection window hidden
    const auto& wolne = Wyb_pok->Wolne();
    for (int i = 0; i < int(wolne.size()); ++i)
        if (wolne[size_t(i)].nr_pok == z.nr_pok) {
            Wyb_pok->Ustaw_wolny(i);
            Wyb_pok->DodajClick();
            Wyb_pok->Button1Click();
            return;
        }
}

// A room list printout: its message (nothing to print, or where the PDF went) when there is one.
void Pokaz_wynik_wydruku(const QString& tekst) {
    if (!tekst.isEmpty()) msg::showMessage(tekst);
}
}  // namespace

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
    Dodaj_okno(QStringLiteral("TO_progr"), [] {
        O_progr = new TO_progr;
        // From the first login on, what has no window in this program stays disabled and says so.
        Okno_gl->Wylaczaj_niepodlaczone = true;
    });
    Dodaj_okno(QStringLiteral("TGoscie"), [] {
        Goscie = new TGoscie;
        Okno_gl->Podlacz(QStringLiteral("Gocie1"), [] {
            Odswiez_goscie();
            Pokaz(Goscie);
        });
    });
    Dodaj_okno(QStringLiteral("TDodawanie_go"), [] { Dodawanie_go = new TDodawanie_go; });
    Dodaj_okno(QStringLiteral("TEdytowanie_go"), [] { Edytowanie_go = new TEdytowanie_go; });
    Dodaj_okno(QStringLiteral("TUsuwanie_go"), [] { Usuwanie_go = new TUsuwanie_go; });
    Dodaj_okno(QStringLiteral("TInformowanie_go"), [] { Informowanie_go = new TInformowanie_go; });
    Dodaj_okno(QStringLiteral("TFiltrowanie_go"), [] { Filtrowanie_go = new TFiltrowanie_go; });
    Dodaj_okno(QStringLiteral("TFirmy"), [] {
        Firmy = new TFirmy;
        Okno_gl->Podlacz(QStringLiteral("Firmy1"), [] {
            Odswiez_firmy();
            Pokaz(Firmy);
        });
    });
    Dodaj_okno(QStringLiteral("TDodawanie_fi"), [] { Dodawanie_fi = new TDodawanie_fi; });
    Dodaj_okno(QStringLiteral("TEdytowanie_fi"), [] { Edytowanie_fi = new TEdytowanie_fi; });
    Dodaj_okno(QStringLiteral("TInformowanie_fi"), [] { Informowanie_fi = new TInformowanie_fi; });
    Dodaj_okno(QStringLiteral("TFiltrowanie_fi"), [] { Filtrowanie_fi = new TFiltrowanie_fi; });
    Dodaj_okno(QStringLiteral("TPokoje"), [] {
        Pokoje = new TPokoje;
        Powiaz_pokoje(Odswiezanie);
        Pokoje->Druk_sprzClick = [] {
            Pokaz_wynik_wydruku(Drukuj_do_sprzatania(Proc->IBDatabase1, Proc->IBTransaction1, Data_dzis()));
        };
        Pokoje->Druk_naprClick = [] {
            Pokaz_wynik_wydruku(Drukuj_awarie(Proc->IBDatabase1, Proc->IBTransaction1, Data_dzis()));
        };
        Okno_gl->Podlacz(QStringLiteral("Pokoje1"), [] {
            Odswiez_pokoje();
            Pokaz(Pokoje);
        });
    });
    Dodaj_okno(QStringLiteral("TEdytowanie_po"), [] { Edytowanie_po = new TEdytowanie_po; });
    Dodaj_okno(QStringLiteral("TKalk_cen"), [] { Kalk_cen = new TKalk_cen; });
    Dodaj_okno(QStringLiteral("TRezerwa"), [] {
        Rezerwa = new TRezerwa;
        Powiaz_rezerwacje(Odswiezanie);
        // The check-in pick recomputes the free rooms of a new stay silently (selection code 8),
        // inside the pick's own unit of work.
        Rezerwa->Przelicz_pokoje = [](Stanowisko& st, const QString& od, const QString& do_) {
            wolne_pokoje::Wyznacz_wolne_pokoje(
                st, {od, do_, wolne_pokoje::Nowy_pobyt, Wybrana_rezerwacja, Wybrany_pobyt, Overbooking, Data_dzis()});
        };
        Okno_gl->Podlacz(QStringLiteral("Rezerwacja1"), [] {
            Odswiez_rezerwacje();
            Pokaz(Rezerwa);
        });
    });
    Dodaj_okno(QStringLiteral("TDodawanie_re"), [] {
        Dodawanie_re = new TDodawanie_re;
        Dodawanie_re->Po_zapisie = Pokaz_zapisana_rezerwacje;
        Okno_gl->Podlacz(QStringLiteral("Nowa_rez"), [] {
            Odswiez_rezerwacje();
            Pokaz(Rezerwa);
            Rezerwa->DodawajClick();
        });
        Akcje_z_planu.Nowa_rezerwacja = Nowa_rezerwacja_z_planu;
    });
    Dodaj_okno(QStringLiteral("TEdytowanie_re"), [] { Edytowanie_re = new TEdytowanie_re; });
    Dodaj_okno(QStringLiteral("TUsuwanie_re"), [] { Usuwanie_re = new TUsuwanie_re; });
    Dodaj_okno(QStringLiteral("TInformowanie_re"), [] { Informowanie_re = new TInformowanie_re; });
    Dodaj_okno(QStringLiteral("TFiltrowanie_re"),
               [] { Filtrowanie_re = new TFiltrowanie_re(&Filtr_rezerwa, Odswiez_rezerwacje); });
    Dodaj_okno(QStringLiteral("TDodawanie_pb"), [] {
        Dodawanie_pb = new TDodawanie_pb;
        Rezerwa->Formularz_pobytu = Dodawanie_pb;
    });
    Dodaj_okno(QStringLiteral("TPobyt"), [] {
        Pobyt = new TPobyt;
        Powiaz_pobyty(Odswiezanie);
        Pobyt->Nowy_pobyt_formularz = [](const Nowy_pobyt& n) { Dodawanie_pb->Otworz(n); };
        Dodawanie_pb->Po_zapisie = [](int id_pb) {
            Odswiez_pobyty();
            if (!Pobyt->Idz_do(id_pb)) Pobyt->PoczatekClick();
        };
        auto pokaz = [] {
            Odswiez_pobyty();
            Pokaz(Pobyt);
        };
        Okno_gl->Podlacz(QStringLiteral("Meldowanie1"), pokaz);
        Okno_gl->Podlacz(
            QStringLiteral("Nowy_pobyt"),
            [pokaz] {
                pokaz();
                Pobyt->DodawajClick();
            },
            [] { return bool(Pobyt->Nowy_pobyt_formularz); });

        // The plan's popup acts through the two lists.
        Akcje_z_planu.Rezerwacja = [](const QString& pozycja, int id_rez) {
            Na_wierszu(Rezerwa, Odswiez_rezerwacje, Wybrana_rezerwacja, id_rez, Polecenia_rezerwacji().at(pozycja),
                       QStringLiteral("Lista rezerwacji nie pokazuje tej rezerwacji (filtr listy). Wyłącz filtr "
                                      "i spróbuj ponownie."));
        };
        Akcje_z_planu.Pobyt = [](const QString& pozycja, int id_pb) {
            Na_wierszu(Pobyt, Odswiez_pobyty, Wybrany_pobyt, id_pb, Polecenia_pobytu().at(pozycja),
                       QStringLiteral("Lista pobytów nie pokazuje tego pobytu (filtr listy). Wyłącz filtr i spróbuj "
                                      "ponownie."));
        };
        Akcje_z_planu.Nowy_pobyt = [](const Nowe_z_planu& z) {
            Odswiez_pobyty();
            Nowy_pobyt_z_planu(z.nr_pok, Data_z_tekstu(z.od), z.przyjazdy > 0);
        };
        Akcje_z_planu.Dostepna = Pozycja_planu_dostepna;
    });
    Dodaj_okno(QStringLiteral("TEdytowanie_pb"), [] {
        Edytowanie_pb = new TEdytowanie_pb;
        Pobyt->Edytowanie = [] { Edytowanie_pb->Otworz(int(Pobyt->Query1.asInt("ID_PB"))); };
        Edytowanie_pb->Po_zapisie = [](int id_pb) {
            Odswiez_pobyty();
            if (!Pobyt->Idz_do(id_pb)) Pobyt->PoczatekClick();
        };
        // The bar and telephone windows recompute the form's cost from the work rows on close.
        struct Koszt_edycji : Odbiorca_kosztu_pobytu {
            qint64 Pozostale_skladniki_gr() override { return 0; }
            void Ustaw_koszt_pobytu(const QString&) override { Edytowanie_pb->Zmiana_kosztow(); }
        };
        static Koszt_edycji koszt_edycji;
        Edytowanie_pb->Pokaz_bar = [](const QString& nr, int id_pb, const QString& od, const QString& do_) {
            Zawart_bar->Odbiorcy[1] = &koszt_edycji;
            Zawart_bar->Pokaz(1, nr, {id_pb, od, do_});
        };
        Edytowanie_pb->Pokaz_tel = [](const QString& nr, int id_pb, const QString& od, const QString& do_) {
            Zawart_tel->Odbiorcy[1] = &koszt_edycji;
            Zawart_tel->Pokaz(1, nr, {id_pb, od, do_});
        };
    });
    Dodaj_okno(QStringLiteral("TUsuwanie_pb"), [] { Usuwanie_pb = new TUsuwanie_pb; });
    Dodaj_okno(QStringLiteral("TInformowanie_pb"), [] {
        Informowanie_pb = new TInformowanie_pb;
        Informowanie_pb->Pokaz_bar = [](const QString& nr, const Dane_pobytu& p) {
            Zawart_bar->Pokaz(3, nr, {p.id_pb, p.data_roz, p.data_zak});
        };
        Informowanie_pb->Pokaz_tel = [](const QString& nr, const Dane_pobytu& p) {
            Zawart_tel->Pokaz(3, nr, {p.id_pb, p.data_roz, p.data_zak});
        };
    });
    Dodaj_okno(QStringLiteral("TVat"), [] {
        Vat = new TVat;
        Okno_gl->Podlacz(QStringLiteral("StawkiVAT1"), [] {
            Odswiez_stawki_vat();
            Pokaz(Vat);
        });
    });
    Dodaj_okno(QStringLiteral("TDodawanie_v"), [] { Dodawanie_v = new TDodawanie_v; });
    Dodaj_okno(QStringLiteral("TEdytowanie_v"), [] { Edytowanie_v = new TEdytowanie_v; });
    Dodaj_okno(QStringLiteral("TUsuwanie_v"), [] { Usuwanie_v = new TUsuwanie_v; });
    Dodaj_okno(QStringLiteral("TWyszuk"), [] {
        Wyszuk = new TWyszuk;
        // The lists created before the find dialog; later ones register as they are created.
        Szukanie(Goscie, QStringLiteral("GO"));
        Szukanie(Firmy, QStringLiteral("FI"));
        Szukanie(Rezerwa, QStringLiteral("REZ"));
        Szukanie(Pobyt, QStringLiteral("PB"));
    });
    Dodaj_okno(QStringLiteral("TKraje"), [] { Kraje = new TKraje; });
    Dodaj_okno(QStringLiteral("TDodawanie_kr"), [] { Dodawanie_kr = new TDodawanie_kr; });
    Dodaj_okno(QStringLiteral("TEdytowanie_kr"), [] { Edytowanie_kr = new TEdytowanie_kr; });
    Dodaj_okno(QStringLiteral("TRezerwa_ar"), [] {
        Rezerwa_ar = new TRezerwa_ar;
        Powiaz_rezerwacje_ar(Odswiezanie);
        Szukanie(Rezerwa_ar, QStringLiteral("REAR"));
        Okno_gl->Podlacz(QStringLiteral("Rezerwacje1"), [] {
            Odswiez_rezerwacje_ar();
            Pokaz(Rezerwa_ar);
        });
    });
    Dodaj_okno(QStringLiteral("TFiltrowanie_re_ar"),
               [] { Filtrowanie_re_ar = new TFiltrowanie_re(&Filtr_rezerwa_ar, Odswiez_rezerwacje_ar); });
    Dodaj_okno(QStringLiteral("TArch_re"), [] { Arch_re = new TArch_re; });
    Dodaj_okno(QStringLiteral("TArch_pb"), [] { Arch_pb = new TArch_pb; });
    Dodaj_okno(QStringLiteral("TPobyt_ar"), [] {
        Pobyt_ar = new TPobyt_ar;
        Powiaz_pobyty_ar(Odswiezanie);
        Szukanie(Pobyt_ar, QStringLiteral("PBAR"));
        Zarejestruj_odswiezanie_filtru(QStringLiteral("PBAR"), Odswiez_pobyty_ar);
        Pobyt_ar->Pokaz_filtr = [] {
            if (Filtrowanie_pb_ar) Filtrowanie_pb_ar->FiltrujClick();
        };
        Pobyt_ar->Prawo_wiazania = [] { return Pobyt->Rozliczaj->isEnabled(); };
        Okno_gl->Podlacz(QStringLiteral("Pobyty1"), [] {
            Odswiez_pobyty_ar();
            Pokaz(Pobyt_ar);
        });
    });
    Dodaj_okno(QStringLiteral("TArch_fi"), [] { Arch_fi = new TArch_fi; });
    Dodaj_okno(QStringLiteral("TWyb_pok"), [] { Wyb_pok = new TWyb_pok; });
    Dodaj_okno(QStringLiteral("TDodawanie_park"), [] { Dodawanie_park = new TDodawanie_park; });
    Dodaj_okno(QStringLiteral("TDodawanie_dep"), [] { Dodawanie_dep = new TDodawanie_dep; });
    Dodaj_okno(QStringLiteral("TDruk_dep"), [] { Druk_dep = new TDruk_dep; });
    Dodaj_okno(QStringLiteral("TDepozyt"), [] {
        Depozyt = new TDepozyt;
        Powiaz(QStringLiteral("DEPOZYT"), QStringLiteral("TDepozyt"), &Depozyt, QStringLiteral("ID_DEP"));
        Szukanie(Depozyt, QStringLiteral("DEP"));
        Okno_gl->Podlacz(QStringLiteral("Depozyty1"), [] {
            Odswiez_depozyty();
            Pokaz(Depozyt);
        });
    });
    Dodaj_okno(QStringLiteral("TZwrot_dep"), [] { Zwrot_dep = new TZwrot_dep; });
    Dodaj_okno(QStringLiteral("TParking"), [] {
        Parking = new TParking;
        Powiaz(QStringLiteral("PARKING"), QStringLiteral("TParking"), &Parking, QStringLiteral("ID_PARK"));
        Szukanie(Parking, QStringLiteral("PARK"));
        Okno_gl->Podlacz(QStringLiteral("Parking1"), [] {
            Odswiez_parking();
            Pokaz(Parking);
        });
    });
    Dodaj_okno(QStringLiteral("TKoniec_park"), [] { Koniec_park = new TKoniec_park; });
    Dodaj_okno(QStringLiteral("TDruk_pb"), [] { Druk_pb = Utworz_druk_pb(); });
    Dodaj_okno(QStringLiteral("TDruk_re"), [] { Druk_re = new TDruk_re; });
    Dodaj_okno(QStringLiteral("TInformacja_p_r"), [] {
        Informacja_p_r = new TInformacja_p_r;
        Goscie->Pobyty = Informacja_p_r;
    });
    Dodaj_okno(QStringLiteral("TLista_dok"), [] { Lista_dok = new TLista_dok; });
    Dodaj_okno(QStringLiteral("TWyjazd"), [] { Wyjazd = new TWyjazd; });
    Dodaj_okno(QStringLiteral("TFiltrowanie_pb"), [] { Filtrowanie_pb = new TFiltrowanie_pb; });
    Dodaj_okno(QStringLiteral("TAwaria"), [] { Awaria = new TAwaria; });
    Dodaj_okno(QStringLiteral("TInformowanie_po"), [] { Informowanie_po = new TInformowanie_po; });
    Dodaj_okno(QStringLiteral("TFiltrowanie_po"), [] { Filtrowanie_po = new TFiltrowanie_po; });
    Dodaj_okno(QStringLiteral("TBezczyn"), [] {
        Bezczyn = new TBezczyn;
        Bezczyn->Rysuj_plan = [] { Okno_gl->Zmiana_daty(); };
        Okno_gl->Podlacz(QStringLiteral("Bezczynnoobiektu1"), [] { Bezczyn->Otworz(); });
    });
    Dodaj_okno(QStringLiteral("TDodawanie_pok"), [] { Dodawanie_pok = new TDodawanie_pok; });
    Dodaj_okno(QStringLiteral("TStandardy"), [] {
        Standardy = new TStandardy;
        Okno_gl->Podlacz(QStringLiteral("S1"), [] {
            Odswiez_standardy();
            Pokaz(Standardy);
        });
    });
    Dodaj_okno(QStringLiteral("TDodawanie_st"),
               [] { Dodawanie_st = new TStandard_dialog(QStringLiteral("Dodawanie nowego standardu pokoju")); });
    Dodaj_okno(QStringLiteral("TEdytowanie_st"),
               [] { Edytowanie_st = new TStandard_dialog(QStringLiteral("Edytowanie nazwy standardu pokoju")); });
    Dodaj_okno(QStringLiteral("TUsuw"), [] { Usuw = new TUsuw; });
    Dodaj_okno(QStringLiteral("TBudz"), [] {
        Budz = new TBudz;
        Powiaz(QStringLiteral("BUDZENIA"), QStringLiteral("TBudz"), &Budz, QStringLiteral("ID_BU"));
        Okno_gl->Podlacz(QStringLiteral("Budzenia1"), [] {
            Odswiez_budzenia();
            Pokaz(Budz);
        });
        // The main window's wake-up check offers the due calls and marks them done.
        Okno_gl->Nalezne_pobudki = [](const QString& data, const QString& czas) {
            QList<TOkno_gl::Pobudka> pobudki;
            const auto nalezne = Wynik_akcji([&](Stanowisko& st) { return uslugi::Nalezne_budzenia(st, data, czas); });
            for (const auto& b : nalezne)
                pobudki << TOkno_gl::Pobudka{b.id_bu, uslugi::Tytul_budzenia(b), uslugi::Tekst_budzenia(b)};
            return pobudki;
        };
        Okno_gl->Wykonana_pobudka = [](qint64 id) {
            Wynik_akcji([&](Stanowisko& st) { uslugi::Wykonaj_budzenie(st, id); });
        };
    });
    Dodaj_okno(QStringLiteral("TDodawanie_budz"), [] { Dodawanie_budz = new TDodawanie_budz; });
    Dodaj_okno(QStringLiteral("TZawart_wyz"), [] { Zawart_wyz = new TZawart_wyz; });
    Dodaj_okno(QStringLiteral("TInfo_wyz"), [] {
        Info_wyz = new TInfo_wyz;
        Okno_gl->Podlacz(QStringLiteral("Raportwyywienia1"), [] { Info_wyz->Otworz_kuchnie(); });
    });
    Dodaj_okno(QStringLiteral("TDruk_wyz"), [] { Druk_wyz = new TDruk_wyz; });
    Dodaj_okno(QStringLiteral("TDruk_p_rez"), [] {
        Druk_p_rez = new TDruk_p_rez;
        Druk_p_rez->Po_wydruku = [](int id_rez) {
            Odswiez_rezerwacje();
            if (!Rezerwa->Query1.locate(QStringLiteral("ID_REZ"), id_rez)) Rezerwa->Query1.first();
            Rezerwa->Przyciski();
        };
    });
    Dodaj_okno(QStringLiteral("TFiltr"), [] { Filtr = new TFiltr; });
    Dodaj_okno(QStringLiteral("TFiltrowanie_pb_ar"), [] { Filtrowanie_pb_ar = new TFiltrowanie_pb_ar; });
    Dodaj_okno(QStringLiteral("TParking_ar"), [] {
        Parking_ar = new TParking_ar;
        Szukanie(Parking_ar, QStringLiteral("PARKAR"));
        Okno_gl->Podlacz(QStringLiteral("Parkowanie1"), [] {
            Odswiez_parking_ar();
            Pokaz(Parking_ar);
        });
    });
    Dodaj_okno(QStringLiteral("TDepozyt_ar"), [] {
        Depozyt_ar = new TDepozyt_ar;
        Szukanie(Depozyt_ar, QStringLiteral("DEPAR"));
        Okno_gl->Podlacz(QStringLiteral("Depozyty2"), [] {
            Odswiez_depozyty_ar();
            Pokaz(Depozyt_ar);
        });
    });
    Dodaj_okno(QStringLiteral("TBar"), [] {
        Bar = new TBar(false);
        Powiaz(QStringLiteral("BAR"), QStringLiteral("TBar"), &Bar, QStringLiteral("ID_BAR"));
        Okno_gl->Podlacz(QStringLiteral("BarRestauracja1"), [] {
            Odswiez_bar();
            Bar->Query1.last();
            Bar->Przyciski();
            Pokaz(Bar);
        });
    });
    Dodaj_okno(QStringLiteral("TTel"), [] {
        Tel = new TBar(true);
        Powiaz(QStringLiteral("TELE"), QStringLiteral("TTel"), &Tel, QStringLiteral("ID_TELE"));
        Okno_gl->Podlacz(QStringLiteral("Rozmowytelefoniczne1"), [] {
            Odswiez_tel();
            Tel->Query1.last();
            Tel->Przyciski();
            Pokaz(Tel);
        });
    });
    Dodaj_okno(QStringLiteral("TZawart_bar"), [] { Zawart_bar = new TZawart_oplat(false); });
    Dodaj_okno(QStringLiteral("TZawart_tel"), [] { Zawart_tel = new TZawart_oplat(true); });
    Dodaj_okno(QStringLiteral("TDodawanie_ba"), [] { Dodawanie_ba = new TDialog_bar(false); });
    Dodaj_okno(QStringLiteral("TEdytowanie_ba"), [] { Edytowanie_ba = new TDialog_bar(true); });
    Dodaj_okno(QStringLiteral("TDodawanie_te"), [] { Dodawanie_te = new TDialog_tel(false); });
    Dodaj_okno(QStringLiteral("TEdytowanie_te"), [] { Edytowanie_te = new TDialog_tel(true); });
    Dodaj_okno(QStringLiteral("TPodz"), [] {
        Podzial_pb = new TPodzial_pb;
        Pobyt->Podzial = [] { Podzial_pb->Pokaz(int(Pobyt->Query1.asInt("ID_PB"))); };
    });
    Dodaj_okno(QStringLiteral("TPol"), [] {
        Laczenie_pb = new TLaczenie_pb;
        Pobyt->Polaczenie = [] { Laczenie_pb->Pokaz(int(Pobyt->Query1.asInt("ID_PB"))); };
    });
    Dodaj_okno(QStringLiteral("TObrazki"), [] { Obrazki = new TObrazki; });
    Dodaj_okno(QStringLiteral("TPodz_rez"), [] {
        Podzial_re = new TPodzial_re;
        Podzial_re->Po_podziale = Pokaz_zapisana_rezerwacje;
    });
    Dodaj_okno(QStringLiteral("TPol_rez"), [] {
        Laczenie_re = new TLaczenie_re;
        Laczenie_re->Po_polaczeniu = Pokaz_zapisana_rezerwacje;
    });
}
