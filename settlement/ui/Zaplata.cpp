/*
 * Takes the payment for a settlement made without a sales document, and in a second, independent
 * window ties a document number to a stay. TZaplata keeps the settlement in w_ and its amounts in
 * z_: Pokaz prepares both, a change of the fee updates z_ and redraws through pokaz, and
 * Button1Click writes them in one action before offering a printout. Stays in w_ mark a payment
 * not yet saved, which closeEvent reports as cancelled. TWiazanie publishes the chosen stay in
 * program-wide variables while it is open and reports a save through Po_zapisie.
 */
#include "settlement/ui/Zaplata.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Formularz_dokumentu.h"
#include "core/ui/Pole_kwoty.h"
#include "core/ui/Pole_tekstu.h"
#include "documents/Faktury.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Owners.h"
#include "settlement/Wybor_dokumentu.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TZaplata* Zaplata = nullptr;
TWiazanie* Wiazanie = nullptr;

TZaplata::TZaplata(QWidget* parent) : ui::Form(parent) {
    setObjectName("TZaplata");
    setWindowTitle(QStringLiteral("Sposób rozliczenia"));
    Label9 = new QLabel(this);
    Label9->setObjectName("Label9");
    Edit10 = new QLineEdit(QStringLiteral("0,00"), this);
    Edit10->setObjectName("Edit10");
    Label2 = new QLabel(Do_zaplaty_podpis, this);
    Label2->setObjectName("Label2");
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    CB1 = new QCheckBox(QStringLiteral("Płatność kartą nr:"), this);
    CB1->setObjectName("CB1");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Pole_kolumny(Edit1, QStringLiteral("L_KART"), QStringLiteral("NR_KARTY"));
    Label3 = new QLabel(QStringLiteral("Właściciel karty:"), this);
    Wybor1 = new QComboBox(this);
    Wybor1->setObjectName("Wybor1");
    Wybor1->setEditable(true);
    Button1 = new QPushButton(QStringLiteral("&Zapisz"), this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    Button2->setObjectName("Button2");
    auto* g = new QGridLayout;
    // Rows 0 to 2 get a currency label in the third column; an empty text adds none. The label
    // borrows the parent of b because the grid is not yet installed in the window.
    const auto wiersz = [g](int r, QWidget* a, QWidget* b, const QString& zl) {
        g->addWidget(a, r, 0);
        g->addWidget(b, r, 1);
        if (!zl.isEmpty()) g->addWidget(new QLabel(zl, b->parentWidget()), r, 2);
    };
    wiersz(0, new QLabel(QStringLiteral("Razem:"), this), Label9, QStringLiteral("zł"));
    wiersz(1, new QLabel(QStringLiteral("Opłata klimatyczna:"), this), Edit10, QStringLiteral("zł"));
    wiersz(2, Label2, Label1, QStringLiteral("zł"));
    wiersz(3, CB1, Edit1, {});
    wiersz(4, Label3, Wybor1, {});
    auto* p = new QHBoxLayout;
    p->addStretch(1);
    p->addWidget(Button1);
    p->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(p);
    // clicked comes from the user's action, not from setChecked, so code that unticks the box must
    // call karta itself.
    ui::connectGuarded(CB1, &QCheckBox::clicked, this, [this](bool) { CB1Click(); });
    ui::connectGuarded(Edit10, &QLineEdit::editingFinished, this, [this] { Edit10Exit(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TZaplata::Sprawdz_wolny() const {
    if (!Zajety()) return;
    ui::refuseNaming(
        this, msg::Odmowa(QStringLiteral("Okno „%1” jest w użyciu: zapłata za rozliczenie %2 nie została jeszcze "
                                         "zapisana ani anulowana.\nZapisz ją albo anuluj, zanim zaczniesz następną.")
                              .arg(windowTitle(), w_.Opis_pobytow()),
                          msg::Kind::Warning));
}

void TZaplata::Pokaz(const Wynik_rozliczenia_pobytow& w) {
    Sprawdz_wolny();
    const Ustawienia_rachunku u = Ustawienia_rachunku::Z_ustawien();
    // The amounts are prepared before w_ and z_ change, so a failure here leaves the window's
    // state untouched.
    const Przygotowana_zaplata p = Wynik_akcji([&](Stanowisko& st) { return Przygotuj_zaplate(st, w, u); });
    for (const QString& k : p.komunikaty) msg::showMessage(k);
    w_ = w;
    z_ = p.z;
    // z_ already holds this fee, so the field is only filled and Edit10Exit need not run.
    Edit10->setText(Tekst_kwoty(z_.taksa));
    Wybor1->clear();
    Wybor1->setEditText({});
    CB1->setChecked(false);
    karta(false);
    pokaz();
    show();
    raise();
    Button1->setFocus();
    // Comes after the window is shown and filled, so the operator sees the amounts behind the
    // message; an empty text means no message.
    const QString t = Komunikat_rozrachunku(p.do_pobrania);
    if (!t.isEmpty()) msg::showMessage(t);
}

// Caption, amount and the card box follow the sign of the balance with the fee.
void TZaplata::pokaz() {
    Label9->setText(Tekst_kwoty(z_.razem));
    Label2->setText(z_.podpis());
    Label1->setText(Tekst_kwoty(z_.kwota()));
    CB1->setEnabled(!z_.zwrot());
    // A refund cannot go to a card, so the box is unticked and the number cleared. If a later fee
    // turns the balance back into a payment, the box is enabled again but stays unticked, and the
    // number must be entered anew.
    if (z_.zwrot() && CB1->isChecked()) {
        CB1->setChecked(false);
        karta(false);
    }
}

// The number is cleared on either change, so ticking the box again starts with an empty field.
void TZaplata::karta(bool wlaczona) {
    Edit1->clear();
    Edit1->setEnabled(wlaczona);
    Wybor1->setEnabled(wlaczona);
    Label3->setEnabled(wlaczona);
}

void TZaplata::CB1Click() { karta(CB1->isChecked()); }

void TZaplata::Edit10Exit() {
    // A blank field counts as no fee: it becomes "0,00" before the amount is read.
    if (Edit10->text().trimmed().isEmpty()) Edit10->setText(QStringLiteral("0,00"));
    const Kwota taksa = Popraw_pole_kwoty(Edit10);
    // A negative fee would turn the payment into a refund: refused as the documents refuse it.
    if (taksa < Kwota()) msg::odmow(Komunikat_ujemna_taksa);
    // Reached only with a fee of zero or more; after a refusal z_ keeps the last accepted fee. The
    // total, caption and card box depend on z_, hence the redraw.
    z_.taksa = taksa;
    pokaz();
}

void TZaplata::Button1Click() {
    // Reads the fee once more so that z_ matches the field at the moment of saving. A negative fee
    // is refused here, before anything is written.
    Edit10Exit();
    Platnosc_rozliczenia p;
    p.karta = CB1->isChecked();
    p.nr_karty = Edit1->text();
    p.wlasciciel = Wybor1->currentText();
    // Date and time are those of the save, not of the opening of the window.
    p.dzis = Data_dzis();
    p.godz = Czas_teraz();
    const Wynik_rozliczenia_pobytow w = w_;
    const Zaplata_rozliczenia z = z_;
    const Wynik_zaplaty k = Wynik_akcji([&](Stanowisko& st) { return Zapisz_zaplate(st, w, z, p); });
    // Emptied only once the action has succeeded, so a failed save leaves the payment open for
    // another try. It must happen before close(), or closeEvent would report the saved settlement
    // as cancelled.
    w_ = {};
    close();
    // An empty type means there is nothing to print.
    if (!k.typ.isEmpty() && Drukuj) Drukuj(k.typ, k.id_kasa);
}

// Closed unsaved: the settlement was never written, the stays stay open, and the operator is told.
void TZaplata::closeEvent(QCloseEvent* event) {
    // Button2 ends up here with the stays still in w_. After a save w_ is empty, so the window
    // closes without the message.
    if (isVisible() && !w_.pobyty.empty()) {
        const QString opis = w_.Opis_pobytow();
        w_ = {};
        msg::showMessage(Tekst_anulowanego_rozliczenia(opis));
    }
    ui::Form::closeEvent(event);
}

// ------------------------------------------------------------------ binding

TWiazanie::TWiazanie(QWidget* parent) : ui::Form(parent) {
    setObjectName("TWiazanie");
    setWindowTitle(QStringLiteral("Wybór dokumentu"));
    // Other windows of the program are blocked while this one is open, but show() returns at once,
    // so the caller learns of a save through Po_zapisie.
    setWindowModality(Qt::ApplicationModal);
    Wybor1 = new QComboBox(this);
    Wybor1->setObjectName("Wybor1");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Button1 = new QPushButton(QStringLiteral("&Zapisz"), this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    Button2->setObjectName("Button2");
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Rodzaj dokumentu:"), this), 0, 0);
    g->addWidget(Wybor1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Nr dokumentu:"), this), 1, 0);
    g->addWidget(Edit1, 1, 1);
    auto* p = new QHBoxLayout;
    p->addStretch(1);
    p->addWidget(Button1);
    p->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(p);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

// Tag 2 publishes the stay in Wybrany_pobyt_ar, any other tag in Wybrany_pobyt. For tag 2 and stay
// 40, Wybrany_pobyt_ar becomes 40 and the other variable is left alone.
void TWiazanie::Pokaz(int tag, int id_pb) {
    Tag = tag;
    id_pb_ = id_pb;
    (tag == 2 ? Wybrany_pobyt_ar : Wybrany_pobyt) = id_pb;
    Wybor1->clear();
    Wybor1->addItems({QStringLiteral("Paragon"), QStringLiteral("Faktura")});
    // Adding the items selects "Paragon"; index -1 undoes that, so the kind reads as empty until
    // the operator picks one.
    Wybor1->setCurrentIndex(-1);
    Edit1->clear();
    show();
    raise();
    Wybor1->setFocus();
}

void TWiazanie::Button1Click() {
    const int id = id_pb_;
    const QString rodzaj = Wybor1->currentText(), nr = Edit1->text();
    // If this refuses, the window is not closed and the entries can be corrected.
    Wynik_akcji([&](Stanowisko& st) { Powiaz_dokument(st, id, rodzaj, nr); });
    const int tag = Tag;
    close();
    // By now closeEvent has zeroed the program-wide picks, so the receiver must use the tag and
    // key passed here.
    if (Po_zapisie) Po_zapisie(tag, id);
}

// Runs after a save and after a cancel alike, and clears both picks whichever one Pokaz set.
void TWiazanie::closeEvent(QCloseEvent* event) {
    Wybrany_pobyt = 0;
    Wybrany_pobyt_ar = 0;
    ui::Form::closeEvent(event);
}
