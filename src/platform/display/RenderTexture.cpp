#include "platform/display/RenderTexture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Renderer.h"
#include "platform/util/Log.h"

namespace zt {
namespace {
int pixelsFor(float points, float scale) {
    float s = (std::isfinite(scale) && scale > 0) ? scale : 1;
    float p = std::isfinite(points) ? points * s : 1;
    return std::max(1, static_cast<int>(std::ceil(p - 1e-3f)));
}
float validScale(float scale) { return (std::isfinite(scale) && scale > 0) ? scale : 1; }

void premultiply(std::vector<std::uint8_t>& px) {
    for (std::size_t i = 0; i < px.size(); i += 4) {
        unsigned a = px[i + 3];
        if (a == 255) continue;  // (c * 255 + 127) / 255 is c
        if (a == 0) {
            px[i] = px[i + 1] = px[i + 2] = 0;
            continue;
        }
        for (int c = 0; c < 3; ++c) px[i + c] = static_cast<std::uint8_t>((px[i + c] * a + 127) / 255);
    }
}

// The straight value of every premultiplied value v at every alpha a, as
// table[a][v], so that a read-back costs no division per channel.
// `truncated`: the renderer rounded c * a / 255 down (the software renderer
// does), so the true value lies in [c, c + 1) and its middle is the best
// guess; otherwise it was rounded to the nearest value.
using StraightTable = std::array<std::array<std::uint8_t, 256>, 256>;

std::unique_ptr<StraightTable> makeStraightTable(bool truncated) {
    auto table = std::make_unique<StraightTable>();
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned v = 0; v < 256; ++v) {
            unsigned straight = 0;
            if (a == 255) straight = v;
            else if (a > 0 && v > 0)  // black stays black
                straight = truncated ? ((2 * v + 1) * 255 + a) / (2 * a) : (v * 255 + a / 2) / a;
            (*table)[a][v] = static_cast<std::uint8_t>(std::min(255u, straight));
        }
    return table;
}

const StraightTable& straightTable(bool truncated) {
    if (truncated) {
        static const auto table = makeStraightTable(true);
        return *table;
    }
    static const auto table = makeStraightTable(false);
    return *table;
}

void unpremultiply(std::vector<std::uint8_t>& px, bool truncated) {
    const StraightTable& table = straightTable(truncated);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        const unsigned a = px[i + 3];
        if (a == 255) continue;
        const auto& row = table[a];
        px[i] = row[px[i]];
        px[i + 1] = row[px[i + 1]];
        px[i + 2] = row[px[i + 2]];
    }
}
}  // namespace

RenderTexture::RenderTexture(float width, float height, float scale)
    : Texture(pixelsFor(width, scale), pixelsFor(height, scale), validScale(scale)) {}

RenderTexture::~RenderTexture() { RenderTexture::dropUpload(); }

Renderer* RenderTexture::renderer() const { return Renderer::current(); }

void RenderTexture::dropUpload() {
    if (_canvas) SDL_DestroyTexture(_canvas);
    _canvas = nullptr;
    _canvasRenderer = nullptr;
    Texture::dropUpload();
}

bool RenderTexture::usesRenderer(SDL_Renderer* r) const {
    return Texture::usesRenderer(r) || (_canvas && _canvasRenderer == r);
}

// The drawing surface: premultiplied colours, as SDL's blending leaves them.
SDL_Texture* RenderTexture::canvas(SDL_Renderer* r, bool* blank) {
    if (blank) *blank = false;
    if (_canvas && _canvasRenderer != r) {
        SDL_DestroyTexture(_canvas);
        _canvas = nullptr;
    }
    if (!_canvas) {
        _canvas = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, nativeWidth(), nativeHeight());
        if (!_canvas) {
            ZT_TRACE("RenderTexture.canvas", "cannot create a ", nativeWidth(), "x", nativeHeight(),
                     " target: ", SDL_GetError());
            return nullptr;
        }
        _canvasRenderer = r;
        _canvasGeneration = pixelGeneration() + 1;  // forces the upload below
    }
    if (_canvasGeneration != pixelGeneration() && pixelGeneration() == 0 && blank) {
        // Never drawn or filled: all transparent, which a clear gives without
        // copying and premultiplying the whole picture first.
        *blank = true;
        _canvasGeneration = pixelGeneration();
    } else if (_canvasGeneration != pixelGeneration()) {
        std::vector<std::uint8_t> px = pixels();
        premultiply(px);
        if (SDL_UpdateTexture(_canvas, nullptr, px.data(), nativeWidth() * 4) != 0)
            ZT_TRACE("RenderTexture.canvas", "cannot fill the target: ", SDL_GetError());
        _canvasGeneration = pixelGeneration();
    }
    return _canvas;
}

