/*
 * Builds the hint for one room and one day of the plan in two stages. Czytaj_podpowiedz loads a
 * few records of each kind through the shared connection, and Oblicz_podpowiedz turns them into
 * texts, ids and menu items without touching the database. Both must get the same room, day and
 * overbooking flag. Records are tried in the order reservations, stays, overbooking, closures, and
 * a later match overwrites the texts of an earlier one, so the order of the loops is their
 * priority. Menu items accumulate instead and are put in order at the end.
 */
#include "main/Plan_podpowiedz.h"

#include "core/Procedury.h"

#include <algorithm>

namespace {

const QString kEdycjaRez = QStringLiteral("Edycja rezerwacji");
const QString kInfoRez = QStringLiteral("Informacja o rezerwacji");
const QString kPodzielRez = QStringLiteral("Podziel rezerwację");
const QString kPolaczRez = QStringLiteral("Połącz rezerwację");
const QString kDrukujPotw = QStringLiteral("Drukuj potwierdzenie rezerwacji");
const QString kUsunRez = QStringLiteral("Usunięcie rezerwacji");
const QString kEdycjaPb = QStringLiteral("Edycja pobytu");
const QString kInfoPb = QStringLiteral("Informacja o pobycie");
const QString kRozlicz = QStringLiteral("Rozliczenie pobytu");
const QString kRozliczWiele = QStringLiteral("Rozlicz wiele pobytów");
const QString kZakoncz = QStringLiteral("Zakończenie pobytu");
const QString kPodzielPb = QStringLiteral("Podziel pobyt");
const QString kPolaczPb = QStringLiteral("Połącz pobyt");
const QString kUsunPb = QStringLiteral("Usunięcie pobytu");

// The first day counts from the afternoon and the last day until the morning. For the 10th to the
// 12th, the 10th matches in zone 3, the 11th in every zone and the 12th in zone 1. The texts are
// compared as they stand, which follows the calendar because dates travel as year-month-day with
// leading zeros.
bool zwykla_regula(const QString& a, const QString& b, const QString& d, int strefa) {
    return (d == a && strefa == 3) || (d == b && strefa == 1) || (a < d && d < b);
}

// Differs from zwykla_regula for a record that starts and ends on one day: it matches in zone 2
// and not in zones 1 or 3. That branch doesn't compare d, so it relies on the caller passing
// records that cover the day, as the stay query in Czytaj_podpowiedz ensures.
bool regula_pierwszego_pobytu(const QString& a, const QString& b, const QString& d, int strefa) {
    return (d == a && strefa == 3 && a != b) || (d == b && strefa == 1 && a != b) || (a == b && strefa == 2) ||
           (a < d && d < b);
}

// Two records matching the same day may offer the same item, and it must appear once.
void pokaz(QStringList& lista, const QString& pozycja) {
    if (!lista.contains(pozycja)) lista.append(pozycja);
}

// A column absent from the result gives an empty text, so callers can't tell it from an empty
// value.
QString tekst(const db::Query& q, const char* pole) {
    const QString nazwa = QString::fromLatin1(pole);
    return q.fieldIndex(nazwa) < 0 ? QString() : q.asString(nazwa);
}

}  // namespace

// The list is built on the first call and the returned reference stays valid afterwards.
// Oblicz_podpowiedz filters its menu through this list, so a new item that is missing here would
// never reach the popup.
const QStringList& Pozycje_menu_planu() {
    static const QStringList lista = {kEdycjaRez, kInfoRez,   kPodzielRez, kPolaczRez, kDrukujPotw,
                                      kUsunRez,   kEdycjaPb,  kInfoPb,     kRozlicz,   kRozliczWiele,
                                      kZakoncz,   kPodzielPb, kPolaczPb,   kUsunPb};
    return lista;
}

