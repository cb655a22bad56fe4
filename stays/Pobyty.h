#pragma once
// Stays as the list, the archive and the other stay windows read them: the list statement with
// its joins, the filter, one stay's record and the cash received for it.
//
// Every routine runs in the workstation's transaction and never commits; the window's unit of
// work does.
#include "core/Filtr_listy.h"
#include "core/Kwota.h"
#include "core/Odczyt_formularza.h"
#include "core/Stanowisko.h"
#include "stays/Koszt_pobytu.h"

#include <QList>
#include <QString>
#include <QStringList>

// ---- The lists ----

// Every column of L_POBYT with the renter, the advance's payment form and the user who declared
// the stay; left joins, so a missing one still lists. The renter's and the user's names are the
// row's kept copies (S_ columns), which the list sorts along its indexes.
inline const QString Lista_pobytow_z = QStringLiteral(
    "select L_POBYT.*, L_POBYT.S_GOSC as NAZWA_GO, L_GOSCIE.ID_FI, FORMY.NAZWA_FO, L_POBYT.S_UZYT as NAME"
    " from (L_POBYT left join L_GOSCIE on L_POBYT.ID_GO = L_GOSCIE.ID_GO)"
    " left join FORMY on L_POBYT.NR_FO = FORMY.NR_FO");
// A settled stay whose bar charges or calls of its period are still open (booked after its
// settlement, or left off its bill): the condition on the row `p` of L_POBYT. Only charges a bill
// can carry count: none of a module switched off (SYSTEM_2.PR_GASTRO, CENTRALA), nor a bar charge of
// a VAT code of no bar group (ustawienia: as SYSTEM_2 has them; false: whatever they are, for a
// caller that filters by its own). The charges are read along the rooms' indexes.
QString Oplaty_po_rozliczeniu(const QString& p, bool ustawienia = true);
// The current list's statement: the columns of Lista_pobytow_z and ROZL_OPL, "D" for a settled stay
// with such charges, else its ROZLICZ; its "Rozl." column shows "D" as Rozliczony_z_oplatami.
QString Lista_aktualnych_pobytow_z();
inline const QString Rozliczony_z_oplatami = QStringLiteral("Tak !");
// The same rows without the joins: the list counts and finds through it.
inline const QString Lista_pobytow_lekka_z =
    QStringLiteral("select L_POBYT.*, L_POBYT.S_GOSC as NAZWA_GO, L_POBYT.S_UZYT as NAME from L_POBYT");
// The list's own condition, without the filter's (Gdzie_listy joins them). A stay that is not
// archived has ARCH 'N' (trigger L_POBYT_LISTA), so each list is one value of ARCH.
inline const QString Warunek_aktualnych_pobytow = QStringLiteral("L_POBYT.ARCH = 'N'");
inline const QString Warunek_archiwum_pobytow = QStringLiteral("L_POBYT.ARCH = 'T'");
// The row counts of the two lists without a filter, kept by the database.
inline const QString Licznik_pobytow =
    QStringLiteral("select coalesce(sum(ILE), 0) from LISTY_ILE_ZBIERZ('L_POBYT') where ARCH = 'N'");
inline const QString Licznik_archiwum_pobytow =
    QStringLiteral("select coalesce(sum(ILE), 0) from LISTY_ILE_ZBIERZ('L_POBYT') where ARCH = 'T'");
// The three-letter pieces of the texts a find searches (trigger L_POBYT_TROJKI), upper-cased as
// the database does.
inline const QString Trojki_szukania_pobytow = QStringLiteral("L_POBYT_TRI");
inline const QString Duze_litery_szukania_pobytow =
    QStringLiteral("upper(cast(:WIRU_TXT as type of column L_POBYT.S_SZUKAJ))");

// The whole statement: "CALY_NR_PB" sorts by year and number.
QString Zapytanie_pobytow(bool archiwum, const QString& filtr, const QString& sortowanie);

// The filter dialog's state when "&OK" is pressed.
struct Ustawienia_filtru_pobytow {
    bool stan = false;  // "Pobyty": "Rozliczone" settled, any other text unsettled
    QString stan_tekst;
    bool dzisiaj = false;   // "Kończące się dzisiaj"
    QString dzis;           // "yyyy-MM-dd"
    bool dowolnie = false;  // "Dowolnie:": the text as typed, anywhere in the columns below
    QString tekst;
};
// Columns "Dowolnie:" searches.
const QStringList& Kolumny_dowolnie_pobytow();
// Replaces the filter by the dialog's conditions; nothing ticked leaves it empty.
void Zbuduj_filtr_pobytow(const Ustawienia_filtru_pobytow& u, Filtr_listy& filtr);

// ---- One stay ----

struct Dane_pobytu {
    int id_pb = 0;
    int nr_pb = 0;
    int rok = 0;
    QString caly_nr;
    QString data_roz, data_zak, godz_zak;
    int id_go = 0;
    QString nazwa_go;
    Kwota zal, przewid;
    QString nazwa_fo;
    QString arch, rozlicz;
    int id_dok = 0;
    QString lista_pok;
    QString uwagi;
    Rozliczenie_pobytu rozliczenie;  // method, price group, persons and prices
};

// Reads the stay by its key; refuses when it no longer exists.
Dane_pobytu Czytaj_pobyt(Stanowisko& st, int id_pb);
// The stay's rooms (occupancy rows of slot 1) by number.
QList<int> Pokoje_pobytu(Stanowisko& st, int id_pb);

inline const QString Pobyt_nie_istnieje = QStringLiteral("Wybrany pobyt już nie istnieje !");

// ---- What a window read of a stay ----

// The stay's row (the columns its windows write back, its state and document; not the list's kept
// copies or the settlement's and merge's marks), its beds with their guests, its lines and its
// board plan, read into `o` as the sets "S<id>", "B<id>", "L<id>", "W<id>" (with `pelny` false
// the row and beds alone) for the window's save to book against. Read before anything else of it.
void Czytaj_pobyt_okna(Stanowisko& st, Odczyt_formularza& o, int id_pb, bool pelny = true);
// "Pobyt nr 7/2004", the number as `o` read it.
Nazwa_rekordu Nazwa_pobytu(const Odczyt_formularza& o, int id_pb);
// At the save, in its unit of work: every stay `o` read, held as read; refuses naming the first
// one that changed or went, and with `zajete` when one stays held by another workstation's save.
void Sprawdz_pobyty_okna(Stanowisko& st, const Odczyt_formularza& o, const QString& zajete);

// ---- A new stay ----

struct Nowy_pobyt {
    int nr = 0;               // held for this user and workstation in LOCK
    int rok = 0;              // of today
    QString dzis;             // arrival proposed
    bool rezerwacje = false;  // reservations that can become stays today exist ("Rezerwacje")
};
// The new-stay command's preparation: takes and holds the next stay number, counts today's
// arrivals (or earlier ones too with `stare`), marks every guest free and every room unchosen,
// and empties this workstation's beds and board plan.
Nowy_pobyt Przygotuj_nowy_pobyt(Stanowisko& st, const QString& dzis, bool stare);
