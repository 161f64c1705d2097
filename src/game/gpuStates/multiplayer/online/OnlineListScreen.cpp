/*
 * Runs the scroll list that the online list screens are built on, together with inviting friends
 * and leaving. A derived screen calls buildList, then layOutRows, then updateWindow; after that
 * each scroll event calls updateWindow again, which lets the row window and the fade strips follow
 * the list. The tap gate hears when a drag starts and ends, and derived screens ask it before they
 * act on a row. Invitations are followed through listeners on the Facebook relay, which are
 * dropped when the dialog ends, before a new request and in purge.
 */
#include "gpuStates/multiplayer/online/OnlineListScreen.h"

#include <algorithm>

#include "G.h"
#include "Platform.h"
#include "components/btns/OnlineFriendSelectButton.h"
#include "components/btns/OnlineGameSelectButton.h"
#include "components/other/AssetTexture.h"
#include "managers/Facebook.h"
#include "managers/OverlayHooks.h"

namespace zt::game {

// The strips are added after the list, so they lie over its rows. They span the full stage width
// even when the list is narrower.
template <typename Row>
void OnlineListScreen<Row>::buildList(float x, float top, float width, float height) {
    const float u = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth);
    height = std::max(1.f, height);
    _list = std::make_shared<zt::ScrollContainer>(width, height);
    _list->setHorizontalPolicy(zt::ScrollContainer::Policy::OFF);
    _list->setPosition(x, top);
    addChild(_list);
    _list->addEventListener(zt::ScrollContainer::SCROLL, [this](zt::Event&) { updateWindow(); });
    _list->addEventListener(zt::ScrollContainer::SCROLL_START, [this](zt::Event&) { _gate.scrollStarted(); });
    _list->addEventListener(zt::ScrollContainer::SCROLL_COMPLETE, [this](zt::Event&) { _gate.scrollEnded(); });
    _strips = FadeStrips::ofBackground(zt::Rect{0, top, W, height}, FADE_UNITS * u);
    // The list starts at its top.
    _strips.top()->setVisible(false);
    _strips.addTo(*this);
}

// _list must exist by now. Nothing is refreshed here, so the caller runs updateWindow once its
// content is complete.
template <typename Row>
void OnlineListScreen<Row>::layOutRows(std::vector<float> tops, float rowHeight,
                                       typename RowWindow<Row>::Build build) {
    _window.layOut(_list.get(), std::move(tops), rowHeight, std::move(build),
                   [](Row& row, bool inWindow) { row.setDrawn(inWindow); });
}

template <typename Row>
void OnlineListScreen<Row>::updateWindow() {
    // Does nothing before buildList and after purge, when there is no list.
    if (!_list) return;
    _window.update();
    _strips.update(*_list);
}

// Only creates the button; the derived screen positions it and adds it to the stage.
template <typename Row>
void OnlineListScreen<Row>::makeInviteButton(float width, float height) {
    auto invite = std::make_shared<CurvedButton1>(ui::assetTexture("curvedButton1_left"),
                                                  ui::assetTexture("curvedButton1_mid"), width, height,
                                                  "Invite Friends");
    invite->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) { inviteFriends(); });
    _invite = invite;
}

// Checks for support first and sign-in second, so the player is told about the first obstacle met.
template <typename Row>
void OnlineListScreen<Row>::inviteFriends() {
    auto tell = [](const char* text) {
        OverlayHooks::callShowMessageBox("Sorry!", text, -1, [] { OverlayHooks::callHideMessageBox(); });
    };
    zt::SocialNetwork* net = Platform::social();
    if (!net || !Facebook::isSupported()) {
        tell("Inviting friends needs Facebook,\nwhich is not available here.");
        return;
    }
    if (!Facebook::isAuthenticated()) {
        tell("Please sign into Facebook\nto invite your friends.");
        return;
    }
    // The dialog shows its own outcome, except a failure.
    stopFollowingInvite();
    // The three endings share this handler. It drops all three listeners at the first one, so a
    // single request is answered once.
    auto ended = [this, tell](zt::Event& e) {
        stopFollowingInvite();
        if (e.type == Facebook::DIALOG_FAILED) tell("Your invitation could not be sent.\nPlease try again.");
    };
    auto& relay = Facebook::dispatcher();
    for (const auto* type : {&Facebook::DIALOG_FINISHED, &Facebook::DIALOG_FAILED, &Facebook::DIALOG_CANCELLED})
        _inviteListeners.push_back(relay.addEventListener(*type, ended, this));
    // Sent after the listeners are in place, so an ending reported during the call is heard too.
    net->appRequestDialog("Try out this app!", "Zentorra");
}

template <typename Row>
void OnlineListScreen<Row>::stopFollowingInvite() {
    for (zt::ListenerId id : _inviteListeners) Facebook::dispatcher().removeEventListener(id);
    _inviteListeners.clear();
}

// The gate closes only once the exit is accepted; a refused switch leaves the rows usable.
template <typename Row>
void OnlineListScreen<Row>::leaveTo(const std::string& screen) {
    if (!_exit.begin(screen)) return;
    _gate.closeForGood();
    _exit.switchNow();
}

template <typename Row>
void OnlineListScreen<Row>::purge(zt::Event* e) {
    // The platform drops the screen's tweens, delayed calls and listeners
    // on the turn model as it leaves the stage; the list's go with the list.
    _exit.close();
    // The loader and the relay listeners call back into this screen, so both are stopped before
    // its parts are released.
    _loader.cancel();
    stopFollowingInvite();
    removeChildren(0, -1, true);
    _window.drop();
    _list.reset();
    _invite.reset();
    _strips.reset();
    quarn::StateGpu::purge(e);
}

// The template bodies live in this file, so each row type needs its instantiation here; the header
// declares both as extern.
template class OnlineListScreen<OnlineGameSelectButton>;
template class OnlineListScreen<OnlineFriendSelectButton>;

}  // namespace zt::game
