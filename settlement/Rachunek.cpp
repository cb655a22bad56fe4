/*
 * Turns settled stays into bill lines, or into one gross sum when no sales document is wanted. A
 * short-lived reader loads the stays when it is constructed and the other tables when its methods
 * are called, so its object stands for one calculation. Service rows have to be loaded by code
 * before they are looked up. The line builder asks the reader for amounts and turns them into
 * lines, and a separate step writes those lines to the work area and has them priced. The bar and
 * telephone conditions at the end are shared by both calculations.
 */
#include "settlement/Rachunek.h"

#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/Zapytania.h"
#include "documents/Zawartosc.h"
#include "services/Bar_tel.h"

#include <QHash>

#include <algorithm>
#include <optional>

// Takes a snapshot of the program's settings, so a calculation works on the copy it was given. The
// "T" flags are on only for exactly "T". Board goes on one line only for exactly "N", so an unset
// value means a line per meal and portion.
Ustawienia_rachunku Ustawienia_rachunku::Z_ustawien() {
    Ustawienia_rachunku u;
    u.kod_pb = Kod_uslugi_hotelowej;
    u.kod_dep = Kod_uslugi_depozytu;
    u.kod_park = Kod_uslugi_parkingu;
    u.kod_laczonej = Kod_uslugi_laczonej;
    u.kod_tel = Kod_uslugi_telefonu;
    u.kod_wz = Kod_uslugi_wyzywienia;
    u.gastronomia = Program_gastronomiczny == QLatin1String("T");
    u.vat_gastro = {Vat_gastro_1, Vat_gastro_2, Vat_gastro_3};
    u.kod_gastro = {Kod_gastro_1, Kod_gastro_2, Kod_gastro_3};
    u.centrala = Centrala_telefoniczna == QLatin1String("T");
    u.kalkulacja_wyz = Kalkulacja_wyzywienia == QLatin1String("T");
    u.wyzywienie_razem = Posilki_na_dokumencie == QLatin1String("N");
    u.taksa_dok = Taksa_na_dokumentach == QLatin1String("T");
    u.zwloka = Zwloka_taksy;
    return u;
}

namespace {

// The five meals' fixed service codes, their price columns (full, half) and count columns.
struct Posilek {
    const char* kod;
    const char* cena_c;
    const char* cena_p;
    const char* menu;
    const char* menu_b;
    // A per-row multiplier of both portion counts; a null counts as 1.
    const char* pl;
};
// The order matters: the index of a meal here is also its index in the arrays of Porcje, so a new
// meal needs those arrays and the loops up to 5 extended too.
const Posilek kPosilki[] = {
    {"ŚNIADANIE", "SN_C", "SN_P", "MENU_1", "MENU_1B", "PL_1"},
    {"OBIAD", "OB_C", "OB_P", "MENU_2", "MENU_2B", "PL_2"},
    {"KOLACJA", "KO_C", "KO_P", "MENU_3", "MENU_3B", "PL_3"},
    {"OBIADOKOLACJA", "OC_C", "OC_P", "MENU_4", "MENU_4B", "PL_4"},
    {"PROWIANT", "PR_C", "PR_P", "MENU_5", "MENU_5B", "PL_5"},
};

// What a bill line needs of a service row. The list prices serve deposits and parking only; other
// charges bring their own amounts.
struct Usluga {
    int id_tw = 0;
    QString kod_vat;
    double vat_p = 0;
    Kwota cena_sp_n, cena_sp_b;
};

struct Pobyt_rachunku {
    int id_pb = 0;
    QString od, do_;
    // "T" charges by person and night, "C" a flat price, "N" by the rooms' prices; Nocleg gives
    // nothing for another value.
    QString metoda;
    Kwota cena_osnoc, cena;
    int osoby = 0;
    int gr_cen = 1;
    int noce() const { return Liczba_dni(od, do_); }
};

// Reads a null amount as zero, so unset columns can be added to totals without a test at every
// call.
Kwota kwota(const db::Query& q, const QString& pole) { return q.isNull(pole) ? Kwota() : Kwota::z_pola(q, pole); }

// Everything the bill reads of the stays, in one pass over each table.
class Odczyt {
public:
    // Starts the transaction here, once, because the queries of the other methods run in it
    // without starting it themselves. The key list is kept as SQL text and reused by the later
    // reads.
    Odczyt(Stanowisko& st, const std::vector<int>& pobyty) : st_(st), klucze_(Lista_kluczy(pobyty)) {
        st.transakcja.ensureStarted();
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral("select ID_PB, DATA_ROZ, DATA_ZAK, ROZL_OSNOC, CENA_OSNOC, ILOSC, ILOSC_D, CENA, GR_CEN"
                                " from L_POBYT where ID_PB in (%1) order by ROK, NR_PB")
                     .arg(klucze_));
        q.open();
        for (; !q.eof(); q.next()) {
            Pobyt_rachunku p;
            p.id_pb = int(q.asInt("ID_PB"));
            p.od = q.asString("DATA_ROZ");
            p.do_ = q.asString("DATA_ZAK");
            p.metoda = q.asString("ROZL_OSNOC");
            p.cena_osnoc = kwota(q, QStringLiteral("CENA_OSNOC"));
            p.cena = kwota(q, QStringLiteral("CENA"));
            p.osoby = int(q.asInt("ILOSC") + q.asInt("ILOSC_D"));
            p.gr_cen = int(q.asInt("GR_CEN"));
            pobyty_.push_back(p);
        }
    }
    const std::vector<Pobyt_rachunku>& Pobyty() const { return pobyty_; }

