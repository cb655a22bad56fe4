/*
 * Turns database failures into Polish messages, looks for file-system causes when the database
 * cannot be opened, and retries work that lost a lock conflict. The predicates sort an error by
 * code and by text; Komunikat_bledu_bazy asks them in a fixed order. The Przyczyna functions
 * return an empty string when they find no cause, and Przyczyna_braku_polaczenia then falls back
 * on the error's own message.
 */
#include "core/Bledy_bazy.h"

#include "platform/db/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <QThread>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {
// Firebird's codes (ibase.h); the statement's first code may be the general "dynamic SQL error",
// so the reason is also looked for in the text that follows it.
constexpr long kUniqueKeyViolation = 335544665, kNoDup = 335544349, kStringTruncation = 335544914, kWyjatek = 335544517;
// "no current record for fetch operation"; "cannot update erased record" comes under the engine's
// general code 335544382, so it is told by its text.
constexpr long kNoCurRec = 335544348;
constexpr long kBrakUprawnien = 335544352, kLogowanie = 335544472, kOtwartaGdzieIndziej = 335545107,
               kBladWeWy = 335544344, kZlyFormat = 335544323;

// The text of an exception the database's own triggers and procedures raise for the user: the
// lines after "exception N" and its name, without where it was raised.
QString tekst_wyjatku(const QString& komunikat) {
    QStringList linie = komunikat.split(u'\n');
    QStringList tekst;
    // For the lines "exception 7", "E_POKOJ", "Pokój jest zajęty", "At trigger T" only "Pokój jest
    // zajęty" is left. The name is recognised by its place and by having no space, so a second
    // line with several words is kept as text.
    for (qsizetype i = 0; i < linie.size(); ++i) {
        const QString l = linie[i].trimmed();
        if (l.isEmpty() || (i == 0 && l.startsWith(QLatin1String("exception "))) ||
            l.startsWith(QLatin1String("At ")) || l.startsWith(QLatin1String("-At ")))
            continue;
        if (i == 1 && !l.contains(u' ')) continue;  // the exception's name
        tekst << l;
    }
    return tekst.join(u' ');
}
}  // namespace

const QString Komunikat_konfliktu = QStringLiteral("Dane zmieniło inne stanowisko, spróbuj ponownie.");
const QString Komunikat_zajetego_klucza = QStringLiteral(
    "Błąd bazy danych: taki wpis już istnieje – inne stanowisko mogło go właśnie zapisać. Sprawdź dane i spróbuj "
    "ponownie.");
const QString Komunikat_za_dlugiego_tekstu = QStringLiteral(
    "Błąd bazy danych: wpisany tekst jest dłuższy, niż mieści pole w bazie danych. Skróć go i spróbuj ponownie.");

// True for conflicts that may pass by themselves; Ponawiaj_do repeats work on this test alone.
bool Konflikt_blokady(const db::Error& e) {
    return e.lockConflict() || e.message().contains(QLatin1String("deadlock"), Qt::CaseInsensitive) ||
           e.message().contains(QLatin1String("lock conflict"), Qt::CaseInsensitive) ||
           e.message().contains(QLatin1String("update conflicts"), Qt::CaseInsensitive);
}

// Wider than Konflikt_blokady: it adds a record that another station has deleted. Running the same
// work again would not bring that record back, so this test picks the message and does not drive
// the retry.
bool Konflikt_zapisu(const db::Error& e) {
    if (Konflikt_blokady(e) || e.gdscode() == kNoCurRec) return true;
    const QString m = e.message();
    return m.contains(QLatin1String("erased record"), Qt::CaseInsensitive) ||
           m.contains(QLatin1String("no current record"), Qt::CaseInsensitive);
}

bool Zajety_klucz(const db::Error& e) {
    return e.gdscode() == kUniqueKeyViolation || e.gdscode() == kNoDup ||
           e.message().contains(QLatin1String("violation of PRIMARY or UNIQUE KEY"), Qt::CaseInsensitive) ||
           e.message().contains(QLatin1String("attempt to store duplicate value"), Qt::CaseInsensitive);
}

