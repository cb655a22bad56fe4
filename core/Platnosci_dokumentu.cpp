/*
 * Books what is paid on a document as cash or bank rows in L_KASA or a card row in L_KART, and
 * keeps its open amount in L_ZALEG in step with them. The work rests on stan, which sorts a
 * document's payment rows into advances, own rows and later ones; Zaplata_dokumentu then rewrites
 * the own ones to reach the amount it is given. For a document with an open item, zajmij holds the
 * L_ZALEG row before payments change and Przelicz_zaleglosc recomputes it from the stored rows
 * afterwards. A form can also read the payment rows when it opens and have its save refuse if they
 * have changed since.
 */
#include "core/Platnosci_dokumentu.h"
#include "core/Bledy_bazy.h"

#include "core/Numeracja.h"
#include "core/Teksty.h"
#include "platform/messages/Odmowa.h"

#include <algorithm>
#include <chrono>

namespace {

// Cash rows that pay or refund the document: the card settlement's bank rows carry a mark.
const QString kBezZnaku = QStringLiteral("coalesce(P, '') = ''");
// Money in (KP, BP) counts +, money out (KW, BW) counts −.
const QString kZnakKasy = QStringLiteral("case when TYP_DK in ('KP', 'BP') then WART else -WART end");

// A counted row lands in exactly one of the five sums, so adding all five gives everything paid on
// the document, without double counting.
struct Stan {
    Kwota zaliczki;      // the stays' rows bound to the document
    Kwota wlasne;        // own cash rows
    Kwota pozniejsze;    // later cash rows
    Kwota karta_wlasna;  // own card row still open with the card company
    Kwota karty_stale;   // later card rows and an own one already settled with the bank
    int id_karty = 0;    // the own open card row
};

// Every amount counted as money coming in; a payable's caller turns the sign.
Stan stan(Stanowisko& st, int id_dok) {
    Stan s;
    db::Query q(st.polaczenie, st.transakcja);
    // ID_PB decides first: a row bound to a stay is an advance even when Z_DOK is 'T'. The
    // aggregate has no group by, so a document without cash rows still yields one row of zeros.
    q.setSql("select coalesce(sum(case when coalesce(ID_PB, 0) <> 0 then " + kZnakKasy +
             " end), 0) as A, coalesce(sum(case when coalesce(ID_PB, 0) = 0 and Z_DOK = 'T' then " + kZnakKasy +
             " end), 0) as W, coalesce(sum(case when coalesce(ID_PB, 0) = 0 and coalesce(Z_DOK, 'N') <> 'T' then " +
             kZnakKasy + " end), 0) as L from L_KASA where ID_DOK = :ID_DOK and " + kBezZnaku);
    q.bind("ID_DOK", id_dok);
    q.open();
    s.zaliczki = Kwota::z_pola(q, "A");
    s.wlasne = Kwota::z_pola(q, "W");
    s.pozniejsze = Kwota::z_pola(q, "L");
    q.close();
    q.setSql("select ID_PL, WART, Z_DOK, ARCH from L_KART where ID_DOK = :ID_DOK order by ID_PL");
    q.bind("ID_DOK", id_dok);
    q.open();
    const int n = q.fetchAll();
    for (int i = 0; i < n; ++i) {
        q.seek(i);
        const Kwota w = Kwota::z_pola(q, "WART");
        const bool wlasna = q.asString("Z_DOK").trimmed() == QLatin1String("T");
        const bool otwarta = q.asString("ARCH").trimmed() != QLatin1String("T");
        // The first open own row, by ID_PL, becomes the one that may be rewritten. A further open
        // own row is counted as fixed, so its amount still reduces what remains to be booked.
        if (wlasna && otwarta && s.id_karty == 0) {
            s.id_karty = int(q.asInt("ID_PL"));
            s.karta_wlasna = w;
        } else {
            s.karty_stale += w;
        }
    }
    return s;
}

int znak(const QString& typ_nz) { return typ_nz == QLatin1String("Z") ? -1 : 1; }
// Applying it twice with the same sign gives the amount back, so it converts both from cash-desk
// signs to the document's direction and the other way: a KW of 200 is -200 in stan and 200 paid on
// a payable.
Kwota razy(Kwota k, int z) { return z < 0 ? Kwota() - k : k; }

// A lock held by another workstation is waited for a while: its unit of work is short.
template <class F>
void czekaj_na_blokade(F&& praca) {
    // The deadline is looked at only after a failed attempt, so praca runs at least once. It is
    // run again from its start after each lock conflict and must therefore be repeatable; other
    // database errors pass straight through.
    const auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int proba = 0;; ++proba) {
        try {
            praca();
            return;
        } catch (const db::Error& e) {
            if (!e.lockConflict()) throw;
            if (std::chrono::steady_clock::now() > koniec)
                throw msg::Odmowa(QStringLiteral("Zapłaty tego dokumentu są właśnie zmieniane na innym stanowisku. "
                                                 "Spróbuj ponownie za chwilę."),
                                  msg::Kind::Warning);
            Przerwa_przed_ponowieniem(proba);
        }
    }
}

