/*
 * Drives the stay list, its archive and their dialogs through their click handlers, against a test
 * database. A test inserts rows with the fixture's helpers, commits, refreshes a list, makes one
 * stay current and calls a handler; it then compares the recorded messages, the widgets and the
 * tables with literal values. The windows are globals that find each other by name, and several of
 * them pass the chosen stay through the shared Wybrany_pobyt, which the dialogs checked here leave
 * at 0. Changes made by SQL reach a list only after Odswiez, so the order of insert, commit,
 * refresh and go_to matters.
 */
#include "core/Teksty.h"
#include "core/Trojki.h"
#include "core/Ustawienia.h"
#include "core/ui/Odswiezanie.h"
#include "core/ui/Uprawnienia.h"
#include "main/Plan_model.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "reservations/ui/Druk_rezerwacji.h"
#include "stays/Archiwum_pobytow.h"
#include "stays/Druk_pobytow.h"
#include "stays/Nowy_pobyt.h"
#include "stays/Wyjazd.h"
#include "stays/ui/Archiwum_pobytow.h"
#include "stays/ui/Informacja_pobyt.h"
#include "stays/ui/Pobyty.h"
#include "stays/ui/Usuwanie_pobytu.h"
#include "stays/ui/Wyjazd.h"
#include "tests/stays/PobytyFixture.h"
#include "tests/support/ListaStronami.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace {

// Builds a fresh set of windows for each test. Filters and sort orders are globals too, so they
// are put back before the windows are made; otherwise a filter left by one test would hide rows in
// the next.
class Okna : public PobytyTest {
protected:
    void SetUp() override {
        PobytyTest::SetUp();
        Ustaw_sortowanie_poczatkowe();
        Filtr_pobyt.czysc();
        Filtr_pobyt_ar.czysc();
        Program_gastronomiczny = "N";
        Centrala_telefoniczna = "N";
        Pobyt = new TPobyt;
        Pobyt_ar = new TPobyt_ar;
        Filtrowanie_pb = new TFiltrowanie_pb;
        Usuwanie_pb = new TUsuwanie_pb;
        Arch_pb = new TArch_pb;
        Wyjazd = new TWyjazd;
        Informowanie_pb = new TInformowanie_pb;
        Informacja_p_r = new TInformacja_p_r;
    }
    // Deletes the windows in the reverse order of their creation and nulls the globals, so that
    // nothing can reach a deleted window through them before the next SetUp.
    void TearDown() override {
        delete Informacja_p_r, delete Informowanie_pb, delete Wyjazd, delete Arch_pb, delete Usuwanie_pb;
        delete Filtrowanie_pb, delete Pobyt_ar, delete Pobyt;
        Informacja_p_r = nullptr, Informowanie_pb = nullptr, Wyjazd = nullptr, Arch_pb = nullptr;
        Usuwanie_pb = nullptr, Filtrowanie_pb = nullptr, Pobyt_ar = nullptr, Pobyt = nullptr;
        Filtr_pobyt.czysc();
        PobytyTest::TearDown();
    }
    // Returns the stay numbers in list order. fetchAll reads the rows not yet loaded and returns
    // the row count, so the result covers the entire list and not just its first page.
    QStringList listed(TLista* l) {
        QStringList out;
        for (int i = 0; i < l->Query1.fetchAll(); ++i)
            out << l->Query1.value(i, l->Query1.fieldIndex("CALY_NR_PB")).toString();
        return out;
    }
    // Makes the stay with this ID_PB the current row. A failed ASSERT_TRUE leaves only this
    // helper: the test is marked as failed but runs on with the old current row.
    void go_to(TLista* l, int id) { ASSERT_TRUE(l->Query1.locate("ID_PB", id)); }
};

// Without the settlement windows "Rozlicz" and "Rozlicz wiele" stay disabled with the hint, the
// right to settle granted or not; with them the right decides again.
TEST_F(Okna, SettlementCommandsWithoutTheirWindowsAreDisabledAndSayWhy) {
    // The user gets a row in each of the three tables, but the test changes only A20 of BLOKADA_A:
    // '1' grants the right to settle and '0' takes it away.
    for (const char* t : {"BLOKADA_A", "BLOKADA_B", "BLOKADA_C"})
        sql(QStringLiteral("insert into %1 (KOD_UZYT) values ('JAN')").arg(t));
    sql("update BLOKADA_A set A20 = '1' where KOD_UZYT = 'JAN'");
    commit();
    // Joins name, state and tooltip into one string per command, so that a single comparison
    // covers the buttons and the menu actions and a failure shows which of them differs.
    auto stan = [] {
        QStringList s;
        for (const char* n : {"Rozliczaj", "Rozliczaj2"}) {
            auto* b = Pobyt->findChild<QToolButton*>(n);
            s << QString(n) + (b->isEnabled() ? " on " : " off ") + b->toolTip();
        }
        for (const char* n : {"Rozliczpobyt1", "Rozliczwiele1"}) {
            auto* a = Pobyt->findChild<QAction*>(n);
            s << QString(n) + (a->isEnabled() ? " on " : " off ") + a->toolTip();
        }
        return s;
    };
    const QString hint = "Dostępne w kolejnej wersji programu";
    Zastosuj_uprawnienia("JAN");
    EXPECT_EQ(stan(), QStringList({"Rozliczaj off " + hint, "Rozliczaj2 off " + hint, "Rozliczpobyt1 off " + hint,
                                   "Rozliczwiele1 off " + hint}));
    // The right is kept apart from the state of the buttons: it is already true here, although the
    // commands are off because no settlement function has been set.
    EXPECT_TRUE(Pobyt->Prawo_rozliczania);
    // Empty functions are enough, since the commands only depend on whether the two are set. The
    // state is read after the rights have been applied again.
    Pobyt->Rozliczanie = Pobyt->Rozliczanie_wiele = [] {};
    Zastosuj_uprawnienia("JAN");
    EXPECT_EQ(stan(), QStringList({"Rozliczaj on Rozlicz", "Rozliczaj2 on Rozlicz wiele", "Rozliczpobyt1 on Rozlicz",
                                   "Rozliczwiele1 on Rozlicz wiele"}));
    sql("update BLOKADA_A set A20 = '0' where KOD_UZYT = 'JAN'");
    Zastosuj_uprawnienia("JAN");
    EXPECT_FALSE(Pobyt->Prawo_rozliczania);
    EXPECT_FALSE(Pobyt->Rozliczaj->isEnabled());
}

