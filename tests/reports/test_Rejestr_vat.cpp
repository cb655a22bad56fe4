// The VAT register: the documents each option selects, the receipts of invoices as negative rows,
// the totals per code, register and payment form, and the printout read back.
#include "cash/Nalez_kart.h"
#include "cash/Naleznosci.h"
#include "core/Platnosci_dokumentu.h"
#include "core/Procedury.h"
#include "core/Ustawienia.h"
#include "reports/Rejestr_vat.h"
#include "tests/platform/report/PdfText.h"
#include "tests/support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

class Rejestr : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        sql("update FIRMA set LINIA_1 = 'Hotel Pod Giewontem'");
        sql("insert into UZYTKOWNICY (KOD_UZYT, NAME) values ('AN', 'Anna Nowak')");
        sql("insert into L_FIRMY (ID_FI, NAZWA_FI_1, K_P_FI, MIASTO_FI, ULICA_FI, NR_FI, NIP_FI) values"
            " (7, 'Tatry sp. z o.o.', '34-500', 'Zakopane', :U, '12', '736-000-00-00')",
            {{"U", QStringLiteral("Krupówki")}});
        sql("insert into L_FIRMY (ID_FI, NAZWA_FI_1, ULICA_FI, NR_FI) values (8, 'Bez miasta', 'Polna', '3')");
        sql("insert into L_VAT (KOD_VAT, VAT_P, OPIS, TYP) values ('Y', 0, 'zw. 2', 'Z')");
        // The invoice FS 1 made from the receipt PA 1, a second invoice, a receipt of its own, a
        // correction, a purchase and an invoice of June.
        dok(1, "PA", 1, "1/05/2004", "2004-05-03", "2004-05-03", "100", "22", "122", 1);
        ptu(1, "A", "22", "100", "22");
        dok(2, "FS", 1, "1/2004", "2004-05-05", "2004-05-03", "100", "22", "122", 1, 7, 1);
        ptu(2, "A", "22", "100", "22");
        dok(3, "FS", 2, "2/2004", "2004-05-10", "2004-05-10", "50", "3.5", "53.5", 2, 8, 0, "pilne");
        ptu(3, "B", "7", "50", "3.5");
        dok(4, "PA", 2, "2/05/2004", "2004-05-07", "2004-05-07", "20", "4.4", "24.4", 3);
        ptu(4, "A", "22", "20", "4.4");
        dok(5, "KFS", 1, "1/2004", "2004-05-20", "2004-05-20", "-10", "-2.2", "-12.2", 1);
        ptu(5, "A", "22", "-10", "-2.2");
        dok(6, "FZ", 1, "1/2004", "2004-05-12", "2004-05-12", "200", "0", "200", 4);
        ptu(6, "Y", "0", "80", "0");
        ptu(6, "Z", "0", "120", "0");
        dok(7, "FS", 3, "3/2004", "2004-06-01", "2004-06-01", "10", "2.2", "12.2", 1);
    }
    static void sql(const QString& text, const db::Params& p = {}) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(text);
        q.bind(p);
        q.execute();
    }
    static void dok(int id, const char* typ, int nr, const QString& caly, const char* wst, const char* spr,
                    const char* n, const char* v, const char* b, int fo, int id_fi = 0, int id_kor = 0,
                    const char* uwagi = "") {
        sql(QStringLiteral("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, NR_DOK, CALY_NR, DATA_WST, DATA_SPR, WART_NU,"
                           " WART_VU, WART_BU, NR_FO, ID_FI, ID_KOR, UWAGI, KOD_UZYT) values (%1, :T, %2, :C, :W, :S,"
                           " %3, %4, %5, %6, %7, %8, :U, 'AN')")
                .arg(id)
                .arg(nr)
                .arg(QString::fromLatin1(n))
                .arg(QString::fromLatin1(v))
                .arg(QString::fromLatin1(b))
                .arg(fo)
                .arg(id_fi)
                .arg(id_kor),
            {{"T", typ}, {"C", caly}, {"W", wst}, {"S", spr}, {"U", uwagi}});
    }
    static void ptu(int id, const char* kod, const char* stawka, const char* n, const char* v) {
        sql(QStringLiteral("insert into L_PTU (ID_DOK, KOD_VAT, VAT_P, WART_N, WART_V) values (%1, '%2', %3, %4, %5)")
                .arg(id)
                .arg(QString::fromLatin1(kod))
                .arg(QString::fromLatin1(stawka))
                .arg(QString::fromLatin1(n))
                .arg(QString::fromLatin1(v)));
    }
    static Stanowisko st() { return {Proc->IBDatabase1, Proc->IBTransaction1, "", "TESTKOMP.1", "N"}; }
    static Opcje_rejestru_vat maj() {
        Opcje_rejestru_vat o;
        o.od = "2004-05-01";
        o.do_ = "2004-05-31";
        o.faktury = false;
        return o;
    }
    static QStringList kolumna(const Rejestr_vat& r, const QString& pole) {
        const int i = int(Pola_rejestru_vat().indexOf(pole));
        QStringList l;
        for (const QStringList& w : r.wiersze) l << w.at(i);
        return l;
    }
    static QStringList sumy(const Rejestr_vat& r) {
        QStringList t{r.netto.tekst(), r.vat.tekst(), r.brutto.tekst()};
        for (size_t i = 0; i < 3; ++i) t << r.forma_netto[i].tekst() << r.forma_brutto[i].tekst();
        return t;
    }
};

