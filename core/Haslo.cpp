/*
 * Makes and checks password hashes with libsodium. Both entry points start the library first and
 * hold the password's UTF-8 bytes in an object whose destructor wipes them on every way out, a
 * throw included.
 */
#include "core/Haslo.h"

#include <sodium.h>

#include <QByteArray>
#include <stdexcept>

namespace {

void Przygotuj_sodium() {
    // sodium_init gives 1 when already started, so only a negative result is a failure; the static
    // keeps the first result for later calls.
    static const bool gotowe = sodium_init() >= 0;
    if (!gotowe) throw std::runtime_error("Nie można uruchomić biblioteki szyfrującej.");
}

// Zeroes the password's bytes when they are no longer needed.
struct Bajty_hasla {
    QByteArray b;
    explicit Bajty_hasla(const QString& s) : b(s.toUtf8()) {}
    ~Bajty_hasla() { sodium_memzero(b.data(), static_cast<size_t>(b.size())); }
};

}  // namespace

QString Hasz_hasla(const QString& haslo) {
    Przygotuj_sodium();
    const Bajty_hasla bajty(haslo);
    char wynik[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(wynik, bajty.b.constData(), static_cast<unsigned long long>(bajty.b.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("Brak pamięci do zakodowania hasła.");
    // The string carries its salt and cost limits, so checking needs nothing else stored.
    return QString::fromLatin1(wynik);
}

bool Sprawdz_haslo(const QString& haslo, const QString& zapisany) {
    Przygotuj_sodium();
    QByteArray hasz = zapisany.toLatin1();
    // A CHAR column comes back padded with blanks.
    while (hasz.endsWith(' ')) hasz.chop(1);
    // A hash with its closing zero must fit in crypto_pwhash_STRBYTES, so longer text is refused
    // unread.
    if (hasz.isEmpty() || hasz.size() >= static_cast<qsizetype>(crypto_pwhash_STRBYTES)) return false;
    const Bajty_hasla bajty(haslo);
    return crypto_pwhash_str_verify(hasz.constData(), bajty.b.constData(),
                                    static_cast<unsigned long long>(bajty.b.size())) == 0;
}
