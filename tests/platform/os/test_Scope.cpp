// The machine's places of menu entries and of the settings store: the first absolute folder of
// $XDG_DATA_DIRS / $XDG_CONFIG_DIRS, else the system defaults; the user's places stay apart.
#include "platform/os/DesktopEntry.h"
#include "platform/os/SettingsStore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Sets an environment variable for the life of the object (unset with a null value).
class Zmienna {
public:
    Zmienna(const char* nazwa, const QByteArray& wartosc)
        : nazwa_(nazwa), bylo_(qEnvironmentVariableIsSet(nazwa)), stara_(qgetenv(nazwa)) {
        if (wartosc.isNull())
            qunsetenv(nazwa);
        else
            qputenv(nazwa, wartosc);
    }
    ~Zmienna() {
        if (bylo_)
            qputenv(nazwa_, stara_);
        else
            qunsetenv(nazwa_);
    }

private:
    const char* nazwa_;
    bool bylo_;
    QByteArray stara_;
};

TEST(Scope, MachinePlacesComeFromTheFirstAbsoluteXdgFolder) {
    const struct {
        QByteArray lista;  // null: the variable is not set
        QString dane, konfiguracja;
    } przypadki[] = {
        {QByteArray(), "/usr/share", "/etc/xdg"},
        {"", "/usr/share", "/etc/xdg"},
        {"/x", "/x", "/x"},
        {"::/y/:/z", "/y", "/y"},
        {"wzgledny/a:/b/c", "/b/c", "/b/c"},
        {"wzgledny", "/usr/share", "/etc/xdg"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.lista.isNull() ? "(unset)" : p.lista.toStdString());
        Zmienna dane("XDG_DATA_DIRS", p.lista), konfiguracja("XDG_CONFIG_DIRS", p.lista);
        EXPECT_EQ(os::applicationsFolder(os::Scope::Machine), p.dane + "/applications");
        EXPECT_EQ(os::settingsStorePath(os::Scope::Machine), p.konfiguracja + "/Wiru/Wiru.conf");
    }
}

TEST(Scope, TheMachineStoreAndTheUserStoreAreApart) {
    QTemporaryDir tmp;
    Zmienna dom("XDG_CONFIG_HOME", tmp.filePath("dom").toUtf8());
    Zmienna system("XDG_CONFIG_DIRS", (tmp.filePath("etc/xdg") + ":" + tmp.filePath("inny")).toUtf8());
    ASSERT_TRUE(os::writeSetting("Install", "Path", "/opt/Wiru", os::Scope::Machine));
    EXPECT_TRUE(QFile::exists(tmp.filePath("etc/xdg/Wiru/Wiru.conf")));
    EXPECT_FALSE(QFile::exists(tmp.filePath("dom/Wiru/Wiru.conf")));
    EXPECT_EQ(os::readSetting("Install", "Path", os::Scope::Machine), "/opt/Wiru");
    EXPECT_EQ(os::readSetting("Install", "Path"), "");
    ASSERT_TRUE(os::writeSetting("Install", "Path", "/home/ala/Wiru"));
    EXPECT_EQ(os::readSetting("Install", "Path", os::Scope::Machine), "/opt/Wiru");
    EXPECT_EQ(os::readSetting("Install", "Path"), "/home/ala/Wiru");
}

}  // namespace
