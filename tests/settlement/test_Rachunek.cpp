#include "tests/settlement/RozliczenieFixture.h"

#include "platform/db/Trace.h"
#include "settlement/Wybor_dokumentu.h"

#include <vector>

// The stay of 2004-03-10..13, 2 adults + 1 child at 50,00, three beds each paying a fee of 2,00 a
// night, on a receipt (gross basis); without the accommodation service its line is left out.
TEST_F(RozliczenieTest, ReceiptOfAStayBillsAccommodationAndClimateFee) {
    room(101, 3);
    const int pb = stay({.od = "2004-03-10",
                         .do_ = "2004-03-13",
                         .pokoje = {101},
                         .rozl = "T",
                         .cena_osnoc = "50",
                         .ilosc = 2,
                         .ilosc_d = 1});
    sql("update L_OBSADA set KWOTA_TK = 2 where ID_PB = :P", {{"P", pb}});
    Ustawienia_rachunku u = ustawienia();
    u.taksa_dok = true;

    const Rachunek r = Zbuduj_rachunek(st(), {pb}, 0, 0, u);
    EXPECT_TRUE(r.komunikaty.isEmpty());
    EXPECT_EQ(r.taksa.tekst(), "18,00");
    const Sumy_zawartosci s = Wpisz_rachunek(st(), r, 2);
    EXPECT_EQ(linie(), QStringList{"NOCLEG 1 416,67 450,00"});
    EXPECT_EQ(s.netto.tekst(), "416,67");
    EXPECT_EQ(s.brutto.tekst(), "450,00");
    EXPECT_EQ((s.brutto + r.taksa).tekst(), "468,00");

    u.kod_pb = "BRAK";
    const Rachunek bez = Zbuduj_rachunek(st(), {pb}, 0, 0, u);
    EXPECT_EQ(bez.komunikaty, QStringList{Zla_konfiguracja});
    EXPECT_TRUE(bez.linie.empty());
    EXPECT_EQ(bez.taksa.tekst(), "18,00");
}

// Arrival hour 14:00 and departure hour 12:00: the hotel day's bounds decide which bar charges
// of the stay's room are billed and settled; a VAT code outside the groups is settled, not billed.
TEST_F(RozliczenieTest, BarChargesCountWithinTheHotelDays) {
    room(101, 1);
    room(102, 1);
    const int pb = stay({.od = "2004-03-10", .do_ = "2004-03-13", .pokoje = {101}});
    struct Oplata {
        QString data, godz, vat, brutto;
        bool w_okresie;
    };
    const Oplata oplaty[] = {
        {"2004-03-10", "14:00", "A", "1", true},  {"2004-03-10", "13:59", "A", "2", false},
        {"2004-03-13", "11:59", "A", "4", true},  {"2004-03-13", "12:00", "A", "8", false},
        {"2004-03-11", "10:00", "C", "16", true},
    };
    for (const Oplata& o : oplaty) bar(101, o.data, o.godz, o.vat, o.brutto, o.brutto);
    bar(102, "2004-03-11", "10:00", "A", "32", "32");  // another room
    Ustawienia_rachunku u = ustawienia();
    u.gastronomia = true;
    u.vat_gastro = {"A", "B", ""};
    u.kod_gastro = {"BAR_A", "BAR_B", "BAR_C"};
    Wpisz_rachunek(st(), Zbuduj_rachunek(st(), {pb}, 0, 0, u), 2);
    EXPECT_EQ(linie(), QStringList{"BAR_A 1 4,07 5,00"});

    Rozlicz_pobyty(st(), pb, {pb});
    for (const Oplata& o : oplaty)
        EXPECT_EQ(number("select count(*) from BAR where DATA_BAR = :D and GODZ_BAR = :G and ROZLICZ = 'T'",
                         {{"D", o.data}, {"G", o.godz}}),
                  o.w_okresie ? 1 : 0)
            << o.data.toStdString() << " " << o.godz.toStdString();
}

