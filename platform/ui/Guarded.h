#pragma once
// Signals of the windows connected to handlers that run inside the guarded handler, so Qt
// never sees an exception and a refusal is shown after its unit of work rolled back.
#include "platform/messages/Guarded.h"

#include <QObject>

#include <type_traits>

namespace ui {

template <class Sender, class Signal, class Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, QObject* context, Handler handler) {
    return QObject::connect(sender, signal, context, [handler](auto&&... args) {
        msg::guarded([&] {
            if constexpr (std::is_invocable_v<Handler, decltype(args)...>)
                handler(args...);
            else
                handler();
        });
    });
}

}  // namespace ui