// The item's row held to the end of the unit; its type, or empty when there is none.
QString zajmij(Stanowisko& st, int id_dok) {
    st.transakcja.ensureStarted();
    QString typ;
    czekaj_na_blokade([&] {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql("select TYP_NZ, WART_POCZ, WART_ZAL from L_ZALEG where ID_DOK = :ID_DOK with lock");
        q.bind("ID_DOK", id_dok);
        q.open();
        // Without an item there is no row to hold, and the empty type tells the caller so.
        if (q.isEmpty()) return;
        typ = q.asString("TYP_NZ").trimmed();
        if (q.isNull("WART_POCZ")) {
            // Written before the amount was kept: what is open now plus what is paid now.
            const Kwota otwarte = Kwota::z_pola(q, "WART_ZAL");
            q.close();
            const Stan s = stan(st, id_dok);
            // With 300 still open and 200 paid by KP, the original amount becomes 500. For a
            // payable, 200 paid by KW is -200 in stan and is turned back to 200 before it is
            // added.
            const Kwota zaplacone = s.zaliczki + s.wlasne + s.pozniejsze + s.karta_wlasna + s.karty_stale;
            Wykonaj(st, "update L_ZALEG set WART_POCZ = :W where ID_DOK = :ID_DOK",
                    {{"W", (otwarte + razy(zaplacone, znak(typ))).parametr()}, {"ID_DOK", id_dok}});
        }
    });
    return typ;
}

// What the document's corrections set off against its open item, and what it sets off itself.
Kwota kompensaty(Stanowisko& st, int id_dok) {
    // The inner select also reaches corrections issued to an FS document of status 'P' that itself
    // points at this one, since such a document's item is kept under the document it points at
    // (see Dokument_zaleglosci). The second sum is the document's own set-off: with a correction
    // of 200 of which 150 is set off, the invoice's open amount falls by 150 and the correction's
    // own to 50.
    return Suma_kwot(st,
                     "select coalesce(sum(Z.WART_KOMP), 0) from L_ZALEG Z join L_DOKUMENTY D on D.ID_DOK = Z.ID_DOK "
                     "where D.TYP_DOK in ('KFS', 'KFZ') and (D.ID_KOR = :ID_DOK or D.ID_KOR in (select F.ID_DOK "
                     "from L_DOKUMENTY F where F.ID_KOR = :ID_DOK and F.TYP_DOK = 'FS' and F.STATUS = 'P'))",
                     {{"ID_DOK", id_dok}}) +
           Suma_kwot(st, "select coalesce(WART_KOMP, 0) from L_ZALEG where ID_DOK = :ID_DOK", {{"ID_DOK", id_dok}});
}

// Given a type, rows of that type survive, so that wlasny_wiersz can reuse one of them and keep
// its number.
void usun_wlasne_kasy(Stanowisko& st, int id_dok, const QString& oprocz_typu = {}) {
    QString sql = "delete from L_KASA where ID_DOK = :ID_DOK and Z_DOK = 'T'";
    db::Params p{{"ID_DOK", id_dok}};
    if (!oprocz_typu.isEmpty()) {
        sql += " and TYP_DK <> :TYP";
        p.push_back({"TYP", oprocz_typu});
    }
    Wykonaj_z_odmowa(st, sql, p);
}

