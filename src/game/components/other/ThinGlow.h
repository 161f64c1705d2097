#pragma once
// The thin glow the game's widgets put around titles, numbers and icons.
#include <cstdint>

#include "components/other/AssetTexture.h"
#include "platform/display/Glow.h"

namespace zt::game::ui {

inline zt::Glow::Options thinGlow(std::uint32_t color = 0x000000) {
    zt::Glow::Options o;
    o.color = color;
    o.blur = 1.5f;
    o.strength = 1.5f;
    o.scale = textureScale();
    return o;
}

}  // namespace zt::game::ui
