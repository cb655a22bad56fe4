#pragma once
// One user action of a window as one unit of work: the rule runs in the data module's
// transaction on this workstation. When it fails, the unit rolls back first and only then is the
// message shown: a refusal's own, or for a database error "Błąd bazy danych: " and the reason.
// Inside a unit of work that is already open the action joins it, and a failure goes on to
// that unit, which shows it after its own rollback. Windows run their rules only this way, in
// their work area (core/Obszar_pracy.h): the rule's Stanowisko::komp is the area's key, or the
// bare workstation name for an empty one.
#include "core/Stanowisko.h"
#include "platform/messages/Odmowa.h"
#include "platform/messages/SilentAbort.h"

#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

// True when the action ran to its end and committed; false after a failure (message shown).
// po_odmowie runs after a refusal's message, for a window that puts its fields back.
bool Wykonaj_akcje(const QString& obszar, const std::function<void(Stanowisko&)>& praca,
                   const std::function<void(const msg::Odmowa&)>& po_odmowie = {});
// The same under the bare workstation name.
bool Wykonaj_akcje(const std::function<void(Stanowisko&)>& praca,
                   const std::function<void(const msg::Odmowa&)>& po_odmowie = {});

// The rule's result for a handler: the rule runs as in Wykonaj_akcje; after a failure (message
// shown, then po_odmowie for a refusal) the handler ends silently.
template <class F>
requires std::invocable<F&, Stanowisko&>
auto Wynik_akcji(const QString& obszar, F&& regula, const std::function<void(const msg::Odmowa&)>& po_odmowie = {}) {
    using Wynik = std::invoke_result_t<F&, Stanowisko&>;
    if constexpr (std::is_void_v<Wynik>) {
        if (!Wykonaj_akcje(obszar, regula, po_odmowie)) msg::abortSilently();
    } else {
        std::optional<Wynik> wynik;
        if (!Wykonaj_akcje(
                obszar, [&](Stanowisko& st) { wynik.emplace(regula(st)); }, po_odmowie))
            msg::abortSilently();
        return std::move(*wynik);
    }
}

template <class F>
requires std::invocable<F&, Stanowisko&>
auto Wynik_akcji(F&& regula, const std::function<void(const msg::Odmowa&)>& po_odmowie = {}) {
    return Wynik_akcji(QString(), std::forward<F>(regula), po_odmowie);
}
