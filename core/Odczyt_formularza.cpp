/*
 * Remembers the rows a form read, each with a key and a hash print of its contents, and at the
 * save locks them and reports which are new, changed or gone. Czytaj builds the print expression
 * from the system tables, reads the set and stores it in zbiory_ under its name. Porownaj takes
 * the stored sets one by one; porownaj locks a set in batches through trzymaj and sorts out the
 * differences. Equality is decided by the print, while the version is only carried along. Row
 * lists must be sorted by key before wiersz searches them.
 */
#include "core/Odczyt_formularza.h"

#include "core/Bledy_bazy.h"
#include "platform/messages/Odmowa.h"

#include <QHash>
#include <QMutex>

#include <algorithm>

QStringList Roznica_odczytu::Opisy() const {
    QStringList w;
    for (const auto* l : {&nowe, &zmienione, &zniknione})
        for (const Wiersz_odczytany& r : *l) w << r.opis;
    return w;
}

namespace {
QString odmiana(Nazwa_rekordu::Rodzaj r, const char* m, const char* z, const char* n) {
    return QString::fromUtf8(r == Nazwa_rekordu::Zenski ? z : r == Nazwa_rekordu::Nijaki ? n : m);
}
}  // namespace

QString Nazwa_rekordu::Zmieniony() const {
    // One call fills all the places in a single pass, so a percent sign inside nazwa is not taken
    // for a place marker.
    return QStringLiteral("%1 %2 w międzyczasie %3 na innym stanowisku. Otwórz okno ponownie !")
        .arg(nazwa, odmiana(rodzaj, "został", "została", "zostało"),
             odmiana(rodzaj, "zmieniony", "zmieniona", "zmienione"));
}

QString Nazwa_rekordu::Usuniety() const {
    return QStringLiteral("%1 %2 w międzyczasie %3 na innym stanowisku. Otwórz okno ponownie !")
        .arg(nazwa, odmiana(rodzaj, "został", "została", "zostało"),
             odmiana(rodzaj, "usunięty", "usunięta", "usunięte"));
}

QString Nazwa_rekordu::Zajety() const {
    return QStringLiteral("%1 jest właśnie %2 na innym stanowisku. Spróbuj ponownie za chwilę.")
        .arg(nazwa, odmiana(rodzaj, "zapisywany", "zapisywana", "zapisywane"));
}

void Odmow_konfliktu(const QString& tekst) { msg::odmow(tekst); }

