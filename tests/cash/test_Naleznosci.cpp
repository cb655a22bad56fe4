/*
 * Checks the open items in L_ZALEG: how they are listed with their overdue days, how a payment
 * lowers them, and what happens when several workstations work on them at once. A payment goes
 * through Rozlicz_zaleglosc, which chooses the document from the item's direction and the form of
 * payment, writes a row to L_KASA or L_KART and reduces WART_ZAL. The caller ends the transaction:
 * commit after a success, rollback after a refusal. Tests with threads give each thread its own
 * connection and transaction, so their setup has to be committed first. Their final checks compare
 * what the items lost with what the registers hold.
 */
#include "KasaFixture.h"

#include "cash/Naleznosci.h"
#include "core/Dokumenty.h"
#include "core/Liczba_wpisana.h"

#include <atomic>
#include <barrier>
#include <thread>

namespace {

class Naleznosci : public KasaTest {
protected:
    // Books one payment and commits it, together with whatever setup was still pending. The time
    // is fixed at 09:30, which the tests expect in GODZ. A refusal leaves by exception before the
    // commit, so tests of refusals call Rozlicz_zaleglosc directly.
    Wynik_rozliczenia settle(int id_nz, const QString& kwota, const QString& forma, const QString& data = "2024-03-10",
                             const QString& karta = {}, const QString& osoba = {}) {
        Stanowisko s = st();
        const Wynik_rozliczenia w =
            Rozlicz_zaleglosc(s, {id_nz, Kwota::z_tekstu(kwota), data, forma, karta, osoba}, "09:30");
        Proc->IBTransaction1.commit();
        return w;
    }
    // Gives the database's text with a decimal point, as in 60.00, whereas Kwota::tekst() writes
    // 60,00.
    QString wart(int id_nz) { return value("select WART_ZAL from L_ZALEG where ID_NZ = :I", {{"I", id_nz}}); }
};

TEST_F(Naleznosci, ListShowsOpenItemsOfItsKindAndTheOverdueViewOnlyOverdueOnes) {
    const int overdue = item("FS", "1/2024", "100", "2024-03-01");
    const int future = item("FS", "2/2024", "50", "2024-03-12");
    // Nothing is open on this item, so neither view may show it although its date is long past.
    item("FS", "3/2024", "0", "2024-01-01");
    // Due on the very day of the calculation, so it has no overdue days yet; being negative does
    // not remove it from the list of open items.
    const int negative = item("KFS", "4/2024", "-20", "2024-03-11");
    // More than 45,000 days late, which is stored as 9999, the highest count of days.
    const int ancient = item("PA", "5/2024", "7", "1900-01-01");
    const int payable = item("FZ", "6/2024", "80", "2024-01-01", "Z");
    // No document stands behind ID_DOK 999; the item must still be listed, with the document and
    // company columns empty.
    const int orphan =
        insert("insert into L_ZALEG (ID_DOK, TYP_NZ, WART_ZAL, DATA_ZAP) values (999, 'N', 9, '2024-04-01')", "ID_NZ");
    Proc->IBTransaction1.commit();
    Stanowisko s = st();
    // The days are stored in PRZETER and the list shows them from there, so this has to run before
    // the queries below. From 2024-03-01 to 2024-03-11 it gives 10.
    Oblicz_przeterminowanie(s, "2024-03-11");
    Proc->IBTransaction1.commit();

    const db::Params n{{"TYP_NZ", "N"}};
    const QString kolumny = "select ID_NZ, TYP_DOK, CALY_NR, NAZWA_FI_1, WART_ZAL, PRZETER from (%1)";
    EXPECT_EQ(
        rows(kolumny.arg(Zapytanie_zaleglosci(false, "DATA_ZAP")), n),
        (QStringList{QString("%1|PA|5/2024|Firma O'Brien|7.00|9999").arg(ancient),
                     QString("%1|FS|1/2024|Firma O'Brien|100.00|10").arg(overdue),
                     QString("%1|KFS|4/2024|Firma O'Brien|-20.00|").arg(negative),
                     QString("%1|FS|2/2024|Firma O'Brien|50.00|").arg(future), QString("%1||||9.00|").arg(orphan)}));
    // The overdue view drops the items without overdue days, and the order passed in puts 100
    // before 7.
    EXPECT_EQ(rows(kolumny.arg(Zapytanie_zaleglosci(true, "WART_ZAL DESC")), n),
              (QStringList{QString("%1|FS|1/2024|Firma O'Brien|100.00|10").arg(overdue),
                           QString("%1|PA|5/2024|Firma O'Brien|7.00|9999").arg(ancient)}));
    // The payable appears only under its own kind; 30 days of January, 29 of February and 11 of
    // March make 70.
    EXPECT_EQ(rows(kolumny.arg(Zapytanie_zaleglosci(false, "DATA_ZAP")), {{"TYP_NZ", "Z"}}),
              QStringList{QString("%1|FZ|6/2024|Firma O'Brien|80.00|70").arg(payable)});
}

TEST_F(Naleznosci, PaymentBooksItsDocumentAndLowersTheOpenItem) {
    int fs = 0, fz = 0, kfs = 0;
    const int n = item("FS", "1/2024", "100", "2024-03-01", "N", {}, 1, &fs);
    const int z = item("FZ", "7/2024", "250", "2024-03-01", "Z", "AB/12", 2, &fz);
    const int k = item("KFS", "2/2024", "30", "2024-03-01", "Z", {}, 1, &kfs);
    Proc->IBTransaction1.commit();

    Wynik_rozliczenia w = settle(n, "40", "gotówka", "2024-03-10", {}, "Jan Nowak");
    EXPECT_EQ(w.typ, "KP");
    EXPECT_EQ(w.pozostaje.tekst(), "60,00");
    // Subtracting the expected ids turns a match into 0, so the expected text does not depend on
    // generated numbers.
    EXPECT_EQ(
        rows("select TYP_DK, ROK, MIESIAC, DATA, GODZ, NR_DK, CALY_NR_DK, WART, KOD_UZYT, TYTUL, ODB,"
             " coalesce(P, ''), ID_DOK - cast(:D as integer), ID_FI - cast(:F as integer) from L_KASA where ID_KASA = "
             ":I",
             {{"D", fs}, {"F", firma}, {"I", w.id}}),
        QStringList{"KP|2024|3|2024-03-10|09:30|1|1/2024|40.00|ABC|Zapłata do dokumentu FS nr 1/2024|Jan Nowak||0|0"});
    EXPECT_EQ(wart(n), "60.00");
    // The item takes over the code of the user who settled it.
    EXPECT_EQ(value("select KOD_UZYT from L_ZALEG where ID_NZ = :I", {{"I", n}}), "ABC");

    // Paying the rest in full, by transfer, in another month: that month's period and number.
    cash("BP", "1", "2024-05-02", 4);
    // May already holds a BP with number 4, so this one becomes 5/2024; numbering continues from
    // the highest number of the payment's month.
    w = settle(n, "60", "przelew", "2024-05-20");
    EXPECT_EQ(rows("select TYP_DK, ROK, MIESIAC, NR_DK, CALY_NR_DK from L_KASA where ID_KASA = :I", {{"I", w.id}}),
              QStringList{"BP|2024|5|5|5/2024"});
    EXPECT_EQ(wart(n), "0.00");
    // An item paid in full leaves the list, though its row stays in L_ZALEG with 0.00.
    EXPECT_TRUE(rows("select ID_NZ from (" + Zapytanie_zaleglosci(false, {}) + ")", {{"TYP_NZ", "N"}}).isEmpty());

    // Payables: KW or BW titled with the supplier's own number (none: the title ends with " nr ").
    w = settle(z, "250", "przelew");
    EXPECT_EQ(rows("select TYP_DK, WART, TYTUL from L_KASA where ID_KASA = :I", {{"I", w.id}}),
              QStringList{"BW|250.00|Zapłata do dokumentu FZ nr AB/12"});
    // Money paid out in cash is a KW, even for a sales correction, because the direction Z decides
    // and not the kind of document. 12,5 counts as 12,50 and leaves 17,50 of 30.
    w = settle(k, "12,5", "gotówka");
    EXPECT_EQ(rows("select TYP_DK, WART, TYTUL from L_KASA where ID_KASA = :I", {{"I", w.id}}),
              QStringList{"KW|12.50|Zapłata do dokumentu KFS nr"});
    EXPECT_EQ(wart(z) + " " + wart(k), "0.00 17.50");
}

TEST_F(Naleznosci, CardPaymentIsAnOpenCardRowWithoutACashDocument) {
    int fs = 0;
    const int n = item("FS", "1/2024", "100", "2024-03-01", "N", {}, 3, &fs);
    Proc->IBTransaction1.commit();
    const Wynik_rozliczenia w = settle(n, "100", "karta", "2024-03-10", "4111 2222", "Anna Lis");
    EXPECT_EQ(w.typ, "karta");
    // For a card, w.id is the ID_PL of the new L_KART row and not an ID_KASA. The row starts with
    // ARCH = 'N', meaning it still waits to be settled with the bank.
    EXPECT_EQ(rows("select ID_DOK - cast(:D as integer), WART, NR_KARTY, DATA, KOD_UZYT, ODB_K, ARCH from L_KART where "
                   "ID_PL = :I",
                   {{"D", fs}, {"I", w.id}}),
              QStringList{"0|100.00|4111 2222|2024-03-10|ABC|Anna Lis|N"});
    // The customer's debt is gone at once, but no cash document exists at this stage.
    EXPECT_EQ(value("select count(*) from L_KASA"), "0");
    EXPECT_EQ(wart(n), "0.00");
}

TEST_F(Naleznosci, AmountTypedIsCappedAtTheAmountDue) {
    const Kwota due = Kwota::z_tekstu("100");
    // A point before a comma separates thousands, so 1.234,56 is over a thousand and is cut to
    // 100,00, while a lone point in 40.5 is a decimal one. Empty text counts as zero. A negative
    // amount passes unchanged here and is refused only when it is settled.
    const std::pair<QString, QString> cases[] = {{"150", "100,00"}, {"1.234,56", "100,00"}, {"40.5", "40,50"},
                                                 {"", "0,00"},      {"0", "0,00"},          {"-5", "-5,00"}};
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(Kwota_zaplaty(Kwota_wpisana(typed), due).tekst(), shown) << typed.toStdString();
    // Letters and a third decimal place are refused instead of being dropped or rounded.
    for (const char* bad : {"12a", "40,129"}) EXPECT_FALSE(refusal([&] { Kwota_wpisana(bad); }).isEmpty()) << bad;
}

TEST_F(Naleznosci, RefusedPaymentsWriteNothing) {
    const int n = item("FS", "1/2024", "100", "2024-03-01");
    const int z = item("FZ", "2/2024", "100", "2024-03-01", "Z");
    Proc->IBTransaction1.commit();
    struct Przypadek {
        int id;
        QString kwota, forma, karta, osoba, data, komunikat;
    };
    // A card number or name made of spaces counts as missing, and a payable cannot be paid by card
    // at all. The amount 100,01 is one grosz above what is open; without the window's amount to
    // compare, the message speaks of another workstation.
    const Przypadek cases[] = {
        {n, "0", "gotówka", {}, {}, "2024-03-10", "Kwota zapłaty musi być większa od zera !!!"},
        {n, "-1", "gotówka", {}, {}, "2024-03-10", "Kwota zapłaty musi być większa od zera !!!"},
        {n, "10", "karta", " ", "Jan", "2024-03-10", "Musisz podać nr karty !"},
        {n, "10", "karta", "4111", " ", "2024-03-10", "Musisz podać nazwisko odbierającego !"},
        {n, "10", "czek", {}, {}, "2024-03-10", "Wybierz formę rozliczenia z listy !"},
        {z, "10", "karta", "4111", "Jan", "2024-03-10", "Wybierz formę rozliczenia z listy !"},
        {n, "10", "gotówka", {}, {}, "2024-02-30", "Nieprawidłowa data rozliczenia: 2024-02-30 !"},
        {n,
         "100,01",
         "gotówka",
         {},
         {},
         "2024-03-10",
         "Na innym stanowisku rozliczono już część tej pozycji: do zapłaty pozostało tylko 100,00 zł !"},
        {12345, "10", "gotówka", {}, {}, "2024-03-10", Komunikat_brak_zaleglosci},
    };
    for (const auto& c : cases) {
        const QString r = refusal([&] {
            Stanowisko s = st();
            Rozlicz_zaleglosc(s, {c.id, Kwota::z_tekstu(c.kwota), c.data, c.forma, c.karta, c.osoba}, "09:30");
        });
        // Each case must begin without the transaction of the refused one before it.
        Proc->IBTransaction1.rollback();
        EXPECT_EQ(r, c.komunikat) << c.kwota.toStdString() << " " << c.forma.toStdString();
    }
    // Too much typed on one workstation is not blamed on another; an item that moved since the
    // window read it is.
    for (const auto& [w_oknie, komunikat] :
         {std::pair{"100", "Kwota zapłaty przekracza kwotę do zapłaty: do zapłaty pozostało tylko 100,00 zł !"},
          std::pair{"150",
                    "Na innym stanowisku rozliczono już część tej pozycji: do zapłaty pozostało tylko "
                    "100,00 zł !"}}) {
        Rozliczenie_zaleglosci r{n, Kwota::z_tekstu("120"), "2024-03-10", "gotówka", {}, {}};
        // The amount the window showed decides the message: 100 equals what is still open, so the
        // 120 typed is simply too much, while 150 shows that the item has changed since it was
        // read.
        r.otwarte_w_oknie = Kwota::z_tekstu(w_oknie);
        EXPECT_EQ(refusal([&] {
                      Stanowisko s = st();
                      Rozlicz_zaleglosc(s, r, "09:30");
                  }),
                  komunikat);
        Proc->IBTransaction1.rollback();
    }
    // The two counts are joined as text, so 00 means that both tables are empty.
    EXPECT_EQ(value("select count(*) from L_KASA") + value("select count(*) from L_KART"), "00");
    EXPECT_EQ(wart(n) + " " + wart(z), "100.00 100.00");
}

TEST_F(Naleznosci, DialogTextsOfTheItem) {
    const int kfz = item("KFZ", "3/2024", "10", "2024-03-01", "N");
    const int kfz2 = item("KFZ", "4/2024", "10", "2024-03-01", "N", "K/9");
    const int fz = item("FZ", "5/2024", "10", "2024-03-01", "Z", "AB/12");
    const int fz2 = item("FZ", "6/2024", "10", "2024-03-01", "Z");
    const int fs = item("FS", "7/2024", "10", "2024-03-01", "Z");
    Proc->IBTransaction1.commit();
    Stanowisko s = st();
    struct Przypadek {
        int id;
        QString naglowek, linia;
        bool czerwona;
    };
    // The heading follows the item's direction, which is why an FS of kind Z reads as a liability.
    // The second line follows the document: FZ and KFZ show the supplier's number, or a red
    // warning when there is none, and FS leaves it empty.
    const Przypadek cases[] = {
        {kfz, "Należność do KFZ 3/2024", "Brak nr kor. f-ry dost. !", true},
        {kfz2, "Należność do KFZ 4/2024", "Nr kor. f-ry dost.: K/9", false},
        {fz, "Zobowiązanie do FZ 5/2024", "Nr f-ry dost.: AB/12", false},
        {fz2, "Zobowiązanie do FZ 6/2024", "Brak nr f-ry dost. !", true},
        {fs, "Zobowiązanie do FS 7/2024", "", false},
    };
    for (const auto& c : cases) {
        const Pozycja_zaleglosci p = Czytaj_zaleglosc(s, c.id);
        EXPECT_EQ(Naglowek_zaleglosci(p), c.naglowek);
        EXPECT_EQ(Druga_linia_zaleglosci(p).tekst, c.linia);
        EXPECT_EQ(Druga_linia_zaleglosci(p).czerwona, c.czerwona);
    }
    EXPECT_EQ(Czytaj_zaleglosc(s, kfz).nazwa_fo, "gotówka");
}

// Two cashiers pay one item at once, in small parts, until it is paid: it never goes below zero
// and always equals its value less what the cash rows took.
TEST_F(Naleznosci, TwoWorkstationsPayingOneItemNeverOverpayIt) {
    int dok = 0;
    const int n = item("FS", "1/2024", "150", "2024-03-01", "N", {}, 1, &dok);
    sql("insert into LOCK (KOD_UZYT, KOMP) values ('XYZ', 'INNYKOMP')");
    Proc->IBTransaction1.commit();
    std::atomic<int> bledy{0}, zaplacone{0}, odmowy{0};
    std::barrier razem(2);
    auto praca = [&](const QString& kod, const QString& komp, const QString& kwota) {
        try {
            db::Connection c;
            c.attach(testdb::localParams(path));
            db::Transaction tr(c);
            Stanowisko s{c, tr, kod, komp, "N"};
            // The rounds offer 200 × 0,50 + 200 × 0,70 = 240,00 for an item of 150,00, so some
            // payments have to be refused once it is nearly paid.
            for (int i = 0; i < 200; ++i) {
                razem.arrive_and_wait();
                try {
                    Rozlicz_zaleglosc(s, {n, Kwota::z_tekstu(kwota), "2024-03-10", "gotówka", {}, {}}, "10:00");
                    tr.commit();
                    ++zaplacone;
                } catch (const msg::Odmowa&) {
                    // A refusal is expected here: the attempt is undone and the thread goes on to
                    // meet the other one at the next round.
                    tr.rollback();
                    ++odmowy;
                }
            }
            c.detach();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            ++bledy;
        }
    };
    std::thread a(praca, "ABC", "TESTKOMP", "0,50");
    std::thread b(praca, "XYZ", "INNYKOMP", "0,70");
    a.join();
    b.join();
    EXPECT_EQ(bledy.load(), 0);
    EXPECT_GT(odmowy.load(), 0);  // 240,00 was offered for 150,00
    // Successes are counted after the commit, so their number must equal the cash rows: none
    // missing, none extra.
    EXPECT_EQ(zaplacone.load(), value("select count(*) from L_KASA").toInt());
    EXPECT_GE(value("select WART_ZAL from L_ZALEG where ID_NZ = :I", {{"I", n}}).toDouble(), 0.0);
    // Starting value less payments booked less what is still open must be exactly zero; a
    // reduction lost between the two threads would show up as a difference.
    EXPECT_EQ(value("select 150 - (select sum(WART) from L_KASA where ID_DOK = :D) - WART_ZAL from L_ZALEG"
                    " where ID_NZ = :I",
                    {{"D", dok}, {"I", n}}),
              "0.00");
    // Payments made at the same moment must not share a document number.
    EXPECT_EQ(value("select count(*) - count(distinct NR_DK) from L_KASA"), "0");
}

// Two workstations open the list (each recomputing the overdue days, on alternating days so rows
// change every time) while a third settles the same items: every opening goes through without a
// message, and what was settled is exactly what the items lost.
TEST_F(Naleznosci, OpeningTheListWhileOthersOpenAndSettleNeverFails) {
    std::vector<int> pozycje;
    for (int i = 0; i < 6; ++i) pozycje.push_back(item("FS", QString("%1/2024").arg(i + 1), "100", "2024-03-01"));
    sql("insert into LOCK (KOD_UZYT, KOMP) values ('XYZ', 'INNYKOMP')");
    Proc->IBTransaction1.commit();
    constexpr int kRundy = 40;
    std::atomic<int> bledy{0}, rozliczone{0};
    // Three parties meet each round: two workstations opening the list and one settling.
    std::barrier razem(3);
    auto polacz = [&](db::Connection& c) { c.attach(testdb::localParams(path)); };
    auto otwieranie = [&](const QString& komp) {
        db::Connection c;
        polacz(c);
        db::Transaction tr(c);
        Stanowisko s{c, tr, "ABC", komp, "N"};
        for (int i = 0; i < kRundy; ++i) {
            razem.arrive_and_wait();
            try {
                // Items due on 2024-03-01 get 11 days in even rounds and 10 in odd ones, so there
                // is something to rewrite each time. The last round, 39, is odd and leaves 10.
                Oblicz_przeterminowanie(s, i % 2 ? "2024-03-11" : "2024-03-12");
                tr.commit();
            } catch (const std::exception& e) {
                tr.rollback();
                ADD_FAILURE() << e.what();
                ++bledy;
            }
        }
    };
    auto rozliczanie = [&] {
        db::Connection c;
        polacz(c);
        db::Transaction tr(c);
        Stanowisko s{c, tr, "XYZ", "INNYKOMP", "N"};
        for (int i = 0; i < kRundy; ++i) {
            razem.arrive_and_wait();
            try {
                // The 40 rounds go around 6 items, so an item receives at most 7 payments, 1,75 of
                // its 100, and none can be refused for lack of an open amount.
                Rozlicz_zaleglosc(s, {pozycje[i % pozycje.size()], Kwota::z_tekstu("0,25"), "2024-03-10", "gotówka"},
                                  "10:00");
                tr.commit();
                ++rozliczone;
            } catch (const std::exception& e) {
                tr.rollback();
                ADD_FAILURE() << e.what();
                ++bledy;
            }
        }
    };
    std::thread a(otwieranie, "TESTKOMP"), b(otwieranie, "KOMP2"), r(rozliczanie);
    a.join();
    b.join();
    r.join();
    EXPECT_EQ(bledy.load(), 0);
    EXPECT_EQ(rozliczone.load(), kRundy);
    // 40 payments of 0,25 make 10.00, which must be both what the items lost and what the register
    // gained.
    EXPECT_EQ(value("select sum(100 - WART_ZAL) from L_ZALEG"), QString("%1").arg(kRundy * 0.25, 0, 'f', 2));
    EXPECT_EQ(value("select sum(WART) from L_KASA"), QString("%1").arg(kRundy * 0.25, 0, 'f', 2));
    // The last opening's days stand on every item.
    EXPECT_EQ(value("select count(*) from L_ZALEG where PRZETER <> '10'"), "0");
}

}  // namespace
