// The fiscal print question and the report dialog against the real fiscal print server over
// 127.0.0.1, with the printer simulator on a pseudo-terminal.
#include "core/Akcja.h"
#include "core/Dokumenty.h"
#include "core/Procedury.h"
#include "core/Sesja.h"
#include "core/Ustawienia.h"
#include "core/Wartosci_okien.h"
#include "documents/Druk_paragon.h"
#include "documents/ui/Druk_paragon.h"
#include "documents/ui/Paragony.h"
#include "fiscal_server/ui/Okno_server.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"
#include "tests/support/printer_sim/PrinterSim.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace {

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

// The watcher against the marks as they change over time and against what the server says of the
// request: a long receipt whose mark is renewed is followed to its end without a word, also while
// the database cannot be read or the server says it prints a receipt whose mark cannot be renewed;
// a request the server refused or never had is told at once as not printed, one waiting in its
// queue as waiting, one the server is silent about without any promise; a print the printer stopped
// at once with the server's reason; a mark nobody renews as unconfirmed (or as possibly still
// printing when the server is silent); a receipt printed while its lines changed says which.
TEST(NadzorDruku, TellsEachOutcomeByTheMarksAndTheServer) {
    using O = Odpowiedz_fisk;
    struct Przypadek {
        const char* opis;
        std::function<std::optional<Stan_druku_fisk>(qint64)> stan;  // by ms since sent
        std::function<Odpowiedz_fisk(qint64)> serwer;                // its answer at that time
        bool wydrukowany;
        qint64 od_ms, do_ms;  // when the outcome is told
        const char* zawiera;
    };
    const auto stan = [](Stan_druku_fisk::Stan st, const QString& czas = {}, bool wydrukowany = false) {
        Stan_druku_fisk s;
        s.stan = st;
        s.caly_nr = "PA/1/2024";
        s.czas_znacznika = czas;
        s.wydrukowany = wydrukowany;
        s.do_wydruku = st == Stan_druku_fisk::Bez_pozycji ? 0 : 1;
        return std::optional<Stan_druku_fisk>(s);
    };
    const auto odnawiany = [&](qint64 t) { return stan(Stan_druku_fisk::Drukowany, QString::number(t / 200)); };
    const auto staly = [&](qint64) { return stan(Stan_druku_fisk::Drukowany, "stały"); };
    const auto wydrukowany = [&] { return stan(Stan_druku_fisk::Bez_pozycji, {}, true); };
    const auto mowi = [](O::Kod k, const char* tekst = "") { return [=](qint64) { return O{k, tekst}; }; };
    const auto milczy = mowi(O::Brak);
    const Przypadek przypadki[] = {
        {"a long receipt, its mark renewed, printed after three limits",
         [&](qint64 t) { return t < 4500 ? odnawiany(t) : wydrukowany(); }, milczy, true, 4500, 6000, ""},
        {"the database unreadable a while in a long receipt, then printed",
         [&](qint64 t) {
             return t < 500 ? odnawiany(t) : t < 4000 ? std::nullopt : t < 4500 ? odnawiany(t) : wydrukowany();
         },
         milczy, true, 4500, 6000, ""},
        {"a mark left as it was while the server says it prints (the database away), then printed",
         [&](qint64 t) { return t < 5000 ? staly(t) : wydrukowany(); }, mowi(O::Drukuje), true, 5000, 6500, ""},
        {"queued, then printed within the limit",
         [&](qint64 t) { return t < 300   ? stan(Stan_druku_fisk::Do_wydruku)
                                : t < 900 ? odnawiany(t)
                                          : wydrukowany(); },
         mowi(O::W_kolejce, "Zadanie czeka w kolejce."), true, 900, 1400, ""},
        {"still queued when the limit is over", [&](qint64) { return stan(Stan_druku_fisk::Do_wydruku); },
         mowi(O::W_kolejce, "Zadanie czeka w kolejce."), false, 1500, 2000, "czeka w kolejce"},
        {"refused by the server: told at once", [&](qint64) { return stan(Stan_druku_fisk::Do_wydruku); },
         [](qint64 t) {
             return t < 400 ? O{O::W_kolejce, "Zadanie czeka w kolejce."}
                            : O{O::Odmowa, "dokument jest w tej chwili zmieniany na innym stanowisku."};
         },
         false, 400, 1200, "nie został wydrukowany.\nSerwer drukarki fiskalnej: dokument jest w tej chwili zmieniany"},
        {"never received by the server: told at once", [&](qint64) { return stan(Stan_druku_fisk::Do_wydruku); },
         mowi(O::Nieznany), false, 0, 700, "serwer drukarki fiskalnej nie ma tego zadania"},
        {"the server silent: no promise at the limit", [&](qint64) { return stan(Stan_druku_fisk::Do_wydruku); },
         milczy, false, 1500, 2500, "serwer drukarki fiskalnej nie odpowiada"},
        {"the printer stops the print: told at once with the server's reason",
         [&](qint64 t) { return t < 300 ? odnawiany(t) : stan(Stan_druku_fisk::Do_wydruku); },
         mowi(O::Odmowa, "drukarka nie przyjęła pozycji 2."), false, 300, 900, "drukarka nie przyjęła pozycji 2."},
        {"a mark nobody renews, the server's no more", staly, mowi(O::Zakonczony, "koniec"), false, 1500, 2500,
         "Drukarka fiskalna nie potwierdziła wydruku paragonu dokumentu PA/1/2024.\n"},
        {"a mark nobody renews, the server silent", staly, milczy, false, 1500, 2500,
         "paragon może być jeszcze drukowany"},
        {"printed while a line changed and one went",
         [&](qint64 t) {
             if (t < 300) return odnawiany(t);
             auto s = stan(Stan_druku_fisk::Oznaczenie_czeka);
             s->zmienione = {"2"};
             s->usuniete = {"3"};
             return s;
         },
         milczy, true, 300, 800, "zmieniono pozycję 2 i usunięto pozycję 3"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        TNadzor_druku nadzor;
        nadzor.Limit_ms = 1500;
        nadzor.Co_ms = 20;
        nadzor.Co_pytanie_ms = 100;
        QElapsedTimer czas;
        czas.start();
        nadzor.Czytaj = [&](int) { return p.stan(czas.elapsed()); };
        nadzor.Zapytaj = [&](int, std::function<void(const Odpowiedz_fisk&)> odpowiedz) {
            const Odpowiedz_fisk o = p.serwer(czas.elapsed());
            QTimer::singleShot(10, [o, odpowiedz] { odpowiedz(o); });
        };
        std::optional<std::pair<bool, QString>> wynik;
        qint64 kiedy = 0;
        QObject::connect(&nadzor, &TNadzor_druku::Wynik, [&](int, bool w, const QString& k) {
            wynik.emplace(w, k);
            kiedy = czas.elapsed();
        });
        nadzor.Sledz(1);
        ASSERT_TRUE(Czekaj([&] { return wynik.has_value(); }, 10000));
        EXPECT_EQ(wynik->first, p.wydrukowany);
        EXPECT_GE(kiedy, p.od_ms);
        EXPECT_LE(kiedy, p.do_ms);
        EXPECT_TRUE(wynik->second.contains(p.zawiera)) << wynik->second.toStdString();
        EXPECT_FALSE(wynik->second.contains(" dokumentu .")) << "a message without the document's number";
        // A promise to print is made only for a request the server says waits in its queue.
        if (QString(p.zawiera) != "czeka w kolejce")
            EXPECT_FALSE(wynik->second.contains("zostanie wydrukowane")) << wynik->second.toStdString();
    }
}

class DrukParagonu : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(drukarka.start(katalog.path().toStdString(), 2));
        qputenv("TIKPAR_DEV_DIR", katalog.path().toUtf8());
        Wykonaj_sql("update SYSTEM set PORT = 2");
        Proc->IBTransaction1.commit();
        Uruchom_serwer();
        Komputer_drukarki_fisk = QStringLiteral("127.0.0.1");
        Druk_pa = new TDruk_pa;
        Rap_okr = new TRap_okr;
        Nadzor_druku().Limit_ms = 3000;
        Nadzor_druku().Co_ms = 50;
        QObject::connect(&Klient_fisk(), &TKlient_fisk::Wyslano, &odbiorca,
                         [this](const QByteArray& t) { wyslane << t; });
        QObject::connect(&Nadzor_druku(), &TNadzor_druku::Wynik, &odbiorca,
                         [this](int dok, bool w, const QString&) { wyniki << QString("%1:%2").arg(dok).arg(w); });
    }
    void TearDown() override {
        // Nothing followed into the next test's database.
        for (int dok : dokumenty) Czekaj([&] { return !Nadzor_druku().Sledzi(dok); }, 10000);
        delete Druk_pa;
        delete Rap_okr;
        Druk_pa = nullptr;
        Rap_okr = nullptr;
        Czas_drukowania_s = 120;
        serv.reset();
        drukarka.stop();
        qunsetenv("TIKPAR_DEV_DIR");
        Komputer_drukarki_fisk.clear();
        DbTest::TearDown();
    }
    void Uruchom_serwer() {
        Ustawienia_bonkas u;
        u.baza = testdb::localParams(path);
        u.port_tcp = 0;
        u.biblioteka = TIKPAR_SO;
        u.limit_ciszy_ms = 300;
        serv = std::make_unique<TServ>(u);
        ASSERT_TRUE(serv->Uruchom()) << okna.lastText().toStdString();
        Klient_fisk().Port = serv->Port_tcp();
    }
    int Paragon(double cena = 7.5) {
        Proc->IBTransaction1.ensureStarted();
        Proc->Query4.setSql("insert into L_DOKUMENTY (TYP_DOK, CALY_NR) values ('PA', 'PA/7/2024') returning ID_DOK");
        Proc->Query4.execute();
        const int dok = int(Proc->Query4.value("ID_DOK").toLongLong());
        Proc->Query4.setSql(
            "insert into L_POZDOK (ID_DOK, NR_POZ, ILOSC, WART_JB, UPUST_P, KOD_VAT) values (:D, 1, 1, :C, 0, 'A')");
        Proc->Query4.bind("D", dok);
        Proc->Query4.bind("C", cena);
        Proc->Query4.execute();
        Proc->IBTransaction1.commit();
        dokumenty << dok;
        return dok;
    }
    // DF of the document and F of its lines, as "F|*".
    QString Znaczniki(int dok) {
        Otworz_Query1("select DF from L_DOKUMENTY where ID_DOK = :D", {{"D", dok}});
        QString wynik = Proc->Query1.asString("DF").trimmed() + "|";
        const int n = Otworz_Query1("select F from L_POZDOK where ID_DOK = :D order by NR_POZ", {{"D", dok}});
        for (int i = 0; i < n; ++i, Proc->Query1.next()) {
            const QString f = Proc->Query1.asString("F").trimmed();
            wynik += f.isEmpty() ? "." : f;
        }
        Zamknij_Query1();
        Proc->IBTransaction1.commit();
        return wynik;
    }
    int Zamkniecia() const {
        int n = 0;
        for (const printer_sim::Frame& f : drukarka.frames()) n += f.command == 'e';
        return n;
    }
    void OK(int dok) {
        Druk_pa->Otworz(1, dok);
        msg::guarded([] { Druk_pa->Button1Click(); });
    }

    msg::MessageRecorder okna{msg::Answer::No};
    QTemporaryDir katalog;
    printer_sim::PrinterSim drukarka;
    std::unique_ptr<TServ> serv;
    QObject odbiorca;
    QList<QByteArray> wyslane;
    QStringList wyniki;
    QList<int> dokumenty;
};

