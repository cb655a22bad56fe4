/*
 * Runs the guest list window against a real database and checks its buttons, sort order, search,
 * filter, pick modes and rights. Tests put rows in by SQL, have Odswiez_goscie read them into
 * Goscie->Query1, then call the window's handlers directly and look at the window, the data set or
 * the tables. The window and values such as Sortowanie_goscie, Filtr_goscie, Gosc_rezerwacji and
 * the Odbiorcy map are shared. The window's Tag selects the mode: 0 shows information on a double
 * click, other values hand the guest to a receiver. Tag has to be set before the refresh, because
 * it decides who is listed.
 */
#include "GuestFixture.h"
#include "core/ui/Uprawnienia.h"

#include "platform/messages/Messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <map>

namespace {

// "PWNK": which of Poczatek, Wstecz, Naprzod, Koniec are enabled ('-' disabled).
QString buttons() {
    // Each button keeps its place in the text, so one comparison covers all four and a failure
    // shows at once which of them differ.
    QString s;
    s += Goscie->Poczatek->isEnabled() ? 'P' : '-';
    s += Goscie->Wstecz->isEnabled() ? 'W' : '-';
    s += Goscie->Naprzod->isEnabled() ? 'N' : '-';
    s += Goscie->Koniec->isEnabled() ? 'K' : '-';
    return s;
}

// The expected buttons and record number hold after the whole move string, not after each letter.
struct NavCase {
    int rows;
    QString moves;  // p = Poczatek, w = Wstecz, n = Naprzod, k = Koniec
    QString expected;
    int recNo;  // current record number afterwards (0 = none)
};

// GuestList supplies the window and database helpers, and WithParamInterface supplies GetParam,
// which TEST_P needs on top of an ordinary fixture.
class Navigation : public GuestList, public ::testing::WithParamInterface<NavCase> {};

TEST_P(Navigation, ButtonsFollowBeginningAndEndFlags) {
    const NavCase c = GetParam();
    // The names differ only in their last letter, so name order equals insertion order: with 4
    // rows, record 1 is "Gość A" and record 4 is "Gość D".
    for (int i = 0; i < c.rows; ++i) addGuest(QString("Gość %1").arg(char('A' + i)));
    Odswiez_goscie();
    for (QChar m : c.moves) {
        // Every move goes through the button's own handler, which is what sets the flags that the
        // buttons follow. A letter outside the four does nothing.
        switch (m.toLatin1()) {
        case 'p': Goscie->PoczatekClick(); break;
        case 'w': Goscie->WsteczClick(); break;
        case 'n': Goscie->NaprzodClick(); break;
        case 'k': Goscie->KoniecClick(); break;
        }
    }
    EXPECT_EQ(buttons(), c.expected) << c.moves.toStdString();
    EXPECT_EQ(Goscie->Query1.recNo(), c.recNo);
}

// The buttons follow the flags and not the record number. With 4 rows "pnnn" stands on record 4
// with all four enabled; only one more "n", which finds no further row, sets the end flag and
// gives "PW--". In "knw" the "n" stays on 4 and the "w" steps back to 3, which clears the flag
// again.
INSTANTIATE_TEST_SUITE_P(Lists, Navigation,
                         ::testing::Values(
                             // An empty list: every move leaves both flags set.
                             NavCase{0, "p", "----", 0}, NavCase{0, "w", "----", 0}, NavCase{0, "n", "----", 0},
                             NavCase{0, "k", "----", 0},
                             // One row.
                             NavCase{1, "p", "--NK", 1}, NavCase{1, "pn", "PW--", 1}, NavCase{1, "k", "PW--", 1},
                             // Several rows: the ends, and stepping onto them without passing.
                             NavCase{4, "k", "PW--", 4}, NavCase{4, "p", "--NK", 1}, NavCase{4, "pnnn", "PWNK", 4},
                             NavCase{4, "pnnnn", "PW--", 4}, NavCase{4, "kwww", "PWNK", 1},
                             NavCase{4, "kwwww", "--NK", 1}, NavCase{4, "knw", "PWNK", 3},
                             NavCase{4, "pwn", "PWNK", 2}));

TEST_F(GuestList, TitleClickSortsBothWaysAndKeepsTheGuest) {
    addGuest("Adamski", "Zabrze");
    const int b = addGuest("Bielski", "Kraków");
    addGuest("Cieślak", "Łódź");
    Odswiez_goscie();
    // One step takes the list from Adamski to Bielski, so the guest to be kept is not simply the
    // first row, where a reopened list would stand anyway.
    Goscie->NaprzodClick();
    ASSERT_EQ(currentKey(), b);
    const int miasto = 2;  // MIASTO_GO
    // The click takes a field name but the sort marker a column number. Checking the pair first
    // stops the test if the two no longer belong together.
    ASSERT_EQ(Goscie->RxDBGrid1->columnField(miasto), "MIASTO_GO");

    // The list starts sorted by name, so the first click changes the column and sorts ascending,
    // and each further click on the same title turns the direction round.
    const std::vector<std::pair<QString, QStringList>> steps = {
        {"MIASTO_GO", {"Kraków", "Łódź", "Zabrze"}},  // Polish order: Ł follows L
        {"MIASTO_GO DESC", {"Zabrze", "Łódź", "Kraków"}},
        {"MIASTO_GO", {"Kraków", "Łódź", "Zabrze"}},
    };
    for (const auto& [sort, cities] : steps) {
        Goscie->RxDBGrid1TitleBtnClick("MIASTO_GO");
        EXPECT_EQ(Sortowanie_goscie, sort);
        QStringList shown;
        // Rows are read by number, which leaves the current row alone; the key check below still
        // has to find Bielski.
        for (int r = 0; r < 3; ++r) shown << Goscie->Query1.value(r, Goscie->Query1.fieldIndex("MIASTO_GO")).toString();
        EXPECT_EQ(shown, cities) << sort.toStdString();
        EXPECT_EQ(currentKey(), b);
        // The marker is 0 for ascending, 1 for descending and -1 for a column that does not sort.
        // Column 0 must therefore carry none while the city sorts.
        EXPECT_EQ(Goscie->RxDBGrid1->sortMarker(miasto), sort.endsWith(" DESC") ? 1 : 0);
        EXPECT_EQ(Goscie->RxDBGrid1->sortMarker(0), -1);
        // Bielski lives in Kraków and so moves to row 0, then 2, then 0. The grid's own selection
        // has to move along with the data set.
        EXPECT_EQ(Goscie->RxDBGrid1->currentIndex().row(), Goscie->Query1.currentRow());
    }
    // Kraków is first in this order: the list stands at its beginning.
    EXPECT_EQ(buttons(), "--NK");
    // Another column sorts ascending, on the same guest.
    Goscie->RxDBGrid1TitleBtnClick("NAZWA_FI_1");
    EXPECT_EQ(Sortowanie_goscie, "NAZWA_FI_1");
    EXPECT_EQ(currentKey(), b);
}

// Polish order in the database's own sort and in the grid, both ways.
TEST_F(GuestList, NamesSortInPolishOrder) {
    // The guests go in unsorted, so insertion order cannot pass for the right one. Sorting by
    // plain character codes would fail too: Łukasz, Śliwa and Żak would all come after Zieliński.
    for (const char* n : {"Żak", "Zieliński", "Łukasz", "Lis", "Śliwa", "Szymański"}) addGuest(QString::fromUtf8(n));
    const QStringList polish = {"Lis", "Łukasz", "Szymański", "Śliwa", "Zieliński", "Żak"};
    QStringList stored;
    // The returned row count bounds the loop. The query already stands on its first row, so each
    // pass reads before it steps on.
    const int n = Otworz_Query7("select NAZWA_GO from L_GOSCIE order by NAZWA_GO");
    for (int i = 0; i < n; ++i, Proc->Query7.next()) stored << Proc->Query7.asString("NAZWA_GO");
    EXPECT_EQ(stored, polish);

    // Reads the display texts through the grid's model, so the check covers what the user sees and
    // not only what the query returned.
    auto shown = [] {
        const auto& model = Goscie->RxDBGrid1->dataModel();
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r) out << model.data(model.index(r, 0), Qt::DisplayRole).toString();
        return out;
    };
    Odswiez_goscie();
    EXPECT_EQ(shown(), polish);
    // The list is already sorted by NAZWA_GO, so a single click on that title gives the descending
    // order.
    Goscie->RxDBGrid1TitleBtnClick("NAZWA_GO");
    QStringList reversed = polish;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(shown(), reversed);
}

