#include "tests/cash/KasaFixture.h"

#include "cash/Druk_kasy.h"
#include "cash/ui/Druk_kasy.h"
#include "cash/ui/Kasa.h"
#include "core/Sesja.h"
#include "core/Sortowanie_list.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Odswiezanie.h"
#include "main/Filtrowanie.h"
#include "main/Wyszukiwanie.h"
#include "platform/db/Trace.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "tests/support/ListaStronami.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

class Okna_kasy : public KasaTest {
protected:
    msg::MessageRecorder boxes;
    std::vector<report::Document> wydruki, podglady;

    void SetUp() override {
        KasaTest::SetUp();
        Rok_dokumentow = 2024;
        Sortowanie_kp = "CALY_NR_DK";
        Filtr_kp.czysc();
        Kp = new TKp;
        Kp->Dodawanie = Dodawanie_kp = new TDokument_kasy("KP", false);
        Kp->Edytowanie = Edytowanie_kp = new TDokument_kasy("KP", true);
        Kp->Usuwanie = Usuwanie_kp = new TUsuwanie_kasy("KP");
        Kp->Informowanie = Informowanie_kp = new TInformowanie_kasy("KP");
        Druk_kp = new TDruk_kasy("KP");
        Druk_kp->Drukuj = [this](const report::Document& d) { wydruki.push_back(d); };
        Druk_kp->Podglad = [this](const report::Document& d) { podglady.push_back(d); };
    }
    void TearDown() override {
        for (QWidget* w :
             std::initializer_list<QWidget*>{Dodawanie_kp, Edytowanie_kp, Usuwanie_kp, Informowanie_kp, Druk_kp, Kp})
            delete w;
        Dodawanie_kp = Edytowanie_kp = nullptr;
        Usuwanie_kp = nullptr;
        Informowanie_kp = nullptr;
        Druk_kp = nullptr;
        Kp = nullptr;
        Sposob_numeracji = "N";
        KasaTest::TearDown();
    }
    // The list's rows: the key column's values in the order shown.
    QList<int> rows() {
        QList<int> out;
        Kp->Query1.fetchAll();
        for (int i = 0; i < Kp->Query1.fetchedRows(); ++i)
            out << Kp->Query1.value(i, Kp->Query1.fieldIndex("ID_KASA")).toInt();
        return out;
    }
    static QString texts(const report::Document& d) {
        QStringList t;
        for (const auto& page : d.pages)
            for (const auto& item : page)
                if (item.kind == report::Item::Kind::Text) t << item.text;
        return t.join("|");
    }
    // Five pages of KP of 2024 beside KW and another year's KP: companies (one of a long name), guests
    // and neither, renamed after their documents; dates, amounts, titles and notes with ties and
    // empty values.
    void rejestr() {
        const int firma2 = insert(
            "insert into L_FIRMY (NAZWA_FI_1) values ('Ćma sp. z o.o. Przedsiębiorstwo Handlowo-Usługowe')", "ID_FI");
        const int gosc2 = insert("insert into L_GOSCIE (NAZWA_GO) values ('Żak Ewa')", "ID_GO");
        sql(QString(
                "execute block as declare i integer = 0; declare m integer; begin while (i < 360) do begin"
                " m = 1 + mod(:i * 5, 12);"
                " insert into L_KASA (TYP_DK, ROK, MIESIAC, DATA, NR_DK, CALY_NR_DK, ID_FI, ID_GO, WART, KOD_UZYT,"
                " TYTUL, UWAGI) values (iif(mod(:i, 9) = 4, 'KW', 'KP'), iif(mod(:i, 13) = 7, 2023, 2024), :m,"
                " iif(mod(:i, 31) = 0, null, '2024-' || lpad(:m, 2, '0') || '-' || lpad(1 + mod(:i * 7, 28), 2, '0')),"
                " 1 + mod(:i * 11, 40), (1 + mod(:i * 11, 40)) || '/2024',"
                " decode(mod(:i, 6), 0, %1, 1, %2, 2, 0, 3, 0, 4, null, 0), decode(mod(:i, 6), 2, %3, 3, %4, 0),"
                " iif(mod(:i, 17) = 0, null, mod(:i * 3, 25) * 10), iif(mod(:i, 2) = 0, 'ABC', 'XYZ'),"
                " iif(mod(:i, 11) = 0, null, iif(mod(:i, 4) = 0, 'Łapówka ', 'Zapłata ') || mod(:i, 6)),"
                " decode(mod(:i, 5), 0, '', 1, null, 'uwaga ' || mod(:i, 3))); i = i + 1; end end")
                .arg(firma)
                .arg(firma2)
                .arg(gosc)
                .arg(gosc2));
        sql("update L_FIRMY set NAZWA_FI_1 = 'Ąbc S.A.' where ID_FI = :F", {{"F", firma}});
        sql("update L_GOSCIE set NAZWA_GO = 'Nowak Łucja' where ID_GO = :G", {{"G", gosc}});
        Proc->IBTransaction1.commit();
        // The indexes weighed on these rows, as in a database that holds documents.
        sql("execute block as declare n varchar(63); begin for select trim(RDB$INDEX_NAME) from RDB$INDICES"
            " where RDB$RELATION_NAME = 'L_KASA' into :n do execute statement 'set statistics index ' || n; end");
        Proc->IBTransaction1.commit();
    }
    Firma_wybrana company() {
        Firma_wybrana f;
        f.id_fi = firma;
        f.nazwa = "Firma O'Brien";
        return f;
    }
};

