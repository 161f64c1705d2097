#pragma once
// Pixel maths for the effects the renderer cannot do on every backend: the
// "screen" blend and the glow. Images are straight-alpha RGBA, 8 bits per
// channel, rows top to bottom (SDL_PIXELFORMAT_RGBA32 byte order).
#include <cstdint>
#include <vector>

namespace zt {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    PixelImage() = default;
    PixelImage(int w, int h);  // fully transparent
    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* at(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

namespace pixels {

// Screen blend of two channel values in [0, 1]: 1 - (1 - a)(1 - b).
inline float screen(float a, float b) { return 1.0f - (1.0f - a) * (1.0f - b); }

// Composites `src` onto `dst` with the "screen" mode at `opacity`, src's
// top-left at (dx, dy) in dst. Where dst is transparent the source shows as
// drawn normally; where both are opaque the colour is screen(dst, src).
// (Separable-blend compositing: the blended colour is weighted by the
// backdrop's alpha, then composited source-over.)
void screenOver(PixelImage& dst, const PixelImage& src, int dx, int dy, float opacity);

// Composites `src` onto `dst` with normal source-over at `opacity`.
void normalOver(PixelImage& dst, const PixelImage& src, int dx, int dy, float opacity);

// Padding a blur of `sigma` pixels needs on each side to fade to nothing.
int blurMargin(float sigma);

// The glow of an image: its alpha, padded by blurMargin(sigma) on each side,
// blurred (three box passes approximating a Gaussian of `sigma` pixels),
// multiplied by `strength` and clamped to 1, in colour 0xRRGGBB.
PixelImage glow(const PixelImage& src, std::uint32_t color, float strength, float sigma);

}  // namespace pixels
}  // namespace zt
