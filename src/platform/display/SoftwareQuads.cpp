#include "platform/display/SoftwareQuads.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#define ZT_SOFTWARE_QUADS_SSE2 1
#endif

namespace zt {
namespace {

// Positions closer than this (pixels) count as equal; texture coordinates
// are compared in texels.
constexpr float kPixelEpsilon = 1e-3f;
constexpr float kTexelEpsilon = 1e-3f;

int shiftOf(Uint32 mask) {
    for (int s = 0; s < 32; s += 8)
        if (mask == (Uint32{0xFF} << s)) return s;
    return -1;
}

bool near(float a, float b, float eps) { return std::fabs(a - b) <= eps; }

bool sameColour(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The range [lo, hi) of pixel-centre x on one row where `at0 + slope * x`
// lies in [0, 1); empty when lo >= hi.
void unitRange(double at0, double slope, double& lo, double& hi) {
    if (std::fabs(slope) < 1e-12) {
        if (at0 >= 0 && at0 < 1) return;  // the whole row
        lo = 1;
        hi = 0;
        return;
    }
    double a = -at0 / slope, b = (1 - at0) / slope;
    if (slope < 0) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
}

// SDL's blend arithmetic, per channel, for one source pixel whose tint and
// alpha are multiplied in already (straight alpha).
template <SDL_BlendMode Blend>
inline void blendPixel(std::uint32_t& out, unsigned sr, unsigned sg, unsigned sb, unsigned sa, const PixelLayout& d) {
    if (sa < 255) {
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
    }
    const std::uint32_t p = out;
    unsigned dr = (p >> d.r) & 0xFF, dg = (p >> d.g) & 0xFF, db = (p >> d.b) & 0xFF;
    std::uint32_t rest = 0;  // the alpha byte, or whatever an opaque layout keeps there
    if constexpr (Blend == SDL_BLENDMODE_BLEND) {
        const unsigned k = 255 - sa;
        dr = sr + k * dr / 255;
        dg = sg + k * dg / 255;
        db = sb + k * db / 255;
        if (d.hasAlpha) {
            const unsigned da = (p >> d.a) & 0xFF;
            rest = std::uint32_t(sa + k * da / 255) << d.a;
        } else {
            rest = p & ~((0xFFu << d.r) | (0xFFu << d.g) | (0xFFu << d.b));
        }
    } else {
        dr = std::min(255u, sr + dr);
        dg = std::min(255u, sg + dg);
        db = std::min(255u, sb + db);
        rest = p & ~((0xFFu << d.r) | (0xFFu << d.g) | (0xFFu << d.b));
    }
    out = (std::uint32_t(dr) << d.r) | (std::uint32_t(dg) << d.g) | (std::uint32_t(db) << d.b) | rest;
}

struct Span {
    std::uint32_t* out;
    int count;
    std::int64_t u, v, du, dv;  // texels, 16.16 fixed point
};

struct Source {
    const std::uint8_t* pixels;
    int pitch;
    PixelLayout layout;
    int uMin, uMax, vMin, vMax;  // the texels the quad may show
    unsigned mr, mg, mb, ma;     // the corners' tint and alpha
};

template <SDL_BlendMode Blend>
void drawSpan(const Span& span, const Source& src, const PixelLayout& dst) {
    const PixelLayout& s = src.layout;
    std::int64_t u = span.u, v = span.v;
    for (int i = 0; i < span.count; ++i, u += span.du, v += span.dv) {
        const int tx = std::clamp(static_cast<int>(u >> 16), src.uMin, src.uMax);
        const int ty = std::clamp(static_cast<int>(v >> 16), src.vMin, src.vMax);
        std::uint32_t texel;
        std::memcpy(&texel, src.pixels + static_cast<std::ptrdiff_t>(ty) * src.pitch + tx * 4, 4);
        const unsigned a = s.hasAlpha ? (texel >> s.a) & 0xFF : 255;
        const unsigned sa = a * src.ma / 255;
        if (sa == 0) continue;  // leaves the pixel as it was, in both modes
        blendPixel<Blend>(span.out[i], ((texel >> s.r) & 0xFF) * src.mr / 255, ((texel >> s.g) & 0xFF) * src.mg / 255,
                          ((texel >> s.b) & 0xFF) * src.mb / 255, sa, dst);
    }
}

#if ZT_SOFTWARE_QUADS_SSE2
// The same arithmetic two pixels at a time, each pixel four 16-bit lanes in
// memory order. x / 255 rounded down is exact as (x + 1 + (x >> 8)) >> 8 for
// every product of two bytes.
inline __m128i div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Lanes of one pixel in memory order from per-channel values.
inline __m128i lanes(const PixelLayout& l, unsigned r, unsigned g, unsigned b, unsigned a) {
    std::uint16_t v[4] = {};
    v[l.r / 8] = static_cast<std::uint16_t>(r);
    v[l.g / 8] = static_cast<std::uint16_t>(g);
    v[l.b / 8] = static_cast<std::uint16_t>(b);
    v[l.a / 8] = static_cast<std::uint16_t>(a);
    return _mm_set_epi16(v[3], v[2], v[1], v[0], v[3], v[2], v[1], v[0]);
}

// The texture and the screen share one layout with alpha in lane AlphaLane.
template <SDL_BlendMode Blend, int AlphaLane>
void drawSpanWide(const Span& span, const Source& src) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    const __m128i tint = lanes(src.layout, src.mr, src.mg, src.mb, src.ma);
    const __m128i alphaLane = lanes(src.layout, 0, 0, 0, 0xFFFF);
    constexpr int kSpread = _MM_SHUFFLE(AlphaLane, AlphaLane, AlphaLane, AlphaLane);
    std::int64_t u = span.u, v = span.v;
    auto fetch = [&] {
        const int tx = std::clamp(static_cast<int>(u >> 16), src.uMin, src.uMax);
        const int ty = std::clamp(static_cast<int>(v >> 16), src.vMin, src.vMax);
        u += span.du;
        v += span.dv;
        std::int32_t texel;
        std::memcpy(&texel, src.pixels + static_cast<std::ptrdiff_t>(ty) * src.pitch + tx * 4, 4);
        return texel;
    };
    int i = 0;
    for (; i + 2 <= span.count; i += 2) {
        const std::int32_t t0 = fetch(), t1 = fetch();
        const __m128i t = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, t1, t0), zero);
        __m128i s = div255(_mm_mullo_epi16(t, tint));  // tinted; the alpha lane is the source alpha
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, kSpread), kSpread);
        // Colour times alpha; the alpha lane times 255 keeps it.
        s = div255(_mm_mullo_epi16(s, _mm_or_si128(_mm_andnot_si128(alphaLane, a), _mm_and_si128(alphaLane, full))));
        std::uint32_t* out = span.out + i;
        __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out)), zero);
        if constexpr (Blend == SDL_BLENDMODE_BLEND)
            d = _mm_add_epi16(s, div255(_mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
        else
            d = _mm_add_epi16(_mm_andnot_si128(alphaLane, s), d);  // packing saturates at 255
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(d, d));
    }
    if (i < span.count) {
        Span rest = span;
        rest.out += i;
        rest.count -= i;
        rest.u = u;
        rest.v = v;
        drawSpan<Blend>(rest, src, src.layout);
    }
}
#endif

