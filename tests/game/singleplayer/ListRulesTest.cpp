// The list rules of the category and question lists and the answer grid:
// the visible window, the fade strips and the rule that a drag never picks.
#include <gtest/gtest.h>

#include "components/other/ListWindow.h"
#include "components/other/TapGate.h"

namespace zt::game::test {
namespace {

TEST(ListRulesTest, ARowIsDrawnUnlessItLiesWhollyOutsideTheWindow) {
    // Rows 70 high every 80; a list 200 high.
    struct Case {
        double position, rowTop;
        bool visible;
    };
    const std::vector<Case> cases = {
        {0, 0, true},    {0, 160, true},   {0, 199.9, true}, {0, 200, false},  // starts at the window's end
        {70, 0, true},   {70.1, 0, false},                                    // scrolled just past it
        {100, 240, true}, {100, 300, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListWindow::rowInWindow(c.position, 200, c.rowTop, 70), c.visible)
            << c.position << " " << c.rowTop;
}

TEST(ListRulesTest, FadeStripsShowOnlyWhereMoreContentLies) {
    struct Case {
        double position, max;
        bool top, bottom;
    };
    const std::vector<Case> cases = {
        {0, 300, false, true}, {-12, 300, false, true}, {150, 300, true, true},
        {300, 300, true, false}, {320, 300, true, false}, {0, 0, false, false},  // content fits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ListWindow::topStripVisible(c.position), c.top) << c.position;
        EXPECT_EQ(ListWindow::bottomStripVisible(c.position, c.max), c.bottom) << c.position;
    }
}

TEST(ListRulesTest, ADragNeverPicksAndAClosedGateStaysClosed) {
    TapGate gate;
    EXPECT_TRUE(gate.open());
    gate.scrollStarted();
    EXPECT_FALSE(gate.open());
    gate.scrollEnded();
    EXPECT_TRUE(gate.open());
    gate.closeForGood();
    gate.scrollStarted();
    gate.scrollEnded();  // a scroll after the end opens nothing again
    EXPECT_FALSE(gate.open());
}

}  // namespace
}  // namespace zt::game::test
