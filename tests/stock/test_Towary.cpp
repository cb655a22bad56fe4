/*
 * Tests articles, that is goods and services in L_TOWARY, from the dialogs' checks to the pickers
 * that put them on document lines. Single-user tests work through the fixture: they store
 * articles, call a stock function and compare the rows or the refusal text. The later tests open
 * separate connections, where two workstations add the same code or edit the same article, and
 * expect each save to be stored or refused in words. Withdrawn articles stay in the table under
 * another TYP_TW, which is why many checks read that column.
 */
#include "StockFixture.h"
#include "core/Filtr_listy.h"
#include "core/Ustawienia_dokumentow.h"
#include "stock/Towary.h"
#include "tests/support/db/Edycja_rownolegla.h"

#include <QRegularExpression>

#include <atomic>
#include <barrier>
#include <mutex>
#include <thread>
#include <vector>

namespace {

class Articles : public StockTest {
protected:
    // A complete article that passes the checks, so a test changes just the field it is about.
    // Prices are 1,00 and 1,23 for purchase, 2,00 and 2,46 for sale, at 23% VAT.
    static Dane_artykulu dane(const QString& kod, const QString& nazwa = "Nazwa") {
        Dane_artykulu d;
        d.kod = kod;
        d.nazwa = nazwa;
        d.jednostka = "szt.";
        d.zak_n = Kwota::z_tekstu("1,00");
        d.zak_b = Kwota::z_tekstu("1,23");
        d.sp_n = Kwota::z_tekstu("2,00");
        d.sp_b = Kwota::z_tekstu("2,46");
        d.kod_vat = "A";
        d.vat_p = 23;
        return d;
    }
    // The rows a list shows: codes of the kind under the filter, in code order.
    static QStringList listed(const QString& typ, const Warunek_listy& f = {}) {
        // The filter brings its own bound values; the kind is added to them because the base
        // condition of the list needs TYP_TW even when the filter is empty.
        db::Params p = f.wartosci;
        p.emplace_back("TYP_TW", typ);
        return column(
            "select KOD_TW from (" + Lista_towarow_z + Gdzie_listy(Warunek_listy_towarow, f.sql) + ") order by KOD_TW",
            p);
    }
};

TEST_F(Articles, ChecksOfTheDialogsInOrder) {
    // The checks compare typed codes with these program settings, so they must be set before the
    // cases run.
    Kod_uslugi_hotelowej = "NOCLEG";
    Kod_uslugi_wyzywienia = "WYZYWIENIE";
    Kod_uslugi_telefonu = "TELEFON";
    const int usluga = article("U", "MASAZ");
    // Kind 'Y' marks a withdrawn service, which keeps its row and with it its code.
    sql("update L_TOWARY set TYP_TW = 'Y' where ID_TW = :I", {{"I", usluga}});
    struct Case {
        Rodzaj_artykulu r;
        QString kod, nazwa;
        bool polacz;
        QString message;  // empty: saved
    };
    const auto T = Rodzaj_artykulu::Towar, U = Rodzaj_artykulu::Usluga;
    // Cases run in turn and the saved ones stay. NOCLEG is taken, yet with the tick it gets the
    // POŁĄCZ refusal, so that check comes before the one for a taken code. WYZYWIENIE with the
    // tick gets as far as the taken code: the ban on combining does not cover it. A name of one
    // space counts as empty.
    const Case cases[] = {
        {T, "", "x", false, "Musisz podać kod towaru !"},
        {T, "K1", " ", false, "Musisz podać nazwę towaru !"},
        {U, "", "x", false, "Musisz podać kod usługi !"},
        {U, "K1", "", false, "Musisz podać nazwę usługi !"},
        // The code of a withdrawn service stays taken.
        {T, "MASAZ", "x", false, "Istnieje już towar lub usługa o takim kodzie !"},
        {U, "MASAZ", "x", false, "Istnieje już usługa lub towar o takim kodzie !"},
        {U, "NOCLEG", "x", true, "Dla tej usługi funkcja POŁĄCZ nie jest dostępna !"},
        {U, "NOCLEG", "x", false, "Istnieje już usługa lub towar o takim kodzie !"},
        {U, "WYZYWIENIE", "x", true, "Istnieje już usługa lub towar o takim kodzie !"},
        {T, "K1", "x", false, ""},
        {U, "K2", "x", true, ""},
    };
    auto s = st();
    for (const Case& c : cases) {
        Dane_artykulu d = dane(c.kod, c.nazwa);
        d.polacz = c.polacz;
        // An empty expected message means the add has to go through, as refusal() then has no text
        // to give.
        EXPECT_EQ(refusal([&] { Dodaj_artykul(s, c.r, d); }), c.message) << c.kod.toStdString();
    }
    // Any of the four prices one grosz below zero; a price of 0 is saved.
    for (Kwota Dane_artykulu::*cena :
         {&Dane_artykulu::zak_n, &Dane_artykulu::zak_b, &Dane_artykulu::sp_n, &Dane_artykulu::sp_b})
        for (const char* ile : {"-0,01", "0,00"}) {
            // K1 was saved by the cases above and is edited here eight times: four prices, each
            // with -0,01 and with 0,00.
            Dane_artykulu d = dane("K1", "x");
            // The loop variable is a pointer to a member, so this sets whichever of the four
            // prices is under test and leaves the other three valid.
            d.*cena = Kwota::z_tekstu(ile);
            EXPECT_EQ(refusal([&] {
                          Popraw_artykul(s, T,
                                         column("select ID_TW from L_TOWARY where KOD_TW = 'K1'").value(0).toInt(), d);
                      }),
                      QString(ile) == "0,00" ? "" : "Cena nie może być ujemna !");
        }
    // The accommodation service may be combined when it is edited without the tick only.
    const int nocleg = column("select ID_TW from L_TOWARY where KOD_TW = 'NOCLEG'").value(0).toInt();
    Dane_artykulu d = dane("NOCLEG", "Usługa hotelowa");
    d.polacz = true;
    // The edit keeps the article's own code, so the refusal can come from the tick alone.
    EXPECT_EQ(refusal([&] { Popraw_artykul(s, U, nocleg, d); }), "Dla tej usługi funkcja POŁĄCZ nie jest dostępna !");
    d.polacz = false;
    EXPECT_EQ(refusal([&] { Popraw_artykul(s, U, nocleg, d); }), "");
    // Keeping its own code passes, another's is refused.
    d.kod = "K1";
    // K1 belongs to a good while NOCLEG is a service: the two kinds share one set of codes.
    EXPECT_EQ(refusal([&] { Popraw_artykul(s, U, nocleg, d); }), "Istnieje już usługa lub towar o takim kodzie !");
}

TEST_F(Articles, StoredValuesOfAGoodAndAService) {
    auto s = st();
    Dane_artykulu d = dane("WODA", "Woda");
    d.id_gr = 0;
    d.polacz = true;  // a good is never combined
    const int towar = Dodaj_artykul(s, Rodzaj_artykulu::Towar, d);
    // The lambda is called on the spot to build a ticked service within the argument.
    const int usluga = Dodaj_artykul(s, Rodzaj_artykulu::Usluga, [&] {
        Dane_artykulu u = dane("PRANIE", "Pranie");
        u.polacz = true;
        return u;
    }());
    const QString kolumny =
        "select TYP_TW || ' ' || CENA_ZAK_N || ' ' || CENA_ZAK_B || ' ' || CENA_SP_N || ' ' ||"
        " CENA_SP_B || ' ' || L || ' ' || ID_GR || ' ' || STAN_TW from L_TOWARY where ID_TW = :I";
    // The tick was set for this good too, yet its L is stored as N. Stock starts at 0.000.
    EXPECT_EQ(column(kolumny, {{"I", towar}}), QStringList{"T 1.00 1.23 2.00 2.46 N 0 0.000"});
    // A service has no purchase prices.
    EXPECT_EQ(column(kolumny, {{"I", usluga}}), QStringList{"U 0.00 0.00 2.00 2.46 T 0 0.000"});
    // The edit leaves type, stock and a good's L alone; a service's L follows the tick.
    sql("update L_TOWARY set STAN_TW = 5, L = 'T' where ID_TW = :I", {{"I", towar}});
    // The data has no tick, while the row's L has just been set to T by hand. If the edit wrote L
    // for goods, the T expected below would turn into N.
    Dane_artykulu e = dane("WODA", "Woda 1l");
    e.sp_n = Kwota::z_tekstu("3,00");
    Popraw_artykul(s, Rodzaj_artykulu::Towar, towar, e);
    // Only the changed sale price moves, from 2.00 to 3.00; the stock of 5 set directly in the
    // table survives the edit.
    EXPECT_EQ(column(kolumny, {{"I", towar}}), QStringList{"T 1.00 1.23 3.00 2.46 T 0 5.000"});
    Popraw_artykul(s, Rodzaj_artykulu::Usluga, usluga, dane("PRANIE"));
    EXPECT_EQ(column("select L from L_TOWARY where ID_TW = :I", {{"I", usluga}}), QStringList{"N"});
}

TEST_F(Articles, DeleteWithdrawsWhatAnythingNamesAndDeletesTheRest) {
    struct Case {
        const char* uses;  // the row that names the article
        QString typ;
        QString after;  // TYP_TW afterwards, empty when deleted
    };
    // An article that no row names is deleted. Otherwise a good goes from T to X and a service
    // from U to Y. The TEMP_01 case belongs to another work area, INNY: a line still being edited
    // at another workstation is enough to keep the article.
    const Case cases[] = {
        {"", "T", ""},
        {"", "U", ""},
        {"insert into L_POZDOK (ID_DOK, ID_TW) values (1, :I)", "T", "X"},
        {"insert into L_POZDOK (ID_DOK, ID_TW) values (1, :I)", "U", "Y"},
        {"insert into L_POZPB (ID_PB, ID_TW) values (1, :I)", "U", "Y"},
        {"insert into INWENT (ID_TW) values (:I)", "T", "X"},
        {"insert into TEMP_01 (KOMP, ID_TW) values ('INNY', :I)", "T", "X"},
    };
    auto s = st();
    int n = 0;
    for (const Case& c : cases) {
        // A fresh code for each case, A1 to A7, since a withdrawn article from an earlier case
        // still holds its own.
        const int id = article(c.typ, QString("A%1").arg(++n));
        // An empty string stands for no use at all; the test looks at its first character.
        if (*c.uses) sql(c.uses, {{"I", id}});
        const auto r = c.typ == "T" ? Rodzaj_artykulu::Towar : Rodzaj_artykulu::Usluga;
        const Usuniecie_artykulu wynik = Usun_artykul(s, r, id);
        EXPECT_EQ(wynik == Usuniecie_artykulu::Wycofany, !c.after.isEmpty()) << c.uses;
        // When the row is gone the query gives no lines, and value(0) of an empty list is an empty
        // text, which equals the expected value for a deleted article.
        EXPECT_EQ(column("select TYP_TW from L_TOWARY where ID_TW = :I", {{"I", id}}).value(0), c.after) << c.uses;
        // Withdrawn or deleted, it is listed no more.
        EXPECT_FALSE(listed(c.typ).contains(QString("A%1").arg(n)));
    }
}

// An article whose code a setting names is neither deleted nor withdrawn nor given another code,
// and the refusal names the setting; its other values change, and one the settings name no more
// goes or is renamed as any other. Every setting that names a code.
TEST_F(Articles, DeleteOfAnArticleTheSettingsNameIsRefusedNamingTheSetting) {
    struct Case {
        const char* tabela;
        const char* kolumna;
        const char* opis;
        QString typ;
    };
    // One setting is tried with a good, so both wordings of the refusals, for a good and for a
    // service, are covered.
    const Case cases[] = {
        {"SYSTEM", "KOD_PB", "Kod usługi hotelowej", "U"},
        {"SYSTEM", "KOD_PARK", "Kod usługi dla parkingu", "U"},
        {"SYSTEM", "KOD_DEP", "Kod usługi depozytu", "U"},
        {"SYSTEM", "KOD_WZ", "Kod usługi dla wyżywienia", "U"},
        {"SYSTEM", "KOD_TEL", "Kod usługi połączeń tel.", "U"},
        {"SYSTEM_2", "USLUGA_L1", "Kod usługi łączonej", "U"},
        {"SYSTEM_2", "KOD_GASTRO_1", "Kod usł. gastr. dla stawki 1", "T"},
        {"SYSTEM_2", "KOD_GASTRO_2", "Kod usł. gastr. dla stawki 2", "U"},
        {"SYSTEM_2", "KOD_GASTRO_3", "Kod usł. gastr. dla stawki 3", "U"},
    };
    auto s = st();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kolumna);
        const auto r = c.typ == "T" ? Rodzaj_artykulu::Towar : Rodzaj_artykulu::Usluga;
        // The refusal must come whether or not a line uses the article: without the check the
        // unused one would be deleted and the used one withdrawn.
        for (const bool uzywany : {false, true}) {
            const int id = article(c.typ, "USTAW");
            if (uzywany) sql("insert into L_POZPB (ID_PB, ID_TW) values (1, :I)", {{"I", id}});
            // The setting is stored with a trailing space, while the article's code has none; the
            // two must still be recognised as the same code.
            sql(QString("update %1 set %2 = 'USTAW '").arg(c.tabela, c.kolumna));
            try {
                Popraw_artykul(s, r, id, dane("INNY"));
                // Reached when no refusal was thrown, so a rename that goes through fails the test
                // instead of passing unnoticed.
                ADD_FAILURE() << "renamed";
            } catch (const msg::Odmowa& o) {
                EXPECT_EQ(o.tekst(), QString("%1 nie można zmienić: ustawienia programu podają %2 jako \"%3\".")
                                         .arg(c.typ == "T" ? "Kodu tego towaru" : "Kodu tej usługi",
                                              c.typ == "T" ? "go" : "ją", QString::fromUtf8(c.opis)));
            }
            // The same code with a new name passes: the setting guards the code, not the rest of
            // the article.
            Popraw_artykul(s, r, id, dane("USTAW", "Nowa nazwa"));
            EXPECT_EQ(column("select trim(KOD_TW) || ' ' || NAZWA_TW from L_TOWARY where ID_TW = :I", {{"I", id}}),
                      QStringList{"USTAW Nowa nazwa"});
            try {
                Usun_artykul(s, r, id);
                ADD_FAILURE() << "deleted";
            } catch (const msg::Odmowa& o) {
                EXPECT_EQ(o.tekst(), QString("%1 nie można usunąć: ustawienia programu podają %2 jako \"%3\".")
                                         .arg(c.typ == "T" ? "Tego towaru" : "Tej usługi", c.typ == "T" ? "go" : "ją",
                                              QString::fromUtf8(c.opis)));
            }
            // The kind is unchanged, so the refused delete has not withdrawn the article either.
            EXPECT_EQ(column("select TYP_TW from L_TOWARY where ID_TW = :I", {{"I", id}}), QStringList{c.typ});
            // The setting now names another code, which frees the article for the rename and the
            // delete that follow.
            sql(QString("update %1 set %2 = 'INNY'").arg(c.tabela, c.kolumna));
            Popraw_artykul(s, r, id, dane("USTAW2"));
            EXPECT_EQ(column("select trim(KOD_TW) from L_TOWARY where ID_TW = :I", {{"I", id}}), QStringList{"USTAW2"});
            EXPECT_EQ(Usun_artykul(s, r, id), uzywany ? Usuniecie_artykulu::Wycofany : Usuniecie_artykulu::Usuniety);
            // Both rows are cleared by hand because a withdrawn article keeps its code: the next
            // round's rename to USTAW2 would otherwise be refused as taken.
            sql("delete from L_POZPB");
            sql("delete from L_TOWARY where ID_TW = :I", {{"I", id}});
        }
    }
}

