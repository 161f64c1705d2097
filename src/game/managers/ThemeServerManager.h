#pragma once
// Downloads the category list from the content server and merges it into the
// writable content database. Sends no event.
namespace zt::game {

class ThemeServerManager {
public:
    ThemeServerManager() = delete;
    // Starts the category download (the content start-up calls it once).
    static void checkServerForNewThemes();
};

}  // namespace zt::game
