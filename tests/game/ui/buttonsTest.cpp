// Capsule buttons, the login button and the pre-rendered skins.
#include <gtest/gtest.h>

#include "components/btns/CurvedButton1.h"
#include "components/btns/FacebookLoginBtn.h"
#include "components/btns/PreRender.h"
#include "components/other/AssetTexture.h"
#include "components/btns/SettingsToggleButton.h"
#include "components/panels/RoundedHeader3.h"
#include "platform/display/Quad.h"
#include "topbarStageFixture.h"

using namespace zt::game;

namespace {

// Tests the buttons on a 480 x 320 stage, from cutting their textures to touching them. capsuleCut
// places caps and middle pieces, and preRender turns a group into an up and a down texture. The
// down texture stays pending until finishFace, later frames or a press makes it, so tests check
// isFacePending before they run frames or read its pixels. Plain textures of known size give exact
// numbers for the cutting, while a pair of equal buttons gives a picture to compare with.
zt::Texture::Ptr solid(int w, int h) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 255);
    return zt::Texture::fromPixels(px, w, h, 1);
}

struct ButtonsFixture : ::testing::Test {
    // A fatal failure here keeps the test body from running on a stage that did not start.
    void SetUp() override { ASSERT_TRUE(ui.ok()); }
    zt::test::UiStage ui{480, 320};
};

}  // namespace

TEST_F(ButtonsFixture, TheCapsuleIsCutFromACapAndAMirroredMiddle) {
    // A 20 x 40 cap and a 4 x 40 middle.
    struct Case {
        // w and h are the size asked for; the others are the expected result, whose width can be
        // smaller than w.
        float w, h;
        float capW, capH, width;
        bool middle;
    };
    // For w = 201 the middle is 201 - 40 = 161, halved to 80 a side, so the capsule is 20 + 160 +
    // 20 = 200 wide. For w = 30 each cap is 15 wide, three quarters of 20, and its height falls
    // likewise from 40 to 30.
    const Case cases[] = {
        {200, 40, 20, 40, 200, true},  // free middle 160: two halves of 80
        {201, 40, 20, 40, 200, true},  // odd middle 161: one pixel narrower
        {42, 40, 20, 40, 40, false},   // middle of 2: the caps touch
        {30, 40, 15, 30, 30, false},   // narrower than two caps: caps shrink to w >> 1, capsule lower
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        zt::Sprite group;
        const ui::Capsule cap = ui::capsuleCut(group, c.w, c.h, solid(20, 40), solid(4, 40));
        EXPECT_FLOAT_EQ(cap.capWidth, c.capW);
        EXPECT_FLOAT_EQ(cap.capHeight, c.capH);
        EXPECT_FLOAT_EQ(cap.width, c.width);
        EXPECT_EQ(cap.midLeft != nullptr, c.middle);
        EXPECT_FLOAT_EQ(cap.rightCap->x() + cap.rightCap->width(), c.width);
        if (c.middle) {
            // The halves meet in the middle (each overlaps its neighbour by a pixel).
            const float half = (c.width - 2 * c.capW) / 2;
            // With w = 200, half is 80: the left half ends at 100 and the right half starts at 99,
            // so the shared pixel leaves no seam.
            EXPECT_FLOAT_EQ(cap.midLeft->x() + cap.midLeft->width(), c.capW + half);
            EXPECT_FLOAT_EQ(cap.midRight->x() + 1, c.capW + half);
            EXPECT_FLOAT_EQ(cap.rightCap->x(), c.capW + 2 * half);
            // The halves may run beneath the caps but must not stop short of them, or a gap would
            // show.
            EXPECT_LE(cap.midLeft->x(), c.capW);
            EXPECT_GE(cap.midRight->x() + cap.midRight->width(), cap.rightCap->x());
        } else {
            EXPECT_FLOAT_EQ(cap.rightCap->x(), c.capW);
        }
    }
}

