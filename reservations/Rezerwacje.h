#pragma once
// Reservations as the lists, the information window, the archive and check-in read them: the
// list statement with its joins, the filter, one reservation's record, the information's cost,
// the restore from the archive and the check-in pick.
//
// Every routine runs in the workstation's transaction and never commits; the window's unit of
// work does.
#include "core/Filtr_listy.h"
#include "core/Kwota.h"
#include "core/Odczyt_formularza.h"
#include "core/Stanowisko.h"
#include "guests_rooms/Rezerwacja_pokoi.h"

#include <QList>
#include <QString>

// ---- The lists ----

// Every column of L_REZERWA with the booking guest, the advance's payment form and the user who
// took or last edited the reservation; left joins, so a missing one still lists. The guest's name
// and telephone and the user's name are the row's kept copies (S_ columns), which the list sorts
// along its indexes.
inline const QString Lista_rezerwacji_z = QStringLiteral(
    "select L_REZERWA.*, L_REZERWA.S_GOSC as NAZWA_GO, L_REZERWA.S_TEL as TEL_GO, L_GOSCIE.K_P_GO,"
    " L_GOSCIE.MIASTO_GO, L_GOSCIE.ULICA_GO, L_GOSCIE.NR_GO, L_GOSCIE.ID_FI, FORMY.NAZWA_FO,"
    " L_REZERWA.S_UZYT as NAME"
    " from (L_REZERWA left join L_GOSCIE on L_REZERWA.ID_GO = L_GOSCIE.ID_GO)"
    " left join FORMY on L_REZERWA.NR_FO = FORMY.NR_FO");
// The same rows without the joins: the list counts and finds through it.
inline const QString Lista_rezerwacji_lekka_z = QStringLiteral(
    "select L_REZERWA.*, L_REZERWA.S_GOSC as NAZWA_GO, L_REZERWA.S_TEL as TEL_GO, L_REZERWA.S_UZYT as NAME"
    " from L_REZERWA");
// The list's own condition, without the filter's (Gdzie_listy joins them). A reservation that is
// not archived has ARCH 'N' (trigger L_REZERWA_LISTA), so each list is one value of ARCH.
inline const QString Warunek_aktualnych_rezerwacji = QStringLiteral("L_REZERWA.ARCH = 'N'");
inline const QString Warunek_archiwum_rezerwacji = QStringLiteral("L_REZERWA.ARCH = 'T'");
// The row counts of the two lists without a filter, kept by the database.
inline const QString Licznik_rezerwacji =
    QStringLiteral("select coalesce(sum(ILE), 0) from LISTY_ILE_ZBIERZ('L_REZERWA') where ARCH = 'N'");
inline const QString Licznik_archiwum_rezerwacji =
    QStringLiteral("select coalesce(sum(ILE), 0) from LISTY_ILE_ZBIERZ('L_REZERWA') where ARCH = 'T'");
// The three-letter pieces of the texts a find searches (trigger L_REZERWA_TROJKI), upper-cased as
// the database does.
inline const QString Trojki_szukania_rezerwacji = QStringLiteral("L_REZERWA_TRI");
inline const QString Duze_litery_szukania_rezerwacji =
    QStringLiteral("upper(cast(:WIRU_TXT as type of column L_REZERWA.S_SZUKAJ))");

// The whole statement: "CALY_NR_REZ" sorts by year and number.
QString Zapytanie_rezerwacji(bool archiwum, const QString& filtr, const QString& sortowanie);

// The filter dialog's state when "&OK" is pressed; dates "yyyy-MM-dd".
struct Ustawienia_filtru_rezerwacji {
    bool daty = false;  // "Rezerwacje od" ... "do", both days included
    QString od, do_;
    bool dowolnie = false;  // "Dowolnie:": the text as typed, anywhere in the columns below
    QString tekst;
};
// Columns "Dowolnie:" searches.
const QStringList& Kolumny_dowolnie_rezerwacji();
// Replaces the filter by the dialog's conditions; nothing ticked leaves it empty.
void Zbuduj_filtr_rezerwacji(const Ustawienia_filtru_rezerwacji& u, Filtr_listy& filtr);
// Check-in mode: arrivals of today, or of today and before when old reservations are offered.
void Filtr_przyjazdow(const QString& dzis, bool stare, Filtr_listy& filtr);

// ---- One reservation ----

struct Rezerwacja {
    int id_rez = 0;
    int nr_rez = 0;
    int rok = 0;
    QString caly_nr;
    QString data_roz, data_zak, data_rez;
    int id_go = 0;
    QString nazwa_go, ulica_go, nr_go, k_p_go, miasto_go, tel_go;
    Kwota zal;
    int nr_fo = 0;
    QString nazwa_fo;
    Kwota przewid;
    QString arch;
    int id_pb = 0;
    QString lista_pok;
    QString potwierdz;
    int gr_cen = 1;
    int ilosc = 0, ilosc_d = 0;
    QString rozl_osnoc;
    Kwota cena_osnoc, cena;
    QString uwagi_rez, uwagi_p;
    QString kod_uzyt;
};

