/*
 * Fetches a picture over HTTP, decodes it and shows it centred in a box of fixed size. A load
 * hands the address to the loader, whose two signals lead either to decoding, shrinking and
 * showing the picture or to an error event. Shrinking happens on the decoded surface before the
 * texture is made, so the texture holds no more detail than the box needs on screen. Starting a
 * load, cancelling and disposing each close the loader first.
 */
#include "platform/controls/RemoteImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display/PictureDecoder.h"
#include "platform/util/Log.h"

namespace zt {

RemoteImage::RemoteImage(float width, float height)
    : _boxWidth(std::max(0.0f, width)), _boxHeight(std::max(0.0f, height)) {
    _loader.complete.connect([this](const std::string& body) { onLoaded(body); }, this);
    _loader.ioError.connect([this](const HttpError& e) {
        // Status 0 stands for a request that got no HTTP answer.
        fail(e.status ? "status " + std::to_string(e.status) : std::string("no connection"));
    }, this);
}

RemoteImage::~RemoteImage() = default;

void RemoteImage::load(const std::string& url) {
    _loader.close();
    _url = url;
    if (url.empty()) return;
    _loader.load(HttpRequest(url));
}

// Keeps the address and any picture already shown.
void RemoteImage::cancel() { _loader.close(); }

namespace {

// An RGBA32 picture shrunk to fit `maxW` x `maxH` with its proportions kept
// (nullptr when it fits already): each new pixel is the mean of the pixels it
// covers, weighted by their alpha so that clear pixels lend no colour.
SDL_Surface* shrunkToFit(const SDL_Surface* src, int maxW, int maxH) {
    const int w = src->w, h = src->h;
    if (maxW <= 0 || maxH <= 0 || (w <= maxW && h <= maxH)) return nullptr;
    // The tighter side decides: 4000 x 1000 into 300 x 300 gives k = 0.075 and a 300 x 75 result.
    // The clamp below keeps a very thin picture at least 1 pixel thick.
    const double k = std::min(double(maxW) / w, double(maxH) / h);
    const int dw = std::clamp(int(std::lround(w * k)), 1, w), dh = std::clamp(int(std::lround(h * k)), 1, h);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, SDL_PIXELFORMAT_RGBA32);
    if (!dst) return nullptr;
    const auto* in = static_cast<const std::uint8_t*>(src->pixels);
    auto* out = static_cast<std::uint8_t*>(dst->pixels);
    // Holds one output row at a time. 64 bits are needed, as one pixel can add 255 * 255 and a sum
    // may cover millions of pixels.
    std::vector<std::uint64_t> sums(std::size_t(dw) * 5);  // alpha-weighted r, g, b; alpha; count
    for (int dy = 0; dy < dh; ++dy) {
        std::fill(sums.begin(), sums.end(), 0);
        // Neighbouring ranges meet without gap or overlap: for 4000 columns into 300, the first
        // covers 0 to 12 and the second 13 to 25. Each holds at least one pixel, so the count
        // divided by below is never 0.
        const int y0 = int(std::int64_t(dy) * h / dh), y1 = std::max(y0 + 1, int(std::int64_t(dy + 1) * h / dh));
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* row = in + std::size_t(y) * src->pitch;
            for (int dx = 0; dx < dw; ++dx) {
                const int x0 = int(std::int64_t(dx) * w / dw), x1 = std::max(x0 + 1, int(std::int64_t(dx + 1) * w / dw));
                std::uint64_t* s = &sums[std::size_t(dx) * 5];
                for (int x = x0; x < x1; ++x) {
                    const std::uint8_t* p = row + std::size_t(x) * 4;
                    s[0] += std::uint64_t(p[0]) * p[3];
                    s[1] += std::uint64_t(p[1]) * p[3];
                    s[2] += std::uint64_t(p[2]) * p[3];
                    s[3] += p[3];
                    ++s[4];
                }
            }
        }
        std::uint8_t* line = out + std::size_t(dy) * dst->pitch;
        for (int dx = 0; dx < dw; ++dx) {
            const std::uint64_t* s = &sums[std::size_t(dx) * 5];
            std::uint8_t* p = line + std::size_t(dx) * 4;
            // Adding half the divisor rounds to nearest. An opaque red pixel averaged with a clear
            // white one stays pure red, with alpha (255 + 1) / 2 = 128.
            for (int c = 0; c < 3; ++c) p[c] = s[3] ? std::uint8_t((s[c] + s[3] / 2) / s[3]) : 0;
            p[3] = std::uint8_t((s[3] + s[4] / 2) / s[4]);
        }
    }
    return dst;
}

}  // namespace

Texture::Ptr RemoteImage::decode(const std::string& bytes, int fitWidth, int fitHeight) {
    SDL_Surface* surface = PictureDecoder::decode(bytes, limits(), "RemoteImage.decode", "the reply");
    if (!surface) return nullptr;
    // Also nullptr when the smaller surface cannot be created; the picture then keeps its full
    // size.
    if (SDL_Surface* smaller = shrunkToFit(surface, fitWidth, fitHeight)) {
        SDL_FreeSurface(surface);
        surface = smaller;
    }
    Texture::Ptr texture = Texture::fromSurface(surface, 1);
    SDL_FreeSurface(surface);
    return texture;
}

void RemoteImage::onLoaded(const std::string& body) {
    // The box's size in device pixels: its scale on the stage, never less
    // than its own size (a popup still growing in would keep a blur).
    float scale = 1;
    if (isOnStage()) {
        const Matrix m = getTransformationMatrix(nullptr);
        // Lengths of the transformed unit axes, so rotation does not change the result.
        const float s = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
        if (std::isfinite(s) && s > 1) scale = s;
    }
    auto pixels = [scale](float side) {
        // Capped before the conversion, so a huge scale cannot overflow the int.
        return int(std::ceil(std::min(side * scale, static_cast<float>(kMaxSide))));
    };
    Texture::Ptr texture = decode(body, pixels(_boxWidth), pixels(_boxHeight));
    if (!texture) {
        fail("no picture");
        return;
    }
    // Shown before the event, so listeners already find the image in place.
    show(std::move(texture));
    dispatchEventWith(Event::COMPLETE);
}

void RemoteImage::fail(const std::string& reason) {
    ZT_TRACE("RemoteImage.load", "cannot load \"", HttpLoader::describe(_url), "\": ", reason);
    dispatchEventWith(IO_ERROR, false, reason);
}

void RemoteImage::show(Texture::Ptr texture) {
    if (_image) {
        removeChild(_image.get());
        _image.reset();
    }
    texture->setSmoothing(TextureSmoothing::BILINEAR);
    _image = std::make_shared<Image>(texture);
    const float tw = texture->width(), th = texture->height();
    // May exceed 1: a 50 x 100 picture in a 200 x 200 box doubles to 100 x 200 and sits at x = 50.
    const float k = (tw > 0 && th > 0) ? std::min(_boxWidth / tw, _boxHeight / th) : 0;
    _image->setScale(k);
    _image->setPosition((_boxWidth - tw * k) / 2, (_boxHeight - th * k) / 2);
    addChild(_image);
}

Rect RemoteImage::getBounds(const DisplayObject* targetSpace) const {
    // Measures the box, not the picture, so layout stays the same before and after loading.
    return getTransformationMatrix(targetSpace).transformRect(Rect{0, 0, _boxWidth, _boxHeight});
}

void RemoteImage::dispose() {
    _loader.close();
    _image.reset();
    Sprite::dispose();
}

}  // namespace zt
