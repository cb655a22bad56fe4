// Stocktaking: the list from the goods file, the counts, the execution into one RW and one PW in
// one unit of work, booked once whatever the workstations do.
#include "core/Akcja.h"
#include "core/Numeracja.h"
#include "core/Ustawienia_dokumentow.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "stock/Inwentaryzacja.h"
#include "tests/stock/InwentaryzacjaFixture.h"
#include "tests/support/db/Edycja_rownolegla.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <thread>

namespace {

const QString Dokumenty = QStringLiteral(
    "select TYP_DOK || '|' || DATA_WST || '|' || DATA_SPR || '|' || UWAGI || '|' || WART_NU || '|' || WART_VU || '|' ||"
    " WART_BU from L_DOKUMENTY order by TYP_DOK desc");
const QString Linie = QStringLiteral(
    "select D.TYP_DOK || ':' || P.NR_POZ || ':' || P.ID_TW || ':' || P.ILOSC || ':' || P.WART_JN || ':' || P.VAT_P ||"
    " ':' || P.WART_NU || ':' || P.WART_VU || ':' || P.WART_BU from L_POZDOK P join L_DOKUMENTY D on"
    " D.ID_DOK = P.ID_DOK order by D.TYP_DOK desc, P.NR_POZ");

TEST_F(Inwentaryzacja, ShortagesBecomeOneRwSurplusesOnePwAndTheStockFollows) {
    auto st = StockTest::st();
    EXPECT_EQ(Tworz_liste_inwentaryzacji(st), 3);  // goods only
    EXPECT_EQ(column("select KOD_TW || '|' || STAN_TW || '|' || STAN_MAG || '|' || WYK from INWENT where ID_INW <> 0"
                     " order by KOD_TW"),
              (QStringList{"A|10.000|10.000|N", "B|5.000|5.000|N", "C|3.000|3.000|N"}));
    EXPECT_EQ(refusal([&] { Tworz_liste_inwentaryzacji(st); }), "Lista już istnieje !");

    Zapisz_ilosc_inwentaryzacji(st, wiersz("A"), "8");
    EXPECT_EQ(refusal([&] { Zapisz_ilosc_inwentaryzacji(st, wiersz("B"), "7.5"); }),
              "'7.5' nie jest poprawną wartością liczbową.");
    Zapisz_ilosc_inwentaryzacji(st, wiersz("B"), "7,5");
    EXPECT_EQ(column("select KOD_TW || '|' || STAN_MAG || '|' || coalesce(ROZNICA, '-') from INWENT where ID_INW <> 0"
                     " order by KOD_TW"),
              (QStringList{"A|8.000|-2.000", "B|7.500|2.500", "C|3.000|-"}));

    const Wykonana_inwentaryzacja w = Wykonaj_inwentaryzacje(st, "2026-03-11", "10:20");
    EXPECT_NE(w.id_rw, 0);
    EXPECT_NE(w.id_pw, 0);
    EXPECT_EQ(column(Dokumenty), (QStringList{"RW|2026-03-11|2026-03-11|INWENTARYZACJA|20.00|4.60|24.60",
                                              "PW|2026-03-11|2026-03-11|INWENTARYZACJA|10.00|0.80|10.80"}));
    EXPECT_EQ(column(Linie), (QStringList{QString("RW:1:%1:2.000:10.00:23.00:20.00:4.60:24.60").arg(a),
                                          QString("PW:1:%1:2.500:4.00:8.00:10.00:0.80:10.80").arg(b)}));
    const auto s = stany();
    EXPECT_EQ(s.at("A"), "8.000");
    EXPECT_EQ(s.at("B"), "7.500");
    EXPECT_EQ(s.at("C"), "3.000");
    EXPECT_EQ(column("select count(*) from INWENT where ID_INW <> 0 and WYK = 'T'"), QStringList{"3"});

    // Executed once: a second execution and further counts are refused and write nothing.
    EXPECT_EQ(refusal([&] { Wykonaj_inwentaryzacje(st, "2026-03-11", "10:21"); }), Komunikat_juz_wykonana);
    EXPECT_EQ(refusal([&] { Zapisz_ilosc_inwentaryzacji(st, wiersz("C"), "1"); }), Komunikat_juz_wykonana);
    EXPECT_EQ(column("select count(*) from L_DOKUMENTY"), QStringList{"2"});
    EXPECT_EQ(stany(), s);

    // Deleting ends it; the fixed row stays, and a new list may be made.
    Usun_inwentaryzacje(st);
    EXPECT_EQ(column("select ID_INW from INWENT"), QStringList{"0"});
    EXPECT_EQ(Tworz_liste_inwentaryzacji(st), 3);
}

// Goods move between making the list and executing it: each count is booked against the stock at
// execution, so the book ends at what was counted; a row never counted moves nothing.
TEST_F(Inwentaryzacja, GoodsMovedAfterTheListEndAtTheCount) {
    auto st = StockTest::st();
    Tworz_liste_inwentaryzacji(st);
    sql("update L_TOWARY set STAN_TW = case KOD_TW when 'A' then 8 when 'B' then 6 when 'C' then 2 else 0 end");
    Zapisz_ilosc_inwentaryzacji(st, wiersz("A"), "8");  // a WZ issued 2 of the 10 listed
    Zapisz_ilosc_inwentaryzacji(st, wiersz("B"), "5");  // a PZ brought 1 onto the 5 listed
    Wykonaj_inwentaryzacje(st, "2026-03-11", "10:20");
    const auto s = stany();
    EXPECT_EQ(s.at("A"), "8.000");
    EXPECT_EQ(s.at("B"), "5.000");
    EXPECT_EQ(s.at("C"), "2.000");
    EXPECT_EQ(column("select TYP_DOK from L_DOKUMENTY"), QStringList{"RW"});
    EXPECT_EQ(column(Linie), QStringList{QString("RW:1:%1:1.000:4.00:8.00:4.00:0.32:4.32").arg(b)});
    EXPECT_EQ(column("select KOD_TW || '|' || STAN_TW || '|' || STAN_MAG || '|' || coalesce(ROZNICA, '-') from INWENT"
                     " where ID_INW <> 0 order by KOD_TW"),
              (QStringList{"A|8.000|8.000|0.000", "B|6.000|5.000|-1.000", "C|3.000|3.000|-"}));
}

// Every kind of move, booked before the count is typed or after it (between the count and
// "Wykonaj"), on one article and on several: the count compares the shelf with the book as it
// stood when typed, so after execution the book is the count plus the moves after it. The shelf
// is one short of the book when counted.
TEST_F(Inwentaryzacja, MovesBeforeAndAfterTheCountEndWithTheBookAtTheShelf) {
    struct Ruch {
        const char* typ;
        int znak;      // AKT_STANOW's sign, as the kind's save moves the stock
        double linia;  // the quantity on the line (a correction's change is negative)
        double zmiana;
    };
    const Ruch ruchy[] = {
        {"WZ", -1, 2, -2}, {"RW", -1, 2, -2}, {"PZ", 1, 2, 2},    {"PW", 1, 2, 2},    {"FZ", 1, 2, 2},
        {"PA", -1, 2, -2}, {"FS", -1, 2, -2}, {"KFS", -1, -2, 2}, {"KFZ", 1, -2, -2},
    };
    const std::vector<std::vector<QString>> zestawy = {{"A"}, {"A", "B"}};
    auto st = StockTest::st();
    for (const Ruch& r : ruchy)
        for (const auto& kody : zestawy)
            for (const bool po : {false, true}) {
                SCOPED_TRACE(QString("%1 %2 the count, %3")
                                 .arg(r.typ, po ? "after" : "before", kody.size() == 1 ? "one article" : "two")
                                 .toStdString());
                sql("delete from L_POZDOK");
                sql("delete from L_DOKUMENTY");
                Usun_inwentaryzacje(st);
                sql("update L_TOWARY set STAN_TW = case KOD_TW when 'A' then 10 when 'B' then 5 when 'C' then 3 else 0"
                    " end");
                Tworz_liste_inwentaryzacji(st);
                const auto ruch = [&] {
                    const int d = document(r.typ, 1, "2026-03-10");
                    for (const QString& k : kody)
                        line(d, column("select ID_TW from L_TOWARY where KOD_TW = :K", {{"K", k}}).value(0).toInt(),
                             r.linia);
                    Procedura(st, "AKT_STANOW", d, r.znak, 1);
                };
                if (!po) ruch();
                std::map<QString, double> liczone;
                for (const QString& k : {QString("A"), QString("B"), QString("C")}) {
                    liczone[k] = stany().at(k).toDouble() - 1;
                    Zapisz_ilosc_inwentaryzacji(st, wiersz(k), QString::number(liczone[k]).replace('.', ','));
                }
                if (po) ruch();
                Wykonaj_inwentaryzacje(st, "2026-03-11", "10:20");
                const auto s = stany();
                for (const QString& k : {QString("A"), QString("B"), QString("C")}) {
                    const bool ruszony = po && std::find(kody.begin(), kody.end(), k) != kody.end();
                    EXPECT_DOUBLE_EQ(s.at(k).toDouble(), liczone[k] + (ruszony ? r.zmiana : 0)) << k.toStdString();
                }
                // The list shows what was booked: the count against the book it was typed on.
                EXPECT_EQ(column("select count(*) from INWENT where ID_INW <> 0 and ROZNICA <> -1"), QStringList{"0"});
            }
}

TEST_F(Inwentaryzacja, DocumentsOnlyForTheSignsThatOccur) {
    struct Przypadek {
        const char* opis;
        std::vector<std::pair<QString, QString>> liczenia;
        QStringList typy;
        int linie;
    };
    const std::vector<Przypadek> przypadki = {
        {"all counts equal", {{"A", "10"}, {"B", "5,000"}}, {}, 0},
        {"nothing counted", {}, {}, 0},
        {"only surpluses", {{"A", "11"}, {"C", "3,5"}}, {"PW"}, 2},
        {"only shortages", {{"B", "0"}}, {"RW"}, 1},
    };
    auto st = StockTest::st();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        sql("delete from L_POZDOK");
        sql("delete from L_DOKUMENTY");
        Usun_inwentaryzacje(st);
        Tworz_liste_inwentaryzacji(st);
        for (const auto& [kod, ile] : p.liczenia) Zapisz_ilosc_inwentaryzacji(st, wiersz(kod), ile);
        const Wykonana_inwentaryzacja w = Wykonaj_inwentaryzacje(st, "2026-03-11", "10:20");
        EXPECT_EQ(column("select TYP_DOK from L_DOKUMENTY order by TYP_DOK"), p.typy);
        EXPECT_EQ(w.id_pw != 0, p.typy.contains("PW"));
        EXPECT_EQ(w.id_rw != 0, p.typy.contains("RW"));
        EXPECT_EQ(column("select count(*) from L_POZDOK"), QStringList{QString::number(p.linie)});
    }
}

