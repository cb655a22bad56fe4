// Desktop entries: a program path with spaces or reserved characters still starts that program,
// and the file passes the freedesktop validator.
#include "platform/os/DesktopEntry.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

TEST(DesktopEntry, ExecIsQuotedAsTheDesktopEntryFormatAsksAndTheFileValidates) {
    // In the third case % doubles because a lone one starts a field code, and $ takes a backslash
    // inside the quotes, which the string escaping doubles again: 50%$ is stored as 50%%\\$.
    // Non-ASCII letters alone need no quotes.
    const struct {
        QString program, exec;
    } przypadki[] = {
        {"/opt/Wiru/Wiru", "Exec=/opt/Wiru/Wiru\n"},
        {"/home/ala/Moje programy/Wiru", "Exec=\"/home/ala/Moje programy/Wiru\"\n"},
        {"/home/ala/50%$/Wiru", "Exec=\"/home/ala/50%%\\\\$/Wiru\"\n"},
        {"/home/ala/Łódź/Wiru", "Exec=/home/ala/Łódź/Wiru\n"},
    };
    QTemporaryDir dir;
    const bool walidator = !QStandardPaths::findExecutable("desktop-file-validate").isEmpty();
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.program.toStdString());
        // The same path in each round, so later cases also prove that an existing file is
        // replaced.
        const QString plik = dir.filePath("wiru.desktop");
        ASSERT_TRUE(os::writeDesktopEntry(plik, {"Wiru", p.program, {}, "/home/ala/Moje programy", "Wiru – hotel"}));
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString t = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(t.contains(p.exec)) << t.toStdString();
        // Unlike Exec, Path is a plain string: its space stays unquoted.
        EXPECT_TRUE(t.contains("Path=/home/ala/Moje programy\n"));
        EXPECT_TRUE(QFile::permissions(plik) & QFile::ExeOwner);
        // Without the validator installed, the checks above still count.
        if (!walidator) continue;
        QProcess v;
        v.start("desktop-file-validate", {plik});
        v.waitForFinished();
        EXPECT_EQ(v.exitCode(), 0) << v.readAll().toStdString();
    }
    // The folder brak does not exist, so the write must report failure.
    EXPECT_FALSE(os::writeDesktopEntry(dir.filePath("brak/wiru.desktop"), {"Wiru", "/x", {}, {}, {}}));
}

}  // namespace
