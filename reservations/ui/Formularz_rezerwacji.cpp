#include "reservations/ui/Formularz_rezerwacji.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/ui/Pole_kwoty.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "platform/ui/Guarded.h"
#include "reservations/ui/Druk_kasy.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

TDodawanie_re* Dodawanie_re = nullptr;
TEdytowanie_re* Edytowanie_re = nullptr;

namespace {

class Brak_druku : public Druk_dokumentu_kasowego {};
Brak_druku brak_druku;
Druk_dokumentu_kasowego* druk_kasy = &brak_druku;

QLabel* panel(const QString& tekst, QWidget* parent) {
    auto* l = new QLabel(tekst, parent);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    l->setAlignment(Qt::AlignCenter);
    l->hide();
    return l;
}

}  // namespace

Druk_dokumentu_kasowego* Druk_kasy() { return druk_kasy; }
void Ustaw_druk_kasy(Druk_dokumentu_kasowego* druk) { druk_kasy = druk ? druk : &brak_druku; }

TFormularz_re::TFormularz_re(int tryb, const QString& tytul, QWidget* parent) : ui::Form(parent), tryb_(tryb) {
    setWindowTitle(tytul);
    Datownik1 = new QDateEdit(this);
    Datownik2 = new QDateEdit(this);
    for (QDateEdit* d : {Datownik1, Datownik2}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    Lista1 = new QListWidget(this);
    Button1 = new QPushButton(QStringLiteral("..."), this);
    Edit2 = new QLineEdit(this);
    Edit2->setReadOnly(true);
    Button2 = new QPushButton(QStringLiteral("..."), this);
    Edit4 = new QLineEdit(QStringLiteral("0,00"), this);
    Wybor1 = new QComboBox(this);  // chosen from the list only
    Memo1 = new QPlainTextEdit(this);
    Edit1 = new QLineEdit(QStringLiteral("0,00"), this);
    Edit1->setReadOnly(true);
    RB1 = new QRadioButton(QStringLiteral("Potwierdzona"), this);
    RB2 = new QRadioButton(QStringLiteral("Niepotwierdzona"), this);
    CSpinEdit1 = new QSpinBox(this);
    CSpinEdit1->setRange(1, 9);
    CSpinEdit1->findChild<QLineEdit*>()->setReadOnly(true);  // changed by its arrows only
    CSpinEdit2 = new QSpinBox(this);
    CSpinEdit3 = new QSpinBox(this);
    for (QSpinBox* s : {CSpinEdit2, CSpinEdit3}) s->setRange(0, 9999);
    Wybor2 = new QComboBox(this);
    Wybor2->addItems(Metody_rozliczenia());
    Edit5 = new QLineEdit(QStringLiteral("0,00"), this);
    Label7 = new QLabel(QStringLiteral("zł  brutto"), this);
    Button10 = new QPushButton(QStringLiteral("&Wyżywienie"), this);
    Button3 = new QPushButton(QStringLiteral("&Zapisz"), this);
    Button3->setDefault(true);
    Button4 = new QPushButton(QStringLiteral("&Anuluj"), this);
    Kalkulator = new QPushButton(QStringLiteral("Kalk."), this);
    Kalkulator->setToolTip(QStringLiteral("Kalkulator"));
    Panel1 = panel(QStringLiteral("            Sprawdzanie rezerwacji"), this);
    Panel4 = panel(QStringLiteral("           Trwa ustalanie overbookingu..."), this);

    auto grupa = [this](const QString& tytul, QLayout* zawartosc) {
        auto* g = new QGroupBox(tytul, this);
        g->setLayout(zawartosc);
        return g;
    };
    auto* okres = new QHBoxLayout;
    okres->addWidget(new QLabel(QStringLiteral("Od"), this));
    okres->addWidget(Datownik1);
    okres->addWidget(new QLabel(QStringLiteral("do"), this));
    okres->addWidget(Datownik2);
    auto* pokoje = new QHBoxLayout;
    pokoje->addWidget(Lista1);
    pokoje->addWidget(Button1, 0, Qt::AlignTop);
    auto* gosc = new QHBoxLayout;
    gosc->addWidget(Edit2);
    gosc->addWidget(Button2);
    auto* zal = new QHBoxLayout;
    zal->addWidget(new QLabel(QStringLiteral("Kwota:"), this));
    zal->addWidget(Edit4);
    zal->addWidget(new QLabel(QStringLiteral("zł"), this));
    zal->addWidget(new QLabel(QStringLiteral("Forma:"), this));
    zal->addWidget(Wybor1);
    auto* status = new QHBoxLayout;
    status->addWidget(RB1);
    status->addWidget(RB2);
    auto* liczby = new QHBoxLayout;
    liczby->addWidget(grupa(QStringLiteral(" Gr. cen "), new QVBoxLayout));
    liczby->itemAt(0)->widget()->layout()->addWidget(CSpinEdit1);
    liczby->addWidget(grupa(QStringLiteral(" Il.doros. "), new QVBoxLayout));
    liczby->itemAt(1)->widget()->layout()->addWidget(CSpinEdit2);
    liczby->addWidget(grupa(QStringLiteral(" Il.dzieci "), new QVBoxLayout));
    liczby->itemAt(2)->widget()->layout()->addWidget(CSpinEdit3);
    auto* metoda = new QHBoxLayout;
    metoda->addWidget(Wybor2);
    metoda->addWidget(Edit5);
    metoda->addWidget(Label7);
    auto* koszt = new QHBoxLayout;
    koszt->addWidget(Edit1);
    koszt->addWidget(new QLabel(QStringLiteral("zł"), this));
    auto* uwagi = new QVBoxLayout;
    uwagi->addWidget(Memo1);
    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(Button10);
    przyciski->addWidget(Kalkulator);
    przyciski->addStretch();
    // The busy panels come and go in the buttons' row: the form keeps its height.
    for (QLabel* p : {Panel1, Panel4}) {
        p->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        przyciski->addWidget(p, 3);
    }
    przyciski->addWidget(Button3);
    przyciski->addWidget(Button4);

    // Two columns: the form fits a 768 px screen with a title bar and a panel.
    auto* lewa = new QVBoxLayout;
    lewa->addWidget(grupa(QStringLiteral(" Planowany pobyt "), okres));
    lewa->addWidget(grupa(QStringLiteral(" Pokoje "), pokoje), 1);
    lewa->addWidget(grupa(QStringLiteral(" Nazwisko i imię "), gosc));
    lewa->addLayout(liczby);
    auto* prawa = new QVBoxLayout;
    prawa->addWidget(grupa(QStringLiteral(" Sposób rozliczenia pobytu "), metoda));
    prawa->addWidget(grupa(QStringLiteral(" Koszt pobytu "), koszt));
    prawa->addWidget(grupa(QStringLiteral(" Zaliczka "), zal));
    prawa->addWidget(grupa(QStringLiteral(" Status rezerwacji "), status));
    prawa->addWidget(grupa(QStringLiteral(" Uwagi "), uwagi), 1);
    auto* srodek = new QHBoxLayout;
    srodek->addLayout(lewa, 1);
    srodek->addLayout(prawa, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(srodek);
    l->addLayout(przyciski);

    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this](bool) { Button3Click(); });
    ui::connectGuarded(Button4, &QPushButton::clicked, this, [this](bool) { close(); });
    ui::connectGuarded(Button10, &QPushButton::clicked, this, [this](bool) { Button10Click(); });
    ui::connectGuarded(Kalkulator, &QPushButton::clicked, this, [this](bool) { KalkulatorClick(); });
    ui::connectGuarded(Edit4, &QLineEdit::editingFinished, this, [this] { Zmiana_zal(); });
    ui::connectGuarded(Edit5, &QLineEdit::editingFinished, this, [this] { Zmiana_osnoc(); });
    ui::connectGuarded(CSpinEdit1, &QSpinBox::valueChanged, this, [this](int) { Zmiana_gr_cen(); });
    ui::connectGuarded(CSpinEdit2, &QSpinBox::valueChanged, this, [this](int) { Zmiana_ilosci(); });
    ui::connectGuarded(CSpinEdit3, &QSpinBox::valueChanged, this, [this](int) { Zmiana_ilosci(); });
    ui::connectGuarded(Wybor2, &QComboBox::currentIndexChanged, this, [this](int) { Zmiana_spos(); });
    for (QDateEdit* d : {Datownik1, Datownik2}) {
        // A picker's date counts once the calendar closed on it or the field was left.
        ui::connectGuarded(d->calendarWidget(), &QCalendarWidget::clicked, this, [this](QDate) { Zmiana_daty(); });
        ui::connectGuarded(d, &QDateEdit::editingFinished, this, [this] { Zmiana_daty(); });
    }

    wybor_.przywroc_daty = [this] {
        wypelnianie_ = true;
        Datownik1->setDate(data1_);
        Datownik2->setDate(data2_);
        wypelnianie_ = false;
    };
    wybor_.ukryj_panel = [this] { Panel1->hide(); };
    wybor_.obszar = &obszar_;
    wybor_.pokoje = Wybor_pokoi::Rezerwacja;
    wybor_.koszt_dodatkowy = [](Stanowisko& st) {
        return wyzywienie::Koszt_wyzywienia(st, QStringLiteral("C"), Kalkulacja_wyzywienia == "T");
    };
    wybor_.czytaj = [this] {
        wybor_.przyjazd = data(Datownik1);
        wybor_.wyjazd = data(Datownik2);
        wybor_.grupa = CSpinEdit1->value();
        wybor_.dorosli = CSpinEdit2->value();
        wybor_.dzieci = CSpinEdit3->value();
        wybor_.metoda = Wybor2->currentText();
        wybor_.cena = Metoda_z_cena(wybor_.metoda) ? Kwota_pola(Edit5) : Kwota();
    };
    wybor_.po_zapisie = [this] {
        Ustaw_pokoje(wybor_.lista_pokoi, wybor_.limit_osob);
        wypelnianie_ = true;
        CSpinEdit2->setValue(wybor_.dorosli);
        CSpinEdit3->setValue(wybor_.dzieci);
        wypelnianie_ = false;
        Edit1->setText(Tekst_kwoty(wybor_.koszt));
    };
}

