/*
 * Keeps RGBA pixels in root textures, hands them to SDL when something draws, and cuts regions out
 * of them as sub-textures. The factories check their input and build a root; a draw goes through
 * uploadFor, which finds the root, creates the SDL texture with ensureUpload and fills it from the
 * held pixels or from the decoder. Roots add themselves to a shared registry when built and leave
 * it when destroyed, so restoreAll and releaseRenderer can reach them. A dirty flag on the root
 * decides whether the next draw fills the upload again.
 */
#include "platform/display/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "platform/display/DisplayChanges.h"
#include "platform/display/PictureDecoder.h"
#include "platform/display/Renderer.h"
#include "platform/util/Log.h"

namespace zt {
namespace {
// Every root texture alive, for restoring after a lost device. Never
// destroyed: textures released at exit must still find it.
std::unordered_set<Texture*>& registry() {
    static auto* r = new std::unordered_set<Texture*>();
    return *r;
}

// Grows in both root constructors and never shrinks; sub-textures are not counted.
std::uint64_t& createdTotal() {
    static std::uint64_t n = 0;
    return n;
}

// The surface in RGBA32: the surface itself when it is already, else a
// converted copy (release it with `releaseRgba`); nullptr when it cannot be
// converted.
SDL_Surface* asRgba(SDL_Surface* surface, const char* where) {
    // May return its own argument, so callers must not free the result directly: releaseRgba
    // compares the two pointers and frees only a converted copy.
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) ZT_TRACE(where, "cannot convert the surface: ", SDL_GetError());
    return rgba;
}

void releaseRgba(SDL_Surface* rgba, SDL_Surface* surface) {
    if (rgba != surface) SDL_FreeSurface(rgba);
}

// Copies a w x h block of RGBA rows `pitch` bytes apart, starting at (x0, y0)
// of a `srcW` x `srcH` picture; what lies outside the picture stays
// transparent.
std::vector<std::uint8_t> copyRegion(const std::uint8_t* src, std::size_t pitch, int srcW, int srcH, int x0, int y0,
                                     int w, int h) {
    // Sized for the whole block and zeroed first, so rows or columns with no source keep alpha 0.
    // A null `src` therefore gives a fully transparent block of the requested size, not an empty
    // one.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(std::max(0, w)) * std::max(0, h) * 4, 0);
    if (!src) return out;
    for (int y = 0; y < h; ++y) {
        int sy = y0 + y;
        if (sy < 0 || sy >= srcH) continue;
        int sx = std::clamp(x0, 0, srcW);
        // Cuts the row at the right edge: with srcW 10, x0 8 and w 4, two pixels are copied and
        // the last two of the row stay transparent.
        int n = std::min(w, srcW - sx);
        if (n <= 0) continue;
        std::memcpy(out.data() + static_cast<std::size_t>(y) * w * 4,
                    src + sy * pitch + static_cast<std::size_t>(sx) * 4, static_cast<std::size_t>(n) * 4);
    }
    return out;
}

// The surface's pixels as RGBA bytes, row after row; empty when it cannot be
// converted.
std::vector<std::uint8_t> rgbaOf(SDL_Surface* surface, const char* where) {
    SDL_Surface* rgba = asRgba(surface, where);
    if (!rgba) return {};
    // SDL asks for a lock before the pixels of some surfaces are read. The copy goes by `pitch`,
    // so padding at the end of a surface row does not reach the tightly packed result.
    SDL_LockSurface(rgba);
    auto out = copyRegion(static_cast<const std::uint8_t*>(rgba->pixels), rgba->pitch, rgba->w, rgba->h, 0, 0,
                          rgba->w, rgba->h);
    SDL_UnlockSurface(rgba);
    releaseRgba(rgba, surface);
    return out;
}

// Sizes in points are pixels divided by the scale, so zero, negative, infinite and NaN scales are
// all replaced by 1 before a texture is built.
float sanitizeScale(float scale, const char* where) {
    if (std::isfinite(scale) && scale > 0) return scale;
    ZT_TRACE(where, "texture scale ", scale, " is not positive; using 1");
    return 1;
}
}  // namespace

