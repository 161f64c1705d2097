#pragma once
// Builds the requests of the multiplayer service: HTTP GETs to
// G::MULTIPLAYER_API with their variables in the query; `action` names the
// request. The caller sends the request and listens for its end. Player ids
// are in their scrambled form.
#include <cstdint>
#include <string>

#include "platform/net/HttpRequest.h"

namespace zt::game {

class MultiplayerAPI {
public:
    MultiplayerAPI() = delete;

    // Every submission carries this fixed flag of the build.
    static constexpr const char* IS_IOS_FREE = "true";

    // The player's matches: the empty text when there are none, else JSON
    // whose every value is one match object.
    static zt::HttpRequest getGames(const std::string& playerID);
    // A JSON list whose first element is the match in its current state.
    static zt::HttpRequest getGame(const std::string& gameID);
    // One turn: the sender (`p1ID`) against the opponent (`p2ID`, the empty
    // text for a random one), its answers text and its total.
    static zt::HttpRequest submitScore(const std::string& playerName, const std::string& p1ID,
                                       const std::string& p2ID, const std::string& answers, std::int32_t score);
    // A nudge to the opponent of the match `gameID`.
    static zt::HttpRequest submitNudge(const std::string& playerName, const std::string& gameID,
                                       const std::string& p1ID, const std::string& p2ID);

    // The address with the request's variables in its query.
    static std::string urlOf(const zt::HttpRequest& request);
};

}  // namespace zt::game
