#pragma once
// The settings panel: the Music, SFX and Game Notifications switches, and the
// recommendation with its tweet and share ribbons. Every switch acts at once
// and shows the state it has just set; the overlay stays open.
#include <memory>

#include "components/other/CapsuleButton.h"
#include "components/other/PopupPanel.h"
#include "components/other/SharingRibbon_Horizontal.h"
#include "components/overlays/SlideDownHeader.h"
#include "quarn/core/StateGpu.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class SettingsPopup : public quarn::StateGpu {
public:
    SettingsPopup();
    void purge(zt::Event* e) override;
    const SlideDownHeader& header() const { return _header; }

    // The three switches' actions (the taps run these).
    void toggleMusic();
    void toggleSFX();
    void toggleNotifications();

    CapsuleButton* musicToggle() const { return _music.get(); }
    CapsuleButton* sfxToggle() const { return _sfx.get(); }
    CapsuleButton* notificationsToggle() const { return _notifications.get(); }
    SharingRibbon* tweetRibbon() const { return _tweet.get(); }
    SharingRibbon* shareRibbon() const { return _share.get(); }
    PopupPanel* panel() const { return _panel.get(); }

private:
    SlideDownHeader _header;
    std::shared_ptr<PopupPanel> _panel;
    std::shared_ptr<CapsuleButton> _music, _sfx, _notifications;
    std::shared_ptr<quarn::TextField> _recommend;
    std::shared_ptr<SharingRibbon_Horizontal> _tweet, _share;
    zt::ListenerId _musicTap = 0, _sfxTap = 0, _notificationsTap = 0, _tweetTap = 0, _shareTap = 0;
};

}  // namespace zt::game
