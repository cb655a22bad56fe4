#include "core/Akcja.h"

#include "core/Procedury.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"

namespace {
QString powod(const db::Error& e) {
    if (e.connectionLost()) return QStringLiteral("utracono połączenie z bazą danych.");
    return e.message();
}
}  // namespace

bool Wykonaj_akcje(const std::function<void(Stanowisko&)>& praca) {
    const auto wykonaj = [&] {
        Stanowisko st = Biezace_stanowisko();
        praca(st);
    };
    if (W_jednostce_pracy()) {
        wykonaj();
        return true;
    }
    try {
        Jednostka_pracy(wykonaj);
        return true;
    } catch (const msg::Odmowa& o) {
        o.pokaz();
    } catch (const db::Error& e) {
        msg::showMessage(QStringLiteral("Błąd bazy danych: ") + powod(e), msg::Kind::Error);
    }
    return false;
}
