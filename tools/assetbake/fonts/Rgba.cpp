/*
 * Turns a straight-alpha float picture into PNG bytes by packing its pixels into premultiplied
 * 32-bit words for art::encodePng.
 */
#include "fonts/Rgba.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art/Pic.h"

namespace media {

namespace {
// Clamping keeps an out-of-range value from spilling into the neighbouring channel.
uint32_t byteOf(float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

std::string toPng(const RgbaImage& img) {
    art::Image out;
    out.width = img.width;
    out.height = img.height;
    out.px.resize(img.px.size());
    for (size_t i = 0; i < img.px.size(); ++i) {
        const Rgba& p = img.px[i];
        // Colours are scaled by this rounded alpha, so white at 0.5 gives 128 in all four bytes.
        const uint32_t a = byteOf(p.a);
        // cairo keeps premultiplied pixels; it divides them again when writing.
        const float k = a / 255.0f;
        out.px[i] = (a << 24) | (byteOf(p.r * k) << 16) | (byteOf(p.g * k) << 8) | byteOf(p.b * k);
    }
    return art::encodePng(out);
}

}  // namespace media
