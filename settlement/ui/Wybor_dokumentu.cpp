/*
 * Asks which document a finished settlement ends in and hands it on. Pokaz stores the settlement
 * and shows four buttons; each handler copies it, warns about the advance and closes the window
 * through zamknij. The invoice and receipt handlers fill that document's own form with the bill
 * from wpisz and attach the settlement's writes, leaving the saving to the form. The third handler
 * passes the settlement to Bez_dokumentu, and the fourth settles the stays at once. One settlement
 * is held at a time, and wybrano_ tells closeEvent whether a choice was made.
 */
#include "settlement/ui/Wybor_dokumentu.h"

#include "core/Akcja.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Formularz_dokumentu.h"
#include "core/ui/Pole_kwoty.h"
#include "core/ui/Uprawnienia.h"
#include "documents/ui/Faktury.h"
#include "documents/ui/Paragony.h"
#include "guests_rooms/Firmy.h"
#include "main/ui/Polaczenia.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Owners.h"
#include "settlement/Rachunek.h"
#include "settlement/Wybor_dokumentu.h"
#include "settlement/ui/Zaplata.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPyt_wiele* Pyt_wiele = nullptr;

namespace {

// An empty text means there is nothing to warn of. Each button's handler calls this once, on its
// own copy of the settlement.
void ostrzezenie(const Wynik_rozliczenia_pobytow& w) {
    const QString t = Ostrzezenie_zaliczki(w.tryb, w.zaliczka);
    if (!t.isEmpty()) msg::showMessage(t);
}

// The bill's lines in the document window's area, priced in its basis; its messages shown. The bill
// is the one read with the settlement's writes on trial.
Sumy_zawartosci wpisz(const QString& obszar, const Wynik_rozliczenia_pobytow& w, int sposob, Kwota& taksa) {
    const Ustawienia_rachunku u = Ustawienia_rachunku::Z_ustawien();
    // A bill the settlement already carries is used as it is; otherwise it is built from the
    // stays, with the settings read above. The messages come before the lines are written, and
    // taksa is an output that callers may read only after the call.
    const Rachunek r = w.rachunek ? *w.rachunek : Wynik_akcji(obszar, [&](Stanowisko& st) {
        return Zbuduj_rachunek(st, w.pobyty, w.dni_depozytow, w.dni_parkingu, u);
    });
    for (const QString& k : r.komunikaty) msg::showMessage(k);
    taksa = r.taksa;
    return Wynik_akcji(obszar, [&](Stanowisko& st) { return Wpisz_rachunek(st, r, sposob); });
}

}  // namespace

TPyt_wiele::TPyt_wiele(QWidget* parent) : ui::Form(parent) {
    setObjectName("TPyt_wiele");
    // CustomizeWindowHint alone turns off the default title bar hints, so the frame offers no
    // close button beside the four choices.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint);
    setWindowTitle(QString());
    auto przycisk = [this](const char* nazwa, const QString& tekst) {
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(QLatin1String(nazwa));
        b->setMinimumHeight(36);
        return b;
    };
    Button1 = przycisk("Button1", QStringLiteral("Faktura VAT"));
    Button1->setDefault(true);
    Button2 = przycisk("Button2", QStringLiteral("Paragon"));
    Button3 = przycisk("Button3", QStringLiteral("Bez dokumentu (tylko dokument kasowy)"));
    Button4 = przycisk("Button4", QStringLiteral("Na \"koszt firmy\""));
    auto* l = new QVBoxLayout(this);
    for (const QString& t : {QStringLiteral("Wybierz rodzaj dokumentu"), QStringLiteral("do wystawienia")}) {
        auto* e = new QLabel(t, this);
        e->setAlignment(Qt::AlignCenter);
        l->addWidget(e);
    }
    for (QPushButton* b : {Button1, Button2, Button3, Button4}) l->addWidget(b);
    resize(250, 277);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this](bool) { Button3Click(); });
    ui::connectGuarded(Button4, &QPushButton::clicked, this, [this](bool) { Button4Click(); });
    Zarejestruj_okno_uprawnien(this);  // "Bez dokumentu" and "Na koszt firmy" follow their rights
}

void TPyt_wiele::Sprawdz_wolny() const {
    if (!Zajety()) return;
    // Callers test no result, so the refusal itself has to end them: Pokaz would otherwise
    // overwrite the waiting settlement.
    ui::refuseNaming(
        this, msg::Odmowa(QStringLiteral("Rozliczenie %1 czeka na wybór rodzaju dokumentu do wystawienia.\n"
                                         "Wybierz dokument albo zamknij okno wyboru (rozliczenie nie zostanie wtedy "
                                         "zapisane), zanim zaczniesz następne rozliczenie.")
                              .arg(Rozliczenie.Opis_pobytow()),
                          msg::Kind::Warning));
}

void TPyt_wiele::Pokaz(const Wynik_rozliczenia_pobytow& w) {
    Sprawdz_wolny();
    Rozliczenie = w;
    Tag = w.tryb;
    // An earlier choice left this true through zamknij. If it stayed so, closing without a choice
    // would drop the new settlement without a word to the operator.
    wybrano_ = false;
    centre();
    show();
    raise();
    Button1->setFocus();
}

// Setting wybrano_ before close() keeps closeEvent from reporting a cancelled settlement.
// Rozliczenie is empty afterwards, so a handler must take its copy before calling this.
void TPyt_wiele::zamknij() {
    wybrano_ = true;
    close();
    Rozliczenie = {};
}