TEST_F(ButtonsFixture, CroppingTakesWholePixelColumnsAndRows) {
    auto t = solid(41, 41);
    // The first two numbers come off the width, 41 - 0 - 1 = 40, and the third off the height, 41
    // - 1 = 40. Below, 6 - 1 - 1 = 4.
    auto c = ui::cropped(t, 0, 1, 1);
    EXPECT_EQ(c->nativeWidth(), 40);
    EXPECT_EQ(c->nativeHeight(), 40);
    auto m = ui::cropped(solid(6, 10), 1, 1);
    EXPECT_EQ(m->nativeWidth(), 4);
    EXPECT_EQ(ui::pixelColumn(t, 39)->nativeWidth(), 1);
    EXPECT_EQ(ui::pixelRow(t, 39)->nativeHeight(), 1);
}

TEST_F(ButtonsFixture, TheDownPictureIsTheUpPictureScreenBlendedAtEightyFivePercent) {
    auto group = std::make_shared<zt::Sprite>();
    auto a = std::make_shared<zt::Quad>(10, 10, 0x204080);
    group->addChild(a);
    // Watches the quad without owning it. After the reset and the move below, only the code that
    // renders the group can keep it alive.
    std::weak_ptr<zt::DisplayObject> piece = a;
    a.reset();
    const ui::UpDown p = ui::preRender(std::move(group));
    ASSERT_EQ(p.up->nativeWidth(), 10);
    // The down texture has its final size while its picture is still pending, so it can be laid
    // out before it is drawn.
    ASSERT_EQ(p.down->nativeWidth(), 10);
    EXPECT_TRUE(ui::isFacePending(p.down));
    ui::finishFace(p.down);
    EXPECT_FALSE(ui::isFacePending(p.down));
    const auto up = p.up->readPixels(), down = p.down->readPixels();
    EXPECT_EQ(up[3], 255);
    // Byte 3 is the alpha of the first pixel: 0.85 * 255 = 216.75, with 2 allowed for rounding.
    EXPECT_NEAR(down[3], 0.85 * 255, 2);
    EXPECT_TRUE(piece.expired()) << "the group and its pieces go once the face is made";
}

namespace {

// Two buttons alike, the first with its down face made at once.
struct TwinButtons {
    // made is finished in the constructor and serves as the reference; later stays pending until a
    // test completes it in another way.
    std::shared_ptr<CurvedButton1> made, later;
    TwinButtons() {
        // Both buttons are built from the same arguments, so a difference in their pixels can only
        // come from how the down face was made.
        for (auto* b : {&made, &later})
            *b = std::make_shared<CurvedButton1>(ui::assetTexture("curvedButton1_left"),
                                                 ui::assetTexture("curvedButton1_mid"), 300, 60, "Multiplayer",
                                                 ui::assetTexture("coin"), 2);
        ui::finishFace(made->downState());
    }
};

// Looks only at the alpha bytes, every fourth from index 3. Without this check two blank pictures
// would compare as equal and the test would prove nothing.
bool showsSomething(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 0) return true;
    return false;
}

}  // namespace

TEST_F(ButtonsFixture, TheDownFaceIsMadeOverTheNextFramesAndLooksAsIfMadeAtOnce) {
    TwinButtons twins;
    ASSERT_TRUE(ui::isFacePending(twins.later->downState())) << "not made while the button is built";
    int frames = 0;
    // The limit of 120 frames turns a face that is never finished into a failure instead of an
    // endless loop.
    for (; frames < 120 && ui::isFacePending(twins.later->downState()); ++frames) ui.frames(1);
    EXPECT_FALSE(ui::isFacePending(twins.later->downState()));
    EXPECT_GT(frames, 0);
    const auto expected = twins.made->downState()->readPixels();
    EXPECT_TRUE(showsSomething(expected));
    EXPECT_EQ(twins.later->downState()->readPixels(), expected) << "the same picture, however it was spread";
}

TEST_F(ButtonsFixture, TheDownFaceWaitsOutTheFrameItsButtonWasBuiltIn) {
    // One piece: a single step makes it. A screen's buttons are built in the
    // frame that builds and draws the screen, so their work starts a frame later.
    auto group = std::make_shared<zt::Sprite>();
    group->addChild(std::make_shared<zt::Quad>(10, 10, 0x204080));
    const ui::UpDown p = ui::preRender(std::move(group));
    // This is the frame the button was built in, so no step is taken; the next frame takes the
    // single step that one quad needs.
    ui.frames(1);
    EXPECT_TRUE(ui::isFacePending(p.down));
    ui.frames(1);
    EXPECT_FALSE(ui::isFacePending(p.down));
}

