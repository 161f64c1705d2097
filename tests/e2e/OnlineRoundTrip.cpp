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
#include <filesystem>
#include <fstream>
#include <string>

#include "DevServerProcess.h"
#include "DriverSupport.h"
#include "utils/AnswersText.h"
#include "utils/Encode.h"

namespace fs = std::filesystem;
using namespace zt::game;
using zt::e2e::check;

namespace {

struct Paths : zt::e2e::RoundTripPaths {
    fs::path data(const std::string& who) const { return work / ("data-" + who); }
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

// A run as `who`, signed in through the development social backend.
bool play(const Paths& p, const std::string& who, const std::string& script, const std::string& server) {
    return zt::e2e::play(p, p.data(who), script, server,
                         {"ZT_SETTING_SOCIALBACKEND=dev", "ZT_SETTING_DEVIDENTITY=" + who});
}

struct Match {
    bool found = false;
    std::string p1, p2, answers[2][2], score[2][2];
    long long wins[2] = {0, 0}, turn = 0, game = 0;
};

// The match of a pair (player 1 first), as the server stores it.
Match storedMatch(const Paths& p, const std::string& p1, const std::string& p2) {
    Match m;
    const auto rows = zt::e2e::readRows(
        p.serverData() / "multiplayer.db",
        "SELECT p1ID, p2ID, p1g1Answers, p2g1Answers, p1g2Answers, p2g2Answers, p1g1Score, p2g1Score, p1g2Score, "
        "p2g2Score, p1WinCount, p2WinCount, turn, game FROM matches WHERE p1ID = ?1 AND p2ID = ?2",
        {Encode::encode(p1), p2.empty() ? "" : Encode::encode(p2)});
    if (rows.empty()) return m;
    const auto& r = rows[0];
    m.found = true;
    m.p1 = r[0];
    m.p2 = r[1];
    m.answers[0][0] = r[2];
    m.answers[1][0] = r[3];
    m.answers[0][1] = r[4];
    m.answers[1][1] = r[5];
    m.score[0][0] = r[6];
    m.score[1][0] = r[7];
    m.score[0][1] = r[8];
    m.score[1][1] = r[9];
    m.wins[0] = zt::e2e::number(r[10]);
    m.wins[1] = zt::e2e::number(r[11]);
    m.turn = zt::e2e::number(r[12]);
    m.game = zt::e2e::number(r[13]);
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
    auto args = zt::e2e::roundTripPaths(argc, argv, "zt-online-roundtrip");
    if (!args) return 2;
    zt::e2e::prepareDriver();
    const Paths p{*args};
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
    return zt::e2e::exitStatus();
}
