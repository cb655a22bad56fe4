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

        Ustawienia_bonkas u;
        u.baza = testdb::localParams(path);
        u.port_tcp = 0;
        u.biblioteka = TIKPAR_SO;
        u.limit_ciszy_ms = 500;
        serv = std::make_unique<TServ>(u);
        QObject::connect(serv.get(), &TServ::Zadanie_zakonczone, [this] { ++zakonczone; });
        ASSERT_TRUE(serv->Uruchom()) << okna.lastText().toStdString();
        ASSERT_EQ(serv->Dziennik(), QStringList({"Port COM3", "Oczekiwanie..."}));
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
        return Wstaw("insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, KOD_VAT) values ('T', :K, :N, :J, 'A') "
                     "returning ID_TW",
                     {{"K", kod}, {"N", nazwa}, {"J", jednostka}}, "ID_TW");
    }
    int Dokument() {
        return Wstaw("insert into L_DOKUMENTY (TYP_DOK, CALY_NR) values ('PA', 'PA/1/2024') returning ID_DOK", {},
                     "ID_DOK");
    }
    int Pozycja(int dok, int nr, int tw, double ilosc, double wart_jb, double upust, const QString& vat) {
        return Wstaw("insert into L_POZDOK (ID_DOK, NR_POZ, ID_TW, ILOSC, WART_JB, UPUST_P, KOD_VAT) "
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
    Wyslij({klucz}, false);  // never closed: the server gives up instead of guessing it is whole
    const int przed = zakonczone;
    serv->Obsluz_zadanie(QHostAddress("203.0.113.7"), klucz);
    EXPECT_EQ(zakonczone, przed + 1);
    Pauza(300);

    EXPECT_EQ(drukarka.received(), "");
    EXPECT_EQ(Znaczniki(dok), "|.");
    const QStringList log = serv->Dziennik();
    EXPECT_EQ(log.count("Nieprawidłowe zadanie: odrzucone."), 2);
    EXPECT_TRUE(W_dzienniku("Zbyt długie zadanie z adresu 127.0.0.1: odrzucone."));
    EXPECT_TRUE(W_dzienniku("Niepełne zadanie z adresu 127.0.0.1 (połączenie nie zostało zamknięte): odrzucone."));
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

TEST_F(Serwer, BothMarksOrNeither) {
    const int dok = Dokument();
    const int linia = Pozycja(dok, 1, 0, 1, 5, 0, "A");
    // Another workstation holds the line: the second marking statement meets the lock.
    db::Query blokada(Proc->IBDatabase1, Proc->IBTransaction2);
    Proc->IBTransaction2.ensureStarted();
    blokada.setSql("update L_POZDOK set UWAGI_POZ = 'x' where ID_POZDOK = :P");
    blokada.bind("P", linia);
    blokada.execute();

    Wyslij({QByteArray::number(dok)});
    Proc->IBTransaction2.rollback();

    EXPECT_EQ(Ladunki().back(), "1;0$e00A\r5.00/5.00/");
    EXPECT_EQ(Znaczniki(dok), "|.");
    ASSERT_EQ(okna.messages().size(), 1u);
    EXPECT_TRUE(okna.lastText().contains("update L_POZDOK set F = '*'"));
    bool zapisane = false;
    for (const QString& l : serv->Dziennik())
        zapisane |= l.startsWith(QString("Paragon dokumentu %1 został wydrukowany, ale nie został oznaczony").arg(dok));
    EXPECT_TRUE(zapisane);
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
