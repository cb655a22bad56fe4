/*
 * Checks raw request bytes and turns them into a typed job, or makes them readable for the log. A
 * job starts as Bledne and gets its kind only once its whole form has passed, so an early return
 * is a refusal.
 */
#include "fiscal_server/Zadanie.h"

#include <QDate>

namespace {

bool Data_poprawna(const QByteArray& tekst) {
    if (tekst.size() != 10 || tekst[4] != '-' || tekst[7] != '-') return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (tekst[i] < '0' || tekst[i] > '9') return false;
    // The digit and dash checks fix the form; QDate then refuses days that do not exist, such as
    // 2023-02-30.
    return QDate::fromString(QString::fromLatin1(tekst), QStringLiteral("yyyy-MM-dd")).isValid();
}

}  // namespace

Zadanie Rozpoznaj_zadanie(const QByteArray& tekst) {
    Zadanie z;
    if (tekst.isEmpty()) return z;
    const char pierwszy = tekst[0];
    if (pierwszy == 'd') {
        if (tekst.size() == 1) z.rodzaj = Zadanie::Rodzaj::Raport_dobowy;
        return z;
    }
    if (pierwszy == 'p' || pierwszy == 'k') {
        if (tekst.size() != 22 || tekst[11] != 'x') return z;
        const QByteArray od = tekst.mid(1, 10), do_ = tekst.mid(12, 10);
        if (!Data_poprawna(od) || !Data_poprawna(do_)) return z;
        z.rodzaj = Zadanie::Rodzaj::Raport_okresowy;
        z.data_od = od;
        z.data_do = do_;
        z.flaga = pierwszy == 'k' ? 1 : 0;
        return z;
    }
    const bool stan = pierwszy == 's';
    const QByteArray liczba = stan ? tekst.mid(1) : tekst;
    // Ten digits at most keep the sum far below the qint64 limit, so 2147483648 is still counted
    // exactly and then refused by the range check.
    if (liczba.isEmpty() || liczba.size() > 10) return z;
    qint64 klucz = 0;
    for (char c : liczba) {
        if (c < '0' || c > '9') return z;
        klucz = klucz * 10 + (c - '0');
    }
    if (klucz < 1 || klucz > 2147483647) return z;
    z.rodzaj = stan ? Zadanie::Rodzaj::Stan : Zadanie::Rodzaj::Paragon;
    z.klucz = int(klucz);
    return z;
}

QString Tekst_do_dziennika(const QByteArray& tekst) {
    QString wynik;
    for (char c : tekst) {
        // A plain char may be signed; as unsigned, byte 0xC5 compares as 197 and is written as
        // <c5>.
        const unsigned char b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F)
            wynik += QChar(b);
        else
            wynik += QStringLiteral("<%1>").arg(b, 2, 16, QChar('0'));
    }
    return wynik;
}
