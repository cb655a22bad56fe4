// The settlement windows driven in-process: one stay and several stays settled, the bill built
// into a new receipt or invoice by the document choice, and the document closed unsaved. Nothing
// of a settlement is written before its document, payment or company cost is saved.
#include "cash/ui/Druk_kasy.h"
#include "cash/ui/Kasa.h"
#include "core/Procedury.h"
#include "core/Sesja.h"
#include "core/Sortowanie_list.h"
#include "core/Ustawienia.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Usuwanie.h"
#include "documents/Faktury.h"
#include "documents/ui/Faktury.h"
#include "documents/ui/Okno_zawartosc.h"
#include "documents/ui/Paragony.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "settlement/Wybor_dokumentu.h"
#include "settlement/ui/Polaczenia.h"
#include "settlement/ui/Rozliczenie.h"
#include "settlement/ui/Wybor_dokumentu.h"
#include "settlement/ui/Zaplata.h"
#include "stays/Archiwum_pobytow.h"
#include "stays/ui/Archiwum_pobytow.h"
#include "stays/ui/Pobyty.h"
#include "tests/support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

#include <functional>

namespace {

qint64 liczba(const QString& sql, const db::Params& p = {}) {
    Proc->IBTransaction1.ensureStarted();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(sql);
    q.bind(p);
    q.open();
    const qint64 n = q.isEmpty() || q.isNull(q.fieldName(0)) ? -1 : q.value(0).toLongLong();
    Proc->IBTransaction1.commit();
    return n;
}

class OknaRozliczen : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Kod_uzytkownika = "ADM";
        Sposob_numeracji = "N";
        Ujemne_stany = "T";
        Rok_dokumentow = QDate::currentDate().year();
        Kod_uslugi_hotelowej = "NOCLEG";
        Kod_uslugi_depozytu = "DEPOZYT";
        Taksa_na_dokumentach = "T";
        Zwloka_taksy = "T";
        Wykonaj_sql("insert into LOCK (KOD_UZYT, KOMP) values ('ADM', 'TESTKOMP')");
        Wykonaj_sql("update SYSTEM set ROZ_D = '14:00', ZAK_D = '12:00'");
        Wykonaj_sql("insert into L_GOSCIE (ID_GO, NAZWA_GO, ID_FI) values (1, 'Nowak Anna', 0)");
        for (int p : {101, 102, 103})
            Wykonaj_sql("insert into L_POKOJE (NR_POK, MIEJSCA, KOD_S) values (:P, 3, '1')", {{"P", p}});
        Zawart = new TZawart;
        Usuw = new TUsuw;
        Faktury = new TFaktury;
        Dodawanie_fa = new TDodawanie_fa;
        Paragony = new TParagony;
        Dodawanie_pa = new TDodawanie_pa(false);
        Rozliczanie = new TRozliczanie;
        Rozliczanie_wiele = new TRozliczanie_wiele;
        Pyt_wiele = new TPyt_wiele;
        Zaplata = new TZaplata;
        Wiazanie = new TWiazanie;
        Pyt_wiele->Bez_dokumentu = [](const Wynik_rozliczenia_pobytow& w) { Zaplata->Pokaz(w); };
        Zawart->Odbiorcy[1] = Dodawanie_fa;
        Rozliczanie->Po_rozliczeniu =
            Rozliczanie_wiele->Po_rozliczeniu = [](const Wynik_rozliczenia_pobytow& w) { Pyt_wiele->Pokaz(w); };
    }
    void TearDown() override {
        for (QWidget* w : std::initializer_list<QWidget*>{Rozliczanie, Rozliczanie_wiele, Dodawanie_fa, Dodawanie_pa,
                                                          Zaplata, Wiazanie})
            w->close();
        delete Zaplata;
        delete Wiazanie;
        Zaplata = nullptr, Wiazanie = nullptr;
        for (QWidget* w : std::initializer_list<QWidget*>{Pyt_wiele, Rozliczanie, Rozliczanie_wiele, Dodawanie_fa,
                                                          Faktury, Dodawanie_pa, Paragony, Usuw, Zawart})
            delete w;
        Pyt_wiele = nullptr, Rozliczanie = nullptr, Rozliczanie_wiele = nullptr, Dodawanie_fa = nullptr;
        Faktury = nullptr, Dodawanie_pa = nullptr, Paragony = nullptr, Usuw = nullptr, Zawart = nullptr;
        DbTest::TearDown();
    }
    // An open stay of 2004-03-10..13 in its room, 2 adults + 1 child at 50,00 per person-night,
    // three beds paying 2,00 a night.
    int pobyt(int nr, int pok) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(
            "insert into L_POBYT (DATA_ROZ, DATA_ZAK, GODZ_ZAK, ID_GO, ARCH, ROZLICZ, NR_PB, ROK, CALY_NR_PB,"
            " ILOSC, ILOSC_D, ROZL_OSNOC, CENA_OSNOC, GR_CEN, LISTA_POK) values ('2004-03-10', '2004-03-13',"
            " '11:00', 1, 'N', 'N', :NR, 2004, :CALY, 2, 1, 'T', 50, 1, :POK) returning ID_PB");
        q.bind({{"NR", nr}, {"CALY", QString("%1/2004").arg(nr)}, {"POK", QString::number(pok)}});
        q.execute();
        const int id = int(q.asInt("ID_PB"));
        Proc->IBTransaction1.commit();
        for (int poz = 1; poz <= 3; ++poz)
            Wykonaj_sql("insert into L_OBSADA (ID_PB, NR_POK, POZ, ID_GO, KWOTA_TK) values (:PB, :P, :Z, 1, 2)",
                        {{"PB", id}, {"P", pok}, {"Z", poz}});
        return id;
    }

    msg::MessageRecorder okna{msg::Answer::No};
};

