#pragma once
// The settlement of one stay or of several stays: the preparation of the one-stay window, the
// lists of the several-stays window, and what the settlement writes.
//
// A settlement and its document are one outcome. "&Rozlicz" runs the settlement's writes on trial
// (the bill is read from them, then the unit rolls back) and hands them on as a Zapis_rozliczenia;
// the save of the document it ends in (invoice, receipt, payment without a document, the company's
// cost) applies them again inside its own unit of work. A crash or an abandoned document leaves
// the stays as they were; nothing is undone afterwards. The apply refuses a stay settled meanwhile,
// a stay another workstation changed since the settlement read it, a charge, deposit, parking or
// advance booked to a stay or changed since its bill was read, and an end date that runs into
// another stay or a closure of its rooms; it settles exactly the charges the bill read.
//
// The stays a settlement chooses are kept by its window (Rozliczenie_wielu, the one stay's key),
// never in L_POBYT.ZNAK, and handed to the document windows as a list: two workstations, or two
// windows of one, settling at once never see or bill each other's stays. The save settles only
// stays that are still open, so of two settlements that chose one stay exactly one succeeds.
//
// The work rows of the one-stay window are the stays' rows of stays/Edycja_pobytu.h under the
// window's work area: L_POZOB, TEMP_01 (the contents edited there and copied back as the stay's
// lines when it settles), TEMP_09, TEMP_11 and TEMP_12.
//
// Every routine runs in the caller's transaction and never commits; a refusal carries the Polish
// message and leaves the unit of work to roll back whole.
#include "core/Kwota.h"
#include "core/Odczyt_formularza.h"
#include "core/Stanowisko.h"
#include "settlement/Rachunek.h"
#include "stays/Archiwum_pobytow.h"
#include "stays/Edycja_pobytu.h"
#include "stays/Pobyty.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

inline const QString Pobyt_juz_rozliczony = QStringLiteral("Pobyt został już rozliczony !");
inline const QString Pytanie_dokument_pobytu =
    QStringLiteral("Pobyt został już rozliczony !\nCzy chcesz zobaczyć dokument sprzedaży dla  tego pobytu ?");
inline const QString Zla_data_koncowa = QStringLiteral("Złe ustawienie daty końcowej !");
inline const QString Brak_pobytow_do_rozliczenia = QStringLiteral("Brak pobytów wybranych do rozliczenia !");
inline const QString Usuwanie_podstawowego = QStringLiteral("Nie można usunąć pobytu podstawowego !");
inline const QString Data_w_innym_pobycie =
    QStringLiteral("Nowa data końcowa pokrywa się z terminem innego pobytu w pokoju nr %1 !");
inline const QString Data_w_wylaczeniu =
    QStringLiteral("Pokój nr %1 jest w okresie do nowej daty końcowej wyłączony z użytku !");
inline const QString Pobyt_zmieniany_gdzie_indziej =
    QStringLiteral("Pobyt jest w tej chwili zmieniany na innym stanowisku. Spróbuj ponownie za chwilę.");
// A charge booked, changed or removed since "&Rozlicz" read the bill.
inline const QString Doliczone_oplaty =
    QStringLiteral("Do pobytu nr %1 doliczono w międzyczasie opłaty: %2.\nRozlicz pobyt ponownie !");
inline const QString Pobyt_bez_dokumentu_sprzedazy = QStringLiteral(
    "Pobyt jest oznaczony jako rozliczony, ale nie ma dokumentu sprzedaży ani zapłaty.\n"
    "Czy chcesz otworzyć go ponownie do rozliczenia ?\n(Nie: powiązanie z istniejącym dokumentem)");

// What "Rozlicz" finds on the stay list's row.
enum class Stan_pobytu {
    Otwarty,         // not settled: the settlement window opens
    Bez_dokumentu,   // ID_DOK -2: only the message
    Koszt_firmy,     // ID_DOK -1: only the message
    Z_dokumentem,    // settled, its document exists (typ "FS" or "PA")
    Bez_powiazania,  // settled, no document key or the document is gone
};
struct Stan_rozliczenia_pobytu {
    Stan_pobytu stan = Stan_pobytu::Otwarty;
    int id_dok = 0;
    QString typ_dok;
};
Stan_rozliczenia_pobytu Stan_rozliczenia(Stanowisko& st, int id_pb);

