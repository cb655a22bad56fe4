// The owner's data: one update of the one FIRMA row.
#include "admin/Wlasciciel.h"
#include "tests/admin/AdminFixture.h"

namespace {

using Wlasciciel = AdminTest;

TEST_F(Wlasciciel, SaveWritesEveryColumnAsTypedAndEmptyTextsEmptyThem) {
    QMap<QString, QString> d;
    for (const Pole_wlasciciela& p : Pola_wlasciciela()) d[p.kolumna] = QString(p.kolumna).toLower().left(p.dlugosc);
    d["NIP"] = "123-45-67-890";
    ASSERT_TRUE(akcja([&](Stanowisko& st) { Zapisz_wlasciciela(st, d); }));
    QMap<QString, QString> wczytane;
    ASSERT_TRUE(akcja([&](Stanowisko& st) { wczytane = Wczytaj_wlasciciela(st); }));
    EXPECT_EQ(wczytane, d);

    for (auto& v : d) v.clear();
    ASSERT_TRUE(akcja([&](Stanowisko& st) { Zapisz_wlasciciela(st, d); }));
    EXPECT_EQ(policz("select count(*) from FIRMA where NAZWA_1 = '' and K_P = '' and LINIA_7 = '' and MIEJSCE = ''"),
              1);
    EXPECT_EQ(Pola_wlasciciela().size(), 20u);
}

}  // namespace
