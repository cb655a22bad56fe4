// The sales invoice windows driven in-process: the list, the new invoice, the edit, the
// information and the payment history.
#include "core/Procedury.h"
#include "core/Sesja.h"
#include "core/Teksty.h"
#include "core/Trojki.h"
#include "core/Ustawienia.h"
#include "core/Ustawienia_dokumentow.h"
#include "core/Ustawienia_fiskalne.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Usuwanie.h"
#include "documents/Paragony.h"
#include "documents/ui/Faktury.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

qint64 number(const QString& sql, const db::Params& p = {}) {
    Proc->IBTransaction1.ensureStarted();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(sql);
    q.bind(p);
    q.open();
    return q.isEmpty() || q.isNull(q.fieldName(0)) ? -1 : q.value(0).toLongLong();
}

class OknaFaktur : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Kod_uzytkownika = "ADM";
        Sposob_numeracji = "N";
        Rok_dokumentow = QDate::currentDate().year();
        Wykonaj_sql("insert into LOCK (KOD_UZYT, KOMP) values ('ADM', 'TESTKOMP')");
        Wykonaj_sql(
            "insert into L_FIRMY (ID_FI, NAZWA_FI_1, NIP_FI, MIASTO_FI, DETAL) values "
            "(5, 'Hotelarz', '123', 'Kraków', 'N')");
        Wykonaj_sql(
            "insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, KOD_VAT, VAT_P, STAN_TW) values "
            "(40, 'U', 'NOC', 'Nocleg', 'A', 23, 0)");
        Zawart = new TZawart;
        Usuw = new TUsuw;
        Faktury = new TFaktury;
        Dodawanie_fa = new TDodawanie_fa;
        Edytowanie_fa = new TEdytowanie_fa;
        Informowanie_fa = new TInformowanie_fa;
        Hist_pl = new THist_pl;
        Zawart->Odbiorcy[1] = Dodawanie_fa;
        Zawart->Odbiorcy[2] = Edytowanie_fa;
    }
    void TearDown() override {
        for (QWidget* w : std::initializer_list<QWidget*>{Dodawanie_fa, Edytowanie_fa, Informowanie_fa, Hist_pl,
                                                          Faktury, Usuw, Zawart})
            delete w;
        Dodawanie_fa = nullptr, Edytowanie_fa = nullptr, Informowanie_fa = nullptr, Hist_pl = nullptr;
        Faktury = nullptr, Usuw = nullptr, Zawart = nullptr;
        DbTest::TearDown();
    }
    // The form's one line of 1 x 100,00 net, as the contents editor leaves it, and the editor closed.
    static void contents(TFormularz_fa* f) {
        Wykonaj_sql(
            "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB, KOD_VAT, VAT_P, WART_NU, "
            "WART_BU, WART_VU) values (:K, 1, 40, 1, 100, 123, 'A', 23, 100, 123, 23)",
            {{"K", f->Obszar()}});
        f->Button4Click();
        Zawart->close();
    }
    static void buyer(TFormularz_fa* f) {
        Firma_wybrana w;
        w.id_fi = 5, w.nazwa = "Hotelarz", w.nip = "123", w.miasto = "Kraków";
        f->Przelicz_zawartosc(1);
        f->Wpisz_firme(w);
    }
    // A saved cash invoice of 123,00; its key.
    int saved_invoice() {
        msg::MessageRecorder rec;
        Faktury->DodawajClick();
        buyer(Dodawanie_fa);
        contents(Dodawanie_fa);
        msg::guarded([] { Dodawanie_fa->Button1Click(); });
        return Wybrana_faktura;
    }
};

TEST_F(OknaFaktur, NewCashInvoiceIsSavedListedAndTheFormReleasesItsNumber) {
    msg::MessageRecorder rec;
    Faktury->DodawajClick();
    ASSERT_TRUE(Dodawanie_fa->isVisible());
    EXPECT_EQ(Dodawanie_fa->Edit8->text(), "1");
    EXPECT_EQ(number("select FS from LOCK where KOMP = 'TESTKOMP'"), 1);
    // No buyer: refused, nothing written, the form stays.
    contents(Dodawanie_fa);
    EXPECT_EQ(Dodawanie_fa->Label20->text(), "123,00");
    EXPECT_EQ(Dodawanie_fa->Edit6->text(), "123,00");
    msg::guarded([] { Dodawanie_fa->Button1Click(); });
    EXPECT_EQ(rec.lastText(), "Musisz wybrać firmę !");
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY"), 0);
    EXPECT_TRUE(Dodawanie_fa->isVisible());

    buyer(Dodawanie_fa);
    EXPECT_EQ(Dodawanie_fa->Edit1->text(), "Hotelarz");
    // A transfer pays nothing; back to cash pays all.
    Dodawanie_fa->Wybor1->setCurrentText("przelew");
    Dodawanie_fa->Zmana_ft();
    EXPECT_EQ(Dodawanie_fa->Edit6->text(), "0,00");
    EXPECT_EQ(Dodawanie_fa->Label21->text(), "123,00");
    Dodawanie_fa->Wybor1->setCurrentText("gotówka");
    Dodawanie_fa->Zmana_ft();
    Dodawanie_fa->Edit6->setText("500");
    Dodawanie_fa->Zmiana();
    EXPECT_EQ(Dodawanie_fa->Edit6->text(), "123,00");
    rec.clear();
    msg::guarded([] { Dodawanie_fa->Button1Click(); });
    EXPECT_EQ(rec.texts(), QStringList{"Należy pobrać od klienta 123,00 zł !"});
    EXPECT_FALSE(Dodawanie_fa->isVisible());
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY where TYP_DOK = 'FS'"), 1);
    EXPECT_EQ(number("select FS from LOCK where KOMP = 'TESTKOMP'"), 0);
    EXPECT_EQ(number("select count(*) from TEMP_01"), 0);  // the form's area freed
    EXPECT_EQ(Faktury->Query1.fetchAll(), 1);
    EXPECT_EQ(Faktury->Query1.asInt("ID_DOK"), Wybrana_faktura);
}

