#pragma once
// The bare twin of a step that writes: the statements the step ran (db::Trace), each played back
// bare on the same connection and prepared once, in a transaction of its own that commits as the
// step's does. The step is recorded in the data module's unit of work, which is rolled back after
// it, and the generators it moved are set back: the playback meets the rows the step met and makes
// the same keys, so every statement runs as it ran in the step and none is refused.
#include "core/Procedury.h"
#include "platform/db/Database.h"
#include "platform/db/Trace.h"

#include <QElapsedTimer>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class Odtworzenie {
public:
    explicit Odtworzenie(db::Connection& polaczenie) : polaczenie_(polaczenie), tr_(polaczenie) {}

    // Runs `krok` in Proc's unit of work and rolls it back; its statements are kept for Odtworz.
    void Nagraj(const std::function<void()>& krok) {
        przed_ = generatory();
        struct Wycofaj {};
        {
            db::Trace trace;
            try {
                Jednostka_pracy([&] {
                    krok();
                    throw Wycofaj{};
                });
            } catch (const Wycofaj&) {
            }
            zapis_ = trace.statements();
        }
        Przywroc_generatory();
    }

    // Keys drawn by the step are drawn again by the playback: the generators go back to where the
    // recording found them (before each playback of a record played back more than once).
    void Przywroc_generatory() {
        const std::vector<std::pair<QString, qint64>> teraz = generatory();
        db::Transaction t(polaczenie_);
        t.start();
        db::Query q(polaczenie_, t);
        for (size_t i = 0; i < przed_.size() && i < teraz.size(); ++i) {
            if (teraz[i].second == przed_[i].second) continue;
            q.setSql(QStringLiteral("select gen_id(\"%1\", %2) from RDB$DATABASE")
                         .arg(przed_[i].first)
                         .arg(przed_[i].second - teraz[i].second));
            q.open();
            q.close();
        }
        t.commit();
    }

    // Plays the record back and commits it, or leaves it open for Wycofaj when `zatwierdz` is false
    // (a step that rolls back untimed). Returns the statements the database refused;
    // WIRU_BENCH_SLADY=1 prints each with its time.
    int Odtworz(bool zatwierdz = true) {
        static const bool slady = qEnvironmentVariableIsSet("WIRU_BENCH_SLADY");
        int bledy = 0;
        tr_.start();
        for (const db::TracedStatement& s : zapis_) {
            if (s.kind != db::TracedStatement::Statement) continue;
            auto& q = zapytania_[s.sql];
            if (!q) q = std::make_unique<db::Query>(polaczenie_, tr_);
            QElapsedTimer zegar;
            zegar.start();
            try {
                q->setSql(s.sql);
                q->clearBindings();
                q->bind(s.params);
                if (s.cursor) {
                    q->open();
                    for (int r = 1; r < s.rows; ++r) q->next();
                    q->close();
                } else {
                    q->execute();
                }
            } catch (const db::Error& e) {
                ++bledy;
                qWarning("refused in the playback: %s | %s", qPrintable(e.message()),
                         qPrintable(s.sql.simplified().left(200)));
            }
            if (slady)
                qWarning("%8.2f ms %5d rows  %s", double(zegar.nsecsElapsed()) / 1e6, s.rows,
                         qPrintable(s.sql.simplified().left(300)));
        }
        if (zatwierdz) tr_.commit();
        return bledy;
    }
    void Wycofaj() { tr_.rollback(); }

    int Instrukcje() const {
        int n = 0;
        for (const auto& s : zapis_) n += s.kind == db::TracedStatement::Statement;
        return n;
    }

private:
    // Every generator of the schema with its value.
    std::vector<std::pair<QString, qint64>> generatory() {
        db::Transaction t(polaczenie_);
        t.start();
        db::Query q(polaczenie_, t);
        if (nazwy_.isEmpty()) {
            q.setSql(QStringLiteral(
                "select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"
                " order by 1"));
            q.open();
            for (int i = 0, n = q.fetchAll(); i < n; ++i) nazwy_ << q.value(i, 0).toString();
            q.close();
        }
        std::vector<std::pair<QString, qint64>> w;
        if (nazwy_.isEmpty()) return w;
        QStringList kolumny;
        for (const QString& n : nazwy_) kolumny << QStringLiteral("gen_id(\"%1\", 0)").arg(n);
        q.setSql(QStringLiteral("select ") + kolumny.join(QStringLiteral(", ")) + QStringLiteral(" from RDB$DATABASE"));
        q.open();
        for (int i = 0; i < nazwy_.size(); ++i) w.emplace_back(nazwy_[i], q.value(i).toLongLong());
        q.close();
        t.commit();
        return w;
    }

    db::Connection& polaczenie_;
    db::Transaction tr_;
    std::vector<db::TracedStatement> zapis_;
    std::map<QString, std::unique_ptr<db::Query>> zapytania_;
    QStringList nazwy_;
    std::vector<std::pair<QString, qint64>> przed_;
};
