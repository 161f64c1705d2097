/*
 * Lays out the store panel and runs its three ways to earn coins: the daily gift, a tweet and a
 * share. The constructor stacks everything from the top down and stores the gift ribbon's place,
 * because that ribbon alone is replaced while the popup is open. It is either tappable or a
 * countdown that checks the time on every frame and rebuilds itself at zero. Claiming closes the
 * screen and plans the next reminder. Listener ids are kept as fields, with 0 meaning none, and
 * `purge` takes off those still set.
 */
#include "components/popups/BuyCoinsPopup.h"

#include <algorithm>

#include "G.h"
#include "Platform.h"
#include "components/other/AssetTexture.h"
#include "components/overlays/BuyCoinsScreen.h"
#include "components/panels/RoundedHeader3.h"
#include "managers/AnalyticsManager.h"
#include "managers/GiftManager.h"
#include "managers/LocalNotificationManager.h"
#include "managers/OverlayHooks.h"
#include "managers/SoundManager.h"
#include "platform/app/Settings.h"
#include "platform/display/Sprite.h"
#include "sharers/FacebookSharer.h"
#include "sharers/TwitterSharer.h"

namespace zt::game {

// Days are not part of the text, though `onGiftFrame` does test them before it ends the wait.
std::string BuyCoinsPopup::countdownText(const CountdownDO& c) {
    return CountdownDO::addLeadingZero(c.hours) + ":" + CountdownDO::addLeadingZero(c.minutes) + ":" +
           CountdownDO::addLeadingZero(c.seconds);
}

BuyCoinsPopup::BuyCoinsPopup() {
    AnalyticsManager::trackEvent(AnalyticsManager::STORE, "Store_Opened");
    const float sf = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth), Hs = static_cast<float>(G::stageHeight);
    // Kept in a field because the gift ribbon needs it again on each rebuild.
    _coinTex = ui::assetTexture("coin");

    // A caller that sends the player here for a reason (a reveal the coins
    // do not cover) has its title in the strip and its message beside the
    // panel; otherwise the strip reads "Store".
    const std::string& callerTitle = BuyCoinsScreen::lastTitle();
    const std::string& callerMessage = BuyCoinsScreen::lastMessage();
    _header.build(*this, callerTitle.empty() ? "Store" : callerTitle, [] { BuyCoinsScreen::hide(); });
    const float strip = _header.stripHeight();

    // The area below the strip; the panel takes half its width and (so that
    // the three ribbons are large enough to read and tap) its whole height
    // less 15 units, centred across the stage, or in the area's right half
    // when a message stands in its left half.
    const float areaW = 0.9f * W, areaH = Hs - strip - 50 * sf;
    const float areaX = (W - areaW) / 2;
    const float panelW = areaW / 2 - 5 * sf, panelH = std::max(1.f, areaH - 15 * sf);
    _panel = std::make_shared<Panel2>(panelW, panelH);
    // With W 1000 and scale 1 the area runs from 50 to 950 and the panel is 445 wide: alone it
    // starts at 277, beside a message at 505. The message then covers 50 to 485, which leaves a
    // gap of 20.
    const float panelX = callerMessage.empty() ? (W - panelW) / 2 : areaX + areaW - panelW;
    _panel->setPosition(std::floor(panelX), strip + 25 * sf);
    addChild(_panel);
    if (!callerMessage.empty()) {
        _message = std::make_shared<quarn::TextField>(std::max(1.f, areaW / 2 - 15 * sf), panelH, callerMessage,
                                                      G::MyriadProBold, 28 * sf, 0xFFFFFF, false, true);
        _message->setHAlign(zt::HAlign::CENTER);
        _message->setVAlign(zt::VAlign::CENTER);
        _message->setAutoScale(true);
        _message->setTouchable(false);
        _message->setPosition(std::floor(areaX), _panel->y());
        addChild(_message);
    }

