#pragma once
#include <QString>

// User passwords are kept as salted Argon2id hashes (UZYTKOWNICY.PASS holds the encoded
// ASCII string, under 128 characters). Case-sensitive; an empty password is allowed.

// A new hash of the password (fresh salt each time). Throws std::runtime_error when the
// hash cannot be made (no memory).
QString Hasz_hasla(const QString& haslo);

// True when the password matches the stored hash; false for anything else, a stored
// text that is no hash included.
bool Sprawdz_haslo(const QString& haslo, const QString& zapisany);
