#pragma once
// The player's total experience, kept scrambled in the player database; the
// rank follows from it.
#include <cstdint>
#include <optional>

namespace zt::game {

class Database;

class XPManager {
public:
    XPManager() = delete;

    // Start-up: makes sure `xp` has its row.
    static void init();
    // Total + amount, never below 0; stored and returned.
    static std::int32_t addXP(std::int32_t addAmount);
    static std::int32_t removeXP(std::int32_t removeAmount);
    // The same on a connection the caller holds open (inside its
    // transaction); nothing when the total could not be read or stored.
    static std::optional<std::int32_t> addXP(Database& db, std::int32_t addAmount);
    // The total, read from the database on every call.
    static std::int32_t totalXP();
    static std::optional<std::int32_t> totalXP(Database& db);
};

}  // namespace zt::game