// ------------------------------------------------------------------ one stay

// The settlement window's contents as the preparation fills them.
struct Rozliczenie_jednego {
    Dane_pobytu p;
    QList<int> pokoje;   // by number
    int miejsca = 0;     // beds of its rooms: the most persons of either count
    Kwota oplata;        // the climate fee of the stay
    Czesc_pobytu czesc;  // method, price, persons and the costs as computed
    QString odcisk;      // the stay as read (Odcisk_pobytu)
};

// The stay as the database holds it now: its row (all but the marks), and the versions of its
// lines, beds and board rows. Two equal prints: nobody changed the stay in between.
QString Odcisk_pobytu(Stanowisko& st, int id_pb);

// The stay's rows loaded into the area (st.komp) and its costs computed; refuses a stay that is
// settled or gone.
Rozliczenie_jednego Przygotuj_rozliczenie(Stanowisko& st, int id_pb, const Funkcje_pobytu& f);

// The bed slots of one room of the area, by slot, at most eight: the names and fees shown.
struct Miejsce_rozliczenia {
    QString nazwa;
    Kwota kwota_tk;
};
QList<Miejsce_rozliczenia> Obsada_rozliczenia(Stanowisko& st, int nr_pok);

// What the window holds when "&Rozlicz" is pressed.
struct Zmiany_rozliczenia {
    QString data_roz, data_zak;
    Czesc_pobytu czesc;  // method, price, group and persons
    QString uwagi;
    QString odcisk;  // the stay as the window read it; empty: as it is now
    // A later end date meets the rooms' reservations as the stay edit's period does: the setting
    // OVERBOOK, and the consent to archive the unconfirmed ones the question named.
    QString overbooking = QStringLiteral("N");
    bool zgoda = false;
    // The charges Pytanie_o_oplaty_po_rozliczeniu named go on this bill (the operator's yes).
    bool oplaty_po_rozliczeniu = false;
};

// What a settlement writes, applied by the save of its document in that save's unit of work.
struct Zapis_rozliczenia {
    std::vector<int> pobyty;
    int podstawowy = 0;
    std::map<int, QString> odciski;  // each stay as the settlement read it
    // One stay: what the window changed, with the costs computed in its area, and its lines.
    std::optional<Zmiany_rozliczenia> zmiany;
    std::vector<db::Params> linie;  // L_POZPB as the window left it
    // Which of the bar and telephone charges the bill read it carries; the others stay open. Not
    // chosen: every charge it read is settled.
    bool wybor_oplat = false;
    bool bar = false, centrala = false;  // the modules switched on
    QStringList vat_baru;                // the bar's VAT codes with a line on the bill
    bool telefon = false;                // the calls have a line on the bill
    bool caly_bar = false;               // the bill takes every bar charge (no document)
    // What the bill read of each stay, before the trial writes: its bar charges and calls of the
    // period, deposits, parking and advances (sets "<ID_PB>:bar", ":tel", ":dep", ":park",
    // ":zal"). The save settles exactly these charges and refuses when a set differs; the stay's
    // own row, lines, beds and board are its print (odciski).
    Odczyt_formularza oplaty;
    std::map<int, QString> numery;  // each stay's full number, for the messages
    // Earlier settled stays whose charges booked after their settlement this one takes on (their
    // sets "<ID_PB>:bar", ":tel" hold only the charges its bill carries).
    std::vector<int> dolaczone;
    // Applied by the save of the document the bill was written into (its work lines are st.komp's):
    // the bill's lines as (ID_TW, the charges the line carries, Linia_rachunku::oplaty). A bar
    // group's or the calls' line the operator removed from the document leaves its charges open.
    std::optional<std::vector<std::pair<int, QString>>> linie_dokumentu;
    bool pusty() const { return pobyty.empty(); }
};