TEST_F(Okna_kasy, CompanyAndGuestDocumentsStandInOneList) {
    const int f = cash("KP", "10", "2024-03-10", 1, {{"ID_FI", firma}});
    const int g = cash("KP", "20", "2024-03-11", 2, {{"ID_GO", gosc}});
    const int nikt = cash("KP", "30", "2024-03-12", 3);
    Proc->IBTransaction1.commit();
    Odswiez_kp();
    EXPECT_EQ(rows(), (QList<int>{f, g, nikt}));
    EXPECT_EQ(Kp->windowTitle(), "Dokumenty KP");
    Kp->Idz_do(g);
    EXPECT_EQ(Kp->Query1.asString("NAZWA"), "Kowalski Jan");
    Kp->Idz_do(nikt);
    EXPECT_EQ(Kp->Query1.asString("NAZWA"), "");
}

TEST_F(Okna_kasy, DateTitleSortsUpDownUpOnTheSameRowAndTheNumberFollowsTheMonths) {
    const int a = cash("KP", "1", "2024-03-10", 3);
    const int b = cash("KP", "1", "2024-03-10", 1);
    const int c = cash("KP", "1", "2024-01-05", 2);
    const int d = cash("KP", "1", "2024-02-01", 1);  // month 2: a monthly number again
    Proc->IBTransaction1.commit();
    Odswiez_kp();
    Kp->Idz_do(a);
    // One day's documents stand in the order they were entered.
    Kp->RxDBGrid1TitleBtnClick("DATA");
    EXPECT_EQ(Sortowanie_kp, "DATA");
    EXPECT_EQ(rows(), (QList<int>{c, d, a, b}));
    Kp->RxDBGrid1TitleBtnClick("DATA");
    EXPECT_EQ(Sortowanie_kp, "DATA DESC");
    EXPECT_EQ(rows(), (QList<int>{b, a, d, c}));
    Kp->RxDBGrid1TitleBtnClick("DATA");
    EXPECT_EQ(Sortowanie_kp, "DATA");
    EXPECT_EQ(rows(), (QList<int>{c, d, a, b}));
    EXPECT_EQ(Kp->Query1.asInt("ID_KASA"), a);

    Sposob_numeracji = "T";
    Kp->RxDBGrid1TitleBtnClick("CALY_NR_DK");
    EXPECT_EQ(Sortowanie_kp, "CALY_NR_DK");
    EXPECT_EQ(rows(), (QList<int>{c, d, b, a}));  // month, then number
    Sposob_numeracji = "N";
    Odswiez_kp();
    EXPECT_EQ(rows(), (QList<int>{b, d, c, a}));
}