// The own cash or bank row of kind `typ` carrying `kwota`: the first one kept (its number and date
// stay), others of the document's own deleted, a new one numbered when there is none.
void wlasny_wiersz(Stanowisko& st, const Platnosc_dokumentu& p, const QString& typ, Kwota kwota, bool zwrot) {
    // When the kind changes, say from KP to BP, the old row goes here and a row of the new kind is
    // looked for below.
    usun_wlasne_kasy(st, p.id_dok, typ);
    const QString tytul =
        ((zwrot || p.zwrot ? "Zwrot nadpłaty do dokumentu " : "Zapłata do dokumentu ") + p.rodzaj + " nr " + p.pelny_nr)
            .left(50);  // the column's width
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        "select ID_KASA from L_KASA where ID_DOK = :ID_DOK and Z_DOK = 'T' and TYP_DK = :TYP "
        "order by DATA, ID_KASA");
    q.bind({{"ID_DOK", p.id_dok}, {"TYP", typ}});
    q.open();
    if (!q.isEmpty()) {
        const int id = int(q.asInt("ID_KASA"));
        q.close();
        Wykonaj_z_odmowa(st, "delete from L_KASA where ID_DOK = :ID_DOK and Z_DOK = 'T' and ID_KASA <> :ID",
                         {{"ID_DOK", p.id_dok}, {"ID", id}});
        // The where clause skips the write when amount, company and title are already right, so
        // saving an unchanged payment makes no new version of the row.
        Wykonaj_z_odmowa(st,
                         "update L_KASA set WART = :WART, ID_FI = :ID_FI, TYTUL = :TYTUL where ID_KASA = :ID and "
                         "(WART <> :WART2 or ID_FI is distinct from :ID_FI2 or TYTUL is distinct from :TYTUL2)",
                         {{"WART", kwota.parametr()},
                          {"ID_FI", p.id_fi},
                          {"TYTUL", tytul},
                          {"ID", id},
                          {"WART2", kwota.parametr()},
                          {"ID_FI2", p.id_fi},
                          {"TYTUL2", tytul}});
        return;
    }
    q.close();
    // A new row: the number held for it is taken over, else one is drawn in this unit, so nobody
    // else can take it before it is saved.
    const QString dzien = Data_z_pola(p.data);
    // The held number belongs to one kind of row. If the form held a KP number but the save ends
    // in a KW refund, the kinds differ, the confirmation is not even asked for and a KW number is
    // drawn.
    const int nr = p.nr_kasy > 0 && typ == p.typ_kasy &&
                           numeracja::Potwierdz_nr_kasy(st, typ, dzien, p.nr_kasy, 0) == QLatin1String("GOOD")
                       ? p.nr_kasy
                       : numeracja::Nastepny_nr_kasy(st, typ, dzien);
    // The empty P and the 'T' in Z_DOK are what make stan count this row as an own payment on the
    // next read; with a mark in P it would drop out of the sums.
    Wykonaj_z_odmowa(st,
                     "insert into L_KASA (ROK, MIESIAC, ID_DOK, TYP_DK, DATA, GODZ, NR_DK, CALY_NR_DK, ID_FI, WART, "
                     "KOD_UZYT, TYTUL, P, ODB, UWAGI, ID_GO, Z_DOK) values (:ROK, :MIESIAC, :ID_DOK, :TYP_DK, :DATA, "
                     ":GODZ, :NR_DK, :CALY_NR_DK, :ID_FI, :WART, :KOD_UZYT, :TYTUL, '', '', '', :ID_GO, 'T')",
                     {{"ROK", dzien.left(4).toInt()},
                      {"MIESIAC", dzien.mid(5, 2).toInt()},
                      {"ID_DOK", p.id_dok},
                      {"TYP_DK", typ},
                      {"DATA", dzien},
                      {"GODZ", Czas_teraz()},
                      {"NR_DK", nr},
                      {"CALY_NR_DK", numeracja::Pelny_numer(st, QString::number(nr), dzien).left(25)},
                      {"ID_FI", p.id_fi},
                      {"WART", kwota.parametr()},
                      {"KOD_UZYT", st.kod_uzytkownika},
                      {"TYTUL", tytul},
                      {"ID_GO", p.id_go}});
}

