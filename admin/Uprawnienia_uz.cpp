/*
 * Supplies a rights editor with users and recorded state, and saves its result to BLOKADA_A,
 * BLOKADA_B and BLOKADA_C. The first letter of a right's column name decides its table, both when
 * the state is recorded and when it is written. The recorded state is handed back at saving and
 * compared there, so changes made elsewhere stop the save before the first update.
 */
#include "admin/Uprawnienia_uz.h"

#include "core/Uprawnienia.h"
#include "platform/messages/Odmowa.h"
#include "platform/messages/SilentAbort.h"

#include <QStringList>

std::vector<Uzytkownik_uprawnien> Uzytkownicy_uprawnien(Stanowisko& st) {
    std::vector<Uzytkownik_uprawnien> w;
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select KOD_UZYT, NAME from UZYTKOWNICY where KOD_UZYT <> ' ' and KOD_UZYT <> :ADM"));
    q.bind(QStringLiteral("ADM"), Kod_administratora);
    q.open();
    for (; !q.eof(); q.next())
        w.push_back({q.asString(QStringLiteral("KOD_UZYT")), q.asString(QStringLiteral("NAME"))});
    return w;
}

QString Funkcja_uzytkownika(Stanowisko& st, const QString& kod) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select STATUS from UZYTKOWNICY where KOD_UZYT = :KOD"));
    q.bind(QStringLiteral("KOD"), kod);
    q.open();
    return q.isEmpty() ? QString() : q.asString(QStringLiteral("STATUS"));
}

Odczyt_formularza Czytaj_prawa_do_edycji(Stanowisko& st, const QString& kod) {
    st.transakcja.ensureStarted();
    Odczyt_formularza o;
    // The first character selects the table: "C27" is a column of BLOKADA_C. The columns come from
    // Prawa(), so a right added there is both compared here and written by Zapisz_prawa.
    for (const QChar tabela : {u'A', u'B', u'C'}) {
        QStringList kolumny;
        for (const Prawo& p : Prawa())
            if (QLatin1Char(p.kolumna[0]) == tabela) kolumny << QLatin1String(p.kolumna);
        const QString nazwa = QStringLiteral("BLOKADA_%1").arg(tabela);
        o.Czytaj(st, nazwa, nazwa, QStringLiteral("hash(KOD_UZYT)"), QStringLiteral("KOD_UZYT = :KOD"),
                 {{QStringLiteral("KOD"), kod}}, {}, kolumny);
    }
    return o;
}

void Zapisz_prawa(Stanowisko& st, const QString& kod, const QSet<QString>& prawa, const Odczyt_formularza* odczyt) {
    // Comes before any database work; the code below relies on this call not returning.
    if (kod == Kod_administratora) msg::abortSilently();
    st.transakcja.ensureStarted();
    // Who the refusals name: the user's name, his code when he has none.
    QString nazwa = kod.trimmed();
    {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral("select NAME from UZYTKOWNICY where KOD_UZYT = :KOD"));
        q.bind(QStringLiteral("KOD"), kod);
        q.open();
        if (!q.isEmpty() && !q.asString(QStringLiteral("NAME")).trimmed().isEmpty())
            nazwa = q.asString(QStringLiteral("NAME")).trimmed();
    }
    const QString zmienione = QStringLiteral(
                                  "Uprawnienia użytkownika %1 zostały w międzyczasie zmienione na innym stanowisku. "
                                  "Otwórz okno ponownie !")
                                  .arg(nazwa);
    // Without odczyt the comparison is skipped and the rights are simply overwritten. The callback
    // chooses the text: a vanished row means the user was deleted, any other difference that his
    // rights were changed.
    if (odczyt)
        odczyt->Sprawdz(
            st,
            [&](const std::vector<Roznica_odczytu>& r) {
                for (const Roznica_odczytu& d : r)
                    if (!d.zniknione.empty()) return QStringLiteral("Tego użytkownika już nie ma !");
                return zmienione;
            },
            QStringLiteral("Uprawnienia użytkownika %1 są właśnie zapisywane na innym stanowisku. Spróbuj ponownie za "
                           "chwilę.")
                .arg(nazwa));
    // With only "A1" in prawa, the first update sets A1 = '1' and every other A column = '0'. A
    // right missing from the set is taken away, so callers must pass the full set, not just the
    // changes.
    for (const QChar tabela : {u'A', u'B', u'C'}) {
        QStringList pola;
        for (const Prawo& p : Prawa()) {
            const QString kolumna = QLatin1String(p.kolumna);
            if (kolumna.at(0) != tabela) continue;
            pola << kolumna + (prawa.contains(kolumna) ? QStringLiteral(" = '1'") : QStringLiteral(" = '0'"));
        }
        // No row updated means the user's row in this table is gone; the refusal comes before the
        // remaining tables are written.
        if (Chroniony_zapis(zmienione, [&] {
                return Wykonaj(
                    st,
                    QStringLiteral("update BLOKADA_%1 set %2 where KOD_UZYT = :KOD").arg(tabela).arg(pola.join(", ")),
                    {{"KOD", kod}});
            }) == 0)
            msg::odmow(QStringLiteral("Tego użytkownika już nie ma !"));
    }
}
