#include "documents/ui/Okno_zawartosc.h"

#include "core/Wartosci_okien.h"
#include "core/ui/Pole_kwoty.h"
#include "core/ui/Uprawnienia.h"
#include "platform/ui/Guarded.h"
#include "stock/ui/Okno_ceny.h"

#include <QAction>
#include <QCloseEvent>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TZawart* Zawart = nullptr;
TIlosciownik* Ilosciownik = nullptr;
TUpust* Upust = nullptr;
TUwagi* Uwagi = nullptr;

namespace {

enum Kolumna { kUkryta, kLp, kNazwa, kIlosc, kJm, kCena, kVat, kUpust, kWartosc, kF, kUwagi, kKolumn };

QString liczba(double v) { return Tekst_ilosci(v); }

}  // namespace

TZawart::TZawart(QWidget* parent) : ui::Form(parent) {
    setObjectName("TZawart");
    setWindowTitle(QStringLiteral("Zawartość"));
    resize(760, 380);
    auto* v = new QVBoxLayout(this);
    auto* pasek = new QHBoxLayout;
    QFont gruby = font();
    gruby.setBold(true);
    const struct {
        const char* tekst;
        const char* podpowiedz;
        const char* menu;
    } przyciski[8] = {
        {"&Towar", "Wybierz towar", "Dodaj &towar"},
        {"&Usługa", "Wybierz usługę", "Dodaj &usługę"},
        {"&Ilość", "Zmień ilość", "Zmień &ilość"},
        {"Zmiana &ceny", "Zmień cenę", "Zmiana &ceny"},
        {"U&pust", "Upust dla pozycji", "U&pust do pozycji"},
        {"U&suń", "Usuń pozycję", "U&suń pozycję"},
        {"U&wagi", "", "U&wagi"},
        {"&F", "Zaznacz pozycje już wydrukowane na urządzeniu fiskalnym", "&Fiskalizacja pozycji"},
    };
    PopupMenu1 = new QMenu(this);
    for (int i = 0; i < 8; ++i) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf8(przyciski[i].tekst));
        b->setToolTip(QString::fromUtf8(przyciski[i].podpowiedz));
        b->setAutoRaise(true);
        b->setFont(gruby);
        pasek->addWidget(b);
        SpeedButton[i] = b;
        Pozycja_menu[i] = PopupMenu1->addAction(QString::fromUtf8(przyciski[i].menu));
    }
    SpeedButton[7]->setStyleSheet(QStringLiteral("color: red"));
    pasek->addStretch();
    v->addLayout(pasek);

    Siatka = new QTableWidget(0, kKolumn, this);
    Siatka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Siatka->setSelectionBehavior(QAbstractItemView::SelectRows);
    Siatka->setSelectionMode(QAbstractItemView::SingleSelection);
    Siatka->setAlternatingRowColors(true);
    Siatka->setStyleSheet(
        QStringLiteral("QTableWidget { alternate-background-color: #f1f1f1; background: white; "
                       "selection-background-color: #000080; selection-color: white; }"));
    Siatka->verticalHeader()->hide();
    Siatka->setHorizontalHeaderLabels({QString(), QStringLiteral("Lp."), QStringLiteral("Nazwa tow./usł."),
                                       QStringLiteral("Ilość"), QStringLiteral("J.m."), QStringLiteral("Cena b."),
                                       QStringLiteral("Vat"), QStringLiteral("Up.[%]"), QStringLiteral("Wart.brutto"),
                                       QString(), QStringLiteral("Uwagi do pozycji")});
    auto* f = new QTableWidgetItem(QStringLiteral("F"));
    f->setForeground(Qt::red);
    f->setFont(gruby);
    Siatka->setHorizontalHeaderItem(kF, f);
    Siatka->setColumnHidden(kUkryta, true);
    Siatka->horizontalHeader()->setMinimumSectionSize(24);
    Siatka->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Siatka, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Siatka->viewport()->mapToGlobal(p)); });
    v->addWidget(Siatka, 1);

    auto* dol = new QHBoxLayout;
    auto* wartosc = new QGroupBox(QStringLiteral(" Wartość "), this);
    auto* w = new QHBoxLayout(wartosc);
    Label2 = new QLabel(QStringLiteral("0,00"), wartosc);
    Label5 = new QLabel(QStringLiteral("0,00"), wartosc);
    w->addWidget(new QLabel(QStringLiteral("Netto:"), wartosc));
    w->addWidget(Label2);
    w->addWidget(new QLabel(QStringLiteral("zł"), wartosc));
    w->addSpacing(20);
    w->addWidget(new QLabel(QStringLiteral("Brutto:"), wartosc));
    w->addWidget(Label5);
    w->addWidget(new QLabel(QStringLiteral("zł"), wartosc));
    dol->addWidget(wartosc);
    dol->addStretch();
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    dol->addWidget(Button1);
    v->addLayout(dol);

    void (TZawart::*obsluga[8])() = {&TZawart::TowarClick, &TZawart::UslugaClick, &TZawart::IloscClick,
                                     &TZawart::CenaClick,  &TZawart::UpustClick,  &TZawart::UsunClick,
                                     &TZawart::UwagiClick, &TZawart::FClick};
    for (int i = 0; i < 8; ++i) {
        const auto h = obsluga[i];
        ui::connectGuarded(SpeedButton[i], &QToolButton::clicked, this, [this, h](bool) { (this->*h)(); });
        ui::connectGuarded(Pozycja_menu[i], &QAction::triggered, this, [this, h](bool) { (this->*h)(); });
    }
    ui::connectGuarded(Siatka, &QTableWidget::cellDoubleClicked, this, [this](int, int) { Dwuklik(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    wypelnij(0);
}

void TZawart::Otworz(int tag, const QString& nr, int sposob_dokumentu, const QString& obszar, bool pokaz) {
    setWindowTitle(Podpis_zawartosci(tag, nr));
    Tag = tag;
    Model.Tag = tag;
    Model.obszar = obszar;
    Sposob_liczenia_zaw = Sposob_liczenia_dla(tag, sposob_dokumentu);
    Ustaw_kolumny_cen(Sposob_liczenia_zaw);
    odblokuj();
    Odswiez_zawartosc();
    const Tryb_zawartosci* t = Tryb_zawartosci_dla(tag);
    if (t && t->tylko_odczyt) Blokuj_zawartosc();
    if (!pokaz) return;
    centre();
    show();
    raise();
}

void TZawart::Ustaw_kolumny_cen(int tryb) {
    tryb_cen_ = tryb == 1 ? 1 : 2;
    Siatka->horizontalHeaderItem(kCena)->setText(tryb_cen_ == 1 ? QStringLiteral("Cena n.")
                                                                : QStringLiteral("Cena b."));
    Siatka->horizontalHeaderItem(kWartosc)->setText(tryb_cen_ == 1 ? QStringLiteral("Wart.netto")
                                                                   : QStringLiteral("Wart.brutto"));
    wypelnij(Biezaca_pozycja());
}

void TZawart::Odswiez_zawartosc() {
    if (Sposob_liczenia_zaw != 1 && Sposob_liczenia_zaw != 2) Sposob_liczenia_zaw = 2;
    const Tryb_zawartosci* t = Tryb_zawartosci_dla(Model.Tag);
    const QString strona = t ? t->strona : QStringLiteral("C");
    const int sposob = Sposob_liczenia_zaw;
    const int biezaca = Biezaca_pozycja();
    Akcja([&](Stanowisko& st) {
        Model.pozycje = Pozycje_zawartosci(st, strona);
        Model.sumy = Sumy_zawartosci_obszaru(st, sposob, strona);
    });
    Label2->setText(Tekst_kwoty(Model.sumy.netto));
    Label5->setText(Tekst_kwoty(Model.sumy.brutto));
    wypelnij(biezaca);
}

void TZawart::wypelnij(int nr_poz) {
    Siatka->setRowCount(int(Model.pozycje.size()));
    const auto prawo = Qt::AlignRight | Qt::AlignVCenter;
    int wiersz = -1;
    for (int r = 0; r < int(Model.pozycje.size()); ++r) {
        const Pozycja_zawartosci& p = Model.pozycje[size_t(r)];
        const bool netto = tryb_cen_ == 1;
        const QString teksty[kKolumn] = {QString::number(p.nr_poz),
                                         QString::number(p.nr_poz),
                                         p.nazwa,
                                         liczba(p.ilosc),
                                         p.jm,
                                         Tekst_kwoty(netto ? p.cena_jn : p.cena_jb),
                                         liczba(p.vat_p),
                                         liczba(p.upust_p),
                                         Tekst_kwoty(netto ? p.wart_nu : p.wart_bu),
                                         p.f,
                                         p.uwagi};
        for (int c = 0; c < kKolumn; ++c) {
            auto* it = new QTableWidgetItem(teksty[c]);
            if (c == kIlosc || c == kCena || c == kVat || c == kUpust || c == kWartosc) it->setTextAlignment(prawo);
            if (c == kF) it->setTextAlignment(Qt::AlignCenter);
            Siatka->setItem(r, c, it);
        }
        if (p.nr_poz == nr_poz) wiersz = r;
    }
    // Titles and texts whole; the name gets room for a long one.
    Siatka->resizeColumnsToContents();
    Siatka->setColumnWidth(kNazwa, std::max(Siatka->columnWidth(kNazwa), 200));
    if (wiersz < 0 && Siatka->rowCount() > 0) wiersz = 0;
    if (wiersz >= 0) Siatka->selectRow(wiersz);
}

int TZawart::Biezaca_pozycja() const {
    const int r = Siatka->currentRow();
    if (r < 0 || r >= int(Model.pozycje.size())) return 0;
    return Model.pozycje[size_t(r)].nr_poz;
}

void TZawart::Na_ostatnia() {
    if (Siatka->rowCount() > 0) Siatka->selectRow(Siatka->rowCount() - 1);
}

void TZawart::Blokuj_zawartosc() {
    for (int i = 0; i < 8; ++i) {
        SpeedButton[i]->setEnabled(false);
        Pozycja_menu[i]->setEnabled(false);
    }
}

void TZawart::odblokuj() {
    for (int i = 0; i < 8; ++i) {
        SpeedButton[i]->setEnabled(true);
        Pozycja_menu[i]->setEnabled(true);
    }
    // The pickers come from the goods windows; until they are joined their buttons wait.
    const bool towary = bool(Pokaz_towary), uslugi = bool(Pokaz_uslugi);
    SpeedButton[0]->setEnabled(towary);
    Pozycja_menu[0]->setEnabled(towary);
    SpeedButton[1]->setEnabled(uslugi);
    Pozycja_menu[1]->setEnabled(uslugi);
    SpeedButton[0]->setToolTip(towary ? QStringLiteral("Wybierz towar") : Tekst_niedostepne);
    SpeedButton[1]->setToolTip(uslugi ? QStringLiteral("Wybierz usługę") : Tekst_niedostepne);
}

void TZawart::Przelicz_zawartosc_od_netto() {
    Akcja([](Stanowisko& st) { Przelicz_zawartosc(st, 1); });
}

void TZawart::Przelicz_zawartosc_od_brutto() {
    Akcja([](Stanowisko& st) { Przelicz_zawartosc(st, 2); });
}

void TZawart::TowarClick() {
    if (Pokaz_towary) Pokaz_towary(Ceny_zakupu_dla(Tag));
}

void TZawart::UslugaClick() {
    if (Pokaz_uslugi) Pokaz_uslugi();
}

void TZawart::IloscClick() {
    const int nr = Biezaca_pozycja();
    if (!nr || !Ilosciownik) return;
    Ilosciownik->Tag = 2;
    Ilosciownik->Nr_pozycji = nr;
    Ilosciownik->Edit1->setText(liczba(Model.pozycje[size_t(Siatka->currentRow())].ilosc));
    Ilosciownik->Edit1->selectAll();
    Ilosciownik->show();
    Ilosciownik->raise();
    Ilosciownik->Edit1->setFocus();
}

void TZawart::UpustClick() {
    const int nr = Biezaca_pozycja();
    if (!nr || !Upust) return;
    Upust->Tag = 1;
    Upust->Nr_pozycji = nr;
    Upust->Edit1->setText(liczba(Model.pozycje[size_t(Siatka->currentRow())].upust_p));
    Upust->show();
    Upust->raise();
    Upust->Edit1->setFocus();
}

void TZawart::CenaClick() {
    const int nr = Biezaca_pozycja();
    if (!nr || !Ceny) return;
    const Dane_ceny d = Akcja([nr](Stanowisko& st) { return Dane_do_zmiany_ceny(st, nr); });
    Ceny_linii c;
    c.ost_zak_n = d.ost_zak_n;
    c.ost_zak_b = d.ost_zak_b;
    c.ost_sp_n = d.ost_sp_n;
    c.ost_sp_b = d.ost_sp_b;
    c.zak_n = d.zak_n;
    c.zak_b = d.zak_b;
    c.sp_n = d.sp_n;
    c.sp_b = d.sp_b;
    c.kod_vat = d.kod_vat;
    c.vat_p = d.vat_p;
    c.cena_jn = d.cena_jn;
    const Strona_ceny strona = Strona_ceny_dla(Tag);
    c.strona = int(strona);
    Ceny->Otworz_pozycje(c, [this, nr, strona](Kwota n, Kwota b) {
        const int sposob = Sposob_liczenia_zaw;
        Akcja([&](Stanowisko& st) { Ustaw_cene(st, nr, n, b, strona, sposob); });
        Odswiez_zawartosc();
    });
}

void TZawart::UsunClick() {
    const int nr = Biezaca_pozycja();
    if (!nr) return;
    Akcja([nr](Stanowisko& st) { Usun_pozycje_zawartosci(st, nr); });
    Odswiez_zawartosc();
}

void TZawart::UwagiClick() {
    const int nr = Biezaca_pozycja();
    if (!nr || !Uwagi) return;
    Uwagi->Nr_pozycji = nr;
    Uwagi->Edit1->setText(Model.pozycje[size_t(Siatka->currentRow())].uwagi);
    Uwagi->show();
    Uwagi->raise();
    Uwagi->Edit1->setFocus();
}

void TZawart::FClick() {
    const int nr = Biezaca_pozycja();
    if (!nr) return;
    Akcja([nr](Stanowisko& st) { Przelacz_znak_fiskalny(st, nr); });
    Odswiez_zawartosc();
    Na_ostatnia();
}

void TZawart::Dwuklik() {
    const int nr = Biezaca_pozycja();
    if (!nr || (Tag != 31 && Tag != 32)) return;
    const int tag = Tag;
    Akcja([nr, tag](Stanowisko& st) { Przenies_pozycje_podzialu(st, nr, tag); });
    Odswiez_zawartosc();
}

void TZawart::Button1Click() {
    if (isVisible())
        close();
    else
        Zamknij();
}

void TZawart::Zamknij() {
    const Tryb_zawartosci* t = Tryb_zawartosci_dla(Tag);
    if (t) {
        auto it = Odbiorcy.find(Tag);
        if (it != Odbiorcy.end() && it->second)
            it->second->Zamknieta_zawartosc(Tag, Model.sumy.netto, Model.sumy.brutto);
        if (t->odblokuj) odblokuj();
    }
    Tag = 0;
    Model.Tag = 0;
}

void TZawart::closeEvent(QCloseEvent* e) {
    Zamknij();
    ui::Form::closeEvent(e);
}

// ------------------------------------------------------------------ quantity, discount, note

namespace {
QLineEdit* pole(QWidget* okno, const QString& opis, int szerokosc, QPushButton*& ok, QLayout*& uklad) {
    auto* v = new QVBoxLayout(okno);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(opis, okno));
    auto* e = new QLineEdit(okno);
    e->setFixedWidth(szerokosc);
    h->addWidget(e);
    v->addLayout(h);
    ok = new QPushButton(QStringLiteral("&OK"), okno);
    ok->setDefault(true);
    v->addWidget(ok, 0, Qt::AlignHCenter);
    uklad = h;
    return e;
}

// The line changed: the editor shows it and its new totals.
void odswiez_edytor() {
    if (Zawart) Zawart->Odswiez_zawartosc();
}
}  // namespace

TIlosciownik::TIlosciownik(QWidget* parent) : ui::Form(parent) {
    setObjectName("TIlosciownik");
    setWindowTitle(QStringLiteral("Ilość"));
    resize(234, 140);
    QLayout* h = nullptr;
    Edit1 = pole(this, QStringLiteral("Podaj ilość:"), 97, Button1, h);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
}

void TIlosciownik::Button1Click() {
    // The number first, whatever the mode: a text that is none stops here and writes nothing.
    const double ilosc = Liczba_z_tekstu(Edit1->text());
    if (Tag == 1 || Tag == 2) {
        const int nr = Nr_pozycji, sposob = Sposob_liczenia_zaw;
        Akcja_zawartosci([&](Stanowisko& st) { Ustaw_ilosc(st, nr, ilosc, sposob); });
        odswiez_edytor();
    }
    Tag = 0;
    if (isVisible())
        close();
    else
        Zamknij();
}

void TIlosciownik::Zamknij() {
    odswiez_edytor();
    if (Zawart) Zawart->Na_ostatnia();
}

void TIlosciownik::closeEvent(QCloseEvent* e) {
    Zamknij();
    ui::Form::closeEvent(e);
}

TUpust::TUpust(QWidget* parent) : ui::Form(parent) {
    setObjectName("TUpust");
    setWindowTitle(QStringLiteral("Upust procentowy do pozycji"));
    resize(282, 141);
    QLayout* h = nullptr;
    Edit1 = pole(this, QStringLiteral("Podaj wielkość upustu:"), 49, Button1, h);
    static_cast<QHBoxLayout*>(h)->addWidget(new QLabel(QStringLiteral("%"), this));
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
}

void TUpust::Button1Click() {
    const double upust = Liczba_z_tekstu(Edit1->text(), 2);
    if (Tag == 1) {
        const int nr = Nr_pozycji, sposob = Sposob_liczenia_zaw;
        Akcja_zawartosci([&](Stanowisko& st) { Ustaw_upust(st, nr, upust, sposob); });
        odswiez_edytor();
    }
    Tag = 0;
    if (isVisible())
        close();
    else
        Zamknij();
}

void TUpust::Zamknij() { odswiez_edytor(); }

void TUpust::closeEvent(QCloseEvent* e) {
    Zamknij();
    ui::Form::closeEvent(e);
}

TUwagi::TUwagi(QWidget* parent) : ui::Form(parent) {
    setObjectName("TUwagi");
    setWindowTitle(QStringLiteral("Uwagi"));
    resize(403, 124);
    QLayout* h = nullptr;
    Edit1 = pole(this, QStringLiteral("Uwagi:"), 300, Button1, h);
    Edit1->setMaxLength(40);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
}

void TUwagi::Button1Click() {
    const int nr = Nr_pozycji;
    const QString tekst = Edit1->text();
    Akcja_zawartosci([&](Stanowisko& st) { Ustaw_uwagi(st, nr, tekst); });
    odswiez_edytor();
    if (Zawart) Zawart->Na_ostatnia();
    close();
}