// Reads the reservation by its key; refuses when it no longer exists.
Rezerwacja Czytaj_rezerwacje(Stanowisko& st, int id_rez);
// NR_POK of its L_POKREZ rows; by room number when `po_numerze`, else as the database gives them.
QList<int> Pokoje_rezerwacji(Stanowisko& st, int id_rez, bool po_numerze = false);

// ---- What a window read of a reservation ----

// The reservation's row (the columns its windows write back, its state and stay link; not the
// list's kept copies, merge marks or the confirmation's remarks), its rooms and its board plan, read
// into `o` as the sets "R<id>", "P<id>", "W<id>" for the window's save to book against. Read before
// anything else of it: a change between the read and the window's own reads then refuses the save.
void Czytaj_rezerwacje_okna(Stanowisko& st, Odczyt_formularza& o, int id_rez);
// "Rezerwacja nr 12/2004", the number as `o` read it.
Nazwa_rekordu Nazwa_rezerwacji(const Odczyt_formularza& o, int id_rez);
// At the save, in its unit of work: every reservation `o` read, held as read; refuses naming the
// first one that changed or went, and with `zajete` when one stays held by another workstation's
// save.
void Sprawdz_rezerwacje_okna(Stanowisko& st, const Odczyt_formularza& o, const QString& zajete);

// The method's price as the forms show it (0,00 for 'N' and 'B'); whether it may be typed is
// Cena_rozliczenia_wlaczona (guests_rooms/Rezerwacja_pokoi.h).
Kwota Cena_rozliczenia(const Rezerwacja& r);

// What the accommodation of the stored reservation is priced from: its method and price, and
// `pokoje` (its rooms) at their present prices.
Rozliczenie Rozliczenie_rezerwacji(const Rezerwacja& r, const QList<int>& pokoje);

// ---- Information ----

struct Informacja_rezerwacji {
    Rezerwacja r;
    QList<int> pokoje;
    QString tytul;              // "Informacja o rezerwacji nr " + CALY_NR_REZ
    bool potwierdzona = false;  // "POTWIERDZONA" in red, else "NIEPOTWIERDZONA" in blue
    QString metoda;             // Label17
    Kwota cena;                 // Edit9
    bool cena_wlaczona = false;
    Kwota koszt;  // Edit7: board of the loaded plan plus accommodation
};
// Loads the reservation's stored board plan into this workstation's TEMP_09 and works out the
// cost anew from present prices. The archive's information uses the same (never the values of
// the reservation shown before).
Informacja_rezerwacji Informacja_o_rezerwacji(Stanowisko& st, int id_rez);
// Replaces this workstation's TEMP_09 rows by the reservation's stored plan.
void Wczytaj_plan_rezerwacji(Stanowisko& st, int id_rez);

// ---- Archive ----

// Refuses when a stay was made from the reservation and still exists, or when one of its rooms
// is now held by an active reservation, a stay or a closure for overlapping days.
void Sprawdz_wycofanie(Stanowisko& st, int id_rez);
// Locks its rooms, checks again and makes the reservation active (ARCH 'N').
void Wycofaj_z_archiwum(Stanowisko& st, int id_rez);
inline const QString Pytanie_wycofania = QStringLiteral("Czy na pewno chcesz wycofać rezerwację z archiwum ? ");

// ---- Check-in pick ----

// What the pick hands to the new-stay form.
struct Przyjecie_rezerwacji {
    int id_rez = 0;
    int id_go = 0;  // the renter (Gosc_pobytu)
    QString nazwa_go;
    QString uwagi;
    QString data_roz, data_zak;
    Kwota zaliczka;
    QString forma;  // NAZWA_FO
    int gr_cen = 1, ilosc = 0, ilosc_d = 0;
    QString metoda;  // combo text
    Kwota cena;
    bool cena_wlaczona = false;
    QList<int> pokoje;         // by number
    int miejsca = 0;           // beds of those rooms
    Kwota koszt;               // board plus accommodation
    Odczyt_formularza odczyt;  // the reservation as picked (Czytaj_rezerwacje_okna)
};

// The new-stay form, filled in by the stays subsystem.
class Odbiorca_rezerwacji {
public:
    virtual ~Odbiorca_rezerwacji() = default;
    virtual void Wpisz_rezerwacje(const Przyjecie_rezerwacji& p) = 0;
    // The form's work area, where the pick writes its beds and plan.
    virtual QString Obszar() const { return {}; }
};

// The pick's database side: this workstation's L_POZOB rows become one row per bed of the
// reservation's rooms (no guest), the free rooms of a new stay are recomputed for the period
// (the picked reservation's rooms kept free; refuses when none is), the board plan is copied into
// this workstation's TEMP_09 and the cost computed. Other workstations' rows stay untouched.
Przyjecie_rezerwacji Przyjmij_rezerwacje(Stanowisko& st, int id_rez, const QString& overbooking, const QString& dzis);
