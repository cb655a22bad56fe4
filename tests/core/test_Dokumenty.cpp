/*
 * These tests run the document rules against a test database: VAT summaries, payment posting,
 * stock checks, overdue days and the row holds taken before a save. Most of them put lines into
 * the workstation's temporary tables, call a rule, then read the rows it wrote back through the
 * shared Proc->Query2. Amounts are compared as text or in grosze, so a difference of one grosz
 * shows. The later tests pass an explicit Stanowisko and open a second transaction or connection
 * to see what a rule holds, and that it leaves the commit to its caller.
 */
#include "core/Dokumenty.h"
#include "core/Procedury.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "tests/support/db/TestDatabase.h"

namespace {

// The first ten digits are weighted 1, 3, 7, 9, 1, 3, 7, 9, 1, 3 and the last digit brings the sum
// up to a multiple of ten. For 44051401359 the sum is 101, so the check digit is 9, and the same
// number ending in 8 is refused.
TEST(Sprawdz_pesel, CheckDigit) {
    EXPECT_EQ(Sprawdz_pesel("44051401359"), 1);
    EXPECT_EQ(Sprawdz_pesel("02070803628"), 1);
    EXPECT_EQ(Sprawdz_pesel("44051401358"), 0);
    EXPECT_EQ(Sprawdz_pesel("02070803620"), 0);
    EXPECT_EQ(Sprawdz_pesel("90090515836"), 1);  // check digit 6 from a sum ending in 4
    // Not eleven digits: a plain "wrong", never a crash.
    for (const char* zly : {"", "4405140135", "440514013590", "4405140135X", " 4051401359", "４4051401359"})
        EXPECT_EQ(Sprawdz_pesel(QString::fromUtf8(zly)), 0) << zly;
}

// The last argument picks the basis. With 1 the net amount counts: 1,00 at 25 % gives 0,25 of VAT
// and 1,25 gross, and the 1,26 passed as gross has no effect. With 2 the gross amount counts:
// 12,20 at 22 % holds 12,20 * 22 / 122 = 2,20 of VAT, which leaves 10,00 net.
TEST(Licz_stawke, NetAndGrossBasis) {
    const Suma_stawki_vat n = Licz_stawke("A", 25, Kwota::z_tekstu("1,00"), Kwota::z_tekstu("1,26"), 1);
    EXPECT_EQ(n.netto.grosze(), 100);
    EXPECT_EQ(n.vat.grosze(), 25);
    EXPECT_EQ(n.brutto.grosze(), 125);
    const Suma_stawki_vat b = Licz_stawke("B", 22, Kwota(), Kwota::z_tekstu("12,20"), 2);
    EXPECT_EQ(b.netto.grosze(), 1000);
    EXPECT_EQ(b.vat.grosze(), 220);
    EXPECT_EQ(b.brutto.grosze(), 1220);
    // The sign must survive when the whole part is zero: -5 grosze has 0 zlotys, and a sign taken
    // from that part alone would be lost.
    EXPECT_EQ(Kwota::z_groszy(-5).tekst(), "-0,05");
    EXPECT_EQ(Kwota::z_groszy(123450).tekst(), "1234,50");
}

// Fixture for the tests that need the database. It gives every test the same user, numbering mode
// and four VAT rates, and has short helpers that write temporary lines and read back the summary
// and the cash register.
class Dokumenty : public testdb::DbTest {
protected:
    msg::MessageRecorder boxes;  // a failing statement must not wait for a click
    // A message nobody expected fails the test even when its other checks passed. A test that
    // provokes a message therefore declares its own recorder, so that this one stays empty.
    void TearDown() override {
        EXPECT_TRUE(boxes.messages().empty()) << boxes.lastText().toStdString();
        DbTest::TearDown();
    }
    // The rates are replaced rather than added to, because the expected summaries are worked out
    // from exactly these four: A 25 %, B 22 %, C 7 % and Z 0 %. Only Z is of type Z.
    void SetUp() override {
        DbTest::SetUp();
        Kod_uzytkownika = "ABC";
        Sposob_numeracji = "N";
        Wykonaj_sql("delete from L_VAT");
        // Inserted out of code order: the rates follow the table's own order.
        for (auto [kod, p] : {std::pair{"B", 22}, {"A", 25}, {"C", 7}, {"Z", 0}})
            Wykonaj_sql("insert into L_VAT (KOD_VAT, VAT_P, TYP) values (:K, :P, :T)",
                        {{"K", kod}, {"P", p}, {"T", QString(kod) == "Z" ? "Z" : "N"}});
    }
    // Amounts are passed as text, so the test itself never takes them through a double. Each line
    // gets position number 1, so a test cannot tell lines apart by NR_POZ.
    void linia(const QString& kod, const QString& netto, const QString& brutto, const QString& str = "",
               const QString& komp = "TESTKOMP") {
        Wykonaj_sql("insert into TEMP_01 (KOMP, NR_POZ, KOD_VAT, WART_NU, WART_BU, STR) values (:C, 1, :K, :N, :B, :S)",
                    {{"C", komp}, {"K", kod}, {"N", netto}, {"B", brutto}, {"S", str}});
    }
    // Columns ending in _1 hold the line before the correction and those ending in _3 the line
    // after it. The codes are given separately because a correction may move a line to another
    // rate.
    void linia_kor(const QString& k1, const QString& n1, const QString& b1, const QString& k3, const QString& n3,
                   const QString& b3) {
        Wykonaj_sql(
            "insert into TEMP_02 (KOMP, NR_POZ, KOD_VAT_1, WART_NU_1, WART_BU_1, KOD_VAT_3, WART_NU_3, "
            "WART_BU_3) values ('TESTKOMP', 1, :K1, :N1, :B1, :K3, :N3, :B3)",
            {{"K1", k1}, {"N1", n1}, {"B1", b1}, {"K3", k3}, {"N3", n3}, {"B3", b3}});
    }
    // "kod netto/vat/brutto" of a document's rows in their order.
    QStringList ptu(int id) {
        // Otworz_Query2 returns the number of rows, and the loop seeks to each by index. The rows
        // are copied out as text, because the next query opened on Query2 replaces them.
        const int n =
            Otworz_Query2("select KOD_VAT, WART_N, WART_V, WART_B from L_PTU where ID_DOK = :ID", {{"ID", id}});
        QStringList w;
        for (int i = 0; i < n; ++i) {
            Proc->Query2.seek(i);
            w << Proc->Query2.asString("KOD_VAT") + " " + Proc->Query2.asString("WART_N") + "/" +
                     Proc->Query2.asString("WART_V") + "/" + Proc->Query2.asString("WART_B");
        }
        return w;
    }
    // One cash register row, copied out of the query so that it can be compared with a later state
    // after Query2 has been used again.
    struct Wiersz {
        int id;
        QString typ;
        int nr;
        QString wart, tytul, caly;
    };
    std::vector<Wiersz> kasa(int id_dok) {
        // Ordering by ID_KASA gives the rows fixed places, so tests can address them as w[0] and
        // w[1].
        const int n = Otworz_Query2("select * from L_KASA where ID_DOK = :ID order by ID_KASA", {{"ID", id_dok}});
        std::vector<Wiersz> w;
        for (int i = 0; i < n; ++i) {
            Proc->Query2.seek(i);
            w.push_back({int(Proc->Query2.asInt("ID_KASA")), Proc->Query2.asString("TYP_DK"),
                         int(Proc->Query2.asInt("NR_DK")), Proc->Query2.asString("WART"),
                         Proc->Query2.asString("TYTUL"), Proc->Query2.asString("CALY_NR_DK")});
        }
        return w;
    }
};

TEST_F(Dokumenty, VatSummaryOfNetAndGrossDocuments) {
    // Net: two lines of 0.50 at 25 % (0.63 gross each); the rate's VAT comes from the sum.
    linia("A", "0.50", "0.63");
    // The sum of 1.00 net at 25 % gives 1.25 gross, while adding the lines' own gross amounts
    // would give 1.26. The expected row therefore shows that VAT is counted once per rate and not
    // per line.
    linia("A", "0.50", "0.63");
    // Its 9.99 must not reach the summary: the temporary tables are shared, and KOMP tells whose
    // line it is.
    linia("A", "9.99", "9.99", "", "INNYKOMP");  // another workstation's line
    Zapisz_ptu(1, 1);
    EXPECT_EQ(ptu(1), QStringList{"A 1.00/0.25/1.25"});
    const Sumy_zawartosci s = Pokaz_sumy_zawartosci(1, "C");
    EXPECT_EQ(s.netto.tekst(), "1,00");
    EXPECT_EQ(s.brutto.tekst(), "1,25");

    // Gross: 12.20 at 22 %.
    Czysc_temp(1);
    linia("B", "10.00", "12.20");
    Zapisz_ptu(2, 2);
    EXPECT_EQ(ptu(2), QStringList{"B 10.00/2.20/12.20"});

    // Two rates: rows in the order of L_VAT, none for a rate without lines; a zero sum gets a row.
    linia("A", "8.00", "10.00", "L");
    // A line worth nothing still counts as a line, so rate C is expected with a row of zeros,
    // while Z, which has no line, gets none.
    linia("C", "0.00", "0.00", "P");
    Zapisz_ptu(3, 2);
    QStringList oczekiwane;
    // The expected rows are sorted by the code list the program itself reads, so the test does not
    // assume which order the table returns.
    for (const QString& kod : Wczytaj_kody_vat_korekty())  // the table's own order
        for (const QString w : {"B 10.00/2.20/12.20", "A 8.00/2.00/10.00", "C 0.00/0.00/0.00"})
            if (w.startsWith(kod + " ")) oczekiwane << w;
    EXPECT_EQ(ptu(3), oczekiwane);
    EXPECT_EQ(Pokaz_sumy_zawartosci(2, "L").brutto.grosze(), 1000);
    EXPECT_EQ(Pokaz_sumy_zawartosci(2, "P").brutto.grosze(), 0);
    // "C" takes the lines of both sides and those with no side: 12.20 + 10.00 + 0.00 = 22.20. "L"
    // and "P" above take their own side only.
    EXPECT_EQ(Pokaz_sumy_zawartosci(2, "C").brutto.grosze(), 2220);
}

TEST_F(Dokumenty, VatSummaryOfCorrections) {
    // Unchanged rate B writes nothing; a line moved from A to C writes -A and +C.
    linia_kor("B", "10.00", "12.20", "B", "10.00", "12.20");
    // In gross mode the 10.00 moved to rate C holds 10.00 * 7 / 107 = 0.65 of VAT, so its net is
    // 9.35. Rate A loses 8.00 net and 2.00 VAT for the same gross.
    linia_kor("A", "8.00", "10.00", "C", "9.35", "10.00");
    Zapisz_ptu_korekty(5, 2);
    const QStringList kor = ptu(5);
    EXPECT_EQ(kor.size(), 2);
    EXPECT_TRUE(kor.contains("A -8.00/-2.00/-10.00"));
    EXPECT_TRUE(kor.contains("C 9.35/0.65/10.00"));

    // The rows add up to the correction shown on the editor, in gross as in net mode.
    for (int tryb : {1, 2}) {
        // Lines and rows of the previous mode are removed first, otherwise the second pass would
        // add up both.
        Czysc_temp(2);
        Wykonaj_sql("delete from L_PTU");
        linia_kor("A", "0.33", "0.41", "A", "0.50", "0.63");
        linia_kor("A", "0.33", "0.41", "A", "0.50", "0.63");
        // This line changes from B to A at the same net, so rounding is tested across two rates.
        // Net amounts total 1.77 before and 2.11 after, a net correction of 0.34 in net mode.
        linia_kor("B", "1.11", "1.35", "A", "1.11", "1.39");
        Zapisz_ptu_korekty(6, tryb);
        const Sumy_korekty k = Pokaz_sumy_korekty(tryb);
        Otworz_Query2("select sum(WART_N) as N, sum(WART_V) as V, sum(WART_B) as B from L_PTU where ID_DOK = 6");
        EXPECT_EQ(Kwota::z_pola(Proc->Query2, "N"), k.netto[Sumy_korekty::Korekta]) << tryb;
        EXPECT_EQ(Kwota::z_pola(Proc->Query2, "V"), k.vat[Sumy_korekty::Korekta]) << tryb;
        EXPECT_EQ(Kwota::z_pola(Proc->Query2, "B"), k.brutto[Sumy_korekty::Korekta]) << tryb;
        // The correction shown must equal the difference of the two gross totals shown beside it,
        // without a grosz lost in rounding.
        EXPECT_EQ(k.brutto[Sumy_korekty::Po] - k.brutto[Sumy_korekty::Przed], k.brutto[Sumy_korekty::Korekta]);
    }
}

// Amounts of more than 15 digits fit the columns but not a double: through doubles the summary
// wrote 100000000000000.00 for the first line, and the register 12345678901234.60.
TEST_F(Dokumenty, AmountsBeyondWhatADoubleHoldsKeepEveryGrosz) {
    struct Przypadek {
        const char *kod, *netto, *brutto;
        int tryb;
        const char* wiersz;
    };
    // The second case also pins the rounding: 25 % of 10000000000000.50 is 2500000000000.125,
    // which goes up to .13. In the third, 22/122 of the gross is 2226269965796.396, written as
    // .40, and the net is what remains of the gross.
    const Przypadek przypadki[] = {
        {"Z", "99999999999999.99", "99999999999999.99", 1, "Z 99999999999999.99/0.00/99999999999999.99"},
        {"A", "10000000000000.50", "0", 1, "A 10000000000000.50/2500000000000.13/12500000000000.63"},
        {"B", "0", "12345678901234.56", 2, "B 10119408935438.16/2226269965796.40/12345678901234.56"},
    };
    for (const Przypadek& p : przypadki) {
        Czysc_temp(1);
        linia(p.kod, p.netto, p.brutto);
        Zapisz_ptu(10, p.tryb);
        EXPECT_EQ(ptu(10), QStringList{p.wiersz});
        // The document number is the same in each pass, so its row has to go before the next case
        // is written.
        Usun_ptu(10);
    }
    // The same limit is checked on the payment path, from a text with spaces between the thousands
    // down to the register row and the amount read back.
    Zaplata_dokumentu("wpłata", Kwota::z_tekstu("12 345 678 901 234,56"), Kwota::z_tekstu("12 345 678 901 234,56"), 1,
                      "FS", "1/2024", Data_dzis(), "gotówka", 0, 0);
    ASSERT_EQ(kasa(1).size(), 1u);
    EXPECT_EQ(kasa(1)[0].wart, "12345678901234.56");
    EXPECT_EQ(Kwota_zaplacona(1).tekst(), "12345678901234,56");
}

TEST_F(Dokumenty, TotalsAndVatCodes) {
    EXPECT_EQ(Suma_baru(), "0,00");
    Wykonaj_sql("insert into TEMP_11 (KOMP, WART_B) values ('TESTKOMP', 12.5)");
    Wykonaj_sql("insert into TEMP_11 (KOMP, WART_B) values ('TESTKOMP', 0.25)");
    // This line belongs to another workstation; counted in, it would make the bar total 112,75
    // instead of 12,75.
    Wykonaj_sql("insert into TEMP_11 (KOMP, WART_B) values ('INNYKOMP', 100)");
    EXPECT_EQ(Suma_baru(), "12,75");
    Wykonaj_sql("insert into TEMP_12 (KOMP, KOSZT) values ('TESTKOMP', 3.1)");
    EXPECT_EQ(Suma_telefonow(), "3,10");
    QStringList kody = Wczytaj_kody_vat_korekty();
    kody.sort();
    EXPECT_EQ(kody, (QStringList{"A", "B", "C", "Z"}));
    EXPECT_EQ(Typ_vat("Z"), "Z");
    EXPECT_EQ(Typ_vat("A"), "N");
    // A code the table does not hold is treated as an ordinary rate, not as an error.
    EXPECT_EQ(Typ_vat("Q"), "N");
}

TEST_F(Dokumenty, PaymentPostingPaths) {
    const QString data = Data_dzis();
    // Shortens the calls: p is the amount paid, t the amount due. Document 2 is posted as a
    // purchase invoice (FZ), all others as sales invoices (FS).
    auto zaplata = [&](const QString& kier, double p, double t, int id, const QString& forma) {
        Zaplata_dokumentu(kier, Kwota::z_liczby(p), Kwota::z_liczby(t), id, id == 2 ? "FZ" : "FS", "12/" + data.left(4),
                          data, forma, 0, 0);
    };
    // A KP with number 1 already exists this year under document 99, so the first KP posted below
    // must get number 2. The row also shows at the end that other documents are left alone.
    Wykonaj_sql("insert into L_KASA (ID_DOK, TYP_DK, NR_DK, DATA, ROK, WART) values (99, 'KP', 1, :D, :R, 5)",
                {{"D", data}, {"R", data.left(4).toInt()}});

    zaplata("wpłata", 100, 100, 1, "gotówka");
    auto w = kasa(1);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].typ, "KP");
    EXPECT_EQ(w[0].wart, "100.00");
    EXPECT_EQ(w[0].nr, 2);
    EXPECT_EQ(w[0].tytul, "Zapłata do dokumentu FS nr 12/" + data.left(4));
    EXPECT_EQ(w[0].caly, "2/" + data.left(4));
    const int pierwszy = w[0].id;

    // Saving a document again must not book the payment twice or use up a number: both the key and
    // the number of the row stay.
    zaplata("wpłata", 100, 100, 1, "gotówka");  // saved again unchanged
    w = kasa(1);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].id, pierwszy);
    EXPECT_EQ(w[0].nr, 2);

    zaplata("wpłata", 40, 100, 1, "gotówka");  // part payment: same row, new amount
    w = kasa(1);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].id, pierwszy);
    EXPECT_EQ(w[0].wart, "40.00");

    zaplata("wpłata", 100, 100, 1, "przelew");  // paid in full by transfer
    w = kasa(1);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].typ, "BP");
    EXPECT_EQ(w[0].wart, "100.00");
    // BP rows are numbered in a series of their own, so this one starts at 1 although KP numbers
    // are already in use.
    EXPECT_EQ(w[0].nr, 1);

    zaplata("wpłata", 40, 100, 1, "przelew");  // a part payment goes to the cash desk
    w = kasa(1);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].typ, "KP");
    EXPECT_EQ(w[0].wart, "40.00");
    EXPECT_EQ(w[0].nr, 2);  // freed with the deleted row, dated today: used again

    // A card payment keeps no row in the cash register, so the KP of the previous step is removed
    // and nothing replaces it.
    zaplata("wpłata", 100, 100, 1, "karta");
    EXPECT_TRUE(kasa(1).empty());
    zaplata("wpłata", 100, 100, 1, "gotówka");
    // An amount of zero withdraws the payment: the row made a line earlier is deleted, not set to
    // 0.00.
    zaplata("wpłata", 0, 100, 1, "gotówka");
    EXPECT_TRUE(kasa(1).empty());

    // Purchase invoice by transfer: BW, kept on saving again.
    zaplata("wypłata", 250, 250, 2, "przelew");
    w = kasa(2);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].typ, "BW");
    zaplata("wypłata", 250, 250, 2, "przelew");
    ASSERT_EQ(kasa(2).size(), 1u);
    EXPECT_EQ(kasa(2)[0].id, w[0].id);

    // Returned overpayment.
    zaplata("wypłata_zwrot", 30, 30, 3, "gotówka");
    w = kasa(3);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].typ, "KW");
    EXPECT_TRUE(w[0].tytul.startsWith("Zwrot nadpłaty do dokumentu FS nr "));

    // Two own rows of the kind: the earlier stays and carries the amount. A later payment of the
    // document (an unmarked row) is neither touched nor paid again.
    for (const char* d : {"2024-01-02", "2024-01-01"})
        Wykonaj_sql("insert into L_KASA (ID_DOK, TYP_DK, NR_DK, DATA, WART, Z_DOK) values (4, 'KP', 50, :D, 10, 'T')",
                    {{"D", d}});
    // This row has no Z_DOK mark, so it counts as a payment made later and not as the document's
    // own.
    Wykonaj_sql("insert into L_KASA (ID_DOK, TYP_DK, NR_DK, DATA, WART) values (4, 'BP', 51, '2024-01-03', 30)");
    // Of the 100 paid in all, 30 is already covered by the later BP, so the document's own KP must
    // carry 70. Of the two KP rows of 10 the one dated 2024-01-01 stays, though it was inserted
    // second: the date decides, not the key.
    zaplata("wpłata", 100, 100, 4, "gotówka");
    w = kasa(4);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].wart, "70.00");
    EXPECT_EQ(w[1].typ, "BP");
    EXPECT_EQ(w[1].wart, "30.00");
    Otworz_Query2("select DATA from L_KASA where ID_DOK = 4 and TYP_DK = 'KP'");
    EXPECT_EQ(Proc->Query2.asString("DATA"), "2024-01-01");
    ASSERT_EQ(kasa(99).size(), 1u);  // other documents' rows are never touched
}

