#pragma once
// Cash and bank documents (L_KASA): cash in KP, cash out KW, bank in BP, bank out BW. The
// registers' statement and sort, a new or corrected document saved with its number checked
// again in the same unit of work, the delete that gives the amount back to the paid document's
// open item, and the balance of the till or the account.
//
// A document is tied when any of ID_DOK, ID_REZ, ID_PB, ID_GO is above 0: its counterparty,
// payer, amount and issuing user are then kept as they are.
#include "core/Filtr_listy.h"
#include "core/Kwota.h"
#include "core/Odczyt_formularza.h"
#include "core/Stanowisko.h"

#include <QString>
#include <QStringList>

#include <functional>

inline const QString Komunikat_brak_kontrahenta = QStringLiteral("Musisz wybrać kontrahenta !");
inline const QString Komunikat_numer_kasy = QStringLiteral("Numer dokumentu musi być dodatnią liczbą całkowitą !");
inline const QString Komunikat_brak_dokumentu_kasy =
    QStringLiteral("Dokumentu nie ma już w bazie danych (usunięto go na innym stanowisku) !");

// Marks of L_KASA.P: an ordinary document '', the bank's commission 'P', the bank-in of a card
// settlement 'K'. Neither marked row reduced an open item, so deleting one gives nothing back.
inline const QString Znak_prowizji = QStringLiteral("P");
inline const QString Znak_karty = QStringLiteral("K");

// KP, KW, BP, BW.
const QStringList& Typy_kasy();
bool Przychod_kasy(const QString& typ);  // KP, BP: the money came in
bool Bankowy(const QString& typ);        // BP, BW

// What the add and edit dialogs save.
struct Dokument_kasowy {
    QString numer;  // as typed: "007" is number 7 with the full number "007/..."
    QString data;   // "yyyy-MM-dd"
    int id_fi = 0;  // the counterparty company
    Kwota wart;
    QString odb;               // who paid in or received (40)
    QString tytul;             // (50)
    QString uwagi;             // (50)
    Odczyt_formularza odczyt;  // an edit: what its dialog read (Przygotuj_edycje_kasy)
};

// A document as the register and the dialogs show it.
struct Wiersz_kasy {
    int id_kasa = 0;
    QString typ;
    int rok = 0, miesiac = 0;
    int nr = 0;
    QString caly_nr, data, godz;
    int id_dok = 0, id_rez = 0, id_pb = 0, id_fi = 0, id_go = 0;
    Kwota wart;
    QString kod_uzyt, odb, tytul, uwagi, p;
    // The counterparty: the company when ID_FI is not 0, else the guest; empty when missing.
    QString nazwa, nip, miasto, ulica, nr_domu, k_p;
    QString uzytkownik;  // UZYTKOWNICY.NAME of KOD_UZYT
    bool powiazany() const { return id_dok > 0 || id_rez > 0 || id_pb > 0 || id_go > 0; }
};

// The document of this key; refuses with Komunikat_brak_dokumentu_kasy when it is gone.
Wiersz_kasy Czytaj_dokument_kasowy(Stanowisko& st, int id_kasa);

// The document in the current row of the register statement (a query or a list's data set, read
// by asString and asInt); its amount read by the caller.
template <class Wiersz_danych>
Wiersz_kasy Wiersz_kasy_z(const Wiersz_danych& q, Kwota wart) {
    auto t = [&](const char* pole) { return q.asString(QLatin1String(pole)); };
    auto n = [&](const char* pole) { return int(q.asInt(QLatin1String(pole))); };
    Wiersz_kasy w;
    w.id_kasa = n("ID_KASA");
    w.typ = t("TYP_DK");
    w.rok = n("ROK");
    w.miesiac = n("MIESIAC");
    w.nr = n("NR_DK");
    w.caly_nr = t("CALY_NR_DK");
    w.data = t("DATA");
    w.godz = t("GODZ");
    w.id_dok = n("ID_DOK");
    w.id_rez = n("ID_REZ");
    w.id_pb = n("ID_PB");
    w.id_fi = n("ID_FI");
    w.id_go = n("ID_GO");
    w.wart = wart;
    w.kod_uzyt = t("KOD_UZYT");
    w.odb = t("ODB");
    w.tytul = t("TYTUL");
    w.uwagi = t("UWAGI");
    w.p = t("P").trimmed();
    w.nazwa = t("NAZWA");
    w.nip = t("NIP");
    w.miasto = t("MIASTO");
    w.ulica = t("ULICA");
    w.nr_domu = t("NR");
    w.k_p = t("K_P");
    w.uzytkownik = t("NAME");
    return w;
}

