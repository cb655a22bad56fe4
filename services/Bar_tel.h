#pragma once
// Bar charges (BAR) and telephone calls (TELE) typed by the reception, and the rule by which a
// charge belongs to a stay.
#include "core/Klasy.h"
#include "core/Kwota.h"
#include "core/Odczyt_formularza.h"
#include "core/Stanowisko.h"

#include <QString>

namespace uslugi {

// The period rule: a charge of day D at hour H lies within a stay of first day F and last day L
// when D = F and poczatek <= H, or F < D < L, or D = L and H < koniec (texts compared as texts).
bool W_okresie_pobytu(const QString& f, const QString& l, const QString& d, const QString& h,
                      const QString& poczatek_doby, const QString& koniec_doby);

// Net value from a gross value by the line calculator (core/Klasy.h).
using ::Netto_z_brutto;

// "HH:MM" from a masked hour (" 9:05" gives "09:05"); empty when nothing was typed. Refuses an
// hour beyond 23:59 or a partly typed one.
QString Godzina_z_maski(const QString& tekst);
// "HH:MM:SS" from a masked duration; empty when nothing was typed.
QString Czas_z_maski(const QString& tekst);

// The stay a charge is saved for by its stay window (stay mode); list mode passes none.
struct Pobyt_oplat {
    int id_pb = 0;
    QString data_roz;  // "yyyy-MM-dd"
    QString data_zak;
};

struct Oplata_bar {
    QString data;  // "yyyy-MM-dd"
    QString godz;  // as in the masked field
    QString nr_parag;
    QString nr_pok;
    QString grupa;
    Kwota brutto;
    QString kod_vat;
    Odczyt_formularza odczyt;  // an edit: what its dialog read (Czytaj_bar_do_edycji)
};

// The charge id for its edit dialog: what the save is booked against (the row, its settled mark
// too), then its values as they are now. Refused when it is gone.
Oplata_bar Czytaj_bar_do_edycji(Stanowisko& st, int id);

// Checks and saves a bar charge: a new one when id is 0, else the row id (its quantity and
// settled mark kept), refused when it changed or went since the dialog read it (o.odczyt): a
// charge a settlement took meanwhile is not changed under its bill. With a stay, the room must be
// one of the stay's rooms and the date and hour within the stay. Returns the row's key.
int Zapisz_bar(Stanowisko& st, const Oplata_bar& o, int id, const Pobyt_oplat* pobyt);

struct Rozmowa {
    QString data;
    QString godz;
    QString czas;  // as in the masked field
    QString nr_pok;
    Kwota koszt;
    QString nr_wyb;
    Odczyt_formularza odczyt;  // an edit: what its dialog read (Czytaj_rozmowe_do_edycji)
};
// The call id for its edit dialog, as the charge above; its room is the lowest of its extension.
Rozmowa Czytaj_rozmowe_do_edycji(Stanowisko& st, int id);

// The same for a call: its extension is the room's; an edit sets the meter pulses to 0.
int Zapisz_rozmowe(Stanowisko& st, const Rozmowa& r, int id, const Pobyt_oplat* pobyt);

// List queries (rows with key 0 never listed); the telephone one carries the room of the call.
QString Sql_bar();
QString Sql_tel();
// The calls without their rooms (the lean statement the list counts through) and the row counts of
// both lists, kept by the database (LISTY_ILE).
QString Sql_tel_lekki();
inline const QString Licznik_baru =
    QStringLiteral("select coalesce(sum(ILE), 0) from LISTY_ILE_ZBIERZ('BAR') where ARCH = 'N'");
inline const QString Licznik_rozmow =
    QStringLiteral("select coalesce(sum(ILE), 0) from LISTY_ILE_ZBIERZ('TELE') where ARCH = 'N'");

}  // namespace uslugi
