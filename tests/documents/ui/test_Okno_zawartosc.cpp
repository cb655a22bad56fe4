// The contents editor and its line dialogs, driven in-process over a fresh database.
#include "core/Procedury.h"
#include "core/Ustawienia.h"
#include "core/Wartosci_okien.h"
#include "documents/ui/Okno_zawartosc.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "stock/ui/Okno_ceny.h"
#include "tests/support/db/TestDatabase.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <functional>

namespace {

QString text(const QString& sql) {
    Proc->IBTransaction1.ensureStarted();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(sql);
    q.open();
    const int n = q.fetchAll();
    QStringList w;
    for (int i = 0; i < n; ++i) {
        q.seek(i);
        QStringList r;
        for (int c = 0; c < q.fieldCount(); ++c) r << q.value(c).toString().trimmed();
        w << r.join(" ");
    }
    return w.join(" | ");
}

struct Odbiorca : Odbiorca_zawartosci {
    QString sumy;
    void Zamknieta_zawartosc(int tag, Kwota n, Kwota b) override {
        sumy = QString("%1 %2 %3").arg(tag).arg(n.tekst(), b.tekst());
    }
};

class OknoZawartosci : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Kod_uzytkownika = "ABC";
        Wykonaj_sql("insert into L_VAT (KOD_VAT, VAT_P, OPIS, TYP) values ('G', 22, '22%', 'N')");
        Wykonaj_sql(
            "insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, JED_TW, CENA_ZAK_N, CENA_ZAK_B, CENA_SP_N, "
            "CENA_SP_B, KOD_VAT, VAT_P) values (40, 'T', 'KAWA', 'Kawa', 'szt', 109.97, 134.16, 253.09, 308.77, 'G', "
            "22)");
        Zawart = new TZawart;
        Ilosciownik = new TIlosciownik;
        Upust = new TUpust;
        Uwagi = new TUwagi;
        Ceny = new TCeny;
    }
    void TearDown() override {
        for (QWidget* w : std::initializer_list<QWidget*>{Zawart, Ilosciownik, Upust, Uwagi, Ceny}) delete w;
        Zawart = nullptr;
        Ilosciownik = nullptr;
        Upust = nullptr;
        Uwagi = nullptr;
        Ceny = nullptr;
        DbTest::TearDown();
    }
    // A picked line: the article at its prices, no quantity and no values yet.
    static void linia(int nr, const char* jn, const char* jb, const QString& str = {},
                      const QString& komp = "TESTKOMP") {
        Wykonaj_sql(
            "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, KOD_VAT, VAT_P, WART_JN, WART_JB, STR) values "
            "(:K, :N, 40, 'G', 22, :JN, :JB, :S)",
            {{"K", komp}, {"N", nr}, {"JN", jn}, {"JB", jb}, {"S", str}});
    }
    // The quantity dialog's OK as the pickers run it, never shown, on the editor's line.
    static void ilosc(int nr, const QString& tekst) {
        Ilosciownik->Otworz(1, Linia_dialogu::Edytora(nr), tekst, false);
        Ilosciownik->Button1Click();
    }
    static QString komorka(int r, int c) { return Zawart->Siatka->item(r, c)->text(); }
    static QString naglowek(int c) { return Zawart->Siatka->horizontalHeaderItem(c)->text(); }
};

