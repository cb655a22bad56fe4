/*
 * Builds the guest list window and its five dialogs as program globals before each test and frees
 * them afterwards. Guests are added through the shared Proc->Query4 and committed, but the helper
 * does not refresh the list, so a test does that itself. Waiting means running Qt's event loop on
 * the test's own thread, so that queued signals and timers are handled meanwhile.
 */
#pragma once
// The guest list over a fresh database, with helpers to add guests and to wait for events.
#include "core/Procedury.h"
#include "guests_rooms/ui/Goscie.h"
#include "guests_rooms/ui/Goscie_dialogi.h"
#include "tests/support/db/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

class GuestList : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Order and filter are globals that outlive a test, so they are reset before the list is
        // built; otherwise one test's choice would carry into the next.
        Sortowanie_goscie = "NAZWA_GO";
        Filtr_goscie.czysc();
        Goscie = new TGoscie;
        Dodawanie_go = new TDodawanie_go;
        Edytowanie_go = new TEdytowanie_go;
        Usuwanie_go = new TUsuwanie_go;
        Informowanie_go = new TInformowanie_go;
        Filtrowanie_go = new TFiltrowanie_go;
    }
    void TearDown() override {
        delete Dodawanie_go;
        delete Edytowanie_go;
        delete Usuwanie_go;
        delete Informowanie_go;
        delete Filtrowanie_go;
        // Nulled so that nothing finds a freed window between two tests.
        Dodawanie_go = nullptr;
        Edytowanie_go = nullptr;
        Usuwanie_go = nullptr;
        Informowanie_go = nullptr;
        Filtrowanie_go = nullptr;
        delete Goscie;
        Goscie = nullptr;
        DbTest::TearDown();
    }

    static int addGuest(const QString& name, const QString& city = {}, const QString& czList = {}, int idFi = 0) {
        db::Query& q = Proc->Query4;
        Proc->IBTransaction1.ensureStarted();
        q.setSql("insert into L_GOSCIE (NAZWA_GO, MIASTO_GO, CZ_LIST, ID_FI) values (:N, :M, :C, :F) returning ID_GO");
        q.bind({{"N", name}, {"M", city}, {"C", czList}, {"F", idFi}});
        q.execute();
        const int id = int(q.asInt("ID_GO"));
        Proc->IBTransaction1.commitRetaining();
        return id;
    }

    static qint64 currentKey() {
        // Stays -1 when Klucz leaves it untouched.
        qint64 k = -1;
        Goscie->Klucz(k);
        return k;
    }

    // Runs the event loop until the condition holds or the time is up.
    static bool waitFor(const std::function<bool()>& condition, int ms) {
        QElapsedTimer t;
        t.start();
        // The condition is tested before the clock, so one that already holds succeeds even with
        // ms = 0.
        while (!condition()) {
            if (t.elapsed() > ms) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }
    static void spin(int ms) {
        // The condition never holds, so events run for the full time.
        waitFor([] { return false; }, ms);
    }
};
