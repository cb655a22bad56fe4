/*
 * Reads the objects users made in a Firebird database from its RDB$ system tables and reports how
 * two such readings differ. Each object becomes a name with a list of feature and text pairs,
 * filed in a map by kind, so the comparison needs no knowledge of what a feature means. Names the
 * engine numbered itself are replaced by a description or left empty, because the numbers vary
 * between databases of one schema. The reading fills lookup maps of index columns, references,
 * conditions and parameters before the loops that use them, so the order of the queries matters.
 */
#include "core/Inwentarz_schematu.h"

#include "platform/db/Query.h"

#include <algorithm>

namespace {

using Wiersz = QStringList;

// Every row of a query, each field as trimmed text (NULL as an empty text).
std::vector<Wiersz> Wiersze(db::Connection& baza, db::Transaction& tr, const QString& sql) {
    tr.ensureStarted();
    db::Query q(baza, tr);
    q.setSql(sql);
    q.open();
    std::vector<Wiersz> out;
    // The query stands on its first row after open, so that row is taken before next() is called.
    for (bool jest = !q.isEmpty(); jest; jest = q.next()) {
        Wiersz w;
        // System names come from CHAR columns padded with blanks; untrimmed they would fail as map
        // keys and in comparisons with literals.
        for (int i = 0; i < q.fieldCount(); ++i) w << q.value(i).toString().trimmed();
        out.push_back(w);
    }
    q.close();
    return out;
}

// Needed besides the RDB$SYSTEM_FLAG test: the domain the engine makes for a column declared with
// a plain type is named RDB$ and a number, yet is not flagged as a system one.
bool Systemowa(const QString& nazwa) {
    return nazwa.startsWith("RDB$") || nazwa.startsWith("MON$") || nazwa.startsWith("SEC$");
}

// A name the engine gave: the object is then named by what it is.
bool Nadana_przez_serwer(const QString& nazwa) { return nazwa.startsWith("RDB$") || nazwa.startsWith("INTEG_"); }

// The type as written in a script, from the RDB$FIELDS columns
// type, sub type, length, scale, precision, character length, character set, collation, segment.
QString Typ(const QStringList& f) {
    const int typ = f[0].toInt(), pod = f[1].toInt(), skala = f[3].toInt(), precyzja = f[4].toInt();
    // The length in characters is preferred to the one in bytes: a VARCHAR(10) in UTF8 has a field
    // length of 40 but a character length of 10.
    const QString znaki = f[5].isEmpty() ? f[2] : f[5];
    QString t;
    // NUMERIC and DECIMAL are stored as scaled integers with a negative scale: type 8, sub type 1,
    // precision 9, scale -2 gives NUMERIC(9,2). With no precision recorded the default for the
    // storage size is used; with no sub type and no scale it is the plain integer type.
    auto liczba = [&](const char* calk, int domyslna) -> QString {
        if (pod == 1 || pod == 2 || skala < 0)
            return QString("%1(%2,%3)")
                .arg(pod == 2 ? "DECIMAL" : "NUMERIC")
                .arg(precyzja ? precyzja : domyslna)
                .arg(-skala);
        return calk;
    };
    switch (typ) {
    case 7: t = liczba("SMALLINT", 4); break;
    case 8: t = liczba("INTEGER", 9); break;
    case 16: t = liczba("BIGINT", 18); break;
    case 10: t = "FLOAT"; break;
    case 27: t = "DOUBLE PRECISION"; break;
    case 12: t = "DATE"; break;
    case 13: t = "TIME"; break;
    case 35: t = "TIMESTAMP"; break;
    case 23: t = "BOOLEAN"; break;
    case 14: t = "CHAR(" + znaki + ")"; break;
    case 37: t = "VARCHAR(" + znaki + ")"; break;
    case 40: t = "CSTRING(" + znaki + ")"; break;
    case 261: t = "BLOB SUB_TYPE " + QString::number(pod); break;
    // An unlisted type keeps its number, so it still shows as different from the listed ones.
    default: t = "typ " + f[0]; break;
    }
    // The character set is written for text only; on a blob that means sub type 1.
    if (!f[6].isEmpty() && f[6] != "NONE" && (typ == 14 || typ == 37 || typ == 40 || (typ == 261 && pod == 1)))
        t += " CHARACTER SET " + f[6];
    // A collation named like its character set adds nothing and is left out, so VARCHAR(10)
    // CHARACTER SET WIN1250 gets no COLLATE WIN1250.
    if (!f[7].isEmpty() && f[7] != f[6] && (typ == 14 || typ == 37 || typ == 40 || typ == 261)) t += " COLLATE " + f[7];
    return t;
}

// The RDB$FIELDS columns Typ reads, for a table alias.
QString Kolumny_typu(const QString& f, const QString& kolacja) {
    // Gives eight columns in the order Typ indexes them; callers cut them out with mid(..., 8), so
    // a column added here shifts every index after it. The collation is a separate expression
    // because a column or parameter may override its domain's. Collation numbers are unique only
    // within a character set, hence the match on both.
    return QString(
               "%1.RDB$FIELD_TYPE, %1.RDB$FIELD_SUB_TYPE, %1.RDB$FIELD_LENGTH, %1.RDB$FIELD_SCALE, "
               "%1.RDB$FIELD_PRECISION, %1.RDB$CHARACTER_LENGTH, "
               "(select RDB$CHARACTER_SET_NAME from RDB$CHARACTER_SETS C where C.RDB$CHARACTER_SET_ID = "
               "%1.RDB$CHARACTER_SET_ID), "
               "(select RDB$COLLATION_NAME from RDB$COLLATIONS K where K.RDB$CHARACTER_SET_ID = "
               "%1.RDB$CHARACTER_SET_ID "
               "and K.RDB$COLLATION_ID = %2)")
        .arg(f, kolacja);
}

QString Tak(const QString& flaga) { return flaga.toInt() ? "tak" : "nie"; }

// A source as one line: blanks at line ends and empty lines at both ends dropped.
QString Zrodlo(const QString& s) {
    QStringList linie = s.split('\n');
    for (QString& l : linie) {
        // With carriage returns gone, a source saved with CRLF equals the same one saved with LF.
        // Indentation inside the lines is kept and does count as a difference.
        l.remove('\r');
        while (!l.isEmpty() && l.back().isSpace()) l.chop(1);
    }
    while (!linie.isEmpty() && linie.front().isEmpty()) linie.removeFirst();
    while (!linie.isEmpty() && linie.back().isEmpty()) linie.removeLast();
    return linie.join('\n');
}

// The name of an object the engine named, made unique by a number when two are alike.
void Dodaj(std::map<QString, Obiekt_schematu>& rodzaj, QString nazwa, Obiekt_schematu o) {
    if (rodzaj.count(nazwa)) {
        // The first object keeps the plain name, the second gets " #2", the third " #3". Without
        // this emplace would silently drop the later ones.
        int n = 2;
        while (rodzaj.count(nazwa + QString(" #%1").arg(n))) ++n;
        nazwa += QString(" #%1").arg(n);
    }
    rodzaj.emplace(nazwa, std::move(o));
}

QString Opis_cechy(const QString& wartosc) {
    QString w = wartosc;
    w.replace('\n', ' ');
    // A text of 81 characters or more becomes 77 and three dots, so 80 at most.
    return w.size() > 80 ? w.left(77) + "..." : w;
}

// A line of a text from `od`, cut to about 70 characters around the place `i`.
QString Linia(const QString& t, qsizetype od, qsizetype i) {
    const qsizetype k = t.indexOf('\n', od);
    const QString l = t.mid(od, k < 0 ? -1 : k - od);
    if (l.size() <= 80) return l;
    // `i` counts from the start of the whole text, so i - od is the place within the line. For a
    // difference at place 100 the cut starts at 70 and shows places 70 to 139, with dots on each
    // side where text was left out.
    const qsizetype p = std::max<qsizetype>(0, i - od - 30);
    return (p > 0 ? "..." : "") + l.mid(p, 70) + (p + 70 < l.size() ? "..." : "");
}

// Where two values first differ, in words: the line (of a source) and the text around the place.
QString Roznica(const QString& badany, const QString& wzor) {
    // Two short one-line values are shown whole; the search for the first difference is for
    // sources and long texts.
    if (badany.size() <= 80 && wzor.size() <= 80 && !badany.contains('\n') && !wzor.contains('\n'))
        return "«" + badany + "», we wzorze «" + wzor + "»";
    qsizetype i = 0;
    while (i < badany.size() && i < wzor.size() && badany[i] == wzor[i]) ++i;
    // Both texts are equal up to `i`, so the line start found in one holds for the other too. Zero
    // is handled apart because lastIndexOf takes -1 as a search from the end of the text.
    const qsizetype od = i == 0 ? 0 : badany.lastIndexOf('\n', i - 1) + 1;
    const int wiersz = int(badany.left(od).count('\n')) + 1;
    return QString("wiersz %1: «%2», we wzorze «%3»").arg(wiersz).arg(Linia(badany, od, i), Linia(wzor, od, i));
}

}  // namespace

