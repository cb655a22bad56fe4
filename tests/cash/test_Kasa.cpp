/*
 * Runs the cash document operations against a real database: adding, editing, deleting, balances,
 * the register list and its sorting. An operation reports a refusal by throwing msg::Odmowa and
 * leaves the transaction to its caller, who commits on success and rolls back on refusal. The
 * tests with threads give each thread its own connection and transaction and line them up with a
 * barrier, so that the operations really compete. The last test hands a set of callbacks to the
 * shared harness for parallel edits.
 */
#include "KasaFixture.h"

#include "core/Numeracja.h"
#include "tests/support/db/Edycja_rownolegla.h"

#include <QSet>

#include <atomic>
#include <barrier>
#include <thread>

namespace {

class Kasa : public KasaTest {
protected:
    // Commits at once, so the new row counts as taken for every later call and survives a later
    // rollback.
    int add(const QString& typ, const Dokument_kasowy& d) {
        Stanowisko s = st();
        const int id = Dodaj_dokument_kasowy(s, typ, d, "10:15");
        Proc->IBTransaction1.commit();
        return id;
    }
    QString addRefused(const QString& typ, const Dokument_kasowy& d) {
        const QString r = refusal([&] {
            Stanowisko s = st();
            Dodaj_dokument_kasowy(s, typ, d, "10:15");
        });
        // Ends the refused call's transaction, so the next case starts from committed data. If the
        // document was accepted after all, its row goes too and the returned text is empty.
        Proc->IBTransaction1.rollback();
        return r;
    }
    int count() { return value("select count(*) from L_KASA").toInt(); }
};

TEST_F(Kasa, NewDocumentIsSavedInTheDatesPeriodAndReleasesTheHold) {
    Stanowisko s = st();
    // With no documents yet the first number is 1, and the hold on it is committed as a
    // workstation would do it.
    EXPECT_EQ(numeracja::Przydziel_nr_kasy(s, "KP", "2024-03-10"), 1);
    Proc->IBTransaction1.commit();
    // The user types 007 instead of the number held. It is stored as 7 with the full number
    // 007/2024 written as 7/2024's typed form, and the amount 123,4 becomes 123.40.
    Dokument_kasowy d = doc("007", "2024-03-10", "123,4");
    const int id = add("KP", d);

    // In SQL a null operand makes the whole concatenation null, so the closing 0000 also proves
    // that the four link columns hold zeros and not nulls. P may be null and goes through
    // coalesce.
    EXPECT_EQ(value("select ROK || '/' || MIESIAC || '|' || TYP_DK || '|' || DATA || '|' || GODZ || '|' || NR_DK || "
                    "'|' || CALY_NR_DK || '|' || WART || '|' || KOD_UZYT || '|' || ODB || '|' || TYTUL || '|' || "
                    "UWAGI || '|' || trim(coalesce(P, '')) || '|' || ID_DOK || ID_REZ || ID_PB || ID_GO from L_KASA "
                    "where ID_KASA = :ID",
                    {{"ID", id}}),
              "2024/3|KP|2024-03-10|10:15|7|007/2024|123.40|ABC|Jan Nowak|Zaliczka|gotówka||0000");
    EXPECT_EQ(value("select ID_FI from L_KASA where ID_KASA = :ID", {{"ID", id}}).toInt(), firma);
    // Saving sets the hold back to 0 even though the saved number is not the one that was held.
    EXPECT_EQ(value("select KP from LOCK where KOD_UZYT = 'ABC'"), "0");
}

TEST_F(Kasa, BadInputIsRefusedWithItsMessageAndWritesNothing) {
    // Three numbers are occupied in different ways: KP 5 is saved, KW 6 is saved under another
    // kind, and KP 9 is only held, by XYZ on another workstation.
    cash("KP", "10", "2024-03-01", 5);
    cash("KW", "10", "2024-03-01", 6);
    sql("insert into LOCK (KOD_UZYT, KOMP, KP) values ('XYZ', 'INNYKOMP', 9)");
    Proc->IBTransaction1.commit();
    struct Przypadek {
        const char* opis;
        std::function<void(Dokument_kasowy&)> zmiana;
        QString komunikat;
    };
    // Each entry spoils one field of a document that is otherwise valid. 005 must clash with the
    // saved 5, so numbers are compared by value. 2024-02-30 has the right form but no such day
    // exists. The title of 51 letters ż is one character over the limit of 50, counted in
    // characters and not in bytes.
    const Przypadek przypadki[] = {
        {"no company", [](auto& d) { d.id_fi = 0; }, "Musisz wybrać kontrahenta !"},
        {"missing company", [](auto& d) { d.id_fi = 999; }, "Musisz wybrać kontrahenta !"},
        {"not a number", [](auto& d) { d.numer = "12a"; }, Komunikat_numer_kasy},
        {"zero", [](auto& d) { d.numer = "0"; }, Komunikat_numer_kasy},
        {"empty", [](auto& d) { d.numer = " "; }, Komunikat_numer_kasy},
        {"taken this year", [](auto& d) { d.numer = "5"; }, "Dokument KP o takim numerze już istnieje !!!"},
        {"taken as 005", [](auto& d) { d.numer = "005"; }, "Dokument KP o takim numerze już istnieje !!!"},
        {"held elsewhere", [](auto& d) { d.numer = "9"; },
         "Dokument KP o takim numerze jest wystawiany na innym stanowisku !!!"},
        {"bad date", [](auto& d) { d.data = "2024-02-30"; }, "Nieprawidłowa data dokumentu: 2024-02-30 !"},
        {"no date", [](auto& d) { d.data.clear(); }, "Musisz podać datę dokumentu !"},
        {"blank date", [](auto& d) { d.data = "  "; }, "Musisz podać datę dokumentu !"},
        {"year outside the suite's", [](auto& d) { d.data = "2100-01-01"; },
         "Pole „Data” musi zawierać istniejącą datę (RRRR-MM-DD) z lat 1901–2099 !"},
        {"negative amount", [](auto& d) { d.wart = Kwota::z_tekstu("-10"); },
         "Pole „Kwota” musi zawierać kwotę większą od zera !"},
        {"zero amount", [](auto& d) { d.wart = Kwota(); }, "Pole „Kwota” musi zawierać kwotę większą od zera !"},
        {"title beyond its column", [](auto& d) { d.tytul = QString(51, u'ż'); },
         "Pole „Tytułem” może mieć najwyżej 50 znaków !"},
        {"payer beyond its column", [](auto& d) { d.odb = QString(41, u'x'); },
         "Pole „Wpłacił” może mieć najwyżej 40 znaków !"},
        {"control character", [](auto& d) { d.uwagi = QString("a") + QChar(0) + "b"; },
         "Pole „Uwagi” zawiera znaki sterujące, których nie można zapisać !"},
    };
    for (const auto& p : przypadki) {
        // A fresh document for each case keeps the changes from adding up, so the message can only
        // come from the field under test.
        Dokument_kasowy d = doc("1", "2024-06-01");
        p.zmiana(d);
        EXPECT_EQ(addRefused("KP", d), p.komunikat) << p.opis;
    }
    // Only the two rows written at the start remain.
    EXPECT_EQ(count(), 2);

    // The same number in another kind, in another year, or (monthly) in another month is free.
    EXPECT_GT(add("KW", doc("5", "2024-06-01")), 0);
    EXPECT_GT(add("KP", doc("5", "2023-12-31")), 0);
    Sposob_numeracji = "T";
    // Under "T" a number is unique within its month. The saved KP 5 is dated 2024-03-01, so it
    // blocks 5 on 31 March but not on 1 April, and the full number then carries the month.
    EXPECT_EQ(addRefused("KP", doc("5", "2024-03-31")), "Dokument KP o takim numerze już istnieje !!!");
    EXPECT_GT(add("KP", doc("5", "2024-04-01")), 0);
    EXPECT_EQ(value("select CALY_NR_DK from L_KASA where TYP_DK = 'KP' and MIESIAC = 4"), "5/04/2024");
}

TEST_F(Kasa, EditOfATiedDocumentKeepsItsCounterpartyAmountAndUser) {
    // The link in ID_PB makes this document a tied one; the other has no link and can be changed
    // in full.
    const int pobyt = cash("KP", "300", "2024-03-10", 4, {{"ID_PB", 12}, {"ID_GO", gosc}, {"ODB", "Gość"}});
    const int wolny = cash("KP", "50", "2024-03-10", 8, {{"ODB", "ktoś"}});
    Proc->IBTransaction1.commit();
    const QString kolumny =
        "select DATA || '|' || NR_DK || '|' || ROK || '|' || CALY_NR_DK || '|' || TYTUL || '|' || UWAGI || '|' || "
        "ID_FI || '|' || WART || '|' || KOD_UZYT || '|' || ODB from L_KASA where ID_KASA = :ID";

    // The new date lies in another year, so the edit also has to move ROK and rebuild the full
    // number: 9 becomes 9/2023.
    Dokument_kasowy d = doc("9", "2023-12-30", "999,99");
    d.tytul = "Nowy tytuł";
    d.uwagi = "Nowe uwagi";
    d.odb = "Inny";
    Stanowisko s = st();
    Popraw_dokument_kasowy(s, pobyt, d);
    // Both documents end up as KP of 2023, where the first edit has just taken 9, so the second
    // needs its own number.
    d.numer = "10";
    Popraw_dokument_kasowy(s, wolny, d);
    Proc->IBTransaction1.commit();
    // The tied document takes the date, number, title and remarks but keeps 300.00, its user XYZ
    // and the payer, and gets no company. The untied one takes everything, including the amount
    // 999.99 and the editing user ABC.
    EXPECT_EQ(value(kolumny, {{"ID", pobyt}}), "2023-12-30|9|2023|9/2023|Nowy tytuł|Nowe uwagi|0|300.00|XYZ|Gość");
    EXPECT_EQ(value(kolumny, {{"ID", wolny}}),
              QString("2023-12-30|10|2023|10/2023|Nowy tytuł|Nowe uwagi|%1|999.99|ABC|Inny").arg(firma));
    EXPECT_EQ(value("select ID_PB || '/' || ID_GO from L_KASA where ID_KASA = :ID", {{"ID", pobyt}}),
              QString("12/%1").arg(gosc));

    // Editing without changing the number passes; a number of another document does not.
    Popraw_dokument_kasowy(s, wolny, d);
    // In 2023 the number 9 belongs to the tied document since the edit above.
    EXPECT_EQ(refusal([&] { Popraw_dokument_kasowy(s, wolny, doc("9", "2023-06-01")); }),
              "Dokument KP o takim numerze już istnieje !!!");
    Proc->IBTransaction1.rollback();
    // An untied document needs its company; a tied one without a counterparty name cannot be saved.
    const int pusty = cash("KP", "1", "2024-03-10", 20, {{"ID_REZ", 3}});
    Dokument_kasowy bez = doc("21");
    bez.id_fi = 0;
    EXPECT_EQ(refusal([&] { Popraw_dokument_kasowy(s, wolny, bez); }), Komunikat_brak_kontrahenta);
    EXPECT_EQ(refusal([&] { Popraw_dokument_kasowy(s, pusty, doc("21")); }), Komunikat_brak_kontrahenta);
    EXPECT_EQ(refusal([&] { Popraw_dokument_kasowy(s, 4242, doc("21")); }), Komunikat_brak_dokumentu_kasy);
    Proc->IBTransaction1.rollback();
}

TEST_F(Kasa, DeleteGivesThePaymentBackToTheOpenItemUnlessMarked) {
    // Only the open item is written, because the link between a payment and its item is the shared
    // ID_DOK.
    auto open_item = [](int id_dok, const QString& wart, const QString& typ = "N") {
        sql("insert into L_ZALEG (ID_DOK, TYP_NZ, WART_ZAL) values (:D, :T, :W)",
            {{"D", id_dok}, {"T", typ}, {"W", wart}});
    };
    open_item(70, "100.00");
    open_item(71, "0.00", "Z");  // a payable paid by the BW
    open_item(72, "10.00");
    open_item(73, "10.00");
    // A payment without a mark goes back in full: 100.00 + 40.00 gives 140.00 and 0.00 + 250.10
    // gives 250.10. The two marked in P leave their items at 10.00, and the advance has no ID_DOK,
    // so there is no item to raise.
    const int czesc = cash("KP", "40.00", "2024-03-10", 1, {{"ID_DOK", 70}});
    const int calosc = cash("BW", "250.10", "2024-03-10", 1, {{"ID_DOK", 71}});
    const int prowizja = cash("BW", "2.10", "2024-03-10", 2, {{"ID_DOK", 72}, {"P", "P"}});
    const int karta = cash("BP", "97.90", "2024-03-10", 1, {{"ID_DOK", 73}, {"P", "K"}});
    const int zaliczka = cash("KP", "200", "2024-03-10", 2, {{"ID_REZ", 5}});
    Proc->IBTransaction1.commit();

    Stanowisko s = st();
    for (int id : {czesc, calosc, prowizja, karta, zaliczka}) Usun_dokument_kasowy(s, id);
    Proc->IBTransaction1.commit();
    EXPECT_EQ(count(), 0);
    // The inner select fixes the order by ID_DOK, so the joined amounts stand in the order 70, 71,
    // 72, 73.
    EXPECT_EQ(value("select list(WART_ZAL, ' ') from (select WART_ZAL from L_ZALEG order by ID_DOK)"),
              "140.00 250.10 10.00 10.00");

    // Deleted meanwhile: refused, nothing is given back twice.
    EXPECT_EQ(refusal([&] { Usun_dokument_kasowy(s, czesc); }), Komunikat_brak_dokumentu_kasy);
    Proc->IBTransaction1.rollback();
    // Still 140.00 and not 180.00, so the refused second delete added nothing.
    EXPECT_EQ(value("select WART_ZAL from L_ZALEG where ID_DOK = 70"), "140.00");
}

// Three cashiers delete the same document at once, round after round: one deletes it, the others
// are told it is gone (never a database message).
TEST_F(Kasa, CashiersDeletingOneDocumentTogetherDeleteItOnce) {
    constexpr int kRundy = 25, kKasjerzy = 3;
    std::vector<int> dokumenty;
    for (int i = 0; i < kRundy; ++i) dokumenty.push_back(cash("KP", "1.00", "2024-03-10", i + 1));
    // The threads read through their own connections and would not find the documents without this
    // commit.
    Proc->IBTransaction1.commit();
    std::atomic<int> usuniete{0}, juz_nie_ma{0}, inne{0};
    std::barrier razem(kKasjerzy);
    // The handlers sit inside the loop, so a refused thread still comes to the barrier for the
    // next document. A thread that left early would keep the other two waiting for good.
    auto praca = [&] {
        db::Connection c;
        c.attach(testdb::localParams(path));
        db::Transaction tr(c);
        Stanowisko s{c, tr, "ABC", "TESTKOMP", "N"};
        for (int id : dokumenty) {
            razem.arrive_and_wait();
            try {
                Usun_dokument_kasowy(s, id);
                tr.commit();
                ++usuniete;
            } catch (const msg::Odmowa& o) {
                tr.rollback();
                // Only the message that the document is gone counts as the expected outcome; any
                // other refusal lands in inne and fails the test.
                ++(o.tekst() == Komunikat_brak_dokumentu_kasy ? juz_nie_ma : inne);
            } catch (const std::exception& e) {
                tr.rollback();
                ADD_FAILURE() << e.what();
                ++inne;
            }
        }
    };
    std::vector<std::thread> kasjerzy;
    for (int i = 0; i < kKasjerzy; ++i) kasjerzy.emplace_back(praca);
    for (std::thread& t : kasjerzy) t.join();
    EXPECT_EQ(usuniete.load(), kRundy);
    // With 25 documents and 3 cashiers there is one success and two refusals per document: 25
    // deleted, 50 told it is gone.
    EXPECT_EQ(juz_nie_ma.load(), kRundy * (kKasjerzy - 1));
    EXPECT_EQ(inne.load(), 0);
    EXPECT_EQ(count(), 0);
}

TEST_F(Kasa, BalanceOfTheTillAndTheAccountIsExact) {
    // Ten thousand times 0,10 with 0,20 and 0,30 gone out: a double would drift.
    sql("execute block as declare i integer = 0; begin while (i < 10000) do begin"
        " insert into L_KASA (TYP_DK, DATA, WART) values ('KP', '2024-03-01', 0.10); i = i + 1; end end");
    cash("KW", "0.20", "2024-03-02");
    cash("KW", "0.30", "2024-03-05");
    cash("BP", "1000000000.01", "2024-03-01");
    cash("BW", "0.02", "2024-03-02", 1, {{"P", "P"}});  // a commission leaves the account too
    Proc->IBTransaction1.commit();
    Stanowisko s = st();
    // The till counts KP minus KW: 10000 × 0.10 − 0.20 − 0.30 = 999.50. Up to 4 March only the
    // 0.20 has gone out, which gives 999.80, and before the first entry the balance is zero. With
    // true it is the account, BP minus BW: 1000000000.01 − 0.02 = 999999999.99.
    EXPECT_EQ(Saldo_kasy(s, false), Kwota::z_tekstu("999,50"));
    EXPECT_EQ(Saldo_kasy(s, false, "2024-03-04"), Kwota::z_tekstu("999,80"));
    EXPECT_EQ(Saldo_kasy(s, false, "2024-02-29"), Kwota());
    EXPECT_EQ(Saldo_kasy(s, true), Kwota::z_tekstu("999999999,99"));
}

// Two workstations add documents at once: every number is given once, without gaps; a number
// typed on both at once is saved by one of them only.
TEST_F(Kasa, TwoWorkstationsNeverShareANumber) {
    // A second LOCK row gives the other workstation its own place for holds.
    sql("insert into LOCK (KOD_UZYT, KOMP) values ('XYZ', 'INNYKOMP')");
    Proc->IBTransaction1.commit();
    const int kFirma = firma;
    std::atomic<int> bledy{0}, zapisane{0}, odmowy{0};
    std::barrier razem(2);
    auto praca = [&](const QString& kod, const QString& komp) {
        try {
            db::Connection c;
            c.attach(testdb::localParams(path));
            db::Transaction tr(c);
            Stanowisko s{c, tr, kod, komp, "N"};
            Dokument_kasowy d;
            d.id_fi = kFirma;
            d.data = "2024-05-05";
            d.wart = Kwota::z_tekstu("1,00");
            for (int i = 0; i < 60; ++i) {
                // The number is allotted and committed before the document is saved, so the other
                // workstation can see the hold in between and gets a different number.
                d.numer = QString::number(numeracja::Przydziel_nr_kasy(s, "KW", d.data));
                tr.commit();
                Dodaj_dokument_kasowy(s, "KW", d, "12:00");
                tr.commit();
            }
            // Both type 500 and save at the same moment.
            d.numer = "500";
            razem.arrive_and_wait();
            try {
                Dodaj_dokument_kasowy(s, "KP", d, "12:00");
                tr.commit();
                ++zapisane;
            } catch (const msg::Odmowa& o) {
                tr.rollback();
                // A refusal with another text is not counted, so the check for exactly one refusal
                // below would fail.
                if (o.tekst() == "Dokument KP o takim numerze już istnieje !!!") ++odmowy;
            }
            c.detach();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            ++bledy;
        }
    };
    std::thread a(praca, "ABC", "TESTKOMP");
    std::thread b(praca, "XYZ", "INNYKOMP");
    a.join();
    b.join();
    EXPECT_EQ(bledy.load(), 0);
    EXPECT_EQ(zapisane.load(), 1);
    EXPECT_EQ(odmowy.load(), 1);
    // Two threads with 60 documents each make 120 rows. With 120 distinct numbers between 1 and
    // 120, none is repeated and none is skipped.
    EXPECT_EQ(value("select count(*) || '/' || count(distinct NR_DK) || '/' || min(NR_DK) || '/' || max(NR_DK) "
                    "from L_KASA where TYP_DK = 'KW'"),
              "120/120/1/120");
    EXPECT_EQ(value("select count(*) from L_KASA where TYP_DK = 'KP' and NR_DK = 500"), "1");
}

TEST_F(Kasa, RegisterListsCompanyAndGuestDocumentsOfItsYear) {
    // Linked to both a company and a guest: the list must show the company.
    const int f = cash("KP", "10", "2024-03-10", 1, {{"ID_FI", firma}, {"ID_GO", gosc}});
    const int g = cash("KP", "20", "2024-03-11", 2, {{"ID_GO", gosc}});
    // Linked to neither, yet it must stay in the list with empty name, town and postcode.
    const int nikt = cash("KP", "30", "2024-03-12", 3);
    cash("KP", "40", "2023-03-12", 4);  // another year
    cash("KW", "50", "2024-03-12", 5);  // another kind
    Proc->IBTransaction1.commit();
    Proc->IBTransaction1.ensureStarted();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    // The order by key makes the rows come in the order they were written, which the expected list
    // relies on.
    q.setSql(Lista_kasy_z + Gdzie_listy(Warunek_listy_kasy) + " order by L_KASA.ID_KASA");
    q.bind({{"TYP_DK", "KP"}, {"ROK", 2024}});
    q.open();
    ASSERT_EQ(q.fetchAll(), 3);
    QStringList wiersze;
    for (int i = 0; i < 3; ++i) {
        q.seek(i);
        wiersze << q.asString("ID_KASA") + ":" + q.asString("NAZWA") + "|" + q.asString("MIASTO") + "|" +
                       q.asString("K_P") + "|" + q.asString("NAME");
    }
    EXPECT_EQ(wiersze,
              QStringList({QString("%1:Firma O'Brien|Kraków|30-001|Xawery").arg(f),
                           QString("%1:Kowalski Jan|Łódź|90-001|Xawery").arg(g), QString("%1:|||Xawery").arg(nikt)}));
    Stanowisko s = st();
    EXPECT_EQ(Czytaj_dokument_kasowy(s, g).nazwa, "Kowalski Jan");
}

TEST(Sortowanie_kasy, SortTextsAndTheirColumns) {
    struct Przypadek {
        const char* sposob;
        const char* wartosc;
        const char* wynik;
    };
    // The full number and the plain number swap places: sorting by CALY_NR_DK gives NR_DK under
    // "N" and NR_MIES under "T" or "Y", and either of these gives CALY_NR_DK back. NAZWA and
    // S_KONTR form a pair in the same way. Other columns pass unchanged, and a trailing DESC is
    // kept.
    const Przypadek przypadki[] = {
        {"N", "CALY_NR_DK", "NR_DK"},
        {"N", "CALY_NR_DK DESC", "NR_DK DESC"},
        {"T", "CALY_NR_DK", "NR_MIES"},
        {"Y", "CALY_NR_DK DESC", "NR_MIES DESC"},
        {"N", "NR_DK", "CALY_NR_DK"},
        {"T", "NR_MIES DESC", "CALY_NR_DK DESC"},
        {"N", "DATA", "DATA"},
        {"T", "DATA DESC", "DATA DESC"},
        {"N", "NAZWA", "S_KONTR"},
        {"T", "S_KONTR DESC", "NAZWA DESC"},
        {"N", "WART DESC", "WART DESC"},
        {"N", "TYTUL", "TYTUL"},
        {"N", "UWAGI DESC", "UWAGI DESC"},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(Sortowanie_kasy(p.wartosc, p.sposob), p.wynik) << p.sposob << " " << p.wartosc;
}

}  // namespace

// The cash document's edit against another workstation: edits and saves first, deletes it, holds
// it, renames its company (the register's kept texts follow, the document is the same), nothing;
// refused naming the document, or stored: 120,00 with the new title.
TEST(Kasa_rownolegla, AnEditBooksAgainstTheDocumentItsDialogRead) {
    using rownolegle::Inne;
    // One open edit window: otworz reads the row and fills the document, zapisz saves it later,
    // and other work can happen in between.
    struct Edycja {
        int id = 0;
        Dokument_kasowy d;
        void otworz(Stanowisko& s, const char* wart, const QString& tytul) {
            // d.odczyt goes along with the document into Popraw_dokument_kasowy, which ties the
            // save to the state read here.
            const Wiersz_kasy w = Przygotuj_edycje_kasy(s, id, d.odczyt);
            // The fields the user leaves alone are copied from the row, so the edit differs only
            // in amount and title.
            d.numer = QString::number(w.nr), d.data = w.data, d.id_fi = w.id_fi, d.odb = w.odb, d.uwagi = w.uwagi;
            d.wart = Kwota::z_tekstu(wart), d.tytul = tytul;
        }
        void zapisz(Stanowisko& s) { Popraw_dokument_kasowy(s, id, d); }
    };
    // The callbacks capture e and id_fi by reference. f.przygotuj sets both keys, so it has to run
    // before the others.
    Edycja e;
    qint64 id_fi = 0;
    rownolegle::Forma f;
    f.nazwa = "cash document";
    f.przygotuj = [&](Stanowisko& s) {
        id_fi =
            rownolegle::Wstaw(s, "insert into L_FIRMY (NAZWA_FI_1, NIP_FI) values ('Hotelarz', '123') returning ID_FI");
        // The row has no link to a stay, booking or document, so the edit may change its amount
        // and user: 100 by XYZ becomes 120.00 by ABC.
        e.id =
            int(rownolegle::Wstaw(s,
                                  "insert into L_KASA (ROK, MIESIAC, TYP_DK, DATA, GODZ, NR_DK, CALY_NR_DK, ID_FI,"
                                  " WART, KOD_UZYT, ODB, TYTUL, UWAGI, P) values (2026, 3, 'KP', '2026-03-10', '10:00',"
                                  " 7, '7/2026', :F, 100, 'XYZ', 'Jan Nowak', 'przed', '', '') returning ID_KASA",
                                  {{"F", id_fi}}));
    };
    f.otworz = [&](Stanowisko& s) { e.otworz(s, "120", "po zmianie"); };
    f.zapisz = [&](Stanowisko& s) { e.zapisz(s); };
    f.inne[Inne::Edytuje] = [&](Stanowisko& o) {
        // The rival edit has its own Edycja, so e keeps what it read before the rival saved.
        Edycja inna;
        inna.id = e.id;
        inna.otworz(o, "150", "inne");
        inna.zapisz(o);
    };
    f.inne[Inne::Usuwa] = [&](Stanowisko& o) { Usun_dokument_kasowy(o, e.id); };
    f.inne[Inne::Obok] = [&](Stanowisko& o) {
        Wykonaj(o, "update L_FIRMY set NAZWA_FI_1 = 'Hotelarz i Syn' where ID_FI = :F", {{"F", id_fi}});
    };
    f.trzymaj = [&](Stanowisko& o) -> std::function<void()> {
        // The row lock lasts as long as the other workstation's transaction, which makes the save
        // meet a held document.
        rownolegle::Zablokuj(o, "select * from L_KASA where ID_KASA = :K with lock", {{"K", e.id}});
        return {};
    };
    f.zrzut = [](Stanowisko& s) {
        // S_KONTR is included because it holds the company name kept with the document; the
        // coalesce stops a null there from blanking the whole line.
        return rownolegle::Wiersze(s,
                                   "select 'K ' || TYP_DK || ' ' || NR_DK || ' ' || CALY_NR_DK || ' ' || WART || ' ' ||"
                                   " TYTUL || ' ' || ODB || ' ' || KOD_UZYT || ' ' || coalesce(S_KONTR, '') from L_KASA"
                                   " order by ID_KASA");
    };
    f.zapisane = [] { return QStringList{"K KP 7 7/2026 120.00 po zmianie Jan Nowak ABC Hotelarz"}; };
    // The rename touches only L_FIRMY, so the edit is still accepted, and the kept name shows the
    // new company name.
    f.zapisane_obok = [] { return QStringList{"K KP 7 7/2026 120.00 po zmianie Jan Nowak ABC Hotelarz i Syn"}; };
    f.odmowa[Inne::Edytuje] =
        "Dokument KP nr 7/2026 został w międzyczasie zmieniony na innym stanowisku. Otwórz okno ponownie !";
    f.odmowa[Inne::Usuwa] = Komunikat_brak_dokumentu_kasy;
    rownolegle::Sprawdz_forme(f);
}