// One row of a quad: the wide path where the layouts allow it.
template <SDL_BlendMode Blend>
void drawRow(const Span& span, const Source& src, const PixelLayout& dst) {
#if ZT_SOFTWARE_QUADS_SSE2
    const PixelLayout& s = src.layout;
    if (s.hasAlpha && dst.hasAlpha && s.r == dst.r && s.g == dst.g && s.b == dst.b && s.a == dst.a) {
        if (s.a == 24) return drawSpanWide<Blend, 3>(span, src);
        if (s.a == 0) return drawSpanWide<Blend, 0>(span, src);
    }
#endif
    drawSpan<Blend>(span, src, dst);
}

}  // namespace

std::optional<PixelLayout> PixelLayout::of(Uint32 sdlFormat) {
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (!SDL_PixelFormatEnumToMasks(sdlFormat, &bpp, &r, &g, &b, &a) || (bpp != 32 && bpp != 24)) return std::nullopt;
    if (SDL_BYTESPERPIXEL(sdlFormat) != 4) return std::nullopt;
    PixelLayout out;
    out.r = shiftOf(r);
    out.g = shiftOf(g);
    out.b = shiftOf(b);
    out.hasAlpha = a != 0;
    out.a = out.hasAlpha ? shiftOf(a) : 0;
    if (out.r < 0 || out.g < 0 || out.b < 0 || out.a < 0) return std::nullopt;
    return out;
}

