#include "archive_tools/Archiwizacja.h"

#include "core/Bledy_bazy.h"
#include "core/Inwentarz_schematu.h"
#include "core/Nowa_baza.h"
#include "core/Update.h"
#include "core/Wiru_ini.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Setup.h"
#include "platform/messages/Messages.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>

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

// Attaches; false after the error box that says why (in Polish, never the client library's text).
bool Dolacz(db::ServiceManager& m, const Archiwum& a, const QString& host) {
    try {
        m.attach(Konto_uslug(a.Folder_programu, host));
        return true;
    } catch (const db::Error& e) {
        msg::showMessage(QStringLiteral("Nie można połączyć się z usługą archiwizacji bazy danych.\n") +
                             Przyczyna_braku_polaczenia(host.isEmpty() ? a.Nazwa_bazy : QString(), e),
                         msg::Kind::Error);
        return false;
    }
}

// Sends the request and reads the output to its end; false when the server refused it or the
// service ended in failure, as its status vector reports. Whether a restore read the backup to its
// end is judged by its seal and the restored database (the engine's own console may carry an
// error that never reaches the service's output). The text goes to the progress lines.
bool Wykonaj_usluge(db::ServiceManager& m, const QByteArray& zadanie, const Postep& postep, QString* blad = nullptr) {
    try {
        m.start(zadanie);
        m.readToEnd([&](const QString& l) {
            if (postep) postep(l);
        });
    } catch (const db::Error& e) {
        if (postep) postep(e.message());
        if (blad) *blad = e.message();
        return false;
    }
    return true;
}

db::ConnectParams Parametry_bazy(const Archiwum& a, const QString& nazwa) {
    // A local file without an account is opened under the suite's (db::userFor).
    return db::connectParams(nazwa, QDir(a.Folder_programu).filePath(QStringLiteral("wiru-konto.ini")));
}

// The other attachments to the live database, each named by its program and process: their work
// would go on in the file the restore replaces. `ok` false when the database could not be asked,
// which is a refusal, never "nobody".
struct Polaczenia {
    bool ok = false;
    int polaczen = 0;
    QStringList programy;  // each program once, however many attachments it holds
};

