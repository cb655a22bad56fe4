/*
 * Lets the user edit one record of data for the statistics office. Pokaz reads the record and two
 * dictionaries in one action and refills the controls, so the same window can be opened
 * repeatedly. Zmiana_sezon keeps the twelve month boxes in step with the seasonality, and is held
 * off while Pokaz fills the window. Button1Click gathers the controls into a Formularz_gus, saves
 * it and closes. The choices for object kind, category and seasonality are handed over as texts,
 * not as codes.
 */
#include "reports/ui/Ustawienia_gus.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/ui/Pole_tekstu.h"
#include "platform/ui/Guarded.h"
#include "reports/Dane_gus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TUst_gus* Ust_gus = nullptr;

TUst_gus::TUst_gus(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("TUst_gus"));
    setWindowTitle(QStringLiteral("Dane dla GUS-u"));
    auto edycja = [this](const char* kolumna) {
        auto* e = new QLineEdit(this);
        Pole_kolumny(e, QStringLiteral("GUS"), QLatin1String(kolumna));
        return e;
    };
    // With NoInsert, a text typed by the user stays in the edit line and is not added to the list
    // on Enter.
    auto wybor = [this] {
        auto* w = new QComboBox(this);
        w->setEditable(true);
        w->setInsertPolicy(QComboBox::NoInsert);
        return w;
    };
    Edit1 = edycja("NAZWA_OBIEKTU");
    Wybor1 = wybor();
    Pole_kolumny(Wybor1, QStringLiteral("GUS"), QStringLiteral("NAZWA_W"));
    Edit2 = edycja("POWIAT");
    Edit3 = edycja("MIASTO_GMINA");
    Edit4 = edycja("MIEJSCOWOSC");
    Edit5 = edycja("ULICA_NR");
    MaskEdit1 = new QLineEdit(this);
    // The space after the semicolon is the blank character, so unfilled positions show as spaces
    // around the fixed dash.
    MaskEdit1->setInputMask(QStringLiteral("99-999; "));
    Edit6 = edycja("POCZTA");
    Wybor2 = wybor();
    Wybor3 = wybor();
    Edit7 = edycja("REGON");
    GroupBox1 = new QGroupBox(QStringLiteral(" Sezonowość "), this);
    Wybor4 = new QComboBox(GroupBox1);
    Wybor4->setEditable(true);
    Wybor4->setInsertPolicy(QComboBox::NoInsert);
    auto* gs = new QGridLayout(GroupBox1);
    gs->addWidget(Wybor4, 0, 0, 1, 2);
    // CB counts from 0, while the month names and the object names count from 1. Two columns of
    // six sit below the combo box in row 0: July, m = 6, lands in row 1, column 1.
    for (int m = 0; m < 12; ++m) {
        CB[size_t(m)] = new QCheckBox(Nazwy_miesiecy[m + 1], GroupBox1);
        CB[size_t(m)]->setObjectName(QStringLiteral("CB%1").arg(m + 1));
        gs->addWidget(CB[size_t(m)], 1 + m % 6, m / 6);
    }
    Button1 = new QPushButton(QStringLiteral("&Zapisz"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);

    auto* g = new QGridLayout;
    const std::vector<std::pair<const char*, QWidget*>> pola = {
        {"Nazwa obiektu:", Edit1},    {"Województwo:", Wybor1}, {"Powiat:", Edit2},
        {"Miasto (Gmina):", Edit3},   {"Miejscowość:", Edit4},  {"Ulica / nr:", Edit5},
        {"Kod pocztowy:", MaskEdit1}, {"Poczta:", Edit6},       {"Rodzaj obiektu:", Wybor2},
        {"Kategoria:", Wybor3},       {"REGON:", Edit7}};
    int r = 0;
    for (const auto& [napis, w] : pola) {
        g->addWidget(new QLabel(QString::fromUtf8(napis), this), r, 0);
        g->addWidget(w, r++, 1);
    }
    auto* obok = new QHBoxLayout;
    obok->addLayout(g, 3);
    obok->addWidget(GroupBox1, 2);
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(Button1);
    p->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(obok);
    l->addLayout(p);

    // Only the user's change: filling the window sets the boxes itself.
    connect(Wybor4, &QComboBox::currentTextChanged, this, [this] { Zmiana_sezon(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TUst_gus::Pokaz() {
    struct Wczytane {
        Dane_gus d;
        Slownik_gus rodzaje, kategorie;
    };
    // Everything is read before any control is changed, so an exception here leaves the window as
    // it was.
    const Wczytane w = Wynik_akcji([](Stanowisko& st) {
        return Wczytane{Czytaj_dane_gus(st), Rodzaje_obiektow(st), Kategorie_obiektow(st)};
    });
    // Holds Wybor4's signals back until the method returns. Refilling its list selects the first
    // item, and Zmiana_sezon would then untick and disable the month boxes.
    const QSignalBlocker b(Wybor4);
    Edit1->setText(w.d.nazwa_obiektu);
    Wybor1->clear();
    Wybor1->addItems(Wojewodztwa());
    // Set as text, so a stored name that is not in the list is still shown.
    Wybor1->setEditText(w.d.nazwa_w);
    Edit2->setText(w.d.powiat);
    Edit3->setText(w.d.miasto_gmina);
    Edit4->setText(w.d.miejscowosc);
    Edit5->setText(w.d.ulica_nr);
    MaskEdit1->setText(w.d.k_p);
    Edit6->setText(w.d.poczta);
    Edit7->setText(w.d.regon);
    Wybor4->clear();
    Wybor4->addItems({Caloroczny_tekst, Sezonowy_tekst});
    for (int m = 0; m < 12; ++m) CB[size_t(m)]->setChecked(w.d.miesiace[size_t(m)]);
    // Stored 1 and 2 match list positions 0 and 1. As the signals are blocked, the boxes are
    // enabled here by hand, for seasonal objects only.
    if (w.d.sezonowosc == 1 || w.d.sezonowosc == 2) {
        Wybor4->setCurrentIndex(w.d.sezonowosc - 1);
        for (QCheckBox* c : CB) c->setEnabled(w.d.sezonowosc == 2);
    }
    Wybor2->clear();
    for (const auto& [kod, nazwa] : w.rodzaje) Wybor2->addItem(nazwa);
    Wybor2->setEditText(Nazwa_kodu(w.rodzaje, w.d.rodzaj_obiektu));
    Wybor3->clear();
    for (const auto& [kod, nazwa] : w.kategorie) Wybor3->addItem(nazwa);
    Wybor3->setEditText(Nazwa_kodu(w.kategorie, w.d.kategoria));
    show();
    raise();
    Edit1->setFocus();
}

// Runs on each change of the text, including single keystrokes, so a half-typed word matches
// neither case and changes nothing. Choosing the whole year clears the ticks; going back to
// seasonal enables the boxes but does not restore them.
void TUst_gus::Zmiana_sezon() {
    const QString t = Wybor4->currentText();
    if (t == Caloroczny_tekst) {
        for (QCheckBox* c : CB) {
            c->setChecked(false);
            c->setEnabled(false);
        }
    } else if (t == Sezonowy_tekst) {
        for (QCheckBox* c : CB) c->setEnabled(true);
    }
}

void TUst_gus::Button1Click() {
    Formularz_gus f;
    f.dane.nazwa_obiektu = Edit1->text();
    f.dane.nazwa_w = Wybor1->currentText();
    f.dane.powiat = Edit2->text();
    f.dane.miasto_gmina = Edit3->text();
    f.dane.miejscowosc = Edit4->text();
    f.dane.ulica_nr = Edit5->text();
    // displayText() keeps the blanks of the mask, where text() would drop them: an unfinished 12-3
    // is passed on with two trailing spaces.
    f.dane.k_p = MaskEdit1->displayText();
    f.dane.poczta = Edit6->text();
    f.dane.regon = Edit7->text();
    for (int m = 0; m < 12; ++m) f.dane.miesiace[size_t(m)] = CB[size_t(m)]->isChecked();
    f.rodzaj = Wybor2->currentText();
    f.kategoria = Wybor3->currentText();
    f.sezonowosc = Wybor4->currentText();
    // Comes before close(), so an exception from saving skips the closing and the entered values
    // stay on screen.
    Wynik_akcji([&](Stanowisko& st) { Zapisz_dane_gus(st, f); });
    close();
}
