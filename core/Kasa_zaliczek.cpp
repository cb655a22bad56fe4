/*
 * Chooses the kind of a cash or bank row and inserts that row into L_KASA for an advance or its
 * refund. Ksieguj_zaliczke books z.typ as it stands, so the caller settles the kind first, for
 * which Rodzaj_kasy serves. The numbering, the settings query and the insert share the
 * workstation's state, and the last two run in its transaction.
 */
#include "core/Kasa_zaliczek.h"

#include "core/Numeracja.h"

QString Rodzaj_kasy(bool wplata, const QString& forma) {
    const bool gotowka = forma == Forma_gotowka;
    if (wplata) return gotowka ? QStringLiteral("KP") : QStringLiteral("BP");
    return gotowka ? QStringLiteral("KW") : QStringLiteral("BW");
}

int Ksieguj_zaliczke(Stanowisko& st, const Zaliczka_kasy& z, const QString& dzis, const QString& czas) {
    const int nr = numeracja::Nastepny_nr_kasy(st, z.typ, dzis);
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select DODATKI_2 from SYSTEM"));
    q.open();
    // A SYSTEM table without a row is accepted and leaves dodatek as a default QString.
    const QString dodatek = q.isEmpty() ? QString() : q.asString(QStringLiteral("DODATKI_2")).trimmed();
    q.close();
    q.setSql(QStringLiteral(
        "insert into L_KASA (ROK, MIESIAC, ID_REZ, ID_PB, TYP_DK, DATA, GODZ, NR_DK, CALY_NR_DK, ID_FI, WART,"
        " KOD_UZYT, TYTUL, P, ODB, UWAGI, ID_GO) values (:ROK, :MIESIAC, :ID_REZ, :ID_PB, :TYP, :DATA, :GODZ, :NR,"
        " :CALY, :FI, :WART, :KOD, :TYTUL, '', '', '', :GO) returning ID_KASA"));
    // ROK and MIESIAC are cut from dzis by position, characters 0-3 and 5-6, so the text has to be
    // in the form yyyy-MM-dd.
    q.bind({{QStringLiteral("ROK"), dzis.left(4).toInt()},
            {QStringLiteral("MIESIAC"), dzis.mid(5, 2).toInt()},
            {QStringLiteral("ID_REZ"), z.id_rez},
            {QStringLiteral("ID_PB"), z.id_pb},
            {QStringLiteral("TYP"), z.typ},
            {QStringLiteral("DATA"), dzis},
            {QStringLiteral("GODZ"), czas},
            {QStringLiteral("NR"), nr},
            {QStringLiteral("CALY"), numeracja::Pelny_numer(st.sposob_numeracji, QString::number(nr), dzis, dodatek)},
            {QStringLiteral("FI"), z.id_fi},
            {QStringLiteral("WART"), z.wart.parametr()},
            {QStringLiteral("KOD"), st.kod_uzytkownika},
            {QStringLiteral("TYTUL"), z.tytul.left(50)},
            {QStringLiteral("GO"), z.id_go}});
    q.execute();
    return int(q.asInt(QStringLiteral("ID_KASA")));
}
