/*
 * Runs the two stay forms: TDodawanie_pb declares a new stay and TEdytowanie_pb, built on it,
 * edits a stored one. Otworz fills the fields, room selection returns rooms and persons through
 * wybor_, and the guest list returns guests through Wpisz_goscia and Wpisz_lokatora. Beds are kept
 * in work rows reached through obszar_, so the form reads them back instead of holding them.
 * Button13Click gathers the fields with Dane, saves, closes and then calls Po_zapisie; closeEvent
 * releases what the form holds. The wypelnianie_ flag is raised while code fills fields.
 */
#include "stays/ui/Formularz_pobytu.h"

#include "core/Akcja.h"
#include "core/Procedury.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/ui/Pole_kwoty.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "platform/ui/Guarded.h"
#include "reservations/Formularz_rezerwacji.h"
#include "reservations/ui/Druk_kasy.h"
#include "reservations/ui/Rezerwacje.h"
#include "stays/Formularz_pobytu.h"
#include "stays/Informacja_pobyt.h"
#include "stays/Koszt_pobytu.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

// Both stay null until the windows are created, which is why Nowy_pobyt_z_planu tests Dodawanie_pb
// first.
TDodawanie_pb* Dodawanie_pb = nullptr;
TEdytowanie_pb* Edytowanie_pb = nullptr;

namespace {

QLineEdit* tylko_odczyt(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}

// A slot's field enabled in the window colour or disabled in the colour of menus.
void ustaw_pole(QLineEdit* e, bool wlaczone) {
    e->setEnabled(wlaczone);
    e->setBackgroundRole(wlaczone ? QPalette::Base : QPalette::Button);
    e->setAutoFillBackground(!wlaczone);
}

}  // namespace

