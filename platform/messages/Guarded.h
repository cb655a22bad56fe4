#pragma once
// The one try/catch of the suite around every handler: a silent abort ends it quietly, a
// refusal shows its message (the units of work inside have rolled back by then), any other
// failure is shown as an error. Nothing is thrown out of it.
#include <functional>

namespace msg {

void guarded(const std::function<void()>& handler);

}  // namespace msg
