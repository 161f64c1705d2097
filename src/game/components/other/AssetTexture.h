#pragma once
// The game's textures by name, from the asset manager of the device's scale.
#include <string>

#include "platform/display/Texture.h"

namespace zt::game::ui {

// A texture of the game's asset manager, borrowed. A missing name (or no
// asset manager) gives a 1 x 1 transparent stand-in and a trace line, so a
// broken asset set shows a gap instead of crashing.
zt::Texture::Ptr assetTexture(const std::string& name);
// Whether the asset manager holds that texture.
bool hasAssetTexture(const std::string& name);
// The texture scale the game draws at (the asset manager's).
float textureScale();

}  // namespace zt::game::ui
