#pragma once
// The framed panel the slide-down popups lay their content in: four corner
// pieces joined by stretched edges around a fill (dark blue with the tiled
// pattern in the first style, light blue in the second). `contentBounds` is
// the fill less 2.5 % of its size on each side.
#include <memory>

#include "platform/display/Geometry.h"
#include "quarn/core/StateGpu.h"

namespace zt::game {

class PopupPanel : public quarn::StateGpu {
public:
    enum class Style { Dark, Light };
    PopupPanel(Style style, float w, float h);

    zt::Rect contentBounds() const { return _content; }
    zt::Rect fillBounds() const { return _fill; }

private:
    zt::Rect _fill;
    zt::Rect _content;
};

}  // namespace zt::game
