// The program's windows created as Wiru creates them, and the main menu, find dialog and event
// refresh bindings between them.
#include "programs/wiru/Okna_programu.h"

#include "admin/ui/Poczta.h"
#include "admin/ui/Uprawnienia_uz.h"
#include "admin/ui/Ustawienia.h"
#include "admin/ui/Uzytkownicy.h"
#include "admin/ui/Wlasciciel.h"
#include "cash/ui/Kasa.h"
#include "core/Akcja.h"
#include "core/Haslo.h"
#include "core/Procedury.h"
#include "core/Teksty.h"
#include "core/Uprawnienia.h"
#include "core/Ustawienia.h"
#include "core/ui/Obrazki.h"
#include "core/ui/Odswiezanie.h"
#include "core/ui/Pole_tekstu.h"
#include "core/ui/Uprawnienia.h"
#include "core/ui/Usuwanie.h"
#include "documents/ui/Druk_faktura.h"
#include "documents/ui/Faktury.h"
#include "documents/ui/Faktury_zakupu.h"
#include "documents/ui/Okno_zawartosc.h"
#include "documents/ui/Paragony.h"
#include "guests_rooms/Listy_sprzatania.h"
#include "guests_rooms/ui/Bezczynnosc.h"
#include "guests_rooms/ui/Firmy.h"
#include "guests_rooms/ui/Goscie.h"
#include "guests_rooms/ui/Pokoje.h"
#include "guests_rooms/ui/Standardy.h"
#include "main/Okna.h"
#include "main/Plan_podpowiedz.h"
#include "main/ui/O_programie.h"
#include "main/ui/Okno_glowne.h"
#include "main/ui/Okno_glowne_plan.h"
#include "main/ui/Plan_widok.h"
#include "main/ui/Wyszukiwanie.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "reservations/ui/Druk_rezerwacji.h"
#include "reservations/ui/Formularz_rezerwacji.h"
#include "reservations/ui/Informacja_wyzywienie.h"
#include "reservations/ui/Rezerwa_ar.h"
#include "reservations/ui/Rezerwacje.h"
#include "services/ui/Bar_tel.h"
#include "services/ui/Budzenia.h"
#include "services/ui/Depozyt.h"
#include "services/ui/Parking.h"
#include "services/ui/Zawartosc_pobytu.h"
#include "settlement/ui/Rozliczenie.h"
#include "stays/ui/Archiwum_pobytow.h"
#include "stays/ui/Formularz_pobytu.h"
#include "stays/ui/Informacja_pobyt.h"
#include "stays/ui/Pobyty.h"
#include "stays/ui/Podzial_pobytu.h"
#include "stock/ui/Dokumenty_magazynowe.h"
#include "stock/ui/Grupy.h"
#include "stock/ui/Inwentaryzacja.h"
#include "stock/ui/Okno_towary.h"
#include "stock/ui/Okno_vat.h"
#include "tests/platform/report/PdfText.h"
#include "tests/support/db/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <functional>
#include <tuple>
#include <vector>

namespace {

class Okna : public testdb::DbTest {
protected:
    void SetUp() override {
        testdb::DbTest::SetUp();
        // No tool of the suite is really started; each start asked for is kept.
        uruchom_program_ = Uruchom_program;
        Uruchom_program = [this](const QString& program, const QStringList& argumenty) {
            uruchomione.push_back({program, argumenty});
            return true;
        };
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
        Uruchom_program = uruchom_program_;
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

    // Jan, with every right, logged in at the main window.
    bool Zaloguj() {
        if (!uzytkownik_) {
            Wykonaj_sql("insert into UZYTKOWNICY (KOD_UZYT, NAME, STATUS, PASS) values ('JAN', 'Jan', 'SZEF', :P)",
                        {{"P", Hasz_hasla("tajne1")}});
            for (const char* t : {"BLOKADA_A", "BLOKADA_B", "BLOKADA_C"})
                Wykonaj_sql(QStringLiteral("insert into %1 (KOD_UZYT) values ('JAN')").arg(t));
            for (const Prawo& p : Prawa()) {
                const QString kolumna = QString::fromLatin1(p.kolumna);
                Wykonaj_sql(QStringLiteral("update BLOKADA_%1 set %2 = '1' where KOD_UZYT = 'JAN'")
                                .arg(kolumna.left(1), kolumna));
            }
            uzytkownik_ = true;
        }
        Okno_gl->Wybor1->setEditText("Jan");
        Okno_gl->MaskEdit1->setText("tajne1");
        msg::guarded([] { Okno_gl->Button1Click(); });
        return Okno_gl->Zalogowany();
    }
    QWidgetList Widoczne() const {
        QWidgetList w;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && t != Okno_gl && !qobject_cast<QMenu*>(t)) w << t;
        return w;
    }

    std::vector<QPointer<QWidget>> utworzone;
    std::vector<std::pair<QString, QStringList>> uruchomione;  // program, arguments
    bool uzytkownik_ = false;

private:
    std::function<bool(const QString&, const QStringList&)> uruchom_program_;
};

// The room plan shown for a month, with the mouse over a room's day (middle of the day).
struct Mysz_planu {
    TPlan* plan = static_cast<TPlan*>(Okno_gl->Plan());
    void Miesiac(int rok, int miesiac) {
        plan->SG1->Model().Ustaw_miesiac(rok, miesiac);
        Okno_gl->Zmiana_daty();
    }
    QPoint Punkt(int nr_pok, const QString& data) const {
        const TPlan_widok* g = plan->SG1;
        int wiersz = 2;
        while (g->Model().Pokoje()[size_t(wiersz - 2)].nr_pok != nr_pok) ++wiersz;
        const int K = 45 + 23 * (g->Model().Okres().Kolumna(data) - g->Lewa_kolumna());
        return {K + 11, 57 + 17 * (wiersz - g->Gorny_wiersz()) + 5};
    }
    // A right click there: the popup opens over the plan; its items by their visibility.
    QStringList Prawy_klik(int nr_pok, const QString& data) {
        emit plan->SG1->customContextMenuRequested(Punkt(nr_pok, data));
        auto* menu = plan->SG1->findChild<QMenu*>("PopupMenu1");
        QStringList widoczne;
        for (QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator()) widoczne << a->objectName();
        menu->hide();
        return widoczne;
    }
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
                          "TInformacja_p_r",
                          "TRap_okr",
                          "TDruk_pa",
                          "TParagony",
                          "TDodawanie_pa",
                          "TEdytowanie_pa",
                          "TInformowanie_pa"})
        EXPECT_TRUE(klasy.contains(QLatin1String(k))) << k;
    EXPECT_LT(klasy.indexOf("TWyszuk"), klasy.indexOf("TRezerwa_ar"));
    EXPECT_LT(klasy.indexOf("TRezerwa"), klasy.indexOf("TWyszuk"));

    const std::vector<std::pair<const char*, std::function<QWidget*()>>> menu = {
        {"Gocie1", [] { return Goscie; }},
        {"Firmy1", [] { return Firmy; }},
        {"Pokoje1", [] { return Pokoje; }},
        {"StawkiVAT1", [] { return Vat; }},
        {"Towary1", [] { return Towary; }},
        {"Usugi1", [] { return Uslugi; }},
        {"Grupy1", [] { return Grupy; }},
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
        {"Paragony1", [] { return Paragony; }},
        {"Kasaprzyjmie1", [] { return Kp; }},
        {"Kasawyda1", [] { return Kw; }},
        {"Bankprzyjmie1", [] { return Bp; }},
        {"Bankwyda1", [] { return Bw; }},
        {"Przyjciezewntrzne1", [] { return PZ; }},
        {"Wydaniezewntrzne1", [] { return WZ; }},
        {"Przychdwewntrzny1", [] { return PW; }},
        {"Rozchdwewntrzny1", [] { return RW; }},
        {"Inwentaryzacja1", [] { return Inwent; }},
        {"FakturyVATzakupu1", [] { return Faktury_za; }},
        {"Ustawieniasystemowe1", [] { return Ust; }},
        {"Waciciel1", [] { return Wlasciciel; }},
        {"Tabela1", [] { return Uzytkownicy; }},
        {"Uprawnienia1", [] { return Upr_uz; }},
        {"Po1", [] { return Pocz; }},
    };
    for (const auto& [nazwa, okno] : menu) {
        SCOPED_TRACE(nazwa);
        QAction* a = Okno_gl->Element_menu(QString::fromLatin1(nazwa));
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
          &Pobyt->Pokaz_szukanie, &Pobyt_ar->Pokaz_szukanie, &PZ->Pokaz_szukanie, &WZ->Pokaz_szukanie,
          &PW->Pokaz_szukanie, &RW->Pokaz_szukanie, &Faktury_za->Pokaz_szukanie}) {
        ASSERT_TRUE(*pokaz);
        EXPECT_NO_THROW((*pokaz)());
    }
    for (auto* dalej : {&Goscie->Szukaj_dalej, &Firmy->Szukaj_dalej, &Rezerwa->Szukaj_dalej, &Rezerwa_ar->Szukaj_dalej})
        EXPECT_TRUE(*dalej);

    // The event bindings, in the table's fixed order.
    QStringList tabela;
    for (const Powiazanie_listy& w : Odswiezanie->Tabela()) tabela << w.zdarzenie + "/" + w.nazwa + "/" + w.klucz;
    EXPECT_EQ(tabela, QStringList({"REZERWA/TRezerwa/ID_REZ",
                                   "REZERWA/TRezerwa_ar/ID_REZ",
                                   "POBYT/TPobyt/ID_PB",
                                   "POBYT/TPobyt_ar/ID_PB",
                                   "DOKUMENTY/TFaktury/ID_DOK",
                                   "DOKUMENTY/TParagony/ID_DOK",
                                   "DOKUMENTY/TFaktury_za/ID_DOK",
                                   "DOKUMENTY/TPZ/ID_DOK",
                                   "DOKUMENTY/TWZ/ID_DOK",
                                   "DOKUMENTY/TPW/ID_DOK",
                                   "DOKUMENTY/TRW/ID_DOK",
                                   "DOKUMENTY/TKor_fs/ID_DOK",
                                   "DOKUMENTY/TKor_fz/ID_DOK",
                                   "KASA/TKp/ID_KASA",
                                   "KASA/TKw/ID_KASA",
                                   "KASA/TBp/ID_KASA",
                                   "KASA/TBw/ID_KASA",
                                   "DEPOZYT/TDepozyt/ID_DEP",
                                   "PARKING/TParking/ID_PARK",
                                   "BUDZENIA/TBudz/ID_BU",
                                   "BAR/TBar/ID_BAR",
                                   "TELE/TTel/ID_TELE",
                                   "POBYT/TPokoje/NR_POK"}));
    for (const Powiazanie_listy& w : Odswiezanie->Tabela()) EXPECT_TRUE(w.okno()) << w.nazwa.toStdString();
}

