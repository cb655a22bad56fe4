/*
 * Runs DDL on new databases and checks that reading a schema into an inventory, and comparing two
 * inventories, reports the change and nothing else. Data goes one way: testdb::freshCopy gives a
 * database file, Wykonaj commits a script to it, Czytaj_inwentarz_schematu reads the result, and
 * Roznice_schematu turns two readings into lines of text. Its first argument is the pattern:
 * "brak" marks what only the pattern has, "nadmiar" what only the second reading has, and
 * "inaczej" gives the second reading's value before the pattern's. The tests share no state, since
 * they work on files of their own.
 */
#include "core/Inwentarz_schematu.h"
#include "platform/db/Database.h"
#include "tests/support/db/TestDatabase.h"

#include <QFile>

namespace {

// The script gets a connection of its own, opened and detached within the call, so a reading made
// afterwards does not depend on anything left open here. An exception from a bad statement passes
// to the caller before the commit.
void Wykonaj(const QString& sciezka, const QString& skrypt) {
    // An empty script means there is nothing to prepare or change, so no connection is made for
    // it.
    if (skrypt.isEmpty()) return;
    db::Connection c;
    c.attach(testdb::localParams(sciezka));
    db::Transaction tr(c);
    db::runScript(c, tr, skrypt, "???");
    // The inventory is read later through separate connection parameters, and another connection
    // sees only committed changes, so without this the reading would miss the script's work.
    tr.commit();
    c.detach();
}

// Each kind of object, changed in one way on a new database: the comparison names exactly the objects
// the change touched, as missing, extra or different. `wspolne` runs before the first reading.
TEST(Inwentarz_schematu, EveryKindOfObjectAndEveryFeatureThatDefinesItIsCompared) {
    // Whatever `wspolne` creates is in both readings and cancels out, which leaves the effect of
    // `zmiana` alone to be reported.
    struct Przypadek {
        const char *wspolne, *zmiana;
        QStringList roznice;  // the start of each line of the difference
    };
    // The first row changes nothing and so demands an empty difference. Expected texts are
    // prefixes and may stop early: "brak: kolumna ZN_POKOI." covers all the columns of the dropped
    // view. One statement may need several entries: setting NOT NULL alters the column and also
    // adds a constraint, and retyping L_KRAJE.NAZWA_KR from 20 to 21 characters also takes away
    // its domain D_PL_20. For sources of several lines the report names the line that differs, as
    // in "wiersz 3", while one-line sources are quoted whole.
    const Przypadek przypadki[] = {
        {"", "", {}},
        {"",
         "create table X_T (A integer)???",
         {"nadmiar: tabela X_T (rodzaj trwała)", "nadmiar: kolumna X_T.A (typ INTEGER"}},
        {"",
         "create global temporary table X_T (A integer) on commit delete rows???",
         {"nadmiar: tabela X_T (rodzaj tymczasowa (usuwa wiersze))", "nadmiar: kolumna X_T.A"}},
        {"",
         "drop view ZN_POKOI???",
         {"brak: widok ZN_POKOI", "brak: kolumna ZN_POKOI.", "brak: wyzwalacz ZN_POKOI_STR"}},
        {"create view X_W (A) as select ID_KR from L_KRAJE???",
         "recreate view X_W (A) as select ID_KR + 0 from L_KRAJE???",
         {"inaczej: widok X_W: źródło «select ID_KR + 0 from L_KRAJE», we wzorze «select ID_KR from L_KRAJE»",
          "inaczej: kolumna X_W.A: typ"}},
        {"",
         "alter table L_KRAJE alter NAZWA_KR type varchar(21)???",
         {"inaczej: kolumna L_KRAJE.NAZWA_KR: typ «VARCHAR(21) CHARACTER SET WIN1250 COLLATE PXW_PLK», we wzorze "
          "«VARCHAR(20) CHARACTER SET WIN1250 COLLATE PXW_PLK»; domena «», we wzorze «D_PL_20»"}},
        {"create table X_T (A varchar(5) character set WIN1250 collate PXW_PLK, B integer)???",
         "alter table X_T drop A???alter table X_T add A varchar(5) character set WIN1250 collate PXW_CSY???",
         {"inaczej: kolumna X_T.A: typ «VARCHAR(5) CHARACTER SET WIN1250 COLLATE PXW_CSY», we wzorze «VARCHAR(5) "
          "CHARACTER SET WIN1250 COLLATE PXW_PLK»"}},
        {"create table X_T (A integer, B numeric(9,2))???",
         "alter table X_T alter B type numeric(18,2)???",
         {"inaczej: kolumna X_T.B: typ «NUMERIC(18,2)», we wzorze «NUMERIC(9,2)»"}},
        {"create table X_T (A integer)???",
         "alter table X_T alter A set not null???",
         {"inaczej: kolumna X_T.A: NOT NULL «tak», we wzorze «nie»", "nadmiar: ograniczenie X_T: not null (A)"}},
        {"create table X_T (A integer)???",
         "alter table X_T alter A set default 7???",
         {"inaczej: kolumna X_T.A: domyślnie «default 7», we wzorze «»"}},
        {"create table X_T (A integer, B computed by (A + 1))???",
         "alter table X_T alter B computed by (A + 2)???",
         {"inaczej: kolumna X_T.B: wyliczana «(A + 2)», we wzorze «(A + 1)»"}},
        {"create domain X_D as varchar(3)???",
         "alter domain X_D type varchar(4)???",
         {"inaczej: domena X_D: typ «VARCHAR(4) CHARACTER SET WIN1250», we wzorze «VARCHAR(3) CHARACTER SET WIN1250»"}},
        {"create domain X_D as integer???",
         "alter domain X_D add check (value > 0)???",
         {"inaczej: domena X_D: warunek «check (value > 0)», we wzorze «»"}},
        {"",
         "drop index IX_OKRESY_POKOI_ID???",
         {"brak: indeks IX_OKRESY_POKOI_ID (tabela OKRESY_POKOI; kolumny RODZAJ, ID"}},
        {"",
         "alter index IX_OKRESY_POKOI_ID inactive???",
         {"inaczej: indeks IX_OKRESY_POKOI_ID: nieaktywny «tak», we wzorze «nie»"}},
        {"create table X_T (A integer, B integer)???create index X_I on X_T (A, B)???",
         "drop index X_I???create index X_I on X_T (B, A)???",
         {"inaczej: indeks X_I: kolumny «B, A», we wzorze «A, B»"}},
        {"create table X_T (A integer, B integer)???create index X_I on X_T (A)???",
         "drop index X_I???create unique descending index X_I on X_T (A)???",
         {"inaczej: indeks X_I: unikalny «tak», we wzorze «nie»; malejący «tak», we wzorze «nie»"}},
        {"create table X_T (A integer, B integer)???create index X_I on X_T (A)???",
         "drop index X_I???create index X_I on X_T computed by (A + B)???",
         {"inaczej: indeks X_I: kolumny «», we wzorze «A»; wyrażenie «(A + B)», we wzorze «»"}},
        {"create table X_T (A integer not null, B integer)???",
         "alter table X_T add primary key (A)???",
         {"nadmiar: indeks X_T: primary key (A)", "nadmiar: ograniczenie X_T: primary key (A)"}},
        {"create table X_T (A integer not null, B integer)???",
         "alter table X_T add constraint X_U unique (B)???",
         {"nadmiar: indeks X_U", "nadmiar: ograniczenie X_U (rodzaj UNIQUE; tabela X_T; kolumny B"}},
        {"create table X_T (A integer, B integer)???alter table X_T add constraint X_C check (A > 0)???",
         "alter table X_T drop constraint X_C???alter table X_T add constraint X_C check (A > 1)???",
         {"inaczej: ograniczenie X_C: warunek «check (A > 1)», we wzorze «check (A > 0)»"}},
        {"create table X_T (A integer, B integer)???"
         "alter table X_T add constraint X_F foreign key (A) references L_KRAJE (ID_KR)???",
         "alter table X_T drop constraint X_F???"
         "alter table X_T add constraint X_F foreign key (A) references L_KRAJE (ID_KR) on delete cascade???",
         {"inaczej: ograniczenie X_F: reguły «przy zmianie RESTRICT, przy usunięciu CASCADE», we wzorze «przy "
          "zmianie RESTRICT, przy usunięciu RESTRICT»"}},
        {"create table X_T (A integer, B integer)???",
         "alter table X_T alter B set not null???",
         {"inaczej: kolumna X_T.B: NOT NULL", "nadmiar: ograniczenie X_T: not null (B)"}},
        {"",
         "alter trigger ZN_POKOI_STR inactive???",
         {"inaczej: wyzwalacz ZN_POKOI_STR: aktywny «nie», we wzorze «tak»"}},
        {"",
         "alter trigger ZN_POKOI_STR position 5???",
         {"inaczej: wyzwalacz ZN_POKOI_STR: pozycja «5», we wzorze «0»"}},
        {"create table X_T (A integer)???create trigger X_TR for X_T before insert as begin new.A = 1; end???",
         "alter trigger X_TR before update???",
         {"inaczej: wyzwalacz X_TR: rodzaj «3», we wzorze «1»"}},
        {"create table X_T (A integer)???create trigger X_TR for X_T before insert as\nbegin\n  new.A = 1;\nend???",
         "alter trigger X_TR as\nbegin\n  new.A = 2;\nend???",
         {"inaczej: wyzwalacz X_TR: źródło wiersz 3: «  new.A = 2;», we wzorze «  new.A = 1;»"}},
        {"create procedure X_P (A integer) returns (B integer) as begin B = A; suspend; end???",
         "alter procedure X_P (A integer, C varchar(5) = 'x') returns (B integer) as begin B = A; suspend; end???",
         {"inaczej: procedura X_P: wejście «A INTEGER, C VARCHAR(5) CHARACTER SET WIN1250 = 'x'», we wzorze «A "
          "INTEGER»"}},
        {"create procedure X_P (A integer) returns (B integer) as begin B = A; suspend; end???",
         "alter procedure X_P (A integer) returns (B bigint) as begin B = A; suspend; end???",
         {"inaczej: procedura X_P: wyjście «B BIGINT», we wzorze «B INTEGER»"}},
        {"create procedure X_P (A integer) returns (B integer) as begin B = A; suspend; end???",
         "drop procedure X_P???",
         {"brak: procedura X_P (wejście A INTEGER; wyjście B INTEGER; źródło begin B = A; suspend; end)"}},
        {"",
         "create or alter function KLASA_OKRESU (OD varchar(10), DO_ varchar(10)) returns smallint as\n"
         "declare variable N integer;\nbegin\n  N = DNI_OKRESU(OD, DO_);\n  return iif(N <= 7, 1, iif(N <= 30, 2, "
         "3));\nend???",
         {"inaczej: funkcja KLASA_OKRESU: źródło wiersz 4: «  return iif(N <= 7, 1, iif(N <= 30, 2, 3));», we wzorze « "
          " "
          "return iif(N <= 7, 1, iif(N <= 31, 2, 3));»"}},
        {"create function X_F (A integer) returns integer as begin return A; end???",
         "alter function X_F (A integer, B integer = 2) returns integer as begin return A; end???",
         {"inaczej: funkcja X_F: argumenty «A INTEGER, B INTEGER = 2», we wzorze «A INTEGER»"}},
        {"create function X_F (A integer) returns integer as begin return A; end???",
         "alter function X_F (A integer) returns varchar(5) as begin return A; end???",
         {"inaczej: funkcja X_F: zwraca «VARCHAR(5) CHARACTER SET WIN1250», we wzorze «INTEGER»"}},
        {"", "create sequence X_G???", {"nadmiar: generator X_G (krok 1)"}},
        {"create sequence X_G???",
         "alter sequence X_G increment by 5???",
         {"inaczej: generator X_G: krok «5», we wzorze «1»"}},
        {"",
         "alter exception E_BRAK_KODU 'Brak kodu!'???",
         {"inaczej: wyjątek E_BRAK_KODU: tekst «Brak kodu!», we wzorze «Brak kodu»"}},
        {"create exception X_E 'Zły kod'???", "drop exception X_E???", {"brak: wyjątek X_E (tekst Zły kod)"}},
    };
    for (const Przypadek& p : przypadki) {
        // The rows go through the same assertions, so a failure needs the text of the change to
        // show which row it came from.
        SCOPED_TRACE(p.zmiana);
        // A new copy for each row keeps names such as X_T free and stops one row's changes from
        // showing up in the next.
        const QString kopia = testdb::freshCopy();
        // A script that fails is recorded against this row, and the loop still goes on to the
        // reading and the later rows.
        EXPECT_NO_THROW(Wykonaj(kopia, p.wspolne));
        // This reading has to be taken between the two scripts, as it serves as the pattern for
        // the comparison.
        const Inwentarz_schematu przed = Czytaj_inwentarz_schematu(testdb::localParams(kopia));
        EXPECT_NO_THROW(Wykonaj(kopia, p.zmiana));
        // Swapping the two arguments would turn "nadmiar" into "brak" and exchange the quoted
        // values, so the expected texts depend on this order.
        const QStringList roznice = Roznice_schematu(przed, Czytaj_inwentarz_schematu(testdb::localParams(kopia)));
        // Collects the expected prefixes that matched some reported line. A prefix may be added
        // more than once, which does no harm because it is later checked just for presence.
        QStringList trafione;
        for (const QString& r : roznice) {
            bool jest = false;
            // The loop does not stop at the first match, so one reported line can satisfy several
            // prefixes.
            for (const QString& o : p.roznice)
                if (r.startsWith(o)) jest = true, trafione << o;
            // First direction of the check: a reported line that no prefix covers fails, so a
            // change may not have side effects that the row leaves out.
            EXPECT_TRUE(jest) << "unexpected: " << r.toStdString();
        }
        // Second direction: each expected prefix must have been met. If dropping ZN_POKOI reported
        // the view and its columns but not the trigger, the loop above would pass and this one
        // would fail.
        for (const QString& o : p.roznice)
            EXPECT_TRUE(trafione.contains(o)) << "not reported: " << o.toStdString() << "\n"
                                              << roznice.join("\n").toStdString();
        QFile::remove(kopia);
    }
}

// The engine numbers the names it gives in the order objects are made: two databases that made the
// same keys in another order hold them under other names, and still compare equal.
TEST(Inwentarz_schematu, NamesTheEngineGaveDoNotMakeADifference) {
    // Two separate databases are needed because the names given by the engine depend on what was
    // created earlier in the same database.
    const QString a = testdb::freshCopy(), b = testdb::freshCopy();
    // The primary key, unique, foreign key and check are declared without names, so the engine has
    // to name them. X_AI is named in the script and is the same in both databases.
    const QString t1 =
        "create table X_A (A integer not null primary key, B integer not null unique, C integer "
        "references L_KRAJE (ID_KR), check (B > 0))???create index X_AI on X_A (C)???";
    const QString t2 = "create table X_B (A integer not null primary key, B integer references X_A (A))???";
    Wykonaj(a, t1 + t2);
    // Creating and dropping X_0 uses up some of the engine's numbers, so the constraints of X_A
    // and X_B get different names here than in `a`. X_0 itself is gone before the reading and must
    // leave no trace in the difference.
    Wykonaj(b,
            "create table X_0 (A integer not null primary key, B integer not null unique references L_KRAJE (ID_KR), "
            "check (A > 0))???drop table X_0???" +
                t1 + t2);
    const Inwentarz_schematu ia = Czytaj_inwentarz_schematu(testdb::localParams(a)),
                             ib = Czytaj_inwentarz_schematu(testdb::localParams(b));
    // Joining the lines into one string makes a failure print the differences themselves.
    EXPECT_EQ(Roznice_schematu(ia, ib).join("\n").toStdString(), "");
    // A constraint without a name of its own is keyed by table, kind, columns and, for a check,
    // its condition. The check has no column list, hence the empty parentheses.
    EXPECT_TRUE(ia.Ma("ograniczenie", "X_A: check () check (B > 0)"))
        << ia.Nazwy("ograniczenie").join("\n").toStdString();
    EXPECT_TRUE(ia.Ma("ograniczenie", "X_B: foreign key (B)"));
    // The target of a foreign key is given as table and columns, so it too is free of names that
    // vary between databases.
    EXPECT_EQ(ia.Obiekt("ograniczenie", "X_B: foreign key (B)")->Cecha("odwołuje się do"), "X_A (A)");
    QFile::remove(a);
    QFile::remove(b);
}

// A new database: every kind is there, nothing of the engine's own, each object readable by name.
TEST(Inwentarz_schematu, ANewDatabaseListsEveryKindAndOnlyItsOwnObjects) {
    const QString a = testdb::freshCopy();
    const Inwentarz_schematu i = Czytaj_inwentarz_schematu(testdb::localParams(a));
    for (const QString& r : Rodzaje_obiektow_schematu) {
        // Without this count, a kind that was not read at all would pass the loop below, which has
        // nothing to go through when the list of names is empty.
        EXPECT_GT(i.Liczba(r), 0) << r.toStdString();
        // RDB$, MON$ and SEC$ begin the names of the engine's system objects, and INTEG_ begins
        // those it gives to unnamed constraints. An INTEG_ name here would mean that a constraint
        // was listed under its number and not under a key made from its content.
        for (const QString& n : i.Nazwy(r))
            EXPECT_FALSE(n.startsWith("RDB$") || n.startsWith("MON$") || n.startsWith("SEC$") || n.startsWith("INTEG_"))
                << r.toStdString() << " " << n.toStdString();
    }
    for (const char* f : {"DNI_OKRESU", "POCZATEK_OKRESOW", "KLASA_OKRESU"}) EXPECT_TRUE(i.Ma("funkcja", f)) << f;
    // Arguments come in declaration order, with the character set written out even though the
    // declaration may leave it to the database default.
    EXPECT_EQ(i.Obiekt("funkcja", "DNI_OKRESU")->Cecha("argumenty"),
              "OD VARCHAR(10) CHARACTER SET WIN1250, DO_ VARCHAR(10) CHARACTER SET WIN1250");
    EXPECT_EQ(i.Obiekt("funkcja", "DNI_OKRESU")->Cecha("zwraca"), "INTEGER");
    EXPECT_EQ(i.Obiekt("kolumna", "L_KRAJE.NAZWA_KR")->Cecha("domena"), "D_PL_20");
    // The description lists just the features that have a value: this column has no domain,
    // default or computed expression, so those are left out.
    EXPECT_EQ(i.Obiekt("kolumna", "L_KRAJE.ID_KR")->Opis(), "typ INTEGER; NOT NULL tak");
    // A primary key is backed by an index, so it is listed under both kinds, with the same derived
    // key.
    EXPECT_TRUE(i.Ma("indeks", "L_KRAJE: primary key (ID_KR)"));
    EXPECT_TRUE(i.Ma("ograniczenie", "L_KRAJE: primary key (ID_KR)"));
    EXPECT_TRUE(i.Ma("widok", "ZN_POKOI"));
    // An inventory compared with itself gives no lines, so the comparison adds nothing of its own.
    EXPECT_EQ(Roznice_schematu(i, i), QStringList());
    QFile::remove(a);
}
}  // namespace
