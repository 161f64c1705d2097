#pragma once
// The player's coin balance, kept scrambled in the player database. A new
// player starts with 5000 coins.
#include <cstdint>

namespace zt::game {

class CoinsManager {
public:
    CoinsManager() = delete;

    static constexpr std::int32_t FIRST_RUN_COINS = 5000;

    // Start-up: makes sure `coins` has its row; when the first-run marker has
    // no row yet, creates it and credits the first-run coins.
    static void init();
    // Balance + amount, never below 0; stored and returned.
    static std::int32_t addCoins(std::int32_t addCoinsAmount);
    static std::int32_t removeCoins(std::int32_t removeCoinsAmount);
    // The balance, read from the database on every call.
    static std::int32_t numCoins();
};

}  // namespace zt::game
