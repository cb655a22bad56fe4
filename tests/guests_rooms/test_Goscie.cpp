/*
 * Runs the guest functions against a database and compares the rows and lists they leave with
 * expected values: dates taken from a PESEL, field checks, adding, editing, removing, filtering,
 * and picking occupants for room slots. Most tests follow one path: set up rows with plain SQL,
 * call the function under test with a Stanowisko, then read the tables or the guest list back. The
 * Stanowisko carries the connection, the transaction and the KOMP value that separates one
 * workstation's L_POZOB rows from another's. Tests with two workstations open a second connection,
 * so the order of commits decides what each side can see.
 */
#include "core/Akcja.h"
#include "core/Procedury.h"
#include "core/Ustawienia.h"
#include "guests_rooms/Goscie.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "tests/guests_rooms/StanowiskoFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The static overloads take the Stanowisko explicitly, so the same SQL can run as a second
// workstation. The shorter ones pass the fixture's own S().
class Guests : public StanowiskoTest {
protected:
    static void exec(Stanowisko& st, const QString& sql, const db::Params& p = {}) {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(sql);
        q.bind(p);
        q.execute();
    }
    void exec(const QString& sql, const db::Params& p = {}) { exec(S(), sql, p); }

    // Returns only field 0 of each row, as text and in query order. A query without rows gives an
    // empty list, which callers compare directly or read through value(0), getting an empty string
    // instead of an out-of-range access.
    static QStringList column(Stanowisko& st, const QString& sql, const db::Params& p = {}) {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(sql);
        q.bind(p);
        q.open();
        QStringList out;
        for (int n = q.fetchAll(), i = 0; i < n; ++i) out << q.value(i, 0).toString();
        return out;
    }
    QStringList column(const QString& sql, const db::Params& p = {}) { return column(S(), sql, p); }

    // Writes straight to L_GOSCIE without going through Dodaj_goscia, so a test can plant a chosen
    // PESEL or CZ_LIST mark with no checks in the way. The new key comes back from the insert's
    // returning clause.
    int add(const QString& name, const QString& pesel = Pusty_pesel, const QString& czList = {}) {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql("insert into L_GOSCIE (NAZWA_GO, PESEL, CZ_LIST) values (:N, :P, :C) returning ID_GO");
        q.bind({{"N", name}, {"P", pesel}, {"C", czList}});
        q.execute();
        return int(q.asInt("ID_GO"));
    }

    // Names the guest list shows, by name; occupant picker (of the context's work area) or not.
    static QStringList listed(Stanowisko& st, bool occupant, const Warunek_listy& f = {}) {
        // The query is put together from the program's own list constants and conditions, so the
        // tests exercise the real visibility rules and not a copy of them. The order by makes the
        // results comparable as exact lists.
        QString sql = Lista_gosci_z + Gdzie_listy(Warunki_listy_gosci(occupant), f.sql) + " order by NAZWA_GO";
        // column() reads just the first field, so the select list is narrowed to the name. The
        // replacement depends on this exact text occurring in Lista_gosci_z; if the constant's
        // wording changes, nothing is replaced and other data gets compared.
        sql.replace("select L_GOSCIE.*", "select L_GOSCIE.NAZWA_GO");
        db::Params p = f.wartosci;
        // The occupant conditions need extra parameters tied to the workstation's KOMP. They are
        // appended for that variant only, after the filter's own values.
        if (occupant)
            for (auto& w : Parametry_listy_lokatorow(st.komp)) p.push_back(w);
        return column(st, sql, p);
    }

    // Turns a refusal into its message text. A call that goes through yields an empty string, so
    // comparing with a message also fails when nothing was refused; exceptions of other types pass
    // through to the test framework.
    static QString refusal(const std::function<void()>& f) {
        try {
            f();
        } catch (const msg::Odmowa& o) {
            return o.tekst();
        }
        return {};
    }

    // A complete set of data that Dodaj_goscia accepts for a non-empty name. Tests change one
    // field at a time, so a refusal can be traced to that field.
    static Dane_goscia person(const QString& name) {
        Dane_goscia g;
        g.nazwa = name;
        g.kod_pocztowy = "31-042";
        g.miasto = "Kraków";
        g.ulica = "Rynek";
        g.nr = "1";
        g.tel = "12 345";
        g.pesel = Pusty_pesel;
        g.data_ur = "1975-01-01";
        return g;
    }
};