TEST_F(Okna_kasy, FilterMatchingNothingShowsAnEmptyListAndItsStatus) {
    cash("KP", "10", "2024-03-10", 1, {{"ID_FI", firma}});
    Proc->IBTransaction1.commit();
    Ustawienia_filtra u;
    u.tekst = true;
    u.szukany = "nic takiego";
    u.kwota_od = u.kwota_do = "0";
    Filtr_kp.ustaw(Zbuduj_filtr("KP", u));
    Odswiez_kp();
    EXPECT_TRUE(Kp->Query1.isEmpty());
    EXPECT_EQ(Kp->Pasek_panel0->text(), "                Filtr aktywny");
    // Row actions do nothing on an empty list; a new document still works.
    Kp->EdytujClick();
    Kp->UsuwajClick();
    Kp->PodgladajClick();
    EXPECT_FALSE(Edytowanie_kp->isVisible());
    EXPECT_FALSE(Usuwanie_kp->isVisible());
    EXPECT_TRUE(podglady.empty());
    Filtr_kp.czysc();
    Odswiez_kp();
    EXPECT_EQ(Kp->Pasek_panel0->text(), "");
}

TEST_F(Okna_kasy, AddDialogSavesRefusesAndReleasesItsNumber) {
    cash("KP", "10", QDate::currentDate().toString("yyyy-MM-dd"), 1);
    Proc->IBTransaction1.commit();
    Kp->DodawajClick();
    ASSERT_TRUE(Dodawanie_kp->isVisible());
    EXPECT_EQ(Dodawanie_kp->Edit8->text(), "2");
    EXPECT_EQ(value("select KP from LOCK where KOD_UZYT = 'ABC'"), "2");
    EXPECT_EQ(Dodawanie_kp->Edit6->text(), "0,00");

    // No counterparty: the message, nothing written, the dialog stays.
    msg::guarded([&] { Dodawanie_kp->Button1Click(); });
    EXPECT_EQ(boxes.lastText(), "Musisz wybrać kontrahenta !");
    EXPECT_TRUE(Dodawanie_kp->isVisible());

    // A number of a saved document is told when the field is left.
    Dodawanie_kp->Edit8->setText("1");
    msg::guarded([&] { Dodawanie_kp->Zmiana_nr(); });
    EXPECT_EQ(boxes.lastText(), "Dokument KP o takim numerze już istnieje !!!");

    Dodawanie_kp->Wpisz_firme(company());
    Dodawanie_kp->Datownik1->setDate(QDate(2024, 3, 10));  // another year: a proposal of 2024
    EXPECT_EQ(Dodawanie_kp->Edit8->text(), "1");
    Dodawanie_kp->Edit8->setText("007");
    Dodawanie_kp->Edit6->setText("123,4");
    msg::guarded([&] { Dodawanie_kp->Zmiana(); });
    EXPECT_EQ(Dodawanie_kp->Edit6->text(), "123,40");
    Dodawanie_kp->Edit7->setText("Zaliczka 'A'");
    msg::guarded([&] { Dodawanie_kp->Button1Click(); });
    EXPECT_FALSE(Dodawanie_kp->isVisible());
    EXPECT_EQ(value("select NR_DK || ' ' || CALY_NR_DK || ' ' || WART || ' ' || ROK from L_KASA where ID_KASA = :ID",
                    {{"ID", Wybrany_kp}}),
              "7 007/2024 123.40 2024");
    EXPECT_EQ(value("select KP from LOCK where KOD_UZYT = 'ABC'"), "0");
    // The register stands on the new document; its print dialog is offered.
    EXPECT_EQ(Kp->Query1.asInt("ID_KASA"), Wybrany_kp);
    EXPECT_TRUE(Druk_kp->isVisible());

    // The close box releases the held number like "&Anuluj".
    Kp->DodawajClick();
    EXPECT_NE(value("select KP from LOCK where KOD_UZYT = 'ABC'"), "0");
    Dodawanie_kp->close();
    EXPECT_EQ(value("select KP from LOCK where KOD_UZYT = 'ABC'"), "0");
}

