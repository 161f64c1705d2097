#include "platform/app/TapTextFinder.h"

#include <gtest/gtest.h>

#include "platform/display/Quad.h"
#include "platform/display/ScrollHost.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace zt {
namespace {

std::shared_ptr<Quad> labelled(const std::string& label, float x, float y, float w = 40, float h = 20) {
    auto q = std::make_shared<Quad>(w, h);
    q->setLabel(label);
    q->setPosition(x, y);
    return q;
}

// A vertical list that shows 100x100 of its content and scrolls by moving it.
class FakeScroller : public Sprite, public ScrollHost {
public:
    FakeScroller() {
        setClipRect(Rect{0, 0, 100, 100});
        addChild(content);
    }
    void scrollIntoView(DisplayObject& child) override {
        ++scrolls;
        Rect b = child.getBounds(content.get());
        content->setY(-b.y);
    }
    std::shared_ptr<Sprite> content = std::make_shared<Sprite>();
    int scrolls = 0;
};

class TapTextFinderTest : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(480, 320);
};

TEST_F(TapTextFinderTest, MatchesTheWholeLabelIgnoringCase) {
    stage->addChild(labelled("Play Now", 100, 100));
    struct Case {
        const char* text;
        bool found;
    };
    const Case cases[] = {
        {"Play Now", true}, {"play now", true}, {"PLAY NOW", true},  {"Play", false},
        {"Now", false},     {"Play Now!", false}, {"PlayNow", false}, {"", false},
    };
    for (const auto& c : cases) {
        auto p = TapTextFinder::find(*stage, c.text);
        EXPECT_EQ(p.has_value(), c.found) << c.text;
        if (p) EXPECT_EQ(*p, (Point{120, 110})) << c.text;  // the centre in stage pixels
    }
}

TEST_F(TapTextFinderTest, TheTopmostMatchWins) {
    auto group = std::make_shared<Sprite>();
    group->setPosition(200, 0);
    group->addChild(labelled("OK", 0, 10));  // inside a container added first
    stage->addChild(group);
    stage->addChild(labelled("OK", 10, 200));  // drawn later: on top
    EXPECT_EQ(TapTextFinder::find(*stage, "ok"), (Point{30, 210}));

    group->addChild(labelled("OK", 0, 50));  // still below the later sibling
    EXPECT_EQ(TapTextFinder::find(*stage, "ok"), (Point{30, 210}));
    stage->setChildIndex(group.get(), 1);  // now the group is on top, its last child wins
    EXPECT_EQ(TapTextFinder::find(*stage, "ok"), (Point{220, 60}));
}

TEST_F(TapTextFinderTest, HiddenOrUntouchableAncestorsExcludeTheirChildren) {
    stage->addChild(labelled("Go", 0, 0));  // the fallback candidate, lowest
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    outer->addChild(inner);
    inner->addChild(labelled("Go", 300, 300 - 40));
    stage->addChild(outer);
    const Point top{320, 270}, fallback{20, 10};

    EXPECT_EQ(TapTextFinder::find(*stage, "Go"), top);
    outer->setVisible(false);
    EXPECT_EQ(TapTextFinder::find(*stage, "Go"), fallback);
    outer->setVisible(true);
    inner->setTouchable(false);
    EXPECT_EQ(TapTextFinder::find(*stage, "Go"), fallback);
    inner->setTouchable(true);
    inner->getChildAt(0)->setVisible(false);
    EXPECT_EQ(TapTextFinder::find(*stage, "Go"), fallback);

    stage->getChildAt(0)->setTouchable(false);
    EXPECT_FALSE(TapTextFinder::find(*stage, "Go"));
}

TEST_F(TapTextFinderTest, ATargetWhoseCentreIsClippedAwayIsNotTapped) {
    auto panel = std::make_shared<Sprite>();
    panel->setPosition(100, 100);
    panel->setClipRect(Rect{0, 0, 100, 50});
    auto clipped = labelled("Next", 90, 0, 40, 20);  // centre at x 110: outside the clip
    panel->addChild(clipped);
    stage->addChild(panel);
    EXPECT_FALSE(TapTextFinder::find(*stage, "Next"));

    // A lower candidate in view is chosen instead.
    stage->addChildAt(labelled("Next", 0, 0), 0);
    EXPECT_EQ(TapTextFinder::find(*stage, "Next"), (Point{20, 10}));

    // Partly clipped but with its centre inside: tapped.
    clipped->setX(70);
    EXPECT_EQ(TapTextFinder::find(*stage, "Next"), (Point{190, 110}));
}

TEST_F(TapTextFinderTest, ATargetOffTheStageIsNotTapped) {
    stage->addChild(labelled("Far", 470, 10, 40, 20));  // centre at x 490 of 480
    stage->addChild(labelled("Above", 10, -30, 40, 20));
    EXPECT_FALSE(TapTextFinder::find(*stage, "Far"));
    EXPECT_FALSE(TapTextFinder::find(*stage, "Above"));
}

TEST_F(TapTextFinderTest, ATargetScrolledOutOfViewIsScrolledIntoViewFirst) {
    auto list = std::make_shared<FakeScroller>();
    list->setPosition(50, 50);
    for (int i = 0; i < 10; ++i) list->content->addChild(labelled("Row " + std::to_string(i), 0, i * 40.f, 100, 40));
    stage->addChild(list);

    // In view already: no scrolling.
    EXPECT_EQ(TapTextFinder::find(*stage, "row 1"), (Point{100, 110}));
    EXPECT_EQ(list->scrolls, 0);

    // Row 7 lies at y 280..320 of the content, below the 100-pixel view.
    auto p = TapTextFinder::find(*stage, "Row 7");
    ASSERT_TRUE(p);
    EXPECT_EQ(list->scrolls, 1);
    EXPECT_EQ(list->content->y(), -280);
    EXPECT_EQ(*p, (Point{100, 70}));
    EXPECT_EQ(stage->hitTest(*p), list->content->getChildAt(7));
}

TEST_F(TapTextFinderTest, AVisibleCandidateIsPreferredToScrolling) {
    auto list = std::make_shared<FakeScroller>();
    list->content->addChild(labelled("Back", 0, 300));
    stage->addChild(list);                          // on top, but scrolled away
    stage->addChildAt(labelled("Back", 300, 0), 0);  // lower, in view
    EXPECT_EQ(TapTextFinder::find(*stage, "Back"), (Point{320, 10}));
    EXPECT_EQ(list->scrolls, 0);
}

}  // namespace
}  // namespace zt
