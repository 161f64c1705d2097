#pragma once
// The turns on their way to the multiplayer service. Every submitted turn
// is stored in the player database (table `OnlineSubmitQueue`) before it is
// sent and leaves it only once the service has answered, so a turn survives
// a lost connection, a server fault or the end of the run, and turns reach
// the service strictly in the order they were played.
//
// A 2xx reply or a refusal (4xx: the service will never take it) removes the
// turn and the next one goes; a refusal is traced and counted for the player
// to be told. A transport failure, a 5xx reply or the transport's time-out
// stops the round with the turn kept for the next one. The service answers
// an identical retry with 200 and changes nothing, so a turn whose reply was
// lost is never applied twice.
#include <cstdint>
#include <functional>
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

    // Start-up: creates the table when missing.
    static void init();
    // Stores the turn behind those already waiting and starts a round.
    static bool add(const Turn& turn);
    // Sends the waiting turns one after the other, unless a round is already
    // under way. `done` is called once: when the round ends, or after
    // `timeLimit` seconds of the frame clock, whichever comes first (the
    // round itself goes on). True when nothing is left waiting.
    static void send(double timeLimit = 0, std::function<void(bool allSent)> done = nullptr);
    // The turns still waiting (the first one may be on its way).
    static std::int32_t pending();
    // The number of turns the service refused since the last call.
    static std::int32_t takeRefused();
    // Forgets the round in memory (tests); stored turns stay.
    static void reset();
};

}  // namespace zt::game
