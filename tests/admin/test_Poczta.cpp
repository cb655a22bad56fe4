// The internal mail: sending, the boxes, removal from either side, and delivery at a login.
#include "admin/Poczta.h"
#include "core/Teksty.h"
#include "main/Logowanie.h"
#include "tests/admin/AdminFixture.h"

namespace {

class Poczta : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        uzytkownik("JAN", "Jan");
        uzytkownik("EWA", "Ewa");
        uzytkownik("OLA", "Ola");
        uzytkownik("ADM", "Admin", "SZEF");
    }
    Adresat adresat(const QString& nazwa) {
        std::vector<Adresat> a;
        EXPECT_TRUE(akcja([&](Stanowisko& st) { a = Adresaci(st); }));
        for (const Adresat& x : a)
            if (x.nazwa == nazwa) return x;
        return {};
    }
    bool wyslij(const Adresat& a, const QString& tekst) {
        return akcja([&](Stanowisko& st) { Wyslij_wiadomosc(st, a, tekst, "2024-05-06", "10:15"); });
    }
    // The box as the window reads it: "name/status" per row.
    static QStringList skrzynka(const QString& sql, const QString& kod) {
        QStringList w;
        const int n = Otworz_Query3(sql, {{"KOD", kod}});
        for (int i = 0; i < n; ++i) {
            Proc->Query3.seek(i);
            w << Proc->Query3.asString("NAME") + "/" + Proc->Query3.asString("STATUS");
        }
        Zamknij_Query3();
        return w;
    }
};

TEST_F(Poczta, RecipientListHoldsTheOtherUsersThenTheTwoEntries) {
    std::vector<Adresat> a;
    ASSERT_TRUE(akcja([&](Stanowisko& st) { a = Adresaci(st); }));
    QStringList nazwy;
    for (const Adresat& x : a) nazwy << x.nazwa;
    ASSERT_EQ(nazwy.size(), 5);
    EXPECT_FALSE(nazwy.contains("Jan"));
    EXPECT_EQ(nazwy.mid(3), QStringList({"Następny zalogowany", "Wszyscy"}));
}

TEST_F(Poczta, EveryoneGetsOneRowEachWithOneSendTime) {
    ASSERT_TRUE(wyslij(adresat("Wszyscy"), "Zebranie o 15"));
    EXPECT_EQ(policz("select count(*) from L_POCZTA where NAD = 'JAN' and STATUS = 'W' and DATA_ODB = '' and "
                     "DATA_NAD = '2024-05-06' and GODZ_NAD = '10:15' and MES = 'Zebranie o 15'"),
              3);
    EXPECT_EQ(policz("select count(distinct ODB) from L_POCZTA where ODB in ('EWA', 'OLA', 'ADM')"), 3);
}

TEST_F(Poczta, NoRecipientOrAUserDeletedMeanwhileIsRefusedAndNothingIsWritten) {
    EXPECT_FALSE(wyslij({}, "a"));
    EXPECT_EQ(rec.texts(), QStringList{"Musisz wybrać adresata wiadomości !"});
    const Adresat ola = adresat("Ola");
    Wykonaj_sql("delete from UZYTKOWNICY where KOD_UZYT = 'OLA'");
    EXPECT_FALSE(wyslij(ola, "b"));
    EXPECT_EQ(rec.texts(), QStringList{"Nie ma już takiego użytkownika !"});
    EXPECT_EQ(policz("select count(*) from L_POCZTA"), 0);
    // A user is addressed by his code, whatever his name says.
    ASSERT_TRUE(wyslij({"Ewa", "EWA"}, "c"));
    EXPECT_EQ(tekst("select ODB from L_POCZTA"), "EWA");
}

// A message for the next user, sent at one workstation, goes to the next login of another user
// at another one; the sender's own login does not take it.
TEST_F(Poczta, NextLoggedInIsDeliveredToTheNextLoginOfAnotherUser) {
    Stanowisko jan = druga("JAN");
    Wyslij_wiadomosc(jan, {Adresat_nastepny, {}}, "Klucz u portiera", Data_dzis(), Czas_teraz());
    tr_drugiej().commit();

    Kod_uzytkownika = "JAN";
    rec.clear();
    EXPECT_FALSE(Odbierz_poczte());
    EXPECT_EQ(Nowa_poczta, 0);
    EXPECT_EQ(skrzynka(Zapytanie_wyslanych(), "JAN"), QStringList{"/W"});

    Kod_uzytkownika = "EWA";
    EXPECT_TRUE(Odbierz_poczte());
    EXPECT_EQ(rec.texts(), QStringList{"Odbierz nowe wiadomości !"});
    EXPECT_EQ(Nowa_poczta, 1);
    EXPECT_EQ(tekst("select ODB || '/' || DATA_ODB from L_POCZTA"), "EWA/" + Data_dzis());
    EXPECT_EQ(skrzynka(Zapytanie_odebranych(), "EWA"), QStringList{"Jan/W"});
    EXPECT_EQ(skrzynka(Zapytanie_wyslanych(), "JAN"), QStringList{"Ewa/W"});

    // The next login of a third user finds nothing.
    Kod_uzytkownika = "OLA";
    rec.clear();
    EXPECT_FALSE(Odbierz_poczte());
    EXPECT_TRUE(rec.texts().isEmpty());
}

// Each side removes from the stored status: two removals made from lists read before either of
// them delete the row, and never bring it back to a box.
TEST_F(Poczta, RemovalsOfBothSidesDeleteTheRowWhateverTheirOrder) {
    for (const bool odbiorca_pierwszy : {true, false}) {
        SCOPED_TRACE(odbiorca_pierwszy);
        Wykonaj_sql("delete from L_POCZTA");
        ASSERT_TRUE(wyslij(adresat("Ewa"), "x"));
        const qint64 id = policz("select ID_MES from L_POCZTA");
        auto odbiorca = [&] { return akcja([&](Stanowisko& st) { Usun_odebrana(st, id); }); };
        auto nadawca = [&] { return akcja([&](Stanowisko& st) { Usun_wyslana(st, id); }); };
        ASSERT_TRUE(odbiorca_pierwszy ? odbiorca() : nadawca());
        EXPECT_EQ(tekst("select STATUS from L_POCZTA"), odbiorca_pierwszy ? "N" : "O");
        EXPECT_EQ(skrzynka(Zapytanie_odebranych(), "EWA").size(), odbiorca_pierwszy ? 0 : 1);
        EXPECT_EQ(skrzynka(Zapytanie_wyslanych(), "JAN").size(), odbiorca_pierwszy ? 1 : 0);
        ASSERT_TRUE(odbiorca_pierwszy ? nadawca() : odbiorca());
        EXPECT_EQ(policz("select count(*) from L_POCZTA"), 0);
        // A stale second removal on the same side finds nothing to do.
        ASSERT_TRUE(odbiorca());
        EXPECT_EQ(policz("select count(*) from L_POCZTA"), 0);
    }
}

TEST_F(Poczta, RemovingTwiceOnOneSideKeepsTheMessageForTheOther) {
    ASSERT_TRUE(wyslij(adresat("Ewa"), "x"));
    const qint64 id = policz("select ID_MES from L_POCZTA");
    ASSERT_TRUE(akcja([&](Stanowisko& st) { Usun_odebrana(st, id); }));
    ASSERT_TRUE(akcja([&](Stanowisko& st) { Usun_odebrana(st, id); }));
    EXPECT_EQ(skrzynka(Zapytanie_wyslanych(), "JAN"), QStringList{"Ewa/N"});
}

}  // namespace