TEST_F(OknoZawartosci, QuantityRunWithoutTheDialogPricesTheLineAndTheEditorsTotals) {
    linia(1, "10.00", "12.20");
    linia(2, "0.02", "0.02");
    Zawart->Otworz(1, "3/2024", 0, {}, false);  // a new invoice with no basis yet counts as net
    EXPECT_EQ(Sposob_liczenia_zaw, 1);
    EXPECT_EQ(Zawart->windowTitle(), "Zawartość faktury VAT sprzedaży nr 3/2024");
    EXPECT_EQ(naglowek(5), "Cena n.");
    EXPECT_EQ(naglowek(8), "Wart.netto");

    ilosc(1, "2,5");
    EXPECT_EQ(Ilosciownik->Tag, 0);
    EXPECT_FALSE(Ilosciownik->isVisible());
    EXPECT_EQ(text("select ILOSC, WART_NU, WART_VU, WART_BU from TEMP_01 where NR_POZ = 1"), "2.5 25 5.5 30.5");
    EXPECT_EQ(Zawart->Label2->text(), "25,00");
    EXPECT_EQ(Zawart->Label5->text(), "30,50");
    EXPECT_EQ(komorka(0, 3), "2,5");
    EXPECT_EQ(komorka(0, 8), "25,00");
    EXPECT_EQ(Zawart->Siatka->currentRow(), 1);  // on the last line

    // Tag 0 writes nothing; a text that is no number stops before anything, the Tag kept.
    Ilosciownik->Otworz(0, Linia_dialogu::Edytora(2), "4", false);
    Ilosciownik->Button1Click();
    Ilosciownik->Tag = 1;
    Ilosciownik->Edit1->setText("1.234");  // a thousand or one and a bit
    EXPECT_THROW(Ilosciownik->Button1Click(), msg::Odmowa);
    EXPECT_EQ(Ilosciownik->Tag, 1);
    EXPECT_EQ(text("select ILOSC, WART_BU from TEMP_01 where NR_POZ = 2"), "0 0");

    // In gross basis (a receipt) the same line from its unit gross.
    Zawart->Otworz(11, "1/2024", 0, {}, false);
    EXPECT_EQ(naglowek(5), "Cena b.");
    ilosc(1, "2,5");
    EXPECT_EQ(text("select WART_NU, WART_VU, WART_BU from TEMP_01 where NR_POZ = 1"), "25 5.5 30.5");

    // Closing hands the totals to the mode's receiver, then the Tag is 0.
    Odbiorca o;
    Zawart->Odbiorcy[11] = &o;
    Zawart->Button1Click();
    EXPECT_EQ(o.sumy, "11 25,00 30,50");
    EXPECT_EQ(Zawart->Tag, 0);
    o.sumy.clear();
    Zawart->Button1Click();  // closed: nothing goes back
    EXPECT_EQ(o.sumy, "");
}

TEST_F(OknoZawartosci, DiscountNoteDeleteAndFiscalMarkThroughTheButtons) {
    for (int nr = 1; nr <= 3; ++nr) linia(nr, "8.13", "9.99");
    Zawart->Otworz(12, "2/2024");
    for (int nr = 1; nr <= 3; ++nr) ilosc(nr, "3");
    Zawart->Siatka->selectRow(0);
    Zawart->SpeedButton[4]->click();  // "U&pust"
    ASSERT_TRUE(Upust->isVisible());
    EXPECT_EQ(Upust->Edit1->text(), "0");
    Upust->Edit1->setText("10");
    Upust->Button1->click();
    EXPECT_FALSE(Upust->isVisible());
    EXPECT_EQ(text("select UPUST_P, UPUST_KW, WART_BU, WART_VU, WART_NU from TEMP_01 where NR_POZ = 1"),
              "10 1 26.97 4.86 22.11");  // at 22 %

    Zawart->Siatka->selectRow(2);
    Zawart->SpeedButton[6]->click();  // "U&wagi"
    ASSERT_TRUE(Uwagi->isVisible());
    Uwagi->Edit1->setText("it's");
    Uwagi->Button1->click();
    EXPECT_EQ(text("select UWAGI_POZ from TEMP_01 where NR_POZ = 3"), "it's");

    Zawart->Siatka->selectRow(0);
    Zawart->SpeedButton[5]->click();  // "U&suń": no question
    EXPECT_EQ(text("select NR_POZ, UWAGI_POZ from TEMP_01 order by NR_POZ"), "1  | 2 it's");
    EXPECT_EQ(Zawart->Siatka->rowCount(), 2);
    EXPECT_EQ(Zawart->Label5->text(), "59,94");

    Zawart->Siatka->selectRow(0);
    Zawart->SpeedButton[7]->click();  // "&F"
    EXPECT_EQ(text("select F from TEMP_01 where NR_POZ = 1"), "*");
    EXPECT_EQ(Zawart->Siatka->currentRow(), 1);
    Zawart->Siatka->selectRow(0);
    Zawart->SpeedButton[7]->click();
    EXPECT_EQ(text("select F from TEMP_01 where NR_POZ = 1"), "");
    Zawart->close();
}

