#pragma once
// One friend's score on a category: the friend's framed picture and the score.
#include <memory>

#include "components/other/FB_ImageLoader.h"
#include "dataObjects/ThemeScoreDO.h"
#include "quarn/core/StateGpu.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class ThemeScoreButton : public quarn::StateGpu {
public:
    ThemeScoreButton(float maxWidth, float maxHeight, const ThemeScoreDO& score);
    quarn::TextField* scoreText() const { return _score.get(); }
    FB_ImageLoader* picture() const { return _picture.get(); }

private:
    std::shared_ptr<FB_ImageLoader> _picture;
    std::shared_ptr<quarn::TextField> _score;
};

}  // namespace zt::game
