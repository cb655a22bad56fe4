// The invoice and receipt printouts' readers: what they gather from the document tables, and the
// euro conversion.
#include "documents/Druk_faktura.h"
#include "documents/Druk_paragon_n.h"
#include "platform/messages/Odmowa.h"
#include "tests/documents/Faktura_testowa.h"

#include <gtest/gtest.h>

namespace {

// Accepts a comma as well as a point, so expected values can be written as printed ("100,00") or
// as stored ("1245.94").
Kwota K(const char* t) { return Kwota::z_tekstu(QString::fromUtf8(t)); }

// Turns the five address lines into a list, so one comparison covers them all and their order.
QStringList teksty(const std::array<QString, 5>& a) { return QStringList(a.begin(), a.end()); }

class Druk_faktury : public Faktura_testowa {};

TEST_F(Druk_faktury, SalesInvoiceUnderItsSettings) {
    faktura_ze_stawkami();
    // The readers look at the settings when called, so these must be set before the first read;
    // the second half of the test relies on the same thing.
    Taksa_na_dokumentach = Drukuj_kod_kraju = Drukuj_uwagi_fa = "T";
    Tekst_dodatkowy_fa = "Dziękujemy za pobyt";
    // The memo is one text with a line break, and the reader has to split it into separate footer
    // lines without leaving the carriage return behind.
    sql("update SYSTEM_2 set UWAGI_DOK = :U", {{"U", "Konto: 12 3456\r\nDziękujemy"}});
    Stanowisko s = st();
    const Faktura_do_druku f = Czytaj_fakture_do_druku(s, 1);
    EXPECT_FALSE(f.zakup);
    EXPECT_TRUE(f.ceny_netto);
    EXPECT_EQ(f.tytul, "Faktura VAT sprzedaży nr 1/2026");
    EXPECT_EQ(f.data_wystawienia, "Data wystawienia: 2026-12-15");
    EXPECT_EQ(f.data_sprzedazy, "Data sprzedaży: 2026-12-14");
    EXPECT_EQ(f.naglowek[1], "ul. Długa 5, 00-950 Warszawa");
    EXPECT_EQ(f.miejsce, "Warszawa");
    EXPECT_EQ(teksty(f.sprzedawca),
              QStringList({"Hotel Pod Lipami", "Sp. z o.o.", "00-950 Warszawa", "ul.Długa 5", "NIP: PL 5250001009"}));
    // The buyer's tax number never takes the country code.
    EXPECT_EQ(teksty(f.nabywca),
              QStringList({"Biuro O'Connor", "i Wspólnicy", "30-001 Kraków", "ul.Floriańska 12", "NIP: 6760001234"}));
    EXPECT_EQ(f.forma_platnosci, "przelew");
    EXPECT_EQ(f.termin_platnosci, "2026-12-29");
    EXPECT_EQ(f.wystawil, "Anna Kowalska");
    EXPECT_EQ(f.odebral, "Jan O'Connor");
    EXPECT_EQ(f.uwagi, "Uwagi: płatne przelewem");
    EXPECT_EQ(f.tekst_dodatkowy, "Dziękujemy za pobyt");
    EXPECT_EQ(f.stopka, QStringList({"Konto: 12 3456", "Dziękujemy"}));
    EXPECT_EQ(f.brutto, K("100,00"));
    EXPECT_EQ(f.taksa, K("5,00"));
    EXPECT_TRUE(f.pokaz_taksy);
    // The words spell the gross and the fee together, 100,00 + 5,00, and begin with a space.
    EXPECT_EQ(f.slownie_zl, " sto pięć zł");
    EXPECT_EQ(f.slownie_gr, " zero gr");
    // Paid and remaining are the header's stored ZAP and DOZAP, so the remaining sum already holds
    // the fee.
    EXPECT_EQ(f.zaplacono, K("0"));
    EXPECT_EQ(f.pozostaje, K("105,00"));

    ASSERT_EQ(f.pozycje.size(), 2u);
    EXPECT_EQ(f.pozycje[0].nazwa, "Nocleg O'Hara");
    EXPECT_EQ(f.pozycje[0].stawka, "23,00");
    EXPECT_EQ(f.pozycje[0].sww, "55.10.10");
    // The price after the per-unit discount; an exempt rate by its type.
    EXPECT_EQ(f.pozycje[1].cena_netto, K("8,89"));
    EXPECT_EQ(f.pozycje[1].stawka, "zw.");
    EXPECT_EQ(Ilosc_druk(f.pozycje[1].ilosc), "1,125");
    ASSERT_EQ(f.stawki.size(), 2u);
    // The same rate reads "23%" in the summary but "23,00" on a line, while the exempt one is
    // "zw." in both.
    EXPECT_EQ(f.stawki[0].opis, "23%");
    EXPECT_EQ(f.stawki[0].vat, K("16,83"));
    EXPECT_EQ(f.stawki[1].opis, "zw.");
    EXPECT_EQ(f.stawki[0].brutto + f.stawki[1].brutto, f.brutto);

    // Settings off: no fee lines (the words still spell the fee), no country code, no remarks.
    Taksa_na_dokumentach = Drukuj_kod_kraju = Drukuj_uwagi_fa = "N";
    // The rows are unchanged since the first read, so any difference comes from the settings
    // alone.
    const Faktura_do_druku g = Czytaj_fakture_do_druku(s, 1);
    EXPECT_FALSE(g.pokaz_taksy);
    EXPECT_EQ(g.slownie_zl, " sto pięć zł");
    EXPECT_EQ(g.sprzedawca[4], "NIP: 5250001009");
    EXPECT_EQ(g.uwagi, "");
}

TEST_F(Druk_faktury, PurchaseInvoiceHasTheSupplierSellingToTheOwner) {
    dokument(2, "FZ", "B", "10.00", "2.30", "12.30", "4");
    linia(2, 1, "Pościel", "2", "5.00", "6.15", "A", "23", "10.00", "2.30", "12.30");
    // The settings and the extra text are switched on to show that a purchase leaves out the fee
    // and the text even so. The country code still applies, but it follows the owner, who is the
    // buyer here.
    Drukuj_kod_kraju = Taksa_na_dokumentach = "T";
    Tekst_dodatkowy_fa = "Dziękujemy";
    Stanowisko s = st();
    const Faktura_do_druku f = Czytaj_fakture_do_druku(s, 2);
    EXPECT_TRUE(f.zakup);
    EXPECT_FALSE(f.ceny_netto);
    EXPECT_EQ(f.tytul, "Faktura VAT zakupu nr 2/2026");
    EXPECT_EQ(f.nr_dostawcy, "Nr dokumentu dostawcy: FV-77/12");
    EXPECT_EQ(f.sprzedawca[0], "Biuro O'Connor");
    EXPECT_EQ(f.sprzedawca[4], "NIP: 6760001234");
    EXPECT_EQ(f.nabywca[0], "Hotel Pod Lipami");
    EXPECT_EQ(f.nabywca[4], "NIP: PL 5250001009");
    // The signatures swap along with the parties: the person in ODB issued the invoice and the
    // user received it.
    EXPECT_EQ(f.wystawil, "Jan O'Connor");
    EXPECT_EQ(f.odebral, "Anna Kowalska");
    // No letterhead, place, memo, extra text or fee.
    EXPECT_EQ(f.naglowek[0], "");
    EXPECT_EQ(f.miejsce, "");
    EXPECT_TRUE(f.stopka.isEmpty());
    EXPECT_EQ(f.tekst_dodatkowy, "");
    EXPECT_FALSE(f.pokaz_taksy);
    EXPECT_EQ(f.pozycje[0].cena_brutto, K("6,15"));
}

TEST_F(Druk_faktury, SixRatesPrintTheFirstFiveByCodeWithTheInvoicesOwnTotals) {
    dokument(6, "FS", "N", "60.00", "0", "60.00");
    // Inserted out of order, so the reader has to sort: A, B, C, D, X, Z, of which Z is the sixth
    // and drops out. VAT_P is 0 in each row, yet A must give "23%", so the description follows the
    // code and not the stored percentage.
    for (const char* kod : {"X", "A", "D", "C", "Z", "B"}) ptu(6, kod, "0", "10.00", "0", "10.00");
    Stanowisko s = st();
    const Faktura_do_druku f = Czytaj_fakture_do_druku(s, 6);
    QStringList opisy;
    for (const Stawka_faktury_druk& w : f.stawki) opisy << w.opis;
    EXPECT_EQ(opisy, QStringList({"23%", "8%", "5%", "0%", "ex"}));
    // The five printed rates add up to only 50,00; the total must come from the header.
    EXPECT_EQ(f.brutto, K("60,00"));
    EXPECT_TRUE(f.pozycje.empty());
}

// Lines whose own sums round otherwise than the stored VAT rows and totals (a night billed net, a
// one-night line of a multi-night stay): the printout carries the stored figures, summary and
// payment alike.
TEST_F(Druk_faktury, PrintoutsCarryTheStoredFiguresNotTheLinesSums) {
    struct Przypadek {
        const char* opis;
        int id;
        const char* typ;
        const char* cena;
        const char* netto;  // the header as stored
        const char* vat;
        const char* brutto;
        const char* zap;
        const char* dozap;
    };
    // Each header agrees with itself, as in 1160.01 + 85.93 = 1245.94 with 1000.00 + 245.94 paid
    // and remaining, but not with the lines added below. A reader that summed the lines would fail
    // in every case.
    const Przypadek przypadki[] = {
        {"sales invoice billed net", 11, "FS", "N", "1160.01", "85.93", "1245.94", "1000.00", "245.94"},
        {"sales invoice billed gross", 12, "FS", "B", "48.20", "9.01", "57.21", "0", "57.21"},
        {"purchase invoice", 13, "FZ", "N", "1160.01", "85.93", "1245.94", "1245.94", "0"},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.opis);
        dokument(c.id, c.typ, c.cena, c.netto, c.vat, c.brutto, "0", c.zap, c.dozap);
        // Three nights of 386,67 net at 8 %: the lines sum to 1 160,01 / 92,79 / 1 252,80.
        for (int i = 1; i <= 3; ++i)
            linia(c.id, i, "Nocleg", "1", "386.67", "417.60", "D", "8", "386.67", "30.93", "417.60");
        // The VAT row repeats the header's figures, so the lines are the only source that differs.
        ptu(c.id, "D", "8", c.netto, c.vat, c.brutto);
        Stanowisko s = st();
        const Faktura_do_druku f = Czytaj_fakture_do_druku(s, c.id);
        ASSERT_EQ(f.stawki.size(), 1u);
        EXPECT_EQ(f.stawki[0].netto, K(c.netto));
        EXPECT_EQ(f.stawki[0].vat, K(c.vat));
        EXPECT_EQ(f.stawki[0].brutto, K(c.brutto));
        EXPECT_EQ(f.netto.tekst() + " " + f.vat.tekst() + " " + f.brutto.tekst(),
                  K(c.netto).tekst() + " " + K(c.vat).tekst() + " " + K(c.brutto).tekst());
        EXPECT_EQ(f.zaplacono, K(c.zap));
        EXPECT_EQ(f.pozostaje, K(c.dozap));
        // The fee is 0 here, so the words spell the stored gross alone.
        EXPECT_EQ(f.slownie_zl, Slownie_zl(K(c.brutto)));
    }
    // The receipt: its stored amount, not its lines' sum.
    dokument(14, "PA", "B", "1160.01", "85.93", "1245.94");
    for (int i = 1; i <= 3; ++i) linia(14, i, "Nocleg", "1", "386.67", "417.60", "D", "8", "386.67", "30.93", "417.60");
    Stanowisko s = st();
    // The lines would give 1252.80.
    EXPECT_EQ(Czytaj_paragon_do_druku(s, 14).brutto, K("1245.94"));
}

