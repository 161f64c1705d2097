// The widgets of the single-player board and result screen on a headless
// stage with the packaged assets: the top-five bars and their wipe, the
// wrong crosses, the faded scroll box, the result bars, the total bar and the
// star line. With ZT_SHOT_DIR set, pictures of the board and the result go
// there for people to look at.
#include <cmath>

#include "components/bars/S_ResultBar.h"
#include "components/bars/TopFiveBar.h"
#include "components/bars/TotalBar.h"
#include "components/other/ScrollBoxFaded.h"
#include "components/other/StarHolder.h"
#include "components/other/WrongCross.h"
#include "game/ui/tilesAndBarsFixture.h"
#include "platform/display/Quad.h"

namespace zt::game::test {
namespace {

// Puts each widget on the stage root, drives the clock by hand in frames or seconds, and reads the
// outcome back through the widget's own getters. A test adds the widget, lets one frame pass,
// triggers a change such as markAsCorrect, and then checks what holds at once and what only holds
// after some time. The answers come from one short text parsed afresh by each test, and touches go
// through the stage, so hit testing takes part. The parameterised class at the end reuses these
// helpers to lay out whole screens and take pictures.
class BoardWidgetsTest : public TilesAndBarsFixture {
protected:
    // G::iOS is global and one test switches it on, so it is put back here even when that test
    // stops early at a failed ASSERT.
    void TearDown() override {
        G::iOS = false;
        TilesAndBarsFixture::TearDown();
    }
    zt::Texture::Ptr tex(const char* name) { return ui->assets().getTexture(name); }
    AnswerList top() { return AnswerGrid::topFiveAnswers("Dog|40,Cat|30,Goldfish|20,Parrot|6,Snake|4"); }
    void touch(zt::TouchPhase phase, float x, float y) { ui->stage().processTouch(1, phase, x, y); }
};

TEST_F(BoardWidgetsTest, TheWipeRevealsFiveUnitsAFrameAndDropsItsSparksASecondLater) {
    auto answers = top();
    auto bar = std::make_shared<TopFiveBar>(answers[2], 300, 40);
    ui->root().addChild(bar);
    ui->frames(1);
    ASSERT_GT(bar->answerWidth(), 0);
    bar->markAsCorrect();
    int frames = 0;
    // The cap of 1000 frames turns a wipe that never finishes into a failed check instead of an
    // endless loop.
    while (!bar->revealed() && frames < 1000) {
        ui->frames(1);
        ++frames;
    }
    // One frame more than the number of five-unit steps: an answer 50 wide takes 50 / 5 = 10 steps
    // and so 11 frames.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(bar->answerWidth() / 5)) + 1);
    // The last step may overshoot the answer's width, hence "at least" and not "equal".
    EXPECT_GE(bar->revealWidth(), bar->answerWidth());
    EXPECT_TRUE(bar->hasSparks());
    ui->seconds(1.05);
    EXPECT_FALSE(bar->hasSparks());
}

TEST_F(BoardWidgetsTest, ABarRevealedLastIsRaisedAboveTheOthersAndAFreedBarLeavesNothingRunning) {
    auto answers = top();
    auto first = std::make_shared<TopFiveBar>(answers[0], 300, 40);
    // The second bar is handed the first one's skin and must keep that very object, not build its
    // own.
    auto second = std::make_shared<TopFiveBar>(answers[1], 300, 40, nullptr, nullptr, first->getSkin());
    EXPECT_EQ(second->getSkin(), first->getSkin());
    ui->root().addChild(first);
    ui->root().addChild(second);
    ui->frames(1);
    first->markAsCorrect();
    // Index 1 is the front of two children. The raise happens inside markAsCorrect, before another
    // frame runs, and marking the second bar then pushes the first back to 0.
    EXPECT_EQ(ui->root().getChildIndex(first.get()), 1);
    second->markAsCorrect();
    EXPECT_EQ(ui->root().getChildIndex(second.get()), 1);
    ui->frames(3);
    const auto before = zt::Juggler::main().size();
    ui->root().removeChild(second.get(), true);
    // The test still holds the bar, so its state can be read after removal. Sparks and wipe must
    // have stopped already, without waiting for a frame.
    EXPECT_FALSE(second->hasSparks());
    EXPECT_FALSE(second->revealing());
    ui->seconds(2);
    EXPECT_FALSE(second->hasSparks());
    // Not an exact count: the first bar is still on the stage, and its own effects may end during
    // these two seconds.
    EXPECT_LE(zt::Juggler::main().size(), before);
}

TEST_F(BoardWidgetsTest, ACrossLightsWithAPopAndFadeStripsFollowTheScrollPosition) {
    auto cross = std::make_shared<WrongCross>(tex("wrongCrossSlot"), tex("wrongCross"));
    ui->root().addChild(cross);
    ui->frames(1);
    EXPECT_EQ(cross->cross()->alpha(), 0);
    cross->change();
    // The alpha jumps to 1 within the call; only the scale is animated, and it must have settled
    // at 1 half a second later.
    EXPECT_EQ(cross->cross()->alpha(), 1);
    ui->seconds(0.5);
    EXPECT_FLOAT_EQ(cross->cross()->scaleX(), 1);
    EXPECT_TRUE(cross->lit());

    auto box = std::make_shared<ScrollBoxFaded>(200, 100, zt::Texture::fromColor(200, 15, 0x223344),
                                                zt::Texture::fromColor(200, 15, 0x223344));
    // Six items 60 high, one every 65, end at 5 * 65 + 60 = 385, far beyond the box's height of
    // 100, so there are positions with content hidden on both sides.
    for (int i = 0; i < 6; ++i) {
        auto q = std::make_shared<zt::Quad>(200, 60, 0xFF0000);
        q->setY(i * 65.f);
        box->addItem(q);
    }
    ui->root().addChild(box);
    ui->frames(1);
    EXPECT_TRUE(box->topStrip()->visible());  // both show until the first notice
    EXPECT_TRUE(box->bottomStrip()->visible());
    box->scrollToPosition(0, 50);
    EXPECT_TRUE(box->topStrip()->visible());
    EXPECT_TRUE(box->bottomStrip()->visible());
    box->scrollToPosition(0, box->maxVerticalScrollPosition());
    EXPECT_FALSE(box->bottomStrip()->visible());
    box->scrollToPosition(0, 0);
    EXPECT_FALSE(box->topStrip()->visible());
    EXPECT_TRUE(box->bottomStrip()->visible());

    // A box without strips scrolls without them.
    auto bare = std::make_shared<ScrollBoxFaded>(200, 100);
    bare->addItem(std::make_shared<zt::Quad>(200, 300, 0x00FF00));
    ui->root().addChild(bare);
    ui->frames(1);
    // The item is 200 taller than the box, so 40 lies well inside the range and must be kept as
    // given.
    bare->scrollToPosition(0, 40);
    EXPECT_FALSE(bare->topStrip());
    EXPECT_FLOAT_EQ(bare->verticalScrollPosition(), 40);
}

TEST_F(BoardWidgetsTest, AResultBarIsFoundByRankAloneAndShowsItsPointsOnlyAfterMarking) {
    auto answers = top();
    // Text and points differ from answers[1] on purpose; rank 2 is all the two records have in
    // common.
    AnswerList found = {std::make_shared<AnswerDO>(2, "another text", 0)};
    auto bar = std::make_shared<S_ResultBar>(answers[1], found, 400, 40);
    ui->root().addChild(bar);
    ui->frames(1);
    EXPECT_TRUE(bar->correct);
    EXPECT_EQ(bar->rightText()->alpha(), 0);
    EXPECT_FALSE(bar->coin());
    bar->markAsCorrect();
    EXPECT_TRUE(bar->hasBurst());
    ui->seconds(0.5);
    EXPECT_FLOAT_EQ(bar->rightText()->alpha(), 1);
    // Freed half-way through its burst: nothing stays on the clock.
    ui->root().removeChild(bar.get(), true);
    EXPECT_FALSE(bar->hasBurst());
    ui->seconds(1);
}

TEST_F(BoardWidgetsTest, AMissedBarOffersTheRevealAndADragOffItSendsNothing) {
    std::vector<float> priceWidths;
    for (bool iOS : {false, true}) {
        G::iOS = iOS;
        auto answers = top();
        auto bar = std::make_shared<S_ResultBar>(answers[0], AnswerList{}, 400, 40);
        // At (20, 100) and 400 by 40 the bar covers x 20 to 420 and y 100 to 140. The touch at
        // (100, 120) starts inside it, and the move to y 220 ends 80 below it.
        bar->setPosition(20, 100);
        ui->root().addChild(bar);
        std::vector<AnswerPtr> sent;
        bar->addEventListener(zt::Event::TRIGGERED, [&](zt::Event& e) { sent.push_back(e.dataAs<AnswerPtr>()); });
        ui->frames(1);
        EXPECT_FALSE(bar->correct);
        ASSERT_TRUE(bar->coin());
        EXPECT_EQ(bar->revealAnswerCost, 100);
        priceWidths.push_back(bar->rightText()->width());

        touch(zt::TouchPhase::BEGAN, 100, 120);
        EXPECT_FLOAT_EQ(bar->scaleX(), 0.98f);
        touch(zt::TouchPhase::MOVED, 100, 220);
        touch(zt::TouchPhase::ENDED, 100, 220);
        EXPECT_TRUE(sent.empty());
        // Letting go outside must undo the pressed look completely, position included, or the bar
        // would stay shrunken or shifted.
        EXPECT_FLOAT_EQ(bar->scaleX(), 1);
        EXPECT_FLOAT_EQ(bar->x(), 20);

        ui->tap(100, 120);
        ASSERT_EQ(sent.size(), 1u);
        // Compares pointers: the event carries the bar's own answer record, not a copy with equal
        // values.
        EXPECT_EQ(sent[0], answers[0]);

        // Rebuilt with a list that holds its rank, it is found for good.
        bar->rebuild(AnswerList{answers[0]});
        EXPECT_TRUE(bar->correct);
        EXPECT_FALSE(bar->coin());
        EXPECT_EQ(bar->rightText()->alpha(), 0);
        // An empty list does not take the found state back; a rebuild can only turn a missed bar
        // into a found one.
        bar->rebuild(AnswerList{});
        EXPECT_TRUE(bar->correct);
        // Clears the spot for the next pass, whose bar stands at the same position and has to
        // receive the same touches.
        ui->root().removeChild(bar.get(), true);
    }
    // "Free!" everywhere but iOS, the price "100" there: two different pictures.
    EXPECT_NE(priceWidths[0], priceWidths[1]);
}

TEST_F(BoardWidgetsTest, TheTotalBarShowsOnlyTheLatestNumberAndStarsLightTheirRanks) {
    auto total = std::make_shared<TotalBar>(40);
    ui->root().addChild(total);
    EXPECT_EQ(total->score(), 0);
    total->changeScore(35);
    // Two changes with no frame between them: the second replaces the first, giving 55 and not 90,
    // and the first number's picture has to go.
    total->changeScore(55);
    EXPECT_EQ(total->score(), 55);
    int numbers = 0;
    for (int i = 0; i < total->numChildren(); ++i)
        if (dynamic_cast<zt::Image*>(total->getChildAt(i)) && total->getChildAt(i) != total->title()) ++numbers;
    EXPECT_EQ(numbers, 1) << "one number picture, no leftovers";
    EXPECT_LE(total->getBounds(total.get()).right(), 0.5f) << "the bar lies left of its origin";

    auto stars = std::make_shared<StarHolder>("3,1,5", 120, 20, tex("star"));
    ui->root().addChild(stars);
    // Index k stands for rank k + 1, so "3,1,5" lights indices 0, 2 and 4 whatever the order in
    // the text.
    const std::array<bool, 5> expected = {true, false, true, false, true};
    EXPECT_EQ(stars->lit(), expected);
    for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(stars->stars()[k]->alpha(), expected[k] ? 1.f : 0.5f) << k;
    EXPECT_LT(stars->stars()[4]->height(), stars->stars()[0]->height());
    EXPECT_LE(stars->row()->getBounds(stars.get()).width, 120.5f);
}

// Not a check: pictures of the board mid-play and of the result bars.
class BoardPictures : public BoardWidgetsTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Takes the place of the inherited set-up, so that the stage opens at the size given by the
    // parameter.
    void SetUp() override { start(GetParam().first, GetParam().second); }
};

TEST_P(BoardPictures, BoardAndResultBars) {
    const float u = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);
    auto bg = std::make_shared<zt::Quad>(W, H, 0x2A1260);
    ui->root().addChild(bg);
    auto answers = top();
    const float barW = 0.9f * W * 0.8f, barH = 26 * u;
    zt::Texture::Ptr skin;
    std::vector<std::shared_ptr<TopFiveBar>> bars;
    for (int k = 0; k < 5; ++k) {
        auto bar = std::make_shared<TopFiveBar>(answers[k], barW, barH, nullptr, nullptr, skin);
        // The first pass hands over a null skin and the bar supplies one; the four later bars
        // reuse it.
        skin = bar->getSkin();
        bar->setPosition(0.05f * W, 30 * u + k * (barH + 3 * u));
        ui->root().addChild(bar);
        bars.push_back(bar);
    }
    for (int k = 0; k < 3; ++k) {
        auto cross = std::make_shared<WrongCross>(tex("wrongCrossSlot"), tex("wrongCross"));
        // Each cross is scaled to 5/3 of a bar's height, so three of them together span five bar
        // heights. The lower limit of 1 guards the division against a cross without height.
        const float s = (barH * 5 / 3) / std::max(1.f, cross->height());
        cross->setScale(s);
        cross->setPosition(0.05f * W + barW + 10 * u, 30 * u + k * barH * 5 / 3);
        ui->root().addChild(cross);
        if (k == 0) cross->change();
    }
    ui->frames(1);
    bars[0]->markAsCorrect();
    bars[2]->markAsCorrect();
    ui->seconds(0.6);
    ui->shot("singleplayer_board");