// Years of charges kept: the bill, the settlement and the reload of a stay's charges read the bar
// and the calls along their rooms' and lines' indexes (either of each, not the lists' date orders'),
// for the stay's period only, and the save takes the rows read by their keys; a stay with a room without a line reads
// no call.
TEST_F(RozliczenieTest, StayChargesAreReadAlongTheirIndexes) {
    room(101, 1);
    room(102, 1);
    sql("update L_POKOJE set NR_TEL = '201' where NR_POK = 101");
    const int pb = stay({.od = "2004-03-10", .do_ = "2004-03-13", .pokoje = {101, 102}});
    bar(101, "2004-03-11", "10:00", "A", "1", "1");
    rozmowa("201", "2004-03-11", "10:00", "3");
    const Ustawienia_rachunku u = z_barem();
    std::vector<db::TracedStatement> zapis;
    {
        db::Trace trace;
        Zbuduj_rachunek(st(), {pb}, 0, 0, u);
        Funkcje_pobytu f;
        f.gastronomia = f.centrala = true;
        Przeladuj_oplaty(st(), pb, "2004-03-10", "2004-03-13", f);
        Rozlicz_pobyty(st(), pb, {pb}, &u);
        zapis = trace.statements();
    }
    int bar_tele = 0;
    for (const db::TracedStatement& t : zapis) {
        const bool bar = t.sql.contains(" BAR B"), tele = t.sql.contains(" TELE T");
        if (t.kind != db::TracedStatement::Statement || (!bar && !tele)) continue;
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(t.sql);
        const QString plan = q.plan();
        SCOPED_TRACE((t.sql + "\n" + plan).toStdString());
        // The settlement's save takes the charges its bill read by their keys.
        const bool wzdluz = bar ? plan.contains("B INDEX (IX_BAR_POK") || plan.contains("B INDEX (IX_BAR_LISTA_POK") ||
                                      plan.contains("B INDEX (RDB$PRIMARY")
                                : plan.contains("T INDEX (IX_TELE_TEL") ||
                                      plan.contains("T INDEX (IX_TELE_LISTA_TEL") ||
                                      plan.contains("T INDEX (RDB$PRIMARY");
        EXPECT_TRUE(wzdluz) << "";
        EXPECT_FALSE(plan.contains(bar ? "B NATURAL" : "T NATURAL"));
        EXPECT_FALSE(plan.contains(bar ? "B ORDER" : "T ORDER"));
        ++bar_tele;
    }
    EXPECT_GE(bar_tele, 6);
    EXPECT_EQ(number("select count(*) from BAR where ID_BAR <> 0 and ROZLICZ = 'T'"), 1);
    EXPECT_EQ(number("select count(*) from TELE where ID_TELE <> 0 and ROZLICZ = 'T'"), 1);
}

// Every kind of line in its order, and the same charges summed for a bill without a document.
TEST_F(RozliczenieTest, BillLinesComeInTheirOrder) {
    room(101, 1);
    sql("update L_POKOJE set NR_TEL = '201' where NR_POK = 101");
    const int pb = stay({.od = "2004-03-10", .do_ = "2004-03-13", .pokoje = {101}, .rozl = "C", .cena = "200"});
    sql("update L_TOWARY set CENA_SP_N = 10, CENA_SP_B = 12.30 where KOD_TW = 'DEPOZYT'");
    sql("insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, KOD_VAT, VAT_P, L) values ('U', 'MINIBAR', 'Minibar', 'A', "
        "23, 'T')");
    sql("insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, KOD_VAT, VAT_P, L) values ('U', 'PRANIE', 'Pranie', 'A', 23, "
        "'N')");
    sql("insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, KOD_VAT, VAT_P, L) values ('U', 'ŚNIADANIE', 'Śniadanie', "
        "'B', 8, 'N')");
    pozycja(pb, 1, "PRANIE", 2, "12.30", "24.60");
    pozycja(pb, 2, "MINIBAR", 1, "24.60", "24.60");
    rozmowa("201", "2004-03-11", "10:00", "10");
    rozmowa("201", "2004-03-12", "10:00", "2.30");
    sql("update SYSTEM_2 set SN_C = 21.60, SN_P = 10.80");
    sql("insert into L_WYZYW (ID_PB, MENU, DATA, MENU_1, MENU_1B, PL_1) values (:P, 'P', '2004-03-11', 2, 1, 1)",
        {{"P", pb}});
    sql("insert into L_WYZYW (ID_PB, MENU, DATA, MENU_1, PL_1) values (:P, 'P', '2004-03-12', 2, 0)", {{"P", pb}});
    Ustawienia_rachunku u = ustawienia();
    u.centrala = true;
    u.kalkulacja_wyz = true;

    Wpisz_rachunek(st(), Zbuduj_rachunek(st(), {pb}, 6, 2, u), 2);
    EXPECT_EQ(linie(), QStringList({"NOCLEG 1 185,19 200,00", "DEPOZYT 6 60,00 73,80", "PARKING 2 0,00 0,00",
                                    "USLUGI 1 20,00 24,60", "PRANIE 2 20,00 24,60", "TELEFON 1 10,00 12,30",
                                    "ŚNIADANIE 2 40,00 43,20", "ŚNIADANIE 1 10,00 10,80"}));

    // Board as one line under PREC_WYZ "N".
    u.wyzywienie_razem = true;
    const Rachunek razem = Zbuduj_rachunek(st(), {pb}, 0, 0, u);
    ASSERT_FALSE(razem.linie.empty());
    EXPECT_EQ(razem.linie.back().cena_jb.tekst(), "54,00");

    // Without a document: accommodation, deposits at the list price, every line at its own gross
    // value, calls and board.
    const Suma_rachunku s = Suma_bez_dokumentu(st(), {pb}, 6, 2, u);
    EXPECT_EQ(s.brutto.tekst(), "389,30");
    EXPECT_TRUE(s.komunikaty.isEmpty());
}

