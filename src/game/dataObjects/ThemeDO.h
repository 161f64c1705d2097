#pragma once
// One category of the content.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "quarn/utils/database/DbValue.h"

namespace zt::game {

class ThemeDO {
public:
    ThemeDO() = default;
    ThemeDO(std::int32_t id, std::int32_t pos = 0, std::string title = "", std::int32_t coinCost = 0,
            std::int32_t locked = 0, std::int32_t enabled = 0, std::string timestamp = "");

    // From a database row or a server object: `title` is percent-decoded.
    static ThemeDO fromObject(const DbRow& row);
    static ThemeDO fromObject(const nlohmann::json& obj);
    static ThemeDO clone(const ThemeDO& toClone) { return toClone; }

    bool operator==(const ThemeDO&) const = default;

    std::int32_t id = 0;
    std::int32_t pos = 0;
    std::string title;
    std::int32_t coinCost = 0;
    std::int32_t locked = 0;
    std::int32_t enabled = 0;
    std::string timestamp;
};

}  // namespace zt::game
