/*
 * Builds the merge window from an Opis_laczenia and leaves the decisions to a derived class. The
 * constructor creates the controls, lays them out and, last, wires their signals to the virtual
 * handlers. Signals of the method, price, group and count boxes are dropped while Wypelnianie is
 * set; those of the buttons and the grid double clicks are not. A derived window pushes data in
 * through Pokaz_naglowek and Wypelnij, and asks Wybrany which booking a grid stands on. Both grids
 * keep the booking's key in hidden column 0, which Wypelnij writes and Wybrany reads back.
 */
#include "core/ui/Okno_laczenia.h"

#include "platform/ui/Guarded.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Three captions give four table columns: the hidden key column with a blank caption, then the
// captions in order. Shown column k is therefore table column k + 1, which Wypelnij relies on.
QTableWidget* siatka(const QStringList& kolumny, QWidget* parent) {
    auto* t = new QTableWidget(0, int(kolumny.size()) + 1, parent);
    t->setHorizontalHeaderLabels(QStringList{QString()} + kolumny);
    t->setColumnHidden(0, true);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    // One line a booking, and room for a few of them whatever the window's height.
    t->setWordWrap(false);
    // The fixed mode with a default size gives rows added later the same height, so a refill needs
    // no resizing.
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().lineSpacing() + 6);
    // The least height is the header, four rows, the horizontal scroll bar and the frame at top
    // and bottom.
    t->setMinimumHeight(t->horizontalHeader()->sizeHint().height() + 4 * t->verticalHeader()->defaultSectionSize() +
                        t->horizontalScrollBar()->sizeHint().height() + 2 * t->frameWidth());
    return t;
}

}  // namespace

TOkno_laczenia::TOkno_laczenia(const Opis_laczenia& opis, QWidget* parent)
    : ui::Form(parent), zostaje_na_wierszu_(opis.zostaje_na_wierszu) {
    setObjectName(opis.nazwa);
    setWindowTitle(opis.tytul);
    auto tylko_odczyt = [this] {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        return e;
    };
    // Adding a control to the group's layout makes the group box its parent, so the window is just
    // the first parent of the controls passed in here.
    auto grupa = [this](const QString& tytul, std::initializer_list<QWidget*> zawartosc) {
        auto* g = new QGroupBox(tytul, this);
        auto* l = new QHBoxLayout(g);
        for (QWidget* x : zawartosc) l->addWidget(x);
        return g;
    };
    auto spin = [this](int od, int do_) {
        auto* s = new QSpinBox(this);
        s->setRange(od, do_);
        // Without keyboard tracking, typing 12 reports 12 once editing ends, not 1 and then 12, so
        // the handlers don't recalculate on half-typed numbers.
        s->setKeyboardTracking(false);
        return s;
    };

    Label4 = new QLabel(this);
    Datownik1 = tylko_odczyt();
    Datownik2 = tylko_odczyt();
    Edit11 = tylko_odczyt();
    Edit10 = tylko_odczyt();
    Wybor1 = new QComboBox(this);
    if (opis.metoda_wpisywana) {
        Wybor1->setEditable(true);
        // Typed text is not added to the list, which stays as opis.metody gave it.
        Wybor1->setInsertPolicy(QComboBox::NoInsert);
    }
    Wybor1->addItems(opis.metody);
    Edit23 = new QLineEdit(this);
    Label6 = new QLabel(QStringLiteral("zł brutto"), this);
    CSpinEdit1 = spin(1, 9);
    CSpinEdit1->findChild<QLineEdit*>()->setReadOnly(true);  // arrows only
    CSpinEdit2 = spin(0, 9999);
    CSpinEdit3 = spin(0, 9999);
    Memo1 = new QPlainTextEdit(this);
    // Caps the remarks at about three lines of text, so that spare height goes to the grids.
    Memo1->setMaximumHeight(3 * Memo1->fontMetrics().lineSpacing() + 2 * Memo1->frameWidth() + 8);
    DBGrid1 = siatka(opis.kolumny, this);
    DBGrid2 = siatka(opis.kolumny, this);
    Dodaj = new QToolButton(this);
    Dodaj->setText(QStringLiteral("^"));
    Dodaj->setToolTip(QStringLiteral("Dodaj"));
    Usun = new QToolButton(this);
    Usun->setText(QStringLiteral("v"));
    Usun->setToolTip(QStringLiteral("Usuń"));
    Button1 = new QPushButton(QStringLiteral("&Połącz"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);

    auto* g = new QGridLayout;
    g->addWidget(grupa(opis.numer, {Label4}), 0, 0);
    g->addWidget(grupa(QStringLiteral("Okres pobytu"), {new QLabel(QStringLiteral("Od"), this), Datownik1,
                                                        new QLabel(QStringLiteral("do"), this), Datownik2}),
                 0, 1);
    g->addWidget(grupa(opis.osoba, {Edit11}), 0, 2);
    auto* osoby = new QHBoxLayout;
    osoby->addWidget(grupa(QStringLiteral("Sposób rozliczenia"), {Wybor1, Edit23, Label6}), 1);
    osoby->addWidget(grupa(QStringLiteral("Gr. cen"), {CSpinEdit1}));
    osoby->addWidget(grupa(QStringLiteral("Il.doros."), {CSpinEdit2}));
    osoby->addWidget(grupa(QStringLiteral("Il.dzieci"), {CSpinEdit3}));
    osoby->addWidget(grupa(QStringLiteral("Koszt pobytu"), {Edit10, new QLabel(QStringLiteral("zł"), this)}));
    g->addLayout(osoby, 1, 0, 1, 3);
    g->addWidget(grupa(QStringLiteral("Uwagi"), {Memo1}), 4, 0, 1, 3);
    g->addWidget(grupa(opis.wybrane, {DBGrid1}), 5, 0, 1, 3);
    auto* ruch = new QHBoxLayout;
    ruch->addStretch();
    ruch->addWidget(Dodaj);
    ruch->addWidget(Usun);
    ruch->addStretch();
    g->addLayout(ruch, 6, 0, 1, 3);
    g->addWidget(grupa(opis.do_wyboru, {DBGrid2}), 7, 0, 1, 3);
    // Spare width goes to the person's column, and the two grid rows share the spare height
    // equally.
    g->setColumnStretch(2, 1);
    g->setRowStretch(5, 1);
    g->setRowStretch(7, 1);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(przyciski);

    // The connections come after the controls are filled. Adding the methods to the empty box
    // changes its current text, and with the signal already wired that would call a pure virtual
    // handler before the derived part of the object exists.
    ui::connectGuarded(Dodaj, &QToolButton::clicked, this, [this](bool) { DodajClick(); });
    ui::connectGuarded(Usun, &QToolButton::clicked, this, [this](bool) { UsunClick(); });
    // A double click does the same as the arrow button under the same handler. The row is not
    // passed on, so a handler has to ask Wybrany for the booking.
    ui::connectGuarded(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this](int, int) { DodajClick(); });
    ui::connectGuarded(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int) { UsunClick(); });
    // Typing into the method box is a change as well as a pick from its list.
    ui::connectGuarded(Wybor1, &QComboBox::currentTextChanged, this, [this](const QString&) {
        if (!Wypelnianie) Zmiana_spos();
    });
    // Fires on Enter or when the box loses focus, so a partly typed price does not reach the
    // handler.
    ui::connectGuarded(Edit23, &QLineEdit::editingFinished, this, [this] {
        if (!Wypelnianie) Zmiana_osnoc();
    });
    ui::connectGuarded(CSpinEdit1, &QSpinBox::valueChanged, this, [this](int) {
        if (!Wypelnianie) Zmiana_gr_cen();
    });
    // Adults and children share a handler that isn't told which box changed, so it has to read
    // both.
    for (QSpinBox* s : {CSpinEdit2, CSpinEdit3})
        ui::connectGuarded(s, &QSpinBox::valueChanged, this, [this](int) {
            if (!Wypelnianie) Zmiana_ilosci();
        });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
}

