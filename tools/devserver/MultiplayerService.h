#pragma once
// The multiplayer service: every request is a GET to
// "/appScripts/live/multiplayer/api.php" whose variable `action` names it.
// Matches are kept in "multiplayer.db" in the server's data folder, with the
// player ids in the scrambled form the game sends.
//
// Player ids are checked to be scrambled numbers; a set that a player
// chooses must be one the game can play (newSetRefusal).
//
//   getGames (playerID): the player's matches as a JSON list of match
//   objects, or the empty text when there are none. A match against a
//   random opponent that still waits for one is given to this player.
//   getGame (gameID): a JSON list holding that match; 404 when unknown.
//   submitScore (playerName, p1ID, p2ID, answers, score, isIOSFree): the
//   sender's turn; starts the pair's match when there is none. An empty
//   p2ID asks for a random opponent. 409 out of turn or for other questions
//   than the set's; an identical retry of the last applied submit is 200 and
//   changes nothing.
//   submitNudge (playerName, gameID, p1ID, p2ID, isIOSFree): spends the
//   sender's one nudge while the other player is to move; 409 otherwise.
//
// The cycle of a match (turn: whose move; game: the set in play): a player
// who moves on a set someone else chose answers it and then chooses the
// next set of their own (`game` becomes their number); a player who moves on
// their own set chooses it and the turn passes. The totals are worked out
// from the server's content, never taken from `score`.
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "RouteTable.h"

namespace zt::dev {

class SqliteDb;

class MultiplayerService : public DevService {
public:
    static constexpr const char* PATH = "/appScripts/live/multiplayer/api.php";

    MultiplayerService(std::filesystem::path dataDir, std::filesystem::path contentDb = {});
    void addRoutes(RouteTable& routes) override;

    // Stores a match object (the game's eighteen keys; a missing `id` gets
    // the next free one) in a data folder; returns its id, or -1.
    static long long storeMatch(const std::filesystem::path& dataDir, const nlohmann::json& match);

    // The total of an answers text by the content's top-five points.
    int totalOf(const std::string& answers) const;

    // Whether a player id has the form the game sends: a decimal number (the
    // social network's user id), scrambled.
    static bool isPlayerId(const std::string& id);
    // Why a set that a player chooses is refused, if it is: a set holds
    // exactly the game's number of questions, each once, each an enabled
    // question of the server's content (400); 500 without content to check.
    std::optional<Reply> newSetRefusal(const std::string& answers) const;

private:
    using Action = std::function<Reply(const RequestVars&)>;
    Reply getGames(const RequestVars& vars);
    Reply getGame(const RequestVars& vars);
    Reply submitScore(const RequestVars& vars);
    Reply submitNudge(const RequestVars& vars);
    void rememberPlayer(SqliteDb& db, const std::string& player);
    void giveWaitingMatches(SqliteDb& db, const std::string& player);

    std::filesystem::path _db;
    std::filesystem::path _contentDb;
    std::map<std::string, Action> _actions;
    // The server answers on several threads; a match moves one step at a time.
    std::mutex _lock;
};

}  // namespace zt::dev
