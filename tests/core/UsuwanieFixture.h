#pragma once
// Documents with every dependent row, for the deletion tests of the rule and of its window.
#include "core/Procedury.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"

#include <vector>

class Usuwanie : public testdb::DbTest {
protected:
    msg::MessageRecorder boxes;
    int ile(const QString& sql, const db::Params& p = {}) {
        Otworz_Query2("select count(*) as N from " + sql, p);
        return int(Proc->Query2.asInt("N"));
    }
    double stan(int tw) {
        Otworz_Query2("select STAN_TW from L_TOWARY where ID_TW = :ID", {{"ID", tw}});
        return Proc->Query2.asDouble("STAN_TW");
    }
    // Document `id` of the type with two goods lines, a service line and every dependent row.
    void dokument(int id, const QString& typ) {
        Wykonaj_sql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, CALY_NR) values (:ID, :T, 'x')",
                    {{"ID", id}, {"T", typ}});
        int poz = id * 10;
        for (auto [tw, il] : {std::pair{1001, 2.0}, std::pair{1002, 0.5}, std::pair{1003, 1.0}})
            Wykonaj_sql("insert into L_POZDOK (ID_POZDOK, ID_DOK, ID_TW, ILOSC) values (:P, :ID, :TW, :IL)",
                        {{"P", poz++}, {"ID", id}, {"TW", tw}, {"IL", il}});
        Wykonaj_sql("insert into L_PTU (ID_DOK, KOD_VAT) values (:ID, 'A')", {{"ID", id}});
        Wykonaj_sql("insert into L_ZALEG (ID_NZ, ID_DOK) values (:ID, :ID)", {{"ID", id}});
        // The payment rows the document's own save wrote.
        Wykonaj_sql("insert into L_KASA (ID_KASA, ID_DOK, TYP_DK, Z_DOK) values (:ID, :ID, 'KP', 'T')", {{"ID", id}});
        Wykonaj_sql("insert into L_KART (ID_PL, ID_DOK, Z_DOK) values (:ID, :ID, 'T')", {{"ID", id}});
    }
    // Rows of document `id` in L_DOKUMENTY, L_POZDOK, L_PTU, L_ZALEG, L_KASA, L_KART.
    std::vector<int> wiersze(int id) {
        std::vector<int> out;
        for (const char* t : {"L_DOKUMENTY", "L_POZDOK", "L_PTU", "L_ZALEG", "L_KASA", "L_KART"})
            out.push_back(ile(QString(t) + " where ID_DOK = :ID", {{"ID", id}}));
        return out;
    }
    void SetUp() override {
        testdb::DbTest::SetUp();
        Wykonaj_sql("insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, STAN_TW) values (1001, 'T', 'T_TEST_1', 10)");
        Wykonaj_sql("insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, STAN_TW) values (1002, 'T', 'T_TEST_2', 5)");
        Wykonaj_sql("insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, STAN_TW) values (1003, 'U', 'U_TEST_1', 0)");
    }
};
