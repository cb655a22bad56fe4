// Purchase invoices: a save and an edit write the row, payable, payment rows, lines, VAT summary
// and stock as one unit; the paid box's rule; corrected invoices are neither edited nor deleted.
#include "core/Numeracja.h"
#include "core/Procedury.h"
#include "core/Stanowisko.h"
#include "core/Ustawienia_dokumentow.h"
#include "core/Usuwanie.h"
#include "documents/Faktury_zakupu.h"
#include "documents/Zawartosc.h"
#include "platform/messages/Odmowa.h"
#include "stock/Dokumenty_magazynowe.h"
#include "tests/documents/Dokument_rownolegly.h"
#include "tests/support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace {

// Turns a literal into an amount, so that the expected values below stay short. The literals in
// this document carry a decimal comma or no decimals at all, as in 123,00 and 5.
Kwota K(const char* t) { return Kwota::z_tekstu(t); }

// Checks the pure functions behind the paid box without a database. The total is 123,00
// throughout, so a change to the limits shows up in a single row of the table.
TEST(Faktury_zakupu, PaidBoxRule) {
    // One entry in the paid box: the typed text, what was already paid in advance, whether the
    // invoice is new, and the amount expected back in its display form.
    struct Przypadek {
        const char* tekst;
        const char* zaliczka;
        bool nowa;
        const char* wynik;
    };
    // On a new invoice the amount is held between the advance and the total: 200 falls to 123,00,
    // -5 rises to 0,00 and 10 with an advance of 20 rises to 20,00. On an existing one the same -5
    // and 10 come back untouched. The text 1.234,50 has to be accepted as a number and then cut to
    // the total.
    const Przypadek tabela[] = {
        {"", "0", true, "0,00"},      {"50", "0", true, "50,00"},        {"200", "0", true, "123,00"},
        {"-5", "0", true, "0,00"},    {"10", "20", true, "20,00"},       {"-5", "0", false, "-5,00"},
        {"10", "20", false, "10,00"}, {"1.234,50", "0", true, "123,00"},
    };
    for (const Przypadek& p : tabela)
        EXPECT_EQ(Zaplacono_po_zmianie(p.tekst, K("123,00"), K(p.zaliczka), p.nowa).tekst(), p.wynik) << p.tekst;
    // Text that is no clear amount is refused instead of rounded or cut: a letter, a third
    // decimal, and a dot before three digits with no comma after them.
    for (const char* zly : {"12a", "123,004", "1.234"})
        EXPECT_THROW(Zaplacono_po_zmianie(zly, K("123,00"), {}, true), msg::Odmowa) << zly;
    // Choosing a form of payment refills the box: cash gives the whole total, transfer gives zero,
    // and another form leaves the third argument, here 5, as it was.
    EXPECT_EQ(Zaplacono_dla_formy("gotówka", K("123,00"), K("5")), K("123,00"));
    EXPECT_EQ(Zaplacono_dla_formy("przelew", K("123,00"), K("5")), Kwota());
    EXPECT_EQ(Zaplacono_dla_formy("karta", K("123,00"), K("5")), K("5"));
    // The argument has no decimals but the message must show two.
    EXPECT_EQ(Komunikat_zaplaty_dostawcy(K("123")), "Należy zapłacić dostawcy 123,00 zł !");
}

// Fixture for the tests that share the global Proc connection. The helpers and the code under test
// work in the same transaction, so a check sees what a save wrote before it is committed. Many
// queries here have no where clause and therefore count on document, payable and cash tables that
// hold only the test's own rows.
class FakturaZakupu : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The inserts below run in this transaction, so it has to be open before the first of
        // them.
        Proc->IBTransaction1.ensureStarted();
        dostawca = wstaw("insert into L_FIRMY (NAZWA_FI_1) values ('Hurtownia')", "ID_FI");
        // Both goods begin with 10 in stock; the expected stock in the tests is counted from that,
        // for instance 14.000 after buying 4.
        towar = wstaw("insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, STAN_TW) values ('T', 'A', 'A', 10)", "ID_TW");
        drugi = wstaw("insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, STAN_TW) values ('T', 'B', 'B', 10)", "ID_TW");
    }
    // The workstation name must equal the KOMP value written by linia, since the work lines are
    // kept per workstation and a save has to find them under its own name.
    static Stanowisko st() { return {Proc->IBDatabase1, Proc->IBTransaction1, "ADM", "TESTKOMP", ""}; }
    // Runs an insert and gives back the generated key. The returning clause is appended here, so
    // the statement passed in must not bring its own.
    static int wstaw(const QString& s, const char* klucz) {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s + " returning " + klucz);
        q.execute();
        return int(q.asInt(klucz));
    }
    static void sql(const QString& s, const db::Params& p = {}) {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s);
        q.bind(p);
        q.execute();
    }
    // Returns the first column of each row as text, or an empty list when there are no rows. Tests
    // join several columns with || in SQL, which makes the database format the amounts: they read
    // 123.00 with a dot, unlike the comma in Kwota texts. A null in such a join makes the whole
    // value null.
    static QStringList kolumna(const QString& s, const db::Params& p = {}) {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s);
        q.bind(p);
        q.open();
        QStringList out;
        // After open the query already stands on the first row, so the loop reads before it moves
        // on.
        for (bool row = !q.isEmpty(); row; row = q.next()) out << q.asString(q.fieldName(0));
        return out;
    }
    // Gives the text of a refusal, or an empty string when the call went through, so one
    // comparison covers both outcomes. Other exceptions are not caught and fail the test.
    static QString refusal(const std::function<void()>& f) {
        try {
            f();
        } catch (const msg::Odmowa& o) {
            return o.tekst();
        }
        return {};
    }
    // One work line of 100,00 net, 123,00 gross at 23 %, quantity il of the article.
    static void linia(int tw, double il) {
        // Clears the workstation's earlier lines first, so a second call replaces the contents of
        // the invoice instead of adding to them.
        sql("delete from TEMP_01 where KOMP = 'TESTKOMP'");
        // The amounts do not depend on the quantity: il moves only the stock, while the line stays
        // at 100,00 net and 123,00 gross to match the totals in dane.
        sql("insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB, KOD_VAT, VAT_P, WART_NU, WART_BU,"
            " WART_VU) values ('TESTKOMP', 1, :TW, :IL, 100, 123, 'A', 23, 100, 123, 23)",
            {{"TW", tw}, {"IL", il}});
    }
    // A complete, valid invoice whose totals agree with one line from linia. Tests change single
    // fields of it, so that a refusal can have only one cause.
    Dane_faktury_zakupu dane(const QString& forma, const char* zaplacono) const {
        Dane_faktury_zakupu d;
        d.nr_dok = 1;
        d.data = "2026-03-11";
        d.termin = "2026-03-25";
        d.id_fi = dostawca;
        d.nazwa_firmy = "Hurtownia";
        d.nr_orygin = "FV 7/2026";
        d.forma = forma;
        d.netto = K("100,00");
        d.do_zaplaty = K("123,00");
        d.zaplacono = K(zaplacono);
        return d;
    }
    // Stock as the database prints it, with three decimals. An unknown article gives an empty
    // string, because value(0) on an empty list does not fail.
    QString stan(int tw) const {
        return kolumna("select STAN_TW from L_TOWARY where ID_TW = :T", {{"T", tw}}).value(0);
    }
    int dostawca = 0, towar = 0, drugi = 0;
};

