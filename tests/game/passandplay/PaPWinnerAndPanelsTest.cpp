// The winner decision and screen, and the two panel screens around the
// turns (the rules and the hand-over prompt).
#include "game/passandplay/PaPScreenFixture.h"

namespace zt::game::test {
namespace {

using Outcome = PaP_WinnerScreen::Outcome;

// The decision and the title are static functions, so this test needs neither a stage nor a played
// game.
TEST(PaPWinnerDecision, TheHigherTotalWinsAndEqualTotalsDraw) {
    // Covers a win from either side, a draw with points and a draw at zero, so that 0 to 0 is not
    // taken for a missing result.
    struct Case {
        int first, second;
        Outcome outcome;
        const char* title;
    } cases[] = {
        {120, 95, Outcome::FirstWins, "Ann Wins!"},
        {95, 120, Outcome::SecondWins, "Bob Wins!"},
        {40, 40, Outcome::Draw, "It's a Draw!"},
        {0, 0, Outcome::Draw, "It's a Draw!"},
    };
    for (const auto& c : cases) {
        // The decided outcome is fed into the title, so a row checks both steps together.
        const Outcome o = PaP_WinnerScreen::decide(c.first, c.second);
        EXPECT_EQ(o, c.outcome) << c.first << " to " << c.second;
        EXPECT_EQ(PaP_WinnerScreen::titleFor(o, "Ann", "Bob"), c.title);
    }
    EXPECT_EQ(PaP_WinnerScreen::titleFor(Outcome::SecondWins, "Ann", ""), "???? Wins!")
        << "an empty name shows as the orb shows it";
}

class PaPWinnerTest : public PaPScreenFixture {
protected:
    // Plays a whole game into the model before the screen opens, since the screen takes its names
    // and totals from there. The lists hold the players' scores, and a second name can be passed
    // to try an empty one.
    PaP_WinnerScreen* winner(const std::vector<int>& ann, const std::vector<int>& bob, const std::string& second = "Bob") {
        playedGame(ann, bob, "Ann", second);
        MainStateManager::state("PaP_WinnerScreen");
        frames(1);
        return dynamic_cast<PaP_WinnerScreen*>(MainStateManager::manager()->current());
    }
    // The count is cumulative within a test: the total's own burst comes first, the winner burst
    // on top of it. So 2 means celebrated and 1 means not.
    static std::size_t bursts(PaP_WinnerScreen* s, int k) { return s->orbs()[k]->bursts().size(); }
};

TEST_F(PaPWinnerTest, OnlyTheWinnersOrbCelebratesAndAFinishPressedEarlyStillLetsItBurst) {
    // Ann totals 40 + 40 + 40 = 120 and Bob 40 + 40 + 15 = 95.
    auto* s = winner({40, 40, 40}, {40, 40, 15});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->title()->text(), "Ann Wins!");
    EXPECT_EQ(s->orbs()[0]->scoreText(), "120");
    EXPECT_EQ(s->orbs()[1]->scoreText(), "95");
    EXPECT_EQ(countStartingWith("crowd_win_"), 1);
    EXPECT_EQ(bursts(s, 0), 1u) << "the total's own burst";
    seconds(0.3);
    // Finish is pressed at 0.3 s, before the winner burst is due at 0.6 s. Leaving must not cancel
    // that burst.
    tapOn(*s->finishButton());
    // 0.3 + 0.32 s is just past the burst at 0.6 s while the way out is still running. Another 0.3
    // s completes the change to the menu.
    seconds(0.32);
    EXPECT_EQ(bursts(s, 0), 2u) << "the winner burst at 0.6 s, on the way out";
    EXPECT_EQ(bursts(s, 1), 1u);
    EXPECT_EQ(screen(), "PaP_WinnerScreen");
    seconds(0.3);
    EXPECT_EQ(screen(), "MainMenu");
}

TEST_F(PaPWinnerTest, ADrawCelebratesBoth) {
    // Two empty score lists give equal totals, so this is a draw without a single point.
    auto* s = winner({}, {});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->title()->text(), "It's a Draw!");
    // Just past 0.6 s both orbs have their total's burst and a winner burst, two each.
    seconds(0.62);
    EXPECT_EQ(bursts(s, 0), 2u);
    EXPECT_EQ(bursts(s, 1), 2u);
}

