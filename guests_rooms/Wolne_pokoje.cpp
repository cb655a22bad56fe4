#include "guests_rooms/Wolne_pokoje.h"

#include "core/Teksty.h"
#include "platform/messages/Odmowa.h"

#include <algorithm>

namespace wolne_pokoje {
namespace {

int grupa_cen(int grupa) { return grupa >= 1 && grupa <= 9 ? grupa : 1; }

// This workstation's chosen rooms (free and on the left), joined to the rooms.
// The area's chosen rooms that are free (ZN_POKOI: STR 'L', REZ 'W'), read from its few chosen
// rooms: the view itself would work out the marks of every room of the hotel.
const char* const kWybrane =
    " from ZN_WYBORU Z inner join L_POKOJE P on P.NR_POK = Z.NR_POK"
    " where Z.KOMP = :KOMP and Z.STR = 'L' and P.NR_POK <> 0"
    " and exists(select 1 from ZN_POKOI V where V.KOMP = Z.KOMP and V.NR_POK = Z.NR_POK and V.REZ = 'W')";

}  // namespace

QString Sql_zajetosci() {
    // The statement WOLNE_POKOJE_ZAJETE runs (sql/create/050_procedures.sql), word for word. It reads
    // the kept periods of every room (OKRESY_POKOI) near the period: those of up to 7 and up to 31
    // days along their first days, from that many days before the arrival to the departure, longer
    // ones (and those without proper dates) along their last days. Its bounds are worked out once
    // (WOLNE_POKOJE_GRANICE), not for every row. The other day's test is kept off its index ("|| ''").
    return QStringLiteral(
        "select O.NR_POK from OKRESY_POKOI O"
        " where O.KLASA = 1 and O.DATA_ROZ >= :OD7 and O.DATA_ROZ < :WYJ"
        " and O.DATA_ZAK || '' > iif(O.RODZAJ = 'R', cast(:PRZ as varchar(10)), cast(:OD as varchar(10)))"
        " and (:POTW = 0 or O.POTW = 1) and (cast(:REZ as integer) is null or O.RODZAJ <> 'R' or O.ID <> :REZ)"
        " and (cast(:PB as integer) is null or O.RODZAJ <> 'P' or O.ID <> :PB)"
        " union select O.NR_POK from OKRESY_POKOI O"
        " where O.KLASA = 2 and O.DATA_ROZ >= :OD31 and O.DATA_ROZ < :WYJ"
        " and O.DATA_ZAK || '' > iif(O.RODZAJ = 'R', cast(:PRZ as varchar(10)), cast(:OD as varchar(10)))"
        " and (:POTW = 0 or O.POTW = 1) and (cast(:REZ as integer) is null or O.RODZAJ <> 'R' or O.ID <> :REZ)"
        " and (cast(:PB as integer) is null or O.RODZAJ <> 'P' or O.ID <> :PB)"
        " union select O.NR_POK from OKRESY_POKOI O"
        " where O.KLASA = 3 and O.DATA_ZAK > :PRZ and O.DATA_ROZ || '' < :WYJ"
        " and O.DATA_ZAK || '' > iif(O.RODZAJ = 'R', cast(:PRZ as varchar(10)), cast(:OD as varchar(10)))"
        " and (:POTW = 0 or O.POTW = 1) and (cast(:REZ as integer) is null or O.RODZAJ <> 'R' or O.ID <> :REZ)"
        " and (cast(:PB as integer) is null or O.RODZAJ <> 'P' or O.ID <> :PB)"
        " order by 1");
}

db::Params Parametry_zajetosci(Stanowisko& st, const Okres_wyboru& o) {
    st.transakcja.ensureStarted();
    const QString dzis = o.dzis.isEmpty() ? Data_dzis() : o.dzis;
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select OD, OD7, OD31 from WOLNE_POKOJE_GRANICE(:PRZ, :DZIS)"));
    q.bind({{QStringLiteral("PRZ"), o.przyjazd}, {QStringLiteral("DZIS"), dzis}});
    q.open();
    db::Params p{{QStringLiteral("PRZ"), o.przyjazd},
                 {QStringLiteral("WYJ"), o.wyjazd},
                 {QStringLiteral("POTW"), o.overbooking == QLatin1String("N") ? 0 : 1},
                 {QStringLiteral("REZ"),
                  o.tryb == Edycja_rezerwacji || o.tryb == Nowy_pobyt ? QVariant(o.wybrana_rezerwacja) : QVariant()},
                 {QStringLiteral("PB"), o.tryb == Edycja_pobytu ? QVariant(o.wybrany_pobyt) : QVariant()}};
    for (const char* k : {"OD", "OD7", "OD31"}) p.emplace_back(QLatin1String(k), q.value(QLatin1String(k)));
    q.close();
    return p;
}

namespace {
// The caller's rooms (",101,102,") as its own transaction sees them: a unit of work that wrote its
// work list just before the search has not committed it yet.
QString pokoje_wywolujacego(Stanowisko& st, bool rezerwacja) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(rezerwacja ? QStringLiteral("select distinct NR_POK from L_POZREZ where KOMP = :KOMP")
                        : QStringLiteral("select distinct NR_POK from L_POZOB where KOMP = :KOMP and POZ = 1"
                                         " and NR_POK is not null"));
    q.bind(QStringLiteral("KOMP"), st.komp);
    q.open();
    QString lista = QStringLiteral(",");
    for (int i = 0, n = q.fetchAll(); i < n; ++i) lista += QString::number(q.value(i, 0).toInt()) + u',';
    return lista;
}
}  // namespace