QString TFormularz_re::data(QDateEdit* d) const { return Data_z_pola(d->date()); }

void TFormularz_re::Ustaw_pokoje(const QStringList& pokoje, int miejsca) {
    Lista1->clear();
    Lista1->addItems(pokoje);
    wypelnianie_ = true;
    // 0 beds: no limit until rooms are chosen.
    const int limit = miejsca > 0 ? miejsca : 9999;
    CSpinEdit2->setMaximum(limit);
    CSpinEdit3->setMaximum(limit);
    wypelnianie_ = false;
}

void TFormularz_re::Ustaw_metode(const QString& metoda, Kwota cena) {
    wypelnianie_ = true;
    Wybor2->setCurrentIndex(std::max<qsizetype>(0, Metody_rozliczenia().indexOf(metoda)));
    Edit5->setText(Tekst_kwoty(cena));
    Edit5->setEnabled(Metoda_z_cena(metoda));
    Label7->setEnabled(Metoda_z_cena(metoda));
    wypelnianie_ = false;
}

void TFormularz_re::Ustaw_formy(const QString& forma) {
    Wybor1->clear();
    Wybor1->addItems({Forma_gotowka, Forma_przelew});
    // A stored form other than the two (a card) stays as it was.
    if (!forma.isEmpty() && Wybor1->findText(forma) < 0) Wybor1->addItem(forma);
    Wybor1->setCurrentIndex(forma.isEmpty() ? 0 : Wybor1->findText(forma));
}

