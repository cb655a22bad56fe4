// The receipt windows driven in-process over a fresh database: the list's commands, the new and
// corrected receipt forms and the information window.
#include "core/Procedury.h"
#include "core/Sesja.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Usuwanie.h"
#include "documents/ui/Druk_paragon.h"
#include "documents/ui/Druk_paragon_n.h"
#include "documents/ui/Paragony.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace {

QString wiersze(const QString& sql, const db::Params& p = {}) {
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

class OknaParagonow : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Kod_uzytkownika = "ABC";
        Sposob_numeracji = "N";
        Ujemne_stany = "T";
        Dane_karty_wymagane = "N";
        Drukarka_fiskalna = "N";
        Powtorny_wydruk_fisk = "N";
        Rok_dokumentow = QDate::currentDate().year();
        Wykonaj_sql("insert into LOCK (KOD_UZYT, KOMP) values ('ABC', 'TESTKOMP')");
        Wykonaj_sql("insert into L_VAT (KOD_VAT, VAT_P, OPIS, TYP) values ('G', 22, '22%', 'N')");
        Wykonaj_sql(
            "insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, JED_TW, KOD_VAT, VAT_P, STAN_TW) values "
            "(41, 'U', 'NOC', 'Nocleg', 'doba', 'G', 22, 0)");
        Paragony = new TParagony;
        Dodawanie_pa = new TDodawanie_pa(false);
        Edytowanie_pa = new TDodawanie_pa(true);
        Informowanie_pa = new TInformowanie_pa;
        Druk_pa = new TDruk_pa;
        Usuw = new TUsuw;
    }
    void TearDown() override {
        for (QWidget* w : std::initializer_list<QWidget*>{Dodawanie_pa, Edytowanie_pa, Informowanie_pa, Druk_pa, Usuw})
            w->close();
        for (QWidget* w :
             std::initializer_list<QWidget*>{Paragony, Dodawanie_pa, Edytowanie_pa, Informowanie_pa, Druk_pa, Usuw})
            delete w;
        Paragony = nullptr;
        Dodawanie_pa = Edytowanie_pa = nullptr;
        Informowanie_pa = nullptr;
        Druk_pa = nullptr;
        Usuw = nullptr;
        Drukarka_fiskalna = "N";
        DbTest::TearDown();
    }
    // A new receipt of one line of gross 61,00 saved through the form.
    int Nowy(const QString& forma, const QString& karta = {}) {
        Paragony->DodawajClick();
        EXPECT_TRUE(Dodawanie_pa->isVisible());
        Wykonaj_sql(
            "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, KOD_VAT, VAT_P, WART_JN, WART_JB, WART_NU, WART_BU, "
            "WART_VU) values (:K, 1, 41, 1, 'G', 22, 50, 61, 50, 61, 11)",
            {{"K", Dodawanie_pa->Obszar()}});
        Dodawanie_pa->Zamknieta_zawartosc(11, Kwota::z_tekstu("50"), Kwota::z_tekstu("61"));
        Dodawanie_pa->Wybor2->setCurrentText(forma);
        Dodawanie_pa->Zmiana_ft();
        Dodawanie_pa->Edit1->setText(karta);
        Dodawanie_pa->Wybor1->setEditText(karta.isEmpty() ? QString() : QStringLiteral("Jan Nowak"));
        msg::guarded([] { Dodawanie_pa->Button1Click(); });
        return Wybrany_paragon;
    }

    msg::MessageRecorder okna{msg::Answer::No};
};

