#pragma once
// The two strips that fade a scroll list's content out at its top and bottom
// edges while more of it lies beyond them: strips of what lies behind the
// edges, laid over the list, opaque at the outer edge and clear at the inner
// one. The answer grid and the list screens edge their lists with them.
#include <memory>

#include "platform/controls/ScrollContainer.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Geometry.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"

namespace zt::game {

class FadeStrips {
public:
    FadeStrips() = default;
    // Strips of `topTex` and `bottomTex` (none for a missing texture) over the
    // edges of a list at `list` in the parent's coordinates, `list.width`
    // wide and `height` tall (a texture's own height when 0).
    FadeStrips(const zt::Texture::Ptr& topTex, const zt::Texture::Ptr& bottomTex, const zt::Rect& list,
               float height = 0);
    // Strips `height` tall of the background behind the edges of `list`, in
    // stage coordinates (which the parent shares).
    static FadeStrips ofBackground(const zt::Rect& list, float height);

    void addTo(zt::DisplayObjectContainer& parent) const;
    // Each strip shows while more content lies beyond its edge.
    void update(double position, double maxPosition) const;
    void update(const zt::ScrollContainer& list) const {
        update(list.verticalScrollPosition(), list.maxVerticalScrollPosition());
    }
    // Forgets the strips (the parent removes them with its children).
    void reset() { *this = FadeStrips(); }

    const std::shared_ptr<zt::Image>& top() const { return _top; }
    const std::shared_ptr<zt::Image>& bottom() const { return _bottom; }

private:
    std::shared_ptr<zt::Image> _top, _bottom;
};

}  // namespace zt::game
