#pragma once
// The busy veil: while the game waits for a network answer or a platform
// dialog it darkens the stage, takes every touch and spins a star in the
// middle. Not counted and without a time-out of its own: callers show it
// before an asynchronous step and hide it on every outcome of that step
// (time-outs included); the first hide ends it however often it was shown.
#include <memory>

#include "components/overlays/OverlayBase.h"
#include "platform/display/Image.h"

namespace zt::game {

class LoadingScreen : public OverlayBase<LoadingScreen> {
public:
    explicit LoadingScreen(Token t) : OverlayBase(t) {}

    static constexpr float VEIL_ALPHA = 0.8f;
    static constexpr float DEGREES_PER_FRAME = 5;

    // Creates the veil once and lets the Core's services show and hide it.
    static void init(zt::DisplayObjectContainer* context);
    static void show();
    static void hide();

    // The parts of the showing (null while hidden).
    static zt::Quad* veil();
    static zt::Image* star();

protected:
    void onShowingEnds() override;

private:
    std::shared_ptr<zt::Quad> _veil;
    std::shared_ptr<zt::Image> _star;
    zt::Texture::Ptr _starTex;
};

}  // namespace zt::game
