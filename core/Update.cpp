/*
 * Brings an old database up to the program's schema, one script at a time. Aktualizuj_baze reads
 * the version, finds its step in the ordered table Lancuch and goes on from there. Before each
 * step it locks the PROGRAM row and reads the version again, so the step is chosen from what the
 * database holds at that moment. The lock, the version reading and the scripts share the
 * connection and transaction of Proc, and the commit that ends a step frees the row for other
 * workstations.
 */
#include "core/Update.h"

#include "core/Procedury.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "platform/messages/SilentAbort.h"
#include "platform/text/Cp1250.h"

#include <QElapsedTimer>
#include <QThread>

#include <array>

namespace {
// One link of the chain: the version it starts from (z), the version it leads to (na) and the
// function that does it.
struct Krok {
    const char* z;
    const char* na;
    void (*wykonaj)();
};

// The order matters: the na of each row is the z of the next, and the search for a step only looks
// forward. A new step goes at the end, with the array size in both places and Wersja_programu
// raised to its na. The last na, "2.31", is no row's z, so an up-to-date database matches no step.
const std::array<Krok, 44>& Lancuch() {
    static const std::array<Krok, 44> kroki = {{
        {"1.17", "1.18", Aktualizacja_118}, {"1.18", "1.19", Aktualizacja_119}, {"1.19", "1.20", Aktualizacja_120},
        {"1.20", "1.21", Aktualizacja_121}, {"1.21", "1.22", Aktualizacja_122}, {"1.22", "1.23", Aktualizacja_123},
        {"1.23", "1.24", Aktualizacja_124}, {"1.24", "1.25", Aktualizacja_125}, {"1.25", "1.26", Aktualizacja_126},
        {"1.26", "1.27", Aktualizacja_127}, {"1.27", "1.28", Aktualizacja_128}, {"1.28", "1.29", Aktualizacja_129},
        {"1.29", "2.00", Aktualizacja_130}, {"2.00", "2.01", Aktualizacja_201}, {"2.01", "2.02", Aktualizacja_202},
        {"2.02", "2.03", Aktualizacja_203}, {"2.03", "2.04", Aktualizacja_204}, {"2.04", "2.05", Aktualizacja_205},
        {"2.05", "2.06", Aktualizacja_206}, {"2.06", "2.07", Aktualizacja_207}, {"2.07", "2.08", Aktualizacja_208},
        {"2.08", "2.09", Aktualizacja_209}, {"2.09", "2.10", Aktualizacja_210}, {"2.10", "2.11", Aktualizacja_211},
        {"2.11", "2.12", Aktualizacja_212}, {"2.12", "2.13", Aktualizacja_213}, {"2.13", "2.14", Aktualizacja_214},
        {"2.14", "2.15", Aktualizacja_215}, {"2.15", "2.16", Aktualizacja_216}, {"2.16", "2.17", Aktualizacja_217},
        {"2.17", "2.18", Aktualizacja_218}, {"2.18", "2.19", Aktualizacja_219}, {"2.19", "2.20", Aktualizacja_220},
        {"2.20", "2.21", Aktualizacja_221}, {"2.21", "2.22", Aktualizacja_222}, {"2.22", "2.23", Aktualizacja_223},
        {"2.23", "2.24", Aktualizacja_224}, {"2.24", "2.25", Aktualizacja_225}, {"2.25", "2.26", Aktualizacja_226},
        {"2.26", "2.27", Aktualizacja_227}, {"2.27", "2.28", Aktualizacja_228}, {"2.28", "2.29", Aktualizacja_229},
        {"2.29", "2.30", Aktualizacja_230}, {"2.30", "2.31", Aktualizacja_231},
    }};
    return kroki;
}

// Index of the step that starts from this version, looking from index `od` on; -1 when there is
// none. "2.00" gives 13, but -1 when `od` is 14, so a step already passed is not found again.
int Indeks_kroku(const QString& wersja, int od = 0) {
    for (int i = od; i < int(Lancuch().size()); ++i)
        if (wersja == QLatin1String(Lancuch()[i].z)) return i;
    return -1;
}

// Tells a lock held by someone else, which is worth waiting for, from other errors. The message
// text is checked as well, for errors that carry another code.
bool Konflikt_blokady(const db::Error& e) {
    // lock conflict, update conflict, deadlock
    return e.gdscode() == 335544345L || e.gdscode() == 335544451L || e.gdscode() == 335544336L ||
           e.message().contains("lock conflict", Qt::CaseInsensitive) ||
           e.message().contains("deadlock", Qt::CaseInsensitive);
}

// Locks the PROGRAM row for this connection's statement transaction and reads the version anew.
// Waits while another workstation holds it (its step ends with a commit).
QString Zablokuj_i_czytaj_wersje() {
    QElapsedTimer czas;
    czas.start();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    for (;;) {
        try {
            // Inside the loop because each try needs a running transaction, also after a failed
            // one.
            Proc->IBTransaction1.ensureStarted();
            q.setSql("select VER_BASE from PROGRAM with lock");
            q.open();
            q.fetchAll();
            const QString v = q.isEmpty() ? QString() : q.asString("VER_BASE");
            q.close();
            return v;
        } catch (const db::Error& e) {
            // The time is checked only after a failed try, so at least one try is made however
            // short the wait. Other errors, and a conflict past the limit, go up to
            // Aktualizuj_baze, which shows the message.
            if (!Konflikt_blokady(e) || czas.elapsed() > Upgrade_lock_wait.count()) throw;
        }
        QThread::msleep(200);
    }
}

// Ends the lock when no step follows; otherwise the row would stay held and other workstations
// would wait on it.
void Zwolnij_blokade() { Proc->IBTransaction1.commitRetaining(); }

// Compares byte by byte, not as numbers: "2.32" is newer than "2.31", and "2.31" itself is not.
// This holds as long as versions keep one digit, a point and two digits. An empty version is never
// newer.
bool Nowsza_od_programu(const QString& wersja) { return text::toCp1250(wersja) > QByteArray(Wersja_programu); }
}  // namespace