// A row whose article was deleted after the list was made is left out; an article without a
// purchase price is booked at zero value. Both are named to the user.
TEST_F(Inwentaryzacja, DeletedArticlesAreLeftOutAndArticlesWithoutAPriceValuedAtZero) {
    auto st = StockTest::st();
    Tworz_liste_inwentaryzacji(st);
    Zapisz_ilosc_inwentaryzacji(st, wiersz("A"), "8");
    Zapisz_ilosc_inwentaryzacji(st, wiersz("B"), "7,5");
    Zapisz_ilosc_inwentaryzacji(st, wiersz("C"), "1");
    sql("delete from L_TOWARY where ID_TW = :C", {{"C", c}});
    sql("update L_TOWARY set CENA_ZAK_N = null, CENA_ZAK_B = null where ID_TW = :B", {{"B", b}});

    const Wykonana_inwentaryzacja w = Wykonaj_inwentaryzacje(st, "2026-03-11", "10:20");
    EXPECT_EQ(column(Dokumenty), (QStringList{"RW|2026-03-11|2026-03-11|INWENTARYZACJA|20.00|4.60|24.60",
                                              "PW|2026-03-11|2026-03-11|INWENTARYZACJA|0.00|0.00|0.00"}));
    EXPECT_EQ(column(Linie), (QStringList{QString("RW:1:%1:2.000:10.00:23.00:20.00:4.60:24.60").arg(a),
                                          QString("PW:1:%1:2.500:0.00:8.00:0.00:0.00:0.00").arg(b)}));
    EXPECT_EQ(column("select WART_JB from L_POZDOK where ID_TW = :B", {{"B", b}}), QStringList{"0.00"});
    const auto s = stany();
    EXPECT_EQ(s.at("A"), "8.000");
    EXPECT_EQ(s.at("B"), "7.500");
    EXPECT_EQ(s.count("C"), 0u);
    EXPECT_EQ(w.usuniete, QStringList{"C"});
    EXPECT_EQ(w.bez_ceny, QStringList{"B"});
    EXPECT_EQ(Uwagi_do_wykonania(w).toStdString(),
              "Różnic towarów usuniętych z kartoteki nie zaksięgowano: C.\n"
              "Towary bez ceny zakupu wyceniono na 0,00 zł: B.");
    EXPECT_EQ(Uwagi_do_wykonania(Wykonana_inwentaryzacja{}), "");
}