TDodawanie_pb::TDodawanie_pb(QWidget* parent) : TFormularz_pokoi(wolne_pokoje::Nowy_pobyt, Wybor_pokoi::Pobyt, parent) {
    setObjectName("TDodawanie_pb");
    setWindowTitle(QStringLiteral("Nowy pobyt"));
    Button15 = new QPushButton(QStringLiteral("Rezerwacje"), this);
    Ramka = new QGroupBox(QStringLiteral(" Meldowanie gości "), this);
    Edit12 = tylko_odczyt(Ramka);
    Poprzedni = new QToolButton(Ramka);
    Poprzedni->setArrowType(Qt::LeftArrow);
    Nastepny = new QToolButton(Ramka);
    Nastepny->setArrowType(Qt::RightArrow);
    // Row 0 shows the current room with its arrows and bed k of the arrays sits in row k + 1. Bed
    // numbers passed between methods start at 1, array indexes at 0.
    auto* sloty = new QGridLayout;
    sloty->addWidget(new QLabel(QStringLiteral("Pokój:"), Ramka), 0, 0);
    auto* pokoj = new QHBoxLayout;
    pokoj->addWidget(Edit12);
    pokoj->addWidget(Poprzedni);
    pokoj->addWidget(Nastepny);
    pokoj->addStretch();
    sloty->addLayout(pokoj, 0, 1, 1, 3);
    sloty->addWidget(new QLabel(QStringLiteral("Opł.kl."), Ramka), 0, 4);
    for (int k = 0; k < kMiejsc; ++k) {
        Label[k] = new QLabel(QStringLiteral("%1.").arg(k + 1), Ramka);
        Edit[k] = tylko_odczyt(Ramka);
        // Turns off the field's own edit menu and makes Qt send customContextMenuRequested
        // instead, which is answered further down with the menu that removes a guest.
        Edit[k]->setContextMenuPolicy(Qt::CustomContextMenu);
        Button[k] = new QPushButton(QStringLiteral("..."), Ramka);
        Button[k]->setFixedWidth(28);
        Oplata[k] = tylko_odczyt(Ramka);
        Oplata[k]->setFixedWidth(70);
        sloty->addWidget(Label[k], k + 1, 0);
        sloty->addWidget(Edit[k], k + 1, 1, 1, 2);
        sloty->addWidget(Button[k], k + 1, 3);
        sloty->addWidget(Oplata[k], k + 1, 4);
    }
    Ramka->setLayout(sloty);

    Lista1->setMaximumHeight(90);
    Wynajmowal = new QGroupBox(QStringLiteral(" Wynajmował "), this);
    Edit11 = tylko_odczyt(Wynajmowal);
    Button9 = new QPushButton(QStringLiteral("..."), Wynajmowal);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setMaximumHeight(70);
    Edit14 = tylko_odczyt(this);
    // The layout it returns has no parent yet; it must be given to a group or to another layout,
    // which then owns it.
    auto rzad = [](std::initializer_list<QWidget*> w) {
        auto* h = new QHBoxLayout;
        for (QWidget* x : w) h->addWidget(x);
        return h;
    };
    auto* okres =
        rzad({new QLabel(QStringLiteral("Od"), this), Datownik1, new QLabel(QStringLiteral("do"), this), Datownik2});
    auto* pokoje = new QHBoxLayout;
    pokoje->addWidget(Lista1);
    pokoje->addWidget(Button11, 0, Qt::AlignTop);
    auto* wynajmowal = rzad({Edit11, Button9});
    Wynajmowal->setLayout(wynajmowal);
    auto* zal = new QGridLayout;
    zal->addWidget(new QLabel(QStringLiteral("Kwota:"), this), 0, 0);
    zal->addWidget(Edit9, 0, 1);
    zal->addWidget(new QLabel(QStringLiteral("zł"), this), 0, 2);
    zal->addWidget(new QLabel(QStringLiteral("Forma płatności:"), this), 1, 0);
    zal->addWidget(Wybor1, 1, 1, 1, 2);
    auto* koszt = rzad({Edit10, new QLabel(QStringLiteral("zł"), this)});
    auto* liczby = new QHBoxLayout;
    liczby->addWidget(Grupa(QStringLiteral(" Gr. cen "), rzad({CSpinEdit1})));
    liczby->addWidget(Grupa(QStringLiteral(" Opł.kl. "), rzad({Edit14, new QLabel(QStringLiteral("zł"), this)})));
    liczby->addWidget(Grupa(QStringLiteral(" Il.doros. "), rzad({CSpinEdit2})));
    liczby->addWidget(Grupa(QStringLiteral(" Il.dzieci "), rzad({CSpinEdit3})));
    auto* metoda = rzad({Wybor2, Edit23, Label13});

    auto* lewa = new QVBoxLayout;
    auto* gora = new QHBoxLayout;
    gora->addWidget(Grupa(QStringLiteral(" Okres pobytu "), okres));
    gora->addWidget(Button15);
    lewa->addLayout(gora);
    lewa->addWidget(Ramka);
    lewa->addLayout(liczby);
    lewa->addWidget(Grupa(QStringLiteral(" Sposób rozliczenia pobytu "), metoda));
    auto* prawa = new QVBoxLayout;
    prawa->addWidget(Grupa(QStringLiteral(" Pokoje "), pokoje));
    prawa->addWidget(Wynajmowal);
    prawa->addWidget(Grupa(QStringLiteral(" Zaliczka "), zal));
    prawa->addWidget(Grupa(QStringLiteral(" Koszt pobytu "), koszt));
    prawa->addWidget(Grupa(QStringLiteral(" Uwagi "), rzad({Memo1})));
    auto* srodek = new QHBoxLayout;
    srodek->addLayout(lewa, 3);
    srodek->addLayout(prawa, 2);
    // Kept in a member because the edit form inserts its two extra buttons into this row.
    przyciski_ = Rzad_przyciskow();
    auto* l = new QVBoxLayout(this);
    l->addLayout(srodek);
    l->addLayout(przyciski_);
    resize(760, 560);

    // The edit form adds connections for Button12 and Button16 alone, so the ones made here serve
    // it as well.
    ui::connectGuarded(Button9, &QPushButton::clicked, this, [this](bool) { Button9Click(); });
    ui::connectGuarded(Button10, &QPushButton::clicked, this, [this](bool) { Button10Click(); });
    ui::connectGuarded(Button15, &QPushButton::clicked, this, [this](bool) { Button15Click(); });
    ui::connectGuarded(Nastepny, &QToolButton::clicked, this, [this](bool) { NastepnyClick(); });
    ui::connectGuarded(Poprzedni, &QToolButton::clicked, this, [this](bool) { PoprzedniClick(); });
    ui::connectGuarded(Edit9, &QLineEdit::editingFinished, this, [this] { Popraw_pole_kwoty(Edit9); });
    for (int k = 0; k < kMiejsc; ++k) {
        // Copied for each pass and captured by value, so each button keeps its own bed number
        // after the loop has ended.
        const int slot = k + 1;
        ui::connectGuarded(Button[k], &QPushButton::clicked, this, [this, slot](bool) { Wybierz_lokatora(slot); });
        ui::connectGuarded(Edit[k], &QLineEdit::customContextMenuRequested, this, [this, k, slot](const QPoint& p) {
            // A field past the room's last bed is disabled and offers no menu.
            if (!Edit[k]->isEnabled()) return;
            QMenu menu(this);
            QAction* usun = menu.addAction(QStringLiteral("Usuń"));
            // Closing the menu without a choice returns null, so nothing is removed.
            if (menu.exec(Edit[k]->mapToGlobal(p)) == usun) Usun(slot);
        });
    }
    // Gives room selection the cost of what comes on top of the accommodation, asked for when it
    // is needed, so it follows the work rows as they stand then.
    wybor_.koszt_dodatkowy = [this](Stanowisko& st) { return Dodatki(st); };
    // Brings the result of room selection into the form. The rooms go first, because ustaw_pokoje
    // sets the person limit and shows the first room; the persons follow, then the cost. The
    // climate fee is worked out last, from the new set of rooms.
    wybor_.po_zapisie = [this] {
        QList<int> pokoje;
        for (const QString& p : wybor_.lista_pokoi) pokoje << p.toInt();
        ustaw_pokoje(pokoje, wybor_.limit_osob);
        // setValue sends the same change signals as typing does; the flag lets the form tell its
        // own filling from the user's.
        wypelnianie_ = true;
        CSpinEdit2->setValue(wybor_.dorosli);
        CSpinEdit3->setValue(wybor_.dzieci);
        wypelnianie_ = false;
        Edit10->setText(Tekst_kwoty(wybor_.koszt));
        oplata_klimatyczna();
    };
}

