#include "stays/ui/Podzial_pobytu.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Pole_kwoty.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "platform/ui/Guarded.h"

#include <QCheckBox>
#include <QCloseEvent>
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

TPodzial_pb* Podzial_pb = nullptr;

using Strona = Podzial_pobytu::Strona;

TZawartosc_podzialu::TZawartosc_podzialu(QWidget* parent) : ui::Form(parent) {
    setObjectName("TZawartosc_podzialu");
    Lista = new QListWidget(this);
    Button1 = new QPushButton(QStringLiteral("&Zamknij"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Lista);
    l->addWidget(Button1, 0, Qt::AlignRight);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { close(); });
}

TPodzial_pb::TPodzial_pb(QWidget* parent) : ui::Form(parent) {
    setObjectName("TPodz");
    setWindowTitle(QStringLiteral("Dzielenie pobytu"));

    auto tylko_odczyt = [this] {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        return e;
    };
    Label4 = new QLabel(this);
    Datownik1 = tylko_odczyt();
    Datownik2 = tylko_odczyt();
    Edit11 = tylko_odczyt();
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    CB1 = new QCheckBox(QStringLiteral("Przepisz"), this);
    CB1->setChecked(true);

    auto* wspolne = new QGridLayout;
    auto* nr = new QGroupBox(QStringLiteral(" Nr obecnego pobytu "), this);
    (new QHBoxLayout(nr))->addWidget(Label4);
    auto* okres = new QGroupBox(QStringLiteral(" Okres pobytu "), this);
    auto* lo = new QHBoxLayout(okres);
    lo->addWidget(new QLabel(QStringLiteral("Od"), okres));
    lo->addWidget(Datownik1);
    lo->addWidget(new QLabel(QStringLiteral("do"), okres));
    lo->addWidget(Datownik2);
    auto* wyn = new QGroupBox(QStringLiteral(" Wynajmował "), this);
    (new QHBoxLayout(wyn))->addWidget(Edit11);
    auto* uw = new QGroupBox(QStringLiteral(" Uwagi "), this);
    auto* lu = new QVBoxLayout(uw);
    lu->addWidget(Memo1);
    lu->addWidget(CB1);
    wspolne->addWidget(nr, 0, 0);
    wspolne->addWidget(okres, 0, 1);
    wspolne->addWidget(wyn, 1, 0, 1, 2);
    wspolne->addWidget(uw, 2, 0, 1, 2);

    auto strona = [this](const QString& tytul, QListWidget*& grid, QPushButton*& przenies, const QString& strzalka,
                         QComboBox*& wybor, QLineEdit*& cena, QLabel*& zl, QSpinBox*& grupa, QSpinBox*& dorosli,
                         QSpinBox*& dzieci, QLineEdit*& koszt, QPushButton*& zawartosc, QPushButton*& wyz) {
        auto* g = new QGroupBox(tytul, this);
        auto* l = new QGridLayout(g);
        auto* pokoje = new QGroupBox(QStringLiteral(" Pokoje "), g);
        auto* lp = new QVBoxLayout(pokoje);
        grid = new QListWidget(pokoje);
        przenies = new QPushButton(strzalka, pokoje);
        lp->addWidget(grid);
        lp->addWidget(przenies);
        auto* spos = new QGroupBox(QStringLiteral(" Sposób rozliczenia "), g);
        auto* ls = new QHBoxLayout(spos);
        wybor = new QComboBox(spos);
        wybor->addItems(Metody_rozliczenia());
        cena = new QLineEdit(spos);
        zl = new QLabel(QStringLiteral("zł"), spos);
        ls->addWidget(wybor);
        ls->addWidget(cena);
        ls->addWidget(zl);
        auto spin = [g](int od, int do_) {
            auto* s = new QSpinBox(g);
            s->setRange(od, do_);
            return s;
        };
        grupa = spin(1, 9);
        grupa->findChild<QLineEdit*>()->setReadOnly(true);
        dorosli = spin(0, 999);
        dzieci = spin(0, 999);
        koszt = new QLineEdit(g);
        koszt->setReadOnly(true);
        zawartosc = new QPushButton(QStringLiteral("Zawartość"), g);
        wyz = new QPushButton(QStringLiteral("Wyżywienie"), g);
        l->addWidget(pokoje, 0, 0, 4, 1);
        l->addWidget(spos, 0, 1, 1, 3);
        l->addWidget(new QLabel(QStringLiteral(" Gr. cen "), g), 1, 1);
        l->addWidget(new QLabel(QStringLiteral(" Il.doros. "), g), 1, 2);
        l->addWidget(new QLabel(QStringLiteral(" Il.dzieci "), g), 1, 3);
        l->addWidget(grupa, 2, 1);
        l->addWidget(dorosli, 2, 2);
        l->addWidget(dzieci, 2, 3);
        auto* lk = new QHBoxLayout;
        lk->addWidget(new QLabel(QStringLiteral(" Koszt pobytu "), g));
        lk->addWidget(koszt);
        lk->addWidget(new QLabel(QStringLiteral("zł"), g));
        l->addLayout(lk, 3, 1, 1, 3);
        auto* lb = new QHBoxLayout;
        lb->addWidget(zawartosc);
        lb->addWidget(wyz);
        l->addLayout(lb, 4, 0, 1, 4);
        return g;
    };
    QGroupBox* obecny = strona(QStringLiteral("Pobyt obecny"), DBGrid1, Usun, QStringLiteral(">>"), Wybor1, Edit23,
                               Label6, CSpinEdit1, CSpinEdit2, CSpinEdit3, Edit10, Button3, Button4);
    QGroupBox* nowy = strona(QStringLiteral("Pobyt nowy"), DBGrid2, Dodaj, QStringLiteral("<<"), Wybor2, Edit24, Label7,
                             CSpinEdit4, CSpinEdit5, CSpinEdit6, Edit20, Button5, Button6);

    Button1 = new QPushButton(QStringLiteral("&Podziel"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto* strony = new QHBoxLayout;
    strony->addWidget(obecny);
    strony->addWidget(nowy);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(wspolne);
    l->addLayout(strony);
    l->addLayout(przyciski);

    Zawartosc = new TZawartosc_podzialu(this);
    Zawartosc->setWindowFlag(Qt::Window);
    ui::connectGuarded(Zawartosc->Lista, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) {
        const int nr_poz = i->data(Qt::UserRole).toInt();
        const Strona z = strona_zawartosci_;
        Wynik_akcji([&](Stanowisko& st) { Model.Przenies_pozycje(st, nr_poz, z); });
        pokaz_zawartosc();
        pokaz_strony();
    });

    ui::connectGuarded(Usun, &QPushButton::clicked, this, [this](bool) { UsunClick(); });
    ui::connectGuarded(Dodaj, &QPushButton::clicked, this, [this](bool) { DodajClick(); });
    ui::connectGuarded(DBGrid1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { UsunClick(); });
    ui::connectGuarded(DBGrid2, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { DodajClick(); });
    for (Strona s : {Podzial_pobytu::Obecny, Podzial_pobytu::Nowy}) {
        const bool n = s == Podzial_pobytu::Nowy;
        ui::connectGuarded(n ? Wybor2 : Wybor1, &QComboBox::currentIndexChanged, this, [this, s](int) {
            if (!wypelnia_) Zmiana_spos(s);
        });
        ui::connectGuarded(n ? Edit24 : Edit23, &QLineEdit::editingFinished, this, [this, s] {
            if (!wypelnia_) Zmiana_osnoc(s);
        });
        ui::connectGuarded(n ? CSpinEdit5 : CSpinEdit2, &QSpinBox::valueChanged, this, [this, s](int) {
            if (!wypelnia_) Zmiana_ilosci(s);
        });
        ui::connectGuarded(n ? CSpinEdit6 : CSpinEdit3, &QSpinBox::valueChanged, this, [this, s](int) {
            if (!wypelnia_) Zmiana_ilosci_d(s);
        });
        ui::connectGuarded(n ? CSpinEdit4 : CSpinEdit1, &QSpinBox::valueChanged, this, [this, s](int) {
            if (!wypelnia_) Zmiana_gr_cen(s);
        });
        ui::connectGuarded(n ? Button5 : Button3, &QPushButton::clicked, this, [this, s](bool) { Pokaz_zawartosc(s); });
        ui::connectGuarded(n ? Button6 : Button4, &QPushButton::clicked, this,
                           [this, s](bool) { Pokaz_wyzywienie(s); });
    }
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TPodzial_pb::Pokaz(int id_pb) {
    const QString dzis = Data_dzis();
    const Funkcje_pobytu f = Funkcje_pobytu::Z_ustawien();
    Wynik_akcji([&](Stanowisko& st) { Model.Otworz(st, id_pb, dzis, f); });
    otwarty_ = true;
    Wybrany_pobyt = id_pb;
    Tag = Model.Nr();
    const Dane_pobytu& p = Model.Pobyt();
    wypelnia_ = true;
    Label4->setText(p.caly_nr);
    Datownik1->setText(p.data_roz);
    Datownik2->setText(p.data_zak);
    Edit11->setText(p.nazwa_go);
    Memo1->setPlainText(p.uwagi);
    CB1->setChecked(true);
    wypelnia_ = false;
    pokaz_pokoje();
    pokaz_strony();
    show();
    raise();
    Button1->setFocus();
}

void TPodzial_pb::pokaz_pokoje() {
    QList<int> pokoje[2];
    Wynik_akcji([&](Stanowisko& st) {
        pokoje[0] = Model.Pokoje(st, Podzial_pobytu::Obecny);
        pokoje[1] = Model.Pokoje(st, Podzial_pobytu::Nowy);
    });
    QListWidget* gridy[2] = {DBGrid1, DBGrid2};
    for (int i = 0; i < 2; ++i) {
        const QString biezacy = gridy[i]->currentItem() ? gridy[i]->currentItem()->text() : QString();
        gridy[i]->clear();
        for (int nr : pokoje[i]) gridy[i]->addItem(QString::number(nr));
        const auto znalezione = gridy[i]->findItems(biezacy, Qt::MatchExactly);
        gridy[i]->setCurrentRow(znalezione.isEmpty() ? 0 : gridy[i]->row(znalezione.first()));
    }
}

void TPodzial_pb::pokaz_strony() {
    wypelnia_ = true;
    struct Kontrolki {
        QComboBox* wybor;
        QLineEdit* cena;
        QLabel* zl;
        QSpinBox *grupa, *dorosli, *dzieci;
        QLineEdit* koszt;
    };
    const Kontrolki k[2] = {{Wybor1, Edit23, Label6, CSpinEdit1, CSpinEdit2, CSpinEdit3, Edit10},
                            {Wybor2, Edit24, Label7, CSpinEdit4, CSpinEdit5, CSpinEdit6, Edit20}};
    for (Strona s : {Podzial_pobytu::Obecny, Podzial_pobytu::Nowy}) {
        const Czesc_pobytu& c = Model.Czesc(s);
        const Kontrolki& x = k[s];
        x.wybor->setCurrentText(c.metoda);
        const bool z_cena = Metoda_z_cena(c.metoda);
        x.cena->setText(z_cena ? c.cena.tekst() : QStringLiteral("0,00"));
        x.cena->setEnabled(z_cena);
        x.zl->setEnabled(z_cena);
        x.grupa->setValue(c.gr_cen);
        x.dorosli->setValue(c.ilosc);
        x.dzieci->setValue(c.ilosc_d);
        x.koszt->setText(c.koszt().tekst());
    }
    wypelnia_ = false;
}

void TPodzial_pb::przenies(QListWidget* z, Strona strona) {
    if (!z->currentItem()) return;
    const int nr_pok = z->currentItem()->text().toInt();
    const int wiersz = z->currentRow();
    // The source keeps its place: the room after the moved one, or the last.
    const QString nastepny = z->item(wiersz + 1) ? z->item(wiersz + 1)->text() : QString();
    Wynik_akcji([&](Stanowisko& st) { Model.Przenies_pokoj(st, nr_pok, strona); });
    if (!nastepny.isEmpty()) z->setCurrentRow(wiersz + 1);
    pokaz_pokoje();
    pokaz_strony();
}

void TPodzial_pb::UsunClick() { przenies(DBGrid1, Podzial_pobytu::Obecny); }
void TPodzial_pb::DodajClick() { przenies(DBGrid2, Podzial_pobytu::Nowy); }

void TPodzial_pb::Zmiana_spos(Strona s) {
    Model.Czesc(s).metoda = (s == Podzial_pobytu::Nowy ? Wybor2 : Wybor1)->currentText();
    Zmiana_kosztow();
}

void TPodzial_pb::Zmiana_osnoc(Strona s) {
    QLineEdit* e = s == Podzial_pobytu::Nowy ? Edit24 : Edit23;
    const Kwota cena = Kwota_pola(e->text());
    Model.Czesc(s).cena = cena;
    e->setText(cena.tekst());
    if (Metoda_z_cena(Model.Czesc(s).metoda)) Zmiana_kosztow();
}

void TPodzial_pb::Zmiana_ilosci(Strona s) {
    const int n = (s == Podzial_pobytu::Nowy ? CSpinEdit5 : CSpinEdit2)->value();
    Wynik_akcji([&](Stanowisko& st) { Model.Ustaw_doroslych(st, s, n); });
    pokaz_strony();
}

void TPodzial_pb::Zmiana_ilosci_d(Strona s) {
    const int n = (s == Podzial_pobytu::Nowy ? CSpinEdit6 : CSpinEdit3)->value();
    Wynik_akcji([&](Stanowisko& st) { Model.Ustaw_dzieci(st, s, n); });
    pokaz_strony();
}

void TPodzial_pb::Zmiana_gr_cen(Strona s) {
    Model.Czesc(s).gr_cen = (s == Podzial_pobytu::Nowy ? CSpinEdit4 : CSpinEdit1)->value();
    Zmiana_kosztow();
}

void TPodzial_pb::Zmiana_kosztow() {
    Wynik_akcji([&](Stanowisko& st) { Model.Przelicz(st); });
    pokaz_strony();
}

void TPodzial_pb::pokaz_zawartosc() {
    QList<Podzial_pobytu::Pozycja> pozycje;
    Wynik_akcji([&](Stanowisko& st) { pozycje = Model.Pozycje(st, strona_zawartosci_); });
    Zawartosc->Lista->clear();
    for (const auto& p : pozycje) {
        auto* i = new QListWidgetItem(QStringLiteral("%1. %2  %3").arg(p.nr_poz).arg(p.nazwa, p.wartosc.tekst()));
        i->setData(Qt::UserRole, p.nr_poz);
        Zawartosc->Lista->addItem(i);
    }
}

void TPodzial_pb::Pokaz_zawartosc(Strona s) {
    strona_zawartosci_ = s;
    Zawartosc->setWindowTitle(s == Podzial_pobytu::Nowy ? QStringLiteral("Zawartość nowego pobytu")
                                                        : QStringLiteral("Zawartość obecnego pobytu"));
    pokaz_zawartosc();
    Zawartosc->show();
    Zawartosc->raise();
}

void TPodzial_pb::Pokaz_wyzywienie(Strona s) {
    if (!Zawart_wyz) return;
    const bool n = s == Podzial_pobytu::Nowy;
    Zawart_wyz->Otworz(
        this, n ? 6 : 5, Model.Pobyt().data_roz, Model.Pobyt().data_zak,
        n ? QStringLiteral("Wyżywienie dla nowego pobytu") : QStringLiteral("Wyżywienie dla obecnego pobytu"),
        QStringLiteral("&Wylicz z pobytu"), 2);
}

void TPodzial_pb::Button1Click() {
    const bool przepisz = CB1->isChecked();
    Wynik_akcji([&](Stanowisko& st) { Model.Podziel(st, przepisz); });
    close();
}

void TPodzial_pb::closeEvent(QCloseEvent* event) {
    if (otwarty_) {
        otwarty_ = false;
        Wykonaj_akcje([this](Stanowisko& st) { Model.Zamknij(st); });
        Wybrany_pobyt = 0;
        Zawartosc->close();
    }
    ui::Form::closeEvent(event);
}
