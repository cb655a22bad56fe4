/*
 * Converts dates, times, amounts and numbers between their program values and the texts used in
 * fields, SQL and file names. Dates travel as "yyyy-MM-dd" texts; the day arithmetic parses them
 * with Data_z_tekstu, which throws std::invalid_argument on a bad one, and formats the result with
 * Data_tekst. The amount functions work on the characters alone, so they neither round nor check
 * that the text is a number.
 */
#include "core/Teksty.h"

#include "core/Kwota.h"

#include <stdexcept>

namespace {

[[noreturn]] void Zla_data(const QString& data) {
    throw std::invalid_argument(
        QStringLiteral("Nieprawidłowa data \"%1\" (oczekiwano RRRR-MM-DD).").arg(data).toStdString());
}

// Reads ile digits from position od. The caller must have checked that the text is long enough,
// and wynik is meaningful only when the result is true. Only 0 to 9 count as digits, so a sign or
// a blank fails.
bool Liczba(const QString& s, int od, int ile, int& wynik) {
    wynik = 0;
    for (int i = od; i < od + ile; ++i) {
        const QChar c = s.at(i);
        if (c < u'0' || c > u'9') return false;
        wynik = wynik * 10 + (c.unicode() - u'0');
    }
    return true;
}

QString Dwie_cyfry(int v) { return QString::number(v).rightJustified(2, u'0'); }

}  // namespace

// 2000 is a leap year, 1900 is not.
bool Rok_przestepny(int rok) { return (rok % 4 == 0 && rok % 100 != 0) || rok % 400 == 0; }

QString Data_tekst(const QDate& data) {
    return QString::number(data.year()) + u'-' + Dwie_cyfry(data.month()) + u'-' + Dwie_cyfry(data.day());
}

QString Godzina_tekst(const QTime& czas) { return Dwie_cyfry(czas.hour()) + u':' + Dwie_cyfry(czas.minute()); }

QDate Data_z_tekstu(const QString& data) {
    int r, m, d;
    // The length is tested first because Liczba reads by position without checking it. Only the
    // first ten characters matter: "2024-03-05 12:30" gives 5 March 2024.
    if (data.size() < 10 || !Liczba(data, 0, 4, r) || !Liczba(data, 5, 2, m) || !Liczba(data, 8, 2, d)) Zla_data(data);
    const QDate wynik(r, m, d);
    if (!wynik.isValid()) Zla_data(data);
    return wynik;
}

QString Data_dzis() { return Data_tekst(QDate::currentDate()); }

QString Czas_teraz() { return Godzina_tekst(QTime::currentTime()); }

QString Plik_wydruku(const QString& rodzaj, const QString& numer, const QString& dzien) {
    QStringList czesci{rodzaj.trimmed()};
    // An empty number or day is left out together with its underscore; the kind is put in even
    // when empty.
    for (const QString& c : {numer.trimmed(), dzien.trimmed()})
        if (!c.isEmpty()) czesci << c;
    QString nazwa = czesci.join(u'_');
    // Replaces the characters Windows does not allow in file names: "FV", "12/2024" and
    // "2024-05-01" give "FV_12-2024_2024-05-01.pdf".
    for (QChar& z : nazwa)
        if (z == u'/' || z == u'\\' || z == u':' || z == u'*' || z == u'?' || z == u'"' || z == u'<' || z == u'>' ||
            z == u'|')
            z = u'-';
        else if (z.isSpace())
            z = u'_';
    return nazwa + QStringLiteral(".pdf");
}

QString Data_z_pola(const QString& tekst) {
    const qsizetype spacja = tekst.indexOf(u' ');
    QString wynik = spacja < 0 ? tekst : tekst.left(spacja);
    // A date shorter than ten characters is taken as having a two-digit year: "24-03-05 00:00"
    // loses its time and becomes "2024-03-05".
    if (wynik.size() < 10) wynik.prepend(u"20");
    return wynik;
}

QString Data_z_pola(const QDate& data) { return Data_tekst(data); }

QString Nastepny_dzien(const QString& data) { return Data_tekst(Data_z_tekstu(data).addDays(1)); }