// One stay: the cost shown, an end date on the start refused, then a receipt of the bill.
TEST_F(OknaRozliczen, OneStaySettledIntoAReceipt) {
    const int pb = pobyt(7, 101);
    Rozliczanie->Pokaz(pb);
    ASSERT_TRUE(Rozliczanie->isVisible());
    EXPECT_EQ(Rozliczanie->windowTitle(), "Rozliczenie pobytu nr 7/2004");
    EXPECT_EQ(Rozliczanie->Edit10->text(), "450,00");
    EXPECT_EQ(Rozliczanie->Edit14->text(), "18,00");
    EXPECT_EQ(Rozliczanie->CSpinEdit2->maximum(), 3);
    EXPECT_FALSE(Rozliczanie->Nastepny->isEnabled());

    // The end date enters the cost at once.
    Rozliczanie->Datownik2->setDate(QDate(2004, 3, 14));
    EXPECT_EQ(Rozliczanie->Edit10->text(), "600,00");
    Rozliczanie->Datownik2->setDate(QDate(2004, 3, 10));
    msg::guarded([] { Rozliczanie->Button13Click(); });
    EXPECT_EQ(okna.lastText(), Zla_data_koncowa);
    EXPECT_EQ(liczba("select count(*) from L_POBYT where ROZLICZ = 'N'"), 1);

    Rozliczanie->Datownik2->setDate(QDate(2004, 3, 13));
    msg::guarded([] { Rozliczanie->Button13Click(); });
    EXPECT_FALSE(Rozliczanie->isVisible());
    ASSERT_TRUE(Pyt_wiele->isVisible());
    EXPECT_EQ(Pyt_wiele->Tag, 1);
    EXPECT_EQ(liczba("select count(*) from L_POBYT where ROZLICZ = 'N'"), 1);

    okna.clear();
    msg::guarded([] { Pyt_wiele->Button2Click(); });
    EXPECT_FALSE(Pyt_wiele->isVisible());
    ASSERT_TRUE(Dodawanie_pa->isVisible());
    EXPECT_EQ(Dodawanie_pa->Label18->text(), "416,67");
    EXPECT_EQ(Dodawanie_pa->Label19->text(), "450,00");
    EXPECT_EQ(Dodawanie_pa->Edit10->text(), "18,00");
    EXPECT_EQ(Dodawanie_pa->Label20->text(), "468,00");
    EXPECT_EQ(Dodawanie_pa->Wybor1->count(), 3);
    EXPECT_EQ(liczba("select count(*) from L_POBYT where ROZLICZ = 'N'"), 1);

    // Saved: the stay is settled and bound to the receipt, and the sum to collect was told once.
    msg::guarded([] { Dodawanie_pa->Button1Click(); });
    EXPECT_EQ(liczba("select count(*) from L_POBYT P join L_DOKUMENTY D on D.ID_DOK = P.ID_DOK"
                     " where P.ROZLICZ = 'T' and D.TYP_DOK = 'PA' and D.WART_BU = 450"),
              1);
    EXPECT_EQ(okna.texts().filter("468,00").size(), 1) << okna.texts().join("\n").toStdString();
}

// A settled stay that goes on keeps its room taken, and so does its departure hour.
TEST_F(OknaRozliczen, ASettledStayThatGoesOnKeepsItsRoomTaken) {
    const QString wczoraj = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    const QString jutro = QDate::currentDate().addDays(1).toString(Qt::ISODate);
    const int pb = pobyt(8, 102);
    Wykonaj_sql("update L_POBYT set DATA_ROZ = :OD, DATA_ZAK = :DO where ID_PB = :P",
                {{"OD", wczoraj}, {"DO", jutro}, {"P", pb}});
    Aktualizuj_status_pokoi();
    ASSERT_EQ(liczba("select count(*) from L_POKOJE where NR_POK = 102 and STATUS = 'Z'"), 1);
    Rozliczanie->Pokaz(pb);
    msg::guarded([] { Rozliczanie->Button13Click(); });
    msg::guarded([] { Pyt_wiele->Button2Click(); });
    msg::guarded([] { Dodawanie_pa->Button1Click(); });
    ASSERT_EQ(liczba("select count(*) from L_POBYT where ROZLICZ = 'T' and ID_DOK > 0"), 1);
    Aktualizuj_status_pokoi();
    EXPECT_EQ(liczba("select count(*) from L_POKOJE where NR_POK = 102 and STATUS = 'Z'"), 1);
    EXPECT_EQ(liczba("select count(*) from L_POBYT where ID_PB = :P and GODZ_ZAK = '11:00'", {{"P", pb}}), 1);
}

// The receipt of one settlement still open: "Paragon" for a second stay's settlement is refused and
// that settlement waits in its choice; the first stay, its receipt and its lines stay as they were,
// and each stay ends bound to its own receipt.
TEST_F(OknaRozliczen, ASecondSettlementWaitsWhileTheFirstReceiptIsOpen) {
    const int pb1 = pobyt(7, 101), pb2 = pobyt(8, 102);
    Rozliczanie->Pokaz(pb1);
    msg::guarded([] { Rozliczanie->Button13Click(); });
    msg::guarded([] { Pyt_wiele->Button2Click(); });
    ASSERT_TRUE(Dodawanie_pa->isVisible());
    const QString obszar = Dodawanie_pa->Obszar();
    const qint64 linie = liczba("select count(*) from TEMP_01 where KOMP = :K", {{"K", obszar}});

    Rozliczanie->Pokaz(pb2);
    msg::guarded([] { Rozliczanie->Button13Click(); });
    ASSERT_TRUE(Pyt_wiele->isVisible());
    okna.clear();
    msg::guarded([] { Pyt_wiele->Button2Click(); });
    EXPECT_EQ(okna.lastText(),
              "Okno „Dodawanie nowego paragonu” jest w użyciu: dokument nr 1 (z rozliczenia pobytu) nie został "
              "jeszcze zapisany ani anulowany.\nZapisz go albo anuluj, zanim zaczniesz następny.");
    EXPECT_TRUE(Pyt_wiele->isVisible());
    EXPECT_EQ(Pyt_wiele->Rozliczenie.pobyty, std::vector<int>{pb2});
    EXPECT_EQ(Dodawanie_pa->Obszar(), obszar);
    EXPECT_EQ(Dodawanie_pa->Rozliczenie.pobyty, std::vector<int>{pb1});
    EXPECT_EQ(Dodawanie_pa->Label19->text(), "450,00");
    EXPECT_EQ(liczba("select count(*) from TEMP_01 where KOMP = :K", {{"K", obszar}}), linie);

    msg::guarded([] { Dodawanie_pa->Button1Click(); });
    EXPECT_FALSE(Dodawanie_pa->isVisible());
    msg::guarded([] { Pyt_wiele->Button2Click(); });
    ASSERT_TRUE(Dodawanie_pa->isVisible());
    EXPECT_EQ(Dodawanie_pa->Rozliczenie.pobyty, std::vector<int>{pb2});
    msg::guarded([] { Dodawanie_pa->Button1Click(); });
    EXPECT_EQ(liczba("select count(distinct P.ID_DOK) from L_POBYT P join L_DOKUMENTY D on D.ID_DOK = P.ID_DOK "
                     "where P.ROZLICZ = 'T' and D.TYP_DOK = 'PA' and D.WART_BU = 450"),
              2);
}

