// The server end to end: a TCP client on 127.0.0.1, libTikpar.so, the printer simulator on a
// pseudo-terminal and a fresh database.
#include "core/Dokumenty.h"
#include "core/Procedury.h"
#include "fiscal_server/ui/Okno_server.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"
#include "tests/support/printer_sim/PrinterSim.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <thread>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

const QString Zamkniecie =
    "Po zamknięciu programu paragony i raporty nie będą drukowane na drukarce fiskalnej.\nCzy na pewno chcesz "
    "zamknąć program ?";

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

// One request on a connection of its own, as the workstation's client sends it (its sending side
// closed after the text): the server's answer, empty when none came within limit_ms. It waits, so
// it runs in a thread of its own while the test's thread runs the server.
QByteArray Zapytanie(quint16 port, const QByteArray& tekst, int limit_ms = 5000) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QByteArray odpowiedz;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::send(fd, tekst.constData(), size_t(tekst.size()), MSG_NOSIGNAL) == tekst.size()) {
        ::shutdown(fd, SHUT_WR);
        QElapsedTimer czas;
        czas.start();
        while (!odpowiedz.contains('\n') && czas.elapsed() < limit_ms) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char bufor[256];
            const ssize_t n = ::recv(fd, bufor, sizeof bufor, 0);
            if (n <= 0) break;
            odpowiedz.append(bufor, int(n));
        }
    }
    ::close(fd);
    return odpowiedz;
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
        ASSERT_EQ(serv->Linie_dziennika(), QStringList({"Port COM3", "Oczekiwanie..."}));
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
    void Uruchom(const Ustawienia_bonkas& u, std::function<QList<QHostAddress>()> stanowiska = {}) {
        serv.reset();
        serv = std::make_unique<TServ>(u);
        if (stanowiska) serv->Zrodlo_stanowisk = std::move(stanowiska);
        QObject::connect(serv.get(), &TServ::Zadanie_zakonczone, [this] { ++zakonczone; });
        ASSERT_TRUE(serv->Uruchom()) << okna.lastText().toStdString();
    }
    void TearDown() override {
        gniazda.clear();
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
    // A receipt with a number of its own, which the log names it by.
    int Dokument() {
        const QString nr = QString("PA/%1/2024").arg(++numer);
        const int dok = Wstaw("insert into L_DOKUMENTY (TYP_DOK, CALY_NR) values ('PA', :NR) returning ID_DOK",
                              {{"NR", nr}}, "ID_DOK");
        numery[dok] = nr;
        return dok;
    }
    QString Nr(int dok) const { return numery.at(dok); }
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

    // STAN of the document's FISK_DRUK row, empty when it has none.
    QString Stan_druku(int dok) {
        const int n = Otworz_Query1("select STAN from FISK_DRUK where ID_DOK = :D", {{"D", dok}});
        const QString stan = n ? Proc->Query1.asString("STAN").trimmed() : QString();
        Zamknij_Query1();
        Proc->IBTransaction1.commit();
        return stan;
    }
    QTcpSocket* Polacz(const QString& adres = "127.0.0.1") {
        auto* s = new QTcpSocket;
        gniazda.emplace_back(s);
        if (adres != "127.0.0.1") {
            EXPECT_TRUE(s->bind(QHostAddress(adres), 0));
        }
        s->connectToHost(QHostAddress::LocalHost, serv->Port_tcp());
        EXPECT_TRUE(s->waitForConnected(3000));
        return s;
    }
    bool Jest_w_dzienniku(const QString& poczatek) const {
        for (const QString& l : serv->Linie_dziennika())
            if (l.startsWith(poczatek)) return true;
        return false;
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
    bool W_dzienniku(const QString& linia) const { return serv->Linie_dziennika().contains(linia); }

    msg::MessageRecorder okna;
    QTemporaryDir katalog;
    printer_sim::PrinterSim drukarka;
    std::unique_ptr<TServ> serv;
    int zakonczone = 0;
    std::vector<std::unique_ptr<QTcpSocket>> gniazda;
    int numer = 0;
    std::map<int, QString> numery;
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
    const QStringList log = serv->Linie_dziennika();
    EXPECT_EQ(log.mid(log.size() - 2),
              QStringList({QString("Przyjęto z adresu 127.0.0.1: paragon dokumentu %1").arg(Nr(dok)),
                           QString("Paragon dokumentu %1 wydrukowany.").arg(Nr(dok))}));
    EXPECT_TRUE(okna.messages().empty()) << okna.lastText().toStdString();

    // The same request again finds nothing to print and sends nothing.
    drukarka.clear();
    Wyslij({QByteArray::number(dok)});
    EXPECT_EQ(drukarka.received(), "");
    EXPECT_TRUE(W_dzienniku(QString("Dokument %1 nie ma pozycji do wydrukowania.").arg(Nr(dok))));
    EXPECT_EQ(Znaczniki(dok), "F|***");
}

TEST_F(Serwer, ReportsAndARequestSplitOverTwoWrites) {
    Wyslij({"d"});
    Wyslij({"p2024-03-01", "x2024-03-31"});
    EXPECT_EQ(Ladunki(), (std::vector<std::string>{"#r", "24;03;01;24;03;31;0#o"}));
    EXPECT_TRUE(W_dzienniku("Przyjęto z adresu 127.0.0.1: raport okresowy (pełny) od 2024-03-01 do 2024-03-31"));
    EXPECT_FALSE(W_dzienniku("p2024-03-01"));

    // Dates the wrong way round are refused before the printer is asked anything.
    drukarka.clear();
    Wyslij({"k2024-03-31x2024-03-01"});
    EXPECT_EQ(drukarka.received(), "");
    EXPECT_TRUE(W_dzienniku("Raport okresowy nie został wydrukowany: data początkowa jest późniejsza niż końcowa."));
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
    const QStringList log = serv->Linie_dziennika();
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
                                .arg(Nr(dok))));
}

// A receipt left open on the printer is cancelled and the new one printed; the library's message
// goes to the log only, no box waits for a click.
TEST_F(Serwer, AReceiptLeftOpenIsCancelledAndLibraryMessagesGoToTheLogOnly) {
    const int dok = Dokument();
    Pozycja(dok, 1, 0, 1, 5, 0, "A");
    drukarka.set_in_transaction(true);
    Wyslij({QByteArray::number(dok)});

    EXPECT_EQ(Ladunki(), (std::vector<std::string>{"0$e", "0$h", "1$l\r1 \rA/5.00/5.00/", "1;0$e00A\r5.00/5.00/"}));
    EXPECT_EQ(drukarka.cancellations(), 1);
    EXPECT_EQ(Znaczniki(dok), "F|*");
    EXPECT_TRUE(W_dzienniku("Drukarka jest w trybie transakcji !"));
    EXPECT_TRUE(W_dzienniku("Otwarty paragon na drukarce fiskalnej został anulowany."));
    EXPECT_TRUE(okna.messages().empty()) << okna.lastText().toStdString();
    EXPECT_EQ(serv->Powiadomienie(), nullptr);
}

