/*
 * Runs the two settlement windows, one for a single stay and one for several. The single window
 * loads the stay into its work area obszar_, recalculates the cost there after each relevant edit
 * and gives the area up in closeEvent; the other keeps its choice of stays in Model. In both, the
 * settle button first refuses stays whose earlier settlement still waits in another window, then
 * runs the settlement on trial and rolls it back. The result, holding the bill, goes to
 * Po_rozliczeniu after the window has closed, and later steps write it for good.
 */
#include "settlement/ui/Rozliczenie.h"

#include "core/Akcja.h"
#include "core/Procedury.h"
#include "core/Teksty.h"
#include "core/Ustawienia_pobytow.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Kalkulator.h"
#include "core/ui/Pole_kwoty.h"
#include "documents/ui/Faktury.h"
#include "documents/ui/Paragony.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "platform/messages/SilentAbort.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Owners.h"
#include "reservations/ui/Informacja_wyzywienie.h"
#include "services/ui/Depozyt.h"
#include "services/ui/Parking.h"
#include "settlement/ui/Wybor_dokumentu.h"
#include "settlement/ui/Zaplata.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

TRozliczanie* Rozliczanie = nullptr;
TRozliczanie_wiele* Rozliczanie_wiele = nullptr;

namespace {

QLineEdit* pole(QWidget* w, bool tylko_odczyt = true) {
    auto* e = new QLineEdit(w);
    e->setReadOnly(tylko_odczyt);
    return e;
}

QDateEdit* pole_daty(QWidget* w) {
    auto* d = new QDateEdit(w);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setCalendarPopup(true);
    return d;
}

QGroupBox* grupa(const QString& tytul, QWidget* rodzic) { return new QGroupBox(tytul, rodzic); }

// Callers count on this never returning: it ends in ui::refuseNaming, which has to leave by an
// exception.
[[noreturn]] void odmow_zajetego(const QWidget* okno) {
    ui::refuseNaming(
        okno, msg::Odmowa(QStringLiteral("Okno „%1” jest w użyciu: rozliczenie nie zostało jeszcze zakończone ani "
                                         "anulowane.\nZakończ je albo anuluj, zanim zaczniesz następne.")
                              .arg(okno->windowTitle()),
                          msg::Kind::Warning));
}

// A settlement that waits for its document choice is never replaced by the next one. One that
// waits in its document's or payment's window (also after a save that was refused: the form stays
// open with the settlement) keeps its stays: they are not settled again beside it, or two windows
// would hold one stay's settlement.
void sprawdz_wybor(const QList<int>& pobyty) {
    // The document choice is asked without the stays, so while it is busy it blocks a settlement
    // of any stay. The windows below block only their own stays.
    if (Pyt_wiele) Pyt_wiele->Sprawdz_wolny();
    // Refuses when the busy window holds at least one of the wanted stays. If it holds 5 and 7, a
    // settlement of 7 is refused and one of 9 goes on.
    const auto czeka = [&](const QWidget* okno, bool zajety, const std::vector<int>& jego, const QString& opis) {
        if (!okno || !zajety) return;
        for (int pb : jego)
            if (pobyty.contains(pb))
                ui::refuseNaming(
                    okno, msg::Odmowa(Rozliczenie_czeka_w_oknie.arg(opis, okno->windowTitle()), msg::Kind::Warning));
    };
    // The pointer is tested here although czeka tests it too, because the arguments read its
    // members before czeka is entered.
    if (Dodawanie_pa)
        czeka(Dodawanie_pa, Dodawanie_pa->Zajety(), Dodawanie_pa->Rozliczenie.pobyty, Dodawanie_pa->Rozliczenie.opis);
    if (Dodawanie_fa)
        czeka(Dodawanie_fa, Dodawanie_fa->Zajety(), Dodawanie_fa->Rozliczenie.pobyty, Dodawanie_fa->Rozliczenie.opis);
    if (Zaplata) czeka(Zaplata, Zaplata->Zajety(), Zaplata->Pobyty(), Zaplata->Opis_pobytow());
}

// The settlement on trial: its writes and the bill read from them in one unit of work that then
// rolls back. The document's save writes them for good; until then nothing is written.
struct Koniec_proby {};
// Runs praca in full and then undoes it. What praca stored in the caller's variables outlives the
// rollback, and that is how the settlement result gets out.
void na_probe(const QString& obszar, const std::function<void(Stanowisko&)>& praca) {
    bool dobrze = false;
    try {
        dobrze = Wykonaj_akcje(obszar, [&](Stanowisko& st) {
            praca(st);
            // Leaving by an exception is what makes the unit of work roll back; the catch below
            // turns this one into success. Real errors have other types and are not caught here.
            throw Koniec_proby{};
        });
    } catch (const Koniec_proby&) {
        dobrze = true;
    }
    // A run that did not succeed stops the caller here, so the code after na_probe only ever sees
    // the result of a completed trial.
    if (!dobrze) msg::abortSilently();
}

// Charges booked to earlier settled stays of the guest or room after their settlement: offered for
// this bill.
bool oplaty_po_rozliczeniu(const QString& obszar, const std::vector<int>& pobyty, const Ustawienia_rachunku& u) {
    const QString pytanie =
        Wynik_akcji(obszar, [&](Stanowisko& st) { return Pytanie_o_oplaty_po_rozliczeniu(st, pobyty, u); });
    // An empty question means there are no such charges and gives false without asking. The user
    // is asked after Wynik_akcji has returned, so no unit of work stays open while the answer is
    // awaited.
    return !pytanie.isEmpty() && msg::askYesNo(msg::applicationCaption(), pytanie);
}

}  // namespace

