// The fiscal print client against the fiscal print server over 127.0.0.1, with the printer
// simulator on a pseudo-terminal and a fresh database.
#include "core/Procedury.h"
#include "core/Ustawienia.h"
#include "documents/Druk_paragon.h"
#include "fiscal_server/ui/Okno_server.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"
#include "tests/support/printer_sim/PrinterSim.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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

TEST(Druk_paragon, RequestTexts) {
    struct Przypadek {
        int rodzaj;
        QByteArray tekst;
    };
    const Przypadek przypadki[] = {
        {1, "57"}, {2, "57"}, {11, "d"}, {12, "p2004-05-01x2004-05-31"}, {13, "k2004-05-01x2004-05-31"},
        {0, ""},   {3, ""},
    };
    for (const Przypadek& p : przypadki)
        EXPECT_EQ(Tekst_zadania_fisk(p.rodzaj, 57, "2004-05-01", "2004-05-31"), p.tekst) << p.rodzaj;
}

// "&OK" on a document whose print the server may hold: never a question while the server says the
// print is its own (printing, or its outcome waiting for the database), however old the mark; a
// question at once when the server says it is not, however fresh; when the server is silent, a
// fresh mark is refused as printing and an old one asked about in words that say it may still be
// printing.
TEST(Druk_paragon, TheQuestionFollowsWhatTheServerSays) {
    using O = Odpowiedz_fisk;
    const O::Kod kody[] = {O::Drukuje,    O::Wynik_czeka, O::W_kolejce, O::Odmowa,
                           O::Zakonczony, O::Nieznany,    O::Bez_bazy,  O::Brak};
    for (const Stan_druku_fisk::Stan stan : {Stan_druku_fisk::Drukowany, Stan_druku_fisk::Niepotwierdzony}) {
        for (const O::Kod kod : kody) {
            SCOPED_TRACE(QString("state %1, answer '%2'").arg(int(stan)).arg(QChar(kod ? kod : '0')).toStdString());
            Stan_druku_fisk s;
            s.stan = stan;
            s.caly_nr = "PA/3/2024";
            const Ocena_druku o = Ocen_druk(s, {kod, "tekst"});
            const bool swoj = kod == O::Drukuje || kod == O::Wynik_czeka;
            const bool milczy = kod == O::Brak;
            const bool pytanie = !swoj && !(milczy && stan == Stan_druku_fisk::Drukowany);
            EXPECT_EQ(o.rodzaj, pytanie ? Ocena_druku::Pytanie : Ocena_druku::Odmowa);
            EXPECT_EQ(o.niepewne, pytanie && milczy);
            EXPECT_TRUE(o.tekst.contains("PA/3/2024")) << o.tekst.toStdString();
            if (o.niepewne) EXPECT_TRUE(o.tekst.contains("paragon może być jeszcze drukowany"));
        }
    }
}

