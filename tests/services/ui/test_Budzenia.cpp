// The wake-up list and its booking dialog.
#include "core/Procedury.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "services/ui/Budzenia.h"
#include "tests/support/db/TestDatabase.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace {

// Runs an insert with a returning clause for the named key and hands back the key the database
// assigned. It works in the shared transaction and does not commit; SetUp commits once all its
// rows are in.
qint64 insert(const QString& s, const db::Params& p, const QString& key) {
    Proc->IBTransaction1.ensureStarted();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(s + " returning " + key);
    q.bind(p);
    q.execute();
    return q.asInt(key);
}

// Collects a query's rows as text through the shared Proc->Query3. The statement has to alias its
// single expression as R, and the query is closed before returning so that the next call can open
// it again.
QStringList rows(const QString& s) {
    Otworz_Query3(s);
    QStringList r;
    for (; !Proc->Query3.eof(); Proc->Query3.next()) r << Proc->Query3.asString("R");
    Zamknij_Query3();
    return r;
}

// A stay from yesterday to tomorrow in room 101, shared by two guests of the same name, so the key
// in ob is what tells them apart.
class OknoBudzenia : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Kod_uzytkownika = "ADM";
        Wykonaj_sql("insert into L_POKOJE (NR_POK, KOD_S, NR_TEL) values (101, 'A', '21')");
        dzis = Data_dzis();
        const int pb =
            int(insert("insert into L_POBYT (DATA_ROZ, GODZ_ROZ, DATA_ZAK, ARCH) values (:O, '14:00', :D, 'N')",
                       {{"O", Poprzedni_dzien(dzis)}, {"D", Nastepny_dzien(dzis)}}, "ID_PB"));
        for (int poz : {1, 2}) {  // two guests of one name
            const int go = int(insert("insert into L_GOSCIE (NAZWA_GO) values ('Jan Kowalski')", {}, "ID_GO"));
            ob[poz - 1] = int(insert("insert into L_OBSADA (ID_PB, NR_POK, POZ, ID_GO) values (:PB, 101, :Z, :G)",
                                     {{"PB", pb}, {"Z", poz}, {"G", go}}, "ID_OB"));
        }
        // The rows are committed before the windows exist, so a later rollback cannot take them
        // away.
        Proc->IBTransaction1.commitRetaining();
        Budz = new TBudz;
        Dodawanie_budz = new TDodawanie_budz;
    }
    void TearDown() override {
        // The windows are deleted and their global pointers cleared while the database is still
        // up.
        delete Dodawanie_budz;
        delete Budz;
        Dodawanie_budz = nullptr;
        Budz = nullptr;
        DbTest::TearDown();
    }
    QString dzis;
    int ob[2] = {0, 0};
};

TEST_F(OknoBudzenia, DialogBooksTheChosenGuestForEachDayAndTheListTogglesDone) {
    Odswiez_budzenia();
    EXPECT_TRUE(Budz->Query1.isEmpty());  // the placeholder row is not listed
    Dodawanie_budz->Pokaz();
    ASSERT_TRUE(Dodawanie_budz->isVisible());
    // With no room chosen yet, both days start at tomorrow and the hour at 07:00.
    EXPECT_EQ(Dodawanie_budz->Datownik1->date(), Data_z_tekstu(Nastepny_dzien(dzis)));
    EXPECT_EQ(Dodawanie_budz->Datownik2->date(), Data_z_tekstu(Nastepny_dzien(dzis)));
    EXPECT_EQ(Dodawanie_budz->MaskEdit1->text(), "07:00");

    // The room brings its guests and the mornings of the stay: the first after arrival through departure.
    ASSERT_EQ(Dodawanie_budz->Wybor1->count(), 1);
    Dodawanie_budz->Wybor1->setCurrentIndex(0);
    ASSERT_EQ(Dodawanie_budz->Wybor2->count(), 2);
    EXPECT_EQ(Dodawanie_budz->Datownik1->date(), Data_z_tekstu(dzis));
    EXPECT_EQ(Dodawanie_budz->Datownik2->date(), Data_z_tekstu(Nastepny_dzien(dzis)));
    // Index 1 is the guest in bed 2, whose key is ob[1].
    Dodawanie_budz->Wybor2->setCurrentIndex(1);

    // A first day after the last is refused; the dialog stays open and nothing is written.
    Dodawanie_budz->Datownik1->setDate(Data_z_tekstu(Nastepny_dzien(Nastepny_dzien(dzis))));
    {
        msg::MessageRecorder rec;
        msg::guarded([] { Dodawanie_budz->Button1Click(); });
        EXPECT_EQ(rec.texts(), QStringList{"Data „Od:” nie może być późniejsza niż „do” !!!"});
    }
    EXPECT_TRUE(Dodawanie_budz->isVisible());
    // The row with key 0 is the placeholder and is left out of the count. The cast is there
    // because rows reads text.
    EXPECT_EQ(rows("select cast(count(*) as varchar(5)) as R from L_BUDZENIA where ID_BU <> 0"), QStringList{"0"});

    // An hour typed without its first digit is kept as "06:30".
    Dodawanie_budz->Datownik1->setDate(Data_z_tekstu(dzis));
    Dodawanie_budz->MaskEdit1->setText("_6:30");
    Dodawanie_budz->Button1Click();
    EXPECT_FALSE(Dodawanie_budz->isVisible());
    // One row for today and one for tomorrow give the same text, so this check needs no order by.
    const QString wiersz = QString::number(ob[1]) + " 06:30 N";
    EXPECT_EQ(rows("select ID_OB || ' ' || GODZ_BU || ' ' || WYK as R from L_BUDZENIA where ID_BU <> 0"),
              QStringList({wiersz, wiersz}));
    EXPECT_EQ(Budz->Query1.recNo(), 2);  // on the last row
    EXPECT_EQ(Budz->Query1.asString("DATA_BU"), Nastepny_dzien(dzis));
    EXPECT_EQ(Budz->Query1.asString("NR_TEL"), "21");

    // The click acts on the current row, tomorrow's, so today's row must still read N below.
    Budz->WykonajClick();
    EXPECT_EQ(rows("select DATA_BU || WYK as R from L_BUDZENIA where ID_BU <> 0 order by DATA_BU"),
              QStringList({dzis + "N", Nastepny_dzien(dzis) + "T"}));
}

}  // namespace
