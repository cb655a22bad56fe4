// The contents engine: the callers' modes, the line rules of the dialogs, the totals per rate and
// the copies between the work lines and the lines of a document.
#include "core/Procedury.h"
#include "documents/Zawartosc.h"
#include "platform/messages/Odmowa.h"
#include "tests/support/db/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Amounts in the tables below are text with a decimal comma, so they reach Kwota as typed and pass
// through no floating-point literal.
Kwota K(const char* t) { return Kwota::z_tekstu(t); }

// Each row gives one mode's expected title, basis, picker prices, price side and return action;
// the loop looks the mode up by its tag and compares field by field. The rows cover tags 1 to 3
// and 11 to 33.
TEST(Tryby_zawartosci, EveryRowOfTheCallersTable) {
    using Z = Zwrot_zawartosci;
    const auto Sp = Strona_ceny::Sprzedaz, Zak = Strona_ceny::Zakup, Brak = Strona_ceny::Brak;
    struct Wiersz {
        int tag;
        const char* podpis;  // with the caller's number "7/2024"
        int sposob;          // basis when the document's own is 0 (neither 1 nor 2)
        int towary;          // 0: no picking in this mode
        Strona_ceny cena;
        bool ro;
        Z zwrot;
        bool odblokuj;
    };
    const Wiersz tabela[] = {
        {1, "Zawartość faktury VAT sprzedaży nr 7/2024", 1, 2, Sp, false, Z::Faktura, false},
        {2, "Zawartość faktury VAT sprzedaży nr 7/2024", 2, 2, Sp, false, Z::Faktura_edycja, false},
        {3, "Zawartość faktury VAT sprzedaży nr 7/2024", 2, 0, Brak, true, Z::Odblokuj, true},
        {11, "Zawartość paragonu nr 7/2024", 2, 2, Sp, false, Z::Paragon, false},
        {12, "Zawartość paragonu nr 7/2024", 2, 2, Sp, false, Z::Paragon, false},
        {13, "Zawartość paragonu nr 7/2024", 2, 0, Brak, true, Z::Odblokuj, true},
        {14, "Zawartość faktury VAT zakupu nr 7/2024", 1, 1, Zak, false, Z::Faktura_zakupu, false},
        {15, "Zawartość faktury VAT zakupu nr 7/2024", 1, 1, Zak, false, Z::Faktura_zakupu_edycja, false},
        {16, "Zawartość faktury VAT zakupu nr 7/2024", 1, 0, Brak, true, Z::Odblokuj, true},
        {17, "Zawartość dokumentu PZ nr 7/2024", 1, 1, Zak, false, Z::Magazyn, false},
        {18, "Zawartość dokumentu PZ nr 7/2024", 1, 1, Zak, false, Z::Magazyn, false},
        {19, "Zawartość dokumentu PZ nr 7/2024", 1, 0, Brak, true, Z::Odblokuj, true},
        {20, "Zawartość dokumentu WZ nr 7/2024", 1, 2, Sp, false, Z::Magazyn, false},
        {21, "Zawartość dokumentu WZ nr 7/2024", 1, 2, Sp, false, Z::Magazyn, false},
        {22, "Zawartość dokumentu WZ nr 7/2024", 1, 0, Brak, true, Z::Odblokuj, true},
        {23, "Zawartość dokumentu PW nr 7/2024", 1, 1, Zak, false, Z::Magazyn, false},
        {24, "Zawartość dokumentu PW nr 7/2024", 1, 1, Zak, false, Z::Magazyn, false},
        {25, "Zawartość dokumentu PW nr 7/2024", 1, 0, Brak, true, Z::Odblokuj, true},
        {26, "Zawartość dokumentu RW nr 7/2024", 1, 1, Zak, false, Z::Magazyn, false},
        {27, "Zawartość dokumentu RW nr 7/2024", 1, 1, Zak, false, Z::Magazyn, false},
        {28, "Zawartość dokumentu RW nr 7/2024", 1, 0, Brak, true, Z::Odblokuj, true},
        {29, "Zawartość dla pobytu nr 7/2024", 2, 2, Sp, false, Z::Koszt_pobytu, false},
        {30, "Zawartość dla pobytu nr 7/2024", 2, 2, Zak, false, Z::Koszt_pobytu, true},
        {31, "Zawartość obecnego pobytu", 2, 0, Brak, true, Z::Podzial, true},
        {32, "Zawartość nowego pobytu", 2, 0, Brak, true, Z::Podzial, true},
        {33, "Zawartość dla pobytu nr 7/2024", 2, 0, Brak, true, Z::Odblokuj, true},
    };
    // Comparing the sizes makes a mode added to the engine's table fail here until it gets a row,
    // since the loop below visits just the tags listed in this test.
    ASSERT_EQ(Tryby_zawartosci().size(), std::size(tabela));
    for (const Wiersz& w : tabela) {
        SCOPED_TRACE(w.tag);
        const Tryb_zawartosci* t = Tryb_zawartosci_dla(w.tag);
        // An ASSERT, because the checks below read through the pointer and an unknown tag gives
        // null.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(Podpis_zawartosci(w.tag, "7/2024"), QString::fromUtf8(w.podpis));
        // A document basis of 0 stands for none chosen, so the mode's own default comes back: 1
        // for tag 1, 2 for tag 2.
        EXPECT_EQ(Sposob_liczenia_dla(w.tag, 0), w.sposob);
        EXPECT_EQ(t->ceny_towarow, w.towary);
        EXPECT_EQ(t->strona_ceny, w.cena);
        EXPECT_EQ(t->tylko_odczyt, w.ro);
        EXPECT_EQ(t->zwrot, w.zwrot);
        EXPECT_EQ(t->odblokuj, w.odblokuj);
        // The side letter ties a split view to its lines: 31 shows those whose STR is L, 32 those
        // whose STR is P. The other modes carry C.
        EXPECT_EQ(t->strona, w.tag == 31 ? "L" : w.tag == 32 ? "P" : "C");
        // The pickers and the price dialog outside the table's own columns: purchase prices only
        // for the purchase Tags, the sale side only for the sale Tags.
        EXPECT_EQ(Ceny_zakupu_dla(w.tag), w.towary == 1 ? 1 : 2);
        // A mode without a price side falls back to Zakup: tag 3 has Brak in the table and still
        // expects Zak here. Tag 30 shows that the two functions answer independently, as it
        // expects 2 from the line above but the purchase side from this one.
        EXPECT_EQ(Strona_ceny_dla(w.tag), w.cena == Sp ? Sp : Zak);
    }
    // The invoice Tags follow the document's own basis when it is 1 or 2.
    for (int tag : {1, 2, 3}) {
        EXPECT_EQ(Sposob_liczenia_dla(tag, 1), 1);
        EXPECT_EQ(Sposob_liczenia_dla(tag, 2), 2);
    }
    // Outside the invoice tags the document's own basis is ignored: a receipt asked for with basis
    // 1 stays at 2.
    EXPECT_EQ(Sposob_liczenia_dla(11, 1), 2);
    // Tags below the first mode, in the gap between 3 and 11, and past the last one. The lookup
    // gives null for them, and the title falls back to the bare word without the number.
    for (int tag : {0, 4, 10, 34, 99}) {
        EXPECT_EQ(Tryb_zawartosci_dla(tag), nullptr) << tag;
        EXPECT_EQ(Podpis_zawartosci(tag, "1"), "Zawartość");
    }
}