bool SoftwareQuads::isAxisAligned(const SDL_Vertex* c) {
    const auto& p = c;
    return near(p[0].position.y, p[1].position.y, kPixelEpsilon) && near(p[2].position.y, p[3].position.y, kPixelEpsilon) &&
           near(p[0].position.x, p[2].position.x, kPixelEpsilon) && near(p[1].position.x, p[3].position.x, kPixelEpsilon) &&
           p[0].tex_coord.y == p[1].tex_coord.y && p[2].tex_coord.y == p[3].tex_coord.y &&
           p[0].tex_coord.x == p[2].tex_coord.x && p[1].tex_coord.x == p[3].tex_coord.x;
}

bool SoftwareQuads::canDraw(const SDL_Vertex* c, SDL_BlendMode blend) {
    if (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD) return false;
    if (!sameColour(c[0].color, c[1].color) || !sameColour(c[0].color, c[2].color) ||
        !sameColour(c[0].color, c[3].color))
        return false;
    // A parallelogram: the fourth corner is where the other three put it,
    // for the positions and for the texture coordinates alike.
    const float ex = c[1].position.x + c[2].position.x - c[0].position.x;
    const float ey = c[1].position.y + c[2].position.y - c[0].position.y;
    // (Floats far from the origin are coarser: the tolerance grows with them.)
    if (!near(ex, c[3].position.x, 0.01f + 1e-5f * std::fabs(ex)) ||
        !near(ey, c[3].position.y, 0.01f + 1e-5f * std::fabs(ey)))
        return false;
    const float eu = c[1].tex_coord.x + c[2].tex_coord.x - c[0].tex_coord.x;
    const float ev = c[1].tex_coord.y + c[2].tex_coord.y - c[0].tex_coord.y;
    if (!near(eu, c[3].tex_coord.x, 1e-5f) || !near(ev, c[3].tex_coord.y, 1e-5f)) return false;
    const float det = (c[1].position.x - c[0].position.x) * (c[2].position.y - c[0].position.y) -
                      (c[1].position.y - c[0].position.y) * (c[2].position.x - c[0].position.x);
    return std::isfinite(det) && std::fabs(det) > 1e-6f;
}

bool SoftwareQuads::canFill(const SDL_Vertex* c, SDL_BlendMode blend) {
    // (SDL's software renderer fills an additive rectangle as a normal one;
    // that look is left to SDL.)
    if (blend != SDL_BLENDMODE_BLEND) return false;
    if (!sameColour(c[0].color, c[1].color) || !sameColour(c[0].color, c[2].color) ||
        !sameColour(c[0].color, c[3].color))
        return false;
    const auto& p = c;
    const bool straight = near(p[0].position.y, p[1].position.y, kPixelEpsilon) &&
                          near(p[2].position.y, p[3].position.y, kPixelEpsilon) &&
                          near(p[0].position.x, p[2].position.x, kPixelEpsilon) &&
                          near(p[1].position.x, p[3].position.x, kPixelEpsilon);
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(p[i].position.x) || !std::isfinite(p[i].position.y)) return false;
    return straight;
}

