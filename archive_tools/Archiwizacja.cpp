#include "archive_tools/Archiwizacja.h"

#include "core/Wiru_ini.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Setup.h"
#include "platform/messages/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cstdio>

namespace {

const QString kBrakBazy = QStringLiteral("Brak pliku bazy danych hotel.fdb !!!");
const QString kBrakFolderu =
    QStringLiteral("Nie wybrano folderu archiwum ! Wybierz go przyciskiem \"...\" i spróbuj ponownie.");

bool Ten_komputer(const QString& host) {
    const QString nazwa = host.section(QLatin1Char('/'), 0, 0).toLower();
    return nazwa == QLatin1String("localhost") || nazwa.startsWith(QLatin1String("127.")) ||
           nazwa == QLatin1String("::1") || nazwa == QSysInfo::machineHostName().toLower();
}

// Renames over an existing file in one step (QFile::rename refuses an existing target).
bool Zastap(const QString& z, const QString& na) {
    return std::rename(QFile::encodeName(z).constData(), QFile::encodeName(na).constData()) == 0;
}

// Every level of the folder, from the shortest; false at the first that cannot be made.
bool Utworz_poziomy(const QString& folder) {
    const QString t = folder + QLatin1Char('/');
    for (int i = t.indexOf(QLatin1Char('/')); i >= 0; i = t.indexOf(QLatin1Char('/'), i + 1)) {
        const QString poziom = t.left(i + 1);
        if (poziom == QLatin1String("/") || QFileInfo(poziom).isDir()) continue;
        if (!QDir().mkdir(poziom)) return false;
    }
    return true;
}

// Attaches; false after the error box with the client library's text.
bool Dolacz(db::ServiceManager& m, const Archiwum& a, const QString& host) {
    try {
        m.attach(Konto_uslug(a.Folder_programu, host));
        return true;
    } catch (const db::Error& e) {
        msg::showMessage(e.message(), msg::Kind::Error);
        return false;
    }
}

// Sends the request and reads the output to its end; false when the server refused it or the
// service ended in failure (its text goes to the progress lines).
bool Wykonaj_usluge(db::ServiceManager& m, const QByteArray& zadanie, const Postep& postep) {
    try {
        m.start(zadanie);
        m.readToEnd(postep);
        return true;
    } catch (const db::Error& e) {
        if (postep) postep(e.message());
        return false;
    }
}

// Other attachments to the live database: their work would go on in the file the restore replaces.
// A database that cannot be opened (the reason for a restore, perhaps) has none.
int Inne_polaczenia(const Archiwum& a, const QString& host) {
    try {
        db::ConnectParams p =
            db::connectParams(a.Nazwa_bazy, QDir(a.Folder_programu).filePath(QStringLiteral("wiru-konto.ini")));
        if (p.user.isEmpty() && host.isEmpty()) p.user = QStringLiteral("SYSDBA");
        db::Connection c;
        c.attach(p);
        db::Transaction t(c);
        db::Query q(c, t);
        q.setSql(
            QStringLiteral("select count(*) as N from MON$ATTACHMENTS"
                           " where MON$ATTACHMENT_ID <> current_connection and MON$SYSTEM_FLAG = 0"));
        q.open();
        q.fetchAll();
        return int(q.asInt("N"));
    } catch (const db::Error&) {
        return 0;
    }
}

}  // namespace

Miejsce_bazy Rozbierz_nazwe_bazy(const QString& nazwa_bazy) {
    const int i = int(nazwa_bazy.indexOf(QLatin1Char(':')));
    if (i < 0) return {QString(), nazwa_bazy};
    return {nazwa_bazy.left(i), nazwa_bazy.mid(i + 1)};
}

QString Plik_bazy(const QString& nazwa_bazy) {
    const Miejsce_bazy m = Rozbierz_nazwe_bazy(nazwa_bazy);
    if (!m.sciezka.startsWith(QLatin1Char('/'))) return {};
    if (!m.host.isEmpty() && !Ten_komputer(m.host)) return {};
    return m.sciezka;
}

db::ServiceParams Konto_uslug(const QString& folder_programu, const QString& host) {
    const db::ConnectParams konto =
        db::connectParams(QString(), QDir(folder_programu).filePath(QStringLiteral("wiru-konto.ini")));
    db::ServiceParams p{host, konto.user, konto.password};
    if (p.user.isEmpty() && host.isEmpty()) p.user = QStringLiteral("SYSDBA");  // the embedded engine
    return p;
}

QString Plik_odtwarzany(const QString& plik_bazy) { return plik_bazy + QStringLiteral(".odtwarzana"); }

QString Plik_archiwum_nowy(const QString& folder_archiwum) {
    return Plik_archiwum(folder_archiwum) + QStringLiteral(".nowy");
}

