// Compiled into the test binaries of the game: every test starts from the
// state a fresh process has, whatever ran before it in this process and in
// whatever order (the binaries are also run whole and shuffled).
#include <gtest/gtest.h>

#include "support/FreshGameState.h"

namespace {
class FreshGameStatePerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { zt::test::forgetGameState(); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshGameStatePerTest);
    return true;
}();
}  // namespace
