#pragma once
// Persons: the record and the dialogs' checks, add, edit, add together with a company, removal,
// the PESEL check, the list's filter, and the rules of the guest picker.
#include "core/Filtr_listy.h"
#include "core/Kwota.h"
#include "core/Odczyt_formularza.h"
#include "core/Stanowisko.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// Blank forms of the masked fields as they are stored.
inline const QString Pusty_kod_pocztowy = QStringLiteral("  -   ");
inline const QString Pusty_pesel = QStringLiteral("           ");

// One person as the dialogs hold it. The joined names are only read (information window).
struct Dane_goscia {
    int id_go = 0;
    QString nazwa;         // NAZWA_GO
    QString kod_pocztowy;  // K_P_GO, "  -   " when blank
    QString miasto;        // MIASTO_GO
    QString ulica;         // ULICA_GO
    QString nr;            // NR_GO
    QString tel;           // TEL_GO
    QString pesel;         // PESEL, eleven spaces when blank
    int id_fi = 0;         // ID_FI, 0 = none
    QString rodzaj_dok;    // NAZWA_DOK of the kind; empty = none chosen (RODZ_DOK 1)
    QString nr_dok;        // NR_DOK, upper case
    int id_kr = 1;         // ID_KR
    QString data_ur;       // DATA_UR, "yyyy-MM-dd"
    QString miejsce_ur;    // MIEJSCE_UR
    QString imie_ojca;     // IMIE_OJCA
    QString imie_matki;    // IMIE_MATKI
    int nr_tk = 1;         // NR_TK
    bool z_grupy = false;  // CZ_LIST 'G'
    QString uwagi;         // UWAGI
    QString mail;          // MAIL
    // Read only.
    QString cz_list;
    QString nazwa_firmy;  // NAZWA_FI_1
    QString nazwa_kraju;  // NAZWA_KR
};

// A person from a row of the list's statement (a query or the list's data set).
template <class Wiersz>
Dane_goscia Dane_goscia_z(const Wiersz& z) {
    Dane_goscia g;
    g.id_go = int(z.asInt("ID_GO"));
    g.nazwa = z.asString("NAZWA_GO");
    g.kod_pocztowy = z.asString("K_P_GO");
    g.miasto = z.asString("MIASTO_GO");
    g.ulica = z.asString("ULICA_GO");
    g.nr = z.asString("NR_GO");
    g.tel = z.asString("TEL_GO");
    g.pesel = z.asString("PESEL");
    g.id_fi = int(z.asInt("ID_FI"));
    g.rodzaj_dok = z.asString("NAZWA_DOK");
    g.nr_dok = z.asString("NR_DOK");
    g.id_kr = int(z.asInt("ID_KR"));
    g.data_ur = z.asString("DATA_UR");
    g.miejsce_ur = z.asString("MIEJSCE_UR");
    g.imie_ojca = z.asString("IMIE_OJCA");
    g.imie_matki = z.asString("IMIE_MATKI");
    g.nr_tk = int(z.asInt("NR_TK"));
    g.cz_list = z.asString("CZ_LIST");
    g.z_grupy = g.cz_list == "G";
    g.uwagi = z.asString("UWAGI");
    g.mail = z.asString("MAIL");
    g.nazwa_firmy = z.asString("NAZWA_FI_1");
    g.nazwa_kraju = z.asString("NAZWA_KR");
    return g;
}

// Most characters each text column of L_GOSCIE takes in the dialogs.
int Szerokosc_kolumny_goscia(const QString& kolumna);

// Reads one person with the joined company, document kind and country names; refuses when the
// person no longer exists.
Dane_goscia Czytaj_goscia(Stanowisko& st, int id_go);

// NR_RODZ of the kind named; 1 for an empty name; refuses a name that names no kind.
int Rodzaj_dokumentu(Stanowisko& st, const QString& nazwa);
// The names of the identity document kinds (DOK_TOZ), in the database's order.
QStringList Nazwy_rodzajow_dokumentu(Stanowisko& st);

// "&Zapisz" of the add dialog: checks the name, inserts (F 'W', NIP_GO '') and returns the key
// the database gave the row.
int Dodaj_goscia(Stanowisko& st, const Dane_goscia& g);
// "Zapisz i &dodaj jako firmę": the checks, the company made from the person, then the person
// bound to it (never a group member). Both keys come back; the caller's unit of work holds both.
struct Gosc_z_firma {
    int id_go = 0;
    int id_fi = 0;
};
Gosc_z_firma Dodaj_goscia_z_firma(Stanowisko& st, const Dane_goscia& g);
// "&Zapisz" of the edit dialog: the person id_go; F, CZ_LIST and NIP_GO stay as they are.
void Popraw_goscia(Stanowisko& st, int id_go, const Dane_goscia& g);
// What the edit dialog read of the person, for its save to book against: the columns the save
// writes back (not the placement marks or the kept copies of the company's name). Read before the
// dialog's own read of the person.
Odczyt_formularza Odczyt_goscia(Stanowisko& st, int id_go);
// Popraw_goscia over the person as `odczyt` read them: changed or removed meanwhile, or a conflict
// the database reports, refuses naming them.
void Popraw_goscia(Stanowisko& st, int id_go, const Dane_goscia& g, const Odczyt_formularza& odczyt);

// ---- PESEL ----

