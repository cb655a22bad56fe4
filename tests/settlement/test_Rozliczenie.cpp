#include "tests/settlement/RozliczenieFixture.h"

#include "core/Akcja.h"
#include "core/Kasa_zaliczek.h"
#include "core/Zapytania.h"
#include "documents/Faktury.h"
#include "documents/Sprzedaz.h"
#include "platform/messages/Messages.h"
#include "settlement/Zaplata.h"
#include "stays/Nowy_pobyt.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <atomic>
#include <barrier>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

Zmiany_rozliczenia zmiany(const Rozliczenie_jednego& r, const QString& data_zak) {
    Zmiany_rozliczenia z;
    z.data_roz = r.p.data_roz;
    z.data_zak = data_zak;
    z.czesc = r.czesc;
    z.uwagi = "Uwagi";
    return z;
}

}  // namespace

// The stay of 2004-03-10..13, 2 adults + 1 child at 50,00 per person-night, nothing else.
TEST_F(RozliczenieTest, OneStaySettlesWithItsCostAndChargesOnce) {
    room(101, 3);
    sql("update L_POKOJE set NR_TEL = '201' where NR_POK = 101");
    const int go = guest("Anna Nowak");
    const int pb = stay({.nr = 7,
                         .od = "2004-03-10",
                         .do_ = "2004-03-13",
                         .id_go = go,
                         .pokoje = {101},
                         .rozl = "T",
                         .cena_osnoc = "50",
                         .ilosc = 2,
                         .ilosc_d = 1});
    bar(101, "2004-03-11", "20:00", "A", "0", "0");
    rozmowa("201", "2004-03-11", "20:00", "0");
    const Funkcje_pobytu f{};
    const Rozliczenie_jednego r = Przygotuj_rozliczenie(st(), pb, f);
    EXPECT_EQ(r.czesc.koszt().tekst(), "450,00");
    EXPECT_EQ(r.miejsca, 3);

    // An end date not after the start is refused before anything is written.
    EXPECT_EQ(refusal([&] { Rozlicz_pobyt(st(), pb, zmiany(r, "2004-03-10"), f); }), Zla_data_koncowa);
    EXPECT_EQ(number("select count(*) from L_POBYT where ID_PB = :P and ROZLICZ = 'N'", {{"P", pb}}), 1);

    const Wynik_rozliczenia_pobytow w = Rozlicz_pobyt(st(), pb, zmiany(r, "2004-03-13"), f);
    EXPECT_EQ(w.pobyty, std::vector<int>{pb});
    EXPECT_EQ(w.platnik, go);
    EXPECT_TRUE(w.komunikaty.isEmpty());
    EXPECT_EQ(number("select count(*) from L_POBYT where ID_PB = :P and ROZLICZ = 'T' and KOSZT_PB = 450"
                     " and PRZEWID = 450",
                     {{"P", pb}}),
              1);
    EXPECT_EQ(number("select count(*) from BAR where ID_BAR <> 0 and ROZLICZ = 'T'"), 1);
    EXPECT_EQ(number("select count(*) from TELE where ID_TELE <> 0 and ROZLICZ = 'T'"), 1);

    // Settled once: a second save of the same stay is refused.
    EXPECT_EQ(refusal([&] { Rozlicz_pobyt(st(), pb, zmiany(r, "2004-03-13"), f); }), Pobyt_juz_rozliczony);
}

// A later end date enters the cost the stay is settled with, and the charges of the longer period.
TEST_F(RozliczenieTest, ChangedEndDateRecomputesTheCost) {
    room(101, 3);
    const int pb = stay({.od = "2004-03-10",
                         .do_ = "2004-03-13",
                         .id_go = guest("Anna Nowak"),
                         .pokoje = {101},
                         .rozl = "T",
                         .cena_osnoc = "50",
                         .ilosc = 2,
                         .ilosc_d = 1});
    bar(101, "2004-03-13", "20:00", "A", "8.13", "10");
    const Funkcje_pobytu f{.gastronomia = true};
    Rozlicz_pobyt(st(), pb, zmiany(Przygotuj_rozliczenie(st(), pb, f), "2004-03-14"), f);
    EXPECT_EQ(number("select count(*) from L_POBYT where ID_PB = :P and DATA_ZAK = '2004-03-14' and KOSZT_PB = 600"
                     " and KOSZT_BAR = 10 and PRZEWID = 610",
                     {{"P", pb}}),
              1);
    EXPECT_EQ(number("select count(*) from BAR where ID_BAR <> 0 and ROZLICZ = 'T'"), 1);
}

// "Rozlicz" on the list's row: what the stay's state leads to.
TEST_F(RozliczenieTest, StateOfTheStayDecidesWhatRozliczShows) {
    room(101, 1);
    sql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, CALY_NR) values (50, 'PA', '5/2004')");
    struct Przypadek {
        QString rozlicz;
        int id_dok;
        Stan_pobytu stan;
    };
    const Przypadek przypadki[] = {
        {"N", 0, Stan_pobytu::Otwarty},        {"T", -2, Stan_pobytu::Bez_dokumentu},
        {"T", -1, Stan_pobytu::Koszt_firmy},   {"T", 50, Stan_pobytu::Z_dokumentem},
        {"T", 0, Stan_pobytu::Bez_powiazania}, {"T", 51, Stan_pobytu::Bez_powiazania},
    };
    int nr = 0;
    for (const Przypadek& p : przypadki) {
        const int pb = stay({.nr = ++nr, .pokoje = {101}, .rozlicz = p.rozlicz, .id_dok = p.id_dok});
        const Stan_rozliczenia_pobytu s = Stan_rozliczenia(st(), pb);
        EXPECT_EQ(s.stan, p.stan) << p.rozlicz.toStdString() << " " << p.id_dok;
        if (p.stan == Stan_pobytu::Z_dokumentem) EXPECT_EQ(s.typ_dok, "PA");
    }
}

// Three stays, each with one charged deposit of 2 days; the base stay is read second.
TEST_F(RozliczenieTest, SeveralStaysCountDepositsAndTakeTheBaseRenterAsPayer) {
    for (int r : {101, 102, 103}) room(r, 1);
    QList<int> pb;
    QList<int> goscie;
    for (int i = 0; i < 3; ++i) {
        goscie << guest(QString("Gość %1").arg(i));
        pb << stay({.nr = i + 1, .id_go = goscie.last(), .pokoje = {101 + i}, .zal = i == 2 ? "100" : "0"});
        depozyt(pb.last(), i + 1, true, "2004-05-10", "2004-05-12");
    }
    parking(pb[0], false, "2004-05-10", "2004-05-12");

    Rozliczenie_wielu m;
    m.Otworz(st(), pb[1]);
    EXPECT_EQ(m.Lista_do_wyboru(st()).size(), 2);
    m.Dodaj(pb[0]);
    m.Dodaj(pb[2]);
    EXPECT_EQ(refusal([&] { m.Usun(pb[1]); }), Usuwanie_podstawowego);
    ASSERT_EQ(m.Lista_wybranych(st()).size(), 3);
    EXPECT_TRUE(m.Lista_do_wyboru(st()).isEmpty());

    const Wynik_rozliczenia_pobytow w = m.Rozlicz(st());
    EXPECT_EQ(w.tryb, 2);
    EXPECT_EQ(w.platnik, goscie[1]);
    EXPECT_EQ(w.dni_depozytow, 6);
    EXPECT_EQ(w.dni_parkingu, 0);
    EXPECT_EQ(w.zaliczka.tekst(), "100,00");
    EXPECT_EQ(
        w.komunikaty,
        QStringList({"Depozyt(y) nr 1,2,3 dla rozliczanego pobytu zostaną doliczone do rachunku !",
                     "Uwaga ! Do rozliczanych pobytów zostały wpłacone zaliczki w łącznej wysokości 100,00 zł !"}));
    EXPECT_EQ(number("select count(*) from L_POBYT where ROZLICZ = 'T' and coalesce(ZNAK, '') = ''"), 3);

    // A settled stay cannot start another settlement.
    Rozliczenie_wielu n;
    EXPECT_EQ(refusal([&] { n.Otworz(st(), pb[0]); }), Pobyt_juz_rozliczony);
}

// A settlement of several stays refused half way (one of them cannot be marked), in the program's
// unit of work whose rollback retains the transaction: this workstation's next change of a stay is
// announced to the others all the same.
TEST_F(RozliczenieTest, ARefusedSettlementOfSeveralStaysLeavesTheStayEventsOn) {
    for (int r : {101, 102, 103}) room(r, 1);
    QList<int> pb;
    for (int i = 0; i < 3; ++i) pb << stay({.nr = i + 1, .pokoje = {101 + i}});
    Proc->IBTransaction1.commit();
    Zdarzenia_pobytow zdarzenia(path);

    Rozliczenie_wielu m;
    m.Otworz(st(), pb[0]);
    m.Dodaj(pb[1]);
    m.Dodaj(pb[2]);
    // The last stay's mark fails, as when another workstation holds it.
    sql("create exception TEST_AWARIA 'awaria'");
    Proc->IBTransaction1.commit();
    sql(QString("create trigger TEST_AWARIA_PB for L_POBYT before update as begin"
                " if (new.ID_PB = %1 and new.ROZLICZ = 'T') then exception TEST_AWARIA; end")
            .arg(pb[2]));
    Proc->IBTransaction1.commit();
    {
        msg::MessageRecorder boxes;
        EXPECT_FALSE(Wykonaj_akcje(st().komp, [&](Stanowisko& s) { m.Rozlicz(s); }));
        EXPECT_EQ(boxes.texts(), QStringList{Pobyt_juz_rozliczony});
    }
    EXPECT_EQ(number("select count(*) from L_POBYT where ROZLICZ = 'T'"), 0);

    zdarzenia.clear();
    sql("update L_POBYT set UWAGI = 'po' where ID_PB = :P", {{"P", pb[1]}});
    Proc->IBTransaction1.commit();
    EXPECT_TRUE(zdarzenia.czekaj());
}

