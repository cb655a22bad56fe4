#include "settlement/Rozliczenie.h"

#include "core/Teksty.h"
#include "core/Zapytania.h"
#include "documents/Faktury.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "platform/messages/Odmowa.h"
#include "stays/Koszt_pobytu.h"

#include <algorithm>

namespace {

// Marks the stay settled when it is still open; a stay settled meanwhile (or gone) refuses. The
// update holds the row to the end of the unit, so a second settlement of it waits on the first
// and fails.
void oznacz_rozliczony(Stanowisko& st, int id_pb) {
    const int n = Wykonaj(st,
                          QStringLiteral("update L_POBYT set ROZLICZ = 'T' where ID_PB = :ID and ROZLICZ = 'N'"
                                         " and coalesce(ID_DOK, 0) = 0"),
                          {{QStringLiteral("ID"), id_pb}});
    if (n != 1) msg::odmow(Pobyt_juz_rozliczony);
}

void rozlicz_oplaty(Stanowisko& st, int id_pb) {
    Procedura(st, QStringLiteral("BAR_ROZLICZ"), id_pb);
    Procedura(st, QStringLiteral("TEL_ROZLICZ"), id_pb);
}

// Charged deposit and parking days of the stay, and the numbers of all its deposits.
void dni_uslug(Stanowisko& st, int id_pb, Wynik_rozliczenia_pobytow& w, QStringList& numery) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        QStringLiteral("select NR_DEP, DEP_PL, DATA_ROZ, DATA_ZAK from L_DEPOZYT where ID_PB = :ID"
                       " order by ID_DEP"));
    q.bind(QStringLiteral("ID"), id_pb);
    q.open();
    for (; !q.eof(); q.next()) {
        numery << q.asString("NR_DEP");
        if (q.asString("DEP_PL") == QLatin1String("T"))
            w.dni_depozytow += Liczba_dni(q.asString("DATA_ROZ"), q.asString("DATA_ZAK"));
    }
    db::Query p(st.polaczenie, st.transakcja);
    p.setSql(
        QStringLiteral("select DATA_ROZ, DATA_ZAK from L_PARKING where ID_PB = :ID and PARK_PL = 'T'"
                       " order by ID_PARK"));
    p.bind(QStringLiteral("ID"), id_pb);
    p.open();
    for (; !p.eof(); p.next()) w.dni_parkingu += Liczba_dni(p.asString("DATA_ROZ"), p.asString("DATA_ZAK"));
}

void komunikaty_uslug(Wynik_rozliczenia_pobytow& w, const QStringList& numery) {
    if (w.dni_depozytow > 0)
        w.komunikaty << QStringLiteral("Depozyt(y) nr ") + numery.join(u',') +
                            QStringLiteral(" dla rozliczanego pobytu zostaną doliczone do rachunku !");
    if (w.dni_parkingu > 0)
        w.komunikaty << QStringLiteral(
            "Parkowanie dla rozliczanego pobytu zostanie automatycznie doliczone do rachunku !");
}

Pobyt_do_rozliczenia wiersz(const db::Query& q) {
    Pobyt_do_rozliczenia x;
    x.id_pb = int(q.asInt("ID_PB"));
    x.caly_nr = q.asString("CALY_NR_PB");
    x.nazwa_go = q.asString("NAZWA_GO");
    x.przewid = q.isNull(QStringLiteral("PRZEWID")) ? Kwota() : Kwota::z_pola(q, QStringLiteral("PRZEWID"));
    x.zal = q.isNull(QStringLiteral("ZAL")) ? Kwota() : Kwota::z_pola(q, QStringLiteral("ZAL"));
    x.lista_pok = q.asString("LISTA_POK");
    x.uwagi = q.asString("UWAGI");
    return x;
}

const QString Lista_rozliczanych_z = QStringLiteral(
    "select P.ID_PB, P.CALY_NR_PB, G.NAZWA_GO, P.PRZEWID, P.ZAL, P.LISTA_POK, P.UWAGI"
    " from L_POBYT P left join L_GOSCIE G on G.ID_GO = P.ID_GO");

}  // namespace

