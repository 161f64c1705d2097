// Online matches between three people, each a run of the real game with its
// own data folder, against one development server with the development
// social backend; the server's store is read after each run:
//  0. Theo asks for a random opponent; nobody else is known, so the match
//     waits with no second player;
//  1. Robin's list gets the waiting match (a "Random Opponent" row); Robin
//     starts a match against Mara and answers set 1;
//  2. Mara answers set 1 (the replay, the winner screen) and chooses set 2
//     with "Rematch";
//  3. Robin watches the results of set 1, plays Mara's set 2 with "Play",
//     then continues the random match from its row.
//
// usage: zt-online-roundtrip ZENTORRA DEVSERVER ASSETS_DIR SCRIPTS_DIR WORK_DIR
#include <fcntl.h>
#include <sqlite3.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DevServerProcess.h"
#include "SettingsDefaults.h"
#include "platform/util/Log.h"
#include "utils/AnswersText.h"
#include "utils/Encode.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace zt::game;

namespace {

int failures = 0;
void check(bool ok, const std::string& what, const std::string& found) {
    std::printf("%s %s (found %s)\n", ok ? "ok  " : "FAIL", what.c_str(), found.c_str());
    if (!ok) ++failures;
}

struct Paths {
    fs::path zentorra, devserver, assets, scripts, work;
    fs::path data(const std::string& who) const { return work / ("data-" + who); }
    fs::path serverData() const { return work / "server"; }
};

const char* const kRobin = "100001";
const char* const kMara = "100002";
const char* const kTheo = "100003";

void writeCast(const Paths& p) {
    fs::create_directories(p.serverData());
    std::ofstream(p.serverData() / "identities.json") << R"([
        {"id": "100001", "first_name": "Robin", "last_name": "Vale", "installed": true},
        {"id": "100002", "first_name": "Mara", "last_name": "Holt", "installed": true},
        {"id": "100003", "first_name": "Theo", "last_name": "Brandt", "installed": true}])";
    std::ofstream(p.serverData() / "friendships.json") << R"([["100001", "100002"]])";
}

