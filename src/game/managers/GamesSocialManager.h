#pragma once
// The game service's facade: picks the platform's back-end once, at the main
// class's construction, and forwards every call to it. Outcomes arrive on the
// back-end's signals (`instance()`), which callers subscribe to before they
// call the matching operation.
#include <memory>
#include <string>

namespace zt {
class Stage;
}

namespace zt::game {

class GamesCore;

class GamesSocialManager {
public:
    GamesSocialManager() = delete;

    // A GameCentreManager on iOS, a GoogleGamesManager elsewhere; then its create.
    static void create(zt::Stage* stage, bool iOS);
    static void signin();
    static void signInComplete() {}
    static void show_scoreboard(const std::string& scoreboard_id);
    static void submit_score(const std::string& scoreboard_id, int score);
    static bool isSupported();
    static bool isSignedIn();
    // The back-end; nullptr before create.
    static GamesCore* instance() { return _instance.get(); }
    // Forgets the back-end (tests).
    static void reset();

private:
    static std::unique_ptr<GamesCore> _instance;
};

}  // namespace zt::game
