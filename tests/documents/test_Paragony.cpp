// Receipts: the save of a new and a corrected receipt as one unit of work, the number checked at
// save on two connections, the delete, the stays of a receipt and the pick for an invoice.
#include "core/Akcja.h"
#include "core/Dokumenty.h"
#include "core/Numeracja.h"
#include "core/Platnosci_dokumentu.h"
#include "core/Procedury.h"
#include "core/Sesja.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "documents/Faktury.h"
#include "documents/Paragony.h"
#include "documents/Sprzedaz.h"
#include "documents/Zawartosc.h"
#include "platform/messages/Messages.h"
#include "stock/Dokumenty_magazynowe.h"
#include "tests/documents/Dokument_rownolegly.h"
#include "tests/support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

class Paragony : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Kod_uzytkownika = "ABC";
        Sposob_numeracji = "N";
        Ujemne_stany = "N";
        Dane_karty_wymagane = "N";
        dzis = Data_dzis();
        login("ABC", "TESTKOMP");
        Wykonaj_sql("insert into L_VAT (KOD_VAT, VAT_P, OPIS, TYP) values ('G', 22, '22%', 'N')");
        Wykonaj_sql(
            "insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, JED_TW, KOD_VAT, VAT_P, STAN_TW) values "
            "(40, 'T', 'KAWA', 'Kawa', 'szt', 'G', 22, 10)");
        Wykonaj_sql(
            "insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, JED_TW, KOD_VAT, VAT_P, STAN_TW) values "
            "(41, 'U', 'NOC', 'Nocleg', 'doba', 'G', 22, 0)");
    }
    static void login(const QString& kod, const QString& komp) {
        Wykonaj_sql("insert into LOCK (KOD_UZYT, KOMP) values (:K, :C)", {{"K", kod}, {"C", komp}});
    }
    // A priced line of the work area.
    static void linia(int nr, int tw, double ilosc, const char* netto, const char* brutto,
                      const QString& komp = "TESTKOMP") {
        Wykonaj_sql(
            "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, KOD_VAT, VAT_P, WART_JN, WART_JB, WART_NU, WART_BU, "
            "WART_VU) values (:K, :N, :TW, :IL, 'G', 22, :NU, :BU, :NU, :BU, :BU - :NU)",
            {{"K", komp}, {"N", nr}, {"TW", tw}, {"IL", ilosc}, {"NU", netto}, {"BU", brutto}});
    }
    Naglowek_paragonu naglowek(const QString& forma, const char* netto, const char* brutto, const QString& nr = {}) {
        Naglowek_paragonu n;
        n.nr = nr.isEmpty() ? QString::number(Nastepny_nr_dokumentu("PA")) : nr;
        n.data_spr = dzis;
        n.termin = dzis;
        n.netto = Kwota::z_tekstu(netto);
        n.brutto = Kwota::z_tekstu(brutto);
        n.forma = forma;
        return n;
    }
    // The save as the form runs it; 0 after a refusal (its message recorded).
    int zapisz(const Naglowek_paragonu& n, const Rozliczenie_paragonu& r = {}) {
        Zapisany_paragon z;
        if (!Wykonaj_akcje([&](Stanowisko& st) { z = Zapisz_nowy_paragon(st, n, r, dzis); })) return 0;
        ostatni = z;
        return z.id_dok;
    }
    static QString wiersze(const QString& sql, const db::Params& p = {}) {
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
            for (int c = 0; c < q.fieldCount(); ++c) r << q.value(c).toString().trimmed();
            w << r.join(" ");
        }
        Proc->IBTransaction1.commit();
        return w.join(" | ");
    }
    static QString stan(int tw = 40) { return wiersze("select STAN_TW from L_TOWARY where ID_TW = :T", {{"T", tw}}); }
    // A stay with an advance KP bound to it.
    static void pobyt(int id_pb, const char* zaliczka) {
        Wykonaj_sql(
            "insert into L_POBYT (ID_PB, NR_PB, ROK, CALY_NR_PB, DATA_ROZ, DATA_ZAK, ID_GO, ROZLICZ) values (:P, :P, "
            "2024, :NR, '2024-05-01', '2024-05-03', 0, 'T')",
            {{"P", id_pb}, {"NR", QString("%1/2024").arg(id_pb)}});
        Wykonaj_sql("insert into L_KASA (ID_PB, TYP_DK, WART, TYTUL) values (:P, 'KP', :W, 'Zaliczka')",
                    {{"P", id_pb}, {"W", zaliczka}});
    }

    msg::MessageRecorder okna;
    QString dzis;
    Zapisany_paragon ostatni;
};

