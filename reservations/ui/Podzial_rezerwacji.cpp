#include "reservations/ui/Podzial_rezerwacji.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/ui/Pole_kwoty.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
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
#include <QToolButton>
#include <QVBoxLayout>

TPodzial_re* Podzial_re = nullptr;

namespace {

bool kalkulacja() { return Kalkulacja_wyzywienia == "T"; }

}  // namespace

TPodzial_re::TPodzial_re(QWidget* parent) : ui::Form(parent) {
    setObjectName("TPodzial_re");
    setWindowTitle(QStringLiteral("Podział rezerwacji"));
    auto ro = [this] {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        return e;
    };
    auto grupa = [this](const QString& tytul, QLayout* zawartosc) {
        auto* g = new QGroupBox(tytul, this);
        g->setLayout(zawartosc);
        return g;
    };
    auto spin = [this](int od, int do_) {
        auto* s = new QSpinBox(this);
        s->setRange(od, do_);
        s->setKeyboardTracking(false);
        return s;
    };

    Label4 = new QLabel(this);
    Datownik1 = ro(), Datownik2 = ro(), Edit11 = ro();
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    CB1 = new QCheckBox(QStringLiteral("Przepisz"), this);
    CB1->setChecked(true);
    DBGrid1 = new QListWidget(this);
    DBGrid2 = new QListWidget(this);
    Usun = new QToolButton(this);
    Usun->setText(QStringLiteral(">"));
    Dodaj = new QToolButton(this);
    Dodaj->setText(QStringLiteral("<"));
    Wybor1 = new QComboBox(this);
    Wybor2 = new QComboBox(this);
    for (QComboBox* c : {Wybor1, Wybor2}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->addItems(Metody_rozliczenia());
    }
    Edit23 = new QLineEdit(this);
    Edit24 = new QLineEdit(this);
    Label6 = new QLabel(QStringLiteral("zł"), this);
    Label7 = new QLabel(QStringLiteral("zł"), this);
    CSpinEdit1 = spin(1, 9), CSpinEdit4 = spin(1, 9);
    for (QSpinBox* s : {CSpinEdit1, CSpinEdit4}) s->findChild<QLineEdit*>()->setReadOnly(true);  // arrows only
    CSpinEdit2 = spin(0, 9999), CSpinEdit3 = spin(0, 9999), CSpinEdit5 = spin(0, 9999), CSpinEdit6 = spin(0, 9999);
    Edit10 = ro(), Edit20 = ro();
    Button4 = new QPushButton(QStringLiteral("Wyżywienie"), this);
    Button6 = new QPushButton(QStringLiteral("Wyżywienie"), this);
    Button1 = new QPushButton(QStringLiteral("&Podziel"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);

    auto* wspolne = new QGridLayout;
    auto* nr = new QHBoxLayout;
    nr->addWidget(Label4);
    wspolne->addWidget(grupa(QStringLiteral(" Nr obecnej rezerwacji "), nr), 0, 0);
    auto* okres = new QHBoxLayout;
    okres->addWidget(new QLabel(QStringLiteral("Od"), this));
    okres->addWidget(Datownik1);
    okres->addWidget(new QLabel(QStringLiteral("do"), this));
    okres->addWidget(Datownik2);
    wspolne->addWidget(grupa(QStringLiteral(" Okres pobytu "), okres), 0, 1);
    auto* gosc = new QHBoxLayout;
    gosc->addWidget(Edit11);
    wspolne->addWidget(grupa(QStringLiteral(" Rezerwował "), gosc), 1, 0, 1, 2);
    auto* uwagi = new QVBoxLayout;
    uwagi->addWidget(Memo1);
    uwagi->addWidget(CB1);
    wspolne->addWidget(grupa(QStringLiteral(" Uwagi "), uwagi), 2, 0, 1, 2);

    auto strona = [&](const QString& tytul, QListWidget* lista, QComboBox* metoda, QLineEdit* cena, QLabel* zl,
                      QSpinBox* gr, QSpinBox* dor, QSpinBox* dzi, QLineEdit* koszt, QPushButton* wyz) {
        auto* v = new QVBoxLayout;
        v->addWidget(new QLabel(tytul, this));
        v->addWidget(lista);
        auto* spos = new QHBoxLayout;
        spos->addWidget(metoda);
        spos->addWidget(cena);
        spos->addWidget(zl);
        v->addWidget(grupa(QStringLiteral(" Sposób rozliczenia "), spos));
        auto* osoby = new QHBoxLayout;
        for (auto [t, s] : {std::pair{QStringLiteral(" Gr. cen "), gr},
                            {QStringLiteral(" Il.doros. "), dor},
                            {QStringLiteral(" Il.dzieci "), dzi}}) {
            auto* l = new QHBoxLayout;
            l->addWidget(s);
            osoby->addWidget(grupa(t, l));
        }
        v->addLayout(osoby);
        auto* k = new QHBoxLayout;
        k->addWidget(koszt);
        k->addWidget(new QLabel(QStringLiteral("zł"), this));
        v->addWidget(grupa(QStringLiteral(" Koszt pobytu "), k));
        v->addWidget(wyz);
        return v;
    };
    auto* strony = new QHBoxLayout;
    strony->addLayout(strona(QStringLiteral("Rezerwacja obecna"), DBGrid1, Wybor1, Edit23, Label6, CSpinEdit1,
                             CSpinEdit2, CSpinEdit3, Edit10, Button4));
    auto* przenies = new QVBoxLayout;
    przenies->addStretch();
    przenies->addWidget(Usun);
    przenies->addWidget(Dodaj);
    przenies->addStretch();
    strony->addLayout(przenies);
    strony->addLayout(strona(QStringLiteral("Rezerwacja nowa"), DBGrid2, Wybor2, Edit24, Label7, CSpinEdit4, CSpinEdit5,
                             CSpinEdit6, Edit20, Button6));
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(wspolne);
    l->addLayout(strony);
    l->addLayout(przyciski);

    ui::connectGuarded(Usun, &QToolButton::clicked, this, [this](bool) { UsunClick(); });
    ui::connectGuarded(Dodaj, &QToolButton::clicked, this, [this](bool) { DodajClick(); });
    ui::connectGuarded(DBGrid1, &QListWidget::itemDoubleClicked, this, [this] { UsunClick(); });
    ui::connectGuarded(DBGrid2, &QListWidget::itemDoubleClicked, this, [this] { DodajClick(); });
    ui::connectGuarded(Wybor1, &QComboBox::currentTextChanged, this, [this] { Zmiana_spos_1(); });
    ui::connectGuarded(Wybor2, &QComboBox::currentTextChanged, this, [this] { Zmiana_spos_2(); });
    ui::connectGuarded(Edit23, &QLineEdit::editingFinished, this, [this] { Zmiana_osnoc_1(); });
    ui::connectGuarded(Edit24, &QLineEdit::editingFinished, this, [this] { Zmiana_osnoc_2(); });
    ui::connectGuarded(CSpinEdit1, &QSpinBox::valueChanged, this, [this] { Zmiana_gr_cen_1(); });
    ui::connectGuarded(CSpinEdit4, &QSpinBox::valueChanged, this, [this] { Zmiana_gr_cen_2(); });
    ui::connectGuarded(CSpinEdit2, &QSpinBox::valueChanged, this, [this] { Zmiana_ilosci_1(); });
    ui::connectGuarded(CSpinEdit5, &QSpinBox::valueChanged, this, [this] { Zmiana_ilosci_2(); });
    ui::connectGuarded(CSpinEdit3, &QSpinBox::valueChanged, this, [this] { Zmiana_ilosci_d_1(); });
    ui::connectGuarded(CSpinEdit6, &QSpinBox::valueChanged, this, [this] { Zmiana_ilosci_d_2(); });
    ui::connectGuarded(Button4, &QPushButton::clicked, this, [this](bool) { Button4Click(); });
    ui::connectGuarded(Button6, &QPushButton::clicked, this, [this](bool) { Button6Click(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
}

void TPodzial_re::Otworz(int id_rez) {
    zamknij_planer();
    const QString dzis = Data_dzis();
    if (model_.Otwarty()) Wykonaj_akcje([this](Stanowisko& st) { model_.Zamknij(st); });
    hide();  // nothing of an earlier split stays shown when this one is refused
    Wynik_akcji([&](Stanowisko& st) { model_.Otworz(st, id_rez, dzis); });
    const Rezerwacja& r = model_.Rez();
    Tag = model_.Numer();
    Wybrana_rezerwacja = id_rez;
    Label4->setText(r.caly_nr);
    Datownik1->setText(r.data_roz);
    Datownik2->setText(r.data_zak);
    Edit11->setText(r.nazwa_go);
    Memo1->setPlainText(r.uwagi_rez);
    pokaz();
    centre();
    show();
    raise();
    Button1->setFocus();
}

// The controls from the model; the costs computed anew.
void TPodzial_re::pokaz() {
    wypelnianie_ = true;
    struct Koniec {
        bool& f;
        ~Koniec() { f = false; }
    } koniec{wypelnianie_};
    QListWidget* listy[] = {DBGrid1, DBGrid2};
    QComboBox* metody[] = {Wybor1, Wybor2};
    QLineEdit* ceny[] = {Edit23, Edit24};
    QLabel* zl[] = {Label6, Label7};
    QSpinBox* grupy[] = {CSpinEdit1, CSpinEdit4};
    QSpinBox* dorosli[] = {CSpinEdit2, CSpinEdit5};
    QSpinBox* dzieci[] = {CSpinEdit3, CSpinEdit6};
    QLineEdit* koszty[] = {Edit10, Edit20};
    const auto wyniki = Wynik_akcji([this](Stanowisko& st) {
        return std::pair{model_.Koszt(st, 1, kalkulacja()), model_.Koszt(st, 2, kalkulacja())};
    });
    for (int i = 0; i < 2; ++i) {
        const Strona_podzialu& s = model_.Strona(i + 1);
        const QString biezacy = listy[i]->currentItem() ? listy[i]->currentItem()->text() : QString();
        listy[i]->clear();
        for (int p : s.pokoje) listy[i]->addItem(QString::number(p));
        const auto znalezione = listy[i]->findItems(biezacy, Qt::MatchExactly);
        listy[i]->setCurrentRow(znalezione.isEmpty() ? 0 : listy[i]->row(znalezione.first()));
        if (metody[i]->currentText() != s.metoda) metody[i]->setCurrentText(s.metoda);
        if (!ceny[i]->hasFocus()) ceny[i]->setText(s.cena.tekst());
        ceny[i]->setEnabled(Metoda_z_cena(s.metoda));
        zl[i]->setEnabled(Metoda_z_cena(s.metoda));
        grupy[i]->setValue(s.grupa);
        dorosli[i]->setValue(s.dorosli);
        dzieci[i]->setValue(s.dzieci);
        koszty[i]->setText((i == 0 ? wyniki.first : wyniki.second).tekst());
    }
}

void TPodzial_re::przenies(QListWidget* zrodlo) {
    if (!model_.Otwarty() || zrodlo->count() == 0) return;
    const int wiersz = std::max(0, zrodlo->currentRow());
    const int pokoj = zrodlo->item(wiersz)->text().toInt();
    // The source list moves on to the room after the moved one (or stays on the last).
    const QString nastepny = zrodlo->item(std::min(wiersz + 1, zrodlo->count() - 1))->text();
    model_.Przenies(pokoj);
    zrodlo->setCurrentItem(nullptr);
    pokaz();
    const auto znalezione = zrodlo->findItems(nastepny, Qt::MatchExactly);
    zrodlo->setCurrentRow(znalezione.isEmpty() ? 0 : zrodlo->row(znalezione.first()));
}

void TPodzial_re::UsunClick() { przenies(DBGrid1); }
void TPodzial_re::DodajClick() { przenies(DBGrid2); }

void TPodzial_re::zmiana_spos(int strona) {
    if (wypelnianie_ || !model_.Otwarty()) return;
    model_.Strona(strona).metoda = (strona == 1 ? Wybor1 : Wybor2)->currentText();
    pokaz();
}
void TPodzial_re::Zmiana_spos_1() { zmiana_spos(1); }
void TPodzial_re::Zmiana_spos_2() { zmiana_spos(2); }

void TPodzial_re::zmiana_osnoc(int strona) {
    if (wypelnianie_ || !model_.Otwarty()) return;
    QLineEdit* pole = strona == 1 ? Edit23 : Edit24;
    const Kwota cena = Kwota_pola(pole->text());
    model_.Strona(strona).cena = cena;
    pole->setText(cena.tekst());
    if (Metoda_z_cena(model_.Strona(strona).metoda)) pokaz();
}
void TPodzial_re::Zmiana_osnoc_1() { zmiana_osnoc(1); }
void TPodzial_re::Zmiana_osnoc_2() { zmiana_osnoc(2); }

void TPodzial_re::Zmiana_ilosci_1() {
    if (wypelnianie_ || !model_.Otwarty()) return;
    model_.Ustaw_doroslych(1, CSpinEdit2->value());
    pokaz();
}
void TPodzial_re::Zmiana_ilosci_2() {
    if (wypelnianie_ || !model_.Otwarty()) return;
    model_.Ustaw_doroslych(2, CSpinEdit5->value());
    pokaz();
}
void TPodzial_re::Zmiana_ilosci_d_1() {
    if (wypelnianie_ || !model_.Otwarty()) return;
    model_.Ustaw_dzieci(1, CSpinEdit3->value());
    pokaz();
}
void TPodzial_re::Zmiana_ilosci_d_2() {
    if (wypelnianie_ || !model_.Otwarty()) return;
    model_.Ustaw_dzieci(2, CSpinEdit6->value());
    pokaz();
}

void TPodzial_re::Zmiana_gr_cen_1() {
    if (wypelnianie_ || !model_.Otwarty()) return;
    model_.Strona(1).grupa = CSpinEdit1->value();
    pokaz();
}
void TPodzial_re::Zmiana_gr_cen_2() {
    if (wypelnianie_ || !model_.Otwarty()) return;
    model_.Strona(2).grupa = CSpinEdit4->value();
    pokaz();
}

void TPodzial_re::wyzywienie(int strona) {
    if (!model_.Otwarty() || !Zawart_wyz) return;
    const Rezerwacja& r = model_.Rez();
    Zawart_wyz->Otworz(this, strona == 1 ? 5 : 6, r.data_roz, r.data_zak,
                       strona == 1 ? QStringLiteral("Wyżywienie dla obecnej rezerwacji")
                                   : QStringLiteral("Wyżywienie dla nowej rezerwacji"),
                       QStringLiteral("&Wylicz z rezerwacji"), 1);
}
void TPodzial_re::Button4Click() { wyzywienie(1); }
void TPodzial_re::Button6Click() { wyzywienie(2); }

void TPodzial_re::Zmiana_kosztow() {
    if (model_.Otwarty()) pokaz();
}

// The planner open on one of our halves stores its week first.
void TPodzial_re::zamknij_planer() {
    if (Zawart_wyz && Zawart_wyz->isVisible() && Zawart_wyz->Tag >= 5 && Zawart_wyz->Tag_button5 == 1)
        Zawart_wyz->close();
}

void TPodzial_re::Button1Click() {
    if (!model_.Otwarty()) return;
    zamknij_planer();
    // A price typed but not yet left counts.
    zmiana_osnoc(1);
    zmiana_osnoc(2);
    const bool przepisz = CB1->isChecked();
    const QString dzis = Data_dzis();
    const int id = model_.Rez().id_rez;
    Wynik_akcji([&](Stanowisko& st) { return model_.Podziel(st, przepisz, kalkulacja(), dzis); });
    close();
    if (Po_podziale) Po_podziale(id);
}

void TPodzial_re::Button2Click() { close(); }

void TPodzial_re::closeEvent(QCloseEvent* event) {
    zamknij_planer();
    if (model_.Otwarty()) Wykonaj_akcje([this](Stanowisko& st) { model_.Zamknij(st); });
    Tag = 0;
    Wybrana_rezerwacja = 0;
    ui::Form::closeEvent(event);
}
