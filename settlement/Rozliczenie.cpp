/*
 * Settles one or several hotel stays in a database transaction: it marks them settled, settles the
 * bar charges and calls their bill carries, and can store the stay edited in the window.
 * Rozlicz_pobyt and Rozlicz_pobyty first record fingerprints and the rows read into a
 * Zapis_rozliczenia, then run Zastosuj_rozliczenie on it. The result keeps that record, so
 * Odczytaj_rachunek can build the bill from the same keys and Zapis() can run the same settlement
 * again later. The fingerprints and charges have to be read before the first write, because the
 * check in Zastosuj_rozliczenie compares against them.
 */
#include "settlement/Rozliczenie.h"

#include "core/Bledy_bazy.h"
#include "core/Teksty.h"
#include "core/Zapytania.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "platform/messages/Odmowa.h"
#include "reservations/Wyzywienie.h"
#include "stays/Koszt_pobytu.h"
#include "stays/Nowy_pobyt.h"

#include <algorithm>
#include <chrono>
#include <tuple>

namespace {

constexpr int kCzekanie_na_pobyt_ms = 1500;  // how long a save waits for a stay another unit holds

// Marks the stay settled when it is still open; a stay settled meanwhile (or gone) refuses. The
// update holds the row to the end of the unit, so a second settlement of it, or an edit, fails.
// A stay another unit holds is tried again for a moment: a settlement's save lets it go settled
// (refused as settled), an edit's save changed (refused by the print); a stay held on (an edit
// form open elsewhere) is refused as held.
void oznacz_rozliczony(Stanowisko& st, int id_pb) {
    // Stays 0 when the update never gets through, so the check for a held stay has to come before
    // the check of the count.
    int n = 0;
    bool wolny = false;
    try {
        wolny = Ponawiaj_do(
            [&] {
                // The condition does the deciding: one changed row means this unit settled the
                // stay, zero means it is settled, tied to a document or gone. A second call for
                // the same stay in one transaction finds 'T' and refuses too.
                n = Wykonaj(st,
                            QStringLiteral("update L_POBYT set ROZLICZ = 'T' where ID_PB = :ID and ROZLICZ = 'N'"
                                           " and coalesce(ID_DOK, 0) = 0"),
                            {{QStringLiteral("ID"), id_pb}});
            },
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kCzekanie_na_pobyt_ms));
    } catch (const db::Error&) {
        msg::odmow(Pobyt_juz_rozliczony);
    }
    if (!wolny) msg::odmow(Pobyt_zmieniany_gdzie_indziej);
    if (n != 1) msg::odmow(Pobyt_juz_rozliczony);
}

// The VAT codes as a list of bound parameters :V0, :V1 ... (another prefix for a second list) added
// to p.
QString parametry_vat(const QStringList& kody, db::Params& p, const QString& przedrostek = QStringLiteral("V")) {
    // Two codes give ":V0,:V1" with the values bound under V0 and V1. An empty list gives an empty
    // text, which would make an invalid "in ()", so callers test the list first.
    QStringList t;
    for (int i = 0; i < kody.size(); ++i) {
        t << QStringLiteral(":%1%2").arg(przedrostek).arg(i);
        p.push_back({przedrostek + QString::number(i), kody[i]});
    }
    return t.join(u',');
}

// Stay 12 and "bar" give "12:bar". komunikat_oplat splits the name at the colon again, so the kind
// itself must not hold one.
QString nazwa_zbioru(int id_pb, const char* rodzaj) { return QString::number(id_pb) + u':' + QLatin1String(rodzaj); }

// An amount column as "49,20" in a row's description.
QString kwota_opisu(const QString& kolumna) {
    // The coalesce matters beyond the amount: in SQL a null joined with || would turn the whole
    // description into null.
    return QStringLiteral("replace(cast(coalesce(%1, 0) as varchar(24)), '.', ',')").arg(kolumna);
}

// The stay's open bar charges and calls of its period od..do_ into the sets "<ID_PB>:bar" and
// "<ID_PB>:tel" of o: only the open ones, since one settled before (by a stay whose period shares the
// hour, or in another room since) is never billed again. Of an earlier settled stay whose charges
// this settlement takes on (inny), only those its bill carries.
void czytaj_bar_tel(Stanowisko& st, Odczyt_formularza& o, const Zapis_rozliczenia& z, int id_pb, const QString& od,
                    const QString& do_, bool inny) {
    // For a stay being settled now both sets are read whatever the bill carries, so that
    // rozlicz_oplaty can name the charges left open. The settings narrow the reading just for an
    // earlier stay (inny).
    bool bar = true, tel = true;
    db::Params pb{{QStringLiteral("PB"), id_pb}, {QStringLiteral("F"), od}, {QStringLiteral("L"), do_}};
    // "is distinct from 'T'" also takes rows whose ROZLICZ is null as open; a plain <> would drop
    // them.
    QString zakres_baru = Zakres_baru(st, id_pb, pb) + QStringLiteral(" and B.ROZLICZ is distinct from 'T'");
    if (inny && z.wybor_oplat) {
        // Without a bar group on the bill there is no code to filter by, so the bar set is skipped
        // altogether. With groups A and B the scope gains "B.KOD_VAT in (:V0,:V1)".
        bar = z.bar && !z.vat_baru.isEmpty();
        if (bar) zakres_baru += QStringLiteral(" and B.KOD_VAT in (%1)").arg(parametry_vat(z.vat_baru, pb));
        tel = z.telefon;
    }
    if (bar)
        o.Czytaj(st, nazwa_zbioru(id_pb, "bar"), QStringLiteral("BAR B"), QStringLiteral("B.ID_BAR"), zakres_baru, pb,
                 QStringLiteral("coalesce(B.DATA_BAR, '') || ' ' || coalesce(B.GODZ_BAR, '') || ' ' ||"
                                " coalesce(trim(B.TOWAR) || ' ', '') || ") +
                     kwota_opisu(QStringLiteral("B.WART_B")));
    if (!tel) return;
    // A fresh parameter list, because pb may hold the VAT codes by now and the query for calls has
    // no such parameters.
    db::Params pt{{QStringLiteral("PB"), id_pb}, {QStringLiteral("F"), od}, {QStringLiteral("L"), do_}};
    const QString zakres_telefonu =
        Zakres_telefonu(st, id_pb, pt) + QStringLiteral(" and T.ROZLICZ is distinct from 'T'");
    o.Czytaj(st, nazwa_zbioru(id_pb, "tel"), QStringLiteral("TELE T"), QStringLiteral("T.ID_TELE"), zakres_telefonu, pt,
             QStringLiteral("coalesce(T.DATA_TEL, '') || ' ' || coalesce(T.GODZ_TEL, '') || ' ' ||"
                            " coalesce(trim(T.NR_WYB) || ' ', '') || ") +
                 kwota_opisu(QStringLiteral("T.KOSZT")));
}

QString caly_numer(Stanowisko& st, int id_pb) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select CALY_NR_PB from L_POBYT where ID_PB = :ID"));
    q.bind(QStringLiteral("ID"), id_pb);
    q.open();
    // A stay without a row is shown by its key, so that a message can still name it.
    return q.isEmpty() ? QString::number(id_pb) : q.asString("CALY_NR_PB");
}

