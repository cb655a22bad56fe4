/*
 * Supplies both halves of a document save: linie fills TEMP_01 for one KOMP, and dane builds the
 * header that is passed along with it. Afterwards stany and pole read back the stock and the
 * stored document as text.
 */
#pragma once
// A supplier with one of its people, goods A, B, C and service U at a stock of 10, and the work
// lines and dialog values of the warehouse document tests.
#include "stock/Dokumenty_magazynowe.h"
#include "tests/stock/StockFixture.h"

#include <map>
#include <utility>
#include <vector>

class Magazyn : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        dostawca = insert("insert into L_FIRMY (NAZWA_FI_1, NIP_FI, MIASTO_FI) values ('Hurtownia', '123', 'Gdańsk')",
                          {}, "ID_FI");
        insert("insert into L_GOSCIE (NAZWA_GO, ID_FI) values ('Kowalski Jan', :F)", {{"F", dostawca}}, "ID_GO");
        a = article("T", "A", 10, 12.3);
        b = article("T", "B", 10, 12.3);
        c = article("T", "C", 10, 12.3);
        u = article("U", "U", 10, 12.3);
        // The service gets 10 as well, so a test can see that documents leave it alone.
        sql("update L_TOWARY set STAN_TW = 10");
    }

    // The work lines of an area: article and quantity at 10,00 net, 23 %.
    static void linie(const std::vector<std::pair<int, double>>& l, const QString& komp = "TESTKOMP") {
        // Each call replaces the lines of its own KOMP and leaves other areas as they are.
        sql("delete from TEMP_01 where KOMP = :K", {{"K", komp}});
        int nr = 0;
        // Positions run from 1 in the order given. A quantity of 3 gives 30 net, 36.90 gross and
        // 6.90 VAT.
        for (const auto& [tw, il] : l)
            sql("insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB, KOD_VAT, VAT_P, WART_NU, WART_BU,"
                " WART_VU) values (:K, :NR, :TW, :IL, 10, 12.3, 'A', 23, 10 * :IL, 12.3 * :IL, 2.3 * :IL)",
                {{"K", komp}, {"NR", ++nr}, {"TW", tw}, {"IL", il}});
    }
    // The totals are fixed and do not follow linie, so they can differ from the sum of the lines.
    Dane_dok_mag dane(int nr, const QString& data = "2026-03-10") const {
        Dane_dok_mag d;
        d.nr_dok = nr;
        d.data = data;
        d.id_fi = dostawca;
        d.nazwa_firmy = "Hurtownia";
        d.nr_orygin = "WZ 17/2026";
        d.odb = "Kowalski Jan";
        d.uwagi = "dostawa";
        d.netto = Kwota::z_tekstu("100,00");
        d.brutto = Kwota::z_tekstu("123,00");
        return d;
    }
    std::map<QString, QString> stany() const {
        std::map<QString, QString> m;
        for (const QString& w : column("select KOD_TW || '=' || STAN_TW from L_TOWARY order by KOD_TW"))
            m[w.section('=', 0, 0)] = w.section('=', 1);
        return m;
    }
    // kolumna goes into the SQL as it stands, so a whole expression works too. A missing document
    // gives an empty string.
    static QString pole(int id, const QString& kolumna) {
        return column("select " + kolumna + " from L_DOKUMENTY where ID_DOK = :ID", {{"ID", id}}).value(0);
    }
    int dostawca = 0, a = 0, b = 0, c = 0, u = 0;
};