// SetUp() writes no documents, so number 99 cannot exist; both readers must throw a refusal
// instead of returning an empty printout.
TEST_F(Druk_faktury, MissingInvoiceIsRefused) {
    Stanowisko s = st();
    EXPECT_THROW(Czytaj_fakture_do_druku(s, 99), msg::Odmowa);
    EXPECT_THROW(Czytaj_paragon_do_druku(s, 99), msg::Odmowa);
}

TEST(Druk_faktury_teksty, QuantitiesRatesAndEuroCents) {
    const struct {
        const char* ilosc;
        const char* tekst;
    } ilosci[] = {{"2", "2,00"}, {"1.125", "1,125"}, {"1.5", "1,50"}, {"0.001", "0,001"}, {"-3.25", "-3,25"}};
    // At least two decimals are printed, and a third only when it is not zero: 1.5 gives "1,50"
    // but 1.125 stays "1,125".
    for (const auto& i : ilosci) EXPECT_EQ(Ilosc_druk(*db::Decimal::parse(i.ilosc)), i.tekst) << i.ilosc;

    // Rates are whole numbers of ten-thousandths, so 40000 means 4,0000 zł for a euro and 1 is the
    // smallest rate there is.
    const struct {
        const char* zl;
        Kurs_euro_4 kurs;
        const char* euro;
    } kwoty[] = {{"10,00", 40000, "2,50"},           {"0,02", 40000, "0,01"},  {"0,01", 40000, "0,00"},
                 {"100,00", 43210, "23,14"},         {"-0,02", 40000, "0,00"}, {"-0,06", 40000, "-0,01"},
                 {"1234567,89", 1, "12345678900,00"}};
    // Exact halves round upwards, also below zero: 0,02 / 4 = 0,005 gives 0,01, while -0,005 gives
    // 0,00 and -0,015 gives -0,01. Rounding away from zero would break the two negative cases.
    for (const auto& k : kwoty) EXPECT_EQ(Na_euro(K(k.zl), k.kurs).tekst(), k.euro) << k.zl << " " << k.kurs;

    const struct {
        const char* tekst;
        Kurs_euro_4 kurs;  // 0: refused
    } kursy[] = {{"4,0000", 40000}, {"4.5", 45000}, {"4.1234", 41234}, {" 4 ", 40000},
                 {"0", 0},          {"0,00001", 0}, {"-1", 0},         {"abc", 0},
                 {"", 0},           {"4,1,2", 0},   {"4,12349", 0},    {"99999999999999999", 0}};
    // Zero can mark a refusal because a zero rate is itself refused. Spaces around the number and
    // either decimal sign pass, but a fifth decimal is refused rather than rounded, as is a number
    // too large.
    for (const auto& k : kursy) {
        if (k.kurs)
            EXPECT_EQ(Kurs_z_tekstu(k.tekst), k.kurs) << k.tekst;
        else
            EXPECT_THROW(Kurs_z_tekstu(k.tekst), msg::Odmowa) << k.tekst;
    }
    EXPECT_EQ(Tekst_kursu(40000), "4,0000");
    EXPECT_EQ(Tekst_kursu(43215), "4,3215");
}

