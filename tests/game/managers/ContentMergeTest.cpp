// The merge rules of the packaged content and of server replies, and the
// transaction with a savepoint per record.
#include <nlohmann/json.hpp>

#include "game/data/DataFixture.h"
#include "managers/ContentMerge.h"
#include "managers/QuestionManager.h"
#include "managers/QuestionServerManager.h"
#include "platform/util/Log.h"
#include "platform/util/Text.h"
#include "utils/ContentTextLimits.h"
#include "utils/PercentEncoding.h"
#include "utils/ObjectMembers.h"

namespace zt::game::test {
namespace {

using Action = ContentMerge::Action;

// Checks packagedRule, which compares the two timestamps as moments in time. Without a stored row
// the answer is Insert, whatever the packaged text looks like. With one, only a packaged moment
// strictly after the stored one gives Update, so 2024-01-31 23:59:59 loses to 2024-02-01 00:00:00.
// A timestamp that cannot be read on either side leaves the stored row alone.
TEST(ContentMergeRulesTest, PackagedRecordsWinOnlyWithAStrictlyLaterMoment) {
    struct Case {
        // An empty optional means that no row is stored, which differs from a row whose timestamp
        // is unreadable: the first is inserted, the second skipped.
        std::optional<std::string> stored;
        std::string packaged;
        Action expected;
    } cases[] = {
        {std::nullopt, "2024-01-01 00:00:00", Action::Insert},
        {"2024-01-01 00:00:00", "2024-01-01 00:00:01", Action::Update},
        {"2024-01-01 00:00:00", "2024-01-01 00:00:00", Action::Skip},
        {"2024-02-01 00:00:00", "2024-01-31 23:59:59", Action::Skip},
        {"2024-01-01 00:00:00", "2024-02-01", Action::Skip},  // no time part: never later
        {"garbage", "2024-02-01 00:00:00", Action::Skip},
        {std::nullopt, "garbage", Action::Insert},
    };
    for (auto& c : cases)
        EXPECT_EQ(ContentMerge::packagedRule(c.stored, c.packaged), c.expected)
            << c.stored.value_or("<no row>") << " vs " << c.packaged;
}

// Checks serverRule, which asks only whether the two timestamp texts differ, not which is later. A
// reply dated 2024-01-01 therefore replaces a row dated 2024-03-01, so the server can also take a
// record back to an older state.
TEST(ContentMergeRulesTest, ServerRecordsWinWithAnyOtherTimestampText) {
    struct Case {
        // Kept apart from the stored timestamp because the ids are read before the rows. An id
        // that was listed but has no row by the time it is looked up is skipped, not inserted
        // anew.
        bool idStored;
        // Decides only for ids not yet stored, where 0 means there is nothing worth adding. For a
        // stored id a 0 must still come through as an Update, or the withdrawal would never reach
        // the row.
        int enabled;
        std::optional<std::string> stored;
        std::string received;
        Action expected;
        const char* what;
    } cases[] = {
        {false, 1, std::nullopt, "2024-01-01 00:00:00", Action::Insert, "new and enabled"},
        {false, 0, std::nullopt, "2024-01-01 00:00:00", Action::Skip, "new and withdrawn"},
        {true, 1, "2024-01-01 00:00:00", "2024-01-01 00:00:00", Action::Skip, "equal texts"},
        {true, 1, "2024-01-01 00:00:00", "2024-03-01 00:00:00", Action::Update, "later text"},
        {true, 1, "2024-03-01 00:00:00", "2024-01-01 00:00:00", Action::Update, "earlier text"},
        {true, 0, "2024-01-01 00:00:00", "2024-03-01 00:00:00", Action::Update, "withdrawn by the server"},
        {true, 1, std::nullopt, "2024-03-01 00:00:00", Action::Skip, "row gone since the ids were read"},
    };
    for (auto& c : cases)
        EXPECT_EQ(ContentMerge::serverRule(c.idStored, c.enabled, c.stored, c.received), c.expected) << c.what;
}

// Starts each test with two rows in category 1 that share one timestamp: question 1 is offered and
// question 2 is withdrawn. Tests steer the outcome by sending the same timestamp text or a
// different one, and both rows count towards the category's size.
class ContentMergeTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        createContentTables(G::mainDbPath());
        addQuestion(G::mainDbPath(), 1, 1, 1, "Stored", 1, "2024-01-01 00:00:00");
        addQuestion(G::mainDbPath(), 2, 1, 2, "Withdrawn", 0, "2024-01-01 00:00:00");
    }
    // Builds one record in the shape of a server reply. Texts go in as given, so callers write
    // them percent-encoded where that matters; the fixed topFive decodes to "A|1". The position
    // equals the id, and every record belongs to category 1 unless the caller changes it.
    static nlohmann::json question(int id, const std::string& text, int enabled, const std::string& ts) {
        return {{"id", id},           {"themeID", 1},    {"pos", id},         {"question", text},
                {"topFive", "A%7C1"}, {"otherAnswers", ""}, {"enabled", enabled}, {"timestamp", ts}};
    }
    std::string text(int id) {
        auto q = query(G::mainDbPath(), "SELECT question FROM questions WHERE id = ?", {std::int64_t{id}});
        return q.empty() ? "<none>" : ObjectMembers::toText(q.rows.front(), "question");
    }
    // Counts withdrawn questions as well, since the id list includes them.
    int count() { return static_cast<int>(QuestionManager::getAllQuestionIDs().size()); }
};

