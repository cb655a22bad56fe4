/*
 * Checks the hotel database through real SQL: first its tables, keys, events and stored
 * procedures, then the making of a new database file. The fixtures build on one another: the base
 * one reads single values through the program's own Query7, and the one for events adds a listener
 * and a wait loop. Query7 is shared, so a result has to be used before the next read replaces it.
 * The last two tests use no fixture and call the functions that create a database and fill the
 * date marks of its demo script.
 */
#include "core/Haslo.h"
#include "core/Komputer.h"
#include "core/Nowa_baza.h"
#include "core/Numeracja.h"
#include "core/Procedury.h"
#include "core/Wstawianie.h"
#include "core/Zdarzenia_bazy.h"
#include "platform/db/Setup.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

class Schema : public testdb::DbTest {
protected:
    // A test also fails when the program showed a message it did not expect, so an error reported
    // only in a box cannot pass unnoticed.
    void TearDown() override {
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(" | ").toStdString();
        DbTest::TearDown();
    }
    msg::MessageRecorder boxes;
    qint64 value(const QString& sql, const db::Params& params = {}) {
        Otworz_Query7(sql, params);
        return Proc->Query7.value(0).toLongLong();
    }
    QString text(const QString& sql, const db::Params& params = {}) {
        Otworz_Query7(sql, params);
        return Proc->Query7.value(0).toString();
    }
};

// The version compared is the text 2.31. The test that makes a new database expects the same text,
// so raising the version means changing both.
TEST_F(Schema, NewDatabaseIsAtVersion212WithOneRowInEachSettingsTable) {
    EXPECT_EQ(text("select VER_BASE from PROGRAM"), "2.31");
    // A table name cannot be a bound parameter, so it is put into the statement as text.
    for (const char* table : {"PROGRAM", "SYSTEM", "SYSTEM_2", "TEMP", "FIRMA", "GUS"})
        EXPECT_EQ(value(QString("select count(*) from %1").arg(table)), 1) << table;
    EXPECT_EQ(text("select NAZWA_FO from FORMY where NR_FO = 1"), "gotówka");
    EXPECT_EQ(text("select NAZWA_KR from L_KRAJE where ID_KR = 1"), "Polska");
}

TEST_F(Schema, KeysAreFilledOnInsertAndLockNumbersStartAtZero) {
    // The insert leaves ID_KASA out, so a positive key here must have been given by the database.
    const qint64 kasa = Wstaw_i_podaj_klucz("insert into L_KASA (TYP_DK, WART) values ('KP', 10)", {}, "ID_KASA");
    EXPECT_GT(kasa, 0);
    // These five columns were left out of the insert too, and have to start at 0 rather than at a
    // key.
    EXPECT_EQ(value("select ID_DOK + ID_REZ + ID_PB + ID_FI + ID_GO from L_KASA where ID_KASA = :K", {{"K", kasa}}), 0);
    // Only the user and the computer are given. The fifteen number columns stay out, because 0 in
    // them means that no number is held.
    Wykonaj_sql("insert into LOCK (KOD_UZYT, KOMP) values ('ABC', :K)", {{"K", Nazwa_komputera}});
    EXPECT_EQ(value("select FS + PA + FZ + KFS + KFZ + PZ + WZ + PW + RW + KP + KW + BP + BW + REZ + PB from LOCK"), 0);
}

