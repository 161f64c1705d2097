/*
 * Gathers quads into batches and draws them through SDL. drawQuad transforms the corners by the
 * current matrix and appends them while texture, blend mode, scale mode and clip match the batch's
 * key; a difference makes flush draw the waiting quads first. Since quads wait in the buffers,
 * whatever touches the target directly (clearing, switching targets, reading pixels) flushes
 * before it starts. When the software renderer draws to the screen, flushSoftware paints some of
 * the quads itself, in turn with those it leaves to SDL.
 */
#include "platform/display/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObject.h"
#include "platform/display/SoftwareQuads.h"
#include "platform/util/Log.h"

namespace zt {
namespace {
Renderer* g_current = nullptr;
// Large batches are cut so the vertex buffers stay bounded.
constexpr std::size_t kMaxBatchVertices = 4 * 8192;
// A quad is split along the diagonal that runs from the top left to the
// bottom right on screen (a mirror swaps the diagonals): the software
// renderer then maps axis-aligned quads pixel for pixel.
constexpr int kStraight[6] = {0, 1, 3, 0, 3, 2};
// With x flipped, corner 1 lands at the top left on screen and corner 2 at the bottom right, so
// the triangles share the edge 1-2 instead of 0-3.
constexpr int kMirrored[6] = {0, 1, 2, 1, 3, 2};

std::uint8_t channel(std::uint32_t rgb, int shift) { return static_cast<std::uint8_t>((rgb >> shift) & 0xFF); }
}  // namespace

SDL_BlendMode toSdlBlendMode(BlendMode mode) {
    switch (mode) {
        case BlendMode::ADD: return SDL_BLENDMODE_ADD;
        case BlendMode::MULTIPLY: return SDL_BLENDMODE_MUL;
        case BlendMode::NONE: return SDL_BLENDMODE_NONE;
        case BlendMode::AUTO:
        case BlendMode::NORMAL:
        // These draw with plain alpha blending, SCREEN included.
        case BlendMode::SCREEN: break;
    }
    return SDL_BLENDMODE_BLEND;
}

Renderer::Renderer(SDL_Renderer* renderer, bool owns, SDL_Surface* screen)
    : _sdl(renderer), _owns(owns), _screen(screen) {
    SDL_RendererInfo info{};
    if (_sdl && SDL_GetRendererInfo(_sdl, &info) == 0) _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    makeCurrent();
}

Renderer::~Renderer() {
    // Destroying a renderer that is no longer the current one leaves the newer one in place.
    if (g_current == this) g_current = nullptr;
    if (_sdl) {
        // Must come before the renderer is destroyed: SDL frees a renderer's textures with it, and
        // the handles kept for them would dangle.
        Texture::releaseRenderer(_sdl);
        if (_owns) SDL_DestroyRenderer(_sdl);
    }
}

Renderer* Renderer::current() { return g_current; }
void Renderer::makeCurrent() { g_current = this; }

void Renderer::prependMatrix(const Matrix& local) { _state.matrix = local * _state.matrix; }

void Renderer::clipTo(const Rect& local) {
    Rect r = _state.matrix.transformRect(local);
    // Whole pixels that the rectangle covers at least half of.
    int x0 = static_cast<int>(std::lround(r.left())), y0 = static_cast<int>(std::lround(r.top()));
    // The size comes from the rounded edges, not from a rounded width, so rectangles that share an
    // edge neither overlap nor leave a gap: 10.4 to 20.6 becomes 10 to 21, 11 pixels wide, and a
    // neighbour starting at 20.6 starts at 21.
    int x1 = static_cast<int>(std::lround(r.right())), y1 = static_cast<int>(std::lround(r.bottom()));
    SDL_Rect c{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (_state.clip) {
        SDL_Rect out;
        // Clips that do not meet must leave a rectangle of size zero; an unset clip would mean no
        // clipping at all.
        if (!SDL_IntersectRect(&c, &*_state.clip, &out)) out = SDL_Rect{c.x, c.y, 0, 0};
        c = out;
    }
    _state.clip = c;
}

bool Renderer::sameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

void Renderer::drawQuad(const QuadVertices& v, float alpha, Texture* texture, TextureSmoothing smoothing) {
    if (clipIsEmpty()) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = texture->sdlTexture(_sdl);
        if (!sdlTexture) return;
    }
    const SDL_BlendMode blend = toSdlBlendMode(_state.blend);
    const SDL_ScaleMode scaleMode = smoothing == TextureSmoothing::NONE ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    // Compared field by field: this runs for every quad of every frame.
    if (_quads == 0 || sdlTexture != _key.texture || blend != _key.blend || scaleMode != _key.scaleMode ||
        !sameClip(_state.clip, _key.clip) || _quads * 4 >= kMaxBatchVertices) {
        // Runs before the key changes, because flush draws the waiting quads with the old one. On
        // an empty batch it returns at once and just the key is set. A batch that has reached 8192
        // quads (32768 vertices) also ends here.
        flush();
        _key.texture = sdlTexture;
        _key.blend = blend;
        _key.scaleMode = scaleMode;
        _key.clip = _state.clip;
    }
    // Has to happen before a pointer into the vertex buffer is taken, since growing may move the
    // buffer.
    if (_quads == _capacity) grow();

    const Matrix& m = _state.matrix;
    SDL_Vertex* out = _vertices.data() + _quads * 4;
    // The corners of a quad mostly share one colour: it is converted once.
    auto colourOf = [alpha](const QuadVertex& q) {
        // Rounds like lround for the clamped, non-negative alpha.
        const float a = std::clamp(q.alpha * alpha, 0.f, 1.f);
        // The colour channels stay straight and alpha travels beside them: 0.5 gives 127.5 + 0.5,
        // stored as 128.
        return SDL_Color{channel(q.rgb, 16), channel(q.rgb, 8), channel(q.rgb, 0), static_cast<Uint8>(a * 255.f + 0.5f)};
    };
    SDL_Color colour = colourOf(v[0]);
    for (int k = 0; k < 4; ++k) {
        const QuadVertex& q = v[k];
        if (k > 0 && (q.rgb != v[k - 1].rgb || q.alpha != v[k - 1].alpha)) colour = colourOf(q);
        // Corners are transformed here and not by SDL, so quads with different matrices can share
        // one batch.
        out[k] = SDL_Vertex{{m.a * q.x + m.c * q.y + m.tx, m.b * q.x + m.d * q.y + m.ty}, colour, {q.u, q.v}};
    }
    // The index buffer holds the straight split for every slot; a mirrored
    // quad writes its own and the slot is put back after the flush.
    if (m.a * m.d - m.b * m.c < 0) {
        // A negative determinant means a mirror: scaling by (-1, 1) gives -1. Flipping both axes
        // gives +1, a half turn, and the straight split still fits.
        writeIndices(_quads, kMirrored);
        _mirrored.push_back(_quads);
    }
    ++_quads;
}

void Renderer::writeIndices(std::size_t quad, const int (&pattern)[6]) {
    // Indices count from the start of the vertex buffer: slot 2 begins at vertex 8, and the
    // straight pattern becomes 8, 9, 11, 8, 11, 10.
    const int base = static_cast<int>(quad * 4);
    int* out = _indices.data() + quad * 6;
    for (int i = 0; i < 6; ++i) out[i] = base + pattern[i];
}

void Renderer::grow() {
    const std::size_t from = _capacity;
    _capacity = std::max<std::size_t>(1024, _capacity * 2);
    _vertices.resize(_capacity * 4);
    _indices.resize(_capacity * 6);
    // Just the new slots are filled; the older ones may hold mirrored indices of the batch still
    // waiting.
    for (std::size_t q = from; q < _capacity; ++q) writeIndices(q, kStraight);
}

void Renderer::applyClip(const std::optional<SDL_Rect>& clip) {
    if (clip)
        SDL_RenderSetClipRect(_sdl, &*clip);
    else
        SDL_RenderSetClipRect(_sdl, nullptr);
}

void Renderer::flush() {
    if (_quads == 0) return;
    if (_key.texture) {
        // Set at drawing time, since these modes belong to the texture and another batch may have
        // left different ones on it.
        SDL_SetTextureBlendMode(_key.texture, _key.blend);
        SDL_SetTextureScaleMode(_key.texture, _key.scaleMode);
    } else {
        // Without a texture, SDL_RenderGeometry takes its blend mode from the renderer.
        SDL_SetRenderDrawBlendMode(_sdl, _key.blend);
    }
    applyClip(_key.clip);
    if (!flushSoftware()) sendGeometry(0, _quads);
    // Counts batches: one that flushSoftware splits into several runs still adds one.
    ++_drawCalls;
    for (std::size_t q : _mirrored) writeIndices(q, kStraight);
    _mirrored.clear();
    _quads = 0;
}

void Renderer::sendGeometry(std::size_t from, std::size_t to) {
    if (from >= to) return;
    // The whole vertex buffer goes along with a slice of the indices, so quads from..to need no
    // renumbering.
    if (SDL_RenderGeometry(_sdl, _key.texture, _vertices.data(), static_cast<int>(_quads * 4),
                           _indices.data() + from * 6, static_cast<int>((to - from) * 6)) != 0)
        ZT_TRACE("Renderer.flush", "drawing failed: ", SDL_GetError());
}

SDL_Surface* Renderer::softwareScreen() const {
    // With a texture pushed as target, the quads do not belong on the screen surface.
    if (!_software || !_targets.empty()) return nullptr;
    if (_screen) return _screen;
    SDL_Window* window = SDL_RenderGetWindow(_sdl);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

// False means nothing has been drawn and flush must send the whole batch; true means the batch is
// dealt with. After the first run is sent it may therefore only return true, or quads would be
// drawn twice.
bool Renderer::flushSoftware() {
    SDL_Surface* screen = softwareScreen();
    if (!screen) return false;
    const std::size_t quads = _quads;
    const bool textured = _key.texture != nullptr;
    // Turned pictures and straight plain-colour rectangles.
    auto fast = [&](std::size_t q) {
        const SDL_Vertex* c = _vertices.data() + q * 4;
        return textured ? !SoftwareQuads::isAxisAligned(c) && SoftwareQuads::canDraw(c, _key.blend)
                        : SoftwareQuads::canFill(c, _key.blend);
    };
    std::size_t first = 0;
    while (first < quads && !fast(first)) ++first;
    if (first == quads) return false;
    const std::optional<PixelLayout> screenLayout = screen ? PixelLayout::of(screen->format->format) : std::nullopt;
    if (!screenLayout || SDL_MUSTLOCK(screen)) return false;
    Uint32 format = 0;
    int texW = 0, texH = 0;
    std::optional<PixelLayout> texLayout;
    if (textured) {
        if (SDL_QueryTexture(_key.texture, &format, nullptr, &texW, &texH) != 0) return false;
        texLayout = PixelLayout::of(format);
        if (!texLayout) return false;
    }

    PixelView target{static_cast<std::uint8_t*>(screen->pixels), screen->w, screen->h, screen->pitch, *screenLayout};
    SDL_Rect clip{0, 0, screen->w, screen->h};
    // Keeps the direct writes inside the surface, as the batch's clip may reach beyond it.
    if (_key.clip && !SDL_IntersectRect(&*_key.clip, &clip, &clip)) clip = SDL_Rect{0, 0, 0, 0};
    // Runs of quads SDL draws and runs drawn here alternate, in order; SDL's
    // queue is run out before each run drawn here.
    std::size_t q = 0;
    // With S for SDL's quads and F for those drawn here, S S F F S sends 0..1, paints 2 and 3,
    // then sends 4. A batch that starts with F makes an empty send, which returns at once.
    while (q < quads) {
        std::size_t end = q;
        while (end < quads && !fast(end)) ++end;
        sendGeometry(q, end);
        q = end;
        if (q == quads) break;
        while (end < quads && fast(end)) ++end;
        // Geometry sent earlier may still be queued; if it ran after the direct writes, it would
        // cover quads meant to lie above it.
        SDL_RenderFlush(_sdl);
        if (!textured) {
            for (; q < end; ++q) SoftwareQuads::fill(target, clip, _vertices.data() + q * 4, _key.blend);
            continue;
        }
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(_key.texture, nullptr, &pixels, &pitch) != 0) {
            // Not a texture whose pixels can be read here (a render target).
            sendGeometry(q, quads);
            // The rest of the batch has just gone to SDL in one call, and earlier runs may already
            // be on the screen.
            return true;
        }
        const PixelView texture{static_cast<std::uint8_t*>(pixels), texW, texH, pitch, *texLayout};
        for (; q < end; ++q) SoftwareQuads::draw(target, clip, texture, _vertices.data() + q * 4, _key.blend);
        SDL_UnlockTexture(_key.texture);
    }
    return true;
}

void Renderer::clear(std::uint32_t rgb, float alpha) {
    // Quads drawn before the clear must reach the target first, or they would appear on top of it.
    // SDL_RenderClear ignores the clip and fills the whole target.
    flush();
    SDL_SetRenderDrawColor(_sdl, channel(rgb, 16), channel(rgb, 8), channel(rgb, 0),
                           static_cast<Uint8>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255)));
    SDL_RenderClear(_sdl);
}

