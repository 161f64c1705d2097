// The level-up celebration: the bonus it credits, its texts, and the
// "complete" that every hide sends.
#include "game/ui/tilesAndBarsFixture.h"

namespace zt::game::test {
namespace {

// Drives the level-up overlay through its static calls and checks what one showing does to coins,
// texts, events and memory. The base fixture supplies the stage, a fresh player database, the
// managers and the count of top bar refreshes. SetUp puts the overlay on the stage root and counts
// its COMPLETE events in completes, which the tests read as a running total. Time passes through
// frames() and seconds(), so auto-hide times are met by stepping and not by waiting.
class LevelUpTest : public TilesAndBarsFixture {
protected:
    void SetUp() override {
        TilesAndBarsFixture::SetUp();
        LevelUpScreen::init(&ui->root());
        // The listener sits on the instance, so init() has to come first.
        LevelUpScreen::instance()->addEventListener(zt::Event::COMPLETE, [this](zt::Event&) { ++completes; });
    }
    static zt::Texture::Ptr picture() { return zt::Texture::fromColor(120, 30, 0xFF8800); }
    // Ranks count from 1 and the list from 0: rank(2) reads index 1.
    LevelDO rank(int level) { return LevelManager::levels().at(level - 1); }
    int completes = 0;
};

TEST_F(LevelUpTest, ShowingCreditsTheBonusAndRefreshesTheTopBarAtOnce) {
    // The balance is read before the showing, so the check is on the difference and not on what a
    // new player starts with.
    const int coins = CoinsManager::numCoins();
    LevelUpScreen::show(picture(), rank(2), 5);
    EXPECT_EQ(CoinsManager::numCoins(), coins + 20) << "before the first frame";
    EXPECT_EQ(topBarRefreshes, 1);
    EXPECT_EQ(LevelUpScreen::title()->text(), "LEVEL UP!");
    EXPECT_EQ(LevelUpScreen::reward()->text(), "Reward: +20");
    ASSERT_NE(LevelUpScreen::coin(), nullptr);
    const auto* pill = LevelUpScreen::pill();
    ASSERT_NE(pill, nullptr);
    const zt::Rect p = LevelUpScreen::picture()->getBounds(nullptr);
    EXPECT_NEAR(p.x + p.width / 2, pill->boxRect.x + pill->boxRect.width / 2, 1.0) << "the picture is centred";
    // On the 480 wide stage this is floor(0.75 * 480) = 360.
    EXPECT_NEAR(pill->boxRect.width, std::floor(0.75f * ui->stage().stageWidth()), 1.0);
}

TEST_F(LevelUpTest, EveryHideSendsCompleteAndATapEndsTheShowing) {
    LevelUpScreen::hide();
    EXPECT_EQ(completes, 1) << "also with nothing showing";
    // This runs before the balance is read, so the difference below holds only the 30 of rank 3.
    LevelManager::payRanksUpTo(2);  // the rank before was celebrated already
    const int coins = CoinsManager::numCoins();
    LevelUpScreen::show(picture(), rank(3), 5);
    seconds(0.1);  // during the entry animation
    ui->tap(5, 5);
    // One from the hide at the top and one from the tap; the show adds none because nothing was
    // up.
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(LevelUpScreen::isShowing());
    EXPECT_EQ(CoinsManager::numCoins(), coins + 30) << "the coins stay credited";
    // The 5 s showing would have closed itself within these 6 s; a timer left running would raise
    // the count to 3.
    seconds(6);
    EXPECT_EQ(completes, 2) << "the cancelled auto-hide sends nothing more";
}

TEST_F(LevelUpTest, AShowOverAShowingEndsItFirstAndTheSecondLastsItsFullTime) {
    LevelUpScreen::show(picture(), rank(2), 5);
    seconds(0.5);
    ui->tap(5, 5);
    seconds(1.0);
    LevelUpScreen::show(picture(), rank(3), 5);
    // The first showing's timer would fall due at 5 s, which is 3.5 s into this second one that
    // began at 1.5 s.
    seconds(4.9);
    EXPECT_TRUE(LevelUpScreen::isShowing()) << "the first showing's auto-hide does not end it";
    seconds(0.2);
    EXPECT_FALSE(LevelUpScreen::isShowing());
    EXPECT_EQ(completes, 2);

    LevelUpScreen::show(picture(), rank(2), 5);
    int atSecondShow = -1;
    LevelUpScreen::show(picture(), rank(4), 5);
    // Read before the last hide, which sends a COMPLETE of its own. The count was 2, and replacing
    // the showing makes it 3.
    atSecondShow = completes;
    EXPECT_EQ(atSecondShow, 3) << "the replaced showing sent its \"complete\"";
    LevelUpScreen::hide();
}

TEST_F(LevelUpTest, ThePictureGoesWithItsShowing) {
    auto tex = picture();
    std::weak_ptr<zt::Texture> watch = tex;
    // Moving the pointer in gives up the test's own reference, so only the showing can keep the
    // texture alive.
    LevelUpScreen::show(std::move(tex), rank(2), 5);
    frames(2);
    LevelUpScreen::hide();
    // Released objects can wait in this queue and still hold the texture, so it is emptied before
    // the weak pointer is asked.
    zt::Stage::drainReleaseQueue();
    frames(1);
    EXPECT_TRUE(watch.expired()) << "repeated level-ups leave no pictures behind";
}

TEST_F(LevelUpTest, TheOverlayInFrontIsNamedWhileItIsUp) {
    GiftCoinsScreen::init(&ui->root());
    EXPECT_EQ(frontOverlayName(), "") << "nothing is up";
    LevelUpScreen::show(picture(), rank(2), 5);
    EXPECT_EQ(frontOverlayName(), "LevelUpScreen");
    GiftCoinsScreen::show("Gift", "Come back tomorrow", 10);
    EXPECT_EQ(frontOverlayName(), "GiftCoinsScreen") << "the one shown last is in front";
    GiftCoinsScreen::hide();
    EXPECT_EQ(frontOverlayName(), "LevelUpScreen");
    LevelUpScreen::hide();
    zt::Stage::drainReleaseQueue();
    EXPECT_EQ(frontOverlayName(), "");
    LevelUpScreen::resetForTests();
    LevelUpScreen::init(&ui->root());
    LevelUpScreen::show(picture(), rank(2), 5);
    EXPECT_EQ(frontOverlayName(), "LevelUpScreen") << "a fresh instance is known by its name again";
    LevelUpScreen::hide();
}

}  // namespace
}  // namespace zt::game::test
