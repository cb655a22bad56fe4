#pragma once
// Shared by the two test mains. Every test runs under a message recorder: a box no test answers
// fails the test instead of waiting for a click that never comes. SIGTERM and SIGINT end the
// program at once. The database engine is shut down before the program exits; the mains then
// end through quiet_exit once the application object is gone.
#include "platform/messages/Messages.h"
#include "tests/support/QuietExit.h"

#include <gtest/gtest.h>
#include <ibase.h>

#include <QtGlobal>

#include <csignal>
#include <memory>
#include <string>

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

// A long program runs as several test entries, each a share of its tests (WIRU_TEST_SHARDS,
// WIRU_TEST_SHARD). The share becomes the filter and the variables are dropped, so a program that a
// test starts (this program again, as a second workstation) runs just what it is asked.
inline void take_share() {
    const int shards = qEnvironmentVariableIntValue("WIRU_TEST_SHARDS");
    const int shard = qEnvironmentVariableIntValue("WIRU_TEST_SHARD");
    qunsetenv("WIRU_TEST_SHARDS");
    qunsetenv("WIRU_TEST_SHARD");
    if (shards < 2 || GTEST_FLAG_GET(filter) != "*") return;
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    std::string filter;
    int n = 0;
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t, ++n) {
            if (n % shards != shard) continue;
            if (!filter.empty()) filter += ':';
            filter += std::string(suite.name()) + "." + suite.GetTestInfo(t)->name();
        }
    }
    GTEST_FLAG_SET(filter, filter.empty() ? "-*" : filter);
}

inline int run_all(int& argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    take_share();
    ::testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedBoxes);
    const int result = RUN_ALL_TESTS();
    // The embedded engine's threads (event delivery, lock manager) must stop before the static
    // objects of the client library are destroyed; otherwise exit races them and aborts.
    fb_shutdown(0, fb_shutrsn_app_stopped);
    return result;
}

}  // namespace wiru_test