TEST_F(Dokumenty, NegativePaymentIsRefusedAndWritesNothing) {
    // This recorder takes the expected refusal, so the fixture's own one stays empty and TearDown
    // does not fail the test.
    msg::MessageRecorder wlasne;
    msg::guarded([] {
        Zaplata_dokumentu("wpłata", Kwota::z_groszy(-500), Kwota::z_groszy(10000), 1, "FS", "1/2024", "2024-03-01",
                          "gotówka", 0, 0);
    });
    EXPECT_EQ(wlasne.lastText(), "Kwota zapłaty nie może być ujemna !");
    // The refusal has to come before any write, hence the count over the whole register and not
    // just over document 1.
    Otworz_Query2("select count(*) as N from L_KASA");
    EXPECT_EQ(Proc->Query2.asInt("N"), 0);
}

// Inside the save's unit of work a later failure takes the register row back with the document.
TEST_F(Dokumenty, PaymentJoinsTheSavesUnitOfWork) {
    msg::MessageRecorder wlasne;
    msg::guarded([] {
        Jednostka_pracy([] {
            // The payment itself succeeds here; only the insert after it fails. If the payment
            // committed on its own, its row would outlive the failed save.
            Zaplata_dokumentu("wpłata", Kwota::z_groszy(10000), Kwota::z_groszy(10000), 1, "FS", "1/2024", Data_dzis(),
                              "gotówka", 0, 0);
            Wykonaj_sql("insert into L_DOKUMENTY (ID_DOK) values (null)");  // fails: no type
        });
    });
    // The failure is reported once, by the outermost guard, and not again by the unit of work
    // inside it.
    EXPECT_EQ(wlasne.messages().size(), 1u);
    Otworz_Query2("select count(*) as N from L_KASA");
    EXPECT_EQ(Proc->Query2.asInt("N"), 0);
}

