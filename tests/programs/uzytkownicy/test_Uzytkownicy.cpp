// The suite used by the ordinary accounts of a computer, not by root: root passes where others do
// not (the engine takes root for its administrator, and every file is open to root). Each program
// runs under an account of its own, made here when the test runs as root (the test's own account
// otherwise; what only root can do is then skipped, and the output says so). The programs run
// from copies in a folder every account can reach, with their own engine settings folder, never
// from the build tree. An installed database is never opened by this test program itself: its
// engine keeps its locks elsewhere and would not know of theirs.
#include "platform/os/Group.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace {

const QString kHaslo = QStringLiteral("Haslo-123");

QByteArray tresc(const QString& sciezka) {
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(brak)");
}

void zapisz(const QString& sciezka, const QByteArray& bajty) {
    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << sciezka.toStdString();
    f.write(bajty);
}

// Copies a folder; links stay links, the engine's lock folder stays behind.
void kopiuj_folder(const QString& z, const QString& c) {
    QDir().mkpath(c);
    for (const QFileInfo& f : QDir(z).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        if (f.isSymLink())
            QFile::link(f.symLinkTarget(), c + "/" + f.fileName());
        else if (f.isDir() && f.fileName() != "lock")
            kopiuj_folder(f.filePath(), c + "/" + f.fileName());
        else if (f.isFile())
            QFile::copy(f.filePath(), c + "/" + f.fileName());
    }
}

