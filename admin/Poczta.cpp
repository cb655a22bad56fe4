/*
 * Writes, lists and removes internal mail rows in L_POCZTA. Sending turns the chosen recipient
 * into one or more inserts, while the two box queries are only SQL text that still needs :KOD
 * bound. Both kinds of removal share one helper that picks update or delete from the stored
 * STATUS, so neither box has to know what the other side did.
 */
#include "admin/Poczta.h"

#include "platform/messages/Odmowa.h"

namespace {
// %1 is the column of the other party, %2 the column matched to :KOD, %3 the status that keeps a
// row in this box alone. The left join keeps messages whose other party is no longer in
// UZYTKOWNICY; their NAME is null.
const QString Wybor_pocztowy = QStringLiteral(
    "select L_POCZTA.*, UZYTKOWNICY.NAME from L_POCZTA left join UZYTKOWNICY on L_POCZTA.%1 = "
    "UZYTKOWNICY.KOD_UZYT where %2 = :KOD and L_POCZTA.STATUS in ('W', '%3') "
    "order by L_POCZTA.DATA_NAD desc, L_POCZTA.GODZ_NAD desc, UZYTKOWNICY.NAME");

void wstaw(Stanowisko& st, const QString& odbiorca, const QString& tekst, const QString& data, const QString& godzina) {
    Wykonaj(st,
            QStringLiteral("insert into L_POCZTA (NAD, ODB, DATA_NAD, GODZ_NAD, DATA_ODB, GODZ_ODB, MES, STATUS) "
                           "values (:NAD, :ODB, :DATA, :GODZ, '', '', :MES, 'W')"),
            {{"NAD", st.kod_uzytkownika}, {"ODB", odbiorca}, {"DATA", data}, {"GODZ", godzina}, {"MES", tekst}});
}

void usun(Stanowisko& st, qint64 id, const char* z_obu, const char* drugi) {
    const db::Params p = {{"ID", id}};
    // The update tests STATUS itself. From the inbox, a 'W' becomes 'N' and the work ends; an 'O'
    // gives 0 rows here and is deleted below.
    if (Wykonaj(st, QStringLiteral("update L_POCZTA set STATUS = '%1' where ID_MES = :ID and STATUS = 'W'").arg(z_obu),
                p) > 0)
        return;
    Wykonaj(st, QStringLiteral("delete from L_POCZTA where ID_MES = :ID and STATUS = '%1'").arg(drugi), p);
}
}  // namespace

std::vector<Adresat> Adresaci(Stanowisko& st) {
    std::vector<Adresat> a;
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select KOD_UZYT, NAME from UZYTKOWNICY where KOD_UZYT <> ' ' and KOD_UZYT <> :KOD"));
    q.bind(QStringLiteral("KOD"), st.kod_uzytkownika);
    q.open();
    for (; !q.eof(); q.next())
        a.push_back({q.asString(QStringLiteral("NAME")), q.asString(QStringLiteral("KOD_UZYT"))});
    a.push_back({Adresat_nastepny, {}});
    a.push_back({Adresat_wszyscy, {}});
    return a;
}

int Wyslij_wiadomosc(Stanowisko& st, const Adresat& adresat, const QString& tekst, const QString& data,
                     const QString& godzina) {
    if (adresat.nazwa.isEmpty()) msg::odmow(QStringLiteral("Musisz wybrać adresata wiadomości !"));
    // The empty code matters: a real user who bears this name has a code and is served by the last
    // branch.
    if (adresat.nazwa == Adresat_nastepny && adresat.kod.isEmpty()) {
        wstaw(st, QString(), tekst, data, godzina);
        return 1;
    }
    if (adresat.nazwa == Adresat_wszyscy && adresat.kod.isEmpty()) {
        int n = 0;
        for (const Adresat& a : Adresaci(st)) {
            if (a.kod.isEmpty()) continue;
            wstaw(st, a.kod, tekst, data, godzina);
            ++n;
        }
        return n;
    }
    // The user is counted anew because the list may be out of date. odmow must not return, or the
    // insert below would still run.
    if (adresat.kod.isEmpty() || Liczba(st, QStringLiteral("select count(*) from UZYTKOWNICY where KOD_UZYT = :KOD"),
                                        {{"KOD", adresat.kod}}) == 0)
        msg::odmow(QStringLiteral("Nie ma już takiego użytkownika !"));
    wstaw(st, adresat.kod, tekst, data, godzina);
    return 1;
}

QString Zapytanie_odebranych() { return Wybor_pocztowy.arg("NAD", "L_POCZTA.ODB", "O"); }

QString Zapytanie_wyslanych() { return Wybor_pocztowy.arg("ODB", "L_POCZTA.NAD", "N"); }

void Usun_odebrana(Stanowisko& st, qint64 id_mes) { usun(st, id_mes, "N", "O"); }

void Usun_wyslana(Stanowisko& st, qint64 id_mes) { usun(st, id_mes, "O", "N"); }
