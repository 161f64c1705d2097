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

std::int32_t XPManager::removeXP(std::int32_t amount) { return addXP(amount == INT32_MIN ? INT32_MAX : -amount); }

std::int32_t XPManager::totalXP() { return xp().intOrDefault(); }

}  // namespace zt::game
