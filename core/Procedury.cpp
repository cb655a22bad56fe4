/*
 * Runs SQL for the rest of the program over one shared attachment and turns a failed statement
 * into a refusal the user can read. Statements and queries share IBTransaction1; a write commits
 * at once unless g_depth says that a unit of work is open, in which case Jednostka_pracy commits
 * or rolls back everything together. Each failure is first tested for a lost connection, which
 * leads to a new attachment and a request to repeat the action, since nothing is rerun
 * automatically. Proc must point at a live TProc, attached by Polacz, before these routines are
 * used.
 */
#include "core/Procedury.h"

#include "core/Bledy_bazy.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "platform/data/DataSet.h"
#include "platform/messages/Odmowa.h"
#include "platform/text/Cp1250.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

TProc* Proc = nullptr;
QString Nazwa_komputera;

const QString Komunikat_bez_zdarzen = QStringLiteral(
    "Nie udało się zarejestrować powiadomień bazy danych: zmiany wprowadzone na innych stanowiskach nie będą "
    "odświeżane automatycznie. Program będzie ponawiał próbę.");
const QString Komunikat_polaczenie_przywrocone =
    QStringLiteral("Utracono połączenie z bazą danych; program połączył się ponownie – powtórz ostatnią czynność.");
const QString Komunikat_polaczenie_utracone =
    QStringLiteral("Utracono połączenie z bazą danych i nie udało się go przywrócić – powtórz czynność za chwilę.");

namespace {
// Takes only the values 0 and 1, because a nested unit runs its work without counting. While it is
// 1 the routines below leave out their own commit and rollback.
int g_depth = 0;          // nesting of Jednostka_pracy
bool g_utracone = false;  // the last attempt to attach again failed

// Inside a unit of work the lost connection is handled by the unit, after its rollback.
struct Utracone_polaczenie : msg::Odmowa {
    // A type of its own lets utracono recognise it in the unit's catch. This text is provisional:
    // zglos_utrate throws the final one once it knows whether attaching again succeeded.
    Utracone_polaczenie() : msg::Odmowa(Komunikat_polaczenie_utracone) {}
};

// The database's own reason of every failed statement goes to the log; the boxes show what the
// user can act on.
void zapisz_blad(const db::Error& e, const QString& co) {
    qWarning().noquote() << "Błąd bazy danych (SQLCODE" << e.sqlcode() << "kod" << e.gdscode() << "):" << e.message()
                         << "|" << co;
}

// Attaches again and tells the user to repeat the action.
[[noreturn]] void zglos_utrate() {
    // While the connection stays lost each action tries once more without waiting.
    const bool ok = Proc->Polacz_ponownie(g_utracone ? 0 : Proc->Czekaj_na_serwer_ms);
    g_utracone = !ok;
    throw msg::Odmowa(ok ? Komunikat_polaczenie_przywrocone : Komunikat_polaczenie_utracone);
}

[[noreturn]] void fail(db::Transaction& transaction, const db::Error& e, const QString& sql, QString message) {
    // Does not return for a lost connection, which it has logged already, so the rest of this
    // function deals with errors on a live attachment.
    Sprawdz_polaczenie(e, sql);
    zapisz_blad(e, sql);
    // Another workstation's lock and a text too long say so; other failures keep the routine's report.
    if (Konflikt_zapisu(e) || Za_dlugi_tekst(e)) message = Komunikat_bledu_bazy(e);
    // Inside a unit of work the unit rolls back whole when the refusal passes through it; the
    // guarded handler shows the message only then, so no lock waits for a click.
    if (!g_depth) {
        // A failing rollback is swallowed so that the user still gets the refusal for the
        // statement that failed first.
        try {
            transaction.rollbackRetaining();
        } catch (const db::Error&) {
        }
    }
    throw msg::Odmowa(message);
}

// Returns what fetchAll gives and commits nothing. Unlike a write, which ends in fail, a query
// error other than a lost connection leaves as the raw db::Error.
int openQuery(db::Query& query, const QString& sql, const db::Params& params) {
    try {
        Proc->IBTransaction1.ensureStarted();
        query.setSql(sql);
        query.bind(params);
        query.open();
        return query.fetchAll();
    } catch (const db::Error& e) {
        Sprawdz_polaczenie(e, sql);
        throw;
    }
}

// The failure that left a unit of work was a lost connection.
bool utracono(const std::exception_ptr& blad) {
    // Rethrowing is the way to examine the type behind an exception_ptr. Utracone_polaczenie was
    // logged when Sprawdz_polaczenie threw it; a db::Error straight from starting or committing
    // the unit was not, so it is logged here.
    try {
        std::rethrow_exception(blad);
    } catch (const Utracone_polaczenie&) {
        return true;
    } catch (const db::Error& e) {
        if (e.connectionLost()) zapisz_blad(e, QStringLiteral("jednostka pracy"));
        return e.connectionLost();
    } catch (...) {
        return false;
    }
}
}  // namespace