// An empty form picks the first entry, Forma_gotowka. A form outside the two gives -1 from
// findText, which leaves the box with nothing selected.
void TDodawanie_pb::ustaw_forme(const QString& forma) {
    Wybor1->clear();
    Wybor1->addItems({Forma_gotowka, Forma_przelew});
    // Another form (a card taken on the reservation) is not offered: the user chooses one.
    Wybor1->setCurrentIndex(forma.isEmpty() ? 0 : Wybor1->findText(forma));
}

// Replaces the room list and goes back to its first room, or to -1 when there is none. Next is
// enabled from two rooms up. Pokaz_obsade comes last, since it reads pokoje_ and biezacy_.
void TDodawanie_pb::ustaw_pokoje(const QList<int>& pokoje, int miejsca) {
    pokoje_ = pokoje;
    Lista1->clear();
    for (int p : pokoje) Lista1->addItem(QString::number(p));
    Ustaw_limit_osob(miejsca);
    biezacy_ = pokoje_.isEmpty() ? -1 : 0;
    Poprzedni->setEnabled(false);
    Nastepny->setEnabled(pokoje_.size() > 1);
    Pokaz_obsade();
}

// The form passes just the two dates; the rest is taken from the database. Whatever changes the
// dates, the rooms or the guests in beds therefore has to call this again afterwards.
void TDodawanie_pb::oplata_klimatyczna() {
    const QString od = data(Datownik1), do_ = data(Datownik2);
    Edit14->setText(Wynik_akcji(obszar_, [&](Stanowisko& st) { return Oplata_klimatyczna(st, od, do_); }).tekst());
}

void TDodawanie_pb::Otworz(const Nowy_pobyt& n) {
    Juz_otwarty(false);
    // Covers the whole opening. Otwarte() is called once the window is shown, so leaving early
    // through an exception leaves the opening unconfirmed.
    Otwieranie_okna otwieranie(obszar_);
    wypelnianie_ = true;
    nr_pb_ = n.nr;
    Tag = n.nr;
    Tag_memo1 = n.rok;
    // A new stay starts with no reservation; Wpisz_rezerwacje puts one in later. The shared
    // selections below are cleared too, so that nothing chosen in another window carries over.
    id_rez_ = 0;
    odczyt_.Wyczysc();
    gosc_ = 0;
    Gosc_pobytu = 0;
    Wybrana_firma = 0;
    Wybrana_rezerwacja = 0;
    Wybrany_pobyt = 0;
    setWindowTitle(QStringLiteral("Deklaracja pobytu nr %1/%2").arg(n.nr).arg(n.rok));
    Button15->setEnabled(n.rezerwacje);
    Wynajmowal->setTitle(QStringLiteral(" Wynajmował "));
    Edit11->clear();
    Memo1->clear();
    Edit9->setText(QStringLiteral("0,00"));
    ustaw_forme({});
    Datownik1->setDate(Data_z_tekstu(n.dzis));
    // One night is proposed: opened on 10 May, the form shows 10 May to 11 May.
    Datownik2->setDate(Data_z_tekstu(Nastepny_dzien(n.dzis)));
    Datownik1->setEnabled(true);
    Datownik2->setEnabled(true);
    Panel1->hide();
    Panel4->hide();
    // A setting outside 1 to 9 falls back to group 1, so both 0 and 12 give 1.
    CSpinEdit1->setValue(Grupa_cen >= 1 && Grupa_cen <= 9 ? Grupa_cen : 1);
    Edit10->setText(QStringLiteral("0,00"));
    Edit14->setText(QStringLiteral("0,00"));
    CSpinEdit2->setValue(0);
    CSpinEdit3->setValue(0);
    wypelnianie_ = false;
    ustaw_pokoje({}, 0);
    const Metoda_formularza m = Metoda_domyslna(Sposob_rozliczania, Cena_osobonoclegu);
    Ustaw_metode(m.metoda, m.cena);
    // Counts how often the board plan was opened; Zmiana_daty warns about meals from 1 upwards.
    Tag_button10 = 0;
    Zapamietaj_date();
    Button11->setFocus();
    show();
    raise();
    otwieranie.Otwarte();
}

