/*
 * Runs a handler and turns what it throws into a message box, or into silence. The catch clauses
 * go from the particular to the general: Odmowa is a std::exception too, so behind that clause it
 * would lose its own caption and kind.
 */
#include "platform/messages/Guarded.h"

#include "platform/messages/ErrorText.h"

#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "platform/messages/SilentAbort.h"

#include <exception>

namespace msg {

namespace {
std::function<std::optional<QString>(const std::exception&)>& errorText() {
    static std::function<std::optional<QString>(const std::exception&)> f;
    return f;
}
}  // namespace

void setErrorText(std::function<std::optional<QString>(const std::exception&)> text) { errorText() = std::move(text); }

void guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const SilentAbort&) {
    } catch (const msg::Odmowa& o) {
        o.pokaz();
    } catch (const std::exception& e) {
        std::optional<QString> text;
        // Without a function, or when it returns nullopt, what() is shown, read as UTF-8.
        if (errorText()) text = errorText()(e);
        showMessage(text ? *text : QString::fromUtf8(e.what()), Kind::Error);
    } catch (...) {
        showMessage(QStringLiteral("Nieoczekiwany błąd programu."), Kind::Error);
    }
}

}  // namespace msg