// A receipt whose save was refused stays open with its settlement: its stay is not settled again
// beside it (the one-stay window, the several-stays window opened on it or with it chosen), while
// another stay settles as usual; the receipt then saves and binds its stay alone.
TEST_F(OknaRozliczen, AStayWaitingInItsRefusedReceiptIsNotSettledAgain) {
    const int pb1 = pobyt(7, 101), pb2 = pobyt(8, 102);
    Rozliczanie->Pokaz(pb1);
    msg::guarded([] { Rozliczanie->Button13Click(); });
    msg::guarded([] { Pyt_wiele->Button2Click(); });
    ASSERT_TRUE(Dodawanie_pa->isVisible());
    const QString nr = Dodawanie_pa->Edit8->text();
    Dodawanie_pa->Edit8->setText("x");
    okna.clear();
    msg::guarded([] { Dodawanie_pa->Button1Click(); });
    EXPECT_EQ(okna.lastText(), "'x' nie jest poprawną wartością liczbową.");
    ASSERT_TRUE(Dodawanie_pa->isVisible());

    const QString czeka = Rozliczenie_czeka_w_oknie.arg("pobytu nr 7/2004", "Dodawanie nowego paragonu");
    const std::function<void()> proby[] = {
        [pb1] { Rozliczanie->Pokaz(pb1); },
        [pb1] { Rozliczanie_wiele->Pokaz(pb1); },
        [pb1, pb2] {
            Rozliczanie_wiele->Pokaz(pb2);
            Rozliczanie_wiele->Model.Dodaj(pb1);
            Rozliczanie_wiele->Button13Click();
        },
    };
    for (const auto& proba : proby) {
        okna.clear();
        msg::guarded(proba);
        EXPECT_EQ(okna.texts(), QStringList{czeka});
        EXPECT_FALSE(Rozliczanie->isVisible());
        EXPECT_FALSE(Pyt_wiele->isVisible());
        EXPECT_EQ(Dodawanie_pa->Rozliczenie.pobyty, std::vector<int>{pb1});
        Rozliczanie_wiele->close();
    }
    // Another stay settles beside it.
    Rozliczanie->Pokaz(pb2);
    msg::guarded([] { Rozliczanie->Button13Click(); });
    ASSERT_TRUE(Pyt_wiele->isVisible());
    EXPECT_EQ(Pyt_wiele->Rozliczenie.pobyty, std::vector<int>{pb2});
    Pyt_wiele->close();

    Dodawanie_pa->Edit8->setText(nr);
    msg::guarded([] { Dodawanie_pa->Button1Click(); });
    EXPECT_FALSE(Dodawanie_pa->isVisible());
    EXPECT_EQ(liczba("select count(*) from L_POBYT P join L_DOKUMENTY D on D.ID_DOK = P.ID_DOK where P.ID_PB = :P"
                     " and D.TYP_DOK = 'PA'",
                     {{"P", pb1}}),
              1);
    EXPECT_EQ(liczba("select count(*) from L_POBYT where ROZLICZ = 'N' and ID_PB = :P", {{"P", pb2}}), 1);
}

// A bar charge booked to a settled stay after its settlement: the next settlement of its renter asks
// whether to take it; on no the bill is the stay's own and the charge stays open, on yes it is on
// the receipt and settled with it.
TEST_F(OknaRozliczen, TheNextSettlementOffersAChargeBookedAfterASettlement) {
    struct Bar_wlaczony {
        Bar_wlaczony() {
            Program_gastronomiczny = "T";
            Vat_gastro_1 = "A", Kod_gastro_1 = "BAR_A";
        }
        ~Bar_wlaczony() { Program_gastronomiczny = "N", Vat_gastro_1 = "", Kod_gastro_1 = ""; }
    } bar;
    const int pb1 = pobyt(7, 101), pb2 = pobyt(8, 102);
    Rozliczanie->Pokaz(pb1);
    msg::guarded([] { Rozliczanie->Button13Click(); });
    msg::guarded([] { Pyt_wiele->Button2Click(); });
    msg::guarded([] { Dodawanie_pa->Button1Click(); });
    ASSERT_EQ(liczba("select count(*) from L_POBYT where ROZLICZ = 'T' and ID_PB = :P", {{"P", pb1}}), 1);
    Wykonaj_sql(
        "insert into BAR (DATA_BAR, GODZ_BAR, NR_POK, KOD_VAT, WART_N, WART_B) values ('2004-03-12', '20:00',"
        " 101, 'A', 20, 24.60)");
    const QString pytanie = Pytanie_oplaty_po_rozliczeniu.arg("pobyt nr 7/2004: bar 2004-03-12 20:00 24,60 zł");

    for (const bool tak : {false, true}) {
        Rozliczanie->Pokaz(pb2);
        okna.clear();
        if (tak) okna.queue(msg::Answer::Yes);
        msg::guarded([] { Rozliczanie->Button13Click(); });
        EXPECT_EQ(okna.texts().value(0), pytanie);
        msg::guarded([] { Pyt_wiele->Button2Click(); });
        ASSERT_TRUE(Dodawanie_pa->isVisible());
        EXPECT_EQ(Dodawanie_pa->Label19->text(), tak ? "474,60" : "450,00");
        if (!tak) Dodawanie_pa->close();
    }
    msg::guarded([] { Dodawanie_pa->Button1Click(); });
    EXPECT_EQ(liczba("select count(*) from L_DOKUMENTY D join L_POBYT P on P.ID_DOK = D.ID_DOK where P.ID_PB = :P"
                     " and D.WART_BU = 474.60",
                     {{"P", pb2}}),
              1);
    EXPECT_EQ(liczba("select count(*) from BAR where ROZLICZ is distinct from 'T'"), 0);
}

