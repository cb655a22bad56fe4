/*
 * Carries the behaviour that document forms share: refusing a second use, opening and closing the
 * contents editor, checking totals and numbers before a save, and the payment block. Calls to the
 * editor and the pricing of lines go through std::function hooks, and an unset hook turns its step
 * off. Zbuduj_platnosc has to run before the other payment methods, because they work on the
 * widgets it stores in platnosc_bl_; widgets the layout leaves out stay null there.
 */
#include "core/ui/Formularz_dokumentu.h"

#include "core/Akcja.h"
#include "core/Numeracja.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "platform/ui/Owners.h"

#include "core/Platnosci_dokumentu.h"
#include "core/ui/Pole_kwoty.h"
#include "core/ui/Pole_tekstu.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

// Both texts go into one arg() call, which replaces the markers in a single pass, so a "%2" inside
// a window title stays as it is.
QString Tekst_formularza_zajetego(const QString& okno, const QString& praca) {
    return QStringLiteral(
               "Okno „%1” jest w użyciu: %2 nie został jeszcze zapisany ani anulowany.\n"
               "Zapisz go albo anuluj, zanim zaczniesz następny.")
        .arg(okno, praca);
}

// With "pobytu nr 7/2004" the text begins "Rozliczenie pobytu nr 7/2004 zostało anulowane"; an
// empty opis leaves out the middle part and its space.
QString Tekst_anulowanego_rozliczenia(const QString& opis) {
    return (opis.isEmpty() ? QStringLiteral("Rozliczenie") : QStringLiteral("Rozliczenie ") + opis) +
           QStringLiteral(" zostało anulowane: nic z niego nie zapisano.");
}

QString Tekst_zawartosci_zajetej(const QString& tytul) {
    return QStringLiteral(
               "Okno „%1” jest otwarte.\nZamknij je przyciskiem „OK”, zanim otworzysz zawartość innego "
               "dokumentu.")
        .arg(tytul);
}

// Calling an empty std::function throws, so Sumy_z_linii tests this one before use.
std::function<Sumy_linii(const QString& obszar, int tag, int sposob)> Sumy_linii_obszaru;

TFormularz_dokumentu::TFormularz_dokumentu(QWidget* parent) : ui::Form(parent) {}

QString TFormularz_dokumentu::Opis_pracy() const { return QStringLiteral("dokument nr %1").arg(Numer_dokumentu()); }

void TFormularz_dokumentu::Sprawdz_wolny() const {
    if (!Zajety()) return;
    ui::refuseNaming(this, msg::Odmowa(Tekst_formularza_zajetego(windowTitle(), Opis_pracy()), msg::Kind::Warning));
}

void TFormularz_dokumentu::Otworz_zawartosc() {
    if (Pokaz_zawartosc) Pokaz_zawartosc(Tag_zawartosci(), Numer_dokumentu(), Obszar());
}

void TFormularz_dokumentu::Zamknij_zawartosc_formularza() {
    if (Zamknij_zawartosc) Zamknij_zawartosc(Tag_zawartosci());
}

// No value means "nothing to compare with", which lets Sprawdz_sumy_przed_zapisem pass; it is not
// the same as totals of zero.
std::optional<Sumy_linii> TFormularz_dokumentu::Sumy_z_linii() {
    if (!Sumy_linii_obszaru) return std::nullopt;
    return Sumy_linii_obszaru(Obszar(), Tag_zawartosci(), 0);
}

