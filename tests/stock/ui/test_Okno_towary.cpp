/*
 * Drives the goods, services, groups and history windows by calling their click handlers against a
 * test database, then compares what the windows show with what separate SQL reads back. The
 * windows are global pointers that the fixture builds and links before a test and deletes after
 * it. The tests put rows in with committed statements, refresh a list, place its current row and
 * act on it, because the handlers work on the list's current row. Sort orders, filters and the
 * purchase price setting are globals too, so a test starts from the values the fixture sets.
 */
#include "core/Filtr_listy.h"
#include "core/Procedury.h"
#include "core/Sortowanie_list.h"
#include "core/Ustawienia_dokumentow.h"
#include "core/ui/Usuwanie.h"
#include "platform/messages/Messages.h"
#include "stock/Towary.h"
#include "stock/ui/Grupy.h"
#include "stock/ui/Kalkulacja_cen.h"
#include "stock/ui/Okno_towary.h"
#include "stock/ui/Ruch.h"
#include "stock/ui/Towary_dialogi.h"
#include "tests/support/db/TestDatabase.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The helpers here go to the database through their own queries, so an expected value does not
// come from the window under test. They share Proc's transaction with the windows and start it
// when needed.
class Okna_towarow : public testdb::DbTest {
protected:
    // The sort orders, filters and Ceny_zakupu are globals that outlive a test, so they are reset
    // before any window is built. Polacz_okna_towarow comes last, when all the windows it could
    // link already exist.
    void SetUp() override {
        DbTest::SetUp();
        Sortowanie_towary = Sortowanie_uslugi = "KOD_TW";
        Filtr_towary.czysc();
        Filtr_uslugi.czysc();
        Ceny_zakupu = 2;
        Kalk_cen = new TKalk_cen;
        Grupy = new TGrupy;
        Dodawanie_gr = new TDialog_grupy(false);
        Edytowanie_gr = new TDialog_grupy(true);
        Towary = new TTowary;
        Uslugi = new TUslugi;
        Dodawanie_tw = new TDialog_artykulu(Rodzaj_artykulu::Towar, false);
        Edytowanie_tw = new TDialog_artykulu(Rodzaj_artykulu::Towar, true);
        Dodawanie_us = new TDialog_artykulu(Rodzaj_artykulu::Usluga, false);
        Edytowanie_us = new TDialog_artykulu(Rodzaj_artykulu::Usluga, true);
        Usuwanie_tw = new TUsuwanie_artykulu(Rodzaj_artykulu::Towar);
        Usuwanie_us = new TUsuwanie_artykulu(Rodzaj_artykulu::Usluga);
        Informowanie_tw = new TInformowanie_artykulu(Rodzaj_artykulu::Towar);
        Informowanie_us = new TInformowanie_artykulu(Rodzaj_artykulu::Usluga);
        Filtrowanie_tw = new TFiltrowanie_artykulow(Rodzaj_artykulu::Towar);
        Filtrowanie_us = new TFiltrowanie_artykulow(Rodzaj_artykulu::Usluga);
        Ruch = new TRuch;
        Usuw = new TUsuw;
        Polacz_okna_towarow();
    }
    // The windows are deleted while the database fixture is still up, the reverse of SetUp. A new
    // window has to be added in three places: created in SetUp, listed for deletion here and set
    // to null below.
    void TearDown() override {
        for (QWidget* w : std::initializer_list<QWidget*>{Dodawanie_tw, Edytowanie_tw, Dodawanie_us, Edytowanie_us,
                                                          Usuwanie_tw, Usuwanie_us, Informowanie_tw, Informowanie_us,
                                                          Filtrowanie_tw, Filtrowanie_us, Ruch, Usuw, Towary, Uslugi,
                                                          Dodawanie_gr, Edytowanie_gr, Grupy, Kalk_cen})
            delete w;
        // The loop deletes through copies of the pointers, so the globals still hold the old
        // addresses afterwards and must be cleared by name.
        Dodawanie_tw = Edytowanie_tw = Dodawanie_us = Edytowanie_us = nullptr;
        Usuwanie_tw = Usuwanie_us = nullptr;
        Informowanie_tw = Informowanie_us = nullptr;
        Filtrowanie_tw = Filtrowanie_us = nullptr;
        Ruch = nullptr;
        Usuw = nullptr;
        Towary = nullptr;
        Uslugi = nullptr;
        Dodawanie_gr = Edytowanie_gr = nullptr;
        Grupy = nullptr;
        Kalk_cen = nullptr;
        DbTest::TearDown();
    }
    // Runs one writing statement and gives back the key of the row it touched. The key's column
    // name is glued on as a "returning" clause, so the statement must not have one already and
    // should touch one row. This works for an update as well, which the group rename test uses.
    // The commit makes the change permanent but keeps the transaction usable.
    static int insert(const QString& s, const db::Params& p, const char* key) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s + " returning " + key);
        q.bind(p);
        q.execute();
        const int id = int(q.asInt(key));
        Proc->IBTransaction1.commitRetaining();
        return id;
    }
    // Gives the first selected column of each row as text, in the statement's order. An opened
    // query already stands on its first row, so the loop starts from isEmpty and calls next only
    // after reading. Without rows the list is empty, so a caller that takes [0] relies on a row
    // being there. The transaction is left open.
    static QStringList column(const QString& s, const db::Params& p = {}) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s);
        q.bind(p);
        q.open();
        QStringList out;
        for (bool row = !q.isEmpty(); row; row = q.next()) out << q.asString(q.fieldName(0));
        return out;
    }
    // The code serves as the name too, since :K is bound to both columns, and the tax is fixed at
    // code A with 23. A search for the code therefore also hits the name. Group 0 stands for no
    // group.
    static int article(const QString& typ, const QString& kod, double zn, double zb, double sn, double sb,
                       const QString& uwagi = {}, int idGr = 0) {
        return insert(
            "insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, CENA_ZAK_N, CENA_ZAK_B, CENA_SP_N,"
            " CENA_SP_B, KOD_VAT, VAT_P, UWAGI, ID_GR) values (:T, :K, :K, 'szt.', :ZN, :ZB, :SN, :SB, 'A',"
            " 23, :U, :G)",
            {{"T", typ}, {"K", kod}, {"ZN", zn}, {"ZB", zb}, {"SN", sn}, {"SB", sb}, {"U", uwagi}, {"G", idGr}},
            "ID_TW");
    }
    // Fetches the whole list first, because fetchedRows counts just what has been read so far.
    // Values are taken by row index, without stepping the current row, so a test can still ask for
    // current afterwards.
    static QStringList codes(TLista* l) {
        QStringList s;
        const int c = l->Query1.fieldIndex("KOD_TW");
        l->Query1.fetchAll();
        for (int r = 0; r < l->Query1.fetchedRows(); ++r) s << l->Query1.value(r, c).toString();
        return s;
    }
    // Klucz writes the key through its argument; the 0 set beforehand is what remains if it writes
    // nothing.
    static qint64 current(TLista* l) {
        qint64 k = 0;
        l->Klucz(k);
        return k;
    }
};

