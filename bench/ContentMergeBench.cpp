// Merging a server reply of 10,000 questions into the content database, from
// the reply text to committed rows, against a baseline that parses the same
// reply with the same JSON library and writes its rows with plain prepared
// statements in one transaction. Both run on the schema of the packaged
// content database (read from it, indexes included) and on two paths:
//   insert: every question is new (an empty table);
//   update: every question is stored with an older timestamp, so each is
//           looked up and rewritten.
// Merge and baseline alternate over the repetitions; the median of the
// per-repetition ratios is printed with its goal (at most 1.3 on both paths).
// The files go to an in-memory folder (/dev/shm) when there is one, so that
// the disk's flushes, alike for both, neither hide the merge's own work nor
// swing the figures; ZT_BENCH_DIR names another folder.
//
// Usage: bench_ContentMergeBench [repetitions]
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "G.h"
#include "managers/ContentDownload.h"
#include "managers/QuestionServerManager.h"
#include "platform/util/Log.h"

namespace fs = std::filesystem;
using namespace zt::game;

namespace {

constexpr int kQuestions = 10'000;
constexpr const char* kOld = "2024-03-01 12:00:00";
constexpr const char* kNew = "2024-06-01 12:00:00";
constexpr double kGoal = 1.3;

std::string replyText(const char* timestamp) {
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
                        {"timestamp", timestamp}});
    }
    return list.dump();
}

// The statements that make the packaged content database's tables and
// indexes, read from the packaged file.
std::vector<std::string> packagedSchema() {
    std::vector<std::string> out;
    fs::path file = fs::path(ZT_BENCH_ASSETS_DIR) / "db" / "main.db";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY type DESC", -1, &st,
                           nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    if (out.empty()) {
        std::fprintf(stderr, "cannot read the schema of %s\n", file.string().c_str());
        std::exit(1);
    }
    return out;
}

void exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error ? error : "?");
        std::exit(1);
    }
}

constexpr const char* kInsertSql =
    "INSERT INTO questions (id, themeID, pos, question, topFive, otherAnswers, coinCost, locked, enabled, "
    "timestamp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr const char* kUpdateSql =
    "UPDATE questions SET themeID = ?, pos = ?, question = ?, topFive = ?, otherAnswers = ?, coinCost = ?, "
    "locked = ?, enabled = ?, timestamp = ? WHERE id = ?";

// Binds a record's columns; `idLast` puts the id after the others (UPDATE).
// The texts are bound in place: the parsed reply outlives the statements.
void bindQuestion(sqlite3_stmt* st, const nlohmann::json& q, bool idLast) {
    int col = idLast ? 1 : 2;
    sqlite3_bind_int(st, idLast ? 10 : 1, q["id"].get<int>());
    sqlite3_bind_int(st, col++, q["themeID"].get<int>());
    sqlite3_bind_int(st, col++, q["pos"].get<int>());
    for (auto name : {"question", "topFive", "otherAnswers"}) {
        const auto& s = q[name].get_ref<const std::string&>();
        sqlite3_bind_text(st, col++, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    sqlite3_bind_int(st, col++, q["coinCost"].get<int>());
    sqlite3_bind_int(st, col++, q["locked"].get<int>());
    sqlite3_bind_int(st, col++, q["enabled"].get<int>());
    const auto& ts = q["timestamp"].get_ref<const std::string&>();
    sqlite3_bind_text(st, col, ts.data(), static_cast<int>(ts.size()), SQLITE_STATIC);
}

// A content database with the packaged schema, empty or holding every
// question of `stored`.
void freshContentDb(const fs::path& file, const std::string* stored) {
    fs::remove(file);
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    static const std::vector<std::string> schema = packagedSchema();
    for (const auto& sql : schema) exec(db, sql.c_str());
    if (stored) {
        exec(db, "BEGIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, kInsertSql, -1, &st, nullptr);
        const auto doc = nlohmann::json::parse(*stored);
        for (const auto& q : doc) {
            sqlite3_reset(st);
            bindQuestion(st, q, false);
            sqlite3_step(st);
        }
        sqlite3_finalize(st);
        exec(db, "COMMIT");
    }
    sqlite3_close(db);
}

// Plain prepared statements: parse, then insert each row, or look up its
// timestamp and rewrite it when it differs.
void baseline(const fs::path& file, const std::string& reply, bool update) {
    auto doc = nlohmann::json::parse(reply);
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    exec(db, "BEGIN");
    sqlite3_stmt* write = nullptr;
    sqlite3_stmt* lookup = nullptr;
    sqlite3_prepare_v2(db, update ? kUpdateSql : kInsertSql, -1, &write, nullptr);
    sqlite3_prepare_v2(db, "SELECT timestamp FROM questions WHERE id = ?", -1, &lookup, nullptr);
    for (const auto& q : doc) {
        if (update) {
            sqlite3_reset(lookup);
            sqlite3_bind_int(lookup, 1, q["id"].get<int>());
            if (sqlite3_step(lookup) == SQLITE_ROW &&
                q["timestamp"].get_ref<const std::string&>() ==
                    reinterpret_cast<const char*>(sqlite3_column_text(lookup, 0)))
                continue;
        }
        sqlite3_reset(write);
        bindQuestion(write, q, update);
        sqlite3_step(write);
    }
    sqlite3_finalize(write);
    sqlite3_finalize(lookup);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

void merge(const std::string& reply) {
    std::vector<nlohmann::json> records;
    ContentDownload::parseRecords(reply, records);
    QuestionServerManager::mergeRecords(records);
}

template <typename F>
double secondsFor(F&& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    zt::log::setQuiet(true);
    int repetitions = argc > 1 ? std::max(3, std::atoi(argv[1])) : 11;
    std::error_code ec;
    fs::path root = std::getenv("ZT_BENCH_DIR")         ? fs::path(std::getenv("ZT_BENCH_DIR"))
                    : fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm")
                                                       : fs::temp_directory_path();
    fs::path dir = root / ("zt-merge-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "db");
    G::storageDir = dir;
    const fs::path baseFile = dir / "baseline.db";
    const std::string stored = replyText(kOld), reply = replyText(kNew);

    std::printf("%d questions, files in %s\n", kQuestions, root.string().c_str());
    std::printf("path     merge ms  baseline ms  merge/baseline (median of %d)  min..max   goal\n", repetitions);
    for (bool update : {false, true}) {
        std::vector<double> ratios, merged, base;
        for (int r = 0; r < repetitions; ++r) {
            freshContentDb(baseFile, update ? &stored : nullptr);
            freshContentDb(G::mainDbPath(), update ? &stored : nullptr);
            // Alternate which goes first, so neither always follows the other.
            double b = 0, m = 0;
            if (r % 2) {
                m = secondsFor([&] { merge(reply); });
                b = secondsFor([&] { baseline(baseFile, reply, update); });
            } else {
                b = secondsFor([&] { baseline(baseFile, reply, update); });
                m = secondsFor([&] { merge(reply); });
            }
            merged.push_back(m * 1000);
            base.push_back(b * 1000);
            ratios.push_back(m / b);
        }
        auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
        double ratio = median(ratios);
        std::printf("%-8s %-9.1f %-12.1f %-30.2f %.2f..%.2f  at most %.2f: %s\n", update ? "update" : "insert",
                    median(merged), median(base), ratio, *lo, *hi, kGoal, ratio <= kGoal ? "met" : "NOT MET");
    }
    fs::remove_all(dir, ec);
    return 0;
}