// A service whose lines the document holds fewer of than the bill, but not none, one of them a
// charge line: which went cannot be told.
inline const QString Niejasna_usunieta_pozycja = QStringLiteral(
    "Dokument ma mniej pozycji usługi %1 niż rachunek rozliczenia i nie wiadomo, której opłaty dotyczy brak.\n"
    "Dodaj brakującą pozycję albo usuń wszystkie pozycje tej usługi !");

// Applies the settlement in the caller's unit of work. Returns the messages of the charges it
// leaves open that the operator was not told of yet: on trial and without a document those the
// bill has no line for; applied by a document's save (linie_dokumentu) those whose line was removed
// from the document. Refuses (Doliczone_oplaty) when a stay holds a charge or advance its bill did
// not read, or one it read changed or is gone; a stay another workstation holds past a short wait
// refuses with Pobyt_zmieniany_gdzie_indziej.
QStringList Zastosuj_rozliczenie(Stanowisko& st, const Zapis_rozliczenia& z);

// The hand-over of a settlement to the document choice.
struct Wynik_rozliczenia_pobytow {
    // Non-empty: nothing was done; the question to ask before settling again with consent.
    QString pytanie;
    int tryb = 1;             // 1 one stay, 2 several
    std::vector<int> pobyty;  // the settled stays, by year and number
    QStringList numery;       // their full numbers (CALY_NR_PB), in that order
    int platnik = 0;          // ID_GO of the renter of the (base) stay
    Kwota zaliczka;           // ZAL summed
    int dni_depozytow = 0, dni_parkingu = 0;
    Kwota koszt;  // one stay: the cost it was settled with
    // The messages in the order the window shows them (deposits, parking, the advance).
    QStringList komunikaty;
    // The writes the document's save applies, and the bill read from them on trial.
    Zapis_rozliczenia zapis;
    std::optional<Rachunek> rachunek;
    std::optional<Suma_rachunku> suma;
    // The writes as a step of the save of the document the bill was written into (the messages of
    // the charges whose lines were removed from it).
    std::function<QStringList(Stanowisko&)> Zapis() const;
    // The stays in words for the messages ("pobytu nr 7/2004", "pobytów nr 7/2004, 8/2004").
    QString Opis_pobytow() const;
};

// The one stay's settlement in the caller's unit of work: refuses an end date not after the start;
// the cost computed anew in the area (st.komp) for the new end date, its bar and telephone rows
// and board plan following it; then Zastosuj_rozliczenie writes the stay's dates, persons, method,
// prices, remarks, cost and lines, marks it settled and settles its billed charges; counts the
// charged deposit and parking days. The bill's settings say which charges it carries (none given:
// every charge of the period is settled).
Wynik_rozliczenia_pobytow Rozlicz_pobyt(Stanowisko& st, int id_pb, const Zmiany_rozliczenia& z, const Funkcje_pobytu& f,
                                        const Ustawienia_rachunku* u = nullptr);

// The bill read from the settlement's writes (in the same unit of work, before it rolls back): the
// invoice's or receipt's lines with a message naming the charges left off it, and the one total
// of a settlement without a document.
void Odczytaj_rachunek(Stanowisko& st, Wynik_rozliczenia_pobytow& w, const Ustawienia_rachunku& u);

// The bar charges of the area (TEMP_11) and its calls (TEMP_12) read again for the stay's rooms and
// the period given, and its board plan (TEMP_09) cut to it: what the window shows follows the
// end date typed.
void Przeladuj_oplaty(Stanowisko& st, int id_pb, const QString& od, const QString& do_, const Funkcje_pobytu& f);

// ------------------------------------------------------------------ several stays

struct Pobyt_do_rozliczenia {
    int id_pb = 0;
    QString caly_nr;
    QString nazwa_go;
    Kwota przewid, zal;
    QString lista_pok;
    QString uwagi;
};