// Two workstations execute the same list at once: exactly one RW and one PW are written.
TEST_F(Inwentaryzacja, TwoWorkstationsExecutingAtOnceBookTheListOnce) {
    auto st = StockTest::st();
    Tworz_liste_inwentaryzacji(st);
    Zapisz_ilosc_inwentaryzacji(st, wiersz("A"), "8");
    Zapisz_ilosc_inwentaryzacji(st, wiersz("B"), "7,5");
    Proc->IBTransaction1.commit();
    std::atomic<int> wykonane{0}, odmowy{0}, bledy{0};
    auto praca = [&](const QString& kod, const QString& komp) {
        try {
            db::Connection c;
            c.attach(testdb::localParams(path));
            db::Transaction tr(c);
            Stanowisko s{c, tr, kod, komp, ""};
            for (int i = 0; i < 5; ++i) {
                try {
                    Wykonaj_inwentaryzacje(s, "2026-03-11", "10:20");
                    tr.commit();
                    ++wykonane;
                } catch (const msg::Odmowa&) {
                    tr.rollback();
                    ++odmowy;
                }
            }
            c.detach();
        } catch (const db::Error& e) {
            ADD_FAILURE() << e.message().toStdString();
            ++bledy;
        }
    };
    std::thread t1(praca, "K01", "STAN1");
    std::thread t2(praca, "K02", "STAN2");
    t1.join();
    t2.join();
    EXPECT_EQ(bledy.load(), 0);
    EXPECT_EQ(wykonane.load(), 1);
    EXPECT_EQ(odmowy.load(), 9);
    Proc->IBTransaction1.ensureStarted();
    EXPECT_EQ(column("select TYP_DOK from L_DOKUMENTY order by TYP_DOK"), (QStringList{"PW", "RW"}));
    EXPECT_EQ(stany().at("A"), "8.000");
    EXPECT_EQ(stany().at("B"), "7.500");
}