// Stays an older program left settled without a document are found; opened again, they and their
// charges are open, and nothing else moves: a stay paid without a document, one bound to a receipt,
// their charges, deposits, parking and departure hours.
TEST_F(RozliczenieTest, StaysLeftSettledWithoutADocumentAreFoundAndOpenedAgain) {
    for (int r : {101, 102, 103, 104}) room(r, 1);
    std::vector<int> pb;
    for (int i = 0; i < 3; ++i) {
        pb.push_back(stay({.nr = i + 1, .pokoje = {101 + i}}));
        bar(101 + i, "2004-05-11", "10:00", "A", "1", "1");
    }
    depozyt(pb[0], 1, true, "2004-05-10", "2004-05-11", "T");
    parking(pb[1], true, "2004-05-10", "2004-05-11", "Z");
    const int z_dokumentem = stay({.nr = 9, .od = "2004-06-01", .do_ = "2004-06-03", .pokoje = {103}});
    const int bez_dokumentu = stay({.nr = 10, .pokoje = {104}});
    bar(103, "2004-06-02", "10:00", "A", "1", "1");
    Rozlicz_pobyty(st(), pb[0], {pb[0], pb[1], pb[2]});
    Rozlicz_pobyty(st(), z_dokumentem, {z_dokumentem});
    Rozlicz_pobyty(st(), bez_dokumentu, {bez_dokumentu});
    sql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, CALY_NR) values (50, 'PA', '5/2004')");
    sql("update L_POBYT set ID_DOK = 50 where ID_PB = :P", {{"P", z_dokumentem}});
    sql("update L_POBYT set ID_DOK = -2 where ID_PB = :P", {{"P", bez_dokumentu}});
    // A document key whose document is gone counts as none.
    sql("update L_POBYT set ID_DOK = 77, GODZ_ZAK = '11:00' where ID_PB = :P", {{"P", pb[1]}});
    ASSERT_EQ(number("select count(*) from BAR where ID_BAR <> 0 and ROZLICZ = 'T'"), 4);

    QList<int> znalezione;
    for (const Pobyt_do_rozliczenia& p : Pobyty_bez_dokumentu(st())) znalezione << p.id_pb;
    EXPECT_EQ(znalezione, QList<int>({pb[0], pb[1], pb[2]}));

    Cofnij_rozliczenie(st(), {pb[0], pb[1], pb[2], z_dokumentem, bez_dokumentu});
    EXPECT_EQ(number("select count(*) from L_POBYT where ROZLICZ = 'N' and ID_DOK = 0"), 3);
    EXPECT_EQ(number("select count(*) from L_POBYT where ID_PB = :P and GODZ_ZAK = '11:00'", {{"P", pb[1]}}), 1);
    EXPECT_EQ(number("select count(*) from L_POBYT where ROZLICZ = 'T' and ID_DOK in (50, -2)"), 2);
    EXPECT_EQ(number("select count(*) from BAR where ID_BAR <> 0 and ROZLICZ = 'T'"), 1);  // the receipt's stay
    EXPECT_EQ(number("select count(*) from L_DEPOZYT where ZWROT = 'T'"), 1);
    EXPECT_EQ(number("select count(*) from L_PARKING where STATUS = 'Z'"), 1);
    EXPECT_TRUE(Pobyty_bez_dokumentu(st()).isEmpty());
}

// Two workstations settle overlapping sets of stays at once, 100 rounds: of the two, at most one
// succeeds, every stay is settled at most once, and each bill holds its own stays' charges only.
TEST_F(RozliczenieTest, TwoWorkstationsSettlingOverlappingStaysNeverShareAStay) {
    for (int r = 101; r <= 105; ++r) room(r, 1);
    std::vector<int> pb;
    for (int i = 0; i < 5; ++i) {
        pb.push_back(stay({.nr = i + 1, .pokoje = {101 + i}}));
        bar(101 + i, "2004-05-11", "10:00", "A", QString::number(i + 1), QString::number(i + 1));
    }
    commit();

    const QList<int> zbior[2] = {{pb[0], pb[1], pb[2]}, {pb[2], pb[3], pb[4]}};
    const Kwota bary[2] = {Kwota::z_tekstu("6"), Kwota::z_tekstu("12")};
    constexpr int kRundy = 100;
    std::barrier start(3);
    std::atomic<int> udane[2] = {0, 0};
    std::atomic<int> obce{0};
    std::atomic<int> inne_komunikaty{0};
    auto praca = [&](int k) {
        Workstation w(path, k == 0 ? "K01" : "K02", k == 0 ? "STAN1.1" : "STAN2.1");
        Ustawienia_rachunku u = ustawienia();
        u.gastronomia = true;
        u.vat_gastro[0] = "A";
        u.kod_gastro[0] = "BAR_A";
        for (int i = 0; i < kRundy; ++i) {
            start.arrive_and_wait();
            Kwota bar;
            const QString wynik = w.run([&](Stanowisko& st) {
                Wykonaj(st, "delete from TEMP_01 where KOMP = :K", {{"K", st.komp}});
                Wynik_rozliczenia_pobytow r = Rozlicz_pobyty(st, zbior[k][0], zbior[k]);
                Odczytaj_rachunek(st, r, u);
                Wpisz_rachunek(st, *r.rachunek, 2);
                bar = Suma_kwot(st,
                                "select sum(W.WART_BU) from TEMP_01 W join L_TOWARY T on T.ID_TW = W.ID_TW"
                                " where W.KOMP = :K and T.KOD_TW = 'BAR_A'",
                                {{"K", st.komp}});
            });
            if (wynik.isEmpty()) {
                ++udane[k];
                if (bar != bary[k]) ++obce;
            } else if (wynik != Pobyt_juz_rozliczony) {
                ++inne_komunikaty;
            }
            start.arrive_and_wait();  // the main thread checks and opens the stays again
            start.arrive_and_wait();
        }
    };
    std::thread a(praca, 0), b(praca, 1);
    int razem = 0;
    for (int i = 0; i < kRundy; ++i) {
        start.arrive_and_wait();
        start.arrive_and_wait();
        commit();
        const qint64 rozliczone = number("select count(*) from L_POBYT where ROZLICZ = 'T'");
        EXPECT_TRUE(rozliczone == 0 || rozliczone == 3) << rozliczone;
        razem += int(rozliczone / 3);
        sql("update L_POBYT set ROZLICZ = 'N'");
        sql("update BAR set ROZLICZ = 'N'");
        commit();
        start.arrive_and_wait();
    }
    a.join();
    b.join();
    EXPECT_EQ(obce, 0);
    // The one that loses is told so in Polish, never with the database's own words.
    EXPECT_EQ(inne_komunikaty, 0);
    // The first to mark the common stay wins; the other finds it held or settled.
    EXPECT_EQ(udane[0] + udane[1], razem);
    EXPECT_EQ(razem, kRundy);
}

// ------------------------------------------------------------------ one outcome with the document

namespace {

struct Stan_pobytu_w_bazie {
    QString rozlicz;
    int id_dok = 0;
    QString data_zak;
    int ilosc = 0;
    qint64 bar_rozliczony = 0, dokumenty = 0, kasa = 0, linie = 0;
};

}  // namespace

class RozliczenieZDokumentem : public RozliczenieTest {
protected:
    // Stay 10..13 in room 101 (phone 201), 1 adult at 100,00 a night, a 45,00 line, a bar charge of
    // group A and one of code X, a call; committed, as other workstations see it.
    int pobyt_z_oplatami() {
        room(101, 2);
        sql("update L_POKOJE set NR_TEL = '201' where NR_POK = 101");
        const int pb = stay({.nr = 7,
                             .od = "2004-03-10",
                             .do_ = "2004-03-13",
                             .id_go = guest("Anna Nowak"),
                             .pokoje = {101},
                             .rozl = "T",
                             .cena_osnoc = "100",
                             .ilosc = 1});
        pozycja(pb, 1, "USLUGI", 1, "45", "45");
        bar(101, "2004-03-11", "20:00", "A", "20", "24.60");
        bar(101, "2004-03-11", "21:00", "X", "5", "5");
        rozmowa("201", "2004-03-12", "09:00", "3");
        commit();
        return pb;
    }
    Stan_pobytu_w_bazie stan(int pb) {
        commit();
        Stan_pobytu_w_bazie s;
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql("select ROZLICZ, coalesce(ID_DOK, 0) ID_DOK, DATA_ZAK, ILOSC from L_POBYT where ID_PB = :P");
        q.bind("P", pb);
        q.open();
        s.rozlicz = q.asString("ROZLICZ");
        s.id_dok = int(q.asInt("ID_DOK"));
        s.data_zak = q.asString("DATA_ZAK");
        s.ilosc = int(q.asInt("ILOSC"));
        s.bar_rozliczony = number("select count(*) from BAR where ID_BAR <> 0 and ROZLICZ = 'T'");
        s.dokumenty = number("select count(*) from L_DOKUMENTY");
        s.kasa = number("select count(*) from L_KASA where ID_DOK <> 0");
        s.linie = number("select count(*) from L_POZPB where ID_PB = :P", {{"P", pb}});
        return s;
    }
    // "&Rozlicz" as the window runs it: the writes and the bill read from them, then rolled back.
    Wynik_rozliczenia_pobytow na_probe(Stanowisko& s, int pb, const Zmiany_rozliczenia& z, const Funkcje_pobytu& f,
                                       const Ustawienia_rachunku& u) {
        Wynik_rozliczenia_pobytow w = Rozlicz_pobyt(s, pb, z, f, &u);
        Odczytaj_rachunek(s, w, u);
        s.transakcja.rollbackRetaining();
        return w;
    }
};

// "&Rozlicz" writes nothing: the stay, its end date, persons and charges are as before until the
// receipt is saved, and then the stay is settled with it, its cash row and exactly the charges on
// the bill; the bar charge of a code without a group stays open and the operator is told.
TEST_F(RozliczenieZDokumentem, TheSettlementIsWrittenByItsDocumentsSaveAlone) {
    const int pb = pobyt_z_oplatami();
    const Funkcje_pobytu f{.gastronomia = true, .centrala = true};
    const Ustawienia_rachunku u = z_barem();
    Zmiany_rozliczenia z = zmiany(Przygotuj_rozliczenie(st(), pb, f), "2004-03-13");
    z.czesc.ilosc = 2;
    commit();
    const Wynik_rozliczenia_pobytow w = na_probe(st(), pb, z, f, u);
    ASSERT_TRUE(w.rachunek);
    ASSERT_EQ(w.rachunek->komunikaty.size(), 1);
    EXPECT_TRUE(w.rachunek->komunikaty[0].startsWith("Opłaty baru, które nie mają pozycji na rachunku"));
    EXPECT_TRUE(w.rachunek->komunikaty[0].contains("5,00 zł"));
    const Stan_pobytu_w_bazie przed = stan(pb);
    EXPECT_EQ(przed.rozlicz, "N");
    EXPECT_EQ(przed.ilosc, 1);
    EXPECT_EQ(przed.bar_rozliczony, 0);
    EXPECT_EQ(przed.dokumenty, 0);

    const Zapisany_paragon d = paragon(st(), w);
    const Stan_pobytu_w_bazie po = stan(pb);
    EXPECT_EQ(po.rozlicz, "T");
    EXPECT_EQ(po.id_dok, d.id_dok);
    EXPECT_EQ(po.ilosc, 2);
    EXPECT_EQ(po.linie, 1);
    EXPECT_EQ(po.dokumenty, 1);
    EXPECT_EQ(po.kasa, 1);
    EXPECT_EQ(number("select count(*) from BAR where ROZLICZ = 'T' and KOD_VAT = 'A'"), 1);
    EXPECT_EQ(number("select count(*) from BAR where ROZLICZ = 'N' and KOD_VAT = 'X'"), 1);
    EXPECT_EQ(number("select count(*) from TELE where ID_TELE <> 0 and ROZLICZ = 'T'"), 1);
    // 2 x 3 nights x 100,00 + 45,00 + 24,60 + 3,00
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY where WART_BU = 672.60"), 1);

    // The same settlement saved again (a second form, a stale copy) binds nothing twice.
    EXPECT_EQ(refusal([&] { paragon(st(), w); }), Pobyt_juz_rozliczony);
    Proc->IBTransaction1.rollbackRetaining();
    EXPECT_EQ(stan(pb).dokumenty, 1);
}