Podpowiedz_planu Oblicz_podpowiedz(const Dane_podpowiedzi& dane, int nr_pok, const QString& d, int strefa,
                                   bool overbooking) {
    Podpowiedz_planu p;
    QStringList& menu = p.pozycje_menu;
    const QString od_do = QStringLiteral("Od dnia %1 do dnia %2  dla: ");

    // Two records are enough for a changeover day: with one reservation from the 8th to the 10th
    // and another from the 10th to the 13th, the 10th shows the first in zone 1, the second in
    // zone 3 and neither in zone 2.
    for (size_t i = 0; i < std::min<size_t>(2, dane.rezerwacje.size()); ++i) {
        const Rezerwacja_podp& r = dane.rezerwacje[i];
        if (!zwykla_regula(r.data_roz, r.data_zak, d, strefa)) continue;
        // Any value other than exactly "Tak" counts as unconfirmed, which changes the heading and
        // withholds the confirmation printout from the menu.
        const bool potw = r.potwierdz == QLatin1String("Tak");
        p.widoczna = true;
        p.linia1 =
            (potw ? QStringLiteral("Rezerwacja potwierdzona nr ") : QStringLiteral("Rezerwacja niepotwierdzona nr ")) +
            r.caly_nr + QStringLiteral(" na pokój ") + QString::number(nr_pok) + QStringLiteral("       Zaliczka: ") +
            r.zal.tekst() + QStringLiteral(" zł");
        p.linia2 = od_do.arg(r.data_roz, r.data_zak);
        p.nazwa = r.nazwa;
        // Assigned even when there are no remarks, so that a second matching record doesn't keep
        // those of the first.
        p.uwagi = r.uwagi.isEmpty() ? QString() : QStringLiteral("Uwagi: ") + r.uwagi;
        p.rezerwacja = r.id_rez;
        for (const QString& poz : {kEdycjaRez, kInfoRez, kPodzielRez, kPolaczRez, kUsunRez}) pokaz(menu, poz);
        if (potw) pokaz(menu, kDrukujPotw);
    }

    for (size_t i = 0; i < std::min<size_t>(2, dane.pobyty.size()); ++i) {
        const Pobyt_podp& s = dane.pobyty[i];
        // The stay with the earliest first day comes first and gets the special rule. A second
        // one-day stay falls under the ordinary rule, which matches it in zones 1 and 3 but not in
        // zone 2.
        const bool pasuje = i == 0 ? regula_pierwszego_pobytu(s.data_roz, s.data_zak, d, strefa)
                                   : zwykla_regula(s.data_roz, s.data_zak, d, strefa);
        if (!pasuje) continue;
        const bool zakonczony = s.arch == QLatin1String("T");
        p.widoczna = true;
        p.linia1 =
            (zakonczony ? QStringLiteral("Pobyt zakończony nr ") : QStringLiteral("Pobyt aktualny nr ")) + s.caly_nr +
            QStringLiteral(" na pokój ") + QString::number(nr_pok) +
            (s.rozlicz == QLatin1String("T") ? QStringLiteral(" (rozliczony)") : QStringLiteral(" (nierozliczony)"));
        p.linia2 = od_do.arg(s.data_roz, s.data_zak);
        p.nazwa = s.nazwa;
        p.uwagi = s.uwagi.isEmpty() ? QString() : QStringLiteral("Uwagi: ") + s.uwagi;
        p.pobyt = s.id_pb;
        // A finished stay still sets the texts and the id but adds no menu items. An open one can
        // be deleted in any case; with "N" in rozlicz it can also be edited, settled, split or
        // joined, while every other value offers finishing it instead.
        if (!zakonczony) {
            pokaz(menu, kUsunPb);
            if (s.rozlicz == QLatin1String("N")) {
                for (const QString& poz : {kEdycjaPb, kInfoPb, kRozlicz, kRozliczWiele, kPodzielPb, kPolaczPb})
                    pokaz(menu, poz);
            } else {
                pokaz(menu, kZakoncz);
                pokaz(menu, kInfoPb);
            }
        }
    }

    // Overbooking replaces the texts of the reservation or stay found above, but p.rezerwacja and
    // p.pobyt keep their ids.
    if (overbooking) {
        for (size_t i = 0; i < std::min<size_t>(3, dane.overbooking.size()); ++i) {
            const Overbooking_podp& o = dane.overbooking[i];
            if (!zwykla_regula(o.data_roz, o.data_zak, d, strefa)) continue;
            p.widoczna = true;
            p.linia1 = QStringLiteral("OVERBOOKING od dnia %1 do dnia %2").arg(o.data_roz, o.data_zak);
            p.linia2 = QStringLiteral("Rezerwacje nr: ") + o.lista_rez;
            // The second line now lists reservation numbers, so a name or remarks left from an
            // earlier loop would belong to a different record.
            p.nazwa.clear();
            p.uwagi.clear();
            // When the first overbooking record applies, the items gathered so far are withdrawn,
            // except printing a confirmation, which is there if a confirmed reservation matched.
            if (i == 0) menu.removeIf([](const QString& poz) { return poz != kDrukujPotw; });
        }
    }

    // Closures come last, so their text wins over all others. They leave the menu and both ids as
    // the earlier loops set them.
    for (size_t i = 0; i < std::min<size_t>(2, dane.bezczynnosc.size()); ++i) {
        const Bezczynnosc_podp& b = dane.bezczynnosc[i];
        if (!zwykla_regula(b.data_roz, b.data_zak, d, strefa)) continue;
        p.widoczna = true;
        // Room number 0 marks a closure of the whole property, which has no room to name.
        p.linia1 = b.nr_pok == 0 ? QStringLiteral("Obiekt nieczynny od dnia %1 do dnia %2").arg(b.data_roz, b.data_zak)
                                 : QStringLiteral("Pokój nr %1 nieczynny od dnia %2 do dnia %3")
                                       .arg(QString::number(nr_pok), b.data_roz, b.data_zak);
        p.linia2.clear();
        p.nazwa.clear();
        p.uwagi.clear();
    }

    // Keep the menu order.
    QStringList w_kolejnosci;
    // Items were added in the order the records were met: an open unsettled stay adds its deletion
    // first, then editing. Walking the master list puts editing first and deletion last.
    for (const QString& poz : Pozycje_menu_planu())
        if (menu.contains(poz)) w_kolejnosci.append(poz);
    menu = w_kolejnosci;
    return p;
}

