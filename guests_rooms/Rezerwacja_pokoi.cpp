#include "guests_rooms/Rezerwacja_pokoi.h"
#include "core/Bledy_bazy.h"

#include "core/Teksty.h"
#include "platform/messages/Odmowa.h"

#include <QHash>

#include <algorithm>
#include <chrono>

namespace {

// The rooms of the work list, as a subquery binding :KOMP.
QString pokoje_pracy(Wybor_pokoi w) {
    return w == Wybor_pokoi::Rezerwacja
               ? QStringLiteral("select W.NR_POK from L_POZREZ W where W.KOMP = :KOMP")
               : QStringLiteral("select W.NR_POK from L_POZOB W where W.KOMP = :KOMP and W.POZ = 1");
}

}  // namespace

const QStringList& Metody_rozliczenia() {
    static const QStringList m = {QStringLiteral("brak"), QStringLiteral("wg osobonoclegów"),
                                  QStringLiteral("wg cen pokoi"), QStringLiteral("cena ustalona")};
    return m;
}

QString Kod_rozliczenia(const QString& metoda) {
    if (metoda == Metody_rozliczenia()[1]) return QStringLiteral("T");
    if (metoda == Metody_rozliczenia()[2]) return QStringLiteral("N");
    if (metoda == Metody_rozliczenia()[3]) return QStringLiteral("C");
    return QStringLiteral("B");
}

QString Nazwa_rozliczenia(const QString& kod) {
    if (kod == "T") return Metody_rozliczenia()[1];
    if (kod == "N") return Metody_rozliczenia()[2];
    if (kod == "C") return Metody_rozliczenia()[3];
    return Metody_rozliczenia()[0];
}

bool Cena_rozliczenia_wlaczona(const QString& kod) { return kod == "T" || kod == "C"; }
bool Metoda_z_cena(const QString& metoda) { return Cena_rozliczenia_wlaczona(Kod_rozliczenia(metoda)); }

Metoda_formularza Metoda_domyslna(const QString& ustawienie, double cena_osnoc) {
    Metoda_formularza m;
    m.metoda = Nazwa_rozliczenia(ustawienie);
    if (ustawienie == "T") m.cena = Kwota::z_liczby(cena_osnoc);
    m.cena_wlaczona = Metoda_z_cena(m.metoda);
    return m;
}

Kwota Koszt_osobonoclegow(const QString& od, const QString& do_, int osoby, Kwota cena) {
    return Kwota::z_groszy(qint64(Liczba_dni(od, do_)) * osoby * cena.grosze());
}

Kwota Koszt_wg_cen_pokoi(Stanowisko& st, const QString& od, const QString& do_, int grupa, const QList<int>& pokoje) {
    if (pokoje.isEmpty()) return {};
    QStringList numery;
    for (int p : pokoje) numery << QString::number(p);
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select NR_POK, CENA_B_%1 CENA from L_POKOJE where NR_POK in (%2)")
                 .arg(std::clamp(grupa, 1, 9))
                 .arg(numery.join(u',')));
    q.open();
    QHash<int, Kwota> ceny;
    for (int i = 0, n = q.fetchAll(); i < n; ++i) {
        q.seek(i);
        if (!q.isNull(QStringLiteral("CENA")))
            ceny.insert(int(q.asInt(QStringLiteral("NR_POK"))), Kwota::z_pola(q, QStringLiteral("CENA")));
    }
    Kwota suma;
    for (int p : pokoje) suma += ceny.value(p);
    return Kwota::z_groszy(qint64(Liczba_dni(od, do_)) * suma.grosze());
}

Kwota Koszt_zakwaterowania(Stanowisko& st, const Rozliczenie& r) {
    if (r.kod == "T") return Koszt_osobonoclegow(r.od, r.do_, r.osoby, r.cena);
    if (r.kod == "N") return Koszt_wg_cen_pokoi(st, r.od, r.do_, r.grupa, r.pokoje);
    if (r.kod == "C") return r.cena;
    return {};
}

Rozliczenie Rozliczenie_wyboru(Stanowisko& st, Wybor_pokoi w, const QString& metoda, const QString& od,
                               const QString& do_, int grupa, int osoby, Kwota cena) {
    Rozliczenie r;
    r.od = od, r.do_ = do_;
    r.kod = Kod_rozliczenia(metoda);
    r.cena = cena;
    r.grupa = grupa;
    r.osoby = osoby;
    if (r.kod == "N") r.pokoje = Pokoje_wyboru(st, w);
    return r;
}

Kwota Kwota_kosztu(double koszt) {
    QString s = QString::number(koszt, 'g', 15);
    if (s.contains(u'e') || s.contains(u'E')) s = QString::number(koszt, 'f', 6);
    s.replace(u'.', u',');
    return Kwota::z_tekstu(Formatuj_kwote(s));
}

QList<int> Pokoje_wyboru(Stanowisko& st, Wybor_pokoi w) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select distinct NR_POK from (") + pokoje_pracy(w) + QStringLiteral(") order by NR_POK"));
    q.bind(QStringLiteral("KOMP"), st.komp);
    q.open();
    QList<int> pokoje;
    for (int i = 0, n = q.fetchAll(); i < n; ++i) pokoje << q.value(i, 0).toInt();
    return pokoje;
}