QString Obiekt_schematu::Cecha(const QString& nazwa) const {
    // A missing feature gives the same empty text as an empty one, so Roznice_schematu sees no
    // difference between them.
    for (const auto& [n, w] : cechy)
        if (n == nazwa) return w;
    return {};
}

QString Obiekt_schematu::Opis() const {
    QStringList out;
    for (const auto& [n, w] : cechy)
        if (!w.isEmpty()) out << n + " " + Opis_cechy(w);
    return out.join("; ");
}

int Inwentarz_schematu::Liczba(const QString& rodzaj) const {
    const auto it = obiekty.find(rodzaj);
    return it == obiekty.end() ? 0 : int(it->second.size());
}

bool Inwentarz_schematu::Ma(const QString& rodzaj, const QString& nazwa) const { return Obiekt(rodzaj, nazwa); }

// Null for an unknown kind as well as an unknown name. The pointer leads into the inventory's own
// map, so it must not outlive the inventory or that entry.
const Obiekt_schematu* Inwentarz_schematu::Obiekt(const QString& rodzaj, const QString& nazwa) const {
    const auto it = obiekty.find(rodzaj);
    if (it == obiekty.end()) return nullptr;
    const auto o = it->second.find(nazwa);
    return o == it->second.end() ? nullptr : &o->second;
}

