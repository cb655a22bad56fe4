// The room plan's queries and printout against a real database and real PDF files.
#include "core/Procedury.h"
#include "main/Plan_model.h"
#include "main/Plan_podpowiedz.h"
#include "main/ui/Plan_widok.h"
#include "main/ui/Plan_wydruk.h"
#include "tests/support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Runs pdftotext, where "-" sends the text to standard output, and waits up to 20 seconds. If the
// program cannot start the result is an empty string, on which a check for absent text would pass,
// so pair such checks with one for text that must be present.
QString pdf_tekst(const QString& plik) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), plik, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Builds a printout for January 2005 without a database. Rooms are numbered upwards from 101 with
// 2 places each, so 26 rooms end at 126 and 0 gives an empty list. The records stay empty for the
// test to fill in.
Wydruk_planu wydruk(int ile_pokoi) {
    Wydruk_planu w;
    w.rok = 2005;
    w.miesiac = 1;
    w.dzis = "2005-01-15";
    w.teraz = "10:30";
    for (int i = 0; i < ile_pokoi; ++i) w.pokoje.push_back({101 + i, 2});
    return w;
}

}  // namespace

TEST(PlanWydruk, TwentySixRoomsGiveTwoJobsTheSecondWithOneRow) {
    QTemporaryDir katalog;
    Wydruk_planu w = wydruk(26);
    w.rekordy[Wydr_rez_niepotwierdzona] = {{126, "2004-12-28", "2005-01-03", ""}};
    const QStringList pliki = Drukuj_plan(w, katalog.path());
    // Stops the test here on a wrong count, because both entries are indexed below.
    ASSERT_EQ(pliki.size(), 2);

    const QString pierwsza = pdf_tekst(pliki[0]);
    const QString druga = pdf_tekst(pliki[1]);
    for (const QString& t : {pierwsza, druga}) {
        // The extracted text may keep a run of spaces or shrink it to one, so both forms are
        // accepted.
        EXPECT_TRUE(t.contains(QStringLiteral("Styczeń   2005")) || t.contains(QStringLiteral("Styczeń 2005")))
            << t.left(200).toStdString();
        EXPECT_TRUE(t.contains("2005-01-15  10:30") || t.contains("2005-01-15 10:30"));
        for (const char* d : {"1", "9", "10", "31", "So", "Nd", "Pn", "Śr"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(d))) << d;
    }
    EXPECT_TRUE(pierwsza.contains("101"));
    EXPECT_TRUE(pierwsza.contains("125"));
    EXPECT_FALSE(pierwsza.contains("126"));
    EXPECT_TRUE(druga.contains("126"));
    EXPECT_FALSE(druga.contains("125"));
    EXPECT_FALSE(druga.contains("101"));

    // 25 rooms: one job.
    QTemporaryDir katalog2;
    EXPECT_EQ(Drukuj_plan(wydruk(25), katalog2.path()).size(), 1);
    // Without rooms there is no job at all, not an empty page. The directory still holds the
    // previous file, which does not matter because the returned list is what is checked.
    EXPECT_TRUE(Drukuj_plan(wydruk(0), katalog2.path()).isEmpty());
}

TEST(PlanWydruk, PageGeometryInPrinterPixels) {
    Wydruk_planu w = wydruk(26);
    w.rekordy[Wydr_rez_niepotwierdzona] = {{126, "2004-12-28", "2005-01-03", ""}};
    w.rekordy[Wydr_pobyt_aktualny] = {{126, "2005-01-20", "2005-02-04", ""}};
    // Room number 0 stands for the whole property, so this closure has to show in the row of room
    // 126 too.
    w.rekordy[Wydr_obiekt_nieczynny] = {{0, "2005-01-10", "2005-01-11", ""}};
    // Wide enough for the whole grid, whose right edge is at 300 + 95*31 = 3245.
    QImage img(3400, 600, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        // Pages count from 0, so page 1 holds only the 26th room, 126.
        Rysuj_strone_planu(p, w, 1);
    }
    // One room row: the frame closes at y = 300 + 80 - 1.
    EXPECT_EQ(img.pixelColor(150, 379), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(150, 390), QColor(Qt::white));
    // From before the month to the 3rd: from x = 300 to 40 pixels into day 3 (300 + 95*3 - 55).
    EXPECT_EQ(img.pixelColor(301, 340), QColor(255, 255, 0));
    // The bar's edge works out at x = 530. The checks at 529 and 531 stand on either side of it,
    // and y = 340 is the middle of the row.
    EXPECT_EQ(img.pixelColor(529, 340), QColor(255, 255, 0));
    EXPECT_NE(img.pixelColor(531, 340), QColor(255, 255, 0));
    // Into the next month: to the grid's right edge (300 + 95*31).
    EXPECT_EQ(img.pixelColor(3240, 340), QColor(255, 0, 0));
    // Closure of the property: 60 pixels into day 10 to 40 into day 11.
    EXPECT_EQ(img.pixelColor(300 + 95 * 9 + 61, 340), QColor(0, 0, 0));
    // Day 10 starts at 300 + 95*9 = 1155 and the closure at 1215, so 1216 is black and 1213 is not
    // yet.
    EXPECT_NE(img.pixelColor(300 + 95 * 9 + 58, 340), QColor(0, 0, 0));
}

