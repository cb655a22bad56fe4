#include "documents/ui/Polaczenia.h"

#include "core/Akcja.h"
#include "core/Sortowanie_list.h"
#include "core/Ustawienia.h"
#include "documents/Druk_paragon.h"
#include "documents/ui/Druk_paragon.h"
#include "documents/ui/Druk_paragon_n.h"
#include "documents/ui/Faktury.h"
#include "documents/ui/Faktury_zakupu.h"
#include "documents/ui/Okno_zawartosc.h"
#include "documents/ui/Paragony.h"
#include "guests_rooms/ui/Firmy.h"
#include "main/ui/Okno_glowne.h"
#include "main/ui/Polaczenia.h"
#include "platform/messages/Messages.h"
#include "stays/ui/Archiwum_pobytow.h"
#include "stays/ui/Formularz_pobytu.h"
#include "stays/ui/Informacja_pobyt.h"
#include "stays/ui/Podzial_pobytu.h"
#include "stock/ui/Dokumenty_magazynowe.h"
#include "stock/ui/Okno_towary.h"
#include "stock/ui/Ruch.h"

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

namespace {
void Polacz_okna_paragonow() {
    if (!Paragony) return;
    // The list from the menu and the quick button: refreshed, shown, on its last row.
    const auto pokaz = [] {
        Odswiez_paragony();
        Pokaz_okno(Paragony);
        Paragony->KoniecClick();
    };
    if (Okno_gl) {
        Okno_gl->Podlacz(QStringLiteral("Paragony1"), pokaz);
        if (Dodawanie_pa)
            Okno_gl->Podlacz(QStringLiteral("Nowy_parag"), [pokaz] {
                pokaz();
                Paragony->DodawajClick();
            });
    }
    if (Ruch) Ruch->Otwieracze[QStringLiteral("PA")] = [](int id) { Info_paragon(id); };
    // The receipt on an ordinary printer: from the list, and after a save without a fiscal printer.
    if (Druk_pa_n) {
        const auto druk = [](int id) { Druk_pa_n->Pokaz(id); };
        Paragony->Druk_zwykly = [](int id, std::function<void()> potem) { Druk_pa_n->Pokaz(id, std::move(potem)); };
        for (TDodawanie_pa* f : {Dodawanie_pa, Edytowanie_pa})
            if (f) f->Druk_zwykly = druk;
    }

    // The forms' contents: Tag 11 new, 12 correction, 13 read-only information.
    for (TDodawanie_pa* f : {Dodawanie_pa, Edytowanie_pa}) {
        if (!f || !Zawart) continue;
        Zawart->Odbiorcy[f == Dodawanie_pa ? 11 : 12] = f;
        f->Pokaz_zawartosc = [](int tag, const QString& nr, const QString& obszar) {
            Zawart->Otworz(tag, nr, 2, obszar);
        };
        f->Zamknij_zawartosc = [f](int tag) {
            if (Zawart->Tag == tag && Zawart->Model.obszar == f->Obszar()) Zawart->close();
        };
        f->Po_zapisie = [f](int id) {
            Odswiez_paragony();
            if (f == Dodawanie_pa)
                Paragony->KoniecClick();
            else if (!Paragony->Idz_do(id))
                Paragony->PoczatekClick();
        };
    }
    if (Informowanie_pa && Zawart) {
        Informowanie_pa->Pokaz_zawartosc = [](int tag, const QString& nr, const QString& obszar) {
            Zawart->Otworz(tag, nr, 2, obszar);
        };
        Informowanie_pa->Zamknij_zawartosc = [](int tag) {
            if (Zawart->Tag == tag) Zawart->close();
        };
    }
}

// The warehouse document dialogs: the company picker writes the supplier or receiver into the
// dialog's model, the contents editor opens over the dialog's area and hands its totals back.
void polacz_dok_mag(TFormularz_mag* f) {
    if (!f) return;
    // Both adapters go with the form (QObject children).
    struct Dostawca : QObject, Odbiorca_firmy {
        TFormularz_mag* f;
        explicit Dostawca(TFormularz_mag* f) : QObject(f), f(f) {}
        void Wpisz_firme(const Firma_wybrana& x) override {
            f->Wpisz_firme(x.id_fi, x.nazwa, x.nip, x.miasto, x.ulica, x.nr);
        }
        void Wpisz_osoby(const QStringList& osoby) override { f->Wpisz_osoby(osoby); }
    };
    if (Firmy && f->Tryb_firmy()) {
        Firmy->Odbiorcy[f->Tryb_firmy()] = new Dostawca(f);
        f->Pokaz_firmy = [](int tryb) {
            Firmy->Tag = tryb;
            Odswiez_firmy();
            Pokaz_okno(Firmy);
        };
    }
    Zawart->Odbiorcy[f->Tag_zawartosci()] = f;
    f->Pokaz_zawartosc = [](int tag, const QString& nr, const QString& obszar) { Zawart->Otworz(tag, nr, 0, obszar); };
    f->Zamknij_zawartosc = [f](int tag) {
        if (Zawart->Tag == tag && Zawart->Model.obszar == f->Obszar()) Zawart->close();
    };
}

}  // namespace