// The lists' row counts kept by the database equal counts of the rows, through adds, withdrawals,
// deletes and a changed kind, before and after the change rows are summed up.
TEST_F(Articles, KeptCountsOfTheListsFollowTheirRows) {
    auto s = st();
    // Compares, for both kinds, the count read by Licznik_listy_towarow with the number of rows
    // the unfiltered list really shows. The step's name goes into the failure message.
    auto sprawdz = [](const char* krok) {
        for (const auto r : {Rodzaj_artykulu::Towar, Rodzaj_artykulu::Usluga})
            EXPECT_EQ(column(Licznik_listy_towarow(r)).value(0).toInt(), listed(Typ_artykulu(r)).size())
                << krok << " " << Typ_artykulu(r).toStdString();
    };
    sprawdz("start");
    std::vector<int> nowe;
    // Every third article is a service: of the 70, 24 are services and 46 are goods.
    for (int i = 0; i < 70; ++i)
        nowe.push_back(
            Dodaj_artykul(s, i % 3 ? Rodzaj_artykulu::Towar : Rodzaj_artykulu::Usluga, dane(QString("L%1").arg(i))));
    sprawdz("added");
    // Commits the rows while the transaction stays usable, so the counts are compared both before
    // and after a commit.
    Proc->IBTransaction1.commitRetaining();
    sprawdz("committed");
    // Used ones are withdrawn, the rest deleted.
    for (int i = 0; i < 20; ++i) {
        // Has to repeat the rule used when adding, since the delete is told the kind and does not
        // get it from the list of numbers.
        const auto r = i % 3 ? Rodzaj_artykulu::Towar : Rodzaj_artykulu::Usluga;
        // Odd numbers get a document line, so of the first 20 articles ten are withdrawn and ten
        // deleted. Both ways have to lower the count.
        if (i % 2) sql("insert into L_POZDOK (ID_DOK, ID_TW) values (1, :I)", {{"I", nowe[size_t(i)]}});
        Usun_artykul(s, r, nowe[size_t(i)]);
    }
    sprawdz("withdrawn and deleted");
    // Number 31 was added as a good (31 % 3 is 1). The change must take one from the goods' count
    // and add one to the services'.
    sql("update L_TOWARY set TYP_TW = 'U' where ID_TW = :I", {{"I", nowe[31]}});
    // A changed name alone must leave both counts as they are.
    sql("update L_TOWARY set NAZWA_TW = 'Inna' where ID_TW = :I", {{"I", nowe[32]}});
    sprawdz("kind changed");
    Proc->IBTransaction1.commitRetaining();
    sprawdz("committed again");
}

