#pragma once
// Starts a pass-and-play game of five questions for the names given (the name
// entry's "Begin", the winner screen's "Play Again"). When the content cannot
// fill a game the player is told so in the message box and nothing starts.
#include <string>
#include <vector>

namespace zt::game {

class PaPGameStart {
public:
    PaPGameStart() = delete;

    static inline const std::string TOO_FEW_TITLE = "Not enough questions";
    static inline const std::string TOO_FEW_MESSAGE =
        "A game needs 5 different questions, and not enough can be played right now.";

    // True when the game started; false after the message was shown.
    static bool start(const std::vector<std::string>& names);
};

}  // namespace zt::game
