// The user bar: what it shows for the stored experience, the level-up
// sequence rank by rank with its celebrations, and the bonuses of a player
// who leaves in the middle of one.
#include "components/bars/UserBar.h"
#include "components/overlays/LoadingScreen.h"
#include "game/ui/tilesAndBarsFixture.h"
#include "platform/assets/AssetManager.h"

namespace zt::game::test {
namespace {

// Plays a player's gain in experience through a UserBar on the test stage and checks what the bar
// shows, when it completes and which rank bonuses reach the coins. A test stores a starting
// experience, builds the bar, stores more and calls updateLevel, then steps frames until a
// celebration shows or the bar completes. The stored experience, the coin balance and the one
// LevelUpScreen are shared by all bars, so the order matters: the coins are read before the gain
// is played, and a celebration must be ended before the next one can be waited for.
class UserBarTest : public TilesAndBarsFixture {
protected:
    void SetUp() override {
        TilesAndBarsFixture::SetUp();
        // The base set-up comes first because the celebration screen is attached to the root of
        // the stage it makes.
        LevelUpScreen::init(&ui->root());
        LevelUpScreen::instance()->addEventListener(zt::Event::COMPLETE, [this](zt::Event&) { ++celebrationEnds; });
    }
    // Without shownXP the bar starts from the stored experience; with it, from the given value, so
    // a gain stored earlier can still be animated. The bar goes in at index 0, under the
    // celebration, which can then take taps. The listener is added before any updateLevel, because
    // "complete" may come during that call.
    std::shared_ptr<UserBar> bar(bool clickable = true, std::optional<std::int32_t> shownXP = std::nullopt) {
        auto b = std::make_shared<UserBar>(clickable, shownXP);
        ui->root().addChildAt(b, 0);
        b->addEventListener(zt::Event::COMPLETE, [this](zt::Event&) { ++completes; });
        frames(1);
        return b;
    }
    // Frames until the celebration shows (or `limit` frames passed).
    bool untilCelebration(int limit = 600) {
        // The check comes before the step, so a celebration already on show returns true with no
        // frame run.
        for (int i = 0; i < limit && !LevelUpScreen::isShowing(); ++i) frames(1);
        return LevelUpScreen::isShowing();
    }
    void untilComplete(int limit = 600) {
        // Counts from the completions so far: one that came before this call is not noticed. The
        // wait also ends when a celebration shows, so a caller has to check completes itself, and
        // must have ended the previous celebration or no frame runs at all.
        const int before = completes;
        for (int i = 0; i < limit && completes == before && !LevelUpScreen::isShowing(); ++i) frames(1);
    }
    // Ranks count from 1 and the list from 0, so rank(3) reads index 2.
    LevelDO rank(int level) { return LevelManager::levels().at(level - 1); }