// What the bill of the stay reads of the rows other workstations book to it, for its period od..do_.
// Read before the trial writes (their versions are not the stored ones).
void czytaj_oplaty(Stanowisko& st, Zapis_rozliczenia& z, int id_pb, const QString& od, const QString& do_) {
    // Stay 12 gets the sets "12:bar", "12:tel", "12:dep", "12:park" and "12:zal". The keys of the
    // first two later decide what is settled and billed; the other three serve here for noticing
    // rows changed or added before the save.
    z.numery[id_pb] = caly_numer(st, id_pb);
    czytaj_bar_tel(st, z.oplaty, z, id_pb, od, do_, false);
    const db::Params id{{QStringLiteral("PB"), id_pb}};
    z.oplaty.Czytaj(st, nazwa_zbioru(id_pb, "dep"), QStringLiteral("L_DEPOZYT D"), QStringLiteral("D.ID_DEP"),
                    QStringLiteral("D.ID_PB = :PB"), id, QStringLiteral("'nr ' || coalesce(D.NR_DEP, '')"));
    z.oplaty.Czytaj(st, nazwa_zbioru(id_pb, "park"), QStringLiteral("L_PARKING P"), QStringLiteral("P.ID_PARK"),
                    QStringLiteral("P.ID_PB = :PB"), id,
                    QStringLiteral("coalesce(P.DATA_ROZ, '') || ' - ' || coalesce(P.DATA_ZAK, '')"));
    // Advances: the stay's cash and bank rows of no document.
    z.oplaty.Czytaj(st, nazwa_zbioru(id_pb, "zal"), QStringLiteral("L_KASA K"), QStringLiteral("K.ID_KASA"),
                    QStringLiteral("K.ID_PB = :PB and coalesce(K.ID_DOK, 0) = 0"), id,
                    QStringLiteral("coalesce(K.CALY_NR_DK || ' ', '') || ") + kwota_opisu(QStringLiteral("K.WART")));
}

// Values of a one-column statement on the stays' keys, as bound parameters (prefix0, prefix1 ...)
// added to p: their list for an IN, "null" when none.
QString wartosci(Stanowisko& st, const QString& sql, const QString& przedrostek, db::Params& p) {
    // Rooms 101 and 102 with prefix R give ":R0,:R1". Lists that share one p need different
    // prefixes. The "null" for no values keeps "in (null)" valid SQL that matches no row, so that
    // half of a union simply yields nothing.
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(sql);
    q.open();
    QStringList t;
    for (; !q.eof(); q.next()) {
        const QString n = przedrostek + QString::number(t.size());
        p.push_back({n, q.value(0)});
        t << u':' + n;
    }
    return t.isEmpty() ? QStringLiteral("null") : t.join(u',');
}

// Earlier settled stays of these stays' rooms, or of their renters still on the list, with charges
// of their periods this settlement's bill carries still open (booked after their settlement): each
// with its charges read into the sets of o, by year and number (a stay without such charges leaves
// no set).
std::vector<int> oplaty_po_rozliczeniu(Stanowisko& st, const std::vector<int>& pobyty, const Zapis_rozliczenia& z,
                                       Odczyt_formularza& o) {
    st.transakcja.ensureStarted();
    const QString klucze = Lista_kluczy(pobyty);
    db::Params p;
    const QString pokoje = wartosci(
        st,
        QStringLiteral("select distinct NR_POK from L_OBSADA where POZ = 1 and NR_POK is not null and ID_PB in (%1)")
            .arg(klucze),
        QStringLiteral("R"), p);
    const QString goscie =
        wartosci(st, QStringLiteral("select distinct ID_GO from L_POBYT where ID_GO > 0 and ID_PB in (%1)").arg(klucze),
                 QStringLiteral("G"), p);
    // The bill's own settings decide which charges it carries (czytaj_bar_tel).
    const QString otwarte = Oplaty_po_rozliczeniu(QStringLiteral("P"), false);
    db::Query q(st.polaczenie, st.transakcja);
    // One half finds stays by room, the other by guest; union drops the duplicate when a stay
    // matches both ways. Just the guest half asks for ARCH = 'N', so an archived stay can still be
    // found by its room. The %4 condition is used in both halves, which is why both name the stay
    // P. "order by 4, 5" means ROK and NR_PB by position.
    q.setSql(QStringLiteral(
                 "select P.ID_PB, P.DATA_ROZ, P.DATA_ZAK, P.ROK, P.NR_PB from L_OBSADA O join L_POBYT P on"
                 " P.ID_PB = O.ID_PB where O.POZ = 1 and O.NR_POK in (%1) and P.ROZLICZ = 'T' and P.ID_PB not in"
                 " (%3) and %4 union select P.ID_PB, P.DATA_ROZ, P.DATA_ZAK, P.ROK, P.NR_PB from L_POBYT P where"
                 " P.ARCH = 'N' and P.ROZLICZ = 'T' and P.ID_GO in (%2) and P.ID_PB not in (%3) and %4 order by 4, 5")
                 .arg(pokoje, goscie, klucze, otwarte));
    q.bind(p);
    q.open();
    // The periods are collected and the query closed first, since the loop below runs further
    // statements for each stay found.
    std::vector<std::tuple<int, QString, QString>> okresy;
    for (; !q.eof(); q.next())
        okresy.emplace_back(int(q.asInt("ID_PB")), q.asString("DATA_ROZ"), q.asString("DATA_ZAK"));
    q.close();
    std::vector<int> w;
    // The query is a first sieve that does not know the bill's settings. The reading applies them,
    // so a stay found for its bar charges drops out here when the bill carries none of their VAT
    // codes.
    for (const auto& [pb, od, do_] : okresy) {
        czytaj_bar_tel(st, o, z, pb, od, do_, true);
        if (!o.Wiersze(nazwa_zbioru(pb, "bar")).empty() || !o.Wiersze(nazwa_zbioru(pb, "tel")).empty()) {
            w.push_back(pb);
        } else {
            // Both sets are removed together, otherwise empty sets of a stay that takes no part
            // would remain in the record to be checked at the save.
            o.Usun(nazwa_zbioru(pb, "bar"));
            o.Usun(nazwa_zbioru(pb, "tel"));
        }
    }
    return w;
}

// The charges of earlier settled stays this settlement takes on, read once into its own sets.
void dolacz_oplaty_po_rozliczeniu(Stanowisko& st, Zapis_rozliczenia& z) {
    // z is read and filled in the same call: its settings filter the charges while its sets
    // receive them. oplaty_rachunku therefore has to have run on z before. The stays found go to
    // dolaczone, not to pobyty: they are settled already, so they get neither a new mark nor a
    // fingerprint.
    for (int pb : oplaty_po_rozliczeniu(st, z.pobyty, z, z.oplaty)) {
        z.numery[pb] = caly_numer(st, pb);
        z.dolaczone.push_back(pb);
    }
}

// "Do pobytu nr 7/2004 doliczono w międzyczasie opłaty: bar 2004-03-11 20:00 49,20 zł, ..."
QString komunikat_oplat(const Zapis_rozliczenia& z, const std::vector<Roznica_odczytu>& roznice) {
    // Text put before and after a description, by the kind in the set's name. Kinds holding an
    // amount end with the currency; deposits and parking carry a number or dates and get no
    // ending.
    static const std::map<QString, std::pair<QString, QString>> rodzaje{
        {QStringLiteral("bar"), {QStringLiteral("bar "), QStringLiteral(" zł")}},
        {QStringLiteral("tel"), {QStringLiteral("rozmowa "), QStringLiteral(" zł")}},
        {QStringLiteral("dep"), {QStringLiteral("depozyt "), {}}},
        {QStringLiteral("park"), {QStringLiteral("parking "), {}}},
        {QStringLiteral("zal"), {QStringLiteral("zaliczka "), QStringLiteral(" zł")}}};
    std::map<int, QStringList> pobyty;
    for (const Roznica_odczytu& r : roznice) {
        // "12:bar" is split into the kind "bar" and the stay 12, so differences in several sets of
        // one stay are joined into one sentence. A kind missing from the table shows its
        // description unchanged.
        const auto rodzaj = rodzaje.find(r.nazwa.section(u':', 1));
        QStringList& l = pobyty[r.nazwa.section(u':', 0, 0).toInt()];
        for (const QString& o : r.Opisy())
            l << (rodzaj == rodzaje.end() ? o : rodzaj->second.first + o.trimmed() + rodzaj->second.second);
    }
    QStringList w;
    for (const auto& [pb, l] : pobyty) {
        const auto nr = z.numery.find(pb);
        w << Doliczone_oplaty.arg(nr == z.numery.end() ? QString::number(pb) : nr->second,
                                  l.join(QStringLiteral(", ")));
    }
    return w.join(u'\n');
}

