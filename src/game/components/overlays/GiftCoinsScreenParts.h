#pragma once
// The pieces the celebration overlays (coin reward, all five found, login
// notice, level-up) build their showings from: the veil that fades in and
// takes every touch, the turning wheel of light rays, the particle burst
// from the stage centre, the pill-shaped blue box with its end caps, and the
// white texts with the coin behind them. Every piece goes into the showing's
// container, so it is released with the showing; the textures fetched by
// name stay with the asset manager.
#include <memory>
#include <string>

#include "platform/display/Geometry.h"
#include "platform/display/Image.h"
#include "platform/display/ParticleSystem.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class GiftCoinsScreenParts {
public:
    GiftCoinsScreenParts() = delete;

    static constexpr int NUM_RAYS = 16;
    static constexpr float VEIL_ALPHA = 0.85f;

    struct Pill {
        std::shared_ptr<zt::Image> box, topLeft, topRight, bottomLeft, bottomRight, sideLeft, sideRight;
        zt::Rect boxRect;  // the blue middle, on the stage
    };

    // The black veil, added at alpha 0 and faded to 0.85 in 0.3 s.
    static std::shared_ptr<zt::Quad> addVeil(zt::Sprite& parts);
    // 16 rays around the stage centre, in one wheel growing from scale 0 after
    // 0.2 s and turning one degree every frame.
    static std::shared_ptr<zt::Sprite> addRays(zt::Sprite& parts);
    // A burst from the stage centre for 0.5 s; sizes multiplied by sizeFactor.
    // Null (with a trace line) when the configuration or texture is missing.
    static std::shared_ptr<zt::ParticleSystem> addBurst(zt::Sprite& parts, const std::string& textureName,
                                                        float sizeFactor);
    // The invisible layout rectangle, w x h, centred on the stage.
    static std::shared_ptr<zt::Quad> addLayoutRect(zt::Sprite& parts, float w, float h, zt::Rect& out);
    // The pill: a box `boxRect` (stage coordinates) of "userBarBG" with its
    // caps scaled by the box's vertical scale and side fills between them,
    // all outside the box.
    static Pill addPill(zt::Sprite& parts, const zt::Rect& boxRect);
    // A white "MyriadPro-Bold" text centred in its box.
    static std::shared_ptr<quarn::TextField> addText(zt::Sprite& parts, const zt::Rect& box, const std::string& text,
                                                     float fontSize, bool shrinkToFit);
    // The coin beside an amount, in units: a little taller than the 20-unit
    // type it follows, on every screen.
    static constexpr float COIN_HEIGHT = 24;
    // The coin icon 5 units behind the end of a centred one-line text, at
    // `width` stage pixels (0: COIN_HEIGHT units high), centred vertically on
    // the field.
    static std::shared_ptr<zt::Image> addCoinBehind(zt::Sprite& parts, const quarn::TextField& field, float width = 0);
    // The layout of the coin reward and the login notice: a pill half the
    // stage wide, the title above it and the label centred in it.
    struct TitledPill {
        Pill pill;
        std::shared_ptr<quarn::TextField> title, label;
    };
    static TitledPill addTitledPill(zt::Sprite& parts, const std::string& title, const std::string& label);
    // Calls `hide` when a finger is lifted anywhere on the showing.
    static void hideOnTap(zt::Sprite& parts, void (*hide)());
};

}  // namespace zt::game