// ---------------------------------------------------------------- PESEL

TEST(Data_z_pesel, CenturyRulesAndImpossibleDays) {
    struct Case {
        const char* pesel;
        QDate expected;  // invalid: no date
    };
    // The month field carries the century: 03 in 850312 stays March 1985, 23 in 032305 means March
    // 2003, and 32 in 003210 means December 2000. Month 15 fits no century, and a ten-digit number
    // gives no date.
    const Case cases[] = {
        {"85031212343", QDate(1985, 3, 12)},
        {"03230512345", QDate(2003, 3, 5)},
        {"85151212348", {}},
        {"00321012345", QDate(2000, 12, 10)},
        {"85023012345", {}},  // 30 February
        {"04222912345", QDate(2004, 2, 29)},
        {"00822912345", {}},  // month field 82
        {"8503121234", {}},
    };
    for (const Case& c : cases) {
        const auto d = Data_z_pesel(c.pesel);
        EXPECT_EQ(d.value_or(QDate()), c.expected) << c.pesel;
    }
}

// The guest's copy of the company name (the list sorts by it) follows every change of either side.
TEST_F(Guests, CompanyNameCopyFollowsGuestsAndCompanies) {
    // Two companies and three guests: A and B start with Alfa, while C has ID_FI 0, which matches
    // no company until a later step inserts one with that number.
    exec("insert into L_FIRMY (ID_FI, NAZWA_FI_1) values (501, 'Alfa')");
    exec("insert into L_FIRMY (ID_FI, NAZWA_FI_1) values (502, 'Beta')");
    for (const char* g : {"(901, 'A', 501)", "(902, 'B', 501)", "(903, 'C', 0)"})
        exec(QString("insert into L_GOSCIE (ID_GO, NAZWA_GO, ID_FI) values %1").arg(g));
    // Folds the three copies into one string in ID_GO order. The coalesce matters because list()
    // skips nulls: without it a guest with no company would vanish from the result instead of
    // showing as '-'.
    const QString names =
        "select list(coalesce(FIRMA_GO, '-'), '|') from (select FIRMA_GO from L_GOSCIE"
        " where ID_GO in (901, 902, 903) order by ID_GO)";
    // The steps build on each other, so their order matters. Renaming company 501 reaches both of
    // its guests, moving guest 902 to 502 changes that guest alone, and deleting 501 clears the
    // copy for 901 only.
    struct Step {
        const char* sql;
        const char* expected;
    } steps[] = {
        {"update L_GOSCIE set NAZWA_GO = 'A2' where ID_GO = 901", "Alfa|Alfa|-"},
        {"update L_FIRMY set NAZWA_FI_1 = 'Alfa Nowa' where ID_FI = 501", "Alfa Nowa|Alfa Nowa|-"},
        {"update L_GOSCIE set ID_FI = 502 where ID_GO = 902", "Alfa Nowa|Beta|-"},
        {"insert into L_FIRMY (ID_FI, NAZWA_FI_1) values (0, 'Zero')", "Alfa Nowa|Beta|Zero"},
        {"delete from L_FIRMY where ID_FI = 501", "-|Beta|Zero"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.sql);
        exec(s.sql);
        EXPECT_EQ(column(names).value(0), s.expected);
    }
}

