#pragma once
// Numbers of documents, cash documents, reservations, stays and deposits.
//
// Numbers run per type and year (per year and month in the monthly modes T, X, Y). A number
// proposed to an open window is held in the login's LOCK row, and every other proposal skips
// it. Proposing, holding, checking a typed number and the last check at saving each take the
// type's row of NUMERACJA with a write lock first, so two workstations are served one after
// the other and can never get or save the same number; only the save of a number its own
// attachment holds goes without (Przejmij_trzymany).
#include "core/Stanowisko.h"
#include "platform/db/Database.h"

#include <QString>

namespace numeracja {

bool Typ_dokumentu(const QString& typ);  // FS, PA, FZ, KFS, KFZ, PZ, WZ, PW, RW
bool Typ_kasy(const QString& typ);       // KP, KW, BP, BW
bool Kolumna_lock(const QString& typ);   // the fifteen number columns of LOCK
bool Miesieczna(const QString& sposob);  // T, X, Y

// Takes the numbering of one type for the rest of the transaction; waits (a few seconds at
// most) while another workstation has it.
void Zajmij_numeracje(Stanowisko& st, const QString& typ);

// Proposals for the period of `dzis` ("yyyy-MM-dd"). They take the numbering of the type, so
// inside a transaction that inserts the row at once nobody else can draw the same number.
int Nastepny_nr_dokumentu(Stanowisko& st, const QString& typ, const QString& dzis);
int Nastepny_nr_kasy(Stanowisko& st, const QString& typ, const QString& dzis);
int Nastepny_nr_rez_pb(Stanowisko& st, const QString& rodzaj, const QString& dzis);
int Nastepny_nr_depozytu(Stanowisko& st);

// The number a new reservation ("REZ") or stay ("PB") is saved under, given once in the year of
// `dzis`: the held one unless it was saved meanwhile (or the year turned since it was held),
// else the next free one. Takes the numbering of the kind for the rest of the transaction.
int Numer_rez_pb_do_zapisu(Stanowisko& st, const QString& rodzaj, int trzymany, int rok_trzymanego,
                           const QString& dzis);

// A save takes over the number this attachment holds: the hold ends with the save's commit, as
// the saved row appears, and from here to the commit no other attachment of the login can change
// the hold. Every other workstation's proposal and check skips a held number, so such a save needs
// no numbering of the type and never waits for another workstation's save. False when the number
// is not held by this attachment: the save then takes the numbering and checks the number.
bool Przejmij_trzymany(Stanowisko& st, const QString& typ, int numer);

// Sets the login's hold of a type; a missing LOCK row of the login is created.
void Zablokuj_numer(Stanowisko& st, const QString& typ, int numer);

// A cash number for a row that a save inserts later (a document's own payment), drawn and held
// in a transaction of its own: the type's numbering is taken only for that short transaction,
// not through the save and its commit, so other workstations' windows and saves of the type
// never wait for the save. The save takes the number over with Potwierdz_nr_kasy. A number held
// so for a save that was refused is drawn again first (no gap). 0 when the login's hold of the
// type belongs to an open window, or the login's row is busy: the save then draws its own number.
// Call it before the save takes the type's numbering or writes the login's LOCK row.
int Trzymaj_nr_kasy_do_zapisu(Stanowisko& st, const QString& typ, const QString& dzien);

// Proposal and hold in one step (for the windows of new documents, reservations and stays).
int Przydziel_nr_dokumentu(Stanowisko& st, const QString& typ, const QString& dzis);
int Przydziel_nr_kasy(Stanowisko& st, const QString& typ, const QString& dzis);
int Przydziel_nr_rez_pb(Stanowisko& st, const QString& rodzaj, const QString& dzis);

// Check of a typed number: "GOOD" (and the number is held) or the message to show.
// tryb "AD" for a new document, anything else for an edited one with key `id`.
QString Sprawdz_nr_dokumentu(Stanowisko& st, const QString& typ, const QString& data, const QString& numer,
                             const QString& tryb, int id);
QString Sprawdz_nr_kasy(Stanowisko& st, const QString& typ, const QString& data, const QString& numer,
                        const QString& tryb, int id);

// The same check without holding, for the transaction that saves the row (id 0 for a new one).
QString Potwierdz_nr_dokumentu(Stanowisko& st, const QString& typ, const QString& data, int numer, int id);
QString Potwierdz_nr_kasy(Stanowisko& st, const QString& typ, const QString& data, int numer, int id);

// The full number by mode; an empty text for a mode outside the table.
QString Pelny_numer(const QString& sposob, const QString& numer, const QString& data, const QString& dodatek);

QString Komunikat_istnieje(const QString& typ);

// The full number in the context's mode with the suffix of the settings as saved now.
QString Pelny_numer(Stanowisko& st, const QString& numer, const QString& data);

}  // namespace numeracja

// The routines of the running program: this login (Kod_uzytkownika, Nazwa_komputera), the
// data module's transaction and the settings copy Sposob_numeracji. Inside Jednostka_pracy they
// join the unit (the numbering of the type stays taken until it commits); outside it each
// commits on its own. A failure throws a refusal (msg::Odmowa) carrying its message.
int Nastepny_nr_dokumentu(const QString& typ);
int Nastepny_nr_kasy(const QString& typ);
// The number for a cash document of the period of `data` inserted in the same unit of work.
int Nastepny_nr_kasy_na_dzien(const QString& typ, const QString& data);
int Nastepny_nr_rez_pb(const QString& rodzaj);
int Nastepny_nr_depozytu();
void Zablokuj_numer(const QString& typ, int numer);
int Przydziel_nr_dokumentu(const QString& typ);
int Przydziel_nr_kasy(const QString& typ);
int Przydziel_nr_rez_pb(const QString& rodzaj);
QString Sprawdz_nr_dokumentu(const QString& typ, const QString& data, const QString& numer, const QString& tryb,
                             int id);
QString Sprawdz_nr_kasy(const QString& typ, const QString& data, const QString& numer, const QString& tryb, int id);
// For the save's unit of work: a number that was taken meanwhile throws a refusal, so the unit
// rolls back before the message is shown.
void Potwierdz_nr_dokumentu(const QString& typ, const QString& data, int numer, int id = 0);
void Potwierdz_nr_kasy(const QString& typ, const QString& data, int numer, int id = 0);
QString Pelny_numer(const QString& numer, const QString& data);

// Keys of the row this workstation has just inserted, read from the insert itself: the insert
// ran through Wstaw_i_podaj_klucz (core/Wstawianie.h), or through Wykonaj_sql ending with
// "returning <key>". Anything else is refused with a message instead of guessing.
int Max_id_depozytu();
int Max_id_dokumentu();
int Max_id_firmy();
int Max_id_goscia();
int Max_id_kasy();
int Max_id_pobytu();
int Max_id_rezerwacji();
int Max_id_towaru();