// Expects a positive scale, since the region is a division by it. Sizes below 1 are raised to 1,
// and the zeroed buffer makes a new root transparent until its pixels are written.
Texture::Texture(int pixelWidth, int pixelHeight, float scale)
    : _scale(scale), _pixelWidth(std::max(1, pixelWidth)), _pixelHeight(std::max(1, pixelHeight)) {
    _region = Rect{0, 0, _pixelWidth / _scale, _pixelHeight / _scale};
    _rootPixelRegion = Rect{0, 0, static_cast<float>(_pixelWidth), static_cast<float>(_pixelHeight)};
    _pixels.assign(static_cast<std::size_t>(_pixelWidth) * _pixelHeight * 4, 0);
    registry().insert(this);
    ++createdTotal();
}

// Differs from the other root constructor only in leaving _pixels empty, which spares a decoded
// picture a buffer it would drop again after its upload.
Texture::Texture(int pixelWidth, int pixelHeight, float scale, NoPixels)
    : _scale(scale), _pixelWidth(std::max(1, pixelWidth)), _pixelHeight(std::max(1, pixelHeight)) {
    _region = Rect{0, 0, _pixelWidth / _scale, _pixelHeight / _scale};
    _rootPixelRegion = Rect{0, 0, static_cast<float>(_pixelWidth), static_cast<float>(_pixelHeight)};
    registry().insert(this);
    ++createdTotal();
}

// Smoothing is copied once, so a later setSmoothing on the parent does not reach this texture.
// _root is a plain pointer, kept valid by the chain of _parent handles.
Texture::Texture(Ptr parent, Rect region, std::optional<Rect> frame)
    : _parent(std::move(parent)), _region(region), _frame(frame) {
    _scale = _parent->_scale;
    _smoothing = _parent->_smoothing;
    _pixelWidth = static_cast<int>(std::lround(region.width * _scale));
    _pixelHeight = static_cast<int>(std::lround(region.height * _scale));
    _root = _parent->_root;
    // Adds up the offsets of the ancestors short of the root, then turns points into root pixels.
    // With scale 2, a region at x 10 inside a parent at x 5 of the root starts at pixel (10 + 5) *
    // 2 = 30.
    Rect r = _region;
    for (const Texture* p = _parent.get(); p && !p->isRoot(); p = p->_parent.get()) {
        r.x += p->_region.x;
        r.y += p->_region.y;
    }
    _rootPixelRegion = Rect{std::round(r.x * _scale), std::round(r.y * _scale), static_cast<float>(_pixelWidth),
                            static_cast<float>(_pixelHeight)};
}

// Only roots own an upload and a registry entry. A virtual call from a destructor stops at this
// class, so a subclass with uploads of its own must release them in its own destructor.
Texture::~Texture() {
    if (isRoot()) {
        dropUpload();
        registry().erase(this);
    }
}

Texture::Ptr Texture::fromPixels(const std::uint8_t* rgba, int w, int h, float scale) {
    scale = sanitizeScale(scale, "Texture.fromPixels");
    if (!rgba || w <= 0 || h <= 0) {
        ZT_TRACE("Texture.fromPixels", "no pixels (", w, "x", h, ")");
        return nullptr;
    }
    Ptr t(new Texture(w, h, scale));
    // Reads w * h * 4 bytes, 24 for a 2x3 picture; the caller vouches for that length, as a bare
    // pointer carries none. The vector overload checks it first.
    std::memcpy(t->_pixels.data(), rgba, t->_pixels.size());
    return t;
}

Texture::Ptr Texture::fromPixels(const std::vector<std::uint8_t>& rgba, int w, int h, float scale) {
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<std::size_t>(w) * h * 4) {
        ZT_TRACE("Texture.fromPixels", "pixel data too short for ", w, "x", h);
        return nullptr;
    }
    return fromPixels(rgba.data(), w, h, scale);
}