bool Za_dlugi_tekst(const db::Error& e) {
    return e.gdscode() == kStringTruncation ||
           e.message().contains(QLatin1String("string right truncation"), Qt::CaseInsensitive);
}

// The order matters: the tests that also read the text come before the check for code 0, so an
// error without a code that mentions a deadlock still gets the conflict message. The code
// comparisons after them exclude each other.
QString Komunikat_bledu_bazy(const db::Error& e) {
    if (e.connectionLost()) return QStringLiteral("Błąd bazy danych: utracono połączenie z bazą danych.");
    if (Konflikt_zapisu(e)) return Komunikat_konfliktu;
    if (Zajety_klucz(e)) return Komunikat_zajetego_klucza;
    if (Za_dlugi_tekst(e)) return Komunikat_za_dlugiego_tekstu;
    if (e.gdscode() == 0) return QStringLiteral("Błąd bazy danych: ") + e.message();  // the suite's own, in Polish
    if (e.gdscode() == kBrakUprawnien)
        return QStringLiteral(
            "Błąd bazy danych: konto, na którym program pracuje z bazą danych, nie ma uprawnień do jej danych.");
    if (e.gdscode() == kLogowanie)
        return QStringLiteral(
            "Błąd bazy danych: serwer bazy danych nie przyjął nazwy użytkownika lub hasła z pliku wiru-konto.ini.");
    if (e.gdscode() == kOtwartaGdzieIndziej ||
        e.message().contains(QLatin1String("incompatible with current"), Qt::CaseInsensitive))
        return QStringLiteral(
            "Błąd bazy danych: plik bazy danych jest otwarty przez program lub serwer bazy danych o innych "
            "ustawieniach.");
    if (e.gdscode() == kZlyFormat)
        return QStringLiteral("Błąd bazy danych: plik nie jest bazą danych albo jest uszkodzony.");
    if (e.gdscode() == kBladWeWy)
        return QStringLiteral("Błąd bazy danych: nie można otworzyć pliku bazy danych ani pliku silnika bazy danych.");
    // An exception without usable text falls through to the general message with its code.
    if (e.gdscode() == kWyjatek)
        if (const QString t = tekst_wyjatku(e.message()); !t.isEmpty()) return QStringLiteral("Błąd bazy danych: ") + t;
    return QStringLiteral("Błąd bazy danych: nie udało się wykonać czynności (kod błędu %1).").arg(e.gdscode());
}

namespace {
// "(właściciel: jan, grupa: wiru)" of a file.
QString Wlasciciel(const struct stat& s) {
    // Either lookup gives null for an id without an entry, as on a disk brought from another
    // machine; the bare number is shown then.
    const passwd* u = ::getpwuid(s.st_uid);
    const group* g = ::getgrgid(s.st_gid);
    return QStringLiteral(" (właściciel: %1, grupa: %2)")
        .arg(u ? QString::fromLocal8Bit(u->pw_name) : QString::number(s.st_uid),
             g ? QString::fromLocal8Bit(g->gr_name) : QString::number(s.st_gid));
}

// access() judges by the real user and group of the process, not the effective ones.
bool Dostep(const QString& sciezka, int tryb) { return ::access(QFile::encodeName(sciezka).constData(), tryb) == 0; }

// The first folder on the way to `sciezka` this user may not pass through; empty when none.
QString Zamkniety_folder(const QString& sciezka) {
    const QStringList czesci = QDir::cleanPath(sciezka).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString folder;
    // The last part is the file itself and is left out: for /srv/wiru/baza.fdb the folders tried
    // are /srv and then /srv/wiru.
    for (qsizetype i = 0; i + 1 < czesci.size(); ++i) {
        folder += QLatin1Char('/') + czesci[i];
        if (QFileInfo(folder).isDir() && !Dostep(folder, X_OK)) return folder;
    }
    return {};
}
}  // namespace

