// The question cursor the three modes share: it steps through a run and
// wraps from the last question to the first exactly once per round, and it
// stands on no question where there is none to stand on.
#include <gtest/gtest.h>

#include "utils/QuestionCursor.h"

namespace zt::game {
namespace {

std::vector<QuestionDO> three() { return {QuestionDO(11), QuestionDO(12), QuestionDO(13)}; }

TEST(QuestionCursorTest, StepsThroughTheRunAndWrapsFromTheLastToTheFirst) {
    QuestionCursor c;
    c.start(three());
    ASSERT_NE(c.current(), nullptr);
    EXPECT_EQ(c.current(), &c.questions()[0]) << "the cursor stands on the run's own question";
    const std::vector<std::pair<int, bool>> steps = {{2, false}, {3, false}, {1, true}, {2, false}};
    for (const auto& [place, wrapped] : steps) {
        EXPECT_EQ(c.step(), wrapped) << "to place " << place;
        EXPECT_EQ(c.place(), place);
        EXPECT_EQ(c.current()->id, 10 + place);
    }
}

TEST(QuestionCursorTest, StandsOnNoQuestionWithoutOneAndStepsFromNoneToTheFirstWithoutAWrap) {
    QuestionCursor c;
    EXPECT_EQ(c.current(), nullptr);
    EXPECT_EQ(c.place(), 0);
    EXPECT_EQ(c.currentOrBlank().id, QuestionDO().id);
    EXPECT_FALSE(c.step()) << "no questions: nothing moves";
    EXPECT_EQ(c.current(), nullptr);

    c.start(three());
    c.moveTo(3);
    EXPECT_EQ(c.current(), nullptr) << "past the last question";
    EXPECT_EQ(c.place(), 0);
    EXPECT_FALSE(c.step());
    EXPECT_EQ(c.place(), 1);
    c.moveTo(2);
    EXPECT_TRUE(c.step());

    c.clear();
    EXPECT_TRUE(c.questions().empty());
    EXPECT_EQ(c.current(), nullptr);
    c.start({});
    EXPECT_EQ(c.current(), nullptr) << "an empty run stands on none";
}

}  // namespace
}  // namespace zt::game