// "&OK" sends the key, the server prints and marks, the watcher sees it printed. A second print
// finds nothing left: refused in the dialog, nothing sent.
TEST_F(DrukParagonu, PrintedOnceAndMarkedOnceASecondPrintIsRefused) {
    const int dok = Paragon();
    OK(dok);
    EXPECT_EQ(Rodzaj_zadania_fisk, 1);
    EXPECT_FALSE(Druk_pa->isVisible());
    ASSERT_TRUE(Czekaj([&] { return !wyniki.isEmpty(); }, 10000));
    EXPECT_EQ(wyniki, QStringList{QString("%1:1").arg(dok)});
    EXPECT_EQ(wyslane, QList<QByteArray>{QByteArray::number(dok)});
    EXPECT_EQ(Znaczniki(dok), "F|*");
    EXPECT_EQ(Zamkniecia(), 1);
    EXPECT_TRUE(okna.texts().isEmpty()) << okna.texts().join("\n").toStdString();

    OK(dok);
    EXPECT_EQ(okna.texts(), QStringList{"Brak pozycji do wydrukowania na paragonie !"});
    EXPECT_TRUE(Druk_pa->isVisible());
    Czekaj([] { return false; }, 300);
    EXPECT_EQ(wyslane.size(), 1);
    EXPECT_EQ(Zamkniecia(), 1);
}

