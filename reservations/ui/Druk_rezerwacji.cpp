/*
 * Provides two print windows, one for a list of reservations and one for the confirmation letter
 * of a single reservation. Each gathers its fields, has a report document laid out inside a
 * database action, and only then passes it on for output. The list window can also show a preview.
 * The confirmation window saves its remarks first, so the letter is built after they are stored.
 */
#include "reservations/ui/Druk_rezerwacji.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/ui/Drukowanie.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "platform/report/ui/Preview.h"
#include "platform/report/ui/Print.h"
#include "platform/ui/Guarded.h"
#include "reservations/Rezerwacje.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QImageReader>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TDruk_re* Druk_re = nullptr;
TDruk_p_rez* Druk_p_rez = nullptr;

QString Komunikat_braku_logo(const QString& plik) {
    return QStringLiteral(
               "Nie ma pliku z logo: %1\nPotwierdzenia są drukowane bez logo, dopóki plik logo.bmp nie "
               "znajdzie się w folderze programu.")
        .arg(plik);
}

QString Plik_potwierdzenia(const QString& caly_nr, const QString& dzis) {
    // A slash in the number would be read as a folder separator, so 12/2024 on 2024-05-01 gives
    // Potwierdzenie_rezerwacji_12-2024_2024-05-01.pdf. The replacement works on a copy because
    // replace changes the string in place.
    return QStringLiteral("Potwierdzenie_rezerwacji_%1_%2.pdf").arg(QString(caly_nr).replace(u'/', u'-'), dzis);
}

TDruk_re::TDruk_re(QWidget* parent)
    : TDruk_re(QStringLiteral("TDruk_re"), QStringLiteral("Drukowanie listy rezerwacji"), Lista_rezerwacji_do_druku,
               QStringLiteral("Lista_rezerwacji.pdf"), parent) {}

