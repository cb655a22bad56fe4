/*
 * Runs two dialogs that print an invoice, one as it stands and one in euro at a typed rate. Tag
 * carries the invoice's id from the opening call to the click. The click reads the invoice inside
 * Wynik_akcji, looks for the logo, lays the document out through do_wydruku and then either passes
 * it to Podglad or closes the window and prints. Both dialogs share the copy limits, the logo
 * lookup and the layout step.
 */
#include "documents/ui/Druk_faktura.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Drukowanie.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "platform/report/ui/Preview.h"
#include "platform/report/ui/Print.h"
#include "platform/ui/Guarded.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TDruk_fa* Druk_fa = nullptr;
TEuro* Euro = nullptr;

namespace {

// Previews pass through here as well, so they also refresh the settings memo. The memo hook is
// optional and is tested before the call; purchase invoices leave it alone.
report::Document do_wydruku(const Faktura_do_druku& f, int egzemplarze, const QString& logo) {
    // The footer text of a sales invoice is the stored one, shown again in the settings memo too.
    if (!f.zakup && Memo_uwag_dokumentow) Memo_uwag_dokumentow(f.stopka.join(u'\n'));
    return Uloz_wydruk([&] { return Faktura_do_wydruku(f, egzemplarze, logo); });
}

QSpinBox* liczba_egzemplarzy(QWidget* w) {
    auto* s = new QSpinBox(w);
    // The box itself enforces the limits: a larger number set from code, say 9, becomes 6.
    s->setRange(1, 6);
    s->setValue(2);
    return s;
}

}  // namespace

// The four pointers are filled for the caller, but the widgets belong to f and must not be deleted
// separately. Cancel is connected here; OK is not, so the caller has to connect it. f must not
// have a layout yet, as one is installed on it.
void Uloz_okno_egzemplarzy(ui::Form* f, QLabel*& etykieta, QSpinBox*& egzemplarze, QPushButton*& ok,
                           QPushButton*& anuluj) {
    etykieta = new QLabel(QStringLiteral("Liczba egzemplarzy:"), f);
    egzemplarze = liczba_egzemplarzy(f);
    ok = new QPushButton(QStringLiteral("&OK"), f);
    ok->setDefault(true);
    anuluj = new QPushButton(QStringLiteral("&Anuluj"), f);
    auto* g = new QHBoxLayout;
    g->addWidget(etykieta);
    g->addWidget(egzemplarze);
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(ok);
    p->addWidget(anuluj);
    auto* l = new QVBoxLayout(f);
    l->addLayout(g);
    l->addLayout(p);
    ui::connectGuarded(anuluj, &QPushButton::clicked, f, [f](bool) { f->close(); });
}

// The logo when it can be read; else none, and where the file belongs is said once per run.
QString Logo_faktury(const QString& plik) {
    // The flag is common to both dialogs. The file itself is tested on each call, so a logo added
    // while the program runs is used from the next print on.
    static bool zgloszony = false;
    if (QImageReader(plik).canRead()) return plik;
    if (!zgloszony) {
        // Set before the message, so a second call made while it is on screen stays quiet.
        zgloszony = true;
        msg::showMessage(Komunikat_braku_logo_faktury(QFileInfo(plik).absoluteFilePath()));
    }
    return {};
}

QString Komunikat_braku_logo_faktury(const QString& plik) {
    return QStringLiteral(
               "Nie ma pliku z logo: %1\nFaktury są drukowane bez logo, dopóki plik logo.bmp nie znajdzie się w "
               "folderze programu.")
        .arg(plik);
}

// ---------------------------------------------------------------- TDruk_fa

TDruk_fa::TDruk_fa(QWidget* parent) : ui::Form(parent) {
    setObjectName("TDruk_fa");
    setWindowTitle(QStringLiteral("Drukowanie faktury VAT"));
    Uloz_okno_egzemplarzy(this, Label1, CSpinEdit1, Button1, Button2);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    // Kept as a replaceable function; Button1Click tests it, so an empty one simply shows nothing.
    Podglad = [this](const report::Document& d) { report::preview(d, this); };
}

void TDruk_fa::Pokaz(int id_dok, int egzemplarze) {
    Tag = id_dok;
    // Zero or less keeps the number already in the box, which may be left from the previous
    // printing.
    if (egzemplarze > 0) CSpinEdit1->setValue(egzemplarze);
    show();
    raise();
    Button1->setFocus();
}

void TDruk_fa::Podglad_faktury(int id_dok) {
    Tag = id_dok;
    // Marks a single run as a preview and goes through the print handler without showing this
    // window.
    Tryb_wydruku = 1;
    Button1Click();
}

