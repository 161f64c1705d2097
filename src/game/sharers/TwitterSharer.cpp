/*
 * Opens the platform's share sheet with the built text and pays once for a sent post.
 * shareOnTwitter connects onOutcome and opens the sheet; onOutcome closes the share through
 * endShare before it acts on the result. At most one share is pending, tracked by _sharing.
 */
#include "sharers/TwitterSharer.h"

#include "G.h"
#include "Platform.h"
#include "managers/AnalyticsManager.h"
#include "managers/CoinsManager.h"
#include "managers/OverlayHooks.h"
#include "sharers/ShareText.h"

namespace zt::game {
namespace {
// Its address, not its value, is the tag that connects and disconnects the sharer's listener.
const int kListenerOwner = 0;
}  // namespace

void TwitterSharer::shareOnTwitter() {
    AnalyticsManager::trackEvent(AnalyticsManager::SHARE, "TwitterShare_Clicked");
    zt::MicroblogSheet* sheet = Platform::microblog();
    if (!Platform::social() || !sheet || !sheet->isAvailable()) {
        OverlayHooks::callShowMessageBox("There has been a problem",
                                         "Please install and log in to the Twitter app to be able to share with friends.",
                                         -1, [] { OverlayHooks::callHideMessageBox(); });
        return;
    }
    if (_sharing) endShare();  // an earlier sheet's outcome must not pay twice
    _sharing = true;
    // Connected before the sheet opens, so an outcome reported during opening is not missed.
    sheet->finished.connect([](zt::MicroblogOutcome o) { onOutcome(o); }, &kListenerOwner);
    sheet->open(ShareText::build());
}

void TwitterSharer::onOutcome(zt::MicroblogOutcome outcome) {
    // Disconnecting first means a second outcome for the same sheet cannot pay again.
    endShare();
    switch (outcome) {
        case zt::MicroblogOutcome::Finished:
            AnalyticsManager::trackEvent(AnalyticsManager::SHARE, "TwitterShare_Completed");
            CoinsManager::addCoins(G::TWITTER_SHARE_BONUS_COINS);
            OverlayHooks::callRefreshTopBar();
            OverlayHooks::callGiftCoins("Tweet Sent!", "Gift:", G::TWITTER_SHARE_BONUS_COINS);
            break;
        case zt::MicroblogOutcome::Failed:
            AnalyticsManager::trackEvent(AnalyticsManager::SHARE, "TwitterShare_Failed");
            break;
        case zt::MicroblogOutcome::Cancelled:
            AnalyticsManager::trackEvent(AnalyticsManager::SHARE, "TwitterShare_Cancelled");
            break;
    }
}

void TwitterSharer::endShare() {
    // The flag is cleared even when the platform has no sheet, so reset also works there.
    if (zt::MicroblogSheet* sheet = Platform::microblog()) sheet->finished.disconnectOwner(&kListenerOwner);
    _sharing = false;
}

}  // namespace zt::game