// A plain server on the configured port receives each request whole and alone on its connection,
// and the client takes its answer for what it is: taken (sent), refused with the server's reason,
// a connection dropped without an answer (a flood from the same address, a server that lost it)
// as not printed, and a server busy with a print that answers late as sent.
TEST(Druk_paragon, TheWireCarriesExactlyTheRequestTextsAndTheAnswerDecides) {
    enum class Serwer { Przyjmuje, Odrzuca, Zamyka, Zrywa, Milczy };
    struct Przypadek {
        const char* opis;
        Serwer serwer;
        bool wyslany;           // Wyslano, else Blad
        const char* w_bledzie;  // the message holds this
    };
    const Przypadek przypadki[] = {
        {"taken into the queue", Serwer::Przyjmuje, true, ""},
        {"refused", Serwer::Odrzuca, false, "serwer odrzucił zadanie: Zbyt wiele zadań w kolejce"},
        {"closed without an answer", Serwer::Zamyka, false, "serwer zamknął połączenie, nie przyjmując zadania"},
        {"cut without an answer", Serwer::Zrywa, false, "Nie można wysłać zadania"},
        {"answered late", Serwer::Milczy, true, ""},
    };
    const int gniazdo = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(gniazdo, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(gniazdo, 16), 0);
    socklen_t dl = sizeof a;
    ::getsockname(gniazdo, reinterpret_cast<sockaddr*>(&a), &dl);
    std::mutex m;
    QList<QByteArray> odebrane;
    std::atomic<int> rodzaj{0};
    std::atomic<bool> koniec{false};
    std::thread serwer([&] {
        while (!koniec) {
            pollfd p{gniazdo, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int d = ::accept(gniazdo, nullptr, nullptr);
            if (d < 0) continue;
            QByteArray tekst;
            char bufor[64];
            for (ssize_t n; (n = ::recv(d, bufor, sizeof bufor, 0)) > 0;) tekst.append(bufor, int(n));
            {
                std::lock_guard l(m);
                odebrane << tekst;
            }
            const QByteArray przyjete = "+ Zadanie przyjęte do kolejki.\n", odmowa = "- Zbyt wiele zadań w kolejce.\n";
            switch (Serwer(rodzaj.load())) {
            case Serwer::Przyjmuje: (void)::send(d, przyjete.constData(), size_t(przyjete.size()), MSG_NOSIGNAL); break;
            case Serwer::Odrzuca: (void)::send(d, odmowa.constData(), size_t(odmowa.size()), MSG_NOSIGNAL); break;
            case Serwer::Zamyka: break;
            case Serwer::Zrywa: {
                const linger l{1, 0};  // closed with a reset
                ::setsockopt(d, SOL_SOCKET, SO_LINGER, &l, sizeof l);
                break;
            }
            case Serwer::Milczy: std::this_thread::sleep_for(1500ms); break;
            }
            ::close(d);
        }
    });
    Komputer_drukarki_fisk = QStringLiteral("127.0.0.1");
    Klient_fisk().Port = ntohs(a.sin_port);
    Klient_fisk().Limit_odpowiedzi_ms = 500;
    QList<QByteArray> wyslane;
    QStringList bledy;
    QObject odbiorca;
    QObject::connect(&Klient_fisk(), &TKlient_fisk::Wyslano, &odbiorca, [&](const QByteArray& t) { wyslane << t; });
    QObject::connect(&Klient_fisk(), &TKlient_fisk::Blad, &odbiorca, [&](const QString& k) { bledy << k; });
    msg::MessageRecorder okna;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        rodzaj = int(p.serwer);
        wyslane.clear();
        bledy.clear();
        Zadaj_paragon(1, 57);
        ASSERT_TRUE(Czekaj([&] { return !wyslane.isEmpty() || !bledy.isEmpty(); }, 10000));
        EXPECT_EQ(wyslane.size(), p.wyslany ? 1 : 0);
        if (!p.wyslany) {
            ASSERT_EQ(bledy.size(), 1);
            EXPECT_TRUE(bledy[0].contains(p.w_bledzie)) << bledy[0].toStdString();
            EXPECT_TRUE(bledy[0].endsWith("Dokument nie został wydrukowany na drukarce fiskalnej."));
        }
    }
    // Each kind of request, alone on its connection, exactly as its text.
    rodzaj = int(Serwer::Przyjmuje);
    {
        std::lock_guard l(m);
        odebrane.clear();
    }
    wyslane.clear();
    Zadaj_paragon(1, 57);
    Zadaj_raport_dobowy();
    Zadaj_raport_okresowy("2004-05-01", "2004-05-31", 1);
    Zadaj_raport_okresowy("2004-05-01", "2004-05-31", 0);
    EXPECT_TRUE(Czekaj([&] { return wyslane.size() == 4; }, 10000));
    {
        std::lock_guard l(m);
        EXPECT_EQ(odebrane, (QList<QByteArray>{"57", "d", "k2004-05-01x2004-05-31", "p2004-05-01x2004-05-31"}));
    }
    koniec = true;
    serwer.join();
    ::close(gniazdo);
    Klient_fisk().Limit_odpowiedzi_ms = 3000;
    Komputer_drukarki_fisk.clear();
}

class Klient : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(drukarka.start(katalog.path().toStdString(), 2));
        qputenv("TIKPAR_DEV_DIR", katalog.path().toUtf8());
        Wykonaj_sql("update SYSTEM set PORT = 2");
        Proc->IBTransaction1.commit();
        Ustawienia_bonkas u;
        u.baza = testdb::localParams(path);
        u.port_tcp = 0;
        u.biblioteka = TIKPAR_SO;
        u.limit_ciszy_ms = 300;
        serv = std::make_unique<TServ>(u);
        ASSERT_TRUE(serv->Uruchom()) << okna.lastText().toStdString();
        Komputer_drukarki_fisk = QStringLiteral("127.0.0.1");
        Klient_fisk().Port = serv->Port_tcp();
    }
    void TearDown() override {
        serv.reset();
        drukarka.stop();
        qunsetenv("TIKPAR_DEV_DIR");
        Komputer_drukarki_fisk.clear();
        DbTest::TearDown();
    }
    int Paragon(double cena = 7.5) {
        Proc->IBTransaction1.ensureStarted();
        Proc->Query4.setSql("insert into L_DOKUMENTY (TYP_DOK, CALY_NR) values ('PA', 'PA/7/2024') returning ID_DOK");
        Proc->Query4.execute();
        const int dok = int(Proc->Query4.value("ID_DOK").toLongLong());
        Proc->Query4.setSql(
            "insert into L_POZDOK (ID_DOK, NR_POZ, ILOSC, WART_JB, UPUST_P, KOD_VAT) "
            "values (:D, 1, 1, :C, 0, 'A')");
        Proc->Query4.bind("D", dok);
        Proc->Query4.bind("C", cena);
        Proc->Query4.execute();
        Proc->IBTransaction1.commit();
        return dok;
    }
    bool Wydrukowany(int dok) {
        const bool w = Dokument_wydrukowany(Proc->IBDatabase1, Proc->IBTransaction1, dok);
        Proc->IBTransaction1.commit();
        return w;
    }

    msg::MessageRecorder okna;
    QTemporaryDir katalog;
    printer_sim::PrinterSim drukarka;
    std::unique_ptr<TServ> serv;
};