void Sprawdz_polaczenie(const db::Error& e, const QString& co) {
    if (!e.connectionLost()) return;
    zapisz_blad(e, co);
    // The unit has to unwind and roll back before the attachment is replaced, so only a marker
    // leaves from here and Jednostka_pracy calls zglos_utrate later.
    if (g_depth) throw Utracone_polaczenie();
    zglos_utrate();
}

// Neither commits nor repeats praca. A refusal thrown by praca itself passes through untouched.
void Przez_polaczenie(const QString& co, const std::function<void()>& praca) {
    try {
        Proc->IBTransaction1.ensureStarted();
        praca();
    } catch (const db::Error& e) {
        Sprawdz_polaczenie(e, co);
        throw;
    }
}

void Otworz_zbior(data::DataSet& zbior) {
    try {
        Proc->IBTransaction1.ensureStarted();
        zbior.open();
    } catch (const db::Error& e) {
        // Closed before the check, because Sprawdz_polaczenie does not return when the connection
        // is lost.
        if (e.connectionLost()) zbior.close();
        Sprawdz_polaczenie(e, zbior.sql());
        throw;
    }
}

// Members are built in the order the class declares them: the connection, then the transactions,
// then the queries that receive both. Moving those fields would hand over objects not yet
// constructed.
TProc::TProc()
    : IBTransaction1(IBDatabase1),
      IBTransaction2(IBDatabase1),
      Query1(IBDatabase1, IBTransaction1),
      Query2(IBDatabase1, IBTransaction1),
      Query3(IBDatabase1, IBTransaction1),
      Query4(IBDatabase1, IBTransaction1),
      Query7(IBDatabase1, IBTransaction1),
      Query8(IBDatabase1, IBTransaction1),
      Query9(IBDatabase1, IBTransaction1) {
    Timer1.setSingleShot(true);
    Timer1.setTimerType(Qt::PreciseTimer);  // a coarse timer may fire up to 5 % early
    Timer1.setInterval(2000);
    // Every 30 seconds; the timer is started only after a failed registration or a failed attempt
    // to attach again.
    Timer2.setInterval(30000);
    connect(&Timer2, &QTimer::timeout, this, &TProc::Timer2Timer);
}

// An exception leaving a destructor would end the program, so a failed disconnect is dropped.
TProc::~TProc() {
    try {
        Rozlacz();
    } catch (...) {
    }
}

// The listener registers for exactly these names, so a new event has to be added here to reach the
// Zdarzenie signal.
const QStringList& TProc::Zdarzenia() {
    static const QStringList names = {"BAR",   "BUDZENIA", "DEPOZYT", "DOKUMENTY", "KASA",   "PARKING",
                                      "POBYT", "POCZTA",   "REZERWA", "TELE",      "BEZCZYN"};
    return names;
}

void TProc::Polacz(const db::ConnectParams& params) {
    // A failed attach leaves by exception before the parameters are stored. They are kept because
    // the event listener connects with them, now and at each later registration.
    IBDatabase1.attach(params);
    parametry_ = params;
    Zarejestruj_zdarzenia();
}

void TProc::Zarejestruj_zdarzenia() {
    IBEvents1.reset();
    auto listener = std::make_unique<db::EventListener>(parametry_, Zdarzenia(), this);
    connect(listener.get(), &db::EventListener::eventPosted, this,
            [this](const QString& name, int, qint64 odebrane) { emit Zdarzenie(name, odebrane); });
    // The signal is connected before the start so that no early event is missed. IBEvents1 takes
    // the listener only after start succeeds; otherwise the local pointer destroys it and
    // Zdarzenia_dzialaja stays false.
    try {
        listener->start();
        IBEvents1 = std::move(listener);
        Timer2.stop();
    } catch (const db::Error& e) {
        zapisz_blad(e, QStringLiteral("rejestracja zdarzeń"));
        Timer2.start();
    }
}

