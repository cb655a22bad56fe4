// Bonkas as a process, with the printer simulator on a pseudo-terminal and a fresh database: a
// kill in the middle of a receipt, a printer busy after the closing, a long receipt on slow lines, a workstation
// sending many requests during a job, and many connections from many addresses at once.
#include "core/Dokumenty.h"
#include "core/Procedury.h"
#include "core/Ustawienia.h"
#include "documents/Druk_paragon.h"
#include "documents/Paragony.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"
#include "tests/support/printer_sim/PrinterSim.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <csignal>

namespace {

using namespace std::chrono_literals;

bool Czekaj(const std::function<bool()>& warunek, int ms) {
    QElapsedTimer t;
    t.start();
    while (!warunek()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

void Pauza(int ms) {
    Czekaj([] { return false; }, ms);
}

// A free port below the kernel's range for outgoing connections: a port from that range can be
// taken as the local end of any connection on the machine before the server binds it.
quint16 Wolny_port() {
    for (int i = 0; i < 1000; ++i) {
        const auto p = quint16(20000 + QRandomGenerator::global()->bounded(12000));
        QTcpServer s;
        if (s.listen(QHostAddress::LocalHost, p)) return p;
    }
    return 0;
}

// Open descriptors of the process; with gniazda, its sockets only (the database engine opens and
// keeps files of its own as it works).
int Deskryptory(qint64 pid, bool gniazda = false) {
    int n = 0;
    std::error_code blad;
    for (const auto& f : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", blad)) {
        std::error_code b;
        n += !gniazda || std::filesystem::read_symlink(f.path(), b).string().rfind("socket:", 0) == 0;
    }
    return n;
}

class Bonkas : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_TRUE(folder.isValid() && tmp.isValid());
        ASSERT_TRUE(drukarka.start(tmp.path().toStdString(), 3));
        Wykonaj_sql("update SYSTEM set PORT = 3");
        Proc->IBTransaction1.commit();
        QFile ini(folder.filePath("wiru.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(path.toUtf8());
        ini.close();
        port = Wolny_port();
        Ustaw({});
    }
    void TearDown() override {
        Zatrzymaj();
        if (HasFailure()) std::fprintf(stderr, "Bonkas' log:\n%s\n", qPrintable(bledy()));
        drukarka.stop();
        DbTest::TearDown();
    }
    // bonkas.ini: short times for the tests, and more settings.
    void Ustaw(const QStringList& wiecej) {
        QFile ini(folder.filePath("bonkas.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QStringList({"[Bonkas]", "czekanie_na_blokade_ms=300", "ponawianie_znacznikow_ms=300",
                               "odswiezanie_znacznika_ms=500"})
                      .join("\n")
                      .toUtf8());
        ini.write(("\n" + wiecej.join("\n") + "\n").toUtf8());
    }
    // bonkas-klienci.ini: the workstations and networks listed.
    void Klienci(const QByteArray& lista) {
        QFile klienci(folder.filePath("bonkas-klienci.ini"));
        ASSERT_TRUE(klienci.open(QIODevice::WriteOnly | QIODevice::Truncate));
        klienci.write(lista);
    }
    void Uruchom(const QStringList& wiecej_srodowiska = {}) {
        bonkas = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& z : wiecej_srodowiska) env.insert(z.section('=', 0, 0), z.section('=', 1));
        env.insert("TMPDIR", tmp.path());
        env.insert("WIRU_NO_BOXES", "1");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TIKPAR_DEV_DIR", tmp.path());
        bonkas->setProcessEnvironment(env);
        bonkas->setWorkingDirectory(folder.path());
        bonkas->start(BONKAS_EXE, {"--port", QString::number(port)});
        QElapsedTimer czas;
        czas.start();
        ASSERT_TRUE(bonkas->waitForStarted(10000));
        // Listening once a connection is taken; the probe sends nothing and is let go.
        // A program that ended on its way up fails the test at once, with what it printed.
        ASSERT_TRUE(Czekaj(
            [&] {
                if (bonkas->state() == QProcess::NotRunning) return true;
                QTcpSocket s;
                s.connectToHost(QHostAddress::LocalHost, port);
                return s.waitForConnected(200);
            },
            30000))
            << bledy().toStdString();
        ASSERT_EQ(bonkas->state(), QProcess::Running) << bledy().toStdString();
        do_nasluchu_ms = czas.elapsed();
    }
    void Zatrzymaj() {
        if (!bonkas || bonkas->state() == QProcess::NotRunning) return;
        bonkas->terminate();
        if (!bonkas->waitForFinished(15000)) {
            bonkas->kill();
            bonkas->waitForFinished();
        }
    }
    QString bledy() {
        if (bonkas) stderr_ += QString::fromUtf8(bonkas->readAllStandardError());
        return stderr_;
    }
    // A receipt of one line, with a number of its own (the log names it by its number).
    int Dokument(double cena) {
        Proc->IBTransaction1.ensureStarted();
        const QString nr = QString("PA/%1/2024").arg(++numer);
        Proc->Query4.setSql("insert into L_DOKUMENTY (TYP_DOK, CALY_NR) values ('PA', :NR) returning ID_DOK");
        Proc->Query4.bind("NR", nr);
        Proc->Query4.execute();
        const int dok = int(Proc->Query4.value("ID_DOK").toLongLong());
        numery[dok] = nr;
        Proc->Query4.setSql(
            "insert into L_POZDOK (ID_DOK, NR_POZ, ILOSC, WART_JB, UPUST_P, KOD_VAT) values (:D, 1, 1, :C, 0, 'A')");
        Proc->Query4.bind("D", dok);
        Proc->Query4.bind("C", cena);
        Proc->Query4.execute();
        Proc->IBTransaction1.commit();
        return dok;
    }
    QString Znaczniki(int dok) {
        Otworz_Query1(
            "select D.DF, P.F, (select STAN from FISK_DRUK F where F.ID_DOK = D.ID_DOK) as STAN "
            "from L_DOKUMENTY D join L_POZDOK P on P.ID_DOK = D.ID_DOK where D.ID_DOK = :D",
            {{"D", dok}});
        const QString w = Proc->Query1.asString("DF").trimmed() + "|" + Proc->Query1.asString("F").trimmed() + "|" +
                          Proc->Query1.asString("STAN").trimmed();
        Zamknij_Query1();
        Proc->IBTransaction1.commit();
        return w;
    }
    // Closing frames of receipts (a cancellation is no closing).
    int Zamkniecia() const {
        int n = 0;
        for (const printer_sim::Frame& f : drukarka.frames()) n += f.payload.rfind("1;0$e", 0) == 0;
        return n;
    }
    int Linie_w_dzienniku(const QString& poczatek) {
        int n = 0;
        for (const QString& l : bledy().split('\n')) n += l.contains(poczatek);
        return n;
    }
    Stan_druku_fisk Stan(int dok) {
        Stanowisko st{Proc->IBDatabase1, Proc->IBTransaction2, "ABC", "TEST", "N"};
        const Stan_druku_fisk s = Stan_druku(st, dok);
        Proc->IBTransaction2.commit();
        return s;
    }
    void Zadaj(int dok) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(s.waitForConnected(3000));
        s.write(QByteArray::number(dok));
        ASSERT_TRUE(s.waitForBytesWritten(3000));
        s.disconnectFromHost();
    }

    QString Nr(int dok) const { return numery.at(dok); }