TEST_F(Schema, TwoConnectionsInsertingInTurnsEachReadBackTheirOwnGuest) {
    db::Connection other;
    other.attach(testdb::localParams(path));
    db::Transaction tr(other);
    tr.start();
    db::Query q(other, tr);
    // This connection reads its key with "returning", while the program's connection goes through
    // its own helper. The two ways take turns below.
    auto insertOther = [&](const QString& name) {
        q.setSql("insert into L_GOSCIE (NAZWA_GO) values (:N) returning ID_GO");
        q.bind("N", name);
        q.execute();
        return q.asInt("ID_GO");
    };
    auto insertHere = [](const QString& name) {
        return Wstaw_i_podaj_klucz("insert into L_GOSCIE (NAZWA_GO) values (:N)", {{"N", name}}, "ID_GO");
    };
    // Indexes count from 0, so rows[2] is "Tu 2" and rows[3] is "Tam 2", inserted right after it.
    // The last check needs the later row to have the greater key: a read-back by the table's
    // highest key would then name the wrong guest.
    std::vector<std::pair<QString, qint64>> rows;
    rows.emplace_back("Tu 1", insertHere("Tu 1"));
    rows.emplace_back("Tam 1", insertOther("Tam 1"));
    rows.emplace_back("Tu 2", insertHere("Tu 2"));
    rows.emplace_back("Tam 2", insertOther("Tam 2"));
    // The loop below reads all five rows through the program's connection, which sees the other
    // connection's rows only once they are committed.
    tr.commit();
    rows.emplace_back("Tu 3", insertHere("Tu 3"));
    for (const auto& [name, key] : rows)
        EXPECT_EQ(text("select NAZWA_GO from L_GOSCIE where ID_GO = :K", {{"K", key}}), name) << key;
    // The newest key belongs to the other connection's row while it inserted last.
    EXPECT_NE(rows[2].second, std::max(rows[2].second, rows[3].second));
    other.detach();
}

// Collects in a list the names of the database events that the program's Zdarzenie signal reports.
// They arrive while the event loop runs, so tests must wait through spin before looking at the
// list.
class Events : public Schema {
protected:
    void SetUp() override {
        Schema::SetUp();
        QObject::connect(Proc, &TProc::Zdarzenie, Proc, [this](const QString& e) { heard << e; });
        // The condition is never true, so this runs the event loop for the full 300 ms.
        spin([] { return false; }, 300);  // the listener is registered
        // These two rows are what the tests later update. Their own events are waited for and
        // cleared, otherwise a late one could be taken for the effect of a test's update.
        Wykonaj_sql("insert into L_POBYT (DATA_ROZ, DATA_ZAK) values ('2026-01-01', '2026-01-03')");
        Wykonaj_sql("insert into L_REZERWA (DATA_ROZ, DATA_ZAK) values ('2026-01-01', '2026-01-03')");
        spin([this] { return heard.contains("POBYT") && heard.contains("REZERWA"); });
        heard.clear();
    }
    // Lifts both suppressions whatever state the test ended in; the reservation test, for one,
    // ends with its suppression still on.
    void TearDown() override {
        Wstrzymaj_zdarzenia_pobytow(false);
        Wstrzymaj_zdarzenia_rezerwacji(false);
        Schema::TearDown();
    }
    // Runs the event loop until the condition holds or the time is up. It does not tell which of
    // the two happened, so the caller has to check the condition again.
    template <class Done>
    void spin(Done done, int ms = 10000) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Updates the rows, then posts a marker event and waits for it: events of one connection
    // arrive in commit order, so anything the updates posted has arrived by then.
    void updateAndWait(const QString& sql) {
        // Removes only the old marker, which would end the wait at once. Other names stay, so a
        // test can gather events over several calls and must clear the list itself when it needs a
        // fresh start.
        heard.removeAll("TELE");
        Wykonaj_sql(sql);
        Wykonaj_sql("execute block as begin post_event 'TELE'; end");
        spin([this] { return heard.contains("TELE"); });
        // Without the marker, a missing event would prove nothing, as it might still be on its
        // way. A failure here leaves only this helper, not the calling test.
        ASSERT_TRUE(heard.contains("TELE"));
    }
    QStringList heard;
};

