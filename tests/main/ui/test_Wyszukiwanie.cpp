#include "core/Procedury.h"
#include "documents/Paragony.h"
#include "guests_rooms/Firmy.h"
#include "main/ui/Wyszukiwanie.h"
#include "platform/data/DataSet.h"
#include "platform/messages/Messages.h"
#include "platform/text/Cp1250.h"
#include "tests/support/db/TestDatabase.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// The code page's upper map folds exactly the letters that have a capital in the code page.
TEST(Duze_litery, FoldsEveryLetterOfTheCodePageThatHasACapital) {
    for (int c = 0; c < 256; ++c) {
        const QString ch = text::fromCp1250(QByteArray(1, char(c)));
        const QString up = ch.toUpper();
        const QByteArray upBytes = text::toCp1250(up);
        const bool ma_duza = up != ch && up.size() == 1 && text::fromCp1250(upBytes) == up;
        const unsigned char expected = ma_duza ? static_cast<unsigned char>(upBytes[0]) : static_cast<unsigned char>(c);
        EXPECT_EQ(text::upperCp1250(static_cast<unsigned char>(c)), expected) << "byte " << c;
    }
    EXPECT_EQ(Duze_litery("ąćęłńóśźż abc"), text::toCp1250("ĄĆĘŁŃÓŚŹŻ ABC"));
    // Diacritics stay: LODZ is not ŁÓDŹ.
    EXPECT_FALSE(Duze_litery("Łódź").contains(Duze_litery("LODZ")));
    bool poza = false;
    EXPECT_TRUE(Duze_litery("日本", &poza).isEmpty());
    EXPECT_TRUE(poza);
}

class Wyszukiwanie : public testdb::DbTest {
protected:
    msg::MessageRecorder boxy;  // a failed statement must not wait for a click
    void SetUp() override {
        testdb::DbTest::SetUp();
        lista = std::make_unique<data::DataSet>(Proc->IBDatabase1, Proc->IBTransaction1);
        okno = std::make_unique<TWyszuk>();
        okno->Zarejestruj("GO", {lista.get(), [this] { ++przyciski; }});
    }
    void TearDown() override {
        okno.reset();
        lista.reset();
        testdb::DbTest::TearDown();
    }
    void gosc(int id, const QString& nazwa, const QString& miasto = {}, const QString& uwagi = {}) {
        Wykonaj_sql("insert into L_GOSCIE (ID_GO, NAZWA_GO, MIASTO_GO, UWAGI) values (:ID, :N, :M, :U)",
                    {{"ID", id}, {"N", nazwa}, {"M", miasto.isNull() ? QVariant() : miasto}, {"U", uwagi}});
    }
    void otworz() {
        lista->setSql("select * from L_GOSCIE where ID_GO >= 100 order by ID_GO");
        lista->open();
    }
    int klucz() { return int(lista->asInt("ID_GO")); }
    void szukaj(const QString& tekst) {
        okno->SzukajClick("GO");
        okno->Edit1->setText(tekst);
        okno->Button1Click();
    }

    std::unique_ptr<data::DataSet> lista;
    std::unique_ptr<TWyszuk> okno;
    int przyciski = 0;
};

TEST_F(Wyszukiwanie, PolishLettersFoldButDiacriticsCount) {
    msg::MessageRecorder boxes;
    gosc(100, "Nowak", "Łódź");
    gosc(101, "ŻÓŁW Adam", "Kraków");
    gosc(102, "Kowalski", "Gdańsk");
    otworz();

    szukaj("żółw");
    EXPECT_EQ(klucz(), 101);
    EXPECT_TRUE(boxes.messages().empty());
    EXPECT_EQ(okno->windowTitle(), "Wyszukiwanie gościa");
    EXPECT_EQ(okno->Label4->text(), "GO");
    EXPECT_FALSE(okno->isVisible());

    szukaj("LODZ");
    ASSERT_EQ(boxes.texts(), QStringList{"Nie znaleziono !!!"});
    EXPECT_EQ(klucz(), 102);  // the last row
    EXPECT_TRUE(lista->eof());
    EXPECT_FALSE(lista->bof());
    EXPECT_EQ(przyciski, 2);

    boxes.clear();
    szukaj("ŁÓDŹ");
    EXPECT_EQ(klucz(), 100);
    EXPECT_TRUE(lista->bof());  // the first row matched
    EXPECT_TRUE(boxes.messages().empty());
}

// Columns are joined without a separator; nulls give empty text; blanks count; empty text never matches.
TEST_F(Wyszukiwanie, RowTextJoinsColumnsWithoutSeparator) {
    msg::MessageRecorder boxes;
    gosc(100, "XYZ", {}, "uwaga");
    gosc(101, "ABC", "DEF");
    gosc(102, "Jan Nowak");
    otworz();

    szukaj("cde");
    EXPECT_EQ(klucz(), 101);
    szukaj("XYZUWAGA");  // null city between name and remarks
    EXPECT_EQ(klucz(), 100);
    szukaj("JAN  NOWAK");
    EXPECT_EQ(boxes.texts(), QStringList{"Nie znaleziono !!!"});
    boxes.clear();
    szukaj("");
    EXPECT_EQ(boxes.texts(), QStringList{"Nie znaleziono !!!"});
    EXPECT_EQ(klucz(), 102);
}

