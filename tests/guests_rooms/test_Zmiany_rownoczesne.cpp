// Two workstations changing one closure, or one guest, at the same moment: whatever the engine
// reports to the one that comes second, the user reads a Polish refusal, never a code, and the
// rows end as one of the two left them.
#include "core/Bledy_bazy.h"
#include "guests_rooms/Bezczynnosc.h"
#include "guests_rooms/Goscie.h"
#include "platform/messages/Odmowa.h"
#include "tests/support/db/TestDatabase.h"

#include <QFile>
#include <QThread>

#include <barrier>
#include <functional>
#include <optional>
#include <thread>

namespace {

struct Stanowisko_zmian {
    Stanowisko_zmian(const db::ConnectParams& p, const QString& komp) {
        c.attach(p);
        st.emplace(Stanowisko{c, t, QStringLiteral("ADM"), komp, QStringLiteral("N")});
    }
    db::Connection c;
    db::Transaction t{c};
    std::optional<Stanowisko> st;
    QStringList bledy;  // the engine's own texts behind what the user read
    // A unit of work as a window runs it: "" when committed, else what the user reads.
    QString jednostka(const std::function<void(Stanowisko&)>& praca) {
        t.ensureStarted();
        try {
            praca(*st);
            t.commit();
            return {};
        } catch (const msg::Odmowa& o) {
            t.rollback();
            return o.tekst();
        } catch (const db::Error& e) {
            t.rollback();
            bledy << e.message();
            return Komunikat_bledu_bazy(e);
        }
    }
    qint64 liczba(const QString& sql, const db::Params& p = {}) {
        t.ensureStarted();
        const qint64 n = Liczba(*st, sql, p);
        t.commit();
        return n;
    }
};

using Praca = std::function<void(Stanowisko&)>;

// Both workstations' units at once, the second `opoznienie_ms` after the first; what each read.
std::pair<QString, QString> naraz(Stanowisko_zmian& a, Stanowisko_zmian& b, const Praca& pa, const Praca& pb,
                                  int opoznienie_ms) {
    std::barrier start(2);
    QString ta, tb;
    std::thread t1([&] {
        start.arrive_and_wait();
        ta = a.jednostka(pa);
    });
    std::thread t2([&] {
        start.arrive_and_wait();
        if (opoznienie_ms) QThread::msleep(unsigned(opoznienie_ms));
        tb = b.jednostka(pb);
    });
    t1.join();
    t2.join();
    return {ta, tb};
}

// What a user may read: Polish, without the engine's code or words.
void polski(const QString& t) {
    for (const char* obce : {"kod błędu", "record", "conflict", "deadlock", "update"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(obce))) << t.toStdString();
}

class ZmianyRownoczesne : public testdb::DbTest {
protected:
    void oba_silniki(const std::function<void(const db::ConnectParams&)>& f) {
        {
            SCOPED_TRACE("wbudowany silnik");
            const QString sciezka = testdb::freshCopy();
            f(testdb::localParams(sciezka));
            QFile::remove(sciezka);
        }
        if (testdb::server().available) {
            SCOPED_TRACE("serwer");
            f(testdb::serverParams(testdb::freshServerCopy()));
        }
    }
};

// One closure: deleted by both, deleted while the same room is closed again, closed twice at once;
// the second a moment after the first, or at the same instant.
TEST_F(ZmianyRownoczesne, OneClosureChangedByTwoWorkstations) {
    oba_silniki([](const db::ConnectParams& p) {
        Stanowisko_zmian a(p, QStringLiteral("A.1")), b(p, QStringLiteral("B.1"));
        a.jednostka([](Stanowisko& st) {
            Wykonaj(st, QStringLiteral("insert into L_POKOJE (NR_POK, MIEJSCA) values (101, 2)"));
        });
        for (int opoznienie : {0, 1, 3, 10}) {
            SCOPED_TRACE(opoznienie);
            int id = 0;
            a.jednostka([&](Stanowisko& st) {
                Wykonaj(st, QStringLiteral("delete from L_BEZCZYN where ID_BEZ <> 0"));
                id = bezczynnosc::Dodaj(st, false, QStringLiteral("101"), QStringLiteral("2004-05-10"),
                                        QStringLiteral("2004-05-12"));
            });
            const Praca usun = [&](Stanowisko& st) { bezczynnosc::Usun(st, id); };
            const Praca dodaj = [](Stanowisko& st) {
                bezczynnosc::Dodaj(st, false, QStringLiteral("101"), QStringLiteral("2004-05-11"),
                                   QStringLiteral("2004-05-13"));
            };
            const Praca caly = [](Stanowisko& st) {
                bezczynnosc::Dodaj(st, true, {}, QStringLiteral("2004-05-11"), QStringLiteral("2004-05-13"));
            };
            for (const auto& [pa, pb] : {std::pair{usun, usun}, std::pair{usun, dodaj}, std::pair{dodaj, usun},
                                         std::pair{dodaj, dodaj}, std::pair{usun, caly}, std::pair{caly, caly}}) {
                const auto [ta, tb] = naraz(a, b, pa, pb, opoznienie);
                polski(ta);
                polski(tb);
                // The closure's kept period follows its row, whoever won.
                EXPECT_EQ(a.liczba(QStringLiteral("select count(*) from L_BEZCZYN where ID_BEZ <> 0")),
                          a.liczba(QStringLiteral("select count(*) from OKRESY_POKOI where RODZAJ = 'B'")));
                for (auto x : a.bledy + b.bledy)
                    printf("RAW %s | %s / %s\n", qPrintable(x), qPrintable(ta), qPrintable(tb));
                a.bledy.clear();
                b.bledy.clear();
                a.jednostka([&](Stanowisko& st) {
                    Wykonaj(st, QStringLiteral("delete from L_BEZCZYN where ID_BEZ <> 0"));
                    id = bezczynnosc::Dodaj(st, false, QStringLiteral("101"), QStringLiteral("2004-05-10"),
                                            QStringLiteral("2004-05-12"));
                });
            }
        }
    });
}

// One guest: edited by both from what each dialog read, deleted by both, edited while deleted. The
// second save waits for the first and is told in words what happened; one of them stands.
TEST_F(ZmianyRownoczesne, OneGuestChangedByTwoWorkstations) {
    oba_silniki([](const db::ConnectParams& p) {
        Stanowisko_zmian a(p, QStringLiteral("A.1")), b(p, QStringLiteral("B.1"));
        for (int opoznienie : {0, 1, 3, 10}) {
            SCOPED_TRACE(opoznienie);
            int id = 0;
            a.jednostka([&](Stanowisko& st) {
                id = int(Liczba(st, QStringLiteral("insert into L_GOSCIE (NAZWA_GO, MIASTO_GO) values"
                                                   " ('Kowalski Jan', 'Kraków') returning ID_GO")));
            });
            const auto edycja = [&](Stanowisko_zmian& s, const QString& uwagi) {
                Odczyt_formularza o;
                Dane_goscia g;
                s.jednostka([&](Stanowisko& st) {
                    o = Odczyt_goscia(st, id);
                    g = Czytaj_goscia(st, id);
                });
                g.uwagi = uwagi;
                return Praca([=, &id](Stanowisko& st) { Popraw_goscia(st, id, g, o); });
            };
            const Praca usun = [&](Stanowisko& st) { Usun_goscia(st, id); };
            for (int i = 0; i < 3; ++i) {
                SCOPED_TRACE(i == 0 ? "dwie edycje" : i == 1 ? "dwa usunięcia" : "edycja i usunięcie");
                const Praca pa = i == 1 ? usun : edycja(a, QStringLiteral("A"));
                const Praca pb = i == 0 ? edycja(b, QStringLiteral("B")) : usun;
                const auto [ta, tb] = naraz(a, b, pa, pb, opoznienie);
                polski(ta);
                polski(tb);
                EXPECT_TRUE(ta.isEmpty() || tb.isEmpty()) << ta.toStdString() << " / " << tb.toStdString();
                // A refused edit names the person and what happened to them.
                const bool a_edytuje = i != 1, b_edytuje = i == 0;
                if (a_edytuje && !ta.isEmpty()) EXPECT_TRUE(ta.startsWith(QStringLiteral("Gość Kowalski Jan został")));
                if (b_edytuje && !tb.isEmpty()) EXPECT_TRUE(tb.startsWith(QStringLiteral("Gość Kowalski Jan został")));
                if (i == 0) {
                    // Exactly the remarks of the save that stood.
                    const qint64 a_stoi = a.liczba(
                        QStringLiteral("select count(*) from L_GOSCIE where ID_GO = :G and UWAGI = 'A'"), {{"G", id}});
                    const qint64 b_stoi = a.liczba(
                        QStringLiteral("select count(*) from L_GOSCIE where ID_GO = :G and UWAGI = 'B'"), {{"G", id}});
                    EXPECT_EQ(a_stoi + b_stoi, 1);
                    EXPECT_EQ(a_stoi == 1, ta.isEmpty());
                }
                a.jednostka([&](Stanowisko& st) {
                    Wykonaj(st, QStringLiteral("delete from L_GOSCIE where ID_GO = :G"), {{QStringLiteral("G"), id}});
                    id = int(Liczba(st, QStringLiteral("insert into L_GOSCIE (NAZWA_GO, MIASTO_GO) values"
                                                       " ('Kowalski Jan', 'Kraków') returning ID_GO")));
                });
            }
        }
    });
}

}  // namespace
