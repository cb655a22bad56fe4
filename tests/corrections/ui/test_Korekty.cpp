// The correction windows: a new sales correction from the pick of the invoice through the contents
// window and the line dialog to the refund message and the print dialog; the list's payment history;
// the purchase invoice list's pick and payment history.
#include "core/Procedury.h"
#include "core/Sesja.h"
#include "core/Sortowanie_list.h"
#include "core/Ustawienia.h"
#include "core/Ustawienia_dokumentow.h"
#include "core/Ustawienia_pobytow.h"
#include "core/ui/Kalkulator.h"
#include "core/ui/Uprawnienia.h"
#include "core/ui/Usuwanie.h"
#include "corrections/ui/Korekty.h"
#include "documents/Paragony.h"
#include "documents/ui/Faktury.h"
#include "documents/ui/Faktury_zakupu.h"
#include "main/ui/Filtrowanie.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>

#include <tuple>

namespace {

// Runs the correction windows against a test database, with the tests calling the button and cell
// handlers directly and then reading the controls and the stored rows. The windows are global
// pointers through which they reach each other: the form opens the contents window, that one opens
// the line dialog, and the results travel back the same way on save and close. Hence the set-up
// builds them after the settings and the data, and the tear-down deletes them before the base
// fixture ends.
class OknaKorekt : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The user, the year, the sort orders, the filters and the numbering are globals that
        // outlive a test, so each test sets them anew. Without that a filter or a sort order left
        // by one test would change the rows the next one sees.
        Kod_uzytkownika = "ABC";
        Rok_dokumentow = QDate::currentDate().year();
        Sortowanie_korekty_fs = Sortowanie_korekty_fz = Sortowanie_faktury_za = "CALY_NR";
        Filtr_korekty_fs.czysc();
        Filtr_korekty_fz.czysc();
        Filtr_faktury_za.czysc();
        Ujemne_stany = "T";
        Sposob_numeracji = "N";
        Dane_karty_wymagane = "N";
        firma = wstaw("insert into L_FIRMY (NAZWA_FI_1) values ('Hotelarz')", "ID_FI");
        // The shared starting point is a sales invoice number 7 of the documents' year worth
        // 200,00. Its single line is 2 x 100,00 at rate 0 with code D, so header and line agree,
        // and one piece less means a correction of exactly -100,00.
        faktura = wstaw(QStringLiteral("insert into L_DOKUMENTY (TYP_DOK, ROK, MIESIAC, NR_DOK, CALY_NR, ID_FI, "
                                       "DATA_WST, DATA_SPR, CENA_WST, WART_NU, WART_VU, WART_BU) values ('FS', %1, 1, "
                                       "7, '7/%1', %2, '%1-01-05', '%1-01-05', 'N', 200, 0, 200)")
                            .arg(Rok_dokumentow)
                            .arg(firma),
                        "ID_DOK");
        wstaw(QStringLiteral("insert into L_POZDOK (ID_DOK, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB, KOD_VAT, VAT_P, "
                             "WART_NU, WART_VU, WART_BU) values (%1, 1, 0, 2, 100, 100, 'D', 0, 200, 0, 200)")
                  .arg(faktura),
              "ID_POZDOK");
        // Only the windows that nearly all tests share are made here. The edit forms, the purchase
        // forms and the purchase lists stay null until a test that needs them assigns the global,
        // and then the tear-down owns them.
        Kor_fs = new TKor_fs;
        Zawart_kor = new TZawart_kor;
        Korekta = new TKorekta;
        Dodawanie_kfs = new TFormularz_kor(Typ_kfs, TFormularz_kor::Nowa);
        Informowanie_kfs = new TFormularz_kor(Typ_kfs, TFormularz_kor::Informacja);
        Druk_fa_kor = new TDruk_fa_kor;
        // Replaces the printer by a recorder: nothing is printed, and a test reads from wydruki
        // how many documents went out and how many pages each had. The function holds this
        // fixture, so the window must not outlive it.
        Druk_fa_kor->Drukarka = [this](const report::Document& d) { wydruki.push_back(d.pageCount()); };
        Hist_pl = new THist_pl;
        Usuw = new TUsuw;
    }
    void TearDown() override {
        // Deleting a null pointer does nothing, so windows a test never made may stand in this
        // list. A new global window has to be added both here and to the resets below, or it leaks
        // or leaves a dangling pointer for the next test.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 Dodawanie_kfs, Edytowanie_kfs, Informowanie_kfs, Dodawanie_kfz, Edytowanie_kfz, Informowanie_kfz,
                 Korekta, Zawart_kor, Druk_fa_kor, Hist_pl, Usuw, Kor_fs, Kor_fz, Faktury_za})
            delete w;
        Dodawanie_kfs = Edytowanie_kfs = Informowanie_kfs = nullptr;
        Dodawanie_kfz = Edytowanie_kfz = Informowanie_kfz = nullptr;
        Kor_fz = nullptr;
        Korekta = nullptr;
        Zawart_kor = nullptr;
        Druk_fa_kor = nullptr;
        Hist_pl = nullptr;
        Usuw = nullptr;
        Kor_fs = nullptr;
        Faktury_za = nullptr;
        DbTest::TearDown();
    }
    // Runs one statement with "returning" and the key column appended, commits it and returns the
    // key, so the windows find the row already stored. The statement must therefore end where a
    // returning clause may follow. Updates and deletes go through it as well; their callers need
    // only the write and ignore the result.
    static int wstaw(const QString& s, const char* klucz) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s + " returning " + klucz);
        q.execute();
        const int id = int(q.asInt(klucz));
        Proc->IBTransaction1.commit();
        return id;
    }
    // Returns the first column of each row, trimmed, since fixed-length character columns come
    // back padded with blanks. The loop tests isEmpty before the first row and next after it, so
    // an empty result gives an empty list. The transaction stays open; the next call of either
    // helper goes on in it.
    static QStringList kolumna(const QString& s) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s);
        q.open();
        QStringList out;
        for (bool row = !q.isEmpty(); row; row = q.next()) out << q.asString(q.fieldName(0)).trimmed();
        return out;
    }
    // An empty result reads as 0, because value(0) of an empty list is an empty text. A number
    // with decimals, such as "12.30", also converts to 0, so queries meant for this helper must
    // return whole numbers.
    static qint64 liczba(const QString& s) { return kolumna(s).value(0).toLongLong(); }
    int firma = 0, faktura = 0;
    std::vector<int> wydruki;
};

// The line dialog shows VAT rates as the lists do, each with its code: the line's rate before and
// after, and every rate of the box; a rate chosen from the box, or a code typed in, becomes the
// line's code and rate after the correction; a code without a rate is refused.
TEST_F(OknaKorekt, LineDialogShowsVatRatesWithTheirCodes) {
    msg::MessageRecorder boxes;
    Dodawanie_kfs->Przygotuj();
    Dodawanie_kfs->Wybrana_faktura(faktura);
    Dodawanie_kfs->Button4Click();
    ASSERT_TRUE(Zawart_kor->isVisible());
    // Koryguj works on the current row of the grid, so the row has to be made current first. The
    // tests do this before each opening of the line dialog.
    Zawart_kor->DBGrid1->setCurrentCell(0, 0);
    Zawart_kor->Koryguj();
    ASSERT_TRUE(Korekta->isVisible());
    EXPECT_EQ(Korekta->Przed[3]->text(), "0,00 (D)");
    EXPECT_EQ(Korekta->Wybor1->currentText(), "0,00 (D)");
    QStringList pozycje;
    for (int i = 0; i < Korekta->Wybor1->count(); ++i) pozycje << Korekta->Wybor1->itemText(i);
    for (const char* t : {"23,00 (A)", "8,00 (B)", "5,00 (C)", "0,00 (D)", "zw. (Z)", "ex (X)"})
        EXPECT_TRUE(pozycje.contains(t)) << t << " in " << pozycje.join(", ").toStdString();
    // Each case holds the text entered, the code and rate the line must take, and the text the box
    // must then show. The second one shows the normalising: a bare "a" becomes code A at 23 and is
    // displayed as "23,00 (A)".
    const std::tuple<QString, QString, double, QString> wybory[] = {
        {"8,00 (B)", "B", 8, "8,00 (B)"},  // chosen from the box
        {"a", "A", 23, "23,00 (A)"},       // typed
        {"zw. (Z)", "Z", 0, "zw. (Z)"},
    };
    for (const auto& [wpisane, kod, stawka, pokazane] : wybory) {
        SCOPED_TRACE(wpisane.toStdString());
        // Setting the text does not by itself run the check, so the handler is called as if the
        // field had been left. It runs guarded, which turns a refusal into a message that the
        // recorder collects instead of an exception that ends the test.
        Korekta->Wybor1->setEditText(wpisane);
        msg::guarded([] { Korekta->Zmiana_kod_vat_3(); });
        EXPECT_EQ(Korekta->Korygowana_pozycja.l.kod_vat[2], kod);
        EXPECT_EQ(Korekta->Korygowana_pozycja.l.vat_p[2], stawka);
        EXPECT_EQ(Korekta->Wybor1->currentText(), pokazane);
        EXPECT_EQ(Korekta->Przed[3]->text(), "0,00 (D)");
    }
    // No rate has the code Q, so the line keeps what it had. The "Z" expected below is the result
    // of the last case in the table above; reordering the cases changes it.
    Korekta->Wybor1->setEditText("Q");
    msg::guarded([] { Korekta->Zmiana_kod_vat_3(); });
    EXPECT_EQ(boxes.texts(), QStringList{"Zła stawka VAT !!!"});
    EXPECT_EQ(Korekta->Korygowana_pozycja.l.kod_vat[2], "Z");
    Korekta->close();
    Zawart_kor->close();
}

