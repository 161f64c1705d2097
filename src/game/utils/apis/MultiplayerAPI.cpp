#include "utils/apis/MultiplayerAPI.h"

#include "G.h"

namespace zt::game {

zt::HttpRequest MultiplayerAPI::getGames(const std::string& playerID) {
    return zt::HttpRequest(G::MULTIPLAYER_API, zt::HttpMethod::GET,
                           zt::UrlVariables{{"action", "getGames"}, {"playerID", playerID}});
}

std::string MultiplayerAPI::urlOf(const zt::HttpRequest& request) {
    if (request.variables.empty()) return request.url;
    char sep = request.url.find('?') == std::string::npos ? '?' : '&';
    return request.url + sep + request.variables.encode();
}

}  // namespace zt::game