TEST_F(ButtonsFixture, APressShowsTheDownFaceAtOnceThoughItWasNotMadeYet) {
    TwinButtons twins;
    auto b = twins.later;
    ui.root().addChild(b);
    ASSERT_TRUE(ui::isFacePending(b->downState()));
    ui.stage().processTouch(1, zt::TouchPhase::BEGAN, 50, 30);
    EXPECT_EQ(b->background()->texture(), b->downState());
    // No frame has run since the touch began, so the press itself must have finished the face.
    EXPECT_FALSE(ui::isFacePending(b->downState()));
    EXPECT_EQ(b->downState()->readPixels(), twins.made->downState()->readPixels());
    ui.stage().processTouch(1, zt::TouchPhase::ENDED, 50, 30);
    EXPECT_EQ(b->background()->texture(), b->upState());
}

TEST_F(ButtonsFixture, AButtonFreedBeforeItsDownFaceIsMadeTakesTheWorkWithIt) {
    auto b = std::make_shared<CurvedButton1>(nullptr, nullptr, 200, 60, "Gone");
    std::weak_ptr<zt::Texture> face = b->downState();
    ASSERT_TRUE(ui::isFacePending(b->downState()));
    b.reset();
    EXPECT_TRUE(face.expired()) << "the work does not keep the face";
    // Runs frames with the freed button's work still registered or already gone; either way it
    // must not hold up the button built next.
    ui.frames(2);
    auto next = std::make_shared<CurvedButton1>(nullptr, nullptr, 200, 60, "Next");
    for (int i = 0; i < 120 && ui::isFacePending(next->downState()); ++i) ui.frames(1);
    EXPECT_FALSE(ui::isFacePending(next->downState())) << "the work goes on with the next button";
}

TEST_F(ButtonsFixture, CurvedButtonBadgeComesAndGoesAndTheSheenWaitsAtLeastTwoSeconds) {
    auto b = std::make_shared<CurvedButton1>(ui::assetTexture("curvedButton1_left"),
                                             ui::assetTexture("curvedButton1_mid"), 300, 60, "Play");
    ui.root().addChild(b);
    b->setPosition(90, 40);
    EXPECT_EQ(b->badge(), nullptr);
    b->setBadgeCount(3);
    ASSERT_NE(b->badge(), nullptr);
    EXPECT_EQ(b->badgeText()->text(), "3");
    // The badge lines up with the right edge of the rendered picture, which can be narrower than
    // the 300 asked for.
    EXPECT_FLOAT_EQ(b->badge()->x() + b->badge()->width(), b->upState()->width());
    EXPECT_FLOAT_EQ(b->badge()->y(), 0);
    // Zero takes the badge away rather than showing a 0; the 12 set afterwards has to make a new
    // one.
    b->setBadgeCount(0);
    EXPECT_EQ(b->badge(), nullptr);
    b->setBadgeCount(12);

    ui.seconds(1.95);
    EXPECT_FLOAT_EQ(b->sheen()->alpha(), 0);
    EXPECT_FLOAT_EQ(b->sheen()->x(), 0);
    bool swept = false;
    // 160 frames of a sixtieth of a second are about 2.67 s, which added to the 1.95 s already run
    // gives the latest start of 4.6 s.
    for (int i = 0; i < 160 && !swept; ++i) {
        ui.frames(1);
        swept = b->sheen()->x() > 0;
    }
    EXPECT_TRUE(swept);  // by 4.6 s at the latest

    // This button and the narrow one have no checks of their own; they are there for the picture
    // taken below.
    auto withIcon = std::make_shared<CurvedButton1>(ui::assetTexture("curvedButton1_left"),
                                                    ui::assetTexture("curvedButton1_mid"), 300, 60, "Multiplayer",
                                                    ui::assetTexture("coin"), 2);
    withIcon->setPosition(90, 130);
    ui.root().addChild(withIcon);
    auto narrow = std::make_shared<CurvedButton1>(ui::assetTexture("curvedButton1_left"),
                                                  ui::assetTexture("curvedButton1_mid"), 120, 40, "Go");
    narrow->setPosition(180, 220);
    ui.root().addChild(narrow);
    ui.shot("buttons_curved");
    // Freed with its sweep pending: nothing fires afterwards.
    std::weak_ptr<zt::DisplayObject> gone = b;
    ui.root().removeChild(b.get(), true);
    b.reset();
    // Longer than the latest start of a sweep, so a call still pending for the freed button would
    // come due here.
    ui.seconds(5);
    EXPECT_TRUE(gone.expired());
}

