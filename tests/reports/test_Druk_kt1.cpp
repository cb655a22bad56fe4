// The KT-1 pages and the register book as printed: the PDF read back.
#include "platform/report/Report.h"
#include "reports/Druk_kt1.h"
#include "reports/Ksiazka_meldunkowa.h"
#include "tests/platform/report/PdfText.h"
#include "tests/reports/Hotel_luty_2004.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Builds the printed documents from the hotel's data or from hand-filled structures, writes them
// as PDF and matches patterns against the text read back. Circles are not text, so they are
// counted on the document itself before printing. Tests that need other data change the tables
// first, because the figures are computed when the document is prepared.
class Druk_kt1 : public Hotel_luty_2004 {
protected:
    // The counter gives each document of a test its own file. A wrong page count fails the test
    // without stopping it, and value(0) then yields an empty string if there is no page.
    QString pdf(const report::Document& d) {
        const QString plik = dir_.filePath(QStringLiteral("d%1.pdf").arg(++n_));
        report::writePdf(d, plik);
        const QStringList strony = pdfPages(plik);
        EXPECT_EQ(strony.size(), 1);
        return strony.value(0);
    }
    static int kolka(const report::Document& d) {
        int n = 0;
        for (const report::Item& it : d.pages.at(0)) n += it.kind == report::Item::Kind::Ellipse;
        return n;
    }
    static bool ma(const QString& tekst, const QString& wzor) { return tekst.contains(QRegularExpression(wzor)); }
    QTemporaryDir dir_;
    int n_ = 0;
};

TEST_F(Druk_kt1, FebruaryPrintedWithItsFigures) {
    sql("update GUS set NAZWA_OBIEKTU = 'Hotel Pod Lipami', REGON = '012345678', K_P = '00-950', "
        "POCZTA = 'Warszawa', KATEGORIA = 3");
    Stanowisko s = st();
    const report::Document d1 = Kt1_strona_1(Wypelnij_strone_1(s, 2004, 2));
    const QString s1 = pdf(d1);
    EXPECT_TRUE(s1.contains("za miesiąc 02. 2004r.")) << s1.toStdString();
    EXPECT_TRUE(s1.contains("012345678"));
    EXPECT_TRUE(s1.contains("00-950 Warszawa"));
    EXPECT_EQ(kolka(d1), 3);  // hotel, category 3, all year

    const QString s2 = pdf(Kt1_strona_2(Oblicz_strone_2(s, 2004, 2)));
    // 29 days less the closed nights of the 10th and 11th leave 27. Six beds give 162, less 15 for
    // room 102 and 2 for room 103: 145; rooms give 81 - 5 - 2 = 74. Stays count whole in the month
    // of arrival: 4 guests (3 foreign), 2 x 3 + 2 x 2 = 10 nights (7 foreign), 3 + 2 = 5 room
    // nights. The January arrival and the same-day stay add nothing.
    EXPECT_TRUE(ma(s2, R"(27\s+145\s+74\s+4\s+3\s+10\s+7\s+5\s+5\n)")) << s2.toStdString();
    EXPECT_TRUE(ma(s2, R"(Ogółem\s+3\s+7\s+5\s)"));
    EXPECT_TRUE(ma(s2, R"(1\s+Niemcy\s+1\s+3\s+3\s)"));
    EXPECT_TRUE(ma(s2, R"(2\s+Czechy\s+2\s+4\s+2\s)"));
    EXPECT_FALSE(s2.contains("Francja"));
}

TEST_F(Druk_kt1, BlankFormHasNoFigures) {
    const report::Document d1 = Kt1_strona_1(Strona_1_kt1{});
    const QString s1 = pdf(d1);
    EXPECT_TRUE(ma(s1, R"(za miesiąc \.\.\.\.\s+200\.\.\.\.r\.)")) << s1.toStdString();
    EXPECT_EQ(kolka(d1), 0);
    const QString s2 = pdf(Kt1_strona_2(Strona_2_kt1{}));
    EXPECT_TRUE(s2.contains("Ogółem"));
    // Only the printed column numbers 0-9 remain.
    EXPECT_FALSE(ma(s2, R"(\d\d)")) << s2.toStdString();
}

TEST_F(Druk_kt1, FortyThreeLinesAtMost) {
    Strona_2_kt1 s;
    s.hotelowy = false;
    // Two countries more than the page holds; the totals still cover all 45, as they are passed in
    // and not summed from the printed lines.
    for (int i = 1; i <= 45; ++i) s.kraje.push_back({i, QStringLiteral("Kraj%1").arg(i), 1, 2, std::nullopt});
    s.suma_osob = 45;
    s.suma_noclegow = 90;
    const QString t = pdf(Kt1_strona_2(s));
    EXPECT_TRUE(ma(t, R"(43\s+Kraj43\s+1\s+2\s)")) << t.toStdString();
    EXPECT_TRUE(ma(t, R"(22\s+Kraj22\s)"));
    EXPECT_FALSE(t.contains("Kraj44"));
    EXPECT_TRUE(ma(t, R"(Ogółem\s+45\s+90\s)"));
}

TEST_F(Druk_kt1, RegisterBookLines) {
    sql("update FIRMA set MIASTO = 'Warszawa', LINIA_1 = 'HOTEL POD LIPAMI'");
    sql("update L_GOSCIE set PESEL = '80010112345', NR_DOK = 'ABC123456', MIASTO_GO = 'Kraków' where ID_GO = 1");
    Stanowisko s = st();
    const report::Document d =
        Ksiazka_do_wydruku(Przygotuj_ksiazke_meldunkowa(s, "2004-02-28", "2004-02-28", "2004-03-01"));
    const QString t = pdf(d);
    EXPECT_TRUE(t.contains("Wydruk z książki meldunkowej")) << t.toStdString();
    EXPECT_TRUE(t.contains("za okres od 2004-02-28 do 2004-02-28"));
    EXPECT_TRUE(t.contains("Warszawa 2004-03-01"));
    // Müller comes before Nowak although Nowak has bed 1: within a room the names decide. The dot
    // does not match a line break, so the dates must stand on the guest's own line.
    EXPECT_TRUE(ma(t, R"(1\s+Müller Hans\s+Niemcy.*2004-02-28\s+2004-03-02\s+101)"));
    EXPECT_TRUE(ma(t, R"(2\s+Nowak Jan\s+80010112345\s+ABC123456\s+Polska\s+-\s+Kraków)")) << t.toStdString();
    // An empty range prints the header and the headings.
    const QString pusta =
        pdf(Ksiazka_do_wydruku(Przygotuj_ksiazke_meldunkowa(s, "2004-03-01", "2004-03-01", "2004-03-01")));
    EXPECT_TRUE(pusta.contains("Nazwisko i imię"));
}

}  // namespace