    // The database on a server of the test's own, which it may stop and start: named in wiru.ini,
    // with the account, the printer on port 3.
    db::ConnectParams Na_wlasnym_serwerze(testdb::OwnServer& serwer) {
        const QString plik = serwer.freshCopy();
        baza_serwera = serwer.params(plik);
        EXPECT_EQ(Na_serwerze("update SYSTEM set PORT = 3"), "ok");
        QFile ini(folder.filePath("wiru.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(plik.toUtf8());
        ini.close();
        QFile::remove(folder.filePath("wiru-konto.ini"));
        EXPECT_TRUE(QFile::copy(serwer.accountFile(), folder.filePath("wiru-konto.ini")));
        QFile::setPermissions(folder.filePath("wiru-konto.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return baza_serwera;
    }
    // One statement or one read there, on a connection of its own each time, so that the test never
    // holds a dead one. Empty text when the server cannot be reached.
    QString Na_serwerze(const QString& sql, const QString& kolumna = {}) {
        try {
            db::Connection c;
            c.attach(baza_serwera);
            db::Transaction t(c);
            db::Query q(c, t);
            t.ensureStarted();
            q.setSql(sql);
            QString wynik = "ok";
            if (kolumna.isEmpty()) {
                q.execute();
            } else {
                q.open();
                wynik = q.fetchAll() > 0 ? q.asString(kolumna).trimmed() : QString("-");
                q.close();
            }
            t.commit();
            return wynik;
        } catch (const db::Error&) {
            return {};
        }
    }
    // A receipt of linie lines there.
    int Dokument_na_serwerze(int linie) {
        const QString nr = QString("PA/%1/2024").arg(++numer);
        EXPECT_EQ(Na_serwerze(QString("insert into L_DOKUMENTY (TYP_DOK, CALY_NR) values ('PA', '%1')").arg(nr)), "ok");
        const int dok =
            Na_serwerze(QString("select ID_DOK from L_DOKUMENTY where CALY_NR = '%1'").arg(nr), "ID_DOK").toInt();
        EXPECT_GT(dok, 0);
        for (int i = 1; i <= linie; ++i)
            EXPECT_EQ(Na_serwerze(QString("insert into L_POZDOK (ID_DOK, NR_POZ, ILOSC, WART_JB, UPUST_P, KOD_VAT) "
                                          "values (%1, %2, 1, 2.5, 0, 'A')")
                                      .arg(dok)
                                      .arg(i)),
                      "ok");
        numery[dok] = nr;
        return dok;
    }
    // DF, the lines' F ("." for none) and the mark's state there, as "F|**|" ("?" when unreadable).
    QString Znaczniki_na_serwerze(int dok) {
        const QString df =
            Na_serwerze(QString("select coalesce(DF, '') as DF from L_DOKUMENTY where ID_DOK = %1").arg(dok), "DF");
        const QString f = Na_serwerze(
            QString("select list(iif(coalesce(F, '') = '', '.', F), '') as F from L_POZDOK where ID_DOK = %1").arg(dok),
            "F");
        const QString stan =
            Na_serwerze(QString("select coalesce(max(STAN), '') as S from FISK_DRUK where ID_DOK = %1").arg(dok), "S");
        if (df.isNull() || f.isNull() || stan.isNull()) return "?";
        return df + "|" + f + "|" + stan;
    }

    QTemporaryDir folder, tmp;
    printer_sim::PrinterSim drukarka;
    std::unique_ptr<QProcess> bonkas;
    int numer = 0;
    std::map<int, QString> numery;
    db::ConnectParams baza_serwera;
    quint16 port = 0;
    qint64 do_nasluchu_ms = 0;
    QString stderr_;
};

// Killed once the closing frame has reached the printer: after a restart the operator is told and
// the same request prints nothing more.
TEST_F(Bonkas, KilledAtTheClosingFramePrintsOnceAndTellsTheOperator) {
    const int dok = Dokument(4.5);
    Uruchom();
    std::printf("listening %lld ms after the first start\n", static_cast<long long>(do_nasluchu_ms));
    const qint64 pid = bonkas->processId();
    drukarka.set_frame_handler([pid](const printer_sim::Frame& f) {
        if (f.command == 'e') ::kill(pid_t(pid), SIGKILL);
    });
    Zadaj(dok);
    ASSERT_TRUE(bonkas->waitForFinished(20000));
    EXPECT_EQ(bonkas->exitStatus(), QProcess::CrashExit);
    drukarka.set_frame_handler({});
    EXPECT_EQ(Zamkniecia(), 1);
    EXPECT_EQ(Znaczniki(dok), "D||D");

    stderr_.clear();
    Uruchom();
    // No box stands between the start and the listening: it listens within seconds (a box would
    // hold it until answered), however slow a sanitized build under load starts.
    std::printf("listening %lld ms after the start that followed the kill\n", static_cast<long long>(do_nasluchu_ms));
    EXPECT_LT(do_nasluchu_ms, 5000);
    EXPECT_TRUE(Czekaj(
        [&] { return bledy().contains(QString("Dokumenty ze znacznikiem drukowania: %1.").arg(Nr(dok))); }, 5000))
        << bledy().toStdString();
    Zadaj(dok);
    Pauza(4000);
    EXPECT_EQ(Zamkniecia(), 1) << "printed again";
    EXPECT_EQ(drukarka.frames().size(), 3u);
    EXPECT_EQ(Znaczniki(dok), "D||D");
    EXPECT_EQ(Linie_w_dzienniku(QString("Dokument %1 ma znacznik drukowania").arg(Nr(dok))), 1)
        << bledy().toStdString();
    EXPECT_EQ(bonkas->state(), QProcess::Running);
    Zatrzymaj();
    EXPECT_EQ(bonkas->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(bonkas->exitCode(), 0);
}

// Started for a program's run only, Bonkas ends when that program ends, and only then.
TEST_F(Bonkas, EndsWithTheProcessItWasStartedFor) {
    QProcess rodzic;
    rodzic.start("sleep", {"60"});
    ASSERT_TRUE(rodzic.waitForStarted(5000));
    // Under the sanitizers the leak checker's own tracer crashes at this exit now and then (the
    // exit the other tests check with the leak scan on); what this test checks is the ending.
    QStringList env{QString("WIRU_BONKAS_RODZIC=%1").arg(rodzic.processId())};
    if (qEnvironmentVariableIsSet("ASAN_OPTIONS"))
        env << "ASAN_OPTIONS=" + qEnvironmentVariable("ASAN_OPTIONS") + ":detect_leaks=0";
    Uruchom(env);
    Pauza(1500);
    EXPECT_EQ(bonkas->state(), QProcess::Running);
    rodzic.kill();
    rodzic.waitForFinished(5000);
    ASSERT_TRUE(bonkas->waitForFinished(10000)) << bledy().toStdString();
    EXPECT_EQ(bonkas->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(bonkas->exitCode(), 0);
}

// A receipt printed through Bonkas while its correction is open, then the correction saved: the
// lines stay printed, nothing is left to print, and asking again prints nothing: one receipt on the
// printer, not two.
TEST_F(Bonkas, AReceiptPrintedThenCorrectedPrintsOnce) {
    Kod_uzytkownika = "ABC";
    Ujemne_stany = "T";
    Dane_karty_wymagane = "N";
    Wykonaj_sql("insert into L_VAT (KOD_VAT, VAT_P, OPIS, TYP) values ('G', 22, '22%', 'N')");
    Wykonaj_sql(
        "insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, JED_TW, KOD_VAT, VAT_P, STAN_TW) values "
        "(41, 'U', 'NOC', 'Nocleg', 'doba', 'G', 22, 0)");
    Stanowisko nowy{Proc->IBDatabase1, Proc->IBTransaction1, "ABC", "TESTKOMP.1", "N"};
    Stanowisko korekta{Proc->IBDatabase1, Proc->IBTransaction1, "ABC", "TESTKOMP.2", "N"};
    Wykonaj_sql(
        "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, KOD_VAT, VAT_P, WART_JN, WART_JB, WART_NU, WART_BU, "
        "WART_VU) values ('TESTKOMP.1', 1, 41, 1, 'G', 22, 50, 61, 50, 61, 11)");
    Naglowek_paragonu n;
    n.nr = "1";
    n.data_spr = QDate::currentDate().toString(Qt::ISODate);
    n.netto = Kwota::z_tekstu("50");
    n.brutto = Kwota::z_tekstu("61");
    n.forma = "gotówka";
    const int dok = Zapisz_nowy_paragon(nowy, n, {}, n.data_spr).id_dok;
    Proc->IBTransaction1.commit();
    // The correction form opens on the unprinted receipt.
    Wczytaj_pozycje_paragonu(korekta, dok);
    Proc->IBTransaction1.commit();

    Uruchom();
    Zadaj(dok);
    ASSERT_TRUE(Czekaj([&] { return Znaczniki(dok).startsWith("F|*|"); }, 20000)) << bledy().toStdString();
    EXPECT_EQ(Zamkniecia(), 1);

    n.uwagi = "poprawiony";
    Zapisz_poprawiony_paragon(korekta, dok, n);
    Proc->IBTransaction1.commit();
    EXPECT_TRUE(Znaczniki(dok).startsWith("F|*|"));
    EXPECT_EQ(Stan_druku(nowy, dok).do_wydruku, 0);
    Proc->IBTransaction1.commit();

    Zadaj(dok);
    Pauza(3000);
    EXPECT_EQ(Zamkniecia(), 1) << "printed again";
    EXPECT_TRUE(Znaczniki(dok).startsWith("F|*|"));
}

// The printer still in its transaction right after the closing: while it prints the closing it
// is asked again, and when it never leaves it the mark stays for the operator. Never a second print.
TEST_F(Bonkas, APrinterBusyAfterTheClosingNeverPrintsTwice) {
    struct Przypadek {
        const char* opis;
        int zajeta_ms;
        QString znaczniki;
    };
    const Przypadek przypadki[] = {
        {"busy a second", 1000, "F|*|"},
        {"busy for good", -1, "D||D"},
    };
    Uruchom();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        drukarka.clear();
        drukarka.set_in_transaction(false);
        drukarka.set_busy_after_closing(std::chrono::milliseconds(p.zajeta_ms));
        const int dok = Dokument(7.5);
        Zadaj(dok);
        ASSERT_TRUE(Czekaj([&] { return Zamkniecia() == 1; }, 20000)) << bledy().toStdString();
        ASSERT_TRUE(Czekaj([&] { return Znaczniki(dok) == p.znaczniki; }, 10000))
            << Znaczniki(dok).toStdString() << bledy().toStdString();
        // Asked again: nothing more is printed.
        Zadaj(dok);
        ASSERT_TRUE(
            Czekaj([&] { return Linie_w_dzienniku(QString("paragon dokumentu %1").arg(Nr(dok))) == 2; }, 10000));
        Pauza(1500);
        EXPECT_EQ(Zamkniecia(), 1) << "printed twice";
        EXPECT_EQ(Znaczniki(dok), p.znaczniki);
    }
    EXPECT_EQ(Linie_w_dzienniku("Drukarka nie potwierdziła zamknięcia paragonu dokumentu"), 1);
    EXPECT_EQ(bonkas->state(), QProcess::Running);
}

// A receipt on a slow printer (each line 1.5 s, its status answered only when the line is out)
// that prints longer than the client's patience: every line is printed, the server keeps its mark
// alive, so the client sees it printing all the way and never asks whether it was printed.
TEST_F(Bonkas, ALongReceiptKeepsItsMarkAliveSoTheClientNeverAsks) {
    Czas_drukowania_s = 3;
    drukarka.set_line_time(1500ms);
    const int dok = Dokument(1.5);
    for (int i = 2; i <= 6; ++i) {
        Wykonaj_sql(
            QString("insert into L_POZDOK (ID_DOK, NR_POZ, ILOSC, WART_JB, UPUST_P, KOD_VAT) values (%1, %2, 1, "
                    "2.5, 0, 'A')")
                .arg(dok)
                .arg(i));
    }
    Proc->IBTransaction1.commit();
    Uruchom();
    Zadaj(dok);
    QElapsedTimer czas;
    czas.start();
    qint64 najdluzej_drukowany = 0;
    int niepotwierdzony = 0;
    while (czas.elapsed() < 30000) {
        const Stan_druku_fisk s = Stan(dok);
        if (s.stan == Stan_druku_fisk::Drukowany) najdluzej_drukowany = czas.elapsed();
        niepotwierdzony += s.stan == Stan_druku_fisk::Niepotwierdzony;
        if (s.wydrukowany && s.stan == Stan_druku_fisk::Bez_pozycji) break;
        Pauza(150);
    }
    Czas_drukowania_s = 120;
    std::printf("printing seen for %lld ms\n", static_cast<long long>(najdluzej_drukowany));
    EXPECT_EQ(niepotwierdzony, 0);
    EXPECT_GT(najdluzej_drukowany, 7000) << "the print was not longer than the client's patience";
    EXPECT_EQ(Znaczniki(dok).left(3), "F|*");
    EXPECT_EQ(Zamkniecia(), 1);
    const auto ramki = drukarka.frames();
    EXPECT_EQ(std::count_if(ramki.begin(), ramki.end(), [](const printer_sim::Frame& f) { return f.command == 'l'; }),
              6);
}

// One workstation sends 12 requests, each on its own connection that it closes, while a job holds
// the server: all 12 are served afterwards, none lost to connections already closed.
TEST_F(Bonkas, ManyRequestsOfOneWorkstationDuringAJobAreAllServed) {
    const int dlugi = Dokument(3);
    Wykonaj_sql(QString("insert into L_POZDOK (ID_DOK, NR_POZ, ILOSC, WART_JB, UPUST_P, KOD_VAT) values (%1, 2, 1, "
                        "4, 0, 'A')")
                    .arg(dlugi));
    Proc->IBTransaction1.commit();
    std::vector<int> puste;  // nothing left to print: each request is served at once
    for (int i = 0; i < 12; ++i) {
        puste.push_back(Dokument(1));
        Wykonaj_sql(QString("update L_POZDOK set F = '*' where ID_DOK = %1").arg(puste.back()));
    }
    Proc->IBTransaction1.commit();
    Klienci("127.0.0.5\n");
    Uruchom();
    Zadaj(dlugi);
    ASSERT_TRUE(Czekaj([&] { return !drukarka.frames().empty(); }, 10000));
    for (int dok : puste) {
        QTcpSocket s;
        ASSERT_TRUE(s.bind(QHostAddress("127.0.0.5"), 0));
        s.connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(s.waitForConnected(3000));
        s.write(QByteArray::number(dok));
        ASSERT_TRUE(s.waitForBytesWritten(3000));
        s.disconnectFromHost();
        if (s.state() != QAbstractSocket::UnconnectedState) s.waitForDisconnected(1000);
    }
    ASSERT_TRUE(Czekaj([&] { return Linie_w_dzienniku("nie ma pozycji do wydrukowania.") == 12; }, 20000));
    EXPECT_EQ(Linie_w_dzienniku("Przyjęto z adresu 127.0.0.5: paragon dokumentu"), 12);
    for (int dok : puste)
        EXPECT_EQ(Linie_w_dzienniku(QString("Dokument %1 nie ma pozycji do wydrukowania.").arg(Nr(dok))), 1) << dok;
    EXPECT_EQ(Linie_w_dzienniku("Zbyt wiele połączeń"), 0);
    EXPECT_TRUE(Czekaj([&] { return Znaczniki(dlugi).left(3) == "F|*"; }, 10000));
}

// A workstation of its own: its own connection, as another program on another computer.
class Stanowisko_obok {
public:
    Stanowisko_obok(const QString& baza, int numer) : Stanowisko_obok(testdb::localParams(baza), numer) {}
    Stanowisko_obok(const db::ConnectParams& baza, int numer) : komp_(QString("TESTKOMP.%1").arg(numer)) {
        polaczenie_.attach(baza);
    }
    // The question as the print window shows it.
    Stan_druku_fisk Pytanie(int dok) {
        Stanowisko st{polaczenie_, transakcja_, "ABC", komp_, "N"};
        const Stan_druku_fisk s = Stan_druku(st, dok);
        transakcja_.commit();
        return s;
    }
    // The answer in its own unit of work; true when it settled the mark. wyslij: the window sends
    // the receipt again.
    bool Odpowiedz(int dok, const Stan_druku_fisk& pokazany, bool tak, bool& wyslij) {
        Stanowisko st{polaczenie_, transakcja_, "ABC", komp_, "N"};
        const bool rozstrzygniety = Rozstrzygnij_pokazany(st, dok, pokazany, tak);
        const Stan_druku_fisk po = Stan_druku(st, dok);
        transakcja_.commit();
        wyslij = rozstrzygniety && po.do_wydruku > 0;
        return rozstrzygniety;
    }

    // What the print question's "&OK" does with a print the server may hold (documents/ui/
    // Druk_paragon): the mark, the server's word about it, then the question answered tak, settled
    // in one unit of work. A "Nie" that settles sends the receipt again (wyslany).
    struct Zlecenie {
        bool pytanie = false;   // the question was asked
        bool niepewne = false;  // in the words of a server that did not answer
        bool rozstrzygniety = false, zajety = false, wyslany = false;
        bool stary = false;  // the mark looked left as it was, past the print time
        char serwer = 0;     // what the server said of the print ('0' nothing)
    };
    Zlecenie Zlec(int dok, bool tak, quint16 port) {
        Zlecenie z;
        Stanowisko st{polaczenie_, transakcja_, "ABC", komp_, "N"};
        const Stan_druku_fisk s = Stan_druku(st, dok);
        transakcja_.commit();
        if (s.stan != Stan_druku_fisk::Drukowany && s.stan != Stan_druku_fisk::Niepotwierdzony) return z;
        z.stary = s.stan == Stan_druku_fisk::Niepotwierdzony;
        const Odpowiedz_fisk serwer = Zapytaj_o_stan_fisk("127.0.0.1", port, dok, 1000);
        z.serwer = serwer.kod ? char(serwer.kod) : '0';
        const Ocena_druku o = Ocen_druk(s, serwer);
        if (o.rodzaj == Ocena_druku::Odmowa) return z;
        z.pytanie = true;
        z.niepewne = o.niepewne;
        Stan_druku_fisk pokazany = s;
        pokazany.stan = Stan_druku_fisk::Niepotwierdzony;
        z.rozstrzygniety = Rozstrzygnij_pokazany(st, dok, pokazany, tak, &z.zajety);
        const Stan_druku_fisk po = Stan_druku(st, dok);
        transakcja_.commit();
        z.wyslany = z.rozstrzygniety && !tak && po.do_wydruku > 0;
        return z;
    }

private:
    QString komp_;
    db::Connection polaczenie_;
    db::Transaction transakcja_{polaczenie_};
};

// Two and three workstations shown one question about an interrupted print answer it in every
// order, the later ones while the reprint prints, after it printed or after it failed: only the
// first answer settles the mark it was shown; never two closings, never a document marked printed
// without its closing or the operator's word.
TEST_F(Bonkas, OnlyTheFirstAnswerToOnePrintQuestionSettlesIt) {
    enum class Kiedy { W_trakcie, Po_wydruku, Po_bledzie };
    struct Przypadek {
        const char* opis;
        std::vector<bool> odpowiedzi;  // "Tak" true, in the order given
        Kiedy kiedy;                   // when the later ones answer
        int zamkniecia;
        const char* znaczniki;
    };
    const Przypadek przypadki[] = {
        {"Nie/Nie while the reprint prints", {false, false}, Kiedy::W_trakcie, 1, "F|*|"},
        {"Nie/Tak while the reprint prints", {false, true}, Kiedy::W_trakcie, 1, "F|*|"},
        {"Tak/Nie", {true, false}, Kiedy::W_trakcie, 0, "F|*|"},
        {"Tak/Tak", {true, true}, Kiedy::W_trakcie, 0, "F|*|"},
        {"Nie/Nie after the reprint printed", {false, false}, Kiedy::Po_wydruku, 1, "F|*|"},
        {"Nie/Tak after the reprint printed", {false, true}, Kiedy::Po_wydruku, 1, "F|*|"},
        {"Nie/Tak after the reprint failed", {false, true}, Kiedy::Po_bledzie, 0, "||"},
        {"Nie/Nie after the reprint failed", {false, false}, Kiedy::Po_bledzie, 0, "||"},
        {"Nie/Nie/Tak while the reprint prints", {false, false, true}, Kiedy::W_trakcie, 1, "F|*|"},
        {"Tak/Nie/Nie", {true, false, false}, Kiedy::W_trakcie, 0, "F|*|"},
        {"Nie/Tak/Nie after the reprint failed", {false, true, false}, Kiedy::Po_bledzie, 0, "||"},
    };
    drukarka.set_line_time(700ms);
    Uruchom();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        drukarka.clear();
        drukarka.set_muted(false);
        const int dok = Dokument(2.5);
        for (int i = 2; i <= 3; ++i)
            Wykonaj_sql(QString("insert into L_POZDOK (ID_DOK, NR_POZ, ILOSC, WART_JB, UPUST_P, KOD_VAT) values (%1, "
                                "%2, 1, 1.5, 0, 'A')")
                            .arg(dok)
                            .arg(i));
        // An earlier print that nobody confirmed, a day ago.
        Wykonaj_sql(QString("update L_DOKUMENTY set DF = 'D' where ID_DOK = %1").arg(dok));
        Wykonaj_sql(QString("insert into FISK_DRUK (ID_DOK, STAN, DF, CZAS) values (%1, 'D', '', "
                            "current_timestamp - 1)")
                        .arg(dok));
        Wykonaj_sql(QString("insert into FISK_DRUK_POZ (ID_DOK, ID_POZDOK, NR_POZ, ID_TW, ILOSC, WART_JB, UPUST_P, "
                            "KOD_VAT) select ID_DOK, ID_POZDOK, NR_POZ, ID_TW, ILOSC, WART_JB, UPUST_P, KOD_VAT from "
                            "L_POZDOK where ID_DOK = %1")
                        .arg(dok));
        Proc->IBTransaction1.commit();
        if (p.kiedy == Kiedy::Po_bledzie)
            drukarka.set_frame_handler([this](const printer_sim::Frame& f) {
                if (f.command == 'l') drukarka.set_muted(true);
            });

        std::vector<std::unique_ptr<Stanowisko_obok>> stanowiska;
        std::vector<Stan_druku_fisk> pokazane;
        for (size_t i = 0; i < p.odpowiedzi.size(); ++i) {
            stanowiska.push_back(std::make_unique<Stanowisko_obok>(path, int(i) + 1));
            pokazane.push_back(stanowiska.back()->Pytanie(dok));
            ASSERT_EQ(pokazane.back().stan, Stan_druku_fisk::Niepotwierdzony);
        }
        bool wyslij = false;
        ASSERT_TRUE(stanowiska[0]->Odpowiedz(dok, pokazane[0], p.odpowiedzi[0], wyslij));
        EXPECT_EQ(wyslij, !p.odpowiedzi[0]);
        if (wyslij) {
            Zadaj(dok);
            switch (p.kiedy) {
            case Kiedy::W_trakcie:
                ASSERT_TRUE(Czekaj([&] { return drukarka.frames().size() >= 2; }, 10000)) << bledy().toStdString();
                break;
            case Kiedy::Po_wydruku:
                ASSERT_TRUE(Czekaj([&] { return Znaczniki(dok) == "F|*|"; }, 20000)) << bledy().toStdString();
                break;
            case Kiedy::Po_bledzie:
                ASSERT_TRUE(Czekaj(
                    [&] {
                        return Linie_w_dzienniku(QString("Paragon dokumentu %1 nie został wydrukowany").arg(Nr(dok))) ==
                               1;
                    },
                    20000))
                    << bledy().toStdString();
                ASSERT_TRUE(Czekaj([&] { return Znaczniki(dok) == "||"; }, 20000)) << bledy().toStdString();
                drukarka.set_frame_handler({});
                drukarka.set_muted(false);
                break;
            }
        }
        for (size_t i = 1; i < stanowiska.size(); ++i) {
            bool drugi = false;
            EXPECT_FALSE(stanowiska[i]->Odpowiedz(dok, pokazane[i], p.odpowiedzi[i], drugi)) << "answer " << i + 1;
            EXPECT_FALSE(drugi);
            if (drugi) Zadaj(dok);
        }
        ASSERT_TRUE(Czekaj([&] { return Znaczniki(dok) == p.znaczniki; }, 20000))
            << Znaczniki(dok).toStdString() << bledy().toStdString();
        Pauza(1500);
        drukarka.set_frame_handler({});
        drukarka.set_muted(false);
        EXPECT_EQ(Zamkniecia(), p.zamkniecia);
        EXPECT_EQ(Znaczniki(dok), p.znaczniki);
    }
    EXPECT_EQ(bonkas->state(), QProcess::Running);
}

// The database on a Firebird server that is restarted, or stopped and started again later, at each frame
// of a receipt: every receipt prints once and ends marked printed, Bonkas attaches again by itself
// (the next receipt prints without a restart of Bonkas) and its log says so in Polish.
TEST_F(Bonkas, AServerRestartedAtEveryFrameOfAReceiptLeavesItPrintedOnceAndMarked) {
    testdb::OwnServer serwer;
    if (!serwer.started()) GTEST_SKIP() << "no Firebird server in this run";
    Na_wlasnym_serwerze(serwer);
    const auto dokument = [&] { return Dokument_na_serwerze(2); };
    const auto znaczniki = [&](int dok) { return Znaczniki_na_serwerze(dok); };
    drukarka.set_line_time(300ms);
    Uruchom();

    // The frames of one receipt, counted on a first one.
    const int pierwszy = dokument();
    Zadaj(pierwszy);
    ASSERT_TRUE(Czekaj([&] { return znaczniki(pierwszy) == "F|**|"; }, 20000)) << bledy().toStdString();
    const int ramek = int(drukarka.frames().size());
    ASSERT_GE(ramek, 4);

    for (const bool zabity : {false, true}) {
        for (int ramka = 0; ramka < ramek; ++ramka) {
            SCOPED_TRACE(QString("%1 at frame %2").arg(zabity ? "stopped" : "restarted").arg(ramka).toStdString());
            const int dok = dokument();
            drukarka.clear();
            std::atomic<bool> gotowe{false};
            std::thread ponowne;
            std::atomic<int> licznik{0};
            drukarka.set_frame_handler([&](const printer_sim::Frame&) {
                if (licznik++ != ramka) return;
                ponowne = std::thread([&] {
                    if (zabity) {  // stopped, and away for a while before it starts again
                        EXPECT_TRUE(serwer.halt());
                        std::this_thread::sleep_for(1500ms);
                    }
                    EXPECT_TRUE(serwer.restart());
                    gotowe = true;
                });
            });
            Zadaj(dok);
            ASSERT_TRUE(Czekaj([&] { return gotowe.load(); }, 60000));
            ponowne.join();
            drukarka.set_frame_handler({});
            EXPECT_TRUE(Czekaj([&] { return znaczniki(dok) == "F|**|"; }, 30000))
                << znaczniki(dok).toStdString() << "\n"
                << bledy().toStdString();
            EXPECT_EQ(Zamkniecia(), 1);
        }
    }
    EXPECT_EQ(bonkas->state(), QProcess::Running);
    EXPECT_GE(Linie_w_dzienniku("Połączenie z bazą danych zostało przywrócone."), 1);
    EXPECT_EQ(Linie_w_dzienniku("Error"), 0) << "a raw database message in the log";
}

// A flood of strangers while a long receipt prints, more than the system's queue of connections
// holds: they are turned away during the job, and a listed workstation connects at once and is
// printed after it.
TEST_F(Bonkas, StrangersAreTurnedAwayWhileAJobRunsAndAWorkstationGetsIn) {
    drukarka.set_line_time(1500ms);
    const int dlugi = Dokument(1.5);
    for (int i = 2; i <= 5; ++i)
        Wykonaj_sql(
            QString("insert into L_POZDOK (ID_DOK, NR_POZ, ILOSC, WART_JB, UPUST_P, KOD_VAT) values (%1, %2, 1, "
                    "2.5, 0, 'A')")
                .arg(dlugi)
                .arg(i));
    Proc->IBTransaction1.commit();
    const int dok = Dokument(3);
    Klienci("127.0.1.1\n");
    Uruchom();
    Zadaj(dlugi);
    ASSERT_TRUE(Czekaj([&] { return drukarka.frames().size() >= 2; }, 10000)) << bledy().toStdString();

    std::vector<std::unique_ptr<QTcpSocket>> obcy;
    for (int i = 0; i < 1500; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        s->bind(QHostAddress(QString("127.0.0.%1").arg(2 + i % 200)), 0);
        s->connectToHost(QHostAddress::LocalHost, port);
        obcy.push_back(std::move(s));
    }
    Pauza(1000);
    QTcpSocket stanowisko;
    ASSERT_TRUE(stanowisko.bind(QHostAddress("127.0.1.1"), 0));
    QElapsedTimer czas;
    czas.start();
    stanowisko.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(stanowisko.waitForConnected(1500)) << "the workstation waited " << czas.elapsed() << " ms";
    std::printf("the workstation connected in %lld ms during the job\n", static_cast<long long>(czas.elapsed()));
    stanowisko.write(QByteArray::number(dok));
    ASSERT_TRUE(stanowisko.waitForBytesWritten(3000));
    stanowisko.disconnectFromHost();
    EXPECT_EQ(Znaczniki(dlugi).left(1), "D") << "the long receipt is still printing";
    ASSERT_TRUE(Czekaj([&] { return Znaczniki(dok) == "F|*|"; }, 30000)) << bledy().toStdString();
    EXPECT_EQ(Znaczniki(dlugi), "F|*|");
    EXPECT_EQ(Zamkniecia(), 2);
    EXPECT_EQ(Linie_w_dzienniku("Przyjęto z adresu 127.0.1.1: paragon dokumentu"), 1);
    EXPECT_GE(Linie_w_dzienniku("Odrzucono połączeni"), 1);
    EXPECT_EQ(bonkas->state(), QProcess::Running);
}

// 40 addresses holding 8 connections each, opened again as soon as the server lets one go, beside
// 4 real workstations (this computer and 3 listed ones): every real request is printed, once.
TEST_F(Bonkas, TheLockOutAttackLeavesEveryRealRequestPrinted) {
    // The attackers are let in (a listed network) but have no places of their own.
    Klienci("127.0.1.1\n127.0.1.2\n127.0.1.3\n127.0.0.0/24\n");
    std::vector<int> dokumenty;
    for (int i = 0; i < 8; ++i) dokumenty.push_back(Dokument(1 + i));
    Uruchom();

    struct Natret {
        QString adres;
        std::unique_ptr<QTcpSocket> s;
    };
    std::vector<Natret> natret;
    for (int a = 0; a < 40; ++a)
        for (int i = 0; i < 8; ++i) natret.push_back({QString("127.0.0.%1").arg(2 + a), nullptr});
    const auto otworz = [&](Natret& n) {
        n.s = std::make_unique<QTcpSocket>();
        n.s->bind(QHostAddress(n.adres), 0);
        n.s->connectToHost(QHostAddress::LocalHost, port);
    };
    for (Natret& n : natret) otworz(n);
    QTimer kapanie;
    QObject::connect(&kapanie, &QTimer::timeout, [&] {
        for (Natret& n : natret) {
            if (n.s->state() == QAbstractSocket::ConnectedState)
                n.s->write("x");
            else if (n.s->state() == QAbstractSocket::UnconnectedState)
                otworz(n);
        }
    });
    kapanie.start(500);
    Pauza(2000);

    // Two rounds of one request from each real workstation, all at once.
    const QStringList stanowiska{"127.0.0.1", "127.0.1.1", "127.0.1.2", "127.0.1.3"};
    for (int runda = 0; runda < 2; ++runda) {
        std::vector<std::unique_ptr<QTcpSocket>> prawdziwe;
        for (int i = 0; i < 4; ++i) {
            auto s = std::make_unique<QTcpSocket>();
            if (stanowiska[i] != "127.0.0.1") s->bind(QHostAddress(stanowiska[i]), 0);
            s->connectToHost(QHostAddress::LocalHost, port);
            ASSERT_TRUE(s->waitForConnected(5000)) << stanowiska[i].toStdString();
            s->write(QByteArray::number(dokumenty[runda * 4 + i]));
            s->waitForBytesWritten(3000);
            s->disconnectFromHost();
            prawdziwe.push_back(std::move(s));
        }
        for (int i = 0; i < 4; ++i) {
            const int dok = dokumenty[runda * 4 + i];
            EXPECT_TRUE(Czekaj([&] { return Znaczniki(dok) == "F|*|"; }, 30000))
                << stanowiska[i].toStdString() << " " << Znaczniki(dok).toStdString();
        }
    }
    kapanie.stop();
    EXPECT_EQ(Zamkniecia(), 8) << "every real request printed once";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Linie_w_dzienniku(QString("Przyjęto z adresu %1:").arg(stanowiska[i])), 2)
            << stanowiska[i].toStdString();
    EXPECT_EQ(bonkas->state(), QProcess::Running);
    natret.clear();
}

// 20 connections kept open from one address and 200 from 100 addresses, each opened again when
// the server lets it go, while the program's own client asks for receipts from 127.0.0.1: each
// starts printing within 2 s, Bonkas keeps running and its descriptors return to their count.
TEST_F(Bonkas, ManyConnectionsFromManyAddressesHoldNobodyOut) {
    std::vector<int> dokumenty;
    for (int i = 0; i < 4; ++i) dokumenty.push_back(Dokument(1 + i));
    Klienci("127.0.0.0/24\n");  // the crowd is let in, in shared places
    Uruchom();
    const qint64 pid = bonkas->processId();
    Komputer_drukarki_fisk = "127.0.0.1";
    Klient_fisk().Port = port;
    // At rest after one receipt (the library has been loaded and unloaded once).
    Zadaj_paragon(1, dokumenty[0]);
    ASSERT_TRUE(Czekaj([&] { return Znaczniki(dokumenty[0]) == "F|*|"; }, 20000)) << bledy().toStdString();
    Pauza(6000);  // the served connection ends
    const int spoczynek = Deskryptory(pid), gniazda = Deskryptory(pid, true);

    struct Natret {
        QString adres;
        std::unique_ptr<QTcpSocket> s;
    };
    std::vector<Natret> natret;
    for (int i = 0; i < 20; ++i) natret.push_back({"127.0.0.2", nullptr});
    for (int a = 0; a < 100; ++a)
        for (int i = 0; i < 2; ++i) natret.push_back({QString("127.0.0.%1").arg(10 + a), nullptr});
    std::atomic<bool> trwa{true};
    const auto otworz = [&](Natret& n) {
        n.s = std::make_unique<QTcpSocket>();
        n.s->bind(QHostAddress(n.adres), 0);
        n.s->connectToHost(QHostAddress::LocalHost, port);
    };
    for (Natret& n : natret) otworz(n);
    QTimer kapanie;  // a byte now and then keeps each connection from being silent; a closed one is opened again
    QObject::connect(&kapanie, &QTimer::timeout, [&] {
        for (Natret& n : natret) {
            if (n.s->state() == QAbstractSocket::ConnectedState)
                n.s->write("x");
            else if (trwa && n.s->state() == QAbstractSocket::UnconnectedState)
                otworz(n);
        }
    });
    kapanie.start(700);
    Pauza(1500);

    QList<qint64> czasy_poczatku, czasy_zamkniecia;
    for (size_t i = 1; i < dokumenty.size(); ++i) {
        drukarka.clear();
        QElapsedTimer czas;
        czas.start();
        Zadaj_paragon(1, dokumenty[i]);
        ASSERT_TRUE(Czekaj([&] { return !drukarka.frames().empty(); }, 20000)) << bledy().toStdString();
        czasy_poczatku << czas.elapsed();
        ASSERT_TRUE(Czekaj([&] { return Zamkniecia() == 1; }, 20000));
        czasy_zamkniecia << czas.elapsed();
        ASSERT_TRUE(Czekaj([&] { return Znaczniki(dokumenty[i]) == "F|*|"; }, 10000));
        Pauza(2000);
    }
    const auto tekst = [](const QList<qint64>& l) {
        QStringList t;
        for (qint64 c : l) t << QString::number(c);
        return t.join(", ").toStdString();
    };
    std::printf("request to first frame: %s ms; to the closing frame: %s ms\n", tekst(czasy_poczatku).c_str(),
                tekst(czasy_zamkniecia).c_str());
    // A client held out waits for a place before its first frame; once it prints, the job alone
    // takes about 2 s, longer on a loaded machine.
    for (qint64 c : czasy_poczatku) EXPECT_LT(c, 2000);
    for (qint64 c : czasy_zamkniecia) EXPECT_LT(c, 2000 + 4000);
    EXPECT_EQ(bonkas->state(), QProcess::Running);
    const int pod_obciazeniem = Deskryptory(pid);
    EXPECT_GT(pod_obciazeniem, spoczynek + 100) << "the connections were not all open";

    trwa = false;
    kapanie.stop();
    natret.clear();
    EXPECT_TRUE(Czekaj([&] { return Deskryptory(pid, true) == gniazda; }, 15000))
        << Deskryptory(pid, true) << " sockets, " << gniazda << " at rest";
    EXPECT_LE(Deskryptory(pid), spoczynek + 2);
    std::printf("descriptors: %d at rest (%d sockets), %d under load, %d after (%d sockets)\n", spoczynek, gniazda,
                pod_obciazeniem, Deskryptory(pid), Deskryptory(pid, true));
    EXPECT_EQ(bonkas->state(), QProcess::Running);
    Komputer_drukarki_fisk.clear();
}

// The printing mark left unrenewed past the print time while the receipt goes on printing: the
// database away longer than that (its server stopped, then started again), or Bonkas itself
// stopped (SIGSTOP) and continued, or both at once. One or two workstations answer the print
// question right then, "Nie" and "Tak", and the printer then finishes or fails. While Bonkas owns
// the print no answer settles it: its answers say it prints, and a stopped Bonkas still holds the
// mark (the question says the receipt may still be printing). Stopped across a database restart,
// an answer does settle it, and Bonkas, continued, follows what the printer did. Never two closings
// for a document, never a document marked printed without its closing.
TEST_F(Bonkas, AnUnrenewedMarkOfAPrintThatGoesOnIsNeverSettledAgainstThePrinter) {
    testdb::OwnServer serwer;
    if (!serwer.started()) GTEST_SKIP() << "no Firebird server in this run";
    Na_wlasnym_serwerze(serwer);
    enum class Sposob { Baza, Zatrzymany, Oba };
    struct Przypadek {
        const char* opis;
        Sposob sposob;
        std::vector<bool> odpowiedzi;  // "Tak" true, one workstation each
        bool drukarka_konczy;
    };
    const Przypadek przypadki[] = {
        {"database away, Nie, printer finishes", Sposob::Baza, {false}, true},
        {"database away, Tak, printer finishes", Sposob::Baza, {true}, true},
        {"database away, Nie and Tak, printer finishes", Sposob::Baza, {false, true}, true},
        {"database away, Nie, printer fails", Sposob::Baza, {false}, false},
        {"database away, Tak, printer fails", Sposob::Baza, {true}, false},
        {"database away, Tak and Nie, printer fails", Sposob::Baza, {true, false}, false},
        {"stopped, Nie, printer finishes", Sposob::Zatrzymany, {false}, true},
        {"stopped, Tak and Nie, printer finishes", Sposob::Zatrzymany, {true, false}, true},
        {"stopped, Tak, printer fails", Sposob::Zatrzymany, {true}, false},
        {"stopped, Nie and Tak, printer fails", Sposob::Zatrzymany, {false, true}, false},
        {"stopped across a database restart, Nie", Sposob::Oba, {false}, true},
        {"stopped across a database restart, Tak", Sposob::Oba, {true}, true},
    };
    Czas_drukowania_s = 1;
    drukarka.set_line_time(400ms);
    Uruchom();
    const qint64 pid = bonkas->processId();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const int dok = Dokument_na_serwerze(8);
        drukarka.clear();
        drukarka.set_muted(false);
        drukarka.set_in_transaction(false);
        std::atomic<int> linie{0};
        drukarka.set_frame_handler([&](const printer_sim::Frame& f) { linie += f.command == 'l'; });
        Zadaj(dok);
        ASSERT_TRUE(Czekaj([&] { return linie >= 2; }, 20000)) << bledy().toStdString();
        const bool stop = p.sposob != Sposob::Baza, baza = p.sposob != Sposob::Zatrzymany;
        if (stop) ::kill(pid_t(pid), SIGSTOP);
        if (baza) ASSERT_TRUE(serwer.halt());
        Pauza(2000);  // longer than the print time the workstations allow
        if (baza) ASSERT_TRUE(serwer.restart());
        std::vector<Stanowisko_obok::Zlecenie> zlecenia;
        for (size_t i = 0; i < p.odpowiedzi.size(); ++i) {
            Stanowisko_obok obok(baza_serwera, int(i) + 1);
            zlecenia.push_back(obok.Zlec(dok, p.odpowiedzi[i], port));
            if (zlecenia.back().wyslany) Zadaj(dok);
        }
        if (!p.drukarka_konczy) drukarka.set_muted(true);
        if (stop) ::kill(pid_t(pid), SIGCONT);
        // Until Bonkas has done with the document (nothing of it printing or waiting) and the printer is quiet.
        size_t ramek = 0;
        QElapsedTimer cisza;
        cisza.start();
        ASSERT_TRUE(Czekaj(
            [&] {
                if (drukarka.frames().size() != ramek) {
                    ramek = drukarka.frames().size();
                    cisza.start();
                }
                if (cisza.elapsed() < 1500) return false;
                const Odpowiedz_fisk o = Zapytaj_o_stan_fisk("127.0.0.1", port, dok, 1000);
                return o.kod != Odpowiedz_fisk::Brak && !o.Drukowany() && o.kod != Odpowiedz_fisk::W_kolejce;
            },
            60000))
            << bledy().toStdString();
        const QString znaczniki = Znaczniki_na_serwerze(dok);
        QStringList odpowiedzi;
        for (const Stanowisko_obok::Zlecenie& z : zlecenia)
            odpowiedzi << QString("%1 mark, server '%2': ").arg(z.stary ? "stale" : "fresh").arg(QChar(z.serwer)) +
                              (!z.pytanie         ? QString("no question")
                               : z.rozstrzygniety ? QString(z.wyslany ? "settled, sent again" : "settled")
                               : z.zajety
                                   ? QString("refused: the server holds it%1").arg(z.niepewne ? " (uncertain)" : "")
                                   : QString("refused"));
        std::printf("%s: %s; closings %d; marks %s\n", p.opis, qPrintable(odpowiedzi.join(", ")), Zamkniecia(),
                    qPrintable(znaczniki));
        EXPECT_LE(Zamkniecia(), 1) << "printed twice; " << znaczniki.toStdString() << "\n" << bledy().toStdString();
        if (znaczniki.startsWith("F|"))
            EXPECT_EQ(Zamkniecia(), 1) << "marked printed without its closing\n" << bledy().toStdString();
        if (Zamkniecia() == 0) EXPECT_FALSE(znaczniki.startsWith("F|")) << znaczniki.toStdString();
        for (const Stanowisko_obok::Zlecenie& z : zlecenia) {
            if (p.sposob == Sposob::Oba) continue;
            // While Bonkas owns the print no answer is taken.
            EXPECT_FALSE(z.rozstrzygniety) << "an answer settled a print still going on";
            if (p.sposob == Sposob::Zatrzymany && z.pytanie) {
                EXPECT_TRUE(z.niepewne) << "the question did not say the receipt may still be printing";
                EXPECT_TRUE(z.zajety);
            }
        }
        if (p.sposob == Sposob::Oba) {
            ASSERT_FALSE(zlecenia.empty());
            EXPECT_TRUE(zlecenia[0].rozstrzygniety) << "the settled case was not reached";
            // Continued, Bonkas cancels the receipt it no longer owns: "Nie" prints it once again,
            // "Tak" is put back to the operator.
            EXPECT_EQ(znaczniki, p.odpowiedzi[0] ? "D|........|D" : "F|********|") << bledy().toStdString();
        } else if (p.drukarka_konczy) {
            EXPECT_EQ(znaczniki, "F|********|") << bledy().toStdString();
        }
        EXPECT_EQ(bonkas->state(), QProcess::Running);
        drukarka.set_frame_handler({});
        drukarka.set_muted(false);
        drukarka.set_in_transaction(false);
        // What a failed case left for the operator is settled, so that the next one prints.
        Na_serwerze(QString("delete from FISK_DRUK_POZ where ID_DOK = %1").arg(dok));
        Na_serwerze(QString("delete from FISK_DRUK where ID_DOK = %1").arg(dok));
        Na_serwerze(QString("update L_DOKUMENTY set DF = 'N' where ID_DOK = %1 and DF = 'D'").arg(dok));
    }
    Czas_drukowania_s = 120;
}

// The document's row held by another workstation the moment Bonkas marks it for print, by a plain
// locked read and by an editor's save check, for 0,1 s, 2 s and 20 s: the marking waits for it as
// the other marks do, and the receipt prints once after the hold, or the workstation that asked is
// told plainly that it was not printed, never that it will be.
TEST_F(Bonkas, AHeldDocumentIsWaitedForOrToldNotPrinted) {
    enum class Trzyma { Odczyt, Edytor };
    struct Przypadek {
        const char* opis;
        Trzyma trzyma;
        int ms;
        bool wydrukowany;
    };
    const Przypadek przypadki[] = {
        {"a locked read, 0,1 s", Trzyma::Odczyt, 100, true},
        {"a locked read, 2 s", Trzyma::Odczyt, 2000, true},
        {"a locked read, 20 s", Trzyma::Odczyt, 20000, false},
        {"an editor's check, 0,1 s", Trzyma::Edytor, 100, true},
        {"an editor's check, 2 s", Trzyma::Edytor, 2000, true},
        {"an editor's check, 20 s", Trzyma::Edytor, 20000, false},
    };
    Ustaw({"czekanie_na_blokade_ms=5000"});
    Uruchom();
    Komputer_drukarki_fisk = "127.0.0.1";
    Klient_fisk().Port = port;
    Nadzor_druku().Co_ms = 100;
    Nadzor_druku().Co_pytanie_ms = 500;
    msg::MessageRecorder okna;
    QObject odbiorca;
    std::optional<std::pair<bool, QString>> wynik;
    QObject::connect(&Nadzor_druku(), &TNadzor_druku::Wynik, &odbiorca,
                     [&](int, bool w, const QString& k) { wynik.emplace(w, k); });
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const int dok = Dokument(6.5);
        drukarka.clear();
        wynik.reset();
        okna.clear();
        std::atomic<bool> trzyma{false}, pusc{false};
        std::thread inny([&] {  // another workstation, on a connection of its own
            db::Connection baza;
            baza.attach(testdb::localParams(path));
            {
                db::Transaction t(baza);
                t.start();
                if (p.trzyma == Trzyma::Edytor) {
                    Stanowisko st{baza, t, "ABC", "INNYKOMP", "N"};
                    Sprawdz_zmiane_dokumentu(st, dok);
                } else {
                    db::Query q(baza, t);
                    q.setSql("select DF from L_DOKUMENTY where ID_DOK = :D with lock");
                    q.bind("D", dok);
                    q.open();
                    q.fetchAll();
                    q.close();
                }
                trzyma = true;
                QElapsedTimer czas;
                czas.start();
                while (czas.elapsed() < p.ms && !pusc) std::this_thread::sleep_for(10ms);
                t.rollback();
            }
            baza.detach();
        });
        ASSERT_TRUE(Czekaj([&] { return trzyma.load(); }, 10000));
        // As the print question's "&OK" sends it.
        Nadzor_druku().Po_wyslaniu(Klient_fisk(), dok);
        Zadaj_paragon(1, dok);
        ASSERT_TRUE(Czekaj([&] { return wynik.has_value(); }, 30000)) << bledy().toStdString();
        pusc = true;
        inny.join();
        EXPECT_EQ(wynik->first, p.wydrukowany) << wynik->second.toStdString();
        EXPECT_FALSE(wynik->second.contains("zostanie wydrukowane")) << wynik->second.toStdString();
        if (p.wydrukowany) {
            // The workstation counts the receipt printed from the server's 'W'; the marks follow.
            EXPECT_TRUE(Czekaj([&] { return Znaczniki(dok) == "F|*|"; }, 10000)) << Znaczniki(dok).toStdString();
            EXPECT_EQ(Zamkniecia(), 1);
            EXPECT_TRUE(okna.texts().isEmpty()) << okna.texts().join("\n").toStdString();
        } else {
            EXPECT_TRUE(wynik->second.startsWith(QString("Paragon dokumentu %1 nie został wydrukowany.").arg(Nr(dok))))
                << wynik->second.toStdString();
            EXPECT_TRUE(wynik->second.contains("zmieniany na innym stanowisku")) << wynik->second.toStdString();
            EXPECT_EQ(okna.lastText(), wynik->second);
            EXPECT_EQ(Znaczniki(dok), "||");
            EXPECT_TRUE(drukarka.frames().empty());
        }
    }
    Komputer_drukarki_fisk.clear();
    Nadzor_druku().Co_ms = 300;
    Nadzor_druku().Co_pytanie_ms = 2000;
}

// Started while its database is away, Bonkas listens, refuses each request with its reason (told
// to the workstation as not printed) and a log line, and keeps trying: a second start ends at
// once and leaves it running, and once the database is back it prints the next receipt without
// being started again.
TEST_F(Bonkas, StartedWithoutItsDatabaseItPrintsOnceTheDatabaseIsBack) {
    testdb::OwnServer serwer;
    if (!serwer.started()) GTEST_SKIP() << "no Firebird server in this run";
    Na_wlasnym_serwerze(serwer);
    const int dok = Dokument_na_serwerze(2);
    Ustaw({"ponawianie_polaczenia_ms=500"});
    ASSERT_TRUE(serwer.halt());
    Uruchom();
    ASSERT_TRUE(Czekaj([&] { return bledy().contains("Nie mogę połączyć się z bazą danych !!!"); }, 10000));
    Komputer_drukarki_fisk = "127.0.0.1";
    Klient_fisk().Port = port;
    QStringList bledy_klienta;
    QObject odbiorca;
    QObject::connect(&Klient_fisk(), &TKlient_fisk::Blad, &odbiorca, [&](const QString& k) { bledy_klienta << k; });
    msg::MessageRecorder okna;
    Zadaj_paragon(1, dok);
    ASSERT_TRUE(Czekaj([&] { return !bledy_klienta.isEmpty(); }, 10000));
    EXPECT_EQ(bledy_klienta[0],
              "Nie można wysłać zadania do serwera drukarki fiskalnej: serwer odrzucił zadanie: Serwer drukarki "
              "fiskalnej nie ma połączenia z bazą danych: zadanie odrzucone, nic nie zostało wydrukowane.\n"
              "Dokument nie został wydrukowany na drukarce fiskalnej.");
    EXPECT_EQ(Zapytaj_o_stan_fisk("127.0.0.1", port, dok, 2000).kod, Odpowiedz_fisk::Bez_bazy);
    EXPECT_EQ(Linie_w_dzienniku("Serwer drukarki fiskalnej nie ma połączenia z bazą danych: zadanie odrzucone"), 1);
    EXPECT_TRUE(drukarka.frames().empty());

    // A second start: it ends at once; the first goes on.
    QProcess drugi;
    QProcessEnvironment env = bonkas->processEnvironment();
    drugi.setProcessEnvironment(env);
    drugi.setWorkingDirectory(folder.path());
    drugi.start(BONKAS_EXE, {"--port", QString::number(port)});
    ASSERT_TRUE(drugi.waitForFinished(10000));
    EXPECT_EQ(drugi.exitCode(), 0);
    EXPECT_EQ(bonkas->state(), QProcess::Running);

    ASSERT_TRUE(serwer.restart());
    ASSERT_TRUE(Czekaj([&] { return bledy().contains("Oczekiwanie..."); }, 20000)) << bledy().toStdString();
    EXPECT_LT(bledy().indexOf("Połączono z bazą danych."), bledy().indexOf("Port COM3"));
    bledy_klienta.clear();
    Zadaj_paragon(1, dok);
    ASSERT_TRUE(Czekaj([&] { return Znaczniki_na_serwerze(dok) == "F|**|"; }, 20000)) << bledy().toStdString();
    EXPECT_EQ(Zamkniecia(), 1);
    EXPECT_TRUE(bledy_klienta.isEmpty()) << bledy_klienta.join("\n").toStdString();
    Komputer_drukarki_fisk.clear();
}

// An end signal (SIGTERM) and the end of the program that started Bonkas end it in every state:
// without its database, at rest, while it prints (after the receipt), with a notice and a question
// open, and while its marking waits for a held document (it stops waiting; nothing is printed).
TEST_F(Bonkas, EndsOnASignalOrWithItsStarterInEveryState) {
    enum class Stan { Bez_bazy, Spoczynek, Druk, Pytanie, Blokada };
    struct Przypadek {
        const char* opis;
        Stan stan;
    };
    const Przypadek stany[] = {{"without its database", Stan::Bez_bazy},
                               {"at rest", Stan::Spoczynek},
                               {"printing a receipt", Stan::Druk},
                               {"a notice and a question open", Stan::Pytanie},
                               {"marking waits for a held document", Stan::Blokada}};
    testdb::OwnServer serwer;
    for (const bool sygnal : {true, false}) {
        for (const Przypadek& p : stany) {
            SCOPED_TRACE(QString("%1, %2").arg(sygnal ? "SIGTERM" : "its starter ends", p.opis).toStdString());
            if (p.stan == Stan::Bez_bazy) {
                if (!serwer.started()) continue;  // no Firebird server in this run
                Na_wlasnym_serwerze(serwer);
                ASSERT_TRUE(serwer.halt());
            } else {
                QFile ini(folder.filePath("wiru.ini"));
                ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
                ini.write(path.toUtf8());
                QFile::remove(folder.filePath("wiru-konto.ini"));
            }
            Ustaw({"czekanie_na_blokade_ms=60000", "powtorka_raportu_ms=600000"});
            drukarka.clear();
            drukarka.set_line_time(p.stan == Stan::Druk ? 700ms : 0ms);
            QProcess rodzic;
            rodzic.start("sleep", {"120"});
            ASSERT_TRUE(rodzic.waitForStarted(5000));
            QStringList env{QString("WIRU_BONKAS_RODZIC=%1").arg(rodzic.processId())};
            if (qEnvironmentVariableIsSet("ASAN_OPTIONS"))
                env << "ASAN_OPTIONS=" + qEnvironmentVariable("ASAN_OPTIONS") + ":detect_leaks=0";
            stderr_.clear();
            Uruchom(env);
            int dok = 0;
            std::atomic<bool> pusc{false};
            std::thread trzymajacy;
            switch (p.stan) {
            case Stan::Bez_bazy:
                ASSERT_TRUE(Czekaj([&] { return bledy().contains("Nie mogę połączyć się z bazą danych !!!"); }, 10000));
                break;
            case Stan::Spoczynek: ASSERT_TRUE(Czekaj([&] { return bledy().contains("Oczekiwanie..."); }, 10000)); break;
            case Stan::Druk:
                dok = Dokument(1.5);
                for (int i = 2; i <= 4; ++i)
                    Wykonaj_sql(
                        QString("insert into L_POZDOK (ID_DOK, NR_POZ, ILOSC, WART_JB, UPUST_P, KOD_VAT) values "
                                "(%1, %2, 1, 2.5, 0, 'A')")
                            .arg(dok)
                            .arg(i));
                Proc->IBTransaction1.commit();
                Zadaj(dok);
                ASSERT_TRUE(Czekaj([&] { return drukarka.frames().size() >= 2; }, 10000));
                break;
            case Stan::Pytanie: {
                // A daily report, then another at once: the repeat question waits at Bonkas.
                for (int i = 1; i <= 2; ++i) {
                    QTcpSocket s;
                    s.connectToHost(QHostAddress::LocalHost, port);
                    ASSERT_TRUE(s.waitForConnected(3000));
                    s.write("d");
                    s.waitForBytesWritten(3000);
                    s.disconnectFromHost();
                    ASSERT_TRUE(Czekaj(
                        [&] { return Linie_w_dzienniku("Przyjęto z adresu 127.0.0.1: raport dobowy") >= i; }, 10000));
                    Pauza(1000);
                }
                ASSERT_TRUE(Czekaj([&] { return bledy().contains("Czy wydrukować go ponownie ?"); }, 10000));
                break;
            }
            case Stan::Blokada: {
                dok = Dokument(2.5);
                std::atomic<bool> trzyma{false};
                trzymajacy = std::thread([&, dok] {
                    db::Connection baza;
                    baza.attach(testdb::localParams(path));
                    {
                        db::Transaction t(baza);
                        db::Query q(baza, t);
                        t.start();
                        q.setSql("select DF from L_DOKUMENTY where ID_DOK = :D with lock");
                        q.bind("D", dok);
                        q.open();
                        q.fetchAll();
                        q.close();
                        trzyma = true;
                        while (!pusc) std::this_thread::sleep_for(10ms);
                        t.rollback();
                    }
                    baza.detach();
                });
                ASSERT_TRUE(Czekaj([&] { return trzyma.load(); }, 10000));
                Zadaj(dok);
                ASSERT_TRUE(Czekaj(
                    [&] { return Linie_w_dzienniku("Przyjęto z adresu 127.0.0.1: paragon dokumentu") >= 1; }, 10000));
                Pauza(500);
                break;
            }
            }
            QElapsedTimer czas;
            czas.start();
            if (sygnal)
                bonkas->terminate();
            else
                rodzic.kill();
            const bool skonczyl = bonkas->waitForFinished(20000);
            pusc = true;
            if (trzymajacy.joinable()) trzymajacy.join();
            rodzic.kill();
            rodzic.waitForFinished(5000);
            ASSERT_TRUE(skonczyl) << bledy().toStdString();
            std::printf("%s, %s: ended in %lld ms\n", sygnal ? "SIGTERM" : "starter ended", p.opis,
                        static_cast<long long>(czas.elapsed()));
            EXPECT_EQ(bonkas->exitStatus(), QProcess::NormalExit) << bledy().toStdString();
            EXPECT_EQ(bonkas->exitCode(), 0);
            if (p.stan == Stan::Druk) {  // after the receipt, marked
                EXPECT_EQ(Zamkniecia(), 1);
                EXPECT_EQ(Znaczniki(dok), "F|*|");
            }
            if (p.stan == Stan::Blokada) {
                EXPECT_LT(czas.elapsed(), 10000) << "it waited for the held document";
                EXPECT_TRUE(drukarka.frames().empty());
                EXPECT_EQ(Znaczniki(dok), "||");
            }
            if (p.stan == Stan::Bez_bazy) ASSERT_TRUE(serwer.restart());
        }
    }
}

}  // namespace
