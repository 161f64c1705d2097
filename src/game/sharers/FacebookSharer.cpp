/*
 * Runs one share at a time as a small state machine held in static fields. startShare registers
 * onEvent for the login and dialog events and enters openStep, which opens the dialog or asks for
 * a login. A reported login leads back into openStep, while the other outcomes go through
 * endShare. That removes the listeners, cancels the time limit and clears both flags, so a late
 * event finds nobody listening.
 */
#include "sharers/FacebookSharer.h"

#include "G.h"
#include "Platform.h"
#include "managers/AnalyticsManager.h"
#include "managers/CoinsManager.h"
#include "managers/Facebook.h"
#include "managers/OverlayHooks.h"
#include "managers/ServiceNotice.h"
#include "platform/util/Log.h"
#include "sharers/ShareText.h"

namespace zt::game {
namespace {
// Owner tag of the sharer's relay listeners.
const int kListenerOwner = 0;
}  // namespace

void FacebookSharer::startShare() {
    AnalyticsManager::trackEvent(AnalyticsManager::SHARE, "FacebookShare_Clicked");
    if (!Facebook::isSupported()) {
        ServiceNotice::show(ServiceNotice::SOCIAL_SHARE);
        return;
    }
    // A share still waiting ends here: its outcome must not pay twice.
    if (_sharing) endShare();
    _sharing = true;
    _loginAsked = false;
    auto& relay = Facebook::dispatcher();
    for (const auto* type : {&Facebook::LOGGED_IN, &Facebook::LOGIN_FAILED, &Facebook::LOGIN_CANCELLED,
                             &Facebook::DIALOG_FINISHED, &Facebook::DIALOG_FAILED, &Facebook::DIALOG_CANCELLED})
        relay.addEventListener(*type, [](zt::Event& e) { onEvent(e); }, &kListenerOwner);
    OverlayHooks::callShowBusyVeil();
    // The listeners are already in place here, so an outcome sent during these calls is still
    // heard.
    if (!Facebook::isInitialised()) Facebook::initialise();
    openStep();
}

void FacebookSharer::openStep() {
    if (Facebook::isAuthenticated()) {
        // The limit covers the login only; the player may keep the post dialog open for as long as
        // they like.
        stopTimeLimit();
        OverlayHooks::callHideBusyVeil();
        zt::FeedPost post;
        post.title = "Zentorra";
        post.caption = "Zentorra";
        post.message = ShareText::build();
        post.description = post.message;
        post.link = ShareText::siteLink();
        post.pictureLink = ShareText::pictureLink();
        Platform::social()->feedDialog(post);
        return;
    }
    if (_loginAsked) {
        // Reported logged in, yet not logged in: asking again could loop.
        ZT_TRACE("FacebookSharer.openStep", "the network reported a login but is not logged in; share ended");
        OverlayHooks::callHideBusyVeil();
        endShare();
        return;
    }
    // Flag and time limit are set before the login call, because an event sent from inside it
    // would re-enter openStep.
    _loginAsked = true;
    startTimeLimit();
    Facebook::login();
}

void FacebookSharer::onEvent(zt::Event& e) {
    if (e.type == Facebook::LOGGED_IN) {
        OverlayHooks::callHideBusyVeil();
        openStep();
        return;
    }
    OverlayHooks::callHideBusyVeil();
    if (e.type == Facebook::DIALOG_FINISHED) {
        AnalyticsManager::trackEvent(AnalyticsManager::SHARE, "FacebookShare_Completed");
        // Ending the share before paying removes the listeners, so a repeated event cannot pay
        // again.
        endShare();
        CoinsManager::addCoins(G::FACEBOOK_SHARE_BONUS_COINS);
        OverlayHooks::callRefreshTopBar();
        OverlayHooks::callGiftCoins("Post Sent!", "Gift:", G::FACEBOOK_SHARE_BONUS_COINS);
        return;
    }
    if (e.type == Facebook::DIALOG_FAILED) AnalyticsManager::trackEvent(AnalyticsManager::SHARE, "FacebookShare_Failed");
    if (e.type == Facebook::DIALOG_CANCELLED)
        AnalyticsManager::trackEvent(AnalyticsManager::SHARE, "FacebookShare_Cancelled");
    // A failed or cancelled login matches neither test above and ends the share without an
    // analytics event.
    endShare();
}

void FacebookSharer::startTimeLimit() {
    stopTimeLimit();
    auto& delayed = ManagerServices::delayedCall();
    // Without a delayed-call service the login simply waits with no limit.
    if (!delayed) return;
    _timeLimit = delayed(
        [] {
            // This call has already fired, so its handle is dropped before endShare would try to
            // cancel it.
            _timeLimit = nullptr;
            ZT_TRACE("FacebookSharer", "the login did not end in ", LOGIN_TIME_LIMIT, " s; share ended");
            OverlayHooks::callHideBusyVeil();
            endShare();
        },
        LOGIN_TIME_LIMIT);
}

void FacebookSharer::stopTimeLimit() {
    // The handle is moved out before it is called, so a nested or second stop has nothing left to
    // cancel.
    if (auto cancel = std::move(_timeLimit)) cancel();
    _timeLimit = nullptr;
}

void FacebookSharer::endShare() {
    stopTimeLimit();
    Facebook::dispatcher().removeEventListenersOf(&kListenerOwner);
    _sharing = false;
    _loginAsked = false;
}

}  // namespace zt::game
