#include "guests_rooms/ui/Regula.h"

#include "core/Akcja.h"

void Pokaz_odmowe(const Odmowa& odmowa) {
    ui::Kind kind = ui::Kind::Plain;
    switch (odmowa.rodzaj) {
    case Rodzaj_odmowy::Zwykly: kind = ui::Kind::Plain; break;
    case Rodzaj_odmowy::Informacja: kind = ui::Kind::Information; break;
    case Rodzaj_odmowy::Ostrzezenie: kind = ui::Kind::Warning; break;
    case Rodzaj_odmowy::Blad: kind = ui::Kind::Error; break;
    }
    ui::showMessage(odmowa.tekst, kind);
}
