// The online question screen and the two replays: what a turn leaves in the
// turn model and the queue, where it leads, and the two-player Skip that
// cancels every pending step with the last press deciding the switch.
#include "game/online/OnlineScreenFixture.h"
#include "gpuStates/multiplayer/online/Online_GameScreen.h"
#include "gpuStates/multiplayer/online/Online_ResultScreens.h"

namespace zt::game::test {
namespace {

using M = OnlineMultiplayerManager;

class OnlineTurnTest : public OnlineScreenFixture {
protected:
    // The base goes first, because the switcher is built on the layer it makes. The reset then
    // clears the switcher before it gets the list of screens for these tests. The screens a turn
    // or replay leads to are plain states: the tests only ask which one is on show.
    void SetUp() override {
        OnlineScreenFixture::SetUp();
        MainStateManager::reset();
        MainStateManager::init(layer.get(), {quarn::stateClass<quarn::StateGpu>("Online_GameList"),
                                             quarn::stateClass<Online_GameScreen>("Online_GameScreen"),
                                             quarn::stateClass<Online_ResultScreen_1PLAYER>("Online_ResultScreen_1PLAYER"),
                                             quarn::stateClass<Online_ResultScreen_2PLAYER>("Online_ResultScreen_2PLAYER"),
                                             quarn::stateClass<quarn::StateGpu>("Online_GameWaiting"),
                                             quarn::stateClass<quarn::StateGpu>("Online_GameWinner")});
    }
    // Match 16 with Ada as player 2, to move in set 1. Its results are marked as seen, so a test
    // can tell that starting to answer sets them back to 0.
    OnlineGameDO answering() {
        auto g = OnlineGameDO::fromObject(match("16", "2002", "1001", 2, 1));
        OnlinePlayedGamesManager::addGame(16);
        OnlinePlayedGamesManager::setGameResultsSeen(16, 1);
        M::initExisting(g, ada, FB_PlayerDO("2002", "Bo", "Nash"));
        return g;
    }
    // The replay on screen, looked up at each use: null once the switcher
    // has moved on (the screen is gone then).
    static Online_ResultScreen_2PLAYER* replay() {
        return dynamic_cast<Online_ResultScreen_2PLAYER*>(MainStateManager::manager()->current());
    }
    // Returns nothing because the ASSERT checks need a void function. When one fails it ends only
    // this helper, and the test itself goes on.
    void pickFirstTile() {
        auto* s = dynamic_cast<Online_GameScreen*>(MainStateManager::manager()->current());
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->grid(), nullptr);
        ASSERT_FALSE(s->grid()->tiles().empty());
        ui->tapOn(*s->grid()->tiles()[0]);
    }
};

TEST_F(OnlineTurnTest, ATimeOutAfterTwoPicksPadsTheRestSendsOnceAndReplaysBothSides) {
    answering();
    MainStateManager::state("Online_GameScreen");
    frames(1);
    EXPECT_EQ(OnlinePlayedGamesManager::getGameResultsSeen(16), 0) << "answering makes the next results new";
    seconds(1.6);
    pickFirstTile();
    seconds(1.0);
    pickFirstTile();
    // Nobody taps on question 3, so its time runs out. The two picks stay, and questions 3, 4 and
    // 5 are filled with blanks, which is why entry 4 below is an empty answer.
    seconds(31);
    EXPECT_EQ(M::currentPlayer.answers->size(), 5u);
    EXPECT_EQ((*M::currentPlayer.answers)[4], AnswerDO(0, "", 0));
    EXPECT_EQ(M::currentQuestionID(), 1) << "the replay starts at question 1";
    // The turn is sent when the time runs out, before the switch to the replay. The count is taken
    // again after the switch to show that changing screens does not send it a second time.
    EXPECT_EQ(callsOf("submitScore").size(), 1u);
    seconds(1);
    EXPECT_EQ(screen(), "Online_ResultScreen_2PLAYER");
    EXPECT_EQ(callsOf("submitScore").size(), 1u) << "a turn is sent once";
}

TEST_F(OnlineTurnTest, ANewSetEndsInTheOnePlayerReplayAndThenTheWaitingScreen) {
    M::initNew(5, ada, FB_PlayerDO("2002", "Bo", "Nash"));
    // A new set first waits up to six seconds for newer questions. Nothing answers that request
    // here, so the clock is moved past the wait; without it the turn would have no questions.
    DataFixture::calls.advance(6);
    MainStateManager::state("Online_GameScreen");
    frames(1);
    seconds(1.6);
    // The pause after each pick lets the screen reach the next question, so that each tap counts
    // for a question of its own.
    for (int i = 0; i < 5; ++i) {
        pickFirstTile();
        seconds(1.0);
    }
    seconds(0.5);
    EXPECT_EQ(screen(), "Online_ResultScreen_1PLAYER");
    ASSERT_EQ(callsOf("submitScore").size(), 1u);
    EXPECT_EQ(callsOf("submitScore")[0].get("p2ID"), Encode::encode("2002"));
    // Nothing is tapped: the replay runs through its five questions and changes the screen by
    // itself.
    seconds(40);
    EXPECT_EQ(screen(), "Online_GameWaiting");
}

TEST_F(OnlineTurnTest, TwoPlayerSkipCancelsEveryPendingStepAndTheLastPressDecides) {
    auto g = OnlineGameDO::fromObject(match("16", "1001", "2002", 1, 2));
    g.p2g1Answers = "1|A|40,2|A|40,3|A|40,4|A|40,5|A|40";
    M::initFinished(g, ada, FB_PlayerDO("2002", "Bo", "Nash"), 1);
    MainStateManager::state("Online_ResultScreen_2PLAYER");
    frames(1);
    ASSERT_NE(replay(), nullptr);
    // Just before the score step at 3.6 s, so that this step is still pending when Skip is
    // pressed.
    seconds(3.5);
    ASSERT_NE(replay(), nullptr);
    ui->tapOn(*replay()->skipButton());
    // Now at about 3.7 s, past the time of the score step but before the first press would switch
    // the screen at 4.1 s.
    seconds(0.2);
    ASSERT_NE(replay(), nullptr) << "the slide-out takes 0.6 s";
    ASSERT_EQ(replay()->orbs().size(), 2u);
    EXPECT_EQ(replay()->orbs()[0]->scoreText(), "0") << "the score step due at 3.6 s was cancelled";
    // This second press at 3.7 s puts the switch at 4.3 s. The check at 4.2 s is past the 4.1 s of
    // the first press and must still find the replay; the one at 4.4 s must find the winner
    // screen.
    ui->tapOn(*replay()->skipButton());
    seconds(0.5);
    EXPECT_EQ(screen(), "Online_ResultScreen_2PLAYER") << "the second press moved the switch";
    seconds(0.2);
    EXPECT_EQ(screen(), "Online_GameWinner");
}

}  // namespace
}  // namespace zt::game::test
