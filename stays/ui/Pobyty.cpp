/*
 * Builds the description behind the stay list and its archive, and carries out the commands of the
 * stay list. A command checks the current row of Query1 and then hands the work to a std::function
 * hook or a window pointer set elsewhere; with that hook empty or pointer null it goes no further.
 * Wybrany_pobyt is set before the departure, delete and archive windows are opened. The filter
 * dialog writes its choices into the global Filtr_pobyt, which the list's description points at,
 * and then refreshes the list.
 */
#include "stays/ui/Pobyty.h"

#include "core/Akcja.h"
#include "core/Sortowanie.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/ui/Odswiezanie.h"
#include "core/ui/Uprawnienia.h"
#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"
#include "reservations/ui/Druk_rezerwacji.h"
#include "stays/Druk_pobytow.h"
#include "stays/Usuwanie_pobytu.h"
#include "stays/Wyjazd.h"
#include "stays/ui/Archiwum_pobytow.h"
#include "stays/ui/Informacja_pobyt.h"
#include "stays/ui/Usuwanie_pobytu.h"
#include "stays/ui/Wyjazd.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// These start null and are tested before use below, so a refresh or command that comes before its
// window is built does nothing.
TPobyt* Pobyt = nullptr;
TFiltrowanie_pb* Filtrowanie_pb = nullptr;
TDruk_re* Druk_pb = nullptr;

// Reuses the reservation printout dialog, giving it its own object name, title, source of rows and
// PDF file name. No parent is named, so the caller has to keep the result.
TDruk_re* Utworz_druk_pb() {
    return new TDruk_re(QStringLiteral("TDruk_pb"), QStringLiteral("Drukowanie listy pobytów"), Lista_pobytow_do_druku,
                        QStringLiteral("Lista_pobytow.pdf"));
}

void Odswiez_pobyty() {
    if (Pobyt) Pobyt->Odswiez();
}

