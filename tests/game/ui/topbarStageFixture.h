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
#include "managers/SoundManager.h"
#include "platform/anim/Juggler.h"
#include "platform/app/App.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "support/TestSupport.h"

namespace zt::test {

class UiStage {
public:
    UiStage(int width, int height) {
        zt::AppOptions o;
        o.width = width;
        o.height = height;
        o.dpi = 163;
        o.headless = true;
        o.virtualTime = true;
        o.dataDir = _data.path();
        o.assetsDir = assetsDir();
        _app = std::make_unique<zt::App>(o);
        _ok = _app->init();
        zt::game::G::setScreen(width, height, 163);
        zt::FontRegistry::registerTrueType("MyriadPro-Bold", assetsDir() / "fonts" / "MyriadPro-Bold.ttf");
        zt::FontRegistry::registerTrueType("Verdana", assetsDir() / "fonts" / "Verdana.ttf");
        _assets = std::make_unique<zt::AssetManager>(1.f);
        _assets->setRoot(assetsDir().parent_path());
        for (const char* f : {"assets/particles", "assets/textures/1x/fonts/BitmapFont1",
                              "assets/textures/1x/fonts/BitmapFont2", "assets/textures/1x/main1",
                              "assets/textures/1x/main2"})
            _assets->enqueue(f);
        bool done = false;
        _assets->loadQueue([&](double p) { done = p >= 1.0; });
        for (int i = 0; i < 100000 && !done; ++i) _assets->advance();
        zt::game::G::assets = _assets.get();
        _themes = std::make_unique<zt::game::Themes>(_assets.get());
        _root = std::make_shared<zt::Sprite>();
        stage().addChild(_root);
    }
    ~UiStage() {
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
    // Taps an object a little left of its middle (mirrored halves of a
    // skin meet exactly in the middle).
    void tapOn(const zt::DisplayObject& o) {
        const zt::Rect b = o.getBounds(nullptr);
        tap(b.x + b.width * 0.4f, b.y + b.height / 2);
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

private:
    TempDir _data;
    std::unique_ptr<zt::App> _app;
    std::unique_ptr<zt::AssetManager> _assets;
    std::unique_ptr<zt::game::Themes> _themes;
    std::shared_ptr<zt::Sprite> _root;
    bool _ok = false;
};

}  // namespace zt::test