// Suppose the lines make 100.00 net and 123.00 gross while the form shows 90.00 and 110.70. The
// form is handed 100.00 and 123.00 and this save is refused; the next attempt passes once
// Sumy_pokazane returns the new pair.
void TFormularz_dokumentu::Sprawdz_sumy_przed_zapisem() {
    const std::optional<Sumy_linii> s = Sumy_z_linii();
    if (!s || *s == Sumy_pokazane()) return;
    // The hand-back comes before the throw, so the form already shows the new totals when the
    // message appears.
    Zamknieta_zawartosc(Tag_zawartosci(), s->netto, s->brutto);
    throw msg::Odmowa(QStringLiteral("Wartość pozycji dokumentu to %1 zł netto, %2 zł brutto: formularz pokazuje ją "
                                     "teraz razem z płatnością.\nSprawdź płatność i zapisz ponownie.")
                          .arg(s->netto.tekst(), s->brutto.tekst()),
                      msg::Kind::Warning);
}

bool TFormularz_dokumentu::Sprawdz_numer(const QString& typ, const QString& data, QLineEdit* pole, int id_dok) {
    const QString nr = pole->text();
    // Id 0 stands for a document not yet stored.
    const QString tryb = id_dok ? QStringLiteral("ED") : QStringLiteral("AD");
    QString wynik;
    // The check runs as an action in the form's own work area. When the action itself fails, wynik
    // says nothing useful, so false is returned without a second message or a change of focus.
    const bool ok = Wykonaj_akcje(
        Obszar(), [&](Stanowisko& st) { wynik = numeracja::Sprawdz_nr_dokumentu(st, typ, data, nr, tryb, id_dok); });
    if (!ok || wynik == QLatin1String("GOOD")) return ok;
    msg::showMessage(wynik);
    pole->setFocus();
    return false;
}

// ------------------------------------------------------------------ the payment block

