// The settings files: arch.ini's reading rule, and both writers write exactly the value.
#include "core/Wiru_ini.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray bajty(const QString& sciezka) {
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(brak)");
}

TEST(Arch_ini, BackupFolderIsTheTextBeforeGbkLessSixCharacters) {
    const struct {
        QByteArray tresc;
        QString folder;
    } przypadki[] = {
        {"/h/Archiwum/Wiru/hotel.gbk", "/h/Archiwum/Wiru"},
        {"/h/Archiwum/Wiru/hotel.gbk\r\n", "/h/Archiwum/Wiru"},
        {"hotel.gbk", ""},
        {"/hotel.gbk", ""},  // six characters before ".gbk": the root gives no folder
        {"/h/Archiwum/Wiru/hotel", ""},
        {"/h/Archiwum/Wiru/hotel.GBK", ""},
        {"/h/Arch/archiwum.gbk", "/h/Arch/ar"},  // another file name cuts a wrong folder
        {"//hotel.gbk", "/"},
        {"/h/\xa3\xf3\x64\x9f/hotel.gbk", "/h/Łódź"},
        {"", ""},
    };
    for (const auto& p : przypadki) EXPECT_EQ(Folder_archiwum_z_ini(p.tresc), p.folder) << p.tresc.toStdString();
}

TEST(Arch_ini, WritersWriteTheValueWithoutLineEndAndReadersTakeItBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(Zapisz_arch_ini(dir.path(), "/h/Archiwum/Wiru"));
    EXPECT_EQ(bajty(dir.filePath("arch.ini")), QByteArray("/h/Archiwum/Wiru/hotel.gbk"));
    EXPECT_EQ(Czytaj_arch_ini(dir.path()), "/h/Archiwum/Wiru");

    ASSERT_TRUE(Zapisz_arch_ini(dir.path(), "/h/Łódź"));  // truncates the longer text
    EXPECT_EQ(bajty(dir.filePath("arch.ini")), QByteArray("/h/\xa3\xf3\x64\x9f/hotel.gbk"));
    EXPECT_EQ(Czytaj_arch_ini(dir.path()), "/h/Łódź");

    ASSERT_TRUE(Zapisz_wiru_ini(dir.path(), "/w/Baza/hotel.fdb"));
    EXPECT_EQ(bajty(dir.filePath("wiru.ini")), QByteArray("/w/Baza/hotel.fdb"));
    EXPECT_EQ(Czytaj_wiru_ini(dir.path()), "/w/Baza/hotel.fdb");

    QTemporaryDir pusty;
    EXPECT_EQ(Czytaj_arch_ini(pusty.path()), "");
    EXPECT_EQ(Czytaj_wiru_ini(pusty.path()), "");
    EXPECT_FALSE(Zapisz_arch_ini(pusty.path() + "/brak", "/h"));
}

// Beside an installation for every user arch.ini names "~/Archiwum/Wiru": each user reads his own
// home's folder, and a folder one user chooses is kept in his own arch.ini, never in the shared one.
TEST(Arch_ini, EachUserHasHisOwnFolderBesideAnInstallationForEveryUser) {
    QTemporaryDir program, dom1, dom2;
    const QByteArray stary_dom = qgetenv("HOME"), stary_xdg = qgetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    const auto jako = [](const QTemporaryDir& dom) { qputenv("HOME", dom.path().toUtf8()); };
    ASSERT_TRUE(Zapisz_arch_ini(program.path(), Folder_archiwum_kazdego));
    const QByteArray wspolny = bajty(program.filePath("arch.ini"));
    EXPECT_EQ(wspolny, QByteArray("~/Archiwum/Wiru/hotel.gbk"));

    jako(dom1);
    EXPECT_EQ(Czytaj_arch_ini(program.path()), dom1.path() + "/Archiwum/Wiru");
    ASSERT_TRUE(Zapisz_wybrany_folder_archiwum(program.path(), "/kopie/pierwszy"));
    EXPECT_EQ(bajty(dom1.filePath(".config/Wiru/arch.ini")), QByteArray("/kopie/pierwszy/hotel.gbk"));
    EXPECT_EQ(Czytaj_arch_ini(program.path()), "/kopie/pierwszy");
    jako(dom2);
    EXPECT_EQ(Czytaj_arch_ini(program.path()), dom2.path() + "/Archiwum/Wiru");
    ASSERT_TRUE(Zapisz_wybrany_folder_archiwum(program.path(), dom2.path() + "/Archiwum/Wiru"));
    EXPECT_EQ(Czytaj_arch_ini(program.path()), dom2.path() + "/Archiwum/Wiru");
    jako(dom1);
    EXPECT_EQ(Czytaj_arch_ini(program.path()), "/kopie/pierwszy");
    EXPECT_EQ(bajty(program.filePath("arch.ini")), wspolny);

    // An installation for one user keeps the choice in the program folder, as always.
    QTemporaryDir jeden;
    ASSERT_TRUE(Zapisz_arch_ini(jeden.path(), dom1.path() + "/Archiwum/Wiru"));
    ASSERT_TRUE(Zapisz_wybrany_folder_archiwum(jeden.path(), "/kopie/inne"));
    EXPECT_EQ(bajty(jeden.filePath("arch.ini")), QByteArray("/kopie/inne/hotel.gbk"));
    EXPECT_EQ(bajty(dom1.filePath(".config/Wiru/arch.ini")), QByteArray("/kopie/pierwszy/hotel.gbk"));

    qputenv("HOME", stary_dom);
    if (!stary_xdg.isNull()) qputenv("XDG_CONFIG_HOME", stary_xdg);
}

}  // namespace