// The three stays are chosen so that number order, text order and name order can be told apart,
// and the current stay moves between the first and the last row with the clicks.
TEST_F(Okna, TitleClicksSortAndKeepTheCurrentStay) {
    Pb p;
    p.nr = 10, p.rok = 2005, p.id_go = guest("Bąk");
    stay(p);
    p.nr = 2, p.id_go = guest("Żak");
    const int dwa = stay(p);
    p.nr = 1, p.rok = 2006, p.id_go = guest("Adamek");
    stay(p);
    commit();
    Pobyt->Odswiez();
    // The order is by year and then by number as a number. Sorted as text the list would begin
    // with 1/2006, followed by 10/2005 and 2/2005.
    EXPECT_EQ(listed(Pobyt), QStringList({"2/2005", "10/2005", "1/2006"}));
    go_to(Pobyt, dwa);
    // The list is already sorted by this title, so the first click reverses it and the second one
    // turns it back.
    Pobyt->RxDBGrid1TitleBtnClick("CALY_NR_PB");
    EXPECT_EQ(listed(Pobyt), QStringList({"1/2006", "10/2005", "2/2005"}));
    // The stay was in row 0 and is now in row 2: the sort keeps the stay current, not the row
    // position.
    EXPECT_EQ(Pobyt->Query1.asInt("ID_PB"), dwa);
    Pobyt->RxDBGrid1TitleBtnClick("CALY_NR_PB");
    EXPECT_EQ(listed(Pobyt), QStringList({"2/2005", "10/2005", "1/2006"}));
    // A click on another title starts ascending: Adamek, Bąk, Żak. These rows happen to stand in
    // the same order as the descending numbers, but not in the order just before this click, so
    // the check still notices a click that does nothing.
    Pobyt->RxDBGrid1TitleBtnClick("NAZWA_GO");
    EXPECT_EQ(listed(Pobyt), QStringList({"1/2006", "10/2005", "2/2005"}));  // Ż ends the alphabet
    EXPECT_EQ(Pobyt->Query1.asInt("ID_PB"), dwa);
}

// "Rozl." shows a settled stay whose bar charges or calls of its period are still open (booked after
// its settlement) as "Tak !", while the switched-on module's bill can carry them; it sorts by the
// settled flag as before.
TEST_F(Okna, TheStayListMarksASettledStayWithChargesBookedAfterItsSettlement) {
    room(101, 2);
    room(102, 2);
    // A call in TELE carries only a telephone number, so room 101 needs this number for the call
    // inserted later to be matched with its stay.
    sql("update L_POKOJE set NR_TEL = '201' where NR_POK = 101");
    // Both modules start switched off, and the only VAT code in a group is A. The test then
    // switches on one module at a time to see which charges mark a stay.
    sql("update SYSTEM_2 set PR_GASTRO = 'N', CENTRALA = 'N', VAT_GASTRO_1 = 'A', VAT_GASTRO_2 = '',"
        " VAT_GASTRO_3 = ''");
    const int a = stay({.nr = 1, .od = "2004-03-10", .do_ = "2004-03-13", .pokoje = {101}, .rozlicz = "T"});
    stay({.nr = 2, .od = "2004-03-10", .do_ = "2004-03-13", .pokoje = {102}, .rozlicz = "T"});
    stay({.nr = 3, .od = "2004-03-13", .do_ = "2004-03-15", .pokoje = {101}});
    // Open: a bar charge of group A and one of no group in stay 1's period, a call on its last day;
    // one in stay 3's period, not settled either.
    sql("insert into BAR (DATA_BAR, GODZ_BAR, NR_POK, KOD_VAT, WART_B) values ('2004-03-11', '20:00', 101, 'X', 1)");
    // The 14th lies after the end of stay 1 and within stay 3 in the same room. Stay 3 is not
    // settled, so this charge must leave it at plain "Nie" and must not mark stay 1.
    sql("insert into BAR (DATA_BAR, GODZ_BAR, NR_POK, KOD_VAT, WART_B) values ('2004-03-14', '20:00', 101, 'A', 1)");
    commit();
    // Reads column 5 as the grid displays it, because the mark belongs to the shown text. It
    // refreshes first, since the charges and the module switches change in the database behind the
    // list.
    const auto rozl = [] {
        Pobyt->Odswiez();
        QStringList w;
        const ui::DataSetModel& m = Pobyt->RxDBGrid1->dataModel();
        for (int r = 0; r < m.rowCount(); ++r) w << m.data(m.index(r, 5), Qt::DisplayRole).toString();
        return w;
    };
    EXPECT_EQ(rozl(), QStringList({"Tak", "Tak", "Nie"}));
    sql("update SYSTEM_2 set PR_GASTRO = 'T'");
    commit();
    EXPECT_EQ(rozl(), QStringList({"Tak", "Tak", "Nie"}));  // a VAT code of no group
    // Code A, on the 12th, in room 101: it falls within stay 1 (10th to 13th) and into a VAT
    // group, so stay 1 is marked. Stay 2 has the same dates but room 102 and keeps "Tak".
    sql("insert into BAR (DATA_BAR, GODZ_BAR, NR_POK, KOD_VAT, WART_B) values ('2004-03-12', '20:00', 101, 'A', 1)");
    commit();
    EXPECT_EQ(rozl(), QStringList({Rozliczony_z_oplatami, "Tak", "Nie"}));
    // Settling the bar charge takes away the first reason for the mark, so that whatever marks the
    // stay from here on can only be the call.
    sql("update BAR set ROZLICZ = 'T' where DATA_BAR = '2004-03-12'");
    sql("insert into TELE (DATA_TEL, GODZ_TEL, NR_TEL, KOSZT) values ('2004-03-13', '11:59', '201', 1)");
    commit();
    EXPECT_EQ(rozl(), QStringList({"Tak", "Tak", "Nie"}));  // the calls are off
    sql("update SYSTEM_2 set CENTRALA = 'T'");
    commit();
    EXPECT_EQ(rozl(), QStringList({Rozliczony_z_oplatami, "Tak", "Nie"}));
    go_to(Pobyt, a);
    // Sorting uses the stored flag, where N comes before T, so stay 3 leads. Stays 1 and 2 both
    // hold T and follow by number; the mark on stay 1 does not set it apart.
    Pobyt->RxDBGrid1TitleBtnClick("ROZLICZ");
    EXPECT_EQ(listed(Pobyt), QStringList({"3/2004", "1/2004", "2/2004"}));
    EXPECT_EQ(Pobyt->Query1.asInt("ID_PB"), a);
}

