// The packaged content database: the tables and columns the game reads, the
// rows it falls back on, and content that plays well (five top answers in
// descending order summing to at most 100, nine others, separators nowhere in
// the answers, texts stored percent-encoded).
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "support/TestSupport.h"
#include "utils/PercentEncoding.h"

namespace zt::test {
namespace {

using Row = std::map<std::string, std::string>;

// Opens the database afresh for each test, read-only so that no test can alter the packaged file.
class ContentAssets : public ::testing::Test {
protected:
    void SetUp() override {
        const auto path = assetsDir() / "db" / "main.db";
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << path;
    }
    // SQLite accepts a null handle here, and a handle left by a failed open must be closed as
    // well.
    void TearDown() override { sqlite3_close(_db); }

    // Runs one query and returns its rows as text keyed by column name. An SQL error fails the
    // test but still returns an empty list, so callers also check sizes.
    std::vector<Row> rows(const std::string& sql) {
        std::vector<Row> out;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(_db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sql;
        // The statement is null when preparing failed.
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            Row r;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                // The text is copied because SQLite's pointer lasts only until the next step. NULL
                // and an empty string both come out as "".
                r[sqlite3_column_name(st, c)] = t ? t : "";
            }
            out.push_back(std::move(r));
        }
        sqlite3_finalize(st);
        return out;
    }

    static std::vector<std::string> split(const std::string& s, char sep) {
        std::vector<std::string> out;
        std::string item;
        std::stringstream in(s);
        while (std::getline(in, item, sep)) out.push_back(item);
        // getline() drops an empty last item, so it is put back: "a,b," gives three items and ""
        // gives one. The tests need this to notice a stray separator or an empty column.
        if (s.empty() || s.back() == sep) out.push_back("");
        return out;
    }
    // at() throws when the query did not select the column.
    static std::string decoded(const Row& r, const char* col) { return game::PercentEncoding::unescape(r.at(col)); }

