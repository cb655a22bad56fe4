// The bar and calls lists: the rows and their order in every sort the lists read along an index,
// against the plain statements they replace.
#include "core/Procedury.h"
#include "core/Sortowanie.h"
#include "core/Sortowanie_list.h"
#include "core/Ustawienia.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "services/ui/Bar_tel.h"
#include "tests/support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class ListyBarTel : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Kod_uzytkownika = "ADM";
        // Receipts, dates, hours and rooms repeating, some missing, keys not in any of their orders.
        Wykonaj_sql(
            "execute block as declare i integer = 1; begin while (i <= 60) do begin"
            " insert into BAR (ID_BAR, NR_PARAG, DATA_BAR, GODZ_BAR, NR_POK, TOWAR, WART_B) values ("
            " mod(:i * 37, 61) + 1000, iif(mod(:i, 11) = 0, null, mod(:i, 4)),"
            " iif(mod(:i, 13) = 0, null, dateadd(mod(:i, 3) day to date '2024-03-10')),"
            " iif(mod(:i, 7) = 0, null, iif(mod(:i, 2) = 0, '09:00', '18:30')), iif(mod(:i, 9) = 0, null, 101 +"
            " mod(:i, 3)), 'Napoje', 10); i = i + 1; end end");
        // Rooms sharing a line (the lowest shows), a line of no room, calls of no line.
        for (const auto& [pokoj, linia] : std::vector<std::pair<int, const char*>>{
                 {101, "201"}, {102, "202"}, {107, "202"}, {105, "202"}, {103, nullptr}})
            Wykonaj_sql("insert into L_POKOJE (NR_POK, KOD_S, NR_TEL) values (:P, 'A', :T)",
                        {{"P", pokoj}, {"T", linia ? QVariant(QString::fromLatin1(linia)) : QVariant()}});
        Wykonaj_sql(
            "execute block as declare i integer = 1; begin while (i <= 60) do begin"
            " insert into TELE (ID_TELE, DATA_TEL, GODZ_TEL, NR_TEL, KOSZT) values (mod(:i * 41, 67) + 2000,"
            " iif(mod(:i, 13) = 0, null, dateadd(mod(:i, 3) day to date '2024-03-10')),"
            " iif(mod(:i, 7) = 0, null, iif(mod(:i, 2) = 0, '09:00', '18:30')),"
            " iif(mod(:i, 10) = 0, null, decode(mod(:i, 3), 0, '201', 1, '202', '555')), 1); i = i + 1; end end");
        Proc->IBTransaction1.commitRetaining();
        Ustaw_sortowanie_poczatkowe();
        Bar = new TBar(false);
        Tel = new TBar(true);
    }
    void TearDown() override {
        delete Bar;
        delete Tel;
        Bar = Tel = nullptr;
        DbTest::TearDown();
    }

    // The keys and rooms of the plain statement in this order, the key last in its last column's
    // direction. The calls read the room of the line as the list did before: the lowest room asked
    // for every call.
    static std::vector<std::pair<qint64, QVariant>> plain(bool telefon, const QString& order) {
        const QString sql =
            telefon ? "select ID_TELE as K, (select first 1 P.NR_POK from L_POKOJE P where P.NR_TEL = T.NR_TEL"
                      " and P.NR_POK <> 0 order by P.NR_POK) as NR_POK from TELE T where ID_TELE <> 0"
                    : "select ID_BAR as K, NR_POK from BAR where ID_BAR <> 0";
        const QString key = telefon ? "ID_TELE" : "ID_BAR";
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(sql + " order by " + order + ", " + key + (order.endsWith(" DESC") ? " DESC" : ""));
        q.open();
        std::vector<std::pair<qint64, QVariant>> r;
        for (bool more = !q.isEmpty(); more; more = q.next()) r.emplace_back(q.asInt("K"), q.value("NR_POK"));
        return r;
    }

    static std::vector<std::pair<qint64, QVariant>> shown(TBar* okno) {
        std::vector<std::pair<qint64, QVariant>> r;
        for (okno->Query1.first(); !okno->Query1.eof(); okno->Query1.next())
            r.emplace_back(okno->Query1.asInt(okno->Klucz_pola()), okno->Query1.value("NR_POK"));
        return r;
    }
};