// The keys in chunks, each as a list of bound parameters (:K0, :K1 ...) for "in (...)": a list
// holds at most 1500 values.
constexpr size_t kKlucze_naraz = 500;
// 1200 keys make three calls with 500, 500 and 200 values, and each call numbers its parameters
// from :K0 again. With no keys f is not called at all, so a caller must not count on it running
// once.
template <class F>
void po_kluczach(const std::vector<qint64>& klucze, F f) {
    for (size_t od = 0; od < klucze.size(); od += kKlucze_naraz) {
        db::Params p;
        QStringList t;
        for (size_t i = od; i < std::min(klucze.size(), od + kKlucze_naraz); ++i) {
            const QString n = QStringLiteral("K%1").arg(i - od);
            t << u':' + n;
            p.push_back({n, klucze[i]});
        }
        f(t.join(u','), p);
    }
}

// The bar groups (by VAT code) and the calls whose lines the bill had and the document's work lines
// no longer hold. A line is known by its service: a service with fewer lines than the bill's but
// not none, one of them a charge line, refuses.
struct Usuniete_oplaty {
    QStringList vat_baru;
    bool telefon = false;
};
Usuniete_oplaty usuniete_z_dokumentu(Stanowisko& st, const std::vector<std::pair<int, QString>>& linie) {
    // Both sides are counted per service. If the bill had two lines of a service, two or more in
    // the document keep its charges, none means they were removed, and one refuses, as nothing
    // tells which of the two is left.
    std::map<int, int> na_rachunku, w_dokumencie;
    for (const auto& l : linie) ++na_rachunku[l.first];
    db::Query q(st.polaczenie, st.transakcja);
    // TEMP_01 is shared by workstations, hence the filter on KOMP. Rows with NR_POZ 0 are not
    // counted as lines.
    q.setSql(
        QStringLiteral("select ID_TW, count(*) N from TEMP_01 where KOMP = :KOMP and NR_POZ <> 0 and ID_TW is not null"
                       " group by ID_TW"));
    q.bind(QStringLiteral("KOMP"), st.komp);
    q.open();
    for (; !q.eof(); q.next()) w_dokumencie[int(q.asInt("ID_TW"))] = int(q.asInt("N"));
    q.close();
    Usuniete_oplaty u;
    for (const auto& [id_tw, oplaty] : linie) {
        // A line without a charge mark, such as one for another service, may be deleted from the
        // document with no effect on what gets settled. It still counts in na_rachunku for its
        // service.
        if (oplaty.isEmpty()) continue;
        // A service absent from the document gets 0 here, because operator[] of the map creates
        // the missing entry with zero.
        const int jest = w_dokumencie[id_tw];
        if (jest >= na_rachunku[id_tw]) continue;
        if (jest > 0) {
            q.setSql(QStringLiteral("select KOD_TW from L_TOWARY where ID_TW = :ID"));
            q.bind(QStringLiteral("ID"), id_tw);
            q.open();
            msg::odmow(
                Niejasna_usunieta_pozycja.arg(q.isEmpty() ? QString::number(id_tw) : q.asString("KOD_TW").trimmed()));
        }
        if (oplaty == QLatin1String("tel"))
            u.telefon = true;
        else
            u.vat_baru << oplaty.mid(4);
    }
    return u;
}

// Settles the charges of the stay the bill read and carries. The messages name those left open:
// `bez_pozycji` those the bill has no line for, `usuniete` those whose line the document lost. A
// charge booked since the bill was read is neither settled nor named: the save refused it before
// (Porownaj), or it came after and waits for a later bill.
void rozlicz_oplaty(Stanowisko& st, int id_pb, const Zapis_rozliczenia& z, const Usuniete_oplaty& bez,
                    QStringList& bez_pozycji, QStringList& usuniete) {
    // Parameters of the VAT conditions, kept apart from the key parameters because they are the
    // same for every chunk of keys.
    db::Params vat;
    // The condition starts as "nothing is on the bill" and is widened by case: all bar charges
    // when no settings were given or the bill takes the whole bar, otherwise those of its VAT
    // codes. With the bar switched off it stays false, and the charges read are named as left
    // open.
    QString na_rachunku = QStringLiteral("1 = 0");
    if (!z.wybor_oplat || (z.bar && z.caly_bar))
        na_rachunku = QStringLiteral("1 = 1");
    else if (z.bar && !z.vat_baru.isEmpty())
        na_rachunku = QStringLiteral("B.KOD_VAT in (%1)").arg(parametry_vat(z.vat_baru, vat));
    // With codes A and B on the bill and B deleted from the document this becomes "(B.KOD_VAT in
    // (:V0,:V1)) and coalesce(B.KOD_VAT, '') not in (:U0)". The prefix U keeps the second list
    // from reusing the names of the first. The coalesce stops a charge without a code from making
    // "not in" unknown and so being passed over.
    if (!bez.vat_baru.isEmpty())
        na_rachunku = QStringLiteral("(%1) and coalesce(B.KOD_VAT, '') not in (%2)")
                          .arg(na_rachunku, parametry_vat(bez.vat_baru, vat, QStringLiteral("U")));
    QStringList otwarte, bez_linii;
    // The keys come from the reading, not from a new search by period, so a charge booked since
    // then stays out. The select and the update use opposite forms of one condition: what the
    // first names, the second leaves alone.
    po_kluczach(z.oplaty.Klucze(nazwa_zbioru(id_pb, "bar")), [&](const QString& bar, db::Params p) {
        // p is taken by value so that the VAT parameters can be added to this chunk's keys; both
        // statements below bind the combined list.
        p.insert(p.end(), vat.begin(), vat.end());
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(
            QStringLiteral("select B.DATA_BAR, B.TOWAR, B.WART_B, B.KOD_VAT from BAR B where B.ID_BAR in (%1)"
                           " and B.ROZLICZ is distinct from 'T' and not (%2) order by coalesce(B.DATA_BAR, B.DATA_BAR),"
                           " B.GODZ_BAR")
                .arg(bar, na_rachunku));
        q.bind(p);
        q.open();
        // The VAT code decides which message a charge goes to: a code the document lost goes to
        // bez_linii, the rest to otwarte. Sorting by date holds within a chunk of 500 keys.
        for (; !q.eof(); q.next())
            (bez.vat_baru.contains(q.asString("KOD_VAT")) ? bez_linii : otwarte)
                << q.asString("DATA_BAR") + u' ' + q.asString("TOWAR") + u' ' +
                       (q.isNull(QStringLiteral("WART_B")) ? Kwota() : Kwota::z_pola(q, QStringLiteral("WART_B")))
                           .tekst() +
                       QStringLiteral(" zł");
        q.close();
        Wykonaj(st,
                QStringLiteral("update BAR B set B.ROZLICZ = 'T' where B.ID_BAR in (%1)"
                               " and B.ROZLICZ is distinct from 'T' and (%2)")
                    .arg(bar, na_rachunku),
                p);
    });
    if (!otwarte.isEmpty())
        bez_pozycji << QStringLiteral("Opłaty baru, które nie mają pozycji na rachunku, pozostają nierozliczone:\n") +
                           otwarte.join(u'\n');
    if (!bez_linii.isEmpty())
        usuniete << QStringLiteral("Pozycję baru usunięto z dokumentu: te opłaty baru pozostają nierozliczone:\n") +
                        bez_linii.join(u'\n');
    // Calls are settled all or none, as they have no division by VAT code.
    const bool telefon = (!z.wybor_oplat || z.telefon) && !bez.telefon;
    bool rozmowy_otwarte = false;
    // When the calls are not settled they are merely counted. One chunk with an open call is
    // enough for the message, and |= keeps that answer through the following chunks.
    po_kluczach(z.oplaty.Klucze(nazwa_zbioru(id_pb, "tel")), [&](const QString& tel, const db::Params& p) {
        if (telefon)
            Wykonaj(st,
                    QStringLiteral("update TELE T set T.ROZLICZ = 'T' where T.ID_TELE in (%1)"
                                   " and T.ROZLICZ is distinct from 'T'")
                        .arg(tel),
                    p);
        else
            rozmowy_otwarte |= Liczba(st,
                                      QStringLiteral("select count(*) from TELE T where T.ID_TELE in (%1)"
                                                     " and T.ROZLICZ is distinct from 'T'")
                                          .arg(tel),
                                      p) > 0;
    });
    if (rozmowy_otwarte) {
        // The same open calls are reported differently: a line deleted from the document goes to
        // usuniete, a bill that had no line for calls goes to bez_pozycji. Zastosuj_rozliczenie
        // returns one of the two lists.
        if (bez.telefon)
            usuniete << QStringLiteral(
                "Pozycję rozmów telefonicznych usunięto z dokumentu: rozmowy pozostają nierozliczone.");
        else
            bez_pozycji << QStringLiteral(
                "Rozmowy telefoniczne nie mają pozycji na rachunku i pozostają nierozliczone.");
    }
}

