/*
 * Gives stock tests short ways to write rows and read them back, all on the one connection and
 * transaction of Proc. SetUp starts that transaction, and st hands the same one to the code under
 * test, so both sides see each other's uncommitted rows. The insert helpers return the generated
 * key, which links later rows to earlier ones.
 */
#pragma once
// A fresh database with helpers for articles, documents and stays of the stock tests.
#include "core/Procedury.h"
#include "core/Stanowisko.h"
#include "platform/messages/Odmowa.h"
#include "tests/support/db/TestDatabase.h"

#include <QString>
#include <QStringList>

#include <functional>

class StockTest : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Proc->IBTransaction1.ensureStarted();
    }
    static Stanowisko st(const QString& komp = "TESTKOMP") {
        return {Proc->IBDatabase1, Proc->IBTransaction1, "ADM", komp, ""};
    }
    // Returns the refusal's text, or an empty string when f finishes. Other exceptions pass
    // through and fail the test. Nothing is rolled back here, so a check made afterwards sees
    // whatever f wrote before it refused.
    static QString refusal(const std::function<void()>& f) {
        try {
            f();
        } catch (const msg::Odmowa& o) {
            return o.tekst();
        }
        return {};
    }
    // The statement must come without a returning clause, as one is appended for key.
    static int insert(const QString& sql, const db::Params& p, const char* key) {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(sql + " returning " + key);
        q.bind(p);
        q.execute();
        return int(q.asInt(key));
    }
    static void sql(const QString& s, const db::Params& p = {}) {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s);
        q.bind(p);
        q.execute();
    }
    // The first column of every row, as text.
    static QStringList column(const QString& s, const db::Params& p = {}) {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s);
        q.bind(p);
        q.open();
        QStringList out;
        // The first row is current once the query is open, so it is read before next is called; an
        // empty result skips the loop.
        for (bool row = !q.isEmpty(); row; row = q.next()) out << q.asString(q.fieldName(0));
        return out;
    }
    // An article with its prices (purchase net/gross, sale net/gross) at VAT 'A' 23 %.
    static int article(const QString& typ, const QString& kod, double zn = 0, double zb = 0, double sn = 0,
                       double sb = 0, const QString& uwagi = {}, int idGr = 0) {
        // The code doubles as the name. Net and gross are stored as passed, not derived from the
        // 23 %, and STAN_TW is left for the test to set.
        return insert(
            "insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, CENA_ZAK_N, CENA_ZAK_B, CENA_SP_N,"
            " CENA_SP_B, KOD_VAT, VAT_P, ID_GR, UWAGI) values (:T, :K, :K, 'szt.', :ZN, :ZB, :SN, :SB,"
            " 'A', 23, :G, :U)",
            {{"T", typ}, {"K", kod}, {"ZN", zn}, {"ZB", zb}, {"SN", sn}, {"SB", sb}, {"G", idGr}, {"U", uwagi}},
            "ID_TW");
    }
    // The year is 2026 whatever data says; type PZ with number 5 gets CALY_NR "PZ/5/2026".
    static int document(const QString& typ, int nr, const QString& data, const QString& status = "N", int idFi = 0) {
        return insert(
            "insert into L_DOKUMENTY (TYP_DOK, ROK, NR_DOK, CALY_NR, DATA_SPR, STATUS, ID_FI)"
            " values (:T, 2026, :N, :C, :D, :S, :F)",
            {{"T", typ},
             {"N", nr},
             {"C", QString("%1/%2/2026").arg(typ).arg(nr)},
             {"D", data},
             {"S", status},
             {"F", idFi}},
            "ID_DOK");
    }
    // NR_POZ is 1 on every call, so several lines of one document share that position.
    static int line(int idDok, int idTw, double ilosc, double jn = 0, double jb = 0, int nrPozKor = 0) {
        return insert(
            "insert into L_POZDOK (ID_DOK, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB, NR_POZ_KOR)"
            " values (:D, 1, :T, :I, :JN, :JB, :K)",
            {{"D", idDok}, {"T", idTw}, {"I", ilosc}, {"JN", jn}, {"JB", jb}, {"K", nrPozKor}}, "ID_POZDOK");
    }
    // Each call adds a guest of its own and starts and ends the stay on the same day. CALY_NR_PB
    // is the same for all, so tell stays apart by the returned id.
    static int stay(const QString& od, const QString& rozlicz = "N", const QString& gosc = "Nowak Jan") {
        const int idGo = insert("insert into L_GOSCIE (NAZWA_GO) values (:N)", {{"N", gosc}}, "ID_GO");
        return insert(
            "insert into L_POBYT (DATA_ROZ, DATA_ZAK, ID_GO, ROZLICZ, CALY_NR_PB) values (:D, :D, :G, :R,"
            " '7/2026')",
            {{"D", od}, {"G", idGo}, {"R", rozlicz}}, "ID_PB");
    }
    static void stayLine(int idPb, int idTw, double ilosc, double jn = 0, double jb = 0) {
        sql("insert into L_POZPB (ID_PB, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB) values (:P, 1, :T, :I, :JN, :JB)",
            {{"P", idPb}, {"T", idTw}, {"I", ilosc}, {"JN", jn}, {"JB", jb}});
    }
};