Texture::Ptr Texture::fromSurface(SDL_Surface* surface, float scale) {
    if (!surface) {
        ZT_TRACE("Texture.fromSurface", "no surface");
        return nullptr;
    }
    std::vector<std::uint8_t> rgba = rgbaOf(surface, "Texture.fromSurface");
    // Empty means a failed conversion or a surface without area.
    if (rgba.empty()) return nullptr;
    Ptr t(new Texture(surface->w, surface->h, sanitizeScale(scale, "Texture.fromSurface")));
    t->_pixels = std::move(rgba);
    return t;
}

Texture::Ptr Texture::fromFile(const std::string& path, float scale) {
    // The path is captured by value because the decoder is kept and may run long after this call
    // returns.
    auto decode = [path] { return PictureDecoder::decodeFile(path, PictureDecoder::Limits{}, "Texture.fromFile"); };
    return fromDecoder(path, decode, scale);
}

Texture::Ptr Texture::fromDecoder(std::string name, Decoder decode, float scale) {
    SDL_Surface* s = decode ? decode() : nullptr;
    if (!s) return nullptr;
    Ptr t(new Texture(s->w, s->h, sanitizeScale(scale, "Texture.fromDecoder"), NoPixels{}));
    t->_decode = std::move(decode);
    t->_sourceName = std::move(name);
    // Straight from the decoded surface into the upload, without a copy in
    // between; without a renderer the pixels wait for the first draw.
    SDL_Surface* rgba = asRgba(s, "Texture.fromDecoder");
    Renderer* r = Renderer::current();
    // ensureUpload leaves the texture dirty and upload clears that, so the first draw finds
    // nothing left to do. If no upload can be made, the pixels are held in memory instead.
    if (rgba && r && t->ensureUpload(r->sdl())) {
        SDL_LockSurface(rgba);
        t->upload(rgba->pixels, rgba->pitch);
        SDL_UnlockSurface(rgba);
    } else if (rgba) {
        t->_pixels = rgbaOf(rgba, "Texture.fromDecoder");
    }
    // When no conversion was needed, rgba and s are the same surface; releaseRgba then does
    // nothing and the next line frees it once.
    if (rgba) releaseRgba(rgba, s);
    SDL_FreeSurface(s);
    if (!rgba) return nullptr;
    return t;
}

SDL_Surface* Texture::decodeAgain() const {
    SDL_Surface* s = _decode();
    if (!s) return nullptr;
    // A picture of another size is refused because the upload and the pixel regions of
    // sub-textures were fixed from the first decode.
    SDL_Surface* rgba = s->w == _pixelWidth && s->h == _pixelHeight ? asRgba(s, "Texture.decodeAgain") : nullptr;
    if (s->w != _pixelWidth || s->h != _pixelHeight)
        ZT_TRACE("Texture.decodeAgain", "the picture changed size since it was loaded: ", _sourceName);
    // Frees the decoded surface when a converted copy replaces it or when nothing is returned; if
    // it is itself the result, it now belongs to the caller.
    if (rgba != s) SDL_FreeSurface(s);
    return rgba;
}

Texture::Ptr Texture::fromColor(float w, float h, std::uint32_t rgb, float alpha, float scale) {
    scale = sanitizeScale(scale, "Texture.fromColor");
    // Rounds up to whole pixels, at least one: 10.2 points at scale 2 is 20.4, so 21 pixels, and
    // the texture then reports a width of 10.5 points.
    int pw = std::max(1, static_cast<int>(std::ceil(w * scale)));
    int ph = std::max(1, static_cast<int>(std::ceil(h * scale)));
    Ptr t(new Texture(pw, ph, scale));
    std::uint8_t px[4] = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                          static_cast<std::uint8_t>(rgb),
                          static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255))};
    for (std::size_t i = 0; i < t->_pixels.size(); i += 4) std::memcpy(&t->_pixels[i], px, 4);
    return t;
}

