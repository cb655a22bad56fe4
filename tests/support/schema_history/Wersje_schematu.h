#pragma once
// Databases of every frozen form of the create scripts (tests/core/schema_history, see its freeze.py)
// and the upgrade chain run on them as the program runs it.
#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <ostream>
#include <vector>

namespace wersje {

using Pliki = std::map<QString, QByteArray>;

QString Zrodla();
QByteArray Czytaj(const QString& sciezka);

// One frozen form of a version's create scripts: its patch and the SHA-1 of each file it gives.
struct Postac {
    QString nazwa, wersja;
    std::map<QString, QString> sha1;
};
std::vector<Postac> Postacie();

// Applies a frozen patch: per file "file NAME [new|gone]", per change "@@ start old new" with the
// old lines ("-", checked) and the new ones ("+"); starts count lines of the file before the patch.
bool Zastosuj(Pliki& pliki, const QByteArray& latka, QString& blad);

// The create scripts of a form: the frozen 2.03 scripts with every patch up to the form's own.
Pliki Skrypty_postaci(const QString& nazwa);
// The create scripts of the program.
Pliki Skrypty_programu();

// A new database at `sciezka` made by the scripts; a script run on a database.
void Utworz(const QString& sciezka, const Pliki& skrypty);
void Wykonaj(const QString& sciezka, const QString& skrypt);

// Where the databases are made: a memory file system when there is one (no waits on the disk).
QString Katalog_baz();

bool Ma_kolumne(const QString& sciezka, const QString& tabela, const QString& kolumna);

// A database of one form in a folder that holds the shipped upgrade scripts; Aktualizuj connects
// Proc to it and runs the chain from that folder, checking the versions and the one message.
class Baza_postaci : public ::testing::TestWithParam<Postac> {
protected:
    void SetUp() override;
    void TearDown() override;
    void Aktualizuj();
    QTemporaryDir dir{Katalog_baz() + "/wiru-wersja-XXXXXX"};
    QString stara;
};

// Every form as gtest parameters, named "2_05_11".
std::string Nazwa(const ::testing::TestParamInfo<Postac>& i);

}  // namespace wersje

namespace wersje {
inline void PrintTo(const Postac& p, std::ostream* os) { *os << p.nazwa.toStdString(); }
}  // namespace wersje
