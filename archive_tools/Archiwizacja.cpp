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

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

const QString kBrakBazy = QStringLiteral("Brak pliku bazy danych hotel.fdb !!!");
const QString kDeNieudana =
    QStringLiteral("Dearchiwizacja nie udała się !!! Sprawdź ustawienia w funkcjach administratora !");
const QString kNieSprawdzona = QStringLiteral(
    "Nie można sprawdzić, czy z bazy danych korzystają inne programy. Dearchiwizacja nie została wykonana, "
    "baza danych pozostała bez zmian.");
const QString kPlikOtwarty = QStringLiteral(
    "Plik bazy danych jest otwarty przez inny program lub serwer bazy danych. Zamknij go i wykonaj "
    "dearchiwizację ponownie !");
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

// Sends the request and reads the output to its end; false when the server refused it, the
// service ended in failure or printed an error line (a short backup file ends that way without a
// failure status). The text goes to the progress lines.
bool Wykonaj_usluge(db::ServiceManager& m, const QByteArray& zadanie, const Postep& postep) {
    bool blad = false;
    try {
        m.start(zadanie);
        m.readToEnd([&](const QString& l) {
            if (l.contains(QLatin1String("ERROR"))) blad = true;
            if (postep) postep(l);
        });
    } catch (const db::Error& e) {
        if (postep) postep(e.message());
        return false;
    }
    return !blad;
}

db::ConnectParams Parametry_bazy(const Archiwum& a, const QString& nazwa, const QString& host) {
    db::ConnectParams p = db::connectParams(nazwa, QDir(a.Folder_programu).filePath(QStringLiteral("wiru-konto.ini")));
    if (p.user.isEmpty() && host.isEmpty()) p.user = QStringLiteral("SYSDBA");
    return p;
}

// The other attachments to the live database, each named by its program and process: their work
// would go on in the file the restore replaces. `ok` false when the database could not be asked,
// which is a refusal, never "nobody".
struct Polaczenia {
    bool ok = false;
    int polaczen = 0;
    QStringList programy;  // each program once, however many attachments it holds
};

Polaczenia Inne_polaczenia(const Archiwum& a, const QString& host) {
    Polaczenia wynik;
    try {
        db::Connection c;
        c.attach(Parametry_bazy(a, a.Nazwa_bazy, host));
        db::Transaction t(c);
        db::Query q(c, t);
        q.setSql(
            QStringLiteral("select MON$REMOTE_PROCESS as PROC, MON$REMOTE_PID as PID, MON$REMOTE_ADDRESS as ADR"
                           " from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> current_connection"
                           " and MON$SYSTEM_FLAG = 0 order by MON$ATTACHMENT_ID"));
        q.open();
        const int n = q.fetchAll();
        for (int i = 0; i < n; ++i, q.next()) {
            QString nazwa = QFileInfo(q.asString(QStringLiteral("PROC")).trimmed()).fileName();
            if (nazwa.isEmpty()) nazwa = QStringLiteral("nieznany program");
            QString opis = nazwa;
            if (!q.isNull(QStringLiteral("PID")))
                opis += QStringLiteral(" (proces %1").arg(q.asInt(QStringLiteral("PID")));
            const QString adres = q.asString(QStringLiteral("ADR")).trimmed();
            if (!q.isNull(QStringLiteral("PID")))
                opis += adres.isEmpty() ? QStringLiteral(")") : QStringLiteral(", %1)").arg(adres);
            ++wynik.polaczen;
            if (!wynik.programy.contains(opis)) wynik.programy << opis;
        }
        t.commit();
        c.detach();
        wynik.ok = true;
    } catch (const db::Error&) {
    }
    return wynik;
}