// A begun receipt that fails (the printer in error, or silent) is cancelled at once, or before
// the next receipt when the printer did not answer; the document is not marked either way.
TEST_F(Serwer, ABegunReceiptThatFailsIsCancelled) {
    const int pierwszy = Dokument(), drugi = Dokument();
    Pozycja(pierwszy, 1, 0, 1, 5, 0, "A");
    Pozycja(drugi, 1, 0, 1, 6, 0, "A");

    drukarka.set_frame_handler([this](const printer_sim::Frame& f) {
        if (f.command == 'h') drukarka.set_error(true);
    });
    Wyslij({QByteArray::number(pierwszy)});
    EXPECT_EQ(Ladunki(), (std::vector<std::string>{"0$h", "0$e"}));
    EXPECT_EQ(drukarka.cancellations(), 1);
    EXPECT_FALSE(drukarka.in_transaction());
    EXPECT_EQ(Znaczniki(pierwszy), "|.");
    EXPECT_EQ(Stan_druku(pierwszy), "");
    EXPECT_TRUE(W_dzienniku("Drukarka zgłasza błąd !"));

    // Cable pulled after the beginning: nothing answers the cancel; the next receipt cancels first.
    drukarka.clear();
    drukarka.set_frame_handler([this](const printer_sim::Frame& f) {
        if (f.command == 'h') drukarka.set_muted(true);
    });
    Wyslij({QByteArray::number(pierwszy)});
    EXPECT_EQ(Ladunki(), std::vector<std::string>{"0$h"});
    EXPECT_TRUE(drukarka.in_transaction());
    EXPECT_TRUE(W_dzienniku("Drukarka nie odpowiada: otwarty paragon zostanie anulowany przed następnym paragonem."));
    drukarka.set_frame_handler({});
    drukarka.set_muted(false);
    drukarka.clear();
    Wyslij({QByteArray::number(drugi)});
    EXPECT_EQ(Ladunki(), (std::vector<std::string>{"0$e", "0$h", "1$l\r1 \rA/6.00/6.00/", "1;0$e00A\r6.00/6.00/"}));
    EXPECT_EQ(Znaczniki(drugi), "F|*");
    EXPECT_EQ(Znaczniki(pierwszy), "|.");
    EXPECT_TRUE(okna.messages().empty()) << okna.lastText().toStdString();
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
            .arg(Nr(dok))));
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
    EXPECT_EQ(Znaczniki(dok), "D|.");  // both marks or neither; the printing mark meanwhile
    EXPECT_EQ(Stan_druku(dok), "W");
    EXPECT_TRUE(okna.messages().empty()) << okna.lastText().toStdString();
    ASSERT_NE(serv->Powiadomienie(), nullptr);
    EXPECT_TRUE(serv->Powiadomienie()->text().contains(
        QString("Oznaczenie dokumentu %1 będzie ponawiane; do tego czasu dokument nie zostanie wydrukowany ponownie.")
            .arg(Nr(dok))));
    bool zapisane = false;
    for (const QString& l : serv->Linie_dziennika())
        zapisane |=
            l.startsWith(QString("Paragon dokumentu %1 został wydrukowany, ale nie został oznaczony").arg(Nr(dok)));
    EXPECT_TRUE(zapisane);

    // Asked again while the line is still held: refused, nothing reaches the printer.
    drukarka.clear();
    Wyslij({QByteArray::number(dok)});
    EXPECT_EQ(drukarka.received(), "");
    EXPECT_TRUE(W_dzienniku(
        QString("Dokument %1 czeka na oznaczenie jako wydrukowany: ponowny wydruk odrzucony.").arg(Nr(dok))));

    Proc->IBTransaction2.rollback();
    EXPECT_TRUE(Czekaj([&] { return Znaczniki(dok) == "F|*"; }, 5000));
    EXPECT_TRUE(W_dzienniku(QString("Dokument %1 został oznaczony jako wydrukowany.").arg(Nr(dok))));
    Wyslij({QByteArray::number(dok)});
    EXPECT_EQ(drukarka.received(), "");
    EXPECT_TRUE(W_dzienniku(QString("Dokument %1 nie ma pozycji do wydrukowania.").arg(Nr(dok))));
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