    sqlite3* _db = nullptr;
};

TEST_F(ContentAssets, TablesHaveTheColumnsTheGameReads) {
    const std::map<std::string, std::vector<std::string>> tables = {
        {"themes", {"id", "pos", "title", "coinCost", "locked", "enabled", "timestamp"}},
        {"questions",
         {"id", "themeID", "pos", "question", "topFive", "otherAnswers", "coinCost", "locked", "enabled", "timestamp"}},
        {"surveyQuestions", {"id", "question", "otherAnswers", "enabled", "timestamp"}},
    };
    for (const auto& [table, columns] : tables) {
        std::vector<std::string> found;
        // table_info lists columns in table order, so the comparison covers order and extra
        // columns as well as missing ones.
        for (const auto& r : rows("PRAGMA table_info(" + table + ")")) found.push_back(r.at("name"));
        EXPECT_EQ(found, columns) << table;
    }
}

TEST_F(ContentAssets, FallbackCategoryAndQuestionExistAndAreEnabled) {
    EXPECT_EQ(rows("SELECT id FROM themes WHERE id = 28 AND enabled = 1").size(), 1u);
    EXPECT_GE(rows("SELECT id FROM questions WHERE themeID = 28 AND enabled = 1").size(), 1u);
    const auto q = rows("SELECT topFive FROM questions WHERE id = 30 AND enabled = 1");
    ASSERT_EQ(q.size(), 1u);
    // The whole column is decoded before it is split, because its commas are stored encoded.
    EXPECT_EQ(split(decoded(q[0], "topFive"), ',').size(), 5u);
}

TEST_F(ContentAssets, EnoughCategoriesEachOpeningWithOneFreeQuestion) {
    const auto themes = rows("SELECT id, title FROM themes WHERE enabled = 1 ORDER BY pos");
    EXPECT_GE(themes.size(), 12u);
    std::set<std::string> titles;
    for (const auto& t : themes) {
        // Titles are compared decoded, as a player would see them.
        EXPECT_TRUE(titles.insert(decoded(t, "title")).second) << "two categories share a title";
        // One query per category; sorting by pos makes index 0 the opening question.
        const auto qs = rows("SELECT pos, locked FROM questions WHERE enabled = 1 AND themeID = " + t.at("id") +
                             " ORDER BY pos");
        EXPECT_GE(qs.size(), 10u) << decoded(t, "title");
        std::set<std::string> positions;
        for (size_t i = 0; i < qs.size(); ++i) {
            // Only the first question is unlocked, so "0" is expected at index 0 and "1" after it.
            EXPECT_EQ(qs[i].at("locked"), i == 0 ? "0" : "1") << decoded(t, "title") << " question " << i + 1;
            EXPECT_TRUE(positions.insert(qs[i].at("pos")).second) << "each question has its own position";
        }
    }
}

TEST_F(ContentAssets, EveryQuestionHasFiveDescendingTopAnswersAndNineOthers) {
    // Disabled questions are included here, so they must meet the same rules.
    const auto qs = rows("SELECT id, question, topFive, otherAnswers FROM questions");
    ASSERT_GE(qs.size(), 120u);
    std::set<std::string> texts;
    for (const auto& q : qs) {
        const std::string id = "question " + q.at("id");
        texts.insert(decoded(q, "question"));
        const auto top = split(decoded(q, "topFive"), ',');
        ASSERT_EQ(top.size(), 5u) << id;
        // Starting at 101 lets the first score be anything up to 100. Ties pass, as the check is
        // "at most the last": 40, 25, 15, 12, 8 is valid and sums to exactly 100.
        int sum = 0, last = 101;
        std::set<std::string> answers;
        for (const auto& entry : top) {
            const auto parts = split(entry, '|');
            // Fatal, because parts[1] is read below.
            ASSERT_EQ(parts.size(), 2u) << id << ": " << entry;
            ASSERT_FALSE(parts[0].empty()) << id;
            // stoi() throws on text that does not start with a number, which fails the test.
            const int score = std::stoi(parts[1]);
            EXPECT_GT(score, 0) << id;
            EXPECT_LE(score, last) << id << ": scores run in descending order";
            last = score;
            sum += score;
            // Top answers go into the set first, so that the loop over the others can detect a
            // clash.
            answers.insert(parts[0]);
        }
        EXPECT_LE(sum, 100) << id << ": more than the 100 people asked";
        const auto others = split(decoded(q, "otherAnswers"), ',');
        EXPECT_GE(others.size(), 9u) << id;
        for (const auto& o : others) {
            EXPECT_FALSE(o.empty()) << id;
            // A "|" would mean that a score had slipped into a list that carries plain answers.
            EXPECT_EQ(o.find('|'), std::string::npos) << id;
            // The set grows as the loop runs, so an answer repeated among the others fails here
            // too.
            EXPECT_TRUE(answers.insert(o).second) << id << ": '" << o << "' is also a top answer";
        }
    }
    // Repeated texts collapse in the set, so the sizes differ as soon as two questions match.
    EXPECT_EQ(texts.size(), qs.size()) << "question texts are all different (the two-player draws need that)";
}

TEST_F(ContentAssets, SurveyQuestionsOfferFourToSixOptions) {
    const auto qs = rows("SELECT question, otherAnswers FROM surveyQuestions WHERE enabled = 1");
    EXPECT_GE(qs.size(), 30u);
    std::set<std::string> texts;
    for (const auto& q : qs) {
        texts.insert(decoded(q, "question"));
        // Survey options carry no scores; the column is a plain comma-separated list.
        const auto options = split(decoded(q, "otherAnswers"), ',');
        EXPECT_GE(options.size(), 4u) << decoded(q, "question");
        EXPECT_LE(options.size(), 6u) << decoded(q, "question");
        // An empty option points to a doubled or trailing comma, which split() keeps as an item.
        for (const auto& o : options) EXPECT_FALSE(o.empty() || o.find('|') != std::string::npos) << o;
    }
    EXPECT_EQ(texts.size(), qs.size());
}

TEST_F(ContentAssets, TextsArePercentEncodedAndTimestampsReadable) {
    // Checks the form "YYYY-MM-DD HH:MM:SS" and the range of each field, not the calendar: 31
    // February would pass. regex_match() must cover the whole string, so trailing text fails.
    const std::regex stamp(R"(\d{4}-(0[1-9]|1[0-2])-(0[1-9]|[12]\d|3[01]) ([01]\d|2[0-3]):[0-5]\d:[0-5]\d)");
    struct Column {
        const char* table;
        std::vector<const char*> texts;
    };
    // Lists the encoded columns of each table; a new text column has to be added here to be
    // checked.
    const Column columns[] = {{"themes", {"title"}},
                              {"questions", {"question", "topFive", "otherAnswers"}},
                              {"surveyQuestions", {"question", "otherAnswers"}}};
    for (const auto& c : columns)
        for (const auto& r : rows(std::string("SELECT * FROM ") + c.table)) {
            EXPECT_TRUE(std::regex_match(r.at("timestamp"), stamp)) << c.table << " " << r.at("timestamp");
            for (const char* col : c.texts) {
                const std::string& stored = r.at(col);
                // At rest the separators and blanks are encoded; encoding the
                // decoded text again gives the stored text back.
                EXPECT_EQ(stored.find_first_of(" ,|"), std::string::npos) << c.table << "." << col << ": " << stored;
                // The round trip also catches text that was encoded differently from what escape()
                // writes, which the search for raw separators would miss.
                EXPECT_EQ(game::PercentEncoding::escape(game::PercentEncoding::unescape(stored)), stored);
            }
        }
}

}  // namespace
}  // namespace zt::test