// No fiscal workstation: the dialog says why and stays open; the reports too say why.
TEST_F(DrukParagonu, NoFiscalWorkstationSendsNothingAndSaysWhy) {
    const int dok = Paragon();
    Komputer_drukarki_fisk.clear();
    OK(dok);
    EXPECT_EQ(okna.lastText(), Brak_stanowiska_fisk);
    EXPECT_TRUE(Druk_pa->isVisible());
    Czekaj([] { return false; }, 300);
    EXPECT_TRUE(wyslane.isEmpty());
    EXPECT_EQ(drukarka.received(), "");
    EXPECT_EQ(Znaczniki(dok), "|.");
}

// The server stopped: the client's failure is shown, the receipt stays unprinted and is not
// followed; with the server back the same dialog prints it.
TEST_F(DrukParagonu, ServerDownIsShownAndTheNextRequestPrints) {
    const int dok = Paragon();
    const quint16 port = serv->Port_tcp();
    serv.reset();
    Klient_fisk().Port = port;
    OK(dok);
    ASSERT_TRUE(Czekaj([&] { return !okna.texts().isEmpty(); }, 10000));
    EXPECT_TRUE(okna.lastText().startsWith("Nie można wysłać zadania do serwera drukarki fiskalnej: "));
    EXPECT_FALSE(Nadzor_druku().Sledzi(dok));
    EXPECT_EQ(Znaczniki(dok), "|.");

    Uruchom_serwer();
    okna.clear();
    OK(dok);
    ASSERT_TRUE(Czekaj([&] { return !wyniki.isEmpty(); }, 10000));
    EXPECT_EQ(Znaczniki(dok), "F|*");
    EXPECT_EQ(Zamkniecia(), 1);
}