// The main program's client sends its request and leaves the connection open: served after the
// silence, the connection is closed after a time without traffic, and data after the request is
// logged, never taken as a request.
TEST_F(Serwer, ARequestOnAConnectionLeftOpenIsServedThenTheConnectionEnds) {
    Ustawienia_bonkas u = Ustawienia();
    u.limit_bezczynnosci_ms = 1500;
    Uruchom(u);
    const int dok = Dokument();
    Pozycja(dok, 1, 0, 2, 5, 0, "A");
    QTcpSocket* klient = Polacz();
    klient->write(QByteArray::number(dok));
    ASSERT_TRUE(klient->waitForBytesWritten(3000));
    ASSERT_TRUE(Czekaj([&] { return zakonczone > 0; }, 20000));
    EXPECT_EQ(Ladunki(), (std::vector<std::string>{"0$h", "1$l\r2 \rA/5.00/10.00/", "1;0$e00A\r10.00/10.00/"}));
    EXPECT_EQ(Znaczniki(dok), "F|*");
    EXPECT_EQ(Stan_druku(dok), "");
    EXPECT_EQ(klient->state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(Czekaj([&] { return klient->state() == QAbstractSocket::UnconnectedState; }, 5000))
        << "a served connection left open was never closed";
    EXPECT_EQ(serv->Otwarte_polaczenia(), 0);

    // A second request on a kept connection, then more data: logged, and the connection ends.
    drukarka.clear();
    QTcpSocket* drugi = Polacz();
    drugi->write("d");
    ASSERT_TRUE(Czekaj([&] { return !drukarka.frames().empty(); }, 10000));
    drugi->write("17");
    ASSERT_TRUE(Czekaj([&] { return drugi->state() == QAbstractSocket::UnconnectedState; }, 5000));
    EXPECT_TRUE(W_dzienniku("Dane po obsłużonym zadaniu z adresu 127.0.0.1 pominięte: 17"));
    EXPECT_FALSE(W_dzienniku("17"));
    EXPECT_EQ(Ladunki(), std::vector<std::string>{"#r"});
}

// A request sent in pieces: whole when the client closes; pieces that go on past the deadline are
// refused, never cut; a pause longer than the silence ends the request and what follows is logged.
TEST_F(Serwer, ARequestInPiecesIsServedWholeOrRefusedNeverCut) {
    Ustawienia_bonkas u = Ustawienia();
    u.limit_ciszy_ms = 700;
    u.limit_polaczenia_ms = 2000;
    Uruchom(u);
    const int dok = Dokument();
    Pozycja(dok, 1, 0, 1, 5, 0, "A");
    const QByteArray klucz = QByteArray::number(dok);
    Wyslij({"1", "0"});  // whole at the close: "10", no such document
    EXPECT_TRUE(W_dzienniku("Dokument (klucz 10) nie ma pozycji do wydrukowania."));

    const auto kawalki = [&](const QList<QByteArray>& czesci, int przerwa_ms) {
        QTcpSocket* s = Polacz();
        for (const QByteArray& c : czesci) {
            s->write(c);
            s->flush();
            Pauza(przerwa_ms);
        }
        Pauza(2500);
    };
    // Pauses under the silence, the last piece after the deadline: refused.
    kawalki({"1", "0", "4", "3"}, 600);
    EXPECT_TRUE(W_dzienniku("Zadanie z adresu 127.0.0.1 nie nadeszło w całości w wyznaczonym czasie: odrzucone."));
    // Pauses over the silence: the first piece is a request of its own, the rest is logged.
    kawalki({"d", "17"}, 1000);
    EXPECT_TRUE(W_dzienniku("Dane po obsłużonym zadaniu z adresu 127.0.0.1 pominięte: 17"));
    EXPECT_FALSE(W_dzienniku("1043"));
    EXPECT_FALSE(W_dzienniku("d17"));
    EXPECT_EQ(Ladunki(), std::vector<std::string>{"#r"});
    EXPECT_EQ(Znaczniki(dok), "|.");
}

// Peers that drip bytes, hold connections without a word, or open more than they may: each holds
// only its own places, and a real request is printed as fast as without them.
TEST_F(Serwer, SlowAndManyPeersHoldNobodyOut) {
    Ustawienia_bonkas u = Ustawienia();
    u.limit_ciszy_ms = 1000;
    u.limit_polaczenia_ms = 4000;
    u.limit_na_adres = 3;
    u.limit_polaczen = 20;
    u.klienci = {QHostAddress::parseSubnet("127.0.0.0/8")};  // allowed, in shared places
    Uruchom(u);
    const int dok = Dokument();
    Pozycja(dok, 1, 0, 1, 5, 0, "A");

    // Four from one address (one refused), then from other addresses until the limit in all.
    std::vector<QTcpSocket*> wolni;
    for (int i = 0; i < 4; ++i) wolni.push_back(Polacz("127.0.0.2"));
    for (int i = 0; i < 18; ++i) wolni.push_back(Polacz(QString("127.0.0.%1").arg(3 + i / 3)));
    QTimer kapanie;
    QObject::connect(&kapanie, &QTimer::timeout, [&] {
        for (QTcpSocket* s : wolni)
            if (s->state() == QAbstractSocket::ConnectedState) s->write("x");
    });
    kapanie.start(300);
    ASSERT_TRUE(Czekaj([&] { return serv->Otwarte_polaczenia() == 20; }, 3000)) << serv->Otwarte_polaczenia();
    Pauza(300);
    EXPECT_EQ(serv->Linie_dziennika().count("Zbyt wiele połączeń z adresu 127.0.0.2: odrzucono połączenie."), 1);
    EXPECT_EQ(serv->Linie_dziennika().count("Zbyt wiele połączeń naraz: odrzucono połączenie z adresu 127.0.0.8."), 1);

    // The full server frees a place for a host that holds none: the oldest unfinished connection of
    // a host holding most ends, and the real request is taken at once.
    QElapsedTimer czas;
    czas.start();
    QTcpSocket* klient = Polacz("127.0.0.100");
    klient->write(QByteArray::number(dok));
    klient->disconnectFromHost();
    ASSERT_TRUE(Czekaj([&] { return Znaczniki(dok) == "F|*"; }, 10000));
    EXPECT_LT(czas.elapsed(), 4000);  // the job alone, no wait for anybody
    EXPECT_EQ(Ladunki(), (std::vector<std::string>{"0$h", "1$l\r1 \rA/5.00/5.00/", "1;0$e00A\r5.00/5.00/"}));
    EXPECT_EQ(serv->Linie_dziennika().count(
                  "Zbyt wiele połączeń naraz: zamknięto najstarsze niedokończone połączenie z adresu 127.0.0.2."),
              1);
    EXPECT_FALSE(W_dzienniku("Zbyt wiele połączeń naraz: odrzucono połączenie z adresu 127.0.0.100."));
    ASSERT_TRUE(Czekaj(
        [&] {
            return std::all_of(wolni.begin(), wolni.end(),
                               [](QTcpSocket* s) { return s->state() == QAbstractSocket::UnconnectedState; });
        },
        10000));
    kapanie.stop();
    int przyjete = 0;
    for (const QString& l : serv->Linie_dziennika()) przyjete += l.startsWith("Przyjęto z adresu");
    EXPECT_EQ(przyjete, 1);
    EXPECT_EQ(serv->Otwarte_polaczenia(), 0);
}

// Strangers of a listed network fill the shared places. The known workstations keep places of
// their own and are served without ending anybody's connection: this computer, one listed by its
// own address, one attached to the database (inside the listed network). Their sibling without
// places of its own, a neighbour in the listed network, takes the oldest unfinished connection.
TEST_F(Serwer, KnownWorkstationsKeepTheirOwnPlacesWhileStrangersFillTheShared) {
    Ustawienia_bonkas u = Ustawienia();
    u.limit_ciszy_ms = 1000;
    u.limit_polaczenia_ms = 30000;
    u.limit_na_adres = 3;
    u.limit_polaczen = 12;
    u.klienci = {QHostAddress::parseSubnet("127.0.0.0/24"), {QHostAddress("127.0.1.9"), 32}};
    Uruchom(u, [] { return QList<QHostAddress>{QHostAddress("127.0.0.7")}; });
    // Their own thread keeps them talking while a job holds this one.
    std::vector<int> obcy;
    for (int i = 0; i < 12; ++i) {
        const int d = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(0x7F000002u + quint32(i / 3));
        ASSERT_EQ(::bind(d, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        a.sin_addr.s_addr = htonl(0x7F000001u);
        a.sin_port = htons(serv->Port_tcp());
        ASSERT_EQ(::connect(d, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        obcy.push_back(d);
    }
    std::atomic<bool> trwa{true};
    std::thread kapanie([&] {
        while (trwa) {
            for (int d : obcy) (void)::send(d, "x", 1, MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    });
    ASSERT_TRUE(Czekaj([&] { return serv->Otwarte_polaczenia() == 12; }, 3000)) << serv->Otwarte_polaczenia();

    struct Przypadek {
        const char* adres;
        bool wlasne_miejsce;
    };
    const Przypadek przypadki[] = {
        {"127.0.0.1", true}, {"127.0.1.9", true}, {"127.0.0.7", true}, {"127.0.0.50", false}};
    const auto zwolnione = [&] {
        int n = 0;
        for (const QString& l : serv->Linie_dziennika()) n += l.startsWith("Zbyt wiele połączeń naraz: zamknięto");
        return n;
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.adres);
        const int przed = zwolnione();
        const int dok = Dokument();
        Pozycja(dok, 1, 0, 1, 5, 0, "A");
        QTcpSocket* s = Polacz(p.adres);
        s->write(QByteArray::number(dok));
        s->disconnectFromHost();
        EXPECT_TRUE(Czekaj([&] { return Znaczniki(dok) == "F|*"; }, 10000));
        EXPECT_EQ(zwolnione() - przed, p.wlasne_miejsce ? 0 : 1);
        EXPECT_FALSE(W_dzienniku(QString("Zbyt wiele połączeń naraz: odrzucono połączenie z adresu %1.").arg(p.adres)));
    }
    trwa = false;
    kapanie.join();
    for (int d : obcy) ::close(d);
}

// Served are this computer, the computers attached to the database (one that attaches later is
// learned at its first request) and the workstations listed; any other address is turned away
// before its request is read, and its document stays unprinted.
TEST_F(Serwer, OnlyTheWorkstationsTheSuiteKnowsAreServed) {
    QList<QHostAddress> przylaczone{QHostAddress("127.0.0.7")};
    Ustawienia_bonkas u = Ustawienia();
    u.klienci = {{QHostAddress("127.0.1.9"), 32}};
    Uruchom(u, [&] { return przylaczone; });
    const auto Zadaj = [&](const QString& adres, int dok) {
        QTcpSocket* s = Polacz(adres);
        s->write(QByteArray::number(dok));
        s->disconnectFromHost();
    };
    struct Przypadek {
        const char* adres;
        bool drukowany;
    };
    const Przypadek przypadki[] = {
        {"127.0.0.1", true}, {"127.0.0.7", true}, {"127.0.1.9", true}, {"127.0.0.8", false}, {"127.0.1.10", false}};
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.adres);
        const int dok = Dokument();
        Pozycja(dok, 1, 0, 1, 5, 0, "A");
        Zadaj(p.adres, dok);
        if (p.drukowany) {
            EXPECT_TRUE(Czekaj([&] { return Znaczniki(dok) == "F|*"; }, 10000));
        } else {
            EXPECT_TRUE(
                Czekaj([&] { return W_dzienniku(QString("Odrzucono połączenie z adresu %1.").arg(p.adres)); }, 5000));
            Pauza(500);
            EXPECT_EQ(Znaczniki(dok), "|.");
        }
    }
    // 127.0.0.8 attaches to the database: its next request is served.
    przylaczone << QHostAddress("127.0.0.8");
    Pauza(1100);
    const int dok = Dokument();
    Pozycja(dok, 1, 0, 1, 5, 0, "A");
    Zadaj("127.0.0.8", dok);
    EXPECT_TRUE(Czekaj([&] { return Znaczniki(dok) == "F|*"; }, 10000));
    EXPECT_EQ(Ladunki().size(), 12u);  // four receipts of three frames
}

// Requests that are whole wait their turn behind a running job and are served in order, however
// long the job, also from clients that keep their connection open.
TEST_F(Serwer, WholeRequestsWaitForTheJobAndAreServedInOrder) {
    Ustawienia_bonkas u = Ustawienia();
    u.limit_ciszy_ms = 300;
    u.limit_polaczenia_ms = 1000;  // shorter than the receipt
    Uruchom(u);
    const int dok = Dokument();
    for (int i = 1; i <= 3; ++i) Pozycja(dok, i, 0, 1, 5, 0, "A");  // about four seconds of printing
    // While the receipt prints (the server's loop stands still) two clients send and keep their
    // connections: the periodic report first, then the daily one.
    const quint16 port = serv->Port_tcp();
    std::vector<int> surowe;
    drukarka.set_frame_handler([&](const printer_sim::Frame& f) {
        if (f.command != 'h') return;
        for (const char* tekst : {"p2024-03-01x2024-03-31", "d"}) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(port);
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
            EXPECT_EQ(::write(fd, tekst, std::strlen(tekst)), ssize_t(std::strlen(tekst)));
            surowe.push_back(fd);
            std::this_thread::sleep_for(50ms);
        }
    });
    Wyslij({QByteArray::number(dok)});
    ASSERT_TRUE(Czekaj([&] { return drukarka.frames().size() >= 7; }, 20000));
    const std::vector<std::string> l = Ladunki();
    EXPECT_EQ(l[4], "1;0$e00A\r15.00/15.00/");
    EXPECT_EQ(l[5], "24;03;01;24;03;31;0#o");
    EXPECT_EQ(l[6], "#r");
    EXPECT_FALSE(Jest_w_dzienniku("Zadanie z adresu")) << serv->Linie_dziennika().join("\n").toStdString();
    drukarka.set_frame_handler({});
    for (int fd : surowe) ::close(fd);
}

// The printing mark is committed before the first frame. An editor holding the document keeps it
// from being printed; a printer that goes silent after the closing leaves the mark, a repeated
// request is refused, a new start tells the operator, and the operator's decision settles it.
TEST_F(Serwer, APrintWhoseOutcomeIsNotKnownKeepsThePrintingMark) {
    const int dok = Dokument();
    Pozycja(dok, 1, 0, 1, 5, 0, "A");
    const QByteArray klucz = QByteArray::number(dok);

    {  // another workstation's editor, in its unit of work
        Stanowisko edytor{Proc->IBDatabase1, Proc->IBTransaction2, "ABC", "INNYKOMP", "N"};
        Proc->IBTransaction2.ensureStarted();
        Sprawdz_zmiane_dokumentu(edytor, dok);
        Wyslij({klucz});
        Proc->IBTransaction2.rollback();
    }
    EXPECT_TRUE(W_dzienniku(QString("Paragon dokumentu %1 nie został wydrukowany: dokument jest w tej chwili "
                                    "zmieniany na innym stanowisku. Zleć wydruk ponownie za chwilę.")
                                .arg(Nr(dok))));
    EXPECT_EQ(drukarka.received(), "");
    EXPECT_EQ(Znaczniki(dok), "|.");

    // Another workstation, attached beforehand: the simulator must answer on time.
    std::string df_przy_pierwszej_ramce;
    db::Connection inny;
    inny.attach(testdb::localParams(path));
    db::Transaction t_inny(inny);
    drukarka.set_frame_handler([&](const printer_sim::Frame& f) {
        if (f.command == 'h') {  // it reads the document meanwhile
            db::Query q(inny, t_inny);
            t_inny.start();
            q.setSql("select DF from L_DOKUMENTY where ID_DOK = :D");
            q.bind("D", dok);
            q.open();
            q.fetchAll();
            df_przy_pierwszej_ramce = q.asString("DF").trimmed().toStdString();
            q.close();
            t_inny.commit();
        }
        if (f.command == 'e') drukarka.set_muted(true);  // silent in the middle of the closing
    });
    Wyslij({klucz});
    EXPECT_EQ(df_przy_pierwszej_ramce, "D");
    EXPECT_EQ(Ladunki().back(), "1;0$e00A\r5.00/5.00/");
    EXPECT_EQ(Znaczniki(dok), "D|.");
    EXPECT_EQ(Stan_druku(dok), "D");
    const QString niepotwierdzony =
        QString(
            "Drukarka nie potwierdziła zamknięcia paragonu dokumentu %1: nie wiadomo, czy paragon został "
            "wydrukowany. Dokument zachowuje znacznik drukowania; sprawdź wydruk na drukarce fiskalnej.")
            .arg(Nr(dok));
    EXPECT_TRUE(W_dzienniku(niepotwierdzony));
    EXPECT_TRUE(okna.messages().empty()) << okna.lastText().toStdString();
    ASSERT_NE(serv->Powiadomienie(), nullptr);
    EXPECT_EQ(serv->Powiadomienie()->text(), niepotwierdzony);
    EXPECT_FALSE(serv->Powiadomienie()->isModal());

    drukarka.set_frame_handler({});
    inny.detach();
    drukarka.set_muted(false);
    drukarka.clear();
    Wyslij({klucz});
    EXPECT_EQ(drukarka.received(), "");
    const QString odmowa = QString(
                               "Dokument %1 ma znacznik drukowania: nie wiadomo, czy jego paragon został "
                               "wydrukowany. Ponowny wydruk odrzucony; decyzja należy do operatora.")
                               .arg(Nr(dok));
    EXPECT_TRUE(W_dzienniku(odmowa));

    okna.clear();
    Uruchom(Ustawienia());
    const QString przy_starcie =
        QString(
            "Dokumenty ze znacznikiem drukowania: %1. Wydruk ich paragonów został przerwany albo nie został "
            "potwierdzony: sprawdź je na drukarce fiskalnej. Do decyzji operatora nie zostaną wydrukowane "
            "ponownie.")
            .arg(Nr(dok));
    EXPECT_TRUE(okna.messages().empty()) << okna.lastText().toStdString();
    ASSERT_NE(serv->Powiadomienie(), nullptr);
    EXPECT_EQ(serv->Powiadomienie()->text(), przy_starcie);
    EXPECT_TRUE(W_dzienniku(przy_starcie));
    EXPECT_TRUE(serv->ServerSocket1.isListening());

    TWydruki wydruki(
        serv->IBDatabase1, serv->IBTransaction1, serv->Query1, TIKPAR_SO, 3, [](const QString&) {}, 300);
    EXPECT_TRUE(wydruki.Rozstrzygnij(dok, true));
    EXPECT_EQ(Znaczniki(dok), "F|*");
    EXPECT_EQ(Stan_druku(dok), "");
    EXPECT_FALSE(wydruki.Rozstrzygnij(dok, false));
    EXPECT_EQ(drukarka.received(), "");
}

// Marks that wait are asked about at a close, survive the end of the process, land at the next
// start, and never cover lines changed since the print.
TEST_F(Serwer, WaitingMarksSurviveTheProcessAndNeverCoverAnEdit) {
    const int zmieniany = Dokument(), drugi = Dokument();
    const int linia = Pozycja(zmieniany, 1, 0, 1, 5, 0, "A");
    Pozycja(zmieniany, 2, 0, 1, 6, 0, "A");
    const int linia2 = Pozycja(drugi, 1, 0, 1, 7, 0, "A");
    db::Query blokada(Proc->IBDatabase1, Proc->IBTransaction2);
    Proc->IBTransaction2.ensureStarted();
    blokada.setSql("update L_POZDOK set UWAGI_POZ = 'x' where ID_POZDOK = :P or ID_POZDOK = :Q");
    blokada.bind("P", linia);
    blokada.bind("Q", linia2);
    blokada.execute();
    Wyslij({QByteArray::number(zmieniany)});
    Wyslij({QByteArray::number(drugi)});
    EXPECT_EQ(Znaczniki(zmieniany), "D|..");
    EXPECT_EQ(Stan_druku(zmieniany), "W");
    EXPECT_EQ(Stan_druku(drugi), "W");

    okna.clear();
    okna.queue(msg::Answer::No);
    EXPECT_FALSE(serv->close());
    ASSERT_EQ(okna.messages().size(), 1u);
    EXPECT_EQ(okna.messages()[0].kind, msg::Kind::Warning);
    EXPECT_EQ(okna.messages()[0].text,
              QString("Paragony dokumentów %1, %2 zostały wydrukowane, a ich oznaczenie w bazie danych czeka; zostanie "
                      "ponowione przy następnym uruchomieniu programu.\n" +
                      Zamkniecie)
                  .arg(Nr(zmieniany))
                  .arg(Nr(drugi)));

    // The process ends (as after a kill) while the lines are held; one of them is then changed.
    serv.reset();
    blokada.setSql("update L_POZDOK set ILOSC = 2 where ID_POZDOK = :P");
    blokada.bind("P", linia);
    blokada.execute();
    Proc->IBTransaction2.commit();

    okna.clear();
    Uruchom(Ustawienia());
    EXPECT_EQ(Znaczniki(drugi), "F|*");
    EXPECT_EQ(Stan_druku(drugi), "");
    EXPECT_TRUE(W_dzienniku(QString("Dokument %1 został oznaczony jako wydrukowany.").arg(Nr(drugi))));
    EXPECT_EQ(Znaczniki(zmieniany), "D|..");
    EXPECT_EQ(Stan_druku(zmieniany), "Z");
    EXPECT_TRUE(W_dzienniku(QString("Paragon dokumentu %1 został wydrukowany, ale dokument zmieniono przed zapisaniem "
                                    "znaczników: dokument nie został oznaczony; decyzja należy do operatora.")
                                .arg(Nr(zmieniany))));
    EXPECT_TRUE(okna.messages().empty()) << okna.lastText().toStdString();
    ASSERT_NE(serv->Powiadomienie(), nullptr);
    EXPECT_TRUE(serv->Powiadomienie()->text().startsWith(
        QString("Dokumenty ze znacznikiem drukowania: %1.").arg(Nr(zmieniany))));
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
    EXPECT_EQ(ramki[1].payload, "1$lKawa \\ P#rAE \\ 9 A-0.01-\r1 k g\r /5.00/5.00/");
    const std::string odebrane = drukarka.received();
    EXPECT_EQ(std::count(odebrane.begin(), odebrane.end(), '\x1B'), 6) << "only the frames' own ESC bytes";
    EXPECT_EQ(Znaczniki(dok), "F|*");
    EXPECT_TRUE(W_dzienniku(
        QString("Dokument %1, pozycja 1: znaki sterujące w nazwie, jednostce lub kodzie VAT zastąpiono spacjami.")
            .arg(Nr(dok))));
    EXPECT_TRUE(W_dzienniku(
        QString("Dokument %1, pozycja 1: znak \"/\" w nazwie lub jednostce zastąpiono znakiem \"-\".").arg(Nr(dok))));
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
        EXPECT_TRUE(W_dzienniku(QString(p.dziennik).arg(Nr(dok))));
    }
}

// What the printer cannot or must not take is refused before the first byte: lines or totals of
// 0,00, a "/" in the VAT code, and documents that are no receipts (a purchase invoice).
TEST_F(Serwer, DocumentsThePrinterMustNotTakeAreRefusedBeforeAnythingIsSent) {
    struct Linia {
        double wart_jb, upust;
        const char* vat;
    };
    struct Przypadek {
        const char* opis;
        const char* typ;
        std::vector<Linia> linie;
        const char* dziennik;
    };
    const std::vector<Przypadek> przypadki = {
        {"price 0,00",
         "PA",
         {{5, 0, "A"}, {0, 0, "A"}},
         "Paragon dokumentu %1 nie został wydrukowany: pozycja 2 ma wartość 0,00."},
        {"discount 100 %",
         "PA",
         {{5, 100, "A"}},
         "Paragon dokumentu %1 nie został wydrukowany: pozycja 1 ma wartość 0,00."},
        {"total 0,00",
         "PA",
         {{5, 0, "A"}, {-5, 0, "A"}},
         "Paragon dokumentu %1 nie został wydrukowany: suma paragonu wynosi 0,00."},
        {"VAT code with a slash",
         "PA",
         {{5, 0, "/"}},
         "Paragon dokumentu %1 nie został wydrukowany: nieprawidłowy kod VAT \"/\" pozycji 1."},
        {"purchase invoice",
         "FZ",
         {{5, 0, "A"}},
         "Dokument %1 nie jest paragonem ani fakturą sprzedaży: nie zostanie wydrukowany na drukarce fiskalnej."},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const int dok = Wstaw("insert into L_DOKUMENTY (TYP_DOK, CALY_NR) values (:T, 'X/1/2024') returning ID_DOK",
                              {{"T", QString(p.typ)}}, "ID_DOK");
        numery[dok] = "X/1/2024";
        QString puste;
        for (size_t i = 0; i < p.linie.size(); ++i) {
            Pozycja(dok, int(i) + 1, 0, 1, p.linie[i].wart_jb, p.linie[i].upust, p.linie[i].vat);
            puste += ".";
        }
        Wyslij({QByteArray::number(dok)});
        EXPECT_EQ(drukarka.received(), "");
        EXPECT_EQ(Znaczniki(dok), "|" + puste);
        EXPECT_EQ(Stan_druku(dok), "");
        EXPECT_TRUE(W_dzienniku(QString(p.dziennik).arg(Nr(dok)))) << serv->Linie_dziennika().join("\n").toStdString();
    }
    // A sales invoice is routed to the printer.
    const int faktura =
        Wstaw("insert into L_DOKUMENTY (TYP_DOK, CALY_NR) values ('FS', 'FS/1/2024') returning ID_DOK", {}, "ID_DOK");
    Pozycja(faktura, 1, 0, 1, 5, 0, "A");
    Wyslij({QByteArray::number(faktura)});
    EXPECT_EQ(Znaczniki(faktura), "F|*");
}

// Daily reports one at a time: repeats while one waits are dropped; one asked again within the
// minute waits for the operator's answer here, without holding up other requests.
TEST_F(Serwer, ARepeatedDailyReportAsksTheOperatorWithoutStoppingTheServer) {
    const int dok = Dokument();
    Pozycja(dok, 1, 0, 1, 5, 0, "A");
    Wyslij({"d"});
    ASSERT_EQ(Ladunki(), std::vector<std::string>{"#r"});
    Wyslij({"d"});
    QMessageBox* pytanie = serv->Pytanie_o_wydruk();
    ASSERT_NE(pytanie, nullptr);
    EXPECT_FALSE(pytanie->isModal());
    EXPECT_TRUE(pytanie->text().startsWith("Raport dobowy został wydrukowany o "));
    Wyslij({"d"});
    EXPECT_TRUE(Jest_w_dzienniku("Zlecenie dołączone do pytania o powtórny wydruk"));
    Wyslij({QByteArray::number(dok)});  // served while the question waits
    EXPECT_EQ(Znaczniki(dok), "F|*");
    EXPECT_EQ(drukarka.frames().size(), 4u);

    drukarka.clear();
    pytanie->button(QMessageBox::No)->click();
    EXPECT_TRUE(Czekaj([&] { return serv->Pytanie_o_wydruk() == nullptr; }, 2000));
    Pauza(200);
    EXPECT_EQ(drukarka.received(), "");
    EXPECT_TRUE(W_dzienniku("Powtórny raport dobowy nie został wydrukowany (zleceń: 2)."));

    Wyslij({"d"});
    ASSERT_NE(serv->Pytanie_o_wydruk(), nullptr);
    serv->Pytanie_o_wydruk()->button(QMessageBox::Yes)->click();
    EXPECT_TRUE(Czekaj([&] { return drukarka.frames().size() == 1; }, 5000));
    EXPECT_EQ(Ladunki(), std::vector<std::string>{"#r"});
    EXPECT_TRUE(okna.messages().empty()) << okna.lastText().toStdString();
}

// Daily reports as the printer should get them: one the printer refused opens no repeat question
// and is shown; a repeat within the window asks once, and a request while the question is open
// joins it; once the window has passed unanswered the question goes and the next
// request prints.
TEST_F(Serwer, DailyReportsReachThePrinterExactlyAsTheyShould) {
    enum class Odpowiedz { Brak, Tak, Nie, Wygasa };
    struct Przypadek {
        const char* opis;
        bool odmowa_pierwszego;
        int zadan;  // requests sent one after another
        Odpowiedz odpowiedz;
        int raportow;  // reports the printer takes
        const char* powiadomienie;
    };
    const Przypadek przypadki[] = {
        {"refused, then asked again", true, 2, Odpowiedz::Brak, 1,
         "Raport dobowy nie został wydrukowany: drukarka nie przyjęła polecenia."},
        {"twice within the window, No", false, 2, Odpowiedz::Nie, 1, nullptr},
        {"twice within the window, Yes", false, 2, Odpowiedz::Tak, 2, nullptr},
        {"a third while the question is open, Yes", false, 3, Odpowiedz::Tak, 2, nullptr},
        {"a third while the question is open, No", false, 3, Odpowiedz::Nie, 1, nullptr},
        {"the window passes unanswered, then asked again", false, 2, Odpowiedz::Wygasa, 2,
         "Pytanie o powtórny raport dobowy pozostało bez odpowiedzi"},
    };
    const auto raporty = [this] {
        const std::vector<std::string> l = Ladunki();
        return int(std::count(l.begin(), l.end(), std::string("#r")));
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        Ustawienia_bonkas u = Ustawienia();
        u.powtorka_raportu_ms = 1500;
        Uruchom(u);
        drukarka.clear();
        drukarka.set_error(p.odmowa_pierwszego);
        Wyslij({"d"});
        drukarka.set_error(false);
        for (int i = 1; i < p.zadan; ++i) Wyslij({"d"});
        QMessageBox* pytanie = serv->Pytanie_o_wydruk();
        if (p.odpowiedz == Odpowiedz::Brak) {
            EXPECT_EQ(pytanie, nullptr);
        } else {
            ASSERT_NE(pytanie, nullptr);
            EXPECT_TRUE(pytanie->text().startsWith("Raport dobowy został wydrukowany o "));
        }
        switch (p.odpowiedz) {
        case Odpowiedz::Brak: break;
        case Odpowiedz::Tak: pytanie->button(QMessageBox::Yes)->click(); break;
        case Odpowiedz::Nie: pytanie->button(QMessageBox::No)->click(); break;
        case Odpowiedz::Wygasa:
            ASSERT_TRUE(Czekaj([&] { return serv->Pytanie_o_wydruk() == nullptr; }, 5000));
            Wyslij({"d"});
            EXPECT_EQ(serv->Pytanie_o_wydruk(), nullptr);
            break;
        }
        Czekaj([&] { return raporty() >= p.raportow; }, 5000);
        Pauza(300);
        EXPECT_EQ(raporty(), p.raportow);
        if (p.powiadomienie) {
            ASSERT_NE(serv->Powiadomienie(), nullptr);
            EXPECT_TRUE(serv->Powiadomienie()->text().contains(p.powiadomienie))
                << serv->Powiadomienie()->text().toStdString();
        }
        EXPECT_TRUE(okna.messages().empty()) << okna.lastText().toStdString();
    }
}

// One question per print at a time, whatever arrives while it is open: requests for the report
// asked about join its question (one box, one answer for them all, one reprint at most); a
// question about another print waits and comes after the answer, or after the first question's
// time has passed.
TEST_F(Serwer, OneQuestionPerPrintAtATime) {
    enum class Odpowiedz { Tak, Nie, Wygasa };
    const struct {
        const char* opis;
        Odpowiedz odpowiedz;
        int raportow;
        const char* wpis;
    } przypadki[] = {
        {"Yes", Odpowiedz::Tak, 2, "Powtórny raport dobowy zostanie wydrukowany raz (zleceń: 3)."},
        {"No", Odpowiedz::Nie, 1, "Powtórny raport dobowy nie został wydrukowany (zleceń: 3)."},
        {"left unanswered", Odpowiedz::Wygasa, 1, "Pytanie o powtórny raport dobowy pozostało bez odpowiedzi"},
    };
    // Boxes shown: questions only, or all (a notice stacked over the question among them).
    const auto pytania = [](bool wszystkie = false) {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            const auto* b = qobject_cast<QMessageBox*>(w);
            if (b && b->isVisible() && (wszystkie || b->icon() == QMessageBox::Question)) ++n;
        }
        return n;
    };
    const auto raporty = [this] {
        const std::vector<std::string> l = Ladunki();
        return int(std::count(l.begin(), l.end(), std::string("#r")));
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        Ustawienia_bonkas u = Ustawienia();
        u.powtorka_raportu_ms = 4000;
        Uruchom(u);
        drukarka.clear();
        Wyslij({"d"});
        Wyslij({"d"});
        const QPointer<QMessageBox> pytanie = serv->Pytanie_o_wydruk();
        ASSERT_TRUE(pytanie);
        std::vector<bool> inne;  // the answers to the other print's question
        serv->Zapytaj_o_wydruk(
            "paragon 7", "Czy wydrukować ponownie paragon dokumentu 7 ?", 60000,
            [&](bool tak, int zadan) {
                inne.push_back(tak);
                EXPECT_EQ(zadan, 1);
            },
            [](int) { ADD_FAILURE() << "the other print's question went unasked"; });
        Wyslij({"d"});
        Wyslij({"d"});
        EXPECT_EQ(serv->Pytanie_o_wydruk(), pytanie.data());
        EXPECT_EQ(pytania(true), 1);
        EXPECT_TRUE(pytanie->text().endsWith("\n\nZleceń czekających na tę odpowiedź: 3."))
            << pytanie->text().toStdString();
        switch (p.odpowiedz) {
        case Odpowiedz::Tak: pytanie->button(QMessageBox::Yes)->click(); break;
        case Odpowiedz::Nie: pytanie->button(QMessageBox::No)->click(); break;
        case Odpowiedz::Wygasa: break;
        }
        ASSERT_TRUE(Czekaj([&] { return serv->Pytanie_o_wydruk() && serv->Pytanie_o_wydruk() != pytanie; }, 6000));
        EXPECT_EQ(serv->Pytanie_o_wydruk()->text(), "Czy wydrukować ponownie paragon dokumentu 7 ?");
        Czekaj([&] { return raporty() >= p.raportow; }, 5000);
        Pauza(300);
        EXPECT_EQ(raporty(), p.raportow);
        EXPECT_EQ(pytania(), 1);
        EXPECT_TRUE(inne.empty());
        const QStringList dziennik = serv->Linie_dziennika();
        EXPECT_EQ(
            std::count_if(dziennik.begin(), dziennik.end(), [&](const QString& l) { return l.startsWith(p.wpis); }), 1);

        serv->Pytanie_o_wydruk()->button(QMessageBox::Yes)->click();
        EXPECT_TRUE(Czekaj([&] { return serv->Pytanie_o_wydruk() == nullptr; }, 2000));
        Pauza(100);
        EXPECT_EQ(inne, std::vector<bool>{true});
        EXPECT_EQ(pytania(), 0);
    }
}

// A receipt whose closing the printer never confirmed keeps the printer in its transaction: the
// next receipt sends no cancel while that mark stands (the operator decides), and once the
// operator has settled it the open receipt is cancelled and the next one prints.
TEST_F(Serwer, NoCancelWhileAnEarlierClosingIsUnconfirmed) {
    const int pierwszy = Dokument(), drugi = Dokument();
    Pozycja(pierwszy, 1, 0, 1, 5, 0, "A");
    Pozycja(drugi, 1, 0, 1, 6, 0, "A");
    drukarka.set_busy_after_closing(std::chrono::milliseconds(-1));
    Wyslij({QByteArray::number(pierwszy)});
    ASSERT_EQ(Stan_druku(pierwszy), "D");
    drukarka.set_busy_after_closing(std::chrono::milliseconds(0));

    struct Krok {
        const char* opis;
        bool rozstrzygniety;  // the operator has settled the first
        int anulowania;
        const char* znaczniki;
    };
    const Krok kroki[] = {
        {"the earlier closing unconfirmed", false, 0, "|."},
        {"the earlier one settled by the operator", true, 1, "F|*"},
    };
    for (const Krok& k : kroki) {
        SCOPED_TRACE(k.opis);
        if (k.rozstrzygniety) {
            Stanowisko st{Proc->IBDatabase1, Proc->IBTransaction2, "ABC", "INNYKOMP", "N"};
            Proc->IBTransaction2.ensureStarted();
            ASSERT_TRUE(Rozstrzygnij_druk_fisk(st, pierwszy, false));
            Proc->IBTransaction2.commit();
        }
        drukarka.clear();
        Wyslij({QByteArray::number(drugi)});
        EXPECT_EQ(drukarka.cancellations(), k.anulowania);
        EXPECT_EQ(Znaczniki(drugi), k.znaczniki);
    }
    EXPECT_TRUE(W_dzienniku(QString("Paragon dokumentu %1 nie został wydrukowany: drukarka nie przyjęła początku "
                                    "paragonu, a zamknięcie paragonu dokumentu %2 nie zostało potwierdzone: otwarty "
                                    "paragon nie zostanie anulowany, dopóki operator nie rozstrzygnie tamtego "
                                    "wydruku. Zleć wydruk dokumentu %2 ponownie i odpowiedz, czy jego paragon został "
                                    "wydrukowany; potem zleć ten paragon ponownie.")
                                .arg(Nr(drugi), Nr(pierwszy))));
}

// The close question left open stops no print: a request sent while it waits is printed.
TEST_F(Serwer, TheCloseQuestionLeftOpenStopsNoPrint) {
    const int dok = Dokument();
    Pozycja(dok, 1, 0, 1, 5, 0, "A");
    okna.queue(msg::Answer::No);
    okna.onMessage = [&](const msg::Message&) {
        okna.onMessage = {};
        Wyslij({QByteArray::number(dok)});
        Czekaj([&] { return Znaczniki(dok) == "F|*"; }, 10000);
    };
    EXPECT_FALSE(serv->close());
    EXPECT_EQ(Znaczniki(dok), "F|*");
}

TEST_F(Serwer, TheWindowHasATitleAndClosesFromItself) {
    EXPECT_EQ(serv->windowTitle(), "Bonkas – serwer drukarki fiskalnej");
    ASSERT_NE(serv->Zamknij, nullptr);
    EXPECT_TRUE(serv->rect().contains(serv->Zamknij->geometry()));
    okna.queue(msg::Answer::No);
    serv->Zamknij->click();
    ASSERT_EQ(okna.messages().size(), 1u);
    EXPECT_EQ(okna.messages()[0].text, Zamkniecie);
}

TEST_F(Serwer, TheLogKeepsItsLastLines) {
    for (int i = 0; i < 6000; ++i) serv->Dopisz(QString::number(i));
    const QStringList log = serv->Linie_dziennika();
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
    EXPECT_EQ(okna.messages()[0].text, Zamkniecie);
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

// Every request is answered on its connection: taken into the queue, or refused with the reason;
// a question about a print ("s" and the key) is answered at once, also while a receipt prints:
// printing, waiting (in the queue, or arrived and not yet read), refused and why, or unknown.
TEST_F(Serwer, EveryRequestIsAnsweredAndAPrintIsToldAlsoDuringAJob) {
    const int dlugi = Dokument(), czekajacy = Dokument(), zerowy = Dokument();
    for (int i = 1; i <= 3; ++i) Pozycja(dlugi, i, 0, 1, 5, 0, "A");
    Pozycja(czekajacy, 1, 0, 1, 6, 0, "A");
    Pozycja(zerowy, 1, 0, 1, 0, 0, "A");
    drukarka.set_line_time(1000ms);
    const quint16 port = serv->Port_tcp();
    const auto klucz = [](int dok) { return QByteArray::number(dok); };
    struct Krok {
        QByteArray tekst;
        QByteArray odpowiedz;
        qint64 ms = 0;
    };
    std::vector<Krok> w_trakcie;
    std::atomic<bool> gotowe{false};
    QByteArray przyjety, zapytany;
    std::thread klient([&] {
        przyjety = Zapytanie(port, klucz(dlugi));
        while (drukarka.frames().empty()) std::this_thread::sleep_for(10ms);
        // While the receipt prints, the server's loop stands still.
        std::thread czekajacy_klient([&] { zapytany = Zapytanie(port, klucz(czekajacy), 15000); });
        std::this_thread::sleep_for(400ms);
        for (const QByteArray& t : {"s" + klucz(dlugi), "s" + klucz(czekajacy), QByteArray("s999999")}) {
            QElapsedTimer czas;
            czas.start();
            const QByteArray o = Zapytanie(port, t);
            w_trakcie.push_back({t, o, czas.elapsed()});
        }
        czekajacy_klient.join();
        gotowe = true;
    });
    ASSERT_TRUE(Czekaj([&] { return gotowe.load(); }, 30000));
    klient.join();
    EXPECT_EQ(przyjety, "+ Zadanie przyjęte do kolejki.\n");
    EXPECT_EQ(zapytany, "+ Zadanie przyjęte do kolejki.\n");
    ASSERT_EQ(w_trakcie.size(), 3u);
    EXPECT_TRUE(w_trakcie[0].odpowiedz.startsWith("D ")) << w_trakcie[0].odpowiedz.toStdString();
    EXPECT_TRUE(w_trakcie[1].odpowiedz.startsWith("K ")) << w_trakcie[1].odpowiedz.toStdString();
    EXPECT_TRUE(w_trakcie[2].odpowiedz.startsWith("N ")) << w_trakcie[2].odpowiedz.toStdString();
    for (const Krok& k : w_trakcie) EXPECT_LT(k.ms, 1000) << k.tekst.toStdString() << " waited for the job";
    EXPECT_FALSE(Jest_w_dzienniku("s" + QString::number(dlugi))) << "a question was logged as a request";
    ASSERT_TRUE(Czekaj([&] { return Znaczniki(czekajacy) == "F|*"; }, 20000));
    EXPECT_EQ(Znaczniki(dlugi), "F|***");

    // After the job, from the loop: printed, refused with its reason.
    QByteArray po_wydruku, odmowa, po_odmowie;
    gotowe = false;
    std::thread drugi([&] {
        po_wydruku = Zapytanie(port, "s" + klucz(dlugi));
        odmowa = Zapytanie(port, klucz(zerowy));
        // Waiting, then begun, then refused by its job.
        for (int i = 0; i < 100 && (po_odmowie.isEmpty() || po_odmowie.startsWith("K ")); ++i) {
            if (!po_odmowie.isEmpty()) std::this_thread::sleep_for(50ms);
            po_odmowie = Zapytanie(port, "s" + klucz(zerowy));
        }
        gotowe = true;
    });
    ASSERT_TRUE(Czekaj([&] { return gotowe.load(); }, 20000));
    drugi.join();
    EXPECT_EQ(po_wydruku, QString("Z Paragon dokumentu %1 wydrukowany.\n").arg(Nr(dlugi)).toUtf8());
    const QByteArray powod =
        QString("Paragon dokumentu %1 nie został wydrukowany: pozycja 1 ma wartość 0,00.").arg(Nr(zerowy)).toUtf8();
    EXPECT_EQ(odmowa, "+ Zadanie przyjęte do kolejki.\n");  // refused by its job, not at the door
    EXPECT_EQ(po_odmowie, "O " + powod + "\n");
    // A request refused at the door says why.
    QByteArray nieprawidlowe;
    gotowe = false;
    std::thread trzeci([&] {
        nieprawidlowe = Zapytanie(port, "12x");
        gotowe = true;
    });
    ASSERT_TRUE(Czekaj([&] { return gotowe.load(); }, 10000));
    trzeci.join();
    EXPECT_EQ(nieprawidlowe, "- Nieprawidłowe zadanie: odrzucone.\n");
}

// Started while its database is away, it listens and refuses every request with a log line and its
// reason (never serving with a port it has not read), keeps trying, and serves once the database
// is there; a wrong port setting read then ends it.
TEST_F(Serwer, WithoutItsDatabaseItRefusesEveryRequestUntilItConnects) {
    struct Przypadek {
        const char* opis;
        int port;
        bool serwuje;
    };
    const Przypadek przypadki[] = {{"the database comes", 3, true}, {"it comes with a wrong port", 12, false}};
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        serv.reset();
        okna.clear();
        drukarka.clear();
        QTemporaryDir folder;
        const QString plik = folder.filePath("hotel.fdb");
        Ustawienia_bonkas u = Ustawienia();
        u.baza = testdb::localParams(plik);
        u.ponawianie_polaczenia_ms = 200;
        serv = std::make_unique<TServ>(u);
        QObject::connect(serv.get(), &TServ::Zadanie_zakonczone, [this] { ++zakonczone; });
        std::optional<int> koniec;
        QObject::connect(serv.get(), &TServ::Koniec_programu, [&](int kod) { koniec = kod; });
        ASSERT_TRUE(serv->Uruchom());
        EXPECT_TRUE(serv->ServerSocket1.isListening());
        EXPECT_FALSE(serv->Z_baza());
        EXPECT_TRUE(okna.messages().empty()) << "a box waits for a click: " << okna.lastText().toStdString();
        ASSERT_NE(serv->Powiadomienie(), nullptr);
        EXPECT_TRUE(serv->Powiadomienie()->text().startsWith("Nie mogę połączyć się z bazą danych !!!"));
        // The reason, as the other programs of the suite give it at their start.
        EXPECT_TRUE(serv->Powiadomienie()->text().contains("\nBrak pliku bazy danych " + plik + "."))
            << serv->Powiadomienie()->text().toStdString();

        const quint16 port = serv->Port_tcp();
        std::vector<QByteArray> odpowiedzi;
        std::atomic<bool> gotowe{false};
        std::thread klient([&] {
            for (const QByteArray& t : {QByteArray("77"), QByteArray("d"), QByteArray("s77")})
                odpowiedzi.push_back(Zapytanie(port, t));
            gotowe = true;
        });
        ASSERT_TRUE(Czekaj([&] { return gotowe.load(); }, 10000));
        klient.join();
        const QByteArray bez_bazy =
            "Serwer drukarki fiskalnej nie ma połączenia z bazą danych: zadanie odrzucone, nic "
            "nie zostało wydrukowane.\n";
        EXPECT_EQ(odpowiedzi, (std::vector<QByteArray>{"- " + bez_bazy, "- " + bez_bazy, "B " + bez_bazy}));
        EXPECT_TRUE(W_dzienniku("Przyjęto z adresu 127.0.0.1: paragon dokumentu (klucz 77)"));
        EXPECT_EQ(serv->Linie_dziennika().count(QString::fromUtf8(bez_bazy.chopped(1))), 2);
        EXPECT_FALSE(Jest_w_dzienniku("Port COM"));
        EXPECT_EQ(drukarka.received(), "");

        // The database appears where the settings name it (a whole file at once).
        const QString kopia = testdb::freshCopy();
        {
            db::Connection c;
            c.attach(testdb::localParams(kopia));
            db::Transaction t(c);
            db::Query q(c, t);
            t.start();
            q.setSql("update SYSTEM set PORT = :P");
            q.bind("P", p.port);
            q.execute();
            q.setSql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, CALY_NR) values (77, 'PA', 'PA/77/2024')");
            q.execute();
            q.setSql(
                "insert into L_POZDOK (ID_DOK, NR_POZ, ILOSC, WART_JB, UPUST_P, KOD_VAT) values (77, 1, 1, 4, 0, "
                "'A')");
            q.execute();
            t.commit();
            c.detach();
        }
        ASSERT_TRUE(QFile::rename(kopia, plik));
        if (!p.serwuje) {
            ASSERT_TRUE(Czekaj([&] { return koniec.has_value(); }, 5000));
            EXPECT_EQ(*koniec, 1);
            EXPECT_FALSE(serv->ServerSocket1.isListening());
            EXPECT_EQ(okna.lastText(), "Numer portu drukarki fiskalnej w ustawieniach musi być liczbą od 1 do 9.");
            continue;
        }
        ASSERT_TRUE(Czekaj([&] { return serv->Z_baza(); }, 5000)) << serv->Linie_dziennika().join("\n").toStdString();
        EXPECT_TRUE(W_dzienniku("Połączono z bazą danych."));
        EXPECT_TRUE(W_dzienniku("Port COM3"));
        Wyslij({"77"});
        EXPECT_EQ(Ladunki().back(), "1;0$e00A\r4.00/4.00/");
        EXPECT_TRUE(W_dzienniku("Paragon dokumentu PA/77/2024 wydrukowany."));
        EXPECT_FALSE(koniec.has_value());
        serv.reset();  // before its database goes with the folder
    }
}

}  // namespace
