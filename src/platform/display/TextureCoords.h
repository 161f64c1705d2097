#pragma once
// Where a texture's region lies in its root texture, as normalised
// coordinates (what QuadVertex u/v take). Effects that build their own quads
// (particles, glows, tiles) share it.
#include <algorithm>

#include "platform/display/Texture.h"

namespace zt {

struct TextureCoords {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;

    // The whole unit square for no texture (plain colour quads).
    static TextureCoords of(const Texture* texture) {
        if (!texture) return {};
        const Rect px = texture->rootPixelRegion();
        const auto& root = texture->root();
        const float rw = static_cast<float>(std::max(1, root.nativeWidth()));
        const float rh = static_cast<float>(std::max(1, root.nativeHeight()));
        return {px.x / rw, px.y / rh, (px.x + px.width) / rw, (px.y + px.height) / rh};
    }
};

}  // namespace zt