void SoftwareQuads::fill(const PixelView& target, const SDL_Rect& clip, const SDL_Vertex* c, SDL_BlendMode blend) {
    if (!target.pixels) return;
    float minX = c[0].position.x, maxX = minX, minY = c[0].position.y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, c[i].position.x);
        maxX = std::max(maxX, c[i].position.x);
        minY = std::min(minY, c[i].position.y);
        maxY = std::max(maxY, c[i].position.y);
    }
    // SDL's rounding: each number toward zero on its own.
    auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1e9f, 1e9f)); };
    const int x = whole(minX), y = whole(minY);
    const int w = std::max(whole(maxX - minX), 1), h = std::max(whole(maxY - minY), 1);
    const int x0 = std::max({x, clip.x, 0}), y0 = std::max({y, clip.y, 0});
    const int x1 = std::min({static_cast<int>(std::min<long long>(static_cast<long long>(x) + w, 1'000'000'000)),
                             clip.x + clip.w, target.width});
    const int y1 = std::min({static_cast<int>(std::min<long long>(static_cast<long long>(y) + h, 1'000'000'000)),
                             clip.y + clip.h, target.height});
    const SDL_Color colour = c[0].color;
    if (x0 >= x1 || y0 >= y1 || colour.a == 0 || blend != SDL_BLENDMODE_BLEND) return;
    for (int row = y0; row < y1; ++row) {
        auto* out = reinterpret_cast<std::uint32_t*>(target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitch);
        int i = x0;
#if ZT_SOFTWARE_QUADS_SSE2
        if (target.layout.hasAlpha) {
            // The colour times its alpha (the alpha lane keeps the alpha),
            // then what lies beneath times what the colour leaves of it.
            const PixelLayout& l = target.layout;
            const unsigned a = colour.a;
            const __m128i zero = _mm_setzero_si128();
            const __m128i s = lanes(l, colour.r * a / 255, colour.g * a / 255, colour.b * a / 255, a);
            const __m128i k = _mm_set1_epi16(static_cast<short>(255 - a));
            for (; i + 4 <= x1; i += 4) {
                auto* at = reinterpret_cast<__m128i*>(out + i);
                const __m128i d = _mm_loadu_si128(at);
                const __m128i lo = _mm_add_epi16(s, div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), k)));
                const __m128i hi = _mm_add_epi16(s, div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), k)));
                _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
            }
        }
#endif
        for (; i < x1; ++i)
            blendPixel<SDL_BLENDMODE_BLEND>(out[i], colour.r, colour.g, colour.b, colour.a, target.layout);
    }
}