// A shortage refuses the save only under "N"; any other setting lets the stock go below zero.
TEST_F(OknaFaktur, NegativeStockIsRefusedOnlyUnderN) {
    Wykonaj_sql(
        "insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, KOD_VAT, VAT_P, STAN_TW) values "
        "(41, 'T', 'W', 'Woda', 'A', 23, 1)");
    struct Przypadek {
        QString ustawienie;
        bool zapisana;
    };
    int faktury = 0, stan = 1;
    for (const Przypadek& p : {Przypadek{"N", false}, Przypadek{"", true}, Przypadek{"T", true}}) {
        SCOPED_TRACE(p.ustawienie.toStdString());
        Ujemne_stany = p.ustawienie;
        msg::MessageRecorder rec;
        Faktury->DodawajClick();
        buyer(Dodawanie_fa);
        Wykonaj_sql(
            "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB, KOD_VAT, VAT_P, WART_NU, "
            "WART_BU, WART_VU) values (:K, 1, 41, 3, 10, 12.30, 'A', 23, 30, 36.90, 6.90)",
            {{"K", Dodawanie_fa->Obszar()}});
        Dodawanie_fa->Button4Click();
        Zawart->close();
        Dodawanie_fa->Wybor1->setCurrentText("przelew");
        Dodawanie_fa->Zmana_ft();
        msg::guarded([] { Dodawanie_fa->Button1Click(); });
        if (p.zapisana) {
            ++faktury, stan -= 3;
        } else {
            EXPECT_EQ(rec.lastText(), "Brak wymaganej ilości towaru !");
            Dodawanie_fa->close();
        }
        EXPECT_EQ(number("select count(*) from L_DOKUMENTY where TYP_DOK = 'FS'"), faktury);
        EXPECT_EQ(number("select cast(STAN_TW as integer) from L_TOWARY where ID_TW = 41"), stan);
    }
}

TEST_F(OknaFaktur, EditOfARegisteredInvoiceAsksFirstAndACorrectedOneIsRefused) {
    const int id = saved_invoice();
    Wykonaj_sql("update L_DOKUMENTY set DF = 'F' where ID_DOK = :D", {{"D", id}});
    Odswiez_faktury();
    ASSERT_TRUE(Faktury->Idz_do(id));
    {
        msg::MessageRecorder rec(msg::Answer::No);
        msg::guarded([] { Faktury->EdytujClick(); });
        EXPECT_EQ(rec.lastText(), Pytanie_fiskalna);
        EXPECT_FALSE(Edytowanie_fa->isVisible());
    }
    msg::MessageRecorder rec;
    msg::guarded([] { Faktury->EdytujClick(); });
    ASSERT_TRUE(Edytowanie_fa->isVisible());
    EXPECT_EQ(Edytowanie_fa->Edit1->text(), "Hotelarz");
    EXPECT_EQ(Edytowanie_fa->Edit6->text(), "123,00");
    EXPECT_EQ(Edytowanie_fa->Label21->text(), "0,00");
    Edytowanie_fa->Wybor1->setCurrentText("przelew");
    Edytowanie_fa->Zmana_ft();
    Edytowanie_fa->Edit7->setText("Poprawiona");
    msg::guarded([] { Edytowanie_fa->Button1Click(); });
    EXPECT_FALSE(Edytowanie_fa->isVisible());
    EXPECT_EQ(number("select NR_FO from L_DOKUMENTY where ID_DOK = :D", {{"D", id}}), 2);
    EXPECT_EQ(number("select count(*) from L_KASA where ID_DOK = :D", {{"D", id}}), 0);

    Wykonaj_sql("insert into L_DOKUMENTY (TYP_DOK, ID_KOR) values ('KFS', :D)", {{"D", id}});
    Odswiez_faktury();
    ASSERT_TRUE(Faktury->Idz_do(id));
    rec.clear();
    msg::guarded([] { Faktury->EdytujClick(); });
    msg::guarded([] { Faktury->UsuwajClick(); });
    EXPECT_EQ(rec.texts(), QStringList({Korekta_nie_modyfikowac, Korekta_nie_usunac}));
    EXPECT_FALSE(Usuw->isVisible());
}

