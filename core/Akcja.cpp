#include "core/Akcja.h"

#include "core/Procedury.h"
#include "core/Ustawienia.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"

bool Wykonaj_akcje(const std::function<void(Stanowisko&)>& praca) {
    try {
        Jednostka_pracy([&] {
            Stanowisko st = Biezace_stanowisko();
            praca(st);
        });
        return true;
    } catch (const msg::Odmowa& o) {
        o.pokaz();
        return false;
    }
}
