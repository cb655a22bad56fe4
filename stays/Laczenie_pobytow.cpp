/*
 * Gathers stays of the same dates around a base stay and merges them into it. Otworz must come
 * first: it sets the base, and Dodaj and Usun then change the chosen keys, their read records, the
 * people counts and the work rows together, recomputing the cost each time. The base stays first
 * in `wybrane_` and cannot be taken off, which fixes the order of the merged lines. Polacz checks
 * the chosen stays again under lock, moves their rows to the base, deletes the others and writes
 * the new totals.
 */
#include "stays/Laczenie_pobytow.h"

#include "core/Sortowanie.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "platform/messages/Odmowa.h"
#include "reservations/Wyzywienie.h"

namespace {

// The keys as a list for "in (...)": integers the model holds, never typed text.
QString klucze(const QList<int>& k) {
    // Keys 4 and 9 give "4, 9". An empty list would give "in ()", which is not valid SQL; callers
    // pass the chosen stays, which include the base, or the others once Polacz has made sure there
    // are at least two.
    QStringList t;
    for (int i : k) t << QString::number(i);
    return t.join(QStringLiteral(", "));
}

}  // namespace

void Laczenie_pobytow::Otworz(Stanowisko& st, int id_pb, const Funkcje_pobytu& f) {
    Odczyt_formularza odczyt;
    Czytaj_pobyt_okna(st, odczyt, id_pb);
    p_ = Czytaj_pobyt(st, id_pb);
    f_ = f;
    if (p_.rozlicz == "T") msg::odmow(Laczenie_rozliczonego);
    wybrane_ = {id_pb};
    odczyty_.clear();
    odczyty_[id_pb] = std::move(odczyt);
    // Method and price start from the base stay and Dodaj adds only people, so the merged stay is
    // priced by the base's method.
    czesc_ = Czesc_z_pobytu(p_);
    odbuduj_prace(st);
    Przelicz(st);
}

QList<Pobyt_do_laczenia> Laczenie_pobytow::lista(Stanowisko& st, bool wybrane) const {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    QString sql = QStringLiteral(
        "select P.ID_PB, P.CALY_NR_PB, G.NAZWA_GO, P.ZAL, P.LISTA_POK, P.UWAGI_PB, P.ILOSC, P.ILOSC_D"
        " from L_POBYT P left join L_GOSCIE G on G.ID_GO = P.ID_GO where ");
    // Chosen stays are fetched by key alone, whatever their state now; candidates must share the
    // base's dates and be unsettled, current and not yet chosen.
    if (wybrane) {
        sql += QStringLiteral("P.ID_PB in (%1)").arg(klucze(wybrane_));
    } else {
        sql += QStringLiteral(
                   "P.DATA_ROZ = :OD and P.DATA_ZAK = :DO and P.ROZLICZ = 'N' and P.ARCH = 'N'"
                   " and P.ID_PB not in (%1)")
                   .arg(klucze(wybrane_));
    }
    q.setSql(sql + QStringLiteral(" order by P.ROK, P.NR_PB"));
    // Only the candidate query has the two date parameters.
    if (!wybrane) q.bind({{QStringLiteral("OD"), p_.data_roz}, {QStringLiteral("DO"), p_.data_zak}});
    q.open();
    QList<Pobyt_do_laczenia> l;
    while (!q.eof()) {
        Pobyt_do_laczenia x;
        x.id_pb = int(q.asInt("ID_PB"));
        x.caly_nr = q.asString("CALY_NR_PB");
        x.nazwa_go = q.asString("NAZWA_GO");
        x.zal = q.isNull(QStringLiteral("ZAL")) ? Kwota() : Kwota::z_pola(q, QStringLiteral("ZAL"));
        x.lista_pok = q.asString("LISTA_POK");
        x.uwagi = q.asString("UWAGI_PB");
        x.ilosc = int(q.asInt("ILOSC"));
        x.ilosc_d = int(q.asInt("ILOSC_D"));
        l << x;
        q.next();
    }
    return l;
}

