#pragma once
// The Core's services on a fresh player database (with the fake phone
// services) plus a headless stage with the packaged assets, a screen layer
// for the overlays to fade, and the overlay layer above it.
#include <memory>

#include "components/bars/TopBar.h"
#include "game/social/SocialFixture.h"
#include "game/ui/topbarStageFixture.h"
#include "managers/GiftManager.h"
#include "managers/LocalNotificationManager.h"
#include "managers/MainStateManager.h"
#include "managers/SoundManager.h"
#include "platform/display/Quad.h"

namespace zt::game::test {

// A person of the social network's answers, as "me" and "me/friends" give them.
inline nlohmann::json socialPerson(const std::string& id, const std::string& first, bool installed = true,
                                   const std::string& pictureUrl = "") {
    return {{"id", id},
            {"first_name", first},
            {"last_name", "L"},
            {"installed", installed},
            {"picture", {{"data", {{"url", pictureUrl}}}}}};
}

class Ui2Fixture : public SocialFixture {
protected:
    virtual int stageWidth() const { return 480; }
    virtual int stageHeight() const { return 320; }

    void SetUp() override { setUpStage(stageWidth(), stageHeight()); }
    void TearDown() override {
        tearDownStage();
        SocialFixture::TearDown();
    }

    void setUpStage(int w, int h) {
        ui = std::make_unique<zt::test::UiStage>(w, h);
        ASSERT_TRUE(ui->ok());
        // The close buttons take the top bar's size for this stage, not one
        // an earlier test at another size left behind.
        TopBar::MAX_HEIGHT = 55 * static_cast<float>(G::scaleFactor);
        SocialFixture::SetUp();
        zt::Juggler::main().purge();
        LocalNotificationManager::init();
        SoundManager::reset();
        screens = std::make_shared<zt::Sprite>();
        auto backdrop = std::make_shared<zt::Quad>(static_cast<float>(w), static_cast<float>(h), 0x2A6F3A);
        screens->addChild(backdrop);
        ui->root().addChild(screens);
        MainStateManager::init(screens.get(), {});
        overlays = std::make_shared<zt::Sprite>();
        ui->root().addChild(overlays);
    }
    void tearDownStage() {
        zt::Juggler::main().purge();
        GiftManager::reset();
        MainStateManager::reset();
        SoundManager::reset();
        overlays.reset();
        screens.reset();
        ui.reset();
    }

    std::unique_ptr<zt::test::UiStage> ui;
    std::shared_ptr<zt::Sprite> screens;   // the screen layer
    std::shared_ptr<zt::Sprite> overlays;  // the overlay layer
};

}  // namespace zt::game::test
