#pragma once
// The bottom layer of the GPU stage: background 1 (the stage-lights picture,
// for menus, lists and result screens) or background 2 (the game
// background), each under a field of drifting star particles. Screens pick
// one on entry; list screens cut slices of it to fade their rows into it.
// One layer for the whole run, at the stage's origin and unscaled.
#include <memory>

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
    // 1 or 2; the id shown already is ignored; any other id empties the layer.
    static void showBackground(int bgID);
    // A new texture of what the layer shows inside `rect` (stage
    // coordinates) right now; the caller owns it.
    static zt::Texture::Ptr getSlice(const zt::Rect& rect);
    static BackgroundUnderlay* instance() { return _instance.get(); }

    static int shownId() { return _instance ? _instance->_shown : 0; }
    zt::Image* picture() const { return _picture.get(); }
    zt::Image* topStrip() const { return _topStrip.get(); }
    zt::Image* bottomStrip() const { return _bottomStrip.get(); }
    zt::Image* gameBackground() const { return _bg2.get(); }
    zt::ParticleSystem* stars() const { return _stars.get(); }

    static void resetForTests();

    void purge(zt::Event* e) override { quarn::StateGpu::purge(e); }

private:
    void clear();
    void addStars();

    int _shown = 0;
    zt::Texture::Ptr _pictureTex;
    std::shared_ptr<zt::Image> _picture, _topStrip, _bottomStrip, _bg2;
    std::shared_ptr<zt::ParticleSystem> _stars;

    static inline std::shared_ptr<BackgroundUnderlay> _instance;
};

}  // namespace zt::game