bool TProc::Zdarzenia_dzialaja() const { return IBEvents1 && IBEvents1->isListening(); }

// Does not attach the database itself. A tick while detached does nothing, and the timer runs on
// until a registration succeeds and stops it.
void TProc::Timer2Timer() {
    if (!IBDatabase1.isAttached()) return;
    if (!Zdarzenia_dzialaja()) Zarejestruj_zdarzenia();
}

bool TProc::Polacz_ponownie(int czekaj_ms) {
    IBEvents1.reset();
    // Clearing the text makes the queries drop statements prepared on the lost attachment.
    for (db::Query* q : {&Query1, &Query2, &Query3, &Query4, &Query7, &Query8, &Query9}) q->setSql({});
    QElapsedTimer zegar;
    zegar.start();
    for (;;) {
        try {
            IBDatabase1.reattach();
            break;
        } catch (const db::Error& e) {
            // With 15000 ms a new try follows as long as less than 14750 ms have passed; with 0
            // the test 250 < 0 fails at once, so there is exactly one try. The waiting blocks the
            // calling thread.
            if (zegar.elapsed() + 250 < czekaj_ms) {
                QThread::msleep(250);
                continue;
            }
            zapisz_blad(e, QStringLiteral("ponowne połączenie"));
            Timer2.start();
            return false;
        }
    }
    // The login's held numbers belong to the dead attachment until its row is written again.
    if (!Kod_uzytkownika.isEmpty()) {
        try {
            IBTransaction1.ensureStarted();
            db::Query q(IBDatabase1, IBTransaction1);
            q.setSql(QStringLiteral("update LOCK set POLACZENIE = null where KOD_UZYT = :KOD and KOMP = :KOMP"));
            q.bind({{"KOD", Kod_uzytkownika}, {"KOMP", Nazwa_komputera}});
            q.execute();
            // Committed at once so that the LOCK row does not stay locked until the next action. A
            // failure here is only logged: the connection works again, so the result is still
            // true.
            IBTransaction1.commitRetaining();
        } catch (const db::Error& e) {
            zapisz_blad(e, QStringLiteral("przejęcie numerów"));
        }
    }
    Zarejestruj_zdarzenia();
    return true;
}

// The timer stops first so that no tick registers the events again. The queries are then cleared
// before their transaction ends, and both transactions end before the detach.
void TProc::Rozlacz() {
    Timer2.stop();
    IBEvents1.reset();
    for (db::Query* q : {&Query1, &Query2, &Query3, &Query4, &Query7, &Query8, &Query9}) q->setSql({});
    if (IBTransaction1.isActive()) IBTransaction1.commit();
    if (IBTransaction2.isActive()) IBTransaction2.commit();
    IBDatabase1.detach();
}

void Wykonaj_sql(const QString& sql, const db::Params& params) {
    try {
        Proc->IBTransaction1.ensureStarted();
        Proc->Query4.setSql(sql);
        Proc->Query4.bind(params);
        Proc->Query4.execute();
        // Commits whatever is pending in IBTransaction1, not just this statement. The retaining
        // form keeps the transaction going for the queries and data sets opened in it.
        if (!g_depth) Proc->IBTransaction1.commitRetaining();
    } catch (const db::Error& e) {
        fail(Proc->IBTransaction1, e, sql, sql);
    }
}

// The statement has to name its blob parameter :p1; the other parameters are bound separately
// through params.
void Wykonaj_sql_blob(const QString& sql, const QString& p1, const db::Params& params) {
    try {
        Proc->IBTransaction1.ensureStarted();
        Proc->Query4.setSql(sql);
        Proc->Query4.bind(params);
        Proc->Query4.bindBlob("p1", p1);
        Proc->Query4.execute();
        if (!g_depth) Proc->IBTransaction1.commitRetaining();
    } catch (const db::Error& e) {
        fail(Proc->IBTransaction1, e, sql, sql);
    }
}

