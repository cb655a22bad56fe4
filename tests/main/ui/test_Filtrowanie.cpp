/*
 * Checks the list filters by running them on real queries, so both the SQL text and its bound
 * values are tested. Zbuduj_filtr and Zbuduj_filtr_pobyt_ar turn ticked settings into a condition
 * with named values; lista puts the condition into a list's query, adds the document type and
 * returns the keys found. The dialog test covers the way from the input fields to the stored
 * filters, which are globals shared by the program, and to the refresh callbacks registered for
 * each list. Kwota_filtra, tested last, turns typed amounts into the decimal text used for
 * comparing.
 */
#include "core/Procedury.h"
#include "core/Ustawienia.h"
#include "main/ui/Filtrowanie.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "tests/support/db/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include <set>

namespace {

// The lists as their refreshes build them: the filter goes inside the WHERE of every part.
const QString kDokumenty =
    "select L_DOKUMENTY.ID_DOK from L_DOKUMENTY left join L_FIRMY on L_FIRMY.ID_FI = L_DOKUMENTY.ID_FI "
    "left join UZYTKOWNICY on UZYTKOWNICY.KOD_UZYT = L_DOKUMENTY.KOD_UZYT "
    "left join FORMY on FORMY.NR_FO = L_DOKUMENTY.NR_FO left join L_ZALEG on L_ZALEG.ID_DOK = L_DOKUMENTY.ID_DOK "
    "left join L_KART on L_KART.ID_DOK = L_DOKUMENTY.ID_DOK where ((L_DOKUMENTY.TYP_DOK = :TYP) %1)";
// Companies are not joined here, so a condition that names an L_FIRMY column would make the query
// fail to open. The filter for these types has to keep to the document and its user.
const QString kMagWew =
    "select L_DOKUMENTY.ID_DOK from L_DOKUMENTY left join UZYTKOWNICY on UZYTKOWNICY.KOD_UZYT = "
    "L_DOKUMENTY.KOD_UZYT where ((L_DOKUMENTY.TYP_DOK = :TYP) %1)";
// The filter goes into both halves, as arg replaces each %1. The first half joins only companies
// and the second only guests, so a condition that names either table's columns directly would
// break the other half. The split on ID_FI keeps a receipt from appearing in both.
const QString kKasa =
    "select L_KASA.ID_KASA as ID_DOK, L_FIRMY.NAZWA_FI_1 as NAZWA from L_KASA join L_FIRMY on L_FIRMY.ID_FI = "
    "L_KASA.ID_FI left join UZYTKOWNICY on UZYTKOWNICY.KOD_UZYT = L_KASA.KOD_UZYT "
    "where ((L_KASA.TYP_DK = :TYP and L_KASA.ID_FI <> 0) %1) union all "
    "select L_KASA.ID_KASA, L_GOSCIE.NAZWA_GO from L_KASA left join L_GOSCIE on L_GOSCIE.ID_GO = L_KASA.ID_GO "
    "left join UZYTKOWNICY on UZYTKOWNICY.KOD_UZYT = L_KASA.KOD_UZYT "
    "where ((L_KASA.TYP_DK = :TYP and L_KASA.ID_FI = 0) %1)";
// Has no :TYP, although lista binds one for whatever query it gets. The archive tests rely on the
// spare value being ignored.
const QString kPobytyAr =
    "select L_POBYT.ID_PB as ID_DOK from L_POBYT left join L_GOSCIE on L_GOSCIE.ID_GO = L_POBYT.ID_GO "
    "left join FORMY on FORMY.NR_FO = L_POBYT.NR_FO left join UZYTKOWNICY on UZYTKOWNICY.KOD_UZYT = "
    "L_POBYT.KOD_UZYT where ((L_POBYT.ARCH = 'T') %1)";

class Filtry : public testdb::DbTest {
protected:
    msg::MessageRecorder boxy;  // a failed statement must not wait for a click
    void SetUp() override {
        testdb::DbTest::SetUp();
        Wykonaj_sql("insert into UZYTKOWNICY (KOD_UZYT, NAME) values ('ABC', 'Anna')");
        // The doubled quote is SQL's escape; the stored name is O'Brien Sp., which the text search
        // later looks for with its single quote.
        Wykonaj_sql("insert into L_FIRMY (ID_FI, NAZWA_FI_1, MIASTO_FI) values (10, 'O''Brien Sp.', 'Łódź')");
        Wykonaj_sql("insert into L_FIRMY (ID_FI, NAZWA_FI_1, MIASTO_FI) values (11, 'Kowalski', 'Kraków')");
    }
    // The same day goes into both date columns, so these rows cannot show which of the two a
    // filter uses. The full number is built from key and type, as in 3/FS, and is searchable too.
    // Company 0 matches no row, which leaves the company columns null in the left join.
    void dok(int id, const QString& typ, const QString& data, const QString& wart, int firma = 0,
             const QString& uwagi = {}) {
        Wykonaj_sql(
            "insert into L_DOKUMENTY (ID_DOK, TYP_DOK, DATA_WST, DATA_SPR, WART_BU, ID_FI, KOD_UZYT, UWAGI, "
            "CALY_NR) values (:ID, :T, :D, :D, :W, :F, 'ABC', :U, :NR)",
            {{"ID", id},
             {"T", typ},
             {"D", data},
             {"W", wart},
             {"F", firma},
             {"U", uwagi},
             {"NR", QString("%1/%2").arg(id).arg(typ)}});
    }
    // Keys of the list's rows under the filter.
    std::set<int> lista(const QString& sql, const QString& typ, const Warunek_listy& f) {
        // Works on a copy of the filter's values, so the caller's filter can be used again. The
        // type is bound by name beside them.
        db::Params p = f.wartosci;
        p.emplace_back("TYP", typ);
        Otworz_Query1(sql.arg(f.sql), p);
        // The set drops repeats: a document joined to several rows of L_ZALEG or L_KART shows up
        // once, so these tests do not notice duplicates in a list.
        std::set<int> out;
        for (int r = 0; r < Proc->Query1.rowCount(); ++r) out.insert(Proc->Query1.value(r, 0).toInt());
        return out;
    }
    static Ustawienia_filtra daty(const QString& od, const QString& do_) {
        Ustawienia_filtra u;
        u.data = true;
        u.od_daty = od;
        u.do_daty = do_;
        // The amounts are filled in although their tick is off, because an empty text is not a
        // valid amount for Kwota_filtra.
        u.kwota_od = u.kwota_do = "0,00";
        return u;
    }
    static Ustawienia_filtra kwoty(const QString& od, const QString& do_) {
        Ustawienia_filtra u;
        u.kwota = true;
        u.kwota_od = od;
        u.kwota_do = do_;
        return u;
    }
    static Ustawienia_filtra tekst(const QString& t) {
        Ustawienia_filtra u;
        u.kwota_od = u.kwota_do = "0,00";
        u.tekst = true;
        u.szukany = t;
        return u;
    }
};

TEST_F(Filtry, DateAndAmountRangesIncludeBothEnds) {
    dok(1, "FS", "2024-02-29", "99.99");
    dok(2, "FS", "2024-03-01", "100.00");
    dok(3, "FS", "2024-03-15", "200.50");
    dok(4, "FS", "2024-03-31", "200.51");
    dok(5, "FS", "2024-04-01", "150.00");
    // Documents 1 and 5 lie one day outside March, 2 and 4 exactly on its ends.
    EXPECT_EQ(lista(kDokumenty, "FS", Zbuduj_filtr("FS", daty("2024-03-01", "2024-03-31"))), (std::set<int>{2, 3, 4}));
    // The ends are tested to the last decimal: 99.99 and 200.51 are out, 100.00 and 200.50 are in.
    // Document 5 is in because dates are not ticked.
    EXPECT_EQ(lista(kDokumenty, "FS", Zbuduj_filtr("FS", kwoty("100,00", "200,50"))), (std::set<int>{2, 3, 5}));
    auto oba = daty("2024-03-01", "2024-03-31");
    oba.kwota = true;
    oba.kwota_od = "100";
    oba.kwota_do = "200,5";
    // Both ticks must hold at once: 4 fails on the amount and 5 on the date. Amounts typed without
    // full decimals mean the same as before.
    EXPECT_EQ(lista(kDokumenty, "FS", Zbuduj_filtr("FS", oba)), (std::set<int>{2, 3}));

    // Corrections also take -b .. -a.
    dok(11, "KFS", "2024-03-01", "-150.00");
    dok(12, "KFS", "2024-03-01", "-99.99");
    dok(13, "KFS", "2024-03-01", "-200.50");
    dok(14, "KFS", "2024-03-01", "-200.51");
    dok(15, "KFS", "2024-03-01", "150.00");
    // The range 100 to 200.50 is mirrored to -200.50 to -100. So -150.00 and -200.50 are found,
    // -99.99 and -200.51 miss by 0.01, and the positive 150.00 still counts.
    EXPECT_EQ(lista(kDokumenty, "KFS", Zbuduj_filtr("KFS", kwoty("100,00", "200,50"))), (std::set<int>{11, 13, 15}));

    // Cash lists filter on DATA and WART, in both parts of the union.
    Wykonaj_sql("insert into L_KASA (ID_KASA, TYP_DK, DATA, WART, ID_FI) values (1, 'KP', '2024-03-31', 50, 10)");
    Wykonaj_sql("insert into L_KASA (ID_KASA, TYP_DK, DATA, WART, ID_FI) values (2, 'KP', '2024-03-01', 80, 0)");
    Wykonaj_sql("insert into L_KASA (ID_KASA, TYP_DK, DATA, WART, ID_FI) values (3, 'KP', '2024-04-01', 50, 0)");
    auto kasa = daty("2024-03-01", "2024-03-31");
    // Receipt 1 comes from the company half and 2 from the guest half, so the condition has to
    // work in both.
    EXPECT_EQ(lista(kKasa, "KP", Zbuduj_filtr("KP", kasa)), (std::set<int>{1, 2}));
    // Equal ends are a valid range that finds exactly that amount.
    EXPECT_EQ(lista(kKasa, "KP", Zbuduj_filtr("KP", kwoty("50", "50"))), (std::set<int>{1, 3}));
}

// Typed text stays a bound value: quotes are plain characters, % and _ are LIKE's wildcards,
// case is the database's.
TEST_F(Filtry, TypedTextIsBoundAndMatchedWithLike) {
    dok(1, "FS", "2024-03-01", "10", 10, "rabat 50% na wszystko");
    dok(2, "FS", "2024-03-02", "10", 11, "rabat 5 zł");
    dok(3, "FS", "2024-03-02", "10", 0, "bez firmy");
    // The text may stand anywhere in a searched column. "rabat 5_" finds both discounts because _
    // takes the 0 as well as the space, while "5_z" fits only "5 zł". Dates are matched as text,
    // so "2024-03" finds the whole month, and "Anna" is found through the user who entered the
    // documents.
    const std::vector<std::pair<QString, std::set<int>>> przypadki = {
        {"O'Brien", {1}},       {"'", {1}},           {"50%", {1}},
        {"%", {1, 2, 3}},       {"rabat 5_", {1, 2}}, {"5_z", {2}},
        {"Kowalsk_", {2}},      {"kowalski", {}},  // case as the database compares
        {"Łódź", {1}},          {"Anna", {1, 2, 3}},  {"2024-03-02", {2, 3}},
        {"2024-03", {1, 2, 3}}, {"3/FS", {3}},        {QString("x").repeated(300), {}},  // longer than any column
    };
    for (const auto& [t, oczekiwane] : przypadki)
        EXPECT_EQ(lista(kDokumenty, "FS", Zbuduj_filtr("FS", tekst(t))), oczekiwane) << t.toStdString();
}

// Each list tests only its own columns, and every combination of ticks opens its query.
TEST_F(Filtry, EachListTestsItsOwnColumns) {
    dok(1, "PW", "2024-03-01", "10", 11, "przyjęcie");
    // The document does belong to Kowalski, but this list does not search companies, so only its
    // remarks can match.
    EXPECT_EQ(lista(kMagWew, "PW", Zbuduj_filtr("PW", tekst("Kowalski"))), (std::set<int>{}));
    EXPECT_EQ(lista(kMagWew, "PW", Zbuduj_filtr("PW", tekst("przyj"))), (std::set<int>{1}));

    // The cash registers: the company's name and city in the company half, the guest's in the guest
    // half. KP 1 is company 11's (Kowalski, Kraków) with a guest key left in it, KP 2 the guest's
    // (Kowalski Jan, Łódź), KP 3 neither's; the guest's remarks are not searched.
    Wykonaj_sql(
        "insert into L_GOSCIE (ID_GO, NAZWA_GO, MIASTO_GO, UWAGI) values (100, 'Kowalski Jan', 'Łódź', 'Nowak')");
    Wykonaj_sql("insert into L_GOSCIE (ID_GO, NAZWA_GO, MIASTO_GO) values (101, 'Zieliński', 'Gdańsk')");
    Wykonaj_sql(
        "insert into L_KASA (ID_KASA, TYP_DK, DATA, WART, ID_FI, ID_GO, TYTUL) values (1, 'KP', '2024-03-01', 5, 11, "
        "101, 'zaliczka')");
    Wykonaj_sql(
        "insert into L_KASA (ID_KASA, TYP_DK, DATA, WART, ID_FI, ID_GO, TYTUL, UWAGI) "
        "values (2, 'KP', '2024-03-01', 5, 0, 100, 'za pokój', 'gotówka')");
    Wykonaj_sql(
        "insert into L_KASA (ID_KASA, TYP_DK, DATA, WART, ID_FI, ID_GO) values (3, 'KP', '2024-03-01', 5, 0, 0)");
    // Kowalski is found twice, by the company's name in receipt 1 and by the guest's in receipt 2.
    // Zieliński and Gdańsk find nothing, because the guest key left in receipt 1 must not count
    // once a company is set. Receipt 3 has neither, so only the date finds it.
    const std::vector<std::pair<QString, std::set<int>>> kasa = {
        {"Kowalski", {1, 2}},
        {"Jan", {2}},
        {"Łódź", {2}},
        {"Kraków", {1}},
        {"Zieliński", {}},
        {"Gdańsk", {}},
        {"Nowak", {}},
        {"pokój", {2}},
        {"gotów", {2}},
        {"zaliczka", {1}},
        {"2024-03-01", {1, 2, 3}},
    };
    for (const QString& typ : {"KP", "BW"}) {
        // The same three rows change type, so one table of expectations serves both passes.
        if (typ == "BW") Wykonaj_sql("update L_KASA set TYP_DK = 'BW'");
        for (const auto& [t, oczekiwane] : kasa)
            EXPECT_EQ(lista(kKasa, typ, Zbuduj_filtr(typ, tekst(t))), oczekiwane)
                << typ.toStdString() << " " << t.toStdString();
    }

    // Twelve types with eight combinations each give 96 queries. The bits of ticks are date 1,
    // amount 2 and text 4, so 5 means date and text.
    for (const QString& kod : QStringList{"FS", "FZ", "KFS", "KFZ", "PZ", "WZ", "PW", "RW", "KP", "KW", "BP", "BW"})
        for (int ticks = 0; ticks < 8; ++ticks) {
            auto u = daty("2024-01-01", "2024-12-31");
            u.data = ticks & 1;
            u.kwota = ticks & 2;
            u.tekst = ticks & 4;
            // The quote would end an SQL literal early if the text were written into the statement
            // instead of bound.
            u.szukany = "a'b%";
            const Warunek_listy f = Zbuduj_filtr(kod, u);
            // Without ticks the condition must be empty, since the list's WHERE is complete
            // without it.
            EXPECT_EQ(f.sql.isEmpty(), ticks == 0);
            const QString sql = QStringList{"PW", "RW"}.contains(kod)               ? kMagWew
                                : QStringList{"KP", "KW", "BP", "BW"}.contains(kod) ? kKasa
                                                                                    : kDokumenty;
            // Tests only that the query opens; the rows it finds are not compared.
            EXPECT_NO_THROW(lista(sql, kod, f)) << kod.toStdString() << " " << ticks;
        }
}

TEST_F(Filtry, StaysArchive) {
    Wykonaj_sql("insert into L_GOSCIE (ID_GO, NAZWA_GO) values (100, 'D''Artagnan')");
    Wykonaj_sql(
        "insert into L_POBYT (ID_PB, ID_GO, ARCH, ROZLICZ, DATA_ROZ, DATA_ZAK, CALY_NR_PB) "
        "values (1, 100, 'T', 'T', '2024-03-01', '2024-03-04', '1/2024')");
    // The remarks go in as a blob, so the search for "łóżeczko" below also proves that LIKE
    // reaches blob text with Polish letters. Guest 0 has no row, and the stay must still be
    // listed.
    Wykonaj_sql_blob(
        "insert into L_POBYT (ID_PB, ID_GO, ARCH, ROZLICZ, DATA_ROZ, DATA_ZAK, CALY_NR_PB, UWAGI_PB) "
        "values (2, 0, 'T', 'N', '2024-05-01', '2024-05-04', '2/2024', :p1)",
        "gość prosił o łóżeczko");
    EXPECT_EQ(lista(kPobytyAr, "", Zbuduj_filtr_pobyt_ar(true, "Rozliczone", false, "")), (std::set<int>{1}));
    EXPECT_EQ(lista(kPobytyAr, "", Zbuduj_filtr_pobyt_ar(true, "Nierozliczone", false, "")), (std::set<int>{2}));
    // Only "Rozliczone" selects settled stays; other text, even an unknown word, selects the
    // unsettled ones.
    EXPECT_EQ(lista(kPobytyAr, "", Zbuduj_filtr_pobyt_ar(true, "cokolwiek", false, "")), (std::set<int>{2}));
    EXPECT_EQ(lista(kPobytyAr, "", Zbuduj_filtr_pobyt_ar(false, "", true, "D'Art")), (std::set<int>{1}));
    EXPECT_EQ(lista(kPobytyAr, "", Zbuduj_filtr_pobyt_ar(false, "", true, "łóżeczko")), (std::set<int>{2}));
    // The two conditions are joined with "and": stay 1 is settled but from March, stay 2 is from
    // May but unsettled, so nothing is left.
    EXPECT_EQ(lista(kPobytyAr, "", Zbuduj_filtr_pobyt_ar(true, "Rozliczone", true, "2024-05")), (std::set<int>{}));
    EXPECT_EQ(lista(kPobytyAr, "", Zbuduj_filtr_pobyt_ar(false, "", false, "")), (std::set<int>{1, 2}));
}

// The dialog: OK stores the filter of the list it serves and refreshes that list only.
TEST_F(Filtry, DialogStoresFilterOfItsListAndRefreshesIt) {
    msg::MessageRecorder boxes;
    TFiltr okno;
    int odswiezone_fs = 0, odswiezone_kp = 0;
    // The callbacks hold references to local counters, so they are replaced with empty ones at the
    // end of the test; a later refresh would otherwise write to variables that are gone.
    Zarejestruj_odswiezanie_filtru("FS", [&] { ++odswiezone_fs; });
    Zarejestruj_odswiezanie_filtru("KP", [&] { ++odswiezone_kp; });
    // These filters are global and could still hold an earlier condition, so the test starts by
    // clearing them.
    Filtr_faktury.czysc();
    Filtr_kp.czysc();

    okno.FiltrujClick("FS");
    EXPECT_EQ(okno.windowTitle(), "Filtrowanie faktur sprzedaży");
    okno.Datownik1->setDate(QDate(2024, 3, 1));
    okno.Datownik2->setDate(QDate(2024, 3, 31));
    okno.Zmiana1();
    okno.Edit1->setText("12");
    // Leaving an amount field rewrites its text: 12 becomes 12,00, and below an empty field
    // becomes 0,00.
    okno.Zmiana_kw_1();
    EXPECT_EQ(okno.Edit1->text(), "12,00");
    okno.Edit3->setText("");
    okno.Zmiana_kw_2();
    EXPECT_EQ(okno.Edit3->text(), "0,00");
    okno.Button1Click();
    EXPECT_FALSE(okno.isVisible());
    EXPECT_EQ(odswiezone_fs, 1);
    EXPECT_TRUE(Filtr_faktury.tekst().contains("DATA_WST"));
    EXPECT_FALSE(Filtr_faktury.tekst().contains("2024"));  // values are bound, not written in
    const QString fs = Filtr_faktury.tekst();

    // A bad amount stops OK, even unticked: message, no filter changes, the dialog stays.
    okno.FiltrujClick("KP");
    // Zmiana_kw_2 is not called here, so the bad text reaches OK as it was typed.
    okno.Edit3->setText("abc,00");
    okno.Button1Click();
    EXPECT_EQ(boxes.texts(), QStringList{"\"abc,00\" nie jest prawidłową kwotą !"});
    EXPECT_TRUE(okno.isVisible());
    EXPECT_TRUE(Filtr_kp.pusty());
    EXPECT_EQ(odswiezone_kp, 0);

    // The same ticks now filter KP by its own date column; FS keeps its filter.
    okno.Edit3->setText("0,00");
    // The dialog keeps its fields and ticks between lists, so the dates set for FS apply here
    // without being entered again.
    okno.Button1Click();
    EXPECT_EQ(odswiezone_kp, 1);
    EXPECT_TRUE(Filtr_kp.tekst().contains("L_KASA.DATA"));
    EXPECT_EQ(Filtr_faktury.tekst(), fs);

    // No tick: the filter goes.
    okno.FiltrujClick("FS");
    // The date was the only tick left, so the filter becomes empty. The list is still refreshed,
    // which brings the hidden rows back.
    okno.CB1->setChecked(false);
    okno.Button1Click();
    EXPECT_TRUE(Filtr_faktury.pusty());
    EXPECT_EQ(odswiezone_fs, 2);
    Zarejestruj_odswiezanie_filtru("FS", {});
    Zarejestruj_odswiezanie_filtru("KP", {});
}

// The comma is the decimal sign and a point only groups thousands, so "1.234,5" gives 1234.50. The
// result has two decimals; a third one, as in "1,239", is refused rather than rounded, because
// rounding would silently move the end of a range. Empty text and stray letters throw as well.
TEST(Kwota_filtra, ExactDecimalsWithAPoint) {
    EXPECT_EQ(Kwota_filtra("200,50"), "200.50");
    EXPECT_EQ(Kwota_filtra("12,5"), "12.50");
    EXPECT_EQ(Kwota_filtra("-0,01"), "-0.01");
    EXPECT_EQ(Kwota_filtra("7"), "7.00");
    EXPECT_EQ(Kwota_filtra("1.234,5"), "1234.50");
    EXPECT_THROW(Kwota_filtra("1,239"), std::invalid_argument);
    EXPECT_THROW(Kwota_filtra("12a,00"), std::invalid_argument);
    EXPECT_THROW(Kwota_filtra(""), std::invalid_argument);
}

}  // namespace