TEST_F(OknaKorekt, NewSalesCorrectionLoweringTheInvoiceByACashRefund) {
    msg::MessageRecorder boxes;
    bool lista_faktur = false;
    // Przygotuj asks for the invoice list through this hook, and the form stays hidden until an
    // invoice is handed to Wybrana_faktura. Here the hook only notes the call, and the test then
    // does the picking itself.
    Dodawanie_kfs->Pokaz_faktury = [&] { lista_faktur = true; };
    Dodawanie_kfs->Przygotuj();
    EXPECT_TRUE(lista_faktur);
    EXPECT_FALSE(Dodawanie_kfs->isVisible());
    EXPECT_EQ(Dodawanie_kfs->Wybor1->count(), 3);

    Dodawanie_kfs->Wybrana_faktura(faktura);
    ASSERT_TRUE(Dodawanie_kfs->isVisible());
    EXPECT_EQ(Dodawanie_kfs->Label24->text(), QString("7/%1").arg(Rok_dokumentow));
    // In Suma the first index is the state before, the change and the state after, and the last
    // column is the gross value. With nothing corrected yet, the state after equals the invoice's
    // 200,00.
    EXPECT_EQ(Dodawanie_kfs->Suma[2][2]->text(), "200,00");

    // The line dialog: after quantity 1 of 2; the contents window's change row follows the save.
    Dodawanie_kfs->Button4Click();
    ASSERT_TRUE(Zawart_kor->isVisible());
    // Tag tells the contents window which form opened it: 1 for a new sales correction and 3 for
    // its information view, 4, 5 and 6 for a new, edited and shown purchase correction.
    EXPECT_EQ(Zawart_kor->Tag, 1);
    ASSERT_EQ(Zawart_kor->DBGrid1->rowCount(), 1);
    Zawart_kor->DBGrid1->setCurrentCell(0, 0);
    Zawart_kor->Koryguj();
    ASSERT_TRUE(Korekta->isVisible());
    EXPECT_EQ(Korekta->Przed[5]->text(), "200,00");
    Korekta->Edit2->setText("1");
    // The handler turns the quantity after into the change: 1 - 2 = -1, and -1 x 100,00 = -100,00.
    // Edit1 holds the change and Edit2 the quantity after, and each follows the other.
    Korekta->Zmiana_ilosc_3();
    EXPECT_EQ(Korekta->Edit1->text(), "-1");
    EXPECT_EQ(Korekta->Label18->text(), "-100,00");
    Korekta->Button1Click();
    EXPECT_EQ(Zawart_kor->Suma[1][2]->text(), "-100,00");

    // Closing the contents hands the totals back: a refund, in cash today paid at once.
    Zawart_kor->close();
    EXPECT_EQ(Dodawanie_kfs->Suma[1][2]->text(), "-100,00");
    EXPECT_EQ(Dodawanie_kfs->Label12->text(), "Do zwrotu:");
    EXPECT_EQ(Dodawanie_kfs->Label20->text(), "100,00");
    EXPECT_EQ(Dodawanie_kfs->Edit6->text(), "100,00");
    EXPECT_EQ(Dodawanie_kfs->Label21->text(), "0,00");

    // A card cannot take the refund: nothing written.
    Dodawanie_kfs->Wybor1->setCurrentText("karta");
    // The refusal comes before any write, so the count of corrections below must still be 0 and
    // the form can be used again with another form of payment.
    msg::guarded([] { Dodawanie_kfs->Button1Click(); });
    EXPECT_TRUE(boxes.texts().contains("Nie można dokonać zwrotu na kartę płatniczą !"));
    EXPECT_EQ(kolumna("select count(*) from L_DOKUMENTY where TYP_DOK = 'KFS'"), QStringList{"0"});

    boxes.clear();
    Dodawanie_kfs->Wybor1->setCurrentText("gotówka");
    // The list is opened before the save, so that the save has a live list to bring onto the new
    // correction; the checks on Query1 further down depend on it.
    Kor_fs->Odswiez();
    Dodawanie_kfs->Button1Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Należy zwrócić klientowi 100,00 zł !"});
    EXPECT_FALSE(Dodawanie_kfs->isVisible());
    EXPECT_TRUE(Druk_fa_kor->isVisible());
    EXPECT_EQ(Druk_fa_kor->CSpinEdit1->value(), 2);
    // The dialog proposes two copies of a sales correction. They go to the printer as one
    // document, so the recorder holds a single entry with two pages and not two entries.
    Druk_fa_kor->Button1Click();
    EXPECT_EQ(wydruki, std::vector<int>{2});

    // The list stands on the new correction; its payment history shows the refund.
    ASSERT_FALSE(Kor_fs->Query1.isEmpty());
    EXPECT_EQ(int(Kor_fs->Query1.asInt("ID_DOK")), Wybrana_korekta_fs);
    const QString nr = Kor_fs->Query1.asString("CALY_NR").trimmed();
    Kor_fs->PlatnosciClick();
    EXPECT_EQ(Hist_pl->Label1->text(), "KFS " + nr + "       Wartość: -100,00 zł");
    ASSERT_EQ(Hist_pl->Siatka->rowCount(), 1);
    EXPECT_EQ(Hist_pl->Siatka->item(0, 0)->text(), "KW");

    // The information view shows it read-only; its contents open no line dialog.
    Kor_fs->InformujClick();
    ASSERT_TRUE(Informowanie_kfs->isVisible());
    EXPECT_EQ(Informowanie_kfs->Edit8->text(), nr);
    EXPECT_EQ(Informowanie_kfs->Label12->text(), "Do zwrotu:");
    EXPECT_EQ(Informowanie_kfs->Edit6->text(), "100,00");
    Informowanie_kfs->Button4Click();
    EXPECT_EQ(Zawart_kor->Tag, 3);
    // The dialog is closed first, so that finding it hidden after Koryguj shows that the
    // information view did not open it.
    Korekta->close();
    Zawart_kor->DBGrid1->setCurrentCell(0, 0);
    Zawart_kor->Koryguj();
    EXPECT_FALSE(Korekta->isVisible());
}

// The list shows the corrections of the documents' year only.
TEST_F(OknaKorekt, ListShowsTheDocumentsYearOnly) {
    // Both corrections carry the same issue date, 30 December of the year before, and differ only
    // in ROK. A list that chose its rows by the date would treat them alike and fail here.
    for (int rok : {Rok_dokumentow, Rok_dokumentow - 1})
        wstaw(QStringLiteral("insert into L_DOKUMENTY (TYP_DOK, ROK, NR_DOK, CALY_NR, ID_KOR, DATA_WST, WART_BU) "
                             "values ('KFS', %1, 1, '1/%1', %2, '%3-12-30', -50)")
                  .arg(rok)
                  .arg(faktura)
                  .arg(Rok_dokumentow - 1),
              "ID_DOK");
    Kor_fs->Odswiez();
    // Going to the end and then to the beginning lands on the same number, which shows that the
    // other year's row is neither the last nor the first one of the list.
    Kor_fs->KoniecClick();
    EXPECT_EQ(Kor_fs->Query1.asString("CALY_NR").trimmed(), QString("1/%1").arg(Rok_dokumentow));
    Kor_fs->PoczatekClick();
    EXPECT_EQ(Kor_fs->Query1.asString("CALY_NR").trimmed(), QString("1/%1").arg(Rok_dokumentow));
}

