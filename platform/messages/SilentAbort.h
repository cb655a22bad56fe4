#pragma once
// Ends the running handler without a further message; the guarded handler swallows it.

namespace msg {

struct SilentAbort {};
[[noreturn]] inline void abortSilently() { throw SilentAbort{}; }

}  // namespace msg
