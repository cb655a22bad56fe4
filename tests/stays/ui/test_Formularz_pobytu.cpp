/*
 * Drives the stay entry and edit forms through their real windows and checks the result both in
 * the widgets and in the database. The fixture builds the windows as globals and wires them
 * together with callbacks. Each test then seeds rooms, guests, stays or reservations, commits
 * them, opens a form, and reads back work rows, saved rows, recorded messages and requested
 * printouts. Seeding and committing come before opening, because the forms load their data at that
 * moment. The handlers are called directly, so a refused action surfaces as an exception or as
 * text in a message recorder.
 */
#include "stays/ui/Formularz_pobytu.h"

#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "guests_rooms/Wolne_pokoje.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "reservations/ui/Druk_kasy.h"
#include "reservations/ui/Rezerwacje.h"
#include "stays/Laczenie_pobytow.h"
#include "stays/ui/Pobyty.h"
#include "tests/stays/PobytyFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <QElapsedTimer>
#include <functional>

namespace {

// Stands in for the cash document printout: instead of showing anything it records the document
// type and its id, such as "KP 12", so a test can check which documents were requested and how
// many.
struct Druki : Druk_dokumentu_kasowego {
    void Pokaz_druk(const QString& typ, int id) override { shown << typ + " " + QString::number(id); }
    QStringList shown;
};

// Owns the set of global windows for one test. The helpers act on the new-stay form only; tests of
// the edit form call its handlers themselves.
class Formularz : public PobytyTest {
protected:
    void SetUp() override {
        PobytyTest::SetUp();
        Ustaw_sortowanie_poczatkowe();
        // These settings are globals that outlive a test, and the overbooking test switches one to
        // "T" without putting it back, so each set-up starts them from the same values.
        Overbooking = "N";
        Kalkulacja_wyzywienia = "N";
        Sposob_rozliczania = "B";
        Pobyt_ze_starej_rez = "N";
        Sortowanie_rezerwa = "DATA_ROZ";
        Sortowanie_goscie = "NAZWA_GO";
        Filtr_rezerwa.czysc();
        Filtr_goscie.czysc();
        Goscie = new TGoscie;
        Wyb_pok = new TWyb_pok;
        Rezerwa = new TRezerwa;
        Pobyt = new TPobyt;
        Dodawanie_pb = new TDodawanie_pb;
        Edytowanie_pb = new TEdytowanie_pb;
        // The id is read from the list's current row when the callback runs, so a test has to
        // position the list with Idz_do before it clicks edit.
        Pobyt->Edytowanie = [] { Edytowanie_pb->Otworz(int(Pobyt->Query1.asInt("ID_PB"))); };
        // Both forms report a saved stay into the same field; it stays 0 until one of these
        // callbacks has fired.
        Edytowanie_pb->Po_zapisie = [this](int id) { zapisany = id; };
        Rezerwa->Formularz_pobytu = Dodawanie_pb;
        Pobyt->Nowy_pobyt_formularz = [](const Nowy_pobyt& n) { Dodawanie_pb->Otworz(n); };
        Pobyt->Nowy_pobyt_wolny = [] { Dodawanie_pb->Juz_otwarty(false); };
        Dodawanie_pb->Po_zapisie = [this](int id) { zapisany = id; };
        // Only a pointer to the fixture's member is registered, so TearDown has to withdraw it
        // before the fixture is destroyed.
        Ustaw_druk_kasy(&druki);
        // Two beds each at 100: the tests rely on this for the enabled bed slots 1 and 2 and for
        // the expected costs.
        for (int nr : {101, 102}) room(nr, 2, "100");
        gosc = guest("Nowak Anna");
        commit();
    }
    void TearDown() override {
        Ustaw_druk_kasy(nullptr);
        // Deletes in the exact reverse of the creation order, so the forms go before the windows
        // they call on. The list type is spelled out because the pointers have different classes
        // and no common type could be deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{Edytowanie_pb, Dodawanie_pb, Pobyt, Rezerwa, Wyb_pok, Goscie})
            delete w;
        // The globals are cleared so that nothing run afterwards can reach a deleted window
        // through them.
        Edytowanie_pb = nullptr, Dodawanie_pb = nullptr, Pobyt = nullptr, Rezerwa = nullptr, Wyb_pok = nullptr,
        Goscie = nullptr;
        PobytyTest::TearDown();
    }
    // Room `nr` chosen in the selection window, as the user does it.
    void choose_room(int nr) {
        Dodawanie_pb->Button11Click();
        // A failed ASSERT leaves only this helper, not the calling test, which carries on with its
        // next line.
        ASSERT_TRUE(Wyb_pok->isVisible());
        const auto& wolne = Wyb_pok->Wolne();
        // The row index, not the room number, identifies a free room in the window. If the room
        // isn't offered, no row is set here and the two clicks below still run.
        for (int i = 0; i < int(wolne.size()); ++i)
            if (wolne[i].nr_pok == nr) Wyb_pok->Ustaw_wolny(i);
        Wyb_pok->DodajClick();
        Wyb_pok->Button1Click();
    }
    // Slot 0 picks the person renting, slots from 1 upwards pick the occupant of that bed. The
    // guest is the fixture's own in both cases, so the renter and an occupant can be the same
    // person.
    void pick_guest(int tag_slot) {
        if (tag_slot == 0)
            Dodawanie_pb->Button9Click();
        else
            Dodawanie_pb->Wybierz_lokatora(tag_slot);
        ASSERT_TRUE(Goscie->Idz_do(gosc));
        Goscie->DblZamknij();
    }
    // Lists the beds that can be filled, numbered from 1 as Wybierz_lokatora and Usun expect,
    // while the Button array counts from 0.
    QStringList enabled_slots() {
        QStringList s;
        for (int k = 0; k < TDodawanie_pb::kMiejsc; ++k)
            if (Dodawanie_pb->Button[k]->isEnabled()) s << QString::number(k + 1);
        return s;
    }
    Druki druki;
    int gosc = 0;
    int zapisany = 0;
};

// Follows a stay without a reservation from an empty form to its stored rows. The steps depend on
// each other: bed slots open only after a room is chosen, and the guest has to be taken out of bed
// 2 before being offered for bed 1.
TEST_F(Formularz, DirectStayChosenThroughTheWindowsAndSaved) {
    // The date text starts with the year, so its first four characters complete the stay number;
    // with no stays stored yet, the first one is number 1.
    const QString rok = Data_dzis().left(4);
    Pobyt->DodawajClick();
    ASSERT_TRUE(Dodawanie_pb->isVisible());
    EXPECT_EQ(Dodawanie_pb->windowTitle(), "Deklaracja pobytu nr 1/" + rok);
    EXPECT_FALSE(Dodawanie_pb->Button15->isEnabled());  // no arrival today
    EXPECT_TRUE(enabled_slots().isEmpty());

    choose_room(101);
    EXPECT_EQ(Dodawanie_pb->Lista1->count(), 1);
    EXPECT_EQ(Dodawanie_pb->Edit12->text(), "101");
    EXPECT_EQ(enabled_slots(), QStringList({"1", "2"}));
    EXPECT_EQ(Dodawanie_pb->CSpinEdit2->maximum(), 2);

    pick_guest(0);
    EXPECT_EQ(Dodawanie_pb->Edit11->text(), "Nowak Anna");
    pick_guest(2);
    EXPECT_EQ(Dodawanie_pb->Edit[1]->text(), "Nowak Anna");
    EXPECT_EQ(Dodawanie_pb->CSpinEdit2->value(), 1);
    // "Usuń" frees the bed; the guest, offered again, goes into bed 1 instead.
    Dodawanie_pb->Usun(2);
    EXPECT_TRUE(Dodawanie_pb->Edit[1]->text().isEmpty());
    EXPECT_EQ(Dodawanie_pb->Oplata[1]->text(), "0,00");
    // The work rows are keyed by the form's own area. A freed bed carries guest 0, so no row with
    // another guest id may remain after the removal.
    EXPECT_EQ(number("select count(*) from L_POZOB where KOMP = :K and ID_GO <> 0", {{"K", Dodawanie_pb->Obszar()}}),
              0);
    pick_guest(1);

    Dodawanie_pb->Edit9->setText("200,00");
    Dodawanie_pb->Wybor1->setCurrentText("gotówka");
    Dodawanie_pb->Button13Click();
    EXPECT_FALSE(Dodawanie_pb->isVisible());
    const qint64 id = number("select ID_PB from L_POBYT where CALY_NR_PB = :C", {{"C", "1/" + rok}});
    ASSERT_GT(id, 0);
    EXPECT_EQ(zapisany, id);
    // The empty bed is stored too, with guest 0, so a room with two beds gives two rows whatever
    // its occupancy.
    EXPECT_EQ(column("select POZ || ':' || ID_GO as R from L_OBSADA where ID_PB = :P order by POZ", "R", {{"P", id}}),
              QStringList({"1:" + QString::number(gosc), "2:0"}));
    // The 200,00 advance creates a KP entry for the stay, and the printout must be requested once,
    // for exactly that entry.
    const qint64 kasa = number("select ID_KASA from L_KASA where ID_PB = :P and TYP_DK = 'KP'", {{"P", id}});
    EXPECT_EQ(druki.shown, QStringList{"KP " + QString::number(kasa)});
    // The lock value for this user and workstation is back at 0 after the save; while a new-stay
    // form is open it is 1, as the test of the open form checks.
    EXPECT_EQ(number("select PB from LOCK where KOD_UZYT = :U and KOMP = :K",
                     {{"U", Kod_uzytkownika}, {"K", Nazwa_komputera}}),
              0);
}

// Takes a reservation arriving today through the picker and checks that the save turns it into a
// stay without booking its advance twice.
TEST_F(Formularz, CheckInPickFillsTheFormAndTheSaveArchivesTheReservation) {
    Rez r;
    r.od = Data_dzis(), r.do_ = Nastepny_dzien(Nastepny_dzien(Data_dzis())), r.pokoje = {101, 102};
    r.id_go = gosc, r.zal = "100", r.ilosc = 3, r.uwagi = "Pokój od ogrodu";
    const int rez = reservation(r);
    // The advance is already in the cash table, tied to the reservation and not yet to a stay. The
    // save is expected to attach this row to the new stay.
    sql("insert into L_KASA (ID_REZ, TYP_DK, WART) values (:R, 'KP', 100)", {{"R", rez}});
    commit();
    Pobyt->DodawajClick();
    ASSERT_TRUE(Dodawanie_pb->Button15->isEnabled());
    Dodawanie_pb->Button15Click();
    // The picker window is shared, and its Tag tells it to hand the chosen reservation back to
    // this form.
    ASSERT_EQ(Rezerwa->Tag, 7);
    Rezerwa->Query1.first();
    Rezerwa->DblZamknij();

    EXPECT_EQ(Dodawanie_pb->Wynajmowal->title(), " Rezerwował ");
    EXPECT_EQ(Dodawanie_pb->Edit11->text(), "Nowak Anna");
    EXPECT_EQ(Dodawanie_pb->Memo1->toPlainText(), "Pokój od ogrodu");
    EXPECT_EQ(Dodawanie_pb->Lista1->count(), 2);
    EXPECT_EQ(Dodawanie_pb->Edit12->text(), "101");
    EXPECT_TRUE(Dodawanie_pb->Nastepny->isEnabled());
    EXPECT_EQ(Dodawanie_pb->Edit9->text(), "100,00");
    EXPECT_EQ(Dodawanie_pb->Wybor1->currentText(), "gotówka");
    EXPECT_EQ(Dodawanie_pb->CSpinEdit2->value(), 3);
    EXPECT_EQ(Dodawanie_pb->Tag_button10, 1);
    Dodawanie_pb->NastepnyClick();
    EXPECT_EQ(Dodawanie_pb->Edit12->text(), "102");

    Dodawanie_pb->Button13Click();
    EXPECT_FALSE(Dodawanie_pb->isVisible());
    ASSERT_GT(zapisany, 0);
    EXPECT_EQ(column("select ARCH || ' ' || ID_PB as R from L_REZERWA where ID_REZ = :R", "R", {{"R", rez}}),
              QStringList{"T " + QString::number(zapisany)});
    // The query has no filter, so it also proves that no second entry was made: the 100,00 in the
    // form equals what was already paid, which is why nothing is printed either.
    EXPECT_EQ(column("select TYP_DK || ' ' || ID_PB as R from L_KASA", "R"),
              QStringList{"KP " + QString::number(zapisany)});
    EXPECT_TRUE(druki.shown.isEmpty());
    // The chosen reservation is a global, and it has to be back at zero after the save so the next
    // new stay doesn't start from it.
    EXPECT_EQ(Wybrana_rezerwacja, 0);
}

TEST_F(Formularz, RefusalsAreShownAndTheFormStaysOpen) {
    Pobyt->DodawajClick();
    // A fresh recorder for each attempt keeps the messages of one refusal apart from the next. The
    // lambda returns the texts by value, so they outlive the recorder.
    auto save = [&] {
        msg::MessageRecorder rec;
        EXPECT_THROW(Dodawanie_pb->Button13Click(), msg::SilentAbort);
        return rec.texts();
    };
    EXPECT_EQ(save(), QStringList{"Musisz wybrać przynajmniej jeden pokój !"});
    choose_room(101);
    // With a room chosen the first check passes and the missing renter is reported, which fixes
    // the order of the checks: rooms first, then the person.
    EXPECT_EQ(save(), QStringList{"Musisz wybrać osobę wynajmującą !"});
    EXPECT_TRUE(Dodawanie_pb->isVisible());
    EXPECT_EQ(number("select count(*) from L_POBYT"), 0);

    // A stay cannot begin in the future.
    Dodawanie_pb->Datownik1->setDate(QDate::currentDate().addDays(1));
    msg::MessageRecorder rec;
    EXPECT_THROW(Dodawanie_pb->Button11Click(), msg::SilentAbort);
    EXPECT_EQ(rec.texts(), QStringList{"Złe ustawienie daty !!!"});
}

// The same conflict is answered twice. No has to come first: it leaves the database unchanged for
// the second pass, whereas Yes would archive the reservation and save a stay.
TEST_F(Formularz, OverbookingQuestionNoWritesNothingYesArchivesAndSaves) {
    Overbooking = "T";
    Rez r;
    // The unconfirmed reservation takes room 101 for the night from tomorrow to the day after.
    r.od = Nastepny_dzien(Data_dzis()), r.do_ = Nastepny_dzien(Nastepny_dzien(Data_dzis()));
    r.potwierdz = "Nie", r.pokoje = {101};
    const int inna = reservation(r);
    commit();
    for (const msg::Answer odpowiedz : {msg::Answer::No, msg::Answer::Yes}) {
        Pobyt->DodawajClick();
        choose_room(101);
        pick_guest(0);
        // The departure is moved only after the room has been picked. The stay now runs from today
        // for two nights and overlaps the reservation on the second one.
        Dodawanie_pb->Datownik2->setDate(QDate::currentDate().addDays(2));
        msg::MessageRecorder rec;
        // The answer must be queued before the click, because the question is asked inside it.
        rec.queue(odpowiedz);
        Dodawanie_pb->Button13Click();
        EXPECT_EQ(rec.texts(), QStringList{Pytanie_archiwum_pobytu});
        const bool tak = odpowiedz == msg::Answer::Yes;
        EXPECT_EQ(number("select count(*) from L_POBYT"), tak ? 1 : 0);
        EXPECT_EQ(column("select ARCH from L_REZERWA where ID_REZ = :I", "ARCH", {{"I", inna}}),
                  QStringList{tak ? "T" : "N"});
        EXPECT_EQ(Dodawanie_pb->isVisible(), !tak);
        // After No the form is still open and would refuse the next new stay, so it's closed
        // before the loop goes round.
        Dodawanie_pb->close();
    }
}

TEST_F(Formularz, EditFormLoadsTheStayAndBooksTheAdvancesChange) {
    Pb p;
    p.nr = 5, p.rok = 2024, p.od = Data_dzis(), p.do_ = Nastepny_dzien(Data_dzis()), p.pokoje = {101, 102};
    p.id_go = gosc, p.zal = "100", p.ilosc = 2;
    const int id = stay(p);
    cash(id, "KP", "100");
    commit();
    // The list has to be reloaded to contain the stay just committed; only then can it be
    // positioned for the edit callback.
    Pobyt->Odswiez();
    ASSERT_TRUE(Pobyt->Idz_do(id));
    Pobyt->EdytujClick();
    ASSERT_TRUE(Edytowanie_pb->isVisible());
    EXPECT_EQ(Edytowanie_pb->windowTitle(), "Edycja danych o pobycie nr 5/2024");
    EXPECT_FALSE(Edytowanie_pb->Datownik1->isEnabled());
    EXPECT_EQ(Edytowanie_pb->Button15->text(), "Rozmowy tel.");
    EXPECT_EQ(Edytowanie_pb->Lista1->count(), 2);
    EXPECT_EQ(Edytowanie_pb->Edit11->text(), "Nowak Anna");
    EXPECT_EQ(Edytowanie_pb->Edit[0]->text(), "Nowak Anna");
    EXPECT_EQ(Edytowanie_pb->Edit9->text(), "100,00");

    // Only the difference is booked: 150,00 less the 100,00 already paid gives a new KP entry of
    // 50,00.
    Edytowanie_pb->Edit9->setText("150,00");
    Edytowanie_pb->Button13Click();
    EXPECT_FALSE(Edytowanie_pb->isVisible());
    EXPECT_EQ(zapisany, id);
    // Multiplying by 100 and casting to an integer avoids depending on how decimals are written as
    // text, so 50,00 reads as 5000. The title condition leaves out the first payment, entered by
    // the set-up.
    EXPECT_EQ(column("select TYP_DK || ' ' || cast(WART * 100 as bigint) || ' ' || TYTUL as R from L_KASA"
                     " where ID_PB = :P and TYTUL <> '' order by ID_KASA",
                     "R", {{"P", id}}),
              QStringList{"KP 5000 Zaliczka na pobyt nr 5/2024"});
    EXPECT_EQ(druki.shown.size(), 1);
    // A settled stay is not opened.
    sql("update L_POBYT set ROZLICZ = 'T' where ID_PB = :P", {{"P", id}});
    // The settled flag is committed first because Otworz checks the stored stay, not what the form
    // showed earlier.
    commit();
    msg::MessageRecorder rec;
    EXPECT_THROW(Edytowanie_pb->Otworz(id), msg::SilentAbort);
    EXPECT_EQ(rec.texts(), QStringList{"Pobytu nie można już edytować, ponieważ został rozliczony !"});
}

// The edit form opened, then another workstation merges a second stay into it (its room's beds and
// guests come over, the second goes): "Zapisz" is refused naming the stay, and the merged beds and
// their guests stay in it.
TEST_F(Formularz, EditSavedAfterAnotherWorkstationsMergeIsRefused) {
    const int drugi_gosc = guest("Kowalski Jan");
    Pb p;
    p.nr = 5, p.rok = 2024, p.od = Data_dzis(), p.do_ = Nastepny_dzien(Data_dzis()), p.pokoje = {101};
    p.id_go = gosc;
    const int id = stay(p);
    p.nr = 6, p.pokoje = {102}, p.id_go = drugi_gosc;
    const int drugi = stay(p);
    commit();
    QElapsedTimer tm;
    tm.start();
    // The form must be opened before the merge, so that what it loaded is out of date by the time
    // of the save.
    Edytowanie_pb->Otworz(id);
    // The timing lines only print elapsed milliseconds; no check depends on them.
    printf("T open %lld\n", tm.elapsed());
    ASSERT_TRUE(Edytowanie_pb->isVisible());

    // A second connection with its own transaction plays the other workstation, with a different
    // user and computer name from the form's.
    db::Connection c;
    c.attach(testdb::localParams(path));
    db::Transaction t(c);
    Stanowisko inne{c, t, "INN", "INNY.1", "N"};
    t.start();
    Laczenie_pobytow l;
    l.Otworz(inne, id, {});
    l.Dodaj(inne, drugi);
    printf("T other open %lld\n", tm.elapsed());
    l.Polacz(inne, "połączone");
    printf("T merge %lld\n", tm.elapsed());
    // The merge has to be committed before the save below, otherwise the form's connection could
    // not see the change it must detect.
    t.commit();

    msg::MessageRecorder rec;
    Edytowanie_pb->Memo1->setPlainText("Nasze uwagi");
    // Run through guarded and not EXPECT_THROW: the check is on the message shown, not on how the
    // refusal is raised.
    msg::guarded([] { Edytowanie_pb->Button13Click(); });
    printf("T save %lld\n", tm.elapsed());
    EXPECT_EQ(rec.texts(), QStringList{"Pobyt nr 5/2024 został w międzyczasie zmieniony na innym stanowisku. Otwórz "
                                       "okno ponownie !"});
    EXPECT_TRUE(Edytowanie_pb->isVisible());
    // All four beds now belong to the first stay, two from each room, with both guests in their
    // bed 1. A save from the outdated form would have had only room 101 to write.
    EXPECT_EQ(column("select NR_POK || '/' || POZ || '/' || ID_GO as B from L_OBSADA where ID_PB = :P order by 1", "B",
                     {{"P", id}}),
              (QStringList{QString("101/1/%1").arg(gosc), "101/2/0", QString("102/1/%1").arg(drugi_gosc), "102/2/0"}));
    // The note typed in the form must not overwrite the one written by the merge.
    EXPECT_EQ(column("select UWAGI_PB from L_POBYT where ID_PB = :P", "UWAGI_PB", {{"P", id}}),
              QStringList{"połączone"});
    Edytowanie_pb->close();
    c.detach();
}

// A form still open is never replaced: another stay opened for edit, or a second new stay from
// the list or the plan, is refused naming the open form, which keeps what was typed and its
// number; the same stay opened again only comes to the front.
TEST_F(Formularz, AnOpenFormIsNeverReplaced) {
    const QString zajety = QStringLiteral(
        "Okno „%1” jest w użyciu: ten formularz nie został jeszcze zapisany ani anulowany.\n"
        "Zapisz go albo anuluj, zanim zaczniesz następny.");
    Pb a, b;
    a.nr = 5, a.rok = 2024, a.pokoje = {101}, a.id_go = gosc;
    b.nr = 6, b.rok = 2024, b.pokoje = {102}, b.id_go = gosc;
    // Iterates over pointers so the dates are set on a and b themselves, not on copies.
    for (Pb* p : {&a, &b}) p->od = Data_dzis(), p->do_ = Nastepny_dzien(Data_dzis());
    const int id_a = stay(a), id_b = stay(b);
    commit();
    msg::MessageRecorder rec;
    Edytowanie_pb->Otworz(id_a);
    Edytowanie_pb->Memo1->setPlainText("Późny przyjazd");
    msg::guarded([&] { Edytowanie_pb->Otworz(id_b); });
    EXPECT_EQ(rec.texts(), QStringList{zajety.arg("Edycja danych o pobycie nr 5/2024")});
    EXPECT_EQ(Edytowanie_pb->Pobyt(), id_a);
    EXPECT_EQ(Edytowanie_pb->Memo1->toPlainText(), "Późny przyjazd");
    msg::guarded([&] { Edytowanie_pb->Otworz(id_a); });
    // The count is still 1, from the attempt with the other stay: reopening the same stay adds no
    // message and doesn't reload the note.
    EXPECT_EQ(rec.texts().size(), 1);
    EXPECT_EQ(Edytowanie_pb->Memo1->toPlainText(), "Późny przyjazd");
    Edytowanie_pb->close();

    const QString tytul = "Deklaracja pobytu nr 1/" + Data_dzis().left(4);
    Pobyt->DodawajClick();
    ASSERT_EQ(Dodawanie_pb->windowTitle(), tytul);
    // The two ways to start a new stay, from the list and from the room plan, must meet the same
    // refusal.
    const std::function<void()> nowe[] = {[] { Pobyt->DodawajClick(); },
                                          [] { Nowy_pobyt_z_planu(101, QDate::currentDate(), false); }};
    for (const auto& nowy : nowe) {
        msg::guarded(nowy);
        // One recorder serves the whole test, so only the last text belongs to this attempt.
        EXPECT_EQ(rec.lastText(), zajety.arg(tytul));
        EXPECT_EQ(Dodawanie_pb->windowTitle(), tytul);
        // The refused attempt must not release or change the lock held by the form that is still
        // open.
        EXPECT_EQ(number("select PB from LOCK where KOD_UZYT = :U and KOMP = :K",
                         {{"U", Kod_uzytkownika}, {"K", Nazwa_komputera}}),
                  1);
    }
    // One refusal from the edit form and one from each of the two ways to a new stay.
    EXPECT_EQ(rec.texts().size(), 3);
    Dodawanie_pb->close();
}

// A date changed in the edit at its least height: the busy panel comes and goes, the message
// about the board follows, and the form keeps its size and its buttons where they were.
TEST_F(Formularz, EditFormKeepsItsSizeWhenTheDateChanges) {
    Pb p;
    p.od = Data_dzis(), p.do_ = Nastepny_dzien(Data_dzis()), p.pokoje = {101}, p.id_go = gosc;
    const int id = stay(p);
    commit();
    Edytowanie_pb->Otworz(id);
    ASSERT_TRUE(Edytowanie_pb->isVisible());
    // At the minimum size there is no spare height to absorb an appearing panel, so any growth of
    // the contents would show.
    Edytowanie_pb->resize(Edytowanie_pb->minimumSizeHint());
    // Pending layout events are handled before measuring, and again after the change, so both
    // measurements are of a settled layout.
    QApplication::processEvents();
    const QSize rozmiar = Edytowanie_pb->size();
    const QRect zapisz = Edytowanie_pb->Button13->geometry();
    Edytowanie_pb->Tag_button10 = 1;
    msg::MessageRecorder rec;
    Edytowanie_pb->Datownik2->setDate(Edytowanie_pb->Datownik2->date().addDays(1));
    Edytowanie_pb->Zmiana_daty();
    QApplication::processEvents();
    EXPECT_EQ(rec.lastText(), "Zmiana daty pobytu może spowodować konieczność zmian w planowanym wyżywieniu !");
    EXPECT_EQ(Edytowanie_pb->size(), rozmiar);
    EXPECT_EQ(Edytowanie_pb->Button13->geometry(), zapisz);
    Edytowanie_pb->close();
}

// The telephone and bar buttons of the edit follow the module switches.
TEST_F(Formularz, EditFormChargeButtonsFollowTheModuleSwitches) {
    Pb p;
    p.od = Data_dzis(), p.do_ = Nastepny_dzien(Data_dzis()), p.pokoje = {101}, p.id_go = gosc;
    const int id = stay(p);
    commit();
    // These switches are globals that SetUp doesn't reset, so their values are kept here and put
    // back at the end.
    const QString centrala = Centrala_telefoniczna, gastro = Program_gastronomiczny;
    for (const auto& [tel, bar] : {std::pair{"T", "N"}, std::pair{"N", "T"}, std::pair{"N", "N"}}) {
        Centrala_telefoniczna = tel, Program_gastronomiczny = bar;
        // The form is reopened for each pair because it takes the button states from the switches
        // in force when it opens.
        Edytowanie_pb->Otworz(id);
        EXPECT_EQ(Edytowanie_pb->Button15->isEnabled(), Centrala_telefoniczna == "T") << tel << bar;
        EXPECT_EQ(Edytowanie_pb->Button16->isEnabled(), Program_gastronomiczny == "T") << tel << bar;
        Edytowanie_pb->close();
    }
    Centrala_telefoniczna = centrala, Program_gastronomiczny = gastro;
}

// Over three rooms the arrows follow the room cursor; a guest picked for a bed of the current
// room and a bed cleared reach the work rows and the view.
TEST_F(Formularz, EditFormStepsRoomsPicksAndClearsOccupants) {
    room(103, 2, "100");
    const int inny = guest("Zieliński Piotr");
    Pb p;
    p.nr = 5, p.rok = 2024, p.od = Data_dzis(), p.do_ = Nastepny_dzien(Data_dzis()), p.pokoje = {101, 102, 103};
    p.id_go = gosc;
    const int id = stay(p);
    commit();
    Edytowanie_pb->Otworz(id);
    ASSERT_TRUE(Edytowanie_pb->isVisible());
    // The free rooms were computed for the stay's period with its rooms ticked, the window hidden.
    EXPECT_FALSE(Wyb_pok->isVisible());
    QStringList wybrane;
    for (const auto& w : Wyb_pok->Wybrane()) wybrane << QString::number(w.nr_pok);
    EXPECT_EQ(wybrane, QStringList({"101", "102", "103"}));

    TEdytowanie_pb* f = Edytowanie_pb;
    // One click and the state expected after it. The handlers are named through the base class,
    // and the edit form inherits them; a null click checks the state right after opening.
    struct Step {
        void (TDodawanie_pb::*click)();
        QString room;
        bool prev, next;
    };
    // An arrow is switched off only by a click that finds no further room, not on reaching the
    // last one. The second click arrives at 103 with Nastepny still enabled; the third stays at
    // 103 and disables it. Going back works the same way at 101.
    const Step steps[] = {
        {nullptr, "101", false, true},
        {&TDodawanie_pb::NastepnyClick, "102", true, true},
        {&TDodawanie_pb::NastepnyClick, "103", true, true},
        {&TDodawanie_pb::NastepnyClick, "103", true, false},
        {&TDodawanie_pb::PoprzedniClick, "102", true, true},
        {&TDodawanie_pb::PoprzedniClick, "101", true, true},
        {&TDodawanie_pb::PoprzedniClick, "101", false, true},
    };
    int n = 0;
    for (const Step& s : steps) {
        if (s.click) (f->*s.click)();
        EXPECT_EQ(f->Edit12->text(), s.room) << n;
        EXPECT_EQ(f->Poprzedni->isEnabled(), s.prev) << n;
        EXPECT_EQ(f->Nastepny->isEnabled(), s.next) << n;
        ++n;
    }

    // Bed 2 of room 101: the picker in the edit form's occupant mode.
    f->Wybierz_lokatora(2);
    EXPECT_EQ(Goscie->Tag, 202);
    ASSERT_TRUE(Goscie->Idz_do(inny));
    Goscie->DblZamknij();
    EXPECT_EQ(f->Edit[1]->text(), "Zieliński Piotr");
    // Reads the occupant of a bed in room 101 from the form's work rows, so the checks see a pick
    // or a removal before anything is saved.
    const auto bed = [&](int poz) {
        return number("select ID_GO from L_POZOB where KOMP = :K and NR_POK = 101 and POZ = :P",
                      {{"K", f->Obszar()}, {"P", poz}});
    };
    EXPECT_EQ(bed(2), inny);

    // Bed 1 cleared.
    f->Usun(1);
    EXPECT_EQ(f->Edit[0]->text(), "");
    EXPECT_EQ(f->Oplata[0]->text(), "0,00");
    EXPECT_EQ(bed(1), 0);
}

// The expected cost sums the accommodation by method with the contents; the price group counts
// only for room prices. A departure on the arrival day is refused by room selection and the save.
TEST_F(Formularz, EditFormCostsByMethodWithTheContents) {
    Pb p;
    p.nr = 5, p.rok = 2024, p.od = Data_dzis(), p.do_ = Nastepny_dzien(Data_dzis()), p.pokoje = {101};
    p.id_go = gosc, p.rozl = "C", p.cena = "200";
    const int id = stay(p);
    // One item of contents worth 30, which stays in every expected total whatever the
    // accommodation method.
    sql("insert into L_POZPB (ID_PB, NR_POZ, ID_TW, ILOSC, KOD_VAT, WART_BU) values (:P, 1, 0, 1, 'B', 30)",
        {{"P", id}});
    commit();
    TEdytowanie_pb* f = Edytowanie_pb;
    f->Otworz(id);
    EXPECT_EQ(f->Wybor2->currentText(), "cena ustalona");
    // The fixed price of 200 plus the contents of 30.
    EXPECT_EQ(f->Edit10->text(), "230,00");
    struct Step {
        std::function<void()> change;
        QString koszt;
        bool cena;  // Edit23 enabled
    };
    // The steps build on one another, so their order matters. Room prices give nothing until price
    // group 3 is set, then 100 for one night, 130 with the contents. The two persons set next
    // don't change that, but count in the following step: 2 persons, 1 night at 50 is again 100.
    // Group 4 then has no effect, and "brak" leaves just the 30.
    const Step steps[] = {
        {[&] { f->Wybor2->setCurrentText("wg cen pokoi"); }, "30,00", false},
        {[&] { f->CSpinEdit1->setValue(3); }, "130,00", false},
        {[&] { f->CSpinEdit2->setValue(2); }, "130,00", false},
        {[&] { f->Wybor2->setCurrentText("wg osobonoclegów"), f->Edit23->setText("50,00"), f->Zmiana_osnoc(); },
         "130,00", true},
        {[&] { f->CSpinEdit1->setValue(4); }, "130,00", true},
        {[&] { f->Wybor2->setCurrentText("brak"); }, "30,00", false},
    };
    int n = 0;
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(f->Edit10->text(), s.koszt) << n;
        EXPECT_EQ(f->Edit23->isEnabled(), s.cena) << n;
        ++n;
    }

    msg::MessageRecorder rec;
    f->Datownik2->setDate(f->Datownik1->date());
    EXPECT_THROW(f->Button11Click(), msg::SilentAbort);
    // The refusal leaves the equal dates in place, so the save below meets the same condition and
    // has to refuse it on its own.
    EXPECT_EQ(f->Datownik2->date(), f->Datownik1->date());
    EXPECT_THROW(f->Button13Click(), msg::SilentAbort);
    EXPECT_EQ(rec.texts(), QStringList({"Złe ustawienie daty !!!", "Złe ustawienie daty !!!"}));
    EXPECT_TRUE(f->isVisible());
    // The stored departure is still tomorrow, so neither refused action wrote the changed date.
    EXPECT_EQ(column("select DATA_ZAK from L_POBYT where ID_PB = :P", "DATA_ZAK", {{"P", id}}),
              QStringList{Nastepny_dzien(Data_dzis())});
}

}  // namespace
