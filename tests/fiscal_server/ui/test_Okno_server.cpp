// The server end to end: a TCP client on 127.0.0.1, libTikpar.so, the printer simulator on a
// pseudo-terminal and a fresh database.
#include "core/Procedury.h"
#include "fiscal_server/ui/Okno_server.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"
#include "tests/support/printer_sim/PrinterSim.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <thread>

#include <functional>
#include <memory>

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

class Serwer : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(drukarka.start(katalog.path().toStdString(), 3));
        qputenv("TIKPAR_DEV_DIR", katalog.path().toUtf8());
        Wykonaj_sql("update SYSTEM set PORT = 3");
        Proc->IBTransaction1.commit();

        Uruchom(Ustawienia());
        ASSERT_EQ(serv->Dziennik(), QStringList({"Port COM3", "Oczekiwanie..."}));
    }
    // Short times, so that the tests wait little.
    Ustawienia_bonkas Ustawienia() const {
        Ustawienia_bonkas u;
        u.baza = testdb::localParams(path);
        u.port_tcp = 0;
        u.biblioteka = TIKPAR_SO;
        u.limit_ciszy_ms = 500;
        u.limit_polaczenia_ms = 3000;
        u.czekanie_na_blokade_ms = 300;
        u.ponawianie_znacznikow_ms = 200;
        return u;
    }
    void Uruchom(const Ustawienia_bonkas& u) {
        serv.reset();
        serv = std::make_unique<TServ>(u);
        QObject::connect(serv.get(), &TServ::Zadanie_zakonczone, [this] { ++zakonczone; });
        ASSERT_TRUE(serv->Uruchom()) << okna.lastText().toStdString();
    }
    void TearDown() override {
        serv.reset();
        drukarka.stop();
        qunsetenv("TIKPAR_DEV_DIR");
        DbTest::TearDown();
    }

    int Wstaw(const QString& sql, const db::Params& p, const QString& klucz) {
        Proc->IBTransaction1.ensureStarted();
        Proc->Query4.setSql(sql);
        Proc->Query4.bind(p);
        Proc->Query4.execute();
        const int id = int(Proc->Query4.value(klucz).toLongLong());
        Proc->IBTransaction1.commit();
        return id;
    }
    int Towar(const QString& kod, const QString& nazwa, const QString& jednostka) {
        return Wstaw(
            "insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, KOD_VAT) values ('T', :K, :N, :J, 'A') "
            "returning ID_TW",
            {{"K", kod}, {"N", nazwa}, {"J", jednostka}}, "ID_TW");
    }
    int Dokument() {
        return Wstaw("insert into L_DOKUMENTY (TYP_DOK, CALY_NR) values ('PA', 'PA/1/2024') returning ID_DOK", {},
                     "ID_DOK");
    }
    int Pozycja(int dok, int nr, int tw, double ilosc, double wart_jb, double upust, const QString& vat) {
        return Wstaw(
            "insert into L_POZDOK (ID_DOK, NR_POZ, ID_TW, ILOSC, WART_JB, UPUST_P, KOD_VAT) "
            "values (:D, :NR, :TW, :IL, :JB, :UP, :VAT) returning ID_POZDOK",
            {{"D", dok}, {"NR", nr}, {"TW", tw}, {"IL", ilosc}, {"JB", wart_jb}, {"UP", upust}, {"VAT", vat}},
            "ID_POZDOK");
    }
    // Document with three unprinted lines, inserted out of their order.
    int Paragon_trzech_pozycji() {
        const int kawa = Towar("KAWA", "Kawa", "szt"), zurek = Towar("ZUREK", "Żurek", "kg");
        const int dok = Dokument();
        Pozycja(dok, 3, 99999, 0.13, 0.10, 0, "A");  // no article row
        Pozycja(dok, 1, kawa, 3, 12.25, 10, "A");
        Pozycja(dok, 2, zurek, 0.13, 0.10, 0, "B");
        return dok;
    }
    // DF of the document and F of its lines in NR_POZ order, as "F|***".
    QString Znaczniki(int dok) {
        QString wynik;
        Otworz_Query1("select DF from L_DOKUMENTY where ID_DOK = :D", {{"D", dok}});
        wynik = Proc->Query1.asString("DF").trimmed() + "|";
        const int n = Otworz_Query1("select F from L_POZDOK where ID_DOK = :D order by NR_POZ", {{"D", dok}});
        for (int i = 0; i < n; ++i, Proc->Query1.next()) {
            const QString f = Proc->Query1.asString("F").trimmed();
            wynik += f.isEmpty() ? "." : f;
        }
        Zamknij_Query1();
        Proc->IBTransaction1.commit();
        return wynik;
    }

    // One connection: the parts are written one by one, the server reading in between.
    void Wyslij(const QList<QByteArray>& czesci, bool zamknij = true) {
        const int przed = zakonczone;
        QTcpSocket klient;
        klient.connectToHost(QHostAddress::LocalHost, serv->Port_tcp());
        ASSERT_TRUE(klient.waitForConnected(3000));
        for (const QByteArray& c : czesci) {
            klient.write(c);
            ASSERT_TRUE(klient.waitForBytesWritten(3000));
            Pauza(100);
        }
        if (zamknij) klient.disconnectFromHost();
        ASSERT_TRUE(Czekaj([&] { return zakonczone > przed; }, 20000)) << "no answer to the request";
    }

    std::vector<std::string> Ladunki() const {
        std::vector<std::string> wynik;
        for (const printer_sim::Frame& f : drukarka.frames()) {
            EXPECT_TRUE(f.check_ok) << printer_sim::PrinterSim::hex(f.bytes);
            wynik.push_back(f.payload);
        }
        return wynik;
    }
    bool W_dzienniku(const QString& linia) const { return serv->Dziennik().contains(linia); }

    msg::MessageRecorder okna;
    QTemporaryDir katalog;
    printer_sim::PrinterSim drukarka;
    std::unique_ptr<TServ> serv;
    int zakonczone = 0;
};

