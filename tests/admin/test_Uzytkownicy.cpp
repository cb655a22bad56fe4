// Users: adding with a hashed password and rights rows, the refusals, editing, deleting and archiving.
#include "admin/Uzytkownicy.h"
#include "core/Uprawnienia.h"
#include "main/Logowanie.h"
#include "tests/admin/AdminFixture.h"
#include "tests/support/db/Edycja_rownolegla.h"

namespace {

// The tests add, edit, delete and archive users through functions that run inside one action each,
// then read the tables back. An action that returns false was refused; `rec` holds its message, or
// stays empty where the administrator's row is protected silently. Each test starts with the
// administrator ADM and the user JAN, both with a row in each of the three rights tables. hash()
// and prawa() read the password column and count the rights rows, which shows whether a refusal
// left anything half done. The sort clause of the list and an edit that meets another workstation
// are tested at the end.
class Uzytkownicy : public AdminTest {
protected:
    void SetUp() override {
        // The base has to be set up first, because the users are inserted into its database.
        AdminTest::SetUp();
        uzytkownik("ADM", "Admin", "SZEF");
        uzytkownik("JAN", "Jan");
    }
    static QString hash(const QString& kod) {
        return tekst("select PASS from UZYTKOWNICY where KOD_UZYT = :K", {{"K", kod}});
    }
    // 3 means a complete set and 0 none. The sum does not tell which table a row is in, so the
    // test of adding also counts table by table.
    static qint64 prawa(const QString& kod) {
        // RDB$DATABASE holds exactly one row, which makes it a fitting source for a single
        // computed value.
        return policz(
            "select (select count(*) from BLOKADA_A where KOD_UZYT = :K) + "
            "(select count(*) from BLOKADA_B where KOD_UZYT = :K) + "
            "(select count(*) from BLOKADA_C where KOD_UZYT = :K) from RDB$DATABASE",
            {{"K", kod}});
    }
};

TEST_F(Uzytkownicy, AddStoresTheCodeInUpperCaseAHashAndOneRowInEachRightsTable) {
    QString kod;
    ASSERT_TRUE(akcja([&](Stanowisko& st) {
        // The code is stored in another form than typed, "ab" as "AB", so the caller has to go on
        // with the returned one.
        kod = Dodaj_uzytkownika(st, {"ab", "Anna Nowak", "KIEROWNIK", "tajne1"});
    }));
    EXPECT_EQ(kod, "AB");
    EXPECT_EQ(tekst("select NAME || '/' || STATUS from UZYTKOWNICY where KOD_UZYT = 'AB'"), "Anna Nowak/KIEROWNIK");
    const QString h = hash("AB");
    EXPECT_NE(h, "tajne1");
    // The stored value is checked with the function that verifies passwords, not against an
    // expected hash text.
    EXPECT_TRUE(Sprawdz_haslo("tajne1", h));
    for (const char* t : {"BLOKADA_A", "BLOKADA_B", "BLOKADA_C"})
        EXPECT_EQ(policz(QStringLiteral("select count(*) from %1 where KOD_UZYT = 'AB'").arg(t)), 1) << t;
}

// Each refusal shows its message and writes nothing; the first failing check wins.
TEST_F(Uzytkownicy, AddRefusalsWriteNothing) {
    // An archived user still occupies his code and his name; the cases with "jan" and "Jan" rely
    // on it.
    Wykonaj_sql("update UZYTKOWNICY set ARCH = 'T' where KOD_UZYT = 'JAN'");
    const QString kod_zajety = "Jest już użytkownik o takim kodzie !";
    const QString nazwa_zajeta = "Jest już użytkownik o takiej nazwie !";
    // With both code and name empty the code's message appears, so the code is checked first. A
    // name of two spaces counts as empty, and "admin" collides with "Admin", so names are compared
    // without regard to case.
    const struct {
        Dane_uzytkownika d;
        QString komunikat;
    } przypadki[] = {
        {{"", "Anna", "SZEF", ""}, "Musisz wpisać kod użytkownika !"},
        {{"", "", "SZEF", ""}, "Musisz wpisać kod użytkownika !"},
        {{"jan", "Anna", "SZEF", ""}, kod_zajety},  // archived, lower case
        {{"ADM", "Anna", "SZEF", ""}, kod_zajety},
        {{"AN", "  ", "SZEF", ""}, "Musisz podać nazwisko i imię użytkownika !"},
        {{"AN", "Jan", "SZEF", ""}, nazwa_zajeta},
        {{"AN", "admin", "SZEF", ""}, nazwa_zajeta},
    };
    const QStringList przed = wiersze("UZYTKOWNICY");
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.d.kod.toStdString() + "/" + p.d.nazwa.toStdString());
        EXPECT_FALSE(akcja([&](Stanowisko& st) { Dodaj_uzytkownika(st, p.d); }));
        EXPECT_EQ(rec.texts(), QStringList{p.komunikat});
    }
    EXPECT_EQ(wiersze("UZYTKOWNICY"), przed);
    // The two rows are those of ADM and JAN; a third would be a rights row left by a refused add.
    EXPECT_EQ(policz("select count(*) from BLOKADA_A"), 2);
}

