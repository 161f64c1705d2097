#pragma once
// The settings panel: the Music, SFX and Game Notifications switches, and the
// recommendation with its tweet and share ribbons. Every switch acts at once
// and shows the state it has just set; the overlay stays open.
#include <memory>

#include "components/btns/SettingsToggleButton.h"
#include "components/panels/Panel1.h"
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

    SettingsToggleButton* musicToggle() const { return _music.get(); }
    SettingsToggleButton* sfxToggle() const { return _sfx.get(); }
    SettingsToggleButton* notificationsToggle() const { return _notifications.get(); }
    SharingRibbon* tweetRibbon() const { return _tweet.get(); }
    SharingRibbon* shareRibbon() const { return _share.get(); }
    Panel1* panel() const { return _panel.get(); }

private:
    SlideDownHeader _header;
    std::shared_ptr<Panel1> _panel;
    std::shared_ptr<SettingsToggleButton> _music, _sfx, _notifications;
    std::shared_ptr<quarn::TextField> _recommend;
    std::shared_ptr<SharingRibbon_Horizontal> _tweet, _share;
    zt::ListenerId _musicTap = 0, _sfxTap = 0, _notificationsTap = 0, _tweetTap = 0, _shareTap = 0;
};

}  // namespace zt::game
