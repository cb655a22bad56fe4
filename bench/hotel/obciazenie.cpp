// Workstations at once through a private Firebird server on the loopback, on the hotel ten times
// larger (a copy of it while they work, removed after): first one workstation alone, then N (8 by default)
// workstation processes together, each for the same time. A workstation books (free rooms, then the save), checks the
// booking in, settles the stay to a receipt (the settlement, the bill on the receipt, its save), writes a cash
// document, and refreshes its reservation list's first screen whenever another workstation's save posts a database
// event. Printed: each user action's median and 95th percentile (and of its commit alone), the saves per second and the
// server's CPU (from /proc) of each run.
//
//   obciazenie [N] [SECONDS] [--tempo]   (WIRU_BENCH_SERVER: use that running server instead of a new one)
//
// Without --tempo a workstation goes from one action to the next at once: the most the server
// takes. With --tempo it works at a busy front desk's pace: before each save the receptionist
// fills the form for 3 to 9 s (talking to the guest, typing), so a workstation goes through a
// booking, a check-in, a settlement and a cash document in about 25 s, and eight of them make some
// 1,100 check-ins and as many departures an hour (1.3 saves per second): more than the whole
// 3,000 rooms of the large hotel turn over in its busiest hour.
//
// The server's page cache is warmed first by N workstations for 30 s without pauses, unmeasured
// (WIRU_BENCH_ROZGRZEWKA: other seconds, 0 none). WIRU_BENCH_STRONY=1 adds each action's page
// writes: a commit writes every page the action changed, each a synchronous write.
//
// Not a test and not part of scripts/bench: it runs for minutes.
#include "bench/Slady.h"
#include "bench/hotel/Wielki_hotel.h"
#include "cash/Kasa.h"
#include "core/Numeracja.h"
#include "core/Platnosci_dokumentu.h"
#include "core/Procedury.h"
#include "core/Stanowisko.h"
#include "core/Trojki.h"
#include "core/Ustawienia.h"
#include "documents/Paragony.h"
#include "guests_rooms/Wolne_pokoje.h"
#include "platform/db/Events.h"
#include "platform/db/Setup.h"
#include "platform/messages/Odmowa.h"
#include "reservations/Formularz_rezerwacji.h"
#include "reservations/Rezerwacje.h"
#include "settlement/Rachunek.h"
#include "settlement/Rozliczenie.h"
#include "stays/Nowy_pobyt.h"
#include "tests/support/db/TestDatabase.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

namespace {

const QString kDzis = QString::fromLatin1(wielki_hotel::kDzis);
// WIRU_BENCH_SLADY=1: each action's statements played back after it with their times and plans
// (bench/Slady.h), to find where an action's time goes; the figures are then no measure.
const bool kSlady = qEnvironmentVariableIsSet("WIRU_BENCH_SLADY");
bool tempo = false;  // --tempo: a pause before each save, as a form is filled
// WIRU_BENCH_STRONY=1: each action's page writes (read from the monitoring tables around it).
const bool kStrony = qEnvironmentVariableIsSet("WIRU_BENCH_STRONY");

// ---------------------------------------------------------------- one workstation

struct Stanowisko_obciazenia {
    int nr;
    QString komp;
    std::mt19937 los;
    qint64 zdarzenia = 0, odswiezone = 0;  // events received, and how many the last refresh covered
    QElapsedTimer zegar{};
    FILE* wyniki = nullptr;  // one line per action: its name, ms, 1 for a save, ms of its commit

    Stanowisko st() { return {Proc->IBDatabase1, Proc->IBTransaction1, "ADM", komp, "N"}; }