TEST_F(Guests, PeselCheckOnLeavingTheField) {
    // Two numbers are already taken, one by a listed guest and one by a guest marked X. Both have
    // correct check digits, so the repeated result cannot come from a bad number.
    const int own = add("Własny", "44051401359");
    add("Usunięty", "02070803628", "X");
    struct Case {
        QString pesel;
        // The ID_GO of the guest being edited, or 0 for a new one. With its own id given, a
        // guest's unchanged number is not reported as repeated.
        int self;
        Wynik_pesel result;
        QDate date;
    };
    // Validity and date are separate results. 85151212348 has a weighted sum of 122, so its check
    // digit 8 is right and the number is accepted, yet month 15 gives no date. For 85031212343 the
    // sum is 97 and the digit must be 3, so the same number ending in 4 is rejected.
    const Case cases[] = {
        {"85031212343", 0, Wynik_pesel::Prawidlowy, QDate(1985, 3, 12)},
        {"03230512345", 0, Wynik_pesel::Prawidlowy, QDate(2003, 3, 5)},
        {"85151212348", 0, Wynik_pesel::Prawidlowy, {}},
        {"85031212344", 0, Wynik_pesel::Nieprawidlowy, {}},
        {"850312 2343", 0, Wynik_pesel::Nieprawidlowy, {}},
        {Pusty_pesel, 0, Wynik_pesel::Pusty, {}},
        {"44051401359", 0, Wynik_pesel::Powtorzony, {}},
        {"02070803628", 0, Wynik_pesel::Powtorzony, {}},  // a removed person counts
        {"44051401359", own, Wynik_pesel::Prawidlowy, QDate(1944, 5, 14)},
    };
    for (const Case& c : cases) {
        const Sprawdzenie_pesel s = Sprawdz_pesel_goscia(S(), c.pesel, c.self);
        EXPECT_EQ(s.wynik, c.result) << c.pesel.toStdString();
        EXPECT_EQ(s.data_ur.value_or(QDate()), c.date) << c.pesel.toStdString();
    }
}

// ---------------------------------------------------------------- add and edit

TEST_F(Guests, AddStoresBlanksDefaultsAndTheChosenValues) {
    Dane_goscia g = person("Kowalski Jan");
    g.kod_pocztowy = Pusty_kod_pocztowy;
    g.nr_dok = "abc123";
    g.nr_tk = 2;
    const int id = Dodaj_goscia(S(), g);
    // Joining with || gives null as soon as one operand is null, so the match also proves that
    // these columns are stored as blanks or defaults. The document number typed as abc123 is
    // stored in capitals.
    EXPECT_EQ(column("select K_P_GO || '|' || PESEL || '|' || ID_FI || '|' || RODZ_DOK || '|' || NR_DOK || '|' ||"
                     " F || '|' || NR_TK || '|' || trim(CZ_LIST) || '|' || NIP_GO || '|' || DATA_UR from L_GOSCIE"
                     " where ID_GO = :ID",
                     {{"ID", id}}),
              QStringList{"  -   |           |0|1|ABC123|W|2|||1975-01-01"});

    // The document kind is stored as a number, here 2 for Paszport, and z_grupy sets the mark G,
    // hence "2G".
    g.rodzaj_dok = "Paszport";
    g.z_grupy = true;
    const int grupa = Dodaj_goscia(S(), g);
    EXPECT_EQ(column("select RODZ_DOK || CZ_LIST from L_GOSCIE where ID_GO = :ID", {{"ID", grupa}}), QStringList{"2G"});

    EXPECT_EQ(refusal([&] { Dodaj_goscia(S(), person("")); }), "Musisz podać nazwisko i imię gościa !");
}

TEST_F(Guests, EditKeepsMarksAndRefusesAnUnknownDocumentKind) {
    const int id = add("Stary", Pusty_pesel, "G");
    // Sets values that the edit form data does not carry, so the edit can be seen to leave them
    // alone.
    exec("update L_GOSCIE set F = 'Z', NIP_GO = '123' where ID_GO = :ID", {{"ID", id}});
    Dane_goscia g = person("Nowy");
    g.rodzaj_dok = "Prawo jazdy";
    Popraw_goscia(S(), id, g);
    // Reads as Nowy, Z, G, 123, 3: only the name and the document kind changed, the latter to 3
    // for Prawo jazdy. The G mark survives although z_grupy was not set in g.
    EXPECT_EQ(
        column("select NAZWA_GO || F || CZ_LIST || NIP_GO || RODZ_DOK from L_GOSCIE where ID_GO = :ID", {{"ID", id}}),
        QStringList{"NowyZG1233"});
    g.rodzaj_dok = "Legitymacja";
    EXPECT_EQ(refusal([&] { Popraw_goscia(S(), id, g); }), "Nie ma takiego rodzaju dokumentu !");
}