Stan_rozliczenia_pobytu Stan_rozliczenia(Stanowisko& st, int id_pb) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        QStringLiteral("select P.ROZLICZ, P.ID_DOK, D.ID_DOK DOK, D.TYP_DOK from L_POBYT P"
                       " left join L_DOKUMENTY D on D.ID_DOK = P.ID_DOK and P.ID_DOK > 0 where P.ID_PB = :ID"));
    q.bind(QStringLiteral("ID"), id_pb);
    q.open();
    if (q.isEmpty()) msg::odmow(Pobyt_nie_istnieje);
    Stan_rozliczenia_pobytu s;
    const int id_dok = q.isNull(QStringLiteral("ID_DOK")) ? 0 : int(q.asInt("ID_DOK"));
    if (id_dok == -2) {
        s.stan = Stan_pobytu::Bez_dokumentu;
    } else if (id_dok == -1) {
        s.stan = Stan_pobytu::Koszt_firmy;
    } else if (q.asString("ROZLICZ") != QLatin1String("T")) {
        s.stan = Stan_pobytu::Otwarty;
    } else if (q.isNull(QStringLiteral("DOK"))) {
        s.stan = Stan_pobytu::Bez_powiazania;
    } else {
        s.stan = Stan_pobytu::Z_dokumentem;
        s.id_dok = id_dok;
        s.typ_dok = q.asString("TYP_DOK");
    }
    return s;
}

// ------------------------------------------------------------------ one stay

Rozliczenie_jednego Przygotuj_rozliczenie(Stanowisko& st, int id_pb, const Funkcje_pobytu& f) {
    Rozliczenie_jednego r;
    r.p = Czytaj_pobyt(st, id_pb);
    if (r.p.id_dok == -2) msg::odmow(Pobyt_bez_dokumentu, msg::Kind::Information);
    if (r.p.id_dok == -1) msg::odmow(Pobyt_koszt_firmy, msg::Kind::Information);
    if (r.p.rozlicz == QLatin1String("T")) msg::odmow(Pobyt_juz_rozliczony);
    Czysc_prace_pobytu(st);
    Dodaj_pobyt_do_pracy(st, id_pb, f, QStringLiteral("L"));
    r.oplata = Oplata_klimatyczna(st, r.p.data_roz, r.p.data_zak, f.zwloka);
    r.pokoje = Pokoje_pobytu(st, id_pb);
    r.miejsca = int(Liczba(st,
                           QStringLiteral("select sum(K.MIEJSCA) from L_POZOB W join L_POKOJE K on K.NR_POK = W.NR_POK"
                                          " where W.KOMP = :KOMP and W.POZ = 1"),
                           {{QStringLiteral("KOMP"), st.komp}}));
    r.czesc = Czesc_z_pobytu(r.p);
    Przelicz_czesc(st, r.czesc, QStringLiteral("C"), r.p.data_roz, r.p.data_zak, f);
    return r;
}

QList<Miejsce_rozliczenia> Obsada_rozliczenia(Stanowisko& st, int nr_pok) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        QStringLiteral("select first 8 G.NAZWA_GO, W.KWOTA_TK from L_POZOB W left join L_GOSCIE G"
                       " on G.ID_GO = W.ID_GO where W.KOMP = :KOMP and W.NR_POK = :POK order by W.POZ"));
    q.bind({{QStringLiteral("KOMP"), st.komp}, {QStringLiteral("POK"), nr_pok}});
    q.open();
    QList<Miejsce_rozliczenia> w;
    for (; !q.eof(); q.next())
        w.push_back({q.asString("NAZWA_GO"),
                     q.isNull(QStringLiteral("KWOTA_TK")) ? Kwota() : Kwota::z_pola(q, QStringLiteral("KWOTA_TK"))});
    return w;
}