// Takes no lock, so the answer may be out of date at once; the chain reads the version again under
// the lock before it runs a step.
QString Wersja_bazy() {
    Otworz_Query2("select * from PROGRAM");
    return Proc->Query2.isEmpty() ? QString() : Proc->Query2.asString("VER_BASE");
}

// These functions compare no version themselves; Aktualizuj_baze does that before it calls one
// through the table.
void Aktualizacja_118() { Wykonaj_skrypt("118.sql"); }
void Aktualizacja_119() { Wykonaj_skrypt("119.sql"); }
void Aktualizacja_120() { Wykonaj_skrypt("120.sql"); }
void Aktualizacja_121() { Wykonaj_skrypt("121.sql"); }
void Aktualizacja_122() { Wykonaj_skrypt("122.sql"); }
void Aktualizacja_123() { Wykonaj_skrypt("123.sql"); }
void Aktualizacja_124() { Wykonaj_skrypt("124.sql"); }
void Aktualizacja_125() { Wykonaj_skrypt("125.sql"); }
void Aktualizacja_126() { Wykonaj_skrypt("126.sql"); }
void Aktualizacja_127() { Wykonaj_skrypt("127.sql"); }
void Aktualizacja_128() { Wykonaj_skrypt("128.sql"); }
void Aktualizacja_129() { Wykonaj_skrypt("129.sql"); }
// The one step whose number differs from its target: the table runs it from "1.29" to "2.00".
void Aktualizacja_130() { Wykonaj_skrypt("130.sql"); }
void Aktualizacja_201() { Wykonaj_skrypt("201.sql"); }
void Aktualizacja_202() { Wykonaj_skrypt("202.sql"); }
void Aktualizacja_203() { Wykonaj_skrypt("203.sql"); }
// A repair script runs before the step a database of an earlier form of its version would stop on:
// it makes only what that form lacks, and changes nothing on a database that has it.
void Aktualizacja_204() {
    Wykonaj_skrypt("204-naprawa.sql");
    Wykonaj_skrypt("204.sql");
}
void Aktualizacja_205() { Wykonaj_skrypt("205.sql"); }
void Aktualizacja_206() {
    Wykonaj_skrypt("206-naprawa.sql");
    Wykonaj_skrypt("206.sql");
}
void Aktualizacja_207() { Wykonaj_skrypt("207.sql"); }
void Aktualizacja_208() { Wykonaj_skrypt("208.sql"); }
void Aktualizacja_209() { Wykonaj_skrypt("209.sql"); }
void Aktualizacja_210() { Wykonaj_skrypt("210.sql"); }
void Aktualizacja_211() { Wykonaj_skrypt("211.sql"); }
void Aktualizacja_212() { Wykonaj_skrypt("212.sql"); }
void Aktualizacja_213() {
    Wykonaj_skrypt("213-naprawa.sql");
    Wykonaj_skrypt("213.sql");
}
void Aktualizacja_214() { Wykonaj_skrypt("214.sql"); }
void Aktualizacja_215() { Wykonaj_skrypt("215.sql"); }
void Aktualizacja_216() { Wykonaj_skrypt("216.sql"); }
void Aktualizacja_217() { Wykonaj_skrypt("217.sql"); }
void Aktualizacja_218() { Wykonaj_skrypt("218.sql"); }
void Aktualizacja_219() { Wykonaj_skrypt("219.sql"); }
void Aktualizacja_220() { Wykonaj_skrypt("220.sql"); }
void Aktualizacja_221() { Wykonaj_skrypt("221.sql"); }
void Aktualizacja_222() { Wykonaj_skrypt("222.sql"); }
void Aktualizacja_223() { Wykonaj_skrypt("223.sql"); }
void Aktualizacja_224() { Wykonaj_skrypt("224.sql"); }
void Aktualizacja_225() { Wykonaj_skrypt("225.sql"); }
void Aktualizacja_226() { Wykonaj_skrypt("226.sql"); }
void Aktualizacja_227() { Wykonaj_skrypt("227.sql"); }
void Aktualizacja_228() { Wykonaj_skrypt("228.sql"); }
void Aktualizacja_229() { Wykonaj_skrypt("229.sql"); }
void Aktualizacja_230() { Wykonaj_skrypt("230.sql"); }
void Aktualizacja_231() { Wykonaj_skrypt("231.sql"); }