// Which charges the bill of these settings carries.
void oplaty_rachunku(Stanowisko& st, const Ustawienia_rachunku* u, Zapis_rozliczenia& z) {
    // Without settings wybor_oplat is not set, and rozlicz_oplaty then treats all charges read as
    // carried.
    if (!u) return;
    z.wybor_oplat = true;
    z.bar = u->gastronomia;
    // A charge can get a line on the bill just when its service exists in L_TOWARY. A code that is
    // empty or unknown there counts as not carried, so the charges stay open instead of being
    // settled without a line.
    const auto usluga = [&](const QString& kod) {
        return !kod.isEmpty() && Liczba(st, QStringLiteral("select count(*) from L_TOWARY where KOD_TW = :K"),
                                        {{QStringLiteral("K"), kod}}) > 0;
    };
    z.vat_baru.clear();
    // Each of the three bar groups needs both a VAT code and an existing service. If the second
    // group's service is missing, vat_baru holds the codes of the first and third.
    for (int g = 0; g < 3; ++g)
        if (!u->vat_gastro[g].isEmpty() && usluga(u->kod_gastro[g])) z.vat_baru << u->vat_gastro[g];
    // centrala keeps the bare setting, while telefon also requires the service for calls, so the
    // two can differ.
    z.centrala = u->centrala;
    z.telefon = u->centrala && usluga(u->kod_tel);
}

// A later end date must not run into another stay of its rooms or a closure of one of them, and
// meets their reservations over the stay's whole period by the stay edit's rule. Returns the
// unconfirmed reservations to archive (with consent); without it `pytanie` is the question.
std::vector<int> sprawdz_date_konca(Stanowisko& st, int id_pb, const Zmiany_rozliczenia& z, QString& pytanie) {
    const QString& nowa = z.data_zak;
    QString stara, przyjazd;
    {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral("select DATA_ROZ, DATA_ZAK from L_POBYT where ID_PB = :ID"));
        q.bind(QStringLiteral("ID"), id_pb);
        q.open();
        stara = q.asString("DATA_ZAK");
        przyjazd = q.asString("DATA_ROZ");
    }
    // Dates are compared as text, which is correct for the year-month-day form: "2004-03-11" sorts
    // before "2004-03-14". An unchanged or earlier end takes no new days, so there is nothing to
    // check.
    if (nowa <= stara) return {};
    const QList<int> pokoje = Pokoje_pobytu(st, id_pb);
    // The rooms come before the checks: an answer obtained first could be out of date by the time
    // the new end is written.
    Zablokuj_pokoje(st, std::vector<int>(pokoje.begin(), pokoje.end()));
    // The two checks below look at the added days alone. Moving the end from 2004-03-11 to
    // 2004-03-14 collides with a stay from the 13th to the 15th, but not with one arriving on the
    // 14th or one that left on the 11th, since both comparisons are strict.
    const db::Params p{{QStringLiteral("ID"), id_pb}, {QStringLiteral("OD"), stara}, {QStringLiteral("DO"), nowa}};
    const int inny =
        int(Liczba(st,
                   QStringLiteral("select first 1 O.NR_POK from L_OBSADA O join L_POBYT P on P.ID_PB = O.ID_PB"
                                  " where O.POZ = 1 and P.ARCH = 'N' and P.ID_PB <> :ID and P.DATA_ROZ < :DO"
                                  " and P.DATA_ZAK > :OD and O.NR_POK in (select NR_POK from L_OBSADA"
                                  " where ID_PB = :ID and POZ = 1) order by O.NR_POK"),
                   p));
    if (inny) msg::odmow(Data_w_innym_pobycie.arg(inny));
    // A closure with NR_POK 0 counts for all rooms, so it blocks the extension whichever room the
    // stay has.
    const int wylaczony = int(Liczba(st,
                                     QStringLiteral("select first 1 O.NR_POK from L_OBSADA O where O.ID_PB = :ID"
                                                    " and O.POZ = 1 and exists (select 1 from L_BEZCZYN B where"
                                                    " (B.NR_POK = O.NR_POK or B.NR_POK = 0) and B.DATA_ROZ < :DO"
                                                    " and B.DATA_ZAK > :OD) order by O.NR_POK"),
                                     p));
    if (wylaczony) msg::odmow(Data_w_wylaczeniu.arg(wylaczony));
    // Unlike the two checks above, this one runs from the arrival date, so a reservation that
    // overlaps the days before the old end is met as well.
    const Nakladajace_rezerwacje n = Rezerwacje_pobytu_w_okresie(st, id_pb, przyjazd, nowa, 0);
    // An empty result has two meanings: nothing to archive, or a question still open. Callers tell
    // them apart by pytanie, not by the list.
    return Odpowiedz_na_rezerwacje(n, z.zgoda, z.overbooking, pytanie) ? n.niepotwierdzone : std::vector<int>{};
}

// linie_obszaru turns each of these names into a bound parameter, and the insert in zapisz_pobyt
// lists the same names. A column added here has to be added to that statement too.
const QStringList Kolumny_linii{
    QStringLiteral("NR_POZ"),  QStringLiteral("NR_POZ_KOR"), QStringLiteral("ID_TW"),   QStringLiteral("ILOSC"),
    QStringLiteral("WART_JN"), QStringLiteral("KOD_VAT"),    QStringLiteral("WART_JB"), QStringLiteral("VAT_P"),
    QStringLiteral("UPUST_P"), QStringLiteral("UPUST_KW"),   QStringLiteral("WART_NU"), QStringLiteral("WART_BU"),
    QStringLiteral("WART_VU"), QStringLiteral("UWAGI_POZ"),  QStringLiteral("F"),       QStringLiteral("KOSZT")};

// The area's work lines as values to insert, exact (numbers as text).
std::vector<db::Params> linie_obszaru(Stanowisko& st) {
    // The lines are copied out of TEMP_01 into the record because the same table holds the
    // document's lines by the time usuniete_z_dokumentu counts them; a later save could not read
    // the stay's lines from there.
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select %1 from TEMP_01 where KOMP = :KOMP order by NR_POZ").arg(Kolumny_linii.join(u',')));
    q.bind(QStringLiteral("KOMP"), st.komp);
    q.open();
    std::vector<db::Params> w;
    for (; !q.eof(); q.next()) {
        db::Params l;
        // A null is kept as an empty QVariant, so that it is stored as null again and not as an
        // empty text.
        for (const QString& k : Kolumny_linii) l.push_back({k, q.isNull(k) ? QVariant() : QVariant(q.asString(k))});
        w.push_back(l);
    }
    return w;
}

