/*
 * Routes every call to one value object, built on first use; removing is adding the negated
 * amount.
 */
#include "managers/XPManager.h"

#include <cstdint>

#include "utils/OneRowValue.h"

namespace zt::game {
namespace {
const OneRowValue& xp() {
    static const OneRowValue v("xp", "count", "TEXT", "0");
    return v;
}
}  // namespace

void XPManager::init() { xp().ensure(); }

std::int32_t XPManager::addXP(std::int32_t amount) { return xp().addClamped(amount); }

std::optional<std::int32_t> XPManager::addXP(Database& db, std::int32_t amount) { return xp().add(db, amount); }

// Negating INT32_MIN overflows 32 bits, so INT32_MAX, one less than its true negation, is added
// instead.
std::int32_t XPManager::removeXP(std::int32_t amount) { return addXP(amount == INT32_MIN ? INT32_MAX : -amount); }

std::int32_t XPManager::totalXP() { return xp().intOrDefault(); }

std::optional<std::int32_t> XPManager::totalXP(Database& db) { return xp().readInt(db); }

}  // namespace zt::game