TEST_F(Serwer, ReceiptPrintsUnprintedLinesOnceAndMarksThem) {
    const int dok = Paragon_trzech_pozycji();
    ASSERT_EQ(Znaczniki(dok), "|...");
    Wyslij({QByteArray::number(dok)});

    // Line values as sent: 33,09 + 0,01 + 0,01; the total is their sum, not the rounded 33,116.
    const std::vector<std::string> oczekiwane{
        "0$h",
        "1$lKawa\r3 szt\rA/11.03/33.09/",
        "2$l\xA1urek\r0.13 kg\rB/0.10/0.01/",
        "3$l\r0.13 \rA/0.10/0.01/",
        "1;0$e00A\r33.11/33.11/",
    };
    EXPECT_EQ(Ladunki(), oczekiwane);
    EXPECT_EQ(Znaczniki(dok), "F|***");
    EXPECT_FALSE(drukarka.in_transaction());
    EXPECT_EQ(serv->Dziennik().last(), QString::number(dok));
    EXPECT_TRUE(okna.messages().empty()) << okna.lastText().toStdString();

    // The same request again finds nothing to print and sends nothing.
    drukarka.clear();
    Wyslij({QByteArray::number(dok)});
    EXPECT_EQ(drukarka.received(), "");
    EXPECT_TRUE(W_dzienniku(QString("Dokument %1 nie ma pozycji do wydrukowania.").arg(dok)));
    EXPECT_EQ(Znaczniki(dok), "F|***");
}

TEST_F(Serwer, ReportsAndARequestSplitOverTwoWrites) {
    Wyslij({"d"});
    Wyslij({"p2024-03-01", "x2024-03-31"});
    EXPECT_EQ(Ladunki(), (std::vector<std::string>{"#r", "24;03;01;24;03;31;0#o"}));
    EXPECT_TRUE(W_dzienniku("p2024-03-01x2024-03-31"));
    EXPECT_FALSE(W_dzienniku("p2024-03-01"));
}

