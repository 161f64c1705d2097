/*
 * Paints a square face into an RGBA buffer and wraps it as a PNG, with zlib for the compression
 * and the checksums. png() hashes the id to a hue, derives the colours from it, fills the buffer
 * and hands it to encodePng(), which puts the chunks together through chunk() and put32(). Nothing
 * is kept between calls, so the pixels depend on the id and the size alone.
 */
#include "AvatarPicture.h"

#include <zlib.h>

#include <cmath>

namespace zt::dev {
namespace {

// PNG integers go out most significant byte first: 64 becomes 00 00 00 40.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(std::uint8_t(v >> s));
}

// The length counts the data alone but the checksum covers type and data, so `start` is taken
// after the length is written.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    put32(out, std::uint32_t(data.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, std::uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

struct Rgb {
    std::uint8_t r, g, b;
};

// `h` is in degrees below 360, `s` and `v` run from 0 to 1. For (0, 0.55, 0.85), c is 0.4675, x is
// 0 and m is 0.3825, which gives 216, 97, 97.
Rgb hsv(double h, double s, double v) {
    double c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0, 2) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    if (h < 60) r = c, g = x;
    else if (h < 120) r = x, g = c;
    else if (h < 180) g = c, b = x;
    else if (h < 240) g = x, b = c;
    else if (h < 300) r = x, b = c;
    else r = c, b = x;
    return {std::uint8_t((r + m) * 255), std::uint8_t((g + m) * 255), std::uint8_t((b + m) * 255)};
}

}  // namespace

std::vector<std::uint8_t> AvatarPicture::encodePng(const std::vector<std::uint8_t>& rgba, int w, int h) {
    std::vector<std::uint8_t> raw;
    raw.reserve(std::size_t(h) * (std::size_t(w) * 4 + 1));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // no filter
        auto row = rgba.begin() + std::ptrdiff_t(y) * w * 4;
        raw.insert(raw.end(), row, row + w * 4);
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    // Takes the buffer's capacity in `packedSize` and leaves the real length there, to which the
    // buffer is then cut.
    compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 9);
    packed.resize(packedSize);

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    put32(ihdr, std::uint32_t(w));
    put32(ihdr, std::uint32_t(h));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

std::vector<std::uint8_t> AvatarPicture::png(const std::string& personId, int size) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : personId) hash = (hash ^ c) * 16777619u;
    // Spread neighbouring ids ("100001", "100002") over the colour wheel.
    hash ^= hash >> 16;
    hash *= 0x85ebca6bu;
    hash ^= hash >> 13;
    hash *= 0xc2b2ae35u;
    hash ^= hash >> 16;
    double hue = hash % 360;
    Rgb back = hsv(hue, 0.55, 0.85);
    Rgb face = hsv(std::fmod(hue + 180, 360), 0.25, 0.98);
    Rgb dark = {40, 40, 60};

    std::vector<std::uint8_t> px(std::size_t(size) * size * 4);
    double c = size / 2.0, r = size * 0.34;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured from pixel centres, so the face is symmetric: at size 64, fx runs from
            // -31.5 to 31.5.
            double fx = x + 0.5 - c, fy = y + 0.5 - c;
            Rgb p = back;
            if (fx * fx + fy * fy < r * r) {
                p = face;
                // Two eyes and a smile.
                double ex = std::fabs(fx) - r * 0.38, ey = fy + r * 0.25;
                // `ex` uses |fx|, so one circle test draws both eyes.
                bool eye = ex * ex + ey * ey < (r * 0.13) * (r * 0.13);
                double d = std::sqrt(fx * fx + (fy + r * 0.05) * (fy + r * 0.05));
                // A thin ring around a point just above the middle, cut to its lower part.
                bool smile = fy > r * 0.15 && std::fabs(d - r * 0.55) < r * 0.07;
                if (eye || smile) p = dark;
            }
            auto* o = &px[(std::size_t(y) * size + x) * 4];
            o[0] = p.r, o[1] = p.g, o[2] = p.b, o[3] = 255;
        }
    }
    return encodePng(px, size, size);
}

}  // namespace zt::dev