    int completes = 0;
    int celebrationEnds = 0;
};

TEST_F(UserBarTest, WithNoExperienceItShowsTheFirstRankAndFinishesAtOnce) {
    startWithXP(0);
    auto b = bar();
    EXPECT_EQ(b->rankName()->text(), "NEWBIE");
    EXPECT_EQ(b->rankScore()->text(), "0/2");
    EXPECT_FALSE(b->bar()->fillShown());
    EXPECT_EQ(b->totalScore()->text(), "Score: 0");
    // There is no gain to animate, so the bar must report its end during the call; a caller that
    // listens only afterwards would miss it.
    b->updateLevel();
    EXPECT_EQ(completes, 1) << "\"complete\" before updateLevel returns";
    EXPECT_FALSE(b->isLevelingUp);
}

// Rank 2 starts at 2 experience and needs 4, so going from 1 to 4 fills the first rank (2/2),
// celebrates, and ends 2 into the second, "2/4", with the bar half full.
TEST_F(UserBarTest, ALevelUpFillsTheBarCelebratesTheNewRankAndGrowsOn) {
    startWithXP(1);
    auto b = bar();
    const int coins = CoinsManager::numCoins();
    setXP(4);
    b->updateLevel();
    EXPECT_TRUE(b->isLevelingUp);
    EXPECT_EQ(b->rankScore()->text(), "2/2") << "the text shows the target at once";
    ASSERT_TRUE(untilCelebration());
    // By the time the celebration shows, the bar behind it has already switched to the new rank at
    // zero and the bonus is in the balance; neither waits for the tap.
    EXPECT_EQ(b->rankName()->text(), "LEARNER");
    EXPECT_EQ(b->rankScore()->text(), "0/4");
    EXPECT_EQ(CoinsManager::numCoins(), coins + 20);
    EXPECT_EQ(LevelUpScreen::reward()->text(), "Reward: +20");
    ASSERT_NE(LevelUpScreen::picture(), nullptr);
    EXPECT_GT(LevelUpScreen::picture()->width(), 0);
    EXPECT_EQ(completes, 0) << "the bar waits for the celebration";
    ui->tapOn(*LevelUpScreen::instance());
    untilComplete();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(b->isLevelingUp);
    EXPECT_EQ(b->rankScore()->text(), "2/4");
    EXPECT_NEAR(b->bar()->fillWidth(), b->bar()->fullFillWidth() / 2, 0.01);
    EXPECT_EQ(CoinsManager::numCoins(), coins + 20) << "paid once";
}

TEST_F(UserBarTest, TwoRanksGiveTwoCelebrationsEachWaitedFor) {
    startWithXP(0);
    auto b = bar();
    const int coins = CoinsManager::numCoins();
    // Rank 3 starts at 6, so this stores 7: ranks 2 and 3 are both passed, with 1 left over to
    // show at the end.
    setXP(rank(3).minXP + 1);
    b->updateLevel();
    ASSERT_TRUE(untilCelebration());
    EXPECT_EQ(b->currentLevel().level, 2);
    seconds(6);  // the first ends by its display time
    // Exactly one end after six seconds shows that the first celebration closed without a tap and
    // that the second was not closed along with it.
    EXPECT_EQ(celebrationEnds, 1);
    ASSERT_TRUE(untilCelebration());
    EXPECT_EQ(b->currentLevel().level, 3);
    EXPECT_EQ(CoinsManager::numCoins(), coins + 20 + 30);
    ui->tapOn(*LevelUpScreen::instance());
    untilComplete();
    EXPECT_EQ(completes, 1);
    // maxXP still belongs to the rank, so its length is maxXP + 1 - minXP. For rank 1, from 0 to
    // 1, that gives the 2 of "0/2".
    EXPECT_EQ(b->rankScore()->text(), "1/" + std::to_string(rank(3).maxXP + 1 - rank(3).minXP));
}

// The last rank has no target: the text counts from its minXP, the fill stays hidden, and a gain
// completes during the call because nothing is animated.
TEST_F(UserBarTest, OnTheTopRankOnlyTheTextChanges) {
    startWithXP(rank(36).minXP + 7);
    auto b = bar();
    EXPECT_EQ(b->rankScore()->text(), "7/MAX RANK");
    setXP(rank(36).minXP + 9);
    b->updateLevel();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(b->isLevelingUp);
    EXPECT_EQ(b->rankScore()->text(), "9/MAX RANK");
    EXPECT_FALSE(b->bar()->fillShown());
}

TEST_F(UserBarTest, ALevelUpIntoTheTopRankCelebratesOnceThenShowsMaxRank) {
    startWithXP(rank(35).minXP);
    auto b = bar();
    const int coins = CoinsManager::numCoins();
    // 44400 is where rank 36 begins, which is why the text ends at "0/MAX RANK".
    setXP(44400);
    b->updateLevel();
    ASSERT_TRUE(untilCelebration());
    EXPECT_EQ(LevelUpScreen::reward()->text(), "Reward: +360");
    EXPECT_EQ(CoinsManager::numCoins(), coins + 360);
    LevelUpScreen::hide();
    untilComplete();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(b->rankScore()->text(), "0/MAX RANK");
    EXPECT_EQ(b->rankName()->text(), "GALACTIC");
    EXPECT_FALSE(LevelUpScreen::isShowing());
}

TEST_F(UserBarTest, LeavingDuringATwoRankLevelUpPaysEachBonusExactlyOnce) {
    struct Case {
        const char* what;
        bool hideFirst;  // the screen ends the celebration before it switches
        // -1 never calls updateLevel; 0 calls it but leaves before a celebration; 1 and 2 wait for
        // that many.
        int celebrationsWatched;
    };
    for (const Case& c : {Case{"bar freed before the sequence starts", false, -1},
                          Case{"screen hides the first celebration, then leaves", true, 1},
                          Case{"bar freed while the first celebration shows", false, 1},
                          Case{"bar freed while the bar fills towards the first rank", false, 0},
                          Case{"both watched, then left", true, 2}}) {
        // Each case starts again from nothing, then stores enough for rank 3, so the bonuses due
        // are 20 + 30 however the bar leaves.
        startWithXP(0);
        const int coins = CoinsManager::numCoins();
        setXP(rank(3).minXP);
        auto b = bar(true, 0);  // to animate the gain, as the result screen's
        if (c.celebrationsWatched >= 0) b->updateLevel();
        for (int i = 0; i < c.celebrationsWatched; ++i) {
            ASSERT_TRUE(untilCelebration()) << c.what;
            // Ends all watched celebrations but the last, which is still on show when the bar
            // leaves unless hideFirst ends it too.
            if (i + 1 < c.celebrationsWatched) LevelUpScreen::hide();
        }
        if (c.celebrationsWatched == 0) frames(2);
        if (c.hideFirst) LevelUpScreen::hide();
        b->removeFromParent(true);
        // Drained by hand so that releases put off by the removal are done before the coins are
        // read.
        zt::Stage::drainReleaseQueue();
        LevelUpScreen::hide();
        // Long enough for anything left of the sequence to run on; a bonus paid a second time
        // would then show in the balance.
        seconds(8);
        EXPECT_EQ(CoinsManager::numCoins(), coins + 20 + 30) << c.what;
        // A celebration left over would make untilCelebration return at once in the next case.
        LevelUpScreen::hide();
    }
}

TEST_F(UserBarTest, ABarShowingTheStoredRankLeavesTheBonusesToTheBarStillToCelebrateThem) {
    startWithXP(0);
    const int coins = CoinsManager::numCoins();
    setXP(rank(3).minXP);
    auto behind = bar(true, 0);  // the result screen's bar, before the play's gain
    // The ranks overlay opens over it with a bar of its own, and closes.
    auto overlays = bar(false);
    EXPECT_EQ(overlays->currentLevel().level, 3);
    overlays->removeFromParent(true);
    zt::Stage::drainReleaseQueue();
    EXPECT_EQ(CoinsManager::numCoins(), coins) << "nothing settled behind the celebrations' backs";
    // Each celebration that follows pays what it says.
    behind->updateLevel();
    int paid = coins;
    for (int level : {2, 3}) {
        ASSERT_TRUE(untilCelebration()) << level;
        ASSERT_TRUE(LevelUpScreen::reward());
        EXPECT_EQ(LevelUpScreen::reward()->text(), "Reward: +" + std::to_string(rank(level).bonusCoins));
        paid += rank(level).bonusCoins;
        EXPECT_EQ(CoinsManager::numCoins(), paid) << level;
        // The next rank's celebration waits for this one to end.
        LevelUpScreen::hide();
    }
}

TEST_F(UserBarTest, ABarStartsFromTheExperienceItIsGivenAndAnimatesTheGainStoredSince) {
    // Stores 3, already in rank 2, while the bar is told to start from 1. The celebration is still
    // played, but its bonus was settled with the starting experience and must not be paid again.
    startWithXP(rank(2).minXP + 1);
    auto b = std::make_shared<UserBar>(true, rank(2).minXP - 1);
    ui->root().addChildAt(b, 0);
    frames(1);
    EXPECT_EQ(b->currentLevel().level, 1);
    EXPECT_EQ(b->rankScore()->text(), "1/2");
    const int coins = CoinsManager::numCoins();
    b->updateLevel();
    ASSERT_TRUE(untilCelebration());
    EXPECT_EQ(b->currentLevel().level, 2);
    EXPECT_EQ(CoinsManager::numCoins(), coins) << "the stored rank was paid at the start already";
    LevelUpScreen::hide();
}

TEST_F(UserBarTest, ARestartAfterAnEndMidCelebrationPaysTheRestOnce) {
    startWithXP(0);
    auto b = bar();
    const int coins = CoinsManager::numCoins();
    setXP(rank(4).minXP);  // three ranks passed
    b->updateLevel();
    ASSERT_TRUE(untilCelebration());
    EXPECT_EQ(CoinsManager::numCoins(), coins + 20);
    // The app ends here, with no clean-up: the bar, its sequence and the
    // celebration are never heard of again. The next start settles.
    LevelManager::init();
    EXPECT_EQ(CoinsManager::numCoins(), coins + 20 + 30 + 40);
    LevelManager::init();
    EXPECT_EQ(CoinsManager::numCoins(), coins + 20 + 30 + 40) << "a second start pays nothing";
    EXPECT_EQ(LevelManager::rankPaid(), 4);
    // What the old run would still have done pays nothing more either.
    LevelUpScreen::hide();
    // Two celebrations are left at most, so three rounds outlast the old sequence; whether one
    // shows is not checked, only that the coins stay as they are.
    for (int i = 0; i < 3; ++i) {
        untilCelebration();
        LevelUpScreen::hide();
    }
    b->removeFromParent(true);
    zt::Stage::drainReleaseQueue();
    EXPECT_EQ(CoinsManager::numCoins(), coins + 20 + 30 + 40);
}

TEST_F(UserBarTest, TheRankIconOpensTheRanksOverlayOnlyWhenClickable) {
    int opened = 0;
    UserBar::openRanksOverlay = [&] { ++opened; };
    // The bar that ignores taps comes first, so the running count is still 0 for it and 1 after
    // the other.
    for (bool clickable : {false, true}) {
        auto b = bar(clickable);
        ui->tapOn(*b->rankIcon());
        EXPECT_EQ(opened, clickable ? 1 : 0) << "clickable " << clickable;
        // The next bar goes in at index 0, under a leftover one, which would then take its tap.
        b->removeFromParent(true);
    }
    // The callback is static and refers to the local counter, so it must not outlive this test.
    UserBar::openRanksOverlay = nullptr;
}

TEST_F(UserBarTest, TheBusyVeilOfTheScoreIconGoesWhenTheBarLeavesBeforeTheReport) {
    LoadingScreen::resetForTests();
    LoadingScreen::init(&ui->root());
    auto b = bar();
    ui->tapOn(*b->scoreIcon());
    ASSERT_TRUE(LoadingScreen::isShowing()) << "the tap raises the busy veil";
    // Short enough that the report is still waiting when the bar leaves; the full second further
    // down would bring it if it were still due.
    seconds(0.2);
    b->removeFromParent(true);
    zt::Stage::drainReleaseQueue();
    EXPECT_FALSE(LoadingScreen::isShowing()) << "nobody is left to lower it later";
    seconds(1);
    EXPECT_FALSE(LoadingScreen::isShowing()) << "and the report never starts";
    LoadingScreen::resetForTests();
}

// Every text of the strip is drawn at 10 pixels or more at 480x320 (20 at
// 960x640), inside the strip, the name above the bar; also for the longest
// rank name and the top rank's text.
TEST_F(UserBarTest, TheRankTextsAreTallEnoughToRead) {
    for (auto [w, h] : {std::pair{480, 320}, {960, 640}}) {
        for (int xp : {0, 44400}) {
            ui.reset();
            // The celebration screen was attached to the root of the stage just freed, so it is
            // reset before a new stage is built.
            LevelUpScreen::resetForTests();
            ui = std::make_unique<zt::test::UiStage>(w, h);
            zt::setClocks(&clocks);
            setXP(xp);
            auto b = bar();
            // Read after the stage is built, since the scale follows its size.
            const float least = 10 * static_cast<float>(G::scaleFactor);
            const zt::Rect strip = b->getBounds(nullptr);
            for (const quarn::TextField* t : {b->rankName(), b->rankScore(), b->totalScore()}) {
                EXPECT_GE(t->laidOutFontSize(), least) << w << "x" << h << " \"" << t->text() << "\"";
                const zt::Rect r = t->getBounds(nullptr);
                EXPECT_GE(r.y, strip.y - 0.5f) << t->text();
                EXPECT_LE(r.bottom(), strip.bottom() + 0.5f) << t->text();
            }
            const zt::Rect name = b->rankName()->getBounds(nullptr), barRect = b->bar()->getBounds(nullptr);
            EXPECT_LE(name.bottom(), barRect.y + 0.5f) << "the name sits above the bar";
            b->removeFromParent(true);
        }
    }
}

// Covers the three moments of "complete": during the call for 0, after the growth for a new value,
// and on the next frame for a value already shown. Code that waits for it must therefore listen
// before calling animUpdate.
TEST_F(UserBarTest, TheRankBarShowsGrowsAndCompletes) {
    auto tex = ui->assets().getTexture("timerYellowGrad");
    auto empty = std::make_shared<RankProgressBar>(4, 0, 200, 15, tex);
    ui->root().addChild(empty);
    EXPECT_FALSE(empty->fillShown()) << "built with 0 it is hidden";
    int done = 0;
    empty->addEventListener(zt::Event::COMPLETE, [&](zt::Event&) { ++done; });
    empty->animUpdate(4, 0, 4);
    EXPECT_EQ(done, 1) << "0: at once, during the call";
    empty->animUpdate(4, 2, 4);
    EXPECT_TRUE(empty->fillShown());
    frames(60);
    EXPECT_EQ(done, 2);
    EXPECT_NEAR(empty->fillWidth(), empty->fullFillWidth() / 2, 0.01);
    empty->animUpdate(4, 2, 4);
    EXPECT_EQ(done, 2);
    frames(1);
    EXPECT_EQ(done, 3) << "the value it shows: \"complete\" on the next frame";
    EXPECT_NEAR(empty->fillWidth(), empty->fullFillWidth() / 2, 0.01);
}

}  // namespace
}  // namespace zt::game::test
