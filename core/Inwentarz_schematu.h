#pragma once
// What a database's schema holds: every user object by kind and name with the detail that defines
// it, and the differences between two such inventories told in words. The engine's own objects
// (RDB$, MON$, SEC$) are left out. Objects the engine names itself (indexes and constraints named
// RDB$... or INTEG_...) are named by what they are: "TABELA: klucz główny (KOL)".
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QString>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

// The kinds, in the order an inventory lists them.
inline const QStringList Rodzaje_obiektow_schematu = {"tabela",  "widok",        "kolumna",   "domena",
                                                      "indeks",  "ograniczenie", "wyzwalacz", "procedura",
                                                      "funkcja", "generator",    "wyjątek"};

// One object: its features in a fixed order ("typ", "NOT NULL", "źródło", ...).
struct Obiekt_schematu {
    std::vector<std::pair<QString, QString>> cechy;
    QString Cecha(const QString& nazwa) const;
    // "typ VARCHAR(10); NOT NULL tak; ..." (sources on one line, cut to 80 characters).
    QString Opis() const;
    bool operator==(const Obiekt_schematu& o) const { return cechy == o.cechy; }
};

struct Inwentarz_schematu {
    // kind -> name -> object; a column is named "TABELA.KOLUMNA".
    std::map<QString, std::map<QString, Obiekt_schematu>> obiekty;

    int Liczba(const QString& rodzaj) const;
    bool Ma(const QString& rodzaj, const QString& nazwa) const;
    // Null when there is no such object.
    const Obiekt_schematu* Obiekt(const QString& rodzaj, const QString& nazwa) const;
    QStringList Nazwy(const QString& rodzaj) const;
};

// Reads the inventory in the given transaction (started when needed; left open).
Inwentarz_schematu Czytaj_inwentarz_schematu(db::Connection& baza, db::Transaction& tr);
// Attaches, reads and detaches.
Inwentarz_schematu Czytaj_inwentarz_schematu(const db::ConnectParams& parametry);

// One line per difference, kinds in the order above and names in order:
//   "brak: kolumna L_KASA.Z_DOK (typ CHAR(1); ...)"          what `wzor` has and `badany` lacks,
//   "nadmiar: indeks X (...)"                               what only `badany` has,
//   "inaczej: kolumna T.K: typ «CHAR(2)», we wzorze «CHAR(1)»"   a feature that differs (a long text
//                          or a source: "wiersz 3: «...», we wzorze «...»", the line of its first difference).
// Empty when the two are equal.
QStringList Roznice_schematu(const Inwentarz_schematu& wzor, const Inwentarz_schematu& badany);