// The sales save binds only stays settled by its own settlement and bound to no document.
TEST_F(RozliczenieZDokumentem, TheSalesSaveRefusesAStayBoundElsewhereOrNotSettled) {
    const int pb = pobyt_z_oplatami();
    const Funkcje_pobytu f{};
    const Ustawienia_rachunku u = ustawienia();
    const Wynik_rozliczenia_pobytow w =
        na_probe(st(), pb, zmiany(Przygotuj_rozliczenie(st(), pb, f), "2004-03-13"), f, u);
    commit();
    Wynik_rozliczenia_pobytow bez_zapisu = w;
    bez_zapisu.zapis = {};
    // Not settled at all.
    EXPECT_EQ(refusal([&] { paragon(st(), bez_zapisu); }), Pobyt_juz_rozliczony);
    Proc->IBTransaction1.rollbackRetaining();
    // Settled and bound to another document.
    sql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, CALY_NR) values (50, 'FS', '5/2004')");
    sql("update L_POBYT set ROZLICZ = 'T', ID_DOK = 50 where ID_PB = :P", {{"P", pb}});
    commit();
    EXPECT_EQ(refusal([&] { paragon(st(), bez_zapisu); }), Pobyt_juz_rozliczony);
    EXPECT_EQ(refusal([&] { paragon(st(), w); }), Pobyt_juz_rozliczony);
    Proc->IBTransaction1.rollbackRetaining();
    EXPECT_EQ(stan(pb).dokumenty, 1);
    EXPECT_EQ(stan(pb).id_dok, 50);
}

// Another workstation edits the stay (a 45,00 line, 2 adults) while this one settles it: before or
// after "&Rozlicz", the settlement is refused and the edit stays; while the edit's save holds the
// stay, the receipt's save is refused as held elsewhere (not as settled).
TEST_F(RozliczenieZDokumentem, AStayEditedOnAnotherWorkstationIsNeverOverwritten) {
    const int pb = pobyt_z_oplatami();
    const Funkcje_pobytu f{};
    const Ustawienia_rachunku u = ustawienia();
    const Rozliczenie_jednego r = Przygotuj_rozliczenie(st(), pb, f);
    commit();
    Workstation inny(path, "K02", "STAN2.1");
    const auto edycja = [&](Stanowisko& s) {
        Wykonaj(s, "select ID_PB from L_POBYT where ID_PB = :P with lock", {{"P", pb}});
        Wykonaj(s, "update L_POBYT set ILOSC = 2 where ID_PB = :P", {{"P", pb}});
        Wykonaj(s,
                "insert into L_POZPB (ID_PB, NR_POZ, ID_TW, ILOSC, WART_JB, WART_BU) select :P, 2, ID_TW, 1, 45, 45"
                " from L_TOWARY where KOD_TW = 'USLUGI'",
                {{"P", pb}});
    };

    // Edited after the window read the stay, before "&Rozlicz".
    Zmiany_rozliczenia z = zmiany(r, "2004-03-13");
    z.odcisk = r.odcisk;
    ASSERT_EQ(inny.run(edycja), "");
    EXPECT_EQ(refusal([&] { na_probe(st(), pb, z, f, u); }), Pobyt_zmieniony);
    Proc->IBTransaction1.rollbackRetaining();

    // Edited between "&Rozlicz" and the receipt's save.
    const Rozliczenie_jednego r2 = Przygotuj_rozliczenie(st(), pb, f);
    commit();
    Zmiany_rozliczenia z2 = zmiany(r2, "2004-03-13");
    z2.odcisk = r2.odcisk;
    const Wynik_rozliczenia_pobytow w = na_probe(st(), pb, z2, f, u);
    ASSERT_EQ(inny.run([&](Stanowisko& s) {
        Wykonaj(s, "update L_POBYT set ILOSC = 3 where ID_PB = :P", {{"P", pb}});
    }),
              "");
    EXPECT_EQ(refusal([&] { paragon(st(), w); }), Pobyt_zmieniony);
    Proc->IBTransaction1.rollbackRetaining();
    Stan_pobytu_w_bazie s = stan(pb);
    EXPECT_EQ(s.rozlicz, "N");
    EXPECT_EQ(s.ilosc, 3);
    EXPECT_EQ(s.linie, 2);
    EXPECT_EQ(s.dokumenty, 0);

    // The edit's save holds the stay while the receipt is saved.
    const Rozliczenie_jednego r3 = Przygotuj_rozliczenie(st(), pb, f);
    commit();
    Zmiany_rozliczenia z3 = zmiany(r3, "2004-03-13");
    z3.odcisk = r3.odcisk;
    const Wynik_rozliczenia_pobytow w3 = na_probe(st(), pb, z3, f, u);
    Wykonaj(*inny.st, "select ID_PB from L_POBYT where ID_PB = :P with lock", {{"P", pb}});
    EXPECT_EQ(refusal([&] { paragon(st(), w3); }), Pobyt_zmieniany_gdzie_indziej);
    Proc->IBTransaction1.rollbackRetaining();
    inny.tr->commit();
    s = stan(pb);
    EXPECT_EQ(s.rozlicz, "N");
    EXPECT_EQ(s.dokumenty, 0);
    // Read again, the settlement goes through with the edit in it.
    const Rozliczenie_jednego r4 = Przygotuj_rozliczenie(st(), pb, f);
    EXPECT_EQ(r4.czesc.ilosc, 3);
}

// The end date moved into the next stay of the room, or into a closure of it, is refused; moved
// back, the board and charges after it leave the bill, and the window's cost is what is billed.
TEST_F(RozliczenieZDokumentem, TheEndDateIsCheckedAndTheBillFollowsIt) {
    const int pb = pobyt_z_oplatami();
    stay({.nr = 8, .od = "2004-03-14", .do_ = "2004-03-16", .pokoje = {101}});
    sql("delete from BAR where KOD_VAT = 'X'");  // off the bill; shown in the cost
    commit();
    const Funkcje_pobytu f{.gastronomia = true, .centrala = true};
    const Ustawienia_rachunku u = z_barem();
    const Rozliczenie_jednego r = Przygotuj_rozliczenie(st(), pb, f);
    EXPECT_EQ(refusal([&] { na_probe(st(), pb, zmiany(r, "2004-03-15"), f, u); }), Data_w_innym_pobycie.arg(101));
    Proc->IBTransaction1.rollbackRetaining();
    sql("insert into L_BEZCZYN (NR_POK, DATA_ROZ, DATA_ZAK) values (101, '2004-03-13', '2004-03-14')");
    commit();
    EXPECT_EQ(refusal([&] { na_probe(st(), pb, zmiany(r, "2004-03-14"), f, u); }), Data_w_wylaczeniu.arg(101));
    Proc->IBTransaction1.rollbackRetaining();

    // Breakfasts every day; shortened to the 12th, the bar charge of the 12th evening and the
    // breakfast of the 13th leave the bill.
    for (const char* d : {"2004-03-10", "2004-03-11", "2004-03-12", "2004-03-13"})
        sql("insert into L_WYZYW (ID_PB, MENU, MENU_1, DATA) values (:P, 'P', 1, :D)", {{"P", pb}, {"D", d}});
    sql("update SYSTEM_2 set SN_C = 20");
    bar(101, "2004-03-12", "20:00", "A", "8.13", "10");
    commit();
    const Funkcje_pobytu fw{.gastronomia = true, .centrala = true, .kalkulacja_wyz = true};
    Ustawienia_rachunku uw = u;
    uw.kalkulacja_wyz = true;
    uw.wyzywienie_razem = true;
    const Rozliczenie_jednego rw = Przygotuj_rozliczenie(st(), pb, fw);
    commit();
    Przeladuj_oplaty(st(), pb, "2004-03-10", "2004-03-12", fw);  // the window's date changed
    Czesc_pobytu okno = rw.czesc;
    Przelicz_czesc(st(), okno, "C", "2004-03-10", "2004-03-12", fw);
    commit();
    const Wynik_rozliczenia_pobytow w = na_probe(st(), pb, zmiany(rw, "2004-03-12"), fw, uw);
    EXPECT_EQ(w.koszt, okno.koszt());
    const Zapisany_paragon d = paragon(st(), w);
    commit();
    // 2 nights x 100,00 + 45,00 + bar of the 11th 24,60 + call 3,00 + 3 breakfasts x 20,00
    EXPECT_EQ(okno.koszt().tekst(), "332,60");
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY where ID_DOK = :D and WART_BU = 332.60", {{"D", d.id_dok}}), 1);
    EXPECT_EQ(number("select count(*) from L_WYZYW where ID_PB = :P", {{"P", pb}}), 3);
    EXPECT_EQ(number("select count(*) from BAR where ROZLICZ = 'N' and DATA_BAR = '2004-03-12'"), 1);
}

