// The celebration overlays (coin reward, all five found, login notice): the
// overlay pattern, how a showing ends, the texts and the layout numbers.
#include "game/ui/tilesAndBarsFixture.h"
#include "utils/ManagerServices.h"

namespace zt::game::test {
namespace {

// Shows the celebration overlays on a test stage and checks how they end, what they say and where
// their parts lie. Each overlay is reached through static functions: init puts one instance in the
// stage root, show fills it and brings it to the front, and hide, a tap or the auto-hide empties
// it while the instance stays in place. A full-stage quad beneath them counts touches, which tells
// whether a showing blocks input. A second fixture repeats the coin check at several stage sizes.
class CelebrationsTest : public TilesAndBarsFixture {
protected:
    void SetUp() override {
        TilesAndBarsFixture::SetUp();
        below = std::make_shared<zt::Sprite>();
        ui->root().addChild(below);
        GiftCoinsScreen::init(&ui->root());
        Top5AnsweredScreen::init(&ui->root());
        FBLoggedInScreen::init(&ui->root());
        // Something beneath that must never receive a touch while a showing is up.
        auto target = std::make_shared<zt::Quad>(ui->stage().stageWidth(), ui->stage().stageHeight(), 0x333333);
        below->addChild(target);
        // Counts touch events rather than taps, so the tests ask only whether the count is zero or
        // above it.
        target->addEventListener(zt::Event::TOUCH, [this](zt::Event&) { ++touchesBelow; });
    }
    // Children are drawn in index order, so the highest index is the one on top.
    int index(const zt::DisplayObject* o) { return ui->root().getChildIndex(o); }
    std::shared_ptr<zt::Sprite> below;
    int touchesBelow = 0;
};

// Each member, shown and hidden through one interface.
struct Member {
    const char* name;
    // The argument is the time in seconds until the showing hides itself.
    std::function<void(double)> show;
    std::function<void()> hide;
    std::function<bool()> showing;
    std::function<zt::DisplayObject*()> instance;
};
// The overlays are used through static functions, so these lambdas are what lets one loop run the
// same checks on each. The texts are fixed and only the time varies.
std::vector<Member> members() {
    return {{"coin reward", [](double t) { GiftCoinsScreen::show("Gift!", "Gift:", 50, t); }, [] { GiftCoinsScreen::hide(); },
             [] { return GiftCoinsScreen::isShowing(); }, [] { return GiftCoinsScreen::instance(); }},
            {"all five", [](double t) { Top5AnsweredScreen::show("Well Done!", "Reward:", 10, t); },
             [] { Top5AnsweredScreen::hide(); }, [] { return Top5AnsweredScreen::isShowing(); },
             [] { return Top5AnsweredScreen::instance(); }},
            {"login notice", [](double t) { FBLoggedInScreen::show("", "Logged into Facebook", t); },
             [] { FBLoggedInScreen::hide(); }, [] { return FBLoggedInScreen::isShowing(); },
             [] { return FBLoggedInScreen::instance(); }}};
}

TEST_F(CelebrationsTest, EachIsOneOverlayThatComesToTheFrontAndReleasesItsParts) {
    for (const Member& m : members()) {
        zt::DisplayObject* first = m.instance();
        GiftCoinsScreen::init(&ui->root());
        Top5AnsweredScreen::init(&ui->root());
        FBLoggedInScreen::init(&ui->root());
        EXPECT_EQ(m.instance(), first) << m.name << ": a second init makes nothing";
        m.show(4);
        EXPECT_EQ(index(m.instance()), ui->root().numChildren() - 1) << m.name << ": on top";
        EXPECT_TRUE(m.showing()) << m.name;
        ui->tap(5, 5);
        EXPECT_EQ(touchesBelow, 0) << m.name << ": the veil takes every touch";
        EXPECT_FALSE(m.showing()) << m.name << ": a tap ends it";
        EXPECT_EQ(static_cast<zt::DisplayObjectContainer*>(m.instance())->numChildren(), 0) << m.name;
        // The tap has already ended the showing, so both calls check that hiding a hidden overlay
        // changes nothing.
        m.hide();
        m.hide();
        EXPECT_FALSE(m.showing()) << m.name;
        EXPECT_EQ(m.instance()->parent(), &ui->root()) << m.name << ": never removed";
        // The instance is still in the root above the quad, yet this tap has to pass through it.
        ui->tap(5, 5);
        EXPECT_GT(touchesBelow, 0) << m.name << ": hidden, it has no touch area";
        // Back to zero, or the next member's check that no touch came through would fail on this
        // one's count.
        touchesBelow = 0;
    }
}

TEST_F(CelebrationsTest, TheAutoHideEndsOnlyItsOwnShowing) {
    for (const Member& m : members()) {
        m.show(4);
        // 3.9 s and then 0.2 s more enclose the 4 s limit from both sides without depending on the
        // exact frame.
        seconds(3.9);
        EXPECT_TRUE(m.showing()) << m.name;
        seconds(0.2);
        EXPECT_FALSE(m.showing()) << m.name << ": gone after 4 s";

        // Tapped away at 0.5 s, shown again at 2 s: the second lasts its full 4 s.
        m.show(4);
        seconds(0.5);
        ui->tap(5, 5);
        seconds(1.5);
        m.show(4);
        // Counted from the first show, the first auto-hide was due at 4 s, only 2 s into the
        // second showing. This check comes at 5.9 s and the next at 6.1 s, on either side of the
        // second one's own end at 6 s.
        seconds(3.9);
        EXPECT_TRUE(m.showing()) << m.name << ": the first showing's auto-hide does not end it";
        seconds(0.2);
        EXPECT_FALSE(m.showing()) << m.name;
    }
}

TEST_F(CelebrationsTest, TheAmountReadsLabelPlusAmountWithTheCoinBehindIt) {
    struct Case {
        std::string label;
        int amount;
        std::string text;
    };
    // Each show comes while the previous one is still up, so it must also replace the earlier text
    // and coin.
    for (const Case& c : {Case{"Gift:", 50, "Gift: +50"}, Case{"Reward:", 0, "Reward: +0"}, Case{"Gift:", 15, "Gift: +15"}}) {
        GiftCoinsScreen::show("You've grabbed it!", c.label, c.amount);
        ASSERT_NE(GiftCoinsScreen::amount(), nullptr);
        EXPECT_EQ(GiftCoinsScreen::amount()->text(), c.text);
        ASSERT_NE(GiftCoinsScreen::coin(), nullptr) << "the coin shows even for 0";
        const auto* a = GiftCoinsScreen::amount();
        // The text is centred in its box, so half the spare width lies to its right. With a box of
        // 100 and a text of 60, the text ends 20 before the box's right edge.
        const float textRight = a->x() + a->boxWidth() - (a->boxWidth() - a->textBounds().width) / 2;
        EXPECT_NEAR(GiftCoinsScreen::coin()->x(), textRight + 5 * G::scaleFactor, 1.0) << c.text;
    }
    GiftCoinsScreen::show(std::string(200, 'W'), "Gift:", 50);
    EXPECT_LT(GiftCoinsScreen::title()->laidOutFontSize(), 28) << "a long title shrinks";
    EXPECT_EQ(GiftCoinsScreen::amount()->laidOutFontSize(), 20) << "the amount keeps its size";
}

TEST_F(CelebrationsTest, ThePillIsTheLayoutWidthWithTheCapsOutside) {
    const float W = ui->stage().stageWidth(), H = ui->stage().stageHeight();
    GiftCoinsScreen::show("Post Sent!", "Gift:", 15);
    const auto* pill = GiftCoinsScreen::pill();
    ASSERT_NE(pill, nullptr);
    EXPECT_FLOAT_EQ(pill->boxRect.width, 0.5f * W);
    EXPECT_FLOAT_EQ(pill->boxRect.height, 0.65f * 100);
    // The layout rectangle is 100 high and centred. For H = 320 it runs from 110 to 210, and the
    // pill, 65 high, takes the part from 145 to 210.
    EXPECT_NEAR(pill->boxRect.bottom(), std::floor(H / 2 - 50) + 100, 0.01) << "bottom on the rectangle's bottom";
    ASSERT_TRUE(pill->topLeft && pill->topRight);
    const zt::Rect l = pill->topLeft->getBounds(nullptr), r = pill->topRight->getBounds(nullptr);
    // boxRect leaves out the caps: the left one ends where the box begins and the right one begins
    // where it ends.
    EXPECT_NEAR(l.right(), pill->boxRect.x, 0.01);
    EXPECT_NEAR(r.x, pill->boxRect.right(), 0.01);
    EXPECT_NEAR(l.width, r.width, 0.01);
    EXPECT_NEAR(GiftCoinsScreen::title()->y() + GiftCoinsScreen::title()->boxHeight(), pill->boxRect.y, 1.0);
}

TEST_F(CelebrationsTest, TheFiveStarsFillTheBoxLessTenUnitsEachSide) {
    Top5AnsweredScreen::show("Well Done!", "Reward:", 10, 3);
    const auto* pill = Top5AnsweredScreen::pill();
    ASSERT_NE(pill, nullptr);
    auto stars = Top5AnsweredScreen::stars();
    ASSERT_EQ(stars.size(), 5u);
    const zt::Rect box = pill->boxRect;
    EXPECT_NEAR(box.y, Top5AnsweredScreen::title()->y() + Top5AnsweredScreen::title()->boxHeight() + 10, 0.01);
    const float w = stars[0]->width();
    for (int i = 0; i < 5; ++i) {
        // Stars are 3 apart, so the row is 5w + 12 long. When width is the limit, w is (box.width
        // - 32) / 5; a box 240 wide gives 41.6.
        EXPECT_NEAR(stars[i]->x(), box.x + 10 + i * (w + 3), 0.01) << i;
        EXPECT_NEAR(stars[i]->y(), box.y + 0.1f * box.height, 0.01) << i;
        EXPECT_LE(stars[i]->height(), 0.8f * box.height + 0.01) << i;
    }
    // Stars below the height limit were sized by the width, so their row must reach the right
    // margin. At the height limit they cannot grow further, and the row may end earlier.
    if (stars[0]->height() < 0.8f * box.height - 0.01)
        EXPECT_NEAR(stars[4]->x() + w, box.right() - 10, 0.01) << "the row fills the box";
    else
        EXPECT_LE(stars[4]->x() + w, box.right() - 10 + 0.01) << "height-limited: a narrower row";
    EXPECT_EQ(Top5AnsweredScreen::amount()->text(), "Reward: +10");
    EXPECT_NEAR(Top5AnsweredScreen::coin()->width(), 30, 0.01);
    // Just past the 3 s passed to show.
    seconds(3.1);
    EXPECT_FALSE(Top5AnsweredScreen::isShowing());
}

TEST_F(CelebrationsTest, TheServicesReachTheirCelebrations) {
    // Calls the service hook and not the screen, so the test fails if the hook is not connected to
    // its overlay.
    ManagerServices::showGiftCoins()("Collect your gift in the store!", "Gift:", 50);
    EXPECT_TRUE(GiftCoinsScreen::isShowing()) << "the daily gift and the sharing rewards";
    EXPECT_EQ(GiftCoinsScreen::title()->text(), "Collect your gift in the store!");
    OverlayHooks::callLoginNotice("", "Logged into Facebook", 4);
    EXPECT_TRUE(FBLoggedInScreen::isShowing()) << "the social layer's login notice";
    EXPECT_EQ(FBLoggedInScreen::label()->text(), "Logged into Facebook");
    EXPECT_EQ(FBLoggedInScreen::title()->text(), "");
    EXPECT_GT(index(FBLoggedInScreen::instance()), index(GiftCoinsScreen::instance())) << "the last shown is on top";

    // Takes the overlay back to its state before init, where show has no instance to fill.
    FBLoggedInScreen::resetForTests();
    FBLoggedInScreen::show("", "Logged into Facebook");  // before init: nothing, no crash
    EXPECT_FALSE(FBLoggedInScreen::isShowing());
}

TEST_F(CelebrationsTest, AShowingSurvivesAScreenChangeBeneathIt) {
    GiftCoinsScreen::show("Completed Survey!", "Reward:", 30);
    // Disposes of everything in below, the touch-counting quad included. The overlay is a sibling
    // of below in the root, so it has to stay.
    below->removeChildren(0, -1, true);
    below->addChild(std::make_shared<zt::Quad>(10, 10, 0xFF0000));
    // Lets frames pass so that an effect of the change that comes only later would show up too.
    frames(30);
    EXPECT_TRUE(GiftCoinsScreen::isShowing());
    EXPECT_EQ(index(GiftCoinsScreen::instance()), ui->root().numChildren() - 1);
}

// The coin behind "Reward: +n" and "Gift: +n" is sized in units, like the
// text it follows, whatever pixels a unit spans.
class CelebrationCoinTest : public TilesAndBarsFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        // Starts the stage at the size given by the parameter, in place of the base SetUp the
        // other fixture uses.
        start(GetParam().first, GetParam().second);
        GiftCoinsScreen::init(&ui->root());
        LevelUpScreen::init(&ui->root());
    }
};