// Stays with every kind of value a title sorts by: ties, empty values, Polish letters, a missing
// renter or user, notes alike in their first words; a fifth archived. Each list read in pages,
// forwards and backwards, gives the rows of its plain statement in the same order, for every
// title both ways, and counts them as the statement does.
TEST_F(Okna, PagedListsMatchThePlainStatementForEveryTitle) {
    QList<int> goscie;
    for (const char* n : {"Łukasz Ćma", "Lis Adam", "Żak Ewa", "Zając Jan", "Ćwik Ola"}) goscie << guest(n);
    sql("insert into UZYTKOWNICY (KOD_UZYT, NAME) values ('ZOS', 'Żaneta')");
    // Makes 400 stays from remainders of the counter, with a different divisor for most columns so
    // that ties in one column are split differently in another. A decode without a default gives
    // null, for instance ROZLICZ when i = 2, and the guest becomes 0 when i = 5. NR_PB falls while
    // ID_PB is handed out, so number order is not the order of insertion.
    sql(QString("execute block as declare i integer = 0; begin while (i < 400) do begin"
                " insert into L_POBYT (DATA_ROZ, DATA_ZAK, ID_GO, ZAL, PRZEWID, ARCH, LISTA_POK, ROZLICZ, NR_PB, ROK,"
                " CALY_NR_PB, KOD_UZYT, UWAGI_PB) values ("
                " '2004-05-' || lpad(1 + mod(:i, 7), 2, '0'), '2004-06-' || lpad(1 + mod(:i * 3, 5), 2, '0'),"
                " decode(mod(:i, 6), 0, %1, 1, %2, 2, %3, 3, %4, 4, %5, 0), mod(:i, 3) * 100,"
                " iif(mod(:i, 9) = 0, null, mod(:i, 4) * 50), iif(mod(:i, 5) = 0, 'T', 'N'),"
                " iif(mod(:i, 8) = 0, null, mod(:i, 11) || ',' || mod(:i, 3)), decode(mod(:i, 3), 0, 'T', 1, 'N'),"
                " 400 - :i, 2004 + mod(:i, 3), (400 - :i) || '/' || (2004 + mod(:i, 3)),"
                " decode(mod(:i, 4), 0, 'ADM', 1, 'ZOS', 2, 'XYZ'),"
                " iif(mod(:i, 6) = 0, null, 'Uwagi do pobytu ' || mod(:i * 7, 13)));"
                " i = i + 1; end end")
            .arg(goscie[0])
            .arg(goscie[1])
            .arg(goscie[2])
            .arg(goscie[3])
            .arg(goscie[4]));
    commit();
    for (const bool archiwum : {false, true}) {
        // The cast gives the conditional a common type; pointers to two different window classes
        // would not compile there.
        TLista* lista = archiwum ? static_cast<TLista*>(Pobyt_ar) : Pobyt;
        for (const ui::GridColumn& k : lista->Opis().kolumny) {
            for (const QString kierunek : {"", " DESC"}) {
                const QString sortowanie = k.field + kierunek;
                SCOPED_TRACE((lista->Opis().klasa + " " + sortowanie).toStdString());
                // The plain statement is the yardstick. ID_PB is added in the direction of the
                // title, so that rows with equal values have one defined order; the paged list
                // must break ties in the same way.
                const QList<qint64> oczekiwane = testlist::plain(
                    Proc->IBDatabase1, Proc->IBTransaction1,
                    Zapytanie_pobytow(archiwum, {}, sortowanie) + ", L_POBYT.ID_PB" + kierunek, "ID_PB");
                // Every fifth of the 400 stays is archived: 400 / 5 = 80, which leaves 320 current
                // ones.
                ASSERT_EQ(oczekiwane.size(), archiwum ? 80 : 320);
                *lista->Sortowanie() = sortowanie;
                lista->Odswiez();
                // The query has to be in list mode, or the two comparisons below would say nothing
                // about reading in pages.
                ASSERT_TRUE(lista->Query1.isList());
                EXPECT_EQ(testlist::forwards(lista->Query1, "ID_PB"), oczekiwane);
                // Refreshed once more, so that the backward read does not lean on rows the forward
                // read has already loaded.
                lista->Odswiez();
                EXPECT_EQ(testlist::backwards(lista->Query1, "ID_PB"), oczekiwane);
            }
        }
    }
}

