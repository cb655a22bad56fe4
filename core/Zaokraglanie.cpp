/*
 * Rounds doubles to whole numbers and to hundredths by working on decimal digits in integer
 * arithmetic, so the binary error of a double does not decide a tie. The number is printed with 15
 * significant digits, read back as a mantissa and an exponent, and scaled by a power of ten from
 * the table. Zaokraglij goes through Grosze and divides the whole hundredths by 100.
 */
#include "core/Zaokraglanie.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace {
// Index i holds 10^i, up to 15, the largest divisor used below.
constexpr long long kPotegi[] = {1LL,
                                 10LL,
                                 100LL,
                                 1000LL,
                                 10000LL,
                                 100000LL,
                                 1000000LL,
                                 10000000LL,
                                 100000000LL,
                                 1000000000LL,
                                 10000000000LL,
                                 100000000000LL,
                                 1000000000000LL,
                                 10000000000000LL,
                                 100000000000000LL,
                                 1000000000000000LL};
constexpr int kCyfry = 15;
}  // namespace

long long Zaokraglij_do_calkowitej(double x, int przesuniecie) {
    // NaN and infinity have no digits for the parsing below, so they leave first.
    if (std::isnan(x)) return 0;
    if (std::isinf(x)) return x > 0 ? LLONG_MAX : LLONG_MIN;

    // [-]d.dddddddddddddde[+-]dd: 15 significant digits, correctly rounded.
    char bufor[40];
    // 1.005 becomes "1.00500000000000e+00": mantysa 100500000000000, wykladnik 0. With
    // przesuniecie 2, k is -12, and dividing by 10^12 gives 100 with a remainder of exactly half,
    // hence 101.
    const auto wynik = std::to_chars(bufor, bufor + sizeof bufor, x, std::chars_format::scientific, kCyfry - 1);
    const char* p = bufor;
    const bool ujemna = *p == '-';
    if (ujemna) ++p;
    long long mantysa = *p++ - '0';
    ++p;  // kropka
    for (int i = 1; i < kCyfry; ++i) mantysa = mantysa * 10 + (*p++ - '0');
    ++p;  // 'e'
    const bool wykladnik_ujemny = *p == '-';
    ++p;
    int wykladnik = 0;
    for (; p < wynik.ptr; ++p) wykladnik = wykladnik * 10 + (*p - '0');
    if (wykladnik_ujemny) wykladnik = -wykladnik;

    // value = mantysa * 10^k
    const int k = wykladnik - (kCyfry - 1) + przesuniecie;
    if (mantysa == 0) return 0;
    if (k >= 0) {
        if (k > 3)  // mantysa < 10^15, so up to 10^3 more still fits
            return ujemna ? LLONG_MIN : LLONG_MAX;
        const long long v = mantysa * kPotegi[k];
        return ujemna ? -v : v;
    }
    const int m = -k;
    if (m > kCyfry)  // below 0.1 in magnitude
        return 0;
    const long long dzielnik = kPotegi[m];
    const long long calosc = mantysa / dzielnik;
    const long long reszta = mantysa % dzielnik;
    const long long polowa = dzielnik / 2;
    // -0.125 in hundredths gives calosc 12 and reszta equal to polowa: the strict comparison below
    // keeps -12, while +0.125 becomes 13.
    if (!ujemna) return calosc + (reszta >= polowa ? 1 : 0);
    return -(calosc + (reszta > polowa ? 1 : 0));
}

double Zaokraglij(double kwota) { return static_cast<double>(Grosze(kwota)) / 100.0; }