// The end date moved over the stay's rooms' reservations gets the stay edit's answer (one rule for
// both): a confirmed one refuses; an unconfirmed one refuses, or with overbooking asks to archive it;
// an archived one, one of another room and one that begins on the new end date do not count. Beside
// them the closures: of the room and of the whole property.
TEST_F(RozliczenieZDokumentem, TheEndDateMeetsReservationsAndClosuresAsTheStayEditDoes) {
    const int pb = pobyt_z_oplatami();  // 03-10..13, room 101
    room(102, 2);
    commit();
    const Funkcje_pobytu f{.gastronomia = true, .centrala = true};
    const Ustawienia_rachunku u = z_barem();
    const Rozliczenie_jednego r = Przygotuj_rozliczenie(st(), pb, f);
    const QString zachodzi = QString::fromUtf8("Wybrany okres pokrywa się z terminem rezerwacji !");
    const QString potwierdzona = QString::fromUtf8("Wybrany okres pokrywa się z terminem rezerwacji potwierdzonej !");
    struct Row {
        const char* what;
        char kind;  // 'R' reservation, 'B' closure
        int nr_pok;
        QString od, do_, potwierdz, arch, overbooking;
        QString refusal, question;
    };
    const Row rows[] = {
        {"confirmed", 'R', 101, "2004-03-13", "2004-03-16", "Tak", "N", "N", zachodzi, ""},
        {"confirmed, overbooking", 'R', 101, "2004-03-13", "2004-03-16", "Tak", "N", "T", potwierdzona, ""},
        {"unconfirmed", 'R', 101, "2004-03-14", "2004-03-16", "Nie", "N", "N", zachodzi, ""},
        {"unconfirmed, overbooking", 'R', 101, "2004-03-14", "2004-03-16", "Nie", "N", "T", "",
         Pytanie_archiwum_pobytu},
        {"archived", 'R', 101, "2004-03-13", "2004-03-16", "Tak", "T", "N", "", ""},
        {"from the new end date on", 'R', 101, "2004-03-15", "2004-03-17", "Tak", "N", "N", "", ""},
        {"another room", 'R', 102, "2004-03-13", "2004-03-16", "Tak", "N", "N", "", ""},
        {"a closure of the room", 'B', 101, "2004-03-14", "2004-03-15", "", "", "N", Data_w_wylaczeniu.arg(101), ""},
        {"a closure of the whole property", 'B', 0, "2004-03-14", "2004-03-15", "", "", "N", Data_w_wylaczeniu.arg(101),
         ""},
        {"a closure from the new end date on", 'B', 0, "2004-03-15", "2004-03-16", "", "", "N", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        sql("delete from L_POKREZ");
        sql("delete from L_REZERWA");
        sql("delete from L_BEZCZYN where ID_BEZ <> 0");
        if (row.kind == 'R') {
            Proc->IBTransaction1.ensureStarted();
            db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
            q.setSql(
                "insert into L_REZERWA (DATA_ROZ, DATA_ZAK, POTWIERDZ, ARCH) values (:A, :B, :P, :H)"
                " returning ID_REZ");
            q.bind({{"A", row.od}, {"B", row.do_}, {"P", row.potwierdz}, {"H", row.arch}});
            q.execute();
            const int id = int(q.asInt("ID_REZ"));
            sql("insert into L_POKREZ (ID_REZ, NR_POK) values (:I, :N)", {{"I", id}, {"N", row.nr_pok}});
        } else {
            sql("insert into L_BEZCZYN (NR_POK, DATA_ROZ, DATA_ZAK) values (:N, :A, :B)",
                {{"N", row.nr_pok}, {"A", row.od}, {"B", row.do_}});
        }
        commit();
        Zmiany_rozliczenia z = zmiany(r, "2004-03-15");
        z.overbooking = row.overbooking;
        Wynik_rozliczenia_pobytow w;
        EXPECT_EQ(refusal([&] { w = Rozlicz_pobyt(st(), pb, z, f, &u); }), row.refusal);
        Proc->IBTransaction1.rollbackRetaining();
        EXPECT_EQ(w.pytanie, row.question);
        EXPECT_EQ(stan(pb).data_zak, "2004-03-13");
    }

    // Asked and answered "Tak": the receipt's save archives the unconfirmed reservation with the
    // stay's new end date.
    sql("delete from L_BEZCZYN where ID_BEZ <> 0");
    {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(
            "insert into L_REZERWA (DATA_ROZ, DATA_ZAK, POTWIERDZ, ARCH) values ('2004-03-14', '2004-03-16',"
            " 'Nie', 'N') returning ID_REZ");
        q.execute();
        sql("insert into L_POKREZ (ID_REZ, NR_POK) values (:I, 101)", {{"I", int(q.asInt("ID_REZ"))}});
    }
    commit();
    Zmiany_rozliczenia z = zmiany(r, "2004-03-15");
    z.overbooking = "T";
    z.zgoda = true;
    const Wynik_rozliczenia_pobytow w = na_probe(st(), pb, z, f, u);
    EXPECT_EQ(w.pytanie, "");
    EXPECT_EQ(number("select count(*) from L_REZERWA where ARCH = 'N'"), 1);
    paragon(st(), w);
    commit();
    EXPECT_EQ(stan(pb).data_zak, "2004-03-15");
    EXPECT_EQ(number("select count(*) from L_REZERWA where ARCH = 'T'"), 1);
}

// A stay with more charges than one key list holds: the save settles every charge its bill read.
TEST_F(RozliczenieZDokumentem, ManyChargesAreSettledWhole) {
    const int pb = pobyt_z_oplatami();
    sql("execute block as declare i int = 0; begin while (i < 1600) do begin"
        " insert into BAR (DATA_BAR, GODZ_BAR, NR_POK, KOD_VAT, WART_N, WART_B) values ('2004-03-12', '10:00', 101,"
        " 'A', 1, 1.23); insert into TELE (DATA_TEL, GODZ_TEL, NR_TEL, KOSZT) values ('2004-03-12', '10:00', '201',"
        " 0.5); i = i + 1; end end");
    commit();
    const Funkcje_pobytu f{.gastronomia = true, .centrala = true};
    const Ustawienia_rachunku u = z_barem();
    const Rozliczenie_jednego r = Przygotuj_rozliczenie(st(), pb, f);
    commit();
    Zmiany_rozliczenia z = zmiany(r, "2004-03-13");
    z.odcisk = r.odcisk;
    const Wynik_rozliczenia_pobytow w = na_probe(st(), pb, z, f, u);
    EXPECT_EQ(refusal([&] { paragon(st(), w); }), "");
    commit();
    EXPECT_EQ(number("select count(*) from BAR where KOD_VAT = 'A' and ROZLICZ = 'T'"), 1601);
    EXPECT_EQ(number("select count(*) from BAR where KOD_VAT = 'X' and ROZLICZ = 'N'"), 1);
    EXPECT_EQ(number("select count(*) from TELE where ID_TELE <> 0 and ROZLICZ = 'T'"), 1601);
    // 372,60 + 1600 x 1,23 + 1600 x 0,50
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY where WART_BU = 3140.60"), 1);
}

// The engines refuse a negative price and a negative climate fee themselves, writing nothing; zero
// is taken.
TEST_F(RozliczenieZDokumentem, TheEnginesRefuseANegativePriceAndFee) {
    const int pb = pobyt_z_oplatami();
    const Funkcje_pobytu f{};
    const Ustawienia_rachunku u = ustawienia();
    const std::pair<Kwota, QString> ceny[] = {{-Kwota::z_groszy(1), Cena_ujemna}, {Kwota(), {}}};
    for (const auto& [cena, odmowa] : ceny) {
        SCOPED_TRACE(cena.tekst().toStdString());
        const Rozliczenie_jednego r = Przygotuj_rozliczenie(st(), pb, f);
        commit();
        Zmiany_rozliczenia z = zmiany(r, "2004-03-13");
        z.czesc.cena = cena;
        EXPECT_EQ(refusal([&] { na_probe(st(), pb, z, f, u); }), odmowa);
        Proc->IBTransaction1.rollbackRetaining();
    }
    const Rozliczenie_jednego r = Przygotuj_rozliczenie(st(), pb, f);
    commit();
    const Wynik_rozliczenia_pobytow w = na_probe(st(), pb, zmiany(r, "2004-03-13"), f, u);
    const Przygotowana_zaplata p = Przygotuj_zaplate(st(), w, u);
    Platnosc_rozliczenia pl;
    pl.dzis = Data_dzis();
    pl.godz = "10:15";
    const std::pair<Kwota, QString> taksy[] = {{-Kwota::z_groszy(1), Komunikat_ujemna_taksa}, {Kwota(), {}}};
    for (const auto& [taksa, odmowa] : taksy) {
        SCOPED_TRACE(taksa.tekst().toStdString());
        Zaplata_rozliczenia z = p.z;
        z.taksa = taksa;
        EXPECT_EQ(refusal([&] { Zapisz_zaplate(st(), w, z, pl); }), odmowa);
        if (!odmowa.isEmpty()) Proc->IBTransaction1.rollbackRetaining();
        commit();
        EXPECT_EQ(number("select count(*) from L_KASA"), odmowa.isEmpty() ? 1 : 0);
        EXPECT_EQ(stan(pb).id_dok, odmowa.isEmpty() ? -2 : 0);
    }
    // 3 nights x 100,00 + 45,00
    EXPECT_EQ(number("select count(*) from L_KASA where TYP_DK = 'KP' and WART = 345"), 1);
}

// Two cashiers save the receipts of one stay's two settlements at the same instant, 30 rounds on
// two connections: exactly one receipt each round, and the other is told in Polish.
TEST_F(RozliczenieZDokumentem, TwoCashiersSavingOneStayAtOnce) {
    room(101, 1);
    constexpr int kRundy = 30;
    std::vector<int> pb;
    for (int i = 0; i < kRundy; ++i) {
        const QString od = QDate(2004, 1, 1).addDays(2 * i).toString(Qt::ISODate);
        pb.push_back(stay({.nr = i + 1,
                           .od = od,
                           .do_ = QDate(2004, 1, 2).addDays(2 * i).toString(Qt::ISODate),
                           .pokoje = {101},
                           .rozl = "T",
                           .cena_osnoc = "100"}));
    }
    commit();
    std::barrier start(2);
    std::atomic<int> wygrane{0}, polskie{0}, inne{0};
    auto kasjer = [&](int k) {
        Workstation w(path, k == 0 ? "K01" : "K02", k == 0 ? "STAN1.1" : "STAN2.1");
        const Funkcje_pobytu f{};
        const Ustawienia_rachunku u = ustawienia();
        for (int i = 0; i < kRundy; ++i) {
            // Each presses "&Rozlicz" in turn (on trial: nothing is written), then both save.
            Wynik_rozliczenia_pobytow r;
            for (int kolej = 0; kolej < 2; ++kolej) {
                if (kolej == k) {
                    Stanowisko& s = *w.st;
                    const Rozliczenie_jednego rj = Przygotuj_rozliczenie(s, pb[i], f);
                    r = Rozlicz_pobyt(s, pb[i], zmiany(rj, rj.p.data_zak), f, &u);
                    Odczytaj_rachunek(s, r, u);
                    w.tr->rollback();
                }
                start.arrive_and_wait();
            }
            int nr = 0;
            if (!w.st->sposob_numeracji.size()) w.st->sposob_numeracji = "N";
            EXPECT_EQ(w.run([&](Stanowisko& s) { nr = numeracja::Przydziel_nr_dokumentu(s, "PA", Data_dzis()); }), "");
            start.arrive_and_wait();
            const QString wynik = w.run([&](Stanowisko& s) { paragon(s, r, nr); });
            if (wynik.isEmpty())
                ++wygrane;
            else if (wynik == Pobyt_juz_rozliczony)
                ++polskie;
            else
                ++inne;
        }
    };
    std::thread a(kasjer, 0), b(kasjer, 1);
    a.join();
    b.join();
    EXPECT_EQ(wygrane, kRundy);
    EXPECT_EQ(polskie, kRundy);
    EXPECT_EQ(inne, 0);
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY"), kRundy);
    EXPECT_EQ(number("select count(*) from L_POBYT where ROZLICZ = 'T' and ID_DOK > 0"), kRundy);
}

// ------------------------------------------------------------------ charges booked while the document is open

namespace {

enum Droga { kParagon, kFaktura, kWiele, kBez_dokumentu, kKoszt_firmy };
const char* const kDrogi[] = {"Paragon", "Faktura", "Wiele", "BezDokumentu", "KosztFirmy"};

// What another workstation does between "&Rozlicz" and the save, the text the save refuses with
// (empty: it saves) and what it adds to the bill settled again (grosze; the advance is paid off it).
struct Wtracenie {
    const char* nazwa;
    std::function<void(Stanowisko&, int pb)> praca;
    QString odmowa;
    qint64 do_rachunku = 0, zaliczka = 0;
};

const std::vector<Wtracenie>& wtracenia() {
    static const std::vector<Wtracenie> w{
        {"Nic", [](Stanowisko&, int) {}, {}},
        {"Bar",
         [](Stanowisko& s, int) {
             Wykonaj(s,
                     "insert into BAR (DATA_BAR, GODZ_BAR, NR_POK, KOD_VAT, WART_N, WART_B)"
                     " values ('2004-03-12', '20:00', 101, 'A', 40, 49.20)");
         },
         "bar 2004-03-12 20:00 49,20 zł", 4920},
        {"BarZmieniony",
         [](Stanowisko& s, int) { Wykonaj(s, "update BAR set WART_N = 24.39, WART_B = 30 where KOD_VAT = 'A'"); },
         "bar 2004-03-11 20:00 30,00 zł", 540},
        {"Rozmowa",
         [](Stanowisko& s, int) {
             Wykonaj(s,
                     "insert into TELE (DATA_TEL, GODZ_TEL, NR_TEL, KOSZT) values ('2004-03-12', '10:00', '201',"
                     " 2.46)");
         },
         "rozmowa 2004-03-12 10:00 2,46 zł", 246},
        {"Depozyt",
         [](Stanowisko& s, int pb) {
             Wykonaj(s,
                     "insert into L_DEPOZYT (ID_PB, NR_DEP, DEP_PL, DATA_ROZ, DATA_ZAK, ZWROT) values (:PB, 5, 'T',"
                     " '2004-03-10', '2004-03-13', 'N')",
                     {{"PB", pb}});
         },
         "depozyt nr 5", 3000},
        {"Parking",
         [](Stanowisko& s, int pb) {
             Wykonaj(s,
                     "insert into L_PARKING (ID_PB, PARK_PL, DATA_ROZ, DATA_ZAK, STATUS) values (:PB, 'T',"
                     " '2004-03-10', '2004-03-13', 'N')",
                     {{"PB", pb}});
         },
         "parking 2004-03-10 - 2004-03-13", 4500},
        {"Zaliczka",
         [](Stanowisko& s, int pb) {
             Zaliczka_kasy k;
             k.typ = "KP";
             k.wart = Kwota::z_tekstu("100");
             k.tytul = "Zaliczka";
             k.id_pb = pb;
             Ksieguj_zaliczke(s, k, "2004-03-11", "10:00");
             Wykonaj(s, "update L_POBYT set ZAL = 100 where ID_PB = :PB", {{"PB", pb}});
         },
         "zaliczka ", 0, 10000},
        {"EdycjaPobytu",
         [](Stanowisko& s, int pb) {
             Wykonaj(s, "update L_POBYT set ILOSC = 2 where ID_PB = :PB", {{"PB", pb}});
         },
         Pobyt_zmieniony, 30000},
        // Not the stay's: the save goes through and the charge stays open.
        {"BarInnegoPokoju",
         [](Stanowisko& s, int) {
             Wykonaj(s,
                     "insert into BAR (DATA_BAR, GODZ_BAR, NR_POK, KOD_VAT, WART_N, WART_B)"
                     " values ('2004-03-12', '20:00', 103, 'A', 40, 49.20)");
         },
         {}},
    };
    return w;
}

}  // namespace

class OplatyWMiedzyczasie : public RozliczenieZDokumentem, public testing::WithParamInterface<std::tuple<int, int>> {
protected:
    Droga droga() const { return Droga(std::get<0>(GetParam())); }
    const Wtracenie& wtracenie() const { return wtracenia()[size_t(std::get<1>(GetParam()))]; }

    // "&Rozlicz" of the road's stays, on trial.
    Wynik_rozliczenia_pobytow rozlicz(int pb, int pb2) {
        if (droga() == kWiele) {
            Wynik_rozliczenia_pobytow w = Rozlicz_pobyty(st(), pb, {pb, pb2}, &u_);
            Odczytaj_rachunek(st(), w, u_);
            Proc->IBTransaction1.rollbackRetaining();
            return w;
        }
        const Rozliczenie_jednego r = Przygotuj_rozliczenie(st(), pb, f_);
        commit();
        Zmiany_rozliczenia z = zmiany(r, "2004-03-13");
        z.odcisk = r.odcisk;
        return na_probe(st(), pb, z, f_, u_);
    }
    // The save the road ends in; the document's value in grosze (0 for the company's cost).
    void zapisz(const Wynik_rozliczenia_pobytow& w) {
        Stanowisko s = st();
        switch (droga()) {
        case kParagon:
        case kWiele: paragon(s, w); return;
        case kFaktura: {
            Nowa_faktura f;
            f.nr_dok = Przygotuj_nowa_fakture(s, Data_dzis());
            Wpisz_rachunek(s, *w.rachunek, 2);
            f.data = f.dzis = f.termin = Data_dzis();
            f.godz = "10:15";
            f.id_fi = id_fi_;
            f.sposob = 2;
            f.forma = Forma_przelew_dok;
            f.rozliczenie = {w.pobyty, w.platnik, w.Zapis(), w.Opis_pobytow()};
            Zapisz_fakture(s, f, {});
            return;
        }
        case kBez_dokumentu: {
            const Przygotowana_zaplata p = Przygotuj_zaplate(s, w, u_);
            Platnosc_rozliczenia pl;
            pl.dzis = Data_dzis();
            pl.godz = "10:15";
            Zapisz_zaplate(s, w, p.z, pl);
            return;
        }
        case kKoszt_firmy: otwarte_ = Rozlicz_na_koszt_firmy(s, w.zapis); return;
        }
    }
    qint64 wartosc_dokumentu() {
        if (droga() == kKoszt_firmy) return 0;
        if (droga() == kBez_dokumentu)
            return number(
                "select cast(sum(WART) * 100 as bigint) from L_KASA where TYP_DK = 'KP' and"
                " TYTUL starting with 'Zapłata'");
        return number("select cast(sum(WART_BU) * 100 as bigint) from L_DOKUMENTY");
    }
    // Every charge of the stays' rooms settled with the document or open; the other room's open.
    void oplaty_rozliczone_z_dokumentem() {
        const bool caly_bar = droga() == kBez_dokumentu;
        EXPECT_EQ(number("select count(*) from BAR where NR_POK in (101, 102) and ROZLICZ is distinct from 'T'"
                         " and (KOD_VAT = 'A' or :C = 1)",
                         {{"C", caly_bar ? 1 : 0}}),
                  0);
        EXPECT_EQ(number("select count(*) from BAR where KOD_VAT = 'X' and ROZLICZ = 'T'"), caly_bar ? 1 : 0);
        EXPECT_EQ(number("select count(*) from BAR where NR_POK = 103 and ROZLICZ = 'T'"), 0);
        EXPECT_EQ(number("select count(*) from TELE where ID_TELE <> 0 and ROZLICZ is distinct from 'T'"), 0);
        EXPECT_EQ(number("select count(*) from L_POBYT where ROZLICZ = 'T' and ID_DOK <> 0"),
                  droga() == kWiele ? 2 : 1);
    }
    void nic_nie_zapisano(qint64 kasa) {
        EXPECT_EQ(number("select count(*) from L_POBYT where ROZLICZ = 'T' or coalesce(ID_DOK, 0) <> 0"), 0);
        EXPECT_EQ(number("select count(*) from L_DOKUMENTY"), 0);
        EXPECT_EQ(number("select count(*) from L_KASA"), kasa);
        EXPECT_EQ(number("select count(*) from BAR where ID_BAR <> 0 and ROZLICZ = 'T'"), 0);
        EXPECT_EQ(number("select count(*) from TELE where ID_TELE <> 0 and ROZLICZ = 'T'"), 0);
    }

    const Funkcje_pobytu f_{.gastronomia = true, .centrala = true};
    const Ustawienia_rachunku u_ = z_barem();
    int id_fi_ = 0;
    QStringList otwarte_;  // what the company's cost leaves open
};

// Another workstation books a charge, an advance or an edit to the stay while its document is
// open: the save refuses and names it, writing nothing; settled again, the charge is on the bill.
// Afterwards every charge is on the saved document and settled, or open; the document is the
// hand-computed bill.
TEST_P(OplatyWMiedzyczasie, EveryChargeIsOnTheSavedDocumentOrOpen) {
    const int pb = pobyt_z_oplatami();
    room(102, 1);
    room(103, 1);
    const int pb2 = stay({.nr = 8,
                          .od = "2004-03-10",
                          .do_ = "2004-03-12",
                          .pokoje = {102},
                          .rozl = "T",
                          .cena_osnoc = "80",
                          .ilosc = 1});
    sql("update L_TOWARY set CENA_SP_N = 8.13, CENA_SP_B = 10 where KOD_TW = 'DEPOZYT'");
    sql("update L_TOWARY set CENA_SP_N = 12.20, CENA_SP_B = 15 where KOD_TW = 'PARKING'");
    sql("insert into L_FIRMY (NAZWA_FI_1, NIP_FI, MIASTO_FI, ULICA_FI, NR_FI) values ('Firma', '', '', '', '')");
    id_fi_ = int(number("select max(ID_FI) from L_FIRMY"));
    commit();
    // 3 nights x 100,00 + 45,00 + bar A 24,60 + call 3,00; without a document the bar's 5,00 too;
    // several stays: 2 nights x 80,00 more.
    const qint64 rachunek = droga() == kWiele ? 53260 : droga() == kBez_dokumentu ? 37760 : 37260;

    Workstation inny(path, "K02", "STAN2.1");
    Wynik_rozliczenia_pobytow w = rozlicz(pb, pb2);
    ASSERT_EQ(inny.run([&](Stanowisko& s) { wtracenie().praca(s, pb); }), "");
    const qint64 kasa = number("select count(*) from L_KASA");
    const QString odmowa = refusal([&] { zapisz(w); });
    if (!odmowa.isEmpty()) Proc->IBTransaction1.rollbackRetaining();
    if (wtracenie().odmowa.isEmpty()) {
        EXPECT_EQ(odmowa, "");
        commit();
        oplaty_rozliczone_z_dokumentem();
        EXPECT_EQ(wartosc_dokumentu(), droga() == kKoszt_firmy ? 0 : rachunek);
        // The company's cost names the bar charge of a code without a bill line it leaves open.
        if (droga() == kKoszt_firmy)
            EXPECT_EQ(otwarte_, QStringList{"Opłaty baru, które nie mają pozycji na rachunku, pozostają"
                                            " nierozliczone:\n2004-03-11  5,00 zł"});
        return;
    }
    if (wtracenie().odmowa == Pobyt_zmieniony) {
        EXPECT_EQ(odmowa, Pobyt_zmieniony);
    } else {
        EXPECT_TRUE(odmowa.startsWith("Do pobytu nr 7/2004 doliczono w międzyczasie opłaty: ")) << odmowa.toStdString();
        EXPECT_TRUE(odmowa.contains(wtracenie().odmowa)) << odmowa.toStdString();
    }
    commit();
    nic_nie_zapisano(kasa);

    // Settled again, the save books the new state.
    w = rozlicz(pb, pb2);
    EXPECT_EQ(refusal([&] { zapisz(w); }), "");
    commit();
    oplaty_rozliczone_z_dokumentem();
    if (droga() != kKoszt_firmy)
        EXPECT_EQ(wartosc_dokumentu(),
                  rachunek + wtracenie().do_rachunku - (droga() == kBez_dokumentu ? wtracenie().zaliczka : 0));
}

INSTANTIATE_TEST_SUITE_P(Drogi, OplatyWMiedzyczasie,
                         testing::Combine(testing::Range(0, 5), testing::Range(0, int(wtracenia().size()))),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& i) {
                             return std::string(kDrogi[std::get<0>(i.param)]) + "_" +
                                    wtracenia()[size_t(std::get<1>(i.param))].nazwa;
                         });