TEST_F(Serwer, RefusedRequestsChangeNothing) {
    const int dok = Dokument();
    Pozycja(dok, 1, 0, 1, 5, 0, "A");
    const QByteArray klucz = QByteArray::number(dok);

    Wyslij({klucz + "a"});
    Wyslij({"D"});
    Wyslij({QByteArray(100, '1')});
    Wyslij({}, false);  // nothing sent, never closed
    const int przed = zakonczone;
    serv->Obsluz_zadanie(QHostAddress("203.0.113.7"), klucz);
    EXPECT_EQ(zakonczone, przed + 1);
    Pauza(300);

    EXPECT_EQ(drukarka.received(), "");
    EXPECT_EQ(Znaczniki(dok), "|.");
    const QStringList log = serv->Dziennik();
    EXPECT_EQ(log.count("Nieprawidłowe zadanie: odrzucone."), 2);
    EXPECT_TRUE(W_dzienniku("Zbyt długie zadanie z adresu 127.0.0.1: odrzucone."));
    EXPECT_TRUE(W_dzienniku("Z adresu 127.0.0.1 nie nadeszło żadne zadanie: połączenie zamknięte."));
    EXPECT_TRUE(W_dzienniku("Odrzucono zadanie z adresu 203.0.113.7."));
    EXPECT_FALSE(W_dzienniku(klucz)) << "a refused or unfinished request was taken as a key";
}

TEST_F(Serwer, MutedPrinterLeavesTheDocumentUnmarked) {
    const int dok = Dokument();
    Pozycja(dok, 1, 0, 1, 5, 0, "A");
    drukarka.set_muted(true);
    Wyslij({QByteArray::number(dok)});

    EXPECT_TRUE(drukarka.frames().empty());
    EXPECT_GT(drukarka.status_requests(), 0);
    EXPECT_EQ(Znaczniki(dok), "|.");
    EXPECT_TRUE(W_dzienniku(QString("Paragon dokumentu %1 nie został wydrukowany: drukarka nie przyjęła początku "
                                    "paragonu (brak odpowiedzi lub paragon już otwarty).")
                                .arg(dok)));
}

TEST_F(Serwer, LibraryMessagesGoToTheLogAndABox) {
    const int dok = Dokument();
    Pozycja(dok, 1, 0, 1, 5, 0, "A");
    drukarka.set_in_transaction(true);  // a receipt left open on the printer
    Wyslij({QByteArray::number(dok)});

    EXPECT_TRUE(drukarka.frames().empty());
    EXPECT_EQ(Znaczniki(dok), "|.");
    EXPECT_TRUE(W_dzienniku("Drukarka jest w trybie transakcji !"));
    ASSERT_EQ(okna.messages().size(), 1u);
    EXPECT_EQ(okna.messages()[0].caption, "Wiru");
    EXPECT_EQ(okna.messages()[0].text, "Drukarka jest w trybie transakcji !");
}

TEST_F(Serwer, ALineRefusedStopsTheReceiptBeforeItsClosing) {
    const int dok = Dokument();
    Pozycja(dok, 1, 0, 1, 5, 0, "A");
    Pozycja(dok, 2, 0, 1, 6, 0, "A");
    drukarka.set_frame_handler([this](const printer_sim::Frame& f) {
        if (f.command == 'l') drukarka.set_muted(true);
    });
    Wyslij({QByteArray::number(dok)});

    const std::vector<std::string> ladunki = Ladunki();
    ASSERT_EQ(ladunki.size(), 2u);
    EXPECT_EQ(ladunki[0], "0$h");
    EXPECT_EQ(ladunki[1].substr(0, 3), "1$l");
    EXPECT_EQ(Znaczniki(dok), "|..");
    EXPECT_TRUE(W_dzienniku(
        QString("Paragon dokumentu %1 nie został wydrukowany: drukarka nie przyjęła pozycji 2; paragon nie został "
                "zamknięty.")
            .arg(dok)));
}