int Wyznacz_wolne_pokoje(Stanowisko& st, const Okres_wyboru& o) {
    const bool rezerwacja = o.tryb == Nowa_rezerwacja || o.tryb == Edycja_rezerwacji;
    const bool bez_rezerwacji = o.tryb == Edycja_rezerwacji || o.tryb == Nowy_pobyt;
    // Without work open in the caller's transaction the snapshot reads the work list itself.
    const QVariant pokoje = st.transakcja.isActive() ? QVariant(pokoje_wywolujacego(st, rezerwacja)) : QVariant();
    // The taken rooms and the marks in one snapshot of their own, committed here: in read committed
    // one statement may meet a kept period after another workstation's commit removed it and its new
    // row before that commit, and the caller's unit has nothing left to write. The marks are rows of
    // this connection's session tables, which no other unit of work writes.
    db::Transaction migawka(st.polaczenie, db::Transaction::Mode::Snapshot);
    migawka.start();
    db::Query q(st.polaczenie, migawka);
    q.setSql(QStringLiteral(
        "select WOLNE from WOLNE_POKOJE_WYZNACZ(:KOMP, :PRZ, :WYJ, :DZIS, :POTW, :REZ, :PB, :LISTA, :POKOJE)"));
    q.bind({{QStringLiteral("KOMP"), st.komp},
            {QStringLiteral("PRZ"), o.przyjazd},
            {QStringLiteral("WYJ"), o.wyjazd},
            {QStringLiteral("DZIS"), o.dzis.isEmpty() ? Data_dzis() : o.dzis},
            {QStringLiteral("POTW"), o.overbooking == QLatin1String("N") ? 0 : 1},
            {QStringLiteral("REZ"), bez_rezerwacji ? QVariant(o.wybrana_rezerwacja) : QVariant()},
            {QStringLiteral("PB"), o.tryb == Edycja_pobytu ? QVariant(o.wybrany_pobyt) : QVariant()},
            {QStringLiteral("LISTA"), rezerwacja ? 1 : 2},
            {QStringLiteral("POKOJE"), pokoje}});
    q.open();
    const int wolne = q.value(0).toInt();
    q.close();
    migawka.commit();
    if (wolne == 0) msg::odmow(QString::fromUtf8(kBrak_wolnych));
    return wolne;
}

std::vector<Pokoj_wyboru> Pokoje(Stanowisko& st, bool wybrane, int grupa) {
    const int g = grupa_cen(grupa);
    db::Query q(st.polaczenie, st.transakcja);
    st.transakcja.ensureStarted();
    // The marks worked out once, the work area's period row (ZN_OKRESU) read once for all rooms,
    // and the rooms put in order here: sorted by the server, the joined period row would go into
    // the sort with every room, and looked up room by room it would be read once for each.
    q.setSql(
        QStringLiteral("select P.NR_POK, P.STAN_POK, P.MIEJSCA, S.STAND, P.PIETRO, P.%1 as CENA_N, P.%2 as CENA_B,"
                       " P.TEL, P.LAZ, P.TV, P.INTERNET, P.OPIS"
                       " from (select Z.NR_POK from ZN_POKOI Z where Z.KOMP = :KOMP and Z.REZ = 'W' and Z.STR = :STR) Z"
                       " join L_POKOJE P on P.NR_POK = Z.NR_POK left join L_STANDARD S on S.KOD_S = P.KOD_S"
                       " where P.NR_POK <> 0")
            .arg(Kolumna_ceny_netto(g), Kolumna_ceny_brutto(g)));
    q.bind({{QStringLiteral("KOMP"), st.komp}, {QStringLiteral("STR"), wybrane ? "L" : "P"}});
    q.open();
    std::vector<Pokoj_wyboru> out;
    const int n = q.fetchAll();
    out.reserve(n);
    for (int i = 0; i < n; ++i, q.next()) {
        Pokoj_wyboru p;
        p.nr_pok = int(q.asInt(QStringLiteral("NR_POK")));
        p.stan_pok = q.asString(QStringLiteral("STAN_POK"));
        p.miejsca = int(q.asInt(QStringLiteral("MIEJSCA")));
        p.stand = q.asString(QStringLiteral("STAND"));
        p.pietro = int(q.asInt(QStringLiteral("PIETRO")));
        p.cena_n = Kwota::z_pola(q, QStringLiteral("CENA_N"));
        p.cena_b = Kwota::z_pola(q, QStringLiteral("CENA_B"));
        p.tel = int(q.asInt(QStringLiteral("TEL")));
        p.laz = int(q.asInt(QStringLiteral("LAZ")));
        p.tv = int(q.asInt(QStringLiteral("TV")));
        p.internet = int(q.asInt(QStringLiteral("INTERNET")));
        p.opis = q.asString(QStringLiteral("OPIS"));
        out.push_back(p);
    }
    std::sort(out.begin(), out.end(), [](const Pokoj_wyboru& a, const Pokoj_wyboru& b) { return a.nr_pok < b.nr_pok; });
    return out;
}

