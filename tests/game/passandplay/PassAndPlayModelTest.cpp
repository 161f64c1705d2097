// The pass-and-play game model: the draw, the players' own copies, the two
// cursors through both turns, the padding of a turn cut short and a refused
// start when the content cannot fill a game.
#include <set>

#include "game/data/DataFixture.h"
#include "managers/PassAndPlayManager.h"
#include "managers/QuestionManager.h"

namespace zt::game::test {
namespace {

// Eight questions stand against the five a game needs, so the draw has a real choice. The tests
// work on the model alone, with no screen.
class PassAndPlayModelTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        // The game lives in static state, so it is reset before and after a test; otherwise
        // isStarted could already be true from an earlier one.
        PassAndPlayManager::reset();
        createContentTables(G::mainDbPath());
        for (int id = 1; id <= 8; ++id)
            addQuestion(G::mainDbPath(), id, 1, id, "Question " + std::to_string(id), 1, "2024-01-01 00:00:00");
    }
    void TearDown() override {
        PassAndPlayManager::reset();
        // A null index drops a random source that was set, so it cannot steer the draws of a later
        // test.
        QuestionManager::setRandomIndex(nullptr);
        DataFixture::TearDown();
    }
    // A failed assertion here leaves this helper but not the calling test, which then goes on
    // without a new game.
    static void start() { ASSERT_TRUE(PassAndPlayManager::init(5, {"Ann", "Bob"})); }
    // Does what a pick in a turn does, in that order: the answer goes to the current player, then
    // the question cursor moves. A score of 0 is recorded with id 0, as a pick that earned
    // nothing.
    static void pick(int score) {
        PassAndPlayManager::currentPlayer().addAnswer(AnswerDO(score ? 1 : 0, "pick", score));
        PassAndPlayManager::nextQuestion();
    }
};

TEST_F(PassAndPlayModelTest, InitDrawsFiveQuestionsAndGivesEachPlayerItsOwnCopies) {
    using M = PassAndPlayManager;
    EXPECT_FALSE(M::isStarted());
    start();
    EXPECT_TRUE(M::isStarted());
    EXPECT_EQ(M::numQuestions(), 5);
    ASSERT_EQ(M::questions().size(), 5u);
    ASSERT_EQ(M::players().size(), 2u);
    EXPECT_EQ(M::players()[0].name, "Ann");
    EXPECT_EQ(M::players()[1].name, "Bob");
    EXPECT_EQ(M::players()[1].id, 1);
    // Addresses are compared, not values: the current player must be the record in the list, so
    // that answers added through it are kept there.
    EXPECT_EQ(&M::currentPlayer(), &M::players()[0]);
    EXPECT_EQ(&M::currentQuestion(), &M::questions()[0]) << "the cursor stands on the game's own question";
    // The question number counts from 1 while the list counts from 0, so number 1 goes with
    // questions()[0].
    EXPECT_EQ(M::currentQuestionID(), 1);

    // Each player's questions are separate records.
    auto& p1 = M::players()[0];
    ASSERT_EQ(p1.questions->size(), 5u);
    // The copies are equal at first. The change that follows must then stay in Ann's copy and
    // reach neither the game's question nor Bob's.
    EXPECT_EQ((*p1.questions)[2], M::questions()[2]);
    (*p1.questions)[2].question = "changed";
    EXPECT_NE(M::questions()[2].question, "changed");
    EXPECT_NE((*M::players()[1].questions)[2].question, "changed");
    EXPECT_NE(p1.answers, M::players()[1].answers);
}

TEST_F(PassAndPlayModelTest, QuestionsWithTheSameTextNeverShareAGame) {
    // Eight rows, only five different texts (across categories and ids).
    sql(G::mainDbPath(), {"DELETE FROM questions"});
    // "Same" occurs three times and "Other" twice; with "Third", "Fourth" and "Fifth" that makes
    // exactly five texts, so a game has to take each of them once.
    const char* texts[] = {"Same", "Same", "Other", "Third", "Same", "Fourth", "Fifth", "Other"};
    // Repeated texts get different ids and also fall into different categories: "Same" lands in 1,
    // 2 and 2, "Other" in 3 and 2. Comparing ids or categories would not find them.
    for (int i = 0; i < 8; ++i) addQuestion(G::mainDbPath(), 10 + i, 1 + i % 3, i, texts[i], 1, "2024-01-01 00:00:00");
    // The draw is random, so one good game proves little; twenty make a repeated text likely to
    // show.
    for (int round = 0; round < 20; ++round) {
        start();
        std::set<std::string> seen;
        for (const auto& q : PassAndPlayManager::questions()) seen.insert(q.question);
        EXPECT_EQ(seen.size(), 5u);
    }
}

