/*
 * Builds the form on which a reservation is entered or edited, fills it, and hands its values to
 * the save. The base class lays out the controls and holds the button handlers, while each of the
 * two windows adds its own Otworz. An opening reads what it needs in one unit of work, fills the
 * fields with wypelnianie_ raised, then sets the settlement method and shows the window. Saving
 * gathers the values through Dane(), closes the form and reports the key to Po_zapisie. Each close
 * runs Zamkniecie, which frees the work area and clears the globals shared with other windows.
 */
#include "reservations/ui/Formularz_rezerwacji.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/ui/Pole_kwoty.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "platform/ui/Guarded.h"
#include "reservations/ui/Druk_kasy.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

TDodawanie_re* Dodawanie_re = nullptr;
TEdytowanie_re* Edytowanie_re = nullptr;

namespace {

// Holds the place of the cash printout until Ustaw_druk_kasy supplies one, so Druk_kasy() has an
// object to return from the start and Button3Click can call it without a null check.
class Brak_druku : public Druk_dokumentu_kasowego {};
Brak_druku brak_druku;
Druk_dokumentu_kasowego* druk_kasy = &brak_druku;

}  // namespace

Druk_dokumentu_kasowego* Druk_kasy() { return druk_kasy; }
// Null puts the placeholder back instead of being stored. Only the address is kept and nothing
// here deletes it, so the object passed in must live for as long as it is set.
void Ustaw_druk_kasy(Druk_dokumentu_kasowego* druk) { druk_kasy = druk ? druk : &brak_druku; }

