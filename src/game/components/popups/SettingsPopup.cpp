/*
 * Lays out two stacked bands inside one panel and connects each control to its action. A tap on a
 * switch runs the matching toggle method, which changes the state in its manager and then reloads
 * the button from that manager, so the popup holds no copy of the settings. Taps on the ribbons go
 * straight to the sharers. The listener ids taken in the constructor are handed back in purge().
 */
#include "components/popups/SettingsPopup.h"

#include <algorithm>
#include <cmath>

#include "G.h"
#include "components/other/AssetTexture.h"
#include "components/overlays/SettingsScreen.h"
#include "managers/AnalyticsManager.h"
#include "managers/LocalNotificationManager.h"
#include "managers/SoundManager.h"
#include "sharers/FacebookSharer.h"
#include "sharers/TwitterSharer.h"

namespace zt::game {

SettingsPopup::SettingsPopup() {
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, "Settings_Opened");
    const float sf = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);

    _header.build(*this, "Settings", [] { SettingsScreen::hide(); });
    const float strip = _header.stripHeight();

    // The height is 85% of what lies below the header strip, less 15 units, and never under 1, so
    // a very low stage still gives the panel a positive size.
    _panel = std::make_shared<Panel1>(0.9f * W,
                                          std::max(1.f, 0.85f * (H - strip) - 15 * sf));
    _panel->setPosition(0.05f * W, strip + 25 * sf);
    addChild(_panel);
    const zt::Rect cb = _panel->contentBounds();
    // The content area is inset 11 units on each side, hence 22 off the width; the controls below
    // are placed from cx, cy, cw and ch rather than from the stage.
    const float cx = _panel->x() + 11 * sf, cw = _panel->panelWidth() - 22 * sf;
    const float cy = _panel->y() + cb.y, ch = cb.height;

    // Two bands share the content area: the switches above, the
    // recommendation below. Each takes half of it, so that two rows of
    // switches and two ribbons fit at every screen size.
    const float bandH = 0.5f * ch;
    const float topBand = cy, midBand = cy + bandH;

    // The switches: two rows around the band's middle, 50 units high when
    // that fits, less on a shallow band.
    const float th = std::max(1.f, std::min(50 * sf, bandH / 2 - 12 * sf));
    const float halfBand = std::floor(cw / 2);
    // Leaves 40 units of each half for margins and the gap. With sf 1 and cw 600, tw is 260: Music
    // spans 26 to 286 and SFX 314 to 574 from cx, 28 units apart.
    const float tw = std::max(1.f, halfBand - 40 * sf);
    const float mid = topBand + bandH / 2;
    auto musicOn = ui::assetTexture("musicOnIcon"), musicOff = ui::assetTexture("musicOffIcon");
    _music = std::make_shared<SettingsToggleButton>(tw, th, musicOn, musicOff, SoundManager::isMusicMuted, "Music");
    // The first row ends 10 units above the middle and the second starts on it. With sf 1 and
    // bandH 100, th is min(50, 38) = 38, so the rows cover 2 to 40 and 50 to 88 of the band.
    _music->setPosition(cx + 26 * sf, mid - 10 * sf - th);
    addChild(_music);
    _sfx = std::make_shared<SettingsToggleButton>(tw, th, ui::assetTexture("soundOnIcon"),
                                                  ui::assetTexture("soundOffIcon"), SoundManager::isSFXMuted, "SFX");
    _sfx->setPosition(cx + cw - 26 * sf - tw, _music->y());
    addChild(_sfx);
    // Runs from Music's left edge to SFX's right edge, 548 units in the example above, so the
    // third switch lines up with both.
    const float nw = _sfx->x() + tw - _music->x();
    // The flag passed here means enabled, whereas Music and SFX pass muted; the off icon therefore
    // comes first, the reverse of their order.
    _notifications = std::make_shared<SettingsToggleButton>(nw, th, ui::assetTexture("notifications_off"),
                                                            ui::assetTexture("notifications_on"),
                                                            LocalNotificationManager::isNotificationsEnabled(),
                                                            "Game Notifications");
    _notifications->setPosition(_music->x(), _music->y() + th + 10 * sf);
    addChild(_notifications);
    _musicTap = _music->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) { toggleMusic(); });
    _sfxTap = _sfx->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) { toggleSFX(); });
    _notificationsTap =
        _notifications->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) { toggleNotifications(); });

    // The recommendation: the text in the band's left half, the ribbons in its right half.
    _recommend = std::make_shared<quarn::TextField>(0.8f * cw / 2, 0.8f * bandH, "Recommend the app to your friends.",
                                                    "BitmapFont1", 50 * sf, 0xFFFFFF, false, true);
    _recommend->setHAlign(zt::HAlign::CENTER);
    _recommend->setVAlign(zt::VAlign::CENTER);
    _recommend->setAutoScale(true);
    _recommend->setTouchable(false);
    // The box takes 80% of the half width and of the band height, so offsets of 10% centre it in
    // its half.
    _recommend->setPosition(cx + 0.1f * cw / 2, midBand + 0.1f * bandH);
    addChild(_recommend);

    auto coin = ui::assetTexture("coin");
    // The two ribbons share the band with three 6-unit gaps: each ribbon's
    // two lines of text need that height to be readable.
    const float ribbonGap = 6 * sf;
    // Two ribbons and three gaps fill the band exactly: with sf 1 and bandH 118, rh is (118 - 18)
    // / 2 = 50, and the ribbons cover 6 to 56 and 62 to 112.
    const float rw = cw / 2, rh = std::max(1.f, (bandH - 3 * ribbonGap) / 2);
    _tweet = std::make_shared<SharingRibbon_Horizontal>(rw, rh, ui::assetTexture("twitterRibbonTex"),
                                                        ui::assetTexture("twitterIconTex"), "Tweet it", coin,
                                                        G::TWITTER_SHARE_BONUS_COINS);
    _tweet->setPosition(cx + cw - 5 * sf - rw, midBand + ribbonGap);
    addChild(_tweet);
    _share = std::make_shared<SharingRibbon_Horizontal>(rw, rh, ui::assetTexture("facebookRibbonTex"),
                                                        ui::assetTexture("facebookIconTex"), "Share it", coin,
                                                        G::FACEBOOK_SHARE_BONUS_COINS);
    _share->setPosition(cx + cw - 5 * sf - rw, midBand + bandH - ribbonGap - rh);
    addChild(_share);
    _tweetTap = _tweet->addEventListener(zt::Event::TRIGGERED, [](zt::Event&) { TwitterSharer::shareOnTwitter(); });
    _shareTap = _share->addEventListener(zt::Event::TRIGGERED, [](zt::Event&) { FacebookSharer::startShare(); });
}

