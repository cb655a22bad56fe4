// The guest register book: the occupied beds of the stays that arrived within the range.
#include "reports/Ksiazka_meldunkowa.h"
#include "tests/reports/Hotel_luty_2004.h"

#include <gtest/gtest.h>

namespace {

class Ksiazka : public Hotel_luty_2004 {
protected:
    static QStringList goscie(const Ksiazka_meldunkowa& k) {
        QStringList g;
        for (const Wiersz_ksiazki& w : k.wiersze) g << w.nazwa_go + " " + w.nr_pok + " " + w.kraj;
        return g;
    }
};

TEST_F(Ksiazka, RangeOfArrivals) {
    // A German guest in two beds of one stay; a guest whose country has no row.
    pobyt(5, "2004-02-15", "2004-02-16", 103, {2});
    sql("insert into L_OBSADA (ID_PB, NR_POK, POZ, ID_GO) values (5, 103, 2, 2)");
    sql("insert into L_GOSCIE (ID_GO, NAZWA_GO, ID_KR) values (6, 'Bez Kraju', 44)");
    pobyt(6, "2004-02-15", "2004-02-18", 101, {6});
    struct Przypadek {
        const char *od, *do_;
        QStringList goscie;
    } przypadki[] = {
        {"2004-02-15",
         "2004-02-15",
         {"Bez Kraju 101 ", "Dvořák Jan 102 Czechy", "Novák Petr 102 Czechy", "Müller Hans 103 Niemcy",
          "Müller Hans 103 Niemcy"}},
        {"2004-02-28", "2004-02-28", {"Müller Hans 101 Niemcy", "Nowak Jan 101 Polska"}},
        // The stay of the 28th is in the house on the 29th but did not arrive then.
        {"2004-02-29", "2004-03-10", {}},
        // Arriving and leaving on the 3rd: never listed.
        {"2004-02-01", "2004-02-14", {}},
        {"2004-02-20", "2004-02-10", {}},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.od);
        Stanowisko s = st();
        const Ksiazka_meldunkowa k = Przygotuj_ksiazke_meldunkowa(s, c.od, c.do_, "2004-03-01");
        EXPECT_EQ(goscie(k), c.goscie);
    }
}

TEST_F(Ksiazka, HeaderRowOfTheWindowsArea) {
    sql("update FIRMA set MIASTO = 'Kędzierzyn-Koźle d''Arc', LINIA_1 = 'HOTEL POD LIPAMI'");
    Stanowisko a = st("TESTKOMP.1"), b = st("TESTKOMP.2");
    Przygotuj_ksiazke_meldunkowa(a, "2004-02-01", "2004-02-29", "2004-03-01");
    const Ksiazka_meldunkowa k = Przygotuj_ksiazke_meldunkowa(b, "2004-01-01", "2004-01-31", "2004-03-02");
    EXPECT_EQ(k.a, "za okres od 2004-01-01 do 2004-01-31");
    EXPECT_EQ(k.b, "Kędzierzyn-Koźle d'Arc 2004-03-02");
    EXPECT_EQ(k.linie[0], "HOTEL POD LIPAMI");
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql("select KOMP, A from TEMP_07 order by KOMP");
    QStringList w;
    for (q.open(); !q.eof(); q.next()) w << q.asString("KOMP") + " " + q.asString("A");
    EXPECT_EQ(w, QStringList({"TESTKOMP.1 za okres od 2004-02-01 do 2004-02-29",
                              "TESTKOMP.2 za okres od 2004-01-01 do 2004-01-31"}));
}

}  // namespace