// The list's count kept by the database equals a count of its rows through every step of a
// stocktaking, a rolled-back one, and two workstations making and removing the list at once, the
// change rows summed up in between.
TEST_F(Inwentaryzacja, KeptCountFollowsEveryStepAndTwoWorkstationsAtOnce) {
    auto zgodne = [&](const char* kiedy) {
        SCOPED_TRACE(kiedy);
        EXPECT_EQ(column(Licznik_inwentaryzacji),
                  column("select count(*) from (" + Lista_inwentaryzacji_z + " where " + Warunek_inwentaryzacji + ")"));
    };
    sql("execute block as declare i integer = 0; begin while (i < 100) do begin"
        " insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, STAN_TW) values ('T', 'X' || :i, 'X', 1); i = i + 1; end "
        "end");
    auto st = StockTest::st();
    zgodne("empty");
    struct Krok {
        const char* kiedy;
        std::function<void()> zmiana;
    };
    const Krok kroki[] = {
        {"made", [&] { Tworz_liste_inwentaryzacji(st); }},
        {"counted", [&] { Zapisz_ilosc_inwentaryzacji(st, wiersz("A"), "8"); }},
        {"re-keyed", [&] { sql("update INWENT set ID_INW = ID_INW + 100000 where KOD_TW = 'B'"); }},
        {"executed", [&] { Wykonaj_inwentaryzacje(st, "2026-03-11", "10:20"); }},
        {"fixed row edited", [&] { sql("update INWENT set NAZWA_TW = 'x' where ID_INW = 0"); }},
        {"removed", [&] { Usun_inwentaryzacje(st); }},
        {"made again", [&] { Tworz_liste_inwentaryzacji(st); }},
    };
    for (const Krok& k : kroki) {
        k.zmiana();
        zgodne(k.kiedy);
    }
    Proc->IBTransaction1.commit();
    Proc->IBTransaction1.ensureStarted();
    zgodne("committed");
    Usun_inwentaryzacje(st);
    Proc->IBTransaction1.rollback();
    Proc->IBTransaction1.ensureStarted();
    zgodne("removal rolled back");

    // Two workstations removing and making the list at once: one of them waits or is refused.
    std::atomic<int> bledy{0};
    auto praca = [&](const QString& komp) {
        try {
            db::Connection c;
            c.attach(testdb::localParams(path));
            db::Transaction tr(c);
            Stanowisko s{c, tr, "ADM", komp, ""};
            for (int i = 0; i < 6; ++i) {
                try {
                    if (i % 2 == 0)
                        Usun_inwentaryzacje(s);
                    else
                        Tworz_liste_inwentaryzacji(s);
                    db::Query q(c, tr);
                    q.setSql(Licznik_inwentaryzacji);
                    q.open();
                    tr.commit();
                } catch (const msg::Odmowa&) {
                    tr.rollback();
                }
            }
            c.detach();
        } catch (const db::Error& e) {
            ADD_FAILURE() << e.message().toStdString();
            ++bledy;
        }
    };
    Proc->IBTransaction1.commit();
    std::thread t1(praca, "STAN1"), t2(praca, "STAN2");
    t1.join();
    t2.join();
    EXPECT_EQ(bledy.load(), 0);
    Proc->IBTransaction1.ensureStarted();
    zgodne("two workstations");
    EXPECT_LE(column("select count(*) from LISTY_ILE where TABELA = 'INWENT'").value(0).toInt(), 64);
}