// A find searches the kept joined texts through their three-letter pieces, and the texts
// themselves where they did not fit: long notes, a text across two columns, a renamed guest,
// Polish letters in either case; changed notes, an archived stay and a deleted one follow. The
// hits lie past the rows a find looks at first.
TEST_F(Okna, FindSearchesTheJoinedTextsAndLongNotes) {
    // These 600 stays begin on 1 May and match none of the searched texts. The stays looked for
    // begin on later days, so sorting by DATA_ROZ puts them behind all the filler rows.
    sql("execute block as declare i integer = 0; begin while (i < 600) do begin"
        " insert into L_POBYT (DATA_ROZ, DATA_ZAK, ARCH, NR_PB, ROK, CALY_NR_PB, UWAGI_PB)"
        " values ('2004-05-01', '2004-05-03', 'N', 100 + :i, 2004, (100 + :i) || '/2004', 'inne');"
        " i = i + 1; end end");
    Pb p;
    p.id_go = guest("Żółw Adam");
    QList<qint64> id;
    for (const QString& uwagi :
         {QString("krótkie szukany"), QString(300, QChar('x')) + "Szukany", QString("nic"), QString("nic")}) {
        // The default number is 1, so the four stays get the numbers 2 to 5 and begin on 2 to 5
        // May. That makes id[2] the stay 4/2004.
        p.nr++, p.od = QString("2004-05-0%1").arg(p.nr), p.uwagi = uwagi;
        id << stay(p);
    }
    // The rename touches only the guest's row, after the stays were saved. From here on "szukany"
    // matches all four stays through their renter, including the two whose notes are just "nic".
    sql("update L_GOSCIE set NAZWA_GO = 'Żółw Szukany' where ID_GO = :G", {{"G", p.id_go}});
    commit();
    // Returns the IDs of the hits in list order. find gives the row of the next hit from a
    // starting row, or a negative number when there is none; starting again at w + 1 takes each
    // hit once.
    auto trafienia = [&](TLista* lista, const QString& tekst) {
        *lista->Sortowanie() = "DATA_ROZ";
        lista->Odswiez();
        const QString szukany = tekst.toUpper();
        // Decides whether a row really contains the text. The column values are joined without a
        // separator, which is what lets a hit run from the end of one column into the next; both
        // sides are put in upper case to ignore case.
        auto pasuje = [&](const std::vector<QVariant>& v) {
            QString t;
            for (const QVariant& x : v) t += x.toString();
            return t.toUpper().contains(szukany);
        };
        const QStringList& kolumny = lista->Opis().kolumny_szukania;
        QList<qint64> out;
        for (int w = lista->Query1.find(kolumny, tekst, pasuje, 0); w >= 0;
             w = lista->Query1.find(kolumny, tekst, pasuje, w + 1))
            out << lista->Query1.value(w, lista->Query1.fieldIndex("ID_PB")).toLongLong();
        return out;
    };
    // Each find as the saves left the pieces (queued) and once they are written.
    for (const char* stan : {"queued", "written"}) {
        SCOPED_TRACE(stan);
        EXPECT_EQ(trafienia(Pobyt, "szukany"), (QList<qint64>{id[0], id[1], id[2], id[3]}));
        // Only id[1] has an x directly before "Szukany", and that place comes after 300 other
        // characters of its notes.
        EXPECT_EQ(trafienia(Pobyt, "xSZUK"), (QList<qint64>{id[1]}));
        EXPECT_EQ(trafienia(Pobyt, "ŻÓŁW sz"), (QList<qint64>{id[0], id[1], id[2], id[3]}));
        EXPECT_EQ(trafienia(Pobyt, "4/2004nic"), (QList<qint64>{id[2]}));  // number into notes
        EXPECT_EQ(trafienia(Pobyt, "brak"), QList<qint64>{});
        // Writes the queued pieces, so the second turn of the loop searches with them in place.
        // Only a negative result fails, because the second turn may find nothing left to write.
        EXPECT_GT(Uzupelnij_trojki(Proc->IBDatabase1), -1);
    }
    sql("update L_POBYT set UWAGI_PB = 'inaczej' where ID_PB = :P", {{"P", id[2]}});
    sql("update L_POBYT set ARCH = 'T' where ID_PB = :P", {{"P", id[3]}});
    // The long notes change from x to y, so the old text must stop matching and the new one must
    // match, again both before and after the pieces are written.
    sql("update L_POBYT set UWAGI_PB = :U where ID_PB = :P", {{"P", id[1]}, {"U", QString(300, QChar('y'))}});
    commit();
    for (const char* stan : {"queued", "written"}) {
        SCOPED_TRACE(stan);
        EXPECT_EQ(trafienia(Pobyt, "nic"), QList<qint64>{});
        EXPECT_EQ(trafienia(Pobyt, "inaczej"), QList<qint64>{id[2]});
        EXPECT_EQ(trafienia(Pobyt, "xSZUK"), QList<qint64>{});
        EXPECT_EQ(trafienia(Pobyt, "yyyy"), QList<qint64>{id[1]});
        // The archived stay leaves the hits of the current list and turns up in those of the
        // archive, with its notes unchanged.
        EXPECT_EQ(trafienia(Pobyt_ar, "nic"), QList<qint64>{id[3]});
        EXPECT_GT(Uzupelnij_trojki(Proc->IBDatabase1), -1);
    }
    sql("delete from L_POBYT where ID_PB = :P", {{"P", id[2]}});
    commit();
    // A turn writes a part of the queue; the turns that follow write the rest.
    int zapisane = 0;
    // Runs until a turn writes nothing. A negative result would end the loop as well, so the empty
    // queue checked below is what proves that the work was finished.
    for (int n; (n = Uzupelnij_trojki(Proc->IBDatabase1)) > 0;) zapisane += n;
    EXPECT_GT(zapisane, 0);
    EXPECT_EQ(number("select count(*) from L_POBYT_TRI where ID_PB = :P", {{"P", id[2]}}), 0);
    EXPECT_EQ(number("select count(*) from TROJKI_ZALEGLE"), 0);
}

