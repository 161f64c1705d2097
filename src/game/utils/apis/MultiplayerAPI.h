#pragma once
// Builds the requests of the multiplayer service: HTTP GETs to
// G::MULTIPLAYER_API with their variables in the query; `action` names the
// request. The caller sends the request and listens for its end.
#include <string>

#include "platform/net/HttpRequest.h"

namespace zt::game {

class MultiplayerAPI {
public:
    MultiplayerAPI() = delete;

    // The player's matches: the empty text when there are none, else JSON
    // whose every value is one match object. `playerID` is scrambled.
    static zt::HttpRequest getGames(const std::string& playerID);

    // The address with the request's variables in its query.
    static std::string urlOf(const zt::HttpRequest& request);
};

}  // namespace zt::game
