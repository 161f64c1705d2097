/*
 * Checks how exceptions that reach callGuarded are turned into text, handed to the installed
 * handler or written to the log. The handler is a process-wide setting, so tests that install one
 * must remove it again. The last test relies on that, since it needs no handler to be present.
 */
#include "platform/app/Errors.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/util/Log.h"

namespace zt {
namespace {

// Clears the handler even when a failed assertion leaves the test early.
struct HandlerGuard {
    ~HandlerGuard() { setUncaughtHandler(nullptr); }
};

TEST(UncaughtErrors, DescribeGivesTheMessageOrUnknown) {
    auto of = [](auto thrown) {
        try {
            throw thrown;
        } catch (...) {
            return describeUncaught(std::current_exception());
        }
    };
    EXPECT_EQ(of(std::runtime_error("disk full")), "disk full");
    EXPECT_EQ(of(std::string("plain text")), "plain text");
    // Only standard exceptions and strings carry a message; anything else gets the fixed text.
    EXPECT_EQ(of(42), "Unknown Error!");
    EXPECT_EQ(describeUncaught(nullptr), "Unknown Error!");
}

TEST(UncaughtErrors, GuardedCallHandsTheErrorToTheHandlerAndTheRunGoesOn) {
    HandlerGuard guard;
    std::vector<std::string> seen;
    setUncaughtHandler([&](std::exception_ptr e) { seen.push_back(describeUncaught(e)); });

    EXPECT_FALSE(callGuarded([] { throw std::logic_error("boom"); }));
    EXPECT_TRUE(callGuarded([] {}));
    // An empty function counts as a call that succeeded.
    EXPECT_TRUE(callGuarded(nullptr));
    EXPECT_EQ(seen, std::vector<std::string>{"boom"});
}

TEST(UncaughtErrors, AThrowingHandlerIsTracedNotPropagated) {
    HandlerGuard guard;
    std::vector<std::string> lines;
    log::setHook([&](const std::string& l) { lines.push_back(l); });
    setUncaughtHandler([](std::exception_ptr) { throw std::runtime_error("handler broke"); });

    EXPECT_NO_THROW(callGuarded([] { throw std::runtime_error("first"); }));
    log::setHook(nullptr);
    // One line must carry both errors, so the original is not lost behind the handler's own.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("handler broke"), std::string::npos);
    EXPECT_NE(lines[0].find("first"), std::string::npos);
}

TEST(UncaughtErrors, WithoutAHandlerTheErrorIsTraced) {
    std::vector<std::string> lines;
    log::setHook([&](const std::string& l) { lines.push_back(l); });
    callGuarded([] { throw std::runtime_error("lost texture"); });
    log::setHook(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Errors.reportUncaught"), std::string::npos);
    EXPECT_NE(lines[0].find("lost texture"), std::string::npos);
}

}  // namespace
}  // namespace zt