namespace {

// Active reservations of the rooms of `pokoje` (a subquery of NR_POK, bound by `p`).
Nakladajace_rezerwacje rezerwacje_w_okresie(Stanowisko& st, const QString& pokoje, db::Params p, const QString& od,
                                            const QString& do_, int pomin) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        // The rooms joined, not an IN list: the server starts from them and reads each room's open
        // reservations ending after the start from their kept periods (OKRESY_POKOI), not every
        // reservation the room ever had.
        QStringLiteral("select distinct R.ID_REZ, R.POTWIERDZ from (") + pokoje +
        QStringLiteral(") W join OKRESY_POKOI K on K.NR_POK = W.NR_POK and K.DATA_ZAK > :OD and K.RODZAJ = 'R'"
                       " join L_REZERWA R on R.ID_REZ = K.ID"
                       " where R.ARCH = 'N' and R.ID_REZ <> :ID and R.DATA_ROZ < :DO and R.DATA_ZAK > :OD"
                       " order by R.ID_REZ"));
    p.insert(p.end(), {{QStringLiteral("ID"), pomin}, {QStringLiteral("OD"), od}, {QStringLiteral("DO"), do_}});
    q.bind(p);
    q.open();
    Nakladajace_rezerwacje n;
    for (int i = 0, k = q.fetchAll(); i < k; ++i) {
        q.seek(i);
        if (q.asString(QStringLiteral("POTWIERDZ")) == QStringLiteral("Tak"))
            n.potwierdzone = true;
        else
            n.niepotwierdzone.push_back(int(q.asInt(QStringLiteral("ID_REZ"))));
    }
    return n;
}

}  // namespace

Nakladajace_rezerwacje Rezerwacje_w_okresie(Stanowisko& st, Wybor_pokoi w, const QString& od, const QString& do_,
                                            int pomin) {
    return rezerwacje_w_okresie(st, pokoje_pracy(w), {{QStringLiteral("KOMP"), st.komp}}, od, do_, pomin);
}

Nakladajace_rezerwacje Rezerwacje_pobytu_w_okresie(Stanowisko& st, int id_pb, const QString& od, const QString& do_,
                                                   int pomin) {
    return rezerwacje_w_okresie(st, QStringLiteral("select B.NR_POK from L_OBSADA B where B.ID_PB = :PB and B.POZ = 1"),
                                {{QStringLiteral("PB"), id_pb}}, od, do_, pomin);
}

bool Pobyt_w_okresie(Stanowisko& st, Wybor_pokoi w, const QString& od, const QString& do_, int pomin) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select first 1 P.ID_PB from (") + pokoje_pracy(w) +
             // S_ZAJ_D is the open stay's arrival on its bed-1 rows: the room's open stays alone are
             // read along IX_L_OBSADA_ZAJ, not every stay the room ever had.
             QStringLiteral(") W join L_OBSADA O on O.NR_POK = W.NR_POK and O.S_ZAJ_D < :DO"
                            " join L_POBYT P on P.ID_PB = O.ID_PB"
                            " where O.POZ = 1 and P.ARCH = 'N' and P.ID_PB <> :PB and P.DATA_ROZ < :DO"
                            " and P.DATA_ZAK > :OD"));
    q.bind({{QStringLiteral("KOMP"), st.komp},
            {QStringLiteral("PB"), pomin},
            {QStringLiteral("OD"), od},
            {QStringLiteral("DO"), do_}});
    q.open();
    return !q.isEmpty();
}

void Sprawdz_wylaczenia(Stanowisko& st, Wybor_pokoi w, const QString& od, const QString& do_, const QString& dzis) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select first 1 W.NR_POK from (") + pokoje_pracy(w) +
             QStringLiteral(") W where exists (select 1 from L_BEZCZYN B where (B.NR_POK = W.NR_POK or B.NR_POK = 0)"
                            " and B.DATA_ROZ < :DO and B.DATA_ZAK > maxvalue(cast(:OD as varchar(10)),"
                            " cast(:DZIS as varchar(10)))) order by W.NR_POK"));
    q.bind({{QStringLiteral("KOMP"), st.komp},
            {QStringLiteral("OD"), od},
            {QStringLiteral("DO"), do_},
            {QStringLiteral("DZIS"), dzis.isEmpty() ? Data_dzis() : dzis}});
    q.open();
    if (q.isEmpty()) return;
    msg::odmow(QStringLiteral("Pokój nr %1 jest w tym okresie wyłączony z użytku !").arg(q.value(0).toInt()));
}

void Zablokuj_pokoje(Stanowisko& st, const std::vector<int>& pokoje, bool wszystkie) {
    st.transakcja.ensureStarted();
    const auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    db::Query q(st.polaczenie, st.transakcja);
    for (int proba = 0;; ++proba) {
        try {
            if (wszystkie) {
                q.setSql(QStringLiteral("select NR_POK from L_POKOJE order by NR_POK with lock"));
                q.open();
                q.fetchAll();
                q.close();
            } else {
                q.setSql(QStringLiteral("select NR_POK from L_POKOJE where NR_POK = :NR with lock"));
                std::vector<int> kolejne = pokoje;
                std::sort(kolejne.begin(), kolejne.end());
                for (int nr : kolejne) {
                    q.bind(QStringLiteral("NR"), nr);
                    q.open();
                    q.fetchAll();
                    q.close();
                }
            }
            return;
        } catch (const db::Error& e) {
            if (!e.lockConflict()) throw;
            if (std::chrono::steady_clock::now() > koniec)
                msg::odmow(
                    QStringLiteral("Pokoje są właśnie zapisywane na innym stanowisku. Spróbuj ponownie za chwilę."));
            Przerwa_przed_ponowieniem(proba);
        }
    }
}
