#include "platform/display/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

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

std::uint64_t& createdTotal() {
    static std::uint64_t n = 0;
    return n;
}

// The surface's pixels as RGBA bytes, row after row; empty when it cannot be
// converted.
std::vector<std::uint8_t> rgbaOf(SDL_Surface* surface, const char* where) {
    std::vector<std::uint8_t> out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        ZT_TRACE(where, "cannot convert the surface: ", SDL_GetError());
        return out;
    }
    out.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

float sanitizeScale(float scale, const char* where) {
    if (std::isfinite(scale) && scale > 0) return scale;
    ZT_TRACE(where, "texture scale ", scale, " is not positive; using 1");
    return 1;
}
}  // namespace

Texture::Texture(int pixelWidth, int pixelHeight, float scale)
    : _scale(scale), _pixelWidth(std::max(1, pixelWidth)), _pixelHeight(std::max(1, pixelHeight)) {
    _region = Rect{0, 0, _pixelWidth / _scale, _pixelHeight / _scale};
    _rootPixelRegion = Rect{0, 0, static_cast<float>(_pixelWidth), static_cast<float>(_pixelHeight)};
    _pixels.assign(static_cast<std::size_t>(_pixelWidth) * _pixelHeight * 4, 0);
    registry().insert(this);
    ++createdTotal();
}

Texture::Texture(Ptr parent, Rect region, std::optional<Rect> frame)
    : _parent(std::move(parent)), _region(region), _frame(frame) {
    _scale = _parent->_scale;
    _smoothing = _parent->_smoothing;
    _pixelWidth = static_cast<int>(std::lround(region.width * _scale));
    _pixelHeight = static_cast<int>(std::lround(region.height * _scale));
    _root = _parent->_root;
    Rect r = _region;
    for (const Texture* p = _parent.get(); p && !p->isRoot(); p = p->_parent.get()) {
        r.x += p->_region.x;
        r.y += p->_region.y;
    }
    _rootPixelRegion = Rect{std::round(r.x * _scale), std::round(r.y * _scale), static_cast<float>(_pixelWidth),
                            static_cast<float>(_pixelHeight)};
}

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
    if (rgba.empty()) return nullptr;
    Ptr t(new Texture(surface->w, surface->h, sanitizeScale(scale, "Texture.fromSurface")));
    t->_pixels = std::move(rgba);
    return t;
}

Texture::Ptr Texture::fromFile(const std::string& path, float scale) {
    SDL_Surface* s = PictureDecoder::decodeFile(path, PictureDecoder::Limits{}, "Texture.fromFile");
    if (!s) return nullptr;
    Ptr t = fromSurface(s, scale);
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    // The file can give the pixels again: once uploaded, they are dropped.
    t->_source = path;
    if (Renderer* r = Renderer::current()) t->sdlTexture(r->sdl());
    return t;
}

std::vector<std::uint8_t> Texture::decodeSource() const {
    std::vector<std::uint8_t> out;
    if (SDL_Surface* s = PictureDecoder::decodeFile(_source, PictureDecoder::Limits{}, "Texture.decodeSource")) {
        if (s->w == _pixelWidth && s->h == _pixelHeight)
            out = rgbaOf(s, "Texture.decodeSource");
        else
            ZT_TRACE("Texture.decodeSource", "the picture changed size since it was loaded: ", _source);
        SDL_FreeSurface(s);
    }
    return out;
}