// Another workstation saves a stay that sorts before the current row: the refresh on its event
// shows it and keeps the current stay.
TEST_F(Okna, RefreshAfterAnotherWorkstationsSaveKeepsTheCurrentRow) {
    // The numbers are the even ones from 2 to 600 and the dates are all alike, so the number alone
    // decides the row: number n stands in row n / 2 - 1.
    sql("execute block as declare i integer = 0; begin while (i < 300) do begin"
        " insert into L_POBYT (DATA_ROZ, DATA_ZAK, ARCH, NR_PB, ROK, CALY_NR_PB)"
        " values ('2004-05-10', '2004-05-12', 'N', 2 * :i + 2, 2004, (2 * :i + 2) || '/2004');"
        " i = i + 1; end end");
    commit();
    TOdswiezanie odswiezanie(Proc);
    Pobyt->Powiaz(&odswiezanie);
    Pobyt->show();
    Pobyt->Odswiez();
    const qint64 biezacy = number("select ID_PB from L_POBYT where NR_PB = 500");
    ASSERT_TRUE(Pobyt->Idz_do(biezacy));
    // Number 500 stands in row 500 / 2 - 1 = 249.
    ASSERT_EQ(Pobyt->Query1.currentRow(), 249);
    // Saved by another process, so this program's own windows have no part in the change and learn
    // of it only through the event.
    ASSERT_TRUE(testdb::runInOtherProcess(path,
                                          "insert into L_POBYT (DATA_ROZ, DATA_ZAK, ARCH, NR_PB, ROK, CALY_NR_PB)"
                                          " values ('2004-05-10', '2004-05-12', 'N', 101, 2004, '101/2004')"));
    // The handler is called directly with the event's name, so the test need not wait for the
    // database to deliver it.
    odswiezanie.IBEvents1EventAlert("POBYT");
    EXPECT_EQ(Pobyt->Query1.asInt("ID_PB"), biezacy);
    // Number 101 goes in after 100, which is in row 49, and takes row 50. The rows behind it move
    // down by one, so the current stay goes from 249 to 250 and the list grows to 301.
    EXPECT_EQ(Pobyt->Query1.currentRow(), 250);
    EXPECT_EQ(Pobyt->Query1.fetchAll(), 301);
    EXPECT_EQ(Pobyt->Query1.value(50, Pobyt->Query1.fieldIndex("CALY_NR_PB")).toString(), "101/2004");
}

TEST_F(Okna, FilterDialogNarrowsTheListAndShowsItsStatus) {
    Pb p;
    p.nr = 1, p.rozlicz = "T";
    stay(p);
    p.nr = 2, p.rozlicz = "N";
    stay(p);
    commit();
    Pobyt->Odswiez();
    Pobyt->FiltrujClick();
    EXPECT_EQ(Filtrowanie_pb->Wybor1->currentText(), "Rozliczone");
    // The second entry selects the stays not settled, here 2/2004. The check box decides whether
    // this condition counts at all.
    Filtrowanie_pb->Wybor1->setCurrentIndex(1);
    Filtrowanie_pb->CB1->setChecked(true);
    Filtrowanie_pb->Button1Click();
    EXPECT_EQ(listed(Pobyt), QStringList({"2/2004"}));
    EXPECT_EQ(Pobyt->Pasek_panel0->text(), Filtr_aktywny);
    // Only the check box is cleared; the chosen entry stays as it was, and the list is still
    // complete again.
    Filtrowanie_pb->CB1->setChecked(false);
    Filtrowanie_pb->Button1Click();
    EXPECT_EQ(listed(Pobyt), QStringList({"1/2004", "2/2004"}));
    EXPECT_TRUE(Pobyt->Pasek_panel0->text().isEmpty());
}

// With no row there is no current stay, so each handler has to return before it shows a message or
// opens a window.
TEST_F(Okna, EmptyListHandlersDoNothing) {
    Pobyt->Odswiez();
    msg::MessageRecorder rec;
    Pobyt->UsuwajClick();
    Pobyt->WyjezdzajClick();
    Pobyt->InformujClick();
    Pobyt_ar->Odswiez();
    Pobyt_ar->CofajClick();
    Pobyt_ar->Info_dokClick();
    EXPECT_TRUE(rec.texts().isEmpty());
    EXPECT_FALSE(Usuwanie_pb->isVisible() || Arch_pb->isVisible() || Wyjazd->isVisible() ||
                 Informowanie_pb->isVisible());
}

