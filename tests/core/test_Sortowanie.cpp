/*
 * Checks how a grid's column name is turned into a sort expression and back, and how room numbers
 * become one text of limited length. The two sort functions and Lista_pokoi_z work on their
 * arguments alone, so their tests need no database. Lista_pokoi reads the rooms from tables, so
 * its test uses the database fixture.
 */
#include "core/Procedury.h"
#include "core/Sortowanie.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"

namespace {

TEST(Kolumna_sortowania, BothWaysByMode) {
    struct Przypadek {
        const char* sposob;
        const char* wartosc;
        const char* wynik;
    };
    // DESC is repeated on each key, because in SQL it applies to one key: CALY_NR DESC in mode T
    // becomes two keys, both with DESC. Mode Q leaves CALY_NR as it is, and names without a rule,
    // including lower-case caly_nr, come back unchanged.
    const Przypadek przypadki[] = {
        {"N", "CALY_NR", "NR_DOK"},
        {"N", "NR_DOK", "CALY_NR"},
        {"E", "CALY_NR DESC", "NR_DOK DESC"},
        {"T", "CALY_NR DESC", "L_DOKUMENTY.MIESIAC DESC,NR_DOK DESC"},
        {"T", "L_DOKUMENTY.MIESIAC DESC,NR_DOK DESC", "CALY_NR DESC"},
        {"Y", "CALY_NR", "L_DOKUMENTY.MIESIAC,NR_DOK"},
        // The way back does not depend on the mode, so a mode change never loses the sort.
        {"N", "L_DOKUMENTY.MIESIAC,NR_DOK", "CALY_NR"},
        {"X", "NR_DOK DESC", "CALY_NR DESC"},
        {"Q", "CALY_NR", "CALY_NR"},
        {"Q", "NR_DOK", "CALY_NR"},
        {"N", "S_NR_PB", "CALY_NR_PB"},
        {"N", "CALY_NR_REZ DESC", "S_NR_REZ DESC"},
        {"N", "UWAGI_PB", "S_UWAGI_PB"},
        {"N", "DATA_TEL DESC", "DATA_TEL DESC,GODZ_TEL DESC,NR_TEL DESC"},
        {"N", "NR_PARAG DESC", "S_PARAG_D,DATA_BAR,GODZ_BAR"},
        {"N", "S_DATA_D,GODZ_BAR,NR_PARAG", "DATA_BAR DESC"},
        {"N", "DATA_BAR,GODZ_BAR,NR_PARAG", "DATA_BAR"},
        {"N", "DATA_ROZ", "DATA_ROZ"},
        {"T", "NAZWA_FI_1", "NAZWA_FI_1"},
        {"N", "caly_nr", "caly_nr"},
    };
    for (const auto& p : przypadki) {
        EXPECT_EQ(Kolumna_sortowania(p.wartosc, p.sposob), p.wynik) << p.sposob << " " << p.wartosc;
        // There and back gives the field name again.
        const QString tam = Kolumna_sortowania(p.wartosc, p.sposob);
        // The round trip is tested from the field name. From the expression it need not close:
        // L_DOKUMENTY.MIESIAC,NR_DOK in mode N gives CALY_NR, which in mode N gives NR_DOK.
        if (tam != p.wartosc && QString(p.wartosc).startsWith("CALY_NR")) {
            EXPECT_EQ(Kolumna_sortowania(tam, p.sposob), p.wartosc);
        }
    }
}

TEST(Kolumna_sortowania_kasy, PositionsOfTheUnionQuery) {
    struct Przypadek {
        const char* sposob;
        const char* wartosc;
        const char* wynik;
    };
    // The numbers are positions in the select list, so they must follow any change to the order of
    // its columns. DATA gives 8, 9: the second key is the one CALY_NR_DK gets in mode N.
    const Przypadek przypadki[] = {
        {"N", "CALY_NR_DK", "9"},
        {"X", "CALY_NR_DK DESC", "3 DESC, 9 DESC"},
        {"X", "3 DESC, 9 DESC", "CALY_NR_DK DESC"},
        {"N", "3, 9", "CALY_NR_DK"},
        {"N", "DATA", "8, 9"},
        {"N", "8 DESC, 9 DESC", "DATA DESC"},
        {"N", "NAZWA", "20"},
        {"N", "WART DESC", "12 DESC"},
        {"N", "15", "TYTUL"},
        {"N", "UWAGI", "16"},
        {"Q", "CALY_NR_DK", "CALY_NR_DK"},
        {"N", "ODB", "ODB"},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(Kolumna_sortowania_kasy(p.wartosc, p.sposob), p.wynik) << p.sposob << " " << p.wartosc;
}

// Gives ile consecutive numbers starting at od.
QList<int> pokoje(int od, int ile) {
    QList<int> l;
    for (int i = 0; i < ile; ++i) l << od + i;
    return l;
}

TEST(Lista_pokoi, CutAtOneHundredCharacters) {
    EXPECT_EQ(Lista_pokoi_z({}), "");
    EXPECT_EQ(Lista_pokoi_z({101, 102, 105}), "101,102,105");
    const QString trzydziesci = Lista_pokoi_z(pokoje(101, 30));
    // Thirty numbers need 30 * 3 + 29 = 119 characters. The first 24 take 95, and the mark ,,...
    // fills the text to exactly 100.
    EXPECT_EQ(trzydziesci.size(), 100);
    EXPECT_TRUE(trzydziesci.endsWith("123,124,,...")) << trzydziesci.toStdString();
    const QString dwadziescia_cztery = Lista_pokoi_z(pokoje(101, 24));
    // 24 * 3 + 23 = 95 characters fit whole, so no mark is added.
    EXPECT_EQ(dwadziescia_cztery.size(), 95);
    EXPECT_TRUE(dwadziescia_cztery.endsWith("124"));
    // Longer numbers near the limit never overflow the column.
    QList<int> rozne = pokoje(101, 23);
    // The 23 short numbers take 91 characters and one long number brings them to 98, which leaves
    // no room for the five-character mark. The cut must therefore allow for the mark too.
    rozne << 123456 << 123457 << 123458;
    const QString r = Lista_pokoi_z(rozne);
    EXPECT_LE(r.size(), 100);
    EXPECT_TRUE(r.endsWith(",,...")) << r.toStdString();
}

class Lista_pokoi_baza : public testdb::DbTest {
protected:
    msg::MessageRecorder zapas;  // a failing statement must not wait for a click
};

TEST_F(Lista_pokoi_baza, TheAreasRoomsOnce) {
    // Inserted out of order on purpose; the list must come back ascending.
    for (int nr : {105, 101, 102})
        Wykonaj_sql("insert into L_POZREZ (NR_POK, KOMP) values (:N, 'TESTKOMP.3')", {{"N", nr}});
    Wykonaj_sql("insert into L_POZREZ (NR_POK, KOMP) values (103, 'INNYKOMP.1')");
    // Same computer, other suffix: the whole KOMP value has to match, not its beginning.
    Wykonaj_sql("insert into L_POZREZ (NR_POK, KOMP) values (104, 'TESTKOMP.4')");
    EXPECT_EQ(Lista_pokoi("R", "TESTKOMP.3"), "101,102,105");
    // Room 201 has three rows that differ in POZ and must be listed once. P reads this table, R
    // the one filled above.
    for (auto [nr, poz] : {std::pair{201, 1}, {201, 2}, {201, 3}, {202, 1}})
        Wykonaj_sql("insert into L_POZOB (NR_POK, POZ, KOMP) values (:N, :P, 'TESTKOMP.3')", {{"N", nr}, {"P", poz}});
    EXPECT_EQ(Lista_pokoi("P", "TESTKOMP.3"), "201,202");
    Wykonaj_sql("delete from L_POZOB");
    EXPECT_EQ(Lista_pokoi("P", "TESTKOMP.3"), "");
}

}  // namespace