// Every sort of both lists, both ways: the rows of the plain statement in its order, ties and
// missing values included; a title click on the new order's last row keeps it current. The bar's
// orders that start descending read columns the rows keep turned around: rows added and rows
// whose receipt or date changed, dates of other lengths and receipts of any sign among them.
TEST_F(ListyBarTel, EachSortShowsThePlainStatementsRowsInItsOrder) {
    for (const char* zmiana : {"update BAR set DATA_BAR = '2024-03-1' where ID_BAR in (1005, 1006)",
                               "update BAR set DATA_BAR = '2024-03' where ID_BAR = 1007",
                               "update BAR set DATA_BAR = '2024-03-11 ' where ID_BAR = 1008",
                               "update BAR set DATA_BAR = '' where ID_BAR = 1009",
                               "update BAR set DATA_BAR = null, NR_PARAG = -2147483648 where ID_BAR = 1010",
                               "update BAR set NR_PARAG = 2147483647, GODZ_BAR = null where ID_BAR = 1011",
                               "update BAR set NR_PARAG = -1 where ID_BAR in (1012, 1013)",
                               "update BAR set NR_PARAG = null, DATA_BAR = '2024-03-12' where ID_BAR = 1014"})
        Wykonaj_sql(zmiana);
    Wykonaj_sql("delete from BAR where ID_BAR = 1015");
    Wykonaj_sql(
        "insert into BAR (ID_BAR, NR_PARAG, DATA_BAR, GODZ_BAR, NR_POK) values (1015, 2, '2024-03-10', '09:00', 101)");
    Proc->IBTransaction1.commitRetaining();
    const struct {
        bool telefon;
        QString sortowanie, inne;
        QString po = {};  // the plain order, when not the list's own
    } przypadki[] = {
        {false, "NR_PARAG", "NR_POK"}, {false, "NR_PARAG DESC", "NR_POK", "NR_PARAG DESC,DATA_BAR,GODZ_BAR"},
        {false, "DATA_BAR", "NR_POK"}, {false, "DATA_BAR DESC", "NR_POK", "DATA_BAR DESC,GODZ_BAR,NR_PARAG"},
        {false, "NR_POK", "DATA_BAR"}, {false, "NR_POK DESC", "NR_POK"},
        {true, "DATA_TEL", "NR_TEL"},  {true, "DATA_TEL DESC", "NR_TEL"},
        {true, "NR_TEL", "DATA_TEL"},  {true, "NR_TEL DESC", "NR_TEL"},
        {true, "NR_POK", "NR_TEL"},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.sortowanie.toStdString());
        TBar* okno = c.telefon ? Tel : Bar;
        const auto oczekiwane = plain(c.telefon, c.po.isEmpty() ? Kolumna_sortowania(c.sortowanie) : c.po);
        ASSERT_EQ(oczekiwane.size(), 60u);

        *okno->Sortowanie() = c.sortowanie;
        okno->Odswiez();
        EXPECT_EQ(shown(okno), oczekiwane);

        // The click: from another order, on the row that ends the new one.
        const QString kolumna = QString(c.sortowanie).remove(" DESC");
        *okno->Sortowanie() = c.sortowanie.endsWith(" DESC") ? kolumna : c.inne;
        okno->Odswiez();
        ASSERT_TRUE(okno->Idz_do(oczekiwane.back().first));
        msg::MessageRecorder komunikaty;
        msg::guarded([&] { okno->RxDBGrid1TitleBtnClick(kolumna); });
        EXPECT_TRUE(komunikaty.texts().isEmpty());
        EXPECT_EQ(*okno->Sortowanie(), c.sortowanie);
        EXPECT_EQ(okno->Query1.asInt(okno->Klucz_pola()), oczekiwane.back().first);
    }
}

}  // namespace
