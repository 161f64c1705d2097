// What a play records: the save, the unlock of the next question, coins,
// experience and the all-five bonus at the game's end, once, and the reveal
// of missed answers on the result screen.
#include "game/data/DataFixture.h"
#include "components/other/PlayScore.h"
#include "gpuStates/singlePlayer/SinglePlayerResult.h"
#include "managers/CoinsManager.h"
#include "managers/GameManager.h"
#include "managers/QuestionManager.h"
#include "managers/XPManager.h"

namespace zt::game::test {
namespace {

class SinglePlayerResultTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        createContentTables(G::mainDbPath());
        addQuestion(G::mainDbPath(), 30, 28, 1, "First", 1, "2024-01-01 00:00:00");
        addQuestion(G::mainDbPath(), 31, 28, 2, "Second", 1, "2024-01-01 00:00:00", 1);
        GameManager::init();
        CoinsManager::init();
        XPManager::init();
    }
    QuestionDO played(int id, std::string stars = "") {
        auto q = QuestionManager::getQuestionByID(id);
        EXPECT_TRUE(q);
        q->stars = std::move(stars);
        return *q;
    }
    // The answers of ranks `ranks` of the test question (A|40,B|30,C|20,D|6,E|4).
    static std::shared_ptr<AnswerList> found(std::initializer_list<int> ranks, AnswerList* all = nullptr) {
        auto top = AnswerGrid::topFiveAnswers("A|40,B|30,C|20,D|6,E|4");
        if (all) *all = top;
        auto list = std::make_shared<AnswerList>();
        for (int r : ranks) list->push_back(top[r - 1]);
        return list;
    }
    std::pair<int, std::string> savedPlay(int id) {
        std::vector<QuestionDO> one{played(id)};
        GameManager::getPlayedQuestionScores(one);
        return {one[0].score, one[0].stars};
    }
};

TEST_F(SinglePlayerResultTest, APlayIsSavedWithItsScoreStarsCoinsAndExperience) {
    auto result = SinglePlayerResult(played(30), found({3, 1, 5}));
    EXPECT_EQ(result.recordPlay().coins, 7);
    EXPECT_EQ(savedPlay(30), std::make_pair(64, std::string("3,1,5")));
    EXPECT_EQ(result.recordPlay().coins, 0);  // once per play
    EXPECT_EQ(CoinsManager::numCoins(), 5007);
    EXPECT_EQ(XPManager::totalXP(), 3);
}

TEST_F(SinglePlayerResultTest, ATimeOutWithNothingFoundStillUnlocksTheNextQuestion) {
    auto result = SinglePlayerResult(played(30), found({}));
    EXPECT_EQ(result.recordPlay().coins, 0);
    auto next = result.nextQuestion();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->id, 31);
    EXPECT_EQ(next->locked, 0);
    EXPECT_EQ(savedPlay(30), std::make_pair(0, std::string()));
    EXPECT_EQ(XPManager::totalXP(), 0);
    auto unlocked = GameManager::getAllUnlockedQuestions();
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0].id, 31);
    EXPECT_EQ(unlocked[0].locked, 0);
    // The next question carries its own saved play; the last has none after it.
    GameManager::updatePlayedQuestion(31, 90, "1,2,3,4,5");
    next = result.nextQuestion();
    EXPECT_EQ(next->stars, "1,2,3,4,5");
    EXPECT_FALSE(SinglePlayerResult(played(31), found({})).nextQuestion());
}

TEST_F(SinglePlayerResultTest, AReplayReplacesTheSavedPlay) {
    SinglePlayerResult(played(30), found({1, 2, 3, 4, 5})).save();
    SinglePlayerResult(played(30, "1,2,3,4,5"), found({4})).save();
    EXPECT_EQ(savedPlay(30), std::make_pair(6, std::string("4")));
}

TEST_F(SinglePlayerResultTest, FreeRevealsCompleteTheListAndPayTheBonusOnlyBelowFiveSavedStars) {
    struct Case {
        std::string saved;
        int coinsAfter;
    };
    for (const auto& c : std::vector<Case>{{"", 5010}, {"1,2", 5010}, {"1,2,3,4,5", 5000}}) {
        CoinsManager::removeCoins(CoinsManager::numCoins());
        CoinsManager::addCoins(5000);
        AnswerList top;
        auto result = SinglePlayerResult(played(30, c.saved), found({2, 4}, &top));
        int xp = XPManager::totalXP();
        for (int r : {1, 3}) EXPECT_EQ(result.reveal(top[r - 1], false).result, SinglePlayerResult::Reveal::Revealed);
        auto last = result.reveal(top[4], false);
        EXPECT_EQ(last.result, SinglePlayerResult::Reveal::Revealed);
        EXPECT_EQ(last.bonusPaid, c.coinsAfter > 5000) << c.saved;
        EXPECT_EQ(CoinsManager::numCoins(), c.coinsAfter) << c.saved;
        EXPECT_EQ(XPManager::totalXP(), xp + 3);
        EXPECT_EQ(savedPlay(30), std::make_pair(100, std::string("2,4,1,3,5")));
        // A second reveal of a known answer changes nothing.
        EXPECT_EQ(result.reveal(top[0], false).result, SinglePlayerResult::Reveal::Refused);
        EXPECT_EQ(result.correctAnswers()->size(), 5u);
    }
}

