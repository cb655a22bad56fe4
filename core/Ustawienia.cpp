/*
 * Keeps the program's settings and list states in global variables and fills the settings from the
 * database. Two tables pair column names with the addresses of the globals, so one pair of
 * functions can reset and load them all. Loading goes through the shared query 2: each settings
 * table is first set to its defaults, then overwritten from its first row, and the query is closed
 * before the next one opens. The lists' sort orders and filters are apart from this: they get
 * their starting values at program load and again whenever Ustaw_sortowanie_poczatkowe is called.
 */
#include "core/Ustawienia.h"

#include "core/Filtr_listy.h"
#include "core/Procedury.h"

#include <utility>
#include <vector>

QString Poczatek_doby, Koniec_doby, Drukuj_uwagi_pozycji, Sposob_numeracji, Ujemne_stany, Drukarka_fiskalna,
    Tekst_dodatkowy_fa;
// The starting values of the numbers loaded from the database are the same as the defaults in the
// tables below, so they read alike before a load and after Wyczysc_ustawienia. Change both
// together.
int Grupa_cen = 1;
QString Faktury_na_drukarce_fisk;
double Taksa_1 = 0, Taksa_2 = 0, Taksa_3 = 0;
int Nr_taksy = 1;
QString Powtorny_wydruk_fisk, Kod_uslugi_hotelowej, Kod_uslugi_parkingu, Kod_uslugi_depozytu, Kod_uslugi_wyzywienia,
    Kod_uslugi_telefonu;
int Port_drukarki_fisk = 0;

QString Archiwizacja_przy_wyjsciu, Info_o_platnosciach, Kod_uslugi_laczonej, Sposob_rozliczania;
double Cena_osobonoclegu = 0;
QString Pobyt_ze_starej_rez, Overbooking, Koniec_parkingu_z_pobytem, Koniec_depozytu_z_pobytem, Program_gastronomiczny;
QString Kod_gastro_1, Kod_gastro_2, Kod_gastro_3;
QString Vat_gastro_1, Vat_gastro_2, Vat_gastro_3;
QString Centrala_telefoniczna;
QString Wyz_1A, Wyz_2A, Wyz_3A, Wyz_4A, Wyz_5A;
QString Wyz_1B, Wyz_2B, Wyz_3B, Wyz_4B, Wyz_5B;
QString Dane_karty_wymagane, Odswiezanie_w_sieci, Drukuj_uwagi_fa, Drukuj_uwagi_pa, Drukuj_kod_kraju;
int Rozmiar_kalendarza = 1;
QString Kalkulacja_wyzywienia, Posilki_na_dokumencie, Klient_detaliczny, Zwloka_taksy;
int Pl_sn = 0, Pl_ob = 0, Pl_ko = 0, Pl_oc = 0, Pl_pr = 0;
QString Ob_sn, Ob_ob, Ob_ko, Ob_oc, Ob_pr;
QString Taksa_na_dokumentach;

// Read from TEMP rather than from the two settings tables, so it is in neither table below and is
// cleared by hand.
QString Komputer_drukarki_fisk;

// Wyczysc_ustawienia and Wczytaj_ustawienia leave the values from here down to the sort orders and
// filters as they are.
int Rok_dokumentow = 0;
QString Uzytkownik, Kod_uzytkownika, Status_uzytkownika;
int Nowa_poczta = 0;

int Wybrana_firma = 0, Wybrana_rezerwacja = 0, Wybrany_pobyt = 0, Pobyt_rozliczenia = 0, Platnik_rozliczenia = 0;
double Zaliczka_rozliczenia = 0;
int Rozliczenie_wiele = 0, Tryb_wydruku = 0, Rodzaj_zadania_fisk = 0;

// These and the filters must stay above sortowanie_ustawione: globals of one source are
// initialized in the order of their definitions, and that one writes into them while the program
// loads.
QString Sortowanie_goscie, Sortowanie_firmy, Sortowanie_zawartosc, Sortowanie_pokoje, Sortowanie_rezerwa,
    Sortowanie_pobyt, Sortowanie_towary, Sortowanie_uslugi, Sortowanie_faktury, Sortowanie_paragony,
    Sortowanie_naleznosci, Sortowanie_nalez_kart, Sortowanie_zobowiazania, Sortowanie_kp, Sortowanie_kw, Sortowanie_bp,
    Sortowanie_bw, Sortowanie_rezerwa_ar, Sortowanie_pobyt_ar, Sortowanie_faktury_za, Sortowanie_pz, Sortowanie_wz,
    Sortowanie_pw, Sortowanie_rw, Sortowanie_depozyt, Sortowanie_parking, Sortowanie_korekty_fs,
    Sortowanie_zawartosc_kor, Sortowanie_korekty_fz, Sortowanie_budzenia, Sortowanie_parking_ar, Sortowanie_depozyt_ar,
    Sortowanie_bar, Sortowanie_tel, Sortowanie_inwentaryzacja, Sortowanie_uzytkownicy;