// A find over the guest list reads the texts the database keeps joined for it: a piece that runs
// from one column into the next is found as in the joined row text, and edits are followed.
TEST_F(GuestList, FindReadsTheJoinedTextsTheDatabaseKeeps) {
    const int kowal = addGuest("Kowal", QString::fromUtf8("Łódź"));
    const int nowak = addGuest("Nowak", "Opole");
    Odswiez_goscie();
    data::DataSet& lista = Goscie->Query1;
    // Returns the key of the first matching guest, or 0 when find reports no row with a negative
    // number. The predicate joins the searched columns without a separator, which is why
    // "KowalŁódź" contains "walł".
    auto znajdz = [&](const QString& tekst) {
        // Both sides are turned to capitals before they are compared, so "walł" and "Łódź" meet as
        // "WALŁ" and "ŁÓDŹ".
        const QByteArray szukany = tekst.toUpper().toUtf8();
        const int w = lista.find(
            Kolumny_szukania_gosci, tekst,
            [&](const std::vector<QVariant>& v) {
                QString t;
                for (const QVariant& x : v) t += x.toString();
                return t.toUpper().toUtf8().contains(szukany);
            },
            0);
        return w < 0 ? 0 : int(lista.value(w, lista.fieldIndex("ID_GO")).toLongLong());
    };
    EXPECT_EQ(znajdz(QString::fromUtf8("walł")), kowal);  // NAZWA_GO into MIASTO_GO
    EXPECT_EQ(znajdz("kopo"), nowak);
    EXPECT_EQ(znajdz("Kraków"), 0);
    // This update goes straight to the table and past the window, so the kept text has to follow
    // by itself; the refresh then makes the list read it.
    Wykonaj_sql("update L_GOSCIE set MIASTO_GO = 'Kraków' where ID_GO = :K", {{"K", nowak}});
    Odswiez_goscie();
    EXPECT_EQ(znajdz("Kraków"), nowak);
    // With the city changed the joined text is "NowakKraków". If "kopo" were still found, the old
    // text would have stayed beside the new one.
    EXPECT_EQ(znajdz("kopo"), 0);
}

