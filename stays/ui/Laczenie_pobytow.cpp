#include "stays/ui/Laczenie_pobytow.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Pole_kwoty.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "platform/ui/Guarded.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

TLaczenie_pb* Laczenie_pb = nullptr;

namespace {

QTableWidget* lista_pobytow(QWidget* parent) {
    auto* t = new QTableWidget(0, 5, parent);
    t->setHorizontalHeaderLabels({QStringLiteral("Nr pobytu"), QStringLiteral("Wynajął"), QStringLiteral("Zaliczka"),
                                  QStringLiteral("Pokoje"), QStringLiteral("Uwagi")});
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    return t;
}

void wypelnij(QTableWidget* t, const QList<Pobyt_do_laczenia>& l) {
    const int biezacy = t->currentRow() >= 0 && t->item(t->currentRow(), 0)
                            ? t->item(t->currentRow(), 0)->data(Qt::UserRole).toInt()
                            : 0;
    t->setRowCount(int(l.size()));
    int wiersz = 0;
    for (int i = 0; i < l.size(); ++i) {
        const Pobyt_do_laczenia& p = l[i];
        const QString komorki[] = {p.caly_nr, p.nazwa_go, p.zal.tekst().replace(QLatin1Char(','), QLatin1Char('.')),
                                   p.lista_pok, p.uwagi};
        for (int k = 0; k < 5; ++k) {
            auto* it = new QTableWidgetItem(komorki[k]);
            it->setData(Qt::UserRole, p.id_pb);
            if (k == 2) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->setItem(i, k, it);
        }
        if (p.id_pb == biezacy) wiersz = i;
    }
    if (!l.isEmpty()) t->setCurrentCell(wiersz, 0);
}

int wybrany(QTableWidget* t) {
    const int w = t->currentRow();
    return w >= 0 && t->item(w, 0) ? t->item(w, 0)->data(Qt::UserRole).toInt() : 0;
}

}  // namespace

TLaczenie_pb::TLaczenie_pb(QWidget* parent) : ui::Form(parent) {
    setObjectName("TPol");
    setWindowTitle(QStringLiteral("Łączenie pobytów"));

    auto* pobyty = new QGroupBox(QStringLiteral(" Pobyty "), this);
    auto* lp = new QGridLayout(pobyty);
    DBGrid1 = lista_pobytow(pobyty);
    DBGrid2 = lista_pobytow(pobyty);
    Dodaj = new QPushButton(QStringLiteral("^"), pobyty);
    Usun = new QPushButton(QStringLiteral("v"), pobyty);
    lp->addWidget(new QLabel(QStringLiteral("Pobyty wybrane"), pobyty), 0, 0);
    lp->addWidget(DBGrid1, 1, 0);
    auto* przenies = new QHBoxLayout;
    przenies->addWidget(Dodaj);
    przenies->addWidget(Usun);
    przenies->addStretch();
    lp->addLayout(przenies, 2, 0);
    lp->addWidget(new QLabel(QStringLiteral("Pobyty do wyboru"), pobyty), 3, 0);
    lp->addWidget(DBGrid2, 4, 0);

    auto tylko_odczyt = [this] {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        return e;
    };
    Label4 = new QLabel(this);
    Datownik1 = tylko_odczyt();
    Datownik2 = tylko_odczyt();
    Edit11 = tylko_odczyt();
    Wybor1 = new QComboBox(this);
    Wybor1->addItems(Metody_rozliczenia());
    Edit23 = new QLineEdit(this);
    Label6 = new QLabel(QStringLiteral("zł brutto"), this);
    auto spin = [this](int od, int do_) {
        auto* s = new QSpinBox(this);
        s->setRange(od, do_);
        return s;
    };
    CSpinEdit1 = spin(1, 9);
    CSpinEdit1->findChild<QLineEdit*>()->setReadOnly(true);
    CSpinEdit2 = spin(0, 9999);
    CSpinEdit3 = spin(0, 9999);
    Edit10 = tylko_odczyt();
    Memo1 = new QPlainTextEdit(this);
    Button1 = new QPushButton(QStringLiteral("&Połącz"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);

    auto grupa = [this](const QString& tytul, std::initializer_list<QWidget*> w) {
        auto* g = new QGroupBox(tytul, this);
        auto* l = new QHBoxLayout(g);
        for (QWidget* x : w) l->addWidget(x);
        return g;
    };
    auto* dane = new QGridLayout;
    dane->addWidget(grupa(QStringLiteral(" Nr pobytu podstawowego "), {Label4}), 0, 0);
    dane->addWidget(grupa(QStringLiteral(" Okres pobytu "),
                          {new QLabel(QStringLiteral("Od")), Datownik1, new QLabel(QStringLiteral("do")), Datownik2}),
                    0, 1);
    dane->addWidget(grupa(QStringLiteral(" Wynajmował "), {Edit11}), 1, 0, 1, 2);
    dane->addWidget(grupa(QStringLiteral(" Sposób rozliczenia "), {Wybor1, Edit23, Label6}), 2, 0, 1, 2);
    dane->addWidget(grupa(QStringLiteral(" Gr. cen "), {CSpinEdit1}), 3, 0);
    auto* osoby = new QHBoxLayout;
    osoby->addWidget(grupa(QStringLiteral(" Il.doros. "), {CSpinEdit2}));
    osoby->addWidget(grupa(QStringLiteral(" Il.dzieci "), {CSpinEdit3}));
    dane->addLayout(osoby, 3, 1);
    dane->addWidget(grupa(QStringLiteral(" Koszt pobytu "), {Edit10, new QLabel(QStringLiteral("zł"))}), 4, 0, 1, 2);
    dane->addWidget(grupa(QStringLiteral(" Uwagi "), {Memo1}), 5, 0, 1, 2);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    auto* gora = new QHBoxLayout;
    gora->addWidget(pobyty);
    gora->addLayout(dane);
    l->addLayout(gora);
    l->addLayout(przyciski);

    ui::connectGuarded(Dodaj, &QPushButton::clicked, this, [this](bool) { DodajClick(); });
    ui::connectGuarded(Usun, &QPushButton::clicked, this, [this](bool) { UsunClick(); });
    ui::connectGuarded(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this](int, int) { DodajClick(); });
    ui::connectGuarded(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int) { UsunClick(); });
    ui::connectGuarded(Wybor1, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!wypelnia_) Zmiana_spos();
    });
    ui::connectGuarded(Edit23, &QLineEdit::editingFinished, this, [this] {
        if (!wypelnia_) Zmiana_osnoc();
    });
    for (QSpinBox* s : {CSpinEdit2, CSpinEdit3})
        ui::connectGuarded(s, &QSpinBox::valueChanged, this, [this](int) {
            if (!wypelnia_) Zmiana_ilosci();
        });
    ui::connectGuarded(CSpinEdit1, &QSpinBox::valueChanged, this, [this](int) {
        if (!wypelnia_) Zmiana_gr_cen();
    });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TLaczenie_pb::Pokaz(int id_pb) {
    const Funkcje_pobytu f = Funkcje_pobytu::Z_ustawien();
    Wynik_akcji([&](Stanowisko& st) { Model.Otworz(st, id_pb, f); });
    Wybrany_pobyt = id_pb;
    const Dane_pobytu& p = Model.Podstawowy();
    wypelnia_ = true;
    Label4->setText(p.caly_nr);
    Datownik1->setText(p.data_roz);
    Datownik2->setText(p.data_zak);
    Edit11->setText(p.nazwa_go);
    Memo1->setPlainText(p.uwagi);
    DBGrid1->setRowCount(0);
    DBGrid2->setRowCount(0);
    wypelnia_ = false;
    pokaz_listy();
    pokaz_koszt();
    show();
    raise();
    Button1->setFocus();
}

