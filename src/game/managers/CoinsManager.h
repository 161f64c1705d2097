#pragma once
// The player's coin balance, kept scrambled in the player database. A new
// player starts with 5000 coins.
#include <cstdint>
#include <optional>

namespace zt::game {

class Database;

class CoinsManager {
public:
    CoinsManager() = delete;

    static constexpr std::int32_t FIRST_RUN_COINS = 5000;

    // Start-up: makes sure `coins` has its row; when the first-run marker has
    // no row yet, creates it and credits the first-run coins, both in one
    // transaction (an end in between leaves neither).
    static void init();
    // Balance + amount, never below 0; stored and returned.
    static std::int32_t addCoins(std::int32_t addCoinsAmount);
    static std::int32_t removeCoins(std::int32_t removeCoinsAmount);
    // The same on a connection the caller holds open (inside its
    // transaction with the record the coins belong to); nothing when the
    // balance could not be read or stored.
    static std::optional<std::int32_t> addCoins(Database& db, std::int32_t addCoinsAmount);
    // The balance, read from the database on every call.
    static std::int32_t numCoins();
};

}  // namespace zt::game
