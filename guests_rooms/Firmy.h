#pragma once
// Companies: the record and its checks, add, edit, removal or archiving, the list's filter and
// statement, and the company pick that fills the form which opened the picker.
#include "core/Filtr_listy.h"
#include "core/Numeracja.h"
#include "core/Odczyt_formularza.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

// Price basis of the sales document being made: 2 gross (the company is a retail client), 1 net.
// Set by every company pick.
extern int Sposob_liczenia;

// One company as the dialogs show it. arch and uwagi are only read: no dialog writes them.
struct Dane_firmy {
    int id_fi = 0;
    QString kod;           // KOD_FI
    QString nip;           // NIP_FI
    bool detal = false;    // DETAL 'T'
    QString nazwa_1;       // NAZWA_FI_1
    QString nazwa_2;       // NAZWA_FI_2
    QString kod_pocztowy;  // K_P_FI, "  -   " when blank
    QString miasto;        // MIASTO_FI
    QString ulica;         // ULICA_FI
    QString nr;            // NR_FI
    QString tel;           // TEL_FI
    QString fax;           // FAX_FI
    QString mail;          // MAIL
    QString www;           // WWW
    QString konto;         // KONTO
    QString bank;          // BANK
    QString arch;          // ARCH
    QString uwagi;         // UWAGI_FI
};

// Most characters each text column of L_FIRMY holds; the dialogs limit their fields by it.
int Szerokosc_kolumny_firmy(const QString& kolumna);

// The checks of the add and edit dialogs, in their order; the first that fails refuses with its
// message. Spaces count as content; the postal code is blank while it holds no digit.
void Sprawdz_firme(const Dane_firmy& f);

// Reads one company (every column); refuses when it no longer exists.
Dane_firmy Czytaj_firme(Stanowisko& st, int id_fi);
// Checks, inserts (code in upper case, ARCH 'N') and returns the key the database gave the row.
int Dodaj_firme(Stanowisko& st, const Dane_firmy& f);
// Checks and updates the company id_fi; ARCH and UWAGI_FI stay as they are.
void Popraw_firme(Stanowisko& st, int id_fi, const Dane_firmy& f);
// What the edit dialog read of the company, for its save to book against: the columns the save
// writes back and its archive mark. Read before the dialog's own read of the company.
Odczyt_formularza Odczyt_firmy(Stanowisko& st, int id_fi);
// Popraw_firme over the company as `odczyt` read it: changed, archived or removed meanwhile, or a
// conflict the database reports, refuses naming it.
void Popraw_firme(Stanowisko& st, int id_fi, const Dane_firmy& f, const Odczyt_formularza& odczyt);

// Removal: a company that documents, cash or bank documents refer to is archived, any other may
// be deleted.
enum class Usuwanie_firmy { Usun, Archiwizuj };
Usuwanie_firmy Sposob_usuwania_firmy(Stanowisko& st, int id_fi);
inline const QString Komunikat_archiwum_firmy =
    QStringLiteral("Dla tej firmy były wystawiane już dokumenty. Zostanie ona przeniesiona do archiwum !");
// Deletes the company; refuses with the archive message when it is referred to meanwhile.
void Usun_firme(Stanowisko& st, int id_fi);
void Archiwizuj_firme(Stanowisko& st, int id_fi);

// The filter dialog's state when "&OK" is pressed.
struct Ustawienia_filtru_firm {
    bool miasto = false;  // "Miasto:"
    QString tekst_miasta;
    bool dowolnie = false;  // "Dowolnie:"
    QString tekst_dowolny;
};
// Conditions beginning " and (", placeholders for the typed texts and their values. The typed
// text is used as typed: LIKE's "%" and "_" keep their meaning, quotes are plain characters.
Warunek_listy Zbuduj_filtr_firm(const Ustawienia_filtru_firm& u);

// The company list's statement: non-archived companies, the filter, the order.
inline const QString Lista_firm_z = QStringLiteral("select * from L_FIRMY");
inline const QString Lista_firm_warunek = QStringLiteral("ARCH <> 'T'");
// Its row count, kept by the database per ARCH (LISTY_ILE).
inline const QString Licznik_firm =
    QStringLiteral("select coalesce(sum(ILE), 0) from LISTY_ILE_ZBIERZ('L_FIRMY') where ARCH <> 'T'");
QString Zapytanie_firm(const QString& filtr, const QString& sortowanie);
// The columns a find of the company list searches ("FI"), which L_FIRMY.S_SZUKAJ keeps joined.
inline const QStringList Kolumny_szukania_firm = {
    QStringLiteral("NAZWA_FI_1"), QStringLiteral("NAZWA_FI_2"), QStringLiteral("KOD_FI"),
    QStringLiteral("MIASTO_FI"),  QStringLiteral("ULICA_FI"),   QStringLiteral("TEL_FI"),
    QStringLiteral("NIP_FI"),     QStringLiteral("FAX_FI"),     QStringLiteral("UWAGI_FI")};

// The document list of a company: every document of every year and kind.
QString Zapytanie_dokumentow_firmy();  // binds :ID_FI

// ---- The pick ----

// The chosen row of the list, as the pick writes it.
struct Firma_wybrana {
    int id_fi = 0;
    bool detal = false;
    QString nazwa;   // NAZWA_FI_1
    QString nip;     // NIP_FI
    QString miasto;  // MIASTO_FI
    QString ulica;   // ULICA_FI
    QString nr;      // NR_FI
};

// A form that opens the company picker receives the pick through this (modes 1-18).
class Odbiorca_firmy {
public:
    virtual ~Odbiorca_firmy() = default;
    // Modes 1, 2 (guest dialogs): the "Firma:" field.
    virtual void Wpisz_nazwe_firmy(const QString& nazwa) {}
    // Modes 3, 4 (sales invoice), before the fields: recompute this workstation's lines from
    // their net (1) or gross (2) prices, total them and let the contents editor hand the totals
    // to the invoice form.
    virtual void Przelicz_zawartosc(int sposob_liczenia) {}
    // Modes 3-18: the counterparty fields Edit1-Edit5.
    virtual void Wpisz_firme(const Firma_wybrana& firma) {}
    // Modes 3-18: the person field's suggestions, replacing what it offered before.
    virtual void Wpisz_osoby(const QStringList& osoby) {}
};

// 2 for a retail client, else 1.
int Sposob_liczenia_firmy(bool detal);
// Modes whose form takes a company: 1 to 18.
bool Tryb_wyboru_firmy(int tryb);
// The pick for mode 1-18: Wybrana_firma and Sposob_liczenia, then the form's fields in the
// order of the mode. A missing form (nullptr) still gets the program-wide values set.
void Wybierz_firme(Stanowisko& st, int tryb, const Firma_wybrana& firma, Odbiorca_firmy* odbiorca);
