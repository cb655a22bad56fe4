// Bonkas as a process, with the printer simulator on a pseudo-terminal and a fresh database: a
// kill in the middle of a receipt, and many connections from many addresses at once.
#include "core/Procedury.h"
#include "core/Ustawienia.h"
#include "documents/Druk_paragon.h"
#include "documents/Paragony.h"
#include "tests/support/db/TestDatabase.h"
#include "tests/support/printer_sim/PrinterSim.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>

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

quint16 Wolny_port() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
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
    }
    void TearDown() override {
        Zatrzymaj();
        drukarka.stop();
        DbTest::TearDown();
    }
    void Uruchom() {
        bonkas = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TMPDIR", tmp.path());
        env.insert("WIRU_NO_BOXES", "1");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TIKPAR_DEV_DIR", tmp.path());
        bonkas->setProcessEnvironment(env);
        bonkas->setWorkingDirectory(folder.path());
        bonkas->start(BONKAS_EXE, {"--port", QString::number(port)});
        ASSERT_TRUE(bonkas->waitForStarted(10000));
        // Listening once a connection is taken; the probe sends nothing and is let go.
        ASSERT_TRUE(Czekaj(
            [&] {
                QTcpSocket s;
                s.connectToHost(QHostAddress::LocalHost, port);
                return s.waitForConnected(200);
            },
            30000))
            << bledy().toStdString();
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
    int Dokument(double cena) {
        Proc->IBTransaction1.ensureStarted();
        Proc->Query4.setSql("insert into L_DOKUMENTY (TYP_DOK, CALY_NR) values ('PA', 'PA/9/2024') returning ID_DOK");
        Proc->Query4.execute();
        const int dok = int(Proc->Query4.value("ID_DOK").toLongLong());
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
    int Zamkniecia() const {
        int n = 0;
        for (const printer_sim::Frame& f : drukarka.frames()) n += f.command == 'e';
        return n;
    }
    void Zadaj(int dok) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(s.waitForConnected(3000));
        s.write(QByteArray::number(dok));
        ASSERT_TRUE(s.waitForBytesWritten(3000));
        s.disconnectFromHost();
    }

    QTemporaryDir folder, tmp;
    printer_sim::PrinterSim drukarka;
    std::unique_ptr<QProcess> bonkas;
    quint16 port = 0;
    QString stderr_;
};

// Killed once the closing frame has reached the printer: after a restart the operator is told and
// the same request prints nothing more.
TEST_F(Bonkas, KilledAtTheClosingFramePrintsOnceAndTellsTheOperator) {
    const int dok = Dokument(4.5);
    Uruchom();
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
    EXPECT_TRUE(
        Czekaj([&] { return bledy().contains(QString("Dokumenty ze znacznikiem drukowania: %1.").arg(dok)); }, 5000))
        << bledy().toStdString();
    Zadaj(dok);
    Pauza(4000);
    EXPECT_EQ(Zamkniecia(), 1) << "printed again";
    EXPECT_EQ(drukarka.frames().size(), 3u);
    EXPECT_EQ(Znaczniki(dok), "D||D");
    EXPECT_EQ(bonkas->state(), QProcess::Running);
    Zatrzymaj();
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

// 20 connections kept open from one address and 200 from 100 addresses, each opened again when
// the server lets it go, while the program's own client asks for receipts from 127.0.0.1: each
// starts printing within 2 s, Bonkas keeps running and its descriptors return to their count.
TEST_F(Bonkas, ManyConnectionsFromManyAddressesHoldNobodyOut) {
    std::vector<int> dokumenty;
    for (int i = 0; i < 4; ++i) dokumenty.push_back(Dokument(1 + i));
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
    for (qint64 c : czasy_zamkniecia) EXPECT_LT(c, 2000 + 1000);  // the job alone takes about 2 s
    for (qint64 c : czasy_poczatku) EXPECT_LT(c, 2000);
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

}  // namespace
