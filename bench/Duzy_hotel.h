#pragma once
// The large hotel of the benchmarks: 300 rooms, 20,000 reservations and stays and 200 closures
// from January 2003 to April 2005 (two years of history behind 2005-01-10, three months of
// bookings ahead), in a fresh copy of the template database, committed, with index statistics.
#include "platform/db/Database.h"

#include <QtGlobal>

inline void Zbuduj_duzy_hotel(db::Connection& polaczenie, db::Transaction& transakcja) {
    db::Query q(polaczenie, transakcja);
    // Rooms 101-400; 10,000 reservations (a room each, half confirmed, a tenth archived) and
    // 10,000 stays (slot 1 and 2 of a room, a third archived) of 1-6 nights; 198 closures of
    // single rooms and two of the whole property outside the period.
    q.setSql(
        "execute block as declare i int = 0; declare d date; begin"
        " while (i < 300) do begin insert into L_POKOJE (NR_POK, KOD_S, MIEJSCA) values (101 + :i, '1', 2); i = i + 1; "
        "end"
        " i = 1; while (i <= 10000) do begin"
        "  d = dateadd(mod(i * 7919, 830) day to date '2003-01-01');"
        "  insert into L_REZERWA (ID_REZ, DATA_ROZ, DATA_ZAK, POTWIERDZ, ARCH) values (:i,"
        "   cast(:d as varchar(10)), cast(dateadd(1 + mod(:i, 6) day to :d) as varchar(10)),"
        "   iif(mod(:i, 2) = 0, 'Tak', 'Nie'), iif(mod(:i, 10) = 0, 'T', 'N'));"
        "  insert into L_POKREZ (ID_REZ, NR_POK) values (:i, 101 + mod(:i * 31, 300));"
        "  d = dateadd(mod(i * 104729, 830) day to date '2003-01-01');"
        "  insert into L_POBYT (ID_PB, DATA_ROZ, DATA_ZAK, GODZ_ZAK, ARCH) values (:i,"
        "   cast(:d as varchar(10)), cast(dateadd(1 + mod(:i, 5) day to :d) as varchar(10)), '10:00',"
        "   iif(mod(:i, 3) = 0, 'T', 'N'));"
        "  insert into L_OBSADA (ID_PB, NR_POK, POZ) values (:i, 101 + mod(:i * 17, 300), 1);"
        "  insert into L_OBSADA (ID_PB, NR_POK, POZ) values (:i, 101 + mod(:i * 17, 300), 2);"
        "  i = i + 1; end"
        " i = 1; while (i <= 198) do begin"
        "  d = dateadd(mod(i * 13, 830) day to date '2003-01-01');"
        "  insert into L_BEZCZYN (NR_POK, DATA_ROZ, DATA_ZAK) values (101 + mod(:i * 37, 300),"
        "   cast(:d as varchar(10)), cast(dateadd(1 + mod(:i, 7) day to :d) as varchar(10)));"
        "  i = i + 1; end"
        " insert into L_BEZCZYN (NR_POK, DATA_ROZ, DATA_ZAK) values (0, '2004-12-24', '2004-12-27');"
        " insert into L_BEZCZYN (NR_POK, DATA_ROZ, DATA_ZAK) values (0, '2005-02-01', '2005-02-03');"
        " end");
    try {
        q.execute();
        transakcja.commit();
        // Index statistics for the new rows, as a restored database has them.
        q.setSql(
            "execute block as declare n varchar(63); begin"
            " for select rdb$index_name from rdb$indices where rdb$system_flag = 0 into :n do"
            "  execute statement 'set statistics index ' || trim(n); end");
        q.execute();
        transakcja.commit();
    } catch (const db::Error& e) {
        qFatal("%s", qPrintable(e.message()));
    }
}