// The programs a folder of the suite holds, with the engine's settings folder beside them.
void kopiuj_programy(const QString& cel) {
    QDir().mkpath(cel);
    for (const char* p : {WIRU_EXE, SKRYTAR_EXE, ODSKRYTAR_EXE, BONKAS_EXE, TIKPAR_SO})
        ASSERT_TRUE(QFile::copy(p, cel + "/" + QFileInfo(p).fileName())) << p;
    for (const QFileInfo& s : QDir(WIRU_SQL_SOURCE "/upgrade").entryInfoList({"*.sql"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(s.filePath(), cel + "/" + s.fileName()));
    kopiuj_folder(qEnvironmentVariable("FIREBIRD"), cel + "/firebird");
}

// A folder every account may pass through: the run's temporary folder is closed to others.
QString Folder_dla_kont() {
    for (QString d = QDir::tempPath();; d = QFileInfo(d).absolutePath()) {
        if (!(QFile::permissions(d) & QFile::ExeOther)) return QStringLiteral("/tmp");
        if (QDir(d).isRoot()) return QDir::tempPath();
    }
}

bool jako_root() { return ::geteuid() == 0; }

bool czekaj(const std::function<bool()>& warunek, int ms) {
    QElapsedTimer t;
    t.start();
    while (!warunek()) {
        if (t.elapsed() > ms) return false;
        QThread::msleep(100);
    }
    return true;
}

struct Konto {
    QString nazwa;
    uid_t uid = 0;
    gid_t gid = 0;
    QString dom;
};

struct Wynik {
    int kod = -1;
    QString wyjscie;
};

class Uzytkownicy : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        QFile::setPermissions(tmp.path(), QFile::permissions(tmp.path()) | QFile::ReadOther | QFile::ExeOther |
                                              QFile::ReadGroup | QFile::ExeGroup);
        przedrostek = QStringLiteral("wt%1").arg(QCoreApplication::applicationPid());
        // The tools of the test itself, for every account: making a database, the sessions.
        narzedzia = tmp.filePath("narzedzia");
        QDir().mkpath(narzedzia + "/sql");
        for (const char* p : {CREATE_DB_EXE, SESJA_EXE})
            ASSERT_TRUE(QFile::copy(p, narzedzia + "/" + QFileInfo(p).fileName())) << p;
        for (const char* d : {"create", "demo"})
            kopiuj_folder(WIRU_SQL_SOURCE "/" + QString(d), narzedzia + "/sql/" + d);
        kopiuj_folder(qEnvironmentVariable("FIREBIRD"), narzedzia + "/firebird");
    }
    void TearDown() override {
        for (auto& p : w_tle) zatrzymaj(*p);
        for (const QString& n : konta) QProcess::execute("userdel", {n});
        for (const QString& g : grupy) QProcess::execute("groupdel", {g});
    }

    // A new account with its home folder (root only); the test's own account otherwise.
    Konto konto(const QString& litera) {
        Konto k;
        if (!jako_root()) {
            const passwd* ja = ::getpwuid(::geteuid());
            k = {QString::fromLocal8Bit(ja->pw_name), ::geteuid(), ::getegid(), tmp.filePath("dom-" + litera)};
            QDir().mkpath(k.dom);
            return k;
        }
        k.nazwa = przedrostek + litera;
        k.dom = tmp.filePath("dom-" + litera);
        if (QProcess::execute("useradd", {"-M", "-U", "-d", k.dom, "-s", "/usr/sbin/nologin", k.nazwa}) != 0) {
            ADD_FAILURE() << "useradd " << k.nazwa.toStdString();
            return k;
        }
        konta << k.nazwa;
        const passwd* p = ::getpwnam(k.nazwa.toLocal8Bit().constData());
        k.uid = p->pw_uid;
        k.gid = p->pw_gid;
        QDir().mkpath(k.dom);
        daj(k, k.dom);
        QFile::setPermissions(k.dom, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return k;
    }
    // Everything below the folder becomes the account's.
    static void daj(const Konto& k, const QString& folder) {
        if (!jako_root()) return;
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        QStringList sciezki{folder};
        while (it.hasNext()) sciezki << it.next();
        for (const QString& s : sciezki)
            EXPECT_EQ(::lchown(QFile::encodeName(s).constData(), k.uid, k.gid), 0) << s.toStdString();
    }

    // The environment of a program started from a desktop entry of the account: its home, its own
    // temporary folder (single-instance sockets), no engine settings of the build.
    QProcessEnvironment srodowisko(const Konto& k, const QStringList& wiecej = {}) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const QString& z : e.keys())
            if (z.startsWith("XDG_") || z == "FIREBIRD" || z == "FIREBIRD_LOCK" || z == "SUDO_USER" || z == "ISC_USER")
                e.remove(z);
        e.insert("HOME", k.dom);
        const QString t = k.dom + QStringLiteral("/tmp-%1").arg(++uruchomien);
        QDir().mkpath(t);
        if (jako_root()) {
            EXPECT_EQ(::chown(QFile::encodeName(t).constData(), k.uid, k.gid), 0);
        }
        e.insert("TMPDIR", t);
        e.insert("QT_QPA_PLATFORM", "offscreen");
        e.insert("WIRU_NO_BOXES", "1");
        for (const QString& z : wiecej) e.insert(z.section('=', 0, 0), z.section('=', 1));
        return e;
    }
    // Starts the program under the account (setpriv when root), in the folder.
    void start(QProcess& p, const Konto* k, const QString& program, const QStringList& argumenty, const QString& folder,
               const QStringList& wiecej = {}) {
        QProcessEnvironment e = srodowisko(k ? *k : root(), wiecej);
        const bool inne_konto = k && jako_root();
        // In the sanitized build the leak checker's tracer cannot stop a program whose ids setpriv
        // changed and ends it with an error after its work; its leaks are checked where the other
        // tests run it under their own account.
        if (inne_konto && e.contains("ASAN_OPTIONS"))
            e.insert("ASAN_OPTIONS", e.value("ASAN_OPTIONS") + QStringLiteral(":detect_leaks=0"));
        p.setProcessEnvironment(e);
        p.setWorkingDirectory(folder);
        p.setProcessChannelMode(QProcess::MergedChannels);
        if (!inne_konto)
            p.start(program, argumenty);
        else
            p.start("setpriv", QStringList{QStringLiteral("--reuid=%1").arg(k->uid),
                                           QStringLiteral("--regid=%1").arg(k->gid), "--init-groups", "--", program} +
                                   argumenty);
    }
    Wynik uruchom(const Konto* k, const QString& program, const QStringList& argumenty, const QString& folder,
                  const QStringList& wiecej = {}) {
        QProcess p;
        start(p, k, program, argumenty, folder, wiecej);
        if (!p.waitForFinished(300000)) {
            p.kill();
            p.waitForFinished();
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
    }
    // A session of the test's driver under the account in the program folder.
    Wynik sesja(const Konto* k, const QString& folder, const QStringList& argumenty) {
        return uruchom(k, narzedzia + "/wiru_test_sesja", argumenty, folder, {"FIREBIRD=" + folder + "/firebird"});
    }
    // The real Wiru started as from its desktop entry; once it holds its database open and still
    // runs, it waits at the login panel. Left running; the caller ends it.
    QProcess* wiru_do_logowania(const Konto* k, const QString& folder, const QString& baza) {
        w_tle.push_back(std::make_unique<QProcess>());
        QProcess& p = *w_tle.back();
        start(p, k, folder + "/Wiru", {}, folder);
        EXPECT_TRUE(p.waitForStarted(30000));
        const QString plik = QFileInfo(baza).canonicalFilePath();
        const bool otwarta = czekaj(
            [&] {
                if (p.state() != QProcess::Running) return true;
                for (const QFileInfo& f :
                     QDir(QString("/proc/%1/fd").arg(p.processId())).entryInfoList(QDir::Files | QDir::System))
                    if (f.symLinkTarget() == plik) return true;
                return false;
            },
            120000);
        EXPECT_TRUE(otwarta);
        // Past the connection the start-up reads the schema version and the settings; at the login
        // panel it waits.
        QThread::msleep(3000);
        EXPECT_EQ(p.state(), QProcess::Running) << p.readAll().toStdString();
        return &p;
    }
    static void zatrzymaj(QProcess& p) {
        if (p.state() == QProcess::NotRunning) return;
        p.terminate();
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
        }
    }
    // A new database of the suite made by the account with the test's copy of the tool, with the
    // engine settings folder `firebird` (and its lock folder).
    Wynik nowa_baza(const Konto* k, const QString& sciezka, const QString& firebird) {
        return uruchom(k, narzedzia + "/wiru-create-db", {"--demo", sciezka, kHaslo}, QFileInfo(sciezka).absolutePath(),
                       {"FIREBIRD=" + firebird, "WIRU_SQL_DIR=" + narzedzia + "/sql"});
    }
    // A folder of the suite of the account's own, in his home: the programs, wiru.ini, arch.ini
    // naming his own backup folder, and the database the account made there.
    QString folder_konta(const Konto& k) {
        const QString f = k.dom + "/Wiru";
        kopiuj_programy(f);
        QDir().mkpath(f + "/Baza");
        zapisz(f + "/wiru.ini", (f + "/Baza/hotel.fdb").toUtf8());
        zapisz(f + "/arch.ini", (k.dom + "/Archiwum/Wiru/hotel.gbk").toUtf8());
        daj(k, f);
        const Wynik baza = nowa_baza(&k, f + "/Baza/hotel.fdb", f + "/firebird");
        EXPECT_EQ(baza.kod, 0) << baza.wyjscie.toStdString();
        return f;
    }
    Konto root() const { return {"root", 0, 0, tmp.filePath("dom-root")}; }
    QString grupa(const QString& litera) {
        grupy << przedrostek + litera;
        return przedrostek + litera;
    }

    QTemporaryDir tmp{Folder_dla_kont() + "/test_uzytkownicy-XXXXXX"};
    QString przedrostek, narzedzia;
    QStringList konta, grupy;
    std::vector<std::unique_ptr<QProcess>> w_tle;
    int uruchomien = 0;
};