// A new receipt: number proposed and held while the form is open, saved with its message, the
// list on it, the hold released and the work area freed; the ordinary printout follows without
// a fiscal printer, the fiscal question with one.
TEST_F(OknaParagonow, NewReceiptThroughTheForm) {
    std::vector<int> zwykle;
    Dodawanie_pa->Druk_zwykly = [&](int id) { zwykle.push_back(id); };
    Paragony->DodawajClick();
    EXPECT_EQ(Dodawanie_pa->Edit8->text(), "1");
    EXPECT_EQ(wiersze("select PA from LOCK where KOD_UZYT = 'ABC'"), "1");
    EXPECT_EQ(Dodawanie_pa->Label20->text(), "0,00");
    EXPECT_FALSE(Dodawanie_pa->Edit1->isEnabled());
    EXPECT_FALSE(Dodawanie_pa->Datownik2->isEnabled());
    Dodawanie_pa->close();

    const int id = Nowy("gotówka");
    ASSERT_GT(id, 0);
    EXPECT_EQ(okna.lastText(), "Należy pobrać od klienta 61,00 zł !");
    EXPECT_FALSE(Dodawanie_pa->isVisible());
    EXPECT_EQ(wiersze("select PA from LOCK where KOD_UZYT = 'ABC'"), "0");
    EXPECT_EQ(wiersze("select count(*) from TEMP_01"), "0");
    EXPECT_EQ(zwykle, std::vector<int>{id});
    EXPECT_FALSE(Druk_pa->isVisible());
    Paragony->Odswiez();
    ASSERT_FALSE(Paragony->Query1.isEmpty());
    EXPECT_EQ(Paragony->Query1.asInt("ID_DOK"), id);

    Drukarka_fiskalna = "T";
    const int drugi = Nowy("przelew");
    EXPECT_TRUE(Druk_pa->isVisible());
    EXPECT_EQ(Druk_pa->Klucz, drugi);
    EXPECT_EQ(Rodzaj_zadania_fisk, 1);
    EXPECT_EQ(wiersze("select WART_ZAL from L_ZALEG where ID_DOK = :D", {{"D", drugi}}), "61");

    // Gross 0,00 with a climate fee is refused; the form stays open with what was typed.
    Paragony->DodawajClick();
    Dodawanie_pa->Edit10->setText("5");
    Dodawanie_pa->Edit10Exit();
    EXPECT_EQ(Dodawanie_pa->Label20->text(), "5,00");
    msg::guarded([] { Dodawanie_pa->Button1Click(); });
    EXPECT_EQ(okna.lastText(), "Wartość paragonu nie może być zerowa !");
    EXPECT_TRUE(Dodawanie_pa->isVisible());
    EXPECT_EQ(wiersze("select count(*) from L_DOKUMENTY"), "2");
}

// A correction of a receipt already printed asks first; with the reprint setting 'N' no fiscal
// question follows, with 'T' it does. Cash to transfer leaves the whole amount open.
TEST_F(OknaParagonow, CorrectionAsksForAPrintedReceiptAndFollowsTheReprintSetting) {
    const int id = Nowy("gotówka");
    Wykonaj_sql("update L_DOKUMENTY set DF = 'F' where ID_DOK = :D", {{"D", id}});
    Drukarka_fiskalna = "T";
    for (const char* powt : {"N", "T"}) {
        SCOPED_TRACE(powt);
        Powtorny_wydruk_fisk = powt;
        Paragony->Odswiez();
        ASSERT_TRUE(Paragony->Idz_do(id));
        okna.clear();
        Paragony->EdytujClick();  // "Nie"
        EXPECT_EQ(okna.lastText(),
                  "Uwaga ! Dokument był już rejestrowany na drukarce fiskalnej !!! Czy na pewno "
                  "chcesz poprawiać ten dokument ?");
        EXPECT_FALSE(Edytowanie_pa->isVisible());
        okna.queue(msg::Answer::Yes);
        Paragony->EdytujClick();
        ASSERT_TRUE(Edytowanie_pa->isVisible());
        EXPECT_EQ(Edytowanie_pa->Label19->text(), "61,00");
        EXPECT_EQ(wiersze("select count(*) from TEMP_01 where KOMP = :K", {{"K", Edytowanie_pa->Obszar()}}), "1");
        Edytowanie_pa->Wybor2->setCurrentText("przelew");
        Edytowanie_pa->Zmiana_ft();
        okna.clear();
        msg::guarded([] { Edytowanie_pa->Button1Click(); });
        EXPECT_TRUE(okna.texts().isEmpty()) << okna.texts().join("\n").toStdString();
        EXPECT_FALSE(Edytowanie_pa->isVisible());
        EXPECT_EQ(Druk_pa->isVisible(), QString(powt) == "T");
        Druk_pa->close();
        EXPECT_EQ(wiersze("select count(*) from L_KASA where ID_DOK = :D", {{"D", id}}), "0");
        EXPECT_EQ(wiersze("select WART_ZAL from L_ZALEG where ID_DOK = :D", {{"D", id}}), "61");
    }
}

