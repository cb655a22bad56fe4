#include "core/Wiru_ini.h"

#include "platform/text/Cp1250.h"

#include <QDir>
#include <QFile>

QString Nazwa_bazy_z_ini(const QByteArray& tresc) {
    const QString tekst = text::fromCp1250(tresc);
    const int i = tekst.indexOf(QStringLiteral(".fdb"));
    if (i < 0) return tekst.left(3);
    return tekst.left(i + 4);
}

QString Czytaj_wiru_ini(const QString& folder) {
    QFile plik(QDir(folder).filePath(QStringLiteral("wiru.ini")));
    if (!plik.open(QIODevice::ReadOnly)) return {};
    return Nazwa_bazy_z_ini(plik.readAll());
}