// Find next walks from the row after the current one to the real end of the list, wherever the
// user moved meanwhile and however many rows the list had read.
TEST_F(Wyszukiwanie, FindNextReachesTheEndOfTheWholeList) {
    msg::MessageRecorder boxes;
    for (int i = 0; i < 150; ++i) gosc(100 + i, i == 5 || i == 7 || i == 140 ? "Kot Filemon" : "Pies");
    otworz();

    szukaj("kot");
    EXPECT_EQ(klucz(), 105);
    lista->first();  // the user goes back to the top
    okno->Szukaj2Click("GO");
    EXPECT_EQ(klucz(), 105);
    okno->Szukaj2Click("GO");
    EXPECT_EQ(klucz(), 107);

    // A refresh reads only the first screen; the next hit lies beyond it.
    otworz();
    ASSERT_LT(lista->fetchedRows(), 140);
    lista->moveTo(10);
    okno->Szukaj2Click("GO");
    EXPECT_EQ(klucz(), 240);
    EXPECT_TRUE(boxes.messages().empty());

    okno->Szukaj2Click("GO");
    EXPECT_EQ(boxes.texts(), QStringList{"Nie znaleziono !!!"});
    EXPECT_EQ(klucz(), 249);
    EXPECT_TRUE(lista->eof());
}

TEST_F(Wyszukiwanie, EmptyListAndAnotherWindowsSetup) {
    msg::MessageRecorder boxes;
    otworz();
    okno->SzukajClick("GO");
    EXPECT_FALSE(okno->isVisible());
    EXPECT_EQ(okno->Label4->text(), "Label4");
    okno->Szukaj2Click("GO");
    EXPECT_TRUE(boxes.messages().empty());

    gosc(100, "Nowak");
    otworz();
    // The dialog was last set up by the company list.
    data::DataSet firmy(Proc->IBDatabase1, Proc->IBTransaction1);
    firmy.setSql("select * from L_FIRMY");
    firmy.open();
    okno->Label4->setText("FI");
    okno->Szukaj2Click("GO");
    EXPECT_EQ(boxes.texts(), QStringList{"Nie znaleziono !!!"});
    EXPECT_EQ(przyciski, 0);

    // The list emptied while the dialog was open.
    okno->SzukajClick("GO");
    EXPECT_TRUE(okno->isVisible());
    Wykonaj_sql("delete from L_GOSCIE where ID_GO = 100");
    otworz();
    boxes.clear();
    okno->Edit1->setText("nowak");
    okno->Button1Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Nie znaleziono !!!"});
    EXPECT_TRUE(lista->bof() && lista->eof());
    EXPECT_EQ(przyciski, 1);
}

// A remark memo takes part whole.
TEST_F(Wyszukiwanie, MemoColumnOfStays) {
    Wykonaj_sql("insert into L_GOSCIE (ID_GO, NAZWA_GO) values (100, 'Nowak')");
    const QString dluga = QString("x").repeated(5000) + " pies Burek";
    Wykonaj_sql_blob(
        "insert into L_POBYT (ID_PB, ID_GO, DATA_ROZ, DATA_ZAK, CALY_NR_PB, UWAGI_PB) "
        "values (100, 100, '2024-03-01', '2024-03-05', '1/2024', :p1)",
        dluga);
    Otworz_Query1(
        "select L_GOSCIE.NAZWA_GO, L_POBYT.* from L_POBYT left join L_GOSCIE on "
        "L_GOSCIE.ID_GO = L_POBYT.ID_GO where ID_PB = 100");
    EXPECT_EQ(Szukaj_pobyt(Proc->Query1, Duze_litery("Burek"), 0), 0);
    EXPECT_EQ(Szukaj_pobyt(Proc->Query1, Duze_litery("2024-03-051/2024"), 0), 0);
    EXPECT_EQ(Szukaj_pobyt(Proc->Query1, Duze_litery("Mruczek"), 0), -1);
}

TEST(Kody_szukania, EveryCodeOnceWithItsColumns) {
    ASSERT_EQ(Kody_szukania().size(), 25u);
    QStringList kody;
    int dalej = 0;
    for (const auto& k : Kody_szukania()) {
        kody << k.kod;
        dalej += k.dalej;
    }
    kody.removeDuplicates();
    EXPECT_EQ(kody.size(), 25);
    EXPECT_EQ(dalej, 20);
    EXPECT_EQ(Znajdz_kod_szukania("KFZ")->kolumny.last(), "NR_ORYGIN");
    EXPECT_EQ(Znajdz_kod_szukania("FZ")->kolumny.indexOf("NR_ORYGIN"), 9);
    EXPECT_EQ(Znajdz_kod_szukania("Label4"), nullptr);
    // The lists whose rows keep these texts joined search them there.
    EXPECT_EQ(Znajdz_kod_szukania("FS")->kolumny, Kolumny_szukania_dokumentow);
    EXPECT_EQ(Znajdz_kod_szukania("KFS")->kolumny, Kolumny_szukania_dokumentow);
    EXPECT_EQ(Znajdz_kod_szukania("FI")->kolumny, Kolumny_szukania_firm);
}

}  // namespace