// Opens the blank form first and then does what the user would do by hand: sets the dates, opens
// room selection, ticks the room and accepts.
void TDodawanie_pb::Otworz_w_pokoju(const Nowy_pobyt& n, int nr_pok, const QDate& dzien) {
    Otworz(n);
    // A day of the plan after today arrives today.
    const QDate od = std::min(dzien, Data_z_tekstu(n.dzis));
    // With today 10 May, a click on 14 May gives 10 to 11 May, and a click on 8 May gives 8 to 9
    // May.
    wypelnianie_ = true;
    Datownik1->setDate(od);
    Datownik2->setDate(od.addDays(1));
    wypelnianie_ = false;
    // Otworz remembered today's dates, so the new ones have to be remembered in their place.
    Zapamietaj_date();
    const Cichy_wybor cicho(wolne_pokoje::Nowy_pobyt);
    Button11Click();
    const auto& wolne = Wyb_pok->Wolne();
    // A room that is not free in this period is not forced in: the form stays open with the dates
    // set and no room chosen.
    if (std::none_of(wolne.begin(), wolne.end(), [&](const auto& p) { return p.nr_pok == nr_pok; })) return;
    // The room is ticked in the work rows before Button1Click accepts the selection, since that is
    // where the selection is kept.
    Wynik_akcji(obszar_, [&](Stanowisko& st) { wolne_pokoje::Wybierz_pokoj(st, nr_pok); });
    Wyb_pok->Tag = TWyb_pok::Kod_cichy(wolne_pokoje::Nowy_pobyt);
    Wyb_pok->Button1Click();
}

// Checks the dates and hands over to room selection. Dates are compared as ISO text, and
// abortSilently ends the command after the message, so nothing below it runs on a bad date.
void TDodawanie_pb::Button11Click() {
    const QString przyjazd = data(Datownik1);
    if (Data_dzis() < przyjazd) {
        // A stay cannot begin in the future.
        msg::showMessage(QStringLiteral("Złe ustawienie daty !!!"));
        msg::abortSilently();
    }
    // This test is for the edit form alone; from the new stay form the period goes on to
    // Wyznacz_pokoje as entered.
    if (data(Datownik2) <= przyjazd && tryb_ == wolne_pokoje::Edycja_pobytu) {
        msg::showMessage(QStringLiteral("Złe ustawienie daty !!!"));
        msg::abortSilently();
    }
    // The form's own reservation and stay are passed through these shared variables, so they must
    // be set before room selection starts; 0 means there is none.
    Wybrana_rezerwacja = id_rez_;
    Wybrany_pobyt = id_pb_;
    Wyznacz_pokoje(CSpinEdit1->value() == 9);
}

// Reads the form's current values into wybor_ and registers it under the form's mode. The
// selection window is shared, and the mode tells it which form to answer.
void TDodawanie_pb::przygotuj_wybor() {
    wybor_.czytaj();
    Wyb_pok->Formularz[tryb_] = &wybor_;
}

// When Przelicz_po_zmianie_daty reports false, neither the fee nor the warning follows. The
// warning is limited to stays whose board may already be planned day by day.
void TDodawanie_pb::Zmiana_daty() {
    if (!Przelicz_po_zmianie_daty()) return;
    oplata_klimatyczna();
    if (Tag_button10 >= 1)
        msg::showMessage(
            QStringLiteral("Zmiana daty pobytu może spowodować konieczność zmian w planowanym wyżywieniu !"));
}

// The guest list is shared as well: Tag says what the pick is for and Odbiorcy which form receives
// it. The list opens on the present guest, or at its start when there is none or the guest is not
// found.
void TDodawanie_pb::Button9Click() {
    Goscie->Tag = tag_gosc_;
    Goscie->Odbiorcy[tag_gosc_] = this;
    Odswiez_goscie();
    Goscie->show();
    Goscie->raise();
    if (gosc_ == 0 || !Goscie->Idz_do(gosc_)) Goscie->PoczatekClick();
}

// The tag carries the bed: in the edit form, with rodzina_ 200, bed 3 gives 203. The receiver is
// registered once under 200 for all beds. Without a current room there is no bed to fill, so
// nothing opens.
void TDodawanie_pb::Wybierz_lokatora(int slot) {
    if (Pokoj() == 0) return;
    Goscie->Tag = rodzina_ + slot;
    Goscie->Odbiorcy[rodzina_] = this;
    Odswiez_goscie();
    Goscie->show();
    Goscie->raise();
}

// The bed is freed in the work rows first and the fields follow, so a failed action leaves the
// display as it was. The fee comes last, because there is one person fewer to charge.
void TDodawanie_pb::Usun(int slot) {
    const int pokoj = Pokoj();
    if (pokoj == 0 || slot < 1 || slot > kMiejsc) return;
    Wynik_akcji(obszar_, [&](Stanowisko& st) { Zwolnij_miejsce(st, pokoj, slot); });
    Edit[slot - 1]->clear();
    Oplata[slot - 1]->setText(QStringLiteral("0,00"));
    oplata_klimatyczna();
}