// Making and deleting the whole list write one count row each, not one per article; a single row
// is still counted by the trigger, also after a making that failed half way in the program's unit
// of work (whose rollback retains the transaction).
TEST_F(Inwentaryzacja, MakingOrDeletingTheWholeListWritesOneCountRow) {
    sql("execute block as declare i integer = 0; begin while (i < 100) do begin"
        " insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, STAN_TW) values ('T', 'X' || :i, 'X', 1); i = i + 1; end "
        "end");
    auto st = StockTest::st();
    auto wiersze_licznika = [&] {
        return column("select count(*) from LISTY_ILE where TABELA = 'INWENT'").value(0).toInt();
    };
    auto stan = [&](const char* kiedy, int ile, int wiersze) {
        SCOPED_TRACE(kiedy);
        EXPECT_EQ(column(Licznik_inwentaryzacji), QStringList{QString::number(ile)});
        EXPECT_EQ(column("select count(*) from INWENT where ID_INW <> 0"), QStringList{QString::number(ile)});
        EXPECT_EQ(wiersze_licznika(), wiersze);
    };
    const int przed = wiersze_licznika();
    EXPECT_EQ(Tworz_liste_inwentaryzacji(st), 103);
    stan("made", 103, przed + 1);
    sql("insert into INWENT (ID_TW, KOD_TW, NAZWA_TW) values (:T, 'U', 'U')", {{"T", u}});
    stan("a row added", 104, przed + 2);
    Usun_inwentaryzacje(st);
    stan("deleted", 0, przed + 3);

    sql("create exception TEST_AWARIA 'awaria'");
    Proc->IBTransaction1.commit();
    sql("create trigger TEST_AWARIA_INW for INWENT before insert as begin"
        " if (new.KOD_TW = 'X99') then exception TEST_AWARIA; end");
    Proc->IBTransaction1.commit();
    {
        msg::MessageRecorder boxes;
        EXPECT_FALSE(Wykonaj_akcje([](Stanowisko& s) { Tworz_liste_inwentaryzacji(s); }));
        EXPECT_EQ(boxes.texts().size(), 1u);
    }
    Proc->IBTransaction1.ensureStarted();
    stan("a making that failed", 0, przed + 3);
    sql("insert into INWENT (ID_TW, KOD_TW, NAZWA_TW) values (:T, 'U', 'U')", {{"T", u}});
    stan("a row added after it", 1, przed + 4);
}

TEST_F(Inwentaryzacja, NoGoodsNoList) {
    auto st = StockTest::st();
    sql("update L_TOWARY set TYP_TW = 'U'");
    EXPECT_EQ(refusal([&] { Tworz_liste_inwentaryzacji(st); }), "Brak towarów w kartotece !");
    EXPECT_EQ(column("select count(*) from INWENT where ID_INW <> 0"), QStringList{"0"});
}

}  // namespace