TEST_F(Okna, DeleteCommandArchivesAStayWithAdvancesAndDeletesOneWithout) {
    const int z_zaliczka = stay({});
    // KP adds to the advances and KW takes from them: 100 - 40 = 60, the amount in the message
    // below.
    cash(z_zaliczka, "KP", "100");
    cash(z_zaliczka, "KW", "40");
    Pb p;
    p.nr = 2;
    const int bez = stay(p);
    commit();
    Pobyt->Odswiez();

    go_to(Pobyt, z_zaliczka);
    {
        msg::MessageRecorder rec;
        Pobyt->UsuwajClick();
        EXPECT_EQ(rec.texts(), QStringList({QString("Na pobyt nr %1 przyjęto zaliczkę w kwocie 60,00 zł !  Pobyt ten "
                                                    "zostanie przeniesiony do archiwum !")
                                                .arg(z_zaliczka)}));
    }
    ASSERT_TRUE(Arch_pb->isVisible());
    EXPECT_FALSE(Usuwanie_pb->isVisible());
    // Button1 carries out the archiving, so the focus or the default has to be on the other
    // button; a stray Enter then does not archive the stay.
    EXPECT_TRUE(Arch_pb->Button2->hasFocus() || Arch_pb->Button2->isDefault());
    Wybrany_pobyt = bez;  // another window changes the shared value: the confirmation keeps its stay
    Arch_pb->Button1Click();
    EXPECT_FALSE(Arch_pb->isVisible());
    EXPECT_EQ(Wybrany_pobyt, 0);
    // The first row is the stay with the advances, now archived. The second is the one put into
    // Wybrany_pobyt meanwhile, and it must remain current.
    EXPECT_EQ(column("select ARCH from L_POBYT order by ID_PB", "ARCH"), QStringList({"T", "N"}));

    Pobyt->Odswiez();
    go_to(Pobyt, bez);
    {
        msg::MessageRecorder rec;
        Pobyt->UsuwajClick();
        EXPECT_TRUE(rec.texts().isEmpty());
    }
    ASSERT_TRUE(Usuwanie_pb->isVisible());
    Usuwanie_pb->Button1Click();
    EXPECT_EQ(number("select count(*) from L_POBYT where ID_PB = :ID", {{"ID", bez}}), 0);
    EXPECT_EQ(Wybrany_pobyt, 0);
}

TEST_F(Okna, CheckOutWindowRefusesUnsettledWarnsEarlyAndAsksForCleaning) {
    room(101, 2);
    sql("update L_POKOJE set STAN_POK = 'OK'");
    Pb p;
    // The stay runs from today to tomorrow, so a check-out today is before the declared end and
    // brings up the warning.
    p.od = Data_dzis(), p.do_ = Nastepny_dzien(Data_dzis()), p.pokoje = {101}, p.rozlicz = "N";
    const int id = stay(p);
    commit();
    Pobyt->Odswiez();
    {
        msg::MessageRecorder rec;
        Pobyt->WyjezdzajClick();
        EXPECT_EQ(rec.texts(), QStringList({Pobyt_nierozliczony}));
        EXPECT_FALSE(Wyjazd->isVisible());
    }
    sql("update L_POBYT set ROZLICZ = 'T'");
    commit();
    Pobyt->Odswiez();
    {
        msg::MessageRecorder rec;
        Pobyt->WyjezdzajClick();
        // The early departure is only a warning: the window opens all the same, whereas for the
        // unsettled stay it remained closed.
        EXPECT_EQ(rec.texts(), QStringList({Wyjazd_przed_terminem}));
    }
    ASSERT_TRUE(Wyjazd->isVisible());
    EXPECT_EQ(Wyjazd->windowTitle(), "Zakończenie pobytu nr 1/2004");
    EXPECT_EQ(Wyjazd->Label1->text(), "Pobyt od  " + p.od + "  do  ");
    // The guest leaves before the declared day: today is proposed.
    EXPECT_EQ(Data_z_pola(Wyjazd->Datownik2->date()), Data_dzis());

    // A departure before the arrival is refused before the question; the window stays open.
    Wyjazd->Datownik2->setDate(Data_z_tekstu(p.od).addDays(-1));
    {
        msg::MessageRecorder rec;
        // The refusal has to come out through msg::guarded as the one recorded message, without
        // the question about cleaning.
        msg::guarded([] { Wyjazd->Button1Click(); });
        EXPECT_EQ(rec.texts(), QStringList({Zla_data_wyjazdu}));
        EXPECT_TRUE(Wyjazd->isVisible());
    }
    // Leaving on the day of arrival is allowed, so this is the earliest date the window accepts.
    Wyjazd->Datownik2->setDate(Data_z_tekstu(p.od));
    {
        // The answer Yes is what sets the room to "Sprzątanie" below; the next test answers No and
        // its rooms keep "OK".
        msg::MessageRecorder rec(msg::Answer::Yes);
        Wyjazd->Button1Click();
        EXPECT_EQ(rec.texts(), QStringList({Pytanie_sprzatania}));
    }
    EXPECT_FALSE(Wyjazd->isVisible());
    EXPECT_EQ(Wybrany_pobyt, 0);
    EXPECT_EQ(column("select ARCH || DATA_ZAK X from L_POBYT where ID_PB = :ID", "X", {{"ID", id}}),
              QStringList({"T" + p.od}));
    EXPECT_EQ(column("select STAN_POK from L_POKOJE where NR_POK = 101", "STAN_POK"), QStringList({"Sprzątanie"}));

    // The archive restores it after its question.
    Pobyt_ar->Odswiez();
    EXPECT_EQ(listed(Pobyt_ar), QStringList({"1/2004"}));
    {
        msg::MessageRecorder rec(msg::Answer::Yes);
        Pobyt_ar->CofajClick();
        EXPECT_EQ(rec.texts(), QStringList({Pytanie_wycofania_pobytu}));
    }
    EXPECT_TRUE(listed(Pobyt_ar).isEmpty());
}

