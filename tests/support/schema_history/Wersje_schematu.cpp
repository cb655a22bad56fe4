/*
 * Rebuilds the SQL scripts of recorded schema forms and tests the program's database update on
 * them. The scripts in tests/core/schema_203 are the base; patches are applied in the order of the
 * index, each to the result of the one before, until the wanted form is reached and its SHA-1 sums
 * are compared. The fixture creates a database from these scripts, and Aktualizuj() attaches Proc
 * to it, runs the update and checks the versions and the message shown.
 */
#include "Wersje_schematu.h"

#include "core/Procedury.h"
#include "core/Update.h"
#include "platform/db/Setup.h"
#include "platform/messages/Messages.h"
#include "platform/text/Cp1250.h"
#include "tests/support/db/TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace wersje {

QString Zrodla() { return qEnvironmentVariable("WIRU_SOURCE_DIR"); }

// A file that can't be opened looks the same as an empty one: a missing index gives no forms and a
// missing patch changes nothing.
QByteArray Czytaj(const QString& sciezka) {
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each line needs at least two fields, separated by single spaces. The third is skipped; from the
// fourth on, "a.sql=12ab" becomes sha1["a.sql"] = "12ab".
std::vector<Postac> Postacie() {
    std::vector<Postac> out;
    const QByteArray index = Czytaj(Zrodla() + "/tests/core/schema_history/index.txt");
    for (const QByteArray& linia : index.split('\n')) {
        if (linia.isEmpty() || linia.startsWith('#')) continue;
        const QList<QByteArray> pola = linia.split(' ');
        Postac p{QString::fromLatin1(pola[0]), QString::fromLatin1(pola[1]), {}};
        for (int i = 3; i < pola.size(); ++i) {
            const QList<QByteArray> f = pola[i].split('=');
            p.sha1[QString::fromLatin1(f[0])] = QString::fromLatin1(f.value(1));
        }
        out.push_back(p);
    }
    return out;
}

// Reads "file NAME KIND" headers, each followed by its "@@ START OLD NEW" blocks, up to the first
// empty line. On false, blad holds the reason and files handled earlier stay changed.
bool Zastosuj(Pliki& pliki, const QByteArray& latka, QString& blad) {
    const QList<QByteArray> l = latka.split('\n');
    int i = 0;
    while (i < l.size() && !l[i].isEmpty()) {
        const QList<QByteArray> naglowek = l[i++].split(' ');
        if (naglowek.value(0) != "file") return blad = "bad line " + QString::number(i), false;
        const QString nazwa = QString::fromLatin1(naglowek.value(1));
        if (naglowek.value(2) == "gone") {
            pliki.erase(nazwa);
            continue;
        }
        // A new file starts as one empty line, just as split() returns for empty text. Inserting a
        // and b at 0 thus gives "a\nb\n", with the final newline.
        QList<QByteArray> stare = naglowek.value(2) == "new" ? QList<QByteArray>{""} : pliki[nazwa].split('\n');
        struct Zmiana {
            int od, ile;
            QList<QByteArray> nowe;
        };
        std::vector<Zmiana> zmiany;
        while (i < l.size() && l[i].startsWith("@@ ")) {
            const QList<QByteArray> h = l[i++].split(' ');
            // START counts from 0: "@@ 4 1 2" replaces the fifth line with two new ones.
            Zmiana z{h.value(1).toInt(), h.value(2).toInt(), {}};
            const int nowych = h.value(3).toInt();
            // Every old line is compared before this file is changed, so a patch for another text
            // is refused; the message counts lines from 1.
            for (int k = 0; k < z.ile; ++k, ++i)
                if (z.od + k >= stare.size() || l.value(i) != "-" + stare[z.od + k])
                    return blad = nazwa + ": old line " + QString::number(z.od + k + 1) + " differs", false;
            for (int k = 0; k < nowych; ++k, ++i) z.nowe << l.value(i).mid(1);
            zmiany.push_back(z);
        }
        // Positions refer to the old text, so blocks are applied from the last to the first. With
        // blocks at 2 and 10, changing 10 first leaves 2 valid; blocks must therefore stand in
        // ascending order.
        for (auto z = zmiany.rbegin(); z != zmiany.rend(); ++z) {
            stare.remove(z->od, z->ile);
            for (int k = 0; k < z->nowe.size(); ++k) stare.insert(z->od + k, z->nowe[k]);
        }
        pliki[nazwa] = stare.join('\n');
    }
    return true;
}

// Patches build on each other, so all forms listed before the wanted one are applied too. An
// unknown name records a test failure and returns no scripts.
Pliki Skrypty_postaci(const QString& nazwa) {
    Pliki pliki;
    const QDir baza(Zrodla() + "/tests/core/schema_203");
    for (const QString& f : baza.entryList({"*.sql"}, QDir::Files)) pliki[f] = Czytaj(baza.filePath(f));
    for (const Postac& p : Postacie()) {
        QString blad;
        const QByteArray latka = Czytaj(Zrodla() + "/tests/core/schema_history/" + p.nazwa + ".patch");
        EXPECT_TRUE(Zastosuj(pliki, latka, blad)) << p.nazwa.toStdString() << ": " << blad.toStdString();
        if (p.nazwa == nazwa) {
            std::map<QString, QString> sumy;
            for (const auto& [f, t] : pliki)
                sumy[f] = QString::fromLatin1(QCryptographicHash::hash(t, QCryptographicHash::Sha1).toHex());
            // Compares whole maps, so a missing or surplus file fails as well as a changed one.
            EXPECT_EQ(sumy, p.sha1) << nazwa.toStdString();
            return pliki;
        }
    }
    ADD_FAILURE() << "no form " << nazwa.toStdString();
    return {};
}

Pliki Skrypty_programu() {
    Pliki skrypty;
    const QDir create(Zrodla() + "/sql/create");
    for (const QString& f : create.entryList({"*.sql"}, QDir::Files)) skrypty[f] = Czytaj(create.filePath(f));
    return skrypty;
}

void Utworz(const QString& sciezka, const Pliki& skrypty) {
    db::Connection c;
    c.create(testdb::localParams(sciezka));
    db::Transaction tr(c);
    for (const auto& [f, t] : skrypty) {
        SCOPED_TRACE(f.toStdString());
        db::runScript(c, tr, text::fromCp1250(t), "???");
        tr.commitRetaining();
    }
    tr.commit();
    c.detach();
}

// skrypt is the text of the script, not a file name.
void Wykonaj(const QString& sciezka, const QString& skrypt) {
    db::Connection c;
    c.attach(testdb::localParams(sciezka));
    db::Transaction tr(c);
    db::runScript(c, tr, skrypt, "???");
    tr.commit();
    c.detach();
}

// On Linux /dev/shm is held in memory, which spares the disk while databases are built.
QString Katalog_baz() {
    const QFileInfo shm("/dev/shm");
    return shm.isDir() && shm.isWritable() ? shm.absoluteFilePath() : QDir::tempPath();
}

// Firebird stores unquoted names in upper case, so both names must be passed that way. The count
// always gives one row, so it is read without an end check.
bool Ma_kolumne(const QString& sciezka, const QString& tabela, const QString& kolumna) {
    db::Connection c;
    c.attach(testdb::localParams(sciezka));
    db::Transaction tr(c);
    db::Query q(c, tr);
    q.setSql("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :T and RDB$FIELD_NAME = :K");
    q.bind("T", tabela);
    q.bind("K", kolumna);
    q.open();
    const bool jest = q.asInt(q.fieldName(0)) > 0;
    q.close();
    tr.commit();
    c.detach();
    return jest;
}

void Baza_postaci::SetUp() {
    db::useSuiteConfig();
    ASSERT_TRUE(dir.isValid());
    for (const QFileInfo& f : QDir(Zrodla() + "/sql/upgrade").entryInfoList({"*.sql"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(f.absoluteFilePath(), dir.filePath(f.fileName())));
    stara = dir.filePath("stara.fdb");
    Utworz(stara, Skrypty_postaci(GetParam().nazwa));
}

void Baza_postaci::TearDown() {
    delete Proc;
    Proc = nullptr;
}

// Makes the folder with the copied upgrade scripts current for the update, then restores the
// previous one.
void Baza_postaci::Aktualizuj() {
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    Proc = new TProc;
    Proc->Polacz(testdb::localParams(stara));
    Nazwa_komputera = "TESTKOMP";
    // Must exist before the update, so that it catches the boxes shown.
    msg::MessageRecorder boxes;
    EXPECT_EQ(Wersja_bazy(), GetParam().wersja);
    EXPECT_TRUE(Aktualizuj_baze());
    EXPECT_EQ(Wersja_bazy(), Wersja_programu);
    // A form already at the program's version must show no box; joining the texts makes a surplus
    // box fail too.
    EXPECT_EQ(boxes.texts().join(" | ").toStdString(),
              GetParam().wersja == Wersja_programu ? "" : "Baza danych została uaktualniona do nowej wersji !");
    QDir::setCurrent(previous);
}

// GoogleTest allows only letters, digits and underscores here, so "2.03-a" becomes "2_03_a". Form
// names must still differ after that.
std::string Nazwa(const ::testing::TestParamInfo<Postac>& i) {
    return QString(i.param.nazwa).replace('.', '_').replace('-', '_').toStdString();
}

}  // namespace wersje
