#pragma once
// Goods A (stock 10, purchase 10,00 net and 12,30 gross at 23 %), B (stock 5, 4,00 and 4,32 at
// 8 %), C (stock 3) and a service U, for the stocktaking tests.
#include "stock/Inwentaryzacja.h"
#include "tests/stock/StockFixture.h"

#include <map>

class Inwentaryzacja : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        a = article("T", "A", 10, 12.3);
        b = article("T", "B", 4, 4.32);
        c = article("T", "C", 1, 1.23);
        u = article("U", "U", 5, 6.15);
        sql("update L_TOWARY set KOD_VAT = 'B', VAT_P = 8 where ID_TW = :B", {{"B", b}});
        sql("update L_TOWARY set STAN_TW = case KOD_TW when 'A' then 10 when 'B' then 5 when 'C' then 3 else 0 end");
    }
    std::map<QString, QString> stany() const {
        std::map<QString, QString> m;
        for (const QString& w : column("select KOD_TW || '=' || STAN_TW from L_TOWARY order by KOD_TW"))
            m[w.section('=', 0, 0)] = w.section('=', 1);
        return m;
    }
    static int wiersz(const QString& kod) {
        return column("select ID_INW from INWENT where KOD_TW = :K", {{"K", kod}}).value(0).toInt();
    }
    int a = 0, b = 0, c = 0, u = 0;
};
