#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "G.h"
#include "Platform.h"
#include "SettingsDefaults.h"
#include "Zentorra.h"
#include "fakes/FakeDeviceServices.h"
#include "components/overlays/ErrorScreen.h"
#include "components/overlays/IntroScreen.h"
#include "gpuStates/InitClass.h"
#include "managers/CoinsManager.h"
#include "managers/GameManager.h"
#include "platform/anim/Juggler.h"
#include "platform/app/App.h"
#include "platform/app/Settings.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Stage.h"
#include "states/ZT_SplashScreen.h"
#include "support/TestSupport.h"
#include "utils/ManagerServices.h"

using namespace zt::game;

struct ScreenCase {
    double w, h, dpi;
    double scale, dpiFactor;
    int textureScale;
};

class ScaleFactors : public ::testing::TestWithParam<ScreenCase> {};

// The layout scale always follows the screen size, also on a 163-dpi screen;
// the texture scale follows the density.
TEST_P(ScaleFactors, FollowTheScreenSizeAndTheDensity) {
    const auto& c = GetParam();
    G::setScreen(c.w, c.h, c.dpi);
    EXPECT_DOUBLE_EQ(G::stageWidth, c.w);
    EXPECT_DOUBLE_EQ(G::stageHeight, c.h);
    EXPECT_NEAR(G::scaleFactor, c.scale, 1e-9);
    EXPECT_NEAR(G::scaleFactorDPI, c.dpiFactor, 1e-9);
    EXPECT_EQ(G::scaleFactorDPIRounded, c.textureScale);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaleFactors,
                         ::testing::Values(ScreenCase{480, 320, 163, 1, 1, 1},
                                           ScreenCase{960, 640, 163, 2, 1, 1},
                                           ScreenCase{960, 640, 326, 2, 2, 2},
                                           ScreenCase{800, 600, 132, 800.0 / 480, 1, 1},
                                           ScreenCase{1136, 640, 326, 2, 2, 2},
                                           ScreenCase{480, 320, 163 * 1.49, 1, 1.49, 1},
                                           ScreenCase{480, 320, 163 * 1.5, 1, 1.5, 2},
                                           ScreenCase{480, 320, 163 * 2.6, 1, 2.6, 2}));

namespace {

// A headless app on virtual time with the built assets and a fresh data folder.
struct StartupFixture : ::testing::Test {
    void SetUp() override {
        zt::AppOptions o;
        o.width = 480;
        o.height = 320;
        o.dpi = 163;
        o.headless = true;
        o.virtualTime = true;
        o.dataDir = data.path();
        o.assetsDir = zt::test::assetsDir();
        app = std::make_unique<zt::App>(o);
        ASSERT_TRUE(app->init());
        zt::Settings::global().setDefaults(settingsDefaults());
        G::storageDir = data.path();
        G::assetsDir = zt::test::assetsDir();
        G::init(zt::Settings::global());
        zt::FontRegistry::registerTrueType("MyriadPro-Bold", zt::test::assetsDir() / "fonts" / "MyriadPro-Bold.ttf");
        auto dev = std::make_unique<zt::test::FakeDeviceServices>();
        device = dev.get();
        Platform::reset();
        Platform::setDevice(std::move(dev));
        Platform::createFromSettings(zt::Settings::global());
        ManagerServices::connectPlatform();
        main = std::make_shared<Zentorra>(*app);
        app->nativeStage().addChild(main);
    }
    void TearDown() override {
        app->nativeStage().removeChildren(0, -1, true);
        app->stage().removeChildren(0, -1, true);
        main.reset();
        zt::Juggler::main().purge();
        Platform::reset();
        G::assets = nullptr;
        app.reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app->runFrame();
    }
    // Runs frames until the GPU root has loaded (at most 15 s); then it, or nullptr.
    InitClass* runUntilLoaded() {
        InitClass* root = nullptr;
        for (int i = 0; i < 900 && !(root && root->loaded()); ++i) {
            frames(1);
            root = main->root();
        }
        return root && root->loaded() ? root : nullptr;
    }