    // The services of the codes, one read for all of them; a code without a row is missing.
    void Uslugi(const QStringList& kody) {
        QStringList miejsca;
        db::Params p;
        for (const QString& k : kody) {
            // Skips codes left empty in the settings and those already asked for, so two settings
            // that share a code cost one parameter and a second call reads only what is new.
            if (k.isEmpty() || uslugi_.contains(k)) continue;
            // The empty entry goes in before the read: it stops a duplicate later in the same
            // list, and if no row comes back it remains as the sign of a missing service.
            uslugi_.insert(k, std::nullopt);
            // The name is formed from the size before the push, so it matches its place: for the
            // codes A, empty, A, B the parameters are K0 = A and K1 = B.
            const QString n = QStringLiteral("K%1").arg(p.size());
            miejsca << Parametr_tekstu(u':' + n, k);
            p.push_back({n, k});
        }
        // With nothing new to read the IN list would be empty, which is not valid SQL.
        if (p.empty()) return;
        db::Query q(st_.polaczenie, st_.transakcja);
        q.setSql(QStringLiteral("select KOD_TW, ID_TW, KOD_VAT, VAT_P, CENA_SP_N, CENA_SP_B from L_TOWARY"
                                " where KOD_TW in (%1)")
                     .arg(miejsca.join(u',')));
        q.bind(p);
        q.open();
        for (; !q.eof(); q.next()) {
            Usluga u;
            u.id_tw = int(q.asInt("ID_TW"));
            u.kod_vat = q.asString("KOD_VAT");
            u.vat_p = q.isNull(QStringLiteral("VAT_P")) ? 0 : q.asDouble("VAT_P");
            u.cena_sp_n = kwota(q, QStringLiteral("CENA_SP_N"));
            u.cena_sp_b = kwota(q, QStringLiteral("CENA_SP_B"));
            uslugi_[q.asString("KOD_TW")] = u;
        }
    }
    // A code that was never passed to Uslugi looks the same as one without a row, so Uslugi has to
    // run first with every code that will be asked for.
    std::optional<Usluga> Usluga_kodu(const QString& kod) const { return uslugi_.value(kod, std::nullopt); }

    // Adds up the stays, each by its own method. For "T", 3 nights, 2 persons and 50.00 give 3 * 2
    // * 5000 = 30000 grosze, that is 300.00. For "C" the stored price is taken once, whatever the
    // nights. For "N" the nights multiply the sum of the stay's room prices.
    Kwota Nocleg() {
        Kwota a;
        QHash<int, Kwota> pokoje;  // the stays' rooms by method "N": their group's prices per night
        bool wg_pokoi = false;
        // The room prices are read only if some stay is charged by them.
        for (const Pobyt_rachunku& p : pobyty_) wg_pokoi |= p.metoda == QLatin1String("N");
        if (wg_pokoi) {
            db::Query q(st_.polaczenie, st_.transakcja);
            // POZ = 1 takes one bed row for a room; without it the room's price would be added
            // again for its other beds.
            q.setSql(QStringLiteral("select O.ID_PB, P.GR_CEN, K.CENA_B_1, K.CENA_B_2, K.CENA_B_3, K.CENA_B_4,"
                                    " K.CENA_B_5, K.CENA_B_6, K.CENA_B_7, K.CENA_B_8, K.CENA_B_9"
                                    " from L_OBSADA O join L_POBYT P on P.ID_PB = O.ID_PB"
                                    " join L_POKOJE K on K.NR_POK = O.NR_POK"
                                    " where O.POZ = 1 and O.ID_PB in (%1)")
                         .arg(klucze_));
            q.open();
            for (; !q.eof(); q.next()) {
                int g = int(q.asInt("GR_CEN"));
                // Price columns exist for groups 1 to 9 only; a group outside them would name a
                // column the query did not select, so it falls back to the first.
                if (g < 1 || g > 9) g = 1;
                // A stay may hold several rooms: 120.00 and 150.00 make 270.00 a night.
                pokoje[int(q.asInt("ID_PB"))] += kwota(q, QStringLiteral("CENA_B_%1").arg(g));
            }
        }
        // The products are worked out in whole grosze as 64-bit integers, which avoids rounding
        // and int overflow. A stay by "N" without a room row finds no entry in the map and adds
        // zero.
        for (const Pobyt_rachunku& p : pobyty_) {
            if (p.metoda == QLatin1String("T"))
                a += Kwota::z_groszy(qint64(p.noce()) * p.osoby * p.cena_osnoc.grosze());
            else if (p.metoda == QLatin1String("C"))
                a += p.cena;
            else if (p.metoda == QLatin1String("N"))
                a += Kwota::z_groszy(qint64(p.noce()) * pokoje.value(p.id_pb).grosze());
        }
        return a;
    }