// The list starts on "KOD_TW" ascending, so the first click on that title turns it to descending
// and the second turns it back. The rows go in as B, C, A, which is neither order. C moves from
// third place to first and back, so keeping the same row number would not pass; the row has to be
// found again by its key.
TEST_F(Okna_towarow, KodTitleSortsDescendingThenAscendingOnTheSameRow) {
    article("T", "B", 0, 0, 0, 0);
    const int c = article("T", "C", 0, 0, 0, 0);
    article("T", "A", 0, 0, 0, 0);
    article("U", "D", 0, 0, 0, 0);
    article("X", "E", 0, 0, 0, 0);  // withdrawn: never listed
    Odswiez_towary();
    ASSERT_EQ(codes(Towary), (QStringList{"A", "B", "C"}));
    ASSERT_TRUE(Towary->Query1.locate("ID_TW", c));
    Towary->RxDBGrid1TitleBtnClick("KOD_TW");
    EXPECT_EQ(Sortowanie_towary, "KOD_TW DESC");
    EXPECT_EQ(codes(Towary), (QStringList{"C", "B", "A"}));
    EXPECT_EQ(current(Towary), c);
    Towary->RxDBGrid1TitleBtnClick("KOD_TW");
    EXPECT_EQ(Sortowanie_towary, "KOD_TW");
    EXPECT_EQ(codes(Towary), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(current(Towary), c);
    // By group name too (the name each article keeps).
    Towary->RxDBGrid1TitleBtnClick("NAZWA_GR");
    EXPECT_EQ(current(Towary), c);
    Odswiez_uslugi();
    // Services are checked with contains, not as a full list, because the test database brings
    // services of its own, such as the NOCLEG row another test looks up.
    EXPECT_TRUE(codes(Uslugi).contains("D"));
    EXPECT_FALSE(codes(Uslugi).contains("E"));
    EXPECT_FALSE(codes(Uslugi).contains("A"));
}

// Every column either list sorts by, both ways, with and without a filter: the rows of the plain
// statement (the group's name read through the join) in its order, ties, missing values, missing
// and renamed groups and the other kinds' rows included; a title click on the row that ends the new
// order keeps it current.
TEST_F(Okna_towarow, EachSortShowsThePlainStatementsRowsInItsOrder) {
    // The rows below pick a group by i modulo 7: 0 to 3 take these four groups in turn, 4 takes
    // the nonexistent group 999, 5 takes null and 6 takes 0. Two groups share a name, so ordering
    // by name must still settle ties by article key. The keys are scattered as well: i = 1 gets
    // 129 and i = 2 gets 105.
    const int napoje = insert("insert into GRUPY (NAZWA_GR) values ('Napoje')", {}, "ID_GR");
    const int alkohole = insert("insert into GRUPY (NAZWA_GR) values ('Alkohole')", {}, "ID_GR");
    const int napoje2 = insert("insert into GRUPY (NAZWA_GR) values ('Napoje')", {}, "ID_GR");
    const int bez_nazwy = insert("insert into GRUPY (NAZWA_GR) values (null)", {}, "ID_GR");
    // Values repeating, some missing; keys in none of the orders; kinds mixed, withdrawn rows too.
    Wykonaj_sql(
        QString(
            "execute block as"
            " declare i integer = 1; begin while (i <= 48) do begin"
            " insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, STAN_TW, CENA_SP_N, VAT_P, CENA_SP_B, SWW_TW,"
            " UWAGI, ID_GR) values (mod(:i * 29, 53) + 100, decode(mod(:i, 5), 0, 'U', 1, 'X', 'T'), 'K' || :i,"
            " iif(mod(:i, 4) = 0, 'Woda', 'Sok ' || mod(:i, 3)), iif(mod(:i, 11) = 0, null, mod(:i, 3) - 1),"
            " iif(mod(:i, 13) = 0, null, mod(:i, 4) * 2.5),"
            " iif(mod(:i, 9) = 0, null, decode(mod(:i, 3), 0, 23, 1, 8, 5)),"
            " iif(mod(:i, 7) = 0, null, mod(:i, 5) * 1.01), iif(mod(:i, 6) = 0, null, iif(mod(:i, 2) = 0, '', '10.8')),"
            " iif(mod(:i, 8) = 0, null, iif(mod(:i, 3) = 0, '', 'Uwaga ' || mod(:i, 2))),"
            " decode(mod(:i, 7), 0, %1, 1, %2, 2, %3, 3, %4, 4, 999, 5, null, 0)); i = i + 1; end end")
            .arg(napoje)
            .arg(alkohole)
            .arg(napoje2)
            .arg(bez_nazwy));
    // Renamed after the articles were stored, so a group name kept with an article has to follow
    // the change. From here on "Napoje" names just one of the groups made in this test.
    Wykonaj_sql("update GRUPY set NAZWA_GR = 'Wina' where ID_GR = :G", {{"G", napoje2}});
    Proc->IBTransaction1.commitRetaining();
    const QStringList kolumny = {"KOD_TW",    "NAZWA_TW", "STAN_TW",  "CENA_SP_N", "VAT_P",
                                 "CENA_SP_B", "SWW_TW",   "NAZWA_GR", "UWAGI"};
    // The reference answer, built without the list's own machinery. The article key breaks ties in
    // the same direction as the column: "NAZWA_GR DESC" becomes "order by GRUPY.NAZWA_GR DESC,
    // L_TOWARY.ID_TW DESC". The filter's text is appended straight after the type condition, so it
    // must bring its own "and", and its values are bound in a second call.
    auto plain = [](const QString& typ, const QString& order, const Warunek_listy& filtr) {
        const bool desc = order.endsWith(" DESC");
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(
            "select L_TOWARY.ID_TW from L_TOWARY left join GRUPY on GRUPY.ID_GR = L_TOWARY.ID_GR"
            " where L_TOWARY.TYP_TW = :TYP_TW" +
            filtr.sql + " order by " + (order.startsWith("NAZWA_GR") ? "GRUPY." : "L_TOWARY.") + order +
            ", L_TOWARY.ID_TW" + (desc ? " DESC" : ""));
        q.bind({{"TYP_TW", typ}});
        q.bind(filtr.wartosci);
        q.open();
        std::vector<qint64> r;
        for (bool more = !q.isEmpty(); more; more = q.next()) r.push_back(q.asInt("ID_TW"));
        return r;
    };
    // Walks the list by first and next until eof, as a user scrolling through it would, so rows
    // loaded in later portions are compared too. It leaves the list at its end, which is why the
    // click part below places the row anew.
    auto shown = [](TLista* l) {
        std::vector<qint64> r;
        for (l->Query1.first(); !l->Query1.eof(); l->Query1.next()) r.push_back(l->Query1.asInt("ID_TW"));
        return r;
    };
    // The group filter is given by name. Among the services inserted here just i = 35 has a group
    // called "Napoje", so that case runs with a single row that is both first and last.
    Ustawienia_filtru_towarow grupa;
    grupa.grupa = true;
    grupa.nazwa_grupy = "Napoje";
    Ustawienia_filtru_towarow stan;
    stan.stan = true;
    stan.tekst_stanu = "Zerowe";
    const std::pair<const char*, Ustawienia_filtru_towarow> filtry[] = {{"", {}}, {"grupa", grupa}, {"stan", stan}};
    for (const auto& [nazwa_filtru, u] : filtry) {
        const Warunek_listy w = Zbuduj_filtr_towarow(u);
        for (const bool towar : {true, false}) {
            // One cast is needed because the two window types are siblings, and the conditional
            // needs a common base type. The window and its filter must be chosen by the same flag.
            TLista* okno = towar ? static_cast<TLista*>(Towary) : Uslugi;
            Filtr_listy& filtr = towar ? Filtr_towary : Filtr_uslugi;
            filtr.ustaw(w);
            for (const QString& kolumna : kolumny) {
                // Stock is left out for services, both as a sort column and as a filter. That
                // gives 3 filters, 9 columns and 2 directions, or 54 cases, for goods, and 2 by 8
                // by 2, or 32, for services.
                if (!towar && (kolumna == "STAN_TW" || u.stan)) continue;
                for (const QString& sortowanie : {kolumna, kolumna + " DESC"}) {
                    SCOPED_TRACE((QString(nazwa_filtru) + (towar ? " T " : " U ") + sortowanie).toStdString());
                    const auto oczekiwane = plain(towar ? "T" : "U", sortowanie, w);
                    // Two empty lists would compare equal and prove nothing, and back() below
                    // needs at least one row.
                    ASSERT_FALSE(oczekiwane.empty());
                    *okno->Sortowanie() = sortowanie;
                    okno->Odswiez();
                    EXPECT_EQ(shown(okno), oczekiwane);

                    // The click: from another order, on the row that ends the new one.
                    *okno->Sortowanie() = sortowanie.endsWith(" DESC") ? kolumna
                                          : kolumna == "KOD_TW"        ? QString("NAZWA_TW")
                                                                       : QString("KOD_TW");
                    // The starting order is chosen so that one click leads to the wanted one. For
                    // descending it is the same column ascending, which the click flips. For
                    // ascending it is a different column, because a click on a column already
                    // ascending would turn it to descending.
                    okno->Odswiez();
                    ASSERT_TRUE(okno->Idz_do(oczekiwane.back()));
                    msg::MessageRecorder komunikaty;
                    okno->RxDBGrid1TitleBtnClick(kolumna);
                    EXPECT_TRUE(komunikaty.texts().isEmpty());
                    EXPECT_EQ(*okno->Sortowanie(), sortowanie);
                    EXPECT_EQ(current(okno), oczekiwane.back());
                    // recNo counts from 1, so the last row's number equals the row count. A list
                    // that kept the key but had not loaded everything before it would differ here.
                    EXPECT_EQ(okno->Query1.recNo(), int(oczekiwane.size()));
                }
            }
            // Cleared before the other window's turn, so a filter never carries over to a later
            // case or test.
            filtr.czysc();
        }
    }
}

// The list's find reads the joined column the database keeps; a list without it joins the columns
// itself. Both give the same hits, also across a column's end and after an edit.
TEST_F(Okna_towarow, FindOverTheJoinedColumnHitsAsTheColumnsJoined) {
    article("T", "KAWA", 0, 0, 0, 0, QString::fromUtf8("Ziarno łódzkie"));
    article("T", QString::fromUtf8("ŻÓŁW"), 0, 0, 0, 0);
    const int herbata = article("T", "HERBATA", 0, 0, 0, 0, "Czarna");
    article("U", "KAWAŁ", 0, 0, 0, 0);  // a service: not on the goods list
    Odswiez_towary();
    data::DataSet& joined = Towary->Query1;
    data::DataSet own(Proc->IBDatabase1, Proc->IBTransaction1);
    // A second list over the same goods, built by hand without the joined column, so find has to
    // put the columns together itself.
    own.setList(Lista_towarow_z + " where " + Warunek_listy_towarow, "KOD_TW", "ID_TW");
    own.bind({{"TYP_TW", "T"}});
    own.open();
    // Collects the hits by starting each search one row after the last hit, until find returns a
    // negative index. The matcher joins the values it is handed with nothing between them and
    // compares in upper case, so a hit may run across the end of a column.
    auto hits = [](data::DataSet& list, const QString& text) {
        const QString wanted = text.toUpper();
        auto matches = [&](const std::vector<QVariant>& v) {
            QString t;
            for (const QVariant& x : v) t += x.toString();
            return t.toUpper().contains(wanted);
        };
        QStringList found;
        for (int at = list.find(Kolumny_szukania_towarow, text, matches, 0); at >= 0;
             at = list.find(Kolumny_szukania_towarow, text, matches, at + 1))
            found << list.value(at, list.fieldIndex("KOD_TW")).toString();
        return found;
    };
    // The code doubles as the name, so the KAWA row joins to "KAWAKAWAZiarno łódzkie", and
    // "wakawazi" starts inside the code and ends inside the remarks. Several hits come in code
    // order, as for "a". "kawał" matches just the service, which neither list holds.
    const std::vector<std::pair<const char*, QStringList>> cases = {
        {"kawa", {"KAWA"}},         {"wakawazi", {"KAWA"}},  // code into name into remarks
        {"ŁÓDZ", {"KAWA"}},         {"żół", {QString::fromUtf8("ŻÓŁW")}},
        {"a", {"HERBATA", "KAWA"}}, {"kawał", {}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(hits(joined, QString::fromUtf8(text)), expected);
        EXPECT_EQ(hits(own, QString::fromUtf8(text)), expected);
    }
    Proc->IBTransaction1.ensureStarted();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    // Written past the dialogs, so the joined text has to follow the table itself. "10.83" and
    // "Zielona" then meet as "10.83Zielona", which the first search below crosses, while the old
    // remark "Czarna" must no longer be found.
    q.setSql("update L_TOWARY set UWAGI = 'Zielona', SWW_TW = '10.83' where ID_TW = :ID");
    q.bind({{"ID", herbata}});
    q.execute();
    Proc->IBTransaction1.commitRetaining();
    Odswiez_towary();
    EXPECT_EQ(hits(Towary->Query1, "10.83ziel"), QStringList{"HERBATA"});
    EXPECT_EQ(hits(Towary->Query1, "czarna"), QStringList{});
}

// A nonzero Tag puts a list into picking mode: a double click then inserts a line into TEMP_01
// instead of opening the information window. Picking the same article twice shows that a repeat
// draws a message but is still inserted.
TEST_F(Okna_towarow, PicksInsertWorkLinesWarnOfRepeatsAndHandOnToTheQuantityDialog) {
    const int woda = article("T", "WODA", 1.20, 1.48, 4.07, 5.00, "zimna");
    const int sauna = article("U", "SAUNA", 3, 3, 20.00, 24.60);
    std::vector<int> podane;
    Towary->Edytor.po_wstawieniu = [&](const Wstawiona_pozycja& w) { podane.push_back(w.nr_poz); };
    // Tells the editor how many lines are on display, here simply the number stored for this
    // workstation. A count gives one row even for an empty table, so [0] exists.
    Towary->Edytor.pokazane = [] {
        return int(column("select count(*) from TEMP_01 where KOMP = 'TESTKOMP'")[0].toInt());
    };
    msg::MessageRecorder boxy;
    // Replaces the fixture's 2. With 1 the goods lines carry the purchase prices 1.20 and 1.48,
    // while the service lines further down carry 20.00 and 24.60.
    Ceny_zakupu = 1;
    Odswiez_towary();
    for (int i = 0; i < 2; ++i) {
        // Set again in each round because a pick puts Tag back to 0 and hides the window.
        Towary->Tag = 1;
        Towary->show();
        ASSERT_TRUE(Towary->Query1.locate("ID_TW", woda));
        Towary->DblZamknij();
        EXPECT_EQ(Towary->Tag, 0);
        EXPECT_FALSE(Towary->isVisible());
    }
    EXPECT_EQ(boxy.texts(), QStringList{"Towar został powtórzony !"});
    EXPECT_EQ(podane, (std::vector<int>{1, 2}));
    EXPECT_EQ(Nr_pozycji, 2);
    // Services take their sale prices; with no hook set the line stays as inserted.
    Odswiez_uslugi();
    for (int i = 0; i < 2; ++i) {
        Uslugi->Tag = 1;
        ASSERT_TRUE(Uslugi->Query1.locate("ID_TW", sauna));
        Uslugi->DblZamknij();
    }
    EXPECT_EQ(boxy.lastText(), "Usługa została powtórzona !");
    // Numbering runs on across both lists, so the services get 3 and 4. Joining with a null would
    // make the whole text null, so the trailing blank on the service lines also shows that their
    // empty remark is stored as an empty string.
    EXPECT_EQ(column("select NR_POZ || ' ' || WART_JN || ' ' || WART_JB || ' ' || UWAGI_POZ from TEMP_01"
                     " where KOMP = 'TESTKOMP' order by NR_POZ"),
              (QStringList{"1 1.20 1.48 zimna", "2 1.20 1.48 zimna", "3 20.00 24.60 ", "4 20.00 24.60 "}));
    EXPECT_EQ(Wybrana_usluga, sauna);
    // Mode 0: the information window, nothing inserted.
    Towary->DblZamknij();
    EXPECT_TRUE(Informowanie_tw->isVisible());
    EXPECT_EQ(Informowanie_tw->Edit6->text(), "4,07");
}

TEST_F(Okna_towarow, DialogsRefuseATakenCodeAndDeleteWithdrawsAUsedArticle) {
    // Type Y appears in neither the code nor the list checks as a good, yet its code must still
    // count as taken.
    const int usluga = article("Y", "MASAZ", 0, 0, 0, 0);
    msg::MessageRecorder boxy;
    Odswiez_towary();
    Towary->DodawajClick();
    Dodawanie_tw->Edit1->setText("MASAZ");
    Dodawanie_tw->Edit2->setText("Masażer");
    Dodawanie_tw->Button1Click();
    EXPECT_EQ(boxy.lastText(), "Istnieje już towar lub usługa o takim kodzie !");
    EXPECT_TRUE(Dodawanie_tw->isVisible());
    // A new good without the group picker and calculator: no group, the calculator's reset prices.
    Dodawanie_tw->Edit1->setText("BATON");
    Dodawanie_tw->Button1Click();
    EXPECT_FALSE(Dodawanie_tw->isVisible());
    EXPECT_EQ(column("select ID_GR || ' ' || CENA_SP_N || ' ' || KOD_VAT || ' ' || VAT_P from L_TOWARY"
                     " where KOD_TW = 'BATON'"),
              QStringList{"0 0.00 A 23.00"});  // the rate of code A in the VAT table
    EXPECT_EQ(Dodawanie_tw->Edit8->text(), "23,00");
    const int baton = column("select ID_TW from L_TOWARY where KOD_TW = 'BATON'")[0].toInt();
    // Saving refreshes the list and leaves it on the new row, which the delete below relies on.
    EXPECT_EQ(current(Towary), baton);
    // Used by a stay line: withdrawn, gone from the list.
    insert("insert into L_POZPB (ID_PB, ID_TW) values (1, :I)", {{"I", baton}}, "ID_POZPB");
    Towary->UsuwajClick();
    Usuwanie_tw->Button1Click();
    // The row stays in the table with type X because the stay line still refers to it.
    EXPECT_EQ(column("select TYP_TW from L_TOWARY where ID_TW = :I", {{"I", baton}}), QStringList{"X"});
    EXPECT_TRUE(codes(Towary).isEmpty());
    EXPECT_EQ(column("select TYP_TW from L_TOWARY where ID_TW = :I", {{"I", usluga}}), QStringList{"Y"});
}

TEST_F(Okna_towarow, CombinedAccommodationServiceIsRefused) {
    // The guarded service is recognised by this global code, so it must be set before the dialog
    // saves. The row itself comes with the test database, as nothing here inserts it.
    Kod_uslugi_hotelowej = "NOCLEG";
    msg::MessageRecorder boxy;
    Odswiez_uslugi();
    ASSERT_TRUE(Uslugi->Query1.locate("KOD_TW", "NOCLEG"));
    Uslugi->EdytujClick();
    Edytowanie_us->CheckBox1->setChecked(true);
    Edytowanie_us->Button1Click();
    EXPECT_EQ(boxy.lastText(), "Dla tej usługi funkcja POŁĄCZ nie jest dostępna !");
    EXPECT_EQ(column("select L from L_TOWARY where KOD_TW = 'NOCLEG'"), QStringList{"N"});
}

// Follows one group through its life: a refused empty name, creation, picking for an article and
// deletion. The Tag of the groups window decides whether a double click picks.
TEST_F(Okna_towarow, GroupsNameCheckPickerAndDeletion) {
    msg::MessageRecorder boxy;
    Grupy->DodawajClick();
    Dodawanie_gr->Button1Click();
    EXPECT_EQ(boxy.lastText(), "Musisz podać nazwę grupy !");
    EXPECT_TRUE(Dodawanie_gr->isVisible());
    Dodawanie_gr->Edit1->setText("Napoje");
    Dodawanie_gr->Button1Click();
    const int g = column("select ID_GR from GRUPY where NAZWA_GR = 'Napoje'")[0].toInt();
    // Opened from the main menu a double click picks nothing.
    Grupy->Tag = 0;
    Odswiez_grupy();
    Grupy->DblZamknij();
    // The add dialog's "..." picks into that dialog only.
    Towary->DodawajClick();
    // The button sets Tag to 1 itself; the same double click that did nothing before now hands
    // over the name and the key, then resets Tag.
    Dodawanie_tw->Button4Click();
    EXPECT_EQ(Grupy->Tag, 1);
    Grupy->DblZamknij();
    EXPECT_EQ(Dodawanie_tw->Edit5->text(), "Napoje");
    EXPECT_EQ(Dodawanie_tw->Grupa(), g);
    EXPECT_EQ(Grupy->Tag, 0);
    Dodawanie_tw->Edit1->setText("WODA");
    Dodawanie_tw->Edit2->setText("Woda");
    Dodawanie_tw->Button1Click();
    // Deleting the group: the article is still listed, with an empty group name.
    Odswiez_grupy();
    Grupy->UsuwajClick();
    // Deletion goes through the shared confirmation window, and its button does the actual
    // removal.
    Usuw->Button1Click();
    EXPECT_TRUE(column("select ID_GR from GRUPY where ID_GR = :G", {{"G", g}}).isEmpty());
    Odswiez_towary();
    EXPECT_EQ(codes(Towary), QStringList{"WODA"});
    EXPECT_EQ(Towary->Query1.asString("NAZWA_GR"), "");
}

// The rename dialog shows the group as it stands when opened and saves against that read.
TEST_F(Okna_towarow, GroupRenameBooksAgainstTheGroupItRead) {
    const int g = insert("insert into GRUPY (NAZWA_GR) values ('Napoje')", {}, "ID_GR");
    // Plays the other workstation: it renames the group behind the windows and commits, using
    // insert for its "returning" clause.
    const auto nazwa = [&](const char* n) {
        insert("update GRUPY set NAZWA_GR = :N where ID_GR = :G", {{"N", n}, {"G", g}}, "ID_GR");
    };
    Odswiez_grupy();
    ASSERT_TRUE(Grupy->Idz_do(g));
    // The list was read with "Napoje", so the "Soki" expected in the dialog can only come from a
    // fresh read on opening.
    nazwa("Soki");
    Grupy->EdytujClick();
    EXPECT_EQ(Edytowanie_gr->Edit1->text(), "Soki");
    Edytowanie_gr->Edit1->setText("Napoje zimne");
    // This change comes after the dialog's read. Saving compares against "Soki", finds "Wody" and
    // refuses, naming the group as the dialog knew it and leaving the other change in place.
    nazwa("Wody");
    msg::MessageRecorder boxy;
    Edytowanie_gr->Button1Click();
    EXPECT_EQ(boxy.lastText(),
              "Grupa Soki została w międzyczasie zmieniona na innym stanowisku. Otwórz okno ponownie !");
    EXPECT_TRUE(Edytowanie_gr->isVisible());
    EXPECT_EQ(column("select NAZWA_GR from GRUPY where ID_GR = :G", {{"G", g}}), QStringList{"Wody"});
    // Reopening gives the dialog a new read to save against, so the same new name now goes
    // through.
    Odswiez_grupy();
    ASSERT_TRUE(Grupy->Idz_do(g));
    Grupy->EdytujClick();
    Edytowanie_gr->Edit1->setText("Napoje zimne");
    Edytowanie_gr->Button1Click();
    EXPECT_FALSE(Edytowanie_gr->isVisible());
    EXPECT_EQ(column("select NAZWA_GR from GRUPY where ID_GR = :G", {{"G", g}}), QStringList{"Napoje zimne"});
}

TEST_F(Okna_towarow, HistoryWindowShowsRowsOpensThemAndPrintsFromItsOwnArea) {
    const int woda = article("T", "WODA", 0, 0, 0, 0);
    const int fz = insert(
        "insert into L_DOKUMENTY (TYP_DOK, NR_DOK, CALY_NR, DATA_SPR, STATUS) values ('FZ', 1,"
        " 'FZ/1', '2026-01-02', 'N')",
        {}, "ID_DOK");
    insert("insert into L_POZDOK (ID_DOK, ID_TW, ILOSC) values (:D, :T, 10)", {{"D", fz}, {"T", woda}}, "ID_POZDOK");
    // Another workstation's history is not this window's.
    insert("insert into RUCH (KOMP, TYP_DOK, KOL, ILOSC) values ('INNY', 'PA', 6, 1)", {}, "KOL");
    std::vector<int> otwarte;
    // Openers are kept by document type; the row's type picks one and the document's key is passed
    // to it.
    Ruch->Otwieracze["FZ"] = [&](int id) { otwarte.push_back(id); };
    int podglady = 0;
    // Adds up pages rather than calls, so the 1 expected below means one preview of one page.
    Ruch->Podglad = [&](const report::Document& d) { podglady += d.pageCount(); };
    Odswiez_towary();
    Towary->HistoriaClick();
    EXPECT_TRUE(Ruch->isVisible());
    EXPECT_EQ(Ruch->Label1->text(), "Towar:");
    EXPECT_EQ(Ruch->Label2->text(), "WODA");
    EXPECT_EQ(Ruch->Label3->text(), "Stan aktualny:");
    EXPECT_EQ(Ruch->Query1.fetchAll(), 1);
    EXPECT_EQ(Ruch->Query1.asString("ILOSC_NAR"), "10.000");
    Ruch->Query1.first();
    Ruch->Informuj();
    EXPECT_EQ(otwarte, std::vector<int>{fz});
    Ruch->Button3Click();
    EXPECT_EQ(podglady, 1);
    // The printout filled the window's own area, which closing frees.
    const QString obszar = Ruch->Obszar.Klucz();
    // The area's key starts with the workstation's name and goes on after the dot, so its printout
    // rows stay apart from those stored under other keys. Closing must remove these alone and
    // leave the INNY row.
    EXPECT_TRUE(obszar.startsWith("TESTKOMP."));
    EXPECT_EQ(column("select count(*) from RUCH where KOMP = :K", {{"K", obszar}}), QStringList{"1"});
    Ruch->close();
    EXPECT_EQ(column("select KOMP from RUCH"), QStringList{"INNY"});
}

// A history longer than a screen: the grid takes every row at once, exactly the history's own
// statement's rows in its order.
TEST_F(Okna_towarow, HistoryGridTakesEveryRowOfTheStatementAtOnce) {
    const int woda = article("T", "WODA", 0, 0, 0, 0);
    // 90 documents over 30 days, three a day: a receipt and two purchases.
    Wykonaj_sql(QString("execute block as declare i integer = 0; declare d integer; begin while (i < 90) do begin"
                        " insert into L_DOKUMENTY (TYP_DOK, NR_DOK, CALY_NR, DATA_SPR, STATUS) values"
                        " (iif(mod(:i, 3) = 0, 'PA', 'PZ'), :i, 'D/' || :i,"
                        " dateadd(mod(:i * 7, 30) day to date '2026-01-01'), 'N') returning ID_DOK into :d;"
                        " insert into L_POZDOK (ID_DOK, NR_POZ, ID_TW, ILOSC) values (:d, 1, %1, 1 + mod(:i, 4));"
                        " i = i + 1; end end")
                    .arg(woda));
    QStringList expected;
    // The expected rows are read out as text before the window opens. Dates repeat every 30
    // documents: i = 1, 31 and 61 all fall on 8 January, so the comparison also covers the order
    // within a day.
    const int n = Otworz_Query7(Zapytanie_historii_w_kolejnosci(true), {{"ID_TW", woda}});
    for (int i = 0; i < n; ++i, Proc->Query7.next())
        expected << ui::DataSetModel::displayText(Proc->Query7.value("CALY_NR")) + " " +
                        ui::DataSetModel::displayText(Proc->Query7.value("ILOSC_NAR"));
    ASSERT_EQ(n, 90);
    // With no more rows than a first screen, a grid that loads in portions would pass as well.
    ASSERT_GT(n, data::DataSet::kFirstScreen);
    Odswiez_towary();
    Towary->HistoriaClick();
    const QAbstractItemModel* model = Ruch->DBGrid1->model();
    QStringList shown;
    // rowCount is asked without scrolling or fetching first, so it must already cover the whole
    // history. Columns 1 and 7 are the grid's document number and quantity, and both sides use the
    // model's display format.
    for (int r = 0; r < model->rowCount(); ++r)
        shown << model->index(r, 1).data().toString() + " " + model->index(r, 7).data().toString();
    EXPECT_EQ(shown, expected);
}

}  // namespace