// The flag picks the archive's or the current list's variant field by field; what is set without a
// condition is common to both.
Opis_listy Opis_listy_pobytow(bool archiwum) {
    Opis_listy o;
    o.archiwum = archiwum;
    o.tytul = archiwum ? QStringLiteral("Archiwum pobytów") : QStringLiteral("Lista pobytów");
    o.klasa = archiwum ? "TPobyt_ar" : "TPobyt";
    o.klucz = "ID_PB";
    // The sort order and the filter are handed over as addresses of globals. A filter rewritten by
    // TFiltrowanie_pb therefore reaches the list without a new description.
    o.sortowanie = archiwum ? &Sortowanie_pobyt_ar : &Sortowanie_pobyt;
    o.filtr = archiwum ? &Filtr_pobyt_ar : &Filtr_pobyt;
    o.rozmiar = archiwum ? QSize(600, 325) : QSize(717, 393);
    o.szerokosc_statusu = 300;
    o.tlumacz_sortowanie = [](const QString& s) { return Kolumna_sortowania(s, QString()); };
    // The archive's source is a ready value, while the current list's is the result of a call made
    // as the description is built.
    o.select_z = archiwum ? Lista_pobytow_z : Lista_aktualnych_pobytow_z();
    o.warunek = archiwum ? Warunek_archiwum_pobytow : Warunek_aktualnych_pobytow;
    o.lekki_z = Lista_pobytow_lekka_z;
    o.licznik = archiwum ? Licznik_archiwum_pobytow : Licznik_pobytow;
    o.kolumny_szukania = {"NAZWA_GO", "DATA_ROZ", "DATA_ZAK", "CALY_NR_PB", "UWAGI_PB"};
    o.kolumna_szukania = "S_SZUKAJ";
    o.trojki_szukania = Trojki_szukania_pobytow;
    o.duze_litery_szukania = Duze_litery_szukania_pobytow;
    const auto prawo = Qt::AlignRight | Qt::AlignVCenter;
    // A column is a field, a heading and a width, with an optional alignment; amounts go to the
    // right. ROZLICZ also maps its raw letters to texts for display. WyjezdzajClick compares the
    // raw "N", so rewording "Nie" here does not affect that test.
    if (archiwum)
        o.kolumny = {
            {"CALY_NR_PB", QStringLiteral("Nr pob."), 61},        {"DATA_ROZ", QStringLiteral("Data roz."), 67},
            {"DATA_ZAK", QStringLiteral("Data zak."), 68},        {"LISTA_POK", QStringLiteral("Pokoje"), 123},
            {"NAZWA_GO", QStringLiteral("Nazwisko i imię"), 172}, {"ZAL", QStringLiteral("Zaliczka"), 57, prawo},
            {"UWAGI_PB", QStringLiteral("Uwagi"), 326},           {"NAME", QStringLiteral("Deklarował"), 176},
        };
    else
        o.kolumny = {
            {"CALY_NR_PB", QStringLiteral("Nr pobytu"), 66},
            {"DATA_ROZ", QStringLiteral("Data roz."), 67},
            {"DATA_ZAK", QStringLiteral("Data zak."), 69},
            {"LISTA_POK", QStringLiteral("Pokoje"), 119},
            {"NAZWA_GO", QStringLiteral("Wynajął"), 143},
            // A settled stay with charges of its period still open (booked after its settlement, or
            // left off its bill) shows "Tak !": the next settlement of its guest or room offers them.
            {"ROZLICZ",
             QStringLiteral("Rozl."),
             32,
             Qt::AlignCenter,
             {{QStringLiteral("T"), QStringLiteral("Tak")},
              {QStringLiteral("N"), QStringLiteral("Nie")},
              {QStringLiteral("D"), Rozliczony_z_oplatami}},
             QStringLiteral("ROZL_OPL")},
            {"PRZEWID", QStringLiteral("Koszt"), 60, prawo},
            {"ZAL", QStringLiteral("Zaliczka"), 57, prawo},
            {"UWAGI_PB", QStringLiteral("Uwagi"), 326},
            {"NAME", QStringLiteral("Deklarował"), 177},
        };
    if (archiwum) {
        using A = TPobyt_ar;
        // SzukajClick is not declared by either list class but inherited from the base, so one
        // search handler serves both lists.
        o.przyciski = {
            {"Informuj", QStringLiteral("Pokaż"), &A::InformujClick},
            {"Info_dok", QStringLiteral("Pokaż dokument"), &A::Info_dokClick},
            {"Cofaj", QStringLiteral("Cofnij z archiwum"), &A::CofajClick},
            {"Szukaj", QStringLiteral("Znajdź"), &A::SzukajClick},
            {"Szukaj2", QStringLiteral("Znajdź następny"), &A::Szukaj2Click},
            {"Filtruj", QStringLiteral("Fitruj"), &A::FiltrujClick},
            {"Drukowanie", QStringLiteral("Drukuj"), &A::DrukowanieClick},
        };
        o.menu = Menu_listy_z_filtrem<A>(
            {
                {QStringLiteral("&Informacja"), &A::InformujClick},
                {QStringLiteral("&Cofnij z archiwum"), &A::CofajClick},
            },
            true, true);
        o.wybor = &A::DblZamknij;
        // Polacz_okna_pobytow registers the archive's refresh under this same code.
        o.kod_szukania = "PBAR";
    } else {
        using P = TPobyt;
        // The first string is the name by which TPobyt's member initialisers fetch the button
        // through Przycisk. A button renamed here has to be renamed in the header too.
        o.przyciski = {
            {"Dodawaj", QStringLiteral("Nowy pobyt"), &P::DodawajClick},
            {"Edytuj", QStringLiteral("Edytuj"), &P::EdytujClick},
            {"Rozliczaj", QStringLiteral("Rozlicz"), &P::RozliczajClick},
            {"Rozliczaj2", QStringLiteral("Rozlicz wiele"), &P::Rozliczaj2Click},
            {"Wyjezdzaj", QStringLiteral("Zakończ pobyt"), &P::WyjezdzajClick},
            {"Podziel", QStringLiteral("Podziel"), &P::PodzielClick},
            {"Polacz", QStringLiteral("Połącz"), &P::PolaczClick},
            {"Usuwaj", QStringLiteral("Usuń"), &P::UsuwajClick},
            {"Informuj", QStringLiteral("Informacja o pobycie"), &P::InformujClick},
            {"Szukaj", QStringLiteral("Znajdź"), &P::SzukajClick},
            {"Szukaj2", QStringLiteral("Znajdź następny"), &P::Szukaj2Click},
            {"Filtruj", QStringLiteral("Filtruj"), &P::FiltrujClick},
            {"Drukowanie", QStringLiteral("Drukuj"), &P::DrukowanieClick},
        };
        // The third field names the menu action. Oznacz_rozliczanie looks up "Rozliczpobyt1" and
        // "Rozliczwiele1" by these names, and a changed name would leave the action untouched
        // while its button is disabled.
        o.menu = Menu_listy_z_filtrem<P>(
            {
                {QStringLiteral("&Informacja"), &P::InformujClick},
                {QStringLiteral("&Nowy pobyt"), &P::DodawajClick, "Nowygo1", Qt::Key_Insert},
                {QStringLiteral("&Edytuj"), &P::EdytujClick, "Popraw1"},
                {QStringLiteral("&Usuń"), &P::UsuwajClick, "Usu1", Qt::Key_Delete},
                {QStringLiteral("&Rozlicz"), &P::RozliczajClick, "Rozliczpobyt1"},
                {QStringLiteral("Rozlicz &wiele"), &P::Rozliczaj2Click, "Rozliczwiele1"},
                {QStringLiteral("Za&kończ"), &P::WyjezdzajClick, "Zakocz1"},
                {QStringLiteral("&Podziel"), &P::PodzielClick, "Podziel1"},
                {QStringLiteral("P&ołącz"), &P::PolaczClick, "Pocz1"},
            },
            true, true);
        o.wybor = &P::DblZamknij;
        o.prawa = true;
        o.kod_szukania = "PB";
    }
    // Both lists name the same event, since moving a stay to or from the archive changes the
    // content of both.
    o.zdarzenie = "POBYT";
    return o;
}