    zt::test::TempDir data;
    std::unique_ptr<zt::App> app;
    std::shared_ptr<Zentorra> main;
    zt::test::FakeDeviceServices* device = nullptr;
};

}  // namespace

TEST_F(StartupFixture, SplashThenManagersThenTheRootThenLoading) {
    frames(2);
    ASSERT_NE(main->splash(), nullptr);
    EXPECT_EQ(G::assets, nullptr);
    EXPECT_FALSE(main->gpuStarted());

    ASSERT_NE(main->splash()->background(), nullptr);
    std::weak_ptr<zt::Texture> lights = main->splash()->background()->texture();

    frames(60);  // one second after the splash: the managers and the asset manager
    ASSERT_NE(G::assets, nullptr);
    EXPECT_FALSE(main->gpuStarted());
    auto* assets = static_cast<zt::AssetManager*>(G::assets);
    EXPECT_TRUE(assets->isPreloading()) << "the asset folders load while nothing moves";

    // Half a second later: the root, under the splash until it has a picture of its own.
    frames(25);
    EXPECT_FALSE(main->gpuStarted());
    for (int i = 0; i < 8 && !main->gpuStarted(); ++i) frames(1);
    ASSERT_TRUE(main->gpuStarted());
    EXPECT_TRUE(std::filesystem::exists(data.path() / "db" / "user.db"));
    EXPECT_TRUE(std::filesystem::exists(data.path() / "db" / "main.db"));
    EXPECT_FALSE(assets->isPreloading());
    EXPECT_TRUE(assets->getTextureAtlas("main1")) << "loaded in the wait";

    // The root still shows its loading screen, if only for its frames.
    InitClass* root = nullptr;
    bool loadingScreenShown = false;
    for (int i = 0; i < 600 && !(root && root->loaded()); ++i) {
        frames(1);
        root = main->root();
        if (root && root->whiteBG() && root->pivloLogo()) loadingScreenShown = true;
    }
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(loadingScreenShown);

    // Loading always ends, and the logo screen goes one frame after 100 %.
    EXPECT_TRUE(root->loaded());
    EXPECT_EQ(main->splash(), nullptr) << "the first screen has replaced the splash";
    EXPECT_TRUE(lights.expired()) << "the splash's picture, handed to the background, is let go once drawn";
    EXPECT_EQ(root->whiteBG(), nullptr);
    EXPECT_EQ(root->pivloLogo(), nullptr);
    EXPECT_EQ(root->loaderBar(), nullptr);
}

TEST_F(StartupFixture, TheSplashIsDrawnOnceAndNotAgainWhileTheStartUpWaits) {
    frames(2);
    ASSERT_NE(main->splash(), nullptr);
    const auto drawn = app->framesDrawn();
    EXPECT_GE(drawn, 1u);
    frames(56);  // the rest of the first wait: the splash stands still
    EXPECT_EQ(app->framesDrawn(), drawn);
    frames(4);  // the managers start
    ASSERT_NE(G::assets, nullptr);
    const auto afterManagers = app->framesDrawn();
    frames(26);  // the second wait
    EXPECT_EQ(app->framesDrawn(), afterManagers);
    EXPECT_LE(afterManagers, drawn + 1);
    frames(4);  // the root replaces the splash
    ASSERT_TRUE(main->gpuStarted());
    EXPECT_GT(app->framesDrawn(), drawn) << "the loading screen is drawn";
}

namespace {
// What a drawn frame shows, told apart by its colours: all but black (an
// empty stage), mostly white (the loading screen) or a picture.
enum class Look { Black, White, Picture };
Look lookOf(SDL_Surface* s) {
    int dark = 0, light = 0;
    const int n = s->w * s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const int r = row[4 * x], g = row[4 * x + 1], b = row[4 * x + 2];
            dark += r < 16 && g < 16 && b < 16;
            light += r > 235 && g > 235 && b > 235;
        }
    }
    if (dark > 0.95 * n) return Look::Black;
    if (light > 0.5 * n) return Look::White;
    return Look::Picture;
}
const char* nameOf(Look l) { return l == Look::Black ? "black" : l == Look::White ? "white" : "picture"; }
}  // namespace

