#pragma once
#include "platform/db/Decimal.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <compare>

namespace db {
class Query;
}

// An amount of money in whole grosze (64 bits). Everything that rounds goes half up on the
// decimal value, ties towards plus infinity, as Zaokraglanie does: -0,125 gives -0,12.
// A malformed text throws std::invalid_argument, a result beyond 64 bits std::overflow_error,
// both with a Polish message.
class Kwota {
public:
    constexpr Kwota() = default;
    static constexpr Kwota z_groszy(qint64 grosze) { return Kwota(grosze); }
    constexpr qint64 grosze() const { return grosze_; }

    // "1 234,56", "1234,56", "1234.56", "12", "-0,125" (more decimals round to grosze).
    static Kwota z_tekstu(const QString& tekst);
    QString tekst() const;              // "-1234,56"; Kwota_z_liczby writes amounts through it
    QString tekst_z_odstepami() const;  // "-1 234,56"

    // For the values the documents keep as doubles; rounds as Grosze() does.
    static Kwota z_liczby(double wartosc);
    double liczba() const { return double(grosze_) / 100.0; }

    // Exact conversion to and from the database layer (NUMERIC(…,2) binds from parametr()).
    static Kwota z_decimal(const db::Decimal& wartosc);
    db::Decimal decimal() const { return {grosze_, 2}; }
    QVariant parametr() const { return QVariant::fromValue(decimal()); }
    static Kwota z_pola(const db::Query& zapytanie, const QString& pole);

    // Quantity times unit price, rounded to grosze.
    static Kwota iloczyn(double ilosc, Kwota cena);
    static Kwota iloczyn(const db::Decimal& ilosc, Kwota cena);
    // The VAT in a net or in a gross amount at a rate in percent (22 means 22 %), rounded to
    // grosze; the net of a gross amount is the gross minus this VAT, so net + VAT = gross.
    static Kwota vat_od_netto(Kwota netto, double stawka_p);
    // procent percent of the amount, rounded to grosze (a discount, a share of a price).
    static Kwota procent(Kwota kwota, double procent);
    static Kwota procent(Kwota kwota, const db::Decimal& procent);
    static Kwota vat_od_brutto(Kwota brutto, double stawka_p);

    template <typename Zakres>
    static Kwota suma(const Zakres& kwoty) {
        Kwota s;
        for (const Kwota& k : kwoty) s += k;
        return s;
    }

    Kwota& operator+=(Kwota k);
    Kwota& operator-=(Kwota k);
    friend Kwota operator+(Kwota a, Kwota b) { return a += b; }
    friend Kwota operator-(Kwota a, Kwota b) { return a -= b; }
    Kwota operator-() const;
    Kwota modul() const { return grosze_ < 0 ? -*this : *this; }
    friend constexpr bool operator==(Kwota a, Kwota b) = default;
    friend constexpr auto operator<=>(Kwota a, Kwota b) = default;

private:
    constexpr explicit Kwota(qint64 grosze) : grosze_(grosze) {}
    qint64 grosze_ = 0;
};
