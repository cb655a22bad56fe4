// Two windows of one workstation, and two workstations, each working in an area of its own:
// nothing one window does changes what another saves or shows, and a closed window leaves no rows.
#include "core/Obszar_pracy.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "reservations/ui/Formularz_rezerwacji.h"
#include "reservations/ui/Informacja_wyzywienie.h"
#include "reservations/ui/Rezerwacje.h"
#include "reservations/ui/Wyzywienie.h"
#include "tests/reservations/RezerwacjeFixture.h"

#include <QDateEdit>
#include <QListWidget>

namespace {

QString dzien(int za) { return Data_tekst(QDate::currentDate().addDays(za)); }

// The parameter: the second window is on another workstation.
class Obszary : public RezerwacjeTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        RezerwacjeTest::SetUp();
        Overbooking = "N";
        Kalkulacja_wyzywienia = "N";
        Sposob_rozliczania = "B";
        Wyb_pok = new TWyb_pok;
        Dodawanie_re = new TDodawanie_re;
        Edytowanie_re = new TEdytowanie_re;
        Informowanie_re = new TInformowanie_re;
        Zawart_wyz = new TZawart_wyz;
        Info_wyz = new TInfo_wyz;
        for (int nr : {101, 102}) room(nr, 2, "100");
        gosc = guest("Nowak Anna");
        a = rezerwacja(1, 101, 1);
        b = rezerwacja(2, 102, 7);
        commit();
    }
    void TearDown() override {
        Nazwa_komputera = "TESTKOMP";
        for (QWidget* w : std::initializer_list<QWidget*>{Info_wyz, Zawart_wyz, Informowanie_re, Edytowanie_re,
                                                          Dodawanie_re, Wyb_pok})
            delete w;
        Info_wyz = nullptr, Zawart_wyz = nullptr, Informowanie_re = nullptr, Edytowanie_re = nullptr;
        Dodawanie_re = nullptr, Wyb_pok = nullptr;
        RezerwacjeTest::TearDown();
    }
    void commit() { Proc->IBTransaction1.commitRetaining(); }
    // The second window opens on this workstation or on another one.
    void drugie() { Nazwa_komputera = GetParam() ? "DRUGI" : "TESTKOMP"; }
    void pierwsze() { Nazwa_komputera = "TESTKOMP"; }

    // A reservation from tomorrow for three nights in one room; its plan serves `sniadania`
    // breakfasts on each of the first three days.
    int rezerwacja(int nr, int pokoj, int sniadania) {
        Rez r;
        r.nr = nr, r.rok = QDate::currentDate().year();
        r.od = dzien(1), r.do_ = dzien(4);
        r.id_go = gosc, r.pokoje = {pokoj};
        const int id = reservation(r);
        for (int d = 1; d <= 4; ++d)
            sql("insert into L_WYZYW (ID_PB, MENU, ID_REZ, DATA, MENU_1) values (0, 'R', :R, :D, :M)",
                {{"R", id}, {"D", dzien(d)}, {"M", d <= 3 ? sniadania : 0}});
        return id;
    }
    qint64 sniadania(int id_rez) {
        return number("select sum(MENU_1) from L_WYZYW where ID_REZ = :R", {{"R", id_rez}});
    }
    QStringList pokoje(int nr_rez) {
        return column(
            "select K.NR_POK from L_POKREZ K join L_REZERWA R on R.ID_REZ = K.ID_REZ"
            " where R.NR_REZ = :N order by K.NR_POK",
            "NR_POK", {{"N", nr_rez}});
    }
    void wybierz(int nr) {
        const auto& w = Wyb_pok->Wolne();
        for (int i = 0; i < int(w.size()); ++i)
            if (w[size_t(i)].nr_pok == nr) {
                Wyb_pok->Ustaw_wolny(i);
                Wyb_pok->DodajClick();
                return;
            }
        ADD_FAILURE() << "room " << nr << " not offered";
    }
    // Every window closed: no work row and no mark of any area is left.
    void zamknij_wszystko() {
        pierwsze();
        for (QWidget* w : std::initializer_list<QWidget*>{Info_wyz, Zawart_wyz, Informowanie_re, Edytowanie_re,
                                                          Dodawanie_re, Wyb_pok})
            w->close();
        for (const QString& t : Tabele_robocze())
            EXPECT_EQ(number("select count(*) from " + t + " where KOMP containing '.'"), 0) << t.toStdString();
        EXPECT_EQ(number("select count(*) from L_GOSCIE where KOMP containing '.'"), 0);
    }
    int gosc = 0, a = 0, b = 0;
};

