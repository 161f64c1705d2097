// The content build refuses sources that would play badly, naming the fault,
// and writes no database for them; well-formed sources bake.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "assets/MediaAssets.h"
#include "support/TestSupport.h"

namespace zt::test {
namespace {

// Runs the asset build as a separate process on small source trees and judges it by exit status,
// error text and the database it leaves. The tests start from one well-formed question, category
// and survey, and each faulty case changes that text to trip a single rule. A case flows through
// bake(), which writes its text to files in a temporary folder, runs the build there and hands
// back what it printed to stderr. The sound text must stay valid, or the cases would fail for
// reasons other than the one they name.
const char* const kGoodQuestion =
    "question 30\n"
    "ask Name something you take to the beach.\n"
    "top Towel 30, Sun cream 25, Hat 15, Book 10, Ball 5\n"
    "other Kite, Chair, Bucket, Spade, Umbrella, Cooler, Radio, Camera, Snorkel\n";

std::string category(int id, const std::string& questions) {
    return "category " + std::to_string(id) + "\ntitle Beach Days\nposition 1\ntimestamp 2026-12-01 09:00:00\n\n" +
           questions;
}

const char* const kGoodSurvey = "timestamp 2026-12-01 09:00:00\nsurvey 1\nask Tea or coffee?\noptions Tea, Coffee, Juice, Water\n";

struct Case {
    const char* fault;       // what is wrong
    std::string categories;  // file text (two files joined by "@@")
    std::string survey;
    const char* message;     // part of the error the build reports
};

// Changes the first match only. If the text is not found, find() gives npos and replace() throws
// std::out_of_range, so a case that no longer matches the sound text fails instead of baking it
// unchanged.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
    return s.replace(s.find(from), from.size(), to);
}

// Leaves the raw std::system() result in status, which the tests compare with 0 and nothing else.
std::string bake(const TempDir& dir, const Case& c, int& status) {
    const auto src = dir.path() / "src";
    std::filesystem::create_directories(src / "content" / "categories");
    std::string cats = c.categories;
    int n = 0;
    for (size_t at; !cats.empty(); ++n) {
        at = cats.find("@@");
        // Files are named 0.txt, 1.txt and so on. The stream is a temporary, so it is flushed and
        // closed at the end of the statement, before the build reads the file.
        std::ofstream(src / "content" / "categories" / (std::to_string(n) + ".txt")) << cats.substr(0, at);
        cats = at == std::string::npos ? "" : cats.substr(at + 2);
    }
    std::ofstream(src / "content" / "survey.txt") << c.survey;
    const auto err = dir.path() / "stderr.txt";
    const std::string cmd = std::string("\"") + ZT_ASSETBAKE_BINARY + "\" --src \"" + src.string() + "\" --out \"" +
                            (dir.path() / "out").string() + "\" --only content 2> \"" + err.string() + "\"";
    status = std::system(cmd.c_str());
    return fileBytes(err);
}

TEST(ContentSourceChecks, WellFormedSourcesBake) {
#ifndef ZT_ASSETBAKE_BINARY
    GTEST_SKIP() << "the asset build is not part of this build";
#else
    TempDir dir;
    // Starts as a failure, so the test cannot pass on a status that was never set.
    int status = -1;
    const std::string err = bake(dir, {"good", category(28, kGoodQuestion), kGoodSurvey, ""}, status);
    EXPECT_EQ(status, 0) << err;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "out" / "db" / "main.db"));
#endif
}

TEST(ContentSourceChecks, FaultySourcesAreRefusedWithTheReason) {
#ifndef ZT_ASSETBAKE_BINARY
    GTEST_SKIP() << "the asset build is not part of this build";
#else
    const std::string good = kGoodQuestion;
    // Each change keeps the other rules satisfied. "Hat 28" rises above "Sun cream 25", but the
    // sum is 98, still within 100; "Towel 60" keeps the order but sums to 115. "Kite|Chair,
    // Deckchair" still counts as nine others, and the second file's title is changed so that the
    // question id is what clashes.
    const Case cases[] = {
        {"scores rise", category(28, replaced(good, "Hat 15", "Hat 28")), kGoodSurvey, "descending"},
        {"over 100 people", category(28, replaced(good, "Towel 30", "Towel 60")), kGoodSurvey, "more than 100"},
        {"four top answers", category(28, replaced(good, ", Ball 5", "")), kGoodSurvey, "five top answers"},
        {"eight others", category(28, replaced(good, ", Snorkel", "")), kGoodSurvey, "nine other"},
        {"other repeats a top answer", category(28, replaced(good, "Snorkel", "towel")), kGoodSurvey, "repeats"},
        {"a separator inside an answer", category(28, replaced(good, "Kite, Chair", "Kite|Chair, Deckchair")),
         kGoodSurvey, "','"},
        {"a letter outside the fonts", category(28, replaced(good, "the beach", "the plage \xC3\xA9t\xC3\xA9")),
         kGoodSurvey, "printable ASCII"},
        {"a question id used twice", category(28, good) + "@@" + replaced(category(29, good), "title Beach", "title Sea"),
         kGoodSurvey, "used twice"},
        {"an impossible month", replaced(category(28, good), "2026-12-01", "2026-13-01"), kGoodSurvey,
         "bad timestamp"},
        {"no fallback category", category(27, good), kGoodSurvey, "fallback category 28"},
        {"no fallback question", category(28, replaced(good, "question 30", "question 31")), kGoodSurvey,
         "fallback question 30"},
        {"three survey options", category(28, good), replaced(kGoodSurvey, ", Water", ""), "four to six"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so a database or error text from an earlier one cannot
        // affect the result.
        TempDir dir;
        int status = 0;
        const std::string err = bake(dir, c, status);
        EXPECT_NE(status, 0) << c.fault;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.fault << ": " << err;
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "out" / "db" / "main.db")) << c.fault;
    }
#endif
}

}  // namespace
}  // namespace zt::test