// Runs the payment rules applied when the contents go back to a form: the new gross and fee,
// whether the date is today, and the payment state before, against the state expected after.
TEST(Zwrot_platnosci, InvoiceReceiptAndPurchaseRules) {
    using Z = Zwrot_zawartosci;
    struct Przypadek {
        const char* opis;
        Z zwrot;
        const char *g, *taksa;
        // Decides the cash cases: cash on today's date counts the whole amount as paid, and on
        // another date it resets the paid amount to 0, even from 102.
        bool dzis;
        const char* forma;
        const char *zap, *poz;  // before
        const char *do_zap, *zap_po, *poz_po;
        const char* forma_po;
        bool termin;
    };
    // The two edits with a larger gross differ in the remainder before. With 0 left, 102 paid
    // follows the new total to 150 + 2 = 152; with 50 left, the 50 paid stays and 100 remains.
    // Where 90 was paid and the gross falls to 80, the paid amount is cut to 80, the form turns to
    // cash and termin_na_date is set. A receipt counts the fee, 30,50 + 1,50 = 32, but records
    // nothing paid or left; a purchase leaves the fee of 5 out of its 100.
    const Przypadek przypadki[] = {
        {"cash today pays all", Z::Faktura, "100", "2", true, "gotówka", "0", "0", "102", "102", "0", "gotówka", false},
        {"cash yesterday pays nothing", Z::Faktura, "100", "2", false, "gotówka", "102", "0", "102", "0", "102",
         "gotówka", false},
        {"transfer pays nothing", Z::Faktura, "100", "0", true, "przelew", "50", "0", "100", "0", "100", "przelew",
         false},
        {"card keeps what was paid", Z::Faktura, "100", "0", true, "karta", "40", "0", "100", "40", "60", "karta",
         false},
        {"edit paid in full stays paid with the fee", Z::Faktura_edycja, "150", "2", true, "przelew", "102", "0", "152",
         "152", "0", "przelew", false},
        {"edit paid above the new gross", Z::Faktura_edycja, "80", "0", true, "przelew", "90", "10", "80", "80", "0",
         "gotówka", true},
        {"edit partly paid", Z::Faktura_edycja, "150", "0", true, "przelew", "50", "50", "150", "50", "100", "przelew",
         false},
        {"receipt", Z::Paragon, "30,50", "1,50", true, "gotówka", "0", "0", "32", "0", "0", "gotówka", false},
        {"purchase cash today", Z::Faktura_zakupu, "100", "5", true, "gotówka", "0", "0", "100", "100", "0", "gotówka",
         false},
        {"purchase edit paid above the gross", Z::Faktura_zakupu_edycja, "100", "0", true, "przelew", "120", "5", "100",
         "100", "0", "gotówka", true},
        {"purchase edit paid in full", Z::Faktura_zakupu_edycja, "130", "0", true, "przelew", "100", "0", "130", "130",
         "0", "przelew", false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        Platnosc_formularza przed;
        przed.forma = QString::fromUtf8(p.forma);
        przed.zaplacono = K(p.zap);
        przed.pozostaje = K(p.poz);
        // The net amount of 1 bears no relation to the gross, so the check below proves that it is
        // handed through and not derived.
        const auto w = Zwrot_platnosci(p.zwrot, K("1"), K(p.g), K(p.taksa), p.dzis, przed);
        EXPECT_EQ(w.netto, K("1"));
        EXPECT_EQ(w.brutto, K(p.g));
        EXPECT_EQ(w.do_zaplaty, K(p.do_zap));
        EXPECT_EQ(w.zaplacono, K(p.zap_po));
        EXPECT_EQ(w.pozostaje, K(p.poz_po));
        EXPECT_EQ(w.forma, QString::fromUtf8(p.forma_po));
        EXPECT_EQ(w.termin_na_date, p.termin);
    }
}

// The same parser must take the forms people type and tell two kinds of bad input apart: too many
// decimals, and text that is no number. Doubles are compared exactly here, so 0,001 has to give
// the very double of the literal 0.001.
TEST(Liczba_z_tekstu, AQuantityAsTyped) {
    EXPECT_EQ(Liczba_z_tekstu("2,5"), 2.5);
    EXPECT_EQ(Liczba_z_tekstu(" 3 "), 3);
    EXPECT_EQ(Liczba_z_tekstu("-1,25"), -1.25);
    // A point alone is read as the decimal mark; once a comma is present, as in the next case, the
    // point groups thousands.
    EXPECT_EQ(Liczba_z_tekstu("2.5"), 2.5);
    EXPECT_EQ(Liczba_z_tekstu("1.000,125"), 1000.125);
    // The field takes three decimals: all three kept, a fourth refused unless it is a zero.
    EXPECT_EQ(Liczba_z_tekstu("0,001"), 0.001);
    EXPECT_EQ(Liczba_z_tekstu("2,125"), 2.125);
    EXPECT_EQ(Liczba_z_tekstu("2,1250"), 2.125);
    for (const char* za_dlugi : {"2,1255", "0,0001"}) {
        try {
            Liczba_z_tekstu(za_dlugi);
            // Reached when nothing was thrown. The try block is used instead of EXPECT_THROW
            // because the wording of the refusal is checked too.
            ADD_FAILURE() << za_dlugi;
        } catch (const msg::Odmowa& o) {
            EXPECT_EQ(o.tekst(), QString("'%1' ma za dużo cyfr po przecinku (najwyżej 3).").arg(za_dlugi));
        }
    }
    // Empty text is refused like letters or a second comma; it does not count as zero.
    for (const char* zly : {"", "abc", "1,2,3"}) {
        try {
            Liczba_z_tekstu(zly);
            ADD_FAILURE() << zly;
        } catch (const msg::Odmowa& o) {
            EXPECT_EQ(o.tekst(), QString("'%1' nie jest poprawną wartością liczbową.").arg(zly));
        }
    }
    EXPECT_THROW(Liczba_z_tekstu("1,0001"), msg::Odmowa);
    // The second argument replaces the default limit of three decimals, so a text of three
    // decimals is refused when two are allowed.
    EXPECT_THROW(Liczba_z_tekstu("12,345", 2), msg::Odmowa);
    // The way back to text uses a comma and drops decimals that are not needed, so 3 has no
    // ",000".
    EXPECT_EQ(Tekst_ilosci(2.5), "2,5");
    EXPECT_EQ(Tekst_ilosci(3), "3");
}

// Lines in TEMP_01 belong to a work area named by KOMP and are numbered by NR_POZ within it. The
// tests fill an area with plain SQL, call the engine for a station and read the rows back as text.
class Zawartosc : public testdb::DbTest {
protected:
    // Stations made here share one database and transaction and differ just in komp, so a test can
    // act for two work areas side by side.
    Stanowisko st(const QString& komp = "TESTKOMP") {
        return {Proc->IBDatabase1, Proc->IBTransaction1, "ABC", komp, "N"};
    }
    void SetUp() override {
        // The base set-up goes first, since the insert below already works through the database
        // and transaction held by Proc.
        DbTest::SetUp();
        sql("insert into L_VAT (KOD_VAT, VAT_P, OPIS, TYP) values ('G', 22, '22%', 'N')");
    }
    static void sql(const QString& text, const db::Params& p = {}) {
        // Nothing is committed here; the engine sees these rows because st() hands it the same
        // transaction.
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(text);
        q.bind(p);
        q.execute();
    }
    static QString text(const QString& sql, const db::Params& p = {}) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(sql);
        q.bind(p);
        q.open();
        const int n = q.fetchAll();
        QStringList w;
        for (int i = 0; i < n; ++i) {
            q.seek(i);
            QStringList r;
            // Trimming takes off the padding of fixed-width columns. An empty field keeps its
            // place in the join, which is why the copy test below expects two blanks before the
            // bar after "pierwsza".
            for (int c = 0; c < q.fieldCount(); ++c) r << q.value(c).toString().trimmed();
            w << r.join(" ");
        }
        return w.join(" | ");
    }
    // A picked line with no quantity and no values yet, as the pickers leave it.
    static void linia(int nr, const char* kod, double vat, const char* jn, const char* jb,
                      const QString& komp = "TESTKOMP", const QString& uwagi = {}, const QString& str = {}) {
        // Quantity, discount and values are left to the column defaults and read back as 0. The
        // prices come with a decimal comma, as K takes them, and SQL needs a point.
        sql("insert into TEMP_01 (KOMP, NR_POZ, ID_TW, KOD_VAT, VAT_P, WART_JN, WART_JB, UWAGI_POZ, STR) "
            "values (:K, :N, 0, :KOD, :V, :JN, :JB, :U, :S)",
            {{"K", komp},
             {"N", nr},
             {"KOD", kod},
             {"V", vat},
             {"JN", QString(jn).replace(',', '.')},
             {"JB", QString(jb).replace(',', '.')},
             {"U", uwagi},
             {"S", str}});
    }
    // The column order here is the order of the expected strings, so changing one means changing
    // the other.
    QString wartosci(int nr, const QString& komp = "TESTKOMP") {
        return text(
            "select ILOSC, UPUST_P, UPUST_KW, WART_NU, WART_VU, WART_BU from TEMP_01 where KOMP = :K and "
            "NR_POZ = :N",
            {{"K", komp}, {"N", nr}});
    }
};