// After the check-out the rooms are free in the room list and the room plan draws the stay as
// finished, as its hint says, whether it ended today or on a later day the user chose; the stay
// next door and its room stay as they were.
TEST_F(Okna, CheckedOutStayFreesItsRoomsAndIsFinishedOnThePlan) {
    room(101, 2), room(102, 1), room(103, 1);
    sql("update L_POKOJE set STAN_POK = 'OK'");
    const QString dzis = Data_dzis();
    const QDate d = Data_z_tekstu(dzis);
    Pb p;
    // Today lies inside the stay, two days after its start and three before its end, so the rooms
    // count as occupied and both departure days tried below are early ones.
    p.od = Data_z_pola(d.addDays(-2)), p.do_ = Data_z_pola(d.addDays(3)), p.pokoje = {101, 102}, p.rozlicz = "T";
    p.id_go = guest("Nowak Piotr");
    const int wyjezdza = stay(p);
    p.nr = 2, p.pokoje = {103}, p.id_go = guest("Lis Ewa");
    const int zostaje = stay(p);
    {
        // Works out the rooms' STATUS from the stays just inserted, so that the test starts with
        // occupied rooms.
        Stanowisko st{Proc->IBDatabase1, Proc->IBTransaction1, "ADM", "TESTKOMP"};
        Aktualizuj_stan_pokoi(st, {101, 102, 103});
    }
    commit();
    // Joins number, STATUS and STAN_POK: "101ZOK" is room 101 with status Z and state OK. Z stands
    // for an occupied room here and W for a freed one.
    const auto stan = [this] {
        return column("select NR_POK || STATUS || STAN_POK X from L_POKOJE where NR_POK > 0 order by NR_POK", "X");
    };
    ASSERT_EQ(stan(), QStringList({"101ZOK", "102ZOK", "103ZOK"}));
    // Loads a new model on each call, so the bars come from the database as it is now and not from
    // an earlier load.
    const auto na_planie = [&](int rodzaj) {
        TPlan_model m;
        m.Ustaw_miesiac(d.year(), d.month());
        m.Wczytaj();
        QStringList nazwy;
        for (const Pasek_planu& s : m.Paski(rodzaj)) nazwy << QString::number(s.nr_pok) + " " + s.nazwa;
        return nazwy;
    };
    ASSERT_EQ(na_planie(Pobyt_aktualny), QStringList({"101 Nowak Piotr", "102 Nowak Piotr", "103 Lis Ewa"}));

    for (const bool dzis_wyjezdza : {true, false}) {
        SCOPED_TRACE(dzis_wyjezdza);
        // Makes the stay current again with its declared end, so that the second turn does not
        // begin with the stay archived by the first.
        sql("update L_POBYT set ARCH = 'N', DATA_ZAK = :DO where ID_PB = :ID", {{"DO", p.do_}, {"ID", wyjezdza}});
        commit();
        Pobyt->Odswiez();
        go_to(Pobyt, wyjezdza);
        {
            // The warning about leaving early appears here as well; the recorder takes it, and its
            // text is checked in the test before.
            msg::MessageRecorder rec;
            Pobyt->WyjezdzajClick();
        }
        ASSERT_TRUE(Wyjazd->isVisible());
        // Left as proposed the guest leaves today; a later day is the user's choice.
        if (!dzis_wyjezdza) Wyjazd->Datownik2->setDate(d.addDays(1));
        {
            msg::MessageRecorder rec(msg::Answer::No);
            Wyjazd->Button1Click();
        }
        EXPECT_EQ(column("select ARCH || DATA_ZAK X from L_POBYT where ID_PB = :ID", "X", {{"ID", wyjezdza}}),
                  QStringList({"T" + Data_z_pola(dzis_wyjezdza ? d : d.addDays(1))}));
        // Rooms 101 and 102 are free in both turns, even when the chosen departure is tomorrow,
        // and room 103 of the other stay keeps its status.
        EXPECT_EQ(stan(), QStringList({"101WOK", "102WOK", "103ZOK"}));
        EXPECT_EQ(na_planie(Pobyt_aktualny), QStringList({"103 Lis Ewa"}));
        EXPECT_EQ(na_planie(Pobyt_zakonczony), QStringList({"101 Nowak Piotr", "102 Nowak Piotr"}));
    }
    EXPECT_EQ(column("select ARCH || DATA_ZAK X from L_POBYT where ID_PB = :ID", "X", {{"ID", zostaje}}),
              QStringList({"N" + p.do_}));
}

TEST_F(Okna, ArchiveDocumentCommandTellsHowTheStayWasSettled) {
    Pb p;
    // The three archived stays differ in ID_DOK: -2 is a stay without a document, -1 one at the
    // company's cost, and 0 one whose document is missing. Only the last can be linked.
    p.arch = "T", p.id_dok = -2;
    stay(p);
    p.nr = 2, p.id_dok = -1;
    stay(p);
    p.nr = 3, p.id_dok = 0;
    const int bez = stay(p);
    commit();
    int wiazany = 0;
    // Both functions hold references to locals of this test, while the window lives on until
    // TearDown; nothing may call them once the test body has ended.
    Pobyt_ar->Wiazanie = [&](int id) { wiazany = id; };
    bool prawo = false;
    Pobyt_ar->Prawo_wiazania = [&] { return prawo; };
    Pobyt_ar->Odswiez();
    // Row to select, right to link, and expected messages. Row 2 comes twice: without the right
    // the user is only told, with it the question is asked, and the answer Yes calls Wiazanie with
    // the stay's ID.
    const struct {
        int wiersz;
        bool prawo;
        QStringList teksty;
    } przypadki[] = {
        {0, false, {Pobyt_bez_dokumentu}},
        {1, false, {Pobyt_koszt_firmy}},
        {2, false, {Brak_dokumentu_pobytu}},
        {2, true, {Pytanie_wiazania}},
    };
    for (const auto& c : przypadki) {
        prawo = c.prawo;
        Pobyt_ar->Query1.moveTo(c.wiersz);
        msg::MessageRecorder rec(msg::Answer::Yes);
        Pobyt_ar->Info_dokClick();
        EXPECT_EQ(rec.texts(), c.teksty);
    }
    EXPECT_EQ(wiazany, bez);
}

