#pragma once
// A top-bar icon button: an icon on a face made of the bar's cap and its
// mirror image, pre-rendered at the bar's height (back, home, close, about,
// settings, refresh, profile). Owns its two textures.
#include "components/btns/PreRender.h"
#include "platform/display/Button.h"

namespace zt::game {

class TopBarButton1 : public zt::Button {
public:
    TopBarButton1(float size, const zt::Texture::Ptr& iconTex);
    // With faces drawFaceWithIcon made.
    explicit TopBarButton1(const ui::UpDown& pictures);

    // Draws the face and the icon for a button of size s (whole part) and
    // returns the up and down pictures.
    static ui::UpDown drawFaceWithIcon(float size, const zt::Texture::Ptr& iconTex);
    // The icon's centre: s >> 1, plus 1 when that is even.
    static int iconCentre(int s);
};

}  // namespace zt::game
