// The shared answer grid on a headless stage: tile kinds and places, and
// when a tap counts as a pick (only while live and at rest; a drag never
// picks; a scroll that comes to rest after the grid stopped being live
// re-arms nothing; a finished game's grid never picks again).
#include <cmath>

#include "components/bg/BackgroundUnderlay.h"
#include "components/btns/AnswerButton.h"
#include "components/btns/AnswerButtonMultiplayer.h"
#include "components/other/AnswerTileGrid.h"
#include "dataObjects/SurveyAnswerDO.h"
#include "game/ui/tilesAndBarsFixture.h"
#include "gpuStates/survey/SurveyOptions.h"

namespace zt::game::test {
namespace {

// Drives an answer grid with simulated touches and scroll events on a headless stage and checks
// which of them reach the pick callback. Tests build their grids through make(), which hangs the
// grid on the stage root and appends each reported answer to picks, so a test reads the outcome
// from that vector. The base fixture supplies the stage; the background layer is set up after it
// and reset before it goes. A new grid is not live, so a test that expects a pick must call
// setLive(true) first.
class AnswerTileGridTest : public TilesAndBarsFixture {
protected:
    void SetUp() override {
        TilesAndBarsFixture::SetUp();
        auto bg = std::make_shared<zt::Sprite>();
        ui->root().addChild(bg);
        BackgroundUnderlay::init(bg.get());
    }
    void TearDown() override {
        // The fixture drops its grid first, while the background layer and the stage are still
        // there.
        grid.reset();
        BackgroundUnderlay::resetForTests();
        TilesAndBarsFixture::TearDown();
    }
    // Grid and skins get the same 0.9 of the stage width: on a 480-wide stage that is 432, with 24
    // for the 0.05 share. Calling it again replaces the grid pointer but not picks, so picks add
    // up over one test.
    AnswerTileGrid& make(const std::string& options, AnswerTileGrid::Options o, float height = 150) {
        const float W = static_cast<float>(G::stageWidth);
        grid = std::make_shared<AnswerTileGrid>(SurveyOptions::options(options), 0.9f * W, height, 0.05f * W, 100,
                                                AnswerTileGrid::Skins::multiplayer(0.9f * W), o);
        grid->setOnPick([this](const AnswerPtr& a) { picks.push_back(a); });
        ui->root().addChild(grid);
        // One frame passes before a test measures or touches the tiles.
        frames(1);
        return *grid;
    }
    // Bounds taken against nullptr are in the coordinates processTouch expects, so the result can
    // be passed on as it is.
    zt::Point centreOf(const zt::DisplayObject& o) {
        const zt::Rect b = o.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }

    std::shared_ptr<AnswerTileGrid> grid;
    std::vector<AnswerPtr> picks;
};

TEST_F(AnswerTileGridTest, TilesFillTwoColumnsBelowThePaddingWithTheKindAsked) {
    const float u = static_cast<float>(G::scaleFactor);
    auto& g = make("Tea,Coffee,Water", {AnswerTileGrid::TileKind::Multiplayer, 10}, 100);
    ASSERT_EQ(g.tiles().size(), 3u);
    float minY = 1e9f;
    for (const auto& t : g.tiles()) {
        EXPECT_TRUE(dynamic_cast<AnswerButtonMultiplayer*>(t.get()));
        minY = std::min(minY, t->y());
        // The index comes from the element's address, so t has to stay a reference into tiles(); a
        // copy would give a meaningless difference.
        EXPECT_EQ(t->answer(), g.answers()[&t - &g.tiles()[0]]) << "tiles follow the shuffled records";
    }
    EXPECT_FLOAT_EQ(minY, 10 * u) << "the first row starts 10 units down";
    // Two rows (65 units apart) of 60-unit tiles, then the 10-unit spacer.
    EXPECT_NEAR(g.scroller().maxVerticalScrollPosition() + g.scroller().viewHeight(), (10 + 65 + 60 + 10) * u, 1);

    // The first grid leaves the stage before make() builds the second, so the two never overlap
    // there.
    grid->removeFromParent(true);
    // Empty options ask for the default kind, which must give AnswerButton tiles.
    auto& s = make("Tea,Coffee", {});
    for (const auto& t : s.tiles()) EXPECT_TRUE(dynamic_cast<AnswerButton*>(t.get()));
}

TEST_F(AnswerTileGridTest, ATapPicksOnlyWhileTheGridIsLive) {
    auto& g = make("Tea,Coffee,Water", {AnswerTileGrid::TileKind::Multiplayer, 10});
    ui->tapOn(*g.tiles()[0]);
    EXPECT_TRUE(picks.empty()) << "a new grid is not live";
    g.setLive(true);
    ui->tapOn(*g.tiles()[1]);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0], g.tiles()[1]->answer());
    auto option = std::dynamic_pointer_cast<SurveyAnswerDO>(picks[0]);
    ASSERT_TRUE(option);
    EXPECT_EQ(g.answers()[1], picks[0]);

