// The rights editor's rules: the users offered and the save of the 90 right columns.
#include "admin/Uprawnienia_uz.h"
#include "admin/Uzytkownicy.h"
#include "core/Uprawnienia.h"
#include "tests/admin/AdminFixture.h"
#include "tests/support/db/Edycja_rownolegla.h"

namespace {

// Three users with rights rows stand ready for each test: an administrator, an active user and an
// archived one.
class Uprawnienia_uz : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        uzytkownik("ADM", "Admin", "SZEF");
        uzytkownik("JAN", "Jan", "KIEROWNIK");
        uzytkownik("EW", "Ewa", "RECEPCJONISTA");
        // The helper has no argument for archiving, so the flag is set afterwards.
        Wykonaj_sql("update UZYTKOWNICY set ARCH = 'T' where KOD_UZYT = 'EW'");
    }
    // Reads the rights in an action of its own. Since akcja clears the recorder, messages of an
    // earlier action must be checked before this is called.
    QSet<QString> prawa(const QString& kod) {
        QSet<QString> p;
        EXPECT_TRUE(akcja([&](Stanowisko& st) { p = Prawa_uzytkownika(st, kod); }));
        return p;
    }
};

TEST_F(Uprawnienia_uz, AdministratorIsNotOfferedArchivedUsersAre) {
    std::vector<Uzytkownik_uprawnien> u;
    ASSERT_TRUE(akcja([&](Stanowisko& st) { u = Uzytkownicy_uprawnien(st); }));
    QStringList kody;
    for (const auto& x : u) kody << x.kod + "/" + x.nazwa;
    // Sorted so that the test does not depend on the order in which users are offered.
    kody.sort();
    EXPECT_EQ(kody, QStringList({"EW/Ewa", "JAN/Jan"}));
}

// One box changed and saved changes exactly its column; a stored value other than 1 or 0 comes
// back as 0; loading again shows what was saved.
TEST_F(Uprawnienia_uz, SavingOneChangedRightChangesExactlyItsColumn) {
    Wykonaj_sql("update BLOKADA_B set B7 = 'X' where KOD_UZYT = 'EW'");
    QSet<QString> p = prawa("EW");
    // The right must be missing at the start, or adding it would change nothing and the test would
    // prove nothing.
    ASSERT_FALSE(p.contains("C12"));
    // Whole tables are taken, with the rows of all users, so a write to somebody else's row would
    // show as well.
    const QStringList a = wiersze("BLOKADA_A"), c = wiersze("BLOKADA_C");
    QStringList b = wiersze("BLOKADA_B");
    p.insert("C12");
    ASSERT_TRUE(akcja([&](Stanowisko& st) { Zapisz_prawa(st, "EW", p); }));
    EXPECT_EQ(wiersze("BLOKADA_A"), a);
    // The expected table is the old one with the planted X turned into 0. Only EW's row holds that
    // X, so the other rows must be unchanged.
    EXPECT_EQ(wiersze("BLOKADA_B"), b.replaceInStrings("B7=X|", "B7=0|"));
    EXPECT_EQ(tekst("select C12 from BLOKADA_C where KOD_UZYT = 'EW'"), "1");
    EXPECT_EQ(tekst("select count(*) from BLOKADA_C where KOD_UZYT <> 'EW'"), "2");
    const QStringList c_po = wiersze("BLOKADA_C");
    int rozne = 0;
    // Rows are compared by position; just the one row with the new right may differ.
    for (int i = 0; i < c.size(); ++i) rozne += c[i] != c_po[i];
    EXPECT_EQ(rozne, 1);
    EXPECT_EQ(prawa("EW"), p);
}

// Every right column is written from its own right and read back the same.
TEST_F(Uprawnienia_uz, EveryRightRoundTripsThroughItsColumn) {
    QSet<QString> co_drugie;
    // Takes the rights at positions 0, 2, 4 and so on, 45 of the 90. Neighbours thus get opposite
    // values, and a right written to the column next to its own would be noticed.
    for (size_t i = 0; i < Prawa().size(); i += 2) co_drugie.insert(QLatin1String(Prawa()[i].kolumna));
    ASSERT_TRUE(akcja([&](Stanowisko& st) { Zapisz_prawa(st, "JAN", co_drugie); }));
    EXPECT_EQ(prawa("JAN"), co_drugie);
    EXPECT_EQ(Prawa().size(), 90u);
}