// The list routine, title and file name are parameters, so the same window and its choice of
// period can serve another list; the public constructor above supplies those for reservations.
TDruk_re::TDruk_re(const QString& nazwa, const QString& tytul, Lista lista, const QString& plik_pdf, QWidget* parent)
    : TOkno_raportu(parent), lista_(std::move(lista)), plik_pdf_(plik_pdf) {
    setObjectName(nazwa);
    setWindowTitle(tytul);
    RB1 = new QRadioButton(QStringLiteral("Drukuj wszystkie aktualne"), this);
    RB2 = new QRadioButton(QStringLiteral("Drukuj za okres"), this);
    RB1->setChecked(true);
    Label1 = new QLabel(QStringLiteral("od"), this);
    Label2 = new QLabel(QStringLiteral("do"), this);
    Datownik1 = new QDateEdit(this);
    Datownik2 = new QDateEdit(this);
    for (QDateEdit* d : {Datownik1, Datownik2}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    Button1 = new QPushButton(QStringLiteral("&Drukuj"), this);
    Button1->setDefault(true);
    Button3 = new QPushButton(QStringLiteral("&Podgląd"), this);
    Button2 = new QPushButton(QStringLiteral("&Zamknij"), this);
    auto* g = new QGridLayout;
    g->addWidget(RB1, 0, 0, 1, 4);
    g->addWidget(RB2, 1, 0, 1, 4);
    g->addWidget(Label1, 2, 0);
    g->addWidget(Datownik1, 2, 1);
    g->addWidget(Label2, 2, 2);
    g->addWidget(Datownik2, 2, 3);
    auto* p = new QHBoxLayout;
    p->addWidget(Button1);
    p->addWidget(Button3);
    p->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(p);
    // Radio buttons with one parent exclude each other, so switching either way toggles RB1 and
    // one connection is enough.
    connect(RB1, &QRadioButton::toggled, this, [this] { Zmiana(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this](bool) { Button3Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
    // RB1 was checked before the signal was connected, so the initial state of the date fields has
    // to be set by hand.
    Zmiana();
}

void TDruk_re::Pokaz() {
    obszar_.Wez();
    RB1->setChecked(true);
    // Checking a button that is already checked emits no signal, so the date fields are refreshed
    // explicitly. Each showing starts again with all current reservations and a period from today
    // to tomorrow.
    Zmiana();
    Datownik1->setDate(Data_z_tekstu(Data_dzis()));
    Datownik2->setDate(Data_z_tekstu(Nastepny_dzien(Data_dzis())));
    show();
    raise();
    Button1->setFocus();
}

void TDruk_re::Zmiana() {
    const bool okres = !RB1->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2), static_cast<QWidget*>(Datownik1),
                       static_cast<QWidget*>(Datownik2)})
        w->setEnabled(okres);
}

// Shared by printing and preview, so both use the same selection. The dates are filled in for
// either choice, and za_okres tells the list routine which one was made. The routine runs on the
// work area taken in Pokaz.
report::Document TDruk_re::Przygotuj() {
    Wybor_listy_rezerwacji w;
    w.za_okres = RB2->isChecked();
    w.od = Data_z_pola(Datownik1->date());
    w.do_ = Data_z_pola(Datownik2->date());
    w.dzis = Data_dzis();
    return Uloz_wydruk([&] { return Wynik_akcji(obszar_, [&](Stanowisko& st) { return lista_(st, w); }); });
}

void TDruk_re::Button1Click() {
    const report::Document d = Przygotuj();
    Drukuj_dokument(d, plik_pdf_, Katalog_pdf);
}

void TDruk_re::Button3Click() {
    const report::Document d = Przygotuj();
    // The preview is a replaceable hook; when none is set, the document is laid out but nothing is
    // shown.
    if (Podglad) Podglad(d);
}

// ---------------------------------------------------------------- confirmation

TDruk_p_rez::TDruk_p_rez(QWidget* parent) : ui::Form(parent) {
    setObjectName("TDruk_p_rez");
    auto* dla = new QGroupBox(QStringLiteral(" Dla "), this);
    auto* dl = new QVBoxLayout(dla);
    Label1 = new QLabel(dla), Label2 = new QLabel(dla), Label3 = new QLabel(dla), Label4 = new QLabel(dla);
    for (QLabel* l : {Label1, Label2, Label3, Label4}) dl->addWidget(l);
    auto* uwagi = new QGroupBox(QStringLiteral(" Uwagi "), this);
    auto* ul = new QVBoxLayout(uwagi);
    Memo1 = new QPlainTextEdit(uwagi);
    ul->addWidget(Memo1);
    Button1 = new QPushButton(QStringLiteral("&Drukuj"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Zamknij"), this);
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(Button1);
    p->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addWidget(dla);
    l->addWidget(uwagi);
    l->addLayout(p);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TDruk_p_rez::Pokaz(int id_rez) {
    // The check and the read share one action, and the window's fields change only after it has
    // returned. If the action throws, the window keeps the reservation it had.
    const Rezerwacja r = Wynik_akcji([&](Stanowisko& st) {
        Sprawdz_potwierdzenie(st, id_rez);
        return Czytaj_rezerwacje(st, id_rez);
    });
    Tag = id_rez;
    nr_ = r.caly_nr;
    setWindowTitle(QStringLiteral("Drukowanie potwierdzenia rezerwacji nr ") + r.caly_nr);
    Label1->setText(r.nazwa_go);
    Label2->setText(r.ulica_go + QStringLiteral(" ") + r.nr_go);
    Label3->setText(r.k_p_go + QStringLiteral(" ") + r.miasto_go);
    Label4->setText(r.tel_go);
    Memo1->setPlainText(r.uwagi_p);
    show();
    raise();
    Memo1->setFocus();
}

void TDruk_p_rez::Button1Click() {
    // Read once, so the saved remarks, the letter and the final callback all concern the same
    // reservation.
    const int id = Tag;
    const QString uwagi = Memo1->toPlainText();
    // The remarks are committed before anything is printed.
    Wynik_akcji([&](Stanowisko& st) { Zapisz_uwagi_potwierdzenia(st, id, uwagi); });
    Dane_potwierdzenia d;
    // The date is taken once and used for both the letter and the file name, so the two agree even
    // if midnight passes in between.
    d.dzis = Data_dzis();
    // Without a readable logo the letter goes without it; where the file belongs is said once.
    if (QImageReader(Logo).canRead()) {
        d.logo = Logo;
    } else if (!logo_zgloszony_) {
        // The flag belongs to the window and is not reset by Pokaz, so the notice appears once in
        // the window's life, not once for each reservation. Printing continues after it.
        logo_zgloszony_ = true;
        msg::showMessage(Komunikat_braku_logo(QFileInfo(Logo).absoluteFilePath()));
    }
    d.poczatek_doby = Poczatek_doby;
    d.koniec_doby = Koniec_doby;
    report::Document dok =
        Uloz_wydruk([&] { return Wynik_akcji([&](Stanowisko& st) { return Potwierdzenie_do_druku(st, id, d); }); });
    Drukuj_dokument(dok, Plik_potwierdzenia(nr_, d.dzis), Katalog_pdf);
    // Optional callback, reached only when saving, layout and output have all returned without an
    // exception.
    if (Po_wydruku) Po_wydruku(id);
}