void wlasna_karta(Stanowisko& st, const Platnosc_dokumentu& p, const Stan& s, Kwota kwota) {
    // One parameter list serves both statements, so ID means the card row's ID_PL in the update
    // and the document's ID_DOK in the insert. The card's date falls back to the payment's date
    // when it is empty.
    const db::Params dane{{"WART", kwota.parametr()},
                          {"NR", p.nr_karty.trimmed().left(20)},
                          {"DATA", p.data_karty.isEmpty() ? p.data : p.data_karty},
                          {"KOD", st.kod_uzytkownika},
                          {"ODB", p.odb_karty.trimmed().left(40)},
                          {"ID", s.id_karty ? s.id_karty : p.id_dok}};
    if (s.id_karty != 0)
        Wykonaj(st,
                "update L_KART set WART = :WART, NR_KARTY = :NR, DATA = :DATA, KOD_UZYT = :KOD, ODB_K = :ODB "
                "where ID_PL = :ID",
                dane);
    else
        Wykonaj(st,
                "insert into L_KART (WART, NR_KARTY, DATA, KOD_UZYT, ODB_K, ID_DOK, ARCH, Z_DOK) "
                "values (:WART, :NR, :DATA, :KOD, :ODB, :ID, 'N', 'T')",
                dane);
}

}  // namespace

Kwota Kwota_zaplacona(Stanowisko& st, int id_dok) {
    // Differs from stan in two ways: incoming rows count whatever their mark while outgoing ones
    // count only unmarked, and L_KART is not read, so a card payment shows here only through its
    // cash or bank rows. The sign is not turned: a payable paid with KW gives a negative result.
    return Suma_kwot(st,
                     "select coalesce(sum(case when TYP_DK in ('KP', 'BP') then WART else 0 end), 0) - "
                     "coalesce(sum(case when TYP_DK in ('KW', 'BW') and coalesce(P, '') = '' then WART else 0 end), 0) "
                     "from L_KASA where ID_DOK = :ID_DOK",
                     {{"ID_DOK", id_dok}});
}

Kwota Wplaty_pobytow(Stanowisko& st, int id_dok) {
    // The same rows as the advances in stan, with money in positive, whatever the document's
    // direction.
    return Suma_kwot(st,
                     "select coalesce(sum(" + kZnakKasy + "), 0) from L_KASA where ID_DOK = :ID_DOK and " + kBezZnaku +
                         " and coalesce(ID_PB, 0) <> 0",
                     {{"ID_DOK", id_dok}});
}