// Two workstations add one code at once: the check cannot see the other's uncommitted row, the
// insert then meets it and the add is refused as taken, leaving nothing behind.
TEST_F(Uzytkownicy, CodeBeingAddedElsewhereAtTheSameMomentIsRefusedAsTaken) {
    Stanowisko st2 = druga("JAN");
    // Inserted in the second workstation's own transaction, which stays open until the commit
    // below.
    Wykonaj(st2, "insert into UZYTKOWNICY (KOD_UZYT, NAME, STATUS, PASS) values ('EW', 'Ewa', 'SZEF', '')");
    EXPECT_FALSE(akcja([&](Stanowisko& st) { Dodaj_uzytkownika(st, {"EW", "Ewa Nowa", "SZEF", ""}); }));
    EXPECT_EQ(rec.texts(), QStringList{"Jest już użytkownik o takim kodzie !"});
    // Committed only after the refusal, so the add really met an uncommitted row.
    tr_drugiej().commit();
    EXPECT_EQ(tekst("select NAME from UZYTKOWNICY where KOD_UZYT = 'EW'"), "Ewa");
    // The direct insert makes no rights rows, so any found here would come from the refused add.
    EXPECT_EQ(prawa("EW"), 0);
}

TEST_F(Uzytkownicy, EditKeepsTheStoredHashForAnEmptyPasswordAndReplacesItForATypedOne) {
    const QString przed = hash("JAN");
    // The last argument is the code of the user who does the editing, here Jan himself. An empty
    // password means "leave it as it is", not "set an empty one".
    ASSERT_TRUE(akcja([](Stanowisko& st) { Popraw_uzytkownika(st, {"JAN", "Jan Kowal", "SZEF", ""}, "JAN"); }));
    EXPECT_EQ(hash("JAN"), przed);
    EXPECT_EQ(tekst("select NAME || '/' || STATUS from UZYTKOWNICY where KOD_UZYT = 'JAN'"), "Jan Kowal/SZEF");
    ASSERT_TRUE(akcja([](Stanowisko& st) { Popraw_uzytkownika(st, {"JAN", "Jan Kowal", "SZEF", "nowe"}, "JAN"); }));
    EXPECT_TRUE(Sprawdz_haslo("nowe", hash("JAN")));

    // Nobody takes another's name or the administrator's.
    for (const QString nazwa : {"Admin", "ADMIN"}) {
        // Both spellings are refused, so an edit compares names without regard to case, as adding
        // does.
        EXPECT_FALSE(akcja([&](Stanowisko& st) { Popraw_uzytkownika(st, {"JAN", nazwa, "SZEF", ""}, "JAN"); }));
        EXPECT_EQ(rec.texts(), QStringList{"Jest już użytkownik o takiej nazwie !"});
    }
    EXPECT_FALSE(akcja([](Stanowisko& st) { Popraw_uzytkownika(st, {"JAN", "", "SZEF", ""}, "JAN"); }));
    EXPECT_EQ(rec.texts(), QStringList{"Musisz podać nazwisko i imię użytkownika !"});
}