// The list in every order it is sorted by (number, issue date, company; both ways) shows the rows
// and order of the plain statement: ties of a date and of a company's name, corrections without a
// company, another year's corrections and other kinds left out. A title click on the last row keeps
// it current; the list with no filter reads its order and its count without the joins.
TEST_F(OknaKorekt, TheListShowsThePlainOrderInEverySortAndKeepsTheRowOnATitleClick) {
    const int rok = Rok_dokumentow;
    // Companies 101 to 104 get the names "Firma 1", "Firma 2", "Firma 0" and null. Corrections
    // 1001 to 1150 follow, every tenth a KFZ and every thirteenth of the year before. Twenty dates
    // and few companies give many ties, and each fourth document has company 0. Number 101, for
    // example, belongs to company 101, named "Firma 1".
    Wykonaj_sql(QString("execute block as declare i integer = 1; begin"
                        " while (i <= 4) do begin insert into L_FIRMY (ID_FI, NAZWA_FI_1, DETAL) values (100 + :i,"
                        " iif(:i = 4, null, 'Firma ' || mod(:i * 7, 3)), 'N'); i = i + 1; end"
                        " i = 1; while (i <= 150) do begin"
                        " insert into L_DOKUMENTY (ID_DOK, TYP_DOK, ROK, MIESIAC, NR_DOK, CALY_NR, DATA_WST, ID_FI,"
                        " KOD_UZYT) values (1000 + :i, iif(mod(:i, 10) = 0, 'KFZ', 'KFS'), iif(mod(:i, 13) = 0,"
                        " %1 - 1, %1), 1 + mod(:i, 12), :i, '' || :i, dateadd(mod(:i, 20) day to date '%1-01-01'),"
                        " iif(mod(:i, 4) = 0, 0, 100 + mod(:i, 5)), 'ABC'); i = i + 1; end end")
                    .arg(rok));
    Proc->IBTransaction1.commit();
    for (const QString sort :
         {"CALY_NR", "CALY_NR DESC", "DATA_WST", "DATA_WST DESC", "NAZWA_FI_1", "NAZWA_FI_1 DESC"}) {
        SCOPED_TRACE(sort.toStdString());
        const bool desc = sort.endsWith("DESC");
        const QString column = QString(sort).remove(" DESC");
        const QString dir = desc ? " desc" : "";
        // The column CALY_NR is sorted by NR_DOK, so numbers compare as numbers. ID_DOK is added
        // in the same direction as the column itself, which makes the order complete: rows with
        // equal dates or names have just one right place, and two lists can be compared exactly.
        const QString order = (column == "CALY_NR"    ? "D.NR_DOK"
                               : column == "DATA_WST" ? "D.DATA_WST"
                                                      : "F.NAZWA_FI_1") +
                              dir;
        QList<qint64> plain;
        for (const QString& k : kolumna("select D.ID_DOK from L_DOKUMENTY D left join L_FIRMY F on F.ID_FI = D.ID_FI"
                                        " where D.TYP_DOK = 'KFS' and D.ROK = " +
                                        QString::number(rok) + " order by " + order + ", D.ID_DOK" + dir))
            plain << k.toLongLong();
        // Of the 150 documents 15 are KFZ and 11 belong to the year before, with number 130
        // counted in both, which leaves 125. The check keeps the comparison below from passing on
        // an empty or nearly empty list.
        ASSERT_GT(plain.size(), 100);

        Sortowanie_korekty_fs = sort;
        Kor_fs->Odswiez();
        QList<qint64> shown;
        for (Kor_fs->Query1.first(); !Kor_fs->Query1.eof(); Kor_fs->Query1.next())
            shown << Kor_fs->Query1.asInt("ID_DOK");
        EXPECT_EQ(shown, plain);
        // Chooses the order from which one title click leads to the wanted one. A click on the
        // column already sorted by reverses it, so a descending order starts from the ascending
        // one; an ascending order starts from another column, where the click begins anew.
        Sortowanie_korekty_fs = desc ? column : column == "CALY_NR" ? "DATA_WST" : "CALY_NR";
        Kor_fs->Odswiez();
        // The current row is the one that will be last in the new order. The click has to find it
        // again at row size - 1, and fetchAll then confirms that the list holds as many rows as
        // the plain statement.
        ASSERT_TRUE(Kor_fs->Idz_do(plain.back()));
        msg::MessageRecorder rec;
        msg::guarded([&] { Kor_fs->RxDBGrid1TitleBtnClick(column); });
        EXPECT_TRUE(rec.texts().isEmpty()) << rec.lastText().toStdString();
        EXPECT_EQ(Sortowanie_korekty_fs, sort);
        EXPECT_EQ(Kor_fs->Query1.asInt("ID_DOK"), plain.back());
        EXPECT_EQ(Kor_fs->Query1.currentRow(), int(plain.size()) - 1);
        EXPECT_EQ(Kor_fs->Query1.fetchAll(), int(plain.size()));
        // A find from the first row lands on each row a plain scan of this order's texts hits,
        // letter case aside: texts in the company's name, across it and the number, in the number.
        Kor_fs->Odswiez();
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        // The expected texts are joined in the database from the company's columns and then the
        // document's. Each column needs its coalesce, because joining a null makes the whole text
        // null and would drop the corrections without a company from the expected hits.
        q.setSql(
            "select D.ID_DOK, upper(coalesce(F.NAZWA_FI_1, '') || coalesce(F.NAZWA_FI_2, '') || coalesce(F.MIASTO_FI, "
            "'')"
            " || coalesce(F.ULICA_FI, '') || coalesce(F.TEL_FI, '') || coalesce(F.NIP_FI, '') || coalesce(F.FAX_FI, '')"
            " || coalesce(D.CALY_NR, '') || coalesce(D.DATA_SPR, '') || coalesce(D.UWAGI, '')) as T"
            " from L_DOKUMENTY D left join L_FIRMY F on F.ID_FI = D.ID_FI where D.TYP_DOK = 'KFS' and D.ROK = :ROK"
            " order by " +
            order + ", D.ID_DOK" + dir);
        q.bind("ROK", rok);
        q.open();
        std::vector<std::pair<qint64, QString>> texts;
        for (bool more = !q.isEmpty(); more; more = q.next()) texts.emplace_back(q.asInt("ID_DOK"), q.asString("T"));
        q.close();
        // "rma 1101" is found in "Firma 1" followed by number 101, so the hit crosses two columns.
        // In the same way "12" hits number 12, but also "Firma 1" followed by 21. "nic" occurs
        // nowhere and checks that a find without a hit ends cleanly.
        for (const QString text : {"rma 1101", "A 1101", " 1101", "1101", "firma 2", "rma", "12", "nic"}) {
            SCOPED_TRACE(text.toStdString());
            // The hits' keys and the rows they are shown on.
            QList<qint64> expected, found;
            QList<int> expectedRows, foundRows;
            for (int row = 0; row < int(texts.size()); ++row)
                if (texts[size_t(row)].second.contains(text.toUpper()))
                    expected << texts[size_t(row)].first, expectedRows << row;
            // Decides on a row the way the statement above does: the column values are joined
            // without a separator and compared in upper case. A separator would lose the hits that
            // run from the name into the number.
            auto m = [&](const std::vector<QVariant>& v) {
                QString t;
                for (const QVariant& x : v) t += x.toString();
                return t.toUpper().contains(text.toUpper());
            };
            // Each way a find takes: the next rows along the index first; the pieces alone; every
            // text taken as common (3 holders of a piece are many) and walked along the index.
            data::DataSet& list = Kor_fs->Query1;
            for (const auto& [window, holders] :
                 {std::pair{data::DataSet::kSearchWindow, data::DataSet::kSearchHolders},
                  std::pair{0, data::DataSet::kSearchHolders}, std::pair{0, 3}}) {
                SCOPED_TRACE(QString("window %1, holders %2").arg(window).arg(holders).toStdString());
                // The limits may change only the way a find takes, never its result, so the three
                // runs are compared with the same expected keys and rows.
                list.setSearchLimits(window, holders);
                found.clear();
                foundRows.clear();
                // A find starts at the given row, that row included, and returns a negative number
                // when nothing is left. Going on from at + 1 is what moves past a hit; from at the
                // loop would find the same row forever.
                for (int at = list.find(Kolumny_szukania_dokumentow, text, m, 0); at >= 0;
                     at = list.find(Kolumny_szukania_dokumentow, text, m, at + 1))
                    found << list.value(at, list.fieldIndex("ID_DOK")).toLongLong(), foundRows << at;
                EXPECT_EQ(found, expected);
                EXPECT_EQ(foundRows, expectedRows);
            }
            // The same data set serves the next text and the next order, so the usual limits are
            // put back after the runs with the narrowed ones.
            list.setSearchLimits(data::DataSet::kSearchWindow, data::DataSet::kSearchHolders);
        }
    }
    // The stored search text of correction 1101 is the name "Firma 1" joined directly to the
    // number "101". It reads like the document's key only by chance.
    EXPECT_EQ(kolumna("select S_SZUKAJ from L_DOKUMENTY where ID_DOK = 1101"), QStringList{"Firma 1101"});
}