// A second "Dodaj" or "Edytuj" while a receipt is open is refused with the pending work named; the
// open receipt keeps its number, area, lines, totals, notes and settlement.
TEST_F(OknaParagonow, ASecondUseOfAnOpenReceiptFormIsRefused) {
    const int id = Nowy("gotówka");
    Paragony->DodawajClick();
    Wykonaj_sql(
        "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, KOD_VAT, VAT_P, WART_JN, WART_JB, WART_NU, WART_BU, "
        "WART_VU) values (:K, 1, 41, 2, 'G', 22, 50, 61, 100, 122, 22)",
        {{"K", Dodawanie_pa->Obszar()}});
    Dodawanie_pa->Zamknieta_zawartosc(11, Kwota::z_tekstu("100"), Kwota::z_tekstu("122"));
    Dodawanie_pa->Edit7->setText("pierwszy gość");
    Rozliczenie_paragonu r;
    r.pobyty = {7};
    Dodawanie_pa->Rozliczenie = r;
    const QString obszar = Dodawanie_pa->Obszar();

    okna.clear();
    msg::guarded([] { Paragony->DodawajClick(); });
    EXPECT_EQ(okna.lastText(),
              "Okno „Dodawanie nowego paragonu” jest w użyciu: dokument nr 2 (z rozliczenia pobytu) nie został "
              "jeszcze zapisany ani anulowany.\nZapisz go albo anuluj, zanim zaczniesz następny.");
    EXPECT_TRUE(Dodawanie_pa->isVisible());
    EXPECT_EQ(Dodawanie_pa->Obszar(), obszar);
    EXPECT_EQ(Dodawanie_pa->Edit8->text(), "2");
    EXPECT_EQ(Dodawanie_pa->Label19->text(), "122,00");
    EXPECT_EQ(Dodawanie_pa->Edit7->text(), "pierwszy gość");
    EXPECT_EQ(Dodawanie_pa->Rozliczenie.pobyty, std::vector<int>{7});
    EXPECT_EQ(wiersze("select ILOSC from TEMP_01 where KOMP = :K", {{"K", obszar}}), "2");
    EXPECT_EQ(wiersze("select PA from LOCK where KOD_UZYT = 'ABC'"), "2");

    Paragony->Odswiez();
    ASSERT_TRUE(Paragony->Idz_do(id));
    Paragony->EdytujClick();
    ASSERT_TRUE(Edytowanie_pa->isVisible());
    const QString korekta = Edytowanie_pa->Obszar();
    Edytowanie_pa->Edit7->setText("poprawiany");
    okna.clear();
    msg::guarded([] { Paragony->EdytujClick(); });
    EXPECT_EQ(okna.lastText(),
              "Okno „Poprawianie paragonu” jest w użyciu: dokument nr 1 nie został jeszcze zapisany ani "
              "anulowany.\nZapisz go albo anuluj, zanim zaczniesz następny.");
    EXPECT_EQ(Edytowanie_pa->Obszar(), korekta);
    EXPECT_EQ(Edytowanie_pa->Edit7->text(), "poprawiany");
    Dodawanie_pa->Rozliczenie = {};
}

// The contents' totals never came back (the editor was taken by another window): the save shows
// the totals of the lines it saves first, then saves those and asks for them.
TEST_F(OknaParagonow, TheSaveTakesTheTotalsOfTheLinesItSaves) {
    Paragony->DodawajClick();
    Wykonaj_sql(
        "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, KOD_VAT, VAT_P, WART_JN, WART_JB, WART_NU, WART_BU, "
        "WART_VU) values (:K, 1, 41, 2, 'G', 22, 50, 61, 100, 122, 22)",
        {{"K", Dodawanie_pa->Obszar()}});
    EXPECT_EQ(Dodawanie_pa->Label19->text(), "0,00");
    okna.clear();
    msg::guarded([] { Dodawanie_pa->Button1Click(); });
    EXPECT_EQ(okna.lastText(),
              "Wartość pozycji dokumentu to 100,00 zł netto, 122,00 zł brutto: formularz pokazuje ją teraz razem z "
              "płatnością.\nSprawdź płatność i zapisz ponownie.");
    EXPECT_EQ(wiersze("select count(*) from L_DOKUMENTY"), "0");
    EXPECT_EQ(Dodawanie_pa->Label19->text(), "122,00");
    EXPECT_EQ(Dodawanie_pa->Label20->text(), "122,00");
    okna.clear();
    msg::guarded([] { Dodawanie_pa->Button1Click(); });
    EXPECT_EQ(okna.texts(), QStringList{"Należy pobrać od klienta 122,00 zł !"});
    EXPECT_EQ(wiersze("select WART_NU, WART_BU, ZAP from L_DOKUMENTY"), "100 122 122");
}

