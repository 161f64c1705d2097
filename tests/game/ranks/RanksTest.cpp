// The rank table, the current rank, the next rank, and the friend-data upload
// that a level-up and an identification send.
#include "embedded/EmbeddedPictures.h"
#include "managers/CoinsManager.h"
#include "game/social/SocialFixture.h"

namespace zt::game::test {
namespace {

class RanksTest : public SocialFixture {
protected:
    // Removes the whole current total before adding, so the result is exact whatever came before:
    // at 60, setXP(2) takes 60 away and adds 2. This also lets a test go down in rank.
    void setXP(std::int32_t total) {
        XPManager::removeXP(XPManager::totalXP());
        XPManager::addXP(total);
    }
    // Levels count from 1 and the vector from 0, so rank(5) reads index 4. The row is returned as
    // a copy, and at() throws for a level outside the table.
    LevelDO rank(int level) { return LevelManager::levels().at(level - 1); }
    std::vector<const Sent*> uploads() const { return sentTo(G::SUBMIT_FB_DATA); }
};

TEST_F(RanksTest, TheTableIsContiguousAndPaysTenCoinsPerLevel) {
    const auto& levels = LevelManager::levels();
    ASSERT_EQ(levels.size(), 36u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].level, int(i) + 1);
        EXPECT_EQ(levels[i].bonusCoins, 10 * levels[i].level);
        // Each rank starts one point above the end of the rank before, so no total falls between
        // two ranks or into both. Rank 35 ends at 44399, for example, and rank 36 starts at 44400.
        EXPECT_EQ(levels[i].minXP, i == 0 ? 0 : levels[i - 1].maxXP + 1) << levels[i].name;
    }
    EXPECT_EQ(levels.front().name, "Newbie");
    EXPECT_EQ(levels[34].name, "V.I.P");
    EXPECT_EQ(levels.back().name, "Galactic");
    EXPECT_EQ(levels.back().maxXP, 0) << "the last rank has no upper bound";
}

TEST_F(RanksTest, EveryRankHasItsPictureInTheBuild) {
    for (const auto& l : LevelManager::levels())
        EXPECT_TRUE(EmbeddedPictures::has("rankIcon_" + std::to_string(l.level))) << l.name;
}

TEST_F(RanksTest, TheExperienceTotalPicksTheRankAtEveryBoundary) {
    struct Case {
        std::int32_t xp;
        const char* name;
    };
    // The totals sit on both sides of a limit: 1 and 2, 49 and 50, 44399 and 44400. The last case
    // lies far above the final limit, where the top rank still holds.
    for (const Case& c : {Case{0, "Newbie"}, {1, "Newbie"}, {2, "Learner"}, {49, "Trainee"}, {50, "Star Saver"},
                          {44399, "V.I.P"}, {44400, "Galactic"}, {1000000, "Galactic"}}) {
        setXP(c.xp);
        EXPECT_EQ(LevelManager::currentLevel().name, c.name) << "total " << c.xp;
    }
}

TEST_F(RanksTest, AStartPaysEveryRankPassedAndNotPaidOnceAndUploadsTheRankReached) {
    CoinsManager::init();
    XPManager::init();
    // A new player (or a database from before the record): the rank held is
    // counted as paid.
    sql(G::userDbPath(), {"DROP TABLE IF EXISTS rankBonusPaid"});
    setXP(rank(2).minXP);
    LevelManager::init();
    EXPECT_EQ(LevelManager::rankPaid(), 2);
    // Without a stored record, reaching rank 2 pays nothing: the balance stays at 5000 instead of
    // growing by 20.
    EXPECT_EQ(CoinsManager::numCoins(), 5000);
    // Experience was stored, then the game ended before any celebration.
    Facebook::setFbID("4242");
    // Storing an id sends an upload by itself, so the list is emptied to count only what the next
    // init sends.
    sent.clear();
    setXP(rank(5).minXP + 3);
    LevelManager::init();
    // The record says 2 and the total is inside rank 5, so ranks 3, 4 and 5 pay 30, 40 and 50,
    // which makes 5120.
    EXPECT_EQ(CoinsManager::numCoins(), 5000 + 30 + 40 + 50);
    EXPECT_EQ(LevelManager::rankPaid(), 5);
    // Three ranks were passed, but one upload goes out, and it carries only the rank reached.
    ASSERT_EQ(uploads().size(), 1u);
    EXPECT_EQ(vars(*uploads()[0]).get("rank"), "5");
    LevelManager::init();
    EXPECT_EQ(CoinsManager::numCoins(), 5000 + 30 + 40 + 50) << "each rank once";
    EXPECT_EQ(uploads().size(), 1u) << "nothing new to tell";
    // A celebration of a rank paid already pays nothing; a rank past the
    // record pays the ranks between too.
    EXPECT_EQ(LevelManager::payRanksUpTo(5), 0);
    // The record stands at 5, so ranks 6 and 7 pay 130 together. The return value is the coins
    // paid, and the record moves to 7.
    EXPECT_EQ(LevelManager::payRanksUpTo(7), 60 + 70);
    EXPECT_EQ(LevelManager::rankPaid(), 7);
}