// Each right enables just its own command of one list: new A21/A22, edit B26/B28, delete B27/B29.
TEST_F(OknaKorekt, EachRightEnablesItsOwnCommand) {
    // This list is held only by the local pointer, which the tear-down does not know, so the test
    // deletes it itself at the end.
    auto* kor_fz = new TKor_fz;
    struct Prawo_listy {
        const char* kolumna;
        TKor_fs* lista;
        QString klasa;
        const char* przycisk;
        const char* pozycja;
    };
    // Each row binds a right's column to the list it governs, the list's class name, and the tool
    // button and the menu action that must follow it. A new right needs one row here to be checked
    // against all the others.
    const Prawo_listy prawa[] = {
        {"A21", Kor_fs, "TKor_fs", "Dodawaj", "Nowygo1"}, {"B26", Kor_fs, "TKor_fs", "Edytuj", "Popraw1"},
        {"B27", Kor_fs, "TKor_fs", "Usuwaj", "Usu1"},     {"A22", kor_fz, "TKor_fz", "Dodawaj", "Nowygo1"},
        {"B28", kor_fz, "TKor_fz", "Edytuj", "Popraw1"},  {"B29", kor_fz, "TKor_fz", "Usuwaj", "Usu1"},
    };
    for (const char* t : {"BLOKADA_A", "BLOKADA_B"}) {
        // Deleting before inserting leaves exactly one row for the user in each table. The updates
        // below only change existing rows and would have no effect without it.
        Wykonaj_sql(QString("delete from %1 where KOD_UZYT = 'ABC'").arg(t));
        Wykonaj_sql(QString("insert into %1 (KOD_UZYT) values ('ABC')").arg(t));
    }
    for (const Prawo_listy& dane : prawa) {
        for (const Prawo_listy& p : prawa)
            Wykonaj_sql(
                QString("update BLOKADA_%1 set %2 = :P where KOD_UZYT = 'ABC'").arg(p.kolumna[0]).arg(p.kolumna),
                {{"P", &p == &dane ? "1" : "0"}});
        Zastosuj_uprawnienia("ABC");
        for (const Prawo_listy& p : prawa) {
            SCOPED_TRACE(std::string(dane.kolumna) + " granted, " + p.kolumna);
            EXPECT_TRUE(Brakujace_kontrolki(p.klasa).isEmpty());
            ASSERT_TRUE(p.lista->findChild<QAction*>(p.pozycja));
            EXPECT_EQ(p.lista->findChild<QToolButton*>(p.przycisk)->isEnabled(), &p == &dane);
            EXPECT_EQ(p.lista->findChild<QAction*>(p.pozycja)->isEnabled(), &p == &dane);
        }
        // Viewing, payments, printing and preview depend on none of these six rights, so they stay
        // enabled in both lists in every round.
        for (TKor_fs* l : {static_cast<TKor_fs*>(Kor_fs), static_cast<TKor_fs*>(kor_fz)})
            for (QToolButton* b : {l->Informuj, l->Platnosci, l->Drukuj, l->Podgladaj})
                EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    }
    delete kor_fz;
}

// The value filter of the correction lists: 1,00 to 100,00 also finds a correction of -50,00, and
// the list follows the filter dialog at once (the purchase invoice list too, without the negatives).
// "Nr korekty" sorts by number, not by the text.
TEST_F(OknaKorekt, ValueFilterTakesNegativeValuesAndNumbersSortAsNumbers) {
    auto* kor_fz = Kor_fz = new TKor_fz;
    // The filter dialog is not among the windows the tear-down deletes, so this test deletes it at
    // the end and resets the global pointer.
    Filtr = new TFiltr;
    struct Wiersz {
        int nr;
        const char* wartosc;
    };
    // The values sit around the limits 1,00 and 100,00: -50 fits by its size, 100 lies on the
    // upper limit and counts, while -150, 200 and 0.5 fall outside. Sorted as text, the numbers
    // would put "10" before "2", which the expected orders rule out.
    const Wiersz wiersze[] = {{2, "-50"}, {10, "-150"}, {3, "200"}, {11, "100"}, {12, "0.5"}};
    for (const char* typ : {"KFS", "KFZ"})
        for (const Wiersz& w : wiersze)
            wstaw(QStringLiteral("insert into L_DOKUMENTY (TYP_DOK, ROK, MIESIAC, NR_DOK, CALY_NR, ID_KOR, WART_BU) "
                                 "values ('%1', %2, 1, %3, '%3/%2', %4, %5)")
                      .arg(typ)
                      .arg(Rok_dokumentow)
                      .arg(w.nr)
                      .arg(faktura)
                      .arg(w.wartosc),
                  "ID_DOK");
    const auto numery = [](TLista* l) {
        QStringList nr;
        // moveTo returns false behind the last row, and that ends the loop, so the rows are read
        // in the order the list shows them.
        for (int i = 0; l->Query1.moveTo(i); ++i) nr << l->Query1.asString("NR_DOK");
        return nr.join(' ').toStdString();
    };
    for (TKor_fs* l : {static_cast<TKor_fs*>(Kor_fs), static_cast<TKor_fs*>(kor_fz)}) {
        SCOPED_TRACE(l->Typ().toStdString());
        for (const char* sposob : {"T", "N"}) {  // monthly and yearly numbering
            SCOPED_TRACE(sposob);
            Sposob_numeracji = sposob;
            // The title click at the end of each round leaves the order reversed. Setting it back
            // lets the second way of numbering start from the ascending order again.
            Sortowanie_korekty_fs = Sortowanie_korekty_fz = "CALY_NR";
            l->Odswiez();
            EXPECT_EQ(numery(l), "2 3 10 11 12");
            l->RxDBGrid1TitleBtnClick("CALY_NR");
            EXPECT_EQ(numery(l), "12 11 10 3 2");
        }

        l->FiltrujClick();
        ASSERT_EQ(Filtr->Label4->text(), l->Typ());
        Filtr->CB2->setChecked(true);
        Filtr->Edit1->setText("1,00");
        Filtr->Edit3->setText("100,00");
        Filtr->Button1Click();
        // The list still stands in the descending order from the last title click, so number 11
        // with 100 comes before number 2 with -50. Lifting the filter later brings back all five
        // in that same order.
        EXPECT_EQ(numery(l), "11 2");
        EXPECT_EQ(l->Pasek_panel0->text().toStdString(), Filtr_aktywny.toStdString());
        l->FiltrujClick();
        Filtr->CB2->setChecked(false);
        Filtr->Button1Click();
        EXPECT_EQ(numery(l), "12 11 10 3 2");
        EXPECT_TRUE(l->Pasek_panel0->text().isEmpty());
    }

    Faktury_za = new TFaktury_za;
    for (const Wiersz& w : wiersze)
        wstaw(QStringLiteral("insert into L_DOKUMENTY (TYP_DOK, ROK, MIESIAC, NR_DOK, CALY_NR, WART_BU) "
                             "values ('FZ', %1, 1, %2, '%2/%1', %3)")
                  .arg(Rok_dokumentow)
                  .arg(w.nr)
                  .arg(w.wartosc),
              "ID_DOK");
    Faktury_za->Odswiez();
    Faktury_za->FiltrujClick();
    ASSERT_EQ(Filtr->Label4->text(), "FZ");
    // The limits are not typed again, for the dialog is the same one and the expected result needs
    // 1,00 to 100,00 to be in force. Only number 11 remains: -50 passes in the correction lists
    // but not here.
    Filtr->CB2->setChecked(true);
    Filtr->Button1Click();
    EXPECT_EQ(numery(Faktury_za), "11");
    EXPECT_EQ(Faktury_za->Pasek_panel0->text().toStdString(), Filtr_aktywny.toStdString());
    Filtr_faktury_za.czysc();
    delete Filtr;
    Filtr = nullptr;
}

