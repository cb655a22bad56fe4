// The runs of the backup and restore tools on real databases: a success is a backup that
// restores; a failure leaves the old backup and the live database as they were.
#include "archive_tools/Archiwizacja.h"
#include "core/Wiru_ini.h"
#include "platform/db/Database.h"
#include "platform/db/Events.h"
#include "platform/db/Services.h"
#include "platform/db/Setup.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <csignal>
#include <functional>
#include <vector>

namespace {

const QString kWykonana = "Archiwizacja została wykonana !";
const QString kNieudana = "Archiwizacja nie udała się !!! Sprawdź ustawienia w funkcjach administratora !";
const QString kDeWykonana = "Dearchiwizacja została wykonana !";
const QString kDeNieudana = "Dearchiwizacja nie udała się !!! Sprawdź ustawienia w funkcjach administratora !";
const QString kBrakBazy = "Brak pliku bazy danych hotel.fdb !!!";
const QString kBrakArchiwum = "Brak pliku archiwum hotel.gbk !!!";

QByteArray tresc(const QString& sciezka) {
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(brak)");
}

void zapisz(const QString& sciezka, const QByteArray& bajty) {
    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bajty);
}

int wiersze(const db::ConnectParams& p) {
    db::Connection c;
    c.attach(p);
    db::Transaction t(c);
    db::Query q(c, t);
    q.setSql("select count(*) as N from TEST_T");
    q.open();
    q.fetchAll();
    return int(q.asInt("N"));
}

void dopisz(const db::ConnectParams& p) {
    db::Connection c;
    c.attach(p);
    db::Transaction t(c);
    db::Query q(c, t);
    q.setSql("insert into TEST_T (ID, NAZWA) values (:ID, 'po archiwum')");
    q.bind("ID", 90001);
    q.execute();
    t.commit();
}

// The rows of the database, table by table: what a restore that "kept the live database" must keep.
QString odcisk(const db::ConnectParams& p) {
    db::Connection c;
    c.attach(p);
    db::Transaction t(c);
    db::Query tabele(c, t);
    tabele.setSql(
        "select trim(RDB$RELATION_NAME) as T from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0 and "
        "RDB$VIEW_BLR is null order by 1");
    tabele.open();
    QString wynik;
    const int n = tabele.fetchAll();
    for (int i = 0; i < n; ++i, tabele.next()) {
        db::Query q(c, t);
        q.setSql(QString("select count(*) as N from \"%1\"").arg(tabele.asString("T")));
        q.open();
        q.fetchAll();
        wynik += tabele.asString("T") + '=' + q.asString("N") + ' ';
    }
    db::Query w(c, t);
    w.setSql("select list(ID || ':' || NAZWA) as L from TEST_T");
    w.open();
    w.fetchAll();
    return wynik + w.asString("L");
}

// The schema objects and every row of the database, table by table: what a restore of a whole
// backup must give back, and what a refused one must leave.
QString obraz(const db::ConnectParams& p) {
    db::Connection c;
    c.attach(p);
    db::Transaction t(c);
    auto lista = [&](const QString& sql) {
        db::Query q(c, t);
        q.setSql(sql);
        q.open();
        q.fetchAll();
        return q.asString("L");
    };
    QString wynik;
    for (const char* sql : {
             "select list(trim(RDB$TRIGGER_NAME) || ':' || coalesce(RDB$TRIGGER_INACTIVE, 0), ' ') as L from "
             "(select * from RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by RDB$TRIGGER_NAME)",
             "select list(trim(RDB$CONSTRAINT_NAME) || ':' || trim(RDB$CONSTRAINT_TYPE), ' ') as L from "
             "(select * from RDB$RELATION_CONSTRAINTS where RDB$RELATION_NAME not starting with 'RDB$' and "
             "RDB$RELATION_NAME not starting with 'MON$' order by RDB$CONSTRAINT_NAME)",
             "select list(trim(RDB$INDEX_NAME) || ':' || coalesce(RDB$INDEX_INACTIVE, 0), ' ') as L from "
             "(select * from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by RDB$INDEX_NAME)",
             "select list(trim(RDB$PROCEDURE_NAME), ' ') as L from (select * from RDB$PROCEDURES where "
             "coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1)",
             "select list(trim(RDB$FUNCTION_NAME), ' ') as L from (select * from RDB$FUNCTIONS where "
             "coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1)",
             "select list(trim(RDB$GENERATOR_NAME), ' ') as L from (select * from RDB$GENERATORS where "
             "coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1)",
             "select list(trim(RDB$RELATION_NAME) || '.' || trim(RDB$FIELD_NAME), ' ') as L from (select f.* from "
             "RDB$RELATION_FIELDS f join RDB$RELATIONS r on r.RDB$RELATION_NAME = f.RDB$RELATION_NAME where "
             "coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 order by 1, 2)",
         })
        wynik += lista(sql) + '\n';
    db::Query tabele(c, t);
    tabele.setSql(
        "select trim(r.RDB$RELATION_NAME) as T, list('coalesce(hash(\"' || trim(f.RDB$FIELD_NAME) || '\"), 0)',"
        " ' || '','' || ') as K from RDB$RELATIONS r join RDB$RELATION_FIELDS f on f.RDB$RELATION_NAME = "
        "r.RDB$RELATION_NAME where r.RDB$SYSTEM_FLAG = 0 and r.RDB$VIEW_BLR is null group by 1 order by 1");
    tabele.open();
    for (int n = tabele.fetchAll(), i = 0; i < n; ++i, tabele.next()) {
        db::Query q(c, t);
        q.setSql(QString("select count(*) || '/' || coalesce(sum(mod(hash(%1), 1000000007)), 0) as L from \"%2\"")
                     .arg(tabele.asString("K"), tabele.asString("T")));
        q.open();
        q.fetchAll();
        wynik += tabele.asString("T") + '=' + q.asString("L") + ' ';
    }
    t.commit();
    return wynik;
}

