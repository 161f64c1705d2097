/*
 * Checks which display object a point hits, given stacking order, visibility, clipping and
 * transforms. Most tests build a fresh Scene, change one thing in it and ask at for a point in
 * stage coordinates, comparing the result with the address of the expected object. The last test
 * uses a bare container with two quads that meet at an edge.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace zt {
namespace {

// stage > group(at 100,100) > [back 100x100, front 50x50 at 25,25]
struct Scene {
    Stage stage{480, 320};
    std::shared_ptr<Sprite> group = std::make_shared<Sprite>();
    std::shared_ptr<Quad> back = std::make_shared<Quad>(100, 100);
    std::shared_ptr<Quad> front = std::make_shared<Quad>(50, 50);
    Scene() {
        stage.addChild(group);
        group->addChild(back);
        group->addChild(front);
        group->setPosition(100, 100);
        front->setPosition(25, 25);
    }
    DisplayObject* at(float x, float y) { return stage.hitTest({x, y}); }
};

TEST(HitTest, TheTopmostObjectUnderThePointIsHit) {
    Scene s;
    // The group sits at 100, so 150 is 50 inside it, where front covers 25 to 75. The next point
    // is 5 inside and meets only back.
    EXPECT_EQ(s.at(150, 150), s.front.get());
    EXPECT_EQ(s.at(105, 105), s.back.get());
    EXPECT_EQ(s.at(50, 50), &s.stage);  // empty stage area
    EXPECT_EQ(s.at(500, 10), nullptr);  // outside the stage
    s.group->setChildIndex(s.back.get(), 1);
    EXPECT_EQ(s.at(150, 150), s.back.get());
}

TEST(HitTest, InvisibleOrUntouchableObjectsAndAncestorsAreNeverHit) {
    // Front, back and stage all lie under 150,150, so the name found tells how far down the search
    // had to go. An excluded group takes both quads with it, which leaves the stage.
    struct Case {
        const char* what;
        void (*change)(Scene&);
        float x, y;
        const char* expected;  // "front", "back", "stage"
    } cases[] = {
        {"front invisible", [](Scene& s) { s.front->setVisible(false); }, 150, 150, "back"},
        {"front untouchable", [](Scene& s) { s.front->setTouchable(false); }, 150, 150, "back"},
        {"group invisible", [](Scene& s) { s.group->setVisible(false); }, 150, 150, "stage"},
        {"group untouchable", [](Scene& s) { s.group->setTouchable(false); }, 150, 150, "stage"},
        {"front transparent is still hit", [](Scene& s) { s.front->setAlpha(0); }, 150, 150, "front"},
        {"front scaled to nothing", [](Scene& s) { s.front->setScale(0); }, 150, 150, "back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        c.change(s);
        DisplayObject* hit = s.at(c.x, c.y);
        std::string name = hit == s.front.get() ? "front" : hit == s.back.get() ? "back" : hit == &s.stage ? "stage" : "none";
        EXPECT_EQ(name, c.expected);
    }
}

TEST(HitTest, ClipRectCutsOffHitsOutsideIt) {
    Scene s;
    // The clip is in the group's own coordinates, so it covers 100 to 140 on the stage. 130 is
    // inside both clip and front; 150 is inside front but beyond the clip.
    s.group->setClipRect(Rect{0, 0, 40, 40});  // the front quad starts at 25,25
    EXPECT_EQ(s.at(130, 130), s.front.get());
    EXPECT_EQ(s.at(150, 150), &s.stage);  // front, but outside the clip
    EXPECT_EQ(s.at(110, 110), s.back.get());
}

TEST(HitTest, RotatedAndMirroredObjectsAreHitWhereTheyAreDrawn) {
    Scene s;
    // With the pivot in the middle, the quad turns around stage point 150,150. Half its diagonal
    // is 25 * sqrt(2), about 35.4, so a point 34 above the centre is still inside. For the other
    // point the offsets add up to 60, well outside the diamond but still on back.
    s.front->setPivot(25, 25);
    s.front->setPosition(50, 50);
    s.front->setRotation(std::numbers::pi_v<float> / 4);  // a diamond around 150,150
    s.front->setScaleX(-1);
    EXPECT_EQ(s.at(150, 150 - 34), s.front.get());  // near the top tip
    EXPECT_EQ(s.at(150 - 30, 150 - 30), s.back.get());  // corner of the unrotated square: not the diamond
}

}  // namespace
}  // namespace zt

TEST(HitTest, TheSeamBetweenAPieceAndItsMirroredTwinIsHit) {
    // Left half at [0, 50], right half mirrored with its right edge at 100.
    zt::DisplayObjectContainer button;
    auto left = std::make_shared<zt::Quad>(50, 20);
    auto right = std::make_shared<zt::Quad>(50, 20);
    // Mirrored and moved to 100, the quad maps its own x to 100 - x, so its right edge at 50 falls
    // on the left quad's right edge. At x = 50 a test that left out right edges would miss both
    // pieces.
    right->setScaleX(-1);
    right->setX(100);
    button.addChild(left);
    button.addChild(right);
    for (float x : {0.0f, 49.5f, 50.0f, 50.5f, 100.0f}) EXPECT_NE(button.hitTest({x, 10}), nullptr) << x;
    EXPECT_EQ(button.hitTest({100.5f, 10}), nullptr);
}