Filtr_listy Filtr_goscie, Filtr_firmy, Filtr_zawartosc, Filtr_pokoje, Filtr_rezerwa, Filtr_pobyt, Filtr_towary,
    Filtr_uslugi, Filtr_faktury, Filtr_paragony, Filtr_naleznosci, Filtr_nalez_kart, Filtr_zobowiazania, Filtr_kp,
    Filtr_kw, Filtr_bp, Filtr_bw, Filtr_rezerwa_ar, Filtr_pobyt_ar, Filtr_faktury_za, Filtr_pz, Filtr_wz, Filtr_pw,
    Filtr_rw, Filtr_depozyt, Filtr_parking, Filtr_korekty_fs, Filtr_zawartosc_kor, Filtr_korekty_fz, Filtr_budzenia,
    Filtr_parking_ar, Filtr_depozyt_ar, Filtr_bar, Filtr_tel, Filtr_inwentaryzacja, Filtr_uzytkownicy;

namespace {
// One list's state: where its sort order is kept, the order it starts with and where its filter is
// kept.
struct Lista {
    QString* sortowanie;
    const char* poczatkowe;
    Filtr_listy* filtr;
};

// A list left out of this table would start with an empty sort text, and its filter would not be
// reset. The starting order is column text and may name several columns, as for
// Sortowanie_budzenia, which sorts by date, hour, room and name.
const std::vector<Lista>& listy() {
    static const std::vector<Lista> l = {
        {&Sortowanie_goscie, "NAZWA_GO", &Filtr_goscie},
        {&Sortowanie_firmy, "KOD_FI", &Filtr_firmy},
        {&Sortowanie_zawartosc, "NR_POZ", &Filtr_zawartosc},
        {&Sortowanie_pokoje, "NR_POK", &Filtr_pokoje},
        {&Sortowanie_rezerwa, "DATA_ROZ", &Filtr_rezerwa},
        {&Sortowanie_pobyt, "CALY_NR_PB", &Filtr_pobyt},
        {&Sortowanie_towary, "KOD_TW", &Filtr_towary},
        {&Sortowanie_uslugi, "KOD_TW", &Filtr_uslugi},
        {&Sortowanie_faktury, "CALY_NR", &Filtr_faktury},
        {&Sortowanie_paragony, "CALY_NR", &Filtr_paragony},
        {&Sortowanie_naleznosci, "DATA_ZAP", &Filtr_naleznosci},
        {&Sortowanie_nalez_kart, "ID_PL", &Filtr_nalez_kart},
        {&Sortowanie_zobowiazania, "DATA_ZAP", &Filtr_zobowiazania},
        {&Sortowanie_kp, "CALY_NR_DK", &Filtr_kp},
        {&Sortowanie_kw, "CALY_NR_DK", &Filtr_kw},
        {&Sortowanie_bp, "CALY_NR_DK", &Filtr_bp},
        {&Sortowanie_bw, "CALY_NR_DK", &Filtr_bw},
        {&Sortowanie_rezerwa_ar, "DATA_ROZ", &Filtr_rezerwa_ar},
        {&Sortowanie_pobyt_ar, "CALY_NR_PB", &Filtr_pobyt_ar},
        {&Sortowanie_faktury_za, "CALY_NR", &Filtr_faktury_za},
        {&Sortowanie_pz, "CALY_NR", &Filtr_pz},
        {&Sortowanie_wz, "CALY_NR", &Filtr_wz},
        {&Sortowanie_pw, "CALY_NR", &Filtr_pw},
        {&Sortowanie_rw, "CALY_NR", &Filtr_rw},
        {&Sortowanie_depozyt, "NR_DEP", &Filtr_depozyt},
        {&Sortowanie_parking, "ID_PARK", &Filtr_parking},
        {&Sortowanie_korekty_fs, "CALY_NR", &Filtr_korekty_fs},
        {&Sortowanie_zawartosc_kor, "NR_POZ", &Filtr_zawartosc_kor},
        {&Sortowanie_korekty_fz, "CALY_NR", &Filtr_korekty_fz},
        {&Sortowanie_budzenia, "DATA_BU,GODZ_BU,NR_POK,NAZWA_GO", &Filtr_budzenia},
        {&Sortowanie_parking_ar, "ID_PARK", &Filtr_parking_ar},
        {&Sortowanie_depozyt_ar, "NR_DEP", &Filtr_depozyt_ar},
        {&Sortowanie_bar, "NR_PARAG", &Filtr_bar},
        {&Sortowanie_tel, "DATA_TEL", &Filtr_tel},
        {&Sortowanie_inwentaryzacja, "KOD_TW", &Filtr_inwentaryzacja},
        {&Sortowanie_uzytkownicy, "NAME", &Filtr_uzytkownicy},
    };
    return l;
}

// Pairs a text column with its global; the default is always the empty text, so none is stored.
struct Tekst {
    const char* kolumna;
    QString* kopia;
};
// Whole numbers carry a default of their own, since 0 does not suit them all: GR_CEN, NR_TK and
// ROZMIAR_K fall back to 1.
struct Calkowita {
    const char* kolumna;
    int* kopia;
    int domyslna;
};
// The default is always 0.
struct Rzeczywista {
    const char* kolumna;
    double* kopia;
};
// The columns of one settings table by type, as each type is read and reset in its own way.
struct Tabela {
    std::vector<Tekst> teksty;
    std::vector<Calkowita> calkowite;
    std::vector<Rzeczywista> rzeczywiste;
};

// A new setting of SYSTEM needs its global above and one entry here; resetting and loading then
// include it. Each column must exist in the database, so an upgrade script has to add it first.
const Tabela& tabela_system() {
    static const Tabela t = {
        {{"ROZ_D", &Poczatek_doby},
         {"ZAK_D", &Koniec_doby},
         {"UW_FA", &Drukuj_uwagi_pozycji},
         {"NR_MIES", &Sposob_numeracji},
         {"ST_UJEM", &Ujemne_stany},
         {"DRUK_FISK", &Drukarka_fiskalna},
         {"DODATKI_1", &Tekst_dodatkowy_fa},
         {"DR_FA_FISK", &Faktury_na_drukarce_fisk},
         {"POWT_FISK", &Powtorny_wydruk_fisk},
         {"KOD_PB", &Kod_uslugi_hotelowej},
         {"KOD_PARK", &Kod_uslugi_parkingu},
         {"KOD_DEP", &Kod_uslugi_depozytu},
         {"KOD_WZ", &Kod_uslugi_wyzywienia},
         {"KOD_TEL", &Kod_uslugi_telefonu}},
        {{"GR_CEN", &Grupa_cen, 1}, {"NR_TK", &Nr_taksy, 1}, {"PORT", &Port_drukarki_fisk, 0}},
        {{"TK_1", &Taksa_1}, {"TK_2", &Taksa_2}, {"TK_3", &Taksa_3}},
    };
    return t;
}

// The same for SYSTEM_2. A global should stand in one table only, as the later load would
// overwrite the earlier.
const Tabela& tabela_system_2() {
    static const Tabela t = {
        {{"ARCH_ZAK", &Archiwizacja_przy_wyjsciu},
         {"INFO_PLAT", &Info_o_platnosciach},
         {"USLUGA_L1", &Kod_uslugi_laczonej},
         {"ROZL_OSNOC", &Sposob_rozliczania},
         {"STARE_REZ", &Pobyt_ze_starej_rez},
         {"OVERBOOK", &Overbooking},
         {"KON_PARK", &Koniec_parkingu_z_pobytem},
         {"KON_DEP", &Koniec_depozytu_z_pobytem},
         {"PR_GASTRO", &Program_gastronomiczny},
         {"KOD_GASTRO_1", &Kod_gastro_1},
         {"KOD_GASTRO_2", &Kod_gastro_2},
         {"KOD_GASTRO_3", &Kod_gastro_3},
         {"VAT_GASTRO_1", &Vat_gastro_1},
         {"VAT_GASTRO_2", &Vat_gastro_2},
         {"VAT_GASTRO_3", &Vat_gastro_3},
         {"CENTRALA", &Centrala_telefoniczna},
         {"WYZ_1A", &Wyz_1A},
         {"WYZ_2A", &Wyz_2A},
         {"WYZ_3A", &Wyz_3A},
         {"WYZ_4A", &Wyz_4A},
         {"WYZ_5A", &Wyz_5A},
         {"WYZ_1B", &Wyz_1B},
         {"WYZ_2B", &Wyz_2B},
         {"WYZ_3B", &Wyz_3B},
         {"WYZ_4B", &Wyz_4B},
         {"WYZ_5B", &Wyz_5B},
         {"DANE_KART", &Dane_karty_wymagane},
         {"ODSW", &Odswiezanie_w_sieci},
         {"DRUK_UWAGI_FA", &Drukuj_uwagi_fa},
         {"DRUK_UWAGI_PA", &Drukuj_uwagi_pa},
         {"DRUK_KOD_KR", &Drukuj_kod_kraju},
         {"KALK_WYZ", &Kalkulacja_wyzywienia},
         {"PREC_WYZ", &Posilki_na_dokumencie},
         {"KL_DETAL", &Klient_detaliczny},
         {"ZWLOKA_TK", &Zwloka_taksy},
         {"OB_SN", &Ob_sn},
         {"OB_OB", &Ob_ob},
         {"OB_KO", &Ob_ko},
         {"OB_OC", &Ob_oc},
         {"OB_PR", &Ob_pr},
         {"TAKSA_DOK", &Taksa_na_dokumentach}},
        {{"ROZMIAR_K", &Rozmiar_kalendarza, 1},
         {"PL_SN", &Pl_sn, 0},
         {"PL_OB", &Pl_ob, 0},
         {"PL_KO", &Pl_ko, 0},
         {"PL_OC", &Pl_oc, 0},
         {"PL_PR", &Pl_pr, 0}},
        {{"CENA_OSNOC", &Cena_osobonoclegu}},
    };
    return t;
}

// Writes through the pointers into the globals; the table itself does not change.
void domyslne(const Tabela& t) {
    for (const auto& k : t.teksty) k.kopia->clear();
    for (const auto& k : t.calkowite) *k.kopia = k.domyslna;
    for (const auto& k : t.rzeczywiste) *k.kopia = 0;
}

// Reads the first row of a settings table into its copies.
void wczytaj(const QString& tabela, const Tabela& t) {
    // Done before the query, so an empty table, or a query that throws, leaves defaults and not
    // the values of an earlier load.
    domyslne(t);
    // Closes the shared query on each way out: the early return, the normal end and an exception.
    struct Zamknij {
        ~Zamknij() { Zamknij_Query2(); }
    } zamknij;
    // With no row there is nothing to copy, and the defaults just set remain.
    if (Otworz_Query2("select * from " + tabela) == 0) return;
    const db::Query& q = Proc->Query2;
    for (const auto& k : t.teksty) *k.kopia = q.asString(k.kolumna);
    // Only a null takes the default: a null GR_CEN gives 1, while a stored 0 stays 0.
    for (const auto& k : t.calkowite) *k.kopia = q.isNull(k.kolumna) ? k.domyslna : int(q.asInt(k.kolumna));
    for (const auto& k : t.rzeczywiste) *k.kopia = q.isNull(k.kolumna) ? 0.0 : q.asDouble(k.kolumna);
}
}  // namespace