// A find through the search texts' three-letter pieces lands on the same guests, in the same order,
// as one that reads the list: Polish letters in either case, pieces across two columns, texts too
// short to have a piece. Hundreds of other guests lie between the hits, past a near search.
TEST_F(GuestList, FindThroughPiecesAgreesWithReadingTheList) {
    // Fills the street, telephone and remarks as well, so that pieces can also run across the
    // later columns. The empty CZ_LIST makes an ordinary guest, neither group member nor removed.
    auto guest = [](const QString& name, const QString& city, const QString& street, const QString& tel,
                    const QString& remarks) {
        Wykonaj_sql(
            "insert into L_GOSCIE (NAZWA_GO, MIASTO_GO, ULICA_GO, TEL_GO, UWAGI, CZ_LIST)"
            " values (:N, :M, :U, :T, :W, '')",
            {{"N", name}, {"M", city}, {"U", street}, {"T", tel}, {"W", remarks}});
    };
    guest("Kowal", QString::fromUtf8("Łomża"), {}, {}, {});
    guest("Nowak", "Opole", {}, {}, QString::fromUtf8("łóżko dostawka"));
    guest(QString::fromUtf8("Zając"), QString::fromUtf8("Łańcut"), {}, {}, {});
    guest(QString::fromUtf8("Źrebak"), "Zgierz", {}, {}, {});
    guest(QString::fromUtf8("Żółkiewski"), QString::fromUtf8("Łódź"), QString::fromUtf8("Śląska"), "600 100 200",
          QString::fromUtf8("Stały gość"));
    guest(QString::fromUtf8("ŻÓŁW"), QString::fromUtf8("Gdańsk"), {}, {}, {});
    // 600 others in each gap of the order.
    for (const char* prefix : {"L", "O", "Zz", "\xc5\xb9z",
                               "\xc5\xbb"
                               "a"})
        Wykonaj_sql(QString("execute block as declare i integer = 0; begin while (i < 600) do begin"
                            " insert into L_GOSCIE (NAZWA_GO, CZ_LIST) values ('%1' || lpad(:i, 4, '0'), '');"
                            " i = i + 1; end end")
                        .arg(QString::fromUtf8(prefix)));
    // Commits the new rows but keeps the transaction going, as the second data set below is built
    // on it.
    Proc->IBTransaction1.commitRetaining();
    Odswiez_goscie();
    data::DataSet& indexed = Goscie->Query1;
    data::DataSet read(Proc->IBDatabase1, Proc->IBTransaction1);
    // The full and the lean statement get the same conditions, so both select from the same
    // guests.
    const QString where = Gdzie_listy(Warunki_listy_gosci(false));
    // The order by name matters here, since the expected hits are written down in that order.
    read.setList(Lista_gosci_z + where, "NAZWA_GO", "ID_GO");
    read.setLean(Lista_gosci_lekka_z + where);
    read.setSearchColumn(Kolumny_szukania_gosci, Kolumna_szukania_gosci);
    read.open();
    // Collects all hits in list order. Each find starts one row after the last hit; starting on
    // the hit itself would return the same row for ever.
    auto hits = [](data::DataSet& list, const QString& text) {
        const QString wanted = text.toUpper();
        auto matches = [&](const std::vector<QVariant>& v) {
            QString t;
            for (const QVariant& x : v) t += x.toString();
            return t.toUpper().contains(wanted);
        };
        QStringList names;
        for (int at = list.find(Kolumny_szukania_gosci, text, matches, 0); at >= 0;
             at = list.find(Kolumny_szukania_gosci, text, matches, at + 1))
            names << list.value(at, list.fieldIndex("NAZWA_GO")).toString();
        return names;
    };
    // "ŁA" and "ąc" have only two letters and so no three-letter piece. "wa " must find nobody
    // because its blank counts: cut down to "wa" it would hit both Kowal and Nowak.
    const std::vector<std::pair<const char*, QStringList>> cases = {
        {"żół", {QString::fromUtf8("Żółkiewski"), QString::fromUtf8("ŻÓŁW")}},
        {"ŁÓŻKO", {"Nowak"}},
        {"walł", {"Kowal"}},                             // name into city
        {"kopo", {"Nowak"}},                             // name into city
        {"200stał", {QString::fromUtf8("Żółkiewski")}},  // telephone into remarks
        {"ńsk", {QString::fromUtf8("ŻÓŁW")}},
        {"źreb", {QString::fromUtf8("Źrebak")}},
        {"ąc", {QString::fromUtf8("Zając")}},
        {"ŁA", {QString::fromUtf8("Zając")}},
        {"wa ", {}},
        {"xyz", {}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const QString t = QString::fromUtf8(text);
        // Both lists are held against the written answer and not against each other, so a guest
        // missed by both still fails the test.
        EXPECT_EQ(hits(indexed, t), expected);
        EXPECT_EQ(hits(read, t), expected);
    }
}

// A move on an empty list would give "----", as in the Navigation cases. Buttons that stay enabled
// therefore show that the click ended before it touched anything.
TEST_F(GuestList, TitleClickOnEmptyListChangesNothing) {
    Odswiez_goscie();
    Goscie->RxDBGrid1TitleBtnClick("MIASTO_GO");
    EXPECT_EQ(Sortowanie_goscie, "NAZWA_GO");
    EXPECT_EQ(buttons(), "PWNK");  // the updater did not run
}

TEST_F(GuestList, ListsOrdinaryAndGroupPersonsWithOrWithoutCompany) {
    addGuest("Zwykły");
    addGuest("Z grupy", {}, "G");
    // The mark "X" takes a guest off the list while the row stays in the table: four guests go in
    // and three are expected.
    addGuest("Usunięty", {}, "X");
    Wykonaj_sql("insert into L_FIRMY (ID_FI, NAZWA_FI_1) values (77, 'Firma Sp. z o.o.')");
    addGuest("Pracownik", {}, {}, 77);
    Odswiez_goscie();
    // Stops the test on a wrong count, so the loop below cannot read past the last row.
    ASSERT_EQ(Goscie->Query1.fetchAll(), 3);
    QStringList names, firms;
    for (int r = 0; r < 3; ++r) {
        names << Goscie->Query1.value(r, Goscie->Query1.fieldIndex("NAZWA_GO")).toString();
        // Guests without a company have to stay on the list with an empty company text; an inner
        // join to L_FIRMY would drop them.
        firms << ui::DataSetModel::displayText(Goscie->Query1.value(r, Goscie->Query1.fieldIndex("NAZWA_FI_1")));
    }
    EXPECT_EQ(names, (QStringList{"Pracownik", "Z grupy", "Zwykły"}));
    EXPECT_EQ(firms, (QStringList{"Firma Sp. z o.o.", "", ""}));
}

TEST_F(GuestList, FilterValuesAreBoundAndShownInStatus) {
    addGuest("O'Brien", "Dublin");
    addGuest("Kowalski", "Kraków");
    // The apostrophe would end a text literal if the value were pasted into the statement, so
    // wartosc gives back something to stand for it. "containing" ignores case, which lets "o'b"
    // find "O'Brien".
    Filtr_goscie.dodaj("(L_GOSCIE.NAZWA_GO containing " + Filtr_goscie.wartosc("o'b") + ")");
    Odswiez_goscie();
    EXPECT_FALSE(Goscie->Query1.sql().contains("o'b"));
    ASSERT_EQ(Goscie->Query1.fetchAll(), 1);
    EXPECT_EQ(Goscie->Query1.asString("NAZWA_GO"), "O'Brien");
    EXPECT_EQ(Goscie->Pasek_panel0->text(), "                Filtr aktywny");

    // The filter is shared by the whole program, so it has to be emptied explicitly; the refresh
    // then brings both guests back and blanks the panel.
    Filtr_goscie.czysc();
    Odswiez_goscie();
    EXPECT_EQ(Goscie->Query1.fetchAll(), 2);
    EXPECT_EQ(Goscie->Pasek_panel0->text(), "");
}

// The occupant picker leaves out the persons placed in its opener's work area only: a placement
// by another window or workstation (a stay's information included) hides nobody.
TEST_F(GuestList, OccupantPickerHidesPersonsPlacedInItsOpenersArea) {
    struct Forma : Odbiorca_goscia {
        void Wpisz_goscia(const Wybrany_gosc&) override {}
        QString Obszar() const override { return "TESTKOMP.4"; }
    } forma;
    addGuest("Wolny");
    const int z = addGuest("Zajęty");
    const int i = addGuest("Gdzie indziej");
    Wykonaj_sql("insert into L_POZOB (NR_POK, POZ, KOMP, ID_GO) values (101, 1, 'TESTKOMP.4', :ID)", {{"ID", z}});
    Wykonaj_sql("insert into L_POZOB (NR_POK, POZ, KOMP, ID_GO) values (101, 1, 'INNYKOMP.1', :ID)", {{"ID", i}});
    // This area shares the workstation part with "TESTKOMP.4" and differs only after the dot. A
    // comparison of the workstation alone would wrongly hide this guest.
    Wykonaj_sql("insert into L_POZOB (NR_POK, POZ, KOMP, ID_GO) values (102, 1, 'TESTKOMP.5', :ID)", {{"ID", i}});
    // The receiver is registered under 100, while Tag carries 100 plus the slot, here slot 1.
    Goscie->Odbiorcy[100] = &forma;
    Goscie->Tag = 101;
    Odswiez_goscie();
    EXPECT_EQ(Goscie->Query1.fetchAll(), 2);
    EXPECT_FALSE(Goscie->Idz_do(z));
    // Tag 3 is no occupant mode, so after a refresh the placed guest is listed again and the count
    // goes from 2 to 3.
    Goscie->Tag = 3;
    Odswiez_goscie();
    EXPECT_EQ(Goscie->Query1.fetchAll(), 3);
    // The map holds a pointer to a local object, so the entry has to go before the test returns.
    Goscie->Odbiorcy.erase(100);
}

TEST_F(GuestList, RowsAlternateLightGreyAndWhite) {
    addGuest("A");
    addGuest("B");
    Odswiez_goscie();
    const auto& model = Goscie->RxDBGrid1->dataModel();
    EXPECT_EQ(model.data(model.index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(241, 241, 241));
    EXPECT_EQ(model.data(model.index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
    EXPECT_EQ(model.data(model.index(1, 0), Qt::DisplayRole).toString(), "B");
}

TEST_F(GuestList, GroupMemberCannotBeEdited) {
    const int g = addGuest("Członek grupy", {}, "G");
    Odswiez_goscie();
    // Cleared first, so that the key found at the end can only come from UsuwajClick.
    Edytowany_gosc = 0;
    // The recorder has to exist before the click, or the refusal would not be among its texts.
    msg::MessageRecorder boxes;
    Goscie->EdytujClick();
    EXPECT_FALSE(Edytowanie_go->isVisible());
    EXPECT_EQ(boxes.texts(), QStringList{"Nie można edytować danych o gościu z grupy !"});
    Goscie->UsuwajClick();  // removal is allowed
    EXPECT_EQ(Edytowany_gosc, g);
}

TEST_F(GuestList, PickHandsTheGuestOverClosesAndWarnsAboutRemarks) {
    struct Form : Odbiorca_goscia {
        QString name;
        void Wpisz_goscia(const Wybrany_gosc& g) override { name = g.nazwa; }
    } form;
    Wykonaj_sql("insert into L_FIRMY (ID_FI, NAZWA_FI_1) values (5, 'F')");
    const int id = addGuest("Nowak", {}, {}, 5);
    // Remarks that are not empty are what brings up the warning at the end of the pick.
    Wykonaj_sql("update L_GOSCIE set UWAGI = 'VIP' where ID_GO = :ID", {{"ID", id}});
    Goscie->Odbiorcy[3] = &form;
    Goscie->Tag = 3;
    Odswiez_goscie();
    Goscie->show();
    msg::MessageRecorder boxes;
    // With Tag set, the double click passes the guest on three ways: through Gosc_rezerwacji,
    // through Wybrana_firma and by calling the receiver registered under that Tag. It then resets
    // Tag, so the next double click shows information again.
    Goscie->DblZamknij();
    EXPECT_EQ(Gosc_rezerwacji, id);
    EXPECT_EQ(Wybrana_firma, 5);
    EXPECT_EQ(form.name, "Nowak");
    EXPECT_EQ(Goscie->Tag, 0);
    EXPECT_FALSE(Goscie->isVisible());
    EXPECT_EQ(boxes.texts(), QStringList{"Dla wybranej osoby istnieje zapis w uwagach !"});
}

}  // namespace

namespace {

// Reads the placement from the table, so a check covers what was stored and not just what the form
// was told.
int slotGuest(int room, int slot, const QString& komp = "TESTKOMP") {
    Otworz_Query2("select ID_GO from L_POZOB where NR_POK = :P and POZ = :S and KOMP = :K",
                  {{"P", room}, {"S", slot}, {"K", komp}});
    return int(Proc->Query2.asInt("ID_GO"));
}

// A stay form that opened the occupant picker.
struct StayForm : Odbiorca_goscia {
    int room = 101;
    int adults = 2;
    // Stays at -1 until Po_obsadzie is called, which tells "never called" from any slot number.
    int filled = -1;
    std::map<int, QString> names, fees;
    // Picks for a slot arrive through Wpisz_lokatora, so there is nothing to do here.
    void Wpisz_goscia(const Wybrany_gosc&) override {}
    void Wpisz_lokatora(int slot, const Wybrany_gosc& g, const Kwota* oplata) override {
        names[slot] = g.nazwa;
        // The fee comes as a pointer and may be absent; a slot without an entry in fees was filled
        // without one.
        if (oplata) fees[slot] = oplata->tekst();
    }
    int Pokoj() const override { return room; }
    int Liczba_doroslych() const override { return adults; }
    void Ustaw_liczbe_doroslych(int n) override { adults = n; }
    void Po_obsadzie(int n) override { filled = n; }
};

TEST_F(GuestList, OccupantPickFillsTheSlotAndRaisesTheAdults) {
    // The three slots exist before any pick, with no guest in them.
    for (int poz : {1, 2, 3})
        Wykonaj_sql("insert into L_POZOB (NR_POK, POZ, KOMP) values (101, :S, 'TESTKOMP')", {{"S", poz}});
    const int a = addGuest("Adamski"), b = addGuest("Bielski"), c = addGuest("Cieślak");
    Taksa_1 = 2.5;
    StayForm form;
    Goscie->Odbiorcy[100] = &form;
    // Goes through one whole pick. Tag comes before the refresh because the refresh leaves out
    // persons already placed, and Idz_do has to find the guest in that list. A failed ASSERT here
    // leaves only the lambda, not the test.
    const auto pick = [&](int slot, int id) {
        Goscie->Tag = 100 + slot;
        Odswiez_goscie();
        Goscie->show();
        ASSERT_TRUE(Goscie->Idz_do(id));
        Goscie->DblZamknij();
        EXPECT_EQ(Goscie->Tag, 0);
        EXPECT_FALSE(Goscie->isVisible());
    };
    pick(1, a);
    pick(2, b);
    EXPECT_EQ(form.adults, 2);
    // The form starts with 2 adults, so slots 1 and 2 leave the number alone and slot 3 raises it
    // to 3. The fee of 2.5 arrives as text with a decimal comma and two places, "2,50".
    pick(3, c);
    EXPECT_EQ(form.adults, 3);
    EXPECT_EQ(form.filled, 3);
    EXPECT_EQ(form.names[3], "Cieślak");
    EXPECT_EQ(form.fees[3], "2,50");
    EXPECT_EQ(slotGuest(101, 3), c);
    // Replacing slot 1 offers Adamski again.
    Goscie->Tag = 101;
    Odswiez_goscie();
    // Adamski is still placed in slot 1, so he is missing even from the list opened for that same
    // slot. Only after Dudek takes his place can he be found again.
    EXPECT_FALSE(Goscie->Idz_do(a));
    pick(1, addGuest("Dudek"));
    Goscie->Tag = 101;
    Odswiez_goscie();
    EXPECT_TRUE(Goscie->Idz_do(a));
    // The window outlives the test, so its mode is reset and the pointer to the local form
    // removed.
    Goscie->Tag = 0;
    Goscie->Odbiorcy.clear();
}

TEST_F(GuestList, ClosingThePickerWithoutAPickEndsItsMode) {
    addGuest("Nowak");
    // No receiver is registered for 5; the test needs only a mode that is not 0, which closing has
    // to end.
    Goscie->Tag = 5;
    Odswiez_goscie();
    Goscie->show();
    Goscie->close();
    EXPECT_EQ(Goscie->Tag, 0);
    // A later double click shows the information and hands nothing over.
    Gosc_rezerwacji = 0;
    Goscie->show();
    Goscie->DblZamknij();
    EXPECT_EQ(Gosc_rezerwacji, 0);
    EXPECT_TRUE(Informowanie_go->isVisible());
    EXPECT_EQ(Informowanie_go->Edit1->text(), "Nowak");
}

}  // namespace

// The list registers for rights: a receptionist allowed to add and edit guests but not to
// delete them sees "Usuń" disabled in the toolbar and the menu.
TEST_F(GuestList, RightsActOnTheList) {
    // Old rows for this user go first, so the rights tested are exactly the ones inserted below.
    Wykonaj_sql("delete from BLOKADA_A where KOD_UZYT = 'REC'");
    Wykonaj_sql("delete from BLOKADA_B where KOD_UZYT = 'REC'");
    Wykonaj_sql("insert into BLOKADA_A (KOD_UZYT, A3, A4) values ('REC', '1', '1')");
    Wykonaj_sql("insert into BLOKADA_B (KOD_UZYT, B2) values ('REC', '0')");
    Zastosuj_uprawnienia("REC");
    EXPECT_TRUE(Goscie->Dodawaj->isEnabled());
    EXPECT_TRUE(Goscie->Edytuj->isEnabled());
    EXPECT_FALSE(Goscie->Usuwaj->isEnabled());
    EXPECT_FALSE(Goscie->Usun1->isEnabled());
    EXPECT_TRUE(Brakujace_kontrolki("TGoscie").isEmpty());

    // Only B2 changes between the two calls, so it alone decides about removal. Applying the
    // rights again must also enable controls that an earlier call disabled.
    Wykonaj_sql("update BLOKADA_B set B2 = '1' where KOD_UZYT = 'REC'");
    Zastosuj_uprawnienia("REC");
    EXPECT_TRUE(Goscie->Usuwaj->isEnabled());
    EXPECT_TRUE(Goscie->Usun1->isEnabled());
}
