#pragma once
// The player's total experience, kept scrambled in the player database; the
// rank follows from it.
#include <cstdint>

namespace zt::game {

class XPManager {
public:
    XPManager() = delete;

    // Start-up: makes sure `xp` has its row.
    static void init();
    // Total + amount, never below 0; stored and returned.
    static std::int32_t addXP(std::int32_t addAmount);
    static std::int32_t removeXP(std::int32_t removeAmount);
    // The total, read from the database on every call.
    static std::int32_t totalXP();
};

}  // namespace zt::game
