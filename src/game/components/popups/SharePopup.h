#pragma once
// The share panel of the online winner screen: a line of text and two plain
// ribbons. A ribbon closes the overlay and hands over the winner screen's
// share operation; these shares pay no coins.
#include <memory>

#include "components/panels/Panel1.h"
#include "components/other/SharingRibbon_Horizontal_NoCoins.h"
#include "components/overlays/SlideDownHeader.h"
#include "quarn/core/StateGpu.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class SharePopup : public quarn::StateGpu {
public:
    SharePopup();
    void purge(zt::Event* e) override;
    const SlideDownHeader& header() const { return _header; }

    SharingRibbon* tweetRibbon() const { return _tweet.get(); }
    SharingRibbon* shareRibbon() const { return _share.get(); }
    Panel1* panel() const { return _panel.get(); }

private:
    SlideDownHeader _header;
    std::shared_ptr<Panel1> _panel;
    std::shared_ptr<quarn::TextField> _text;
    std::shared_ptr<SharingRibbon_Horizontal_NoCoins> _tweet, _share;
    zt::ListenerId _tweetTap = 0, _shareTap = 0;
};

}  // namespace zt::game
