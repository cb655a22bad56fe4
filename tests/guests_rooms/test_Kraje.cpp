#include "core/Procedury.h"
#include "guests_rooms/Kraje.h"
#include "platform/messages/Odmowa.h"
#include "tests/guests_rooms/StanowiskoFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Countries : public StanowiskoTest {
protected:
    void exec(const QString& sql, const db::Params& p = {}) {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(sql);
        q.bind(p);
        q.execute();
    }
    // (ID_KR, NAZWA_KR) pairs the list shows, in its order.
    std::vector<std::pair<int, QString>> listed() {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(Zapytanie_kraje({}, {}));
        q.open();
        std::vector<std::pair<int, QString>> out;
        for (int n = q.fetchAll(), i = 0; i < n; ++i) {
            q.seek(i);
            out.emplace_back(int(q.asInt("ID_KR")), q.asString("NAZWA_KR"));
        }
        return out;
    }
    bool exists(int id) {
        for (const auto& [k, n] : listed())
            if (k == id) return true;
        return false;
    }
    QString refusal(const std::function<void()>& f) {
        try {
            f();
        } catch (const msg::Odmowa& o) {
            return o.tekst();
        }
        return {};
    }
};

TEST_F(Countries, ListShowsEveryCountryButThePlaceholderByName) {
    const int a = Dodaj_kraj(S(), "Albania");
    const int twin = Dodaj_kraj(S(), "Albania");
    const auto rows = listed();
    ASSERT_FALSE(rows.empty());
    for (const auto& [id, nazwa] : rows) EXPECT_NE(id, 0);
    EXPECT_EQ(rows.front().second, "Albania");
    EXPECT_EQ(rows[1].second, "Albania");
    EXPECT_TRUE(exists(a) && exists(twin));
    EXPECT_TRUE(exists(1));
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql("select count(*) from L_KRAJE where ID_KR <> 0");
    q.open();
    EXPECT_EQ(int(rows.size()), q.value(0).toInt());
}

TEST_F(Countries, AddAndEditRefuseAnEmptyNameAndKeepTheirKey) {
    EXPECT_EQ(refusal([&] { Dodaj_kraj(S(), ""); }), QString::fromUtf8("Musisz podać nazwę kraju !"));
    const int id = Dodaj_kraj(S(), "Wyspa O'Hara");
    EXPECT_GT(id, 1);
    EXPECT_EQ(refusal([&] { Popraw_kraj(S(), id, ""); }), QString::fromUtf8("Musisz podać nazwę kraju !"));
    Popraw_kraj(S(), id, "Łotwa ");
    for (const auto& [k, n] : listed())
        if (k == id)
            EXPECT_EQ(n, QString::fromUtf8("Łotwa "));
        else
            EXPECT_NE(n, QString::fromUtf8("Łotwa "));
}

TEST_F(Countries, CountriesInUseAndTheHomeCountryAreKept) {
    const int used = Dodaj_kraj(S(), "Używany");
    const int free = Dodaj_kraj(S(), "Wolny");
    exec("insert into L_GOSCIE (NAZWA_GO, ID_KR) values ('Gość', :K)", {{"K", used}});

    EXPECT_EQ(refusal([&] { Usun_kraj(S(), used); }),
              QString::fromUtf8("Nie można usunąć kraju, który jest podany w danych osób !"));
    EXPECT_EQ(refusal([&] { Usun_kraj(S(), 1); }), QString::fromUtf8("Nie można usunąć kraju macierzystego !"));
    EXPECT_TRUE(exists(used));
    EXPECT_TRUE(exists(1));

    Usun_kraj(S(), free);
    EXPECT_FALSE(exists(free));
    // Once nobody names it, it may go.
    exec("update L_GOSCIE set ID_KR = 1 where ID_KR = :K", {{"K", used}});
    Usun_kraj(S(), used);
    EXPECT_FALSE(exists(used));
}

}  // namespace