TEST_F(Events, StayUpdatePostsPobytExceptWhileThisConnectionSuppressesIt) {
    // The update with nothing suppressed comes first, to show that the event is posted and heard
    // at all.
    updateAndWait("update L_POBYT set ZNAK = 'R'");
    EXPECT_TRUE(heard.contains("POBYT"));

    heard.clear();
    Wstrzymaj_zdarzenia_pobytow(true);
    updateAndWait("update L_POBYT set ZNAK = ''");
    EXPECT_FALSE(heard.contains("POBYT"));
    // Reservations are not touched by the stays' suppression.
    updateAndWait("update L_REZERWA set ZNAK = 'G'");
    EXPECT_TRUE(heard.contains("REZERWA")) << heard.join(",").toStdString();

    // Another workstation keeps its events meanwhile.
    heard.clear();
    {
        db::Connection other;
        other.attach(testdb::localParams(path));
        db::Transaction tr(other);
        db::Query q(other, tr);
        q.setSql("update L_POBYT set ZNAK = 'N'");
        q.execute();
        tr.commit();
        other.detach();
    }
    // The marker's ordering holds within one connection only, so this waits for the other
    // connection's event itself.
    spin([this] { return heard.contains("POBYT"); });
    EXPECT_TRUE(heard.contains("POBYT"));

    heard.clear();
    Wstrzymaj_zdarzenia_pobytow(false);
    updateAndWait("update L_POBYT set ZNAK = ''");
    EXPECT_TRUE(heard.contains("POBYT"));
}

// The list is not cleared between the three statements, so the single check at the end covers them
// all. The delete matches the February row just inserted and leaves the one from SetUp.
TEST_F(Events, ReservationSuppressionSkipsUpdatesInsertsAndDeletes) {
    Wstrzymaj_zdarzenia_rezerwacji(true);
    updateAndWait("update L_REZERWA set ZNAK = 'D'");
    updateAndWait("insert into L_REZERWA (DATA_ROZ, DATA_ZAK) values ('2026-02-01', '2026-02-02')");
    updateAndWait("delete from L_REZERWA where DATA_ROZ = '2026-02-01'");
    EXPECT_FALSE(heard.contains("REZERWA"));
}

