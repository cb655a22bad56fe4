/*
 * Takes the termination signals in a waiting thread and passes each to the Qt event loop as one
 * byte through a socket pair. The signals must be blocked before other threads start, or one of
 * those could receive a signal and end the process before sigwait sees it. onTerminateRequest has
 * to be called in the thread whose loop shall run the handler, because the notifier lives there.
 */
#include "platform/os/Terminate.h"

#include <QSocketNotifier>

#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>
#include <csignal>
#include <thread>

namespace os {
namespace {
sigset_t terminateSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}
}  // namespace

void blockTerminateSignals() {
    const sigset_t set = terminateSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void onTerminateRequest(std::function<void()> handler) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) return;
    auto* notifier = new QSocketNotifier(fds[1], QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [fd = fds[1], handler = std::move(handler)] {
        char c;
        if (::read(fd, &c, 1) == 1) handler();
    });
    std::thread([fd = fds[0]] {
        const sigset_t set = terminateSet();
        for (;;) {
            int signal = 0;
            if (sigwait(&set, &signal) != 0) continue;
            const char c = 1;
            if (::write(fd, &c, 1) != 1) return;
        }
    }).detach();
}
}  // namespace os