void TPyt_wiele::Button1Click() {
    if (!Dodawanie_fa) return;
    // A document of an earlier use still open is never replaced: this settlement waits here.
    Dodawanie_fa->Sprawdz_wolny();
    const Wynik_rozliczenia_pobytow w = Rozliczenie;
    ostrzezenie(w);
    // The buyer is looked up from the first stay only: for stays 12 and 15 the key passed is 12,
    // and for an empty list it is 0.
    const Nabywca_rachunku n = Wynik_akcji(
        [&](Stanowisko& st) { return Nabywca_faktury(st, w.tryb, w.pobyty.empty() ? 0 : w.pobyty.front()); });
    Odswiez_faktury();
    if (Faktury) Pokaz_okno(Faktury);
    // The buyer and the basis are the form's own from here; the program-wide pick stays as it was.
    Dodawanie_fa->Przygotuj(n.sposob);
    if (!n.komunikat.isEmpty()) msg::showMessage(n.komunikat);
    // Without a company key the buyer's fields and the lists stay as Przygotuj left them.
    if (n.id_fi) {
        Dodawanie_fa->Wpisz_firme({n.id_fi, n.sposob == 2, n.nazwa, n.nip, n.miasto, n.ulica, n.nr});
        Dodawanie_fa->Wybor2->clear();
        Dodawanie_fa->Wpisz_osoby(n.odbiorcy);
    }
    Kwota taksa;
    const Sumy_zawartosci s = wpisz(Dodawanie_fa->Obszar(), w, n.sposob, taksa);
    Dodawanie_fa->Edit10->setText(Tekst_kwoty(taksa));
    // setText does not emit editingFinished, so the form's handler for the fee is called by hand.
    Dodawanie_fa->Edit10Exit();
    Dodawanie_fa->Zamknieta_zawartosc(1, s.netto, s.brutto);
    // The form takes over the stays, the payer, the writes and the advance. The choice window
    // closes only after this, so a refusal in an earlier step leaves the settlement waiting here.
    Dodawanie_fa->Ustaw_rozliczenie({w.pobyty, w.platnik, w.Zapis(), w.Opis_pobytow()}, w.zaliczka);
    // What to collect is told once, by the invoice's save.
    zamknij();
}

void TPyt_wiele::Button2Click() {
    if (!Dodawanie_pa) return;
    Dodawanie_pa->Sprawdz_wolny();
    const Wynik_rozliczenia_pobytow w = Rozliczenie;
    ostrzezenie(w);
    Odswiez_paragony();
    if (Paragony) Pokaz_okno(Paragony);
    Dodawanie_pa->Przygotuj();
    Rozliczenie_paragonu r;
    r.pobyty = w.pobyty;
    r.platnik = w.platnik;
    r.zaliczka = w.zaliczka;
    r.zapis = w.Zapis();
    r.opis = w.Opis_pobytow();
    Dodawanie_pa->Rozliczenie = r;
    // Only a single stay offers its card owners. Adding items to an empty combo box selects the
    // first one, so the text is cleared to leave the name to the operator.
    if (w.tryb == 1) {
        const QStringList osoby = Wynik_akcji([&](Stanowisko& st) { return Wlasciciele_kart(st, w.pobyty); });
        Dodawanie_pa->Wybor1->clear();
        Dodawanie_pa->Wybor1->addItems(osoby);
        Dodawanie_pa->Wybor1->setEditText({});
    }
    Kwota taksa;
    const Sumy_zawartosci s = wpisz(Dodawanie_pa->Obszar(), w, 2, taksa);
    Dodawanie_pa->Edit10->setText(Tekst_kwoty(taksa));
    Dodawanie_pa->Zamknieta_zawartosc(0, s.netto, s.brutto);
    // What to collect is told once, by the receipt's save.
    zamknij();
}

void TPyt_wiele::Button3Click() {
    if (!Bez_dokumentu) return;
    // A payment of an earlier settlement still open is never replaced: this settlement waits here.
    if (Zaplata) Zaplata->Sprawdz_wolny();
    // The copy outlives zamknij, which empties Rozliczenie before the settlement is passed on.
    // With Bez_dokumentu unset or the payment window in use, this point is not reached and the
    // choice stays open.
    const Wynik_rozliczenia_pobytow w = Rozliczenie;
    zamknij();
    ostrzezenie(w);
    Bez_dokumentu(w);
}

void TPyt_wiele::Button4Click() {
    const Wynik_rozliczenia_pobytow w = Rozliczenie;
    zamknij();
    ostrzezenie(w);
    // A settlement that carries its writes is settled through them, and that call returns the
    // messages to show. One without them is settled by its stay keys and yields none; the explicit
    // empty QStringList gives both branches the one return type the lambda needs.
    const QStringList otwarte = Wynik_akcji([&](Stanowisko& st) {
        if (!w.zapis.pusty()) return Rozlicz_na_koszt_firmy(st, w.zapis);
        Rozlicz_na_koszt_firmy(st, w.pobyty);
        return QStringList();
    });
    // The charges the bill leaves open, told once the stays are settled.
    for (const QString& k : otwarte) msg::showMessage(k);
    msg::showMessage(w.tryb == 1 ? QStringLiteral("Pobyt został rozliczony !")
                                 : QStringLiteral("Pobyty zostały rozliczone !"));
}

// Closed without a choice (Esc): nothing of the settlement was written, and the operator is told.
void TPyt_wiele::closeEvent(QCloseEvent* event) {
    // close() sends this event to a hidden window too, so visibility is tested as well as the
    // choice. The description is taken first because clearing Rozliczenie would lose the stays it
    // names.
    if (isVisible() && !wybrano_) {
        const QString opis = Rozliczenie.Opis_pobytow();
        Rozliczenie = {};
        msg::showMessage(Tekst_anulowanego_rozliczenia(opis));
    }
    ui::Form::closeEvent(event);
}
