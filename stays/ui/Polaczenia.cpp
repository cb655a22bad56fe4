/*
 * Connects the stay windows with each other and with the reservations, guests, room plan and main
 * menu by filling the hooks they expose. Polacz_okna_pobytow must run after those windows are
 * created, because it uses their global pointers untested, except for Ruch. Stay commands from the
 * plan are first placed on the stay's row and then run the same TPobyt handlers as the list's
 * buttons, so the checks made there apply to both routes.
 */
#include "stays/ui/Polaczenia.h"

#include "core/Teksty.h"
#include "core/Wartosci_okien.h"
#include "guests_rooms/ui/Goscie.h"
#include "main/Filtrowanie.h"
#include "main/ui/Filtrowanie.h"
#include "main/ui/Okno_glowne.h"
#include "main/ui/Okno_glowne_plan.h"
#include "main/ui/Polaczenia.h"
#include "reservations/ui/Rezerwacje.h"
#include "stays/ui/Archiwum_pobytow.h"
#include "stays/ui/Formularz_pobytu.h"
#include "stays/ui/Informacja_pobyt.h"
#include "stays/ui/Laczenie_pobytow.h"
#include "stays/ui/Pobyty.h"
#include "stays/ui/Podzial_pobytu.h"
#include "stock/ui/Ruch.h"

#include <QToolButton>

#include <functional>
#include <map>

namespace {
// The plan popup's items on a stay, with the list handler each runs.
const std::map<QString, void (TPobyt::*)()>& Polecenia_pobytu() {
    // The keys must equal the names the popup sends, because the lookup uses at(), which throws on
    // an unknown one. A new popup item for a stay needs its entry here.
    static const std::map<QString, void (TPobyt::*)()> p = {{"Edycjapobytu1", &TPobyt::EdytujClick},
                                                            {"Informacjaopobycie1", &TPobyt::InformujClick},
                                                            {"Rozliczeniepobytu1", &TPobyt::RozliczajClick},
                                                            {"Rozliczwiele1", &TPobyt::Rozliczaj2Click},
                                                            {"Zakoczeniepobytu1", &TPobyt::WyjezdzajClick},
                                                            {"Podzielpobyt1", &TPobyt::PodzielClick},
                                                            {"Poczpobyt1", &TPobyt::PolaczClick},
                                                            {"Usuniciepobytu1", &TPobyt::UsuwajClick}};
    return p;
}

// The popup's items whose window is plugged in by later work; the others' windows exist.
bool Pozycja_planu_dostepna(const QString& pozycja) {
    // The map keeps conditions, not results: they are evaluated at each question, so a hook filled
    // later makes its item available.
    static const std::map<QString, std::function<bool()>> warunki = {
        {"Nowypobyt1", [] { return bool(Pobyt->Nowy_pobyt_formularz); }},
        {"Edycjapobytu1", [] { return bool(Pobyt->Edytowanie); }},
        {"Rozliczeniepobytu1", [] { return bool(Pobyt->Rozliczanie); }},
        {"Rozliczwiele1", [] { return bool(Pobyt->Rozliczanie_wiele); }},
        {"Podzielpobyt1", [] { return bool(Pobyt->Podzial); }},
        {"Poczpobyt1", [] { return bool(Pobyt->Polaczenie); }},
    };
    const auto it = warunki.find(pozycja);
    // An item without a condition counts as available. "Usuniciepobytu1" is not in the map and
    // gives true, while "Rozliczwiele1" depends on its hook.
    return it == warunki.end() || it->second();
}

// After a save: the list refreshed, on the saved stay's row.
void Pokaz_zapisany_pobyt(int id_pb) {
    // The refresh comes first, as a new stay is not among the old rows. If the stay is still not
    // found, for instance because the filter hides it, PoczatekClick is used instead.
    Odswiez_pobyty();
    if (!Pobyt->Idz_do(id_pb)) Pobyt->PoczatekClick();
}
}  // namespace