    // Sums the fee over all bed rows of a stay, not just the first beds, then multiplies by the
    // nights: two beds at 2.00 for 3 nights give 4.00 * 3 = 12.00.
    Kwota Taksa(const QString& zwloka) {
        QHash<int, Kwota> oplaty;
        db::Query q(st_.polaczenie, st_.transakcja);
        q.setSql(QStringLiteral("select ID_PB, sum(KWOTA_TK) K from L_OBSADA where ID_PB in (%1) group by ID_PB")
                     .arg(klucze_));
        q.open();
        for (; !q.eof(); q.next()) oplaty[int(q.asInt("ID_PB"))] = kwota(q, QStringLiteral("K"));
        Kwota c;
        for (const Pobyt_rachunku& p : pobyty_) {
            const int n = p.noce();
            // A single night is charged only when zwloka is "N"; with no nights there is no fee
            // under any setting.
            if (n > 1 || (n == 1 && zwloka == QLatin1String("N")))
                c += Kwota::z_groszy(qint64(n) * oplaty.value(p.id_pb).grosze());
        }
        return c;
    }

    // A stay's own line together with what decides its use: the stored gross value, needed for
    // sums, and whether it belongs to the combined service.
    struct Pozycja_pobytu {
        Linia_rachunku l;
        Kwota wart_bu;
        bool laczona = false;
    };
    std::vector<Pozycja_pobytu> Pozycje() {
        std::vector<Pozycja_pobytu> w;
        db::Query q(st_.polaczenie, st_.transakcja);
        // The left join keeps a line whose service row no longer exists. Lines are ordered by
        // their number across all the stays, so those of different stays can alternate.
        q.setSql(QStringLiteral("select P.NR_POZ_KOR, P.ID_TW, P.ILOSC, P.WART_JN, P.KOD_VAT, P.WART_JB, P.VAT_P,"
                                " P.UPUST_P, P.UPUST_KW, P.WART_BU, P.UWAGI_POZ, P.F, T.L"
                                " from L_POZPB P left join L_TOWARY T on T.ID_TW = P.ID_TW"
                                " where P.ID_PB in (%1) order by P.NR_POZ, P.ID_POZPB")
                     .arg(klucze_));
        q.open();
        for (; !q.eof(); q.next()) {
            Pozycja_pobytu x;
            x.l.nr_poz_kor = int(q.asInt("NR_POZ_KOR"));
            x.l.id_tw = int(q.asInt("ID_TW"));
            x.l.ilosc = q.isNull(QStringLiteral("ILOSC")) ? 0 : q.asDouble("ILOSC");
            x.l.cena_jn = kwota(q, QStringLiteral("WART_JN"));
            x.l.kod_vat = q.asString("KOD_VAT");
            x.l.cena_jb = kwota(q, QStringLiteral("WART_JB"));
            x.l.vat_p = q.isNull(QStringLiteral("VAT_P")) ? 0 : q.asDouble("VAT_P");
            x.l.upust_p = q.isNull(QStringLiteral("UPUST_P")) ? 0 : q.asDouble("UPUST_P");
            x.l.upust_kw = kwota(q, QStringLiteral("UPUST_KW"));
            x.l.uwagi = q.asString("UWAGI_POZ");
            x.l.f = q.asString("F");
            x.wart_bu = kwota(q, QStringLiteral("WART_BU"));
            x.laczona = q.asString("L") == QLatin1String("T");
            w.push_back(x);
        }
        return w;
    }