// The amount given is the total to be paid on the document, not an increase. Advances and later
// payments are taken off it, and the remainder is carried by a single own row that replaces the
// earlier own ones, so repeating the call with the same data leaves the same booking.
void Zaplata_dokumentu(Stanowisko& st, const Platnosc_dokumentu& p) {
    if (p.zaplacono < Kwota()) throw msg::Odmowa(QStringLiteral("Kwota zapłaty nie może być ujemna !"));
    if (p.do_zaplaty < Kwota()) throw msg::Odmowa(QStringLiteral("Kwota do zapłaty nie może być ujemna !"));
    const int z = znak(p.typ_nz);
    if (p.kompensata < Kwota() || p.kompensata > p.do_zaplaty)
        throw msg::Odmowa(QStringLiteral("Kwota rozliczona z fakturą musi mieścić się między 0,00 a kwotą korekty !"));
    if (p.zaleglosc) {
        // The invoice first, then the correction: every writer takes the two in this order.
        if (p.id_korygowanego != 0) zajmij(st, p.id_korygowanego);
        zajmij(st, p.id_dok);
        // WART_ZAL is not set here: a new item gets its open amount from the Przelicz_zaleglosc at
        // the end, after the payment rows are written.
        Wykonaj(st,
                "update or insert into L_ZALEG (ID_DOK, TYP_NZ, WART_POCZ, WART_KOMP, DATA_ZAP, KOD_UZYT) "
                "values (:ID_DOK, :TYP, :WART, :KOMP, :DATA, :KOD) matching (ID_DOK)",
                {{"ID_DOK", p.id_dok},
                 {"TYP", p.typ_nz},
                 {"WART", p.do_zaplaty.parametr()},
                 {"KOMP", p.kompensata.parametr()},
                 {"DATA", Data_z_pola(p.termin)},
                 {"KOD", st.kod_uzytkownika}});
        // Must follow the write above, because the invoice's open amount subtracts the WART_KOMP
        // just stored on the correction.
        if (p.id_korygowanego != 0) Przelicz_zaleglosc(st, p.id_korygowanego);
    }
    // Taken before an own row is touched; the card branches below rely on its id_karty to know
    // which card row to update or delete.
    const Stan s = stan(st, p.id_dok);
    // All in the document's direction.
    const Kwota zaliczki = razy(s.zaliczki, z);
    // Amounts this save may not alter: payments booked later and card rows already settled.
    const Kwota stale = razy(s.pozniejsze + s.karty_stale, z);
    // A receivable is paid by KP or BP and refunded by KW or BW; for a payable the pairs swap.
    const QString kasowy = z > 0 ? "KP" : "KW", bankowy = z > 0 ? "BP" : "BW";
    const QString kasowy_zwrotu = z > 0 ? "KW" : "KP", bankowy_zwrotu = z > 0 ? "BW" : "BP";
    const bool gotowka = p.forma == Forma_gotowka;
    // A card is booked for receivables only. For a payable the card form falls into the other
    // branch and gets a cash or bank row.
    const bool karta = p.forma == Forma_karta && z > 0;

    // The advances are paid: an advance is given back only where the amount fell below it.
    Kwota zaplacono = p.zaplacono;
    // With advances of 300 and an entered 0, a document of 500 gives min(300, 500) = 300, so
    // nothing is refunded. A document of 200 gives 200, and the missing 100 becomes the refund
    // below.
    if (zaplacono < zaliczki) zaplacono = std::min(zaliczki, p.do_zaplaty - p.kompensata);
    Kwota wplata, zwrot;
    if (zaplacono >= zaliczki) {
        // Own rows are not subtracted, since this amount replaces them: 500 paid, with 200 of
        // advances and 100 booked later, leaves an own row of 200.
        wplata = zaplacono - zaliczki - stale;
        // Later payments can exceed the entered total: 300 - 200 - 150 is -50, which means no own
        // row rather than a refund.
        if (wplata < Kwota()) wplata = Kwota();
    } else {
        zwrot = zaliczki - zaplacono;
    }

    if (karta && wplata > Kwota()) {
        // Beyond an own card row already settled with the bank, a new card row to settle.
        usun_wlasne_kasy(st, p.id_dok);
        wlasna_karta(st, p, s, wplata);
    } else {
        // The open card row would otherwise be counted beside the cash or bank row that takes its
        // place. A settled one has no id in s and stays.
        if (s.id_karty != 0) Wykonaj(st, "delete from L_KART where ID_PL = :ID", {{"ID", s.id_karty}});
        if (wplata > Kwota()) {
            // A part of what is left to pay is taken in cash, whatever the form.
            const Kwota pozostalo = p.do_zaplaty - p.kompensata - zaliczki - stale;
            // For a document of 500 with advances of 200, 300 is left: paying 100 by transfer
            // gives a KP row, paying the full 300 a BP row.
            wlasny_wiersz(st, p, (wplata < pozostalo || gotowka) ? kasowy : bankowy, wplata, false);
        } else if (zwrot > Kwota()) {
            wlasny_wiersz(st, p, gotowka ? kasowy_zwrotu : bankowy_zwrotu, zwrot, true);
        } else {
            // Nothing is left to book or refund, so own rows from an earlier save must go.
            usun_wlasne_kasy(st, p.id_dok);
        }
    }
    // Has to come last: it reads the payment rows back from the tables, including those just
    // written.
    if (p.zaleglosc) Przelicz_zaleglosc(st, p.id_dok);
}

int Dokument_zaleglosci(Stanowisko& st, int id_dok) {
    const int id = int(Liczba(st,
                              "select case when TYP_DOK = 'FS' and STATUS = 'P' and coalesce(ID_KOR, 0) > 0 then ID_KOR"
                              " else ID_DOK end from L_DOKUMENTY where ID_DOK = :ID_DOK",
                              {{"ID_DOK", id_dok}}));
    // A zero result falls back to the key that was given.
    return id ? id : id_dok;
}

