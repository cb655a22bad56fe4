/*
 * Holds the list of current reservations, the filter window and the information window, along with
 * the description from which both the current and the archive list are built. The list's handlers
 * take the id from the current row and pass it to the window that does the work. The list and its
 * filter window meet in a shared filter object: the window writes it, then calls the refresh it
 * was given. The list's Tag decides what choosing a row does, from showing information to checking
 * the guests in.
 */
#include "reservations/ui/Rezerwacje.h"

#include "core/Akcja.h"
#include "core/Sortowanie.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/ui/Odswiezanie.h"
#include "core/ui/Pole_kwoty.h"
#include "core/ui/Uprawnienia.h"
#include "platform/ui/Guarded.h"
#include "reservations/ui/Druk_rezerwacji.h"
#include "reservations/ui/Formularz_rezerwacji.h"
#include "reservations/ui/Informacja_wyzywienie.h"
#include "reservations/ui/Laczenie_rezerwacji.h"
#include "reservations/ui/Podzial_rezerwacji.h"
#include "reservations/ui/Rezerwa_ar.h"
#include "reservations/ui/Usuwanie_rezerwacji.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TRezerwa* Rezerwa = nullptr;
TFiltrowanie_re* Filtrowanie_re = nullptr;
TInformowanie_re* Informowanie_re = nullptr;

void Odswiez_rezerwacje() {
    // Does nothing while the list does not exist, so callers need not test for it.
    if (Rezerwa) Rezerwa->Odswiez();
}

void Pokaz_zapisana_rezerwacje(int id_rez) {
    if (!Rezerwa) return;
    // The refresh comes first, because a reservation just saved is not yet among the rows. If the
    // list's filter hides it, the list goes to its beginning instead of staying on some unrelated
    // row.
    Rezerwa->Odswiez();
    if (!Rezerwa->Idz_do(id_rez)) Rezerwa->PoczatekClick();
}

void Pokaz_rezerwacje_do_zameldowania() {
    // Replaces whatever the shared list filter held, and must precede Odswiez(), which reads it.
    // DblZamknij() clears it again once a reservation has been accepted.
    Filtr_przyjazdow(Data_dzis(), Pobyt_ze_starej_rez == "T", Filtr_rezerwa);
    // Puts the list in check-in mode: choosing a row then fills the stay form instead of showing
    // information.
    Rezerwa->Tag = 7;
    Rezerwa->Odswiez();
    Rezerwa->show();
    Rezerwa->raise();
}