namespace {
// "B.RDB$RECORD_VERSION" for the table "BAR B", the plain name without an alias.
QString kolumna_wersji(const QString& tabela) {
    // Empty sections are skipped, so several spaces between table and alias count as one.
    const QString alias = tabela.section(u' ', 1, 1, QString::SectionSkipEmpty);
    return alias.isEmpty() ? QStringLiteral("RDB$RECORD_VERSION") : alias + QStringLiteral(".RDB$RECORD_VERSION");
}
// trzymaj binds a key and a print for each row, so a full batch adds 200 named values, and up to
// two key bounds, to the set's own parameters.
constexpr size_t kNaraz = 100;  // rows per holding statement

QString opis_lub_nic(const QString& opis) { return opis.isEmpty() ? QStringLiteral("cast(null as varchar(1))") : opis; }

// The print of a row of `tabela` ("BAR B"), an expression: every stored column (computed ones follow
// from them), or those of `kolumny`, joined into one text, a text with its length before it so that no two rows give
// one text, a number or date as its text, a blob by its length, its hash and a text blob's beginning; the print is that
// text's hash read forwards and backwards. Made once per database and table.
QString wyrazenie_odcisku(Stanowisko& st, const QString& tabela, const QStringList& kolumny) {
    // The mutex guards each access to the shared cache but is not held during the catalogue query.
    // Two threads may therefore build the same expression at once; the later insert just stores it
    // again.
    static QMutex mutex;
    static QHash<QString, QString> gotowe;
    const QString nazwa = tabela.section(u' ', 0, 0, QString::SectionSkipEmpty).toUpper();
    const QString alias = tabela.section(u' ', 1, 1, QString::SectionSkipEmpty);
    // The alias is part of the key because it is written into the expression: "BAR B" and "BAR"
    // need different texts.
    const QString klucz = st.polaczenie.params().database + u'\n' + tabela + u'\n' + kolumny.join(u',');
    {
        QMutexLocker l(&mutex);
        const auto i = gotowe.constFind(klucz);
        if (i != gotowe.constEnd()) return *i;
    }
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        QStringLiteral("select trim(R.RDB$FIELD_NAME) N, F.RDB$FIELD_TYPE T, coalesce(F.RDB$FIELD_SUB_TYPE, 0) S"
                       " from RDB$RELATION_FIELDS R join RDB$FIELDS F on F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE"
                       " where R.RDB$RELATION_NAME = :T and F.RDB$COMPUTED_BLR is null order by R.RDB$FIELD_POSITION"));
    q.bind(QStringLiteral("T"), nazwa);
    q.open();
    QStringList czesci, brak = kolumny;
    for (; !q.eof(); q.next()) {
        const QString n = q.asString(QStringLiteral("N"));
        // removeAll both tests and ticks off: a column that was not asked for is skipped, and
        // whatever is left in brak at the end was not found in the table. Names have to be spelled
        // as in the catalogue.
        if (!kolumny.isEmpty() && !brak.removeAll(n)) continue;
        QString k = QStringLiteral("\"%1\"").arg(QString(n).replace(u'"', QStringLiteral("\"\"")));
        if (!alias.isEmpty()) k = alias + u'.' + k;
        const int typ = int(q.asInt(QStringLiteral("T")));
        // The length keeps column borders apart: "ab" and "c" give "2:ab|1:c", while "a" and "bc"
        // give "1:a|2:bc". A null gives "-" and an empty text "0:", so those two differ as well.
        if (typ == 14 || typ == 37 || typ == 40)  // CHAR, VARCHAR, CSTRING
            czesci << QStringLiteral("coalesce(char_length(%1) || ':' || %1, '-')").arg(k);
        else if (typ == 261 && q.asInt(QStringLiteral("S")) == 1)  // a text blob
            czesci << QStringLiteral(
                          "coalesce(octet_length(%1) || ':' || hash(%1) || ':' ||"
                          " cast(substring(%1 from 1 for 200) as varchar(200)), '-')")
                          .arg(k);
        else if (typ == 261)
            czesci << QStringLiteral("coalesce(octet_length(%1) || ':' || hash(%1), '-')").arg(k);
        else
            czesci << QStringLiteral("coalesce(cast(%1 as varchar(64)), '-')").arg(k);
    }
    // An unknown table name ends here too: the catalogue query returns no rows, so czesci is empty
    // even when no columns were asked for.
    if (czesci.isEmpty() || !brak.isEmpty())
        throw db::Error(QStringLiteral("Brak kolumn %1 w tabeli %2.").arg(brak.join(u','), nazwa));
    const QString tekst = czesci.join(QStringLiteral(" || '|' || "));
    // Each hash is a 64-bit number of at most 20 characters with its sign, so a print takes up to
    // 20 + 1 + 20 = 41, the width trzymaj casts to.
    const QString w = QStringLiteral("(hash(%1) || ':' || hash(reverse(%1)))").arg(tekst);
    QMutexLocker l(&mutex);
    gotowe.insert(klucz, w);
    return w;
}

const Wiersz_odczytany* wiersz(const std::vector<Wiersz_odczytany>& w, qint64 klucz) {
    // The search halves the list, so w must be sorted by key. The pointer leads into w and is null
    // when the key is absent.
    const auto i = std::lower_bound(w.begin(), w.end(), klucz, [](const auto& a, qint64 k) { return a.klucz < k; });
    return i != w.end() && i->klucz == klucz ? &*i : nullptr;
}
}  // namespace

