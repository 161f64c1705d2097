#pragma once
// The daily gift: 50 coins every 12 hours. Keeps the moment of the last claim
// in the player database, checks every 3 seconds (frame clock) while no gift
// is due, tells the player once per waiting gift, and carries out a claim.
#include "dataObjects/CountdownDO.h"

namespace zt::game {

class GiftManager {
public:
    GiftManager() = delete;

    static constexpr double CHECK_SECONDS = 3;

    // Makes sure `giftDate` has its row, then runs the check.
    static void init();
    // The span until the next gift (last claim + 12 hours); kept as the last count-down.
    static CountdownDO getCountdownToNextGift();
    // When a gift waits and the player was not told yet: tells the player.
    // Nothing while the notice is held back.
    static void checkForGift();
    // A timed play holds the notice back until it has ended: a notice held
    // back is not told, and comes at the next check (the next top-bar change).
    static void holdNotice(bool held);
    static bool noticeHeld();
    // Stores now as the last claim, credits the gift, celebrates, checks again.
    static void claimGift();
    // The stored last claim in milliseconds since the Unix epoch.
    static double getLastGiftDate();
    static bool isGiftWaiting();
    static const CountdownDO& lastCountdown();

    // Forgets the run's state (the flag, the told mark, a pending check).
    static void reset();
};

}  // namespace zt::game
