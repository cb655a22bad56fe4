/*
 * Produces the two pages of the KT-1 report for a chosen month, for preview or print, and also the
 * empty form. strona_1 and strona_2 each read the year and month, cover the window with the busy
 * panel, compute in the work area obszar_ and return a laid-out document. Pokaz must run first,
 * since it takes the work area and fills the month list. The blank form skips all of this and lays
 * out default-constructed pages.
 */
#include "reports/ui/Raport_kt1.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/ui/Drukowanie.h"
#include "core/ui/Obrazki.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "platform/report/ui/Preview.h"
#include "platform/report/ui/Print.h"
#include "platform/ui/Guarded.h"
#include "reports/Druk_kt1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

TKt1* Kt1 = nullptr;

namespace {

// The busy panel while a page is computed, painted before the work blocks the window. It stands
// over the window's middle, outside its layout: the window keeps its size when it comes and goes.
class Zajetosc {
public:
    // Centres the panel over its parent and gets it onto the screen at once. The panel is never
    // wider than the window: in a window 300 wide, a panel of 240 starts at x = 30, while one of
    // 340 is cut to 300 and starts at 0.
    explicit Zajetosc(QFrame* panel) : panel_(panel) {
        panel_->adjustSize();
        const QWidget* okno = panel_->parentWidget();
        panel_->resize(std::min(panel_->width(), okno->width()), panel_->height());
        panel_->move((okno->width() - panel_->width()) / 2, (okno->height() - panel_->height()) / 2);
        panel_->show();
        panel_->raise();
        // The coming calculation keeps the event loop from running, so a panel that was merely
        // shown would not be drawn until the work is over.
        panel_->repaint();
        // Lets pending window events through but holds back user input, so a click made now cannot
        // start a second calculation inside this one.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Hiding in the destructor also covers leaving by an exception, so the panel cannot stay over
    // the window after a failed calculation.
    ~Zajetosc() { panel_->hide(); }
    Zajetosc(const Zajetosc&) = delete;
    Zajetosc& operator=(const Zajetosc&) = delete;

private:
    QFrame* panel_;
};

}  // namespace

TKt1::TKt1(QWidget* parent) : TOkno_raportu(parent) {
    setObjectName(QStringLiteral("TKt1"));
    setWindowTitle(QStringLiteral("Sprawozdanie KT-1 dla GUS-u"));
    Label1 = new QLabel(QStringLiteral("Rok:"), this);
    CSpinEdit1 = new QSpinBox(this);
    CSpinEdit1->setRange(2001, QDate::currentDate().year());
    Label2 = new QLabel(QStringLiteral("Miesiąc:"), this);
    Wybor1 = new QComboBox(this);
    Wybor1->setObjectName(QStringLiteral("Wybor1"));
    Button2 = new QPushButton(QStringLiteral("&Podgląd str.1"), this);
    Button4 = new QPushButton(QStringLiteral("P&odgląd str.2"), this);
    Button1 = new QPushButton(QStringLiteral("&Drukuj"), this);
    Button1->setDefault(true);
    Button5 = new QPushButton(QStringLiteral("Drukuj &czysty"), this);
    Button3 = new QPushButton(QStringLiteral("&Zamknij"), this);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    // Gives the panel an opaque background; the controls it stands over would otherwise show
    // through.
    Panel1->setAutoFillBackground(true);
    auto* napis = new QLabel(QStringLiteral("           Trwają obliczenia..."), Panel1);
    QFont f = napis->font();
    f.setPixelSize(16);
    napis->setFont(f);
    napis->setStyleSheet(QStringLiteral("color: red"));
    auto* pz = new QHBoxLayout(Panel1);
    pz->addWidget(TObrazki::Zegar(Panel1));
    pz->addWidget(napis);
    // A child widget appears together with its window unless it is hidden explicitly.
    Panel1->hide();

    auto* g = new QGridLayout;
    g->addWidget(Label1, 0, 0);
    g->addWidget(CSpinEdit1, 0, 1);
    g->addWidget(Label2, 1, 0);
    g->addWidget(Wybor1, 1, 1);
    auto* p = new QGridLayout;
    p->addWidget(Button2, 0, 0);
    p->addWidget(Button4, 0, 1);
    p->addWidget(Button1, 1, 0);
    p->addWidget(Button5, 1, 1);
    p->addWidget(Button3, 2, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(p);
    setTabOrder(CSpinEdit1, Wybor1);

    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
    ui::connectGuarded(Button4, &QPushButton::clicked, this, [this](bool) { Button4Click(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button5, &QPushButton::clicked, this, [this](bool) { Button5Click(); });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TKt1::Pokaz(const QDate& dzis) {
    obszar_.Wez();
    Panel1->hide();
    // The maximum has to be raised before the value is set, because a spin box clamps to its
    // range: with a maximum of 2024, setting 2025 would give 2024. The lower bound of 2001 keeps
    // the range valid even if the clock is set to an earlier year.
    CSpinEdit1->setMaximum(std::max(2001, dzis.year()));
    CSpinEdit1->setValue(dzis.year());
    Wybor1->clear();
    // Entry 0 of Nazwy_miesiecy is skipped, so list positions run from 0 for January: March, month
    // 3, is selected as index 2.
    Wybor1->addItems(Nazwy_miesiecy.mid(1));
    Wybor1->setCurrentIndex(dzis.month() - 1);
    show();
    raise();
    Button1->setFocus();
}

int TKt1::Rok() const { return CSpinEdit1->value(); }

int TKt1::Miesiac() const { return Numer_miesiaca(Wybor1->currentText()); }

report::Document TKt1::strona_1() {
    const int rok = Rok(), miesiac = Miesiac();
    // Lives until the function returns, so the panel covers both the reading and the layout and is
    // gone before the caller opens the preview or prints.
    Zajetosc z(Panel1);
    const Strona_1_kt1 s = Wynik_akcji(obszar_, [&](Stanowisko& st) { return Wypelnij_strone_1(st, rok, miesiac); });
    return Uloz_wydruk([&] { return Kt1_strona_1(s); });
}

report::Document TKt1::strona_2() {
    const int rok = Rok(), miesiac = Miesiac();
    Zajetosc z(Panel1);
    const Strona_2_kt1 s = Wynik_akcji(obszar_, [&](Stanowisko& st) { return Oblicz_strone_2(st, rok, miesiac); });
    return Uloz_wydruk([&] { return Kt1_strona_2(s); });
}

void TKt1::Button2Click() {
    const report::Document d = strona_1();
    if (Podglad) Podglad(d);
}

void TKt1::Button4Click() {
    const report::Document d = strona_2();
    if (Podglad) Podglad(d);
}

void TKt1::Button1Click() {
    // Each arg() fills the lowest placeholder left, so %3 stays open for the page number. For
    // March 2024 the name becomes KT-1_2024-03_str%3.pdf here and KT-1_2024-03_str1.pdf for the
    // first page.
    const QString plik = QStringLiteral("KT-1_%1-%2_str%3.pdf").arg(Rok()).arg(Miesiac(), 2, 10, QChar('0'));
    const report::Document d1 = strona_1();
    if (Drukuj) Drukuj(d1, plik.arg(1));
    // Page 2 is computed only after page 1 has been handed to the printer, so a failure here
    // leaves page 1 already printed.
    const report::Document d2 = strona_2();
    if (Drukuj) Drukuj(d2, plik.arg(2));
}

void TKt1::Button5Click() {
    // Both blank pages are laid out before either is printed. No database action takes place, so
    // neither the work area nor the busy panel is needed.
    const report::Document d1 = Uloz_wydruk([] { return Kt1_strona_1(Strona_1_kt1{}); });
    const report::Document d2 = Uloz_wydruk([] { return Kt1_strona_2(Strona_2_kt1{}); });
    if (Drukuj) Drukuj(d1, QStringLiteral("KT-1_czysty_str1.pdf"));
    if (Drukuj) Drukuj(d2, QStringLiteral("KT-1_czysty_str2.pdf"));
}
