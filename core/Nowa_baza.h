#pragma once
// A new, empty database of the suite at a path, made with the embedded engine.
#include <QDate>
#include <QString>

#include <stdexcept>

// Reported with a Polish message; nothing is left at the path when making the database failed,
// and an existing file is never touched.
class Blad_nowej_bazy : public std::runtime_error {
public:
    explicit Blad_nowej_bazy(const QString& komunikat)
        : std::runtime_error(komunikat.toStdString()), komunikat_(komunikat) {}
    const QString& komunikat() const { return komunikat_; }

private:
    QString komunikat_;
};

// Makes the database at `sciezka` from the scripts of `katalog_sql`/create (name order).
// With a password (not null) adds the user "Admin" (code "ADM", function "SZEF", every right)
// whose PASS is the Argon2id hash of it; a null password makes the database without users, as the
// installer ships it. With `demo` the scripts of `katalog_sql`/demo add a small living property
// around today's date, and its logo.bmp goes beside the database unless one is there. The client
// must already point at the suite's Firebird folder.
void Utworz_baze(const QString& sciezka, const QString& haslo_admina, bool demo, const QString& katalog_sql);

// The demo script with its date marks filled in: {D} today, {D+n} / {D-n} n days from today,
// {ROK} this year; dates as "yyyy-MM-dd". {KOMP} is the workstation name `komputer`, for use inside
// a quoted literal.
QString Wypelnij_daty_demo(const QString& skrypt, const QDate& dzis, const QString& komputer = {});
