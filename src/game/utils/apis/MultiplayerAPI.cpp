/*
 * Builds GET requests for the multiplayer service and sends none of them. Each builder lists its
 * variables, starting with the action name, and hands them to one local helper that fixes the
 * address and the method. The variables stay apart from the address until urlOf joins the two into
 * one text.
 */
#include "utils/apis/MultiplayerAPI.h"

#include "G.h"

namespace zt::game {
namespace {
zt::HttpRequest action(zt::UrlVariables vars) { return zt::HttpRequest(G::MULTIPLAYER_API, zt::HttpMethod::GET, vars); }
}  // namespace

zt::HttpRequest MultiplayerAPI::getGames(const std::string& playerID) {
    return action({{"action", "getGames"}, {"playerID", playerID}});
}

zt::HttpRequest MultiplayerAPI::getGame(const std::string& gameID) {
    return action({{"action", "getGame"}, {"gameID", gameID}});
}

zt::HttpRequest MultiplayerAPI::submitScore(const std::string& playerName, const std::string& p1ID,
                                            const std::string& p2ID, const std::string& answers, std::int32_t score) {
    // An empty p2ID is still listed as a variable, so a random opponent is asked for by the empty
    // value, not by a missing key.
    return action({{"action", "submitScore"},
                   {"playerName", playerName},
                   {"p1ID", p1ID},
                   {"p2ID", p2ID},
                   {"answers", answers},
                   {"score", std::to_string(score)},
                   {"isIOSFree", IS_IOS_FREE}});
}

zt::HttpRequest MultiplayerAPI::submitNudge(const std::string& playerName, const std::string& gameID,
                                            const std::string& p1ID, const std::string& p2ID) {
    return action({{"action", "submitNudge"},
                   {"playerName", playerName},
                   {"gameID", gameID},
                   {"p1ID", p1ID},
                   {"p2ID", p2ID},
                   {"isIOSFree", IS_IOS_FREE}});
}

std::string MultiplayerAPI::urlOf(const zt::HttpRequest& request) {
    if (request.variables.empty()) return request.url;
    // An address that already has a query is extended: "x?a=1" takes '&', while plain "x" takes
    // '?'.
    char sep = request.url.find('?') == std::string::npos ? '?' : '&';
    return request.url + sep + request.variables.encode();
}

}  // namespace zt::game
