/*
 * Builds the layout shared by face-off screens and handles leaving them. A derived screen calls
 * buildFaceOff first, which works from the top down: content area, title, pictures with the "vs",
 * then orbs, each placed from the sizes of what is above it. That call also sets _areaX, _areaW
 * and _orbsBottom, which addButton and derived screens use to place their own parts. Leaving goes
 * through leaveTo, and purge takes the children and references down again.
 */
#include "gpuStates/multiplayer/online/OnlineFaceOffScreen.h"

#include <cmath>

#include "G.h"
#include "Themes.h"
#include "components/bars/TopBar.h"
#include "components/other/AssetTexture.h"
#include "components/other/TextPicture.h"
#include "components/other/ThinGlow.h"
#include "managers/OnlineMultiplayerManager.h"
#include "platform/anim/Juggler.h"

namespace zt::game {

void OnlineFaceOffScreen::buildFaceOff(const std::string& titleText, const Look& look) {
    const float u = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);
    using M = OnlineMultiplayerManager;
    // Rounded to whole pixels: a stage 480 wide gives an area 432 wide starting at x = 24.
    _areaW = std::round(0.9f * W);
    _areaX = std::round((W - _areaW) / 2);
    _areaY = TopBar::bounds().bottom();
    _areaH = std::max(1.f, H - 20 * u - _areaY);

    _title = std::make_shared<quarn::TextField>(_areaW, std::round(look.titleShare * _areaH), titleText, "BitmapFont2",
                                                60 * u, 0xFFFFFF, true, false);
    _title->setHAlign(zt::HAlign::CENTER);
    _title->setVAlign(zt::VAlign::CENTER);
    // Fitting comes before positioning, because the pictures are placed from the title's y and
    // height as they stand afterwards.
    ui::fitReadable(*_title);
    _title->setTouchable(false);
    _title->setPosition(_areaX, _areaY + 10 * u);
    addChild(_title);
    _titleGlow = zt::Glow::addBeneath(_title, ui::thinGlow());

    // The pictures and the orbs under them share what is left above the
    // buttons; on a wide screen the pictures get smaller than their share.
    const float centre = _areaX + _areaW / 2, picY = std::round(_title->y() + _title->height() + 10 * u);
    // This is the top edge addButton gives a button with the same gap: with u = 1, H = 320 and a
    // gap of 20, both come to 240.
    const float buttonsTop = H - look.buttonsGap * u - 60 * u;
    const float room = buttonsTop - (look.reserved + 10) * u - picY - 10 * u;
    // The orbs carry the names and numbers, so they get the larger part.
    const float picSize = std::round(std::max(20 * u, std::min(look.pictureShare * _areaW, 0.3f * room)));
    // The picture takes at most 0.3 of the room and the orb at most the rest. With u = 1, an area
    // 432 wide, shares of 0.33 and 0.45 and a room of 120, the picture is 36 and the orb 84 high.
    // The floors of 20 units keep both sizes positive when the room is tiny or negative.
    const float orbH = std::max(20 * u, std::min(look.orbShare * _areaW, room - picSize));
    _p1Pic = std::make_shared<FB_ImageLoader>(picSize, Themes::fbBorderTheme, M::p1().picture_url);
    _p1Pic->setPosition(std::round(centre - 0.11f * _areaW - picSize), picY);
    addChild(_p1Pic);
    _p2Pic = std::make_shared<FB_ImageLoader>(picSize, Themes::fbBorderTheme, M::p2().picture_url);
    _p2Pic->setPosition(std::round(centre + 0.11f * _areaW), picY);
    addChild(_p2Pic);
    // The box is 0.22 of the area wide, which is the gap left by the pictures at 0.11 on either
    // side of the centre.
    _vs = std::make_shared<quarn::TextField>(0.22f * _areaW, picSize, "vs", "BitmapFont2", 40 * u, 0xFFFFFF, true, false);
    _vs->setHAlign(zt::HAlign::CENTER);
    _vs->setVAlign(zt::VAlign::CENTER);
    ui::fitReadable(*_vs);
    _vs->setTouchable(false);
    _vs->setPosition(std::round(centre - 0.11f * _areaW), picY);
    addChild(_vs);
    _vsGlow = zt::Glow::addBeneath(_vs, ui::thinGlow());

    // One copy of the question list, shared by both players' data objects.
    auto questions = std::make_shared<std::vector<QuestionDO>>(M::questions());
    const MultiplayerDO me(1, M::p1().first_name, questions), them(2, M::p2().first_name, questions);
    const float orbW = std::round(look.orbShare * _areaW);
    const float orbY = picY + picSize + 10 * u;
    _p1Orb = std::make_shared<PlayerOrb>(orbW, orbH, ui::assetTexture("p1_Orb"), me);
    _p2Orb = std::make_shared<PlayerOrb>(orbW, orbH, ui::assetTexture("p2_Orb"), them);
    if (look.orbsUnderPictures) {
        // Placed by the width the orb itself reports, not by the orbW asked for.
        _p1Orb->setPosition(std::round(_p1Pic->x() + (picSize - _p1Orb->width()) / 2), orbY);
        _p2Orb->setPosition(std::round(_p2Pic->x() + (picSize - _p2Orb->width()) / 2), orbY);
    } else {
        _p1Orb->setPosition(_areaX, orbY);
        _p2Orb->setPosition(std::round(_areaX + _areaW - _p2Orb->width()), orbY);
    }
    addChild(_p1Orb);
    addChild(_p2Orb);
    _orbsBottom = orbY + std::max(_p1Orb->height(), _p2Orb->height());
}

// `width` and `x` are pixels but `bottomGap` is units, so only the gap is scaled here. _areaX must
// already be set by buildFaceOff.
std::shared_ptr<CurvedButton1> OnlineFaceOffScreen::addButton(const std::string& label, float width, float x,
                                                                float bottomGap) {
    const float u = static_cast<float>(G::scaleFactor);
    const float H = static_cast<float>(G::stageHeight);
    auto b = std::make_shared<CurvedButton1>(ui::assetTexture("curvedButton1_left"),
                                             ui::assetTexture("curvedButton1_mid"), std::round(width), 60 * u, label);
    b->setPosition(std::round(_areaX + x), std::round(H - bottomGap * u - 60 * u));
    addChild(b);
    return b;
}

void OnlineFaceOffScreen::leaveTo(const std::string& screen) {
    // begin() decides whether this exit may go ahead; a refused call changes nothing.
    if (_exit.begin(screen)) _exit.switchNow();
}

// The exit is closed first, the children are removed next, and the base class purges last. The
// public getters return null from then on.
void OnlineFaceOffScreen::purge(zt::Event* e) {
    _exit.close();
    // The platform drops the screen's delayed calls and its listeners on the
    // turn model as it leaves the stage.
    removeChildren(0, -1, true);
    _title.reset();
    _vs.reset();
    _titleGlow.reset();
    _vsGlow.reset();
    _p1Pic.reset();
    _p2Pic.reset();
    _p1Orb.reset();
    _p2Orb.reset();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
