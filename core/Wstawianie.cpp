/*
 * Runs an insert with a returning clause and gives back the key of the new row. Both public
 * functions lead to Wstaw, which uses the shared Query4 and IBTransaction1 and commits only
 * outside a unit of work.
 */
#include "core/Wstawianie.h"

#include "core/Procedury.h"
#include "platform/messages/Odmowa.h"

#include <QRegularExpression>

namespace {
qint64 Wstaw(const QString& sql, const QString* p1, const db::Params& params, const QString& kolumna) {
    static const QRegularExpression identyfikator("^[A-Za-z][A-Za-z0-9_]*$");
    const QString pelne = sql + " returning " + kolumna;
    try {
        // The column name becomes part of the SQL, so it must be a plain identifier; a bad one
        // takes the same error path as a failed insert.
        if (!identyfikator.match(kolumna).hasMatch()) throw db::Error("Niepoprawna nazwa kolumny: " + kolumna);
        Proc->IBTransaction1.ensureStarted();
        db::Query& q = Proc->Query4;
        q.setSql(pelne);
        q.bind(params);
        if (p1) q.bindBlob("p1", *p1);
        q.execute();
        const qint64 klucz = q.asInt(kolumna);
        if (!W_jednostce_pracy()) Proc->IBTransaction1.commitRetaining();
        return klucz;
    } catch (const db::Error& e) {
        Sprawdz_polaczenie(e, pelne);
        if (!W_jednostce_pracy()) {
            // A failing rollback is swallowed so that the caller still gets the Odmowa below.
            try {
                Proc->IBTransaction1.rollbackRetaining();
            } catch (const db::Error&) {
            }
        }
        throw msg::Odmowa(pelne);
    }
}
}  // namespace

qint64 Wstaw_i_podaj_klucz(const QString& sql, const db::Params& params, const QString& kolumna_klucza) {
    return Wstaw(sql, nullptr, params, kolumna_klucza);
}

qint64 Wstaw_i_podaj_klucz_blob(const QString& sql, const QString& p1, const db::Params& params,
                                const QString& kolumna_klucza) {
    return Wstaw(sql, &p1, params, kolumna_klucza);
}