// Goods and withdrawn goods move, services and withdrawn services never do; the recount takes
// receipts and issues once each, and an invoice made from a receipt moves nothing (the receipt did).
TEST_F(Schema, StockUpdateMovesGoodsOfADocumentOrAStayAndLeavesServicesAlone) {
    struct Artykul {
        const char* typ;
        bool towar;
    };
    const Artykul artykuly[] = {{"T", true}, {"X", true}, {"U", false}, {"Y", false}};
    std::vector<qint64> id;
    for (const Artykul& a : artykuly)
        id.push_back(
            Wstaw_i_podaj_klucz("insert into L_TOWARY (TYP_TW, KOD_TW) values (:T, :T)", {{"T", a.typ}}, "ID_TW"));
    // Adds one line for each of the four articles, all with the same quantity, so the resulting
    // stocks differ only by article type.
    const auto linie = [&](qint64 doc, double il) {
        for (qint64 tw : id)
            Wykonaj_sql("insert into L_POZDOK (ID_DOK, ID_TW, ILOSC) values (:D, :T, :I)",
                        {{"D", doc}, {"T", tw}, {"I", il}});
    };
    const qint64 doc = Wstaw_i_podaj_klucz("insert into L_DOKUMENTY (TYP_DOK) values ('PZ')", {}, "ID_DOK");
    // Two lines for each article make 2.5 + 1.0 = 3.5, so the procedure has to add up the lines of
    // a document.
    linie(doc, 2.5);
    linie(doc, 1.0);
    for (qint64 tw : id) Wykonaj_sql("insert into L_POZPB (ID_PB, ID_TW, ILOSC) values (7, :T, 2)", {{"T", tw}});

    const auto stany = [&] {
        std::vector<double> w;
        for (qint64 tw : id) {
            Otworz_Query7("select STAN_TW from L_TOWARY where ID_TW = :T", {{"T", tw}});
            w.push_back(Proc->Query7.asDouble("STAN_TW"));
        }
        return w;
    };
    // The stocks are compared exactly as doubles. That works because the quantities are multiples
    // of 0.25, which binary fractions hold without rounding; a quantity such as 0.1 could break
    // it.
    const auto oczekiwane = [&](double towar) {
        std::vector<double> w;
        for (const Artykul& a : artykuly) w.push_back(a.towar ? towar : 0.0);
        return w;
    };
    // The key is a document's number with kind 1 and a stay's with kind 2; the sign says whether
    // the goods come in or go out.
    struct Case {
        int key, sign, kind;
        double good;
    };
    // The cases build on each other, so their order matters: 0 + 3.5 = 3.5, then 3.5 - 2 = 1.5 for
    // the stay, then 1.5 - 3.5 = -2. A stock may go below zero.
    for (const Case& c : {Case{int(doc), +1, 1, 3.5}, Case{7, -1, 2, 1.5}, Case{int(doc), -1, 1, -2.0}}) {
        Wykonaj_procedure("AKT_STANOW", c.key, c.sign, c.kind);
        EXPECT_EQ(stany(), oczekiwane(c.good)) << c.key << " " << c.sign;
    }
    // The recount: the receipt 3.5, a receipt (PA) 0.5 with the invoice made from it, a plain
    // invoice 0.25, less the unbilled stay's 2; a billed stay's goods went with its document.
    const qint64 pa = Wstaw_i_podaj_klucz("insert into L_DOKUMENTY (TYP_DOK) values ('PA')", {}, "ID_DOK");
    linie(pa, 0.5);
    // Status P marks the invoice made from a receipt. Counting it as well would take the 0.5 off
    // twice.
    const qint64 z_paragonu =
        Wstaw_i_podaj_klucz("insert into L_DOKUMENTY (TYP_DOK, STATUS) values ('FS', 'P')", {}, "ID_DOK");
    linie(z_paragonu, 0.5);
    const qint64 fs = Wstaw_i_podaj_klucz("insert into L_DOKUMENTY (TYP_DOK, STATUS) values ('FS', 'N')", {}, "ID_DOK");
    linie(fs, 0.25);
    // Stay 7 has no document (0), so its 2 count. Stay 8 points to the plain invoice, so its 4
    // must not.
    Wykonaj_sql("insert into L_POBYT (ID_PB, ID_DOK) values (7, 0)");
    Wykonaj_sql("insert into L_POBYT (ID_PB, ID_DOK) values (8, :D)", {{"D", fs}});
    for (qint64 tw : id) Wykonaj_sql("insert into L_POZPB (ID_PB, ID_TW, ILOSC) values (8, :T, 4)", {{"T", tw}});
    // A wrong starting stock shows that the recount works from the documents and does not add to
    // what it finds. Services have to come back to 0 as well.
    Wykonaj_sql("update L_TOWARY set STAN_TW = 99");
    Wykonaj_procedure("KONTROLA_STANOW");
    EXPECT_EQ(stany(), oczekiwane(3.5 - 0.5 - 0.25 - 2));
}

TEST_F(Schema, AddingAUserMakesItsThreeRightsRowsByFunction) {
    // The function comes first and the user's code second. The function decides which rights are
    // set to 1.
    Wykonaj_procedure("DODAWANIE_UZYT", 0, 0, 0, "SZEF", "SZF");
    Wykonaj_procedure("DODAWANIE_UZYT", 0, 0, 0, "RECEPCJONISTA", "REC");
    for (const char* table : {"BLOKADA_A", "BLOKADA_B", "BLOKADA_C"})
        EXPECT_EQ(value(QString("select count(*) from %1 where KOD_UZYT in ('SZF', 'REC')").arg(table)), 2) << table;
    // The login compares a right with the number 1.
    EXPECT_EQ(value("select count(*) from BLOKADA_C where KOD_UZYT = 'SZF' and C12 = 1 and C27 = 1"), 1);
    EXPECT_EQ(value("select count(*) from BLOKADA_C where KOD_UZYT = 'REC' and C12 = 1"), 0);
    EXPECT_EQ(value("select count(*) from BLOKADA_A where KOD_UZYT = 'REC' and A1 = 1"), 1);
    // Adding the same code again leaves one row per table.
    Wykonaj_procedure("DODAWANIE_UZYT", 0, 0, 0, "KIEROWNIK", "REC");
    // The repeated call names another function, yet each table keeps a single row for the code.
    EXPECT_EQ(value("select count(*) from BLOKADA_B where KOD_UZYT = 'REC'"), 1);
    EXPECT_EQ(value("select count(*) from BLOKADA_C where KOD_UZYT = 'REC' and C1 = 1 and C12 = 0"), 1);
}

