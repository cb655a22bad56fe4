/*
 * Connects the service windows to the main window and the stay forms by filling in their callbacks
 * and menu commands. Edytowanie_pb, Informowanie_pb and Okno_gl must exist when Polacz_okna_uslug
 * runs, because it writes to them at once; the service windows are looked up later, when a
 * callback runs. Menu commands refresh a list before showing it, while the stay forms pass on
 * their stay and work area.
 */
#include "services/ui/Polaczenia.h"

#include "core/Akcja.h"
#include "main/ui/Okno_glowne.h"
#include "main/ui/Polaczenia.h"
#include "services/Budzenia.h"
#include "services/ui/Bar_tel.h"
#include "services/ui/Budzenia.h"
#include "services/ui/Depozyt.h"
#include "services/ui/Parking.h"
#include "services/ui/Zawartosc_pobytu.h"
#include "stays/ui/Formularz_pobytu.h"
#include "stays/ui/Informacja_pobyt.h"

namespace {
// A list shown from the main menu on its last row.
void Pokaz_od_konca(TBar* okno, void (*odswiez)()) {
    // The refresh goes first, so that last() lands on the last of the rows just read.
    odswiez();
    okno->Query1.last();
    okno->Przyciski();
    Pokaz_okno(okno);
}
}  // namespace

void Polacz_okna_uslug() {
    // The bar and telephone windows recompute the stay form's cost from the work rows on close.
    struct Koszt_edycji : Odbiorca_kosztu_pobytu {
        Kwota Pozostale_skladniki() override { return {}; }
        // The total passed in is dropped, and no other components are supplied above, because the
        // form works out its own cost.
        void Ustaw_koszt_pobytu(Kwota) override { Edytowanie_pb->Zmiana_kosztow(); }
    };
    // Static because Odbiorcy keeps only its address, which must stay valid after this function
    // returns. That also lets the lambdas use it without a capture.
    static Koszt_edycji koszt_edycji;
    Edytowanie_pb->Pokaz_bar = [](const QString& nr, int id_pb, const QString& od, const QString& do_) {
        // The key must equal the tag given to Pokaz below: on closing, the window looks up its
        // receiver by that tag.
        Zawart_bar->Odbiorcy[1] = &koszt_edycji;
        Zawart_bar->Pokaz(1, nr, {id_pb, od, do_}, Edytowanie_pb->Obszar());
    };
    Edytowanie_pb->Pokaz_tel = [](const QString& nr, int id_pb, const QString& od, const QString& do_) {
        Zawart_tel->Odbiorcy[1] = &koszt_edycji;
        Zawart_tel->Pokaz(1, nr, {id_pb, od, do_}, Edytowanie_pb->Obszar());
    };
    Informowanie_pb->Pokaz_bar = [](const QString& nr, const Dane_pobytu& p) {
        // Tag 3 opens the window read-only. No receiver is registered, since closing under this
        // tag reports no cost.
        Zawart_bar->Pokaz(3, nr, {p.id_pb, p.data_roz, p.data_zak}, Informowanie_pb->Obszar());
    };
    Informowanie_pb->Pokaz_tel = [](const QString& nr, const Dane_pobytu& p) {
        Zawart_tel->Pokaz(3, nr, {p.id_pb, p.data_roz, p.data_zak}, Informowanie_pb->Obszar());
    };

    Okno_gl->Podlacz(QStringLiteral("Depozyty1"), [] {
        Odswiez_depozyty();
        Pokaz_okno(Depozyt);
    });
    Okno_gl->Podlacz(QStringLiteral("Parking1"), [] {
        Odswiez_parking();
        Pokaz_okno(Parking);
    });
    // The names are close: Parking1 opens the active list, Parkowanie1 the archive.
    Okno_gl->Podlacz(QStringLiteral("Parkowanie1"), [] {
        Odswiez_parking_ar();
        Pokaz_okno(Parking_ar);
    });
    Okno_gl->Podlacz(QStringLiteral("Depozyty2"), [] {
        Odswiez_depozyty_ar();
        Pokaz_okno(Depozyt_ar);
    });

    Okno_gl->Podlacz(QStringLiteral("Budzenia1"), [] {
        Odswiez_budzenia();
        Pokaz_okno(Budz);
    });
    // The main window's wake-up check offers the due calls and marks them done.
    Okno_gl->Nalezne_pobudki = [](const QString& data, const QString& czas) {
        QList<TOkno_gl::Pobudka> pobudki;
        const auto nalezne = Wynik_akcji([&](Stanowisko& st) { return uslugi::Nalezne_budzenia(st, data, czas); });
        for (const auto& b : nalezne)
            pobudki << TOkno_gl::Pobudka{b.id_bu, uslugi::Tytul_budzenia(b), uslugi::Tekst_budzenia(b)};
        return pobudki;
    };
    // The id is the one each Pobudka above carries as its first value.
    Okno_gl->Wykonana_pobudka = [](qint64 id) {
        Wynik_akcji([&](Stanowisko& st) { uslugi::Wykonaj_budzenie(st, id); });
    };

    Okno_gl->Podlacz(QStringLiteral("BarRestauracja1"), [] { Pokaz_od_konca(Bar, Odswiez_bar); });
    Okno_gl->Podlacz(QStringLiteral("Rozmowytelefoniczne1"), [] { Pokaz_od_konca(Tel, Odswiez_tel); });
}