Texture::Ptr Texture::sub(Ptr parent, Rect region, std::optional<Rect> frame) {
    if (!parent) {
        ZT_TRACE("Texture.sub", "no parent texture");
        return nullptr;
    }
    // Keep the region inside the parent's content; one wholly outside it
    // (or not a number at all) is refused.
    Rect inside{0, 0, parent->_region.width, parent->_region.height};
    Rect clamped = region.intersection(inside);
    // Written as "not greater than zero" so that NaN sizes are refused too.
    if (!(clamped.width > 0) || !(clamped.height > 0)) {
        ZT_TRACE("Texture.sub", "region ", region.x, ",", region.y, " ", region.width, "x", region.height,
                 " lies outside its texture; refused");
        return nullptr;
    }
    if (!(clamped == region)) {
        ZT_TRACE("Texture.sub", "region ", region.x, ",", region.y, " ", region.width, "x", region.height,
                 " lies outside its texture; clamped");
        region = clamped;
    }
    // An unusable frame is dropped rather than refusing the texture, which then reports its
    // region's size.
    if (frame && (!(frame->width > 0) || !(frame->height > 0) || !std::isfinite(frame->x) ||
                  !std::isfinite(frame->y) || !std::isfinite(frame->width) || !std::isfinite(frame->height)))
        frame.reset();
    return Ptr(new Texture(std::move(parent), region, frame));
}

float Texture::width() const { return _frame ? _frame->width : _region.width; }
float Texture::height() const { return _frame ? _frame->height : _region.height; }
int Texture::nativeWidth() const { return _pixelWidth; }
int Texture::nativeHeight() const { return _pixelHeight; }

std::vector<std::uint8_t> Texture::readPixels() const {
    const Texture& rt = root();
    const Rect& r = rootPixelRegion();
    // The casts lose nothing: root pixel regions are already rounded to whole numbers.
    int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y), w = static_cast<int>(r.width),
        h = static_cast<int>(r.height);
    // Pixels dropped after their upload are decoded again for the reader.
    if (rt._pixels.empty() && rt._decode) {
        SDL_Surface* s = rt.decodeAgain();
        // A failed decode still gives w * h * 4 bytes, all transparent, so callers get the size
        // they expect.
        if (!s) return copyRegion(nullptr, 0, 0, 0, x0, y0, w, h);
        SDL_LockSurface(s);
        auto out = copyRegion(static_cast<const std::uint8_t*>(s->pixels), s->pitch, s->w, s->h, x0, y0, w, h);
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        return out;
    }
    return copyRegion(rt._pixels.empty() ? nullptr : rt._pixels.data(), static_cast<std::size_t>(rt._pixelWidth) * 4,
                      rt._pixelWidth, rt._pixelHeight, x0, y0, w, h);
}

bool Texture::isOpaque() const {
    // A root's held pixels are looked at in place; anything else is read back.
    const std::vector<std::uint8_t> readBack = isRoot() && !_pixels.empty() ? std::vector<std::uint8_t>{} : readPixels();
    const std::vector<std::uint8_t>& px = readBack.empty() ? _pixels : readBack;
    // Pixels that could not be decoded arrive with alpha 0 and so count as not opaque in the loop
    // below.
    if (px.empty()) return false;
    for (std::size_t i = 3; i < px.size(); i += 4)
        if (px[i] != 255) return false;
    return true;
}

bool Texture::updatePixels(const std::vector<std::uint8_t>& rgba) {
    if (!isRoot() || rgba.size() != static_cast<std::size_t>(_pixelWidth) * _pixelHeight * 4) {
        ZT_TRACE("Texture.updatePixels", "wrong size or not a root texture");
        return false;
    }
    // The decoder has to go together with the old pixels: while one is set, upload() discards
    // _pixels, and the next lost device would bring the old picture back.
    _pixels = rgba;
    _decode = nullptr;  // these pixels are the texture's own now
    markPixelsChanged();
    return true;
}

