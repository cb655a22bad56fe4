/*
 * Seeds rooms, reservations, stays and closures through the data module's connection and reads
 * room marks and single values back. Writes share Proc->Query4 and end with commitRetaining, while
 * reads open a query of their own on the same transaction. The SQL helpers first make sure that
 * transaction is started, so a test need not do it. Room numbers tie the rows together, and a
 * reservation or stay is a header row plus one row that links it to its room.
 */
#pragma once
// A fresh database with rooms, and helpers to book them, for the free-room and closure tests.
#include "core/Numeracja.h"
#include "core/Procedury.h"
#include "tests/support/db/TestDatabase.h"

#include <QSet>

class RoomTest : public testdb::DbTest {
protected:
    Stanowisko st() { return {Proc->IBDatabase1, Proc->IBTransaction1, "", Nazwa_komputera, "N"}; }

    static void sql(const QString& text, const db::Params& p = {}) {
        db::Query& q = Proc->Query4;
        Proc->IBTransaction1.ensureStarted();
        q.setSql(text);
        q.bind(p);
        q.execute();
        // Makes the rows lasting at once but keeps the transaction going for the next helper.
        Proc->IBTransaction1.commitRetaining();
    }
    static int value(const QString& text, const db::Params& p = {}) {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        Proc->IBTransaction1.ensureStarted();
        q.setSql(text);
        q.bind(p);
        q.open();
        // No row reads as 0, so a caller cannot tell it from a stored 0.
        return q.isEmpty() ? 0 : q.value(0).toInt();
    }
    static void room(int nr, int beds = 2, const QString& state = "OK") {
        sql("insert into L_POKOJE (NR_POK, KOD_S, MIEJSCA, STAN_POK) values (:N, '1', :M, :S)",
            {{"N", nr}, {"M", beds}, {"S", state}});
    }
    // A reservation of one room; returns ID_REZ.
    static int reservation(int nr, const QString& from, const QString& to, const QString& confirmed = "Tak",
                           const QString& arch = "N") {
        db::Query& q = Proc->Query4;
        Proc->IBTransaction1.ensureStarted();
        q.setSql(
            "insert into L_REZERWA (DATA_ROZ, DATA_ZAK, POTWIERDZ, ARCH) values (:A, :B, :P, :R) returning ID_REZ");
        q.bind({{"A", from}, {"B", to}, {"P", confirmed}, {"R", arch}});
        q.execute();
        // Copy the key now: sql() below puts a new statement into the same Query4 that q refers
        // to. Its commit also covers the header row inserted here.
        const int id = int(q.asInt("ID_REZ"));
        sql("insert into L_POKREZ (ID_REZ, NR_POK) values (:I, :N)", {{"I", id}, {"N", nr}});
        return id;
    }
    // A stay in one room (slot 1 and, when given, a guest in it); returns ID_PB.
    static int stay(int nr, const QString& from, const QString& to, const QString& arch = "N") {
        db::Query& q = Proc->Query4;
        Proc->IBTransaction1.ensureStarted();
        q.setSql("insert into L_POBYT (DATA_ROZ, DATA_ZAK, ARCH) values (:A, :B, :R) returning ID_PB");
        q.bind({{"A", from}, {"B", to}, {"R", arch}});
        q.execute();
        const int id = int(q.asInt("ID_PB"));
        sql("insert into L_OBSADA (ID_PB, NR_POK, POZ) values (:I, :N, 1)", {{"I", id}, {"N", nr}});
        return id;
    }
    static void closure(int nr, const QString& from, const QString& to) {
        sql("insert into L_BEZCZYN (NR_POK, DATA_ROZ, DATA_ZAK) values (:N, :A, :B)",
            {{"N", nr}, {"A", from}, {"B", to}});
    }
    // Rooms of this workstation with the given REZ mark.
    static QSet<int> marked(const QString& rez, const QString& komp = "TESTKOMP") {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        Proc->IBTransaction1.ensureStarted();
        // The default KOMP finds marks made through st() only while Nazwa_komputera is TESTKOMP
        // too.
        q.setSql("select NR_POK from ZN_POKOI where KOMP = :K and REZ = :R");
        q.bind({{"K", komp}, {"R", rez}});
        q.open();
        QSet<int> out;
        for (int i = 0, n = q.fetchAll(); i < n; ++i, q.next()) out.insert(int(q.asInt("NR_POK")));
        return out;
    }
};