// Every kind of mark an interrupted print leaves, answered "Tak" or "Nie" by one workstation and
// then by another on its own connection that was shown the same question: the first answer
// settles it, the second changes nothing.
TEST_F(Klient, TheSecondAnswerToOneQuestionChangesNothing) {
    struct Przypadek {
        const char* opis;
        const char* znacznik;  // %1 the document; empty: DF 'D' alone
    };
    const Przypadek przypadki[] = {
        {"a mark with its time",
         "insert into FISK_DRUK (ID_DOK, STAN, DF, CZAS) values (%1, 'D', '', "
         "current_timestamp - 1)"},
        {"a mark whose time an older program left empty",
         "insert into FISK_DRUK (ID_DOK, STAN, DF, CZAS) values (%1, 'D', '', null)"},
        {"DF 'D' without a mark row", ""},
    };
    db::Connection inny;
    inny.attach(testdb::localParams(path));
    db::Transaction t_inny(inny);
    for (const Przypadek& p : przypadki) {
        for (const bool tak : {true, false}) {
            SCOPED_TRACE(QString("%1, %2").arg(p.opis, tak ? "Tak" : "Nie").toStdString());
            const int dok = Paragon();
            Wykonaj_sql(QString("update L_DOKUMENTY set DF = 'D' where ID_DOK = %1").arg(dok));
            if (*p.znacznik) {
                Wykonaj_sql(QString(p.znacznik).arg(dok));
                Wykonaj_sql(QString("insert into FISK_DRUK_POZ (ID_DOK, ID_POZDOK, NR_POZ, ILOSC, WART_JB, UPUST_P, "
                                    "KOD_VAT) select ID_DOK, ID_POZDOK, NR_POZ, ILOSC, WART_JB, UPUST_P, KOD_VAT from "
                                    "L_POZDOK where ID_DOK = %1")
                                .arg(dok));
            }
            Proc->IBTransaction1.commit();
            Stanowisko a{Proc->IBDatabase1, Proc->IBTransaction2, "ABC", "TESTKOMP.1", "N"};
            Stanowisko b{inny, t_inny, "ABC", "TESTKOMP.2", "N"};
            const Stan_druku_fisk pytanie_a = Stan_druku(a, dok), pytanie_b = Stan_druku(b, dok);
            Proc->IBTransaction2.commit();
            t_inny.commit();
            ASSERT_EQ(pytanie_a.stan, Stan_druku_fisk::Niepotwierdzony);
            EXPECT_TRUE(Rozstrzygnij_pokazany(a, dok, pytanie_a, tak));
            Proc->IBTransaction2.commit();
            EXPECT_FALSE(Rozstrzygnij_pokazany(b, dok, pytanie_b, !tak));
            t_inny.commit();
            EXPECT_EQ(Wydrukowany(dok), tak);
            const Stan_druku_fisk po = Stan_druku(a, dok);
            Proc->IBTransaction2.commit();
            EXPECT_EQ(po.stan, tak ? Stan_druku_fisk::Bez_pozycji : Stan_druku_fisk::Do_wydruku);
        }
    }
    inny.detach();
}

