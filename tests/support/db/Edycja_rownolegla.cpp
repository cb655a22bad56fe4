/*
 * Runs an edit form, given as a set of functions, against a second connection that changes or
 * holds the record between the form's opening and its save, and checks whether the save was stored
 * or refused. Sprawdz_forme goes through the engines and the actions, and przypadek plays one of
 * them on a fresh database and compares snapshots. The SQL helpers serve the forms' functions. The
 * process functions start this test program again as the other workstation and hand it the
 * database and its task through environment variables.
 */
#include "tests/support/db/Edycja_rownolegla.h"

#include "core/Bledy_bazy.h"
#include "platform/messages/Odmowa.h"
#include "tests/support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <chrono>
#include <thread>

namespace rownolegle {

namespace {
// Set at the start of each case and read by Uruchom_proces, so a process started from a form's
// function joins the database of the case that is running.
Baza biezaca;

// The form's save; the refusal's text, empty when it stored.
QString zapis(const Forma& f, Stanowisko& s) {
    try {
        s.transakcja.ensureStarted();
        f.zapisz(s);
        // The commit is inside the try, so a save that fails only at its commit is reported like
        // any other.
        s.transakcja.commit();
        return {};
    } catch (const msg::Odmowa& o) {
        s.transakcja.rollback();
        return o.tekst();
    } catch (const db::Error& e) {
        s.transakcja.rollback();
        // A form has to turn database errors into a refusal, so one that gets here fails the test
        // even where a refusal is expected. The text is still returned, and the snapshots are
        // compared as usual.
        ADD_FAILURE() << "the save let a database error through: " << e.message().toStdString();
        return Komunikat_bledu_bazy(e);
    }
}

// The snapshot as one text, a row a line, so a failure shows it readably.
std::string zrzut(const Forma& f, Stanowisko& s) {
    // Each snapshot runs in a transaction of its own, so it reads what both workstations have
    // committed by then.
    s.transakcja.ensureStarted();
    const QStringList z = f.zrzut(s);
    s.transakcja.commit();
    return z.join(u'\n').toStdString();
}

void przypadek(const Forma& f, Inne co, const QString& sciezka, const db::ConnectParams& parametry, bool serwer) {
    biezaca = {sciezka, serwer};
    db::Connection glowne, inne;
    glowne.attach(parametry);
    inne.attach(parametry);
    {
        // The inner block ends both transactions before their connections are detached.
        db::Transaction t1(glowne), t2(inne);
        Stanowisko s{glowne, t1, "ABC", "TESTKOMP", "N"};
        Stanowisko o{inne, t2, "XYZ", "INNYKOMP", "N"};
        t1.ensureStarted();
        f.przygotuj(s);
        t1.commit();
        // Opening and saving are separate transactions, as in a form left open on the screen;
        // nothing of the opening still holds the record when the other workstation acts.
        t1.ensureStarted();
        f.otworz(s);
        t1.commit();
        const std::string przed = zrzut(f, s);
        if (const auto it = f.inne.find(co); it != f.inne.end()) {
            t2.ensureStarted();
            it->second(o);
            t2.commit();
        }
        // Taken after the other's commit: this is the state that a refused save must leave behind.
        const std::string po_innym = zrzut(f, s);
        // An action that changes nothing would give the save no reason to refuse, and the case
        // would prove nothing.
        if (co != Inne::Nic && co != Inne::Trzyma)
            EXPECT_NE(po_innym, przed) << "the other workstation changed nothing";

        std::thread koniec;
        std::function<void()> czekaj;
        if (co == Inne::Trzyma) {
            t2.ensureStarted();
            // An empty result means that t2 itself holds the rows, so a thread commits it 300 ms
            // later while the save waits. Otherwise a separate process holds them and lets go by
            // itself, and the returned function waits for its end.
            czekaj = f.trzymaj(o);
            if (!czekaj)
                koniec = std::thread([&] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    t2.commit();
                });
        }
        const QString odmowa = zapis(f, s);
        // The thread uses t2, so it must be joined before t2 is looked at below.
        if (koniec.joinable()) koniec.join();
        if (czekaj) czekaj();
        if (t2.isActive()) t2.rollback();
        const std::string po = zrzut(f, s);
        if (co == Inne::Nic || co == Inne::Trzyma || co == Inne::Obok) {
            EXPECT_EQ(odmowa, "");
            EXPECT_EQ(po, (co == Inne::Obok ? f.zapisane_obok : f.zapisane)().join(u'\n').toStdString());
        } else {
            EXPECT_NE(odmowa, "") << "stored over the other workstation's work";
            // A refusal that carries the words "kod błędu" is a database error passed on as a
            // message, and does not count as one in plain words.
            EXPECT_FALSE(odmowa.contains(QStringLiteral("kod błędu"))) << odmowa.toStdString();
            // A form without an entry for this action accepts any refusal that is not empty.
            if (const auto it = f.odmowa.find(co); it != f.odmowa.end())
                EXPECT_TRUE(odmowa.startsWith(it->second)) << odmowa.toStdString();
            EXPECT_EQ(po, po_innym) << "the refused save wrote something, or undid the other's work";
        }
    }
    inne.detach();
    glowne.detach();
}
}  // namespace