TEST_F(Okna_kasy, EditOfADocumentBoundToAStayChangesOnlyItsOwnFields) {
    const int id = cash("KP", "300", "2024-03-10", 4, {{"ID_PB", 12}, {"ID_GO", gosc}, {"ODB", "Gość"}});
    Proc->IBTransaction1.commit();
    Odswiez_kp();
    Kp->EdytujClick();
    ASSERT_TRUE(Edytowanie_kp->isVisible());
    EXPECT_EQ(Edytowanie_kp->windowTitle(), "Poprawianie dokumentu KP");
    EXPECT_FALSE(Edytowanie_kp->Button3->isEnabled());
    EXPECT_FALSE(Edytowanie_kp->Edit6->isEnabled());
    EXPECT_EQ(Edytowanie_kp->Edit1->text(), "Kowalski Jan");
    EXPECT_EQ(Edytowanie_kp->Edit6->text(), "300,00");
    Edytowanie_kp->Edit6->setText("1,00");
    Edytowanie_kp->Edit8->setText("9");
    Edytowanie_kp->Datownik1->setDate(QDate(2024, 4, 1));
    Edytowanie_kp->Edit7->setText("Nowy");
    Edytowanie_kp->Edit9->setText("Uwaga");
    msg::guarded([&] { Edytowanie_kp->Button1Click(); });
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(value("select WART || ' ' || ID_GO || ' ' || KOD_UZYT || ' ' || ODB || ' ' || NR_DK || ' ' || DATA "
                    "|| ' ' || TYTUL || ' ' || UWAGI from L_KASA where ID_KASA = :ID",
                    {{"ID", id}}),
              QString("300.00 %1 XYZ Gość 9 2024-04-01 Nowy Uwaga").arg(gosc));
    EXPECT_EQ(Wybrany_kp, id);
    EXPECT_TRUE(Druk_kp->isVisible());
}

TEST_F(Okna_kasy, DeleteAndShowWorkOnTheRowTheyWereOpenedFor) {
    sql("insert into L_ZALEG (ID_DOK, TYP_NZ, WART_ZAL) values (70, 'N', 100)");
    const int id = cash("KP", "40", "2024-03-10", 1, {{"ID_DOK", 70}, {"ID_FI", firma}});
    const int inny = cash("KP", "5", "2024-03-11", 2);
    Proc->IBTransaction1.commit();
    Odswiez_kp();
    Kp->Idz_do(id);
    Kp->InformujClick();
    EXPECT_EQ(Informowanie_kp->Label12->text(), "1");  // the bare number
    EXPECT_EQ(Informowanie_kp->Edit1->text(), "Firma O'Brien");
    EXPECT_EQ(Informowanie_kp->Edit6->text(), "40,00");
    Kp->UsuwajClick();
    EXPECT_EQ(Usuwanie_kp->windowTitle(), "Usuwanie dokumentu KP");
    Kp->Idz_do(inny);  // the selection moves meanwhile
    msg::guarded([&] { Usuwanie_kp->Button1Click(); });
    EXPECT_FALSE(Usuwanie_kp->isVisible());
    EXPECT_EQ(Wybrany_kp, 0);
    EXPECT_EQ(value("select count(*) from L_KASA where ID_KASA = :ID", {{"ID", id}}), "0");
    EXPECT_EQ(value("select count(*) from L_KASA where ID_KASA = :ID", {{"ID", inny}}), "1");
    EXPECT_EQ(value("select WART_ZAL from L_ZALEG where ID_DOK = 70"), "140.00");
}

// The PDF file of every kind's printout is named by the kind and the document's number (never by
// its key or a count) and the day of printing; a document deleted meanwhile by its kind alone.
TEST_F(Okna_kasy, PrintoutFileCarriesTheKindAndTheNumber) {
    std::vector<std::pair<int, QString>> dokumenty;
    for (const char* typ : {"KP", "KW", "BP", "BW"}) {
        cash(typ, "1", "2026-01-05", 1);  // a first document of the kind, not printed
        dokumenty.push_back({cash(typ, "10", "2026-02-03", 7, {{"ID_FI", firma}}), typ});
    }
    Proc->IBTransaction1.commit();
    Stanowisko s = st();
    for (const auto& [id, typ] : dokumenty) {
        SCOPED_TRACE(typ.toStdString());
        EXPECT_NE(id, 7);
        EXPECT_EQ(Dokument_kasowy_do_druku(s, typ, id, "2026-07-01").fileName, typ + "_7-2026_2026-07-01.pdf");
    }
    EXPECT_EQ(Dokument_kasowy_do_druku(s, "KP", 99999, "2026-07-01").fileName, "KP_2026-07-01.pdf");
}