// The edit's save reads its paid box as it stands and books against what its form read: a text
// the box refuses, a payment another workstation booked meanwhile or a change of the invoice itself
// refuses the save, names what changed and leaves the form open and the books as they were.
TEST_F(OknaFaktur, TheEditSavesWhatItsBoxAndItsReadPaymentsSay) {
    const int id = saved_invoice();
    Odswiez_faktury();
    ASSERT_TRUE(Faktury->Idz_do(id));
    msg::MessageRecorder rec;
    msg::guarded([] { Faktury->EdytujClick(); });
    ASSERT_TRUE(Edytowanie_fa->isVisible());
    auto ksiegi = [&] {
        return number("select count(*) * 1000000 + sum(WART * 100) from L_KASA where ID_DOK = :D", {{"D", id}});
    };
    const qint64 przed = ksiegi();
    for (const char* tekst : {"1.500", "abc", "12,345"}) {
        SCOPED_TRACE(tekst);
        Edytowanie_fa->Edit6->setText(tekst);
        rec.clear();
        msg::guarded([] { Edytowanie_fa->Button1Click(); });
        EXPECT_TRUE(rec.lastText().contains(tekst)) << rec.lastText().toStdString();
        EXPECT_TRUE(Edytowanie_fa->isVisible());
        EXPECT_EQ(ksiegi(), przed);
    }
    Edytowanie_fa->Edit6->setText("123,00");
    Proc->IBTransaction1.commit();
    {
        db::Connection inny;
        inny.attach(testdb::localParams(path));
        db::Transaction t(inny);
        db::Query q(inny, t);
        q.setSql(
            "insert into L_KASA (ID_DOK, TYP_DK, DATA, CALY_NR_DK, WART) values (:D, 'BP', '2026-01-05', "
            "'5/2026', 5)");
        q.bind({{"D", id}});
        q.execute();
        t.commit();
        inny.detach();
    }
    rec.clear();
    msg::guarded([] { Edytowanie_fa->Button1Click(); });
    EXPECT_EQ(rec.lastText(), "Do dokumentu zaksięgowano w międzyczasie zapłatę BP 5/2026: otwórz go ponownie.");
    EXPECT_TRUE(Edytowanie_fa->isVisible());
    EXPECT_EQ(number("select cast(WART * 100 as integer) from L_KASA where ID_DOK = :D and Z_DOK = 'T'", {{"D", id}}),
              12300);
    // The invoice itself changed on another workstation: the refusal names it, not a payment.
    Proc->IBTransaction1.commit();
    {
        db::Connection inny;
        inny.attach(testdb::localParams(path));
        db::Transaction t(inny);
        db::Query q(inny, t);
        q.setSql("update L_DOKUMENTY set UWAGI = 'inne' where ID_DOK = :D");
        q.bind({{"D", id}});
        q.execute();
        t.commit();
        inny.detach();
    }
    rec.clear();
    msg::guarded([] { Edytowanie_fa->Button1Click(); });
    Proc->IBTransaction1.ensureStarted();
    db::Query nr(Proc->IBDatabase1, Proc->IBTransaction1);
    nr.setSql("select CALY_NR from L_DOKUMENTY where ID_DOK = :D");
    nr.bind("D", id);
    nr.open();
    EXPECT_EQ(rec.lastText(), "Faktura VAT sprzedaży nr " + nr.asString("CALY_NR").trimmed() +
                                  " została w międzyczasie zmieniona na innym stanowisku. Otwórz okno ponownie !");
    nr.close();
    EXPECT_TRUE(Edytowanie_fa->isVisible());
    Edytowanie_fa->close();
}

TEST_F(OknaFaktur, InformationHistoryAndDelete) {
    const int id = saved_invoice();
    Wykonaj_sql("update L_DOKUMENTY set CALY_NR = '5/2024' where ID_DOK = :D", {{"D", id}});
    Odswiez_faktury();
    ASSERT_TRUE(Faktury->Idz_do(id));
    msg::MessageRecorder rec;
    Faktury->DblZamknij();
    ASSERT_TRUE(Informowanie_fa->isVisible());
    EXPECT_EQ(Informowanie_fa->Label3->text(), "5/2024");
    EXPECT_EQ(Informowanie_fa->Label20->text(), "123,00");
    EXPECT_EQ(Informowanie_fa->Edit9->text(), "gotówka");
    EXPECT_FALSE(Informowanie_fa->Edit6->isEnabled());
    Informowanie_fa->Button4Click();
    EXPECT_TRUE(Zawart->isVisible());
    EXPECT_EQ(Zawart->Model.pozycje.size(), 1u);
    Informowanie_fa->close();
    EXPECT_FALSE(Zawart->isVisible());

    Faktury->PlatnosciClick();
    EXPECT_EQ(Hist_pl->Label1->text(), "FS 5/2024       Wartość: 123,00 zł");
    EXPECT_EQ(Hist_pl->Siatka->rowCount(), 1);
    EXPECT_EQ(Hist_pl->windowTitle(), "Historia płatności dokumentu");
    QStringList tytuly;
    for (int k = 0; k < Hist_pl->Siatka->columnCount(); ++k) tytuly << Hist_pl->Siatka->horizontalHeaderItem(k)->text();
    EXPECT_EQ(tytuly, (QStringList{"Rodz.", "Nr dok.", "Data", "Kwota", "Tytuł", "Wystawił / Odebrał"}));

    msg::guarded([] { Faktury->Informuj_pobytClick(); });
    EXPECT_EQ(rec.lastText(), Brak_pobytu_faktury);

    Faktury->UsuwajClick();
    ASSERT_TRUE(Usuw->isVisible());
    Usuw->Button1Click();
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY"), 0);
    EXPECT_EQ(number("select count(*) from L_KASA"), 0);
    EXPECT_TRUE(Faktury->Query1.isEmpty());
}