// Every text field of every window that is bound to a column holds no more than the column does,
// as the database itself declares it; the fields whose texts reached the database too long are
// among them.
TEST_F(Okna, EveryBoundTextFieldHoldsNoMoreThanItsColumn) {
    ASSERT_NO_THROW(Utworz());
    const auto dlugosc = [](const QString& kolumna) {
        const QStringList t = kolumna.split(u'.');
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(
            "select F.RDB$CHARACTER_LENGTH as L from RDB$RELATION_FIELDS RF join RDB$FIELDS F"
            " on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE where RF.RDB$RELATION_NAME = :T and RF.RDB$FIELD_NAME = :K");
        q.bind({{"T", t.value(0)}, {"K", t.value(1)}});
        q.open();
        return q.isEmpty() ? -1 : int(q.asInt("L"));
    };
    QStringList zwiazane;
    int pola = 0;
    for (const QPointer<QWidget>& okno : utworzone) {
        if (!okno) continue;
        for (QLineEdit* e : okno->findChildren<QLineEdit*>()) {
            const QString kolumna = e->property(Wlasciwosc_kolumny).toString();
            if (kolumna.isEmpty()) continue;
            ++pola;
            const int n = dlugosc(kolumna);
            const QString opis = okno->objectName() + "." +
                                 (e->objectName().isEmpty() ? e->parentWidget()->objectName() : e->objectName());
            zwiazane << opis + "=" + kolumna;
            EXPECT_GT(n, 0) << opis.toStdString() << " " << kolumna.toStdString();
            EXPECT_GT(e->maxLength(), 0) << opis.toStdString();
            EXPECT_LE(e->maxLength(), n) << opis.toStdString() << " " << kolumna.toStdString();
        }
    }
    EXPECT_GT(pola, 0);
    // The list of bound fields, for the record of a run (--gtest_output=xml).
    zwiazane.sort();
    RecordProperty("zwiazane", zwiazane.join(" ").toStdString());
    // Window, field (empty: any), column.
    const std::array<std::array<const char*, 3>, 20> musza = {{{"TUst_gus", "", "GUS.NAZWA_OBIEKTU"},
                                                               {"TUst_gus", "", "GUS.NAZWA_W"},
                                                               {"TUst_gus", "", "GUS.POWIAT"},
                                                               {"TUst_gus", "", "GUS.ULICA_NR"},
                                                               {"TUst", "Edit3", "SYSTEM.KOD_TEL"},
                                                               {"TUst", "Edit30", "SYSTEM.DODATKI_2"},
                                                               {"TUst", "", "TEMP.UZYT"},
                                                               {"TUst", "Edit2", "SYSTEM_2.KOD_GASTRO_1"},
                                                               {"TUst", "Edit11", "TEMP.DF_KOMP"},
                                                               {"TDodawanie_kp", "", "L_KASA.TYTUL"},
                                                               {"TDodawanie_tw", "", "L_TOWARY.KOD_TW"},
                                                               {"TEdytowanie_us", "", "L_TOWARY.NAZWA_TW"},
                                                               {"TDodawanie_tw", "", "L_TOWARY.SWW_TW"},
                                                               {"TDodawanie_tw", "", "L_TOWARY.JED_TW"},
                                                               {"TEdytowanie_tw", "", "L_TOWARY.UWAGI"},
                                                               {"TDodawanie_gr", "", "GRUPY.NAZWA_GR"},
                                                               {"TEdytowanie_po", "", "L_POKOJE.OPIS"},
                                                               {"TAwaria", "", "L_POKOJE.CO_NAPRAWIC"},
                                                               {"TDodawanie_pa", "", "L_KART.NR_KARTY"},
                                                               {"TDodawanie_pa", "", "L_DOKUMENTY.UWAGI"}}};
    for (const auto& [okno, pole, kolumna] : musza) {
        const bool jest = std::any_of(zwiazane.begin(), zwiazane.end(), [&](const QString& z) {
            return z.startsWith(QString(okno) + ".") && z.endsWith(QString("=") + kolumna) &&
                   (*pole == 0 || z.section(u'=', 0, 0) == QString(okno) + "." + pole);
        });
        EXPECT_TRUE(jest) << okno << "." << pole << " " << kolumna;
    }
}

// Whether a bound control is enabled: a menu by its own action; a hidden action (a plan popup
// item with nothing under the mouse) by what it says once shown.
bool wlaczona(QObject* o) {
    if (auto* m = qobject_cast<QMenu*>(o)) return m->menuAction()->isEnabled();
    if (auto* a = qobject_cast<QAction*>(o)) {
        if (a->isVisible()) return a->isEnabled();
        a->setVisible(true);
        const bool w = a->isEnabled();
        a->setVisible(false);
        return w;
    }
    return qobject_cast<QWidget*>(o)->isEnabled();
}

// The hint a bound control shows where the mouse rests on it, and the menu that shows it.
QString podpowiedz(QObject* o) {
    if (auto* m = qobject_cast<QMenu*>(o)) return m->menuAction()->toolTip();
    if (auto* a = qobject_cast<QAction*>(o)) return a->toolTip();
    return qobject_cast<QWidget*>(o)->toolTip();
}
const QMenu* menu_kontrolki(QObject* o) {
    QAction* a = qobject_cast<QAction*>(o);
    if (auto* m = qobject_cast<QMenu*>(o)) a = m->menuAction();
    if (!a) return nullptr;
    for (QObject* w : a->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(w)) return m;
    return nullptr;
}