TEST_F(Okna_kasy, PrintOfACompanyKpInCopiesAndItsPreview) {
    const int id = cash("KP", "123.4", "2024-03-10", 1, {{"ID_FI", firma}, {"TYTUL", "Pokój 'A'"}});
    Proc->IBTransaction1.commit();
    Odswiez_kp();
    Kp->DrukujClick();
    ASSERT_TRUE(Druk_kp->isVisible());
    EXPECT_EQ(Druk_kp->windowTitle(), "Drukowanie dokumentu KP");
    Druk_kp->CSpinEdit1->setValue(3);
    msg::guarded([&] { Druk_kp->Button1Click(); });
    EXPECT_FALSE(Druk_kp->isVisible());
    ASSERT_EQ(wydruki.size(), 3u);  // three separate jobs
    const QString t = texts(wydruki[0]);
    for (const char* s : {"KP nr  1/2024", "**123,40**", "sto dwadzieścia trzy zł", " czterdzieści gr", "DOWÓD WPŁATY",
                          "Firma O'Brien", "Pokój 'A'", "Hotel Pod Lipą", "Od kogo:", "Winien:"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    EXPECT_EQ(wydruki[0].pageCount(), 1);
    EXPECT_EQ(Wybrany_kp, id);

    // The preview ignores the copies and leaves the print mode at 0.
    Kp->PodgladajClick();
    EXPECT_EQ(podglady.size(), 1u);
    EXPECT_EQ(wydruki.size(), 3u);
    EXPECT_EQ(Tryb_wydruku, 0);
    EXPECT_FALSE(Druk_kp->isVisible());
}

TEST_F(Okna_kasy, ReservationsAndStaysOpenTheRealPrintDialog) {
    const int id = cash("KP", "50", "2024-03-10", 1, {{"ID_REZ", 3}, {"ID_GO", gosc}});
    Proc->IBTransaction1.commit();
    Druk_kasy_okien druk;
    Ustaw_druk_kasy(&druk);
    Druk_kasy()->Pokaz_druk("KP", id);
    Ustaw_druk_kasy(nullptr);
    EXPECT_EQ(Wybrany_kp, id);
    ASSERT_TRUE(Druk_kp->isVisible());
    msg::guarded([&] { Druk_kp->Button1Click(); });
    ASSERT_EQ(wydruki.size(), 1u);
    EXPECT_TRUE(texts(wydruki[0]).contains("Kowalski Jan"));
}

// A find over the kept texts and their pieces hits what the joined columns hit: a text across two
// columns, the counterparty of either kind, Polish letters in either case; a renamed company and
// a renamed guest are found by the new name only.
TEST_F(Okna_kasy, FindOverTheKeptTextsHitsWhatTheJoinedColumnsHit) {
    EXPECT_EQ(Znajdz_kod_szukania("KP")->kolumny, Kolumny_szukania_kasy);
    // 600 others first: the documents sought lie past the rows a find looks at along the index.
    sql("execute block as declare i integer = 0; begin while (i < 600) do begin"
        " insert into L_KASA (TYP_DK, ROK, MIESIAC, DATA, NR_DK, CALY_NR_DK, WART, TYTUL)"
        " values ('KP', 2024, 1, '2024-01-02', :i + 1, (:i + 1) || '/2024', 1, 'inne'); i = i + 1; end end");
    const int f = cash("KP", "10", "2024-03-10", 1001, {{"ID_FI", firma}, {"TYTUL", "Zaliczka"}});
    const int g = cash("KP", "20", "2024-03-11", 1002, {{"ID_GO", gosc}, {"UWAGI", "Uwaga"}, {"ODB", "Odbiorca"}});
    const int fg = cash("KP", "30", "2024-03-12", 1003, {{"ID_FI", firma}, {"ID_GO", gosc}});
    const int nikt = cash("KP", "40", "2024-03-13", 1004, {{"TYTUL", "Żółw"}});
    cash("KW", "50", "2024-03-13", 1005, {{"ID_FI", firma}});  // another register
    Proc->IBTransaction1.commit();

    data::DataSet joined(Proc->IBDatabase1, Proc->IBTransaction1);  // the columns themselves
    auto hits = [](data::DataSet& list, const QString& text) {
        const QString wanted = text.toUpper();
        auto matches = [&](const std::vector<QVariant>& v) {
            QString t;
            for (const QVariant& x : v) t += x.toString();
            return t.toUpper().contains(wanted);
        };
        QList<int> keys;
        for (int at = list.find(Kolumny_szukania_kasy, text, matches, 0); at >= 0;
             at = list.find(Kolumny_szukania_kasy, text, matches, at + 1))
            keys << list.value(at, list.fieldIndex("ID_KASA")).toInt();
        return keys;
    };
    auto check = [&](const std::vector<std::pair<const char*, QList<int>>>& cases) {
        Odswiez_kp();
        const QString where = Gdzie_listy(Warunek_listy_kasy);
        joined.setList(Lista_kasy_z + where, "NR_DK", "ID_KASA");
        joined.setLean(Lista_kasy_z + where);
        joined.bind({{"TYP_DK", "KP"}, {"ROK", 2024}});
        joined.open();
        for (const auto& [text, expected] : cases) {
            SCOPED_TRACE(text);
            const QString t = QString::fromUtf8(text);
            EXPECT_EQ(hits(Kp->Query1, t), expected);
            EXPECT_EQ(hits(joined, t), expected);
        }
    };
    check({
        {"o'brien", {f, fg}},
        {"KRAKÓWDŁUGA", {f, fg}},  // city into street
        {"45100", {f, fg}},        // tax number into document number
        {"łódźkrót", {g}},         // the guest's city into street
        {"kowalski", {g}},         // a company document names no guest
        {"10zalicz", {f}},         // date into title
        {"uwagaodb", {g}},         // notes into payer
        {"żółw", {nikt}},
        {"ŻÓŁ", {nikt}},
        {"1004/2024", {nikt}},
        {"ki", {g}},
        {"xyz", {}},
    });

    sql("update L_FIRMY set NAZWA_FI_1 = 'Nowa Spółka' where ID_FI = :F", {{"F", firma}});
    sql("update L_GOSCIE set NAZWA_GO = 'Zielińska Ewa' where ID_GO = :G", {{"G", gosc}});
    Proc->IBTransaction1.commit();
    check({
        {"nowa spółka", {f, fg}},
        {"o'brien", {}},
        {"zielińska", {g}},
        {"kowalski", {}},
    });
}

// Read in pages, forwards and backwards, the register gives the rows of its plain statement in the
// same order for every title both ways, in the yearly and the monthly numbering; the kept name keys
// are the joined names' first 40 letters.
TEST_F(Okna_kasy, PagedRegisterMatchesThePlainStatementForEveryTitle) {
    rejestr();
    EXPECT_EQ(
        value("select count(*) from L_KASA K left join L_FIRMY F on K.ID_FI <> 0 and F.ID_FI = K.ID_FI"
              " left join L_GOSCIE G on K.ID_FI = 0 and G.ID_GO = K.ID_GO where K.S_KONTR is distinct from"
              " substring(coalesce(case when K.ID_FI <> 0 then F.NAZWA_FI_1 else G.NAZWA_GO end, '') from 1 for 40)"
              " or K.S_NR_MIES <> K.MIESIAC * 10000000000 + K.NR_DK"),
        "0");
    for (const char* sposob : {"N", "T"}) {
        Sposob_numeracji = sposob;
        for (const ui::GridColumn& k : Kp->Opis().kolumny) {
            for (const QString kierunek : {"", " DESC"}) {
                const QString sortowanie = k.field + kierunek;
                SCOPED_TRACE((QString(sposob) + " " + sortowanie).toStdString());
                const QList<qint64> oczekiwane = testlist::plain(
                    Proc->IBDatabase1, Proc->IBTransaction1,
                    "select * from (" + Lista_kasy_z + " where L_KASA.TYP_DK = 'KP' and L_KASA.ROK = 2024) order by " +
                        Sortowanie_kasy(sortowanie, Sposob_numeracji) + ", ID_KASA" + kierunek,
                    "ID_KASA");
                ASSERT_EQ(oczekiwane.size(), 295);
                Sortowanie_kp = sortowanie;
                Odswiez_kp();
                ASSERT_TRUE(Kp->Query1.isList());
                EXPECT_EQ(testlist::forwards(Kp->Query1, "ID_KASA"), oczekiwane);
                Odswiez_kp();
                EXPECT_EQ(testlist::backwards(Kp->Query1, "ID_KASA"), oczekiwane);
            }
        }
    }
}

// The register's reads for every title both ways (its first page, its last page read backwards, a
// row placed by counting from the nearer end and the rows around it) walk an index of its kind and
// year in the order shown: none sorts the year's documents.
TEST_F(Okna_kasy, RegisterReadsItsPagesAlongTheIndexesOfEveryTitle) {
    rejestr();
    for (const ui::GridColumn& k : Kp->Opis().kolumny) {
        for (const QString kierunek : {"", " DESC"}) {
            const QString sortowanie = k.field + kierunek;
            const qint64 blisko_konca =
                testlist::plain(Proc->IBDatabase1, Proc->IBTransaction1,
                                "select * from (" + Lista_kasy_z +
                                    " where L_KASA.TYP_DK = 'KP' and L_KASA.ROK = 2024) order by " +
                                    Sortowanie_kasy(sortowanie, Sposob_numeracji) + ", ID_KASA" + kierunek,
                                "ID_KASA")
                    .at(150);
            Sortowanie_kp = sortowanie;
            std::vector<db::TracedStatement> zapis;
            {
                db::Trace trace;
                Odswiez_kp();
                Kp->KoniecClick();
                ASSERT_TRUE(Kp->Idz_do(blisko_konca));
                zapis = trace.statements();
            }
            int czytane = 0;
            for (const db::TracedStatement& t : zapis) {
                if (!t.cursor || !t.sql.contains("from L_KASA")) continue;
                db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
                q.setSql(t.sql);
                const QString plan = q.plan();
                SCOPED_TRACE((sortowanie + ": " + t.sql.right(160) + "\n" + plan).toStdString());
                // A range of the empty values sorts only its own rows.
                if (!t.sql.contains(" is null)")) EXPECT_FALSE(plan.contains("SORT"));
                ++czytane;
            }
            EXPECT_GE(czytane, 4) << sortowanie.toStdString();
        }
    }
}

// Another workstation saves a document that sorts before the current row: the refresh on its
// event shows it, counts it and keeps the current document.
TEST_F(Okna_kasy, RefreshAfterAnotherWorkstationsSaveKeepsTheCurrentRow) {
    sql("execute block as declare i integer = 0; begin while (i < 300) do begin"
        " insert into L_KASA (TYP_DK, ROK, MIESIAC, DATA, NR_DK, CALY_NR_DK, WART)"
        " values ('KP', 2024, 1, '2024-01-02', :i + 1, (:i + 1) || '/2024', 1); i = i + 1; end end");
    Proc->IBTransaction1.commit();
    TOdswiezanie odswiezanie(Proc);
    Kp->Powiaz(&odswiezanie);
    Kp->show();
    Odswiez_kp();
    const int biezacy = value("select ID_KASA from L_KASA where NR_DK = 250").toInt();
    ASSERT_TRUE(Kp->Idz_do(biezacy));
    ASSERT_EQ(Kp->Query1.currentRow(), 249);
    ASSERT_TRUE(testdb::runInOtherProcess(path,
                                          "insert into L_KASA (TYP_DK, ROK, MIESIAC, DATA, NR_DK, CALY_NR_DK, WART)"
                                          " values ('KP', 2024, 1, '2024-01-02', 0, '0/2024', 1)"));
    odswiezanie.IBEvents1EventAlert("KASA");
    EXPECT_EQ(Kp->Query1.asInt("ID_KASA"), biezacy);
    EXPECT_EQ(Kp->Query1.currentRow(), 250);
    EXPECT_EQ(Kp->Query1.fetchAll(), 301);
    EXPECT_EQ(Kp->Query1.value(0, Kp->Query1.fieldIndex("CALY_NR_DK")).toString(), "0/2024");
    // The kept count follows a delete and a move to another year.
    sql("delete from L_KASA where NR_DK = 1");
    sql("update L_KASA set ROK = 2023 where NR_DK = 2");
    Proc->IBTransaction1.commit();
    Odswiez_kp();
    EXPECT_EQ(Kp->Query1.fetchAll(), 299);
    EXPECT_EQ(value(Licznik_listy_kasy("KP", 2023)), "1");
    Kp->hide();
}

}  // namespace