// Birth date by the number's century rules: month field 01-12 the 1900s, 21-32 the 2000s;
// nothing for another month field or a day the month does not have.
std::optional<QDate> Data_z_pesel(const QString& pesel);

enum class Wynik_pesel { Pusty, Nieprawidlowy, Powtorzony, Prawidlowy };
struct Sprawdzenie_pesel {
    Wynik_pesel wynik = Wynik_pesel::Pusty;
    std::optional<QDate> data_ur;  // with Prawidlowy, when the number gives a date
};
inline const QString Komunikat_zly_pesel = QStringLiteral("PESEL nie jest prawidłowy !");
inline const QString Komunikat_powtorzony_pesel = QStringLiteral("Osoba z takim numerem PESEL jest już w bazie !");
// Leaving the PESEL field: blank (no digit), not valid, on another person (removed persons
// included; wlasny_id_go is the edited person, 0 in the add dialog), or valid.
Sprawdzenie_pesel Sprawdz_pesel_goscia(Stanowisko& st, const QString& pesel, int wlasny_id_go);

// ---- Removal ----

// Deleted when nothing refers to the person, else hidden for good (CZ_LIST 'X'). Reservations,
// stays, occupancy and cash and bank documents refer to persons; archived rows count too.
enum class Usuniecie_goscia { Usuniety, Ukryty };
Usuniecie_goscia Usun_goscia(Stanowisko& st, int id_go);

// ---- Filter ----

struct Ustawienia_filtru_gosci {
    bool miasto = false;  // "Miasto:"
    QString tekst_miasta;
    bool dowolnie = false;  // "Dowolnie:"
    QString tekst_dowolny;
};
// Conditions beginning " and (", with placeholders for the typed texts and their values.
Warunek_listy Zbuduj_filtr_gosci(const Ustawienia_filtru_gosci& u);

// The guest list's statement and its fixed conditions; placed persons are left out for the
// occupant picker (a group member is offered for any number of beds).
// The company name comes from the guest's own copy of it (FIRMA_GO), so that the list sorts by it
// along an index.
inline const QString Lista_gosci_z = QStringLiteral(
    "select L_GOSCIE.*, L_GOSCIE.FIRMA_GO as NAZWA_FI_1, DOK_TOZ.NAZWA_DOK, L_KRAJE.NAZWA_KR"
    " from (L_GOSCIE LEFT JOIN DOK_TOZ ON L_GOSCIE.RODZ_DOK = DOK_TOZ.NR_RODZ)"
    " LEFT JOIN L_KRAJE ON L_GOSCIE.ID_KR = L_KRAJE.ID_KR");
// The same rows without the joined names: the list counts and searches through it.
inline const QString Lista_gosci_lekka_z =
    QStringLiteral("select L_GOSCIE.*, L_GOSCIE.FIRMA_GO as NAZWA_FI_1 from L_GOSCIE");
// The list's condition; the occupant picker (wybor_lokatora) leaves out the guests already placed
// in the beds of the opening form's work area, bound by Parametry_listy_lokatorow.
QString Warunki_listy_gosci(bool wybor_lokatora);
db::Params Parametry_listy_lokatorow(const QString& obszar);
// The row count of the list without the occupant pick's condition, kept by the database.
inline const QString Licznik_listy_gosci =
    QStringLiteral("select coalesce(sum(ILE), 0) from L_GOSCIE_ILE_ZBIERZ where (CZ_LIST = '') or (CZ_LIST = 'G')");
// The columns a find over the guest list searches, and the column the database keeps them in,
// joined in that order (trigger L_GOSCIE_SZUKAJ).
inline const QStringList Kolumny_szukania_gosci = {QStringLiteral("NAZWA_GO"), QStringLiteral("MIASTO_GO"),
                                                   QStringLiteral("ULICA_GO"), QStringLiteral("TEL_GO"),
                                                   QStringLiteral("UWAGI")};
inline const QString Kolumna_szukania_gosci = QStringLiteral("SZUKAJ_GO");
// Its three-letter pieces (trigger L_GOSCIE_TROJKI), upper-cased as the database does.
inline const QString Trojki_szukania_gosci = QStringLiteral("L_GOSCIE_TRI");
inline const QString Duze_litery_szukania_gosci =
    QStringLiteral("upper(cast(:WIRU_TXT as type of column L_GOSCIE.SZUKAJ_GO))");

// The stays in which a person sat in a bed, oldest first (binds :ID_GO).
QString Zapytanie_pobytow_goscia();

// ---- The pick ----

// The person a pick hands to the form that opened the picker.
struct Wybrany_gosc {
    int id_go = 0;
    int id_fi = 0;
    int nr_tk = 0;
    QString nazwa;
    QString uwagi;
};

// Climate fee per night of a tariff (Taksa_1 ... Taksa_3); none for any other tariff.
std::optional<Kwota> Oplata_taryfy(int nr_tk);

// The occupant pick's database part on this workstation's own work rows: the person (and the
// fee, when the tariff has one) goes into the slot's L_POZOB row, which frees its previous
// occupant. Returns the number of this workstation's occupied slots. A person counts as placed
// while any workstation's work row holds him, so the mark never outlives the form that set it.
int Obsadz_lokatora(Stanowisko& st, int pokoj, int slot, const Wybrany_gosc& gosc);

// The adults count after a slot was filled: raised to the occupied slots, never lowered.
int Liczba_doroslych(int obecna, int zajete_miejsca);