// The several-stays window's model: the base stay and the chosen ones.
class Rozliczenie_wielu {
public:
    // Refuses a settled stay ("Pobyt został już rozliczony !"); the stay becomes the base and the
    // only chosen one.
    void Otworz(Stanowisko& st, int id_pb);

    int Podstawowy() const { return podstawowy_; }
    const QList<int>& Wybrane() const { return wybrane_; }

    // "Pobyty wybrane do rozliczenia": the chosen stays; "Pobyty do wyboru": every other current
    // stay still open. Both by year and number.
    QList<Pobyt_do_rozliczenia> Lista_wybranych(Stanowisko& st) const;
    QList<Pobyt_do_rozliczenia> Lista_do_wyboru(Stanowisko& st) const;

    void Dodaj(int id_pb);
    // Refuses the base stay ("Nie można usunąć pobytu podstawowego !").
    void Usun(int id_pb);

    // The settlement in the caller's unit of work: every chosen stay marked settled (a stay settled
    // elsewhere meanwhile refuses the whole), its charges settled, its deposit and parking days
    // counted; oplaty_po: with the charges Pytanie_o_oplaty_po_rozliczeniu named.
    Wynik_rozliczenia_pobytow Rozlicz(Stanowisko& st, const Ustawienia_rachunku* u = nullptr,
                                      bool oplaty_po = false) const;

private:
    QList<Pobyt_do_rozliczenia> lista(Stanowisko& st, bool wybrane) const;
    int podstawowy_ = 0;
    QList<int> wybrane_;
};

// Marks the stays settled and settles their charges: the several-stays save on a given list.
Wynik_rozliczenia_pobytow Rozlicz_pobyty(Stanowisko& st, int podstawowy, const QList<int>& wybrane,
                                         const Ustawienia_rachunku* u = nullptr, bool oplaty_po = false);

// Charges booked after a settlement are not lost from billing: an earlier settled stay of the same
// room, or of the same renter while it is on the stay list, whose period holds bar charges or calls
// still open that this bill would carry, is named in this question; on yes the settlement
// (Zmiany_rozliczenia::oplaty_po_rozliczeniu, oplaty_po) puts them on its bill and settles them with
// its document. Empty when there are none. The stay list marks such stays (stays/Pobyty.h).
QString Pytanie_o_oplaty_po_rozliczeniu(Stanowisko& st, const std::vector<int>& pobyty, const Ustawienia_rachunku& u);
inline const QString Pytanie_oplaty_po_rozliczeniu = QStringLiteral(
    "Do rozliczonych wcześniej pobytów tego gościa lub pokoju doliczono po ich rozliczeniu opłaty, których nie "
    "ma na żadnym rachunku:\n%1\nCzy doliczyć je do tego rachunku ?");

// The company-cost end, one unit of work: the settlement applied, its stays get ID_DOK -1, no
// document and no payment. Returns the messages naming the charges the bill leaves open.
QStringList Rozlicz_na_koszt_firmy(Stanowisko& st, const Zapis_rozliczenia& z);
// The same for stays already settled (a settlement applied in the caller's unit of work).
void Rozlicz_na_koszt_firmy(Stanowisko& st, const std::vector<int>& pobyty);

// ------------------------------------------------------------------ stays left settled without a document

// Stays settled without any document, cash or mark of a settlement without one: left so by an
// older version of the program that died between the settlement and its document.
QList<Pobyt_do_rozliczenia> Pobyty_bez_dokumentu(Stanowisko& st);

// Opens such stays again, one unit of work: ROZLICZ 'N', their bar and telephone charges of the
// period open again. A stay bound meanwhile, or settled with a document, is left alone.
void Cofnij_rozliczenie(Stanowisko& st, const std::vector<int>& pobyty);

// "Uwaga ! Gość, który zakończył pobyt wpłacił zaliczkę w wysokości 100,00 zł !" (tryb 1) or
// "Uwaga ! Do rozliczanych pobytów zostały wpłacone zaliczki w łącznej wysokości … zł !" (tryb 2);
// empty for no advance.
QString Komunikat_zaliczki_rozliczenia(int tryb, Kwota zaliczka);
