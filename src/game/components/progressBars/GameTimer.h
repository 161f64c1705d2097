#pragma once
// The striped count-down bar of the timed game screens. It starts full; the
// striped fill shrinks from the right with the time left and "complete" (not
// bubbling, no data) comes once when the time is up. Time is read from the
// application's millisecond clock, so slow frames do not lengthen a game;
// paused time does not count and a paused timer never completes.
#include <memory>
#include <optional>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "quarn/core/StateGpu.h"

namespace zt::game {

class GameTimer : public quarn::StateGpu {
public:
    static constexpr std::uint32_t BACKGROUND_COLOUR = 0x1C1446;
    // The fill's share of the width (the rest is the border's inner edge).
    static constexpr float FILL_SHARE = 0.994f;
    // The bar's height on the game screens, in units.
    static constexpr float HEIGHT = 20;

    GameTimer(float maxWidth, float maxHeight, zt::Texture::Ptr stripeyTex);

    // Sets the length in seconds and starts counting; only the first call
    // fixes the start instant. After "complete" it does nothing.
    void start(int time);
    // Freezes the fill; a second pause keeps the pause measured so far.
    void pause();
    // Counting goes on; the pause's length is added once (a second resume adds nothing).
    void resume();

    bool isPaused() const { return _paused; }
    bool isRunning() const { return _frameListener != 0; }
    // The fill's visible width and the share of the time left.
    float fillWidth() const;
    double fractionRemaining() const { return _fractionRemaining; }
    double totalPaused() const { return _totalPaused; }
    int numStripes() const { return _stripes ? _stripes->numChildren() : 0; }

    void purge(zt::Event* e) override;

private:
    void onFrame();

    std::shared_ptr<zt::Sprite> _border;
    zt::Texture::Ptr _stripeyTex;
    std::shared_ptr<zt::Sprite> _stripes;
    bool _paused = false;
    int _length = 0;
    std::optional<double> _startMs;  // not started while empty
    double _timePassed = 0;
    double _pauseStartMs = 0;
    double _currentPause = 0;
    double _totalPaused = 0;
    float _fullWidth = 0;
    double _fractionRemaining = 1;
    std::shared_ptr<zt::Quad> _bg;
    float _clipHeight = 0;
    zt::ListenerId _frameListener = 0;
    bool _finished = false;
};

}  // namespace zt::game