TEST_F(FakturaZakupu, CashInvoiceBooksAPaidPayableOneCashOutRowAndTheStock) {
    auto s = st();
    linia(towar, 4);
    const Zapisana_faktura_zakupu z = Zapisz_nowa_fakture_zakupu(s, dane("gotówka", "123,00"), "2026-03-11", "12:00");
    // This is the amount still to be handed to the supplier because of this save; nothing had been
    // paid before, so it is the full 123,00.
    EXPECT_EQ(z.do_zaplacenia, K("123,00"));
    // The payable row is written even when the invoice is fully paid, with 0.00 left on it.
    EXPECT_EQ(kolumna("select TYP_NZ || '|' || WART_ZAL || '|' || DATA_ZAP from L_ZALEG where ID_DOK = :D",
                      {{"D", z.id_dok}}),
              QStringList{"Z|0.00|2026-03-25"});
    // The payment row must carry the supplier and a title built from the supplier's own invoice
    // number, not from the internal number 1.
    EXPECT_EQ(kolumna("select TYP_DK || '|' || WART || '|' || TYTUL || '|' || ID_FI from L_KASA where ID_DOK = :D",
                      {{"D", z.id_dok}}),
              QStringList{QString("KW|123.00|Zapłata do dokumentu FZ nr FV 7/2026|%1").arg(dostawca)});
    EXPECT_EQ(kolumna("select TYP_DOK || '|' || ROK || '|' || CENA_WST || '|' || WART_NU || '|' || WART_BU || '|' ||"
                      " WART_VU || '|' || ZAP || '|' || DOZAP || '|' || NR_FO || '|' || STATUS from L_DOKUMENTY"),
              QStringList{"FZ|2026|N|100.00|123.00|23.00|123.00|0.00|1|N"});
    EXPECT_EQ(kolumna("select KOD_VAT || '|' || WART_N || '|' || WART_B from L_PTU"), QStringList{"A|100.00|123.00"});
    EXPECT_EQ(stan(towar), "14.000");
}

TEST_F(FakturaZakupu, TransferLeavesTheWholePayableAndNoCashRow) {
    auto s = st();
    linia(towar, 1);
    const Zapisana_faktura_zakupu z = Zapisz_nowa_fakture_zakupu(s, dane("przelew", "0"), "2026-03-11", "12:00");
    // A transfer asks for no cash to be handed over, although the whole 123.00 stays on the
    // payable.
    EXPECT_EQ(z.do_zaplacenia, Kwota());
    EXPECT_EQ(kolumna("select WART_ZAL from L_ZALEG"), QStringList{"123.00"});
    EXPECT_EQ(kolumna("select count(*) from L_KASA"), QStringList{"0"});
}

// Each of the three invoices breaks one rule: no supplier name, a form other than cash or
// transfer, and a negative payment. The work line is valid, so the contents cannot be the reason
// for a refusal.
TEST_F(FakturaZakupu, BadInputIsRefusedAndWritesNothing) {
    auto s = st();
    linia(towar, 1);
    Dane_faktury_zakupu bez = dane("gotówka", "123");
    bez.nazwa_firmy.clear();
    Dane_faktury_zakupu forma = dane("karta", "0");
    Dane_faktury_zakupu ujemna = dane("przelew", "-1");
    EXPECT_EQ(refusal([&] { Zapisz_nowa_fakture_zakupu(s, bez, "2026-03-11", "12:00"); }), "Musisz wybrać firmę !");
    EXPECT_EQ(refusal([&] { Zapisz_nowa_fakture_zakupu(s, forma, "2026-03-11", "12:00"); }),
              "Forma płatności musi być gotówką albo przelewem !");
    EXPECT_EQ(refusal([&] { Zapisz_nowa_fakture_zakupu(s, ujemna, "2026-03-11", "12:00"); }),
              "Kwota zapłaty nie może być ujemna !");
    // RDB$DATABASE has exactly one row, which makes it a handy source for one number. Counts
    // cannot be negative, so a sum of 0 means that all three tables are empty. The test does no
    // rollback first, so leftovers of a refused save would still be seen here.
    EXPECT_EQ(kolumna("select (select count(*) from L_DOKUMENTY) + (select count(*) from L_ZALEG) +"
                      " (select count(*) from L_KASA) from RDB$DATABASE"),
              QStringList{"0"});
    EXPECT_EQ(stan(towar), "10.000");
}

