// The external receipt printout and windows.
#include "tests/stock/PzFixture.h"

#include <gtest/gtest.h>

namespace {

TEST_F(Pz, PrintoutShowsTheSupplierTheLinesAndTheTotal) {
    auto st = StockTest::st();
    sql("delete from FIRMA");
    sql("insert into FIRMA (NAZWA_1, MIASTO, K_P, ULICA, NR, NIP, LINIA_1, MIEJSCE) values ('Hotel Pod Lipą',"
        " 'Sopot', '81-700', 'Morska', '5', '555', 'Hotel Pod Lipą', 'Sopot')");
    sql("update L_TOWARY set SWW_TW = 'SWW-A', UWAGI = 'uwaga A' where ID_TW = :A", {{"A", a}});
    linie({{a, 2.125}});
    const Zapisany_pz z = Zapisz_nowy_pz(st, dane(1), "2026-03-11", "09:15");
    auto teksty = [&](bool kopia, bool uwagi) {
        QStringList t;
        for (const auto& strona : Przygotuj_wydruk_pz(st, z.id_dok, kopia, uwagi).pages)
            for (const report::Item& i : strona)
                if (i.kind == report::Item::Kind::Text) t << i.text;
        return t;
    };
    const QStringList t = teksty(false, false);
    for (const QString& s : {QString("Przyjęcie zewnętrzne nr %1  oryginał").arg(z.caly_nr),
                             QString("Nr dokumentu dostawcy: WZ 17/2026"), QString("Sprzedawca:"),
                             QString("Hurtownia"), QString("Nabywca:"), QString("Hotel Pod Lipą"), QString("2,12"),
                             QString("SWW-A"), QString("123,00"), QString("Wart. brutto"), QString("Kowalski Jan")})
        EXPECT_TRUE(t.contains(s)) << s.toStdString();
    EXPECT_FALSE(t.contains("uwaga A"));
    const QStringList k = teksty(true, true);
    EXPECT_TRUE(k.contains(QString("Przyjęcie zewnętrzne nr %1  kopia").arg(z.caly_nr)));
    EXPECT_TRUE(k.contains("uwaga A"));
}

}  // namespace