// One settlement waits for its document choice: every start of another is refused with a message
// that names it (the one-stay and the several-stay window, opening and "&Rozlicz" of a window opened
// before), the waiting one and the open window stay as they were, and each ends in its own receipt.
TEST_F(OknaRozliczen, ASecondSettlementIsRefusedWhileTheFirstWaitsForItsDocument) {
    const int pb1 = pobyt(7, 101), pb2 = pobyt(8, 102), pb3 = pobyt(9, 103);
    Rozliczanie_wiele->Pokaz(pb2);
    ASSERT_TRUE(Rozliczanie_wiele->isVisible());
    Rozliczanie->Pokaz(pb1);
    // "Rozlicz" on another stay while this window holds one: refused; on the same stay it stays.
    okna.clear();
    msg::guarded([pb3] { Rozliczanie->Pokaz(pb3); });
    EXPECT_EQ(okna.lastText(),
              "Okno „Rozliczenie pobytu nr 7/2004” jest w użyciu: rozliczenie nie zostało jeszcze "
              "zakończone ani anulowane.\nZakończ je albo anuluj, zanim zaczniesz następne.");
    Rozliczanie->Datownik2->setDate(QDate(2004, 3, 14));
    msg::guarded([pb1] { Rozliczanie->Pokaz(pb1); });
    EXPECT_EQ(Rozliczanie->Pobyt(), pb1);
    EXPECT_EQ(Rozliczanie->Edit10->text(), "600,00");
    msg::guarded([] { Rozliczanie->Button13Click(); });
    ASSERT_TRUE(Pyt_wiele->isVisible());
    ASSERT_EQ(Pyt_wiele->Rozliczenie.pobyty, std::vector<int>{pb1});

    const QString czeka =
        "Rozliczenie pobytu nr 7/2004 czeka na wybór rodzaju dokumentu do wystawienia.\nWybierz dokument albo "
        "zamknij okno wyboru (rozliczenie nie zostanie wtedy zapisane), zanim zaczniesz następne rozliczenie.";
    const std::function<void()> proby[] = {
        [pb3] { Rozliczanie->Pokaz(pb3); },
        [] { Rozliczanie_wiele->Button13Click(); },
        [pb3] {
            Rozliczanie_wiele->close();
            Rozliczanie_wiele->Pokaz(pb3);
        },
    };
    for (const auto& proba : proby) {
        okna.clear();
        msg::guarded(proba);
        EXPECT_EQ(okna.texts(), QStringList{czeka});
        EXPECT_TRUE(Pyt_wiele->isVisible());
        EXPECT_EQ(Pyt_wiele->Rozliczenie.pobyty, std::vector<int>{pb1});
        EXPECT_EQ(Pyt_wiele->Rozliczenie.koszt.tekst(), "600,00");
        EXPECT_FALSE(Rozliczanie->isVisible());
    }
    EXPECT_EQ(liczba("select count(*) from L_POBYT where ROZLICZ = 'N'"), 3);

    // The waiting one ends in its receipt; the next then settles as usual.
    msg::guarded([] { Pyt_wiele->Button2Click(); });
    msg::guarded([] { Dodawanie_pa->Button1Click(); });
    EXPECT_EQ(liczba("select count(*) from L_POBYT P join L_DOKUMENTY D on D.ID_DOK = P.ID_DOK where P.ID_PB = :P"
                     " and P.DATA_ZAK = '2004-03-14' and D.TYP_DOK = 'PA' and D.WART_BU = 600",
                     {{"P", pb1}}),
              1);
    Rozliczanie_wiele->Pokaz(pb2);
    msg::guarded([] { Rozliczanie_wiele->Button13Click(); });
    ASSERT_TRUE(Pyt_wiele->isVisible());
    EXPECT_EQ(Pyt_wiele->Rozliczenie.pobyty, std::vector<int>{pb2});
    msg::guarded([] { Pyt_wiele->Button2Click(); });
    msg::guarded([] { Dodawanie_pa->Button1Click(); });
    EXPECT_EQ(liczba("select count(distinct ID_DOK) from L_POBYT where ROZLICZ = 'T' and ID_DOK > 0"), 2);
    EXPECT_EQ(liczba("select count(*) from L_POBYT where ROZLICZ = 'N' and ID_PB = :P", {{"P", pb3}}), 1);
}