std::vector<Wiersz_odczytany> Odczyt_formularza::czytaj(Stanowisko& st, const Zbior& z) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select %1 as K_, %2 as V_, %3 as P_, %4 as O_ from %5 where %6")
                 .arg(z.klucz, kolumna_wersji(z.tabela), z.odcisk, opis_lub_nic(z.opis), z.tabela, z.warunek));
    q.bind(z.parametry);
    q.open();
    std::vector<Wiersz_odczytany> w;
    for (; !q.eof(); q.next())
        w.push_back({q.asInt(QStringLiteral("K_")), q.asInt(QStringLiteral("V_")), q.asString(QStringLiteral("O_")),
                     q.asString(QStringLiteral("P_"))});
    // Besides serving wiersz, this order lets trzymaj use the keys at batch borders as range
    // limits.
    std::sort(w.begin(), w.end(), [](const auto& a, const auto& b) { return a.klucz < b.klucz; });
    return w;
}

// Selects the set's rows again with keys from that of read row `od` to before that of `do_` and
// holds them, leaving out each read row whose print moved, each with the print of the version it
// holds: the condition is tried on the row as it stands before the lock, and the engine may then
// lock a version another workstation committed in between.
void Odczyt_formularza::trzymaj(Stanowisko& st, const Zbior& z, size_t od, size_t do_,
                                std::vector<Wiersz_odczytany>& trzymane) {
    QString sql = QStringLiteral("select %1 as K_, %2 as O_, %3 as P_ from %4 where (%5)")
                      .arg(z.klucz, opis_lub_nic(z.opis), z.odcisk, z.tabela, z.warunek);
    db::Params p = z.parametry;
    // The first batch has no lower limit and the last no upper one, so together they cover every
    // key. With 250 rows the batches run below the key at index 100, from there to below the key
    // at index 200, and from that key on; a new row falls into one of them wherever its key lies.
    if (od > 0) {
        sql += QStringLiteral(" and %1 >= :WF_OD").arg(z.klucz);
        p.push_back({QStringLiteral("WF_OD"), z.wiersze[od].klucz});
    }
    if (do_ < z.wiersze.size()) {
        sql += QStringLiteral(" and %1 < :WF_DO").arg(z.klucz);
        p.push_back({QStringLiteral("WF_DO"), z.wiersze[do_].klucz});
    }
    // An empty set has no keys to list, and "in ()" would not be valid SQL.
    if (do_ > od) {
        QStringList klucze, pary;
        for (size_t i = od; i < do_; ++i) {
            const QString n = QString::number(i - od);
            klucze << QStringLiteral(":WF_K") + n;
            pary << QStringLiteral(":WF_K%1, cast(:WF_P%1 as varchar(41))").arg(n);
            p.push_back({QStringLiteral("WF_K") + n, z.wiersze[i].klucz});
            p.push_back({QStringLiteral("WF_P") + n, z.wiersze[i].odcisk});
        }
        // For keys 5 and 8 read with prints p and q, decode(key, 5, p, 8, q) gives the print as
        // read, and a row whose print now differs is left out of the lock. A key that was not read
        // is not in the list, so a new row stays selected and is locked.
        sql += QStringLiteral(" and not (%1 in (%2) and %3 <> decode(%1, %4))")
                   .arg(z.klucz, klucze.join(u','), z.odcisk, pary.join(QStringLiteral(", ")));
    }
    sql += QStringLiteral(" with lock");
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(sql);
    q.bind(p);
    q.open();
    // The version is set to 0 because this statement does not select it; porownaj looks at the
    // prints.
    for (; !q.eof(); q.next())
        trzymane.push_back(
            {q.asInt(QStringLiteral("K_")), 0, q.asString(QStringLiteral("O_")), q.asString(QStringLiteral("P_"))});
}

