/*
 * Converts between text, doubles and scaled 64-bit integers without losing decimal digits. Changes
 * of scale go through rescale(), which multiplies exactly or divides with rounding, and throws
 * rather than wrap. parse() reports bad text by returning nothing, while fromDouble() throws on
 * infinities and NaN.
 */
#include "platform/db/Decimal.h"

#include "platform/db/Error.h"

#include <charconv>
#include <cmath>

namespace db {

namespace {

constexpr int kMaxScale = 18;

qint64 pow10(int n) {
    qint64 r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

[[noreturn]] void outOfRange() { throw Error("Liczba przekracza zakres 64 bitów."); }

}  // namespace

qint64 rescale(qint64 units, int from, int to) {
    // The upper bound also keeps pow10() in range: 10^18 fits in a qint64, 10^19 does not.
    if (from < 0 || to < 0 || from > kMaxScale || to > kMaxScale) throw Error("Niepoprawna skala liczby.");
    if (to >= from) {
        qint64 out;
        if (__builtin_mul_overflow(units, pow10(to - from), &out)) outOfRange();
        return out;
    }
    const qint64 d = pow10(from - to);
    // Floor division, then up when the remainder reaches half: ties go towards plus infinity.
    qint64 q = units / d;
    qint64 r = units % d;
    // C++ division truncates towards zero, so a negative remainder is moved to the floor. Taking
    // -125 from scale 3 to 2 gives q = -12, r = -5, then -13 and 5; the tie lifts it back to -12.
    if (r < 0) {
        --q;
        r += d;
    }
    if (r >= d - r) ++q;
    return q;
}

Decimal Decimal::rescaled(int newScale) const { return {rescale(units, scale, newScale), newScale}; }

QString Decimal::toString() const {
    // Negating as unsigned keeps the smallest qint64 valid, whose magnitude has no signed
    // counterpart.
    const quint64 magnitude = units < 0 ? 0 - quint64(units) : quint64(units);
    QString digits = QString::number(magnitude);
    if (scale > 0) {
        // Pads so that a digit precedes the point: 5 units at scale 2 become "005", then "0.05".
        digits = digits.rightJustified(scale + 1, '0');
        digits.insert(digits.size() - scale, '.');
    }
    if (units < 0) digits.prepend('-');
    return digits;
}

std::optional<Decimal> Decimal::parse(const QString& whole) {
    QStringView text = QStringView(whole).trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text = text.mid(1);
    }
    Decimal out;
    bool point = false;
    bool digit = false;
    quint64 magnitude = 0;
    for (QChar c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        digit = true;
        if (point) {
            // A nineteenth decimal is refused even when it is zero; trailing zeros count towards
            // the scale, so "1.50" is 150 at scale 2.
            if (out.scale == kMaxScale) return std::nullopt;
            ++out.scale;
        }
        if (__builtin_mul_overflow(magnitude, 10u, &magnitude) ||
            __builtin_add_overflow(magnitude, quint64(c.unicode() - '0'), &magnitude))
            return std::nullopt;
    }
    if (!digit) return std::nullopt;
    // The negative side reaches one further, to -2^63.
    const quint64 limit = negative ? quint64(1) << 63 : (quint64(1) << 63) - 1;
    if (magnitude > limit) return std::nullopt;
    out.units = negative ? qint64(0 - magnitude) : qint64(magnitude);
    return out;
}

Decimal Decimal::fromDouble(double value) {
    if (!std::isfinite(value)) throw Error("Niepoprawna liczba.");
    // Shortest text of the value at 15 significant digits, then read exactly.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const QString sci = QString::fromLatin1(buf, int(r.ptr - buf));
    const int e = int(sci.indexOf('e'));
    const int exponent = sci.mid(e + 1).toInt();
    QString mantissa = sci.left(e);
    mantissa.remove('.');
    const bool negative = mantissa.startsWith('-');
    if (negative) mantissa.remove(0, 1);
    // value = mantissa * 10^(exponent - 14)
    int shift = exponent - 14;
    // Dropping trailing zeros finds the smallest scale: 1.005 arrives as 100500000000000 with
    // shift -14 and leaves as 1005 with shift -3.
    while (shift < 0 && mantissa.endsWith('0') && mantissa.size() > 1) {
        mantissa.chop(1);
        ++shift;
    }
    qint64 m = mantissa.toLongLong();
    if (negative) m = -m;
    if (shift >= 0) return {rescale(m, 0, shift), 0};  // throws beyond 64 bits
    if (-shift <= kMaxScale) return {m, -shift};
    const int drop = -shift - kMaxScale;
    // The mantissa has at most 15 digits, so dropping more than 18 always rounds to zero.
    return {drop > kMaxScale ? 0 : rescale(m, drop, 0), kMaxScale};
}

// Going through the text rounds once, where dividing by a power of ten could round twice.
double Decimal::toDouble() const { return toString().toDouble(); }

}  // namespace db
