#pragma once
// What the list benchmarks share: a headless 480 x 320 stage on virtual time
// with the game's textures, a data folder of its own, the background and the
// top bar, for the whole run; and a run of the registered benchmarks that
// gives the real time of each (BenchTimes).
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "BenchTimes.h"
#include "G.h"
#include "Themes.h"
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "platform/anim/Juggler.h"
#include "platform/app/App.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "quarn/core/StateGpu.h"

namespace zt::bench {

struct HeadlessStage {
    std::filesystem::path dir;
    std::unique_ptr<zt::App> app;
    std::unique_ptr<zt::AssetManager> assets;
    std::unique_ptr<game::Themes> themes;
    std::shared_ptr<zt::Sprite> root;

    explicit HeadlessStage(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(std::random_device{}()))) {
        using game::G;
        zt::AppOptions o;
        o.width = 480;
        o.height = 320;
        o.dpi = 163;
        o.headless = true;
        o.virtualTime = true;
        o.dataDir = dir / "data";
        o.assetsDir = ZT_BENCH_ASSETS_DIR;
        app = std::make_unique<zt::App>(o);
        app->init();
        G::setScreen(480, 320, 163);
        G::storageDir = dir / "data";
        G::assetsDir = ZT_BENCH_ASSETS_DIR;
        zt::FontRegistry::registerTrueType("MyriadPro-Bold", G::assetsDir / "fonts" / "MyriadPro-Bold.ttf");
        assets = std::make_unique<zt::AssetManager>(1.0f);
        assets->setRoot(G::assetsDir);
        for (const char* f : {"fonts/BitmapFont1", "fonts/BitmapFont2", "main1", "main2"})
            assets->enqueue(std::string("textures/{0}x/") + f);
        bool done = false;
        assets->loadQueue([&](double p) { done = p >= 1.0; });
        for (int i = 0; i < 100000 && !done; ++i) assets->advance();
        G::assets = assets.get();
        themes = std::make_unique<game::Themes>(assets.get());
        auto bg = std::make_shared<zt::Sprite>();
        root = std::make_shared<zt::Sprite>();
        app->stage().addChild(bg);
        app->stage().addChild(root);
        game::BackgroundUnderlay::init(bg.get());
        game::TopBar::init(root.get());
    }
    ~HeadlessStage() {
        game::TopBar::resetForTests();
        game::BackgroundUnderlay::resetForTests();
        app->stage().removeChildren(0, -1, true);
        zt::Stage::drainReleaseQueue();
        zt::Juggler::main().purge();
        game::G::assets = nullptr;
        themes.reset();
        assets.reset();
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    HeadlessStage(const HeadlessStage&) = delete;

    // One frame of the stage and of the juggler.
    void frame() {
        app->stage().advanceFrame();
        zt::Juggler::main().advanceTime(1.0 / 60);
    }
    // Takes a screen off the stage as the screen switcher does.
    void release(const std::shared_ptr<game::quarn::StateGpu>& screen) {
        screen->purge(nullptr);
        root->removeChild(screen.get(), true);
        zt::Stage::drainReleaseQueue();
    }
    HeadlessStage& operator=(const HeadlessStage&) = delete;
};

}  // namespace zt::bench