QList<Pobyt_do_laczenia> Laczenie_pobytow::Lista_wybranych(Stanowisko& st) const { return lista(st, true); }
QList<Pobyt_do_laczenia> Laczenie_pobytow::Lista_do_wyboru(Stanowisko& st) const { return lista(st, false); }

void Laczenie_pobytow::odbuduj_prace(Stanowisko& st) {
    Czysc_prace_pobytu(st);
    // Added in the order chosen, after a full clear, so the work rows hold exactly the chosen
    // stays.
    for (int id : wybrane_) Dodaj_pobyt_do_pracy(st, id, f_, QStringLiteral("L"));
}

void Laczenie_pobytow::Dodaj(Stanowisko& st, int id_pb) {
    // A second add of the same stay would count its people and its work rows twice.
    if (wybrane_.contains(id_pb)) return;
    Odczyt_formularza odczyt;
    Czytaj_pobyt_okna(st, odczyt, id_pb);
    const Dane_pobytu d = Czytaj_pobyt(st, id_pb);
    wybrane_ << id_pb;
    odczyty_[id_pb] = std::move(odczyt);
    // Appended to the work rows already there, with no rebuild. Dates are not compared here;
    // Polacz refuses a stay whose dates differ from the base's.
    Dodaj_pobyt_do_pracy(st, id_pb, f_, QStringLiteral("L"));
    czesc_.ilosc += d.rozliczenie.ilosc;
    czesc_.ilosc_d += d.rozliczenie.ilosc_d;
    Przelicz(st);
}

void Laczenie_pobytow::Usun(Stanowisko& st, int id_pb) {
    if (id_pb == p_.id_pb) msg::odmow(Laczenie_bez_podstawowego);
    if (!wybrane_.contains(id_pb)) return;
    wybrane_.removeAll(id_pb);
    odczyty_.erase(id_pb);
    // The work rows are built again from the stays that remain instead of picking out those of the
    // one removed.
    odbuduj_prace(st);
    // A stay deleted meanwhile takes nothing off.
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select ILOSC, ILOSC_D from L_POBYT where ID_PB = :ID"));
    q.bind(QStringLiteral("ID"), id_pb);
    q.open();
    if (!q.isEmpty()) {
        czesc_.ilosc -= int(q.asInt("ILOSC"));
        czesc_.ilosc_d -= int(q.asInt("ILOSC_D"));
    }
    Przelicz(st);
}

void Laczenie_pobytow::Przelicz(Stanowisko& st) {
    // The base's dates serve for the whole merge, since the chosen stays have to share them.
    Przelicz_czesc(st, czesc_, QStringLiteral("C"), p_.data_roz, p_.data_zak, f_);
}

