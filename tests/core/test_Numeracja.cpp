#include "core/Numeracja.h"
#include "core/Procedury.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/Wstawianie.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"

#include <QElapsedTimer>
#include <QSet>

#include <atomic>
#include <functional>
#include <thread>

namespace {

// ------------------------------------------------------------------ full numbers

TEST(Pelny_numer, PatternsOfTheModes) {
    struct Przypadek {
        const char* sposob;
        const char* dodatek;
        const char* data;
        const char* wynik;
    };
    const Przypadek przypadki[] = {
        {"N", "B1", "2024-03-15", "7/2024"},
        {"K", "B1", "2024-03-15", "7/B1/2024"},
        {"L", "B1", "2024-03-15", "7/2024/B1"},
        {"M", "B1", "2024-03-15", "7/03/2024"},
        {"D", "B1", "2024-03-15", "7/B1/03/2024"},
        {"E", "B1", "2024-03-15", "7/03/2024/B1"},
        {"T", "B1", "2024-03-15", "7/03/2024"},
        {"X", "B1", "2024-03-15", "7/B1/03/2024"},
        {"Y", "B1", "2024-03-15", "7/03/2024/B1"},
        {"K", "", "2024-03-15", "7//2024"},
        {"Q", "B1", "2024-03-15", ""},
        {"", "B1", "2024-03-15", ""},
        {"M", "", "24-03-15", "7/03/2024"},             // short date read with "20" in front
        {"T", "", "2024-12-01 10:00:00", "7/12/2024"},  // date part of a date-and-time text
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(numeracja::Pelny_numer(p.sposob, "7", p.data, p.dodatek), p.wynik) << p.sposob << " " << p.data;
}

// ------------------------------------------------------------------ database

class Numeracja : public testdb::DbTest {
protected:
    msg::MessageRecorder zapas;  // a failing statement must not wait for a click
    void SetUp() override {
        DbTest::SetUp();
        Kod_uzytkownika = "ABC";
        Sposob_numeracji = "N";
        login("ABC", "TESTKOMP");
        login("XYZ", "INNYKOMP");
    }
    void login(const QString& kod, const QString& komp) {
        Wykonaj_sql("insert into LOCK (KOD_UZYT, KOMP) values (:K, :C)", {{"K", kod}, {"C", komp}});
    }
    void dokument(const QString& typ, int nr, const QString& data) {
        Wykonaj_sql("insert into L_DOKUMENTY (TYP_DOK, ROK, MIESIAC, NR_DOK, DATA_SPR) values (:T, :R, :M, :N, :D)",
                    {{"T", typ}, {"R", data.left(4).toInt()}, {"M", data.mid(5, 2).toInt()}, {"N", nr}, {"D", data}});
    }
    void kasa(const QString& typ, int nr, const QString& data) {
        Wykonaj_sql("insert into L_KASA (TYP_DK, ROK, MIESIAC, NR_DK, DATA) values (:T, :R, :M, :N, :D)",
                    {{"T", typ}, {"R", data.left(4).toInt()}, {"M", data.mid(5, 2).toInt()}, {"N", nr}, {"D", data}});
    }
    // The login's hold of a type.
    int trzyma(const QString& kod, const QString& typ) {
        Otworz_Query2("select " + typ + " as N from LOCK where KOD_UZYT = :K", {{"K", kod}});
        return Proc->Query2.eof() ? -1 : int(Proc->Query2.asInt("N"));
    }
    void trzymaj(const QString& kod, const QString& typ, int n) {
        Wykonaj_sql("update LOCK set " + typ + " = :N where KOD_UZYT = :K", {{"N", n}, {"K", kod}});
    }
    Stanowisko st() {
        return {Proc->IBDatabase1, Proc->IBTransaction1, Kod_uzytkownika, Nazwa_komputera, Sposob_numeracji};
    }
    // A proposal made on a given day, committed like the program's own.
    int proponuj(const QString& typ, const QString& dzis) {
        auto s = st();
        const int n = numeracja::Typ_kasy(typ) ? numeracja::Nastepny_nr_kasy(s, typ, dzis)
                                               : numeracja::Nastepny_nr_dokumentu(s, typ, dzis);
        Proc->IBTransaction1.commitRetaining();
        return n;
    }
};

// The starting point, existing numbers and holds, by the cases of the numbering rules.
TEST_F(Numeracja, NextDocumentNumberSkipsExistingAndHeldNumbers) {
    const QString dzis = "2024-03-15", wczoraj = "2024-03-14";
    // Holds of other logins are a list: one hold, and the next number held by a second login too.
    const QStringList inni = {"XYZ", "QWE"};
    login("QWE", "TRZECIKOMP");
    struct Przypadek {
        const char* opis;
        std::vector<std::pair<int, QString>> dokumenty;
        std::vector<int> obcy;  // held by the other logins, one each
        int wlasny;             // held by this login
        int wynik;
    };
    const std::vector<Przypadek> przypadki = {
        {"empty year", {}, {}, 0, 1},
        {"first held by another login", {}, {1}, 0, 2},
        {"first and second held by two other logins", {}, {1, 2}, 0, 3},
        {"1,2,4 today: the gap is refilled", {{1, dzis}, {2, dzis}, {4, dzis}}, {}, 0, 3},
        {"1,2,3,4 today", {{1, dzis}, {2, dzis}, {3, dzis}, {4, dzis}}, {}, 0, 5},
        {"1,2 yesterday, 4 today", {{1, wczoraj}, {2, wczoraj}, {4, dzis}}, {}, 0, 3},
        {"4 yesterday: 3 is never proposed", {{1, wczoraj}, {2, wczoraj}, {4, wczoraj}}, {}, 0, 5},
        {"5 held by another login", {{1, dzis}, {2, dzis}, {3, dzis}, {4, dzis}}, {5}, 0, 6},
        {"5 and 6 held by two other logins", {{1, dzis}, {2, dzis}, {3, dzis}, {4, dzis}}, {5, 6}, 0, 7},
        {"6 and 5 held by two other logins", {{1, dzis}, {2, dzis}, {3, dzis}, {4, dzis}}, {6, 5}, 0, 7},
        {"5 held by this login's open window", {{1, dzis}, {2, dzis}, {3, dzis}, {4, dzis}}, {}, 5, 6},
        // Skipping the held 3 lands on the existing 4: both tests repeat until free of both.
        {"1,2,4 today, 3 held", {{1, dzis}, {2, dzis}, {4, dzis}}, {3}, 0, 5},
        {"1,2,5 today, 3 and 4 held", {{1, dzis}, {2, dzis}, {5, dzis}}, {3, 4}, 0, 6},
        {"held, existing, held", {{1, dzis}, {3, dzis}, {5, dzis}}, {2}, 4, 6},
        {"last year's numbers do not count", {{1, "2023-12-31"}, {9, "2023-06-01"}}, {}, 0, 1},
        {"another month counts in a yearly mode", {{1, "2024-01-10"}, {2, "2024-02-28"}}, {}, 0, 3},
    };
    for (const auto& p : przypadki) {
        Wykonaj_sql("delete from L_DOKUMENTY");
        for (const auto& [nr, data] : p.dokumenty) dokument("FS", nr, data);
        dokument("PA", 40, wczoraj);  // another type never counts
        for (int i = 0; i < inni.size(); ++i) trzymaj(inni[i], "FS", i < int(p.obcy.size()) ? p.obcy[i] : 0);
        trzymaj("ABC", "FS", p.wlasny);
        EXPECT_EQ(proponuj("FS", dzis), p.wynik) << p.opis;
    }
}

TEST_F(Numeracja, MonthlyModesNumberEachMonthAfresh) {
    dokument("FS", 1, "2024-02-10");
    dokument("FS", 2, "2024-02-20");
    kasa("KP", 1, "2024-02-20");
    kasa("KP", 2, "2024-03-01");
    Sposob_numeracji = "T";
    EXPECT_EQ(proponuj("FS", "2024-03-15"), 1);
    EXPECT_EQ(proponuj("FS", "2024-02-29"), 3);
    EXPECT_EQ(proponuj("KP", "2024-03-15"), 3);  // 1 is another month's
    EXPECT_EQ(proponuj("KP", "2024-04-01"), 1);
    Sposob_numeracji = "K";
    EXPECT_EQ(proponuj("FS", "2024-03-15"), 3);
    EXPECT_EQ(proponuj("KP", "2024-03-15"), 3);
    EXPECT_EQ(proponuj("KP", "2025-01-01"), 1);  // new year
}

TEST_F(Numeracja, CashNumbersSkipHoldsOfTheirOwnColumn) {
    kasa("KP", 1, "2024-03-15");
    kasa("KW", 1, "2024-03-15");
    trzymaj("XYZ", "KP", 2);
    trzymaj("XYZ", "KW", 9);
    EXPECT_EQ(proponuj("KP", "2024-03-15"), 3);
    EXPECT_EQ(proponuj("KW", "2024-03-15"), 2);
    EXPECT_EQ(proponuj("BP", "2024-03-15"), 1);
}

TEST_F(Numeracja, ReservationStayAndDepositNumbers) {
    const int rok = Data_dzis().left(4).toInt();
    for (int nr : {1, 2, 5}) Wykonaj_sql("insert into L_POBYT (NR_PB, ROK) values (:N, :R)", {{"N", nr}, {"R", rok}});
    Wykonaj_sql("insert into L_POBYT (NR_PB, ROK) values (40, :R)", {{"R", rok - 1}});
    EXPECT_EQ(Nastepny_nr_rez_pb("PB"), 6);
    trzymaj("XYZ", "PB", 6);
    EXPECT_EQ(Nastepny_nr_rez_pb("PB"), 7);
    EXPECT_EQ(Nastepny_nr_rez_pb("REZ"), 1);

    EXPECT_EQ(Nastepny_nr_depozytu(), 1);
    Wykonaj_sql("insert into L_DEPOZYT (NR_DEP, STATUS) values (7, 'U')");
    Wykonaj_sql("insert into L_DEPOZYT (NR_DEP) values (3)");
    EXPECT_EQ(Nastepny_nr_depozytu(), 8);
}

// Two logins with windows open at once get different numbers; a release frees the number.
TEST_F(Numeracja, HoldsOfTwoLogins) {
    const QString dzis = Data_dzis();
    dokument("FS", 1, dzis);
    const int a = Przydziel_nr_dokumentu("FS");
    EXPECT_EQ(a, 2);
    EXPECT_EQ(trzyma("ABC", "FS"), 2);

    Kod_uzytkownika = "XYZ";
    Nazwa_komputera = "INNYKOMP";
    EXPECT_EQ(Przydziel_nr_dokumentu("FS"), 3);
    EXPECT_EQ(trzyma("XYZ", "FS"), 3);
    // The other login may not type the number this one holds, and may type a free one.
    EXPECT_EQ(Sprawdz_nr_dokumentu("FS", dzis, "2", "AD", 0),
              "Dokument FS o takim numerze jest wystawiany na innym stanowisku !!!");
    EXPECT_EQ(trzyma("XYZ", "FS"), 3);
    EXPECT_EQ(Sprawdz_nr_dokumentu("FS", dzis, "8", "AD", 0), "GOOD");
    EXPECT_EQ(trzyma("XYZ", "FS"), 8);
    Zablokuj_numer("FS", 0);

    Kod_uzytkownika = "ABC";
    Nazwa_komputera = "TESTKOMP";
    Zablokuj_numer("FS", 0);  // the first window closes unsaved
    EXPECT_EQ(Nastepny_nr_dokumentu("FS"), 2);
}

TEST_F(Numeracja, HoldWithoutLockRowCreatesIt) {
    Wykonaj_sql("delete from LOCK where KOD_UZYT = 'ABC'");
    const int n = Przydziel_nr_kasy("KP");
    EXPECT_EQ(trzyma("ABC", "KP"), n);
    Kod_uzytkownika = "XYZ";
    Nazwa_komputera = "INNYKOMP";
    EXPECT_EQ(Nastepny_nr_kasy("KP"), n + 1);
}

TEST_F(Numeracja, TypedNumberCheck) {
    const QString dzis = Data_dzis();
    const QString rok = dzis.left(4);
    const QString zeszly = QString::number(rok.toInt() - 1) + "-06-01";
    dokument("PZ", 4, dzis);
    dokument("PZ", 9, zeszly);
    Otworz_Query2("select ID_DOK from L_DOKUMENTY where NR_DOK = 4");
    const int id4 = int(Proc->Query2.asInt("ID_DOK"));
    trzymaj("ABC", "PZ", 11);

    struct Przypadek {
        QString data, numer, tryb;
        int id;
        QString wynik;
        int trzymany;
    };
    const QString istnieje = "Dokument PZ o takim numerze już istnieje !!!";
    const QString zly = "Numer dokumentu musi być dodatnią liczbą całkowitą !";
    const std::vector<Przypadek> przypadki = {
        {dzis, "4", "AD", 0, istnieje, 11},
        {dzis, "4", "ED", id4, "GOOD", 4},  // the edited document's own
                                            // number
        {dzis, "4", "ED", id4 + 100, istnieje, 4},
        {dzis, "9", "AD", 0, "GOOD", 9},      // 9 is last year's
        {zeszly, "9", "AD", 0, istnieje, 9},  // checked against the date's year
        {zeszly, "4", "AD", 0, "GOOD", 4},
        {dzis, "abc", "AD", 0, zly, 4},
        {dzis, "0", "AD", 0, zly, 4},
    };
    for (const auto& p : przypadki) {
        EXPECT_EQ(Sprawdz_nr_dokumentu("PZ", p.data, p.numer, p.tryb, p.id), p.wynik) << p.numer.toStdString();
        EXPECT_EQ(trzyma("ABC", "PZ"), p.trzymany) << p.numer.toStdString();
    }
    kasa("KP", 3, dzis);
    EXPECT_EQ(Sprawdz_nr_kasy("KP", dzis, "3", "AD", 0), "Dokument KP o takim numerze już istnieje !!!");
    EXPECT_EQ(Sprawdz_nr_kasy("KP", dzis, "3", "AD", 0), "Dokument KP o takim numerze już istnieje !!!");
    EXPECT_EQ(Sprawdz_nr_kasy("KP", dzis, "4", "AD", 0), "GOOD");
}

// Saving checks the number once more inside its unit: a number taken meanwhile rolls it back.
TEST_F(Numeracja, SaveRefusesANumberTakenMeanwhile) {
    const QString dzis = Data_dzis();
    const int n = Przydziel_nr_dokumentu("FS");
    dokument("FS", n, dzis);  // saved meanwhile by someone who typed it
    msg::MessageRecorder boxes;
    msg::guarded([&] {
        Jednostka_pracy([&] {
            Wykonaj_sql("insert into L_PTU (ID_DOK, KOD_VAT) values (1, 'A')");
            Potwierdz_nr_dokumentu("FS", dzis, n);
            dokument("FS", n, dzis);
        });
    });
    EXPECT_EQ(boxes.lastText(), "Dokument FS o takim numerze już istnieje !!!");
    Otworz_Query2("select count(*) as N from L_PTU");
    EXPECT_EQ(Proc->Query2.asInt("N"), 0);
    Otworz_Query2("select count(*) as N from L_DOKUMENTY");
    EXPECT_EQ(Proc->Query2.asInt("N"), 1);

    // Re-saving an edited document with its own number passes even while another login holds it.
    Otworz_Query2("select ID_DOK from L_DOKUMENTY");
    const int id = int(Proc->Query2.asInt("ID_DOK"));
    trzymaj("XYZ", "FS", n);
    bool zapisany = false;
    msg::guarded([&] {
        Jednostka_pracy([&] { Potwierdz_nr_dokumentu("FS", dzis, n, id); });
        zapisany = true;
    });
    EXPECT_TRUE(zapisany);
    msg::guarded([&] { Potwierdz_nr_dokumentu("FS", dzis, n); });
    EXPECT_EQ(boxes.lastText(), "Dokument FS o takim numerze już istnieje !!!");
}

// A refused save shows its message only after its unit rolled back: while the box waits for a
// click, another workstation proposes a number of the same kind at once.
TEST_F(Numeracja, RefusedSaveHoldsNoLockWhileItsMessageIsOpen) {
    const QString dzis = Data_dzis();
    const int n = Przydziel_nr_dokumentu("FS");
    dokument("FS", n, dzis);  // saved meanwhile by someone who typed it
    login("K02", "STAN2");

    db::Connection druga;
    druga.attach(testdb::localParams(path));
    db::Transaction tr(druga);
    int numer_drugiej = 0;
    qint64 ms = -1;
    msg::MessageRecorder boxes;
    boxes.onMessage = [&](const msg::Message&) {
        // The box is open: the second workstation works meanwhile.
        Stanowisko st{druga, tr, "K02", "STAN2", "N"};
        QElapsedTimer zegar;
        zegar.start();
        try {
            numer_drugiej = numeracja::Przydziel_nr_dokumentu(st, "FS", dzis);
            tr.commit();
        } catch (const db::Error& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        ms = zegar.elapsed();
    };
    msg::guarded([&] {
        Jednostka_pracy([&] {
            Wykonaj_sql("insert into L_PTU (ID_DOK, KOD_VAT) values (1, 'A')");
            Potwierdz_nr_dokumentu("FS", dzis, n);
            dokument("FS", n, dzis);
        });
    });
    ASSERT_EQ(boxes.texts(), QStringList{"Dokument FS o takim numerze już istnieje !!!"});
    EXPECT_GE(ms, 0);
    EXPECT_LT(ms, 2000);
    EXPECT_EQ(numer_drugiej, n + 1);
    druga.detach();
    Otworz_Query2("select count(*) as N from L_PTU");
    EXPECT_EQ(Proc->Query2.asInt("N"), 0);
}

// The LOCK column comes from a fixed list only.
TEST_F(Numeracja, UnknownTypeIsRefusedAndWritesNothing) {
    msg::MessageRecorder boxes;
    for (const QString typ : {"FS = 1, PA", "KOD_UZYT", "fs", ""}) {
        bool doszedl = false;
        msg::guarded([&] {
            Zablokuj_numer(typ, 5);
            doszedl = true;
        });
        EXPECT_FALSE(doszedl) << typ.toStdString();
    }
    EXPECT_EQ(boxes.messages().size(), 4u);
    Otworz_Query2("select count(*) as N from LOCK where FS <> 0 or PA <> 0");
    EXPECT_EQ(Proc->Query2.asInt("N"), 0);
}

TEST_F(Numeracja, FullNumberReadsTheSuffixAtEveryCall) {
    Sposob_numeracji = "X";
    Wykonaj_sql("delete from SYSTEM");
    Wykonaj_sql("insert into SYSTEM (NR_MIES, DODATKI_2) values ('N', 'B1')");
    EXPECT_EQ(Pelny_numer("7", "2024-03-15"), "7/B1/03/2024");
    Wykonaj_sql("update SYSTEM set DODATKI_2 = 'HR'");
    EXPECT_EQ(Pelny_numer("12", "2024-11-02"), "12/HR/11/2024");
}

// The key comes from the insert itself, not from the highest key of the table.
TEST_F(Numeracja, KeyReadBackGivesTheOwnRow) {
    Wykonaj_sql("insert into L_DOKUMENTY (TYP_DOK, NR_DOK) values ('FS', 1) returning ID_DOK");
    const int wlasny = Max_id_dokumentu();
    ASSERT_TRUE(testdb::runInOtherProcess(path, "insert into L_DOKUMENTY (TYP_DOK, NR_DOK) values ('FS', 2)"));
    Otworz_Query2("select max(ID_DOK) as N from L_DOKUMENTY");
    EXPECT_GT(Proc->Query2.asInt("N"), wlasny);
    Otworz_Query2("select NR_DOK from L_DOKUMENTY where ID_DOK = :ID", {{"ID", wlasny}});
    EXPECT_EQ(Proc->Query2.asInt("NR_DOK"), 1);

    const qint64 kasa = Wstaw_i_podaj_klucz("insert into L_KASA (TYP_DK, NR_DK) values ('KP', 1)", {}, "ID_KASA");
    EXPECT_EQ(Max_id_kasy(), kasa);

    // Without the returned key the read-back refuses instead of guessing.
    msg::MessageRecorder boxes;
    Wykonaj_sql("insert into L_DOKUMENTY (TYP_DOK, NR_DOK) values ('FS', 3)");
    bool doszedl = false;
    msg::guarded([&] {
        Max_id_dokumentu();
        doszedl = true;
    });
    EXPECT_FALSE(doszedl);
    EXPECT_EQ(boxes.lastText(), "Nie można odczytać klucza nowego wiersza tabeli L_DOKUMENTY !");
}

// Two workstations draw and save 500 invoice numbers each at the same time.
TEST_F(Numeracja, TwoWorkstationsNeverShareANumber) {
    const QString dzis = Data_dzis();
    login("K01", "STAN1");
    login("K02", "STAN2");
    std::atomic<int> bledy{0};
    auto praca = [&](const QString& kod, const QString& komp) {
        try {
            db::Connection c;
            c.attach(testdb::localParams(path));
            db::Transaction tr(c);
            Stanowisko st{c, tr, kod, komp, "N"};
            for (int i = 0; i < 500; ++i) {
                // The window for a new invoice opens: proposal and hold.
                const int n = numeracja::Przydziel_nr_dokumentu(st, "FS", dzis);
                tr.commit();
                // The invoice is saved: check again, insert, release the hold.
                const QString wynik = numeracja::Potwierdz_nr_dokumentu(st, "FS", dzis, n, 0);
                if (wynik != "GOOD") {
                    ++bledy;
                    tr.rollback();
                    continue;
                }
                db::Query q(c, tr);
                q.setSql(
                    "insert into L_DOKUMENTY (TYP_DOK, ROK, MIESIAC, NR_DOK, DATA_SPR, KOD_UZYT) "
                    "values ('FS', :R, :M, :N, :D, :K)");
                q.bind({{"R", dzis.left(4).toInt()}, {"M", dzis.mid(5, 2).toInt()}, {"N", n}, {"D", dzis}, {"K", kod}});
                q.execute();
                numeracja::Zablokuj_numer(st, "FS", 0);
                tr.commit();
            }
            c.detach();
        } catch (const db::Error& e) {
            ADD_FAILURE() << e.message().toStdString();
            ++bledy;
        }
    };
    std::thread a(praca, "K01", "STAN1");
    std::thread b(praca, "K02", "STAN2");
    a.join();
    b.join();
    EXPECT_EQ(bledy.load(), 0);

    const int n = Otworz_Query2("select NR_DOK, KOD_UZYT from L_DOKUMENTY where TYP_DOK = 'FS' order by NR_DOK");
    ASSERT_EQ(n, 1000);
    QSet<QString> kto;
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(Proc->Query2.value(i, 0).toInt(), i + 1);  // 1 ... 1000: distinct and without gaps
        kto.insert(Proc->Query2.value(i, 1).toString());
    }
    EXPECT_EQ(kto.size(), 2);
    Otworz_Query2("select count(*) as N from LOCK where FS <> 0");
    EXPECT_EQ(Proc->Query2.asInt("N"), 0);
}

// A number the window holds is saved without the type's numbering: another workstation holding
// the numbering (in the middle of its own save) keeps nobody waiting who saves a held number.
TEST_F(Numeracja, AHeldNumberIsSavedWhileAnotherWorkstationHoldsTheNumbering) {
    const QString dzis = Data_dzis();
    login("K02", "STAN2");
    struct Przypadek {
        const char* typ;
        std::function<QString(Stanowisko&, int)> potwierdz;
    };
    const Przypadek przypadki[] = {
        {"KP", [&](Stanowisko& s, int n) { return numeracja::Potwierdz_nr_kasy(s, "KP", dzis, n, 0); }},
        {"PA", [&](Stanowisko& s, int n) { return numeracja::Potwierdz_nr_dokumentu(s, "PA", dzis, n, 0); }},
        {"REZ",
         [&](Stanowisko& s, int n) {
             return QString::number(numeracja::Numer_rez_pb_do_zapisu(s, "REZ", n, dzis.left(4).toInt(), dzis));
         }},
    };
    for (const auto& p : przypadki) {
        auto s = st();
        const int n = p.typ == QString("REZ")  ? numeracja::Przydziel_nr_rez_pb(s, p.typ, dzis)
                      : p.typ == QString("KP") ? numeracja::Przydziel_nr_kasy(s, p.typ, dzis)
                                               : numeracja::Przydziel_nr_dokumentu(s, p.typ, dzis);
        Proc->IBTransaction1.commit();

        db::Connection druga;
        druga.attach(testdb::localParams(path));
        db::Transaction tr(druga);
        Stanowisko inna{druga, tr, "K02", "STAN2", "N"};
        numeracja::Zajmij_numeracje(inna, p.typ);  // its save is under way

        QElapsedTimer zegar;
        zegar.start();
        const QString wynik = p.potwierdz(s, n);
        EXPECT_LT(zegar.elapsed(), 2000) << p.typ;
        EXPECT_EQ(wynik, p.typ == QString("REZ") ? QString::number(n) : "GOOD") << p.typ;
        EXPECT_EQ(trzyma("ABC", p.typ), 0) << p.typ;  // the hold ends with the save
        Proc->IBTransaction1.rollback();
        EXPECT_EQ(trzyma("ABC", p.typ), n) << p.typ;  // a save rolled back keeps it
        tr.rollback();
        druga.detach();
    }
}

// Two programs of one login on one computer share its LOCK row: a number the other program holds
// now is never saved by the one whose hold it replaced.
TEST_F(Numeracja, ASecondProgramOfTheLoginKeepsTheNumberItHoldsNow) {
    const QString dzis = Data_dzis();
    const int rok = dzis.left(4).toInt();
    auto a = st();
    const int n = numeracja::Przydziel_nr_rez_pb(a, "REZ", dzis);
    Proc->IBTransaction1.commit();

    db::Connection druga;
    druga.attach(testdb::localParams(path));
    db::Transaction tr(druga);
    Stanowisko b{druga, tr, "ABC", "TESTKOMP", "N"};
    // The second program's window: the login's hold given back, and the number drawn again.
    numeracja::Zablokuj_numer(b, "REZ", 0);
    EXPECT_EQ(numeracja::Przydziel_nr_rez_pb(b, "REZ", dzis), n);
    tr.commit();

    auto zapisz = [&](Stanowisko& s, db::Transaction& t, int trzymany) {
        const int nr = numeracja::Numer_rez_pb_do_zapisu(s, "REZ", trzymany, rok, dzis);
        db::Query q(s.polaczenie, t);
        q.setSql("insert into L_REZERWA (NR_REZ, ROK, DATA_ROZ, DATA_ZAK) values (:N, :R, :D, :D)");
        q.bind({{"N", nr}, {"R", rok}, {"D", dzis}});
        q.execute();
        numeracja::Zablokuj_numer(s, "REZ", 0);
        t.commit();
        return nr;
    };
    EXPECT_EQ(zapisz(a, Proc->IBTransaction1, n), n + 1);
    EXPECT_EQ(zapisz(b, tr, n), n);
    druga.detach();
    EXPECT_EQ(Otworz_Query2("select NR_REZ from L_REZERWA group by NR_REZ having count(*) > 1"), 0);
}

// A receipt's payment holds its cash number before the save: from there to the save's commit no
// other workstation waits for the cash numbering; a refused save's number is drawn again; an open
// cash window's hold of the login is left to the window.
TEST_F(Numeracja, ANumberHeldForASaveKeepsNobodyWaitingAndComesBackAfterARefusal) {
    const QString dzis = Data_dzis();
    login("K02", "STAN2");
    auto s = st();
    const int okno = numeracja::Przydziel_nr_kasy(s, "KP", dzis);
    Proc->IBTransaction1.commit();
    EXPECT_EQ(numeracja::Trzymaj_nr_kasy_do_zapisu(s, "KP", dzis), 0);
    EXPECT_EQ(trzyma("ABC", "KP"), okno);
    numeracja::Zablokuj_numer(s, "KP", 0);
    Proc->IBTransaction1.commit();

    const int n = numeracja::Trzymaj_nr_kasy_do_zapisu(s, "KP", dzis);
    EXPECT_EQ(n, okno);
    ASSERT_EQ(numeracja::Potwierdz_nr_kasy(s, "KP", dzis, n, 0), "GOOD");
    {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql("insert into L_KASA (TYP_DK, ROK, MIESIAC, NR_DK, DATA) values ('KP', :R, :M, :N, :D)");
        q.bind({{"R", dzis.left(4).toInt()}, {"M", dzis.mid(5, 2).toInt()}, {"N", n}, {"D", dzis}});
        q.execute();
    }
    db::Connection druga;
    druga.attach(testdb::localParams(path));
    db::Transaction tr(druga);
    Stanowisko inna{druga, tr, "K02", "STAN2", "N"};
    QElapsedTimer zegar;
    zegar.start();
    EXPECT_EQ(numeracja::Przydziel_nr_kasy(inna, "KP", dzis), n + 1);  // the save is still open
    EXPECT_LT(zegar.elapsed(), 2000);
    tr.commit();

    Proc->IBTransaction1.rollback();  // the save refused
    EXPECT_EQ(trzyma("ABC", "KP"), n);
    EXPECT_EQ(numeracja::Trzymaj_nr_kasy_do_zapisu(s, "KP", dzis), n);
    EXPECT_EQ(trzyma("K02", "KP"), n + 1);
    druga.detach();
}

// Two workstations save the cash numbers their windows hold, a third draws numbers inside its
// saves and a fourth holds each number before its save (a receipt's payment), every fifth save of
// it refused and done again; 200 saves each at the same time: no number is shared or skipped.
TEST_F(Numeracja, HeldAndDrawnNumbersSavedAtOnceNeverMeet) {
    const QString dzis = Data_dzis();
    for (const char* k : {"K01", "K02", "K03", "K04"}) login(k, QString("STAN_") + k);
    enum Sposob { Okno, W_zapisie, Przed_zapisem };
    std::atomic<int> bledy{0};
    auto praca = [&](const QString& kod, Sposob sposob) {
        try {
            db::Connection c;
            c.attach(testdb::localParams(path));
            db::Transaction tr(c);
            Stanowisko st{c, tr, kod, "STAN_" + kod, "N"};
            for (int i = 0, odmowa = -1; i < 200;) {
                int n = 0;
                if (sposob == Okno) {
                    n = numeracja::Przydziel_nr_kasy(st, "KP", dzis);
                    tr.commit();
                } else if (sposob == Przed_zapisem) {
                    n = numeracja::Trzymaj_nr_kasy_do_zapisu(st, "KP", dzis);
                    if (n == 0) {
                        ++bledy;
                        continue;
                    }
                }
                if (sposob == W_zapisie) {
                    n = numeracja::Nastepny_nr_kasy(st, "KP", dzis);
                } else if (numeracja::Potwierdz_nr_kasy(st, "KP", dzis, n, 0) != "GOOD") {
                    ++bledy;
                    tr.rollback();
                    continue;
                }
                db::Query q(c, tr);
                q.setSql(
                    "insert into L_KASA (TYP_DK, ROK, MIESIAC, NR_DK, DATA, KOD_UZYT) values ('KP', :R, :M, :N, :D, "
                    ":K)");
                q.bind({{"R", dzis.left(4).toInt()}, {"M", dzis.mid(5, 2).toInt()}, {"N", n}, {"D", dzis}, {"K", kod}});
                q.execute();
                if (sposob == Przed_zapisem && i % 5 == 0 && odmowa != i) {
                    odmowa = i;
                    tr.rollback();
                    continue;
                }
                if (sposob == Okno) numeracja::Zablokuj_numer(st, "KP", 0);
                tr.commit();
                ++i;
            }
            c.detach();
        } catch (const db::Error& e) {
            ADD_FAILURE() << e.message().toStdString();
            ++bledy;
        }
    };
    std::thread a(praca, "K01", Okno);
    std::thread b(praca, "K02", Okno);
    std::thread c(praca, "K03", W_zapisie);
    std::thread d(praca, "K04", Przed_zapisem);
    a.join();
    b.join();
    c.join();
    d.join();
    EXPECT_EQ(bledy.load(), 0);

    const int n = Otworz_Query2("select NR_DK, KOD_UZYT from L_KASA where TYP_DK = 'KP' order by NR_DK");
    ASSERT_EQ(n, 800);
    QSet<QString> kto;
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(Proc->Query2.value(i, 0).toInt(), i + 1);  // 1 ... 800: distinct and without gaps
        kto.insert(Proc->Query2.value(i, 1).toString());
    }
    EXPECT_EQ(kto.size(), 4);
    Otworz_Query2("select count(*) as N from LOCK where KP <> 0");
    EXPECT_EQ(Proc->Query2.asInt("N"), 0);
}

}  // namespace

