#include "services/Zawartosc_pobytu.h"

#include "core/Zaokraglanie.h"

namespace uslugi {

namespace {

void zbierz(Stanowisko& st, const QString& tabela, const QString& procedura, int id_pb) {
    Wykonaj(st, "delete from " + tabela + " where KOMP = :KOMP", {{"KOMP", st.komp}});
    Procedura(st, procedura, id_pb, 0, 0, st.komp);
}

}  // namespace

void Zbierz_bar(Stanowisko& st, int id_pb, bool archiwum) {
    zbierz(st, "TEMP_11", archiwum ? "KOP_ARCH_ZAWART_BAR" : "KOP_BAZA_ZAWART_BAR", id_pb);
}

void Zbierz_tel(Stanowisko& st, int id_pb, bool archiwum) {
    zbierz(st, "TEMP_12", archiwum ? "KOP_ARCH_ZAWART_TEL" : "KOP_BAZA_ZAWART_TEL", id_pb);
}

// Summed exactly by the database: the columns are scaled numbers.
Kwota Suma_baru(Stanowisko& st) {
    return Suma_kwot(st, "select sum(WART_B) from TEMP_11 where KOMP = :KOMP", {{"KOMP", st.komp}});
}

Kwota Suma_telefonow(Stanowisko& st) {
    return Suma_kwot(st, "select sum(KOSZT) from TEMP_12 where KOMP = :KOMP", {{"KOMP", st.komp}});
}

QStringList Numery_pokoi_pobytu(Stanowisko& st, int id_pb) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql("select NR_POK from L_OBSADA where ID_PB = :PB and POZ = 1 order by NR_POK");
    q.bind("PB", id_pb);
    QStringList p;
    for (q.open(); !q.eof(); q.next()) p << q.asString("NR_POK");
    return p;
}

QString Sql_zawartosc_bar() { return "select * from TEMP_11 where KOMP = :KOMP order by NR_PARAG, DATA_BAR, GODZ_BAR"; }

QString Sql_zawartosc_tel() { return "select * from TEMP_12 where KOMP = :KOMP order by NR_POK, DATA_TEL, GODZ_TEL"; }

}  // namespace uslugi
