// The program's windows created as Wiru creates them, and the main menu, find dialog and event
// refresh bindings between them.
#include "programs/wiru/Okna_programu.h"

#include "core/Akcja.h"
#include "core/Procedury.h"
#include "core/Teksty.h"
#include "core/ui/Odswiezanie.h"
#include "guests_rooms/Listy_sprzatania.h"
#include "guests_rooms/ui/Bezczynnosc.h"
#include "guests_rooms/ui/Firmy.h"
#include "guests_rooms/ui/Okno_goscie.h"
#include "guests_rooms/ui/Okno_pokoje.h"
#include "guests_rooms/ui/Okno_standardy.h"
#include "main/Okna.h"
#include "main/ui/Okno_glowne.h"
#include "main/ui/Okno_glowne_plan.h"
#include "main/ui/Wyszukiwanie.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "reservations/ui/Druk_rezerwacji.h"
#include "reservations/ui/Informacja_wyzywienie.h"
#include "reservations/ui/Rezerwa.h"
#include "reservations/ui/Rezerwa_ar.h"
#include "services/ui/Okno_bar_tel.h"
#include "services/ui/Okno_budzenia.h"
#include "services/ui/Okno_depozyt.h"
#include "services/ui/Okno_parking.h"
#include "stays/ui/Informacja_pobyt.h"
#include "stays/ui/Pobyt.h"
#include "stays/ui/Pobyt_ar.h"
#include "stock/ui/Okno_vat.h"
#include "tests/support/db/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QPointer>

#include <functional>
#include <vector>

namespace {

class Okna : public testdb::DbTest {
protected:
    void SetUp() override {
        testdb::DbTest::SetUp();
        Okna_programu().clear();
        Rejestruj_okna_programu();
        // The test database is already connected: the start-up runs on it.
        for (Okno_programu& o : Okna_programu()) {
            if (o.klasa == QLatin1String("TProc")) {
                o.utworz = [] { Odswiezanie = new TOdswiezanie(Proc); };
            } else if (o.klasa == QLatin1String("TOkno_gl")) {
                o.utworz = [] {
                    Okno_gl = new TOkno_gl;
                    Wstaw_plan(Okno_gl);
                    if (!Okno_gl->Start_po_polaczeniu(QStringLiteral("TESTKOMP"))) throw Przerwanie_startu{1};
                };
            }
        }
    }
    void TearDown() override {
        // Windows in reverse creation order, then the refresh before its Proc.
        for (auto it = utworzone.rbegin(); it != utworzone.rend(); ++it) delete it->data();
        delete Odswiezanie;
        Okna_programu().clear();
        testdb::DbTest::TearDown();
    }
    // Runs the creations one by one, keeping the windows each of them made.
    void Utworz() {
        for (const Okno_programu& o : Okna_programu()) {
            const QWidgetList przed = QApplication::topLevelWidgets();
            o.utworz();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (!przed.contains(w) && !w->parentWidget()) utworzone.emplace_back(w);
        }
    }