Wynik_rozliczenia_pobytow Rozlicz_pobyt(Stanowisko& st, int id_pb, const Zmiany_rozliczenia& z,
                                        const Funkcje_pobytu& f) {
    if (z.data_zak <= z.data_roz) msg::odmow(Zla_data_koncowa);
    st.transakcja.ensureStarted();
    oznacz_rozliczony(st, id_pb);
    const db::Params id{{QStringLiteral("ID"), id_pb}};
    Wykonaj(st, QStringLiteral("update L_POBYT set DATA_ZAK = :DZ where ID_PB = :ID"),
            {{QStringLiteral("DZ"), z.data_zak}, {QStringLiteral("ID"), id_pb}});

    // The charges of the new period, then the cost from the area's rows as they are now.
    const db::Params komp{{QStringLiteral("KOMP"), st.komp}};
    Wykonaj(st, QStringLiteral("delete from TEMP_11 where KOMP = :KOMP"), komp);
    Wykonaj(st, QStringLiteral("delete from TEMP_12 where KOMP = :KOMP"), komp);
    if (f.gastronomia) Procedura(st, QStringLiteral("KOP_BAZA_ZAWART_BAR"), id_pb, 0, 0, st.komp);
    if (f.centrala) Procedura(st, QStringLiteral("KOP_BAZA_ZAWART_TEL"), id_pb, 0, 0, st.komp);
    Czesc_pobytu c = z.czesc;
    Przelicz_czesc(st, c, QStringLiteral("C"), z.data_roz, z.data_zak, f);

    db::Params p = Kolumny_czesci(c);
    p.push_back({QStringLiteral("ID"), id_pb});
    {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral(
            "update L_POBYT set PRZEWID = :PRZEWID, UWAGI_PB = :UWAGI, ILOSC = :ILOSC, ILOSC_D = :ILOSC_D,"
            " ROZL_OSNOC = :ROZL_OSNOC, CENA_OSNOC = :CENA_OSNOC, CENA = :CENA, GR_CEN = :GR_CEN,"
            " KOSZT_PB = :KOSZT_PB, KOSZT_ZAW = :KOSZT_ZAW, KOSZT_WYZ = :KOSZT_WYZ, KOSZT_TEL = :KOSZT_TEL,"
            " KOSZT_BAR = :KOSZT_BAR where ID_PB = :ID"));
        q.bind(p);
        q.bindBlob(QStringLiteral("UWAGI"), z.uwagi);
        q.execute();
    }
    rozlicz_oplaty(st, id_pb);
    Wykonaj(st, QStringLiteral("delete from L_POZPB where ID_PB = :ID"), id);
    Procedura(st, QStringLiteral("KOP_ZAWART_BAZA"), id_pb, 0, 0, QStringLiteral("L_POZPB"), st.komp);

    Wynik_rozliczenia_pobytow w;
    w.tryb = 1;
    w.pobyty = {id_pb};
    w.koszt = c.koszt();
    QStringList numery;
    dni_uslug(st, id_pb, w, numery);
    komunikaty_uslug(w, numery);
    {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral("select ID_GO, ZAL from L_POBYT where ID_PB = :ID"));
        q.bind(id);
        q.open();
        w.platnik = int(q.asInt("ID_GO"));
        w.zaliczka = q.isNull(QStringLiteral("ZAL")) ? Kwota() : Kwota::z_pola(q, QStringLiteral("ZAL"));
    }
    const QString zal = Komunikat_zaliczki_rozliczenia(1, w.zaliczka);
    if (!zal.isEmpty()) w.komunikaty << zal;
    return w;
}

// ------------------------------------------------------------------ several stays

void Rozliczenie_wielu::Otworz(Stanowisko& st, int id_pb) {
    const Dane_pobytu p = Czytaj_pobyt(st, id_pb);
    if (p.rozlicz == QLatin1String("T") || p.id_dok < 0) msg::odmow(Pobyt_juz_rozliczony);
    podstawowy_ = id_pb;
    wybrane_ = {id_pb};
}

QList<Pobyt_do_rozliczenia> Rozliczenie_wielu::lista(Stanowisko& st, bool wybrane) const {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    const QString klucze = Lista_kluczy(wybrane_.isEmpty() ? QList<int>{0} : wybrane_);
    q.setSql(Lista_rozliczanych_z +
             (wybrane ? QStringLiteral(" where P.ID_PB in (%1)").arg(klucze)
                      : QStringLiteral(" where P.ROZLICZ = 'N' and P.ARCH = 'N' and P.ID_PB not in (%1)").arg(klucze)) +
             QStringLiteral(" order by P.ROK, P.NR_PB"));
    q.open();
    QList<Pobyt_do_rozliczenia> w;
    for (; !q.eof(); q.next()) w << wiersz(q);
    return w;
}

QList<Pobyt_do_rozliczenia> Rozliczenie_wielu::Lista_wybranych(Stanowisko& st) const { return lista(st, true); }
QList<Pobyt_do_rozliczenia> Rozliczenie_wielu::Lista_do_wyboru(Stanowisko& st) const { return lista(st, false); }

void Rozliczenie_wielu::Dodaj(int id_pb) {
    if (id_pb > 0 && !wybrane_.contains(id_pb)) wybrane_ << id_pb;
}