Texture::Ptr Texture::fromColor(float w, float h, std::uint32_t rgb, float alpha, float scale) {
    scale = sanitizeScale(scale, "Texture.fromColor");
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
    // Pixels dropped after their upload are decoded again for the reader.
    std::vector<std::uint8_t> decoded;
    if (rt._pixels.empty() && !rt._source.empty()) decoded = rt.decodeSource();
    const std::vector<std::uint8_t>& pixels = rt._pixels.empty() ? decoded : rt._pixels;
    const Rect& r = rootPixelRegion();
    int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y), w = static_cast<int>(r.width),
        h = static_cast<int>(r.height);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y) {
        int sy = y0 + y;
        if (sy < 0 || sy >= rt._pixelHeight || pixels.empty()) continue;
        int sx = std::clamp(x0, 0, rt._pixelWidth);
        int n = std::min(w, rt._pixelWidth - sx);
        if (n <= 0) continue;
        std::memcpy(out.data() + static_cast<std::size_t>(y) * w * 4,
                    pixels.data() + (static_cast<std::size_t>(sy) * rt._pixelWidth + sx) * 4,
                    static_cast<std::size_t>(n) * 4);
    }
    return out;
}

bool Texture::updatePixels(const std::vector<std::uint8_t>& rgba) {
    if (!isRoot() || rgba.size() != static_cast<std::size_t>(_pixelWidth) * _pixelHeight * 4) {
        ZT_TRACE("Texture.updatePixels", "wrong size or not a root texture");
        return false;
    }
    _pixels = rgba;
    _source.clear();  // these pixels are the texture's own now
    markPixelsChanged();
    return true;
}

void Texture::markPixelsChanged() {
    _uploadDirty = true;
    ++_generation;
}

SDL_Texture* Texture::sdlTexture(SDL_Renderer* renderer) {
    Texture& rt = root();
    if (rt._upload && rt._uploadRenderer != renderer) rt.dropUpload();
    if (!rt._upload) {
        // On the software renderer a streaming texture lends its pixels
        // in place, which the renderer's fast path for turned quads reads.
        SDL_RendererInfo info{};
        const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
        rt._upload = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                       software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                       rt._pixelWidth, rt._pixelHeight);
        if (!rt._upload) {
            ZT_TRACE("Texture.sdlTexture", "cannot create a ", rt._pixelWidth, "x", rt._pixelHeight,
                     " texture: ", SDL_GetError());
            return nullptr;
        }
        rt._uploadRenderer = renderer;
        rt._uploadDirty = true;
    }
    if (rt._uploadDirty) {
        std::vector<std::uint8_t> decoded;
        if (rt._pixels.empty() && !rt._source.empty()) decoded = rt.decodeSource();  // after a lost device
        const std::vector<std::uint8_t>& pixels = rt._pixels.empty() ? decoded : rt._pixels;
        if (pixels.size() != static_cast<std::size_t>(rt._pixelWidth) * rt._pixelHeight * 4)
            ZT_TRACE("Texture.sdlTexture", "no pixels to upload for a ", rt._pixelWidth, "x", rt._pixelHeight, " texture");
        else if (SDL_UpdateTexture(rt._upload, nullptr, pixels.data(), rt._pixelWidth * 4) != 0)
            ZT_TRACE("Texture.sdlTexture", "upload failed: ", SDL_GetError());
        rt._uploadDirty = false;
        // Only the upload holds a picture that its file can give again.
        if (!rt._source.empty()) std::vector<std::uint8_t>().swap(rt._pixels);
    }
    return rt._upload;
}

void Texture::dropUpload() {
    if (_upload) SDL_DestroyTexture(_upload);
    _upload = nullptr;
    _uploadRenderer = nullptr;
    _uploadDirty = true;
}

void Texture::restoreAll() {
    std::size_t n = registry().size();
    for (Texture* t : registry()) t->dropUpload();
    ZT_TRACE("Texture.restoreAll", "restoring ", n, " textures");
}

void Texture::releaseRenderer(SDL_Renderer* renderer) {
    for (Texture* t : registry())
        if (t->usesRenderer(renderer)) t->dropUpload();
}

bool Texture::usesRenderer(SDL_Renderer* renderer) const { return _upload && _uploadRenderer == renderer; }

std::size_t Texture::liveRootCount() { return registry().size(); }

std::uint64_t Texture::createdCount() { return createdTotal(); }

}  // namespace zt
