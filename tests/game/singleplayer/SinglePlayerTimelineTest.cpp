// The timelines of the game screen and the result screen, stepped frame by
// frame: when the question display ends by itself and play starts, the
// count-up in rank order, when reveals open, the category overlay that waits
// for the level-up, and the exit after "next".
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/overlays/ThemeCompleteScreen.h"
#include "components/overlays/Top5AnsweredScreen.h"
#include "components/other/PlayScore.h"
#include "managers/CoinsManager.h"
#include "game/ui/tilesAndBarsFixture.h"
#include "components/other/AnswerGrid.h"
#include "gpuStates/singlePlayer/SinglePlayer_GameScreen.h"
#include "gpuStates/singlePlayer/SinglePlayer_QuestionSelect.h"
#include "gpuStates/singlePlayer/SinglePlayer_ResultScreen.h"
#include "managers/LevelManager.h"
#include "managers/MainStateManager.h"
#include "managers/QuestionManager.h"

namespace zt::game::test {
namespace {

// Measures when things happen, on a stage stepped at 60 frames a second. Most waits come in pairs,
// one ending just before the expected moment and one just after it, so a shift of a few frames
// fails the test. Category 28 has two questions here: finishing question 30 leads on to 31, and
// finishing 31 completes the category.
class SinglePlayerTimelineTest : public TilesAndBarsFixture {
protected:
    void SetUp() override {
        TilesAndBarsFixture::SetUp();
        addTheme(G::mainDbPath(), 28, 1, "Everyday Life", 1, "2024-01-01 00:00:00");
        addQuestion(G::mainDbPath(), 30, 28, 1, "First question", 1, "2024-01-01 00:00:00", 0);
        addQuestion(G::mainDbPath(), 31, 28, 2, "Last question", 1, "2024-01-01 00:00:00", 1);
        layer = std::make_shared<zt::Sprite>();
        auto bg = std::make_shared<zt::Sprite>();
        auto overlays = std::make_shared<zt::Sprite>();
        ui->root().addChild(bg);
        ui->root().addChild(layer);
        BackgroundUnderlay::init(bg.get());
        TopBar::init(&ui->root());
        // The overlays join the root after the screen layer, so a level-up or a completed category
        // covers the screen it belongs to.
        ui->root().addChild(overlays);
        LevelUpScreen::init(overlays.get());
        ThemeCompleteScreen::init(overlays.get());
        MainStateManager::init(layer.get(), {quarn::stateClass<SinglePlayer_QuestionSelect>("SinglePlayer_QuestionSelect"),
                                             quarn::stateClass<SinglePlayer_GameScreen>("SinglePlayer_GameScreen"),
                                             quarn::stateClass<SinglePlayer_ResultScreen>("SinglePlayer_ResultScreen")});
    }
    void TearDown() override {
        MainStateManager::reset();
        TilesAndBarsFixture::TearDown();
    }
    // The result screen of question `id` with the top answers of these ranks
    // found, on its first frame.
    SinglePlayer_ResultScreen* result(int id, const std::vector<int>& ranks) {
        auto q = QuestionManager::getQuestionByID(id);
        if (!q) return nullptr;
        auto top = AnswerGrid::topFiveAnswers(q->topFive);  // A|40, B|30, C|20, D|6, E|4
        AnswerList found;
        // Ranks count from 1: {3, 1, 5} takes entries 2, 0 and 4, in that order.
        for (int r : ranks) found.push_back(top[r - 1]);
        SinglePlayer_ResultScreen::questionDO = *q;
        SinglePlayer_ResultScreen::correctAnswers = std::make_shared<AnswerList>(found);
        MainStateManager::state("SinglePlayer_ResultScreen");
        auto* screen = dynamic_cast<SinglePlayer_ResultScreen*>(layer->getChildAt(0));
        // The first frame is time 0 of the screen's timeline, so waits that follow count from
        // here.
        frames(1);
        return screen;
    }
    // Frames until `done` holds (at most `limit`), counted.
    int framesUntil(const std::function<bool()>& done, int limit = 1200) {
        // Returns `limit` when the condition never held, so a caller has to check the condition or
        // the count afterwards.
        int n = 0;
        while (!done() && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }

    std::shared_ptr<zt::Sprite> layer;
};

TEST_F(SinglePlayerTimelineTest, TheQuestionDisplayEndsByItselfAndPlayStartsThreeAndAHalfSecondsLater) {
    SinglePlayer_GameScreen::questionDO = QuestionManager::getQuestionByID(30);
    MainStateManager::state("SinglePlayer_GameScreen");
    auto* game = dynamic_cast<SinglePlayer_GameScreen*>(layer->getChildAt(0));
    ASSERT_TRUE(game);
    frames(1);  // the first frame: 0
    // 5.05 s and the 0.1 s below enclose the end of the display at 5.1 s, with no touch sent.
    seconds(5.05);
    EXPECT_FALSE(game->displayEnded());
    ASSERT_EQ(TopBar::leftButtons().size(), 1u) << "Back while the question shows";
    seconds(0.1);
    EXPECT_TRUE(game->displayEnded()) << "no touch: the display ends at 5.1 s";
    // 5.05 + 0.1 + 3.4 = 8.55 s, just short of the start at 5.1 + 3.5 = 8.6 s; the next 0.1 s
    // steps over it.
    seconds(3.4);  // 8.55 s
    EXPECT_FALSE(game->game().playing());
    EXPECT_TRUE(TopBar::leftButtons().empty()) << "the top bar is emptied 0.1 s after the display";
    seconds(0.1);
    EXPECT_TRUE(game->game().playing()) << "play starts at 8.6 s";
    EXPECT_TRUE(game->grid()->touchable());
}

TEST_F(SinglePlayerTimelineTest, TheFoundBarsCountUpInRankOrderAndRevealsOpenWhenTheCoinLands) {
    auto* screen = result(30, {3, 1, 5});
    ASSERT_TRUE(screen);
    // The total by frame from the first one: 40, 60 and 64 at T, T + 0.5 and T + 1.
    std::vector<std::pair<int, int>> changes;
    int shown = screen->totalBar()->score();
    for (int f = 1; f <= 6 * 60; ++f) {
        frames(1);
        // Notes a frame number when the total moves, so the list ends up with one entry for each
        // bar that counts.
        if (screen->totalBar()->score() != shown) {
            shown = screen->totalBar()->score();
            changes.push_back({f, shown});
        }
        if (screen->revealsEnabled()) {
            // Three answers found: 2 + 2.4 + 0.7 = 5.1 s, or frame 306, well inside the six
            // seconds of the loop.
            EXPECT_NEAR(f, (SinglePlayer_ResultScreen::T + 0.8 * 3 + 0.7) * 60, 2) << "when the coin lands";
            break;
        }
    }
    // Has to stop the test on another size, as the loop below reads three entries by index.
    ASSERT_EQ(changes.size(), 3u);
    // The answers were found as C, A, E but count up by rank: A makes 40, C 60 and E 64, half a
    // second apart from 2 s on.
    const int expected[][2] = {{120, 40}, {150, 60}, {180, 64}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(changes[i].first, expected[i][0], 2) << i;
        EXPECT_EQ(changes[i].second, expected[i][1]) << i;
    }
    // Bars stand in rank order from index 0, so ranks 1, 3 and 5 are bars 0, 2 and 4.
    EXPECT_TRUE(screen->bars()[0]->correct && screen->bars()[2]->correct && screen->bars()[4]->correct);
    EXPECT_FALSE(screen->bars()[1]->correct);
}

TEST_F(SinglePlayerTimelineTest, RevealsOpenAtTheTimeTheFoundAnswersGive) {
    // k found: T without a coin, else T + 0.8 k + 0.7 when the coin lands.
    for (const auto& [ranks, at] : std::vector<std::pair<std::vector<int>, double>>{
             {{}, 2.0}, {{2}, 3.5}, {{1, 2, 3, 4, 5}, 6.7}}) {
        SCOPED_TRACE(ranks.size());
        // Puts the experience back, so that what one case earned does not change the rank at which
        // the next one starts.
        startWithXP(0);
        auto* screen = result(30, ranks);
        ASSERT_TRUE(screen);
        const int n = framesUntil([&] { return screen->revealsEnabled(); });
        // One is added for the frame that result() has already stepped. One answer gives 2 + 0.8 +
        // 0.7 = 3.5 s, five give 2 + 4 + 0.7 = 6.7 s.
        EXPECT_NEAR(n + 1, at * 60, 2);
        // Closes a celebration this case may have opened, so it does not stand over the next one.
        LevelUpScreen::hide();
    }
}

TEST_F(SinglePlayerTimelineTest, TheCategoryOverlayOfTheLastQuestionWaitsForTheLevelUp) {
    // levels()[1] is the second rank. Starting one point below it makes the single answer found
    // enough for a level-up.
    startWithXP(LevelManager::levels()[1].minXP - 1);  // one answer more reaches the next rank
    auto* screen = result(31, {1});
    ASSERT_TRUE(screen);
    ASSERT_FALSE(screen->nextQuestion()) << "the last question of its category";
    // With one answer, reveals open at 3.5 s, the same moment the rank bar starts, so the checks
    // below catch the overlay where the two meet.
    framesUntil([&] { return screen->revealsEnabled(); });
    ASSERT_TRUE(screen->userBar()->isLevelingUp) << "the bar's update began at T + 1.5";
    EXPECT_FALSE(ThemeCompleteScreen::isShowing()) << "not over the level-up";
    framesUntil([&] {
        // Closing the celebration lets the bar finish; until it has, the category overlay must
        // hold back.
        if (LevelUpScreen::isShowing()) LevelUpScreen::hide();
        return !screen->userBar()->isLevelingUp;
    });
    // The screen sees the end of the level-up on its next step, so the overlay needs this frame to
    // appear.
    frames(1);
    EXPECT_TRUE(ThemeCompleteScreen::isShowing()) << "after the level-up is over";
}

TEST_F(SinglePlayerTimelineTest, NextLeavesForTheNextQuestionSevenTenthsOfASecondAfterTheTap) {
    auto* screen = result(30, {1, 2});
    ASSERT_TRUE(screen);
    framesUntil([&] { return screen->revealsEnabled(); });
    LevelUpScreen::hide();
    ui->tapOn(*screen->nextButton());
    ASSERT_EQ(TopBar::leftButtons().size(), 1u);
    ui->tapOn(*TopBar::leftButtons()[0]);  // Back during the exit changes nothing
    // 0.65 s and then 0.75 s after the tap enclose the switch at 0.7 s. Had Back taken effect, the
    // question list would be on show instead.
    seconds(0.65);
    EXPECT_EQ(MainStateManager::currentStateName(), "SinglePlayer_ResultScreen");
    seconds(0.1);
    EXPECT_EQ(MainStateManager::currentStateName(), "SinglePlayer_GameScreen");
    ASSERT_TRUE(SinglePlayer_GameScreen::questionDO);
    EXPECT_EQ(SinglePlayer_GameScreen::questionDO->id, 31);
    // Question 31 is locked in the content, so the 0 comes from the play of question 30 recorded
    // by the result screen.
    EXPECT_EQ(SinglePlayer_GameScreen::questionDO->locked, 0) << "unlocked by the play";
}

TEST_F(SinglePlayerTimelineTest, AllFiveFoundCelebratesThenHandsTheFiveOnAfterThreePointNineSeconds) {
    // SetUp prepares the level-up and category overlays but not this one, so the test gives it a
    // sprite of its own.
    auto overlays = std::make_shared<zt::Sprite>();
    ui->root().addChild(overlays);
    Top5AnsweredScreen::init(overlays.get());
    SinglePlayer_GameScreen::questionDO = QuestionManager::getQuestionByID(30);
    MainStateManager::state("SinglePlayer_GameScreen");
    auto* game = dynamic_cast<SinglePlayer_GameScreen*>(layer->getChildAt(0));
    ASSERT_TRUE(game);
    frames(1);
    seconds(8.7);  // the display ends by itself at 5.1 s, play starts 3.5 s later
    ASSERT_TRUE(game->game().playing());
    auto* grid = game->grid();
    for (const auto& tile : game->answerButtons()) {
        if (tile->answer()->rank == 0) continue;
        // Brings the tile into the window before the tap; the cap is for tiles too near the bottom
        // to reach its top.
        grid->scrollToPosition(0, std::min(tile->y(), grid->maxVerticalScrollPosition()));
        frames(1);
        const zt::Rect b = tile->getBounds(nullptr);
        ui->tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    ASSERT_EQ(game->game().endReason(), SinglePlayerGame::End::AllFound);
    // The bonus is paid with the play (100 points: 10 coins) the moment the
    // game ends, and celebrated.
    EXPECT_EQ(CoinsManager::numCoins(), CoinsManager::FIRST_RUN_COINS + 10 + PlayScore::ALL_FIVE_BONUS_COINS);
    ASSERT_TRUE(Top5AnsweredScreen::title());
    EXPECT_EQ(Top5AnsweredScreen::title()->text(), "Well Done!");
    // The board stays for the celebration: 3 s, then a 0.9 s exit.
    seconds(3.85);
    EXPECT_EQ(MainStateManager::currentStateName(), "SinglePlayer_GameScreen");
    // 3.85 s and then 3.95 s enclose the hand-over at 3 + 0.9 = 3.9 s.
    seconds(0.1);
    EXPECT_EQ(MainStateManager::currentStateName(), "SinglePlayer_ResultScreen");
    ASSERT_TRUE(SinglePlayer_ResultScreen::correctAnswers);
    EXPECT_EQ(SinglePlayer_ResultScreen::correctAnswers->size(), 5u);
}

}  // namespace
}  // namespace zt::game::test
