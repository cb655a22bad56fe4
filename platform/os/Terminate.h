#pragma once
// A request to end the program from outside (SIGTERM, SIGINT, SIGHUP at the end of the desktop
// session) delivered to the UI thread. The signals are taken by one waiting thread of ours, so
// they never interrupt the threads of the database client.
#include <functional>

namespace os {
// Blocks the three signals in the calling thread and in every thread it starts later; call
// first thing in main().
void blockTerminateSignals();
// The function runs in the UI thread's event loop for each request.
void onTerminateRequest(std::function<void()> handler);
}  // namespace os
