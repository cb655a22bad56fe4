#pragma once
// Running a rule of an engine from a window: in the data module's one unit of work, with this
// workstation's context. A refusal or a failed statement is shown after the work rolled back and
// ends the handler silently.
#include "core/Numeracja.h"
#include "core/Procedury.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "platform/messages/SilentAbort.h"
#include "platform/ui/Guarded.h"

#include <optional>
#include <type_traits>
#include <utility>

#include "core/Akcja.h"
// The refusal's box.
void Pokaz_odmowe(const msg::Odmowa& odmowa);

template <class F>
auto Wykonaj_regule(F&& f) {
    using Wynik = decltype(f(std::declval<Stanowisko&>()));
    try {
        if constexpr (std::is_void_v<Wynik>) {
            Jednostka_pracy([&] {
                Stanowisko st = Biezace_stanowisko();
                f(st);
            });
        } else {
            std::optional<Wynik> wynik;
            Jednostka_pracy([&] {
                Stanowisko st = Biezace_stanowisko();
                wynik = f(st);
            });
            return *wynik;
        }
    } catch (const msg::Odmowa& o) {
        Pokaz_odmowe(o);
        msg::abortSilently();
    } catch (const db::Error& e) {
        msg::showMessage(e.message());
        msg::abortSilently();
    }
}
