#pragma once
// The user bar's experience bar: a rounded border over a fill that is clipped
// to the share of the rank gained. `update` shows a value at once;
// `animUpdate` grows the fill a few pixels a frame and then sends
// "complete" (not bubbling).
#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "quarn/core/StateGpu.h"

namespace zt::game {

class RankProgressBar : public quarn::StateGpu {
public:
    static constexpr std::uint32_t BACKGROUND_COLOUR = 0x005C88;

    RankProgressBar(float maxVal, float currentVal, float maxWidth, float maxHeight, zt::Texture::Ptr barTex);

    void update(float maxVal, float currentVal);
    // Grows (or, when the value is lower, first hides) the fill towards the
    // value, animSpeed pixels per frame; "complete" at once for 0.
    void animUpdate(float maxVal, float newVal, int animSpeed);
    void reset();

    float fillWidth() const;      // the clip's width now
    float fullFillWidth() const { return _fillW; }
    float targetWidth() const { return _targetWidth; }
    bool fillShown() const { return _fill && _fill->alpha() > 0; }
    bool isAnimating() const { return _frameListener != 0; }

    void purge(zt::Event* e) override;

private:
    void setClipWidth(float w);
    void stopAnimation();

    float _width;
    std::shared_ptr<zt::Sprite> _border;
    zt::Texture::Ptr _barTex;
    std::shared_ptr<zt::Image> _fill;
    std::shared_ptr<zt::Sprite> _fillHolder;
    std::shared_ptr<zt::Quad> _bg;
    int _animSpeed = 0;
    float _fillW = 0, _fillH = 0;
    float _currentWidth = 0;
    float _targetWidth = 0;
    zt::ListenerId _frameListener = 0;
};

}  // namespace zt::game
