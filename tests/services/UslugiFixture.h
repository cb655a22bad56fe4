/*
 * Prepares a database with hotel hours and rooms 101 to 103, and gives tests short helpers for
 * adding guests, stays and occupants. The helpers share one transaction, start it when needed and
 * leave it open, so another connection sees their rows only after commit(). Workstation supplies
 * such a connection with its own transaction, and refusal() turns a refused action into text that
 * a test can compare.
 */
#pragma once
// A fresh database with two rooms of a running stay for the guest-service tests.
#include "core/Procedury.h"
#include "core/Stanowisko.h"
#include "platform/messages/Odmowa.h"
#include "tests/support/db/TestDatabase.h"

#include <functional>
#include <memory>

class UslugiTest : public testdb::DbTest {
protected:
    // The base setup must come first, because the workstation is built on Proc's connection and
    // transaction. Each room's extension is its number plus 100, so room 101 has 201; tests rely
    // on this.
    void SetUp() override {
        DbTest::SetUp();
        st_ = std::make_unique<Stanowisko>(
            Stanowisko{Proc->IBDatabase1, Proc->IBTransaction1, QStringLiteral("ADM"), Nazwa_komputera, {}});
        sql("update SYSTEM set ROZ_D = '14:00', ZAK_D = '12:00'");
        for (int pok : {101, 102, 103})
            sql("insert into L_POKOJE (NR_POK, KOD_S, NR_TEL) values (:P, 'A', :T)",
                {{"P", pok}, {"T", QString::number(pok + 100)}});
    }
    void TearDown() override {
        // Released before the base teardown, since it was built on the connection that belongs to
        // the base fixture.
        st_.reset();
        DbTest::TearDown();
    }
    Stanowisko& st() { return *st_; }

    void sql(const QString& s, const db::Params& p = {}) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s);
        q.bind(p);
        q.execute();
    }
    // Returns the first column of the first row, or -1 for no row or a null. The end of data is
    // tested first, so the null check is made only on an existing row.
    qint64 number(const QString& s, const db::Params& p = {}) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s);
        q.bind(p);
        q.open();
        return q.eof() || q.isNull(q.fieldName(0)) ? -1 : q.value(0).toLongLong();
    }
    int gosc(const QString& nazwa) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql("insert into L_GOSCIE (NAZWA_GO) values (:N) returning ID_GO");
        q.bind("N", nazwa);
        q.execute();
        return int(q.asInt("ID_GO"));
    }
    // Adds a stay that is not archived, with arrival fixed at 14:00, and returns the key the
    // database assigned. Rooms and guests are attached separately with obsada().
    int pobyt(const QString& od, const QString& do_) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(
            "insert into L_POBYT (DATA_ROZ, GODZ_ROZ, DATA_ZAK, ARCH) values (:O, '14:00', :D, 'N') returning ID_PB");
        q.bind({{"O", od}, {"D", do_}});
        q.execute();
        return int(q.asInt("ID_PB"));
    }
    int obsada(int id_pb, int pok, int poz, int id_go) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql("insert into L_OBSADA (ID_PB, NR_POK, POZ, ID_GO) values (:PB, :P, :Z, :G) returning ID_OB");
        q.bind({{"PB", id_pb}, {"P", pok}, {"Z", poz}, {"G", id_go}});
        q.execute();
        return int(q.asInt("ID_OB"));
    }
    void commit() { Proc->IBTransaction1.commit(); }

private:
    std::unique_ptr<Stanowisko> st_;
};

// The text of the refusal that f ends with, empty when it runs through.
inline QString refusal(const std::function<void()>& f) {
    // Catches msg::Odmowa alone; an exception of another kind goes on to GoogleTest and fails the
    // test.
    try {
        f();
    } catch (const msg::Odmowa& o) {
        return o.tekst();
    }
    return {};
}

// A second workstation on its own connection: runs `praca` in a transaction it commits, or rolls
// back after a refusal (whose text it returns).
struct Workstation {
    db::Connection c;
    std::unique_ptr<db::Transaction> tr;
    std::unique_ptr<Stanowisko> st;
    Workstation(const QString& path, const QString& kod, const QString& komp) {
        c.attach(testdb::localParams(path));
        tr = std::make_unique<db::Transaction>(c);
        st = std::make_unique<Stanowisko>(Stanowisko{c, *tr, kod, komp, {}});
    }
    ~Workstation() {
        // The resets are explicit because members are destroyed only after the destructor body,
        // which would leave the transaction alive past detach().
        st.reset();
        tr.reset();
        c.detach();
    }
    // The commit lies inside the try, so a failing commit is also rolled back and reported.
    // Database errors get the prefix "DB: ", which tells them from refusals; an empty text means
    // the work was committed.
    QString run(const std::function<void(Stanowisko&)>& praca) {
        try {
            praca(*st);
            tr->commit();
            return {};
        } catch (const msg::Odmowa& o) {
            tr->rollback();
            return o.tekst();
        } catch (const db::Error& e) {
            tr->rollback();
            return "DB: " + e.message();
        }
    }
};