// Another workstation holds a line while the server marks: the marks land once it lets go, and
// until then the document is not printed again.
TEST_F(Serwer, MarksWaitForALockedLineAndTheReceiptIsNotPrintedTwice) {
    const int dok = Dokument();
    const int linia = Pozycja(dok, 1, 0, 1, 5, 0, "A");
    db::Query blokada(Proc->IBDatabase1, Proc->IBTransaction2);
    Proc->IBTransaction2.ensureStarted();
    blokada.setSql("update L_POZDOK set UWAGI_POZ = 'x' where ID_POZDOK = :P");
    blokada.bind("P", linia);
    blokada.execute();

    Wyslij({QByteArray::number(dok)});
    EXPECT_EQ(Ladunki().back(), "1;0$e00A\r5.00/5.00/");
    EXPECT_EQ(Znaczniki(dok), "|.");  // both marks or neither
    ASSERT_EQ(okna.messages().size(), 1u);
    EXPECT_TRUE(okna.lastText().contains("update L_POZDOK set F = '*'"));
    bool zapisane = false;
    for (const QString& l : serv->Dziennik())
        zapisane |= l.startsWith(QString("Paragon dokumentu %1 został wydrukowany, ale nie został oznaczony").arg(dok));
    EXPECT_TRUE(zapisane);

    // Asked again while the line is still held: refused, nothing reaches the printer.
    drukarka.clear();
    Wyslij({QByteArray::number(dok)});
    EXPECT_EQ(drukarka.received(), "");
    EXPECT_TRUE(
        W_dzienniku(QString("Dokument %1 czeka na oznaczenie jako wydrukowany: ponowny wydruk odrzucony.").arg(dok)));

    Proc->IBTransaction2.rollback();
    EXPECT_TRUE(Czekaj([&] { return Znaczniki(dok) == "F|*"; }, 5000));
    EXPECT_TRUE(W_dzienniku(QString("Dokument %1 został oznaczony jako wydrukowany.").arg(dok)));
    Wyslij({QByteArray::number(dok)});
    EXPECT_EQ(drukarka.received(), "");
    EXPECT_TRUE(W_dzienniku(QString("Dokument %1 nie ma pozycji do wydrukowania.").arg(dok)));
}

// A lock held a moment only: the marking waits for it and lands within the job, without a box.
TEST_F(Serwer, MarkingWaitsForALockHeldAMoment) {
    Ustawienia_bonkas u = Ustawienia();
    u.czekanie_na_blokade_ms = 8000;
    Uruchom(u);
    const int dok = Dokument();
    const int linia = Pozycja(dok, 1, 0, 1, 5, 0, "A");
    std::atomic<bool> trzyma{false};
    std::thread inny([&] {  // another workstation
        db::Connection baza;
        baza.attach(testdb::localParams(path));
        {
            db::Transaction t(baza);
            db::Query q(baza, t);
            t.start();
            q.setSql("update L_POZDOK set UWAGI_POZ = 'x' where ID_POZDOK = :P");
            q.bind("P", linia);
            q.execute();
            trzyma = true;
            drukarka.wait_for_frames(3, 20s);  // the closing has gone to the printer
            std::this_thread::sleep_for(500ms);
            t.rollback();
        }
        baza.detach();
    });
    while (!trzyma) QThread::msleep(5);
    Wyslij({QByteArray::number(dok)});
    inny.join();
    EXPECT_EQ(Ladunki().back(), "1;0$e00A\r5.00/5.00/");
    EXPECT_EQ(Znaczniki(dok), "F|*");
    EXPECT_TRUE(okna.messages().empty()) << okna.lastText().toStdString();
}

// The main program's client sends its request and leaves the connection open.
TEST_F(Serwer, ARequestOnAConnectionLeftOpenIsServedAndTheConnectionKept) {
    const int dok = Dokument();
    Pozycja(dok, 1, 0, 2, 5, 0, "A");
    QTcpSocket klient;
    bool zerwane = false;
    QObject::connect(&klient, &QTcpSocket::errorOccurred, [&] { zerwane = true; });
    klient.connectToHost(QHostAddress::LocalHost, serv->Port_tcp());
    ASSERT_TRUE(klient.waitForConnected(3000));
    klient.write(QByteArray::number(dok));
    ASSERT_TRUE(klient.waitForBytesWritten(3000));
    ASSERT_TRUE(Czekaj([&] { return zakonczone > 0; }, 20000));

    EXPECT_EQ(Ladunki(), (std::vector<std::string>{"0$h", "1$l\r2 \rA/5.00/10.00/", "1;0$e00A\r10.00/10.00/"}));
    EXPECT_EQ(Znaczniki(dok), "F|*");
    Pauza(300);
    EXPECT_EQ(klient.state(), QAbstractSocket::ConnectedState);
    EXPECT_FALSE(zerwane) << klient.errorString().toStdString();
    klient.disconnectFromHost();
}

