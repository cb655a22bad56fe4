/*
 * Runs the country functions against a test database, then checks for countries and room standards
 * alike what happens when another workstation changes a record between an edit dialog's reading
 * and its save. The Countries fixture reads back through the list query itself, so a country
 * counts as present only if the list shows it. The concurrent test fills a Forma with callbacks
 * and hands it to Sprawdz_forme. The callbacks share captured locals, so preparing has to run
 * before opening, and opening before saving.
 */
#include "core/Procedury.h"
#include "guests_rooms/Kraje.h"
#include "guests_rooms/Standardy.h"
#include "platform/messages/Odmowa.h"
#include "tests/guests_rooms/StanowiskoFixture.h"
#include "tests/support/db/Edycja_rownolegla.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Countries : public StanowiskoTest {
protected:
    // Uses the same transaction as listed(), so rows written here are visible to later list reads
    // without a commit.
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
    // False means the list does not show the key. The list leaves out key 0, so that key gives
    // false even with its row in the table.
    bool exists(int id) {
        for (const auto& [k, n] : listed())
            if (k == id) return true;
        return false;
    }
    // Empty when f finishes without a refusal, so comparing with a message also fails if nothing
    // was thrown. Other exceptions pass through and fail the test.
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
    // Names need not be unique: the second Albania is accepted, and only the key tells the two
    // apart.
    const int twin = Dodaj_kraj(S(), "Albania");
    const auto rows = listed();
    ASSERT_FALSE(rows.empty());
    for (const auto& [id, nazwa] : rows) EXPECT_NE(id, 0);
    EXPECT_EQ(rows.front().second, "Albania");
    EXPECT_EQ(rows[1].second, "Albania");
    EXPECT_TRUE(exists(a) && exists(twin));
    EXPECT_TRUE(exists(1));
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    // Counted from the table itself, so a list that dropped or doubled a row would differ in size.
    q.setSql("select count(*) from L_KRAJE where ID_KR <> 0");
    q.open();
    EXPECT_EQ(int(rows.size()), q.value(0).toInt());
}

TEST_F(Countries, AddAndEditRefuseAnEmptyNameAndKeepTheirKey) {
    EXPECT_EQ(refusal([&] { Dodaj_kraj(S(), ""); }), QString::fromUtf8("Musisz podać nazwę kraju !"));
    // The apostrophe would end a quoted SQL literal early if the name were pasted into the
    // statement.
    const int id = Dodaj_kraj(S(), "Wyspa O'Hara");
    // Key 0 is the entry hidden from the list and key 1 the home country, so a new key must lie
    // above both.
    EXPECT_GT(id, 1);
    EXPECT_EQ(refusal([&] { Popraw_kraj(S(), id, ""); }), QString::fromUtf8("Musisz podać nazwę kraju !"));
    // The trailing space is deliberate: the name has to be stored as typed, without trimming.
    Popraw_kraj(S(), id, "Łotwa ");
    // Every row is checked, because an update that missed its key condition would rename the other
    // countries too.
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
    // A refused deletion must leave the row in place, not only report the message.
    EXPECT_TRUE(exists(used));
    EXPECT_TRUE(exists(1));

    Usun_kraj(S(), free);
    EXPECT_FALSE(exists(free));
    // Once nobody names it, it may go.
    exec("update L_GOSCIE set ID_KR = 1 where ID_KR = :K", {{"K", used}});
    Usun_kraj(S(), used);
    EXPECT_FALSE(exists(used));
}