// Only the administrator edits his own row, and then only the password.
TEST_F(Uzytkownicy, AdministratorIsEditedOnlyByHimselfAndOnlyHisPassword) {
    const QStringList przed = wiersze("UZYTKOWNICY");
    // Refused without a message, and the typed password is not stored either.
    EXPECT_FALSE(akcja([](Stanowisko& st) { Popraw_uzytkownika(st, {"ADM", "Szef", "RECEPCJONISTA", "x2"}, "JAN"); }));
    EXPECT_TRUE(rec.texts().isEmpty());
    EXPECT_EQ(wiersze("UZYTKOWNICY"), przed);

    // The action succeeds although name and function were typed differently; those two are ignored
    // and only the password is taken.
    ASSERT_TRUE(akcja([](Stanowisko& st) { Popraw_uzytkownika(st, {"ADM", "Szef", "RECEPCJONISTA", "x2"}, "ADM"); }));
    EXPECT_EQ(tekst("select NAME || '/' || STATUS from UZYTKOWNICY where KOD_UZYT = 'ADM'"), "Admin/SZEF");
    EXPECT_TRUE(Sprawdz_haslo("x2", hash("ADM")));
}

TEST_F(Uzytkownicy, UserWithADocumentIsArchivedNotDeletedAndCannotLogInThen) {
    // A single cash document carrying his code is enough for Jan to count as having issued
    // documents.
    Wykonaj_sql(
        "insert into L_KASA (ROK, MIESIAC, TYP_DK, DATA, NR_DK, WART, KOD_UZYT) "
        "values (2024, 1, 'KP', '2024-01-05', 1, 10, 'JAN')");
    ASSERT_TRUE(akcja([](Stanowisko& st) { EXPECT_TRUE(Ma_dokumenty(st, "JAN")); }));

    // The delete itself checks again: nothing goes, the rights stay.
    EXPECT_FALSE(akcja([](Stanowisko& st) { Usun_uzytkownika(st, "JAN"); }));
    EXPECT_EQ(rec.texts(),
              QStringList{"Ten użytkownik wystawiał już dokumenty. Zostanie on przeniesiony do archiwum !"});
    EXPECT_EQ(prawa("JAN"), 3);

    // Gives Jan a known password, so that the failed login below comes from the archiving and not
    // from a wrong password.
    Wykonaj_sql("update UZYTKOWNICY set PASS = :P where KOD_UZYT = 'JAN'", {{"P", Hasz_hasla("tajne1")}});
    ASSERT_TRUE(akcja([](Stanowisko& st) { Archiwizuj_uzytkownika(st, "JAN"); }));
    EXPECT_EQ(tekst("select ARCH from UZYTKOWNICY where KOD_UZYT = 'JAN'"), "T");
    EXPECT_EQ(prawa("JAN"), 3);
    // Login goes by name, and an archived user is reported as unknown even with the right
    // password.
    EXPECT_EQ(Sprawdz_uzytkownika("Jan", "tajne1"), Wynik_logowania::Nieznany_uzytkownik);
}

TEST_F(Uzytkownicy, UserWithoutDocumentsIsDeletedWithHisRightsRows) {
    uzytkownik("EW", "Ewa");
    // The check and the delete share one action, so both work on the same transaction.
    ASSERT_TRUE(akcja([](Stanowisko& st) {
        EXPECT_FALSE(Ma_dokumenty(st, "EW"));
        Usun_uzytkownika(st, "EW");
    }));
    EXPECT_EQ(policz("select count(*) from UZYTKOWNICY where KOD_UZYT = 'EW'"), 0);
    EXPECT_EQ(prawa("EW"), 0);
    EXPECT_EQ(prawa("JAN"), 3);
}

TEST_F(Uzytkownicy, AdministratorIsNeitherDeletedNorArchivedAndNothingIsSaid) {
    const QStringList przed = wiersze("UZYTKOWNICY");
    // Both refusals are told by the false result alone; a caller who wants to explain them has to
    // do so itself.
    EXPECT_FALSE(akcja([](Stanowisko& st) { Usun_uzytkownika(st, Kod_administratora); }));
    EXPECT_FALSE(akcja([](Stanowisko& st) { Archiwizuj_uzytkownika(st, Kod_administratora); }));
    EXPECT_TRUE(rec.texts().isEmpty());
    EXPECT_EQ(wiersze("UZYTKOWNICY"), przed);
    EXPECT_EQ(prawa("ADM"), 3);
}