TEST_F(Articles, FilterConditions) {
    // Two groups with the same name but different numbers: the filter works by name, so it has to
    // find the articles of both.
    const int napoje = insert("insert into GRUPY (NAZWA_GR) values ('Napoje')", {}, "ID_GR");
    const int drugie = insert("insert into GRUPY (NAZWA_GR) values ('Napoje')", {}, "ID_GR");
    article("T", "WODA", 0, 0, 0, 0, "zimna", napoje);
    article("T", "SOK", 0, 0, 0, 0, "", drugie);
    article("T", "BATON");
    article("U", "SAUNA", 0, 0, 0, 0, "", napoje);
    // One article for each sign of stock: WODA 5, SOK -1, BATON 0.
    sql("update L_TOWARY set STAN_TW = case KOD_TW when 'WODA' then 5 when 'SOK' then -1 else 0 end");
    struct Case {
        Ustawienia_filtru_towarow u;
        QString typ;
        QStringList codes;
    };
    // Each text in the settings counts when the flag before it is set. An unknown stock state,
    // "Inne", does not narrow the list. The free text matches inside a word, as "apoj" finds the
    // group Napoje, and filters switched on together must all hold, which leaves WODA in the last
    // case.
    const Case cases[] = {
        {{}, "T", {"BATON", "SOK", "WODA"}},
        // Two groups of one name: the articles of both.
        {{true, "Napoje", false, "", false, ""}, "T", {"SOK", "WODA"}},
        {{true, "Napoje", false, "", false, ""}, "U", {"SAUNA"}},
        {{false, "", true, "Dodatnie", false, ""}, "T", {"WODA"}},
        {{false, "", true, "Zerowe", false, ""}, "T", {"BATON"}},
        {{false, "", true, "Ujemne", false, ""}, "T", {"SOK"}},
        {{false, "", true, "Inne", false, ""}, "T", {"BATON", "SOK", "WODA"}},
        // The free text with its letter case, in code, name, group or notes; '%' typed is a character too.
        {{false, "", false, "", true, "zimn"}, "T", {"WODA"}},
        {{false, "", false, "", true, "ZIMN"}, "T", {}},
        {{false, "", false, "", true, "apoj"}, "T", {"SOK", "WODA"}},
        {{true, "Napoje", true, "Dodatnie", true, "WO"}, "T", {"WODA"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listed(c.typ, Zbuduj_filtr_towarow(c.u)), c.codes) << c.u.tekst_dowolny.toStdString();
    // The argument decides whether negative stock is offered as a choice.
    EXPECT_EQ(Stany_filtru_towarow(false), (QStringList{"Dodatnie", "Zerowe"}));
    EXPECT_EQ(Stany_filtru_towarow(true), (QStringList{"Dodatnie", "Zerowe", "Ujemne"}));
}

// ---- The pickers ----

class Picker : public StockTest {
protected:
    // "NR_POZ ID_TW WART_JN WART_JB KOD_VAT VAT_P UWAGI_POZ" of the area's lines.
    static QStringList lines(const QString& komp = "TESTKOMP") {
        // The notes come last, so a line without notes ends in a space; the expected texts further
        // down keep that space.
        return column(
            "select NR_POZ || ' ' || ID_TW || ' ' || WART_JN || ' ' || WART_JB || ' ' || KOD_VAT || ' ' ||"
            " VAT_P || ' ' || UWAGI_POZ from TEMP_01 where KOMP = :K order by NR_POZ",
            {{"K", komp}});
    }
};

TEST_F(Picker, PricesOfTheAskedSideAndTheRepeatedPick) {
    // Purchase and sale prices all differ, so the stored line shows which pair was taken.
    const int woda = article("T", "WODA", 1.20, 1.48, 4.07, 5.00, "zimna");
    const int sauna = article("U", "SAUNA", 0, 0, 20.00, 24.60);
    auto s = st();
    // Another area's lines count for nothing here.
    sql("insert into TEMP_01 (KOMP, NR_POZ, ID_TW) values ('INNY', 1, :I)", {{"I", woda}});

    // The line in area INNY has the same article and number 1. Still this pick gets number 1 and
    // is not reported as repeated, because both are worked out within the caller's own KOMP.
    Wstawiona_pozycja w = Wstaw_pozycje_dokumentu(s, woda, Ceny_pozycji::Zakupu);
    EXPECT_EQ(w.nr_poz, 1);
    EXPECT_FALSE(w.powtorzona);
    w = Wstaw_pozycje_dokumentu(s, woda, Ceny_pozycji::Sprzedazy);
    EXPECT_EQ(w.nr_poz, 2);
    // A repeated pick is reported, not refused: the second line is stored as well.
    EXPECT_TRUE(w.powtorzona);
    // A service takes its sale prices whatever is asked.
    w = Wstaw_pozycje_dokumentu(s, sauna, Ceny_pozycji::Zakupu);
    EXPECT_TRUE(w.usluga);
    EXPECT_FALSE(w.powtorzona);
    // The editor's count of shown lines gives the number.
    w = Wstaw_pozycje_dokumentu(s, sauna, Ceny_pozycji::Zakupu, 7);
    EXPECT_EQ(w.nr_poz, 8);
    EXPECT_TRUE(w.powtorzona);
    const QString W = QString::number(woda), S = QString::number(sauna);
    // The first two lines hold one article at 1.20 and then 4.07, as asked. Both service lines
    // show 20.00, its sale price, though purchase prices were asked for.
    EXPECT_EQ(lines(), (QStringList{"1 " + W + " 1.20 1.48 A 23.00 zimna", "2 " + W + " 4.07 5.00 A 23.00 zimna",
                                    "3 " + S + " 20.00 24.60 A 23.00 ", "8 " + S + " 20.00 24.60 A 23.00 "}));
    EXPECT_EQ(lines("INNY").size(), 1);
    // Quantity and values are the quantity dialog's.
    EXPECT_EQ(column("select distinct ILOSC || ' ' || WART_BU || ' ' || NR_POZ_KOR || '|' || F from TEMP_01"
                     " where KOMP = 'TESTKOMP'"),
              QStringList{"0.000 0.00 0| "});
}

TEST_F(Picker, WithdrawnOrMissingArticlesAreRefused) {
    // Kind X is a withdrawn good. The other number tried below has no row at all, and both get the
    // same message.
    const int x = article("X", "STARY");
    auto s = st();
    for (int id : {x, 999999})
        EXPECT_EQ(refusal([&] { Wstaw_pozycje_dokumentu(s, id, Ceny_pozycji::Sprzedazy); }),
                  "Tego towaru lub usługi nie ma już na liście !");
    // The refusal must come before anything is written to the area.
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(Picker, CorrectionLineTakesSalePricesAsAfterValues) {
    const int woda = article("T", "WODA", 1.20, 1.48, 4.07, 5.00, "zimna");
    auto s = st();
    // The only line present has number 4, so the 5 expected next is the highest number plus one; a
    // count of lines would have given 2.
    sql("insert into TEMP_02 (KOMP, NR_POZ, ID_TW) values ('TESTKOMP', 4, :I)", {{"I", woda}});
    EXPECT_EQ(Wstaw_pozycje_korekty(s, woda), 5);
    // In the new line the quantities and WART_JN_1 are zero, while the columns ending in _3 hold
    // the sale prices 4.07 and 5.00. The article's note "zimna" is not copied.
    EXPECT_EQ(column("select ID_POZDOK || ' ' || NR_POZ_KOR || ' ' || ILOSC_1 || ' ' || WART_JN_1 || ' ' || KOD_VAT_1"
                     " || ' ' || VAT_P_1 || ' ' || ILOSC_3 || ' ' || WART_JN_3 || ' ' || WART_JB_3 || ' ' || KOD_VAT_3"
                     " || '|' || UWAGI_POZ from TEMP_02 where NR_POZ = 5"),
              QStringList{"0 1 0.000 0.00 A 23.00 0.000 4.07 5.00 A|"});
    const int sauna = article("U", "SAUNA");
    // The correction picker takes goods alone, unlike the document picker, which accepts services
    // too.
    EXPECT_EQ(refusal([&] { Wstaw_pozycje_korekty(s, sauna); }), "Do korekty można dodać tylko towar !");
}

// Two workstations add an article of the same code at the same moment, round after round, on the
// test server: each code is stored once, and the other workstation reads the refusal of a taken
// code, never the database's own message.
TEST(ArticlesAtOnce, TwoWorkstationsAddingTheSameCode) {
    // The race needs two connections working at once against the server, so without one the test
    // is skipped, not failed.
    if (!testdb::server().available) GTEST_SKIP() << "needs the test server";
    const QString baza = testdb::freshServerCopy();
    constexpr int kRundy = 60;
    // Holds each thread until the other has arrived, so both begin the round's add together. Both
    // must arrive in every round: a thread that left the loop early would leave the other waiting
    // for ever.
    std::barrier razem(2);
    std::atomic<int> dodane{0}, odmowy{0};
    std::mutex m;
    QStringList inne;
    const auto stanowisko = [&](int k) {
        // Each thread opens a connection and transaction of its own, as two real workstations
        // would; only the counters, the barrier and the locked list are shared.
        db::Connection c;
        c.attach(testdb::serverParams(baza));
        db::Transaction tr(c);
        Stanowisko s{c, tr, "ADM", QString("KOMP%1").arg(k), ""};
        for (int i = 0; i < kRundy; ++i) {
            Dane_artykulu d;
            d.kod = QString("KOD%1").arg(i);
            d.nazwa = QString("Stanowisko %1").arg(k);
            d.kod_vat = "A";
            d.vat_p = 23;
            // The kind depends on the round, not on the workstation, so both threads add the same
            // kind and code, and goods and services take turns.
            const Rodzaj_artykulu r = i % 2 ? Rodzaj_artykulu::Usluga : Rodzaj_artykulu::Towar;
            razem.arrive_and_wait();
            try {
                // Each round ends in a commit or a rollback, so a new transaction has to be
                // started here before the add.
                tr.ensureStarted();
                Dodaj_artykul(s, r, d);
                tr.commit();
                // Counted after the commit, since a clash between the two may also surface there.
                ++dodane;
            } catch (const msg::Odmowa& o) {
                tr.rollback();
                ++odmowy;
                // Both wordings are accepted because goods and services name the two kinds in
                // opposite order. Any other refusal is kept for the final check.
                if (o.tekst() != "Istnieje już towar lub usługa o takim kodzie !" &&
                    o.tekst() != "Istnieje już usługa lub towar o takim kodzie !") {
                    std::lock_guard<std::mutex> l(m);
                    inne << o.tekst();
                }
            } catch (const std::exception& e) {
                // A failure may come when the transaction is no longer active, so this is checked
                // before rolling back. Handling the error inside the loop also keeps the thread
                // coming to the barrier.
                if (tr.isActive()) tr.rollback();
                std::lock_guard<std::mutex> l(m);
                inne << QString::fromUtf8(e.what());
            }
        }
        c.detach();
    };
    std::thread a(stanowisko, 1), b(stanowisko, 2);
    a.join();
    b.join();
    // Joined into one text so that a failure prints the unexpected messages themselves.
    EXPECT_EQ(inne.join("\n").toStdString(), "");
    // 60 rounds with two tries each make 120 tries: one stored and one refused per round gives 60
    // of each.
    EXPECT_EQ(dodane.load(), kRundy);
    EXPECT_EQ(odmowy.load(), kRundy);

    db::Connection c;
    c.attach(testdb::serverParams(baza));
    db::Transaction tr(c);
    Stanowisko s{c, tr, "ADM", "TESTKOMP", ""};
    tr.start();
    // Read over a new connection after both threads have ended, so only committed rows count. The
    // total shows that no code is missing, the distinct count that none is stored twice.
    EXPECT_EQ(Liczba(s, "select count(*) from L_TOWARY where KOD_TW starting with 'KOD'"), kRundy);
    EXPECT_EQ(Liczba(s, "select count(distinct KOD_TW) from L_TOWARY where KOD_TW starting with 'KOD'"), kRundy);
    tr.commit();
    c.detach();
}

}  // namespace

// ------------------------------------------------------------------ two workstations at one article

namespace artykul_rownolegly {

using rownolegle::Inne;
using rownolegle::Wiersze;

// The article's edit dialog: what its save is booked against, then the article as it is now, its
// sale prices changed.
struct Edycja {
    int id = 0;
    Dane_artykulu d;
    void otworz(Stanowisko& s, const char* sp_n, const char* sp_b, const QString& nazwa = {}) {
        // Fills d.odczyt, the state that the later save is checked against. It is read here, when
        // the dialog opens, so a change made between otworz and zapisz can be noticed.
        Czytaj_artykul_do_edycji(s, id, d.odczyt);
        db::Query q(s.polaczenie, s.transakcja);
        q.setSql("select * from L_TOWARY where ID_TW = :ID");
        q.bind("ID", id);
        q.open();
        // The other fields are copied from the row so that the save puts back what was read; just
        // the sale prices, and the name when one is given, differ.
        d.kod = q.asString("KOD_TW"), d.nazwa = nazwa.isEmpty() ? q.asString("NAZWA_TW") : nazwa;
        d.jednostka = q.asString("JED_TW"), d.uwagi = q.asString("UWAGI"), d.kod_vat = q.asString("KOD_VAT");
        d.zak_n = Kwota::z_pola(q, "CENA_ZAK_N"), d.zak_b = Kwota::z_pola(q, "CENA_ZAK_B");
        d.vat_p = q.asDouble("VAT_P"), d.id_gr = int(q.asInt("ID_GR"));
        d.sp_n = Kwota::z_tekstu(sp_n), d.sp_b = Kwota::z_tekstu(sp_b);
    }
    void zapisz(Stanowisko& s) { Popraw_artykul(s, Rodzaj_artykulu::Towar, id, d); }
};

// Looks the article up by its code, so a deleted one gives an empty list. The text includes kind
// and stock, the values that a withdrawal and a sale change.
QStringList zrzut(Stanowisko& s) {
    return Wiersze(
        s,
        "select 'A ' || TYP_TW || ' ' || KOD_TW || ' ' || NAZWA_TW || ' ' || CENA_SP_N || ' ' || CENA_SP_B ||"
        " ' ' || STAN_TW from L_TOWARY where KOD_TW = 'WODA'");
}

}  // namespace artykul_rownolegly

// The article's edit against another workstation: edits and saves first, deletes it, withdraws it,
// holds it as a sale's save does, moves its stock, nothing; refused naming the article, or stored:
// the sale prices 16,00 and 19,68, the stock as the sales left it.
TEST(Artykul_rownolegly, AnEditBooksAgainstTheArticleItsDialogRead) {
    using namespace artykul_rownolegly;
    // Shared by the steps below, which capture it by reference: otworz fills it and zapisz saves
    // the same data later, as an open dialog would.
    Edycja e;
    rownolegle::Forma f;
    f.nazwa = "article";
    f.przygotuj = [&](Stanowisko& s) {
        // Starts at sale prices 15 and 18.45 with a stock of 8. The number must be kept before any
        // other step runs, since they all address the article by it.
        e.id = int(rownolegle::Wstaw(s,
                                     "insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, CENA_ZAK_N, CENA_ZAK_B,"
                                     " CENA_SP_N, CENA_SP_B, KOD_VAT, VAT_P, STAN_TW) values ('T', 'WODA', 'Woda',"
                                     " 'szt.', 10, 12.3, 15, 18.45, 'A', 23, 8) returning ID_TW"));
    };
    f.otworz = [&](Stanowisko& s) { e.otworz(s, "16", "19,68"); };
    f.zapisz = [&](Stanowisko& s) { e.zapisz(s); };
    // The other workstation has a dialog of its own. It gives the prices the article already has,
    // so the new name is the one change that makes the first save be refused.
    f.inne[Inne::Edytuje] = [&](Stanowisko& o) {
        Edycja inna;
        inna.id = e.id;
        inna.otworz(o, "15", "18,45", "Woda gazowana");
        inna.zapisz(o);
    };
    f.inne[Inne::Usuwa] = [&](Stanowisko& o) { Usun_artykul(o, Rodzaj_artykulu::Towar, e.id); };
    // Named on a document line, so the delete withdraws it.
    f.inne[Inne::Archiwizuje] = [&](Stanowisko& o) {
        Wykonaj(o, "insert into L_POZDOK (ID_DOK, NR_POZ, ID_TW, ILOSC) values (0, 1, :T, 1)", {{"T", e.id}});
        Usun_artykul(o, Rodzaj_artykulu::Towar, e.id);
    };
    // A sale changes the stock and nothing else. This must not block the edit, and the edit must
    // not write back the stock of 8 it could have seen.
    f.inne[Inne::Obok] = [&](Stanowisko& o) {
        Wykonaj(o, "update L_TOWARY set STAN_TW = STAN_TW - 1 where ID_TW = :T", {{"T", e.id}});
    };
    f.trzymaj = [&](Stanowisko& o) -> std::function<void()> {
        // Locks the row without changing it; in Firebird such a lock lasts until the holder's
        // transaction ends.
        rownolegle::Zablokuj(o, "select * from L_TOWARY where ID_TW = :T with lock", {{"T", e.id}});
        return {};
    };
    f.zrzut = zrzut;
    // The edit's new prices with the stock untouched. In the variant below the other workstation
    // has taken one piece, so 8-1=7 has to remain after the save.
    f.zapisane = [] { return QStringList{"A T WODA Woda 16.00 19.68 8.000"}; };
    f.zapisane_obok = [] { return QStringList{"A T WODA Woda 16.00 19.68 7.000"}; };
    f.odmowa[Inne::Edytuje] = "Towar WODA został w międzyczasie zmieniony na innym stanowisku. Otwórz okno ponownie !";
    f.odmowa[Inne::Usuwa] = "Towar WODA został w międzyczasie usunięty na innym stanowisku. Otwórz okno ponownie !";
    // A withdrawn article still has its row, with its kind changed, so the refusal speaks of a
    // change and not of a delete.
    f.odmowa[Inne::Archiwizuje] = f.odmowa[Inne::Edytuje];
    rownolegle::Sprawdz_forme(f);
}

// Two workstations save one article again and again, each reading it before its save as its dialog
// does: every save either stores or is refused in words, never with an error code, and the article
// ends as one of them left it.
TEST(Artykul_rownolegly, TwoWorkstationsChangingOneArticleAtOnceGetOnlyRefusalsInWords) {
    using namespace artykul_rownolegly;
    // The same race runs on an embedded database and then, if one is available, on the server;
    // without a server the embedded half still counts.
    for (const bool serwer : {false, true}) {
        if (serwer && !testdb::server().available) continue;
        SCOPED_TRACE(serwer ? "server" : "embedded");
        const QString baza = serwer ? testdb::freshServerCopy() : testdb::freshCopy();
        const db::ConnectParams p = serwer ? testdb::serverParams(baza) : testdb::localParams(baza);
        int id = 0;
        {
            // The article is added and committed over a connection that is closed before the
            // threads start, so both find it in the database.
            db::Connection c;
            c.attach(p);
            db::Transaction t(c);
            Stanowisko s{c, t, "ABC", "TESTKOMP", "N"};
            id = int(rownolegle::Wstaw(s,
                                       "insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, KOD_VAT, VAT_P) values"
                                       " ('T', 'WODA', 'Woda', 'szt.', 'A', 23) returning ID_TW"));
            t.commit();
            c.detach();
        }
        std::atomic<int> zapisane{0}, odmowy{0};
        std::mutex m;
        QStringList zle;
        auto stanowisko = [&](const QString& komp) {
            db::Connection c;
            c.attach(p);
            db::Transaction t(c);
            Stanowisko s{c, t, "ABC", komp, "N"};
            // Errors are handled inside the loop, so each thread makes its 40 tries whatever the
            // outcome of a single one.
            for (int i = 0; i < 40; ++i) {
                Edycja e;
                e.id = id;
                try {
                    // Reading and saving are two transactions, like a dialog that is opened and
                    // saved later. The gap between them lets the other workstation save first,
                    // which the save then has to notice.
                    t.start();
                    // The name holds the workstation and the round, so each save really changes
                    // the article; with equal values there would be nothing to tell two saves
                    // apart.
                    e.otworz(s, "16", "19,68", QString("Woda %1 %2").arg(komp).arg(i));
                    t.commit();
                    t.start();
                    e.zapisz(s);
                    t.commit();
                    ++zapisane;
                } catch (const msg::Odmowa& o) {
                    t.rollback();
                    ++odmowy;
                    // A refusal is an accepted outcome, but not one whose text carries a database
                    // error code; such texts are collected as failures.
                    if (o.tekst().contains("kod błędu")) {
                        std::lock_guard<std::mutex> l(m);
                        zle << o.tekst();
                    }
                } catch (const db::Error& b) {
                    // The transaction may have ended already, for instance when the error came
                    // from starting it.
                    if (t.isActive()) t.rollback();
                    std::lock_guard<std::mutex> l(m);
                    zle << b.message();
                }
            }
            c.detach();
        };
        std::thread a(stanowisko, "KOMP_A"), b(stanowisko, "KOMP_B");
        a.join();
        b.join();
        EXPECT_TRUE(zle.isEmpty()) << zle.join('\n').toStdString();
        // Two workstations with 40 tries each make 80, and each try must end as stored or refused.
        // A database error is in neither counter, so it would break this sum too.
        EXPECT_EQ(zapisane + odmowy, 80);
        // Without this, a program that refused each save would pass the test.
        EXPECT_GT(zapisane.load(), 0);
    }
}