TEST_P(CelebrationCoinTest, TheCoinIsAsHighAsItsTextInUnits) {
    const float s = static_cast<float>(G::scaleFactor);
    GiftCoinsScreen::show("You've grabbed it!", "Gift:", 50);
    LevelUpScreen::show(zt::Texture::fromColor(120, 30, 0xFF8800), LevelManager::levels().at(1), 5);
    // Pairs each coin with the text it follows, so both screens go through the same checks.
    const std::pair<zt::Image*, quarn::TextField*> shown[] = {{GiftCoinsScreen::coin(), GiftCoinsScreen::amount()},
                                                               {LevelUpScreen::coin(), LevelUpScreen::reward()}};
    for (const auto& [coin, text] : shown) {
        ASSERT_NE(coin, nullptr);
        ASSERT_NE(text, nullptr);
        SCOPED_TRACE(text->text());
        // COIN_HEIGHT is in units and s converts it to pixels; half a pixel is allowed for
        // rounding.
        EXPECT_NEAR(coin->height(), GiftCoinsScreenParts::COIN_HEIGHT * s, 0.5);
        EXPECT_GE(coin->height(), text->laidOutFontSize()) << "never smaller than the type beside it";
        EXPECT_LE(coin->height(), text->boxHeight() + 0.5f) << "within the text's line";
    }
}

// A coin with a fixed pixel height could pass at one stage size, but not at sizes where the scale
// factor differs.
INSTANTIATE_TEST_SUITE_P(Sizes, CelebrationCoinTest,
                         ::testing::Values(std::make_pair(480, 320), std::make_pair(960, 640),
                                           std::make_pair(2048, 1536)));

}  // namespace
}  // namespace zt::game::test
