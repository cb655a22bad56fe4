#include "reports/Kt1.h"

#include "core/Teksty.h"
#include "platform/messages/Odmowa.h"

#include <QDate>

#include <map>
#include <set>

namespace {

// Occupied beds of the stays that arrived in the month (and did not leave the same day).
const QString Obsada_miesiaca = QStringLiteral(
    " from L_OBSADA O join L_POBYT P on P.ID_PB = O.ID_PB"
    " left join L_GOSCIE G on G.ID_GO = O.ID_GO"
    " where P.DATA_ROZ >= :F and P.DATA_ROZ <= :L and P.DATA_ROZ <> P.DATA_ZAK");

struct Okres {
    QString f, l;
    int n = 0;
    db::Params p() const { return {{"F", f}, {"L", l}}; }
};

}  // namespace

int Rodzaj_obiektu(Stanowisko& st) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select RODZAJ_OBIEKTU from GUS"));
    q.open();
    if (q.eof()) throw msg::Odmowa(QStringLiteral("Brak danych obiektu dla GUS-u w bazie danych."));
    return int(q.asInt(QStringLiteral("RODZAJ_OBIEKTU")));
}

Strona_2_kt1 Oblicz_strone_2(Stanowisko& st, int rok, int miesiac) {
    if (miesiac < 1 || miesiac > 12) throw msg::Odmowa(QStringLiteral("Wybierz miesiąc z listy."));
    const QDate pierwszy(rok, miesiac, 1);
    const Okres o{Data_tekst(pierwszy), Data_tekst(pierwszy.addDays(pierwszy.daysInMonth() - 1)),
                  pierwszy.daysInMonth()};

    Strona_2_kt1 s;
    s.hotelowy = Rodzaj_obiektu(st) < 4;
    db::Query q(st.polaczenie, st.transakcja);

    // Column 1, then 2 and 3: the closures that reach into the month, day by day. Overlapping
    // closures are not merged: each takes its rooms and beds again (a whole-object one only once
    // from the days of operation). The placeholder room 0 is no room.
    q.setSql(QStringLiteral("select count(*), coalesce(sum(MIEJSCA), 0) from L_POKOJE where NR_POK <> 0"));
    q.open();
    const int pokoje = int(q.value(0).toLongLong()), miejsca = int(q.value(1).toLongLong());
    struct Zamkniecie {
        bool calosc;
        QString od, do_;
        int miejsca;
    };
    std::vector<Zamkniecie> zamkniecia;
    q.setSql(
        QStringLiteral("select B.NR_POK, B.DATA_ROZ, B.DATA_ZAK, P.MIEJSCA from L_BEZCZYN B"
                       " left join L_POKOJE P on P.NR_POK = B.NR_POK"
                       " where B.DATA_ROZ <= :L and B.DATA_ZAK > :F"));
    q.bind(o.p());
    for (q.open(); !q.eof(); q.next())
        zamkniecia.push_back({q.asInt(QStringLiteral("NR_POK")) == 0, q.asString(QStringLiteral("DATA_ROZ")),
                              q.asString(QStringLiteral("DATA_ZAK")), int(q.asInt(QStringLiteral("MIEJSCA")))});
    int dni = o.n, miejsco_dni = miejsca * o.n, pokojo_dni = pokoje * o.n;
    for (int d = 0; d < o.n; ++d) {
        const QString dzien = Data_tekst(pierwszy.addDays(d));
        bool zamkniety = false;
        for (const Zamkniecie& z : zamkniecia) {
            if (z.od > dzien || z.do_ <= dzien) continue;
            if (z.calosc) {
                zamkniety = true;
                miejsco_dni -= miejsca;
                pokojo_dni -= pokoje;
            } else {
                miejsco_dni -= z.miejsca;
                pokojo_dni -= 1;
            }
        }
        if (zamkniety) --dni;
    }
    s.kolumny[0] = dni;
    s.kolumny[1] = miejsco_dni;
    if (s.hotelowy) s.kolumny[2] = pokojo_dni;

    // Columns 4 to 7 and the persons and nights per country: one occupied bed is one person, for
    // every night of its stay (also those after the month). No guest row: home country.
    struct Osoby {
        int osob = 0, noclegow = 0;
        std::optional<int> pokoi;
    };
    std::map<int, Osoby> kraje;
    int osob = 0, noclegow = 0, osob_zagr = 0, noclegow_zagr = 0;
    q.setSql("select G.ID_KR, P.DATA_ROZ, P.DATA_ZAK, count(*) as N" + Obsada_miesiaca +
             " and O.ID_GO <> 0 group by G.ID_KR, P.DATA_ROZ, P.DATA_ZAK");
    q.bind(o.p());
    for (q.open(); !q.eof(); q.next()) {
        const int n = int(q.asInt(QStringLiteral("N")));
        const int noce = n * Liczba_dni(q.asString(QStringLiteral("DATA_ROZ")), q.asString(QStringLiteral("DATA_ZAK")));
        osob += n;
        noclegow += noce;
        if (q.isNull(QStringLiteral("ID_KR")) || q.asInt(QStringLiteral("ID_KR")) == 1) continue;
        osob_zagr += n;
        noclegow_zagr += noce;
        Osoby& k = kraje[int(q.asInt(QStringLiteral("ID_KR")))];
        k.osob += n;
        k.noclegow += noce;
    }
    s.kolumny[3] = osob;
    s.kolumny[4] = osob_zagr;
    s.kolumny[5] = noclegow;
    s.kolumny[6] = noclegow_zagr;

    // Columns 8 and 9 and the rooms per country: a room of a stay counts its nights once in
    // column 9 when any occupant is foreign, and once for each foreign country among them.
    if (s.hotelowy) {
        int pokoi = 0;
        q.setSql("select P.DATA_ROZ, P.DATA_ZAK, count(*) as N" + Obsada_miesiaca +
                 " and O.POZ = 1 group by P.DATA_ROZ, P.DATA_ZAK");
        q.bind(o.p());
        for (q.open(); !q.eof(); q.next())
            pokoi += int(q.asInt(QStringLiteral("N"))) *
                     Liczba_dni(q.asString(QStringLiteral("DATA_ROZ")), q.asString(QStringLiteral("DATA_ZAK")));
        int pokoi_zagr = 0;
        std::set<std::pair<qint64, qint64>> policzone;
        q.setSql("select distinct G.ID_KR, O.ID_PB, O.NR_POK, P.DATA_ROZ, P.DATA_ZAK" + Obsada_miesiaca +
                 " and O.ID_GO <> 0 and G.ID_KR <> 1");
        q.bind(o.p());
        for (q.open(); !q.eof(); q.next()) {
            const int noce = Liczba_dni(q.asString(QStringLiteral("DATA_ROZ")), q.asString(QStringLiteral("DATA_ZAK")));
            if (policzone.insert({q.asInt(QStringLiteral("ID_PB")), q.asInt(QStringLiteral("NR_POK"))}).second)
                pokoi_zagr += noce;
            auto& k = kraje[int(q.asInt(QStringLiteral("ID_KR")))].pokoi;
            k = k.value_or(0) + noce;
        }
        s.kolumny[7] = pokoi;
        s.kolumny[8] = pokoi_zagr;
    }

    // Section 3 through the area's KT rows: the countries of L_KRAJE with guests.
    Wykonaj(st, QStringLiteral("delete from KT where KOMP = :KOMP"), {{"KOMP", st.komp}});
    for (const auto& [id_kr, k] : kraje)
        Wykonaj(st,
                QStringLiteral("insert into KT (ID_KR, OSOB_ZAGR_1, NOCL_ZAGR_1, WP_ZAGR_1, KOMP) "
                               "values (:ID_KR, :OSOB, :NOCL, :WP, :KOMP)"),
                {{"ID_KR", id_kr},
                 {"OSOB", k.osob},
                 {"NOCL", k.noclegow},
                 {"WP", k.pokoi ? QVariant(*k.pokoi) : QVariant()},
                 {"KOMP", st.komp}});
    q.setSql(
        QStringLiteral("select K.ID_KR, L.NAZWA_KR, K.OSOB_ZAGR_1, K.NOCL_ZAGR_1, K.WP_ZAGR_1 from KT K"
                       " join L_KRAJE L on L.ID_KR = K.ID_KR"
                       " where K.KOMP = :KOMP and K.OSOB_ZAGR_1 > 0 order by K.ID_KR"));
    q.bind({{"KOMP", st.komp}});
    for (q.open(); !q.eof(); q.next()) {
        Kraj_kt1 k;
        k.id_kr = int(q.asInt(QStringLiteral("ID_KR")));
        k.nazwa = q.asString(QStringLiteral("NAZWA_KR"));
        k.osob = int(q.asInt(QStringLiteral("OSOB_ZAGR_1")));
        k.noclegow = int(q.asInt(QStringLiteral("NOCL_ZAGR_1")));
        if (s.hotelowy) k.pokoi = int(q.asInt(QStringLiteral("WP_ZAGR_1")));
        s.suma_osob = s.suma_osob.value_or(0) + k.osob;
        s.suma_noclegow = s.suma_noclegow.value_or(0) + k.noclegow;
        if (s.hotelowy) s.suma_pokoi = s.suma_pokoi.value_or(0) + *k.pokoi;
        s.kraje.push_back(std::move(k));
    }
    return s;
}