    // One user action: its time (ms) printed for the parent; a refusal or error rolls back and is
    // printed too.
    template <class F>
    bool akcja(const char* nazwa, bool zapis, F&& f) {
        if (zapis && tempo) wypelnianie_formularza();
        const qint64 strony0 = kStrony ? zapisane_strony() : 0;
        QElapsedTimer t;
        t.start();
        try {
            Proc->IBTransaction1.ensureStarted();
            if (kSlady) {
                qWarning("== %s", nazwa);
                slady(f);
            } else
                f();
            const qint64 przed_commit = t.nsecsElapsed();
            Proc->IBTransaction1.commit();
            const qint64 koniec = t.nsecsElapsed();
            std::fprintf(wyniki, "%s %.3f %d %.3f %lld\n", nazwa, double(koniec) / 1e6, zapis ? 1 : 0,
                         double(koniec - przed_commit) / 1e6, kStrony ? zapisane_strony() - strony0 : 0LL);
            return true;
        } catch (const msg::Odmowa& o) {
            std::fprintf(wyniki, "! %s %s\n", nazwa, qPrintable(o.tekst().simplified()));
        } catch (const db::Error& e) {
            std::fprintf(wyniki, "! %s %s\n", nazwa, qPrintable(e.message().simplified()));
        }
        if (Proc->IBTransaction1.isActive()) Proc->IBTransaction1.rollback();
        return false;
    }

    // The pages this attachment has written so far: a commit writes every page it changed.
    qint64 zapisane_strony() {
        db::Transaction t(Proc->IBDatabase1);
        t.start();
        db::Query q(Proc->IBDatabase1, t);
        q.setSql(
            "select I.MON$PAGE_WRITES as W from MON$ATTACHMENTS A join MON$IO_STATS I on I.MON$STAT_ID = "
            "A.MON$STAT_ID where A.MON$ATTACHMENT_ID = current_connection");
        q.open();
        const qint64 n = q.asInt("W");
        q.close();
        t.commit();
        return n;
    }

    int losuj(int od, int do_) { return std::uniform_int_distribution<int>(od, do_)(los); }

    // The receptionist fills the form: 3 to 9 s, the other workstations' events still come in.
    void wypelnianie_formularza() {
        QElapsedTimer t;
        t.start();
        const int ms = losuj(3000, 9000);
        while (t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(20);
        }
    }

    // Booking: the form opened (its number held), the free rooms of the period, one of them chosen,
    // the save. Returns the reservation's key, 0 when refused.
    int rezerwacja() {
        Stanowisko s = st();
        Nowa_rezerwacja n;
        if (!akcja("otwarcie_rezerwacji", false, [&] { n = Otworz_nowa_rezerwacje(s, kDzis); })) return 0;
        const QDate od = QDate::fromString(kDzis, Qt::ISODate).addDays(losuj(0, 80));
        const wolne_pokoje::Okres_wyboru o{
            od.toString(Qt::ISODate), od.addDays(losuj(1, 4)).toString(Qt::ISODate), 1, 0, 0, "N", kDzis};
        int wolne = 0;
        if (!akcja("wolne_pokoje", false, [&] { wolne = wolne_pokoje::Wyznacz_wolne_pokoje(s, o); }) || wolne == 0)
            return 0;
        // The receptionist's pick: the form's list of free rooms, one of them chosen.
        akcja("wybor_pokoju", false, [&] {
            wolne_pokoje::Odrzuc_wszystkie(s);
            const std::vector<wolne_pokoje::Pokoj_wyboru> lista = wolne_pokoje::Pokoje(s, false, 1);
            if (lista.empty()) return;
            wolne_pokoje::Wybierz_pokoj(s, lista[size_t(losuj(0, int(lista.size()) - 1))].nr_pok);
            wolne_pokoje::Zapisz_wybor_rezerwacji(s);
        });
        Dane_rezerwacji d;
        d.nr_rez = n.nr_rez, d.rok = n.rok;
        d.przyjazd = o.przyjazd, d.wyjazd = o.wyjazd;
        d.id_go = losuj(1, wielki_hotel::kGoscie);
        d.nazwa_go = "Gość";
        d.forma = Forma_gotowka;
        d.metoda = "wg cen pokoi";
        d.dorosli = 2;
        d.potwierdzona = true;
        Warunki_zapisu w;
        w.dzis = kDzis, w.czas = "12:00";
        Wynik_zapisu z;
        if (!akcja("zapis_rezerwacji", true, [&] { z = Zapisz_rezerwacje(s, d, false, w); })) return 0;
        return z.id_rez;
    }