// The toggle comes first, because reload() is given the state as it stands after the change.
void SettingsPopup::toggleMusic() {
    SoundManager::toggleMusicMute();
    _music->reload(SoundManager::isMusicMuted);
}

void SettingsPopup::toggleSFX() {
    SoundManager::toggleSFXMute();
    _sfx->reload(SoundManager::isSFXMuted);
}

void SettingsPopup::toggleNotifications() {
    LocalNotificationManager::setNotificationsEnabled(!LocalNotificationManager::isNotificationsEnabled());
    // Asks the manager again instead of reusing the negated value, so the switch shows what the
    // manager reports even if the setting did not change.
    _notifications->reload(LocalNotificationManager::isNotificationsEnabled());
}

// Each listener is removed only if its control and id exist, and the ids are then zeroed, so a
// second call does not remove them again. This happens before the base purge, while the controls
// are still held.
void SettingsPopup::purge(zt::Event* e) {
    if (_music && _musicTap) _music->removeEventListener(_musicTap);
    if (_sfx && _sfxTap) _sfx->removeEventListener(_sfxTap);
    if (_notifications && _notificationsTap) _notifications->removeEventListener(_notificationsTap);
    if (_tweet && _tweetTap) _tweet->removeEventListener(_tweetTap);
    if (_share && _shareTap) _share->removeEventListener(_shareTap);
    _musicTap = _sfxTap = _notificationsTap = _tweetTap = _shareTap = 0;
    _header.release();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