TEST_F(Druk_faktury, EuroRecomputesLinesVatTableAndPayments) {
    // 2 x 10,00 net at 23 %, and a line of 0,02 net; the fee is never converted.
    dokument(3, "FS", "N", "20.02", "4.60", "24.62", "5", "10.00", "14.62");
    linia(3, 1, "Kolacja", "2", "10.00", "12.30", "A", "23", "20.00", "4.60", "24.60");
    linia(3, 2, "Woda", "1", "0.02", "0.02", "A", "23", "0.02", "0", "0.02");
    ptu(3, "A", "23", "20.02", "4.60", "24.62");
    Taksa_na_dokumentach = "T";
    Stanowisko s = st();
    Zapisz_kurs_faktury(s, 3, Kurs_z_tekstu("4,0000"));
    // The column holds the rate itself, 4, and not the ten-thousandths; Kurs_faktury() turns it
    // back into 40000.
    EXPECT_EQ(tekst("select EURO from L_DOKUMENTY where ID_DOK = 3"), "4");
    EXPECT_EQ(Kurs_faktury(s, 3), 40000);

    Faktura_do_druku f = Czytaj_fakture_w_euro(s, 3, 40000);
    ASSERT_EQ(f.pozycje.size(), 2u);
    const Pozycja_faktury_druk& p = f.pozycje[0];
    // At 4,0000 the price 10.00 becomes 2,50, two of them 5,00, and 23 % of that is 1,15.
    EXPECT_EQ(p.cena_netto.tekst() + " " + p.netto.tekst() + " " + p.vat.tekst() + " " + p.brutto.tekst(),
              "2,50 5,00 1,15 6,15");
    // 0.02 / 4 is exactly half a cent and rounds up, so the line does not vanish from the euro
    // total.
    EXPECT_EQ(f.pozycje[1].cena_netto, K("0,01"));
    // The rate's VAT is computed on its summed net: 5,01 gives 1,15.
    ASSERT_EQ(f.stawki.size(), 1u);
    EXPECT_EQ(f.stawki[0].netto.tekst() + " " + f.stawki[0].vat.tekst() + " " + f.stawki[0].brutto.tekst(),
              "5,01 1,15 6,16");
    EXPECT_EQ(f.brutto, K("6,16"));
    EXPECT_EQ(f.netto + f.vat, f.brutto);
    // The fee setting is on, yet the euro printout hides the fee, and the words below spell 6,16
    // without it.
    EXPECT_FALSE(f.pokaz_taksy);
    EXPECT_EQ(f.slownie_zl, " sześć Euro");
    EXPECT_EQ(f.slownie_gr, " szesnaście Cent");
    EXPECT_EQ(f.naglowek[0], "HOTEL POD LIPAMI");

    // Paid and remaining always add up to the euro total.
    const struct {
        // Remaining is what is left of the euro total: 6,16 - 2,50 = 3,66. In the last case 30.00
        // would convert to 7,50, so paid is held at the total and remaining stays at zero instead
        // of going negative.
        const char *zap, *dozap, *zaplacono, *pozostaje;
    } platnosci[] = {{"10.00", "14.62", "2,50", "3,66"},
                     {"24.62", "0", "6,16", "0,00"},
                     {"0", "24.62", "0,00", "6,16"},
                     {"30.00", "0", "6,16", "0,00"}};
    for (const auto& z : platnosci) {
        // Only the payment fields change, so the total stays 6,16 through all the cases.
        sql(QStringLiteral("update L_DOKUMENTY set ZAP = %1, DOZAP = %2 where ID_DOK = 3").arg(z.zap, z.dozap));
        f = Czytaj_fakture_w_euro(s, 3, 40000);
        EXPECT_EQ(f.zaplacono.tekst(), z.zaplacono) << z.zap;
        EXPECT_EQ(f.pozostaje.tekst(), z.pozostaje) << z.zap;
    }
}