// What a refused restore must leave of the live database: the same file (inode), online, with
// the same schema and rows. (Its bytes are not compared: the tool's own read-only checks move the
// header's counters and mark their transactions in the transaction pages.)
std::string stan_zywej(const db::ConnectParams& p, const QString& plik) {
    struct stat st {};
    ::stat(QFile::encodeName(plik).constData(), &st);
    db::Connection c;
    c.attach(p);
    db::Transaction t(c);
    db::Query q(c, t);
    q.setSql("select MON$SHUTDOWN_MODE as S from MON$DATABASE");
    q.open();
    q.fetchAll();
    const QString online = q.asInt("S") == 0 ? "online" : "shutdown";
    t.commit();
    c.detach();
    return (QString("inode %1, %2\n").arg(qint64(st.st_ino)).arg(online) + obraz(p)).toStdString();
}

// The page size and page buffers in the database's header, as the engine reports them.
QString strony(const db::ConnectParams& p) {
    db::Connection c;
    c.attach(p);
    db::Transaction t(c);
    db::Query q(c, t);
    q.setSql("select MON$PAGE_SIZE || ' ' || MON$PAGE_BUFFERS as S from MON$DATABASE");
    q.open();
    q.fetchAll();
    return q.asString("S");
}

// A backup of a database that is not the suite's.
void obca_kopia(const QString& folder, const QString& gbk) {
    const QString plik = folder + "/obca.fdb";
    {
        db::Connection c;
        c.create(testdb::localParams(plik));
        db::Transaction t(c);
        db::Query q(c, t);
        q.setSql("create table INNA (ID integer)");
        q.execute();
        t.commit();
    }
    db::ServiceManager m;
    m.attach({QString(), "SYSDBA", QString()});
    db::BackupRequest r;
    r.database = plik;
    r.backupFile = gbk;
    m.start(db::backupRequestBlock(r));
    m.readToEnd();
}

// What the restore service makes of a backup, as the restore tool asks it: it reports its own
// error, or it reports none and leaves a database online or one not yet online.
enum class Odtworzenie { Blad_uslugi, Nie_online, Online };

Odtworzenie odtworz_usluga(const QString& archiwum, const QString& cel) {
    QFile::remove(cel);
    struct Sprzatanie {
        QString plik;
        ~Sprzatanie() { QFile::remove(plik); }
    } sprzatanie{cel};
    db::ServiceManager m;
    m.attach({QString(), "SYSDBA", QString()});
    db::RestoreRequest r;
    r.backupFile = archiwum;
    r.database = cel;
    r.length = 4096;
    r.options = db::svc::kRestoreReplace | db::svc::kRestoreCreate;
    try {
        m.start(db::restoreRequestBlock(r));
        m.readToEnd();
    } catch (const db::Error&) {
        return Odtworzenie::Blad_uslugi;
    }
    m.detach();
    db::Connection c;
    c.attach(testdb::localParams(cel));
    db::Transaction t(c);
    db::Query q(c, t);
    q.setSql("select MON$SHUTDOWN_MODE as S from MON$DATABASE");
    q.open();
    q.fetchAll();
    const bool online = q.asInt("S") == 0;
    t.commit();
    c.detach();
    return online ? Odtworzenie::Online : Odtworzenie::Nie_online;
}

TEST(Plik_bazy, IsTestedLocallyForAFileOrAServerOnThisComputer) {
    const struct {
        QString nazwa, plik, host;
    } przypadki[] = {
        {"/w/Baza/hotel.fdb", "/w/Baza/hotel.fdb", ""},
        {"localhost:/d/hotel.fdb", "/d/hotel.fdb", "localhost"},
        {"127.0.0.1/3051:/d/hotel.fdb", "/d/hotel.fdb", "127.0.0.1/3051"},
        {"serwer-obok:/d/hotel.fdb", "", "serwer-obok"},  // cannot be tested from here
        {"hotel.fdb", "", ""},                            // no path
        {"/w/", "/w/", ""},                               // a wiru.ini without ".fdb"
        {"", "", ""},
    };
    for (const auto& p : przypadki) {
        EXPECT_EQ(Plik_bazy(p.nazwa), p.plik) << p.nazwa.toStdString();
        EXPECT_EQ(Rozbierz_nazwe_bazy(p.nazwa).host, p.host) << p.nazwa.toStdString();
    }
}

class Narzedzia : public ::testing::Test {
protected:
    void SetUp() override {
        db::useSuiteConfig();
        ASSERT_TRUE(folder.isValid());
        baza = testdb::freshCopy();
        a = {folder.path(), baza, folder.filePath("Archiwum/Wiru")};
    }
    void TearDown() override { QFile::remove(baza); }
    QString gbk() const { return a.Folder_archiwum + "/hotel.gbk"; }
    // Every damage of the backup is refused and leaves the live database as it was; the whole
    // backup then restores the database as it was backed up.
    // `ciecia_silnika`: cut backups sealed anew go to the engine too. Through a server they are
    // left out: its restore of a cut backup may keep the new file open after it dropped the
    // service's connection (the next restore to that file is refused as "in use"), and with such
    // restores behind it the server rejected a later connection now and then.
    void Przeglad_uszkodzen(const db::ConnectParams& p, const QString& plik, bool ciecia_silnika);

    // One damaged backup: cut or flipped bytes; `pieczec` seals it anew, as if the engine had
    // written no more or written it so, which leaves the decision to the restore's own checks.
    struct Uszkodzenie {
        QString opis;
        QByteArray bajty;
        bool pieczec = false;
    };

    QTemporaryDir folder;
    QString baza;
    Archiwum a;
    msg::MessageRecorder komunikaty{msg::Answer::Yes};
};

