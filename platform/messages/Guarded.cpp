#include "platform/messages/Guarded.h"

#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "platform/messages/SilentAbort.h"

#include <exception>

namespace msg {

void guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const SilentAbort&) {
    } catch (const msg::Odmowa& o) {
        o.pokaz();
    } catch (const std::exception& e) {
        // Database errors carry their message as UTF-8 in what().
        showMessage(QString::fromUtf8(e.what()), Kind::Error);
    } catch (...) {
        showMessage(QStringLiteral("Nieoczekiwany błąd programu."), Kind::Error);
    }
}

}  // namespace msg
