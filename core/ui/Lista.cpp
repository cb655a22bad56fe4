#include "core/ui/Lista.h"

#include "core/ui/Obrazki.h"
#include "core/ui/Uprawnienia.h"

#include "core/Procedury.h"
#include "platform/messages/Guarded.h"
#include "platform/ui/Guarded.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

// ---------------------------------------------------------------- list window

TLista::TLista(const QString& caption, const QString& klucz, QString* sortowanie, Filtr_listy* filtr, QWidget* parent)
    : ui::Form(parent),
      Query1(Proc->IBDatabase1, Proc->IBTransaction1),
      klucz_(klucz),
      sortowanie_(sortowanie),
      filtr_(filtr) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel1 = new QWidget(this);
    toolbar_ = new QHBoxLayout(Panel1);
    toolbar_->setContentsMargins(2, 2, 2, 2);
    toolbar_->setSpacing(1);
    toolbar_->addStretch();
    layout->addWidget(Panel1);

    RxDBGrid1 = new ui::DataGrid(Query1, this);
    layout->addWidget(RxDBGrid1, 1);

    Pasek = new QStatusBar(this);
    Pasek->setSizeGripEnabled(false);
    Pasek_panel0 = new QLabel(Pasek);
    Pasek_panel0->setMinimumWidth(50);
    Pasek->addWidget(Pasek_panel0);
    layout->addWidget(Pasek);

    Poczatek = Dodaj_przycisk("Poczatek", QStringLiteral("Na początek"));
    Wstecz = Dodaj_przycisk("Wstecz", QStringLiteral("Do tyłu"));
    Naprzod = Dodaj_przycisk("Naprzod", QStringLiteral("Do przodu"));
    Koniec = Dodaj_przycisk("Koniec", QStringLiteral("Na koniec"));
    navigationAt_ = toolbar_->indexOf(Poczatek);

    ui::connectGuarded(Poczatek, &QToolButton::clicked, this, [this](bool) { PoczatekClick(); });
    ui::connectGuarded(Wstecz, &QToolButton::clicked, this, [this](bool) { WsteczClick(); });
    ui::connectGuarded(Naprzod, &QToolButton::clicked, this, [this](bool) { NaprzodClick(); });
    ui::connectGuarded(Koniec, &QToolButton::clicked, this, [this](bool) { KoniecClick(); });
    ui::connectGuarded(RxDBGrid1, &ui::DataGrid::titleClicked, this,
                       [this](const QString& pole) { RxDBGrid1TitleBtnClick(pole); });
    if (sortowanie_) RxDBGrid1->showSortText(*sortowanie_);
    // Rows are read while scrolling, where nothing may throw: the data set reports a failed read
    // and the list reopens after the scroll has returned.
    connect(
        &Query1, &data::DataSet::fetchFailed, this, [this] { msg::guarded([this] { Odnow_liste(); }); },
        Qt::QueuedConnection);
}

TLista::~TLista() { Wyrejestruj_okno_uprawnien(this); }

namespace {
// The picture store's glyph for a button; the hint text alone for buttons it has none for.
QIcon Ikona_przycisku(const QString& nazwa) {
    return TObrazki::Obrazek(nazwa == QLatin1String("Info_pb_re") ? QStringLiteral("Informuj_pobyt") : nazwa);
}
}  // namespace