// The restaurant books a charge to the room at the instant the cashier saves the stay's receipt, 30
// rounds on two connections: the receipt is refused and names it, or it is saved without it and the
// charge stays open; never a charge settled that no document bills.
TEST_F(RozliczenieZDokumentem, AChargeBookedWhileTheReceiptIsSaved) {
    room(101, 1);
    constexpr int kRundy = 30;
    std::vector<int> pb;
    for (int i = 0; i < kRundy; ++i) {
        const QDate od = QDate(2004, 1, 1).addDays(2 * i);
        pb.push_back(stay({.nr = i + 1,
                           .od = od.toString(Qt::ISODate),
                           .do_ = od.addDays(1).toString(Qt::ISODate),
                           .pokoje = {101},
                           .rozl = "T",
                           .cena_osnoc = "100"}));
        bar(101, od.toString(Qt::ISODate), "20:00", "A", "20", "24.60");
    }
    commit();
    std::barrier start(2);
    std::atomic<int> zapisane{0}, odmowy{0}, inne{0};
    std::thread kasjer([&] {
        Workstation w(path, "K01", "STAN1.1");
        w.st->sposob_numeracji = "N";
        const Funkcje_pobytu f{.gastronomia = true};
        const Ustawienia_rachunku u = z_barem();
        for (int i = 0; i < kRundy; ++i) {
            Stanowisko& s = *w.st;
            const Rozliczenie_jednego rj = Przygotuj_rozliczenie(s, pb[i], f);
            Zmiany_rozliczenia z = zmiany(rj, rj.p.data_zak);
            z.odcisk = rj.odcisk;
            Wynik_rozliczenia_pobytow r = Rozlicz_pobyt(s, pb[i], z, f, &u);
            Odczytaj_rachunek(s, r, u);
            w.tr->rollback();
            int nr = 0;
            EXPECT_EQ(w.run([&](Stanowisko& x) { nr = numeracja::Przydziel_nr_dokumentu(x, "PA", Data_dzis()); }), "");
            start.arrive_and_wait();
            const QString wynik = w.run([&](Stanowisko& x) { paragon(x, r, nr); });
            if (wynik.isEmpty())
                ++zapisane;
            else if (wynik.startsWith(QString("Do pobytu nr %1/2004 doliczono w międzyczasie opłaty: bar ").arg(i + 1)))
                ++odmowy;
            else
                ++inne;
        }
    });
    std::thread bar_([&] {
        Workstation w(path, "K02", "STAN2.1");
        for (int i = 0; i < kRundy; ++i) {
            start.arrive_and_wait();
            const QString dzien = QDate(2004, 1, 1).addDays(2 * i).toString(Qt::ISODate);
            EXPECT_EQ(w.run([&](Stanowisko& x) {
                Wykonaj(x,
                        "insert into BAR (DATA_BAR, GODZ_BAR, NR_POK, KOD_VAT, WART_N, WART_B) values (:D, '21:00',"
                        " 101, 'A', 8.13, 10)",
                        {{"D", dzien}});
            }),
                      "");
        }
    });
    kasjer.join();
    bar_.join();
    EXPECT_EQ(zapisane + odmowy, kRundy);
    EXPECT_EQ(inne, 0);
    // Each receipt bills the night and the charge the bill read; the later charge is open.
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY where WART_BU = 124.60"), zapisane.load());
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY"), zapisane.load());
    EXPECT_EQ(number("select count(*) from BAR where ID_BAR <> 0 and ROZLICZ = 'T' and WART_B <> 24.60"), 0);
    EXPECT_EQ(number("select count(*) from BAR where ID_BAR <> 0 and ROZLICZ = 'T'"), zapisane.load());
    EXPECT_EQ(number("select count(*) from L_POBYT where ROZLICZ = 'T' and ID_DOK > 0"), zapisane.load());
    std::printf("zapisane: %d, odmowy: %d\n", zapisane.load(), odmowy.load());
}

