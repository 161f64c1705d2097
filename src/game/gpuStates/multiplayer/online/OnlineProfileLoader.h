#pragma once
// What both online lists load first: the sign-in (when needed), the
// player's profile ("me") and the friends who have the game ("me/friends"),
// each step with a time limit. Replies and failures are taken only for the
// paths asked, so another caller's requests never end this load. Ends once,
// with `done`; a loader destroyed (or cancelled) first ends silently.
#include <cstdint>
#include <functional>
#include <vector>

#include "dataObjects/FB_PlayerDO.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Event.h"

namespace zt::game {

class OnlineProfileLoader {
public:
    static constexpr double STEP_TIME_LIMIT = 10;
    static inline const char* const PROFILE_FIELDS = "picture.type(square).width(150).height(150),first_name,last_name";
    static inline const char* const FRIENDS_FIELDS =
        "installed,picture.type(square).width(150).height(150),first_name,last_name";

    enum class Outcome { Ready, NotSupported, SignInFailed, RequestFailed, TimedOut };
    struct Result {
        Outcome outcome = Outcome::RequestFailed;
        FB_PlayerDO player;
        std::vector<FB_PlayerDO> friends;  // installed only, in reply order
    };
    using Done = std::function<void(const Result&)>;

    OnlineProfileLoader() = default;
    ~OnlineProfileLoader() { cancel(); }
    OnlineProfileLoader(const OnlineProfileLoader&) = delete;
    OnlineProfileLoader& operator=(const OnlineProfileLoader&) = delete;

    void start(Done done);
    void cancel();
    bool running() const { return _step != Step::Idle; }

private:
    enum class Step { Idle, SigningIn, Profile, Friends };
    void onEvent(zt::Event& e);
    void ask(Step step);
    void armTimer();
    void finish(Outcome outcome);

    Step _step = Step::Idle;
    Done _done;
    Result _result;
    zt::AnimationId _timer = 0;
};

}  // namespace zt::game
