#pragma once
// The 36 ranks, the player's current one, and the friend-data upload (network
// id, rank, category scores) that friends' copies of the game read back.
#include <string>
#include <vector>

#include "dataObjects/LevelDO.h"

namespace zt::game {

class LevelManager {
public:
    LevelManager() = delete;

    // Start-up: builds the table, before anything asks for a rank.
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
    // "id,score|id,score..." for every category, disabled ones included, in
    // position order; empty when there is none.
    static std::string themeScoresText();
};

}  // namespace zt::game