// ------------------------------------------------------------------ a crash at any step

namespace {

void krok(int n) {
    std::printf("KROK %d\n", n);
    std::fflush(stdout);
    if (qEnvironmentVariableIntValue("WIRU_ZABICIE_KROK") == n)
        for (;;) QThread::sleep(1);  // the parent kills it here
}

// A workstation on the test server: each statement its own unit of work.
struct Baza_serwera {
    db::Connection c;
    std::unique_ptr<db::Transaction> tr;
    std::unique_ptr<Stanowisko> st;
    explicit Baza_serwera(const QString& baza) {
        c.attach(testdb::serverParams(baza));
        tr = std::make_unique<db::Transaction>(c);
        st = std::make_unique<Stanowisko>(Stanowisko{c, *tr, "ADM", "KONTROLA", "N"});
    }
    ~Baza_serwera() {
        st.reset();
        tr.reset();
        c.detach();
    }
    void sql(const QString& q, const db::Params& p = {}) {
        tr->ensureStarted();
        Wykonaj(*st, q, p);
        tr->commit();
    }
    qint64 liczba(const QString& q, const db::Params& p = {}) {
        tr->ensureStarted();
        const qint64 n = Liczba(*st, q, p);
        tr->commit();
        return n;
    }
    // Waits until the server has rolled back what a killed program held on the stay.
    bool wolny(int pb) {
        for (int i = 0; i < 400; ++i) {
            try {
                tr->ensureStarted();
                Wykonaj(*st, "update L_POBYT set ID_PB = ID_PB where ID_PB = :P", {{"P", pb}});
                tr->rollback();
                return true;
            } catch (const db::Error&) {
                tr->rollback();
                QThread::msleep(50);
            }
        }
        return false;
    }
};

}  // namespace

// The program of the kill test: one settlement of a stay from the window's reading to the
// receipt's commit, in separate units of work as the windows run them, each step announced.
TEST(RozliczenieZabite, Program) {
    const QString baza = qEnvironmentVariable("WIRU_ZABICIE_BAZA");
    if (baza.isEmpty()) GTEST_SKIP() << "started by the kill test";
    const int pb = qEnvironmentVariableIntValue("WIRU_ZABICIE_POBYT");
    db::Connection c;
    c.attach(testdb::serverParams(baza));
    db::Transaction tr(c);
    Stanowisko okno{c, tr, "ADM", "ZABITY.1", "N"};
    Stanowisko dokument{c, tr, "ADM", "ZABITY.2", "N"};
    tr.ensureStarted();
    // What a killed program left in its areas goes first, as the next start drops it.
    for (const char* t : {"TEMP_01", "TEMP_09", "TEMP_11", "TEMP_12", "L_POZOB"})
        Wykonaj(okno, QString("delete from %1 where KOMP starting with 'ZABITY.'").arg(t));
    tr.commit();
    const Funkcje_pobytu f{.gastronomia = true, .centrala = true};
    Ustawienia_rachunku u = RozliczenieTest::z_barem();

    tr.ensureStarted();
    const Rozliczenie_jednego r = Przygotuj_rozliczenie(okno, pb, f);
    tr.commit();
    krok(1);
    Zmiany_rozliczenia z;
    z.data_roz = r.p.data_roz;
    z.data_zak = r.p.data_zak;
    z.czesc = r.czesc;
    z.odcisk = r.odcisk;
    tr.ensureStarted();
    Wynik_rozliczenia_pobytow w = Rozlicz_pobyt(okno, pb, z, f, &u);
    Odczytaj_rachunek(okno, w, u);
    tr.rollback();
    krok(2);
    tr.ensureStarted();
    const int nr = numeracja::Przydziel_nr_dokumentu(dokument, "PA", Data_dzis());
    tr.commit();
    krok(3);
    tr.ensureStarted();
    RozliczenieTest::paragon(dokument, w, nr);
    krok(4);
    tr.commit();
    krok(5);
}

// Separate processes run a settlement into a receipt on the test server and are killed at each of
// its steps, waiting there or running on past it, 250 times: afterwards the stay is either settled
// with exactly one receipt, its cash row and the charges on its bill, or open with nothing settled.
TEST(RozliczenieZabite, AKillAtAnyStepLeavesTheWholeOutcomeOrNothing) {
    if (!testdb::server().available) GTEST_SKIP() << "no test server";
    const QString baza = testdb::freshServerCopy();
    Baza_serwera b(baza);
    b.sql("update SYSTEM set ROZ_D = '14:00', ZAK_D = '12:00'");
    b.sql("insert into L_POKOJE (NR_POK, MIEJSCA, NR_TEL) values (101, 2, '201')");
    b.sql("insert into L_GOSCIE (NAZWA_GO) values ('Anna Nowak')");
    const qint64 go = b.liczba("select max(ID_GO) from L_GOSCIE");
    b.sql(
        "insert into L_POBYT (DATA_ROZ, GODZ_ROZ, DATA_ZAK, ID_GO, ARCH, LISTA_POK, GR_CEN, ROZLICZ, NR_PB,"
        " CALY_NR_PB, ROK, ILOSC, CENA_OSNOC, ROZL_OSNOC, ILOSC_D, ID_DOK, KOD_UZYT) values ('2004-03-10', '12:00',"
        " '2004-03-13', :GO, 'N', '101', 1, 'N', 7, '7/2004', 2004, 1, 100, 'T', 0, 0, 'ADM')",
        {{"GO", go}});
    const int pb = int(b.liczba("select max(ID_PB) from L_POBYT"));
    const db::Params id{{"P", pb}};
    b.sql("insert into L_OBSADA (ID_PB, NR_POK, POZ, ID_GO) values (:P, 101, 1, :GO)", {{"P", pb}, {"GO", go}});
    b.sql("insert into L_OBSADA (ID_PB, NR_POK, POZ, ID_GO) values (:P, 101, 2, 0)", id);
    b.sql(
        "insert into L_POZPB (ID_PB, NR_POZ, ID_TW, ILOSC, WART_JB, KOD_VAT, VAT_P, WART_BU) select :P, 1, ID_TW,"
        " 1, 45, KOD_VAT, VAT_P, 45 from L_TOWARY where KOD_TW = 'USLUGI'",
        id);
    b.sql(
        "insert into BAR (DATA_BAR, GODZ_BAR, NR_POK, KOD_VAT, WART_N, WART_B) values ('2004-03-11', '20:00', 101,"
        " 'A', 20, 24.60)");
    b.sql(
        "insert into BAR (DATA_BAR, GODZ_BAR, NR_POK, KOD_VAT, WART_N, WART_B) values ('2004-03-11', '21:00', 101,"
        " 'X', 5, 5)");
    b.sql("insert into TELE (DATA_TEL, GODZ_TEL, NR_TEL, KOSZT) values ('2004-03-12', '09:00', '201', 3)");

    constexpr int kRundy = 250, kKroki = 5;
    int rozliczone = 0, otwarte = 0, zle = 0;
    QString pierwszy_zly;
    for (int runda = 0; runda < kRundy; ++runda) {
        const int cel = 1 + runda % kKroki;
        const bool czeka = (runda / kKroki) % 2 == 0;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("WIRU_ZABICIE_BAZA", baza);
        env.insert("WIRU_ZABICIE_POBYT", QString::number(pb));
        env.insert("WIRU_ZABICIE_KROK", QString::number(czeka ? cel : 0));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=RozliczenieZabite.Program", "--gtest_brief=1"});
        const QByteArray znak = QByteArray("KROK ") + QByteArray::number(cel);
        QByteArray wyjscie;
        while (!wyjscie.contains(znak) && p.waitForReadyRead(30000)) wyjscie += p.readAll();
        wyjscie += p.readAll();
        ASSERT_TRUE(wyjscie.contains(znak)) << "runda " << runda << "\n" << wyjscie.toStdString();
        ::kill(pid_t(p.processId()), SIGKILL);
        p.waitForFinished();
        ASSERT_TRUE(b.wolny(pb)) << "runda " << runda;

        const QString rozlicz = b.liczba("select count(*) from L_POBYT where ID_PB = :P and ROZLICZ = 'T'", id)
                                    ? QStringLiteral("T")
                                    : QStringLiteral("N");
        const qint64 id_dok = b.liczba("select coalesce(ID_DOK, 0) from L_POBYT where ID_PB = :P", id);
        const qint64 dokumenty = b.liczba("select count(*) from L_DOKUMENTY");
        const qint64 kasa = b.liczba("select count(*) from L_KASA");
        const qint64 bar = b.liczba("select count(*) from BAR where ID_BAR <> 0 and ROZLICZ = 'T'");
        const qint64 bar_a = b.liczba("select count(*) from BAR where ROZLICZ = 'T' and KOD_VAT = 'A'");
        const qint64 tele = b.liczba("select count(*) from TELE where ID_TELE <> 0 and ROZLICZ = 'T'");
        bool dobrze;
        if (rozlicz == "T") {
            ++rozliczone;
            dobrze =
                id_dok > 0 && dokumenty == 1 && bar_a == 1 && bar == 1 && tele == 1 &&
                b.liczba("select count(*) from L_KASA where ID_DOK = :D and TYP_DK = 'KP'", {{"D", id_dok}}) == 1 &&
                b.liczba("select count(*) from L_DOKUMENTY where ID_DOK = :D and TYP_DOK = 'PA'", {{"D", id_dok}}) ==
                    1 &&
                b.liczba("select count(*) from L_POZDOK where ID_DOK = :D", {{"D", id_dok}}) > 0;
            // Opened again for the next round by hand: nothing in the program would do it.
            for (const char* t : {"L_POZDOK", "L_PTU", "L_ZALEG", "L_KASA", "L_DOKUMENTY"})
                b.sql(QString("delete from %1 where ID_DOK = :D").arg(t), {{"D", id_dok}});
            b.sql("update L_POBYT set ROZLICZ = 'N', ID_DOK = 0 where ID_PB = :P", id);
            b.sql("update BAR set ROZLICZ = 'N' where ID_BAR <> 0");
            b.sql("update TELE set ROZLICZ = 'N' where ID_TELE <> 0");
        } else {
            ++otwarte;
            dobrze = id_dok == 0 && dokumenty == 0 && kasa == 0 && bar == 0 && tele == 0;
        }
        dobrze = dobrze &&
                 b.liczba("select count(*) from L_POBYT where ID_PB = :P and DATA_ZAK = '2004-03-13' and ILOSC = 1",
                          id) == 1 &&
                 b.liczba("select count(*) from L_POZPB where ID_PB = :P", id) == 1;
        if (!dobrze) {
            ++zle;
            if (pierwszy_zly.isEmpty())
                pierwszy_zly = QString("runda %1 krok %2 %3: %4 dok %5 dokumenty %6 kasa %7 bar %8 tel %9")
                                   .arg(runda)
                                   .arg(cel)
                                   .arg(czeka ? "czeka" : "biegnie", rozlicz)
                                   .arg(id_dok)
                                   .arg(dokumenty)
                                   .arg(kasa)
                                   .arg(bar)
                                   .arg(tele);
        }
    }
    EXPECT_EQ(zle, 0) << pierwszy_zly.toStdString();
    EXPECT_GT(rozliczone, 0);
    EXPECT_GT(otwarte, 0);
    std::printf("zabicia: %d, rozliczone z paragonem: %d, otwarte: %d\n", kRundy, rozliczone, otwarte);
}