// The payment without a document of one settlement still open: "Bez dokumentu" of a second is refused
// and that settlement waits in its choice; the first payment keeps its fee and card and saves for its
// own stay only.
TEST_F(OknaRozliczen, ASecondPaymentWithoutADocumentWaitsWhileTheFirstIsOpen) {
    const int pb1 = pobyt(7, 101), pb2 = pobyt(8, 102);
    Rozliczanie->Pokaz(pb1);
    msg::guarded([] { Rozliczanie->Button13Click(); });
    msg::guarded([] { Pyt_wiele->Button3Click(); });
    ASSERT_TRUE(Zaplata->isVisible());
    Zaplata->Edit10->setText("20");
    Zaplata->Edit10Exit();
    Zaplata->CB1->setChecked(true);
    Zaplata->CB1Click();
    Zaplata->Edit1->setText("4111");

    Rozliczanie->Pokaz(pb2);
    msg::guarded([] { Rozliczanie->Button13Click(); });
    ASSERT_TRUE(Pyt_wiele->isVisible());
    okna.clear();
    msg::guarded([] { Pyt_wiele->Button3Click(); });
    EXPECT_EQ(okna.texts(), QStringList{"Okno „Sposób rozliczenia” jest w użyciu: zapłata za rozliczenie pobytu nr "
                                        "7/2004 nie została jeszcze zapisana ani anulowana.\nZapisz ją albo anuluj, "
                                        "zanim zaczniesz następną."});
    EXPECT_TRUE(Pyt_wiele->isVisible());
    EXPECT_EQ(Pyt_wiele->Rozliczenie.pobyty, std::vector<int>{pb2});
    EXPECT_EQ(Zaplata->Edit10->text(), "20,00");
    EXPECT_EQ(Zaplata->Label1->text(), "470,00");
    EXPECT_TRUE(Zaplata->CB1->isChecked());
    EXPECT_EQ(Zaplata->Edit1->text(), "4111");

    Zaplata->Wybor1->setEditText("Nowak Anna");
    msg::guarded([] { Zaplata->Button1Click(); });
    EXPECT_FALSE(Zaplata->isVisible());
    EXPECT_EQ(liczba("select count(*) from L_KART where WART = 470"), 1);
    EXPECT_EQ(liczba("select ID_DOK from L_POBYT where ID_PB = :P", {{"P", pb1}}), -2);
    EXPECT_EQ(liczba("select count(*) from L_POBYT where ID_PB = :P and ROZLICZ = 'N' and ID_DOK = 0", {{"P", pb2}}),
              1);

    msg::guarded([] { Pyt_wiele->Button3Click(); });
    ASSERT_TRUE(Zaplata->isVisible());
    EXPECT_EQ(Zaplata->Label1->text(), "468,00");
}

// Three stays settled together into an invoice for no company, which is closed unsaved: the stays
// were never settled, their departure hours stay, the invoice number is released.
TEST_F(OknaRozliczen, SeveralStaysIntoAnInvoiceClosedUnsaved) {
    const int a = pobyt(1, 101), b = pobyt(2, 102), c = pobyt(3, 103);
    Sposob_liczenia = 1;  // the last company pick: net prices
    Rozliczanie_wiele->Pokaz(b);
    ASSERT_TRUE(Rozliczanie_wiele->isVisible());
    EXPECT_EQ(Rozliczanie_wiele->DBGrid1->rowCount(), 1);
    EXPECT_EQ(Rozliczanie_wiele->DBGrid2->rowCount(), 2);
    Rozliczanie_wiele->DBGrid2->setCurrentCell(0, 1);
    Rozliczanie_wiele->DodajClick();
    Rozliczanie_wiele->DBGrid2->setCurrentCell(0, 1);
    Rozliczanie_wiele->DodajClick();
    EXPECT_EQ(Rozliczanie_wiele->DBGrid1->rowCount(), 3);
    Rozliczanie_wiele->DBGrid1->setCurrentCell(1, 1);  // the base stay, second by number
    msg::guarded([] { Rozliczanie_wiele->UsunClick(); });
    EXPECT_EQ(okna.lastText(), Usuwanie_podstawowego);
    EXPECT_EQ(Rozliczanie_wiele->DBGrid1->rowCount(), 3);

    msg::guarded([] { Rozliczanie_wiele->Button13Click(); });
    ASSERT_TRUE(Pyt_wiele->isVisible());
    EXPECT_EQ(Pyt_wiele->Tag, 2);
    EXPECT_EQ(liczba("select count(*) from L_POBYT where ROZLICZ = 'T'"), 0);

    okna.clear();
    msg::guarded([] { Pyt_wiele->Button1Click(); });
    ASSERT_TRUE(Dodawanie_fa->isVisible());
    EXPECT_TRUE(okna.texts().contains(Wiele_wg_brutto));
    EXPECT_EQ(Dodawanie_fa->Edit1->text(), "");
    EXPECT_EQ(Dodawanie_fa->Sposob(), 2);
    EXPECT_EQ(Dodawanie_fa->Label19->text(), "1350,00");
    EXPECT_EQ(Dodawanie_fa->Label20->text(), "1404,00");
    EXPECT_GT(liczba("select FS from LOCK where KOD_UZYT = 'ADM'"), 0);

    okna.clear();
    Dodawanie_fa->close();
    EXPECT_EQ(
        okna.texts(),
        QStringList{"Rozliczenie pobytów nr 1/2004, 2/2004, 3/2004 zostało anulowane: nic z niego nie zapisano."});
    EXPECT_EQ(liczba("select count(*) from L_POBYT where ROZLICZ = 'N' and ID_DOK = 0 and GODZ_ZAK = '11:00'"
                     " and ID_PB in (:A, :B, :C)",
                     {{"A", a}, {"B", b}, {"C", c}}),
              3);
    EXPECT_EQ(liczba("select FS from LOCK where KOD_UZYT = 'ADM'"), 0);

    // The settlement's gross basis was that invoice's own: the next ordinary invoice is net again.
    Faktury->DodawajClick();
    ASSERT_TRUE(Dodawanie_fa->isVisible());
    EXPECT_EQ(Dodawanie_fa->Sposob(), 1);
    Dodawanie_fa->close();
}

