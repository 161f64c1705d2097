/*
 * Joins a cap picture and its mirror image into one face, centres an icon on it and pre-renders
 * the result as up and down pictures. Drawing is static and needs no button, so the pictures can
 * be made beforehand and handed to the second constructor; the first constructor does both steps
 * at once.
 */
#include "components/btns/TopBarButton1.h"
#include "components/other/AssetTexture.h"

#include <cmath>

#include "platform/display/Quad.h"
#include "platform/display/Seams.h"
#include "platform/display/Sprite.h"

namespace zt::game {

int TopBarButton1::iconCentre(int s) {
    const int h = s >> 1;
    // The result is always odd: s = 40 gives 20 and becomes 21, s = 42 gives 21 and stays.
    return h % 2 == 0 ? h + 1 : h;
}

ui::UpDown TopBarButton1::drawFaceWithIcon(float size, const zt::Texture::Ptr& iconTex) {
    const int s = static_cast<int>(std::floor(size));
    const float fs = static_cast<float>(s);
    auto group = std::make_shared<zt::Sprite>();
    // Invisible, but it makes the group the full size s by s; the face alone leaves a margin of
    // 0.15 s uncovered.
    auto canvas = std::make_shared<zt::Quad>(fs, fs, 0x000000);
    canvas->setAlpha(0);
    group->addChild(canvas);

    auto cap = ui::cropped(ui::assetTexture("topBar1"), 0, 1);
    auto left = ui::makeImage(cap);
    left->setSmoothing(zt::TextureSmoothing::NONE);  // the halves meet without a seam
    // The face is 0.7 of the size high; a cap without height keeps scale 1 instead of dividing by
    // zero.
    left->setScale(cap->height() > 0 ? 0.7f * fs / cap->height() : 1);
    left->setPosition(0.15f * fs, 0.15f * fs);
    group->addChild(left);
    auto right = ui::makeImage(cap, true);
    right->setSmoothing(zt::TextureSmoothing::NONE);
    right->setScale(left->scaleX());
    right->setY(left->y());
    group->addChild(right);
    const float capW = left->width();
    // The right half was given no x above; these edges place it. For s = 100 and a scaled cap 35
    // wide they are 15, 50 and 85, with 50 shared by both halves.
    zt::seams::joinX({left.get(), right.get()}, {0.15f * fs, 0.15f * fs + capW, 0.15f * fs + 2 * capW});

    if (iconTex) {
        const float faceH = left->height();
        auto icon = ui::makeImage(iconTex);
        icon->setSmoothing(zt::TextureSmoothing::TRILINEAR);
        icon->setPivot(iconTex->width() / 2, iconTex->height() / 2);
        if (iconTex->width() > 0) icon->setScale(0.6f * faceH / iconTex->width());
        if (icon->height() > 0.6f * faceH && iconTex->height() > 0) icon->setScale(0.6f * faceH / iconTex->height());
        const float c = static_cast<float>(iconCentre(s));
        icon->setPosition(c, c);
        group->addChild(icon);
    }
    return ui::preRender(group);
}

TopBarButton1::TopBarButton1(float size, const zt::Texture::Ptr& iconTex)
    : TopBarButton1(drawFaceWithIcon(size, iconTex)) {}

TopBarButton1::TopBarButton1(const ui::UpDown& pictures) : zt::Button(pictures.up, "", pictures.down) {
    ui::finishDownFaceOnPress(*this);
}

}  // namespace zt::game