// A purchase correction through its three dialogs: added raising the invoice by one article paid in
// cash, edited to two articles by transfer, then shown. The work rows of another window and of
// another workstation stay as they were.
TEST_F(OknaKorekt, PurchaseCorrectionAddedEditedAndShown) {
    msg::MessageRecorder boxes;
    // The stock starts at 10, and the checks follow it: 11 after the correction by one piece, 12
    // once the edit makes it two.
    const int towar = wstaw(
        "insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, STAN_TW) values "
        "('T', 'W', 'Woda', 'szt.', 10)",
        "ID_TW");
    // The invoice has 5 pieces at 10 net and 12,30 gross, in all 50 + 11,50 = 61,50. Each piece
    // more therefore raises the correction by 12,30.
    const int fz = wstaw(QStringLiteral("insert into L_DOKUMENTY (TYP_DOK, ROK, MIESIAC, NR_DOK, CALY_NR, ID_FI, "
                                        "DATA_WST, DATA_SPR, CENA_WST, WART_NU, WART_VU, WART_BU, NR_ORYGIN) values "
                                        "('FZ', %1, 1, 4, '4/%1', %2, '%1-01-05', '%1-01-05', 'N', 50, 11.5, 61.5, "
                                        "'FV-9')")
                             .arg(Rok_dokumentow)
                             .arg(firma),
                         "ID_DOK");
    wstaw(QStringLiteral("insert into L_POZDOK (ID_DOK, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB, KOD_VAT, VAT_P, "
                         "WART_NU, WART_VU, WART_BU) values (%1, 1, %2, 5, 10, 12.3, 'A', 23, 50, 11.5, 61.5)")
              .arg(fz)
              .arg(towar),
          "ID_POZDOK");
    // One foreign row belongs to another computer and the other to this computer with a different
    // suffix. The second would be lost if a window cleared its work rows by the computer's name
    // alone, and that is why the count of 2 is checked after each step.
    for (const QString& komp : {QString("INNY.1"), Nazwa_komputera + ".999"})
        wstaw(QString("insert into TEMP_02 (KOMP, ID_POZDOK, NR_POZ, ILOSC_1) values ('%1', 777, 1, 3)").arg(komp),
              "KOMP");
    const QString cudze_wiersze =
        QString("select count(*) from TEMP_02 where ID_POZDOK = 777 and ILOSC_1 = 3 and KOMP in ('INNY.1', '%1.999')")
            .arg(Nazwa_komputera);
    // The cast is needed for liczba, which reads a text with decimals as 0.
    const QString stan = QString("select cast(STAN_TW as integer) from L_TOWARY where ID_TW = %1").arg(towar);
    Kor_fz = new TKor_fz;
    Dodawanie_kfz = new TFormularz_kor(Typ_kfz, TFormularz_kor::Nowa);
    Edytowanie_kfz = new TFormularz_kor(Typ_kfz, TFormularz_kor::Edycja);
    Informowanie_kfz = new TFormularz_kor(Typ_kfz, TFormularz_kor::Informacja);
    bool lista_faktur = false;
    Dodawanie_kfz->Pokaz_faktury = [&] { lista_faktur = true; };
    // One line's after quantity through the contents window and the line dialog.
    const auto ilosc_po = [](TFormularz_kor* f, int tag, const char* po) {
        f->Button4Click();
        EXPECT_EQ(Zawart_kor->Tag, tag);
        Zawart_kor->DBGrid1->setCurrentCell(0, 0);
        Zawart_kor->Koryguj();
        ASSERT_TRUE(Korekta->isVisible());
        Korekta->Edit2->setText(po);
        Korekta->Zmiana_ilosc_3();
        Korekta->Button1Click();
        Zawart_kor->close();
    };

    // Add: the invoice picked, one more article, cash today pays the 12,30 at once.
    Kor_fz->Odswiez();
    // The command of the list prepares the form and asks for the invoice list through the hook. A
    // purchase correction offers two forms of payment, one fewer than a sales correction.
    Kor_fz->DodawajClick();
    EXPECT_TRUE(lista_faktur);
    EXPECT_EQ(Dodawanie_kfz->Wybor1->count(), 2);
    const QString nr = Dodawanie_kfz->Edit8->text();
    Dodawanie_kfz->Wybrana_faktura(fz);
    ASSERT_TRUE(Dodawanie_kfz->isVisible());
    EXPECT_EQ(Dodawanie_kfz->Label24->text(), QString("4/%1").arg(Rok_dokumentow));
    EXPECT_EQ(Dodawanie_kfz->Suma[0][2]->text(), "61,50");
    // Quantity 6 in place of 5 changes the gross value by 1 x 12,30, and 61,50 + 12,30 gives the
    // 73,80 after the correction.
    ilosc_po(Dodawanie_kfz, 4, "6");
    EXPECT_EQ(Dodawanie_kfz->Suma[1][2]->text(), "12,30");
    EXPECT_EQ(Dodawanie_kfz->Suma[2][2]->text(), "73,80");
    EXPECT_EQ(Dodawanie_kfz->Label12->text(), "Do zapłaty:");
    EXPECT_EQ(Dodawanie_kfz->Edit6->text(), "12,30");
    EXPECT_EQ(Dodawanie_kfz->Label21->text(), "0,00");
    Dodawanie_kfz->Edit9->setText("KOR-1");
    Dodawanie_kfz->Wybor2->setEditText("Jan Nowak");
    Dodawanie_kfz->Button1Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Należy dopłacić dostawcy 12,30 zł !"});
    EXPECT_FALSE(Dodawanie_kfz->isVisible());
    EXPECT_TRUE(Druk_fa_kor->isVisible());
    EXPECT_EQ(Druk_fa_kor->CSpinEdit1->value(), 1);
    Druk_fa_kor->close();
    const int id = Wybrana_korekta_fz;
    ASSERT_FALSE(Kor_fz->Query1.isEmpty());
    EXPECT_EQ(int(Kor_fz->Query1.asInt("ID_DOK")), id);
    // The fields are joined into one text, so a single comparison covers the whole header. A null
    // in one of them would make the whole text null, hence the coalesce for the note, which is
    // still empty after the adding.
    const QString dokument = QString(
                                 "select NR_DOK || ' ' || ID_KOR || ' ' || WART_BU || ' ' || NR_ORYGIN || ' ' || "
                                 "ODB || ' ' || NR_FO || ' ' || ZAP || ' ' || DOZAP || ' ' || coalesce(UWAGI, '') "
                                 "from L_DOKUMENTY where ID_DOK = %1")
                                 .arg(id);
    EXPECT_EQ(kolumna(dokument), QStringList{QString("%1 %2 12.30 KOR-1 Jan Nowak 1 12.30 0.00").arg(nr).arg(fz)});
    const QString zaleglosc = QString("select TYP_NZ || ' ' || WART_ZAL from L_ZALEG where ID_DOK = %1").arg(id);
    const QString kasa = QString("select TYP_DK || ' ' || WART || ' ' || TYTUL from L_KASA where ID_DOK = %1").arg(id);
    // Paid in full, the correction still has its row in L_ZALEG, with 0.00 left. The cash row is
    // titled with the supplier's number KOR-1 and not with the correction's own number.
    EXPECT_EQ(kolumna(zaleglosc), QStringList{"Z 0.00"});
    EXPECT_EQ(kolumna(kasa), QStringList{"KW 12.30 Zapłata do dokumentu KFZ nr KOR-1"});
    EXPECT_EQ(liczba(stan), 11);
    EXPECT_EQ(liczba(cudze_wiersze), 2);

    // Edit: two more articles in all, by transfer, with a note; saved in place, no message.
    boxes.clear();
    Kor_fz->EdytujClick();
    ASSERT_TRUE(Edytowanie_kfz->isVisible());
    EXPECT_EQ(Edytowanie_kfz->Edit8->text(), nr);
    EXPECT_EQ(Edytowanie_kfz->Edit9->text(), "KOR-1");
    EXPECT_EQ(Edytowanie_kfz->Wybor2->currentText(), "Jan Nowak");
    EXPECT_EQ(Edytowanie_kfz->Wybor1->currentText(), "gotówka");
    EXPECT_EQ(Edytowanie_kfz->Label20->text(), "12,30");
    EXPECT_EQ(Edytowanie_kfz->Edit6->text(), "12,30");
    // The quantity is measured against the invoice's 5 and not against the 6 saved before: 7 - 5 =
    // 2 pieces, so the change is 24,60.
    ilosc_po(Edytowanie_kfz, 5, "7");
    EXPECT_EQ(Edytowanie_kfz->Suma[1][2]->text(), "24,60");
    // Changing to transfer takes back the proposed cash payment at once: the amount paid falls to
    // 0,00 and the whole 24,60 remains to be paid.
    Edytowanie_kfz->Wybor1->setCurrentText("przelew");
    EXPECT_EQ(Edytowanie_kfz->Edit6->text(), "0,00");
    EXPECT_EQ(Edytowanie_kfz->Label21->text(), "24,60");
    Edytowanie_kfz->Edit7->setText("poprawiona");
    Edytowanie_kfz->Button1Click();
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_FALSE(Edytowanie_kfz->isVisible());
    EXPECT_TRUE(Druk_fa_kor->isVisible());
    Druk_fa_kor->close();
    EXPECT_EQ(liczba("select count(*) from L_DOKUMENTY where TYP_DOK = 'KFZ'"), 1);
    EXPECT_EQ(kolumna(dokument),
              QStringList{QString("%1 %2 24.60 KOR-1 Jan Nowak 2 0.00 24.60 poprawiona").arg(nr).arg(fz)});
    EXPECT_EQ(kolumna(zaleglosc), QStringList{"Z 24.60"});
    // The cash row written by the first save is gone, since the payment is now a transfer. The
    // stock is 10 + 2 = 12 and not 11 + 2, so the edit replaces the earlier movement and does not
    // add to it.
    EXPECT_TRUE(kolumna(kasa).isEmpty());
    EXPECT_EQ(liczba(stan), 12);
    EXPECT_EQ(liczba(cudze_wiersze), 2);

    // Information: what was stored, read-only, no calculator; its contents open no line dialog.
    Kor_fz->Odswiez();
    Kor_fz->InformujClick();
    ASSERT_TRUE(Informowanie_kfz->isVisible());
    EXPECT_EQ(Informowanie_kfz->Edit8->text(), Kor_fz->Query1.asString("CALY_NR").trimmed());
    EXPECT_TRUE(Informowanie_kfz->Edit9->isReadOnly());
    EXPECT_EQ(Informowanie_kfz->Edit9->text(), "KOR-1");
    EXPECT_EQ(Informowanie_kfz->Edit7->text(), "poprawiona");
    EXPECT_EQ(Informowanie_kfz->Label24->text(), QString("4/%1").arg(Rok_dokumentow));
    EXPECT_EQ(Informowanie_kfz->Suma[0][2]->text(), "61,50");
    EXPECT_EQ(Informowanie_kfz->Suma[1][2]->text(), "24,60");
    EXPECT_EQ(Informowanie_kfz->Suma[2][2]->text(), "86,10");
    EXPECT_EQ(Informowanie_kfz->Label12->text(), "Do zapłaty:");
    EXPECT_EQ(Informowanie_kfz->Edit6->text(), "0,00");
    EXPECT_EQ(Informowanie_kfz->Label21->text(), "24,60");
    EXPECT_EQ(Informowanie_kfz->Wybor1->currentText(), "przelew");
    EXPECT_EQ(Informowanie_kfz->Kalkulator, nullptr);
    Informowanie_kfz->Button4Click();
    EXPECT_EQ(Zawart_kor->Tag, 6);
    ASSERT_EQ(Zawart_kor->DBGrid1->rowCount(), 1);
    Korekta->close();
    Zawart_kor->DBGrid1->setCurrentCell(0, 0);
    Zawart_kor->Koryguj();
    EXPECT_FALSE(Korekta->isVisible());
    // In the information view the button only closes the window; the stock and the foreign work
    // rows checked after it must be the same as before.
    Informowanie_kfz->Button1Click();
    EXPECT_FALSE(Informowanie_kfz->isVisible());
    EXPECT_EQ(liczba(stan), 12);
    EXPECT_EQ(liczba(cudze_wiersze), 2);
}

