#pragma once
// The persons of a company: what the recipient and issuer boxes of the document forms offer.
#include "core/Stanowisko.h"

#include <QStringList>

// Names (NAZWA_GO) of the guests bound to company id_fi, whatever their list mark, in the order
// the database returns them.
QStringList Osoby_firmy(Stanowisko& st, int id_fi);
