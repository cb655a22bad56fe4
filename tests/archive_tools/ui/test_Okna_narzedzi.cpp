// The folder chooser and the tools' windows: what "&OK" hands over, what the windows read at
// start, a backup from the window, and one copy of either tool at a time.
#include "archive_tools/ui/Okno_archiwizacja.h"
#include "archive_tools/ui/Okno_dearchiwizacja.h"
#include "core/Wiru_ini.h"
#include "core/ui/Okno_nr_4.h"
#include "platform/db/Setup.h"
#include "platform/messages/Messages.h"
#include "platform/os/SingleInstance.h"
#include "tests/support/db/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

namespace {

// Runs with the current folder moved to `folder`, as when a tool starts from its program folder.
struct Biezacy_folder {
    explicit Biezacy_folder(const QString& folder) : stary(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~Biezacy_folder() { QDir::setCurrent(stary); }
    QString stary;
};

class Wybor_folderu : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("a/b");
        QDir(dir.path()).mkpath("zapas");
    }
    void TearDown() override { okno.hide(); }
    QTemporaryDir dir;
    TOkno_4 okno;
    msg::MessageRecorder komunikaty;
    QString oddany = "(nic)";
    std::function<void(const QString&)> odbiorca = [this](const QString& t) { oddany = t; };
};

TEST_F(Wybor_folderu, OkHandsBackThePathBoxTextUnchanged) {
    const struct {
        const char* nazwa;
        QString folder, lista;  // folder of the caller; where the list opens
    } przypadki[] = {
        {"existing folder", dir.filePath("a"), dir.filePath("a")},
        {"missing folder: the fallback", dir.filePath("nowy/folder"), dir.filePath("zapas")},
        {"empty folder line: the fallback", "", dir.filePath("zapas")},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        ASSERT_TRUE(okno.Otworz(p.folder, dir.filePath("zapas"), odbiorca));
        EXPECT_TRUE(okno.isVisible());
        EXPECT_EQ(okno.Folder_listy(), p.lista);
        EXPECT_EQ(okno.Edit1->text(), p.folder);
        okno.Button1->click();
        EXPECT_EQ(oddany, p.folder);
        EXPECT_FALSE(okno.isVisible());
    }
    EXPECT_TRUE(komunikaty.messages().empty());
}

TEST_F(Wybor_folderu, ListAndPathBoxFollowEachOther) {
    ASSERT_TRUE(okno.Otworz(dir.filePath("a"), dir.filePath("zapas"), odbiorca));
    // The list shows the levels from the root down, then the subfolder b.
    QListWidgetItem* b = okno.DirectoryListBox1->item(okno.DirectoryListBox1->count() - 1);
    ASSERT_EQ(b->text().trimmed(), "b");
    emit okno.DirectoryListBox1->itemActivated(b);
    EXPECT_EQ(okno.Edit1->text(), dir.filePath("a/b"));
    EXPECT_EQ(okno.DirectoryListBox1->item(0)->text(), "/");

    okno.Edit1->setText(dir.filePath("zapas") + "/");  // an existing folder typed and left
    okno.Zmiana_sciezki();
    EXPECT_EQ(okno.Folder_listy(), dir.filePath("zapas"));
    EXPECT_EQ(okno.Edit1->text(), dir.filePath("zapas"));

    okno.Edit1->setText(dir.filePath("brak"));  // a missing one stays as typed
    okno.Zmiana_sciezki();
    EXPECT_EQ(okno.Folder_listy(), dir.filePath("zapas"));
    okno.Button1->click();
    EXPECT_EQ(oddany, dir.filePath("brak"));

    ASSERT_TRUE(okno.Otworz(dir.filePath("a"), dir.filePath("zapas"), odbiorca));
    okno.Przejdz("/");
    okno.Button2->click();  // "&Anuluj" after browsing hands nothing over
    EXPECT_EQ(oddany, dir.filePath("brak"));
    EXPECT_FALSE(okno.isVisible());
}

TEST_F(Wybor_folderu, NeitherFolderExistsYetOpensAtTheNearestOneAbove) {
    // A fresh installation before its first backup: neither the folder nor the fallback exists.
    ASSERT_TRUE(okno.Otworz(dir.filePath("Archiwum/Wiru"), dir.filePath("zapas/x/y"), odbiorca));
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(okno.Folder_listy(), dir.path());
    EXPECT_EQ(okno.Edit1->text(), dir.filePath("Archiwum/Wiru"));
    okno.Edit1->setText(dir.filePath("Kopie"));  // typed, missing: handed over as typed
    okno.Button1->click();
    EXPECT_EQ(oddany, dir.filePath("Kopie"));
    EXPECT_TRUE(komunikaty.messages().empty());
}

TEST(Okna_narzedzi, ToolsOnANewInstallationChooseAFolderThatDoesNotExistYet) {
    QTemporaryDir dir;
    const QString archiwum = dir.filePath("Archiwum/Wiru");  // as Setup writes it, not made yet
    ASSERT_TRUE(Zapisz_arch_ini(dir.path(), archiwum));
    Biezacy_folder tu(dir.path());
    msg::MessageRecorder komunikaty;
    TArchiw archiw;
    archiw.show();
    // Centred in the screen's free area, not at its corner over another program's menu bar.
    const QRect wolne = archiw.screen()->availableGeometry();
    EXPECT_LE(qAbs(archiw.frameGeometry().center().x() - wolne.center().x()), 1);
    EXPECT_LE(qAbs(archiw.frameGeometry().center().y() - wolne.center().y()), 1);
    archiw.Button3Click();
    ASSERT_TRUE(Okno_4 && Okno_4->isVisible());
    EXPECT_TRUE(Okno_4->Folder_listy() == dir.path() || QFileInfo(Okno_4->Folder_listy()).isDir());
    EXPECT_EQ(Okno_4->Edit1->text(), archiwum);
    Okno_4->Edit1->setText(dir.filePath("Kopie"));
    Okno_4->Button1->click();
    EXPECT_EQ(archiw.Dane.Folder_archiwum, dir.filePath("Kopie"));
    EXPECT_TRUE(komunikaty.messages().empty()) << komunikaty.lastText().toStdString();
    archiw.hide();
    delete Okno_4;
    Okno_4 = nullptr;
}

