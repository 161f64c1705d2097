/*
 * Offers two ways to share a result and leaves the sharing itself to operations held by
 * ShareScreen. The constructor places a text on the left and two ribbons on the right of a panel;
 * a tap on either goes through shareWith(), which closes the screen and passes the chosen
 * operation along. purge() detaches the taps and releases the header before the base class cleans
 * up.
 */
#include "components/popups/SharePopup.h"

#include <algorithm>
#include <cmath>

#include "G.h"
#include "components/other/AssetTexture.h"
#include "components/overlays/ShareScreen.h"
#include "managers/AnalyticsManager.h"

namespace zt::game {
namespace {
// Hands the winner screen's operation to the host, or only closes while none is set.
void shareWith(const std::function<void()>& op, const char* which) {
    // An empty operation is only traced, not treated as an error: hide() is called either way, so
    // a tap always asks for the screen to close.
    if (!op) ZT_TRACE("SharePopup.shareWith", "no ", which, " share operation is set; closing only");
    ShareScreen::hide(op);
}
}  // namespace

SharePopup::SharePopup() {
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, "SharePopup_Opened");
    const float sf = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);

    _header.build(*this, "Share", [] { ShareScreen::hide(); });
    const float strip = _header.stripHeight();

    // The panel's top follows a quarter of the width up to a 3:2 screen; on
    // wider screens a quarter of 1.5 heights, so the panel stays on the stage.
    const float lead = 0.25f * std::min(W, 1.5f * H);
    // With sf 1, a 1000x500 stage and a strip of 50, lead is 0.25 * 750 = 187.5; the panel starts
    // at 262.5, is 210 high and ends at 472.5, still on the stage.
    _panel = std::make_shared<Panel1>(0.9f * W,
                                          std::max(1.f, 0.5f * (H - strip) - 15 * sf));
    _panel->setPosition(0.05f * W, strip + lead + 25 * sf);
    addChild(_panel);
    const zt::Rect cb = _panel->contentBounds();
    const float cx = _panel->x() + 11 * sf, cw = _panel->panelWidth() - 22 * sf;
    const float cy = _panel->y() + cb.y, ch = cb.height;

    _text = std::make_shared<quarn::TextField>(0.8f * cw / 2, 0.8f * ch, "Share your results with friends.",
                                               "BitmapFont1", 50 * sf, 0xFFFFFF, false, true);
    _text->setHAlign(zt::HAlign::CENTER);
    _text->setVAlign(zt::VAlign::CENTER);
    _text->setAutoScale(true);
    _text->setTouchable(false);
    _text->setPosition(cx + 0.1f * cw / 2, cy + 0.1f * ch);
    addChild(_text);

    // 49 units high, less on a shallow panel so that both stay inside it.
    const float rw = std::floor(cw / 2), rh = std::max(1.f, std::min(49 * sf, ch / 2 - 8 * sf));
    // The ribbons sit 6 units either side of this line. With sf 1 and ch 100, rh is min(49, 42) =
    // 42, so they cover 2 to 44 and 56 to 98 of the content height.
    const float middle = cy + ch / 2;
    _tweet = std::make_shared<SharingRibbon_Horizontal_NoCoins>(rw, rh, ui::assetTexture("twitterRibbonTex"),
                                                                ui::assetTexture("twitterIconTex"), "Tweet it");
    _tweet->setPosition(cx + cw - 5 * sf - rw, middle - 6 * sf - rh);
    addChild(_tweet);
    _share = std::make_shared<SharingRibbon_Horizontal_NoCoins>(rw, rh, ui::assetTexture("facebookRibbonTex"),
                                                                ui::assetTexture("facebookIconTex"), "Share it");
    _share->setPosition(cx + cw - 5 * sf - rw, middle + 6 * sf);
    addChild(_share);
    // The operation is read from ShareScreen at the tap, not when the popup is built, so one set
    // in between is still used.
    _tweetTap = _tweet->addEventListener(zt::Event::TRIGGERED, [](zt::Event&) {
        shareWith(ShareScreen::shareTwitterScreenshot, "microblog");
    });
    _shareTap = _share->addEventListener(zt::Event::TRIGGERED, [](zt::Event&) {
        shareWith(ShareScreen::shareFBScreenshot, "social-network");
    });
}

void SharePopup::purge(zt::Event* e) {
    if (_tweet && _tweetTap) _tweet->removeEventListener(_tweetTap);
    if (_share && _shareTap) _share->removeEventListener(_shareTap);
    // Zeroed ids make a repeated purge skip the removals above.
    _tweetTap = _shareTap = 0;
    _header.release();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
