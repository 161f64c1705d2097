#pragma once
// The progress bar of a category row: a frame with a fill clipped to the
// share of stars gained; it does not animate.
#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "quarn/core/StateGpu.h"

namespace zt::game {

class ThemeProgressBar : public quarn::StateGpu {
public:
    ThemeProgressBar(double maxVal, double currentVal, float maxWidth, float maxHeight, zt::Texture::Ptr barTex);
    // The fill's shown share (0 when hidden).
    double fraction() const { return _fraction; }
    bool fillVisible() const { return _fillHolder && _fillHolder->visible(); }

private:
    double _fraction = 0;
    std::shared_ptr<zt::Sprite> _fillHolder;
};

}  // namespace zt::game
