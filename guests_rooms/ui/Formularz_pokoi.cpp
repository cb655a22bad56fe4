/*
 * Builds the controls shared by the booking forms and keeps the dates, rooms, price and expected
 * cost in step with each other. The constructor connects the controls to the handlers and fills
 * wybor_ with the hooks through which the room selection reads this form and puts its dates back.
 * A changed method, price, group or number of persons ends in Zmiana_spos, which rereads the
 * controls and computes the cost in the form's work area. A changed date goes through
 * Przelicz_po_zmianie_daty, which computes the rooms again against the pair kept in data1_ and
 * data2_. Code that sets controls itself raises wypelnianie_ so that the handlers stand still.
 */
#include "guests_rooms/ui/Formularz_pokoi.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/ui/Formularz_dokumentu.h"
#include "core/ui/Kalkulator.h"
#include "core/ui/Pole_kwoty.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "platform/messages/Odmowa.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Owners.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace {
// Starts hidden; the form shows it only around a long computation.
QLabel* panel(const QString& tekst, QWidget* parent) {
    auto* l = new QLabel(tekst, parent);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    l->setAlignment(Qt::AlignCenter);
    l->hide();
    return l;
}
}  // namespace

TFormularz_pokoi::TFormularz_pokoi(int tryb, Wybor_pokoi pokoje, QWidget* parent) : ui::Form(parent), tryb_(tryb) {
    Datownik1 = new QDateEdit(this);
    Datownik2 = new QDateEdit(this);
    for (QDateEdit* d : {Datownik1, Datownik2}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    Lista1 = new QListWidget(this);
    Przycisk_pokoi = new QPushButton(QStringLiteral("..."), this);
    Pole_zaliczki = new QLineEdit(QStringLiteral("0,00"), this);
    Wybor1 = new QComboBox(this);
    Pole_kosztu = new QLineEdit(this);
    Pole_kosztu->setReadOnly(true);
    Memo1 = new QPlainTextEdit(this);
    CSpinEdit1 = new QSpinBox(this);
    CSpinEdit1->setRange(1, 9);
    CSpinEdit1->findChild<QLineEdit*>()->setReadOnly(true);  // changed by its arrows only
    CSpinEdit2 = new QSpinBox(this);
    CSpinEdit3 = new QSpinBox(this);
    for (QSpinBox* s : {CSpinEdit2, CSpinEdit3}) s->setRange(0, 9999);
    Wybor2 = new QComboBox(this);
    Wybor2->addItems(Metody_rozliczenia());
    Pole_ceny = new QLineEdit(QStringLiteral("0,00"), this);
    Zl_brutto = new QLabel(QStringLiteral("zł  brutto"), this);
    Button10 = new QPushButton(QStringLiteral("&Wyżywienie"), this);
    Kalkulator = new QPushButton(QStringLiteral("Kalk."), this);
    Kalkulator->setToolTip(QStringLiteral("Kalkulator"));
    Panel1 = panel(QStringLiteral("            Sprawdzanie rezerwacji"), this);
    Panel4 = panel(QStringLiteral("           Trwa ustalanie overbookingu..."), this);
    Przycisk_zapisu = new QPushButton(QStringLiteral("&Zapisz"), this);
    Przycisk_zapisu->setDefault(true);
    Przycisk_anuluj = new QPushButton(QStringLiteral("&Anuluj"), this);

    // Connected only after the controls have their ranges and items. setRange(1, 9) lifts the
    // price group from 0 to 1 and filling the empty method box selects an entry; both emit signals
    // that would otherwise reach the handlers before wybor_.czytaj is set.
    ui::connectGuarded(Przycisk_pokoi, &QPushButton::clicked, this, [this](bool) { Wybierz_pokoje(); });
    ui::connectGuarded(Przycisk_zapisu, &QPushButton::clicked, this, [this](bool) { Zapisz_formularz(); });
    ui::connectGuarded(Przycisk_anuluj, &QPushButton::clicked, this, [this](bool) { close(); });
    ui::connectGuarded(Kalkulator, &QPushButton::clicked, this, [this](bool) { KalkulatorClick(); });
    ui::connectGuarded(Pole_ceny, &QLineEdit::editingFinished, this, [this] { Zmiana_osnoc(); });
    ui::connectGuarded(CSpinEdit1, &QSpinBox::valueChanged, this, [this](int) { Zmiana_gr_cen(); });
    ui::connectGuarded(CSpinEdit2, &QSpinBox::valueChanged, this, [this](int) { Zmiana_ilosci(); });
    ui::connectGuarded(CSpinEdit3, &QSpinBox::valueChanged, this, [this](int) { Zmiana_ilosci(); });
    ui::connectGuarded(Wybor2, &QComboBox::currentIndexChanged, this, [this](int) { Zmiana_spos(); });
    for (QDateEdit* d : {Datownik1, Datownik2}) {
        // A picker's date counts once the calendar closed on it or the field was left.
        ui::connectGuarded(d->calendarWidget(), &QCalendarWidget::clicked, this, [this](QDate) { Zmiana_daty(); });
        // One change can arrive through both signals. Przelicz_po_zmianie_daty compares the dates
        // with the kept pair, so a second call with the same dates does nothing.
        ui::connectGuarded(d, &QDateEdit::editingFinished, this, [this] { Zmiana_daty(); });
    }

    wybor_.przywroc_daty = [this] {
        wypelnianie_ = true;
        Datownik1->setDate(data1_);
        Datownik2->setDate(data2_);
        wypelnianie_ = false;
    };
    wybor_.ukryj_panel = [this] { Panel1->hide(); };
    wybor_.obszar = &obszar_;
    wybor_.pokoje = pokoje;
    // Refreshes the hand-over record from the controls. It leaves wybor_.koszt alone, so the cost
    // has to be computed after this call.
    wybor_.czytaj = [this] {
        wybor_.przyjazd = data(Datownik1);
        wybor_.wyjazd = data(Datownik2);
        wybor_.grupa = CSpinEdit1->value();
        wybor_.dorosli = CSpinEdit2->value();
        wybor_.dzieci = CSpinEdit3->value();
        wybor_.metoda = Wybor2->currentText();
        // A price left in the box from an earlier method doesn't count: a method without a price
        // gets a default Kwota.
        wybor_.cena = Metoda_z_cena(wybor_.metoda) ? Kwota_pola(Pole_ceny) : Kwota();
    };
}

QString TFormularz_pokoi::data(QDateEdit* d) const { return Data_z_pola(d->date()); }

TFormularz_pokoi::Pola TFormularz_pokoi::Pola_formularza() const {
    Pola p;
    p.przyjazd = data(Datownik1);
    p.wyjazd = data(Datownik2);
    p.zaliczka = Kwota_pola(Pole_zaliczki);
    p.forma = Wybor1->currentText();
    // The cost is taken as the field shows it, not computed again here.
    p.koszt = Kwota_pola(Pole_kosztu);
    p.uwagi = Memo1->toPlainText();
    p.grupa = CSpinEdit1->value();
    p.dorosli = CSpinEdit2->value();
    p.dzieci = CSpinEdit3->value();
    p.metoda = Wybor2->currentText();
    p.cena = Metoda_z_cena(p.metoda) ? Kwota_pola(Pole_ceny) : Kwota();
    return p;
}

QGroupBox* TFormularz_pokoi::Grupa(const QString& tytul, QLayout* zawartosc) {
    auto* g = new QGroupBox(tytul, this);
    g->setLayout(zawartosc);
    return g;
}

QHBoxLayout* TFormularz_pokoi::Rzad_przyciskow() {
    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(Button10);
    przyciski->addWidget(Kalkulator);
    przyciski->addStretch();
    for (QLabel* p : {Panel1, Panel4}) {
        // The ignored width keeps the long texts from widening the form. With stretch 3 against
        // the spacer's 0, a shown panel takes the free room in the row.
        p->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        przyciski->addWidget(p, 3);
    }
    przyciski->addWidget(Przycisk_zapisu);
    przyciski->addWidget(Przycisk_anuluj);
    return przyciski;
}

// Selecting the entry emits its change signal at once, and Zmiana_spos returns because of
// wypelnianie_, so the cost field stays as it was. The flag is cleared at the end, not put back to
// its earlier value, so such sections must not be nested.
void TFormularz_pokoi::Ustaw_metode(const QString& metoda, Kwota cena) {
    wypelnianie_ = true;
    // indexOf gives -1 for a method not on the list; max turns it into 0, the first entry.
    Wybor2->setCurrentIndex(std::max<qsizetype>(0, Metody_rozliczenia().indexOf(metoda)));
    Pole_ceny->setText(Tekst_kwoty(cena));
    Pole_ceny->setEnabled(Metoda_z_cena(metoda));
    Zl_brutto->setEnabled(Metoda_z_cena(metoda));
    wypelnianie_ = false;
}

// Lowering the maximum also cuts the current value: with 3 beds, 5 adults become 3. The signal
// this emits stops in Zmiana_spos, so the cost is not recomputed here.
void TFormularz_pokoi::Ustaw_limit_osob(int miejsca) {
    wypelnianie_ = true;
    const int limit = miejsca > 0 ? miejsca : 9999;
    CSpinEdit2->setMaximum(limit);
    CSpinEdit3->setMaximum(limit);
    wypelnianie_ = false;
}

void TFormularz_pokoi::Zmiana_spos() {
    if (wypelnianie_) return;
    const QString metoda = Wybor2->currentText();
    Pole_ceny->setEnabled(Metoda_z_cena(metoda));
    Zl_brutto->setEnabled(Metoda_z_cena(metoda));
    // Must come before the cost, which is computed from wybor_ and not from the controls.
    wybor_.czytaj();
    wybor_.koszt = Wynik_akcji(obszar_, [&](Stanowisko& st) { return Koszt_wyboru(st, wybor_); });
    Pole_kosztu->setText(Tekst_kwoty(wybor_.koszt));
}

void TFormularz_pokoi::Zmiana_osnoc() {
    // Goes first, because Zmiana_spos then reads the price from this field.
    Popraw_pole_kwoty(Pole_ceny);
    if (Metoda_z_cena(Wybor2->currentText())) Zmiana_spos();
}

void TFormularz_pokoi::Zmiana_ilosci() {
    // No check of wypelnianie_ is needed here, since Zmiana_spos makes it.
    if (Kod_rozliczenia(Wybor2->currentText()) == "T") Zmiana_spos();
}

void TFormularz_pokoi::Zmiana_gr_cen() {
    if (Kod_rozliczenia(Wybor2->currentText()) == "N") Zmiana_spos();
}

void TFormularz_pokoi::Wyznacz_pokoje(bool zmiana_ceny) {
    // An arrival on 31 May with a departure on the same day or earlier gets 1 June as its
    // departure.
    if (data(Datownik2) <= data(Datownik1)) {
        wypelnianie_ = true;
        Datownik2->setDate(Datownik1->date().addDays(1));
        wypelnianie_ = false;
    }
    Panel1->show();
    // Draws the panel at once; the computation below holds up the event loop, so an ordinary
    // update would come too late.
    repaint();
    // Read after the departure was corrected, so that Wyznacz gets the dates the form now shows.
    wybor_.czytaj();
    // The room selection finds the form under its mode, so the entry has to be in place before
    // Wyznacz runs with tryb_. It is a pointer to a member, valid only while this form exists.
    Wyb_pok->Formularz[tryb_] = &wybor_;
    Wyb_pok->Kolumny_grupy_cen(CSpinEdit1->value());
    Wyb_pok->Button3->setVisible(zmiana_ceny);
    Wyb_pok->Wyznacz(wybor_.przyjazd, wybor_.wyjazd, tryb_);
    Panel1->hide();
}

bool TFormularz_pokoi::Przelicz_po_zmianie_daty() {
    if (wypelnianie_ || !isVisible()) return false;
    if (Datownik1->date() == data1_ && Datownik2->date() == data2_) return false;
    {
        // Lives to the end of the block, so it covers both the computation and the confirmation by
        // Button1Click.
        const Cichy_wybor cicho(tryb_);
        Wybierz_pokoje();
        Wyb_pok->Button1Click();
    }
    // Kept last: until here data1_ and data2_ hold the earlier pair, which przywroc_daty needs
    // when it puts the dates back.
    Zapamietaj_date();
    return true;
}

TFormularz_pokoi::Zajetosc::Zajetosc(TFormularz_pokoi& f) : f_(f) {
    f_.Panel4->show();
    f_.repaint();
}

// Hiding in the destructor takes the panel away even when the second save run ends with an
// exception.
TFormularz_pokoi::Zajetosc::~Zajetosc() { f_.Panel4->hide(); }

void TFormularz_pokoi::Zapamietaj_date() {
    data1_ = Datownik1->date();
    data2_ = Datownik2->date();
}

void TFormularz_pokoi::KalkulatorClick() { Uruchom_kalkulator(); }

bool TFormularz_pokoi::Juz_otwarty(bool ten_sam) {
    // Visibility is the only test, so a hidden form counts as closed and its opener goes on to
    // fill it.
    if (!isVisible()) return false;
    if (ten_sam) {
        ui::bringForward(this);
        return true;
    }
    ui::refuseNaming(this, msg::Odmowa(Tekst_formularza_zajetego(windowTitle(), QStringLiteral("ten formularz")),
                                       msg::Kind::Warning));
}
