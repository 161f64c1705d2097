// Four runs of the real game against the development server, on one data
// folder, checking both sides after each:
//  1. a first start answers a survey: five answers stored and marked sent,
//     the server holds the same questions and option places, 30 coins more,
//     the survey clock holds the run's time;
//  2. a start within three hours reaches the count-down screen, below 03:00:00;
//  3. with the clock set back and the server stopped, a survey is answered
//     offline and its answers stay unsent;
//  4. with the server back, the start-up sends them.
// The server's survey list withdraws the packaged questions and offers ten of
// its own, each with the option "Sometimes" at another place, so the scripts
// know what to tap whatever the draw.
//
// usage: zt-survey-roundtrip ZENTORRA DEVSERVER ASSETS_DIR SCRIPTS_DIR WORK_DIR
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include "DevServerProcess.h"
#include "DriverSupport.h"
#include "G.h"
#include "managers/CoinsManager.h"
#include "managers/SurveySubmissionManager.h"

namespace fs = std::filesystem;
using namespace zt::game;
using zt::e2e::check;

namespace {

// The wall clock of a run in virtual time starts here.
constexpr double kVirtualStart = 1'700'000'000'000.0;
constexpr double kHour = 3'600'000.0;

struct Paths : zt::e2e::RoundTripPaths {
    fs::path data() const { return work / "data"; }
    fs::path content() const { return work / "content.db"; }
};

bool exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) == SQLITE_OK;
    if (!ok) std::printf("sql failed: %s\n", err ? err : "?");
    sqlite3_free(err);
    return ok;
}

// The server's content: the packaged database with every packaged survey
// question withdrawn and ten of its own added.
bool writeServerContent(const Paths& p) {
    std::error_code ec;
    fs::copy_file(p.assets / "db" / "main.db", p.content(), fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::printf("cannot copy the packaged content: %s\n", ec.message().c_str());
        return false;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(p.content().string().c_str(), &db) != SQLITE_OK) return false;
    bool ok = exec(db, "UPDATE surveyQuestions SET enabled = 0, timestamp = '2027-01-01 00:00:00'");
    const char* options[] = {"Sometimes%2CAlways%2CNever", "Always%2CSometimes%2CNever",
                             "Always%2CNever%2CSometimes%7Cextra", "Never%2C%2CAlways%2CSometimes"};
    for (int i = 0; i < 10 && ok; ++i) {
        ok = exec(db, "INSERT INTO surveyQuestions (id, question, otherAnswers, enabled, timestamp) VALUES (" +
                          std::to_string(9001 + i) + ", 'How%20often%20do%20you%20do%20thing%20" +
                          std::to_string(i + 1) + "%3F', '" + options[i % 4] + "', 1, '2027-01-01 00:00:00')");
    }
    sqlite3_close(db);
    return ok;
}

bool play(const Paths& p, const std::string& script, const std::string& server, std::string* output = nullptr) {
    return zt::e2e::play(p, p.data(), script, server, {}, output);
}

// The player's answers (question id -> option place) and how many are sent.
std::map<long long, long long> playerAnswers(const Paths& p, int& sent) {
    std::map<long long, long long> out;
    sent = 0;
    for (const auto& r :
         zt::e2e::readRows(p.data() / "db" / "user.db", "SELECT id, answerID, submitted FROM playedSurveyQuestions")) {
        out[zt::e2e::number(r[0])] = zt::e2e::number(r[1]);
        if (zt::e2e::number(r[2]) == 1) ++sent;
    }
    return out;
}

std::map<long long, long long> serverAnswers(const Paths& p, std::size_t& count) {
    std::map<long long, long long> out;
    auto all = zt::e2e::readRows(p.serverData() / "survey.db", "SELECT questionID, answerID FROM surveyAnswers");
    count = all.size();
    for (const auto& r : all) out[zt::e2e::number(r[0])] = zt::e2e::number(r[1]);
    return out;
}

// Where "Sometimes" stands in question `id`'s options.
long long sometimesPlace(long long id) { return (id - 9001) % 4; }