// The invoice's buyer and price basis by the renter's company.
TEST_F(RozliczenieTest, InvoiceBuyerAndPriceBasisFollowTheCompany) {
    room(101, 1);
    auto firma = [&](const QString& detal) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(
            "insert into L_FIRMY (NAZWA_FI_1, NIP_FI, MIASTO_FI, ULICA_FI, NR_FI, DETAL)"
            " values ('Firma', '123', 'Kraków', 'Długa', '5', :D) returning ID_FI");
        q.bind("D", detal);
        q.execute();
        return int(q.asInt("ID_FI"));
    };
    struct Przypadek {
        int id_fi;
        int tryb;
        int sposob;
        QString komunikat, nazwa;
    };
    const int detaliczna = firma("T"), hurtowa = firma("N");
    const Przypadek przypadki[] = {
        {0, 1, 2, Gosc_bez_firmy, ""},        {detaliczna, 1, 2, "", "Firma"},
        {hurtowa, 1, 1, "", "Firma"},         {9999, 1, 2, Brak_firmy_w_kartotece, ""},
        {hurtowa, 2, 2, Wiele_wg_brutto, ""},
    };
    int nr = 0;
    for (const Przypadek& p : przypadki) {
        const int go = guest(QString("Gość %1").arg(++nr));
        sql("update L_GOSCIE set ID_FI = :F where ID_GO = :G", {{"F", p.id_fi}, {"G", go}});
        const int pb = stay({.nr = nr, .id_go = go, .pokoje = {101}});
        const Nabywca_rachunku n = Nabywca_faktury(st(), p.tryb, pb);
        EXPECT_EQ(n.sposob, p.sposob) << nr;
        EXPECT_EQ(n.komunikat, p.komunikat) << nr;
        EXPECT_EQ(n.nazwa, p.nazwa) << nr;
        EXPECT_EQ(n.odbiorcy.isEmpty(), p.nazwa.isEmpty()) << nr;
    }
}

TEST(Wybor_dokumentu, MessagesOfTheAdvanceAndTheBalance) {
    EXPECT_EQ(Ostrzezenie_zaliczki(1, Kwota()), "");
    EXPECT_EQ(Ostrzezenie_zaliczki(1, Kwota::z_tekstu("-5")),
              "Uwaga ! Gość, który zakończył pobyt wpłacił zaliczkę w wysokości -5,00 zł !");
    EXPECT_EQ(Ostrzezenie_zaliczki(2, Kwota::z_tekstu("100")),
              "Uwaga ! Do rozliczanych pobytów zostały wpłacone zaliczki w wysokości 100,00 zł !");
    EXPECT_EQ(Komunikat_rozrachunku(Kwota::z_tekstu("12,5")), "Uwaga ! Od gościa należy pobrać 12,50 zł !");
    EXPECT_EQ(Komunikat_rozrachunku(Kwota::z_tekstu("-190")), "Uwaga ! Gościowi należy zwrócić 190,00 zł !");
    EXPECT_EQ(Komunikat_rozrachunku(Kwota()), "");
}