// ------------------------------------------------------------------ one stay

TRozliczanie::TRozliczanie(QWidget* parent) : ui::Form(parent) {
    setObjectName("TRozliczanie");
    setWindowTitle(QStringLiteral("Rozliczenie pobytu"));

    auto* okres = grupa(QStringLiteral("Okres pobytu"), this);
    Datownik1 = pole_daty(okres);
    // The start of the stay is only shown; the end date is the one the user may change.
    Datownik1->setEnabled(false);
    Datownik2 = pole_daty(okres);
    auto* lo = new QHBoxLayout(okres);
    lo->addWidget(new QLabel(QStringLiteral("Od"), okres));
    lo->addWidget(Datownik1);
    lo->addWidget(new QLabel(QStringLiteral("do"), okres));
    lo->addWidget(Datownik2);

    auto* wynajmowal = grupa(QStringLiteral("Wynajmował"), this);
    Edit11 = pole(wynajmowal);
    (new QHBoxLayout(wynajmowal))->addWidget(Edit11);

    auto* zaliczki = grupa(QStringLiteral("Zaliczki łącznie"), this);
    Edit9 = pole(zaliczki);
    auto* lz = new QHBoxLayout(zaliczki);
    lz->addWidget(new QLabel(QStringLiteral("Kwota:"), zaliczki));
    lz->addWidget(Edit9);
    lz->addWidget(new QLabel(QStringLiteral("zł"), zaliczki));

    auto* pokoje = grupa(QStringLiteral("Pokoje"), this);
    Lista1 = new QListWidget(pokoje);
    Lista1->setMaximumWidth(90);
    (new QVBoxLayout(pokoje))->addWidget(Lista1);

    auto* gr = grupa(QStringLiteral("Gr. cen"), this);
    Label13 = new QLabel(gr);
    (new QHBoxLayout(gr))->addWidget(Label13);

    auto* goscie = grupa(QStringLiteral("Goście"), this);
    auto* lg = new QGridLayout(goscie);
    Edit12 = pole(goscie);
    Poprzedni = new QToolButton(goscie);
    Poprzedni->setObjectName("Poprzedni");
    Poprzedni->setArrowType(Qt::LeftArrow);
    Nastepny = new QToolButton(goscie);
    Nastepny->setObjectName("Nastepny");
    Nastepny->setArrowType(Qt::RightArrow);
    lg->addWidget(Poprzedni, 0, 0);
    lg->addWidget(Edit12, 0, 1);
    lg->addWidget(Nastepny, 0, 2);
    lg->addWidget(new QLabel(QStringLiteral("Opł.kl."), goscie), 0, 3);
    // Eight rows, the same number that pokaz_obsade clears and fills. The object names run from
    // Edit1 to Edit8 for the guests and from Edit15 to Edit22 for their fees.
    for (int i = 0; i < 8; ++i) {
        Etykiety[i] = new QLabel(QStringLiteral("%1.").arg(i + 1), goscie);
        Osoby[i] = pole(goscie);
        Osoby[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        Oplaty[i] = pole(goscie);
        Oplaty[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 15));
        Oplaty[i]->setMaximumWidth(70);
        lg->addWidget(Etykiety[i], i + 1, 0);
        lg->addWidget(Osoby[i], i + 1, 1, 1, 2);
        lg->addWidget(Oplaty[i], i + 1, 3);
    }
    Edit14 = pole(goscie);
    Edit14->setMaximumWidth(70);
    lg->addWidget(new QLabel(QStringLiteral("Opł.kl."), goscie), 9, 2);
    lg->addWidget(Edit14, 9, 3);

    auto* osoby = new QWidget(this);
    auto* lp = new QHBoxLayout(osoby);
    lp->setContentsMargins(0, 0, 0, 0);
    CSpinEdit2 = new QSpinBox(osoby);
    CSpinEdit3 = new QSpinBox(osoby);
    lp->addWidget(new QLabel(QStringLiteral("Il.doros."), osoby));
    lp->addWidget(CSpinEdit2);
    lp->addWidget(new QLabel(QStringLiteral("Il.dzieci"), osoby));
    lp->addWidget(CSpinEdit3);

    auto* sposob = grupa(QStringLiteral("Sposób rozliczenia pobytu"), this);
    Wybor2 = new QComboBox(sposob);
    // The item texts serve as keys as well as labels: Metoda_z_cena and Kod_rozliczenia are given
    // the current text, so the list must come from the same set of methods.
    Wybor2->addItems(Metody_rozliczenia());
    Edit23 = pole(sposob, false);
    Label10 = new QLabel(QStringLiteral("zł  brutto"), sposob);
    auto* ls = new QHBoxLayout(sposob);
    ls->addWidget(Wybor2);
    ls->addWidget(Edit23);
    ls->addWidget(Label10);

    auto* uwagi = grupa(QStringLiteral("Uwagi"), this);
    Memo1 = new QPlainTextEdit(uwagi);
    Memo1->setMaximumHeight(70);
    (new QVBoxLayout(uwagi))->addWidget(Memo1);

    auto* koszt = grupa(QStringLiteral("Koszt pobytu"), this);
    Edit10 = pole(koszt);
    auto* lk = new QHBoxLayout(koszt);
    lk->addWidget(Edit10);
    lk->addWidget(new QLabel(QStringLiteral("zł"), koszt));

    auto przycisk = [this](const char* nazwa, const QString& tekst) {
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(QLatin1String(nazwa));
        return b;
    };
    Button10 = przycisk("Button10", QStringLiteral("Zawartość"));
    Button1 = przycisk("Button1", QStringLiteral("&Wyżywienie"));
    Button15 = przycisk("Button15", QStringLiteral("Rozmowy tel."));
    Button16 = przycisk("Button16", QStringLiteral("Bar/Rest."));
    Kalkulator = new QToolButton(this);
    Kalkulator->setObjectName("Kalkulator");
    Kalkulator->setText(QStringLiteral("="));
    Kalkulator->setToolTip(QStringLiteral("Kalkulator"));
    Button13 = przycisk("Button13", QStringLiteral("&Rozlicz"));
    Button13->setDefault(true);
    Button14 = przycisk("Button14", QStringLiteral("&Anuluj"));

    auto* lewa = new QVBoxLayout;
    lewa->addWidget(okres);
    lewa->addWidget(wynajmowal);
    lewa->addWidget(zaliczki);
    auto* pg = new QHBoxLayout;
    pg->addWidget(pokoje);
    pg->addWidget(gr);
    lewa->addLayout(pg);
    lewa->addWidget(sposob);
    lewa->addWidget(osoby);
    lewa->addWidget(uwagi);
    lewa->addWidget(koszt);
    auto* gora = new QHBoxLayout;
    gora->addLayout(lewa);
    gora->addWidget(goscie);
    auto* dol = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Button10, Button1, Button15, Button16, Kalkulator})
        dol->addWidget(w);
    dol->addStretch(1);
    dol->addWidget(Button13);
    dol->addWidget(Button14);
    auto* l = new QVBoxLayout(this);
    l->addLayout(gora);
    l->addLayout(dol);

    ui::connectGuarded(Button13, &QPushButton::clicked, this, [this](bool) { Button13Click(); });
    ui::connectGuarded(Button14, &QPushButton::clicked, this, [this](bool) { close(); });
    ui::connectGuarded(Nastepny, &QToolButton::clicked, this, [this](bool) { NastepnyClick(); });
    ui::connectGuarded(Poprzedni, &QToolButton::clicked, this, [this](bool) { PoprzedniClick(); });
    ui::connectGuarded(Button10, &QPushButton::clicked, this, [this](bool) { Button10Click(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button15, &QPushButton::clicked, this, [this](bool) { Button15Click(); });
    ui::connectGuarded(Button16, &QPushButton::clicked, this, [this](bool) { Button16Click(); });
    ui::connectGuarded(Kalkulator, &QToolButton::clicked, this, [this](bool) { KalkulatorClick(); });
    // While Pokaz fills the window, wypelnianie_ mutes this handler and the ones below; otherwise
    // each value set would start a recalculation from a half-filled form.
    ui::connectGuarded(Wybor2, &QComboBox::currentTextChanged, this, [this](const QString&) {
        if (!wypelnianie_) Zmiana_spos();
    });
    // The price is taken when editing ends, not at each key, so a partly typed amount is never
    // calculated.
    ui::connectGuarded(Edit23, &QLineEdit::editingFinished, this, [this] {
        if (!wypelnianie_) Zmiana_osnoc();
    });
    for (QSpinBox* s : {CSpinEdit2, CSpinEdit3})
        ui::connectGuarded(s, &QSpinBox::valueChanged, this, [this](int) {
            if (!wypelnianie_) Zmiana_ilosci();
        });
    ui::connectGuarded(Datownik2, &QDateEdit::dateChanged, this, [this](const QDate&) {
        if (!wypelnianie_) Zmiana_daty();
    });
}

// Number and year joined, for instance 12 and 2024 as 12/2024.
QString TRozliczanie::Numer() const { return QString::number(r_.p.nr_pb) + u'/' + QString::number(r_.p.rok); }

void TRozliczanie::Sprawdz_wolny(int id_pb) const {
    // The stay already shown here is let through, which allows Pokaz to raise its window instead
    // of refusing.
    if (isVisible() && id_pb != Pobyt()) odmow_zajetego(this);
    sprawdz_wybor({id_pb});
}

void TRozliczanie::Pokaz(int id_pb) {
    Sprawdz_wolny(id_pb);
    // Reached only for the same stay; the window comes to the front and the edits made in it are
    // kept.
    if (isVisible()) {
        raise();
        return;
    }
    const Funkcje_pobytu f = Funkcje_pobytu::Z_ustawien();
    // Covers the work area while it is being filled. Otwarte() is called only after the reads
    // below have succeeded, so an error on the way leaves the opening unconfirmed.
    Otwieranie_okna otwieranie(obszar_);
    r_ = Wynik_akcji(obszar_, [&](Stanowisko& st) { return Przygotuj_rozliczenie(st, id_pb, f); });
    // The working copy that the edits and recalculations change.
    czesc_ = r_.czesc;
    Wybrany_pobyt = id_pb;
    // Set before the first field is filled and cleared after the last, so that the change signals
    // raised here start no calculation.
    wypelnianie_ = true;
    setWindowTitle(QStringLiteral("Rozliczenie pobytu nr ") + r_.p.caly_nr);
    Tag = r_.p.nr_pb;
    Memo1->setProperty("Tag", r_.p.rok);
    Datownik1->setDate(Data_z_tekstu(r_.p.data_roz));
    Datownik2->setDate(Data_z_tekstu(r_.p.data_zak));
    Edit11->setText(r_.p.nazwa_go);
    Edit9->setText(r_.p.zal.tekst());
    Memo1->setPlainText(r_.p.uwagi);
    Label13->setText(QString::number(czesc_.gr_cen));
    Edit14->setText(r_.oplata.tekst());
    Lista1->clear();
    for (int p : r_.pokoje) Lista1->addItem(QString::number(p));
    // The range goes in before the values, because a spin box cuts a value to its current range:
    // with a leftover limit of 2, a count of 3 would become 2. A negative number of places is
    // treated as 0.
    for (QSpinBox* s : {CSpinEdit2, CSpinEdit3}) s->setRange(0, std::max(r_.miejsca, 0));
    CSpinEdit2->setValue(czesc_.ilosc);
    CSpinEdit3->setValue(czesc_.ilosc_d);
    Wybor2->setCurrentText(czesc_.metoda);
    const bool z_cena = Metoda_z_cena(czesc_.metoda);
    // A method without a price shows 0,00 in a disabled field.
    Edit23->setText(z_cena ? czesc_.cena.tekst() : QStringLiteral("0,00"));
    Edit23->setEnabled(z_cena);
    Label10->setEnabled(z_cena);
    wypelnianie_ = false;
    biezacy_ = 0;
    Poprzedni->setEnabled(false);
    Nastepny->setEnabled(r_.pokoje.size() > 1);
    pokaz_obsade();
    pokaz_koszt();
    otwieranie.Otwarte();
    show();
    raise();
    Button13->setFocus();
}

// Empties and disables all eight rows first, so that a room with fewer guests does not keep names
// from the room shown before.
void TRozliczanie::pokaz_obsade() {
    for (int i = 0; i < 8; ++i) {
        Etykiety[i]->setEnabled(false);
        Osoby[i]->setEnabled(false);
        Osoby[i]->clear();
        Oplaty[i]->setEnabled(false);
        Oplaty[i]->clear();
    }
    // Also the case of a stay without rooms, where biezacy_ is 0 and the list is empty.
    if (biezacy_ < 0 || biezacy_ >= r_.pokoje.size()) {
        Edit12->clear();
        Edit12->setEnabled(false);
        return;
    }
    const int pok = r_.pokoje[biezacy_];
    Edit12->setEnabled(true);
    Edit12->setText(QString::number(pok));
    const QList<Miejsce_rozliczenia> m =
        Wynik_akcji(obszar_, [&](Stanowisko& st) { return Obsada_rozliczenia(st, pok); });
    // Stops at eight, the size of the field arrays; further occupants are not shown.
    for (int i = 0; i < m.size() && i < 8; ++i) {
        Etykiety[i]->setEnabled(true);
        Osoby[i]->setEnabled(true);
        Osoby[i]->setText(m[i].nazwa);
        Oplaty[i]->setEnabled(true);
        Oplaty[i]->setText(m[i].kwota_tk.tekst());
    }
}

// A step past the last room keeps the last one and only then disables the arrow.
void TRozliczanie::NastepnyClick() {
    // With three rooms, a press at index 1 moves to 2 and leaves the arrow enabled; the next press
    // stays at 2 and disables it.
    if (biezacy_ + 1 >= r_.pokoje.size()) {
        Nastepny->setEnabled(false);
    } else {
        ++biezacy_;
    }
    Poprzedni->setEnabled(true);
    pokaz_obsade();
}

void TRozliczanie::PoprzedniClick() {
    // The mirror of NastepnyClick: the arrow is disabled only by a press made on the first room.
    if (biezacy_ <= 0) {
        Poprzedni->setEnabled(false);
    } else {
        --biezacy_;
    }
    Nastepny->setEnabled(true);
    pokaz_obsade();
}

// The one path to a new cost: the fields are copied into czesc_, Przelicz_czesc works on it within
// the window's work area, and the cost shown is taken from it.
void TRozliczanie::przelicz() {
    czesc_.metoda = Wybor2->currentText();
    czesc_.cena = Kwota_pola(Edit23->text());
    czesc_.ilosc = CSpinEdit2->value();
    czesc_.ilosc_d = CSpinEdit3->value();
    const QString od = Data_z_pola(Datownik1->date()), do_ = Data_z_pola(Datownik2->date());
    const Funkcje_pobytu f = Funkcje_pobytu::Z_ustawien();
    Wynik_akcji(obszar_, [&](Stanowisko& st) { Przelicz_czesc(st, czesc_, QStringLiteral("C"), od, do_, f); });
    pokaz_koszt();
}

void TRozliczanie::pokaz_koszt() { Edit10->setText(czesc_.koszt().tekst()); }

void TRozliczanie::Zmiana_spos() {
    const bool z_cena = Metoda_z_cena(Wybor2->currentText());
    // The text of the price field is not cleared, so a price typed earlier is there again when the
    // user returns to a method with a price.
    Edit23->setEnabled(z_cena);
    Label10->setEnabled(z_cena);
    przelicz();
}

void TRozliczanie::Zmiana_osnoc() {
    // The check comes before przelicz, so a negative price is refused without reaching czesc_.
    if (Popraw_pole_kwoty(Edit23) < Kwota()) msg::odmow(Cena_ujemna);
    if (Metoda_z_cena(Wybor2->currentText())) przelicz();
}

void TRozliczanie::Zmiana_ilosci() {
    // The numbers of adults and children start a recalculation only for the method with code T.
    // For the others Button13Click still reads them before settling.
    if (Kod_rozliczenia(Wybor2->currentText()) == QLatin1String("T")) przelicz();
}

// The end date enters the cost at once, with the bar, telephone and board of the new period.
void TRozliczanie::Zmiana_daty() {
    const QString od = Data_z_pola(Datownik1->date()), do_ = Data_z_pola(Datownik2->date());
    // The dates are compared as text, which gives date order only for a year-month-day form. An
    // end on or before the start skips the reload of the charges, but the cost is still
    // recalculated.
    if (do_ > od) {
        const Funkcje_pobytu f = Funkcje_pobytu::Z_ustawien();
        const int id = r_.p.id_pb;
        Wynik_akcji(obszar_, [&](Stanowisko& st) { Przeladuj_oplaty(st, id, od, do_, f); });
    }
    przelicz();
}

void TRozliczanie::Button13Click() {
    // Checked again although Pokaz did so, because another window may have taken this stay while
    // this one was open.
    sprawdz_wybor({r_.p.id_pb});
    // The fields are read afresh, since not every edit passes through przelicz: a changed number
    // of persons does so for one method only.
    czesc_.metoda = Wybor2->currentText();
    czesc_.cena = Kwota_pola(Edit23->text());
    if (czesc_.cena < Kwota()) msg::odmow(Cena_ujemna);
    czesc_.ilosc = CSpinEdit2->value();
    czesc_.ilosc_d = CSpinEdit3->value();
    Zmiany_rozliczenia z;
    z.data_roz = Data_z_pola(Datownik1->date());
    z.data_zak = Data_z_pola(Datownik2->date());
    z.czesc = czesc_;
    z.uwagi = Memo1->toPlainText();
    // The value obtained when the window was opened is handed back unchanged with the edits.
    z.odcisk = r_.odcisk;
    z.overbooking = Overbooking;
    const int id = r_.p.id_pb;
    const Funkcje_pobytu f = Funkcje_pobytu::Z_ustawien();
    const Ustawienia_rachunku u = Ustawienia_rachunku::Z_ustawien();
    // Asked before the trial, because the answer is one of its inputs.
    z.oplaty_po_rozliczeniu = oplaty_po_rozliczeniu(obszar_, {id}, u);
    Wynik_rozliczenia_pobytow w;
    // May run twice. It captures z and w by reference, so the second run sees the consent and
    // replaces the first result.
    const auto rozlicz = [&] {
        na_probe(obszar_, [&](Stanowisko& st) {
            w = Rozlicz_pobyt(st, id, z, f, &u);
            // While a question is open the settlement is not complete, so no bill is read from it.
            if (w.pytanie.isEmpty()) Odczytaj_rachunek(st, w, u);
        });
    };
    rozlicz();
    if (!w.pytanie.isEmpty()) {
        // An answer of no leaves the window open with its edits, and nothing has to be undone
        // because the trial was rolled back.
        if (!msg::askYesNo(msg::applicationCaption(), w.pytanie)) return;
        z.zgoda = true;
        rozlicz();
    }
    // A message that the bill also carries is skipped here, as it travels on inside w.rachunek.
    for (const QString& k : w.komunikaty)
        if (!w.rachunek || !w.rachunek->komunikaty.contains(k)) msg::showMessage(k);
    Wybrany_depozyt = 0;
    Wybrany_parking = 0;
    // Closing comes first, so the stay's work area is released before the next window opens. The
    // result w is a local object and is not affected.
    close();
    if (Po_rozliczeniu) Po_rozliczeniu(w);
}

void TRozliczanie::Button10Click() {
    // Without a linked contents window the button does nothing; the two charge buttons below
    // behave the same way.
    if (Pokaz_zawartosc) Pokaz_zawartosc(Numer());
}

void TRozliczanie::Button1Click() {
    if (!Info_wyz) return;
    const QString od = Data_z_pola(Datownik1->date()), do_ = Data_z_pola(Datownik2->date());
    // The board window works in this window's obszar_ and for the period now in the date fields;
    // closeEvent makes it give the area up.
    Info_wyz->Otworz_rezerwacje(obszar_, od, do_,
                                QStringLiteral("Wyżywienie dla pobytu nr ") + Numer() + QStringLiteral(" od ") + od +
                                    QStringLiteral(" do ") + do_);
}

void TRozliczanie::Button15Click() {
    // True asks for the telephone charges, false for the bar.
    if (Pokaz_oplaty) Pokaz_oplaty(true);
}

void TRozliczanie::Button16Click() {
    if (Pokaz_oplaty) Pokaz_oplaty(false);
}

void TRozliczanie::KalkulatorClick() { Uruchom_kalkulator(); }

void TRozliczanie::closeEvent(QCloseEvent* event) {
    // A close event can also reach a window that is already hidden; the work area is released only
    // when a shown window closes.
    if (isVisible()) {
        // Guarded on its own, because an exception must not leave a Qt event handler and the
        // window has to close even if the release fails.
        msg::guarded([this] {
            // The dependent windows go first, while the area they may be working in still exists.
            if (Zamknij_zawartosc) Zamknij_zawartosc(Numer());
            if (Info_wyz) Info_wyz->Porzuc(obszar_);
            Wybrany_pobyt = 0;
            obszar_.Zwolnij();
        });
    }
    ui::Form::closeEvent(event);
}

// ------------------------------------------------------------------ several stays

namespace {
QTableWidget* siatka(QWidget* rodzic) {
    auto* t = new QTableWidget(0, 7, rodzic);
    t->setHorizontalHeaderLabels({QString(), QStringLiteral("Nr pobytu"), QStringLiteral("Wynajął"),
                                  QStringLiteral("Koszt"), QStringLiteral("Zaliczka"), QStringLiteral("Pokoje"),
                                  QStringLiteral("Uwagi")});
    // The hidden first column holds ID_PB, from which wypelnij and wybrany learn the stay of a
    // row.
    t->setColumnHidden(0, true);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setAlternatingRowColors(true);
    QPalette p = t->palette();
    p.setColor(QPalette::AlternateBase, QColor(241, 241, 241));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0, 0, 128));
    t->setPalette(p);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

void wypelnij(QTableWidget* t, const QList<Pobyt_do_rozliczenia>& l) {
    // The selected stay is noted before the rows are dropped, since its key is kept only in the
    // table's own items. It is 0 when nothing is selected.
    const int byl =
        t->currentRow() >= 0 && t->item(t->currentRow(), 0) ? t->item(t->currentRow(), 0)->text().toInt() : 0;
    t->setRowCount(0);
    t->setRowCount(int(l.size()));
    int wiersz = 0;
    for (int i = 0; i < l.size(); ++i) {
        const Pobyt_do_rozliczenia& p = l[i];
        // The order must match the headers set in siatka, with the key first; columns 3 and 4 are
        // the amounts aligned right below.
        const QStringList k{
            QString::number(p.id_pb), p.caly_nr, p.nazwa_go, p.przewid.tekst(), p.zal.tekst(), p.lista_pok, p.uwagi};
        for (int c = 0; c < k.size(); ++c) {
            auto* it = new QTableWidgetItem(k[c]);
            if (c == 3 || c == 4) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->setItem(int(i), c, it);
        }
        // The selection follows the stay, not the row number. If stay 41 has left this list,
        // wiersz remains 0 and the first row is selected.
        if (p.id_pb == byl) wiersz = int(i);
    }
    // Column 1 is the first visible one; an empty list gets no current cell.
    if (!l.isEmpty()) t->setCurrentCell(wiersz, 1);
}

// Gives the key of the selected stay, or 0 when there is none, which the callers take as nothing
// to do.
int wybrany(const QTableWidget* t) {
    const int r = t->currentRow();
    return r >= 0 && t->item(r, 0) ? t->item(r, 0)->text().toInt() : 0;
}
}  // namespace

