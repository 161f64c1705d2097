#pragma once
// The turns on their way to the multiplayer service. Every submitted turn
// is stored in the player database (table `OnlineSubmitQueue`) before it is
// sent and leaves it only once the service has answered, so a turn survives
// a lost connection, a server fault or the end of the run.
//
// A round tries every waiting turn at most once, oldest first. Turns of one
// match (one sender and one named opponent) reach the service in the order
// they were played: once a turn of a match fails, the later turns of that
// match wait for the next round, while the other matches go on. A turn for
// a random opponent is a match of its own.
//
// A 2xx reply removes the turn. A refusal of the turn itself (400, 403, 409)
// removes it too: it is traced and counted for the player to be told. Any
// other outcome (no connection, the transport's time-out, 404, 408, 429, a
// 5xx) keeps the turn for the next round. A turn that fails several rounds
// of a run counts as stuck, so the screens can say it cannot be sent yet.
// A turn taken by the service whose stored copy cannot be removed is not
// sent again in that run. The service answers an identical retry with 200
// and changes nothing, so a turn whose reply was lost is never applied
// twice; each try sends its request once.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace zt::game {

class OnlineSubmitQueue {
public:
    OnlineSubmitQueue() = delete;

    struct Turn {
        std::string playerName;
        std::string p1ID;  // the sender, scrambled
        std::string p2ID;  // the opponent, scrambled; empty for a random one
        std::string answers;
        std::int32_t score = 0;
    };

    // Failed tries in one run after which a turn counts as stuck.
    static constexpr std::int32_t STUCK_AFTER_TRIES = 3;

    // Where a match's turns stand on this device.
    enum class Status {
        None,     // nothing of the match waits to be sent
        Sending,  // a turn is on its way or waits for the next round
        Stuck,    // a turn has failed several tries in this run
    };

    // Start-up: creates the table when missing.
    static void init();
    // Stores the turn behind those already waiting and starts a round.
    // Returns the turn's place in the queue (0 when it could not be stored).
    static std::int64_t add(const Turn& turn);
    // Starts a round unless one is under way. `done` is called once: when
    // the round ends, or after `timeLimit` seconds of the frame clock,
    // whichever comes first (the round itself goes on). True when nothing is
    // left waiting.
    static void send(double timeLimit = 0, std::function<void(bool allSent)> done = nullptr);
    // The turns still waiting (the first one may be on its way).
    static std::int32_t pending();
    // The match of the turn `add` returned this place for.
    static Status statusOfTurn(std::int64_t place);
    // Every match of the sender with turns waiting, by the opponent's
    // scrambled id (turns for a random opponent are left out: their match
    // is not known yet).
    static std::map<std::string, Status> waitingMatches(const std::string& p1ID);
    // The number of turns the service refused since the last call.
    static std::int32_t takeRefused();
    // Forgets the round and what this run knows of the turns (tests); the
    // stored turns stay.
    static void reset();
};

}  // namespace zt::game
