// The object's data for the statistics office: the save by names and texts, and the answers
// page 1 of the form marks.
#include "reports/Dane_gus.h"
#include "reports/Druk_kt1.h"
#include "tests/reports/Hotel_luty_2004.h"

#include <gtest/gtest.h>

namespace {

// Checks that the texts chosen on the form are saved as numeric codes and read back under the same
// names, then that such codes mark the right answers on page 1. The database tests build on the
// hotel fixture: Zapisz_dane_gus writes, Czytaj_dane_gus reads, and Nazwa_kodu turns a code into
// its name. The marking test fills Dane_gus in memory, so it needs no fixture.
class Dane_dla_gus : public Hotel_luty_2004 {};

TEST_F(Dane_dla_gus, SavedAsTypedCodesByTheirNames) {
    struct Przypadek {
        const char* rodzaj;
        const char* kategoria;
        const char* sezon;
        int kod_rodzaju, kod_kategorii, sezonowosc;
    } przypadki[] = {
        {"pensjonat", "***", "sezonowy", 3, 3, 2},
        // Names match exactly only; an unknown one saves 0, any other seasonality text 1.
        {"Pensjonat", "w trakcie kategoryzacji", "Sezonowy", 0, 9, 1},
        {"zakład uzdrowiskowy", "", "całoroczny", 16, 0, 1},
    };
    // The cases save into one database, so each save must replace the last: the second expects
    // kind 0 right after the first stored 3.
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.rodzaj);
        Formularz_gus f;
        f.dane.nazwa_obiektu = "Zajazd \"Pod Dębem\" O'Hara";
        f.dane.nazwa_w = "mazowieckie";
        f.dane.k_p = "00-950";
        f.dane.regon = "01234A";
        // Indexes count from 0: June and December.
        f.dane.miesiace[5] = f.dane.miesiace[11] = true;
        f.rodzaj = QString::fromUtf8(c.rodzaj);
        f.kategoria = QString::fromUtf8(c.kategoria);
        f.sezonowosc = QString::fromUtf8(c.sezon);
        Stanowisko s = st();
        Zapisz_dane_gus(s, f);
        const Dane_gus d = Czytaj_dane_gus(s);
        EXPECT_EQ(d.nazwa_obiektu, f.dane.nazwa_obiektu);
        EXPECT_EQ(d.nazwa_w, "mazowieckie");
        EXPECT_EQ(d.k_p, "00-950");
        EXPECT_EQ(d.regon, "01234A");
        EXPECT_EQ(d.rodzaj_obiektu, c.kod_rodzaju);
        EXPECT_EQ(d.kategoria, c.kod_kategorii);
        EXPECT_EQ(d.sezonowosc, c.sezonowosc);
        EXPECT_EQ(d.miesiace, f.dane.miesiace);
        // Code 0 has no name, so the unmatched "Pensjonat" comes back empty, not as typed.
        EXPECT_EQ(Nazwa_kodu(Rodzaje_obiektow(s), d.rodzaj_obiektu), c.kod_rodzaju ? f.rodzaj : QString());
    }
}

TEST_F(Dane_dla_gus, DictionariesAgreeWithTheForm) {
    Stanowisko s = st();
    const Slownik_gus r = Rodzaje_obiektow(s), k = Kategorie_obiektow(s);
    EXPECT_EQ(Nazwa_kodu(r, 4), "dom wycieczkowy");
    EXPECT_EQ(Nazwa_kodu(r, 12), "kemping");
    EXPECT_EQ(Nazwa_kodu(r, 16), "zakład uzdrowiskowy");
    EXPECT_EQ(Nazwa_kodu(r, 15), "");
    EXPECT_EQ(Nazwa_kodu(k, 1), "*****");
    EXPECT_EQ(Nazwa_kodu(k, 5), "*");
}

TEST(Kolka_kt1, AnswersMarkedOnPageOne) {
    auto dane = [](int rodzaj, int kategoria, int sezon, std::initializer_list<int> miesiace) {
        Dane_gus d;
        d.rodzaj_obiektu = rodzaj;
        d.kategoria = kategoria;
        d.sezonowosc = sezon;
        for (int m : miesiace) d.miesiace[size_t(m - 1)] = true;
        return d;
    };
    // Expected marks are 26 + kind, 43 + category, 52 + seasonality and, for seasonal objects
    // only, 54 + month. Kind 17, category 9, seasonality 2 and June to September give 43, 52, 54
    // and 60 to 63.
    struct Przypadek {
        Dane_gus d;
        std::vector<int> kolka;
    } przypadki[] = {
        {dane(1, 3, 1, {}), {27, 46, 53}},
        // Kind 16 is the form's answer 15; kind 15 and codes outside the form mark nothing.
        {dane(16, 0, 1, {}), {42, 53}},
        {dane(15, 10, 3, {1}), {}},
        {dane(17, 9, 2, {6, 7, 8, 9}), {43, 52, 54, 60, 61, 62, 63}},
        // All year: the months are not printed, whatever they hold.
        {dane(2, 1, 1, {6, 7}), {28, 44, 53}},
    };
    for (const Przypadek& c : przypadki) EXPECT_EQ(Kolka_strony_1(c.d), c.kolka);
}

}  // namespace