Polaczenia Inne_polaczenia(const Archiwum& a) {
    Polaczenia wynik;
    try {
        db::Connection c;
        c.attach(Parametry_bazy(a, a.Nazwa_bazy));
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

// What a database is: its schema version, its objects, its users, whether it is online.
struct Stan_bazy {
    QString wersja;
    Inwentarz_schematu schemat;
    qint64 uzytkownikow = 0;
    bool online = false;
    QStringList liczby;  // "pokoi 21", ...
};

Stan_bazy Czytaj_stan(const db::ConnectParams& p) {
    Stan_bazy s;
    db::Connection c;
    c.attach(p);
    db::Transaction t(c);
    auto jedna = [&](const QString& sql) {
        db::Query q(c, t);
        q.setSql(sql);
        q.open();
        q.fetchAll();
        return q.isEmpty() ? QString() : q.asString(QStringLiteral("W")).trimmed();
    };
    s.online = jedna(QStringLiteral("select MON$SHUTDOWN_MODE as W from MON$DATABASE")) == QLatin1String("0");
    const bool jest_program =
        !jedna(QStringLiteral("select 1 as W from RDB$RELATIONS where RDB$RELATION_NAME = 'PROGRAM'")).isEmpty();
    if (jest_program) s.wersja = jedna(QStringLiteral("select first 1 VER_BASE as W from PROGRAM"));
    s.schemat = Czytaj_inwentarz_schematu(c, t);
    if (!s.wersja.isEmpty()) {
        static const char* const tabele[][2] = {{"UZYTKOWNICY", "użytkowników"}, {"L_POKOJE", "pokoi"},
                                                {"L_GOSCIE", "gości"},           {"L_POBYT", "pobytów"},
                                                {"L_REZERWA", "rezerwacji"},     {"L_DOKUMENTY", "dokumentów"}};
        for (const auto& tabela : tabele) {
            const QString n = jedna(QStringLiteral("select count(*) as W from %1").arg(QLatin1String(tabela[0])));
            if (QLatin1String(tabela[0]) == QLatin1String("UZYTKOWNICY")) s.uzytkownikow = n.toLongLong();
            s.liczby << QStringLiteral("%1 %2").arg(QString::fromUtf8(tabela[1]), n);
        }
    }
    t.commit();
    c.detach();
    return s;
}

// The folder of the create scripts, when this computer has them: a fresh database of the
// program's own version is the reference for a backup of a version the live database no longer has.
QString Katalog_skryptow() {
    QStringList miejsca{qEnvironmentVariable("WIRU_SQL_DIR"), QCoreApplication::applicationDirPath() + "/sql"};
#ifdef WIRU_SQL_DIR
    miejsca << QStringLiteral(WIRU_SQL_DIR);
#endif
    for (const QString& m : miejsca)
        if (!m.isEmpty() && QFileInfo(m + QStringLiteral("/create")).isDir()) return m;
    return {};
}

// The objects of a fresh database of the program's version; empty when it cannot be made here.
std::optional<Inwentarz_schematu> Schemat_nowej_bazy(const QString& obok) {
    const QString katalog = Katalog_skryptow();
    if (katalog.isEmpty()) return {};
    const QString plik = obok + QStringLiteral(".wzor");
    QFile::remove(plik);
    std::optional<Inwentarz_schematu> wynik;
    try {
        Utworz_baze(plik, QString(), false, katalog);
        db::ConnectParams p;
        p.database = plik;
        wynik = Czytaj_stan(p).schemat;
    } catch (const Blad_nowej_bazy&) {
    } catch (const db::Error&) {
    }
    QFile::remove(plik);
    return wynik;
}

// The first few differences, each named by its object only.
QString Opis_roznic(const QStringList& roznice) {
    QStringList k;
    for (const QString& r : roznice.mid(0, 5)) k << r.section(QStringLiteral(" ("), 0, 0).left(100);
    return k.join(QStringLiteral("; ")) + (roznice.size() > 5 ? QStringLiteral("; …") : QString());
}

// The restored database is a whole database of its schema version, online: every table, column,
// trigger, constraint, index, generator, procedure, function, domain and exception that the live
// database of the same version has (or a fresh one made from the create scripts), none beside
// them, and (`z_uzytkownikiem`, for the database that takes the live one's place) at least one
// user to log in with. Empty text when it is; otherwise why not.
QString Sprawdz_odtworzona(const Archiwum& a, const QString& nazwa, const Postep& postep, const QString& plik_bazy,
                           const Stan_bazy& zywa, bool z_uzytkownikiem) {
    Stan_bazy s;
    try {
        s = Czytaj_stan(Parametry_bazy(a, nazwa));
    } catch (const db::Error&) {
        return QStringLiteral("Odtworzona baza nie odpowiada jak baza programu Wiru.");
    }
    if (!s.online)
        return QStringLiteral(
            "Odtworzona baza nie została otwarta do pracy: usługa odtwarzania nie doczytała archiwum do końca.");
    if (s.wersja.isEmpty()) return QStringLiteral("Odtworzona baza nie podaje wersji.");
    std::optional<Inwentarz_schematu> wzor;
    QString skad;
    if (!zywa.wersja.isEmpty() && zywa.wersja == s.wersja) wzor = zywa.schemat, skad = QStringLiteral("używaną bazą");
    if (!wzor && s.wersja == QLatin1String(Wersja_programu)) {
        wzor = Schemat_nowej_bazy(plik_bazy);
        skad = QStringLiteral("nową bazą");
    }
    if (!wzor)
        return QStringLiteral("Odtworzona baza ma wersję %1, a nie ma tu bazy tej wersji, z którą można ją porównać.")
            .arg(s.wersja);
    const QStringList roznice = Roznice_schematu(*wzor, s.schemat);
    if (!roznice.isEmpty())
        return QStringLiteral(
                   "Odtworzona baza wersji %1 nie jest cała: różni się od bazy tej wersji (porównanej z %2) "
                   "w %3 obiektach: %4.")
            .arg(s.wersja, skad)
            .arg(roznice.size())
            .arg(Opis_roznic(roznice));
    if (z_uzytkownikiem && s.uzytkownikow < 1) return QStringLiteral("Odtworzona baza nie ma żadnego użytkownika.");
    if (postep)
        postep(QStringLiteral("Odtworzona baza: wersja %1, %2").arg(s.wersja, s.liczby.join(QStringLiteral(", "))));
    return {};
}

// Restores `archiwum` into the file `cel` (replacing it) and checks the result. Empty text when
// the restored database is whole; `cel` stays for the caller to move or remove.
QString Odtworz_i_sprawdz(const Archiwum& a, const Miejsce_bazy& miejsce, const QString& archiwum, const QString& cel,
                          const Postep& postep, const Stan_bazy& zywa, bool z_uzytkownikiem) {
    db::ServiceManager m;
    try {
        m.attach(Konto_uslug(a.Folder_programu, miejsce.host));
    } catch (const db::Error&) {
        return QStringLiteral("Nie można połączyć się z usługą odtwarzania.");
    }
    QFile::remove(cel);  // left by a run that was stopped
    db::RestoreRequest r;
    r.backupFile = archiwum;
    r.database = cel;
    r.length = 4096;
    // The page size and page buffers the backup carries: those of the database it was made of.
    r.options = db::svc::kRestoreReplace | db::svc::kRestoreCreate;
    QString blad;
    const bool dobrze = Wykonaj_usluge(m, db::restoreRequestBlock(r), postep, &blad);
    m.detach();
    if (!dobrze)
        return QStringLiteral("Usługa odtwarzania zgłosiła błąd: archiwum hotel.gbk jest niekompletne lub uszkodzone.");
    if (!QFileInfo(cel).isFile()) return QStringLiteral("Usługa odtwarzania nie utworzyła bazy danych.");
    const QString nazwa = miejsce.host.isEmpty() ? cel : miejsce.host + QLatin1Char(':') + cel;
    return Sprawdz_odtworzona(a, nazwa, postep, Plik_bazy(a.Nazwa_bazy), zywa, z_uzytkownikiem);
}

// The live database as it is now; empty (no version) when it cannot be read, and a restored
// database is then compared with a fresh one.
Stan_bazy Stan_zywej(const Archiwum& a) {
    try {
        return Czytaj_stan(Parametry_bazy(a, a.Nazwa_bazy));
    } catch (const db::Error&) {
        return {};
    }
}

// The index statistics of the live database read anew. The database keeps each index's
// selectivity as it was when the index was made or last counted, and a hotel's database is made
// with its tables empty: the server then plans a list's page by an index that reads and sorts
// every row before it instead of walking the list's own. Each index in a transaction of its own;
// one that could not be counted (another tool counting it) keeps what it had.
void Odswiez_statystyki(const Archiwum& a) {
    try {
        db::Connection c;
        c.attach(Parametry_bazy(a, a.Nazwa_bazy));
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
    return {host, konto.user, konto.password};  // the embedded engine's without one: the suite's
}

QString Plik_odtwarzany(const QString& plik_bazy) { return plik_bazy + QStringLiteral(".odtwarzana"); }

QString Plik_archiwum_nowy(const QString& folder_archiwum) {
    return Plik_archiwum(folder_archiwum) + QStringLiteral(".nowy");
}

namespace {
const QByteArray kZnak_pieczeci = QByteArrayLiteral("WIRU-GBK");
constexpr int kDlugosc_pieczeci = 8 + 8 + 32;

// SHA-256 of the first `dlugosc` bytes of the open file.
QByteArray Skrot(QFile& f, qint64 dlugosc) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    f.seek(0);
    QByteArray blok;
    for (qint64 zostalo = dlugosc; zostalo > 0; zostalo -= blok.size()) {
        blok = f.read(std::min<qint64>(zostalo, 1 << 20));
        if (blok.isEmpty()) return {};
        h.addData(blok);
    }
    return h.result();
}

QByteArray Dlugosc_le(qint64 n) {
    QByteArray b;
    for (int i = 0; i < 8; ++i) b.append(char((quint64(n) >> (8 * i)) & 0xFF));
    return b;
}
}  // namespace

bool Zapieczetuj_archiwum(const QString& plik) {
    QFile f(plik);
    if (!f.open(QIODevice::ReadWrite)) return false;
    const qint64 dlugosc = f.size();
    const QByteArray skrot = Skrot(f, dlugosc);
    if (skrot.size() != 32 || !f.seek(dlugosc)) return false;
    const QByteArray pieczec = kZnak_pieczeci + Dlugosc_le(dlugosc) + skrot;
    return f.write(pieczec) == pieczec.size() && f.flush() && ::fsync(f.handle()) == 0;
}

QString Sprawdz_pieczec(const QString& plik) {
    const QString niekompletne = QStringLiteral(
        "Archiwum hotel.gbk jest niekompletne lub uszkodzone: jego treść nie zgadza się z zapisaną "
        "przy archiwizacji.");
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("Nie można odczytać archiwum hotel.gbk.");
    const qint64 dlugosc = f.size() - kDlugosc_pieczeci;
    if (dlugosc <= 0 || !f.seek(dlugosc))
        return QStringLiteral(
            "Archiwum hotel.gbk nie ma znacznika końca: jest niekompletne, uszkodzone albo nie "
            "zostało wykonane programem Skrytar.");
    const QByteArray pieczec = f.read(kDlugosc_pieczeci);
    if (!pieczec.startsWith(kZnak_pieczeci))
        return QStringLiteral(
            "Archiwum hotel.gbk nie ma znacznika końca: jest niekompletne, uszkodzone albo nie "
            "zostało wykonane programem Skrytar.");
    if (pieczec.mid(8, 8) != Dlugosc_le(dlugosc) || Skrot(f, dlugosc) != pieczec.mid(16)) return niekompletne;
    return {};
}

Wynik_runu Archiwizuj(const Archiwum& a, const Postep& postep) {
    if (a.Folder_archiwum.isEmpty()) {
        msg::showMessage(kBrakFolderu);
        return Wynik_runu::Przerwany;
    }
    // Stored before any test, so that a refused run keeps the chosen folder.
    Zapisz_wybrany_folder_archiwum(a.Folder_programu, a.Folder_archiwum);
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
    // Done only when the file on disk reads back to its end and restores a whole database.
    dobrze = dobrze && QFileInfo(nowy).isFile() && Zapieczetuj_archiwum(nowy);
    if (dobrze) {
        if (postep) postep(QStringLiteral("Sprawdzanie archiwum: odczyt do końca i próbne odtworzenie"));
        QString powod = Sprawdz_pieczec(nowy);
        if (powod.isEmpty()) {
            const QString proba = plik + QStringLiteral(".proba");
            // The live database as it is: a backup of one without users is still its backup.
            powod = Odtworz_i_sprawdz(a, miejsce, nowy, proba, {}, Stan_zywej(a), false);
            QFile::remove(proba);
        }
        if (!powod.isEmpty() && postep) postep(powod);
        dobrze = powod.isEmpty();
    }
    dobrze = dobrze && Zastap(nowy, Plik_archiwum(a.Folder_archiwum));
    if (!dobrze) QFile::remove(nowy);
    if (dobrze) Odswiez_statystyki(a);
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
    const Polaczenia inne = Inne_polaczenia(a);
    if (!inne.ok) {
        msg::showMessage(kNieSprawdzona, msg::Kind::Error);
        return Wynik_runu::Przerwany;
    }
    if (!inne.programy.isEmpty()) {
        msg::showMessage(Tekst_polaczen(inne));
        return Wynik_runu::Przerwany;
    }
    // Read before the file's state is taken: the restored database is compared with it.
    const Stan_bazy zywa = Stan_zywej(a);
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
    {
        db::ServiceManager m;
        if (!Dolacz(m, a, miejsce.host)) return Wynik_runu::Przerwany;
    }

    // The live database stays as it is until the restored one is whole, checked and online.
    const QString nowa = Plik_odtwarzany(plik);
    QString powod = Sprawdz_pieczec(archiwum);
    if (powod.isEmpty()) powod = Odtworz_i_sprawdz(a, miejsce, archiwum, nowa, postep, zywa, true);
    if (powod.isEmpty()) {
        // Held across the rename: no engine can open the live file meanwhile, and a file someone
        // opened since the question is not replaced.
        const Blokada_pliku blokada(plik);
        if (!blokada.zablokowany()) {
            const Polaczenia teraz = Inne_polaczenia(a);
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