TEST_F(Dokumenty, AmountPaid) {
    Wykonaj_sql("insert into L_KASA (ID_DOK, TYP_DK, WART) values (1, 'KP', 50)");
    Wykonaj_sql("insert into L_KASA (ID_DOK, TYP_DK, WART) values (1, 'KW', 20)");
    // A row with P set to 'P' is left out of the sum. The result is 50 - 20 = 30,00, where
    // counting this one would give 23,00.
    Wykonaj_sql("insert into L_KASA (ID_DOK, TYP_DK, WART, P) values (1, 'BW', 7, 'P')");
    Wykonaj_sql("insert into L_KASA (ID_DOK, TYP_DK, WART) values (2, 'BP', 1000)");
    EXPECT_EQ(Kwota_zaplacona(1).tekst(), "30,00");
    EXPECT_EQ(Kwota_zaplacona(3).tekst(), "0,00");
}

TEST_F(Dokumenty, StockChecksAddUpLinesOfOneGood) {
    Wykonaj_sql("insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, STAN_TW) values (901, 'T', 'TEST_PIWO', 5)");
    Wykonaj_sql("insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, STAN_TW) values (902, 'U', 'TEST_USLUGA', 0)");
    Wykonaj_sql("insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, STAN_TW) values (903, 'T', 'TEST_WODA', 2)");
    // Replaces the lines of the chosen table: tab 1 fills ILOSC of a document, any other value
    // ILOSC_2 of a correction.
    auto linie = [](std::vector<std::pair<int, double>> l, int tab) {
        Czysc_temp(tab);
        for (auto [tw, q] : l)
            Wykonaj_sql(tab == 1 ? "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC) values ('TESTKOMP', 1, :T, :Q)"
                                 : "insert into TEMP_02 (KOMP, NR_POZ, ID_TW, ILOSC_2) values ('TESTKOMP', 1, :T, :Q)",
                        {{"T", tw}, {"Q", q}});
    };
    linie({{901, 3}, {901, 3}}, 1);
    EXPECT_EQ(Sprawdz_stany(), 0);  // 6 of 5, though each line alone fits
    // 2.5 + 2.5 uses up the stock of 5 exactly, which is allowed. The service 902 has no stock to
    // run out of, and the unknown good 77777 does not block the save either.
    linie({{901, 2.5}, {901, 2.5}, {902, 100}, {77777, 100}}, 1);
    EXPECT_EQ(Sprawdz_stany(), 1);

    struct Przypadek {
        std::vector<std::pair<int, double>> linie;
        const char* tryb;
        int wynik;
    };
    // Good 903 has 2 in stock. In mode "SP" a positive quantity takes goods out, so 3 is too many;
    // in "ZAK" the direction is reversed and -3 is too many. Lines of one good are added before
    // the comparison: 1 + 2 is refused, while 3 - 2 takes only 1 and passes.
    const Przypadek przypadki[] = {
        {{{903, 3}}, "SP", 0},
        {{{903, 3}}, "ZAK", 1},
        {{{903, -3}}, "ZAK", 0},
        {{{903, -3}}, "SP", 1},
        {{{903, 1}, {903, 2}}, "SP", 0},
        {{{903, -1}, {903, -1}}, "ZAK", 1},
        {{{903, 3}, {903, -2}}, "SP", 1},  // the good's stock falls by 1 in all
        {{{902, 50}}, "SP", 1},
    };
    for (const auto& p : przypadki) {
        linie(p.linie, 2);
        EXPECT_EQ(Sprawdz_stany_korekty(p.tryb), p.wynik) << p.tryb << " " << p.linie.size();
    }
}

