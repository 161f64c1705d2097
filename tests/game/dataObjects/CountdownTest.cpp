/*
 * Checks how the span between now and a moment splits into days, hours, minutes and seconds, when
 * a moment counts as passed, and how timestamp texts become millisecond values that can be
 * compared. The fixture holds the clock at one fixed instant, so "now" is the same when a test
 * builds a moment and when CountdownDO reads the clock. Tests that take all their input as
 * arguments do without the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "dataObjects/CountdownDO.h"
#include "platform/app/Clock.h"

namespace zt::game {
namespace {

class CountdownTest : public ::testing::Test {
protected:
    void SetUp() override { zt::setClocks(&clocks); }
    void TearDown() override { zt::setClocks(nullptr); }
    double now() const { return clocks.wallMs(); }
    zt::ManualClocks clocks{1'700'000'000'000.0};
};

struct Parts {
    double days, hours, minutes, seconds;
};
void expectParts(const CountdownDO& c, Parts p, const char* what) {
    EXPECT_EQ(c.days, p.days) << what;
    EXPECT_EQ(c.hours, p.hours) << what;
    EXPECT_EQ(c.minutes, p.minutes) << what;
    EXPECT_EQ(c.seconds, p.seconds) << what;
}

TEST_F(CountdownTest, TimeToSplitsTheSpanStillToGo) {
    struct Case {
        double offsetMs;
        Parts parts;
        bool passed;
        const char* what;
    } cases[] = {
        {90'000, {0, 0, 1, 30}, false, "90 s ahead"},
        {500, {0, 0, 0, 0}, true, "half a second ahead"},
        {0, {0, 0, 0, 0}, true, "now"},
        {((2 * 24 + 5) * 60 + 7) * 60'000.0 + 9'000, {2, 5, 7, 9}, false, "2 d 5 h 7 min 9 s ahead"},
        {-1'500, {-1, -1, -1, -2}, true, "1.5 s past"},
    };
    for (auto& c : cases) {
        // Past spans are rounded down, not towards zero: 1.5 s past gives -2 seconds and -1 for
        // each larger part. Half a second ahead has only zero parts and already counts as passed.
        expectParts(CountdownDO::timeTo(now() + c.offsetMs), c.parts, c.what);
        EXPECT_EQ(CountdownDO::isPassed(now() + c.offsetMs), c.passed) << c.what;
    }
}

TEST_F(CountdownTest, TheDefaultLastGiftMakesTheGiftDue) {
    // This is 43,200,099 ms after the epoch, long before the clock's 1.7 million million, so every
    // part is negative.
    CountdownDO c = CountdownDO::timeTo(99 + 12 * 3600 * 1000.0);
    EXPECT_TRUE(c.allPartsPassed());
    EXPECT_LT(c.days, 0);
    EXPECT_TRUE(CountdownDO::isWithinADay(99));
    EXPECT_FALSE(CountdownDO::isWithinADay(now() + 25 * 3600 * 1000.0));
}

TEST_F(CountdownTest, TimePassedCountsWholePartsSinceAMoment) {
    // Three hours and five seconds make 180 whole minutes; the five seconds are dropped.
    CountdownDO ago = CountdownDO::timePassed(now() - (3 * 3600 + 5) * 1000.0);
    expectParts(ago, {0, 3, 0, 5}, "3 h 5 s ago");
    EXPECT_EQ(ago.toMinutes(), 180);
    // A moment still ahead gives positive parts as well, here 1 day, 1 hour, 1 minute and 10
    // seconds, so toMinutes() exceeds the 1440 minutes of a day.
    CountdownDO ahead = CountdownDO::timePassed(now() + 10'000);
    expectParts(ahead, {1, 1, 1, 10}, "10 s ahead (clock set back)");
    EXPECT_GT(ahead.toMinutes(), 24 * 60);
    // A moment that is not a number stays so in the parts, but toMinutes() turns it into 0.
    CountdownDO none = CountdownDO::timePassed(std::nan(""));
    EXPECT_TRUE(std::isnan(none.days));
    EXPECT_EQ(none.toMinutes(), 0);
}

TEST(CountdownTextTest, AddLeadingZero) {
    EXPECT_EQ(CountdownDO::addLeadingZero(-3), "00");
    EXPECT_EQ(CountdownDO::addLeadingZero(0), "00");
    EXPECT_EQ(CountdownDO::addLeadingZero(7), "07");
    EXPECT_EQ(CountdownDO::addLeadingZero(42), "42");
    EXPECT_EQ(CountdownDO(0, 11, 5, 9).clockText(), "11:05:09");
}

TEST(TimestampTest, ReadsTimestampTextsAsOrderedMoments) {
    double jan31 = CountdownDO::timestampToDate("2024-01-31 12:00:00");
    double feb1 = CountdownDO::timestampToDate("2024-02-01 12:00:00");
    EXPECT_LT(jan31, feb1);
    double mar1 = CountdownDO::timestampToDate("2023-03-01 00:00:00");
    EXPECT_EQ(mar1 - CountdownDO::timestampToDate("2023-02-28 00:00:00"), 86'400'000.0) << "1 March is the day after 28 February";
    EXPECT_EQ(CountdownDO::timestampToDate("2024-01-31 12:00:01") - jan31, 1000.0);
}

TEST(TimestampTest, MalformedTextsAreNeverLaterOrEarlier) {
    double valid = CountdownDO::timestampToDate("2024-01-31 12:00:00");
    for (auto text : {"2024-01-31", "", "2024-01 12:00:00", "2024-01-31 12:00", "2024-xx-31 12:00:00",
                      "2024-01-31 12:00:0a", "2024--31 12:00:00"}) {
        // Every ordered comparison with NaN is false, so a malformed text never wins as the newer
        // or the older of two.
        double t = CountdownDO::timestampToDate(text);
        EXPECT_TRUE(std::isnan(t)) << text;
        EXPECT_FALSE(t > valid) << text;
        EXPECT_FALSE(t < valid) << text;
    }
}

}  // namespace
}  // namespace zt::game