// Takes no lock itself; callers here hold the item through zajmij first. False means there is no
// item, or one whose original amount is not filled in yet, and then nothing is written.
bool Przelicz_zaleglosc(Stanowisko& st, int id_dok) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql("select TYP_NZ, WART_POCZ from L_ZALEG where ID_DOK = :ID_DOK");
    q.bind("ID_DOK", id_dok);
    q.open();
    if (q.isEmpty() || q.isNull("WART_POCZ")) return false;
    const QString typ = q.asString("TYP_NZ").trimmed();
    const Kwota kwota = Kwota::z_pola(q, "WART_POCZ");
    q.close();
    const Stan s = stan(st, id_dok);
    const Kwota zaplacone = razy(s.zaliczki + s.wlasne + s.pozniejsze + s.karta_wlasna + s.karty_stale, znak(typ));
    // An item of 1000 with 400 paid and 150 set off leaves 450. Nothing stops the result at zero,
    // so an overpaid document shows a negative open amount.
    const Kwota otwarte = kwota - zaplacone - kompensaty(st, id_dok);
    // "is distinct from" also treats a null WART_ZAL as different, so a freshly inserted item gets
    // its amount, while an equal value causes no write.
    Wykonaj(st, "update L_ZALEG set WART_ZAL = :W where ID_DOK = :ID_DOK and WART_ZAL is distinct from :W2",
            {{"W", otwarte.parametr()}, {"ID_DOK", id_dok}, {"W2", otwarte.parametr()}});
    return true;
}

// Returns zero both for a document without an item and for one fully paid. The amount is
// recomputed under the lock before it is read, so it does not depend on what WART_ZAL held before.
Kwota Zajmij_zaleglosc(Stanowisko& st, int id_dok) {
    if (zajmij(st, id_dok).isEmpty()) return {};
    Przelicz_zaleglosc(st, id_dok);
    return Suma_kwot(st, "select WART_ZAL from L_ZALEG where ID_DOK = :ID_DOK", {{"ID_DOK", id_dok}});
}

// Lists the payments that Usun_platnosci_dokumentu may not remove. The mark in P is not tested
// here, so a marked bank row is listed although stan leaves it out.
QStringList Zaplaty_pozniejsze(Stanowisko& st, int id_dok) {
    QStringList w;
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        "select TYP_DK, CALY_NR_DK from L_KASA where ID_DOK = :ID_DOK and coalesce(ID_PB, 0) = 0 and "
        "coalesce(Z_DOK, 'N') <> 'T' order by DATA, ID_KASA");
    q.bind("ID_DOK", id_dok);
    q.open();
    int n = q.fetchAll();
    for (int i = 0; i < n; ++i) {
        q.seek(i);
        w << q.asString("TYP_DK").trimmed() + " " + q.asString("CALY_NR_DK").trimmed();
    }
    q.close();
    // An own card row appears here once ARCH is 'T': after settlement it is as fixed as a later
    // payment.
    q.setSql(
        "select ID_PL, WART from L_KART where ID_DOK = :ID_DOK and (coalesce(Z_DOK, 'N') <> 'T' or ARCH = 'T') "
        "order by ID_PL");
    q.bind("ID_DOK", id_dok);
    q.open();
    n = q.fetchAll();
    for (int i = 0; i < n; ++i) {
        q.seek(i);
        w << "karta " + Kwota::z_pola(q, "WART").tekst();
    }
    return w;
}

// Reads the document's ID_KOR near its end, so it needs the L_DOKUMENTY row still in place when it
// is called.
void Usun_platnosci_dokumentu(Stanowisko& st, int id_dok) {
    zajmij(st, id_dok);
    const QStringList pozniejsze = Zaplaty_pozniejsze(st, id_dok);
    // Refuses before the first change, and ensures that the own card rows deleted below are
    // unsettled ones, since a settled one is in this list.
    if (!pozniejsze.isEmpty())
        throw msg::Odmowa("Do tego dokumentu zaksięgowano później zapłaty: " + pozniejsze.join(", ") +
                              ". Dokumentu nie można usunąć, dopóki są z nim związane.",
                          msg::Kind::Warning);
    const db::Params dok{{"ID_DOK", id_dok}};
    // The stays' advances stay theirs.
    Wykonaj_z_odmowa(st, "update L_KASA set ID_DOK = 0 where ID_DOK = :ID_DOK and coalesce(ID_PB, 0) <> 0", dok);
    Wykonaj_z_odmowa(st, "delete from L_KASA where ID_DOK = :ID_DOK and Z_DOK = 'T'", dok);
    Wykonaj_z_odmowa(st, "delete from L_KART where ID_DOK = :ID_DOK and Z_DOK = 'T'", dok);
    Wykonaj_z_odmowa(st, "delete from L_ZALEG where ID_DOK = :ID_DOK", dok);
    // A correction set off against its invoice: the invoice's item is open again.
    const int id_kor =
        int(Liczba(st, "select ID_KOR from L_DOKUMENTY where ID_DOK = :ID_DOK and TYP_DOK in ('KFS', 'KFZ')", dok));
    if (id_kor != 0) {
        // This document's item is already deleted, so its set-off no longer counts: an invoice of
        // 1000 with 150 set off goes from 850 back to 1000 open.
        const int id_zal = Dokument_zaleglosci(st, id_kor);
        zajmij(st, id_zal);
        Przelicz_zaleglosc(st, id_zal);
    }
}