void checkAnswers(const Paths& p, std::size_t expected, std::size_t expectedSent, const std::string& when) {
    int sent = 0;
    const auto player = playerAnswers(p, sent);
    check(player.size() == expected, when + ": answers stored", std::to_string(player.size()));
    check(static_cast<std::size_t>(sent) == expectedSent, when + ": answers marked sent", std::to_string(sent));
    bool places = true;
    for (const auto& [id, place] : player) places = places && id > 9000 && place == sometimesPlace(id);
    check(places, when + ": each answer is the place of \"Sometimes\" in a server question", "");
    std::size_t count = 0;
    const auto server = serverAnswers(p, count);
    bool same = true;
    for (const auto& [id, place] : server) same = same && player.count(id) && player.at(id) == place;
    check(count == expectedSent && server.size() == expectedSent && same,
          when + ": the server holds the sent answers, once each", std::to_string(count));
}

void readPlayerState(const Paths& p, double& clock, int& coins) {
    G::storageDir = p.data();
    clock = SurveySubmissionManager::getLastSurveyDate();
    coins = CoinsManager::numCoins();
}

}  // namespace

int main(int argc, char** argv) {
    auto args = zt::e2e::roundTripPaths(argc, argv, "zt-survey-roundtrip");
    if (!args) return 2;
    zt::e2e::prepareDriver();
    const Paths p{*args};
    fs::create_directories(p.data());
    fs::create_directories(p.serverData());
    if (!writeServerContent(p)) return 1;

    double clock = 0;
    int coins = 0;
    {
        zt::dev::DevServerProcess server(p.devserver, p.content(), p.serverData());
        check(server.running(), "the development server runs", std::to_string(server.port()));
        if (!server.running()) return 1;

        // 1. A first survey, sent at once.
        if (!play(p, "survey-first-run.txt", server.baseUrl())) return 1;
        checkAnswers(p, 5, 5, "first run");
        readPlayerState(p, clock, coins);
        check(coins == 5030, "the first run pays 30 coins over the first-run 5000", std::to_string(coins));
        check(clock > kVirtualStart && clock < kVirtualStart + 0.1 * kHour, "the survey clock holds the run's time",
              std::to_string(static_cast<long long>(clock - kVirtualStart)) + " ms after the run's start");

        // 2. Within three hours: the count-down. Every run's clock starts at
        // the same instant, so the stored time is set just before it.
        SurveySubmissionManager::changeLastSurveyDate(kVirtualStart - 1000);
        std::string out;
        if (!play(p, "survey-count-down.txt", server.baseUrl(), &out)) return 1;
        std::smatch m;
        const bool found = std::regex_search(out, m, std::regex(R"(the next survey opens in (\d\d):(\d\d):(\d\d))"));
        const int seconds = found ? std::stoi(m[1]) * 3600 + std::stoi(m[2]) * 60 + std::stoi(m[3]) : -1;
        check(found && seconds > 0 && seconds < 3 * 3600, "the count-down reads below 03:00:00",
              found ? m[0].str() : "no count-down");
    }

    // 3. Three hours later by the clock, with the server gone: answered offline.
    G::storageDir = p.data();
    SurveySubmissionManager::changeLastSurveyDate(kVirtualStart - 4 * kHour);
    // Port 9 (discard) has no listener here: every request fails at once.
    if (!play(p, "survey-later-run.txt", "http://127.0.0.1:9")) return 1;
    checkAnswers(p, 10, 5, "offline run");
    readPlayerState(p, clock, coins);
    check(coins == 5060, "the offline survey pays its 30 coins too", std::to_string(coins));

    // 4. The server is back: the start-up sends what is unsent.
    {
        zt::dev::DevServerProcess server(p.devserver, p.content(), p.serverData());
        if (!server.running()) return 1;
        if (!play(p, "survey-start-only.txt", server.baseUrl())) return 1;
    }
    checkAnswers(p, 10, 10, "run with the server back");
    return zt::e2e::exitStatus();
}
