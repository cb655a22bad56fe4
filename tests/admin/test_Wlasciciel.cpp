// The owner's data: one update of the one FIRMA row.
#include "admin/Wlasciciel.h"
#include "tests/admin/AdminFixture.h"
#include "tests/support/db/Edycja_rownolegla.h"

namespace {

using Wlasciciel = AdminTest;

// The owner's data travel as a map from column name to text, saved to and loaded from the single
// FIRMA row. The first test fills the map from the column list, so a new column is covered without
// changing the loop. The second has two workstations save over each other, with a read record
// linking each save to its load.
TEST_F(Wlasciciel, SaveWritesEveryColumnAsTypedAndEmptyTextsEmptyThem) {
    QMap<QString, QString> d;
    // Each value is its own column name in lower case, cut to the column's length, so NAZWA_1 gets
    // "nazwa_1" and a mix-up of columns shows.
    for (const Pole_wlasciciela& p : Pola_wlasciciela()) d[p.kolumna] = QString(p.kolumna).toLower().left(p.dlugosc);
    d["NIP"] = "123-45-67-890";
    ASSERT_TRUE(akcja([&](Stanowisko& st) { Zapisz_wlasciciela(st, d); }));
    QMap<QString, QString> wczytane;
    ASSERT_TRUE(akcja([&](Stanowisko& st) { wczytane = Wczytaj_wlasciciela(st); }));
    EXPECT_EQ(wczytane, d);

    // clear() makes the strings null, yet the columns must hold '': a database null would not
    // match the = '' conditions below.
    for (auto& v : d) v.clear();
    ASSERT_TRUE(akcja([&](Stanowisko& st) { Zapisz_wlasciciela(st, d); }));
    EXPECT_EQ(policz("select count(*) from FIRMA where NAZWA_1 = '' and K_P = '' and LINIA_7 = '' and MIEJSCE = ''"),
              1);
    EXPECT_EQ(Pola_wlasciciela().size(), 20u);
}

}  // namespace

// The owner's data against another workstation: saved there first, held, nothing; refused, or
// stored with the new name.
TEST(Wlasciciel_rownolegly, ASaveBooksAgainstTheDataItsWindowRead) {
    using rownolegle::Inne;
    QMap<QString, QString> dane;
    // Filled by the load and handed to the save, which needs it to notice a change made in
    // between.
    Odczyt_formularza odczyt;
    rownolegle::Forma f;
    f.nazwa = "owner's data";
    f.przygotuj = [](Stanowisko& s) { Wykonaj(s, "update FIRMA set NAZWA_1 = 'Hotel', MIASTO = 'Kraków'"); };
    f.otworz = [&](Stanowisko& s) {
        dane = Wczytaj_wlasciciela(s, &odczyt);
        dane["NAZWA_1"] = "Hotel Pod Lipami";
    };
    f.zapisz = [&](Stanowisko& s) { Zapisz_wlasciciela(s, dane, &odczyt); };
    f.inne[Inne::Edytuje] = [](Stanowisko& o) {
        // The other workstation needs a read record of its own; it must not touch the one this
        // window holds.
        Odczyt_formularza inny;
        QMap<QString, QString> d = Wczytaj_wlasciciela(o, &inny);
        d["MIASTO"] = "Zakopane";
        Zapisz_wlasciciela(o, d, &inny);
    };
    f.trzymaj = [](Stanowisko& o) -> std::function<void()> {
        rownolegle::Zablokuj(o, "select * from FIRMA with lock");
        return {};
    };
    f.zrzut = [](Stanowisko& s) {
        return rownolegle::Wiersze(s, "select 'W ' || NAZWA_1 || ' ' || MIASTO from FIRMA");
    };
    f.zapisane = [] { return QStringList{"W Hotel Pod Lipami Kraków"}; };
    f.odmowa[Inne::Edytuje] =
        "Dane właściciela zostały w międzyczasie zmienione na innym stanowisku. Otwórz okno ponownie !";
    rownolegle::Sprawdz_forme(f);
}
