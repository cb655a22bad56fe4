#pragma once
// Running a rule of an engine from a window: in the data module's one unit of work, with this
// workstation's context. A refusal or a failed statement is shown after the work rolled back and
// ends the handler silently.
#include "core/Numeracja.h"
#include "core/Odmowa.h"
#include "core/Procedury.h"
#include "platform/ui/Messages.h"

#include <optional>
#include <type_traits>
#include <utility>

#include "core/Akcja.h"
// The refusal's box.
void Pokaz_odmowe(const Odmowa& odmowa);

template <class F>
auto Wykonaj_regule(F&& f) {
    using Wynik = decltype(f(std::declval<numeracja::Stanowisko&>()));
    try {
        if constexpr (std::is_void_v<Wynik>) {
            Jednostka_pracy([&] {
                numeracja::Stanowisko st = Stanowisko_programu();
                f(st);
            });
        } else {
            std::optional<Wynik> wynik;
            Jednostka_pracy([&] {
                numeracja::Stanowisko st = Stanowisko_programu();
                wynik = f(st);
            });
            return *wynik;
        }
    } catch (const Odmowa& o) {
        Pokaz_odmowe(o);
        ui::abortSilently();
    } catch (const db::Error& e) {
        ui::showMessage(e.message());
        ui::abortSilently();
    }
}