// The receipt request leaves its connection open; the next request closes it and is served too.
TEST_F(Klient, ReceiptThenDailyReport) {
    const int dok = Paragon();
    EXPECT_EQ(Pozycje_do_wydruku(Proc->IBDatabase1, Proc->IBTransaction1, dok), 1);
    QStringList bledy;
    QList<QByteArray> wyslane;
    QObject odbiorca;
    QObject::connect(&Klient_fisk(), &TKlient_fisk::Blad, &odbiorca, [&](const QString& k) { bledy << k; });
    QObject::connect(&Klient_fisk(), &TKlient_fisk::Wyslano, &odbiorca, [&](const QByteArray& t) { wyslane << t; });

    Zadaj_paragon(1, dok);
    EXPECT_EQ(Rodzaj_zadania_fisk, 1);
    ASSERT_TRUE(Czekaj([&] { return Wydrukowany(dok); }, 20000));
    ASSERT_EQ(wyslane.size(), 1);
    EXPECT_EQ(wyslane[0], QByteArray::number(dok));
    EXPECT_TRUE(serv->Linie_dziennika().contains("Przyjęto z adresu 127.0.0.1: paragon dokumentu PA/7/2024"));
    EXPECT_EQ(drukarka.frames().back().payload, "1;0$e00A\r7.50/7.50/");

    drukarka.clear();
    Zadaj_raport_dobowy();
    ASSERT_TRUE(Czekaj([&] { return !drukarka.frames().empty(); }, 10000));
    EXPECT_EQ(drukarka.frames()[0].payload, "#r");
    EXPECT_EQ(wyslane.size(), 2);
    EXPECT_TRUE(bledy.isEmpty());
}

TEST_F(Klient, PeriodicSummaryReportSendsItsDatesAsChosen) {
    Zadaj_raport_okresowy("2024-05-01", "2024-05-31", 1);
    ASSERT_TRUE(Czekaj([&] { return !drukarka.frames().empty(); }, 10000));
    EXPECT_EQ(drukarka.frames()[0].payload, "24;05;01;24;05;31;1#o");
    EXPECT_TRUE(serv->Linie_dziennika().contains(
        "Przyjęto z adresu 127.0.0.1: raport okresowy (podsumowanie) od 2024-05-01 do 2024-05-31"));
}

// No server: the failure is reported and the receipt stays unprinted; no workstation: nothing at all.
TEST_F(Klient, AFailedRequestIsReportedAndNeverTakenAsPrinted) {
    const int dok = Paragon();
    const quint16 port = serv->Port_tcp();
    serv.reset();
    Klient_fisk().Port = port;
    QStringList bledy;
    QList<QByteArray> wyslane;
    QObject odbiorca;
    QObject::connect(&Klient_fisk(), &TKlient_fisk::Blad, &odbiorca, [&](const QString& k) { bledy << k; });
    QObject::connect(&Klient_fisk(), &TKlient_fisk::Wyslano, &odbiorca, [&](const QByteArray& t) { wyslane << t; });

    Zadaj_paragon(1, dok);
    ASSERT_TRUE(Czekaj([&] { return !bledy.isEmpty(); }, 10000));
    EXPECT_TRUE(bledy[0].startsWith("Nie można wysłać zadania do serwera drukarki fiskalnej: "));
    EXPECT_TRUE(bledy[0].endsWith("Dokument nie został wydrukowany na drukarce fiskalnej."));
    EXPECT_TRUE(wyslane.isEmpty());
    EXPECT_FALSE(Wydrukowany(dok));
    EXPECT_EQ(Pozycje_do_wydruku(Proc->IBDatabase1, Proc->IBTransaction1, dok), 1);

    Komputer_drukarki_fisk.clear();
    Zadaj_raport_dobowy();
    Czekaj([] { return false; }, 200);
    EXPECT_EQ(bledy.size(), 1);
    EXPECT_TRUE(wyslane.isEmpty());
    EXPECT_EQ(drukarka.received(), "");
}

