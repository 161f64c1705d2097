// Entering the online game list with a reply of 1000 matches (the screen
// built, the reply read into the list, every match entered in the
// seen-results store as at a first listing, and a frame run on a headless
// stage with the packaged assets), against the same with 10 matches. Prints
// the ratio (goal: at most 3: the store takes the whole list in one
// transaction and rows are built only in and near the window, so what grows
// with the list is reading the reply). Fails when the list is not built.
#include <sqlite3.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "ListBenchSupport.h"
#include "gpuStates/multiplayer/online/Online_GameList.h"
#include "managers/OnlinePlayedGamesManager.h"
#include "utils/Encode.h"

using namespace zt::game;

namespace {

// A getGames reply: matches of the player (1001) with one friend, half of
// them the player's move.
std::string reply(int matches) {
    auto list = nlohmann::json::array();
    for (int i = 0; i < matches; ++i)
        list.push_back({{"id", std::to_string(1000 + i)}, {"p1ID", Encode::encode("1001")},
                        {"p2ID", Encode::encode("2002")}, {"p1g1Score", "40"}, {"p2g1Score", "-1"},
                        {"p1g2Score", "-1"}, {"p2g2Score", "-1"}, {"p1g1Answers", "1|A|40,2|B|0,3||0,4||0,5||0"},
                        {"p2g1Answers", ""}, {"p1g2Answers", ""}, {"p2g2Answers", ""}, {"p1WinCount", 2},
                        {"p2WinCount", 1}, {"p1Nudges", 1}, {"p2Nudges", 0}, {"turn", 1 + i % 2}, {"game", 1},
                        {"timestamp", "2026-01-01 10:00:00"}});
    return list.dump();
}

// The headless stage with a player database, for the whole run.
struct Scene : zt::bench::HeadlessStage {
    bool roadFailed = false;

    Scene() : HeadlessStage("zt-games-bench") {
        Encode::setKey("benchk123");
        OnlinePlayedGamesManager::init();
    }

    // The store as after a reinstall: every listed match is entered anew.
    void forgetSeenResults() {
        sqlite3* db = nullptr;
        sqlite3_open(G::userDbPath().string().c_str(), &db);
        sqlite3_exec(db, "DELETE FROM OnlinePlayedGames", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    // Builds the list from the reply, runs a frame, releases it.
    void enter(const std::string& body, std::size_t matches) {
        auto screen = std::make_shared<Online_GameList>();
        root->addChild(screen);
        frame();
        screen->buildFromReply(body);
        frame();
        std::size_t built = 0;
        for (const auto& row : screen->rows()) built += row != nullptr;
        if (screen->listed().size() != matches || built == 0) roadFailed = true;
        release(screen);
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void run(benchmark::State& state, int matches) {
    const std::string body = reply(matches);
    for (auto _ : state) {
        state.PauseTiming();
        scene().forgetSeenResults();
        state.ResumeTiming();
        scene().enter(body, std::size_t(matches));
    }
}
void BM_Baseline(benchmark::State& state) { run(state, 10); }
void BM_ThousandMatches(benchmark::State& state) { run(state, 1000); }

BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ThousandMatches)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    zt::bench::BenchTimes times;
    times.runAll(argc, argv);
    times.printRatio("BM_ThousandMatches", "1000 matches / 10 matches", 3);
    if (!scene().roadFailed) return 0;
    std::printf("the game list was not built from the reply\n");
    return 1;
}