TEST_F(Dokumenty, OverdueDays) {
    const QString dzis = Data_dzis();
    struct Przypadek {
        QString data_zap;
        const char* wart;
        const char* przed;
        const char* po;
    };
    // An amount due today or later is not overdue, so the old "3" must be cleared, not kept. Due
    // dates are built from today's date, so the expected day counts hold on whatever day the test
    // runs.
    const Przypadek przypadki[] = {
        {Poprzedni_dzien(dzis), "10", "", "1"},
        {dzis, "10", "3", ""},
        {Nastepny_dzien(dzis), "10", "3", ""},
        {Poprzedni_dzien(Poprzedni_dzien(dzis)), "-5", "", "2"},  // an overpayment ages too
        {Poprzedni_dzien(dzis), "0", "7", "7"},                   // settled: left as it was
        {Nastepny_dzien(dzis), "-5", "7", "7"},
    };
    int id_dok = 0;  // one open balance per document
    for (const auto& p : przypadki)
        Wykonaj_sql("insert into L_ZALEG (ID_DOK, WART_ZAL, DATA_ZAP, PRZETER) values (:DOK, :W, :D, :P)",
                    {{"DOK", ++id_dok}, {"W", p.wart}, {"D", p.data_zap}, {"P", p.przed}});
    Oblicz_przeterminowanie();
    // Results are matched to the cases by position, so the rows must come back in the order they
    // were inserted.
    const int n = Otworz_Query2("select PRZETER from L_ZALEG order by ID_NZ");
    ASSERT_EQ(n, 6);
    for (int i = 0; i < n; ++i) EXPECT_EQ(Proc->Query2.value(i, 0).toString().trimmed(), przypadki[i].po) << i;
}