// A request the server drops at its connection (more connections from the workstation's own
// address than it takes, as in a flood from it) is told as not printed, never as sent.
TEST_F(Klient, ARequestDroppedAtTheConnectionIsNeverTakenAsSent) {
    serv.reset();
    Ustawienia_bonkas u;
    u.baza = testdb::localParams(path);
    u.port_tcp = 0;
    u.biblioteka = TIKPAR_SO;
    u.limit_ciszy_ms = 300;
    u.limit_polaczenia_ms = 60000;
    u.limit_na_adres = 1;
    serv = std::make_unique<TServ>(u);
    ASSERT_TRUE(serv->Uruchom());
    Klient_fisk().Port = serv->Port_tcp();
    QTcpSocket zajmujacy;  // holds the address's one place, silent
    zajmujacy.connectToHost(QHostAddress::LocalHost, serv->Port_tcp());
    ASSERT_TRUE(zajmujacy.waitForConnected(3000));
    ASSERT_TRUE(Czekaj([&] { return serv->Otwarte_polaczenia() == 1; }, 5000));
    const int dok = Paragon();
    QStringList bledy;
    QList<QByteArray> wyslane;
    QObject odbiorca;
    QObject::connect(&Klient_fisk(), &TKlient_fisk::Blad, &odbiorca, [&](const QString& k) { bledy << k; });
    QObject::connect(&Klient_fisk(), &TKlient_fisk::Wyslano, &odbiorca, [&](const QByteArray& t) { wyslane << t; });
    Zadaj_paragon(1, dok);
    ASSERT_TRUE(Czekaj([&] { return !bledy.isEmpty() || !wyslane.isEmpty(); }, 10000));
    EXPECT_TRUE(wyslane.isEmpty()) << "a dropped request was taken as sent";
    ASSERT_EQ(bledy.size(), 1);
    EXPECT_TRUE(bledy[0].startsWith("Nie można wysłać zadania do serwera drukarki fiskalnej: "))
        << bledy[0].toStdString();
    EXPECT_TRUE(bledy[0].endsWith("Dokument nie został wydrukowany na drukarce fiskalnej."));
    EXPECT_EQ(okna.lastText(), bledy[0]);
    EXPECT_TRUE(serv->Linie_dziennika().contains("Zbyt wiele połączeń z adresu 127.0.0.1: odrzucono połączenie."));
    EXPECT_FALSE(Wydrukowany(dok));
    EXPECT_EQ(drukarka.received(), "");
}

// Requests made at once go one after the other, each with its own text: two receipts, then a
// receipt and a daily report; one beyond the waiting limit is refused with a message.
TEST_F(Klient, RequestsAtOnceAreEachSentAsMadeOrRefused) {
    const int pierwszy = Paragon(7.5), drugi = Paragon(2.25);
    QStringList bledy;
    QList<QByteArray> wyslane;
    QObject odbiorca;
    QObject::connect(&Klient_fisk(), &TKlient_fisk::Blad, &odbiorca, [&](const QString& k) { bledy << k; });
    QObject::connect(&Klient_fisk(), &TKlient_fisk::Wyslano, &odbiorca, [&](const QByteArray& t) { wyslane << t; });

    Zadaj_paragon(1, pierwszy);
    Zadaj_paragon(1, drugi);
    ASSERT_TRUE(Czekaj([&] { return Wydrukowany(pierwszy) && Wydrukowany(drugi); }, 20000));
    EXPECT_EQ(wyslane, (QList<QByteArray>{QByteArray::number(pierwszy), QByteArray::number(drugi)}));
    std::vector<std::string> zamkniecia;
    for (const printer_sim::Frame& f : drukarka.frames())
        if (f.command == 'e') zamkniecia.push_back(f.payload);
    EXPECT_EQ(zamkniecia, (std::vector<std::string>{"1;0$e00A\r7.50/7.50/", "1;0$e00A\r2.25/2.25/"}));

    drukarka.clear();
    const int trzeci = Paragon(1.5);
    Zadaj_paragon(1, trzeci);
    Zadaj_raport_dobowy();
    ASSERT_TRUE(Czekaj([&] { return drukarka.frames().size() >= 4; }, 20000));
    EXPECT_EQ(drukarka.frames()[2].payload, "1;0$e00A\r1.50/1.50/");
    EXPECT_EQ(drukarka.frames()[3].payload, "#r");
    EXPECT_TRUE(Wydrukowany(trzeci));
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join("\n").toStdString();
    EXPECT_TRUE(okna.messages().empty());

    // Nothing answers: the first waits to connect, one waits behind it, the third is refused.
    Klient_fisk().Port = 1;
    Klient_fisk().Limit_kolejki = 1;
    Klient_fisk().Limit_laczenia_ms = 500;
    wyslane.clear();
    Zadaj_paragon(1, pierwszy);
    Zadaj_paragon(1, drugi);
    Zadaj_raport_dobowy();
    ASSERT_EQ(bledy.size(), 1);
    EXPECT_EQ(bledy[0],
              "Zbyt wiele zadań czeka na wysłanie do drukarki fiskalnej: zadanie odrzucone.\n"
              "Dokument nie został wydrukowany na drukarce fiskalnej.");
    EXPECT_EQ(okna.lastText(), bledy[0]);
    ASSERT_TRUE(Czekaj([&] { return bledy.size() == 3; }, 10000));
    EXPECT_TRUE(wyslane.isEmpty());
    Klient_fisk().Limit_kolejki = 8;
    Klient_fisk().Limit_laczenia_ms = 10000;
}

}  // namespace
