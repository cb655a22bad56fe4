#pragma once
// A fresh database and one workstation on the data module's connection, for the card-index tests.
#include "core/Procedury.h"
#include "core/Stanowisko.h"
#include "tests/support/db/TestDatabase.h"

#include <memory>

class StanowiskoTest : public testdb::DbTest {
protected:
    std::unique_ptr<Stanowisko> st_;
    Stanowisko& S() { return *st_; }

    void SetUp() override {
        DbTest::SetUp();
        Proc->IBTransaction1.ensureStarted();
        st_.reset(new Stanowisko{Proc->IBDatabase1, Proc->IBTransaction1, "ADMIN", "TESTKOMP", "N"});
    }
    void TearDown() override {
        st_.reset();
        DbTest::TearDown();
    }
};