// One stay of a guest without a company on an invoice: the warning, no buyer, gross prices; the
// company's cost instead ends the settlement with its mark.
TEST_F(OknaRozliczen, InvoiceWithoutCompanyAndTheCompanyCost) {
    const int pb = pobyt(4, 101);
    Rozliczanie->Pokaz(pb);
    msg::guarded([] { Rozliczanie->Button13Click(); });
    okna.clear();
    msg::guarded([] { Pyt_wiele->Button1Click(); });
    EXPECT_TRUE(okna.texts().contains(Gosc_bez_firmy));
    EXPECT_EQ(Dodawanie_fa->Edit1->text(), "");
    EXPECT_EQ(Dodawanie_fa->Wybor2->count(), 0);
    EXPECT_EQ(Dodawanie_fa->Label18->text(), "416,67");
    Dodawanie_fa->close();
    EXPECT_EQ(liczba("select count(*) from L_POBYT where ROZLICZ = 'N'"), 1);

    // The choice closed without a button abandons the settlement too.
    Rozliczanie->Pokaz(pb);
    msg::guarded([] { Rozliczanie->Button13Click(); });
    ASSERT_TRUE(Pyt_wiele->isVisible());
    okna.clear();
    Pyt_wiele->close();
    EXPECT_EQ(okna.texts(), QStringList{"Rozliczenie pobytu nr 4/2004 zostało anulowane: nic z niego nie zapisano."});
    EXPECT_EQ(liczba("select count(*) from L_POBYT where ROZLICZ = 'N'"), 1);

    Rozliczanie->Pokaz(pb);
    msg::guarded([] { Rozliczanie->Button13Click(); });
    okna.clear();
    msg::guarded([] { Pyt_wiele->Button4Click(); });
    EXPECT_EQ(okna.lastText(), "Pobyt został rozliczony !");
    EXPECT_EQ(liczba("select ID_DOK from L_POBYT where ID_PB = :P", {{"P", pb}}), -1);
}

// Without a sales document: the advance is warned of, it exceeds the bill, so the window refunds; a
// higher fee turns it into a payment by card. "&Anuluj" after three stays leaves them all open.
TEST_F(OknaRozliczen, PaymentWithoutADocument) {
    const int pb = pobyt(5, 101);
    Wykonaj_sql("update L_POBYT set ZAL = 500 where ID_PB = :P", {{"P", pb}});
    Rozliczanie->Pokaz(pb);
    msg::guarded([] { Rozliczanie->Button13Click(); });
    okna.clear();
    msg::guarded([] { Pyt_wiele->Button3Click(); });
    ASSERT_TRUE(Zaplata->isVisible());
    EXPECT_EQ(Zaplata->Label9->text(), "-50,00");
    EXPECT_EQ(Zaplata->Edit10->text(), "18,00");
    EXPECT_EQ(Zaplata->Label2->text(), "Do zwrotu:");
    EXPECT_EQ(Zaplata->Label1->text(), "32,00");
    EXPECT_FALSE(Zaplata->CB1->isEnabled());
    EXPECT_EQ(okna.texts(), QStringList({"Uwaga ! Gość, który zakończył pobyt wpłacił zaliczkę w wysokości 500,00 zł !",
                                         "Uwaga ! Gościowi należy zwrócić 32,00 zł !"}));
    EXPECT_EQ(liczba("select count(*) from L_POBYT where ROZLICZ = 'N'"), 1);

    Zaplata->Edit10->setText("100");
    Zaplata->Edit10Exit();
    EXPECT_EQ(Zaplata->Label2->text(), "Do zapłaty:");
    EXPECT_EQ(Zaplata->Label1->text(), "50,00");
    ASSERT_TRUE(Zaplata->CB1->isEnabled());
    Zaplata->CB1->setChecked(true);
    Zaplata->CB1Click();
    Zaplata->Edit1->setText("4111");
    Zaplata->Wybor1->setEditText("Nowak Anna");
    msg::guarded([] { Zaplata->Button1Click(); });
    EXPECT_FALSE(Zaplata->isVisible());
    EXPECT_EQ(liczba("select count(*) from L_KART where ID_DOK = 0 and WART = 50 and ARCH = 'N'"), 1);
    EXPECT_EQ(liczba("select count(*) from L_KASA"), 0);
    EXPECT_EQ(liczba("select ID_DOK from L_POBYT where ID_PB = :P", {{"P", pb}}), -2);

    const int a = pobyt(1, 101), b = pobyt(2, 102), c = pobyt(3, 103);
    Rozliczanie_wiele->Pokaz(a);
    for (int i = 0; i < 2; ++i) {
        Rozliczanie_wiele->DBGrid2->setCurrentCell(0, 1);
        Rozliczanie_wiele->DodajClick();
    }
    msg::guarded([] { Rozliczanie_wiele->Button13Click(); });
    msg::guarded([] { Pyt_wiele->Button3Click(); });
    ASSERT_TRUE(Zaplata->isVisible());
    okna.clear();
    Zaplata->Button2->click();
    EXPECT_EQ(okna.lastText(),
              "Rozliczenie pobytów nr 1/2004, 2/2004, 3/2004 zostało anulowane: nic z niego nie zapisano.");
    EXPECT_EQ(liczba("select count(*) from L_POBYT where ROZLICZ = 'N' and ID_DOK = 0 and GODZ_ZAK = '11:00'"
                     " and ID_PB in (:A, :B, :C)",
                     {{"A", a}, {"B", b}, {"C", c}}),
              3);
}

// A negative price in the settlement window, or a negative climate fee in the payment window, is
// refused with the other forms' text and writes nothing; zero is taken.
TEST_F(OknaRozliczen, NegativePriceAndFeeAreRefusedInBothWindows) {
    const int pb = pobyt(5, 101);
    struct Wiersz {
        const char* kwota;
        bool odmowa;
    };
    const Wiersz wiersze[] = {{"-0,01", true}, {"0,00", false}};
    for (const Wiersz& w : wiersze) {
        SCOPED_TRACE(w.kwota);
        Rozliczanie->Pokaz(pb);
        okna.clear();
        Rozliczanie->Edit23->setText(w.kwota);
        msg::guarded([] { Rozliczanie->Zmiana_osnoc(); });
        msg::guarded([] { Rozliczanie->Button13Click(); });
        if (w.odmowa) {
            EXPECT_EQ(okna.texts(), (QStringList{Cena_ujemna, Cena_ujemna}));
            EXPECT_FALSE(Pyt_wiele->isVisible());
            Rozliczanie->close();
        } else {
            EXPECT_TRUE(Pyt_wiele->isVisible());
            EXPECT_EQ(Rozliczanie->Edit10->text(), "0,00");
            Pyt_wiele->close();
        }
        EXPECT_EQ(liczba("select count(*) from L_POBYT where ROZLICZ = 'N' and ID_DOK = 0"), 1);
    }
    for (const Wiersz& w : wiersze) {
        SCOPED_TRACE(w.kwota);
        Rozliczanie->Pokaz(pb);
        msg::guarded([] { Rozliczanie->Button13Click(); });
        msg::guarded([] { Pyt_wiele->Button3Click(); });
        ASSERT_TRUE(Zaplata->isVisible());
        okna.clear();
        Zaplata->Edit10->setText(w.kwota);
        msg::guarded([] { Zaplata->Edit10Exit(); });
        msg::guarded([] { Zaplata->Button1Click(); });
        if (w.odmowa) {
            EXPECT_EQ(okna.texts(), (QStringList{Komunikat_ujemna_taksa, Komunikat_ujemna_taksa}));
            EXPECT_EQ(Zaplata->Label2->text(), "Do zapłaty:");
            EXPECT_EQ(liczba("select count(*) from L_KASA"), 0);
            EXPECT_EQ(liczba("select count(*) from L_POBYT where ROZLICZ = 'N' and ID_DOK = 0"), 1);
            Zaplata->Button2->click();
        } else {
            EXPECT_FALSE(Zaplata->isVisible());
            // 3 nights x 3 persons x 50,00, no fee.
            EXPECT_EQ(liczba("select count(*) from L_KASA where TYP_DK = 'KP' and WART = 450"), 1);
            EXPECT_EQ(liczba("select ID_DOK from L_POBYT where ID_PB = :P", {{"P", pb}}), -2);
        }
    }
}