// Every check of a session: what it printed and how it ended.
void sprawdz_sesje(const Wynik& w, const QStringList& linie) {
    EXPECT_EQ(w.kod, 0) << w.wyjscie.toStdString();
    for (const QString& l : linie)
        EXPECT_TRUE(w.wyjscie.contains(l)) << l.toStdString() << "\n" << w.wyjscie.toStdString();
}
const QStringList kSesja_wiru{"PANEL LOGOWANIA", "ZALOGOWANO", "REZERWACJA ", "PARAGON "};

// The number a session printed for its receipt, and the numbers "licz" printed.
QString paragon(const Wynik& w) {
    const auto m = QRegularExpression("PARAGON (\\S+)").match(w.wyjscie);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("(brak)");
}
QStringList paragony(const Wynik& w) {
    const auto m = QRegularExpression("PARAGONY ([^\n]*)").match(w.wyjscie);
    return m.captured(1).split(' ', Qt::SkipEmptyParts);
}

uid_t wlasciciel(const QString& sciezka) { return QFileInfo(sciezka).ownerId(); }

TEST_F(Uzytkownicy, AnOrdinaryAccountMakesItsDatabaseAndUsesEveryProgramOnIt) {
    const Konto a = konto("a");
    ASSERT_FALSE(HasFailure());
    const QString f = folder_konta(a);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(wlasciciel(f + "/Baza/hotel.fdb"), a.uid);

    // The program itself to its login panel, and its end as a session ends.
    QProcess* wiru = wiru_do_logowania(&a, f, f + "/Baza/hotel.fdb");
    zatrzymaj(*wiru);
    EXPECT_EQ(wiru->exitCode(), 0);
    EXPECT_FALSE(wiru->readAll().contains("Wiru:"));

    const Wynik zapis = sesja(&a, f, {"wiru", kHaslo, "101", "2090-01-10", "2090-01-12"});
    sprawdz_sesje(zapis, kSesja_wiru);
    sprawdz_sesje(sesja(&a, f, {"skrytar"}), {"KOMUNIKAT Archiwizacja została wykonana !"});
    EXPECT_TRUE(QFileInfo(a.dom + "/Archiwum/Wiru/hotel.gbk").isFile());
    EXPECT_EQ(wlasciciel(a.dom + "/Archiwum/Wiru/hotel.gbk"), a.uid);
    sprawdz_sesje(sesja(&a, f, {"odskrytar"}), {"KOMUNIKAT Dearchiwizacja została wykonana !"});
    // The restored database holds what was saved before the backup.
    const Wynik stan = sesja(&a, f, {"licz"});
    sprawdz_sesje(stan, {"REZERWACJE 1 PARAGONY "});
    EXPECT_TRUE(paragony(stan).contains(paragon(zapis))) << stan.wyjscie.toStdString();

    // The print server opens the same database and waits for requests.
    QTcpServer wolny;
    ASSERT_TRUE(wolny.listen(QHostAddress::LocalHost));
    const QString port = QString::number(wolny.serverPort());
    wolny.close();
    QProcess bonkas;
    start(bonkas, &a, f + "/Bonkas", {"--port", port}, f, {"TIKPAR_DEV_DIR=" + a.dom});
    ASSERT_TRUE(bonkas.waitForStarted(30000));
    QString log;
    EXPECT_TRUE(czekaj(
        [&] {
            log += QString::fromUtf8(bonkas.readAll());
            bonkas.waitForReadyRead(100);
            return log.contains("Oczekiwanie...") || bonkas.state() == QProcess::NotRunning;
        },
        60000));
    EXPECT_EQ(bonkas.state(), QProcess::Running) << log.toStdString();
    EXPECT_FALSE(log.contains("Nie mogę połączyć się z bazą danych")) << log.toStdString();
    zatrzymaj(bonkas);
}

