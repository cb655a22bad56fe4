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
    const qint64 krok_ns = caly.nsecsElapsed();
    qint64 suma = 0;
    for (const db::TracedStatement& s : zapis) suma += s.nanos;
    qWarning("%8.2f ms the step, %.2f ms of it in %d statements", double(krok_ns) / 1e6, double(suma) / 1e6,
             int(zapis.size()));
    // Each statement's own time in the step; its plan from a prepare alone, so nothing runs twice.
    for (const db::TracedStatement& s : zapis) {
        if (s.kind != db::TracedStatement::Statement) continue;
        QString plan;
        try {
            db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
            q.setSql(s.sql);
            plan = q.plan().simplified();
        } catch (const db::Error&) {
        }
        qWarning("%8.2f ms %5d rows  %s", double(s.nanos) / 1e6, s.rows, qPrintable(s.sql.simplified()));
        if (!plan.isEmpty()) qWarning("            %s", qPrintable(plan));
    }
}