void Polacz_okna_dokumentow() {
    // The document forms check the totals they save against their lines, priced as the editor
    // of their mode prices them.
    Sumy_linii_obszaru = [](const QString& obszar, int tag, int sposob) {
        const Tryb_zawartosci* t = Tryb_zawartosci_dla(tag);
        const QString strona = t ? t->strona : QStringLiteral("C");
        const int s = Sposob_liczenia_dla(tag, sposob);
        const Sumy_zawartosci z = Wynik_akcji(
            obszar, [&](Stanowisko& st) { return Sumy_zawartosci_obszaru(st, s == 1 || s == 2 ? s : 2, strona); });
        return Sumy_linii{z.netto, z.brutto};
    };
    // Purchase invoices: the forms take the company pick and the contents editor's totals
    // themselves; the menu item opens the list on its last row.
    for (TFormularz_fz* f : {Dodawanie_fz, Edytowanie_fz}) {
        if (!f) continue;
        if (Firmy) Firmy->Odbiorcy[f->Tryb_firmy()] = f;
        Zawart->Odbiorcy[f->Tag_zawartosci()] = f;
    }
    if (Faktury_za)
        Okno_gl->Podlacz(
            QStringLiteral("FakturyVATzakupu1"),
            [] {
                Odswiez_faktury_zakupu();
                Pokaz_okno(Faktury_za);
                Faktury_za->KoniecClick();
            },
            [] { return Faktury_za != nullptr; });
    if (Ruch && Informowanie_fz) Ruch->Otwieracze[QStringLiteral("FZ")] = [](int id) { Info_faktura_zakupu(id); };
    for (int rodzaj : {Druk_pz, Druk_wz, Druk_pw, Druk_rw}) {
        polacz_dok_mag(Formularz_mag(rodzaj, false));
        polacz_dok_mag(Formularz_mag(rodzaj, true));
        TInformowanie_mag* i = Informowanie_mag(rodzaj);
        if (!i) continue;
        i->Pokaz_zawartosc = [](int tag, const QString& nr, const QString& obszar) {
            Zawart->Otworz(tag, nr, 0, obszar);
        };
        const int tag = i->Tag_zawartosci();
        i->Zamknij_zawartosc = [tag] {
            if (Zawart->Tag == tag) Zawart->close();
        };
    }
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
            Ilosciownik->Otworz(1, Linia_dialogu::Edytora(w.nr_poz), QStringLiteral("0"), false);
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

    // The split's side views in the split's area: a double click moves a line to the other side;
    // closing the view recomputes both sides; closing the split closes the view.
    if (Podzial_pb) {
        struct Strony_podzialu : Odbiorca_zawartosci {
            void Zamknieta_zawartosc(int, Kwota, Kwota) override { Podzial_pb->Zmiana_kosztow(); }
        };
        static Strony_podzialu strony_podzialu;
        Zawart->Odbiorcy[31] = Zawart->Odbiorcy[32] = &strony_podzialu;
        Podzial_pb->Pokaz_zawartosc_strony = [](int tag) { Zawart->Otworz(tag, {}, 0, Podzial_pb->Obszar()); };
        Podzial_pb->Zamknij_zawartosc = [] {
            if (Zawart->Tag == 31 || Zawart->Tag == 32) Zawart->close();
        };
    }

    Polacz_okna_paragonow();
    Polacz_okna_faktur();
}

void Polacz_okna_faktur() {
    if (!Faktury) return;
    // The invoice forms take the contents editor's totals and the company picker's buyer.
    Zawart->Odbiorcy[1] = Dodawanie_fa;
    Zawart->Odbiorcy[2] = Edytowanie_fa;
    for (TFormularz_fa* f : std::initializer_list<TFormularz_fa*>{Dodawanie_fa, Edytowanie_fa}) {
        if (!Firmy) break;
        Firmy->Odbiorcy[f == Dodawanie_fa ? 3 : 4] = f;
        f->Pokaz_firmy = [](int tryb) {
            Firmy->Tag = tryb;
            Odswiez_firmy();
            Pokaz_okno(Firmy);
        };
    }
    Dodawanie_fa->Po_zapisie = [](int id_dok) {
        if (Faktury->isVisible()) Faktury->Idz_do(id_dok);
    };
    Faktury->Info_pobyt = [](int id_pb) { Info_pobyt(id_pb); };
    if (Ruch) Ruch->Otwieracze[QStringLiteral("FS")] = [](int id_dok) { Info_faktura(id_dok); };
    if (Pobyt_ar) Pobyt_ar->Info_faktura = [](int id_dok) { Info_faktura(id_dok); };
    // "Z paragonu": the receipt list picks one of the receipts no invoice was made from into the
    // new invoice's area; the receipts' payment history is this window's.
    if (Paragony) {
        Dodawanie_fa->Pokaz_paragony = [] {
            Filtr_paragony.czysc();
            Filtr_paragony.dodaj("(" + Warunek_paragonow_do_faktury + ")");
            Odswiez_paragony();
            Paragony->Tag = 1;
            Pokaz_okno(Paragony);
            Paragony->KoniecClick();
        };
        Paragony->Obszar_wyboru = [] { return Dodawanie_fa->Obszar(); };
        Paragony->Wybrany_do_faktury = [](const Dane_paragonu& d) { Dodawanie_fa->Z_paragonu(d.id_dok); };
        if (Hist_pl)
            Paragony->Historia_platnosci = [](int id_dok) {
                Hist_pl->Pokaz(Wynik_akcji([&](Stanowisko& st) { return Platnosci_dokumentu(st, id_dok); }));
            };
    }

    if (!Okno_gl) return;
    const auto pokaz = [] {
        Odswiez_faktury();
        Pokaz_okno(Faktury);
        Faktury->KoniecClick();
    };
    Okno_gl->Podlacz(QStringLiteral("FakturyVAT1"), pokaz);
    Okno_gl->Podlacz(QStringLiteral("Nowa_fakt"), [pokaz] {
        pokaz();
        Faktury->DodawajClick();
    });
}
