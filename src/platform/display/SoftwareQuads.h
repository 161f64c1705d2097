#pragma once
// Draws turned, textured quads straight into the pixels of a 32-bit surface
// for the software renderer. SDL's software renderer makes a blit of a quad
// that lies on the pixel axes, but sends every other triangle through a
// general per-pixel routine that costs about ten times as much as a plain
// loop; rotated particles and the celebrations' ray wheels cover a good part
// of the screen with such quads every frame.
//
// The pixels come out as SDL's own triangles would draw them: the nearest
// texel, the tint and alpha multiplied in, and SDL's blend arithmetic
// (straight alpha in the texture, integer rounding down). Only what that
// arithmetic covers is drawn here: a quad that is a parallelogram, whose
// texture coordinates follow it and whose corners share one colour, blended
// normally or additively. Everything else stays with SDL.
//
// Plain-colour rectangles on the pixel axes blended normally (the veils under
// overlays) are filled here too: SDL fills them with a per-pixel routine that
// reads the channel masks for every pixel of the screen's format.
#include <SDL.h>

#include <cstdint>
#include <optional>

namespace zt {

// Where the channels of a 32-bit pixel sit (bit shifts).
struct PixelLayout {
    int r = 0, g = 8, b = 16, a = 24;
    bool hasAlpha = true;
    // None unless every colour channel is a whole byte of a 32-bit pixel.
    static std::optional<PixelLayout> of(Uint32 sdlFormat);
};

// A block of 32-bit pixels, read or written in place.
struct PixelView {
    std::uint8_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    PixelLayout layout;
};

class SoftwareQuads {
public:
    // The four corners in drawing order: top left, top right, bottom left,
    // bottom right (of the picture).
    // Whether they lie on the pixel axes with the texture unturned: SDL
    // makes a blit of such a quad, which is cheap already.
    static bool isAxisAligned(const SDL_Vertex* corners);
    // Whether this class draws the quad the way SDL's triangles would.
    static bool canDraw(const SDL_Vertex* corners, SDL_BlendMode blend);

    // Whether fill() covers the plain-colour quad as SDL would.
    static bool canFill(const SDL_Vertex* corners, SDL_BlendMode blend);

    // Draws one quad (canDraw true) from `texture` (the whole root texture;
    // texture coordinates are normalised to it) into `target`, inside
    // `clip` (target pixels).
    static void draw(const PixelView& target, const SDL_Rect& clip, const PixelView& texture,
                     const SDL_Vertex* corners, SDL_BlendMode blend);
    // Fills one plain-colour quad (canFill true) with its corners' colour,
    // over the whole pixels SDL gives it: the left and top edges and the
    // width and height each rounded down, at least one pixel.
    static void fill(const PixelView& target, const SDL_Rect& clip, const SDL_Vertex* corners, SDL_BlendMode blend);
};

}  // namespace zt