void Wykonaj_skrypt(const QString& fileName) {
    const QString message = "Nieudane wykonanie skryptu " + fileName + " !!!";
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) throw msg::Odmowa(message);
    try {
        // Script files are read as Windows-1250; one saved in another encoding would get its
        // Polish letters wrong.
        const QString script = text::fromCp1250(file.readAll());
        Proc->IBTransaction1.ensureStarted();
        db::runScript(Proc->IBDatabase1, Proc->IBTransaction1, script, "???");
        if (!g_depth) Proc->IBTransaction1.commitRetaining();
    } catch (const db::Error& e) {
        fail(Proc->IBTransaction1, e, fileName, message);
    }
}

// The number is padded to two digits: 3 gives TEMP_03, 12 gives TEMP_12. It is put into the text
// because a table name cannot be a bound parameter. Other workstations' rows stay.
void Czysc_temp(int n) {
    Wykonaj_sql(QString("delete from TEMP_%1 where KOMP = :KOMP").arg(n, 2, 10, QChar('0')),
                {{"KOMP", Nazwa_komputera}});
}

// Outside a unit the separate transaction keeps the procedure's commit or rollback away from
// IBTransaction1. Inside one it must share the unit's transaction, to see its uncommitted writes
// and not collide with its locks.
void Wykonaj_procedure(const QString& name, int a, int b, int c, const QString& pom1, const QString& pom2,
                       const QString& pom3) {
    // Inside a unit of work the call joins the unit's transaction.
    db::Transaction& transaction = g_depth ? Proc->IBTransaction1 : Proc->IBTransaction2;
    try {
        transaction.ensureStarted();
        db::executeProcedure(Proc->IBDatabase1, transaction, name,
                             {{"A", a}, {"B", b}, {"C", c}, {"POM1", pom1}, {"POM2", pom2}, {"POM3", pom3}});
        if (!g_depth) transaction.commitRetaining();
    } catch (const db::Error& e) {
        fail(transaction, e, name, QStringLiteral("Nieudane wykonanie procedury !"));
    }
}

void Aktualizuj_status_pokoi() {
    Wykonaj_procedure(QStringLiteral("STATUS_POKOI"), 0, 0, 0, Data_dzis(), Czas_teraz());
}

// Each number is one shared query, so opening it again, even from a called routine, replaces the
// rows a caller is still reading.
int Otworz_Query1(const QString& sql, const db::Params& params) { return openQuery(Proc->Query1, sql, params); }
int Otworz_Query2(const QString& sql, const db::Params& params) { return openQuery(Proc->Query2, sql, params); }
int Otworz_Query3(const QString& sql, const db::Params& params) { return openQuery(Proc->Query3, sql, params); }
int Otworz_Query7(const QString& sql, const db::Params& params) { return openQuery(Proc->Query7, sql, params); }
int Otworz_Query8(const QString& sql, const db::Params& params) { return openQuery(Proc->Query8, sql, params); }
int Otworz_Query9(const QString& sql, const db::Params& params) { return openQuery(Proc->Query9, sql, params); }
void Zamknij_Query1() { Proc->Query1.close(); }
void Zamknij_Query2() { Proc->Query2.close(); }
void Zamknij_Query3() { Proc->Query3.close(); }
void Zamknij_Query7() { Proc->Query7.close(); }
void Zamknij_Query8() { Proc->Query8.close(); }

bool W_jednostce_pracy() { return g_depth > 0; }

void Jednostka_pracy(const std::function<void()>& praca) {
    // There is no savepoint for the nested part: the outer work must let its failure through, or
    // the writes made before it are committed with the rest.
    if (g_depth) {
        praca();
        return;
    }
    db::Transaction& transaction = Proc->IBTransaction1;
    g_depth = 1;
    try {
        // Started inside: a connection lost since the last action is found here and attached again.
        transaction.ensureStarted();
        praca();
        // Cleared before the commit, which is still inside the try: a failed commit is rolled back
        // like any other failure. If the third of three statements fails, the catch undoes the
        // first two as well.
        g_depth = 0;
        transaction.commitRetaining();
    } catch (...) {
        // Left at 1 after a failure, it would make every later write skip its commit.
        g_depth = 0;
        try {
            transaction.rollbackRetaining();
        } catch (const db::Error&) {
        }
        // Comes after the rollback, since it replaces the attachment. For a lost connection it
        // throws its own refusal; any other exception goes on unchanged.
        if (utracono(std::current_exception())) zglos_utrate();
        throw;
    }
}