Roznica_odczytu Odczyt_formularza::porownaj(Stanowisko& st, const Zbior& z, const QString& zajete) const {
    std::vector<Wiersz_odczytany> trzymane;
    // The deadline is set once, so all batches of the set share one waiting time.
    const auto koniec = std::chrono::steady_clock::now() + czekanie_;
    // The test for od == 0 lets an empty set run once, which is how rows that appeared in it are
    // found.
    for (size_t od = 0; od == 0 || od < z.wiersze.size(); od += kNaraz) {
        for (int proba = 0;; ++proba) {
            const size_t bylo = trzymane.size();
            try {
                trzymaj(st, z, od, std::min(z.wiersze.size(), od + kNaraz), trzymane);
                break;
            } catch (const db::Error& e) {
                // Another workstation's save holds a row: its turn first, then what it left.
                if (!Konflikt_blokady(e)) throw;
                // Rows fetched before the conflict are dropped, or the next attempt would list
                // them twice.
                trzymane.resize(bylo);
                // The time is checked only after a conflict, so each batch gets at least one
                // attempt however short the wait.
                if (std::chrono::steady_clock::now() > koniec) odmow(zajete.isEmpty() ? Komunikat_konfliktu : zajete);
                Przerwa_przed_ponowieniem(proba);
            }
        }
    }
    // Rows arrive in the order the engine returns them, and wiersz needs them by key.
    std::sort(trzymane.begin(), trzymane.end(), [](const auto& a, const auto& b) { return a.klucz < b.klucz; });

    Roznica_odczytu r;
    r.nazwa = z.nazwa;
    std::vector<Wiersz_odczytany> brak;
    // A row is held as read only when the version it holds is the one read: the engine may lock a
    // version another workstation committed after the condition was tried on the one before it.
    for (const Wiersz_odczytany& w : z.wiersze)
        if (const Wiersz_odczytany* t = wiersz(trzymane, w.klucz); !t || t->odcisk != w.odcisk) brak.push_back(w);
    for (const Wiersz_odczytany& w : trzymane)
        if (!wiersz(z.wiersze, w.klucz)) r.nowe.push_back(w);
    // Rows read and not held changed or went: which, and as they are now, read once more.
    for (size_t od = 0; od < brak.size(); od += kNaraz) {
        const size_t n = std::min(brak.size() - od, kNaraz);
        QStringList klucze;
        db::Params p = z.parametry;
        for (size_t i = 0; i < n; ++i) {
            klucze << QStringLiteral(":WF_K%1").arg(i);
            p.push_back({QStringLiteral("WF_K%1").arg(i), brak[od + i].klucz});
        }
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral("select %1 as K_, %2 as V_, %3 as P_, %4 as O_ from %5 where (%6) and %1 in (%7)")
                     .arg(z.klucz, kolumna_wersji(z.tabela), z.odcisk, opis_lub_nic(z.opis), z.tabela, z.warunek,
                          klucze.join(u',')));
        q.bind(p);
        q.open();
        std::vector<Wiersz_odczytany> teraz;
        for (; !q.eof(); q.next())
            teraz.push_back({q.asInt(QStringLiteral("K_")), q.asInt(QStringLiteral("V_")),
                             q.asString(QStringLiteral("O_")), q.asString(QStringLiteral("P_"))});
        std::sort(teraz.begin(), teraz.end(), [](const auto& a, const auto& b) { return a.klucz < b.klucz; });
        // The read above repeats the set's condition, so a row that still exists but no longer
        // meets it counts as gone.
        for (size_t i = 0; i < n; ++i) {
            const Wiersz_odczytany* t = wiersz(teraz, brak[od + i].klucz);
            if (t)
                r.zmienione.push_back(*t);
            else
                r.zniknione.push_back(brak[od + i]);
        }
    }
    return r;
}

void Odczyt_formularza::odmow(const QString& tekst) { msg::odmow(tekst); }

const std::vector<Wiersz_odczytany>& Odczyt_formularza::Czytaj(Stanowisko& st, const QString& nazwa,
                                                               const QString& tabela, const QString& klucz,
                                                               const QString& warunek, const db::Params& parametry,
                                                               const QString& opis, const QStringList& kolumny) {
    st.transakcja.ensureStarted();
    Zbior z{nazwa, tabela, klucz, warunek, opis, wyrazenie_odcisku(st, tabela, kolumny), parametry, {}};
    z.wiersze = czytaj(st, z);
    // A repeated name replaces its set in place, so the order of the sets stays. The result refers
    // to the stored rows, not to a copy, and reading the same name again changes what it shows.
    for (Zbior& b : zbiory_)
        if (b.nazwa == nazwa) return (b = std::move(z)).wiersze;
    zbiory_.push_back(std::move(z));
    return zbiory_.back().wiersze;
}

