#pragma once
// One person of the social network: the network's own members, plus the rank
// and category scores merged in later from the friend data. The all-default
// record stands for a person not chosen yet (the random opponent).
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace zt::game {

class FB_PlayerDO {
public:
    FB_PlayerDO() = default;
    FB_PlayerDO(std::string id, std::string first_name = "", std::string last_name = "", std::string picture_url = "",
                std::int32_t rank = 0, std::string themeScores = "")
        : id(std::move(id)), first_name(std::move(first_name)), last_name(std::move(last_name)),
          picture_url(std::move(picture_url)), rank(rank), themeScores(std::move(themeScores)) {}

    // From a person object of the network's answers. A member that is missing
    // or of another kind gives its empty value (a person without a picture
    // has an empty picture address).
    static FB_PlayerDO fromObject(const nlohmann::json& obj);
    static FB_PlayerDO clone(const FB_PlayerDO& rec) { return rec; }

    bool operator==(const FB_PlayerDO&) const = default;

    std::string id;  // plain; scrambled before it travels to the game's servers
    std::string first_name;
    std::string last_name;
    std::string picture_url;
    std::int32_t rank = 0;
    std::string themeScores;
};

}  // namespace zt::game