TEST_F(RanksTest, ARecordThatCannotBeReadPaysNothing) {
    CoinsManager::init();
    XPManager::init();
    LevelManager::init();
    // The record's table lost its column (a broken or foreign file).
    sql(G::userDbPath(), {"DROP TABLE rankBonusPaid", "CREATE TABLE rankBonusPaid (id INTEGER)"});
    setXP(rank(6).minXP);
    // Emptied here so that the trace found at the end must come from the steps below.
    traces.clear();
    EXPECT_EQ(LevelManager::settleRanks(), 0);
    EXPECT_EQ(LevelManager::payRanksUpTo(6), 0);
    EXPECT_EQ(CoinsManager::numCoins(), 5000);
    EXPECT_FALSE(traces.empty());
}

TEST_F(RanksTest, WithoutAStoredIdNothingIsUploaded) {
    ASSERT_EQ(Facebook::fbID(), "");
    LevelManager::getNextLevel(rank(3));
    LevelManager::saveDataToServer(LevelManager::currentLevel());
    EXPECT_TRUE(uploads().empty());
}

TEST_F(RanksTest, TheNextRankIsFoundByItsNumberAndUploaded) {
    Facebook::setFbID("4242");
    sent.clear();
    // A copy, not a row of the table: found by its level number.
    LevelDO vip(35, "V.I.P", 41500, 44399, 350);
    // The lookup has a side effect: it also uploads the rank it returns, so the form below says 36
    // and not 35.
    EXPECT_EQ(LevelManager::getNextLevel(vip).name, "Galactic");
    ASSERT_EQ(uploads().size(), 1u);
    EXPECT_EQ(vars(*uploads()[0]).get("rank"), "36");
    EXPECT_EQ(vars(*uploads()[0]).get("fbID"), Encode::encode("4242"));

    // The last rank has no successor and is returned itself, without another upload.
    EXPECT_EQ(LevelManager::getNextLevel(rank(36)).name, "Galactic");
    EXPECT_EQ(uploads().size(), 1u) << "the last rank uploads nothing";

    // A level number that is not in the table gives the current level, and the miss is traced.
    EXPECT_EQ(LevelManager::getNextLevel(LevelDO(99, "Unknown", 0, 0, 0)).level, LevelManager::currentLevel().level);
    EXPECT_TRUE(traced("no rank 99"));
}

TEST_F(RanksTest, TheUploadCarriesEveryCategoryInPositionOrder) {
    addScoredCategories();

    Facebook::setFbID("4242");
    ASSERT_EQ(uploads().size(), 1u);
    auto form = vars(*uploads()[0]);
    // Entries are joined with '|', each a pair of numbers split by a comma. A pair ending in 0 is
    // listed too, not skipped.
    EXPECT_EQ(form.get("themeScores"), "3,120|7,0|9,0");
    EXPECT_EQ(form.get("rank"), "7");
    EXPECT_EQ(uploads()[0]->form->size(), 3u);
}

TEST_F(RanksTest, AContentDatabaseWithoutCategoriesSendsEmptyScores) {
    createContentTables(G::mainDbPath());
    Facebook::setFbID("4242");
    // The upload still goes out when there are no categories; only its score text is empty.
    ASSERT_EQ(uploads().size(), 1u);
    EXPECT_EQ(vars(*uploads()[0]).get("themeScores"), "");
}

TEST_F(RanksTest, AFailedUploadIsIgnoredAndTheNextSendsEverythingAgain) {
    Facebook::setFbID("4242");
    ASSERT_EQ(uploads().size(), 1u);
    // Answers the first request with a failure. The next upload must go out as usual, with the
    // rank after rank 1.
    uploads()[0]->done(ManagerServices::Reply{false, "", "refused"});
    LevelManager::getNextLevel(rank(1));
    EXPECT_EQ(uploads().size(), 2u);
    EXPECT_EQ(vars(*uploads()[1]).get("rank"), "2");
}

}  // namespace
}  // namespace zt::game::test
