#include <gtest/gtest.h>

#include <cmath>

#include "SoftwareCanvas.h"
#include "platform/app/Clock.h"
#include "platform/display/Glow.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace zt {
namespace {

class GlowTest : public ::testing::Test {
protected:
    void SetUp() override { setClocks(&clocks); }
    void TearDown() override { setClocks(nullptr); }
    void frame(Stage& stage) {
        clocks.advanceFrame();
        stage.advanceFrame();
        canvas.renderer->clear(0, 1);
        canvas.draw(stage);
    }
    ManualClocks clocks;
    test::SoftwareCanvas canvas{80, 80};
};

TEST_F(GlowTest, ShowsTheGlowColourAroundTheObjectAndNotFarOff) {
    auto holder = std::make_shared<Sprite>();
    auto box = std::make_shared<Quad>(20, 20, 0xFFFFFF);
    box->setPosition(30, 30);
    holder->addChild(box);
    auto glow = Glow::addBeneath(box, {.color = 0xDE9D00, .strength = 2, .blur = 3, .resolution = 0.5f});
    ASSERT_EQ(holder->getChildIndex(glow.get()), 0);  // beneath the box
    canvas.draw(*holder);
    EXPECT_EQ(canvas.rgb(40, 40), 0xFFFFFFu);  // the box itself on top
    const auto* near = canvas.at(27, 40);       // 3 points left of its edge
    EXPECT_GT(near[0], 0x40);
    EXPECT_GT(near[0], near[2]);                // orange: red over blue
    EXPECT_EQ(canvas.rgb(5, 5), 0u);            // nothing far away
}

TEST_F(GlowTest, FollowsItsSourceWhenTheSourceMoves) {
    auto holder = std::make_shared<Sprite>();
    auto box = std::make_shared<Quad>(10, 10, 0xFFFFFF);
    holder->addChild(box);
    Glow::addBeneath(box, {.color = 0x00FF00, .strength = 3, .blur = 2});
    box->setPosition(50, 50);
    canvas.draw(*holder);
    EXPECT_GT(canvas.at(48, 55)[1], 0x40);
    EXPECT_EQ(canvas.at(8, 5)[1], 0);
}

TEST_F(GlowTest, InsideAContainerSourceItGlowsBeneathItsChildren) {
    auto button = std::make_shared<Sprite>();
    auto face = std::make_shared<Quad>(20, 20, 0x0000FF);
    face->setPosition(20, 20);
    button->addChild(face);
    auto glow = Glow::addBeneath(button, {.color = 0xFF0000, .strength = 2, .blur = 2});
    ASSERT_EQ(button->getChildAt(0), glow.get());
    canvas.draw(*button);
    EXPECT_EQ(canvas.rgb(30, 30), 0x0000FFu);
    EXPECT_GT(canvas.at(18, 30)[0], 0x40);
    // The glow does not widen its source's bounds.
    const Rect b = button->getBounds(button.get());
    EXPECT_GE(b.x, 0);
    EXPECT_LE(b.right(), 40.5f);
}

TEST_F(GlowTest, ATweenedBlurIsRecomputedAtABoundedRate) {
    Stage stage(80, 80);
    auto box = std::make_shared<Quad>(20, 20, 0xFFFFFF);
    box->setPosition(30, 30);
    stage.addChild(box);
    auto glow = Glow::addBeneath(box, {.color = 0xFFFFFF, .blur = 3});
    frame(stage);
    ASSERT_EQ(glow->updateCount(), 1);
    // A pulse: the blur changes a little every frame.
    for (int i = 1; i <= 12; ++i) {
        glow->setBlur(3 - 0.05f * i);
        frame(stage);
    }
    EXPECT_GE(glow->updateCount(), 3);
    EXPECT_LE(glow->updateCount(), 1 + 12 / Glow::kFramesBetweenUpdates);
    // A jump larger than the step is picked up on the next frame.
    const int before = glow->updateCount();
    glow->setBlur(8);
    frame(stage);
    EXPECT_EQ(glow->updateCount(), before + 1);
    // No change: no work.
    for (int i = 0; i < 10; ++i) frame(stage);
    EXPECT_EQ(glow->updateCount(), before + 1);
}

TEST_F(GlowTest, APulseBackAtABlurSeenBeforeReusesItsPicture) {
    Stage stage(80, 80);
    auto box = std::make_shared<Quad>(20, 20, 0xFFFFFF);
    box->setPosition(30, 30);
    stage.addChild(box);
    auto glow = Glow::addBeneath(box, {.color = 0xFFFFFF, .blur = 3});
    frame(stage);
    // One swing of a pulse, 3 -> 1 -> 3 points, a frame at a time.
    auto swing = [&] {
        for (int i = 1; i <= 40; ++i) {
            glow->setBlur(1 + 2 * std::abs(20 - i) / 20.0f);
            frame(stage);
        }
    };
    swing();
    const int computed = glow->updateCount();
    const auto textures = Texture::createdCount();
    const Texture* atThree = glow->glowTexture().get();
    ASSERT_GT(computed, 2);
    swing();
    swing();
    EXPECT_EQ(glow->updateCount(), computed);
    EXPECT_EQ(Texture::createdCount(), textures);
    EXPECT_EQ(glow->captureCount(), 1);
    EXPECT_EQ(glow->glowTexture().get(), atThree);

    // A source that looks different is drawn again, its old pictures gone.
    box->setColor(0x000000);
    glow->invalidate();
    frame(stage);
    EXPECT_EQ(glow->captureCount(), 2);
    EXPECT_NE(glow->glowTexture().get(), atThree);
    EXPECT_GT(Texture::createdCount(), textures);
    // So does a new colour.
    glow->setColor(0x00FF00);
    frame(stage);
    EXPECT_EQ(glow->captureCount(), 3);
}

TEST_F(GlowTest, ASourceThatIsGoneDrawsNothing) {
    auto holder = std::make_shared<Sprite>();
    std::shared_ptr<Glow> glow;
    {
        auto box = std::make_shared<Quad>(10, 10, 0xFFFFFF);
        glow = std::make_shared<Glow>(box, Glow::Options{.color = 0xFFFFFF, .strength = 4, .blur = 2});
        holder->addChild(glow);
    }
    canvas.draw(*holder);
    EXPECT_EQ(canvas.rgb(2, 2), 0u);
}

}  // namespace
}  // namespace zt
