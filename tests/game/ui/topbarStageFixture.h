#pragma once
// A headless app with the real packaged assets, the button skins and the
// game's stage size set, for building widgets and overlays on a stage and
// driving them with stepped frames and touches. Pictures of what was built
// go to $ZT_SHOT_DIR when it is set (`shot`), for people to look at.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "G.h"
#include "Themes.h"
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/overlays/AboutScreen.h"
#include "components/overlays/BuyCoinsScreen.h"
#include "components/overlays/ErrorScreen.h"
#include "components/overlays/FBLoggedInScreen.h"
#include "components/overlays/GiftCoinsScreen.h"
#include "components/overlays/IntroScreen.h"
#include "components/overlays/LevelUpScreen.h"
#include "components/overlays/LoadingScreen.h"
#include "components/overlays/RankScreen.h"
#include "components/overlays/SettingsScreen.h"
#include "components/overlays/ShareScreen.h"
#include "components/overlays/ShowFacebookRanksScreen.h"
#include "components/overlays/ThemeCompleteScreen.h"
#include "components/overlays/Top5AnsweredScreen.h"
#include "managers/MainStateManager.h"
#include "managers/OverlayHooks.h"
#include "managers/SoundManager.h"
#include "platform/anim/Juggler.h"
#include "platform/app/App.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "support/FreshGameState.h"
#include "support/TestSupport.h"

namespace zt::test {

class UiStage {
public:
    // A stage of the given size and density; the textures are the set the
    // game would load for it (1x or 2x).
    UiStage(int width, int height, double dpi = 163) {
        forgetWidgets();  // an earlier test (a whole start-up) may have left them
        zt::AppOptions o;
        o.width = width;
        o.height = height;
        o.dpi = dpi;
        o.headless = true;
        o.virtualTime = true;
        o.dataDir = _data.path();
        o.assetsDir = assetsDir();
        _app = std::make_unique<zt::App>(o);
        _ok = _app->init();
        zt::game::G::setScreen(width, height, dpi);
        const int texScale = zt::game::G::scaleFactorDPIRounded;
        const std::string set = "assets/textures/" + std::to_string(texScale) + "x/";
        zt::FontRegistry::registerTrueType("MyriadPro-Bold", assetsDir() / "fonts" / "MyriadPro-Bold.ttf");
        zt::FontRegistry::registerTrueType("Verdana", assetsDir() / "fonts" / "Verdana.ttf");
        _assets = std::make_unique<zt::AssetManager>(static_cast<float>(texScale));
        _assets->setRoot(assetsDir().parent_path());
        _assets->enqueue("assets/particles");
        for (const char* f : {"fonts/BitmapFont1", "fonts/BitmapFont2", "main1", "main2"}) _assets->enqueue(set + f);
        bool done = false;
        _assets->loadQueue([&](double p) { done = p >= 1.0; });
        for (int i = 0; i < 100000 && !done; ++i) _assets->advance();
        zt::game::G::assets = _assets.get();
        _themes = std::make_unique<zt::game::Themes>(_assets.get());
        _root = std::make_shared<zt::Sprite>();
        stage().addChild(_root);
    }
    ~UiStage() {
        forgetWidgets();
        stage().removeChildren(0, -1, true);
        zt::Stage::drainReleaseQueue();
        zt::Juggler::main().purge();
        zt::game::G::assets = nullptr;
    }

    bool ok() const { return _ok; }
    zt::Stage& stage() { return _app->stage(); }
    zt::Sprite& root() { return *_root; }
    zt::AssetManager& assets() { return *_assets; }

    // Frames of 1/60 s, the juggler stepped with them.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            stage().advanceFrame();
            zt::Juggler::main().advanceTime(1.0 / 60);
            zt::Stage::drainReleaseQueue();
        }
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    void tap(float x, float y, int id = 1) {
        stage().processTouch(id, zt::TouchPhase::BEGAN, x, y);
        stage().processTouch(id, zt::TouchPhase::ENDED, x, y);
    }
    // Taps the middle of an object, half a point to the left: the mirrored
    // halves of a nine-slice skin meet exactly in the middle, and a point
    // on that seam belongs to neither half.
    void tapOn(const zt::DisplayObject& o) {
        const zt::Rect b = o.getBounds(nullptr);
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }

    // Writes the stage as PNG into $ZT_SHOT_DIR (nothing when unset).
    void shot(const std::string& name) {
        const char* dir = std::getenv("ZT_SHOT_DIR");
        if (!dir || !*dir) return;
        std::filesystem::create_directories(dir);
        const std::string file = (std::filesystem::path(dir) / (name + "_" + std::to_string(
                                      static_cast<int>(stage().stageWidth())) + "x" +
                                  std::to_string(static_cast<int>(stage().stageHeight())) + ".png")).string();
        if (SDL_Surface* s = stage().snapshot()) {
            IMG_SavePNG(s, file.c_str());
            SDL_FreeSurface(s);
        }
    }

    // The one-of-a-kind widgets (every overlay) and the screen switcher,
    // forgotten: a whole start-up run earlier leaves them on its own stage.
    static void forgetWidgets() { zt::test::forgetWidgets(); }

private:
    TempDir _data;
    std::unique_ptr<zt::App> _app;
    std::unique_ptr<zt::AssetManager> _assets;
    std::unique_ptr<zt::game::Themes> _themes;
    std::shared_ptr<zt::Sprite> _root;
    bool _ok = false;
};

}  // namespace zt::test
