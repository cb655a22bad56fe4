// Stay windows in areas of their own: a stay's information, on this workstation or another one,
// neither hides its guests from an occupant picker nor changes what an edit saves; closed windows
// leave no rows.
#include "core/Obszar_pracy.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "reservations/ui/Rezerwacje.h"
#include "stays/ui/Formularz_pobytu.h"
#include "stays/ui/Informacja_pobyt.h"
#include "stays/ui/Pobyty.h"
#include "tests/stays/PobytyFixture.h"

#include <QLineEdit>

namespace {

// The parameter: the information is shown on another workstation.
class Obszary : public PobytyTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PobytyTest::SetUp();
        Ustaw_sortowanie_poczatkowe();
        Overbooking = "N";
        Kalkulacja_wyzywienia = "N";
        Sposob_rozliczania = "B";
        Pobyt_ze_starej_rez = "N";
        Sortowanie_goscie = "NAZWA_GO";
        Filtr_goscie.czysc();
        Goscie = new TGoscie;
        Wyb_pok = new TWyb_pok;
        Rezerwa = new TRezerwa;
        Pobyt = new TPobyt;
        Dodawanie_pb = new TDodawanie_pb;
        Edytowanie_pb = new TEdytowanie_pb;
        Informowanie_pb = new TInformowanie_pb;
        Rezerwa->Formularz_pobytu = Dodawanie_pb;
        Pobyt->Nowy_pobyt_formularz = [](const Nowy_pobyt& n) { Dodawanie_pb->Otworz(n); };
        for (int nr : {101, 102, 103}) room(nr, 2, "100");
        goscie = {guest("Kowalski Jan"), guest("Nowak Anna")};
        // Two current stays, each with its renter in bed 1.
        for (int i = 0; i < 2; ++i) {
            Pb p;
            p.nr = i + 1, p.rok = QDate::currentDate().year();
            p.od = Poprzedni_dzien(Data_dzis()), p.do_ = Nastepny_dzien(Nastepny_dzien(Data_dzis()));
            p.id_go = goscie[size_t(i)], p.pokoje = {102 + i};
            pobyty[size_t(i)] = stay(p);
        }
        commit();
    }
    void TearDown() override {
        Nazwa_komputera = "TESTKOMP";
        for (QWidget* w : std::initializer_list<QWidget*>{Informowanie_pb, Edytowanie_pb, Dodawanie_pb, Pobyt, Rezerwa,
                                                          Wyb_pok, Goscie})
            delete w;
        Informowanie_pb = nullptr, Edytowanie_pb = nullptr, Dodawanie_pb = nullptr, Pobyt = nullptr;
        Rezerwa = nullptr, Wyb_pok = nullptr, Goscie = nullptr;
        PobytyTest::TearDown();
    }
    void drugie() { Nazwa_komputera = GetParam() ? "DRUGI" : "TESTKOMP"; }
    void pierwsze() { Nazwa_komputera = "TESTKOMP"; }
    QStringList obsada(int id_pb) {
        return column(
            "select NR_POK || '/' || POZ || ':' || ID_GO as M from L_OBSADA where ID_PB = :P"
            " order by NR_POK, POZ",
            "M", {{"P", id_pb}});
    }
    void zamknij_wszystko() {
        pierwsze();
        for (QWidget* w :
             std::initializer_list<QWidget*>{Goscie, Wyb_pok, Informowanie_pb, Edytowanie_pb, Dodawanie_pb})
            w->close();
        for (const QString& t : Tabele_robocze())
            EXPECT_EQ(number("select count(*) from " + t + " where KOMP containing '.'"), 0) << t.toStdString();
        EXPECT_EQ(number("select count(*) from L_GOSCIE where KOMP containing '.'"), 0);
    }
    std::array<int, 2> goscie{}, pobyty{};
};

// After a stay's information was shown its guest was hidden from every occupant picker. The
// picker leaves out only the persons placed in its own form.
TEST_P(Obszary, InformationHidesNobodyFromTheOccupantPicker) {
    Pobyt->DodawajClick();
    Dodawanie_pb->Button11Click();
    const auto& wolne = Wyb_pok->Wolne();
    for (int i = 0; i < int(wolne.size()); ++i)
        if (wolne[size_t(i)].nr_pok == 101) Wyb_pok->Ustaw_wolny(i);
    Wyb_pok->DodajClick();
    Wyb_pok->Button1Click();
    drugie();
    Informowanie_pb->Pokaz(pobyty[0]);
    EXPECT_EQ(Informowanie_pb->Osoby[0]->text(), "Kowalski Jan");
    pierwsze();
    Dodawanie_pb->Wybierz_lokatora(1);
    ASSERT_TRUE(Goscie->Idz_do(goscie[0]));
    Goscie->DblZamknij();
    EXPECT_EQ(Dodawanie_pb->Edit[0]->text(), "Kowalski Jan");
    EXPECT_EQ(number("select ID_GO from L_POZOB where KOMP = :K and NR_POK = 101 and POZ = 1",
                     {{"K", Dodawanie_pb->Obszar()}}),
              goscie[0]);
    // Placed in this form: no longer offered here, still offered by the information's area.
    Dodawanie_pb->Wybierz_lokatora(2);
    EXPECT_FALSE(Goscie->Idz_do(goscie[0]));
    EXPECT_TRUE(Goscie->Idz_do(goscie[1]));
    EXPECT_EQ(Informowanie_pb->Osoby[0]->text(), "Kowalski Jan");
    zamknij_wszystko();
}

// An edit saves its own beds while another stay's information is shown.
TEST_P(Obszary, EditSavesItsOwnBedsWhileAnotherStayIsShown) {
    const QStringList przed = obsada(pobyty[0]);
    Edytowanie_pb->Otworz(pobyty[0]);
    drugie();
    Informowanie_pb->Pokaz(pobyty[1]);
    pierwsze();
    Edytowanie_pb->Button13Click();
    EXPECT_EQ(obsada(pobyty[0]), przed);
    EXPECT_EQ(column("select LISTA_POK from L_POBYT where ID_PB = :P", "LISTA_POK", {{"P", pobyty[0]}}),
              QStringList{"102"});
    zamknij_wszystko();
}

INSTANTIATE_TEST_SUITE_P(Okna, Obszary, ::testing::Values(false, true),
                         [](const auto& i) { return std::string(i.param ? "DwaStanowiska" : "JednoStanowisko"); });

}  // namespace
