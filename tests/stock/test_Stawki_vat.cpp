/*
 * Tests the upkeep of VAT rates in L_VAT: adding, editing, reading, listing and deleting. A test
 * calls the stock function with a Stanowisko made from the shared Proc connection and transaction,
 * catches a refusal as its text, and then reads the stored row back. Reading back goes through the
 * one query Proc->Query4, which several tests also use directly, so each new statement replaces
 * the former result.
 */
#include "core/Procedury.h"
#include "platform/messages/Odmowa.h"
#include "stock/Stawki_vat.h"
#include "tests/support/db/TestDatabase.h"

namespace {

class VatRates : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Proc->IBTransaction1.ensureStarted();
    }
    Stanowisko st() { return {Proc->IBDatabase1, Proc->IBTransaction1, "", "TESTKOMP", ""}; }
    // Returns an empty text when f goes through, so a missing refusal shows up as a mismatch with
    // the expected message. Exceptions of other types are not caught here and fail the test.
    QString refusal(const std::function<void()>& f) {
        try {
            f();
        } catch (const msg::Odmowa& o) {
            return o.tekst();
        }
        return {};
    }
    // The reference is to the shared Query4: read the value before calling row() again, as the
    // next call reopens the same query for another code.
    db::Query& row(const QString& kod) {
        db::Query& q = Proc->Query4;
        q.setSql("select * from L_VAT where KOD_VAT = :K");
        q.bind("K", kod);
        q.open();
        return q;
    }
};

TEST_F(VatRates, ChecksOfANewRateInOrder) {
    struct Case {
        Dane_stawki_vat d;
        QString message;
    };
    // The lower-case "a" is refused as one of the reserved codes A to F, so letter case does not
    // get round the rule. "5,5,0" fails for its second comma and "5,555" for its third decimal
    // place.
    const Case cases[] = {
        {{"", "5", "x", "normalna"}, "Musisz podać jednoliterowy kod stawki VAT !"},
        {{"EF", "5", "x", "normalna"}, "Musisz podać jednoliterowy kod stawki VAT !"},
        {{"E", "", "x", "normalna"}, "Musisz podać procentową wartość stawki VAT !"},
        {{"E", "5", "x", ""}, "Musisz wybrać typ stawki VAT !"},
        {{"E", "5", "", "normalna"}, "Musisz podać opis stawki VAT !"},
        {{"G", "5", "x", "normalna"}, "Dla typu normalnego są zarezerwowane kody od A do F !"},
        {{"a", "0", "x", "zwolniona"}, "Kody stawek VAT od A do F są zarezerwowane dla typu normalnego !"},
        {{"F", "0", "x", "eksportowa"}, "Kody stawek VAT od A do F są zarezerwowane dla typu normalnego !"},
        {{"Z", "0", "x", "zwolniona"}, "Istnieje już stawka o takim kodzie !"},
        {{"E", "5,5,0", "x", "normalna"}, "Wartość stawki VAT musi być liczbą !"},
        {{"E", "5,555", "x", "normalna"}, "Wartość stawki VAT musi być liczbą !"},
    };
    auto s = st();
    for (const Case& c : cases)
        EXPECT_EQ(refusal([&] { Dodaj_stawke_vat(s, c.d); }), c.message) << c.d.kod.toStdString();
    // Several refused cases used the code E; no row for it may be left behind.
    EXPECT_EQ(row("E").rowCount(), 0);
}

TEST_F(VatRates, StoredValues) {
    auto s = st();
    // The code is typed as "w", yet both the returned and the stored code are "W".
    EXPECT_EQ(Dodaj_stawke_vat(s, {"w", "0", "zw. 2", "zwolniona"}), "W");
    EXPECT_EQ(row("W").asString("TYP"), "Z");
    // The rate is typed with a decimal comma and stored as the number 7.5, while the description
    // keeps its text as typed.
    Dodaj_stawke_vat(s, {"E", "7,5", "7,5%", "normalna"});
    EXPECT_DOUBLE_EQ(row("E").asDouble("VAT_P"), 7.5);
    EXPECT_EQ(row("E").asString("OPIS"), "7,5%");
    // A kind typed by hand that is none of the three is normal.
    Dodaj_stawke_vat(s, {"F", "3", "x", "inna"});
    EXPECT_EQ(row("F").asString("TYP"), "N");
    EXPECT_DOUBLE_EQ(Stawka_vat(s, "E"), 7.5);
}

TEST_F(VatRates, EditKeepsCodeAndChecksKind) {
    auto s = st();
    // The code in the data is empty here; the edit takes the code from its own parameter and
    // checks the kind against that, so "Z" cannot become a normal rate.
    EXPECT_EQ(refusal([&] {
                  Popraw_stawke_vat(s, "Z", {"", "0", "zw.", "normalna"});
              }),
              "Dla typu normalnego są zarezerwowane kody od A do F !");
    Popraw_stawke_vat(s, "B", {"", "7", "7%", "normalna"});
    EXPECT_DOUBLE_EQ(row("B").asDouble("VAT_P"), 7);
    EXPECT_EQ(row("B").asString("OPIS"), "7%");
    EXPECT_EQ(Tekst_typu_stawki_vat("Z"), "zwolniona");
    EXPECT_EQ(Tekst_typu_stawki_vat("?"), "");
}

