#pragma once
// The coin variant of the sharing ribbon: title and "+amount" with a coin.
#include "components/other/SharingRibbon.h"

namespace zt::game {

class SharingRibbon_Horizontal : public SharingRibbon {
public:
    SharingRibbon_Horizontal(float maxWidth, float maxHeight, const zt::Texture::Ptr& ribbonTex,
                             const zt::Texture::Ptr& iconTex, const std::string& titleText,
                             const zt::Texture::Ptr& coinTex, int coinAmount)
        : SharingRibbon(maxWidth, maxHeight, ribbonTex, iconTex, titleText, true, coinTex, coinAmount) {}
};

}  // namespace zt::game
