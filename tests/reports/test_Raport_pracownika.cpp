// The cash report by employee: KP and KW documents of one user or of all between two days and
// hours, their totals, the order of the lines and the refusals.
#include "platform/messages/Odmowa.h"
#include "reports/Raport_pracownika.h"
#include "tests/reports/Hotel_luty_2004.h"

#include <gtest/gtest.h>

namespace {

// Runs Przygotuj_raport_prac on a handful of cash documents and checks its lines, totals, refusals
// and print layout. SetUp adds two users, a company, an invoice and eight L_KASA rows to the hotel
// data of the base fixture, most of them placed on or just outside an edge of the period Maj. The
// tests then prepare the report for one user or for all and compare its columns, and the rows left
// in the temporary tables show whether a run replaced them or left them alone.
class Raport_prac : public Hotel_luty_2004 {
protected:
    void SetUp() override {
        Hotel_luty_2004::SetUp();
        sql("insert into UZYTKOWNICY (KOD_UZYT, NAME) values ('AN', 'Anna Nowak')");
        sql("insert into UZYTKOWNICY (KOD_UZYT, NAME) values ('JK', 'Jan Kowal')");
        sql("update FIRMA set MIASTO = 'Zakopane', LINIA_1 = 'Hotel Pod Giewontem'");
        // Longer than the report's column: the line keeps the first 38 characters, up to "Tatry
        // Zac", on screen and in print alike.
        sql("insert into L_FIRMY (ID_FI, NAZWA_FI_1) values (7, :N)",
            {{"N", QStringLiteral("Przedsiębiorstwo Turystyczne Tatry Zachodnie")}});  // 45 characters
        sql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, CALY_NR) values (50, 'FS', 'FS 1/2004')");
        kasa("KP", "2004-05-01", "08:00", "100.50", "AN", 7, 0, 50);
        kasa("KP", "2004-05-03", "23:59", "20.00", "AN", 0, 1);
        kasa("KW", "2004-05-02", "", "30.00", "AN");  // no hour: a day in between
        kasa("KP", "2004-05-01", "07:59", "7.00", "AN");
        kasa("KP", "2004-05-01", "", "5.00", "AN");  // no hour on the first day: not counted
        // One minute after the period ends at 23:59 on the 3rd.
        kasa("KP", "2004-05-04", "00:00", "3.00", "AN");
        kasa("KP", "2004-05-02", "10:00", "9.00", "JK");
        // BP is neither KP nor KW, so its 1000.00 enters no line and no total.
        kasa("BP", "2004-05-02", "10:00", "1000.00", "AN");
    }
    // A key of 0 means no company, guest or document. The amount is put into the statement as
    // text, so it must be written with a decimal point.
    static void kasa(const char* typ, const char* data, const char* godz, const char* wart, const char* kod,
                     int id_fi = 0, int id_go = 0, int id_dok = 0) {
        static int nr = 0;
        ++nr;
        sql(QStringLiteral("insert into L_KASA (TYP_DK, DATA, GODZ, CALY_NR_DK, WART, KOD_UZYT, ID_FI, ID_GO, ID_DOK,"
                           " TYTUL) values (:T, :D, :G, :N, %1, :K, %2, %3, %4, 'za pobyt')")
                .arg(wart)
                .arg(id_fi)
                .arg(id_go)
                .arg(id_dok),
            {{"T", typ}, {"D", data}, {"G", godz}, {"N", QStringLiteral("%1 %2/2004").arg(typ).arg(nr)}, {"K", kod}});
    }
    // The table name is spliced in because SQL takes no parameter in that place. The station is
    // the one st() gives when called without a name.
    static int wiersze_temp(const char* tabela) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(QStringLiteral("select count(*) from %1 where KOMP = 'TESTKOMP'").arg(tabela));
        q.open();
        return int(q.value(0).toLongLong());
    }
};

// Both ends are inclusive: the KP of 08:00 on the 1st and the one of 23:59 on the 3rd count, while
// 07:59 on the 1st does not.
const Okres_godzinowy Maj{"2004-05-01", "08:00", "2004-05-03", "23:59"};

QStringList kolumna(const Raport_pracownika& r, int k) {
    QStringList l;
    for (const QStringList& w : r.wiersze) l << w.at(k);
    return l;
}