// The printer falls silent in the closing: the server keeps the printing mark, the watcher says
// the print was not confirmed. The server says the print is no longer its own, so the next request
// asks the operator at once, however fresh the mark: "Nie" prints it again (once), "Tak" marks it
// printed and sends nothing. A server that does not answer: a fresh mark is refused as printing; an
// old one is asked about in words that say it may still be printing, and the default answer
// ("Anuluj") changes nothing and sends nothing.
TEST_F(DrukParagonu, AnUnconfirmedPrintIsAskedAboutAtOnceUnlessTheServerMayHoldIt) {
    enum class Serwer { Odpowiada, Milczy };
    struct Przypadek {
        const char* opis;
        Serwer serwer;
        int wiek_s;  // how old the mark looks (Czas_drukowania_s 0: any)
        std::optional<msg::Answer> odpowiedz;
        const char* znaczniki;
        int zamkniecia;  // further closings
    };
    const Przypadek przypadki[] = {
        {"Nie: printed again once", Serwer::Odpowiada, 120, msg::Answer::No, "F|*", 1},
        {"Tak: marked, nothing sent", Serwer::Odpowiada, 120, msg::Answer::Yes, "F|*", 0},
        {"the server silent, a fresh mark: refused as printing", Serwer::Milczy, 120, std::nullopt, "D|.", 0},
        {"the server silent, an old mark: Anuluj changes nothing", Serwer::Milczy, 0, msg::Answer::Cancel, "D|.", 0},
    };
    QTcpServer milczacy;  // takes connections and never answers
    ASSERT_TRUE(milczacy.listen(QHostAddress::LocalHost));
    Limit_pytania_o_stan_ms = 500;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const int dok = Paragon();
        drukarka.set_frame_handler([this](const printer_sim::Frame& f) {
            if (f.command == 'e') drukarka.set_muted(true);
        });
        okna.clear();
        wyniki.clear();
        OK(dok);
        ASSERT_TRUE(Czekaj([&] { return !wyniki.isEmpty(); }, 15000));
        EXPECT_EQ(wyniki, QStringList{QString("%1:0").arg(dok)});
        EXPECT_TRUE(
            okna.texts().join("\n").contains("Drukarka fiskalna nie potwierdziła wydruku paragonu dokumentu "
                                             "PA/7/2024."))
            << okna.texts().join("\n").toStdString();
        EXPECT_EQ(Znaczniki(dok), "D|.");
        drukarka.set_frame_handler({});
        drukarka.set_muted(false);
        drukarka.set_in_transaction(false);

        Czas_drukowania_s = p.wiek_s;
        if (p.serwer == Serwer::Milczy) Klient_fisk().Port = milczacy.serverPort();
        okna.clear();
        wyniki.clear();
        drukarka.clear();
        if (p.odpowiedz) okna.queue(*p.odpowiedz);
        OK(dok);
        Klient_fisk().Port = serv->Port_tcp();
        ASSERT_FALSE(okna.messages().empty());
        const msg::Message pytanie = okna.messages()[0];
        if (!p.odpowiedz) {
            EXPECT_FALSE(pytanie.question);
            EXPECT_EQ(pytanie.text,
                      "Paragon dokumentu PA/7/2024 jest właśnie drukowany na drukarce fiskalnej. Nie "
                      "zlecaj wydruku ponownie: poczekaj, aż drukarka skończy, i sprawdź paragon.");
        } else {
            EXPECT_TRUE(pytanie.question);
            EXPECT_TRUE(pytanie.text.endsWith("Czy paragon został wydrukowany ?"));
            const bool niepewne = p.serwer == Serwer::Milczy;
            EXPECT_EQ(pytanie.text.contains("paragon może być jeszcze drukowany"), niepewne);
            EXPECT_EQ(pytanie.buttons, niepewne ? msg::Buttons::YesNoCancel : msg::Buttons::YesNo);
            if (niepewne) EXPECT_EQ(pytanie.defaultAnswer, msg::Answer::Cancel);
        }
        if (p.odpowiedz == msg::Answer::Yes)
            EXPECT_EQ(okna.lastText(), "Dokument PA/7/2024 oznaczono jako wydrukowany na drukarce fiskalnej.");
        if (p.odpowiedz == msg::Answer::No) {
            ASSERT_TRUE(Czekaj([&] { return !wyniki.isEmpty(); }, 10000));
            EXPECT_EQ(wyniki, QStringList{QString("%1:1").arg(dok)});
        }
        Czekaj([] { return false; }, 300);
        EXPECT_EQ(Zamkniecia(), p.zamkniecia);
        EXPECT_EQ(Znaczniki(dok), p.znaczniki);
        Czas_drukowania_s = 120;
        // What the case left for the operator is settled, so that the next one prints.
        Wykonaj_akcje([&](Stanowisko& st) { Rozstrzygnij_druk_fisk(st, dok, false); });
    }
    Limit_pytania_o_stan_ms = 2000;
}