TEST_F(Rejestr, InvoicesAndTheirReceiptsOfMay) {
    Opcje_rejestru_vat o = maj();
    o.faktury = o.zwroty = true;
    Stanowisko s = st();
    const Rejestr_vat r = Przygotuj_rejestr_vat(s, o, "2004-06-02");
    EXPECT_EQ(r.tytul, "Rejestr VAT sprzedaży");
    EXPECT_EQ(r.okres, "za okres od 2004-05-01 do 2004-05-31 (faktury VAT, zwroty z paragonów)");
    EXPECT_EQ(r.firma.value(0), "Hotel Pod Giewontem");
    ASSERT_EQ(r.wiersze.size(), 3u);
    EXPECT_EQ(r.wiersze[0], QStringList({"2004-05-05",
                                         "2004-05-03",
                                         "FS 1/2004",
                                         "Tatry sp. z o.o.",
                                         "34-500 Zakopane, ul.Krupówki 12",
                                         "736-000-00-00",
                                         "100,00",
                                         "22,00",
                                         "122,00",
                                         "100,00",
                                         "0,00",
                                         "0,00",
                                         "22,00",
                                         "0,00",
                                         "0,00",
                                         "0,00",
                                         "0,00",
                                         "0,00",
                                         "0,00",
                                         "0,00",
                                         "0,00",
                                         "0,00",
                                         "0,00",
                                         "gotówka",
                                         "Anna Nowak"}));
    // The receipt with its own dates and no counterparty, every amount negative.
    EXPECT_EQ(r.wiersze[1],
              QStringList({"2004-05-03", "2004-05-03", "PA 1/05/2004", "",          "",     "",       "-100,00",
                           "-22,00",     "-122,00",    "-100,00",      "0,00",      "0,00", "-22,00", "0,00",
                           "0,00",       "0,00",       "0,00",         "0,00",      "0,00", "0,00",   "0,00",
                           "0,00",       "0,00",       "gotówka",      "Anna Nowak"}));
    EXPECT_EQ(r.wiersze[2].mid(0, 6), QStringList({"2004-05-10", "2004-05-10", "FS 2/2004", "Bez miasta", "", ""}));
    EXPECT_EQ(kolumna(r, "M"), QStringList({"0,00", "0,00", "50,00"}));
    EXPECT_EQ(kolumna(r, "P"), QStringList({"0,00", "0,00", "3,50"}));
    EXPECT_EQ(sumy(r), QStringList({"50,00", "3,50", "53,50", "0,00", "0,00", "50,00", "53,50", "0,00", "0,00"}));
    // Code A cancels out and is still shown: it has rows.
    EXPECT_EQ(r.kolumny[0].naglowek_netto, "Netto 22%");
    EXPECT_EQ(r.kolumny[0].naglowek_vat, "VAT 22%");
    EXPECT_EQ(r.kolumny[0].netto.tekst(), "0,00");
    EXPECT_EQ(r.kolumny[1].naglowek_netto, "Netto 7%");
    EXPECT_EQ(r.kolumny[1].vat.tekst(), "3,50");
    for (size_t k : {2, 3, 4, 5, 6, 7}) EXPECT_FALSE(r.kolumny[k].widoczna) << k;
    EXPECT_TRUE(r.naglowek_uwag.isEmpty());

    // Nothing ticked: no rows, zero totals.
    const Rejestr_vat n = Przygotuj_rejestr_vat(s, maj(), "");
    EXPECT_TRUE(n.wiersze.empty());
    EXPECT_EQ(sumy(n), QStringList(9, QStringLiteral("0,00")));
    for (const Kolumna_rejestru& k : n.kolumny) EXPECT_FALSE(k.widoczna);
    EXPECT_EQ(n.okres, "za okres od 2004-05-01 do 2004-05-31");
}

