// The answer records of a question, their shuffle and the tiles' places.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "G.h"
#include "components/other/AnswerGrid.h"
#include "platform/util/Log.h"

namespace zt::game::test {
namespace {

// Fills in the two texts that the grid parses: topFive as "name|points" entries split by commas,
// and otherAnswers as plain names split by commas.
QuestionDO question(std::string topFive, std::string others) {
    QuestionDO q(1);
    q.topFive = std::move(topFive);
    q.otherAnswers = std::move(others);
    return q;
}

TEST(AnswerGridTest, TopAnswersTakeTheirRankAndPointsInOrder) {
    auto all = AnswerGrid::buildAnswers(question("Dog|40,Cat|30,Fish|20,Bird|6,Snake|4", "Cow,Pig"));
    ASSERT_EQ(all.size(), 7u);
    // Rank is the position in the top-five text, starting at 1. The other answers follow with rank
    // 0 and no points, which marks them as misses.
    const std::vector<AnswerDO> expected = {{1, "Dog", 40}, {2, "Cat", 30}, {3, "Fish", 20}, {4, "Bird", 6},
                                            {5, "Snake", 4}, {0, "Cow", 0},  {0, "Pig", 0}};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(*all[i], expected[i]) << i;
}

TEST(AnswerGridTest, OtherAnswersAreCutToNineAndAnEmptyTextGivesNoBlankTile) {
    struct Case {
        std::string others;
        std::size_t tiles;
    };
    // The five top answers are in each count: twelve others give 5 + 9 = 14, and "a,,b," gives 5 +
    // 2 = 7.
    const std::vector<Case> cases = {
        {"a,b,c,d,e,f,g,h,i,j,k,l", 14},  // twelve others: nine kept
        {"", 5},                          // no blank, always-wrong tile
        {"a,,b,", 7},                     // empty entries give no tiles
        {"a", 6},
    };
    for (const auto& c : cases) {
        auto all = AnswerGrid::buildAnswers(question("A|1,B|1,C|1,D|1,E|1", c.others));
        EXPECT_EQ(all.size(), c.tiles) << c.others;
        for (const auto& a : all) EXPECT_FALSE(a->answer.empty()) << c.others;
    }
}

TEST(AnswerGridTest, AMalformedTopFiveShowsWhatItHolds) {
    zt::log::setQuiet(true);
    struct Case {
        std::string topFive;
        std::vector<AnswerDO> expected;
    };
    // Points that are missing or not a number become 0. An empty entry is skipped without using up
    // a rank, so B in "A|1,,B|2" is second. A sixth entry is dropped, while "|7" is kept with an
    // empty name because the entry itself is not empty.
    const std::vector<Case> cases = {
        {"", {}},
        {"Dog|x,Cat", {{1, "Dog", 0}, {2, "Cat", 0}}},
        {"A|1,,B|2", {{1, "A", 1}, {2, "B", 2}}},
        {"A|1,B|2,C|3,D|4,E|5,F|6", {{1, "A", 1}, {2, "B", 2}, {3, "C", 3}, {4, "D", 4}, {5, "E", 5}}},
        {"|7,B|", {{1, "", 7}, {2, "B", 0}}},
    };
    for (const auto& c : cases) {
        auto top = AnswerGrid::topFiveAnswers(c.topFive);
        ASSERT_EQ(top.size(), c.expected.size()) << c.topFive;
        for (std::size_t i = 0; i < top.size(); ++i) EXPECT_EQ(*top[i], c.expected[i]) << c.topFive;
    }
}

TEST(AnswerGridTest, TheShuffleKeepsEveryRecordAndMakesEveryOrderEquallyLikely) {
    // Three records have six orders; a uniform shuffle hits each about a sixth
    // of the time. A sort with a random comparator is far from this.
    auto base = AnswerGrid::buildAnswers(question("A|1,B|1,C|1", ""));
    std::map<std::string, int> seen;
    auto random = AnswerGrid::defaultRandom();
    const int runs = 60000;
    for (int r = 0; r < runs; ++r) {
        // Copies the pointers, so each run starts from the same order while the records stay
        // shared with base.
        auto list = base;
        AnswerGrid::shuffle(list, random);
        std::string order;
        for (const auto& a : list) order += a->answer;
        ++seen[order];
        // The sets hold pointers, so this checks the identity of the records: a lost or duplicated
        // one would leave the set smaller.
        ASSERT_EQ(std::set<AnswerPtr>(list.begin(), list.end()), std::set<AnswerPtr>(base.begin(), base.end()));
    }
    ASSERT_EQ(seen.size(), 6u);
    // Each order is expected 10000 times, give or take 1200. Chance alone strays by roughly 90, so
    // a fair shuffle stays well inside.
    for (const auto& [order, n] : seen) EXPECT_NEAR(n, runs / 6.0, runs * 0.02) << order;
}

TEST(AnswerGridTest, ARandomSourceOutOfRangeNeverLosesARecord) {
    auto list = AnswerGrid::buildAnswers(question("A|1,B|1,C|1,D|1,E|1", "x,y,z"));
    auto before = std::set<AnswerPtr>(list.begin(), list.end());
    // For n choices the source returns n + 5, past the end. The shuffle has to bring this back
    // into range, or it would swap with memory outside the list.
    AnswerGrid::shuffle(list, [](std::size_t n) { return n + 5; });
    EXPECT_EQ(std::set<AnswerPtr>(list.begin(), list.end()), before);
}

TEST(AnswerGridTest, TilesFillRowsLeftColumnFirstWithFiveUnitGaps) {
    struct Case {
        float scale;
        std::size_t index;
        std::size_t row, column;
        float x, y;
    };
    const float grid = 432;  // 90 % of 480
    // At scale 1 a column is (432 - 5) / 2 = 213.5 wide, so the second starts at 218.5, and rows
    // step by 60 + 5 = 65; index 13 is row 6, column 1, at y 390. At scale 2 the gap is 10 and the
    // column (864 - 10) / 2 = 427, so x is 437.
    const std::vector<Case> cases = {
        {1, 0, 0, 0, 0, 0},      {1, 1, 0, 1, 218.5f, 0}, {1, 2, 1, 0, 0, 65},
        {1, 13, 6, 1, 218.5f, 390}, {2, 3, 1, 1, 437, 130},
    };
    for (const auto& c : cases) {
        // The grid's width is in pixels and doubles with the scale, as it would on a stage twice
        // as wide.
        auto cell = AnswerGrid::cell(c.index, grid * (c.scale == 2 ? 2 : 1), c.scale);
        EXPECT_EQ(cell.row, c.row);
        EXPECT_EQ(cell.column, c.column);
        EXPECT_FLOAT_EQ(cell.x, c.x) << c.index;
        EXPECT_FLOAT_EQ(cell.y, c.y) << c.index;
        EXPECT_FLOAT_EQ(cell.height, 60 * c.scale);
    }
}

}  // namespace
}  // namespace zt::game::test