// Fills the database with three rooms, one guest and a few reservations, stays and closures. The
// tests count bars by kind, so a row added here can change the expected numbers.
class PlanBaza : public testdb::DbTest {
protected:
    void SetUp() override {
        testdb::DbTest::SetUp();
        // Room 0 gets a row of its own, which the plan must leave out of its rooms. Matching on
        // NR_POK updates a room that already exists instead of failing on a duplicate.
        for (int nr : {0, 101, 102, 103})
            Wykonaj_sql("update or insert into L_POKOJE (NR_POK, MIEJSCA) values (:N, 2) matching (NR_POK)",
                        {{"N", nr}});
        Wykonaj_sql("insert into L_GOSCIE (ID_GO, NAZWA_GO) values (1, 'Kowalski Jan')");
        // The room is linked through L_POKREZ, so each reservation takes two inserts. The number,
        // such as 1/2005, and the deposit of 120.5 come back in the hint text.
        auto rez = [](int id, const char* od, const char* do_, const char* potw, const char* arch, int pokoj) {
            Wykonaj_sql(
                "insert into L_REZERWA (ID_REZ, DATA_ROZ, DATA_ZAK, ID_GO, POTWIERDZ, ARCH, CALY_NR_REZ, ZAL)"
                " values (:I, :A, :B, 1, :P, :R, :C, 120.5)",
                {{"I", id}, {"A", od}, {"B", do_}, {"P", potw}, {"R", arch}, {"C", QString("%1/2005").arg(id)}});
            Wykonaj_sql("insert into L_POKREZ (ID_REZ, NR_POK) values (:I, :N)", {{"I", id}, {"N", pokoj}});
        };
        rez(1, "2005-01-05", "2005-01-08", "Tak", "N", 101);
        rez(2, "2005-02-10", "2005-02-12", "Nie", "N", 102);
        rez(3, "2005-01-05", "2005-01-08", "Tak", "T", 103);  // archived: never drawn
        rez(4, "2005-03-01", "2005-03-03", "Tak", "N", 103);  // after the period end
        auto pob = [](int id, const char* od, const char* do_, const char* arch, const char* godz, int pokoj) {
            Wykonaj_sql(
                "insert into L_POBYT (ID_PB, DATA_ROZ, DATA_ZAK, GODZ_ZAK, ID_GO, ARCH, CALY_NR_PB, ROZLICZ)"
                " values (:I, :A, :B, :G, 1, :R, :C, 'N')",
                {{"I", id}, {"A", od}, {"B", do_}, {"G", godz}, {"R", arch}, {"C", QString("%1/2005").arg(id)}});
            Wykonaj_sql("insert into L_OBSADA (ID_PB, NR_POK, POZ, ID_GO) values (:I, :N, 1, 1)",
                        {{"I", id}, {"N", pokoj}});
        };
        pob(10, "2004-12-20", "2004-12-22", "N", "", 101);       // not archived: current
        pob(11, "2005-01-10", "2005-01-17", "T", "12:00", 101);  // checked out before its departure
        pob(12, "2005-01-02", "2005-01-04", "T", "10:00", 102);  // finished
        Wykonaj_sql("insert into L_BEZCZYN (NR_POK, DATA_ROZ, DATA_ZAK) values (0, '2005-01-20', '2005-01-21')");
        Wykonaj_sql("insert into L_BEZCZYN (NR_POK, DATA_ROZ, DATA_ZAK) values (103, '2005-01-22', '2005-01-24')");
    }
};