void Renderer::drawObject(DisplayObject& object, const Matrix* m, float alpha) {
    State saved = _state;
    prependMatrix(m ? *m : object.transformationMatrix());
    setBlendMode(object.blendMode());
    object.render(*this, alpha);
    // Undoes the matrix and blend mode set above and whatever state the object's render left
    // behind, so siblings do not affect each other.
    _state = saved;
}

void Renderer::pushTarget(SDL_Texture* target, int width, int height) {
    flush();
    _targets.push_back(TargetEntry{target, width, height, _state});
    if (SDL_SetRenderTarget(_sdl, target) != 0) ZT_TRACE("Renderer.pushTarget", "cannot draw into a texture: ", SDL_GetError());
    // The saved matrix and clip are in the pixels of the target beneath and do not apply to the
    // new one; popTarget brings them back.
    _state = State{};
    applyClip(std::nullopt);
}

void Renderer::popTarget() {
    // The waiting quads belong to the target about to be left. With no target pushed, this flush
    // is all that happens.
    flush();
    if (_targets.empty()) return;
    State s = _targets.back().state;
    _targets.pop_back();
    // Targets nest: this returns to the one beneath, or to the screen after the last.
    SDL_SetRenderTarget(_sdl, _targets.empty() ? nullptr : _targets.back().texture);
    _state = s;
    applyClip(_state.clip);
}

int Renderer::targetWidth() const {
    if (!_targets.empty()) return _targets.back().width;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_sdl, &w, &h);
    return w;
}

int Renderer::targetHeight() const {
    if (!_targets.empty()) return _targets.back().height;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_sdl, &w, &h);
    return h;
}

std::vector<std::uint8_t> Renderer::readTargetPixels() {
    flush();
    int w = targetWidth(), h = targetHeight();
    // Negative sizes count as 0, and the product is computed as size_t so that a large target does
    // not overflow int. Rows are packed without padding, w * 4 bytes each;
    // RenderTexture::endDrawing compares this total with its own pixels.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(std::max(0, w)) * std::max(0, h) * 4, 0);
    if (px.empty()) return px;
    SDL_RenderSetClipRect(_sdl, nullptr);
    if (SDL_RenderReadPixels(_sdl, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) != 0)
        ZT_TRACE("Renderer.readTargetPixels", "cannot read pixels: ", SDL_GetError());
    applyClip(_state.clip);
    return px;
}

}  // namespace zt