// The country and room standard edit dialogs against another workstation: it edits the record and
// saves first, deletes it, holds it in a save of its own, or does nothing. Refused naming the
// record with nothing written, or stored; the other rows of the list stay as they were.
TEST(Slownik_rownolegly, AnEditBooksAgainstTheCountryOrStandardItsDialogRead) {
    using rownolegle::Inne;
    {
        // Albania renamed "Albania Nowa", beside Belgia and the countries the database starts with.
        int id = 0;
        // Taken after both inserts, so the expected total follows however many countries the
        // database starts with.
        qint64 razem = 0;
        Odczyt_formularza odczyt;
        rownolegle::Forma f;
        f.nazwa = "country";
        f.przygotuj = [&](Stanowisko& s) {
            id = Dodaj_kraj(s, "Albania");
            Dodaj_kraj(s, "Belgia");
            razem = Liczba(s, "select count(*) from L_KRAJE");
        };
        f.otworz = [&](Stanowisko& s) { odczyt = Odczyt_kraju(s, id); };
        f.zapisz = [&](Stanowisko& s) { Popraw_kraj(s, id, "Albania Nowa", odczyt); };
        // The other workstation saves with a fresh reading of its own, so its edit is accepted and
        // the reading held in odczyt becomes outdated.
        f.inne[Inne::Edytuje] = [&](Stanowisko& o) { Popraw_kraj(o, id, "Albanija", Odczyt_kraju(o, id)); };
        f.inne[Inne::Usuwa] = [&](Stanowisko& o) { Usun_kraj(o, id); };
        f.trzymaj = [&](Stanowisko& o) -> std::function<void()> {
            // The lock holds the row without changing a value, so the record still equals what the
            // dialog read.
            rownolegle::Zablokuj(o, "select * from L_KRAJE where ID_KR = :I with lock", {{"I", id}});
            return {};
        };
        f.zrzut = [&](Stanowisko& s) {
            // Keys from id upwards cover Albania and the later Belgia. The total in the last line
            // would reveal a row added or lost elsewhere.
            return rownolegle::Wiersze(s, "select NAZWA_KR from L_KRAJE where ID_KR >= :I order by ID_KR", {{"I", id}})
                   << rownolegle::Wiersze(s, "select 'razem ' || count(*) from L_KRAJE");
        };
        f.zapisane = [&] { return QStringList{"Albania Nowa", "Belgia", QStringLiteral("razem %1").arg(razem)}; };
        // The message carries the name the dialog read, neither the other workstation's "Albanija"
        // nor the new "Albania Nowa".
        f.odmowa[Inne::Edytuje] =
            "Kraj Albania został w międzyczasie zmieniony na innym stanowisku. Otwórz okno ponownie !";
        f.odmowa[Inne::Usuwa] =
            "Kraj Albania został w międzyczasie usunięty na innym stanowisku. Otwórz okno ponownie !";
        rownolegle::Sprawdz_forme(f);
    }
    {
        // Standard Q "Quasi" given the code R and the name "Rezydencja": the check reads it by the
        // code it had.
        Odczyt_formularza odczyt;
        rownolegle::Forma f;
        f.nazwa = "room standard";
        f.przygotuj = [&](Stanowisko& s) {
            Dodaj_standard(s, "Q", "Quasi");
            Dodaj_standard(s, "W", "Wzorcowy");
        };
        f.otworz = [&](Stanowisko& s) { odczyt = Odczyt_standardu(s, "Q"); };
        // The code is typed in lower case, and the call returns the stored form: "r" becomes "R".
        f.zapisz = [&](Stanowisko& s) { EXPECT_EQ(Popraw_standard(s, "Q", "r", "Rezydencja", odczyt), "R"); };
        f.inne[Inne::Edytuje] = [&](Stanowisko& o) {
            // Only the name changes here. The code stays Q, so the outdated save still finds the
            // record and reports it as changed, not deleted.
            Popraw_standard(o, "Q", "Q", "Quasi lux", Odczyt_standardu(o, "Q"));
        };
        f.inne[Inne::Usuwa] = [&](Stanowisko& o) { Usun_standard(o, "Q"); };
        f.trzymaj = [&](Stanowisko& o) -> std::function<void()> {
            rownolegle::Zablokuj(o, "select * from L_STANDARD where KOD_S = 'Q' with lock");
            return {};
        };
        f.zrzut = [&](Stanowisko& s) {
            return rownolegle::Wiersze(s, "select KOD_S || ' ' || STAND from L_STANDARD order by KOD_S");
        };
        // Each line is code, space, name, so "* " is the entry * with an empty name. It and "1
        // Standard" were not added by this test.
        f.zapisane = [] { return QStringList{"* ", "1 Standard", "R Rezydencja", "W Wzorcowy"}; };
        f.odmowa[Inne::Edytuje] =
            "Standard Q został w międzyczasie zmieniony na innym stanowisku. Otwórz okno ponownie !";
        f.odmowa[Inne::Usuwa] = "Standard Q został w międzyczasie usunięty na innym stanowisku. Otwórz okno ponownie !";
        rownolegle::Sprawdz_forme(f);
    }
}

}  // namespace
