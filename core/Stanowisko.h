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
    QString sposob_numeracji;  // SYSTEM.NR_MIES
};

// The running program's workstation: the data module's connection and statement transaction,
// this login, Nazwa_komputera and the settings copies as they are now.
Stanowisko Biezace_stanowisko();
