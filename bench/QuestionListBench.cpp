// Opening the question list of a category of 10,000 questions (built and
// its first frame run on a headless stage with the packaged assets), against
// the same screen over a category of 10 questions in a small database: the
// packaged content and that category alone, the 10,000 questions not stored
// at all. Prints the ratio (goal: at most 3: the rows are built for the
// window only, so what grows with the category is reading it).
#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "ListBenchSupport.h"
#include "gpuStates/singlePlayer/SinglePlayer_QuestionSelect.h"
#include "managers/CoinsManager.h"
#include "managers/GameManager.h"
#include "managers/LevelManager.h"
#include "managers/ThemeManager.h"
#include "managers/XPManager.h"

using namespace zt::game;

namespace {

// Two benchmark cases open the same screen on one shared Scene and differ only in the category id
// they pass. Scene prepares the app, the assets and the rows once; its open method then does one
// full build, frame and release per iteration. RatioReporter notes each case's time while the
// benchmarks run, and main divides the two afterwards, so the ratio exists only once both cases
// have run.
constexpr int kBigCategory = 9001, kSmallCategory = 9002;

// The headless stage with a content database holding both categories, for
// the whole run.
struct Scene : zt::bench::HeadlessStage {
    Scene() : HeadlessStage("zt-list-bench") {
        ThemeManager::init();
        GameManager::init();
        CoinsManager::init();
        XPManager::init();
        LevelManager::init();
        addCategory(kSmallCategory, 10);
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

    // Writes one theme and its questions in a single transaction, so that 10,000 inserts share one
    // commit.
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
            // A stepped statement has to be reset before it takes new bindings; on the first pass
            // this changes nothing.
            sqlite3_reset(st);
            // Ids stay apart while a category has at most 100,000 questions: 9001 gives
            // 900,100,000 to 900,109,999 and 9002 starts at 900,200,000. Both fit in a 32-bit int.
            sqlite3_bind_int(st, 1, id * 100'000 + i);
            sqlite3_bind_int(st, 2, id);
            sqlite3_bind_int(st, 3, i);
            // Every third question is locked, starting with the first: 4 of 10 (0, 3, 6, 9) and
            // 3,334 of 10,000, so both lists have a similar mix.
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
        frame();
        release(screen);
    }
};

// Built on the first call, shared by both cases and destroyed at program exit, after main has
// returned.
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

}  // namespace

int main(int argc, char** argv) {
    zt::bench::BenchTimes times;
    times.runAll(argc, argv);
    times.printRatio("BM_TenThousandQuestions", "10,000 questions / 10 questions", 3);
    return 0;
}