void Rozliczenie_wielu::Usun(int id_pb) {
    if (id_pb == podstawowy_) msg::odmow(Usuwanie_podstawowego);
    wybrane_.removeAll(id_pb);
}

Wynik_rozliczenia_pobytow Rozliczenie_wielu::Rozlicz(Stanowisko& st) const {
    return Rozlicz_pobyty(st, podstawowy_, wybrane_);
}

Wynik_rozliczenia_pobytow Rozlicz_pobyty(Stanowisko& st, int podstawowy, const QList<int>& wybrane) {
    if (wybrane.isEmpty()) msg::odmow(Brak_pobytow_do_rozliczenia);
    st.transakcja.ensureStarted();
    QList<int> klucze = wybrane;
    std::sort(klucze.begin(), klucze.end());
    klucze.erase(std::unique(klucze.begin(), klucze.end()), klucze.end());
    // The other stays post no "POBYT" of their own; the base stay's mark at the end does.
    Bez_zdarzen_pobytow(st, true);
    for (int pb : klucze)
        if (pb != podstawowy) oznacz_rozliczony(st, pb);
    Bez_zdarzen_pobytow(st, false);
    if (klucze.contains(podstawowy)) oznacz_rozliczony(st, podstawowy);

    Wynik_rozliczenia_pobytow w;
    w.tryb = 2;
    QStringList numery;
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select ID_PB, ID_GO, ZAL from L_POBYT where ID_PB in (%1) order by ROK, NR_PB")
                 .arg(Lista_kluczy(klucze)));
    q.open();
    for (; !q.eof(); q.next()) {
        const int pb = int(q.asInt("ID_PB"));
        if (pb == podstawowy) w.platnik = int(q.asInt("ID_GO"));
        if (!q.isNull(QStringLiteral("ZAL"))) w.zaliczka += Kwota::z_pola(q, QStringLiteral("ZAL"));
        w.pobyty.push_back(pb);
        rozlicz_oplaty(st, pb);
        dni_uslug(st, pb, w, numery);
    }
    komunikaty_uslug(w, numery);
    const QString zal = Komunikat_zaliczki_rozliczenia(2, w.zaliczka);
    if (!zal.isEmpty()) w.komunikaty << zal;
    return w;
}

void Rozlicz_na_koszt_firmy(Stanowisko& st, const std::vector<int>& pobyty) {
    st.transakcja.ensureStarted();
    for (int pb : pobyty)
        Wykonaj(st,
                QStringLiteral("update L_POBYT set ID_DOK = -1 where ID_PB = :ID and ROZLICZ = 'T'"
                               " and coalesce(ID_DOK, 0) = 0"),
                {{QStringLiteral("ID"), pb}});
}

// ------------------------------------------------------------------ undo

void Cofnij_rozliczenie(Stanowisko& st, const std::vector<int>& pobyty) {
    st.transakcja.ensureStarted();
    for (int pb : pobyty) {
        const int n = Wykonaj(st,
                              QStringLiteral("update L_POBYT set GODZ_ZAK = '', ROZLICZ = 'N', ID_DOK = 0"
                                             " where ID_PB = :ID and ROZLICZ = 'T' and coalesce(ID_DOK, 0) in (0, -2)"),
                              {{QStringLiteral("ID"), pb}});
        if (n == 0) continue;
        Procedura(st, QStringLiteral("BAR_COFNIJ_ROZLICZ"), pb);
        Procedura(st, QStringLiteral("TEL_COFNIJ_ROZLICZ"), pb);
    }
}

void Wlacz_cofanie_rozliczen() {
    Cofnij_rozliczenie_dokumentu = [](Stanowisko& st, const Rozliczenie_dokumentu& r) {
        Cofnij_rozliczenie(st, r.pobyty);
    };
}

QString Komunikat_zaliczki_rozliczenia(int tryb, Kwota zaliczka) {
    if (zaliczka == Kwota()) return {};
    return (tryb == 1
                ? QStringLiteral("Uwaga ! Gość, który zakończył pobyt wpłacił zaliczkę w wysokości ")
                : QStringLiteral("Uwaga ! Do rozliczanych pobytów zostały wpłacone zaliczki w łącznej wysokości ")) +
           zaliczka.tekst() + QStringLiteral(" zł !");
}
