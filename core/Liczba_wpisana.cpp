/*
 * Reads a typed number in stages: blanks are unified and the sign is split off, the marks present
 * decide where the whole part ends, and both parts are checked before a plain text is rebuilt for
 * Decimal::parse. Czesc_calkowita judges the grouping, and its answer also decides whether a
 * single point is ambiguous. Every refusal leaves by an exception, so later stages can rely on the
 * earlier checks.
 */
#include "core/Liczba_wpisana.h"

#include "platform/messages/Odmowa.h"

namespace {

bool Odstep(QChar c) { return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F); }

[[noreturn]] void Nie_liczba(const QString& tekst) {
    msg::odmow(QStringLiteral("'%1' nie jest poprawną wartością liczbową.").arg(tekst), msg::Kind::Error);
}

bool Cyfry_tylko(QStringView s) {
    for (const QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The whole part: plain digits, or groups of three behind a first group of one to three digits
// that does not begin with 0, all separated by the one mark `znak`.
bool Czesc_calkowita(QStringView s, QChar znak) {
    if (s.isEmpty()) return true;  // ",5"
    if (!s.contains(znak)) return Cyfry_tylko(s);
    const auto grupy = s.split(znak);
    // Because a first group may not begin with 0, "0.123" is no grouped number and its point is
    // later taken as the decimal mark.
    if (grupy.front().isEmpty() || grupy.front().size() > 3 || grupy.front().front() == u'0' ||
        !Cyfry_tylko(grupy.front()))
        return false;
    for (qsizetype i = 1; i < grupy.size(); ++i)
        if (grupy[i].size() != 3 || !Cyfry_tylko(grupy[i])) return false;
    return true;
}

}  // namespace

db::Decimal Liczba_wpisana(const QString& tekst, int miejsca) {
    QString t = tekst.trimmed();
    // Returning here also guarantees that s.front() below has a character to read.
    if (t.isEmpty()) return {0, miejsca};
    for (QChar& c : t)
        if (Odstep(c)) c = u' ';
    // s and the views cut from it point into t, so t must not change from here on.
    QStringView s(t);
    const bool minus = s.front() == u'-';
    if (minus || s.front() == u'+') s = s.mid(1);
    if (s.isEmpty()) Nie_liczba(tekst);
    // isDigit() alone would also accept digits of other scripts; the code limit keeps 0 to 9.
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
        // Without a decimal mark the whole text is the integer part: "1.234.567" is checked with
        // points as group marks, "1 234" with blanks.
        if (!Czesc_calkowita(calkowita, kropki > 1 ? u'.' : u' ')) Nie_liczba(tekst);
    }
    // Marks left in the fraction, as in "1,2.3", are refused here, and so is a comma or point with
    // no digit on either side.
    if (!Cyfry_tylko(ulamek) || (calkowita.isEmpty() && ulamek.isEmpty())) Nie_liczba(tekst);
    // With miejsca 2, "1,500" is trimmed to "50" and passes, while "1,505" keeps three digits and
    // is refused.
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
    // The limit of 15 digits applies to units, so the decimals count towards it.
    if (!d || d->units > 999'999'999'999'999 || d->units < -999'999'999'999'999)
        msg::odmow(QStringLiteral("'%1' jest poza zakresem.").arg(tekst), msg::Kind::Error);
    return d->rescaled(miejsca);
}

Kwota Kwota_wpisana(const QString& tekst) { return Kwota::z_decimal(Liczba_wpisana(tekst, 2)); }