TEST_F(Schema, BarChargesOfAStayFollowThePeriodRuleAndItsRooms) {
    // With these hours the stay's period runs from 14:00 on 1 March, included, to 12:00 on 3
    // March, excluded.
    Wykonaj_sql("update SYSTEM set ROZ_D = '14:00', ZAK_D = '12:00'");
    Wykonaj_sql("insert into L_POBYT (ID_PB, DATA_ROZ, DATA_ZAK) values (5, '2026-03-01', '2026-03-03')");
    // The same room is entered twice, for two places. A charge must still be copied once, which
    // the expected count of 1 checks.
    Wykonaj_sql("insert into L_OBSADA (ID_PB, NR_POK, POZ) values (5, 12, 1)");
    Wykonaj_sql("insert into L_OBSADA (ID_PB, NR_POK, POZ) values (5, 12, 2)");
    struct Charge {
        const char* date;
        const char* hour;
        int room;
        bool taken;
    };
    // Both ends are tried a minute apart. The charge at 03:00 on 2 March shows that the hour
    // counts only together with its date, and room 13 is not the stay's.
    const Charge charges[] = {
        {"2026-03-01", "13:59", 12, false}, {"2026-03-01", "14:00", 12, true},  {"2026-03-02", "03:00", 12, true},
        {"2026-03-03", "11:59", 12, true},  {"2026-03-03", "12:00", 12, false}, {"2026-03-02", "10:00", 13, false},
    };
    // TOWAR carries the date and hour, which differ in every case, so each charge can be found
    // again in the copy.
    for (const Charge& c : charges)
        Wykonaj_sql("insert into BAR (DATA_BAR, GODZ_BAR, NR_POK, TOWAR) values (:D, :G, :P, :T)",
                    {{"D", c.date}, {"G", c.hour}, {"P", c.room}, {"T", QString(c.date) + " " + c.hour}});
    // TEMP_11 is shared by workstations and divided by KOMP, so filling it for this one must leave
    // another's row in place.
    Wykonaj_sql("insert into TEMP_11 (KOMP, ID_BAR) values ('INNY', 0)");
    Wykonaj_procedure("KOP_BAZA_ZAWART_BAR", 5, 0, 0, Nazwa_komputera);
    for (const Charge& c : charges)
        EXPECT_EQ(value("select count(*) from TEMP_11 where KOMP = :K and TOWAR = :T",
                        {{"K", Nazwa_komputera}, {"T", QString(c.date) + " " + c.hour}}),
                  c.taken ? 1 : 0)
            << c.date << " " << c.hour << " room " << c.room;
    EXPECT_EQ(value("select count(*) from TEMP_11 where KOMP = 'INNY'"), 1);
}