// An exclusive lock on the database file: no engine can open the file while it is held, and it
// cannot be taken while any engine (a program of the suite, a server) has the file open. Tries
// for a moment, since a server closes a database shortly after its last detach.
class Blokada_pliku {
public:
    explicit Blokada_pliku(const QString& plik) {
        fd_ = ::open(QFile::encodeName(plik).constData(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) return;
        for (int i = 0; i < 40; ++i) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
                zablokowany_ = true;
                return;
            }
            ::usleep(50 * 1000);
        }
    }
    ~Blokada_pliku() {
        if (fd_ >= 0) ::close(fd_);
    }
    Blokada_pliku(const Blokada_pliku&) = delete;
    Blokada_pliku& operator=(const Blokada_pliku&) = delete;
    bool zablokowany() const { return zablokowany_; }
    // What a write or an attachment changes: size and modification time of the open file.
    QByteArray stan() const {
        struct stat s {};
        if (::fstat(fd_, &s) != 0) return {};
        return QByteArray::number(qint64(s.st_size)) + ' ' + QByteArray::number(qint64(s.st_mtim.tv_sec)) + '.' +
               QByteArray::number(qint64(s.st_mtim.tv_nsec)) + ' ' + QByteArray::number(qint64(s.st_ino));
    }

private:
    int fd_ = -1;
    bool zablokowany_ = false;
};

// The restored database answers as the suite's database: its schema version and the counts of
// its main tables, with at least one user to log in with. Empty text when it does; otherwise why not.
QString Sprawdz_odtworzona(const Archiwum& a, const QString& nazwa, const QString& host, const Postep& postep) {
    try {
        db::Connection c;
        c.attach(Parametry_bazy(a, nazwa, host));
        db::Transaction t(c);
        auto jedna = [&](const QString& sql) {
            db::Query q(c, t);
            q.setSql(sql);
            q.open();
            q.fetchAll();
            return q.isEmpty() ? QString() : q.asString(QStringLiteral("W")).trimmed();
        };
        const QString wersja = jedna(QStringLiteral("select first 1 VER_BASE as W from PROGRAM"));
        if (wersja.isEmpty()) return QStringLiteral("Odtworzona baza nie podaje wersji.");
        QStringList liczby;
        static const char* const tabele[][2] = {{"UZYTKOWNICY", "użytkowników"}, {"L_POKOJE", "pokoi"},
                                                {"L_GOSCIE", "gości"},           {"L_POBYT", "pobytów"},
                                                {"L_REZERWA", "rezerwacji"},     {"L_DOKUMENTY", "dokumentów"}};
        for (const auto& tabela : tabele) {
            const QString n = jedna(QStringLiteral("select count(*) as W from %1").arg(QLatin1String(tabela[0])));
            if (QLatin1String(tabela[0]) == QLatin1String("UZYTKOWNICY") && n.toLongLong() < 1)
                return QStringLiteral("Odtworzona baza nie ma żadnego użytkownika.");
            liczby << QStringLiteral("%1 %2").arg(QString::fromUtf8(tabela[1]), n);
        }
        t.commit();
        c.detach();
        if (postep)
            postep(QStringLiteral("Odtworzona baza: wersja %1, %2").arg(wersja, liczby.join(QStringLiteral(", "))));
        return {};
    } catch (const db::Error&) {
        return QStringLiteral("Odtworzona baza nie odpowiada jak baza programu Wiru.");
    }
}

// The index statistics of the live database read anew. The database keeps each index's
// selectivity as it was when the index was made or last counted, and a hotel's database is made
// with its tables empty: the server then plans a list's page by an index that reads and sorts
// every row before it instead of walking the list's own. Each index in a transaction of its own;
// one that could not be counted (another tool counting it) keeps what it had.
void Odswiez_statystyki(const Archiwum& a, const QString& host) {
    try {
        db::Connection c;
        c.attach(Parametry_bazy(a, a.Nazwa_bazy, host));
        db::Transaction t(c);
        db::Query q(c, t);
        q.setSql(
            QStringLiteral("select trim(RDB$INDEX_NAME) as N from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0"
                           " and coalesce(RDB$INDEX_INACTIVE, 0) = 0 order by RDB$RELATION_NAME, RDB$INDEX_NAME"));
        q.open();
        QStringList indeksy;
        for (int n = q.fetchAll(), i = 0; i < n; ++i, q.next()) indeksy << q.asString(QStringLiteral("N"));
        q.close();
        t.commit();
        for (const QString& nazwa : indeksy) {
            try {
                q.setSql(QStringLiteral("set statistics index \"%1\"").arg(QString(nazwa).replace('"', "\"\"")));
                q.execute();
                t.commit();
            } catch (const db::Error& e) {
                if (t.isActive()) t.rollback();
                if (e.connectionLost()) return;
            }
        }
        c.detach();
    } catch (const db::Error&) {
    }
}