// One receipt per payment form: the document, lines, VAT rows, open item, card and cash rows and
// the stock, all written by the one save.
TEST_F(Paragony, NewReceiptWritesEverythingForEachPaymentForm) {
    struct Przypadek {
        const char* forma;
        const char* zaleg;
        const char* kasa;
        const char* karta;
        const char* komunikat;
    };
    const Przypadek przypadki[] = {
        {"gotówka", "0", "KP 123 Zapłata do dokumentu PA nr ", "", "Należy pobrać od klienta 123,00 zł !"},
        {"przelew", "123", "", "", "Należy pobrać od klienta 123,00 zł !"},
        {"karta", "0", "", "123 1234 Jan Nowak", "Należy pobrać od klienta 123,00 zł !"},
    };
    int stan_kawy = 10;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.forma);
        linia(1, 40, 2, "50", "61");
        linia(2, 41, 1, "50.82", "62");
        Naglowek_paragonu n = naglowek(p.forma, "100.82", "123");
        n.nr_karty = "1234";
        n.wlasciciel = "Jan Nowak";
        n.uwagi = "pokój 12";
        const int id = zapisz(n);
        ASSERT_GT(id, 0) << okna.lastText().toStdString();
        const QString nr = n.nr + "/" + dzis.left(4);
        EXPECT_EQ(ostatni.caly_nr, nr);
        EXPECT_EQ(Komunikat_reszty(ostatni.reszta), p.komunikat);
        EXPECT_EQ(wiersze("select TYP_DOK, NR_DOK, CALY_NR, DATA_SPR, CENA_WST, WART_NU, WART_BU, WART_VU, ZAP, "
                          "NR_FO, STATUS, DF, UWAGI, KOD_UZYT from L_DOKUMENTY where ID_DOK = :D",
                          {{"D", id}}),
                  QString("PA %1 %2 %3 B 100.82 123 22.18 123 %4 N  pokój 12 ABC")
                      .arg(n.nr, nr, dzis)
                      .arg(Numer_formy(p.forma)));
        EXPECT_EQ(wiersze("select NR_POZ, ID_TW, ILOSC from L_POZDOK where ID_DOK = :D order by NR_POZ", {{"D", id}}),
                  "1 40 2 | 2 41 1");
        EXPECT_EQ(wiersze("select KOD_VAT, WART_N, WART_B from L_PTU where ID_DOK = :D", {{"D", id}}), "G 100.82 123");
        EXPECT_EQ(wiersze("select WART_ZAL from L_ZALEG where ID_DOK = :D", {{"D", id}}), p.zaleg);
        EXPECT_EQ(wiersze("select TYP_DK, WART, TYTUL from L_KASA where ID_DOK = :D", {{"D", id}}),
                  QString(p.kasa).isEmpty() ? QString() : QString(p.kasa) + nr);
        EXPECT_EQ(wiersze("select WART, NR_KARTY, ODB_K from L_KART where ID_DOK = :D", {{"D", id}}), p.karta);
        stan_kawy -= 2;
        EXPECT_EQ(stan(), QString::number(stan_kawy));
        Wykonaj_sql("delete from TEMP_01");
    }
}

// Refused saves write nothing: the number, the stock and the tables stay as they were.
TEST_F(Paragony, RefusalsWriteNothing) {
    // The totals are those of the lines saved: without lines the receipt is worth nothing.
    EXPECT_EQ(zapisz(naglowek("gotówka", "50", "61")), 0);
    EXPECT_EQ(okna.lastText(), Wartosc_zerowa);
    linia(1, 40, 20, "50", "61");  // more coffee than in stock
    struct Przypadek {
        Naglowek_paragonu n;
        Rozliczenie_paragonu r;
        QString karty;
        QString komunikat;
    };
    Naglowek_paragonu karta = naglowek("karta", "50", "61");
    Rozliczenie_paragonu zaliczka;
    zaliczka.pobyt = 9;
    zaliczka.zaliczka = Kwota::z_tekstu("70");
    const Przypadek przypadki[] = {
        {karta, zaliczka, "N", Zaliczka_na_karte},
        {karta, {}, "T", Brak_nr_karty},
        {naglowek("gotówka", "50", "61", "x1"), {}, "N", "'x1' nie jest poprawną wartością liczbową."},
        {naglowek("czek", "50", "61"), {}, "N", "Wybierz formę płatności z listy: gotówka, przelew albo karta."},
        {naglowek("gotówka", "50", "61"), {}, "N", Brak_towaru},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.komunikat.toStdString());
        Dane_karty_wymagane = p.karty;
        okna.clear();
        EXPECT_EQ(zapisz(p.n, p.r), 0);
        EXPECT_EQ(okna.lastText(), p.komunikat);
        EXPECT_EQ(wiersze("select count(*) from L_DOKUMENTY"), "0");
        EXPECT_EQ(wiersze("select count(*) from L_KASA"), "0");
        EXPECT_EQ(stan(), "10");
    }
    // Lines worth less than nothing: the receipt's value is at fault, not what is paid of it.
    linia(2, 40, -3, "-150", "-183");
    okna.clear();
    EXPECT_EQ(zapisz(naglowek("gotówka", "50", "61")), 0);
    EXPECT_EQ(okna.lastText(), Wartosc_ujemna);
    EXPECT_EQ(wiersze("select count(*) from L_DOKUMENTY"), "0");
    Wykonaj_sql("delete from TEMP_01 where NR_POZ = 2");
    Ujemne_stany = "T";  // stock may go below zero: saved
    EXPECT_GT(zapisz(naglowek("gotówka", "50", "61")), 0);
    EXPECT_EQ(stan(), "-10");
}

