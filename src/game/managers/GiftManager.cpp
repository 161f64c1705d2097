#include "managers/GiftManager.h"

#include <cmath>

#include "G.h"
#include "managers/CoinsManager.h"
#include "platform/app/Clock.h"
#include "platform/util/Log.h"
#include "utils/ManagerServices.h"
#include "utils/OneRowValue.h"

namespace zt::game {
namespace {
const OneRowValue& giftDate() {
    static const OneRowValue v("giftDate", "date", "STRING", "99");
    return v;
}

struct State {
    bool waiting = false;
    bool told = false;
    bool held = false;
    CountdownDO last;
    ManagerServices::Cancel pending;
};
State& state() {
    static State s;
    return s;
}

void celebrate(const char* title) {
    if (auto& show = ManagerServices::showGiftCoins())
        show(title, "Gift:", G::GIFT_REWARD_COINS);
    else
        ZT_TRACE("GiftManager.celebrate", "no celebration overlay: ", title);
}

void check() {
    auto& s = state();
    s.pending = nullptr;
    CountdownDO c = GiftManager::getCountdownToNextGift();
    if (c.allPartsPassed()) {
        s.waiting = true;
        return;
    }
    s.waiting = false;
    if (auto& delayed = ManagerServices::delayedCall())
        s.pending = delayed(check, GiftManager::CHECK_SECONDS);
}
}  // namespace

void GiftManager::init() {
    giftDate().ensure();
    check();
}

CountdownDO GiftManager::getCountdownToNextGift() {
    state().last = CountdownDO::timeTo(getLastGiftDate() + G::GIFT_TIME_MS);
    return state().last;
}

void GiftManager::checkForGift() {
    auto& s = state();
    if (!s.waiting || s.told || s.held) return;
    s.told = true;
    celebrate("Collect your gift in the store!");
}

void GiftManager::claimGift() {
    auto& s = state();
    // A claim stores the moment first; when that fails no coins are credited,
    // so a failed write can never give a second gift.
    if (!giftDate().writeNumber(std::floor(zt::clocks().wallMs()))) {
        ZT_TRACE("GiftManager.claimGift", "the claim could not be stored");
        return;
    }
    CoinsManager::addCoins(G::GIFT_REWARD_COINS);
    celebrate("You've grabbed it!");
    s.told = false;
    if (s.pending) s.pending();
    s.pending = nullptr;
    check();
}

double GiftManager::getLastGiftDate() { return giftDate().numberOrDefault(); }

void GiftManager::holdNotice(bool held) { state().held = held; }

bool GiftManager::noticeHeld() { return state().held; }

bool GiftManager::isGiftWaiting() { return state().waiting; }

const CountdownDO& GiftManager::lastCountdown() { return state().last; }

void GiftManager::reset() {
    auto& s = state();
    if (s.pending) s.pending();
    s = State{};
}

}  // namespace zt::game
