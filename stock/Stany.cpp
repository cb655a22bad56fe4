/*
 * Brings the stock of goods in line with a document that is being saved, using the difference
 * between its work lines (TEMP_01, or TEMP_02 for a correction) and its lines stored in L_POZDOK.
 * Two helpers do the work for both cases; the public functions only choose the list of goods and
 * the quantity expression, which are passed as SQL text. The stored lines are one half of the
 * difference, so the move and then the below-zero check have to run before the save replaces them.
 */
#include "stock/Stany.h"

#include "core/Bledy_bazy.h"
#include "core/Dokumenty.h"
#include "platform/messages/Odmowa.h"

#include <chrono>

#include <vector>

namespace {

// The goods of `towary_sql` (their keys, in key order, so two saves lock the goods rows one way
// round), each moved by znak times the difference of the work quantity `nowe` and the stored one,
// computed by the database on the exact quantities.
void przesun_stany(Stanowisko& st, int id_dok, int znak, const QString& towary_sql, const QString& nowe) {
    const db::Params p{{"KOMP", st.komp}, {"ID_DOK", id_dok}};
    std::vector<qint64> towary;
    {
        // The keys are all read into the vector and the query is closed before the first update.
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(towary_sql);
        q.bind(p);
        q.open();
        for (int n = q.fetchAll(), i = 0; i < n; ++i) towary.push_back(q.value(i, 0).toLongLong());
    }
    const QString stare = QStringLiteral(
        "coalesce((select sum(P.ILOSC) from L_POZDOK P where P.ID_DOK = :ID_DOK and P.ID_TW = :ID_TW), 0)");
    // With 5 in the work lines and 3 stored, znak -1 lowers the stock by 2 and znak 1 raises it by
    // 2. A good dropped from the document has a work quantity of 0, so its whole stored quantity
    // is reversed.
    const QString sql = QStringLiteral(
                            "update L_TOWARY set STAN_TW = coalesce(STAN_TW, 0) + :ZNAK * (%1 - %2) "
                            "where ID_TW = :ID_TW and TYP_TW in ('T', 'X') and %1 <> %2")
                            .arg(nowe, stare);
    for (qint64 id_tw : towary)
        Wykonaj(st, sql, {{"KOMP", st.komp}, {"ID_DOK", id_dok}, {"ID_TW", id_tw}, {"ZNAK", znak}});
}

// The goods of `towary_sql` whose work quantity `nowe` differs from the stored one in the way
// that took stock down (znak as the move's) and whose stock is below zero now.
bool ponizej_zera(Stanowisko& st, int id_dok, int znak, const QString& towary_sql, const QString& nowe) {
    const QString stare = QStringLiteral(
        "coalesce((select sum(P.ILOSC) from L_POZDOK P where P.ID_DOK = :ID_DOK and P.ID_TW = W.ID_TW), 0)");
    // An issue raised from 3 to 5 gives -1 * (5 - 3) = -2, so the good is tested; lowered from 3
    // to 1 it gives 2 and is passed over. An edit that returns goods is therefore not stopped by
    // stock that was already below zero.
    return Liczba(st,
                  QStringLiteral("select count(*) from L_TOWARY W where W.TYP_TW in ('T', 'X') and"
                                 " coalesce(W.STAN_TW, 0) < 0 and W.ID_TW in (%1) and :ZNAK * (%2 - %3) < 0")
                      .arg(towary_sql, nowe, stare),
                  {{"KOMP", st.komp}, {"ID_DOK", id_dok}, {"ZNAK", znak}}) > 0;
}

// The stored lines are included so that goods removed in the edit are moved back too; union drops
// repeats, so a good on several lines is listed once.
const QString Towary_zmiany = QStringLiteral(
    "select ID_TW from TEMP_01 where KOMP = :KOMP and ID_TW is not null union "
    "select ID_TW from L_POZDOK where ID_DOK = :ID_DOK and ID_TW is not null");
// The conditions on NR_POZ and NR_POZ_KOR must stay the same as in Ilosc_korekty, or the list and
// the quantities would cover different rows.
const QString Towary_korekty = QStringLiteral(
    "select ID_TW from TEMP_02 where KOMP = :KOMP and NR_POZ <> 0 and NR_POZ_KOR > 0 and ID_TW is not null union "
    "select ID_TW from L_POZDOK where ID_DOK = :ID_DOK and ID_TW is not null");
// %1 takes the good's key: :ID_TW in the update of a single good, W.ID_TW in the check that tests
// them all in one statement.
const QString Ilosc_zmiany =
    QStringLiteral("coalesce((select sum(T.ILOSC) from TEMP_01 T where T.KOMP = :KOMP and T.ID_TW = %1), 0)");
const QString Ilosc_korekty = QStringLiteral(
    "coalesce((select sum(T.ILOSC_2) from TEMP_02 T where T.KOMP = :KOMP and T.NR_POZ <> 0 and T.NR_POZ_KOR > 0 "
    "and T.ID_TW = %1), 0)");

}  // namespace

bool Zmiana_ponizej_zera(Stanowisko& st, int id_dok, int znak) {
    return ponizej_zera(st, id_dok, znak, Towary_zmiany, Ilosc_zmiany.arg(QStringLiteral("W.ID_TW")));
}

bool Zmiana_korekty_ponizej_zera(Stanowisko& st, int id_dok, int znak) {
    return ponizej_zera(st, id_dok, znak, Towary_korekty, Ilosc_korekty.arg(QStringLiteral("W.ID_TW")));
}

void Przesun_stany_o_zmiane(Stanowisko& st, int id_dok, int znak) {
    // The order is added here and not in the constant, because the check puts the same list inside
    // an in (...), where order has no use.
    przesun_stany(st, id_dok, znak, Towary_zmiany + QStringLiteral(" order by 1"),
                  Ilosc_zmiany.arg(QStringLiteral(":ID_TW")));
}

void Przesun_stany_korekty(Stanowisko& st, int id_dok, int znak) {
    przesun_stany(st, id_dok, znak, Towary_korekty + QStringLiteral(" order by 1"),
                  Ilosc_korekty.arg(QStringLiteral(":ID_TW")));
}

void Zablokuj_towary(Stanowisko& st, int id_dok) { Zablokuj_towary_dokumentu(st, id_dok); }

// Counts the goods that fall short, so no work lines means true. With stock 2 and 3 stored, 5 is
// covered (2 + 3 - 5 = 0) and 6 is not. It expects stock that has not been moved yet: after the
// move the stored lines would be counted back a second time.
bool Stany_pokrywaja_wydanie(Stanowisko& st, int id_dok) {
    return Liczba(st,
                  QStringLiteral(
                      "select count(*) from L_TOWARY W where W.TYP_TW = 'T' and W.ID_TW in "
                      "(select ID_TW from TEMP_01 where KOMP = :KOMP and NR_POZ <> 0) and coalesce(W.STAN_TW, 0)"
                      " + coalesce((select sum(P.ILOSC) from L_POZDOK P where P.ID_DOK = :ID_DOK and P.ID_TW = "
                      "W.ID_TW), 0)"
                      " - (select sum(T.ILOSC) from TEMP_01 T where T.KOMP = :KOMP and T.NR_POZ <> 0 and T.ID_TW = "
                      "W.ID_TW)"
                      " < 0"),
                  {{"KOMP", st.komp}, {"ID_DOK", id_dok}}) == 0;
}