// The text completes "the other workstation ..." in the failure trace. The switch has no default,
// so a compiler that warns about unhandled values points here when Inne grows.
const char* Opis(Inne co) {
    switch (co) {
    case Inne::Nic: return "nothing";
    case Inne::Edytuje: return "edits it and saves first";
    case Inne::Usuwa: return "deletes it";
    case Inne::Archiwizuje: return "archives it";
    case Inne::Zmienia_wiersz: return "changes one of its rows";
    case Inne::Zmienia_zaplate: return "changes one of its payments";
    case Inne::Trzyma: return "holds it without changing it";
    case Inne::Obok: return "changes what the form neither shows nor writes";
    }
    return "";
}

void Sprawdz_forme(const Forma& f) {
    const Inne wszystkie[] = {Inne::Nic,         Inne::Edytuje,        Inne::Usuwa,
                              Inne::Archiwizuje, Inne::Zmienia_wiersz, Inne::Zmienia_zaplate,
                              Inne::Trzyma};
    for (const bool serwer : {false, true}) {
        // Without a test server only the embedded engine is run, and that is no failure.
        if (serwer && !testdb::server().available) continue;
        for (const Inne co : wszystkie) {
            // Nic runs for every form, Trzyma when the form can hold its rows, and the others when
            // the form has an entry for them.
            if (co == Inne::Trzyma ? !f.trzymaj : co != Inne::Nic && !f.inne.count(co)) continue;
            SCOPED_TRACE(QStringLiteral("%1, %2: the other workstation %3")
                             .arg(serwer ? QStringLiteral("server") : QStringLiteral("embedded"), f.nazwa,
                                  QLatin1String(Opis(co)))
                             .toStdString());
            // A new copy for each pair of engine and action keeps one case's changes out of the
            // next.
            const QString sciezka = serwer ? testdb::freshServerCopy() : testdb::freshCopy();
            przypadek(f, co, sciezka, serwer ? testdb::serverParams(sciezka) : testdb::localParams(sciezka), serwer);
        }
    }
}

const Baza& Biezaca_baza() { return biezaca; }

QStringList Wiersze(Stanowisko& st, const QString& sql, const db::Params& p) {
    // The transaction stays open on return, so the caller decides when it ends.
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(sql);
    q.bind(p);
    q.open();
    QStringList w;
    for (; !q.eof(); q.next()) w << (q.value(0).isNull() ? QStringLiteral("-") : q.value(0).toString());
    return w;
}

qint64 Wstaw(Stanowisko& st, const QString& sql, const db::Params& p) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(sql);
    q.bind(p);
    q.execute();
    // The statement must return its key as the first column; a null there would come back as 0.
    return q.value(0).toLongLong();
}

void Zablokuj(Stanowisko& st, const QString& sql, const db::Params& p) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(sql);
    q.bind(p);
    q.open();
    // Rows are locked as they are fetched, so all of them have to be read. The locks outlast the
    // query and end with the transaction.
    q.fetchAll();
}

// The caller must keep the returned object while the process works, because destroying a QProcess
// kills a process that still runs.
std::unique_ptr<QProcess> Uruchom_proces(const QString& test, const QString& zadanie) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WIRU_INNY_BAZA"), biezaca.sciezka);
    env.insert(QStringLiteral("WIRU_INNY_SERWER"), biezaca.serwer ? QStringLiteral("1") : QStringLiteral("0"));
    env.insert(QStringLiteral("WIRU_INNY_ZADANIE"), zadanie);
    // A window test program names its own screen file here, gone once it started: the new one
    // makes its own.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p->setProcessEnvironment(env);
    // Joins the error output to the normal one, so the failure text in Wykonaj_proces shows both.
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + test, QStringLiteral("--gtest_brief=1")});
    p->waitForStarted();
    return p;
}

bool Wykonaj_proces(const QString& test, const QString& zadanie) {
    const std::unique_ptr<QProcess> p = Uruchom_proces(test, zadanie);
    const bool koniec = p->waitForFinished(60000);
    const QByteArray wyjscie = p->readAll();
    // The exit code is not enough: a filter that matches no test also ends with 0, so the output
    // must say that exactly one test passed.
    if (!koniec || p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0 ||
        !wyjscie.contains("[  PASSED  ] 1 test")) {
        ADD_FAILURE() << "the other workstation's process failed (" << p->exitCode() << ", "
                      << p->errorString().toStdString() << "):\n"
                      << wyjscie.toStdString();
        return false;
    }
    return true;
}

// Goes by the path that Uruchom_proces sets, so a test can tell whether it should play the other
// workstation.
bool W_procesie() { return !qEnvironmentVariableIsEmpty("WIRU_INNY_BAZA"); }

db::ConnectParams Parametry_procesu() {
    const QString baza = qEnvironmentVariable("WIRU_INNY_BAZA");
    return qEnvironmentVariable("WIRU_INNY_SERWER") == QLatin1String("1") ? testdb::serverParams(baza)
                                                                          : testdb::localParams(baza);
}

QString Zadanie_procesu() { return qEnvironmentVariable("WIRU_INNY_ZADANIE"); }

}  // namespace rownolegle
