/*
 * Spells an amount in Polish words from its text, with a comma before the decimals: Kwota_slownie
 * takes the whole part, Grosze_slownie the two digits after the comma. Both work digit by digit on
 * the text, so nothing is rounded. Every word brings its own leading space, so pieces are simply
 * appended and each result begins with a space. A character other than a digit where one is read
 * throws std::invalid_argument.
 */
#include "core/Slownie.h"

#include <iterator>
#include <stdexcept>

namespace {

const char16_t* const kJednosci[10] = {u"",      u" jeden", u" dwa",    u" trzy",  u" cztery",
                                       u" pięć", u" sześć", u" siedem", u" osiem", u" dziewięć"};
// Indexed by the units digit, so entry 4 is fourteen. Entry 0 stays empty because ten comes from
// kDziesiatki[1].
const char16_t* const kNascie[10] = {u"",
                                     u" jedenaście",
                                     u" dwanaście",
                                     u" trzynaście",
                                     u" czternaście",
                                     u" piętnaście",
                                     u" szesnaście",
                                     u" siedemnaście",
                                     u" osiemnaście",
                                     u" dziewiętnaście"};
const char16_t* const kDziesiatki[10] = {u"",
                                         u" dziesięć",
                                         u" dwadzieścia",
                                         u" trzydzieści",
                                         u" czterdzieści",
                                         u" pięćdziesiąt",
                                         u" sześćdziesiąt",
                                         u" siedemdziesiąt",
                                         u" osiemdziesiąt",
                                         u" dziewięćdziesiąt"};
const char16_t* const kSetki[10] = {u"",         u" sto",      u" dwieście",  u" trzysta",  u" czterysta",
                                    u" pięćset", u" sześćset", u" siedemset", u" osiemset", u" dziewięćset"};
// Groups of three digits from the right: units, thousands, millions, ...
const char16_t* const kRzedy[] = {u"", u" tys.", u" mln", u" mld", u" bln", u" bld"};
// Six group names allow 18 digits; adding a name raises the limit with it.
constexpr int kNajwiecejCyfr = 3 * static_cast<int>(std::size(kRzedy));

[[noreturn]] void Zla_kwota(const QString& kwota) {
    throw std::invalid_argument(QStringLiteral("Nieprawidłowa kwota \"%1\".").arg(kwota).toStdString());
}

// Accepts only the ASCII digits, so a minus sign, a space or a dot is refused. The whole amount is
// passed along just for the error text.
int Cyfra(QChar c, const QString& kwota) {
    if (c < u'0' || c > u'9') Zla_kwota(kwota);
    return c.unicode() - u'0';
}

// Two digits: "dziesięć" ... "dziewiętnaście" as one word, otherwise tens and units.
void Dopisz_dwie(QString& r, int d, int j) {
    if (d == 1) {
        r += QStringView(j == 0 ? kDziesiatki[1] : kNascie[j]);
    } else {
        r += QStringView(kDziesiatki[d]);
        r += QStringView(kJednosci[j]);
    }
}

}  // namespace

QString Kwota_slownie(const QString& kwota) {
    const qsizetype przecinek = kwota.indexOf(u',');
    const QStringView calosc = przecinek < 0 ? QStringView(kwota) : QStringView(kwota).left(przecinek);

    int cyfry[kNajwiecejCyfr];
    int n = 0;
    bool znaczace = false;
    for (QChar c : calosc) {
        const int cyfra = Cyfra(c, kwota);
        if (cyfra == 0 && !znaczace) continue;  // leading zeros
        znaczace = true;
        // Checked before storing, so the array cannot overflow; leading zeros do not count towards
        // the limit.
        if (n == kNajwiecejCyfr) Zla_kwota(kwota);
        cyfry[n++] = cyfra;
    }

    QString r;
    r.reserve(96);
    // Pad on the left to whole groups of three.
    const int grupy = (n + 2) / 3;
    // For "12345" n is 5, which gives 2 groups and 1 missing digit: 012 and 345, read as "
    // dwanaście tys. trzysta czterdzieści pięć zł".
    const int brak = grupy * 3 - n;
    auto cyfra = [&](int i) { return i < brak ? 0 : cyfry[i - brak]; };
    for (int g = 0; g < grupy; ++g) {
        const int s = cyfra(3 * g), d = cyfra(3 * g + 1), j = cyfra(3 * g + 2);
        // An all-zero group drops its name too: "1000005" becomes " jeden mln pięć zł".
        if (s == 0 && d == 0 && j == 0) continue;
        r += QStringView(kSetki[s]);
        Dopisz_dwie(r, d, j);
        r += QStringView(kRzedy[grupy - 1 - g]);
    }
    // Reached for "0", for an empty text and for one that starts with the comma.
    if (r.isEmpty()) r = QStringLiteral(" zero");
    r += u" zł";
    return r;
}

// "12,5" gives " pięćdziesiąt gr" and "3,149" gives " czternaście gr". The whole part and anything
// after the second decimal are not checked; without a comma the result is " zero gr".
QString Grosze_slownie(const QString& kwota) {
    const qsizetype przecinek = kwota.indexOf(u',');
    int a = 0, b = 0;
    if (przecinek >= 0) {
        // As the amount text has them: one decimal means tens of grosze, more than two are cut.
        if (przecinek + 1 < kwota.size()) a = Cyfra(kwota.at(przecinek + 1), kwota);
        if (przecinek + 2 < kwota.size()) b = Cyfra(kwota.at(przecinek + 2), kwota);
    }
    QString r;
    r.reserve(40);
    Dopisz_dwie(r, a, b);
    if (r.isEmpty()) r = QStringLiteral(" zero");
    r += u" gr";
    return r;
}
