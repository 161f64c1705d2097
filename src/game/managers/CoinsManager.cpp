/*
 * Keeps the coin balance and the one-time starting credit as two single-value tables reached
 * through OneRowValue. Adding, removing and reading all go through the same coins() accessor, so
 * no balance is cached here.
 */
#include "managers/CoinsManager.h"

#include <cstdint>

#include "quarn/utils/database/Database.h"
#include "utils/OneRowValue.h"

namespace zt::game {
namespace {
const OneRowValue& coins() {
    static const OneRowValue v("coins", "count", "TEXT", "0");
    return v;
}
const OneRowValue& marker() {
    static const OneRowValue v("initialGiftCoinsReceived", "initialGiftCoinsReceived", "TEXT", "true");
    return v;
}
}  // namespace

void CoinsManager::init() {
    // Without a balance row the marker is not created either, so the credit can still be given at
    // a later start.
    if (coins().ensure() == OneRowValue::Ensure::Failed) return;
    // The marker row, not the balance, decides: a balance that fell to 0 is
    // never credited again. Marker and coins are stored together.
    OneRowValue::together("CoinsManager.init", [](Database& db) {
        switch (marker().ensure(db)) {
            case OneRowValue::Ensure::Existing: return true;
            case OneRowValue::Ensure::Failed: return false;
            // A failed credit returns false, so the marker is not kept without its coins.
            case OneRowValue::Ensure::Created: return addCoins(db, FIRST_RUN_COINS).has_value();
        }
        return false;
    });
}

std::int32_t CoinsManager::addCoins(std::int32_t amount) { return coins().addClamped(amount); }

std::optional<std::int32_t> CoinsManager::addCoins(Database& db, std::int32_t amount) { return coins().add(db, amount); }

std::int32_t CoinsManager::removeCoins(std::int32_t amount) {
    // -INT32_MIN does not fit in 32 bits, so the largest positive amount stands in for it.
    return addCoins(amount == INT32_MIN ? INT32_MAX : -amount);
}

std::int32_t CoinsManager::numCoins() { return coins().intOrDefault(); }

}  // namespace zt::game