// The company and the person are one unit of work: a refused check writes neither, and a
// failure after the company's insert takes the company back too.
TEST_F(Guests, SaveAsCompanyWritesBothOrNothing) {
    // Commits the setup first, so that undoing a refused action cannot also undo earlier work and
    // shift the counts compared below.
    Proc->IBTransaction1.commitRetaining();
    const auto counts = [&] {
        return column(
            "select (select count(*) from L_FIRMY) || '/' || (select count(*) from L_GOSCIE)"
            " from RDB$DATABASE");
    };
    const QStringList before = counts();
    struct Case {
        QString field;
        QString value;
        QString message;
    };
    const Case cases[] = {
        {"nazwa", "", "Musisz podać nazwisko i imię gościa !"},
        {"kod", Pusty_kod_pocztowy, "Musisz podać kod pocztowy !"},
        {"miasto", "", "Musisz podać nazwę miasta !"},
        {"ulica", "", "Musisz podać nazwę ulicy !"},
        {"rodzaj", "Legitymacja", "Nie ma takiego rodzaju dokumentu !"},  // after the company's insert
    };
    for (const Case& c : cases) {
        Dane_goscia g = person("Nowak Anna");
        if (c.field == "nazwa") g.nazwa = c.value;
        if (c.field == "kod") g.kod_pocztowy = c.value;
        if (c.field == "miasto") g.miasto = c.value;
        if (c.field == "ulica") g.ulica = c.value;
        if (c.field == "rodzaj") g.rodzaj_dok = c.value;
        // A fresh recorder for each case, so the comparison also proves that exactly one message
        // was shown.
        msg::MessageRecorder boxes;
        EXPECT_FALSE(Wykonaj_akcje([&](Stanowisko& st) { Dodaj_goscia_z_firma(st, g); }));
        EXPECT_EQ(boxes.texts(), QStringList{c.message});
        EXPECT_EQ(counts(), before) << c.field.toStdString();
    }

    Gosc_z_firma w;
    Dane_goscia g = person("Wiśniewska-Długonazwiskowa Aleksandra");
    g.id_fi = 999;  // whatever the company field shows
    // An assertion that stops the test, because the ids in w are used by the queries below and
    // mean nothing if the action failed.
    ASSERT_TRUE(Wykonaj_akcje([&](Stanowisko& st) { w = Dodaj_goscia_z_firma(st, g); }));
    // KOD_FI is made from the name, in capitals and cut to 20 characters: WIŚNIEWSKA-DŁUGONAZW.
    // The full name stays in NAZWA_FI_1.
    EXPECT_EQ(column("select NAZWA_FI_1 || '|' || KOD_FI || '|' || K_P_FI || '|' || MIASTO_FI || '|' || ULICA_FI"
                     " || '|' || NR_FI || '|' || TEL_FI || '|' || NIP_FI || '|' || ARCH || DETAL from L_FIRMY"
                     " where ID_FI = :ID",
                     {{"ID", w.id_fi}}),
              QStringList{"Wiśniewska-Długonazwiskowa Aleksandra|WIŚNIEWSKA-DŁUGONAZW|31-042|Kraków|Rynek|1|12 345|"
                          "-------------|NT"});
    // The guest is linked to the company just created, not to the 999 set in g, and an empty mark
    // adds nothing after the number.
    EXPECT_EQ(column("select ID_FI || trim(CZ_LIST) from L_GOSCIE where ID_GO = :ID", {{"ID", w.id_go}}),
              QStringList{QString::number(w.id_fi)});
}

// ---------------------------------------------------------------- removal