TEST_F(Narzedzia, BackupRestoresAndTheRestoreTakesTheRowBack) {
    const int przed = wiersze(testdb::localParams(baza));
    QStringList linie;
    EXPECT_EQ(Archiwizuj(a, [&](const QString& l) { linie << l; }), Wynik_runu::Wykonany);
    EXPECT_EQ(komunikaty.texts(), QStringList{kWykonana});
    EXPECT_FALSE(linie.isEmpty());
    EXPECT_EQ(tresc(folder.filePath("arch.ini")), (a.Folder_archiwum + "/hotel.gbk").toUtf8());
    EXPECT_TRUE(QFile::exists(gbk()));
    EXPECT_FALSE(QFile::exists(Plik_archiwum_nowy(a.Folder_archiwum)));

    dopisz(testdb::localParams(baza));
    komunikaty.clear();
    EXPECT_EQ(Dearchiwizuj(a), Wynik_runu::Wykonany);
    ASSERT_EQ(komunikaty.messages().size(), 2u);
    EXPECT_TRUE(komunikaty.messages()[0].question);
    EXPECT_EQ(komunikaty.lastText(), kDeWykonana);
    EXPECT_EQ(wiersze(testdb::localParams(baza)), przed);
    EXPECT_FALSE(QFile::exists(Plik_odtwarzany(baza)));
}

// A database made empty keeps the selectivity its indexes had then; a backup counts it anew.
TEST_F(Narzedzia, ABackupCountsTheIndexStatisticsAnew) {
    const db::ConnectParams p = testdb::localParams(baza);
    auto selektywnosc = [&] {
        db::Connection c;
        c.attach(p);
        db::Transaction t(c);
        db::Query q(c, t);
        q.setSql("select RDB$STATISTICS as S from RDB$INDICES where RDB$INDEX_NAME = 'IX_TEST_STAT'");
        q.open();
        return q.asDouble("S");
    };
    {
        db::Connection c;
        c.attach(p);
        db::Transaction t(c);
        db::runScript(
            c, t, "create table TEST_STAT (ID integer, K integer)^create index IX_TEST_STAT on TEST_STAT (K)^", "^");
        t.commit();
        db::Query q(c, t);
        q.setSql(
            "execute block as declare i integer = 0; begin while (i < 400) do begin"
            " insert into TEST_STAT (ID, K) values (:i, mod(:i, 200)); i = i + 1; end end");
        q.execute();
        t.commit();
    }
    EXPECT_EQ(selektywnosc(), 0.0);
    EXPECT_EQ(Archiwizuj(a), Wynik_runu::Wykonany);
    EXPECT_EQ(komunikaty.texts(), QStringList{kWykonana});
    EXPECT_NEAR(selektywnosc(), 1.0 / 200, 1e-6);
}

TEST_F(Narzedzia, AFailedBackupKeepsThePreviousOne) {
    QDir().mkpath(a.Folder_archiwum);
    zapisz(gbk(), "poprzednie archiwum");
    const QString tekst = folder.filePath("hotel.fdb");
    zapisz(tekst, "to nie jest baza danych\n");
    a.Nazwa_bazy = tekst;
    EXPECT_EQ(Archiwizuj(a), Wynik_runu::Nieudany);
    EXPECT_EQ(komunikaty.texts(), QStringList{kNieudana});
    EXPECT_EQ(tresc(gbk()), "poprzednie archiwum");
    EXPECT_FALSE(QFile::exists(Plik_archiwum_nowy(a.Folder_archiwum)));
}

// Data pages of TEST_T in the middle of its pages made unreadable: a backup reads the rest of the
// database, then fails on them.
void uszkodz_srodek(const QString& plik) {
    db::Connection c;
    c.attach(testdb::localParams(plik));
    db::Transaction t(c);
    db::Query q(c, t);
    q.setSql(
        "execute block as declare i integer = 0; begin while (i < 5000) do begin "
        "insert into TEST_T (ID, NAZWA) values (100000 + :i, lpad('', 50, 'x')); i = i + 1; end end");
    q.execute();
    t.commit();
    db::Query r(c, t);
    r.setSql("select RDB$RELATION_ID as R from RDB$RELATIONS where RDB$RELATION_NAME = 'TEST_T'");
    r.open();
    r.fetchAll();
    const int relacja = int(r.asInt("R"));
    t.commit();
    c.detach();

    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray naglowek = f.read(18);
    const int strona = uchar(naglowek[16]) | uchar(naglowek[17]) << 8;
    ASSERT_GE(strona, 1024);
    // Page type 5 (data), its relation at byte 20.
    QList<qint64> strony;
    for (qint64 o = 0; o + strona <= f.size(); o += strona) {
        f.seek(o);
        const QByteArray p = f.read(22);
        if (p[0] == 5 && (uchar(p[20]) | uchar(p[21]) << 8) == relacja) strony << o;
    }
    ASSERT_GT(strony.size(), 10);
    for (qint64 i = strony.size() / 2; i < strony.size() / 2 + 3; ++i) {
        f.seek(strony[i]);
        f.write(QByteArray(strona, '\xA5'));
    }
}

TEST_F(Narzedzia, ABackupThatFailsHalfwayLeavesNothingBesideTheArchive) {
    ASSERT_EQ(Archiwizuj(a), Wynik_runu::Wykonany);
    const QByteArray poprzednie = tresc(gbk());
    uszkodz_srodek(baza);
    if (HasFatalFailure()) return;
    // The service had begun the new backup file and written the tables before the damaged one.
    bool zaczete = false;
    komunikaty.clear();
    EXPECT_EQ(
        Archiwizuj(a,
                   [&](const QString&) { zaczete = zaczete || QFile::exists(Plik_archiwum_nowy(a.Folder_archiwum)); }),
        Wynik_runu::Nieudany);
    EXPECT_TRUE(zaczete);
    EXPECT_EQ(komunikaty.texts(), QStringList{kNieudana});
    EXPECT_EQ(tresc(gbk()), poprzednie);
    EXPECT_EQ(QDir(a.Folder_archiwum).entryList(QDir::Files | QDir::Hidden), QStringList{"hotel.gbk"});
}