TEST_F(Uprawnienia_uz, AdministratorsRightsAndAUserWithoutRowsAreNotWritten) {
    const QStringList przed = wiersze("BLOKADA_A") + wiersze("BLOKADA_B") + wiersze("BLOKADA_C");
    EXPECT_FALSE(akcja([](Stanowisko& st) { Zapisz_prawa(st, Kod_administratora, {}); }));
    // This refusal is a silent one: akcja returns false and no message is recorded.
    EXPECT_TRUE(rec.texts().isEmpty());
    // Rows of one table only: the unit takes its update back.
    Wykonaj_sql("delete from BLOKADA_C where KOD_UZYT = 'JAN'");
    Wykonaj_sql("delete from BLOKADA_B where KOD_UZYT = 'JAN'");
    // Taken after the deletions, when JAN still has his row in BLOKADA_A. Equality with it after
    // the refused save shows that this row was not left changed.
    const QStringList bez_jana = wiersze("BLOKADA_A") + wiersze("BLOKADA_B") + wiersze("BLOKADA_C");
    EXPECT_FALSE(akcja([](Stanowisko& st) { Zapisz_prawa(st, "JAN", {}); }));
    EXPECT_EQ(rec.texts(), QStringList{"Tego użytkownika już nie ma !"});
    EXPECT_EQ(wiersze("BLOKADA_A") + wiersze("BLOKADA_B") + wiersze("BLOKADA_C"), bez_jana);
    // Confirms that the deletions really removed something, so the refusal above was tested on a
    // user with missing rows.
    EXPECT_NE(przed, bez_jana);
}

}  // namespace

// A user's rights against another workstation: saved there first, the user deleted, held,
// nothing; refused, or stored with the right ticked.
TEST(Uprawnienia_rownolegle, ASaveBooksAgainstTheRightsTheEditorRead) {
    using rownolegle::Inne;
    // Filled when the form is opened and used when it is saved. The lambdas hold both by
    // reference, so they must outlive the run at the end.
    Odczyt_formularza odczyt;
    QSet<QString> prawa;
    rownolegle::Forma f;
    f.nazwa = "rights";
    f.przygotuj = [](Stanowisko& s) {
        Wykonaj(s,
                "insert into UZYTKOWNICY (KOD_UZYT, NAME, STATUS, PASS, ARCH) values ('JK', 'Jan Kos',"
                " 'RECEPCJONISTA', '', 'N')");
        // Each of the three tables needs a row for the user, because a save for someone lacking
        // one is refused, as the test above shows.
        for (const char* t : {"BLOKADA_A", "BLOKADA_B", "BLOKADA_C"})
            Wykonaj(s, QString("insert into %1 (KOD_UZYT) values ('JK')").arg(t));
    };
    f.otworz = [&](Stanowisko& s) {
        odczyt = Czytaj_prawa_do_edycji(s, "JK");
        prawa = Prawa_uzytkownika(s, "JK");
        // The tick exists only in the set until the form is saved, as in an open editor.
        prawa.insert("A1");
    };
    f.zapisz = [&](Stanowisko& s) { Zapisz_prawa(s, "JK", prawa, &odczyt); };
    // The other workstation makes its own reading and ticks a different right, so its save is a
    // valid one and really changes the row.
    f.inne[Inne::Edytuje] = [](Stanowisko& o) {
        const Odczyt_formularza inny = Czytaj_prawa_do_edycji(o, "JK");
        QSet<QString> p = Prawa_uzytkownika(o, "JK");
        p.insert("A2");
        Zapisz_prawa(o, "JK", p, &inny);
    };
    f.inne[Inne::Usuwa] = [](Stanowisko& o) { Usun_uzytkownika(o, "JK"); };
    // Locks the user's row in all three tables. The empty function returned carries no further
    // step to run.
    f.trzymaj = [](Stanowisko& o) -> std::function<void()> {
        for (const char* t : {"BLOKADA_A", "BLOKADA_B", "BLOKADA_C"})
            rownolegle::Zablokuj(o, QString("select * from %1 where KOD_UZYT = 'JK' with lock").arg(t));
        return {};
    };
    // Two columns are enough to tell the saves apart: A1 is ticked by the form, A2 by the other
    // workstation.
    f.zrzut = [](Stanowisko& s) {
        return rownolegle::Wiersze(s, "select 'R ' || KOD_UZYT || ' ' || A1 || ' ' || A2 from BLOKADA_A");
    };
    // A2 stays 0 here, so the form's save stores its own tick and nothing of the other side's.
    f.zapisane = [] { return QStringList{"R JK 1 0"}; };
    f.odmowa[Inne::Edytuje] =
        "Uprawnienia użytkownika Jan Kos zostały w międzyczasie zmienione na innym stanowisku. Otwórz okno ponownie !";
    // A deleted user gives the same message as a user without rights rows, not the one about
    // changed rights.
    f.odmowa[Inne::Usuwa] = "Tego użytkownika już nie ma !";
    rownolegle::Sprawdz_forme(f);
}