int TFormularz_re::Dorosli() const { return CSpinEdit2->value(); }
int TFormularz_re::Dzieci() const { return CSpinEdit3->value(); }

void TFormularz_re::Wpisz_goscia(const Wybrany_gosc& gosc) {
    gosc_ = gosc.id_go;
    firma_ = gosc.id_fi;
    Edit2->setText(gosc.nazwa);
}

Dane_rezerwacji TFormularz_re::Dane() const {
    Dane_rezerwacji d;
    d.id_rez = id_rez_;
    d.nr_rez = nr_rez_;
    d.rok = Tag_memo1;
    d.przyjazd = data(Datownik1);
    d.wyjazd = data(Datownik2);
    d.id_go = gosc_;
    d.nazwa_go = Edit2->text();
    d.id_fi = firma_;
    d.zaliczka = Kwota_pola(Edit4);
    d.forma = Wybor1->currentText();
    d.nr_fo = nr_fo_;
    d.koszt = Kwota_pola(Edit1);
    d.uwagi = Memo1->toPlainText();
    d.potwierdzona = RB1->isChecked();
    d.grupa = CSpinEdit1->value();
    d.dorosli = CSpinEdit2->value();
    d.dzieci = CSpinEdit3->value();
    d.metoda = Wybor2->currentText();
    d.cena = Metoda_z_cena(d.metoda) ? Kwota_pola(Edit5) : Kwota();
    return d;
}

