#pragma once
// Shared by the two test mains. Every test runs under a message recorder: a box no test answers
// fails the test instead of waiting for a click that never comes. SIGTERM and SIGINT end the
// program at once. The database engine is shut down before the program exits; the mains then
// end through quiet_exit once the application object is gone.
#include "platform/messages/Messages.h"
#include "tests/support/QuietExit.h"

#include <gtest/gtest.h>
#include <ibase.h>

#include <csignal>
#include <memory>

#include <unistd.h>

namespace wiru_test {

class UnexpectedBoxes : public ::testing::EmptyTestEventListener {
    std::unique_ptr<msg::MessageRecorder> recorder_;

    void OnTestStart(const ::testing::TestInfo&) override {
        // Questions nobody expected are answered No, the cautious answer.
        recorder_ = std::make_unique<msg::MessageRecorder>(msg::Answer::No);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        // Still inside the test: a failure here counts against it.
        for (const msg::Message& m : recorder_->messages())
            ADD_FAILURE() << "unexpected box \"" << m.caption.toStdString() << "\": " << m.text.toStdString();
        recorder_.reset();
    }
};

inline void end_now(int signal) {
    static const char text[] = "test program: ended by a signal\n";
    if (write(STDERR_FILENO, text, sizeof text - 1) < 0) {
    }
    _exit(128 + signal);
}

// Installed before the database client loads: it keeps handlers it finds and calls them.
inline void install_signal_handlers() {
    struct sigaction action = {};
    action.sa_handler = end_now;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

inline int run_all(int& argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedBoxes);
    const int result = RUN_ALL_TESTS();
    // The embedded engine's threads (event delivery, lock manager) must stop before the static
    // objects of the client library are destroyed; otherwise exit races them and aborts.
    fb_shutdown(0, fb_shutrsn_app_stopped);
    return result;
}

}  // namespace wiru_test
