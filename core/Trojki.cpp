/*
 * Queued search pieces are written in batches by a database procedure, each batch in its own
 * transaction. Pisarz_trojek runs such a batch on a thread, over an attachment it keeps between
 * turns. The thread hands back its count through wynik_ and gotowe_, and Czekaj joins it.
 */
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
        // A lost connection must reach Tura's thread, which drops the attachment on it; other
        // database errors end as -1 and keep it.
        if (e.connectionLost()) throw;
        return -1;  // the transaction rolls back as it goes
    }
}

Pisarz_trojek::~Pisarz_trojek() {
    Czekaj();
    polaczenie_.reset();
}

bool Pisarz_trojek::Tura(const db::ConnectParams& parametry, int ile) {
    if (W_toku()) return false;
    // The finished thread is still joinable, and assigning over a joinable std::thread would end
    // the program.
    Czekaj();
    gotowe_ = false;
    watek_ = std::thread([this, parametry, ile] {
        int n = -1;
        try {
            if (polaczenie_ &&
                (polaczenie_->params().database != parametry.database || polaczenie_->params().user != parametry.user))
                polaczenie_.reset();
            if (!polaczenie_) {
                auto c = std::make_unique<db::Connection>();
                c->attach(parametry);
                polaczenie_ = std::move(c);
            }
            n = Uzupelnij_trojki(*polaczenie_, ile);
        } catch (...) {
            // The database out of reach or the connection lost: the next turn attaches anew.
            n = -1;
            try {
                polaczenie_.reset();
            } catch (...) {
            }
        }
        // Stored before gotowe_, so that a turn seen as done already has its result.
        wynik_ = n;
        gotowe_ = true;
    });
    return true;
}

int Pisarz_trojek::Czekaj() {
    if (watek_.joinable()) watek_.join();
    return wynik_;
}
