/*
 * Checks how the records for questions, themes and players are built from server JSON and from
 * database rows. Both sources go through fromObject, which converts loosely typed members to
 * numbers and decodes percent-encoded texts, so the tests compare whole records made from
 * differently typed input. The last test reads the same rows once as copies and once through a
 * cursor and expects equal records.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "dataObjects/MultiplayerDO.h"
#include "dataObjects/QuestionDO.h"
#include "dataObjects/ThemeDO.h"
#include "quarn/utils/database/Database.h"

namespace zt::game {
namespace {

using nlohmann::json;

TEST(QuestionRecordTest, NumbersAsDecimalTextsGiveTheSameRecordAsNumbers) {
    json numbers = {{"id", 12},          {"themeID", 3}, {"pos", 7},      {"question", "Name%20a%20fruit"},
                    {"topFive", "A%7C40"}, {"otherAnswers", "B%2CC"}, {"coinCost", 0},
                    {"locked", 1},        {"enabled", 1}, {"timestamp", "2024-01-31 10:00:00"}};
    json texts = numbers;
    // dump() turns the number 12 into the text "12", so the two objects differ only in the type of
    // these six members.
    for (auto key : {"id", "themeID", "pos", "coinCost", "locked", "enabled"}) texts[key] = numbers[key].dump();
    QuestionDO a = QuestionDO::fromObject(numbers);
    EXPECT_EQ(a, QuestionDO::fromObject(texts));
    EXPECT_EQ(a.id, 12);
    EXPECT_EQ(a.question, "Name a fruit");
    EXPECT_EQ(a.topFive, "A|40");
    EXPECT_EQ(a.otherAnswers, "B,C");
    EXPECT_EQ(a.timestamp, "2024-01-31 10:00:00");
}

TEST(QuestionRecordTest, ConvertsMembersTheWayNumbersAndTextsConvert) {
    struct Case {
        json value;
        std::int32_t expected;
    } cases[] = {
        {json(12.9), 12},        {json(-3.7), -3},         {json("42"), 42},       {json(" 8 "), 8},
        {json("12.5"), 12},      {json("abc"), 0},         {json(""), 0},          {json(nullptr), 0},
        {json(true), 1},         {json(4294967297.0), 1},  {json("1e3"), 1000},    {json(json::array()), 0},
    };
    // Fractions are cut towards zero, so -3.7 gives -3. Texts are read as numbers first, spaces
    // and exponents included, and what is no number gives 0. Values beyond 32 bits wrap:
    // 4294967297 is 2^32 + 1 and gives 1.
    for (auto& c : cases) {
        EXPECT_EQ(QuestionDO::fromObject(json{{"id", c.value}}).id, c.expected) << c.value.dump();
    }
    QuestionDO empty = QuestionDO::fromObject(json::object());
    EXPECT_EQ(empty, QuestionDO());
    // A score of 0 is a real result, so a question without a score needs a different value, -1.
    EXPECT_EQ(empty.score, -1);
    EXPECT_EQ(empty.stars, "");
}

TEST(QuestionRecordTest, ScoreIsMinusOneOnlyWhenTheMemberIsMissing) {
    EXPECT_EQ(QuestionDO::fromObject(json{{"id", 1}}).score, -1);
    EXPECT_EQ(QuestionDO::fromObject(json{{"score", 0}}).score, 0);
    EXPECT_EQ(QuestionDO::fromObject(json{{"score", "35"}, {"stars", "1,3"}}).stars, "1,3");
}

TEST(QuestionRecordTest, DatabaseRowsConvertLikeServerObjects) {
    DbRow row;
    row.add("id", std::int64_t{5});
    row.add("themeID", std::string("2"));
    row.add("pos", 3.0);
    // %E9 is a single Latin-1 byte, not valid UTF-8 by itself; the decoder has to turn it into the
    // character U+00E9.
    row.add("question", std::string("Caf%E9%3F"));
    // The monostate stands for SQL NULL, which converts to 0 as a JSON null does.
    row.add("enabled", std::monostate{});
    QuestionDO q = QuestionDO::fromObject(row);
    EXPECT_EQ(q.id, 5);
    EXPECT_EQ(q.themeID, 2);
    EXPECT_EQ(q.pos, 3);
    EXPECT_EQ(q.question, "Caf\u00e9?");
    EXPECT_EQ(q.enabled, 0);
    EXPECT_EQ(q.score, -1);
}

TEST(ThemeRecordTest, DecodesTheTitleAndConvertsNumbers) {
    ThemeDO t = ThemeDO::fromObject(json{{"id", "9"}, {"pos", 2}, {"title", "Food%20%26%20Drink"}, {"enabled", 1},
                                         {"timestamp", "2024-02-01 00:00:00"}});
    // The object has no coinCost or locked member, so both are expected as 0.
    EXPECT_EQ(t, ThemeDO(9, 2, "Food & Drink", 0, 0, 1, "2024-02-01 00:00:00"));
    EXPECT_EQ(ThemeDO::clone(t), t);
}

TEST(MultiplayerRecordTest, ClonesShareTheAnswerList) {
    MultiplayerDO a(1, "Ana", nullptr);
    EXPECT_EQ(a.totalScore(), 0);
    // The clone holds the same list, not a copy: one answer added through each player gives b two
    // answers, and a totals 38 + 0. With separate lists b would hold one.
    MultiplayerDO b = MultiplayerDO::clone(a);
    a.addAnswer(AnswerDO(1, "Towel", 38));
    b.addAnswer(AnswerDO(0, "Snow", 0));
    EXPECT_EQ(b.answers->size(), 2u);
    EXPECT_EQ(a.totalScore(), 38);
    MultiplayerDO other(2, "Ben", nullptr);
    EXPECT_TRUE(other.answers->empty()) << "each new player gets its own list";
}

// A question list reads its rows in place; the record must be the one a
// copied row gives, whatever the stored column types.
TEST(QuestionRecordTest, ARowReadInPlaceGivesTheRecordOfTheCopiedRow) {
    // An in-memory database lives only as long as its connection, so the whole test works through
    // this one object.
    Database db(std::filesystem::path(":memory:"));
    ASSERT_TRUE(db.openSync());
    // Columns declared without a type let SQLite keep each value as inserted: '3' stays text, 7.9
    // a real and 42 an integer, even in the question column.
    ASSERT_TRUE(db.exec("CREATE TABLE q (id, themeID, pos, question, topFive, otherAnswers, coinCost, locked, "
                        "enabled, timestamp)"));
    ASSERT_TRUE(db.exec("INSERT INTO q VALUES (12, '3', 7.9, 'Name%20a%20fruit', 'A%7C40', NULL, 'abc', 1, ' 1 ', "
                        "'2024-01-31 10:00:00'), (13, 3, 8, 42, '', 'B%2CC', 0, 0, 1, 20240131)"));
    // The three queries cover a full row, a row lacking most members, and a row with score and
    // stars computed by the query.
    for (const char* sql : {"SELECT * FROM q ORDER BY id", "SELECT id, question, locked FROM q ORDER BY id",
                            "SELECT q.*, 5 AS score, 'x' AS stars FROM q ORDER BY id"}) {
        std::vector<QuestionDO> copied, inPlace;
        for (const auto& row : db.querySync(sql).rows) copied.push_back(QuestionDO::fromObject(row));
        auto read = db.queryEach(sql, {}, [&](const DbCursor& row) { inPlace.push_back(QuestionDO::fromObject(row)); });
        EXPECT_TRUE(read.ok) << sql;
        // Without this size check, two empty lists would compare equal and the test would pass
        // having read nothing.
        ASSERT_EQ(copied.size(), 2u) << sql;
        EXPECT_EQ(inPlace, copied) << sql;
    }
    bool handed = false;
    // The column does not exist, so the statement cannot be prepared: the result reports failure
    // and the callback must not run.
    auto failed = db.queryEach("SELECT nothing FROM q", {}, [&](const DbCursor&) { handed = true; });
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(handed);
    db.dispose();
}

}  // namespace
}  // namespace zt::game