// The base is constructed first, so the buttons made from the description exist by the time the
// members call Przycisk. Oznacz_rozliczanie is handed over as a callback because it reads the
// state the rights leave on Rozliczaj, and the settlement hooks are still empty at this point.
TPobyt::TPobyt(QWidget* parent) : TLista(Opis_listy_pobytow(false), parent) {
    Po_uprawnieniach(this, [this] { Oznacz_rozliczanie(); });
}

// Needs no current row, so it works on an empty list. Nowy_pobyt_wolny returns nothing and can
// refuse only by throwing, which ends the command before a number is prepared; that is why it
// comes before Przygotuj_nowy_pobyt.
void TPobyt::DodawajClick() {
    if (!Nowy_pobyt_formularz) return;
    if (Nowy_pobyt_wolny) Nowy_pobyt_wolny();
    const QString dzis = Data_dzis();
    const Nowy_pobyt n =
        Wynik_akcji([&](Stanowisko& st) { return Przygotuj_nowy_pobyt(st, dzis, Pobyt_ze_starej_rez == "T"); });
    Nowy_pobyt_formularz(n);
}

// The hook gets no argument. The one set in Polacz_okna_pobytow reads ID_PB from Query1 itself, so
// the test for an empty list has to be made here; the same goes for Podzial and Polaczenie below.
void TPobyt::EdytujClick() {
    if (!Query1.isEmpty() && Edytowanie) Edytowanie();
}
void TPobyt::Oznacz_rozliczanie() {
    // Read before the button can be disabled below, otherwise a missing window would look like a
    // missing right. For the same reason this must follow a fresh setting of the rights: run again
    // on its own, it would read the button it had disabled itself.
    Prawo_rozliczania = Rozliczaj->isEnabled();
    // Works on a button and its menu action together. With the window present it only takes back
    // the hint and enables nothing, because enabling belongs to the rights.
    const auto oznacz = [this](QToolButton* przycisk, const char* pozycja, bool jest) {
        QAction* a = findChild<QAction*>(QLatin1String(pozycja));
        if (jest) {
            // Only the hint set by this function is replaced, so a tooltip from elsewhere
            // survives. The button gets its own text back; the action gets an empty tooltip, for
            // which Qt shows the action's text.
            if (przycisk->toolTip() == Tekst_niedostepne) przycisk->setToolTip(przycisk->text());
            if (a && a->toolTip() == Tekst_niedostepne) a->setToolTip({});
            return;
        }
        przycisk->setEnabled(false);
        przycisk->setToolTip(Tekst_niedostepne);
        if (a) {
            a->setEnabled(false);
            a->setToolTip(Tekst_niedostepne);
            a->setStatusTip(Tekst_niedostepne);
        }
    };
    oznacz(Rozliczaj, "Rozliczpobyt1", bool(Rozliczanie));
    oznacz(Rozliczaj2, "Rozliczwiele1", bool(Rozliczanie_wiele));
}

void TPobyt::RozliczajClick() {
    if (!Query1.isEmpty() && Rozliczanie) Rozliczanie();
}
void TPobyt::Rozliczaj2Click() {
    if (!Query1.isEmpty() && Rozliczanie_wiele) Rozliczanie_wiele();
}
void TPobyt::PodzielClick() {
    if (!Query1.isEmpty() && Podzial) Podzial();
}
void TPobyt::PolaczClick() {
    if (!Query1.isEmpty() && Polaczenie) Polaczenie();
}