// What the start-up says for each of the files a user may be shut out of, swept one at a time: the
// reason in Polish after "Nie mogę połączyć się z bazą danych !!!", and no text of the engine.
TEST_F(Uzytkownicy, AStartThatCannotOpenTheDatabaseSaysWhyInPolish) {
    const Konto a = konto("a");
    ASSERT_FALSE(HasFailure());
    const QString f = folder_konta(a);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(QFileInfo::exists(f + "/firebird/lock/fb_init"));  // left by the engine that made the database
    const auto wlasnosc = [](const QString& p) {
        return " (właściciel: " + QFileInfo(p).owner() + ", grupa: " + QFileInfo(p).group() + ")";
    };
    const auto prawa = [](const QString& p, int tryb) { ::chmod(QFile::encodeName(p).constData(), mode_t(tryb)); };
    const QString baza = f + "/Baza/hotel.fdb", blokady = f + "/firebird/lock";
    const struct {
        const char* nazwa;
        std::function<void()> zamknij, otworz;
        QString powod;
    } przypadki[] = {
        {"no database file", [&] { zapisz(f + "/wiru.ini", (f + "/Baza/brak.fdb").toUtf8()); },
         [&] { zapisz(f + "/wiru.ini", baza.toUtf8()); }, "Brak pliku bazy danych " + f + "/Baza/brak.fdb."},
        {"the database's folder", [&] { prawa(f + "/Baza", 0); }, [&] { prawa(f + "/Baza", 0755); },
         "Brak dostępu do folderu " + f + "/Baza" + wlasnosc(f + "/Baza") + ", w którym leży baza danych."},
        {"the database file", [&] { prawa(baza, 0440); }, [&] { prawa(baza, 0660); },
         "Brak uprawnień do odczytu i zapisu pliku bazy danych " + baza + wlasnosc(baza) + "."},
        {"the lock folder", [&] { prawa(blokady, 0555); }, [&] { prawa(blokady, 0755); },
         "Brak uprawnień do zapisu w folderze blokad silnika bazy danych " + blokady + wlasnosc(blokady) + "."},
        {"a lock file", [&] { prawa(blokady + "/fb_init", 0440); }, [&] { prawa(blokady + "/fb_init", 0660); },
         "Brak uprawnień do pliku blokad silnika bazy danych " + blokady + "/fb_init" + wlasnosc(blokady + "/fb_init") +
             "."},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        p.zamknij();
        const Wynik w = sesja(&a, f, {"wiru", kHaslo, "101", "2090-01-10", "2090-01-12"});
        p.otworz();
        EXPECT_NE(w.kod, 0);
        EXPECT_TRUE(w.wyjscie.contains("KOMUNIKAT Nie mogę połączyć się z bazą danych !!!\n" + p.powod))
            << w.wyjscie.toStdString();
        EXPECT_FALSE(
            w.wyjscie.contains(QRegularExpression("permission|I/O error|lock manager|Error while|operation for file",
                                                  QRegularExpression::CaseInsensitiveOption)))
            << w.wyjscie.toStdString();
    }
    // All of it open again: the same start goes through.
    sprawdz_sesje(sesja(&a, f, {"wiru", kHaslo, "101", "2090-01-10", "2090-01-12"}), kSesja_wiru);
}