// The list as the picker of a new sales correction: a pick hands the invoice on once; closing
// without a pick ends the mode.
TEST_F(OknaFaktur, CorrectionPickerMode) {
    const int id = saved_invoice();
    int wybrana = 0;
    Faktury->Wybrana_do_korekty = [&](int i) { wybrana = i; };
    Odswiez_faktury();
    Faktury->Tag = 1;
    Faktury->show();
    Faktury->close();
    EXPECT_EQ(Faktury->Tag, 0);
    Faktury->Tag = 1;
    Faktury->show();
    ASSERT_TRUE(Faktury->Idz_do(id));
    Faktury->DblZamknij();
    EXPECT_EQ(wybrana, id);
    EXPECT_EQ(Faktury->Tag, 0);
    EXPECT_EQ(Wybrana_firma, 5);
}

// An invoice begun by a settlement and closed unsaved undoes that settlement; saved, it does not.
TEST_F(OknaFaktur, UnsavedCloseUndoesTheSettlement) {
    std::vector<int> cofniete;
    Cofnij_rozliczenie_dokumentu = [&](Stanowisko&, const Rozliczenie_dokumentu& r) {
        cofniete.insert(cofniete.end(), r.pobyty.begin(), r.pobyty.end());
    };
    msg::MessageRecorder rec;
    Faktury->DodawajClick();
    Dodawanie_fa->Ustaw_rozliczenie({{7, 8}, 0, {}, "pobytów nr 7/2004, 8/2004"}, {});
    EXPECT_FALSE(Dodawanie_fa->Button5->isEnabled());
    Dodawanie_fa->Button2Click();
    EXPECT_EQ(cofniete, (std::vector<int>{7, 8}));
    EXPECT_EQ(rec.texts(),
              QStringList{"Rozliczenie pobytów nr 7/2004, 8/2004 zostało anulowane: nic z niego nie zapisano."});
    EXPECT_EQ(number("select FS from LOCK where KOMP = 'TESTKOMP'"), 0);
    cofniete.clear();
    saved_invoice();
    EXPECT_TRUE(cofniete.empty());
    Cofnij_rozliczenie_dokumentu = {};
}

// A second new invoice while one from a settlement is open is refused: the first keeps its
// settlement, buyer, lines, totals and area, and nothing is undone.
TEST_F(OknaFaktur, ASecondNewInvoiceIsRefusedWhileTheFirstIsOpen) {
    std::vector<int> cofniete;
    Cofnij_rozliczenie_dokumentu = [&](Stanowisko&, const Rozliczenie_dokumentu& r) {
        cofniete.insert(cofniete.end(), r.pobyty.begin(), r.pobyty.end());
    };
    msg::MessageRecorder rec;
    Faktury->DodawajClick();
    buyer(Dodawanie_fa);
    contents(Dodawanie_fa);
    Dodawanie_fa->Ustaw_rozliczenie({{7}, 0, {}, {}}, {});
    const QString obszar = Dodawanie_fa->Obszar();
    msg::guarded([] { Faktury->DodawajClick(); });
    EXPECT_EQ(rec.lastText(),
              "Okno „Dodawanie nowej faktury VAT sprzedaży” jest w użyciu: dokument nr 1 (z rozliczenia pobytu) nie "
              "został jeszcze zapisany ani anulowany.\nZapisz go albo anuluj, zanim zaczniesz następny.");
    EXPECT_TRUE(cofniete.empty());
    EXPECT_TRUE(Dodawanie_fa->isVisible());
    EXPECT_EQ(Dodawanie_fa->Obszar(), obszar);
    EXPECT_EQ(Dodawanie_fa->Rozliczenie.pobyty, std::vector<int>{7});
    EXPECT_EQ(Dodawanie_fa->Edit1->text(), "Hotelarz");
    EXPECT_EQ(Dodawanie_fa->Label19->text(), "123,00");
    EXPECT_EQ(number("select count(*) from TEMP_01 where KOMP = :K", {{"K", obszar}}), 1);
    EXPECT_EQ(number("select FS from LOCK where KOMP = 'TESTKOMP'"), 1);
    Cofnij_rozliczenie_dokumentu = {};
    Dodawanie_fa->Rozliczenie = {};
}