// The document changed by another workstation while its receipt prints: a line added beside the
// printed ones, and its siblings, a line deleted and a line's quantity changed. The printer took
// the receipt, so no question is asked; the operator is told how the document and the fiscal
// receipt differ, by the watcher and again at the next "&OK", which marks the lines that were
// printed and leaves an added line to print.
TEST_F(DrukParagonu, AChangeWhileTheReceiptPrintsIsToldWithoutAQuestion) {
    struct Przypadek {
        const char* opis;
        const char* zmiana;  // %1 the document
        const char* znaczniki;
        int do_wydruku;
        const char* roznica;  // told by the watcher and at the next "&OK"; empty: nothing to tell
    };
    const Przypadek przypadki[] = {
        {"a line added",
         "insert into L_POZDOK (ID_DOK, NR_POZ, ILOSC, WART_JB, UPUST_P, KOD_VAT) values (%1, 3, 1, 4, 0, 'A')",
         "F|**.", 1, ""},
        {"a line deleted", "delete from L_POZDOK where ID_DOK = %1 and NR_POZ = 2", "F|*", 0,
         "W trakcie wydruku paragonu dokumentu PA/7/2024 usunięto pozycję 2: dokument różni się od paragonu "
         "wydrukowanego na drukarce fiskalnej."},
        {"a line's quantity changed", "update L_POZDOK set ILOSC = 2 where ID_DOK = %1 and NR_POZ = 2", "F|**", 0,
         "W trakcie wydruku paragonu dokumentu PA/7/2024 zmieniono pozycję 2: dokument różni się od paragonu "
         "wydrukowanego na drukarce fiskalnej."},
    };
    db::Connection inny;
    inny.attach(testdb::localParams(path));
    db::Transaction t_inny(inny);
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const int dok = Paragon();
        Wykonaj_sql(QString("insert into L_POZDOK (ID_DOK, NR_POZ, ILOSC, WART_JB, UPUST_P, KOD_VAT) values (%1, 2, "
                            "1, 3, 0, 'A')")
                        .arg(dok));
        Proc->IBTransaction1.commit();
        drukarka.clear();
        bool zmieniony = false;
        drukarka.set_frame_handler([&](const printer_sim::Frame& f) {
            if (f.command != 'l' || zmieniony) return;
            zmieniony = true;
            db::Query q(inny, t_inny);
            t_inny.start();
            q.setSql(QString(p.zmiana).arg(dok));
            q.execute();
            t_inny.commit();
        });
        wyniki.clear();
        okna.clear();
        OK(dok);
        ASSERT_TRUE(Czekaj([&] { return !wyniki.isEmpty(); }, 15000));
        drukarka.set_frame_handler({});
        EXPECT_TRUE(zmieniony);
        EXPECT_EQ(wyniki, QStringList{QString("%1:1").arg(dok)}) << okna.texts().join("\n").toStdString();
        EXPECT_EQ(Zamkniecia(), 1);
        const QString roznica(p.roznica);
        if (roznica.isEmpty())
            EXPECT_TRUE(okna.texts().isEmpty()) << okna.texts().join("\n").toStdString();
        else
            EXPECT_TRUE(okna.texts().join("\n").contains(roznica)) << okna.texts().join("\n").toStdString();

        okna.clear();
        OK(dok);
        for (const auto& m : okna.messages()) EXPECT_FALSE(m.question) << m.text.toStdString();
        ASSERT_FALSE(okna.messages().empty());
        EXPECT_TRUE(okna.lastText().startsWith("Paragon dokumentu PA/7/2024 został już wydrukowany"))
            << okna.lastText().toStdString();
        EXPECT_EQ(okna.lastText().contains("czekają na wydruk"), p.do_wydruku > 0) << okna.lastText().toStdString();
        if (!roznica.isEmpty()) EXPECT_TRUE(okna.lastText().contains(roznica)) << okna.lastText().toStdString();
        EXPECT_EQ(Znaczniki(dok), p.znaczniki);
        Czekaj([] { return false; }, 300);
        EXPECT_EQ(Zamkniecia(), 1) << "printed again";
    }
    inny.detach();
}

