/*
 * Checks how a reservation is removed: deleted outright, or archived when money was received for
 * it. Rozstrzygnij_usuniecie only decides, from the rows of L_KASA, and gives the message to show;
 * Usun_rezerwacje and Archiwizuj_rezerwacje then do the work. The tests compare the reservation's
 * rows before and after, to show what must go and what must stay.
 */
#include "reservations/Usuwanie_rezerwacji.h"

#include "platform/messages/Odmowa.h"
#include "tests/reservations/RezerwacjeFixture.h"

namespace {

class Usuwanie : public RezerwacjeTest {
protected:
    // The amount is put into the statement as a number, so it must be written with a decimal point
    // if it has a fraction. The type is bound as a value.
    void cash(int id_rez, const QString& typ, const QString& wart) {
        sql("insert into L_KASA (ID_REZ, TYP_DK, WART) values (:R, :T, " + wart + ")", {{"R", id_rez}, {"T", typ}});
    }
    // The reservation's row (every column but ARCH), rooms, board and cash rows.
    QStringList everything(int id) {
        // The columns are joined into one text, and one null would make the whole text null and
        // hide changes in the others. Add only columns that the fixture fills.
        QStringList s = column(
            "select DATA_ROZ || DATA_ZAK || ID_GO || ZAL || PRZEWID || LISTA_POK || POTWIERDZ || NR_REZ || KOD_UZYT"
            " as R from L_REZERWA where ID_REZ = :I",
            "R", {{"I", id}});
        s << column("select NR_POK from L_POKREZ where ID_REZ = :I order by NR_POK", "NR_POK", {{"I", id}});
        s << column("select DATA from L_WYZYW where ID_REZ = :I order by DATA", "DATA", {{"I", id}});
        s << column("select TYP_DK || WART as R from L_KASA where ID_REZ = :I order by ID_KASA", "R", {{"I", id}});
        return s;
    }
};

TEST_F(Usuwanie, CashRowsDecideBetweenDeleteAndArchive) {
    struct Case {
        QList<std::pair<QString, QString>> kasa;
        bool archiwum;
        QString komunikat;
    };
    // KP and BP are money received, KW and BW money paid out. Payouts alone still allow deleting;
    // one receipt forces the archive. The message then follows the balance: 200 left names the
    // amount, 200 - 200 = 0 gives the general text about cash documents, and 100 - 150 gives none.
    const Case cases[] = {
        {{}, false, ""},
        {{{"KW", "50"}, {"BW", "20"}}, false, ""},
        {{{"KP", "200"}},
         true,
         "Do rezerwacji nr 3/2004 przyjęto zaliczkę w kwocie 200,00 zł !  Rezerwacja ta zostanie przeniesiona do "
         "archiwum !"},
        {{{"KP", "200"}, {"KW", "200"}}, true, Dokumenty_kasowe_rezerwacji},
        {{{"BP", "100"}, {"BW", "150"}}, true, ""},  // more paid back than received
    };
    for (const Case& c : cases) {
        Rez r;
        r.nr = 3, r.pokoje = {101, 102};
        const int id = reservation(r);
        for (const auto& [typ, wart] : c.kasa) cash(id, typ, wart);
        const Rozstrzygniecie_usuniecia w = Rozstrzygnij_usuniecie(st(), id);
        EXPECT_EQ(w.archiwum, c.archiwum) << c.kasa.size();
        EXPECT_EQ(w.komunikat, c.komunikat);
        // The next case stores the same number and rooms again, so nothing of this one may remain.
        sql("delete from L_KASA");
        sql("delete from L_POKREZ");
        sql("delete from L_REZERWA");
    }
}

TEST_F(Usuwanie, DeleteTakesRoomsAndBoardButNeverCash) {
    Rez r;
    r.pokoje = {101, 102};
    const int id = reservation(r);
    Rez inna;
    // The second reservation shares room 101 and, below, the board day, so deleting by room or by
    // date instead of ID_REZ would damage it and show up.
    inna.nr = 2, inna.pokoje = {101};
    const int druga = reservation(inna);
    for (int rez : {id, druga})
        sql("insert into L_WYZYW (ID_REZ, ID_PB, MENU, DATA) values (:R, 0, 'R', '2004-05-10')", {{"R", rez}});
    cash(id, "KW", "30");
    const QStringList drugiej = everything(druga);
    Usun_rezerwacje(st(), id, "T");
    EXPECT_EQ(number("select count(*) from L_REZERWA where ID_REZ = :I", {{"I", id}}), 0);
    EXPECT_EQ(number("select count(*) from L_POKREZ where ID_REZ = :I", {{"I", id}}), 0);
    EXPECT_EQ(number("select count(*) from L_WYZYW where ID_REZ = :I", {{"I", id}}), 0);
    // The payout row stays in L_KASA although its reservation is gone.
    EXPECT_EQ(number("select count(*) from L_KASA where ID_REZ = :I", {{"I", id}}), 1);
    EXPECT_EQ(everything(druga), drugiej);
}

TEST_F(Usuwanie, DeleteRefusedWhenAnAdvanceArrivedMeanwhile) {
    Rez r;
    r.pokoje = {101};
    const int id = reservation(r);
    cash(id, "BP", "10");
    // Deleting looks at the cash rows again by itself, because an advance may come in after the
    // decision was made. The refusal must come with the room rows still in place.
    EXPECT_THROW(Usun_rezerwacje(st(), id, "N"), msg::Odmowa);
    EXPECT_EQ(number("select count(*) from L_POKREZ where ID_REZ = :I", {{"I", id}}), 1);
}

TEST_F(Usuwanie, ArchivingChangesOnlyArch) {
    Rez r;
    r.pokoje = {101, 102};
    const int id = reservation(r);
    sql("insert into L_WYZYW (ID_REZ, ID_PB, MENU, DATA) values (:R, 0, 'R', '2004-05-10')", {{"R", id}});
    cash(id, "KP", "200");
    // Taken after the board and cash rows were added, so the comparison covers them too.
    const QStringList before = everything(id);
    Archiwizuj_rezerwacje(st(), id);
    EXPECT_EQ(everything(id), before);
    EXPECT_EQ(column("select ARCH from L_REZERWA where ID_REZ = :I", "ARCH", {{"I", id}}), QStringList{"T"});
}

}  // namespace
