// Opening the question list of a category of 10,000 questions (built and
// its first frame run on a headless stage with the packaged assets), against
// the same screen over a category of 10 questions in a small database: the
// packaged content and that category alone, the 10,000 questions not stored
// at all. Prints the ratio (goal: at most 3: the rows are built for the
// window only, so what grows with the category is reading it).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "G.h"
#include "Themes.h"
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "gpuStates/singlePlayer/SinglePlayer_QuestionSelect.h"
#include "managers/CoinsManager.h"
#include "managers/GameManager.h"
#include "managers/LevelManager.h"
#include "managers/ThemeManager.h"
#include "managers/XPManager.h"
#include "platform/anim/Juggler.h"
#include "platform/app/App.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/util/Log.h"

namespace fs = std::filesystem;
using namespace zt::game;

namespace {

constexpr int kBigCategory = 9001, kSmallCategory = 9002;

// One headless stage with the game's textures and a content database holding
// both categories, for the whole run.
struct Scene {
    fs::path dir = fs::temp_directory_path() / ("zt-list-bench-" + std::to_string(std::random_device{}()));
    std::unique_ptr<zt::App> app;
    std::unique_ptr<zt::AssetManager> assets;
    std::unique_ptr<Themes> themes;
    std::shared_ptr<zt::Sprite> root;

    Scene() {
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
        themes = std::make_unique<Themes>(assets.get());
        ThemeManager::init();
        GameManager::init();
        CoinsManager::init();
        XPManager::init();
        LevelManager::init();
        addCategory(kSmallCategory, 10);
        auto bg = std::make_shared<zt::Sprite>();
        root = std::make_shared<zt::Sprite>();
        app->stage().addChild(bg);
        app->stage().addChild(root);
        BackgroundUnderlay::init(bg.get());
        TopBar::init(root.get());
    }
    ~Scene() {
        TopBar::resetForTests();
        BackgroundUnderlay::resetForTests();
        app->stage().removeChildren(0, -1, true);
        zt::Stage::drainReleaseQueue();
        zt::Juggler::main().purge();
        G::assets = nullptr;
        themes.reset();
        assets.reset();
        app.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The big category stored or not: the baseline runs without it.
    void holdBigCategory(bool hold) {
        if (hold == bigHeld) return;
        if (hold) {
            addCategory(kBigCategory, 10'000);
        } else {
            sqlite3* db = nullptr;
            sqlite3_open(G::mainDbPath().string().c_str(), &db);
            const std::string id = std::to_string(kBigCategory);
            sqlite3_exec(db, ("DELETE FROM questions WHERE themeID = " + id).c_str(), nullptr, nullptr, nullptr);
            sqlite3_exec(db, ("DELETE FROM themes WHERE id = " + id).c_str(), nullptr, nullptr, nullptr);
            sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        bigHeld = hold;
    }
    bool bigHeld = false;

    static void addCategory(int id, int questions) {
        sqlite3* db = nullptr;
        sqlite3_open(G::mainDbPath().string().c_str(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO themes (id, pos, title, coinCost, locked, enabled, timestamp) "
                           "VALUES (?, ?, 'Bench', 0, 0, 1, '2024-01-01 00:00:00')",
                           -1, &st, nullptr);
        sqlite3_bind_int(st, 1, id);
        sqlite3_bind_int(st, 2, id);
        sqlite3_step(st);
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db,
                           "INSERT INTO questions (id, themeID, pos, question, topFive, otherAnswers, coinCost, "
                           "locked, enabled, timestamp) VALUES (?, ?, ?, 'Name%20something%20people%20take%20on%20"
                           "holiday', 'Sun%20cream%7C38', '', 0, ?, 1, '2024-01-01 00:00:00')",
                           -1, &st, nullptr);
        for (int i = 0; i < questions; ++i) {
            sqlite3_reset(st);
            sqlite3_bind_int(st, 1, id * 100'000 + i);
            sqlite3_bind_int(st, 2, id);
            sqlite3_bind_int(st, 3, i);
            sqlite3_bind_int(st, 4, i % 3 == 0 ? 1 : 0);
            sqlite3_step(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    // Builds the list, runs its first frame, releases it.
    void open(int category) {
        SinglePlayer_QuestionSelect::themeDO = ThemeManager::getThemeByID(category);
        auto screen = std::make_shared<SinglePlayer_QuestionSelect>();
        root->addChild(screen);
        app->stage().advanceFrame();
        zt::Juggler::main().advanceTime(1.0 / 60);
        screen->purge(nullptr);
        root->removeChild(screen.get(), true);
        zt::Stage::drainReleaseQueue();
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void BM_Baseline(benchmark::State& state) {
    scene().holdBigCategory(false);
    for (auto _ : state) scene().open(kSmallCategory);
}
void BM_TenThousandQuestions(benchmark::State& state) {
    scene().holdBigCategory(true);
    for (auto _ : state) scene().open(kBigCategory);
}

BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_TenThousandQuestions)->Unit(benchmark::kMillisecond)->MinTime(1.0);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    zt::log::setQuiet(true);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double base = 0, big = 0;
    for (auto& [name, v] : reporter.times) {
        if (name.rfind("BM_Baseline", 0) == 0) base = v;
        if (name.rfind("BM_TenThousandQuestions", 0) == 0) big = v;
    }
    if (base > 0)
        std::printf("10,000 questions / 10 questions = %.2f (goal: at most 3); %.1f ms to open the big category, "
                    "%.2f ms the small one\n",
                    big / base, big, base);
    benchmark::Shutdown();
    return 0;
}