// Every right reaches each of its controls and no other; a control the user may not use says why.
TEST_F(Okna, EveryRightReachesEachOfItsControlsInTheRunningProgramAndOnlyThem) {
    msg::MessageRecorder komunikaty(msg::Answer::No);  // what the logins say is not the subject here
    ASSERT_NO_THROW(Utworz());
    Wylacz_uprawnienia();  // as the program does once every window exists
    // Each control of each right, found by its window and name.
    std::vector<std::tuple<QString, QString, QObject*>> kontrolki;  // right, "window.control", control
    for (const Prawo& p : Prawa())
        for (const Kontrolka_prawa& k : p.kontrolki) {
            const QString opis = QString("%1 %2.%3").arg(p.kolumna, k.okno, k.kontrolka);
            QObject* okno = Okno_uprawnien(QString::fromLatin1(k.okno));
            ASSERT_NE(okno, nullptr) << opis.toStdString() << ": the window does not register for rights";
            QObject* o = okno->objectName() == QLatin1String(k.kontrolka)
                             ? okno
                             : okno->findChild<QObject*>(QString::fromLatin1(k.kontrolka));
            ASSERT_NE(o, nullptr) << opis.toStdString() << ": no such control";
            EXPECT_FALSE(wlaczona(o)) << opis.toStdString() << ": enabled before any login";
            kontrolki.emplace_back(QString::fromLatin1(p.kolumna), opis, o);
        }

    // Three logins: every right, then every other right, then the others. Each control follows
    // its own column and no other.
    QStringList kolumny;
    for (const Prawo& p : Prawa()) kolumny << QString::fromLatin1(p.kolumna);
    for (int wzor : {-1, 0, 1}) {
        SCOPED_TRACE(wzor);
        QSet<QString> dane;
        for (int i = 0; i < kolumny.size(); ++i)
            if (wzor < 0 || i % 2 == wzor) dane << kolumny[i];
        if (uzytkownik_)
            for (const QString& k : kolumny)
                Wykonaj_sql(QStringLiteral("update BLOKADA_%1 set %2 = :V where KOD_UZYT = 'JAN'").arg(k.left(1), k),
                            {{"V", dane.contains(k) ? "1" : "0"}});
        ASSERT_TRUE(Zaloguj());
        for (const auto& [kolumna, opis, o] : kontrolki) {
            // A plan popup item with nothing under the mouse stays off whatever the right says.
            const auto* a = qobject_cast<QAction*>(o);
            const bool niedostepna = a && a->toolTip() == Tekst_niedostepne;
            EXPECT_EQ(wlaczona(o), dane.contains(kolumna) && !niedostepna) << opis.toStdString();
            // Grey for want of the right, it says so where the mouse rests on it, in its menu too.
            if (niedostepna) continue;
            EXPECT_EQ(podpowiedz(o) == Tekst_bez_uprawnien, !dane.contains(kolumna)) << opis.toStdString();
            if (const QMenu* m = menu_kontrolki(o)) EXPECT_TRUE(m->toolTipsVisible()) << opis.toStdString();
        }
        msg::guarded([] { Okno_gl->Zmianauytkownika1Click(); });
        for (const auto& [kolumna, opis, o] : kontrolki) EXPECT_FALSE(wlaczona(o)) << opis.toStdString();
    }
}

TEST_F(Okna, HooksBetweenWindowsReachTheirPartners) {
    ASSERT_NO_THROW(Utworz());

    // The contents editor's "&Towar": the picked good at the mode's prices after the shown lines,
    // then the quantity dialog prices it.
    {
        Wykonaj_sql(
            "insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, CENA_ZAK_N, CENA_ZAK_B, CENA_SP_N, CENA_SP_B, "
            "KOD_VAT, VAT_P) values ('T', 'KAWA', 'Kawa', 8, 9.84, 10, 12.3, 'A', 23)");
        Zawart->Otworz(14, "1/2024");
        ASSERT_TRUE(Zawart->SpeedButton[0]->isEnabled());
        Zawart->SpeedButton[0]->click();
        ASSERT_TRUE(Towary->isVisible());
        ASSERT_TRUE(Towary->Query1.locate("KOD_TW", "KAWA"));
        Towary->DblZamknij();
        EXPECT_FALSE(Towary->isVisible());
        ASSERT_TRUE(Ilosciownik->isVisible());
        EXPECT_EQ(Ilosciownik->Edit1->text(), "0");
        Ilosciownik->Edit1->setText("2");
        Ilosciownik->Button1->click();
        EXPECT_EQ(Zawart->Label2->text(), "16,00");
        EXPECT_EQ(Zawart->Label5->text(), "19,68");
        Zawart->close();
        Wykonaj_sql("delete from TEMP_01");
    }

    // The room list's printouts: with nothing to clean or repair, their message.
    {
        msg::MessageRecorder rec;
        Pokoje->Druk_sprzClick();
        Pokoje->Druk_naprClick();
        EXPECT_EQ(rec.texts(), QStringList({Brak_do_sprzatania, Brak_do_naprawy}));
    }

    Wykonaj_sql("insert into L_POKOJE (NR_POK, KOD_S, STAN_POK) values (101, '1', 'OK')");

    // The confirmation letter's printout brings the list back; the closures redraw the plan.
    ASSERT_TRUE(Druk_p_rez->Po_wydruku);
    EXPECT_NO_THROW(Druk_p_rez->Po_wydruku(0));
    ASSERT_TRUE(Bezczyn->Rysuj_plan);
    EXPECT_NO_THROW(Bezczyn->Rysuj_plan());

    // The guest list's "Informacja o pobytach" opens the guest's stays.
    EXPECT_EQ(Goscie->Pobyty, static_cast<Okno_pobytow_goscia*>(Informacja_p_r));

    // The stay edit form's "Bar/Rest." opens the stay's bar charges; closing them puts the
    // charges into the form's cost.
    Program_gastronomiczny = "T";
    Wykonaj_sql("insert into L_GOSCIE (ID_GO, NAZWA_GO) values (9001, 'Nowak Anna')");
    Wykonaj_sql(QStringLiteral("insert into L_POBYT (ID_PB, NR_PB, ROK, CALY_NR_PB, DATA_ROZ, DATA_ZAK, ID_GO,"
                               " ROZL_OSNOC, ARCH, ROZLICZ) values (9001, 5, 2024, '5/2024', '%1', '%2', 9001,"
                               " 'B', 'N', 'N')")
                    .arg(Data_dzis(), Nastepny_dzien(Data_dzis())));
    Wykonaj_sql("insert into L_OBSADA (ID_PB, NR_POK, POZ, ID_GO) values (9001, 101, 1, 9001)");
    Edytowanie_pb->Otworz(9001);
    EXPECT_EQ(Edytowanie_pb->Edit10->text(), "0,00");
    // A charge gathered into the form's work area.
    Wykonaj_sql("insert into TEMP_11 (KOMP, NR_POK, WART_B) values (:K, 101, 20)", {{"K", Edytowanie_pb->Obszar()}});
    Edytowanie_pb->Button16Click();
    EXPECT_TRUE(Zawart_bar->isVisible());
    EXPECT_EQ(Zawart_bar->windowTitle(), "Korzystanie z baru/restauracji dla pobytu nr 5/2024");
    Zawart_bar->close();
    EXPECT_EQ(Edytowanie_pb->Edit10->text(), "20,00");
    // Its "Zawartość" opens the contents editor over the stay's lines; closing the editor puts
    // them into the cost, and closing the form closes the editor.
    Wykonaj_sql(
        "insert into TEMP_01 (KOMP, NR_POZ, KOD_VAT, VAT_P, ILOSC, WART_JB, WART_BU) values "
        "(:K, 1, 'A', 23, 1, 5, 5)",
        {{"K", Edytowanie_pb->Obszar()}});
    Edytowanie_pb->Button10Click();
    EXPECT_TRUE(Zawart->isVisible());
    EXPECT_EQ(Zawart->windowTitle(), "Zawartość dla pobytu nr 5/2024");
    EXPECT_EQ(Zawart->Label5->text(), "5,00");
    Zawart->close();
    EXPECT_EQ(Edytowanie_pb->Edit10->text(), "25,00");
    Edytowanie_pb->Button10Click();
    Edytowanie_pb->close();
    EXPECT_FALSE(Zawart->isVisible());
    EXPECT_EQ(Zawart->Tag, 0);
    Program_gastronomiczny = "N";
}

// The stay's contents cost is the editor's "Brutto:" per VAT rate in the form, and the saved
// KOSZT_ZAW is that same total: three lines of net 0,02 at 23 % (gross 0,06 in the stays' gross
// basis, where a net basis would make 0,07).
TEST_F(Okna, StayFormAndItsSaveTakeTheEditorsTotalOfTheLines) {
    ASSERT_NO_THROW(Utworz());
    Wykonaj_sql("insert into L_POKOJE (NR_POK, KOD_S, STAN_POK) values (101, '1', 'OK')");
    Wykonaj_sql("insert into L_GOSCIE (ID_GO, NAZWA_GO) values (9001, 'Nowak Anna')");
    Wykonaj_sql(QStringLiteral("insert into L_POBYT (ID_PB, NR_PB, ROK, CALY_NR_PB, DATA_ROZ, DATA_ZAK, ID_GO,"
                               " ROZL_OSNOC, ARCH, ROZLICZ) values (9001, 5, 2024, '5/2024', '%1', '%2', 9001,"
                               " 'B', 'N', 'N')")
                    .arg(Data_dzis(), Nastepny_dzien(Data_dzis())));
    Wykonaj_sql("insert into L_OBSADA (ID_PB, NR_POK, POZ, ID_GO) values (9001, 101, 1, 9001)");
    for (int nr = 1; nr <= 3; ++nr)
        Wykonaj_sql(
            "insert into L_POZPB (ID_PB, NR_POZ, ID_TW, ILOSC, KOD_VAT, VAT_P, WART_JN, WART_JB, WART_NU,"
            " WART_BU) values (9001, :N, 0, 1, 'A', 23, 0.02, 0.02, 0.02, 0.02)",
            {{"N", nr}});
    Edytowanie_pb->Otworz(9001);
    ASSERT_TRUE(Edytowanie_pb->isVisible());
    Edytowanie_pb->Button10Click();
    ASSERT_TRUE(Zawart->isVisible());
    EXPECT_EQ(Zawart->Label5->text(), "0,06");
    Zawart->close();
    EXPECT_EQ(Edytowanie_pb->Edit10->text(), "0,06");
    msg::MessageRecorder rec(msg::Answer::Yes);
    Edytowanie_pb->Button13Click();
    EXPECT_FALSE(Edytowanie_pb->isVisible()) << rec.texts().join('|').toStdString();
    Otworz_Query3("select KOSZT_ZAW, PRZEWID from L_POBYT where ID_PB = 9001");
    EXPECT_EQ(Proc->Query3.asString("KOSZT_ZAW"), "0.06");
    EXPECT_EQ(Proc->Query3.asString("PRZEWID"), "0.06");
    Zamknij_Query3();
}

