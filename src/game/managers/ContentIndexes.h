#pragma once
// The indexes of the content database. The asset build writes them into the
// packaged file, and the start-up adds any that an older writable copy lacks
// (IF NOT EXISTS: creating an index changes no row). Every query the game
// runs on the content finds its rows through one of them or a primary key.
#include <array>

namespace zt::game {

inline constexpr std::array<const char*, 3> kContentIndexes = {
    // A category's questions in order (the question list, the next question).
    "CREATE INDEX IF NOT EXISTS questionsByTheme ON questions (themeID, pos)",
    // The newest question (what the server is asked for what is newer).
    "CREATE INDEX IF NOT EXISTS questionsByTimestamp ON questions (timestamp, id)",
    // The categories in order.
    "CREATE INDEX IF NOT EXISTS themesByPos ON themes (pos, id)",
};

}  // namespace zt::game