    // A touch begun while live and ended after the grid stopped being live picks nothing.
    const auto c = centreOf(*g.tiles()[2]);
    ui->stage().processTouch(1, zt::TouchPhase::BEGAN, c.x, c.y);
    // Going dead between press and release shows that the live state still counts when the touch
    // ends. The count stays at the one pick made earlier.
    g.setLive(false);
    ui->stage().processTouch(1, zt::TouchPhase::ENDED, c.x, c.y);
    EXPECT_EQ(picks.size(), 1u);
}

TEST_F(AnswerTileGridTest, AScrollComingToRestAfterTheGridStoppedBeingLiveReArmsNothing) {
    auto& g = make("A,B,C,D,E,F,G,H,I,J", {AnswerTileGrid::TileKind::Multiplayer, 10});
    g.setLive(true);
    // The scroll event is dispatched by hand and nothing moves, so the refusal to pick hangs on
    // the event alone.
    g.scroller().dispatchEventWith(zt::ScrollContainer::SCROLL_START);
    ui->tapOn(*g.tiles()[0]);
    EXPECT_TRUE(picks.empty()) << "no pick while a scroll runs";
    g.setLive(false);
    // The order matters: the scroll completes only after the grid went dead, and its completion
    // must not open picks again.
    g.scroller().dispatchEventWith(zt::ScrollContainer::SCROLL_COMPLETE);
    EXPECT_FALSE(g.picksOpen());
    // Makes the grid touchable again by force, so the tap below tests the pick state and not just
    // whether touches get through.
    g.setTouchable(true);  // even a touch that reaches a tile
    ui->tapOn(*g.tiles()[0]);
    EXPECT_TRUE(picks.empty());
    g.setLive(true);
    ui->tapOn(*g.tiles()[0]);
    EXPECT_EQ(picks.size(), 1u) << "only going live again re-arms the tiles";
}

TEST_F(AnswerTileGridTest, ADragOverTheTilesScrollsAndPicksNothing) {
    auto& g = make("A,B,C,D,E,F,G,H,I,J", {AnswerTileGrid::TileKind::Multiplayer, 10});
    g.setLive(true);
    const auto p = centreOf(*g.tiles()[2]);
    ui->stage().processTouch(1, zt::TouchPhase::BEGAN, p.x, p.y);
    // Eight moves of 6 pixels drag the finger up by 48, with a frame after each so the scroller
    // can follow. The release then comes at the last position, p.y - 48, and adds no further
    // movement.
    for (int k = 1; k <= 8; ++k) {
        ui->stage().processTouch(1, zt::TouchPhase::MOVED, p.x, p.y - 6 * k);
        frames(1);
    }
    ui->stage().processTouch(1, zt::TouchPhase::ENDED, p.x, p.y - 48);
    EXPECT_GT(g.verticalScrollPosition(), 0);
    EXPECT_TRUE(picks.empty());
    seconds(2);  // the list comes to rest
    ui->tapOn(*g.tiles()[4]);
    EXPECT_EQ(picks.size(), 1u) << "a tap at rest picks again";
}

