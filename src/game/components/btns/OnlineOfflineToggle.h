#pragma once
// The pill that switches between the two multiplayer modes: "Online" on the
// left half, "Offline" on the right, the half of the mode on screen lit. The
// whole pill is one button: a tap anywhere sends "triggered" (not bubbling,
// no data) and the screen goes to the other mode's screen, whose own pill
// lights the other half. A mode uses it as a stand-alone widget: the online
// game list builds it with `left` true, the pass-and-play name entry with
// `left` false, both 95 % of the stage wide and 60 units high.
#include <memory>

#include "components/other/PressableRow.h"
#include "platform/display/Image.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class OnlineOfflineToggle : public PressableRow {
public:
    OnlineOfflineToggle(float maxWidth, float maxHeight, bool left);

    bool left() const { return _left; }
    quarn::TextField* onlineLabel() const { return _online.get(); }
    quarn::TextField* offlineLabel() const { return _offline.get(); }

    void purge(zt::Event* e) override;

protected:
    void onReady() override;
    std::any triggerData() const override { return {}; }
    void released() override;

private:
    bool _left;
    std::shared_ptr<quarn::TextField> _online, _offline;
};

}  // namespace zt::game