const std::vector<Wiersz_odczytany>& Odczyt_formularza::Czytaj_rekord(Stanowisko& st, const QString& nazwa,
                                                                      const QString& tabela, const QString& klucz,
                                                                      qint64 id, const QString& opis,
                                                                      const QStringList& kolumny) {
    // The condition and its parameter are stored with the set, so the lock at the save selects the
    // same record again.
    return Czytaj(st, nazwa, tabela, klucz, klucz + QStringLiteral(" = :WF_ID"), {{QStringLiteral("WF_ID"), id}}, opis,
                  kolumny);
}

// Whichever row bears the code has key 1, so Klucze gives 1 here and not an id. A record deleted
// and entered again under the same code is compared as one row: equal prints pass, others count as
// a change.
const std::vector<Wiersz_odczytany>& Odczyt_formularza::Czytaj_rekord(Stanowisko& st, const QString& nazwa,
                                                                      const QString& tabela, const QString& kolumna,
                                                                      const QString& kod, const QString& opis,
                                                                      const QStringList& kolumny) {
    // The code selects one row at most: a constant stands for its key.
    return Czytaj(st, nazwa, tabela, QStringLiteral("1"), kolumna + QStringLiteral(" = :WF_KOD"),
                  {{QStringLiteral("WF_KOD"), kod}}, opis, kolumny);
}

std::vector<Roznica_odczytu> Odczyt_formularza::Porownaj(Stanowisko& st, const QString& zajete) const {
    st.transakcja.ensureStarted();
    std::vector<Roznica_odczytu> w;
    // A difference does not end the loop: the remaining sets are still locked and compared, so the
    // caller gets all the differences at once.
    for (const Zbior& z : zbiory_) {
        Roznica_odczytu r = porownaj(st, z, zajete);
        if (!r.pusta()) w.push_back(std::move(r));
    }
    return w;
}

void Odczyt_formularza::Sprawdz_rekord(Stanowisko& st, const Nazwa_rekordu& n, const QString& rekord) const {
    const std::vector<Roznica_odczytu> r = Porownaj(st, n.Zajety());
    if (r.empty()) return;
    // Only a row lost from the set named by rekord is reported as a removal; a row lost from
    // another set, such as a line of the record, reads as a change.
    for (const Roznica_odczytu& x : r)
        if (x.nazwa == rekord && !x.zniknione.empty()) odmow(n.Usuniety());
    odmow(n.Zmieniony());
}

const Odczyt_formularza::Zbior* Odczyt_formularza::zbior(const QString& nazwa) const {
    for (const Zbior& z : zbiory_)
        if (z.nazwa == nazwa) return &z;
    return nullptr;
}

bool Odczyt_formularza::Czytano(const QString& nazwa) const { return zbior(nazwa) != nullptr; }

const std::vector<Wiersz_odczytany>& Odczyt_formularza::Wiersze(const QString& nazwa) const {
    // A static empty list gives the returned reference something lasting to point to when the name
    // was never read.
    static const std::vector<Wiersz_odczytany> brak;
    const Zbior* z = zbior(nazwa);
    return z ? z->wiersze : brak;
}

std::vector<qint64> Odczyt_formularza::Klucze(const QString& nazwa) const {
    std::vector<qint64> k;
    for (const Wiersz_odczytany& r : Wiersze(nazwa)) k.push_back(r.klucz);
    return k;
}

// For keys 5 and 8 and the prefix "K" this returns ":K0,:K1" and adds K0 = 5 and K1 = 8 to p. For
// an empty set it returns "null", so "in (null)" stays valid SQL and matches no row; "not in
// (null)" matches none either. The prefix must not produce names already present in p.
QString Odczyt_formularza::Parametry_kluczy(const QString& nazwa, db::Params& p, const QString& przedrostek) const {
    QStringList t;
    int i = 0;
    for (const Wiersz_odczytany& r : Wiersze(nazwa)) {
        const QString n = przedrostek + QString::number(i++);
        t << u':' + n;
        p.push_back({n, r.klucz});
    }
    return t.isEmpty() ? QStringLiteral("null") : t.join(u',');
}