void Texture::markPixelsChanged() {
    // The existing upload is kept and refilled; the flag alone sends the next sdlTexture() call to
    // uploadFor.
    _uploadDirty = true;
    ++_generation;
    DisplayChanges::note();  // it may be on screen
}

bool Texture::ensureUpload(SDL_Renderer* renderer) {
    // A root holds one upload at a time, so a draw on another renderer destroys the first one and
    // starts again.
    if (_upload && _uploadRenderer != renderer) dropUpload();
    if (_upload) return true;
    // On the software renderer a streaming texture lends its pixels in
    // place, which the renderer's fast path for turned quads reads.
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    _upload = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, _pixelWidth,
                                _pixelHeight);
    if (!_upload) {
        ZT_TRACE("Texture.sdlTexture", "cannot create a ", _pixelWidth, "x", _pixelHeight,
                 " texture: ", SDL_GetError());
        return false;
    }
    _uploadRenderer = renderer;
    _uploadDirty = true;
    return true;
}

void Texture::upload(const void* rgba, int pitch) {
    // `rgba` may point into _pixels, so that buffer is released only after SDL has read it. The
    // dirty flag is cleared even on failure, which keeps a failing upload from being repeated on
    // every draw.
    if (SDL_UpdateTexture(_upload, nullptr, rgba, pitch) != 0)
        ZT_TRACE("Texture.sdlTexture", "upload failed: ", SDL_GetError());
    _uploadDirty = false;
    // Only the upload holds a picture that its decoder can give again.
    if (_decode) std::vector<std::uint8_t>().swap(_pixels);
}

SDL_Texture* Texture::uploadFor(SDL_Renderer* renderer) {
    Texture& rt = root();
    if (!rt.ensureUpload(renderer)) return nullptr;
    if (!rt._uploadDirty) return rt._upload;
    if (rt._pixels.empty() && rt._decode) {  // after a lost device
        if (SDL_Surface* s = rt.decodeAgain()) {
            SDL_LockSurface(s);
            rt.upload(s->pixels, s->pitch);
            SDL_UnlockSurface(s);
            SDL_FreeSurface(s);
        }
        // Cleared even when the decoder gave nothing, so that the decode is not tried again on
        // every draw; dropUpload sets it again.
        rt._uploadDirty = false;
    } else if (rt._pixels.size() != static_cast<std::size_t>(rt._pixelWidth) * rt._pixelHeight * 4) {
        ZT_TRACE("Texture.sdlTexture", "no pixels to upload for a ", rt._pixelWidth, "x", rt._pixelHeight, " texture");
        rt._uploadDirty = false;
    } else {
        // Held rows are packed without padding, so the pitch is four bytes per pixel: 400 for a
        // width of 100.
        rt.upload(rt._pixels.data(), rt._pixelWidth * 4);
    }
    return rt._upload;
}

void Texture::dropUpload() {
    if (_upload) SDL_DestroyTexture(_upload);
    _upload = nullptr;
    _uploadRenderer = nullptr;
    // Whatever upload comes next starts without content and must be filled.
    _uploadDirty = true;
}

void Texture::restoreAll() {
    std::size_t n = registry().size();
    for (Texture* t : registry()) t->dropUpload();
    ZT_TRACE("Texture.restoreAll", "restoring ", n, " textures");
}

// Has to run while the renderer still exists: SDL destroys a renderer's textures along with it,
// which would leave _upload dangling. Both calls are virtual, so subclasses can include uploads of
// their own.
void Texture::releaseRenderer(SDL_Renderer* renderer) {
    for (Texture* t : registry())
        if (t->usesRenderer(renderer)) t->dropUpload();
}

bool Texture::usesRenderer(SDL_Renderer* renderer) const { return _upload && _uploadRenderer == renderer; }

std::size_t Texture::liveRootCount() { return registry().size(); }

std::uint64_t Texture::createdCount() { return createdTotal(); }

}  // namespace zt
