/*
 * Checks how work areas are keyed and freed, against a test database. One test takes new area keys
 * and reads back which key a number hold is stored under. The other fills the work tables for
 * several keys, frees one area and then a whole workstation, and compares a string of row counts
 * per key after each step.
 */
#include "core/Obszar_pracy.h"

#include "core/Numeracja.h"
#include "core/Procedury.h"
#include "tests/support/db/TestDatabase.h"

namespace {

class Obszary : public testdb::DbTest {
protected:
    // Every helper runs on the same connection and transaction, so a count sees rows just inserted
    // without a commit. Only the KOMP value differs between callers.
    Stanowisko st(const QString& komp) { return {Proc->IBDatabase1, Proc->IBTransaction1, "ADM", komp, "N"}; }
    qint64 liczba(const QString& sql, const db::Params& p = {}) {
        Stanowisko s = st("TESTKOMP");
        return Liczba(s, sql, p);
    }
    void wykonaj(const QString& sql, const db::Params& p = {}) {
        Stanowisko s = st("TESTKOMP");
        Wykonaj(s, sql, p);
    }
    // One work row of every table and the three marks, for each key.
    void wypelnij(const QStringList& klucze) {
        // Runs on across the keys, so each guest gets a different name.
        int nr = 1;
        for (const QString& k : klucze) {
            for (const QString& t : Tabele_robocze()) {
                const bool pokoj = t == "ZN_WYBORU" || t == "L_POZREZ";
                wykonaj("insert into " + t + (pokoj ? " (KOMP, NR_POK) values (:K, 1)" : " (KOMP) values (:K)"),
                        {{"K", k}});
            }
            wykonaj("insert into L_GOSCIE (NAZWA_GO, F, KOMP) values (:N, 'Z', :K)",
                    {{"N", "Gość " + QString::number(nr++)}, {"K", k}});
            wykonaj("insert into L_REZERWA (ZNAK, KOMP) values ('X', :K)", {{"K", k}});
            wykonaj("insert into L_POBYT (ZNAK, KOMP) values ('X', :K)", {{"K", k}});
        }
    }
    // Rows and marks a key still has: every work table, then guests, reservations, stays.
    QString ma(const QString& k) {
        // One count per entry, joined without a separator. A key filled once reads as all ones and
        // a freed one as all zeros; a doubled row would show as 2.
        QStringList w;
        for (const QString& t : Tabele_robocze())
            w << QString::number(liczba("select count(*) from " + t + " where KOMP = :K", {{"K", k}}));
        w << QString::number(liczba("select count(*) from L_GOSCIE where KOMP = :K and F = 'Z'", {{"K", k}}));
        for (const char* t : {"L_REZERWA", "L_POBYT"})
            w << QString::number(
                liczba("select count(*) from " + QString(t) + " where KOMP = :K and ZNAK = 'X'", {{"K", k}}));
        return w.join("");
    }
};

TEST_F(Obszary, AreasAreFreshAndNumbersStayWithTheWorkstation) {
    Stanowisko s = st("TESTKOMP");
    const QString a = Nowy_obszar(s), b = Nowy_obszar(s);
    EXPECT_TRUE(a.startsWith("TESTKOMP.")) << a.toStdString();
    EXPECT_NE(a, b);
    EXPECT_EQ(Stanowisko_obszaru(a), "TESTKOMP");
    EXPECT_EQ(Stanowisko_obszaru("TESTKOMP"), "TESTKOMP");
    // A window's number hold belongs to the login on the workstation, not to the window.
    Stanowisko w = st(a);
    // Starting from an area key still yields a key whose part before the first dot is the
    // workstation.
    EXPECT_EQ(Nowy_obszar(w).section('.', 0, 0), "TESTKOMP");
    numeracja::Zablokuj_numer(w, "REZ", 7);
    EXPECT_EQ(liczba("select REZ from LOCK where KOD_UZYT = 'ADM' and KOMP = 'TESTKOMP'"), 7);
    EXPECT_EQ(liczba("select count(*) from LOCK where KOMP = :K", {{"K", a}}), 0);
}

TEST_F(Obszary, FreeingTakesOnlyTheAreasRowsAndMarks) {
    // The 3 stands for the guest, reservation and stay counts that follow the work tables.
    const QString wszystko = QString(Tabele_robocze().size() + 3, '1');
    const QString nic = QString(Tabele_robocze().size() + 3, '0');
    // PC12.1 begins with the text PC1 but belongs to another workstation, so matching on a bare
    // prefix would wrongly free it.
    wypelnij({"PC1.1", "PC1.2", "PC1", "PC12.1"});
    Stanowisko s = st("PC1");
    Zwolnij_obszar(s, "PC1.1");
    EXPECT_EQ(ma("PC1.1"), nic);
    for (const char* k : {"PC1.2", "PC1", "PC12.1"}) EXPECT_EQ(ma(k), wszystko) << k;
    // The guest row outlives its area: F goes from Z to W and KOMP becomes empty.
    EXPECT_EQ(liczba("select count(*) from L_GOSCIE where KOMP = '' and F = 'W'"), 1);

    // A program starting on PC1 frees what PC1 left, and nothing of PC12.
    Zwolnij_obszary_stanowiska(s, "PC1");
    for (const char* k : {"PC1.2", "PC1"}) EXPECT_EQ(ma(k), nic) << k;
    EXPECT_EQ(ma("PC12.1"), wszystko);
}

}  // namespace