QString Suma_miejsc(const std::vector<Pokoj_wyboru>& pokoje) {
    int suma = 0;
    for (const Pokoj_wyboru& p : pokoje) suma += p.miejsca;
    return QStringLiteral("Łącznie miejsc:   ") + QString::number(suma);
}

QString Kolumna_ceny_netto(int grupa) { return QStringLiteral("CENA_N_") + QString::number(grupa_cen(grupa)); }
QString Kolumna_ceny_brutto(int grupa) { return QStringLiteral("CENA_B_") + QString::number(grupa_cen(grupa)); }

QString Ostrzezenie_stanu(Stanowisko& st, int nr_pok) {
    db::Query q(st.polaczenie, st.transakcja);
    st.transakcja.ensureStarted();
    q.setSql(QStringLiteral("select STAN_POK from L_POKOJE where NR_POK = :NR"));
    q.bind(QStringLiteral("NR"), nr_pok);
    q.open();
    if (q.isEmpty()) return {};
    const QString stan = q.asString(QStringLiteral("STAN_POK"));
    if (stan == QStringLiteral("Awaria")) return QStringLiteral("Uwaga ! W wybranym pokoju należy usunąć awarię !");
    if (stan == QStringLiteral("Sprzątanie")) return QStringLiteral("Uwaga ! W wybranym pokoju należy posprzątać !");
    return {};
}

namespace {
void ustaw_str(Stanowisko& st, int nr_pok, const char* str) {
    db::Query q(st.polaczenie, st.transakcja);
    st.transakcja.ensureStarted();
    q.setSql(QStringLiteral("update ZN_POKOI set STR = :STR where KOMP = :KOMP and NR_POK = :NR"));
    q.bind({{QStringLiteral("STR"), str}, {QStringLiteral("KOMP"), st.komp}, {QStringLiteral("NR"), nr_pok}});
    q.execute();
}
}  // namespace

void Wybierz_pokoj(Stanowisko& st, int nr_pok) { ustaw_str(st, nr_pok, "L"); }
void Odrzuc_pokoj(Stanowisko& st, int nr_pok) { ustaw_str(st, nr_pok, "P"); }

void Odrzuc_wszystkie(Stanowisko& st) {
    db::Query q(st.polaczenie, st.transakcja);
    st.transakcja.ensureStarted();
    // A room back on the side to choose from has no row of its own (trigger ZN_POKOI_STR).
    q.setSql(QStringLiteral("delete from ZN_WYBORU where KOMP = :KOMP"));
    q.bind(QStringLiteral("KOMP"), st.komp);
    q.execute();
}

Ceny_pokoju Ceny_grupy_9(Stanowisko& st, int nr_pok) {
    db::Query q(st.polaczenie, st.transakcja);
    st.transakcja.ensureStarted();
    q.setSql(QStringLiteral("select KOD_VAT, VAT_P, CENA_N_9, CENA_B_9 from L_POKOJE where NR_POK = :NR"));
    q.bind(QStringLiteral("NR"), nr_pok);
    q.open();
    Ceny_pokoju c;
    if (q.isEmpty()) return c;
    c.kod_vat = q.asString(QStringLiteral("KOD_VAT"));
    c.vat_p = q.asDouble(QStringLiteral("VAT_P"));
    c.cena_n_9 = Kwota::z_pola(q, QStringLiteral("CENA_N_9"));
    c.cena_b_9 = Kwota::z_pola(q, QStringLiteral("CENA_B_9"));
    return c;
}