// The one stay's own values as the window left them.
void zapisz_pobyt(Stanowisko& st, int id_pb, const Zmiany_rozliczenia& z, const std::vector<db::Params>& linie) {
    // Tested here as well as in Rozlicz_pobyt, because a stored record can reach this point
    // through Zapis() without passing that function again.
    if (z.czesc.cena < Kwota()) msg::odmow(Cena_ujemna);
    QString pytanie;
    const std::vector<int> archiwum = sprawdz_date_konca(st, id_pb, z, pytanie);
    // Met after the question was answered (a reservation made meanwhile): refused, nothing asked.
    if (!pytanie.isEmpty()) msg::odmow(pytanie.section(u'\n', 0, 0).trimmed());
    // The conditions are repeated in the update: a reservation confirmed or archived since the
    // check is left as it is.
    for (int id : archiwum)
        Wykonaj(
            st,
            QStringLiteral("update L_REZERWA set ARCH = 'T' where ID_REZ = :ID and ARCH = 'N' and POTWIERDZ = 'Nie'"),
            {{QStringLiteral("ID"), id}});
    if (!archiwum.empty()) Procedura(st, QStringLiteral("OVERBOOKING"));
    db::Params p = Kolumny_czesci(z.czesc);
    p.push_back({QStringLiteral("ID"), id_pb});
    p.push_back({QStringLiteral("DZ"), z.data_zak});
    {
        db::Query q(st.polaczenie, st.transakcja);
        // The arrival date is not among the columns written. The period can change here at its end
        // alone, which is also all that sprawdz_date_konca examines.
        q.setSql(QStringLiteral(
            "update L_POBYT set DATA_ZAK = :DZ, PRZEWID = :PRZEWID, UWAGI_PB = :UWAGI, ILOSC = :ILOSC,"
            " ILOSC_D = :ILOSC_D, ROZL_OSNOC = :ROZL_OSNOC, CENA_OSNOC = :CENA_OSNOC, CENA = :CENA, GR_CEN = :GR_CEN,"
            " KOSZT_PB = :KOSZT_PB, KOSZT_ZAW = :KOSZT_ZAW, KOSZT_WYZ = :KOSZT_WYZ, KOSZT_TEL = :KOSZT_TEL,"
            " KOSZT_BAR = :KOSZT_BAR where ID_PB = :ID"));
        q.bind(p);
        q.bindBlob(QStringLiteral("UWAGI"), z.uwagi);
        q.execute();
    }
    const db::Params id{{QStringLiteral("ID"), id_pb}};
    // The stay's lines are replaced as a whole, so a line deleted in the window disappears from
    // L_POZPB without any comparison of old and new. This gives the rows new versions, so the
    // fingerprint has to be checked before.
    Wykonaj(st, QStringLiteral("delete from L_POZPB where ID_PB = :ID"), id);
    for (const db::Params& l : linie) {
        db::Params w = l;
        w.push_back({QStringLiteral("ID"), id_pb});
        Wykonaj(
            st,
            QStringLiteral("insert into L_POZPB (ID_PB, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB,"
                           " VAT_P, UPUST_P, UPUST_KW, WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT) values (:ID,"
                           " :NR_POZ, :NR_POZ_KOR, :ID_TW, :ILOSC, :WART_JN, :KOD_VAT, :WART_JB, :VAT_P, :UPUST_P,"
                           " :UPUST_KW, :WART_NU, :WART_BU, :WART_VU, :UWAGI_POZ, :F, :KOSZT)"),
            w);
    }
    // The board plan follows the period as the window showed it.
    Wykonaj(st, QStringLiteral("delete from L_WYZYW where ID_PB = :ID and MENU = 'P' and (DATA < :OD or DATA > :DO)"),
            {{QStringLiteral("ID"), id_pb}, {QStringLiteral("OD"), z.data_roz}, {QStringLiteral("DO"), z.data_zak}});
}

// Charged deposit and parking days of the stay, and the numbers of all its deposits.
void dni_uslug(Stanowisko& st, int id_pb, Wynik_rozliczenia_pobytow& w, QStringList& numery) {
    // The days are added to what w already holds, and the numbers to numery, so Rozlicz_pobyty can
    // call this for each stay in turn and get totals.
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        QStringLiteral("select NR_DEP, DEP_PL, DATA_ROZ, DATA_ZAK from L_DEPOZYT where ID_PB = :ID"
                       " order by ID_DEP"));
    q.bind(QStringLiteral("ID"), id_pb);
    q.open();
    for (; !q.eof(); q.next()) {
        // A deposit's number is listed even when the deposit is free of charge; just those with
        // DEP_PL 'T' add days.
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

// Reads one row of Lista_rozliczanych_z, so the names here follow that select. Null amounts become
// zero, which lets the lists show and add them without a test.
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

// Callers append their own "where" and "order by" using the alias P. The left join keeps a stay in
// the list even if its guest has no record; the name is then null.
const QString Lista_rozliczanych_z = QStringLiteral(
    "select P.ID_PB, P.CALY_NR_PB, G.NAZWA_GO, P.PRZEWID, P.ZAL, P.LISTA_POK, P.UWAGI"
    " from L_POBYT P left join L_GOSCIE G on G.ID_GO = P.ID_GO");

}  // namespace

// Tells how a stay stands by its document key and mark. Keys -2 and -1 are markers, not documents,
// and are tested first, before ROZLICZ is looked at. A settled stay with key 0, or with a key
// whose document no longer exists, gives Bez_powiazania, because the join finds no DOK in either
// case. A missing stay is refused.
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
    // Prepares the window for one open stay: refuses those already closed, fills this
    // workstation's work rows, then computes the cost and takes the fingerprint. Clearing has to
    // precede adding, or rows of the stay shown before would stay in the area and count in the
    // sums.
    Rozliczenie_jednego r;
    r.p = Czytaj_pobyt(st, id_pb);
    if (r.p.id_dok == -2) msg::odmow(Pobyt_bez_dokumentu, msg::Kind::Information);
    if (r.p.id_dok == -1) msg::odmow(Pobyt_koszt_firmy, msg::Kind::Information);
    if (r.p.rozlicz == QLatin1String("T")) msg::odmow(Pobyt_juz_rozliczony);
    Czysc_prace_pobytu(st);
    Dodaj_pobyt_do_pracy(st, id_pb, f, QStringLiteral("L"));
    r.oplata = Oplata_klimatyczna(st, r.p.data_roz, r.p.data_zak, f.zwloka);
    r.pokoje = Pokoje_pobytu(st, id_pb);
    // Counts the beds of the rooms. Taking the rows with POZ = 1 lets a room shared by several
    // guests add its beds once.
    r.miejsca = int(Liczba(st,
                           QStringLiteral("select sum(K.MIEJSCA) from L_POZOB W join L_POKOJE K on K.NR_POK = W.NR_POK"
                                          " where W.KOMP = :KOMP and W.POZ = 1"),
                           {{QStringLiteral("KOMP"), st.komp}}));
    r.czesc = Czesc_z_pobytu(r.p);
    Przelicz_czesc(st, r.czesc, QStringLiteral("C"), r.p.data_roz, r.p.data_zak, f);
    // Taken as the window opens. Handed back in Zmiany_rozliczenia, it lets the save notice a
    // change made by anyone while the window was open.
    r.odcisk = Odcisk_pobytu(st, id_pb);
    return r;
}

