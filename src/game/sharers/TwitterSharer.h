#pragma once
// "Tweet it": posts the player's rank and score through the microblog's share
// sheet and pays G::TWITTER_SHARE_BONUS_COINS for a post that was sent.
namespace zt {
enum class MicroblogOutcome;
}

namespace zt::game {

class TwitterSharer {
public:
    TwitterSharer() = delete;

    // The ribbon's tap handler; returns at once.
    static void shareOnTwitter();
    static bool isSharing() { return _sharing; }
    // Ends a share without a word (tests).
    static void reset() { endShare(); }

private:
    static void onOutcome(zt::MicroblogOutcome outcome);
    static void endShare();

    static inline bool _sharing = false;
};

}  // namespace zt::game
