/*
 * Runs a window's action in a unit of work and turns its failure into a message and a false
 * result. Refusals and database errors are caught here; other exceptions, the silent abort among
 * them, pass through to the caller.
 */
#include "core/Akcja.h"

#include "core/Bledy_bazy.h"
#include "core/Procedury.h"
#include "platform/messages/ErrorText.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"

namespace {
// A database failure that reaches a guarded handler outside a unit of work reads as in one.
const bool tlumacz_bledy = [] {
    msg::setErrorText([](const std::exception& e) -> std::optional<QString> {
        if (const auto* b = dynamic_cast<const db::Error*>(&e)) return Komunikat_bledu_bazy(*b);
        return std::nullopt;
    });
    return true;
}();
}  // namespace

bool Wykonaj_akcje(const std::function<void(Stanowisko&)>& praca,
                   const std::function<void(const msg::Odmowa&)>& po_odmowie) {
    return Wykonaj_akcje(QString(), praca, po_odmowie);
}

bool Wykonaj_akcje(const QString& obszar, const std::function<void(Stanowisko&)>& praca,
                   const std::function<void(const msg::Odmowa&)>& po_odmowie) {
    const auto uruchom = [&] {
        Stanowisko st = Biezace_stanowisko(obszar);
        praca(st);
    };
    // Nothing is caught when joining, so the outer unit sees the failure and can roll back;
    // po_odmowie is not called then.
    if (W_jednostce_pracy()) {
        uruchom();
        return true;
    }
    try {
        // The handlers sit outside the unit, so no message box holds its transaction open.
        Jednostka_pracy(uruchom);
        return true;
    } catch (const msg::Odmowa& o) {
        o.pokaz();
        if (po_odmowie) po_odmowie(o);
    } catch (const db::Error& e) {
        msg::showMessage(Komunikat_bledu_bazy(e), msg::Kind::Error);
    }
    return false;
}