TEST_F(ButtonsFixture, WithAnIconTheLabelIsCentredInWhatRemains) {
    auto cap = ui::assetTexture("curvedButton1_left"), mid = ui::assetTexture("curvedButton1_mid");
    const auto plain = CurvedButton1::layout(300, 60, cap, mid, false);
    const auto icon = CurvedButton1::layout(300, 60, cap, mid, true);
    // The label gives up two cap heights, not one, so that its centre stays on the capsule's
    // centre; the floor accounts for the tolerance of a pixel in the next check.
    EXPECT_FLOAT_EQ(icon.label.width, std::floor(plain.label.width - 2 * plain.capsule.capHeight));
    EXPECT_NEAR(icon.label.x + icon.label.width / 2, plain.capsule.width / 2, 1);
    EXPECT_FLOAT_EQ(icon.icon.width, 0.9f * plain.capsule.capHeight);
}

TEST_F(ButtonsFixture, PressingShowsTheDownPictureAndMovingOffDropsThePress) {
    auto b = std::make_shared<CurvedButton1>(nullptr, nullptr, 200, 60, "Tap");
    ui.root().addChild(b);
    int triggered = 0;
    b->addEventListener(zt::Event::TRIGGERED, [&](zt::Event&) { ++triggered; });
    ui.stage().processTouch(1, zt::TouchPhase::BEGAN, 50, 30);
    EXPECT_EQ(b->background()->texture(), b->downState());
    // Far outside the 200 x 60 button at the origin, so the up picture returns while the finger is
    // still down.
    ui.stage().processTouch(1, zt::TouchPhase::MOVED, 460, 300);
    EXPECT_EQ(b->background()->texture(), b->upState());
    ui.stage().processTouch(1, zt::TouchPhase::ENDED, 460, 300);
    EXPECT_EQ(triggered, 0);
    // A full tap afterwards shows that the dropped press left the button usable.
    ui.tap(50, 30);
    EXPECT_EQ(triggered, 1);
}

TEST_F(ButtonsFixture, SettingsToggleShowsTheOffIconWhileTrueAndReloadSwaps) {
    auto on = ui::assetTexture("musicOnIcon"), off = ui::assetTexture("musicOffIcon");
    auto t = std::make_shared<SettingsToggleButton>(200, 50, on, off, true, "Music");
    EXPECT_EQ(t->shownIcon(), off);
    // Copied before the reload, to prove that the picture is rendered again and not just the icon
    // reference swapped.
    const auto first = t->upState()->readPixels();
    t->reload(false);
    EXPECT_EQ(t->shownIcon(), on);
    EXPECT_NE(t->upState()->readPixels(), first);
    t->setPosition(140, 40);
    ui.root().addChild(t);
    int toggled = 0;
    t->addEventListener(zt::Event::TRIGGERED, [&](zt::Event&) { ++toggled; });
    ui.tapOn(*t);
    EXPECT_EQ(toggled, 1);
    auto header = std::make_shared<RoundedHeader3>(0.65f * 300, 40, "Free coins!");
    header->setPosition(140, 120);
    ui.root().addChild(header);
    EXPECT_FALSE(header->enabled());
    // The header is disabled so that it does not act as a button, yet it must not be dimmed for
    // that.
    EXPECT_FLOAT_EQ(header->alpha(), 1);
    auto login = std::make_shared<FacebookLoginBtn>(250, 40, "Login with Facebook", 20);
    login->setPosition(115, 200);
    ui.root().addChild(login);
    ui.frames(2);
    int triggered = 0;
    login->addEventListener(zt::Event::TRIGGERED, [&](zt::Event&) { ++triggered; });
    // The login button covers x 115 to 365 and y 200 to 240, so this point lies inside it.
    ui.tap(200, 220);
    EXPECT_EQ(triggered, 1);
    ui.shot("buttons_toggle_header_login");
}
