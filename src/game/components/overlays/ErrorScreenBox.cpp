/*
 * Builds a message box's pill from separate quads and images, placed directly into the container
 * it is given. The constructor works in one pass: it derives a layout rectangle from the stage
 * size, hangs the blue box, strips, caps and side fills off it, settles those pieces on whole
 * pixels, then lays the gloss and the two texts on top. Later steps read the sizes and positions
 * of earlier pieces, and the order of adding is the drawing order, so steps cannot be swapped
 * freely. The button factory stands apart: it reads nothing from a box and leaves placing its
 * result to the caller.
 */
#include "components/overlays/ErrorScreenBox.h"

#include <cmath>
#include <tuple>

#include "G.h"
#include "components/btns/PreRender.h"
#include "components/other/AssetTexture.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Seams.h"

namespace zt::game {

std::shared_ptr<quarn::ButtonBase> ErrorScreenBox::makeButton(float w, float h,
                                                              const std::shared_ptr<quarn::ButtonBaseTheme>& skin,
                                                              const std::string& label) {
    // The scale goes into the font size below, while w and h are used as they come, so callers
    // pass them already scaled.
    const float s = static_cast<float>(G::scaleFactor);
    auto b = std::make_shared<quarn::ButtonBase>(w, h, s, skin);
    // A clear pad over the whole button: the skin's mirrored halves leave
    // the column where they meet belonging to neither, so a tap exactly in
    // the middle would fall through to the box.
    auto pad = std::make_shared<zt::Quad>(w, h, 0x000000);
    // Alpha 0 hides the pad but still lets it take the tap; making it untouchable would bring the
    // gap in the middle back.
    pad->setAlpha(0);
    b->addChild(pad);
    auto text = std::make_shared<quarn::TextField>(w, h, label, skin ? skin->fontName : G::MyriadProBold, 20 * s,
                                                   0xFFFFFF, false, false);
    text->setHAlign(zt::HAlign::CENTER);
    text->setVAlign(zt::VAlign::CENTER);
    text->setAutoScale(true);
    // The label covers the whole pad, so it has to let touches through to what lies beneath it.
    text->setTouchable(false);
    b->addChild(text);
    b->setLabel(label);
    return b;
}

// With the default style on a 960x640 stage, R is 480x256 at (240, 192) and the blue box 480x192
// at (240, 256), ending at y 448. Both rectangles keep these computed values; the pixel snapping
// further down moves only the display objects.
ErrorScreenBox::ErrorScreenBox(zt::DisplayObjectContainer& parts, const Style& style, const std::string& title,
                               const std::string& message) {
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);
    const float s = static_cast<float>(G::scaleFactor);
    auto half = [](float v) { return std::floor(v / 2); };

    const float rw = style.rWidth * W, rh = style.rHeight * H;
    layout = zt::Rect{half(W) - half(rw), half(H) - half(rh), rw, rh};
    layoutRect = std::make_shared<zt::Quad>(rw, rh, 0x000000);
    layoutRect->setPosition(layout.x, layout.y);
    layoutRect->setVisible(false);
    parts.addChild(layoutRect);

    // The box takes the lower three quarters of R, which leaves the top quarter for the title.
    const float bw = rw, bh = 0.75f * rh;
    box = zt::Rect{layout.x + half(rw) - half(bw), layout.y + 0.25f * rh, bw, bh};
    boxQuad = std::make_shared<zt::Quad>(bw, bh, BOX_COLOUR);
    boxQuad->setPosition(box.x, box.y);
    parts.addChild(boxQuad);

    topStrip = ui::makeImage(ui::assetTexture("userBarSplitTOP"));
    topStrip->setWidth(bw);
    topStrip->setPosition(box.x, box.y - topStrip->height());
    parts.addChild(topStrip);
    bottomStrip = ui::makeImage(ui::assetTexture("userBarSplitBOTTOM"));
    bottomStrip->setWidth(bw);
    bottomStrip->setPosition(box.x, box.bottom());
    parts.addChild(bottomStrip);

    auto topTex = ui::assetTexture("userBarCurveTOP");
    auto bottomTex = ui::assetTexture("userBarCurveBOTTOM");
    topCapL = ui::makeImage(topTex);
    topCapL->setPosition(box.x - topCapL->width(), topStrip->y());
    topCapR = ui::makeImage(topTex, true);
    topCapR->setPosition(box.right(), topStrip->y());
    // Caps line up with the outer edges of the strips, not with the blue box, so they also cover
    // the strips' height at both ends.
    const float bottomEdge = bottomStrip->y() + bottomStrip->height();
    bottomCapL = ui::makeImage(bottomTex);
    bottomCapL->setPosition(box.x - bottomCapL->width(), bottomEdge - bottomCapL->height());
    bottomCapR = ui::makeImage(bottomTex, true);
    bottomCapR->setPosition(box.right(), bottomEdge - bottomCapR->height());