TEST_F(SinglePlayerResultTest, PaidRevealsCostTheirPriceAndAreRefusedWithoutEnoughCoins) {
    CoinsManager::removeCoins(CoinsManager::numCoins());
    CoinsManager::addCoins(250);
    AnswerList top;
    auto result = SinglePlayerResult(played(30), found({}, &top));
    EXPECT_EQ(result.reveal(top[0], true).price, 100);
    EXPECT_EQ(result.reveal(top[1], true).price, 100);
    EXPECT_EQ(CoinsManager::numCoins(), 50);
    auto refused = result.reveal(top[2], true);
    EXPECT_EQ(refused.result, SinglePlayerResult::Reveal::NotEnoughCoins);
    EXPECT_EQ(CoinsManager::numCoins(), 50);
    EXPECT_EQ(result.correctAnswers()->size(), 2u);
    EXPECT_EQ(savedPlay(30), std::make_pair(70, std::string("1,2")));
    // Reveals earn no coins for the play.
    const int before = CoinsManager::numCoins();
    EXPECT_EQ(result.recordPlay().coins, 0);
    EXPECT_EQ(CoinsManager::numCoins(), before);
}

TEST_F(SinglePlayerResultTest, HugePointsFromTheServerCreditAtMostWhatFullAnswersCan) {
    // Five answers at 100 points each are worth 50 coins; a server that sends
    // more (or less, or no number at all) cannot make a play worth more.
    const std::string hostile =
        "A|2147483647,B|99999999999999999999,C|1e308,D|-2147483648,E|4294967296";
    auto top = AnswerGrid::topFiveAnswers(hostile);
    ASSERT_EQ(top.size(), 5u);
    for (const auto& a : top) {
        EXPECT_GE(a->score, 0) << a->answer;
        EXPECT_LE(a->score, 100) << a->answer;
    }
    EXPECT_EQ(AnswerGrid::topFiveAnswers("A|-5,B|100,C|101,D|55.9,E|x")[2]->score, 100);
    EXPECT_EQ(AnswerGrid::topFiveAnswers("A|-5,B|100,C|101,D|55.9,E|x")[0]->score, 0);
    EXPECT_EQ(AnswerGrid::topFiveAnswers("A|-5,B|100,C|101,D|55.9,E|x")[3]->score, 55);
    auto list = std::make_shared<AnswerList>(top);
    auto result = SinglePlayerResult(played(30), list);
    EXPECT_LE(result.recordPlay().coins, 50);
    EXPECT_LE(CoinsManager::numCoins(), 5050);
    EXPECT_LE(savedPlay(30).first, 500);

    // Records made elsewhere: the sums are wide and saturate, never wrap.
    AnswerList huge{std::make_shared<AnswerDO>(1, "A", INT32_MAX), std::make_shared<AnswerDO>(2, "B", INT32_MAX)};
    EXPECT_EQ(PlayScore::points(huge), INT32_MAX);
    EXPECT_EQ(PlayScore::coinsFor(INT32_MAX), 214748365);
    EXPECT_EQ(PlayScore::add(INT32_MAX, 1), INT32_MAX);
    EXPECT_EQ(PlayScore::add(INT32_MIN, -1), INT32_MIN);
}