// 3 breakfasts became 21: the information of another reservation loaded its plan over the edit's.
TEST_P(Obszary, EditSavesItsOwnPlanWhileAnotherReservationIsShown) {
    Edytowanie_re->Otworz(a);
    drugie();
    Informowanie_re->Pokaz(b);
    Informowanie_re->Button10Click();
    pierwsze();
    Edytowanie_re->Button3Click();
    EXPECT_EQ(sniadania(a), 3);
    EXPECT_EQ(sniadania(b), 21);
    // The information still shows its own reservation's plan.
    for (const auto& d : Info_wyz->Model().Tydzien())
        if (d.data == dzien(1)) EXPECT_EQ(d.ilosc[0], 7);
    zamknij_wszystko();
}

// The form listed 101 and saved 102: an edit opened and cancelled wrote its rooms over the form's.
TEST_P(Obszary, NewReservationSavesTheRoomsItListsAfterAnEditWasCancelled) {
    Dodawanie_re->Otworz();
    const int nr = Dodawanie_re->Numer();
    Wybrany_gosc g;
    g.id_go = gosc, g.nazwa = "Nowak Anna";
    Dodawanie_re->Wpisz_goscia(g);
    Dodawanie_re->Datownik1->setDate(QDate::currentDate().addDays(10));
    Dodawanie_re->Datownik2->setDate(QDate::currentDate().addDays(12));
    Dodawanie_re->Button1Click();
    wybierz(101);
    Wyb_pok->Button1Click();
    ASSERT_EQ(Dodawanie_re->Lista1->count(), 1);
    EXPECT_EQ(Dodawanie_re->Lista1->item(0)->text(), "101");

    drugie();
    Edytowanie_re->Otworz(b);
    Edytowanie_re->close();
    pierwsze();
    Dodawanie_re->Button3Click();
    EXPECT_EQ(pokoje(nr), QStringList{"101"});
    zamknij_wszystko();
}

// 15 meals became 0: the planner opened again from another window stored the shown week into
// that window's plan and left the first one with the other's rows.
TEST_P(Obszary, PlannerOpenedFromAnotherWindowKeepsEachPlan) {
    sql("update L_WYZYW set MENU_2 = 4 where ID_REZ = :R and MENU_1 = 1", {{"R", a}});
    commit();
    Edytowanie_re->Otworz(a);
    Edytowanie_re->Button10Click();
    ASSERT_TRUE(Zawart_wyz->isVisible());
    drugie();
    Dodawanie_re->Otworz();
    Dodawanie_re->Datownik1->setDate(QDate::currentDate().addDays(20));
    Dodawanie_re->Datownik2->setDate(QDate::currentDate().addDays(22));
    Dodawanie_re->Button10Click();
    EXPECT_EQ(Zawart_wyz->Obszar(), Dodawanie_re->Obszar());
    EXPECT_EQ(Zawart_wyz->Model().Pierwszy(), dzien(20));
    Zawart_wyz->close();
    Dodawanie_re->close();
    pierwsze();
    Edytowanie_re->Button3Click();
    EXPECT_EQ(number("select sum(MENU_1 + MENU_2) from L_WYZYW where ID_REZ = :R", {{"R", a}}), 15);
    zamknij_wszystko();
}

INSTANTIATE_TEST_SUITE_P(Okna, Obszary, ::testing::Values(false, true),
                         [](const auto& i) { return std::string(i.param ? "DwaStanowiska" : "JednoStanowisko"); });

}  // namespace