// Root installs for every user; the accounts of the group use the one database at once, each
// with his own backups; an account outside the group is told why it cannot.
TEST_F(Uzytkownicy, AnInstallationForEveryUserServesEveryAccountOfItsGroup) {
    if (!jako_root())
        GTEST_SKIP() << "needs root: it makes accounts and a group, and installs for every user as root does";
    const Konto b = konto("b"), c = konto("c"), d = konto("d");
    const QString g = grupa("g");
    const QString nosnik = tmp.filePath("nosnik");
    kopiuj_programy(nosnik + "/Wiru");
    zapisz(nosnik + "/Wiru/logo.bmp", "BM");
    ASSERT_EQ(nowa_baza(nullptr, nosnik + "/Wiru/hotel.fdb", narzedzia + "/firebird").kod, 0);
    const QString f = tmp.filePath("opt/Wiru");
    const QStringList xdg{"XDG_DATA_DIRS=" + tmp.filePath("usr/share"), "XDG_CONFIG_DIRS=" + tmp.filePath("etc/xdg")};
    QDir().mkpath(root().dom);

    const Wynik setup = uruchom(nullptr, SETUP_EXE,
                                {"--bez-okien", "--dla-wszystkich", "--bez-pulpitu", "--folder=" + f, "--grupa=" + g,
                                 "--uzytkownicy=" + b.nazwa + "," + c.nazwa},
                                nosnik, xdg);
    ASSERT_EQ(setup.kod, 0) << setup.wyjscie.toStdString();
    EXPECT_TRUE(setup.wyjscie.contains("Z programu korzystają użytkownicy grupy " + g)) << setup.wyjscie.toStdString();
    EXPECT_TRUE(os::isMember(b.nazwa, g) && os::isMember(c.nazwa, g) && !os::isMember(d.nazwa, g));
    const gid_t gid = *os::groupId(g);
    const struct {
        const char* sciezka;
        int prawa;   // mode bits and set-group-ID
        bool lista;  // the group's access list (and a folder's default list)
    } prawa[] = {
        {"", 02755, false},    {"Wiru", 0755, false},          {"wiru.ini", 0644, false},
        {"Baza", 02770, true}, {"Baza/hotel.fdb", 0660, true}, {"firebird/lock", 02770, true},
    };
    for (const auto& p : prawa) {
        SCOPED_TRACE(p.sciezka);
        const QString s = f + (QString(p.sciezka).isEmpty() ? "" : "/" + QString(p.sciezka));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(s).constData(), &st), 0);
        EXPECT_EQ(st.st_gid, gid);
        EXPECT_EQ(st.st_mode & 07777, mode_t(p.prawa));
        if (p.lista) {
            const QString rwx = QFileInfo(s).isDir() ? "rwx" : "rw-";
            EXPECT_EQ(os::groupAclEntries(s, false), QStringList{"group:" + g + ":" + rwx});
            if (QFileInfo(s).isDir()) {
                EXPECT_EQ(os::groupAclEntries(s, true), QStringList{"group:" + g + ":rwx"});
            }
        }
    }
    // Each user's own backup folder, not the installer's.
    EXPECT_EQ(tresc(f + "/arch.ini"), "~/Archiwum/Wiru/hotel.gbk");
    EXPECT_FALSE(QFileInfo::exists(root().dom + "/Archiwum"));

    // Root runs it first: the engine gives the lock files it makes to its own account, and the
    // group keeps them through the folder's default list.
    zatrzymaj(*wiru_do_logowania(nullptr, f, f + "/Baza/hotel.fdb"));
    if (const passwd* fb = ::getpwnam("firebird")) {
        const QFileInfoList blokady = QDir(f + "/firebird/lock").entryInfoList(QDir::Files);
        ASSERT_FALSE(blokady.isEmpty());
        for (const QFileInfo& p : blokady) {
            EXPECT_EQ(p.ownerId(), fb->pw_uid) << p.filePath().toStdString();
            // The default list's entry, held to rw by the file's mode.
            EXPECT_EQ(os::groupAclEntries(p.filePath(), false).join(' ').left(g.size() + 9), "group:" + g + ":rw");
            EXPECT_EQ(p.permissions() & (QFile::ReadGroup | QFile::WriteGroup), QFile::ReadGroup | QFile::WriteGroup);
        }
    }

    // One account at its login panel, attached, while the other works beside it.
    QProcess* wiru_b = wiru_do_logowania(&b, f, f + "/Baza/hotel.fdb");
    const Wynik zapis_b = sesja(&b, f, {"wiru", kHaslo, "102", "2090-02-10", "2090-02-12"});
    sprawdz_sesje(zapis_b, kSesja_wiru);
    sprawdz_sesje(sesja(&b, f, {"skrytar"}), {"KOMUNIKAT Archiwizacja została wykonana !"});
    const Wynik zapis_c = sesja(&c, f, {"wiru", kHaslo, "103", "2090-02-10", "2090-02-12"});
    sprawdz_sesje(zapis_c, kSesja_wiru);
    sprawdz_sesje(sesja(&c, f, {"skrytar"}), {"KOMUNIKAT Archiwizacja została wykonana !"});
    for (const Konto* k : {&b, &c}) {
        SCOPED_TRACE(k->nazwa.toStdString());
        EXPECT_TRUE(QFileInfo(k->dom + "/Archiwum/Wiru/hotel.gbk").isFile());
        EXPECT_EQ(wlasciciel(k->dom + "/Archiwum/Wiru/hotel.gbk"), k->uid);
        EXPECT_TRUE(QFileInfo(k->dom + "/.config/Wiru/arch.ini").isFile());
    }
    EXPECT_EQ(tresc(f + "/arch.ini"), "~/Archiwum/Wiru/hotel.gbk");
    EXPECT_EQ(wiru_b->state(), QProcess::Running);
    const Wynik stan = sesja(&c, f, {"licz"});
    sprawdz_sesje(stan, {"REZERWACJE 2 PARAGONY "});
    for (const Wynik* w : {&zapis_b, &zapis_c})
        EXPECT_TRUE(paragony(stan).contains(paragon(*w))) << stan.wyjscie.toStdString();
    zatrzymaj(*wiru_b);
    EXPECT_EQ(wiru_b->exitCode(), 0) << wiru_b->readAll().toStdString();

    // Outside the group: why, in Polish, and nothing of the engine's own text.
    const Wynik obcy = sesja(&d, f, {"wiru", kHaslo, "104", "2090-02-10", "2090-02-12"});
    EXPECT_NE(obcy.kod, 0);
    EXPECT_TRUE(obcy.wyjscie.contains("KOMUNIKAT Nie mogę połączyć się z bazą danych !!!\nBrak dostępu do folderu " +
                                      f + "/Baza (właściciel: root, grupa: " + g + "), w którym leży baza danych."))
        << obcy.wyjscie.toStdString();
    EXPECT_FALSE(obcy.wyjscie.contains("permission", Qt::CaseInsensitive)) << obcy.wyjscie.toStdString();
}