void TFormularz_re::Zapamietaj_date() {
    data1_ = Datownik1->date();
    data2_ = Datownik2->date();
}

void TFormularz_re::Button1Click() {
    const QString przyjazd = data(Datownik1);
    if (przyjazd < Data_dzis()) {
        msg::showMessage(QStringLiteral("Złe ustawienie daty !!!"));
        msg::abortSilently();
    }
    if (data(Datownik2) <= przyjazd) {
        wypelnianie_ = true;
        Datownik2->setDate(Datownik1->date().addDays(1));
        wypelnianie_ = false;
    }
    Panel1->show();
    repaint();
    wybor_.czytaj();
    Wyb_pok->Formularz[tryb_] = &wybor_;
    Wyb_pok->Kolumny_grupy_cen(CSpinEdit1->value());
    Wyb_pok->Button3->setVisible(false);
    Wybrana_rezerwacja = id_rez_;
    Wyb_pok->Wyznacz(wybor_.przyjazd, wybor_.wyjazd, tryb_);
    Panel1->hide();
}

void TFormularz_re::Zmiana_daty() {
    if (wypelnianie_ || !isVisible()) return;
    if (Datownik1->date() == data1_ && Datownik2->date() == data2_) return;
    {
        const Cichy_wybor cicho(tryb_);
        Button1Click();
        Wyb_pok->Button1Click();
    }
    Zapamietaj_date();
    // The new form warns only when its board plan was opened; the edit always.
    if (tryb_ != 1 || Tag_button10 > 0)
        msg::showMessage(
            QStringLiteral("Zmiana daty rezerwacji może spowodować konieczność zmian w planowanym wyżywieniu !"));
}

void TFormularz_re::Button2Click() {
    const int tag = tryb_ == 1 ? 3 : 5;
    Goscie->Tag = tag;
    Goscie->Odbiorcy[tag] = this;
    Odswiez_goscie();
    Goscie->show();
    Goscie->raise();
    if (gosc_ == 0 || !Goscie->Idz_do(gosc_)) Goscie->PoczatekClick();
}

void TFormularz_re::Button10Click() {
    ++Tag_button10;
    const QString przyjazd = data(Datownik1), wyjazd = data(Datownik2);
    if (wyjazd < przyjazd) {
        msg::showMessage(QStringLiteral("Złe ustawienie daty !!!"));
        return;
    }
    Zawart_wyz->Otworz(this, tryb_, przyjazd, wyjazd,
                       QStringLiteral("Wyżywienie dla rezerwacji nr %1/%2 od %3 do %4")
                           .arg(nr_rez_)
                           .arg(Tag_memo1)
                           .arg(przyjazd, wyjazd),
                       QStringLiteral("&Wylicz z rezerwacji"));
}

