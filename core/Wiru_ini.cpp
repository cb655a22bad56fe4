/*
 * Reads and writes the two one-value settings files and works out which backup folder applies to
 * the current user. Bytes go through Windows-1250 both ways, and the parsers cut the value out by
 * its file extension. A shared arch.ini whose folder starts with the home sign redirects both
 * reading and saving to the user's own file.
 */
#include "core/Wiru_ini.h"

#include "platform/text/Cp1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// A file that cannot be opened looks the same as an empty one to the parsers.
QByteArray Czytaj(const QString& folder, const QString& nazwa) {
    QFile plik(QDir(folder).filePath(nazwa));
    if (!plik.open(QIODevice::ReadOnly)) return {};
    return plik.readAll();
}

// The old content is gone once the file opens, so a false result can leave it empty or cut short.
bool Zapisz(const QString& folder, const QString& nazwa, const QString& wartosc) {
    QFile plik(QDir(folder).filePath(nazwa));
    if (!plik.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bajty = text::toCp1250(wartosc);
    return plik.write(bajty) == bajty.size() && plik.flush();
}
}  // namespace

QString Nazwa_bazy_z_ini(const QByteArray& tresc) {
    const QString tekst = text::fromCp1250(tresc);
    // "hotel.fdb" followed by a line end has the match at 5, and left(9) drops the line end.
    const int i = tekst.indexOf(QStringLiteral(".fdb"));
    if (i < 0) return tekst.left(3);
    return tekst.left(i + 4);
}

QString Czytaj_wiru_ini(const QString& folder) { return Nazwa_bazy_z_ini(Czytaj(folder, QStringLiteral("wiru.ini"))); }

QString Folder_archiwum_z_ini(const QByteArray& tresc) {
    const QString tekst = text::fromCp1250(tresc);
    // "/kopie/hotel.gbk" has the match at 12, which leaves "/kopie"; "/hotel.gbk" has it at 6 and
    // gives the empty text.
    const int i = tekst.indexOf(QStringLiteral(".gbk"));
    if (i <= 6) return {};
    return tekst.left(i - 6);
}

namespace {
bool Kazdego(const QString& folder_archiwum) {
    return folder_archiwum == QLatin1String("~") || folder_archiwum.startsWith(QLatin1String("~/"));
}
}  // namespace

QString Plik_wlasnego_arch_ini() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Wiru/arch.ini");
}

QString Czytaj_arch_ini(const QString& folder) {
    const QString wspolny = Folder_archiwum_z_ini(Czytaj(folder, QStringLiteral("arch.ini")));
    if (!Kazdego(wspolny)) return wspolny;
    const QFileInfo wlasny(Plik_wlasnego_arch_ini());
    // Once the user's own file exists its result stands, even when empty; the shared folder is not
    // tried again.
    if (wlasny.isFile()) return Folder_archiwum_z_ini(Czytaj(wlasny.absolutePath(), wlasny.fileName()));
    return QDir::homePath() + wspolny.mid(1);
}

bool Zapisz_wybrany_folder_archiwum(const QString& folder_programu, const QString& folder_archiwum) {
    if (!Kazdego(Folder_archiwum_z_ini(Czytaj(folder_programu, QStringLiteral("arch.ini")))))
        return Zapisz_arch_ini(folder_programu, folder_archiwum);
    // The folder is created first, since opening a file for writing does not create its
    // directories.
    const QFileInfo wlasny(Plik_wlasnego_arch_ini());
    return QDir().mkpath(wlasny.absolutePath()) &&
           Zapisz(wlasny.absolutePath(), wlasny.fileName(), Plik_archiwum(folder_archiwum));
}

QString Plik_archiwum(const QString& folder_archiwum) { return folder_archiwum + QStringLiteral("/hotel.gbk"); }

bool Zapisz_wiru_ini(const QString& folder, const QString& nazwa_bazy) {
    return Zapisz(folder, QStringLiteral("wiru.ini"), nazwa_bazy);
}

bool Zapisz_arch_ini(const QString& folder, const QString& folder_archiwum) {
    return Zapisz(folder, QStringLiteral("arch.ini"), Plik_archiwum(folder_archiwum));
}

QString Domyslny_folder_archiwum() { return QDir::homePath() + QStringLiteral("/Archiwum/Wiru"); }
