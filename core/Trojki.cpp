#include "core/Trojki.h"

QString Zalegle_trojki(const QString& tabela_trojek) {
    for (const char* t : {"L_KASA_TRI", "L_REZERWA_TRI", "L_POBYT_TRI", "L_DOKUMENTY_TRI"})
        if (tabela_trojek == QLatin1String(t))
            return QStringLiteral("select ID from TROJKI_ZALEGLE where TABELA = '%1'").arg(QLatin1String(t));
    return {};
}

int Uzupelnij_trojki(db::Connection& polaczenie, int ile) {
    db::Transaction t(polaczenie);
    try {
        t.start();
        db::Query q(polaczenie, t);
        q.setSql(QStringLiteral("select ZAPISANE from TROJKI_UZUPELNIJ(:ILE)"));
        q.bind(QStringLiteral("ILE"), ile);
        q.open();
        const int n = q.value(0).toInt();
        q.close();
        t.commit();
        return n;
    } catch (const db::Error& e) {
        if (e.connectionLost()) throw;
        return -1;  // the transaction rolls back as it goes
    }
}