TEST(Zapytanie_uzytkownikow, SortsByTheKnownColumnsOnly) {
    // The code is added as a second key, so users with the same name keep a definite order.
    EXPECT_TRUE(Zapytanie_uzytkownikow("NAME DESC").contains("order by NAME DESC, KOD_UZYT"));
    EXPECT_TRUE(Zapytanie_uzytkownikow("KOD_UZYT").contains("order by KOD_UZYT, KOD_UZYT"));
    // The sort text becomes part of the SQL, so a text that is not a known column is dropped whole
    // and replaced by NAME.
    EXPECT_TRUE(Zapytanie_uzytkownikow("PASS; drop").contains("order by NAME, KOD_UZYT"));
}

}  // namespace

// A user's edit against another workstation: edited and saved there first, deleted, archived,
// held, nothing; refused naming the user, or stored with his new function.
TEST(Uzytkownik_rownolegly, AnEditBooksAgainstTheUserItsDialogRead) {
    using rownolegle::Inne;
    // Filled at opening and used again at saving, so the save carries the state its dialog read.
    Dane_uzytkownika d;
    rownolegle::Forma f;
    f.nazwa = "user";
    f.przygotuj = [](Stanowisko& s) {
        Wykonaj(s,
                "insert into UZYTKOWNICY (KOD_UZYT, NAME, STATUS, PASS, ARCH) values ('JK', 'Jan Kos',"
                " 'RECEPCJONISTA', '', 'N')");
    };
    f.otworz = [&](Stanowisko& s) {
        d = Przygotuj_edycje_uzytkownika(s, "JK");
        d.funkcja = "KIEROWNIK";
    };
    // "ABC" is neither the edited user nor the administrator: an ordinary colleague does the
    // editing.
    f.zapisz = [&](Stanowisko& s) { Popraw_uzytkownika(s, d, "ABC"); };
    // The other workstation changes the name and this one the function; the edit is still refused,
    // though the changes do not overlap.
    f.inne[Inne::Edytuje] = [](Stanowisko& o) {
        Dane_uzytkownika inny = Przygotuj_edycje_uzytkownika(o, "JK");
        inny.nazwa = "Jan Kowal";
        Popraw_uzytkownika(o, inny, "XYZ");
    };
    f.inne[Inne::Usuwa] = [](Stanowisko& o) { Usun_uzytkownika(o, "JK"); };
    f.inne[Inne::Archiwizuje] = [](Stanowisko& o) { Archiwizuj_uzytkownika(o, "JK"); };
    f.trzymaj = [](Stanowisko& o) -> std::function<void()> {
        rownolegle::Zablokuj(o, "select * from UZYTKOWNICY where KOD_UZYT = 'JK' with lock");
        return {};
    };
    f.zrzut = [](Stanowisko& s) {
        return rownolegle::Wiersze(s,
                                   "select 'U ' || KOD_UZYT || ' ' || NAME || ' ' || STATUS || ' ' || ARCH from"
                                   " UZYTKOWNICY where KOD_UZYT = 'JK'");
    };
    f.zapisane = [] { return QStringList{"U JK Jan Kos KIEROWNIK N"}; };
    // The message uses the name read at opening, Jan Kos, although the row says Jan Kowal by then.
    f.odmowa[Inne::Edytuje] =
        "Użytkownik Jan Kos został w międzyczasie zmieniony na innym stanowisku. Otwórz okno ponownie !";
    // Archiving is reported as a change, not as a removal. The text is copied, so it must be set
    // after the line above.
    f.odmowa[Inne::Archiwizuje] = f.odmowa[Inne::Edytuje];
    f.odmowa[Inne::Usuwa] =
        "Użytkownik Jan Kos został w międzyczasie usunięty na innym stanowisku. Otwórz okno ponownie !";
    rownolegle::Sprawdz_forme(f);
}
