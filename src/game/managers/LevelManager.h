#pragma once
// The 36 ranks, the player's current one, their bonuses, and the friend-data
// upload (network id, rank, category scores) that friends' copies of the game
// read back.
//
// Every rank passed pays its bonus exactly once, whenever the player leaves
// or the game ends: the highest rank paid is stored in the player database
// in the same transaction as the bonus, the level-up celebration pays
// through it, and a start (or a user bar leaving the stage) settles every
// rank the stored experience has reached and that is not paid yet.
#include <cstdint>
#include <string>
#include <vector>

#include <optional>

#include "dataObjects/LevelDO.h"

namespace zt::game {

class LevelManager {
public:
    LevelManager() = delete;

    // Start-up: builds the table, before anything asks for a rank, then
    // settles the ranks not paid yet. A player database without the record
    // of the ranks paid (a new player, or one from before the record) counts
    // the current rank as paid.
    static void init();
    // The whole table in level order (built on first use if init has not run).
    static const std::vector<LevelDO>& levels();
    // The rank the experience total holds now, computed on every call.
    static LevelDO currentLevel();
    // The rank for a given total (the same rule).
    static LevelDO levelForXP(std::int32_t totalXP);
    // The rank after `level` (found by its level number), uploading the
    // friend data with it; the last rank gives itself and uploads nothing.
    static LevelDO getNextLevel(const LevelDO& level);
    // Uploads the friend data with this rank; nothing without a stored id.
    static void saveDataToServer(const LevelDO& level);

    // The highest rank whose bonus was paid; 0 when not recorded (or the
    // record is unreadable), nothing when it could not be read.
    static std::optional<std::int32_t> rankPaid();
    // Pays the bonus of every rank up to `level` not paid yet, recording the
    // highest in the same transaction; without a record it pays `level`
    // alone. Returns the coins paid (0 when all were paid or it failed).
    static std::int32_t payRanksUpTo(std::int32_t level);
    // Pays every rank the stored experience has reached and not paid yet,
    // and uploads the rank reached when it paid any; without a record it
    // records the current rank and pays nothing. Returns the coins paid.
    static std::int32_t settleRanks();
    // "id,score|id,score..." for every category, disabled ones included, in
    // position order; empty when there is none.
    static std::string themeScoresText();
};

}  // namespace zt::game