TEST_F(Dokumenty, DeletesAndCorrectionsOfOneDocument) {
    for (int id : {1, 2}) {
        Wykonaj_sql("insert into L_PTU (ID_DOK, KOD_VAT) values (:ID, 'A')", {{"ID", id}});
        Wykonaj_sql("insert into L_POZDOK (ID_DOK, NR_POZ) values (:ID, 1)", {{"ID", id}});
    }
    // The correction points at the document it corrects through ID_KOR, so document 2 has one and
    // document 1 has none.
    Wykonaj_sql("insert into L_DOKUMENTY (TYP_DOK, ID_KOR) values ('KFS', 2)");
    EXPECT_EQ(Jest_korekta(2), 1);
    EXPECT_EQ(Jest_korekta(1), 0);
    Usun_ptu(1);
    Usun_pozycje_dokumentu(1);
    // Both tables had one row for each of the two documents. One row left in each shows that
    // deleting document 1 spared document 2. RDB$DATABASE is Firebird's table with a single row,
    // used to select the two counts together.
    Otworz_Query2("select (select count(*) from L_PTU) as A, (select count(*) from L_POZDOK) as B from RDB$DATABASE");
    EXPECT_EQ(Proc->Query2.asInt("A"), 1);
    EXPECT_EQ(Proc->Query2.asInt("B"), 1);
}