    std::vector<QPointer<QWidget>> utworzone;
};

TEST_F(Okna, EveryWindowIsCreatedAndEachWiredMenuItemShowsItsWindow) {
    ASSERT_NO_THROW(Utworz());

    QStringList klasy;
    for (const Okno_programu& o : Okna_programu()) klasy << o.klasa;
    EXPECT_EQ(klasy.removeDuplicates(), 0);
    for (const char* k : {"TFirmy",
                          "TKraje",
                          "TLista_dok",
                          "TPokoje",
                          "TStandardy",
                          "TVat",
                          "TKalk_cen",
                          "TWyb_pok",
                          "TBezczyn",
                          "TZawart_wyz",
                          "TInfo_wyz",
                          "TDruk_wyz",
                          "TRezerwa",
                          "TRezerwa_ar",
                          "TDruk_re",
                          "TDruk_p_rez",
                          "TParking",
                          "TParking_ar",
                          "TDepozyt",
                          "TDepozyt_ar",
                          "TBar",
                          "TTel",
                          "TZawart_bar",
                          "TZawart_tel",
                          "TDodawanie_te",
                          "TEdytowanie_te",
                          "TPobyt",
                          "TPobyt_ar",
                          "TUsuwanie_pb",
                          "TArch_pb",
                          "TInformowanie_pb",
                          "TWyjazd",
                          "TFiltrowanie_pb",
                          "TDruk_pb",
                          "TInformacja_p_r"})
        EXPECT_TRUE(klasy.contains(QLatin1String(k))) << k;
    EXPECT_LT(klasy.indexOf("TWyszuk"), klasy.indexOf("TRezerwa_ar"));
    EXPECT_LT(klasy.indexOf("TRezerwa"), klasy.indexOf("TWyszuk"));

    const std::vector<std::pair<const char*, std::function<QWidget*()>>> menu = {
        {"Gocie1", [] { return Goscie; }},
        {"Firmy1", [] { return Firmy; }},
        {"Pokoje1", [] { return Pokoje; }},
        {"StawkiVAT1", [] { return Vat; }},
        {"S1", [] { return Standardy; }},
        {"Bezczynnoobiektu1", [] { return Bezczyn; }},
        {"Raportwyywienia1", [] { return Info_wyz; }},
        {"Rezerwacja1", [] { return Rezerwa; }},
        {"Rezerwacje1", [] { return Rezerwa_ar; }},
        {"Meldowanie1", [] { return Pobyt; }},
        {"Pobyty1", [] { return Pobyt_ar; }},
        {"Parking1", [] { return Parking; }},
        {"Parkowanie1", [] { return Parking_ar; }},
        {"Depozyty1", [] { return Depozyt; }},
        {"Depozyty2", [] { return Depozyt_ar; }},
        {"BarRestauracja1", [] { return Bar; }},
        {"Rozmowytelefoniczne1", [] { return Tel; }},
        {"Budzenia1", [] { return Budz; }},
    };
    for (const auto& [nazwa, okno] : menu) {
        SCOPED_TRACE(nazwa);
        QAction* a = Okno_gl->Pozycja(QString::fromLatin1(nazwa));
        ASSERT_TRUE(a);
        ASSERT_TRUE(okno());
        ASSERT_FALSE(okno()->isVisible());
        a->trigger();
        EXPECT_TRUE(okno()->isVisible());
        okno()->hide();
    }
    EXPECT_EQ(Info_wyz->windowTitle(), QStringLiteral("Raport wyżywienia dla kuchni"));

    // Each list's find commands go to the find dialog (which stays hidden over an empty list).
    for (auto* pokaz :
         {&Goscie->Pokaz_szukanie, &Firmy->Pokaz_szukanie, &Rezerwa->Pokaz_szukanie, &Rezerwa_ar->Pokaz_szukanie,
          &Parking->Pokaz_szukanie, &Parking_ar->Pokaz_szukanie, &Depozyt->Pokaz_szukanie, &Depozyt_ar->Pokaz_szukanie,
          &Pobyt->Pokaz_szukanie, &Pobyt_ar->Pokaz_szukanie}) {
        ASSERT_TRUE(*pokaz);
        EXPECT_NO_THROW((*pokaz)());
    }
    for (auto* dalej : {&Goscie->Szukaj_dalej, &Firmy->Szukaj_dalej, &Rezerwa->Szukaj_dalej, &Rezerwa_ar->Szukaj_dalej})
        EXPECT_TRUE(*dalej);

    // The event bindings, in the table's fixed order.
    QStringList tabela;
    for (const Powiazanie_listy& w : Odswiezanie->Tabela()) tabela << w.zdarzenie + "/" + w.nazwa + "/" + w.klucz;
    EXPECT_EQ(tabela,
              QStringList({"REZERWA/TRezerwa/ID_REZ", "REZERWA/TRezerwa_ar/ID_REZ", "POBYT/TPobyt/ID_PB",
                           "POBYT/TPobyt_ar/ID_PB", "DEPOZYT/TDepozyt/ID_DEP", "PARKING/TParking/ID_PARK",
                           "BUDZENIA/TBudz/ID_BU", "BAR/TBar/ID_BAR", "TELE/TTel/ID_TELE", "POBYT/TPokoje/NR_POK"}));
    for (const Powiazanie_listy& w : Odswiezanie->Tabela()) EXPECT_TRUE(w.okno()) << w.nazwa.toStdString();
}

TEST_F(Okna, HooksBetweenWindowsReachTheirPartners) {
    ASSERT_NO_THROW(Utworz());

    // The room list's printouts: with nothing to clean or repair, their message.
    {
        msg::MessageRecorder rec;
        Pokoje->Druk_sprzClick();
        Pokoje->Druk_naprClick();
        EXPECT_EQ(rec.texts(), QStringList({Brak_do_sprzatania, Brak_do_naprawy}));
    }

    // The check-in pick's silent recompute marks the free rooms of this workstation.
    Wykonaj_sql("insert into L_POKOJE (NR_POK, KOD_S, STAN_POK) values (101, '1', 'OK')");
    ASSERT_TRUE(Rezerwa->Przelicz_pokoje);
    EXPECT_TRUE(Wykonaj_akcje([](Stanowisko& st) {
        Rezerwa->Przelicz_pokoje(st, QStringLiteral("2030-01-01"), QStringLiteral("2030-01-03"));
    }));
    Otworz_Query3("select count(*) as N from ZN_POKOI where NR_POK = 101 and REZ = 'W'");
    EXPECT_EQ(Proc->Query3.asInt("N"), 1);
    Zamknij_Query3();

    // The confirmation letter's printout brings the list back; the closures redraw the plan.
    ASSERT_TRUE(Druk_p_rez->Po_wydruku);
    EXPECT_NO_THROW(Druk_p_rez->Po_wydruku(0));
    ASSERT_TRUE(Bezczyn->Rysuj_plan);
    EXPECT_NO_THROW(Bezczyn->Rysuj_plan());

    // The guest list's "Informacja o pobytach" opens the guest's stays.
    EXPECT_EQ(Goscie->Pobyty, static_cast<Okno_pobytow_goscia*>(Informacja_p_r));
}

// The main window's wake-up check on the wake-up calls: a call is offered from its minute on,
// Yes marks it done; the check's timer is off while a prompt waits and runs again after it, also
// when marking a call failed.
TEST_F(Okna, WakeUpCheckOffersDueCallsAndKeepsRunningAfterAFailedUpdate) {
    ASSERT_NO_THROW(Utworz());
    Wykonaj_sql("insert into L_POKOJE (NR_POK, KOD_S, NR_TEL) values (101, '1', '21')");
    Wykonaj_sql("insert into L_POKOJE (NR_POK, KOD_S) values (102, '1')");
    const QString dzis = QStringLiteral("2030-05-14");
    Wykonaj_sql(
        "insert into L_POBYT (ID_PB, DATA_ROZ, GODZ_ROZ, DATA_ZAK, ARCH) values (1, '2030-05-13', '14:00', "
        "'2030-05-16', 'N')");
    Wykonaj_sql("insert into L_GOSCIE (ID_GO, NAZWA_GO) values (1, 'Jan Lis')");
    Wykonaj_sql("insert into L_GOSCIE (ID_GO, NAZWA_GO) values (2, 'Ewa Lis')");
    Wykonaj_sql("insert into L_OBSADA (ID_OB, ID_PB, NR_POK, POZ, ID_GO) values (1, 1, 101, 1, 1)");
    Wykonaj_sql("insert into L_OBSADA (ID_OB, ID_PB, NR_POK, POZ, ID_GO) values (2, 1, 102, 1, 2)");
    Wykonaj_sql("insert into L_BUDZENIA (ID_BU, ID_OB, DATA_BU, GODZ_BU, WYK) values (11, 1, :D, '07:00', 'N')",
                {{"D", dzis}});
    Wykonaj_sql("insert into L_BUDZENIA (ID_BU, ID_OB, DATA_BU, GODZ_BU, WYK) values (12, 2, :D, '07:15', 'N')",
                {{"D", dzis}});
    auto wyk = [](int id) {
        Otworz_Query3("select WYK from L_BUDZENIA where ID_BU = :I", {{"I", id}});
        const QString w = Proc->Query3.asString("WYK");
        Zamknij_Query3();
        return w;
    };

    QDateTime teraz;
    Okno_gl->Zegar = [&] { return teraz; };
    msg::MessageRecorder rec(msg::Answer::Yes);
    QList<bool> timer_w_pytaniu;
    rec.onMessage = [&](const msg::Message&) { timer_w_pytaniu << Okno_gl->Timer4.isActive(); };
    auto sprawdz = [&](const char* czas) {
        teraz = QDateTime(Data_z_tekstu(dzis), QTime::fromString(QString::fromLatin1(czas), "HH:mm:ss"));
        rec.clear();
        msg::guarded([] { Okno_gl->Budzenie(); });  // what Timer4's tick runs
        EXPECT_TRUE(Okno_gl->Timer4.isActive()) << czas;
        return rec.texts();
    };
    EXPECT_TRUE(Okno_gl->Timer4.isActive());
    EXPECT_EQ(Okno_gl->Timer4.interval(), 30000);

    EXPECT_EQ(sprawdz("06:59:40"), QStringList{});
    EXPECT_EQ(sprawdz("07:00:10"), QStringList{"Nr tel. 21, pokój 101, p.Jan Lis"});
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].caption, "Budzenie - godz.07:00");
    EXPECT_EQ(wyk(11), "T");
    EXPECT_EQ(sprawdz("07:00:40"), QStringList{});  // done: offered once

    // No leaves the call pending: it comes again at the next check.
    rec.queue(msg::Answer::No);
    EXPECT_EQ(sprawdz("07:15:05"), QStringList{"Pokój 102, p.Ewa Lis"});
    EXPECT_EQ(wyk(12), "N");

    // Another workstation holds the first call's row: marking it fails and is shown, the next
    // call is still offered and marked, and the timer runs on.
    Wykonaj_sql("update L_BUDZENIA set WYK = 'N' where ID_BU = 11");
    db::Connection inna;
    inna.attach(testdb::localParams(path));
    {
        db::Transaction tr(inna);
        db::Query q(inna, tr);
        tr.ensureStarted();
        q.setSql("update L_BUDZENIA set GODZ_BU = GODZ_BU where ID_BU = 11");
        q.execute();
        const QStringList teksty = sprawdz("07:15:35");
        ASSERT_EQ(teksty.size(), 3);
        EXPECT_EQ(teksty[0], "Nr tel. 21, pokój 101, p.Jan Lis");
        EXPECT_EQ(teksty[2], "Pokój 102, p.Ewa Lis");
        EXPECT_EQ(wyk(12), "T");
        EXPECT_EQ(wyk(11), "N");
        tr.rollback();
    }
    inna.detach();
    EXPECT_EQ(sprawdz("07:16:05"), QStringList{"Nr tel. 21, pokój 101, p.Jan Lis"});
    EXPECT_EQ(wyk(11), "T");
    EXPECT_EQ(timer_w_pytaniu, QList<bool>(timer_w_pytaniu.size(), false));
}

}  // namespace
