/*
 * Keeps finished turns in a table of the player database and sends them one at a time until the
 * service takes or refuses each. add stores a turn and calls send, which starts a round unless one
 * is running. sendNext reads the table afresh, requests the oldest turn allowed and is called
 * again after each reply, until none is left and finish tells the waiters. The static Round holds
 * the progress; its RunState outlasts rounds, and the status queries combine it with the stored
 * rows.
 */
#include "managers/OnlineSubmitQueue.h"

#include <set>
#include <vector>

#include "G.h"
#include "platform/util/Log.h"
#include "quarn/utils/database/Database.h"
#include "utils/ManagerServices.h"
#include "utils/apis/MultiplayerAPI.h"

namespace zt::game {
namespace {
using Status = OnlineSubmitQueue::Status;

// A caller of send waiting for the round's end. `timer`, when set, is called to cancel the time
// limit.
struct Waiter {
    std::uint64_t id;
    std::function<void(bool)> done;
    ManagerServices::Cancel timer;
};

// What this run knows of the stored turns, by their place.
struct RunState {
    // Counted across rounds. A round tries a turn once at most, so it takes STUCK_AFTER_TRIES
    // failed rounds for a turn to show as Stuck.
    std::map<std::int64_t, std::int32_t> failedTries;
    std::set<std::int64_t> taken;  // the service has them; their stored copy could not be removed
};

struct Round {
    bool running = false;
    std::uint64_t generation = 0;  // replies of an earlier generation are dropped
    std::uint64_t nextWaiter = 0;
    ManagerServices::Cancel request;
    std::vector<Waiter> waiters;
    std::int32_t refused = 0;
    std::set<std::int64_t> tried;          // the turns this round has sent
    // Keeps a later turn of the same match from overtaking the one that failed.
    std::set<std::string> heldBack;        // the matches whose turn failed in this round
    RunState run;
};

Round& round() {
    static Round r;
    return r;
}

struct Stored {
    std::int64_t seq = 0;
    OnlineSubmitQueue::Turn turn;
    // The match the turn belongs to: its sender and named opponent; a
    // turn for a random opponent is a match of its own.
    std::string match() const {
        // Turn 5 for a random opponent gives "#5", so its failure holds back no other turn.
        return turn.p2ID.empty() ? "#" + std::to_string(seq) : turn.p1ID + "\n" + turn.p2ID;
    }
};

// The stored turns in the order played, without those the service already
// has; none when the table cannot be read.
std::optional<std::vector<Stored>> readWaiting(const std::string& where = "", const std::vector<DbValue>& params = {}) {
    Database db(G::userDbPath());
    if (!db.openSync()) return std::nullopt;
    // `where` becomes part of the SQL text, so values belong in `params`.
    auto r = db.querySync("SELECT seq, playerName, p1ID, p2ID, answers, score FROM OnlineSubmitQueue " + where +
                              " ORDER BY seq",
                          params);
    db.dispose();
    if (!r.ok) return std::nullopt;
    std::vector<Stored> out;
    for (const auto& row : r.rows) {
        // A column that is absent or of another type reads as empty text here, and as 0 in
        // `number`.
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
        Stored s;
        s.seq = number("seq");
        if (round().run.taken.count(s.seq)) continue;
        s.turn = {text("playerName"), text("p1ID"), text("p2ID"), text("answers"),
                  static_cast<std::int32_t>(number("score"))};
        out.push_back(std::move(s));
    }
    return out;
}

// The status of a match from its waiting turns.
Status statusOf(const std::vector<Stored>& turns, const std::string& match) {
    Status status = Status::None;
    for (const auto& t : turns) {
        if (t.match() != match) continue;
        auto tries = round().run.failedTries.find(t.seq);
        if (tries != round().run.failedTries.end() && tries->second >= OnlineSubmitQueue::STUCK_AFTER_TRIES)
            return Status::Stuck;
        status = Status::Sending;
    }
    return status;
}

// Used for turns taken and turns refused. Afterwards readWaiting no longer gives the turn, either
// because its row is gone or because `taken` hides it.
void removeTurn(std::int64_t seq) {
    Database db(G::userDbPath());
    const bool removed = db.openSync() && db.exec("DELETE FROM OnlineSubmitQueue WHERE seq = ?", {seq});
    db.dispose();
    if (removed) return;
    // Sending it again would only repeat what the service has: it waits
    // for the next run, whose first try removes it.
    ZT_TRACE("OnlineSubmitQueue.send", "a sent turn could not be removed from the queue; it is not sent again in this run");
    round().run.taken.insert(seq);
}

void finish(bool allSent) {
    auto& r = round();
    r.running = false;
    r.request = nullptr;
    // The list is moved out and `running` cleared before any callback, since a callback may call
    // send, which adds waiters and starts a new round.
    auto waiters = std::move(r.waiters);
    r.waiters.clear();
    for (auto& w : waiters) {
        if (w.timer) w.timer();
        if (w.done) w.done(allSent);
    }
}

// With these replies the turn is dropped. Any other failure, such as 500 or no reply, keeps it for
// a later round.
bool refusal(int status) { return status == 400 || status == 403 || status == 409; }

void sendNext() {
    auto& r = round();
    // Read again at every step, so a turn added during a round is still sent in it.
    auto waiting = readWaiting();
    if (!waiting) {
        ZT_TRACE("OnlineSubmitQueue.send", "the queue cannot be read; its turns wait");
        finish(false);
        return;
    }
    // If turns 1 and 2 belong to one match and 3 to another, a failure of 1 holds back 2, and 3
    // goes next.
    const Stored* next = nullptr;
    for (const auto& s : *waiting)
        if (!r.tried.count(s.seq) && !r.heldBack.count(s.match())) {
            next = &s;
            break;
        }
    if (!next) {
        // True only when nothing waits any more; turns held back or already tried in this round
        // make it false.
        finish(waiting->empty());
        return;
    }
    auto& once = ManagerServices::requestOnce();
    auto& request = once ? once : ManagerServices::request();
    if (!request) {
        ZT_TRACE("OnlineSubmitQueue.send", "no network connection is set up; the turn waits");
        finish(false);
        return;
    }
    const auto& t = next->turn;
    const auto seq = next->seq;
    const auto match = next->match();
    // Noted before the request, so that a failing turn is not picked again and the round comes to
    // an end.
    r.tried.insert(seq);
    std::string error;
    auto generation = r.generation;
    // Captures copies, because the list that `next` points into is gone when the reply arrives.
    auto failed = [seq, match](const std::string& why) {
        auto& now = round();
        now.heldBack.insert(match);
        const auto tries = ++now.run.failedTries[seq];
        ZT_TRACE("OnlineSubmitQueue.send", "a turn could not be sent (", why, "; try ", tries,
                 "); it waits for the next round");
    };
    r.request = request(
        MultiplayerAPI::urlOf(MultiplayerAPI::submitScore(t.playerName, t.p1ID, t.p2ID, t.answers, t.score)), nullptr,
        [generation, seq, failed](const ManagerServices::Reply& reply) {
            auto& now = round();
            // After a reset the reply touches nothing, so its turn stays stored and can be sent
            // again.
            if (generation != now.generation) return;
            now.request = nullptr;
            if (reply.ok) {
                ZT_TRACE("OnlineSubmitQueue.send", "a turn was taken: ", reply.body);
                removeTurn(seq);
            } else if (refusal(reply.status)) {
                ZT_TRACE("OnlineSubmitQueue.send", "the service refused a turn (", reply.status, "); it is dropped");
                ++now.refused;
                removeTurn(seq);
            } else {
                failed(reply.status ? std::to_string(reply.status) : reply.error);
            }
            sendNext();
        },
        error);
    // The request did not start: it counts as a failed try, and the round goes on with other
    // matches.
    if (!r.request) {
        failed(error);
        sendNext();
    }
}
}  // namespace

// AUTOINCREMENT keeps SQLite from giving a deleted turn's number to a new one, so a remembered
// place does not come to mean another turn.
void OnlineSubmitQueue::init() {
    Database db(G::userDbPath());
    if (db.openSync())
        db.exec("CREATE TABLE IF NOT EXISTS OnlineSubmitQueue (seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                "playerName TEXT, p1ID TEXT, p2ID TEXT, answers TEXT, score INTEGER)");
    db.dispose();
}

std::int64_t OnlineSubmitQueue::add(const Turn& turn) {
    init();
    Database db(G::userDbPath());
    std::int64_t seq = 0;
    if (db.openSync() &&
        db.exec("INSERT INTO OnlineSubmitQueue (playerName, p1ID, p2ID, answers, score) VALUES (?, ?, ?, ?, ?)",
                {turn.playerName, turn.p1ID, turn.p2ID, turn.answers, std::int64_t(turn.score)})) {
        // Must run on the connection that inserted, as SQLite keeps this number per connection.
        auto r = db.querySync("SELECT last_insert_rowid() AS seq");
        if (r.ok && !r.empty())
            if (const DbValue* v = r.rows.front().get("seq"))
                if (const auto* i = std::get_if<std::int64_t>(v)) seq = *i;
    }
    db.dispose();
    if (!seq) ZT_TRACE("OnlineSubmitQueue.add", "the turn could not be stored");
    // Called even when storing failed, so that earlier turns get their try.
    send();
    return seq;
}

void OnlineSubmitQueue::send(double timeLimit, std::function<void(bool)> done) {
    auto& r = round();
    if (done) {
        Waiter w{++r.nextWaiter, std::move(done), nullptr};
        auto& delayed = ManagerServices::delayedCall();
        if (timeLimit > 0 && delayed) {
            // Copied because `w` is moved into the list, where positions shift as waiters leave;
            // the timer finds its waiter by id.
            auto id = w.id;
            w.timer = delayed(
                [id] {
                    auto& now = round();
                    for (auto it = now.waiters.begin(); it != now.waiters.end(); ++it) {
                        if (it->id != id) continue;
                        // Taken out and erased before the call, so the callback may change the
                        // list and finish does not call it a second time.
                        auto fn = std::move(it->done);
                        now.waiters.erase(it);
                        ZT_TRACE("OnlineSubmitQueue.send", "the service is slow; going on while it sends");
                        if (fn) fn(false);
                        return;
                    }
                },
                timeLimit);
        }
        r.waiters.push_back(std::move(w));
    }
    // The new waiter simply joins the running round.
    if (r.running) return;
    r.running = true;
    // Turns that failed in the last round may be tried again; their failure counts stay.
    r.tried.clear();
    r.heldBack.clear();
    sendNext();
}

// Also 0 when the table cannot be read.
std::int32_t OnlineSubmitQueue::pending() {
    auto waiting = readWaiting();
    return waiting ? static_cast<std::int32_t>(waiting->size()) : 0;
}

OnlineSubmitQueue::Status OnlineSubmitQueue::statusOfTurn(std::int64_t place) {
    auto waiting = readWaiting();
    if (!waiting) return Status::None;
    for (const auto& s : *waiting)
        if (s.seq == place) return statusOf(*waiting, s.match());
    return Status::None;
}

std::map<std::string, OnlineSubmitQueue::Status> OnlineSubmitQueue::waitingMatches(const std::string& p1ID) {
    std::map<std::string, Status> out;
    auto waiting = readWaiting("WHERE p1ID = ? AND p2ID != ''", {p1ID});
    if (!waiting) return out;
    // The first row of an opponent settles the status from all rows, so further ones are skipped.
    for (const auto& s : *waiting)
        if (!out.count(s.turn.p2ID)) out[s.turn.p2ID] = statusOf(*waiting, s.match());
    return out;
}

// Reading clears the count, so each refusal is reported once.
std::int32_t OnlineSubmitQueue::takeRefused() {
    auto n = round().refused;
    round().refused = 0;
    return n;
}

void OnlineSubmitQueue::reset() {
    auto& r = round();
    // Raised before cancelling, so that a reply caused by the cancel is already out of date.
    // Waiters are dropped without being called, and the stored turns stay in the table.
    ++r.generation;
    if (r.request) r.request();
    r.request = nullptr;
    r.running = false;
    for (auto& w : r.waiters)
        if (w.timer) w.timer();
    r.waiters.clear();
    r.refused = 0;
    r.tried.clear();
    r.heldBack.clear();
    r.run = RunState();
}

}  // namespace zt::game
