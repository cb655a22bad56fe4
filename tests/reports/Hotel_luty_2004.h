#pragma once
// A small hotel in February 2004: three rooms, closures of the whole property and of two rooms,
// guests of four countries and four stays around the month (one arriving the month before, one
// leaving on its arrival day, one running into March).
#include "core/Procedury.h"
#include "core/Stanowisko.h"
#include "tests/support/db/TestDatabase.h"

class Hotel_luty_2004 : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        sql("delete from L_POKOJE where NR_POK <> 0");
        sql("delete from L_KRAJE where ID_KR not in (0, 1)");
        sql("update L_KRAJE set NAZWA_KR = 'Polska' where ID_KR = 1");
        for (const char* r : {"101, '1', 2", "102, '1', 3", "103, '1', 1"})
            sql(QStringLiteral("insert into L_POKOJE (NR_POK, KOD_S, MIEJSCA) values (%1)").arg(r));
        for (const char* b :
             {"0, '2004-02-10', '2004-02-12'", "102, '2004-02-05', '2004-02-10'", "103, '2004-01-25', '2004-02-03'"})
            sql(QStringLiteral("insert into L_BEZCZYN (NR_POK, DATA_ROZ, DATA_ZAK) values (%1)").arg(b));
        for (const char* k : {"5, 'Niemcy'", "7, 'Czechy'", "9, 'Francja'"})
            sql(QStringLiteral("insert into L_KRAJE (ID_KR, NAZWA_KR) values (%1)").arg(k));
        for (const char* g : {"1, 'Nowak Jan', 1", "2, 'Müller Hans', 5", "3, 'Schmidt Eva', 5", "4, 'Novák Petr', 7",
                              "5, 'Dvořák Jan', 7"})
            sql(QStringLiteral("insert into L_GOSCIE (ID_GO, NAZWA_GO, ID_KR) values (%1)").arg(g));
        pobyt(1, "2004-02-28", "2004-03-02", 101, {1, 2});
        pobyt(2, "2004-02-03", "2004-02-03", 103, {3});
        pobyt(3, "2004-01-30", "2004-02-02", 103, {4});
        pobyt(4, "2004-02-15", "2004-02-17", 102, {0, 4, 5});
        rodzaj(1);
    }

    static Stanowisko st(const QString& komp = QStringLiteral("TESTKOMP")) {
        return {Proc->IBDatabase1, Proc->IBTransaction1, "", komp, "N"};
    }
    static void sql(const QString& text, const db::Params& p = {}) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(text);
        q.bind(p);
        q.execute();
    }
    static void rodzaj(int kod) { sql(QStringLiteral("update GUS set RODZAJ_OBIEKTU = %1").arg(kod)); }
    // A stay of one room; guest 0 is an empty bed, beds numbered from 1.
    static void pobyt(int id, const char* od, const char* do_, int pokoj, std::initializer_list<int> goscie) {
        sql(QStringLiteral("insert into L_POBYT (ID_PB, DATA_ROZ, DATA_ZAK) values (%1, '%2', '%3')")
                .arg(id)
                .arg(od, do_));
        int poz = 1;
        for (int g : goscie)
            sql(QStringLiteral("insert into L_OBSADA (ID_PB, NR_POK, POZ, ID_GO) values (%1, %2, %3, %4)")
                    .arg(id)
                    .arg(pokoj)
                    .arg(poz++)
                    .arg(g));
    }
};