// With negative stock off, a count that more was issued of after it than it left on the book is
// refused at "Wykonaj", naming the goods, and nothing is booked; with negative stock allowed the
// book goes below zero as counted.
TEST_F(Inwentaryzacja, WykonajNeverTakesTheStockBelowZeroWhenItMayNot) {
    const QString przed = Ujemne_stany;
    for (const char* ujemne : {"N", "T"}) {
        SCOPED_TRACE(ujemne);
        Ujemne_stany = ujemne;
        auto st = StockTest::st();
        sql("delete from INWENT where ID_INW <> 0");
        sql("update L_TOWARY set STAN_TW = case KOD_TW when 'A' then 10 when 'B' then 5 when 'C' then 3 else 0 end");
        Tworz_liste_inwentaryzacji(st);
        Zapisz_ilosc_inwentaryzacji(st, wiersz("A"), "0");  // A: 10 short
        Zapisz_ilosc_inwentaryzacji(st, wiersz("B"), "4");  // B: 1 short
        Zapisz_ilosc_inwentaryzacji(st, wiersz("C"), "1");  // C: 2 short
        // Issued after the count: A 1 of 10 (would end at -1), C 1 of 3 (ends at 0), B none.
        sql("update L_TOWARY set STAN_TW = STAN_TW - 1 where KOD_TW in ('A', 'C')");
        Proc->IBTransaction1.commitRetaining();
        QString w;
        try {
            Wykonaj_inwentaryzacje(st, "2026-03-11", "10:20");
        } catch (const msg::Odmowa& o) {
            w = o.tekst();
            Proc->IBTransaction1.rollbackRetaining();
        }
        const auto s = stany();
        if (QString(ujemne) == "N") {
            EXPECT_EQ(w, Komunikat_inwentaryzacja_ponizej_zera.arg("A"));
            EXPECT_EQ(s.at("A"), "9.000");
            EXPECT_EQ(s.at("B"), "5.000");
            EXPECT_EQ(column("select count(*) from L_DOKUMENTY"), QStringList{"0"});
            EXPECT_EQ(column("select count(*) from INWENT where WYK = 'T'"), QStringList{"0"});
        } else {
            EXPECT_EQ(w, "");
            EXPECT_EQ(s.at("A"), "-1.000");
            EXPECT_EQ(s.at("B"), "4.000");
            EXPECT_EQ(s.at("C"), "0.000");
        }
        sql("delete from L_POZDOK");
        sql("delete from L_DOKUMENTY");
        Proc->IBTransaction1.commitRetaining();
    }
    Ujemne_stany = przed;
}

// The count dialog offers the book as it is now, never the book of the list's making, and books
// against what it read: a count typed for a row never counted compares with the book as it stands
// at "OK"; the offer confirmed books no difference, or is refused when the book moved since it was
// offered; a row counted before keeps its count when its offer is confirmed.
TEST_F(Inwentaryzacja, TheCountDialogOffersTheBookAsItIsNow) {
    auto st = StockTest::st();
    Tworz_liste_inwentaryzacji(st);
    auto sprzedaz = [&](int ile) {
        sql("update L_TOWARY set STAN_TW = STAN_TW - :I where ID_TW = :A", {{"I", ile}, {"A", a}});
    };
    auto wiersz_a = [&] {
        return column(
                   "select STAN_TW || '|' || STAN_MAG || '|' || coalesce(ROZNICA, '-') from INWENT where KOD_TW = 'A'")
            .value(0);
    };
    sprzedaz(1);  // sold since the list was made: the book is 9
    Liczenie_inwentaryzacji l = Do_liczenia_inwentaryzacji(st, wiersz("A"));
    EXPECT_FALSE(l.policzona);
    EXPECT_EQ(l.Tekst(), "9");
    EXPECT_EQ(l.nazwa, "A");
    // Sold again before "OK": the offer is stale, nothing is written.
    sprzedaz(1);
    EXPECT_EQ(refusal([&] { Zapisz_ilosc_inwentaryzacji(st, wiersz("A"), "9", &l); }),
              Komunikat_stanu_zmienionego("A", "9", "8"));
    EXPECT_EQ(wiersz_a(), "10.000|10.000|-");
    // Offered again and confirmed: the count is the book, no difference.
    l = Do_liczenia_inwentaryzacji(st, wiersz("A"));
    EXPECT_EQ(l.Tekst(), "8");
    Zapisz_ilosc_inwentaryzacji(st, wiersz("A"), "8", &l);
    EXPECT_EQ(wiersz_a(), "8.000|8.000|0.000");
    // A count typed: against the book as it stands.
    l = Do_liczenia_inwentaryzacji(st, wiersz("A"));
    EXPECT_TRUE(l.policzona);
    EXPECT_EQ(l.Tekst(), "8");
    Zapisz_ilosc_inwentaryzacji(st, wiersz("A"), "7,5", &l);
    EXPECT_EQ(wiersz_a(), "8.000|7.500|-0.500");
    // A counted row confirmed after a sale keeps what its count booked.
    sprzedaz(1);
    l = Do_liczenia_inwentaryzacji(st, wiersz("A"));
    EXPECT_EQ(l.Tekst(), "7,5");
    Zapisz_ilosc_inwentaryzacji(st, wiersz("A"), "7,5", &l);
    EXPECT_EQ(wiersz_a(), "8.000|7.500|-0.500");
    Wykonaj_inwentaryzacje(st, "2026-03-11", "10:20");
    EXPECT_EQ(stany().at("A"), "6.500");  // the shelf less what was sold after the count
}