// The header's totals are the last the contents window handed back; the save and the correction
// store the totals of the lines they save, and pay and book those: never 61,00 in the header over
// 122,00 of lines.
TEST_F(Paragony, TotalsAndPaymentAreThoseOfTheLinesSaved) {
    struct Przypadek {
        const char* forma;
        const char *kasa_nowy, *zaleg_nowy, *kasa_po, *zaleg_po;
    };
    const Przypadek przypadki[] = {
        {"gotówka", "KP 122", "0", "KP 61", "0"},
        {"przelew", "", "122", "", "61"},
        {"karta", "", "0", "", "0"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.forma);
        Wykonaj_sql("delete from TEMP_01");
        linia(1, 40, 1, "50", "61");
        linia(2, 41, 1, "50", "61");
        Naglowek_paragonu n = naglowek(p.forma, "50", "61");
        n.nr_karty = "1234";
        n.wlasciciel = "Jan Nowak";
        const int id = zapisz(n);
        ASSERT_GT(id, 0) << okna.lastText().toStdString();
        const db::Params d{{"D", id}};
        EXPECT_EQ(Komunikat_reszty(ostatni.reszta), "Należy pobrać od klienta 122,00 zł !");
        EXPECT_EQ(wiersze("select WART_NU, WART_BU, WART_VU, ZAP from L_DOKUMENTY where ID_DOK = :D", d),
                  "100 122 22 122");
        EXPECT_EQ(wiersze("select sum(WART_BU) from L_POZDOK where ID_DOK = :D", d), "122");
        EXPECT_EQ(wiersze("select WART_N, WART_B from L_PTU where ID_DOK = :D", d), "100 122");
        EXPECT_EQ(wiersze("select TYP_DK, WART from L_KASA where ID_DOK = :D", d), p.kasa_nowy);
        EXPECT_EQ(wiersze("select WART_ZAL from L_ZALEG where ID_DOK = :D", d), p.zaleg_nowy);
        EXPECT_EQ(wiersze("select WART from L_KART where ID_DOK = :D", d), QString(p.forma) == "karta" ? "122" : "");

        // Corrected to one line while the header still says 122,00.
        const QString nr = wiersze("select NR_DOK from L_DOKUMENTY where ID_DOK = :D", d);
        Naglowek_paragonu po = naglowek(p.forma, "100", "122", nr);
        po.nr_karty = "1234";
        po.wlasciciel = "Jan Nowak";
        ASSERT_TRUE(Wykonaj_akcje("TESTKOMP", [&](Stanowisko& st) {
            Wykonaj(st, "delete from TEMP_01 where KOMP = :K", {{"K", st.komp}});
            Wczytaj_pozycje_paragonu(st, id);
            Wykonaj(st, "delete from TEMP_01 where KOMP = :K and NR_POZ = 2", {{"K", st.komp}});
            ostatni = Zapisz_poprawiony_paragon(st, id, po);
        })) << okna.lastText().toStdString();
        EXPECT_EQ(wiersze("select WART_NU, WART_BU, WART_VU, ZAP from L_DOKUMENTY where ID_DOK = :D", d),
                  "50 61 11 61");
        EXPECT_EQ(wiersze("select WART_N, WART_B from L_PTU where ID_DOK = :D", d), "50 61");
        EXPECT_EQ(wiersze("select TYP_DK, WART from L_KASA where ID_DOK = :D", d), p.kasa_po);
        EXPECT_EQ(wiersze("select WART_ZAL from L_ZALEG where ID_DOK = :D", d), p.zaleg_po);
        EXPECT_EQ(wiersze("select WART from L_KART where ID_DOK = :D", d), QString(p.forma) == "karta" ? "61" : "");
    }
}

// A settled stay: the advance counts, the stay and its advance row are bound to the receipt.
TEST_F(Paragony, SettledStayAdvanceIsBoundAndOnlyTheBalanceBooked) {
    struct Przypadek {
        const char* forma;
        const char* zaliczka;
        const char* kasa;  // the receipt's own rows
        const char* zaleg;
        const char* karta;
        QString komunikat;
    };
    const Przypadek przypadki[] = {
        {"gotówka", "100", "KW 40 Zwrot nadpłaty do dokumentu PA nr ", "0", "", "Należy zwrócić klientowi 40,00 zł !"},
        {"karta", "60", "", "0", "", ""},  // nothing beyond the advance: no card row of 0,00
        {"przelew", "20", "", "40", "", "Należy pobrać od klienta 40,00 zł !"},
    };
    int id_pb = 1;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.forma);
        pobyt(id_pb, p.zaliczka);
        linia(1, 41, 1, "49.18", "60");
        Rozliczenie_paragonu r;
        r.pobyt = id_pb;
        r.platnik = 77;
        r.zaliczka = Kwota::z_tekstu(p.zaliczka);
        const int id = zapisz(naglowek(p.forma, "49.18", "60"), r);
        ASSERT_GT(id, 0) << okna.lastText().toStdString();
        EXPECT_EQ(Komunikat_reszty(ostatni.reszta), p.komunikat);
        EXPECT_EQ(wiersze("select TYP_DK, WART, TYTUL from L_KASA where ID_DOK = :D and ID_PB = 0", {{"D", id}}),
                  QString(p.kasa).isEmpty() ? QString() : QString(p.kasa) + ostatni.caly_nr);
        EXPECT_EQ(wiersze("select WART, ID_GO from L_KASA where ID_PB = :P", {{"P", id_pb}}),
                  QString("%1 77").arg(p.zaliczka));
        EXPECT_EQ(wiersze("select count(*) from L_KASA where ID_PB = :P and ID_DOK = :D", {{"P", id_pb}, {"D", id}}),
                  "1");
        EXPECT_EQ(wiersze("select ID_DOK from L_POBYT where ID_PB = :P", {{"P", id_pb}}), QString::number(id));
        EXPECT_EQ(wiersze("select WART_ZAL from L_ZALEG where ID_DOK = :D", {{"D", id}}), p.zaleg);
        EXPECT_EQ(wiersze("select WART from L_KART where ID_DOK = :D", {{"D", id}}), p.karta);
        Wykonaj_sql("delete from TEMP_01");
        ++id_pb;
    }
}