namespace {

QLabel* kwota_bloku(QWidget* rodzic) {
    auto* l = new QLabel(QStringLiteral("0,00"), rodzic);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// A field out of use is greyed as well as disabled, so it reads as not part of the payment.
void szary(QWidget* w, bool wlaczony) {
    // Both colours come from Window and Button, roles this function does not set, so repeated
    // calls do not drift. lighter(200) doubles the brightness: a light grey window gives a white
    // field.
    w->setEnabled(wlaczony);
    QPalette p = w->palette();
    p.setColor(QPalette::Base,
               wlaczony ? w->palette().color(QPalette::Window).lighter(200) : w->palette().color(QPalette::Button));
    w->setPalette(p);
}

}  // namespace

// Creates just the widgets that the layout asks for, all as children of the form; the Ramka_
// methods later move them into their groups. Call it once, since a second call would replace the
// stored pointers while the first widgets stayed on the form.
void TFormularz_dokumentu::Zbuduj_platnosc(const Uklad_platnosci& u) {
    Blok_platnosci& b = platnosc_bl_;
    b.podpis = new QLabel(QStringLiteral("Do zapłaty:"), this);
    b.do_zaplaty = kwota_bloku(this);
    if (u.zaplacono) {
        b.zaplacono = new QLineEdit(QStringLiteral("0,00"), this);
        b.zaplacono->setAlignment(Qt::AlignRight);
        b.pozostaje = kwota_bloku(this);
    } else {
        // The amount stands alone in its group here, so it is made bold.
        QFont f = b.do_zaplaty->font();
        f.setBold(true);
        b.do_zaplaty->setFont(f);
    }
    b.termin = new QDateEdit(QDate::currentDate(), this);
    b.termin->setCalendarPopup(true);
    b.termin->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    b.forma = new QComboBox(this);
    if (u.wpisywana_forma) {
        b.forma->setEditable(true);
        // Typed text is used for this document but not added to the offered list.
        b.forma->setInsertPolicy(QComboBox::NoInsert);
    }
    b.forma->addItems(u.formy);
    if (!u.karta.isEmpty()) {
        b.karta_podpis = new QLabel(u.karta, this);
        b.karta = new QLineEdit(this);
        Pole_kolumny(b.karta, QStringLiteral("L_KART"), QStringLiteral("NR_KARTY"));
    }
    if (u.wlasciciel) {
        b.wlasciciel_podpis = new QLabel(QStringLiteral("Właściciel karty:"), this);
        b.wlasciciel = new QComboBox(this);
        b.wlasciciel->setEditable(true);
        Pole_kolumny(b.wlasciciel, QStringLiteral("L_KART"), QStringLiteral("ODB_K"));
    }
}

// Adding a widget to the grid also makes it a child of the group, so the group is meant to be
// built once for each form.
QGroupBox* TFormularz_dokumentu::Ramka_platnosci(const QString& tytul) {
    const Blok_platnosci& b = platnosc_bl_;
    auto* g = new QGroupBox(tytul, this);
    auto* s = new QGridLayout(g);
    if (!b.zaplacono) {
        // The caption is not placed in any layout in this variant; left visible, it would lie over
        // the form's top left corner.
        b.podpis->hide();
        s->addWidget(b.do_zaplaty, 0, 0);
        return g;
    }
    s->addWidget(b.podpis, 0, 0);
    s->addWidget(b.do_zaplaty, 0, 1);
    s->addWidget(new QLabel(QStringLiteral("Zapłacono:"), g), 1, 0);
    s->addWidget(b.zaplacono, 1, 1);
    s->addWidget(new QLabel(QStringLiteral("Pozostaje:"), g), 2, 0);
    s->addWidget(b.pozostaje, 2, 1);
    for (int r = 0; r < 3; ++r) s->addWidget(new QLabel(QStringLiteral("zł"), g), r, 2);
    return g;
}

QGroupBox* TFormularz_dokumentu::Ramka_terminu(const QString& tytul) {
    const Blok_platnosci& b = platnosc_bl_;
    auto* g = new QGroupBox(tytul, this);
    auto* s = new QGridLayout(g);
    s->addWidget(b.forma, 0, 0);
    s->addWidget(b.termin, 0, 1);
    // The card rows have fixed numbers; a row left out takes up no widget space in the grid.
    if (b.karta) {
        s->addWidget(b.karta_podpis, 1, 0);
        s->addWidget(b.karta, 1, 1);
    }
    if (b.wlasciciel) {
        s->addWidget(b.wlasciciel_podpis, 2, 0);
        s->addWidget(b.wlasciciel, 2, 1);
    }
    return g;
}

// In the layout without "Zapłacono:" the second and third amounts are ignored.
void TFormularz_dokumentu::Pokaz_platnosc(Kwota do_zaplaty, Kwota zaplacono, Kwota pozostaje) {
    const Blok_platnosci& b = platnosc_bl_;
    b.do_zaplaty->setText(Tekst_kwoty(do_zaplaty));
    if (b.zaplacono) b.zaplacono->setText(Tekst_kwoty(zaplacono));
    if (b.pozostaje) b.pozostaje->setText(Tekst_kwoty(pozostaje));
}

void TFormularz_dokumentu::Ustaw_forme(const QString& forma) {
    // Blocks the combo's signals until the function returns, which covers both branches. In a list
    // that cannot be edited, a text that is not among the items leaves the choice unchanged.
    const QSignalBlocker cisza(platnosc_bl_.forma);
    if (platnosc_bl_.forma->isEditable())
        platnosc_bl_.forma->setEditText(forma);
    else
        platnosc_bl_.forma->setCurrentText(forma);
}

// Compares the text and not the index, so a typed form of payment counts as well as a chosen one.
bool TFormularz_dokumentu::Karta_wybrana() const { return platnosc_bl_.forma->currentText() == Forma_karta; }

// Each pointer is tested because a form may have the card number, the owner, both or neither.
void TFormularz_dokumentu::Pola_karty(bool karta) {
    const Blok_platnosci& b = platnosc_bl_;
    for (QLabel* l : {b.karta_podpis, b.wlasciciel_podpis})
        if (l) l->setEnabled(karta);
    if (b.karta) szary(b.karta, karta);
    if (b.wlasciciel) szary(b.wlasciciel, karta);
}

void TFormularz_dokumentu::Pole_terminu(bool czynne) { szary(platnosc_bl_.termin, czynne); }