TEST_F(PlanBaza, QueriesGiveTheKindsAndSkipRoomZero) {
    TPlan_model m;
    m.Ustaw_miesiac(2005, 1);
    m.Wczytaj("2005-01-15", "11:00");
    ASSERT_EQ(m.Pokoje().size(), 3u);
    EXPECT_EQ(m.Pokoje()[0].nr_pok, 101);
    EXPECT_EQ(m.Pokoje()[0].Etykieta(), "101 (2)");
    // Only reservation 1 counts: 3 is archived and 4 starts after the period.
    EXPECT_EQ(m.Paski(Rez_potwierdzona).size(), 1u);
    EXPECT_EQ(m.Paski(Rez_niepotwierdzona).size(), 1u);
    // A checked-out stay is finished at once, also before the departure it names.
    EXPECT_EQ(m.Paski(Pobyt_aktualny).size(), 1u);
    EXPECT_EQ(m.Paski(Pobyt_zakonczony).size(), 2u);
    EXPECT_EQ(m.Paski(Pokoj_nieczynny).size(), 1u);
    EXPECT_EQ(m.Paski(Obiekt_nieczynny).size(), 3u);  // every room, not room 0
    const Pasek_planu& s = m.Paski(Rez_potwierdzona)[0];
    EXPECT_EQ(s.wiersz, 2);
    // Columns run on from the previous month: December takes 31, so 5 January falls in column 36
    // and 8 January in 39.
    EXPECT_EQ(s.kol_roz, 31 + 5);
    EXPECT_EQ(s.kol_zak, 31 + 8);
    EXPECT_EQ(s.nazwa, "Kowalski Jan");

    // A stay not checked out is current, also past its departure.
    m.Wczytaj("2005-02-20", "12:00");
    EXPECT_EQ(m.Paski(Pobyt_aktualny).size(), 1u);
    EXPECT_EQ(m.Paski(Pobyt_aktualny)[0].nazwa, "Kowalski Jan");

    // Another month reads another period.
    m.Naprzod();
    m.Naprzod();
    m.Wczytaj("2005-01-15", "12:00");
    // Reservation 4 comes into the period, while reservation 1 of January drops out.
    EXPECT_EQ(m.Paski(Rez_potwierdzona).size(), 1u);  // 1 March, room 103
    EXPECT_EQ(m.Paski(Pobyt_zakonczony).size(), 0u);
}

TEST_F(PlanBaza, HintLookupsAndPrintoutRead) {
    Dane_podpowiedzi d = Czytaj_podpowiedz(101, "2005-01-06", false);
    ASSERT_EQ(d.rezerwacje.size(), 1u);
    Podpowiedz_planu p = Oblicz_podpowiedz(d, 101, "2005-01-06", 2, false);
    EXPECT_EQ(p.linia1, "Rezerwacja potwierdzona nr 1/2005 na pokój 101       Zaliczka: 120,50 zł");
    EXPECT_EQ(p.nazwa, "Kowalski Jan");
    d = Czytaj_podpowiedz(103, "2005-01-20", false);
    p = Oblicz_podpowiedz(d, 103, "2005-01-20", 3, false);
    // Room 103's own closure starts only on the 22nd, so the hint for the 20th comes from the
    // record of room 0.
    EXPECT_EQ(p.linia1, "Obiekt nieczynny od dnia 2005-01-20 do dnia 2005-01-21");

    const Wydruk_planu w = Czytaj_wydruk_planu(2005, 1, 1);
    EXPECT_EQ(w.pokoje.size(), 3u);
    EXPECT_EQ(w.rekordy[Wydr_rez_potwierdzona].size(), 1u);
    // The printout keeps the property closure as a single record, where the model above makes one
    // bar for each of the three rooms.
    EXPECT_EQ(w.rekordy[Wydr_obiekt_nieczynny].size(), 1u);
}

TEST_F(PlanBaza, FullRedrawReadsOnlyWhileTheGridIsShown) {
    QWidget okno;
    // Declared after its parent so that it is destroyed first; in the other order the parent would
    // delete an object that lives on the stack.
    TPlan plan(&okno);
    plan.SG1->Model().Ustaw_miesiac(2005, 1);
    plan.hide();  // logged out
    plan.SG1->Zmiana_daty();
    EXPECT_TRUE(plan.SG1->Model().Pokoje().empty());
    // The parent window is not shown here, so isVisible() would stay false even now. What changes
    // is the widget's own hidden state, and reading has to follow that.
    plan.show();
    plan.SG1->Zmiana_daty();
    EXPECT_EQ(plan.SG1->Model().Pokoje().size(), 3u);
    EXPECT_EQ(plan.SG1->Lewa_kolumna(), 32);  // day 1 of the shown month
    plan.Legenda->Naprzod->click();           // February: read again
    EXPECT_EQ(plan.SG1->Model().Okres().m2, 2);
    EXPECT_EQ(plan.SG1->Model().Paski(Rez_niepotwierdzona).size(), 1u);
}
