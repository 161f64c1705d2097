/*
 * Builds a player record from a person object of the social network, reading flat members directly
 * and the picture address from a nested object.
 */
#include "dataObjects/FB_PlayerDO.h"

#include <nlohmann/json.hpp>

#include "platform/util/Json.h"

namespace zt::game {

FB_PlayerDO FB_PlayerDO::fromObject(const nlohmann::json& obj) {
    FB_PlayerDO p;
    p.id = zt::json::getString(obj, "id");
    p.first_name = zt::json::getString(obj, "first_name");
    p.last_name = zt::json::getString(obj, "last_name");
    // The address sits at picture.data.url; if either outer object is missing, picture_url stays
    // empty.
    if (const auto* picture = zt::json::member(obj, "picture"))
        if (const auto* data = zt::json::member(*picture, "data")) p.picture_url = zt::json::getString(*data, "url");
    p.rank = zt::json::getInt(obj, "rank");
    p.themeScores = zt::json::getString(obj, "themeScores");
    return p;
}

}  // namespace zt::game