// Names, units and VAT codes can hold any byte; none below 0x20 nor 0x7F reaches a frame.
TEST_F(Serwer, ControlBytesInAnArticleNeverReachTheFrames) {
    // A whole daily-report frame and forged quantity and price fields inside the name.
    const QString nazwa = QString("Kawa\x1B\\\x1BP#rAE\x1B\\\r9\rA/0.01/\x7F");
    const int tw = Towar("KAWA", nazwa, "k\rg");
    const int dok = Dokument();
    Pozycja(dok, 1, tw, 1, 5, 0, "\x1B");
    Wyslij({QByteArray::number(dok)});

    const std::vector<printer_sim::Frame> ramki = drukarka.frames();
    ASSERT_EQ(ramki.size(), 3u);
    EXPECT_EQ(ramki[0].command, 'h');
    EXPECT_EQ(ramki[1].command, 'l');
    EXPECT_EQ(ramki[2].command, 'e');
    EXPECT_EQ(ramki[1].payload, "1$lKawa \\ P#rAE \\ 9 A/0.01/\r1 k g\r /5.00/5.00/");
    const std::string odebrane = drukarka.received();
    EXPECT_EQ(std::count(odebrane.begin(), odebrane.end(), '\x1B'), 6) << "only the frames' own ESC bytes";
    EXPECT_EQ(Znaczniki(dok), "F|*");
    EXPECT_TRUE(W_dzienniku(
        QString("Dokument %1, pozycja 1: znaki sterujące w nazwie, jednostce lub kodzie VAT zastąpiono spacjami.")
            .arg(dok)));
}

// Amounts beyond what the printer takes: nothing is sent, nothing marked.
TEST_F(Serwer, AmountsBeyondThePrinterAreRefusedBeforeAnythingIsSent) {
    struct Przypadek {
        double wart_jb;
        const char* dziennik;
    };
    const Przypadek przypadki[] = {
        {90000000000000000.00,
         "Paragon dokumentu %1 nie został wydrukowany: kwota pozycji 1 przekracza największą "
         "kwotę, jaką przyjmuje drukarka (99 999 999,99)."},
        {60000000.00,
         "Paragon dokumentu %1 nie został wydrukowany: suma paragonu przekracza największą kwotę, jaką "
         "przyjmuje drukarka (99 999 999,99)."},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.wart_jb);
        const int dok = Dokument();
        Pozycja(dok, 1, 0, 1, p.wart_jb, 0, "A");
        Pozycja(dok, 2, 0, 1, p.wart_jb, 0, "A");
        Wyslij({QByteArray::number(dok)});
        EXPECT_EQ(drukarka.received(), "");
        EXPECT_EQ(Znaczniki(dok), "|..");
        EXPECT_TRUE(W_dzienniku(QString(p.dziennik).arg(dok)));
    }
}