namespace {
// Every frame presented from the launch to the menu's entry, as the player
// sees it, with whether the root had finished loading when it was drawn.
// `leaveLoadToRoot` forgets what the splash's wait loaded as the root is
// created, so the root loads every folder itself (as on a device too slow to
// load them in the wait).
struct Drawn {
    Look look;
    bool loaded;
};
std::vector<Drawn> watchStartUp(StartupFixture& f, bool leaveLoadToRoot, std::string& seen) {
    std::vector<Drawn> drawn;
    int afterLoaded = 0;
    bool forgotten = false;
    for (int i = 0; i < 900 && afterLoaded < 30; ++i) {
        const auto before = f.app->framesDrawn();
        f.frames(1);
        if (leaveLoadToRoot && !forgotten && f.main->root()) {
            static_cast<zt::AssetManager*>(G::assets)->purge();
            forgotten = true;
        }
        const bool loaded = f.main->root() && f.main->root()->loaded();
        if (loaded) ++afterLoaded;
        if (f.app->framesDrawn() == before) continue;
        SDL_Surface* shot = f.app->snapshot();
        if (!shot) break;
        drawn.push_back({lookOf(shot), loaded});
        SDL_FreeSurface(shot);
        seen += std::string(seen.empty() ? "" : ", ") + nameOf(drawn.back().look) +
                (f.main->splash() ? " (splash)" : "");
    }
    return drawn;
}
long countOf(const std::vector<Drawn>& drawn, Look look) {
    return std::count_if(drawn.begin(), drawn.end(), [look](const Drawn& d) { return d.look == look; });
}
}  // namespace

TEST_F(StartupFixture, EachPictureOfTheStartUpShowsForItsWholeTimeOrNotAtAll) {
    std::string seen;
    const auto drawn = watchStartUp(*this, false, seen);
    ASSERT_FALSE(drawn.empty());
    ASSERT_TRUE(drawn.back().loaded) << seen;
    EXPECT_EQ(drawn.front().look, Look::Picture) << "the splash comes first: " << seen;
    EXPECT_EQ(countOf(drawn, Look::Black), 0) << "no empty frame: " << seen;
    // The folders were loaded during the splash's wait: the loading screen
    // has nothing to show and is not shown at all.
    EXPECT_EQ(countOf(drawn, Look::White), 0) << "no loading screen flashes: " << seen;
    EXPECT_EQ(main->splash(), nullptr) << "the menu has replaced the splash";
}

TEST_F(StartupFixture, ALoadingLeftToTheRootShowsTheLoadingScreenUntilItEnds) {
    std::string seen;
    const auto drawn = watchStartUp(*this, true, seen);
    ASSERT_FALSE(drawn.empty());
    ASSERT_TRUE(drawn.back().loaded) << seen;
    EXPECT_EQ(countOf(drawn, Look::Black), 0) << "no empty frame: " << seen;
    // Splash, then the loading screen in one run while the loading lasts,
    // then the first screen.
    const auto firstWhite = std::find_if(drawn.begin(), drawn.end(), [](const Drawn& d) { return d.look == Look::White; });
    ASSERT_NE(firstWhite, drawn.end()) << "the loading screen shows: " << seen;
    EXPECT_NE(firstWhite, drawn.begin()) << "after the splash: " << seen;
    const auto afterWhite =
        std::find_if(firstWhite, drawn.end(), [](const Drawn& d) { return d.look != Look::White; });
    EXPECT_GE(afterWhite - firstWhite, 3) << "at least a frame of loading and the frame after 100 %: " << seen;
    ASSERT_NE(afterWhite, drawn.end()) << seen;
    EXPECT_TRUE(afterWhite->loaded) << "it stays until the first screen is built: " << seen;
    EXPECT_FALSE(std::prev(afterWhite)->loaded) << seen;
    EXPECT_EQ(std::count_if(afterWhite, drawn.end(), [](const Drawn& d) { return d.look == Look::White; }), 0)
        << "shown once: " << seen;
}