// One query object serves all the lookups in turn, closed after each. The limits of two, two,
// three and two records match those in Oblicz_podpowiedz, so raising one means raising both.
Dane_podpowiedzi Czytaj_podpowiedz(int nr_pok, const QString& data, bool overbooking) {
    Dane_podpowiedzi dane;
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    Proc->IBTransaction1.ensureStarted();
    // The same two values fit every statement below. Both ends of the date range are inclusive, so
    // arrivals and departures of the day are returned too, and the zone decides between them
    // later.
    const db::Params par{{QStringLiteral("NR"), nr_pok}, {QStringLiteral("D"), data}};
    // Each lookup is ordered by first day so that the records tested first are the same on
    // every workstation.
    q.setSql(
        QStringLiteral("select L_REZERWA.*,L_POKREZ.*,L_GOSCIE.NAZWA_GO"
                       " from (L_REZERWA inner join L_POKREZ on L_REZERWA.ID_REZ = L_POKREZ.ID_REZ)"
                       " left join L_GOSCIE on L_REZERWA.ID_GO = L_GOSCIE.ID_GO"
                       " where L_REZERWA.ARCH = 'N' and L_REZERWA.DATA_ROZ <= :D and L_REZERWA.DATA_ZAK >= :D"
                       " and L_POKREZ.NR_POK = :NR order by L_REZERWA.DATA_ROZ"));
    q.bind(par);
    q.open();
    // The guest is joined with a left join, so a reservation without a guest row is still read.
    // The loop stops at two records even if fetchAll counted more.
    for (int i = 0, n = q.fetchAll(); i < n && dane.rezerwacje.size() < 2; ++i, q.next()) {
        dane.rezerwacje.push_back({int(q.asInt(QStringLiteral("ID_REZ"))), tekst(q, "POTWIERDZ"),
                                   tekst(q, "CALY_NR_REZ"), Kwota::z_pola(q, QStringLiteral("ZAL")),
                                   tekst(q, "DATA_ROZ"), tekst(q, "DATA_ZAK"), tekst(q, "NAZWA_GO"),
                                   tekst(q, "UWAGI_REZ")});
    }
    q.close();

    q.setSql(
        QStringLiteral("select L_POBYT.*,L_OBSADA.*,L_GOSCIE.NAZWA_GO"
                       " from (L_POBYT inner join L_OBSADA on L_POBYT.ID_PB = L_OBSADA.ID_PB)"
                       " left join L_GOSCIE on L_POBYT.ID_GO = L_GOSCIE.ID_GO"
                       " where L_OBSADA.POZ = 1 and L_POBYT.DATA_ROZ <= :D and L_POBYT.DATA_ZAK >= :D"
                       " and L_OBSADA.NR_POK = :NR order by L_POBYT.DATA_ROZ"));
    q.clearBindings();
    q.bind(par);
    q.open();
    for (int i = 0, n = q.fetchAll(); i < n && dane.pobyty.size() < 2; ++i, q.next()) {
        dane.pobyty.push_back({int(q.asInt(QStringLiteral("ID_PB"))), tekst(q, "ARCH"), tekst(q, "ROZLICZ"),
                               tekst(q, "CALY_NR_PB"), tekst(q, "DATA_ROZ"), tekst(q, "DATA_ZAK"), tekst(q, "NAZWA_GO"),
                               tekst(q, "UWAGI_PB")});
    }
    q.close();

    // TEMP_10 is read on request; otherwise the vector stays empty.
    if (overbooking) {
        q.setSql(
            QStringLiteral("select TEMP_10.* from TEMP_10 where TEMP_10.DATA_ROZ <= :D and TEMP_10.DATA_ZAK >= :D"
                           " and TEMP_10.NR_POK = :NR order by TEMP_10.DATA_ROZ"));
        q.clearBindings();
        q.bind(par);
        q.open();
        for (int i = 0, n = q.fetchAll(); i < n && dane.overbooking.size() < 3; ++i, q.next())
            dane.overbooking.push_back({tekst(q, "DATA_ROZ"), tekst(q, "DATA_ZAK"), tekst(q, "LISTA_REZ")});
        q.close();
    }

    // Rows with room 0 apply to every room, so they share the limit of two with the closures of
    // the room itself.
    q.setSql(
        QStringLiteral("select L_BEZCZYN.* from L_BEZCZYN where L_BEZCZYN.DATA_ROZ <= :D and L_BEZCZYN.DATA_ZAK >= :D"
                       " and (L_BEZCZYN.NR_POK = :NR or L_BEZCZYN.NR_POK = 0) order by L_BEZCZYN.DATA_ROZ"));
    q.clearBindings();
    q.bind(par);
    q.open();
    for (int i = 0, n = q.fetchAll(); i < n && dane.bezczynnosc.size() < 2; ++i, q.next())
        dane.bezczynnosc.push_back(
            {int(q.asInt(QStringLiteral("NR_POK"))), tekst(q, "DATA_ROZ"), tekst(q, "DATA_ZAK")});
    q.close();
    return dane;
}