TRozliczanie_wiele::TRozliczanie_wiele(QWidget* parent) : ui::Form(parent) {
    setObjectName("TRozliczanie_wiele");
    setWindowTitle(QStringLiteral("Rozliczanie wielu pobytów"));
    DBGrid1 = siatka(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid2 = siatka(this);
    DBGrid2->setObjectName("DBGrid2");
    Dodaj = new QToolButton(this);
    Dodaj->setObjectName("Dodaj");
    Dodaj->setArrowType(Qt::UpArrow);
    Usun = new QToolButton(this);
    Usun->setObjectName("Usun");
    Usun->setArrowType(Qt::DownArrow);
    Button13 = new QPushButton(QStringLiteral("&Rozlicz"), this);
    Button13->setObjectName("Button13");
    Button13->setDefault(true);
    Button14 = new QPushButton(QStringLiteral("&Anuluj"), this);
    Button14->setObjectName("Button14");
    auto* srodek = new QHBoxLayout;
    srodek->addWidget(Dodaj);
    srodek->addWidget(Usun);
    srodek->addStretch(1);
    srodek->addWidget(Button13);
    srodek->addWidget(Button14);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Pobyty wybrane do rozliczenia"), this));
    l->addWidget(DBGrid1);
    l->addLayout(srodek);
    l->addWidget(new QLabel(QStringLiteral("Pobyty do wyboru"), this));
    l->addWidget(DBGrid2);
    resize(720, 520);

    ui::connectGuarded(Dodaj, &QToolButton::clicked, this, [this](bool) { DodajClick(); });
    ui::connectGuarded(Usun, &QToolButton::clicked, this, [this](bool) { UsunClick(); });
    // A double click does the same as the arrow: in the lower table it adds the stay, in the upper
    // one it removes it.
    ui::connectGuarded(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this](int, int) { DodajClick(); });
    ui::connectGuarded(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int) { UsunClick(); });
    ui::connectGuarded(Button13, &QPushButton::clicked, this, [this](bool) { Button13Click(); });
    ui::connectGuarded(Button14, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TRozliczanie_wiele::Sprawdz_wolny(int id_pb) const {
    // Stricter than the window for one stay: while open it refuses even the same stay, so a choice
    // in progress is never reloaded by Pokaz.
    if (isVisible()) odmow_zajetego(this);
    sprawdz_wybor({id_pb});
}

void TRozliczanie_wiele::Pokaz(int id_pb) {
    Sprawdz_wolny(id_pb);
    Wynik_akcji([&](Stanowisko& st) { Model.Otworz(st, id_pb); });
    Wybrany_pobyt = id_pb;
    // Emptied before the refresh, so that wypelnij does not carry over the row selected at the
    // previous opening.
    DBGrid1->setRowCount(0);
    DBGrid2->setRowCount(0);
    odswiez();
    show();
    raise();
    Button13->setFocus();
}

void TRozliczanie_wiele::odswiez() {
    QList<Pobyt_do_rozliczenia> w, d;
    // Both lists are read in one unit of work from the same state of Model and shown only after it
    // has ended.
    Wynik_akcji([&](Stanowisko& st) {
        w = Model.Lista_wybranych(st);
        d = Model.Lista_do_wyboru(st);
    });
    wypelnij(DBGrid1, w);
    wypelnij(DBGrid2, d);
}

void TRozliczanie_wiele::DodajClick() {
    const int id = wybrany(DBGrid2);
    if (!id) return;
    // Only the model's choice changes; it is given no database access here. The lists are then
    // read again, which moves the stay from one table to the other.
    Model.Dodaj(id);
    odswiez();
}

void TRozliczanie_wiele::UsunClick() {
    const int id = wybrany(DBGrid1);
    if (!id) return;
    Model.Usun(id);
    odswiez();
}

void TRozliczanie_wiele::Button13Click() {
    if (DBGrid1->rowCount() == 0) {
        msg::showMessage(Brak_pobytow_do_rozliczenia);
        return;
    }
    // Each chosen stay is checked, and one that waits in another window refuses the whole
    // settlement.
    sprawdz_wybor(Model.Wybrane());
    const Ustawienia_rachunku u = Ustawienia_rachunku::Z_ustawien();
    const QList<int>& wybrane = Model.Wybrane();
    // The empty name is used because this window has no work area of its own, unlike the one for a
    // single stay.
    const bool oplaty_po = oplaty_po_rozliczeniu(QString(), std::vector<int>(wybrane.begin(), wybrane.end()), u);
    Wynik_rozliczenia_pobytow w;
    na_probe(QString(), [&](Stanowisko& st) {
        w = Model.Rozlicz(st, &u, oplaty_po);
        // Read in the same trial, since the settlement's writes are visible only until it rolls
        // back.
        Odczytaj_rachunek(st, w, u);
    });
    for (const QString& k : w.komunikaty)
        if (!w.rachunek || !w.rachunek->komunikaty.contains(k)) msg::showMessage(k);
    // The result is passed on only after this window has closed; otherwise Sprawdz_wolny would
    // still treat it as busy during the next step.
    close();
    if (Po_rozliczeniu) Po_rozliczeniu(w);
}

void TRozliczanie_wiele::closeEvent(QCloseEvent* event) {
    // There is no work area to release, so only the shared choice of stay is reset, and only when
    // a shown window closes.
    if (isVisible()) Wybrany_pobyt = 0;
    ui::Form::closeEvent(event);
}
