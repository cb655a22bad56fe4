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

}  // namespace