bool RenderTexture::beginDrawing() {
    if (_drawing) return true;
    Renderer* r = renderer();
    if (!r) {
        ZT_TRACE("RenderTexture.draw", "no renderer; nothing drawn");
        return false;
    }
    bool blank = false;
    SDL_Texture* c = canvas(r->sdl(), &blank);
    if (!c) return false;
    r->pushTarget(c, nativeWidth(), nativeHeight());
    if (blank) r->clear(0x000000, 0);
    r->setMatrix(Matrix::scaling(scale(), scale()));
    _drawingRenderer = r;
    _drawing = true;
    return true;
}

void RenderTexture::endDrawing() {
    if (!_drawing || _bundleDepth > 0) return;
    Renderer* r = _drawingRenderer;
    std::vector<std::uint8_t> px = r->readTargetPixels();
    r->popTarget();
    _drawing = false;
    _drawingRenderer = nullptr;
    if (px.size() != pixels().size()) return;
    // Read back once and un-premultiply: the texture holds straight alpha.
    unpremultiply(px, r->isSoftware());
    pixels() = std::move(px);
    markPixelsChanged();
    // The pixels hold the picture now; the canvas would be a second copy.
    // The next drawing fills a new one from them.
    SDL_DestroyTexture(_canvas);
    _canvas = nullptr;
    _canvasRenderer = nullptr;
}

void RenderTexture::draw(DisplayObject& object, std::optional<Matrix> matrix, float alpha) {
    drawCustom([&](Renderer& r) {
        Matrix m = matrix ? *matrix : object.transformationMatrix();
        r.drawObject(object, &m, alpha);
    });
}

void RenderTexture::drawCustom(const std::function<void(Renderer&)>& paint) {
    if (!beginDrawing()) return;
    Renderer& r = *_drawingRenderer;
    Renderer::State base = r.state();
    base.matrix = Matrix::scaling(scale(), scale());
    base.blend = BlendMode::NORMAL;
    base.clip.reset();
    r.setState(base);
    try {
        paint(r);
    } catch (...) {
        r.setState(base);
        endDrawing();
        throw;
    }
    r.setState(base);
    endDrawing();
}

void RenderTexture::drawBundled(const std::function<void()>& block) {
    if (!beginDrawing()) return;
    ++_bundleDepth;
    try {
        if (block) block();
    } catch (...) {
        --_bundleDepth;
        endDrawing();
        throw;
    }
    --_bundleDepth;
    endDrawing();
}

void RenderTexture::clear(std::uint32_t rgb, float alpha) {
    if (_drawing) {
        // Inside a bundle: clear the canvas, premultiplied like everything on it.
        float a = std::clamp(alpha, 0.f, 1.f);
        auto ch = [&](int shift) { return static_cast<std::uint32_t>(std::lround(((rgb >> shift) & 0xFF) * a)); };
        _drawingRenderer->clear((ch(16) << 16) | (ch(8) << 8) | ch(0), a);
        return;
    }
    std::uint8_t c[4] = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                         static_cast<std::uint8_t>(rgb),
                         static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255))};
    if (c[3] == 0) c[0] = c[1] = c[2] = 0;
    auto& px = pixels();
    for (std::size_t i = 0; i < px.size(); i += 4) std::copy(c, c + 4, px.begin() + static_cast<long>(i));
    markPixelsChanged();
}

}  // namespace zt
