#pragma once
// The workstation context every rule of the engines takes: the connection, the transaction the
// rule works in, the login, the KOMP key of its work rows (a window's work area, or the bare
// workstation name: core/Obszar_pracy.h) and the numbering mode. Other settings reach the rules one way: from their
// settings copies (core/Ustawienia_*.h), which Wczytaj_ustawienia fills. Rules use their own local queries on the
// context, or the statement helpers below, and never commit: the caller's unit of work does.
#include "core/Kwota.h"
#include "platform/db/Database.h"

#include <QString>

struct Stanowisko {
    db::Connection& polaczenie;
    db::Transaction& transakcja;
    QString kod_uzytkownika;
    QString komp;
    QString sposob_numeracji;  // SYSTEM.NR_MIES
};

// The running program's workstation: the data module's connection and statement transaction,
// this login, the work area (Nazwa_komputera when empty) and the numbering mode as it is now.
Stanowisko Biezace_stanowisko(const QString& obszar = {});

// One statement in the rule's transaction; the number of rows it changed.
int Wykonaj(Stanowisko& st, const QString& sql, const db::Params& p = {});
// The first column of the first row as a number: 0 for no row or a null.
qint64 Liczba(Stanowisko& st, const QString& sql, const db::Params& p = {});
// The first column of the first row as an amount (an exact NUMERIC): zero for no row or a null.
Kwota Suma_kwot(Stanowisko& st, const QString& sql, const db::Params& p = {});
// A stored procedure of the house's shape: the numbers A, B, C and the texts POM1 to POM3.
void Procedura(Stanowisko& st, const QString& nazwa, int a = 0, int b = 0, int c = 0, const QString& pom1 = {},
               const QString& pom2 = {}, const QString& pom3 = {});
// Wykonaj and Procedura for the rules the documents run through the data module's routines: a
// database failure becomes the refusal those routines show (the statement itself, or
// "Nieudane wykonanie procedury !").
int Wykonaj_z_odmowa(Stanowisko& st, const QString& sql, const db::Params& p = {});
void Procedura_z_odmowa(Stanowisko& st, const QString& nazwa, int a = 0, int b = 0, int c = 0, const QString& pom1 = {},
                        const QString& pom2 = {}, const QString& pom3 = {});
// A setting of the rule's transaction that the schema's triggers read (WIRU_BEZ_POBYT and the like,
// a fixed name, never typed): '1' from its making until zdejmij() or the end of its scope, whichever
// comes first, so it is cleared on every way out of the rule. A rollback that retains the transaction
// would keep it for the rest of the session.
class Ustawienie_transakcji {
public:
    Ustawienie_transakcji(Stanowisko& st, const char* nazwa);
    ~Ustawienie_transakcji();
    Ustawienie_transakcji(const Ustawienie_transakcji&) = delete;
    Ustawienie_transakcji& operator=(const Ustawienie_transakcji&) = delete;
    void zdejmij();

private:
    void ustaw(bool wlacz);
    Stanowisko& st_;
    const char* nazwa_;
    bool wlaczone_ = false;
};

// A typed text's placeholder (":NAZWA") cast to the text's own length: compared with a column it
// would otherwise take the column's length, and a longer text would fail instead of not matching.
QString Parametr_tekstu(const QString& miejsce, const QString& tekst);
