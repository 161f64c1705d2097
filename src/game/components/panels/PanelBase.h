#pragma once
// The framed panel that screens and popups put their content in: four
// corner pieces joined by stretched edges around a solid fill (with, in one
// style, a tiled pattern over it). Built whole in the constructor; a new
// size means a new panel. `contentBounds` is the area to lay content in.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/controls/TiledImage.h"
#include "platform/display/Geometry.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "quarn/core/StateGpu.h"

namespace zt::game {

class PanelBase : public quarn::StateGpu {
public:
    struct Style {
        std::string cornerTexture;
        float inset;                 // f: the fill starts about f x the corner inside the frame
        std::uint32_t fillColour;
        float fillOffset;            // extra shift of the fill right and down (x the layout scale)
        std::string patternTexture;  // tiled over the fill; empty for none
    };

    PanelBase(float w, float h, const Style& style);

    // The fill shrunk by 2.5 % of its size on each side, in the panel's own
    // coordinates; a new rectangle on every call.
    zt::Rect contentBounds() const;

    float panelWidth() const { return _w; }
    float panelHeight() const { return _h; }
    zt::Quad* fill() const { return _fill.get(); }
    zt::TiledImage* pattern() const { return _pattern.get(); }
    // Corners top-left, top-right, bottom-right, bottom-left; edges top,
    // right, bottom, left.
    zt::Image* corner(int i) const { return _corners[i].get(); }
    zt::Image* edge(int i) const { return _edges[i].get(); }

private:
    float _w, _h;
    zt::Rect _fillRect;
    std::shared_ptr<zt::Quad> _fill;
    std::shared_ptr<zt::TiledImage> _pattern;
    std::shared_ptr<zt::Image> _corners[4], _edges[4];
};

}  // namespace zt::game