    // Net and gross of the bar charges within the stays' periods, by VAT code: each charge once, a
    // settled one only when this settlement carries it.
    QHash<QString, std::pair<Kwota, Kwota>> Bar(const Oplaty_niesione* niesione) {
        QHash<QString, std::pair<Kwota, Kwota>> w;
        // Shared by all the stays and by the read by keys below, which is what keeps a charge in
        // two overlapping periods from being counted twice.
        QSet<qint64> wziete;
        db::Query q(st_.polaczenie, st_.transakcja);
        for (const Pobyt_rachunku& p : pobyty_) {
            // :F and :L are put in first; the scope function then appends the room values to the
            // same list, so everything its SQL text names is bound together.
            db::Params par{{QStringLiteral("F"), p.od}, {QStringLiteral("L"), p.do_}};
            // The statement is set anew for each stay, since the number of room parameters depends
            // on the stay.
            q.setSql(QStringLiteral("select B.ID_BAR, B.KOD_VAT, B.WART_N, B.WART_B, B.ROZLICZ from BAR B where") +
                     Zakres_baru(st_, p.id_pb, par));
            q.bind(par);
            q.open();
            for (; !q.eof(); q.next()) {
                const qint64 id = q.asInt("ID_BAR");
                if (!do_rachunku(id, q.asString("ROZLICZ"), niesione ? &niesione->bar : nullptr, wziete)) continue;
                // The first charge of a VAT code creates its pair of zero sums.
                auto& s = w[q.asString("KOD_VAT")];
                s.first += kwota(q, QStringLiteral("WART_N"));
                s.second += kwota(q, QStringLiteral("WART_B"));
            }
            q.close();
        }
        // Charges taken on from earlier stays are added by key, without the test of period or
        // settled mark; only those already counted above are left out.
        if (niesione)
            po_kluczach(niesione->bar_innych, wziete,
                        QStringLiteral("select B.KOD_VAT, B.WART_N, B.WART_B from BAR B where B.ID_BAR in (%1)"),
                        [&](const db::Query& q) {
                            auto& s = w[q.asString("KOD_VAT")];
                            s.first += kwota(q, QStringLiteral("WART_N"));
                            s.second += kwota(q, QStringLiteral("WART_B"));
                        });
        return w;
    }

    // Works as Bar does, but gives one sum: calls are not split by VAT code, and the cost is
    // treated as gross by the callers.
    Kwota Telefon(const Oplaty_niesione* niesione) {
        Kwota t;
        QSet<qint64> wziete;
        db::Query q(st_.polaczenie, st_.transakcja);
        for (const Pobyt_rachunku& p : pobyty_) {
            db::Params par{{QStringLiteral("F"), p.od}, {QStringLiteral("L"), p.do_}};
            q.setSql(QStringLiteral("select T.ID_TELE, T.KOSZT, T.ROZLICZ from TELE T where") +
                     Zakres_telefonu(st_, p.id_pb, par));
            q.bind(par);
            q.open();
            for (; !q.eof(); q.next())
                if (do_rachunku(q.asInt("ID_TELE"), q.asString("ROZLICZ"), niesione ? &niesione->tel : nullptr, wziete))
                    t += kwota(q, QStringLiteral("KOSZT"));
            q.close();
        }
        if (niesione)
            po_kluczach(niesione->tel_innych, wziete,
                        QStringLiteral("select T.KOSZT from TELE T where T.ID_TELE in (%1)"),
                        [&](const db::Query& q) { t += kwota(q, QStringLiteral("KOSZT")); });
        return t;
    }

