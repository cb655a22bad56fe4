#pragma once
#include <QMetaType>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace db {

// An exact decimal value: units / 10^scale. NUMERIC and DECIMAL columns read into it and
// bind from it without passing through a double.
struct Decimal {
    qint64 units = 0;
    int scale = 0;  // digits after the decimal point, 0..18

    // The same value with another number of decimals. Fewer decimals round half up on the
    // decimal value, ties towards plus infinity (-0.125 gives -0.12, 0.125 gives 0.13);
    // db::Error when the value does not fit in 64 bits.
    Decimal rescaled(int newScale) const;
    // "-1234.50": a point, no grouping, exactly `scale` decimals.
    QString toString() const;
    // Reads "[+-]digits[.digits]" (blanks around allowed); nothing for other texts or values
    // beyond 64 bits.
    static std::optional<Decimal> parse(const QString& text);
    // A double read at 15 significant digits (what a double holds reliably), so 1.005 is
    // 1.005 and not 1.00499999...
    static Decimal fromDouble(double value);
    double toDouble() const;

    friend bool operator==(const Decimal& a, const Decimal& b) { return a.units == b.units && a.scale == b.scale; }
};

// units * 10^(to - from), rounded as Decimal::rescaled rounds; db::Error on overflow.
qint64 rescale(qint64 units, int from, int to);

}  // namespace db

Q_DECLARE_METATYPE(db::Decimal)