QStringList Inwentarz_schematu::Nazwy(const QString& rodzaj) const {
    QStringList out;
    const auto it = obiekty.find(rodzaj);
    if (it != obiekty.end())
        for (const auto& [n, o] : it->second) out << n;
    return out;
}

Inwentarz_schematu Czytaj_inwentarz_schematu(db::Connection& baza, db::Transaction& tr) {
    Inwentarz_schematu inw;
    auto& ob = inw.obiekty;
    // Creates an empty map for each listed kind, so a kind the database has no objects of is still
    // present.
    for (const QString& r : Rodzaje_obiektow_schematu) ob[r];
    // A NULL flag counts as 0, so such an object is taken as a user's. The %1 is the table alias
    // of each query.
    const QString wlasne = "coalesce(%1.RDB$SYSTEM_FLAG, 0) = 0";

    for (const Wiersz& w : Wiersze(baza, tr,
                                   "select R.RDB$RELATION_NAME, R.RDB$VIEW_BLR is not null, R.RDB$VIEW_SOURCE, "
                                   "coalesce(R.RDB$RELATION_TYPE, 0), R.RDB$EXTERNAL_FILE from RDB$RELATIONS R where " +
                                       wlasne.arg("R"))) {
        if (Systemowa(w[0])) continue;
        Obiekt_schematu o;
        // A view is known by its compiled body being present; the flag is accepted as either text
        // form of a true value.
        if (w[1] == "true" || w[1] == "1") {
            o.cechy = {{"źródło", Zrodlo(w[2])}};
            ob["widok"][w[0]] = o;
        } else {
            const int rodzaj = w[3].toInt();
            o.cechy = {{"rodzaj", rodzaj == 4   ? "tymczasowa (zachowuje wiersze)"
                                  : rodzaj == 5 ? "tymczasowa (usuwa wiersze)"
                                  : rodzaj == 2 ? "zewnętrzna"
                                                : "trwała"},
                       {"plik", w[4]}};
            ob["tabela"][w[0]] = o;
        }
    }

    for (const Wiersz& w :
         Wiersze(baza, tr,
                 "select RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, " +
                     Kolumny_typu("F", "coalesce(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID)") +
                     ", coalesce(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), RF.RDB$FIELD_SOURCE, "
                     "coalesce(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE), F.RDB$COMPUTED_SOURCE "
                     "from RDB$RELATION_FIELDS RF join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE where " +
                     wlasne.arg("RF"))) {
        // View columns come through here too, as RDB$RELATION_FIELDS holds them beside those of
        // tables.
        if (Systemowa(w[0])) continue;
        Obiekt_schematu o;
        // Fields 2 to 9 are the type, 10 to 13 the NOT NULL flag, domain, default and computed
        // source. The column's own setting wins over its domain's through the coalesce calls. An
        // engine-made domain is left empty, because its number means nothing in another database
        // and the type already describes it.
        o.cechy = {{"typ", Typ(w.mid(2, 8))},
                   {"NOT NULL", Tak(w[10])},
                   {"domena", Systemowa(w[11]) ? QString() : w[11]},
                   {"domyślnie", w[12]},
                   {"wyliczana", Zrodlo(w[13])}};
        ob["kolumna"][w[0] + "." + w[1]] = o;
    }

    for (const Wiersz& w : Wiersze(baza, tr,
                                   "select F.RDB$FIELD_NAME, " + Kolumny_typu("F", "F.RDB$COLLATION_ID") +
                                       ", coalesce(F.RDB$NULL_FLAG, 0), F.RDB$DEFAULT_SOURCE, F.RDB$VALIDATION_SOURCE "
                                       "from RDB$FIELDS F where " +
                                       wlasne.arg("F"))) {
        // Drops the domains the engine made for single columns; their content is already given by
        // the columns.
        if (Systemowa(w[0])) continue;
        Obiekt_schematu o;
        o.cechy = {
            {"typ", Typ(w.mid(1, 8))}, {"NOT NULL", Tak(w[9])}, {"domyślnie", w[10]}, {"warunek", Zrodlo(w[11])}};
        ob["domena"][w[0]] = o;
    }

    // Index columns, and the table and columns of each constraint's index.
    std::map<QString, QStringList> segmenty;
    // The order by position matters: an index on (A, B) is not the same as one on (B, A), and the
    // names are simply appended as they come.
    for (const Wiersz& w : Wiersze(baza, tr,
                                   "select RDB$INDEX_NAME, RDB$FIELD_NAME from RDB$INDEX_SEGMENTS "
                                   "order by RDB$INDEX_NAME, RDB$FIELD_POSITION"))
        segmenty[w[0]] << w[1];
    std::map<QString, QString> tabela_indeksu;

    for (const Wiersz& w :
         Wiersze(baza, tr,
                 "select I.RDB$INDEX_NAME, I.RDB$RELATION_NAME, coalesce(I.RDB$UNIQUE_FLAG, 0), "
                 "coalesce(I.RDB$INDEX_TYPE, 0), coalesce(I.RDB$INDEX_INACTIVE, 0), I.RDB$EXPRESSION_SOURCE, "
                 "RC.RDB$CONSTRAINT_TYPE, RC.RDB$CONSTRAINT_NAME "
                 "from RDB$INDICES I left join RDB$RELATION_CONSTRAINTS RC on RC.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                 "where " +
                     wlasne.arg("I"))) {
        tabela_indeksu[w[0]] = w[1];
        if (Systemowa(w[1])) continue;
        // Empty for an index on an expression, which has no segments and is described by its
        // expression instead.
        const QString kolumny = segmenty[w[0]].join(", ");
        Obiekt_schematu o;
        o.cechy = {{"tabela", w[1]},        {"kolumny", kolumny},    {"wyrażenie", Zrodlo(w[5])},
                   {"unikalny", Tak(w[2])}, {"malejący", Tak(w[3])}, {"nieaktywny", Tak(w[4])},
                   {"ograniczenia", w[6]}};
        QString nazwa = w[0];
        // A primary key index the engine called RDB$PRIMARY7 becomes "TOWARY: primary key (ID)"
        // when it lies on column ID of TOWARY, and so matches its equal numbered otherwise
        // elsewhere. An index without a constraint gets the word "indeks".
        if (Nadana_przez_serwer(nazwa))
            nazwa = w[1] + ": " + (w[6].isEmpty() ? QString("indeks") : w[6].toLower()) + " (" + kolumny + ")";
        Dodaj(ob["indeks"], nazwa, o);
    }

    // The referenced table and columns and the rules of each foreign key.
    std::map<QString, std::pair<QString, QString>> odwolania;
    // RDB$CONST_NAME_UQ names the primary or unique constraint a foreign key points at; its index
    // gives the referenced columns. The result reads like "TOWARY (ID)", with the update and
    // delete rules kept beside it.
    for (const Wiersz& w :
         Wiersze(baza, tr,
                 "select RC.RDB$CONSTRAINT_NAME, U.RDB$RELATION_NAME, U.RDB$INDEX_NAME, RC.RDB$UPDATE_RULE, "
                 "RC.RDB$DELETE_RULE from RDB$REF_CONSTRAINTS RC join RDB$RELATION_CONSTRAINTS U "
                 "on U.RDB$CONSTRAINT_NAME = RC.RDB$CONST_NAME_UQ"))
        odwolania[w[0]] = {w[1] + " (" + segmenty[w[2]].join(", ") + ")",
                           "przy zmianie " + w[3] + ", przy usunięciu " + w[4]};
    std::map<QString, QString> warunki;
    // A CHECK is carried out by more than one trigger, so its name can come repeatedly; the map
    // keeps a single source for it.
    for (const Wiersz& w : Wiersze(baza, tr,
                                   "select distinct C.RDB$CONSTRAINT_NAME, coalesce(T.RDB$TRIGGER_SOURCE, '') "
                                   "from RDB$CHECK_CONSTRAINTS C left join RDB$TRIGGERS T "
                                   "on T.RDB$TRIGGER_NAME = C.RDB$TRIGGER_NAME"))
        warunki[w[0]] = w[1];
    std::map<QString, QString> kolumny_not_null;
    // For a NOT NULL constraint RDB$TRIGGER_NAME holds the name of the column, not of a trigger.
    for (const Wiersz& w : Wiersze(baza, tr,
                                   "select C.RDB$CONSTRAINT_NAME, C.RDB$TRIGGER_NAME from RDB$CHECK_CONSTRAINTS C "
                                   "join RDB$RELATION_CONSTRAINTS R on R.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME "
                                   "where R.RDB$CONSTRAINT_TYPE = 'NOT NULL'"))
        kolumny_not_null[w[0]] = w[1];

    for (const Wiersz& w : Wiersze(baza, tr,
                                   "select RDB$CONSTRAINT_NAME, RDB$CONSTRAINT_TYPE, RDB$RELATION_NAME, RDB$INDEX_NAME "
                                   "from RDB$RELATION_CONSTRAINTS")) {
        if (Systemowa(w[2])) continue;
        const bool not_null = w[1] == "NOT NULL";
        // A NOT NULL constraint has no index, so its column comes from the map above. A CHECK has
        // none either and its column list stays empty.
        const QString kolumny = not_null ? kolumny_not_null[w[0]] : segmenty[w[3]].join(", ");
        Obiekt_schematu o;
        o.cechy = {{"rodzaj", w[1]},
                   {"tabela", w[2]},
                   {"kolumny", kolumny},
                   {"odwołuje się do", odwolania.count(w[0]) ? odwolania[w[0]].first : QString()},
                   {"reguły", odwolania.count(w[0]) ? odwolania[w[0]].second : QString()},
                   {"warunek", not_null ? QString() : Zrodlo(warunki[w[0]])},
                   {"indeks", Nadana_przez_serwer(w[3]) ? QString() : w[3]}};
        QString nazwa = w[0];
        if (Nadana_przez_serwer(nazwa)) {
            nazwa = w[2] + ": " + w[1].toLower() + " (" + kolumny + ")";
            // Checks of one table would all be called "TABLE: check ()", so the start of the
            // condition is added. Those still alike are numbered by Dodaj.
            if (w[1] == "CHECK") nazwa += " " + Opis_cechy(Zrodlo(warunki[w[0]]));
        }
        Dodaj(ob["ograniczenie"], nazwa, o);
    }

    for (const Wiersz& w :
         Wiersze(baza, tr,
                 "select T.RDB$TRIGGER_NAME, T.RDB$RELATION_NAME, T.RDB$TRIGGER_TYPE, T.RDB$TRIGGER_SEQUENCE, "
                 "coalesce(T.RDB$TRIGGER_INACTIVE, 0), T.RDB$TRIGGER_SOURCE from RDB$TRIGGERS T where " +
                     wlasne.arg("T"))) {
        // A trigger on the database rather than on a table has an empty table name, passes this
        // test and is kept.
        if (Systemowa(w[0]) || Systemowa(w[1])) continue;
        Obiekt_schematu o;
        o.cechy = {{"tabela", w[1]},
                   {"rodzaj", w[2]},
                   {"pozycja", w[3]},
                   {"aktywny", w[4].toInt() ? "nie" : "tak"},
                   {"źródło", Zrodlo(w[5])}};
        ob["wyzwalacz"][w[0]] = o;
    }

    // Parameters of procedures and functions, in their order.
    const QString typ_parametru = Kolumny_typu("F", "coalesce(P.RDB$COLLATION_ID, F.RDB$COLLATION_ID)");
    std::map<QString, QStringList> parametry_we, parametry_wy;
    // The package name is trimmed before the dot is added, since padding would otherwise end up
    // inside "PACKAGE.PROCEDURE". The prefix keeps routines of one name in different packages
    // apart, and the same expression must be used in the query of the procedures, whose rows look
    // their parameters up by it.
    for (const Wiersz& w :
         Wiersze(baza, tr,
                 "select coalesce(trim(P.RDB$PACKAGE_NAME) || '.', '') || P.RDB$PROCEDURE_NAME, P.RDB$PARAMETER_NAME, "
                 "P.RDB$PARAMETER_TYPE, " +
                     typ_parametru +
                     ", coalesce(P.RDB$NULL_FLAG, 0), P.RDB$FIELD_SOURCE, P.RDB$DEFAULT_SOURCE "
                     "from RDB$PROCEDURE_PARAMETERS P join RDB$FIELDS F on F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
                     "where " +
                     wlasne.arg("P") + " order by P.RDB$PARAMETER_TYPE, P.RDB$PARAMETER_NUMBER")) {
        // Fields 3 to 10 are the type, 11 the NOT NULL flag, 12 the domain and 13 the default,
        // which is stored with its leading sign or keyword. A parameter on an engine-made domain
        // is written by its type. A nonzero parameter type means output.
        QString p = w[1] + " " + (Systemowa(w[12]) ? Typ(w.mid(3, 8)) : "TYPE OF " + w[12]);
        if (w[11].toInt()) p += " NOT NULL";
        if (!w[13].isEmpty()) p += " " + w[13];
        (w[2].toInt() ? parametry_wy : parametry_we)[w[0]] << p;
    }
    for (const Wiersz& w : Wiersze(baza, tr,
                                   "select coalesce(trim(P.RDB$PACKAGE_NAME) || '.', '') || P.RDB$PROCEDURE_NAME, "
                                   "P.RDB$PROCEDURE_SOURCE from RDB$PROCEDURES P where " +
                                       wlasne.arg("P"))) {
        if (Systemowa(w[0])) continue;
        Obiekt_schematu o;
        o.cechy = {{"wejście", parametry_we[w[0]].join(", ")},
                   {"wyjście", parametry_wy[w[0]].join(", ")},
                   {"źródło", Zrodlo(w[1])}};
        ob["procedura"][w[0]] = o;
    }

    std::map<QString, QStringList> argumenty;
    std::map<QString, QString> wynik;
    // An argument of an external function may have no domain and then keeps its type in its own
    // row, hence the left join and the coalesce over both tables. Packages are compared with "is
    // not distinct from" because "=" is not true for two NULLs, which is the case of every
    // function outside a package.
    for (const Wiersz& w : Wiersze(
             baza, tr,
             "select coalesce(trim(A.RDB$PACKAGE_NAME) || '.', '') || A.RDB$FUNCTION_NAME, A.RDB$ARGUMENT_NAME, "
             "A.RDB$ARGUMENT_POSITION, "
             "coalesce(F.RDB$FIELD_TYPE, A.RDB$FIELD_TYPE), coalesce(F.RDB$FIELD_SUB_TYPE, A.RDB$FIELD_SUB_TYPE), "
             "coalesce(F.RDB$FIELD_LENGTH, A.RDB$FIELD_LENGTH), coalesce(F.RDB$FIELD_SCALE, A.RDB$FIELD_SCALE), "
             "coalesce(F.RDB$FIELD_PRECISION, A.RDB$FIELD_PRECISION), "
             "coalesce(F.RDB$CHARACTER_LENGTH, A.RDB$CHARACTER_LENGTH), "
             "(select RDB$CHARACTER_SET_NAME from RDB$CHARACTER_SETS C where C.RDB$CHARACTER_SET_ID = "
             "coalesce(F.RDB$CHARACTER_SET_ID, A.RDB$CHARACTER_SET_ID)), "
             "(select RDB$COLLATION_NAME from RDB$COLLATIONS K where K.RDB$CHARACTER_SET_ID = "
             "coalesce(F.RDB$CHARACTER_SET_ID, A.RDB$CHARACTER_SET_ID) and K.RDB$COLLATION_ID = "
             "coalesce(A.RDB$COLLATION_ID, F.RDB$COLLATION_ID)), "
             "coalesce(A.RDB$NULL_FLAG, 0), A.RDB$FIELD_SOURCE, A.RDB$DEFAULT_SOURCE, "
             "(select FN.RDB$RETURN_ARGUMENT from RDB$FUNCTIONS FN where FN.RDB$FUNCTION_NAME = A.RDB$FUNCTION_NAME "
             "and FN.RDB$PACKAGE_NAME is not distinct from A.RDB$PACKAGE_NAME) "
             "from RDB$FUNCTION_ARGUMENTS A left join RDB$FIELDS F on F.RDB$FIELD_NAME = A.RDB$FIELD_SOURCE "
             "where " +
                 wlasne.arg("A") + " order by A.RDB$ARGUMENT_POSITION")) {
        QString p = (w[1].isEmpty() ? QString() : w[1] + " ") +
                    (w[12].isEmpty() || Systemowa(w[12]) ? Typ(w.mid(3, 8)) : "TYPE OF " + w[12]);
        if (w[11].toInt()) p += " NOT NULL";
        if (!w[13].isEmpty()) p += " " + w[13];
        // The result is stored among the arguments; it is the one whose position equals the
        // function's RDB$RETURN_ARGUMENT. Position 0 with a return argument of 0 goes to the
        // result, position 1 to the argument list.
        if (w[2] == w[14])
            wynik[w[0]] = p;
        else
            argumenty[w[0]] << p;
    }
    for (const Wiersz& w :
         Wiersze(baza, tr,
                 "select coalesce(trim(F.RDB$PACKAGE_NAME) || '.', '') || F.RDB$FUNCTION_NAME, F.RDB$FUNCTION_SOURCE, "
                 "F.RDB$MODULE_NAME, F.RDB$ENTRYPOINT, F.RDB$ENGINE_NAME from RDB$FUNCTIONS F where " +
                     wlasne.arg("F"))) {
        if (Systemowa(w[0])) continue;
        Obiekt_schematu o;
        // Module and entry point are joined as "module:entry" for an external function and left
        // empty for one written in the database.
        o.cechy = {{"argumenty", argumenty[w[0]].join(", ")},
                   {"zwraca", wynik[w[0]]},
                   {"moduł", w[2].isEmpty() ? QString() : w[2] + ":" + w[3]},
                   {"silnik", w[4]},
                   {"źródło", Zrodlo(w[1])}};
        ob["funkcja"][w[0]] = o;
    }

    for (const Wiersz& w :
         Wiersze(baza, tr,
                 "select G.RDB$GENERATOR_NAME, coalesce(G.RDB$GENERATOR_INCREMENT, 1) from RDB$GENERATORS G where " +
                     wlasne.arg("G"))) {
        if (Systemowa(w[0])) continue;
        Obiekt_schematu o;
        // Only the step is taken, not the current value, so two databases with different data do
        // not differ here.
        o.cechy = {{"krok", w[1]}};
        ob["generator"][w[0]] = o;
    }

    for (const Wiersz& w : Wiersze(
             baza, tr, "select E.RDB$EXCEPTION_NAME, E.RDB$MESSAGE from RDB$EXCEPTIONS E where " + wlasne.arg("E"))) {
        if (Systemowa(w[0])) continue;
        Obiekt_schematu o;
        o.cechy = {{"tekst", w[1]}};
        ob["wyjątek"][w[0]] = o;
    }
    return inw;
}

