#pragma once
// What a play of a question is worth: its points, its coins, its stars text,
// and what a saved stars text says (how many answers, which ranks).
#include <array>
#include <cstdint>
#include <string>

#include "components/other/AnswerGrid.h"

namespace zt::game {

class PlayScore {
public:
    PlayScore() = delete;

    static constexpr std::int32_t ALL_FIVE_BONUS_COINS = 10;

    // The sum of the answers' points, done wide and saturated at the 32-bit
    // range (points are 0 to 100 as the grid reads them; a record made
    // elsewhere cannot wrap the sum around).
    static std::int32_t points(const AnswerList& found);
    // a + b, saturated at the 32-bit range.
    static std::int32_t add(std::int32_t a, std::int32_t b);
    // Points / 10, raised to the next whole number (95 and 100 give 10, 101
    // gives 11); nothing for no points.
    static std::int32_t coinsFor(std::int32_t points);
    // The ranks in list order joined by "," ("3,1,5"); "" for none.
    static std::string starsText(const AnswerList& found);
    // The number of ","-separated entries; 0 for an empty text.
    static std::size_t starEntries(const std::string& stars);
    // The all-five bonus is paid only while the saved stars held fewer than five.
    static bool bonusDue(std::size_t foundNow, const std::string& savedStars) {
        return foundNow >= static_cast<std::size_t>(AnswerGrid::TOP_ANSWERS) &&
               starEntries(savedStars) < static_cast<std::size_t>(AnswerGrid::TOP_ANSWERS);
    }
    // Star k (index k - 1) is lit when an entry reads as the whole number k.
    static std::array<bool, 5> litStars(const std::string& stars);
};

}  // namespace zt::game