TEST_F(FakturaZakupu, EditRewritesPaymentsLinesAndStockByTheDifference) {
    auto s = st();
    linia(towar, 4);
    const Zapisana_faktura_zakupu z = Zapisz_nowa_fakture_zakupu(s, dane("gotówka", "123,00"), "2026-03-11", "12:00");
    // The date and time of entry are kept aside to show below that an edit leaves them alone, even
    // when it moves the invoice to another year.
    const QString wst = kolumna("select DATA_WST || GODZ_WST from L_DOKUMENTY").value(0);

    // Read for the edit: what was paid, the lines in the area.
    sql("delete from TEMP_01");
    const Faktura_zakupu_do_okna f = Wczytaj_fakture_zakupu(s, z.id_dok, true);
    EXPECT_EQ(f.zaliczka, K("-123,00"));  // a cash-out row counts against the document
    EXPECT_EQ(f.forma, "gotówka");
    EXPECT_EQ(f.pozostaje, Kwota());
    EXPECT_EQ(kolumna("select count(*) from TEMP_01 where KOMP = 'TESTKOMP'"), QStringList{"1"});

    // Another good, dated last year, partly paid.
    linia(drugi, 2);
    Dane_faktury_zakupu d = dane("gotówka", "23,00");
    d.data = "2025-12-30";
    d.nr_orygin = "FV 8/2026";
    const Zapisana_faktura_zakupu e = Zapisz_edycje_faktury_zakupu(s, z.id_dok, d);
    // Paid lowered from 123,00: nothing more is owed to the supplier now.
    EXPECT_EQ(e.do_zaplacenia, Kwota());
    // The first good loses the 4 it had gained, 14 - 4 = 10, and the second gains 2, 10 + 2 = 12.
    EXPECT_EQ(stan(towar), "10.000");
    EXPECT_EQ(stan(drugi), "12.000");
    // Year and month follow the new document date, 2025 and 12, while the moment of entry stays.
    // With 23.00 paid of 123.00, 100.00 is left to pay.
    EXPECT_EQ(kolumna("select ROK || '|' || MIESIAC || '|' || DATA_SPR || '|' || DATA_WST || GODZ_WST || '|' || ZAP ||"
                      " '|' || DOZAP from L_DOKUMENTY"),
              QStringList{"2025|12|2025-12-30|" + wst + "|23.00|100.00"});
    EXPECT_EQ(kolumna("select WART_ZAL from L_ZALEG"), QStringList{"100.00"});
    // One row only: the edit must replace the invoice's own payment of 123,00 and its title, not
    // add a second payment beside it.
    EXPECT_EQ(kolumna("select TYP_DK || '|' || WART || '|' || TYTUL from L_KASA"),
              QStringList{"KW|23.00|Zapłata do dokumentu FZ nr FV 8/2026"});
    // The VAT summary is rewritten as well; adding to it would leave two rows here.
    EXPECT_EQ(kolumna("select count(*) from L_PTU"), QStringList{"1"});

    // By transfer, nothing paid: no cash row.
    Zapisz_edycje_faktury_zakupu(s, z.id_dok, dane("przelew", "0"));
    EXPECT_EQ(kolumna("select count(*) from L_KASA"), QStringList{"0"});
    // The form of payment is stored as a number: cash gave 1 in the first test and transfer gives
    // 2.
    EXPECT_EQ(kolumna("select NR_FO from L_DOKUMENTY"), QStringList{"2"});

    // A payment booked later was made to this supplier: the supplier stays.
    const int kw = wstaw("insert into L_KASA (ID_DOK, TYP_DK, CALY_NR_DK, WART) values (" + QString::number(z.id_dok) +
                             ", 'KW', '9/2026', 10)",
                         "ID_KASA");
    const int inny = wstaw("insert into L_FIRMY (NAZWA_FI_1) values ('Inna')", "ID_FI");
    // Only the supplier differs in a way that matters: the 10 paid equals the row booked above, so
    // the amount gives no reason to refuse.
    Dane_faktury_zakupu p = dane("przelew", "10");
    p.id_fi = inny;
    EXPECT_EQ(refusal([&] { Zapisz_edycje_faktury_zakupu(s, z.id_dok, p); }),
              "Do tej faktury zaksięgowano już zapłaty: KW 9/2026. Dostawcy nie można zmienić.");
    EXPECT_EQ(kolumna("select ID_FI from L_DOKUMENTY where ID_DOK = :D", {{"D", z.id_dok}}),
              QStringList{QString::number(dostawca)});
    // The booked payment is taken away again, so that the deletion below deals with an invoice
    // that has no payment rows.
    sql("delete from L_KASA where ID_KASA = :K", {{"K", kw}});

    // Deleted: the stock is back where it began, nothing of the invoice is left.
    Usun_fakture_zakupu(s, z.id_dok);
    EXPECT_EQ(stan(towar), "10.000");
    EXPECT_EQ(stan(drugi), "10.000");
    EXPECT_EQ(kolumna("select (select count(*) from L_DOKUMENTY) + (select count(*) from L_ZALEG) +"
                      " (select count(*) from L_POZDOK) + (select count(*) from L_PTU) from RDB$DATABASE"),
              QStringList{"0"});
}