TEST_F(OknoZawartosci, PriceDialogOnTheSaleSideWritesTheLine) {
    linia(1, "253.09", "308.77");
    Zawart->Otworz(1, "1/2024", 1);
    ilosc(1, "1");
    Zawart->Siatka->selectRow(0);
    Zawart->SpeedButton[3]->click();  // "Zmiana &ceny"
    ASSERT_TRUE(Ceny->isVisible());
    EXPECT_EQ(Ceny->Tag, 1);
    EXPECT_FALSE(Ceny->Edit5->isEnabled());
    EXPECT_TRUE(Ceny->Edit7->isEnabled());
    EXPECT_EQ(Ceny->Edit1->text(), "0,00");  // no purchase invoice of the article yet
    EXPECT_EQ(Ceny->Edit7->text(), "253,09");
    EXPECT_EQ(Ceny->Edit9->text(), "130,14");
    EXPECT_EQ(Ceny->Label9->text(), "G");
    Ceny->Narzut_exit();
    EXPECT_EQ(Ceny->Edit7->text(), "253,08");
    EXPECT_EQ(Ceny->Edit8->text(), "308,76");
    Ceny->Button1->click();
    EXPECT_FALSE(Ceny->isVisible());
    EXPECT_TRUE(Ceny->Edit5->isEnabled());  // the closing enables every row again
    EXPECT_EQ(text("select WART_JN, WART_JB, WART_NU, WART_BU from TEMP_01"), "253.08 308.76 253.08 308.76");
    EXPECT_EQ(Zawart->Label2->text(), "253,08");

    // A purchase document edits the purchase row, computed from the net.
    Zawart->close();
    Zawart->Otworz(14, "1/2024");
    Zawart->Siatka->selectRow(0);
    Zawart->SpeedButton[3]->click();
    EXPECT_FALSE(Ceny->Edit7->isEnabled());
    EXPECT_EQ(Ceny->Edit5->text(), "253,08");
    Ceny->Edit5->setText("100");
    Ceny->Zak_n_exit();
    Ceny->Button1->click();
    EXPECT_EQ(text("select WART_JN, WART_JB, WART_NU, WART_BU from TEMP_01"), "100 122 100 122");
    Zawart->close();
}

TEST_F(OknoZawartosci, SplitViewsAreReadOnlyMoveLinesBothWaysAndLeaveTheEditorEditable) {
    linia(1, "10.00", "12.20", "L");
    linia(2, "20.00", "24.40", "L");
    Wykonaj_sql("update TEMP_01 set WART_BU = WART_JB, ILOSC = 1");
    Zawart->Otworz(31, "");
    EXPECT_EQ(Zawart->windowTitle(), "Zawartość obecnego pobytu");
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(Zawart->SpeedButton[i]->isEnabled()) << i;
        EXPECT_FALSE(Zawart->Pozycja_menu[i]->isEnabled()) << i;
    }
    EXPECT_EQ(Zawart->Label5->text(), "36,60");
    Zawart->Siatka->selectRow(1);
    Zawart->Dwuklik();
    EXPECT_EQ(Zawart->Siatka->rowCount(), 1);
    EXPECT_EQ(Zawart->Label5->text(), "12,20");
    Zawart->close();

    Zawart->Otworz(32, "");
    EXPECT_EQ(Zawart->Siatka->rowCount(), 1);
    EXPECT_EQ(komorka(0, 1), "2");
    Zawart->Siatka->selectRow(0);
    Zawart->Dwuklik();
    EXPECT_EQ(Zawart->Siatka->rowCount(), 0);
    EXPECT_EQ(text("select STR from TEMP_01 order by NR_POZ"), "L | L");
    Zawart->close();

    // The next editable caller finds the line buttons enabled; the pickers wait for their windows.
    Zawart->Otworz(1, "1/2024");
    for (int i = 2; i < 8; ++i) EXPECT_TRUE(Zawart->SpeedButton[i]->isEnabled()) << i;
    Zawart->Dwuklik();  // no split view: nothing moves
    EXPECT_EQ(text("select STR from TEMP_01 order by NR_POZ"), "L | L");
    Zawart->close();
}

TEST_F(OknoZawartosci, TheEditorAndItsDialogsWorkInTheOpenersArea) {
    linia(1, "10.00", "12.20", {}, "TESTKOMP.7");
    linia(1, "10.00", "12.20");
    Zawart->Otworz(11, "1/2024", 0, "TESTKOMP.7", false);
    ilosc(1, "2");
    EXPECT_EQ(text("select KOMP, ILOSC, WART_BU from TEMP_01 order by KOMP"), "TESTKOMP 0 0 | TESTKOMP.7 2 24.4");
    EXPECT_EQ(Zawart->Label5->text(), "24,40");
    Zawart->Siatka->selectRow(0);
    Zawart->SpeedButton[5]->click();
    EXPECT_EQ(text("select KOMP from TEMP_01"), "TESTKOMP");
}

