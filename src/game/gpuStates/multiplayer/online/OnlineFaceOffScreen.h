#pragma once
// What the online intro, waiting and winner screens share: a content area
// 90 % of the stage wide under the top bar, a glowing title, the two framed
// pictures with "vs" between them and under them the two player orbs, the
// player's ("p1_Orb") on the left and the opponent's ("p2_Orb") on the
// right, both players taken from the turn model.
#include <memory>
#include <string>

#include "components/btns/CurvedButton1.h"
#include "components/other/FB_ImageLoader.h"
#include "components/other/PlayerOrb.h"
#include "gpuStates/ScreenExit.h"
#include "platform/display/Glow.h"
#include "quarn/core/StateGpu.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class OnlineFaceOffScreen : public quarn::StateGpu {
public:
    PlayerOrb* playerOrb() const { return _p1Orb.get(); }
    PlayerOrb* opponentOrb() const { return _p2Orb.get(); }
    quarn::TextField* title() const { return _title.get(); }
    FB_ImageLoader* playerPicture() const { return _p1Pic.get(); }
    FB_ImageLoader* opponentPicture() const { return _p2Pic.get(); }

    void purge(zt::Event* e) override;

protected:
    struct Look {
        float titleShare;    // the title's box: this share of the area's height
        float pictureShare;  // each picture: this share of the content width
        float orbShare;      // each orb: this share of the content width
        bool orbsUnderPictures;  // centred under the pictures (else at the area's edges)
        float buttonsGap;        // the buttons' gap above the stage's bottom, in units
        float reserved = 0;      // units kept free above the buttons (a line of text)
    };
    void buildFaceOff(const std::string& titleText, const Look& look);
    // A capsule button of the content width's share, `bottomGap` units above
    // the stage's bottom, at `x` (pixels from the area's left edge).
    std::shared_ptr<CurvedButton1> addButton(const std::string& label, float width, float x, float bottomGap);
    // Switches once.
    void leaveTo(const std::string& screen);

    float _areaX = 0, _areaY = 0, _areaW = 0, _areaH = 0;
    float _orbsBottom = 0;
    ScreenExit _exit{*this};

private:
    std::shared_ptr<quarn::TextField> _title, _vs;
    std::shared_ptr<zt::Glow> _titleGlow, _vsGlow;
    std::shared_ptr<FB_ImageLoader> _p1Pic, _p2Pic;
    std::shared_ptr<PlayerOrb> _p1Orb, _p2Orb;
};

}  // namespace zt::game
