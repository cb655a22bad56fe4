/*
 * Runs the lists of current and archived reservations, with their filter, information and printout
 * windows, against a test database. Tests store reservations, commit, refresh a list and call the
 * click handlers directly, then read back list rows, widgets, tables or messages. The current list
 * and the archive are told apart by ARCH, 'N' or 'T'. Sort order and filter are globals shared by
 * the windows, so the fixture resets them around the tests. Two tests let another process write to
 * the database and check that the list follows without losing its row. Printouts go to a temporary
 * directory as PDF and are judged by their extracted text.
 */
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/ui/Drukowanie.h"
#include "core/ui/Odswiezanie.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "reservations/ui/Druk_rezerwacji.h"
#include "reservations/ui/Rezerwa_ar.h"
#include "reservations/ui/Rezerwacje.h"
#include "tests/platform/report/PdfText.h"
#include "tests/reservations/RezerwacjeFixture.h"
#include "tests/support/ListaStronami.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>

namespace {

class Okna : public RezerwacjeTest {
protected:
    void SetUp() override {
        RezerwacjeTest::SetUp();
        // Set before the windows exist, because both lists work from these globals and an earlier
        // test may have changed them.
        Sortowanie_rezerwa = "DATA_ROZ";
        Sortowanie_rezerwa_ar = "DATA_ROZ";
        Filtr_rezerwa.czysc();
        Filtr_rezerwa_ar.czysc();
        Kalkulacja_wyzywienia = "N";
        Rezerwa = new TRezerwa;
        Rezerwa_ar = new TRezerwa_ar;
        // The filter window gets the address of the global filter and a callback that refreshes
        // the list once the filter has changed.
        Filtrowanie_re = new TFiltrowanie_re(&Filtr_rezerwa, [] { Odswiez_rezerwacje(); });
        Informowanie_re = new TInformowanie_re;
        Druk_re = new TDruk_re;
        Druk_p_rez = new TDruk_p_rez;
        Druk_re->Katalog_pdf = dir.path();
        Druk_p_rez->Katalog_pdf = dir.path();
    }
    void TearDown() override {
        // Windows go in reverse order of creation, and the pointers are nulled before the base
        // class cleans up.
        delete Druk_p_rez;
        delete Druk_re;
        delete Informowanie_re;
        delete Filtrowanie_re;
        delete Rezerwa_ar;
        delete Rezerwa;
        Druk_p_rez = nullptr;
        Druk_re = nullptr;
        Informowanie_re = nullptr;
        Filtrowanie_re = nullptr;
        Rezerwa_ar = nullptr;
        Rezerwa = nullptr;
        Filtr_rezerwa.czysc();
        RezerwacjeTest::TearDown();
    }
    void commit() { Proc->IBTransaction1.commitRetaining(); }
    QStringList listed(TLista* l) {
        QStringList out;
        // fetchAll reads the pages still missing and returns the full row count, so the loop
        // covers the whole list and not just the part loaded so far.
        for (int i = 0; i < l->Query1.fetchAll(); ++i)
            out << l->Query1.value(i, l->Query1.fieldIndex("CALY_NR_REZ")).toString();
        return out;
    }
    // Text of the one PDF the printout wrote.
    QString printed() {
        // Sorted by time, newest first. The EXPECT does not stop the function, so the empty case
        // returns before first() is called.
        const QStringList pdf = QDir(dir.path()).entryList({"*.pdf"}, QDir::Files, QDir::Time);
        EXPECT_FALSE(pdf.isEmpty());
        if (pdf.isEmpty()) return {};
        const QString text = pdfPages(dir.filePath(pdf.first())).join("\f");
        // Removes the files that were read, so the next call finds just the next printout.
        for (const QString& f : pdf) QFile::remove(dir.filePath(f));
        return text;
    }
    // A member, so it is destroyed after TearDown has deleted the windows that write into it.
    QTemporaryDir dir;
};

TEST_F(Okna, TitleClickSortsByYearAndNumber) {
    // Numbers chosen so that text order would fail: as text 1/2005 comes first and 10/2004 before
    // 9/2004, while year and then number gives 9, 10, 1.
    for (auto [nr, rok] : {std::pair{1, 2005}, {10, 2004}, {9, 2004}}) {
        Rez r;
        r.nr = nr, r.rok = rok;
        reservation(r);
    }
    commit();
    Rezerwa->Odswiez();
    Rezerwa->RxDBGrid1TitleBtnClick("CALY_NR_REZ");
    EXPECT_EQ(listed(Rezerwa), QStringList({"9/2004", "10/2004", "1/2005"}));
    EXPECT_EQ(Sortowanie_rezerwa, "CALY_NR_REZ");
    // A second click on the same title turns the order round, and the global setting gains the
    // suffix DESC.
    Rezerwa->RxDBGrid1TitleBtnClick("CALY_NR_REZ");
    EXPECT_EQ(listed(Rezerwa), QStringList({"1/2005", "10/2004", "9/2004"}));
    EXPECT_EQ(Sortowanie_rezerwa, "CALY_NR_REZ DESC");
}

// Reservations with every kind of value a title sorts by: ties, empty values, Polish letters, a
// missing guest or user, notes alike in their first words; a fifth archived. Each list read in
// pages, forwards and backwards, gives the rows of its plain statement in the same order, for
// every title both ways, and counts them as the statement does.
TEST_F(Okna, PagedListsMatchThePlainStatementForEveryTitle) {
    QList<int> goscie;
    for (const char* n : {"Łukasz Ćma", "Lis Adam", "Żak Ewa", "Zając Jan", "Ćwik Ola"}) goscie << guest(n);
    sql("update L_GOSCIE set TEL_GO = null where NAZWA_GO = 'Lis Adam'");
    sql("insert into UZYTKOWNICY (KOD_UZYT, NAME) values ('ZOS', 'Żaneta')");
    // 400 rows whose values come from remainders of i, so every kind recurs in many combinations.
    // For i = 5 the arrival is 2004-05-06, the guest 0, the archive mark 'T' and the number
    // 395/2006. Numbers fall as identifiers rise, so insertion order cannot pass for the sorted
    // one.
    sql(QString("execute block as declare i integer = 0; begin while (i < 400) do begin"
                " insert into L_REZERWA (DATA_ROZ, DATA_ZAK, ID_GO, DATA_REZ, ZAL, PRZEWID, ARCH, LISTA_POK, POTWIERDZ,"
                " NR_REZ, ROK, CALY_NR_REZ, KOD_UZYT, UWAGI_REZ) values ("
                " '2004-05-' || lpad(1 + mod(:i, 7), 2, '0'), '2004-06-' || lpad(1 + mod(:i * 3, 5), 2, '0'),"
                " decode(mod(:i, 6), 0, %1, 1, %2, 2, %3, 3, %4, 4, %5, 0),"
                " iif(mod(:i, 4) = 0, null, '2004-0' || (1 + mod(:i, 3)) || '-01'), mod(:i, 3) * 100,"
                " iif(mod(:i, 9) = 0, null, mod(:i, 4) * 50), iif(mod(:i, 5) = 0, 'T', 'N'),"
                " iif(mod(:i, 8) = 0, null, mod(:i, 11) || ',' || mod(:i, 3)),"
                " decode(mod(:i, 3), 0, 'Tak', 1, 'Nie'), 400 - :i, 2004 + mod(:i, 3),"
                " (400 - :i) || '/' || (2004 + mod(:i, 3)), decode(mod(:i, 4), 0, 'ADM', 1, 'ZOS', 2, 'XYZ'),"
                " iif(mod(:i, 6) = 0, null, 'Uwagi do rezerwacji ' || mod(:i * 7, 13)));"
                " i = i + 1; end end")
            .arg(goscie[0])
            .arg(goscie[1])
            .arg(goscie[2])
            .arg(goscie[3])
            .arg(goscie[4]));
    commit();
    for (const bool archiwum : {false, true}) {
        // The cast gives both branches of the conditional one type; pointers to two different
        // window classes have none in common by themselves.
        TLista* lista = archiwum ? static_cast<TLista*>(Rezerwa_ar) : Rezerwa;
        for (const ui::GridColumn& k : lista->Opis().kolumny) {
            for (const QString kierunek : {"", " DESC"}) {
                const QString sortowanie = k.field + kierunek;
                SCOPED_TRACE((lista->Opis().klasa + " " + sortowanie).toStdString());
                // The expected order comes from the plain statement with ID_REZ added in the same
                // direction. Without that last key, rows with equal values would have no fixed
                // order to compare.
                const QList<qint64> oczekiwane = testlist::plain(
                    Proc->IBDatabase1, Proc->IBTransaction1,
                    Zapytanie_rezerwacji(archiwum, {}, sortowanie) + ", L_REZERWA.ID_REZ" + kierunek, "ID_REZ");
                // Every fifth of the 400 rows is archived: 80 there and 320 in the current list.
                ASSERT_EQ(oczekiwane.size(), archiwum ? 80 : 320);
                *lista->Sortowanie() = sortowanie;
                lista->Odswiez();
                // Checked first, since matching rows from an ordinary read would prove nothing
                // about the paged one.
                ASSERT_TRUE(lista->Query1.isList());
                EXPECT_EQ(testlist::forwards(lista->Query1, "ID_REZ"), oczekiwane);
                // Refreshed again so that the backward reading does not start from rows the
                // forward one has already loaded.
                lista->Odswiez();
                EXPECT_EQ(testlist::backwards(lista->Query1, "ID_REZ"), oczekiwane);
            }
        }
    }
}

// A find searches the kept joined texts, and the columns themselves where they did not fit: long
// notes, a text across two columns, a renamed guest, Polish letters in either case.
TEST_F(Okna, FindSearchesTheJoinedTextsAndLongNotes) {
    Rez r;
    r.id_go = guest("Żółw Adam");
    // The 300 letters push the searched word far into the note, past what the joined text keeps.
    const QString dlugie = QString(300, QChar('x')) + "Szukany";
    const struct {
        const char* od;
        QString uwagi;
    } rez[] = {{"2004-05-01", "krótkie szukany"}, {"2004-05-02", dlugie}, {"2004-05-03", "nic"}, {"2004-05-04", "nic"}};
    QList<qint64> id;
    for (const auto& x : rez) {
        // The number goes up before each save, so the four reservations get 2 to 5.
        r.nr++, r.od = x.od, r.uwagi = x.uwagi;
        id << reservation(r);
    }
    // Renames the guest after the reservations were saved. All four share this guest, so even
    // those with the note "nic" must now match "szukany".
    sql("update L_GOSCIE set NAZWA_GO = 'Żółw Szukany' where ID_GO = :G", {{"G", r.id_go}});
    // 600 rows that must not match, arriving on 2004-05-02; they lie between the first hits and
    // the last two, so the search has to go on through them.
    sql("execute block as declare i integer = 0; begin while (i < 600) do begin"
        " insert into L_REZERWA (DATA_ROZ, DATA_ZAK, ARCH, NR_REZ, ROK, CALY_NR_REZ, UWAGI_REZ)"
        " values ('2004-05-02', '2004-05-03', 'N', 100 + :i, 2004, (100 + :i) || '/2004', 'inne');"
        " i = i + 1; end end");
    commit();
    Rezerwa->Odswiez();
    // Collects every hit by starting the next find one row after the last, until find returns a
    // negative row.
    auto trafienia = [&](const QString& tekst) {
        const QString szukany = tekst.toUpper();
        // Joins the values of a row with no separator, so a match may run from one column into the
        // next, and compares in upper case.
        auto pasuje = [&](const std::vector<QVariant>& v) {
            QString t;
            for (const QVariant& x : v) t += x.toString();
            return t.toUpper().contains(szukany);
        };
        const QStringList& kolumny = Rezerwa->Opis().kolumny_szukania;
        QList<qint64> out;
        for (int w = Rezerwa->Query1.find(kolumny, tekst, pasuje, 0); w >= 0;
             w = Rezerwa->Query1.find(kolumny, tekst, pasuje, w + 1))
            out << Rezerwa->Query1.value(w, Rezerwa->Query1.fieldIndex("ID_REZ")).toLongLong();
        return out;
    };
    EXPECT_EQ(trafienia("szukany"), (QList<qint64>{id[0], id[1], id[2], id[3]}));
    EXPECT_EQ(trafienia("xSZUK"), (QList<qint64>{id[1]}));
    EXPECT_EQ(trafienia("ŻÓŁW sz"), (QList<qint64>{id[0], id[1], id[2], id[3]}));
    // A departure ending in 12, then 4/2004, then "nic". A filler row is numbered 124/2004 too,
    // but its note is "inne", so it stays out.
    EXPECT_EQ(trafienia("124/2004nic"), (QList<qint64>{id[2]}));  // departure into number into notes
    EXPECT_EQ(trafienia("brak"), QList<qint64>{});
}

// Another workstation saves a reservation that sorts before the current row: the refresh on its
// event shows it and keeps the current reservation.
TEST_F(Okna, RefreshAfterAnotherWorkstationsSaveKeepsTheCurrentRow) {
    const int gosc = guest("Kowalski Jan");
    // One arrival a day from 2004-01-01, numbered from 1, so number 250 stands at row 249 counting
    // from 0.
    sql(QString("execute block as declare i integer = 0; begin while (i < 300) do begin"
                " insert into L_REZERWA (DATA_ROZ, DATA_ZAK, ID_GO, ARCH, NR_REZ, ROK, CALY_NR_REZ)"
                " values (dateadd(:i day to date '2004-01-01'), dateadd(:i + 2 day to date '2004-01-01'), %1, 'N',"
                " :i + 1, 2004, (:i + 1) || '/2004');"
                " i = i + 1; end end")
            .arg(gosc));
    commit();
    TOdswiezanie odswiezanie(Proc);
    Rezerwa->Powiaz(&odswiezanie);
    Rezerwa->show();
    Rezerwa->Odswiez();
    const qint64 biezaca = number("select ID_REZ from L_REZERWA where NR_REZ = 250");
    ASSERT_TRUE(Rezerwa->Idz_do(biezaca));
    ASSERT_EQ(Rezerwa->Query1.currentRow(), 249);
    ASSERT_TRUE(testdb::runInOtherProcess(
        path, QString("insert into L_REZERWA (DATA_ROZ, DATA_ZAK, ID_GO, ARCH, NR_REZ, ROK, CALY_NR_REZ)"
                      " values ('2004-02-01', '2004-02-03', %1, 'N', 301, 2004, '301/2004')")
                  .arg(gosc)));
    // Calls the event handler directly, so the test need not wait for the database to deliver the
    // event.
    odswiezanie.IBEvents1EventAlert("REZERWA");
    EXPECT_EQ(Rezerwa->Query1.asInt("ID_REZ"), biezaca);
    EXPECT_EQ(Rezerwa->Query1.currentRow(), 250);
    EXPECT_EQ(Rezerwa->Query1.fetchAll(), 301);
    // 2004-02-01 is day 31 counting from 0, so the new row follows number 32 at row 31 and takes
    // row 32. The current reservation moves from 249 to 250.
    EXPECT_EQ(Rezerwa->Query1.value(32, Rezerwa->Query1.fieldIndex("CALY_NR_REZ")).toString(), "301/2004");
}

TEST_F(Okna, FilterWindowSearchesTypedTextAsValue) {
    Rez r;
    // The apostrophe would end a text literal if the typed name were pasted into the statement.
    r.id_go = guest("O'Brien John");
    reservation(r);
    r.nr = 2, r.id_go = guest("Nowak");
    reservation(r);
    commit();
    Rezerwa->Odswiez();
    Rezerwa->FiltrujClick();
    Filtrowanie_re->Edit2->setText("O'Brien");
    Filtrowanie_re->CB2->setChecked(true);
    Filtrowanie_re->Button1Click();
    EXPECT_EQ(listed(Rezerwa), QStringList({"1/2004"}));
    EXPECT_EQ(Rezerwa->Pasek_panel0->text(), Filtr_aktywny);
    Rezerwa->FiltrujClick();
    // The typed name is not erased here: unticking the boxes is enough to bring both rows back and
    // clear the panel.
    Filtrowanie_re->CB2->setChecked(false);
    Filtrowanie_re->CB1->setChecked(false);
    Filtrowanie_re->Button1Click();
    EXPECT_EQ(listed(Rezerwa).size(), 2);
    EXPECT_TRUE(Rezerwa->Pasek_panel0->text().isEmpty());
}

// Takes the place of the stay form: it keeps the last reservation handed over and counts the
// calls, so a double handover would show. Its own area name tells its rows from those of other
// windows.
struct FakeStayForm : Odbiorca_rezerwacji {
    void Wpisz_rezerwacje(const Przyjecie_rezerwacji& p) override {
        got = p;
        ++calls;
    }
    QString Obszar() const override { return "TESTKOMP.9"; }
    Przyjecie_rezerwacji got;
    int calls = 0;
};

TEST_F(Okna, CheckInPickFillsTheStayFormAndEndsTheMode) {
    room(11, 3);
    room(12, 2);
    Rez r;
    r.od = Data_dzis(), r.do_ = Nastepny_dzien(Data_dzis()), r.pokoje = {11, 12};
    const int id = reservation(r);
    // Arrives tomorrow, so the check-in list must leave it out.
    r.nr = 2, r.od = Nastepny_dzien(Data_dzis()), r.pokoje = {};
    reservation(r);
    // A row of another workstation, which the recomputation for the stay form must not remove.
    sql("insert into L_POZOB (NR_POK, POZ, KOMP) values (11, 1, 'INNY')");
    commit();

    FakeStayForm form;
    Rezerwa->Formularz_pobytu = &form;
    Pobyt_ze_starej_rez = "N";
    Pokaz_rezerwacje_do_zameldowania();
    // Tag holds the mode of the list: 7 while a reservation is picked for check-in, 0 otherwise,
    // when the same double click opens the information window.
    EXPECT_EQ(Rezerwa->Tag, 7);
    ASSERT_EQ(listed(Rezerwa), QStringList({"1/2004"}));
    Rezerwa->Query1.first();
    Rezerwa->DblZamknij();

    EXPECT_EQ(form.calls, 1);
    EXPECT_EQ(form.got.id_rez, id);
    // The free rooms recomputed for the new stay, in the stay form's work area: the picked
    // reservation's rooms free and chosen.
    EXPECT_EQ(number("select count(*) from ZN_POKOI where KOMP = 'TESTKOMP.9' and REZ = 'W' and STR = 'L'"
                     " and NR_POK in (11, 12)"),
              2);
    // One row for each bed with no guest yet: 3 in room 11 and 2 in room 12.
    EXPECT_EQ(number("select count(*) from L_POZOB where KOMP = 'TESTKOMP.9' and ID_GO = 0"), 5);
    EXPECT_EQ(number("select count(*) from L_POZOB where KOMP = 'INNY'"), 1);
    // After the pick the mode is over: Tag is 0 again, the filter is empty and the list hidden,
    // while the picked identifier remains in Wybrana_rezerwacja.
    EXPECT_EQ(Rezerwa->Tag, 0);
    EXPECT_TRUE(Filtr_rezerwa.pusty());
    EXPECT_FALSE(Rezerwa->isVisible());
    EXPECT_EQ(Wybrana_rezerwacja, id);
}

TEST_F(Okna, InformationWindowShowsRecomputedCost) {
    room(11, 2, "100");
    room(12, 2, "150");
    Rez r;
    r.rozl = "N", r.gr_cen = 3, r.od = "2004-05-10", r.do_ = "2004-05-13", r.pokoje = {11, 12}, r.przewid = "5";
    reservation(r);
    commit();
    Rezerwa->Odswiez();
    Rezerwa->DblZamknij();  // Tag 0: information
    EXPECT_TRUE(Informowanie_re->isVisible());
    // 3 nights × (100 + 150) = 750; the stored estimate of 5 must not be shown.
    EXPECT_EQ(Informowanie_re->Edit7->text(), "750,00");
    EXPECT_EQ(Informowanie_re->Label8->text(), "POTWIERDZONA");
    EXPECT_EQ(Informowanie_re->windowTitle(), "Informacja o rezerwacji nr 1/2004");
    EXPECT_FALSE(Informowanie_re->Edit9->isEnabled());
}

TEST_F(Okna, ArchiveRestoreAsksAndRefusesWhileTheStayExists) {
    sql("insert into L_POBYT (ID_PB, DATA_ROZ, DATA_ZAK, CALY_NR_PB, ARCH) values (7, '2004-05-10', '2004-05-12', "
        "'3/2004', 'N')");
    Rez r;
    r.arch = "T", r.id_pb = 7;
    reservation(r);
    // Still archived, as r keeps its other values, but with no stay behind it, so this one may be
    // restored.
    r.nr = 2, r.id_pb = 0;
    const int b = reservation(r);
    commit();
    Rezerwa_ar->Odswiez();
    {
        msg::MessageRecorder rec;
        msg::guarded([] { Rezerwa_ar->CofajClick(); });
        ASSERT_EQ(rec.texts().size(), 1);
        EXPECT_TRUE(rec.texts().first().startsWith("Z wybranej rezerwacji został stworzony pobyt nr 3/2004."));
    }
    Rezerwa_ar->NaprzodClick();
    {
        msg::MessageRecorder rec;
        // Queues the answer in advance; the question asked by the click takes it, so the test does
        // not stop at a dialog.
        rec.queue(msg::Answer::Yes);
        Rezerwa_ar->CofajClick();
        EXPECT_EQ(rec.texts(), QStringList({Pytanie_wycofania}));
    }
    EXPECT_EQ(number("select count(*) from L_REZERWA where ID_REZ = :R and ARCH = 'N'", {{"R", b}}), 1);
    EXPECT_EQ(listed(Rezerwa_ar), QStringList({"1/2004"}));
}

TEST_F(Okna, UpdateFromAnotherWorkstationRefreshesAndKeepsTheRow) {
    Rez r;
    r.od = "2004-05-01";
    reservation(r);
    r.nr = 2, r.od = "2004-05-02";
    const int b = reservation(r);
    r.nr = 3, r.od = "2004-05-03";
    reservation(r);
    commit();
    TOdswiezanie odswiezanie(Proc);
    Rezerwa->Powiaz(&odswiezanie);
    Rezerwa->Odswiez();
    Rezerwa->show();
    Rezerwa->NaprzodClick();
    ASSERT_EQ(Rezerwa->Query1.asInt("ID_REZ"), b);

    ASSERT_TRUE(
        testdb::runInOtherProcess(path, QString("update L_REZERWA set LISTA_POK = 'zmiana' where ID_REZ = %1").arg(b)));
    QElapsedTimer t;
    t.start();
    // Here the real database event has to arrive through the Qt event loop, so the loop is run in
    // slices of up to 50 ms until the new value shows or 10 seconds have passed.
    while (Rezerwa->Query1.asString("LISTA_POK") != "zmiana" && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(Rezerwa->Query1.asString("LISTA_POK"), "zmiana") << "no refresh";
    EXPECT_EQ(Rezerwa->Query1.asInt("ID_REZ"), b);
    Rezerwa->hide();
}

// ---------------------------------------------------------------- printouts

TEST_F(Okna, ListForAPeriodIncludesArchivedArrivalsOnBothBoundaryDays) {
    Rez r;
    r.od = "2004-05-01", r.id_go = guest("Pierwszy Dzień"), r.arch = "T";
    reservation(r);
    // r is reused, so the mark 'N' and the estimate carry over to the June reservation below. That
    // one arrives a day after the period and must be missing from it.
    r.nr = 2, r.od = "2004-05-31", r.id_go = guest("Ostatni Dzień"), r.arch = "N", r.przewid = "1500";
    reservation(r);
    r.nr = 3, r.od = "2004-06-01", r.id_go = guest("Czerwcowy");
    reservation(r);
    commit();

    Druk_re->Pokaz();
    EXPECT_FALSE(Druk_re->Datownik1->isEnabled());
    Druk_re->RB2->setChecked(true);
    EXPECT_TRUE(Druk_re->Datownik1->isEnabled());
    Druk_re->Datownik1->setDate(QDate(2004, 5, 1));
    Druk_re->Datownik2->setDate(QDate(2004, 5, 31));
    // Lives to the end of the test and takes the messages of both printouts.
    msg::MessageRecorder rec;
    Druk_re->Button1Click();
    const QString text = printed();
    EXPECT_TRUE(text.contains("Lista rezerwacji"));
    EXPECT_TRUE(text.contains("w okresie od 2004-05-01 do 2004-05-31"));
    EXPECT_TRUE(text.contains("Pierwszy Dzień"));
    EXPECT_TRUE(text.contains("Ostatni Dzień"));
    EXPECT_FALSE(text.contains("Czerwcowy"));
    EXPECT_TRUE(text.contains("1500,00"));
    EXPECT_TRUE(text.contains("Potwierdzona"));
    EXPECT_TRUE(text.contains("Pokoje:"));
    // The rows behind the report stay in TEMP_07 under the dialog's area while it is open.
    EXPECT_EQ(
        number("select count(*) from TEMP_07 where KOMP = :K and C = 'Lista rezerwacji'", {{"K", Druk_re->Obszar()}}),
        1);

    Druk_re->Pokaz();  // all current: the archived one is left out
    Druk_re->Button1Click();
    const QString current = printed();
    EXPECT_TRUE(current.contains("Lista aktualnych rezerwacji"));
    EXPECT_FALSE(current.contains("Pierwszy Dzień"));
    // The list of current reservations has no date limit, so the June arrival appears this time.
    EXPECT_TRUE(current.contains("Czerwcowy"));

    // Hidden, not closed, the dialog keeps no work area.
    const QString obszar = Druk_re->Obszar();
    // The name is kept before hiding, because Obszar() is empty afterwards and the rows could not
    // be looked up.
    ASSERT_FALSE(obszar.isEmpty());
    Druk_re->hide();
    EXPECT_TRUE(Druk_re->Obszar().isEmpty());
    EXPECT_EQ(number("select count(*) from TEMP_07 where KOMP = :K", {{"K", obszar}}), 0);
}

TEST_F(Okna, ConfirmationLetterOfAConfirmedReservation) {
    const QString logo = dir.filePath("logo.bmp");
    // A small real bitmap, so that the letter is printed with a logo file present.
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(logo, "BMP"));
    Druk_p_rez->Logo = logo;
    Poczatek_doby = "14:00";
    Koniec_doby = "12:00";

    Rez r;
    r.ilosc = 2, r.ilosc_d = 1, r.przewid = "1500", r.id_go = guest("Kowalski Jan");
    const int id = reservation(r);
    r.nr = 2, r.potwierdz = "Nie";
    reservation(r);
    commit();
    Rezerwa->Odswiez();
    Rezerwa->PotwierdzajClick();
    ASSERT_TRUE(Druk_p_rez->isVisible());
    EXPECT_EQ(Druk_p_rez->Tag, id);
    Druk_p_rez->Memo1->setPlainText("Parking w cenie");
    msg::MessageRecorder rec;
    Druk_p_rez->Button1Click();
    const QString text = printed();
    EXPECT_TRUE(text.contains("Potwierdzenie rezerwacji"));
    EXPECT_TRUE(text.contains("nr 1/2004"));
    // 2 + 1 = 3 guests, ilosc and ilosc_d together. The pattern allows any run of white space, as
    // the gap between label and value in extracted text is not fixed.
    EXPECT_TRUE(text.contains(QRegularExpression("Liczba gości:\\s+3")));
    EXPECT_TRUE(text.contains(QRegularExpression("Koszt pobytu:\\s+1500,00")));
    EXPECT_TRUE(text.contains(QRegularExpression("Zaliczka:\\s+0,00")));
    EXPECT_TRUE(text.contains("Doba hotelowa trwa od godz. 14:00 do godz. 12:00"));
    EXPECT_TRUE(text.contains("Parking w cenie"));
    EXPECT_TRUE(text.contains("Kowalski Jan"));
    // Printing also stores the typed note with the reservation.
    EXPECT_EQ(column("select UWAGI_P from L_REZERWA where ID_REZ = :R", "UWAGI_P", {{"R", id}}),
              QStringList({"Parking w cenie"}));

    // Closed first, so that the last check tells whether the refused call opened the window again.
    Druk_p_rez->close();
    Rezerwa->NaprzodClick();
    msg::MessageRecorder rec2;
    msg::guarded([] { Rezerwa->PotwierdzajClick(); });
    EXPECT_EQ(rec2.texts(), QStringList({Rezerwacja_niepotwierdzona}));
    EXPECT_FALSE(Druk_p_rez->isVisible());
}

// Without the logo file the letter is printed without it, and where the file belongs is said once;
// each printout gets a file of its own, named by the number and the day.
TEST_F(Okna, ConfirmationWithoutTheLogoPrintsAndKeepsEachPrintout) {
    Druk_p_rez->Logo = dir.filePath("brak/logo.bmp");
    Rez r;
    r.id_go = guest("Kowalski Jan");
    reservation(r);
    commit();
    Rezerwa->Odswiez();
    const QString dzis = Data_dzis();
    // The slash of 1/2004 cannot stand in a file name and becomes a dash. A second printout on the
    // same day gets the ending _2.
    const QString pierwszy = dir.filePath("Potwierdzenie_rezerwacji_1-2004_" + dzis + ".pdf");
    const QString drugi = dir.filePath("Potwierdzenie_rezerwacji_1-2004_" + dzis + "_2.pdf");
    const QStringList oczekiwane[] = {
        {Komunikat_braku_logo(dir.filePath("brak/logo.bmp")), Komunikat_wydruku_pdf(pierwszy)},
        {Komunikat_wydruku_pdf(drugi)},
    };
    // The first pass expects the missing logo to be named before the file written, the second just
    // the file.
    for (const QStringList& o : oczekiwane) {
        Rezerwa->PotwierdzajClick();
        ASSERT_TRUE(Druk_p_rez->isVisible());
        msg::MessageRecorder rec;
        msg::guarded([] { Druk_p_rez->Button1Click(); });
        EXPECT_EQ(rec.texts(), o);
        Druk_p_rez->close();
    }
    // Reads the files by name, since printed() would return just the newest and delete both.
    EXPECT_TRUE(pdfPages(pierwszy).join(' ').contains("Potwierdzenie rezerwacji"));
    EXPECT_TRUE(pdfPages(drugi).join(' ').contains("Kowalski Jan"));
}

}  // namespace
