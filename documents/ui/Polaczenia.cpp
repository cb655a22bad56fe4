#include "documents/ui/Polaczenia.h"

#include "core/Ustawienia.h"
#include "documents/Druk_paragon.h"
#include "documents/ui/Druk_paragon.h"
#include "documents/ui/Okno_zawartosc.h"
#include "main/ui/Okno_glowne.h"
#include "platform/messages/Messages.h"
#include "main/ui/Polaczenia.h"
#include "stays/ui/Formularz_pobytu.h"
#include "stays/ui/Informacja_pobyt.h"
#include "stock/ui/Okno_towary.h"

#include <QLineEdit>

namespace {
// A report asked for with no fiscal workstation set says why nothing happens.
bool Jest_stanowisko_fisk() {
    if (!Komputer_drukarki_fisk.trimmed().isEmpty()) return true;
    msg::showMessage(QStringLiteral("Nie wskazano stanowiska, do którego jest podłączona drukarka fiskalna: raport "
                                    "nie został zlecony."),
                     msg::Kind::Warning);
    return false;
}
}  // namespace

void Polacz_okna_dokumentow() {
    // The menu "&Drukarka fiskalna" (enabled by the setting DRUK_FISK at login).
    if (Okno_gl) {
        Okno_gl->Podlacz(QStringLiteral("Raportdobowy1"), [] {
            if (Jest_stanowisko_fisk()) Zadaj_raport_dobowy();
        });
        if (Rap_okr)
            Okno_gl->Podlacz(QStringLiteral("Raportokresowy1"), [] {
                if (Jest_stanowisko_fisk()) Rap_okr->Pokaz();
            });
    }

    // The goods and services pickers add a line to the editor's work area after the lines it
    // shows, and the quantity dialog prices it.
    for (TLista_artykulow* lista : std::initializer_list<TLista_artykulow*>{Towary, Uslugi}) {
        if (!lista) continue;
        lista->Edytor.obszar = [] { return Zawart->Model.obszar; };
        lista->Edytor.pokazane = [] { return int(Zawart->Model.pozycje.size()); };
        lista->Edytor.po_wstawieniu = [](const Wstawiona_pozycja& w) {
            Zawart->Odswiez_zawartosc();
            Ilosciownik->Tag = 1;
            Ilosciownik->Nr_pozycji = w.nr_poz;
            Ilosciownik->Edit1->setText(QStringLiteral("0"));
            Ilosciownik->Edit1->selectAll();
            Pokaz_okno(Ilosciownik);
            Ilosciownik->Edit1->setFocus();
        };
    }
    if (Towary)
        Zawart->Pokaz_towary = [](int ceny_zakupu) {
            Ceny_zakupu = ceny_zakupu;
            Towary->Tag = 1;
            Odswiez_towary();
            Pokaz_okno(Towary);
        };
    if (Uslugi)
        Zawart->Pokaz_uslugi = [] {
            Uslugi->Tag = 1;
            Odswiez_uslugi();
            Pokaz_okno(Uslugi);
        };

    // The stay edit form's contents: closing the editor recomputes the stay's cost from the work
    // rows; the stay information shows them read-only.
    struct Koszt_edycji : Odbiorca_zawartosci {
        void Zamknieta_zawartosc(int, Kwota, Kwota) override { Edytowanie_pb->Zmiana_kosztow(); }
    };
    static Koszt_edycji koszt_edycji;
    Zawart->Odbiorcy[29] = &koszt_edycji;
    const auto zamknij = [](int tag) {
        return [tag](const QString&) {
            if (Zawart->Tag == tag) Zawart->close();
        };
    };
    Edytowanie_pb->Pokaz_zawartosc = [](const QString& nr) { Zawart->Otworz(29, nr, 0, Edytowanie_pb->Obszar()); };
    Edytowanie_pb->Zamknij_zawartosc = zamknij(29);
    Informowanie_pb->Pokaz_zawartosc = [](const QString& nr) { Zawart->Otworz(33, nr, 0, Informowanie_pb->Obszar()); };
    Informowanie_pb->Zamknij_zawartosc = zamknij(33);
}
