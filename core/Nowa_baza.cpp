/*
 * Builds a new database file from the SQL scripts in the "create" folder, then adds the
 * administrator and the demo data when asked. Utworz_baze checks the target and the scripts before
 * it touches the disk, then runs everything over one connection and one transaction, with a
 * retaining commit after each script. Database errors in these steps are rethrown as
 * Blad_nowej_bazy, and a failure after creation removes the new file.
 */
#include "core/Nowa_baza.h"

#include "core/Bledy_bazy.h"
#include "core/Haslo.h"
#include "core/Komputer.h"
#include "platform/db/Database.h"
#include "platform/text/Cp1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <unistd.h>

namespace {
QString Czytaj_skrypt(const QString& plik) {
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly)) throw Blad_nowej_bazy("Nie mogę odczytać skryptu " + plik + ".");
    return text::fromCp1250(f.readAll());
}

QStringList Skrypty(const QString& katalog) {
    QDir d(katalog);
    QStringList pliki;
    // Name order is the order of execution, so a script may rely only on those sorted before it;
    // as text, "10.sql" comes before "2.sql". A missing folder gives an empty list.
    for (const QString& f : d.entryList({"*.sql"}, QDir::Files, QDir::Name)) pliki << d.filePath(f);
    return pliki;
}

void wykonaj_skrypt(db::Connection& baza, db::Transaction& tr, const QString& plik, const QString& tekst) {
    try {
        db::runScript(baza, tr, tekst, "???");
        // Makes this script's work permanent before the next one starts, while tr stays open for
        // it.
        tr.commitRetaining();
    } catch (const db::Error& e) {
        throw Blad_nowej_bazy("Nieudane wykonanie skryptu " + QFileInfo(plik).fileName() + ": " + e.message());
    }
}
}  // namespace

QString Wypelnij_daty_demo(const QString& skrypt, const QDate& dzis, const QString& komputer) {
    // Matches {D}, {D+7}, {D-7}, {ROK} and {KOMP}; other text in braces is copied unchanged.
    static const QRegularExpression znak(R"(\{(D(?:([+-])(\d+))?|ROK|KOMP)\})");
    QString wynik;
    qsizetype od = 0;
    for (auto it = znak.globalMatch(skrypt); it.hasNext();) {
        const auto m = it.next();
        wynik += skrypt.mid(od, m.capturedStart() - od);
        if (m.captured(1) == "ROK") {
            wynik += QString::number(dzis.year());
        } else if (m.captured(1) == "KOMP") {
            wynik += QString(komputer).replace(u'\'', QStringLiteral("''"));  // inside a quoted literal
        } else {
            const int n = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
            // The sign is captured apart from the digits: {D-7} gives n = 7 and the day a week
            // before dzis, while {D} gives dzis itself.
            wynik += dzis.addDays(m.captured(2) == "-" ? -n : n).toString("yyyy-MM-dd");
        }
        od = m.capturedEnd();
    }
    return wynik + skrypt.mid(od);
}

void Utworz_baze(const QString& sciezka, const QString& haslo_admina, bool demo, const QString& katalog_sql) {
    if (sciezka.isEmpty()) throw Blad_nowej_bazy("Nie podano ścieżki bazy danych.");
    const QFileInfo cel(sciezka);
    // exists() follows a link and is false when its target is gone, so isSymLink() is needed to
    // refuse a dangling link as well.
    if (cel.exists() || cel.isSymLink())
        throw Blad_nowej_bazy("Plik " + sciezka + " już istnieje. Nowej bazy nie utworzono, plik pozostał bez zmian.");
    const QStringList schemat = Skrypty(katalog_sql + "/create");
    if (schemat.isEmpty()) throw Blad_nowej_bazy("Brak skryptów bazy danych w " + katalog_sql + "/create.");
    if (!QDir().mkpath(cel.absolutePath()))
        throw Blad_nowej_bazy("Nie mogę utworzyć katalogu " + cel.absolutePath() + ".");

    db::ConnectParams p;
    p.database = cel.absoluteFilePath();  // owned by the suite's account (db::userFor)
    // Set only once create() has succeeded, so a failed create() never leads the handler below to
    // delete a file at this path.
    bool utworzona = false;
    try {
        // Declared inside the try block, so the connection object is destroyed before the handler
        // removes the file.
        db::Connection baza;
        try {
            baza.create(p);
        } catch (const db::Error& e) {
            // The most specific cause wins: first a folder without write access, then what
            // Przyczyna_braku_blokad reports, and the database's own error only when that text is
            // empty.
            QString powod = ::access(QFile::encodeName(cel.absolutePath()).constData(), W_OK | X_OK) != 0
                                ? QStringLiteral("Brak uprawnień do zapisu w folderze %1.").arg(cel.absolutePath())
                                : Przyczyna_braku_blokad();
            if (powod.isEmpty()) powod = Komunikat_bledu_bazy(e);
            throw Blad_nowej_bazy("Nie mogę utworzyć bazy danych " + sciezka + ". " + powod);
        }
        utworzona = true;
        {
            // The enclosing block ends the life of tr before detach() is called.
            db::Transaction tr(baza);
            tr.start();
            for (const QString& plik : schemat) wykonaj_skrypt(baza, tr, plik, Czytaj_skrypt(plik));
            // Only a null password skips the administrator.
            if (!haslo_admina.isNull()) {
                try {
                    db::Query q(baza, tr);
                    q.setSql(
                        "insert into UZYTKOWNICY (KOD_UZYT, NAME, STATUS, PASS, ARCH) "
                        "values ('ADM', 'Admin', 'SZEF', :PASS, 'N')");
                    q.bind("PASS", Hasz_hasla(haslo_admina));
                    q.execute();
                    db::executeProcedure(
                        baza, tr, "DODAWANIE_UZYT",
                        {{"A", 0}, {"B", 0}, {"C", 0}, {"POM1", "SZEF"}, {"POM2", "ADM"}, {"POM3", ""}});
                    tr.commitRetaining();
                } catch (const db::Error& e) {
                    throw Blad_nowej_bazy("Nie mogę dodać użytkownika Admin: " + e.message());
                }
            }
            if (demo) {
                // Read once, so all demo scripts count from the same day even if the run passes
                // midnight.
                const QDate dzis = QDate::currentDate();
                for (const QString& plik : Skrypty(katalog_sql + "/demo"))
                    wykonaj_skrypt(baza, tr, plik,
                                   Wypelnij_daty_demo(Czytaj_skrypt(plik), dzis, Pobierz_nazwe_komputera()));
            }
            tr.commit();
        }
        baza.detach();
        // The demo property's logo beside its database, where the program that opens it runs.
        const QString logo = cel.absoluteDir().filePath(QStringLiteral("logo.bmp"));
        // A logo.bmp already in the folder is kept.
        if (demo && !QFileInfo::exists(logo)) QFile::copy(katalog_sql + QStringLiteral("/demo/logo.bmp"), logo);
    } catch (...) {
        // A half-made database is no database: remove what this call created, nothing else.
        if (utworzona) QFile::remove(cel.absoluteFilePath());
        throw;
    }
}