// A new receipt saved through its form with a fiscal printer in use: the question follows the save,
// "&OK" prints it through the real server, and it is marked printed once.
TEST_F(DrukParagonu, NewReceiptSavedAndPrintedEndToEnd) {
    Kod_uzytkownika = "ABC";
    Sposob_numeracji = "N";
    Ujemne_stany = "T";
    Drukarka_fiskalna = "T";
    Rok_dokumentow = QDate::currentDate().year();
    Wykonaj_sql("insert into LOCK (KOD_UZYT, KOMP) values ('ABC', 'TESTKOMP')");
    Wykonaj_sql(
        "insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, JED_TW, KOD_VAT, VAT_P) values (41, 'U', 'NOC', "
        "'Nocleg', 'doba', 'A', 22)");
    Paragony = new TParagony;
    Dodawanie_pa = new TDodawanie_pa(false);
    Paragony->DodawajClick();
    Wykonaj_sql(
        "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, KOD_VAT, VAT_P, WART_JN, WART_JB, WART_NU, WART_BU, WART_VU) "
        "values (:K, 1, 41, 1, 'A', 22, 50, 61, 50, 61, 11)",
        {{"K", Dodawanie_pa->Obszar()}});
    // The totals the line makes at the rate of its code A.
    Dodawanie_pa->Zamknieta_zawartosc(11, Kwota::z_tekstu("49,59"), Kwota::z_tekstu("61"));
    msg::guarded([] { Dodawanie_pa->Button1Click(); });
    const int dok = Druk_pa->Klucz;
    dokumenty << dok;
    EXPECT_EQ(okna.texts(), QStringList{"Należy pobrać od klienta 61,00 zł !"});
    ASSERT_TRUE(Druk_pa->isVisible());
    EXPECT_EQ(Znaczniki(dok), "|.");
    msg::guarded([] { Druk_pa->Button1Click(); });
    ASSERT_TRUE(Czekaj([&] { return !wyniki.isEmpty(); }, 10000));
    EXPECT_EQ(wyniki, QStringList{QString("%1:1").arg(dok)});
    EXPECT_EQ(Znaczniki(dok), "F|*");
    EXPECT_EQ(Zamkniecia(), 1);
    EXPECT_EQ(drukarka.frames().back().payload, "1;0$e00A\r61.00/61.00/");
    Drukarka_fiskalna = "N";
    delete Dodawanie_pa;
    delete Paragony;
    Dodawanie_pa = nullptr;
    Paragony = nullptr;
}