namespace {
// The set names under which the rows are read; Komunikat_platnosci_dokumentu picks its differences
// by the same names.
const QString kPlatnosci = QStringLiteral("platnosci");
const QString kKarty = QStringLiteral("karty");
}  // namespace

void Czytaj_platnosci_dokumentu(Stanowisko& st, Odczyt_formularza& o, int id_dok) {
    // Only the listed columns are compared, so a changed title or number does not make the save
    // refuse, while a changed amount, kind, company or binding does. Advances of stays are in the
    // set too, as the condition asks only for the document.
    o.Czytaj(st, kPlatnosci, "L_KASA", "ID_KASA", "ID_DOK = :ID_DOK", {{"ID_DOK", id_dok}},
             "trim(TYP_DK) || ' ' || trim(coalesce(CALY_NR_DK, ''))",
             {"ID_DOK", "TYP_DK", "WART", "Z_DOK", "P", "ID_PB", "ID_FI"});
    o.Czytaj(st, kKarty, "L_KART", "ID_PL", "ID_DOK = :ID_DOK", {{"ID_DOK", id_dok}},
             "'karta ' || replace(cast(WART as varchar(20)), '.', ',')", {"ID_DOK", "WART", "Z_DOK", "ARCH"});
}

// Has to run before Zaplata_dokumentu in the save, otherwise the save's own writes would show up
// as differences.
void Sprawdz_platnosci_dokumentu(Stanowisko& st, const Odczyt_formularza& o) {
    // Both sets are read together, so testing one is enough; without a read there is nothing to
    // compare.
    if (!o.Czytano(kPlatnosci)) return;
    o.Sprawdz(st, Komunikat_platnosci_dokumentu);
}

QString Komunikat_platnosci_dokumentu(const std::vector<Roznica_odczytu>& roznice) {
    QStringList zaksiegowane, zmienione, usuniete;
    for (const Roznica_odczytu& r : roznice) {
        // Differences of a form's other sets are passed over, so the whole result of Porownaj can
        // be handed in. If none concerns payments, the text is empty.
        if (r.nazwa != kPlatnosci && r.nazwa != kKarty) continue;
        for (const Wiersz_odczytany& w : r.nowe) zaksiegowane << w.opis;
        for (const Wiersz_odczytany& w : r.zmienione) zmienione << w.opis;
        for (const Wiersz_odczytany& w : r.zniknione) usuniete << w.opis;
    }
    QStringList t;
    if (!zaksiegowane.isEmpty()) t << "Do dokumentu zaksięgowano w międzyczasie zapłatę " + zaksiegowane.join(", ");
    if (!zmienione.isEmpty()) t << "W dokumencie zmieniono w międzyczasie zapłatę " + zmienione.join(", ");
    if (!usuniete.isEmpty()) t << "Z dokumentu usunięto w międzyczasie zapłatę " + usuniete.join(", ");
    return t.isEmpty() ? QString() : t.join("; ") + ": otwórz go ponownie.";
}

// With Zaplacono_wlasnymi this splits the paid total in two. Advances of 300 with an own refund of
// 100 give 300 here and -100 there, 200 together.
Kwota Zaplacono_poza_wlasnymi(Stanowisko& st, int id_dok, const QString& typ_nz) {
    const Stan s = stan(st, id_dok);
    return razy(s.zaliczki + s.pozniejsze + s.karty_stale, znak(typ_nz));
}

// The part that Zaplata_dokumentu may rewrite; it is negative when the own row is a refund.
Kwota Zaplacono_wlasnymi(Stanowisko& st, int id_dok, const QString& typ_nz) {
    const Stan s = stan(st, id_dok);
    return razy(s.wlasne + s.karta_wlasna, znak(typ_nz));
}