Wynik_runu Archiwizuj(const Archiwum& a, const Postep& postep) {
    if (a.Folder_archiwum.isEmpty()) {
        msg::showMessage(kBrakFolderu);
        return Wynik_runu::Przerwany;
    }
    // Stored before any test, so that a refused run keeps the chosen folder.
    Zapisz_arch_ini(a.Folder_programu, a.Folder_archiwum);
    if (!Utworz_poziomy(a.Folder_archiwum)) {
        msg::showMessage(QStringLiteral("Nie można stworzyć katalogu !"), msg::Kind::Error);
        return Wynik_runu::Przerwany;
    }
    const QString plik = Plik_bazy(a.Nazwa_bazy);
    if (plik.isEmpty() || !QFileInfo(plik).isFile()) {
        msg::showMessage(kBrakBazy);
        return Wynik_runu::Przerwany;
    }
    const Miejsce_bazy miejsce = Rozbierz_nazwe_bazy(a.Nazwa_bazy);
    db::ServiceManager m;
    if (!Dolacz(m, a, miejsce.host)) return Wynik_runu::Przerwany;

    const QString nowy = Plik_archiwum_nowy(a.Folder_archiwum);
    QFile::remove(nowy);  // left by a run that was stopped
    db::BackupRequest r;
    r.database = miejsce.sciezka;
    r.backupFile = nowy;
    r.length = 2000000000;
    r.options = db::svc::kBackupIgnoreLimbo | db::svc::kBackupNonTransportable;
    bool dobrze = Wykonaj_usluge(m, db::backupRequestBlock(r), postep);
    m.detach();
    dobrze = dobrze && QFileInfo(nowy).isFile() && Zastap(nowy, Plik_archiwum(a.Folder_archiwum));
    if (!dobrze) QFile::remove(nowy);
    msg::showMessage(dobrze ? QStringLiteral("Archiwizacja została wykonana !")
                            : QStringLiteral("Archiwizacja nie udała się !!! Sprawdź ustawienia w funkcjach "
                                             "administratora !"));
    return dobrze ? Wynik_runu::Wykonany : Wynik_runu::Nieudany;
}

Wynik_runu Dearchiwizuj(const Archiwum& a, const Postep& postep) {
    if (a.Folder_archiwum.isEmpty()) {
        msg::showMessage(kBrakFolderu);
        return Wynik_runu::Przerwany;
    }
    const QString archiwum = Plik_archiwum(a.Folder_archiwum);
    if (!QFileInfo(archiwum).isFile()) {
        msg::showMessage(QStringLiteral("Brak pliku archiwum hotel.gbk !!!"));
        return Wynik_runu::Przerwany;
    }
    const QString plik = Plik_bazy(a.Nazwa_bazy);
    if (plik.isEmpty() || !QFileInfo(plik).isFile()) {
        msg::showMessage(kBrakBazy);
        return Wynik_runu::Przerwany;
    }
    const Miejsce_bazy miejsce = Rozbierz_nazwe_bazy(a.Nazwa_bazy);
    if (const int n = Inne_polaczenia(a, miejsce.host); n > 0) {
        msg::showMessage(QStringLiteral("Z bazy danych korzystają inne programy (połączeń: %1). Zamknij je i wykonaj "
                                        "dearchiwizację ponownie !")
                             .arg(n));
        return Wynik_runu::Przerwany;
    }
    if (!msg::askYesNo(msg::applicationCaption(),
                       QStringLiteral("Baza danych %1 zostanie zastąpiona danymi z archiwum %2.\n"
                                      "Czy wykonać dearchiwizację ?")
                           .arg(a.Nazwa_bazy, archiwum),
                       msg::Kind::Warning))
        return Wynik_runu::Przerwany;
    db::ServiceManager m;
    if (!Dolacz(m, a, miejsce.host)) return Wynik_runu::Przerwany;

    // The live database stays as it is until the restored one is complete.
    const QString nowa = Plik_odtwarzany(plik);
    QFile::remove(nowa);  // left by a run that was stopped
    db::RestoreRequest r;
    r.backupFile = archiwum;
    r.database = nowa;
    r.length = 4096;
    r.pageSize = 2048;
    r.buffers = 3000;
    r.options = db::svc::kRestoreReplace | db::svc::kRestoreCreate;
    bool dobrze = Wykonaj_usluge(m, db::restoreRequestBlock(r), postep);
    m.detach();
    if (dobrze && QFileInfo(nowa).isFile()) {
        QFile::setPermissions(nowa, QFileInfo(plik).permissions());
        dobrze = Zastap(nowa, plik);
    } else {
        dobrze = false;
    }
    if (!dobrze) QFile::remove(nowa);
    msg::showMessage(dobrze ? QStringLiteral("Dearchiwizacja została wykonana !")
                            : QStringLiteral("Dearchiwizacja nie udała się !!! Sprawdź ustawienia w funkcjach "
                                             "administratora !"));
    return dobrze ? Wynik_runu::Wykonany : Wynik_runu::Nieudany;
}
