#include "core/ui/Formularz_dokumentu.h"

#include "core/Akcja.h"
#include "core/Numeracja.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"

#include <QLineEdit>

QString Tekst_formularza_zajetego(const QString& okno, const QString& praca) {
    return QStringLiteral(
               "Okno „%1” jest w użyciu: %2 nie został jeszcze zapisany ani anulowany.\n"
               "Zapisz go albo anuluj, zanim zaczniesz następny.")
        .arg(okno, praca);
}

QString Tekst_zawartosci_zajetej(const QString& tytul) {
    return QStringLiteral(
               "Okno „%1” jest otwarte.\nZamknij je przyciskiem „OK”, zanim otworzysz zawartość innego "
               "dokumentu.")
        .arg(tytul);
}

std::function<Sumy_linii(const QString& obszar, int tag, int sposob)> Sumy_linii_obszaru;

TFormularz_dokumentu::TFormularz_dokumentu(QWidget* parent) : ui::Form(parent) {}

QString TFormularz_dokumentu::Opis_pracy() const { return QStringLiteral("dokument nr %1").arg(Numer_dokumentu()); }

void TFormularz_dokumentu::Sprawdz_wolny() const {
    if (!Zajety()) return;
    throw msg::Odmowa(Tekst_formularza_zajetego(windowTitle(), Opis_pracy()), msg::Kind::Warning);
}

void TFormularz_dokumentu::Otworz_zawartosc() {
    if (Pokaz_zawartosc) Pokaz_zawartosc(Tag_zawartosci(), Numer_dokumentu(), Obszar());
}

void TFormularz_dokumentu::Zamknij_zawartosc_formularza() {
    if (Zamknij_zawartosc) Zamknij_zawartosc(Tag_zawartosci());
}

std::optional<Sumy_linii> TFormularz_dokumentu::Sumy_z_linii() {
    if (!Sumy_linii_obszaru) return std::nullopt;
    return Sumy_linii_obszaru(Obszar(), Tag_zawartosci(), 0);
}

void TFormularz_dokumentu::Sprawdz_sumy_przed_zapisem() {
    const std::optional<Sumy_linii> s = Sumy_z_linii();
    if (!s || *s == Sumy_pokazane()) return;
    Zamknieta_zawartosc(Tag_zawartosci(), s->netto, s->brutto);
    throw msg::Odmowa(QStringLiteral("Wartość pozycji dokumentu to %1 zł netto, %2 zł brutto: formularz pokazuje ją "
                                     "teraz razem z płatnością.\nSprawdź płatność i zapisz ponownie.")
                          .arg(s->netto.tekst(), s->brutto.tekst()),
                      msg::Kind::Warning);
}

bool TFormularz_dokumentu::Sprawdz_numer(const QString& typ, const QString& data, QLineEdit* pole, int id_dok) {
    const QString nr = pole->text();
    const QString tryb = id_dok ? QStringLiteral("ED") : QStringLiteral("AD");
    QString wynik;
    const bool ok = Wykonaj_akcje(
        Obszar(), [&](Stanowisko& st) { wynik = numeracja::Sprawdz_nr_dokumentu(st, typ, data, nr, tryb, id_dok); });
    if (!ok || wynik == QLatin1String("GOOD")) return ok;
    msg::showMessage(wynik);
    pole->setFocus();
    return false;
}
