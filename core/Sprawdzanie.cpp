/*
 * Checks typed values before a save and refuses a bad one through msg::odmow, with a Polish
 * message that begins with the field's caption. Dates and amounts are judged by fixed rules. Texts
 * and person counts are judged by the column's declaration, which kolumna reads from the
 * database's system tables and caches per table, while keys are looked up in the table itself. The
 * checks that take a Stanowisko read through its connection and transaction and change no rows.
 */
#include "core/Sprawdzanie.h"

#include "core/Sesja.h"
#include "platform/messages/Odmowa.h"
#include "platform/text/Cp1250.h"

#include <QDate>
#include <QMutex>
#include <QRegularExpression>

#include <limits>
#include <map>

namespace {

QString pole_(const QString& pole) { return QStringLiteral("Pole „") + pole + QStringLiteral("” "); }

// Both zeros mean that the column or table was not found; the checks take that as "no declared
// limit known".
struct Kolumna {
    int typ = 0;      // RDB$FIELD_TYPE
    int dlugosc = 0;  // characters of a text column
};

// Columns of a table as the database declares them; the schema does not change while the
// program runs, so each table is read once.
Kolumna kolumna(Stanowisko& st, const QString& tabela, const QString& nazwa) {
    static QMutex zamek;
    static std::map<QString, std::map<QString, Kolumna>> tabele;
    // The lock is held through the query as well, so two threads cannot read the same table at
    // once or change the map under each other. Others wait until the first reading ends.
    QMutexLocker z(&zamek);
    auto it = tabele.find(tabela);
    if (it == tabele.end()) {
        st.transakcja.ensureStarted();
        db::Query q(st.polaczenie, st.transakcja);
        // System names are stored padded with blanks, hence the trim. Only text columns have a
        // character length; for the others coalesce falls back to the size in bytes. Names are
        // compared exactly, so callers give them in the case the database stores, normally
        // capitals.
        q.setSql(QStringLiteral(
            "select trim(RF.RDB$FIELD_NAME) as N, F.RDB$FIELD_TYPE as T,"
            " coalesce(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) as L from RDB$RELATION_FIELDS RF"
            " join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE where RF.RDB$RELATION_NAME = :T"));
        q.bind(QStringLiteral("T"), tabela);
        q.open();
        std::map<QString, Kolumna> kolumny;
        for (; !q.eof(); q.next())
            kolumny[q.asString(QStringLiteral("N"))] = {int(q.asInt(QStringLiteral("T"))),
                                                        int(q.asInt(QStringLiteral("L")))};
        if (kolumny.empty()) return {};  // an unknown table: not cached, nothing to check by
        it = tabele.emplace(tabela, std::move(kolumny)).first;
    }
    const auto k = it->second.find(nazwa);
    return k == it->second.end() ? Kolumna{} : k->second;
}

constexpr int kSmallint = 7, kInteger = 8, kBigint = 16, kBlob = 261;

}  // namespace