TEST_F(Raport_prac, OneEmployeeAndEveryone) {
    Stanowisko s = st();
    const Raport_pracownika r = Przygotuj_raport_prac(s, "AN", Maj, "2004-05-10");
    EXPECT_EQ(r.c, "Raport kasowy  -  Anna Nowak");
    EXPECT_EQ(r.i, "za okres od  2004-05-01 godz. 08:00  do  2004-05-03 godz. 23:59");
    EXPECT_EQ(r.b, "Zakopane 2004-05-10");
    // Receipts are 100,50 + 20,00 = 120,50, and the balance is receipts less the single KW of
    // 30,00.
    EXPECT_EQ(QStringList({r.przychod.tekst(), r.rozchod.tekst(), r.stan().tekst()}),
              QStringList({"120,50", "30,00", "90,50"}));
    // Lines are ordered by document type first and by date within it, so the KW of the 2nd follows
    // the KP of the 3rd.
    EXPECT_EQ(kolumna(r, 1), QStringList({"KP", "KP", "KW"}));
    EXPECT_EQ(kolumna(r, 0), QStringList({"2004-05-01", "2004-05-03", "2004-05-02"}));
    ASSERT_EQ(r.wiersze.size(), 3u);
    EXPECT_EQ(r.wiersze[0], QStringList({"2004-05-01", "KP", "KP 1/2004", "Przedsiębiorstwo Turystyczne Tatry Zac",
                                         "100,50", "FS", "FS 1/2004", "za pobyt", "Anna Nowak"}));
    // With no company on the document the guest's name stands in its place; guest 1 comes from the
    // base fixture.
    EXPECT_EQ(r.wiersze[1].at(3), "Nowak Jan");
    EXPECT_EQ(wiersze_temp("TEMP_08"), 3);
    EXPECT_EQ(wiersze_temp("TEMP_07"), 1);

    // An empty code means every employee. Only the 9,00 of JK is added, so receipts grow from
    // 120,50 to 129,50.
    const Raport_pracownika w = Przygotuj_raport_prac(s, "", Maj, "2004-05-10");
    EXPECT_EQ(w.c, "Raport kasowy  -  Wszyscy");
    EXPECT_EQ(QStringList({w.przychod.tekst(), w.rozchod.tekst(), w.stan().tekst()}),
              QStringList({"129,50", "30,00", "99,50"}));
    EXPECT_EQ(kolumna(w, 8), QStringList({"Anna Nowak", "Jan Kowal", "Anna Nowak", "Anna Nowak"}));
    // Four and not seven: the second run replaced the three rows of the first.
    EXPECT_EQ(wiersze_temp("TEMP_08"), 4);

    // One day: both hours bound it; a period with nothing gives zeros and no lines.
    const Raport_pracownika d = Przygotuj_raport_prac(s, "", {"2004-05-01", "07:59", "2004-05-01", "08:00"}, "");
    // Within one type and day the hour decides, as the 07:59 document was stored later and still
    // comes first. The 5.00 without an hour stays out here too.
    EXPECT_EQ(kolumna(d, 4), QStringList({"7,00", "100,50"}));
    const Raport_pracownika n = Przygotuj_raport_prac(s, "AN", {"2004-06-01", "00:00", "2004-06-30", "23:59"}, "");
    EXPECT_TRUE(n.wiersze.empty());
    EXPECT_EQ(n.stan().tekst(), "0,00");
}

TEST_F(Raport_prac, RefusalsWriteNothing) {
    Stanowisko s = st();
    // Leaves three rows in TEMP_08, which every refusal below must leave as they are.
    Przygotuj_raport_prac(s, "AN", Maj, "");
    // Stands for a user removed after being picked from a list: the code no longer finds a name,
    // and the report refuses instead of coming out empty.
    sql("delete from UZYTKOWNICY where KOD_UZYT = 'JK'");
    struct Przypadek {
        QString kod;
        Okres_godzinowy o;
        QString komunikat;
    } przypadki[] = {
        {"AN", {"2004-05-01", "10:00", "2004-05-01", "09:59"}, "Nieprawidłowy okres !"},
        {"AN", {"2004-05-02", "00:00", "2004-05-01", "23:59"}, "Nieprawidłowy okres !"},
        {"AN", {"2004-05-01", "8:00", "2004-05-02", "23:59"}, "Nieprawidłowa godzina !"},
        {"AN", {"2004-05-01", "08:00", "2004-05-02", "24:00"}, "Nieprawidłowa godzina !"},
        {"JK", Maj, "Wybrany pracownik został usunięty. Wybierz go jeszcze raz z listy."},
    };
    // Hours need two digits and must lie within the day, so 8:00 and 24:00 are refused although
    // their periods run forward.
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.komunikat.toStdString());
        try {
            Przygotuj_raport_prac(s, c.kod, c.o, "");
            ADD_FAILURE() << "no refusal";
        } catch (const msg::Odmowa& e) {
            EXPECT_EQ(e.tekst(), c.komunikat);
        }
        EXPECT_EQ(wiersze_temp("TEMP_08"), 3);
    }
}

TEST_F(Raport_prac, PrintedOnTheCashReportLayout) {
    Stanowisko s = st();
    // Examines the laid-out document directly, without writing a PDF and reading it back.
    const report::Document d = Raport_prac_do_wydruku(Przygotuj_raport_prac(s, "AN", Maj, "2004-05-10"));
    QStringList t;
    for (const report::Item& it : d.pages.at(0))
        if (it.kind == report::Item::Kind::Text) t << it.text;
    for (const char* x : {"Raport kasowy  -  Anna Nowak", "Hotel Pod Giewontem", "Zakopane 2004-05-10", "120,50",
                          "30,00", "0,00", "90,50", "Stan obecny:", "Przedsiębiorstwo Turystyczne Tatry Zac"})
        EXPECT_TRUE(t.contains(x)) << x;
}

}  // namespace
