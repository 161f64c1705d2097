#pragma once
// A straight-alpha RGBA picture in floats (0..1), as the font and particle
// bakers compose them, and its PNG bytes.
#include <string>
#include <vector>

namespace media {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<Rgba> px;
    RgbaImage(int w, int h) : width(w), height(h), px(static_cast<size_t>(w) * h) {}
    Rgba& at(int x, int y) { return px[static_cast<size_t>(y) * width + x]; }
    const Rgba& at(int x, int y) const { return px[static_cast<size_t>(y) * width + x]; }
};

// PNG bytes; the same pixels always give the same bytes.
std::string toPng(const RgbaImage& img);

}  // namespace media