Inwentarz_schematu Czytaj_inwentarz_schematu(const db::ConnectParams& parametry) {
    db::Connection baza;
    baza.attach(parametry);
    Inwentarz_schematu inw;
    {
        // The block ends the transaction's life before the connection is detached; the inventory
        // is declared outside to survive it.
        db::Transaction tr(baza);
        inw = Czytaj_inwentarz_schematu(baza, tr);
        tr.commit();
    }
    baza.detach();
    return inw;
}

QStringList Roznice_schematu(const Inwentarz_schematu& wzor, const Inwentarz_schematu& badany) {
    QStringList out;
    // Static, so the reference the lambda returns for a missing kind stays valid after the call.
    static const std::map<QString, Obiekt_schematu> pusty;
    auto obiekty = [](const Inwentarz_schematu& i, const QString& r) -> const std::map<QString, Obiekt_schematu>& {
        const auto it = i.obiekty.find(r);
        return it == i.obiekty.end() ? pusty : it->second;
    };
    // The known kinds come first in their fixed order, then any kind found in only one of the
    // inventories, so nothing is passed over.
    QStringList rodzaje = Rodzaje_obiektow_schematu;
    for (const auto* i : {&wzor, &badany})
        for (const auto& [r, o] : i->obiekty)
            if (!rodzaje.contains(r)) rodzaje << r;
    for (const QString& r : rodzaje) {
        const auto &w = obiekty(wzor, r), &b = obiekty(badany, r);
        auto iw = w.begin(), ib = b.begin();
        // Both maps are sorted by name, so one walk pairs them. With A and C in the model and B
        // and C in the examined one, A is reported as "brak", B as "nadmiar", and C is compared.
        // The end tests stand before the name comparisons because an end iterator must not be
        // read.
        while (iw != w.end() || ib != b.end()) {
            if (ib == b.end() || (iw != w.end() && iw->first < ib->first)) {
                out << "brak: " + r + " " + iw->first + " (" + iw->second.Opis() + ")";
                ++iw;
            } else if (iw == w.end() || ib->first < iw->first) {
                out << "nadmiar: " + r + " " + ib->first + " (" + ib->second.Opis() + ")";
                ++ib;
            } else {
                // Features by name: both lists are read in one order.
                QStringList rozne;
                // The model's features in their order, then those only the examined object has.
                QStringList nazwy;
                for (const auto& [n, v] : iw->second.cechy) nazwy << n;
                for (const auto& [n, v] : ib->second.cechy)
                    if (!nazwy.contains(n)) nazwy << n;
                for (const QString& n : nazwy) {
                    // `x` is the examined value and `y` the model's, the order Roznica expects for
                    // its "we wzorze" wording.
                    const QString x = ib->second.Cecha(n), y = iw->second.Cecha(n);
                    if (x == y) continue;
                    rozne << n + " " + Roznica(x, y);
                }
                // One entry for an object however many features differ; an equal object adds
                // nothing, so an empty result means no difference was found.
                if (!rozne.isEmpty()) out << "inaczej: " + r + " " + iw->first + ": " + rozne.join("; ");
                ++iw;
                ++ib;
            }
        }
    }
    return out;
}