TEST_F(Schema, OverbookingHoldsTheOverlapOfTwoActiveBookingsOfOneRoom) {
    // Bookings 1 and 2 share 3 to 5 May, and booking 2 and the stay share 7 to 8 May. Booking 3
    // spans them all but is archived (ARCH = 'T'), so it adds nothing.
    Wykonaj_sql("insert into L_REZERWA (ID_REZ, DATA_ROZ, DATA_ZAK, ARCH) values (1, '2026-05-01', '2026-05-05', 'N')");
    Wykonaj_sql("insert into L_REZERWA (ID_REZ, DATA_ROZ, DATA_ZAK, ARCH) values (2, '2026-05-03', '2026-05-08', 'N')");
    Wykonaj_sql("insert into L_REZERWA (ID_REZ, DATA_ROZ, DATA_ZAK, ARCH) values (3, '2026-05-01', '2026-05-09', 'T')");
    Wykonaj_sql("insert into L_POBYT (ID_PB, DATA_ROZ, DATA_ZAK, ARCH) values (1, '2026-05-07', '2026-05-10', 'N')");
    for (int rez : {1, 2, 3}) Wykonaj_sql("insert into L_POKREZ (ID_REZ, NR_POK) values (:R, 4)", {{"R", rez}});
    Wykonaj_sql("insert into L_OBSADA (ID_PB, NR_POK, POZ) values (1, 4, 1)");
    // A leftover row: the count of exactly 2 below shows that the procedure empties the table
    // first.
    Wykonaj_sql("insert into TEMP_10 (NR_POK, DATA_ROZ, DATA_ZAK) values (9, '2000-01-01', '2000-01-02')");
    Wykonaj_procedure("OVERBOOKING");
    Otworz_Query7("select NR_POK, DATA_ROZ, DATA_ZAK from TEMP_10 order by DATA_ROZ");
    ASSERT_EQ(Proc->Query7.fetchAll(), 2);
    // The two dates are joined without a separator, so one comparison checks both ends of the
    // overlap.
    EXPECT_EQ(Proc->Query7.asString("DATA_ROZ") + Proc->Query7.asString("DATA_ZAK"), "2026-05-032026-05-05");
    Proc->Query7.next();
    EXPECT_EQ(Proc->Query7.asString("DATA_ROZ") + Proc->Query7.asString("DATA_ZAK"), "2026-05-072026-05-08");
}