void Laczenie_pobytow::Polacz(Stanowisko& st, const QString& uwagi) {
    // Past this test `inne` holds at least one key, which the "in" lists below depend on.
    if (wybrane_.size() < 2) msg::odmow(Laczenie_jednego);
    const int baza = p_.id_pb;
    QList<int> inne = wybrane_;
    inne.removeAll(baza);
    const QString lista_innych = klucze(inne);

    // The rooms first, as every booking's save takes them: their kept periods change owner here.
    {
        QList<int> pokoje;
        for (int id : wybrane_)
            for (int p : Pokoje_pobytu(st, id))
                if (!pokoje.contains(p)) pokoje << p;
        Zablokuj_pokoje(st, std::vector<int>(pokoje.begin(), pokoje.end()));
    }
    // Every chosen stay is held for this unit, as the window read it, and must still be mergeable.
    Chroniony_zapis(QStringLiteral("Wybrane pobyty zostały w międzyczasie zmienione na innym stanowisku. Otwórz okno "
                                   "ponownie !"),
                    [&] {
                        for (const auto& [id, odczyt] : odczyty_)
                            Sprawdz_pobyty_okna(st, odczyt,
                                                QStringLiteral("Wybrane pobyty są właśnie zmieniane na innym "
                                                               "stanowisku. Spróbuj ponownie za chwilę."));
                    });
    {
        st.transakcja.ensureStarted();
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral("select ID_PB, DATA_ROZ, DATA_ZAK, ROZLICZ, ARCH from L_POBYT where ID_PB in (%1)"
                                " with lock")
                     .arg(klucze(wybrane_)));
        q.open();
        int ile = 0;
        while (!q.eof()) {
            ++ile;
            if (q.asString("ROZLICZ") == "T") msg::odmow(Laczenie_rozliczonego);
            if (q.asString("ARCH") != "N" || q.asString("DATA_ROZ") != p_.data_roz ||
                q.asString("DATA_ZAK") != p_.data_zak)
                msg::odmow(Pobyt_zmieniony);
            q.next();
        }
        // A stay deleted meanwhile returns no row, so three chosen keys with two rows read means
        // one is gone.
        if (ile != wybrane_.size()) msg::odmow(Pobyt_nie_istnieje);
    }
    // The work rows again from the stays as they are now, and the cost from them.
    odbuduj_prace(st);
    // Both steps have to precede the moves: afterwards the other stays' rows carry the base's key
    // and could no longer be gathered stay by stay.
    Przelicz(st);

    // The moves below post no "POBYT" of their own; the base stay's update at the end does.
    Ustawienie_transakcji bez_zdarzen(st, "WIRU_BEZ_POBYT");
    const db::Params b = {{QStringLiteral("BAZA"), baza}};
    Kwota zal;
    {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral("select sum(ZAL) SUMA from L_POBYT where ID_PB in (%1)").arg(lista_innych));
        q.open();
        // Read before the other stays are deleted and added to the base's own advance in the last
        // update: a base of 100 with others of 50 and null ends at 150. The sum is null when no
        // other stay has an advance, and zero then stands.
        if (!q.isNull(QStringLiteral("SUMA"))) zal = Kwota::z_pola(q, QStringLiteral("SUMA"));
    }
    // Rows of the others that belong to the merged stay now; occupancy rows keep their keys.
    for (const char* tabela : {"L_OBSADA", "L_KASA", "L_KART", "L_DEPOZYT", "L_PARKING", "L_REZERWA"})
        Wykonaj(
            st,
            QStringLiteral("update %1 set ID_PB = :BAZA where ID_PB in (%2)").arg(QLatin1String(tabela), lista_innych),
            b);
    // Lines: the base stay's first, then each other stay's, in the order chosen, numbered anew.
    {
        // All keys are collected before the first update, because the updates change the ID_PB and
        // NR_POZ that these queries select and sort by. Two lines of the base and three of another
        // stay become 1 to 5.
        QList<int> linie;
        for (int id : wybrane_) {
            db::Query q(st.polaczenie, st.transakcja);
            q.setSql(QStringLiteral("select ID_POZPB from L_POZPB where ID_PB = :ID order by NR_POZ, ID_POZPB"));
            q.bind(QStringLiteral("ID"), id);
            q.open();
            while (!q.eof()) {
                linie << int(q.asInt("ID_POZPB"));
                q.next();
            }
        }
        for (int i = 0; i < linie.size(); ++i)
            Wykonaj(st, QStringLiteral("update L_POZPB set ID_PB = :BAZA, NR_POZ = :N where ID_POZPB = :K"),
                    {{QStringLiteral("BAZA"), baza}, {QStringLiteral("N"), i + 1}, {QStringLiteral("K"), linie[i]}});
    }
    // Board: one row a day, the counts summed, a meal charged when any stay charged it.
    {
        QStringList sumy;
        for (int k = 0; k < wyzywienie::kIlosci; ++k)
            sumy << QStringLiteral("sum(coalesce(%1, 0)) %1").arg(wyzywienie::Kolumna(k));
        // A null PL counts as charged: 0 and null give 1, and only zeros in every stay give 0.
        for (int n = 1; n <= wyzywienie::kPosilkow; ++n)
            sumy << QStringLiteral("max(iif(coalesce(PL_%1, 1) > 0, 1, 0)) PL_%1").arg(n);
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral("select DATA, %1 from L_WYZYW where MENU = 'P' and ID_PB in (%2) group by DATA"
                                " order by DATA")
                     .arg(sumy.join(QStringLiteral(", ")), klucze(wybrane_)));
        q.open();
        // The summed days are held in memory because their source rows, the base's included, are
        // deleted before the new ones go in.
        QList<db::Params> dni;
        for (; !q.eof(); q.next()) {
            db::Params d = {{QStringLiteral("BAZA"), baza}, {QStringLiteral("DATA"), q.asString("DATA")}};
            // The parameter names come from Kolumna(k) while the insert below spells its columns
            // out, so a change to the meal columns has to be made in both.
            for (int k = 0; k < wyzywienie::kIlosci; ++k)
                d.push_back({wyzywienie::Kolumna(k), int(q.asInt(wyzywienie::Kolumna(k)))});
            for (int n = 1; n <= wyzywienie::kPosilkow; ++n) {
                const QString pl = QStringLiteral("PL_%1").arg(n);
                d.push_back({pl, int(q.asInt(pl))});
            }
            dni << d;
        }
        Wykonaj(st, QStringLiteral("delete from L_WYZYW where MENU = 'P' and ID_PB in (%1)").arg(klucze(wybrane_)));
        for (const db::Params& d : dni)
            Wykonaj(st,
                    QStringLiteral("insert into L_WYZYW (ID_PB, MENU, MENU_1, MENU_2, MENU_3, MENU_4, MENU_5, MENU_1B,"
                                   " MENU_2B, MENU_3B, MENU_4B, MENU_5B, DATA, ID_REZ, PL_1, PL_2, PL_3, PL_4, PL_5)"
                                   " values (:BAZA, 'P', :MENU_1, :MENU_2, :MENU_3, :MENU_4, :MENU_5, :MENU_1B,"
                                   " :MENU_2B, :MENU_3B, :MENU_4B, :MENU_5B, :DATA, 0, :PL_1, :PL_2, :PL_3, :PL_4,"
                                   " :PL_5)"),
                    d);
    }
    // Last of the moves: by now the other stays' advances have been read and their lines, beds and
    // board taken over.
    Wykonaj(st, QStringLiteral("delete from L_POBYT where ID_PB in (%1)").arg(lista_innych));

    // Lifted before the base's update, so that this one write posts the event for the whole merge.
    bez_zdarzen.zdejmij();
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral(
        "update L_POBYT set PRZEWID = :PRZEWID, LISTA_POK = :LISTA, GR_CEN = :GR_CEN, ILOSC = :ILOSC,"
        " ILOSC_D = :ILOSC_D, ROZL_OSNOC = :ROZL_OSNOC, CENA_OSNOC = :CENA_OSNOC, CENA = :CENA, UWAGI_PB = :UWAGI,"
        " KOSZT_PB = :KOSZT_PB, KOSZT_ZAW = :KOSZT_ZAW, KOSZT_WYZ = :KOSZT_WYZ, KOSZT_TEL = :KOSZT_TEL,"
        " KOSZT_BAR = :KOSZT_BAR, KOD_UZYT = :KOD_UZYT, ZAL = coalesce(ZAL, 0) + :ZAL where ID_PB = :BAZA"));
    q.bind(Kolumny_czesci(czesc_));
    // The base's occupancy already includes the beds moved from the others, so this list covers
    // the rooms of the whole merge.
    q.bind({{QStringLiteral("LISTA"), Lista_pokoi_z(Pokoje_pobytu(st, baza))},
            {QStringLiteral("KOD_UZYT"), st.kod_uzytkownika},
            {QStringLiteral("ZAL"), zal.parametr()},
            {QStringLiteral("BAZA"), baza}});
    q.bindBlob(QStringLiteral("UWAGI"), uwagi);
    q.execute();
    // Only the base is left chosen, so a second call of Polacz is refused until another stay is
    // added.
    wybrane_ = {baza};
}
