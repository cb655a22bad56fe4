/*
 * Runs the rules' SQL on the connection and transaction carried by a Stanowisko. Each helper makes
 * sure that the transaction is started, binds its parameters and returns a plain value, and none
 * of them commits. The variants ending in _z_odmowa turn database errors into refusals for the
 * user. Ustawienie_transakcji keeps a transaction variable set for as long as a rule needs it.
 */
#include "core/Stanowisko.h"

#include "core/Bledy_bazy.h"
#include "core/Procedury.h"
#include "core/Ustawienia.h"
#include "platform/db/Procedure.h"
#include "platform/messages/Odmowa.h"
#include "platform/text/Cp1250.h"

#include <algorithm>

// The connection and transaction are references to the data module's own, while the login, work
// area and numbering mode are copied; a later change of the settings does not reach a Stanowisko
// already made.
Stanowisko Biezace_stanowisko(const QString& obszar) {
    return {Proc->IBDatabase1, Proc->IBTransaction1, Kod_uzytkownika, obszar.isEmpty() ? Nazwa_komputera : obszar,
            Sposob_numeracji};
}

int Wykonaj(Stanowisko& st, const QString& sql, const db::Params& p) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(sql);
    q.bind(p);
    q.execute();
    return int(q.rowsAffected());
}

qint64 Liczba(Stanowisko& st, const QString& sql, const db::Params& p) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(sql);
    q.bind(p);
    q.open();
    return q.isEmpty() || q.isNull(q.fieldName(0)) ? 0 : q.value(0).toLongLong();
}

Kwota Suma_kwot(Stanowisko& st, const QString& sql, const db::Params& p) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(sql);
    q.bind(p);
    q.open();
    return q.isEmpty() || q.isNull(q.fieldName(0)) ? Kwota() : Kwota::z_pola(q, q.fieldName(0));
}

void Procedura(Stanowisko& st, const QString& nazwa, int a, int b, int c, const QString& pom1, const QString& pom2,
               const QString& pom3) {
    st.transakcja.ensureStarted();
    db::executeProcedure(st.polaczenie, st.transakcja, nazwa,
                         {{QStringLiteral("A"), a},
                          {QStringLiteral("B"), b},
                          {QStringLiteral("C"), c},
                          {QStringLiteral("POM1"), pom1},
                          {QStringLiteral("POM2"), pom2},
                          {QStringLiteral("POM3"), pom3}});
}

int Wykonaj_z_odmowa(Stanowisko& st, const QString& sql, const db::Params& p) {
    try {
        return Wykonaj(st, sql, p);
    } catch (const db::Error& e) {
        // This test must come first: turned into a refusal, a lost connection would no longer be
        // recognised by the caller.
        if (e.connectionLost()) throw;  // the unit of work attaches again
        // A write conflict or an overlong text has a readable message of its own; for other errors
        // the statement's text is shown.
        if (Konflikt_zapisu(e) || Za_dlugi_tekst(e)) throw msg::Odmowa(Komunikat_bledu_bazy(e));
        throw msg::Odmowa(sql);
    }
}

void Procedura_z_odmowa(Stanowisko& st, const QString& nazwa, int a, int b, int c, const QString& pom1,
                        const QString& pom2, const QString& pom3) {
    try {
        Procedura(st, nazwa, a, b, c, pom1, pom2, pom3);
    } catch (const db::Error& e) {
        if (e.connectionLost()) throw;
        throw msg::Odmowa(QStringLiteral("Nieudane wykonanie procedury !"));
    }
}

Ustawienie_transakcji::Ustawienie_transakcji(Stanowisko& st, const char* nazwa) : st_(st), nazwa_(nazwa) {
    ustaw(true);
    // Set only after the statement succeeded. If ustaw throws, the object was never made and its
    // destructor does not run.
    wlaczone_ = true;
}

Ustawienie_transakcji::~Ustawienie_transakcji() {
    if (!wlaczone_) return;
    // On the way out of a failed rule: nothing may leave a destructor, and a connection that is
    // gone took the transaction and its setting with it.
    try {
        zdejmij();
    } catch (...) {
    }
}

void Ustawienie_transakcji::zdejmij() {
    if (!wlaczone_) return;
    // Cleared before the statement runs, so that when it fails the destructor does not try a
    // second time.
    wlaczone_ = false;
    ustaw(false);
}

void Ustawienie_transakcji::ustaw(bool wlacz) {
    // A null value removes the variable. The name is pasted into the statement and kept as a bare
    // pointer, so it must be a literal that outlives the object.
    Wykonaj(st_, QStringLiteral("execute block as declare R integer; begin"
                                " R = rdb$set_context('USER_TRANSACTION', '%1', %2); end")
                     .arg(QLatin1String(nazwa_), wlacz ? QStringLiteral("'1'") : QStringLiteral("null")));
}

QString Parametr_tekstu(const QString& miejsce, const QString& tekst) {
    return QStringLiteral("cast(%1 as varchar(%2))")
        .arg(miejsce)
        .arg(std::max<qsizetype>(text::toCp1250(tekst).size(), 1));
}
