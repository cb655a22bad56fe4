// The installer's steps, run headless by the Setup program as an installation would run them:
// a fresh installation, an update over it, no entries, a missing file, the installed Wiru
// opening its own database from its menu entry, and an installation for every user of the
// computer (the system's places in temporary folders), with and without the rights for it.
#include "core/Wiru_ini.h"
#include "platform/db/Setup.h"
#include "platform/os/Group.h"
#include "setup/Instalacja.h"
#include "tests/support/db/TestDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <map>

#include <grp.h>
#include <unistd.h>

namespace {

QByteArray tresc(const QString& sciezka) {
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(brak)");
}

void zapisz(const QString& sciezka, const QByteArray& bajty) {
    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bajty);
}

// Copies a folder of the build; links stay links, the engine's lock folder stays behind.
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

// An entry made by the installation: it starts the program of the folder in the folder, and the
// freedesktop validator takes it.
void sprawdz_wpis(const QString& wpis, const QString& folder) {
    SCOPED_TRACE(wpis.toStdString());
    const QByteArray t = tresc(wpis);
    EXPECT_TRUE(t.contains(("Path=" + folder + "\n").toUtf8())) << t.toStdString();
    EXPECT_TRUE(
        t.contains(("Exec=" + folder + (wpis.contains("archiwizacja") ? "/Skrytar" : "/Wiru") + "\n").toUtf8()));
    if (QStandardPaths::findExecutable("desktop-file-validate").isEmpty()) {
        ADD_FAILURE() << "desktop-file-validate is missing (scripts/install-deps installs it)";
        return;
    }
    QProcess v;
    v.start("desktop-file-validate", {wpis});
    v.waitForFinished();
    EXPECT_EQ(v.exitCode(), 0) << v.readAll().toStdString();
}

// The run's temporary folder, or /tmp when the run's is closed to other users: Setup run as
// another user must reach the medium and the target, or every place reads as one it cannot write.
QString Folder_dla_wszystkich() {
    for (QString d = QDir::tempPath();; d = QFileInfo(d).absolutePath()) {
        if (!(QFile::permissions(d) & QFile::ExeOther)) return QStringLiteral("/tmp");
        if (QDir(d).isRoot()) return QDir::tempPath();
    }
}

struct Uruchomienie {
    int kod = -1;
    QString wyjscie;
};

class Instalator : public ::testing::Test {
protected:
    void SetUp() override {
        db::useSuiteConfig();
        ASSERT_TRUE(tmp.isValid());
        zrodlo = tmp.filePath("nosnik");
        const QString w = zrodlo + "/Wiru/";
        QDir().mkpath(w);
        for (const char* program : {WIRU_EXE, SKRYTAR_EXE, ODSKRYTAR_EXE, BONKAS_EXE, TIKPAR_SO})
            ASSERT_TRUE(QFile::copy(program, w + QFileInfo(program).fileName())) << program;
        // The scripts the installer copies, whatever else the source's upgrade folder holds.
        for (const QString& s : Skrypty_schematu())
            ASSERT_TRUE(QFile::copy(WIRU_UPGRADE_DIR "/" + s, w + s)) << s.toStdString();
        kopiuj_folder(qEnvironmentVariable("FIREBIRD"), w + "firebird");
        zapisz(w + "logo.bmp", "BM logo hotelu");
        const QString baza = testdb::freshCopy();
        ASSERT_TRUE(QFile::rename(baza, w + "hotel.fdb"));
        // Read-only as on an installation medium.
        for (const QFileInfo& f : QDir(w).entryInfoList(QDir::Files))
            QFile::setPermissions(f.filePath(), f.permissions() & ~(QFile::WriteOwner | QFile::WriteUser));
        folder = tmp.filePath("home/Programy/Wiru");
        env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", tmp.filePath("home"));
        env.insert("XDG_CONFIG_HOME", tmp.filePath("home/.config"));
        env.insert("XDG_DATA_HOME", tmp.filePath("home/.local/share"));
        // The system's places too, so that no test writes into the machine's own.
        env.insert("XDG_DATA_DIRS", tmp.filePath("usr/share") + ":" + tmp.filePath("usr/local/share"));
        env.insert("XDG_CONFIG_DIRS", tmp.filePath("etc/xdg") + ":" + tmp.filePath("etc/inne"));
        // A temporary folder of its own: the started programs' single-instance locks live there,
        // so a copy of Wiru running elsewhere on the machine does not turn the installed one away.
        QDir().mkpath(tmp.filePath("tmp"));
        env.insert("TMPDIR", tmp.filePath("tmp"));
        env.remove("FIREBIRD");
        env.remove("FIREBIRD_LOCK");
        env.remove("SUDO_USER");  // nobody behind the installer is added to a group
        QDir().mkpath(tmp.filePath("home"));
    }