    const zt::Rect cb = _panel->contentBounds();
    _contentX = _panel->x() + 15 * sf;
    // 15 units inside both edges, so the subtitle and the ribbons stay off the frame.
    _contentW = panelW - 30 * sf;
    const float contentTop = _panel->y() + cb.y, contentBottom = contentTop + cb.height;

    const float headerW = 0.65f * panelW, headerH = 40 * sf;
    _panelHeader = std::make_shared<RoundedHeader3>(headerW, headerH, "Free coins!");
    // The capsule straddles the content's upper edge: at 40 units high it starts 25 above that
    // edge and ends 15 below it, where the stack begins.
    _panelHeader->setPosition(_contentX + (_contentW - headerW) / 2, contentTop - 5 * sf - headerH / 2);
    addChild(_panelHeader);

    const float top = _panelHeader->y() + headerH;
    const float H = std::max(1.f, contentBottom - top);
    // The shares add up to the whole height: four gaps of 0.02, the subtitle's 0.14 and three
    // ribbons of 0.26 make 1. For H 200 that is 16 + 28 + 156, so the last ribbon ends on the
    // content's lower edge. Changing one share means adjusting another.
    const float gap = 0.02f * H;
    _ribbonH = 0.26f * H;
    float y = top + gap;
    _subtitle = std::make_shared<quarn::TextField>(_contentW, 0.14f * H, "Collect your free gift:", G::MyriadProBold,
                                                   40 * sf, 0xFFFFFF, true, false);
    _subtitle->setHAlign(zt::HAlign::LEFT);
    _subtitle->setVAlign(zt::VAlign::CENTER);
    _subtitle->setAutoScale(true);
    _subtitle->setTouchable(false);
    _subtitle->setPosition(_contentX, y);
    addChild(_subtitle);
    y += 0.14f * H + gap;
    // `buildGiftRibbon` reads this, `_contentW` and `_ribbonH`, so all three must be set before
    // its first call.
    _giftY = y;
    buildGiftRibbon();
    y += _ribbonH + gap;

    _tweet = std::make_shared<SharingRibbon_Horizontal>(_contentW, _ribbonH, ui::assetTexture("twitterRibbonTex"),
                                                        ui::assetTexture("twitterIconTex"), "Tweet it", _coinTex,
                                                        G::TWITTER_SHARE_BONUS_COINS);
    _tweet->setPosition(_contentX, y);
    addChild(_tweet);
    _tweetTap = _tweet->addEventListener(zt::Event::TRIGGERED, [](zt::Event&) { TwitterSharer::shareOnTwitter(); });
    y += _ribbonH + gap;

    _share = std::make_shared<SharingRibbon_Horizontal>(_contentW, _ribbonH, ui::assetTexture("facebookRibbonTex"),
                                                        ui::assetTexture("facebookIconTex"), "Share it", _coinTex,
                                                        G::FACEBOOK_SHARE_BONUS_COINS);
    _share->setPosition(_contentX, y);
    addChild(_share);
    _shareTap = _share->addEventListener(zt::Event::TRIGGERED, [](zt::Event&) { FacebookSharer::startShare(); });
}

// Runs once from the constructor and again whenever the countdown reaches zero. It starts from a
// fresh ribbon each time, so neither the disabled state nor the countdown text has to be undone.
void BuyCoinsPopup::buildGiftRibbon() {
    if (_gift) {
        // The listeners go before the ribbon does, and the ids return to 0 so that `purge` or
        // `claim` cannot use an id of the old ribbon on the new one.
        if (_giftFrame) _gift->removeEventListener(_giftFrame);
        if (_giftTap) _gift->removeEventListener(_giftTap);
        _giftFrame = _giftTap = 0;
        removeChild(_gift.get(), true);
        _gift.reset();
    }
    _gift = std::make_shared<SharingRibbon_Horizontal>(_contentW, _ribbonH, ui::assetTexture("giftRibbonTex"),
                                                       ui::assetTexture("giftIconTex"), "Grab it", _coinTex,
                                                       G::GIFT_REWARD_COINS);
    _gift->setPosition(_contentX, _giftY);
    addChild(_gift);
    _giftClaimable = GiftManager::isGiftWaiting();
    // A ribbon gets just one of the two listeners: a tap when the gift is waiting, otherwise the
    // frame listener that drives the countdown.
    if (_giftClaimable) {
        _giftTap = _gift->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) { claim(); });
        return;
    }
    _gift->disable();
    // Written here as well as on each frame, so the ribbon does not show "Grab it" until the first
    // frame event.
    _gift->setText(countdownText(GiftManager::getCountdownToNextGift()));
    _giftFrame = _gift->addEventListener(zt::Event::ENTER_FRAME, [this](zt::Event&) { onGiftFrame(); });
}