TEST_F(VatRates, ReadersIncludePlaceholderListDoesNot) {
    auto s = st();
    const QStringList kody = Wczytaj_stawki_vat(s);
    // The row with code "0" can be read by the program but must not appear in the list query
    // checked below.
    EXPECT_TRUE(kody.contains("0"));
    EXPECT_TRUE(kody.contains("A"));
    EXPECT_EQ(refusal([&] { Stawka_vat(s, "Q"); }), "Nie ma stawki VAT o kodzie \"Q\" !");
    db::Query& q = Proc->Query4;
    q.setSql(Zapytanie_stawek_vat());
    q.open();
    QStringList listed;
    for (; !q.eof(); q.next()) listed << q.asString("KOD_VAT");
    EXPECT_FALSE(listed.contains("0"));
    // The list is sorted so that "A" comes first.
    EXPECT_EQ(listed.first(), "A");
}

TEST_F(VatRates, CodeInUseIsNotDeleted) {
    auto s = st();
    db::Query& q = Proc->Query4;
    // Runs one statement on the shared query. Calling row() in between is harmless to it, because
    // the SQL text is set anew each time.
    auto wykonaj = [&](const QString& sql) {
        q.setSql(sql);
        q.execute();
    };
    // Codes of their own, used nowhere else in the database.
    for (const char* k : {"E", "F", "G", "H", "J", "W"})
        wykonaj(QStringLiteral("insert into L_VAT (KOD_VAT, VAT_P, OPIS, TYP) values ('%1', 7, 'x', 'N')").arg(k));
    // Each case uses a code of its own, so an expected refusal can come from one table alone. C
    // and D are not inserted above and have to be present in the test database already.
    const struct {
        const char* uzycie;
        const char* kod;
        const char* odmowa;
    } przypadki[] = {
        {"insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, KOD_VAT) values (9001, 'T', 'KAWA-T', 'Kawa', 'C')",
         "C", "Tej stawki VAT używają towary lub usługi - nie można jej usunąć !"},
        {"insert into L_POKOJE (NR_POK, KOD_VAT) values (101, 'D')", "D",
         "Tej stawki VAT używają pokoje - nie można jej usunąć !"},
        {"insert into L_POZDOK (ID_DOK, NR_POZ, KOD_VAT) values (1, 1, 'G')", "G",
         "Tej stawki VAT używają dokumenty - nie można jej usunąć !"},
        {"insert into L_PTU (ID_DOK, KOD_VAT) values (1, 'E')", "E",
         "Tej stawki VAT używają dokumenty - nie można jej usunąć !"},
        {"insert into L_POZPB (ID_PB, NR_POZ, KOD_VAT) values (1, 1, 'H')", "H",
         "Tej stawki VAT używają pobyty - nie można jej usunąć !"},
        {"insert into BAR (DATA_BAR, KOD_VAT) values ('2004-05-01', 'J')", "J",
         "Tej stawki VAT używają rachunki z baru - nie można jej usunąć !"},
        {"insert into BAR_ARCH (ID_BAR, ID_PB, KOD_VAT) values (7, 1, 'F')", "F",
         "Tej stawki VAT używają rachunki z baru - nie można jej usunąć !"},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.kod);
        wykonaj(QString::fromUtf8(c.uzycie));
        EXPECT_EQ(refusal([&] { Usun_stawke_vat(s, c.kod); }), QString::fromUtf8(c.odmowa));
        // After the refusal the rate must still be there, not merely reported as used.
        EXPECT_EQ(row(c.kod).rowCount(), 1);
    }
    // W was inserted like the others but no row names it, so the same call deletes it.
    Usun_stawke_vat(s, "W");
    EXPECT_EQ(row("W").rowCount(), 0);
}

// The description fits its column: longer is refused in the add and the edit, nothing written.
TEST_F(VatRates, DescriptionLongerThanItsColumnIsRefused) {
    auto s = st();
    // One character over the limit. The letter takes two bytes in UTF-8, so together with the
    // full-length add at the end this shows that the limit counts characters, not bytes.
    const QString dlugi(Dlugosc_opisu_vat + 1, QChar(u'ż'));
    const QString odmowa = QStringLiteral("Opis stawki VAT może mieć najwyżej %1 znaków !").arg(Dlugosc_opisu_vat);
    EXPECT_EQ(refusal([&] { Dodaj_stawke_vat(s, {"W", "5", dlugi, "zwolniona"}); }), odmowa);
    EXPECT_EQ(row("W").rowCount(), 0);
    EXPECT_EQ(refusal([&] { Popraw_stawke_vat(s, "A", {"A", "23", dlugi, "normalna"}); }), odmowa);
    // The refused edit also carried a rate and a kind; the old description shows that the row was
    // left as it was.
    EXPECT_EQ(row("A").asString("OPIS"), "23%");
    // Exactly the longest permitted text is stored whole. W is still free because the first add
    // was refused.
    Dodaj_stawke_vat(s, {"W", "5", dlugi.left(Dlugosc_opisu_vat), "zwolniona"});
    EXPECT_EQ(row("W").asString("OPIS"), dlugi.left(Dlugosc_opisu_vat));
}

}  // namespace
