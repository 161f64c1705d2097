// The survey's option list and the HH:MM:SS count-down text.
#include <gtest/gtest.h>

#include "components/other/CountdownLabel.h"
#include "dataObjects/SurveyAnswerDO.h"
#include "gpuStates/survey/SurveyOptions.h"
#include "platform/app/Clock.h"

namespace zt::game::test {
namespace {

// Checks two pieces of text handling: splitting an option list into numbered answer objects, and
// turning a target moment into an HH:MM:SS string. The option test is plain input and output. The
// count-down tests first install a hand-moved clock through setClocks, so the expected strings do
// not depend on real time, and take it out again at their end.
TEST(SurveyOptions, EveryEntryIsAnOptionNumberedByItsPlace) {
    struct Case {
        const char* list;
        std::vector<std::string> texts;
    } cases[] = {
        {"Tea,Coffee,Water", {"Tea", "Coffee", "Water"}},
        {"", {""}},                                      // one blank option
        {"Tea|x|y,Coffee", {"Tea", "Coffee"}},           // fields after the text are ignored
        {"Tea,,Water", {"Tea", "", "Water"}},            // an empty entry keeps its place
        {"A,B,C,D,E,F,G,H,I,J,K,L", {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"}},  // no cap
        {"|only fields", {""}},
    };
    for (const auto& c : cases) {
        const auto options = SurveyOptions::options(c.list);
        ASSERT_EQ(options.size(), c.texts.size()) << c.list;
        for (std::size_t i = 0; i < options.size(); ++i) {
            auto o = std::dynamic_pointer_cast<SurveyAnswerDO>(options[i]);
            ASSERT_TRUE(o) << c.list;
            // The id is the zero-based place in the list, blanks included: in "Tea,,Water" the
            // blank entry is 1 and Water is 2.
            EXPECT_EQ(o->id, static_cast<int>(i)) << c.list;
            EXPECT_EQ(o->answer, c.texts[i]) << c.list;
            EXPECT_EQ(o->rank, 0);
            EXPECT_EQ(o->score, 0);
        }
    }
}

TEST(CountdownLabelText, ShowsHoursMinutesSecondsToTheMomentAndZeroOncePassed) {
    zt::ManualClocks clocks(1'000'000'000'000.0);
    zt::setClocks(&clocks);
    const double now = clocks.wallMs();
    // Part seconds are cut off, not rounded: 10'799'999 ms is one millisecond short of three hours
    // and reads 02:59:59. 3'723'000 ms is 3600 + 2 * 60 + 3 seconds, so 01:02:03.
    struct Case {
        double aheadMs;
        const char* text;
    } cases[] = {
        {10'800'000, "03:00:00"},
        {10'799'999, "02:59:59"},
        {3'723'000, "01:02:03"},
        {86'400'000 + 5'000, "00:00:05"},  // whole days are dropped
        {999, "00:00:00"},                 // the last second before the moment
        {0, "00:00:00"},
        {-5'000, "00:00:00"},
        {-90'000'000, "00:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(CountdownLabel::textAt(now + c.aheadMs), c.text) << c.aheadMs;
    // NaN compares false with any number, so a check for a moment already past may not catch it,
    // and converting it to an integer is undefined in C++.
    EXPECT_EQ(CountdownLabel::textAt(std::nan("")), "00:00:00");
    // The clock object is local to the test, so its address must be withdrawn before the test
    // returns.
    zt::setClocks(nullptr);
}

TEST(CountdownLabelText, TheLabelStartsAtZeroAndFollowsTheClock) {
    zt::ManualClocks clocks(1'000'000'000'000.0);
    zt::setClocks(&clocks);
    CountdownLabel label(clocks.wallMs() + 10'800'000, 100, 20, "Verdana", 12);
    EXPECT_EQ(label.text(), "00:00:00") << "before the first frame";
    // One millisecond on, 10'799'999 ms are left, which gives 02:59:59. The later skip of
    // 10'800'000 ms puts the clock one millisecond past the moment.
    clocks.skipMs(1);
    label.update();
    EXPECT_EQ(label.text(), "02:59:59");
    clocks.skipMs(10'800'000);
    label.update();
    EXPECT_EQ(label.text(), "00:00:00");
    zt::setClocks(nullptr);
}

}  // namespace
}  // namespace zt::game::test
