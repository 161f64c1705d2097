#pragma once
// The multiplayer service: every request is a GET to
// "/appScripts/live/multiplayer/api.php" whose variable `action` names it.
// Matches are kept in "multiplayer.db" in the server's data folder, with the
// player ids in the scrambled form the game sends.
//
//   getGames (playerID): the player's matches as a JSON list of match
//   objects, or the empty text when there are none.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "RouteTable.h"

namespace zt::dev {

class MultiplayerService : public DevService {
public:
    static constexpr const char* PATH = "/appScripts/live/multiplayer/api.php";

    explicit MultiplayerService(std::filesystem::path dataDir);
    void addRoutes(RouteTable& routes) override;

    // Stores a match object (the game's eighteen keys; a missing `id` gets
    // the next free one) in a data folder; returns its id, or -1.
    static long long storeMatch(const std::filesystem::path& dataDir, const nlohmann::json& match);

private:
    using Action = std::function<Reply(const RequestVars&)>;
    Reply getGames(const RequestVars& vars) const;

    std::filesystem::path _db;
    std::map<std::string, Action> _actions;
};

}  // namespace zt::dev