    // `jako`: the command (and its arguments) that runs Setup as another user.
    Uruchomienie setup(const QStringList& argumenty, const QStringList& jako = {}) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(zrodlo);
        p.setProcessChannelMode(QProcess::MergedChannels);
        const QStringList a = QStringList{"--bez-okien", "--folder=" + folder} + argumenty;
        if (jako.isEmpty())
            p.start(SETUP_EXE, a);
        else
            p.start(jako[0], jako.mid(1) + QStringList{SETUP_EXE} + a);
        p.waitForFinished(120000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
    }
    QString dom(const QString& s) const { return tmp.filePath("home/" + s); }
    QStringList wpisy() const {
        return {dom("Desktop/wiru.desktop"), dom(".local/share/applications/wiru/wiru.desktop"),
                dom(".local/share/applications/wiru/archiwizacja.desktop")};
    }
    QString magazyn() const { return dom(".config/Wiru/Wiru.conf"); }
    // What only an installation for every user may make.
    QStringList systemowe() const { return {tmp.filePath("usr"), tmp.filePath("etc")}; }

    // Setup run by root runs as nobody (the command that does it); the medium and the home
    // folder are opened to it, so that the only place it cannot write is the one a test closes.
    QStringList jako_inny_uzytkownik() {
        if (::geteuid() != 0) return {};
        if (QStandardPaths::findExecutable("setpriv").isEmpty()) return {"brak setpriv"};
        const auto dla_innych = QFile::ReadOther | QFile::ExeOther;
        QFile::setPermissions(tmp.path(), QFile::permissions(tmp.path()) | dla_innych);
        for (const QString& d : {tmp.filePath("home"), zrodlo, zrodlo + "/Wiru"})
            QFile::setPermissions(d, QFile::permissions(d) | dla_innych | QFile::WriteOther);
        QDirIterator it(zrodlo, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            QFile::setPermissions(p, QFile::permissions(p) | dla_innych);
        }
        return {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    // What follows the progress line: the finish page's text.
    static std::string zakonczenie(const Uruchomienie& u) {
        const int i = int(u.wyjscie.indexOf("Postęp: 36/36\n"));
        return (i < 0 ? u.wyjscie : u.wyjscie.mid(i + 14)).toStdString();
    }

    QTemporaryDir tmp{Folder_dla_wszystkich() + "/test_setup-XXXXXX"};
    QString zrodlo, folder;
    QProcessEnvironment env;
};

TEST_F(Instalator, FreshInstallationLaysOutTheFolderAndItsSettings) {
    const Uruchomienie u = setup({});
    EXPECT_EQ(u.kod, 0) << u.wyjscie.toStdString();
    EXPECT_TRUE(u.wyjscie.contains("Postęp: 36/36\nInstalacja programu została pomyślnie ukończona."))
        << u.wyjscie.toStdString();
    for (const char* plik : {"Wiru", "Skrytar", "Odskrytar", "Bonkas", "libTikpar.so", "logo.bmp", "118.sql", "205.sql",
                             "firebird/firebird.conf", "firebird/intl/fbintl.conf", "Baza/hotel.fdb"})
        EXPECT_TRUE(QFileInfo::exists(folder + "/" + plik)) << plik;
    EXPECT_TRUE(QFileInfo(folder + "/Wiru").isExecutable());
    EXPECT_TRUE(QFileInfo(folder + "/Bonkas").isWritable());  // writable after a read-only medium
    EXPECT_EQ(tresc(folder + "/wiru.ini"), (folder + "/Baza/hotel.fdb").toUtf8());
    EXPECT_EQ(tresc(folder + "/arch.ini"), dom("Archiwum/Wiru/hotel.gbk").toUtf8());

    QSettings s(magazyn(), QSettings::IniFormat);
    EXPECT_EQ(s.value("Install/Path").toString(), folder);
    EXPECT_EQ(s.value("DataBase/Path").toString(), folder + "/Baza");
    EXPECT_EQ(s.value("Ver/Ver").toString(), "2.00");

    for (const QString& wpis : wpisy()) sprawdz_wpis(wpis, folder);
    for (const QString& p : systemowe()) EXPECT_FALSE(QFileInfo::exists(p)) << p.toStdString();
}

TEST_F(Instalator, UpdateReplacesProgramsAndLeavesTheDataAlone) {
    ASSERT_EQ(setup({}).kod, 0);
    // What an update must not touch is made different from the medium first.
    zapisz(folder + "/wiru.ini", "serwer:/dane/hotel.fdb");
    zapisz(folder + "/arch.ini", "/kopie/hotel.gbk");
    zapisz(folder + "/logo.bmp", "BM logo własne");
    zapisz(folder + "/Baza/hotel.fdb", "baza z danymi");
    zapisz(magazyn(), "[Install]\nPath=/gdzie/indziej\n");
    zapisz(folder + "/Wiru", "stary program");
    zapisz(folder + "/205.sql", "stary skrypt");
    QFile::setPermissions(folder + "/Skrytar", QFile::ReadOwner | QFile::ExeOwner);  // read-only older copy
    QFile::remove(wpisy()[1]);
    const QStringList nietkniete = {folder + "/wiru.ini", folder + "/arch.ini", folder + "/logo.bmp",
                                    folder + "/Baza/hotel.fdb", magazyn()};
    QList<QByteArray> przed;
    for (const QString& p : nietkniete) przed << tresc(p);

    const Uruchomienie u = setup({"--tryb=2"});
    EXPECT_EQ(u.kod, 0) << u.wyjscie.toStdString();
    EXPECT_TRUE(u.wyjscie.contains("Postęp: 36/36\nInstalacja uaktualnienia została pomyślnie ukończona."));
    for (int i = 0; i < nietkniete.size(); ++i)
        EXPECT_EQ(tresc(nietkniete[i]), przed[i]) << nietkniete[i].toStdString();
    EXPECT_EQ(tresc(folder + "/Wiru"), tresc(zrodlo + "/Wiru/Wiru"));
    EXPECT_EQ(tresc(folder + "/205.sql"), tresc(zrodlo + "/Wiru/205.sql"));
    EXPECT_EQ(tresc(folder + "/Skrytar"), tresc(zrodlo + "/Wiru/Skrytar"));
    EXPECT_TRUE(QFile::exists(wpisy()[1]));  // the entries are made again
}

TEST_F(Instalator, NoEntriesWhenBothBoxesAreCleared) {
    const Uruchomienie u = setup({"--bez-pulpitu", "--bez-menu"});
    EXPECT_EQ(u.kod, 0) << u.wyjscie.toStdString();
    EXPECT_TRUE(u.wyjscie.contains("Postęp: 36/36\n"));
    for (const QString& wpis : wpisy()) EXPECT_FALSE(QFile::exists(wpis)) << wpis.toStdString();
}

TEST_F(Instalator, AMissingFileIsReportedNotASuccess) {
    QFile::setPermissions(zrodlo + "/Wiru/Bonkas", QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(zrodlo + "/Wiru/Bonkas");
    const Uruchomienie u = setup({});
    EXPECT_EQ(u.kod, 1);
    EXPECT_TRUE(u.wyjscie.contains("Postęp: 36/36\nInstalacja nie została ukończona. Nie udało się:\nBrak pliku " +
                                   zrodlo + "/Wiru/Bonkas"))
        << u.wyjscie.toStdString();
    EXPECT_FALSE(u.wyjscie.contains("pomyślnie"));
    // It cannot install everything, so it installs nothing.
    EXPECT_FALSE(QFileInfo::exists(folder));
    for (const QString& wpis : wpisy()) EXPECT_FALSE(QFile::exists(wpis)) << wpis.toStdString();
    EXPECT_FALSE(QFile::exists(magazyn()));
}

// Every file under a folder, by its path below it, with its bytes.
std::map<QString, QByteArray> pliki(const QString& folder) {
    std::map<QString, QByteArray> wynik;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        wynik[QDir(folder).relativeFilePath(p)] =
            QFileInfo(p).isSymLink() ? QFileInfo(p).symLinkTarget().toUtf8() : tresc(p);
    }
    return wynik;
}

TEST_F(Instalator, EveryFileOfTheMediumLandsInTheProgramFolderAndAnExistingDatabaseStays) {
    // A new installation (not an update) into a folder that already holds the hotel's database.
    QDir().mkpath(folder + "/Baza");
    zapisz(folder + "/Baza/hotel.fdb", "baza z danymi hotelu");
    const Uruchomienie u = setup({});
    EXPECT_EQ(u.kod, 0) << u.wyjscie.toStdString();
    EXPECT_EQ(tresc(folder + "/Baza/hotel.fdb"), "baza z danymi hotelu");
    for (const auto& [nazwa, bajty] : pliki(zrodlo + "/Wiru")) {
        const QString cel = folder + "/" + (nazwa == "hotel.fdb" ? "Baza/hotel.fdb" : nazwa);
        if (nazwa == "hotel.fdb") continue;  // kept, above
        EXPECT_TRUE(QFileInfo::exists(cel) || QFileInfo(cel).isSymLink()) << nazwa.toStdString();
        const QByteArray w = QFileInfo(cel).isSymLink() ? QFileInfo(cel).symLinkTarget().toUtf8() : tresc(cel);
        EXPECT_TRUE(w == bajty) << nazwa.toStdString();
    }
    // The backup folder arch.ini names exists, so the backup tool opens at it.
    EXPECT_TRUE(QFileInfo(dom("Archiwum/Wiru")).isDir());
}

// The boundary is the folder itself: a folder whose name only begins with the source's or the
// medium's name is another folder, and the installation goes on there.
TEST_F(Instalator, TheSourceFolderOrAFolderInsideItIsRefusedAndTheMediumStaysWhole) {
    const auto przed = pliki(zrodlo);
    QFile::link(zrodlo + "/Wiru", tmp.filePath("link"));
    const struct {
        const char* nazwa;
        QString cel;
        bool odmowa;
    } przypadki[] = {
        {"the source folder", zrodlo + "/Wiru", true},
        {"a folder inside it", zrodlo + "/Wiru/program", true},
        {"its medium's folder", zrodlo, true},
        {"the source through a link", tmp.filePath("link"), true},
        {"a folder beside the source whose name begins with the source's", zrodlo + "/Wiru2", false},
        {"a folder whose name begins with the medium's", zrodlo + "2", false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        if (!p.odmowa) {
            folder = p.cel;
            const Uruchomienie u = setup({"--tryb=1"});
            EXPECT_EQ(u.kod, 0) << u.wyjscie.toStdString();
            EXPECT_FALSE(u.wyjscie.contains("z którego program jest instalowany")) << u.wyjscie.toStdString();
            for (const auto& [nazwa, bajty] : pliki(zrodlo + "/Wiru")) {
                const QString cel = p.cel + "/" + (nazwa == "hotel.fdb" ? "Baza/hotel.fdb" : nazwa);
                EXPECT_TRUE(QFileInfo::exists(cel) || QFileInfo(cel).isSymLink()) << nazwa.toStdString();
            }
            EXPECT_TRUE(QFileInfo(zrodlo + "/Wiru").isDir());
            continue;
        }
        for (const char* tryb : {"--tryb=1", "--tryb=2"}) {
            folder = p.cel;
            const Uruchomienie u = setup({tryb});
            EXPECT_EQ(u.kod, 1) << u.wyjscie.toStdString();
            EXPECT_TRUE(u.wyjscie.contains("Folder " + p.cel +
                                           " to folder, z którego program jest instalowany, albo leży w nim. "
                                           "Wybierz inny folder docelowy."))
                << u.wyjscie.toStdString();
            EXPECT_TRUE(pliki(zrodlo) == przed);
            EXPECT_FALSE(QFileInfo::exists(zrodlo + "/Wiru/program"));
            for (const QString& wpis : wpisy()) EXPECT_FALSE(QFile::exists(wpis)) << wpis.toStdString();
            EXPECT_FALSE(QFile::exists(magazyn()));
        }
    }
}

TEST_F(Instalator, ForOneUserWithoutTheRightsToTheProgramFolderNothingIsWritten) {
    const QStringList jako = jako_inny_uzytkownik();
    if (jako == QStringList{"brak setpriv"}) GTEST_SKIP() << "setpriv is missing";
    const QString zamkniety = tmp.filePath("programy");
    ASSERT_TRUE(QDir().mkpath(zamkniety));
    const auto tylko_odczyt =
        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(zamkniety, tylko_odczyt));
    folder = zamkniety + "/Wiru";
    const Uruchomienie u = setup({}, jako);
    QFile::setPermissions(zamkniety, tylko_odczyt | QFile::WriteOwner);
    EXPECT_EQ(u.kod, 1) << u.wyjscie.toStdString();
    // That one place and no other: the medium, the home folder and the entries' places are open.
    EXPECT_EQ(
        zakonczenie(u),
        ("Instalacja nie została ukończona. Nie udało się:\nBrak uprawnień do zapisu w folderze " + folder + ".\n")
            .toStdString());
    EXPECT_FALSE(QFileInfo::exists(folder));
    for (const QString& wpis : wpisy()) EXPECT_FALSE(QFile::exists(wpis)) << wpis.toStdString();
    EXPECT_FALSE(QFile::exists(magazyn()));
    EXPECT_FALSE(QFileInfo::exists(dom("Archiwum")));

    // The same user installs into a folder it may write: what was refused was the folder alone.
    folder = tmp.filePath("home/Wiru");
    const Uruchomienie dobra = setup({}, jako);
    EXPECT_EQ(dobra.kod, 0) << dobra.wyjscie.toStdString();
    EXPECT_EQ(zakonczenie(dobra), "Instalacja programu została pomyślnie ukończona.\n");
}

TEST_F(Instalator, InstalledWiruOpensItsDatabaseFromItsMenuEntry) {
    ASSERT_EQ(setup({}).kod, 0);
    QString exec, path;
    for (const QByteArray& linia : tresc(wpisy()[1]).split('\n')) {
        if (linia.startsWith("Exec=")) exec = QString::fromUtf8(linia.mid(5));
        if (linia.startsWith("Path=")) path = QString::fromUtf8(linia.mid(5));
    }
    ASSERT_FALSE(exec.isEmpty());
    QProcess wiru;
    QProcessEnvironment e = env;
    e.insert("QT_QPA_PLATFORM", "offscreen");
    wiru.setProcessEnvironment(e);
    wiru.setWorkingDirectory(path);
    wiru.start(exec, {});
    ASSERT_TRUE(wiru.waitForStarted());
    // The embedded engine of the started program holds the installed database open.
    const QString baza = QFileInfo(folder + "/Baza/hotel.fdb").canonicalFilePath();
    bool otwarta = false;
    for (int i = 0; i < 900 && !otwarta && wiru.state() == QProcess::Running; ++i) {
        const QDir fd(QString("/proc/%1/fd").arg(wiru.processId()));
        for (const QFileInfo& f : fd.entryInfoList(QDir::Files | QDir::System))
            otwarta = otwarta || f.symLinkTarget() == baza;
        if (!otwarta) QThread::msleep(100);
    }
    EXPECT_TRUE(otwarta) << wiru.readAll().toStdString();
    ::kill(pid_t(wiru.processId()), SIGKILL);
    wiru.waitForFinished();
}

// The group of the installation: one of the test's own as root (removed after), else the user's own
// group, which needs no root.
struct Grupa_testu {
    Grupa_testu() {
        if (::geteuid() != 0) {
            nazwa = QString::fromLocal8Bit(::getgrgid(::getegid())->gr_name);
            return;
        }
        nazwa = QStringLiteral("wt%1s").arg(QCoreApplication::applicationPid());
        usun = true;
    }
    ~Grupa_testu() {
        if (usun) QProcess::execute("groupdel", {nazwa});
    }
    QString nazwa;
    bool usun = false;
};

TEST_F(Instalator, ForEveryUserTheMenuEntriesAndTheStoreGoToTheSystemPlaces) {
    folder = tmp.filePath("opt/Wiru");
    const Grupa_testu grupa;
    const Uruchomienie u = setup({"--dla-wszystkich", "--grupa=" + grupa.nazwa});
    EXPECT_EQ(u.kod, 0) << u.wyjscie.toStdString();
    EXPECT_TRUE(u.wyjscie.contains("Postęp: 36/36\nInstalacja programu została pomyślnie ukończona."))
        << u.wyjscie.toStdString();
    for (const char* plik : {"Wiru", "Skrytar", "Odskrytar", "Bonkas", "libTikpar.so", "logo.bmp", "118.sql", "205.sql",
                             "firebird/firebird.conf", "Baza/hotel.fdb"})
        EXPECT_TRUE(QFileInfo::exists(folder + "/" + plik)) << plik;
    EXPECT_EQ(tresc(folder + "/wiru.ini"), (folder + "/Baza/hotel.fdb").toUtf8());
    // Each user's own backup folder; none is made in the installer's home.
    EXPECT_EQ(tresc(folder + "/arch.ini"), "~/Archiwum/Wiru/hotel.gbk");
    EXPECT_FALSE(QFileInfo::exists(dom("Archiwum")));
    EXPECT_EQ(QFileInfo(folder + "/Baza/hotel.fdb").groupId(), *os::groupId(grupa.nazwa));

    // The first folder of each list; the desktop entry stays the running user's.
    for (const QString& wpis : {dom("Desktop/wiru.desktop"), tmp.filePath("usr/share/applications/wiru/wiru.desktop"),
                                tmp.filePath("usr/share/applications/wiru/archiwizacja.desktop")})
        sprawdz_wpis(wpis, folder);
    QSettings s(tmp.filePath("etc/xdg/Wiru/Wiru.conf"), QSettings::IniFormat);
    EXPECT_EQ(s.value("Install/Path").toString(), folder);
    EXPECT_EQ(s.value("DataBase/Path").toString(), folder + "/Baza");
    EXPECT_EQ(s.value("Ver/Ver").toString(), "2.00");
    for (const QString& p :
         {dom(".local/share/applications"), magazyn(), tmp.filePath("usr/local"), tmp.filePath("etc/inne")})
        EXPECT_FALSE(QFileInfo::exists(p)) << p.toStdString();
}

TEST_F(Instalator, ForEveryUserWithoutTheRightsNothingIsWrittenAndTheFinishPageSaysWhy) {
    // The system's places lie in a folder the installing user cannot write; root installs as nobody.
    const QStringList jako = jako_inny_uzytkownik();
    if (jako == QStringList{"brak setpriv"}) GTEST_SKIP() << "setpriv is missing";
    const QString systemowy = tmp.filePath("system");
    ASSERT_TRUE(QDir().mkpath(systemowy));
    const auto tylko_odczyt =
        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(systemowy, tylko_odczyt));
    env.insert("XDG_DATA_DIRS", systemowy + "/usr/share");
    env.insert("XDG_CONFIG_DIRS", systemowy + "/etc/xdg");
    folder = systemowy + "/opt/Wiru";

    // Neither can it make the group of the hotel's users.
    const QString grupa = QStringLiteral("wt%1n").arg(QCoreApplication::applicationPid());
    const Uruchomienie u = setup({"--dla-wszystkich", "--grupa=" + grupa}, jako);
    QFile::setPermissions(systemowy, tylko_odczyt | QFile::WriteOwner);
    EXPECT_EQ(u.kod, 1) << u.wyjscie.toStdString();
    QString powody;
    for (const QString& miejsce : {folder, systemowy + "/usr/share/applications/wiru", systemowy + "/etc/xdg/Wiru"})
        powody += "\nBrak uprawnień do zapisu w folderze " + miejsce +
                  ". Instalacja dla wszystkich użytkowników komputera wymaga uprawnień administratora.";
    powody += "\nUtworzenie grupy " + grupa +
              " użytkowników programu wymaga uprawnień administratora (uruchom instalator poleceniem sudo).";
    // The system's places and no other: the desktop in the user's own home folder may be written.
    EXPECT_EQ(zakonczenie(u), ("Instalacja nie została ukończona. Nie udało się:" + powody + "\n").toStdString());
    EXPECT_TRUE(QDir(systemowy).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dom("Desktop/wiru.desktop")));
}

