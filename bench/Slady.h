#pragma once
// WIRU_BENCH_SLADY=1: the statements of one run of a step, each played back with its time, the rows
// it read and its plan, after the step's own time.
#include "core/Procedury.h"
#include "platform/db/Query.h"
#include "platform/db/Trace.h"

#include <QElapsedTimer>
#include <QtGlobal>

#include <functional>
#include <vector>

inline void slady(const std::function<void()>& krok) {
    if (!qEnvironmentVariableIsSet("WIRU_BENCH_SLADY")) return;
    std::vector<db::TracedStatement> zapis;
    QElapsedTimer caly;
    caly.start();
    {
        db::Trace trace;
        krok();
        zapis = trace.statements();
    }
    qWarning("%8.2f ms the step", double(caly.nsecsElapsed()) / 1e6);
    for (const db::TracedStatement& s : zapis) {
        if (s.kind != db::TracedStatement::Statement) continue;
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        QElapsedTimer zegar;
        zegar.start();
        q.setSql(s.sql);
        q.bind(s.params);
        if (s.cursor) {
            q.open();
            for (int r = 1; r < s.rows; ++r) q.next();
        } else {
            q.execute();
        }
        qWarning("%8.2f ms %5d rows  %s", double(zegar.nsecsElapsed()) / 1e6, s.rows, qPrintable(s.sql.simplified()));
        qWarning("            %s", qPrintable(q.plan().simplified()));
    }
}
