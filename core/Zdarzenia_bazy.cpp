/*
 * Sets or clears one session variable for each kind of event through a Firebird execute block, so
 * the switch lives with the connection and not in a table.
 */
#include "core/Zdarzenia_bazy.h"

#include "core/Procedury.h"

namespace {
// The context names are fixed texts; nothing typed reaches this statement.
void Ustaw_kontekst(const char* nazwa, bool wstrzymaj) {
    // Null removes the variable from the context; '1' sets it.
    Wykonaj_sql(QString("execute block as declare R integer; begin "
                        "R = rdb$set_context('USER_SESSION', '%1', %2); end")
                    .arg(QLatin1String(nazwa), wstrzymaj ? QStringLiteral("'1'") : QStringLiteral("null")));
}
}  // namespace

void Wstrzymaj_zdarzenia_pobytow(bool wstrzymaj) { Ustaw_kontekst("WIRU_BEZ_POBYT", wstrzymaj); }

void Wstrzymaj_zdarzenia_rezerwacji(bool wstrzymaj) { Ustaw_kontekst("WIRU_BEZ_REZERWA", wstrzymaj); }