    // Starts at index 1 to keep the background, which is still at index 0 because marked bars are
    // raised to the front.
    ui->root().removeChildren(1, -1, true);
    AnswerList found = {answers[2], answers[0]};
    const float rw = 0.8f * W, rh = 36 * u;
    for (int k = 0; k < 5; ++k) {
        auto bar = std::make_shared<S_ResultBar>(answers[k], found, rw, rh);
        bar->setPosition(0.05f * W, 10 * u + k * (rh + 5 * u));
        ui->root().addChild(bar);
        // Only ranks 3 and 1 are in the found list, so the picture shows marked bars next to
        // missed ones that offer the reveal.
        if (bar->correct) bar->markAsCorrect();
    }
    auto total = std::make_shared<TotalBar>(rh);
    // The total bar extends to the left of its origin, so the origin goes to the right edge of the
    // result bars, one row below the fifth.
    total->setPosition(0.05f * W + rw, 10 * u + 5 * (rh + 5 * u));
    total->changeScore(60);
    ui->root().addChild(total);
    ui->frames(1);
    ui->seconds(0.3);
    ui->shot("singleplayer_resultbars");
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoardPictures,
                         ::testing::Values(std::make_pair(480, 320), std::make_pair(960, 640)));

}  // namespace
}  // namespace zt::game::test