// The edit of a purchase invoice of 123,00 paid 2,48 in cash, then 5,00 by transfer: the form
// reads its payments; another workstation booking, deleting or removing the invoice meanwhile
// refuses the save; otherwise paid never falls below the later payment and ZAP, DOZAP, the own
// row and the payable are as a bookkeeper computes them.
TEST_F(FakturaZakupu, AnEditBooksAgainstThePaymentsItsFormRead) {
    // The supplier and the goods from SetUp must be committed, because the second connection
    // cannot see another transaction's open work.
    Proc->IBTransaction1.commit();
    db::Connection inny;
    inny.attach(testdb::localParams(path));
    struct Przypadek {
        const char* opis;
        const char* sql;    // another workstation, between the form's opening and its save
        const char* forma;  // the edit
        const char* zaplacono;
        const char* wynik;  // refusal, or "ZAP DOZAP own payable"
    };
    // The total is 123,00 and the later payment 5,00, so the own row is what is paid less 5,00:
    // 7,48 leaves 2.48, and 23 leaves 18.00 with 100.00 still owed. A paid amount of 0 or 1 is
    // raised to 5.00, which leaves no own row, shown as a dash, and 118.00 owed. For refusals the
    // text is only the beginning of the message.
    const Przypadek przypadki[] = {
        {"unchanged", "", "gotówka", "7,48", "7.48 115.52 2.48 115.52"},
        {"form changed to transfer", "", "przelew", "0", "5.00 118.00 - 118.00"},
        {"paid typed below the later payment", "", "gotówka", "1", "5.00 118.00 - 118.00"},
        {"paid up", "", "gotówka", "23", "23.00 100.00 18.00 100.00"},
        {"a later payment booked",
         "insert into L_KASA (ID_DOK, TYP_DK, DATA, CALY_NR_DK, WART) values (:D, 'BW', '2026-03-20', '4/2026', 1)",
         "gotówka", "7,48", "Do dokumentu zaksięgowano w międzyczasie zapłatę BW 4/2026: otwórz go ponownie."},
        {"its own payment deleted", "delete from L_KASA where ID_DOK = :D and Z_DOK = 'T'", "gotówka", "7,48",
         "Z dokumentu usunięto w międzyczasie zapłatę KW"},
        {"the invoice deleted", "delete from L_DOKUMENTY where ID_DOK = :D", "gotówka", "7,48",
         "Dokument nie istnieje - został usunięty na innym stanowisku !"},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.opis);
        auto s = st();
        linia(towar, 1);
        const int id = Zapisz_nowa_fakture_zakupu(s, dane("gotówka", "2,48"), "2026-03-11", "12:00").id_dok;
        // Booked as if from elsewhere after the save: no Z_DOK mark, so the invoice must treat it
        // as a payment that is not its own.
        sql("insert into L_KASA (ID_DOK, TYP_DK, DATA, CALY_NR_DK, WART) values (:D, 'BW', '2026-03-15', '3/2026', 5)",
            {{"D", id}});
        // The row above was inserted past the program's own booking, so the payable has to be
        // recomputed before the form reads it.
        Przelicz_zaleglosc(s, id);
        // Committed so that the other connection can find the invoice and change it.
        Proc->IBTransaction1.commit();
        const Faktura_zakupu_do_okna f = Wczytaj_fakture_zakupu(s, id, true);
        // Only the later payment of 5 counts here; the invoice's own 2,48 is left out.
        EXPECT_EQ(f.zaplacono_obce, K("5"));
        // Ends the reading transaction, as when a form stays open while others work. From here the
        // save knows the earlier state only through f.odczyt.
        Proc->IBTransaction1.commit();
        if (*c.sql) {
            db::Transaction t(inny);
            db::Query q(inny, t);
            q.setSql(c.sql);
            q.bind({{"D", id}});
            q.execute();
            t.commit();
        }
        // Taken after the other workstation's change, so the comparison below measures only what
        // the refused save did. The coalesce covers the cases where the table has become empty and
        // sum would give null.
        const QString przed = kolumna("select count(*) || ' ' || coalesce(sum(WART), 0) from L_KASA").value(0) +
                              kolumna("select count(*) || ' ' || coalesce(sum(WART_ZAL), 0) from L_ZALEG").value(0);
        Dane_faktury_zakupu d = dane(c.forma, c.zaplacono);
        // What the form read has to travel back with the data; the save compares the present
        // payments with it to name the one that was added or removed.
        d.odczyt = f.odczyt;
        const QString odmowa = refusal([&] { Zapisz_edycje_faktury_zakupu(s, id, d); });
        if (*c.sql) {
            EXPECT_TRUE(odmowa.startsWith(c.wynik)) << odmowa.toStdString();
            // Rolled back before the comparison, so a difference would mean that the refused save
            // had committed something by itself.
            Proc->IBTransaction1.rollback();
            EXPECT_EQ(kolumna("select count(*) || ' ' || coalesce(sum(WART), 0) from L_KASA").value(0) +
                          kolumna("select count(*) || ' ' || coalesce(sum(WART_ZAL), 0) from L_ZALEG").value(0),
                      przed);
        } else {
            EXPECT_EQ(odmowa, "");
            // The sum is cast to text because coalesce has to put a dash in its place when the
            // invoice has no own row.
            EXPECT_EQ(
                kolumna("select D.ZAP || ' ' || D.DOZAP || ' ' || coalesce((select cast(sum(WART) as varchar(20))"
                        " from L_KASA K where K.ID_DOK = D.ID_DOK and K.Z_DOK = 'T'), '-') || ' ' || Z.WART_ZAL from"
                        " L_DOKUMENTY D join L_ZALEG Z on Z.ID_DOK = D.ID_DOK where D.ID_DOK = :D",
                        {{"D", id}})
                    .value(0),
                c.wynik);
            // The later payment is as it was.
            EXPECT_EQ(kolumna("select TYP_DK || ' ' || CALY_NR_DK || ' ' || WART from L_KASA where ID_DOK = :D and"
                              " coalesce(Z_DOK, 'N') <> 'T'",
                              {{"D", id}}),
                      QStringList{"BW 3/2026 5.00"});
        }
        // Each case on an invoice of its own.
        Proc->IBTransaction1.commit();
        // The stock is not put back between the cases, which does no harm because no case in this
        // test looks at it.
        sql("delete from L_KASA");
        sql("delete from L_ZALEG");
        sql("delete from L_POZDOK");
        sql("delete from L_PTU");
        sql("delete from L_DOKUMENTY");
        Proc->IBTransaction1.commit();
    }
    inny.detach();
}