TEST_F(Rejestr, EachOptionSelectsItsKinds) {
    struct Przypadek {
        bool sprzedaz, faktury, paragony, zwroty, korekty;
        QStringList numery;
        QString przyrostek;
    } przypadki[] = {
        {true, true, false, false, false, {"FS 1/2004", "FS 2/2004"}, " (faktury VAT)"},
        {true, false, true, false, false, {"PA 1/05/2004", "PA 2/05/2004"}, " (paragony)"},
        {true, false, false, true, false, {"PA 1/05/2004"}, " (zwroty z paragonów)"},
        {true,
         true,
         true,
         false,
         false,
         {"PA 1/05/2004", "FS 1/2004", "PA 2/05/2004", "FS 2/2004"},
         " (faktury VAT, paragony)"},
        {true,
         false,
         true,
         true,
         false,
         {"PA 1/05/2004", "PA 1/05/2004", "PA 2/05/2004"},
         " (paragony, zwroty z paragonów)"},
        {true, false, false, false, true, {"KFS 1/2004"}, " (korekty faktur VAT)"},
        {false, true, true, true, false, {"FZ 1/2004"}, " (faktury VAT, paragony, zwroty z paragonów)"},
        {false, false, false, false, true, {}, " (korekty faktur VAT)"},
    };
    Stanowisko s = st();
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.przyrostek.toStdString());
        Opcje_rejestru_vat o = maj();
        o.sprzedaz = c.sprzedaz;
        o.faktury = c.faktury;
        o.paragony = c.paragony;
        o.zwroty = c.zwroty;
        o.korekty = c.korekty;
        const Rejestr_vat r = Przygotuj_rejestr_vat(s, o, "");
        EXPECT_EQ(kolumna(r, "C"), c.numery);
        EXPECT_EQ(r.okres, "za okres od 2004-05-01 do 2004-05-31" + c.przyrostek);
        EXPECT_EQ(r.tytul, c.sprzedaz ? "Rejestr VAT sprzedaży" : "Rejestr VAT zakupu");
    }
}