QToolButton* TLista::Dodaj_przycisk(const QString& nazwa, const QString& podpowiedz) {
    auto* b = new QToolButton(Panel1);
    b->setObjectName(nazwa);
    b->setToolTip(podpowiedz);
    b->setAutoRaise(true);
    b->setText(podpowiedz);
    b->setIcon(Ikona_przycisku(nazwa));
    b->setIconSize(QSize(22, 22));
    if (b->icon().isNull()) {
        // No glyph: the hint as the button's text, the button as wide as the text.
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFixedHeight(35);
        b->setMinimumWidth(35);
    } else {
        b->setFixedSize(35, 35);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    // Own buttons go before the navigation buttons; those before the stretch.
    const int at = Koniec ? navigationAt_++ : toolbar_->count() - 1;
    toolbar_->insertWidget(at, b);
    return b;
}

void TLista::Otworz(const QString& select_from, const QString& warunki, const db::Params& wartosci,
                    const QString& lekki_select_from) {
    QString sql = select_from + " where ((" + warunki;
    if (filtr_) sql += filtr_->tekst();
    sql += ")";
    const bool lekki = !lekki_select_from.isEmpty() && (!filtr_ || filtr_->pusty());
    QString kolejnosc = klucz_;
    if (sortowanie_) {
        // The translation there and back leaves a field name in the sort text (document lists).
        if (Tlumacz_sortowanie) *sortowanie_ = Tlumacz_sortowanie(*sortowanie_);
        kolejnosc = *sortowanie_;
        if (Tlumacz_sortowanie) *sortowanie_ = Tlumacz_sortowanie(*sortowanie_);
    }
    Proc->IBTransaction1.ensureStarted();
    // One result column, either way: the list is read in pages. Other orders read plainly.
    static const QRegularExpression jedna_kolumna(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*( DESC)?$"));
    if (jedna_kolumna.match(kolejnosc).hasMatch()) {
        Query1.setList(sql, kolejnosc, klucz_);
        if (lekki) Query1.setLean(lekki_select_from + " where ((" + warunki + ")");
    } else
        Query1.setSql(sql + " order by " + kolejnosc);
    Query1.bind(wartosci);
    if (filtr_) Query1.bind(filtr_->wartosci());
    Query1.open();
    if (sortowanie_) RxDBGrid1->showSortText(*sortowanie_);
    Pasek_panel0->setText(filtr_ && !filtr_->pusty() ? Filtr_aktywny : QString());
}

void TLista::SzukajClick() {
    if (!Query1.isEmpty() && Pokaz_szukanie) Pokaz_szukanie();
}

bool TLista::Klucz(qint64& klucz) const {
    if (Query1.isEmpty() || Query1.currentRow() < 0) return false;
    klucz = Query1.asInt(klucz_);
    return true;
}

bool TLista::Idz_do(qint64 klucz) {
    if (Query1.locate(klucz_, klucz)) return true;
    Query1.first();
    return false;
}

void TLista::Przyciski() {
    const bool bof = Query1.bof();
    Poczatek->setEnabled(!bof);
    Wstecz->setEnabled(!bof);
    const bool eof = Query1.eof();
    Koniec->setEnabled(!eof);
    Naprzod->setEnabled(!eof);
}

void TLista::PoczatekClick() {
    Query1.first();
    Przyciski();
    Po_ruchu();
}

void TLista::WsteczClick() {
    Query1.prior();
    Przyciski();
    Po_ruchu();
}

void TLista::NaprzodClick() {
    Query1.next();
    Przyciski();
    Po_ruchu();
}

void TLista::KoniecClick() {
    Query1.last();
    Przyciski();
    Po_ruchu();
}

void TLista::Odnow_liste() {
    if (odnawianie_ || !Query1.cursorLost()) return;
    odnawianie_ = true;
    struct Koniec_odnawiania {
        bool& flaga;
        ~Koniec_odnawiania() { flaga = false; }
    } koniec{odnawianie_};
    qint64 klucz = 0;
    const bool mamy = Klucz(klucz);
    const int wiersze = Query1.fetchedRows();
    try {
        Odswiez();
    } catch (...) {
        // The connection is gone: an empty list rather than a stale cursor; the message follows.
        Query1.close();
        Przyciski();
        throw;
    }
    Query1.fetchMore(wiersze - Query1.fetchedRows());
    if (mamy)
        Idz_do(klucz);
    else
        Query1.first();
    Przyciski();
    Po_ruchu();
}

void TLista::RxDBGrid1TitleBtnClick(const QString& pole) {
    if (Query1.isEmpty() || !sortowanie_) return;
    qint64 klucz = 0;
    const bool mamy = Klucz(klucz);
    if (*sortowanie_ == pole)
        *sortowanie_ += " DESC";
    else
        *sortowanie_ = pole;
    Odswiez();
    if (mamy)
        Idz_do(klucz);
    else
        Query1.first();
    Przyciski();
}
