#pragma once
// The plain variant of the sharing ribbon: an icon and a title only.
#include "components/other/SharingRibbon.h"

namespace zt::game {

class SharingRibbon_Horizontal_NoCoins : public SharingRibbon {
public:
    SharingRibbon_Horizontal_NoCoins(float maxWidth, float maxHeight, const zt::Texture::Ptr& ribbonTex,
                                     const zt::Texture::Ptr& iconTex, const std::string& titleText)
        : SharingRibbon(maxWidth, maxHeight, ribbonTex, iconTex, titleText, false, nullptr, 0) {}
};

}  // namespace zt::game