// The contents editor is refused to an information window while it is open for a new cash
// invoice; and should the hand-back never come, the save shows the totals of the lines it saves,
// paid as the form's payment says, and saves those: never 246,00 as unpaid.
TEST_F(OknaFaktur, TheSaveTakesTheTotalsOfItsLines) {
    msg::MessageRecorder rec;
    Faktury->DodawajClick();
    buyer(Dodawanie_fa);
    Wykonaj_sql(
        "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB, KOD_VAT, VAT_P, WART_NU, "
        "WART_BU, WART_VU) values (:K, 1, 40, 2, 100, 123, 'A', 23, 200, 246, 46)",
        {{"K", Dodawanie_fa->Obszar()}});
    Dodawanie_fa->Button4Click();
    ASSERT_TRUE(Zawart->isVisible());
    msg::guarded([] { Informowanie_fa->Button4Click(); });
    EXPECT_EQ(rec.lastText(),
              "Okno „Zawartość faktury VAT sprzedaży nr 1” jest otwarte.\nZamknij je przyciskiem „OK”, zanim "
              "otworzysz zawartość innego dokumentu.");
    EXPECT_EQ(Zawart->Tag, 1);
    EXPECT_EQ(Zawart->Model.obszar, Dodawanie_fa->Obszar());
    // The editor hidden without its hand-back.
    Zawart->hide();
    Zawart->Tag = 0;
    EXPECT_EQ(Dodawanie_fa->Label19->text(), "0,00");

    rec.clear();
    msg::guarded([] { Dodawanie_fa->Button1Click(); });
    EXPECT_EQ(rec.lastText(),
              "Wartość pozycji dokumentu to 200,00 zł netto, 246,00 zł brutto: formularz pokazuje ją teraz razem z "
              "płatnością.\nSprawdź płatność i zapisz ponownie.");
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY"), 0);
    EXPECT_EQ(Dodawanie_fa->Label19->text(), "246,00");
    EXPECT_EQ(Dodawanie_fa->Edit6->text(), "246,00");
    rec.clear();
    msg::guarded([] { Dodawanie_fa->Button1Click(); });
    EXPECT_EQ(rec.texts(), QStringList{"Należy pobrać od klienta 246,00 zł !"});
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY where TYP_DOK = 'FS' and WART_BU = 246"), 1);
    EXPECT_EQ(number("select count(*) from L_ZALEG where WART_ZAL <> 0"), 0);
}

// An invoice made from a receipt: picking a buyer who is billed in net basis leaves the receipt's
// lines and amounts as they are (100 x 1,00 gross is 100,00; priced again from the unit net of
// 0,81 it would be 99,63), and the invoice saves the receipt's 100,00.
TEST_F(OknaFaktur, AReceiptsLinesStayWhenABuyerIsPicked) {
    msg::MessageRecorder rec;
    Wykonaj_sql(
        "insert into L_DOKUMENTY (ID_DOK, TYP_DOK, ROK, NR_DOK, DATA_WST, DATA_SPR, NR_FO, STATUS, DF, CENA_WST, "
        "WART_NU, WART_BU, WART_VU) values (70, 'PA', 2024, 4, '2024-03-01', '2024-03-01', 1, 'N', 'F', 'B', 81.30, "
        "100, 18.70)");
    Wykonaj_sql(
        "insert into L_POZDOK (ID_DOK, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB, KOD_VAT, VAT_P, WART_NU, WART_BU, "
        "WART_VU, F) values (70, 1, 40, 100, 0.81, 1, 'A', 23, 81.30, 100, 18.70, '*')");
    const QString linie =
        "select ILOSC || '|' || WART_JN || '|' || WART_JB || '|' || WART_NU || '|' || WART_BU || "
        "'|' || WART_VU from %1 where %2";
    const auto linia = [&](const QString& tabela, const QString& gdzie, const db::Params& p) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(linie.arg(tabela, gdzie));
        q.bind(p);
        q.open();
        return q.isEmpty() ? std::string() : q.asString(q.fieldName(0)).toStdString();
    };
    const std::string paragonu = linia("L_POZDOK", "ID_DOK = 70", {});
    ASSERT_EQ(paragonu, "100.000|0.81|1.00|81.30|100.00|18.70");

    Faktury->DodawajClick();
    Dodawanie_fa->Z_paragonu(70);
    EXPECT_EQ(Dodawanie_fa->Label19->text(), "100,00");
    buyer(Dodawanie_fa);
    EXPECT_EQ(linia("TEMP_01", "KOMP = :K and NR_POZ = 1", {{"K", Dodawanie_fa->Obszar()}}), paragonu);
    EXPECT_EQ(Dodawanie_fa->Label18->text(), "81,30");
    EXPECT_EQ(Dodawanie_fa->Label19->text(), "100,00");
    EXPECT_EQ(Dodawanie_fa->Label20->text(), "100,00");

    rec.clear();
    msg::guarded([] { Dodawanie_fa->Button1Click(); });
    EXPECT_FALSE(Dodawanie_fa->isVisible()) << rec.texts().join("\n").toStdString();
    const qint64 fs = number("select ID_DOK from L_DOKUMENTY where TYP_DOK = 'FS' and ID_KOR = 70");
    ASSERT_GT(fs, 0);
    EXPECT_EQ(number("select cast(WART_NU * 100 as bigint) from L_DOKUMENTY where ID_DOK = :D", {{"D", fs}}), 8130);
    EXPECT_EQ(number("select cast(WART_BU * 100 as bigint) from L_DOKUMENTY where ID_DOK = :D", {{"D", fs}}), 10000);
    EXPECT_EQ(linia("L_POZDOK", "ID_DOK = :D", {{"D", fs}}), paragonu);
    EXPECT_EQ(linia("L_POZDOK", "ID_DOK = 70", {}), paragonu);
}

}  // namespace

