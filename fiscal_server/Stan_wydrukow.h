#pragma once
// Where the server's prints stand, for the answers to "s" and a document's key. Kept by the
// server's loop and read also by the thread that takes connections while a job holds the loop,
// so every call takes its lock.
#include "core/Odpowiedz_fisk.h"

#include <QString>

#include <map>
#include <mutex>
#include <set>
#include <vector>

class Stan_wydrukow {
public:
    // The database: without it the server prints nothing (powod says why, for the answers).
    void Baza(bool jest, const QString& powod = {});
    // The document whose request the job in progress serves (0 none), and the one whose receipt
    // prints now under the job's own mark.
    void Biezacy(int klucz);
    void Drukowany(int klucz);
    // The receipts waiting in the queue, in order.
    void Kolejka(const std::vector<int>& klucze);
    // Documents whose outcome the server knows but has not written yet.
    void Wyniki_czekaja(const std::set<int>& klucze);
    // How the last request for the document ended: refused, failed, printed or left to the operator.
    void Wynik(int klucz, const Odpowiedz_fisk& o);

    // The answer about the document. czeka: a request with its key has arrived and waits to be read.
    Odpowiedz_fisk Odpowiedz(int klucz, bool czeka) const;

private:
    mutable std::mutex m_;
    bool baza_ = false;
    QString bez_bazy_;
    int biezacy_ = 0;
    int drukowany_ = 0;
    std::vector<int> kolejka_;
    std::set<int> wyniki_;
    std::map<int, Odpowiedz_fisk> ostatnie_;
    std::vector<int> kolejnosc_;  // of ostatnie_, the oldest first
};
