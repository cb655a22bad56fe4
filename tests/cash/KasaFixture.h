/*
 * Gives each cash test a small committed database and short helpers for writing, reading and
 * checking rows. The helpers that run SQL share the connection and transaction in Proc; they start
 * the transaction when none is running and leave it open. A test therefore commits before another
 * connection has to see its rows, and a rollback drops whatever it wrote since the last commit.
 * SetUp has to run first, because item() and doc() use the company key it stores.
 */
#pragma once
// A fresh database with a user, a company with its person, a guest and helpers for cash rows.
#include "cash/Kasa.h"
#include "core/Procedury.h"
#include "core/Stanowisko.h"
#include "core/Ustawienia.h"
#include "platform/messages/Odmowa.h"
#include "platform/report/Report.h"
#include "tests/support/db/TestDatabase.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>

// Texts shown readably when a check fails.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class KasaTest : public testdb::DbTest {
protected:
    // Keys the database generated for the company and the guest, read back in SetUp; 0 until then.
    int firma = 0, gosc = 0;

    void SetUp() override {
        DbTest::SetUp();
        // Both globals are set before each test, so one that switches the numbering, as the bad
        // input test does with "T", leaves nothing behind for the next.
        Kod_uzytkownika = "ABC";
        Sposob_numeracji = "N";
        Proc->IBTransaction1.ensureStarted();
        sql("insert into UZYTKOWNICY (KOD_UZYT, NAME) values ('ABC', 'Anna Kasjer')");
        sql("insert into UZYTKOWNICY (KOD_UZYT, NAME) values ('XYZ', 'Xawery')");
        sql("insert into LOCK (KOD_UZYT, KOMP) values ('ABC', 'TESTKOMP')");
        // The doubled quote is SQL's escape and stores O'Brien, so printouts and lists are checked
        // with an apostrophe in the name.
        firma = insert(
            "insert into L_FIRMY (NAZWA_FI_1, NIP_FI, MIASTO_FI, ULICA_FI, NR_FI, K_P_FI, KONTO) values"
            " ('Firma O''Brien', '123-45', 'Kraków', 'Długa', '7', '30-001', '11 2222 3333')",
            "ID_FI");
        gosc = insert(
            "insert into L_GOSCIE (NAZWA_GO, NIP_GO, MIASTO_GO, ULICA_GO, NR_GO, K_P_GO) values"
            " ('Kowalski Jan', '', 'Łódź', 'Krótka', '3', '90-001')",
            "ID_GO");
        sql("update FIRMA set LINIA_1 = 'Hotel Pod Lipą', LINIA_2 = 'ul. Lipowa 1', LINIA_3 = '00-001 Wieś',"
            " KONTO = '99 8888 7777'");
        // Committed so that a test's rollback removes only its own rows and threads with their own
        // connection find this data.
        Proc->IBTransaction1.commit();
    }
    // Sposob_numeracji is read at the call, so a test that changes the numbering does so before
    // asking for a workstation. The default pair matches the LOCK row from SetUp.
    static Stanowisko st(const QString& kod = "ABC", const QString& komp = "TESTKOMP") {
        return {Proc->IBDatabase1, Proc->IBTransaction1, kod, komp, Sposob_numeracji};
    }
    // An empty result means that f threw no refusal; any other exception passes through and fails
    // the test. The transaction stays as f left it, so the caller rolls back.
    static QString refusal(const std::function<void()>& f) {
        try {
            f();
        } catch (const msg::Odmowa& o) {
            return o.tekst();
        }
        return {};
    }
    static int insert(const QString& s, const char* key, const db::Params& p = {}) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s + " returning " + key);
        q.bind(p);
        q.execute();
        return int(q.asInt(key));
    }
    static void sql(const QString& s, const db::Params& p = {}) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s);
        q.bind(p);
        q.execute();
    }
    static QString value(const QString& s, const db::Params& p = {}) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s);
        q.bind(p);
        q.open();
        // The marker keeps a missing row apart from a row whose first column is empty.
        return q.isEmpty() ? QStringLiteral("<none>") : q.asString(q.fieldName(0));
    }
    // A document with its open item; returns the item's key.
    int item(const QString& typ_dok, const QString& caly_nr, const QString& wart, const QString& termin,
             const QString& typ_nz = "N", const QString& nr_orygin = {}, int nr_fo = 1, int* id_dok = nullptr) {
        const int dok = insert(
            "insert into L_DOKUMENTY (TYP_DOK, ROK, NR_DOK, CALY_NR, NR_ORYGIN, ID_FI, NR_FO, DATA_SPR, DATA_WST)"
            " values (:T, 2024, 1, :C, :O, :F, :FO, '2024-01-05', '2024-01-05')",
            "ID_DOK", {{"T", typ_dok}, {"C", caly_nr}, {"O", nr_orygin}, {"F", firma}, {"FO", nr_fo}});
        if (id_dok) *id_dok = dok;
        return insert("insert into L_ZALEG (ID_DOK, TYP_NZ, WART_ZAL, DATA_ZAP) values (:D, :T, :W, :Z)", "ID_NZ",
                      {{"D", dok}, {"T", typ_nz}, {"W", wart}, {"Z", termin}});
    }
    // An open card payment of document `id_dok` (0: none).
    static int card(const QString& wart, const QString& data, int id_dok, const QString& arch = "N") {
        return insert(
            "insert into L_KART (ID_DOK, WART, NR_KARTY, DATA, KOD_UZYT, ODB_K, ARCH) values (:D, :W,"
            " '4111', :DATA, 'XYZ', 'Anna Lis', :A)",
            "ID_PL", {{"D", id_dok}, {"W", wart}, {"DATA", data}, {"A", arch}});
    }
    // Every row of the statement, its columns trimmed and joined by "|".
    static QStringList rows(const QString& s, const db::Params& p = {}) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s);
        q.bind(p);
        q.open();
        QStringList r;
        for (int i = 0, n = q.fetchAll(); i < n; ++i) {
            q.seek(i);
            QStringList w;
            for (int c = 0; c < q.fieldCount(); ++c) w << q.asString(q.fieldName(c)).trimmed();
            r << w.join("|");
        }
        return r;
    }
    // The texts of a laid-out printout, page by page.
    static QStringList texts(const report::Document& d) {
        QStringList t;
        for (const auto& page : d.pages)
            for (const auto& i : page)
                if (i.kind == report::Item::Kind::Text) t << i.text;
        return t;
    }
    // A cash row as other parts of the program write them (advances, payments).
    static int cash(const QString& typ, const QString& wart, const QString& data = "2024-03-10", int nr = 1,
                    const db::Params& links = {}) {
        // Year and month come from fixed positions in the date: 2024-03-10 gives 2024 and 3, and
        // number 1 gives 1/2024. The date must have that form, and the full number keeps the
        // yearly shape whatever Sposob_numeracji says.
        QString cols = "TYP_DK, ROK, MIESIAC, DATA, NR_DK, CALY_NR_DK, WART, KOD_UZYT";
        QString vals = ":T, :R, :M, :D, :N, :C, :W, 'XYZ'";
        db::Params p{{"T", typ},
                     {"R", data.left(4).toInt()},
                     {"M", data.mid(5, 2).toInt()},
                     {"D", data},
                     {"N", nr},
                     {"C", QString("%1/%2").arg(nr).arg(data.left(4))},
                     {"W", wart}};
        // Each link name goes into the SQL both as a column and as its parameter, so it must be a
        // real L_KASA column that is not already in the base list.
        for (const auto& [k, v] : links) {
            cols += ", " + k;
            vals += ", :" + k;
            p.push_back({k, v});
        }
        return insert("insert into L_KASA (" + cols + ") values (" + vals + ")", "ID_KASA", p);
    }
    Dokument_kasowy doc(const QString& numer = "1", const QString& data = "2024-03-10",
                        const QString& wart = "123,40") {
        // A valid document for the company, of which tests then change single fields. The amount
        // is typed text with a comma, unlike the SQL values, which use a point.
        Dokument_kasowy d;
        d.numer = numer;
        d.data = data;
        d.id_fi = firma;
        d.wart = Kwota::z_tekstu(wart);
        d.odb = "Jan Nowak";
        d.tytul = "Zaliczka";
        d.uwagi = "gotówka";
        return d;
    }
};