TFormularz_re::TFormularz_re(int tryb, const QString& tytul, QWidget* parent)
    : TFormularz_pokoi(tryb, Wybor_pokoi::Rezerwacja, parent) {
    setWindowTitle(tytul);
    Edit2 = new QLineEdit(this);
    Edit2->setReadOnly(true);
    Button2 = new QPushButton(QStringLiteral("..."), this);
    Edit1->setText(QStringLiteral("0,00"));
    RB1 = new QRadioButton(QStringLiteral("Potwierdzona"), this);
    RB2 = new QRadioButton(QStringLiteral("Niepotwierdzona"), this);

    auto* okres = new QHBoxLayout;
    okres->addWidget(new QLabel(QStringLiteral("Od"), this));
    okres->addWidget(Datownik1);
    okres->addWidget(new QLabel(QStringLiteral("do"), this));
    okres->addWidget(Datownik2);
    auto* pokoje = new QHBoxLayout;
    pokoje->addWidget(Lista1);
    pokoje->addWidget(Button1, 0, Qt::AlignTop);
    auto* gosc = new QHBoxLayout;
    gosc->addWidget(Edit2);
    gosc->addWidget(Button2);
    auto* zal = new QHBoxLayout;
    zal->addWidget(new QLabel(QStringLiteral("Kwota:"), this));
    zal->addWidget(Edit4);
    zal->addWidget(new QLabel(QStringLiteral("zł"), this));
    zal->addWidget(new QLabel(QStringLiteral("Forma:"), this));
    zal->addWidget(Wybor1);
    auto* status = new QHBoxLayout;
    status->addWidget(RB1);
    status->addWidget(RB2);
    auto* liczby = new QHBoxLayout;
    liczby->addWidget(Grupa(QStringLiteral(" Gr. cen "), new QVBoxLayout));
    // Each spin goes into the layout of the group just added, found by its position in the row: 0,
    // 1, 2. A group inserted before these would shift the positions and put the spins in the wrong
    // boxes.
    liczby->itemAt(0)->widget()->layout()->addWidget(CSpinEdit1);
    liczby->addWidget(Grupa(QStringLiteral(" Il.doros. "), new QVBoxLayout));
    liczby->itemAt(1)->widget()->layout()->addWidget(CSpinEdit2);
    liczby->addWidget(Grupa(QStringLiteral(" Il.dzieci "), new QVBoxLayout));
    liczby->itemAt(2)->widget()->layout()->addWidget(CSpinEdit3);
    auto* metoda = new QHBoxLayout;
    metoda->addWidget(Wybor2);
    metoda->addWidget(Edit5);
    metoda->addWidget(Label7);
    auto* koszt = new QHBoxLayout;
    koszt->addWidget(Edit1);
    koszt->addWidget(new QLabel(QStringLiteral("zł"), this));
    auto* uwagi = new QVBoxLayout;
    uwagi->addWidget(Memo1);

    // Two columns: the form fits a 768 px screen with a title bar and a panel.
    auto* lewa = new QVBoxLayout;
    lewa->addWidget(Grupa(QStringLiteral(" Planowany pobyt "), okres));
    lewa->addWidget(Grupa(QStringLiteral(" Pokoje "), pokoje), 1);
    lewa->addWidget(Grupa(QStringLiteral(" Nazwisko i imię "), gosc));
    lewa->addLayout(liczby);
    auto* prawa = new QVBoxLayout;
    prawa->addWidget(Grupa(QStringLiteral(" Sposób rozliczenia pobytu "), metoda));
    prawa->addWidget(Grupa(QStringLiteral(" Koszt pobytu "), koszt));
    prawa->addWidget(Grupa(QStringLiteral(" Zaliczka "), zal));
    prawa->addWidget(Grupa(QStringLiteral(" Status rezerwacji "), status));
    prawa->addWidget(Grupa(QStringLiteral(" Uwagi "), uwagi), 1);
    auto* srodek = new QHBoxLayout;
    srodek->addLayout(lewa, 1);
    srodek->addLayout(prawa, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(srodek);
    l->addLayout(Rzad_przyciskow());

    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
    ui::connectGuarded(Button10, &QPushButton::clicked, this, [this](bool) { Button10Click(); });
    // Tied to the end of editing and not to each keystroke, so a half-typed amount does not switch
    // the status.
    ui::connectGuarded(Edit4, &QLineEdit::editingFinished, this, [this] { Zmiana_zal(); });

    // The setting is read when the callback runs, not when the form is built, so a change made
    // meanwhile counts at the next costing.
    wybor_.koszt_dodatkowy = [](Stanowisko& st) {
        return wyzywienie::Koszt_wyzywienia(st, QStringLiteral("C"), Kalkulacja_wyzywienia == "T");
    };
    // Brings the outcome of the room selection back into the form. The flag is raised around the
    // spins because setValue signals a change just as typing does, and these values come from the
    // program, not the user.
    wybor_.po_zapisie = [this] {
        Ustaw_pokoje(wybor_.lista_pokoi, wybor_.limit_osob);
        wypelnianie_ = true;
        CSpinEdit2->setValue(wybor_.dorosli);
        CSpinEdit3->setValue(wybor_.dzieci);
        wypelnianie_ = false;
        Edit1->setText(Tekst_kwoty(wybor_.koszt));
    };
}

void TFormularz_re::Ustaw_pokoje(const QStringList& pokoje, int miejsca) {
    Lista1->clear();
    Lista1->addItems(pokoje);
    Ustaw_limit_osob(miejsca);
}

// The list is rebuilt at each opening, so a form added for one reservation does not linger for the
// next. An empty text selects the first entry, cash; an unknown one is appended after the two
// standard forms and selected at index 2.
void TFormularz_re::Ustaw_formy(const QString& forma) {
    Wybor1->clear();
    Wybor1->addItems({Forma_gotowka, Forma_przelew});
    // A stored form other than the two (a card) stays as it was.
    if (!forma.isEmpty() && Wybor1->findText(forma) < 0) Wybor1->addItem(forma);
    Wybor1->setCurrentIndex(forma.isEmpty() ? 0 : Wybor1->findText(forma));
}

int TFormularz_re::Dorosli() const { return CSpinEdit2->value(); }
int TFormularz_re::Dzieci() const { return CSpinEdit3->value(); }

// The picker reaches this through the slot that Button2Click filled. Guest key, company key and
// name have to change together, because Dane() saves all three.
void TFormularz_re::Wpisz_goscia(const Wybrany_gosc& gosc) {
    gosc_ = gosc.id_go;
    firma_ = gosc.id_fi;
    Edit2->setText(gosc.nazwa);
}

// Keys, number and the read state come from the members set at opening or by the picker; the rest
// comes from the controls. The shared globals play no part here, so clearing them does not alter
// what is saved.
Dane_rezerwacji TFormularz_re::Dane() const {
    Dane_rezerwacji d;
    d.id_rez = id_rez_;
    d.odczyt = odczyt_;
    d.nr_rez = nr_rez_;
    d.rok = Tag_memo1;
    Dane_formularza(d);
    d.id_go = gosc_;
    d.nazwa_go = Edit2->text();
    d.id_fi = firma_;
    d.nr_fo = nr_fo_;
    d.potwierdzona = RB1->isChecked();
    return d;
}

// Arrival today passes, an earlier day is refused. The comparison is between texts, so it holds
// only for a date format that sorts in calendar order. No return follows abortSilently: the
// refusal depends on that call leaving the method.
void TFormularz_re::Button1Click() {
    const QString przyjazd = data(Datownik1);
    if (przyjazd < Data_dzis()) {
        msg::showMessage(QStringLiteral("Złe ustawienie daty !!!"));
        msg::abortSilently();
    }
    // Set again at each press because another window may have changed it meanwhile; the joining
    // window, for one, zeroes it on closing. For a new reservation it is 0.
    Wybrana_rezerwacja = id_rez_;
    Wyznacz_pokoje(false);
}

// The warning depends on the base class's recalculation: when that returns false, the method ends
// without a message.
void TFormularz_re::Zmiana_daty() {
    if (!Przelicz_po_zmianie_daty()) return;
    // The new form warns only when its board plan was opened; the edit always.
    if (tryb_ != 1 || Tag_button10 > 0)
        msg::showMessage(
            QStringLiteral("Zmiana daty rezerwacji może spowodować konieczność zmian w planowanym wyżywieniu !"));
}

// The new and the edited reservation use different slots, 3 and 5, so one window does not displace
// the other as receiver. The slot is filled before the picker appears, and its list is refreshed
// before the search, so the current guest is looked for among fresh rows. With no guest, or one
// not found, PoczatekClick is run instead.
void TFormularz_re::Button2Click() {
    const int tag = tryb_ == 1 ? 3 : 5;
    Goscie->Tag = tag;
    Goscie->Odbiorcy[tag] = this;
    Odswiez_goscie();
    Goscie->show();
    Goscie->raise();
    if (gosc_ == 0 || !Goscie->Idz_do(gosc_)) Goscie->PoczatekClick();
}

// The counter is what Zmiana_daty looks at to decide whether a new reservation needs the board
// plan warning. Departure on the day of arrival is accepted here.
void TFormularz_re::Button10Click() {
    ++Tag_button10;
    const QString przyjazd = data(Datownik1), wyjazd = data(Datownik2);
    if (wyjazd < przyjazd) {
        msg::showMessage(QStringLiteral("Złe ustawienie daty !!!"));
        return;
    }
    // The order of the arg calls matters, as each fills the lowest marker left: the number takes
    // %1, the year %2, and the last call puts both dates into %3 and %4 at once.
    Zawart_wyz->Otworz(this, tryb_, przyjazd, wyjazd,
                       QStringLiteral("Wyżywienie dla rezerwacji nr %1/%2 od %3 do %4")
                           .arg(nr_rez_)
                           .arg(Tag_memo1)
                           .arg(przyjazd, wyjazd),
                       QStringLiteral("&Wylicz z rezerwacji"));
}

// The status follows the advance: 0,00 selects "Niepotwierdzona", 50,00 selects "Potwierdzona".
// This replaces a status picked by hand earlier, but one picked afterwards stays until the amount
// is edited again.
void TFormularz_re::Zmiana_zal() { (Popraw_pole_kwoty(Edit4) == Kwota() ? RB2 : RB1)->setChecked(true); }

// Values and conditions are taken once, before the save, so a call repeated with the user's
// consent stores the same data the first one tried. If the save returns false, the form stays open
// with its contents.
void TFormularz_re::Button3Click() {
    const Dane_rezerwacji d = Dane();
    const Warunki_zapisu w{Overbooking, wyzywienie::Ustawienia_z_kopii(), Data_dzis(), Czas_teraz()};
    Wynik_zapisu wynik;
    if (!Zapisz_z_pytaniem(wynik, [&](Stanowisko& st, bool zgoda) { return Zapisz_rezerwacje(st, d, zgoda, w); }))
        return;
    // Reached only after a successful save; a key of 0 means there is no cash document to print.
    // The later steps use the local wynik, so closing the form does not disturb the key given to
    // Po_zapisie.
    if (wynik.id_kasy > 0) Druk_kasy()->Pokaz_druk(wynik.typ_kasy, wynik.id_kasy);
    close();
    if (Po_zapisie) Po_zapisie(wynik.id_rez);
}

void TFormularz_re::closeEvent(QCloseEvent* event) {
    Zamkniecie();
    ui::Form::closeEvent(event);
}

// The room selection and the planner work in this form's area, so they are dismissed before it is
// freed. Both may not exist yet, hence the null checks. The globals are zeroed last so that the
// next window does not start from this reservation.
void TFormularz_re::Zamkniecie() {
    if (Wyb_pok) Wyb_pok->hide();
    if (Zawart_wyz) Zawart_wyz->Porzuc(this);
    obszar_.Zwolnij();
    Gosc_rezerwacji = 0;
    Wybrana_firma = 0;
    Wybrana_rezerwacja = 0;
}

// ---------------------------------------------------------------- new

TDodawanie_re::TDodawanie_re(QWidget* parent) : TFormularz_re(1, QStringLiteral("Nowa rezerwacja"), parent) {
    setObjectName("TDodawanie_re");
}

void TDodawanie_re::Otworz() {
    Juz_otwarty(false);
    // Covers the whole opening: Otwarte() is called only after the window is shown, so an exit at
    // a failed step leaves without it.
    Otwieranie_okna otwieranie(obszar_);
    const QString dzis = Data_dzis();
    const Nowa_rezerwacja n = Wynik_akcji(obszar_, [&](Stanowisko& st) { return Otworz_nowa_rezerwacje(st, dzis); });
    wypelnianie_ = true;
    // The same window object serves one opening after another, so the key and the read state of
    // the previous one must be wiped, or Dane() would hand them to the save.
    id_rez_ = 0;
    odczyt_.Wyczysc();
    nr_rez_ = n.nr_rez;
    Tag = n.nr_rez;
    Tag_memo1 = n.rok;
    nr_fo_ = 1;
    setWindowTitle(n.tytul);
    gosc_ = firma_ = 0;
    Edit2->clear();
    Memo1->clear();
    Edit4->setText(QStringLiteral("0,00"));
    Datownik1->setDate(Data_z_tekstu(dzis));
    // A new reservation starts as one night, from today to the next day.
    Datownik2->setDate(Data_z_tekstu(Nastepny_dzien(dzis)));
    Datownik1->setEnabled(true);
    Datownik2->setEnabled(true);
    Panel1->hide();
    Panel4->hide();
    RB2->setChecked(true);
    // A configured group outside 1 to 9 falls back to 1: 4 stays 4, while 0 and 12 both become 1.
    CSpinEdit1->setValue(Grupa_cen >= 1 && Grupa_cen <= 9 ? Grupa_cen : 1);
    Edit1->setText(QStringLiteral("0,00"));
    Ustaw_pokoje({}, 0);
    CSpinEdit2->setValue(0);
    CSpinEdit3->setValue(0);
    Ustaw_formy({});
    wypelnianie_ = false;
    // Comes after the flag is lowered, when dates, rooms, counts and price group are already in
    // place.
    const Metoda_formularza m = Metoda_domyslna(Sposob_rozliczania, Cena_osobonoclegu);
    Ustaw_metode(m.metoda, m.cena);
    Tag_button10 = 0;
    Zapamietaj_date();
    Button1->setFocus();
    show();
    raise();
    otwieranie.Otwarte();
}

void TDodawanie_re::Zamkniecie() {
    // However the form closes, its number is offered again unless it was saved.
    Wykonaj_akcje(obszar_, [](Stanowisko& st) { Zwolnij_numer_rezerwacji(st); });
    // Must come last, because it frees the area that the action above still runs in. The result of
    // that action is not checked, so the form is cleaned up even when the number could not be
    // released.
    TFormularz_re::Zamkniecie();
}

// ---------------------------------------------------------------- edit

TEdytowanie_re::TEdytowanie_re(QWidget* parent)
    : TFormularz_re(2, QStringLiteral("Edycja danych o rezerwacji"), parent) {
    setObjectName("TEdytowanie_re");
}

// A true answer from Juz_otwarty ends the opening at once, so asking again for the reservation on
// screen does not reload it over what the user has typed.
void TEdytowanie_re::Otworz(int id_rez) {
    if (Juz_otwarty(id_rez == id_rez_)) return;
    // The free rooms are computed silently by the rule; the selection stays in the edit's mode.
    Wyb_pok->Tag = 2;
    Otwieranie_okna otwieranie(obszar_);
    const Edycja_rezerwacji e = Wynik_akcji(obszar_, [&](Stanowisko& st) {
        return Otworz_edycje_rezerwacji(st, id_rez, Overbooking, Data_dzis(), Kalkulacja_wyzywienia == "T");
    });
    const Dane_rezerwacji& d = e.d;
    wypelnianie_ = true;
    id_rez_ = id_rez;
    // Kept as it was read, since Dane() passes it back to the save along with the edited values.
    odczyt_ = d.odczyt;
    Wybrana_rezerwacja = id_rez;
    Gosc_rezerwacji = d.id_go;
    Wybrana_firma = d.id_fi;
    gosc_ = d.id_go;
    firma_ = d.id_fi;
    nr_rez_ = d.nr_rez;
    nr_fo_ = d.nr_fo;
    Tag = d.nr_rez;
    Tag_memo1 = d.rok;
    setWindowTitle(e.tytul);
    // The rooms and their person limit go in before the counts of adults and children, in the same
    // order as after a room selection.
    Ustaw_pokoje(e.pokoje, e.miejsca);
    Edit2->setText(d.nazwa_go);
    Memo1->setPlainText(d.uwagi);
    Edit4->setText(Tekst_kwoty(d.zaliczka));
    Datownik1->setDate(Data_z_tekstu(d.przyjazd));
    Datownik2->setDate(Data_z_tekstu(d.wyjazd));
    Datownik1->setEnabled(true);
    Datownik2->setEnabled(true);
    Panel1->hide();
    Panel4->hide();
    // An out-of-range stored group moves to the nearest bound: 0 becomes 1 and 12 becomes 9. A new
    // reservation differs, taking 1 in both cases.
    CSpinEdit1->setValue(std::clamp(d.grupa, 1, 9));
    CSpinEdit2->setValue(d.dorosli);
    CSpinEdit3->setValue(d.dzieci);
    Ustaw_formy(d.forma);
    (d.potwierdzona ? RB1 : RB2)->setChecked(true);
    Edit1->setText(Tekst_kwoty(d.koszt));
    wypelnianie_ = false;
    // A method that has no price gets an empty amount, so a price left in the record does not
    // reach the form.
    Ustaw_metode(d.metoda, Metoda_z_cena(d.metoda) ? d.cena : Kwota());
    Zapamietaj_date();
    Button1->setFocus();
    show();
    raise();
    otwieranie.Otwarte();
}