namespace {

// The invoice keys of the year in this order of the plain statement (the key breaks ties).
std::vector<qint64> plainOrder(const QString& order, bool desc) {
    std::vector<qint64> plain;
    Proc->IBTransaction1.ensureStarted();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(
        "select D.ID_DOK from L_DOKUMENTY D left join L_FIRMY F on F.ID_FI = D.ID_FI"
        " where D.TYP_DOK = 'FS' and D.ROK = :ROK order by " +
        order + ", D.ID_DOK" + (desc ? " desc" : ""));
    q.bind("ROK", Rok_dokumentow);
    q.open();
    for (bool more = !q.isEmpty(); more; more = q.next()) plain.push_back(q.asInt("ID_DOK"));
    return plain;
}

// The invoice list's keys as the window shows them, first row to last.
std::vector<qint64> shown() {
    std::vector<qint64> keys;
    Faktury->Query1.first();
    for (; !Faktury->Query1.eof(); Faktury->Query1.next()) keys.push_back(Faktury->Query1.asInt("ID_DOK"));
    return keys;
}

}  // namespace

// The list in every order it is sorted by (number, issue date, company; both ways) shows the rows
// and order of the plain statement: ties of a number (monthly numbering) and a date, invoices
// without a company, another year's invoices and other kinds left out. A title click on the last
// row keeps it current, also for the company's name, which the list's lean statement lacks.
TEST_F(OknaFaktur, TheListShowsThePlainOrderInEverySortAndKeepsTheRowOnATitleClick) {
    const int rok = Rok_dokumentow;
    Wykonaj_sql(QString("execute block as declare i integer = 1; begin"
                        " while (i <= 4) do begin insert into L_FIRMY (ID_FI, NAZWA_FI_1, DETAL) values (100 + :i,"
                        " 'Firma ' || mod(:i * 7, 3), 'N'); i = i + 1; end"
                        " i = 1; while (i <= 150) do begin"
                        " insert into L_DOKUMENTY (ID_DOK, TYP_DOK, ROK, MIESIAC, NR_DOK, CALY_NR, DATA_WST, ID_FI,"
                        " KOD_UZYT) values (1000 + :i, iif(mod(:i, 10) = 0, 'PA', 'FS'), iif(mod(:i, 13) = 0, %1 - 1,"
                        " %1), 1 + mod(:i, 12), 1 + mod(:i * 37, 60), '' || :i,"
                        " dateadd(mod(:i, 20) day to date '%1-01-01'), iif(mod(:i, 4) = 0, 0, 100 + mod(:i, 5)),"
                        " 'ADM'); i = i + 1; end end")
                    .arg(rok));
    for (const QString sort :
         {"CALY_NR", "CALY_NR DESC", "DATA_WST", "DATA_WST DESC", "NAZWA_FI_1", "NAZWA_FI_1 DESC"}) {
        SCOPED_TRACE(sort.toStdString());
        const bool desc = sort.endsWith("DESC");
        const QString column = QString(sort).remove(" DESC");
        const QString order = (column == "CALY_NR"    ? "D.NR_DOK"
                               : column == "DATA_WST" ? "D.DATA_WST"
                                                      : "F.NAZWA_FI_1") +
                              QString(desc ? " desc" : "");
        const std::vector<qint64> plain = plainOrder(order, desc);
        ASSERT_GT(plain.size(), 100u);

        Sortowanie_faktury = sort;
        Faktury->Odswiez();
        EXPECT_EQ(shown(), plain);
        // From another order (from this one when descending) on this order's last row: the title
        // click comes back to it.
        Sortowanie_faktury = desc ? column : column == "CALY_NR" ? "DATA_WST" : "CALY_NR";
        Faktury->Odswiez();
        ASSERT_TRUE(Faktury->Idz_do(plain.back()));
        msg::MessageRecorder rec;
        msg::guarded([&] { Faktury->RxDBGrid1TitleBtnClick(column); });
        EXPECT_TRUE(rec.texts().isEmpty()) << rec.lastText().toStdString();
        EXPECT_EQ(Sortowanie_faktury, sort);
        EXPECT_EQ(Faktury->Query1.asInt("ID_DOK"), plain.back());
        EXPECT_EQ(Faktury->Query1.currentRow(), int(plain.size()) - 1);
    }
    // A renamed company moves its invoices in the order by company.
    Wykonaj_sql("update L_FIRMY set NAZWA_FI_1 = 'Aaa' where ID_FI = 102");
    for (const bool desc : {false, true}) {
        Sortowanie_faktury = desc ? "NAZWA_FI_1 DESC" : "NAZWA_FI_1";
        Faktury->Odswiez();
        EXPECT_EQ(shown(), plainOrder("F.NAZWA_FI_1" + QString(desc ? " desc" : ""), desc));
    }
    Sortowanie_faktury = "CALY_NR";
}