TEST_F(Guests, RemovalDeletesOnlyUnreferencedPersons) {
    struct Case {
        const char* what;
        QString reference;  // statement with :ID, or empty
        bool hidden;
    };
    // One reference from a reservation, stay, occupancy or cash table is enough to keep the row,
    // even when the referring row is archived. The person is then marked X instead of deleted, so
    // the reference still points at an existing guest.
    const Case cases[] = {
        {"nothing", {}, false},
        {"archived reservation", "insert into L_REZERWA (ID_REZ, ID_GO, ARCH) values (gen_id(GEN_ID_REZ, 1), :ID, 'T')",
         true},
        {"stay renter", "insert into L_POBYT (ID_PB, ID_GO, ARCH) values (gen_id(GEN_ID_PB, 1), :ID, 'T')", true},
        {"occupant", "insert into L_OBSADA (ID_OB, ID_PB, ID_GO) values (gen_id(GEN_ID_OB, 1), 1, :ID)", true},
        {"cash document", "insert into L_KASA (ID_KASA, TYP_DK, ID_GO) values (gen_id(GEN_ID_KASA, 1), 'KP', :ID)",
         true},
        {"bank document", "insert into L_KASA (ID_KASA, TYP_DK, ID_GO) values (gen_id(GEN_ID_KASA, 1), 'BW', :ID)",
         true},
    };
    for (const Case& c : cases) {
        const int id = add(c.what);
        // A bystander added in each of the six cases; all six must still be listed at the end,
        // which shows that removal touches only the given id.
        add("Inny");
        if (!c.reference.isEmpty()) exec(c.reference, {{"ID", id}});
        const Usuniecie_goscia r = Usun_goscia(S(), id);
        EXPECT_EQ(r, c.hidden ? Usuniecie_goscia::Ukryty : Usuniecie_goscia::Usuniety) << c.what;
        EXPECT_EQ(column("select CZ_LIST from L_GOSCIE where ID_GO = :ID", {{"ID", id}}),
                  c.hidden ? QStringList{"X"} : QStringList{})
            << c.what;
        EXPECT_FALSE(listed(S(), false).contains(c.what)) << c.what;
    }
    EXPECT_EQ(listed(S(), false).count("Inny"), 6);
}

// ---------------------------------------------------------------- filter

TEST_F(Guests, FilterMatchesCityExactlyAndAnyColumnWithBoundText) {
    const auto addFull = [&](const QString& name, const QString& city, int kraj, const QString& remarks) {
        exec("insert into L_GOSCIE (NAZWA_GO, MIASTO_GO, ID_KR, UWAGI) values (:N, :M, :K, :U)",
             {{"N", name}, {"M", city}, {"K", kraj}, {"U", remarks}});
    };
    addFull("Adamski", "Kraków", 1, "");
    addFull("Bielski", "kraków", 1, "");
    addFull("Cieślak", "Opole", 2, "");  // Niemcy
    addFull("Dudek", "Opole", 1, "stały gość");
    addFull("O'Neil", "Cork", 1, "");
    struct Case {
        // Initialised as: filter by city, the city, filter by text, the text. With both switches
        // on, both conditions must hold, so Opole with "Dud" leaves out Cieślak, who lives there
        // too.
        Ustawienia_filtru_gosci u;
        QStringList expected;
    };
    const Case cases[] = {
        {{true, "Kraków", false, {}}, {"Adamski"}},
        {{false, {}, true, "emc"}, {"Cieślak"}},  // country name
        {{false, {}, true, "ał"}, {"Dudek"}},     // remarks
        {{false, {}, true, "Ie"}, {}},            // letter case counts
        {{false, {}, true, "'N"}, {"O'Neil"}},
        {{true, "Opole", true, "Dud"}, {"Dudek"}},
        {{true, "Miasto o nazwie dłuższej niż kolumna", false, {}}, {}},
        {{false, {}, false, {}}, {"Adamski", "Bielski", "Cieślak", "Dudek", "O'Neil"}},
    };
    for (const Case& c : cases) {
        const Warunek_listy w = Zbuduj_filtr_gosci(c.u);
        // The typed text must travel as a bound value and not appear in the SQL, which is also
        // what lets the apostrophe in "'N" work. The emptiness test is needed because contains()
        // is true for an empty string.
        EXPECT_FALSE(w.sql.contains(c.u.tekst_dowolny) && !c.u.tekst_dowolny.isEmpty());
        EXPECT_EQ(listed(S(), false, w), c.expected) << w.sql.toStdString();
    }
}

// ---------------------------------------------------------------- the occupant pick