// Only the setting "N" forbids a correction to take the stock below zero.
TEST_F(OknaKorekt, NegativeStockIsRefusedOnlyUnderN) {
    msg::MessageRecorder boxes;
    // One piece is in stock, while each round below sells two more, so every save would take the
    // stock below zero.
    const int towar =
        wstaw("insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, STAN_TW) values ('T', 'W', 'Woda', 'szt.', 1)",
              "ID_TW");
    const int fs = wstaw(QStringLiteral("insert into L_DOKUMENTY (TYP_DOK, ROK, MIESIAC, NR_DOK, CALY_NR, ID_FI, "
                                        "DATA_WST, DATA_SPR, CENA_WST, WART_NU, WART_VU, WART_BU) values ('FS', %1, 1, "
                                        "8, '8/%1', %2, '%1-01-05', '%1-01-05', 'N', 10, 0, 10)")
                             .arg(Rok_dokumentow)
                             .arg(firma),
                         "ID_DOK");
    wstaw(QStringLiteral("insert into L_POZDOK (ID_DOK, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB, KOD_VAT, VAT_P, "
                         "WART_NU, WART_VU, WART_BU) values (%1, 1, %2, 1, 10, 10, 'D', 0, 10, 0, 10)")
              .arg(fs)
              .arg(towar),
          "ID_POZDOK");
    const QString stan = QString("select cast(STAN_TW as integer) from L_TOWARY where ID_TW = %1").arg(towar);
    Dodawanie_kfs->Pokaz_faktury = [] {};
    struct Przypadek {
        QString ustawienie;
        bool zapisana;
    };
    // Both counters run on through the rounds: the refused one leaves no correction and stock 1,
    // and the two saved ones lead to 1 - 2 = -1 and then to -3. The expected values thus depend on
    // the order of the cases.
    int korekty = 0, stan_oczekiwany = 1;
    for (const Przypadek& p : {Przypadek{"N", false}, Przypadek{"", true}, Przypadek{"T", true}}) {
        SCOPED_TRACE(p.ustawienie.toStdString());
        Ujemne_stany = p.ustawienie;
        boxes.clear();
        Dodawanie_kfs->Przygotuj();
        Dodawanie_kfs->Wybrana_faktura(fs);
        Dodawanie_kfs->Button4Click();
        Zawart_kor->DBGrid1->setCurrentCell(0, 0);
        Zawart_kor->Koryguj();
        Korekta->Edit1->setText("2");  // two more sold than the corrections before left, one in stock
        // Here the change is typed and not the quantity after, so the handler for that field runs:
        // +2 on a line of 1 makes 3 after the correction.
        Korekta->Zmiana_ilosc_2();
        Korekta->Button1Click();
        Zawart_kor->close();
        // The payment is by transfer because the saved cases expect no message at all, and nothing
        // is to be handed over in cash.
        Dodawanie_kfs->Wybor1->setCurrentText("przelew");
        msg::guarded([] { Dodawanie_kfs->Button1Click(); });
        if (p.zapisana) {
            ++korekty, stan_oczekiwany -= 2;
            EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.lastText().toStdString();
        } else {
            EXPECT_EQ(boxes.lastText(), "Brak wymaganej ilości towaru !");
        }
        // After a refusal the form is still open, and after a save the print dialog is. Both are
        // closed so that each round starts alike.
        Dodawanie_kfs->close();
        Druk_fa_kor->close();
        EXPECT_EQ(liczba("select count(*) from L_DOKUMENTY where TYP_DOK = 'KFS'"), korekty);
        EXPECT_EQ(liczba(stan), stan_oczekiwany);
    }
}

