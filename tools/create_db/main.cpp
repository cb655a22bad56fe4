// wiru-create-db [--demo] PATH [ADMIN_PASSWORD]   — a new database with the user "Admin"
// wiru-create-db --pusta PATH                      — the installer's empty database, without users
#include "core/Nowa_baza.h"
#include "platform/db/Database.h"
#include "platform/db/Setup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <termios.h>
#include <unistd.h>
#include <cstdio>
#include <iostream>
#include <string>

namespace {
// Turns the command line into a single call of Utworz_baze and its outcome into an exit code.
// Options and path are checked first, then the password is settled, so a bad call or an existing
// path ends the run before any database work. Exit code 2 means wrong usage or an unusable
// password, 1 an existing path or a failed creation, 0 success. Prompts and errors go to stderr,
// which leaves stdout with just the success message.
int Blad(const QString& tekst, int kod) {
    std::cerr << tekst.toStdString() << std::endl;
    return kod;
}

// A line typed on the terminal without echo.
QString Czytaj_ukryte(const char* zacheta) {
    std::cerr << zacheta << std::flush;
    termios stary{};
    tcgetattr(STDIN_FILENO, &stary);
    // The untouched copy in stary is what puts the terminal back after the read; without that step
    // the shell would stay without echo.
    termios nowy = stary;
    nowy.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &nowy);
    std::string linia;
    std::getline(std::cin, linia);
    tcsetattr(STDIN_FILENO, TCSANOW, &stary);
    // The user's Enter was not echoed either, so the line break is printed here.
    std::cerr << std::endl;
    return QString::fromStdString(linia);
}

// First match wins: the environment variable, unchecked, then an sql directory beside the program
// if it contains create, then the path compiled in.
QString Katalog_sql() {
    const QString env = qEnvironmentVariable("WIRU_SQL_DIR");
    if (!env.isEmpty()) return env;
    const QString obok = QCoreApplication::applicationDirPath() + "/sql";
    if (QFileInfo(obok + "/create").isDir()) return obok;
    return QStringLiteral(WIRU_SQL_DIR);
}

const char* Uzycie = "Użycie: create-db [--demo] ŚCIEŻKA [HASŁO_ADMINA]";
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bool demo = false;
    bool pusta = false;
    QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && args.first() == "--demo")
        demo = true, args.removeFirst();
    else if (!args.isEmpty() && args.first() == "--pusta")
        pusta = true, args.removeFirst();
    // Only one option is taken off, so "--demo --pusta x.db" still starts with a dash and ends
    // with 2, as does "--pusta x.db abc" with two arguments left.
    if (args.isEmpty() || args.size() > (pusta ? 1 : 2) || args.first().startsWith("-")) return Blad(Uzycie, 2);

    const QString sciezka = args.first();
    // exists() follows links and is false for a dangling one, hence the separate isSymLink().
    if (QFileInfo(sciezka).exists() || QFileInfo(sciezka).isSymLink())
        return Blad("Plik " + sciezka + " już istnieje. Nowej bazy nie utworzono, plik pozostał bez zmian.", 1);

    QString haslo;  // null: no users
    if (!pusta) {
        // An empty password argument counts as not given and leads to the prompt.
        if (args.size() == 2 && !args.at(1).isEmpty()) {
            haslo = args.at(1);
        } else {
            if (!isatty(STDIN_FILENO))
                return Blad(
                    "Nie podano hasła użytkownika Admin. Podaj je jako ostatni argument "
                    "albo uruchom polecenie w terminalu.",
                    2);
            haslo = Czytaj_ukryte("Hasło użytkownika Admin: ");
            if (haslo.isEmpty()) return Blad("Hasło użytkownika Admin nie może być puste.", 2);
            if (Czytaj_ukryte("Powtórz hasło: ") != haslo) return Blad("Podane hasła różnią się.", 2);
        }
    }

    try {
        db::useSuiteConfig();
        Utworz_baze(sciezka, haslo, demo, Katalog_sql());
    } catch (const Blad_nowej_bazy& e) {
        return Blad(e.komunikat(), 1);
    } catch (const db::Error& e) {
        return Blad("Błąd bazy danych: " + e.message(), 1);
    } catch (const std::exception& e) {
        return Blad(QString::fromStdString(e.what()), 1);
    }
    std::cout << "Utworzono bazę danych " << sciezka.toStdString() << (demo ? " z danymi pokazowymi" : "") << "."
              << std::endl;
    return 0;
}