int slotGuest(Stanowisko& st, int room, int slot) {
    db::Query q(st.polaczenie, st.transakcja);
    // A slot is identified by room, position and KOMP together; two workstations can hold the same
    // room and position at once.
    q.setSql("select ID_GO from L_POZOB where NR_POK = :P and POZ = :S and KOMP = :K");
    q.bind({{"P", room}, {"S", slot}, {"K", st.komp}});
    q.open();
    return int(q.asInt("ID_GO"));
}

TEST_F(Guests, OccupantPickFillsTheSlotAndAReplacementFreesThePrevious) {
    for (int poz : {1, 2, 3})
        exec("insert into L_POZOB (NR_POK, POZ, KOMP) values (101, :S, 'TESTKOMP')", {{"S", poz}});
    const int a = add("Adamski"), b = add("Bielski"), g = add("Grupowy", Pusty_pesel, "G");
    add("Wolny");
    // The fee for tariff 1, the third value in ga. Adamski's pick writes 2.5 to the slot, and
    // Bielski's tariff 7 leaves it there, so the later check reads 2.5 * 100 = 250.
    Taksa_1 = 2.5;
    const Wybrany_gosc ga{a, 0, 1, "Adamski", {}}, gb{b, 0, 7, "Bielski", {}}, gg{g, 0, 1, "Grupowy", {}};

    // The return value is the number of occupied slots after the pick: it stays 1 when an occupant
    // is replaced and grows to 2 and 3 as further slots are filled.
    EXPECT_EQ(Obsadz_lokatora(S(), 101, 1, ga), 1);
    EXPECT_EQ(slotGuest(S(), 101, 1), a);
    EXPECT_EQ(listed(S(), true), (QStringList{"Bielski", "Grupowy", "Wolny"}));
    // The replacement frees Adamski; an unknown tariff keeps the slot's fee.
    EXPECT_EQ(Obsadz_lokatora(S(), 101, 1, gb), 1);
    EXPECT_EQ(slotGuest(S(), 101, 1), b);
    EXPECT_EQ(column("select cast(KWOTA_TK * 100 as integer) from L_POZOB where NR_POK = 101 and POZ = 1"),
              QStringList{"250"});
    EXPECT_EQ(listed(S(), true), (QStringList{"Adamski", "Grupowy", "Wolny"}));
    // A group member fills several slots and stays on offer; the third slot raises two adults to three.
    EXPECT_EQ(Obsadz_lokatora(S(), 101, 2, gg), 2);
    const int zajete = Obsadz_lokatora(S(), 101, 3, gg);
    EXPECT_EQ(zajete, 3);
    // The count is raised to the occupied slots but not lowered: 2 adults with 3 slots taken
    // become 3, while 4 stay 4.
    EXPECT_EQ(Liczba_doroslych(2, zajete), 3);
    EXPECT_EQ(Liczba_doroslych(4, zajete), 4);
    EXPECT_TRUE(listed(S(), true).contains("Grupowy"));
    // The plain list and the booker picker show everybody.
    EXPECT_EQ(listed(S(), false).size(), 4);
}

