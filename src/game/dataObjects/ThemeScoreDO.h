#pragma once
// One friend's score on a category, with the friend's picture.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace zt::game {

class ThemeScoreDO {
public:
    ThemeScoreDO() = default;
    ThemeScoreDO(std::string picture_url, std::int32_t score) : picture_url(std::move(picture_url)), score(score) {}

    static ThemeScoreDO fromObject(const nlohmann::json& obj);
    static ThemeScoreDO clone(const ThemeScoreDO& rec) { return rec; }

    bool operator==(const ThemeScoreDO&) const = default;

    std::string picture_url;
    std::int32_t score = 0;
};

}  // namespace zt::game