// An installation for every user made before the group existed (everything root's, the
// installer's home in arch.ini): an ordinary account is told why it cannot open the database; an
// update for every user hands it to the group, and the account works and backs up into its own
// folder.
TEST_F(Uzytkownicy, AnOlderInstallationOpensForAnOrdinaryAccountAfterTheUpdate) {
    if (!jako_root()) GTEST_SKIP() << "needs root: it makes an account and a group, and updates as root does";
    const Konto e = konto("e");
    const QString g = grupa("g");
    const QString nosnik = tmp.filePath("nosnik");
    kopiuj_programy(nosnik + "/Wiru");
    zapisz(nosnik + "/Wiru/logo.bmp", "BM");
    ASSERT_EQ(nowa_baza(nullptr, nosnik + "/Wiru/hotel.fdb", narzedzia + "/firebird").kod, 0);
    const QString f = tmp.filePath("opt/Wiru");
    const QStringList xdg{"XDG_DATA_DIRS=" + tmp.filePath("usr/share"), "XDG_CONFIG_DIRS=" + tmp.filePath("etc/xdg")};
    QDir().mkpath(root().dom);
    // As the earlier installer left it: root's files, the database rw-rw---- root root.
    const Wynik stara =
        uruchom(nullptr, SETUP_EXE, {"--bez-okien", "--bez-pulpitu", "--bez-menu", "--folder=" + f}, nosnik, xdg);
    ASSERT_EQ(stara.kod, 0) << stara.wyjscie.toStdString();
    QFile::setPermissions(f + "/Baza/hotel.fdb",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    zatrzymaj(*wiru_do_logowania(nullptr, f, f + "/Baza/hotel.fdb"));
    EXPECT_EQ(tresc(f + "/arch.ini"), (root().dom + "/Archiwum/Wiru/hotel.gbk").toUtf8());

    const Wynik przed = sesja(&e, f, {"wiru", kHaslo, "101", "2090-03-10", "2090-03-12"});
    EXPECT_NE(przed.kod, 0);
    EXPECT_TRUE(
        przed.wyjscie.contains("KOMUNIKAT Nie mogę połączyć się z bazą danych !!!\nBrak uprawnień do odczytu "
                               "i zapisu pliku bazy danych " +
                               f + "/Baza/hotel.fdb (właściciel: root, grupa: root)."))
        << przed.wyjscie.toStdString();

    const Wynik aktualizacja = uruchom(nullptr, SETUP_EXE,
                                       {"--bez-okien", "--tryb=2", "--dla-wszystkich", "--bez-pulpitu", "--bez-menu",
                                        "--folder=" + f, "--grupa=" + g, "--uzytkownicy=" + e.nazwa},
                                       nosnik, xdg);
    ASSERT_EQ(aktualizacja.kod, 0) << aktualizacja.wyjscie.toStdString();
    EXPECT_EQ(tresc(f + "/arch.ini"), "~/Archiwum/Wiru/hotel.gbk");
    sprawdz_sesje(sesja(&e, f, {"wiru", kHaslo, "101", "2090-03-10", "2090-03-12"}), kSesja_wiru);
    sprawdz_sesje(sesja(&e, f, {"skrytar"}), {"KOMUNIKAT Archiwizacja została wykonana !"});
    EXPECT_EQ(wlasciciel(e.dom + "/Archiwum/Wiru/hotel.gbk"), e.uid);
}

}  // namespace
