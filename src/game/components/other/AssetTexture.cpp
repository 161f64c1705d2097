/*
 * Resolves texture names through the manager in G::assets, which is read again on each call, so
 * nothing is remembered here between calls.
 */
#include "components/other/AssetTexture.h"

#include "G.h"
#include "platform/assets/AssetManager.h"
#include "platform/util/Log.h"

namespace zt::game::ui {

namespace {
zt::AssetManager* assets() { return static_cast<zt::AssetManager*>(G::assets); }
}  // namespace

bool hasAssetTexture(const std::string& name) {
    auto* a = assets();
    return a && a->getTexture(name) != nullptr;
}

zt::Texture::Ptr assetTexture(const std::string& name) {
    if (auto* a = assets()) {
        if (auto t = a->getTexture(name)) return t;
        ZT_TRACE("ui.assetTexture", "no texture \"", name, "\"; drawing a gap");
    } else {
        ZT_TRACE("ui.assetTexture", "no asset manager for \"", name, "\"; drawing a gap");
    }
    return zt::Texture::fromColor(1, 1, 0x000000, 0, textureScale());
}

float textureScale() {
    auto* a = assets();
    return a ? a->textureScale() : 1.f;
}

}  // namespace zt::game::ui