TEST_F(Druk_faktury, ReceiptReaderTakesTheCatalogueRemarkAndTheFee) {
    dokument(4, "PA", "B", "40.65", "9.35", "50.00", "4");
    // The line carries both a note of its own and a catalogue remark; the receipt must show the
    // catalogue one, "z katalogu 1".
    linia(4, 1, "Obiad", "3", "10.00", "12.30", "A", "23", "29.27", "6.73", "36.90", "0.30", "notatka linii");
    linia(4, 2, "Bilet", "1", "13.10", "13.10", "Z", "0", "13.10", "0", "13.10");
    Taksa_na_dokumentach = Drukuj_uwagi_pa = "T";
    Stanowisko s = st();
    Paragon_do_druku p = Czytaj_paragon_do_druku(s, 4);
    EXPECT_EQ(p.tytul, "Paragon nr 4/2026");
    // The date shown is the seeded DATA_SPR, the 14th, and not DATA_WST, the 15th.
    EXPECT_EQ(p.data, "Data wystawienia: 2026-12-14");
    EXPECT_EQ(p.forma_platnosci, "Forma płatności: przelew");
    EXPECT_EQ(p.uwagi, "Uwagi: płatne przelewem");
    EXPECT_TRUE(p.pokaz_taksy);
    EXPECT_EQ(p.taksa, K("4,00"));
    ASSERT_EQ(p.pozycje.size(), 2u);
    // The gross price less the per-unit discount: 12.30 - 0.30.
    EXPECT_EQ(p.pozycje[0].cena_brutto, K("12,00"));
    EXPECT_EQ(p.pozycje[0].uwagi, "z katalogu 1");
    EXPECT_EQ(p.pozycje[1].stawka, "zw.");
    Taksa_na_dokumentach = "N";
    // The remarks setting stays on here, so this checks that an empty remark leaves no bare
    // "Uwagi: " label behind.
    sql("update L_DOKUMENTY set UWAGI = '' where ID_DOK = 4");
    p = Czytaj_paragon_do_druku(s, 4);
    EXPECT_FALSE(p.pokaz_taksy);
    EXPECT_EQ(p.uwagi, "");
}

}  // namespace