TEST_F(Zawartosc, QuantityAndDiscountComputeTheLineInItsBasis) {
    struct Przypadek {
        const char* opis;
        double vat;
        const char *jn, *jb;
        int sposob;
        double upust_przed;  // discount already on the line
        double ilosc;
        double upust;       // < 0: no discount dialog
        const char* wynik;  // ILOSC UPUST_P UPUST_KW NU VU BU
    };
    // In gross basis the VAT is taken out of the gross: 2,5 x 12,20 = 30,50, of which 22/122 is
    // 5,50, leaving 25,00. A discount of 10 % on 9,99 is 1,00 per unit, so 3 x 8,99 = 26,97, with
    // 5,04 VAT. Values use the quantity as rounded for storage: 0.0005 becomes 0.001 and gives
    // 0.10 on a price of 100, where the raw figure would give 0.05.
    const Przypadek przypadki[] = {
        {"net basis", 22, "10,00", "0", 1, 0, 2.5, -1, "2.5 0 0 25 5.5 30.5"},
        {"gross basis", 22, "0", "12,20", 2, 0, 2.5, -1, "2.5 0 0 25 5.5 30.5"},
        {"discount in gross basis", 23, "0", "9,99", 2, 0, 3, 10, "3 10 1 21.93 5.04 26.97"},
        {"quantity keeps the discount's percent", 22, "10,00", "0", 1, 5, 2, -1, "2 5 0 19 4.18 23.18"},
        {"quantity zero", 22, "10,00", "0", 1, 0, 0, -1, "0 0 0 0 0 0"},
        {"negative quantity is computed as it is", 22, "10,00", "0", 1, 0, -1, -1, "-1 0 0 -10 -2.2 -12.2"},
        {"values follow the quantity as stored", 22, "100,00", "0", 1, 0, 0.0005, -1, "0.001 0 0 0.1 0.02 0.12"},
        {"and the discount as stored", 0, "100,00", "0", 1, 0, 1, 10.005, "1 10.01 10.01 89.99 0 89.99"},
    };
    int nr = 0;
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        linia(++nr, "G", p.vat, p.jn, p.jb);
        // Writes the percent alone, so UPUST_KW stays 0 in the expected row: a change of quantity
        // uses the percent and does not fill in the amount.
        if (p.upust_przed) sql("update TEMP_01 set UPUST_P = :U where NR_POZ = :N", {{"U", p.upust_przed}, {"N", nr}});
        Stanowisko s = st();
        Ustaw_ilosc(s, nr, p.ilosc, p.sposob);
        // Works on the quantity stored by the call before it, so the order matters: the expected
        // 26.97 needs the 3 already on the line.
        if (p.upust >= 0) Ustaw_upust(s, nr, p.upust, p.sposob);
        EXPECT_EQ(wartosci(nr), p.wynik);
        // The unit prices always hold the price before discount.
        EXPECT_EQ(text("select WART_JN, WART_JB from TEMP_01 where NR_POZ = :N", {{"N", nr}}),
                  QString("%1 %2").arg(K(p.jn).liczba()).arg(K(p.jb).liczba()));
    }
    // Another area's line of the same number is not touched.
    linia(1, "G", 22, "10,00", "0", "INNY");
    Stanowisko s = st();
    Ustaw_ilosc(s, 1, 7, 1);
    EXPECT_EQ(wartosci(1, "INNY"), "0 0 0 0 0 0");
}

