#pragma once
// The pieces most widgets are drawn from: textures borrowed from the asset
// manager, cropped and mirrored images, the capsule cut (a cap, a stretched
// middle and the mirrored cap) and the pre-rendering of a group into an up
// and a down texture (the down one screen-blended at 85 % alpha).
#include <memory>
#include <string>

#include "platform/display/Button.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"

namespace zt::game::ui {

// The texture less `left` pixel columns on the left and `right` on the
// right (and likewise rows at the bottom).
zt::Texture::Ptr cropped(const zt::Texture::Ptr& tex, int left, int right, int bottom = 0);
// A one-pixel column (x) or row (y) of a texture, in pixels.
zt::Texture::Ptr pixelColumn(const zt::Texture::Ptr& tex, int x);
zt::Texture::Ptr pixelRow(const zt::Texture::Ptr& tex, int y);

// Mirrors an image's picture in place (its box stays where it is).
void flipHorizontally(zt::Image& image);
void flipVertically(zt::Image& image);

std::shared_ptr<zt::Image> makeImage(const zt::Texture::Ptr& tex, bool mirrored = false);

// The capsule of a given width and height drawn from a cap and a middle
// texture into `group`, starting at (x0, y0).
struct Capsule {
    float capWidth = 0;   // the scaled cap's width
    float capHeight = 0;  // the scaled cap's height (the capsule's height)
    float middle = 0;     // m: the free middle width, w - 2 cap widths
    float width = 0;      // 2 cap widths + 2 (m >> 1)
    std::shared_ptr<zt::Image> leftCap, rightCap, midLeft, midRight;
};
Capsule capsuleCut(zt::DisplayObjectContainer& group, float w, float h, const zt::Texture::Ptr& capTex,
                   const zt::Texture::Ptr& midTex, float x0 = 0, float y0 = 0);

// A pre-rendered pair: the group drawn as is, then drawn again with the
// screen blend mode at alpha 0.85. The up face is drawn at once. The down
// face is composed on pixels, which is slow, so it is made over the next
// frames, a piece of the group at a time, and at once when something needs
// it first (finishFace: a press). The pair's work owns the group until the
// down face is made, then frees it and every piece in it.
struct UpDown {
    zt::Texture::Ptr up, down;
};
UpDown preRender(std::shared_ptr<zt::DisplayObject> group);
// Makes a down face that is still being made now; nothing for any other texture.
void finishFace(const zt::Texture::Ptr& face);
bool isFacePending(const zt::Texture::Ptr& face);
// Makes every face still being made.
void finishAllFaces();
// A press that begins on the button makes its down face first, so the
// press shows it at once.
void finishDownFaceOnPress(zt::Button& button);
// The group drawn once (no down picture).
zt::Texture::Ptr preRenderOnce(zt::DisplayObject& group);

}  // namespace zt::game::ui