// Binding by kind and full number; an unknown number keeps the window open.
TEST_F(OknaRozliczen, BindingADocumentToASettledStay) {
    const int pb = pobyt(6, 101);
    Wykonaj_sql("update L_POBYT set ROZLICZ = 'T' where ID_PB = :P", {{"P", pb}});
    Wykonaj_sql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, CALY_NR) values (70, 'FS', '5/2024')");
    Wiazanie->Pokaz(1, pb);
    Wiazanie->Wybor1->setCurrentText("Faktura");
    Wiazanie->Edit1->setText("6/2024");
    msg::guarded([] { Wiazanie->Button1Click(); });
    EXPECT_EQ(okna.lastText(), Brak_wybranego_dokumentu);
    EXPECT_TRUE(Wiazanie->isVisible());
    Wiazanie->Edit1->setText("5/2024");
    msg::guarded([] { Wiazanie->Button1Click(); });
    EXPECT_FALSE(Wiazanie->isVisible());
    EXPECT_EQ(liczba("select ID_DOK from L_POBYT where ID_PB = :P", {{"P", pb}}), 70);
    EXPECT_EQ(Wybrany_pobyt, 0);

    // "&Anuluj" from either list writes nothing, and the stay's key is cleared.
    for (int tag : {1, 2}) {
        SCOPED_TRACE(tag);
        Wiazanie->Pokaz(tag, pb);
        EXPECT_EQ(tag == 1 ? Wybrany_pobyt : Wybrany_pobyt_ar, pb);
        Wiazanie->Wybor1->setCurrentText("Faktura");
        Wiazanie->Edit1->setText("5/2024");
        Wiazanie->Button2->click();
        EXPECT_FALSE(Wiazanie->isVisible());
        EXPECT_EQ(Wybrany_pobyt, 0);
        EXPECT_EQ(Wybrany_pobyt_ar, 0);
    }
    Wykonaj_sql("update L_POBYT set ID_DOK = 0 where ID_PB = :P", {{"P", pb}});
    Wiazanie->Pokaz(1, pb);
    Wiazanie->Button2->click();
    EXPECT_EQ(liczba("select ID_DOK from L_POBYT where ID_PB = :P", {{"P", pb}}), 0);

    // A stay bound meanwhile (another workstation, a stale list) is not bound a second time.
    Wiazanie->Pokaz(1, pb);
    Wykonaj_sql("update L_POBYT set ID_DOK = 70 where ID_PB = :P", {{"P", pb}});
    Wiazanie->Wybor1->setCurrentText("Paragon");
    Wiazanie->Edit1->setText("5/2024");
    Wykonaj_sql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, CALY_NR) values (71, 'PA', '5/2024')");
    msg::guarded([] { Wiazanie->Button1Click(); });
    EXPECT_EQ(okna.lastText(), Pobyt_juz_rozliczony);
    EXPECT_EQ(liczba("select ID_DOK from L_POBYT where ID_PB = :P", {{"P", pb}}), 70);
    Wiazanie->close();
}

// The settlement windows with the stay lists and the cash print dialogs, connected as the program
// connects them; a print goes to `wydruki`.
class Polaczone : public OknaRozliczen {
protected:
    void SetUp() override {
        OknaRozliczen::SetUp();
        Ustaw_sortowanie_poczatkowe();
        Filtr_pobyt.czysc();
        Filtr_pobyt_ar.czysc();
        Pobyt = new TPobyt;
        Pobyt_ar = new TPobyt_ar;
        Druk_kp = new TDruk_kasy("KP");
        Druk_kw = new TDruk_kasy("KW");
        for (TDruk_kasy* d : {Druk_kp, Druk_kw})
            d->Drukuj = [this](const report::Document& w) { wydruki.push_back(w); };
        Polacz_okna_rozliczen();
    }
    void TearDown() override {
        for (QWidget* w : std::initializer_list<QWidget*>{Druk_kp, Druk_kw, Pobyt_ar, Pobyt}) delete w;
        Druk_kp = Druk_kw = nullptr;
        Pobyt_ar = nullptr;
        Pobyt = nullptr;
        Wybrany_kp = Wybrany_kw = 0;
        OknaRozliczen::TearDown();
    }
    static QString teksty(const report::Document& d) {
        QStringList t;
        for (const auto& strona : d.pages)
            for (const auto& e : strona)
                if (e.kind == report::Item::Kind::Text) t << e.text;
        return t.join("|");
    }
    std::vector<report::Document> wydruki;
};

