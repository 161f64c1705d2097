// When a single-player game ends and what its end pays.
#include <gtest/gtest.h>

#include "components/other/PlayScore.h"
#include "gpuStates/singlePlayer/SinglePlayerGame.h"

namespace zt::game::test {
namespace {

// Splits the grid into right and wrong answers so a test can pick either kind by index. The lists
// hold shared pointers, so all() copies pointers, not records, and a pick through top or others
// hits the very record the game was given.
struct Board {
    AnswerList top;
    AnswerList others;
    AnswerList all() const {
        AnswerList a = top;
        a.insert(a.end(), others.begin(), others.end());
        return a;
    }
};

// Ranks follow the order of the text: top[0] is Dog, rank 1, and top[4] is Snake, rank 5. The four
// default wrong answers leave one to pick after a third wrong has ended a game.
Board board(const std::string& others = "Cow,Pig,Hen,Dog") {
    QuestionDO q(1);
    q.topFive = "Dog|40,Cat|30,Fish|20,Bird|6,Snake|4";
    q.otherAnswers = others;
    return {AnswerGrid::topFiveAnswers(q.topFive), AnswerGrid::otherAnswers(q.otherAnswers)};
}

TEST(SinglePlayerGameTest, FiveFoundEndsTheGameWithTheRecordsInTheOrderFound) {
    auto b = board();
    SinglePlayerGame game(b.all(), "");
    game.startPlay();
    EXPECT_EQ(game.pick(b.others[0]), SinglePlayerGame::Pick::Wrong);
    EXPECT_EQ(game.pick(b.others[1]), SinglePlayerGame::Pick::Wrong);
    // Indexes 2, 0, 4, 1 are ranks 3, 1, 5, 2. With top[3] picked last, the stars text must read
    // "3,1,5,2,4", the order of picking and not of rank. The two wrong picks before stay one short
    // of ending the game.
    for (int i : {2, 0, 4, 1}) EXPECT_EQ(game.pick(b.top[i]), SinglePlayerGame::Pick::Correct);
    EXPECT_FALSE(game.ended());
    EXPECT_EQ(game.pick(b.top[3]), SinglePlayerGame::Pick::Correct);
    EXPECT_EQ(game.endReason(), SinglePlayerGame::End::AllFound);
    EXPECT_EQ(PlayScore::starsText(*game.correctAnswers()), "3,1,5,2,4");
    // Nothing counts after the end, the time-out included.
    EXPECT_EQ(game.pick(b.others[2]), SinglePlayerGame::Pick::Ignored);
    EXPECT_FALSE(game.timeOut());
    EXPECT_EQ(game.endReason(), SinglePlayerGame::End::AllFound);
}

TEST(SinglePlayerGameTest, TheThirdWrongEndsTheGameWithWhatWasFound) {
    auto b = board();
    SinglePlayerGame game(b.all(), "");
    game.startPlay();
    // Four found is one short of the other ending, so only the third wrong pick can end this game.
    for (int i : {0, 1, 2, 3}) game.pick(b.top[i]);
    game.pick(b.others[0]);
    game.pick(b.others[1]);
    EXPECT_FALSE(game.ended());
    game.pick(b.others[2]);
    EXPECT_EQ(game.endReason(), SinglePlayerGame::End::ThirdWrong);
    EXPECT_EQ(game.correctAnswers()->size(), 4u);
    EXPECT_EQ(game.wrongAnswers().size(), 3u);
    // This would be the fifth correct answer; if it counted, a lost game would turn into a
    // complete one.
    EXPECT_EQ(game.pick(b.top[4]), SinglePlayerGame::Pick::Ignored);
    EXPECT_EQ(game.correctAnswers()->size(), 4u);
}

TEST(SinglePlayerGameTest, TheTimeOutEndsTheGameOnce) {
    auto b = board();
    SinglePlayerGame game(b.all(), "");
    game.startPlay();
    // timeOut() returns true only for the call that ends the game, so a repeat can be told from
    // the real end.
    EXPECT_TRUE(game.timeOut());
    EXPECT_FALSE(game.timeOut());
    EXPECT_EQ(game.endReason(), SinglePlayerGame::End::TimeOut);
    EXPECT_TRUE(game.correctAnswers()->empty());
    EXPECT_DOUBLE_EQ(game.endDelay(), 1.5);
}

TEST(SinglePlayerGameTest, PicksCountOnlyDuringPlayOncePerRecordAndByRecordNotText) {
    // Matching by text would confuse others[0] with top[0], which is already answered when
    // others[0] is picked and must come out Wrong.
    auto b = board("Dog,Cow");  // "Dog" is also the first top answer's text
    SinglePlayerGame game(b.all(), "");
    EXPECT_EQ(game.pick(b.top[0]), SinglePlayerGame::Pick::Ignored);  // before play
    game.startPlay();
    EXPECT_EQ(game.pick(b.top[0]), SinglePlayerGame::Pick::Correct);
    EXPECT_EQ(game.pick(b.top[0]), SinglePlayerGame::Pick::Ignored);  // already answered
    EXPECT_EQ(game.pick(b.others[0]), SinglePlayerGame::Pick::Wrong);
    // Same rank, text and score as top[1], but a separate object, so equal contents are not enough
    // to count as a pick.
    EXPECT_EQ(game.pick(std::make_shared<AnswerDO>(2, "Cat", 30)), SinglePlayerGame::Pick::Ignored);  // not on the grid
    EXPECT_EQ(game.correctAnswers()->size(), 1u);
    EXPECT_EQ(game.wrongAnswers().size(), 1u);
}

TEST(SinglePlayerGameTest, TheAllFiveBonusOnlyWhileTheSavedStarsHeldFewerThanFive) {
    struct Case {
        std::string saved;
        bool bonus;
    };
    // What counts is the number of saved entries: four still leave the bonus open, five close it,
    // and so do six with a repeated rank.
    const std::vector<Case> cases = {{"", true}, {"2,4", true}, {"1,2,3,4", true}, {"3,1,5,2,4", false},
                                     {"1,2,3,4,5,1", false}};
    for (const auto& c : cases) {
        auto b = board();
        SinglePlayerGame game(b.all(), c.saved);
        game.startPlay();
        for (auto& t : b.top) game.pick(t);
        EXPECT_EQ(game.bonusDue(), c.bonus) << c.saved;
        // A due bonus doubles the wait after the end from 1.5 to 3.0.
        EXPECT_DOUBLE_EQ(game.endDelay(), c.bonus ? 3.0 : 1.5) << c.saved;
    }
    // Four found and a time-out never pays it.
    auto b = board();
    // The empty saved text would allow the bonus, so only the missing fifth answer withholds it.
    SinglePlayerGame game(b.all(), "");
    game.startPlay();
    for (int i = 0; i < 4; ++i) game.pick(b.top[i]);
    game.timeOut();
    EXPECT_FALSE(game.bonusDue());
}

TEST(SinglePlayerGameTest, AShortTopFiveEndsWhenItsAnswersAreFoundWithoutABonus) {
    QuestionDO q(1);
    // Two answers make the whole list, so the second find ends the game. No stars are saved, so it
    // is the short list that rules the bonus out.
    q.topFive = "Dog|40,Cat|30";
    auto top = AnswerGrid::topFiveAnswers(q.topFive);
    SinglePlayerGame game(top, "");
    game.startPlay();
    game.pick(top[0]);
    game.pick(top[1]);
    EXPECT_EQ(game.endReason(), SinglePlayerGame::End::AllFound);
    EXPECT_FALSE(game.bonusDue());
}

TEST(PlayScoreTest, CoinsArePointsOverTenRoundedUp) {
    // 65 points give 6.5, paid as 7; 100 divides evenly and stays 10, while 101 already pays 11.
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 1}, {9, 1}, {10, 1}, {65, 7}, {95, 10}, {100, 10}, {101, 11}};
    for (auto [points, coins] : cases) EXPECT_EQ(PlayScore::coinsFor(points), coins) << points;
}

TEST(PlayScoreTest, StarsTextsCountEntriesAndLightTheirRanks) {
    struct Case {
        std::string stars;
        std::size_t entries;
        std::array<bool, 5> lit;
    };
    // Entries are counted as pieces between commas, valid or not: "2,x,9," has four, the empty
    // last one included, yet lights only rank 2. The empty text counts as none. Rank r lights
    // index r - 1, in whatever order the ranks come.
    const std::vector<Case> cases = {
        {"", 0, {false, false, false, false, false}},
        {"3,1,5", 3, {true, false, true, false, true}},
        {"5,4,3,2,1", 5, {true, true, true, true, true}},
        {"2,x,9,", 4, {false, true, false, false, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayScore::starEntries(c.stars), c.entries) << c.stars;
        EXPECT_EQ(PlayScore::litStars(c.stars), c.lit) << c.stars;
    }
}

}  // namespace
}  // namespace zt::game::test