TEST_F(Dokumenty, StayLinesOfOneSide) {
    Wykonaj_sql(
        "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, WART_BU, STR, UWAGI_POZ) "
        "values ('TESTKOMP', 1, 5, 2, 24.6, 'L', 'pokój')");
    Wykonaj_sql("insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, STR) values ('TESTKOMP', 2, 6, 1, 'P')");
    Wykonaj_sql("insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, STR) values ('INNYKOMP', 3, 7, 1, 'L')");
    // Of the three lines only the first has both side L and this workstation; the second fails on
    // the side, the third on the workstation.
    Zapisz_pozycje_pobytu("L", 33);
    ASSERT_EQ(Otworz_Query2("select * from L_POZPB"), 1);
    EXPECT_EQ(Proc->Query2.asInt("ID_PB"), 33);
    EXPECT_EQ(Proc->Query2.asInt("ID_TW"), 5);
    EXPECT_EQ(Proc->Query2.asString("WART_BU"), "24.60");
    EXPECT_EQ(Proc->Query2.asString("UWAGI_POZ"), "pokój");
}

}  // namespace

namespace {

// The rules work in the context they are given: its workstation's rows, its user, its
// transaction, which they never commit.
TEST_F(Dokumenty, RulesUseTheGivenWorkstationAndLeaveTheCommitToTheCaller) {
    linia("A", "10.00", "12.50", "", "INNYKOMP");
    linia("B", "5.00", "6.10");
    db::Transaction tr(Proc->IBDatabase1);
    tr.start();
    // User and workstation differ from the global ones, so a rule that read the globals would take
    // the 5.00 line of TESTKOMP and sign the row ABC.
    Stanowisko inny{Proc->IBDatabase1, tr, "XYZ", "INNYKOMP", "N"};
    const Sumy_zawartosci s = Pokaz_sumy_zawartosci(inny, 1, "");
    EXPECT_EQ(s.netto.grosze(), 1000);
    EXPECT_EQ(s.brutto.grosze(), 1250);
    Zapisz_ptu(inny, 7, 1);
    Zaplata_dokumentu(inny, "wpłata", Kwota::z_groszy(1250), Kwota::z_groszy(1250), 7, "FS", "1/2024", "2024-03-01",
                      "gotówka", 0, 0);
    {
        // The rows are not committed yet, so they can be read only through the transaction that
        // wrote them. The block ends the query before that transaction is rolled back.
        db::Query q(Proc->IBDatabase1, tr);
        q.setSql("select KOD_UZYT, WART from L_KASA where ID_DOK = 7");
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.asString("KOD_UZYT").trimmed(), "XYZ");
        EXPECT_EQ(q.asString("WART"), "12.50");
    }
    // If any of the rules had committed, its rows would survive this rollback and the two checks
    // below would find them.
    tr.rollback();
    EXPECT_TRUE(ptu(7).isEmpty());
    EXPECT_TRUE(kasa(7).empty());
}

