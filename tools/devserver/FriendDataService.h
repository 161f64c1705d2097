#pragma once
// The friend data: each player's device uploads its scrambled network id,
// rank and category scores; a player's device downloads the entries of its
// friends. Kept in "friendData.db" in the server's data folder.
#include <filesystem>

#include "RouteTable.h"

namespace zt::dev {

class FriendDataService : public DevService {
public:
    explicit FriendDataService(std::filesystem::path dataDir);
    void addRoutes(RouteTable& routes) override;

    // A category-scores text: empty, or "id,score" pairs joined by "|".
    static bool validThemeScores(const std::string& text);

private:
    std::filesystem::path _db;
};

}  // namespace zt::dev
