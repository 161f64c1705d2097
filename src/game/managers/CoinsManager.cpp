#include "managers/CoinsManager.h"

#include <cstdint>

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
    if (coins().ensure() == OneRowValue::Ensure::Failed) return;
    // The marker row, not the balance, decides: a balance that fell to 0 is
    // never credited again.
    if (marker().ensure() == OneRowValue::Ensure::Created) addCoins(FIRST_RUN_COINS);
}

std::int32_t CoinsManager::addCoins(std::int32_t amount) { return coins().addClamped(amount); }

std::int32_t CoinsManager::removeCoins(std::int32_t amount) {
    return addCoins(amount == INT32_MIN ? INT32_MAX : -amount);
}

std::int32_t CoinsManager::numCoins() { return coins().intOrDefault(); }

}  // namespace zt::game
