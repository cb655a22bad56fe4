#include "platform/db/Procedure.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"

#include <QRegularExpression>
#include <QStringList>

namespace db {

namespace {

// The declared input parameters of a procedure, in their order; throws when it does not exist.
QStringList readInputs(Connection& connection, Transaction& transaction, const QString& upper) {
    Query meta(connection, transaction);
    meta.setSql(
        "select trim(RDB$PARAMETER_NAME) as N from RDB$PROCEDURE_PARAMETERS "
        "where RDB$PROCEDURE_NAME = :P and RDB$PARAMETER_TYPE = 0 and RDB$PACKAGE_NAME is null "
        "order by RDB$PARAMETER_NUMBER");
    meta.bind("P", upper);
    meta.open();
    QStringList declared;
    for (int n = meta.fetchAll(); n > 0 && !meta.eof(); meta.next()) declared << meta.asString("N");
    meta.setSql("select 1 as X from RDB$PROCEDURES where RDB$PROCEDURE_NAME = :P and RDB$PACKAGE_NAME is null");
    meta.bind("P", upper);
    meta.open();
    if (meta.fetchAll() == 0) throw Error("Procedura nie istnieje: " + upper);
    return declared;
}

void call(Connection& connection, Transaction& transaction, const QString& upper, const QStringList& declared,
          const Params& inputs) {
    for (const auto& input : inputs)
        if (!declared.contains(input.first.toUpper()))
            throw Error(QString("Procedura %1 nie ma parametru %2").arg(upper, input.first));
    QString sql = "EXECUTE PROCEDURE " + upper;
    if (!declared.isEmpty()) {
        QStringList marks;
        for (const QString& p : declared) marks << ":" + p;
        sql += " (" + marks.join(", ") + ")";
    }
    Query q(connection, transaction);
    q.setSql(sql);
    for (const QString& p : declared) q.bind(p, QVariant());
    q.bind(inputs);
    q.execute();
}

}  // namespace

void executeProcedure(Connection& connection, Transaction& transaction, const QString& name, const Params& inputs) {
    static const QRegularExpression identifier("^[A-Za-z][A-Za-z0-9_$]*$");
    if (!identifier.match(name).hasMatch()) throw Error("Niepoprawna nazwa procedury: " + name);
    const QString upper = name.toUpper();
    // The parameters are read once per attachment: two round trips less for every later call.
    auto& known = connection.procedureInputs();
    const auto kept = known.constFind(upper);
    if (kept == known.constEnd()) {
        const QStringList declared = readInputs(connection, transaction, upper);
        known.insert(upper, declared);
        call(connection, transaction, upper, declared, inputs);
        return;
    }
    const QStringList was = kept.value();
    try {
        call(connection, transaction, upper, was, inputs);
    } catch (const Error& e) {
        // Changed or dropped since it was read (another program's upgrade): read again and call
        // with what it declares now; a call that failed for any other reason fails as it did.
        if (e.connectionLost()) throw;
        known.remove(upper);
        const QStringList declared = readInputs(connection, transaction, upper);
        known.insert(upper, declared);
        if (declared == was) throw;
        call(connection, transaction, upper, declared, inputs);
    }
}

}  // namespace db