    // Check-in of the booking: the number held, the pick of the reservation, the renter in the first
    // bed, the save. Returns the stay's key, 0 when refused.
    int zameldowanie(int id_rez) {
        Stanowisko s = st();
        int nr = 0;
        if (!akcja("otwarcie_pobytu", false, [&] { nr = numeracja::Przydziel_nr_rez_pb(s, "PB", kDzis); })) return 0;
        Przyjecie_rezerwacji p;
        if (!akcja("przyjecie_rezerwacji", false, [&] {
                p = Przyjmij_rezerwacje(s, id_rez, "N", kDzis);
                Wykonaj(s,
                        "update L_POZOB set ID_GO = :G where KOMP = :K and POZ = 1 and NR_POK = (select min(NR_POK)"
                        " from L_POZOB where KOMP = :K)",
                        {{"G", p.id_go}, {"K", komp}});
            }))
            return 0;
        Dane_nowego_pobytu d;
        d.nr_pb = nr, d.rok = 2005, d.id_rez = id_rez;
        d.przyjazd = p.data_roz, d.wyjazd = p.data_zak;
        d.id_go = p.id_go, d.nazwa_go = p.nazwa_go;
        d.zaliczka = p.zaliczka;
        d.forma = Forma_gotowka;
        d.metoda = p.metoda;
        d.dorosli = 2;
        Warunki_pobytu w;
        w.dzis = kDzis, w.czas = "14:00";
        Wynik_pobytu z;
        if (!akcja("zapis_pobytu", true, [&] { z = Zapisz_nowy_pobyt(s, d, false, w); })) return 0;
        return z.id_pb;
    }

    // Settlement of the stay to a receipt, as three user actions of the cashier, each its own wait:
    // the settlement's OK (the bill worked out with the settlement's writes on trial, then rolled
    // back), the receipt chosen (the bill's lines written into the receipt form's area), and the
    // receipt's save with the settlement's writes. Its number is proposed and held first, as the
    // receipt form does when it opens.
    void rozliczenie(int id_pb) {
        Stanowisko s = st();
        int nr = 0;
        if (!akcja("otwarcie_paragonu", false, [&] { nr = numeracja::Przydziel_nr_dokumentu(s, "PA", kDzis); })) return;
        Ustawienia_rachunku u;
        u.kod_pb = "NOCLEG";
        u.kod_dep = "DEPOZYT";
        u.kod_park = "PARKING";
        u.kod_laczonej = "USLUGI";
        u.kod_tel = "TELEFON";
        u.kod_wz = "WYZYWIENIE";
        Wynik_rozliczenia_pobytow w;
        if (!akcja("rozliczenie", false, [&] {
                w = Rozlicz_pobyty(s, id_pb, {id_pb}, &u);
                Odczytaj_rachunek(s, w, u);
                Proc->IBTransaction1.rollbackRetaining();
            }))
            return;
        Sumy_zawartosci sumy;
        if (!akcja("wpisanie_rachunku", false, [&] {
                Wykonaj(s, "delete from TEMP_01 where KOMP = :K", {{"K", komp}});
                sumy = Wpisz_rachunek(s, *w.rachunek, 2);
            }))
            return;
        akcja("zapis_paragonu", true, [&] {
            Naglowek_paragonu n;
            n.nr = QString::number(nr);
            n.data_spr = n.termin = kDzis;
            n.netto = sumy.netto, n.brutto = sumy.brutto;
            n.forma = Forma_gotowka;
            Rozliczenie_paragonu r;
            r.pobyty = {id_pb};
            r.platnik = w.platnik;
            r.zaliczka = w.zaliczka;
            r.zapis = w.Zapis();
            Zapisz_nowy_paragon(s, n, r, kDzis);
        });
    }

    void kasa() {
        Stanowisko s = st();
        int nr = 0;
        if (!akcja("otwarcie_kasy", false, [&] { nr = numeracja::Przydziel_nr_kasy(s, "KP", kDzis); })) return;
        Dokument_kasowy d;
        d.numer = QString::number(nr);
        d.data = kDzis;
        d.id_fi = losuj(1, wielki_hotel::kFirmy);
        d.wart = Kwota::z_tekstu("123,45");
        d.tytul = "Wpłata";
        akcja("zapis_kasy", true, [&] { Dodaj_dokument_kasowy(s, "KP", d, "12:00"); });
    }