TEST_F(StartupFixture, ABrokenPlayerDatabaseIsKeptAsideReplacedAndToldOnce) {
    std::filesystem::create_directories(data.path() / "db");
    std::ofstream(data.path() / "db" / "user.db", std::ios::binary) << std::string(2048, '#');
    ASSERT_NE(runUntilLoaded(), nullptr);
    frames(30);
    EXPECT_EQ(CoinsManager::numCoins(), 5000) << "the new file holds the first-run coins";
    // A new database shows the introduction first; the message follows it,
    // above everything.
    ASSERT_NE(IntroScreen::currentPopup(), nullptr);
    EXPECT_FALSE(ErrorScreen::isShowing());
    IntroScreen::hide();
    frames(60);
    ASSERT_TRUE(ErrorScreen::isShowing()) << "the player is told";
    ASSERT_NE(ErrorScreen::box(), nullptr);
    EXPECT_EQ(ErrorScreen::box()->titleField->text(), GameManager::DATA_LOST_TITLE);
    int kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(data.path() / "db"))
        if (e.path().filename().string().rfind("user.db.broken-", 0) == 0) {
            ++kept;
            EXPECT_EQ(std::filesystem::file_size(e.path()), 2048u) << "kept as it was";
        }
    EXPECT_EQ(kept, 1);
    EXPECT_FALSE(GameManager::takeStartNotice()) << "told once";
}

TEST_F(StartupFixture, AFolderThatCannotHoldTheProgressIsToldOnceAndTheGameGoesOn) {
    // A file stands where the data folder should be: nothing can be saved.
    std::ofstream(data.path() / "db", std::ios::binary) << "not a folder";
    ASSERT_NE(runUntilLoaded(), nullptr);
    frames(30);
    if (IntroScreen::currentPopup()) IntroScreen::hide();
    frames(60);
    ASSERT_TRUE(ErrorScreen::isShowing()) << "the player is told";
    ASSERT_NE(ErrorScreen::box(), nullptr);
    EXPECT_EQ(ErrorScreen::box()->titleField->text(), GameManager::NOT_SAVED_TITLE);
    EXPECT_FALSE(GameManager::takeStartNotice()) << "told once";
    EXPECT_TRUE(std::filesystem::is_regular_file(data.path() / "db")) << "nothing moved";
}

TEST_F(StartupFixture, BackKeyAsksBeforeQuitting) {
    frames(2);
    zt::KeyEvent back;
    back.key = zt::KeyEvent::Key::Back;
    app->keyDown.emit(back);
    EXPECT_TRUE(back.isDefaultPrevented());
    ASSERT_EQ(device->dialogs.size(), 1u);
    EXPECT_EQ(device->dialogs[0].title, "Quit the App");
    EXPECT_EQ(device->dialogs[0].message, "Are you sure you want to do this?");
    device->answerDialog(false);
    frames(1);
    EXPECT_FALSE(app->exiting());

    zt::KeyEvent again;
    again.key = zt::KeyEvent::Key::Back;
    app->keyDown.emit(again);
    device->answerDialog(true);
    frames(1);
    EXPECT_TRUE(app->exiting());
}

TEST_F(StartupFixture, MenuAndSearchKeysDoNothing) {
    frames(2);
    for (auto k : {zt::KeyEvent::Key::Menu, zt::KeyEvent::Key::Search}) {
        zt::KeyEvent e;
        e.key = k;
        app->keyDown.emit(e);
        EXPECT_TRUE(e.isDefaultPrevented());
    }
    EXPECT_TRUE(device->dialogs.empty());
    EXPECT_FALSE(app->exiting());
}

TEST(SplashNotice, FittingStopsAtTheSmallestSize) {
    zt::FontRegistry::registerTrueType("MyriadPro-Bold", zt::test::assetsDir() / "fonts" / "MyriadPro-Bold.ttf");
    zt::TextField tiny(10, 4, "A notice far too long for its box", "MyriadPro-Bold", 40, 0xFFFFFF, true, true);
    ZT_SplashScreen::fitText(tiny, 6);
    EXPECT_FLOAT_EQ(tiny.fontSize(), 6);
}
