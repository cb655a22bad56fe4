#include "platform/db/Procedure.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"

#include <QRegularExpression>
#include <QStringList>

namespace db {

void executeProcedure(Connection& connection, Transaction& transaction, const QString& name, const Params& inputs) {
    static const QRegularExpression identifier("^[A-Za-z][A-Za-z0-9_$]*$");
    if (!identifier.match(name).hasMatch()) throw Error("Niepoprawna nazwa procedury: " + name);
    const QString upper = name.toUpper();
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
    for (const auto& input : inputs)
        if (!declared.contains(input.first.toUpper()))
            throw Error(QString("Procedura %1 nie ma parametru %2").arg(upper, input.first));
    QString sql = "EXECUTE PROCEDURE " + upper;
    if (!declared.isEmpty()) {
        QStringList marks;
        for (const QString& p : declared) marks << ":" + p;
        sql += " (" + marks.join(", ") + ")";
    }
    Query call(connection, transaction);
    call.setSql(sql);
    for (const QString& p : declared) call.bind(p, QVariant());
    call.bind(inputs);
    call.execute();
}

}  // namespace db