// The charges windows work in their stay window's area: they close with it (also their add
// dialog and the delete question), leave nothing under its key, tell the closing form nothing,
// and an information window's read-only view is undone.
TEST_F(Okna, ChargesWindowsCloseWithTheStayWindowThatOpenedThem) {
    ASSERT_NO_THROW(Utworz());
    Program_gastronomiczny = "T";
    Centrala_telefoniczna = "T";
    Wykonaj_sql("insert into L_POKOJE (NR_POK, KOD_S, STAN_POK) values (101, '1', 'OK')");
    Wykonaj_sql("insert into L_GOSCIE (ID_GO, NAZWA_GO) values (9001, 'Nowak Anna')");
    Wykonaj_sql(QStringLiteral("insert into L_POBYT (ID_PB, NR_PB, ROK, CALY_NR_PB, DATA_ROZ, DATA_ZAK, ID_GO,"
                               " ROZL_OSNOC, ARCH, ROZLICZ) values (9001, 5, 2024, '5/2024', '%1', '%2', 9001,"
                               " 'B', 'N', 'N')")
                    .arg(Poprzedni_dzien(Data_dzis()), Nastepny_dzien(Data_dzis())));
    Wykonaj_sql("insert into L_OBSADA (ID_PB, NR_POK, POZ, ID_GO) values (9001, 101, 1, 9001)");
    Wykonaj_sql("insert into BAR (DATA_BAR, GODZ_BAR, TOWAR, NR_POK, WART_B) values (:D, '12:00', 'Kawa', 101, 7.5)",
                {{"D", Data_dzis()}});
    const auto w_obszarach = [] {
        int n = 0;
        for (const char* t : {"TEMP_01", "TEMP_11", "TEMP_12"}) {
            Otworz_Query3(QStringLiteral("select count(*) as N from %1 where KOMP containing '.'").arg(t));
            n += int(Proc->Query3.asInt("N"));
            Zamknij_Query3();
        }
        return n;
    };

    Edytowanie_pb->Otworz(9001);
    ASSERT_TRUE(Edytowanie_pb->isVisible());
    const QString obszar = Edytowanie_pb->Obszar();
    Edytowanie_pb->Button16Click();
    Edytowanie_pb->Button15Click();
    ASSERT_TRUE(Zawart_bar->isVisible() && Zawart_tel->isVisible());
    EXPECT_EQ(Zawart_bar->Obszar(), obszar);
    ASSERT_FALSE(Zawart_bar->Query1.isEmpty());
    Zawart_bar->SpeedButton1Click();
    ASSERT_TRUE(Dodawanie_ba->isVisible());
    Zawart_bar->SpeedButton3Click();
    ASSERT_TRUE(Usuw->isVisible());
    int przeliczenia = 0;
    const auto zmiana = QObject::connect(Edytowanie_pb->Edit10, &QLineEdit::textChanged, [&] { ++przeliczenia; });
    Edytowanie_pb->close();
    QObject::disconnect(zmiana);
    for (QWidget* w : std::initializer_list<QWidget*>{Zawart_bar, Zawart_tel, Dodawanie_ba, Usuw})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_TRUE(Zawart_bar->Obszar().isEmpty());
    EXPECT_TRUE(Zawart_tel->Obszar().isEmpty());
    EXPECT_EQ(przeliczenia, 0);
    EXPECT_EQ(w_obszarach(), 0);
    // The delete question went unanswered: the charge stays.
    EXPECT_EQ(Wynik_akcji([](Stanowisko& st) { return Liczba(st, "select count(*) from BAR where ID_BAR <> 0"); }), 1);

    // The information's read-only charges close with it and are editable for the next opener.
    Informowanie_pb->Pokaz(9001);
    ASSERT_TRUE(Informowanie_pb->isVisible());
    Informowanie_pb->Button16Click();
    ASSERT_TRUE(Zawart_bar->isVisible());
    EXPECT_FALSE(Zawart_bar->SpeedButton1->isEnabled());
    Informowanie_pb->close();
    EXPECT_FALSE(Zawart_bar->isVisible());
    EXPECT_TRUE(Zawart_bar->SpeedButton1->isEnabled());
    EXPECT_EQ(w_obszarach(), 0);
    Program_gastronomiczny = "N";
    Centrala_telefoniczna = "N";
}

// The split's "Zawartość" of each side is the contents editor over that side's lines, read-only:
// a double click moves a line across, closing it recomputes both sides, closing the split closes it.
TEST_F(Okna, SplitWindowShowsEachSidesLinesInTheContentsEditor) {
    ASSERT_NO_THROW(Utworz());
    for (int nr : {101, 102})
        Wykonaj_sql("insert into L_POKOJE (NR_POK, KOD_S, MIEJSCA) values (:N, '1', 2)", {{"N", nr}});
    Wykonaj_sql("insert into L_GOSCIE (ID_GO, NAZWA_GO) values (9001, 'Nowak Anna')");
    Wykonaj_sql(QStringLiteral("insert into L_POBYT (ID_PB, NR_PB, ROK, CALY_NR_PB, DATA_ROZ, DATA_ZAK, ID_GO, ILOSC,"
                               " ROZL_OSNOC, ARCH, ROZLICZ) values (9001, 5, 2024, '5/2024', '%1', '%2', 9001, 2,"
                               " 'B', 'N', 'N')")
                    .arg(Data_dzis(), Nastepny_dzien(Data_dzis())));
    for (int nr : {101, 102})
        Wykonaj_sql("insert into L_OBSADA (ID_PB, NR_POK, POZ, ID_GO) values (9001, :N, 1, 9001)", {{"N", nr}});
    for (const auto& [nr, brutto] : {std::pair{1, "10"}, std::pair{2, "5"}})
        Wykonaj_sql(
            "insert into L_POZPB (ID_PB, NR_POZ, ID_TW, ILOSC, KOD_VAT, VAT_P, WART_JB, WART_BU)"
            " values (9001, :N, 0, 1, 'A', 23, :B, :B)",
            {{"N", nr}, {"B", brutto}});

    Podzial_pb->Pokaz(9001);
    ASSERT_TRUE(Podzial_pb->isVisible());
    Podzial_pb->Button3->click();
    ASSERT_TRUE(Zawart->isVisible());
    EXPECT_EQ(Zawart->Tag, 31);
    EXPECT_EQ(Zawart->windowTitle(), "Zawartość obecnego pobytu");
    EXPECT_EQ(Zawart->Model.obszar, Podzial_pb->Obszar());
    EXPECT_FALSE(Zawart->SpeedButton[0]->isEnabled());
    EXPECT_EQ(Zawart->Siatka->rowCount(), 2);
    EXPECT_EQ(Zawart->Label5->text(), "15,00");
    Zawart->Siatka->setCurrentCell(1, 0);
    Zawart->Dwuklik();
    EXPECT_EQ(Zawart->Siatka->rowCount(), 1);
    EXPECT_EQ(Zawart->Label5->text(), "10,00");
    Zawart->close();
    EXPECT_EQ(Podzial_pb->Edit10->text(), "10,00");
    EXPECT_EQ(Podzial_pb->Edit20->text(), "5,00");

    Podzial_pb->Button5->click();
    EXPECT_EQ(Zawart->Tag, 32);
    EXPECT_EQ(Zawart->windowTitle(), "Zawartość nowego pobytu");
    EXPECT_EQ(Zawart->Siatka->rowCount(), 1);
    Podzial_pb->close();
    EXPECT_FALSE(Zawart->isVisible());
    EXPECT_EQ(Zawart->Tag, 0);
    EXPECT_TRUE(Zawart->SpeedButton[0]->isEnabled());  // editable for its next opener
}