bool Aktualizuj_baze() {
    QString wersja = Wersja_bazy();
    int wykonane = 0;
    // A version that starts no step, such as the current "2.31" or an empty one, skips the chain
    // and takes no lock.
    if (Indeks_kroku(wersja) >= 0) {
        try {
            // One pass over the chain; each step is taken under the lock when the version read
            // there is still its From version. Another workstation's progress moves us forward.
            int i = 0;
            while (i < int(Lancuch().size())) {
                const QString w = Zablokuj_i_czytaj_wersje();
                // Searching from i lets the chain jump ahead: a database at "2.05" goes from i = 0
                // straight to index 18. It also keeps a script from running a second time in this
                // pass.
                int j = Indeks_kroku(w, i);
                // A script that ran without error but left the version where it was: trust it
                // reached its To version, as the chain always has.
                if (j < 0 && wykonane && w == QLatin1String(Lancuch()[i - 1].z) &&
                    wersja == QLatin1String(Lancuch()[i].z))
                    j = i;
                // No step fits: the row is freed before leaving. With nothing run here, the
                // version read under the lock replaces the first reading, which another
                // workstation may have moved on since; otherwise the target of the last step
                // stands.
                if (j < 0) {
                    Zwolnij_blokade();
                    if (!wykonane) wersja = w;
                    break;
                }
                Lancuch()[j].wykonaj();  // commits and so releases the lock
                ++wykonane;
                // The target is remembered apart from the database, so the next round can tell a
                // script that left VER_BASE unchanged. After "2.05" to "2.06", a reading of "2.05"
                // still leads on to the step from "2.06".
                wersja = QLatin1String(Lancuch()[j].na);
                i = j + 1;
            }
        } catch (const msg::SilentAbort&) {
            // Ends the start-up without a message from here.
            return false;
        } catch (const msg::Odmowa& o) {
            o.pokaz();  // the script runner's message
            return false;
        } catch (const db::Error& e) {
            msg::showMessage(e.message());
            return false;
        }
    }
    // Checked also when the chain was skipped, as a newer database matches no step.
    if (Nowsza_od_programu(wersja)) {
        msg::showMessage("Wersja bazy danych jest nowsza niż wersja programu ! Nie możesz dalej pracować !");
        return false;
    }
    if (wykonane > 0) msg::showMessage("Baza danych została uaktualniona do nowej wersji !");
    return true;
}
