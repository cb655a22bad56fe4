// The climate fee of the stays that arrived in a period: per tariff by the rate stored on each bed
// slot, all nights of a stay in the period it began, one-night stays by the setting.
#include "reports/Taksa_klimatyczna.h"
#include "tests/reports/Hotel_luty_2004.h"

#include <gtest/gtest.h>

namespace {

class Taksa_klimatyczna : public Hotel_luty_2004 {
protected:
    void SetUp() override {
        Hotel_luty_2004::SetUp();
        // May 2004: three nights of two at 2,50; one night at 1,00; four nights from the last day
        // at 3,00; a stay begun in April, a same-day one and one at a rate no longer current.
        maj(11, "2004-05-10", "2004-05-13", 101, {"2.50", "2.50"});
        maj(12, "2004-05-20", "2004-05-21", 103, {"1.00"});
        maj(13, "2004-05-31", "2004-06-04", 103, {"3.00"});
        maj(14, "2004-04-28", "2004-05-03", 102, {"2.50", "2.50", "3.00"});
        maj(15, "2004-05-15", "2004-05-15", 102, {"2.50"});
        maj(16, "2004-05-05", "2004-05-08", 102, {"4.00"});
    }
    static void maj(int id, const char* od, const char* do_, int pokoj, std::initializer_list<const char*> stawki) {
        sql(QStringLiteral("insert into L_POBYT (ID_PB, DATA_ROZ, DATA_ZAK) values (%1, '%2', '%3')")
                .arg(id)
                .arg(od, do_));
        int poz = 1;
        for (const char* s : stawki)
            sql(QStringLiteral("insert into L_OBSADA (ID_PB, NR_POK, POZ, KWOTA_TK) values (%1, %2, %3, %4)")
                    .arg(id)
                    .arg(pokoj)
                    .arg(poz++)
                    .arg(s));
    }
    static void taryfy(const char* t1, const char* t2, const char* t3) {
        sql(QStringLiteral("update SYSTEM set TK_1 = %1, TK_2 = %2, TK_3 = %3").arg(t1, t2, t3));
    }
};

QStringList teksty(const Taksa_okresu& t) {
    return {t.taryfy[0].tekst(), t.taryfy[1].tekst(), t.taryfy[2].tekst(), t.razem.tekst()};
}

TEST_F(Taksa_klimatyczna, MayByTariff) {
    struct Przypadek {
        const char* nazwa;
        const char *tk_2, *od, *do_, *zwloka;
        QStringList kwoty;
    } przypadki[] = {
        {"one night waived", "1.00", "2004-05-01", "2004-05-31", "T", {"15,00", "0,00", "12,00", "27,00"}},
        {"one night charged", "1.00", "2004-05-01", "2004-05-31", "N", {"15,00", "1,00", "12,00", "28,00"}},
        // Equal rates: the 2,50 slots count in both tariffs, the 1,00 slot in none.
        {"equal rates", "2.50", "2004-05-01", "2004-05-31", "N", {"15,00", "15,00", "12,00", "42,00"}},
        // The April stay ends inside the period and is not counted; one begun on the last day is, whole.
        {"first days", "1.00", "2004-05-03", "2004-05-10", "N", {"15,00", "0,00", "0,00", "15,00"}},
        {"reversed", "1.00", "2004-05-31", "2004-05-01", "N", {"0,00", "0,00", "0,00", "0,00"}},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        taryfy("2.50", c.tk_2, "3.00");
        Stanowisko s = st();
        const std::array<Kwota, 3> stawki{Kwota::z_tekstu("2,50"), Kwota::z_tekstu(c.tk_2), Kwota::z_tekstu("3,00")};
        EXPECT_EQ(teksty(Oblicz_taksy(s, c.od, c.do_, stawki, c.zwloka)), c.kwoty);
    }
}

// Sums beyond what a single-precision value holds stay exact to the grosz.
TEST_F(Taksa_klimatyczna, LargeSumsAreExact) {
    maj(21, "2004-07-01", "2005-07-01", 101, {"333.33", "333.33"});
    taryfy("333.33", "1.00", "3.00");
    Stanowisko s = st();
    const std::array<Kwota, 3> stawki{Kwota::z_tekstu("333,33"), Kwota::z_tekstu("1,00"), Kwota::z_tekstu("3,00")};
    EXPECT_EQ(teksty(Oblicz_taksy(s, "2004-07-01", "2004-07-31", stawki, "T")),
              QStringList({"243330,90", "0,00", "0,00", "243330,90"}));
}

}  // namespace