// The menu's reports: "d" at once, the periodic ones with the dialog's dates as chosen.
TEST_F(DrukParagonu, PeriodicReportDialogSendsItsDates) {
    Rap_okr->Pokaz();
    EXPECT_EQ(Rap_okr->Datownik1->date(), QDate::currentDate());
    Rap_okr->Datownik1->setDate(QDate(2004, 5, 1));
    Rap_okr->Datownik2->setDate(QDate(2004, 5, 31));
    msg::guarded([] { Rap_okr->Button3Click(); });
    EXPECT_FALSE(Rap_okr->isVisible());
    ASSERT_TRUE(Czekaj([&] { return wyslane.size() == 1; }, 10000));
    EXPECT_EQ(wyslane[0], "k2004-05-01x2004-05-31");
    Rap_okr->Pokaz();
    Rap_okr->Datownik1->setDate(QDate(2004, 5, 31));
    Rap_okr->Datownik2->setDate(QDate(2004, 5, 1));  // the wrong way round: refused, the dialog stays
    okna.clear();
    msg::guarded([] { Rap_okr->Button1Click(); });
    EXPECT_EQ(okna.texts(), QStringList{"Data początkowa raportu jest późniejsza niż data końcowa."});
    EXPECT_TRUE(Rap_okr->isVisible());
    Rap_okr->Datownik2->setDate(QDate(2004, 6, 1));
    msg::guarded([] { Rap_okr->Button1Click(); });
    ASSERT_TRUE(Czekaj([&] { return wyslane.size() == 2; }, 10000));
    EXPECT_EQ(wyslane[1], "p2004-05-31x2004-06-01");
    ASSERT_TRUE(Czekaj([&] { return drukarka.frames().size() >= 2; }, 10000));
    EXPECT_EQ(drukarka.frames()[0].payload, "04;05;01;04;05;31;1#o");
}