TEST_F(Okna, InformationShowsRoomsOneByOneAndGuestsStaysFollowOccupancy) {
    for (int nr : {103, 101, 102}) room(nr, 2);
    const int jan = guest("Jan"), ewa = guest("Ewa");
    Pb p;
    // The rooms are given out of order on purpose: the window goes through them by number, so it
    // has to open at 101 and end at 103.
    p.pokoje = {103, 101, 102}, p.id_go = jan, p.rozl = "B";
    const int id = stay(p);
    // Puts Ewa into the second bed of room 101 with a charge of 2.5, shown as "2,50". She is not
    // the renter, so the search for her stays below can find this one only through its beds.
    sql("update L_OBSADA set ID_GO = :G, KWOTA_TK = 2.5 where ID_PB = :ID and NR_POK = 101 and POZ = 2",
        {{"G", ewa}, {"ID", id}});
    commit();
    Pobyt->Odswiez();
    Pobyt->InformujClick();
    ASSERT_TRUE(Informowanie_pb->isVisible());
    EXPECT_EQ(Informowanie_pb->windowTitle(), "Informacja o zadeklarowanym pobycie nr 1/2004");
    EXPECT_EQ(Informowanie_pb->Edit12->text(), "101");
    EXPECT_TRUE(Informowanie_pb->Nastepny->isEnabled());
    EXPECT_FALSE(Informowanie_pb->Poprzedni->isEnabled());
    EXPECT_EQ(Informowanie_pb->Osoby[1]->text(), "Ewa");
    EXPECT_EQ(Informowanie_pb->Oplaty[1]->text(), "2,50");
    // The room has two beds, so the third place is disabled.
    EXPECT_FALSE(Informowanie_pb->Osoby[2]->isEnabled());
    EXPECT_EQ(Informowanie_pb->Label17->text(), "brak");
    EXPECT_EQ(Informowanie_pb->Edit23->text(), "0,00");
    EXPECT_FALSE(Informowanie_pb->Edit23->isEnabled());
    EXPECT_FALSE(Informowanie_pb->Button16->isEnabled());
    Informowanie_pb->NastepnyClick();
    Informowanie_pb->NastepnyClick();
    EXPECT_EQ(Informowanie_pb->Edit12->text(), "103");
    EXPECT_FALSE(Informowanie_pb->Nastepny->isEnabled());
    Informowanie_pb->close();
    EXPECT_EQ(Wybrany_pobyt, 0);

    // Ewa slept in the stay; Jan rented it (and sleeps in the first beds).
    Informacja_p_r->Pokaz_pobyty_goscia(ewa, "Ewa");
    EXPECT_EQ(Informacja_p_r->Query1.fetchAll(), 1);
    // A guest without stays gives an empty list, and Informuj called on it must not open the
    // information window.
    Informacja_p_r->Pokaz_pobyty_goscia(guest("Nikt"), "Nikt");
    EXPECT_EQ(Informacja_p_r->Query1.fetchAll(), 0);
    Informowanie_pb->hide();
    Informacja_p_r->Informuj();
    EXPECT_FALSE(Informowanie_pb->isVisible());
}

// Collects the texts of a printout across its pages in the order of their elements, so that a test
// can check both their presence and their sequence.
QStringList teksty(const report::Document& d) {
    QStringList out;
    for (const auto& strona : d.pages)
        for (const auto& e : strona) out << e.text;
    return out;
}

TEST_F(Okna, ListPrintoutForAPeriodByArrivalAndName) {
    sql("update FIRMA set MIASTO = 'Gdańsk'");
    Pb p;
    p.nr = 1, p.od = "2024-03-05", p.id_go = guest("Zieliński");
    stay(p);
    p.nr = 2, p.od = "2024-03-05", p.id_go = guest("Adamski"), p.arch = "T";
    stay(p);
    // 29 February is the day before the period starts, so this stay tests its lower edge, just as
    // Marcowy's arrival on 1 March tests that the first day is included.
    p.nr = 3, p.od = "2024-02-29", p.id_go = guest("Lutowy"), p.arch = "N";
    stay(p);
    p.nr = 4, p.od = "2024-03-01", p.id_go = guest("Marcowy");
    stay(p);

    Wybor_listy_rezerwacji w;
    w.za_okres = true, w.od = "2024-03-01", w.do_ = "2024-03-31", w.dzis = "2024-04-02";
    const QStringList t = teksty(Lista_pobytow_do_druku(st(), w));
    EXPECT_TRUE(t.contains("w okresie od 2024-03-01 do 2024-03-31"));
    EXPECT_TRUE(t.contains("Lista pobytów"));
    // The date comes from w.dzis, not from the clock, which keeps the expected text fixed.
    EXPECT_TRUE(t.contains("Gdańsk 2024-04-02"));
    EXPECT_TRUE(t.contains("Nr pobytu"));
    EXPECT_FALSE(t.contains("Potwierdzona"));
    EXPECT_FALSE(t.contains("Lutowy"));
    // indexOf returns -1 for a missing text, so m >= 0 with m < a < z also proves that the three
    // names are there. Marcowy arrives first; Adamski and Zieliński arrive on the same day and
    // follow by name, although Zieliński was entered earlier. The archived Adamski belongs to the
    // period too.
    const int m = t.indexOf("Marcowy"), a = t.indexOf("Adamski"), z = t.indexOf("Zieliński");
    EXPECT_TRUE(m >= 0 && m < a && a < z) << m << " " << a << " " << z;
    EXPECT_EQ(column("select A || '|' || C X from TEMP_07 where KOMP = 'TESTKOMP'", "X"),
              QStringList({"w okresie od 2024-03-01 do 2024-03-31|Lista pobytów"}));

    // Without a period the list holds the current stays. The dates are still set in w but no
    // longer count: Lutowy, who arrived before them, appears, and the archived Adamski drops out.
    w.za_okres = false;
    const QStringList b = teksty(Lista_pobytow_do_druku(st(), w));
    EXPECT_TRUE(b.contains("Lista aktualnych pobytów"));
    EXPECT_TRUE(b.contains("Lutowy"));
    EXPECT_FALSE(b.contains("Adamski"));
}

}  // namespace