TEST_F(Zawartosc, VatOfTheDocumentIsComputedOnTheSummedValuesAndSavedSo) {
    for (int nr = 1; nr <= 3; ++nr) {
        // One line's VAT is 0,0046 and rounds to 0,00, so adding up the lines would give no VAT at
        // all. On the sum, 23 % of 0,06 is 0,0138, which gives 0,01 and a gross of 0,07.
        linia(nr, "A", 23, "0,02", "0");
        Stanowisko s = st();
        Ustaw_ilosc(s, nr, 1, 1);
    }
    EXPECT_EQ(wartosci(1), "1 0 0 0.02 0 0.02");
    Stanowisko s = st();
    const Sumy_zawartosci sumy = Sumy_zawartosci_obszaru(s, 1);
    EXPECT_EQ(sumy.netto.tekst(), "0,06");
    EXPECT_EQ(sumy.brutto.tekst(), "0,07");
    // Saved as a document: its lines, then its VAT summary from the work lines.
    sql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, KOD_UZYT) values (500, 'FS', 'ABC')");
    Zapisz_pozycje(s, 500, "L_POZDOK");
    // The basis passed here is the one used for the totals above; the saved summary has to agree
    // with the totals the user saw.
    Zapisz_ptu(s, 500, 1);
    EXPECT_EQ(text("select KOD_VAT, WART_N, WART_V, WART_B from L_PTU where ID_DOK = 500"), "A 0.06 0.01 0.07");
    EXPECT_EQ(text("select count(*), min(NR_POZ), max(NR_POZ) from L_POZDOK where ID_DOK = 500"), "3 1 3");
}