void SoftwareQuads::draw(const PixelView& target, const SDL_Rect& clip, const PixelView& texture,
                         const SDL_Vertex* c, SDL_BlendMode blend) {
    if (!target.pixels || !texture.pixels || texture.width <= 0 || texture.height <= 0) return;
    const int clipX0 = std::max(0, clip.x), clipY0 = std::max(0, clip.y);
    const int clipX1 = std::min(target.width, clip.x + clip.w), clipY1 = std::min(target.height, clip.y + clip.h);
    float minY = c[0].position.y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minY = std::min(minY, c[i].position.y);
        maxY = std::max(maxY, c[i].position.y);
    }
    if (!(minY < maxY)) return;  // also refuses NaN
    const int y0 = std::max(clipY0, static_cast<int>(std::floor(std::max(minY, -1.f))));
    const int y1 = std::min(clipY1, static_cast<int>(std::ceil(std::min(maxY, static_cast<float>(target.height) + 1))));
    if (y0 >= y1 || clipX0 >= clipX1) return;

    // A pixel centre p = c0 + s * e1 + t * e2 is on the quad for s and t in
    // [0, 1); the texture coordinates follow s and t in the same way.
    const double x0 = c[0].position.x, py0 = c[0].position.y;
    const double e1x = c[1].position.x - x0, e1y = c[1].position.y - py0;
    const double e2x = c[2].position.x - x0, e2y = c[2].position.y - py0;
    const double det = e1x * e2y - e1y * e2x;
    if (std::fabs(det) < 1e-9) return;
    const double dsx = e2y / det, dsy = -e2x / det;
    const double dtx = -e1y / det, dty = e1x / det;
    const double W = texture.width, H = texture.height;
    const double u0 = c[0].tex_coord.x * W, v0 = c[0].tex_coord.y * H;
    const double uS = (c[1].tex_coord.x - c[0].tex_coord.x) * W, vS = (c[1].tex_coord.y - c[0].tex_coord.y) * H;
    const double uT = (c[2].tex_coord.x - c[0].tex_coord.x) * W, vT = (c[2].tex_coord.y - c[0].tex_coord.y) * H;
    const double dudx = dsx * uS + dtx * uT, dvdx = dsx * vS + dtx * vT;

    Source src{};
    src.pixels = texture.pixels;
    src.pitch = texture.pitch;
    src.layout = texture.layout;
    {
        float uLo = c[0].tex_coord.x, uHi = uLo, vLo = c[0].tex_coord.y, vHi = vLo;
        for (int i = 1; i < 4; ++i) {
            uLo = std::min(uLo, c[i].tex_coord.x);
            uHi = std::max(uHi, c[i].tex_coord.x);
            vLo = std::min(vLo, c[i].tex_coord.y);
            vHi = std::max(vHi, c[i].tex_coord.y);
        }
        // Whole texels of the region the corners name (an atlas neighbour
        // never shows through at the edges).
        auto lowTexel = [](double t, int n) { return std::clamp(static_cast<int>(std::floor(t + kTexelEpsilon)), 0, n - 1); };
        auto highTexel = [](double t, int n) { return std::clamp(static_cast<int>(std::ceil(t - kTexelEpsilon)) - 1, 0, n - 1); };
        src.uMin = lowTexel(uLo * W, texture.width);
        src.uMax = std::max(src.uMin, highTexel(uHi * W, texture.width));
        src.vMin = lowTexel(vLo * H, texture.height);
        src.vMax = std::max(src.vMin, highTexel(vHi * H, texture.height));
    }
    const SDL_Color tint = c[0].color;
    src.mr = tint.r;
    src.mg = tint.g;
    src.mb = tint.b;
    src.ma = tint.a;
    if (src.ma == 0) return;

    constexpr double kFixed = 65536.0;
    for (int y = y0; y < y1; ++y) {
        const double cy = y + 0.5 - py0;
        // s and t at pixel-centre x = 0 of this row.
        const double sRow = -x0 * dsx + cy * dsy, tRow = -x0 * dtx + cy * dty;
        double lo = -1e30, hi = 1e30;
        unitRange(sRow, dsx, lo, hi);
        unitRange(tRow, dtx, lo, hi);
        if (!(lo < hi)) continue;
        const int xs = std::max(clipX0, static_cast<int>(std::ceil(std::max(lo, -1e9) - 0.5)));
        const int xe = std::min(clipX1, static_cast<int>(std::ceil(std::min(hi, 1e9) - 0.5)));
        if (xs >= xe) continue;
        const double cx = xs + 0.5;
        const double s = sRow + cx * dsx, t = tRow + cx * dtx;
        Span span;
        span.out = reinterpret_cast<std::uint32_t*>(target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch) + xs;
        span.count = xe - xs;
        span.u = std::llround((u0 + s * uS + t * uT) * kFixed);
        span.v = std::llround((v0 + s * vS + t * vT) * kFixed);
        span.du = std::llround(dudx * kFixed);
        span.dv = std::llround(dvdx * kFixed);
        if (blend == SDL_BLENDMODE_ADD)
            drawRow<SDL_BLENDMODE_ADD>(span, src, target.layout);
        else
            drawRow<SDL_BLENDMODE_BLEND>(span, src, target.layout);
    }
}

}  // namespace zt