// A correction rewrites the receipt; the cash row follows the payment form; a stay's advance
// bound to it stays bound and counted; the receipt's own number is accepted, another's refused.
TEST_F(Paragony, CorrectionFollowsThePaymentFormAndKeepsTheStaysAdvance) {
    linia(1, 40, 2, "50", "61");
    const int id = zapisz(naglowek("gotówka", "50", "61"));
    ASSERT_GT(id, 0);
    const QString nr = wiersze("select NR_DOK from L_DOKUMENTY where ID_DOK = :D", {{"D", id}});
    auto popraw = [&](const Naglowek_paragonu& n) {
        return Wykonaj_akcje("TESTKOMP", [&](Stanowisko& st) {
            Wykonaj(st, "delete from TEMP_01 where KOMP = :K", {{"K", st.komp}});
            Wczytaj_pozycje_paragonu(st, id);
            ostatni = Zapisz_poprawiony_paragon(st, id, n);
        });
    };
    EXPECT_EQ(wiersze("select TYP_DK, WART from L_KASA where ID_DOK = :D", {{"D", id}}), "KP 61");

    ASSERT_TRUE(popraw(naglowek("przelew", "50", "61", nr)));
    EXPECT_EQ(wiersze("select count(*) from L_KASA where ID_DOK = :D", {{"D", id}}), "0");
    EXPECT_EQ(wiersze("select WART_ZAL from L_ZALEG where ID_DOK = :D", {{"D", id}}), "61");
    EXPECT_EQ(stan(), "8");  // the lines returned and taken again
    EXPECT_EQ(wiersze("select count(*) from L_POZDOK where ID_DOK = :D", {{"D", id}}), "1");
    EXPECT_EQ(wiersze("select NR_FO from L_DOKUMENTY where ID_DOK = :D", {{"D", id}}), "2");

    ASSERT_TRUE(popraw(naglowek("karta", "50", "61", nr)));
    EXPECT_EQ(wiersze("select WART from L_KART where ID_DOK = :D", {{"D", id}}), "61");
    EXPECT_EQ(wiersze("select WART_ZAL from L_ZALEG where ID_DOK = :D", {{"D", id}}), "0");

    // An advance of a stay bound at a settlement: kept, and the cash booked is the rest.
    pobyt(5, "20");
    Wykonaj_sql("update L_KASA set ID_DOK = :D where ID_PB = 5", {{"D", id}});
    ASSERT_TRUE(popraw(naglowek("gotówka", "50", "61", nr)));
    EXPECT_EQ(wiersze("select TYP_DK, WART, ID_PB from L_KASA where ID_DOK = :D order by ID_PB", {{"D", id}}),
              "KP 41 0 | KP 20 5");
    EXPECT_EQ(Komunikat_reszty(ostatni.reszta), "Należy pobrać od klienta 41,00 zł !");

    // Another receipt's number is refused; nothing changes.
    linia(1, 40, 1, "25", "30.5");
    const int drugi = zapisz(naglowek("gotówka", "25", "30.5"));
    ASSERT_GT(drugi, 0);
    okna.clear();
    EXPECT_FALSE(popraw(
        naglowek("gotówka", "50", "61", wiersze("select NR_DOK from L_DOKUMENTY where ID_DOK = :D", {{"D", drugi}}))));
    EXPECT_EQ(okna.lastText(), "Dokument PA o takim numerze już istnieje !!!");
    EXPECT_EQ(wiersze("select NR_DOK from L_DOKUMENTY where ID_DOK = :D", {{"D", id}}), nr);

    // The fiscal question after a correction.
    EXPECT_TRUE(Pytanie_fisk_po_poprawie("", "N"));
    EXPECT_FALSE(Pytanie_fisk_po_poprawie("F", "N"));
    EXPECT_TRUE(Pytanie_fisk_po_poprawie("F", "T"));
    EXPECT_FALSE(Pytanie_fisk_po_poprawie("D", "T"));
}

// Another workstation between the correction form's opening and its save: a payment booked on the
// receipt, its own payment deleted, a stay's advance bound or the receipt deleted refuses the save,
// and nothing of it is written (no cash row, open item, line or stock of a gone receipt).
TEST_F(Paragony, ACorrectionSavedAfterItsPaymentsOrItsReceiptChangedIsRefused) {
    db::Connection inny;
    inny.attach(testdb::localParams(path));
    pobyt(5, "20");
    struct Przypadek {
        const char* opis;
        const char* sql;
        const char* odmowa;
    };
    const Przypadek przypadki[] = {
        {"a later payment booked",
         "insert into L_KASA (ID_DOK, TYP_DK, DATA, CALY_NR_DK, WART) values (:D, 'BP', '2024-05-05', '4/2024', 5)",
         "Do dokumentu zaksięgowano w międzyczasie zapłatę BP 4/2024: otwórz go ponownie."},
        {"its own payment deleted", "delete from L_KASA where ID_DOK = :D",
         "Z dokumentu usunięto w międzyczasie zapłatę KP"},
        {"an advance bound", "update L_KASA set ID_DOK = :D where ID_PB = 5",
         "Do dokumentu zaksięgowano w międzyczasie zapłatę KP"},
        {"the receipt deleted", "delete from L_DOKUMENTY where ID_DOK = :D",
         "Dokument nie istnieje - został usunięty na innym stanowisku !"},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.opis);
        linia(1, 40, 1, "50", "61");
        const int id = zapisz(naglowek("gotówka", "50", "61"));
        ASSERT_GT(id, 0);
        const QString nr = wiersze("select NR_DOK from L_DOKUMENTY where ID_DOK = :D", {{"D", id}});
        // The form opens: its lines and payments read.
        Odczyt_formularza odczyt;
        ASSERT_TRUE(Wykonaj_akcje("TESTKOMP", [&](Stanowisko& st) {
            Wykonaj(st, "delete from TEMP_01 where KOMP = :K", {{"K", st.komp}});
            odczyt = Przygotuj_edycje_paragonu(st, id).odczyt;
        }));
        {
            db::Transaction t(inny);
            db::Query q(inny, t);
            q.setSql(c.sql);
            if (QString(c.sql).contains(":D")) q.bind({{"D", id}});
            q.execute();
            if (QString(c.opis) == "the receipt deleted") {
                db::Query l(inny, t);
                l.setSql("delete from L_POZDOK where ID_DOK = :D");
                l.bind({{"D", id}});
                l.execute();
            }
            t.commit();
        }
        const QString przed = wiersze(
            "select (select count(*) || ' ' || coalesce(sum(WART), 0) from L_KASA) || ' ' || (select count(*) from "
            "L_ZALEG) || ' ' || (select count(*) from L_POZDOK) || ' ' || (select count(*) from L_PTU) || ' ' || "
            "(select STAN_TW from L_TOWARY where ID_TW = 40) from RDB$DATABASE");
        Naglowek_paragonu n = naglowek("gotówka", "50", "61", nr);
        n.odczyt = odczyt;
        okna.clear();
        EXPECT_FALSE(Wykonaj_akcje("TESTKOMP", [&](Stanowisko& st) { Zapisz_poprawiony_paragon(st, id, n); }));
        EXPECT_TRUE(okna.lastText().startsWith(c.odmowa)) << okna.lastText().toStdString();
        EXPECT_EQ(wiersze("select (select count(*) || ' ' || coalesce(sum(WART), 0) from L_KASA) || ' ' || (select "
                          "count(*) from L_ZALEG) || ' ' || (select count(*) from L_POZDOK) || ' ' || (select "
                          "count(*) from L_PTU) || ' ' || (select STAN_TW from L_TOWARY where ID_TW = 40) from "
                          "RDB$DATABASE"),
                  przed);
        Wykonaj_sql("update L_KASA set ID_DOK = 0 where ID_PB = 5");
    }
    inny.detach();
}