TEST_F(PassAndPlayModelTest, AStartIsRefusedWhenTheContentCannotFillAGame) {
    start();
    // A copy, so it still holds the old questions if the refused start were to change the model.
    const auto before = PassAndPlayManager::questions();
    // Four enabled different texts only (one duplicate text, the rest disabled).
    sql(G::mainDbPath(), {"UPDATE questions SET enabled = 0 WHERE id > 5", "UPDATE questions SET question = 'Question 1' "
                                                                         "WHERE id = 5"});
    // Ids 6 to 8 are disabled and id 5 repeats the text of id 1. Five rows are still enabled but
    // only four texts differ, one short of a game.
    EXPECT_FALSE(PassAndPlayManager::init(5, {"Cy", "Di"}));
    EXPECT_EQ(PassAndPlayManager::players()[0].name, "Ann") << "the game in the model stays as it was";
    EXPECT_EQ(PassAndPlayManager::questions(), before);
    EXPECT_TRUE(traced("only 4 different questions"));

    sql(G::mainDbPath(), {"DELETE FROM questions"});
    EXPECT_FALSE(PassAndPlayManager::init(5, {"Cy", "Di"}));
    EXPECT_FALSE(PassAndPlayManager::init(5, {})) << "no players, no game";
}

TEST_F(PassAndPlayModelTest, TheCursorsWalkBothTurnsAndEndTheGame) {
    using M = PassAndPlayManager;
    start();
    // One expected state of both cursors. The question counts from 1, so the check on the current
    // question subtracts 1 for the index.
    struct Row {
        std::size_t player;
        int question;
        bool finished;
        bool over;
    };
    auto expectState = [](const Row& r, const std::string& where) {
        EXPECT_EQ(M::currentPlayerIndex(), r.player) << where;
        EXPECT_EQ(M::currentQuestionID(), r.question) << where;
        EXPECT_EQ(&M::currentQuestion(), &M::questions()[r.question - 1]) << where;
        EXPECT_EQ(M::currentPlayerFinished(), r.finished) << where;
        EXPECT_EQ(M::endOfGame(), r.over) << where;
    };
    for (std::size_t player = 0; player < 2; ++player) {
        for (int j = 1; j <= 5; ++j) {
            expectState({player, j, false, false}, "player " + std::to_string(player) + " on " + std::to_string(j));
            pick(10 * j);
        }
        // The fifth pick wraps the question cursor back to 1, so the number alone cannot tell a
        // finished turn from a fresh one; the finished flag does.
        expectState({player, 1, true, false}, "wrapped");
        M::nextPlayer();
    }
    // After Bob there is nobody to hand on to: the player cursor stays at 1, the finished flag is
    // cleared and the game is over.
    expectState({1, 1, false, true}, "game over: the last player stays, question 1");
    // The picks scored 10, 20, 30, 40 and 50, together 150.
    EXPECT_EQ(M::players()[0].totalScore(), 150);
    EXPECT_EQ(M::players()[1].answers->size(), 5u);
    // The reveal steps the question cursor through the questions.
    for (int n = 2; n <= 5; ++n) {
        // The reveal uses the same step as a turn, so stepping must neither reopen the game nor
        // mark a player as finished.
        M::nextQuestion();
        expectState({1, n, false, true}, "revealing");
    }
}

TEST_F(PassAndPlayModelTest, ATurnCutShortIsPaddedWithBlankAnswers) {
    using M = PassAndPlayManager;
    start();
    pick(30);
    pick(0);  // a pick outside the top five
    M::fillEmptyAnswers(M::currentPlayer());
    M::nextPlayer();
    // A reference to the model's own list, so the last check of this test would see a blank added
    // later.
    const auto& ann = *M::players()[0].answers;
    ASSERT_EQ(ann.size(), 5u);
    EXPECT_EQ(ann[0].score, 30);
    // The padding starts at index 2. The pick at index 1 also scored 0 but carries the text
    // "pick", so it is not equal to a blank.
    for (std::size_t k = 2; k < 5; ++k) EXPECT_EQ(ann[k], AnswerDO(0, "", 0)) << k;
    EXPECT_EQ(M::players()[0].totalScore(), 30);

    // A turn that ran out before any pick: five blanks; a full player gets nothing more.
    M::fillEmptyAnswers(M::currentPlayer());
    EXPECT_EQ(M::players()[1].answers->size(), 5u);
    EXPECT_EQ(M::players()[1].totalScore(), 0);
    // Ann is no longer the current player and already has five answers, so filling her again must
    // add nothing.
    M::fillEmptyAnswers(M::players()[0]);
    EXPECT_EQ(ann.size(), 5u);
}

TEST_F(PassAndPlayModelTest, PlayAgainStartsAFreshGameWithTheSameNames) {
    using M = PassAndPlayManager;
    start();
    for (int k = 0; k < 5; ++k) pick(5);
    M::nextPlayer();
    for (int k = 0; k < 5; ++k) pick(5);
    M::nextPlayer();
    ASSERT_TRUE(M::endOfGame());
    // The names come from the very players this call replaces, so they must survive the old list
    // being dropped.
    ASSERT_TRUE(M::init(5, {M::players()[0].name, M::players()[1].name}));
    EXPECT_FALSE(M::endOfGame());
    EXPECT_EQ(M::players()[0].name, "Ann");
    EXPECT_EQ(M::players()[1].name, "Bob");
    EXPECT_TRUE(M::players()[0].answers->empty());
    EXPECT_TRUE(M::players()[1].answers->empty());
    // Bob was the last current player, so both cursors have to go back to the start for the new
    // game.
    EXPECT_EQ(M::currentPlayerIndex(), 0u);
    EXPECT_EQ(M::currentQuestionID(), 1);
}

}  // namespace
}  // namespace zt::game::test
