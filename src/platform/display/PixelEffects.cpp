#include "platform/display/PixelEffects.h"

#include <algorithm>
#include <cmath>

namespace zt {

PixelImage::PixelImage(int w, int h)
    : width(std::max(0, w)), height(std::max(0, h)),
      rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

namespace pixels {
namespace {

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Calls fn(dstPixel, srcPixel) for every overlapping pixel pair.
template <typename Fn>
void forOverlap(PixelImage& dst, const PixelImage& src, int dx, int dy, Fn fn) {
    const int x0 = std::max(0, dx), y0 = std::max(0, dy);
    const int x1 = std::min(dst.width, dx + src.width), y1 = std::min(dst.height, dy + src.height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) fn(dst.at(x, y), src.at(x - dx, y - dy));
}

// Source-over of straight-alpha colours, with `mix(cb, cs)` the blended
// colour where both are present (normal: cs; screen: screen(cb, cs)).
template <typename Mix>
void composite(PixelImage& dst, const PixelImage& src, int dx, int dy, float opacity, Mix mix) {
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    forOverlap(dst, src, dx, dy, [&](std::uint8_t* d, const std::uint8_t* s) {
        const float as = s[3] / 255.0f * opacity;
        if (as <= 0) return;
        const float ab = d[3] / 255.0f;
        const float ao = as + ab * (1 - as);
        for (int c = 0; c < 3; ++c) {
            const float cs = s[c] / 255.0f, cb = d[c] / 255.0f;
            const float blended = (1 - ab) * cs + ab * mix(cb, cs);
            const float co = as * blended + (1 - as) * ab * cb;
            d[c] = toByte(co / ao);
        }
        d[3] = toByte(ao);
    });
}

// One box-blur pass of radius r along rows (stride 1) or columns.
void boxPass(std::vector<float>& v, int w, int h, int r, bool horizontal) {
    if (r <= 0) return;
    const int len = horizontal ? w : h, lines = horizontal ? h : w;
    const float norm = 1.0f / static_cast<float>(2 * r + 1);
    std::vector<float> line(static_cast<std::size_t>(len));
    for (int l = 0; l < lines; ++l) {
        auto idx = [&](int i) {
            return horizontal ? static_cast<std::size_t>(l) * w + i : static_cast<std::size_t>(i) * w + l;
        };
        for (int i = 0; i < len; ++i) line[i] = v[idx(i)];
        float sum = 0;
        for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < len) ? line[i] : 0;
        for (int i = 0; i < len; ++i) {
            v[idx(i)] = sum * norm;
            const int out = i - r, in = i + r + 1;
            if (out >= 0) sum -= line[out];
            if (in < len) sum += line[in];
        }
    }
}

int boxRadius(float sigma) {
    // Three passes of width w have the variance of a Gaussian of sigma when
    // w * w = 4 sigma^2 + 1.
    if (!(sigma > 0)) return 0;
    const float w = std::sqrt(4 * sigma * sigma + 1);
    return std::max(0, static_cast<int>(std::lround((w - 1) / 2)));
}

}  // namespace

void screenOver(PixelImage& dst, const PixelImage& src, int dx, int dy, float opacity) {
    composite(dst, src, dx, dy, opacity, [](float cb, float cs) { return screen(cb, cs); });
}

void normalOver(PixelImage& dst, const PixelImage& src, int dx, int dy, float opacity) {
    composite(dst, src, dx, dy, opacity, [](float, float cs) { return cs; });
}

int blurMargin(float sigma) { return 3 * boxRadius(sigma) + 1; }

PixelImage glow(const PixelImage& src, std::uint32_t color, float strength, float sigma) {
    const int m = blurMargin(sigma);
    PixelImage out(src.width + 2 * m, src.height + 2 * m);
    if (src.empty()) return out;
    std::vector<float> a(static_cast<std::size_t>(out.width) * out.height, 0.0f);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x)
            a[static_cast<std::size_t>(y + m) * out.width + (x + m)] = src.at(x, y)[3] / 255.0f;
    const int r = boxRadius(sigma);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(a, out.width, out.height, r, true);
        boxPass(a, out.width, out.height, r, false);
    }
    const std::uint8_t cr = (color >> 16) & 0xFF, cg = (color >> 8) & 0xFF, cb = color & 0xFF;
    const float k = std::max(0.0f, strength);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            std::uint8_t* p = out.at(x, y);
            p[0] = cr;
            p[1] = cg;
            p[2] = cb;
            p[3] = toByte(a[static_cast<std::size_t>(y) * out.width + x] * k);
        }
    return out;
}

}  // namespace pixels
}  // namespace zt