void TLaczenie_pb::pokaz_listy() {
    QList<Pobyt_do_laczenia> w, d;
    Wynik_akcji([&](Stanowisko& st) {
        w = Model.Lista_wybranych(st);
        d = Model.Lista_do_wyboru(st);
    });
    wypelnij(DBGrid1, w);
    wypelnij(DBGrid2, d);
}

void TLaczenie_pb::pokaz_koszt() {
    wypelnia_ = true;
    const Czesc_pobytu& c = Model.Czesc();
    Wybor1->setCurrentText(c.metoda);
    const bool z_cena = Metoda_z_cena(c.metoda);
    Edit23->setText(z_cena ? c.cena.tekst() : QStringLiteral("0,00"));
    Edit23->setEnabled(z_cena);
    Label6->setEnabled(z_cena);
    CSpinEdit1->setValue(c.gr_cen);
    CSpinEdit2->setValue(c.ilosc);
    CSpinEdit3->setValue(c.ilosc_d);
    Edit10->setText(c.koszt().tekst());
    wypelnia_ = false;
}

void TLaczenie_pb::DodajClick() {
    const int id = wybrany(DBGrid2);
    if (!id) return;
    Wynik_akcji([&](Stanowisko& st) { Model.Dodaj(st, id); });
    pokaz_listy();
    pokaz_koszt();
}

void TLaczenie_pb::UsunClick() {
    const int id = wybrany(DBGrid1);
    if (!id) return;
    Wynik_akcji([&](Stanowisko& st) { Model.Usun(st, id); });
    pokaz_listy();
    pokaz_koszt();
}

void TLaczenie_pb::Zmiana_spos() {
    Model.Czesc().metoda = Wybor1->currentText();
    Wynik_akcji([&](Stanowisko& st) { Model.Przelicz(st); });
    pokaz_koszt();
}

void TLaczenie_pb::Zmiana_osnoc() {
    Model.Czesc().cena = Kwota_pola(Edit23->text());
    if (Metoda_z_cena(Model.Czesc().metoda)) Wynik_akcji([&](Stanowisko& st) { Model.Przelicz(st); });
    pokaz_koszt();
}

void TLaczenie_pb::Zmiana_ilosci() {
    Model.Czesc().ilosc = CSpinEdit2->value();
    Model.Czesc().ilosc_d = CSpinEdit3->value();
    if (Kod_rozliczenia(Model.Czesc().metoda) == "T") Wynik_akcji([&](Stanowisko& st) { Model.Przelicz(st); });
    pokaz_koszt();
}

void TLaczenie_pb::Zmiana_gr_cen() {
    Model.Czesc().gr_cen = CSpinEdit1->value();
    if (Kod_rozliczenia(Model.Czesc().metoda) == "N") Wynik_akcji([&](Stanowisko& st) { Model.Przelicz(st); });
    pokaz_koszt();
}

void TLaczenie_pb::Button1Click() {
    const QString uwagi = Memo1->toPlainText();
    Wynik_akcji([&](Stanowisko& st) { Model.Polacz(st, uwagi); });
    close();
}

void TLaczenie_pb::closeEvent(QCloseEvent* event) {
    Wybrany_pobyt = 0;
    ui::Form::closeEvent(event);
}