TEST_F(AnswerTileGridTest, AfterEndPicksNoTileReactsAgain) {
    auto& g = make("Tea,Coffee", {});
    g.setLive(true);
    // Ending the picks is final: the setLive(true) that follows must leave live() false.
    g.endPicks();
    g.setLive(true);
    EXPECT_FALSE(g.live());
    for (const auto& t : g.tiles()) {
        EXPECT_FALSE(t->enabled);
        ui->tapOn(*t);
    }
    EXPECT_TRUE(picks.empty());
}

TEST_F(AnswerTileGridTest, ThePickedLookFollowsTheTileKind) {
    auto& g = make("Tea,Coffee", {AnswerTileGrid::TileKind::Multiplayer, 10});
    const auto before = g.tiles()[0]->shownSkin();
    // The tile is named by its answer record, not by its index; the second tile must keep the look
    // it had.
    g.changeSkin(g.tiles()[0]->answer());
    EXPECT_NE(g.tiles()[0]->shownSkin(), before) << "a survey option turns to the selected look";
    EXPECT_EQ(g.tiles()[1]->shownSkin(), before);
}

// A question of hundreds of options builds only the tiles in and near the
// window, builds and releases them as it scrolls, and a tile built again
// keeps its answer's picked look and inert state; the list still spans every
// option.
TEST_F(AnswerTileGridTest, OnlyTheTilesNearTheWindowAreBuilt) {
    const float u = static_cast<float>(G::scaleFactor);
    std::string options;
    for (int i = 0; i < 400; ++i) options += (i ? "," : "") + std::string("Option ") + std::to_string(i);
    auto& g = make(options, {AnswerTileGrid::TileKind::Multiplayer, 10});
    ASSERT_EQ(g.tiles().size(), 400u);
    EXPECT_NEAR(g.maxVerticalScrollPosition() + g.scroller().viewHeight(), (10 + 199 * 65 + 60 + 10) * u, 1)
        << "the list spans every option";
    auto built = [&] {
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < g.tiles().size(); ++i)
            if (g.tiles()[i]) out.push_back(i);
        return out;
    };
    // The window shows a few rows; NEAR_ROWS more are built on either side.
    const std::size_t mostRows = std::size_t(std::ceil(150 / (65 * u))) + 1 + 2 * AnswerTileGrid::NEAR_ROWS;
    auto atTop = built();
    ASSERT_FALSE(atTop.empty());
    EXPECT_EQ(atTop.front(), 0u);
    EXPECT_LE(atTop.size(), 2 * mostRows);
    const AnswerPtr first = g.tiles()[0]->answer(), second = g.tiles()[1]->answer();
    g.changeSkin(first);
    g.disable(first);
    const auto pickedLook = g.tiles()[0]->shownSkin(), plainLook = g.tiles()[1]->shownSkin();

    g.jumpToEnd();
    frames(1);
    auto atEnd = built();
    ASSERT_FALSE(atEnd.empty());
    EXPECT_EQ(atEnd.back(), 399u);
    EXPECT_LE(atEnd.size(), 2 * mostRows);
    EXPECT_FALSE(g.tiles()[0]) << "the first tiles were released";
    EXPECT_EQ(g.tileFor(first), nullptr);
    EXPECT_EQ(g.scroller().content().numChildren(), int(atEnd.size()) + 1) << "released tiles left the list (one extent stays)";
    g.endPicks();

    g.scrollToPosition(0, 0);
    frames(1);
    ASSERT_TRUE(g.tiles()[0]);
    EXPECT_EQ(g.tiles()[0]->answer(), first);
    EXPECT_EQ(g.tiles()[0]->shownSkin(), pickedLook) << "the picked look is kept";
    EXPECT_EQ(g.tiles()[1]->answer(), second);
    EXPECT_EQ(g.tiles()[1]->shownSkin(), plainLook);
    EXPECT_FALSE(g.tiles()[0]->enabled);
    EXPECT_FALSE(g.tiles()[1]->enabled) << "a tile built after the end of picks is inert";
}

}  // namespace
}  // namespace zt::game::test