// Saves a new document of `typ`: a counterparty company is required, the number must be a whole
// number above 0 and free in the period of the document's date (checked again here, so two
// workstations never save one number), then the row goes in and the login's hold of the kind is
// released. ROK and MIESIAC follow the document's date. Returns the key the insert gave.
int Dodaj_dokument_kasowy(Stanowisko& st, const QString& typ, const Dokument_kasowy& d, const QString& czas);
// The document for its edit dialog: what the save is booked against (its row: date, number,
// counterparty, amount, payer, title, notes, ties), then its values as they are now.
Wiersz_kasy Przygotuj_edycje_kasy(Stanowisko& st, int id_kasa, Odczyt_formularza& odczyt);
// "Dokument KP nr 7/2024 został w międzyczasie zmieniony na innym stanowisku. Otwórz okno ponownie !"
// Saves a corrected document: refused when it changed since the dialog read it (d.odczyt); date,
// number (checked again, the document itself not counting),
// ROK, MIESIAC, full number, title and notes always; company, amount, payer and the user (the
// editing user becomes the issuing one) only when the document is not tied. The counterparty
// shown must have a name.
void Popraw_dokument_kasowy(Stanowisko& st, int id_kasa, const Dokument_kasowy& d);

// Deletes the document. One that paid or refunded a sales or purchase document (ID_DOK above 0,
// no mark in P) gives that document's open item back what it paid, in the item's own direction
// (core/Platnosci_dokumentu.h). A document deleted meanwhile is refused, so nothing is given back
// twice.
void Usun_dokument_kasowy(Stanowisko& st, int id_kasa);

// The till (KP - KW) or the account (BP - BW) at the end of `do_dnia` (empty: every document).
Kwota Saldo_kasy(Stanowisko& st, bool bank, const QString& do_dnia = {});

// ---- The registers ----

// One statement for company and guest documents (guest documents, and those with neither,
// have ID_FI 0): every column of L_KASA, then NR_MIES (month then number, for the monthly
// numbering), S_KONTR (the first 40 letters of the counterparty's name), NAZWA, NIP, MIASTO, ULICA,
// NR, K_P of the counterparty and NAME of the issuing user. NR_MIES and S_KONTR are kept in the row
// (trigger L_KASA_SZUKAJ), so the list sorts by them along its indexes. The filter's conditions name
// L_KASA and UZYTKOWNICY.
extern const QString Lista_kasy_z;
// The same rows with the columns a find searches and no more: the register counts and finds
// through it (a shorter statement is prepared sooner).
extern const QString Lista_kasy_lekka_z;
// The number of documents of a register without a filter, kept by the database per kind and year
// (the statement's joins add columns, never rows). The kind is one of the four, the year a number:
// both are written into the text.
QString Licznik_listy_kasy(const QString& typ, int rok);
// The columns a find over a register searches, and the column the database keeps them in, joined
// in that order with the counterparty's as the statement shows it (trigger L_KASA_SZUKAJ).
inline const QStringList Kolumny_szukania_kasy = {
    QStringLiteral("NAZWA"), QStringLiteral("MIASTO"),     QStringLiteral("ULICA"),
    QStringLiteral("NIP"),   QStringLiteral("CALY_NR_DK"), QStringLiteral("DATA"),
    QStringLiteral("TYTUL"), QStringLiteral("UWAGI"),      QStringLiteral("ODB")};
inline const QString Kolumna_szukania_kasy = QStringLiteral("SZUKAJ_KS");
// Its three-letter pieces (trigger L_KASA_TROJKI), upper-cased as the database does.
inline const QString Trojki_szukania_kasy = QStringLiteral("L_KASA_TRI");
inline const QString Duze_litery_szukania_kasy =
    QStringLiteral("upper(cast(:WIRU_TXT as type of column L_KASA.SZUKAJ_KS))");
// The register's own condition: binds :TYP_DK and :ROK.
inline const QString Warunek_listy_kasy = QStringLiteral("L_KASA.TYP_DK = :TYP_DK and L_KASA.ROK = :ROK");
// The sort text of a register ("CALY_NR_DK", "DATA", "NAZWA", "WART", "TYTUL", "UWAGI", each
// optionally " DESC") and the column the list orders by translate into each other: the number
// orders by NR_DK, or by NR_MIES in the monthly numbering modes; the name by S_KONTR (names alike
// in their first 40 letters stand in the order they were entered). Every order ends with the key,
// so documents of one day stand in the order they were entered.
QString Sortowanie_kasy(const QString& wartosc, const QString& sposob_numeracji);

// Runs `praca` again while another workstation holds the row it takes (transactions do not wait);
// after ten seconds refuses with `komunikat`. `praca` must be safe to repeat in the same unit.
void Ponawiaj_przy_konflikcie(const std::function<void()>& praca, const QString& komunikat);

// A document other windows book with the next number of its kind (settlements of open items and
// card payments).
struct Zapis_kasy {
    QString typ;   // KP, KW, BP, BW
    QString data;  // "yyyy-MM-dd": ROK, MIESIAC, the number's period and the full number follow it
    QString czas;  // GODZ
    int id_dok = 0, id_fi = 0;
    Kwota wart;
    QString tytul, odb;
    QString p;  // '', Znak_prowizji or Znak_karty
};
// Inserts it under the next free number of its kind in its date's period (the numbering stays
// taken until the unit of work ends); returns the key the insert gave.
int Ksieguj_dokument_kasowy(Stanowisko& st, const Zapis_kasy& z);