// ------------------------------------------------------------------ a charge billed once

namespace {

// The hotel day's hours and, for each of the four charges of the changeover day (one for each
// boundary minute), whether it lies in the first stay's period, the second's, or neither.
struct Doba_przypadek {
    const char *poczatek, *koniec;
    const char* godziny[4];
    const char* w_pierwszym;  // "1100": the first two charges are in the first stay's period
    const char* w_drugim;
};

const Doba_przypadek Doby[] = {
    // The day starts after the previous one ends: the hours between belong to no stay.
    {"14:00", "12:00", {"11:59", "12:00", "13:59", "14:00"}, "1000", "0001"},
    {"12:00", "12:00", {"11:58", "11:59", "12:00", "12:01"}, "1100", "0011"},
    // The day starts before the previous one ends (the settings window refuses it now; an older
    // database may hold it): two charges lie in both periods.
    {"10:00", "12:00", {"09:59", "10:00", "11:59", "12:00"}, "1110", "0111"},
};

}  // namespace

// Two stays of one room, the second arriving on the first one's departure day, each with one
// charge inside its period besides the four of the changeover day (amounts 1, 2, 4, 8 so the sum
// names them), settled one after the other and both together on receipts: every charge of a
// period is billed exactly once, on the first document whose period holds it; a charge of no
// period stays open.
TEST_F(RozliczenieZDokumentem, EveryChargeIsBilledExactlyOnceWhateverTheHotelDay) {
    const Ustawienia_rachunku u = z_barem();
    int pokoj = 100, nr = 0;
    for (const Doba_przypadek& d : Doby) {
        for (const bool razem : {false, true}) {
            SCOPED_TRACE(QString("%1-%2 %3").arg(d.poczatek, d.koniec, razem ? "together" : "in turn").toStdString());
            sql("update SYSTEM set ROZ_D = :P, ZAK_D = :K", {{"P", d.poczatek}, {"K", d.koniec}});
            room(++pokoj, 2);
            const int a = stay({.nr = ++nr,
                                .od = "2004-03-10",
                                .do_ = "2004-03-12",
                                .id_go = guest("A"),
                                .pokoje = {pokoj},
                                .rozl = "B"});
            const int b = stay({.nr = ++nr,
                                .od = "2004-03-12",
                                .do_ = "2004-03-14",
                                .id_go = guest("B"),
                                .pokoje = {pokoj},
                                .rozl = "B"});
            bar(pokoj, "2004-03-11", "20:00", "A", "16", "16");
            bar(pokoj, "2004-03-13", "20:00", "A", "32", "32");
            int w_okresach = 16 + 32, poza = 0;
            for (int i = 0; i < 4; ++i) {
                bar(pokoj, "2004-03-12", d.godziny[i], "A", QString::number(1 << i), QString::number(1 << i));
                if (d.w_pierwszym[i] == '1' || d.w_drugim[i] == '1')
                    w_okresach += 1 << i;
                else
                    ++poza;
            }
            commit();
            const std::vector<QList<int>> rozliczenia =
                razem ? std::vector<QList<int>>{{a, b}} : std::vector<QList<int>>{{a}, {b}};
            qint64 na_rachunkach = 0;
            QList<int> dokumenty;
            for (const QList<int>& pobyty : rozliczenia) {
                Wynik_rozliczenia_pobytow w = Rozlicz_pobyty(st(), pobyty.front(), pobyty, &u);
                Odczytaj_rachunek(st(), w, u);
                st().transakcja.rollbackRetaining();
                ASSERT_TRUE(w.suma);
                na_rachunkach += w.suma->brutto.grosze();
                dokumenty << paragon(st(), w).id_dok;
                commit();
            }
            EXPECT_EQ(na_rachunkach, w_okresach * 100);
            EXPECT_EQ(
                number("select sum(WART_BU) * 100 from L_DOKUMENTY where ID_DOK in (" + Lista_kluczy(dokumenty) + ")"),
                w_okresach * 100);
            EXPECT_EQ(
                number("select coalesce(sum(WART_B), 0) from BAR where NR_POK = :P and ROZLICZ = 'T'", {{"P", pokoj}}),
                w_okresach);
            EXPECT_EQ(
                number("select count(*) from BAR where NR_POK = :P and ROZLICZ is distinct from 'T'", {{"P", pokoj}}),
                poza);
        }
    }
}

// A charge settled with its stay and then moved to the room of another stay still open is billed
// there no more, by the settlement's bill nor by one read without a settlement.
TEST_F(RozliczenieZDokumentem, ASettledChargeMovedToAnotherStaysRoomIsNotBilledAgain) {
    room(101, 2);
    room(102, 2);
    const Ustawienia_rachunku u = z_barem();
    const int a =
        stay({.nr = 1, .od = "2004-03-10", .do_ = "2004-03-13", .id_go = guest("A"), .pokoje = {101}, .rozl = "B"});
    const int b =
        stay({.nr = 2, .od = "2004-03-10", .do_ = "2004-03-13", .id_go = guest("B"), .pokoje = {102}, .rozl = "B"});
    bar(101, "2004-03-11", "20:00", "A", "100", "123");
    bar(102, "2004-03-11", "21:00", "A", "10", "12.30");
    commit();
    Wynik_rozliczenia_pobytow w = Rozlicz_pobyty(st(), a, {a}, &u);
    Odczytaj_rachunek(st(), w, u);
    st().transakcja.rollbackRetaining();
    EXPECT_EQ(w.suma->brutto.tekst(), "123,00");
    paragon(st(), w);
    commit();
    // The operator corrects the charge's room afterwards.
    sql("update BAR set NR_POK = 102 where NR_POK = 101");
    commit();
    EXPECT_TRUE(Zbuduj_rachunek(st(), {b}, 0, 0, u).linie.size() == 1);
    EXPECT_EQ(Suma_bez_dokumentu(st(), {b}, 0, 0, u).brutto.tekst(), "12,30");
    Wynik_rozliczenia_pobytow v = Rozlicz_pobyty(st(), b, {b}, &u);
    Odczytaj_rachunek(st(), v, u);
    st().transakcja.rollbackRetaining();
    EXPECT_EQ(v.suma->brutto.tekst(), "12,30");
    paragon(st(), v);
    commit();
    EXPECT_EQ(number("select sum(WART_BU) * 100 from L_DOKUMENTY"), 13530);
}

// ------------------------------------------------------------------ a line removed from the document