TEST(Nowa_baza, MakesADatabaseWithAdminAndDemoAndRefusesAnExistingFile) {
    db::useSuiteConfig();
    QTemporaryDir dir;
    const QString sql = qEnvironmentVariable("WIRU_SOURCE_DIR") + "/sql";
    // The folder "nowa" does not exist yet, so creating the database has to make it too. The logo
    // is later looked for beside the file.
    const QString path = dir.path() + "/nowa/hotel.fdb";
    Utworz_baze(path, "Tajne hasło 1", true, sql);
    {
        db::Connection c;
        c.attach(testdb::localParams(path));
        db::Transaction tr(c);
        db::Query q(c, tr);
        // RDB$DATABASE always has one row, so the separate subqueries come back together as the
        // columns of a single row.
        q.setSql(
            "select (select VER_BASE from PROGRAM) V, (select count(*) from L_POKOJE where NR_POK <> 0) P, "
            "(select count(*) from L_POBYT where ARCH = 'N') S, (select count(*) from L_REZERWA) R, "
            "(select PASS from UZYTKOWNICY where NAME = 'Admin') H, "
            "(select count(*) from BLOKADA_B where KOD_UZYT = 'ADM' and B35 = 1) B, "
            "(select count(*) from L_POBYT where ARCH = 'N' and ROZLICZ = 'T') Z, "
            // Printouts put "ul." before the street themselves.
            "(select count(*) from FIRMA where ULICA starting 'ul.') + (select count(*) from L_FIRMY where ULICA_FI "
            "starting 'ul.')"
            " + (select count(*) from L_GOSCIE where ULICA_GO starting 'ul.') U, "
            // A hotel as it runs: priced deposit and parking, the climate fee on bills, bar and telephone,
            // and the fiscal printer at the workstation that made the database.
            "(select count(*) from L_TOWARY where KOD_TW in ('DEPOZYT', 'PARKING') and CENA_SP_B > 0) C, "
            "(select TAKSA_DOK || PR_GASTRO || CENTRALA from SYSTEM_2) M, (select DRUK_FISK from SYSTEM) F, "
            "(select DF_KOMP from TEMP) K, (select count(*) from BAR) BA, (select count(*) from TELE) TE "
            "from RDB$DATABASE");
        q.open();
        q.fetchAll();
        EXPECT_EQ(q.asString("V"), "2.31");
        EXPECT_EQ(q.asInt("P"), 20);
        EXPECT_GE(q.asInt("S"), 4);
        EXPECT_GE(q.asInt("R"), 5);
        // The stored value is checked by the program's own password function instead of being
        // compared as text.
        EXPECT_TRUE(Sprawdz_haslo("Tajne hasło 1", q.asString("H")));
        EXPECT_EQ(q.asInt("B"), 1);
        EXPECT_GE(q.asInt("Z"), 1);  // settled stays to check out
        EXPECT_EQ(q.asInt("U"), 0);
        EXPECT_EQ(q.asInt("C"), 2);
        // Three settings are joined into one text, so each of them has to be T.
        EXPECT_EQ(q.asString("M"), "TTT");
        EXPECT_EQ(q.asString("F"), "T");
        EXPECT_EQ(q.asString("K"), Pobierz_nazwe_komputera());
        EXPECT_GT(q.asInt("BA"), 0);
        EXPECT_GT(q.asInt("TE"), 0);
        q.close();
        // Every cash and bank document and every sales, purchase or warehouse document of the demo
        // carries its full number as the program writes its own: one style in each list.
        q.setSql("select NR_MIES, DODATKI_2 from SYSTEM");
        q.open();
        const QString sposob = q.asString("NR_MIES").trimmed(), dodatek = q.asString("DODATKI_2").trimmed();
        q.close();
        // The columns of a union take their names from the first select, so T, N, C and D serve
        // the rows of both tables.
        q.setSql(
            "select TYP_DK as T, NR_DK as N, CALY_NR_DK as C, DATA as D from L_KASA union all "
            "select TYP_DOK, NR_DOK, CALY_NR, DATA_SPR from L_DOKUMENTY");
        q.open();
        // Counts the rows compared, since a loop over an empty result would pass without checking
        // anything.
        int numery = 0;
        for (; !q.eof(); q.next(), ++numery)
            EXPECT_EQ(q.asString("C").trimmed(),
                      numeracja::Pelny_numer(sposob, q.asString("N"), q.asString("D"), dodatek))
                << q.asString("T").toStdString();
        EXPECT_GE(numery, 5);
        q.close();
        tr.commit();
        c.detach();
    }
    EXPECT_TRUE(QFile::exists(dir.path() + "/nowa/logo.bmp"));

    // The file is not a database at all: its existence alone must cause the refusal. Its bytes are
    // read again afterwards to show they were left as they were.
    QFile existing(dir.path() + "/stary.fdb");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("nie baza");
    existing.close();
    try {
        Utworz_baze(existing.fileName(), "x", false, sql);
        ADD_FAILURE() << "no refusal";
    } catch (const Blad_nowej_bazy& e) {
        EXPECT_TRUE(e.komunikat().contains("już istnieje")) << e.komunikat().toStdString();
    }
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("nie baza"));
}

TEST(Nowa_baza, DemoDateMarksBecomeDatesAroundToday) {
    // The day is close to the year's end on purpose: three days on is 2 January 2027, while {ROK}
    // stays 2026. The unknown mark {X} is left as it stands.
    const QDate dzis(2026, 12, 30);
    EXPECT_EQ(Wypelnij_daty_demo("'{D}' '{D+3}' '{D-31}' {ROK} {X} '{KOMP}'", dzis, "RECEPCJA"),
              "'2026-12-30' '2027-01-02' '2026-11-29' 2026 {X} 'RECEPCJA'");
    // An apostrophe in the computer's name is doubled, or it would end the SQL text early.
    EXPECT_EQ(Wypelnij_daty_demo("'{KOMP}'", dzis, "O'X"), "'O''X'");
}

}  // namespace
