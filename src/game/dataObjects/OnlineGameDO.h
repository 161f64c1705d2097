#pragma once
// One match between two players as the multiplayer service sends it. Player
// ids are in their scrambled wire form.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace zt::game {

class OnlineGameDO {
public:
    OnlineGameDO() = default;
    OnlineGameDO(std::string id, std::string p1ID = "", std::string p2ID = "", std::string p1g1Score = "",
                 std::string p2g1Score = "", std::string p1g2Score = "", std::string p2g2Score = "",
                 std::string p1g1Answers = "", std::string p2g1Answers = "", std::string p1g2Answers = "",
                 std::string p2g2Answers = "", std::int32_t p1WinCount = 0, std::int32_t p2WinCount = 0,
                 std::int32_t p1Nudges = 0, std::int32_t p2Nudges = 0, std::int32_t turn = 0, std::int32_t game = 0,
                 std::string timestamp = "");

    // The eighteen members copied by name; a number sent for a text member
    // becomes its decimal text, a missing or unreadable member its empty value.
    static OnlineGameDO fromObject(const nlohmann::json& obj);
    // One record per value of a parsed reply: the elements of an array in
    // order, or the member values of an object. Anything else gives none.
    static std::vector<OnlineGameDO> fromJSON(const nlohmann::json& reply);
    static OnlineGameDO clone(const OnlineGameDO& rec) { return rec; }

    bool operator==(const OnlineGameDO&) const = default;

    // The integer value of `id` (it keys the seen-results store); none, with
    // a trace line, when the service sent no whole number.
    std::optional<std::int64_t> matchNumber() const;
    // The answers text of a player (1 or 2) on a set (1 or 2): the field
    // "p" + player + "g" + set + "Answers"; the empty text for other numbers.
    const std::string& answersOf(std::int32_t player, std::int32_t set) const;
    // A player's total on a set as a whole number; -1 (not played) for an
    // unreadable field or other numbers.
    std::int32_t scoreOf(std::int32_t player, std::int32_t set) const;
    // Both players have played the set.
    bool setComplete(std::int32_t set) const { return scoreOf(1, set) != -1 && scoreOf(2, set) != -1; }

    std::string id;
    std::string p1ID;
    std::string p2ID;
    std::string p1g1Score;
    std::string p2g1Score;
    std::string p1g2Score;
    std::string p2g2Score;
    std::string p1g1Answers;
    std::string p2g1Answers;
    std::string p1g2Answers;
    std::string p2g2Answers;
    std::int32_t p1WinCount = 0;
    std::int32_t p2WinCount = 0;
    std::int32_t p1Nudges = 0;
    std::int32_t p2Nudges = 0;
    std::int32_t turn = 0;  // 1: player 1 moves, 2: player 2
    std::int32_t game = 0;  // the set in play, 1 or 2
    std::string timestamp;
};

}  // namespace zt::game
