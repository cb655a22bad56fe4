// printer_sim: a fiscal printer on a pseudo-terminal for manual runs and for tests of the print server.
// Prints "ready <device> <link>", then "frame ok|bad <command> <hex bytes>" per frame, until SIGINT or SIGTERM.
#include "tests/support/printer_sim/PrinterSim.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// Written to stderr, so a program reading stdout meets only the protocol lines.
void usage() {
    std::fprintf(stderr,
                 "usage: printer_sim [--dir DIR] [--port N] [--muted] [--status HEX] [--delay MS] [--open] [--busy MS] "
                 "[--error] [--line MS]\n"
                 "  --dir DIR    link DIR/COM<N> to the terminal (use DIR as TIKPAR_DEV_DIR)\n"
                 "  --port N     port number of the link (default 1)\n"
                 "  --muted      never answer the status request\n"
                 "  --status HEX always answer this status byte\n"
                 "  --delay MS   wait before each status answer\n"
                 "  --open       start with a receipt open\n"
                 "  --busy MS    a closing leaves the receipt open MS more (-1: until cancelled)\n"
                 "  --error      start in error: status bit 3, no frame taken but a cancellation\n"
                 "  --line MS    each line takes MS to print; a status request meanwhile is answered after it\n");
}
}  // namespace

int main(int argc, char** argv) {
    std::string dir;
    int port = 1;
    // Created before the options are read, because they are set on it directly; all are in force
    // before the first status request can arrive.
    printer_sim::PrinterSim sim;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that lacks its value, such as a final "--port", matches no branch and ends in
        // the usage text with exit code 2.
        bool has_value = i + 1 < argc;
        if (a == "--dir" && has_value)
            dir = argv[++i];
        else if (a == "--port" && has_value)
            port = std::atoi(argv[++i]);
        else if (a == "--muted")
            sim.set_muted(true);
        else if (a == "--status" && has_value)
            sim.set_forced_status(static_cast<unsigned char>(std::strtoul(argv[++i], nullptr, 16)));
        else if (a == "--delay" && has_value)
            sim.set_status_delay(std::chrono::milliseconds(std::atoi(argv[++i])));
        else if (a == "--open")
            sim.set_in_transaction(true);
        else if (a == "--busy" && has_value)
            sim.set_busy_after_closing(std::chrono::milliseconds(std::atoi(argv[++i])));
        else if (a == "--error")
            sim.set_error(true);
        else if (a == "--line" && has_value)
            sim.set_line_time(std::chrono::milliseconds(std::atoi(argv[++i])));
        else {
            usage();
            return 2;
        }
    }

    // The simulator's thread inherits the blocked signals; main waits for them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Must come before start(), because a thread takes over the signal mask at its creation.
    // Unblocked, SIGTERM would end the process before stop() removes the link.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    // Set before start() so that no frame is missed; it runs in the simulator's thread.
    sim.set_frame_handler([&](const printer_sim::Frame& f) {
        // A good "0$e" prints "frame ok e 1B 50 30 24 65 38 45 1B 5C". A payload without a command
        // letter shows '?'.
        std::printf("frame %s %c %s\n", f.check_ok ? "ok" : "bad", f.command ? f.command : '?',
                    printer_sim::PrinterSim::hex(f.bytes).c_str());
        // Output to a pipe is buffered in blocks, so without the flush a waiting reader would not
        // see the line.
        std::fflush(stdout);
    });
    if (!sim.start(dir, port)) {
        std::fprintf(stderr, "printer_sim: cannot create the terminal or the link\n");
        return 1;
    }
    // start() succeeds even if the link could not be made. Returning here destroys sim, which
    // stops its thread.
    if (!dir.empty() && sim.link_path().empty()) {
        std::fprintf(stderr, "printer_sim: cannot link %s/COM%d\n", dir.c_str(), port);
        return 1;
    }
    std::printf("ready %s %s\n", sim.device_path().c_str(), sim.link_path().c_str());
    std::fflush(stdout);

    int sig = 0;
    sigwait(&signals, &sig);
    // Once the thread is joined, no more frame lines can appear and the counts below are final.
    sim.stop();
    std::printf("stopped %d frames, %d status requests\n", static_cast<int>(sim.frames().size()),
                sim.status_requests());
    return 0;
}