    // The charged portions of each meal (full, half) and their prices.
    struct Porcje {
        double pelne[5] = {}, polowki[5] = {};
        Kwota cena_c[5], cena_p[5];
        // For example 4 full portions at 20.00 and 2 halves at 10.00 give 80.00 + 20.00 = 100.00.
        Kwota suma() const {
            Kwota b;
            for (int i = 0; i < 5; ++i)
                b += Kwota::iloczyn(pelne[i], cena_c[i]) + Kwota::iloczyn(polowki[i], cena_p[i]);
            return b;
        }
    };
    // Counts come from the stays' menu rows marked "P", prices from the settings table, so the
    // prices are the ones in force when the bill is built, not ones stored with the stay.
    Porcje Wyzywienie() {
        Porcje w;
        QStringList kolumny, ceny;
        for (const Posilek& p : kPosilki) {
            // Each sum is given the name of its own column, so it can be read back under the name
            // held in kPosilki. Rows with count 1 and multiplier 2, and count 1 and multiplier
            // null, give 2 + 1 = 3.
            kolumny << QStringLiteral(
                           "sum(coalesce(%1, 0) * coalesce(%3, 1)) %1, sum(coalesce(%2, 0) * coalesce(%3, 1)) %2")
                           .arg(QLatin1String(p.menu), QLatin1String(p.menu_b), QLatin1String(p.pl));
            ceny << QLatin1String(p.cena_c) << QLatin1String(p.cena_p);
        }
        db::Query q(st_.polaczenie, st_.transakcja);
        q.setSql(QStringLiteral("select %1 from L_WYZYW where MENU = 'P' and ID_PB in (%2)")
                     .arg(kolumny.join(QStringLiteral(", ")), klucze_));
        q.open();
        for (int i = 0; i < 5; ++i) {
            const QString c = QLatin1String(kPosilki[i].menu), b = QLatin1String(kPosilki[i].menu_b);
            // A sum over no rows is null, which here means no portions.
            w.pelne[i] = q.isEmpty() || q.isNull(c) ? 0 : q.asDouble(c);
            w.polowki[i] = q.isEmpty() || q.isNull(b) ? 0 : q.asDouble(b);
        }
        db::Query c(st_.polaczenie, st_.transakcja);
        c.setSql(QStringLiteral("select first 1 %1 from SYSTEM_2").arg(ceny.join(QStringLiteral(", "))));
        c.open();
        for (int i = 0; i < 5; ++i) {
            // Without a settings row the prices stay zero.
            if (c.isEmpty()) break;
            w.cena_c[i] = kwota(c, QLatin1String(kPosilki[i].cena_c));
            w.cena_p[i] = kwota(c, QLatin1String(kPosilki[i].cena_p));
        }
        return w;
    }

private:
    // The rows of the keys not taken yet, read by their keys (at most 500 bound at a time).
    template <class F>
    void po_kluczach(const QSet<qint64>& klucze, QSet<qint64>& wziete, const QString& sql, F f) {
        // Callers pass SQL with %1 where the key list goes. Keys in wziete are dropped first, and
        // those read are added to it, so the set stays right for a later read.
        std::vector<qint64> reszta;
        for (qint64 k : klucze)
            if (!wziete.contains(k)) reszta.push_back(k);
        // A QSet has no defined order; sorting makes the batches, and the order in which rows
        // reach f, repeatable from run to run.
        std::sort(reszta.begin(), reszta.end());
        db::Query q(st_.polaczenie, st_.transakcja);
        // 1201 keys, for example, are read as 500, 500 and 201; with no keys left no query runs.
        for (size_t od = 0; od < reszta.size(); od += 500) {
            db::Params p;
            QStringList t;
            for (size_t i = od; i < std::min(reszta.size(), od + 500); ++i) {
                // Numbering restarts in each batch, so the names stay within K0 to K499 and match
                // the parameters pushed beside them.
                t << QStringLiteral(":K%1").arg(i - od);
                p.push_back({QStringLiteral("K%1").arg(i - od), reszta[i]});
                wziete.insert(reszta[i]);
            }
            q.setSql(sql.arg(t.join(u',')));
            q.bind(p);
            q.open();
            for (; !q.eof(); q.next()) f(q);
            q.close();
        }
    }
    // A charge goes on the bill once, and a settled one only when the settlement carries it.
    static bool do_rachunku(qint64 id, const QString& rozlicz, const QSet<qint64>* niesione, QSet<qint64>& wziete) {
        if (wziete.contains(id)) return false;
        // Without a carried set every settled charge is refused. A refused charge is not entered
        // in wziete, so it can still come in through the read by keys.
        if (rozlicz == QLatin1String("T") && !(niesione && niesione->contains(id))) return false;
        wziete.insert(id);
        return true;
    }
    // Held by reference: the workstation has to outlive the reader.
    Stanowisko& st_;
    QString klucze_;
    std::vector<Pobyt_rachunku> pobyty_;
    // Three states: no entry means not asked for, an empty entry means asked for but without a
    // row, a filled one is the service.
    QHash<QString, std::optional<Usluga>> uslugi_;
};

// Fills only what a service gives. Discounts, remarks, correction number and the oplaty tag keep
// their defaults, and callers set the tag afterwards where it is needed.
Linia_rachunku linia(const Usluga& u, double ilosc, Kwota jn, Kwota jb) {
    Linia_rachunku l;
    l.id_tw = u.id_tw;
    l.kod_vat = u.kod_vat;
    l.vat_p = u.vat_p;
    l.ilosc = ilosc;
    l.cena_jn = jn;
    l.cena_jb = jb;
    return l;
}

// Lists the codes of switched-off charges as well, so one read covers whatever the builder asks
// for. The meal codes hold Polish letters and must be decoded as UTF-8 to match the table.
QStringList kody_rachunku(const Ustawienia_rachunku& u) {
    QStringList k{u.kod_pb, u.kod_dep, u.kod_park, u.kod_laczonej, u.kod_tel, u.kod_wz};
    for (const QString& g : u.kod_gastro) k << g;
    for (const Posilek& p : kPosilki) k << QString::fromUtf8(p.kod);
    return k;
}

}  // namespace