// The calculator buttons of the correction dialogs and of the purchase invoice edit start the
// desktop calculator; none found is said.
TEST_F(OknaKorekt, CalculatorButtonsStartTheDesktopCalculator) {
    msg::MessageRecorder boxes;
    Edytowanie_kfs = new TFormularz_kor(Typ_kfs, TFormularz_kor::Edycja);
    Dodawanie_kfz = new TFormularz_kor(Typ_kfz, TFormularz_kor::Nowa);
    Edytowanie_kfz = new TFormularz_kor(Typ_kfz, TFormularz_kor::Edycja);
    Informowanie_kfz = new TFormularz_kor(Typ_kfz, TFormularz_kor::Informacja);
    // These two forms live on the stack and end with the test, while those assigned to the globals
    // above are left to the tear-down.
    TFormularz_fz nowa_fz(false), edycja_fz(true);
    EXPECT_EQ(Informowanie_kfs->Kalkulator, nullptr);
    EXPECT_EQ(Informowanie_kfz->Kalkulator, nullptr);
    EXPECT_EQ(nowa_fz.Kalkulator, nullptr);

    QTemporaryDir katalog;
    const QString program = katalog.filePath("kalkulator"), slad = katalog.filePath("uruchomiony");
    {
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QString("#!/bin/sh\necho x >> '%1'\n").arg(slad).toUtf8());
        // The file is closed before it is made executable and run, because the system may refuse
        // to execute a file still open for writing.
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    // The list of calculators is a global shared with other tests, so it is kept here and put back
    // in the last line. The first name in the replacement does not exist, which makes every start
    // pass on to the second.
    const QStringList zwykle = Kalkulatory;
    Kalkulatory = {"wiru-no-such-calculator", program};
    const QList<QPushButton*> przyciski = {Dodawanie_kfs->Kalkulator, Edytowanie_kfs->Kalkulator,
                                           Dodawanie_kfz->Kalkulator, Edytowanie_kfz->Kalkulator, edycja_fz.Kalkulator};
    for (QPushButton* b : przyciski) {
        ASSERT_TRUE(b);
        EXPECT_EQ(b->toolTip(), "Kalkulator");
        b->click();
    }
    const auto uruchomienia = [&] {
        QFile f(slad);
        return f.open(QIODevice::ReadOnly) ? f.readAll().count('x') : 0;
    };
    // The script runs as a process of its own and may write after the click has returned. The loop
    // therefore waits up to 100 x 50 ms, five seconds, and stops as soon as all the starts are
    // counted; a file not yet there counts as 0.
    for (int i = 0; i < 100 && uruchomienia() < przyciski.size(); ++i) QThread::msleep(50);
    EXPECT_EQ(uruchomienia(), przyciski.size());
    EXPECT_TRUE(boxes.texts().isEmpty());

    Kalkulatory = {"wiru-no-such-calculator"};
    Dodawanie_kfz->Kalkulator->click();
    EXPECT_TRUE(boxes.lastText().startsWith("Nie znaleziono kalkulatora"));
    Kalkulatory = zwykle;
}

// The purchase invoice list offers the payment history and, as a picker, hands the invoice over.
TEST_F(OknaKorekt, PurchaseInvoiceListPicksAndShowsPayments) {
    const int fz = wstaw(QStringLiteral("insert into L_DOKUMENTY (TYP_DOK, ROK, NR_DOK, CALY_NR, ID_FI, WART_BU) "
                                        "values ('FZ', %1, 3, '3/%1', %2, 12.3)")
                             .arg(Rok_dokumentow)
                             .arg(firma),
                         "ID_DOK");
    Faktury_za = new TFaktury_za;
    Faktury_za->Odswiez();
    ASSERT_FALSE(Faktury_za->Query1.isEmpty());
    EXPECT_TRUE(Faktury_za->Platnosci->isEnabled());
    Faktury_za->PlatnosciClick();
    EXPECT_EQ(Hist_pl->Label1->text(), QString("FZ 3/%1       Wartość: 12,30 zł").arg(Rok_dokumentow));
    // The invoice has no payments, so the history opens with its title filled in and an empty
    // grid.
    EXPECT_EQ(Hist_pl->Siatka->rowCount(), 0);

    int wybrana = 0;
    Faktury_za->Wybrana_do_korekty = [&](int id) { wybrana = id; };
    // A tag of 1 makes the list a picker: closing it by a double click hands the current invoice's
    // id to the function set above. The tag then returns to 0, so the next opening is an ordinary
    // one.
    Faktury_za->Tag = 1;
    Faktury_za->DblZamknij();
    EXPECT_EQ(wybrana, fz);
    EXPECT_EQ(Faktury_za->Tag, 0);
}

// A transfer invoice with nothing paid: its correction proposes the transfer and refunds nothing;
// the invoice's receivable is lowered to what the company still owes, and no payable appears.
TEST_F(OknaKorekt, CorrectionOfAnUnpaidTransferInvoiceLowersItsReceivable) {
    msg::MessageRecorder boxes;
    // The number 2 in NR_FO is the transfer, the same value the form stores for "przelew". The row
    // in L_ZALEG then leaves all 200 open, which makes the invoice wholly unpaid.
    wstaw(QStringLiteral("update L_DOKUMENTY set NR_FO = 2 where ID_DOK = %1").arg(faktura), "ID_DOK");
    wstaw(QStringLiteral("insert into L_ZALEG (ID_DOK, TYP_NZ, WART_ZAL, WART_POCZ, DATA_ZAP) values "
                         "(%1, 'N', 200, 200, '2099-01-01')")
              .arg(faktura),
          "ID_NZ");
    Dodawanie_kfs->Pokaz_faktury = [] {};
    Dodawanie_kfs->Przygotuj();
    Dodawanie_kfs->Wybrana_faktura(faktura);
    EXPECT_EQ(Dodawanie_kfs->Wybor1->currentText(), "przelew");
    Dodawanie_kfs->Button4Click();
    ASSERT_EQ(Zawart_kor->DBGrid1->rowCount(), 1);
    Zawart_kor->DBGrid1->setCurrentCell(0, 0);
    Zawart_kor->Koryguj();
    Korekta->Edit2->setText("1");
    Korekta->Zmiana_ilosc_3();
    Korekta->Button1Click();
    Zawart_kor->close();
    EXPECT_EQ(Dodawanie_kfs->Suma[1][2]->text(), "-100,00");
    EXPECT_EQ(Dodawanie_kfs->Label20->text(), "0,00");  // set off against the open 200,00
    EXPECT_EQ(Dodawanie_kfs->Edit6->text(), "0,00");
    // The list is opened before the save here too, as the save moves it to the new correction.
    Kor_fs->Odswiez();
    Dodawanie_kfs->Button1Click();
    EXPECT_FALSE(Dodawanie_kfs->isVisible()) << boxes.texts().join(" | ").toStdString();
    EXPECT_FALSE(boxes.texts().join(" ").contains("zwrócić"));
    // The correction of -100 is taken off the open amount: 200 - 100 = 100.00 stays on the
    // invoice. The correction's own row holds 0.00, and since no money moved, the cash table stays
    // empty.
    EXPECT_EQ(kolumna(QStringLiteral("select WART_ZAL from L_ZALEG where ID_DOK = %1").arg(faktura)),
              QStringList{"100.00"});
    EXPECT_EQ(kolumna("select Z.TYP_NZ || ' ' || Z.WART_ZAL from L_ZALEG Z join L_DOKUMENTY D on D.ID_DOK = Z.ID_DOK "
                      "where D.TYP_DOK = 'KFS'"),
              QStringList{"Z 0.00"});
    EXPECT_EQ(kolumna("select count(*) from L_KASA"), QStringList{"0"});
}