// A refund is booked as a KW whose print dialog follows the save and prints the booked row; a
// payment in cash opens the KP dialog, one by card none.
TEST_F(Polaczone, PaymentWithoutADocumentOpensThePrintOfItsCashDocument) {
    const int pb = pobyt(5, 101);
    Wykonaj_sql("update L_POBYT set ZAL = 500 where ID_PB = :P", {{"P", pb}});
    Rozliczanie->Pokaz(pb);
    msg::guarded([] { Rozliczanie->Button13Click(); });
    msg::guarded([] { Pyt_wiele->Button3Click(); });
    ASSERT_TRUE(Zaplata->isVisible());
    ASSERT_EQ(Zaplata->Label2->text(), "Do zwrotu:");
    msg::guarded([] { Zaplata->Button1Click(); });
    EXPECT_FALSE(Zaplata->isVisible());
    const qint64 kw = liczba("select ID_KASA from L_KASA where TYP_DK = 'KW'");
    ASSERT_GT(kw, 0);
    ASSERT_TRUE(Druk_kw->isVisible());
    EXPECT_FALSE(Druk_kp->isVisible());
    EXPECT_EQ(Wybrany_kw, kw);
    Druk_kw->CSpinEdit1->setValue(2);
    msg::guarded([] { Druk_kw->Button1Click(); });
    EXPECT_FALSE(Druk_kw->isVisible());
    ASSERT_EQ(wydruki.size(), 2u);
    const QString t = teksty(wydruki[0]);
    for (const char* s : {"KW nr", "**32,00**", "Zwrot nadpłaty za pobyt nr 5/2004"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();

    // The next stay owes: cash gives a KP and its dialog, a card neither.
    for (const bool karta : {false, true}) {
        SCOPED_TRACE(karta);
        const int inny = pobyt(karta ? 7 : 6, karta ? 103 : 102);
        Rozliczanie->Pokaz(inny);
        msg::guarded([] { Rozliczanie->Button13Click(); });
        msg::guarded([] { Pyt_wiele->Button3Click(); });
        ASSERT_TRUE(Zaplata->isVisible());
        ASSERT_EQ(Zaplata->Label2->text(), "Do zapłaty:");
        if (karta) {
            Zaplata->CB1->setChecked(true);
            Zaplata->CB1Click();
            Zaplata->Edit1->setText("4111");
            Zaplata->Wybor1->setEditText("Nowak Anna");
        }
        Wybrany_kp = 0;
        msg::guarded([] { Zaplata->Button1Click(); });
        EXPECT_EQ(Druk_kp->isVisible(), !karta);
        EXPECT_FALSE(Druk_kw->isVisible());
        EXPECT_EQ(Wybrany_kp, karta ? 0 : liczba("select max(ID_KASA) from L_KASA where TYP_DK = 'KP'"));
        Druk_kp->close();
    }
    EXPECT_EQ(liczba("select count(*) from L_KASA where TYP_DK = 'KP'"), 1);
    EXPECT_EQ(wydruki.size(), 2u);
}

// A stay left settled without a document while the settlement window works on another stay: the
// refusal comes before the question whether to open it again.
TEST_F(Polaczone, AStrandedStayIsRefusedBeforeTheQuestionWhileAnotherSettlementIsOpen) {
    const int inny = pobyt(1, 101), pb = pobyt(2, 102);
    Wykonaj_sql("update L_POBYT set ROZLICZ = 'T' where ID_PB = :P", {{"P", pb}});
    Rozliczanie->Pokaz(inny);
    ASSERT_TRUE(Rozliczanie->isVisible());
    Odswiez_pobyty();
    ASSERT_TRUE(Pobyt->Query1.locate("ID_PB", pb));
    msg::MessageRecorder tak(msg::Answer::Yes);
    msg::guarded([] { Pobyt->RozliczajClick(); });
    ASSERT_EQ(tak.texts().size(), 1) << tak.texts().join("\n").toStdString();
    EXPECT_TRUE(tak.texts()[0].startsWith("Okno „Rozliczenie pobytu nr 1/2004” jest w użyciu"))
        << tak.texts()[0].toStdString();
    EXPECT_EQ(liczba("select count(*) from L_POBYT where ID_PB = :P and ROZLICZ = 'T'", {{"P", pb}}), 1);
    EXPECT_EQ(Rozliczanie->Pobyt(), inny);
}

// Bound from the stays archive: the archive is read again and stays on the stay, now with its document.
TEST_F(Polaczone, BindingFromTheArchiveRefreshesTheArchiveOnTheStay) {
    const int a = pobyt(8, 101), b = pobyt(9, 102);
    Wykonaj_sql("update L_POBYT set ROZLICZ = 'T', ARCH = 'T' where ID_PB in (:A, :B)", {{"A", a}, {"B", b}});
    Wykonaj_sql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, CALY_NR) values (70, 'FS', '5/2024')");
    Wykonaj_sql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, CALY_NR) values (71, 'PA', '5/2024')");
    Pobyt_ar->Prawo_wiazania = [] { return true; };
    Pobyt_ar->Odswiez();
    ASSERT_TRUE(Pobyt_ar->Query1.locate("ID_PB", b));
    {
        msg::MessageRecorder tak(msg::Answer::Yes);
        Pobyt_ar->Info_dokClick();
        EXPECT_EQ(tak.texts(), QStringList{Pytanie_wiazania});
    }
    ASSERT_TRUE(Wiazanie->isVisible());
    EXPECT_EQ(Wybrany_pobyt_ar, b);
    Wiazanie->Wybor1->setCurrentText("Paragon");
    Wiazanie->Edit1->setText("5/2024");
    msg::guarded([] { Wiazanie->Button1Click(); });
    EXPECT_FALSE(Wiazanie->isVisible());
    EXPECT_EQ(Wybrany_pobyt_ar, 0);
    EXPECT_EQ(liczba("select ID_DOK from L_POBYT where ID_PB = :P", {{"P", b}}), 71);
    EXPECT_EQ(Pobyt_ar->Query1.asInt("ID_PB"), b);
    EXPECT_EQ(Pobyt_ar->Query1.asInt("ID_DOK"), 71);
    EXPECT_EQ(liczba("select ID_DOK from L_POBYT where ID_PB = :P", {{"P", a}}), 0);
}

}  // namespace