// Two workstations save receipts at once on two connections: no number is given twice, and the
// same typed number saved by both at once is refused to one of them.
TEST_F(Paragony, TwoWorkstationsNeverShareANumber) {
    login("K01", "STAN1");
    login("K02", "STAN2");
    std::atomic<int> odmowy{0};
    auto praca = [&](const QString& kod, const QString& komp, int ile, int nr) {
        try {
            db::Connection c;
            c.attach(testdb::localParams(path));
            db::Transaction tr(c);
            Stanowisko st{c, tr, kod, komp, "N"};
            for (int i = 0; i < ile; ++i) {
                Wykonaj(st, "delete from TEMP_01 where KOMP = :K", {{"K", komp}});
                Wykonaj(st,
                        "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, KOD_VAT, VAT_P, WART_JN, WART_JB, WART_NU, "
                        "WART_BU, WART_VU) values (:K, 1, 41, 1, 'G', 22, 10, 12.2, 10, 12.2, 2.2)",
                        {{"K", komp}});
                const int n = nr ? nr : numeracja::Przydziel_nr_dokumentu(st, "PA", dzis);
                tr.commit();
                Naglowek_paragonu g = naglowek("gotówka", "10", "12.2", QString::number(n));
                try {
                    Zapisz_nowy_paragon(st, g, {}, dzis);
                    numeracja::Zablokuj_numer(st, "PA", 0);
                    tr.commit();
                } catch (const msg::Odmowa&) {
                    tr.rollback();
                    ++odmowy;
                }
            }
            c.detach();
        } catch (const db::Error& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    };
    {
        std::thread a(praca, "K01", "STAN1", 60, 0);
        std::thread b(praca, "K02", "STAN2", 60, 0);
        a.join();
        b.join();
    }
    EXPECT_EQ(odmowy.load(), 0);
    EXPECT_EQ(wiersze("select count(*), count(distinct NR_DOK), min(NR_DOK), max(NR_DOK) from L_DOKUMENTY"),
              "120 120 1 120");
    EXPECT_EQ(wiersze("select count(*), count(distinct NR_DK), min(NR_DK), max(NR_DK) from L_KASA where TYP_DK = "
                      "'KP'"),
              "120 120 1 120");
    // The count the receipt list reads, kept by both workstations' saves.
    EXPECT_EQ(wiersze("select ILE from L_DOKUMENTY_ILE_ZBIERZ('PA', :R)", {{"R", dzis.left(4).toInt()}}), "120");
    {
        std::thread a(praca, "K01", "STAN1", 1, 500);
        std::thread b(praca, "K02", "STAN2", 1, 500);
        a.join();
        b.join();
    }
    EXPECT_EQ(odmowy.load(), 1);
    EXPECT_EQ(wiersze("select count(*) from L_DOKUMENTY where NR_DOK = 500"), "1");
    // The refused save's cash number is the next save's: one more each, and no number skipped.
    praca("K01", "STAN1", 1, 0);
    praca("K02", "STAN2", 1, 0);
    EXPECT_EQ(wiersze("select count(*), count(distinct NR_DK), min(NR_DK), max(NR_DK) from L_KASA where TYP_DK = "
                      "'KP'"),
              "123 123 1 123");
}

// A receipt locks the stocked goods of its lines, each along its key, for the rest of its save: a
// second workstation selling the same goods meanwhile waits a moment (here cut short), then is
// refused naming the goods and writes nothing; services are not locked; a first save that ends
// while the second waits lets it through.
TEST_F(Paragony, GoodsBeingSoldElsewhereAreRefusedServicesAreNot) {
    Wykonaj_sql(
        "insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, JED_TW, KOD_VAT, VAT_P, STAN_TW) values "
        "(42, 'T', 'HERBATA', 'Herbata', 'szt', 'G', 22, 10)");
    db::Connection c;
    c.attach(testdb::localParams(path));
    db::Transaction tr(c);
    Stanowisko inne{c, tr, "K02", "STAN2", "N"};
    Wykonaj(inne,
            "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, KOD_VAT, VAT_P, WART_JN, WART_JB, WART_NU, WART_BU, "
            "WART_VU) values ('STAN2', 1, 42, 1, 'G', 22, 10, 12.2, 10, 12.2, 2.2)");
    Zablokuj_towary_dokumentu(inne, 0);  // the other workstation's save holds tea
    const auto czekanie = Czekanie_na_towary;
    Czekanie_na_towary = std::chrono::milliseconds(300);

    linia(1, 41, 1, "10", "12.2");
    linia(2, 42, 1, "10", "12.2");
    EXPECT_EQ(zapisz(naglowek("gotówka", "20", "24.4")), 0);
    Czekanie_na_towary = czekanie;
    EXPECT_EQ(okna.lastText(),
              "Towar \"Herbata\" jest w tej chwili zapisywany na innym stanowisku. Spróbuj ponownie za chwilę.");
    EXPECT_EQ(wiersze("select count(*) from L_DOKUMENTY"), "0");
    EXPECT_EQ(stan(42), "10");

    Wykonaj_sql("delete from TEMP_01 where NR_POZ = 2");
    linia(2, 40, 1, "10", "12.2");  // coffee and a night: nothing the other holds
    EXPECT_GT(zapisz(naglowek("gotówka", "20", "24.4")), 0) << okna.lastText().toStdString();
    EXPECT_EQ(stan(40), "9");

    // The other save ends while this one waits: the sale goes through once it does.
    Wykonaj_sql("delete from TEMP_01 where KOMP = 'TESTKOMP'");
    linia(1, 42, 1, "10", "12.2");
    const auto start = std::chrono::steady_clock::now();
    std::thread koniec_tamtego([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        tr.rollback();
    });
    EXPECT_GT(zapisz(naglowek("gotówka", "10", "12.2")), 0) << okna.lastText().toStdString();
    koniec_tamtego.join();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_EQ(stan(42), "9");
    c.detach();
}

// Four workstations on four connections, each in its own thread, move the same three goods for
// many rounds: receipts, invoices, receipts edited after their save, and external receipts (PZ).
// A save that meets another holding the goods waits its turn: no refusal but the goods one (and
// that one only past the wait), no raw database text, and every good's stock equals its
// movements. The refusals are counted and printed.
TEST_F(Paragony, FourWorkstationsSellingAndReceivingTheSameGoodsWaitTheirTurn) {
    Wykonaj_sql("update L_TOWARY set STAN_TW = 1000 where ID_TW = 40");
    for (const char* t : {"(42, 'T', 'HERBATA', 'Herbata', 'szt', 'G', 22, 1000)",
                          "(43, 'T', 'CUKIER', 'Cukier', 'kg', 'G', 22, 1000)"})
        Wykonaj_sql(QString("insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, JED_TW, KOD_VAT, VAT_P, STAN_TW)"
                            " values %1")
                        .arg(t));
    Wykonaj_sql("insert into L_FIRMY (ID_FI, NAZWA_FI_1, NIP_FI, MIASTO_FI) values (7, 'Hurtownia', '123', 'Gdańsk')");
    for (int w = 1; w <= 4; ++w) login(QString("K0%1").arg(w), QString("STAN%1").arg(w));
    const int rundy = 40;
    std::atomic<int> odmowy_towaru{0}, zapisane{0};
    std::mutex m;
    QStringList inne;
    auto praca = [&](int w) {
        db::Connection c;
        c.attach(testdb::localParams(path));
        db::Transaction tr(c);
        const QString komp = QString("STAN%1").arg(w);
        Stanowisko st{c, tr, QString("K0%1").arg(w), komp, "N"};
        int paragon = 0, nr_paragonu = 0;  // the third workstation's receipt, edited every other round
        for (int i = 0; i < rundy; ++i) {
            try {
                Wykonaj(st, "delete from TEMP_01 where KOMP = :K", {{"K", komp}});
                int nr = 0;
                for (const int tw : {40, 42, 43})
                    Wykonaj(st,
                            "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, KOD_VAT, VAT_P, WART_JN, WART_JB, "
                            "WART_NU, WART_BU, WART_VU) values (:K, :N, :TW, :IL, 'G', 22, 10, 12.2, 10 * :IL, "
                            "12.2 * :IL, 2.2 * :IL)",
                            {{"K", komp}, {"N", ++nr}, {"TW", tw}, {"IL", 1 + (i + tw) % 3}});
                const bool edycja = w == 3 && paragon != 0 && i % 2 == 1;
                const QString typ = w == 2 ? "FS" : w == 4 ? "PZ" : "PA";
                const int numer = edycja ? nr_paragonu : numeracja::Przydziel_nr_dokumentu(st, typ, dzis);
                tr.commit();
                if (w == 2) {
                    Nowa_faktura f;
                    f.nr_dok = numer;
                    f.data = f.dzis = f.termin = dzis;
                    f.godz = "10:00";
                    f.id_fi = 7;
                    f.forma = "przelew";
                    Zapisz_fakture(st, f, {});
                } else if (w == 4) {
                    Dane_dok_mag d;
                    d.nr_dok = numer;
                    d.data = dzis;
                    d.id_fi = 7;
                    d.nazwa_firmy = "Hurtownia";
                    Zapisz_nowy_dok_mag(st, Druk_pz, d, dzis, "10:00");
                } else if (edycja) {
                    Zapisz_poprawiony_paragon(st, paragon, naglowek("przelew", "10", "12.2", QString::number(numer)));
                } else {
                    const Zapisany_paragon z =
                        Zapisz_nowy_paragon(st, naglowek("przelew", "10", "12.2", QString::number(numer)), {}, dzis);
                    if (w == 3) paragon = z.id_dok, nr_paragonu = numer;
                }
                numeracja::Zablokuj_numer(st, typ, 0);
                tr.commit();
                ++zapisane;
            } catch (const msg::Odmowa& o) {
                tr.rollback();
                if (o.tekst().startsWith("Towar") && o.tekst().contains("w tej chwili"))
                    ++odmowy_towaru;
                else {
                    const std::lock_guard<std::mutex> l(m);
                    inne << o.tekst();
                }
            } catch (const db::Error& e) {
                tr.rollback();
                const std::lock_guard<std::mutex> l(m);
                inne << "database: " + e.message();
            }
        }
        c.detach();
    };
    {
        std::vector<std::thread> stanowiska;
        for (int w = 1; w <= 4; ++w) stanowiska.emplace_back(praca, w);
        for (std::thread& t : stanowiska) t.join();
    }
    std::printf(
        "[ figure   ] four workstations, %d saves: %d stored, %d refused as goods held elsewhere, %d "
        "refused otherwise\n",
        4 * rundy, zapisane.load(), odmowy_towaru.load(), int(inne.size()));
    EXPECT_EQ(inne, QStringList{});
    EXPECT_EQ(odmowy_towaru.load(), 0);
    EXPECT_EQ(zapisane.load(), 4 * rundy);
    // Each good's stock is its start plus the receipts less the sales stored.
    EXPECT_EQ(wiersze("select T.ID_TW, T.STAN_TW - 1000 - coalesce((select sum(case when D.TYP_DOK = 'PZ' then "
                      "P.ILOSC else -P.ILOSC end) from L_POZDOK P join L_DOKUMENTY D on D.ID_DOK = P.ID_DOK where "
                      "P.ID_TW = T.ID_TW), 0) from L_TOWARY T where T.ID_TW in (40, 42, 43) order by 1"),
              "40 0 | 42 0 | 43 0");
    EXPECT_EQ(wiersze("select TYP_DOK, count(*) from L_DOKUMENTY group by 1 order by 1"),
              QString("FS %1 | PA %2 | PZ %1").arg(rundy).arg(rundy + rundy / 2));
}

// Delete: everything of the receipt goes and the stock comes back; the stay's advance stays with
// the stay; a receipt an invoice was made from is refused, also for a new invoice.
TEST_F(Paragony, DeleteStaysAndThePickForAnInvoice) {
    pobyt(1, "20");
    pobyt(2, "10");
    linia(1, 40, 2, "50", "61");
    Rozliczenie_paragonu r;
    r.wiele = true;
    Wykonaj_sql("update L_POBYT set ZNAK = 'R', KOMP = 'TESTKOMP'");
    const int id = zapisz(naglowek("gotówka", "50", "61"), r);
    ASSERT_GT(id, 0);
    EXPECT_EQ(stan(), "8");

    const auto pobyty = Wynik_akcji([&](Stanowisko& st) { return Pobyty_dokumentu(st, id); });
    EXPECT_EQ(Tekst_pobytow_dokumentu(pobyty),
              "Ten dokument został wystawiony dla następujących pobytów:\n1/2024, 2/2024");

    const Dane_paragonu d = Wynik_akcji("TESTKOMP.9", [&](Stanowisko& st) { return Paragon_do_faktury(st, id); });
    EXPECT_EQ(d.forma, "gotówka");
    EXPECT_EQ(wiersze("select NR_POZ, ID_TW, ILOSC from TEMP_01 where KOMP = 'TESTKOMP.9'"), "1 40 2");

    Wykonaj_sql("insert into L_DOKUMENTY (TYP_DOK, ID_KOR, STATUS) values ('FS', :D, 'P')", {{"D", id}});
    EXPECT_FALSE(Wykonaj_akcje([&](Stanowisko& st) { Paragon_do_faktury(st, id); }));
    EXPECT_EQ(okna.lastText(), Paragon_z_faktura);
    EXPECT_FALSE(Wykonaj_akcje([&](Stanowisko& st) { Usun_paragon(st, id); }));
    EXPECT_EQ(okna.lastText(), Paragon_z_faktura_usun);
    Wykonaj_sql("delete from L_DOKUMENTY where TYP_DOK = 'FS'");

    ASSERT_TRUE(Wykonaj_akcje([&](Stanowisko& st) { Usun_paragon(st, id); }));
    for (const char* t : {"L_DOKUMENTY", "L_POZDOK", "L_PTU", "L_ZALEG", "L_KART"})
        EXPECT_EQ(wiersze(QString("select count(*) from %1 where ID_DOK = :D").arg(t), {{"D", id}}), "0") << t;
    EXPECT_EQ(wiersze("select ID_PB, WART, ID_DOK from L_KASA order by ID_PB"), "1 20 0 | 2 10 0");
    EXPECT_EQ(wiersze("select ID_PB, ID_DOK from L_POBYT order by ID_PB"), "1 0 | 2 0");
    EXPECT_EQ(stan(), "10");
}

// The documents a list counts per kind and year, kept by the database, equal the rows through
// inserts, deletes, a kind or year changed, and the change rows summed up (more than 64).
TEST_F(Paragony, KeptDocumentCountsFollowEveryChange) {
    Wykonaj_sql(
        "execute block as declare i integer = 1; begin while (i <= 600) do begin"
        " insert into L_DOKUMENTY (ID_DOK, TYP_DOK, ROK, NR_DOK, KOD_UZYT) values (5000 + :i,"
        " decode(mod(:i, 3), 0, 'PA', 1, 'FS', 'KFS'), iif(mod(:i, 4) = 0, 2023, 2024), :i, 'ADM');"
        " i = i + 1; end end");
    const auto zgodne = [&](const char* krok) {
        for (const char* typ : {"PA", "FS", "KFS"})
            for (const int rok : {2023, 2024})
                EXPECT_EQ(wiersze("select ILE from L_DOKUMENTY_ILE_ZBIERZ(:T, :R)", {{"T", typ}, {"R", rok}}),
                          wiersze("select count(*) from L_DOKUMENTY where TYP_DOK = :T and ROK = :R",
                                  {{"T", typ}, {"R", rok}}))
                    << krok << " " << typ << " " << rok;
    };
    zgodne("inserted");
    Wykonaj_sql("delete from L_DOKUMENTY where ID_DOK between 5001 and 5020");
    Wykonaj_sql("update L_DOKUMENTY set TYP_DOK = 'FS' where ID_DOK = 5030");
    Wykonaj_sql("update L_DOKUMENTY set ROK = 2023 where ID_DOK = 5031");
    Wykonaj_sql("update L_DOKUMENTY set UWAGI = 'x' where ID_DOK = 5032");
    zgodne("changed");
    zgodne("summed");
}

}  // namespace