// The form's totals are what the contents window last handed back; the save stores its lines'.
TEST_F(FakturaZakupu, TotalsComeFromTheLinesSaved) {
    auto s = st();
    linia(towar, 1);
    // A second line beside the one from linia makes 200,00 net and 246,00 gross, while the form
    // data still say 100,00 and 123,00. The save must follow the lines.
    sql("insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB, KOD_VAT, VAT_P, WART_NU, WART_BU, WART_VU)"
        " values ('TESTKOMP', 2, :TW, 1, 100, 123, 'A', 23, 100, 123, 23)",
        {{"TW", drugi}});
    const Zapisana_faktura_zakupu z = Zapisz_nowa_fakture_zakupu(s, dane("przelew", "0"), "2026-03-11", "12:00");
    const QString dokument =
        "select WART_NU || '|' || WART_BU || '|' || WART_VU || '|' || ZAP || '|' || DOZAP from L_DOKUMENTY";
    EXPECT_EQ(kolumna(dokument), QStringList{"200.00|246.00|46.00|0.00|246.00"});
    EXPECT_EQ(kolumna("select WART_ZAL from L_ZALEG"), QStringList{"246.00"});
    EXPECT_EQ(kolumna("select sum(WART_N) || '|' || sum(WART_B) from L_PTU"), QStringList{"200.00|246.00"});

    // Back to one line while the form still shows two: paying the form's 246,00 is more than the
    // lines make, refused, nothing changed; paying 123,00 in cash settles the one line.
    linia(towar, 1);
    Dane_faktury_zakupu d = dane("gotówka", "246,00");
    d.netto = K("200,00");
    d.do_zaplaty = K("246,00");
    EXPECT_EQ(refusal([&] { Zapisz_edycje_faktury_zakupu(s, z.id_dok, d); }),
              "Kwota zapłacona nie może przekraczać kwoty do zapłaty !");
    EXPECT_EQ(kolumna(dokument), QStringList{"200.00|246.00|46.00|0.00|246.00"});
    EXPECT_EQ(kolumna("select count(*) from L_KASA"), QStringList{"0"});
    // Only the payment changes; the form still claims 246,00 to pay. The save goes through because
    // 123,00 is exactly what the one line makes.
    d.zaplacono = K("123,00");
    Zapisz_edycje_faktury_zakupu(s, z.id_dok, d);
    EXPECT_EQ(kolumna(dokument), QStringList{"100.00|123.00|23.00|123.00|0.00"});
    EXPECT_EQ(kolumna("select WART_ZAL from L_ZALEG"), QStringList{"0.00"});
    EXPECT_EQ(kolumna("select TYP_DK || '|' || WART from L_KASA"), QStringList{"KW|123.00"});
}

TEST_F(FakturaZakupu, CorrectedInvoiceIsNeitherEditedNorDeleted) {
    auto s = st();
    linia(towar, 4);
    const Zapisana_faktura_zakupu z = Zapisz_nowa_fakture_zakupu(s, dane("przelew", "0"), "2026-03-11", "12:00");
    // A correction is recognised by its ID_KOR pointing at the invoice, so this bare row is enough
    // to lock it.
    sql("insert into L_DOKUMENTY (TYP_DOK, ID_KOR) values ('KFZ', :D)", {{"D", z.id_dok}});
    EXPECT_EQ(refusal([&] { Wczytaj_fakture_zakupu(s, z.id_dok, true); }), Komunikat_korekta_edycji);
    // Reading for viewing, with the last argument false, stays possible; only reading for an edit
    // is refused.
    EXPECT_NO_THROW(Wczytaj_fakture_zakupu(s, z.id_dok, false));
    linia(towar, 1);
    // The save checks for a correction itself, so one issued while the form was open is caught
    // too, not only at the read.
    EXPECT_EQ(refusal([&] { Zapisz_edycje_faktury_zakupu(s, z.id_dok, dane("przelew", "0")); }),
              Komunikat_korekta_edycji);
    EXPECT_EQ(refusal([&] { Usun_fakture_zakupu(s, z.id_dok); }), Komunikat_korekta_usuwania);
    // Neither refusal took back the purchase: 10 + 4 remain.
    EXPECT_EQ(stan(towar), "14.000");
}