// A line at 0,00 never goes to the fiscal printer: the new receipt with one is refused before it
// is saved, and "&OK" refuses a document holding one before anything is sent.
TEST_F(DrukParagonu, ALineAtZeroIsRefusedByTheReceiptWindowAndTheQuestion) {
    Kod_uzytkownika = "ABC";
    Sposob_numeracji = "N";
    Ujemne_stany = "T";
    Drukarka_fiskalna = "T";
    Rok_dokumentow = QDate::currentDate().year();
    Wykonaj_sql("insert into LOCK (KOD_UZYT, KOMP) values ('ABC', 'TESTKOMP')");
    Wykonaj_sql(
        "insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, JED_TW, KOD_VAT, VAT_P) values (41, 'U', 'NOC', "
        "'Nocleg', 'doba', 'A', 22)");
    const int przed = Otworz_Query1("select ID_DOK from L_DOKUMENTY");
    Zamknij_Query1();
    Proc->IBTransaction1.commit();
    Paragony = new TParagony;
    Dodawanie_pa = new TDodawanie_pa(false);
    Paragony->DodawajClick();
    Wykonaj_sql(
        "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, KOD_VAT, VAT_P, WART_JN, WART_JB, WART_NU, WART_BU, WART_VU) "
        "values (:K, 1, 41, 1, 'A', 22, 50, 61, 50, 61, 11)",
        {{"K", Dodawanie_pa->Obszar()}});
    Wykonaj_sql(
        "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, KOD_VAT, VAT_P, WART_JN, WART_JB, UPUST_P) "
        "values (:K, 2, 41, 1, 'A', 22, 10, 12, 100)",
        {{"K", Dodawanie_pa->Obszar()}});
    // The totals the lines make at the rate of their code A.
    Dodawanie_pa->Zamknieta_zawartosc(11, Kwota::z_tekstu("49,59"), Kwota::z_tekstu("61"));
    okna.clear();
    msg::guarded([] { Dodawanie_pa->Button1Click(); });
    EXPECT_EQ(okna.texts(), QStringList{"Pozycja 2 ma wartość 0,00 zł: drukarka fiskalna nie przyjmie takiej pozycji. "
                                        "Popraw cenę, ilość lub rabat."});
    EXPECT_EQ(Otworz_Query1("select ID_DOK from L_DOKUMENTY"), przed) << "nothing saved";
    Zamknij_Query1();
    Proc->IBTransaction1.commit();
    EXPECT_FALSE(Druk_pa->isVisible());

    // A document that holds such a line (saved before, or elsewhere): "&OK" sends nothing.
    const int dok = Paragon(0);
    okna.clear();
    OK(dok);
    EXPECT_EQ(okna.texts(), QStringList{"Pozycja 1 ma wartość 0,00 zł: drukarka fiskalna nie przyjmie takiej pozycji. "
                                        "Popraw cenę, ilość lub rabat."});
    QCoreApplication::processEvents();
    EXPECT_TRUE(wyslane.isEmpty());
    EXPECT_EQ(drukarka.received(), "");
    Drukarka_fiskalna = "N";
    delete Dodawanie_pa;
    delete Paragony;
    Dodawanie_pa = nullptr;
    Paragony = nullptr;
}

}  // namespace