// The line dialog keeps what was typed for its line until it is saved or cancelled: the same line
// picked again comes up as typed; another line, the contents window's closing and the correction's
// save are refused naming it. A value typed and not yet left counts, and the dialog's save takes it.
// A dialog with nothing typed gives way to another line.
TEST_F(OknaKorekt, TheLineDialogNeverDropsWhatWasTypedForItsLine) {
    msg::MessageRecorder boxes;
    // The messages name the line by its article, so the invoice's line, which had none, gets one.
    // The second line of 3 x 10 = 30 raises the header to 230, keeping it equal to the sum of its
    // lines.
    const int nocleg = wstaw("insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW) values ('U', 'N', 'Nocleg')", "ID_TW");
    const int woda = wstaw("insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW) values ('T', 'W', 'Woda')", "ID_TW");
    wstaw(QString("update L_POZDOK set ID_TW = %1 where ID_DOK = %2").arg(nocleg).arg(faktura), "ID_POZDOK");
    wstaw(QStringLiteral("insert into L_POZDOK (ID_DOK, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB, KOD_VAT, VAT_P, "
                         "WART_NU, WART_VU, WART_BU) values (%1, 2, %2, 3, 10, 10, 'D', 0, 30, 0, 30)")
              .arg(faktura)
              .arg(woda),
          "ID_POZDOK");
    wstaw(QString("update L_DOKUMENTY set WART_NU = 230, WART_BU = 230 where ID_DOK = %1").arg(faktura), "ID_DOK");
    const auto w_toku = [](const char* zanim) {
        return QStringLiteral(
                   "Korekta pozycji nr 1 (Nocleg) nie została jeszcze zapisana ani anulowana.\n"
                   "Zapisz ją albo anuluj, zanim %1.")
            .arg(zanim);
    };
    Dodawanie_kfs->Pokaz_faktury = [] {};
    Dodawanie_kfs->Przygotuj();
    Dodawanie_kfs->Wybrana_faktura(faktura);
    Dodawanie_kfs->Button4Click();
    ASSERT_EQ(Zawart_kor->DBGrid1->rowCount(), 2);
    const auto wybierz = [](int wiersz) {
        Zawart_kor->DBGrid1->setCurrentCell(wiersz, 0);
        // The call is guarded because a refused pick ends in a message, and the tests compare its
        // exact text.
        msg::guarded([] { Zawart_kor->Koryguj(); });
    };
    wybierz(0);
    ASSERT_TRUE(Korekta->isVisible());
    Korekta->Edit2->setText("1");
    Korekta->Zmiana_ilosc_3();
    ASSERT_EQ(Korekta->Label18->text(), "-100,00");

    // The same line again: the dialog stands on what was typed.
    wybierz(0);
    EXPECT_EQ(Korekta->Edit2->text(), "1");
    EXPECT_EQ(Korekta->Label18->text(), "-100,00");
    EXPECT_TRUE(boxes.texts().isEmpty());

    // Another line, the contents' "OK", the correction's save: refused, the typing kept, nothing saved.
    wybierz(1);
    EXPECT_EQ(boxes.texts(), QStringList{w_toku("wybierzesz inną pozycję")});
    EXPECT_EQ(Korekta->Label1->text(), "Nocleg");
    boxes.clear();
    // The close is refused, so the contents window must still be visible after it, with the line
    // dialog and its typing untouched.
    Zawart_kor->close();
    EXPECT_TRUE(Zawart_kor->isVisible());
    EXPECT_EQ(boxes.texts(), QStringList{w_toku("zamkniesz zawartość korekty")});
    boxes.clear();
    msg::guarded([] { Dodawanie_kfs->Button1Click(); });
    EXPECT_EQ(boxes.texts(), QStringList{w_toku("zapiszesz korektę")});
    EXPECT_EQ(liczba("select count(*) from L_DOKUMENTY where TYP_DOK = 'KFS'"), 0);
    EXPECT_TRUE(Dodawanie_kfs->isVisible());
    EXPECT_TRUE(Korekta->isVisible());
    EXPECT_EQ(Korekta->Edit2->text(), "1");

    // Typed and not yet left counts as typed; the dialog's save takes it as it stands.
    boxes.clear();
    // The handler is deliberately not called, as when the cursor is still in the field. The value
    // counts all the same: the pick is refused, and the dialog's save turns 0 into a change of -2
    // x 100,00 = -200,00.
    Korekta->Edit2->setText("0");
    wybierz(1);
    EXPECT_EQ(boxes.texts(), QStringList{w_toku("wybierzesz inną pozycję")});
    Korekta->Button1Click();
    EXPECT_FALSE(Korekta->isVisible());
    EXPECT_EQ(Zawart_kor->Suma[1][2]->text(), "-200,00");

    // Nothing typed: another line takes the dialog without a word, and the saved line comes back saved.
    boxes.clear();
    wybierz(1);
    EXPECT_EQ(Korekta->Label1->text(), "Woda");
    // Back on the first line, the dialog shows the saved quantity 0 and not the 2 of the invoice,
    // so it reads the line as last saved. Having nothing new typed, it also closes together with
    // the contents window.
    wybierz(0);
    EXPECT_EQ(Korekta->Label1->text(), "Nocleg");
    EXPECT_EQ(Korekta->Edit2->text(), "0");
    EXPECT_EQ(Korekta->Label18->text(), "-200,00");
    EXPECT_TRUE(boxes.texts().isEmpty());
    Zawart_kor->close();
    EXPECT_FALSE(Korekta->isVisible());
    EXPECT_EQ(Dodawanie_kfs->Suma[1][2]->text(), "-200,00");
}

// The edit window turning a sales correction paid in part in cash into a refund: refused while a
// payment booked by another document stands on it, nothing changed; without it the refund is paid
// in cash in full, as the form says, and replaces the own cash-in row.
TEST_F(OknaKorekt, AnEditTurningAPaymentIntoARefundPaysItAsItsFormSays) {
    msg::MessageRecorder boxes;
    Edytowanie_kfs = new TFormularz_kor(Typ_kfs, TFormularz_kor::Edycja);
    // The handler of the quantity field is left out here, because the dialog's own save takes over
    // a value that has been typed but not left.
    const auto ilosc_po = [](TFormularz_kor* f, const char* po) {
        f->Button4Click();
        Zawart_kor->DBGrid1->setCurrentCell(0, 0);
        Zawart_kor->Koryguj();
        Korekta->Edit2->setText(po);
        Korekta->Button1Click();
        Zawart_kor->close();
    };
    Dodawanie_kfs->Pokaz_faktury = [] {};
    Dodawanie_kfs->Przygotuj();
    Dodawanie_kfs->Wybrana_faktura(faktura);
    Dodawanie_kfs->Wybor1->setCurrentText("gotówka");
    // Quantity 3 in place of 2 makes a correction of +100 to be paid by the customer. With 40 paid
    // in cash, 60 stays open, which is the state the books are checked for below.
    ilosc_po(Dodawanie_kfs, "3");
    Dodawanie_kfs->Edit6->setText("40");
    Dodawanie_kfs->Button1Click();
    Druk_fa_kor->close();
    const int id = Wybrana_korekta_fs;
    // Joins the cash rows, the open amount and the paid, unpaid and gross values into one text, so
    // one comparison shows whether anything in the books changed. Without a cash row the text
    // would be null, so it suits only corrections that have one.
    const QString ksiegi =
        QString(
            "select (select list(TYP_DK || ' ' || WART || ' ' || Z_DOK, ', ') from L_KASA where ID_DOK = %1) "
            "|| ' | ' || (select TYP_NZ || ' ' || WART_ZAL from L_ZALEG where ID_DOK = %1) || ' | ' || ZAP || ' ' "
            "|| DOZAP || ' ' || WART_BU from L_DOKUMENTY where ID_DOK = %1")
            .arg(id);
    ASSERT_EQ(kolumna(ksiegi), QStringList{"KP 40.00 T | N 60.00 | 40.00 60.00 100.00"});
    // Stands for a payment booked by another document: its Z_DOK is N, while the row written with
    // the correction has T. The open amount is lowered from 60 to 50 to match, and only then is
    // the state kept for the comparison.
    const int bp = wstaw(QString("insert into L_KASA (ID_DOK, TYP_DK, DATA, NR_DK, CALY_NR_DK, WART, Z_DOK) values "
                                 "(%1, 'BP', current_date, 9, '9/%2', 10, 'N')")
                             .arg(id)
                             .arg(Rok_dokumentow),
                         "ID_KASA");
    wstaw(QString("update L_ZALEG set WART_ZAL = 50 where ID_DOK = %1").arg(id), "ID_DOK");
    const QStringList przed = kolumna(ksiegi);
    // One attempt at the edit: the list is read again and set on the correction, and quantity 1 in
    // place of the invoice's 2 turns +100 into -100. The form must promise 100,00 in cash both
    // times, whether the save is then refused or not.
    const auto edycja = [&] {
        boxes.clear();
        Kor_fs->Odswiez();
        Kor_fs->Idz_do(id);
        Kor_fs->EdytujClick();
        ilosc_po(Edytowanie_kfs, "1");
        EXPECT_EQ(Edytowanie_kfs->Label12->text(), "Do zwrotu:");
        EXPECT_EQ(Edytowanie_kfs->Edit6->text(), "100,00");
        EXPECT_EQ(Edytowanie_kfs->Label21->text(), "0,00");
        msg::guarded([] { Edytowanie_kfs->Button1Click(); });
    };

    edycja();
    EXPECT_EQ(boxes.texts(), QStringList{QString("Do korekty zaksięgowano już zapłaty: BP 9/%1. Dopóki są z nią "
                                                 "związane, korekta do zapłaty nie może stać się korektą do zwrotu.")
                                             .arg(Rok_dokumentow)});
    EXPECT_TRUE(Edytowanie_kfs->isVisible());
    // The refusal must leave the cash rows, the open amount and the header as they were, the
    // correction still being +100 with 40 paid.
    EXPECT_EQ(kolumna(ksiegi), przed);
    Edytowanie_kfs->close();

    // Takes the foreign payment away and puts the open amount back to 60, so the second attempt
    // differs from the first only in that payment.
    wstaw(QString("delete from L_KASA where ID_KASA = %1").arg(bp), "ID_KASA");
    wstaw(QString("update L_ZALEG set WART_ZAL = 60 where ID_DOK = %1").arg(id), "ID_DOK");
    edycja();
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_FALSE(Edytowanie_kfs->isVisible());
    // The earlier cash-in of 40 is replaced by one cash-out of the full 100, not of a difference.
    // Nothing is left open, and the header shows 100 paid against a gross value of -100.
    EXPECT_EQ(kolumna(ksiegi), QStringList{"KW 100.00 T | Z 0.00 | 100.00 0.00 -100.00"});
}

}  // namespace
