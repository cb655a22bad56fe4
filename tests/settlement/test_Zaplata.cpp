#include "tests/settlement/RozliczenieFixture.h"

#include "documents/Paragony.h"
#include "settlement/Zaplata.h"

// Advance 500,00, a bill of 300,00 without the fee and a fee of 10,00: a refund of 190,00, and of
// 200,00 without the fee; a fee that outweighs the refund turns it into a payment.
TEST_F(RozliczenieTest, PaymentWindowFollowsTheSignOfTheBalance) {
    room(101, 1);
    const int go = guest("Anna Nowak");
    const int pb = stay({.nr = 7,
                         .od = "2004-03-10",
                         .do_ = "2004-03-12",
                         .id_go = go,
                         .pokoje = {101},
                         .rozl = "C",
                         .cena = "300",
                         .zal = "500"});
    sql("update L_OBSADA set KWOTA_TK = 5 where ID_PB = :P", {{"P", pb}});
    Ustawienia_rachunku u = ustawienia();
    u.taksa_dok = true;
    commit();
    // "&Rozlicz" on trial; the payment's save writes the settlement.
    Wynik_rozliczenia_pobytow jeden = Rozlicz_pobyty(st(), pb, {pb});
    Proc->IBTransaction1.rollbackRetaining();
    jeden.tryb = 1;

    const Przygotowana_zaplata p = Przygotuj_zaplate(st(), jeden, u);
    EXPECT_EQ(p.z.razem.tekst(), "-200,00");
    EXPECT_EQ(p.z.taksa.tekst(), "10,00");
    EXPECT_EQ(p.do_pobrania.tekst(), "-190,00");
    Zaplata_rozliczenia z = p.z;
    struct Przypadek {
        QString taksa, podpis, kwota;
    };
    for (const Przypadek& c : {Przypadek{"10", "Do zwrotu:", "190,00"}, Przypadek{"0", "Do zwrotu:", "200,00"},
                               Przypadek{"250", "Do zapłaty:", "50,00"}, Przypadek{"200", "Do zapłaty:", "0,00"}}) {
        z.taksa = Kwota::z_tekstu(c.taksa);
        EXPECT_EQ(z.podpis(), c.podpis) << c.taksa.toStdString();
        EXPECT_EQ(z.kwota().tekst(), c.kwota) << c.taksa.toStdString();
    }

    // Saved in refund mode: one KW of 200,00 for the payer, titled with the stay's number; the card
    // box does not count in refund mode.
    z.taksa = Kwota();
    const Wynik_zaplaty k = Zapisz_zaplate(st(), jeden, z, {.karta = true, .dzis = "2004-03-13", .godz = "10:00"});
    EXPECT_EQ(k.typ, "KW");
    EXPECT_EQ(number("select count(*) from L_KASA where TYP_DK = 'KW' and WART = 200 and ID_PB = :P and ID_GO = :G"
                     " and TYTUL = 'Zwrot nadpłaty za pobyt nr 7/2004' and ID_KASA = :K",
                     {{"P", pb}, {"G", go}, {"K", k.id_kasa}}),
              1);
    EXPECT_EQ(number("select count(*) from L_POBYT where ID_PB = :P and ID_DOK = -2 and ROZLICZ = 'T'", {{"P", pb}}),
              1);
    EXPECT_EQ(number("select count(*) from L_KART"), 0);
    // Saved twice, it books nothing twice.
    EXPECT_EQ(refusal([&] { Zapisz_zaplate(st(), jeden, z, {.dzis = "2004-03-13", .godz = "10:00"}); }),
              Pobyt_juz_rozliczony);
}

// A card payment: its number and holder are required; then one card row and no cash row. Several
// stays pay under one title that lists them, without a stay's key; 0,00 to pay books nothing.
TEST_F(RozliczenieTest, CardAndCashPaymentsOfSeveralStays) {
    for (int r : {101, 102}) room(r, 1);
    const int a = stay({.nr = 1, .pokoje = {101}}), b = stay({.nr = 2, .pokoje = {102}});
    commit();
    const Wynik_rozliczenia_pobytow w = Rozlicz_pobyty(st(), a, {a, b});
    Proc->IBTransaction1.rollbackRetaining();
    const Zaplata_rozliczenia z{Kwota::z_tekstu("120"), Kwota()};
    EXPECT_EQ(refusal([&] { Zapisz_zaplate(st(), w, z, {.karta = true, .wlasciciel = "Jan", .dzis = "2004-05-12"}); }),
              Brak_nr_karty);
    EXPECT_EQ(refusal([&] { Zapisz_zaplate(st(), w, z, {.karta = true, .nr_karty = "1234", .dzis = "2004-05-12"}); }),
              Brak_wlasciciela_karty);
    EXPECT_EQ(number("select count(*) from L_POBYT where ID_DOK = -2"), 0);

    const Wynik_zaplaty k =
        Zapisz_zaplate(st(), w, z, {.karta = true, .nr_karty = "1234", .wlasciciel = "Jan", .dzis = "2004-05-12"});
    EXPECT_TRUE(k.typ.isEmpty());
    EXPECT_EQ(number("select count(*) from L_KART where ID_PL = :K and ID_DOK = 0 and ARCH = 'N' and WART = 120",
                     {{"K", k.id_pl}}),
              1);
    EXPECT_EQ(number("select count(*) from L_KASA"), 0);
    EXPECT_EQ(number("select count(*) from L_POBYT where ID_DOK = -2"), 2);
    Proc->IBTransaction1.rollbackRetaining();

    const Wynik_zaplaty g = Zapisz_zaplate(st(), w, z, {.dzis = "2004-05-12", .godz = "10:00"});
    EXPECT_EQ(number("select count(*) from L_KASA where ID_KASA = :K and TYP_DK = 'KP' and ID_PB = 0"
                     " and TYTUL = 'Zapłata za pobyty nr 1/2004,2/2004'",
                     {{"K", g.id_kasa}}),
              1);
    Proc->IBTransaction1.rollbackRetaining();
    EXPECT_TRUE(Zapisz_zaplate(st(), w, {}, {.dzis = "2004-05-12"}).typ.isEmpty());
    EXPECT_EQ(number("select count(*) from L_KASA"), 0);
    EXPECT_EQ(number("select count(*) from L_POBYT where ID_DOK = -2"), 2);
}

// A receipt and an invoice share the number "5/2024": the kind decides; the number is matched as
// typed and an unknown one binds nothing.
TEST_F(RozliczenieTest, BindingTakesTheDocumentOfTheChosenKind) {
    room(101, 1);
    const int pb = stay({.pokoje = {101}, .rozlicz = "T"});
    sql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, CALY_NR) values (50, 'PA', '5/2024')");
    sql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, CALY_NR) values (60, 'FS', '5/2024')");
    struct Przypadek {
        QString rodzaj, nr, odmowa;
        int id_dok;
    };
    const Przypadek przypadki[] = {
        {"Paragon", "5/2024", "", 50},
        {"Faktura", "5/2024", "", 60},
        {"Faktura", "5/2024' or '1' = '1", Brak_wybranego_dokumentu, 60},
        {"", "5/2024", Brak_rodzaju_dokumentu, 60},
        {"Paragon", "", Brak_nr_dokumentu, 60},
    };
    for (const Przypadek& p : przypadki) {
        EXPECT_EQ(refusal([&] { Powiaz_dokument(st(), pb, p.rodzaj, p.nr); }), p.odmowa) << p.nr.toStdString();
        EXPECT_EQ(number("select ID_DOK from L_POBYT where ID_PB = :P", {{"P", pb}}), p.id_dok);
    }
}
