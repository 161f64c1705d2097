#pragma once
// Whether this device has replayed a match's latest finished results since
// the player last answered in it, kept per match in the player database
// (table `OnlinePlayedGames`: `gameID`, `seenResults`). 0: not yet replayed
// (a match's value when first listed); 1: replayed; -1 when the match has no
// row. Every operation opens the database, runs and closes it again.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zt::game {

class OnlinePlayedGamesManager {
public:
    OnlinePlayedGamesManager() = delete;

    // Start-up: creates the table when missing.
    static void init();
    // A row with 0 unless the match has one already.
    static void addGame(std::int64_t gameID);
    // Changes an existing row only; makes none.
    static void setGameResultsSeen(std::int64_t gameID, std::int32_t value);
    // The stored value, or -1 when there is no row (or the read failed).
    static std::int32_t getGameResultsSeen(std::int64_t gameID);
    // A whole list of matches at once: enters each as addGame does and gives
    // each one's value as getGameResultsSeen would, on one connection and in
    // one transaction, so a list of a thousand matches costs one commit.
    static std::unordered_map<std::int64_t, std::int32_t> addGames(const std::vector<std::int64_t>& gameIDs);
};

}  // namespace zt::game
