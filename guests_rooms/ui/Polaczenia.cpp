/*
 * Hands the main window a handler for each guest, company, room, standards and idle-time entry,
 * and gives the room list its two printout callbacks. The list handlers refresh their data before
 * showing the window, so it opens on current rows. Okno_gl, Pokoje and Bezczyn are used while the
 * joining runs and must exist by then; Goscie, Firmy and Standardy are read only when a handler
 * fires.
 */
#include "guests_rooms/ui/Polaczenia.h"

#include "core/Procedury.h"
#include "core/Teksty.h"
#include "guests_rooms/ui/Bezczynnosc.h"
#include "guests_rooms/ui/Firmy.h"
#include "guests_rooms/ui/Goscie.h"
#include "guests_rooms/ui/Listy_sprzatania.h"
#include "guests_rooms/ui/Pokoje.h"
#include "guests_rooms/ui/Standardy.h"
#include "main/ui/Okno_glowne.h"
#include "main/ui/Polaczenia.h"
#include "platform/messages/Messages.h"

namespace {
// A room list printout: its message (nothing to print, or where the PDF went) when there is one.
void Pokaz_wynik_wydruku(const QString& tekst) {
    if (!tekst.isEmpty()) msg::showMessage(tekst);
}
}  // namespace

void Polacz_okna_gosci_i_pokoi() {
    Okno_gl->Podlacz(QStringLiteral("Gocie1"), [] {
        Odswiez_goscie();
        Pokaz_okno(Goscie);
    });
    Okno_gl->Podlacz(QStringLiteral("Firmy1"), [] {
        Odswiez_firmy();
        Pokaz_okno(Firmy);
    });

    // The text is filled through the captured reference inside Przez_polaczenie and shown after
    // that call has returned, so the message box is not opened in the middle of the database work.
    Pokoje->Druk_sprzClick = [] {
        QString wynik;
        Przez_polaczenie(QStringLiteral("lista do sprzątania"),
                         [&] { wynik = Drukuj_do_sprzatania(Proc->IBDatabase1, Proc->IBTransaction1, Data_dzis()); });
        Pokaz_wynik_wydruku(wynik);
    };
    Pokoje->Druk_naprClick = [] {
        QString wynik;
        Przez_polaczenie(QStringLiteral("lista awarii"),
                         [&] { wynik = Drukuj_awarie(Proc->IBDatabase1, Proc->IBTransaction1, Data_dzis()); });
        Pokaz_wynik_wydruku(wynik);
    };
    Okno_gl->Podlacz(QStringLiteral("Pokoje1"), [] {
        Odswiez_pokoje();
        Pokaz_okno(Pokoje);
    });

    Bezczyn->Rysuj_plan = [] { Okno_gl->Zmiana_daty(); };
    Okno_gl->Podlacz(QStringLiteral("Bezczynnoobiektu1"), [] { Bezczyn->Otworz(); });
    Okno_gl->Podlacz(QStringLiteral("S1"), [] {
        Odswiez_standardy();
        Pokaz_okno(Standardy);
    });
}
