/*
 * Keeps a snapshot of the print work in memory and turns it into one answer per document key. The
 * setters each replace one part of the snapshot, while Wynik adds to a bounded memory of past
 * outcomes. Odpowiedz holds the same mutex for its whole search, so it never sees a half-made
 * change, and the first state that matches wins.
 */
#include "fiscal_server/Stan_wydrukow.h"

#include <algorithm>

namespace {
constexpr size_t kPamietane = 500;  // outcomes kept, the newest
}

void Stan_wydrukow::Baza(bool jest, const QString& powod) {
    std::lock_guard l(m_);
    baza_ = jest;
    bez_bazy_ = powod;
}

void Stan_wydrukow::Biezacy(int klucz) {
    std::lock_guard l(m_);
    biezacy_ = klucz;
}

void Stan_wydrukow::Drukowany(int klucz) {
    std::lock_guard l(m_);
    drukowany_ = klucz;
}

void Stan_wydrukow::Kolejka(const std::vector<int>& klucze) {
    std::lock_guard l(m_);
    kolejka_ = klucze;
}

void Stan_wydrukow::Wyniki_czekaja(const std::set<int>& klucze) {
    std::lock_guard l(m_);
    wyniki_ = klucze;
}

void Stan_wydrukow::Wynik(int klucz, const Odpowiedz_fisk& o) {
    std::lock_guard l(m_);
    // A key already known keeps its place, so it stands in the order once and its age counts from
    // its first outcome.
    if (!ostatnie_.count(klucz)) kolejnosc_.push_back(klucz);
    ostatnie_[klucz] = o;
    // One call adds at most one key, so one removal is enough: the 501st key drops the first from
    // both containers.
    if (kolejnosc_.size() > kPamietane) {
        ostatnie_.erase(kolejnosc_.front());
        kolejnosc_.erase(kolejnosc_.begin());
    }
}

Odpowiedz_fisk Stan_wydrukow::Odpowiedz(int klucz, bool czeka) const {
    std::lock_guard l(m_);
    // Tested before biezacy_, since a key held in both must be reported as printing.
    if (drukowany_ == klucz)
        return {Odpowiedz_fisk::Drukuje, QStringLiteral("Paragon jest drukowany na drukarce fiskalnej.")};
    if (biezacy_ == klucz)
        return {Odpowiedz_fisk::W_kolejce, QStringLiteral("Serwer drukarki fiskalnej zaczyna to zadanie.")};
    if (wyniki_.count(klucz))
        return {Odpowiedz_fisk::Wynik_czeka,
                QStringLiteral("Wydruk paragonu zakończył się; jego wynik zostanie zapisany w bazie danych, gdy "
                               "serwer drukarki fiskalnej odzyska połączenie.")};
    // The index counts the jobs ahead, plus one for a receipt now printing: index 2 during a print
    // gives 3.
    if (const auto it = std::find(kolejka_.begin(), kolejka_.end(), klucz); it != kolejka_.end())
        return {Odpowiedz_fisk::W_kolejce, QStringLiteral("Zadanie czeka w kolejce serwera drukarki fiskalnej "
                                                          "(zadań przed nim: %1).")
                                               .arg(it - kolejka_.begin() + (drukowany_ ? 1 : 0))};
    if (czeka)
        return {Odpowiedz_fisk::W_kolejce,
                QStringLiteral("Zadanie dotarło do serwera drukarki fiskalnej i czeka, aż serwer skończy bieżący "
                               "wydruk.")};
    // Comes before the remembered outcomes, so without the database an old result is not given.
    if (!baza_) return {Odpowiedz_fisk::Bez_bazy, bez_bazy_};
    if (const auto it = ostatnie_.find(klucz); it != ostatnie_.end()) return it->second;
    return {Odpowiedz_fisk::Nieznany, QStringLiteral("Serwer drukarki fiskalnej nie drukuje tego dokumentu i nie ma "
                                                     "go w kolejce.")};
}
