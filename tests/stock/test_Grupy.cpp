#include "StockFixture.h"
#include "core/Usuwanie.h"
#include "stock/Grupy.h"
#include "stock/Towary.h"

namespace {

using Groups = StockTest;

TEST_F(Groups, NamesAreCheckedAndThePlaceholderIsNeitherListedNorRenamed) {
    auto s = st();
    for (const QString& pusta : {QString(), QString("   ")}) {
        EXPECT_EQ(refusal([&] { Dodaj_grupe(s, pusta); }), "Musisz podać nazwę grupy !");
        EXPECT_EQ(refusal([&] { Popraw_grupe(s, 0, pusta); }), "Musisz podać nazwę grupy !");
    }
    const int b = Dodaj_grupe(s, "Napoje");
    const int a = Dodaj_grupe(s, "Alkohole");
    Dodaj_grupe(s, "Napoje");  // names need not be unique
    EXPECT_EQ(column("select NAZWA_GR from (" + Zapytanie_grup + ")"), (QStringList{"Alkohole", "Napoje", "Napoje"}));
    Popraw_grupe(s, a, "Wina");
    EXPECT_EQ(Nazwa_grupy(s, a), "Wina");
    EXPECT_EQ(refusal([&] { Popraw_grupe(s, 0, "Zero"); }), "Tej grupy już nie ma !");
    EXPECT_EQ(Nazwa_grupy(s, 0), "");
    EXPECT_GT(b, 0);
}

TEST_F(Groups, DeletingAUsedGroupLeavesItsArticlesListedWithoutAGroupName) {
    auto s = st();
    const int g = Dodaj_grupe(s, "Napoje");
    article("T", "WODA", 0, 0, 0, 0, "", g);
    ASSERT_TRUE(Usun_wiersze(s, "GR", g));
    const QString lista = Lista_towarow_z + Gdzie_listy(Warunek_listy_towarow);
    EXPECT_EQ(column("select KOD_TW || '|' || coalesce(NAZWA_GR, '') from (" + lista + ")", {{"TYP_TW", "T"}}),
              QStringList{"WODA|"});
    EXPECT_EQ(column("select ID_GR from L_TOWARY where KOD_TW = 'WODA'"), QStringList{QString::number(g)});
}

}  // namespace
