// The survey clock the main menu reads to open the survey.
#include "game/data/DataFixture.h"
#include "managers/SurveySubmissionManager.h"

namespace zt::game::test {
namespace {

// Runs the manager against the user database: a time goes in through changeLastSurveyDate or as
// raw text, the fixture's wall clock is moved, and isSurveyAvailable is compared. SetUp calls init
// after the base fixture, because init works on the database prepared there.
class SurveyClockTest : public DataFixture {
protected:
    static constexpr double MINUTE = 60'000;
    void SetUp() override {
        DataFixture::SetUp();
        SurveySubmissionManager::init();
    }
    // Bypasses the manager, so text it would not write itself can be stored. The row must exist,
    // since an UPDATE without a match changes nothing, and raw must hold no single quote.
    void storeRaw(const std::string& raw) {
        sql(G::userDbPath(), {"UPDATE surveyTakenDate SET date = '" + raw + "' WHERE id = 1"});
    }
};

TEST_F(SurveyClockTest, TheFirstRunReadsNinetyNineAndTheSurveyIsOpen) {
    auto r = query(G::userDbPath(), "SELECT date FROM surveyTakenDate WHERE id = 1");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(std::get<std::string>(*r.rows[0].get("date")), Encode::encode("99"));
    clocks.setWallMs(1.7e12);
    EXPECT_DOUBLE_EQ(SurveySubmissionManager::getLastSurveyDate(), 99);
    EXPECT_TRUE(SurveySubmissionManager::isSurveyAvailable());
    // A second start keeps the stored time.
    SurveySubmissionManager::changeLastSurveyDate(1.6e12);
    SurveySubmissionManager::init();
    EXPECT_DOUBLE_EQ(SurveySubmissionManager::getLastSurveyDate(), 1.6e12);
}

TEST_F(SurveyClockTest, TheSurveyOpensOneHundredEightyWholeMinutesAfterTheLast) {
    const double t = 1.7e12;
    SurveySubmissionManager::changeLastSurveyDate(t);
    struct Case {
        double now;
        bool open;
    };
    // 179 minutes and 59,999 ms make 10,799,999 ms, one short of the 10,800,000 that open the
    // survey. A negative difference opens it too.
    const std::vector<Case> cases = {
        {t, false},
        {t + 179 * MINUTE + 59'999, false},
        {t + 180 * MINUTE, true},
        {t - 60 * MINUTE, true},  // the clock was set back
    };
    for (const auto& c : cases) {
        clocks.setWallMs(c.now);
        EXPECT_EQ(SurveySubmissionManager::isSurveyAvailable(), c.open) << (c.now - t) / MINUTE;
    }
}

TEST_F(SurveyClockTest, AnUnreadableStoredTimeLeavesTheSurveyOpen) {
    clocks.setWallMs(1.7e12);
    // Text that does not decode and text that decodes to no number both fall back to 99, which
    // lies far more than 180 minutes before the clock.
    for (const std::string& raw : {std::string("%%%not-base64"), Encode::encode("soon"), std::string()}) {
        storeRaw(raw);
        EXPECT_DOUBLE_EQ(SurveySubmissionManager::getLastSurveyDate(), 99) << raw;
        EXPECT_TRUE(SurveySubmissionManager::isSurveyAvailable()) << raw;
    }
    EXPECT_TRUE(traced("surveyTakenDate"));
}

}  // namespace
}  // namespace zt::game::test