// Describes the stay's stored state as one text, so that two readings can be compared with a plain
// !=. It holds the columns of L_POBYT as NAME=value, then for lines, beds and board rows a list
// like "5@1034,6@1040" of key and record version. A stay that no longer exists gives an empty
// text, which differs from any fingerprint taken while it existed.
QString Odcisk_pobytu(Stanowisko& st, int id_pb) {
    st.transakcja.ensureStarted();
    const db::Params id{{QStringLiteral("ID"), id_pb}};
    QStringList w;
    {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral("select * from L_POBYT where ID_PB = :ID"));
        q.bind(id);
        q.open();
        if (q.isEmpty()) return {};
        for (int i = 0; i < q.fieldCount(); ++i) {
            const QString n = q.fieldName(i);
            // The marks of a settlement or merge in progress are not the stay's data.
            if (n == QLatin1String("ROZLICZ") || n == QLatin1String("ZNAK") || n == QLatin1String("KOMP")) continue;
            // "~" keeps a null apart from an empty text, so a change from one to the other is
            // noticed.
            w << n + u'=' + (q.isNull(n) ? QStringLiteral("~") : q.asString(n));
        }
    }
    // Any insert, update or delete of a line, bed or board row gives another version list. The
    // stay's rows are sorted by key ("+ 0"), not read in key order along the whole table's key.
    for (const char* sql :
         {"select ID_POZPB K, RDB$RECORD_VERSION V from L_POZPB where ID_PB = :ID order by ID_POZPB + 0",
          "select ID_OB K, RDB$RECORD_VERSION V from L_OBSADA where ID_PB = :ID order by ID_OB + 0",
          "select DATA K, RDB$RECORD_VERSION V from L_WYZYW where ID_PB = :ID and MENU = 'P' order by 1, 2"}) {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QString::fromLatin1(sql));
        q.bind(id);
        q.open();
        QStringList t;
        // In Firebird RDB$RECORD_VERSION is the number of the transaction that wrote the row, so
        // even an update that leaves the values as they were changes the pair. Board rows use the
        // date as key, which may repeat; sorting by date and version keeps their order stable.
        for (; !q.eof(); q.next()) t << q.asString("K") + u'@' + q.asString("V");
        w << t.join(u',');
    }
    return w.join(u'|');
}

// Refills this workstation's copies of the bar charges (TEMP_11) and calls (TEMP_12) for the given
// period and prepares the board plan. Unlike czytaj_bar_tel it also takes settled rows, with their
// mark copied along. When a function is switched off its table is still emptied, so no rows of an
// earlier period remain.
void Przeladuj_oplaty(Stanowisko& st, int id_pb, const QString& od, const QString& do_, const Funkcje_pobytu& f) {
    st.transakcja.ensureStarted();
    const db::Params komp{{QStringLiteral("KOMP"), st.komp}};
    Wykonaj(st, QStringLiteral("delete from TEMP_11 where KOMP = :KOMP"), komp);
    Wykonaj(st, QStringLiteral("delete from TEMP_12 where KOMP = :KOMP"), komp);
    db::Params p{{QStringLiteral("KOMP"), st.komp},
                 {QStringLiteral("PB"), id_pb},
                 {QStringLiteral("F"), od},
                 {QStringLiteral("L"), do_}};
    const QString zakres_baru = Zakres_baru(st, id_pb, p), zakres_telefonu = Zakres_telefonu(st, id_pb, p);
    if (f.gastronomia)
        Wykonaj(
            st,
            QStringLiteral("insert into TEMP_11 (KOMP, ID_BAR, DATA_BAR, GODZ_BAR, TOWAR, NR_POK, WART_N, WART_B,"
                           " ILOSC, VAT_P, KOD_VAT, NR_PARAG, ROZLICZ) select :KOMP, B.ID_BAR, B.DATA_BAR, B.GODZ_BAR,"
                           " B.TOWAR, B.NR_POK, B.WART_N, B.WART_B, B.ILOSC, B.VAT_P, B.KOD_VAT, B.NR_PARAG, B.ROZLICZ"
                           " from BAR B where") +
                zakres_baru,
            p);
    // A call is stored with a telephone number; the inner select turns it into a room among the
    // rooms of this stay. No match leaves the room null.
    if (f.centrala)
        Wykonaj(st,
                QStringLiteral("insert into TEMP_12 (KOMP, ID_TELE, DATA_TEL, GODZ_TEL, CZAS, NR_TEL, NR_WYB, KOSZT,"
                               " IMPULSY, ROZLICZ, NR_POK) select :KOMP, T.ID_TELE, T.DATA_TEL, T.GODZ_TEL, T.CZAS,"
                               " T.NR_TEL, T.NR_WYB, T.KOSZT, T.IMPULSY, T.ROZLICZ, (select first 1 K.NR_POK from"
                               " L_POKOJE K join L_OBSADA O on O.NR_POK = K.NR_POK where O.ID_PB = :PB and O.POZ = 1"
                               " and K.NR_TEL = T.NR_TEL) from TELE T where") +
                    zakres_telefonu,
                p);
    wyzywienie::Przygotuj_plan(st, od, do_);
}

// Reads the work rows of this workstation, so they have to be filled first, as
// Przygotuj_rozliczenie does. At most eight places are returned, in the order of POZ; a place
// whose guest has no record is still listed.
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

// Settles one stay with the values of the window and returns the result the bill is built from. If
// extending the stay needs consent, it returns early with just pytanie filled and nothing settled;
// the caller repeats the call with the answer in z. Otherwise it gathers the whole record first
// and lets Zastosuj_rozliczenie do the writing.
Wynik_rozliczenia_pobytow Rozlicz_pobyt(Stanowisko& st, int id_pb, const Zmiany_rozliczenia& z, const Funkcje_pobytu& f,
                                        const Ustawienia_rachunku* u) {
    if (z.data_zak <= z.data_roz) msg::odmow(Zla_data_koncowa);
    if (z.czesc.cena < Kwota()) msg::odmow(Cena_ujemna);
    st.transakcja.ensureStarted();
    {
        // Asked before anything is written, as the stay edit asks.
        Wynik_rozliczenia_pobytow w;
        sprawdz_date_konca(st, id_pb, z, w.pytanie);
        if (!w.pytanie.isEmpty()) return w;
    }
    Zapis_rozliczenia zp;
    zp.pobyty = {id_pb};
    zp.podstawowy = id_pb;
    // A fingerprint taken now covers changes from this moment on; the one from the window also
    // covers the time the window was open, so it is preferred when given.
    const QString odcisk = z.odcisk.isEmpty() ? Odcisk_pobytu(st, id_pb) : z.odcisk;
    zp.odciski[id_pb] = odcisk;

    // The charges and board of the period as shown, then the cost from the area's rows.
    Przeladuj_oplaty(st, id_pb, z.data_roz, z.data_zak, f);
    // z is constant and its cost may belong to an earlier period, so the recalculated cost goes
    // into a copy. That copy is what gets stored, here and at a later save.
    Zmiany_rozliczenia zm = z;
    zm.odcisk = odcisk;
    Przelicz_czesc(st, zm.czesc, QStringLiteral("C"), z.data_roz, z.data_zak, f);
    zp.zmiany = zm;
    zp.linie = linie_obszaru(st);
    // The settings come before the readings, as dolacz_oplaty_po_rozliczeniu filters by them. All
    // readings come before Zastosuj_rozliczenie, which changes the very rows they describe.
    oplaty_rachunku(st, u, zp);
    czytaj_oplaty(st, zp, id_pb, z.data_roz, z.data_zak);
    if (z.oplaty_po_rozliczeniu) dolacz_oplaty_po_rozliczeniu(st, zp);

    Wynik_rozliczenia_pobytow w;
    w.tryb = 1;
    w.pobyty = {id_pb};
    w.koszt = zm.czesc.koszt();
    w.komunikaty = Zastosuj_rozliczenie(st, zp);
    // Kept in full so that Odczytaj_rachunek can find the carried charges by key and Zapis() can
    // repeat the settlement with the same expectations.
    w.zapis = zp;
    QStringList numery;
    dni_uslug(st, id_pb, w, numery);
    komunikaty_uslug(w, numery);
    {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral("select ID_GO, ZAL, CALY_NR_PB from L_POBYT where ID_PB = :ID"));
        q.bind(QStringLiteral("ID"), id_pb);
        q.open();
        w.platnik = int(q.asInt("ID_GO"));
        w.numery = {q.asString("CALY_NR_PB")};
        w.zaliczka = q.isNull(QStringLiteral("ZAL")) ? Kwota() : Kwota::z_pola(q, QStringLiteral("ZAL"));
    }
    const QString zal = Komunikat_zaliczki_rozliczenia(1, w.zaliczka);
    if (!zal.isEmpty()) w.komunikaty << zal;
    return w;
}