// Four workstations at once on the test server save purchase invoices (new ones, and edits of
// their own last one) and PZ of the same two goods, taking the goods in either order: every save
// is stored or refused in Polish, and each good's stock is what the stored documents' lines make.
TEST(FakturyZakupuRazem, FourWorkstationsSaveInvoicesAndReceiptsOfTheSameGoods) {
    if (!testdb::server().available) GTEST_SKIP() << "needs the test server";
    const QString baza = testdb::freshServerCopy();
    // Four workstations with 30 rounds each make 120 attempts.
    constexpr int kStanowiska = 4, kRundy = 30;
    int dostawca = 0, towary[2] = {0, 0};
    {
        // The setup has its own connection, committed and detached before the threads start, so
        // they all find the supplier and goods. The stock starts at 0, which lets the final check
        // compare it directly with the sum of the lines.
        db::Connection c;
        c.attach(testdb::serverParams(baza));
        db::Transaction tr(c);
        Stanowisko s{c, tr, "ADM", "TESTKOMP", "N"};
        tr.start();
        dostawca = int(Liczba(s, "insert into L_FIRMY (NAZWA_FI_1) values ('Hurtownia') returning ID_FI"));
        for (int i = 0; i < 2; ++i)
            towary[i] = int(Liczba(s,
                                   "insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, STAN_TW) values ('T', :K, :K, 0)"
                                   " returning ID_TW",
                                   {{"K", QString("T%1").arg(i)}}));
        tr.commit();
        c.detach();
    }
    // The counters are atomic because all threads raise them; the list of unexpected texts is
    // guarded by the mutex instead.
    std::atomic<int> zapisane{0}, odmowy{0};
    std::mutex m;
    QStringList obce;
    // Words that betray a raw database error. A refusal that contains one counts as a failure,
    // since the user should read a Polish sentence.
    const QRegularExpression surowy(QStringLiteral("sql|deadlock|conflict|violation|update|insert|select|lock"),
                                    QRegularExpression::CaseInsensitiveOption);
    // The work of one workstation: its own connection, transaction and KOMP name, so the work
    // lines of the threads do not mix and they meet only on the goods, the numbers and the
    // supplier.
    const auto stanowisko = [&](int k) {
        db::Connection c;
        c.attach(testdb::serverParams(baza));
        db::Transaction tr(c);
        Stanowisko s{c, tr, "ADM", QString("KOMP%1").arg(k), "N"};
        const QString dzis = "2026-03-11";
        // The id of this workstation's last invoice; 0 means there is none yet, and then an edit
        // round saves a new one.
        int ostatnia = 0;
        for (int i = 0; i < kRundy; ++i) {
            // Mixes the kinds of save. For k = 0, round 0 is a PZ, round 1 a new cash invoice
            // because there is nothing to edit yet, round 2 a new transfer invoice, and round 5 a
            // cash edit of the invoice from round 4.
            const bool pz = (k + i) % 3 == 0, edycja = !pz && ostatnia && i % 2, gotowka = i % 4 == 1;
            const int ilosc[2] = {k + 1, i % 3 + 1};
            try {
                tr.ensureStarted();
                Wykonaj(s, "delete from TEMP_01 where KOMP = :K", {{"K", s.komp}});
                for (int n = 0; n < 2; ++n) {
                    // When k + i is even the order is good 0, then 1; when odd, 1, then 0.
                    // Neighbouring workstations in the same round thus take the same stock rows in
                    // opposite order, the classic way to a deadlock.
                    const int j = (k + i + n) % 2;  // either order of the goods
                    Wykonaj(s,
                            "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB, KOD_VAT, VAT_P,"
                            " WART_NU, WART_BU, WART_VU) values (:K, :N, :T, :I, 10, 12.3, 'A', 23, 10 * :I,"
                            " 12.3 * :I, 2.3 * :I)",
                            {{"K", s.komp}, {"N", n + 1}, {"T", towary[j]}, {"I", ilosc[j]}});
                }
                // An edit keeps its number, so only a new document draws one.
                const int nr = edycja ? 0 : numeracja::Przydziel_nr_dokumentu(s, pz ? "PZ" : "FZ", dzis);
                // Lines and number are committed before the save gets a transaction of its own, so
                // rolling back a refused save does not touch them.
                tr.commit();
                tr.ensureStarted();
                // Quantities 1 and 2, for example, give 30 net and 36.90 gross, the same as the
                // two work lines together.
                const Kwota netto = Kwota::z_tekstu(QString::number(10 * (ilosc[0] + ilosc[1])));
                const Kwota brutto = Kwota::z_tekstu(QString::number(12.3 * (ilosc[0] + ilosc[1]), 'f', 2));
                if (pz) {
                    Dane_dok_mag d;
                    d.nr_dok = nr;
                    d.data = dzis;
                    d.id_fi = dostawca;
                    d.nazwa_firmy = "Hurtownia";
                    d.netto = netto;
                    d.brutto = brutto;
                    Zapisz_nowy_dok_mag(s, Druk_pz, d, dzis, "12:00");
                } else {
                    Dane_faktury_zakupu d;
                    // The edited invoice already has a number, which is read back and passed on
                    // unchanged.
                    d.nr_dok =
                        edycja ? int(Liczba(s, "select NR_DOK from L_DOKUMENTY where ID_DOK = :D", {{"D", ostatnia}}))
                               : nr;
                    d.data = dzis;
                    d.termin = "2026-03-25";
                    d.id_fi = dostawca;
                    d.nazwa_firmy = "Hurtownia";
                    d.nr_orygin = QString("FV %1/%2").arg(k).arg(i);
                    d.forma = gotowka ? "gotówka" : "przelew";
                    d.netto = netto;
                    d.do_zaplaty = brutto;
                    d.zaplacono = gotowka ? brutto : Kwota();
                    if (edycja)
                        Zapisz_edycje_faktury_zakupu(s, ostatnia, d);
                    else
                        ostatnia = Zapisz_nowa_fakture_zakupu(s, d, dzis, "12:00").id_dok;
                }
                tr.commit();
                // Counted only after the commit, so a save that fails at the commit is not taken
                // for a stored one.
                ++zapisane;
            } catch (const msg::Odmowa& o) {
                tr.rollback();
                // A refusal is an allowed outcome under contention; only its wording is examined.
                ++odmowy;
                if (o.tekst().contains(surowy)) {
                    std::lock_guard<std::mutex> l(m);
                    obce << o.tekst();
                }
            } catch (const std::exception& e) {
                // The failure may already have ended the transaction, so it is rolled back only if
                // still active.
                if (tr.isActive()) tr.rollback();
                std::lock_guard<std::mutex> l(m);
                obce << QString::fromUtf8(e.what());
            }
        }
        c.detach();
    };
    std::vector<std::thread> watki;
    for (int k = 0; k < kStanowiska; ++k) watki.emplace_back(stanowisko, k);
    // After the joins no thread runs any more, so the list can be read without the mutex.
    for (std::thread& t : watki) t.join();
    EXPECT_EQ(obce.join("\n").toStdString(), "");
    // More than 60 of the 120 attempts must succeed; otherwise a run that refused nearly
    // everything would pass the checks below without testing them.
    EXPECT_GT(zapisane.load(), kStanowiska * kRundy / 2) << odmowy.load() << " refused";

    db::Connection c;
    c.attach(testdb::serverParams(baza));
    db::Transaction tr(c);
    Stanowisko s{c, tr, "ADM", "TESTKOMP", "N"};
    tr.start();
    // Both document kinds add to stock that began at 0, so stock less the quantities on their
    // stored lines must be 0. A lost update or an edit that booked its difference twice would show
    // here.
    for (int t : towary)
        EXPECT_EQ(Liczba(s,
                         "select cast(STAN_TW as integer) - (select cast(coalesce(sum(P.ILOSC), 0) as integer) from"
                         " L_POZDOK P join L_DOKUMENTY D on D.ID_DOK = P.ID_DOK where P.ID_TW = :T and D.TYP_DOK in"
                         " ('FZ', 'PZ')) from L_TOWARY where ID_TW = :T",
                         {{"T", t}}),
                  0)
            << t;
    // Each invoice's payable is its amount less its cash row.
    EXPECT_EQ(Liczba(s,
                     "select count(*) from L_DOKUMENTY D join L_ZALEG Z on Z.ID_DOK = D.ID_DOK where D.TYP_DOK = 'FZ'"
                     " and Z.WART_ZAL <> D.WART_BU - (select coalesce(sum(WART), 0) from L_KASA K where K.ID_DOK ="
                     " D.ID_DOK)"),
              0);
    tr.commit();
    c.detach();
}

}  // namespace