TEST_F(PaPWinnerTest, ANamelessWinnerIsShownAsQuestionMarks) {
    // Bob wins 30 to 5 with an empty name, so the title and his orb both have to fall back to the
    // question marks.
    auto* s = winner({5}, {30}, "");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->title()->text(), "???? Wins!");
    EXPECT_EQ(s->orbs()[1]->nameText(), "????");
}

TEST_F(PaPWinnerTest, PlayAgainDrawsANewGameForTheSameNamesAndShowsTheRules) {
    auto* s = winner({40}, {30});
    ASSERT_TRUE(s);
    const auto before = PassAndPlayManager::questions();
    seconds(1);
    tapOn(*s->playAgainButton());
    // The new game is in the model as soon as the button is tapped, while the winner screen is
    // still on its way out. The screen changes only between 0.55 and 0.65 s later, so a leaving
    // screen must not count on finding the old game.
    EXPECT_FALSE(PassAndPlayManager::endOfGame());
    EXPECT_EQ(PassAndPlayManager::players()[0].name, "Ann");
    EXPECT_EQ(PassAndPlayManager::players()[1].name, "Bob");
    EXPECT_TRUE(PassAndPlayManager::players()[0].answers->empty());
    EXPECT_EQ(PassAndPlayManager::questions().size(), 5u);
    seconds(0.55);
    EXPECT_EQ(screen(), "PaP_WinnerScreen");
    seconds(0.1);
    EXPECT_EQ(screen(), "PaP_Intro");
}

TEST_F(PaPWinnerTest, PlayAgainWithTooFewQuestionsSaysSoAndStays) {
    auto* s = winner({40}, {30});
    ASSERT_TRUE(s);
    // With every question disabled the new draw cannot fill a game, so the start is refused.
    sql(G::mainDbPath(), {"UPDATE questions SET enabled = 0"});
    tapOn(*s->playAgainButton());
    EXPECT_TRUE(ErrorScreen::box());
    EXPECT_TRUE(PassAndPlayManager::endOfGame()) << "the finished game stays";
    // The wait is longer than a successful restart needs to change screens, so a late change would
    // show up here.
    seconds(1);
    EXPECT_EQ(screen(), "PaP_WinnerScreen");
}

class PaPPanelsTest : public PaPScreenFixture {};

TEST_F(PaPPanelsTest, TheRulesLeadToTheFirstPlayersPromptAndItsOkToTheTurn) {
    ASSERT_TRUE(PassAndPlayManager::init(5, {"", "Bob"}));
    // The rules and the prompt share one base, through which the test reaches the title and the
    // button of both.
    auto* rules = enter<PanelScreenBase>("PaP_Intro");
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->title()->text(), "Play & Pass");
    tapOn(*rules->button());
    seconds(0.5);
    ASSERT_EQ(screen(), "PaP_PromptScreen");
    // The current screen is fetched again because the rules have been replaced by the prompt.
    auto* prompt = dynamic_cast<PanelScreenBase*>(MainStateManager::manager()->current());
    EXPECT_EQ(prompt->title()->text(), "????") << "an empty name still shows who plays";
    seconds(1.5);
    tapOn(*prompt->button());
    seconds(0.5);
    EXPECT_EQ(screen(), "PaP_GameScreen");
}

TEST_F(PaPPanelsTest, BackOnTheSecondPromptAbandonsTheGameForTheNameEntry) {
    ASSERT_TRUE(PassAndPlayManager::init(5, {"Ann", "Bob"}));
    // Ann's turn is padded and handed on, so the prompt that opens is Bob's.
    PassAndPlayManager::fillEmptyAnswers(PassAndPlayManager::currentPlayer());
    PassAndPlayManager::nextPlayer();
    auto* prompt = enter<PanelScreenBase>("PaP_PromptScreen");
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->title()->text(), "Bob");
    // The first button on the left of the top bar is the one that goes back.
    tapOn(*TopBar::leftButtons().front());
    seconds(0.5);
    ASSERT_EQ(screen(), "PaP_NameEntry");
    auto* names = dynamic_cast<PaP_NameEntry*>(MainStateManager::manager()->current());
    EXPECT_EQ(names->player1Field()->text(), "Player 1") << "the defaults, not the abandoned game's names";
    // Going back leaves the model alone: Ann still has the five blanks from above. The name entry
    // therefore has to bring its own defaults instead of reading the players.
    EXPECT_EQ(PassAndPlayManager::players()[0].answers->size(), 5u) << "the model keeps the game until a new one";
}

}  // namespace
}  // namespace zt::game::test
