#include "platform/display/PixelEffects.h"

#include <algorithm>
#include <cmath>

namespace zt {

PixelImage::PixelImage(int w, int h)
    : width(std::max(0, w)), height(std::max(0, h)),
      rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

namespace pixels {
namespace {

// A value in [0, 1] as a byte, rounded to nearest with halves up (as
// std::lround rounds these values, without a library call per pixel:
// taking away the whole part of a float below 256 is exact).
std::uint8_t toByte(float v) {
    const float x = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    if (!(x > 0)) return 0;  // NaN too
    const int whole = static_cast<int>(x);
    return static_cast<std::uint8_t>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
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

// The blur below is three rounds of box passes, each along the rows, then
// down the columns: a running sum per line that takes in the value r + 1
// ahead and lets go of the one r behind. Every line's sum is added up in the
// same order as a line walked on its own would be; the lines are only
// walked side by side, so that their sums do not wait on one another.

// One pass along each row, four rows at a time.
void boxPassRows(float* v, int w, int h, int r, std::vector<float>& lines) {
    const float norm = 1.0f / static_cast<float>(2 * r + 1);
    const int head = std::min(r + 1, w);  // the values summed before the first one is written
    lines.resize(static_cast<std::size_t>(w) * 4);
    int y = 0;
    for (; y + 4 <= h; y += 4) {
        float* r0 = v + static_cast<std::size_t>(y) * w;
        float *r1 = r0 + w, *r2 = r1 + w, *r3 = r2 + w;
        float* l0 = lines.data();
        float *l1 = l0 + w, *l2 = l1 + w, *l3 = l2 + w;
        std::copy_n(r0, static_cast<std::size_t>(w) * 4, l0);
        float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        for (int i = 0; i < head; ++i) {
            s0 += l0[i];
            s1 += l1[i];
            s2 += l2[i];
            s3 += l3[i];
        }
        for (int i = 0; i < w; ++i) {
            r0[i] = s0 * norm;
            r1[i] = s1 * norm;
            r2[i] = s2 * norm;
            r3[i] = s3 * norm;
            if (const int out = i - r; out >= 0) {
                s0 -= l0[out];
                s1 -= l1[out];
                s2 -= l2[out];
                s3 -= l3[out];
            }
            if (const int in = i + r + 1; in < w) {
                s0 += l0[in];
                s1 += l1[in];
                s2 += l2[in];
                s3 += l3[in];
            }
        }
    }
    for (; y < h; ++y) {
        float* row = v + static_cast<std::size_t>(y) * w;
        float* line = lines.data();
        std::copy_n(row, w, line);
        float sum = 0;
        for (int i = 0; i < head; ++i) sum += line[i];
        for (int i = 0; i < w; ++i) {
            row[i] = sum * norm;
            if (const int out = i - r; out >= 0) sum -= line[out];
            if (const int in = i + r + 1; in < w) sum += line[in];
        }
    }
}

// One pass down each column, a row at a time (memory read in order). The
// last r + 1 rows as they were before the pass are kept in a ring.
void boxPassColumns(float* v, int w, int h, int r, std::vector<float>& ring, std::vector<float>& sums) {
    const float norm = 1.0f / static_cast<float>(2 * r + 1);
    const auto row = [&](int y) { return v + static_cast<std::size_t>(y) * w; };
    const auto kept = [&](int y) { return ring.data() + static_cast<std::size_t>(y % (r + 1)) * w; };
    ring.resize(static_cast<std::size_t>(w) * (r + 1));
    sums.assign(static_cast<std::size_t>(w), 0.0f);
    float* s = sums.data();
    for (int i = 0; i <= r && i < h; ++i) {
        const float* in = row(i);
        for (int x = 0; x < w; ++x) s[x] += in[x];
    }
    for (int y = 0; y < h; ++y) {
        float* dst = row(y);
        std::copy_n(dst, w, kept(y));
        const bool leaves = y - r >= 0, enters = y + r + 1 < h;
        const float* out = leaves ? kept(y - r) : nullptr;
        const float* in = enters ? row(y + r + 1) : nullptr;
        if (leaves && enters) {
            for (int x = 0; x < w; ++x) {
                dst[x] = s[x] * norm;
                s[x] = s[x] - out[x] + in[x];
            }
        } else if (leaves) {
            for (int x = 0; x < w; ++x) {
                dst[x] = s[x] * norm;
                s[x] -= out[x];
            }
        } else if (enters) {
            for (int x = 0; x < w; ++x) {
                dst[x] = s[x] * norm;
                s[x] += in[x];
            }
        } else {
            for (int x = 0; x < w; ++x) dst[x] = s[x] * norm;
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
    float alphas[256];
    for (int i = 0; i < 256; ++i) alphas[i] = static_cast<float>(i) / 255.0f;
    for (int y = 0; y < src.height; ++y) {
        const std::uint8_t* in = src.at(0, y);
        float* dst = a.data() + static_cast<std::size_t>(y + m) * out.width + m;
        for (int x = 0; x < src.width; ++x) dst[x] = alphas[in[4 * x + 3]];
    }
    const int r = boxRadius(sigma);
    if (r > 0) {
        std::vector<float> scratch, sums;
        for (int pass = 0; pass < 3; ++pass) {
            boxPassRows(a.data(), out.width, out.height, r, scratch);
            boxPassColumns(a.data(), out.width, out.height, r, scratch, sums);
        }
    }
    const std::uint8_t cr = (color >> 16) & 0xFF, cg = (color >> 8) & 0xFF, cb = color & 0xFF;
    const float k = std::max(0.0f, strength);
    std::uint8_t* p = out.rgba.data();
    for (std::size_t i = 0; i < a.size(); ++i, p += 4) {
        p[0] = cr;
        p[1] = cg;
        p[2] = cb;
        p[3] = toByte(a[i] * k);
    }
    return out;
}

}  // namespace pixels
}  // namespace zt
