// The answers text of an online turn: its wire form, reading it back, and
// reading what a broken or hostile opponent may send.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "dataObjects/OnlineGameDO.h"
#include "utils/AnswersText.h"

namespace zt::game {
namespace {

using answersText::Entry;

// An entry is id, answer and score joined by bars, and commas separate entries. A time-out keeps
// its place with an empty answer and 0, as in 7||0, so format and parse undo each other.
TEST(AnswersText, FormatsOneEntryPerQuestionWithBlanksForTimeOuts) {
    std::vector<Entry> entries = {{12, "Tea", 31}, {40, "Bus", 0}, {7, "", 0}};
    EXPECT_EQ(answersText::format(entries), "12|Tea|31,40|Bus|0,7||0");
    EXPECT_EQ(answersText::parse("12|Tea|31,40|Bus|0,7||0"), entries);
    EXPECT_EQ(answersText::format({}), "");
    // Blanks inside answers stay as they are.
    EXPECT_EQ(answersText::parse("5| Hot  tea |3")[0].answer, " Hot  tea ");
}

TEST(AnswersText, ReadsDamagedTextsByPositionWithoutLosingPlaces) {
    struct Case {
        const char* text;
        std::vector<Entry> expected;
    };
    // Every comma yields an entry, so a damaged one cannot shift those after it. The id ends at
    // the first bar and the score starts after the last, which is why 12|Tea|31|9 gives the answer
    // Tea|31 with score 9. An unreadable id becomes empty, an unreadable score 0.
    const Case cases[] = {
        {"", {}},
        {"12", {{12, "", 0}}},                                     // no answer, no score
        {"12|Tea", {{12, "Tea", 0}}},                              // no score
        {"12|Tea|lots", {{12, "Tea", 0}}},                         // unreadable score
        {"12|Tea|", {{12, "Tea", 0}}},
        {"12|Tea|31|9", {{12, "Tea|31", 9}}},                      // an extra field
        {"x|Tea|31,7|Bus|2", {{std::nullopt, "Tea", 31}, {7, "Bus", 2}}},  // an unreadable id keeps its place
        {"|Tea|31", {{std::nullopt, "Tea", 31}}},
        {"12|Tea|31,", {{12, "Tea", 31}, {std::nullopt, "", 0}}},  // a trailing separator
        {",,", {{std::nullopt, "", 0}, {std::nullopt, "", 0}, {std::nullopt, "", 0}}},
        {"99999999999|a|1", {{std::nullopt, "a", 1}}},             // beyond 32 bits
        {"1.5|a|1", {{std::nullopt, "a", 1}}},
        {"3|a|-4", {{3, "a", -4}}},
    };
    for (const auto& c : cases) EXPECT_EQ(answersText::parse(c.text), c.expected) << c.text;
    // The explicit length is needed because the text holds a zero byte, at which a plain literal
    // would end. There is no comma, so one entry must come back.
    std::string bytes("1|\0\xff|2", 7);
    EXPECT_EQ(answersText::parse(bytes).size(), 1u);
}

// The score is the number beside the matching answer and the rank is its place counted from 1:
// Coffee gives 25 and 2. Case matters, and an answer not found scores 0.
TEST(AnswersText, AnAnswerScoresItsTopFivePointsOnlyByExactText) {
    const std::string top = "Tea|31,Coffee|25,Cocoa|12,Soup|8,Milk|5";
    EXPECT_EQ(answersText::topFiveScore(top, "Coffee"), 25);
    EXPECT_EQ(answersText::topFiveRank(top, "Coffee"), 2);
    EXPECT_EQ(answersText::topFiveScore(top, "coffee"), 0);
    EXPECT_EQ(answersText::topFiveScore(top, "Juice"), 0);
    EXPECT_EQ(answersText::topFiveScore(top, ""), 0);
    EXPECT_EQ(answersText::topFiveScore("", "Tea"), 0);
    EXPECT_EQ(answersText::topFiveScore("A|1,B|2,C|3,D|4,E|5,F|6", "F"), 0) << "only five count";
}

TEST(OnlineGameRecord, NumbersSentAsTextOrTextAsNumbersReadTheSame) {
    auto asNumbers = OnlineGameDO::fromObject(nlohmann::json::parse(
        R"({"id": 42, "p1g1Score": 120, "p2g1Score": -1, "p1WinCount": 3, "turn": 2, "game": 1})"));
    auto asText = OnlineGameDO::fromObject(nlohmann::json::parse(
        R"({"id": "42", "p1g1Score": "120", "p2g1Score": "-1", "p1WinCount": "3", "turn": "2", "game": "1"})"));
    EXPECT_EQ(asNumbers, asText);
    EXPECT_EQ(asNumbers.id, "42");
    EXPECT_EQ(asNumbers.matchNumber(), 42);
    EXPECT_EQ(asNumbers.scoreOf(1, 1), 120);
    EXPECT_EQ(asNumbers.scoreOf(2, 1), -1);
    EXPECT_EQ(asNumbers.scoreOf(1, 2), -1) << "an empty score is not played";
    // A match has players 1 and 2 only; another number reads as not played and is no error.
    EXPECT_EQ(asNumbers.scoreOf(3, 1), -1);

    // A null reads like an absent value: empty for text, 0 for a number.
    auto nulls = OnlineGameDO::fromObject(nlohmann::json::parse(R"({"id": "7", "p1g1Answers": null, "turn": null})"));
    EXPECT_EQ(nulls.p1g1Answers, "");
    EXPECT_EQ(nulls.turn, 0);
}

TEST(OnlineGameRecord, AMatchIdThatIsNoNumberHasNoKey) {
    // The whole text must be a number that fits. "4x" is not read as 4, a leading blank is
    // refused, and the last id is too long for 64 bits.
    for (const char* id : {"", "abc", "4x", "1.5", " 3", "99999999999999999999"})
        EXPECT_FALSE(OnlineGameDO(id).matchNumber().has_value()) << id;
    // 0 is a valid number, so callers must test for a value and not for zero.
    EXPECT_EQ(OnlineGameDO("0").matchNumber(), 0);
}

TEST(OnlineGameRecord, AnswersAreFoundByPlayerAndSet) {
    // The four answer texts are passed set by set, player 1 before player 2 in each.
    OnlineGameDO g("1", "a", "b", "1", "2", "3", "4", "p1s1", "p2s1", "p1s2", "p2s2");
    EXPECT_EQ(g.answersOf(1, 1), "p1s1");
    EXPECT_EQ(g.answersOf(2, 1), "p2s1");
    EXPECT_EQ(g.answersOf(1, 2), "p1s2");
    EXPECT_EQ(g.answersOf(2, 2), "p2s2");
    EXPECT_EQ(g.answersOf(0, 2), "");
    EXPECT_TRUE(g.setComplete(2));
    // One player's -1 is enough to make the set incomplete.
    g.p2g2Score = "-1";
    EXPECT_FALSE(g.setComplete(2));
}

}  // namespace
}  // namespace zt::game