// None of these four fields has a signal wired, so this can be called without setting Wypelnianie.
void TOkno_laczenia::Pokaz_naglowek(const QString& numer, const QString& od, const QString& do_, const QString& osoba) {
    Label4->setText(numer);
    Datownik1->setText(od);
    Datownik2->setText(do_);
    Edit11->setText(osoba);
}

// Replaces the grid's contents and then picks the current row. With zostaje_na_wierszu_ set, a
// grid standing on key 9 and refilled with keys 4, 7, 9 ends on row 2; if 9 is gone, or the switch
// is off, it ends on row 0. Should a key occur twice, the last such row wins.
void TOkno_laczenia::Wypelnij(QTableWidget* t, const QList<Wiersz_laczenia>& wiersze) {
    // Has to be read before the rows are dropped, since the key is stored in them.
    const int biezacy = Wybrany(t);
    // Dropping to zero rows deletes the old items, so no cell of an earlier, longer row can
    // survive the refill.
    t->setRowCount(0);
    t->setRowCount(int(wiersze.size()));
    int wiersz = 0;
    for (int i = 0; i < wiersze.size(); ++i) {
        const Wiersz_laczenia& w = wiersze[i];
        t->setItem(i, 0, new QTableWidgetItem(QString::number(w.id)));
        for (int k = 0; k < w.komorki.size(); ++k) {
            auto* it = new QTableWidgetItem(w.komorki[k]);
            // Index 2 is the third shown column, the amount, which sits in table column 3.
            if (k == 2) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->setItem(i, k + 1, it);
        }
        if (zostaje_na_wierszu_ && w.id == biezacy) wiersz = i;
    }
    // Selecting the row also makes it current, which is what Wybrany looks at. With no rows there
    // is nothing to select, and Wybrany then answers 0.
    if (!wiersze.isEmpty()) t->selectRow(wiersz);
}

// The key is parsed back from the hidden cell's text. As 0 also means that there is no current
// booking, a row with key 0 could not be told apart from none.
int TOkno_laczenia::Wybrany(QTableWidget* t) const {
    const int wiersz = t->currentRow();
    if (wiersz < 0 || wiersz >= t->rowCount() || !t->item(wiersz, 0)) return 0;
    return t->item(wiersz, 0)->text().toInt();
}
