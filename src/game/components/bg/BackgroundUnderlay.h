#pragma once
// The bottom layer of the GPU stage: background 1 (the stage-lights picture,
// for menus, lists and result screens) or background 2 (the game
// background), each under a field of drifting star particles. Screens pick
// one on entry; list screens cut slices of it to fade their rows into it.
// One layer for the whole run, at the stage's origin and unscaled.
//
// The pictures are scaled to the stage, which the software renderer would
// do again every frame; the layer draws them once into a picture of the
// stage's own size and shows that, drawn pixel for pixel. It is made again
// when the stage size differs at the next showBackground, and keeps its
// pixels for a lost device.
#include <memory>
#include <optional>

#include "platform/display/Geometry.h"
#include "platform/display/Image.h"
#include "platform/display/ParticleSystem.h"
#include "platform/display/Texture.h"
#include "quarn/core/StateGpu.h"

namespace zt::game {

class BackgroundUnderlay : public quarn::StateGpu {
    class Token {
        friend class BackgroundUnderlay;
        Token() = default;
    };

public:
    explicit BackgroundUnderlay(Token) {}

    // Creates the layer once on `context`; later calls do nothing.
    static void init(zt::DisplayObjectContainer* context);
    // 1 or 2; the id shown already at the same stage size is ignored; any
    // other id empties the layer.
    static void showBackground(int bgID);
    // A new texture of what the layer shows inside `rect` (stage
    // coordinates) right now; the caller owns it.
    static zt::Texture::Ptr getSlice(const zt::Rect& rect);
    static BackgroundUnderlay* instance() { return _instance.get(); }

    static int shownId() { return _instance ? _instance->_shown : 0; }
    // Where the pieces of the background shown lie (stage coordinates);
    // none for the pieces of the other background.
    const std::optional<zt::Rect>& picture() const { return _pictureRect; }
    const std::optional<zt::Rect>& topStrip() const { return _topStripRect; }
    const std::optional<zt::Rect>& bottomStrip() const { return _bottomStripRect; }
    const std::optional<zt::Rect>& gameBackground() const { return _bg2Rect; }
    // The stage-size picture of the pieces.
    zt::Image* flat() const { return _flat.get(); }
    zt::ParticleSystem* stars() const { return _stars.get(); }

    static void resetForTests();

    void purge(zt::Event* e) override { quarn::StateGpu::purge(e); }

private:
    void clear();
    void addStars();
    // Draws the pieces once into a picture of the stage's size and shows it.
    void showFlat(zt::DisplayObject& pieces, float width, float height);

    int _shown = 0;
    zt::Point _shownSize;
    std::optional<zt::Rect> _pictureRect, _topStripRect, _bottomStripRect, _bg2Rect;
    std::shared_ptr<zt::Image> _flat;
    std::shared_ptr<zt::ParticleSystem> _stars;

    static inline std::shared_ptr<BackgroundUnderlay> _instance;
};

}  // namespace zt::game