QString Przyczyna_braku_bazy(const QString& baza) {
    // A remote database has no local file to examine, so the server's own error has to explain the
    // failure.
    if (baza.isEmpty() || db::isRemote(baza)) return {};
    const QString plik = QFileInfo(baza).absoluteFilePath();
    struct stat s {};
    if (::stat(QFile::encodeName(plik).constData(), &s) != 0) {
        // Only ENOENT proves the file is missing. Other failures often mean that a folder on the
        // way is closed, so that is looked for before the general message.
        if (errno == ENOENT) return QStringLiteral("Brak pliku bazy danych %1.").arg(plik);
        const QString folder = Zamkniety_folder(plik);
        if (!folder.isEmpty()) {
            struct stat f {};
            ::stat(QFile::encodeName(folder).constData(), &f);
            return QStringLiteral("Brak dostępu do folderu %1%2, w którym leży baza danych.")
                .arg(folder, Wlasciciel(f));
        }
        return QStringLiteral("Nie można odczytać pliku bazy danych %1.").arg(plik);
    }
    if (!S_ISREG(s.st_mode)) return QStringLiteral("%1 nie jest plikiem bazy danych.").arg(plik);
    // Both rights are asked for together, so a file that can only be read is reported too.
    if (!Dostep(plik, R_OK | W_OK))
        return QStringLiteral("Brak uprawnień do odczytu i zapisu pliku bazy danych %1%2.").arg(plik, Wlasciciel(s));
    return Przyczyna_braku_blokad();
}

QString Przyczyna_braku_blokad() {
    // The engine's lock files: every program that opens the file shares them.
    const QString blokady = qEnvironmentVariable("FIREBIRD_LOCK");
    if (blokady.isEmpty()) return {};
    struct stat b {};
    if (::stat(QFile::encodeName(blokady).constData(), &b) != 0) {
        // A lock folder that is not there yet is no fault as long as the folder above it lets this
        // user create it.
        const QString nad = QFileInfo(blokady).absolutePath();
        if (!Dostep(nad, W_OK | X_OK))
            return QStringLiteral("Brak uprawnień do utworzenia folderu blokad silnika bazy danych %1.").arg(blokady);
        return {};
    }
    if (!Dostep(blokady, R_OK | W_OK | X_OK))
        return QStringLiteral("Brak uprawnień do zapisu w folderze blokad silnika bazy danych %1%2.")
            .arg(blokady, Wlasciciel(b));
    // A lock file left by another account can shut this user out even when the folder itself is
    // open. Entries that are not regular files, or that vanish between listing and stat, are
    // skipped.
    for (const QFileInfo& f : QDir(blokady).entryInfoList(QDir::Files | QDir::System | QDir::Hidden)) {
        struct stat p {};
        if (::stat(QFile::encodeName(f.filePath()).constData(), &p) == 0 && S_ISREG(p.st_mode) &&
            !Dostep(f.filePath(), R_OK | W_OK))
            return QStringLiteral("Brak uprawnień do pliku blokad silnika bazy danych %1%2.")
                .arg(f.filePath(), Wlasciciel(p));
    }
    return {};
}

QString Przyczyna_braku_polaczenia(const QString& baza, const db::Error& e) {
    // A cause found in the files wins over the error, as it names the path and often the owner to
    // deal with.
    const QString z_plikow = Przyczyna_braku_bazy(baza);
    return z_plikow.isEmpty() ? Komunikat_bledu_bazy(e) : z_plikow;
}

// The work runs at least once, even with the deadline already past, since the time is checked only
// after a conflict. It must be repeatable from its start. False means the conflict outlasted the
// deadline; other database errors go straight to the caller.
bool Ponawiaj_do(const std::function<void()>& praca, std::chrono::steady_clock::time_point koniec) {
    for (int proba = 0;; ++proba) {
        try {
            praca();
            return true;
        } catch (const db::Error& e) {
            if (!Konflikt_blokady(e)) throw;
            if (std::chrono::steady_clock::now() > koniec) return false;
            Przerwa_przed_ponowieniem(proba);
        }
    }
}

void Przerwa_przed_ponowieniem(int proba) {
    // Integer division lets the pause grow slowly: attempt 0 waits 1 ms, attempt 5 waits 3 ms, and
    // from attempt 10 on it stays at 6 ms. The random part of up to 999 microseconds keeps two
    // stations from colliding again in step. The calling thread sleeps meanwhile.
    const int ms = 1 + std::min(proba, 10) / 2;
    QThread::usleep(unsigned(ms * 1000 + QRandomGenerator::global()->bounded(1000)));
}
