/*
 * Builds a live login button once, only as a model for the up and down pictures of a plain picture
 * button.
 */
#include "components/btns/FacebookLoginBtn_SMALL.h"

#include <cmath>

#include "G.h"
#include "components/btns/FacebookLoginBtn.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace zt::game {

ui::UpDown FacebookLoginBtn_SMALL::draw(float size, const std::string& text) {
    const float s = std::floor(size);
    const float sf = static_cast<float>(G::scaleFactor);
    auto group = std::make_shared<zt::Sprite>();
    // The clear square gives the picture its full bar height, so the margins around the capsule
    // aren't lost.
    auto canvas = std::make_shared<zt::Quad>(s, s, 0x000000);
    canvas->setAlpha(0);
    group->addChild(canvas);
    // Height and margins follow the bar, the width doesn't: a size of 60 gives a capsule 42 high
    // with 9 free above and below.
    auto login = std::make_shared<FacebookLoginBtn>(100 * sf, 0.7f * s, text, 18 * sf);
    login->setPosition(0.15f * s, 0.15f * s);
    group->addChild(login);
    return ui::preRender(group);
}

FacebookLoginBtn_SMALL::FacebookLoginBtn_SMALL(float size, const std::string& text)
    : FacebookLoginBtn_SMALL(draw(size, text)) {
    setLabel(text);
}

FacebookLoginBtn_SMALL::FacebookLoginBtn_SMALL(const ui::UpDown& pictures)
    : zt::Button(pictures.up, "", pictures.down) {
    ui::finishDownFaceOnPress(*this);
}

}  // namespace zt::game