// The order of the steps is the order of the lines on the document. A charge read as a sum becomes
// a line with quantity 1 and that sum as its gross price, with the net derived by the service's
// VAT rate; deposits, parking and single meals keep a real quantity.
Rachunek Zbuduj_rachunek(Stanowisko& st, const std::vector<int>& pobyty, int dni_depozytow, int dni_parkingu,
                         const Ustawienia_rachunku& u, const Oplaty_niesione* niesione) {
    Rachunek r;
    Odczyt o(st, pobyty);
    o.Uslugi(kody_rachunku(u));
    // Used for charges whose missing service must be reported. It adds the message at each failed
    // lookup, so the same text can appear several times. Bar, telephone and board ask Usluga_kodu
    // directly and are left out silently.
    const auto wymagana = [&](const QString& kod) {
        const std::optional<Usluga> s = o.Usluga_kodu(kod);
        if (!s) r.komunikaty << Zla_konfiguracja;
        return s;
    };

    // 1. Accommodation; the stays are not read for it without its service.
    if (const auto s = wymagana(u.kod_pb)) {
        const Kwota a = o.Nocleg();
        if (a > Kwota()) r.linie.push_back(linia(*s, 1, Netto_z_brutto(a, s->vat_p), a));
    }
    // The fee goes into its own field and never becomes a line, so a total taken from the lines
    // alone does not contain it.
    if (u.taksa_dok) r.taksa = o.Taksa(u.zwloka);
    // 2, 3. Deposits and parking at the service's list price.
    if (dni_depozytow > 0)
        if (const auto s = wymagana(u.kod_dep)) r.linie.push_back(linia(*s, dni_depozytow, s->cena_sp_n, s->cena_sp_b));
    // The quantity is the number of days, and both list prices are taken as stored, with no
    // conversion from gross to net.
    if (dni_parkingu > 0)
        if (const auto s = wymagana(u.kod_park)) r.linie.push_back(linia(*s, dni_parkingu, s->cena_sp_n, s->cena_sp_b));
    // 4, 5. The combined items as one line, then the stays' other lines as they are.
    const auto pozycje = o.Pozycje();
    // Kept apart from the sum, so that combined items worth zero in total still give their line,
    // or the message if the service is missing.
    bool laczone = false;
    Kwota w;
    for (const auto& p : pozycje)
        if (p.laczona) {
            laczone = true;
            w += p.wart_bu;
        }
    if (laczone)
        if (const auto s = wymagana(u.kod_laczonej)) r.linie.push_back(linia(*s, 1, Netto_z_brutto(w, s->vat_p), w));
    // These keep their own prices, discounts, remarks and correction numbers; no service lookup is
    // involved.
    for (const auto& p : pozycje)
        if (!p.laczona) r.linie.push_back(p.l);
    // 6. Bar groups by their VAT codes; a group without its service or code gives nothing.
    if (u.gastronomia) {
        // Read once for the three groups, which then pick their sums by VAT code. The groups'
        // codes have to differ: two groups with one code would each take the same sum.
        const auto bar = o.Bar(niesione);
        for (int g = 0; g < 3; ++g) {
            if (u.vat_gastro[g].isEmpty() || u.kod_gastro[g].isEmpty()) continue;
            const auto s = o.Usluga_kodu(u.kod_gastro[g]);
            const auto suma = bar.value(u.vat_gastro[g]);
            // The net here is the sum of the charges' own nets, not derived from the gross as for
            // the other summed lines. A group with no charges yields zero sums and no line.
            if (s && suma.second > Kwota()) {
                r.linie.push_back(linia(*s, 1, suma.first, suma.second));
                // The tag lets a reader of the bill tell which charges stand behind the line;
                // Wpisz_rachunek does not store it.
                r.linie.back().oplaty = QStringLiteral("bar:") + u.vat_gastro[g];
            }
        }
    }
    // 7. Telephone.
    if (u.centrala)
        if (const auto s = o.Usluga_kodu(u.kod_tel)) {
            // Reached only when the telephone service exists, so otherwise the calls are not even
            // read.
            const Kwota t = o.Telefon(niesione);
            if (t > Kwota()) {
                r.linie.push_back(linia(*s, 1, Netto_z_brutto(t, s->vat_p), t));
                r.linie.back().oplaty = QStringLiteral("tel");
            }
        }
    // 8, 9. Board as one line or per meal and portion.
    if (u.kalkulacja_wyz) {
        if (u.wyzywienie_razem) {
            if (const auto s = o.Usluga_kodu(u.kod_wz)) {
                const Kwota b = o.Wyzywienie().suma();
                if (b > Kwota()) r.linie.push_back(linia(*s, 1, Netto_z_brutto(b, s->vat_p), b));
            }
        } else {
            // The portions are read at the first meal that has a service, then reused for the
            // rest; with no such meal there is no read.
            std::optional<Odczyt::Porcje> porcje;
            for (int i = 0; i < 5; ++i) {
                const auto s = o.Usluga_kodu(QString::fromUtf8(kPosilki[i].kod));
                if (!s) continue;
                if (!porcje) porcje = o.Wyzywienie();
                const std::pair<double, Kwota> dwie[2] = {{porcje->pelne[i], porcje->cena_c[i]},
                                                          {porcje->polowki[i], porcje->cena_p[i]}};
                // The test is on the count, not the price, so portions priced at zero still
                // appear. A meal can give two lines: 4 full and 2 halves become one line of 4 and
                // one of 2, each at its own unit price.
                for (const auto& [ile, cena] : dwie)
                    if (ile > 0) r.linie.push_back(linia(*s, ile, Netto_z_brutto(cena, s->vat_p), cena));
            }
        }
    }
    return r;
}