// The live attachments are read again when a hold names one that attached since the last reading,
// and when one has ended since: a new workstation's hold counts at once, an ended one's is free at
// once, on the local engine and through a server.
TEST_F(Numeracja, HoldsOfWorkstationsAttachedOrEndedSinceTheLastReadingCountAtOnce) {
    const QString dzis = Data_dzis();
    login("K02", "STAN2");
    login("K03", "STAN3");
    const bool server_jest = testdb::server().available;
    for (const bool przez_serwer : {false, true}) {
        if (przez_serwer && !server_jest) continue;
        const char* gdzie = przez_serwer ? "server" : "local";
        const QString baza = przez_serwer ? testdb::freshServerCopy() : path;
        auto polacz = [&](db::Connection& c) {
            c.attach(przez_serwer ? testdb::serverParams(baza) : testdb::localParams(baza));
        };
        if (przez_serwer)
            for (const auto& [kod, komp] : {std::pair{"ABC", "TESTKOMP"}, {"K02", "STAN2"}, {"K03", "STAN3"}}) {
                db::Connection c;
                polacz(c);
                db::Transaction t(c);
                db::Query q(c, t);
                q.setSql("insert into LOCK (KOD_UZYT, KOMP) values (:K, :C)");
                q.bind({{"K", QString(kod)}, {"C", QString(komp)}});
                q.execute();
                t.commit();
                c.detach();
            }
        db::Connection a, b, c;
        polacz(a);
        polacz(b);
        db::Transaction ta(a), tb(b), tc(c);
        Stanowisko sa{a, ta, "ABC", "TESTKOMP", "N"}, sb{b, tb, "K02", "STAN2", "N"};
        const int pierwszy = numeracja::Przydziel_nr_dokumentu(sb, "FS", dzis);
        tb.commit();
        // A reads the live attachments: B's hold counts.
        EXPECT_EQ(numeracja::Nastepny_nr_dokumentu(sa, "FS", dzis), pierwszy + 1) << gdzie;
        ta.commit();
        // C attaches after that reading and holds the next number.
        polacz(c);
        Stanowisko sc{c, tc, "K03", "STAN3", "N"};
        EXPECT_EQ(numeracja::Przydziel_nr_dokumentu(sc, "FS", dzis), pierwszy + 1) << gdzie;
        tc.commit();
        EXPECT_EQ(numeracja::Nastepny_nr_dokumentu(sa, "FS", dzis), pierwszy + 2) << gdzie;
        ta.commit();
        EXPECT_EQ(numeracja::Potwierdz_nr_dokumentu(sa, "FS", dzis, pierwszy + 1, 0),
                  "Dokument FS o takim numerze jest wystawiany na innym stanowisku !!!")
            << gdzie;
        ta.rollback();
        // C ends: its hold is free at once, though A read the live attachments a moment ago.
        c.detach();
        EXPECT_EQ(numeracja::Nastepny_nr_dokumentu(sa, "FS", dzis), pierwszy + 1) << gdzie;
        for (auto* t : {&ta, &tb})
            if (t->isActive()) t->rollback();
        b.detach();
        a.detach();
        if (!przez_serwer) {
            // Leave the fixture's database as it was for the next case.
            Wykonaj_sql("update LOCK set FS = 0");
        }
    }
}