// While the editor is shown for one use, another window's use is refused and the first keeps the
// editor; the same use only refreshes it, and once closed the other use opens.
TEST_F(OknoZawartosci, ASecondUseIsRefusedWhileTheEditorIsOpen) {
    msg::MessageRecorder rec;
    linia(1, "10.00", "12.20", {}, "TESTKOMP.1");
    Zawart->Otworz(1, "3/2024", 0, "TESTKOMP.1");
    msg::guarded([] { Zawart->Otworz(3, "2/2024", 0, "TESTKOMP.2"); });
    EXPECT_EQ(rec.lastText(),
              "Okno „Zawartość faktury VAT sprzedaży nr 3/2024” jest otwarte.\nZamknij je przyciskiem „OK”, zanim "
              "otworzysz zawartość innego dokumentu.");
    EXPECT_EQ(Zawart->Tag, 1);
    EXPECT_EQ(Zawart->Model.obszar, "TESTKOMP.1");
    EXPECT_EQ(Zawart->Siatka->rowCount(), 1);

    rec.clear();
    Zawart->Otworz(1, "3/2024", 0, "TESTKOMP.1");
    EXPECT_TRUE(rec.texts().isEmpty());
    Zawart->close();
    Zawart->Otworz(3, "2/2024", 0, "TESTKOMP.2");
    EXPECT_EQ(Zawart->Tag, 3);
    EXPECT_EQ(Zawart->Siatka->rowCount(), 0);
}

// A line dialog acts on the area and line it was opened for, whatever use the editor shows when
// its OK is pressed: a read-only information window's line is never touched. A dialog still
// waiting for one line refuses another.
TEST_F(OknoZawartosci, LineDialogsActOnTheLineTheyWereOpenedFor) {
    msg::MessageRecorder rec;
    struct Przypadek {
        const char* nazwa;
        void (TZawart::*otworz)();
        std::function<void()> ok;
        const char* kolumna;
        const char* wynik;
    };
    const Przypadek przypadki[] = {
        {"ilość", &TZawart::IloscClick,
         [] {
             Ilosciownik->Edit1->setText("3");
             Ilosciownik->Button1Click();
         },
         "ILOSC", "3"},
        {"upust", &TZawart::UpustClick,
         [] {
             Upust->Edit1->setText("10");
             Upust->Button1Click();
         },
         "UPUST_P", "10"},
        {"uwagi", &TZawart::UwagiClick,
         [] {
             Uwagi->Edit1->setText("bez śniadania");
             Uwagi->Button1Click();
         },
         "UWAGI_POZ", "bez śniadania"},
    };
    const QString inne =
        "select ILOSC, UPUST_P, coalesce(nullif(UWAGI_POZ, ''), '-') from TEMP_01 where KOMP = "
        "'TESTKOMP.2'";
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Wykonaj_sql("delete from TEMP_01");
        linia(1, "10.00", "12.20", {}, "TESTKOMP.1");  // a new invoice's line
        linia(1, "10.00", "12.20", {}, "TESTKOMP.2");  // an information window's
        Zawart->Otworz(1, "3/2024", 0, "TESTKOMP.1");
        (Zawart->*p.otworz)();
        Zawart->close();
        Zawart->Otworz(3, "2/2024", 0, "TESTKOMP.2");
        p.ok();
        EXPECT_EQ(text(QString("select %1 from TEMP_01 where KOMP = 'TESTKOMP.1'").arg(p.kolumna)), p.wynik);
        EXPECT_EQ(text(inne), "0 0 -");
        EXPECT_EQ(Zawart->Tag, 3);  // the information window's editor stays as it was
        Zawart->close();
    }

    // The quantity dialog waiting for line 1 of the new invoice refuses line 1 of the other area.
    Zawart->Otworz(1, "3/2024", 0, "TESTKOMP.1");
    Zawart->IloscClick();
    Zawart->close();
    Zawart->Otworz(11, "1/2024", 0, "TESTKOMP.2");
    msg::guarded([] { Zawart->IloscClick(); });
    EXPECT_EQ(rec.lastText(),
              "Okno „Ilość” czeka jeszcze na pozycję nr 1.\nZatwierdź je albo zamknij, zanim zmienisz inną pozycję.");
    Ilosciownik->Edit1->setText("4");
    Ilosciownik->Button1Click();
    EXPECT_EQ(text("select KOMP, ILOSC from TEMP_01 where ILOSC <> 0 order by KOMP"), "TESTKOMP.1 4");
}

}  // namespace
