/*
 * Owns the sort texts and filters shared by the list windows and gives them their starting values.
 * One table ties each sort text to its initial value and to the filter of the same list, and a
 * single loop over it performs the whole reset. That loop runs once while the program's static
 * objects are being built and again whenever Ustaw_sortowanie_poczatkowe is called. A reset
 * overwrites whatever order and filter the windows had set.
 */
#include "core/Sortowanie_list.h"

#include "core/Filtr_listy.h"

#include <vector>

// These stand above sortowanie_ustawione on purpose: objects of one source file are built in the
// order of their definitions, so the texts exist before the load-time reset assigns to them. Moved
// below it, they would be assigned to before being constructed. Static objects of other source
// files cannot count on the values being set yet.
QString Sortowanie_goscie, Sortowanie_firmy, Sortowanie_zawartosc, Sortowanie_pokoje, Sortowanie_rezerwa,
    Sortowanie_pobyt, Sortowanie_towary, Sortowanie_uslugi, Sortowanie_faktury, Sortowanie_paragony,
    Sortowanie_naleznosci, Sortowanie_nalez_kart, Sortowanie_zobowiazania, Sortowanie_kp, Sortowanie_kw, Sortowanie_bp,
    Sortowanie_bw, Sortowanie_rezerwa_ar, Sortowanie_pobyt_ar, Sortowanie_faktury_za, Sortowanie_pz, Sortowanie_wz,
    Sortowanie_pw, Sortowanie_rw, Sortowanie_depozyt, Sortowanie_parking, Sortowanie_korekty_fs,
    Sortowanie_zawartosc_kor, Sortowanie_korekty_fz, Sortowanie_budzenia, Sortowanie_parking_ar, Sortowanie_depozyt_ar,
    Sortowanie_bar, Sortowanie_tel, Sortowanie_inwentaryzacja, Sortowanie_uzytkownicy;

// The same order holds for the filters, which the reset replaces with a default-made Filtr_listy.
Filtr_listy Filtr_goscie, Filtr_firmy, Filtr_zawartosc, Filtr_pokoje, Filtr_rezerwa, Filtr_pobyt, Filtr_towary,
    Filtr_uslugi, Filtr_faktury, Filtr_paragony, Filtr_naleznosci, Filtr_nalez_kart, Filtr_zobowiazania, Filtr_kp,
    Filtr_kw, Filtr_bp, Filtr_bw, Filtr_rezerwa_ar, Filtr_pobyt_ar, Filtr_faktury_za, Filtr_pz, Filtr_wz, Filtr_pw,
    Filtr_rw, Filtr_depozyt, Filtr_parking, Filtr_korekty_fs, Filtr_zawartosc_kor, Filtr_korekty_fz, Filtr_budzenia,
    Filtr_parking_ar, Filtr_depozyt_ar, Filtr_bar, Filtr_tel, Filtr_inwentaryzacja, Filtr_uzytkownicy;

namespace {
// One list's row. The pointers lead to the globals above and own nothing; poczatkowe must stay
// plain ASCII or Latin-1, because the reset reads it with fromLatin1.
struct Lista {
    QString* sortowanie;
    const char* poczatkowe;
    Filtr_listy* filtr;
};

// The table is built on the first call, which the load-time reset makes. A new list needs a row
// here besides its two globals; without one its sort text starts empty and a reset passes it by.
// Most starting values are a single field name, such as "CALY_NR", which the functions of
// core/Sortowanie.h can translate; the one for Sortowanie_budzenia is already a list of four
// columns.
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
}  // namespace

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