// Each tool's title bar shows its whole title: the window is that wide, with room for the icon
// and buttons beside it.
TEST(Okna_narzedzi, TheTitleShowsWhole) {
    QFont pogrubiona = QApplication::font();
    pogrubiona.setBold(true);
    TArchiw archiw;
    TDearchiw dearchiw;
    for (QWidget* w : std::initializer_list<QWidget*>{&archiw, &dearchiw})
        EXPECT_GE(w->width() - 100, QFontMetrics(pogrubiona).horizontalAdvance(w->windowTitle()))
            << w->windowTitle().toStdString();
}

TEST(Okna_narzedzi, ReadTheSettingsOfTheCurrentFolderAndTakeTheChoice) {
    QTemporaryDir dir;
    const QString archiwum = dir.filePath("Archiwum");
    QDir().mkpath(archiwum);
    ASSERT_TRUE(Zapisz_wiru_ini(dir.path(), "/w/Baza/hotel.fdb"));
    ASSERT_TRUE(Zapisz_arch_ini(dir.path(), archiwum));
    Biezacy_folder tu(dir.path());
    TArchiw archiw;
    TDearchiw dearchiw;
    for (TOkno_narzedzia* o : {static_cast<TOkno_narzedzia*>(&archiw), static_cast<TOkno_narzedzia*>(&dearchiw)}) {
        EXPECT_EQ(o->Label4->text(), archiwum);
        EXPECT_EQ(o->Dane.Nazwa_bazy, "/w/Baza/hotel.fdb");
        EXPECT_EQ(o->Dane.Folder_programu, QDir::currentPath());
        o->Button3Click();
        ASSERT_TRUE(Okno_4 && Okno_4->isVisible());
        EXPECT_EQ(Okno_4->Edit1->text(), archiwum);
        Okno_4->Edit1->setText(dir.path());
        Okno_4->Button1->click();
        EXPECT_EQ(o->Label4->text(), dir.path());
        EXPECT_EQ(o->Dane.Folder_archiwum, dir.path());
        EXPECT_TRUE(o->Przywroc_program(kTylkoTy_2));
        EXPECT_FALSE(o->Przywroc_program("TylkoTy"));
    }
    EXPECT_EQ(archiw.GroupBox1->title(), " Folder docelowy ");
    EXPECT_EQ(dearchiw.GroupBox1->title(), " Folder archiwum ");
    delete Okno_4;
    Okno_4 = nullptr;
}

TEST(Okna_narzedzi, WykonajBacksUpAndClosesTheWindow) {
    db::useSuiteConfig();
    QTemporaryDir dir;
    const QString baza = testdb::freshCopy();
    ASSERT_TRUE(Zapisz_wiru_ini(dir.path(), baza));
    ASSERT_TRUE(Zapisz_arch_ini(dir.path(), dir.filePath("Archiwum")));
    Biezacy_folder tu(dir.path());
    TArchiw archiw;
    archiw.show();
    msg::MessageRecorder komunikaty;
    archiw.Button1->click();
    EXPECT_EQ(komunikaty.texts(), QStringList{"Archiwizacja została wykonana !"});
    EXPECT_TRUE(QFile::exists(dir.filePath("Archiwum/hotel.gbk")));
    EXPECT_FALSE(archiw.isVisible());
    QFile::remove(baza);
}

TEST(Okna_narzedzi, OneOfTheTwoToolsRunsAtATime) {
    // A copy of this test program's user must not already hold the name.
    os::SingleInstance proba(os::SingleInstance::userScopedName(kTylkoJeden_2));
    if (!proba.acquire()) GTEST_SKIP() << "a tool runs already";
    proba.release();
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");  // not this program's own screen setting
    QProcess pierwszy;
    pierwszy.setProcessEnvironment(env);
    pierwszy.setWorkingDirectory(dir.path());
    pierwszy.start(SKRYTAR_EXE, {});
    ASSERT_TRUE(pierwszy.waitForStarted());
    // The first copy listens once it holds the name; a message other than "TylkoTy_2" changes nothing.
    os::SingleInstance kopia(os::SingleInstance::userScopedName(kTylkoJeden_2));
    for (int i = 0; i < 200 && !kopia.send("czy jest"); ++i) QThread::msleep(50);
    for (const char* program : {SKRYTAR_EXE, ODSKRYTAR_EXE}) {
        QProcess drugi;
        drugi.setProcessEnvironment(env);
        drugi.setWorkingDirectory(dir.path());
        drugi.start(program, {});
        EXPECT_TRUE(drugi.waitForFinished(10000)) << program;
        EXPECT_EQ(drugi.exitCode(), 0) << program << drugi.readAllStandardError().toStdString();
    }
    EXPECT_EQ(pierwszy.state(), QProcess::Running);
    pierwszy.terminate();
    if (!pierwszy.waitForFinished(5000)) pierwszy.kill();
    pierwszy.waitForFinished();
}

}  // namespace
