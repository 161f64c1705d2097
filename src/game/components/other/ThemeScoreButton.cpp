/*
 * Places a square-sized slot for the picture at the left and the score as text in the width that
 * remains. The row takes no touches itself.
 */
#include "components/other/ThemeScoreButton.h"

#include <algorithm>
#include <string>

#include "G.h"
#include "Themes.h"

namespace zt::game {

ThemeScoreButton::ThemeScoreButton(float maxWidth, float maxHeight, const ThemeScoreDO& score) {
    const float sf = static_cast<float>(G::scaleFactor);
    setTouchable(false);
    _picture = std::make_shared<FB_ImageLoader>(maxHeight, Themes::fbBorderTheme, score.picture_url);
    addChild(_picture);
    const float x = maxHeight + 20 * sf;
    // For a 300 x 60 row at sf 1 the text starts at x = 80, is 220 wide and 50 high, and sits at y
    // = 5.
    const float textH = std::min(50 * sf, maxHeight);
    _score = std::make_shared<quarn::TextField>(std::max(1.f, maxWidth - x), textH, std::to_string(score.score),
                                                G::MyriadProBold, 45 * sf, 0xFFFFFF, false, false);
    _score->setHAlign(zt::HAlign::LEFT);
    _score->setVAlign(zt::VAlign::CENTER);
    _score->setAutoScale(true);
    _score->setPosition(x, (maxHeight - textH) / 2);
    addChild(_score);
}

}  // namespace zt::game
