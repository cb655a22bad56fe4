#pragma once
// The workstation context every rule of the engines takes: the connection, the transaction the
// rule works in, the login, the workstation name (the KOMP key of its work rows) and the
// settings the rules read. Rules use their own local queries on it and never commit: the
// caller's unit of work does.
#include "platform/db/Database.h"

#include <QString>

struct Stanowisko {
    db::Connection& polaczenie;
    db::Transaction& transakcja;
    QString kod_uzytkownika;
    QString komp;
    QString sposob_numeracji;     // SYSTEM.NR_MIES
    double taksy[3] = {0, 0, 0};  // climate fee per night of tariffs 1-3 (TK_1 ... TK_3)
};

// The running program's workstation: the data module's connection and statement transaction,
// this login, Nazwa_komputera and the settings copies as they are now.
Stanowisko Biezace_stanowisko();

// One statement in the rule's transaction; the number of rows it changed.
int Wykonaj(Stanowisko& st, const QString& sql, const db::Params& p = {});
// The first column of the first row as a number: 0 for no row or a null.
qint64 Liczba(Stanowisko& st, const QString& sql, const db::Params& p = {});