// The bill of a stay (accommodation, the bar's groups A and B, the calls) written into its receipt,
// lines of the named services removed from the receipt before its save: the charges of a removed
// bar group's or the calls' line stay open and the save names them; the others are settled. A
// service the receipt holds fewer lines of than the bill, but not none, with a charge line among
// them, cannot tell which went: the save refuses and writes nothing.
TEST_F(RozliczenieZDokumentem, ALineRemovedFromTheDocumentLeavesItsChargesOpen) {
    struct Przypadek {
        QStringList usuniete;    // services whose lines go, one line each, in turn
        const char* otwarte;     // the charges left open: "A", "B", "T" (the call)
        QStringList komunikaty;  // the starts of what the save tells
        bool odmowa;
    };
    const QString z_baru = "Pozycję baru usunięto z dokumentu: te opłaty baru pozostają nierozliczone:\n";
    const QString tel = "Pozycję rozmów telefonicznych usunięto z dokumentu: rozmowy pozostają nierozliczone.";
    const Przypadek przypadki[] = {
        {{}, "", {}, false},
        {{"NOCLEG"}, "", {}, false},
        {{"BAR_A"}, "A", {z_baru + "2004-03-11  24,60 zł"}, false},
        {{"BAR_B"}, "B", {z_baru + "2004-03-12  10,80 zł"}, false},
        {{"TELEFON"}, "T", {tel}, false},
        {{"BAR_A", "BAR_B", "TELEFON"}, "ABT", {z_baru + "2004-03-11  24,60 zł\n2004-03-12  10,80 zł", tel}, false},
        // The stay's own line of the bar A service besides the bar's line.
        {{"BAR_A"}, "", {}, true},
        {{"BAR_A", "BAR_A"}, "A", {z_baru + "2004-03-11  24,60 zł"}, false},
    };
    Ustawienia_rachunku u = z_barem();
    u.vat_gastro[1] = "B";
    u.kod_gastro[1] = "BAR_B";
    const Funkcje_pobytu f{.gastronomia = true, .centrala = true};
    int nr = 0;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.usuniete.join(",").toStdString() + (p.odmowa ? " refused" : ""));
        // A stay of its own room and line: 3 nights at 100,00, bar A 24,60, bar B 10,80, a call 3,00.
        const int pokoj = 101 + nr;
        room(pokoj, 2);
        sql("update L_POKOJE set NR_TEL = :T where NR_POK = :P", {{"T", QString::number(pokoj + 100)}, {"P", pokoj}});
        const int pb = stay({.nr = nr + 1,
                             .od = "2004-03-10",
                             .do_ = "2004-03-13",
                             .id_go = guest("Anna Nowak"),
                             .pokoje = {pokoj},
                             .rozl = "T",
                             .cena_osnoc = "100",
                             .ilosc = 1});
        bar(pokoj, "2004-03-11", "20:00", "A", "20", "24.60");
        bar(pokoj, "2004-03-12", "20:00", "B", "10", "10.80");
        rozmowa(QString::number(pokoj + 100), "2004-03-12", "09:00", "3");
        if (p.odmowa || p.usuniete.count("BAR_A") == 2) pozycja(pb, 1, "BAR_A", 1, "7", "7");
        commit();
        const auto otwarte = [&](const QString& gdzie) {
            return number(
                "select count(*) from BAR B where B.NR_POK = :P and B.ROZLICZ is distinct from 'T' and " + gdzie,
                {{"P", pokoj}});
        };
        const Zmiany_rozliczenia z = zmiany(Przygotuj_rozliczenie(st(), pb, f), "2004-03-13");
        commit();
        const Wynik_rozliczenia_pobytow w = na_probe(st(), pb, z, f, u);
        // The receipt's lines as the document choice writes them; then the operator removes some.
        Stanowisko s = st();
        s.sposob_numeracji = "N";
        Wykonaj(s, "delete from TEMP_01 where KOMP = :K", {{"K", s.komp}});
        Wpisz_rachunek(s, *w.rachunek, 2);
        for (const QString& kod : p.usuniete)
            Usun_pozycje_zawartosci(
                s, int(number("select max(W.NR_POZ) from TEMP_01 W join L_TOWARY T on T.ID_TW = W.ID_TW where"
                              " W.KOMP = :K and T.KOD_TW = :T",
                              {{"K", s.komp}, {"T", kod}})));
        const Sumy_zawartosci sumy = Sumy_zawartosci_obszaru(s, 2);
        Naglowek_paragonu n;
        n.nr = QString::number(++nr);
        n.data_spr = n.termin = Data_dzis();
        n.netto = sumy.netto;
        n.brutto = sumy.brutto;
        n.forma = "gotówka";
        Rozliczenie_paragonu r;
        r.pobyty = w.pobyty;
        r.platnik = w.platnik;
        r.zapis = w.Zapis();
        if (p.odmowa) {
            EXPECT_EQ(refusal([&] { Zapisz_nowy_paragon(s, n, r, Data_dzis()); }),
                      Niejasna_usunieta_pozycja.arg("BAR_A"));
            Proc->IBTransaction1.rollbackRetaining();
            EXPECT_EQ(stan(pb).rozlicz, "N");
            EXPECT_EQ(number("select count(*) from L_DOKUMENTY where ID_DOK = (select ID_DOK from L_POBYT"
                             " where ID_PB = :P)",
                             {{"P", pb}}),
                      0);
            EXPECT_EQ(otwarte("1 = 1"), 2);
            continue;
        }
        const Zapisany_paragon d = Zapisz_nowy_paragon(s, n, r, Data_dzis());
        commit();
        EXPECT_EQ(d.komunikaty.join("|"), p.komunikaty.join("|"));
        EXPECT_EQ(stan(pb).id_dok, d.id_dok);
        EXPECT_EQ(otwarte("B.KOD_VAT = 'A'"), QString(p.otwarte).contains('A') ? 1 : 0);
        EXPECT_EQ(otwarte("B.KOD_VAT = 'B'"), QString(p.otwarte).contains('B') ? 1 : 0);
        EXPECT_EQ(number("select count(*) from TELE where NR_TEL = :T and ROZLICZ is distinct from 'T'",
                         {{"T", QString::number(pokoj + 100)}}),
                  QString(p.otwarte).contains('T') ? 1 : 0);
        EXPECT_EQ(number("select WART_BU * 100 from L_DOKUMENTY where ID_DOK = :D", {{"D", d.id_dok}}),
                  sumy.brutto.grosze());
    }
}

// ------------------------------------------------------------------ charges booked after a settlement

// Charges booked to a stay after its settlement are never silently lost: the stay list marks the
// stay ("Tak !"), and the next settlement of a stay of its room, or of its renter while it is on the
// list, names them. On no the bill is the stay's own; on yes they go on its bill (hand-computed) and
// are settled with its document, and the mark goes. A charge no bill carries (a VAT code of no bar
// group) is neither offered nor marked. Two settlements that both took them: the second save is
// refused, writing nothing, and no charge is billed twice.
TEST_F(RozliczenieZDokumentem, ChargesBookedAfterASettlementAreMarkedAndOfferedToTheNextOne) {
    sql("update SYSTEM_2 set PR_GASTRO = 'T', CENTRALA = 'T', VAT_GASTRO_1 = 'A', VAT_GASTRO_2 = '',"
        " VAT_GASTRO_3 = ''");
    room(101, 2);
    room(102, 2);
    sql("update L_POKOJE set NR_TEL = cast(NR_POK + 100 as varchar(10)) where NR_POK in (101, 102)");
    const Ustawienia_rachunku u = z_barem();
    const int anna = guest("Anna"), bob = guest("Bob"), ewa = guest("Ewa");
    const auto pobyt = [&](int nr, const QString& od, const QString& do_, int gosc, int pokoj) {
        return stay({.nr = nr, .od = od, .do_ = do_, .id_go = gosc, .pokoje = {pokoj}, .rozl = "B"});
    };
    const auto znak = [&](int pb) {
        commit();
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(Lista_aktualnych_pobytow_z() + " where L_POBYT.ID_PB = :P");
        q.bind("P", pb);
        q.open();
        return q.asString("ROZL_OPL");
    };
    const auto rozlicz = [&](Stanowisko& s, int pb, bool oplaty_po) {
        Wynik_rozliczenia_pobytow w = Rozlicz_pobyty(s, pb, {pb}, &u, oplaty_po);
        Odczytaj_rachunek(s, w, u);
        s.transakcja.rollbackRetaining();
        return w;
    };
    const int a = pobyt(1, "2004-03-10", "2004-03-13", anna, 101);
    bar(101, "2004-03-11", "20:00", "A", "10", "12.30");
    commit();
    paragon(st(), rozlicz(st(), a, false));
    commit();
    EXPECT_EQ(znak(a), "T");

    // Booked after the settlement, in its period: the bar's, a call, and one of no group.
    bar(101, "2004-03-12", "21:00", "A", "20", "24.60");
    rozmowa("201", "2004-03-12", "22:00", "3");
    bar(101, "2004-03-12", "23:00", "X", "1", "1");
    const int b = pobyt(2, "2004-03-13", "2004-03-15", bob, 101);
    bar(101, "2004-03-14", "20:00", "A", "4", "4.92");
    const int c = pobyt(3, "2004-03-13", "2004-03-15", anna, 102);
    bar(102, "2004-03-14", "20:00", "A", "8", "9.84");
    const int d = pobyt(4, "2004-03-13", "2004-03-15", ewa, 102);
    commit();
    EXPECT_EQ(znak(a), "D");
    EXPECT_EQ(znak(b), "N");

    const QString pytanie = Pytanie_oplaty_po_rozliczeniu.arg(
        "pobyt nr 1/2004: bar 2004-03-12 21:00 24,60 zł, rozmowa 2004-03-12 22:00 3,00 zł");
    EXPECT_EQ(Pytanie_o_oplaty_po_rozliczeniu(st(), {b}, u), pytanie);  // its room
    EXPECT_EQ(Pytanie_o_oplaty_po_rozliczeniu(st(), {c}, u), pytanie);  // its renter
    EXPECT_EQ(Pytanie_o_oplaty_po_rozliczeniu(st(), {d}, u), "");
    EXPECT_EQ(Pytanie_o_oplaty_po_rozliczeniu(st(), {c, d}, u), pytanie);
    // Without the bar and the calls on bills nothing is offered.
    EXPECT_EQ(Pytanie_o_oplaty_po_rozliczeniu(st(), {b}, ustawienia()), "");

    EXPECT_EQ(rozlicz(st(), b, false).suma->brutto.tekst(), "4,92");
    // c's cashier takes them on a second workstation, then b's saves first.
    Workstation w(path, "K02", "STAN2.1");
    Wynik_rozliczenia_pobytow wc;
    EXPECT_EQ(w.run([&](Stanowisko& s) { wc = rozlicz(s, c, true); }), "");
    EXPECT_EQ(wc.suma->brutto.tekst(), "37,44");  // 9,84 + 24,60 + 3,00
    const Wynik_rozliczenia_pobytow wb = rozlicz(st(), b, true);
    EXPECT_EQ(wb.suma->brutto.tekst(), "32,52");  // 4,92 + 24,60 + 3,00
    const int dok = paragon(st(), wb).id_dok;
    commit();
    EXPECT_EQ(number("select WART_BU * 100 from L_DOKUMENTY where ID_DOK = :D", {{"D", dok}}), 3252);
    EXPECT_EQ(number("select count(*) from BAR where ROZLICZ is distinct from 'T' and KOD_VAT = 'A'"), 1);  // c's own
    EXPECT_EQ(number("select count(*) from BAR where ROZLICZ is distinct from 'T' and KOD_VAT = 'X'"), 1);
    EXPECT_EQ(number("select count(*) from TELE where ID_TELE <> 0 and ROZLICZ is distinct from 'T'"), 0);
    EXPECT_EQ(znak(a), "T");
    EXPECT_EQ(znak(b), "T");

    EXPECT_TRUE(w.run([&](Stanowisko& s) { paragon(s, wc); }).startsWith("Do pobytu nr 1/2004 doliczono"));
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY"), 2);
    EXPECT_EQ(number("select sum(WART_BU) * 100 from L_DOKUMENTY"), 1230 + 3252);
    EXPECT_EQ(znak(c), "N");
    EXPECT_EQ(Pytanie_o_oplaty_po_rozliczeniu(st(), {c}, u), "");
    EXPECT_EQ(rozlicz(st(), c, true).suma->brutto.tekst(), "9,84");

    // An archived stay's charges go to the next settlement of its room only.
    bar(101, "2004-03-12", "21:30", "A", "1", "1.23");
    sql("update L_POBYT set ARCH = 'T' where ID_PB = :P", {{"P", a}});
    commit();
    EXPECT_EQ(Pytanie_o_oplaty_po_rozliczeniu(st(), {c}, u), "");
    const int e = pobyt(5, "2004-03-15", "2004-03-17", ewa, 101);
    commit();
    EXPECT_EQ(Pytanie_o_oplaty_po_rozliczeniu(st(), {e}, u),
              Pytanie_oplaty_po_rozliczeniu.arg("pobyt nr 1/2004: bar 2004-03-12 21:30 1,23 zł"));
}