// Besides the run at program load, a call puts all the lists back: orders and filters chosen since
// then are lost.
void Ustaw_sortowanie_poczatkowe() {
    for (const Lista& l : listy()) {
        *l.sortowanie = QString::fromLatin1(l.poczatkowe);
        *l.filtr = Filtr_listy();
    }
}

namespace {
// The sort texts hold their initial orders from program load on.
const bool sortowanie_ustawione = (Ustaw_sortowanie_poczatkowe(), true);
}  // namespace

// Needs no database, so it can also be used without a connection.
void Wyczysc_ustawienia() {
    domyslne(tabela_system());
    domyslne(tabela_system_2());
    Komputer_drukarki_fisk.clear();
}

// The tables are read one after another, not as a whole: if SYSTEM_2 throws, the values of SYSTEM
// are already the new ones, those of SYSTEM_2 are at their defaults, and Komputer_drukarki_fisk
// keeps its old text.
void Wczytaj_ustawienia() {
    wczytaj("SYSTEM", tabela_system());
    wczytaj("SYSTEM_2", tabela_system_2());
    // Cleared first, so that a TEMP without rows leaves it empty instead of keeping the last name.
    Komputer_drukarki_fisk.clear();
    // The guards inside wczytaj have already run, so this third use of query 2 needs its own.
    struct Zamknij {
        ~Zamknij() { Zamknij_Query2(); }
    } zamknij;
    if (Otworz_Query2("select DF_KOMP from TEMP") > 0) Komputer_drukarki_fisk = Proc->Query2.asString("DF_KOMP");
}
