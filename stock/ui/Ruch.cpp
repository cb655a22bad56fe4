/*
 * Shows the movement history of one article in a grid, opens the document or stay behind a row,
 * and prints or previews the same history. Pokaz comes first: it stores the article and header
 * that both print buttons use later, then opens the query behind the grid. The printout does not
 * read the grid; it builds its own rows in the window's work area under that area's key. Closing
 * the window ends the query and releases the area.
 */
#include "stock/ui/Ruch.h"

#include "core/Akcja.h"
#include "core/Procedury.h"
#include "core/ui/Drukowanie.h"
#include "platform/messages/Messages.h"
#include "platform/report/ui/Preview.h"
#include "platform/report/ui/Print.h"
#include "platform/ui/Guarded.h"

#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>

TRuch* Ruch = nullptr;

// Query1 is bound to the connection and transaction of Proc in the initializer list, so Proc must
// exist before this window is created.
TRuch::TRuch(QWidget* parent) : ui::Form(parent), Query1(Proc->IBDatabase1, Proc->IBTransaction1) {
    setObjectName("TRuch");
    setWindowTitle(QStringLiteral("Ruch towaru / usługi"));
    resize(760, 420);
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    Label3 = new QLabel(this);
    Label4 = new QLabel(this);
    QFont gruby = Label2->font();
    gruby.setBold(true);
    Label2->setFont(gruby);
    Label4->setFont(gruby);
    g->addWidget(Label1, 0, 0);
    g->addWidget(Label2, 0, 1);
    g->addWidget(Label3, 1, 0);
    g->addWidget(Label4, 1, 1);
    g->setColumnStretch(1, 1);
    v->addLayout(g);
    // The history is read whole on opening: its running quantity makes the server read every row
    // anyway, and the grid takes its row count and column widths in one step.
    Query1.setFirstRead(INT_MAX);
    DBGrid1 = new ui::DataGrid(Query1, this);
    DBGrid1->setColumns({{"TYP_DOK", QStringLiteral("Dok."), 45, Qt::AlignCenter},
                         {"CALY_NR", QStringLiteral("Nr dok./pob"), 100},
                         {"DATA_SPR", QStringLiteral("Data spr."), 80},
                         {"NAZWA", QStringLiteral("Nazwa firmy / Wynajmujący"), 220},
                         {"ILOSC", QStringLiteral("Ilość"), 60, Qt::AlignRight | Qt::AlignVCenter},
                         {"WART_JN", QStringLiteral("Cena n."), 70, Qt::AlignRight | Qt::AlignVCenter},
                         {"WART_JB", QStringLiteral("Cena b."), 70, Qt::AlignRight | Qt::AlignVCenter},
                         {"ILOSC_NAR", QStringLiteral("Il. nar."), 70, Qt::AlignRight | Qt::AlignVCenter}});
    v->addWidget(DBGrid1, 1);
    Button2 = new QPushButton(QStringLiteral("&Drukuj"), this);
    Button3 = new QPushButton(QStringLiteral("&Podgląd wydruku"), this);
    Button1 = new QPushButton(QStringLiteral("&Zamknij"), this);
    Button1->setDefault(true);
    auto* h = new QHBoxLayout;
    h->addWidget(Button2);
    h->addWidget(Button3);
    h->addStretch();
    h->addWidget(Button1);
    v->addLayout(h);
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this](bool) { Button3Click(); });
    ui::connectGuarded(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) Informuj();
    });
    // Default preview with this window as parent; a caller may assign another function, and
    // Button3Click does nothing with the document if it is empty.
    Podglad = [this](const report::Document& d) { report::preview(d, this); };
}

// May be called again while the window is open: header, article and rows are all replaced
// together, so a later printout matches what is shown.
void TRuch::Pokaz(int id_tw, bool towar, const Naglowek_ruchu& naglowek) {
    naglowek_ = naglowek;
    artykul_ = id_tw;
    Label1->setText(naglowek.rodzaj);
    Label2->setText(naglowek.nazwa);
    Label3->setText(naglowek.etykieta_stanu);
    Label4->setText(naglowek.stan);
    // The same statement is opened again as it is: the grid goes from the rows shown straight to
    // the new ones.
    const QString sql = Zapytanie_historii_w_kolejnosci(towar);
    // The text depends only on towar, so going from one article to another of the same kind
    // changes just the ID_TW parameter.
    if (Query1.sql() != sql) Query1.setSql(sql);
    Query1.bind({{"ID_TW", id_tw}});
    Otworz_zbior(Query1);
    show();
    raise();
    Button1->setFocus();
}

void TRuch::closeEvent(QCloseEvent* event) {
    Query1.close();
    Obszar.Zwolnij();
    ui::Form::closeEvent(event);
}

// Works on the current row. A KOL of Kol_pobytu or more selects the "Pobyt" opener whatever
// TYP_DOK holds; a type with no opener, or an empty one, is ignored.
void TRuch::Informuj() {
    if (Query1.isEmpty() || Query1.currentRow() < 0) return;
    const int kol = int(Query1.asInt("KOL"));
    const QString typ = kol >= Kol_pobytu ? QStringLiteral("Pobyt") : Query1.asString("TYP_DOK");
    const auto it = Otwieracze.find(typ);
    if (it != Otwieracze.end() && it->second) it->second(int(Query1.asInt("ID")));
}

namespace {
// The history into the window's area, and the printout laid out over it.
report::Document wydruk(Obszar_okna& obszar, int id_tw, const Naglowek_ruchu& n) {
    // Taken only when no key is held, so repeated printouts from one open window share the same
    // area.
    if (obszar.Klucz().isEmpty()) obszar.Wez();
    const QString komp = obszar.Klucz();
    return Wynik_akcji([&](Stanowisko& st) {
        st.komp = komp;
        // The rows must be built under st.komp before the layout is prepared from them, hence both
        // steps share one action.
        Zbuduj_ruch(st, id_tw);
        return Przygotuj_wydruk_ruchu(st, n);
    });
}
}  // namespace

// Builds the history afresh on each click; article 57 gives a file name starting with Ruch_57_,
// then the current day as year-month-day.
void TRuch::Button2Click() {
    const report::Document d = wydruk(Obszar, artykul_, naglowek_);
    Drukuj_dokument(
        d,
        QStringLiteral("Ruch_%1_%2.pdf").arg(QString::number(artykul_), QDate::currentDate().toString("yyyy-MM-dd")));
}

void TRuch::Button3Click() {
    const report::Document d = wydruk(Obszar, artykul_, naglowek_);
    if (Podglad) Podglad(d);
}