void TDodawanie_pb::Pokaz_obsade() {
    for (int k = 0; k < kMiejsc; ++k) {
        Label[k]->setEnabled(false);
        Button[k]->setEnabled(false);
        Edit[k]->clear();
        ustaw_pole(Edit[k], false);
        Oplata[k]->clear();
        ustaw_pole(Oplata[k], false);
    }
    // In the edit form the arrows are switched by the click methods, so they are left alone here.
    if (!strzalki_kursora_) {
        Poprzedni->setEnabled(biezacy_ > 0);
        Nastepny->setEnabled(biezacy_ >= 0 && biezacy_ + 1 < pokoje_.size());
    }
    const int pokoj = Pokoj();
    Edit12->setText(pokoj ? QString::number(pokoj) : QString());
    ustaw_pole(Edit12, pokoj != 0);
    // Without a room the form stays in the greyed state set above and the database is not asked.
    if (pokoj == 0) return;
    const QList<Miejsce_pobytu> m = Wynik_akcji(obszar_, [&](Stanowisko& st) { return Obsada_pokoju(st, pokoj); });
    // A room with more beds than slots shows its first eight.
    for (int k = 0; k < std::min<int>(m.size(), kMiejsc); ++k) {
        Label[k]->setEnabled(true);
        Button[k]->setEnabled(true);
        ustaw_pole(Edit[k], true);
        ustaw_pole(Oplata[k], true);
        Edit[k]->setText(m[k].nazwa_go);
        Oplata[k]->setText(Tekst_kwoty(m[k].oplata));
    }
}

// The edit form switches the arrow off on the press that finds no further room, not on reaching
// the last one. With rooms 101 and 102 the first press shows 102 and the second stays there and
// disables the arrow. The new stay form lets Pokaz_obsade disable it on arrival.
void TDodawanie_pb::NastepnyClick() {
    if (strzalki_kursora_) {
        Poprzedni->setEnabled(true);
        if (biezacy_ + 1 < pokoje_.size())
            ++biezacy_;
        else
            Nastepny->setEnabled(false);
        Pokaz_obsade();
        return;
    }
    if (biezacy_ + 1 >= pokoje_.size()) return;
    ++biezacy_;
    Pokaz_obsade();
}

// Mirrors NastepnyClick at the other end: in the edit form, a press on the first room disables
// this arrow.
void TDodawanie_pb::PoprzedniClick() {
    if (strzalki_kursora_) {
        Nastepny->setEnabled(true);
        if (biezacy_ > 0)
            --biezacy_;
        else
            Poprzedni->setEnabled(false);
        Pokaz_obsade();
        return;
    }
    if (biezacy_ <= 0) return;
    --biezacy_;
    Pokaz_obsade();
}

// Returns 0 when no room is current, and callers test for that; the range check also covers an
// empty list with biezacy_ at -1.
int TDodawanie_pb::Pokoj() const { return biezacy_ >= 0 && biezacy_ < pokoje_.size() ? pokoje_[biezacy_] : 0; }
int TDodawanie_pb::Liczba_doroslych() const { return CSpinEdit2->value(); }
void TDodawanie_pb::Ustaw_liczbe_doroslych(int ile) { CSpinEdit2->setValue(ile); }
int TDodawanie_pb::Dorosli() const { return CSpinEdit2->value(); }
int TDodawanie_pb::Dzieci() const { return CSpinEdit3->value(); }

// The guest is only remembered here; Dane hands the key over when the stay is saved.
void TDodawanie_pb::Wpisz_goscia(const Wybrany_gosc& gosc) {
    gosc_ = gosc.id_go;
    Edit11->setText(gosc.nazwa);
}

// Changes the display alone. A null oplata means no new fee is known and the shown one stays; bed
// numbers outside 1 to kMiejsc are ignored.
void TDodawanie_pb::Wpisz_lokatora(int slot, const Wybrany_gosc& gosc, const Kwota* oplata) {
    if (slot < 1 || slot > kMiejsc) return;
    Edit[slot - 1]->setText(gosc.nazwa);
    if (oplata) Oplata[slot - 1]->setText(Tekst_kwoty(*oplata));
}

// The climate fee may depend on who is in the beds, so it is worked out again after each
// placement.
void TDodawanie_pb::Po_obsadzie(int) { oplata_klimatyczna(); }

// A new stay has meals as its only extra here; the edit form's version counts the other charges as
// well.
Kwota TDodawanie_pb::Dodatki(Stanowisko& st) {
    return wyzywienie::Koszt_wyzywienia(st, QStringLiteral("C"), Kalkulacja_wyzywienia == "T");
}