// An editor's unit of work asks before it writes: a document carrying the printing mark is
// refused, and a document it may change is held against the print server until it commits.
TEST_F(Dokumenty, ADocumentWithThePrintingMarkIsNotChanged) {
    // Inserts a document with the given DF and commits at once, so that the editor's transaction
    // and the other connection can both see it.
    const auto dokument = [](const QString& df) {
        Proc->IBTransaction1.ensureStarted();
        Proc->Query4.setSql("insert into L_DOKUMENTY (TYP_DOK, DF) values ('PA', :DF) returning ID_DOK");
        Proc->Query4.bind("DF", df);
        Proc->Query4.execute();
        const int id = int(Proc->Query4.value("ID_DOK").toLongLong());
        Proc->IBTransaction1.commit();
        return id;
    };
    // "D" is the printing mark that must be refused; the document with "F" may be changed.
    const int id = dokument("D"), wolny = dokument("F");
    db::Transaction tr(Proc->IBDatabase1);
    tr.start();
    Stanowisko st{Proc->IBDatabase1, tr, "ABC", "TESTKOMP", "N"};
    try {
        Sprawdz_zmiane_dokumentu(st, id);
        ADD_FAILURE() << "no refusal";
    } catch (const msg::Odmowa& o) {
        EXPECT_EQ(o.tekst(),
                  "Paragon tego dokumentu jest drukowany na drukarce fiskalnej albo wynik wydruku czeka na decyzję "
                  "operatora. Dokumentu nie można teraz zmieniać.");
        EXPECT_EQ(o.rodzaj(), msg::Kind::Warning);
    }
    // The call does more than let the change through: it also holds the document's row in tr,
    // which the update from the second connection runs into below.
    EXPECT_NO_THROW(Sprawdz_zmiane_dokumentu(st, wolny));

    // The print server's mark (another connection, no wait) meets the editor's hold.
    db::Connection serwer;
    serwer.attach(testdb::localParams(path));
    {
        db::Transaction t2(serwer);
        db::Query q(serwer, t2);
        t2.start();
        q.setSql("update L_DOKUMENTY set DF = 'D' where ID_DOK = :ID");
        q.bind("ID", wolny);
        // The editor has changed nothing yet, so the error can come only from the hold that the
        // check took.
        EXPECT_THROW(q.execute(), db::Error);
        t2.rollback();
    }
    tr.commit();
    serwer.detach();
}

}  // namespace

