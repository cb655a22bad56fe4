/*
 * Collects the bar charges and telephone calls of one stay into the work tables TEMP_11 and
 * TEMP_12, from which they are then summed and listed. KOMP marks the rows of each workstation, so
 * several can work side by side. Zbierz_bar or Zbierz_tel has to run before the matching sum or
 * list query, which otherwise shows what was collected earlier.
 */
#include "services/Zawartosc_pobytu.h"

#include "core/Zaokraglanie.h"

namespace uslugi {

namespace {

void zbierz(Stanowisko& st, const QString& tabela, const QString& procedura, int id_pb) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    // The workstation's former rows go first, or the sum could cover two stays. The table name is
    // joined into the text because SQL parameters can carry only values.
    q.setSql("delete from " + tabela + " where KOMP = :KOMP");
    q.bind("KOMP", st.komp);
    q.execute();
    db::executeProcedure(
        st.polaczenie, st.transakcja, procedura,
        {{"A", id_pb}, {"B", 0}, {"C", 0}, {"POM1", st.komp}, {"POM2", QString()}, {"POM3", QString()}});
}

Kwota suma(Stanowisko& st, const QString& sql) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(sql);
    q.bind("KOMP", st.komp);
    q.open();
    // A sum over no rows is null in SQL, so a stay without charges gives a default Kwota.
    return q.isNull("S") ? Kwota() : Kwota::z_pola(q, "S");
}

}  // namespace

void Zbierz_bar(Stanowisko& st, int id_pb, bool archiwum) {
    zbierz(st, "TEMP_11", archiwum ? "KOP_ARCH_ZAWART_BAR" : "KOP_BAZA_ZAWART_BAR", id_pb);
}

void Zbierz_tel(Stanowisko& st, int id_pb, bool archiwum) {
    zbierz(st, "TEMP_12", archiwum ? "KOP_ARCH_ZAWART_TEL" : "KOP_BAZA_ZAWART_TEL", id_pb);
}

// Summed exactly by the database: the columns are scaled numbers.
Kwota Suma_baru(Stanowisko& st) { return suma(st, "select sum(WART_B) as S from TEMP_11 where KOMP = :KOMP"); }

Kwota Suma_telefonow(Stanowisko& st) { return suma(st, "select sum(KOSZT) as S from TEMP_12 where KOMP = :KOMP"); }

QString Sql_zawartosc_bar() { return "select * from TEMP_11 where KOMP = :KOMP order by NR_PARAG, DATA_BAR, GODZ_BAR"; }

QString Sql_zawartosc_tel() { return "select * from TEMP_12 where KOMP = :KOMP order by NR_POK, DATA_TEL, GODZ_TEL"; }

}  // namespace uslugi
