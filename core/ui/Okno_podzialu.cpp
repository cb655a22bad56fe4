/*
 * Builds the split window: common booking fields on top and two alike sides below, with the
 * decisions left to a derived class. One lambda in the constructor makes both sides, storing the
 * controls in the members that the *_strony getters later pick by side number, and the signals
 * carry that number to the virtual handlers. A derived window fills the controls through
 * Pokaz_naglowek, Pokaz_strone and Pokaz_pokoje. Pokaz_strone sets Wypelnianie while it works,
 * which keeps its own changes from coming back as user edits.
 */
#include "core/ui/Okno_podzialu.h"

#include "core/ui/Lista.h"

#include "platform/ui/Guarded.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TOkno_podzialu::TOkno_podzialu(const Opis_podzialu& opis, QWidget* parent) : ui::Form(parent) {
    setObjectName(opis.nazwa);
    setWindowTitle(opis.tytul);
    // Takes the parent as an argument because it serves both the window's own fields and the cost
    // box inside a side.
    auto tylko_odczyt = [this](QWidget* w) {
        auto* e = new QLineEdit(w);
        e->setReadOnly(true);
        return e;
    };
    auto grupa = [](const QString& tytul, QWidget* w, std::initializer_list<QWidget*> zawartosc) {
        auto* g = new QGroupBox(tytul, w);
        auto* l = new QHBoxLayout(g);
        for (QWidget* x : zawartosc) l->addWidget(x);
        return g;
    };

    Label4 = new QLabel(this);
    Datownik1 = tylko_odczyt(this);
    Datownik2 = tylko_odczyt(this);
    Edit11 = tylko_odczyt(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    CB1 = new QCheckBox(QStringLiteral("Przepisz"), this);
    // Ticked at the start and wired to no handler here, so its state has to be read when it is
    // needed.
    CB1->setChecked(true);

    auto* wspolne = new QGridLayout;
    wspolne->addWidget(grupa(opis.numer, this, {Label4}), 0, 0);
    wspolne->addWidget(
        grupa(QStringLiteral(" Okres pobytu "), this,
              {new QLabel(QStringLiteral("Od"), this), Datownik1, new QLabel(QStringLiteral("do"), this), Datownik2}),
        0, 1);
    wspolne->addWidget(grupa(opis.osoba, this, {Edit11}), 1, 0, 1, 2);
    auto* uwagi = new QGroupBox(QStringLiteral(" Uwagi "), this);
    auto* lu = new QVBoxLayout(uwagi);
    lu->addWidget(Memo1);
    lu->addWidget(CB1);
    wspolne->addWidget(uwagi, 2, 0, 1, 2);

    // One side: rooms with the move button, method and price, group, adults, children, cost,
    // and the side's contents and board buttons.
    auto strona = [&](int s, QListWidget*& lista, QPushButton*& przenies, QComboBox*& metoda, QLineEdit*& cena,
                      QLabel*& zl, QSpinBox*& gr, QSpinBox*& dor, QSpinBox*& dzi, QLineEdit*& koszt,
                      QPushButton*& zawartosc, QPushButton*& wyz) {
        // The reference parameters are the class's own pointers, so each assignment below sets a
        // member. The order of arguments in the two calls has to agree with the *_strony getters,
        // or a handler would read the other side's control.
        auto* g = new QGroupBox(opis.strona[s], this);
        auto* l = new QGridLayout(g);
        auto* pokoje = new QGroupBox(QStringLiteral(" Pokoje "), g);
        auto* lp = new QVBoxLayout(pokoje);
        lista = new QListWidget(pokoje);
        przenies = new QPushButton(opis.strzalka[s], pokoje);
        lp->addWidget(lista);
        lp->addWidget(przenies);
        metoda = new QComboBox(g);
        if (opis.metoda_wpisywana) {
            metoda->setEditable(true);
            metoda->setInsertPolicy(QComboBox::NoInsert);
        }
        metoda->addItems(opis.metody);
        cena = new QLineEdit(g);
        zl = new QLabel(QStringLiteral("zł"), g);
        auto spin = [g](int od, int do_) {
            auto* x = new QSpinBox(g);
            x->setRange(od, do_);
            // A count typed as 12 is reported once, when editing ends, and not digit by digit.
            x->setKeyboardTracking(false);
            return x;
        };
        gr = spin(1, 9);
        gr->findChild<QLineEdit*>()->setReadOnly(true);  // arrows only
        // The limit applies to each box by itself: with 4, a side can still hold 4 adults and 4
        // children.
        dor = spin(0, opis.najwiecej_osob);
        dzi = spin(0, opis.najwiecej_osob);
        koszt = tylko_odczyt(g);
        wyz = new QPushButton(QStringLiteral("Wyżywienie"), g);
        // For a kind without this button the member keeps its initial null, which is why it is
        // tested before the layout and again before connecting.
        if (opis.zawartosc) zawartosc = new QPushButton(QStringLiteral("Zawartość"), g);
        // The rooms take the left column over four rows, the settlement groups the three columns
        // beside it, and the buttons run under both in row 4.
        l->addWidget(pokoje, 0, 0, 4, 1);
        l->addWidget(grupa(QStringLiteral(" Sposób rozliczenia "), g, {metoda, cena, zl}), 0, 1, 1, 3);
        l->addWidget(grupa(QStringLiteral(" Gr. cen "), g, {gr}), 1, 1);
        l->addWidget(grupa(QStringLiteral(" Il.doros. "), g, {dor}), 1, 2);
        l->addWidget(grupa(QStringLiteral(" Il.dzieci "), g, {dzi}), 1, 3);
        l->addWidget(grupa(QStringLiteral(" Koszt pobytu "), g, {koszt, new QLabel(QStringLiteral("zł"), g)}), 2, 1, 1,
                     3);
        auto* lb = new QHBoxLayout;
        if (zawartosc) lb->addWidget(zawartosc);
        lb->addWidget(wyz);
        l->addLayout(lb, 4, 0, 1, 4);
        return g;
    };
    auto* strony = new QHBoxLayout;
    // Usun is the move button of side 0 and Dodaj that of side 1, so each button stands under the
    // list it takes rooms from.
    strony->addWidget(
        strona(0, DBGrid1, Usun, Wybor1, Edit23, Label6, CSpinEdit1, CSpinEdit2, CSpinEdit3, Edit10, Button3, Button4));
    strony->addWidget(strona(1, DBGrid2, Dodaj, Wybor2, Edit24, Label7, CSpinEdit4, CSpinEdit5, CSpinEdit6, Edit20,
                             Button5, Button6));

    auto* l = new QVBoxLayout(this);
    l->addLayout(wspolne);
    l->addLayout(strony);
    // Button1 and Button2 are set nowhere else in this constructor, so this call has to come
    // before they are connected below.
    l->addLayout(Przyciski_ok_anuluj(this, Button1, Button2, QStringLiteral("&Podziel")));

    // Wired after both sides are filled: adding the methods changes the current text, and an
    // earlier connection would call a pure virtual handler during construction.
    ui::connectGuarded(Usun, &QPushButton::clicked, this, [this](bool) { UsunClick(); });
    ui::connectGuarded(Dodaj, &QPushButton::clicked, this, [this](bool) { DodajClick(); });
    // A double click moves a room like the button under its list. The item is not passed on, so
    // the handler has to use the list's current one.
    ui::connectGuarded(DBGrid1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { UsunClick(); });
    ui::connectGuarded(DBGrid2, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { DodajClick(); });
    // The side number is captured by value, so each connection keeps its own 0 or 1 after the loop
    // ends.
    for (int s : {0, 1}) {
        // Typing into the method box is a change as well as a pick from its list.
        ui::connectGuarded(Metoda_strony(s), &QComboBox::currentTextChanged, this, [this, s](const QString&) {
            if (!Wypelnianie) Zmiana_spos(s);
        });
        ui::connectGuarded(Cena_strony(s), &QLineEdit::editingFinished, this, [this, s] {
            if (!Wypelnianie) Zmiana_osnoc(s);
        });
        ui::connectGuarded(Grupa_strony(s), &QSpinBox::valueChanged, this, [this, s](int) {
            if (!Wypelnianie) Zmiana_gr_cen(s);
        });
        ui::connectGuarded(Dorosli_strony(s), &QSpinBox::valueChanged, this, [this, s](int) {
            if (!Wypelnianie) Zmiana_ilosci(s);
        });
        // Children have a handler of their own here, apart from the adults' one, so a handler
        // knows which count changed.
        ui::connectGuarded(Dzieci_strony(s), &QSpinBox::valueChanged, this, [this, s](int) {
            if (!Wypelnianie) Zmiana_ilosci_d(s);
        });
    }
    if (Button3) ui::connectGuarded(Button3, &QPushButton::clicked, this, [this](bool) { Pokaz_zawartosc(0); });
    if (Button5) ui::connectGuarded(Button5, &QPushButton::clicked, this, [this](bool) { Pokaz_zawartosc(1); });
    ui::connectGuarded(Button4, &QPushButton::clicked, this, [this](bool) { Button4Click(); });
    ui::connectGuarded(Button6, &QPushButton::clicked, this, [this](bool) { Button6Click(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
}

// These fields have no signals wired, so no Wypelnianie is needed around them.
void TOkno_podzialu::Pokaz_naglowek(const QString& numer, const QString& od, const QString& do_, const QString& osoba,
                                    const QString& uwagi) {
    Label4->setText(numer);
    Datownik1->setText(od);
    Datownik2->setText(do_);
    Edit11->setText(osoba);
    Memo1->setPlainText(uwagi);
}

void TOkno_podzialu::Pokaz_strone(int strona, const QString& metoda, bool z_cena, const QString& cena, int grupa,
                                  int dorosli, int dzieci, const QString& koszt) {
    // The old value is restored at the end instead of false, so a caller that has set Wypelnianie
    // for a longer fill stays protected after this returns.
    const bool bylo = Wypelnianie;
    Wypelnianie = true;
    // Setting the same text again would move the cursor to the end in a box that takes typing,
    // which matters when a handler refreshes the side during that typing.
    if (Metoda_strony(strona)->currentText() != metoda) Metoda_strony(strona)->setCurrentText(metoda);
    // A price being typed stays as typed.
    if (!Cena_strony(strona)->hasFocus()) Cena_strony(strona)->setText(cena);
    // Turning off a box that has the focus can end its editing; Wypelnianie is still set, so that
    // does not reach Zmiana_osnoc.
    Cena_strony(strona)->setEnabled(z_cena);
    (strona ? Label7 : Label6)->setEnabled(z_cena);
    // The spin boxes clamp to their ranges, so a group of 0 is shown as 1 and 12 as 9. With the
    // signals held back, the handlers don't learn of the difference.
    Grupa_strony(strona)->setValue(grupa);
    Dorosli_strony(strona)->setValue(dorosli);
    Dzieci_strony(strona)->setValue(dzieci);
    Koszt_strony(strona)->setText(koszt);
    Wypelnianie = bylo;
}

// The current room is remembered by its number, not its row. On room 14, a refill with 10, 12, 14
// ends on row 2; a refill with 10, 12 has no match and ends on row 0. An empty list is left
// without a current room.
void TOkno_podzialu::Pokaz_pokoje(int strona, const QList<int>& pokoje) {
    QListWidget* lista = Pokoje_strony(strona);
    // Copied before the clear, which deletes the item that holds the text.
    const QString biezacy = lista->currentItem() ? lista->currentItem()->text() : QString();
    lista->clear();
    for (int p : pokoje) lista->addItem(QString::number(p));
    const auto znalezione = lista->findItems(biezacy, Qt::MatchExactly);
    lista->setCurrentRow(znalezione.isEmpty() ? 0 : lista->row(znalezione.first()));
}