void TDruk_fa::Button1Click() {
    const bool podglad = Tryb_wydruku == 1;
    // Cleared before anything that can fail, so a preview that breaks off does not turn the next
    // OK into another preview.
    Tryb_wydruku = 0;
    const int id = Tag;
    const int egzemplarze = CSpinEdit1->value();
    const Faktura_do_druku f = Wynik_akcji([&](Stanowisko& st) { return Czytaj_fakture_do_druku(st, id); });
    const QString logo = Logo_faktury(Logo);
    // The preview shows the original only.
    report::Document d = do_wydruku(f, podglad ? 1 : egzemplarze, logo);
    d.fileName = Plik_faktury(f, Data_dzis());
    if (podglad) {
        if (Podglad) Podglad(d);
        return;
    }
    // A preview has returned by now and leaves the window as it was; only printing closes it.
    close();
    Drukuj_dokument(d, d.fileName, Katalog_pdf);
}

// ---------------------------------------------------------------- TEuro

TEuro::TEuro(QWidget* parent) : ui::Form(parent) {
    setObjectName("TEuro");
    setWindowTitle(QStringLiteral("Drukowanie faktury w Euro"));
    Label1 = new QLabel(QStringLiteral("Aktualny kurs Euro:"), this);
    Edit1 = new QLineEdit(this);
    Label2 = new QLabel(QStringLiteral("Liczba egzemplarzy:"), this);
    CSpinEdit1 = liczba_egzemplarzy(this);
    Button1 = new QPushButton(QStringLiteral("&Drukuj"), this);
    Button1->setDefault(true);
    Button3 = new QPushButton(QStringLiteral("&Podgląd"), this);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto* g = new QGridLayout;
    g->addWidget(Label1, 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(Label2, 1, 0);
    g->addWidget(CSpinEdit1, 1, 1);
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(Button1);
    p->addWidget(Button3);
    p->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(p);
    // Fires on Enter or when the field loses focus, so the rate is rewritten in its standard form
    // without a button being pressed.
    connect(Edit1, &QLineEdit::editingFinished, this, [this] { Zmiana_kursu(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this](bool) { Button3Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
    Podglad = [this](const report::Document& d) { report::preview(d, this); };
}

void TEuro::Pokaz(int id_dok) {
    Tag = id_dok;
    const Kurs_euro_4 kurs = Wynik_akcji([&](Stanowisko& st) { return Kurs_faktury(st, id_dok); });
    Edit1->setText(Tekst_kursu(kurs));
    show();
    raise();
    // Selecting the whole text lets a newly typed rate replace the stored one.
    Edit1->selectAll();
    Edit1->setFocus();
}

void TEuro::Zmiana_kursu() {
    // Shown as it will be read; a rate that cannot be read stays as typed and the print refuses it.
    try {
        Edit1->setText(Tekst_kursu(Kurs_z_tekstu(Edit1->text())));
    } catch (const msg::Odmowa&) {
    }
}

void TEuro::Button1Click() { Drukuj_fakture_euro(0); }

void TEuro::Button3Click() { Drukuj_fakture_euro(1); }

// tryb 1 previews a single copy; any other value prints the number in the box.
void TEuro::Drukuj_fakture_euro(int tryb) {
    const int id = Tag;
    const QString tekst = Edit1->text();
    const int egzemplarze = CSpinEdit1->value();
    // The rate is stored with the invoice before anything is printed, also for a preview.
    const auto wynik = Wynik_akcji([&](Stanowisko& st) {
        // Parsing comes first: a rate that cannot be read is refused here, before
        // Zapisz_kurs_faktury, and the stored rate stays as it was.
        const Kurs_euro_4 kurs = Kurs_z_tekstu(tekst);
        Zapisz_kurs_faktury(st, id, kurs);
        return std::pair(kurs, Czytaj_fakture_w_euro(st, id, kurs));
    });
    // The shared rate changes only after the action has come back with a result.
    Kurs_euro = wynik.first;
    // Refers into wynik, which therefore has to live until the document is laid out and named.
    const Faktura_do_druku& f = wynik.second;
    const QString logo = Logo_faktury(Logo);
    report::Document d = do_wydruku(f, tryb == 1 ? 1 : egzemplarze, logo);
    d.fileName = Plik_faktury_w_euro(f, Data_dzis());
    if (tryb == 1) {
        if (Podglad) Podglad(d);
        return;
    }
    close();
    Drukuj_dokument(d, d.fileName, Katalog_pdf);
}
