#pragma once
// The development social backend's side on the server: the people ("me") and
// their friends ("me/friends"), with profile pictures served from here.
// People come from "identities.json" in the data folder:
//   [{"id": "100001", "first_name": "Ada", "last_name": "Reed", "installed": true}, ...]
// friendships from "friendships.json": [["100001", "100002"], ...] (both ways).
// Without those files a small built-in cast is used.
#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "RouteTable.h"

namespace zt::dev {

class SocialService : public DevService {
public:
    explicit SocialService(const std::filesystem::path& dataDir);
    void addRoutes(RouteTable& routes) override;

    std::size_t peopleCount() const { return _people.size(); }

private:
    nlohmann::json person(const std::string& id, const std::string& host, bool withInstalled) const;
    void useBuiltInCast();

    std::map<std::string, nlohmann::json> _people;
    std::map<std::string, std::vector<std::string>> _friends;
};

}  // namespace zt::dev
