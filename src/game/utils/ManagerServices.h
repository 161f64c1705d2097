#pragma once
// What the data managers need from the platform and the overlays: an HTTP
// request that can be cancelled, a delayed call on the frame clock that can
// be cancelled, and the coin-reward celebration. The start-up connects them
// to the HTTP loader, the juggler and the celebration overlay; tests connect
// scripted ones.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zt::game {

class ManagerServices {
public:
    ManagerServices() = delete;

    struct Reply {
        bool ok = false;    // a 2xx reply arrived
        std::string body;   // its text
        std::string error;  // the transport's message when not ok
        int status = 0;     // the HTTP status of a reply that was not 2xx; 0 for a transport failure
    };
    // The error of every request made while the game is offline (no server
    // set): the start-up says once that it is offline, so these go untraced.
    static inline const std::string OFFLINE = "offline: no server set";

    using Form = std::vector<std::pair<std::string, std::string>>;
    using Done = std::function<void(const Reply&)>;
    using Cancel = std::function<void()>;

    // Starts a GET (no form) or a form-encoded POST. Calls `done` once, later,
    // unless cancelled. Returns nothing (an empty function) and sets `error`
    // when the request cannot be started.
    using Request = std::function<Cancel(const std::string& url, const Form* form, Done done, std::string& error)>;
    // Calls `fn` once after `seconds` of the frame clock unless cancelled.
    using DelayedCall = std::function<Cancel(std::function<void()> fn, double seconds)>;

    // Connects `request` and `requestOnce` to the platform's HTTP loader
    // and `delayedCall` to the main juggler (the celebration is connected by
    // the overlays).
    static void connectPlatform();
    // The end of the run: closes every platform request under way; no
    // `done` follows for them.
    static void closeAll();

    static Request& request() {
        static Request r;
        return r;
    }
    // The same for a request that must reach the server at most once per
    // call (a turn): the transport never sends it again by itself. Unset
    // (tests), `request` serves.
    static Request& requestOnce() {
        static Request r;
        return r;
    }
    static DelayedCall& delayedCall() {
        static DelayedCall d;
        return d;
    }
    // Shows the coin-reward celebration (title, label, coins); credits nothing.
    using Celebration = std::function<void(const std::string& title, const std::string& label, int coins)>;
    static Celebration& showGiftCoins() {
        static Celebration c;
        return c;
    }
};

}  // namespace zt::game