void BuyCoinsPopup::onGiftFrame() {
    _lastCountdown = GiftManager::getCountdownToNextGift();
    if (_gift) _gift->setText(countdownText(_lastCountdown));
    const auto& c = _lastCountdown;
    // Every field must be at or below zero, so a countdown that has run past its end counts too.
    // Should the gift still not be reported as waiting, the rebuild gives another countdown
    // ribbon, and the next frame tries again.
    if (c.days <= 0 && c.hours <= 0 && c.minutes <= 0 && c.seconds <= 0) buildGiftRibbon();
}

void BuyCoinsPopup::claim() {
    // The id doubles as the mark of an unclaimed gift: it is cleared before anything is paid out,
    // so a second call for the same ribbon stops here.
    if (!_gift || !_giftTap) return;
    _gift->removeEventListener(_giftTap);
    _giftTap = 0;
    _giftClaimable = false;
    AnalyticsManager::trackEvent(AnalyticsManager::USER, "Grabbed_Daily_Gift");
    GiftManager::claimGift();
    SoundManager::playSFX("moneyWin");
    // Comes after `claimGift`, so that the bar is refreshed with the claim already made.
    OverlayHooks::callRefreshTopBar();
    BuyCoinsScreen::hide();
    scheduleGiftReminder();
}

// Called after the screen has been told to hide, so it works from the device, the settings and
// constants alone and should stay independent of the popup's fields.
void BuyCoinsPopup::scheduleGiftReminder() {
    zt::DeviceServices* device = Platform::device();
    // These checks precede the cancelling too: with notifications off, an earlier reminder is left
    // as it is.
    if (!device || !device->notificationsAvailable() || !LocalNotificationManager::isNotificationsEnabled()) return;
    // The earlier reminder has the same id; replacing it makes the wait count from this claim.
    device->cancelNotification(LocalNotificationManager::GIFT_NOTIFICATION_ID);
    zt::LocalNotification n;
    n.id = LocalNotificationManager::GIFT_NOTIFICATION_ID;
    // The first reminder comes one full period from now, and the following ones at the same
    // spacing.
    n.firstDueSeconds = GIFT_REMINDER_SECONDS;
    n.intervalSeconds = GIFT_REMINDER_SECONDS;
    n.tickerText = "Congratulations, You've earned 50coins. Click to play now!";
    n.title = "Congratulations, You've earned 50, Click to play now!";
    n.message = "Congratulations, You've earned 50, Click to play now!";
    n.payload = {{"coins", G::GIFT_REWARD_COINS},
                 {"name", zt::Settings::global().get("notificationDisplayName")},
                 {"type", "ONE_DAY"}};
    device->scheduleRepeating(n);
}

void BuyCoinsPopup::purge(zt::Event* e) {
    // Done while the ribbons still exist, ahead of the base class's purge. The gift has at most
    // one of its two ids set, and neither after a claim.
    if (_gift) {
        if (_giftFrame) _gift->removeEventListener(_giftFrame);
        if (_giftTap) _gift->removeEventListener(_giftTap);
    }
    if (_tweet && _tweetTap) _tweet->removeEventListener(_tweetTap);
    if (_share && _shareTap) _share->removeEventListener(_shareTap);
    _giftFrame = _giftTap = _tweetTap = _shareTap = 0;
    _header.release();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