Opis_listy Opis_listy_rezerwacji(bool archiwum) {
    // One description serves both lists, so a column or search setting changed here changes both
    // unless it is chosen by archiwum.
    Opis_listy o;
    o.archiwum = archiwum;
    o.tytul = archiwum ? QStringLiteral("Archiwum rezerwacji") : QStringLiteral("Lista rezerwacji");
    o.klasa = archiwum ? "TRezerwa_ar" : "TRezerwa";
    o.klucz = "ID_REZ";
    // Sorting and filter are handed over as pointers to shared objects, not as copies. That is how
    // the filter windows and the check-in mode reach a list that is already built.
    o.sortowanie = archiwum ? &Sortowanie_rezerwa_ar : &Sortowanie_rezerwa;
    o.filtr = archiwum ? &Filtr_rezerwa_ar : &Filtr_rezerwa;
    o.rozmiar = {780, 400};
    o.szerokosc_statusu = 300;
    o.tlumacz_sortowanie = [](const QString& s) { return Kolumna_sortowania(s, QString()); };
    // Both lists use the same selects; the condition and the counter are what separate current
    // reservations from archived ones.
    o.select_z = Lista_rezerwacji_z;
    o.warunek = archiwum ? Warunek_archiwum_rezerwacji : Warunek_aktualnych_rezerwacji;
    o.lekki_z = Lista_rezerwacji_lekka_z;
    o.licznik = archiwum ? Licznik_archiwum_rezerwacji : Licznik_rezerwacji;
    o.kolumny_szukania = {"NAZWA_GO", "TEL_GO", "DATA_ROZ", "DATA_ZAK", "CALY_NR_REZ", "UWAGI_REZ"};
    o.kolumna_szukania = "S_SZUKAJ";
    o.trojki_szukania = Trojki_szukania_rezerwacji;
    o.duze_litery_szukania = Duze_litery_szukania_rezerwacji;
    // The columns are added in the order written here. The current list gets all twelve; the
    // archive skips two and gets ten.
    for (const ui::GridColumn& k : std::vector<ui::GridColumn>{
             {"CALY_NR_REZ", QStringLiteral("Nr rez."), 61},
             {"DATA_ROZ", QStringLiteral("Data pocz."), 72},
             {"DATA_ZAK", QStringLiteral("Data zak."), 69},
             {"NAZWA_GO", QStringLiteral("Nazwisko i imię gościa"), 148},
             {"LISTA_POK", QStringLiteral("Pokoje"), 108},
             {"POTWIERDZ", QStringLiteral("Potwierdz."), 60, Qt::AlignCenter},
             {"ZAL", QStringLiteral("Zaliczka"), 55},
             {"PRZEWID", QStringLiteral("Koszt"), 60},
             {"TEL_GO", QStringLiteral("Tel. gościa"), 74},
             {"DATA_REZ", QStringLiteral("Data rez."), 59},
             {"UWAGI_REZ", QStringLiteral("Uwagi"), 394},
             {"NAME", QStringLiteral("Deklarował"), 166},
         })
        // The archive shows neither confirmation nor cost.
        if (!archiwum || (k.field != "POTWIERDZ" && k.field != "PRZEWID")) o.kolumny.push_back(k);
    // The two branches cannot be merged simply, as the handlers are member pointers of different
    // window classes.
    if (archiwum) {
        using A = TRezerwa_ar;
        // The names tie the buttons to the window class, which asks for them with Przycisk() under
        // the same text. Renaming one means changing it in both places.
        o.przyciski = {
            {"Informuj", QStringLiteral("Pokaż"), &A::InformujClick},
            {"Cofaj", QStringLiteral("Cofnij z archiwum"), &A::CofajClick},
            {"Szukaj", QStringLiteral("Znajdź"), &A::SzukajClick},
            {"Szukaj2", QStringLiteral("Znajdź następną"), &A::Szukaj2Click},
            {"Filtruj", QStringLiteral("Filtruj"), &A::FiltrujClick},
            {"Drukowanie", QStringLiteral("Drukuj"), &A::DrukowanieClick},
        };
        o.menu = Menu_listy_z_filtrem<A>(
            {
                {QStringLiteral("&Informacja"), &A::InformujClick},
                {QStringLiteral("&Cofnij z archiwum"), &A::CofajClick},
            },
            false, false);
        o.wybor = &A::DblZamknij;
        o.kod_szukania = "REAR";
    } else {
        using R = TRezerwa;
        o.przyciski = {
            {"Dodawaj", QStringLiteral("Nowa rezerwacja"), &R::DodawajClick},
            {"Edytuj", QStringLiteral("Popraw"), &R::EdytujClick},
            {"Potwierdzaj", QStringLiteral("Drukowanie potwierdzenia rezerwacji"), &R::PotwierdzajClick},
            {"Usuwaj", QStringLiteral("Usuń"), &R::UsuwajClick},
            {"Informuj", QStringLiteral("Pokaż"), &R::InformujClick},
            {"Szukaj", QStringLiteral("Znajdź"), &R::SzukajClick},
            {"Szukaj2", QStringLiteral("Znajdź następną"), &R::Szukaj2Click},
            {"Filtruj", QStringLiteral("Filtruj"), &R::FiltrujClick},
            {"Drukowanie", QStringLiteral("Drukuj"), &R::DrukowanieClick},
            {"Podziel", QStringLiteral("Podziel"), &R::PodzielClick},
            {"Polacz", QStringLiteral("Połącz"), &R::PolaczClick},
        };
        // These commands run the same handlers as the buttons, so a condition added to a handler
        // holds for both.
        o.menu = Menu_listy_z_filtrem<R>(
            {
                {QStringLiteral("&Nowa rezerwacja"), &R::DodawajClick, "Nowygo1", Qt::Key_Insert},
                {QStringLiteral("&Edytuj"), &R::EdytujClick, "Popraw1"},
                {QStringLiteral("&Usuń"), &R::UsuwajClick, "Usu1", Qt::Key_Delete},
                {QStringLiteral("&Informacja"), &R::InformujClick},
                {QStringLiteral("&Podziel"), &R::PodzielClick, "Podziel1"},
                {QStringLiteral("P&ołącz"), &R::PolaczClick, "Pocz1"},
            },
            false, true);
        o.wybor = &R::DblZamknij;
        o.prawa = true;
        o.kod_szukania = "REZ";
    }
    o.zdarzenie = "REZERWA";
    return o;
}

