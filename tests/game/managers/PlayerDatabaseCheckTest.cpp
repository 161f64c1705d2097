// The player database found at start-up and met during play: a file that
// another connection holds is waited for and kept, one with the wrong tables
// is kept aside like a corrupt one, and one that cannot be written is told.
#include "game/data/DataFixture.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "managers/CoinsManager.h"
#include "managers/GameManager.h"

namespace zt::game::test {
namespace {
namespace fs = std::filesystem;

// A second connection holding an exclusive lock on a database file, with a
// change under way (its journal beside the file), as a second copy of the
// game on the same data folder would.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const fs::path& file) {
        sqlite3_open_v2(file.string().c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr);
        _held = sqlite3_exec(_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK &&
                sqlite3_exec(_db, "CREATE TABLE otherCopy (x)", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~ExclusiveLock() { release(); }
    bool held() const { return _held; }
    void release() {
        if (!_db) return;
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(_db);
        _db = nullptr;
    }

private:
    sqlite3* _db = nullptr;
    bool _held = false;
};

// The same lock held from another thread for two seconds, released while the
// test waits on it. Returns once the lock is held.
class LockForTwoSeconds {
public:
    explicit LockForTwoSeconds(const fs::path& file) {
        std::promise<bool> held;
        auto ready = held.get_future();
        _thread = std::thread([file, held = std::move(held)]() mutable {
            ExclusiveLock lock(file);
            held.set_value(lock.held());
            std::this_thread::sleep_for(std::chrono::seconds(2));
        });
        _held = ready.get();
    }
    ~LockForTwoSeconds() { _thread.join(); }
    bool held() const { return _held; }

private:
    std::thread _thread;
    bool _held = false;
};

class PlayerDatabaseCheckTest : public DataFixture {
protected:
    void TearDown() override {
        Database::setBusyTimeoutMs(Database::DEFAULT_BUSY_TIMEOUT_MS);
        GameManager::takeStartNotice();
        DataFixture::TearDown();
    }
    // The names of the files beside the player database.
    static std::vector<std::string> filesInDbFolder() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(G::userDbPath().parent_path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static int keptAside() {
        int n = 0;
        for (const auto& name : filesInDbFolder()) n += name.rfind("user.db.broken-", 0) == 0;
        return n;
    }
    // A player who has played: 5019 coins and a score.
    static void played() {
        CoinsManager::init();
        GameManager::init();
        CoinsManager::addCoins(19);
        GameManager::updatePlayedQuestion(7, 40, "1");
    }
    static int storedScore(int questionID) {
        auto r = query(G::userDbPath(), "SELECT score FROM playedQuestions WHERE questionID = ?",
                       {std::int64_t{questionID}});
        return r.empty() ? -1 : static_cast<int>(std::get<std::int64_t>(*r.rows.front().get("score")));
    }
};

TEST_F(PlayerDatabaseCheckTest, AStartWhileAnotherCopyHoldsTheFileWaitsAndKeepsIt) {
    played();
    {
        LockForTwoSeconds other(G::userDbPath());
        ASSERT_TRUE(other.held());
        EXPECT_FALSE(GameManager::checkPlayerDatabase());
    }
    EXPECT_EQ(keptAside(), 0) << "a busy file is not broken";
    EXPECT_FALSE(GameManager::takeStartNotice());
    CoinsManager::init();
    EXPECT_EQ(CoinsManager::numCoins(), 5019);
}

TEST_F(PlayerDatabaseCheckTest, APlayWhileAnotherCopyHoldsTheFileWaitsAndIsStored) {
    played();
    {
        LockForTwoSeconds other(G::userDbPath());
        ASSERT_TRUE(other.held());
        EXPECT_EQ(CoinsManager::addCoins(19), 5038);
    }
    GameManager::updatePlayedQuestion(7, 55, "1,2");
    EXPECT_EQ(CoinsManager::numCoins(), 5038);
    EXPECT_EQ(storedScore(7), 55);
}

TEST_F(PlayerDatabaseCheckTest, ALockHeldPastTheTimeOutIsNeverTakenForDamage) {
    played();
    Database::setBusyTimeoutMs(20);
    {
        ExclusiveLock other(G::userDbPath());
        ASSERT_TRUE(other.held());
        // At start-up: the file could not be checked, so it stays, and so does
        // the other connection's journal.
        EXPECT_FALSE(GameManager::checkPlayerDatabase());
        EXPECT_EQ(keptAside(), 0);
        EXPECT_TRUE(fs::exists(G::userDbPath().string() + "-journal"));
        EXPECT_FALSE(GameManager::takeStartNotice()) << "nothing to tell: the file is fine and writable";
        // During play: the read fails alone, and nothing is written on it.
        CoinsManager::addCoins(5);
    }
    EXPECT_EQ(CoinsManager::numCoins(), 5019);
    // The lock is gone: the next play is stored in full.
    EXPECT_EQ(CoinsManager::addCoins(19), 5038);
    GameManager::updatePlayedQuestion(7, 55, "1,2");
    EXPECT_EQ(storedScore(7), 55);
    EXPECT_EQ(keptAside(), 0);
}

TEST_F(PlayerDatabaseCheckTest, AFileALiveWriterHoldsStaysWithItsJournal) {
    played();
    const fs::path journal = G::userDbPath().string() + "-journal";
    {
        ExclusiveLock other(G::userDbPath());
        ASSERT_TRUE(other.held());
        ASSERT_TRUE(fs::exists(journal));
        // A new file beside the writer's journal would take it for its own.
        EXPECT_FALSE(Database::moveAside(G::userDbPath()));
        EXPECT_TRUE(fs::exists(G::userDbPath()));
        EXPECT_TRUE(fs::exists(journal)) << "the writer's journal stays for it";
        EXPECT_EQ(keptAside(), 0);
    }
    // A journal nobody writes through belongs to the file it lies beside.
    played();
    std::ofstream(journal, std::ios::binary) << "left by a crash";
    auto kept = Database::moveAside(G::userDbPath());
    ASSERT_TRUE(kept);
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_TRUE(fs::exists(kept->string() + "-journal"));
}

TEST_F(PlayerDatabaseCheckTest, AFileWithTheWrongTablesIsKeptAsideAndReplaced) {
    struct Case {
        const char* what;
        std::vector<std::string> statements;
        bool replaced;
    } cases[] = {
        {"coins without its count", {"CREATE TABLE coins (id INTEGER, amount TEXT)"}, true},
        {"plays without their stars",
         {"CREATE TABLE playedQuestions (id INTEGER PRIMARY KEY, questionID INTEGER, score INTEGER)"},
         true},
        {"survey answers of another layout", {"CREATE TABLE playedSurveyQuestions (question TEXT)"}, true},
        {"tables of its own beside the game's",
         {"CREATE TABLE coins (id INTEGER, count TEXT, note TEXT)", "CREATE TABLE notes (t TEXT)"},
         false},
    };
    for (const auto& c : cases) {
        std::vector<fs::path> old;
        for (const auto& e : fs::directory_iterator(G::storageDir)) old.push_back(e.path());
        for (const auto& p : old) fs::remove_all(p);
        sql(G::userDbPath(), c.statements);
        const auto size = fs::file_size(G::userDbPath());
        EXPECT_EQ(GameManager::checkPlayerDatabase(), c.replaced) << c.what;
        EXPECT_EQ(keptAside(), c.replaced ? 1 : 0) << c.what;
        for (const auto& name : filesInDbFolder())
            if (name.rfind("user.db.broken-", 0) == 0)
                EXPECT_EQ(fs::file_size(G::userDbPath().parent_path() / name), size) << c.what << ": kept as it was";
        auto notice = GameManager::takeStartNotice();
        EXPECT_EQ(notice.has_value(), c.replaced) << c.what;
        if (notice) EXPECT_EQ(notice->title, GameManager::DATA_LOST_TITLE) << c.what;
        if (!c.replaced) continue;
        CoinsManager::init();
        EXPECT_EQ(CoinsManager::numCoins(), 5000) << c.what << ": the new file works";
        EXPECT_FALSE(GameManager::checkPlayerDatabase()) << c.what << ": and passes the next start";
    }
}

TEST_F(PlayerDatabaseCheckTest, AFolderThatCannotBeMadeIsToldOnceAndNothingMoves) {
    // The data folder's place is taken by a file, so nothing can be made in it.
    fs::remove_all(G::userDbPath().parent_path());
    std::ofstream(G::userDbPath().parent_path(), std::ios::binary) << "not a folder";
    EXPECT_FALSE(GameManager::checkPlayerDatabase());
    auto notice = GameManager::takeStartNotice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->title, GameManager::NOT_SAVED_TITLE);
    EXPECT_EQ(notice->message, GameManager::NOT_SAVED_MESSAGE);
    EXPECT_FALSE(GameManager::takeStartNotice()) << "told once";
    EXPECT_TRUE(fs::is_regular_file(G::userDbPath().parent_path()));
}

TEST_F(PlayerDatabaseCheckTest, AFolderWithoutWritePermissionIsToldAndTheFileStays) {
    played();
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    fs::permissions(G::userDbPath().parent_path(), fs::perms::owner_write | fs::perms::group_write |
                                                        fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(GameManager::checkPlayerDatabase());
    auto notice = GameManager::takeStartNotice();
    fs::permissions(G::userDbPath().parent_path(), fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->title, GameManager::NOT_SAVED_TITLE);
    EXPECT_EQ(keptAside(), 0);
    CoinsManager::init();
    EXPECT_EQ(CoinsManager::numCoins(), 5019) << "the file stays as it was";
}

}  // namespace
}  // namespace zt::game::test
