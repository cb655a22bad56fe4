#pragma once
// Signals of the windows connected to handlers that run inside the guarded handler, so Qt
// never sees an exception and a refusal is shown after its unit of work rolled back.
#include "platform/messages/Guarded.h"

#include <QObject>

#include <type_traits>

namespace ui {

// A signal a child sends while its window is being destroyed (a line edit's editingFinished when
// ~QWidget moves the focus) finds the window already reduced to its base: the handler, which
// reaches the window's own members, is skipped then.
template <class Sender, class Signal, class Context, class Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, Context* context, Handler handler) {
    QObject* const owner = context;
    return QObject::connect(sender, signal, context, [handler, owner](auto&&... args) {
        if (!dynamic_cast<Context*>(owner)) return;
        msg::guarded([&] {
            if constexpr (std::is_invocable_v<Handler, decltype(args)...>)
                handler(args...);
            else
                handler();
        });
    });
}

}  // namespace ui
