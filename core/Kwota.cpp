/*
 * Converts amounts between text, doubles, decimals and whole grosze, and does the arithmetic on
 * them. Products, percentages and VAT are formed as 128-bit integer fractions and end in Podziel,
 * the one place here that rounds such a fraction, which narrows the result through Do_64. Doubles
 * used as quantities or rates become decimals first, so the fraction is computed without floating
 * point.
 */
#include "core/Kwota.h"

#include "core/Zaokraglanie.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"

#include <QRegularExpression>

#include <iterator>
#include <stdexcept>

namespace {

[[noreturn]] void Poza_zakresem() { throw std::overflow_error(QStringLiteral("Kwota poza zakresem.").toStdString()); }

[[noreturn]] void Zla_kwota(const QString& tekst) {
    throw std::invalid_argument(QStringLiteral("Nieprawidłowa kwota \"%1\".").arg(tekst).toStdString());
}

bool Odstep(QChar c) { return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F); }

qint64 Do_64(__int128 x) {
    if (x > INT64_MAX || x < INT64_MIN) Poza_zakresem();
    return qint64(x);
}

// n / d rounded half up, ties towards plus infinity; d > 0.
qint64 Podziel(__int128 n, __int128 d) {
    __int128 q = n / d;
    __int128 r = n % d;
    // Integer division cuts towards zero, so a negative remainder is shifted to make q the floor:
    // -125 / 10 gives q -12, r -5, then q -13, r 5.
    if (r < 0) {
        --q;
        r += d;
    }
    // The same test as 2 * r >= d. In the example 5 >= 10 - 5 holds, so the tie lifts -13 to -12.
    if (r >= d - r) ++q;
    return Do_64(q);
}

__int128 Potega10(int n) {
    __int128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

db::Decimal Decimal_z(double x) {
    try {
        return db::Decimal::fromDouble(x);
    } catch (const db::Error&) {
        Poza_zakresem();
    }
}

// Written backwards into one buffer: the amount texts are made for every shown and printed
// amount, so one allocation instead of one per part.
QString Cyfry(qint64 grosze, bool odstepy) {
    // Negated as unsigned, because the lowest 64-bit value has no positive counterpart in qint64.
    const quint64 modul = grosze < 0 ? 0 - quint64(grosze) : quint64(grosze);
    char16_t znaki[32];  // 20 digits, 6 blanks, the comma and the sign at most
    char16_t* p = std::end(znaki);
    const unsigned setne = unsigned(modul % 100);
    *--p = char16_t(u'0' + setne % 10);
    *--p = char16_t(u'0' + setne / 10);
    *--p = u',';
    quint64 zlote = modul / 100;
    // The digit is written before zlote is tested for zero, so 5 grosze come out as "0,05".
    for (int n = 0;; ++n) {
        if (odstepy && n > 0 && n % 3 == 0) *--p = u' ';
        *--p = char16_t(u'0' + zlote % 10);
        zlote /= 10;
        if (zlote == 0) break;
    }
    if (grosze < 0) *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), std::end(znaki) - p);
}

}  // namespace

Kwota Kwota::z_tekstu(const QString& tekst) {
    // Plain digits, or groups of three after group blanks; a decimal comma or point.
    static const QRegularExpression wzor(
        QStringLiteral("^[+-]?(\\d+|\\d{1,3}([ \\x{00A0}\\x{202F}]\\d{3})+)?([.,]\\d*)?$"));
    const QString t = tekst.trimmed();
    // Both number parts of the pattern are optional, so it also matches a lone sign or comma; the
    // second test demands a digit.
    if (!wzor.match(t).hasMatch() || !t.contains(QRegularExpression(QStringLiteral("\\d")))) Zla_kwota(tekst);
    QString liczba;
    for (const QChar c : t)
        if (!Odstep(c)) liczba += c == u',' ? u'.' : c;
    const auto d = db::Decimal::parse(liczba);
    if (!d) Zla_kwota(tekst);
    return z_decimal(*d);
}

QString Kwota::tekst() const { return Cyfry(grosze_, false); }

QString Kwota::tekst_z_odstepami() const { return Cyfry(grosze_, true); }

Kwota Kwota::z_liczby(double wartosc) { return Kwota(Grosze(wartosc)); }

Kwota Kwota::z_decimal(const db::Decimal& wartosc) {
    // With two decimals or fewer nothing is rounded: units 125 at scale 1 become 1250 grosze.
    if (wartosc.scale <= 2) return Kwota(Do_64(__int128(wartosc.units) * Potega10(2 - wartosc.scale)));
    return Kwota(Podziel(wartosc.units, Potega10(wartosc.scale - 2)));
}

Kwota Kwota::z_pola(const db::Query& zapytanie, const QString& pole) { return Kwota(zapytanie.asScaled(pole, 2)); }

Kwota Kwota::iloczyn(double ilosc, Kwota cena) { return iloczyn(Decimal_z(ilosc), cena); }

Kwota Kwota::iloczyn(const db::Decimal& ilosc, Kwota cena) {
    // 1.5 times 10,01 is 15 * 1001 / 10 = 1501.5, rounded to 1502 grosze.
    return Kwota(Podziel(__int128(ilosc.units) * cena.grosze_, Potega10(ilosc.scale)));
}

Kwota Kwota::vat_od_netto(Kwota netto, double stawka_p) { return procent(netto, stawka_p); }

Kwota Kwota::procent(Kwota kwota, double procent) { return Kwota::procent(kwota, Decimal_z(procent)); }

Kwota Kwota::procent(Kwota kwota, const db::Decimal& procent) {
    return Kwota(Podziel(__int128(kwota.grosze_) * procent.units, 100 * Potega10(procent.scale)));
}

Kwota Kwota::vat_od_brutto(Kwota brutto, double stawka_p) {
    const db::Decimal s = Decimal_z(stawka_p);
    // The rate's scale multiplies both sides of the fraction and cancels out: 122,00 gross at 22 %
    // gives 12200 * 22 / 122 = 2200 grosze of VAT.
    const __int128 mianownik = 100 * Potega10(s.scale) + s.units;
    // Podziel needs a positive divisor, which a rate of -100 or below would not give.
    if (mianownik <= 0)
        throw std::invalid_argument(QStringLiteral("Nieprawidłowa stawka VAT %1.").arg(stawka_p).toStdString());
    return Kwota(Podziel(__int128(brutto.grosze_) * s.units, mianownik));
}

Kwota& Kwota::operator+=(Kwota k) {
    qint64 wynik;
    // The sum goes to wynik first, so the amount keeps its old value when the overflow throws.
    if (__builtin_add_overflow(grosze_, k.grosze_, &wynik)) Poza_zakresem();
    grosze_ = wynik;
    return *this;
}

Kwota& Kwota::operator-=(Kwota k) {
    qint64 wynik;
    if (__builtin_sub_overflow(grosze_, k.grosze_, &wynik)) Poza_zakresem();
    grosze_ = wynik;
    return *this;
}

// Subtracting from zero brings in the overflow check of operator-=.
Kwota Kwota::operator-() const { return Kwota() - *this; }
