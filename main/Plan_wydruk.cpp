/*
 * Collects what the printout of one month needs: first the rooms, then one query for each kind of
 * bar, all through the workstation's connection and transaction. Nothing is drawn or changed here.
 * The records are stored by kind, so the window can draw them in the order of Rodzaj_wydruku.
 */
#include "main/Plan_wydruk.h"

#include "core/Teksty.h"

// Month and day are padded to two digits, so month 3 and day 5 end the text in "-03-05". Without
// the zeros, comparing the texts would put month 10 before month 3.
QString Dzien_wydruku(int rok, int miesiac, int dzien) {
    return QStringLiteral("%1-%2-%3")
        .arg(rok)
        .arg(miesiac, 2, 10, QLatin1Char('0'))
        .arg(dzien, 2, 10, QLatin1Char('0'));
}

QString Wydruk_planu::Tytul() const {
    return Nazwy_miesiecy.value(miesiac) + QStringLiteral("   ") + QString::number(rok);
}

Wydruk_planu Czytaj_wydruk_planu(Stanowisko& st, int rok, int miesiac, int skala) {
    Wydruk_planu w;
    w.rok = rok;
    w.miesiac = miesiac;
    w.skala = skala;
    w.dzis = Data_dzis();
    w.teraz = Czas_teraz();
    const QString pierwszy = Dzien_wydruku(rok, miesiac, 1);
    const QString ostatni = Dzien_wydruku(rok, miesiac, 31);

    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(TPlan_model::Sql_pokoi());
    q.open();
    for (int i = 0, n = q.fetchAll(); i < n; ++i, q.next())
        w.pokoje.push_back({int(q.asInt(QStringLiteral("NR_POK"))), int(q.asInt(QStringLiteral("MIEJSCA")))});
    q.close();

    // The date test picks every record that overlaps the month, not just those starting in it: a
    // stay from the end of February to the 2nd of March is read for both months.
    const QString rez = QStringLiteral(
        "select L_POKREZ.NR_POK,L_REZERWA.DATA_ROZ,L_REZERWA.DATA_ZAK"
        " from L_REZERWA inner join L_POKREZ on L_REZERWA.ID_REZ = L_POKREZ.ID_REZ"
        " where L_REZERWA.ARCH = 'N' and L_REZERWA.POTWIERDZ = '%1'"
        " and L_REZERWA.DATA_ZAK >= :P and L_REZERWA.DATA_ROZ <= :O"
        " order by L_POKREZ.NR_POK,L_REZERWA.DATA_ROZ");
    const QString pob = QStringLiteral(
        "select L_OBSADA.NR_POK,L_POBYT.DATA_ROZ,L_POBYT.DATA_ZAK"
        " from L_POBYT inner join L_OBSADA on L_POBYT.ID_PB = L_OBSADA.ID_PB"
        " where L_OBSADA.POZ = 1 and %1"
        " and L_POBYT.DATA_ZAK >= :P and L_POBYT.DATA_ROZ <= :O"
        " order by L_OBSADA.NR_POK,L_POBYT.DATA_ROZ");
    const QString bez = QStringLiteral(
        "select NR_POK,DATA_ROZ,DATA_ZAK from L_BEZCZYN where %1"
        " and DATA_ZAK >= :P and DATA_ROZ <= :O order by NR_POK,DATA_ROZ");
    // The position in this array is the kind: entry r fills w.rekordy[r]. The entries must
    // therefore follow the order of Rodzaj_wydruku, and a new kind needs its place in both.
    const QString sql[Liczba_rodzajow_wydruku] = {
        rez.arg(QStringLiteral("Nie")),
        rez.arg(QStringLiteral("Tak")),
        // As on the screen: a checked-out stay is over.
        pob.arg(QStringLiteral("L_POBYT.ARCH = 'N'")),
        pob.arg(QStringLiteral("L_POBYT.ARCH = 'T'")),
        bez.arg(QStringLiteral("NR_POK <> 0")),
        bez.arg(QStringLiteral("NR_POK = 0")),
    };
    for (int r = 0; r < Liczba_rodzajow_wydruku; ++r) {
        q.setSql(sql[r]);
        q.clearBindings();
        q.bind(QStringLiteral("P"), pierwszy);
        q.bind(QStringLiteral("O"), ostatni);
        q.open();
        for (int i = 0, n = q.fetchAll(); i < n; ++i, q.next())
            w.rekordy[r].push_back({int(q.asInt(QStringLiteral("NR_POK"))), q.asString(QStringLiteral("DATA_ROZ")),
                                    q.asString(QStringLiteral("DATA_ZAK")), QString()});
        q.close();
    }
    return w;
}
