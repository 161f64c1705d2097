/*
 * Turns replies of the multiplayer service into match records and answers questions about them by
 * player and set. fromJSON walks the reply and hands its objects to fromObject, which copies
 * members by name. Scores and the id stay text in the record and are parsed at each call of
 * scoreOf and matchNumber, so an unreadable value does no harm until it is asked for, and then
 * gives -1 or no value.
 */
#include "dataObjects/OnlineGameDO.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/util/Json.h"
#include "platform/util/Log.h"

namespace zt::game {

OnlineGameDO::OnlineGameDO(std::string id, std::string p1ID, std::string p2ID, std::string p1g1Score,
                           std::string p2g1Score, std::string p1g2Score, std::string p2g2Score,
                           std::string p1g1Answers, std::string p2g1Answers, std::string p1g2Answers,
                           std::string p2g2Answers, std::int32_t p1WinCount, std::int32_t p2WinCount,
                           std::int32_t p1Nudges, std::int32_t p2Nudges, std::int32_t turn, std::int32_t game,
                           std::string timestamp)
    : id(std::move(id)), p1ID(std::move(p1ID)), p2ID(std::move(p2ID)), p1g1Score(std::move(p1g1Score)),
      p2g1Score(std::move(p2g1Score)), p1g2Score(std::move(p1g2Score)), p2g2Score(std::move(p2g2Score)),
      p1g1Answers(std::move(p1g1Answers)), p2g1Answers(std::move(p2g1Answers)), p1g2Answers(std::move(p1g2Answers)),
      p2g2Answers(std::move(p2g2Answers)), p1WinCount(p1WinCount), p2WinCount(p2WinCount), p1Nudges(p1Nudges),
      p2Nudges(p2Nudges), turn(turn), game(game), timestamp(std::move(timestamp)) {}

OnlineGameDO OnlineGameDO::fromObject(const nlohmann::json& obj) {
    using zt::json::getInt;
    using zt::json::getString;
    // Starts from the all-default record, so a member left out of the copying below would stay
    // empty or 0 without any error.
    OnlineGameDO g;
    g.id = getString(obj, "id");
    g.p1ID = getString(obj, "p1ID");
    g.p2ID = getString(obj, "p2ID");
    g.p1g1Score = getString(obj, "p1g1Score");
    g.p2g1Score = getString(obj, "p2g1Score");
    g.p1g2Score = getString(obj, "p1g2Score");
    g.p2g2Score = getString(obj, "p2g2Score");
    g.p1g1Answers = getString(obj, "p1g1Answers");
    g.p2g1Answers = getString(obj, "p2g1Answers");
    g.p1g2Answers = getString(obj, "p1g2Answers");
    g.p2g2Answers = getString(obj, "p2g2Answers");
    g.p1WinCount = getInt(obj, "p1WinCount");
    g.p2WinCount = getInt(obj, "p2WinCount");
    g.p1Nudges = getInt(obj, "p1Nudges");
    g.p2Nudges = getInt(obj, "p2Nudges");
    g.turn = getInt(obj, "turn");
    g.game = getInt(obj, "game");
    g.timestamp = getString(obj, "timestamp");
    return g;
}

std::optional<std::int64_t> OnlineGameDO::matchNumber() const {
    std::int64_t value = 0;
    // from_chars stops at the first character that does not fit, so \"12a\" parses as 12 with end
    // on the \"a\"; comparing end with the end of the text rejects it. A number too large for 64
    // bits is reported through ec.
    auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
    if (id.empty() || ec != std::errc() || end != id.data() + id.size()) {
        ZT_TRACE("OnlineGameDO.matchNumber", "a match id that is no whole number: \"", id, "\"");
        return std::nullopt;
    }
    return value;
}

const std::string& OnlineGameDO::answersOf(std::int32_t player, std::int32_t set) const {
    // Static because the method returns a reference, which must still be valid after the call. The
    // references to the answer fields, by contrast, live only as long as this record.
    static const std::string none;
    if (player == 1 && set == 1) return p1g1Answers;
    if (player == 2 && set == 1) return p2g1Answers;
    if (player == 1 && set == 2) return p1g2Answers;
    if (player == 2 && set == 2) return p2g2Answers;
    return none;
}

std::int32_t OnlineGameDO::scoreOf(std::int32_t player, std::int32_t set) const {
    const std::string* field = nullptr;
    if (player == 1 && set == 1) field = &p1g1Score;
    if (player == 2 && set == 1) field = &p2g1Score;
    if (player == 1 && set == 2) field = &p1g2Score;
    if (player == 2 && set == 2) field = &p2g2Score;
    if (!field) return -1;
    // Empty or unreadable text becomes -1, which setComplete takes as not played. A score of \"0\"
    // is a played set, so -1 must not be replaced by 0 here.
    return zt::json::parseInt(*field).value_or(-1);
}

std::vector<OnlineGameDO> OnlineGameDO::fromJSON(const nlohmann::json& reply) {
    std::vector<OnlineGameDO> games;
    if (!reply.is_array() && !reply.is_object()) {
        ZT_TRACE("OnlineGameDO.fromJSON", "the reply is neither a list nor an object; no matches");
        return games;
    }
    // Iterating a JSON object visits its member values, so a list and an object keyed by anything
    // give the same kind of result; the keys are dropped.
    for (const auto& value : reply) {
        if (!value.is_object()) {
            ZT_TRACE("OnlineGameDO.fromJSON", "a value of the reply is not a match object; skipped");
            // One bad value costs just itself; the matches after it are still read.
            continue;
        }
        games.push_back(fromObject(value));
    }
    return games;
}

}  // namespace zt::game
