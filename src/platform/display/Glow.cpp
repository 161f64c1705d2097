/*
 * Draws a blurred, coloured picture of another display object at that object's place. The source
 * is captured once into pixels, and blurred pictures made from that capture are cached by blur
 * step, so an animated blur mostly swaps textures. The first render makes the first picture; after
 * that the frame listener decides when a changed blur is worth an update, and render places the
 * current picture through the source's matrix.
 */
#include "platform/display/Glow.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/app/Clock.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/PixelEffects.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Renderer.h"
#include "platform/display/TextureCoords.h"
#include "platform/util/Log.h"

namespace zt {
namespace {

// The finiteness test comes first because clamp passes NaN through.
float sane(float v, float fallback, float lo, float hi) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

}  // namespace

// The source is held weakly, so the glow doesn't keep it alive, even when the glow is a child of
// its own source.
Glow::Glow(std::shared_ptr<DisplayObject> source, Options options) : _source(source), _options(options) {
    _options.blur = sane(_options.blur, 0, 0, 256);
    _options.strength = sane(_options.strength, 1, 0, 256);
    _options.resolution = sane(_options.resolution, 1, 0.05f, 4);
    _options.scale = sane(_options.scale, 1, 0.05f, 8);
    setTouchable(false);
    addEventListener(Event::ENTER_FRAME, [this](Event&) { onFrame(); }, this);
}

Glow::~Glow() = default;

std::shared_ptr<Glow> Glow::addBeneath(const std::shared_ptr<DisplayObject>& source, Options options) {
    auto glow = std::make_shared<Glow>(source, options);
    if (!source) return glow;
    if (auto* parent = source->parent()) {
        // Taking the source's index pushes the source up by one: a source at 2 moves to 3 and the
        // glow is drawn just before it.
        parent->addChildAt(glow, std::max(0, parent->getChildIndex(source.get())));
    } else if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(source)) {
        // Without a parent the glow becomes the source's own first child, behind its other
        // children. This is the case in which a capture of the source would include the glow.
        container->addChildAt(glow, 0);
    } else {
        ZT_TRACE("Glow.addBeneath", "the source has no parent and no children; the glow is not placed");
    }
    return glow;
}

// Doesn't mark the glow invalid: the capture stays usable, and onFrame notices the change by
// comparing with _cachedBlur.
void Glow::setBlur(float blur) {
    if (!std::isfinite(blur)) return;
    _options.blur = std::clamp(blur, 0.0f, 256.0f);
}

void Glow::setColor(std::uint32_t rgb) {
    DisplayObject::setColor(rgb);
    // Marking invalid costs a new capture and drops all cached pictures, so an unchanged colour is
    // left alone.
    if (_options.color != rgb) {
        _options.color = rgb;
        _invalid = true;
    }
}

void Glow::setStrength(float strength) {
    _options.strength = sane(strength, _options.strength, 0, 256);
    _invalid = true;
}

void Glow::setResolution(float resolution) {
    _options.resolution = sane(resolution, _options.resolution, 0.05f, 4);
    _invalid = true;
}

void Glow::onFrame() {
    auto source = _source.lock();
    if (!source || !_texture) return;  // the first picture is made when first drawn
    if (_options.blur == _cachedBlur && !_invalid) return;
    const auto frames = clocks().frame() - _lastUpdateFrame;
    const bool bigStep = std::fabs(_options.blur - _cachedBlur) > kBlurStep;
    // Small blur changes wait until enough frames have passed since the last update; a large step
    // or an invalid picture doesn't wait.
    if (_invalid || bigStep || frames >= static_cast<std::uint64_t>(kFramesBetweenUpdates)) update(*source);
}

