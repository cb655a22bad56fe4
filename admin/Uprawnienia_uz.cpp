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

void Zapisz_prawa(Stanowisko& st, const QString& kod, const QSet<QString>& prawa) {
    if (kod == Kod_administratora) msg::abortSilently();
    for (const QChar tabela : {u'A', u'B', u'C'}) {
        QStringList pola;
        for (const Prawo& p : Prawa()) {
            const QString kolumna = QLatin1String(p.kolumna);
            if (kolumna.at(0) != tabela) continue;
            pola << kolumna + (prawa.contains(kolumna) ? QStringLiteral(" = '1'") : QStringLiteral(" = '0'"));
        }
        if (Wykonaj(st,
                    QStringLiteral("update BLOKADA_%1 set %2 where KOD_UZYT = :KOD").arg(tabela).arg(pola.join(", ")),
                    {{"KOD", kod}}) == 0)
            msg::odmow(QStringLiteral("Tego użytkownika już nie ma !"));
    }
}