// Two workstations, two connections: a person placed in A's form is left out of A's occupant
// picker only; B's picker offers it, and B never touches A's rows.
TEST_F(Guests, PlacementHidesThePersonOnlyFromItsOwnWorkArea) {
    const int p = add("Przybysz");
    add("Inny");
    exec("insert into L_POZOB (NR_POK, POZ, KOMP) values (101, 1, 'TESTKOMP')");
    exec("insert into L_POZOB (NR_POK, POZ, KOMP) values (101, 1, 'STAN2')");
    // The second connection can see the guests and slot rows only once they are committed.
    Proc->IBTransaction1.commitRetaining();

    db::Connection druga;
    druga.attach(testdb::localParams(path));
    db::Transaction tr(druga);
    tr.start();
    Stanowisko b{druga, tr, "K02", "STAN2", "N"};

    EXPECT_EQ(Obsadz_lokatora(S(), 101, 1, {p, 0, 1, "Przybysz", {}}), 1);
    // Without this commit B could not see A's slot row at all, and B still offering Przybysz would
    // prove nothing about the KOMP condition.
    Proc->IBTransaction1.commitRetaining();
    EXPECT_EQ(listed(S(), true), QStringList{"Inny"});
    EXPECT_EQ(listed(b, true), (QStringList{"Inny", "Przybysz"}));
    EXPECT_EQ(listed(b, false), (QStringList{"Inny", "Przybysz"}));

    // B fills and empties its own slot: A's placement stays.
    const int inny = column(b, "select ID_GO from L_GOSCIE where NAZWA_GO = 'Inny'").value(0).toInt();
    EXPECT_EQ(Obsadz_lokatora(b, 101, 1, {inny, 0, 1, "Inny", {}}), 1);
    // A pick with guest id 0 empties the slot, and the returned count drops to 0.
    EXPECT_EQ(Obsadz_lokatora(b, 101, 1, {0, 0, 0, {}, {}}), 0);
    // B's work is committed so that A's checks below would notice a change made to the wrong
    // workstation's row.
    tr.commitRetaining();
    EXPECT_EQ(slotGuest(S(), 101, 1), p);
    EXPECT_EQ(listed(S(), true), QStringList{"Inny"});

    // A's form closes without saving.
    exec("delete from L_POZOB where KOMP = :K", {{"K", QString("TESTKOMP")}});
    Proc->IBTransaction1.commitRetaining();
    EXPECT_EQ(listed(S(), true), (QStringList{"Inny", "Przybysz"}));
    // The transaction has to end before the connection it runs on is detached.
    tr.commit();
    druga.detach();
}

// The list's count kept by the database equals a count of the rows, through inserts, deletes and
// marks, on two workstations, before and after the change rows are summed up.
TEST_F(Guests, KeptCountFollowsChangesOnTwoWorkstations) {
    db::Connection druga;
    druga.attach(testdb::localParams(path));
    db::Transaction tr(druga);
    tr.start();
    Stanowisko b{druga, tr, "K02", "STAN2", "N"};
    auto kept = [](Stanowisko& st) { return column(st, Licznik_listy_gosci).value(0).toInt(); };
    // The reference value: counts the rows directly under the plain list's conditions, within the
    // same transaction as the kept count it is compared with.
    auto counted = [](Stanowisko& st) {
        return column(st, "select count(*) from L_GOSCIE" + Gdzie_listy(Warunki_listy_gosci(false))).value(0).toInt();
    };
    // Later expectations are relative to this number, so the test does not depend on the table
    // starting empty.
    const int start = counted(S());
    EXPECT_EQ(kept(S()), start);
    // Ten of the 70 guests get the mark Z. The update then covers 11 names (1 and 10 to 19) and
    // the delete another 11 (2 and 20 to 29), both including some marked Z, so changes between
    // marks are counted too.
    for (int i = 0; i < 70; ++i) add(QString("Gość %1").arg(i), Pusty_pesel, i % 7 == 0 ? "Z" : "");
    exec("update L_GOSCIE set CZ_LIST = 'G' where NAZWA_GO starting with 'Gość 1'");
    exec("delete from L_GOSCIE where NAZWA_GO starting with 'Gość 2'");
    // B sees none of A's work before A commits, and its own uncommitted guest.
    exec(b, "insert into L_GOSCIE (NAZWA_GO, PESEL) values ('Od B', :P)", {{"P", Pusty_pesel}});
    EXPECT_EQ(kept(b), counted(b));
    // Only B's own open insert is added to the starting count; A's 70 inserts are still
    // uncommitted.
    EXPECT_EQ(kept(b), start + 1);
    EXPECT_EQ(kept(S()), counted(S()));  // A counts its own open rows; B's insert is open
    Proc->IBTransaction1.commitRetaining();
    EXPECT_EQ(kept(b), counted(b));  // B sums up while its own change row is open
    tr.commitRetaining();
    EXPECT_EQ(kept(S()), counted(S()));
    EXPECT_EQ(kept(b), counted(b));
    // The test makes 93 row changes: 71 inserts, 11 updates and 11 deletes. The limit checks that
    // change rows are folded together instead of piling up with each change.
    EXPECT_LE(column(S(), "select count(*) from L_GOSCIE_ILE").value(0).toInt(), 64);
    tr.commit();
    druga.detach();
}

}  // namespace