// Rows of one column within a document add up (both exempt codes of the purchase count); a
// payment form beyond the three counts only in the register; corrections keep their signs.
TEST_F(Rejestr, ColumnsTotalsAndNotes) {
    Stanowisko s = st();
    Opcje_rejestru_vat o = maj();
    o.sprzedaz = false;
    o.faktury = true;
    o.uwagi = true;
    Rejestr_vat r = Przygotuj_rejestr_vat(s, o, "");
    ASSERT_EQ(r.wiersze.size(), 1u);
    EXPECT_EQ(kolumna(r, "H"), QStringList{"200,00"});
    EXPECT_EQ(r.kolumny[Kolumna_zw].naglowek_netto, "Netto ZW");
    EXPECT_EQ(r.kolumny[Kolumna_zw].netto.tekst(), "200,00");
    EXPECT_FALSE(r.kolumny[Kolumna_ex].widoczna);
    EXPECT_EQ(sumy(r), QStringList({"200,00", "0,00", "200,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(r.naglowek_uwag, "Uwagi");
    EXPECT_EQ(kolumna(r, "Z"), QStringList{""});

    o = maj();
    o.korekty = true;
    o.wystawil = true;
    r = Przygotuj_rejestr_vat(s, o, "");
    EXPECT_EQ(kolumna(r, "D"), QStringList{"-10,00"});
    EXPECT_EQ(kolumna(r, "O"), QStringList{"-2,20"});
    EXPECT_EQ(r.kolumny[0].netto.tekst(), "-10,00");
    EXPECT_EQ(r.naglowek_uwag, "Wystawił(a)");
    EXPECT_EQ(kolumna(r, "Z"), QStringList{"Anna Nowak"});

    o = maj();
    o.faktury = o.uwagi = true;
    r = Przygotuj_rejestr_vat(s, o, "");
    EXPECT_EQ(kolumna(r, "Z"), QStringList({"", "pilne"}));
    EXPECT_EQ(kolumna(r, "X"), QStringList({"gotówka", "przelew"}));

    // Export beside exempt, in one document and in documents of their own, of both sides: each kind
    // in its own column, a code of the kind letters ("X", "Z") in no code column A-F.
    struct Przypadek {
        const char* opis;
        bool sprzedaz;
        QStringList ex, zw, a;  // the columns G, H and L of the rows
        const char *suma_ex, *suma_zw;
    } przypadki[] = {
        {"purchase: export and two exempt codes in one invoice",
         false,
         {"30,00"},
         {"200,00"},
         {"0,00"},
         "30,00",
         "200,00"},
        {"sales: export beside exempt, one document each and one of both",
         true,
         {"40,00", "0,00", "15,00"},
         {"0,00", "25,00", "5,00"},
         {"0,00", "0,00", "10,00"},
         "55,00",
         "30,00"},
    };
    ptu(6, "X", "0", "30", "0");
    sql("update L_DOKUMENTY set WART_NU = 230, WART_BU = 230 where ID_DOK = 6");
    dok(30, "FS", 30, "30/2004", "2004-05-27", "2004-05-27", "40", "0", "40", 2);
    ptu(30, "X", "0", "40", "0");
    dok(31, "FS", 31, "31/2004", "2004-05-28", "2004-05-28", "25", "0", "25", 2);
    ptu(31, "Z", "0", "25", "0");
    dok(32, "FS", 32, "32/2004", "2004-05-29", "2004-05-29", "30", "2.3", "32.3", 2);
    ptu(32, "X", "0", "15", "0");
    ptu(32, "Z", "0", "5", "0");
    ptu(32, "A", "23", "10", "2.3");
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.opis);
        Opcje_rejestru_vat e = maj();
        e.sprzedaz = c.sprzedaz;
        e.faktury = true;
        e.od = c.sprzedaz ? "2004-05-27" : e.od;
        const Rejestr_vat x = Przygotuj_rejestr_vat(s, e, "");
        EXPECT_EQ(kolumna(x, "G"), c.ex);
        EXPECT_EQ(kolumna(x, "H"), c.zw);
        EXPECT_EQ(kolumna(x, "L"), c.a);
        EXPECT_EQ(x.kolumny[Kolumna_ex].naglowek_netto, "Netto EX");
        EXPECT_EQ(x.kolumny[Kolumna_zw].naglowek_netto, "Netto ZW");
        EXPECT_EQ(x.kolumny[Kolumna_ex].netto.tekst(), c.suma_ex);
        EXPECT_EQ(x.kolumny[Kolumna_zw].netto.tekst(), c.suma_zw);
        for (size_t k = 1; k < 6; ++k) EXPECT_FALSE(x.kolumny[k].widoczna) << k;
        // Both kinds' columns print, with their totals.
        QTemporaryDir dir;
        report::writePdf(Rejestr_vat_do_wydruku(x), dir.filePath("r.pdf"));
        const QString t = pdfPages(dir.filePath("r.pdf")).join(u'\n');
        for (const char* n : {"Netto EX", "Netto ZW", c.suma_ex, c.suma_zw})
            EXPECT_TRUE(t.contains(QString::fromUtf8(n))) << n;
    }
}

// An invoice's receipt of another month still comes, with its own dates; a key that finds no
// document, or an invoice not made from a receipt, brings none; a receipt of no amount keeps its minus.
// The invoice's date of sale decides: one made on the period's first or last day brings its receipt
// (of the month before, of the same day), one made the day before or after the period does not (a
// receipt of the period whose invoice came the day after belongs to the next period's register).
TEST_F(Rejestr, ReceiptsOfInvoices) {
    dok(10, "PA", 5, "5/04/2004", "2004-04-30", "2004-04-30", "0", "0", "0", 1);
    dok(11, "FS", 4, "4/2004", "2004-05-21", "2004-05-21", "0", "0", "0", 1, 0, 10);
    dok(12, "FS", 5, "5/2004", "2004-05-22", "2004-05-22", "5", "0", "5", 1, 0, 999);
    struct Brzeg {
        int pa, fs;
        const char *data_pa, *data_fs;
    } brzegi[] = {
        {40, 41, "2004-04-28", "2004-05-01"},  // first day
        {42, 43, "2004-05-31", "2004-05-31"},  // last day
        {44, 45, "2004-04-29", "2004-04-30"},  // the day before
        {46, 47, "2004-05-30", "2004-06-01"},  // the day after
    };
    for (const Brzeg& b : brzegi) {
        dok(b.pa, "PA", b.pa, QStringLiteral("%1/PA").arg(b.pa), b.data_pa, b.data_pa, "10", "2.3", "12.3", 1);
        ptu(b.pa, "A", "23", "10", "2.3");
        dok(b.fs, "FS", b.fs, QStringLiteral("%1/FS").arg(b.fs), b.data_fs, b.data_fs, "10", "2.3", "12.3", 1, 7, b.pa);
        ptu(b.fs, "A", "23", "10", "2.3");
    }
    Opcje_rejestru_vat o = maj();
    o.zwroty = true;
    Stanowisko s = st();
    const Rejestr_vat r = Przygotuj_rejestr_vat(s, o, "");
    EXPECT_EQ(kolumna(r, "C"), QStringList({"PA 40/PA", "PA 1/05/2004", "PA 5/04/2004", "PA 42/PA"}));
    EXPECT_EQ(kolumna(r, "A"), QStringList({"2004-04-28", "2004-05-03", "2004-04-30", "2004-05-31"}));
    EXPECT_EQ(kolumna(r, "D"), QStringList({"-10,00", "-100,00", "-0,00", "-10,00"}));
    EXPECT_EQ(r.netto.tekst(), "-120,00");

    // With the invoices: each of the period's comes, its receipt after it.
    o.faktury = true;
    const Rejestr_vat f = Przygotuj_rejestr_vat(s, o, "");
    EXPECT_EQ(kolumna(f, "C").filter("/PA").join(u' ') + " | " + kolumna(f, "C").filter("/FS").join(u' '),
              "PA 40/PA PA 42/PA | FS 41/FS FS 43/FS");
    const QStringList c = kolumna(f, "C");
    EXPECT_EQ(c.indexOf("PA 40/PA"), c.indexOf("FS 41/FS") + 1);
    EXPECT_EQ(c.indexOf("PA 42/PA"), c.indexOf("FS 43/FS") + 1);
}

// Texts made once per company, date, form or amount are still each row's own: companies that share
// a name, a company met again after others, a key that finds no company, none at all, and the same
// amount with and without a minus (an invoice's receipt).
TEST_F(Rejestr, RepeatedTextsStayEachRowsOwn) {
    sql("insert into L_FIRMY (ID_FI, NAZWA_FI_1, K_P_FI, MIASTO_FI, ULICA_FI, NR_FI, NIP_FI) values"
        " (9, 'Tatry sp. z o.o.', '30-001', 'Kraków', 'Długa', '1', '676-000-00-00')");
    sql("insert into UZYTKOWNICY (KOD_UZYT, NAME) values ('JK', 'Jan Kos')");
    dok(20, "FS", 10, "10/2004", "2004-05-25", "2004-05-25", "100", "22", "122", 2, 9);
    ptu(20, "A", "22", "100", "22");
    dok(21, "FS", 11, "11/2004", "2004-05-25", "2004-05-24", "100", "22", "122", 1, 7);
    ptu(21, "A", "22", "100", "22");
    dok(22, "FS", 12, "12/2004", "2004-05-25", "2004-05-25", "100", "22", "122", 3, 99);
    ptu(22, "A", "22", "100", "22");
    dok(23, "FS", 13, "13/2004", "2004-05-26", "2004-05-26", "100", "22", "122", 2, 9, 1);
    ptu(23, "A", "22", "100", "22");
    sql("update L_DOKUMENTY set KOD_UZYT = 'JK' where ID_DOK in (21, 23)");
    Opcje_rejestru_vat o = maj();
    o.faktury = o.zwroty = true;
    o.od = "2004-05-24";
    Stanowisko s = st();
    const Rejestr_vat r = Przygotuj_rejestr_vat(s, o, "");
    std::vector<QStringList> w;
    for (const QStringList& x : r.wiersze) w.push_back({x[0], x[1], x[2], x[3], x[4], x[5], x[8], x[9], x[23], x[24]});
    const std::vector<QStringList> oczekiwane = {
        {"2004-05-25", "2004-05-25", "FS 10/2004", "Tatry sp. z o.o.", "30-001 Kraków, ul.Długa 1", "676-000-00-00",
         "122,00", "100,00", "przelew", "Anna Nowak"},
        {"2004-05-25", "2004-05-24", "FS 11/2004", "Tatry sp. z o.o.", "34-500 Zakopane, ul.Krupówki 12",
         "736-000-00-00", "122,00", "100,00", "gotówka", "Jan Kos"},
        {"2004-05-25", "2004-05-25", "FS 12/2004", "", "", "", "122,00", "100,00", "karta", "Anna Nowak"},
        {"2004-05-26", "2004-05-26", "FS 13/2004", "Tatry sp. z o.o.", "30-001 Kraków, ul.Długa 1", "676-000-00-00",
         "122,00", "100,00", "przelew", "Jan Kos"},
        {"2004-05-03", "2004-05-03", "PA 1/05/2004", "", "", "", "-122,00", "-100,00", "gotówka", "Anna Nowak"},
    };
    EXPECT_EQ(w, oczekiwane);
}

// Documents paid later in other forms than their own, side by side with cash, transfer and card
// documents and a card receipt made into an invoice: the register counts each sale once, under
// the form of its document, before and after the later payments and the documents' re-saves.
TEST_F(Rejestr, LaterPaymentsLeaveTheTotalsByForm) {
    Kod_uzytkownika = "AN";
    Sposob_numeracji = "N";
    sql("insert into LOCK (KOD_UZYT, KOMP) values ('AN', 'TESTKOMP.1')");
    // July: a transfer invoice; a card receipt and the invoice made from it; a transfer receipt; a
    // cash invoice of a stay whose advance came by bank transfer; a purchase by transfer.
    dok(20, "FS", 10, "10/2004", "2004-07-01", "2004-07-01", "100", "23", "123", 2, 7);
    ptu(20, "A", "23", "100", "23");
    dok(21, "PA", 10, "10/07/2004", "2004-07-02", "2004-07-02", "200", "46", "246", 3);
    ptu(21, "A", "23", "200", "46");
    dok(22, "FS", 11, "11/2004", "2004-07-03", "2004-07-02", "200", "46", "246", 3, 7, 21);
    ptu(22, "A", "23", "200", "46");
    dok(23, "PA", 11, "11/07/2004", "2004-07-04", "2004-07-04", "50", "11.5", "61.5", 2);
    ptu(23, "A", "23", "50", "11.5");
    dok(24, "FS", 12, "12/2004", "2004-07-05", "2004-07-05", "81.3", "18.7", "100", 1, 8);
    ptu(24, "A", "23", "81.3", "18.7");
    dok(25, "FZ", 10, "10/2004", "2004-07-06", "2004-07-06", "200", "46", "246", 2, 7);
    ptu(25, "A", "23", "200", "46");
    sql("insert into L_KASA (TYP_DK, NR_DK, CALY_NR_DK, DATA, WART, ID_PB, ID_DOK, Z_DOK) values"
        " ('BP', 1, 'BP 1/2004', '2004-06-20', 30, 7, 24, 'N')");

    struct Zaplata {
        int id;
        const char *typ_nz, *kwota, *zaplacono, *forma;
    };
    const Zaplata zaplaty[] = {{20, "N", "123", "0", "przelew"},
                               {21, "N", "246", "246", "karta"},
                               {23, "N", "61,50", "0", "przelew"},
                               {24, "N", "100", "100", "gotówka"},
                               {25, "Z", "246", "0", "przelew"}};
    const auto zapisz = [&](const Zaplata& z) {
        Platnosc_dokumentu p;
        p.id_dok = z.id;
        p.rodzaj = z.id == 25 ? "FZ" : z.id == 21 || z.id == 23 ? "PA" : "FS";
        p.pelny_nr = "nr " + QString::number(z.id);
        p.data = "2004-07-10";
        p.typ_nz = z.typ_nz;
        p.do_zaplaty = Kwota::z_tekstu(z.kwota);
        p.zaplacono = Kwota::z_tekstu(z.zaplacono);
        p.forma = z.forma;
        p.termin = "2004-07-31";
        p.id_fi = 7;
        p.nr_karty = "4111";
        p.odb_karty = "Jan Nowak";
        Stanowisko s = st();
        Zaplata_dokumentu(s, p);
        Proc->IBTransaction1.commit();
    };
    for (const Zaplata& z : zaplaty) zapisz(z);

    const auto rejestr = [&](bool sprzedaz) {
        Opcje_rejestru_vat o;
        o.od = "2004-07-01";
        o.do_ = "2004-07-31";
        o.sprzedaz = sprzedaz;
        o.paragony = o.zwroty = sprzedaz;
        Stanowisko s = st();
        return Przygotuj_rejestr_vat(s, o, "");
    };
    const Rejestr_vat przed = rejestr(true);
    EXPECT_EQ(kolumna(przed, "C"), QStringList({"FS 10/2004", "PA 10/07/2004", "FS 11/2004", "PA 10/07/2004",
                                                "PA 11/07/2004", "FS 12/2004"}));
    // gotówka 81,30 / 100,00; przelew 100,00 + 50,00 / 123,00 + 61,50; karta the receipt once.
    const QStringList recznie = {"431,30", "99,20",  "530,50", "81,30", "100,00",
                                 "150,00", "184,50", "200,00", "246,00"};
    EXPECT_EQ(sumy(przed), recznie);
    EXPECT_EQ(sumy(rejestr(false)),
              QStringList({"200,00", "46,00", "246,00", "0,00", "0,00", "200,00", "246,00", "0,00", "0,00"}));

    // Later: the transfer invoice half in cash, half by card settled with the bank less a
    // commission; the transfer receipt in cash; the purchase in cash. Then every document saved
    // again as its form says.
    const auto rozlicz = [&](int id_dok, const char* kwota, const char* forma) {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql("select ID_NZ from L_ZALEG where ID_DOK = :D");
        q.bind("D", id_dok);
        q.open();
        Stanowisko s = st();
        const Wynik_rozliczenia w = Rozlicz_zaleglosc(
            s, {int(q.asInt("ID_NZ")), Kwota::z_tekstu(kwota), "2004-07-20", forma, "4111", "Jan Nowak"}, "10:00");
        Proc->IBTransaction1.commit();
        return w;
    };
    rozlicz(20, "50", "gotówka");
    const Wynik_rozliczenia karta = rozlicz(20, "73", "karta");
    {
        Stanowisko s = st();
        Rozlicz_platnosc_karta(s, karta.id, {{}, Kwota::z_tekstu("1,46"), {}}, "2004-07-25", "11:00");
        Proc->IBTransaction1.commit();
    }
    rozlicz(23, "61,50", "gotówka");
    rozlicz(25, "246", "gotówka");
    const QString otwarte =
        "select list(ID_DOK || ':' || WART_ZAL, ' ') from (select ID_DOK, WART_ZAL from L_ZALEG"
        " where ID_DOK >= 20 order by ID_DOK)";
    const auto tekst = [](const QString& sql_) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(sql_);
        q.open();
        return q.asString(q.fieldName(0)).toStdString();
    };
    EXPECT_EQ(tekst(otwarte), "20:0.00 21:0.00 23:0.00 24:0.00 25:0.00");
    for (Zaplata z : zaplaty) {
        if (z.id != 21 && z.id != 24) z.zaplacono = z.kwota;  // paid in full since
        zapisz(z);
    }
    EXPECT_EQ(tekst(otwarte), "20:0.00 21:0.00 23:0.00 24:0.00 25:0.00");
    // Cash: KP 50 + 61,50 + 70 (the cash invoice's own, above the advance), KW 246; bank: BP 30 (the
    // advance) + 73 (the card settled), BW 1,46 (its commission).
    EXPECT_EQ(tekst("select list(TYP_DK || ' ' || WART, ', ') from (select TYP_DK, sum(WART) as WART from L_KASA"
                    " group by TYP_DK order by TYP_DK)"),
              "BP 103.00, BW 1.46, KP 181.50, KW 246.00");

    const Rejestr_vat po = rejestr(true);
    EXPECT_EQ(sumy(po), recznie);
    EXPECT_EQ(po.wiersze, przed.wiersze);
    EXPECT_EQ(sumy(rejestr(false)),
              QStringList({"200,00", "46,00", "246,00", "0,00", "0,00", "200,00", "246,00", "0,00", "0,00"}));
}

