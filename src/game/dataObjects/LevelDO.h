#pragma once
// One rank of the table the player climbs by experience points.
#include <cstdint>
#include <string>

namespace zt::game {

class LevelDO {
public:
    LevelDO() = default;
    LevelDO(std::int32_t level, std::string name, std::int32_t minXP, std::int32_t maxXP, std::int32_t bonusCoins)
        : level(level), name(std::move(name)), minXP(minXP), maxXP(maxXP), bonusCoins(bonusCoins) {}

    bool operator==(const LevelDO&) const = default;

    std::int32_t level = 0;   // 1 to 36
    std::string name;         // mixed case; the user bar upper-cases it
    std::int32_t minXP = 0;   // lowest total holding this rank
    std::int32_t maxXP = 0;   // highest total, inclusive; 0 on the last rank (no bound)
    std::int32_t bonusCoins = 0;
};

}  // namespace zt::game