void Zapisz_ceny_grupy_9(Stanowisko& st, int nr_pok, Kwota netto, Kwota brutto) {
    db::Query q(st.polaczenie, st.transakcja);
    st.transakcja.ensureStarted();
    q.setSql(QStringLiteral("update L_POKOJE set CENA_N_9 = :N, CENA_B_9 = :B where NR_POK = :NR"));
    q.bind({{QStringLiteral("N"), netto.parametr()},
            {QStringLiteral("B"), brutto.parametr()},
            {QStringLiteral("NR"), nr_pok}});
    q.execute();
}

void Czysc_wybor_rezerwacji(Stanowisko& st) {
    db::Query q(st.polaczenie, st.transakcja);
    st.transakcja.ensureStarted();
    q.setSql(QStringLiteral("delete from L_POZREZ where KOMP = :KOMP"));
    q.bind(QStringLiteral("KOMP"), st.komp);
    q.execute();
}

Wybor Zapisz_wybor_rezerwacji(Stanowisko& st) {
    Czysc_wybor_rezerwacji(st);
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("insert into L_POZREZ (NR_POK, KOMP) select P.NR_POK, :KOMP") +
             QString::fromLatin1(kWybrane));
    q.bind(QStringLiteral("KOMP"), st.komp);
    q.execute();
    Wybor w;
    q.setSql(QStringLiteral("select P.NR_POK, P.MIEJSCA") + QString::fromLatin1(kWybrane) +
             QStringLiteral(" order by P.NR_POK"));
    q.bind(QStringLiteral("KOMP"), st.komp);
    q.open();
    for (int i = 0, n = q.fetchAll(); i < n; ++i, q.next()) {
        w.pokoje << QString::number(q.asInt(QStringLiteral("NR_POK")));
        w.miejsca += int(q.asInt(QStringLiteral("MIEJSCA")));
    }
    return w;
}

Wybor Zapisz_wybor_pobytu(Stanowisko& st) {
    Czysc_wybor_rezerwacji(st);
    db::Query q(st.polaczenie, st.transakcja);
    const db::Params komp{{QStringLiteral("KOMP"), st.komp}};
    // Guests this workstation placed before are free again; the slots kept mark them anew.
    q.setSql(QStringLiteral("update L_GOSCIE set F = 'W', KOMP = '' where KOMP = :KOMP and F is distinct from 'W'"));
    q.bind(komp);
    q.execute();
    q.setSql(QStringLiteral("delete from L_POZOB W where W.KOMP = :KOMP and not exists(select 1") +
             QString::fromLatin1(kWybrane) + QStringLiteral(" and Z.NR_POK = W.NR_POK)"));
    q.bind(komp);
    q.execute();

    q.setSql(QStringLiteral("select distinct ID_GO from L_POZOB where KOMP = :KOMP and ID_GO <> 0"));
    q.bind(komp);
    q.open();
    std::vector<int> goscie;
    for (int i = 0, n = q.fetchAll(); i < n; ++i, q.next()) goscie.push_back(int(q.asInt(QStringLiteral("ID_GO"))));
    q.setSql(
        QStringLiteral("update L_GOSCIE set F = 'Z', KOMP = :KOMP where ID_GO = :ID"
                       " and (CZ_LIST is null or CZ_LIST = '' or CZ_LIST = 'T')"));
    for (int id : goscie) {
        q.bind({{QStringLiteral("KOMP"), st.komp}, {QStringLiteral("ID"), id}});
        q.execute();
    }

    q.setSql(QStringLiteral(
                 "select P.NR_POK, P.MIEJSCA,"
                 " iif(exists(select 1 from L_POZOB W where W.KOMP = :KOMP and W.NR_POK = P.NR_POK), 1, 0) as MA") +
             QString::fromLatin1(kWybrane) + QStringLiteral(" order by P.NR_POK"));
    q.bind(komp);
    q.open();
    Wybor w;
    std::vector<std::pair<int, int>> nowe;
    for (int i = 0, n = q.fetchAll(); i < n; ++i, q.next()) {
        const int nr = int(q.asInt(QStringLiteral("NR_POK")));
        const int miejsca = int(q.asInt(QStringLiteral("MIEJSCA")));
        if (q.asInt(QStringLiteral("MA")) == 0) nowe.emplace_back(nr, miejsca);
        w.pokoje << QString::number(nr);
        w.miejsca += miejsca;
    }
    q.setSql(
        QStringLiteral("insert into L_POZOB (NR_POK, POZ, KOMP, ID_GO, KWOTA_TK) values (:NR, :POZ, :KOMP, 0, 0)"));
    for (const auto& [nr, miejsca] : nowe) {
        for (int poz = 1; poz <= miejsca; ++poz) {
            q.bind({{QStringLiteral("NR"), nr}, {QStringLiteral("POZ"), poz}, {QStringLiteral("KOMP"), st.komp}});
            q.execute();
        }
    }
    return w;
}

}  // namespace wolne_pokoje
