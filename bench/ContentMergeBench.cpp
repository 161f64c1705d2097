// Merging a server reply of 10,000 questions into the content database, from
// the reply text to committed rows, against a baseline that parses the same
// reply with the same JSON library and inserts its rows with plain prepared
// statements in one transaction. Prints the ratio (goal: at most 1.5).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "G.h"
#include "managers/ContentDownload.h"
#include "managers/QuestionServerManager.h"
#include "platform/util/Log.h"

namespace fs = std::filesystem;
using namespace zt::game;

namespace {

constexpr int kQuestions = 10'000;

const std::string& replyText() {
    static const std::string text = [] {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 1; i <= kQuestions; ++i) {
            list.push_back({{"id", i},
                            {"themeID", 1 + i % 12},
                            {"pos", i},
                            {"question", "Name%20something%20people%20take%20on%20holiday%20number%20" + std::to_string(i)},
                            {"topFive", "Sun%20cream%7C38%2CTowel%7C22%2CBook%7C15%2CHat%7C9%2CCamera%7C6"},
                            {"otherAnswers", "Umbrella%2CSnow%20boots%2CKettle%2CPiano%2CLadder%2CCaf%E9"},
                            {"coinCost", 0},
                            {"locked", 0},
                            {"enabled", 1},
                            {"timestamp", "2024-03-01 12:00:00"}});
        }
        return list.dump();
    }();
    return text;
}

fs::path benchDir() {
    static fs::path dir = [] {
        auto d = fs::temp_directory_path() / ("zt-merge-bench-" + std::to_string(std::random_device{}()));
        fs::create_directories(d / "db");
        return d;
    }();
    return dir;
}

void freshContentDb(const fs::path& file) {
    fs::remove(file);
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE questions (id INTEGER PRIMARY KEY, themeID INTEGER, pos INTEGER, question TEXT, "
                 "topFive TEXT, otherAnswers TEXT, coinCost INTEGER, locked INTEGER, enabled INTEGER, "
                 "timestamp TEXT)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void BM_Baseline(benchmark::State& state) {
    fs::path file = benchDir() / "baseline.db";
    for (auto _ : state) {
        state.PauseTiming();
        freshContentDb(file);
        state.ResumeTiming();
        auto doc = nlohmann::json::parse(replyText());
        sqlite3* db = nullptr;
        sqlite3_open(file.string().c_str(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO questions (id, themeID, pos, question, topFive, otherAnswers, coinCost, "
                           "locked, enabled, timestamp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &st, nullptr);
        for (const auto& q : doc) {
            sqlite3_reset(st);
            sqlite3_bind_int(st, 1, q["id"].get<int>());
            sqlite3_bind_int(st, 2, q["themeID"].get<int>());
            sqlite3_bind_int(st, 3, q["pos"].get<int>());
            int col = 4;
            for (auto name : {"question", "topFive", "otherAnswers"}) {
                const auto& s = q[name].get_ref<const std::string&>();
                sqlite3_bind_text(st, col++, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
            sqlite3_bind_int(st, 7, q["coinCost"].get<int>());
            sqlite3_bind_int(st, 8, q["locked"].get<int>());
            sqlite3_bind_int(st, 9, q["enabled"].get<int>());
            const auto& ts = q["timestamp"].get_ref<const std::string&>();
            sqlite3_bind_text(st, 10, ts.data(), static_cast<int>(ts.size()), SQLITE_TRANSIENT);
            sqlite3_step(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}

void BM_ContentMerge(benchmark::State& state) {
    G::storageDir = benchDir();
    for (auto _ : state) {
        state.PauseTiming();
        freshContentDb(G::mainDbPath());
        state.ResumeTiming();
        std::vector<nlohmann::json> records;
        ContentDownload::parseRecords(replyText(), records);
        QuestionServerManager::mergeRecords(records);
    }
}

BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ContentMerge)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps the mean time of each run to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            times[r.benchmark_name()] = r.GetAdjustedRealTime();
            cpuTimes[r.benchmark_name()] = r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::map<std::string, double> cpuTimes;
};

}  // namespace

int main(int argc, char** argv) {
    zt::log::setQuiet(true);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [](std::map<std::string, double>& t) {
        double base = 0, merge = 0;
        for (auto& [name, v] : t) {
            if (name.rfind("BM_Baseline", 0) == 0) base = v;
            if (name.rfind("BM_ContentMerge", 0) == 0) merge = v;
        }
        return base > 0 ? merge / base : 0.0;
    };
    if (ratio(reporter.times) > 0)
        std::printf("content merge / baseline = %.2f real time, %.2f CPU time (goal: at most 1.5)\n",
                    ratio(reporter.times), ratio(reporter.cpuTimes));
    std::error_code ec;
    fs::remove_all(benchDir(), ec);
    benchmark::Shutdown();
    return 0;
}