TRezerwa::TRezerwa(QWidget* parent) : TLista(Opis_listy_rezerwacji(false), parent) {}

void TRezerwa::DodawajClick() {
    // The entry form needs no current row, so unlike its neighbours this works on an empty list
    // too.
    if (Dodawanie_re) Dodawanie_re->Otworz();
}
void TRezerwa::EdytujClick() {
    // Only the id is handed on, read at the moment of the click. A later refresh or move in the
    // list therefore does not change what the opened window works on.
    if (!Query1.isEmpty() && Edytowanie_re) Edytowanie_re->Otworz(int(Query1.asInt("ID_REZ")));
}
void TRezerwa::UsuwajClick() {
    if (!Query1.isEmpty()) Usun_rezerwacje_z_listy(int(Query1.asInt("ID_REZ")));
}
void TRezerwa::PodzielClick() {
    if (!Query1.isEmpty() && Podzial_re) Podzial_re->Otworz(int(Query1.asInt("ID_REZ")));
}
void TRezerwa::PolaczClick() {
    if (!Query1.isEmpty() && Laczenie_re) Laczenie_re->Otworz(int(Query1.asInt("ID_REZ")));
}

void TRezerwa::PotwierdzajClick() {
    if (Query1.isEmpty()) return;
    const int id = int(Query1.asInt("ID_REZ"));
    // The check stands before the print window, so if it throws, that window does not open.
    Wynik_akcji([&](Stanowisko& st) { Sprawdz_potwierdzenie(st, id); });
    if (Druk_p_rez) Druk_p_rez->Pokaz(id);
}

void TRezerwa::InformujClick() {
    if (Query1.isEmpty() || !Informowanie_re) return;
    Informowanie_re->Pokaz(int(Query1.asInt("ID_REZ")));
}

void TRezerwa::FiltrujClick() {
    if (Filtrowanie_re) Filtrowanie_re->Pokaz();
}

void TRezerwa::DrukowanieClick() {
    if (Druk_re) Druk_re->Pokaz();
}

void TRezerwa::DblZamknij() {
    // What happens next depends on Tag: 0 shows the information and leaves the list open, 7
    // accepts the reservation for check-in, and any other value just records the choice in
    // Wybrana_rezerwacja. The last two also close the list and clear its filter.
    if (Query1.isEmpty()) return;
    if (Tag == 0) {
        InformujClick();
        return;
    }
    const int id = int(Query1.asInt("ID_REZ"));
    Wybrana_rezerwacja = id;
    if (Tag == 7) {
        // A failure leaves the list open in check-in mode with nothing written.
        const QString obszar = Formularz_pobytu ? Formularz_pobytu->Obszar() : QString();
        // The action runs under the stay form's own area when that form exists, and its result is
        // written into the form only after it has succeeded.
        const Przyjecie_rezerwacji p =
            Wynik_akcji(obszar, [&](Stanowisko& st) { return Przyjmij_rezerwacje(st, id, Overbooking, Data_dzis()); });
        if (Formularz_pobytu) Formularz_pobytu->Wpisz_rezerwacje(p);
    }
    // Back to ordinary mode, so that the next time a double click shows information again.
    // Clearing the filter undoes the arrivals filter; otherwise the list would go on showing just
    // those reservations.
    Tag = 0;
    close();
    Filtr_rezerwa.czysc();
}

// ---------------------------------------------------------------- filter