void Sprawdz_date(const QString& pole, const QString& data, bool moze_byc_pusta) {
    // A text of blanks alone counts as empty.
    if (moze_byc_pusta && data.trimmed().isEmpty()) return;
    static const QRegularExpression wzor(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    // The pattern fixes the shape and QDate the calendar: "2023-2-5" fails the first, "2023-02-30"
    // the second. Both end as an invalid date and get the same refusal as a year out of range.
    const QDate d = wzor.match(data).hasMatch() ? QDate::fromString(data, QStringLiteral("yyyy-MM-dd")) : QDate();
    if (!d.isValid() || d.year() < Rok_pierwszy || d.year() > Rok_graniczny)
        msg::odmow(pole_(pole) + QStringLiteral("musi zawierać istniejącą datę (RRRR-MM-DD) z lat %1–%2 !")
                                     .arg(Rok_pierwszy)
                                     .arg(Rok_graniczny));
}

void Sprawdz_tekst(Stanowisko& st, const QString& pole, const QString& tabela, const QString& kolumna_,
                   const QString& tekst) {
    const Kolumna k = kolumna(st, tabela, kolumna_);
    const bool notatka = k.typ == kBlob;
    for (const QChar c : tekst) {
        // Line breaks and tabs pass in a memo column only; the other control characters are
        // refused there too.
        const bool dozwolony = notatka && (c == u'\n' || c == u'\r' || c == u'\t');
        if ((c.unicode() < 0x20 || c.unicode() == 0x7f) && !dozwolony)
            msg::odmow(pole_(pole) + QStringLiteral("zawiera znaki sterujące, których nie można zapisać !"));
    }
    const QStringList obce = text::unstorableInCp1250(tekst);
    if (!obce.isEmpty())
        msg::odmow(pole_(pole) + QStringLiteral("zawiera znaki, których nie można zapisać w bazie: ") +
                   obce.join(QStringLiteral(" ")));
    // Every Windows-1250 character is a single UTF-16 unit, so once the check above has passed,
    // size() is the number of characters. An unknown column has length 0 and sets no limit.
    if (!notatka && k.dlugosc > 0 && tekst.size() > k.dlugosc)
        msg::odmow(pole_(pole) + QStringLiteral("może mieć najwyżej %1 znaków !").arg(k.dlugosc));
}

int Dlugosc_kolumny(Stanowisko& st, const QString& tabela, const QString& kolumna_) {
    const Kolumna k = kolumna(st, tabela, kolumna_);
    constexpr int kText = 14, kVarying = 37;
    // The type has to be tested because dlugosc is also filled for other columns: an INTEGER one
    // would report its 4 bytes as if they were characters.
    return k.typ == kText || k.typ == kVarying ? k.dlugosc : 0;
}

void Sprawdz_teksty(Stanowisko& st, const QString& tabela, std::initializer_list<Tekst_pola> teksty) {
    for (const Tekst_pola& t : teksty) Sprawdz_tekst(st, t.pole, tabela, t.kolumna, t.tekst);
}

void Sprawdz_liczbe_osob(Stanowisko& st, const QString& pole, const QString& tabela, const QString& kolumna_,
                         int liczba) {
    const int typ = kolumna(st, tabela, kolumna_).typ;
    // A SMALLINT column takes up to 32767. BIGINT is held to the 32-bit limit, since liczba is an
    // int anyway, and an unknown type gets the smallest limit.
    const qint64 najwiecej = typ == kSmallint                    ? std::numeric_limits<qint16>::max()
                             : typ == kInteger || typ == kBigint ? std::numeric_limits<qint32>::max()
                                                                 : std::numeric_limits<qint16>::max();
    if (liczba < 0 || liczba > najwiecej)
        msg::odmow(pole_(pole) + QStringLiteral("musi być liczbą od 0 do %1 !").arg(najwiecej));
}

void Sprawdz_kwote_dodatnia(const QString& pole, Kwota kwota, bool moze_byc_zero) {
    if (kwota > Kwota() || (moze_byc_zero && kwota == Kwota())) return;
    msg::odmow(pole_(pole) + (moze_byc_zero ? QStringLiteral("nie może zawierać kwoty ujemnej !")
                                            : QStringLiteral("musi zawierać kwotę większą od zera !")));
}

void Sprawdz_liczbe_dodatnia(const QString& pole, double liczba) {
    // Written as a negation so that NaN, for which every comparison is false, is refused as well.
    if (!(liczba > 0)) msg::odmow(pole_(pole) + QStringLiteral("musi zawierać liczbę większą od zera !"));
}

void Sprawdz_klucz(Stanowisko& st, const QString& pole, const QString& tabela, const QString& kolumna_, qint64 klucz) {
    // Names cannot be bound as parameters, so tabela and kolumna_ go into the statement's text and
    // must be fixed names from the code; only the key is bound.
    if (Liczba(st, QStringLiteral("select count(*) from %1 where %2 = :K").arg(tabela, kolumna_), {{"K", klucz}}) > 0)
        return;
    msg::odmow(pole_(pole) + QStringLiteral("wskazuje pozycję %1, której nie ma w bazie !").arg(klucz));
}
