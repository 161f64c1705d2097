#pragma once
// Checks of what a stage shows: a part lying whole on the stage, and the
// colour the stage's picture has at a pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"

namespace zt::test {

// Succeeds when the part is there and its bounds lie within a W x H stage
// (a pixel of slack for rounding).
inline ::testing::AssertionResult onStage(const zt::DisplayObject* o, float W, float H) {
    if (!o) return ::testing::AssertionFailure() << "the part is missing";
    const zt::Rect b = o->getBounds(nullptr);
    if (b.x < -1 || b.y < -1 || b.x + b.width > W + 1 || b.y + b.height > H + 1)
        return ::testing::AssertionFailure() << "bounds " << b.x << ", " << b.y << ", " << b.width << " x " << b.height
                                             << " leave the " << W << " x " << H << " stage";
    return ::testing::AssertionSuccess();
}

// The stage drawn once, read back: its pixels as 0xRRGGBB (alpha left out).
class StagePicture {
public:
    explicit StagePicture(zt::Stage& stage) : _surface(stage.snapshot()) {}
    ~StagePicture() {
        if (_surface) SDL_FreeSurface(_surface);
    }
    StagePicture(const StagePicture&) = delete;
    StagePicture& operator=(const StagePicture&) = delete;

    bool ok() const { return _surface != nullptr; }
    int width() const { return _surface ? _surface->w : 0; }
    int height() const { return _surface ? _surface->h : 0; }
    // The colour at a pixel; 0 outside the picture.
    std::uint32_t rgb(int x, int y) const {
        if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return 0;
        const auto* row = static_cast<const std::uint8_t*>(_surface->pixels) + static_cast<std::size_t>(y) * _surface->pitch;
        std::uint32_t px = 0;
        SDL_memcpy(&px, row + static_cast<std::size_t>(x) * _surface->format->BytesPerPixel,
                   _surface->format->BytesPerPixel);
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        SDL_GetRGBA(px, _surface->format, &r, &g, &b, &a);
        return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
    }

private:
    SDL_Surface* _surface;
};

}  // namespace zt::test