    // The search pieces the saves left for later (core/Trojki.h), written each minute as the
    // program's clock writes them: a turn of 100 rows on a thread and attachment of its own, the
    // workstations' minutes apart; none in a schema without them. What is timed is what the
    // window waits for: the turn's start.
    bool trojki = false;
    qint64 nastepne_trojki_ms = 0;
    db::ConnectParams parametry;
    Pisarz_trojek pisarz;
    void uzupelnij_trojki() {
        if (!trojki || zegar.elapsed() < nastepne_trojki_ms) return;
        nastepne_trojki_ms += 60000;
        akcja("uzupelnienie_trojek", false, [&] { pisarz.Tura(parametry, 100); });
    }

    // The reservation list's first screen, read again when events came since the last refresh.
    void odswiez_po_zdarzeniach() {
        QCoreApplication::processEvents();
        if (zdarzenia == odswiezone) return;
        odswiezone = zdarzenia;
        akcja("odswiezenie_listy", false, [&] {
            db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
            q.setSql(Zapytanie_rezerwacji(false, {}, "L_REZERWA.DATA_ROZ, L_REZERWA.ID_REZ") + " rows 64");
            q.open();
            q.fetchAll();
        });
    }
};

int Stanowisko_main(const QString& baza, const QString& konto, int nr, int sekundy, const QString& plik) {
    db::ConnectParams p = db::connectParams(baza, konto);
    Proc = new TProc;
    Proc->Polacz(p);
    Stanowisko_obciazenia s{nr, QString("STAN%1").arg(nr), std::mt19937(1000 + nr)};
    Nazwa_komputera = s.komp;
    s.wyniki = std::fopen(qPrintable(plik), "w");
    if (!s.wyniki) qFatal("cannot write %s", qPrintable(plik));
    // WIRU_BENCH_SLADY_DIR: each workstation's statement traces in a file of its own there.
    if (kSlady && qEnvironmentVariableIsSet("WIRU_BENCH_SLADY_DIR"))
        if (!std::freopen(qPrintable(qEnvironmentVariable("WIRU_BENCH_SLADY_DIR") + "/" + QFileInfo(plik).fileName()),
                          "w", stderr))
            qFatal("cannot write the traces");
    Wykonaj_sql("update or insert into LOCK (KOD_UZYT, KOMP) values ('ADM', :K) matching (KOD_UZYT, KOMP)",
                {{"K", s.komp}});
    Proc->IBTransaction1.commit();
    Wczytaj_ustawienia();
    Proc->IBTransaction1.commit();
    {
        Stanowisko st = s.st();
        s.trojki = Liczba(st, "select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = 'TROJKI_UZUPELNIJ'") > 0;
        Proc->IBTransaction1.commit();
    }
    s.parametry = p;
    s.nastepne_trojki_ms = 10000 + 6000 * nr;  // once a minute, as in the steady state
    db::EventListener zdarzenia(p, {"REZERWA", "POBYT", "KASA", "DOKUMENTY"});
    QObject::connect(&zdarzenia, &db::EventListener::eventPosted,
                     [&](const QString&, int ile, qint64) { s.zdarzenia += ile; });
    zdarzenia.start();
    s.zegar.start();
    for (int cykl = 0; cykl < 100000 && s.zegar.elapsed() < sekundy * 1000; ++cykl) {
        const int rez = s.rezerwacja();
        s.odswiez_po_zdarzeniach();
        const int pb = rez ? s.zameldowanie(rez) : 0;
        s.odswiez_po_zdarzeniach();
        if (pb) s.rozliczenie(pb);
        s.odswiez_po_zdarzeniach();
        s.kasa();
        s.odswiez_po_zdarzeniach();
        s.uzupelnij_trojki();
    }
    zdarzenia.stop();
    s.pisarz.Czekaj();
    std::fclose(s.wyniki);
    delete Proc;
    Proc = nullptr;
    return 0;
}

// ---------------------------------------------------------------- the run

double Cpu_s(qint64 pid) {
    QFile f(QString("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray s = f.readAll();
    const QList<QByteArray> pola = s.mid(s.lastIndexOf(')') + 2).split(' ');
    // utime and stime: fields 14 and 15 of the line, 12 and 13 after the name and state.
    return double(pola.value(11).toLongLong() + pola.value(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

QString Obciazenie() {
    QFile f("/proc/loadavg");
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(' ', 0, 2) : QString();
}

QString Plik_wynikow(const QString& folder, int n, int i) {
    return QString("%1/wyniki-%2-%3").arg(folder).arg(n).arg(i);
}

double Kwantyl(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))];
}

void Przebieg(const QString& baza, const QString& konto, qint64 serwer, int n, int sekundy, const QString& folder,
              bool wypisz = true) {
    const QString zaladowanie_przed = Obciazenie();
    const double cpu0 = Cpu_s(serwer);
    QElapsedTimer t;
    t.start();
    std::vector<std::unique_ptr<QProcess>> procesy;
    for (int i = 1; i <= n; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        QStringList argumenty{"--stanowisko", QString::number(i),       baza,
                              konto,          QString::number(sekundy), Plik_wynikow(folder, n, i)};
        if (tempo && wypisz) argumenty << "--tempo";  // the warm-up without pauses
        p->start(QCoreApplication::applicationFilePath(), argumenty);
        procesy.push_back(std::move(p));
    }
    std::map<QString, std::vector<double>> czasy, commity, strony;
    std::map<QString, int> odmowy;
    std::map<QString, QString> przyklad;
    int zapisy = 0;
    for (auto& p : procesy) p->waitForFinished(sekundy * 1000 + 600000);
    const double sciana = double(t.elapsed()) / 1000, cpu = Cpu_s(serwer) - cpu0;
    for (int i = 1; i <= n; ++i) {
        QFile f(Plik_wynikow(folder, n, i));
        f.open(QIODevice::ReadOnly);
        for (const QByteArray& l : f.readAll().split('\n')) {
            const QString linia = QString::fromUtf8(l);
            if (linia.startsWith("! ")) {
                const QString nazwa = linia.section(' ', 1, 1);
                ++odmowy[nazwa];
                przyklad[nazwa] = linia.section(' ', 2);
                continue;
            }
            const QStringList c = linia.split(' ');
            if (c.size() != 5) continue;
            strony[c[0]].push_back(c[4].toDouble());
            czasy[c[0]].push_back(c[1].toDouble());
            zapisy += c[2].toInt();
            commity[c[0]].push_back(c[3].toDouble());
        }
    }
    if (!wypisz) {
        std::printf("\nwarm-up: %d workstation(s) %.1f s, unmeasured\n", n, sciana);
        return;
    }
    std::printf("\n%d workstation(s)%s, %.1f s, load average before %s, after %s\n", n,
                tempo ? " at a front desk's pace" : "", sciana, qPrintable(zaladowanie_przed),
                qPrintable(Obciazenie()));
    std::printf("  saves: %d, %.1f per second; server CPU %.1f s = %.0f%% of one core\n", zapisy,
                double(zapisy) / sciana, cpu, 100 * cpu / sciana);
    std::printf("  %-26s %7s %10s %10s %10s %8s %12s %12s%s\n", "action", "count", "median ms", "p95 ms", "max ms",
                "refused", "commit med", "commit p95", kStrony ? "  writes med" : "");
    for (const auto& [nazwa, v] : czasy)
        std::printf("  %-26s %7zu %10.1f %10.1f %10.1f %8d %12.1f %12.1f%s\n", qPrintable(nazwa), v.size(),
                    Kwantyl(v, 0.5), Kwantyl(v, 0.95), *std::max_element(v.begin(), v.end()),
                    odmowy.count(nazwa) ? odmowy.at(nazwa) : 0, Kwantyl(commity[nazwa], 0.5),
                    Kwantyl(commity[nazwa], 0.95),
                    kStrony ? qPrintable(QString::asprintf(" %12.0f", Kwantyl(strony[nazwa], 0.5))) : "");
    for (const auto& [nazwa, ile] : odmowy)
        std::printf("  refused %s %d times, e.g.: %s\n", qPrintable(nazwa), ile, qPrintable(przyklad[nazwa]));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    db::useSuiteConfig();
    QStringList a = app.arguments();
    tempo = a.removeAll("--tempo") > 0;
    if (a.value(1) == "--stanowisko")
        return Stanowisko_main(a.value(3), a.value(4), a.value(2).toInt(), a.value(5).toInt(), a.value(6));
    const int n = a.size() > 1 ? a.value(1).toInt() : 8;
    const int sekundy = a.size() > 2 ? a.value(2).toInt() : 60;

    // A server of its own unless one is given.
    QTemporaryDir folder(QDir::tempPath() + "/wiru-obciazenie-XXXXXX");
    const QString skrypt = qEnvironmentVariable("WIRU_SOURCE_DIR") + "/scripts/fb-server";
    const bool wlasny = qEnvironmentVariableIsEmpty("WIRU_BENCH_SERVER");
    if (wlasny) {
        // A hotel's server caches its database's busy pages (README): 512 MB for the large hotel.
        if (qEnvironmentVariableIsEmpty("WIRU_FB_CACHE_PAGES")) qputenv("WIRU_FB_CACHE_PAGES", "65536");
        if (QProcess::execute(skrypt, {"start", folder.path() + "/s"}) != 0) qFatal("the server did not start");
        qputenv("WIRU_BENCH_SERVER", (folder.path() + "/s").toUtf8());
    }
    const QString serwer_folder = qEnvironmentVariable("WIRU_BENCH_SERVER");
    QFile pid_plik(serwer_folder + "/pid");
    pid_plik.open(QIODevice::ReadOnly);
    const qint64 serwer = pid_plik.readAll().trimmed().toLongLong();
    // What the workstations write is dropped afterwards: the cached hotel stays as it was made. They
    // work on a copy of it, removed after; a frozen file (the fallback when the disk has no room for
    // a copy) also writes every page changed to its delta, which a hotel's own database never does.
    const QString plik = wielki_hotel::Baza();
    const QString kopia = plik + ".obciazenie";
    QFile::remove(kopia);
    const bool na_kopii =
        QStorageInfo(QFileInfo(plik).path()).bytesAvailable() > QFileInfo(plik).size() + (qint64(4) << 30);
    if (na_kopii) {
        QElapsedTimer t;
        t.start();
        if (!QFile::copy(plik, kopia)) qFatal("cannot copy %s", qPrintable(plik));
        // Written through before anything is measured.
        QFile f(kopia);
        if (!f.open(QIODevice::ReadWrite) || ::fsync(f.handle()) != 0)
            qFatal("cannot write %s through", qPrintable(kopia));
        std::printf("The workstations work on a copy of the large hotel (made in %.1f s)\n",
                    double(t.elapsed()) / 1000);
    }
    const QString baza = na_kopii ? wielki_hotel::Polaczenie(kopia) : wielki_hotel::Polaczenie();
    const QString konto = serwer_folder + "/account";
    std::printf("Server pid %lld, database %s\n", serwer, qPrintable(baza));
    if (!na_kopii) wielki_hotel::Zamroz(wielki_hotel::Parametry());
    // In this program's schema: the copy, or the frozen file, whose upgrade goes with its changes.
    wielki_hotel::Aktualizuj(na_kopii ? kopia : plik);
    // The server's page cache warmed first, unmeasured: else the first run reads the file from disk.
    const int rozgrzewka =
        qEnvironmentVariableIsSet("WIRU_BENCH_ROZGRZEWKA") ? qEnvironmentVariableIntValue("WIRU_BENCH_ROZGRZEWKA") : 30;
    if (rozgrzewka > 0) Przebieg(baza, konto, serwer, n, rozgrzewka, folder.path(), false);
    Przebieg(baza, konto, serwer, 1, sekundy, folder.path());
    if (n > 1) Przebieg(baza, konto, serwer, n, sekundy, folder.path());
    if (na_kopii) {
        // A server lets the file go only when it stops.
        QProcess::execute(skrypt, {wlasny ? "stop" : "restart", serwer_folder});
        QFile::remove(kopia);
    } else {
        wielki_hotel::Odmroz();
        if (wlasny) QProcess::execute(skrypt, {"stop", serwer_folder});
    }
    return 0;
}
