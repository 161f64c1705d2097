// Coins, experience and the one-row value convention of the player database.
#include "game/data/DataFixture.h"
#include <fstream>

#include "managers/CoinsManager.h"
#include "managers/GameManager.h"
#include "managers/XPManager.h"
#include "utils/OneRowValue.h"

namespace zt::game::test {
namespace {

class PlayerValuesTest : public DataFixture {
protected:
    std::string storedText(const std::string& table, const std::string& column) {
        auto r = query(G::userDbPath(), "SELECT " + column + " FROM " + table + " WHERE id = 1");
        if (!r.ok || r.empty()) return "<none>";
        return std::get<std::string>(*r.rows.front().get(column));
    }
    void storeRaw(const std::string& table, const std::string& column, const std::string& raw) {
        sql(G::userDbPath(), {"UPDATE " + table + " SET " + column + " = '" + raw + "' WHERE id = 1"});
    }
};

TEST_F(PlayerValuesTest, FirstStartGivesFiveThousandCoinsAndNoExperience) {
    CoinsManager::init();
    XPManager::init();
    EXPECT_EQ(CoinsManager::numCoins(), 5000);
    EXPECT_EQ(XPManager::totalXP(), 0);
    // Stored scrambled, as decimal text.
    EXPECT_EQ(storedText("coins", "count"), Encode::encode("5000"));
    EXPECT_EQ(storedText("initialGiftCoinsReceived", "initialGiftCoinsReceived"), Encode::encode("true"));
    EXPECT_EQ(storedText("xp", "count"), Encode::encode("0"));
}

TEST_F(PlayerValuesTest, LaterStartsKeepEveryStoredValue) {
    CoinsManager::init();
    XPManager::init();
    CoinsManager::addCoins(-4990);
    XPManager::addXP(12);
    CoinsManager::init();
    XPManager::init();
    EXPECT_EQ(CoinsManager::numCoins(), 10);
    EXPECT_EQ(XPManager::totalXP(), 12);
    // A balance that fell to 0 is never credited again: the marker decides.
    CoinsManager::removeCoins(10);
    CoinsManager::init();
    EXPECT_EQ(CoinsManager::numCoins(), 0);
}

TEST_F(PlayerValuesTest, ADatabaseFromBeforeTheMarkerIsCreditedOnce) {
    sql(G::userDbPath(), {"CREATE TABLE coins (id INTEGER, count TEXT)",
                          "INSERT INTO coins VALUES (1, '" + Encode::encode("70") + "')"});
    CoinsManager::init();
    EXPECT_EQ(CoinsManager::numCoins(), 5070);
    CoinsManager::init();
    EXPECT_EQ(CoinsManager::numCoins(), 5070);
}

TEST_F(PlayerValuesTest, TheFirstRunMarkerIsStoredOnlyWithTheFirstRunCoins) {
    // The balance cannot be stored at the first start (a write that fails
    // part-way, as an end of the app would leave it): the marker is not kept
    // either, so the next start still credits the coins.
    sql(G::userDbPath(), {"CREATE TABLE coins (id INTEGER, count TEXT)",
                          "INSERT INTO coins VALUES (1, '" + Encode::encode("0") + "')",
                          "CREATE TRIGGER broken BEFORE UPDATE ON coins BEGIN SELECT RAISE(ABORT, 'no room'); END"});
    CoinsManager::init();
    EXPECT_FALSE(query(G::userDbPath(), "SELECT * FROM initialGiftCoinsReceived").ok) << "no marker without the coins";
    sql(G::userDbPath(), {"DROP TRIGGER broken"});
    CoinsManager::init();
    EXPECT_EQ(CoinsManager::numCoins(), 5000);
    EXPECT_EQ(storedText("initialGiftCoinsReceived", "initialGiftCoinsReceived"), Encode::encode("true"));
    CoinsManager::init();
    EXPECT_EQ(CoinsManager::numCoins(), 5000) << "paid once";
}

TEST_F(PlayerValuesTest, ACreditOnAnUnreadBalanceIsRefusedForTheRun) {
    CoinsManager::init();
    CoinsManager::addCoins(-4000);  // 1000
    // The read fails once (the table is out of reach for a moment); a credit
    // then would store the credit alone, on top of the default. (A read that
    // only met another connection's lock is not such a failure.)
    sql(G::userDbPath(), {"ALTER TABLE coins RENAME TO coinsAway"});
    traces.clear();
    EXPECT_EQ(CoinsManager::numCoins(), 0) << "the default while unreadable";
    sql(G::userDbPath(), {"ALTER TABLE coinsAway RENAME TO coins"});
    EXPECT_EQ(CoinsManager::addCoins(50), 1000) << "refused: the stored balance stands";
    EXPECT_TRUE(traced("coins"));
    EXPECT_EQ(storedText("coins", "count"), Encode::encode("1000"));
    // The rest of the run stays refused, even once reads work again; the
    // other values are untouched.
    EXPECT_EQ(CoinsManager::addCoins(50), 1000);
    XPManager::init();
    EXPECT_EQ(XPManager::addXP(3), 3);
    // A value asked for before its row was first made had nothing stored to
    // protect: once made, it is written as usual.
    OneRowValue early("earlyValue", "count", "TEXT", "0");
    EXPECT_FALSE(early.readInt());
    EXPECT_FALSE(early.writeInt(1));
    EXPECT_EQ(early.ensure(), OneRowValue::Ensure::Created);
    EXPECT_EQ(early.addClamped(4), 4);
    // A tampered value is no read error: it reads as the default and can be
    // written (the existing test of tampered values covers that).
}

TEST_F(PlayerValuesTest, ATableWithoutItsRowGetsTheDefaultRow) {
    sql(G::userDbPath(), {"CREATE TABLE xp (id INTEGER, count TEXT)"});
    XPManager::init();
    EXPECT_EQ(storedText("xp", "count"), Encode::encode("0"));
    EXPECT_EQ(query(G::userDbPath(), "SELECT * FROM xp").rows.size(), 1u);
}

TEST_F(PlayerValuesTest, ChangesClampAtZeroAndReturnTheNewValue) {
    CoinsManager::init();
    XPManager::init();
    struct Case {
        int start;
        int change;
        int expected;
    } cases[] = {{100, -150, 0}, {100, 0, 100}, {100, 25, 125}, {3, -5, 0}, {2147483600, 100, 2147483647}};
    for (auto& c : cases) {
        CoinsManager::addCoins(-CoinsManager::numCoins() + c.start);
        ASSERT_EQ(CoinsManager::numCoins(), c.start);
        EXPECT_EQ(CoinsManager::addCoins(c.change), c.expected) << c.start << " + " << c.change;
        EXPECT_EQ(CoinsManager::numCoins(), c.expected);

        XPManager::addXP(-XPManager::totalXP() + c.start);
        EXPECT_EQ(XPManager::addXP(c.change), c.expected) << c.start << " + " << c.change;
        EXPECT_EQ(XPManager::totalXP(), c.expected);
    }
    CoinsManager::addCoins(-CoinsManager::numCoins() + 100);
    EXPECT_EQ(CoinsManager::removeCoins(150), 0);
    XPManager::addXP(-XPManager::totalXP() + 8);
    EXPECT_EQ(XPManager::removeXP(3), 5);
}

TEST_F(PlayerValuesTest, TamperedValuesReadAsTheDefaultWithATraceLine) {
    CoinsManager::init();
    struct Case {
        std::string raw;
        const char* what;
    } cases[] = {
        {"%%%not-base64", "bad Base64"},
        {"/w==", "bytes that are not UTF-8 after unscrambling"},
        {Encode::encode("lots"), "not a number"},
        {Encode::encode(""), "the empty text"},
    };
    for (auto& c : cases) {
        storeRaw("coins", "count", c.raw);
        traces.clear();
        EXPECT_EQ(CoinsManager::numCoins(), 0) << c.what;
        EXPECT_TRUE(traced("coins")) << c.what;
        // A credit starts again from the default and stores a readable value.
        EXPECT_EQ(CoinsManager::addCoins(5), 5) << c.what;
        EXPECT_EQ(storedText("coins", "count"), Encode::encode("5")) << c.what;
    }
}

TEST_F(PlayerValuesTest, AFailedReadIsNeverFollowedByAWrite) {
    CoinsManager::init();
    // The row is gone (another version, a broken file): nothing is written,
    // and no row is invented.
    sql(G::userDbPath(), {"UPDATE coins SET id = 2"});
    EXPECT_EQ(CoinsManager::addCoins(50), 0);
    auto rows = query(G::userDbPath(), "SELECT id, count FROM coins").rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::get<std::string>(*rows[0].get("count")), Encode::encode("5000"));
    // The table is gone: a read fails, and nothing is created by a change.
    sql(G::userDbPath(), {"DROP TABLE coins"});
    traces.clear();
    EXPECT_EQ(CoinsManager::addCoins(50), 0);
    EXPECT_TRUE(traced("Database.querySync"));
    EXPECT_FALSE(query(G::userDbPath(), "SELECT * FROM coins").ok);
}

TEST_F(PlayerValuesTest, AnUnusablePlayerDatabaseIsKeptAsideAndANewOneMade) {
    namespace fs = std::filesystem;
    // A file with many pages, for the truncated case.
    auto writeFullDatabase = [] {
        sql(G::userDbPath(), {"CREATE TABLE filler (t TEXT)"});
        Database db(G::userDbPath());
        db.openSync();
        db.exec("BEGIN");
        for (int i = 0; i < 400; ++i) db.exec("INSERT INTO filler VALUES (?)", {std::string(300, 'x')});
        db.exec("COMMIT");
        db.dispose();
    };
    struct Case {
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {"not a database", [] { std::ofstream(G::userDbPath(), std::ios::binary) << std::string(4096, 'z'); }},
        {"truncated",
         [&] {
             writeFullDatabase();
             fs::resize_file(G::userDbPath(), fs::file_size(G::userDbPath()) / 2);
         }},
        {"a folder where the file should be", [] { fs::create_directories(G::userDbPath() / "inside"); }},
    };
    for (auto& c : cases) {
        std::vector<fs::path> old;
        for (auto& e : fs::directory_iterator(G::storageDir)) old.push_back(e.path());
        for (auto& p : old) fs::remove_all(p);
        fs::create_directories(G::userDbPath().parent_path());
        c.spoil();
        const auto before = fs::is_regular_file(G::userDbPath()) ? fs::file_size(G::userDbPath()) : 0;
        clocks.setWallMs(1798329600000.0);  // 2026-12-27 00:00:00 UTC
        ASSERT_TRUE(GameManager::checkPlayerDatabase()) << c.what;
        const fs::path kept = G::userDbPath().string() + ".broken-20261227-000000";
        EXPECT_TRUE(fs::exists(kept)) << c.what << ": kept beside it under a dated name";
        if (before > 0) EXPECT_EQ(fs::file_size(kept), before) << c.what;
        EXPECT_TRUE(Database::usable(G::userDbPath())) << c.what;
        CoinsManager::init();
        EXPECT_EQ(CoinsManager::numCoins(), 5000) << c.what << ": the new file works";
        auto notice = GameManager::takeStartNotice();
        ASSERT_TRUE(notice) << c.what;
        EXPECT_EQ(notice->title, GameManager::DATA_LOST_TITLE);
        EXPECT_FALSE(GameManager::takeStartNotice()) << c.what << ": told once";
        // The next start finds a sound file: nothing moves, nothing is told.
        EXPECT_FALSE(GameManager::checkPlayerDatabase()) << c.what;
        EXPECT_FALSE(GameManager::takeStartNotice()) << c.what;
        // A second repair on the same second keeps both old files.
        std::ofstream(G::userDbPath(), std::ios::binary | std::ios::trunc) << "garbage";
        ASSERT_TRUE(GameManager::checkPlayerDatabase()) << c.what;
        EXPECT_TRUE(fs::exists(kept.string() + "-1")) << c.what;
        EXPECT_TRUE(fs::exists(kept)) << c.what;
        GameManager::takeStartNotice();
    }
    // A sound file, or none at all, is left alone.
    EXPECT_FALSE(GameManager::checkPlayerDatabase());
    fs::remove(G::userDbPath());
    EXPECT_FALSE(GameManager::checkPlayerDatabase());
}

TEST_F(PlayerValuesTest, BooleansReadTrueOnlyFromTheTextTrue) {
    OneRowValue flag("enableNotifications", "enableNotifications", "TEXT", "true");
    EXPECT_EQ(flag.ensure(), OneRowValue::Ensure::Created);
    EXPECT_TRUE(flag.boolOrDefault());
    EXPECT_TRUE(flag.writeBool(false));
    EXPECT_FALSE(flag.boolOrDefault());
    EXPECT_TRUE(flag.writeText("yes"));
    EXPECT_FALSE(flag.boolOrDefault());
    EXPECT_EQ(flag.ensure(), OneRowValue::Ensure::Existing);
    EXPECT_EQ(flag.textOrDefault(), "yes") << "an existing row is never reset";
}

}  // namespace
}  // namespace zt::game::test
