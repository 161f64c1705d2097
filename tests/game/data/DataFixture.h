/*
 * Gives a data test its own small world: a temporary folder for storage and assets, a clock moved
 * by hand, and delayed calls that wait in SteppedCalls until the test advances time. SetUp points
 * the global hooks of the game at the members of the fixture, and TearDown runs out the waiting
 * calls before it detaches those hooks. The static helpers open a database file, work on it and
 * dispose of it again, so the code under test can open the same file afterwards.
 */
#pragma once
// A fresh storage folder and packaged folder per test, a stepped wall clock,
// scripted delayed calls, and helpers to build content databases.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "G.h"
#include "platform/app/Clock.h"
#include "platform/util/Log.h"
#include "quarn/utils/database/Database.h"
#include "support/TestSupport.h"
#include "utils/Encode.h"
#include "utils/ManagerServices.h"

namespace zt::game::test {

// Delayed calls that run only when the test advances time. A cancel kept
// by a manager past the end of its test does nothing.
class SteppedCalls {
public:
    // Times count from the current stepped time: 3 seconds added at time 10 falls due at 13. The
    // returned function withdraws the call; ids are not reused, so using it after the call has run
    // removes nothing.
    ManagerServices::Cancel add(std::function<void()> fn, double seconds) {
        auto id = ++_next;
        _calls[id] = {_now + seconds, std::move(fn)};
        // The weak pointer expires together with this object, so `this` is touched only while it
        // still exists.
        return [this, id, alive = std::weak_ptr<int>(_alive)] {
            if (alive.lock()) _calls.erase(id);
        };
    }
    // Advances by `seconds`, running every call that falls due, in order.
    void advance(double seconds, zt::ManualClocks* clocks = nullptr) {
        double end = _now + seconds;
        for (;;) {
            auto due = _calls.end();
            // The strict comparison keeps the first match in id order, so calls due at the same
            // moment run in the order they were added.
            for (auto it = _calls.begin(); it != _calls.end(); ++it)
                if (it->second.at <= end && (due == _calls.end() || it->second.at < due->second.at)) due = it;
            if (due == _calls.end()) break;
            // The wall clock moves to the due time before the call runs, so the call reads the
            // time at which it was meant to happen.
            if (clocks) clocks->skipMs((due->second.at - _now) * 1000.0);
            _now = due->second.at;
            // The function is moved out and its entry erased before it runs, because it may itself
            // add or cancel calls. The search then starts afresh: in an advance of 60 seconds, a
            // call due at 10 that adds another 20 seconds ahead sees that one run too, at 30.
            auto fn = std::move(due->second.fn);
            _calls.erase(due);
            fn();
        }
        // Covers the rest of the span: advancing 5 seconds with one call due at 2 moves the clock
        // by 2000 ms and then by 3000 ms.
        if (clocks) clocks->skipMs((end - _now) * 1000.0);
        _now = end;
    }
    std::size_t pending() const { return _calls.size(); }

private:
    struct Call {
        double at;
        std::function<void()> fn;
    };
    std::map<std::uint64_t, Call> _calls;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    std::uint64_t _next = 0;
    double _now = 0;
};

class DataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A derived fixture with its own SetUp has to call this one first, since the folders,
        // clock and hooks are prepared here.
        zt::log::setQuiet(true);
        zt::log::setHook([this](const std::string& line) { traces.push_back(line); });
        zt::setClocks(&clocks);
        Encode::setKey("mirvak417");
        G::storageDir = temp.path() / "storage";
        G::assetsDir = temp.path() / "assets";
        std::filesystem::create_directories(G::storageDir);
        std::filesystem::create_directories(G::assetsDir / "db");
        G::setServer("");
        ManagerServices::delayedCall() = [this](std::function<void()> fn, double s) { return calls.add(std::move(fn), s); };
        ManagerServices::request() = nullptr;
        ManagerServices::requestOnce() = nullptr;
        ManagerServices::showGiftCoins() = nullptr;
    }
    void TearDown() override {
        // Every download still under way ends at its time-out, so that nothing
        // of this test reaches the next one.
        calls.advance(60);
        // The delayed-call hook captures the fixture, and the clocks and trace list are its
        // members, so the globals must let go of them before it is destroyed.
        ManagerServices::delayedCall() = nullptr;
        ManagerServices::request() = nullptr;
        ManagerServices::requestOnce() = nullptr;
        ManagerServices::showGiftCoins() = nullptr;
        zt::setClocks(nullptr);
        zt::log::setHook(nullptr);
    }

    bool traced(const std::string& part) const {
        for (const auto& t : traces)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }

    // Runs statements on a database file (creating it).
    static void sql(const std::filesystem::path& file, const std::vector<std::string>& statements) {
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
        // failure recorded.
        Database db(file);
        ASSERT_TRUE(db.openSync());
        for (const auto& s : statements) ASSERT_TRUE(db.exec(s)) << s;
        db.dispose();
    }
    static QueryResult query(const std::filesystem::path& file, const std::string& statement,
                             const std::vector<DbValue>& values = {}) {
        Database db(file);
        db.openSync();
        auto r = db.querySync(statement, values);
        db.dispose();
        return r;
    }

    static void createContentTables(const std::filesystem::path& file) {
        // The column order matters: addTheme and addQuestion insert by position, without naming
        // columns.
        sql(file, {"CREATE TABLE themes (id INTEGER PRIMARY KEY, pos INTEGER, title TEXT, coinCost INTEGER, "
                   "locked INTEGER, enabled INTEGER, timestamp TEXT)",
                   "CREATE TABLE questions (id INTEGER PRIMARY KEY, themeID INTEGER, pos INTEGER, question TEXT, "
                   "topFive TEXT, otherAnswers TEXT, coinCost INTEGER, locked INTEGER, enabled INTEGER, "
                   "timestamp TEXT)",
                   "CREATE TABLE surveyQuestions (id INTEGER PRIMARY KEY, question TEXT, otherAnswers TEXT, "
                   "enabled INTEGER, timestamp TEXT)"});
    }
    static void addTheme(const std::filesystem::path& file, int id, int pos, const std::string& title, int enabled,
                         const std::string& ts) {
        Database db(file);
        db.openSync();
        ASSERT_TRUE(db.exec("INSERT INTO themes VALUES (?, ?, ?, 0, 0, ?, ?)",
                            {std::int64_t{id}, std::int64_t{pos}, title, std::int64_t{enabled}, ts}));
        db.dispose();
    }
    static void addQuestion(const std::filesystem::path& file, int id, int themeID, int pos, const std::string& q,
                            int enabled, const std::string& ts, int locked = 0) {
        Database db(file);
        db.openSync();
        // The five top answers carry 40, 30, 20, 6 and 4 points, 100 in all; coinCost is fixed at
        // 0.
        ASSERT_TRUE(db.exec("INSERT INTO questions VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
                            {std::int64_t{id}, std::int64_t{themeID}, std::int64_t{pos}, q,
                             std::string("A|40,B|30,C|20,D|6,E|4"), std::string("F,G"), std::int64_t{locked},
                             std::int64_t{enabled}, ts}));
        db.dispose();
    }

    zt::test::TempDir temp;
    zt::ManualClocks clocks;
    SteppedCalls calls;
    std::vector<std::string> traces;
};

}  // namespace zt::game::test
