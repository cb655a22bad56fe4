#include "core/Akcja.h"

#include "core/Odmowa.h"
#include "core/Procedury.h"
#include "core/Ustawienia.h"
#include "platform/ui/Messages.h"

numeracja::Stanowisko Stanowisko_programu() {
    return {Proc->IBDatabase1, Proc->IBTransaction1, Kod_uzytkownika, Nazwa_komputera, Sposob_numeracji};
}

bool Wykonaj_akcje(const std::function<void(numeracja::Stanowisko&)>& praca) {
    try {
        Jednostka_pracy([&] {
            numeracja::Stanowisko st = Stanowisko_programu();
            praca(st);
        });
        return true;
    } catch (const Odmowa& o) {
        ui::Kind rodzaj = ui::Kind::Plain;
        switch (o.rodzaj) {
        case Rodzaj_odmowy::Informacja: rodzaj = ui::Kind::Information; break;
        case Rodzaj_odmowy::Ostrzezenie: rodzaj = ui::Kind::Warning; break;
        case Rodzaj_odmowy::Blad: rodzaj = ui::Kind::Error; break;
        case Rodzaj_odmowy::Zwykly: break;
        }
        ui::showMessage(o.tekst, rodzaj);
        return false;
    }
}