QString Poprzedni_dzien(const QString& data) { return Data_tekst(Data_z_tekstu(data).addDays(-1)); }

int Liczba_dni(const QString& od_daty, const QString& do_daty) {
    // Counts the days between the dates, without the first one: from "2024-02-28" to "2024-03-01"
    // is 2. The result is negative when do_daty is the earlier.
    return static_cast<int>(Data_z_tekstu(do_daty).toJulianDay() - Data_z_tekstu(od_daty).toJulianDay());
}

int Dni_miesiaca(int miesiac, int rok) {
    switch (miesiac) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12: return 31;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 2: return Rok_przestepny(rok) ? 29 : 28;
    default: return 0;
    }
}

// The empty entry at index 0 lets a month's number serve directly as its index.
const QStringList Nazwy_miesiecy = {QString(),
                                    QStringLiteral("Styczeń"),
                                    QStringLiteral("Luty"),
                                    QStringLiteral("Marzec"),
                                    QStringLiteral("Kwiecień"),
                                    QStringLiteral("Maj"),
                                    QStringLiteral("Czerwiec"),
                                    QStringLiteral("Lipiec"),
                                    QStringLiteral("Sierpień"),
                                    QStringLiteral("Wrzesień"),
                                    QStringLiteral("Październik"),
                                    QStringLiteral("Listopad"),
                                    QStringLiteral("Grudzień")};

int Numer_miesiaca(const QString& nazwa) {
    // Starts at 1 so that an empty text does not match the filler entry; 0 means no such month.
    // The name must agree exactly, capital letter included.
    for (int i = 1; i <= 12; ++i)
        if (Nazwy_miesiecy.at(i) == nazwa) return i;
    return 0;
}

QString Granica_miesiaca(const QString& miesiac, int rok, const QString& ktory) {
    const int numer = Numer_miesiaca(miesiac);
    if (numer == 0) return QString();
    // "P" asks for the first day, any other value for the last: "Luty" of 2024 then gives
    // "2024-02-29".
    const int dzien = ktory == u"P" ? 1 : Dni_miesiaca(numer, rok);
    return QString::number(rok) + u'-' + Dwie_cyfry(numer) + u'-' + Dwie_cyfry(dzien);
}

QString Formatuj_kwote(const QString& tekst) {
    if (tekst.isEmpty()) return QStringLiteral("0,00");
    QString s = tekst;
    const qsizetype p = s.indexOf(u',');
    if (p >= 0) {
        // Digits after the comma: "12,5" is filled up to "12,50", and "12,345" is cut, not
        // rounded, to "12,34". A bare "12," passes both branches and gets its zeros from the
        // endsWith test below.
        const qsizetype po = s.size() - p - 1;
        if (po == 1)
            s += u'0';
        else if (po > 2)
            s.truncate(p + 3);
    } else {
        s += u",00";
    }
    if (s.endsWith(u',')) s += u"00";
    return s;
}

QString Formatuj_kwote_4(const QString& tekst) {
    if (tekst.isEmpty()) return QStringLiteral("0,0000");
    QString s = tekst;
    const qsizetype p = s.indexOf(u',');
    if (p < 0) return s + QStringLiteral(",0000");
    const qsizetype po = s.size() - p - 1;
    // "1,23456" is cut to "1,2345" and "1,5" gets three zeros; with exactly four digits nothing is
    // added.
    if (po > 4)
        s.truncate(p + 5);
    else
        s += QString(4 - po, u'0');
    return s;
}

QString Kwota_z_liczby(double wartosc) { return Kwota::z_liczby(wartosc).tekst(); }

QString Liczba_sql(const QString& tekst) {
    QString s = tekst;
    const qsizetype p = s.indexOf(u',');
    if (p >= 0) s[p] = u'.';
    return s;
}

QString Liczba_z_bazy(const QString& tekst) {
    QString s = tekst;
    // Zeros are dropped only after a decimal point, otherwise "100" would shrink to "1". "12.50"
    // becomes "12,5", and "3.00" loses its point too and becomes "3".
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    return s.replace(u'.', u',');
}
