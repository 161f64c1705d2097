#pragma once
// A software renderer over an RGBA surface (no window), for looking at the
// pixels that effects and controls draw. `directQuads` false leaves turned
// quads to SDL's own triangles (the renderer then does not know the surface).
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Renderer.h"

namespace zt::test {

struct SoftwareCanvas {
    SDL_Surface* surface;
    std::unique_ptr<Renderer> renderer;
    std::vector<std::uint8_t> pixels;

    SoftwareCanvas(int w, int h, std::uint32_t background = 0x000000, bool directQuads = true,
                   Uint32 format = SDL_PIXELFORMAT_RGBA32)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {
        renderer = std::make_unique<Renderer>(SDL_CreateSoftwareRenderer(surface), true, directQuads ? surface : nullptr);
        renderer->makeCurrent();
        renderer->clear(background, 1);
    }
    ~SoftwareCanvas() {
        renderer.reset();
        SDL_FreeSurface(surface);
    }
    void draw(DisplayObject& o) {
        renderer->drawObject(o);
        renderer->flush();
        pixels = renderer->readTargetPixels();
    }
    const std::uint8_t* at(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * surface->w + x) * 4]; }
    std::uint32_t rgb(int x, int y) const {
        const auto* p = at(x, y);
        return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
};

// A root texture of one colour, w x h pixels.
inline std::vector<std::uint8_t> solidPixels(int w, int h, std::uint32_t rgb, std::uint8_t alpha = 255) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = (rgb >> 16) & 0xFF;
        px[i + 1] = (rgb >> 8) & 0xFF;
        px[i + 2] = rgb & 0xFF;
        px[i + 3] = alpha;
    }
    return px;
}

}  // namespace zt::test