TEST_F(Narzedzia, RunsStoppedBeforeTheServer) {
    // An account file others may read would be refused at the service call: no run below gets there.
    zapisz(folder.filePath("wiru-konto.ini"), "user=SYSDBA\npassword=tajne\n");
    QFile::setPermissions(folder.filePath("wiru-konto.ini"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    zapisz(folder.filePath("plik"), "x");
    struct Przypadek {
        const char* nazwa;
        bool odtworz;
        QString baza, archiwum, komunikat;
        msg::Kind rodzaj;
        QByteArray arch_ini;  // what arch.ini holds afterwards
    };
    const QString brak = folder.filePath("brak/hotel.fdb");
    const Przypadek przypadki[] = {
        {"backup, no database", false, brak, a.Folder_archiwum, kBrakBazy, msg::Kind::Plain,
         (a.Folder_archiwum + "/hotel.gbk").toUtf8()},
        {"backup, server elsewhere", false, "serwer-obok:" + baza, a.Folder_archiwum, kBrakBazy, msg::Kind::Plain,
         (a.Folder_archiwum + "/hotel.gbk").toUtf8()},
        {"backup, uncreatable folder", false, baza, folder.filePath("plik/Wiru"), "Nie można stworzyć katalogu !",
         msg::Kind::Error, folder.filePath("plik/Wiru/hotel.gbk").toUtf8()},
        {"backup, empty folder", false, baza, "",
         "Nie wybrano folderu archiwum ! Wybierz go przyciskiem \"...\" i spróbuj ponownie.", msg::Kind::Plain,
         "(brak)"},
        {"restore, no backup and no database", true, brak, a.Folder_archiwum, kBrakArchiwum, msg::Kind::Plain,
         "(brak)"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        QFile::remove(folder.filePath("arch.ini"));
        komunikaty.clear();
        const Archiwum x{folder.path(), p.baza, p.archiwum};
        EXPECT_EQ(p.odtworz ? Dearchiwizuj(x) : Archiwizuj(x), Wynik_runu::Przerwany);
        ASSERT_EQ(komunikaty.messages().size(), 1u);
        EXPECT_EQ(komunikaty.lastText(), p.komunikat);
        EXPECT_EQ(komunikaty.messages()[0].kind, p.rodzaj);
        EXPECT_EQ(tresc(folder.filePath("arch.ini")), p.arch_ini);
    }
    // The backup exists now; the restore then wants the database.
    QDir().mkpath(a.Folder_archiwum);
    zapisz(gbk(), "x");
    komunikaty.clear();
    EXPECT_EQ(Dearchiwizuj({folder.path(), brak, a.Folder_archiwum}), Wynik_runu::Przerwany);
    EXPECT_EQ(komunikaty.texts(), QStringList{kBrakBazy});
}

TEST_F(Narzedzia, RestoreAsksFirstAndAFailedOneLeavesTheDatabase) {
    ASSERT_EQ(Archiwizuj(a), Wynik_runu::Wykonany);
    dopisz(testdb::localParams(baza));
    const int z_wierszem = wiersze(testdb::localParams(baza));

    {
        // Another program's attachments would go on in the replaced file: refused before the
        // question, the program named once for its two attachments.
        db::Connection inny, drugi;
        inny.attach(testdb::localParams(baza));
        drugi.attach(testdb::localParams(baza));
        komunikaty.clear();
        EXPECT_EQ(Dearchiwizuj(a), Wynik_runu::Przerwany);
        ASSERT_EQ(komunikaty.messages().size(), 1u);
        EXPECT_TRUE(komunikaty.lastText().startsWith(
            QString("Z bazy danych korzystają inne programy (połączeń: 2): test_archive_tools (proces %1). Zamknij")
                .arg(QCoreApplication::applicationPid())))
            << komunikaty.lastText().toStdString();
    }
    komunikaty.clear();
    komunikaty.queue(msg::Answer::No);
    EXPECT_EQ(Dearchiwizuj(a), Wynik_runu::Przerwany);
    EXPECT_EQ(komunikaty.messages().size(), 1u);
    EXPECT_EQ(wiersze(testdb::localParams(baza)), z_wierszem);

    zapisz(gbk(), "to nie jest archiwum");
    komunikaty.clear();
    EXPECT_EQ(Dearchiwizuj(a), Wynik_runu::Nieudany);
    EXPECT_TRUE(komunikaty.lastText().startsWith(kDeNieudana));
    EXPECT_EQ(wiersze(testdb::localParams(baza)), z_wierszem);
    EXPECT_FALSE(QFile::exists(Plik_odtwarzany(baza)));
}

TEST_F(Narzedzia, BackupsThatAreNotWholeRestoresOfTheSuitesDatabaseAreRefused) {
    ASSERT_EQ(Archiwizuj(a), Wynik_runu::Wykonany);
    const QByteArray cale = tresc(gbk());
    dopisz(testdb::localParams(baza));
    const QString przed = odcisk(testdb::localParams(baza));
    struct Przypadek {
        const char* nazwa;
        std::function<void()> przygotuj;
    };
    const Przypadek przypadki[] = {
        // Sealed after the cut, as if the engine itself had written no more: the restore service
        // starts on it and the restored database must show the cut.
        {"truncated", [&] { zapisz(gbk(), cale.left(cale.size() / 2)), Zapieczetuj_archiwum(gbk()); }},
        {"another database", [&] { QFile::remove(gbk()), obca_kopia(folder.path(), gbk()); }},
        {"empty file", [&] { zapisz(gbk(), {}); }},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        p.przygotuj();
        komunikaty.clear();
        // Whether the engine had begun writing the restored database before it failed.
        bool pisal = false;
        EXPECT_EQ(Dearchiwizuj(a, [&](const QString&) { pisal = pisal || QFile::exists(Plik_odtwarzany(baza)); }),
                  Wynik_runu::Nieudany);
        if (QLatin1String(p.nazwa) == QLatin1String("truncated")) {
            EXPECT_TRUE(pisal);
        }
        EXPECT_TRUE(komunikaty.lastText().startsWith(kDeNieudana)) << komunikaty.lastText().toStdString();
        EXPECT_TRUE(komunikaty.lastText().endsWith("Baza danych pozostała bez zmian."));
        EXPECT_EQ(odcisk(testdb::localParams(baza)), przed);
        EXPECT_FALSE(QFile::exists(Plik_odtwarzany(baza)));
    }
}

void Narzedzia::Przeglad_uszkodzen(const db::ConnectParams& p, const QString& plik, bool ciecia_silnika) {
    ASSERT_EQ(Archiwizuj(a), Wynik_runu::Wykonany);
    const QByteArray cale = tresc(gbk());
    const qint64 n = cale.size() - 48;  // the engine's part, before the seal
    ASSERT_GT(n, 64 * 1024);
    const QString kopia = obraz(p);
    const QString strony_przed = strony(p);
    dopisz(p);
    const std::string zywa = stan_zywej(p, plik);

    QList<Uszkodzenie> lista;
    const qint64 krok = std::max<qint64>(4096, n / 16 / 1024 * 1024);  // every few KB
    for (qint64 k = 0; k < cale.size(); k += krok) lista.append({QString("cut at %1").arg(k), cale.left(k)});
    for (qint64 brak : {1, 10, 100, 1000}) {
        lista.append({QString("%1 bytes short").arg(brak), cale.left(cale.size() - brak)});
        lista.append({QString("engine's part %1 bytes short").arg(brak), cale.left(n - brak)});
    }
    // Bytes flipped: the backup's header, the first metadata, the table data, the metadata that
    // follows the data (triggers, constraints), the seal itself.
    for (qint64 o : {qint64(20), n / 20, n / 2, n - 300, n - 40, n + 20}) {
        QByteArray b = cale;
        b[o] = char(~b[o]);
        lista.append({QString("byte %1 flipped").arg(o), b});
    }
    // The engine's restore of a cut backup: inside the metadata, the data, the metadata behind it.
    for (int i = 1; i < 8 && ciecia_silnika; i += 2)
        lista.append({QString("sealed cut at %1/8").arg(i), cale.left(n * i / 8), true});
    if (ciecia_silnika) lista.append({"sealed cut 1000 bytes short", cale.left(n - 1000), true});
    // A trigger's name changed in the backup: a database with one trigger missing and one too many.
    {
        db::Connection c;
        c.attach(p);
        db::Transaction t(c);
        db::Query q(c, t);
        q.setSql(
            "select first 1 trim(RDB$TRIGGER_NAME) as N from RDB$TRIGGERS where RDB$SYSTEM_FLAG = 0 "
            "order by char_length(RDB$TRIGGER_NAME) desc");
        q.open();
        q.fetchAll();
        const QByteArray nazwa = q.asString("N").toLatin1();
        const qint64 o = cale.left(n).lastIndexOf(nazwa);
        ASSERT_GT(o, 0) << nazwa.constData();
        QByteArray b = cale.left(n);
        b[o + nazwa.size() - 1] = b[o + nazwa.size() - 1] == 'Q' ? 'W' : 'Q';
        lista.append({"sealed, trigger " + QString(nazwa) + " renamed", b, true});
    }

    for (const Uszkodzenie& u : lista) {
        SCOPED_TRACE(u.opis.toStdString());
        zapisz(gbk(), u.bajty);
        if (u.pieczec) ASSERT_TRUE(Zapieczetuj_archiwum(gbk()));
        komunikaty.clear();
        EXPECT_EQ(Dearchiwizuj(a), Wynik_runu::Nieudany);
        const QString tekst = komunikaty.lastText();
        EXPECT_TRUE(tekst.startsWith(kDeNieudana) && tekst.endsWith("Baza danych pozostała bez zmian."))
            << tekst.toStdString();
        // A sealed one reaches the engine: the restore's checks of the result refuse it.
        EXPECT_EQ(tekst.contains("hotel.gbk nie ma znacznika") || tekst.contains("zapisaną przy archiwizacji"),
                  !u.pieczec)
            << tekst.toStdString();
        try {
            EXPECT_EQ(stan_zywej(p, plik), zywa);
        } catch (const db::Error& e) {
            ADD_FAILURE() << "the live database cannot be read: " << e.message().toStdString();
        }
        EXPECT_FALSE(QFile::exists(Plik_odtwarzany(plik)));
    }

    zapisz(gbk(), cale);
    komunikaty.clear();
    EXPECT_EQ(Dearchiwizuj(a), Wynik_runu::Wykonany);
    EXPECT_EQ(komunikaty.lastText(), kDeWykonana);
    EXPECT_EQ(obraz(p), kopia);
    // The page size and buffers of the database that was backed up, not the restore's own.
    EXPECT_EQ(strony(p), strony_przed);
}

TEST_F(Narzedzia, EveryCutOrFlippedBackupIsRefusedAndTheWholeOneRestores) {
    Przeglad_uszkodzen(testdb::localParams(baza), baza, true);
}

// Each check of a restore decides on its own: every row passes the checks before it and is refused
// by its own, with the live database kept, whatever the temporary folder is called. A backup comes
// from a copy of the live database that was changed first, through the backup tool itself, or is
// written here.
TEST_F(Narzedzia, EachCheckOfTheRestoreRefusesWhatItAloneSees) {
    const db::ConnectParams p = testdb::localParams(baza);
    // A backup by the tool of a copy of the live database after `sql` (statements split by "^").
    auto kopia_po = [&](const QString& sql) {
        const QString inna = testdb::freshCopy();
        {
            db::Connection c;
            c.attach(testdb::localParams(inna));
            db::Transaction t(c);
            db::runScript(c, t, sql, "^");
            t.commit();
        }
        Archiwum z = a;
        z.Nazwa_bazy = inna;
        msg::MessageRecorder ciche{msg::Answer::Yes};
        const Wynik_runu w = Archiwizuj(z);
        QFile::remove(inna);
        ASSERT_EQ(w, Wynik_runu::Wykonany) << ciche.lastText().toStdString();
    };
    ASSERT_EQ(Archiwizuj(a), Wynik_runu::Wykonany);
    const QByteArray cale = tresc(gbk());
    const QByteArray silnika = cale.left(cale.size() - 48);
    const QString proba = folder.filePath("proba.fdb");
    struct Przypadek {
        const char* nazwa;
        std::function<void()> przygotuj;  // each builds its backup so that its own check alone refuses it
        QString powod;                    // what the message says
    };
    const Przypadek przypadki[] = {
        {"whole, but written by another tool", [&] { zapisz(gbk(), silnika); }, "nie ma znacznika końca"},
        {"changed after the backup",
         [&] {
             QByteArray b = cale;
             b[b.size() / 3] = char(~b[b.size() / 3]);
             zapisz(gbk(), b);
         },
         "nie zgadza się z zapisaną przy archiwizacji"},
        {"the service's own error report",
         [&] {
             zapisz(gbk(), "to nie jest archiwum"), Zapieczetuj_archiwum(gbk());
             ASSERT_EQ(odtworz_usluga(gbk(), proba), Odtworzenie::Blad_uslugi);
         },
         "Usługa odtwarzania zgłosiła błąd"},
        // What the service makes of a cut backup depends on the bytes it reads past the cut (the
        // seal, whose hash follows the database's path, and so the temporary folder's name): the
        // cut is the first one, from 7/8 of the engine's part on, that the service reports done
        // and leaves not yet online.
        {"restored, but not online",
         [&] {
             std::vector<int> ciecia;  // in 64ths: 7/8 on to the end, then back to the start
             for (int k = 56; k < 64; ++k) ciecia.push_back(k);
             for (int k = 55; k > 0; --k) ciecia.push_back(k);
             for (const int k : ciecia) {
                 zapisz(gbk(), silnika.left(silnika.size() * k / 64)), Zapieczetuj_archiwum(gbk());
                 if (odtworz_usluga(gbk(), proba) == Odtworzenie::Nie_online) return;
             }
             FAIL() << "no cut of the backup restores to a database not yet online";
         },
         "nie została otwarta do pracy"},
        {"another database",
         [&] { QFile::remove(gbk()), obca_kopia(folder.path(), gbk()), Zapieczetuj_archiwum(gbk()); },
         "nie podaje wersji"},
        {"one trigger missing", [&] { kopia_po("drop trigger UZYTKOWNICY_LISTY^"); },
         "w 1 obiektach: brak: wyzwalacz UZYTKOWNICY_LISTY."},
        {"a table beside the version's", [&] { kopia_po("create table OBCA (ID integer)^"); },
         "w 2 obiektach: nadmiar: tabela OBCA; nadmiar: kolumna OBCA.ID."},
        {"whole, without any user", [&] { kopia_po("delete from UZYTKOWNICY^"); },
         "Odtworzona baza nie ma żadnego użytkownika."},
    };
    dopisz(p);
    const std::string zywa = stan_zywej(p, baza);
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        c.przygotuj();
        if (HasFatalFailure()) return;
        komunikaty.clear();
        EXPECT_EQ(Dearchiwizuj(a), Wynik_runu::Nieudany);
        EXPECT_TRUE(komunikaty.lastText().startsWith(kDeNieudana)) << komunikaty.lastText().toStdString();
        EXPECT_TRUE(komunikaty.lastText().contains(c.powod)) << komunikaty.lastText().toStdString();
        EXPECT_EQ(stan_zywej(p, baza), zywa);
        EXPECT_FALSE(QFile::exists(Plik_odtwarzany(baza)));
    }
}

// A backup of a version the live database no longer has is compared with a fresh database made
// by the create scripts: whole, it restores; a trigger short, it is refused.
TEST_F(Narzedzia, ABackupOfAnotherVersionIsComparedWithAFreshDatabase) {
    // The create scripts of the test databases: the suite's and the tests' own objects.
    QTemporaryDir skrypty;
    QDir().mkpath(skrypty.filePath("create"));
    const QString zrodlo = qEnvironmentVariable("WIRU_SOURCE_DIR");
    for (const QString& f : QDir(zrodlo + "/sql/create").entryList({"*.sql"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(zrodlo + "/sql/create/" + f, skrypty.filePath("create/" + f)));
    ASSERT_TRUE(
        QFile::copy(zrodlo + "/tests/support/db/test_objects.sql", skrypty.filePath("create/zz_test_objects.sql")));
    qputenv("WIRU_SQL_DIR", skrypty.path().toUtf8());
    const db::ConnectParams p = testdb::localParams(baza);
    ASSERT_EQ(Archiwizuj(a), Wynik_runu::Wykonany);
    const QByteArray cale = tresc(gbk());
    struct Przypadek {
        const char* nazwa;
        const char* sql;  // on the live database after the backup
        Wynik_runu wynik;
        QString tekst;
    };
    const Przypadek przypadki[] = {
        {"a trigger dropped from the create scripts", "drop trigger UZYTKOWNICY_LISTY", Wynik_runu::Nieudany,
         "(porównanej z nową bazą) w 1 obiektach: nadmiar: wyzwalacz UZYTKOWNICY_LISTY."},
        {"whole", nullptr, Wynik_runu::Wykonany, kDeWykonana},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        zapisz(gbk(), cale);
        {
            db::Connection k;
            k.attach(p);
            db::Transaction t(k);
            db::Query q(k, t);
            q.setSql("update PROGRAM set VER_BASE = '2.01'");
            q.execute();
            t.commit();
        }
        QString skrypt;
        if (c.sql) {
            const QString plik = skrypty.filePath("create/010_tables.sql");
            QFile f(plik);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            skrypt = QString::fromLatin1(f.readAll());
            f.close();
            const qsizetype od = skrypt.indexOf("create trigger UZYTKOWNICY_LISTY");
            ASSERT_GE(od, 0);
            zapisz(plik, (skrypt.left(od) + skrypt.mid(skrypt.indexOf("???", od) + 3)).toLatin1());
        }
        komunikaty.clear();
        EXPECT_EQ(Dearchiwizuj(a), c.wynik);
        EXPECT_TRUE(komunikaty.lastText().contains(c.tekst)) << komunikaty.lastText().toStdString();
        if (!skrypt.isEmpty()) zapisz(skrypty.filePath("create/010_tables.sql"), skrypt.toLatin1());
    }
    qunsetenv("WIRU_SQL_DIR");
}

// A backup is done only when the file on disk reads back to its end: cut or changed after the
// service wrote it, the run fails and the previous backup stays.
TEST_F(Narzedzia, ABackupDamagedOnDiskBeforeItsReadBackIsNotDone) {
    ASSERT_EQ(Archiwizuj(a), Wynik_runu::Wykonany);
    const QByteArray poprzednie = tresc(gbk());
    const QString nowy = Plik_archiwum_nowy(a.Folder_archiwum);
    const struct {
        const char* nazwa;
        std::function<void()> uszkodz;
    } przypadki[] = {
        {"one byte cut", [&] { zapisz(nowy, tresc(nowy).chopped(1)); }},
        {"a byte of the data changed",
         [&] {
             QByteArray b = tresc(nowy);
             b[b.size() / 2] = char(~b[b.size() / 2]);
             zapisz(nowy, b);
         }},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        komunikaty.clear();
        bool uszkodzone = false;
        EXPECT_EQ(Archiwizuj(a,
                             [&](const QString& l) {
                                 if (l.startsWith("Sprawdzanie archiwum") && !uszkodzone)
                                     c.uszkodz(), uszkodzone = true;
                             }),
                  Wynik_runu::Nieudany);
        EXPECT_TRUE(uszkodzone);
        EXPECT_EQ(komunikaty.texts(), QStringList{kNieudana});
        EXPECT_EQ(tresc(gbk()), poprzednie);
        EXPECT_FALSE(QFile::exists(nowy));
    }
}

TEST_F(Narzedzia, ProgramsThatAttachBeforeTheSwapKeepTheirRowsOrTheRestoreIsRefused) {
    ASSERT_EQ(Archiwizuj(a), Wynik_runu::Wykonany);
    const QString wstaw = "insert into TEST_T (ID, NAZWA) values (%1, 'w trakcie')";
    struct Przypadek {
        const char* nazwa;
        int id;
        bool w_pytaniu;  // else while the service writes
        bool zostaje;    // stays attached up to the swap, else commits and leaves
    };
    const Przypadek przypadki[] = {
        {"commits during the question", 70001, true, false},
        {"commits during the restore", 70002, false, false},
        {"stays attached from the question", 70003, true, true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        db::Connection zostaje;
        bool zrobione = false;
        auto wejdz = [&] {
            if (zrobione) return;
            zrobione = true;
            if (p.zostaje) {
                zostaje.attach(testdb::localParams(baza));
                db::Transaction t(zostaje);
                db::Query q(zostaje, t);
                q.setSql(wstaw.arg(p.id));
                q.execute();
                t.commit();
            } else {
                ASSERT_TRUE(testdb::runInOtherProcess(baza, wstaw.arg(p.id)));
            }
        };
        komunikaty.clear();
        komunikaty.onMessage = [&](const msg::Message& m) {
            if (m.question && p.w_pytaniu) wejdz();
        };
        const Wynik_runu w = Dearchiwizuj(a, [&](const QString&) {
            if (!p.w_pytaniu) wejdz();
        });
        komunikaty.onMessage = nullptr;
        zostaje.detach();
        ASSERT_TRUE(zrobione);
        EXPECT_EQ(w, Wynik_runu::Nieudany);
        EXPECT_TRUE(komunikaty.lastText().endsWith("Baza danych pozostała bez zmian."))
            << komunikaty.lastText().toStdString();
        if (p.zostaje) {
            EXPECT_TRUE(komunikaty.lastText().contains("test_archive_tools"));
        }
        db::Connection c;
        c.attach(testdb::localParams(baza));
        db::Transaction t(c);
        db::Query q(c, t);
        q.setSql("select count(*) as N from TEST_T where ID = :ID");
        q.bind("ID", p.id);
        q.open();
        q.fetchAll();
        EXPECT_EQ(q.asInt("N"), 1);
    }
}

TEST_F(Narzedzia, ARestoreKilledHalfwayLeavesTheLiveDatabase) {
    ASSERT_EQ(Archiwizuj(a), Wynik_runu::Wykonany);
    dopisz(testdb::localParams(baza));
    const int z_wierszem = wiersze(testdb::localParams(baza));
    ASSERT_TRUE(Zapisz_wiru_ini(folder.path(), baza));
    ASSERT_TRUE(Zapisz_arch_ini(folder.path(), a.Folder_archiwum));

    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(DEARCHIWIZACJA_EXE, {folder.path(), "20"});
    QByteArray wyjscie;
    while (!wyjscie.contains("PAUZA") && p.waitForReadyRead(30000)) wyjscie += p.readAll();
    ASSERT_TRUE(wyjscie.contains("PAUZA")) << wyjscie.toStdString();
    EXPECT_TRUE(QFile::exists(Plik_odtwarzany(baza)));  // the restore is under way
    ::kill(pid_t(p.processId()), SIGKILL);
    p.waitForFinished();

    EXPECT_EQ(wiersze(testdb::localParams(baza)), z_wierszem);
    // The next run starts afresh over the file the killed one left.
    komunikaty.clear();
    EXPECT_EQ(Dearchiwizuj(a), Wynik_runu::Wykonany);
    EXPECT_EQ(wiersze(testdb::localParams(baza)), z_wierszem - 1);
}

// Through the private server, with its account in an owner-only wiru-konto.ini.
class NarzedziaSerwer : public Narzedzia {
protected:
    void SetUp() override {
        if (!testdb::server().available) GTEST_SKIP() << "no test server";
        Narzedzia::SetUp();
        baza_serwera = testdb::freshServerCopy();
        a.Nazwa_bazy = baza_serwera;
        konto = folder.filePath("wiru-konto.ini");
        zapisz(konto, QString("user=%1\npassword=%2\n").arg(testdb::server().user, testdb::server().password).toUtf8());
        QFile::setPermissions(konto, QFile::ReadOwner | QFile::WriteOwner);
    }
    void TearDown() override {
        if (!baza_serwera.isEmpty()) QFile::remove(Plik_bazy(baza_serwera));
        Narzedzia::TearDown();
    }
    QString baza_serwera, konto;
};

TEST_F(NarzedziaSerwer, BackupAndRestoreThroughTheServer) {
    const db::ConnectParams p = testdb::serverParams(baza_serwera);
    const int przed = wiersze(p);
    EXPECT_EQ(Archiwizuj(a), Wynik_runu::Wykonany);
    dopisz(p);
    EXPECT_EQ(Dearchiwizuj(a), Wynik_runu::Wykonany);
    EXPECT_EQ(komunikaty.texts().last(), kDeWykonana);
    EXPECT_EQ(wiersze(p), przed);
    for (const QString& t : komunikaty.texts()) EXPECT_FALSE(t.contains(testdb::server().password));
}

TEST_F(NarzedziaSerwer, EveryCutOrFlippedBackupIsRefusedAndTheWholeOneRestores) {
    const db::ConnectParams p = testdb::serverParams(baza_serwera);
    Przeglad_uszkodzen(p, Plik_bazy(baza_serwera), false);
    if (HasFatalFailure()) return;
    // A second workstation attaches to the restored database through the server and hears the
    // events its triggers post.
    db::EventListener sluchacz(p, {"TEST"});
    QStringList slyszane;
    QObject::connect(&sluchacz, &db::EventListener::eventPosted, [&](const QString& nazwa) { slyszane << nazwa; });
    sluchacz.start();
    ASSERT_TRUE(testdb::runInOtherProcess(baza_serwera, "insert into TEST_T (ID, NAZWA) values (80001, 'x')", true));
    QElapsedTimer czas;
    czas.start();
    while (!slyszane.contains("TEST") && czas.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(slyszane.contains("TEST"));
    sluchacz.stop();
}

TEST_F(NarzedziaSerwer, ThePasswordComesOnlyFromTheOwnerOnlyFile) {
    struct Przypadek {
        const char* nazwa;
        QByteArray tresc;
        QFile::Permissions prawa;
    };
    const QByteArray dobre =
        QString("user=%1\npassword=%2\n").arg(testdb::server().user, testdb::server().password).toUtf8();
    const Przypadek przypadki[] = {
        {"readable by others", dobre, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup},
        {"wrong password", QString("user=%1\npassword=zle\n").arg(testdb::server().user).toUtf8(),
         QFile::ReadOwner | QFile::WriteOwner},
        {"no file", {}, {}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        QFile::remove(konto);
        if (!p.tresc.isEmpty()) {
            zapisz(konto, p.tresc);
            QFile::setPermissions(konto, p.prawa);
        }
        komunikaty.clear();
        EXPECT_EQ(Archiwizuj(a), Wynik_runu::Przerwany);
        ASSERT_EQ(komunikaty.messages().size(), 1u);
        EXPECT_EQ(komunikaty.messages()[0].kind, msg::Kind::Error);
        EXPECT_FALSE(komunikaty.lastText().contains(testdb::server().password));
        EXPECT_FALSE(QFile::exists(gbk()));
    }
}

}  // namespace

namespace {

TEST_F(NarzedziaSerwer, AFileTheServerHoldsIsNeverReplacedFromBesideIt) {
    ASSERT_EQ(Archiwizuj(a), Wynik_runu::Wykonany);
    const db::ConnectParams p = testdb::serverParams(baza_serwera);
    dopisz(p);
    const QString przed = odcisk(p);
    // The server has the file open; the tool is pointed at the same file as a local path.
    db::Connection serwer;
    serwer.attach(p);
    komunikaty.clear();
    EXPECT_EQ(Dearchiwizuj({folder.path(), Plik_bazy(baza_serwera), a.Folder_archiwum}), Wynik_runu::Przerwany);
    ASSERT_EQ(komunikaty.messages().size(), 1u);
    EXPECT_EQ(komunikaty.lastText(),
              "Nie można sprawdzić, czy z bazy danych korzystają inne programy. Dearchiwizacja nie została "
              "wykonana, baza danych pozostała bez zmian.");
    serwer.detach();
    EXPECT_EQ(odcisk(p), przed);
}

}  // namespace