void Glow::update(DisplayObject& source) {
    // Drawing the source can lead back to this glow, so update and render both return while the
    // flag is set.
    if (_updating) return;
    _updating = true;
    const Rect bounds = source.getBounds(&source);
    // Pixels per point of the source's space; dividing by it turns pixel sizes back into points.
    const float k = _options.scale * _options.resolution;
    // A blur change alone keeps the capture. New bounds or an invalid state discard it together
    // with the pictures, which were all made from it.
    if (_invalid || !_captured || !(bounds == _captureBounds)) {
        forgetPictures();
        // The glow itself must not be part of the picture of its source.
        const bool wasVisible = visible();
        setVisible(false);
        _capture.clear();
        _captureWidth = _captureHeight = 0;
        if (!bounds.isEmpty() && std::isfinite(bounds.width) && std::isfinite(bounds.height)) {
            const int w = std::max(1, static_cast<int>(std::ceil(bounds.width * k)));
            const int h = std::max(1, static_cast<int>(std::ceil(bounds.height * k)));
            // The size is derived from the whole pixel count: 10.3 points at k = 2 need 21 pixels,
            // so the canvas is 10.5 points wide.
            RenderTexture canvas(static_cast<float>(w) / k, static_cast<float>(h) / k, k);
            canvas.draw(source, Matrix::translation(-bounds.x, -bounds.y));
            _capture = canvas.readPixels();
            _captureWidth = canvas.nativeWidth();
            _captureHeight = canvas.nativeHeight();
            _capture.resize(static_cast<std::size_t>(_captureWidth) * _captureHeight * 4);
        }
        setVisible(wasVisible);
        _captureBounds = bounds;
        _captured = true;
        ++_captures;
    }

    const float sigma = _options.blur * k;
    // Rounding on a logarithmic scale lets nearby blurs share a picture. If the ratio were 2,
    // sigmas 6 and 8 would both land on step 3, and whichever came first would decide the picture.
    // Zero blur has no logarithm and gets a key of its own.
    const int step = sigma > 0 ? static_cast<int>(std::lround(std::log(sigma) / std::log(kBlurRatio))) : INT_MIN;
    const std::uint64_t now = clocks().frame();
    auto found = std::find_if(_pictures.begin(), _pictures.end(), [step](const Picture& p) { return p.step == step; });
    if (found == _pictures.end()) {
        PixelImage captured(_captureWidth, _captureHeight);
        std::copy_n(_capture.begin(), std::min(_capture.size(), captured.rgba.size()), captured.rgba.begin());
        PixelImage g = pixels::glow(captured, _options.color, _options.strength, sigma);
        // The blur spreads past the source, so the picture's rectangle starts further up and left:
        // a margin of 6 pixels at k = 2 shifts it by 3 points.
        const float margin = static_cast<float>(pixels::blurMargin(sigma)) / k;
        Picture made{step, Texture::fromPixels(g.rgba, g.width, g.height, k),
                     Rect{bounds.x - margin, bounds.y - margin, g.width / k, g.height / k}, g.rgba.size(), now};
        // Within the budget, the pictures shown longest ago go first.
        std::size_t total = made.bytes;
        for (const auto& p : _pictures) total += p.bytes;
        // The new picture isn't in the list yet, so it can't be evicted, and it is kept even when
        // it exceeds the budget by itself.
        while (total > kCacheBytes && !_pictures.empty()) {
            auto oldest = std::min_element(_pictures.begin(), _pictures.end(),
                                           [](const Picture& a, const Picture& b) { return a.used < b.used; });
            total -= oldest->bytes;
            _pictures.erase(oldest);
        }
        _pictures.push_back(std::move(made));
        found = _pictures.end() - 1;
        ++_updates;
    }
    found->used = now;
    _texture = found->texture;
    _rect = found->rect;
    // Stores the requested blur and not the rounded step; otherwise onFrame would see a difference
    // again on later frames.
    _cachedBlur = _options.blur;
    _lastUpdateFrame = now;
    _invalid = false;
    _updating = false;
    setRequiresRedraw();
}

void Glow::forgetPictures() {
    _pictures.clear();
    _capture.clear();
    _captured = false;
}

bool Glow::sourceMatrix(DisplayObject& source, Matrix& out) const {
    // Source space -> the space this glow draws in (its parent's, with its
    // own transform undone; a glow is normally untransformed).
    if (!parent() || source.base() != base()) return false;
    out = source.getTransformationMatrix(parent()) * transformationMatrix().inverted();
    return true;
}

// Reports a point without size, so the glow's spread doesn't enlarge its container. When the glow
// sits inside its source, this also keeps the picture's size out of the bounds that trigger a new
// capture.
Rect Glow::getBounds(const DisplayObject* targetSpace) const {
    const Point p = getTransformationMatrix(targetSpace).transformPoint(0, 0);
    return {p.x, p.y, 0, 0};
}

void Glow::render(RenderSupport& support, float parentAlpha) {
    if (_updating) return;
    auto source = _source.lock();
    if (!source || !source->visible()) return;
    // An invalid picture is rebuilt at once here, without the frame spacing that onFrame applies.
    if (!_texture || _invalid) update(*source);
    if (!_texture) return;
    Matrix m;
    if (!sourceMatrix(*source, m)) return;
    const float alpha = parentAlpha * this->alpha();
    if (alpha <= 0) return;

    const Renderer::State saved = support.state();
    support.prependMatrix(m);
    const TextureCoords uv = TextureCoords::of(_texture.get());
    const float u0 = uv.u0, v0 = uv.v0, u1 = uv.u1, v1 = uv.v1;
    const Rect r = _rect;
    const QuadVertices q{QuadVertex{r.x, r.y, u0, v0}, QuadVertex{r.right(), r.y, u1, v0},
                         QuadVertex{r.x, r.bottom(), u0, v1}, QuadVertex{r.right(), r.bottom(), u1, v1}};
    support.drawQuad(q, alpha, _texture.get(), TextureSmoothing::BILINEAR);
    // Restores the state so that the source's matrix doesn't carry over to what is drawn next.
    support.setState(saved);
}

void Glow::dispose() {
    _texture.reset();
    forgetPictures();
    DisplayObject::dispose();
}

}  // namespace zt
