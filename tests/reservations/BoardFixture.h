/*
 * Gives board tests a database of their own and the workstation context the board code works with.
 * A test changes data through the SQL helper, runs the board code with that context, and compares
 * the counts read back from the work table with counts built by hand. Both sides are arrays in the
 * same column order, so they compare directly.
 */
#pragma once
// A fresh database and this workstation's context for the board tests.
#include "core/Procedury.h"
#include "reservations/Wyzywienie.h"
#include "tests/support/db/TestDatabase.h"

#include <map>

class BoardTest : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Built after the base has set up, because it is made from Proc's database and
        // transaction; TearDown drops it before the base for the same reason.
        st_ = std::make_unique<Stanowisko>(
            Stanowisko{Proc->IBDatabase1, Proc->IBTransaction1, QStringLiteral("ADM"), Nazwa_komputera, {}});
    }
    void TearDown() override {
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
    qint64 number(const QString& s, const db::Params& p = {}) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s);
        q.bind(p);
        q.open();
        q.fetchAll();
        // No row and a null both give -1, so a count of 0 stays distinct from a missing value.
        return q.isEmpty() || q.isNull(q.fieldName(0)) ? -1 : q.value(0).toLongLong();
    }
    // Counts of this workstation's row of a day (part STR, or any when empty), MENU_1 ... MENU_5B order.
    wyzywienie::Ilosci row(const QString& data, const QString& str = {}) {
        wyzywienie::Ilosci il{};
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql("select * from TEMP_09 where KOMP = :K and DATA = :D" + QString(str.isEmpty() ? "" : " and STR = :S"));
        q.bind({{"K", Nazwa_komputera}, {"D", data}});
        if (!str.isEmpty()) q.bind("S", str);
        q.open();
        q.fetchAll();
        // Without a part the day must have one row in all. On a mismatch the check fails, but the
        // function still returns the first row, or zeros if there is none.
        EXPECT_EQ(q.rowCount(), 1) << data.toStdString() << " " << str.toStdString();
        if (q.isEmpty()) return il;
        for (int k = 0; k < wyzywienie::kIlosci; ++k) il[size_t(k)] = int(q.asInt(wyzywienie::Kolumna(k)));
        return il;
    }
    // Counts of a day given as {column: count}; the rest 0.
    static wyzywienie::Ilosci counts(const std::map<QString, int>& c) {
        wyzywienie::Ilosci il{};
        for (int k = 0; k < wyzywienie::kIlosci; ++k)
            if (auto it = c.find(wyzywienie::Kolumna(k)); it != c.end()) il[size_t(k)] = it->second;
        return il;
    }

private:
    std::unique_ptr<Stanowisko> st_;
};
