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
    if (W_jednostce_pracy()) {
        uruchom();
        return true;
    }
    try {
        Jednostka_pracy(uruchom);
        return true;
    } catch (const msg::Odmowa& o) {
        o.pokaz();
        if (po_odmowie) po_odmowie(o);
    } catch (const db::Error& e) {
        msg::showMessage(QStringLiteral("Błąd bazy danych: ") + powod(e), msg::Kind::Error);
    }
    return false;
}
