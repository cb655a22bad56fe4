/*
 * Asks for the number of copies of one cash document and prints or previews it. The dialog gets no
 * document itself: the caller first puts its id in the kind's Wybrany_kasy value and the mode in
 * Tryb_wydruku, then calls Pokaz, or Button1Click directly for a preview without the dialog.
 * Button1Click reads both, makes the document in the dialog's own work area and passes it to
 * Drukuj or Podglad.
 */
#include "cash/ui/Druk_kasy.h"

#include "core/Teksty.h"

#include "cash/ui/Kasa.h"
#include "core/Akcja.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Drukowanie.h"
#include "guests_rooms/ui/Filtr_miasta.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "platform/report/ui/Preview.h"
#include "platform/report/ui/Print.h"
#include "platform/ui/Guarded.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TDruk_kasy *Druk_kp = nullptr, *Druk_kw = nullptr, *Druk_bp = nullptr, *Druk_bw = nullptr;

// Null for an unknown kind and also while the kind's dialog has not been made, so callers test the
// result.
TDruk_kasy* Druk_kasy_typu(const QString& typ) {
    if (typ == QLatin1String("KP")) return Druk_kp;
    if (typ == QLatin1String("KW")) return Druk_kw;
    if (typ == QLatin1String("BP")) return Druk_bp;
    if (typ == QLatin1String("BW")) return Druk_bw;
    return nullptr;
}

TDruk_kasy::TDruk_kasy(const QString& typ, QWidget* parent) : QDialog(parent), typ_(typ) {
    setObjectName("TDruk_" + typ.toLower());
    Ustaw_okno_dialogu(this, "Drukowanie dokumentu " + typ);
    CSpinEdit1 = new QSpinBox(this);
    CSpinEdit1->setRange(1, 6);
    CSpinEdit1->setValue(1);
    // Only the arrows change it.
    CSpinEdit1->findChild<QLineEdit*>()->setReadOnly(true);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    Button2->setAutoDefault(false);
    auto* kopie = new QHBoxLayout;
    kopie->addWidget(new QLabel(QStringLiteral("Liczba egzemplarzy:"), this));
    kopie->addWidget(CSpinEdit1);
    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(kopie);
    l->addLayout(przyciski);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
    // Katalog_pdf is read at each print through this, so a folder set after construction still
    // counts.
    Drukuj = [this](const report::Document& d) { Drukuj_dokument(d, d.fileName, Katalog_pdf); };
    Podglad = [this](const report::Document& d) { report::preview(d, this); };
}

void TDruk_kasy::Pokaz() {
    show();
    raise();
    activateWindow();
    Button1->setFocus();
}

void TDruk_kasy::Button1Click() {
    // Whatever happens below, the next print starts from the printer.
    const int tryb = Tryb_wydruku;
    // Reset before anything below can fail; tryb keeps the mode asked for.
    Tryb_wydruku = 0;
    const int kopie = CSpinEdit1->value();
    const int id = Wybrany_kasy(typ_);
    const QString dzis = Data_dzis();
    obszar_.Wez();
    report::Document d = Uloz_wydruk([&] {
        return Wynik_akcji(obszar_, [&](Stanowisko& st) { return Dokument_kasowy_do_druku(st, typ_, id, dzis); });
    });
    if (tryb == 0) {
        // The document is complete by now, so the dialog can go before the printing. With 3 copies
        // Drukuj runs three times on the same document.
        close();
        for (int i = 0; i < kopie; ++i) Drukuj(d);
    } else if (tryb == 1) {
        Podglad(d);
    }
}

void Druk_kasy_okien::Pokaz_druk(const QString& typ, int id_kasy) {
    TDruk_kasy* d = Druk_kasy_typu(typ);
    // Leaves before Wybrany_kasy is touched, as that would take an unknown kind for KP.
    if (!d) return;
    Wybrany_kasy(typ) = id_kasy;
    Tryb_wydruku = 0;
    d->Pokaz();
}