TEST_F(Zawartosc, LinesTravelToADocumentOrStayAndBackWithTheirMarksAndOtherTablesAreRefused) {
    linia(1, "A", 23, "1,00", "1,23", "TESTKOMP", "pierwsza");
    linia(2, "A", 23, "2,00", "2,46", "TESTKOMP", "druga");
    // A line of another area under the same number; it must not be saved with the others, and the
    // final count of 2 would show it.
    linia(1, "A", 23, "9,00", "9,00", "INNY");
    sql("update TEMP_01 set F = '*' where KOMP = 'TESTKOMP' and NR_POZ = 2");
    Stanowisko s = st();
    Zapisz_pozycje(s, 7, "L_POZDOK");
    Zapisz_pozycje(s, 8, "L_POZPB");
    Stanowisko d = st("DRUGI");
    Wczytaj_pozycje(d, 7, "L_POZDOK");
    // The second load adds to the area instead of replacing what the first one brought, so each
    // number is expected twice.
    Wczytaj_pozycje(d, 8, "L_POZPB");
    EXPECT_EQ(text("select NR_POZ, WART_JN, UWAGI_POZ, F from TEMP_01 where KOMP = 'DRUGI' order by NR_POZ, ILOSC"),
              "1 1 pierwsza  | 1 1 pierwsza  | 2 2 druga * | 2 2 druga *");
    // The table's name travels as text, so just the known line tables may pass. The cases are
    // another table of the database, the work table itself and a permitted name with more text
    // after it.
    for (const char* tabela : {"L_GOSCIE", "TEMP_01", "L_POZDOK; drop table L_VAT"}) {
        EXPECT_THROW(Zapisz_pozycje(s, 7, tabela), msg::Odmowa) << tabela;
        EXPECT_THROW(Wczytaj_pozycje(s, 7, tabela), msg::Odmowa) << tabela;
        // The procedures themselves refuse as well.
        EXPECT_THROW(Procedura(s, "KOP_ZAWART_BAZA", 7, 0, 0, tabela, "TESTKOMP"), db::Error) << tabela;
        // Called past the C++ check, to show that the database holds the same rule by itself.
        EXPECT_THROW(Procedura(s, "KOP_BAZA_ZAWART", 7, 0, 0, tabela, "TESTKOMP"), db::Error) << tabela;
    }
    EXPECT_EQ(text("select count(*) from L_POZDOK"), "2");
}