QString Tekst_polaczen(const Polaczenia& p) {
    return QStringLiteral(
               "Z bazy danych korzystają inne programy (połączeń: %1): %2. Zamknij je i wykonaj "
               "dearchiwizację ponownie !")
        .arg(p.polaczen)
        .arg(p.programy.join(QStringLiteral(", ")));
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
    if (dobrze) Odswiez_statystyki(a, miejsce.host);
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
    const Polaczenia inne = Inne_polaczenia(a, miejsce.host);
    if (!inne.ok) {
        msg::showMessage(kNieSprawdzona, msg::Kind::Error);
        return Wynik_runu::Przerwany;
    }
    if (!inne.programy.isEmpty()) {
        msg::showMessage(Tekst_polaczen(inne));
        return Wynik_runu::Przerwany;
    }
    // The file's state once nobody holds it: whoever opens it later, up to the swap, changes it.
    QByteArray stan_przed;
    {
        const Blokada_pliku blokada(plik);
        if (!blokada.zablokowany()) {
            msg::showMessage(kPlikOtwarty);
            return Wynik_runu::Przerwany;
        }
        stan_przed = blokada.stan();
    }
    if (!msg::askYesNo(msg::applicationCaption(),
                       QStringLiteral("Baza danych %1 zostanie zastąpiona danymi z archiwum %2.\n"
                                      "Czy wykonać dearchiwizację ?")
                           .arg(a.Nazwa_bazy, archiwum),
                       msg::Kind::Warning))
        return Wynik_runu::Przerwany;
    db::ServiceManager m;
    if (!Dolacz(m, a, miejsce.host)) return Wynik_runu::Przerwany;

    // The live database stays as it is until the restored one is complete and answers.
    const QString nowa = Plik_odtwarzany(plik);
    QFile::remove(nowa);  // left by a run that was stopped
    db::RestoreRequest r;
    r.backupFile = archiwum;
    r.database = nowa;
    r.length = 4096;
    r.pageSize = 2048;
    r.buffers = 3000;
    r.options = db::svc::kRestoreReplace | db::svc::kRestoreCreate;
    QString powod;
    if (!Wykonaj_usluge(m, db::restoreRequestBlock(r), postep) || !QFileInfo(nowa).isFile())
        powod = QStringLiteral("Archiwum hotel.gbk jest niekompletne lub uszkodzone.");
    m.detach();
    if (powod.isEmpty()) {
        const QString nazwa_nowej = miejsce.host.isEmpty() ? nowa : miejsce.host + QLatin1Char(':') + nowa;
        powod = Sprawdz_odtworzona(a, nazwa_nowej, miejsce.host, postep);
    }
    if (powod.isEmpty()) {
        // Held across the rename: no engine can open the live file meanwhile, and a file someone
        // opened since the question is not replaced.
        const Blokada_pliku blokada(plik);
        if (!blokada.zablokowany()) {
            const Polaczenia teraz = Inne_polaczenia(a, miejsce.host);
            powod = teraz.ok && !teraz.programy.isEmpty()
                        ? QStringLiteral("Z bazy danych zaczęły korzystać inne programy: %1.")
                              .arg(teraz.programy.join(QStringLiteral(", ")))
                        : QStringLiteral("Plik bazy danych otworzył inny program.");
        } else if (blokada.stan() != stan_przed) {
            powod = QStringLiteral("W czasie dearchiwizacji z bazy danych korzystał inny program.");
        } else {
            QFile::setPermissions(nowa, QFileInfo(plik).permissions());
            if (!Zastap(nowa, plik)) powod = QStringLiteral("Nie można zastąpić pliku bazy danych.");
        }
    }
    QFile::remove(nowa);
    if (!powod.isEmpty()) {
        msg::showMessage(kDeNieudana + QStringLiteral("\n\n") + powod +
                         QStringLiteral(" Baza danych pozostała bez zmian."));
        return Wynik_runu::Nieudany;
    }
    msg::showMessage(QStringLiteral("Dearchiwizacja została wykonana !"));
    return Wynik_runu::Wykonany;
}