namespace {

// The values the statement sel (one column, :PB bound) reads, as parameters named prefix0, prefix1 ...
// added to p: their list for an IN, or null (nothing matches) when there are none.
QString Wartosci_jako_parametry(Stanowisko& st, const QString& sel, int id_pb, const QString& prefix, db::Params& p) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(sel);
    q.bind(QStringLiteral("PB"), id_pb);
    q.open();
    QStringList nazwy;
    for (; !q.eof(); q.next()) {
        // With the prefix POK_ and two rooms the result is ":POK_0, :POK_1". The prefix must not
        // produce names already in p, such as those of the period.
        const QString n = prefix + QString::number(nazwy.size());
        p.emplace_back(n, q.value(0));
        nazwy << u':' + n;
    }
    // IN (null) is valid SQL that is never true, whereas an empty list would be a syntax error; a
    // stay without rooms thus simply has no charges.
    return nazwy.isEmpty() ? QStringLiteral("null") : nazwy.join(QStringLiteral(", "));
}

}  // namespace

// The caller must bind p and supply :F and :L. The start is inclusive and the end exclusive: with
// check-in at 14:00 and check-out at 12:00, a stay from the 10th to the 12th takes charges from
// 14:00 on the 10th, the whole 11th, and those before 12:00 on the 12th.
QString Zakres_baru(Stanowisko& st, int id_pb, db::Params& p) {
    const QString pokoje = Wartosci_jako_parametry(
        st, QStringLiteral("select distinct NR_POK from L_OBSADA where ID_PB = :PB and POZ = 1 and NR_POK is not null"),
        id_pb, QStringLiteral("POK_"), p);
    // The period's bounds are kept off the indexes of the lists' date orders: the rooms' index reads
    // the stay's charges.
    return QStringLiteral(
               " B.ID_BAR <> 0 and B.NR_POK in (%1) and coalesce(B.DATA_BAR, B.DATA_BAR) >= :F"
               " and coalesce(B.DATA_BAR, B.DATA_BAR) <= :L"
               " and ((B.DATA_BAR = :F and (select first 1 coalesce(ROZ_D, '') from SYSTEM) <= B.GODZ_BAR)"
               " or (:F < B.DATA_BAR and B.DATA_BAR < :L)"
               " or (B.DATA_BAR = :L and B.GODZ_BAR < (select first 1 coalesce(ZAK_D, '') from SYSTEM)))")
        .arg(pokoje);
}

// Goes from the stay's rooms to their telephone numbers, distinct because rooms may share one. The
// condition on an empty number keeps a room whose number is blank from drawing in calls recorded
// without one. The hours count as in Zakres_baru.
QString Zakres_telefonu(Stanowisko& st, int id_pb, db::Params& p) {
    const QString linie = Wartosci_jako_parametry(
        st,
        QStringLiteral("select distinct K.NR_TEL from L_POKOJE K join L_OBSADA O on O.NR_POK = K.NR_POK"
                       " where O.ID_PB = :PB and O.POZ = 1 and K.NR_TEL is not null"),
        id_pb, QStringLiteral("TEL_"), p);
    return QStringLiteral(
               " T.ID_TELE <> 0 and T.NR_TEL <> '' and T.NR_TEL in (%1) and coalesce(T.DATA_TEL, T.DATA_TEL) >= :F"
               " and coalesce(T.DATA_TEL, T.DATA_TEL) <= :L"
               " and ((T.DATA_TEL = :F and (select first 1 coalesce(ROZ_D, '') from SYSTEM) <= T.GODZ_TEL)"
               " or (:F < T.DATA_TEL and T.DATA_TEL < :L)"
               " or (T.DATA_TEL = :L and T.GODZ_TEL < (select first 1 coalesce(ZAK_D, '') from SYSTEM)))")
        .arg(linie);
}