// Carries out a recorded settlement, in the first run and in a later save alike. The order
// matters: mark the stays so that others cannot change them, compare charges and fingerprints with
// what was read, and only then write the stay and its charges. A refusal at any step relies on the
// caller giving up the transaction, since the marks are already set by then.
QStringList Zastosuj_rozliczenie(Stanowisko& st, const Zapis_rozliczenia& z) {
    if (z.pobyty.empty()) msg::odmow(Brak_pobytow_do_rozliczenia);
    st.transakcja.ensureStarted();
    QList<int> klucze(z.pobyty.begin(), z.pobyty.end());
    std::sort(klucze.begin(), klucze.end());
    // A repeated key would refuse the settlement: the second mark would find the stay already
    // settled. With stays 12, 7, 12 and base 7 the list becomes 7, 12; then 12 is marked first and
    // 7 last.
    klucze.erase(std::unique(klucze.begin(), klucze.end()), klucze.end());
    // The other stays post no "POBYT" of their own; the base stay's mark at the end does.
    Ustawienie_transakcji bez_zdarzen(st, "WIRU_BEZ_POBYT");
    for (int pb : klucze)
        if (pb != z.podstawowy) oznacz_rozliczony(st, pb);
    bez_zdarzen.zdejmij();
    if (klucze.contains(z.podstawowy)) oznacz_rozliczony(st, z.podstawowy);
    // Held now: what another workstation saved before is seen here, what it saves after waits.
    // The charges first, so that an advance or charge booked meanwhile is named.
    z.oplaty.Sprawdz(st, [&](const std::vector<Roznica_odczytu>& r) { return komunikat_oplat(z, r); });
    // Checked after the marks, when the rows are held, and before zapisz_pobyt, which changes
    // them. A stay without a recorded fingerprint is passed over.
    for (int pb : klucze) {
        const auto o = z.odciski.find(pb);
        if (o != z.odciski.end() && Odcisk_pobytu(st, pb) != o->second) msg::odmow(Pobyt_zmieniony);
    }
    // The document's lines are known just when a bill was written into one. Without them nothing
    // counts as removed, and the charges follow the settings alone.
    const Usuniete_oplaty usuniete =
        z.linie_dokumentu ? usuniete_z_dokumentu(st, *z.linie_dokumentu) : Usuniete_oplaty{};
    if (z.zmiany) zapisz_pobyt(st, z.podstawowy, *z.zmiany, z.linie);
    QStringList bez_pozycji, bez_linii;
    for (int pb : klucze) rozlicz_oplaty(st, pb, z, usuniete, bez_pozycji, bez_linii);
    // For the earlier stays just their charges are settled; the stays carry their mark already.
    for (int pb : z.dolaczone) rozlicz_oplaty(st, pb, z, usuniete, bez_pozycji, bez_linii);
    // With a document the result names the charges whose line was deleted from it. Those the bill
    // had no line for were already reported by the run without a document.
    return z.linie_dokumentu ? bez_linii : bez_pozycji;
}

// Gives the save as a function to be run later, on whatever Stanowisko it receives. With nothing
// recorded the function is empty and must not be called, so the caller has to test it.
std::function<QStringList(Stanowisko&)> Wynik_rozliczenia_pobytow::Zapis() const {
    if (zapis.pusty()) return {};
    Zapis_rozliczenia z = zapis;
    // The bill as it was written into the document: what its save no longer finds stays open.
    if (rachunek) {
        std::vector<std::pair<int, QString>> linie;
        for (const Linia_rachunku& l : rachunek->linie) linie.emplace_back(l.id_tw, l.oplaty);
        z.linie_dokumentu = linie;
    }
    // The record is captured by value, so the function stays usable after this result is gone.
    return [z](Stanowisko& st) { return Zastosuj_rozliczenie(st, z); };
}

QString Wynik_rozliczenia_pobytow::Opis_pobytow() const {
    return (numery.size() > 1 ? QStringLiteral("pobytów nr ") : QStringLiteral("pobytu nr ")) +
           numery.join(QStringLiteral(", "));
}

// Builds the bill and the total after Rozlicz_pobyt or Rozlicz_pobyty has filled w. The charges of
// the stays and those of the earlier stays go into separate key sets, and both Zbuduj_rachunek and
// Suma_bez_dokumentu get the same sets, so bill and total rest on the same charges.
void Odczytaj_rachunek(Stanowisko& st, Wynik_rozliczenia_pobytow& w, const Ustawienia_rachunku& u) {
    // The trial writes marked the carried charges settled: the bill takes them by their keys.
    Oplaty_niesione niesione;
    for (int pb : w.zapis.pobyty) {
        for (qint64 k : w.zapis.oplaty.Klucze(nazwa_zbioru(pb, "bar"))) niesione.bar.insert(k);
        for (qint64 k : w.zapis.oplaty.Klucze(nazwa_zbioru(pb, "tel"))) niesione.tel.insert(k);
    }
    for (int pb : w.zapis.dolaczone) {
        for (qint64 k : w.zapis.oplaty.Klucze(nazwa_zbioru(pb, "bar"))) niesione.bar_innych.insert(k);
        for (qint64 k : w.zapis.oplaty.Klucze(nazwa_zbioru(pb, "tel"))) niesione.tel_innych.insert(k);
    }
    Rachunek r = Zbuduj_rachunek(st, w.pobyty, w.dni_depozytow, w.dni_parkingu, u, &niesione);
    // The charges the bill leaves open, named where the operator sees the bill.
    for (const QString& k : w.komunikaty)
        if (k.startsWith(QStringLiteral("Opłaty baru")) || k.startsWith(QStringLiteral("Rozmowy telefoniczne")))
            r.komunikaty << k;
    w.rachunek = r;
    w.suma = Suma_bez_dokumentu(st, w.pobyty, w.dni_depozytow, w.dni_parkingu, u, &niesione);
}

// ------------------------------------------------------------------ several stays

void Rozliczenie_wielu::Otworz(Stanowisko& st, int id_pb) {
    // Starts the list with the base stay alone, replacing any earlier choice. Keys below zero
    // cover both markers, -1 and -2, so stays closed without a document are refused as well.
    const Dane_pobytu p = Czytaj_pobyt(st, id_pb);
    if (p.rozlicz == QLatin1String("T") || p.id_dok < 0) msg::odmow(Pobyt_juz_rozliczony);
    podstawowy_ = id_pb;
    wybrane_ = {id_pb};
}

QList<Pobyt_do_rozliczenia> Rozliczenie_wielu::lista(Stanowisko& st, bool wybrane) const {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    // An empty choice becomes the key 0, as "in ()" is not valid SQL. Leaving out the key 0 then
    // hides no stay from the list to choose from.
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
    // Keys that are not positive and stays already chosen are ignored without a message.
    if (id_pb > 0 && !wybrane_.contains(id_pb)) wybrane_ << id_pb;
}

void Rozliczenie_wielu::Usun(int id_pb) {
    // The base stay gives the payer and is marked last at the settlement, so it cannot leave the
    // list.
    if (id_pb == podstawowy_) msg::odmow(Usuwanie_podstawowego);
    wybrane_.removeAll(id_pb);
}

Wynik_rozliczenia_pobytow Rozliczenie_wielu::Rozlicz(Stanowisko& st, const Ustawienia_rachunku* u,
                                                     bool oplaty_po) const {
    return Rozlicz_pobyty(st, podstawowy_, wybrane_, u, oplaty_po);
}