TEST_F(Zawartosc, OneOpenBalancePerDocument) {
    sql("insert into L_ZALEG (ID_DOK, TYP_NZ, WART_ZAL) values (9, 'N', 10)");
    // The rule lives in the database: both rows come from plain inserts, and the second is refused
    // although its amount differs.
    EXPECT_THROW(sql("insert into L_ZALEG (ID_DOK, TYP_NZ, WART_ZAL) values (9, 'N', 5)"), db::Error);
}

TEST_F(Zawartosc, DeletingALineRenumbersTheRest) {
    // Lists number and note in the order the engine returns them, so a wrong number and a wrong
    // order both show.
    const auto numery = [&] {
        Stanowisko s = st();
        QStringList w;
        for (const auto& p : Pozycje_zawartosci(s)) w << QString("%1:%2").arg(p.nr_poz).arg(p.uwagi);
        return w.join(" ");
    };
    for (int nr = 1; nr <= 4; ++nr) linia(nr, "A", 23, "1,00", "1,23", "TESTKOMP", QString("L%1").arg(nr));
    linia(3, "A", 23, "1,00", "1,23", "INNY", "obca");
    Stanowisko s = st();
    Usun_pozycje_zawartosci(s, 2);
    EXPECT_EQ(numery(), "1:L1 2:L3 3:L4");
    Usun_pozycje_zawartosci(s, 3);
    EXPECT_EQ(numery(), "1:L1 2:L3");
    Usun_pozycje_zawartosci(s, 1);
    // Deleting number 1 again takes the next line, since renumbering has just made it the first.
    // The area ends empty, and its total must be zero, not an error.
    Usun_pozycje_zawartosci(s, 1);
    EXPECT_EQ(numery(), "");
    EXPECT_EQ(Sumy_zawartosci_obszaru(s, 2).brutto, Kwota());
    EXPECT_EQ(text("select NR_POZ, UWAGI_POZ from TEMP_01 where KOMP = 'INNY'"), "3 obca");
}