// The count dialog against another workstation: counts the same row first, deletes the list,
// executes it, holds the row, sells the article, nothing; refused, or the count of 8 stored against
// the book as it stands.
TEST(Inwentaryzacja_rownolegla, ACountBooksAgainstTheRowItsDialogRead) {
    using rownolegle::Inne;
    int id_a = 0, id_inw = 0;
    Liczenie_inwentaryzacji l;
    rownolegle::Forma f;
    f.nazwa = "stocktaking count";
    f.przygotuj = [&](Stanowisko& s) {
        id_a = int(rownolegle::Wstaw(s,
                                     "insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, CENA_ZAK_N, CENA_ZAK_B,"
                                     " KOD_VAT, VAT_P, STAN_TW) values ('T', 'A', 'A', 'szt.', 10, 12.3, 'A', 23, 10)"
                                     " returning ID_TW"));
        Tworz_liste_inwentaryzacji(s);
        id_inw = int(Liczba(s, "select ID_INW from INWENT where ID_TW = :A", {{"A", id_a}}));
    };
    f.otworz = [&](Stanowisko& s) { l = Do_liczenia_inwentaryzacji(s, id_inw); };
    f.zapisz = [&](Stanowisko& s) { Zapisz_ilosc_inwentaryzacji(s, id_inw, "8", &l); };
    f.inne[Inne::Edytuje] = [&](Stanowisko& o) { Zapisz_ilosc_inwentaryzacji(o, id_inw, "7"); };
    f.inne[Inne::Usuwa] = [&](Stanowisko& o) { Usun_inwentaryzacje(o); };
    f.inne[Inne::Archiwizuje] = [&](Stanowisko& o) { Wykonaj_inwentaryzacje(o, "2026-03-11", "10:20"); };
    f.inne[Inne::Obok] = [&](Stanowisko& o) {
        Wykonaj(o, "update L_TOWARY set STAN_TW = STAN_TW - 1 where ID_TW = :A", {{"A", id_a}});
    };
    f.trzymaj = [&](Stanowisko& o) -> std::function<void()> {
        rownolegle::Zablokuj(o, "select * from INWENT where ID_INW = :I with lock", {{"I", id_inw}});
        return {};
    };
    f.zrzut = [&](Stanowisko& s) {
        return rownolegle::Wiersze(s,
                                   "select 'I ' || KOD_TW || ' ' || STAN_TW || ' ' || STAN_MAG || ' ' ||"
                                   " coalesce(ROZNICA, '-') || ' ' || WYK from INWENT where ID_INW <> 0") +
               rownolegle::Wiersze(s, "select 'T ' || KOD_TW || ' ' || STAN_TW from L_TOWARY where KOD_TW = 'A'") +
               rownolegle::Wiersze(s, "select 'D ' || count(*) from L_DOKUMENTY");
    };
    f.zapisane = [] { return QStringList{"I A 10.000 8.000 -2.000 N", "T A 10.000", "D 0"}; };
    f.zapisane_obok = [] { return QStringList{"I A 9.000 8.000 -1.000 N", "T A 9.000", "D 0"}; };
    f.odmowa[Inne::Edytuje] = Komunikat_pozycji_zmienionej("A");
    f.odmowa[Inne::Usuwa] = Komunikat_pozycji_brak;
    f.odmowa[Inne::Archiwizuje] = Komunikat_juz_wykonana;
    rownolegle::Sprawdz_forme(f);
}
