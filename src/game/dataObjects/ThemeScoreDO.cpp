/*
 * Reads a friend's picture address and category score from a JSON object by member name.
 */
#include "dataObjects/ThemeScoreDO.h"

#include <nlohmann/json.hpp>

#include "platform/util/Json.h"

namespace zt::game {

ThemeScoreDO ThemeScoreDO::fromObject(const nlohmann::json& obj) {
    return ThemeScoreDO(zt::json::getString(obj, "picture_url"), zt::json::getInt(obj, "score"));
}

}  // namespace zt::game