TEST_F(Zawartosc, SplitMoveGoesBothWaysAndTheFiscalMarkToggles) {
    linia(1, "A", 23, "1,00", "1,23", "TESTKOMP", "a", "L");
    linia(2, "A", 23, "2,00", "2,46", "TESTKOMP", "b", "L");
    // The helper leaves the values at 0, and the total of one side checked below needs a gross on
    // the lines.
    sql("update TEMP_01 set WART_BU = WART_JB");
    Stanowisko s = st();
    const auto strona = [&](const QString& str) {
        QStringList w;
        for (const auto& p : Pozycje_zawartosci(s, str)) w << p.uwagi;
        return w.join(",");
    };
    // The mode names the side being looked at: from 31 the line goes L to P, from 32 back from P
    // to L.
    Przenies_pozycje_podzialu(s, 2, 31);
    EXPECT_EQ(strona("L"), "a");
    EXPECT_EQ(strona("P"), "b");
    EXPECT_EQ(Sumy_zawartosci_obszaru(s, 2, "P").brutto, K("2,46"));
    Przenies_pozycje_podzialu(s, 2, 32);
    EXPECT_EQ(strona("L"), "a,b");
    EXPECT_EQ(strona("P"), "");
    Przenies_pozycje_podzialu(s, 1, 29);  // no split view: nothing moves
    EXPECT_EQ(strona("L"), "a,b");

    // Each call flips the mark, so two calls leave the line as it was.
    Przelacz_znak_fiskalny(s, 1);
    EXPECT_EQ(text("select F from TEMP_01 where NR_POZ = 1"), "*");
    Przelacz_znak_fiskalny(s, 1);
    EXPECT_EQ(text("select F from TEMP_01 where NR_POZ = 1"), "");
}