void TDodawanie_pb::Button10Click() {
    ++Tag_button10;
    const QString przyjazd = data(Datownik1), wyjazd = data(Datownik2);
    // Arrival and departure on the same day are accepted; only a departure before the arrival is
    // refused.
    if (wyjazd < przyjazd) {
        msg::showMessage(QStringLiteral("Złe ustawienie daty !!!"));
        return;
    }
    // The title is filled in steps, giving for example number 57/2024 from 2024-05-10 to
    // 2024-05-12. The last call takes both dates at once and replaces the two remaining places.
    Zawart_wyz->Otworz(
        this, tryb_, przyjazd, wyjazd,
        QStringLiteral("Wyżywienie dla pobytu nr %1/%2 od %3 do %4").arg(nr_pb_).arg(Tag_memo1).arg(przyjazd, wyjazd),
        QStringLiteral("&Wylicz z pobytu"));
}

void TDodawanie_pb::Button15Click() { Pokaz_rezerwacje_do_zameldowania(); }

// Lays a reservation over a form that Otworz has just cleared, so it has to come after Otworz.
// What was read of the reservation goes into odczyt_ and travels with Dane to the save.
void TDodawanie_pb::Wpisz_rezerwacje(const Przyjecie_rezerwacji& p) {
    id_rez_ = p.id_rez;
    odczyt_ = p.odczyt;
    Wybrana_rezerwacja = p.id_rez;
    gosc_ = p.id_go;
    Gosc_pobytu = p.id_go;
    wypelnianie_ = true;
    Edit11->setText(p.nazwa_go);
    Wynajmowal->setTitle(QStringLiteral(" Rezerwował "));
    Memo1->setPlainText(p.uwagi);
    Datownik1->setDate(Data_z_tekstu(p.data_roz));
    Datownik2->setDate(Data_z_tekstu(p.data_zak));
    Datownik1->setEnabled(true);
    Datownik2->setEnabled(true);
    Edit9->setText(Tekst_kwoty(p.zaliczka));
    ustaw_forme(p.forma);
    // The price group is brought into 1 to 9 at its nearest end: 0 becomes 1 and 12 becomes 9.
    CSpinEdit1->setValue(std::clamp(p.gr_cen, 1, 9));
    wypelnianie_ = false;
    Ustaw_metode(p.metoda, p.cena);
    // The rooms come before the persons, because the limit of persons is set from their beds. The
    // flag is lowered in between and raised again for the two counts.
    ustaw_pokoje(p.pokoje, p.miejsca);
    wypelnianie_ = true;
    CSpinEdit2->setValue(p.ilosc);
    CSpinEdit3->setValue(p.ilosc_d);
    wypelnianie_ = false;
    // The stay has a planned board now: a later date change warns.
    ++Tag_button10;
    Edit10->setText(Tekst_kwoty(p.koszt));
    oplata_klimatyczna();
    // The reservation's dates become the remembered ones, so a later change is measured against
    // them.
    Zapamietaj_date();
}

// The shared fields are filled by Dane_formularza. The guest is set after it, from the key kept in
// gosc_ and the name on display.
Dane_nowego_pobytu TDodawanie_pb::Dane() const {
    Dane_nowego_pobytu d;
    d.nr_pb = nr_pb_;
    d.rok = Tag_memo1;
    d.id_rez = id_rez_;
    d.odczyt = odczyt_;
    Dane_formularza(d);
    d.id_go = gosc_;
    d.nazwa_go = Edit11->text();
    return d;
}

void TDodawanie_pb::Button13Click() {
    const Dane_nowego_pobytu d = Dane();
    Warunki_pobytu w;
    w.overbooking = Overbooking;
    w.wyz = wyzywienie::Ustawienia_z_kopii();
    w.dzis = Data_dzis();
    w.czas = Czas_teraz();
    Wynik_pobytu wynik;
    // The save takes the user's consent as a parameter, so one call serves with and without it. A
    // false result leaves the form open with its contents.
    if (!Zapisz_z_pytaniem(wynik, [&](Stanowisko& st, bool zgoda) { return Zapisz_nowy_pobyt(st, d, zgoda, w); }))
        return;
    // Every room's state brought up to this minute, a step of its own after the save.
    msg::guarded(Aktualizuj_status_pokoi);
    // Committed: only now the print dialog of the cash row.
    if (wynik.id_kasy > 0) Druk_kasy()->Pokaz_druk(wynik.typ_kasy, wynik.id_kasy);
    // Closing comes before the callback, so the form has released its hold when Po_zapisie reacts.
    // The new key is still at hand in the local wynik.
    close();
    if (Po_zapisie) Po_zapisie(wynik.id_pb);
}

void TDodawanie_pb::Zwolnij() {
    // However the form closes, its number is offered again unless it was saved.
    Wykonaj_akcje(obszar_, [](Stanowisko& st) { Zwolnij_numer_pobytu(st); });
}