// Sixteen peers that send a byte now and then, one more from a full address, and a real request
// at the same moment: the request waits at most for the slow peers' time, and prints.
TEST_F(Serwer, SlowPeersHoldNobodyOutLongerThanTheirTime) {
    Ustawienia_bonkas u = Ustawienia();
    u.limit_ciszy_ms = 1000;
    u.limit_polaczenia_ms = 2000;
    u.limit_na_adres = 2;
    Uruchom(u);
    const int dok = Dokument();
    Pozycja(dok, 1, 0, 1, 5, 0, "A");

    std::vector<std::unique_ptr<QTcpSocket>> wolni;
    for (int i = 0; i < 17; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        // Two from each of eight addresses, the seventeenth from an address that has its two.
        ASSERT_TRUE(s->bind(QHostAddress(QString("127.0.0.%1").arg(i < 16 ? 2 + i / 2 : 2)), 0));
        s->connectToHost(QHostAddress::LocalHost, serv->Port_tcp());
        ASSERT_TRUE(s->waitForConnected(3000));
        s->write("x");
        wolni.push_back(std::move(s));
    }
    QTimer kapanie;
    QObject::connect(&kapanie, &QTimer::timeout, [&] {
        for (auto& s : wolni)
            if (s->state() == QAbstractSocket::ConnectedState) s->write("x");
    });
    kapanie.start(300);
    Pauza(200);

    QElapsedTimer czas;
    czas.start();
    QTcpSocket klient;
    klient.connectToHost(QHostAddress::LocalHost, serv->Port_tcp());
    ASSERT_TRUE(klient.waitForConnected(3000));
    klient.write(QByteArray::number(dok));
    ASSERT_TRUE(klient.waitForBytesWritten(3000));
    klient.disconnectFromHost();
    ASSERT_TRUE(Czekaj([&] { return Znaczniki(dok) == "F|*"; }, 10000));
    EXPECT_LT(czas.elapsed(), u.limit_polaczenia_ms + 6000);  // the slow peers' time, then the receipt
    // The slow peers keep dripping until the server has let every one of them go.
    EXPECT_TRUE(Czekaj(
        [&] {
            return std::all_of(wolni.begin(), wolni.end(),
                               [](const auto& s) { return s->state() == QAbstractSocket::UnconnectedState; });
        },
        10000));
    kapanie.stop();

    EXPECT_EQ(Ladunki(), (std::vector<std::string>{"0$h", "1$l\r1 \rA/5.00/5.00/", "1;0$e00A\r5.00/5.00/"}));
    const QStringList log = serv->Dziennik();
    EXPECT_EQ(log.count("Zbyt wiele połączeń z adresu 127.0.0.2: odrzucono połączenie."), 1);
    int przeterminowane = 0;
    for (const QString& l : log) przeterminowane += l.endsWith("nie nadeszło w wyznaczonym czasie: odrzucone.");
    EXPECT_EQ(przeterminowane, 16) << log.join("\n").toStdString();
}

TEST_F(Serwer, TheLogKeepsItsLastLines) {
    for (int i = 0; i < 6000; ++i) serv->Dopisz(QString::number(i));
    const QStringList log = serv->Dziennik();
    EXPECT_EQ(log.size(), 5000);
    EXPECT_EQ(log.last(), "5999");
}

TEST_F(Serwer, MissingLibraryIsLogged) {
    serv.reset();
    Ustawienia_bonkas u;
    u.baza = testdb::localParams(path);
    u.port_tcp = 0;
    u.biblioteka = katalog.filePath("libTikpar.so");
    serv = std::make_unique<TServ>(u);
    QObject::connect(serv.get(), &TServ::Zadanie_zakonczone, [this] { ++zakonczone; });
    ASSERT_TRUE(serv->Uruchom());
    Wyslij({"d"});
    EXPECT_TRUE(W_dzienniku("Nie można załadować bibliteki Tikpar.dll"));
    EXPECT_EQ(drukarka.received(), "");
}

TEST_F(Serwer, AnsweringNoToTheCloseQuestionKeepsServing) {
    okna.queue(msg::Answer::No);
    EXPECT_FALSE(serv->close());
    ASSERT_EQ(okna.messages().size(), 1u);
    EXPECT_EQ(okna.messages()[0].caption, "Bonkas");
    EXPECT_EQ(okna.messages()[0].text, "Czy na pewno chcesz zamknąć program ?");
    Wyslij({"d"});
    EXPECT_EQ(Ladunki(), std::vector<std::string>{"#r"});
}

TEST_F(Serwer, StartUpRefusesAPortOutsideOneToNine) {
    serv.reset();
    Wykonaj_sql("update SYSTEM set PORT = 12");
    Proc->IBTransaction1.commit();
    Ustawienia_bonkas u;
    u.baza = testdb::localParams(path);
    u.port_tcp = 0;
    TServ drugi(u);
    EXPECT_FALSE(drugi.Uruchom());
    EXPECT_EQ(okna.lastText(), "Numer portu drukarki fiskalnej w ustawieniach musi być liczbą od 1 do 9.");
    EXPECT_FALSE(drugi.ServerSocket1.isListening());
}

}  // namespace