TEST_F(Zawartosc, PriceChangeNoteAndRecompute) {
    // The last purchase and sale lines of the article, by their line keys.
    sql("insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, CENA_ZAK_N, CENA_ZAK_B, CENA_SP_N, CENA_SP_B, KOD_VAT, "
        "VAT_P) values (40, 'T', 'KAWA', 'Kawa', 109.97, 134.16, 253.09, 308.77, 'G', 22)");
    sql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, KOD_UZYT) values (1, 'FZ', 'ABC')");
    sql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, KOD_UZYT) values (2, 'PA', 'ABC')");
    sql("insert into L_POZDOK (ID_POZDOK, ID_DOK, ID_TW, WART_JN, WART_JB) values (10, 1, 40, 100, 122)");
    // A second purchase line of the same document with a higher key; the last purchase price must
    // come from it, 101, and not from the 100 of key 10.
    sql("insert into L_POZDOK (ID_POZDOK, ID_DOK, ID_TW, WART_JN, WART_JB) values (11, 1, 40, 101, 123.22)");
    sql("insert into L_POZDOK (ID_POZDOK, ID_DOK, ID_TW, WART_JN, WART_JB) values (12, 2, 40, 250, 305)");
    linia(1, "G", 22, "253,09", "308,77");
    sql("update TEMP_01 set ID_TW = 40, ILOSC = 2, UPUST_P = 10");
    Stanowisko s = st();
    const Dane_ceny d = Dane_do_zmiany_ceny(s, 1);
    EXPECT_EQ(d.ost_zak_n, K("101"));
    EXPECT_EQ(d.ost_zak_b, K("123,22"));
    EXPECT_EQ(d.ost_sp_n, K("250"));
    // Three sources meet in one result: the last prices from document lines, the current ones from
    // the article's record, and cena_jn from the work line.
    EXPECT_EQ(d.zak_n, K("109,97"));
    EXPECT_EQ(d.sp_b, K("308,77"));
    EXPECT_EQ(d.kod_vat, "G");
    EXPECT_EQ(d.cena_jn, K("253,09"));

    // The sale side in gross basis from the gross; the purchase side always from the net.
    Ustaw_cene(s, 1, K("10,00"), K("12,21"), Strona_ceny::Sprzedaz, 2);
    // The pair 10,00 and 12,21 does not match at 22 %, where 10,00 makes 12,20, so the result
    // shows which price was used. From the gross: 12,21 less 1,22 is 10,99, twice that is 21,98,
    // with 3,96 VAT.
    EXPECT_EQ(wartosci(1), "2 10 1.22 18.02 3.96 21.98");
    // Basis 2 is passed again but has no effect on the purchase side: 10,00 less 1,00 is 9,00,
    // twice that is 18,00, plus 3,96 VAT.
    Ustaw_cene(s, 1, K("10,00"), K("12,21"), Strona_ceny::Zakup, 2);
    EXPECT_EQ(wartosci(1), "2 10 1 18 3.96 21.96");
    EXPECT_EQ(text("select WART_JN, WART_JB from TEMP_01"), "10 12.21");

    Ustaw_uwagi(s, 1, "it's");
    EXPECT_EQ(text("select UWAGI_POZ from TEMP_01"), "it's");
    Ustaw_uwagi(s, 1, "");
    EXPECT_EQ(text("select UWAGI_POZ from TEMP_01"), "");

    // A change of basis recomputes every line, those of number 0 too, from its own prices.
    linia(0, "G", 22, "5,00", "6,00");
    // Two lines share number 0, so a recompute that found its lines by number would mix up their
    // prices.
    linia(0, "G", 22, "1,00", "1,00");
    sql("update TEMP_01 set ILOSC = 1 where NR_POZ = 0");
    Przelicz_zawartosc(s, 2);
    EXPECT_EQ(text("select NR_POZ, WART_NU, WART_BU from TEMP_01 order by NR_POZ, WART_JN"),
              "0 0.82 1 | 0 4.92 6 | 1 18.02 21.98");
    // Going back starts from the stored unit prices, not from the last values, so no rounding
    // builds up: 5,00 net gives 5 and 6.1 again, although basis 2 had just made it 4.92.
    Przelicz_zawartosc(s, 1);
    EXPECT_EQ(text("select NR_POZ, WART_NU, WART_BU from TEMP_01 order by NR_POZ, WART_JN"),
              "0 1 1.22 | 0 5 6.1 | 1 18 21.96");
}

}  // namespace
