#pragma once
// Draws the display tree through SDL_Renderer. Every quad goes into a batch
// of triangles; a batch is sent with one SDL_RenderGeometry call and is cut
// only when the texture, blend mode, smoothing, clip or target changes, so
// the tree adds traversal but not draw calls.
//
// The app makes one over its window's renderer; tests make one over a
// software renderer on a surface (no window). The last one made is
// `current()` (render textures and snapshots draw through it).
//
// On the software renderer, turned quads on the screen are drawn by
// SoftwareQuads straight into the screen's pixels (SDL's own path for them
// is slow); quads on the pixel axes and everything the fast path does not
// cover still go to SDL, in the order they were drawn.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/Geometry.h"
#include "platform/display/Texture.h"

namespace zt {

class DisplayObject;

// One corner of a quad in the object's local space. u/v are normalised
// coordinates in the ROOT texture. Order: top-left, top-right, bottom-left,
// bottom-right.
struct QuadVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    std::uint32_t rgb = 0xFFFFFF;
    float alpha = 1;
};
using QuadVertices = std::array<QuadVertex, 4>;

class Renderer {
public:
    // `owns`: destroy the SDL renderer with this object. `screen`: the
    // surface a software renderer without a window draws into
    // (SDL_CreateSoftwareRenderer); a window's renderer finds its own.
    explicit Renderer(SDL_Renderer* renderer, bool owns = false, SDL_Surface* screen = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return _sdl; }
    // The software renderer (no GPU): its blending rounds down.
    bool isSoftware() const { return _software; }
    static Renderer* current();
    void makeCurrent();

    // Drawing state: object -> target pixels, and the effective blend mode.
    struct State {
        Matrix matrix;
        BlendMode blend = BlendMode::NORMAL;
        std::optional<SDL_Rect> clip;  // in target pixels
    };
    const State& state() const { return _state; }
    void setState(const State& s) { _state = s; }
    // The current matrix becomes "local, then the current one".
    void prependMatrix(const Matrix& local);
    void setMatrix(const Matrix& m) { _state.matrix = m; }
    // AUTO keeps the current mode.
    void setBlendMode(BlendMode mode) {
        if (mode != BlendMode::AUTO) _state.blend = mode;
    }
    // Intersects the clip with a rectangle in the current local space (its
    // bounds in target pixels). Undo with setState(saved).
    void clipTo(const Rect& local);
    bool clipIsEmpty() const { return _state.clip && (_state.clip->w <= 0 || _state.clip->h <= 0); }

    // Adds a quad with the current matrix and blend; `alpha` multiplies the
    // vertices' alphas. texture nullptr draws plain colour.
    void drawQuad(const QuadVertices& v, float alpha, Texture* texture = nullptr,
                  TextureSmoothing smoothing = TextureSmoothing::BILINEAR);
    // Sends the pending batch.
    void flush();

    // Fills the whole current target (ignores clip and blending).
    void clear(std::uint32_t rgb, float alpha = 1);
    // Draws one object as the root of a drawing: `m` replaces its own
    // transform when given.
    void drawObject(DisplayObject& object, const Matrix* m = nullptr, float alpha = 1);

    // Render targets (nested). The target's size is in pixels.
    void pushTarget(SDL_Texture* target, int width, int height);
    void popTarget();
    int targetWidth() const;
    int targetHeight() const;
    // Reads the current target's pixels (straight from SDL: premultiplied
    // when drawn into a cleared target) as RGBA bytes.
    std::vector<std::uint8_t> readTargetPixels();

    // SDL_RenderGeometry calls since the last reset.
    int drawCalls() const { return _drawCalls; }
    void resetDrawCalls() { _drawCalls = 0; }

private:
    struct BatchKey {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
        std::optional<SDL_Rect> clip;
    };
    struct TargetEntry {
        SDL_Texture* texture;
        int width, height;
        State state;
    };
    static bool sameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b);
    void applyClip(const std::optional<SDL_Rect>& clip);
    // Sends quads [from, to) of the batch to SDL.
    void sendGeometry(std::size_t from, std::size_t to);
    // Doubles the buffers; new slots get the straight split.
    void grow();
    // One quad's six indices: `pattern` offset by the quad's first vertex.
    void writeIndices(std::size_t quad, const int (&pattern)[6]);
    // Draws the batch with SoftwareQuads where it can and SDL elsewhere;
    // false (nothing drawn) when the fast path does not apply.
    bool flushSoftware();
    // The pixels of the screen when the software renderer draws into it now.
    SDL_Surface* softwareScreen() const;

    SDL_Renderer* _sdl;
    bool _owns;
    bool _software = false;
    SDL_Surface* _screen = nullptr;
    State _state;
    BatchKey _key;
    // The pending batch: the first _quads quads of the buffers (four
    // vertices and six indices each). The buffers only grow (to _capacity
    // quads), so adding a quad writes in place.
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::size_t _quads = 0;
    std::size_t _capacity = 0;
    std::vector<std::size_t> _mirrored;  // quads of the batch split the other way
    std::vector<TargetEntry> _targets;
    int _drawCalls = 0;
};

// The SDL blend mode for a display blend mode (SCREEN and AUTO draw as NORMAL).
SDL_BlendMode toSdlBlendMode(BlendMode mode);

}  // namespace zt