// Zwolnij still needs obszar_, so it runs before obszar_ itself is released. The shared windows
// are told to forget this form, and the shared selections are set to 0 so that the next form
// starts clear.
void TDodawanie_pb::closeEvent(QCloseEvent* event) {
    Zwolnij();
    if (Wyb_pok) Wyb_pok->hide();
    if (Zawart_wyz) Zawart_wyz->Porzuc(this);
    if (Goscie) Goscie->Tag = 0;
    obszar_.Zwolnij();
    Gosc_pobytu = 0;
    Wybrany_pobyt = 0;
    Wybrana_rezerwacja = 0;
    ui::Form::closeEvent(event);
}

// ---------------------------------------------------------------- edit

TEdytowanie_pb::TEdytowanie_pb(QWidget* parent) : TDodawanie_pb(parent) {
    setObjectName("TEdytowanie_pb");
    setWindowTitle(QStringLiteral("Edycja danych o pobycie"));
    // The mode, the guest tag and the bed range give this form its own places in the shared
    // windows. They are set after the base constructor, whose handlers read them when a button is
    // pressed.
    tryb_ = wolne_pokoje::Edycja_pobytu;
    tag_gosc_ = 7;
    rodzina_ = 200;
    strzalki_kursora_ = true;
    Button10->setText(QStringLiteral("Zawartość"));
    Button15->setText(QStringLiteral("Rozmowy tel."));
    Button12 = new QPushButton(QStringLiteral("&Wyżywienie"), this);
    Button16 = new QPushButton(QStringLiteral("Bar/Rest."), this);
    // Positions 1 and 2 put the new buttons right after the first one in the row.
    przyciski_->insertWidget(1, Button12);
    przyciski_->insertWidget(2, Button16);
    ui::connectGuarded(Button12, &QPushButton::clicked, this, [this](bool) { Button12Click(); });
    ui::connectGuarded(Button16, &QPushButton::clicked, this, [this](bool) { Button16Click(); });
}

// For example "57/2024"; it also tells the contents, telephone and bar windows which stay is
// meant.
QString TEdytowanie_pb::numer() const { return QStringLiteral("%1/%2").arg(nr_pb_).arg(Tag_memo1); }

void TEdytowanie_pb::Otworz(int id_pb) {
    const Funkcje_pobytu f = Funkcje_pobytu::Z_ustawien();
    // A true result means the opening ends here, before any field is touched; the argument tells
    // whether the stay asked for is the one in the form.
    if (Juz_otwarty(id_pb == id_pb_)) return;
    Otwieranie_okna otwieranie(obszar_);
    // All reading is done before the first field changes, so a stay that cannot be loaded leaves
    // the form's fields as they were.
    const Edycja_pobytu e = Wynik_akcji(obszar_, [&](Stanowisko& st) { return Wczytaj_pobyt_do_edycji(st, id_pb, f); });
    const Dane_nowego_pobytu d = Dane_edycji(e);
    wypelnianie_ = true;
    id_pb_ = id_pb;
    id_rez_ = 0;
    odczyt_ = e.odczyt;
    nr_pb_ = d.nr_pb;
    Tag = d.nr_pb;
    Tag_memo1 = d.rok;
    // A stored stay counts as having planned meals from the start, so a change of its dates warns
    // at once.
    Tag_button10 = 1;
    gosc_ = d.id_go;
    Gosc_pobytu = d.id_go;
    Wybrana_firma = e.id_fi;
    Wybrany_pobyt = id_pb;
    setWindowTitle(QStringLiteral("Edycja danych o pobycie nr ") + e.p.caly_nr);
    Edit11->setText(d.nazwa_go);
    Memo1->setPlainText(d.uwagi);
    Edit9->setText(Tekst_kwoty(d.zaliczka));
    ustaw_forme(d.forma);
    Datownik1->setDate(Data_z_tekstu(d.przyjazd));
    Datownik2->setDate(Data_z_tekstu(d.wyjazd));
    Datownik1->setEnabled(false);  // the arrival is not edited
    Datownik2->setEnabled(true);
    Panel1->hide();
    Panel4->hide();
    CSpinEdit1->setValue(std::clamp(d.grupa, 1, 9));
    wypelnianie_ = false;
    // As in Wpisz_rezerwacje, the rooms set the person limit before the counts are filled in.
    ustaw_pokoje(e.pokoje, e.miejsca);
    wypelnianie_ = true;
    CSpinEdit2->setValue(d.dorosli);
    CSpinEdit3->setValue(d.dzieci);
    Edit10->setText(Tekst_kwoty(d.koszt));
    Edit14->setText(e.oplata.tekst());
    wypelnianie_ = false;
    // A price is passed on just for methods that have one; the others get zero whatever is stored.
    Ustaw_metode(d.metoda, Metoda_z_cena(d.metoda) ? d.cena : Kwota());
    Zapamietaj_date();
    // The stay's rooms ticked in room selection for its period, the window left hidden.
    Wyb_pok->Tag = TWyb_pok::Kod_cichy(tryb_);
    // Follows the filling of the fields, since it reads them, and precedes Wyznacz, which runs for
    // the form registered under this mode.
    przygotuj_wybor();
    Wyb_pok->Kolumny_grupy_cen(CSpinEdit1->value());
    Wyb_pok->Wyznacz(d.przyjazd, d.wyjazd, tryb_);
    // The charges of modules the settings switch off are not reachable.
    Button15->setEnabled(Centrala_telefoniczna == QLatin1String("T"));
    Button16->setEnabled(Program_gastronomiczny == QLatin1String("T"));
    Button13->setFocus();
    show();
    raise();
    otwieranie.Otwarte();
}