Sumy_zawartosci Wpisz_rachunek(Stanowisko& st, const Rachunek& r, int sposob) {
    st.transakcja.ensureStarted();
    int nr = int(Liczba(st, QStringLiteral("select max(NR_POZ) from TEMP_01 where KOMP = :KOMP"),
                        {{QStringLiteral("KOMP"), st.komp}}));
    db::Query q(st.polaczenie, st.transakcja);
    // Rows go in with quantity 0; the real quantity is set by Ustaw_ilosc, which also does the
    // pricing. One statement is bound again for each line.
    q.setSql(
        QStringLiteral("insert into TEMP_01 (KOMP, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB,"
                       " VAT_P, UPUST_P, UPUST_KW, UWAGI_POZ, F, STR)"
                       " values (:KOMP, :NR, :KOR, :TW, 0, :JN, :VAT, :JB, :VP, :UP, :UKW, :UW, :F, 'L')"));
    for (const Linia_rachunku& l : r.linie) {
        ++nr;
        q.bind({{QStringLiteral("KOMP"), st.komp},
                {QStringLiteral("NR"), nr},
                {QStringLiteral("KOR"), l.nr_poz_kor},
                {QStringLiteral("TW"), l.id_tw},
                {QStringLiteral("JN"), l.cena_jn.parametr()},
                {QStringLiteral("VAT"), l.kod_vat},
                {QStringLiteral("JB"), l.cena_jb.parametr()},
                {QStringLiteral("VP"), l.vat_p},
                {QStringLiteral("UP"), l.upust_p},
                {QStringLiteral("UKW"), l.upust_kw.parametr()},
                {QStringLiteral("UW"), l.uwagi.left(40)},
                {QStringLiteral("F"), l.f}});
        q.execute();
        // Has to follow the insert, since it works on the row by its number.
        Ustaw_ilosc(st, nr, l.ilosc, sposob);
    }
    return Sumy_zawartosci_obszaru(st, sposob);
}

// Needs services only for the prices of deposits and parking. Accommodation, calls, board and bar
// charges are summed from their amounts directly, so those that Zbuduj_rachunek leaves off for
// want of a service are counted here.
Suma_rachunku Suma_bez_dokumentu(Stanowisko& st, const std::vector<int>& pobyty, int dni_depozytow, int dni_parkingu,
                                 const Ustawienia_rachunku& u, const Oplaty_niesione* niesione) {
    Suma_rachunku s;
    Odczyt o(st, pobyty);
    s.brutto = o.Nocleg();
    if (u.taksa_dok) s.taksa = o.Taksa(u.zwloka);
    // The fee is included in the gross and also kept separately, so a caller must not add the two
    // together.
    s.brutto += s.taksa;
    o.Uslugi({u.kod_dep, u.kod_park});
    // Adds the gross list price times the days: 15.00 for 4 days gives 60.00. With no days the
    // service is not looked up, so a missing one is not reported.
    const auto dni = [&](int ile, const QString& kod) {
        if (ile <= 0) return;
        const auto x = o.Usluga_kodu(kod);
        if (!x) {
            s.komunikaty << Zla_konfiguracja;
            return;
        }
        s.brutto += Kwota::z_groszy(x->cena_sp_b.grosze() * ile);
    };
    dni(dni_depozytow, u.kod_dep);
    dni(dni_parkingu, u.kod_park);
    // Combined and ordinary items are treated alike here, each by its stored gross value.
    for (const auto& p : o.Pozycje()) s.brutto += p.wart_bu;
    // Takes the gross of every VAT code found, whether or not one of the three groups names it.
    if (u.gastronomia)
        for (const auto& v : o.Bar(niesione)) s.brutto += v.second;
    if (u.centrala) s.brutto += o.Telefon(niesione);
    if (u.kalkulacja_wyz) s.brutto += o.Wyzywienie().suma();
    return s;
}

Kwota Nocleg_pobytow(Stanowisko& st, const std::vector<int>& pobyty) { return Odczyt(st, pobyty).Nocleg(); }

// Does not look at taksa_dok; whether the fee belongs on a document is for the caller to decide.
Kwota Taksa_pobytow(Stanowisko& st, const std::vector<int>& pobyty, const QString& zwloka) {
    return Odczyt(st, pobyty).Taksa(zwloka);
}