TEST_F(Rejestr, PrintedWithHeadsOnEveryPage) {
    for (int i = 0; i < 57; ++i) {
        dok(100 + i, "FS", 10 + i, QString::number(10 + i) + "/2004", "2004-05-25", "2004-05-25", "10", "2.2", "12.2",
            2, 7);
        ptu(100 + i, "A", "22", "10", "2.2");
    }
    Opcje_rejestru_vat o = maj();
    o.faktury = o.zwroty = true;
    Stanowisko s = st();
    const Rejestr_vat r = Przygotuj_rejestr_vat(s, o, "2004-06-02");
    ASSERT_EQ(r.wiersze.size(), 60u);
    QTemporaryDir dir;
    const QString plik = dir.filePath("rejestr.pdf");
    report::writePdf(Rejestr_vat_do_wydruku(r), plik);
    const QStringList strony = pdfPages(plik);
    ASSERT_GE(strony.size(), 2);
    for (int i = 0; i < strony.size(); ++i) {
        SCOPED_TRACE(i);
        for (const char* t :
             {"L.p.", "Data wyst.", "Nazwa kontrahenta", "Brutto razem", "Netto 22%", "VAT 7%", "Forma płat."})
            EXPECT_TRUE(strony[i].contains(QString::fromUtf8(t))) << t;
        EXPECT_TRUE(strony[i].contains(QStringLiteral("Str. %1").arg(i + 1)));
        EXPECT_EQ(strony[i].contains("Rejestr VAT sprzedaży"), i == 0);
    }
    EXPECT_TRUE(strony[0].contains("Hotel Pod Giewontem"));
    EXPECT_TRUE(strony[0].contains("za okres od 2004-05-01 do 2004-05-31 (faktury VAT, zwroty z paragonów)"));
    EXPECT_TRUE(strony[0].contains(QRegularExpression(R"(1\s+2004-05-05\s+Tatry sp\. z o\.o\.\s+100,00\s+100,00)")))
        << strony[0].toStdString();
    EXPECT_TRUE(strony[0].contains("-122,00"));
    const QString ostatnia = strony.last();
    for (const char* t : {"Razem:", "Wg form płatności:", "Gotówka", "Przelew", "Karta", "620,00", "128,90", "748,90"})
        EXPECT_TRUE(ostatnia.contains(QString::fromUtf8(t))) << t;

    // No rows: the title, heads, totals and footer still print; hidden codes leave no head.
    report::writePdf(Rejestr_vat_do_wydruku(Przygotuj_rejestr_vat(s, maj(), "")), plik);
    const QStringList pusta = pdfPages(plik);
    ASSERT_EQ(pusta.size(), 1);
    for (const char* t : {"Rejestr VAT sprzedaży", "Nazwa kontrahenta", "Razem:", "0,00", "Str. 1"})
        EXPECT_TRUE(pusta[0].contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(pusta[0].contains("Netto 22%"));
}

}  // namespace
