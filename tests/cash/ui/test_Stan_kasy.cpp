/*
 * Checks the state of the till for a period and the cash report printed from it. The report test
 * computes the state first, passes it to the report and compares the heading and lines left in
 * TEMP_07 and TEMP_08. The window test goes from the period dialog to the state window and on to
 * the preview, which the fixture captures instead of showing.
 */
#include "tests/cash/KasaFixture.h"

#include "cash/ui/Stan_kasy.h"
#include "core/Sortowanie_list.h"
#include "core/Teksty.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

class Wydruk_Stan_kasy : public KasaTest {};

TEST_F(Wydruk_Stan_kasy, CashReportListsTheTillsDocumentsOfThePeriod) {
    sql("update FIRMA set MIASTO = 'Wieś'");
    // Longer than the report column: the expected line holds just its first 38 characters.
    sql("update L_FIRMY set NAZWA_FI_1 = 'Przedsiębiorstwo Handlowo-Usługowe Łączność Spółka z o.o.'");
    const int dok = insert(
        "insert into L_DOKUMENTY (TYP_DOK, ROK, NR_DOK, CALY_NR, ID_FI) values ('FS', 2024, 1,"
        " '1/2024', :F)",
        "ID_DOK", {{"F", firma}});
    cash("KP", "50", "2024-03-01", 3, {{"ID_FI", firma}, {"ID_DOK", dok}, {"TYTUL", "Zapłata"}});
    cash("KW", "5.5", "2024-03-02", 4, {{"ID_GO", gosc}});
    // Dated before the period, so it forms the opening state: 100.00 + 50.00 - 5.50 = 144.50 at
    // the end. The BP document below falls within the period but enters neither the sums nor the
    // lines.
    cash("KP", "100", "2024-02-28", 1);
    cash("BP", "7", "2024-03-01", 1);
    Proc->IBTransaction1.commit();
    Stanowisko s = st();
    const Stan_kasy_konta stan = Oblicz_stan_kasy(s, "2024-03-01", "2024-03-31");
    const report::Document d = Raport_kasowy(s, "2024-03-01", "2024-03-31", stan, "2024-04-01");
    EXPECT_GE(d.pageCount(), 1);
    EXPECT_EQ(value("select I || '|' || B || '|' || C || '|' || D || '|' || E || '|' || F || '|' || G from TEMP_07"
                    " where KOMP = 'TESTKOMP'"),
              "za okres od 2024-03-01 do 2024-03-31|Wieś 2024-04-01|Raport kasowy|50,00|5,50|100,00|144,50");
    // Joins the report lines with '#', so one comparison covers their number, order and fields;
    // the KW line has no document, hence its empty fields.
    EXPECT_EQ(value("select list(AA || ';' || BB || ';' || CC || ';' || DD || ';' || EE || ';' || FF || ';' || GG ||"
                    " ';' || HH || ';' || II, '#') from TEMP_08 where KOMP = 'TESTKOMP'"),
              "2024-03-01;KP;3/2024;Przedsiębiorstwo Handlowo-Usługowe Łąc;50,00;FS;1/2024;Zapłata;Xawery#"
              "2024-03-02;KW;4/2024;Kowalski Jan;5,50;;;;Xawery");
}

class Okna_stanu : public KasaTest {
protected:
    std::vector<report::Document> podglady;
    void SetUp() override {
        KasaTest::SetUp();
        St_k_b = new TSt_k_b;
        St = new TSt;
        // The two windows refer to each other: the dialog opens the state window, which in turn
        // holds the dialog as its Okres.
        St_k_b->Stan = St;
        St->Okres = St_k_b;
        St->Podglad = [this](const report::Document& d) { podglady.push_back(d); };
    }
    void TearDown() override {
        delete St;
        delete St_k_b;
        St = nullptr;
        St_k_b = nullptr;
        KasaTest::TearDown();
    }
};

TEST_F(Okna_stanu, PeriodDialogShowsTheStateAndTheCashReport) {
    // The February documents give the opening 100 - 30 = 70.00; with March's 50.00 the closing
    // state is 120.00.
    cash("KP", "100", "2024-02-10", 1);
    cash("KW", "30", "2024-02-11", 2);
    cash("KP", "50", "2024-03-01", 3);
    Proc->IBTransaction1.commit();
    St_k_b->Pokaz();
    EXPECT_EQ(St_k_b->Datownik1->date(), QDate::currentDate());
    St_k_b->Datownik1->setDate(QDate(2024, 3, 1));
    St_k_b->Datownik2->setDate(QDate(2024, 3, 31));
    msg::guarded([] { St_k_b->Button1Click(); });
    EXPECT_FALSE(St_k_b->isVisible());
    ASSERT_TRUE(St->isVisible());
    EXPECT_EQ(St->windowTitle(), "Raport z kasy i konta bankowego za okres od 2024-03-01 do 2024-03-31");
    EXPECT_EQ(St->Label5->text() + " " + St->Label7->text() + " " + St->Label9->text(), "70,00 50,00 120,00");
    EXPECT_EQ(St->Label6->text() + " " + St->Label8->text() + " " + St->Label10->text(), "0,00 0,00 0,00");
    // The period dialog moved to an empty day meanwhile: the report still prints March, the period
    // whose income and states the window shows.
    St_k_b->Datownik1->setDate(QDate(2024, 4, 5));
    St_k_b->Datownik2->setDate(QDate(2024, 4, 5));
    msg::guarded([] { St->Button2Click(); });
    ASSERT_EQ(podglady.size(), 1u);
    const QStringList t = texts(podglady[0]);
    EXPECT_TRUE(t.contains("Raport kasowy"));
    EXPECT_TRUE(t.contains("3/2024")) << t.join('|').toStdString();
    // The texts are joined because contains on a list matches whole entries, while the date could
    // stand inside a longer one.
    EXPECT_FALSE(t.join('|').contains("2024-04-05")) << t.join('|').toStdString();
}

}  // namespace