TEST_F(ContentMergeTest, AReplyMergesRecordByRecordInItsOrder) {
    QuestionServerManager::mergeRecords({
        question(1, "Same%20time", 1, "2024-01-01 00:00:00"),   // equal timestamp: skipped
        question(2, "Back%20again", 1, "2024-04-01 00:00:00"),  // withdrawn one offered again
        question(3, "New", 1, "2024-04-01 00:00:00"),
        question(4, "New%20but%20withdrawn", 0, "2024-04-01 00:00:00"),
        question(5, "Number%20texts", 1, "2024-04-01 00:00:00"),
    });
    EXPECT_EQ(text(1), "Stored");
    EXPECT_EQ(text(2), "Back%20again");
    // Lookup by id finds offered questions only, so this shows that the update also wrote the
    // enabled flag and not just the text.
    EXPECT_TRUE(QuestionManager::getQuestionByID(2));
    EXPECT_EQ(text(3), "New");
    EXPECT_EQ(text(4), "<none>");
    // Questions 1, 2, 3 and 5; the new but withdrawn 4 never got a row.
    EXPECT_EQ(count(), 4);
}

TEST_F(ContentMergeTest, ACategoryHoldsAtMostTenThousandQuestionsAndTheMergeSaysSo) {
    std::vector<nlohmann::json> reply;
    // Ids 100 to 10,099 are 10,000 new records. The two stored rows already take two places, so
    // 9,998 fit, up to id 10,097, and the last two are left out.
    for (int id = 100; id < 10'100; ++id) reply.push_back(question(id, "Q", 1, "2024-04-01 00:00:00"));
    // Placed after the records that fill the category, so it proves that the limit holds back
    // inserts only and does not end the merge.
    reply.push_back(question(1, "Updated", 1, "2024-04-02 00:00:00"));  // an update still goes in
    // Another category, sent once the first is full, shows that the places are counted per
    // category.
    for (int id = 20'000; id < 20'003; ++id) {
        auto q = question(id, "Other", 1, "2024-04-01 00:00:00");
        q["themeID"] = 2;
        reply.push_back(q);
    }
    std::vector<std::string> lines;
    // The hook holds a reference to the local list, so it has to be taken out again before the
    // list goes out of scope.
    log::setHook([&](const std::string& l) { lines.push_back(l); });
    QuestionServerManager::mergeRecords(reply);
    log::setHook(nullptr);
    // Counts rows whatever their enabled flag, which is why the withdrawn question 2 is part of
    // the 10,000.
    auto inCategory = [&](int theme) {
        return ObjectMembers::toInt(
            query(G::mainDbPath(), "SELECT COUNT(*) AS n FROM questions WHERE themeID = ?", {std::int64_t{theme}})
                .rows.front(),
            "n");
    };
    EXPECT_EQ(inCategory(1), 10'000) << "two stored and the first 9,998 new ones";
    EXPECT_EQ(text(10'097), "Q");
    EXPECT_EQ(text(10'098), "<none>");
    EXPECT_EQ(text(1), "Updated");
    EXPECT_EQ(inCategory(2), 3);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("category 1 is full at 10000 questions; 2 new questions left out") != std::string::npos;
    }));
}

// The merge must know the ids it has inserted itself, not only those stored before the reply. Here
// the first copy is inserted, the second has an equal timestamp and is skipped, and the third
// differs and updates the row.
TEST_F(ContentMergeTest, AReplyThatListsANewIdTwiceInsertsItOnce) {
    QuestionServerManager::mergeRecords({question(7, "First", 1, "2024-04-01 00:00:00"),
                                         question(7, "First", 1, "2024-04-01 00:00:00"),
                                         question(7, "Second", 1, "2024-04-02 00:00:00")});
    EXPECT_EQ(query(G::mainDbPath(), "SELECT * FROM questions WHERE id = 7").rows.size(), 1u);
    EXPECT_EQ(text(7), "Second") << "a later copy with another timestamp updates the inserted row";
}

TEST_F(ContentMergeTest, ARecordWhoseStatementFailsIsSkippedAndTheRestCommit) {
    // A trigger makes the insert of id 9 fail, as a broken row would.
    sql(G::mainDbPath(), {"CREATE TRIGGER refuse BEFORE INSERT ON questions WHEN NEW.id = 9 "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"});
    // Calls the merge on a connection of its own, because the counts it returns are what this test
    // is after.
    Database db(G::mainDbPath());
    ASSERT_TRUE(db.openSync());
    auto counts = ContentMerge::mergeServer(
        db,
        {QuestionDO::fromObject(question(8, "Kept", 1, "2024-04-01 00:00:00")),
         QuestionDO::fromObject(question(9, "Refused", 1, "2024-04-01 00:00:00")),
         QuestionDO::fromObject(question(10, "Kept%20too", 1, "2024-04-01 00:00:00"))},
        {1, 2});
    db.dispose();
    // A failed record must not take the transaction with it: the records before and after it are
    // both kept, and the failure shows up only in its own count.
    EXPECT_TRUE(counts.committed);
    EXPECT_EQ(counts.inserted, 2);
    EXPECT_EQ(counts.failed, 1);
    EXPECT_EQ(text(8), "Kept");
    EXPECT_EQ(text(9), "<none>");
    EXPECT_EQ(text(10), "Kept%20too");
}

TEST_F(ContentMergeTest, TextsAreStoredPercentEncodedAgain) {
    QuestionServerManager::mergeRecords({question(11, "Caf%E9%20%u20AC", 1, "2024-04-01 00:00:00")});
    EXPECT_EQ(text(11), "Caf%E9%20%u20AC");
    // Decoding happens on the way out: the table keeps the escapes, while the record handed to the
    // game holds the plain characters.
    EXPECT_EQ(QuestionManager::getQuestionByID(11)->question, "Caf\u00e9 \u20ac");
}

TEST_F(ContentMergeTest, TextsNotInTheStoredFormAreWrittenInIt) {
    // Lower-case hex digits, a needless escape, a bare blank, a lone per-cent
    // sign, literal non-ASCII and a surrogate pair all read the same once
    // decoded, so each is stored the way the game writes it.
    QuestionServerManager::mergeRecords({question(12, "caf%e9 %41%u00E9 50%\u00fc", 1, "2024-04-01 00:00:00"),
                                         question(13, "%uD83D%uDE00", 1, "2024-04-01 00:00:00")});
    // Each text is decoded and then encoded afresh. Characters up to U+00FF get the two-digit
    // form, so %u00E9 becomes %E9, the needless %41 becomes a plain A, and the lone sign becomes
    // %25.
    EXPECT_EQ(text(12), "caf%E9%20A%E9%2050%25%FC");
    EXPECT_EQ(QuestionManager::getQuestionByID(12)->question, "caf\u00e9 A\u00e9 50%\u00fc");
    // A character beyond U+FFFF has no single escape, so it is written as its two surrogates and
    // comes out just as it came in.
    EXPECT_EQ(text(13), "%uD83D%uDE00");
}

// Each bad record is refused alone and the merge goes on, so the good record at the end of the
// list still arrives. The ids are all different, which lets the checks tell which record got
// through.
TEST_F(ContentMergeTest, ARecordWithoutItsIdCategoryOrTextOrWithWrongTypesIsRefused) {
    auto without = [](int id, const char* member) {
        auto q = question(id, "Fine", 1, "2024-04-01 00:00:00");
        q.erase(member);
        return q;
    };
    auto with = [](int id, const char* member, nlohmann::json value) {
        auto q = question(id, "Fine", 1, "2024-04-01 00:00:00");
        q[member] = std::move(value);
        return q;
    };
    // Drops earlier trace lines so that the checks below see only what this merge reports.
    traces.clear();
    QuestionServerManager::mergeRecords({
        without(20, "id"),
        without(21, "themeID"),
        without(22, "question"),
        with(23, "question", ""),
        with(24, "question", nlohmann::json::array({"a"})),
        with(25, "themeID", "seven"),
        with(26, "enabled", nlohmann::json::object()),
        with(27, "id", 4294967297.0),  // would wrap round to question 1
        with(28, "id", 28.5),
        with(29, "topFive", 12),
        nlohmann::json("a lone text"),
        with(30, "id", nlohmann::json(nullptr)),
        without(32, "topFive"),
        with(33, "topFive", ""),
        // Numbers as decimal texts are fine.
        with(31, "themeID", "1"),
    });
    // The oversized id is 2^32 + 1, which cut to 32 bits is 1. Its timestamp differs from the
    // stored one, so taking it for question 1 would have overwritten this text.
    EXPECT_EQ(text(1), "Stored") << "question 1 untouched";
    for (int id : {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 32, 33}) EXPECT_EQ(text(id), "<none>") << id;
    EXPECT_EQ(text(31), "Fine");
    // A missing or null id must not be read as the number 0 and stored under it.
    EXPECT_TRUE(query(G::mainDbPath(), "SELECT * FROM questions WHERE id = 0").empty()) << "no blank question 0";
    EXPECT_TRUE(traced("refused a record of questions: no id"));
    EXPECT_TRUE(traced("records of questions refused in all"));

    // Categories need their id and title, and members of the right type.
    ContentMerge::mergeReply<ThemeDO>(
        {nlohmann::json{{"title", "No%20id"}, {"enabled", 1}},
         nlohmann::json{{"id", 40}, {"title", nlohmann::json::array()}, {"enabled", 1}},
         nlohmann::json{{"id", 42}, {"enabled", 1}},
         nlohmann::json{{"id", 43}, {"title", ""}, {"enabled", 1}},
         nlohmann::json{{"id", 41}, {"title", "Kept"}, {"enabled", 1}, {"pos", "2"}}},
        {});
    auto themes = query(G::mainDbPath(), "SELECT id FROM themes ORDER BY id").rows;
    ASSERT_EQ(themes.size(), 1u);
    EXPECT_EQ(ObjectMembers::toInt(themes[0], "id"), 41);
}

// Members other than the id and the category never cause a refusal: fractions are cut towards
// zero, so -2.5 gives -2, blanks around a number are ignored, and what is not a number reads as 0.
TEST_F(ContentMergeTest, OtherNumbersConvertAsTheRecordsReadThem) {
    struct Case {
        nlohmann::json given;
        int reads;
    } cases[] = {{"", 0}, {false, 0}, {true, 1}, {2.5, 2}, {-2.5, -2}, {"free", 0}, {"7", 7}, {" 12 ", 12},
                 {nlohmann::json::object(), 0}, {nlohmann::json::array({3}), 0}};
    // Each case needs a fresh id. The timestamp is the same throughout, so a second record under
    // one id would be skipped and its values never stored.
    int id = 50;
    for (const auto& c : cases) {
        auto q = question(id, "Fine", 1, "2024-04-01 00:00:00");
        q["pos"] = c.given;
        q["coinCost"] = c.given;
        q["locked"] = c.given;
        QuestionServerManager::mergeRecords({q});
        auto stored = QuestionManager::getQuestionByID(id);
        ASSERT_TRUE(stored) << c.given.dump() << ": the record is kept";
        EXPECT_EQ(stored->pos, c.reads) << c.given.dump();
        EXPECT_EQ(stored->coinCost, c.reads) << c.given.dump();
        EXPECT_EQ(stored->locked, c.reads) << c.given.dump();
        ++id;
    }
    // A category the same way.
    ContentMerge::mergeReply<ThemeDO>(
        {nlohmann::json{{"id", 60}, {"title", "T"}, {"enabled", 1}, {"pos", 3.9}, {"locked", "free"}}}, {});
    auto theme = query(G::mainDbPath(), "SELECT pos, locked FROM themes WHERE id = 60");
    ASSERT_EQ(theme.rows.size(), 1u);
    EXPECT_EQ(ObjectMembers::toInt(theme.rows[0], "pos"), 3);
    EXPECT_EQ(ObjectMembers::toInt(theme.rows[0], "locked"), 0);
}

// The limit counts decoded characters, not bytes or escapes. The text has 600 characters in 1,200
// bytes; the kept 500 take 1,000 bytes, and a cut by bytes could also split a character.
TEST_F(ContentMergeTest, TextsPastWhatARealQuestionHoldsAreCutAtACharacter) {
    const std::size_t max = contentTextLimits::MAX_CHARACTERS;
    std::string longText;
    for (std::size_t i = 0; i < max + 100; ++i) longText += "\u00e9";  // two bytes each in UTF-8
    auto q = question(70, longText, 1, "2024-04-01 00:00:00");
    // The long text is one answer within the list, so the limit has to apply to each answer and
    // not to the whole member, or the points and the answers after it would be lost.
    q["topFive"] = "A|40," + longText + "|30,C|20,D|6,E|4";
    // Sent encoded, where each character takes three signs. Measuring before decoding would keep
    // far too few of them.
    q["otherAnswers"] = "F," + PercentEncoding::escape(longText);
    auto shortOne = question(71, "Short", 1, "2024-04-01 00:00:00");
    traces.clear();
    QuestionServerManager::mergeRecords({q, shortOne});
    auto stored = QuestionManager::getQuestionByID(70);
    ASSERT_TRUE(stored);
    const std::string cut = zt::text::substr(longText, 0, max);
    EXPECT_EQ(stored->question, cut);
    EXPECT_EQ(stored->topFive, "A|40," + cut + "|30,C|20,D|6,E|4") << "each answer cut, its points kept";
    EXPECT_EQ(stored->otherAnswers, "F," + cut);
    EXPECT_TRUE(traced("record 70 of questions: a text past 500 characters was cut there"));
    // The short record of the same reply must not be reported, so the trace names only what was
    // really changed.
    EXPECT_FALSE(traced("record 71"));
    EXPECT_EQ(text(71), "Short");

    ContentMerge::mergeReply<ThemeDO>({nlohmann::json{{"id", 72}, {"title", longText}, {"enabled", 1}}}, {});
    auto theme = query(G::mainDbPath(), "SELECT title FROM themes WHERE id = 72");
    ASSERT_EQ(theme.rows.size(), 1u);
    // Titles are stored encoded, so the text is decoded before it is compared with the plain cut.
    EXPECT_EQ(PercentEncoding::unescape(ObjectMembers::toText(theme.rows[0], "title")), cut);
}

}  // namespace
}  // namespace zt::game::test
