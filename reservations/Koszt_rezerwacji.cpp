/*
 * Prices a reservation from the values a form holds. Kod_rozliczenia turns the method's text into
 * a one-letter code, and Koszt_zakwaterowania branches on it: persons times nights, room prices
 * times nights, or a fixed amount. Koszt_rezerwacji adds the board charge on top. Room prices are
 * multiplied by 100 and summed in SQL, so the arithmetic here is done on whole grosze.
 */
#include "reservations/Koszt_rezerwacji.h"

#include "core/Teksty.h"
#include "guests_rooms/Wolne_pokoje.h"
#include "reservations/Wyzywienie.h"

#include <algorithm>

const QStringList& Metody_rozliczenia() {
    static const QStringList m = {QStringLiteral("brak"), QStringLiteral("wg osobonoclegów"),
                                  QStringLiteral("wg cen pokoi"), QStringLiteral("cena ustalona")};
    return m;
}

QString Kod_rozliczenia(const QString& metoda) {
    // The codes are tied to positions in Metody_rozliczenia, so reordering that list changes the
    // code a text gets.
    if (metoda == Metody_rozliczenia()[1]) return QStringLiteral("T");
    if (metoda == Metody_rozliczenia()[2]) return QStringLiteral("N");
    if (metoda == Metody_rozliczenia()[3]) return QStringLiteral("C");
    return QStringLiteral("B");
}

bool Metoda_z_cena(const QString& metoda) {
    const QString k = Kod_rozliczenia(metoda);
    return k == "T" || k == "C";
}

Metoda_formularza Metoda_domyslna(const QString& ustawienie, double cena_osnoc) {
    Metoda_formularza m;
    m.cena = QStringLiteral("0,00");
    if (ustawienie == "T") {
        m.metoda = Metody_rozliczenia()[1];
        m.cena = Kwota::z_liczby(cena_osnoc).tekst();
    } else if (ustawienie == "N") {
        m.metoda = Metody_rozliczenia()[2];
    } else if (ustawienie == "C") {
        m.metoda = Metody_rozliczenia()[3];
    } else {
        m.metoda = Metody_rozliczenia()[0];
    }
    // Derived from the chosen method, so the price field is open for 'T' and 'C' and closed for
    // 'N' and 'B'.
    m.cena_wlaczona = Metoda_z_cena(m.metoda);
    return m;
}

Kwota Koszt_pokoi_rezerwacji(Stanowisko& st, const QString& przyjazd, const QString& wyjazd, int grupa) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select cast(sum(P.%1 * 100) as bigint) SUMA from L_POZREZ W"
                            " join L_POKOJE P on P.NR_POK = W.NR_POK where W.KOMP = :KOMP")
                 .arg(wolne_pokoje::Kolumna_ceny_brutto(std::clamp(grupa, 1, 9))));
    q.bind(QStringLiteral("KOMP"), st.komp);
    q.open();
    // A sum over no rooms still returns one row, holding null, so both the empty and the null case
    // become 0.
    const qint64 suma = q.isEmpty() || q.isNull(QStringLiteral("SUMA")) ? 0 : q.asInt(QStringLiteral("SUMA"));
    return Kwota::z_groszy(qint64(Liczba_dni(przyjazd, wyjazd)) * suma);
}

Kwota Koszt_pokoi(Stanowisko& st, const QString& przyjazd, const QString& wyjazd, int grupa, const QList<int>& pokoje) {
    // An empty list would produce "in ()", which is not valid SQL.
    if (pokoje.isEmpty()) return {};
    QStringList numery;
    for (int p : pokoje) numery << QString::number(p);
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select cast(sum(%1 * 100) as bigint) SUMA from L_POKOJE where NR_POK in (%2)")
                 .arg(wolne_pokoje::Kolumna_ceny_brutto(std::clamp(grupa, 1, 9)), numery.join(u',')));
    q.open();
    const qint64 suma = q.isEmpty() || q.isNull(QStringLiteral("SUMA")) ? 0 : q.asInt(QStringLiteral("SUMA"));
    return Kwota::z_groszy(qint64(Liczba_dni(przyjazd, wyjazd)) * suma);
}

Kwota Koszt_zakwaterowania(Stanowisko& st, const Dane_kosztu& d) {
    const QString kod = Kod_rozliczenia(d.metoda);
    // Three nights for two adults and one child at 50,00 give 3 * 3 * 5000 = 45000 grosze, or
    // 450,00. Widening the nights first keeps the whole product in 64 bits.
    if (kod == "T")
        return Kwota::z_groszy(qint64(Liczba_dni(d.przyjazd, d.wyjazd)) * (d.dorosli + d.dzieci) * d.cena.grosze());
    if (kod == "N") return Koszt_pokoi_rezerwacji(st, d.przyjazd, d.wyjazd, d.grupa);
    if (kod == "C") return d.cena;
    return {};
}

Kwota Koszt_rezerwacji(Stanowisko& st, const Dane_kosztu& d, bool kalkulacja_wyzywienia) {
    return Koszt_zakwaterowania(st, d) +
           Kwota::z_groszy(wyzywienie::Koszt_wyzywienia_gr(st, QStringLiteral("C"), kalkulacja_wyzywienia));
}