// A receipt printed while its correction is open: the correction's save keeps the printed marks of
// the lines already printed, so nothing of it is left to print.
TEST_F(OknaParagonow, ACorrectionKeepsThePrintedMarks) {
    const int id = Nowy("gotówka");
    Paragony->Odswiez();
    ASSERT_TRUE(Paragony->Idz_do(id));
    Paragony->EdytujClick();
    ASSERT_TRUE(Edytowanie_pa->isVisible());
    // Printed meanwhile by the print server.
    Wykonaj_sql("update L_POZDOK set F = '*' where ID_DOK = :D", {{"D", id}});
    Wykonaj_sql("update L_DOKUMENTY set DF = 'F' where ID_DOK = :D", {{"D", id}});
    Edytowanie_pa->Edit7->setText("po wydruku");
    msg::guarded([] { Edytowanie_pa->Button1Click(); });
    EXPECT_FALSE(Edytowanie_pa->isVisible());
    EXPECT_EQ(wiersze("select UWAGI, DF from L_DOKUMENTY where ID_DOK = :D", {{"D", id}}), "po wydruku F");
    EXPECT_EQ(wiersze("select NR_POZ, F from L_POZDOK where ID_DOK = :D", {{"D", id}}), "1 *");
    EXPECT_EQ(wiersze("select count(*) from L_POZDOK where ID_DOK = :D and coalesce(F, '') = ''", {{"D", id}}), "0");
}

// Each saved receipt keeps its own fiscal question: a second save while the first question waits
// asks in a window of its own, and answering one leaves the other.
TEST_F(OknaParagonow, EachSavedReceiptHasItsOwnFiscalQuestion) {
    Drukarka_fiskalna = "T";
    const int a = Nowy("gotówka");
    const int b = Nowy("gotówka");
    std::vector<TDruk_pa*> pytania;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TDruk_pa*>(w); d && d->isVisible()) pytania.push_back(d);
    ASSERT_EQ(pytania.size(), 2u);
    std::vector<int> klucze;
    for (TDruk_pa* d : pytania) klucze.push_back(d->Klucz);
    std::sort(klucze.begin(), klucze.end());
    EXPECT_EQ(klucze, (std::vector<int>{a, b}));
    EXPECT_EQ(Druk_pa->Klucz, a);
    for (TDruk_pa* d : pytania)
        if (d != Druk_pa) d->Button2Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Druk_pa->isVisible());
    EXPECT_EQ(Druk_pa->Klucz, a);
}

