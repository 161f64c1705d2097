/*
 * Walks a chain of sign-in, profile and friends, each step started by the answer to the one
 * before. Listeners on the Facebook dispatcher feed onEvent, and a single timer is armed anew for
 * each step. A load ends either in finish, which reports the outcome, or in cancel, which does
 * not; both remove the listeners and the timer and return to Idle.
 */
#include "gpuStates/multiplayer/online/OnlineProfileLoader.h"

#include "Platform.h"
#include "managers/Facebook.h"
#include "platform/util/Json.h"
#include "platform/util/Log.h"

namespace zt::game {

void OnlineProfileLoader::start(Done done) {
    // A load still running is dropped without calling its callback.
    cancel();
    _done = std::move(done);
    _result = Result();
    if (!Facebook::isSupported()) {
        finish(Outcome::NotSupported);
        return;
    }
    auto& relay = Facebook::dispatcher();
    for (const auto* type : {&Facebook::LOGGED_IN, &Facebook::LOGIN_FAILED, &Facebook::LOGIN_CANCELLED,
                             &Facebook::REQUEST_ANSWERED, &Facebook::REQUEST_FAILED})
        relay.addEventListener(*type, [this](zt::Event& e) { onEvent(e); }, this);
    if (Facebook::isAuthenticated()) {
        ask(Step::Profile);
        return;
    }
    // Listeners, step and timer are in place before login(), so an answer given during the call is
    // not lost.
    _step = Step::SigningIn;
    armTimer();
    Facebook::login();
}

void OnlineProfileLoader::ask(Step step) {
    _step = step;
    armTimer();
    zt::SocialNetwork* net = Platform::social();
    if (!net) {
        finish(Outcome::RequestFailed);
        return;
    }
    if (step == Step::Profile)
        net->graphRequest("me", "GET", {{"fields", PROFILE_FIELDS}});
    else
        net->graphRequest("me/friends", "GET", {{"fields", FRIENDS_FIELDS}});
}

void OnlineProfileLoader::armTimer() {
    // Only one limit runs at a time: with 10 seconds a step, a load that has to sign in can take
    // up to 30.
    if (_timer) zt::Juggler::main().remove(_timer);
    _timer = zt::Juggler::main().delayedCall(
        [this] {
            // This call has already fired, so finish must not try to remove it.
            _timer = 0;
            ZT_TRACE("OnlineProfileLoader", "the social network did not answer in time");
            finish(Outcome::TimedOut);
        },
        STEP_TIME_LIMIT);
}

void OnlineProfileLoader::onEvent(zt::Event& e) {
    if (_step == Step::SigningIn) {
        if (e.type == Facebook::LOGGED_IN) ask(Step::Profile);
        else if (e.type == Facebook::LOGIN_FAILED || e.type == Facebook::LOGIN_CANCELLED) finish(Outcome::SignInFailed);
        return;
    }
    const zt::SocialEvent* s = Facebook::socialEvent(e);
    if (!s) return;
    // Paths are compared whole, so a "me" answer is ignored while "me/friends" is awaited.
    const char* awaited = _step == Step::Profile ? "me" : (_step == Step::Friends ? "me/friends" : nullptr);
    if (!awaited || s->path != awaited) return;  // someone else's request
    if (e.type == Facebook::REQUEST_FAILED) {
        finish(Outcome::RequestFailed);
        return;
    }
    if (e.type != Facebook::REQUEST_ANSWERED) return;
    if (_step == Step::Profile) {
        _result.player = FB_PlayerDO::fromObject(s->answer);
        ask(Step::Friends);
        return;
    }
    // An answer without a "data" array still ends as Ready, with no friends.
    const auto* data = s->answer.is_object() && s->answer.contains("data") ? &s->answer["data"] : nullptr;
    if (data && data->is_array())
        for (const auto& person : *data)
            if (zt::json::getBool(person, "installed"))
                _result.friends.push_back(FB_PlayerDO::fromObject(person));
    finish(Outcome::Ready);
}

void OnlineProfileLoader::finish(Outcome outcome) {
    Facebook::dispatcher().removeEventListenersOf(this);
    if (_timer) zt::Juggler::main().remove(_timer);
    _timer = 0;
    _step = Step::Idle;
    _result.outcome = outcome;
    // The callback is moved out and the step is Idle before it runs, so running() is already false
    // inside it.
    auto done = std::move(_done);
    _done = nullptr;
    if (done) done(_result);
}

void OnlineProfileLoader::cancel() {
    Facebook::dispatcher().removeEventListenersOf(this);
    if (_timer) zt::Juggler::main().remove(_timer);
    _timer = 0;
    _step = Step::Idle;
    _done = nullptr;
}

}  // namespace zt::game