// A find over the invoice list hits the rows, in the list's order, whose company texts, number,
// date and notes joined hold the text, letter case aside, as the plain statement's columns give
// them, in every order of the list: texts across two columns and across the company's texts and
// the document's (the company's part ending in one to seven of the text's letters), Polish
// letters, every row, texts of two letters (no pieces), a missing company, after edits of a
// document and of a company. The find reads the pieces: a document without them, or of a company
// without them, is not found.
TEST_F(OknaFaktur, AFindHitsWhatTheJoinedColumnsHold) {
    const int rok = Rok_dokumentow;
    Wykonaj_sql(QString("execute block as declare i integer = 1; begin"
                        " insert into L_FIRMY (ID_FI, NAZWA_FI_1, NAZWA_FI_2, MIASTO_FI, TEL_FI) values (101, 'Żółta',"
                        " 'Łąka', 'Poznań', '600'); insert into L_FIRMY (ID_FI, NAZWA_FI_1, ULICA_FI, NIP_FI) values"
                        " (102, 'Kot', 'Mysia', '777'); while (i <= 700) do begin"
                        " insert into L_DOKUMENTY (ID_DOK, TYP_DOK, ROK, NR_DOK, CALY_NR, DATA_SPR, UWAGI, ID_FI)"
                        " values (1000 + :i, iif(mod(:i, 10) = 0, 'PA', 'FS'), %1, :i, :i || '/%1',"
                        " '%1-03-' || lpad(1 + mod(:i, 28), 2, '0'), iif(mod(:i, 97) = 0, 'pilne', iif(mod(:i, 89) = "
                        "0, 'do %1-05-01',"
                        " null)),"
                        " iif(:i > 650, 101 + mod(:i, 3), 0)); i = i + 1; end end")
                    .arg(rok));
    Proc->IBTransaction1.commitRetaining();
    const QStringList columns = Kolumny_szukania_dokumentow;
    // Strict: the comparison here also refuses documents whose number ends in 1, rows the server's
    // test lets through; the find goes on past them.
    bool strict = false;
    const QString refused = "1/" + QString::number(rok);
    auto matches = [&](const QString& text) {
        return [wanted = text.toUpper(), strict, refused](const std::vector<QVariant>& v) {
            QString t;
            for (const QVariant& x : v) t += x.toString();
            return t.toUpper().contains(wanted) && !(strict && t.contains(refused));
        };
    };
    // The rows the last find and the last plain statement put the hits on: the list shows their
    // numbers.
    QList<int> rows, plainRows;
    auto hits = [&](const QString& text) {
        QList<qint64> keys;
        rows.clear();
        data::DataSet& list = Faktury->Query1;
        for (int at = list.find(columns, text, matches(text), 0); at >= 0;
             at = list.find(columns, text, matches(text), at + 1)) {
            // A hit far into the list is shown at a guessed number: the list's own number once counted.
            list.moveTo(at);
            list.settle();
            at = list.currentRow();
            keys << list.value(at, list.fieldIndex("ID_DOK")).toLongLong();
            rows << at;
        }
        return keys;
    };
    // The plain statement's rows in the list's order, their columns compared here.
    QString order = "D.NR_DOK, D.ID_DOK";
    auto plain = [&](const QString& text) {
        QList<qint64> keys;
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(
            "select D.ID_DOK, F.NAZWA_FI_1, F.NAZWA_FI_2, F.MIASTO_FI, F.ULICA_FI, F.TEL_FI, F.NIP_FI, F.FAX_FI,"
            " D.CALY_NR, D.DATA_SPR, D.UWAGI from L_DOKUMENTY D left join L_FIRMY F on F.ID_FI = D.ID_FI"
            " where D.TYP_DOK = 'FS' and D.ROK = :ROK order by " +
            order);
        q.bind("ROK", rok);
        q.open();
        const auto m = matches(text);
        plainRows.clear();
        for (int row = 0, more = !q.isEmpty(); more; more = q.next(), ++row) {
            std::vector<QVariant> v;
            for (int c = 1; c < q.fieldCount(); ++c) v.push_back(q.value(c));
            if (m(v)) keys << q.asInt("ID_DOK"), plainRows << row;
        }
        return keys;
    };
    const QString all = "/" + QString::number(rok);
    const QStringList texts = {"pilne",     "PILNE", "żółtałą", "ŁĄKAPOZ",     "600",      "kotmysia", "ysia777",
                               "-03-07",    "699/",  "/2",      "nic takiego", all,        "600651/",  "ń600651",
                               "ia777652/", "77652", "7652/",   "mysia777",    "ysia7776", "Poznań600"};
    const std::pair<const char*, const char*> sorts[] = {
        {"CALY_NR", "D.NR_DOK, D.ID_DOK"},        {"CALY_NR DESC", "D.NR_DOK desc, D.ID_DOK desc"},
        {"DATA_WST", "D.DATA_WST, D.ID_DOK"},     {"DATA_WST DESC", "D.DATA_WST desc, D.ID_DOK desc"},
        {"NAZWA_FI_1", "F.NAZWA_FI_1, D.ID_DOK"}, {"NAZWA_FI_1 DESC", "F.NAZWA_FI_1 desc, D.ID_DOK desc"},
    };
    // Each way a find takes: the next rows along the index first; the pieces alone; every text
    // taken as common (4 holders of a piece are many) and walked along the index. The other ways
    // on texts of fewer hits: every hit is one more find.
    const std::pair<int, int> ways[] = {
        {data::DataSet::kSearchWindow, data::DataSet::kSearchHolders}, {0, data::DataSet::kSearchHolders}, {0, 4}};
    auto compare = [&](const QStringList& which, bool everyWay = true) {
        for (const auto& [window, holders] : ways) {
            if (!everyWay && window != data::DataSet::kSearchWindow) continue;
            SCOPED_TRACE(QString("window %1, holders %2").arg(window).arg(holders).toStdString());
            Faktury->Query1.setSearchLimits(window, holders);
            for (const auto& [sort, plainOrder] : sorts) {
                SCOPED_TRACE(sort);
                Sortowanie_faktury = sort;
                order = plainOrder;
                Faktury->Odswiez();
                for (const QString& text : which) {
                    SCOPED_TRACE(text.toStdString());
                    EXPECT_EQ(hits(text), plain(text));
                    EXPECT_EQ(rows, plainRows);
                }
            }
        }
        Faktury->Query1.setSearchLimits(data::DataSet::kSearchWindow, data::DataSet::kSearchHolders);
    };
    // The documents' pieces as the saves left them (queued), then written.
    compare({"PILNE", "-03-07", "ia777652/"});
    ASSERT_GT(Uzupelnij_trojki(Proc->IBDatabase1, 100000), 0);
    compare(texts, false);
    compare({"PILNE", "żółtałą", "-03-07", "699/", "nic takiego", "ia777652/", "Poznań600"});
    strict = true;
    compare({"pilne", "-03-07", "a"});
    strict = false;
    // Dates: a day, a month, a date only notes hold, texts from the number into the date and from the
    // date into the notes, and short ones that fit a date in many places.
    const QString r = QString::number(rok);
    compare({r + "-03-07", r + "-05", r + "-05-01", "/" + r + r + "-03-14", "03-14pil", r + "-03-14pilne", "5-01"});
    compare({r + "-03", "6-03-0", "-01"}, false);
    order = "D.NR_DOK, D.ID_DOK";
    for (const QString text : {"pilne", "kotmysia", "600651/", "ń600651", "ia777652/", "77652", "7652/", "ysia7776"})
        EXPECT_FALSE(plain(text).isEmpty()) << text.toStdString();
    EXPECT_EQ(plain(all).size(), 630);
    // Edits: a document's notes, a company renamed, a company's last texts changed.
    Wykonaj_sql("update L_DOKUMENTY set UWAGI = 'nowa uwaga' where ID_DOK = 1661");
    Wykonaj_sql("update L_FIRMY set NAZWA_FI_1 = 'Pies' where ID_FI = 102");
    Wykonaj_sql("update L_FIRMY set TEL_FI = '6009' where ID_FI = 101");
    Proc->IBTransaction1.commitRetaining();
    compare({"kotmysia", "piesmysia", "nowa uwaga", "6009651/", "600651/", "09651/", "9651/", "ń6009651"});
    ASSERT_GE(Uzupelnij_trojki(Proc->IBDatabase1, 100000), 0);
    compare({"kotmysia", "piesmysia", "nowa uwaga", "6009651/", "600651/", "09651/", "9651/", "ń6009651"});
    Sortowanie_faktury = "CALY_NR";
    order = "D.NR_DOK, D.ID_DOK";
    Faktury->Odswiez();
    EXPECT_EQ(hits("kotmysia"), QList<qint64>{});
    for (const QString text : {"piesmysia", "nowa uwaga", "6009651/", "09651/"})
        EXPECT_FALSE(plain(text).isEmpty()) << text.toStdString();
    // Document 1679 holds "pilne" in its notes; without its pieces the find through them passes it
    // by (the rows along the index left out).
    Faktury->Query1.setSearchLimits(0, data::DataSet::kSearchHolders);
    ASSERT_TRUE(plain("pilne").contains(1679));
    Wykonaj_sql("delete from L_DOKUMENTY_TRI where ID_DOK = 1679");
    Proc->IBTransaction1.commitRetaining();
    Faktury->Odswiez();
    QList<qint64> without = plain("pilne");
    without.removeAll(1679);
    EXPECT_EQ(hits("pilne"), without);
    // The documents of company 102 hold "mysia777" in its texts; without its pieces they are passed by.
    ASSERT_FALSE(plain("mysia777").isEmpty());
    Wykonaj_sql("delete from L_FIRMY_TRI where ID_FI = 102");
    Proc->IBTransaction1.commitRetaining();
    Faktury->Odswiez();
    EXPECT_EQ(hits("mysia777"), QList<qint64>{});
}