// With negative stock off, a purchase invoice whose goods were issued since is neither deleted nor
// lowered below what is left of them, as a PZ is not: refused in Polish, nothing written. With
// negative stock allowed both go through.
TEST_F(FakturaZakupu, ItsGoodsIssuedSinceKeepTheStockFromGoingBelowZero) {
    // The setting is global to the program, so its value is kept for the end of the test.
    const QString przed = Ujemne_stany;
    const struct {
        const char* ujemne;
        double po_edycji;  // < 0: deleted
        QString komunikat;
        const char* stan_po;
    } przypadki[] = {
        {"N", -1, Komunikat_usuniecie_ponizej_zera, "1.000"},
        {"N", 0, Komunikat_edycja_ponizej_zera, "1.000"},
        {"N", 3, Komunikat_edycja_ponizej_zera, "1.000"},
        {"N", 4, {}, "0.000"},
        {"N", 6, {}, "2.000"},
        {"T", -1, {}, "-4.000"},
        {"T", 0, {}, "-4.000"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.ujemne) + " " + std::to_string(p.po_edycji));
        Ujemne_stany = p.ujemne;
        auto s = st();
        // Cases that went through leave the stock changed, so each one starts again from 10.
        sql("update L_TOWARY set STAN_TW = 10 where ID_TW = :T", {{"T", towar}});
        linia(towar, 5);
        const int id = Zapisz_nowa_fakture_zakupu(s, dane("przelew", "0"), "2026-03-11", "12:00").id_dok;
        // 14 of the 15 issued since.
        sql("update L_TOWARY set STAN_TW = STAN_TW - 14 where ID_TW = :T", {{"T", towar}});
        // Fixes the invoice and the issue, so that the rollback after a refusal undoes only the
        // refused step and not the setup.
        Proc->IBTransaction1.commitRetaining();
        const QStringList dokument = kolumna(
            "select WART_BU || ' ' || (select sum(ILOSC) from L_POZDOK P where"
            " P.ID_DOK = D.ID_DOK) from L_DOKUMENTY D where ID_DOK = :D",
            {{"D", id}});
        const QString w = refusal([&] {
            if (p.po_edycji < 0) {
                Usun_fakture_zakupu(s, id);
            } else {
                // The edit takes the user's way: the lines are read from the invoice and only the
                // quantity is changed, so the amounts stay at 100,00 and 123,00.
                sql("delete from TEMP_01");
                Wczytaj_fakture_zakupu(s, id, true);
                sql("update TEMP_01 set ILOSC = :IL where KOMP = 'TESTKOMP'", {{"IL", p.po_edycji}});
                Zapisz_edycje_faktury_zakupu(s, id, dane("przelew", "0"));
            }
        });
        EXPECT_EQ(w, p.komunikat);
        if (!w.isEmpty()) {
            // Returns to the commit above before the document is compared with its gross amount
            // and quantity from then.
            Proc->IBTransaction1.rollbackRetaining();
            EXPECT_EQ(kolumna("select WART_BU || ' ' || (select sum(ILOSC) from L_POZDOK P where P.ID_DOK ="
                              " D.ID_DOK) from L_DOKUMENTY D where ID_DOK = :D",
                              {{"D", id}}),
                      dokument);
        }
        // Checked for both outcomes: 1.000 after a refusal, the recomputed stock after a success.
        EXPECT_EQ(stan(towar), p.stan_po);
        sql("delete from L_KASA");
        sql("delete from L_ZALEG");
        sql("delete from L_PTU");
        sql("delete from L_POZDOK");
        sql("delete from L_DOKUMENTY");
        Proc->IBTransaction1.commitRetaining();
    }
    // Tests that run later in the same process would otherwise inherit the last case's setting.
    Ujemne_stany = przed;
}

