/*
 * Stores turns in a database table and sends them one at a time, oldest first, through the network
 * request hook. add writes a row and calls send, which starts a round unless one is running.
 * sendNext reads the head row and requests it; on a final answer it deletes the row and goes on to
 * the next. finish ends the round and tells the waiters. The round's state is one static Round
 * shared by these functions without a lock, so calls and replies must not run at the same time.
 */
#include "managers/OnlineSubmitQueue.h"

#include <vector>

#include "G.h"
#include "platform/util/Log.h"
#include "quarn/utils/database/Database.h"
#include "utils/ManagerServices.h"
#include "utils/apis/MultiplayerAPI.h"

namespace zt::game {
namespace {
// A caller waiting for a round to end. The id lets the timer find its entry again after the vector
// has changed, when an index or iterator could be stale.
struct Waiter {
    std::uint64_t id;
    std::function<void(bool)> done;
    ManagerServices::Cancel timer;
};

struct Round {
    // True from the start of a round in send until finish or reset; it keeps a second send from
    // requesting the same head row again.
    bool running = false;
    std::uint64_t generation = 0;  // replies of an earlier generation are dropped
    std::uint64_t nextWaiter = 0;
    ManagerServices::Cancel request;
    std::vector<Waiter> waiters;
    std::int32_t refused = 0;
};

Round& round() {
    static Round r;
    return r;
}

struct Head {
    std::int64_t seq = 0;
    OnlineSubmitQueue::Turn turn;
};

std::optional<Head> readHead() {
    Database db(G::userDbPath());
    if (!db.openSync()) return std::nullopt;
    auto r = db.querySync("SELECT seq, playerName, p1ID, p2ID, answers, score FROM OnlineSubmitQueue ORDER BY seq LIMIT 1");
    db.dispose();
    if (!r.ok || r.empty()) return std::nullopt;
    const auto& row = r.rows.front();
    auto text = [&](const char* name) {
        const DbValue* v = row.get(name);
        const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
        return s ? *s : std::string();
    };
    auto number = [&](const char* name) {
        const DbValue* v = row.get(name);
        const std::int64_t* n = v ? std::get_if<std::int64_t>(v) : nullptr;
        return n ? *n : 0;
    };
    Head h;
    h.seq = number("seq");
    h.turn = {text("playerName"), text("p1ID"), text("p2ID"), text("answers"), static_cast<std::int32_t>(number("score"))};
    return h;
}

void removeTurn(std::int64_t seq) {
    Database db(G::userDbPath());
    if (db.openSync()) db.exec("DELETE FROM OnlineSubmitQueue WHERE seq = ?", {seq});
    db.dispose();
}

void finish(bool allSent) {
    auto& r = round();
    r.running = false;
    r.request = nullptr;
    // The list is moved out, and running is already false, before the callbacks run. A `done` that
    // calls send can then add a waiter and start a new round without touching the list being
    // walked.
    auto waiters = std::move(r.waiters);
    r.waiters.clear();
    for (auto& w : waiters) {
        if (w.timer) w.timer();
        if (w.done) w.done(allSent);
    }
}

void sendNext() {
    auto& r = round();
    auto head = readHead();
    if (!head) {
        finish(true);
        return;
    }
    auto& request = ManagerServices::request();
    if (!request) {
        ZT_TRACE("OnlineSubmitQueue.send", "no network connection is set up; the turn waits");
        finish(false);
        return;
    }
    const auto& t = head->turn;
    std::string error;
    auto generation = r.generation;
    auto seq = head->seq;
    r.request = request(
        MultiplayerAPI::urlOf(MultiplayerAPI::submitScore(t.playerName, t.p1ID, t.p2ID, t.answers, t.score)), nullptr,
        [generation, seq](const ManagerServices::Reply& reply) {
            auto& now = round();
            if (generation != now.generation) return;
            now.request = nullptr;
            if (reply.ok) {
                ZT_TRACE("OnlineSubmitQueue.send", "a turn was taken: ", reply.body);
                removeTurn(seq);
                sendNext();
            } else if (reply.status >= 400 && reply.status < 500) {
                ZT_TRACE("OnlineSubmitQueue.send", "the service refused a turn (", reply.status, "); it is dropped");
                // A 404 comes here: the count goes up by one and the row is deleted, so the turns
                // behind it are not held up. A 503 goes to the last branch and its row stays at
                // the head.
                ++now.refused;
                removeTurn(seq);
                sendNext();
            } else {
                ZT_TRACE("OnlineSubmitQueue.send", "a turn could not be sent (", reply.status, " ", reply.error,
                         "); it waits for the next round");
                finish(false);
            }
        },
        error);
    // An empty handle is taken as a request that did not start. The round has to be ended here, or
    // running would stay true and block later sends.
    if (!r.request) {
        ZT_TRACE("OnlineSubmitQueue.send", "a turn could not be sent (", error, "); it waits for the next round");
        finish(false);
    }
}
}  // namespace

void OnlineSubmitQueue::init() {
    Database db(G::userDbPath());
    // AUTOINCREMENT keeps SQLite from giving a deleted number out again, so removeTurn cannot hit
    // a later turn that took over the same seq.
    if (db.openSync())
        db.exec("CREATE TABLE IF NOT EXISTS OnlineSubmitQueue (seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                "playerName TEXT, p1ID TEXT, p2ID TEXT, answers TEXT, score INTEGER)");
    db.dispose();
}

bool OnlineSubmitQueue::add(const Turn& turn) {
    init();
    Database db(G::userDbPath());
    bool stored = db.openSync() &&
                  db.exec("INSERT INTO OnlineSubmitQueue (playerName, p1ID, p2ID, answers, score) VALUES (?, ?, ?, ?, ?)",
                          {turn.playerName, turn.p1ID, turn.p2ID, turn.answers, std::int64_t(turn.score)});
    db.dispose();
    if (!stored) ZT_TRACE("OnlineSubmitQueue.add", "the turn could not be stored");
    // A round starts even when storing failed, since earlier turns may still be waiting.
    send();
    return stored;
}

void OnlineSubmitQueue::send(double timeLimit, std::function<void(bool)> done) {
    auto& r = round();
    if (done) {
        Waiter w{++r.nextWaiter, std::move(done), nullptr};
        auto& delayed = ManagerServices::delayedCall();
        if (timeLimit > 0 && delayed) {
            auto id = w.id;
            w.timer = delayed(
                [id] {
                    auto& now = round();
                    for (auto it = now.waiters.begin(); it != now.waiters.end(); ++it) {
                        if (it->id != id) continue;
                        // The callback is moved out and its entry erased before the call, because
                        // `fn` may call send and change the vector. The erased entry is also out
                        // of reach of finish, so `done` does not run twice.
                        auto fn = std::move(it->done);
                        now.waiters.erase(it);
                        ZT_TRACE("OnlineSubmitQueue.send", "the service is slow; going on while it sends");
                        if (fn) fn(false);
                        return;
                    }
                },
                timeLimit);
        }
        // Added before the running check, so a caller that arrives in mid-round is told when that
        // round ends.
        r.waiters.push_back(std::move(w));
    }
    if (r.running) return;
    r.running = true;
    sendNext();
}

std::int32_t OnlineSubmitQueue::pending() {
    Database db(G::userDbPath());
    std::int32_t n = 0;
    if (db.openSync()) {
        auto r = db.querySync("SELECT COUNT(*) AS n FROM OnlineSubmitQueue");
        if (r.ok && !r.empty())
            if (const DbValue* v = r.rows.front().get("n"))
                if (const auto* i = std::get_if<std::int64_t>(v)) n = static_cast<std::int32_t>(*i);
    }
    db.dispose();
    return n;
}

std::int32_t OnlineSubmitQueue::takeRefused() {
    auto n = round().refused;
    round().refused = 0;
    return n;
}

void OnlineSubmitQueue::reset() {
    auto& r = round();
    // Raised before the cancel, so a reply that still arrives fails the generation test and
    // changes nothing. The waiters are then dropped without their `done` being called.
    ++r.generation;
    if (r.request) r.request();
    r.request = nullptr;
    r.running = false;
    for (auto& w : r.waiters)
        if (w.timer) w.timer();
    r.waiters.clear();
    r.refused = 0;
}

}  // namespace zt::game