int runGame(const Paths& p, const std::string& who, const std::string& script, const std::string& server,
            std::string& output) {
    const fs::path log = p.work / (script + ".log");
    std::vector<std::string> args = {p.zentorra.string(), "--headless", "--virtual-time", "--size", "480x320",
                                     "--dpi", "163", "--data-dir", p.data(who).string(), "--assets",
                                     p.assets.string(), "--script", (p.scripts / script).string(), "--server",
                                     server};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("ZT_SETTING_SOCIALBACKEND=dev");
    env.push_back("ZT_SETTING_DEVIDENTITY=" + who);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.string().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(log);
    std::stringstream s;
    s << in.rdbuf();
    output = s.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool play(const Paths& p, const std::string& who, const std::string& script, const std::string& server) {
    std::string out;
    const int rc = runGame(p, who, script, server, out);
    check(rc == 0, script + " runs to its end", "exit " + std::to_string(rc));
    if (rc != 0) std::printf("%s\n", out.c_str());
    return rc == 0;
}

struct Match {
    bool found = false;
    std::string p1, p2, answers[2][2], score[2][2];
    long long wins[2] = {0, 0}, turn = 0, game = 0;
};

// The match of a pair (player 1 first), as the server stores it.
Match storedMatch(const Paths& p, const std::string& p1, const std::string& p2) {
    Match m;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((p.serverData() / "multiplayer.db").string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return m;
    }
    sqlite3_stmt* st = nullptr;
    const char* sql =
        "SELECT p1ID, p2ID, p1g1Answers, p2g1Answers, p1g2Answers, p2g2Answers, p1g1Score, p2g1Score, p1g2Score, "
        "p2g2Score, p1WinCount, p2WinCount, turn, game FROM matches WHERE p1ID = ?1 AND p2ID = ?2";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
        const std::string a = Encode::encode(p1), b = p2.empty() ? "" : Encode::encode(p2);
        sqlite3_bind_text(st, 1, a.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, b.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) {
            auto text = [&](int c) {
                auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                return std::string(t ? t : "");
            };
            m.found = true;
            m.p1 = text(0);
            m.p2 = text(1);
            m.answers[0][0] = text(2);
            m.answers[1][0] = text(3);
            m.answers[0][1] = text(4);
            m.answers[1][1] = text(5);
            m.score[0][0] = text(6);
            m.score[1][0] = text(7);
            m.score[0][1] = text(8);
            m.score[1][1] = text(9);
            m.wins[0] = sqlite3_column_int64(st, 10);
            m.wins[1] = sqlite3_column_int64(st, 11);
            m.turn = sqlite3_column_int64(st, 12);
            m.game = sqlite3_column_int64(st, 13);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return m;
}

int entries(const std::string& text) { return static_cast<int>(answersText::parse(text).size()); }

// The total of an answers text as the entries give it.
long long totalOf(const std::string& text) {
    long long sum = 0;
    for (const auto& e : answersText::parse(text)) sum += e.score;
    return sum;
}

void checkSet(const Match& m, int player, int set, const std::string& when) {
    const auto& a = m.answers[player - 1][set - 1];
    const std::string name = "p" + std::to_string(player) + "g" + std::to_string(set);
    check(entries(a) == 5, when + ": " + name + " holds five answers", a);
    check(m.score[player - 1][set - 1] == std::to_string(totalOf(a)),
          when + ": " + name + "'s total is the sum of its answers", m.score[player - 1][set - 1]);
}

void checkState(const Match& m, long long turn, long long game, const std::string& when) {
    check(m.found, when + ": the match is stored", m.found ? "yes" : "no");
    check(m.turn == turn && m.game == game, when + ": turn " + std::to_string(turn) + ", set " + std::to_string(game),
          std::to_string(m.turn) + ", " + std::to_string(m.game));
}

void checkWins(const Match& m, int set, const std::string& when) {
    const long long a = std::stoll(m.score[0][set - 1].empty() ? "-1" : m.score[0][set - 1]);
    const long long b = std::stoll(m.score[1][set - 1].empty() ? "-1" : m.score[1][set - 1]);
    const long long expect1 = a > b ? 1 : 0, expect2 = b > a ? 1 : 0;
    check(m.wins[0] >= expect1 && m.wins[1] >= expect2 && m.wins[0] + m.wins[1] <= 2,
          when + ": the win counts follow the totals of set " + std::to_string(set),
          std::to_string(m.wins[0]) + " - " + std::to_string(m.wins[1]));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: zt-online-roundtrip ZENTORRA DEVSERVER ASSETS_DIR SCRIPTS_DIR WORK_DIR\n");
        return 2;
    }
    zt::log::setQuiet(true);
    for (const auto& [key, value] : settingsDefaults())
        if (key == "scramblerKey") Encode::setKey(value);
    Paths p{argv[1], argv[2], argv[3], argv[4], argv[5]};
    fs::remove_all(p.work);
    fs::create_directories(p.work);
    writeCast(p);

    zt::dev::DevServerProcess server(p.devserver, p.assets / "db" / "main.db", p.serverData());
    check(server.running(), "the development server runs", std::to_string(server.port()));
    if (!server.running()) return 1;
    const std::string url = server.baseUrl();

    if (!play(p, kTheo, "online-c-random.txt", url)) return 1;
    auto random = storedMatch(p, kTheo, "");
    checkState(random, 2, 1, "Theo's random match");
    checkSet(random, 1, 1, "Theo's random match");

    if (!play(p, kRobin, "online-a-starts.txt", url)) return 1;
    random = storedMatch(p, kTheo, kRobin);
    check(random.found, "the waiting match was given to Robin", random.found ? "yes" : "no");
    auto m = storedMatch(p, kRobin, kMara);
    checkState(m, 2, 1, "after Robin's set 1");
    checkSet(m, 1, 1, "after Robin's set 1");

    if (!play(p, kMara, "online-b-answers.txt", url)) return 1;
    m = storedMatch(p, kRobin, kMara);
    checkState(m, 1, 2, "after Mara's turn");
    checkSet(m, 2, 1, "after Mara's turn");
    checkSet(m, 2, 2, "after Mara's turn");
    checkWins(m, 1, "after Mara's turn");

    if (!play(p, kRobin, "online-a-continues.txt", url)) return 1;
    m = storedMatch(p, kRobin, kMara);
    checkState(m, 1, 1, "after Robin's set 2");
    checkSet(m, 1, 2, "after Robin's set 2");
    checkWins(m, 2, "after Robin's set 2");
    random = storedMatch(p, kTheo, kRobin);
    checkState(random, 2, 2, "the random match continued");
    checkSet(random, 2, 1, "the random match continued");
    return failures == 0 ? 0 : 1;
}
