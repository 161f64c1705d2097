/*
 * Supplies the building blocks of a celebration showing as stateless functions that add their
 * pieces to the given container and hand them back for further use. Sizes and positions come from
 * the stage size and scale factor in G at the moment of the call, so a piece does not follow later
 * changes. Drawing order is the order of the calls: the veil has to come first and the texts after
 * the pill. When a texture is missing, the rays stay an empty wheel, the burst and the coin are
 * null, and the pill becomes a plain box.
 */
#include "components/overlays/GiftCoinsScreenParts.h"

#include <cmath>
#include <numbers>

#include "G.h"
#include "components/overlays/ErrorScreen.h"
#include "components/overlays/OverlayBase.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Transitions.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/ParticleConfig.h"
#include "platform/display/Seams.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Log.h"

namespace zt::game {

namespace {

// The cast checks nothing at run time: G::assets has to be null or point to a zt::AssetManager.
zt::AssetManager* assets() { return static_cast<zt::AssetManager*>(G::assets); }

// Gives null, with a trace, both when there is no asset manager yet and when the name is unknown,
// so callers test the result before use.
zt::Texture::Ptr texture(const std::string& name) {
    auto t = assets() ? assets()->getTexture(name) : nullptr;
    if (!t) ZT_TRACE("Celebration", "no texture \"", name, "\"");
    return t;
}

float stageCentreX() { return std::floor(static_cast<float>(G::stageWidth) / 2); }
float stageCentreY() { return std::floor(static_cast<float>(G::stageHeight) / 2); }

}  // namespace

// The veil is also what makes a tap anywhere count: the rays, caps and texts let touches through,
// and the veil beneath them passes the touch on to the container that hideOnTap listens to.
std::shared_ptr<zt::Quad> GiftCoinsScreenParts::addVeil(zt::Sprite& parts) {
    auto veil = makeTouchVeil(0);
    parts.addChild(veil);
    fadeInBoxVeil(veil);
    return veil;
}

std::shared_ptr<zt::Sprite> GiftCoinsScreenParts::addRays(zt::Sprite& parts) {
    auto rays = std::make_shared<zt::Sprite>();
    rays->setPosition(stageCentreX(), stageCentreY());
    rays->setAlpha(0.2f);
    rays->setTouchable(false);
    // Sixteen quads turned as one container. (A cached picture of the wheel
    // came out misplaced at 960x640 on the software renderer, so the rays
    // are drawn as they are; they are cheap.)
    if (auto ray = texture("sunRay")) {
        const float length = static_cast<float>(G::stageWidth) / 2;
        for (int i = 0; i < NUM_RAYS; ++i) {
            auto img = std::make_shared<zt::Image>(ray);
            // The pivot at the middle of the ray's bottom edge puts that point on the wheel's
            // origin, so every ray fans out from the stage centre.
            img->setPivot(ray->width() / 2, ray->height());
            // One scale for both directions keeps the ray's shape: on a 960 wide stage a ray
            // picture 240 high gets scale 2 and reaches 480 pixels.
            img->setScale(length / ray->height());
            // Sixteen steps of 22.5 degrees close the circle; ray 4, for example, stands at 90
            // degrees.
            img->setRotation(static_cast<float>(i * 22.5 * std::numbers::pi / 180));
            rays->addChild(img);
        }
    }
    rays->setScale(0);
    parts.addChild(rays);
    // The spin counts frames; it stops with the showing, which releases the wheel.
    zt::Sprite* wheel = rays.get();
    // The listener belongs to the wheel itself, so it captures a plain pointer: a shared_ptr here
    // would make the wheel own itself and never be released.
    rays->addEventListener(zt::Event::ENTER_FRAME, [wheel](zt::Event&) {
        wheel->setRotation(wheel->rotation() + static_cast<float>(std::numbers::pi / 180));
    });
    // After the 0.2 s delay the growth takes 0.3 s, so the wheel has its full size half a second
    // into the showing. Until then scale 0 keeps it out of sight, although it is already turning.
    zt::Juggler::main().tween(rays, 0.3, {{zt::TweenProp::SCALE, 1.0f}}, &zt::Transitions::easeOut, {}, 0.2);
    return rays;
}

std::shared_ptr<zt::ParticleSystem> GiftCoinsScreenParts::addBurst(zt::Sprite& parts, const std::string& textureName,
                                                                   float sizeFactor) {
    const auto* file = assets() ? assets()->getParticleConfig("starsEmitter2") : nullptr;
    // The configuration is parsed anew for each burst, so the scaling below never adds up from one
    // showing to the next.
    auto config = file ? zt::ParticleConfig::parse(file->xml) : std::nullopt;
    auto tex = texture(textureName);
    if (!config || !tex) {
        ZT_TRACE("Celebration", "no particle burst (configuration or texture missing)");
        return nullptr;
    }
    // Size and variance are scaled together to keep the spread in proportion: 20 give or take 10
    // becomes 40 give or take 20 at factor 2.
    config->startSize *= sizeFactor;
    config->startSizeVariance *= sizeFactor;
    auto burst = std::make_shared<zt::ParticleSystem>(*config, tex);
    burst->setEmitterPosition(stageCentreX(), stageCentreY());
    parts.addChild(burst);
    burst->start(0.5);
    return burst;
}

// The useful result is `out`, which is overwritten with the centred rectangle; 480x100 on a
// 960x640 stage gives (240, 270). Only the position is rounded down, the size stays as passed.
std::shared_ptr<zt::Quad> GiftCoinsScreenParts::addLayoutRect(zt::Sprite& parts, float w, float h, zt::Rect& out) {
    out = {std::floor(static_cast<float>(G::stageWidth) / 2 - w / 2),
           std::floor(static_cast<float>(G::stageHeight) / 2 - h / 2), w, h};
    auto rect = std::make_shared<zt::Quad>(w, h, 0x000000);
    rect->setPosition(out.x, out.y);
    rect->setAlpha(0);
    rect->setTouchable(false);
    parts.addChild(rect);
    return rect;
}

// The caps lie outside `boxRect`, so the whole pill is wider than it by a cap on each side.
// Callers have to allow for null images in the result: with textures missing all of them are null
// and only `boxRect` is set, and the two side fills are also null when the caps leave no room
// between them.
GiftCoinsScreenParts::Pill GiftCoinsScreenParts::addPill(zt::Sprite& parts, const zt::Rect& boxRect) {
    Pill pill;
    pill.boxRect = boxRect;
    auto bg = texture("userBarBG");
    auto top = texture("userBarCurveTOP");
    auto bottom = texture("userBarCurveBOTTOM");
    // The limits of 2 leave at least one row and one column after the trimming below, and the
    // background's height is a divisor for the scale.
    if (!bg || !top || !bottom || bg->height() <= 0 || top->width() < 2 || top->height() < 2 || bottom->height() < 2) {
        ZT_TRACE("Celebration", "the box textures are missing; a plain box stands in");
        auto plain = std::make_shared<zt::Quad>(boxRect.width, boxRect.height, ErrorScreenBox::BOX_COLOUR);
        plain->setPosition(boxRect.x, boxRect.y);
        parts.addChild(plain);
        return pill;
    }
    pill.box = std::make_shared<zt::Image>(bg);
    pill.box->setSmoothing(zt::TextureSmoothing::NONE);
    // The blue reaches 2 units under each cap, so no seam shows where they meet.
    const float under = 2 * static_cast<float>(G::scaleFactor);
    pill.box->setPosition(boxRect.x - under, boxRect.y);
    pill.box->setWidth(boxRect.width + 2 * under);
    pill.box->setHeight(boxRect.height);
    parts.addChild(pill.box);
    // The caps follow the height of the box: a box 65 high over a background 130 high gives 0.5,
    // and a cap piece 40 wide is then drawn 20 wide.
    const float vs = boxRect.height / bg->height();

    // The top cap less its last column and row; the bottom cap less its first row and last column.
    auto topPiece = zt::Texture::sub(top, zt::Rect{0, 0, top->width() - 1, top->height() - 1});
    auto bottomPiece = zt::Texture::sub(bottom, zt::Rect{0, 1, bottom->width() - 1, bottom->height() - 1});
    // The strip comes from the trimmed cap, not from the full texture, so the fill carries on from
    // the last row the cap really shows.
    auto sideStrip = zt::Texture::sub(topPiece, zt::Rect{0, topPiece->height() - 1, topPiece->width(), 1});
    const float capW = topPiece->width() * vs, topH = topPiece->height() * vs;
    const float bottomW = bottomPiece->width() * vs, bottomH = bottomPiece->height() * vs;

    auto place = [&](const zt::Texture::Ptr& tex, float w, float h, float x, float y, bool mirrored) {
        auto img = std::make_shared<zt::Image>(tex);
        img->setWidth(w);
        img->setHeight(h);
        if (mirrored) {
            // The sign is flipped after the size is set, keeping the scale's magnitude. A right
            // cap 20 wide meant for x 720 gets its origin at 740 and covers 720 to 740.
            img->setScaleX(-img->scaleX());
            x += w;  // a mirrored picture extends to the left of its origin
        }
        img->setPosition(x, y);
        img->setTouchable(false);
        parts.addChild(img);
        return img;
    };
    const float left = boxRect.x, right = boxRect.right();
    pill.topLeft = place(topPiece, capW, topH, left - capW, boxRect.y, false);
    pill.topRight = place(topPiece, capW, topH, right, boxRect.y, true);
    pill.bottomLeft = place(bottomPiece, bottomW, bottomH, left - bottomW, boxRect.bottom() - bottomH, false);
    pill.bottomRight = place(bottomPiece, bottomW, bottomH, right, boxRect.bottom() - bottomH, true);
    // The fills overlap each cap by a pixel: at fractional sizes a hairline
    // of the veil would otherwise show between them.
    const float sideTop = boxRect.y + topH - 1, sideH = boxRect.bottom() - bottomH - sideTop + 1;
    // Two of these pixels are the overlaps, so a height above 2 means there is a real gap to fill.
    if (sideH > 2) {
        pill.sideLeft = place(sideStrip, capW, sideH, left - capW, sideTop, false);
        pill.sideRight = place(sideStrip, capW, sideH, right, sideTop, true);
        // One row stretched: smoothing would blend in the rows around it in the atlas.
        pill.sideLeft->setSmoothing(zt::TextureSmoothing::NONE);
        pill.sideRight->setSmoothing(zt::TextureSmoothing::NONE);
    }
    // Everything on whole pixels; the blue and the fills reach a pixel under
    // the caps they join.
    using zt::seams::stretched;
    zt::seams::joinX({pill.topLeft.get(), stretched(pill.box.get()), pill.topRight.get()},
                     {left - capW, left, right, right + capW});
    // The bottom caps can differ in width from the top ones, so they are spanned on their own; the
    // blue has already been fitted in the join above.
    zt::seams::spanX(*pill.bottomLeft, left - bottomW, left);
    zt::seams::spanX(*pill.bottomRight, right, right + bottomW);
    zt::seams::spanY(*pill.box, boxRect.y, boxRect.bottom());
    // The two fills are created together, so testing the left one answers for both.
    if (pill.sideLeft) {
        zt::seams::spanX(*pill.sideLeft, left - capW, left);
        zt::seams::spanX(*pill.sideRight, right, right + capW);
        zt::seams::joinY({pill.topLeft.get(), stretched(pill.sideLeft.get()), pill.bottomLeft.get()},
                         {boxRect.y, boxRect.y + topH, boxRect.bottom() - bottomH, boxRect.bottom()});
        zt::seams::joinY({pill.topRight.get(), stretched(pill.sideRight.get()), pill.bottomRight.get()},
                         {boxRect.y, boxRect.y + topH, boxRect.bottom() - bottomH, boxRect.bottom()});
    } else {
        // Without fills there is nothing to join the caps with, and each is only set to its own
        // height on whole pixels.
        zt::seams::spanY(*pill.topLeft, boxRect.y, boxRect.y + topH);
        zt::seams::spanY(*pill.topRight, boxRect.y, boxRect.y + topH);
        zt::seams::spanY(*pill.bottomLeft, boxRect.bottom() - bottomH, boxRect.bottom());
        zt::seams::spanY(*pill.bottomRight, boxRect.bottom() - bottomH, boxRect.bottom());
    }
    return pill;
}

std::shared_ptr<quarn::TextField> GiftCoinsScreenParts::addText(zt::Sprite& parts, const zt::Rect& box,
                                                                const std::string& text, float fontSize,
                                                                bool shrinkToFit) {
    // The font size is used as given, so callers multiply it by the scale factor first. The lower
    // limit of 1 keeps an empty or negative box from producing a field without size.
    auto tf = std::make_shared<quarn::TextField>(std::max(1.0f, box.width), std::max(1.0f, box.height), text,
                                                 G::MyriadProBold, fontSize, 0xFFFFFF, false, false);
    tf->setHAlign(zt::HAlign::CENTER);
    tf->setVAlign(zt::VAlign::CENTER);
    tf->setAutoScale(shrinkToFit);
    tf->setPosition(box.x, box.y);
    tf->setTouchable(false);
    parts.addChild(tf);
    return tf;
}

// "Behind" means after the end of the text, not beneath it. The position is worked out once from
// the text's present width, so the text has to be final before this call; changing it later leaves
// the coin where it was.
std::shared_ptr<zt::Image> GiftCoinsScreenParts::addCoinBehind(zt::Sprite& parts, const quarn::TextField& field,
                                                               float width) {
    auto tex = texture("coin");
    if (!tex) return nullptr;
    auto coin = std::make_shared<zt::Image>(tex);
    const float s = static_cast<float>(G::scaleFactor);
    // A positive width decides the scale alone; otherwise the height does. A texture without size
    // in the tested direction keeps its scale, which avoids a division by zero.
    if (width > 0 && tex->width() > 0)
        coin->setScale(width / tex->width());
    else if (width <= 0 && tex->height() > 0)
        coin->setScale(COIN_HEIGHT * s / tex->height());
    const float textW = field.textBounds().width;
    const float fieldRight = field.x() + field.boxWidth();
    // Half the field's unused width is taken off its right edge to find where the centred text
    // ends. For a field from 240 to 720 with text 100 wide, that is 720 - 190 = 530; at scale 1 a
    // coin 24 wide is centred on 547 and starts at 535.
    const float centreX = fieldRight - (field.boxWidth() - textW) / 2 + coin->width() / 2 + 5 * s;
    coin->setPosition(std::floor(centreX - coin->width() / 2),
                      std::floor(field.y() + field.boxHeight() / 2 - coin->height() / 2));
    coin->setTouchable(false);
    parts.addChild(coin);
    return coin;
}

// On a 960x640 stage at scale 1 the layout rectangle is 480x100 at (240, 270). The pill takes the
// lower 65 from y 305, the title the 35 above it, and the label, 25 high, starts at 305 + 32 - 12
// = 325.
GiftCoinsScreenParts::TitledPill GiftCoinsScreenParts::addTitledPill(zt::Sprite& parts, const std::string& title,
                                                                    const std::string& label) {
    const float s = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth);
    zt::Rect r;
    addLayoutRect(parts, 0.5f * W, 100 * s, r);
    const float boxH = 0.65f * r.height;
    const zt::Rect box{std::floor(W / 2 - r.width / 2), r.bottom() - boxH, r.width, boxH};
    TitledPill out;
    out.pill = addPill(parts, box);
    const float titleH = 0.35f * r.height;
    // The title may shrink to fit its field, while the label keeps its size of 20 units whatever
    // its length.
    out.title = addText(parts, {r.x, box.y - titleH, r.width, titleH}, title, 28 * s, true);
    const float labelH = std::floor(0.25f * r.height);
    out.label = addText(parts, {r.x, box.y + std::floor(box.height / 2) - std::floor(labelH / 2), r.width, labelH},
                        label, 20 * s, false);
    return out;
}

// Only a lifted finger counts, so the press and any movement before it leave the showing up. The
// listener sits on the showing's container and holds it by plain pointer, so it does not keep the
// container alive.
void GiftCoinsScreenParts::hideOnTap(zt::Sprite& parts, void (*hide)()) {
    zt::Sprite* self = &parts;
    parts.addEventListener(zt::Event::TOUCH, [self, hide](zt::Event& e) {
        auto* te = dynamic_cast<zt::TouchEvent*>(&e);
        if (te && te->getTouch(self, zt::TouchPhase::ENDED)) hide();
    });
}

}  // namespace zt::game