// The id is read once, and the deposits, the message and the window all use it. The message only
// informs: after it, do_archiwum() alone chooses between the archive and the delete window.
void TPobyt::UsuwajClick() {
    if (Query1.isEmpty()) return;
    const int id = int(Query1.asInt("ID_PB"));
    Wybrany_pobyt = id;
    const Zaliczki_pobytu z = Wynik_akcji([&](Stanowisko& st) { return Czytaj_zaliczki_pobytu(st, id); });
    const QString komunikat = Komunikat_zaliczek(id, z);
    if (!komunikat.isEmpty()) msg::showMessage(komunikat);
    if (z.do_archiwum()) {
        if (Arch_pb) Arch_pb->Pokaz(id);
    } else if (Usuwanie_pb) {
        Usuwanie_pb->Pokaz(id);
    }
}

void TPobyt::WyjezdzajClick() {
    if (Query1.isEmpty()) return;
    // Only "N" stops the departure; a stay with any other value goes on.
    if (Query1.asString("ROZLICZ") == "N") {
        msg::showMessage(Pobyt_nierozliczony);
        return;
    }
    // The dates are compared as text, which needs a fixed-width form with the year first. A stay
    // ending tomorrow brings the warning, one ending today does not, and after the warning the
    // window opens all the same.
    if (Query1.asString("DATA_ZAK") > Data_dzis()) msg::showMessage(Wyjazd_przed_terminem);
    const int id = int(Query1.asInt("ID_PB"));
    Wybrany_pobyt = id;
    if (Wyjazd)
        Wyjazd->Pokaz(id, Query1.asString("DATA_ROZ"), Query1.asString("DATA_ZAK"), Query1.asString("CALY_NR_PB"));
}

void TPobyt::InformujClick() {
    if (!Query1.isEmpty()) Info_pobyt(int(Query1.asInt("ID_PB")));
}

// Bound as the list's wybor action; despite the name it closes nothing and shows the stay's
// information.
void TPobyt::DblZamknij() { InformujClick(); }

// There is no test for a row here: a filter that has emptied the list must still be open to
// change.
void TPobyt::FiltrujClick() {
    if (Filtrowanie_pb) Filtrowanie_pb->Pokaz();
}

void TPobyt::DrukowanieClick() {
    if (Druk_pb) Druk_pb->Pokaz();
}

// ---------------------------------------------------------------- filter

TFiltrowanie_pb::TFiltrowanie_pb(QWidget* parent) : ui::Form(parent) {
    setObjectName("TFiltrowanie_pb");
    setWindowTitle(QStringLiteral("Filtrowanie pobytów"));
    auto* grupa = new QGroupBox(QStringLiteral("Filtruj wg:"), this);
    auto* g = new QGridLayout(grupa);
    CB1 = new QCheckBox(QStringLiteral("Pobyty"), grupa);
    Wybor1 = new QComboBox(grupa);
    // activated comes only from the user's choice, so the refill in Pokaz does not tick CB1. In
    // the same way textEdited below ignores text set by the program.
    connect(Wybor1, &QComboBox::activated, this, [this] { CB1->setChecked(true); });
    CB2 = new QCheckBox(QStringLiteral("Kończące się dzisiaj"), grupa);
    CB3 = new QCheckBox(QStringLiteral("Dowolnie:"), grupa);
    Edit2 = new QLineEdit(grupa);
    connect(Edit2, &QLineEdit::textEdited, this, [this] { CB3->setChecked(true); });
    g->addWidget(CB1, 0, 0);
    g->addWidget(Wybor1, 0, 1);
    g->addWidget(CB2, 1, 0, 1, 2);
    g->addWidget(CB3, 2, 0);
    g->addWidget(Edit2, 2, 1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grupa);
    // Supplies Button1 and Button2, so it has to come before they are connected.
    l->addLayout(Przyciski_ok_anuluj(this, Button1, Button2));
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TFiltrowanie_pb::Pokaz() {
    // Cleared first, or each opening would add the two entries again. The choice returns to the
    // first entry.
    Wybor1->clear();
    Wybor1->addItems({QStringLiteral("Rozliczone"), QStringLiteral("Nierozliczone")});
    Wybor1->setCurrentIndex(0);
    show();
    raise();
    Button1->setFocus();
}

void TFiltrowanie_pb::Button1Click() {
    Ustawienia_filtru_pobytow u;
    u.stan = CB1->isChecked();
    // The state travels as the displayed text, so rewording the entries in Pokaz changes what
    // Zbuduj_filtr_pobytow receives.
    u.stan_tekst = Wybor1->currentText();
    u.dzisiaj = CB2->isChecked();
    u.dzis = Data_dzis();
    u.dowolnie = CB3->isChecked();
    u.tekst = Edit2->text();
    // The filter must be written before the refresh that reads it. Cancelling skips both and
    // leaves the previous filter in force.
    Zbuduj_filtr_pobytow(u, Filtr_pobyt);
    close();
    Odswiez_pobyty();
}
