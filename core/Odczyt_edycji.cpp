/*
 * Finds out whether the rows an edit form read have changed, gone or been joined by others, judged
 * by the columns the form uses. Czytaj keeps the row state in odczyt_ and the column values in
 * tresci_ under the same set name; Porownaj asks odczyt_ first and reads values again only for the
 * sets it reports. Sets from Czytaj_wartosci bypass odczyt_ and are compared by value every time.
 * The helpers at the end turn the differences of a one-record form into a refusal text.
 */
#include "core/Odczyt_edycji.h"

#include "core/Bledy_bazy.h"
#include "platform/messages/Odmowa.h"

namespace {
constexpr int kProby = 3;  // re-reads of a set whose rows keep changing under the save
}  // namespace

std::map<qint64, Odczyt_edycji::Wartosci> Odczyt_edycji::wartosci(Stanowisko& st, const Tresc& t) {
    db::Query q(st.polaczenie, st.transakcja);
    // Columns 0 and 1 are the key and the description, so the form's values start at index 2 in
    // the order of kolumny. The lists are later compared position by position, which works because
    // the same Tresc builds both queries.
    q.setSql(QStringLiteral("select %1 as K_, %2 as O_, %3 from %4 where %5")
                 .arg(t.klucz, t.opis.isEmpty() ? QStringLiteral("cast(null as varchar(1))") : t.opis,
                      t.kolumny.join(u','), t.tabela, t.warunek));
    q.bind(t.parametry);
    q.open();
    std::map<qint64, Wartosci> w;
    for (; !q.eof(); q.next()) {
        Wartosci r;
        r.opis = q.value(1).toString();
        for (int i = 2; i < q.fieldCount(); ++i) r.v << q.value(i);
        // Rows that share a key overwrite one another here, so klucz has to be unique within the
        // set.
        w[q.value(0).toLongLong()] = std::move(r);
    }
    return w;
}

Roznica_odczytu Odczyt_edycji::roznica(const Tresc& t, const std::map<qint64, Wartosci>& teraz) {
    Roznica_odczytu d;
    d.nazwa = t.nazwa;
    // Example: keys 1, 2 and 3 were read, and now there are 2, 3 and 4, with 3 altered. Then 1
    // goes to zniknione with its old description, 3 to zmienione with its present one, and 4 to
    // nowe. The middle field stays 0 because no version is read here.
    for (const auto& [klucz, w] : t.wartosci) {
        const auto it = teraz.find(klucz);
        if (it == teraz.end())
            d.zniknione.push_back({klucz, 0, w.opis});
        else if (it->second.v != w.v)
            d.zmienione.push_back({klucz, 0, it->second.opis});
    }
    for (const auto& [klucz, w] : teraz)
        if (!t.wartosci.count(klucz)) d.nowe.push_back({klucz, 0, w.opis});
    return d;
}

void Odczyt_edycji::odmow(const QString& tekst) { msg::odmow(tekst); }

const Odczyt_edycji::Tresc* Odczyt_edycji::tresc(const QString& nazwa) const {
    for (const Tresc& t : tresci_)
        if (t.nazwa == nazwa) return &t;
    return nullptr;
}

void Odczyt_edycji::Wyczysc() {
    odczyt_.Wyczysc();
    tresci_.clear();
}

void Odczyt_edycji::Czytaj(Stanowisko& st, const QString& nazwa, const QString& tabela, const QString& klucz,
                           const QStringList& kolumny, const QString& warunek, const db::Params& parametry,
                           const QString& opis) {
    odczyt_.Czytaj(st, nazwa, tabela, klucz, warunek, parametry, opis);
    // Reading a name again replaces its values. Without columns none are kept, tresc finds
    // nothing, and Porownaj passes on the verdict of odczyt_ unchanged.
    std::erase_if(tresci_, [&](const Tresc& t) { return t.nazwa == nazwa; });
    if (kolumny.isEmpty()) return;
    // After the versions: a change in between leaves the versions behind, never the values.
    Tresc t{nazwa, tabela, klucz, warunek, opis, kolumny, parametry, true, {}};
    t.wartosci = wartosci(st, t);
    tresci_.push_back(std::move(t));
}

void Odczyt_edycji::Czytaj_wartosci(Stanowisko& st, const QString& nazwa, const QString& tabela, const QString& klucz,
                                    const QStringList& kolumny, const QString& warunek, const db::Params& parametry,
                                    const QString& opis) {
    std::erase_if(tresci_, [&](const Tresc& t) { return t.nazwa == nazwa; });
    Tresc t{nazwa, tabela, klucz, warunek, opis, kolumny, parametry, false, {}};
    t.wartosci = wartosci(st, t);
    tresci_.push_back(std::move(t));
}