// A "kill" at each point: the objects of the screen are simply dropped after
// that point, then the next run starts from what the database holds.
TEST_F(SinglePlayerResultTest, TheEndOfAGameStoresThePlayWithAllItEarnsAndTheUnlockAtOnce) {
    struct Case {
        std::vector<int> ranks;
        bool bonus;
        int coins, xp, score;
    };
    for (const Case& c : std::vector<Case>{{{1, 2, 3, 4, 5}, true, 10 + 10, 5, 100},
                                           {{3, 1, 5}, false, 7, 3, 64},
                                           {{}, false, 0, 0, 0}}) {
        SCOPED_TRACE(c.ranks.size());
        sql(G::userDbPath(), {"DELETE FROM playedQuestions", "DELETE FROM unlockedQuestions"});
        CoinsManager::addCoins(5000 - CoinsManager::numCoins());
        XPManager::removeXP(XPManager::totalXP());
        auto list = std::make_shared<AnswerList>();
        for (int r : c.ranks) list->push_back((*found({r}))[0]);
        ASSERT_TRUE(SinglePlayerResult::recordGameEnd(played(30), list, c.bonus));
        // The app ends before the result screen: all of it is there.
        EXPECT_EQ(CoinsManager::numCoins(), 5000 + c.coins);
        EXPECT_EQ(XPManager::totalXP(), c.xp);
        EXPECT_EQ(savedPlay(30).first, c.score);
        auto unlocked = GameManager::getAllUnlockedQuestions();
        ASSERT_EQ(unlocked.size(), 1u);
        EXPECT_EQ(unlocked[0].id, 31);
        EXPECT_EQ(unlocked[0].locked, 0);
        // The result screen of that play shows what it earned and stores
        // nothing again; one built again for it shows nothing as new.
        auto shown = SinglePlayerResult(played(30), list).recordPlay();
        EXPECT_EQ(shown.coins, c.coins - (c.bonus ? 10 : 0));
        EXPECT_EQ(shown.xp, c.xp);
        auto again = SinglePlayerResult(played(30), list).recordPlay();
        EXPECT_EQ(again.coins, 0);
        EXPECT_EQ(again.xp, 0);
        EXPECT_TRUE(SinglePlayerResult::recordGameEnd(played(30), list, c.bonus)) << "stored already";
        EXPECT_EQ(CoinsManager::numCoins(), 5000 + c.coins);
        EXPECT_EQ(XPManager::totalXP(), c.xp);
        // The replay of an all-five question pays no bonus again.
        if (c.bonus) EXPECT_FALSE(PlayScore::bonusDue(5, savedPlay(30).second));
    }
}

TEST_F(SinglePlayerResultTest, AGameEndThatCannotBeStoredKeepsNothingAndTheResultScreenStoresItOnce) {
    auto all = found({1, 2, 3, 4, 5});
    sql(G::userDbPath(), {"ALTER TABLE playedQuestions RENAME TO keptAside"});
    EXPECT_FALSE(SinglePlayerResult::recordGameEnd(played(30), all, true));
    EXPECT_EQ(CoinsManager::numCoins(), 5000);
    EXPECT_EQ(XPManager::totalXP(), 0);
    EXPECT_TRUE(GameManager::getAllUnlockedQuestions().empty());
    // The database is back by the time the result screen is built: it stores
    // the play on the game's terms, the bonus included, once.
    sql(G::userDbPath(), {"ALTER TABLE keptAside RENAME TO playedQuestions"});
    auto shown = SinglePlayerResult(played(30), all).recordPlay();
    EXPECT_EQ(shown.coins, 10);
    EXPECT_EQ(shown.xp, 5);
    EXPECT_EQ(CoinsManager::numCoins(), 5000 + 10 + 10);
    EXPECT_EQ(SinglePlayerResult(played(30), all).recordPlay().coins, 0);
    EXPECT_EQ(CoinsManager::numCoins(), 5000 + 10 + 10);
    EXPECT_EQ(XPManager::totalXP(), 5);
    EXPECT_EQ(savedPlay(30), std::make_pair(100, std::string("1,2,3,4,5")));
}

TEST_F(SinglePlayerResultTest, APlayAndItsCreditsAreStoredTogetherOrNotAtAll) {
    // The experience cannot be stored (its row is gone): the coins and the
    // play are not kept either, so nothing is half-credited.
    sql(G::userDbPath(), {"DELETE FROM xp"});
    auto result = SinglePlayerResult(played(30), found({1, 2}));
    EXPECT_EQ(result.recordPlay().coins, 0);
    EXPECT_EQ(CoinsManager::numCoins(), 5000);
    EXPECT_EQ(savedPlay(30).first, -1);
    // A reveal that cannot be stored is refused whole: no price, no answer.
    AnswerList top;
    auto again = SinglePlayerResult(played(30), found({1, 2}, &top));
    auto outcome = again.reveal(top[2], true);
    EXPECT_EQ(outcome.result, SinglePlayerResult::Reveal::Refused);
    EXPECT_EQ(CoinsManager::numCoins(), 5000);
    EXPECT_EQ(again.correctAnswers()->size(), 2u);
}

}  // namespace
}  // namespace zt::game::test