void Polacz_okna_pobytow() {
    // The pointer is copied as it stands now, so Dodawanie_pb must already be set; the lambdas
    // below read their globals only when they run.
    Rezerwa->Formularz_pobytu = Dodawanie_pb;
    Goscie->Pobyty = Informacja_p_r;
    // A stay line of an article's movement history opens the stay.
    if (Ruch) Ruch->Otwieracze[QStringLiteral("Pobyt")] = [](int id_pb) { Info_pobyt(id_pb); };

    Pobyt->Nowy_pobyt_formularz = [](const Nowy_pobyt& n) { Dodawanie_pb->Otworz(n); };
    Pobyt->Nowy_pobyt_wolny = [] { Dodawanie_pb->Juz_otwarty(false); };
    Dodawanie_pb->Po_zapisie = Pokaz_zapisany_pobyt;
    // The row is read when the command runs. EdytujClick has by then ruled out an empty list, as
    // PodzielClick and PolaczClick do for the next hooks.
    Pobyt->Edytowanie = [] { Edytowanie_pb->Otworz(int(Pobyt->Query1.asInt("ID_PB"))); };
    Edytowanie_pb->Po_zapisie = Pokaz_zapisany_pobyt;
    Pobyt->Podzial = [] { Podzial_pb->Pokaz(int(Pobyt->Query1.asInt("ID_PB"))); };
    Pobyt->Polaczenie = [] { Laczenie_pb->Pokaz(int(Pobyt->Query1.asInt("ID_PB"))); };
    auto pokaz = [] {
        Odswiez_pobyty();
        Pokaz_okno(Pobyt);
    };
    Okno_gl->Podlacz(QStringLiteral("Meldowanie1"), pokaz);
    // Takes its own copy of pokaz, since the local one is gone by the time the menu is used. The
    // last function tells whether the entry is available.
    Okno_gl->Podlacz(
        QStringLiteral("Nowy_pobyt"),
        [pokaz] {
            pokaz();
            Pobyt->DodawajClick();
        },
        [] { return bool(Pobyt->Nowy_pobyt_formularz); });

    // The plan's popup acts through the list.
    Akcje_z_planu.Pobyt = [](const QString& pozycja, int id_pb) {
        // The text is for a stay that the refreshed list does not contain because of its filter.
        Na_wierszu(Pobyt, Odswiez_pobyty, Wybrany_pobyt, id_pb, Polecenia_pobytu().at(pozycja),
                   QStringLiteral("Lista pobytów nie pokazuje tego pobytu (filtr listy). Wyłącz filtr i spróbuj "
                                  "ponownie."));
    };
    // A new stay has no row to go to, so this bypasses the list's handlers. The count of arrivals
    // is reduced to a flag: 0 gives false, 2 gives true.
    Akcje_z_planu.Nowy_pobyt = [](const Nowe_z_planu& z) {
        Odswiez_pobyty();
        Nowy_pobyt_z_planu(z.nr_pok, Data_z_tekstu(z.od), z.przyjazdy > 0, z.id_rez);
    };
    Akcje_z_planu.Dostepna = Pozycja_planu_dostepna;

    Zarejestruj_odswiezanie_filtru(QStringLiteral("PBAR"), Odswiez_pobyty_ar);
    Pobyt_ar->Pokaz_filtr = [] {
        if (Filtrowanie_pb_ar) Filtrowanie_pb_ar->FiltrujClick();
    };
    // Takes the stored right and not the state of "Rozlicz", which is also disabled when the
    // settlement window is absent. It is read at each call, so a later change of rights is
    // respected.
    Pobyt_ar->Prawo_wiazania = [] { return Pobyt->Prawo_rozliczania; };
    Okno_gl->Podlacz(QStringLiteral("Pobyty1"), [] {
        Odswiez_pobyty_ar();
        Pokaz_okno(Pobyt_ar);
    });
}