void TEdytowanie_pb::Button10Click() {
    if (Pokaz_zawartosc) Pokaz_zawartosc(numer());
}

// Button10 shows the stay's contents in this form, so planning the meals moves here and uses the
// base form's code.
void TEdytowanie_pb::Button12Click() { TDodawanie_pb::Button10Click(); }

void TEdytowanie_pb::Button15Click() {
    if (Pokaz_tel) Pokaz_tel(numer(), id_pb_, data(Datownik1), data(Datownik2));
}

void TEdytowanie_pb::Button16Click() {
    if (Pokaz_bar) Pokaz_bar(numer(), id_pb_, data(Datownik1), data(Datownik2));
}

Kwota TEdytowanie_pb::Dodatki(Stanowisko& st) {
    Czesc_pobytu c;  // "brak": the accommodation is priced by the caller
    // Prices the extras from the work rows over the dates now in the form, so an unsaved change of
    // departure already counts.
    Przelicz_czesc(st, c, QStringLiteral("C"), data(Datownik1), data(Datownik2), Funkcje_pobytu::Z_ustawien());
    return c.koszt();
}

// An edited stay keeps its stored number, so there is none to give back; only its contents window
// is closed.
void TEdytowanie_pb::Zwolnij() {
    if (Zamknij_zawartosc) Zamknij_zawartosc(numer());
}

void TEdytowanie_pb::Button13Click() {
    const Dane_nowego_pobytu d = Dane();
    Warunki_pobytu w;
    w.overbooking = Overbooking;
    w.wyz = wyzywienie::Ustawienia_z_kopii();
    w.dzis = Data_dzis();
    w.czas = Czas_teraz();
    // Taken once, so that the save and the callback after close() name the same stay.
    const int id = id_pb_;
    Wynik_pobytu wynik;
    if (!Zapisz_z_pytaniem(
            wynik, [&](Stanowisko& st, bool zgoda) { return Zapisz_edycje_pobytu(st, id, d, zgoda, w, Ujemne_stany); }))
        return;
    msg::guarded(Aktualizuj_status_pokoi);
    if (wynik.id_kasy > 0) Druk_kasy()->Pokaz_druk(wynik.typ_kasy, wynik.id_kasy);
    close();
    if (Po_zapisie) Po_zapisie(id);
}

// Opens the new stay form in one of three ways: with a reservation to check in, with a given room,
// or blank for the chosen day. They are tried in that order, and a reservation that does not
// qualify falls through to the other two.
void Nowy_pobyt_z_planu(int nr_pok, const QDate& dzien, bool rezerwacje, int id_rez) {
    if (!Dodawanie_pb) return;
    // Before a number is prepared: a new stay still in the form keeps its number.
    Dodawanie_pb->Juz_otwarty(false);
    const QString dzis = Data_dzis();
    Nowy_pobyt n =
        Wynik_akcji([&](Stanowisko& st) { return Przygotuj_nowy_pobyt(st, dzis, Pobyt_ze_starej_rez == "T"); });
    n.rezerwacje = rezerwacje;
    // A reservation can be checked in when it is not archived and starts today or earlier: on 10
    // May one from 9 May qualifies, one from 11 May does not.
    const bool do_zameldowania = id_rez > 0 && Wynik_akcji([&](Stanowisko& st) {
                                     const Rezerwacja r = Czytaj_rezerwacje(st, id_rez);
                                     return r.arch != QLatin1String("T") && r.data_roz <= dzis;
                                 });
    if (do_zameldowania) {
        Dodawanie_pb->Otworz(n);
        // Set after Otworz, which clears it to 0.
        Wybrana_rezerwacja = id_rez;
        // Runs in the form's own area, so the work rows it prepares are the ones the form reads
        // and saves from.
        const Przyjecie_rezerwacji p = Wynik_akcji(
            Dodawanie_pb->Obszar(), [&](Stanowisko& st) { return Przyjmij_rezerwacje(st, id_rez, Overbooking, dzis); });
        Dodawanie_pb->Wpisz_rezerwacje(p);
        return;
    }
    if (nr_pok > 0) {
        Dodawanie_pb->Otworz_w_pokoju(n, nr_pok, dzien);
        return;
    }
    // Otworz proposes n.dzis as the arrival, so the chosen day is passed through it, capped at
    // today: with today 10 May, 8 May stays and 14 May becomes 10 May.
    n.dzis = std::min(dzien, Data_z_tekstu(dzis)).toString(Qt::ISODate);
    Dodawanie_pb->Otworz(n);
}