// Settles several stays as they are stored: no window values are recorded, so zapisz_pobyt does
// not run and the fingerprints are taken here, at the start. Charges are read for each stay over
// its own stored period, then all stays are settled in one go.
Wynik_rozliczenia_pobytow Rozlicz_pobyty(Stanowisko& st, int podstawowy, const QList<int>& wybrane,
                                         const Ustawienia_rachunku* u, bool oplaty_po) {
    if (wybrane.isEmpty()) msg::odmow(Brak_pobytow_do_rozliczenia);
    st.transakcja.ensureStarted();
    QList<int> klucze = wybrane;
    std::sort(klucze.begin(), klucze.end());
    klucze.erase(std::unique(klucze.begin(), klucze.end()), klucze.end());
    Zapis_rozliczenia zp;
    zp.pobyty.assign(klucze.begin(), klucze.end());
    zp.podstawowy = podstawowy;
    for (int pb : klucze) zp.odciski[pb] = Odcisk_pobytu(st, pb);
    oplaty_rachunku(st, u, zp);
    {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral("select ID_PB, DATA_ROZ, DATA_ZAK from L_POBYT where ID_PB in (%1)")
                     .arg(Lista_kluczy(klucze)));
        q.open();
        std::vector<std::tuple<int, QString, QString>> okresy;
        for (; !q.eof(); q.next())
            okresy.emplace_back(int(q.asInt("ID_PB")), q.asString("DATA_ROZ"), q.asString("DATA_ZAK"));
        q.close();
        for (const auto& [pb, od, do_] : okresy) czytaj_oplaty(st, zp, pb, od, do_);
    }
    if (oplaty_po) dolacz_oplaty_po_rozliczeniu(st, zp);

    Wynik_rozliczenia_pobytow w;
    w.tryb = 2;
    w.komunikaty = Zastosuj_rozliczenie(st, zp);
    w.zapis = zp;
    QStringList numery;
    db::Query q(st.polaczenie, st.transakcja);
    // Ordered by year and number, so w.pobyty and the numbers shown follow that order, while
    // zp.pobyty is sorted by key.
    q.setSql(QStringLiteral("select ID_PB, ID_GO, ZAL, CALY_NR_PB from L_POBYT where ID_PB in (%1) order by ROK, NR_PB")
                 .arg(Lista_kluczy(klucze)));
    q.open();
    for (; !q.eof(); q.next()) {
        const int pb = int(q.asInt("ID_PB"));
        // The payer is the guest of the base stay; if that stay is not among the chosen ones,
        // platnik keeps its initial value. Advances and service days are added up over all the
        // stays.
        if (pb == podstawowy) w.platnik = int(q.asInt("ID_GO"));
        if (!q.isNull(QStringLiteral("ZAL"))) w.zaliczka += Kwota::z_pola(q, QStringLiteral("ZAL"));
        w.pobyty.push_back(pb);
        w.numery << q.asString("CALY_NR_PB");
        dni_uslug(st, pb, w, numery);
    }
    komunikaty_uslug(w, numery);
    const QString zal = Komunikat_zaliczki_rozliczenia(2, w.zaliczka);
    if (!zal.isEmpty()) w.komunikaty << zal;
    return w;
}

// The order is fixed: the second function accepts just stays that are settled and have no document
// yet, which is the state the first one leaves.
QStringList Rozlicz_na_koszt_firmy(Stanowisko& st, const Zapis_rozliczenia& z) {
    const QStringList w = Zastosuj_rozliczenie(st, z);
    Rozlicz_na_koszt_firmy(st, z.pobyty);
    return w;
}

// Puts the marker -1 in place of a document key. The condition finds one row for a settled stay
// without a document; an open stay, one with a document or one already marked gives zero and is
// refused.
void Rozlicz_na_koszt_firmy(Stanowisko& st, const std::vector<int>& pobyty) {
    st.transakcja.ensureStarted();
    for (int pb : pobyty)
        if (Wykonaj(st,
                    QStringLiteral("update L_POBYT set ID_DOK = -1 where ID_PB = :ID and ROZLICZ = 'T'"
                                   " and coalesce(ID_DOK, 0) = 0"),
                    {{QStringLiteral("ID"), pb}}) != 1)
            msg::odmow(Pobyt_juz_rozliczony);
}

// ------------------------------------------------------------------ stays left settled without a document

namespace {
// Covers a settled stay with no document key and one whose document has been deleted. The markers
// -1 and -2 fit neither part, so stays closed that way on purpose are not listed or reopened.
const QString Bez_dokumentu_warunek = QStringLiteral(
    "P.ROZLICZ = 'T' and (coalesce(P.ID_DOK, 0) = 0 or (P.ID_DOK > 0 and not exists (select 1 from L_DOKUMENTY D"
    " where D.ID_DOK = P.ID_DOK)))");
}

QList<Pobyt_do_rozliczenia> Pobyty_bez_dokumentu(Stanowisko& st) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(Lista_rozliczanych_z + QStringLiteral(" where P.ARCH = 'N' and ") + Bez_dokumentu_warunek +
             QStringLiteral(" order by P.ROK, P.NR_PB"));
    q.open();
    QList<Pobyt_do_rozliczenia> w;
    for (; !q.eof(); q.next()) w << wiersz(q);
    return w;
}

// Opens the given stays again and clears their document key. The condition is part of the update
// itself, so a stay that has received a document in the meantime changes no row and is passed
// over, and the two procedures for its bar charges and calls are not run for it.
void Cofnij_rozliczenie(Stanowisko& st, const std::vector<int>& pobyty) {
    st.transakcja.ensureStarted();
    for (int pb : pobyty) {
        int n = 0;
        try {
            n = Wykonaj(st,
                        QStringLiteral("update L_POBYT P set P.ROZLICZ = 'N', P.ID_DOK = 0 where P.ID_PB = :ID and ") +
                            Bez_dokumentu_warunek,
                        {{QStringLiteral("ID"), pb}});
        } catch (const db::Error&) {
            msg::odmow(Pobyt_juz_rozliczony);
        }
        if (n == 0) continue;
        Procedura(st, QStringLiteral("BAR_COFNIJ_ROZLICZ"), pb);
        Procedura(st, QStringLiteral("TEL_COFNIJ_ROZLICZ"), pb);
    }
}

// Finds what oplaty_po_rozliczeniu would take on for these stays and words it as a question,
// without writing anything. The record z serves just to carry the bill's settings and o is dropped
// at the end; if the answer is yes, Rozlicz_pobyt or Rozlicz_pobyty reads the charges again. An
// empty text means there is nothing to ask.
QString Pytanie_o_oplaty_po_rozliczeniu(Stanowisko& st, const std::vector<int>& pobyty, const Ustawienia_rachunku& u) {
    if (pobyty.empty()) return {};
    Zapis_rozliczenia z;
    oplaty_rachunku(st, &u, z);
    Odczyt_formularza o;
    QStringList w;
    for (int pb : oplaty_po_rozliczeniu(st, pobyty, z, o)) {
        QStringList l;
        // The first of each pair must match the ending of the set names made in czytaj_bar_tel;
        // the second is the word shown to the operator.
        for (const auto& [rodzaj, nazwa] : {std::pair{"bar", "bar "}, std::pair{"tel", "rozmowa "}})
            for (const Wiersz_odczytany& r : o.Wiersze(nazwa_zbioru(pb, rodzaj)))
                l << QLatin1String(nazwa) + r.opis.trimmed() + QStringLiteral(" zł");
        w << QStringLiteral("pobyt nr ") + caly_numer(st, pb) + QStringLiteral(": ") + l.join(QStringLiteral(", "));
    }
    return w.isEmpty() ? QString() : Pytanie_oplaty_po_rozliczeniu.arg(w.join(u'\n'));
}

QString Komunikat_zaliczki_rozliczenia(int tryb, Kwota zaliczka) {
    // No advance gives an empty text, which the callers take as no message.
    if (zaliczka == Kwota()) return {};
    return (tryb == 1
                ? QStringLiteral("Uwaga ! Gość, który zakończył pobyt wpłacił zaliczkę w wysokości ")
                : QStringLiteral("Uwaga ! Do rozliczanych pobytów zostały wpłacone zaliczki w łącznej wysokości ")) +
           zaliczka.tekst() + QStringLiteral(" zł !");
}
