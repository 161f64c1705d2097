#pragma once
// The store's free-coins panel: the gift ribbon (a count-down while no gift
// waits, "Grab it" when one does), and the tweet and share ribbons.
#include <memory>

#include "components/panels/Panel2.h"
#include "components/other/SharingRibbon_Horizontal.h"
#include "components/overlays/SlideDownHeader.h"
#include "dataObjects/CountdownDO.h"
#include "platform/display/Texture.h"
#include "quarn/core/StateGpu.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class BuyCoinsPopup : public quarn::StateGpu {
public:
    static constexpr int GIFT_REMINDER_SECONDS = 43200;

    BuyCoinsPopup();
    void purge(zt::Event* e) override;
    const SlideDownHeader& header() const { return _header; }

    // The reminder of the next gift: replaces notification 8888 when the
    // device offers notifications and the player allows them.
    static void scheduleGiftReminder();
    // "hh:mm:ss" of a count-down (days are not shown).
    static std::string countdownText(const CountdownDO& c);

    SharingRibbon* giftRibbon() const { return _gift.get(); }
    SharingRibbon* tweetRibbon() const { return _tweet.get(); }
    SharingRibbon* shareRibbon() const { return _share.get(); }
    bool giftClaimable() const { return _giftClaimable; }
    Panel2* panel() const { return _panel.get(); }
    quarn::TextField* subtitle() const { return _subtitle.get(); }
    // The caller's message beside the panel, when there is one.
    quarn::TextField* message() const { return _message.get(); }

private:
    void buildGiftRibbon();
    void onGiftFrame();
    void claim();

    SlideDownHeader _header;
    zt::Texture::Ptr _coinTex;
    std::shared_ptr<Panel2> _panel;
    std::shared_ptr<zt::DisplayObject> _panelHeader;
    std::shared_ptr<quarn::TextField> _subtitle, _message;
    std::shared_ptr<SharingRibbon_Horizontal> _gift, _tweet, _share;
    zt::ListenerId _giftTap = 0, _giftFrame = 0, _tweetTap = 0, _shareTap = 0;
    bool _giftClaimable = false;
    float _contentX = 0, _contentW = 0, _giftY = 0, _ribbonH = 0;
    CountdownDO _lastCountdown;
};

}  // namespace zt::game