std::vector<Roznica_odczytu> Odczyt_edycji::Porownaj(Stanowisko& st, const QString& zajete) const {
    std::vector<Roznica_odczytu> w;
    // The versions first: a set none of whose rows moved is held by the piece at once.
    for (Roznica_odczytu& r : odczyt_.Porownaj(st, zajete)) {
        const Tresc* t = tresc(r.nazwa);
        if (!t) {
            w.push_back(std::move(r));
            continue;
        }
        // Rows moved: the set read again and compared by its values, then held at the versions
        // just read (a change after them reads it once more).
        for (int proba = 0;; ++proba) {
            // The row state is read before the values, so a change committed between the two reads
            // makes teraz.Porownaj report a difference and the loop goes round again.
            Odczyt_formularza teraz;
            teraz.Czytaj(st, t->nazwa, t->tabela, t->klucz, t->warunek, t->parametry, t->opis);
            Roznica_odczytu d = roznica(*t, wartosci(st, *t));
            if (!d.pusta()) {
                w.push_back(std::move(d));
                break;
            }
            if (teraz.Porownaj(st, zajete).empty()) break;
            // With kProby at 3, proba 0 and 1 lead to another round and proba 2 refuses.
            if (proba + 1 == kProby) odmow(zajete.isEmpty() ? Komunikat_konfliktu : zajete);
        }
    }
    for (const Tresc& t : tresci_)
        if (!t.trzymana)
            if (Roznica_odczytu d = roznica(t, wartosci(st, t)); !d.pusta()) w.push_back(std::move(d));
    return w;
}

namespace {
QString odmiana(Nazwa_rekordu::Rodzaj r, const char* m, const char* z, const char* n, const char* mn) {
    switch (r) {
    case Nazwa_rekordu::Meski: return QString::fromUtf8(m);
    case Nazwa_rekordu::Zenski: return QString::fromUtf8(z);
    case Nazwa_rekordu::Nijaki: return QString::fromUtf8(n);
    case Nazwa_rekordu::Mnogi: return QString::fromUtf8(mn);
    }
    return {};
}
}  // namespace

QString Nazwa_rekordu::Zmieniony() const {
    return nazwa + u' ' + odmiana(rodzaj, "został", "została", "zostało", "zostały") + " w międzyczasie " +
           odmiana(rodzaj, "zmieniony", "zmieniona", "zmienione", "zmienione") +
           " na innym stanowisku. Otwórz okno ponownie !";
}

QString Nazwa_rekordu::Usuniety() const {
    return nazwa + u' ' + odmiana(rodzaj, "został", "została", "zostało", "zostały") + " w międzyczasie " +
           odmiana(rodzaj, "usunięty", "usunięta", "usunięte", "usunięte") + " na innym stanowisku !";
}

QString Komunikat_rekordu(const Nazwa_rekordu& n, const std::vector<Roznica_odczytu>& roznice) {
    // A removal is reported only when some set lost rows and has neither new nor altered ones; one
    // row gone and another in its place reads as a change.
    for (const Roznica_odczytu& r : roznice)
        if (!r.zniknione.empty() && r.nowe.empty() && r.zmienione.empty()) return n.Usuniety();
    return n.Zmieniony();
}

namespace {
const QString kRekord = QStringLiteral("rekord");
}  // namespace

void Czytaj_rekord(Stanowisko& st, Odczyt_edycji& o, const QString& tabela, const QString& klucz, const QVariant& id,
                   const QStringList& kolumny, const QString& warunek, const QString& opis) {
    // The id is bound in both cases, so a condition passed by the caller can refer to :ID.
    o.Czytaj(st, kRekord, tabela, klucz, kolumny, warunek.isEmpty() ? klucz + QStringLiteral(" = :ID") : warunek,
             {{QStringLiteral("ID"), id}}, opis);
}

void Sprawdz_rekord(Stanowisko& st, const Odczyt_edycji& o, const Nazwa_rekordu& n) {
    if (!o.Czytano(kRekord)) return;
    o.Sprawdz(st, [&](const std::vector<Roznica_odczytu>& r) { return Komunikat_rekordu(n, r); });
}

QString Opis_rekordu(const Odczyt_edycji& o) {
    const std::vector<Wiersz_odczytany>& w = o.Wiersze(kRekord);
    return w.empty() ? QString() : w.front().opis;
}
