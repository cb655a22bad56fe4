#include "core/Bledy_bazy.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QThread>

#include <algorithm>

namespace {
// Firebird's codes (ibase.h); the statement's first code may be the general "dynamic SQL error",
// so the reason is also looked for in the text that follows it.
constexpr long kUniqueKeyViolation = 335544665, kNoDup = 335544349, kStringTruncation = 335544914, kWyjatek = 335544517;
// "no current record for fetch operation"; "cannot update erased record" comes under the engine's
// general code 335544382, so it is told by its text.
constexpr long kNoCurRec = 335544348;

// The text of an exception the database's own triggers and procedures raise for the user: the
// lines after "exception N" and its name, without where it was raised.
QString tekst_wyjatku(const QString& komunikat) {
    QStringList linie = komunikat.split(u'\n');
    QStringList tekst;
    for (qsizetype i = 0; i < linie.size(); ++i) {
        const QString l = linie[i].trimmed();
        if (l.isEmpty() || (i == 0 && l.startsWith(QLatin1String("exception "))) ||
            l.startsWith(QLatin1String("At ")) || l.startsWith(QLatin1String("-At ")))
            continue;
        if (i == 1 && !l.contains(u' ')) continue;  // the exception's name
        tekst << l;
    }
    return tekst.join(u' ');
}
}  // namespace

const QString Komunikat_konfliktu = QStringLiteral("Dane zmieniło inne stanowisko, spróbuj ponownie.");
const QString Komunikat_zajetego_klucza = QStringLiteral(
    "Błąd bazy danych: taki wpis już istnieje – inne stanowisko mogło go właśnie zapisać. Sprawdź dane i spróbuj "
    "ponownie.");
const QString Komunikat_za_dlugiego_tekstu = QStringLiteral(
    "Błąd bazy danych: wpisany tekst jest dłuższy, niż mieści pole w bazie danych. Skróć go i spróbuj ponownie.");

bool Konflikt_blokady(const db::Error& e) {
    return e.lockConflict() || e.message().contains(QLatin1String("deadlock"), Qt::CaseInsensitive) ||
           e.message().contains(QLatin1String("lock conflict"), Qt::CaseInsensitive) ||
           e.message().contains(QLatin1String("update conflicts"), Qt::CaseInsensitive);
}

bool Konflikt_zapisu(const db::Error& e) {
    if (Konflikt_blokady(e) || e.gdscode() == kNoCurRec) return true;
    const QString m = e.message();
    return m.contains(QLatin1String("erased record"), Qt::CaseInsensitive) ||
           m.contains(QLatin1String("no current record"), Qt::CaseInsensitive);
}

bool Zajety_klucz(const db::Error& e) {
    return e.gdscode() == kUniqueKeyViolation || e.gdscode() == kNoDup ||
           e.message().contains(QLatin1String("violation of PRIMARY or UNIQUE KEY"), Qt::CaseInsensitive) ||
           e.message().contains(QLatin1String("attempt to store duplicate value"), Qt::CaseInsensitive);
}

bool Za_dlugi_tekst(const db::Error& e) {
    return e.gdscode() == kStringTruncation ||
           e.message().contains(QLatin1String("string right truncation"), Qt::CaseInsensitive);
}

QString Komunikat_bledu_bazy(const db::Error& e) {
    if (e.connectionLost()) return QStringLiteral("Błąd bazy danych: utracono połączenie z bazą danych.");
    if (Konflikt_zapisu(e)) return Komunikat_konfliktu;
    if (Zajety_klucz(e)) return Komunikat_zajetego_klucza;
    if (Za_dlugi_tekst(e)) return Komunikat_za_dlugiego_tekstu;
    if (e.gdscode() == 0) return QStringLiteral("Błąd bazy danych: ") + e.message();  // the suite's own, in Polish
    if (e.gdscode() == kWyjatek)
        if (const QString t = tekst_wyjatku(e.message()); !t.isEmpty()) return QStringLiteral("Błąd bazy danych: ") + t;
    return QStringLiteral("Błąd bazy danych: nie udało się wykonać czynności (kod błędu %1).").arg(e.gdscode());
}

bool Ponawiaj_do(const std::function<void()>& praca, std::chrono::steady_clock::time_point koniec) {
    for (int proba = 0;; ++proba) {
        try {
            praca();
            return true;
        } catch (const db::Error& e) {
            if (!Konflikt_blokady(e)) throw;
            if (std::chrono::steady_clock::now() > koniec) return false;
            Przerwa_przed_ponowieniem(proba);
        }
    }
}

void Przerwa_przed_ponowieniem(int proba) {
    const int ms = 1 + std::min(proba, 10) / 2;
    QThread::usleep(unsigned(ms * 1000 + QRandomGenerator::global()->bounded(1000)));
}
