#include "managers/GiftManager.h"

#include <cmath>

#include "G.h"
#include "managers/CoinsManager.h"
#include "platform/app/Clock.h"
#include "platform/util/Log.h"
#include "quarn/utils/database/Database.h"
#include "utils/ManagerServices.h"
#include "utils/Numbers.h"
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

void cancelPending() {
    if (auto cancel = std::move(state().pending)) cancel();
    state().pending = nullptr;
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
    // A second init (a restart of the start-up) replaces the running check
    // rather than starting a second one beside it.
    cancelPending();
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
    // The moment of the claim and its coins are stored together: a failed
    // write (or an end of the app) can neither give a second gift nor lose
    // the coins of this one.
    const std::string moment = Numbers::text(std::floor(zt::clocks().wallMs()));
    if (!OneRowValue::together("GiftManager.claimGift", [&](Database& db) {
            return giftDate().writeText(db, moment) && CoinsManager::addCoins(db, G::GIFT_REWARD_COINS);
        })) {
        ZT_TRACE("GiftManager.claimGift", "the claim could not be stored");
        return;
    }
    celebrate("You've grabbed it!");
    s.told = false;
    cancelPending();
    check();
}

double GiftManager::getLastGiftDate() { return giftDate().numberOrDefault(); }

void GiftManager::holdNotice(bool held) { state().held = held; }

bool GiftManager::noticeHeld() { return state().held; }

bool GiftManager::isGiftWaiting() { return state().waiting; }

const CountdownDO& GiftManager::lastCountdown() { return state().last; }

void GiftManager::reset() {
    cancelPending();
    state() = State{};
}

}  // namespace zt::game
