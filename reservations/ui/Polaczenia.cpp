/*
 * Connects the reservation windows to the main window's commands, to the plan's popup and to one
 * another by setting callbacks. The reservation list stands in the middle: commands from the plan
 * refresh it and run its own handlers, and a save, split or merge leads back to it.
 * Polacz_okna_rezerwacji() uses the main window, the entry form and the split, merge and print
 * windows without testing for null, so they must be created first.
 */
#include "reservations/ui/Polaczenia.h"

#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/Wartosci_okien.h"
#include "guests_rooms/ui/Wolne_pokoje.h"
#include "main/ui/Okno_glowne.h"
#include "main/ui/Okno_glowne_plan.h"
#include "main/ui/Polaczenia.h"
#include "reservations/ui/Druk_rezerwacji.h"
#include "reservations/ui/Formularz_rezerwacji.h"
#include "reservations/ui/Informacja_wyzywienie.h"
#include "reservations/ui/Laczenie_rezerwacji.h"
#include "reservations/ui/Podzial_rezerwacji.h"
#include "reservations/ui/Rezerwa_ar.h"
#include "reservations/ui/Rezerwacje.h"

#include <QDateEdit>

#include <map>

namespace {
// The plan popup's items on a reservation, with the list handler each runs.
const std::map<QString, void (TRezerwa::*)()>& Polecenia_rezerwacji() {
    // The keys must equal the names the popup passes. They are looked up with at(), which throws
    // for a name not in the map.
    static const std::map<QString, void (TRezerwa::*)()> p = {{"Edycjarezerwacji1", &TRezerwa::EdytujClick},
                                                              {"Informacjaorezerwacji1", &TRezerwa::InformujClick},
                                                              {"Podzielrezerwacj1", &TRezerwa::PodzielClick},
                                                              {"Poczrezerwacj1", &TRezerwa::PolaczClick},
                                                              {"Potwierdzenierezerwacji1", &TRezerwa::PotwierdzajClick},
                                                              {"Usuniecierezerwcji1", &TRezerwa::UsuwajClick}};
    return p;
}

// A new reservation from the plan: the list's own "Nowa rezerwacja", then the plan's dates and,
// when it is free for them, the room under the mouse chosen as the room selection's OK does.
void Nowa_rezerwacja_z_planu(const Nowe_z_planu& z) {
    Odswiez_rezerwacje();
    Rezerwa->DodawajClick();
    // The form may not have opened; there is nothing to fill in then.
    if (!Dodawanie_re->isVisible()) return;
    Dodawanie_re->Datownik1->setDate(Data_z_tekstu(z.od));
    Dodawanie_re->Datownik2->setDate(Data_z_tekstu(z.do_));
    Dodawanie_re->Zapamietaj_date();
    // Zero means no room was given, so only the dates are carried over.
    if (z.nr_pok == 0) return;
    // Lives until the function returns, so it covers the search for free rooms as well as the
    // selection's own OK.
    const Cichy_wybor cicho(1);
    Dodawanie_re->Button1Click();  // the free rooms of those dates, the selection window hidden
    const auto& wolne = Wyb_pok->Wolne();
    // The position in Wolne() is what Ustaw_wolny() takes, not the room number. A room that is not
    // free for the dates is not found, and the form keeps the dates alone. The loop is left right
    // after the choice, as wolne refers to the selection window's own list.
    for (int i = 0; i < int(wolne.size()); ++i)
        if (wolne[size_t(i)].nr_pok == z.nr_pok) {
            Wyb_pok->Ustaw_wolny(i);
            Wyb_pok->DodajClick();
            Wyb_pok->Button1Click();
            return;
        }
}
}  // namespace

void Polacz_okna_rezerwacji() {
    Okno_gl->Podlacz(QStringLiteral("Rezerwacja1"), [] {
        Odswiez_rezerwacje();
        Pokaz_okno(Rezerwa);
    });

    Dodawanie_re->Po_zapisie = Pokaz_zapisana_rezerwacje;
    Okno_gl->Podlacz(QStringLiteral("Nowa_rez"), [] {
        Odswiez_rezerwacje();
        Pokaz_okno(Rezerwa);
        Rezerwa->DodawajClick();
    });
    Podzial_re->Po_podziale = Pokaz_zapisana_rezerwacje;
    Laczenie_re->Po_polaczeniu = Pokaz_zapisana_rezerwacje;
    Druk_p_rez->Po_wydruku = [](int id_rez) {
        Odswiez_rezerwacje();
        // The refreshed list need not contain the printed reservation, so the first row serves
        // instead. Przyciski() runs last, when the current row is settled.
        if (!Rezerwa->Query1.locate(QStringLiteral("ID_REZ"), id_rez)) Rezerwa->Query1.first();
        Rezerwa->Przyciski();
    };

    // The plan's popup acts through the list.
    Akcje_z_planu.Nowa_rezerwacja = Nowa_rezerwacja_z_planu;
    // The handler is looked up before Na_wierszu() starts, so an unknown name throws without the
    // list having been touched.
    Akcje_z_planu.Rezerwacja = [](const QString& pozycja, int id_rez) {
        Na_wierszu(Rezerwa, Odswiez_rezerwacje, Wybrana_rezerwacja, id_rez, Polecenia_rezerwacji().at(pozycja),
                   QStringLiteral("Lista rezerwacji nie pokazuje tej rezerwacji (filtr listy). Wyłącz filtr "
                                  "i spróbuj ponownie."));
    };

    Okno_gl->Podlacz(QStringLiteral("Rezerwacje1"), [] {
        Odswiez_rezerwacje_ar();
        Pokaz_okno(Rezerwa_ar);
    });

    Okno_gl->Podlacz(QStringLiteral("Raportwyywienia1"), [] { Info_wyz->Otworz_kuchnie(); });
}
