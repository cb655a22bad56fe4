/*
 * Puts rows straight into the tables, past the reservation code, so a test can start from any
 * state and then run the real save or edit on it. Every statement runs in the one transaction of
 * Proc, started on demand. Rooms are committed at once, while guests and reservations stay
 * uncommitted until the test commits. Tests that open a second connection must therefore commit
 * first, or that connection will not see them.
 */
#pragma once
// A fresh database with helpers that insert guests, rooms and reservations.
#include "core/Procedury.h"
#include "core/Stanowisko.h"
#include "tests/support/db/TestDatabase.h"

#include <QList>

#include <memory>

class RezerwacjeTest : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The context is made from Proc's database and transaction, so the base has to set up
        // before it and tear down after it.
        st_ = std::make_unique<Stanowisko>(
            Stanowisko{Proc->IBDatabase1, Proc->IBTransaction1, QStringLiteral("ADM"), Nazwa_komputera, {}});
    }
    void TearDown() override {
        st_.reset();
        DbTest::TearDown();
    }
    Stanowisko& st() { return *st_; }

    // Named parameters are bound, so values with quotes are no trouble; text joined into the
    // statement by the caller is not covered by this.
    void sql(const QString& s, const db::Params& p = {}) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s);
        q.bind(p);
        q.execute();
    }
    qint64 number(const QString& s, const db::Params& p = {}) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s);
        q.bind(p);
        q.open();
        // Returns -1 for no row as well as for a null, so tests can tell these from a real 0.
        return q.isEmpty() || q.isNull(q.fieldName(0)) ? -1 : q.value(0).toLongLong();
    }
    // One text column of every row, in order.
    QStringList column(const QString& s, const QString& col, const db::Params& p = {}) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s);
        q.bind(p);
        q.open();
        QStringList out;
        // Walks to the end of the result; no rows give an empty list, and the order is whatever
        // the statement asks for.
        while (!q.eof()) {
            out << q.asString(col);
            q.next();
        }
        return out;
    }

    // Returns the key the database assigned, taken from the statement's returning clause. The
    // address is the same for each guest.
    int guest(const QString& nazwa) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(
            "insert into L_GOSCIE (NAZWA_GO, ULICA_GO, NR_GO, K_P_GO, MIASTO_GO, TEL_GO)"
            " values (:N, 'Długa', '5', '00-950', 'Warszawa', '123456') returning ID_GO");
        q.bind("N", nazwa);
        q.execute();
        return int(q.asInt("ID_GO"));
    }
    // The property's rooms are there before any booking: committed, as the free-room search reads
    // the database as committed.
    void room(int nr, int miejsca, const QString& cena_b_3 = "0") {
        // The price is joined into the statement as a number, so it must be written with a decimal
        // point, such as "100" or "99.50".
        sql("insert into L_POKOJE (NR_POK, MIEJSCA, CENA_B_3) values (:N, :M, " + cena_b_3 + ")",
            {{"N", nr}, {"M", miejsca}});
        Proc->IBTransaction1.commitRetaining();
    }
    // One stored reservation with usable defaults: two nights from 10 May 2004, confirmed, not
    // archived, for two adults and with no rooms. A test names just the fields that matter to it.
    // Amounts are SQL number texts, and dates are in year-month-day form.
    struct Rez {
        int nr = 1, rok = 2004;
        QString od = "2004-05-10", do_ = "2004-05-12";
        int id_go = 0;
        QList<int> pokoje;
        QString arch = "N";
        QString potwierdz = "Tak";
        QString rozl = "B";
        QString cena_osnoc = "0", cena = "0", przewid = "0", zal = "0";
        int gr_cen = 1, ilosc = 2, ilosc_d = 0;
        QString uwagi;
        int id_pb = 0;
    };
    // Writes the rooms twice, as the joined list text in L_REZERWA and as one L_POKREZ row per
    // room, and returns the new key. It checks nothing, so overlapping or odd reservations can be
    // set up freely.
    int reservation(const Rez& r) {
        QStringList lista;
        for (int p : r.pokoje) lista << QString::number(p);
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(
            "insert into L_REZERWA (DATA_ROZ, DATA_ZAK, ID_GO, DATA_REZ, ZAL, NR_FO, PRZEWID, ARCH, ID_PB,"
            " LISTA_POK, POTWIERDZ, GR_CEN, NR_REZ, CALY_NR_REZ, ROK, ILOSC, CENA_OSNOC, ROZL_OSNOC, ILOSC_D,"
            " CENA, KOD_UZYT, UWAGI_REZ) values (:OD, :DO, :GO, '2004-01-02', " +
            r.zal + ", 1, " + r.przewid + ", :ARCH, :PB, :LISTA, :POTW, :GR, :NR, :CALY, :ROK, :IL, " + r.cena_osnoc +
            ", :ROZL, :ILD, " + r.cena + ", ' ', :UW) returning ID_REZ");
        q.bind({{"OD", r.od},
                {"DO", r.do_},
                {"GO", r.id_go},
                {"ARCH", r.arch},
                {"PB", r.id_pb},
                {"LISTA", lista.join(",")},
                {"POTW", r.potwierdz},
                {"GR", r.gr_cen},
                {"NR", r.nr},
                {"CALY", QString("%1/%2").arg(r.nr).arg(r.rok)},
                {"ROK", r.rok},
                {"IL", r.ilosc},
                {"ROZL", r.rozl},
                {"ILD", r.ilosc_d}});
        q.bindBlob("UW", r.uwagi);
        q.execute();
        const int id = int(q.asInt("ID_REZ"));
        // The room rows need the reservation's key, so they follow its insert.
        for (int p : r.pokoje) sql("insert into L_POKREZ (ID_REZ, NR_POK) values (:R, :P)", {{"R", id}, {"P", p}});
        return id;
    }

private:
    std::unique_ptr<Stanowisko> st_;
};