// The purchase invoice's edit against another workstation: edits and saves first, deletes it,
// changes a line, deletes its payment, holds it, nothing; refused naming what changed, or stored as
// computed by hand (3 bottles bought: 30,00 net, 36,90 paid by the same KW, the stock 13).
TEST(Faktura_zakupu_rownolegla, AnEditBooksAgainstTheInvoiceItsFormRead) {
    using rownolegle::Inne;
    // Stands in for one open invoice window: otworz keeps what was read in f, and zapisz builds
    // the data from it, so the save sees the state of the opening and not the present one.
    struct Edycja {
        Faktura_zakupu_do_okna f;
        void otworz(Stanowisko& s, qint64 id, double ilosc) {
            f = Wczytaj_fakture_zakupu(s, int(id), true);
            Ustaw_ilosc(s, 1, ilosc, 1);
        }
        void zapisz(Stanowisko& s, const QString& uwagi, const char* zaplacono) {
            Dane_faktury_zakupu d;
            // The totals are left unset on purpose of the check: the expected 30.00 and 36.90 can
            // then come only from the lines.
            d.nr_dok = f.nr_dok, d.data = f.data_spr, d.termin = f.termin, d.id_fi = f.id_fi, d.odb = f.odb;
            d.nazwa_firmy = f.nazwa_fi, d.nr_orygin = f.nr_orygin, d.uwagi = uwagi, d.forma = Forma_gotowka_fz;
            d.zaplacono = Kwota::z_tekstu(zaplacono), d.odczyt = f.odczyt;
            Zapisz_edycje_faktury_zakupu(s, f.id_dok, d);
        }
    };
    // The lambdas below capture these by reference, so they must live until the check at the end
    // has run. The id in x is filled by przygotuj and read only when a step is called.
    rownolegle::Dokument_testowy x;
    Edycja e;
    rownolegle::Forma f;
    f.nazwa = "purchase invoice";
    f.przygotuj = [&](Stanowisko& s) { x = rownolegle::Zapisz_dokument_testowy(s, "FZ"); };
    f.otworz = [&](Stanowisko& s) { e.otworz(s, x.id_dok, 3); };
    f.zapisz = [&](Stanowisko& s) { e.zapisz(s, "po zmianie", "36,90"); };
    // The other workstation opens a window of its own and saves first, with 4 bottles at 12,30,
    // which makes 49,20 paid.
    f.inne[Inne::Edytuje] = [&](Stanowisko& o) {
        Edycja inna;
        inna.otworz(o, x.id_dok, 4);
        inna.zapisz(o, "inne", "49,20");
    };
    f.inne[Inne::Usuwa] = [&](Stanowisko& o) { Usun_fakture_zakupu(o, int(x.id_dok)); };
    f.inne[Inne::Zmienia_wiersz] = [&](Stanowisko& o) { rownolegle::Zmien_linie(o, x.id_dok); };
    f.inne[Inne::Zmienia_zaplate] = [&](Stanowisko& o) { rownolegle::Usun_zaplate(o, x.id_dok); };
    // Returns an empty function, so this form supplies no further step to follow the hold.
    f.trzymaj = [&](Stanowisko& o) -> std::function<void()> {
        rownolegle::Trzymaj_dokument(o, x.id_dok);
        return {};
    };
    f.zrzut = rownolegle::Zrzut_dokumentu;
    // Built when called, because the document id is known only after the preparation. The gross of
    // 36.90 is 30.00 plus 6.90 VAT, the payment covers all of it, and so 0.00 is left on the
    // payable.
    f.zapisane = [&] {
        const QString d = QString::number(x.id_dok);
        return QStringList{"D FZ 5 30.00 6.90 36.90 36.90 0.00 po zmianie",
                           "F FZ |",
                           "P " + d + " 1 3.000 30.00 6.90 36.90 ",
                           "V " + d + " A 30.00 6.90 36.90",
                           "K KW 36.90 " + d + " T",
                           "Z " + d + " Z 36.90 0.00",
                           "T WODA 13.000"};
    };
    // Each change registered in f.inne has its message here under the same key; a new kind of
    // change needs both entries.
    f.odmowa[Inne::Edytuje] = "Faktura VAT zakupu nr 5/2026 została w międzyczasie zmieniona na innym stanowisku.";
    f.odmowa[Inne::Usuwa] = "Dokument nie istnieje - został usunięty na innym stanowisku !";
    f.odmowa[Inne::Zmienia_wiersz] =
        "W pozycjach faktury VAT zakupu nr 5/2026 na innym stanowisku w międzyczasie zmieniono: 1 (Woda).";
    f.odmowa[Inne::Zmienia_zaplate] = "Z dokumentu usunięto w międzyczasie zapłatę KW 1/2026: otwórz go ponownie.";
    // Nothing has touched the database up to this point; the lambdas run only inside this call.
    rownolegle::Sprawdz_forme(f);
}