// Every caller of the callers' table opens the contents editor in its own Tag, with the mode's
// caption and read-only state, and closing it hands the totals back to that caller (the stays'
// cost rule and the split are shown above) or makes the editor editable again.
TEST_F(Okna, EveryCallerOpensTheContentsEditorInItsTagAndTakesTheTotalsBack) {
    ASSERT_NO_THROW(Utworz());
    // One line of this workstation (the callers are not opened: their area is the bare name).
    Wykonaj_sql(
        "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, KOD_VAT, VAT_P, ILOSC, WART_JN, WART_JB, WART_NU, WART_VU, WART_BU,"
        " F) values ('TESTKOMP', 1, 0, 'A', 23, 1, 10, 12.30, 10, 2.30, 12.30, '')");
    struct Wiersz {
        int tag;
        QWidget* okno;  // the caller; null where the hand-back is a stay's cost
        std::function<void()> otworz;
    };
    const std::vector<Wiersz> wiersze = {
        {1, Dodawanie_fa, [] { Dodawanie_fa->Button4Click(); }},
        {2, Edytowanie_fa, [] { Edytowanie_fa->Button4Click(); }},
        {3, Informowanie_fa, [] { Informowanie_fa->Button4Click(); }},
        {11, Dodawanie_pa, [] { Dodawanie_pa->Button4Click(); }},
        {12, Edytowanie_pa, [] { Edytowanie_pa->Button4Click(); }},
        {13, Informowanie_pa, [] { Informowanie_pa->Button4Click(); }},
        {14, Dodawanie_fz, [] { Dodawanie_fz->Button4Click(); }},
        {15, Edytowanie_fz, [] { Edytowanie_fz->Button4Click(); }},
        {16, Informowanie_fz, [] { Informowanie_fz->Button4Click(); }},
        {17, Dodawanie_PZ, [] { Dodawanie_PZ->Button4Click(); }},
        {18, Edytowanie_PZ, [] { Edytowanie_PZ->Button4Click(); }},
        {19, Informowanie_PZ, [] { Informowanie_PZ->Button4Click(); }},
        {20, Dodawanie_WZ, [] { Dodawanie_WZ->Button4Click(); }},
        {21, Edytowanie_WZ, [] { Edytowanie_WZ->Button4Click(); }},
        {22, Informowanie_WZ, [] { Informowanie_WZ->Button4Click(); }},
        {23, Dodawanie_PW, [] { Dodawanie_PW->Button4Click(); }},
        {24, Edytowanie_PW, [] { Edytowanie_PW->Button4Click(); }},
        {25, Informowanie_PW, [] { Informowanie_PW->Button4Click(); }},
        {26, Dodawanie_RW, [] { Dodawanie_RW->Button4Click(); }},
        {27, Edytowanie_RW, [] { Edytowanie_RW->Button4Click(); }},
        {28, Informowanie_RW, [] { Informowanie_RW->Button4Click(); }},
        {29, nullptr, [] { Edytowanie_pb->Pokaz_zawartosc("5/2024"); }},
        {30, nullptr, [] { Rozliczanie->Pokaz_zawartosc("5/2024"); }},
        {33, nullptr, [] { Informowanie_pb->Pokaz_zawartosc("5/2024"); }},
    };
    // Texts of the caller's labels and fields.
    const auto teksty = [](QWidget* w) {
        QStringList t;
        for (QLabel* l : w->findChildren<QLabel*>()) t << l->text();
        for (QLineEdit* e : w->findChildren<QLineEdit*>()) t << e->text();
        return t;
    };
    for (const Wiersz& w : wiersze) {
        SCOPED_TRACE(w.tag);
        const Tryb_zawartosci* tryb = Tryb_zawartosci_dla(w.tag);
        ASSERT_TRUE(tryb);
        if (w.okno) ASSERT_FALSE(teksty(w.okno).contains("12,30"));
        ASSERT_NO_THROW(w.otworz());
        ASSERT_TRUE(Zawart->isVisible());
        EXPECT_EQ(Zawart->Tag, w.tag);
        EXPECT_TRUE(Zawart->windowTitle().startsWith(tryb->podpis)) << Zawart->windowTitle().toStdString();
        EXPECT_EQ(Zawart->SpeedButton[2]->isEnabled(), !tryb->tylko_odczyt);
        EXPECT_EQ(Zawart->Label5->text(), "12,30");
        Zawart->close();
        EXPECT_EQ(Zawart->Tag, 0);
        EXPECT_TRUE(Zawart->SpeedButton[2]->isEnabled());  // editable for the next caller
        if (w.okno && !tryb->tylko_odczyt) EXPECT_TRUE(teksty(w.okno).contains("12,30"));
    }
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
    EXPECT_TRUE(rec.messages()[0].modeless);  // the other windows stay usable
    EXPECT_EQ(rec.messages()[0].kind, msg::Kind::Plain);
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

// Closing ends the program whatever is open: every window closed (a new reservation gives its
// number back), the login rows gone, the program's event loop ended. The end of the desktop session
// does the same without the question.
class Zamykanie : public Okna {
protected:
    static int Wiersze(const char* tabela) {
        const int n = Otworz_Query3(QStringLiteral("select KOD_UZYT from %1 where KOMP = 'TESTKOMP'").arg(tabela));
        Zamknij_Query3();
        return n;
    }
    static int Numer_rezerwacji() {
        Otworz_Query3("select REZ from LOCK where KOMP = 'TESTKOMP'");
        const int n = Proc->Query3.asInt("REZ");
        Zamknij_Query3();
        return n;
    }
    // Jan logged in, the quick button "Rezerwacja" pressed.
    void Nowa_rezerwacja() {
        ASSERT_NO_THROW(Utworz());
        Wykonaj_sql("insert into L_POKOJE (NR_POK, MIEJSCA, KOD_S) values (101, 2, '1')");
        ASSERT_TRUE(Zaloguj());
        Okno_gl->Nowa_rez->click();
        ASSERT_TRUE(Dodawanie_re->isVisible());
        ASSERT_TRUE(Rezerwa->isVisible());
        ASSERT_GT(Numer_rezerwacji(), 0);
        ASSERT_EQ(Wiersze("LOGIN"), 1);
    }
    void Zamknij(const std::function<void()>& zamknij, const QStringList& pytania) {
        // The backup tool is not installed here: the setting starts nothing and says nothing.
        Archiwizacja_przy_wyjsciu = "T";
        msg::MessageRecorder rec(msg::Answer::Yes);
        QTimer::singleShot(0, [&] { msg::guarded(zamknij); });
        QTimer::singleShot(60000, [] { QCoreApplication::exit(99); });  // it did not end
        EXPECT_EQ(QApplication::exec(), 0);
        Archiwizacja_przy_wyjsciu.clear();
        EXPECT_EQ(rec.texts(), pytania);
        EXPECT_FALSE(Okno_gl->isVisible());
        EXPECT_EQ(Widoczne(), QWidgetList{});
        EXPECT_EQ(Wiersze("LOGIN"), 0);
        EXPECT_EQ(Wiersze("LOCK"), 0);
    }
};

TEST_F(Zamykanie, MenuCloseYesEndsTheProgramOverAnOpenForm) {
    Nowa_rezerwacja();
    Zamknij([] { Okno_gl->Zamknij1Click(); }, {"Czy na pewno chcesz zamknąć program ?"});
}

TEST_F(Zamykanie, EndOfTheSessionEndsTheProgramWithoutTheQuestion) {
    Nowa_rezerwacja();
    Zamknij([] { Okno_gl->Zakoncz_bez_pytania(); }, {});
}

TEST_F(Zamykanie, ChangeOfUserClosesEveryWindowAndGivesTheNumberBack) {
    Nowa_rezerwacja();
    Goscie->show();
    msg::guarded([] { Okno_gl->Zmianauytkownika1Click(); });
    EXPECT_EQ(Widoczne(), QWidgetList{});
    EXPECT_FALSE(Okno_gl->Zalogowany());
    EXPECT_EQ(Wiersze("LOGIN"), 0);
}

// Typed into a form and not saved: the change of user and the program's close refuse, naming the
// window, which stays as it was with the login (the list beside it holds no such work). Cancelled,
// the change of user goes on.
TEST_F(Zamykanie, ChangeOfUserAndCloseRefuseWhileAFormHoldsTypedWork) {
    Nowa_rezerwacja();
    const auto wpisz = [](QWidget* pole, const QString& tekst) {
        for (const QChar c : tekst) {
            QKeyEvent k(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(pole, &k);
        }
    };
    wpisz(Dodawanie_re->Memo1, "Pokój od ogrodu");
    ASSERT_EQ(Dodawanie_re->Memo1->toPlainText(), "Pokój od ogrodu");
    const QString tekst = QStringLiteral(
        "W oknie „%1” są wpisane dane, które nie zostały zapisane.\nZapisz je albo "
        "anuluj, zanim %2.");
    msg::MessageRecorder rec(msg::Answer::Yes);
    for (const auto& [zanim, zrob] : std::vector<std::pair<QString, std::function<void()>>>{
             {"zmienisz użytkownika", [] { Okno_gl->Zmianauytkownika1Click(); }},
             {"zamkniesz program", [] { Okno_gl->Zamknij1Click(); }}}) {
        SCOPED_TRACE(zanim.toStdString());
        rec.clear();
        msg::guarded(zrob);
        EXPECT_EQ(rec.texts(), QStringList{tekst.arg(Dodawanie_re->windowTitle(), zanim)});
        EXPECT_TRUE(Dodawanie_re->isVisible());
        EXPECT_EQ(Dodawanie_re->Memo1->toPlainText(), "Pokój od ogrodu");
        EXPECT_TRUE(Okno_gl->Zalogowany());
        EXPECT_EQ(Wiersze("LOGIN"), 1);
        EXPECT_GT(Numer_rezerwacji(), 0);
    }
    Dodawanie_re->close();
    rec.clear();
    msg::guarded([] { Okno_gl->Zmianauytkownika1Click(); });
    EXPECT_EQ(rec.texts(), QStringList{});
    EXPECT_EQ(Widoczne(), QWidgetList{});
    EXPECT_FALSE(Okno_gl->Zalogowany());
}

// The plan's popup: a reservation bar opens that reservation's edit; an empty cell proposes a new
// reservation from its day with its room chosen, and a new stay from the day when it is past.
TEST_F(Okna, PlanPopupActsOnTheBookingUnderTheMouseAndStartsNewOnesFromItsDay) {
    ASSERT_NO_THROW(Utworz());
    Overbooking = "N";
    for (int nr : {101, 102})
        Wykonaj_sql("insert into L_POKOJE (NR_POK, MIEJSCA, KOD_S) values (:N, 2, '1')", {{"N", nr}});
    Wykonaj_sql("insert into L_GOSCIE (ID_GO, NAZWA_GO) values (1, 'Nowak Anna')");
    int nr = 0;
    auto rezerwacja = [&nr](const char* od, const char* do_, int nr_pok, const char* arch) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(
            "insert into L_REZERWA (DATA_ROZ, DATA_ZAK, ID_GO, DATA_REZ, ZAL, NR_FO, PRZEWID, ARCH, LISTA_POK, "
            "POTWIERDZ, GR_CEN, NR_REZ, CALY_NR_REZ, ROK, ILOSC, CENA_OSNOC, ROZL_OSNOC, ILOSC_D, CENA, KOD_UZYT) "
            "values (:OD, :DO, 1, '2030-01-02', 0, 1, 0, :A, :L, 'Nie', 1, :NR, :CALY, 2030, 2, 0, 'B', 0, 0, ' ') "
            "returning ID_REZ");
        ++nr;
        q.bind({{"OD", od},
                {"DO", do_},
                {"A", arch},
                {"L", QString::number(nr_pok)},
                {"NR", nr},
                {"CALY", QString::number(nr) + "/2030"}});
        q.execute();
        const int id = int(q.asInt("ID_REZ"));
        Wykonaj_sql("insert into L_POKREZ (ID_REZ, NR_POK) values (:R, :P)", {{"R", id}, {"P", nr_pok}});
        return id;
    };
    const int id_rez = rezerwacja("2030-05-10", "2030-05-14", 102, "N");
    rezerwacja("2024-03-12", "2024-03-14", 102, "N");
    rezerwacja("2024-03-11", "2024-03-14", 102, "T");
    ASSERT_TRUE(Zaloguj());
    Mysz_planu mysz;
    mysz.Miesiac(2030, 5);
    Okno_gl->resize(1366, 700);  // as on the screen the program is made for
    Okno_gl->show();
    QApplication::processEvents();

    // On the reservation bar: the reservation group and both "new" items.
    EXPECT_EQ(mysz.Prawy_klik(102, "2030-05-12"),
              QStringList({"Nowarezerwacja1", "Edycjarezerwacji1", "Informacjaorezerwacji1", "Podzielrezerwacj1",
                           "Poczrezerwacj1", "Usuniecierezerwcji1", "Nowypobyt1"}));
    EXPECT_EQ(Okno_gl->Element_menu("Usuniecierezerwcji1")->text(), "Usunięcie rezerwacji");
    // Its hint shows each text whole beside the mouse and leaves the day headers free.
    {
        auto* panel = Okno_gl->findChild<TPanel_podpowiedzi*>();
        ASSERT_TRUE(panel);
        const auto najedz = [&] {
            mysz.plan->SG1->Zm_pol_myszy(mysz.Punkt(102, "2030-05-12"));
            return !panel->isHidden();
        };
        ASSERT_TRUE(najedz());
        EXPECT_TRUE(panel->Label10->text().endsWith("dla: ")) << panel->Label10->text().toStdString();
        EXPECT_GE(panel->Label10->width(), panel->Label10->fontMetrics().horizontalAdvance(panel->Label10->text()));
        EXPECT_GT(panel->Label12->x(), panel->Label10->geometry().right());
        EXPECT_GT(panel->width(), panel->Label12->geometry().right());
        const QWidget* siatka = mysz.plan->SG1->viewport();
        EXPECT_GE(panel->y(), siatka->mapTo(panel->parentWidget(), QPoint(0, TPlan_widok::Dol_naglowkow())).y());
        // The popup tells what lies under the mouse: the hint is not left under it.
        mysz.Prawy_klik(102, "2030-05-12");
        EXPECT_TRUE(panel->isHidden());
        // A box or a form that takes the keys while the hint is shown: the hint goes, and a move
        // of the mouse over the plan under the box does not bring it back.
        for (const bool modalne : {true, false}) {
            SCOPED_TRACE(modalne ? "a box" : "a form");
            QApplication::setActiveWindow(Okno_gl);
            ASSERT_TRUE(najedz());
            QDialog okno(modalne ? Okno_gl : nullptr);
            okno.setModal(modalne);
            okno.show();
            QApplication::setActiveWindow(&okno);
            QApplication::processEvents();
            EXPECT_TRUE(panel->isHidden());
            if (modalne) EXPECT_FALSE(najedz());
            okno.hide();
        }
        // The plan read again (after a save): the hint of the bookings as they were goes away.
        QApplication::setActiveWindow(Okno_gl);
        ASSERT_TRUE(najedz());
        Okno_gl->Zmiana_daty();
        EXPECT_TRUE(panel->isHidden());
    }
    Okno_gl->Element_menu("Edycjarezerwacji1")->trigger();
    EXPECT_TRUE(Edytowanie_re->isVisible());
    EXPECT_EQ(Edytowanie_re->Rezerwacja(), id_rez);
    EXPECT_FALSE(Rezerwa->isVisible());  // the list works hidden
    Edytowanie_re->close();

    // A filter that hides it: refused, no other reservation acted on.
    {
        msg::MessageRecorder rec;
        Filtr_rezerwa.ustaw({" and DATA_ROZ < '2025-01-01'", {}});
        mysz.Prawy_klik(102, "2030-05-12");
        Okno_gl->Element_menu("Informacjaorezerwacji1")->trigger();
        EXPECT_EQ(rec.texts().size(), 1);
        EXPECT_FALSE(Informowanie_re->isVisible());
        Filtr_rezerwa.czysc();
    }

    // An empty cell of room 101 on the 12th.
    EXPECT_EQ(mysz.Prawy_klik(101, "2030-05-12"), QStringList({"Nowarezerwacja1", "Nowypobyt1"}));
    Okno_gl->Element_menu("Nowarezerwacja1")->trigger();
    ASSERT_TRUE(Dodawanie_re->isVisible());
    EXPECT_EQ(Dodawanie_re->Datownik1->date(), QDate(2030, 5, 12));
    EXPECT_EQ(Dodawanie_re->Datownik2->date(), QDate(2030, 5, 13));
    ASSERT_EQ(Dodawanie_re->Lista1->count(), 1);
    EXPECT_EQ(Dodawanie_re->Lista1->item(0)->text(), "101");
    EXPECT_FALSE(Wyb_pok->isVisible());
    Dodawanie_re->close();

    // "Nowy pobyt" opens the new-stay form on the first day, "Rezerwacje" on when reservations
    // arrive then: today for a future day, the day itself for a past one.
    const auto nowy_pobyt = [&](const QString& dzien) {
        mysz.Miesiac(dzien.left(4).toInt(), dzien.mid(5, 2).toInt());
        mysz.Prawy_klik(101, dzien);
        Okno_gl->Element_menu("Nowypobyt1")->trigger();
        EXPECT_TRUE(Dodawanie_pb->isVisible()) << dzien.toStdString();
        const std::pair<QDate, bool> wynik{Dodawanie_pb->Datownik1->date(), Dodawanie_pb->Button15->isEnabled()};
        EXPECT_TRUE(Dodawanie_pb->windowTitle().endsWith(Data_dzis().left(4))) << "numbered in this year";
        Dodawanie_pb->close();
        return wynik;
    };
    EXPECT_EQ(nowy_pobyt("2030-05-12").first, QDate::currentDate());
    EXPECT_EQ(nowy_pobyt("2024-03-12"), std::make_pair(QDate(2024, 3, 12), true));
    EXPECT_EQ(nowy_pobyt("2024-03-11"), std::make_pair(QDate(2024, 3, 11), false));  // only an archived one arrives

    // On the bar of a reservation due by today "Nowy pobyt" checks it in; on one still ahead the
    // form stays empty.
    const auto na_pasku = [&](int rok, int miesiac, const QString& dzien) {
        mysz.Miesiac(rok, miesiac);
        mysz.Prawy_klik(102, dzien);
        Okno_gl->Element_menu("Nowypobyt1")->trigger();
        EXPECT_TRUE(Dodawanie_pb->isVisible());
        QStringList wynik{Dodawanie_pb->Edit11->text(), Dodawanie_pb->Datownik1->date().toString(Qt::ISODate)};
        for (int i = 0; i < Dodawanie_pb->Lista1->count(); ++i) wynik << Dodawanie_pb->Lista1->item(i)->text();
        Dodawanie_pb->close();
        return wynik;
    };
    EXPECT_EQ(na_pasku(2024, 3, "2024-03-13"), QStringList({"Nowak Anna", "2024-03-12", "102"}));
    const QStringList pusty = na_pasku(2030, 5, "2030-05-12");
    ASSERT_GE(pusty.size(), 2);
    EXPECT_EQ(pusty.mid(0, 2), QStringList({"", QDate::currentDate().toString(Qt::ISODate)}));
}

// Every item of the real main menu, every quick button and popup item, after a login with every
// right: an enabled one opens a window or says something; a disabled one says why.
TEST_F(Okna, MenuWalkEveryEnabledItemOpensAWindowOrSpeaksAndEveryDisabledOneSaysWhy) {
    ASSERT_NO_THROW(Utworz());
    Wykonaj_sql("insert into L_POKOJE (NR_POK, MIEJSCA, KOD_S) values (101, 2, '1')");
    Drukarka_fiskalna = Centrala_telefoniczna = Program_gastronomiczny = "T";
    ASSERT_TRUE(Zaloguj());

    std::vector<QAction*> pozycje;
    std::function<void(QMenu*)> zbierz = [&](QMenu* m) {
        for (QAction* a : m->actions()) {
            if (a->isSeparator()) continue;
            if (a->menu())
                zbierz(a->menu());
            else
                pozycje.push_back(a);
        }
    };
    for (QAction* a : Okno_gl->menuBar()->actions()) {
        if (a->menu())
            zbierz(a->menu());
        else
            pozycje.push_back(a);  // "O programie"
    }
    ASSERT_GE(pozycje.size(), 60u);

    QStringList wlaczone, wylaczone;
    msg::MessageRecorder rec(msg::Answer::No);  // "Za&mknij" asks, and stays open
    auto sprawdz = [&](const QString& nazwa, const std::function<void()>& wybierz) {
        SCOPED_TRACE(nazwa.toStdString());
        const QWidgetList przed = Widoczne();
        const size_t starty = uruchomione.size();
        rec.clear();
        EXPECT_NO_THROW(wybierz());
        QWidgetList nowe;
        for (QWidget* w : Widoczne())
            if (!przed.contains(w)) nowe << w;
        const bool wylogowany = !Okno_gl->Zalogowany();
        const bool uruchomil = uruchomione.size() > starty;
        EXPECT_TRUE(!nowe.isEmpty() || !rec.texts().isEmpty() || wylogowany || uruchomil) << "nothing happened";
        for (const QString& t : rec.texts()) EXPECT_FALSE(t.startsWith(QStringLiteral("Błąd"))) << t.toStdString();
        for (QWidget* w : nowe) w->close();
        if (wylogowany) {
            EXPECT_FALSE(Okno_gl->Panel1->isHidden());
            ASSERT_TRUE(Zaloguj());
        }
    };
    for (QAction* a : pozycje) {
        if (!a->isEnabled()) {
            EXPECT_EQ(a->toolTip(), Tekst_niedostepne) << a->objectName().toStdString();
            wylaczone << a->objectName();
            continue;
        }
        wlaczone << a->objectName();
        sprawdz(a->objectName(), [a] { a->trigger(); });
    }
    for (QToolButton* b :
         {Okno_gl->Nowa_fakt, Okno_gl->Nowy_parag, Okno_gl->Nowa_rez, Okno_gl->Nowy_pobyt, Okno_gl->Poczta}) {
        if (!b->isEnabled()) {
            EXPECT_EQ(b->toolTip(), Tekst_niedostepne) << b->objectName().toStdString();
            wylaczone << b->objectName();
            continue;
        }
        wlaczone << b->objectName();
        sprawdz(b->objectName(), [b] { b->click(); });
    }
    // Popup items as the mouse over a booking shows them (a hidden item is never enabled).
    TPlan_widok::Ustaw_pozycje_menu(Okno_gl->Plan()->findChild<QMenu*>("PopupMenu1"), Pozycje_menu_planu());
    for (const Pozycja_popup& p : Pozycje_popup_planu()) {
        QAction* a = Okno_gl->Element_menu(QString::fromLatin1(p.nazwa));
        ASSERT_TRUE(a) << p.nazwa;
        if (!a->isSeparator() && !a->isEnabled()) {
            EXPECT_EQ(a->toolTip(), Tekst_niedostepne) << p.nazwa;
            wylaczone << a->objectName();
        }
    }

    for (const char* n : {"Zmianauytkownika1",
                          "Drukuj1",
                          "Zamknij1",
                          "Gocie1",
                          "Rezerwacja1",
                          "Meldowanie1",
                          "Budzenia1",
                          "Pobyty1",
                          "StawkiVAT1",
                          "Towary1",
                          "Usugi1",
                          "Grupy1",
                          "Kontrolastanwmagazynowych1",
                          "Oprogramie1",
                          "Nowa_rez",
                          "Nowarezerwacja1",
                          "Edycjarezerwacji1",
                          "Nowy_pobyt",
                          "Nowypobyt1",
                          "Raportdobowy1",
                          "Raportokresowy1",
                          "Paragony1",
                          "Nowy_parag",
                          "FakturyVAT1",
                          "Nowa_fakt",
                          "Ustawieniasystemowe1",
                          "Waciciel1",
                          "Tabela1",
                          "Uprawnienia1",
                          "Po1",
                          "Poczta",
                          "Wydrukksikimeldunkowej1",
                          "SprawozdanieKT1dlaGUS1",
                          "DanedlaGUSu1",
                          "Raportopatyklimatycznej1",
                          "Nalenoci1",
                          "Nalenocizkartpat1",
                          "Zobowizania1",
                          "Stankasyikonta1",
                          "Raportwgpracownikw1",
                          "RejestrVAT1",
                          "Sprzedazakupwgasortymentu1",
                          "Statystykaoboeniaobiektu1",
                          "Wykresobrotwobiektu1",
                          "Archiwizacja1"})
        EXPECT_TRUE(!wylaczone.contains(n) && (wlaczone.contains(n) || Okno_gl->Element_menu(n)->isEnabled())) << n;
    EXPECT_TRUE(O_progr && O_progr->windowTitle() == "Wiru");
    // Only the backup item starts a program: Skrytar, with an empty command line, once.
    using Start = std::pair<QString, QStringList>;
    EXPECT_EQ(uruchomione, std::vector<Start>({{QStringLiteral("Skrytar"), QStringList{}}}));
    // A tool that cannot be started is reported.
    Uruchom_program = [](const QString&, const QStringList&) { return false; };
    rec.clear();
    Okno_gl->Element_menu("Archiwizacja1")->trigger();
    EXPECT_EQ(rec.texts(), QStringList{"Nie mogę uruchomić programu Skrytar !!!"});
}

// The guest picker of a reservation ("...", "Dane personalne") stands on the booker already chosen,
// scrolled into view however far down the list he is, on the first row when none is chosen, and
// picks with "Wybierz" as with Enter; the plain list has no "Wybierz".
TEST_F(Okna, GuestPickerStandsOnTheChosenBookerAndPicksWithItsButton) {
    ASSERT_NO_THROW(Utworz());
    Wykonaj_sql("insert into L_POKOJE (NR_POK, MIEJSCA, KOD_S) values (101, 2, '1')");
    Wykonaj_sql(
        "execute block as declare i integer = 0; begin while (i < 400) do begin "
        "insert into L_GOSCIE (NAZWA_GO) values ('Gość ' || lpad(:i, 3, '0')); i = i + 1; end end");
    const int gosc = int(Wynik_akcji([](Stanowisko& st) {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql("select ID_GO from L_GOSCIE where NAZWA_GO = 'Gość 350'");
        q.open();
        return q.asInt("ID_GO");
    }));
    Proc->IBTransaction1.ensureStarted();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(
        "insert into L_REZERWA (DATA_ROZ, DATA_ZAK, ID_GO, DATA_REZ, ZAL, NR_FO, PRZEWID, ARCH, LISTA_POK, POTWIERDZ, "
        "GR_CEN, NR_REZ, CALY_NR_REZ, ROK, ILOSC, CENA_OSNOC, ROZL_OSNOC, ILOSC_D, CENA, KOD_UZYT) values "
        "('2030-05-10', '2030-05-12', :G, '2030-01-02', 0, 1, 0, 'N', '101', 'Nie', 1, 1, '1/2030', 2030, 1, 0, 'B', "
        "0, 0, ' ') returning ID_REZ");
    q.bind("G", gosc);
    q.execute();
    const int rez = int(q.asInt("ID_REZ"));
    Wykonaj_sql("insert into L_POKREZ (ID_REZ, NR_POK) values (:R, 101)", {{"R", rez}});
    ASSERT_TRUE(Zaloguj());
    msg::MessageRecorder rec;

    Edytowanie_re->Otworz(rez);
    ASSERT_TRUE(Edytowanie_re->isVisible());
    Edytowanie_re->Button2Click();
    ASSERT_TRUE(Goscie->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(int(Goscie->Query1.asInt("ID_GO")), gosc);
    const QModelIndex biezacy = Goscie->RxDBGrid1->currentIndex();
    EXPECT_TRUE(Goscie->RxDBGrid1->viewport()->rect().intersects(Goscie->RxDBGrid1->visualRect(biezacy)))
        << "the chosen booker is not in view";
    ASSERT_TRUE(Goscie->Wybierz && Goscie->Wybierz->isVisible());
    Goscie->NaprzodClick();
    const QString inny = Goscie->Query1.asString("NAZWA_GO");
    EXPECT_EQ(inny, "Gość 351");
    Goscie->Wybierz->click();
    EXPECT_FALSE(Goscie->isVisible());
    EXPECT_EQ(Edytowanie_re->Edit2->text(), inny);
    Edytowanie_re->close();

    Okno_gl->Element_menu("Gocie1")->trigger();
    ASSERT_TRUE(Goscie->isVisible());
    EXPECT_FALSE(Goscie->Wybierz->isVisible());
    // Opened as a picker while the list is open: the button comes with the mode.
    Rezerwa->DodawajClick();
    ASSERT_TRUE(Dodawanie_re->isVisible());
    Dodawanie_re->Button2Click();
    EXPECT_TRUE(Goscie->Wybierz->isVisible());
    EXPECT_EQ(Goscie->Query1.currentRow(), 0);
    Goscie->close();
    Dodawanie_re->close();
}

// Every window with a menu bar offers its add command on Insert and its delete command on Delete,
// the users list among them.
TEST_F(Okna, EveryAddCommandIsOnInsertAndEveryDeleteOnDelete) {
    ASSERT_NO_THROW(Utworz());
    QStringList dodawanie, bez_klawisza;
    for (QWidget* okno : QApplication::topLevelWidgets()) {
        if (okno == Okno_gl) continue;
        for (QMenuBar* pasek : okno->findChildren<QMenuBar*>()) {
            if (pasek->window() != okno) continue;
            for (QMenu* menu : pasek->findChildren<QMenu*>())
                for (QAction* a : menu->actions()) {
                    const QString tekst = a->text().remove(u'&');
                    const bool dodaj =
                        tekst.startsWith(QStringLiteral("Now")) || tekst.startsWith(QStringLiteral("Dodaj"));
                    // The stocktaking's "Usuń inwentaryzację" drops the whole list, not the row: no key.
                    const bool usun =
                        tekst.startsWith(QStringLiteral("Usuń")) && tekst != QStringLiteral("Usuń inwentaryzację");
                    if (!dodaj && !usun) continue;
                    const QString opis = okno->objectName() + ": " + tekst;
                    if (dodaj) dodawanie << opis;
                    if (a->shortcut() != QKeySequence(dodaj ? Qt::Key_Insert : Qt::Key_Delete)) bez_klawisza << opis;
                }
        }
    }
    EXPECT_TRUE(dodawanie.contains(QStringLiteral("TUzytkownicy: Nowy użytkownik")))
        << dodawanie.join(u'\n').toStdString();
    EXPECT_GE(dodawanie.size(), 20);
    EXPECT_TRUE(bez_klawisza.isEmpty()) << bez_klawisza.join(u'\n').toStdString();
}

// The footer text saved in the settings window is what a sales invoice prints, on paper, in the
// preview and in euro; a text typed but not saved is not, and the memo shows the stored one again.
TEST_F(Okna, FooterTextOfTheSettingsReachesTheInvoicePrintouts) {
    ASSERT_NO_THROW(Utworz());
    Wykonaj_sql("insert into L_POKOJE (NR_POK, MIEJSCA, KOD_S) values (101, 2, '1')");
    ASSERT_TRUE(Zaloguj());
    msg::MessageRecorder rec(msg::Answer::No);
    const QString stopka = QStringLiteral("Konto: 12 3456 7890\nDziękujemy za pobyt");
    Okno_gl->Element_menu("Ustawieniasystemowe1")->trigger();
    ASSERT_TRUE(Ust->isVisible());
    Ust->Memo1->setPlainText(stopka);
    msg::guarded([] { Ust->Button1Click(); });
    Wykonaj_sql(
        "insert into L_DOKUMENTY (ID_DOK, TYP_DOK, ROK, NR_DOK, CALY_NR, DATA_WST, DATA_SPR, CENA_WST, KOD_UZYT)"
        " values (70, 'FS', 2026, 1, '1/2026', '2026-12-15', '2026-12-15', 'N', 'JAN')");
    Ust->Memo1->setPlainText(QStringLiteral("niezapisane"));

    QTemporaryDir katalog;
    Druk_fa->Katalog_pdf = katalog.path();
    Druk_fa->Pokaz(70, 1);
    msg::guarded([] { Druk_fa->Button1Click(); });
    const QStringList pliki = QDir(katalog.path()).entryList(QDir::Files);
    ASSERT_EQ(pliki.size(), 1);
    const QString papier = pdfPages(katalog.filePath(pliki[0])).join("\n");
    EXPECT_TRUE(papier.contains("Konto: 12 3456 7890")) << papier.toStdString();
    EXPECT_TRUE(papier.contains("Dziękujemy za pobyt"));
    EXPECT_FALSE(papier.contains("niezapisane"));
    EXPECT_EQ(Ust->Memo1->toPlainText(), stopka);

    std::vector<report::Document> podglady;
    Druk_fa->Podglad = Euro->Podglad = [&](const report::Document& d) { podglady.push_back(d); };
    Ust->Memo1->setPlainText(QStringLiteral("niezapisane"));
    msg::guarded([] { Druk_fa->Podglad_faktury(70); });
    EXPECT_EQ(Ust->Memo1->toPlainText(), stopka);
    Ust->Memo1->setPlainText(QStringLiteral("niezapisane"));
    Euro->Pokaz(70);
    Euro->Edit1->setText("4,0000");
    msg::guarded([] { Euro->Button3Click(); });
    EXPECT_EQ(Ust->Memo1->toPlainText(), stopka);
    ASSERT_EQ(podglady.size(), 2u);
    for (const report::Document& d : podglady) {
        QStringList t;
        for (const report::Item& it : d.pages[0])
            if (it.kind == report::Item::Kind::Text) t << it.text;
        EXPECT_TRUE(t.join("\n").contains("Dziękujemy za pobyt")) << t.join("|").toStdString();
    }
}

// The stock check shows its busy panel while the procedure runs and hides it however it ends.
TEST_F(Okna, StockCheckBusyPanelGoesAwayAlsoAfterAFailure) {
    ASSERT_NO_THROW(Utworz());
    msg::MessageRecorder rec;
    msg::guarded([] { Okno_gl->Kontrolastanwmagazynowych1Click(); });
    EXPECT_EQ(rec.texts(), QStringList{"Stany magazynowe zostały sprawdzone !"});
    EXPECT_TRUE(Okno_gl->Panel2->isHidden());
    EXPECT_EQ(Okno_gl->Panel2->text().trimmed(), "Trwa kontrola stanów magazynowych...");

    Wykonaj_sql("create exception E_TEST 'awaria'");
    Wykonaj_sql(
        "alter procedure KONTROLA_STANOW (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), "
        "POM3 varchar(250)) as begin exception E_TEST; end");
    rec.clear();
    msg::guarded([] { Okno_gl->Kontrolastanwmagazynowych1Click(); });
    EXPECT_EQ(rec.texts(), QStringList{"Nieudane wykonanie procedury !"});  // not the all-clear
    EXPECT_TRUE(Okno_gl->Panel2->isHidden());
}

// The picture store: every toolbar glyph and both envelopes, at the list buttons' size.
TEST(Magazyn_obrazkow, EveryNamedPictureExists) {
    QStringList nazwy = TObrazki::Nazwy_przyciskow();
    EXPECT_EQ(nazwy.size(), 38);
    nazwy << "Poczta_zielona"
          << "Poczta_czerwona";
    for (const QString& n : nazwy) EXPECT_FALSE(TObrazki::Obrazek(n).isNull()) << n.toStdString();
    EXPECT_TRUE(TObrazki::Obrazek("Nieznany").isNull());
}

}  // namespace