TEST_F(Instalator, AnUnknownModeIsRefusedAndNothingIsWritten) {
    const Uruchomienie u = setup({"--tryb=3"});
    EXPECT_EQ(u.kod, 2);
    EXPECT_TRUE(u.wyjscie.contains("Nieznany tryb instalacji „3”: 1 to nowa instalacja, 2 uaktualnienie."))
        << u.wyjscie.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// An update runs the upgrade chain of the installed program over the hotel's database: a script of
// the source the installer left behind would stop it.
TEST(Skrypty, TheInstallerCopiesEveryUpgradeScriptOfTheSource) {
    EXPECT_EQ(Skrypty_schematu().join(' ').toStdString(),
              QDir(WIRU_UPGRADE_DIR).entryList({"*.sql"}, QDir::Files, QDir::Name).join(' ').toStdString());
}

TEST(Argumenty, TheCommandLineGivesModeFolderBoxesAndScope) {
    const QString dom = QDir::homePath() + "/Wiru";
    const struct {
        QStringList argumenty;
        int tryb_kompilacji, tryb;
        QString folder;
        bool pulpit, menu, wszyscy;
    } przypadki[] = {
        {{}, 1, 1, dom, true, true, false},
        {{}, 2, 2, dom, true, true, false},
        {{"--tryb=2"}, 1, 2, dom, true, true, false},
        {{"--tryb=1"}, 2, 1, dom, true, true, false},
        {{"--dla-wszystkich"}, 1, 1, "/opt/Wiru", true, true, true},
        {{"--folder=/srv/Wiru", "--dla-wszystkich"}, 1, 1, "/srv/Wiru", true, true, true},
        {{"--dla-wszystkich", "--folder=/srv/Wiru"}, 1, 1, "/srv/Wiru", true, true, true},
        {{"--bez-pulpitu", "--bez-menu", "--bez-okien"}, 1, 1, dom, false, false, false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.argumenty.join(' ').toStdString() + " / " + std::to_string(p.tryb_kompilacji));
        Ustawienia_instalacji u;
        EXPECT_EQ(Ustawienia_z_argumentow(p.argumenty, p.tryb_kompilacji, u), "");
        EXPECT_EQ(u.Tryb_instalacji, p.tryb);
        EXPECT_EQ(u.Folder_docelowy, p.folder);
        EXPECT_EQ(u.Skrot_na_pulpicie, p.pulpit);
        EXPECT_EQ(u.Skrot_w_menu, p.menu);
        EXPECT_EQ(u.Dla_wszystkich, p.wszyscy);
    }
    for (const char* zly : {"--tryb=0", "--tryb=", "--tryb=2x"}) {
        Ustawienia_instalacji u;
        EXPECT_TRUE(Ustawienia_z_argumentow({zly}, 1, u).startsWith("Nieznany tryb instalacji")) << zly;
    }

    // The group of an installation for every user and who is added to it.
    {
        Ustawienia_instalacji u;
        EXPECT_EQ(Ustawienia_z_argumentow({"--dla-wszystkich"}, 1, u), "");
        EXPECT_EQ(u.Grupa, "wiru");
        EXPECT_TRUE(u.Uzytkownicy.isEmpty());
        EXPECT_FALSE(u.Wszyscy_uzytkownicy);
        EXPECT_EQ(Ustawienia_z_argumentow(
                      {"--dla-wszystkich", "--grupa=hotel", "--uzytkownicy=jan,anna_k,,ewa-2", "--wszyscy-uzytkownicy"},
                      1, u),
                  "");
        EXPECT_EQ(u.Grupa, "hotel");
        EXPECT_EQ(u.Uzytkownicy, (QStringList{"jan", "anna_k", "ewa-2"}));
        EXPECT_TRUE(u.Wszyscy_uzytkownicy);
    }
    const struct {
        const char* argument;
        const char* komunikat;
    } zle[] = {
        {"--grupa=", "Nieprawidłowa nazwa grupy użytkowników „”."},
        {"--grupa=Hotel", "Nieprawidłowa nazwa grupy użytkowników „Hotel”."},
        {"--grupa=a;rm", "Nieprawidłowa nazwa grupy użytkowników „a;rm”."},
        {"--uzytkownicy=jan,-r", "Nieprawidłowa nazwa użytkownika „-r”."},
        {"--uzytkownicy=jan kowalski", "Nieprawidłowa nazwa użytkownika „jan kowalski”."},
    };
    for (const auto& z : zle) {
        Ustawienia_instalacji u;
        EXPECT_EQ(Ustawienia_z_argumentow({"--dla-wszystkich", z.argument}, 1, u), QString(z.komunikat)) << z.argument;
    }
}

}  // namespace
