#pragma once
// A headless stage with the real packaged assets on a fresh player database:
// for the answer tiles, the timer, the user bar and the celebrations. Frames
// step the application clock, the frame clock and the animations together.
#include <memory>

#include "components/overlays/FBLoggedInScreen.h"
#include "components/overlays/GiftCoinsScreen.h"
#include "components/overlays/LevelUpScreen.h"
#include "components/overlays/Top5AnsweredScreen.h"
#include "game/data/DataFixture.h"
#include "game/ui/topbarStageFixture.h"
#include "managers/CoinsManager.h"
#include "managers/GameManager.h"
#include "managers/LevelManager.h"
#include "managers/OverlayHooks.h"
#include "managers/XPManager.h"

namespace zt::game::test {

class TilesAndBarsFixture : public DataFixture {
protected:
    void SetUp() override { start(480, 320); }
    void start(int w, int h) {
        DataFixture::SetUp();
        resetOverlays();  // a start-up run before may have left its own
        ui = std::make_unique<zt::test::UiStage>(w, h);
        ASSERT_TRUE(ui->ok());
        zt::setClocks(&clocks);
        createContentTables(G::mainDbPath());
        GameManager::init();
        CoinsManager::init();
        XPManager::init();
        LevelManager::init();
        OverlayHooks::refreshTopBar = [this] { ++topBarRefreshes; };
    }
    static void resetOverlays() {
        LevelUpScreen::resetForTests();
        GiftCoinsScreen::resetForTests();
        Top5AnsweredScreen::resetForTests();
        FBLoggedInScreen::resetForTests();
    }
    void TearDown() override {
        resetOverlays();
        ManagerServices::showGiftCoins() = nullptr;
        ui.reset();
        OverlayHooks::reset();
        DataFixture::TearDown();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clocks.advanceFrame();
            ui->frames(1);
        }
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    void setXP(std::int32_t total) {
        XPManager::removeXP(XPManager::totalXP());
        XPManager::addXP(total);
    }
    // A run that starts with this experience, every rank it holds paid (as
    // the start-up's settling of the ranks leaves it).
    void startWithXP(std::int32_t total) {
        setXP(total);
        sql(G::userDbPath(), {"DELETE FROM rankBonusPaid"});
        LevelManager::init();
    }

    std::unique_ptr<zt::test::UiStage> ui;
    int topBarRefreshes = 0;
};

}  // namespace zt::game::test