TFiltrowanie_re::TFiltrowanie_re(Filtr_listy* filtr, std::function<void()> odswiez, QWidget* parent)
    : ui::Form(parent), filtr_(filtr), odswiez_(std::move(odswiez)) {
    // The class serves any list whose filter and refresh it is given. It keeps the pointer to the
    // filter and writes through it on OK, so the filter must not be null and must outlive the
    // window.
    setWindowTitle(QStringLiteral("Filtrowanie rezerwacji"));
    auto* grupa = new QGroupBox(QStringLiteral("Filtruj wg:"), this);
    auto* g = new QGridLayout(grupa);
    CB1 = new QCheckBox(QStringLiteral("Rezerwacje od"), grupa);
    Datownik1 = new QDateEdit(grupa);
    Datownik2 = new QDateEdit(grupa);
    for (QDateEdit* d : {Datownik1, Datownik2}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
        // Picking a date ticks the box for the user. dateChanged also fires when code sets a
        // different date, which Pokaz() has to allow for.
        connect(d, &QDateEdit::dateChanged, this, [this] { CB1->setChecked(true); });
    }
    CB2 = new QCheckBox(QStringLiteral("Dowolnie:"), grupa);
    Edit2 = new QLineEdit(grupa);
    // textEdited comes only from typing, not from setText(), so here no such care is needed.
    connect(Edit2, &QLineEdit::textEdited, this, [this] { CB2->setChecked(true); });
    g->addWidget(CB1, 0, 0);
    g->addWidget(Datownik1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("do"), grupa), 0, 2);
    g->addWidget(Datownik2, 0, 3);
    g->addWidget(CB2, 1, 0);
    g->addWidget(Edit2, 1, 1, 1, 3);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grupa);
    // Must come before the connections below, which use the two buttons it is given.
    l->addLayout(Przyciski_ok_anuluj(this, Button1, Button2));
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TFiltrowanie_re::Pokaz() {
    // Both dates go back to today at each showing, while the ticks and the text stay as last left.
    // If the box was clear and a field held an older date, setDate() would tick it through
    // dateChanged, so the earlier state is put back afterwards.
    const bool zaznaczone = CB1->isChecked();
    Datownik1->setDate(QDate::currentDate());
    Datownik2->setDate(QDate::currentDate());
    CB1->setChecked(zaznaczone);  // setting the dates is not the user's click
    show();
    raise();
    Button1->setFocus();
}

void TFiltrowanie_re::Button1Click() {
    // The values are passed on even when their box is clear; the flags daty and dowolnie tell the
    // builder which of them count.
    Ustawienia_filtru_rezerwacji u;
    u.daty = CB1->isChecked();
    u.od = Data_z_pola(Datownik1->date());
    u.do_ = Data_z_pola(Datownik2->date());
    u.dowolnie = CB2->isChecked();
    u.tekst = Edit2->text();
    // The filter is written before the refresh, since the refreshed list reads the same object.
    // The refresh function may be empty, hence the test.
    Zbuduj_filtr_rezerwacji(u, *filtr_);
    close();
    if (odswiez_) odswiez_();
}

// ---------------------------------------------------------------- information

