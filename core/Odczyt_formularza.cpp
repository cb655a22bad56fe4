#include "core/Odczyt_formularza.h"

#include "core/Bledy_bazy.h"
#include "platform/messages/Odmowa.h"

#include <algorithm>

QStringList Roznica_odczytu::Opisy() const {
    QStringList w;
    for (const auto* l : {&nowe, &zmienione, &zniknione})
        for (const Wiersz_odczytany& r : *l) w << r.opis;
    return w;
}

namespace {
// "B.RDB$RECORD_VERSION" for the table "BAR B", the plain name without an alias.
QString kolumna_wersji(const QString& tabela) {
    const QString alias = tabela.section(u' ', 1, 1, QString::SectionSkipEmpty);
    return alias.isEmpty() ? QStringLiteral("RDB$RECORD_VERSION") : alias + QStringLiteral(".RDB$RECORD_VERSION");
}
constexpr int kBlokada_naraz = 100;  // rows per locking statement
}  // namespace

std::vector<Wiersz_odczytany> Odczyt_formularza::czytaj(Stanowisko& st, const Zbior& z) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select %1 as K_, %2 as V_, %3 as O_ from %4 where %5")
                 .arg(z.klucz, kolumna_wersji(z.tabela),
                      z.opis.isEmpty() ? QStringLiteral("cast(null as varchar(1))") : z.opis, z.tabela, z.warunek));
    q.bind(z.parametry);
    q.open();
    std::vector<Wiersz_odczytany> w;
    for (; !q.eof(); q.next())
        w.push_back({q.asInt(QStringLiteral("K_")), q.asInt(QStringLiteral("V_")), q.asString(QStringLiteral("O_"))});
    std::sort(w.begin(), w.end(), [](const auto& a, const auto& b) { return a.klucz < b.klucz; });
    return w;
}

// A lock writes a version of the reader's own, so the rows are locked only where they still carry
// the version read: one statement reads and locks each row, and a change committed in between
// fails it as an update conflict. False when a row was changed or gone before its lock.
bool Odczyt_formularza::zablokuj(Stanowisko& st, const Zbior& z, const std::vector<Wiersz_odczytany>& wiersze) {
    const QString wersja = kolumna_wersji(z.tabela);
    for (size_t od = 0; od < wiersze.size(); od += kBlokada_naraz) {
        const size_t n = std::min(wiersze.size() - od, size_t(kBlokada_naraz));
        QStringList warunki;
        db::Params p;
        for (size_t i = 0; i < n; ++i) {
            warunki << QStringLiteral("(%1 = :K%2 and %3 = :V%2)").arg(z.klucz).arg(i).arg(wersja);
            p.push_back({QStringLiteral("K%1").arg(i), wiersze[od + i].klucz});
            p.push_back({QStringLiteral("V%1").arg(i), wiersze[od + i].wersja});
        }
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(
            QStringLiteral("select %1 as K_ from %2 where %3 with lock").arg(z.klucz, z.tabela, warunki.join(" or ")));
        q.bind(p);
        q.open();
        if (q.fetchAll() != int(n)) return false;
    }
    return true;
}

void Odczyt_formularza::odmow(const QString& tekst) { msg::odmow(tekst); }

const std::vector<Wiersz_odczytany>& Odczyt_formularza::Czytaj(Stanowisko& st, const QString& nazwa,
                                                               const QString& tabela, const QString& klucz,
                                                               const QString& warunek, const db::Params& parametry,
                                                               const QString& opis) {
    Zbior z{nazwa, tabela, klucz, warunek, opis, parametry, {}};
    z.wiersze = czytaj(st, z);
    for (Zbior& b : zbiory_)
        if (b.nazwa == nazwa) return (b = std::move(z)).wiersze;
    zbiory_.push_back(std::move(z));
    return zbiory_.back().wiersze;
}

std::vector<Roznica_odczytu> Odczyt_formularza::Porownaj(Stanowisko& st, const QString& zajete) const {
    std::vector<Roznica_odczytu> w;
    for (const Zbior& z : zbiory_) {
        std::vector<Wiersz_odczytany> teraz;
        try {
            // Read, then lock what was read unchanged; a row changed in between is read again.
            for (int proba = 0;; ++proba) {
                teraz = czytaj(st, z);
                if (teraz != z.wiersze || zablokuj(st, z, teraz)) break;
                if (proba == 2) odmow(zajete.isEmpty() ? Komunikat_konfliktu : zajete);
            }
        } catch (const db::Error& e) {
            if (!Konflikt_blokady(e)) throw;
            odmow(zajete.isEmpty() ? Komunikat_konfliktu : zajete);
        }
        Roznica_odczytu r;
        r.nazwa = z.nazwa;
        auto a = z.wiersze.begin();
        auto b = teraz.begin();
        while (a != z.wiersze.end() || b != teraz.end()) {
            if (b == teraz.end() || (a != z.wiersze.end() && a->klucz < b->klucz)) {
                r.zniknione.push_back(*a++);
            } else if (a == z.wiersze.end() || b->klucz < a->klucz) {
                r.nowe.push_back(*b++);
            } else {
                if (a->wersja != b->wersja) r.zmienione.push_back(*b);
                ++a, ++b;
            }
        }
        if (!r.pusta()) w.push_back(std::move(r));
    }
    return w;
}

const Odczyt_formularza::Zbior* Odczyt_formularza::zbior(const QString& nazwa) const {
    for (const Zbior& z : zbiory_)
        if (z.nazwa == nazwa) return &z;
    return nullptr;
}

bool Odczyt_formularza::Czytano(const QString& nazwa) const { return zbior(nazwa) != nullptr; }

const std::vector<Wiersz_odczytany>& Odczyt_formularza::Wiersze(const QString& nazwa) const {
    static const std::vector<Wiersz_odczytany> brak;
    const Zbior* z = zbior(nazwa);
    return z ? z->wiersze : brak;
}

std::vector<qint64> Odczyt_formularza::Klucze(const QString& nazwa) const {
    std::vector<qint64> k;
    for (const Wiersz_odczytany& r : Wiersze(nazwa)) k.push_back(r.klucz);
    return k;
}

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