namespace {

// The stocked goods of a save are held to its end in pieces of up to 256 keys per statement; a good
// another workstation holds, wherever it lies among them (first, on a piece's edge, in a later piece,
// last), is waited for a moment, then named in the refusal, and the save holds nothing of that piece.
TEST_F(Dokumenty, GoodsAreHeldInPiecesAndTheOneHeldElsewhereIsNamed) {
    // Creates 600 goods named by their number, each with 5 in stock. Every fiftieth is a service
    // (U), which makes 12 services and 588 stocked goods.
    Wykonaj_sql(
        "execute block as declare i integer = 1; begin while (i <= 600) do begin"
        " insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, STAN_TW) values (10000 + :i,"
        " iif(mod(:i, 50) = 0, 'U', 'T'), 'K' || :i, 'Towar ' || :i, 5); i = i + 1; end end");
    // The goods must be committed before the loop, because the other connections could not see or
    // hold them otherwise.
    Proc->IBTransaction1.commitRetaining();
    const QString towary = "select ID_TW from L_TOWARY where ID_TW between 10001 and 10600";
    // The waiting time is a global setting. It is shortened to 200 ms so that the five refusals
    // come quickly, and put back afterwards so that other tests keep the usual wait.
    const auto czekanie = Czekanie_na_towary;
    Czekanie_na_towary = std::chrono::milliseconds(200);
    // Counted over all 600 keys, 256 closes the first piece, 257 opens the second and 513 the
    // third. Key 1 is the first, and 599 is the last stocked one, since 600 is a service.
    for (const int zajety : {1, 256, 257, 513, 599}) {
        SCOPED_TRACE(zajety);
        db::Connection c;
        c.attach(testdb::localParams(path));
        db::Transaction tr(c);
        tr.start();
        db::Query q(c, tr);
        // Setting the column to itself changes no value, but the row stays held by this
        // transaction until it ends, as with a real edit.
        q.setSql("update L_TOWARY set STAN_TW = STAN_TW where ID_TW = :ID");
        q.bind("ID", 10000 + zajety);
        q.execute();
        Stanowisko st{Proc->IBDatabase1, Proc->IBTransaction1, "ADM", "TESTKOMP", "N"};
        Proc->IBTransaction1.ensureStarted();
        try {
            Zablokuj_towary_z(st, towary, {});
            ADD_FAILURE() << "not refused";
        } catch (const msg::Odmowa& o) {
            EXPECT_EQ(o.tekst(), Komunikat_towar_zajety(QString("Towar %1").arg(zajety)));
        }
        // The save's transaction may still hold goods from earlier pieces. It is ended before the
        // next case, which would otherwise start with rows already held.
        Proc->IBTransaction1.rollback();
        tr.rollback();
        c.detach();
    }
    Czekanie_na_towary = czekanie;
    // Nothing held elsewhere: every stocked good is held (another workstation cannot write any),
    // services are not.
    Stanowisko st{Proc->IBDatabase1, Proc->IBTransaction1, "ADM", "TESTKOMP", "N"};
    Proc->IBTransaction1.ensureStarted();
    Zablokuj_towary_z(st, towary, {});
    db::Connection c;
    c.attach(testdb::localParams(path));
    db::Transaction tr(c);
    db::Query q(c, tr);
    q.setSql("update L_TOWARY set STAN_TW = 6 where ID_TW = :ID");
    int wolne = 0, zajete = 0;
    for (int id = 10001; id <= 10600; ++id) {
        // Each good is tried in a transaction of its own and rolled back, so a refused update does
        // not affect the next one and no stock is changed.
        tr.start();
        q.bind("ID", id);
        try {
            q.execute();
            ++wolne;
            // An update may get through only for a service, and those are the keys whose number
            // divides by 50.
            EXPECT_EQ((id - 10000) % 50, 0) << id;
        } catch (const db::Error&) {
            ++zajete;
        }
        tr.rollback();
    }
    // The two counts add up to all 600 goods, so this also shows that no stocked good was left out
    // at the edge of a piece.
    EXPECT_EQ(zajete, 588);
    EXPECT_EQ(wolne, 12);
    c.detach();
    Proc->IBTransaction1.rollback();
}

}  // namespace