// The information window: card fields for a card receipt only; the stays of a receipt; delete.
TEST_F(OknaParagonow, InformationStaysAndDelete) {
    const int karta = Nowy("karta", "1234");
    const int gotowka = Nowy("gotówka");
    Info_paragon(karta);
    EXPECT_TRUE(Informowanie_pa->isVisible());
    EXPECT_EQ(Informowanie_pa->Edit3->text(), "karta");
    EXPECT_TRUE(Informowanie_pa->Edit1->isEnabled());
    EXPECT_EQ(Informowanie_pa->Edit1->text(), "1234");
    EXPECT_EQ(Informowanie_pa->Edit2->text(), "Jan Nowak");
    EXPECT_EQ(Informowanie_pa->Label20->text(), "61,00");
    Informowanie_pa->close();
    Info_paragon(gotowka);
    EXPECT_FALSE(Informowanie_pa->Edit1->isEnabled());
    EXPECT_EQ(Informowanie_pa->Edit1->text(), "");
    EXPECT_EQ(Informowanie_pa->Edit2->text(), "");
    Informowanie_pa->close();

    Paragony->Odswiez();
    ASSERT_TRUE(Paragony->Idz_do(gotowka));
    okna.clear();
    Paragony->Informuj_pobytClick();
    EXPECT_EQ(okna.lastText(), "Brak informacji o pobycie dla wybranego dokumentu !");
    for (int pb : {1, 2})
        Wykonaj_sql(
            "insert into L_POBYT (ID_PB, NR_PB, ROK, CALY_NR_PB, DATA_ROZ, DATA_ZAK, ID_DOK) values (:P, :P, 2024, "
            ":NR, '2024-05-01', '2024-05-03', :D)",
            {{"P", pb}, {"NR", QString("%1/2024").arg(pb)}, {"D", gotowka}});
    Paragony->Informuj_pobytClick();
    EXPECT_EQ(okna.lastText(), "Ten dokument został wystawiony dla następujących pobytów:\n1/2024, 2/2024");

    Paragony->UsuwajClick();
    ASSERT_TRUE(Usuw->isVisible());
    EXPECT_EQ(Usuw->windowTitle(), "Usuwanie paragonu");
    msg::guarded([] { Usuw->Button1Click(); });
    EXPECT_EQ(wiersze("select count(*) from L_DOKUMENTY where ID_DOK = :D", {{"D", gotowka}}), "0");
    EXPECT_EQ(wiersze("select count(*) from L_KASA where ID_DOK = :D", {{"D", gotowka}}), "0");
}

// Print from the list: the warning for a receipt already on the fiscal printer and the ordinary
// printout; the fiscal question only once the ordinary printout's window has closed (one print
// window at a time, never two "Drukowanie paragonu" stacked), and not at all for a receipt the
// fiscal printer took whole; without a fiscal printer only the ordinary printout.
TEST_F(OknaParagonow, PrintFromTheList) {
    const int id = Nowy("gotówka");
    std::vector<int> zwykle;
    std::function<void()> po_zwyklym;
    Paragony->Druk_zwykly = [&](int d, std::function<void()> potem) {
        zwykle.push_back(d);
        po_zwyklym = std::move(potem);
    };
    Paragony->Odswiez();
    ASSERT_TRUE(Paragony->Idz_do(id));
    okna.clear();
    Paragony->DrukujClick();
    EXPECT_TRUE(okna.texts().isEmpty());
    EXPECT_FALSE(Druk_pa->isVisible());
    EXPECT_FALSE(po_zwyklym);

    struct Przypadek {
        const char* opis;
        const char* f;  // the lines' print mark
        bool pytanie;   // the fiscal question follows
    };
    const Przypadek przypadki[] = {
        {"lines still to print", "", true},
        {"printed whole on the fiscal printer", "*", false},
    };
    Drukarka_fiskalna = "T";
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        Wykonaj_sql("update L_DOKUMENTY set DF = 'F' where ID_DOK = :D", {{"D", id}});
        Wykonaj_sql("update L_POZDOK set F = :F where ID_DOK = :D", {{"F", QString(p.f)}, {"D", id}});
        Paragony->Odswiez();
        ASSERT_TRUE(Paragony->Idz_do(id));
        okna.clear();
        Paragony->DrukujClick();
        EXPECT_EQ(okna.texts(), QStringList{"Uwaga ! Ten paragon był już drukowany na drukarce fiskalnej !!!"});
        EXPECT_FALSE(Druk_pa->isVisible()) << "two print windows at once";
        ASSERT_TRUE(po_zwyklym);
        po_zwyklym();  // the ordinary printout's window has closed
        EXPECT_EQ(Druk_pa->isVisible(), p.pytanie);
        if (p.pytanie) EXPECT_EQ(Druk_pa->Klucz, id);
        Druk_pa->close();
    }
    EXPECT_EQ(zwykle, (std::vector<int>{id, id, id}));

    // The ordinary printout's own window runs what follows it only once it has closed.
    TDruk_pa_n zwykly;
    bool po = false;
    zwykly.Pokaz(id, [&] { po = true; });
    QCoreApplication::processEvents();
    EXPECT_FALSE(po);
    zwykly.close();
    EXPECT_FALSE(zwykly.isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(po);
}

}  // namespace