// The receipt's edit against another workstation: edits and saves first, deletes it, changes a
// line, deletes its payment, holds it, nothing; refused naming what changed, or stored as computed
// by hand (3 bottles in gross basis: 36,90, of it 6,90 VAT, paid by the same KP).
TEST(Paragon_rownolegly, AnEditBooksAgainstTheReceiptItsFormRead) {
    using rownolegle::Inne;
    struct Edycja {
        Dane_paragonu d;
        void otworz(Stanowisko& s, qint64 id, double ilosc) {
            d = Przygotuj_edycje_paragonu(s, int(id));
            Ustaw_ilosc(s, 1, ilosc, 2);
        }
        void zapisz(Stanowisko& s, const QString& uwagi) {
            Naglowek_paragonu n;
            n.nr = QString::number(d.nr_dok), n.data_spr = d.data_spr, n.netto = d.netto, n.brutto = d.brutto;
            n.forma = QStringLiteral("gotówka"), n.termin = d.data_spr, n.uwagi = uwagi, n.odczyt = d.odczyt;
            Zapisz_poprawiony_paragon(s, d.id_dok, n);
        }
    };
    rownolegle::Dokument_testowy x;
    Edycja e;
    rownolegle::Forma f;
    f.nazwa = "receipt";
    f.przygotuj = [&](Stanowisko& s) { x = rownolegle::Zapisz_dokument_testowy(s, "PA"); };
    f.otworz = [&](Stanowisko& s) { e.otworz(s, x.id_dok, 3); };
    f.zapisz = [&](Stanowisko& s) { e.zapisz(s, "po zmianie"); };
    f.inne[Inne::Edytuje] = [&](Stanowisko& o) {
        Edycja inna;
        inna.otworz(o, x.id_dok, 4);
        inna.zapisz(o, "inne");
    };
    f.inne[Inne::Usuwa] = [&](Stanowisko& o) { Usun_paragon(o, int(x.id_dok)); };
    f.inne[Inne::Zmienia_wiersz] = [&](Stanowisko& o) { rownolegle::Zmien_linie(o, x.id_dok); };
    f.inne[Inne::Zmienia_zaplate] = [&](Stanowisko& o) { rownolegle::Usun_zaplate(o, x.id_dok); };
    f.inne[Inne::Obok] = [&](Stanowisko& o) { rownolegle::Oznacz_wydruk(o, x.id_dok); };
    f.trzymaj = [&](Stanowisko& o) -> std::function<void()> {
        rownolegle::Trzymaj_dokument(o, x.id_dok);
        return {};
    };
    f.zrzut = rownolegle::Zrzut_dokumentu;
    // Printed while the form was open: the marks stay, the printed line's too.
    auto zapisane = [&](const char* wydruk) {
        const QString d = QString::number(x.id_dok);
        return QStringList{"D PA 5 30.00 6.90 36.90 36.90 0.00 po zmianie",
                           QString("F PA ") + wydruk,
                           "P " + d + " 1 3.000 30.00 6.90 36.90 ",
                           "V " + d + " A 30.00 6.90 36.90",
                           "K KP 36.90 " + d + " T",
                           "Z " + d + " N 36.90 0.00",
                           "T WODA 7.000"};
    };
    f.zapisane = [&] { return zapisane("|"); };
    f.zapisane_obok = [&] { return zapisane("F|*"); };
    f.odmowa[Inne::Edytuje] = "Paragon nr 5/2026 został w międzyczasie zmieniony na innym stanowisku.";
    f.odmowa[Inne::Usuwa] = "Dokument nie istnieje - został usunięty na innym stanowisku !";
    f.odmowa[Inne::Zmienia_wiersz] =
        "W pozycjach paragonu nr 5/2026 na innym stanowisku w międzyczasie zmieniono: 1 (Woda).";
    f.odmowa[Inne::Zmienia_zaplate] = "Z dokumentu usunięto w międzyczasie zapłatę KP 1/2026: otwórz go ponownie.";
    rownolegle::Sprawdz_forme(f);
}
