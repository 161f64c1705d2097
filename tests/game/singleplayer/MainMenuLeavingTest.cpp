// Leaving the main menu: a mode whose screen cannot be entered leaves the
// menu as it is (no exit animation, no empty stage); one that can be entered
// is reached after the exit.
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "game/ui/tilesAndBarsFixture.h"
#include "gpuStates/MainMenu.h"
#include "gpuStates/singlePlayer/SinglePlayer_ThemeSelect.h"
#include "managers/MainStateManager.h"

namespace zt::game::test {
namespace {

class MainMenuLeavingTest : public TilesAndBarsFixture {
protected:
    void SetUp() override {
        TilesAndBarsFixture::SetUp();
        addTheme(G::mainDbPath(), 28, 1, "Everyday Life", 1, "2024-01-01 00:00:00");
        layer = std::make_shared<zt::Sprite>();
        auto bg = std::make_shared<zt::Sprite>();
        ui->root().addChild(bg);
        ui->root().addChild(layer);
        BackgroundUnderlay::init(bg.get());
        TopBar::init(&ui->root());
        // Only single player is built: "Multiplayer" and "Take Survey" lead nowhere yet.
        MainStateManager::init(layer.get(), {quarn::stateClass<MainMenu>("MainMenu"),
                                             quarn::stateClass<SinglePlayer_ThemeSelect>("SinglePlayer_ThemeSelect")});
        MainStateManager::state("MainMenu");
        seconds(2);  // the entry is over
        menu = dynamic_cast<MainMenu*>(layer->getChildAt(0));
    }
    void TearDown() override {
        MainStateManager::reset();
        TopBar::resetForTests();
        BackgroundUnderlay::resetForTests();
        TilesAndBarsFixture::TearDown();
    }
    void tapOn(const zt::DisplayObject& o) {
        const zt::Rect b = o.getBounds(nullptr);
        ui->tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    std::shared_ptr<zt::Sprite> layer;
    MainMenu* menu = nullptr;
};

TEST_F(MainMenuLeavingTest, AModeThatCannotBeEnteredLeavesTheMenuInPlaceAndUsable) {
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->entryComplete());
    for (auto* button : {menu->multiplayerButton(), menu->surveyButton()}) {
        const zt::Rect before = button->getBounds(nullptr);
        tapOn(*button);
        seconds(1);
        EXPECT_EQ(MainStateManager::currentStateName(), "MainMenu");
        ASSERT_EQ(layer->numChildren(), 1);
        EXPECT_EQ(layer->getChildAt(0), menu) << "the same menu, not a rebuilt one";
        const zt::Rect after = button->getBounds(nullptr);
        EXPECT_FLOAT_EQ(after.y, before.y) << "the buttons did not fly off";
        EXPECT_FLOAT_EQ(menu->singlePlayerButton()->alpha(), 1);
    }
    tapOn(*menu->singlePlayerButton());
    seconds(1);
    EXPECT_EQ(MainStateManager::currentStateName(), "SinglePlayer_ThemeSelect");
}

}  // namespace
}  // namespace zt::game::test
