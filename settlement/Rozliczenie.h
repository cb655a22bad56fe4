#pragma once
// The settlement of one stay or of several stays: the preparation of the one-stay window, the
// lists of the several-stays window, the save that marks the stays settled, and its undo when the
// document it began is abandoned.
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
#include "core/Stanowisko.h"
#include "stays/Archiwum_pobytow.h"
#include "stays/Edycja_pobytu.h"
#include "stays/Pobyty.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

inline const QString Pobyt_juz_rozliczony = QStringLiteral("Pobyt został już rozliczony !");
inline const QString Pytanie_dokument_pobytu =
    QStringLiteral("Pobyt został już rozliczony !\nCzy chcesz zobaczyć dokument sprzedaży dla  tego pobytu ?");
inline const QString Zla_data_koncowa = QStringLiteral("Złe ustawienie daty końcowej !");
inline const QString Brak_pobytow_do_rozliczenia = QStringLiteral("Brak pobytów wybranych do rozliczenia !");
inline const QString Usuwanie_podstawowego = QStringLiteral("Nie można usunąć pobytu podstawowego !");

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
};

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
};

// The hand-over of a saved settlement to the document choice.
struct Wynik_rozliczenia_pobytow {
    int tryb = 1;             // 1 one stay, 2 several
    std::vector<int> pobyty;  // the settled stays, by year and number
    int platnik = 0;          // ID_GO of the renter of the (base) stay
    Kwota zaliczka;           // ZAL summed
    int dni_depozytow = 0, dni_parkingu = 0;
    Kwota koszt;  // one stay: the cost it was settled with
    // The messages in the order the window shows them (deposits, parking, the advance).
    QStringList komunikaty;
};

// The one-stay save, one unit of work: refuses an end date not after the start; writes the stay's
// dates, persons, method, prices, remarks and the cost computed anew with the new end date (the
// bar and telephone rows of the area reloaded for it); marks it settled (refused when it was
// settled meanwhile); settles its bar and telephone charges; its lines become the area's TEMP_01;
// counts the charged deposit and parking days.
Wynik_rozliczenia_pobytow Rozlicz_pobyt(Stanowisko& st, int id_pb, const Zmiany_rozliczenia& z,
                                        const Funkcje_pobytu& f);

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

    // The save, one unit of work: every chosen stay marked settled (a stay settled elsewhere
    // meanwhile refuses the whole), its charges settled, its deposit and parking days counted.
    Wynik_rozliczenia_pobytow Rozlicz(Stanowisko& st) const;

private:
    QList<Pobyt_do_rozliczenia> lista(Stanowisko& st, bool wybrane) const;
    int podstawowy_ = 0;
    QList<int> wybrane_;
};

// Marks the stays settled and settles their charges: the several-stays save on a given list.
Wynik_rozliczenia_pobytow Rozlicz_pobyty(Stanowisko& st, int podstawowy, const QList<int>& wybrane);

// The company-cost end: the settled stays get ID_DOK -1, no document and no payment.
void Rozlicz_na_koszt_firmy(Stanowisko& st, const std::vector<int>& pobyty);

// ------------------------------------------------------------------ undo

// The settlement undone when the document it began is closed unsaved, one unit of work: each stay
// that is still settled without a document opens again (ROZLICZ 'N', ID_DOK 0, no departure hour)
// and its bar and telephone charges open again, once per stay. Deposits and parking are left as
// they are: the settlement did not change them.
void Cofnij_rozliczenie(Stanowisko& st, const std::vector<int>& pobyty);

// Fills the invoice's and receipt's undo hook (documents/Faktury.h) with Cofnij_rozliczenie.
void Wlacz_cofanie_rozliczen();

// "Uwaga ! Gość, który zakończył pobyt wpłacił zaliczkę w wysokości 100,00 zł !" (tryb 1) or
// "Uwaga ! Do rozliczanych pobytów zostały wpłacone zaliczki w łącznej wysokości … zł !" (tryb 2);
// empty for no advance.
QString Komunikat_zaliczki_rozliczenia(int tryb, Kwota zaliczka);
