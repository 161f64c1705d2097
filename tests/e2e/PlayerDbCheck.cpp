// Reads a player database after an end-to-end run and checks what a play
// left there. Usage: zt-playerdb-check DATA_DIR CHECK...
//   played=ID:SCORE:STARS   the saved play of question ID
//   coins=N                 the coin balance
//   unlocked=ID             question ID carries the player's unlock
// Prints what it found; exits 1 when a check fails.
#include <cstdio>
#include <string>
#include <vector>

#include "DriverSupport.h"
#include "G.h"
#include "managers/CoinsManager.h"
#include "managers/GameManager.h"

using namespace zt::game;
using zt::e2e::check;


int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zt-playerdb-check DATA_DIR CHECK...\n");
        return 2;
    }
    zt::e2e::prepareDriver();
    G::storageDir = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto eq = arg.find('=');
        const std::string key = arg.substr(0, eq), value = eq == std::string::npos ? "" : arg.substr(eq + 1);
        if (key == "played") {
            // ID:SCORE:STARS; the stars text may hold commas but no colon.
            const auto first = value.find(':'), second = value.find(':', first + 1);
            if (first == std::string::npos || second == std::string::npos) {
                check(false, arg, "a check without ID:SCORE:STARS");
                continue;
            }
            std::vector<QuestionDO> one{QuestionDO(std::stoi(value.substr(0, first)))};
            GameManager::getPlayedQuestionScores(one);
            const std::string found = std::to_string(one[0].score) + ":" + one[0].stars;
            check(found == value.substr(first + 1), arg, found);
        } else if (key == "coins") {
            const int coins = CoinsManager::numCoins();
            check(std::to_string(coins) == value, arg, std::to_string(coins));
        } else if (key == "unlocked") {
            bool open = false;
            for (const auto& q : GameManager::getAllUnlockedQuestions())
                if (std::to_string(q.id) == value && q.locked == 0) open = true;
            check(open, arg, open ? "open" : "no unlock");
        } else {
            check(false, arg, "an unknown check");
        }
    }
    return zt::e2e::exitStatus();
}