void TFormularz_re::KalkulatorClick() {
    for (const char* program : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"})
        if (QProcess::startDetached(QString::fromLatin1(program), {})) return;
}

void TFormularz_re::Zmiana_zal() { (Popraw_pole_kwoty(Edit4) == Kwota() ? RB2 : RB1)->setChecked(true); }

void TFormularz_re::Zmiana_osnoc() {
    Popraw_pole_kwoty(Edit5);
    if (Metoda_z_cena(Wybor2->currentText())) Zmiana_spos();
}

void TFormularz_re::Zmiana_ilosci() {
    if (Kod_rozliczenia(Wybor2->currentText()) == "T") Zmiana_spos();
}

void TFormularz_re::Zmiana_gr_cen() {
    if (Kod_rozliczenia(Wybor2->currentText()) == "N") Zmiana_spos();
}

void TFormularz_re::Zmiana_spos() {
    if (wypelnianie_) return;
    const QString metoda = Wybor2->currentText();
    Edit5->setEnabled(Metoda_z_cena(metoda));
    Label7->setEnabled(Metoda_z_cena(metoda));
    wybor_.czytaj();
    wybor_.koszt = Wynik_akcji(obszar_, [&](Stanowisko& st) { return Koszt_wyboru(st, wybor_); });
    Edit1->setText(Tekst_kwoty(wybor_.koszt));
}

void TFormularz_re::Button3Click() {
    const Dane_rezerwacji d = Dane();
    const Warunki_zapisu w{Overbooking, wyzywienie::Ustawienia_z_kopii(), Data_dzis(), Czas_teraz()};
    Wynik_zapisu wynik = Wynik_akcji(obszar_, [&](Stanowisko& st) { return Zapisz_rezerwacje(st, d, false, w); });
    if (!wynik.pytanie.isEmpty()) {
        // Asked with nothing locked; the save then runs again, every check included.
        if (!msg::askYesNo(msg::applicationCaption(), wynik.pytanie)) return;
        Panel4->show();
        repaint();
        struct Ukryj {
            QLabel* p;
            ~Ukryj() { p->hide(); }
        } ukryj{Panel4};
        wynik = Wynik_akcji(obszar_, [&](Stanowisko& st) { return Zapisz_rezerwacje(st, d, true, w); });
    }
    if (wynik.id_kasy > 0) Druk_kasy()->Pokaz_druk(wynik.typ_kasy, wynik.id_kasy);
    close();
    if (Po_zapisie) Po_zapisie(wynik.id_rez);
}

void TFormularz_re::closeEvent(QCloseEvent* event) {
    Zamkniecie();
    ui::Form::closeEvent(event);
}

void TFormularz_re::Zamkniecie() {
    if (Wyb_pok) Wyb_pok->hide();
    if (Zawart_wyz) Zawart_wyz->Porzuc(this);
    obszar_.Zwolnij();
    Gosc_rezerwacji = 0;
    Wybrana_firma = 0;
    Wybrana_rezerwacja = 0;
}

// ---------------------------------------------------------------- new

TDodawanie_re::TDodawanie_re(QWidget* parent) : TFormularz_re(1, QStringLiteral("Nowa rezerwacja"), parent) {
    setObjectName("TDodawanie_re");
}

void TDodawanie_re::Otworz() {
    Otwieranie_okna otwieranie(obszar_);
    const QString dzis = Data_dzis();
    const Nowa_rezerwacja n = Wynik_akcji(obszar_, [&](Stanowisko& st) { return Otworz_nowa_rezerwacje(st, dzis); });
    wypelnianie_ = true;
    id_rez_ = 0;
    nr_rez_ = n.nr_rez;
    Tag = n.nr_rez;
    Tag_memo1 = n.rok;
    nr_fo_ = 1;
    setWindowTitle(n.tytul);
    gosc_ = firma_ = 0;
    Edit2->clear();
    Memo1->clear();
    Edit4->setText(QStringLiteral("0,00"));
    Datownik1->setDate(Data_z_tekstu(dzis));
    Datownik2->setDate(Data_z_tekstu(Nastepny_dzien(dzis)));
    Datownik1->setEnabled(true);
    Datownik2->setEnabled(true);
    Panel1->hide();
    Panel4->hide();
    RB2->setChecked(true);
    CSpinEdit1->setValue(Grupa_cen >= 1 && Grupa_cen <= 9 ? Grupa_cen : 1);
    Edit1->setText(QStringLiteral("0,00"));
    Ustaw_pokoje({}, 0);
    CSpinEdit2->setValue(0);
    CSpinEdit3->setValue(0);
    Ustaw_formy({});
    wypelnianie_ = false;
    const Metoda_formularza m = Metoda_domyslna(Sposob_rozliczania, Cena_osobonoclegu);
    Ustaw_metode(m.metoda, m.cena);
    Tag_button10 = 0;
    Zapamietaj_date();
    Button1->setFocus();
    show();
    raise();
    otwieranie.Otwarte();
}

void TDodawanie_re::Zamkniecie() {
    // However the form closes, its number is offered again unless it was saved.
    Wykonaj_akcje(obszar_, [](Stanowisko& st) { Zwolnij_numer_rezerwacji(st); });
    TFormularz_re::Zamkniecie();
}

// ---------------------------------------------------------------- edit

TEdytowanie_re::TEdytowanie_re(QWidget* parent)
    : TFormularz_re(2, QStringLiteral("Edycja danych o rezerwacji"), parent) {
    setObjectName("TEdytowanie_re");
}

void TEdytowanie_re::Otworz(int id_rez) {
    // The free rooms are computed silently by the rule; the selection stays in the edit's mode.
    Wyb_pok->Tag = 2;
    Otwieranie_okna otwieranie(obszar_);
    const Edycja_rezerwacji e = Wynik_akcji(obszar_, [&](Stanowisko& st) {
        return Otworz_edycje_rezerwacji(st, id_rez, Overbooking, Data_dzis(), Kalkulacja_wyzywienia == "T");
    });
    const Dane_rezerwacji& d = e.d;
    wypelnianie_ = true;
    id_rez_ = id_rez;
    Wybrana_rezerwacja = id_rez;
    Gosc_rezerwacji = d.id_go;
    Wybrana_firma = d.id_fi;
    gosc_ = d.id_go;
    firma_ = d.id_fi;
    nr_rez_ = d.nr_rez;
    nr_fo_ = d.nr_fo;
    Tag = d.nr_rez;
    Tag_memo1 = d.rok;
    setWindowTitle(e.tytul);
    Ustaw_pokoje(e.pokoje, e.miejsca);
    Edit2->setText(d.nazwa_go);
    Memo1->setPlainText(d.uwagi);
    Edit4->setText(Tekst_kwoty(d.zaliczka));
    Datownik1->setDate(Data_z_tekstu(d.przyjazd));
    Datownik2->setDate(Data_z_tekstu(d.wyjazd));
    Datownik1->setEnabled(true);
    Datownik2->setEnabled(true);
    Panel1->hide();
    Panel4->hide();
    CSpinEdit1->setValue(std::clamp(d.grupa, 1, 9));
    CSpinEdit2->setValue(d.dorosli);
    CSpinEdit3->setValue(d.dzieci);
    Ustaw_formy(d.forma);
    (d.potwierdzona ? RB1 : RB2)->setChecked(true);
    Edit1->setText(Tekst_kwoty(d.koszt));
    wypelnianie_ = false;
    Ustaw_metode(d.metoda, Metoda_z_cena(d.metoda) ? d.cena : Kwota());
    Zapamietaj_date();
    Button1->setFocus();
    show();
    raise();
    otwieranie.Otwarte();
}