    // The side fills repeat the top cap's last row down to the bottom cap.
    auto fillTex = ui::pixelRow(topTex, topTex->nativeHeight() - 1);
    const float fillTop = topCapL->y() + topCapL->height();
    // Caps taller than the space between them would give a negative height; the clamp turns that
    // into an empty fill.
    const float fillHeight = std::max(0.f, bottomCapL->y() - fillTop);
    sideL = ui::makeImage(fillTex);
    // A single row is stretched over the whole gap; without smoothing it stays one flat repeat of
    // that row.
    sideL->setSmoothing(zt::TextureSmoothing::NONE);
    sideL->setWidth(topCapL->width());
    sideL->setHeight(fillHeight);
    sideL->setPosition(topCapL->x(), fillTop);
    sideR = ui::makeImage(fillTex, true);
    sideR->setSmoothing(zt::TextureSmoothing::NONE);
    sideR->setWidth(topCapR->width());
    sideR->setHeight(fillHeight);
    sideR->setPosition(topCapR->x(), fillTop);
    for (auto* p : {&topCapL, &topCapR, &bottomCapL, &bottomCapR, &sideL, &sideR}) parts.addChild(*p);

    // The whole pill on whole pixels: the strips and the blue reach a pixel
    // under the caps and fills they join, and those under the strips.
    using zt::seams::stretched;
    // Widths and edges are copied out before the joins resize the pieces, so that the later joins
    // work from the same numbers as the first.
    const float capW = topCapL->width(), bottomCapW = bottomCapL->width();
    const float stripTop = topStrip->y(), stripBottom = bottomEdge;
    // Three pieces take four edges, piece k lying between edges k and k + 1. With the box from 240
    // to 720 and caps 20 wide, the edges are 220, 240, 720 and 740.
    zt::seams::joinX({topCapL.get(), stretched(topStrip.get()), topCapR.get()},
                     {box.x - capW, box.x, box.right(), box.right() + capW});
    zt::seams::joinX({bottomCapL.get(), stretched(bottomStrip.get()), bottomCapR.get()},
                     {box.x - bottomCapW, box.x, box.right(), box.right() + bottomCapW});
    zt::seams::joinX({sideL.get(), stretched(boxQuad.get()), sideR.get()},
                     {box.x - capW, box.x, box.right(), box.right() + capW});
    zt::seams::joinY({topStrip.get(), stretched(boxQuad.get()), bottomStrip.get()},
                     {stripTop, box.y, box.bottom(), stripBottom});
    const float capsTop = topCapL->y(), fillTop2 = capsTop + topCapL->height();
    const float fillBottom = bottomEdge - bottomCapL->height();
    for (auto [cap, side, bottomCap] : {std::tuple{topCapL.get(), sideL.get(), bottomCapL.get()},
                                        std::tuple{topCapR.get(), sideR.get(), bottomCapR.get()}})
        zt::seams::joinY({cap, stretched(side), bottomCap}, {capsTop, fillTop2, fillBottom, bottomEdge});

    // A soft gloss over the upper part of the blue, fading out towards its
    // sides where the flat side fills join: the face of the game's capsules.
    const float glossH = std::floor(0.45f * bh), fade = std::floor(0.08f * bw);
    const float glossAlpha = 0.22f;
    std::shared_ptr<zt::Quad> gloss[3];
    for (int k = 0; k < 3; ++k) {
        // The width of 1 is only a start value; spanX below sets the real one. The height is kept
        // at 1 or more for very low boxes.
        gloss[k] = std::make_shared<zt::Quad>(1, std::max(1.f, glossH), 0xFFFFFF);
        gloss[k]->setY(box.y);
        gloss[k]->setTouchable(false);
        // Vertices 0 and 1 are the top left and top right corners, 2 and 3 the bottom ones. The
        // left piece therefore fades in from its outer side, the right one fades out, and all
        // three reach zero at the bottom.
        gloss[k]->setVertexAlpha(0, k == 0 ? 0 : glossAlpha);
        gloss[k]->setVertexAlpha(1, k == 2 ? 0 : glossAlpha);
        gloss[k]->setVertexAlpha(2, 0);
        gloss[k]->setVertexAlpha(3, 0);
        parts.addChild(gloss[k]);
    }
    // See-through pieces meet edge to edge on whole pixels: an overlap
    // would show as a brighter line.
    const float edges[4] = {box.x, box.x + fade, box.right() - fade, box.right()};
    // For a box from 240 to 720 the fade is floor(38.4) = 38, so the pieces run 240 to 278, 278 to
    // 682 and 682 to 720.
    for (int k = 0; k < 3; ++k) zt::seams::spanX(*gloss[k], edges[k], edges[k + 1]);

    const float tw = style.titleWidth * rw;
    titleField = std::make_shared<quarn::TextField>(tw, 0.25f * rh, title, G::MyriadProBold, 28 * s, 0xFFFFFF, false,
                                                    false);
    titleField->setAutoScale(true);
    titleField->setPosition(layout.x + half(rw) - half(titleField->boxWidth()), layout.y);
    parts.addChild(titleField);

    messageField = std::make_shared<quarn::TextField>(bw, 0.5f * bh, message, G::MyriadProBold, 20 * s, 0xFFFFFF,
                                                      false, true);
    messageField->setAutoScale(true);
    messageField->setHAlign(zt::HAlign::CENTER);
    // With the default style the message ends at 0.05 + 0.5 = 0.55 of the box height, and the
    // constructor puts no text below that.
    messageField->setPosition(box.x, box.y + style.messageTop * bh);
    parts.addChild(messageField);
}

}  // namespace zt::game
