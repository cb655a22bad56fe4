#include "reservations/ui/Laczenie_rezerwacji.h"

#include "core/Akcja.h"
#include "core/Ustawienia.h"
#include "core/ui/Pole_kwoty.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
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
#include <QToolButton>
#include <QVBoxLayout>

TLaczenie_re* Laczenie_re = nullptr;

namespace {

bool kalkulacja() { return Kalkulacja_wyzywienia == "T"; }

QTableWidget* siatka(QWidget* parent) {
    auto* t = new QTableWidget(0, 6, parent);
    t->setHorizontalHeaderLabels({QString(), QStringLiteral("Nr rezerwacji"), QStringLiteral("Rezerwował"),
                                  QStringLiteral("Zaliczka"), QStringLiteral("Pokoje"), QStringLiteral("Uwagi")});
    t->setColumnHidden(0, true);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    return t;
}

}  // namespace

TLaczenie_re::TLaczenie_re(QWidget* parent) : ui::Form(parent) {
    setObjectName("TLaczenie_re");
    setWindowTitle(QStringLiteral("Łączenie rezerwacji"));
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
    auto w_grupie = [&](const QString& tytul, QWidget* w) {
        auto* l = new QHBoxLayout;
        l->addWidget(w);
        return grupa(tytul, l);
    };
    Label4 = new QLabel(this);
    Datownik1 = ro(), Datownik2 = ro(), Edit11 = ro(), Edit10 = ro();
    Wybor1 = new QComboBox(this);
    Wybor1->setEditable(true);
    Wybor1->setInsertPolicy(QComboBox::NoInsert);
    Wybor1->addItems(Metody_rozliczenia());
    Edit23 = new QLineEdit(this);
    Label6 = new QLabel(QStringLiteral("zł brutto"), this);
    CSpinEdit1 = new QSpinBox(this);
    CSpinEdit1->setRange(1, 9);
    CSpinEdit1->findChild<QLineEdit*>()->setReadOnly(true);  // arrows only
    CSpinEdit2 = new QSpinBox(this);
    CSpinEdit3 = new QSpinBox(this);
    for (QSpinBox* s : {CSpinEdit1, CSpinEdit2, CSpinEdit3}) s->setKeyboardTracking(false);
    for (QSpinBox* s : {CSpinEdit2, CSpinEdit3}) s->setRange(0, 9999);
    Memo1 = new QPlainTextEdit(this);
    DBGrid1 = siatka(this);
    DBGrid2 = siatka(this);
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
    g->addWidget(w_grupie(QStringLiteral("Nr rezerwacji podstawowej"), Label4), 0, 0);
    auto* okres = new QHBoxLayout;
    okres->addWidget(new QLabel(QStringLiteral("Od"), this));
    okres->addWidget(Datownik1);
    okres->addWidget(new QLabel(QStringLiteral("do"), this));
    okres->addWidget(Datownik2);
    g->addWidget(grupa(QStringLiteral("Okres pobytu"), okres), 0, 1);
    g->addWidget(w_grupie(QStringLiteral("Rezerwował"), Edit11), 1, 0, 1, 2);
    auto* spos = new QHBoxLayout;
    spos->addWidget(Wybor1);
    spos->addWidget(Edit23);
    spos->addWidget(Label6);
    g->addWidget(grupa(QStringLiteral("Sposób rozliczenia"), spos), 2, 0, 1, 2);
    auto* osoby = new QHBoxLayout;
    osoby->addWidget(w_grupie(QStringLiteral("Gr. cen"), CSpinEdit1));
    osoby->addWidget(w_grupie(QStringLiteral("Il.doros."), CSpinEdit2));
    osoby->addWidget(w_grupie(QStringLiteral("Il.dzieci"), CSpinEdit3));
    auto* koszt = new QHBoxLayout;
    koszt->addWidget(Edit10);
    koszt->addWidget(new QLabel(QStringLiteral("zł"), this));
    osoby->addWidget(grupa(QStringLiteral("Koszt pobytu"), koszt));
    g->addLayout(osoby, 3, 0, 1, 2);
    g->addWidget(w_grupie(QStringLiteral("Uwagi"), Memo1), 4, 0, 1, 2);
    g->addWidget(w_grupie(QStringLiteral("Rezerwacje wybrane"), DBGrid1), 5, 0, 1, 2);
    auto* ruch = new QHBoxLayout;
    ruch->addStretch();
    ruch->addWidget(Dodaj);
    ruch->addWidget(Usun);
    ruch->addStretch();
    g->addLayout(ruch, 6, 0, 1, 2);
    g->addWidget(w_grupie(QStringLiteral("Rezerwacje do wyboru"), DBGrid2), 7, 0, 1, 2);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(przyciski);

    ui::connectGuarded(Dodaj, &QToolButton::clicked, this, [this](bool) { DodajClick(); });
    ui::connectGuarded(Usun, &QToolButton::clicked, this, [this](bool) { UsunClick(); });
    ui::connectGuarded(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this] { DodajClick(); });
    ui::connectGuarded(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { UsunClick(); });
    ui::connectGuarded(Wybor1, &QComboBox::currentTextChanged, this, [this] { Zmiana_spos(); });
    ui::connectGuarded(Edit23, &QLineEdit::editingFinished, this, [this] { Zmiana_osnoc(); });
    ui::connectGuarded(CSpinEdit1, &QSpinBox::valueChanged, this, [this] { Zmiana_gr_cen(); });
    ui::connectGuarded(CSpinEdit2, &QSpinBox::valueChanged, this, [this] { Zmiana_ilosci(); });
    ui::connectGuarded(CSpinEdit3, &QSpinBox::valueChanged, this, [this] { Zmiana_ilosci(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
}

void TLaczenie_re::Otworz(int id_rez) {
    Laczenie_rezerwacji nowy;
    Wynik_akcji([&](Stanowisko& st) { nowy.Otworz(st, id_rez); });
    model_ = std::move(nowy);
    const Rezerwacja& r = model_.Baza();
    Wybrana_rezerwacja = id_rez;
    wypelnianie_ = true;
    Label4->setText(r.caly_nr);
    Datownik1->setText(r.data_roz);
    Datownik2->setText(r.data_zak);
    Edit11->setText(r.nazwa_go);
    Memo1->setPlainText(model_.uwagi);
    Wybor1->setCurrentText(model_.metoda);
    Edit23->setText(model_.cena.tekst());
    CSpinEdit1->setValue(model_.grupa);
    wypelnianie_ = false;
    pokaz_osoby();
    Odswiez_rezerwacje_wybrane();
    Odswiez_rezerwacje_do_wyboru();
    Zmiana_spos();
    centre();
    show();
    raise();
    Button1->setFocus();
}

void TLaczenie_re::pokaz_osoby() {
    wypelnianie_ = true;
    CSpinEdit2->setValue(model_.dorosli);
    CSpinEdit3->setValue(model_.dzieci);
    wypelnianie_ = false;
}

void TLaczenie_re::wypelnij(QTableWidget* t, const QList<Pozycja_laczenia>& pozycje) {
    t->setRowCount(0);
    t->setRowCount(int(pozycje.size()));
    for (int i = 0; i < pozycje.size(); ++i) {
        const Pozycja_laczenia& p = pozycje[i];
        const QStringList kolumny = {
            QString::number(p.id_rez), p.caly_nr, p.nazwa_go, p.zal.tekst(), p.lista_pok, p.uwagi};
        for (int k = 0; k < kolumny.size(); ++k) t->setItem(i, k, new QTableWidgetItem(kolumny[k]));
    }
    if (!pozycje.isEmpty()) t->selectRow(0);
}

int TLaczenie_re::biezaca(QTableWidget* t) const {
    const int wiersz = t->currentRow();
    if (wiersz < 0 || wiersz >= t->rowCount()) return 0;
    return t->item(wiersz, 0)->text().toInt();
}

void TLaczenie_re::Odswiez_rezerwacje_wybrane() {
    if (!model_.Otwarty()) return;
    wypelnij(DBGrid1, Wynik_akcji([this](Stanowisko& st) { return model_.Lista_wybranych(st); }));
}

void TLaczenie_re::Odswiez_rezerwacje_do_wyboru() {
    if (!model_.Otwarty()) return;
    wypelnij(DBGrid2, Wynik_akcji([this](Stanowisko& st) { return model_.Lista_do_wyboru(st); }));
}

void TLaczenie_re::DodajClick() {
    const int id = biezaca(DBGrid2);
    if (id == 0 || !model_.Otwarty()) return;
    Wynik_akcji([&](Stanowisko& st) { model_.Dodaj(st, id); });
    pokaz_osoby();
    Odswiez_rezerwacje_wybrane();
    Odswiez_rezerwacje_do_wyboru();
    Zmiana_spos();
}

void TLaczenie_re::UsunClick() {
    const int id = biezaca(DBGrid1);
    if (id == 0 || !model_.Otwarty()) return;
    Wynik_akcji([&](Stanowisko&) { model_.Usun(id); });
    pokaz_osoby();
    Odswiez_rezerwacje_wybrane();
    Odswiez_rezerwacje_do_wyboru();
    Zmiana_spos();
}

void TLaczenie_re::Zmiana_spos() {
    if (wypelnianie_ || !model_.Otwarty()) return;
    model_.metoda = Wybor1->currentText();
    const bool z_cena = Metoda_z_cena(model_.metoda);
    Edit23->setEnabled(z_cena);
    Label6->setEnabled(z_cena);
    model_.cena = Kwota_pola(Edit23->text());
    model_.grupa = CSpinEdit1->value();
    model_.dorosli = CSpinEdit2->value();
    model_.dzieci = CSpinEdit3->value();
    Edit10->setText(Wynik_akcji([this](Stanowisko& st) { return model_.Koszt(st, kalkulacja()); }).tekst());
}

void TLaczenie_re::Zmiana_osnoc() {
    if (wypelnianie_ || !model_.Otwarty()) return;
    Edit23->setText(Tekst_kwoty(Kwota_pola(Edit23)));
    if (Metoda_z_cena(Wybor1->currentText())) Zmiana_spos();
}

void TLaczenie_re::Zmiana_ilosci() {
    if (wypelnianie_ || !model_.Otwarty()) return;
    model_.dorosli = CSpinEdit2->value();
    model_.dzieci = CSpinEdit3->value();
    if (Kod_rozliczenia(Wybor1->currentText()) == "T") Zmiana_spos();
}

void TLaczenie_re::Zmiana_gr_cen() {
    if (wypelnianie_ || !model_.Otwarty()) return;
    model_.grupa = CSpinEdit1->value();
    if (Kod_rozliczenia(Wybor1->currentText()) == "N") Zmiana_spos();
}

void TLaczenie_re::Button1Click() {
    if (!model_.Otwarty()) return;
    Zmiana_spos();  // the form's values as they stand
    model_.uwagi = Memo1->toPlainText();
    const int id = model_.Baza().id_rez;
    if (!Wykonaj_akcje([this](Stanowisko& st) { model_.Polacz(st, kalkulacja(), Overbooking); })) {
        // A chosen reservation may have gone meanwhile: the choice and the grids show what is
        // there now.
        Wykonaj_akcje([this](Stanowisko& st) { model_.Uzgodnij(st); });
        pokaz_osoby();
        Odswiez_rezerwacje_wybrane();
        Odswiez_rezerwacje_do_wyboru();
        return;
    }
    close();
    if (Po_polaczeniu) Po_polaczeniu(id);
}

void TLaczenie_re::Button2Click() { close(); }

void TLaczenie_re::closeEvent(QCloseEvent* event) {
    model_.Zamknij();
    Wybrana_rezerwacja = 0;
    ui::Form::closeEvent(event);
}
