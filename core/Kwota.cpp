#include "core/Kwota.h"

#include "core/Zaokraglanie.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/messages/Odmowa.h"

#include <QRegularExpression>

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
    if (r < 0) {
        --q;
        r += d;
    }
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

QString Cyfry(qint64 grosze, bool odstepy) {
    const quint64 modul = grosze < 0 ? 0 - quint64(grosze) : quint64(grosze);
    QString zlote = QString::number(modul / 100);
    if (odstepy)
        for (qsizetype i = zlote.size() - 3; i > 0; i -= 3) zlote.insert(i, u' ');
    QString s = zlote + u',' + QString::number(modul % 100).rightJustified(2, u'0');
    if (grosze < 0) s.prepend(u'-');
    return s;
}

}  // namespace

Kwota Kwota::z_tekstu(const QString& tekst) {
    // Plain digits, or groups of three after group blanks; a decimal comma or point.
    static const QRegularExpression wzor(
        QStringLiteral("^[+-]?(\\d+|\\d{1,3}([ \\x{00A0}\\x{202F}]\\d{3})+)?([.,]\\d*)?$"));
    const QString t = tekst.trimmed();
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
    if (wartosc.scale <= 2) return Kwota(Do_64(__int128(wartosc.units) * Potega10(2 - wartosc.scale)));
    return Kwota(Podziel(wartosc.units, Potega10(wartosc.scale - 2)));
}

Kwota Kwota::z_pola(const db::Query& zapytanie, const QString& pole) { return Kwota(zapytanie.asScaled(pole, 2)); }

Kwota Kwota::iloczyn(double ilosc, Kwota cena) { return iloczyn(Decimal_z(ilosc), cena); }

Kwota Kwota::iloczyn(const db::Decimal& ilosc, Kwota cena) {
    return Kwota(Podziel(__int128(ilosc.units) * cena.grosze_, Potega10(ilosc.scale)));
}

Kwota Kwota::vat_od_netto(Kwota netto, double stawka_p) { return procent(netto, stawka_p); }

Kwota Kwota::procent(Kwota kwota, double procent) { return Kwota::procent(kwota, Decimal_z(procent)); }

Kwota Kwota::procent(Kwota kwota, const db::Decimal& procent) {
    return Kwota(Podziel(__int128(kwota.grosze_) * procent.units, 100 * Potega10(procent.scale)));
}

Kwota Kwota::vat_od_brutto(Kwota brutto, double stawka_p) {
    const db::Decimal s = Decimal_z(stawka_p);
    const __int128 mianownik = 100 * Potega10(s.scale) + s.units;
    if (mianownik <= 0)
        throw std::invalid_argument(QStringLiteral("Nieprawidłowa stawka VAT %1.").arg(stawka_p).toStdString());
    return Kwota(Podziel(__int128(brutto.grosze_) * s.units, mianownik));
}

Kwota& Kwota::operator+=(Kwota k) {
    qint64 wynik;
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

Kwota Kwota::operator-() const { return Kwota() - *this; }

namespace {

[[noreturn]] void Nie_liczba(const QString& tekst) {
    msg::odmow(QStringLiteral("'%1' nie jest poprawną wartością liczbową.").arg(tekst), msg::Kind::Error);
}

bool Cyfry_tylko(QStringView s) {
    for (const QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The whole part: plain digits, or groups of three behind a first group of one to three digits,
// all separated by the one mark `znak`.
bool Czesc_calkowita(QStringView s, QChar znak) {
    if (s.isEmpty()) return true;  // ",5"
    if (!s.contains(znak)) return Cyfry_tylko(s);
    const auto grupy = s.split(znak);
    if (grupy.front().isEmpty() || grupy.front().size() > 3 || !Cyfry_tylko(grupy.front())) return false;
    for (qsizetype i = 1; i < grupy.size(); ++i)
        if (grupy[i].size() != 3 || !Cyfry_tylko(grupy[i])) return false;
    return true;
}

}  // namespace

db::Decimal Liczba_wpisana(const QString& tekst, int miejsca) {
    QString t = tekst.trimmed();
    if (t.isEmpty()) return {0, miejsca};
    for (QChar& c : t)
        if (Odstep(c)) c = u' ';
    QStringView s(t);
    const bool minus = s.front() == u'-';
    if (minus || s.front() == u'+') s = s.mid(1);
    if (s.isEmpty()) Nie_liczba(tekst);
    for (const QChar c : s)
        if (!(c.isDigit() && c.unicode() < 128) && c != u',' && c != u'.' && c != u' ') Nie_liczba(tekst);
    const qsizetype przecinki = s.count(u',');
    const qsizetype kropki = s.count(u'.');
    const bool odstepy = s.contains(u' ');
    QStringView calkowita = s;
    QStringView ulamek;
    if (przecinki > 1) Nie_liczba(tekst);
    if (przecinki == 1) {
        const qsizetype p = s.indexOf(u',');
        calkowita = s.first(p);
        ulamek = s.mid(p + 1);
        if (kropki > 0 && odstepy) Nie_liczba(tekst);  // two kinds of group marks
        if (!Czesc_calkowita(calkowita, kropki > 0 ? u'.' : u' ')) Nie_liczba(tekst);
    } else if (kropki == 1 && !odstepy && Czesc_calkowita(s, u'.')) {
        // "1.234": a thousand or one and a bit; the user has to say which.
        msg::odmow(QStringLiteral("'%1' można odczytać jako %2 albo %3. Wpisz liczbę bez kropki albo z przecinkiem.")
                       .arg(tekst, s.toString().remove(u'.'), s.toString().replace(u'.', u',')),
                   msg::Kind::Error);
    } else if (kropki == 1) {
        const qsizetype p = s.indexOf(u'.');
        calkowita = s.first(p);
        ulamek = s.mid(p + 1);
        if (!Czesc_calkowita(calkowita, u' ')) Nie_liczba(tekst);
    } else {
        if (kropki > 1 && odstepy) Nie_liczba(tekst);
        if (!Czesc_calkowita(calkowita, kropki > 1 ? u'.' : u' ')) Nie_liczba(tekst);
    }
    if (!Cyfry_tylko(ulamek) || (calkowita.isEmpty() && ulamek.isEmpty())) Nie_liczba(tekst);
    QString u = ulamek.toString();
    while (u.size() > miejsca && u.endsWith(u'0')) u.chop(1);
    if (u.size() > miejsca)
        msg::odmow(QStringLiteral("'%1' ma za dużo cyfr po przecinku (najwyżej %2).").arg(tekst).arg(miejsca),
                   msg::Kind::Error);
    QString cyfry;
    for (const QChar c : calkowita)
        if (c.isDigit()) cyfry += c;
    if (cyfry.isEmpty()) cyfry = QStringLiteral("0");
    if (miejsca > 0) cyfry += u'.' + u.leftJustified(miejsca, u'0');
    const auto d = db::Decimal::parse((minus ? QStringLiteral("-") : QString()) + cyfry);
    if (!d || d->units > 999'999'999'999'999 || d->units < -999'999'999'999'999)
        msg::odmow(QStringLiteral("'%1' jest poza zakresem.").arg(tekst), msg::Kind::Error);
    return d->rescaled(miejsca);
}

Kwota Kwota_wpisana(const QString& tekst) { return Kwota::z_decimal(Liczba_wpisana(tekst, 2)); }
