/*
 * Shows the player's bar at once and adds the list of ranks below it when it is known whether
 * friends can appear there. onReady() picks the route: straight to the list, through the friends'
 * data, or first through a prompt to link. Each route is meant to end in buildList(), with null
 * standing for no friends. After that, scrolling decides which rows keep their pictures.
 */
#include "components/popups/RankPopup.h"

#include "G.h"
#include "components/overlays/RankScreen.h"
#include "components/overlays/ShowFacebookRanksScreen.h"
#include "managers/AnalyticsManager.h"
#include "managers/Facebook.h"
#include "managers/LevelManager.h"
#include "managers/OverlayHooks.h"

namespace zt::game {

RankPopup::RankPopup() {
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, "RankPage_Opened");
    const float sf = static_cast<float>(G::scaleFactor);
    _header.build(*this, "Your Ranking", [] { RankScreen::hide(); }, SlideDownHeader::TitleAlign::Centred);

    _userBar = std::make_shared<UserBar>(false);
    _userBar->setY(_header.stripHeight());
    addChild(_userBar);
    _rowW = 0.9f * static_cast<float>(G::stageWidth);
    _rowH = 75 * sf;

}

// The entry step runs on the first frame, once the host has brought this
// overlay to the front, so that the link prompt lies above it.
void RankPopup::onReady() {
    quarn::StateGpu::onReady();
    if (Facebook::isSupported() && !Facebook::isAuthenticated()) {
        ShowFacebookRanksScreen::show("You vs. Your Friends",
                                      "Would you like to link with Facebook to see where your friends rank?", -1);
        auto& d = ShowFacebookRanksScreen::dispatcher();
        d.addEventListener(zt::Event::COMPLETE, [this](zt::Event&) {
            stopPrompt();
            startFlow();
        }, this);
        d.addEventListener(ShowFacebookRanksScreen::CANCEL, [this](zt::Event&) {
            stopPrompt();
            buildList(nullptr);
        }, this);
        _promptListening = true;
    } else if (Facebook::isSupported()) {
        startFlow();
    } else {
        buildList(nullptr);
    }
}

// Called from both answers and from purge(), with the flag making repeats harmless. The dispatcher
// is reached through the class, not owned by this popup, so the listeners are removed by owner.
// They go before hide(), so nothing sent while hiding reaches them.
void RankPopup::stopPrompt() {
    if (!_promptListening) return;
    ShowFacebookRanksScreen::dispatcher().removeEventListenersOf(this);
    _promptListening = false;
    ShowFacebookRanksScreen::hide();
}

void RankPopup::startFlow() {
    FriendDataManager::Options o;
    o.onSuccess = [this] { buildList(&_flow->friends()); };
    o.onFailure = [this] { buildList(nullptr); };
    // Stored before start(), because onSuccess reads _flow and may run before start() returns.
    _flow = std::make_unique<FriendDataManager>(std::move(o));
    _flow->start();
}

void RankPopup::buildList(const std::vector<FB_PlayerDO>* friends) {
    if (_list) return;  // the list never changes once built
    const float sf = static_cast<float>(G::scaleFactor);
    const float top = _userBar->y() + _userBar->height();
    const float viewH = std::max(1.f, static_cast<float>(G::stageHeight) - top);
    _list = std::make_shared<zt::ScrollContainer>(_rowW, viewH);
    _list->setHorizontalPolicy(zt::ScrollContainer::Policy::OFF);
    _list->setPosition((static_cast<float>(G::stageWidth) - _rowW) / 2, top);
    const int mine = LevelManager::currentLevel().level;
    int i = 0;
    for (const auto& level : LevelManager::levels()) {
        std::vector<FB_PlayerDO> onRow;
        // Matching friends are copied into the row in their given order, so the borrowed list need
        // not outlive this call.
        if (friends)
            for (const auto& f : *friends)
                if (f.rank == level.level) onRow.push_back(f);
        auto row = std::make_shared<RankButton>(level, _rowW, _rowH, std::move(onRow), level.level == mine);
        // With sf 1 the rows start at 10, 90, 170 and so on: 75 high with 5 between.
        row->setY(i * (_rowH + 5 * sf) + 10 * sf);
        _list->addItem(row);
        _rows.push_back(row);
        ++i;
    }
    _list->addEventListener(zt::ScrollContainer::SCROLL, [this](zt::Event&) { updateRowVisibility(); });
    addChild(_list);
    OverlayHooks::callHideBusyVeil();
}

void RankPopup::updateRowVisibility() {
    if (!_list) return;
    const float y0 = _list->verticalScrollPosition(), V = _list->viewHeight();
    for (auto& row : _rows) {
        const float y = row->y();
        // A row stays shown while any part of it touches the view. Scrolled to 200 in a view 400
        // high, the row at 90 ends at 165 and is hidden, those from 170 to 570 are shown, and the
        // one at 650 is hidden.
        row->setRowVisible(!(y0 > y + _rowH || y >= y0 + V));
    }
}

// The prompt's listeners and the flow's callbacks hold this popup, so both are dealt with before
// the base class purges.
void RankPopup::purge(zt::Event* e) {
    stopPrompt();
    if (_flow) _flow->abandon();
    _header.release();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