TInformowanie_re::TInformowanie_re(QWidget* parent) : ui::Form(parent) {
    setObjectName("TInformowanie_re");
    setWindowTitle(QStringLiteral("Informacja o rezerwacji"));
    // Makes a read-only field: the text can still be selected and copied, but not changed.
    auto ro = [this] {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        return e;
    };
    Edit1 = ro(), Edit2 = ro(), Edit4 = ro(), Edit5 = ro(), Edit6 = ro(), Edit7 = ro(), Edit8 = ro(), Edit9 = ro();
    Lista1 = new QListWidget(this);
    Label8 = new QLabel(this), Label9 = new QLabel(this), Label10 = new QLabel(QStringLiteral("zł  brutto"), this);
    Label11 = new QLabel(this), Label13 = new QLabel(this), Label17 = new QLabel(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Button10 = new QPushButton(QStringLiteral("&Wyżywienie"), this);
    Button3 = new QPushButton(QStringLiteral("&OK"), this);
    // Enter closes the window, as nothing here can be edited.
    Button3->setDefault(true);

    // The fields stay empty here; Pokaz() fills them anew for each reservation, so a field added
    // to the form needs a line there as well.
    auto* f = new QFormLayout;
    auto* okres = new QHBoxLayout;
    okres->addWidget(new QLabel(QStringLiteral("Od"), this));
    okres->addWidget(Edit4);
    okres->addWidget(new QLabel(QStringLiteral("do"), this));
    okres->addWidget(Edit5);
    f->addRow(QStringLiteral(" Planowany pobyt "), okres);
    f->addRow(QStringLiteral("Data zgłoszenia rezerwacji:"), Edit6);
    f->addRow(QStringLiteral(" Nazwisko i imię "), Edit2);
    f->addRow(QStringLiteral(" Pokoje "), Lista1);
    f->addRow(QStringLiteral(" Il.doros. "), Label9);
    f->addRow(QStringLiteral(" Il.dzieci "), Label11);
    f->addRow(QStringLiteral(" Gr. cen "), Label13);
    auto* zal = new QHBoxLayout;
    zal->addWidget(new QLabel(QStringLiteral("Kwota:"), this));
    zal->addWidget(Edit1);
    zal->addWidget(new QLabel(QStringLiteral("zł"), this));
    zal->addWidget(new QLabel(QStringLiteral("Forma:"), this));
    zal->addWidget(Edit8);
    f->addRow(QStringLiteral(" Zaliczka "), zal);
    f->addRow(QStringLiteral(" Status rezerwacji "), Label8);
    auto* metoda = new QHBoxLayout;
    metoda->addWidget(Label17);
    metoda->addWidget(Edit9);
    metoda->addWidget(Label10);
    f->addRow(QStringLiteral(" Sposób rozliczenia pobytu "), metoda);
    auto* koszt = new QHBoxLayout;
    koszt->addWidget(Edit7);
    koszt->addWidget(new QLabel(QStringLiteral("zł"), this));
    f->addRow(QStringLiteral(" Koszt pobytu "), koszt);
    f->addRow(QStringLiteral(" Uwagi "), Memo1);
    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(Button10);
    przyciski->addStretch();
    przyciski->addWidget(Button3);
    auto* l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addLayout(przyciski);
    ui::connectGuarded(Button10, &QPushButton::clicked, this, [this](bool) { Button10Click(); });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TInformowanie_re::Pokaz(int id_rez) {
    // A meal window still open for the previous reservation is given up before obszar_ is used for
    // the next one.
    if (Info_wyz) Info_wyz->Porzuc(obszar_);
    Otwieranie_okna otwieranie(obszar_);
    // Everything is read in one action before a control changes, so if it throws, the fields are
    // not left half filled. The result is kept in info_ because Button10Click() needs the dates
    // and the number later.
    info_ = Wynik_akcji(obszar_, [&](Stanowisko& st) { return Informacja_o_rezerwacji(st, id_rez); });
    const Rezerwacja& r = info_.r;
    Wybrana_rezerwacja = id_rez;
    // The window is reused, so the rooms of the previous reservation have to go first.
    Lista1->clear();
    for (int p : info_.pokoje) Lista1->addItem(QString::number(p));
    setWindowTitle(info_.tytul);
    Tag = r.nr_rez;
    Edit2->setText(r.nazwa_go);
    Memo1->setPlainText(r.uwagi_rez);
    Edit4->setText(r.data_roz);
    Edit5->setText(r.data_zak);
    Edit6->setText(r.data_rez);
    Edit1->setText(Tekst_kwoty(r.zal));
    Edit8->setText(r.nazwa_fo);
    Label13->setText(QString::number(r.gr_cen));
    Label8->setText(info_.potwierdzona ? QStringLiteral("POTWIERDZONA") : QStringLiteral("NIEPOTWIERDZONA"));
    Label8->setStyleSheet(info_.potwierdzona ? QStringLiteral("color: red") : QStringLiteral("color: blue"));
    Label17->setText(info_.metoda);
    Edit9->setText(Tekst_kwoty(info_.cena));
    // The price is filled in either way; when cena_wlaczona is false, it and its label are just
    // greyed out.
    Edit9->setEnabled(info_.cena_wlaczona);
    Label10->setEnabled(info_.cena_wlaczona);
    Label9->setText(QString::number(r.ilosc));
    Label11->setText(QString::number(r.ilosc_d));
    Edit7->setText(Tekst_kwoty(info_.koszt));
    show();
    raise();
    Button3->setFocus();
    // Reached only when every field is filled and the window is shown; until then the opening does
    // not count as done.
    otwieranie.Otwarte();
}

void TInformowanie_re::Button10Click() {
    if (!Info_wyz) return;
    // Uses what Pokaz() last stored, so the meals belong to the reservation on screen even if the
    // list has moved on.
    const Rezerwacja& r = info_.r;
    // The title joins number and year: nr_rez 15 and rok 2030 give "nr 15/2030". The two dates go
    // into one arg() call, which fills %3 and %4 together.
    Info_wyz->Otworz_rezerwacje(obszar_, r.data_roz, r.data_zak,
                                QStringLiteral("Wyżywienie dla rezerwacji nr %1/%2 od %3 do %4")
                                    .arg(r.nr_rez)
                                    .arg(r.rok)
                                    .arg(r.data_roz, r.data_zak));
}

void TInformowanie_re::closeEvent(QCloseEvent* event) {
    // Clears the shared selection that Pokaz() set, so no other window takes this reservation for
    // the chosen one.
    Wybrana_rezerwacja = 0;
    // The meal window works under obszar_, so it is given up before that is released.
    if (Info_wyz) Info_wyz->Porzuc(obszar_);
    obszar_.Zwolnij();
    ui::Form::closeEvent(event);
}
